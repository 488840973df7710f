// The activity report windows offscreen over a recording data port: the task list (heading block,
// banding, breaks that repeat the heading, several group rows), the weekly, monthly and daily
// calendars (the loader's range, date lines, page headings by report type) and the task detail
// (its form, value rules, look-ups by key, one page), in both languages.
#include "activityreportwindows.h"
#include "listreportwindows.h"

#include "clsgetrecord.h"
#include "mdltoolproc.h"
#include "reportfiledialog.h"
#include "reportstate.h"
#include "reportwindowtable.h"

#include "datevalue.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolBar>

namespace qv::reports {
namespace {

Variant S(const QString& s)
{
    return Variant::fromString(s);
}
// The bytes are read as UTF-8, so the Chinese names in the look-up tables below arrive intact.
// This overload lets those tables be written with plain literals.
Variant S(const char* s)
{
    return Variant::fromString(QString::fromUtf8(s));
}
Variant L(qint32 v)
{
    return Variant::fromLong(v);
}
Variant N()
{
    return Variant::null();
}
// The conversion's result is unwrapped without a check, so callers have to pass a real calendar
// date and time of day. Leaving out the hour and minute gives midnight, which the report windows
// may show as a date alone.
Variant D(int y, int m, int d, int hh = 0, int mm = 0)
{
    return Variant::fromDate(dates::fromDateTime(QDate(y, m, d), QTime(hh, mm)).value());
}

// Builds a recordset from literal rows. Each row must have at least as many values as there are
// column names, in the same order, because the values are reached by position. Without rows the
// result still has its columns, which is how the tests express an answer with nothing in it.
Recordset table(const QStringList& columns, const QList<QList<Variant>>& rows)
{
    QList<FieldInfo> fields;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        // The type of a column comes from its first value that is not Null. A column that is Null
        // in each row, or a table without rows, falls back to String. A column's non-Null values
        // should therefore share one type.
        VarType type = VarType::String;
        for (const QList<Variant>& row : rows)
            if (!row.at(c).isNull()) {
                type = row.at(c).type();
                break;
            }
        fields.append(FieldInfo{columns.at(c), type, 8, true});
    }
    Recordset rs(fields);
    // An EXPECT rather than an ASSERT: the fatal form returns without a value and does not compile
    // in a function that returns a recordset.
    for (const QList<Variant>& row : rows)
        EXPECT_TRUE(rs.appendRow(row).ok());
    // The reader receives the recordset standing on its first row. An empty one has no row to move
    // to, so the step is skipped.
    if (!rows.isEmpty())
        (void)rs.moveFirst();
    return rs;
}

// One row per group with its value and its number of lines. The detail rows carry no group key of
// their own; they belong to groups by position. With A counting 2 and B counting 3, detail rows 1
// and 2 are A's and rows 3 to 5 are B's, so the order of both tables has to agree.
Recordset groupsOf(const QList<std::pair<QString, qint32>>& groups)
{
    QList<QList<Variant>> rows;
    for (const auto& [value, count] : groups)
        rows.append({S(value), L(count)});
    return table({QStringLiteral("GROUPVALUE"), QStringLiteral("GROUPCOUNT")}, rows);
}

// The data server's side: the report it was given, and per frame the rows of a look-up; it records
// every request.
class FakePort : public ReportDataPort {
public:
    Recordset groups;
    Recordset detail;
    // Keyed by frame name. A frame that is not entered here answers with an empty table, so a test
    // only enters the look-ups whose values it checks.
    QHash<QString, Recordset> frames;
    // A value below 0 makes GetReport fail with that answer; the window then asks lastError for
    // the text, so error is set together with it.
    qint32 answer = 0;
    ErrorInfo error;
    // Holds the last GetReport call alone, as report name, frame name, condition and order. In
    // contrast, lookUps grows over the windows a test opens on the same port.
    QStringList request;
    QStringList lookUps; // "frame: condition"

    qint32 GetReport(Recordset& g, Recordset& d, const QString& reportName, const QString& frameName,
                     const QString& condition, const QString& orderBy) override
    {
        // Recorded before the answer is looked at, so a failing call leaves its request behind
        // too.
        request = {reportName, frameName, condition, orderBy};
        if (answer < 0)
            return answer;
        // Assigned, not moved out, so the port still has its tables when a test opens a second
        // window on the same data.
        g = groups;
        d = detail;
        return 0;
    }
    // The condition is recorded but not applied: the frame's rows come back whatever key was asked
    // for. A wrong key therefore shows up in lookUps and not in the cells, and a test of the keys
    // has to compare that list.
    qint32 OpenRecordset(Recordset& rows, const QString& frameName, const QString& condition) override
    {
        lookUps << frameName + QStringLiteral(": ") + condition;
        rows = frames.value(frameName, table({QStringLiteral("X")}, {}));
        return 0;
    }
    ErrorInfo lastError() override { return error; }
};

// Gives each test English texts, the US locale, a new port and cleared report state. The report
// windows read their input from that shared state, so a value left by an earlier test would change
// the next report. The begin and end dates are not cleared here; calendar tests set them through
// setRange.
class ActivityReportWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        port = std::make_shared<FakePort>();
        setReportDataPort(port);
        ReportState& state = reportState();
        state.ReportGroupTitle.clear();
        state.ReportCondition.clear();
        state.ReportSortOrder.clear();
        state.ReportType = 0;
        state.LastRecordWritten = false;
    }
    void TearDown() override
    {
        // The port, the language and the default locale belong to the process and outlive the
        // fixture, so they are set back here. The locale ends as the C locale, not as whatever the
        // process started with.
        setReportDataPort(nullptr);
        text::setLanguageOverride(std::nullopt);
        QLocale::setDefault(QLocale::c());
    }

    // Constructs the window and runs its load, after which the books, the page box and the page
    // breaks can be read. The port's tables and the report state have to be filled before the
    // call, since the report is built during the load.
    template <class W, class... A>
    std::unique_ptr<W> open(A&&... args)
    {
        auto window = std::make_unique<W>(std::forward<A>(args)...);
        window->load();
        return window;
    }

    // Looks at column 1 as the sign for the whole line. Both conditions count: a cell needs a fill
    // pattern for its colour to show, and the colour has to be the grid's band colour and not
    // another fill.
    static bool banded(const BookSheet& sheet, qint32 row)
    {
        return sheet.style(row, 1).fillPattern != 0
               && sheet.style(row, 1).fillForeground == reportState().colours.GridBackColor;
    }

    std::shared_ptr<FakePort> port;
    std::shared_ptr<ui::RecordingMessageBoxPort> boxPort = std::make_shared<ui::RecordingMessageBoxPort>();
    // Routes message boxes into boxPort for the life of the fixture, so a failure becomes a record
    // to check and no box waits for a click. It is initialised from boxPort and must stay declared
    // after it, because members are built in declaration order.
    ui::ScopedMessageBoxPort boxes{boxPort};
};

// ---- task list

const QStringList kTaskColumns{"F_ACTTYPE",  "CONTACT_SURNAME", "CONTACT_GIVENNAME", "CONTACT_OTEL_FULLNUMBER",
                               "F_ACTPETIME", "F_ACTCMPLTTIME",  "F_ACTNAME",         "OPP_NAME",
                               "ACC_SNAME",  "ACT_STATUS",      "ACT_PRIORITY",      "SR_NO"};

// The twelve values follow kTaskColumns position by position, and tests blank them by index: 1 and
// 2 are the contact's names, 3 the phone number, 4 the due time and 5 the done time. The due value
// has a time of day and the done value has none, which covers both ways of showing a date.
QList<Variant> taskRow(const QString& name)
{
    return {S(QStringLiteral("Call")), S(QStringLiteral("Ames")), S(QStringLiteral("Ann")), S(QStringLiteral("555")),
            D(2003, 10, 15, 9, 30), D(2003, 10, 16),      S(name),                  S(QStringLiteral("Deal")),
            S(QStringLiteral("North")), S(QStringLiteral("Open")), S(QStringLiteral("High")), N()};
}

// Fills both tables so that the counts and the rows agree. The task names carry the group value
// and the number within the group: A with a count of 2 gives A-1 and A-2, and an empty group value
// gives -1, -2 and so on.
void setTasks(FakePort& port, const QList<std::pair<QString, qint32>>& groups)
{
    QList<QList<Variant>> rows;
    for (const auto& [value, count] : groups)
        for (qint32 i = 1; i <= count; ++i)
            rows.append(taskRow(value + u'-' + QString::number(i)));
    port.groups = groupsOf(groups);
    port.detail = table(kTaskColumns, rows);
}

TEST_F(ActivityReportWindowsTest, AnEmptyTaskListIsTheHeadingBlockOnOnePage)
{
    // No group row at all and one group row counting 0 are two different answers to an empty list,
    // and both have to end in the same page.
    for (const bool withGroupRow : {false, true}) {
        setTasks(*port, withGroupRow ? QList<std::pair<QString, qint32>>{{QString(), 0}}
                                     : QList<std::pair<QString, qint32>>{});
        auto window = open<ListReportWindow>(taskListDesign());
        // The list holds the first row of each page and, as its last entry, the row after the
        // final page. So 1 and 7 describe one page of rows 1 to 6, and the number of pages is the
        // number of entries less one.
        EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 7})) << withGroupRow;
        qint64 heading = 0;
        for (qint32 row = 1; row <= 6; ++row)
            heading += window->workBook().RowHeight(row);
        EXPECT_EQ(heading, 1305);
        ReportBook& display = window->displayBook();
        ASSERT_TRUE(display.setSheet(1).ok());
        EXPECT_EQ(display.RowCount(), 7);
        EXPECT_EQ(display.ColumnCount(), 21);
        // The seventh row fills the page below the heading block: 1305 twips of heading and 7195
        // of filler make the page's 8500.
        EXPECT_EQ(display.RowHeight(7), 7195);
        EXPECT_TRUE(window->sheetSettingN(1));
        ASSERT_EQ(window->pageBox().count(), 1);
        EXPECT_EQ(window->pageBox().currentText(), QStringLiteral("1"));
    }
}

TEST_F(ActivityReportWindowsTest, TaskLinesAreNumberedBandedAndKeepTheirBlanks)
{
    port->groups = groupsOf({{QString(), 3}});
    QList<QList<Variant>> rows{taskRow(QStringLiteral("First")), taskRow(QStringLiteral("Second")),
                               taskRow(QStringLiteral("Third"))};
    // Index 1 is the surname, 2 the given name, 4 the due time and 5 the done time. The second
    // task loses all four and the third its given name alone, so the blank cells can be told apart
    // by their cause.
    rows[1][1] = N(); // no contact
    rows[1][2] = N();
    rows[1][4] = N(); // no due and done time
    rows[1][5] = N();
    rows[2][2] = N(); // a surname alone
    port->detail = table(kTaskColumns, rows);
    // Set to show that the task list does not use the caller's group title: cell (1, 1) must read
    // Task List and nothing else.
    reportState().ReportGroupTitle = QStringLiteral("ignored");
    auto window = open<ListReportWindow>(taskListDesign());
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(1, 1), QStringLiteral("Task List"));
    const QStringList captions{"No", "Task", "Contacts", "Tel", "Due", "Done", "Description", "Opportunities",
                               "Account", "Status", "Priority"};
    // Texts stand in the odd columns with a column between neighbours. Caption k, counted from 0,
    // is in column 2k + 1, so the eleven captions run from column 1 to column 21.
    for (qsizetype k = 0; k < captions.size(); ++k)
        EXPECT_EQ(work.text(6, qint32(2 * k + 1)), captions.at(k)) << k;
    EXPECT_EQ(work.text(7, 1), QStringLiteral("1"));
    EXPECT_EQ(work.text(7, 3), QStringLiteral("Call"));
    EXPECT_EQ(work.text(7, 5), QStringLiteral("Ames Ann"));
    EXPECT_EQ(work.text(7, 9), QStringLiteral("2003-10-15 09:30:00"));
    EXPECT_EQ(work.text(7, 11), QStringLiteral("2003-10-16"));
    EXPECT_EQ(work.text(7, 13), QStringLiteral("First"));
    EXPECT_EQ(work.text(7, 21), QStringLiteral("High"));
    EXPECT_EQ(work.text(8, 1), QStringLiteral("2"));
    // The contact is the surname, a blank and the given name, joined without a look at what is
    // missing. Two Nulls leave the blank alone, and a missing given name leaves it at the end, as
    // in the third line.
    EXPECT_EQ(work.text(8, 5), QStringLiteral(" "));
    EXPECT_EQ(work.text(8, 9), QString());
    EXPECT_EQ(work.text(8, 11), QString());
    EXPECT_EQ(work.text(9, 5), QStringLiteral("Ames "));
    EXPECT_FALSE(banded(work, 7));
    EXPECT_EQ(work.style(7, 1).fillForeground, 0xFFFFFFu);
    EXPECT_TRUE(banded(work, 8));
    EXPECT_FALSE(banded(work, 9));
    // Six heading rows and three tasks end in row 9, so the closing entry is 10.
    EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 10}));

    text::setLanguageOverride(text::Language::Chinese);
    // A new window is needed after the language switch, because the captions are written into the
    // book during the load.
    window = open<ListReportWindow>(taskListDesign());
    EXPECT_EQ(window->workBook().currentSheet().text(1, 1), QStringLiteral("任务列表"));
    EXPECT_EQ(window->workBook().currentSheet().text(6, 1), QStringLiteral("编号"));
    EXPECT_EQ(window->workBook().currentSheet().text(6, 9), QStringLiteral("计划完成时间"));
}

TEST_F(ActivityReportWindowsTest, ABreakBeforeAnEvenTaskRepeatsTheHeadingBlockAndStaysShaded)
{
    reportState().ReportType = 4;
    setTasks(*port, {{QString(), 30}});
    auto window = open<ListReportWindow>(taskListDesign());
    const QList<qint32> breaks = reportState().PageBreaks;
    ASSERT_EQ(breaks.size(), 3);
    const BookSheet& work = window->workBook().currentSheet();
    // The heading's 1305 twips and as many lines as fit fill the page; the next line, an even one
    // with these lines, moves to page 2 below the heading block.
    const qint32 line = window->workBook().RowHeight(7);
    const qint32 moved = (8500 - 1305) / line + 1;
    // Guards the premise of the test. If the height made the moved line an odd one, it would be
    // unshaded anyway and the check of its band would prove nothing.
    ASSERT_EQ(moved % 2, 0) << line;
    const qint32 top = breaks.at(1);
    EXPECT_EQ(top, 7 + moved - 1);
    EXPECT_EQ(work.text(top, 1), QStringLiteral("Task List"));
    EXPECT_EQ(work.text(top + 5, 1), QStringLiteral("No"));
    EXPECT_EQ(work.text(top + 6, 1), QString::number(moved));
    EXPECT_TRUE(banded(work, top + 6));
    EXPECT_EQ(work.text(top + 6, 13), QStringLiteral("-") + QString::number(moved));
    EXPECT_EQ(window->pageBox().count(), 2);
}

TEST_F(ActivityReportWindowsTest, EachGroupRowOfTheTaskListTakesItsOwnRows)
{
    setTasks(*port, {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 3}});
    auto window = open<ListReportWindow>(taskListDesign());
    const BookSheet& work = window->workBook().currentSheet();
    // Numbers and shading both start again with a group. Row 8 is A's second line and shaded; row
    // 9 is B's first line and plain, although it directly follows.
    const QStringList numbers{"1", "2", "1", "2", "3"};
    const QStringList names{"A-1", "A-2", "B-1", "B-2", "B-3"};
    for (qint32 k = 0; k < 5; ++k) {
        EXPECT_EQ(work.text(7 + k, 1), numbers.at(k)) << k;
        EXPECT_EQ(work.text(7 + k, 13), names.at(k)) << k;
    }
    EXPECT_TRUE(banded(work, 8));
    EXPECT_FALSE(banded(work, 9)); // the second group's first line
    // The offset has moved past the rows of both groups, 2 and 3, and so ends at the number of
    // detail rows used.
    EXPECT_EQ(window->DetailOffset, 5);

    // A count past the rows answered ends in the message box, not in a line of another group.
    setTasks(*port, {{QStringLiteral("A"), 2}});
    // The groups are replaced after setTasks, so they count one row more than the detail table
    // holds. A uses up both rows; B then finds 0 rows left where it counts 1, which are the two
    // numbers in the message.
    port->groups = groupsOf({{QStringLiteral("A"), 2}, {QStringLiteral("B"), 1}});
    window = open<ListReportWindow>(taskListDesign());
    ASSERT_EQ(boxPort->records().size(), 1);
    EXPECT_EQ(boxPort->records().front().request.text, QStringLiteral("The report answered 0 rows where its groups count 1."));
}

// ---- calendars

const QStringList kCalendarColumns{"F_ACTID",       "F_ACTESDATE",  "F_ACTESTIME",  "F_ACTEETIME",
                                   "F_ACTNAME",     "F_ACTCOMMENT", "F_ACTNEEDREPT", "F_ACTREPTIDX",
                                   "F_ACTREPTEDATE"};

// An activity that happens on one day: the repeat flag is 0, and the repeat kind and last date are
// Null. A Null start or end time is allowed and leaves its cell empty.
QList<Variant> once(const QString& id, const Variant& day, const Variant& from, const Variant& to, const QString& name)
{
    return {S(id), day, from, to, S(name), S(QStringLiteral("note ") + name), L(0), N(), N()};
}
// An activity that repeats from its first date up to its last. In these tests kind 1 falls on each
// day, 2 on the same weekday and 3 on the same day of the month. The times are dated 30 December
// 1899, the zero day of OLE dates, so they stand for a time of day without a date.
QList<Variant> repeating(const QString& id, const Variant& first, qint32 kind, const Variant& last, const QString& name)
{
    return {S(id), first, D(1899, 12, 30, 8, 0), D(1899, 12, 30, 9, 15), S(name), N(), L(1), L(kind), last};
}

// The group counts the rows as the server sends them, before the loader turns a repeating activity
// into its days. The number of printed lines can be larger: three rows give nine lines in the week
// test.
void setCalendar(FakePort& port, const QList<QList<Variant>>& rows)
{
    port.groups = groupsOf({{QString(), qint32(rows.size())}});
    port.detail = table(kCalendarColumns, rows);
}

// The dates and names of the lines from row 7 on (empty rows end them).
QStringList lines(const BookSheet& sheet, qint32 dateColumn, qint32 nameColumn)
{
    QStringList out;
    // Stops at the first row without a name, so the activities of a test must all be named; an
    // unnamed one would hide the lines after it.
    for (qint32 row = 7; !sheet.text(row, nameColumn).isEmpty(); ++row)
        out << (dateColumn > 0 ? sheet.text(row, dateColumn) + u' ' : QString()) + sheet.text(row, nameColumn);
    return out;
}

// The end is the day after the last one shown. A single day, 15 October, is passed as the 15th to
// the 16th.
void setRange(qint32 type, QDate begin, QDate end)
{
    ReportState& state = reportState();
    state.ReportType = type;
    state.ReportBeginDate = begin;
    state.ReportEndDate = end;
}

TEST_F(ActivityReportWindowsTest, ACalendarWithoutActivitiesIsItsSixHeadingRows)
{
    setRange(2, QDate(2003, 10, 13), QDate(2003, 10, 20));
    // The group title is appended to the word Calendar as it is, so the caller's text has to bring
    // its own leading blank.
    reportState().ReportGroupTitle = QStringLiteral(" (Ann)");
    for (const bool daily : {false, true}) {
        setCalendar(*port, {});
        auto window = open<CalendarReportWindow>(daily ? dailyCalendarDesign() : calendarDesign());
        EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 7})) << daily;
        const BookSheet& work = window->workBook().currentSheet();
        EXPECT_EQ(work.text(1, 1), QStringLiteral("Calendar (Ann)"));
        EXPECT_EQ(work.text(6, 1), daily ? QStringLiteral("From") : QStringLiteral("Date"));
        // The daily calendar has no date column. Its headings start with From in column 1, and the
        // note moves from column 9 to column 7.
        EXPECT_EQ(work.text(6, daily ? 7 : 9), QStringLiteral("Note"));
        ASSERT_EQ(window->pageBox().count(), 1);
        EXPECT_EQ(window->pageBox().currentText(), QStringLiteral("1"));
    }
}

TEST_F(ActivityReportWindowsTest, AWeekListsEveryRepeatOfItsSevenDays)
{
    // The week of 15 October 2003 as the week view passes it: Monday 13 to Monday 20 (excluded).
    setRange(2, QDate(2003, 10, 13), QDate(2003, 10, 20));
    reportState().ReportCondition = QStringLiteral("F_ACTORID = 1");
    // Nine lines come out of three rows. The daily series gives the seven days inside the range,
    // the weekly one started on Wednesday 18 June 2003 and falls on Wednesday the 15th, and the
    // visit adds one line.
    setCalendar(*port, {repeating(QStringLiteral("R1"), D(2003, 10, 1), 1, D(2003, 12, 31), QStringLiteral("Daily")),
                        repeating(QStringLiteral("R2"), D(2003, 6, 18), 2, D(2004, 6, 30), QStringLiteral("Weekly")),
                        once(QStringLiteral("O1"), D(2003, 10, 16), D(2003, 10, 16, 9, 5), N(), QStringLiteral("Visit"))});
    auto window = open<CalendarReportWindow>(calendarDesign());
    // The condition reaches the server unchanged. The range is not part of it, so choosing the
    // days is left to the loader.
    EXPECT_EQ(port->request, QStringList({QString(), QString(), QStringLiteral("F_ACTORID = 1"), QString()}));
    const BookSheet& work = window->workBook().currentSheet();
    const QLocale locale;
    // The date line shows the last day included, one day before the range's end: the 19th for an
    // end of the 20th.
    EXPECT_EQ(work.text(4, 1), locale.toString(QDate(2003, 10, 13), QLocale::ShortFormat) + QStringLiteral(" - ")
                                   + locale.toString(QDate(2003, 10, 19), QLocale::ShortFormat));
    // One-offs first, then each series' days in order; Sunday the 19th is there.
    EXPECT_EQ(lines(work, 1, 7),
              QStringList({"2003-10-16 Visit", "2003-10-13 Daily", "2003-10-14 Daily", "2003-10-15 Daily",
                           "2003-10-16 Daily", "2003-10-17 Daily", "2003-10-18 Daily", "2003-10-19 Daily",
                           "2003-10-15 Weekly"}));
    EXPECT_EQ(work.text(7, 3), QStringLiteral("09:05"));
    EXPECT_EQ(work.text(7, 5), QString());
    EXPECT_EQ(work.text(7, 9), QStringLiteral("note Visit"));
    EXPECT_EQ(work.text(8, 3), QStringLiteral("08:00"));
    EXPECT_EQ(work.text(8, 5), QStringLiteral("09:15"));
    EXPECT_FALSE(banded(work, 7));
    EXPECT_TRUE(banded(work, 8));

    // A sort order is the loader's: by date, the one-off among the days.
    reportState().ReportSortOrder = QStringLiteral("F_ACTESDATE, F_ACTNAME");
    window = open<CalendarReportWindow>(calendarDesign());
    // Skips the lines of the 13th and 14th. On the 15th and 16th two activities share a date, so
    // the name decides: Daily before Weekly and Daily before Visit.
    EXPECT_EQ(lines(window->workBook().currentSheet(), 1, 7).mid(2, 4),
              QStringList({"2003-10-15 Daily", "2003-10-15 Weekly", "2003-10-16 Daily", "2003-10-16 Visit"}));
}

TEST_F(ActivityReportWindowsTest, AMonthFromTheMondayBeforeItNamesItselfAndKeepsMonthEnds)
{
    struct Case {
        QDate begin;
        QDate end;
        QList<Variant> row;
        const char* dateLine;
        QStringList expected;
    };
    // The date line names the month the page is for, not the month of its first day: a page from
    // 28 April is headed 2003-5. Days of the neighbouring months within the range are listed too,
    // which is why 1 June appears in the first case and 31 January in the second.
    const Case cases[] = {
        // May 2003 opened on 15 May: 28 April to 2 June.
        {QDate(2003, 4, 28), QDate(2003, 6, 2),
         repeating(QStringLiteral("M"), D(2003, 1, 1), 3, D(2003, 12, 31), QStringLiteral("Monthly")), "2003-5",
         {"2003-05-01 Monthly", "2003-06-01 Monthly"}},
        // A series on the 31st falls on each month's last day.
        {QDate(2003, 1, 27), QDate(2003, 4, 7),
         repeating(QStringLiteral("E"), D(2003, 1, 31), 3, D(2003, 12, 31), QStringLiteral("Month end")), "2003-2",
         {"2003-01-31 Month end", "2003-02-28 Month end", "2003-03-31 Month end"}},
    };
    for (const Case& c : cases) {
        setRange(3, c.begin, c.end);
        setCalendar(*port, {c.row});
        auto window = open<CalendarReportWindow>(calendarDesign());
        const BookSheet& work = window->workBook().currentSheet();
        EXPECT_EQ(work.text(4, 1), QLatin1String(c.dateLine));
        EXPECT_EQ(lines(work, 1, 7), c.expected) << c.dateLine;
    }
}

TEST_F(ActivityReportWindowsTest, TheDailyPageHeadingRepeatsTheDateLineOnlyForTypesOneToFour)
{
    QList<QList<Variant>> rows;
    // Sixty lines are more than one page takes, so there is a second page whose heading can be
    // checked.
    for (int i = 1; i <= 60; ++i)
        rows << once(QStringLiteral("A%1").arg(i), D(2003, 10, 15), D(2003, 10, 15, 8, 0), D(2003, 10, 15, 8, 30),
                     QStringLiteral("Item %1").arg(i));
    for (const qint32 type : {1, 5}) {
        setRange(type, QDate(2003, 10, 15), QDate(2003, 10, 16));
        setCalendar(*port, rows);
        auto window = open<CalendarReportWindow>(dailyCalendarDesign());
        const BookSheet& work = window->workBook().currentSheet();
        const QString day = QLocale().toString(QDate(2003, 10, 15), QLocale::ShortFormat);
        EXPECT_EQ(work.text(4, 1), day);
        EXPECT_EQ(work.text(7, 1), QStringLiteral("08:00"));
        EXPECT_EQ(work.text(7, 5), QStringLiteral("Item 1"));
        const QList<qint32> breaks = reportState().PageBreaks;
        ASSERT_GE(breaks.size(), 3) << type;
        // The first row of page 2. Type 1 repeats the six heading rows, with the date in the
        // fourth and the captions in the sixth; type 5 has a shorter heading of three rows.
        const qint32 top = breaks.at(1);
        EXPECT_EQ(work.text(top, 1), QStringLiteral("Calendar")) << type;
        if (type == 1) {
            EXPECT_EQ(work.text(top + 3, 1), day);
            EXPECT_EQ(work.text(top + 5, 1), QStringLiteral("From"));
        } else {
            // Title, the empty row and the headings; no date anywhere on the page's head.
            EXPECT_EQ(work.text(top + 2, 1), QStringLiteral("From"));
            for (qint32 row = top; row < top + 3; ++row)
                EXPECT_NE(work.text(row, 1), day) << row;
        }
        EXPECT_EQ(window->displayBook().Sheet(), 1);
        EXPECT_EQ(window->pageBox().count(), int(breaks.size()) - 1);
    }
}

TEST_F(ActivityReportWindowsTest, DateLinesAndTimesOfDay)
{
    const QLocale locale;
    EXPECT_EQ(calendarDateLine(1, true, QDate(2003, 10, 15), QDate(2003, 10, 16)),
              locale.toString(QDate(2003, 10, 15), QLocale::ShortFormat));
    // A begin after the 1st counts as the week before the month, so the next month is named,
    // across the year's end as well: 29 December 2003 gives 2004-1. A begin on the 1st names its
    // own month, as 1 September 2003 does.
    EXPECT_EQ(calendarDateLine(3, false, QDate(2003, 12, 29), QDate(2004, 2, 2)), QStringLiteral("2004-1"));
    EXPECT_EQ(calendarDateLine(3, false, QDate(2003, 9, 1), QDate(2003, 10, 6)), QStringLiteral("2003-9"));
    // Hours are padded to two digits and seconds are cut off. A date without a time reads as
    // midnight, an empty text stays empty, and a text that is no time is passed through unchanged.
    const std::pair<const char*, const char*> times[] = {{"", ""},
                                                         {"2003-10-15 9:05", "09:05"},
                                                         {"2003-10-15 21:40:10", "21:40"},
                                                         {"10:00:00", "10:00"},
                                                         {"2003-10-15", "00:00"},
                                                         {"soon", "soon"}};
    for (const auto& [in, out] : times)
        EXPECT_EQ(timeOfDayText(QString::fromLatin1(in)), QLatin1String(out)) << in;
}

// ---- task detail

const QStringList kDetailColumns{
    "F_ACTID",       "F_ACTTYPE",        "F_ACTNAME",       "F_ACTCOMMENT",     "F_ACTESDATE",  "F_ACTESTIME",
    "ACT_DURATION",  "F_ACTPSTIME",      "F_ACTPETIME",     "F_ACTSTARTTIME",   "F_ACTCMPLTTIME", "F_ACTPLANLOAD",
    "F_ACTREALLOAD", "F_CMPLTRATIO",     "ACT_STATUS",      "ACT_PRIORITY",     "F_CREATTIME",  "ACTOR_SURNAME",
    "ACTOR_GIVENNAME", "CREATOR_SURNAME", "CREATOR_GIVENNAME", "F_ACCID",       "F_CNTCTID",    "F_OPPID",
    "OPP_NAME",      "STAGE_NAME",       "SR_NO",           "F_SRID",           "CONTACT_SURNAME", "CONTACT_GIVENNAME",
    "ACC_SNAME"};

// The values follow kDetailColumns by position. The key contains an apostrophe so that the quoting
// in the condition is tested, the creator has no surname, and the last four keys, X1, K1, P1 and
// S1, lead to the linked records.
QList<Variant> detailRow()
{
    return {S(QStringLiteral("O'Neil")), S(QStringLiteral("Visit")), S(QStringLiteral("Repair the pump")),
            S(QStringLiteral("Bring parts")), D(2003, 10, 15), D(2003, 10, 15, 10, 0), L(90),
            D(2003, 10, 14, 8, 0), D(2003, 10, 17, 17, 30), N(), N(), L(4), L(3), Variant::fromDouble(1),
            S(QStringLiteral("Open")), S(QStringLiteral("High")), D(2003, 10, 1, 12, 5), S(QStringLiteral("Burr")),
            S(QStringLiteral("Bo")), N(), S(QStringLiteral("Ann")), S(QStringLiteral("X1")), S(QStringLiteral("K1")),
            S(QStringLiteral("P1")), S(QStringLiteral("Deal")), S(QStringLiteral("Propose")), S(QStringLiteral("SR-001")),
            S(QStringLiteral("S1")), S(QStringLiteral("Ames")), S(QStringLiteral("Ann")), S(QStringLiteral("North"))};
}

class TaskDetailTest : public ActivityReportWindowsTest {
protected:
    void SetUp() override
    {
        // The base class clears the report state, so it has to run before the values below are
        // set.
        ActivityReportWindowsTest::SetUp();
        ReportState& state = reportState();
        state.ReportName = QStringLiteral("ActivityList");
        state.FrameName = QStringLiteral("ActivityMyActivity");
        state.ReportGroupTitle = QStringLiteral("Task Detail");
        // The state carries the bare key; the window makes the condition F_ACTID = 'O''Neil' from
        // it, with the apostrophe doubled.
        state.ReportCondition = QStringLiteral("O'Neil");
        state.ReportType = 1;
        port->groups = groupsOf({{QString(), 1}});
        port->detail = table(kDetailColumns, {detailRow()});
        port->frames.insert(QStringLiteral("AvailableAccount"),
                            table({"F_ACCID", "M_ADDR_COUNTRY", "M_ADDR_CITY", "F_ACCTEL", "SENIOR_SNAME"},
                                  {{S("X1"), S("China"), S("Harbin"), S("0451-1"), S("Parent Co")}}));
        port->frames.insert(QStringLiteral("AvailableContact"),
                            table({"F_CNTCTID", "F_PREFIX", "F_EMAIL"}, {{S("K1"), S("Ms."), S("ann@example.com")}}));
        // The source has a name in both languages. In the service frame below, the severity has a
        // Chinese name but the substatus has Null there, which makes the form fall back to the
        // English one.
        port->frames.insert(QStringLiteral("AvailableOpportunity"),
                            table({"F_OPPID", "F_CREATTIME", "F_OPPCLSDATE", "PFORE_REVENUE", "FORE_CURR_SIGN",
                                   "PFORE_PROBABILITY", "CLUESRC_DESCRIPT", "CLUESRC_CDESCRIPT"},
                                  {{S("P1"), D(2003, 9, 1, 10, 0), D(2003, 12, 1), Variant::fromDouble(1500.5), S("$"),
                                    Variant::fromDouble(40), S("Web"), S("网站")}}));
        port->frames.insert(QStringLiteral("AvailableService"),
                            table({"F_SRID", "F_SRABSTRACT", "SR_SEVERE", "SR_PRIORITY", "SRSRC_DESCRIPT",
                                   "F_SROPENDATE", "F_SRCLSDATE", "STATUS_NAME", "SUBSTATUS_NAME", "SR_SEVERE_CNAME",
                                   "SUBSTATUS_CNAME"},
                                  {{S("S1"), S("Pump leaks"), S("Serious"), S("High"), S("Telephone"),
                                    D(2003, 10, 13), N(), S("In progress"), S("Escalated"), S("严重"), N()}}));
    }
};

TEST_F(TaskDetailTest, TheFormTakesTheTaskAndItsLinkedRecordsByKey)
{
    auto window = open<TaskDetailWindow>();
    ASSERT_TRUE(boxPort->records().isEmpty()) << boxPort->records().front().request.text.toStdString();
    EXPECT_EQ(port->request, QStringList({QStringLiteral("ActivityList"), QStringLiteral("ActivityMyActivity"),
                                          QStringLiteral("F_ACTID = 'O''Neil'"), QString()}));
    EXPECT_EQ(port->lookUps, QStringList({"AvailableAccount: F_ACCID = 'X1'", "AvailableContact: F_CNTCTID = 'K1'",
                                          "AvailableOpportunity: F_OPPID = 'P1'", "AvailableService: F_SRID = 'S1'"}));
    const BookSheet& work = window->workBook().currentSheet();
    struct Cell {
        qint32 row;
        qint32 col;
        const char* text;
    };
    // Two percentages come from different scales: the task's completion is a fraction, so 1 reads
    // 100.00%, while the opportunity's probability is already in percent, so 40 reads 40.00%. The
    // duration of 90 minutes reads 01:30. The creator without a surname keeps the joining blank in
    // front of Ann.
    const Cell cells[] = {
        {1, 1, "Task Detail"},      {3, 1, "Created by:"},   {3, 2, " Ann"},         {3, 8, "2003-10-01 12:05"},
        {4, 2, "Burr Bo"},          {6, 1, "Visit"},         {6, 3, "2003-10-14 08:00"}, {6, 5, "2003-10-17 17:30"},
        {6, 7, "4"},                {6, 9, "100.00%"},       {8, 1, "Repair the pump"}, {16, 1, "High"},
        {16, 3, "2003-10-15"},      {16, 4, "10:00"},        {16, 5, "01:30"},       {16, 6, ""},
        {18, 1, "Bring parts"},     {27, 1, "North"},        {27, 8, "China"},       {29, 3, "Harbin"},
        {33, 1, "0451-1"},          {33, 7, "Parent Co"},    {36, 1, "Ames"},        {36, 5, "Ms."},
        {38, 5, "ann@example.com"}, {43, 1, "Deal"},         {48, 1, "Propose"},     {48, 3, "2003-09-01"},
        {48, 4, "2003-12-01"},      {48, 5, "$1500.5"},      {48, 7, "40.00%"},      {48, 8, "Web"},
        {51, 1, "Pump leaks"},      {55, 3, "Severity"},     {56, 1, "SR-001"},      {56, 3, "Serious"},
        {56, 7, "Telephone"},       {58, 1, "2003-10-13"},   {58, 3, ""},            {58, 7, "Escalated"},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(work.text(c.row, c.col), QString::fromUtf8(c.text)) << c.row << "," << c.col;

    // One page of the form and three empty rows; the page buttons are off.
    EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 62}));
    ReportBook& display = window->displayBook();
    ASSERT_TRUE(display.setSheet(1).ok());
    EXPECT_EQ(display.RowCount(), 61);
    EXPECT_EQ(display.ColumnCount(), 9);
    EXPECT_EQ(display.currentSheet().text(56, 1), QStringLiteral("SR-001"));
    for (qint32 row = 59; row <= 61; ++row)
        for (qint32 col = 1; col <= 9; ++col)
            EXPECT_TRUE(display.currentSheet().text(row, col).isEmpty()) << row;
    ASSERT_EQ(window->pageBox().count(), 1);
    for (QAction* action : window->toolbar().actions()) {
        const QString key = action->data().toString();
        // An action without a key is no button of the report and is passed over.
        if (key.isEmpty())
            continue;
        const bool paging = key == u"KeyFirst" || key == u"KeyPrevious" || key == u"KeyNext" || key == u"KeyLast";
        EXPECT_EQ(action->isEnabled(), !paging) << key.toStdString();
    }
}

TEST_F(TaskDetailTest, WithoutLinksOnlyTheTaskRowsNamesShow)
{
    QList<Variant> row = detailRow();
    // A Null key means there is nothing to look up, so the port must see no request. The names of
    // the account, the contact and the service request still show, because they are columns of the
    // task row itself.
    for (const char* key : {"F_ACCID", "F_CNTCTID", "F_OPPID", "F_SRID"})
        row[kDetailColumns.indexOf(QLatin1String(key))] = N();
    row[kDetailColumns.indexOf(QLatin1String("CREATOR_GIVENNAME"))] = N();
    row[kDetailColumns.indexOf(QLatin1String("F_CMPLTRATIO"))] = N();
    port->detail = table(kDetailColumns, {row});
    auto window = open<TaskDetailWindow>();
    EXPECT_TRUE(port->lookUps.isEmpty());
    const BookSheet& work = window->workBook().currentSheet();
    // With both names Null the cell is empty, unlike the task list, where the joining blank
    // remains.
    EXPECT_EQ(work.text(3, 2), QString());
    EXPECT_EQ(work.text(6, 9), QString());
    EXPECT_EQ(work.text(27, 1), QStringLiteral("North"));
    EXPECT_EQ(work.text(27, 8), QString());
    EXPECT_EQ(work.text(36, 3), QStringLiteral("Ann"));
    EXPECT_EQ(work.text(56, 1), QStringLiteral("SR-001"));
    EXPECT_EQ(work.text(56, 3), QString());

    // A revenue of Null leaves the cell empty beside a currency sign; a look-up without rows leaves
    // its values empty.
    port->detail = table(kDetailColumns, {detailRow()});
    // The currency sign is put before the amount only when there is one; a sign standing alone
    // would look like an amount cut off.
    port->frames[QStringLiteral("AvailableOpportunity")] =
        table({"F_OPPID", "PFORE_REVENUE", "FORE_CURR_SIGN"}, {{S("P1"), N(), S("$")}});
    port->frames[QStringLiteral("AvailableService")] = table({"F_SRID"}, {});
    window = open<TaskDetailWindow>();
    EXPECT_EQ(window->workBook().currentSheet().text(48, 5), QString());
    EXPECT_EQ(window->workBook().currentSheet().text(51, 1), QString());
    EXPECT_EQ(window->workBook().currentSheet().text(56, 1), QStringLiteral("SR-001"));
}

TEST_F(TaskDetailTest, TheFormIsLaidOutAsDesignedInBothLanguages)
{
    auto window = open<TaskDetailWindow>();
    ReportBook& work = window->workBook();
    const BookSheet& sheet = work.currentSheet();
    for (qint32 col = 1; col <= 9; ++col)
        EXPECT_EQ(work.ColumnWidth(col), 2253) << col;
    EXPECT_EQ(work.RowHeight(1), 255);
    EXPECT_EQ(work.RowHeight(2), 195);
    for (qint32 row = 3; row <= 58; ++row)
        EXPECT_EQ(work.RowHeight(row), 229) << row;
    // Each range has to meet exactly one merged area and be equal to it, so a merge that is too
    // large, too small or split is noticed.
    for (const CellRange& range : {CellRange{1, 1, 1, 9}, CellRange{8, 1, 14, 9}, CellRange{48, 5, 48, 6},
                                   CellRange{51, 1, 54, 9}, CellRange{58, 7, 58, 9}}) {
        const auto merges = sheet.mergesIntersecting(range);
        ASSERT_EQ(merges.size(), 1u) << range.row1 << "," << range.col1;
        EXPECT_EQ(merges.front(), range);
    }
    // The book keeps a colour with blue in the highest byte and red in the lowest, so the 255 of
    // blue comes first in the number.
    EXPECT_EQ(sheet.style(1, 1).fillForeground, 0xFFCCCCu); // RGB 204, 204, 255
    EXPECT_TRUE(sheet.style(1, 1).bold);
    EXPECT_EQ(sheet.style(5, 1).fillForeground, 0xC0C0C0u);
    EXPECT_EQ(sheet.style(7, 1).border(Side::Bottom).style, LineStyle::None);
    EXPECT_EQ(sheet.style(15, 1).border(Side::Top).style, LineStyle::None);
    EXPECT_EQ(sheet.style(50, 1).border(Side::Top).style, LineStyle::None);
    EXPECT_EQ(sheet.style(50, 1).border(Side::Left).style, LineStyle::Thin);
    EXPECT_TRUE(sheet.style(8, 1).wrap);
    EXPECT_EQ(sheet.style(48, 5).hAlign, HAlign::Right);
    EXPECT_EQ(sheet.style(34, 1).border(Side::Top).style, LineStyle::Thin);
    EXPECT_EQ(sheet.style(20, 4).fontName, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(work.PageSetup().PaperSize, 9);
    EXPECT_EQ(work.PageSetup().orientation, Orientation::Portrait);

    // The form's 58 labels (every numbered text of its table), each in the user's language.
    ReportBook labels;
    // The form is read without a task, so the cells that hold text afterwards are the labels
    // themselves. Their number, 58, happens to equal the number of form rows.
    ASSERT_TRUE(labels.readBookText(taskDetailFormText().toUtf8(), QStringLiteral("form")).ok());
    ASSERT_TRUE(WriteTaskDetailLabels(labels).ok());
    int written = 0;
    for (qint32 row = 1; row <= 58; ++row)
        for (qint32 col = 1; col <= 9; ++col)
            written += labels.CellText(row, col).isEmpty() ? 0 : 1;
    EXPECT_EQ(written, 58);

    text::setLanguageOverride(text::Language::Chinese);
    window = open<TaskDetailWindow>();
    const BookSheet& zh = window->workBook().currentSheet();
    EXPECT_EQ(zh.text(55, 3), QStringLiteral("严重程度"));
    EXPECT_EQ(zh.text(3, 1), QStringLiteral("创建人："));
    EXPECT_EQ(zh.text(57, 7), QStringLiteral("子状态"));
    EXPECT_EQ(zh.style(20, 4).fontName, QStringLiteral("宋体"));
    // The request's names in Chinese where the frame has them, else in English.
    EXPECT_EQ(zh.text(56, 3), QStringLiteral("严重"));
    EXPECT_EQ(zh.text(58, 7), QStringLiteral("Escalated"));
    EXPECT_EQ(zh.text(48, 8), QStringLiteral("网站")) << "the opportunity's source";
}

TEST_F(TaskDetailTest, FailuresEndTheBuildWithTheFormUnshown)
{
    // The data server's own error goes into the first cell.
    port->answer = -1;
    // The cell shows the error's source, a blank and its description; the number 5000 does not
    // appear in it.
    port->error = ErrorInfo{5000, QStringLiteral("QuorvelCRM - Data Server Monitor"), QStringLiteral("No session.")};
    auto window = open<TaskDetailWindow>();
    ASSERT_TRUE(window->displayBook().setSheet(1).ok());
    EXPECT_EQ(window->displayBook().CellText(1, 1), QStringLiteral("QuorvelCRM - Data Server Monitor No session."));
    EXPECT_TRUE(boxPort->records().isEmpty());

    // No activity with the key: a message box, the display book empty.
    port->answer = 0;
    port->detail = table(kDetailColumns, {});
    window = open<TaskDetailWindow>();
    ASSERT_EQ(boxPort->records().size(), 1);
    EXPECT_EQ(boxPort->records().front().request.text,
              QStringLiteral("The activity to print is not there (it may have been deleted, or you may not read it)."));
    EXPECT_TRUE(window->displayBook().CellText(1, 1).isEmpty());
    // The port was used for both windows and still has no look-up, so the linked records are asked
    // for only after the activity has been found.
    EXPECT_TRUE(port->lookUps.isEmpty());
}

// The toolbar saves the form as a workbook a spreadsheet reader opens with its merges, texts and A4
// portrait page, and prints it on one page.
TEST_F(TaskDetailTest, TheToolbarSavesAndPrintsTheFormOnOnePage)
{
    QTemporaryDir dir;
    // Answers the file question with a fixed path, so saving runs through the toolbar's own route
    // without a dialog on the screen.
    class SaveDialog : public ReportFileDialog {
    public:
        QString answer;

    protected:
        std::optional<QString> present(Mode) override { return answer; }
    } dialog;
    dialog.answer = dir.filePath(QStringLiteral("task.xlsx"));
    reportState().ReportDialog = &dialog;
    auto window = open<TaskDetailWindow>();
    window->toolbarClick(QStringLiteral("KeySaveTo"));
    // The state holds a plain pointer to a local object, so it is cleared before that object goes
    // out of scope.
    reportState().ReportDialog = nullptr;
    ASSERT_TRUE(boxPort->records().isEmpty()) << boxPort->records().front().request.text.toStdString();
    const QString python =
        QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    QProcess reader;
    // The file is read by an independent reader, Python with openpyxl, which must be installed
    // where the tests run. It prints three lines: cell texts, merges and page setup.
    reader.start(python, {QStringLiteral("-c"),
                          QStringLiteral("import sys, openpyxl\n"
                                         "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                         "print(ws['A1'].value, '|', ws['A56'].value, '|', ws['C55'].value)\n"
                                         "print(len(ws.merged_cells.ranges), 'A8:I14' in [str(r) for r in ws.merged_cells.ranges])\n"
                                         "print(ws.page_setup.paperSize, ws.page_setup.orientation)\n"),
                          dialog.answer});
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QStringList facts = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(facts.size(), 3);
    // The same cells as in the form, in spreadsheet names: A1 is (1, 1), A56 is (56, 1) and C55 is
    // (55, 3). The merge A8:I14 is rows 8 to 14 over columns 1 to 9.
    EXPECT_EQ(facts.at(0), QStringLiteral("Task Detail | SR-001 | Severity"));
    EXPECT_TRUE(facts.at(1).endsWith(QStringLiteral(" True"))) << facts.at(1).toStdString();
    EXPECT_EQ(facts.at(2), QStringLiteral("9 portrait"));

    const QString pdf = dir.filePath(QStringLiteral("task.pdf"));
    // Printing goes to a PDF file, so the test needs no printer and can count the pages.
    reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    reportPrinter().setOutputFileName(pdf);
    window->toolbarClick(QStringLiteral("KeyPrint"));
    EXPECT_TRUE(boxPort->records().isEmpty());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The character after the word Page matters: without it the count would also take in the page
    // tree, which is marked /Type /Pages.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
}

// What a spreadsheet reader sees of a saved report's cells: per cell "A1 type value format".
QStringList workbookCells(const QString& path, const QStringList& cells)
{
    const QString python =
        QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    QProcess reader;
    reader.start(python, QStringList{QStringLiteral("-c"),
                                     QStringLiteral("import sys, openpyxl\n"
                                                    "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                                    "for ref in sys.argv[2:]:\n"
                                                    "    c = ws[ref]\n"
                                                    "    print(ref, type(c.value).__name__, c.value, c.number_format)\n"),
                                     path} + cells);
    // A failed reader comes back as a single text with its error output. The caller's comparison
    // then fails and shows the cause, which an ASSERT could not do in a function that returns a
    // list.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {QStringLiteral("reader failed: ") + QString::fromUtf8(reader.readAllStandardError())};
    return QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Saved as a workbook, the task list keeps its numbers and due and done times, the calendar its days
// and times of day, typed in their formats; names and phone numbers stay text.
TEST_F(ActivityReportWindowsTest, SavedWorkbooksKeepTaskAndCalendarDaysAndTimesTyped)
{
    QTemporaryDir dir;
    class SaveDialog : public ReportFileDialog {
    public:
        QString answer;

    protected:
        std::optional<QString> present(Mode) override { return answer; }
    } dialog;
    reportState().ReportDialog = &dialog;

    port->groups = groupsOf({{QString(), 2}});
    QList<QList<Variant>> rows{taskRow(QStringLiteral("First")), taskRow(QStringLiteral("Second"))};
    // The leading zero and the blank would be lost if a phone number were saved as a number, so G7
    // has to stay text.
    rows[0][3] = S(QStringLiteral("0755 1234"));
    rows[1][4] = N(); // no due time
    port->detail = table(kTaskColumns, rows);
    dialog.answer = dir.filePath(QStringLiteral("tasks.xlsx"));
    auto tasks = open<ListReportWindow>(taskListDesign());
    tasks->toolbarClick(QStringLiteral("KeySaveTo"));
    ASSERT_TRUE(boxPort->records().isEmpty()) << boxPort->records().front().request.text.toStdString();
    // Report column 1 is A, 7 is G, 9 is I, 11 is K and 13 is M. I8 belongs to the task without a
    // due time and must be a truly empty cell, without a date format.
    EXPECT_EQ(workbookCells(dialog.answer, {"A7", "A8", "G7", "I7", "K7", "I8", "M7"}),
              QStringList({"A7 int 1 General", "A8 int 2 General", "G7 str 0755 1234 General",
                           "I7 datetime 2003-10-15 09:30:00 yyyy-mm-dd hh:mm", "K7 datetime 2003-10-16 00:00:00 yyyy-mm-dd",
                           "I8 NoneType None General", "M7 str First General"}));

    setRange(2, QDate(2003, 10, 13), QDate(2003, 10, 20));
    setCalendar(*port, {once(QStringLiteral("O1"), D(2003, 10, 16), D(2003, 10, 16, 9, 5), D(2003, 10, 16, 17, 45),
                             QStringLiteral("Visit"))});
    dialog.answer = dir.filePath(QStringLiteral("week.xlsx"));
    auto week = open<CalendarReportWindow>(calendarDesign());
    week->toolbarClick(QStringLiteral("KeySaveTo"));
    reportState().ReportDialog = nullptr;
    ASSERT_TRUE(boxPort->records().isEmpty()) << boxPort->records().front().request.text.toStdString();
    // The work book holds the text 09:05, while the saved cell is a time of day: the date stored
    // with the start time, 16 October, must not come through.
    EXPECT_EQ(week->workBook().CellText(7, 3), QStringLiteral("09:05"));
    EXPECT_EQ(workbookCells(dialog.answer, {"A7", "C7", "E7", "G7"}),
              QStringList({"A7 datetime 2003-10-16 00:00:00 yyyy-mm-dd", "C7 time 09:05:00 hh:mm",
                           "E7 time 17:45:00 hh:mm", "G7 str Visit General"}));
}

TEST_F(ActivityReportWindowsTest, TheReportNamesOpenTheirWindows)
{
    registerReportWindows();
    ReportWindowTable& windows = ReportWindowTable::instance();
    auto list = windows.create(QStringLiteral("frmTaskList"), {});
    ASSERT_NE(dynamic_cast<ListReportWindow*>(list.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ListReportWindow*>(list.get())->design().windowName, QStringLiteral("frmTaskList"));
    // The window made here lives until the end of the statement, long enough for the check of its
    // type. None of these windows is loaded, so the port's tables can stay empty.
    EXPECT_NE(dynamic_cast<TaskDetailWindow*>(windows.create(QStringLiteral("frmTaskDetail"), {}).get()), nullptr);
    for (const char* name : {"frmCalendar", "frmDailyCalendar"}) {
        auto window = windows.create(QString::fromLatin1(name), {});
        auto* calendar = dynamic_cast<CalendarReportWindow*>(window.get());
        ASSERT_NE(calendar, nullptr) << name;
        // The fourth letter tells the two names apart: D in frmDailyCalendar means seven columns,
        // C in frmCalendar nine, the date column and its gap making the difference.
        EXPECT_EQ(calendar->values().reportColumns, name[3] == 'D' ? 7 : 9);
    }
}

} // namespace
} // namespace qv::reports
