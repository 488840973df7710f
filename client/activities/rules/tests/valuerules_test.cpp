// The value rules under their three rule sets: one table of changes, each run on a fresh row under
// every set it applies to; then the guard, query mode, failed and empty reads, and errors.
#include "rulesfixture.h"

namespace qv::activities::test {
namespace {

using Values = QList<QPair<const char*, Variant>>;

// The values are single bits, so a case can name several sets at once: Activity | Agenda is 3, and
// All is 1 + 2 + 4 = 7. A new set needs the next free bit and a wider All.
enum Sets { Activity = 1, Agenda = 2, Appointment = 4, All = 7 };

// One row of the table. The before columns are written onto a blanked row, then changed receives
// value through the rules, and the expected columns are compared. A column that is not listed in
// expected is not checked, so a case has to name even those that must stay as they were.
struct Case {
    const char* name;
    int sets;
    Values before;
    const char* changed;
    Variant value;
    Values expected;
};

class ValueRulesTest : public RulesTest {
protected:
    // Replaces the rules object and points the forwarder at the new one in the same call.
    // Assigning m_rules destroys the earlier object, so the forwarder's raw pointer would dangle
    // if the second line were left out.
    void use(const ValueRuleSet& set)
    {
        m_rules = std::make_unique<ValueRules>(rs, port, setup, set);
        forwarder.rules = m_rules.get();
    }
    std::unique_ptr<ValueRules> m_rules;
};

// Takes one bit, not a combination. Whatever is neither Activity nor Agenda ends as the
// appointment set, so 3 (both of them) would silently test the wrong rules.
ValueRuleSet setOf(int bit)
{
    return bit == Activity ? ValueRuleSet::activity() : bit == Agenda ? ValueRuleSet::agendaList() : ValueRuleSet::appointment();
}

// The moment at which the fake port's clock has to stand: the completing cases expect exactly this
// value in F_ACTCMPLTTIME, and the overdue cases are laid out a minute before it or right on it.
const Variant kNow = At(2026, 3, 10, 10, 0, 0);

TEST_F(ValueRulesTest, ChangesBringTheirDependentColumnsIntoLine)
{
    // The due lies a day after kNow, so an open row is not overdue. The name "old" is not one that
    // a look-up answers, which shows whether a rule has rewritten ACT_STATUS or left it alone.
    const Values open = {{"F_ACTPETIME", At(2026, 3, 11, 9, 0)}, {"ACT_STATUS", S("old")}};
    // Some results worked out: 22:30 plus 03:00 would end at 25:30, so the end is cut to 23:59 and
    // 1439 - 1350 = 89 minutes remain, 01:29. Two months after 31 December 2026 is 28 February
    // 2027, as February has no 31st. A due equal to the server's time is not overdue because the
    // comparison is strict. Expecting Variant() or N() means that the column must be missing.
    const Case cases[] = {
        {"state 2 completes without a look-up", All, open, "F_ACTSTATUSIDX", I(2),
         {{"F_CMPLTRATIO", I(1)}, {"F_ACTCMPLTTIME", kNow}, {"F_ACTCOMPLETED", I(1)}, {"F_ACTOVERDUE", I(0)},
          {"ACT_STATUS", S("old")}}},
        {"state 1 on an activity gives ratio 0", Activity | Agenda, open, "F_ACTSTATUSIDX", I(1),
         {{"F_CMPLTRATIO", I(0)}, {"F_ACTCMPLTTIME", N()}, {"F_ACTCOMPLETED", I(0)}, {"F_ACTOVERDUE", I(0)}}},
        {"state 1 on an appointment gives ratio 0.5", Appointment, open, "F_ACTSTATUSIDX", I(1),
         {{"F_CMPLTRATIO", Variant::fromDouble(0.5)}, {"F_ACTCMPLTTIME", N()}, {"F_ACTCOMPLETED", I(0)}}},
        {"an empty state is state 0, overdue without a due", All, {{"F_ACTCMPLTTIME", kNow}, {"F_ACTSTATUSIDX", I(2)}},
         "F_ACTSTATUSIDX", N(),
         {{"F_CMPLTRATIO", I(0)}, {"F_ACTCMPLTTIME", N()}, {"F_ACTOVERDUE", I(1)}}},
        {"ratio 0.25 gives state 1 with its name", All, open, "F_CMPLTRATIO", Variant::fromDouble(0.25),
         {{"F_ACTSTATUSIDX", I(1)}, {"ACT_STATUS", S("In progress")}, {"F_ACTCMPLTTIME", N()},
          {"F_ACTCOMPLETED", I(0)}, {"F_ACTOVERDUE", I(0)}}},
        {"ratio 1 completes at the server's time", All, open, "F_CMPLTRATIO", I(1),
         {{"F_ACTSTATUSIDX", I(2)}, {"ACT_STATUS", S("Completed")}, {"F_ACTCMPLTTIME", kNow},
          {"F_ACTCOMPLETED", I(1)}, {"F_ACTOVERDUE", I(0)}}},
        {"ratio 0 gives state 0", All, {{"F_ACTCMPLTTIME", kNow}, {"F_ACTSTATUSIDX", I(2)}}, "F_CMPLTRATIO", I(0),
         {{"F_ACTSTATUSIDX", I(0)}, {"ACT_STATUS", S("Not started")}, {"F_ACTCMPLTTIME", N()}}},
        {"clearing the ratio changes nothing", All, open, "F_CMPLTRATIO", N(),
         {{"F_ACTSTATUSIDX", Variant()}, {"ACT_STATUS", S("old")}}},
        {"completion time cleared: state 0, overdue recomputed", All,
         {{"F_ACTSTATUSIDX", I(2)}, {"F_CMPLTRATIO", I(1)}, {"F_ACTCMPLTTIME", kNow},
          {"F_ACTPETIME", At(2026, 3, 10, 9, 59)}},
         "F_ACTCMPLTTIME", N(),
         {{"F_ACTSTATUSIDX", I(0)}, {"ACT_STATUS", S("Not started")}, {"F_CMPLTRATIO", I(0)},
          {"F_ACTCOMPLETED", I(0)}, {"F_ACTOVERDUE", I(1)}}},
        {"a completion time entered completes", All, open, "F_ACTCMPLTTIME", At(2026, 3, 1, 8, 0),
         {{"F_ACTSTATUSIDX", I(2)}, {"ACT_STATUS", S("Completed")}, {"F_CMPLTRATIO", I(1)},
          {"F_ACTCMPLTTIME", At(2026, 3, 1, 8, 0)}, {"F_ACTCOMPLETED", I(1)}, {"F_ACTOVERDUE", I(0)}}},
        {"due at the server's second is not overdue", All, {{"F_ACTSTATUSIDX", I(1)}}, "F_ACTPETIME", kNow,
         {{"F_ACTOVERDUE", I(0)}, {"F_ACTSTATUSIDX", I(0)}, {"ACT_STATUS", S("Not started")},
          {"F_ACTCOMPLETED", I(0)}}},
        {"due a minute before is overdue", All, {}, "F_ACTPETIME", At(2026, 3, 10, 9, 59),
         {{"F_ACTOVERDUE", I(1)}}},
        {"due cleared while completed: date emptied, state 2 kept", All,
         {{"F_ACTCMPLTTIME", kNow}, {"F_ACTESDATE", At(2026, 3, 10)}, {"F_ACTPETIME", kNow}}, "F_ACTPETIME", N(),
         {{"F_ACTESDATE", N()}, {"F_ACTSTATUSIDX", I(2)}, {"ACT_STATUS", S("Completed")}, {"F_ACTOVERDUE", I(0)}}},
        {"due cleared while open: date emptied, state 0, overdue", All,
         {{"F_ACTESDATE", At(2026, 3, 10)}, {"F_ACTPETIME", kNow}}, "F_ACTPETIME", N(),
         {{"F_ACTESDATE", N()}, {"F_ACTSTATUSIDX", I(0)}, {"ACT_STATUS", S("Not started")}, {"F_ACTOVERDUE", I(1)}}},
        {"22:30 plus 03:00 ends at 23:59 after 01:29", All, {{"ACT_DURATION", Time(3, 0)}}, "F_ACTESTIME",
         Time(22, 30), {{"F_ACTEETIME", Time(23, 59)}, {"ACT_DURATION", Time(1, 29)}}},
        {"10:00 plus 01:30 ends at 11:30", All, {{"F_ACTESTIME", Time(10, 0)}}, "ACT_DURATION", Time(1, 30),
         {{"F_ACTEETIME", Time(11, 30)}, {"ACT_DURATION", Time(1, 30)}}},
        {"clearing the duration clears the end", All,
         {{"F_ACTESTIME", Time(10, 0)}, {"ACT_DURATION", Time(1, 0)}, {"F_ACTEETIME", Time(11, 0)}}, "ACT_DURATION",
         N(), {{"F_ACTEETIME", N()}}},
        {"a duration without start is removed, alarm off", All, {{"F_ACTNEEDALRM", I(1)}}, "ACT_DURATION",
         Time(1, 0), {{"ACT_DURATION", N()}, {"F_ACTEETIME", N()}, {"F_ACTNEEDALRM", I(0)}}},
        {"a date without due: due next day at the start time", All, {{"F_ACTESTIME", Time(14, 15)}}, "F_ACTESDATE",
         At(2026, 3, 31), {{"F_ACTPETIME", At(2026, 4, 1, 14, 15)}}},
        {"a date without due or start: next day at the day's start", All, {}, "F_ACTESDATE", At(2026, 3, 31),
         {{"F_ACTPETIME", At(2026, 4, 1, 9, 0)}}},
        {"a date with a due leaves it", All, {{"F_ACTPETIME", kNow}}, "F_ACTESDATE", At(2026, 3, 31),
         {{"F_ACTPETIME", kNow}}},
        {"clearing the date switches the alarm off", All, {{"F_ACTNEEDALRM", I(1)}, {"F_ACTESDATE", At(2026, 3, 1)}},
         "F_ACTESDATE", N(), {{"F_ACTNEEDALRM", I(0)}, {"F_ACTPETIME", Variant()}}},
        {"end 11:45 for start 10:00 lasts 01:45", Appointment, {{"F_ACTESTIME", Time(10, 0)}}, "F_ACTEETIME",
         Time(11, 45), {{"ACT_DURATION", Time(1, 45)}}},
        {"an end before the start has no duration", Appointment,
         {{"F_ACTESTIME", Time(10, 0)}, {"ACT_DURATION", Time(1, 0)}}, "F_ACTEETIME", Time(9, 0),
         {{"ACT_DURATION", N()}}},
        {"an end time sets off nothing on activities", Activity | Agenda, {{"F_ACTESTIME", Time(10, 0)}},
         "F_ACTEETIME", Time(11, 45), {{"ACT_DURATION", Variant()}}},
        {"repeat on: frequency 2 and two months", Appointment, {{"F_ACTESDATE", At(2026, 12, 31)}}, "F_ACTNEEDREPT",
         I(1), {{"F_ACTREPTIDX", I(2)}, {"FR_NAME", S("Weekly")}, {"F_ACTREPTEDATE", At(2027, 2, 28)}}},
        {"repeat off clears frequency and end", Appointment,
         {{"F_ACTREPTIDX", I(3)}, {"FR_NAME", S("Monthly")}, {"F_ACTREPTEDATE", At(2027, 1, 1)}}, "F_ACTNEEDREPT",
         I(0), {{"F_ACTREPTIDX", N()}, {"FR_NAME", N()}, {"F_ACTREPTEDATE", N()}}},
        {"a frequency switches repeat on", Appointment, {{"F_ACTESDATE", At(2026, 1, 31)}}, "F_ACTREPTIDX", I(3),
         {{"F_ACTNEEDREPT", I(1)}, {"F_ACTREPTEDATE", At(2026, 3, 31)}}},
        {"clearing the frequency switches repeat off", Appointment,
         {{"F_ACTNEEDREPT", I(1)}, {"FR_NAME", S("Monthly")}, {"F_ACTREPTEDATE", At(2027, 1, 1)}, {"F_ACTREPTIDX", I(3)}},
         "F_ACTREPTIDX", N(), {{"F_ACTNEEDREPT", I(0)}, {"FR_NAME", N()}, {"F_ACTREPTEDATE", N()}}},
        {"a repeat end switches repeat on with frequency 2", Appointment, {}, "F_ACTREPTEDATE", At(2026, 5, 1),
         {{"F_ACTNEEDREPT", I(1)}, {"F_ACTREPTIDX", I(2)}, {"FR_NAME", S("Weekly")}}},
        {"clearing the repeat end switches repeat off", Appointment,
         {{"F_ACTNEEDREPT", I(1)}, {"F_ACTREPTIDX", I(2)}, {"FR_NAME", S("Weekly")}, {"F_ACTREPTEDATE", At(2026, 5, 1)}},
         "F_ACTREPTEDATE", N(), {{"F_ACTNEEDREPT", I(0)}, {"F_ACTREPTIDX", N()}, {"FR_NAME", N()}}},
        {"repeat columns set off nothing on activities", Activity | Agenda, {{"F_ACTESDATE", At(2026, 12, 31)}},
         "F_ACTNEEDREPT", I(1), {{"F_ACTREPTIDX", Variant()}, {"F_ACTREPTEDATE", Variant()}}},
        {"a column without a rule changes nothing", All, open, "F_ACTNAME", S("Call"),
         {{"ACT_STATUS", S("old")}, {"F_ACTOVERDUE", Variant()}}},
    };
    for (const Case& c : cases) {
        // The single bits are walked here, not the combined value, so a case marked All runs three
        // times, each time with its own rules object.
        for (int bit : {Activity, Agenda, Appointment}) {
            if (!(c.sets & bit))
                continue;
            // Adds the case and the rule set to each failure message; without it a failed
            // comparison would name just the column.
            SCOPED_TRACE(std::string(c.name) + " / " + setOf(bit).operationName.toStdString());
            // The row is shared by the whole table, so each column the rules touch is emptied
            // before a run. A column that a new rule reads or writes belongs in this list too, or
            // a value from the previous case leaks into the next.
            for (const char* name : {"F_ACTNAME", "F_ACTSTATUSIDX", "ACT_STATUS", "F_CMPLTRATIO", "F_ACTCMPLTTIME",
                                     "F_ACTCOMPLETED", "F_ACTOVERDUE", "F_ACTPETIME", "F_ACTESDATE", "F_ACTESTIME",
                                     "F_ACTEETIME", "ACT_DURATION", "F_ACTNEEDALRM", "F_ACTNEEDREPT", "F_ACTREPTIDX",
                                     "FR_NAME", "F_ACTREPTEDATE"})
                put(name, Variant());
            for (const auto& [name, value] : c.before)
                put(name, value);
            use(setOf(bit));
            // Emptied after the row has been prepared, so that the check at the end sees messages
            // from the change itself.
            port.log.clear();
            // The single step under test: the new value is stored and the rules answer to it. What
            // is compared afterwards was written either by the preparation above or by this call.
            change(c.changed, c.value);
            for (const auto& [name, value] : c.expected) {
                // The data source keeps Null and Empty as one missing value.
                if (value.isMissing())
                    EXPECT_TRUE(get(name).isMissing()) << name << ": " << get(name).displayText().toStdString();
                else
                    EXPECT_EQ(get(name), value) << name;
            }
            // None of the table's cases is meant to fail, so an error shown on the way counts as a
            // failure even when the columns came out right.
            EXPECT_TRUE(port.log.isEmpty()) << port.log.join(u'\n').toStdString();
            // The guard has to be down after each run. If it stayed up, later changes on the same
            // object would be ignored without a message.
            EXPECT_FALSE(m_rules->running());
        }
    }
}

// Counts look-ups to show that the guard holds. Ratio 1 writes a completion time, and a nested run
// for that column would send the same state 2 query again, giving two entries where one is
// expected.
TEST_F(ValueRulesTest, ARulesOwnWritesStartNoOtherRule)
{
    use(ValueRuleSet::activity());
    put("F_ACTPETIME", At(2026, 3, 11));
    change("F_CMPLTRATIO", I(1));
    // The ratio's look-up alone: the completion time it writes does not run that column's rule.
    EXPECT_EQ(port.queries, QStringList{QStringLiteral("select * from TURACTSTATUS where F_ACTSTATUSIDX=2")});
    // Keeps the check above meaningful: a single query would prove nothing if the rule's writes
    // had raised no events that could have started another rule.
    EXPECT_GT(forwarder.events, 1) << "the rule's writes raised their events";
    // The clock is asked at each use, never kept.
    const int reads = port.timeReads;
    change("F_ACTSTATUSIDX", I(1));
    // State 1 does not complete the row, so the clock is needed just once, for comparing the due
    // of 11 March with the server's time. A kept time would leave the count unchanged.
    EXPECT_EQ(port.timeReads, reads + 1);
}

// Calls ValueChange directly and expects success with an untouched row. Both statuses must return
// before the column is even looked at.
TEST_F(ValueRulesTest, QueryModeAndNoRowRunNone)
{
    for (const datasource::Enum_EditStatus status : {datasource::Enum_EditStatus::E_Query, datasource::Enum_EditStatus::E_Nothing}) {
        use(ValueRuleSet::appointment());
        rs.setEditStatus(status);
        // The row number 0 has no influence, since the rules work on the current row. The column
        // number comes from the field itself and so does not depend on the column order.
        EXPECT_TRUE(m_rules->ValueChange(0, field("F_ACTSTATUSIDX")->Col).ok());
        // The status goes back to the default before the row is read, and so the loop's second
        // pass starts from the same state as the first.
        rs.setEditStatus(datasource::Enum_EditStatus::E_Default);
        // The state is empty here, and its rule would still have written ratio 0. A missing ratio
        // therefore shows that the rule did not run at all.
        EXPECT_TRUE(get("F_CMPLTRATIO").isMissing());
        EXPECT_EQ(port.timeReads, 0);
        EXPECT_TRUE(port.queries.isEmpty());
    }
}

// Sends three changes that all need the name of state 2 while that read fails or answers no row.
// The two kinds of stop differ in one point: a failure is shown, a missing row is silent.
TEST_F(ValueRulesTest, AFailedOrEmptyLookUpWritesNothingAndTheNextChangeRuns)
{
    const QString state2 = QStringLiteral("select * from TURACTSTATUS where F_ACTSTATUSIDX=2");
    for (int bit : {Activity, Agenda, Appointment}) {
        const ValueRuleSet set = setOf(bit);
        SCOPED_TRACE(set.operationName.toStdString());
        // The failing read comes first, then the read without a row, each with a newly filled row
        // and newly built rules.
        for (const bool fail : {true, false}) {
            put("F_ACTCMPLTTIME", Variant());
            put("F_ACTSTATUSIDX", I(1));
            put("F_ACTOVERDUE", Variant());
            put("F_ACTESDATE", At(2026, 3, 10));
            put("F_ACTPETIME", kNow);
            // A fresh port supplies the standard answers again, because the pass with noRows
            // alters those of the shared port and would spoil the next set's run.
            FakeRulesPort fresh;
            port.answers = fresh.answers;
            port.failing.clear();
            if (fail)
                port.failing.insert(state2);
            else
                port.noRows(state2);
            port.log.clear();
            use(set);
            // Ratio 1 and a completion time both lead to state 2 and so to the prepared query.
            // Their rules look the name up before writing, which is why the state is still 1 and
            // the overdue flag still missing afterwards.
            change("F_CMPLTRATIO", I(1));
            change("F_ACTCMPLTTIME", kNow);
            EXPECT_EQ(get("F_ACTSTATUSIDX"), I(1));
            EXPECT_TRUE(get("F_ACTOVERDUE").isMissing());
            // The due's rule reads the name before its first write, so a missing row writes nothing.
            put("F_ACTCMPLTTIME", kNow);
            // With a completion time on the row, clearing the due also asks for state 2. This is
            // the third stop, and the start date that the rule would have emptied is still there.
            change("F_ACTPETIME", N());
            EXPECT_EQ(get("F_ACTESDATE"), At(2026, 3, 10));
            EXPECT_EQ(get("F_ACTSTATUSIDX"), I(1));
            // Three changes give three reports. Each has the set's name and nothing after the
            // colon, since the look-up passes an empty error to the port.
            if (fail)
                EXPECT_EQ(port.log, QStringList(3, QStringLiteral("error %1: ").arg(set.operationName)));
            else
                EXPECT_TRUE(port.log.isEmpty());
            // The guard was cleared: the next change runs.
            change("F_ACTSTATUSIDX", I(0));
            // The state's rule needs no look-up, so it succeeds although state 2 still cannot be
            // read. The ratio moves from the 1 typed above to 0.
            EXPECT_EQ(get("F_CMPLTRATIO"), I(0));
        }
    }
}

// Follows errors that are not stops. The text "abc" fails in the conversion to a number, before
// the rule's first write, and the set decides whether the error is shown or returned.
TEST_F(ValueRulesTest, OtherErrorsAreReportedOrHandedBack)
{
    // A row whose state is no number: reported under the set's name, or handed back by the calendar.
    for (int bit : {Activity, Agenda, Appointment}) {
        const ValueRuleSet set = setOf(bit);
        use(set);
        port.log.clear();
        // Reset for each set, so that an error handed back in an earlier pass cannot satisfy the
        // checks of this one.
        forwarder.handedBack = {};
        put("F_ACTSTATUSIDX", Variant());
        change("F_ACTSTATUSIDX", S("abc"));
        if (set.handsErrorsBack) {
            EXPECT_TRUE(port.log.isEmpty());
            EXPECT_EQ(forwarder.handedBack.number, err::TypeMismatch);
            // The conversion error is expected to arrive with the set's operation name as its
            // source, which ValueChange fills in when the source is empty.
            EXPECT_EQ(forwarder.handedBack.source, set.operationName);
        } else {
            EXPECT_EQ(port.log.size(), 1);
            EXPECT_TRUE(port.log.value(0).startsWith(QStringLiteral("error ") + set.operationName));
        }
        EXPECT_FALSE(m_rules->running());
    }
    // A server clock that cannot be read is a failed server read: reported, nothing more written.
    use(ValueRuleSet::appointment());
    // The appointment set normally hands errors back, yet this one lands in the port's log: the
    // clock read reports its own failure and then ends the run with a silent stop.
    port.now = Variant();
    port.log.clear();
    change("F_ACTSTATUSIDX", I(2));
    // State 2 writes the ratio before it asks for the time. The completion columns come after the
    // clock, so they are not reached.
    EXPECT_TRUE(get("F_ACTCMPLTTIME").isMissing());
    EXPECT_EQ(port.log.size(), 1);
}

} // namespace
} // namespace qv::activities::test
