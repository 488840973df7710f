// The controller answers the data source's events in the calendar's order: the fetch of the period
// (DataSourceInitUser/RefreshUser), the new-row defaults after it, the repeat columns' edit state
// after every move, a deletion saved at once and a fetch after every save. Conditions are built from
// the controller's own dates and user numbers only, so nothing typed reaches them.
#include "clscalendar.h"

#include "calendarperiod.h"

#include "activityrights.h"
#include "appointmentchecks.h"
#include "rulefields.h"
#include "sessionrulesport.h"
#include "valuerules.h"
#include "workamounts.h"

#include "clsfields.h"
#include "datevalue.h"
#include "mdldatacenter.h"

#include <exception>

namespace qv::calendar {

using datasource::ClsFields;
using datasource::ClsRecordset;

namespace {

const QString kView = QStringLiteral("Calendar");
const QString kKey = QStringLiteral("F_ACTID");
const QString kUsersSource = QStringLiteral("GetUsersList");
const QString kInitSource = QStringLiteral("CalendarInit");
constexpr qint32 kCalendarList = 1203;
constexpr qint32 kUsersList = 1251;
constexpr qint32 kDaySeconds = 24 * 3600;

// Whole seconds since midnight, milliseconds dropped: 09:30 gives 34200. An invalid time counts as
// 0, which presetTimes then reads as a midnight start or a duration of nothing.
qint32 secondsOf(const QTime& time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
}

} // namespace

// The rules' port over whichever session the controllers work in at the time of each call.
class ClsCalendar::RulesPort : public activities::ActivityRulesPort {
public:
    // Without a session the answer is -1: this controller takes any nonzero result of an open as a
    // failure, so the rules need no test of their own for a missing session.
    qint16 DCenterOpenRecordsetByString(Recordset& rs, const QString& Text) override
    {
        client::MdlDataCenter* dc = session();
        return dc ? dc->DCenterOpenRecordsetByString(rs, Text) : qint16(-1);
    }
    Variant GetSysDateTime() override
    {
        client::MdlDataCenter* dc = session();
        return dc ? dc->GetSysDateTime() : Variant();
    }
    void ShowDCenterError(const QString& Name, const ErrorInfo& local) override
    {
        if (client::MdlDataCenter* dc = session())
            dc->ShowDCenterError(Name, local);
    }
    void ShowErrMessage(const QString& Title, qint32 Number, const QString& Description) override
    {
        if (client::MdlDataCenter* dc = session())
            activities::SessionRulesPort(*dc).ShowErrMessage(Title, Number, Description);
    }
    qint32 UserID() const override
    {
        client::MdlDataCenter* dc = session();
        return dc ? dc->UserID : -1;
    }
};

// Presents the controller to the agenda with numeric user ids. The controller's GetUserID gives
// text, empty for an index outside the list; that text fails to convert and becomes -1 here.
class ClsCalendar::AgendaHost : public activities::HostCalendar {
public:
    explicit AgendaHost(ClsCalendar& owner) : m_owner(owner) {}
    qint32 GetUserID(qint32 index) const override
    {
        bool ok = false;
        const qint32 id = m_owner.GetUserID(index).toInt(&ok);
        return ok ? id : -1;
    }
    QString GetLoginName(qint32 index) const override { return m_owner.GetLoginName(index); }
    Variant CalendarDate() const override { return m_owner.CalendarDate(); }

private:
    ClsCalendar& m_owner;
};

// Turns the recordset's events into calls on the controller and its rule objects. It holds the
// controller by reference and keeps no state, so it must be off the recordset's listener list
// before the controller goes.
class ClsCalendar::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsCalendar& owner) : m_owner(owner) {}
    // Before the views and the list-mode grid, which draw on the same events after this listener
    // (added when the controller is made), so a refresh shows the work loads as text too.
    void SysDataSourceInit() override { m_owner.afterFetch(true); }
    void SysDataSourceRefresh() override { m_owner.afterFetch(false); }
    void NewRecordAfter() override { m_owner.newRecordAfter(); }
    void CopyRecordAfter() override { m_owner.m_SetRepeatFieldsEdit(); }
    void MoveRecordAfter() override { m_owner.m_SetRepeatFieldsEdit(); }
    void UndoRecordAfter() override { m_owner.m_SetRepeatFieldsEdit(); }
    void DeleteRecordAfter() override { m_owner.deleteRecordAfter(); }
    void UpdateRecordAfter() override { m_owner.updateRecordAfter(); }
    // DeleteMode is reset to kCancelled so that a changed value afterwards means the checks got an
    // answer to the repeat question. If it is unchanged and nothing cancelled the deletion, no
    // such question was answered, and the ordinary confirmation applies, but only inside
    // DeleteByUser.
    void DeleteRecordBefore(bool& cancel) override
    {
        const qint32 asked = activities::RepeatDeletePort::kCancelled;
        m_owner.DeleteMode = asked;
        if (m_owner.m_checks)
            m_owner.m_checks->DeleteRecordBefore(cancel, m_owner.DeleteMode);
        // The repeat question was the confirmation of a series; a single saved appointment is asked
        // as every other record is.
        const datasource::Enum_EditStatus status = m_owner.CalendarRecordset.EditStatus();
        // A row still being added or copied has never been stored, so it is dropped without
        // asking.
        const bool saved = status != datasource::Enum_EditStatus::E_AddNew && status != datasource::Enum_EditStatus::E_Copy;
        if (!cancel && m_owner.m_asksBeforeDelete && saved && m_owner.DeleteMode == asked && !confirmDelete())
            cancel = true;
    }
    void ModifyBefore(const QString& f, const Variant& v, bool& cancel) override
    {
        if (m_owner.m_checks)
            m_owner.m_checks->ModifyBefore(f, v, cancel);
    }
    void ModifyAfter() override
    {
        if (m_owner.m_checks)
            m_owner.m_checks->ModifyAfter();
    }
    void ValueChange(qint32 row, qint32 col) override
    {
        // The value rules run only while a session exists; the checks in ModifyBefore and
        // ModifyAfter run without that condition.
        if (m_owner.m_valueRules && session())
            (void)m_owner.m_valueRules->ValueChange(row, col);
    }
    void UserUpdateRecord(datasource::Enum_EditRecord& answer) override
    {
        answer = datasource::Enum_EditRecord(m_owner.m_SaveCalendarToDB());
    }

private:
    ClsCalendar& m_owner;
};

ClsCalendar::ClsCalendar(QObject* parent)
    : QObject(parent), m_port(std::make_unique<RulesPort>()), m_agendaHost(std::make_unique<AgendaHost>(*this)),
      m_events(std::make_unique<Events>(*this))
{
    // Builds both rule objects on the empty setup, so they already exist when the listener is
    // added below and its first event arrives.
    setWorkingDefaults(nullptr);
    // Every scope is a period of the one appointments list, fetched by fetchAppointments.
    Declaration declaration{
        .sources = {{&CalendarRecordset, {}, {}}}, .keyField = kKey, .remembersRow = false, .serverClock = true};
    // These numbers are the cases periodOf knows. A scope declared here without a case there would
    // open but yield no period of its own.
    for (qint32 scope = 1; scope <= 5; ++scope)
        declaration.scopes << Scope{scope, kView, false, kCalendarList};
    declare(std::move(declaration));
    CalendarRecordset.addListener(m_events.get());
}

// Closing comes first, while the listener is still attached and alive. The listener is a member,
// so it has to leave the recordset here, before members are destroyed.
ClsCalendar::~ClsCalendar()
{
    MyCloseRecordset();
    CalendarRecordset.removeListener(m_events.get());
}

activities::HostCalendar& ClsCalendar::agendaHost()
{
    return *m_agendaHost;
}

// The static fallback lives until the program ends, so the rule objects may keep a reference to it
// while no working defaults are set.
const client::OtherSetup& ClsCalendar::setup() const
{
    static const client::OtherSetup none;
    return m_setup ? *m_setup : none;
}

// The setup is not copied or owned: the caller keeps it alive until another one, or null, is set.
// Both rule objects are replaced, so a reference to either must not be held across this call.
void ClsCalendar::setWorkingDefaults(const client::OtherSetup* s)
{
    m_setup = s;
    // The rules keep the working day by reference: made again for the one now in use.
    m_valueRules = std::make_unique<activities::ValueRules>(CalendarRecordset, *m_port, setup(),
                                                            activities::ValueRuleSet::appointment());
    m_checks = std::make_unique<activities::AppointmentChecks>(CalendarRecordset, *m_port, setup(), m_repeatDelete);
}

// Kept in the member as well as passed on, because setWorkingDefaults makes the checks anew and
// hands them the port from there.
void ClsCalendar::setRepeatDeletePort(activities::RepeatDeletePort* port)
{
    m_repeatDelete = port;
    if (m_checks)
        m_checks->setRepeatDeletePort(port);
}

// Reads the active users once: a nonzero UserCount ends the call, and MyCloseRecordset sets it to
// 0 to allow another read. Every path returns false, so whether users were read shows in
// UserCount, not in the result.
bool ClsCalendar::ReadUserInformation()
{
    if (UserCount != 0)
        return false;
    m_displayNames.clear();
    m_loginNames.clear();
    m_ids.clear();
    client::MdlDataCenter* dc = session();
    if (!dc)
        return false;
    Recordset users;
    // On failure UserCount stays 0, so the next call tries the server again.
    if (dc->DCenterOpenRecordsetByID(users, kUsersList, QStringLiteral("F_ISACTIVE = 1")) != 0) {
        dc->ShowDCenterError(kUsersSource);
        return false;
    }
    UserCount = 0;
    for (int row = 0; row < users.recordCount(); ++row) {
        // An id that is no number ends the reading, but the users before it stay listed. The test
        // comes before the three lists are appended to, which keeps their positions matched.
        const Result<qint32> id = users.value(row, users.fieldIndex(u"F_UID")).toLong();
        if (!id.ok()) {
            dc->ShowDCenterError(kUsersSource, id.error());
            break;
        }
        const QString login = users.value(row, users.fieldIndex(u"F_ULOGINNAME")).displayText();
        const QString surname = users.value(row, users.fieldIndex(u"F_USURNAME")).displayText();
        const QString given = users.value(row, users.fieldIndex(u"F_UGIVENNAME")).displayText();
        // Login u7, surname S and given name G show as "u7(S G)".
        m_displayNames << login + u'(' + surname + u' ' + given + u')';
        m_loginNames << login;
        m_ids << id.value();
        // Preselects the signed-in user only if nobody is chosen yet. UserCount is raised after
        // this test, so here it is still the position of the row just appended.
        if (m_userIndex == -1 && id.value() == dc->UserID)
            m_userIndex = UserCount;
        ++UserCount;
    }
    return false;
}

QString ClsCalendar::GetUserDisplayName(qint32 Index) const
{
    const qint32 i = resolved(Index);
    return validIndex(i) ? m_displayNames.at(i) : QString();
}

// The empty text for an index outside the list matters to callers: fetchAppointments converts it
// to a number, fails, and so learns that no user is chosen.
QString ClsCalendar::GetUserID(qint32 Index) const
{
    const qint32 i = resolved(Index);
    return validIndex(i) ? QString::number(m_ids.at(i)) : QString();
}

QString ClsCalendar::GetLoginName(qint32 Index) const
{
    const qint32 i = resolved(Index);
    return validIndex(i) ? m_loginNames.at(i) : QString();
}

qint32 ClsCalendar::GetUserID() const
{
    return validIndex(m_userIndex) ? m_ids.at(m_userIndex) : -1;
}

// Sets the index directly and fetches nothing, unlike setUserIndex. With ids 4, 9 and 12, asking
// for 9 gives index 1; asking for 7 while 12 is signed in gives index 2. If neither id is listed,
// the present choice stays.
void ClsCalendar::SetUserID(qint32 New_UserID)
{
    (void)ReadUserInformation();
    qint32 found = m_ids.indexOf(New_UserID);
    if (found < 0) {
        client::MdlDataCenter* dc = session();
        found = dc ? m_ids.indexOf(dc->UserID) : -1;
    }
    if (found >= 0)
        m_userIndex = found;
}

// The text is remembered even when it is no number; in that case the chosen user is left as it
// was.
void ClsCalendar::setShownUserId(const QString& userId)
{
    RememberedUserId = userId;
    bool ok = false;
    const qint32 id = userId.toInt(&ok);
    if (ok)
        SetUserID(id);
}

// Choosing the same index again does not fetch. A new one reopens the scope now open; -1, or any
// index while nothing is open, is only stored.
void ClsCalendar::setUserIndex(qint32 New_UserIndex)
{
    if (New_UserIndex == m_userIndex)
        return;
    m_userIndex = New_UserIndex;
    if (State != 0 && New_UserIndex != -1)
        (void)MyOpenRecordset(State);
}

void ClsCalendar::setCalendarDate(const Variant& New_CalendarDate)
{
    // Stored before the refresh because fetchAppointments works out the period from this member.
    m_calendarDate = New_CalendarDate;
    if (State != 0)
        (void)CalendarRecordset.RefreshDataSource();
}

// Opens the given scope; none or 0 keeps the open one. Users are read and the time defaults set
// before InitDataSource, since the fetch needs a chosen user. The answer 0 does not tell whether
// rows arrived: fetchAppointments reports its own errors.
qint16 ClsCalendar::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        // A missing date becomes today at midnight by this computer's clock, and stays set for
        // later calls.
        if (m_calendarDate.isMissing()) {
            const Result<double> today = dates::fromDateTime(QDate::currentDate(), QTime(0, 0));
            if (!today.ok())
                return -1;
            m_calendarDate = Variant::fromDate(today.value());
        }
        qint32 wanted = scope.value_or(0);
        // Nothing open yet: scope 0 opens the day.
        if (wanted == 0 && State == 0)
            wanted = 1;
        if (wanted != 0) {
            // State changes only after both tests pass, so a refused scope leaves the former one
            // in force.
            if (!scopeOf(wanted) || prepare(CalendarRecordset, kView))
                return -1;
            State = wanted;
        }
        (void)ReadUserInformation();
        presetTimes();
        (void)CalendarRecordset.InitDataSource();
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

// The chosen index and RememberedUserId survive closing. UserCount at 0 makes the next open read
// the users again, and State at 0 stops the setters from fetching.
void ClsCalendar::MyCloseRecordset()
{
    m_displayNames.clear();
    m_loginNames.clear();
    m_ids.clear();
    (void)CalendarRecordset.CloseDataSource();
    m_fetch.close();
    UserCount = 0;
    State = 0;
}

// Works in seconds of the day. A 09:00 start (32400) lasting an hour (3600) ends at 36000, 10:00.
void ClsCalendar::presetTimes()
{
    const qint32 start = secondsOf(setup().AppointmentStartDayTime);
    const qint32 duration = secondsOf(setup().AppointmentDuration);
    qint32 length = duration;
    qint32 end = (start + duration) % kDaySeconds;
    // A default that would pass midnight ends the appointment at 23:59 instead.
    if (end < start) {
        // A 23:30 start (84600) plus an hour wraps to 1800, below the start, so the end becomes
        // 86340 and the length 1740, 29 minutes. A start after 23:59 would give a negative length,
        // hence the floor of 0.
        end = 23 * 3600 + 59 * 60;
        length = std::max(0, end - start);
    }
    const struct {
        const char* field;
        qint32 seconds;
    } defaults[] = {{"F_ACTESTIME", start}, {"ACT_DURATION", length}, {"F_ACTEETIME", end}};
    for (const auto& d : defaults) {
        if (ClsFields* f = fieldOf(CalendarRecordset, QLatin1String(d.field)))
            f->DefaultValue = activities::detail::timeValue(d.seconds);
    }
}

// Works out the period, fetches the raw rows into m_fetch, and puts the expanded, sorted rows into
// CalendarRecordset. Each failure past the session test is reported here and not returned.
void ClsCalendar::fetchAppointments()
{
    client::MdlDataCenter* dc = session();
    if (!dc)
        return;
    try {
        const std::optional<QDate> date = dayOf(m_calendarDate);
        const Result<double> dayNumber = m_calendarDate.toDate();
        std::optional<CalendarPeriod> period = date ? periodOf(State, *date) : std::nullopt;
        // For Wednesday 14:00 in scope 2, the distances are -2 and +5 days, so the bounds are
        // Monday 14:00 and the next Monday 14:00. The query uses period itself, which holds whole
        // days.
        if (period && dayNumber.ok()) {
            // The bounds keep the calendar date's time of day.
            Min_Date = Variant::fromDate(dayNumber.value() + double(date->daysTo(period->first)));
            Max_Date = Variant::fromDate(dayNumber.value() + double(date->daysTo(period->end)));
        } else {
            // Without a period from State and the calendar date, the bounds already in Min_Date
            // and Max_Date serve, read as whole days; if either is no date, there is no period.
            const std::optional<QDate> first = dayOf(Min_Date);
            const std::optional<QDate> end = dayOf(Max_Date);
            period = first && end ? std::optional<CalendarPeriod>(CalendarPeriod{*first, *end}) : std::nullopt;
        }
        // Emptied before anything can fail, so an error leaves an empty calendar and not the rows
        // of the previous user or period.
        m_fetch.close();
        CalendarRecordset.SFRecordset = Recordset();
        bool known = false;
        const qint32 user = GetUserID(-1).toInt(&known);
        if (!period || !known) {
            dc->ShowDCenterError(kInitSource, ErrorInfo::make(err::InvalidUse,
                                                              QStringLiteral("No calendar user or day is chosen."),
                                                              kInitSource));
            return;
        }
        if (dc->DCenterOpenRecordsetByID(m_fetch, kCalendarList, fetchCondition(*period, user)) != 0) {
            m_fetch.close();
            dc->ShowDCenterError(kInitSource);
            return;
        }
        Result<Recordset> rows = expandAppointments(m_fetch, *period);
        if (!rows.ok()) {
            m_fetch.close();
            dc->ShowDCenterError(kInitSource, rows.error());
            return;
        }
        CalendarRecordset.SFRecordset = std::move(rows).value();
    } catch (const std::exception& e) {
        m_fetch.close();
        reportException(kInitSource, e);
    }
}

// Sets what a new row starts with: the shown user as actor, the signed-in user as creator. These
// differ when someone works in another user's calendar, and the shown user can change between
// fetches, so the defaults are set after each one.
void ClsCalendar::afterFetch(bool init)
{
    m_SetRepeatFieldsEdit();
    bool known = false;
    const qint32 shown = GetUserID(-1).toInt(&known);
    if (ClsFields* f = fieldOf(CalendarRecordset, QStringLiteral("F_ACTORID")))
        f->DefaultValue = known ? Variant::fromLong(shown) : Variant();
    if (ClsFields* f = fieldOf(CalendarRecordset, QStringLiteral("ACTOR_LOGINNAME")))
        f->DefaultValue = Variant::fromString(GetLoginName(-1));
    if (client::MdlDataCenter* dc = session()) {
        if (ClsFields* f = fieldOf(CalendarRecordset, QStringLiteral("F_CREATORID")))
            f->DefaultValue = Variant::fromLong(dc->UserID);
        if (ClsFields* f = fieldOf(CalendarRecordset, QStringLiteral("CREATOR_LOGINNAME")))
            f->DefaultValue = Variant::fromString(dc->UserLoginName);
    }
    // Done on init only, and ahead of m_DisplayWorkLoads, which formats these amounts in the rows.
    if (init) {
        // The work loads are shown as text.
        for (const char* name : {"F_ACTPLANLOAD", "F_ACTREALLOAD"}) {
            if (ClsFields* f = fieldOf(CalendarRecordset, QLatin1String(name)))
                f->DefinedSize = 255;
        }
    }
    m_DisplayWorkLoads();
}

// Runs after every move because the edit state belongs to the field while the repeat flag differs
// by row. With no rows the state stays as last set. A flag that is present but not a number counts
// as set, so it locks the fields too.
void ClsCalendar::m_SetRepeatFieldsEdit()
{
    if (CalendarRecordset.Rows() == 0)
        return;
    // A series keeps its frequency: changing it would move every occurrence.
    const bool editable = !isFlagSet(valueOf(CalendarRecordset, QStringLiteral("F_ACTNEEDREPT")));
    for (const char* name : {"FR_NAME", "F_ACTREPTIDX"}) {
        if (ClsFields* f = fieldOf(CalendarRecordset, QLatin1String(name)))
            f->Edit = editable;
    }
}

void ClsCalendar::m_DisplayWorkLoads()
{
    (void)activities::WorkAmounts(setup(), *m_port).FormatWorkAmounts(CalendarRecordset);
}

void ClsCalendar::newRecordAfter()
{
    m_SetRepeatFieldsEdit();
    client::MdlDataCenter* dc = session();
    if (!dc)
        return;
    // Due a day after the server's present moment.
    const Result<double> now = dc->GetSysDateTime().toDate();
    // Date numbers count days, so adding 1.0 means 24 hours later. If the server's time cannot be
    // read, the field keeps its value.
    if (ClsFields* f = fieldOf(CalendarRecordset, QStringLiteral("F_ACTPETIME")); f && now.ok())
        (void)f->SetValue(Variant::fromDate(now.value() + 1.0), 0);
}

// The signal goes out only once the update succeeded, so its receivers can count on the deletion
// having been saved.
void ClsCalendar::deleteRecordAfter()
{
    m_SetRepeatFieldsEdit();
    // A deletion in the calendar reaches the server at once.
    if (CalendarRecordset.UpdateRecord() == datasource::Enum_EditRecord::E_Succeed)
        emit appointmentsDeleted();
}

// The confirmation is asked only while command runs, so command has to delete before it returns
// and not merely schedule it. The former flag is put back, not cleared, so a nested call leaves
// the outer one still asking.
bool ClsCalendar::DeleteByUser(const std::function<void()>& command)
{
    const bool before = m_asksBeforeDelete;
    m_asksBeforeDelete = true;
    command();
    m_asksBeforeDelete = before;
    return false;
}

// One stored series can fill several rows, and a save touches the row being edited; fetching again
// brings its other rows into line and puts moved appointments in their sorted place.
void ClsCalendar::updateRecordAfter()
{
    // The occurrences of a changed, shortened or split series are built again from the server.
    (void)CalendarRecordset.RefreshDataSource();
}

} // namespace qv::calendar
