// One run of the rules is a Run: it reads and writes the current row through the data source and
// ends at the first stop. A stop after a failed server read has been reported where it happened;
// a stop on a missing enumeration row is silent; anything else is an error for ValueChange to
// report or hand back.
#include "valuerules.h"

#include "rulefields.h"
#include "flagscope.h"

#include <QDateTime>

#include <algorithm>

namespace qv::activities {

namespace {

// A stop that needs no further report (the read failed and was shown, or answered no row).
constexpr quint32 kStopped = 0xFFFFFFFFu;

// The names by which the rules read and write columns. ValueChange passes the field's Name to
// apply, which compares it with these exactly, case included, so a different spelling in the data
// source means that no rule runs.
const QString kStatusIdx = QStringLiteral("F_ACTSTATUSIDX");
const QString kStatusName = QStringLiteral("ACT_STATUS");
const QString kRatio = QStringLiteral("F_CMPLTRATIO");
const QString kCompletedTime = QStringLiteral("F_ACTCMPLTTIME");
const QString kCompleted = QStringLiteral("F_ACTCOMPLETED");
const QString kOverdue = QStringLiteral("F_ACTOVERDUE");
const QString kDue = QStringLiteral("F_ACTPETIME");
const QString kDate = QStringLiteral("F_ACTESDATE");
const QString kStart = QStringLiteral("F_ACTESTIME");
const QString kDuration = QStringLiteral("ACT_DURATION");
const QString kEnd = QStringLiteral("F_ACTEETIME");
const QString kAlarm = QStringLiteral("F_ACTNEEDALRM");
const QString kRepeatCode = QStringLiteral("F_ACTREPTIDX");
const QString kRepeatName = QStringLiteral("FR_NAME");
const QString kRepeatEnd = QStringLiteral("F_ACTREPTEDATE");
const QString kRepeats = QStringLiteral("F_ACTNEEDREPT");

// 86340 seconds after midnight, a whole minute: divided by 60 it gives 1439, the number the cut at
// midnight calculates with.
constexpr qint32 kLatestEnd = 23 * 3600 + 59 * 60; // an activity ends at 23:59 at the latest

// Flags, state codes and the ratios 0 and 1 are written in this 16-bit kind; the ratio for partly
// done work is the one number that comes from the rule set.
Variant integer(qint16 value)
{
    return Variant::fromInteger(value);
}

} // namespace

// The values are given by position, so their order has to follow the struct. The first names the
// operation in error reports and the second is the ratio for a state that is neither empty, 0 nor
// 2. With the flags false there is no end time rule and no repeat rule, and errors are shown, not
// returned.
ValueRuleSet ValueRuleSet::activity()
{
    return {QStringLiteral("EventActivityRecordset_ValueChange"), Variant::fromInteger(0), false, false, false};
}

// Behaves like the activity set; the operation name under which errors are reported is the sole
// difference.
ValueRuleSet ValueRuleSet::agendaList()
{
    return {QStringLiteral("EventCalendarActivityListRecordset_ValueChange"), Variant::fromInteger(0), false, false,
            false};
}

// Partly done counts as 0.5 here, the end time and the repeat columns have rules of their own, and
// errors go back to the caller.
ValueRuleSet ValueRuleSet::appointment()
{
    return {QStringLiteral("EventCalendarRecordset_ValueChange"), Variant::fromDouble(0.5), true, true, true};
}

// Serves a single ValueChange call. It relies on the caller having raised m_running: its own
// writes raise events, and without that guard one rule would start the next and overwrite what the
// first is still writing.
class ValueRules::Run {
public:
    explicit Run(ValueRules& rules) : m_rules(rules), m_rs(rules.m_rs) {}

    // Picks the one rule that belongs to the changed column. Each rule returns at its first
    // failure, and what it had written by then stays in the row, so the order of reads and writes
    // inside a rule matters.
    Status apply(const QString& name)
    {
        if (name == kStatusIdx)
            return stateChanged();
        if (name == kCompletedTime)
            return completionTimeChanged();
        if (name == kRatio)
            return ratioChanged();
        if (name == kDue)
            return dueChanged();
        // Start and duration share a rule because the end is calculated from both, whichever of
        // them was changed.
        if (name == kStart || name == kDuration)
            return startOrDurationChanged();
        // Where the set has no end time rule, the name matches nothing further down either, and
        // the change ends as a success without a write.
        if (m_rules.m_set.endTimeRule && name == kEnd)
            return endChanged();
        if (name == kDate)
            return dateChanged();
        if (m_rules.m_set.repeatRules) {
            if (name == kRepeatCode)
                return repeatCodeChanged();
            if (name == kRepeatEnd)
                return repeatEndChanged();
            if (name == kRepeats)
                return repeatsChanged();
        }
        return {};
    }

private:
    // Nothing is cached in the run: each get asks the data source again, so a later step sees what
    // an earlier step has set.
    Result<Variant> get(const QString& name) { return detail::currentValue(m_rs, name); }
    Status set(const QString& name, const Variant& value) { return detail::setCurrentValue(m_rs, name, value); }

    // The row's value compared with a number; none when empty.
    Result<std::optional<double>> numberOf(const QString& name)
    {
        const Result<Variant> value = get(name);
        if (!value.ok())
            return value.error();
        // A missing value is a success without a number, and text such as "abc" is an error.
        // Callers therefore test twice, first ok() and then whether there is a number.
        if (value.value().isMissing())
            return std::optional<double>();
        const Result<double> number = value.value().toDouble();
        if (!number.ok())
            return number.error();
        return std::optional<double>(number.value());
    }

    // Tests for presence without converting, so a value of the wrong type still counts as set.
    // Null and Empty both count as not set.
    Result<bool> isSet(const QString& name)
    {
        const Result<Variant> value = get(name);
        if (!value.ok())
            return value.error();
        return !value.value().isMissing();
    }

    // Asks the port anew on each call. A failure is shown here under the set's name and then
    // turned into kStopped, which keeps ValueChange from reporting it a second time, even for a
    // set that hands errors back.
    Result<QDateTime> serverTime()
    {
        const Variant now = m_rules.m_port.GetSysDateTime();
        // A missing answer is made a type mismatch of its own, so that it takes the same path as a
        // time that cannot be converted.
        const Result<QDateTime> at = now.isMissing() ? Result<QDateTime>(ErrorInfo::make(err::TypeMismatch))
                                                     : detail::toDateTime(now);
        if (!at.ok()) {
            m_rules.m_port.ShowDCenterError(m_rules.m_set.operationName,
                                            ErrorInfo::make(at.error().number, QStringLiteral("The server's time could not be read"),
                                                            m_rules.m_set.operationName));
            return ErrorInfo{kStopped, {}, {}};
        }
        return at;
    }

    // The first row of a one-row enumeration read; kStopped after a reported failure or no row.
    Result<Variant> lookUp(const QString& text, const QString& column)
    {
        Recordset rows;
        // An answer other than 0 means the read failed, and that is shown. A read that works but
        // brings no row ends the run in the same way, without a message.
        if (m_rules.m_port.DCenterOpenRecordsetByString(rows, text) != 0) {
            m_rules.m_port.ShowDCenterError(m_rules.m_set.operationName, {});
            return ErrorInfo{kStopped, {}, {}};
        }
        if (!rows.isOpen() || rows.eof())
            return ErrorInfo{kStopped, {}, {}};
        return rows.value(column);
    }

    // Callers fetch the name before their first write, so a failed or empty read leaves the row
    // exactly as the user's change made it. Keep that order when adding a rule.
    Result<Variant> stateName(int index)
    {
        return lookUp(QStringLiteral("select * from TURACTSTATUS where F_ACTSTATUSIDX=%1").arg(index),
                      QStringLiteral("F_ACTSTATUS"));
    }

    // Works out the overdue flag of an open row. No due counts as overdue and needs no clock.
    // Otherwise the due must lie strictly before the server's time: with the clock at 10:00, a due
    // of 9:59 gives 1 and a due of 10:00 gives 0.
    Status overdueRule()
    {
        const Result<Variant> due = get(kDue);
        if (!due.ok())
            return due.error();
        bool overdue = true;
        if (!due.value().isMissing()) {
            const Result<QDateTime> at = detail::toDateTime(due.value());
            if (!at.ok())
                return at.error();
            // The clock is read after the due has been converted, so an unreadable due ends the
            // rule without a call to the server.
            const Result<QDateTime> now = serverTime();
            if (!now.ok())
                return now.error();
            overdue = at.value() < now.value();
        }
        return set(kOverdue, integer(overdue ? 1 : 0));
    }

    // The time comes first: if the clock cannot be read, neither the completed flag nor the
    // overdue flag is written. A completed row is not overdue, whatever its due says, so the flag
    // is set to 0 without a comparison.
    Status complete(const QString& skip)
    {
        if (skip != kCompletedTime) {
            const Result<QDateTime> now = serverTime();
            if (!now.ok())
                return now.error();
            if (Status s = set(kCompletedTime, detail::dateTimeValue(now.value())); !s.ok())
                return s;
        }
        if (Status s = set(kCompleted, integer(1)); !s.ok())
            return s;
        return set(kOverdue, integer(0));
    }

    // Rule of F_ACTSTATUSIDX: the ratio, completion and overdue state follow; the name stays.
    Status stateChanged()
    {
        const Result<std::optional<double>> index = numberOf(kStatusIdx);
        if (!index.ok())
            return index.error();
        // State 2 is the completed state. An empty state must be ruled out before the number is
        // read, as the optional then holds nothing.
        if (index.value() && *index.value() == 2) {
            if (Status s = set(kRatio, integer(1)); !s.ok())
                return s;
            return complete({});
        }
        // Empty and 0 both give ratio 0; another number takes the set's ratio. State 1 thus
        // becomes 0 on an activity and 0.5 on an appointment.
        const Variant ratio = !index.value() || *index.value() == 0 ? integer(0) : m_rules.m_set.partlyDoneRatio;
        if (Status s = set(kRatio, ratio); !s.ok())
            return s;
        // Leaving state 2 has to remove the completion time, because the due's rule derives the
        // state from that column and would otherwise complete the row again.
        if (Status s = set(kCompletedTime, Variant::null()); !s.ok())
            return s;
        if (Status s = set(kCompleted, integer(0)); !s.ok())
            return s;
        return overdueRule();
    }

    // Writes state index and name, then completion or not.
    Status setState(int index, const Variant& name, bool done)
    {
        // Leaves the ratio and the completion time to the caller, since the rules that end here
        // differ in just those two columns.
        if (Status s = set(kStatusIdx, integer(qint16(index))); !s.ok())
            return s;
        if (Status s = set(kStatusName, name); !s.ok())
            return s;
        // For a finished row the overdue flag is fixed at 0, so neither the due nor the clock is
        // read. An open row goes through overdueRule, which may stop on the clock after the state
        // has been written.
        if (done) {
            if (Status s = set(kCompleted, integer(1)); !s.ok())
                return s;
            return set(kOverdue, integer(0));
        }
        if (Status s = set(kCompleted, integer(0)); !s.ok())
            return s;
        return overdueRule();
    }

    // A completion time means state 2 with ratio 1, and a cleared one means state 0 with ratio 0;
    // this rule does not lead to state 1. The time the user entered is kept as it is, so work can
    // be completed with a past date.
    Status completionTimeChanged()
    {
        const Result<bool> has = isSet(kCompletedTime);
        if (!has.ok())
            return has.error();
        const int index = has.value() ? 2 : 0;
        const Result<Variant> name = stateName(index);
        if (!name.ok())
            return name.error();
        if (Status s = set(kRatio, integer(has.value() ? 1 : 0)); !s.ok())
            return s;
        return setState(index, name.value(), has.value());
    }

    Status ratioChanged()
    {
        const Result<std::optional<double>> ratio = numberOf(kRatio);
        if (!ratio.ok())
            return ratio.error();
        // Clearing the ratio leaves state, name and completion as they are, unlike clearing the
        // completion time, which resets them.
        if (!ratio.value())
            return {};
        // Exactly 0 is not started and exactly 1 is completed; another number is in progress, so
        // 0.25 gives state 1.
        const int index = *ratio.value() == 0 ? 0 : *ratio.value() == 1 ? 2 : 1;
        const Result<Variant> name = stateName(index);
        if (!name.ok())
            return name.error();
        // The clock follows the look-up and still comes before the first write, so a failure of
        // either leaves the dependent columns untouched. Overdue is not compared here, as setState
        // fixes it for a finished row.
        if (index == 2) {
            const Result<QDateTime> now = serverTime();
            if (!now.ok())
                return now.error();
            if (Status s = set(kCompletedTime, detail::dateTimeValue(now.value())); !s.ok())
                return s;
        } else if (Status s = set(kCompletedTime, Variant::null()); !s.ok()) {
            return s;
        }
        return setState(index, name.value(), index == 2);
    }

    // Rule of F_ACTPETIME: the state follows the completion time (the ratio stays); a removed due
    // also removes the start date.
    Status dueChanged()
    {
        const Result<bool> hasDue = isSet(kDue);
        if (!hasDue.ok())
            return hasDue.error();
        const Result<bool> done = isSet(kCompletedTime);
        if (!done.ok())
            return done.error();
        // The completion time alone decides, so an open row in state 1 falls back to state 0 when
        // its due is changed.
        const int index = done.value() ? 2 : 0;
        const Result<Variant> name = stateName(index);
        if (!name.ok())
            return name.error();
        // Done after the look-up, so that a stop there keeps the date. The guard keeps this write
        // from running the date's own rule, and the alarm therefore stays as it was.
        if (!hasDue.value()) {
            if (Status s = set(kDate, Variant::null()); !s.ok())
                return s;
        }
        // With the due removed, an open row comes out as overdue, while a completed one stays at
        // 0.
        return setState(index, name.value(), done.value());
    }

    Status startOrDurationChanged()
    {
        const Result<Variant> start = get(kStart);
        if (!start.ok())
            return start.error();
        const Result<Variant> duration = get(kDuration);
        if (!duration.ok())
            return duration.error();
        // Without a start there is nothing to count from or to remind of: the alarm goes off, and
        // a duration the user has just typed is removed along with the end.
        if (start.value().isMissing()) {
            if (Status s = set(kAlarm, integer(0)); !s.ok())
                return s;
            if (Status s = set(kDuration, Variant::null()); !s.ok())
                return s;
            return set(kEnd, Variant::null());
        }
        // A start alone is kept, but without a duration it has no end, so an end from an earlier
        // duration must not remain.
        if (duration.value().isMissing())
            return set(kEnd, Variant::null());
        const Result<qint32> from = detail::secondsOfDay(start.value());
        if (!from.ok())
            return from.error();
        const Result<qint32> length = detail::secondsOfDay(duration.value());
        if (!length.ok())
            return length.error();
        // A sum of exactly 24 hours is cut as well, as it would read as 00:00. For 22:30 plus
        // 03:00 the sum is 81000 + 10800 = 91800 seconds; the start is minute 1350, 1439 - 1350
        // leaves 89, and the duration becomes 01:29 with the end at 23:59.
        if (from.value() + length.value() >= 86400) {
            // It would pass midnight: cut it at 23:59, counting the minute boundaries from the start.
            const qint32 minutes = std::max(0, kLatestEnd / 60 - from.value() / 60);
            if (Status s = set(kDuration, detail::timeValue(minutes * 60)); !s.ok())
                return s;
            return set(kEnd, detail::timeValue(kLatestEnd));
        }
        return set(kEnd, detail::timeValue(from.value() + length.value()));
    }

    // Rule of F_ACTEETIME: the duration in whole minutes; an end before the start (stored by code)
    // has no duration.
    Status endChanged()
    {
        const Result<Variant> start = get(kStart);
        if (!start.ok())
            return start.error();
        const Result<Variant> end = get(kEnd);
        if (!end.ok())
            return end.error();
        // Either side missing means that no length can be given, and an older duration is emptied
        // so that it does not contradict the row.
        if (start.value().isMissing() || end.value().isMissing())
            return set(kDuration, Variant::null());
        const Result<qint32> from = detail::secondsOfDay(start.value());
        if (!from.ok())
            return from.error();
        const Result<qint32> to = detail::secondsOfDay(end.value());
        if (!to.ok())
            return to.error();
        // Just an earlier end is turned away; an end equal to the start gives a duration of zero,
        // which is a value and not missing.
        if (to.value() < from.value())
            return set(kDuration, Variant::null());
        // The integer division drops the seconds: 10:00:00 to 11:45:00 is 6300 seconds, 01:45,
        // while a start at 10:00:30 leaves 6270 seconds, 104 whole minutes, and gives 01:44.
        return set(kDuration, detail::timeValue((to.value() - from.value()) / 60 * 60));
    }

    // Rule of F_ACTESDATE: a cleared date switches the alarm off; a date without a due gets one a day
    // later at the start time, or at the working day's start.
    Status dateChanged()
    {
        const Result<Variant> date = get(kDate);
        if (!date.ok())
            return date.error();
        // Clearing the date touches the alarm and nothing else; the due stays, although clearing
        // the due does remove the date.
        if (date.value().isMissing()) {
            if (Status s = set(kAlarm, integer(0)); !s.ok())
                return s;
        }
        const Result<bool> hasDue = isSet(kDue);
        if (!hasDue.ok())
            return hasDue.error();
        // A due that is already there is not moved along with the date, and without a date there
        // is nothing to calculate one from.
        if (hasDue.value() || date.value().isMissing())
            return {};
        const Result<QDateTime> day = detail::toDateTime(date.value());
        if (!day.ok())
            return day.error();
        const Result<Variant> start = get(kStart);
        if (!start.ok())
            return start.error();
        qint32 seconds = 0;
        if (start.value().isMissing()) {
            // An invalid start of the working day counts as midnight, so a due can still be
            // formed.
            const QTime dayStart = m_rules.m_setup.AppointmentStartDayTime;
            seconds = dayStart.isValid() ? dayStart.msecsSinceStartOfDay() / 1000 : 0;
        } else {
            const Result<qint32> at = detail::secondsOfDay(start.value());
            if (!at.ok())
                return at.error();
            seconds = at.value();
        }
        // Takes the calendar day alone and adds one to it: 31 March with a start at 14:15 gives 1
        // April 14:15. UTC serves as a zone without clock changes, so the time of day comes out as
        // put in. The seconds must be less than a day, since addSecs wraps at midnight.
        const QDateTime due(day.value().date().addDays(1), QTime(0, 0).addSecs(seconds), Qt::UTC);
        // The due's rule does not run for this write, so state and overdue flag keep their values.
        return set(kDue, detail::dateTimeValue(due));
    }

    // The repeat end two calendar months after the date (none without a date).
    Status defaultRepeatEnd()
    {
        const Result<Variant> date = get(kDate);
        if (!date.ok())
            return date.error();
        if (date.value().isMissing())
            return set(kRepeatEnd, Variant::null());
        const Result<QDateTime> day = detail::toDateTime(date.value());
        if (!day.ok())
            return day.error();
        // addMonths falls back to the last day of a shorter month: 31 December 2026 gives 28
        // February 2027, and 31 January gives 31 March. The time of day is dropped.
        return set(kRepeatEnd, detail::dateValue(day.value().date().addMonths(2)));
    }

    // Fills in the default frequency, code 2, with the name the server has for it. The look-up
    // precedes both writes, so a stop cannot leave a code without its name or the reverse.
    Status frequencyLookUp()
    {
        const Result<Variant> name =
            lookUp(QStringLiteral("select * from TURREPTFRQNCY where F_REPTIDX=2"), QStringLiteral("F_REPTNAME"));
        if (!name.ok())
            return name.error();
        if (Status s = set(kRepeatName, name.value()); !s.ok())
            return s;
        return set(kRepeatCode, integer(2));
    }

    // The code, the end and the repeat flag each have a rule that brings the other two into line.
    // Clearing the code clears the end and switches the flag off. Setting it switches the flag on
    // and leaves the name as it is, since the name is not looked up here.
    Status repeatCodeChanged()
    {
        const Result<bool> has = isSet(kRepeatCode);
        if (!has.ok())
            return has.error();
        if (!has.value()) {
            if (Status s = set(kRepeats, integer(0)); !s.ok())
                return s;
            if (Status s = set(kRepeatName, Variant::null()); !s.ok())
                return s;
            return set(kRepeatEnd, Variant::null());
        }
        if (Status s = set(kRepeats, integer(1)); !s.ok())
            return s;
        const Result<bool> hasEnd = isSet(kRepeatEnd);
        if (!hasEnd.ok())
            return hasEnd.error();
        // An end that is already there is kept; the two-month default fills an empty one.
        return hasEnd.value() ? Status() : defaultRepeatEnd();
    }

    Status repeatEndChanged()
    {
        const Result<bool> has = isSet(kRepeatEnd);
        if (!has.ok())
            return has.error();
        // Clearing the end is taken as switching the repeat off, so code and name go too.
        if (!has.value()) {
            if (Status s = set(kRepeats, integer(0)); !s.ok())
                return s;
            if (Status s = set(kRepeatCode, Variant::null()); !s.ok())
                return s;
            return set(kRepeatName, Variant::null());
        }
        if (Status s = set(kRepeats, integer(1)); !s.ok())
            return s;
        const Result<bool> hasCode = isSet(kRepeatCode);
        if (!hasCode.ok())
            return hasCode.error();
        // A chosen frequency survives a change of the end; the default of 2 is looked up when
        // there is none.
        return hasCode.value() ? Status() : frequencyLookUp();
    }

    Status repeatsChanged()
    {
        const Result<std::optional<double>> repeats = numberOf(kRepeats);
        if (!repeats.ok())
            return repeats.error();
        // An empty flag counts as off, the same as 0; another number counts as on.
        if (!repeats.value() || *repeats.value() == 0) {
            if (Status s = set(kRepeatCode, Variant::null()); !s.ok())
                return s;
            if (Status s = set(kRepeatName, Variant::null()); !s.ok())
                return s;
            return set(kRepeatEnd, Variant::null());
        }
        const Result<bool> hasCode = isSet(kRepeatCode);
        if (!hasCode.ok())
            return hasCode.error();
        // Missing parts are filled in and existing ones kept, so switching the repeat on does not
        // overwrite a frequency or an end. The frequency comes first, and a stop in its look-up
        // means that no end is written.
        if (!hasCode.value()) {
            if (Status s = frequencyLookUp(); !s.ok())
                return s;
        }
        const Result<bool> hasEnd = isSet(kRepeatEnd);
        if (!hasEnd.ok())
            return hasEnd.error();
        return hasEnd.value() ? Status() : defaultRepeatEnd();
    }

    // References into the ValueRules that started the run. The run is a temporary inside
    // ValueChange, so it cannot outlive them.
    ValueRules& m_rules;
    datasource::ClsRecordset& m_rs;
};

ValueRules::ValueRules(datasource::ClsRecordset& rs, ActivityRulesPort& port, const client::OtherSetup& setup,
                       ValueRuleSet set)
    : m_rs(rs), m_port(port), m_setup(setup), m_set(std::move(set))
{
}

// Entry for a changed cell. The edit status and the guard are tested before the column is looked
// up. A stop comes back as success, since whatever needed showing has been shown by then.
Status ValueRules::ValueChange(qint32 Row, qint32 Col)
{
    // The rules read and write the current row, so the changed row has to be the current one when
    // the event arrives.
    Q_UNUSED(Row);
    const datasource::Enum_EditStatus status = m_rs.EditStatus();
    if (status == datasource::Enum_EditStatus::E_Query || status == datasource::Enum_EditStatus::E_Nothing)
        return {};
    // The writes of a running rule come back here as events of their own and end at this line,
    // which is what keeps one change to one rule.
    if (m_running)
        return {};
    // Held until the function returns, so the early returns below need no clean-up and the next
    // change can run even after an error.
    const FlagScope running(m_running);

    // A column number without a field is ignored, the same as a column without a rule.
    const datasource::ClsFields* field = m_rs.fieldAt(Col);
    if (!field)
        return {};
    const Status outcome = Run(*this).apply(field->Name);
    if (outcome.ok() || outcome.error().number == kStopped)
        return {};
    ErrorInfo error = outcome.error();
    // A source that is already filled in is kept; otherwise the operation name tells the reader
    // which rule set the error came from.
    if (error.source.isEmpty())
        error.source = m_set.operationName;
    // An error is either returned or shown, not both: the sets that show it answer success, so
    // their caller does not report it again.
    if (m_set.handsErrorsBack)
        return error;
    m_port.ShowDCenterError(m_set.operationName, error);
    return {};
}

} // namespace qv::activities
