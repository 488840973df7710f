// Typed values are checked in the form the data source would store them (FormatValue on a copy), so
// a refused value never reaches the row. Every value placed into a condition or list is formed by
// the data source's list builders or the quoting helpers of common/sqlliteral.
#include "activitycontroller.h"

#include "activitycontrollertexts.h"
#include "activityrights.h"
#include "activityrulestexts.h"
#include "rulefields.h"
#include "sessionrulesport.h"

#include "clsfields.h"
#include "datevalue.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::activities {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Refused;
using records::Saved;
using RT = ActivityRulesTexts;
using CT = ActivityControllerTexts;

// Starts the insert's column list and forms the condition of both the update and the delete.
const QString ActivityController::kKey = QStringLiteral("F_ACTID");

namespace {

const QString kTable = QStringLiteral("TBLACTIVITY");
const QString kPlanLoad = QStringLiteral("F_ACTPLANLOAD");
const QString kRealLoad = QStringLiteral("F_ACTREALLOAD");
const QString kSaveSource = QStringLiteral("m_SaveActivityToDB");

// A date rule: the changed field may not lie after (atMost) or before its partner.
struct DateRule {
    const char* field;
    const char* other;
    bool atMost;
};
// Each pair stands here twice, once from either side, because refusesValue looks up only the field
// being changed. Moving the start is checked against the end, and moving the end against the
// start. A field may have one rule at most: the lookup returns at the first match.
constexpr DateRule kDateRules[] = {
    {"F_ACTSTARTTIME", "F_ACTCMPLTTIME", true},
    {"F_ACTCMPLTTIME", "F_ACTSTARTTIME", false},
    {"F_ACTPSTIME", "F_ACTPETIME", true},
    {"F_ACTPETIME", "F_ACTPSTIME", false},
};

// The fields the assigner decides on an activity assigned to the user, in the order they are checked.
constexpr const char* kProtectedFields[] = {"F_ACTNAME", "F_ACTPETIME", "F_ACTPSTIME", "F_ACTTYPE"};

bool hasValue(const Variant& v)
{
    return !v.isMissing();
}

} // namespace

// Forwards each data source event to the owner's handler of the same purpose and keeps no state
// besides the reference. The owner holds this object, so it has to be taken off the data source
// (stopListening) before the owner goes.
class ActivityController::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ActivityController& owner) : m_owner(owner) {}
    // The rows are completed on the data source's first events after a read: the bound grid and
    // sheet draw them on the same events, after this listener (added when the controller is made,
    // before any control binds), so an open and a refresh both show the work amounts as text.
    void SysDataSourceInit() override { m_owner.afterFetch(); }
    void SysDataSourceRefresh() override { m_owner.afterFetch(); }
    void DeleteRecordBefore(bool& cancel) override { m_owner.deleteRecordBefore(cancel); }
    void ModifyBefore(const QString& f, const Variant& v, bool& cancel) override { m_owner.modifyBefore(f, v, cancel); }
    void ModifyAfter() override { m_owner.modifyAfter(); }
    void NewRecordAfter() override { m_owner.newRecordAfter(); }
    void ValueChange(qint32 row, qint32 col) override { m_owner.valueChange(row, col); }
    void UserUpdateRecord(datasource::Enum_EditRecord& answer) override
    {
        // The save's number is cast straight to the answer, so the values 0, 1 and 2 of
        // m_SaveActivityToDB must stay in step with Enum_EditRecord.
        answer = datasource::Enum_EditRecord(m_owner.m_SaveActivityToDB());
    }

private:
    ActivityController& m_owner;
};

// The rules' port over whichever session the controllers work in at the time of each call.
class ActivityController::RulesPort : public ActivityRulesPort {
public:
    qint16 DCenterOpenRecordsetByString(Recordset& rs, const QString& Text) override
    {
        client::MdlDataCenter* dc = session();
        // Without a session the call answers -1, which callers testing for 0 read as a failed
        // open.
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
            SessionRulesPort(*dc).ShowErrMessage(Title, Number, Description);
    }
    qint32 UserID() const override { return userId(); }
};

// The listener only stores the reference here; nothing is registered until the derived constructor
// calls listen(). An event that arrived earlier could reach afterFetch, which is pure virtual in
// this class.
ActivityController::ActivityController(ClsRecordset& ds, Kind kind)
    : m_ds(ds), m_kind(kind), m_events(std::make_unique<Events>(*this)), m_rulesPort(std::make_unique<RulesPort>())
{
}

// Does nothing for the agenda list or without a session. Otherwise it hands the change to the one
// ValueRules instance, whose own writes to the row can raise this event again.
void ActivityController::valueChange(qint32 row, qint32 col)
{
    if (m_kind != Kind::Activity || !session())
        return;
    // The rules are replaced only when they are not running: a nested event during their own
    // writes would otherwise destroy the object whose ValueChange is still on the stack. A new
    // working day set meanwhile is picked up at the next change. The test for no rules comes first
    // because m_rulesSetup and m_setup are both null at the start and would compare equal.
    if (!m_valueRules || (m_rulesSetup != m_setup && !m_valueRules->running())) {
        m_valueRules = std::make_unique<ValueRules>(m_ds, *m_rulesPort, setup(), ValueRuleSet::activity());
        m_rulesSetup = m_setup;
    }
    (void)m_valueRules->ValueChange(row, col);
}

ActivityController::~ActivityController() = default;

void ActivityController::listen()
{
    m_ds.addListener(m_events.get());
}

// Belongs in the derived destructor: once that part of the object is gone, a fetch event would
// have no afterFetch to run.
void ActivityController::stopListening()
{
    m_ds.removeListener(m_events.get());
}

const client::OtherSetup& ActivityController::setup() const
{
    // Static, so the reference handed out stays valid for the value rules, which keep it beyond
    // this call.
    static const client::OtherSetup none;
    return m_setup ? *m_setup : none;
}

// Answers -1 without a session, so callers need no check of their own.
qint32 ActivityController::userId()
{
    client::MdlDataCenter* dc = session();
    return dc ? dc->UserID : -1;
}

void ActivityController::setDefault(const QString& name, const Variant& value)
{
    if (ClsFields* f = fieldOf(m_ds, name))
        f->DefaultValue = value;
}

WorkAmounts ActivityController::workAmounts(ActivityRulesPort& port) const
{
    // The agenda list's type-mismatch window shows the raised error itself.
    return WorkAmounts(setup(), port,
                       m_kind == Kind::AgendaList ? WorkAmounts::kWindowNumber802 : WorkAmounts::kWindowNumber13);
}

void ActivityController::inform(const QString& message)
{
    qint32 number = 0;
    QString text = message;
    dialogs::ErrorReporter::instance().ShowErrMessage(RT::text(RT::Error), number, text);
}

void ActivityController::insertAssignment(QString&, QString&) const {}

// Checks the right to delete before asking, so the user is not asked about a deletion that would
// be refused anyway. It only ever sets cancel to true; a deletion that may go on leaves it as it
// came in.
void ActivityController::deleteRecordBefore(bool& cancel)
{
    // Rows leaving the list without being deleted pass here with neither the rights check nor the
    // question.
    if (m_takingOut)
        return;
    if (!CanDeleteActivity(m_ds, userId())) {
        inform(RT::text(RT::CannotDelete));
        cancel = true;
        return;
    }
    if (!confirmDelete())
        cancel = true;
}

// Puts the sentence together from the opening text, the changed field's caption, the "at most" or
// "at least" text, the partner's caption and the closing text. The captions come from the data
// source, so the message names the fields as the screen does.
QString ActivityController::rangeMessage(const QString& field, bool atMost, const QString& other)
{
    return RT::text(RT::RangeOpen) + detail::displayName(m_ds, field) +
           RT::text(atMost ? RT::RangeAtMost : RT::RangeAtLeast) + detail::displayName(m_ds, other) +
           RT::text(RT::RangeClose);
}

QString ActivityController::alarmMessage()
{
    // The captions are looked up once for both languages. The alarm field's own caption is fetched
    // in the Chinese branch only, as the English sentence does not name it.
    const QString planned = detail::displayName(m_ds, QStringLiteral("F_ACTPSTIME"));
    const QString date = detail::displayName(m_ds, QStringLiteral("F_ACTESDATE"));
    const QString start = detail::displayName(m_ds, QStringLiteral("F_ACTESTIME"));
    if (RT::chinese()) {
        const QString alarm = detail::displayName(m_ds, QStringLiteral("F_ACTNEEDALRM"));
        return QStringLiteral("不能设置'") + alarm + QStringLiteral("'，请先设置 '") + planned +
               QStringLiteral("' 或者 '") + date + QStringLiteral("' 和 '") + start + QStringLiteral("'。");
    }
    return QStringLiteral("Alarms cannot be set for an appointment scheduled before the '") + planned +
           QStringLiteral("' or '") + date + QStringLiteral("' and '") + start + QStringLiteral("''.");
}

// Works through the checks in a fixed order: query mode, the data source's own format, then the
// activity rules. The name is turned to upper case first because the rules compare it with
// upper-case constants.
void ActivityController::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    cancel = false;
    try {
        const QString name = fieldName.toUpper();
        // Conditions typed for a query are not activity data, so every field except the two work
        // amounts leaves here unchecked.
        if (isQueryOrNothing(m_ds)) {
            // A work amount is text on the screen and minutes in the table: no query value.
            if (name == kPlanLoad || name == kRealLoad) {
                const QString caption = detail::displayName(m_ds, fieldName);
                inform(m_kind == Kind::AgendaList ? caption + CT::text(CT::NoQueryOnFieldAgenda)
                                                  : u'\'' + caption + CT::text(CT::NoQueryOnField));
                cancel = true;
            }
            return;
        }
        Variant typed = value;
        // A true answer means the value cannot be taken. Otherwise the copy now has its stored
        // form, and the rules below judge that form and not the raw typing.
        if (m_ds.FormatValue(fieldName, typed, 0)) {
            cancel = true;
            return;
        }
        client::MdlDataCenter* dc = session();
        if (!dc)
            return;
        SessionRulesPort port(*dc);
        cancel = refusesValue(name, typed, port);
    } catch (const std::exception&) {
        // A check that breaks off counts as a refusal: the value is not taken, and the exception
        // does not travel on into the data source's event.
        cancel = true;
    }
}

// Picks the rule by field name; the first group that matches gives the answer, and a field without
// a rule is accepted. Apart from the account rule, which clears two other fields, the rules leave
// the row as it is.
bool ActivityController::refusesValue(const QString& name, const Variant& value, ActivityRulesPort& port)
{
    // The conversion is run only to learn whether the text reads; its minutes are dropped here and
    // worked out again by workValue at the save.
    if (name == kPlanLoad || name == kRealLoad)
        return !workAmounts(port).TextToWorkAmount(value, detail::displayName(m_ds, name)).ok();
    for (const DateRule& rule : kDateRules) {
        if (name != QLatin1String(rule.field))
            continue;
        const QString other = QString::fromLatin1(rule.other);
        const Variant bound = valueOf(m_ds, other);
        const std::optional<QDateTime> typed = detail::asDate(value);
        // With an empty partner, or a new value that gives no date, there is nothing to compare
        // and the change goes through. This lets the user fill in or clear the two ends in either
        // order.
        if (!hasValue(bound) || !typed)
            return false;
        const Result<QDateTime> limit = detail::toDateTime(bound);
        // A partner that holds something but does not convert to a date refuses the change, since
        // the order of the two cannot be established.
        if (!limit.ok())
            return true;
        // The typed time is compared to the minute, and equal times are allowed. With an end of
        // 09:00, a start of 09:00 passes and 09:01 is refused; with a start of 09:00, an end of
        // 08:59 is refused.
        const QDateTime minute = detail::toMinute(*typed);
        if (rule.atMost ? minute > limit.value() : minute < limit.value()) {
            inform(rangeMessage(name, rule.atMost, other));
            return true;
        }
        return false;
    }
    if (name == QLatin1String("F_ACTNEEDALRM")) {
        // Whatever the new value: an alarm needs a moment to ring at.
        const bool planned = hasValue(valueOf(m_ds, QStringLiteral("F_ACTPSTIME")));
        const bool scheduled = hasValue(valueOf(m_ds, QStringLiteral("F_ACTESDATE")))
            && hasValue(valueOf(m_ds, QStringLiteral("F_ACTESTIME")));
        // Either the planned start alone is enough, or the day and the start time together. A day
        // without a start time, and no planned start, is refused.
        if (!planned && !scheduled) {
            inform(alarmMessage());
            return true;
        }
        return false;
    }
    if (name == QLatin1String("F_ACCID")) {
        // An activity moved to another account loses its opportunity.
        for (const char* cleared : {"F_OPPID", "OPP_NAME"}) {
            // This runs before the account itself is changed, so a field that will not be cleared
            // cancels the account change too. A field the data source does not have is passed
            // over.
            if (ClsFields* f = fieldOf(m_ds, QLatin1String(cleared)); f && f->SetValue(Variant::null(), 0))
                return true;
        }
    }
    return false;
}

// Reads each work amount back to minutes and writes it out again, so that different ways of typing
// the same amount end up as the same text. The two amounts are handled independently: one that
// does not read does not stop the other.
void ActivityController::modifyAfter()
{
    if (isQueryOrNothing(m_ds))
        return;
    client::MdlDataCenter* dc = session();
    if (!dc)
        return;
    try {
        SessionRulesPort port(*dc);
        const WorkAmounts amounts = workAmounts(port);
        const std::pair<const QString*, int> loads[] = {{&kPlanLoad, RT::TotalWork}, {&kRealLoad, RT::ActualWork}};
        for (const auto& [field, caption] : loads) {
            ClsFields* f = fieldOf(m_ds, *field);
            if (!f)
                continue;
            // Shown again in the unit the display form chooses; a failure leaves the text as typed.
            const Result<Variant> minutes = amounts.TextToWorkAmount(f->GetValue(0), RT::text(caption));
            if (!minutes.ok())
                continue;
            const Result<Variant> text = amounts.WorkAmountToText(minutes.value());
            if (text.ok())
                (void)f->SetValue(text.value(), 0);
        }
    } catch (const std::exception&) {
    }
}

// Fills in the due date first, for the activity controller only, and then the default priority for
// both kinds. Without a session the new row stays as it is.
void ActivityController::newRecordAfter()
{
    client::MdlDataCenter* dc = session();
    if (!dc)
        return;
    if (m_kind == Kind::Activity) {
        // Due tomorrow at the start time, or at the start of the working day.
        const Result<double> today = dc->GetSysDate().toDate();
        if (today.ok()) {
            const Variant start = valueOf(m_ds, QStringLiteral("F_ACTESTIME"));
            // The 0 only stands in for an empty start time and is not used as a time: the choice
            // of the hour below tests for the empty start again.
            const Result<qint32> startSeconds = hasValue(start) ? detail::secondsOfDay(start) : Result<qint32>(0);
            const QTime dayStart = setup().AppointmentStartDayTime.isValid() ? setup().AppointmentStartDayTime : QTime(0, 0);
            // If today is 3 March and the start time is 14:30, that is 52200 seconds and the
            // activity is due on 4 March at 14:30. With an empty or unreadable start time and a
            // working day from 08:30 it is due on 4 March at 08:30, and with no valid day start at
            // midnight.
            const QTime at = hasValue(start) && startSeconds.ok() ? QTime(0, 0).addSecs(startSeconds.value()) : dayStart;
            const Result<double> due = dates::fromDateTime(dates::toDate(today.value()).addDays(1), at);
            if (ClsFields* f = fieldOf(m_ds, QStringLiteral("F_ACTPETIME")); f && due.ok())
                (void)f->SetValue(Variant::fromDate(due.value()), 0);
        }
    }
    Recordset priority;
    if (dc->DCenterOpenRecordsetByString(priority, QStringLiteral("select * from TURACTPRIORITY where F_ACTPRIORITYIDX=2"))
        != 0) {
        dc->ShowDCenterError(QStringLiteral("EventActivityRecordset_ValueChange"));
        return;
    }
    // When no such priority exists, the fields keep what they have.
    if (priority.isOpen() && priority.recordCount() > 0) {
        (void)priority.moveFirst();
        // Text and index are copied from the same record, so the priority shown and the one stored
        // by index agree. The first name of each pair is the field of the activity row, the second
        // the column it is read from.
        for (const auto& [field, column] : {std::pair{"ACT_PRIORITY", "F_ACTPRIORITY"},
                                            std::pair{"F_ACTPRIORITYIDX", "F_ACTPRIORITYIDX"}}) {
            if (ClsFields* f = fieldOf(m_ds, QLatin1String(field)))
                (void)f->SetValue(priority.value(QString::fromLatin1(column)), 0);
        }
    }
    priority.close();
}

void ActivityController::formatWorkAmounts()
{
    for (const QString* name : {&kPlanLoad, &kRealLoad}) {
        // The amounts are about to be held as text, which needs more room than the number of
        // minutes. The size is set before the rows are written, and also when there is no session
        // to format them.
        if (ClsFields* f = fieldOf(m_ds, *name))
            f->DefinedSize = 255;
    }
    client::MdlDataCenter* dc = session();
    if (!dc)
        return;
    SessionRulesPort port(*dc);
    (void)workAmounts(port).FormatWorkAmounts(m_ds);
}

// Turns the text shown in the row back into minutes for the SQL lists. An empty amount gives the
// word Null, 90 minutes give 90, and an amount that cannot be converted gives no value, on which
// the caller must give up the save. The result goes into the statement unquoted, which works
// because it can only be that word or a formatted integer.
std::optional<QString> ActivityController::workValue(const QString& field, ActivityRulesPort& port)
{
    const Result<Variant> minutes = workAmounts(port).TextToWorkAmount(valueOf(m_ds, field), QString());
    if (!minutes.ok())
        return std::nullopt;
    if (minutes.value().isMissing())
        return QStringLiteral("Null");
    const Result<qint32> whole = minutes.value().toLong();
    if (!whole.ok())
        return std::nullopt;
    return QString::number(whole.value());
}

// Stops at the first changed field in the order of kProtectedFields, so the message names one
// field even when several were changed. Fields the data source does not have are skipped.
QString ActivityController::changedProtectedField()
{
    for (const char* name : kProtectedFields) {
        const QString field = QLatin1String(name);
        if (fieldOf(m_ds, field) && client::IsValueChanged(m_ds.GetModifyValue(field), valueOf(m_ds, field)))
            return field;
    }
    return {};
}

// Takes the edit status once and follows one of three paths: insert, delete or update. Each path
// either reaches the common commit at the end or leaves early through fail, failCall or rollBack,
// so no path may return without ending the transaction.
qint32 ActivityController::m_SaveActivityToDB()
{
    using enum Enum_EditStatus;
    const Enum_EditStatus status = m_ds.EditStatus();
    // A new record deleted before it was saved, or nothing pending: nothing to write.
    if (status != E_AddNew && status != E_Copy && status != E_Modify && status != E_Delete && status != E_ModifyDelete)
        return Saved;
    auto save = SaveTransaction::open(kSaveSource);
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    SessionRulesPort port(save->session());
    const qint32 me = save->session().UserID;
    return save->run([&]() -> qint32 {
        switch (status) {
        case E_AddNew:
        case E_Copy: {
            // The key is fetched before the insert because it is needed three times: as a column
            // value, as the key passed to Insert, and for the row in the list afterwards.
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            const QString key = made.value();
            const std::optional<QString> plan = workValue(kPlanLoad, port);
            // The second amount is converted only if the first one read, so the user gets one
            // message at a time.
            const std::optional<QString> real = plan ? workValue(kRealLoad, port) : std::nullopt;
            if (!plan || !real) {
                // Shown by the conversion; the typing stays to be corrected.
                save->rollBack();
                return Failed;
            }
            QString columns = kKey;
            QString values = sqlliteral::quoteText(key);
            // The field list and the value list are matched by position. Testing the first for
            // emptiness decides for both, and an empty one leaves an insert of the key and the
            // work amounts.
            if (const QString fields = client::GetFieldsList(m_ds); !fields.isEmpty()) {
                columns += u',' + fields;
                values += u',' + client::GetValuesList(m_ds);
            }
            columns += QStringLiteral(",F_ACTPLANLOAD,F_ACTREALLOAD");
            // The work amounts are added as minutes from workValue because the row itself holds
            // them as display text.
            values += u',' + *plan + u',' + *real;
            // An override has to add as many values as columns, in the same order and each with
            // its leading comma, or the two lists no longer match.
            insertAssignment(columns, values);
            if (server.Insert(kTable, columns, values, key) < 0)
                return save->failCall();
            // A key that cannot be written back would leave a saved activity the list cannot find.
            ClsFields* id = fieldOf(m_ds, kKey);
            if (!id || id->SetValue(Variant::fromString(key), 0))
                return save->fail(Failed);
            break;
        }
        // Both statuses delete by the key kept in the data source's delete values, while the
        // update below takes it from the current row. Edits pending on a record that is being
        // deleted are not written first.
        case E_Delete:
        case E_ModifyDelete: {
            // The cascade takes the activity's attachments and their stored files with it.
            const QString condition = kKey + u'=' + sqlliteral::quoteText(m_ds.GetDeleteValue(kKey).displayText());
            if (server.DeleteEx(kTable, condition) < 0)
                return save->failCall();
            break;
        }
        case E_Modify: {
            // Lacking the right to modify does not by itself stop the save; it stops only if a
            // protected field was changed. A changed F_ACTNEEDALRM alone is still saved, while a
            // changed F_ACTNAME is refused.
            if (!CanModifyActivity(m_ds, me)) {
                if (const QString field = changedProtectedField(); !field.isEmpty()) {
                    const QString caption = detail::displayName(m_ds, field);
                    const QString text = m_kind == Kind::AgendaList
                        ? u'\'' + caption + CT::text(CT::CannotModify)
                        : CT::text(CT::RecordAssigned) + caption + CT::text(CT::CannotModify);
                    // The transaction is ended before the message appears, so it is not held open
                    // while the user reads. Refused, unlike Failed, makes the data source undo the
                    // edit.
                    save->rollBack();
                    save->session().ShowDCenterError(kSaveSource, ErrorInfo{kAssignedFieldChanged, kSaveSource, text});
                    return Refused;
                }
            }
            const std::optional<QString> plan = workValue(kPlanLoad, port);
            const std::optional<QString> real = plan ? workValue(kRealLoad, port) : std::nullopt;
            if (!plan || !real) {
                save->rollBack();
                return Failed;
            }
            QString set = client::GetSetList(m_ds);
            // The set list may be empty, and a comma in front of the work amounts would then break
            // the statement. The two amounts are written with every update, changed or not, for
            // example F_ACTPLANLOAD=90,F_ACTREALLOAD=Null.
            if (!set.isEmpty())
                set += u',';
            set += QStringLiteral("F_ACTPLANLOAD=") + *plan + QStringLiteral(",F_ACTREALLOAD=") + *real;
            const QString condition = kKey + u'=' + sqlliteral::quoteText(valueOf(m_ds, kKey).displayText());
            if (server.Update(kTable, set, QString(), condition) < 0)
                return save->failCall();
            break;
        }
        // Not reached: the check ahead of the transaction lets only the five statuses handled
        // above through.
        default:
            break;
        }
        // The one commit for all three paths; its answer is the result of the save.
        return save->commit();
    });
}

} // namespace qv::activities
