// ClsCalendar: the client's one controller of appointments, created at start-up and shared by the
// calendar screens, the history places, the jumps and the report menu. It owns the calendar data
// source, knows the users whose calendars the signed-in user may show (read once per open scope
// from "CalendarSharedList") and which one is shown, keeps the calendar date and the period of the
// open scope (1 day, 2 and 4 week, 3 the weeks of a month, 5 the month), fetches the shown user's
// appointments of that period ("Calendar", list 1203) and expands each series into one row per
// occurrence. The appointment rules (value rules, entry checks, work loads) run on its data source's
// events, and its save (clscalendarsave.cpp) writes the current row's edit into TBLACTIVITY in one
// server transaction, keeping repeat groups whole, shortened or split as an occurrence is deleted or
// changed.
//
// A save answers 2 (the data source undoes the edit) only for the server's refusals 0x80040201 to
// 0x800402FF and for a guarded column changed on an appointment assigned to the user; any other
// failure, a failed commit included, rolls back and answers 1, keeping the edit. Repeat decisions
// rest on the group's stored row, read by key inside the save's transaction.
#pragma once

#include <functional>

#include "entitycontroller.h"
#include "hostcalendar.h"
#include "othersetup.h"
#include "recordcontroller.h"
#include "repeatdeleteport.h"

#include "variant.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace qv::activities {
class AppointmentChecks;
class ValueRules;
} // namespace qv::activities

namespace qv::calendar {

class ClsCalendar : public QObject, public records::RecordController, public client::CalendarPlace {
    Q_OBJECT
public:
    // A guarded column changed on an appointment assigned to the user (shown as 801).
    static constexpr quint32 kGuardedColumnChanged = 0x80040321u;

    explicit ClsCalendar(QObject* parent = nullptr);
    ~ClsCalendar() override;

    datasource::ClsRecordset CalendarRecordset;
    // How a repeating appointment is deleted: 0 the occurrence only, any other value it and every
    // later one (3 while the repeat question is open or was closed without a choice).
    qint32 DeleteMode = activities::RepeatDeletePort::kCancelled;
    // The period of the last fetch: its first day and the day after it (as Variant dates; the
    // calendar date's time of day is kept, readers use the day).
    Variant Min_Date;
    Variant Max_Date;
    // Entries in the calendar-user lists; 0 means not read.
    qint32 UserCount = 0;

    // The user's working day and new-appointment defaults; not owned, none: a day of no length
    // starting at midnight. The appointment rules are made again for it.
    void setWorkingDefaults(const client::OtherSetup* setup);
    // The working day in use (an empty one without defaults).
    [[nodiscard]] const client::OtherSetup& workingDefaults() const { return setup(); }
    // The repeat-delete question; not owned, none: a repeating appointment is not deleted.
    void setRepeatDeletePort(activities::RepeatDeletePort* port);

    // Reads the calendar users when UserCount is 0 (a failure is reported under "GetUsersList" and
    // leaves the lists as far as they were read). Always answers false.
    bool ReadUserInformation();
    // Entry Index of the lists, -1 the shown user: "login(surname given)", the id as digits, the
    // login name; empty text outside the lists.
    [[nodiscard]] QString GetUserDisplayName(qint32 Index) const;
    [[nodiscard]] QString GetUserID(qint32 Index) const;
    [[nodiscard]] QString GetLoginName(qint32 Index) const;
    // Shows the user of that id, else the signed-in user, else keeps the shown one (without a fetch).
    void SetUserID(qint32 New_UserID) override;
    // The shown user's index in the lists; -1 when none is chosen.
    [[nodiscard]] qint32 UserIndex() const { return m_userIndex; }
    // Shows entry New_UserIndex; a change while a scope is open fetches that user's appointments.
    void setUserIndex(qint32 New_UserIndex);
    // The day shown; writing it while a scope is open fetches the period of the new day.
    [[nodiscard]] Variant CalendarDate() const override { return m_calendarDate; }
    void setCalendarDate(const Variant& New_CalendarDate) override;

    // EntityController: opens scope 1 to 5 (0 or none: the open scope again): 0, or -1 without a
    // message when the definitions cannot be read.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    // Closes the data source and forgets the user lists and the scope; the user and day stay.
    void MyCloseRecordset() override;
    void MyExitRecordset() override { MyCloseRecordset(); }
    void closeRecordsets() override { MyCloseRecordset(); }

    // CalendarPlace: the shown user's id (-1 when none) and the id as the screens keep it.
    [[nodiscard]] qint32 GetUserID() const override;
    void setShownUserId(const QString& userId) override;

    // The field editors of the appointment's views and pop-up (form: the window that owns the
    // pop-up; none: the main window), by the appointment table of ActivityFields.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

    // The id (as text) of the user whose calendar a calendar screen showed last, client-wide: the
    // calendar screens read it when they load and set it when the user picks another calendar, the
    // history navigation through setShownUserId.
    QString RememberedUserId;

    // Deletes the appointment a view's "Delete Record" command chose as the user asked for it: a
    // single appointment only after Yes to the delete question (a repeating one asks its own); the
    // command runs inside. Answers false.
    bool DeleteByUser(const std::function<void()>& command);

    // The daily agenda's activity list follows the shown user and day through this.
    [[nodiscard]] activities::HostCalendar& agendaHost();

    // Saves the current row's edit by the data source's edit status: 0 saved, 1 failed (the edit
    // stays), 2 refused (the edit is undone).
    [[nodiscard]] qint32 m_SaveCalendarToDB();

    // The insert of one appointment row: its columns and values, given the key, the values text
    // that starts with the start and end dates, the saved columns, the two work-load values
    // ("Null" or a quoted number), the shown user and the signed-in user.
    struct InsertForm {
        QString columns;
        QString values;
    };
    [[nodiscard]] static InsertForm insertForm(const QString& key, const QString& datesAndValues,
                                               const QString& savedColumns, const QString& planLoad,
                                               const QString& realLoad, qint32 shownUser, qint32 signedInUser);

signals:
    // A deletion reached the server: every list of appointments drops what is gone.
    void appointmentsDeleted();

private:
    class Events;
    class RulesPort;
    class AgendaHost;
    struct StoredGroup;

    // The data source's events.
    void fetchAppointments();
    void fetchRows(const QString&, const QString&) override { fetchAppointments(); }
    void afterFetch(bool init);
    void newRecordAfter();
    void deleteRecordAfter();
    void updateRecordAfter();
    void m_SetRepeatFieldsEdit();
    // Set while a user's delete command runs: the deletion of a single appointment is asked first.
    bool m_asksBeforeDelete = false;
    void m_DisplayWorkLoads();

    // The new-row defaults of the day start and duration.
    void presetTimes();
    [[nodiscard]] const client::OtherSetup& setup() const;
    [[nodiscard]] bool validIndex(qint32 index) const { return index >= 0 && index < m_ids.size(); }
    [[nodiscard]] qint32 resolved(qint32 index) const { return index == -1 ? m_userIndex : index; }

    // The save's parts (clscalendarsave.cpp).
    class Save;

    qint32 m_userIndex = -1;
    Variant m_calendarDate;
    QStringList m_displayNames;
    QStringList m_loginNames;
    QList<qint32> m_ids;
    Recordset m_fetch;
    const client::OtherSetup* m_setup = nullptr;
    activities::RepeatDeletePort* m_repeatDelete = nullptr;
    std::unique_ptr<RulesPort> m_port;
    std::unique_ptr<activities::ValueRules> m_valueRules;
    std::unique_ptr<activities::AppointmentChecks> m_checks;
    std::unique_ptr<AgendaHost> m_agendaHost;
    std::unique_ptr<Events> m_events;
};

} // namespace qv::calendar
