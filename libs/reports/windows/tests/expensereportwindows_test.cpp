// The expense summary and the expense report, offscreen, over recording data ports: the summary's
// groups, sums read back from the cells, subtotal and grand-total block, banding and the page break
// at a group's first line; the expense report's pages, day grid, three lists, totals on page 1, the
// hotel nights in two lists, the Null head values, the queries it sends and its failures.
#include "expensereportwindows.h"

#include "recordfixture.h"

#include "mdltoolproc.h"
#include "registerreportwindows.h"
#include "reportstate.h"
#include "reportwindowtable.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QTemporaryDir>

namespace qv::reports {
namespace {

using test::D;
using test::L;
using test::N;
using test::S;
using test::table;

// The data server's side of both windows: GetReport for the summary; the head, the days, the
// three item selects and the hotel nights for the expense report. Every request is recorded.
class FakeServer : public ReportDataPort, public ExpenseDetailDataPort {
public:
    // The group rows carry a name and a count of lines. The summary deals out the rows of `detail`
    // by these counts in order, so the sum of the counts has to match the rows put in `detail`.
    Recordset groups;
    Recordset detail;
    Recordset head;
    Recordset days;
    Recordset autoItems;
    Recordset miscItems;
    Recordset mealItems;
    Recordset nights;
    // A negative value makes the three requests return it before they touch the caller's
    // recordset. With 0 they hand out the tables above.
    qint32 answer = 0;
    ErrorInfo error;
    QStringList requests;

    qint32 GetReport(Recordset& g, Recordset& d, const QString& reportName, const QString& frameName,
                     const QString& condition, const QString& orderBy) override
    {
        // The request is noted before the answer is looked at, so a refused call is counted too.
        // Empty arguments still leave their separators: no condition and no sort order end the
        // entry in "||".
        requests << QStringList{reportName, frameName, condition, orderBy}.join(u'|');
        if (answer < 0)
            return answer;
        g = groups;
        d = detail;
        return 0;
    }
    qint32 OpenRecordset(Recordset& rs, const QString& frameName, const QString& master, const QString& condition,
                         const QString& orderBy) override
    {
        requests << QStringList{frameName, master, condition, orderBy}.join(u'|');
        if (answer < 0)
            return answer;
        // The frame name picks the table: the head for its one name, the days for whatever else is
        // asked. The key is not looked at, so a report opened under another key gets the same
        // rows.
        rs = frameName == QLatin1String("ExpensePrintExpenseReport") ? head : days;
        return 0;
    }
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        requests << query;
        if (answer < 0)
            return answer;
        // The select is recognised by a piece of its text, the hotel view first, then the type
        // lists. The last branch takes whatever is left, so a select whose type list is reworded
        // would be given the meal items without any error here.
        if (query.contains(QLatin1String("VW_HOTELEPI")))
            rs = nights;
        else if (query.contains(QLatin1String("IN (7)")))
            rs = autoItems;
        else if (query.contains(QLatin1String("IN (5, 9)")))
            rs = miscItems;
        else
            rs = mealItems;
        return 0;
    }
    ErrorInfo lastError() override { return error; }
};

// The order of these names is the order in which `report()` lays out its values; a column added or
// moved here has to be moved there as well.
const QStringList kSummaryColumns{"F_EPID", "F_EPNO", "F_EPTITLE", "Meals", "Lodgings",
                                  "Travel", "Other",  "Total",     "TTCURR_SIGN"};

// One expense report line of the summary: number, title, five amounts and the sign.
QList<Variant> report(const char* number, Variant meals, Variant lodgings, Variant travel, Variant other,
                      Variant total, const char* sign = "$")
{
    // The number also serves as the key. The total is passed in and not added up, so a test is
    // free to give a total that differs from the four amounts.
    return {S(number), S(number), S("Trip"), meals, lodgings, travel, other, total, S(sign)};
}

const QStringList kDayColumns{"F_EPID",     "F_DATE",    "F_EPICITY", "Hotel",         "Air_Rail",
                              "CarRental",  "Taxi_Tolls_PubTrans",    "OtherAutoExpense", "Breakfast",
                              "Lunch",      "Dinner",    "Entertainment", "Misc",      "DailyTotal",
                              "TTCURR_SIGN"};

// Builds one row in the order of kDayColumns. The day is padded to two digits, 2 giving
// "2026-03-02". Hotel and lunch vary while the other amounts are 0, and the daily total is
// independent of both, which lets a test show which column a sum is taken from.
QList<Variant> day(int n, Variant hotel, Variant lunch, double total)
{
    return {S("E1"), S(qPrintable(QStringLiteral("2026-03-%1").arg(n, 2, 10, QChar(u'0')))),
            S("Lyon"), hotel, D(0), D(0), D(0), D(0), D(0), lunch, D(0), D(0), D(0), D(total), S("$")};
}

const QStringList kItemColumns{"F_EPIID",        "F_EPID",         "F_EPISDATE",  "EPITYPE_NAME", "EPIRPTTYPE_IDX",
                               "F_EPIESTABLISH", "F_EPIDESCRIPT",  "AMOUNT_X",    "EPCURR_SIGN"};

// Items share their date, establishment and sign, so the tests tell them apart by description,
// name and amount. The id matters for a hotel item, as its nights are selected by it.
QList<Variant> item(const QString& id, int type, const char* name, double amount, const char* description = "")
{
    return {S(qPrintable(id)), S("E1"), S("2026-03-02"), S(name), L(type), S("Hotel Lumière"), S(description),
            D(amount), S("$")};
}

const QStringList kHeadColumns{"F_EPID",        "F_EPNO",       "REPORTOR_SURNAME", "REPORTOR_GIVENNAME",
                               "REPORTOR_NO",   "ACC_SNAME",    "OPP_NAME",         "F_ORGCHARGENO",
                               "TTCURR_NAME",   "TTCURR_SIGN",  "F_EPDESCRIPT",     "ADVCURR_SIGN",
                               "F_EPADVPAID"};

// The opportunity is Null in each head built here, and the number and the advance may be Null as
// well. The advance is what the page takes off the expense total.
Recordset headRow(Variant number, Variant advance)
{
    return table(kHeadColumns, {{S("E1"), number, S("Li"), S("Wei"), S("0042"), S("Acme"), N(), S("CH-7"),
                                 S("US Dollar"), S("$"), S("Spring fair"), S("$"), advance}});
}

// Sets up one fake server behind both data ports and a recording message box, then leaves each
// test to fill the server's tables before it opens a window. The report state is shared by the
// windows and outlives a test, so the fields these tests rely on are set again each time.
class ExpenseWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Language and default locale are pinned because the tests compare captions and formatted
        // amounts as text, such as "$1,234.50", which would differ on a machine with other
        // settings.
        text::setLanguageOverride(text::Language::English);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        server = std::make_shared<FakeServer>();
        // The same object goes into both ports, so the requests of either window land in one list
        // in the order they were sent.
        setReportDataPort(server);
        setExpenseDetailDataPort(server);
        ReportState& state = reportState();
        state.ReportName = QStringLiteral("ExpenseSummaryByAccount");
        state.FrameName = QStringLiteral("ExpenseMyExpenseReport");
        state.ReportGroupTitle = QStringLiteral("By Account");
        state.ReportCondition.clear();
        state.ReportSortOrder.clear();
        state.ReportType = 0;
        state.LastRecordWritten = false;
        // An advance of 100 is the default, so the amount to pay in most expense report tests is
        // the total less 100. The empty tables that follow keep their column names, as a select
        // without rows would.
        server->head = headRow(S("EP-0001"), D(100));
        server->days = table(kDayColumns, {});
        server->autoItems = table(kItemColumns, {});
        server->miscItems = table(kItemColumns, {});
        server->mealItems = table(kItemColumns, {});
        server->nights = table({"F_HEPIDATE"}, {});
    }
    void TearDown() override
    {
        // The ports, the language override and the locale are process-wide and would reach into
        // the next test. The report state is left as it is, since SetUp writes its fields again.
        setReportDataPort(nullptr);
        setExpenseDetailDataPort(nullptr);
        text::setLanguageOverride(std::nullopt);
        QLocale::setDefault(QLocale::system());
    }

    // Loads with whatever the report state and the server hold at this moment; tables and group
    // title have to be set before the call.
    std::unique_ptr<ExpenseSummaryWindow> summary()
    {
        auto window = std::make_unique<ExpenseSummaryWindow>();
        window->load();
        return window;
    }
    // Stores the key as the report condition and overwrites the names that SetUp chose.
    // `summary()` does not put them back, so a summary opened afterwards in the same test starts
    // from these names; the fake's GetReport answers without looking at them.
    std::unique_ptr<ExpenseDetailWindow> expenseReport(const QString& key = QStringLiteral("E1"))
    {
        ReportState& state = reportState();
        state.ReportName = QStringLiteral("ExpenseList");
        state.FrameName = QStringLiteral("ExpenseReportSummary");
        state.ReportCondition = key;
        auto window = std::make_unique<ExpenseDetailWindow>();
        window->load();
        return window;
    }

    std::shared_ptr<FakeServer> server;
    // Has to stay above `boxes`: members are initialised in the order of their declaration, and
    // the scope below is built from this pointer.
    std::shared_ptr<ui::RecordingMessageBoxPort> boxPort = std::make_shared<ui::RecordingMessageBoxPort>();
    // Message boxes are recorded for as long as the fixture lives, so a failure shows up in
    // `records()` and does not wait for someone to close a dialog.
    ui::ScopedMessageBoxPort boxes{boxPort};
};

// ---- the expense summary

TEST_F(ExpenseWindowsTest, AnEmptySummaryIsItsHeadingAndGrandTotalsWithoutSign)
{
    // No groups and no lines: the sheet has the heading in row 1, two empty rows, the grand total
    // headings in row 4 and the sums in row 5.
    server->groups = table({"V", "N"}, {});
    server->detail = table(kSummaryColumns, {});
    auto window = summary();
    EXPECT_EQ(server->requests, QStringList{"ExpenseSummaryByAccount|ExpenseMyExpenseReport||"});
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(1, 1), QStringLiteral("Expense Summary: By Account"));
    EXPECT_TRUE(work.text(2, 1).isEmpty());
    EXPECT_TRUE(work.text(3, 1).isEmpty());
    EXPECT_EQ(work.text(4, 3), QStringLiteral("Expense Summary: By Account"));
    EXPECT_EQ(work.text(4, 5), QStringLiteral("Meals"));
    // Columns 5, 7, 9, 11 and 13 are meals, lodgings, travel, other and total. A sum of nothing
    // prints as 0.00, unlike a line's amount of 0, which leaves its cell empty; no sign has been
    // read, so none is printed.
    for (qint32 column : {5, 7, 9, 11, 13})
        EXPECT_EQ(work.text(5, column), QStringLiteral("0.00")) << column;
    // The list holds the first row of each page and ends with the row after the last one: five
    // rows on one page give 1 and 6.
    EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 6}));
    EXPECT_EQ(window->pageBox().count(), 1);
    // A wait cursor left on the stack would stay over the whole application after loading.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ExpenseWindowsTest, SummaryGroupsSumWhatTheirLinesShow)
{
    // Counts of 2, 0 and 1 deal out the three lines below: EP-1 and EP-2 to Acme, none to Bolt,
    // EP-3 to the group whose name is Null.
    server->groups = table({"V", "N"}, {{S("Acme"), L(2)}, {S("Bolt"), L(0)}, {N(), L(1)}});
    server->detail = table(kSummaryColumns, {report("EP-1", D(1234.5), D(200), D(0), D(10), D(1444.5)),
                                             report("EP-2", D(0), D(300), D(50), N(), D(350)),
                                             report("EP-3", D(5), D(0), D(0), D(0), D(5), "€")});
    auto window = summary();
    const BookSheet& work = window->workBook().currentSheet();
    // 1 heading; Acme: 2 band, 3 caption, 4 separator, 5 headings, 6-7 lines, 8 subtotal; Bolt: 9-12,
    // 13 subtotal; the Null group: 14-17, 18 line, 19 subtotal; 20-21 empty; 22-23 grand totals.
    EXPECT_EQ(work.text(3, 1), QStringLiteral("Acme"));
    EXPECT_EQ(work.text(3, 11), QStringLiteral("Total"));
    // The caption already shows the group's total, 1444.5 + 350 = 1794.5, above the lines it is
    // made of. It has to agree with the subtotal in row 8.
    EXPECT_EQ(work.text(3, 13), QStringLiteral("$1,794.50"));
    EXPECT_EQ(work.text(5, 1), QStringLiteral("Expense ID"));
    EXPECT_EQ(work.text(6, 1), QStringLiteral("EP-1"));
    EXPECT_EQ(work.text(6, 3), QStringLiteral("Trip"));
    EXPECT_EQ(work.text(6, 5), QStringLiteral("$1,234.50"));
    EXPECT_EQ(work.text(6, 9), QString()); // a travel amount of 0
    EXPECT_EQ(work.text(7, 5), QString()); // a meals amount of 0 ...
    EXPECT_EQ(work.text(7, 11), QString()); // ... and a Null other amount
    EXPECT_EQ(work.text(7, 13), QStringLiteral("$350.00"));
    EXPECT_EQ(work.text(8, 1), QStringLiteral("Total"));
    // Each subtotal adds its column over the two lines: meals 1234.5 + 0, lodgings 200 + 300,
    // travel 0 + 50, other 10 + Null, where the Null counts as nothing.
    EXPECT_EQ(QStringList({work.text(8, 5), work.text(8, 7), work.text(8, 9), work.text(8, 11), work.text(8, 13)}),
              QStringList({"$1,234.50", "$500.00", "$50.00", "$10.00", "$1,794.50"}));
    // A group of count 0: caption, headings and a subtotal of 0.00 with the last sign read.
    // Amounts are kept as numbers in the sign's format for a workbook; texts are not.
    for (const auto& [row, col, value] : {std::tuple{6, 5, 1234.5}, std::tuple{7, 13, 350.0}, std::tuple{8, 13, 1794.5}}) {
        const BookCell* cell = work.cellAt(row, col);
        // A cell may be missing or hold text alone, so both are ruled out before the number is
        // read; going on without it would dereference nothing.
        ASSERT_TRUE(cell && cell->number) << row << ',' << col;
        EXPECT_EQ(*cell->number, value);
        EXPECT_EQ(cell->numberFormat, QStringLiteral("\"$\"#,##0.00"));
    }
    EXPECT_FALSE(work.cellAt(6, 1)->number);
    EXPECT_EQ(work.text(10, 1), QStringLiteral("Bolt"));
    // Bolt has no line of its own to take a sign from, so it keeps the "$" of EP-2. The euro
    // arrives with the line after it.
    EXPECT_EQ(work.text(10, 13), QStringLiteral("$0.00"));
    EXPECT_EQ(work.text(12, 1), QStringLiteral("Expense ID"));
    EXPECT_EQ(work.text(13, 5), QStringLiteral("$0.00"));
    // A Null group name prints as an empty caption; the group still gets its band, headings and
    // subtotal.
    EXPECT_EQ(work.text(15, 1), QString());
    EXPECT_EQ(work.text(18, 1), QStringLiteral("EP-3"));
    EXPECT_EQ(work.text(18, 5), QStringLiteral("€5.00"));
    // Sums of several currencies are plain sums under the last sign read.
    EXPECT_EQ(work.text(22, 3), QStringLiteral("Expense Summary: By Account"));
    // Grand totals run over all groups: meals 1234.5 + 5 = 1239.5 and total 1794.5 + 5 = 1799.5.
    // Dollars and euros are not converted.
    EXPECT_EQ(QStringList({work.text(23, 5), work.text(23, 7), work.text(23, 9), work.text(23, 11), work.text(23, 13)}),
              QStringList({"€1,239.50", "€500.00", "€50.00", "€10.00", "€1,799.50"}));
    EXPECT_TRUE(work.text(20, 3).isEmpty());
    EXPECT_TRUE(work.text(21, 3).isEmpty());
    // Banding starts plain in each group.
    const quint32 grid = reportState().colours.GridBackColor;
    for (auto [row, banded] : {std::pair{6, false}, {7, true}, {18, false}})
        EXPECT_EQ(work.style(row, 1).fillPattern != 0 && work.style(row, 1).fillForeground == grid, banded) << row;
    // The offset has moved past the three lines used, across the groups, which is how the next
    // group finds its first line.
    EXPECT_EQ(window->DetailOffset, 3);
    EXPECT_EQ(window->CurrencySign, QStringLiteral("€"));
    EXPECT_TRUE(boxPort->records().isEmpty());
}

TEST_F(ExpenseWindowsTest, AGroupsFirstLineBreakingThePageLaysHeadingsBeforeIt)
{
    // 17 lines end the first group at 7335 twips; the second group's band, caption, separator and
    // headings reach 8355, its first line 8685 passes the page height of 8600.
    QList<QList<Variant>> lines;
    // 19 lines match the counts 17 + 2 below, so EP-18 is the first line of the second group, the
    // one that does not fit. A line is 330 twips high: 8355 + 330 = 8685.
    for (int i = 1; i <= 19; ++i)
        lines.append(report(qPrintable(QStringLiteral("EP-%1").arg(i)), D(1), D(1), D(1), D(1), D(4)));
    server->groups = table({"V", "N"}, {{S("Acme"), L(17)}, {S("Bolt"), L(2)}});
    server->detail = table(kSummaryColumns, lines);
    auto window = summary();
    const ReportState& state = reportState();
    // Two pages make three entries: the start of each and the row after the end. Stops the test
    // here because the second entry is read next.
    ASSERT_EQ(state.PageBreaks.size(), 3);
    const qint32 top = state.PageBreaks.at(1);
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(top - 1, 5), QStringLiteral("Meals")); // Bolt's headings close page 1
    EXPECT_EQ(work.text(top, 1), QStringLiteral("Expense Summary: By Account"));
    // The column headings are laid again under the repeated heading, so they stand both at the
    // foot of page 1 and at the top of page 2, with EP-18 directly below.
    EXPECT_EQ(work.text(top + 2, 1), QStringLiteral("Expense ID"));
    EXPECT_EQ(work.text(top + 3, 1), QStringLiteral("EP-18"));
    EXPECT_EQ(window->pageBox().count(), 2);
    // Every page is filled to the page height by its filler row.
    EXPECT_EQ(window->displayBook().sheetAt(1).rowHeight(top), 8600 - 8355);
}

// ---- the expense report

TEST_F(ExpenseWindowsTest, AReportWithoutDaysOrItemsIsOnePageWithItsTotals)
{
    // The quote inside the key makes the quoting visible: E'1 turns into 'E''1' in the conditions
    // and selects, while the days' request hands it over as it is in the master argument.
    auto window = expenseReport(QStringLiteral("E'1"));
    EXPECT_TRUE(boxPort->records().isEmpty());
    // The key goes in as a quoted literal everywhere.
    EXPECT_EQ(server->requests,
              QStringList({"ExpensePrintExpenseReport||F_EPID = 'E''1'|", "ExpenseReportSummary|E'1||F_DATE",
                           "SELECT * FROM VW_EXPNSITEM WHERE F_EPID = 'E''1' AND EPIRPTTYPE_IDX IN (7) ORDER BY F_EPISDATE",
                           "SELECT * FROM VW_EXPNSITEM WHERE F_EPID = 'E''1' AND EPIRPTTYPE_IDX IN (5, 9) ORDER BY "
                           "F_EPISDATE",
                           "SELECT * FROM VW_EXPNSITEM WHERE F_EPID = 'E''1' AND EPIRPTTYPE_IDX IN (2, 3, 4, 8, 9) "
                           "ORDER BY F_EPISDATE"}));
    EXPECT_EQ(window->PageCount, 1);
    // A page of the expense report is 38 rows, so the row after page 1 is 39. The row numbers of
    // later pages are those of page 1 plus 38 for each page.
    EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 39}));
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(1, 2), QStringLiteral("Expense Report"));
    EXPECT_EQ(work.text(2, 21), QStringLiteral("EP-0001"));
    EXPECT_EQ(work.text(4, 3), QStringLiteral("Li Wei"));
    EXPECT_EQ(work.text(4, 17), QString()); // no opportunity
    EXPECT_EQ(work.text(5, 16), QStringLiteral("Currency"));
    EXPECT_EQ(work.text(5, 17), QStringLiteral("US Dollar"));
    EXPECT_EQ(work.text(9, 13), QStringLiteral("Other Auto Expense"));
    // Column 23 holds the money block: advance in row 23, expense total in row 25 and the amount
    // to pay in row 27, which is 0 - 100 = -100 here. The sign is printed before the minus.
    EXPECT_EQ(work.text(23, 23), QStringLiteral("$100.00"));
    EXPECT_EQ(work.text(25, 23), QStringLiteral("$0.00"));
    EXPECT_EQ(work.text(27, 23), QStringLiteral("$-100.00"));
    // The cells keep the plain number beside the text, minus included; the check comes first
    // because the number is dereferenced in the next line.
    ASSERT_TRUE(work.cellAt(27, 23) && work.cellAt(27, 23)->number);
    EXPECT_EQ(*work.cellAt(27, 23)->number, -100.0);
    ASSERT_TRUE(work.cellAt(23, 23) && work.cellAt(23, 23)->number);
    EXPECT_EQ(*work.cellAt(23, 23)->number, 100.0);
    EXPECT_EQ(work.text(32, 22), QStringLiteral("Approved"));
    EXPECT_EQ(work.rowHeight(1), 402);
    EXPECT_EQ(work.columnWidth(23), 3552);
    // The display sheet holds the page's 38 rows without a filler, with the eighth option set.
    const BookSheet& sheet = window->displayBook().sheetAt(1);
    EXPECT_EQ(sheet.rowCount(), 38);
    EXPECT_EQ(sheet.columnCount(), 23);
    // Both indexes count from 0: the first sheet and its eighth option.
    EXPECT_EQ(window->sheetOptions().at(0).at(7), (DisplayOption{1, 1}));
    EXPECT_TRUE(window->sheetSettingN(1));
    EXPECT_EQ(window->pageBox().count(), 1);
    EXPECT_NE(window->statusBar(), nullptr);
}

TEST_F(ExpenseWindowsTest, ElevenDaysTakeTwoPagesWithTheHeadRepeatedAndTotalsOnPageOne)
{
    QList<QList<Variant>> days;
    double total = 0;
    for (int n = 1; n <= 11; ++n) {
        // Day 2 has a hotel amount of 0 and day 3 a Null lunch, to show both as empty cells. The
        // daily total is 92.5 + n and not the 92.5 that 80 + 12.5 gives, so the sum checked below
        // can come from the daily totals but not from the amounts.
        days.append(day(n, n == 2 ? D(0) : D(80), n == 3 ? N() : D(12.5), 92.5 + n));
        total += 92.5 + n;
    }
    server->days = table(kDayColumns, days);
    auto window = expenseReport();
    EXPECT_EQ(window->PageCount, 2);
    // The grid takes ten days, rows 11 to 20, and the eleventh opens a second page: 1, 39 and 77
    // are 38 rows apart.
    EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 39, 77}));
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(11, 2), QStringLiteral("2026-03-01"));
    EXPECT_EQ(work.text(11, 3), QStringLiteral("Lyon"));
    EXPECT_EQ(work.text(11, 4), QStringLiteral("80.00"));
    EXPECT_EQ(work.text(11, 16), QStringLiteral("12.50"));
    EXPECT_EQ(work.text(11, 23), QStringLiteral("93.50"));
    EXPECT_EQ(work.text(12, 4), QString());  // a hotel amount of 0
    EXPECT_EQ(work.text(13, 16), QString()); // a Null lunch
    EXPECT_EQ(work.text(11, 6), QString());
    EXPECT_EQ(work.text(20, 2), QStringLiteral("2026-03-10"));
    // The first day row of page 2 is 11 + 38 = 49. The head's number moves likewise from row 2 to
    // row 40.
    EXPECT_EQ(work.text(49, 2), QStringLiteral("2026-03-11"));
    EXPECT_EQ(work.text(40, 21), QStringLiteral("EP-0001")); // the head of page 2
    EXPECT_EQ(work.text(42, 3), QStringLiteral("Li Wei"));
    EXPECT_EQ(work.text(25, 23), QStringLiteral("$") + amountFormat(total));
    // Compared exactly: the daily totals are whole numbers or halves, which a double holds without
    // rounding, so their sum of 1083.5 does not depend on the order of adding.
    EXPECT_EQ(window->ExpenseTotal, total);
    EXPECT_EQ(work.text(27, 23), QStringLiteral("$") + amountFormat(total - 100));
    // These are rows 23, 25, 27, 30 and 32 of page 2. Captions and amounts are both empty there,
    // as the totals belong to page 1, while the list heading in row 69 is printed again.
    for (qint32 row : {61, 63, 65, 68, 70})
        EXPECT_TRUE(work.text(row, 22).isEmpty() && work.text(row, 23).isEmpty()) << row;
    EXPECT_EQ(work.text(69, 2), QStringLiteral("Entertainment and Meals"));
    EXPECT_EQ(window->pageBox().count(), 2);
    const BookSheet& page2 = window->displayBook().sheetAt(2);
    EXPECT_EQ(page2.rowCount(), 38);
    // A sheet of the display book counts its rows from 1 again, so row 49 of the work sheet is row
    // 11 here.
    EXPECT_EQ(page2.text(11, 2), QStringLiteral("2026-03-11"));
    EXPECT_EQ(page2.text(1, 2), QStringLiteral("Expense Report"));
}

TEST_F(ExpenseWindowsTest, SevenMiscellaneousEntriesPutTheSeventhOnPageTwo)
{
    QList<QList<Variant>> days;
    // Four days fit the grid of one page, so a second page can come from the miscellaneous list
    // alone. Their totals of 10 add up to the 40 expected at the end.
    for (int n = 1; n <= 4; ++n)
        days.append(day(n, D(10), D(0), 10));
    server->days = table(kDayColumns, days);
    QList<QList<Variant>> misc;
    for (int n = 1; n <= 7; ++n)
        misc.append(item(QStringLiteral("M%1").arg(n), 5, "Miscellaneous", n == 4 ? 0 : 1000 + n,
                         qPrintable(QStringLiteral("Fee %1").arg(n))));
    server->miscItems = table(kItemColumns, misc);
    server->autoItems = table(kItemColumns, {item(QStringLiteral("A1"), 7, "Parking", 9, "Airport")});
    server->mealItems = table(kItemColumns, {item(QStringLiteral("F1"), 8, "Entertainment", 120, "Clients")});
    auto window = expenseReport();
    EXPECT_EQ(window->PageCount, 2);
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(24, 12), QStringLiteral("2026-03-02"));
    EXPECT_EQ(work.text(24, 14), QStringLiteral("Fee 1"));
    EXPECT_EQ(work.text(24, 17), QStringLiteral("1,001.00"));
    EXPECT_EQ(work.text(27, 17), QString()); // an amount of 0
    EXPECT_EQ(work.text(29, 14), QStringLiteral("Fee 6"));
    // The list holds six entries, rows 24 to 29. The seventh goes to the same first row one page
    // on, 24 + 38 = 62.
    EXPECT_EQ(work.text(62, 14), QStringLiteral("Fee 7"));
    // The auto list stands to the left of the miscellaneous list in the same rows, and the meals
    // start in row 33. Each list fills its own rows, so one entry in each is enough to check the
    // columns.
    EXPECT_EQ(work.text(24, 2), QStringLiteral("2026-03-02"));
    EXPECT_EQ(work.text(24, 3), QStringLiteral("Parking"));
    EXPECT_EQ(work.text(24, 5), QStringLiteral("Airport"));
    EXPECT_EQ(work.text(24, 9), QStringLiteral("9.00"));
    EXPECT_EQ(work.text(33, 3), QStringLiteral("Entertainment"));
    EXPECT_EQ(work.text(33, 5), QStringLiteral("Hotel Lumière"));
    EXPECT_EQ(work.text(33, 10), QStringLiteral("Clients"));
    EXPECT_EQ(work.text(33, 17), QStringLiteral("120.00"));
    // The expense total is the days' sum, whatever the lists hold.
    EXPECT_EQ(work.text(25, 23), QStringLiteral("$40.00"));
    EXPECT_EQ(work.text(27, 23), QStringLiteral("$-60.00"));
}

TEST_F(ExpenseWindowsTest, AHotelNightsMealsAndPhoneGoToTheirLists)
{
    server->days = table(kDayColumns, {day(2, D(150), D(0), 190), day(3, D(150), D(0), 150)});
    // The hotel item H1 comes back from both selects, since type 9 is in each. Its own 340 is
    // printed in neither list; what its nights hold takes its place.
    server->miscItems = table(kItemColumns, {item(QStringLiteral("H1"), 9, "Hotel", 340)});
    server->mealItems = table(kItemColumns, {item(QStringLiteral("H1"), 9, "Hotel", 340, "Fair stay")});
    // The first night has a breakfast, a dinner and a phone amount, with lunch 0 and the rate
    // Null; the second has no amounts. The Null rate leaves the amounts as they are: 15 prints as
    // 15.00.
    server->nights = table({"F_HEPIID", "F_EPIID", "F_HEPIDATE", "F_BREAKFAST", "F_LUNCH", "F_DINNER",
                            "F_BUSINESSPHN", "F_MISC", "F_HEPIMEMO", "EPICURR_EXRT", "EPICURR_SIGN"},
                           {{S("N1"), S("H1"), S("2026-03-02"), D(15), D(0), D(25), D(4.5), N(), S("Room 12"), N(),
                             S("$")},
                            {S("N2"), S("H1"), S("2026-03-03"), N(), N(), N(), N(), N(), S("Room 12"), D(1), S("$")}});
    auto window = expenseReport();
    EXPECT_TRUE(boxPort->records().isEmpty());
    EXPECT_TRUE(server->requests.contains(QStringLiteral("SELECT * FROM VW_HOTELEPI WHERE F_EPIID = 'H1'")));
    const BookSheet& work = window->workBook().currentSheet();
    // Meals: breakfast and dinner of the first night, as hotel meals with the item's establishment.
    EXPECT_EQ(work.text(33, 2), QStringLiteral("2026-03-02"));
    EXPECT_EQ(work.text(33, 3), QStringLiteral("Breakfast at Hotel"));
    EXPECT_EQ(work.text(33, 5), QStringLiteral("Hotel Lumière"));
    EXPECT_EQ(work.text(33, 10), QStringLiteral("Fair stay"));
    EXPECT_EQ(work.text(33, 17), QStringLiteral("15.00"));
    // The lunch of 0 takes up no row, so dinner follows breakfast directly. Row 35 is empty
    // because the second night adds nothing.
    EXPECT_EQ(work.text(34, 3), QStringLiteral("Dinner at Hotel"));
    EXPECT_EQ(work.text(35, 3), QString());
    // Miscellaneous: the business phone of the first night with the night's memo.
    EXPECT_EQ(work.text(24, 12), QStringLiteral("2026-03-02"));
    EXPECT_EQ(work.text(24, 14), QStringLiteral("Room 12"));
    EXPECT_EQ(work.text(24, 17), QStringLiteral("4.50"));
    EXPECT_EQ(work.text(25, 14), QString());
    // 190 + 150 from the two days; the amounts of the nights are not added on top.
    EXPECT_EQ(work.text(25, 23), QStringLiteral("$340.00"));
}

TEST_F(ExpenseWindowsTest, NullNumberAndAdvancePrintEmptyAndCountNothing)
{
    server->head = headRow(N(), N());
    server->days = table(kDayColumns, {day(1, D(40), D(0), 40)});
    auto window = expenseReport();
    EXPECT_TRUE(boxPort->records().isEmpty());
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(2, 21), QString());
    EXPECT_EQ(work.text(23, 23), QString());
    // The Null advance counts as 0 in the sum, but its cell stays empty and does not show $0.00.
    // The amount to pay is then the whole total, 40.
    EXPECT_EQ(window->CashAdvance, 0);
    EXPECT_EQ(work.text(25, 23), QStringLiteral("$40.00"));
    EXPECT_EQ(work.text(27, 23), QStringLiteral("$40.00"));
    // An advance above the total leaves a negative amount to pay.
    server->head = headRow(S("EP-9"), D(1234.5));
    // The new window is built and loaded before the old one is destroyed by the assignment. `work`
    // refers into the old window and must not be used from here on, so the next check asks the new
    // window for its sheet.
    window = expenseReport();
    // 40 - 1234.5 = -1194.5.
    EXPECT_EQ(window->workBook().currentSheet().text(27, 23), QStringLiteral("$-1,194.50"));
}

TEST_F(ExpenseWindowsTest, FailuresEndTheBuildInTheFirstCellOrABox)
{
    // The server refuses the first request. Source and description of its error, joined by a
    // blank, end up in the first cell of the display book, and no page is listed.
    server->answer = -1;
    server->error = ErrorInfo{0x80040400u, QStringLiteral("QUORVEL Sales System - Data Server Monitor"),
                              QStringLiteral("You may not read this report.")};
    auto window = expenseReport();
    EXPECT_EQ(window->displayBook().CellText(1, 1),
              QStringLiteral("QUORVEL Sales System - Data Server Monitor You may not read this report."));
    EXPECT_EQ(window->pageBox().count(), 0);
    // One request: the build stops at the refused head and does not go on to the days or the
    // items.
    EXPECT_EQ(server->requests.size(), 1);
    // No head row for the key: a box names the report.
    server->answer = 0;
    server->head = table(kHeadColumns, {});
    window = expenseReport(QStringLiteral("E404"));
    // One record also shows that the refusal before it raised no box; it went to the cell alone.
    ASSERT_EQ(boxPort->records().size(), 1);
    EXPECT_EQ(boxPort->records().at(0).request.text, QStringLiteral("The expense report E404 cannot be read."));
    EXPECT_EQ(window->pageBox().count(), 0);
    // The summary with a group counting more rows than the answer holds.
    boxPort->clear();
    // The group asks for three lines where one was answered. The counts are compared with the rows
    // and reported in a box, with both numbers in its text.
    server->groups = table({"V", "N"}, {{S("Acme"), L(3)}});
    server->detail = table(kSummaryColumns, {report("EP-1", D(1), D(1), D(1), D(1), D(4))});
    auto list = summary();
    ASSERT_EQ(boxPort->records().size(), 1);
    EXPECT_EQ(boxPort->records().at(0).request.text,
              QStringLiteral("The report answered 1 rows where its groups count 3."));
}

TEST_F(ExpenseWindowsTest, BothWindowsSpeakChineseAndAreRegistered)
{
    // Has to come before the window is made, because captions and font are taken while it is built
    // and loaded. The locale stays as SetUp left it.
    text::setLanguageOverride(text::Language::Chinese);
    auto window = expenseReport();
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(1, 2), QStringLiteral("费用报告"));
    EXPECT_EQ(work.text(27, 22), QStringLiteral("应付金额"));
    EXPECT_EQ(work.text(9, 3), QStringLiteral("城市"));
    EXPECT_EQ(window->styleBook().FontName(), QStringLiteral("宋体"));
    server->groups = table({"V", "N"}, {});
    server->detail = table(kSummaryColumns, {});
    reportState().ReportGroupTitle = QStringLiteral("按单位");
    auto list = summary();
    // Heading and grand total caption are two separate texts. They read the same in English, so it
    // takes the Chinese pair in this line and the next to tell them apart.
    EXPECT_EQ(list->workBook().currentSheet().text(1, 1), QStringLiteral("费用汇总：按单位"));
    EXPECT_EQ(list->workBook().currentSheet().text(4, 3), QStringLiteral("费用总计：按单位"));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("报表浏览器"));

    // The table can create the windows by name after this call. The casts check the class behind
    // each name; the windows made here go away at the end of each expression.
    registerReportWindows();
    EXPECT_NE(dynamic_cast<ExpenseSummaryWindow*>(ReportWindowTable::instance().create("frmExpenseBy", {}).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<ExpenseDetailWindow*>(ReportWindowTable::instance().create("frmExpenseDetail", {}).get()),
              nullptr);
}

TEST_F(ExpenseWindowsTest, TheExpenseReportZoomsWithoutKeepingTheZoomAndFitsAtOneHundredOnResize)
{
    auto window = expenseReport();
    // A known start value, as SetUp does not set the zoom and another window may have left its
    // own.
    reportState().ZoomPercent = 100;
    window->show();
    window->resize(1200, 900);
    // The resize reaches the window through the event loop, so the size is read after the pending
    // events have run.
    QApplication::processEvents();
    const QSize at100 = window->displayView().size();
    // Setting the text does not stand for the user's choice by itself; the handler is called
    // directly after it.
    window->zoomBox().setEditText(QStringLiteral("150"));
    window->zoomBoxClick();
    EXPECT_EQ(window->displayBook().Zoom(), 150);
    // The zoom of 150 stays with this window's book, and the shared state keeps its 100.
    EXPECT_EQ(reportState().ZoomPercent, 100);
    window->resize(1210, 900);
    QApplication::processEvents();
    // The width changed by 10, so the height is what can be compared. It is again the height
    // fitted at 100, although the book still reports a zoom of 150.
    EXPECT_EQ(window->displayView().size().height(), at100.height());
    EXPECT_EQ(window->displayBook().Zoom(), 150);
    window->hide();
}

// The toolbar prints the work book: one printed page per report page.
TEST_F(ExpenseWindowsTest, TheExpenseReportPrintsOnePageAPage)
{
    QList<QList<Variant>> days;
    // Eleven days once more, one more than the grid holds, to get a report of two pages.
    for (int n = 1; n <= 11; ++n)
        days.append(day(n, D(80), D(12.5), 92.5));
    server->days = table(kDayColumns, days);
    auto window = expenseReport();
    // The directory and the file in it are deleted when `dir` goes out of scope, so the file is
    // read before the test ends.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("expense.pdf"));
    // `reportPrinter()` hands out a shared printer, and these settings stay on it after the test.
    // They have to be made before the toolbar prints, so that the output goes to the file.
    reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    reportPrinter().setOutputFileName(pdf);
    window->toolbarClick(QStringLiteral("KeyPrint"));
    EXPECT_TRUE(boxPort->records().isEmpty());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // A PDF has one page object per page and also a "/Type /Pages" node for the tree. Asking for a
    // line end or a blank after "Page" keeps that node out of the count.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

} // namespace
} // namespace qv::reports
