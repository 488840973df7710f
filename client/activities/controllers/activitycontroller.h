// ActivityController: what the activity controller and the agenda's activity list do alike on their
// one activity data source: the checks before a typed value is taken (a work amount is no query
// value; work amounts must read; planned and actual start not after their end; an alarm needs a
// planned start or a day and start time; another account drops the opportunity), the work amounts
// rewritten after a change and shown as text after a fetch, the due date and priority of a new
// activity, the delete check, the server's time, and the save of the current activity into
// TBLACTIVITY in one server transaction.
//
// A save answers 2 (the data source undoes the edit) only for the server's own refusals and for a
// protected field changed on an activity assigned to the user; any other failure answers 1 and the
// typing stays for the user to correct.
#pragma once

#include "recordcontroller.h"

#include "activityassignment.h"
#include "othersetup.h"
#include "valuerules.h"
#include "workamounts.h"

#include <functional>
#include <memory>
#include <optional>

namespace qv::activities {

class ActivityController : public records::RecordController {
public:
    // The error of a protected field changed on an activity assigned to the user (shown as 801).
    static constexpr quint32 kAssignedFieldChanged = 0x80040321u;

    ~ActivityController() override;

    // The user's working day (work amounts, the day start of a new activity's due date); not owned,
    // none: a day without length and a day start at midnight.
    void setWorkingDefaults(const client::OtherSetup* setup) { m_setup = setup; }

    // The save of the current activity by the data source's edit status: 0 saved, 1 failed (the
    // edit stays), 2 refused (the edit is undone).
    [[nodiscard]] qint32 m_SaveActivityToDB();

    // The field editors of the controller's grids and sheets (form: the window that owns the
    // pop-up; none: the main window), by the controller's table of ActivityFields.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;
    // Where the duration editor starts on an activity without a duration: the user's default
    // appointment duration as a time of day; missing without working defaults.
    [[nodiscard]] Variant defaultDuration() const;

    // Assigns the current activity to the users picked ("Assign"), or hands it over to the user
    // picked ("Transfer"), by the controller's AssignmentPolicy: the list's pending row saved, the
    // activity read afresh and checked (unlocked, the user's own), every write in one server
    // transaction made only while the activity is still as read, the list fetched again and the
    // receiving user told after the commit. 0 done or nothing to do (nobody picked, handed to
    // oneself), -1 refused or failed (after its message; nothing written).
    qint32 AssignedToUser();
    qint32 TransferedToUser();
    // "AssignedToUser" and "TransferedToUser" run the two operations.
    bool runCommand(const QString& word) override;
    // Called once the fresh read's checks passed, before the first write (tests change the row
    // there); none by default.
    void setBeforeWrite(std::function<void()> hook) { m_beforeWrite = std::move(hook); }

protected:
    enum class Kind { Activity, AgendaList };
    ActivityController(datasource::ClsRecordset& ds, Kind kind);

    // The columns and values an insert adds after the work amounts (each list starting with a
    // comma); none by default.
    virtual void insertAssignment(QString& columns, QString& values) const;
    // The rows of the open list for the data source's condition and order (its init and refresh,
    // through the declared data source).
    void fetchRows(const QString& condition, const QString& orderBy) override = 0;
    // After the rows are in (init and refresh).
    virtual void afterFetch() = 0;

    // The data source's events reach the handlers from the first call until the second (the
    // derived controller's constructor and destructor, while its data source exists).
    void listen();
    void stopListening();

    // The handlers of the data source's events.
    void deleteRecordBefore(bool& cancel);
    void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel);
    void modifyAfter();
    void newRecordAfter();
    // The value rules of the activity controller's rows (state, completion, due, times, alarm);
    // the agenda list's rules are its own.
    void valueChange(qint32 row, qint32 col);
    // Both work amounts as text in every row, typed up to 255 characters.
    void formatWorkAmounts();

    [[nodiscard]] const client::OtherSetup& setup() const;
    [[nodiscard]] static qint32 userId();
    // The field's default for new rows (a missing field is left alone).
    void setDefault(const QString& name, const Variant& value);

    static const QString kKey;
    // Rows taken out of the list that are no deletion (the delete checks and question are skipped).
    bool m_takingOut = false;

private:
    class Events;
    [[nodiscard]] AssignmentPolicy assignmentPolicy() const;
    qint32 passOn(bool assign);
    [[nodiscard]] WorkAmounts workAmounts(ActivityRulesPort& port) const;
    // True when the rule refused (after its message).
    [[nodiscard]] bool refusesValue(const QString& name, const Variant& value, ActivityRulesPort& port);
    [[nodiscard]] QString rangeMessage(const QString& field, bool atMost, const QString& other);
    [[nodiscard]] QString alarmMessage();
    void inform(const QString& message);
    // The minutes of a work amount as a value of the insert or SET list ("Null" or the number);
    // none when the text does not read (after its message).
    [[nodiscard]] std::optional<QString> workValue(const QString& field, ActivityRulesPort& port);
    // The protected field changed on an activity assigned to the user; empty when none.
    [[nodiscard]] QString changedProtectedField();

    datasource::ClsRecordset& m_ds;
    Kind m_kind;
    const client::OtherSetup* m_setup = nullptr;
    std::unique_ptr<Events> m_events;
    class RulesPort;
    std::unique_ptr<RulesPort> m_rulesPort;
    // Made at the first change, again when the working day in use is another (the rules keep it by
    // reference); one instance, so that its re-entry guard sees the rules' own writes.
    std::unique_ptr<ValueRules> m_valueRules;
    const client::OtherSetup* m_rulesSetup = nullptr;
    std::function<void()> m_beforeWrite;
};

} // namespace qv::activities
