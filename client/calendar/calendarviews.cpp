/*
 * Fills a view's user list from the controller, settles whose calendar is shown, and points the
 * view at the controller's recordset with the field names to display. loadCalendarUsers depends on
 * ReadUserInformation having filled the controller's lists before it searches them, first for the
 * remembered id, then for the signed-in one.
 */
#include "calendarviews.h"

#include "calendarview.h"
#include "clscalendar.h"

#include "mdldatacenter.h"
#include "recordcontroller.h"

#include <memory>

namespace qv::calendar {

void loadCalendarUsers(ClsCalendar& calendar, CalendarView& view)
{
    // Choosing -1 fetches nothing, and it lets ReadUserInformation preselect the signed-in user
    // when it reads the list afresh.
    calendar.setUserIndex(-1);
    (void)calendar.ReadUserInformation();
    view.ClearUsersList();
    for (qint32 i = 0; i < calendar.UserCount; ++i)
        view.AddUsersList(calendar.GetUserDisplayName(i));
    for (qint32 i = 0; i < calendar.UserCount; ++i) {
        if (calendar.GetUserID(i) == calendar.RememberedUserId) {
            calendar.setUserIndex(i);
            return;
        }
    }
    const client::MdlDataCenter* dc = records::recordServices().dataCenter;
    if (!dc)
        return;
    // Reached when the remembered id is not in the list. The fallback is written back to
    // RememberedUserId, so the next load finds it in the first search.
    for (qint32 i = 0; i < calendar.UserCount; ++i) {
        if (calendar.GetUserID(i).toLongLong() == dc->UserID) {
            calendar.setUserIndex(i);
            calendar.RememberedUserId = QString::number(dc->UserID);
            return;
        }
    }
}

void bindAppointments(ClsCalendar& calendar, CalendarView& view)
{
    view.FieldAlarm = QStringLiteral("F_ACTNEEDALRM");
    // The contact's first shown name is the surname.
    view.FieldContactFirstName = QStringLiteral("CONTACT_SURNAME");
    view.FieldContactLastName = QStringLiteral("CONTACT_GIVENNAME");
    view.FieldDescription = QStringLiteral("F_ACTNAME");
    view.FieldRepeat = QStringLiteral("F_ACTNEEDREPT");
    view.FieldStartDate = QStringLiteral("F_ACTESDATE");
    view.FieldStartTime = QStringLiteral("F_ACTESTIME");
    // The controller owns its appointments: the view only points at them.
    view.setCalendarRecordset(std::shared_ptr<datasource::ClsRecordset>(std::shared_ptr<void>(), &calendar.CalendarRecordset));
    const Result<double> day = calendar.CalendarDate().toDate();
    if (day.ok())
        view.setCalendarDate(day.value());
}

} // namespace qv::calendar
