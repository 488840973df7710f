// The appointment's entry checks, the work-amount rewrite after a typed value, and the delete
// checks with the two permission rules they share with the activity controllers.
#include "activityrights.h"
#include "appointmentchecks.h"
#include "rulesfixture.h"

namespace qv::activities::test {
namespace {

// Stands in for the dialog: it gives a preset answer and counts the questions, so a test can tell
// a deletion that was confirmed from one that was never asked about. The preset starts as
// kCancelled, so a test that expects a series to go must choose an answer first.
class AnswerRepeatDelete : public RepeatDeletePort {
public:
    qint32 AskDeleteMode() override
    {
        ++asked;
        return answer;
    }
    qint32 answer = kCancelled;
    int asked = 0;
};

class AppointmentChecksTest : public RulesTest {
protected:
    // checks keeps the address of repeatDelete, which is declared before it and so is built
    // earlier and destroyed later. The other arguments are members of the base fixture and live
    // longer still.
    AppointmentChecksTest() : checks(rs, port, setup, &repeatDelete)
    {
        // Both lines are needed for the checks to run at all: without a current row ModifyBefore
        // accepts everything, in query mode it does too, and a new or copied row skips the delete
        // checks.
        rs.setAbsolutePosition(1);
        rs.setEditStatus(datasource::Enum_EditStatus::E_Modify);
    }
    // The message shown, or "accepted"; "refused silently" for a refusal without one.
    QString typed(const char* name, const Variant& value)
    {
        // Clearing the log first ties the returned message to this one call, so typed() can be
        // used repeatedly within a test.
        port.log.clear();
        bool cancel = false;
        checks.ModifyBefore(QString::fromLatin1(name), value, cancel);
        if (!cancel)
            return QStringLiteral("accepted");
        // Several messages would come back joined by line breaks and so fail the comparison with a
        // single expected one.
        return port.log.isEmpty() ? QStringLiteral("refused silently") : port.log.join(u'\n');
    }
    AnswerRepeatDelete repeatDelete;
    AppointmentChecks checks;
};

// Builds the line that FakeRulesPort::ShowErrMessage logs for an English box with number 0, so
// box("Due can not be null.") equals "box Error 0: Due can not be null." Expectations with another
// number, such as 13 for unreadable work, are written out in full.
QString box(const char* text)
{
    return QStringLiteral("box Error 0: ") + QString::fromUtf8(text);
}

TEST_F(AppointmentChecksTest, TypedValuesAreCheckedAgainstTheRow)
{
    // row lists the columns stored beforehand, while field and value are what the user types. name
    // appears only in failure output.
    struct Case {
        const char* name;
        QList<QPair<const char*, Variant>> row;
        const char* field;
        Variant value;
        QString expected;
    };
    const QString accepted = QStringLiteral("accepted");
    // Each ordered pair is tried from both sides and at its limit. With a start of 09:00, the text
    // "08:59" is first read as a time and then refused, while 09:00:40 is cut to 09:00 and
    // accepted as equal. The alarm check looks at the row and not at the typed value, so switching
    // the alarm off without a start time is refused as well.
    const Case cases[] = {
        {"end before the start", {{"F_ACTESTIME", Time(9, 0)}}, "F_ACTEETIME", Time(8, 0),
         box("The value  for field  'End Time' is required to be >='Start Time'.")},
        {"end equal to the start", {{"F_ACTESTIME", Time(9, 0)}}, "F_ACTEETIME", Time(9, 0), accepted},
        {"end typed as text, read as the column's time", {{"F_ACTESTIME", Time(9, 0)}}, "F_ACTEETIME", S("08:59"),
         box("The value  for field  'End Time' is required to be >='Start Time'.")},
        {"end with seconds cut to the minute", {{"F_ACTESTIME", Time(9, 0)}}, "F_ACTEETIME", Time(9, 0, 40), accepted},
        {"empty end", {{"F_ACTESTIME", Time(9, 0)}}, "F_ACTEETIME", N(), accepted},
        {"planned start after the due", {{"F_ACTPETIME", At(2026, 3, 10, 9, 0)}}, "F_ACTPSTIME",
         At(2026, 3, 10, 9, 1), box("The value  for field  'Planned Start' is required to be <='Due'.")},
        {"planned start equal to the due to the minute", {{"F_ACTPETIME", At(2026, 3, 10, 9, 0)}}, "F_ACTPSTIME",
         At(2026, 3, 10, 9, 0, 30), accepted},
        {"empty planned start", {{"F_ACTPETIME", At(2026, 3, 10, 9, 0)}}, "F_ACTPSTIME", N(), accepted},
        {"due before the planned start", {{"F_ACTPSTIME", At(2026, 3, 10, 9, 0)}}, "F_ACTPETIME",
         At(2026, 3, 10, 8, 59), box("The value  for field  'Due' is required to be >='Planned Start'.")},
        {"empty due", {}, "F_ACTPETIME", N(), box("Due can not be null.")},
        {"empty date", {}, "F_ACTESDATE", N(), box("Date can not be null.")},
        {"empty text as date", {}, "F_ACTESDATE", S(""), box("Date can not be null.")},
        {"empty start time", {}, "F_ACTESTIME", N(), box("Start Time can not be null.")},
        {"date after the repeat end", {{"F_ACTREPTEDATE", At(2026, 3, 10)}}, "F_ACTESDATE", At(2026, 3, 11),
         box("The value  for field  'Date' is required to be <='Repeat Until'.")},
        {"date on the repeat end", {{"F_ACTREPTEDATE", At(2026, 3, 10)}}, "F_ACTESDATE", At(2026, 3, 10), accepted},
        {"repeat end before the date", {{"F_ACTESDATE", At(2026, 3, 10)}}, "F_ACTREPTEDATE", At(2026, 3, 9),
         box("The value  for field  'Repeat Until' is required to be >='Date'.")},
        {"empty repeat end", {{"F_ACTESDATE", At(2026, 3, 10)}}, "F_ACTREPTEDATE", N(), accepted},
        {"alarm without a date", {{"F_ACTESTIME", Time(9, 0)}}, "F_ACTNEEDALRM", I(1),
         box("Alarms cannot be set for an appointment scheduled before the 'Date' and 'Start Time''.")},
        {"alarm off without a start time", {{"F_ACTESDATE", At(2026, 3, 10)}}, "F_ACTNEEDALRM", I(0),
         box("Alarms cannot be set for an appointment scheduled before the 'Date' and 'Start Time''.")},
        {"alarm with date and start", {{"F_ACTESDATE", At(2026, 3, 10)}, {"F_ACTESTIME", Time(9, 0)}},
         "F_ACTNEEDALRM", I(1), accepted},
        {"unreadable work", {}, "F_ACTPLANLOAD", S("2 Hours"), QStringLiteral("box Error 13: 'Total Work'Type Mismatch!")},
        {"readable work", {}, "F_ACTREALLOAD", S("2 hours"), accepted},
        {"a value the column cannot take", {}, "F_ACTESDATE", S("no date"), QStringLiteral("refused silently")},
        {"another column", {}, "F_ACTNAME", S("Call"), accepted},
    };
    for (const Case& c : cases) {
        // All columns are emptied between cases because the row is shared. Otherwise the date
        // stored for "empty repeat end" would still be there for "alarm without a date", which
        // stores only a start time and would then be accepted.
        for (const Column& column : kColumns)
            put(column.name, Variant());
        for (const auto& [name, value] : c.row)
            put(name, value);
        EXPECT_EQ(typed(c.field, c.value), c.expected) << c.name;
    }
}

TEST_F(AppointmentChecksTest, ANewAccountClearsTheOpportunity)
{
    // The opportunity's key and its displayed name are separate columns, and both must go: a name
    // left behind would show an opportunity the row no longer refers to.
    put("F_OPPID", S("opp-1"));
    put("OPP_NAME", S("Big deal"));
    EXPECT_EQ(typed("F_ACCID", S("acc-2")), QStringLiteral("accepted"));
    EXPECT_TRUE(get("F_OPPID").isMissing());
    EXPECT_TRUE(get("OPP_NAME").isMissing());
}

TEST_F(AppointmentChecksTest, QueryModeAcceptsEverything)
{
    // The empty due date is refused in modify mode, as the table above shows, so its acceptance
    // here comes from the edit status alone.
    rs.setEditStatus(datasource::Enum_EditStatus::E_Query);
    EXPECT_EQ(typed("F_ACTPETIME", N()), QStringLiteral("accepted"));
    EXPECT_EQ(typed("F_ACTPLANLOAD", S("abc")), QStringLiteral("accepted"));
}

TEST_F(AppointmentChecksTest, TheChineseAlarmMessageNamesTheAlarmFirst)
{
    // The base fixture's destructor resets the language, so a failing expectation here cannot leak
    // Chinese into later tests. The captions stay English because they were set on the fields when
    // the fixture was built.
    text::setLanguageOverride(text::Language::Chinese);
    EXPECT_EQ(typed("F_ACTNEEDALRM", I(1)), QStringLiteral("box 错误 0: 不能设置'Alarm'，请先设置'Date' 和 'Start Time'。"));
    EXPECT_EQ(typed("F_ACTESTIME", N()), QStringLiteral("box 错误 0: Start Time不能为空。请重新输入。"));
}

TEST_F(AppointmentChecksTest, WorkAmountsAreRewrittenAfterATypedValue)
{
    // A bare number reads as hours, so "2" and "120minutes" both end as "2hours".
    put("F_ACTPLANLOAD", S("2"));
    put("F_ACTREALLOAD", S("120minutes"));
    checks.ModifyAfter();
    EXPECT_EQ(get("F_ACTPLANLOAD"), S("2hours"));
    EXPECT_EQ(get("F_ACTREALLOAD"), S("2hours"));
    // Unreadable stored text is reported again and kept; the other column is still rewritten.
    put("F_ACTPLANLOAD", S("8 hours"));
    put("F_ACTREALLOAD", S("lots"));
    port.log.clear();
    checks.ModifyAfter();
    // 8 hours is rewritten as one day, which matches the 9:00 to 17:00 day set in the fixture.
    EXPECT_EQ(get("F_ACTPLANLOAD"), S("1days"));
    EXPECT_EQ(get("F_ACTREALLOAD"), S("lots"));
    EXPECT_EQ(port.log, QStringList{QStringLiteral("box Error 13: 'Actual Work'Type Mismatch!")});
}

// One table drives the two shared rules and DeleteRecordBefore together, so a delete check that
// drifts away from CanDeleteActivity fails here.
TEST_F(AppointmentChecksTest, PermissionRulesByAssignmentActorAndAssigner)
{
    struct Case {
        const char* name;
        Variant type, actor, assigner;
        bool canModify, canDelete;
    };
    // The signed-in user is 7.
    const Case cases[] = {
        {"own, carried out by the user", I(1), S("7"), N(), true, true},
        {"own, of another actor", I(1), S("8"), N(), true, false},
        {"handed over to the user", I(2), S("7"), I(8), true, true},
        {"assigned to the user by another", I(3), S("7"), I(8), false, false},
        {"assigned by the user to another", I(3), S("8"), I(7), true, true},
        {"empty type, assigner decides", N(), S("7"), I(8), true, false},
        {"empty type, no assigner", N(), S("8"), N(), true, true},
        {"assigned without an assigner", I(3), S("8"), N(), true, true},
        {"own without an actor", I(1), N(), N(), true, true},
        {"actor as a number", I(1), Variant::fromLong(7), N(), true, true},
    };
    for (const Case& c : cases) {
        put("F_ACTASSTYPEIDX", c.type);
        put("F_ACTORID", c.actor);
        put("F_ACTASSPSNID", c.assigner);
        EXPECT_EQ(CanModifyActivity(rs, port.user), c.canModify) << c.name;
        EXPECT_EQ(CanDeleteActivity(rs, port.user), c.canDelete) << c.name;
        port.log.clear();
        bool cancel = false;
        qint32 mode = 3;
        // F_ACTNEEDREPT is never stored in this test, so no repeat question can arise and cancel
        // reflects the permission alone.
        checks.DeleteRecordBefore(cancel, mode);
        EXPECT_EQ(cancel, !c.canDelete) << c.name;
        EXPECT_EQ(port.log, c.canDelete ? QStringList() : QStringList{box("At least one activity included can not be deleted by you.")})
            << c.name;
    }
}

TEST_F(AppointmentChecksTest, DeletingARepeatingAppointmentAsksWhichOccurrences)
{
    // An own appointment carried out by user 7 passes the permission rule, so every refusal below
    // comes from the repeat question.
    put("F_ACTASSTYPEIDX", I(1));
    put("F_ACTORID", S("7"));
    struct Case {
        const char* name;
        Variant repeats;
        qint32 answer;
        bool cancelled;
        int asked;
        qint32 mode;
    };
    // The mode goes in as 3. In the first two cases the port would answer 1, so a mode still at 3
    // shows that it was neither asked nor applied. A flag of -1 counts as repeating just as 1
    // does. Answer 0 is a real choice, this occurrence only, and must not be taken for "no
    // answer".
    const Case cases[] = {
        {"not repeating: no question", I(0), 1, false, 0, 3},
        {"repeat flag empty: no question", N(), 1, false, 0, 3},
        {"repeating, cancelled", I(1), RepeatDeletePort::kCancelled, true, 1, 3},
        {"repeating, this and later", I(1), RepeatDeletePort::kThisAndLater, false, 1, 1},
        {"repeating, this one", I(-1), RepeatDeletePort::kThisOccurrence, false, 1, 0},
    };
    for (const Case& c : cases) {
        put("F_ACTNEEDREPT", c.repeats);
        repeatDelete.answer = c.answer;
        // The counter adds up over calls, so it is reset to make the expected count apply to one
        // case.
        repeatDelete.asked = 0;
        bool cancel = false;
        qint32 mode = 3;
        checks.DeleteRecordBefore(cancel, mode);
        EXPECT_EQ(cancel, c.cancelled) << c.name;
        EXPECT_EQ(repeatDelete.asked, c.asked) << c.name;
        EXPECT_EQ(mode, c.mode) << c.name;
    }
    // Without the question's port a series is kept.
    checks.setRepeatDeletePort(nullptr);
    put("F_ACTNEEDREPT", I(1));
    bool cancel = false;
    qint32 mode = 0;
    checks.DeleteRecordBefore(cancel, mode);
    EXPECT_TRUE(cancel);
}

TEST_F(AppointmentChecksTest, ANeverSavedRowIsDeletedUnchecked)
{
    // In modify mode this row would be refused for its actor, and its repeat flag would otherwise
    // lead to a question whose preset answer is kCancelled. Passing with no question and no
    // message therefore shows that the edit status is tested before either check.
    put("F_ACTASSTYPEIDX", I(1));
    put("F_ACTORID", S("8"));
    put("F_ACTNEEDREPT", I(1));
    for (const datasource::Enum_EditStatus status : {datasource::Enum_EditStatus::E_AddNew, datasource::Enum_EditStatus::E_Copy}) {
        rs.setEditStatus(status);
        bool cancel = false;
        qint32 mode = 3;
        checks.DeleteRecordBefore(cancel, mode);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(repeatDelete.asked, 0);
        EXPECT_TRUE(port.log.isEmpty());
    }
}

} // namespace
} // namespace qv::activities::test
