// The controller is made before the login (the start-up's controller stage) and told about the
// working day and the agenda list only once the session exists.
#include "calendarhook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clscalendar.h"
#include "clscalendaractivitylist.h"
#include "clscalendarsharedmembers.h"
#include "clscontact.h"
#include "frmcalendardailyagenda.h"
#include "frmcalendarsharedmembers.h"
#include "frmcalendardelete.h"
#include "frmcalendarview.h"
#include "frmpopappointment.h"

namespace qv::client {

namespace {

// Registers the calendar and shared members controllers and, once there is a session, connects
// them with the user's set-up, the repeat-delete question and their screens. Every step looks its
// controllers up by name through the start-up. The links are plain pointers: the agenda's list
// points into the calendar, and the calendar points to the set-up and the question. Uninstallation
// therefore clears them all while the controllers can still be found.
calendar::ClsCalendar* calendarOf(ClientStartUp& startUp)
{
    return dynamic_cast<calendar::ClsCalendar*>(startUp.controller(QStringLiteral("ClsCalendar")));
}

// The repeat-delete question of the program's calendar.
calendar::CalendarDeleteQuestion& deleteQuestion()
{
    // Built on first use and kept until the program ends, so the pointer given to the calendar
    // stays valid as long as it is needed.
    static calendar::CalendarDeleteQuestion question;
    return question;
}

activities::ClsCalendarActivityList* agendaOf(ClientStartUp& startUp)
{
    return dynamic_cast<activities::ClsCalendarActivityList*>(
        startUp.controller(QStringLiteral("ClsCalendarActivityList")));
}

calendar::ClsCalendarSharedMembers* membersOf(ClientStartUp& startUp)
{
    return dynamic_cast<calendar::ClsCalendarSharedMembers*>(
        startUp.controller(QStringLiteral("ClsCalendarSharedMembers")));
}

} // namespace

void registerCalendarController()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    // Both controllers are added together below, so the calendar's name answers for the pair.
    if (registry.names().contains(QStringLiteral("ClsCalendar")))
        return;
    registry.add(QStringLiteral("ClsCalendar"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new calendar::ClsCalendar);
    });
    registry.add(QStringLiteral("ClsCalendarSharedMembers"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new calendar::ClsCalendarSharedMembers);
    });
}

void installCalendar(ClientStartUp& startUp)
{
    calendar::ClsCalendar* cal = calendarOf(startUp);
    // Without a calendar nothing at all is installed, the appointment form and the shared members
    // screen included.
    if (!cal)
        return;
    // The calendar gets the address of the start-up's own set-up and not a copy, so startUp must
    // live until uninstallCalendar takes the pointer back.
    cal->setWorkingDefaults(&startUp.OtherSetup());
    cal->setRepeatDeletePort(&deleteQuestion());
    calendar::FrmPopAppointment::registerForm();
    calendar::FrmCalendarView::registerScreens(cal);
    activities::ClsCalendarActivityList* agenda = agendaOf(startUp);
    // A missing activity list skips only this link; the daily agenda is still registered, with
    // null for the list.
    if (agenda)
        agenda->HostCalendarRecorset = &cal->agendaHost();
    calendar::FrmCalendarDailyAgenda::registerScreen(
        cal, agenda, dynamic_cast<accounts::ClsContact*>(startUp.controller(QStringLiteral("ClsContact"))));
    calendar::FrmCalendarSharedMembers::registerScreen(membersOf(startUp));
}

void uninstallCalendar(ClientStartUp& startUp)
{
    if (activities::ClsCalendarActivityList* agenda = agendaOf(startUp))
        agenda->HostCalendarRecorset = nullptr;
    calendar::FrmCalendarSharedMembers::registerScreen(nullptr);
    calendar::FrmCalendarDailyAgenda::registerScreen(nullptr, nullptr, nullptr);
    calendar::FrmCalendarView::registerScreens(nullptr);
    calendar::FrmPopAppointment::registerForm(false);
    // The calendar gives up its borrowed pointers last, when no screen is registered over it any
    // more.
    if (calendar::ClsCalendar* cal = calendarOf(startUp)) {
        cal->setWorkingDefaults(nullptr);
        cal->setRepeatDeletePort(nullptr);
    }
}

} // namespace qv::client
