// Work amounts: minutes to text and back by the working day, the refusal with its window and error,
// the two languages, a working day without length, and the rewrite of every row.
#include "rulesfixture.h"
#include "workamounts.h"

namespace qv::activities::test {
namespace {

// Counts value events and pointer moves alike, so a count of 0 shows that the rewrite neither
// announced a cell nor moved the current row.
struct CellEvents : datasource::ClsRecordsetListener {
    void ValueChange(qint32, qint32) override { ++count; }
    void RecordPointerChange() override { ++count; }
    int count = 0;
};

class WorkAmountsTest : public RulesTest {
protected:
    // Sets both ends of the working day, from which the tests expect the length of a day and a
    // week to follow: 9:00 to 17:00 is 480 minutes, and a week is five such days, 2400.
    void day(QTime start, QTime end)
    {
        setup.AppointmentStartDayTime = start;
        setup.AppointmentEndDayTime = end;
    }
    // Builds a new WorkAmounts for each call and takes the value straight away, so it suits
    // amounts that are expected to convert. A refusal has to be tested on the Result itself.
    QString text(const Variant& minutes) { return WorkAmounts(setup, port).WorkAmountToText(minutes).value().displayText(); }
};

// Checks that the largest unit dividing the amount without remainder is chosen, under several
// working days. A remainder moves the amount down to the next smaller unit.
TEST_F(WorkAmountsTest, MinutesShowInTheLargestWholeUnit)
{
    // The working day belongs to the case because the same amount reads differently under another
    // day: 480 is a day from 9:00 to 17:00, but eight hours from 8:30 to 17:30.
    struct Case {
        QTime start, end;
        Variant minutes;
        const char* expected;
    };
    const QTime nine(9, 0), five(17, 0), half8(8, 30), half5(17, 30);
    // With a day of 480 minutes, 2400 is one week, while 2880 is no whole number of weeks and
    // shows as 6 days. 90 is no whole hour and stays in minutes. 120.4 is rounded to 120 first,
    // and zero or less gives 0 hours. With a day of 540 minutes a week is 2700. A missing amount
    // gives empty text.
    const Case cases[] = {
        {nine, five, Variant::fromLong(30), "30minutes"},   {nine, five, Variant::fromLong(90), "90minutes"},
        {nine, five, Variant::fromLong(120), "2hours"},     {nine, five, Variant::fromLong(480), "1days"},
        {nine, five, Variant::fromLong(960), "2days"},      {nine, five, Variant::fromLong(2400), "1weeks"},
        {nine, five, Variant::fromLong(2880), "6days"},     {nine, five, Variant::fromLong(4800), "2weeks"},
        {nine, five, Variant::fromLong(0), "0hours"},       {nine, five, Variant::fromLong(-30), "0hours"},
        {nine, five, Variant(), ""},                        {nine, five, N(), ""},
        {nine, five, Variant::fromDouble(120.4), "2hours"}, {half8, half5, Variant::fromLong(2700), "1weeks"},
        {half8, half5, Variant::fromLong(540), "1days"},    {half8, half5, Variant::fromLong(1080), "2days"},
        {half8, half5, Variant::fromLong(480), "8hours"},
        // A working day without length has no day or week.
        {nine, nine, Variant::fromLong(480), "8hours"},     {nine, nine, Variant::fromLong(2400), "40hours"},
        {five, nine, Variant::fromLong(90), "90minutes"},
    };
    for (const Case& c : cases) {
        // The day has to be set before text() is called, since the helper reads the setup as it
        // stands at that moment.
        day(c.start, c.end);
        EXPECT_EQ(text(c.minutes), QString::fromLatin1(c.expected)) << c.minutes.displayText().toStdString();
    }
    EXPECT_FALSE(WorkAmounts(setup, port).WorkAmountToText(S("2hours")).ok()) << "text is no amount of minutes";
}

// The way back from text to minutes under the fixture's own working day, which must last 480
// minutes for the days and weeks below to come out.
TEST_F(WorkAmountsTest, TypedTextBecomesWholeMinutes)
{
    struct Case {
        Variant typed;
        Variant expected;
    };
    // A bare number counts as hours, so 3 becomes 180. Blanks around the text and before the unit
    // are ignored. Halves go to the even neighbour: 2.5 minutes become 2 and 3.5 become 4. Blank
    // or missing input is no error but gives Null.
    const Case cases[] = {
        {I(3), Variant::fromLong(180)},           {S("3"), Variant::fromLong(180)},
        {S("2 hours"), Variant::fromLong(120)},   {S(" 2hours "), Variant::fromLong(120)},
        {S("1.5 hours"), Variant::fromLong(90)},  {S("1 days"), Variant::fromLong(480)},
        {S("1weeks"), Variant::fromLong(2400)},   {S("45minutes"), Variant::fromLong(45)},
        {S("2.5minutes"), Variant::fromLong(2)},  {S("3.5minutes"), Variant::fromLong(4)},
        {S("120minutes"), Variant::fromLong(120)}, {S(""), N()},
        {S("   "), N()},                          {N(), N()},
        {Variant(), N()},
    };
    for (const Case& c : cases) {
        // The caption is there for the refusal message alone; none of these inputs is refused,
        // which the empty log confirms after the loop.
        const Result<Variant> minutes = WorkAmounts(setup, port).TextToWorkAmount(c.typed, QStringLiteral("Total Work"));
        ASSERT_TRUE(minutes.ok()) << c.typed.displayText().toStdString();
        EXPECT_EQ(minutes.value(), c.expected) << c.typed.displayText().toStdString();
    }
    EXPECT_TRUE(port.log.isEmpty());
}

// Units must match exactly, so a capital letter or a singular form is refused. The refusal shows a
// box and also returns an error, and both carry the same message.
TEST_F(WorkAmountsTest, UnreadableTextIsReportedAndRaised)
{
    // The window is the number shown in the box, not the number of the returned error. An empty
    // caption leaves out the quoted part of the message.
    struct Case {
        Variant typed;
        qint32 window;
        const char* caption;
        const char* message;
    };
    // The Chinese unit is refused here because the language in use is English; a date is refused
    // although it is not text at all.
    const Case cases[] = {
        {S("2 Hours"), WorkAmounts::kWindowNumber13, "Total Work", "'Total Work'Type Mismatch!"},
        {S("1 hour"), WorkAmounts::kWindowNumber13, "Total Work", "'Total Work'Type Mismatch!"},
        {S("1 day"), WorkAmounts::kWindowNumber13, "Actual Work", "'Actual Work'Type Mismatch!"},
        {S("abc"), WorkAmounts::kWindowNumber802, "Total Work", "'Total Work'Type Mismatch!"},
        {S("hours"), WorkAmounts::kWindowNumber13, "", "Type Mismatch!"},
        {S("2小时"), WorkAmounts::kWindowNumber13, "", "Type Mismatch!"},
        {At(2026, 1, 1), WorkAmounts::kWindowNumber13, "", "Type Mismatch!"},
    };
    for (const Case& c : cases) {
        port.log.clear();
        const Result<Variant> minutes =
            WorkAmounts(setup, port, c.window).TextToWorkAmount(c.typed, QString::fromUtf8(c.caption));
        // An assertion, not an expectation: the lines below read error(), which has a meaning only
        // for a failed result.
        ASSERT_FALSE(minutes.ok());
        // The error number stays the same for both windows, so a caller can test for it without
        // knowing which window was shown.
        EXPECT_EQ(minutes.error().number, WorkAmounts::kBadWorkAmount);
        EXPECT_EQ(minutes.error().description, QString::fromUtf8(c.message));
        EXPECT_EQ(port.log, QStringList{QStringLiteral("box Error %1: %2").arg(c.window).arg(QString::fromUtf8(c.message))});
    }
    // Days of a working day without length, and amounts beyond 32 bits (no window for those).
    day(QTime(9, 0), QTime(9, 0));
    EXPECT_EQ(WorkAmounts(setup, port).TextToWorkAmount(S("1days"), {}).error().number, WorkAmounts::kBadWorkAmount);
    // The refusals above have left boxes in the log. It is emptied so that the last check speaks
    // for the overflow alone.
    port.log.clear();
    // 99999999 hours are 5,999,999,940 minutes, more than the 2,147,483,647 a signed 32-bit number
    // holds. This comes back as an overflow, not as unreadable text.
    EXPECT_EQ(WorkAmounts(setup, port).TextToWorkAmount(S("99999999hours"), {}).error().number, err::Overflow);
    EXPECT_TRUE(port.log.isEmpty());
}

// The language decides both the units shown and the units accepted. English units are refused
// here, just as Chinese ones are under English.
TEST_F(WorkAmountsTest, ChineseUsersSeeAndTypeChineseUnits)
{
    text::setLanguageOverride(text::Language::Chinese);
    EXPECT_EQ(text(Variant::fromLong(120)), QStringLiteral("2小时"));
    EXPECT_EQ(text(Variant::fromLong(2400)), QStringLiteral("1周"));
    EXPECT_EQ(text(Variant::fromLong(90)), QStringLiteral("90分钟"));
    const WorkAmounts amounts(setup, port);
    // Three days of 480 minutes each give 1440.
    EXPECT_EQ(amounts.TextToWorkAmount(S("3天"), {}).value(), Variant::fromLong(1440));
    const Result<Variant> english = amounts.TextToWorkAmount(S("2hours"), QStringLiteral("工作总量"));
    EXPECT_EQ(english.error().description, QStringLiteral("'工作总量'数据类型不匹配！"));
    // No window is passed to the constructor in this test, and the box shows 13.
    EXPECT_EQ(port.log, QStringList{QStringLiteral("box 错误 13: '工作总量'数据类型不匹配！")});
}

// Rewrites both work columns of three rows in place and checks three things around it: no event
// reaches a listener, the thread's quiet flag is down again, and missing amounts stay missing.
TEST_F(WorkAmountsTest, EveryRowIsRewrittenWithoutAnEventPerCell)
{
    rs.setRows(3);
    const Variant plan[] = {Variant::fromLong(480), N(), Variant::fromLong(90)};
    const Variant real[] = {Variant::fromLong(2400), Variant::fromLong(60), Variant()};
    {
        // The rows are filled quietly inside their own block, so the flag is down again before the
        // rewrite starts. A flag still set afterwards could then come only from the rewrite.
        datasource::QuietAssignment quiet;
        // Rows count from 1 while the arrays count from 0, hence row - 1.
        for (qint32 row = 1; row <= 3; ++row) {
            (void)field("F_ACTPLANLOAD")->SetValue(plan[row - 1], row);
            (void)field("F_ACTREALLOAD")->SetValue(real[row - 1], row);
        }
    }
    CellEvents events;
    // Added after the rows are filled and removed before the later put, so the count covers the
    // rewrite and nothing else.
    rs.addListener(&events);
    // The working day is read at the call: a longer day changes what 480 minutes show.
    day(QTime(8, 0), QTime(16, 0));
    ASSERT_TRUE(WorkAmounts(setup, port).FormatWorkAmounts(rs).ok());
    rs.removeListener(&events);
    EXPECT_EQ(events.count, 0);
    EXPECT_FALSE(datasource::quietAssignment()) << "the thread's flag is put back";
    QStringList shown;
    for (qint32 row = 1; row <= 3; ++row)
        shown << field("F_ACTPLANLOAD")->GetValue(row).displayText() + u'/' + field("F_ACTREALLOAD")->GetValue(row).displayText();
    // A day from 8:00 to 16:00 has 480 minutes, so 480 shows as a day and 2400 as a week. The
    // sides left empty are the missing amounts.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1days/1weeks"), QStringLiteral("/1hours"), QStringLiteral("90minutes/")}));
    EXPECT_TRUE(field("F_ACTPLANLOAD")->GetValue(2).isMissing());
    // A stored value that is no number stops the run and is answered.
    put("F_ACTPLANLOAD", S("abc"));
    EXPECT_EQ(WorkAmounts(setup, port).FormatWorkAmounts(rs).error().number, err::TypeMismatch);
}

// Compares the rewrite of whole columns with the conversion of single amounts, so that the two
// cannot drift apart, and then pins down where a failure stops.
TEST_F(WorkAmountsTest, EachRewrittenCellShowsWhatItsAmountShowsAndAFailureStopsAtItsCell)
{
    // Every kind a stored amount may have, each shown as WorkAmountToText shows it alone.
    const Variant amounts[] = {Variant::fromLong(480),   Variant::fromInteger(90), Variant::fromByte(120),
                               Variant::fromDouble(120.4), Variant::fromLong(2400), Variant::fromLong(-30),
                               Variant::fromLong(0),      N(),                      Variant(),
                               S("150")};
    const qint32 rows = qint32(std::size(amounts));
    rs.setRows(rows);
    {
        datasource::QuietAssignment quiet;
        // The second column takes the same amounts in reverse order: row 1 gets the last, "150",
        // and row 10 the first, 480. Each kind is thus tried in both columns and beside different
        // neighbours.
        for (qint32 row = 1; row <= rows; ++row) {
            (void)field("F_ACTPLANLOAD")->SetValue(amounts[row - 1], row);
            (void)field("F_ACTREALLOAD")->SetValue(amounts[rows - row], row);
        }
    }
    day(QTime(9, 0), QTime(17, 0));
    ASSERT_TRUE(WorkAmounts(setup, port).FormatWorkAmounts(rs).ok());
    // Type and text are compared together, so that a cell of another kind with the same displayed
    // text is noticed.
    const auto shownAlone = [this](const Variant& amount) {
        const Variant text = WorkAmounts(setup, port).WorkAmountToText(amount).value();
        return std::pair{text.type(), text.displayText()};
    };
    for (qint32 row = 1; row <= rows; ++row) {
        const Variant plan = field("F_ACTPLANLOAD")->GetValue(row);
        const Variant real = field("F_ACTREALLOAD")->GetValue(row);
        EXPECT_EQ(std::pair(plan.type(), plan.displayText()), shownAlone(amounts[row - 1])) << row;
        EXPECT_EQ(std::pair(real.type(), real.displayText()), shownAlone(amounts[rows - row])) << row;
    }

    // Row 2's planned work is no number: row 1 is rewritten, row 2 and after stay as they were.
    rs.setRows(3);
    {
        datasource::QuietAssignment quiet;
        const Variant plan[] = {Variant::fromLong(60), S("abc"), Variant::fromLong(90)};
        const Variant real[] = {Variant::fromLong(120), Variant::fromLong(30), Variant::fromLong(45)};
        for (qint32 row = 1; row <= 3; ++row) {
            (void)field("F_ACTPLANLOAD")->SetValue(plan[row - 1], row);
            (void)field("F_ACTREALLOAD")->SetValue(real[row - 1], row);
        }
    }
    // The run goes row by row, planned work before actual work, and ends with the error of the
    // first cell it cannot convert.
    EXPECT_EQ(WorkAmounts(setup, port).FormatWorkAmounts(rs).error().number, err::TypeMismatch);
    QStringList shown;
    for (qint32 row = 1; row <= 3; ++row)
        shown << field("F_ACTPLANLOAD")->GetValue(row).displayText() + u'/' + field("F_ACTREALLOAD")->GetValue(row).displayText();
    // Row 1 is finished: 60 became 1 hour and 120 became 2 hours. In row 2 the planned work stops
    // the run, so the 30 beside it is not turned into "30minutes", and row 3 is not reached.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1hours/2hours"), QStringLiteral("abc/30"), QStringLiteral("90/45")}));
    // The displayed "30" alone could be text as well; the type shows that the stored number was
    // left untouched.
    EXPECT_EQ(field("F_ACTREALLOAD")->GetValue(2).type(), VarType::Long);
}

} // namespace
} // namespace qv::activities::test
