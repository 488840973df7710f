// The revenue analysis, sales profit and account profit windows, offscreen, over a recording data
// port: which rows each layout lists and how it cuts them, the shares, totals and currency lines,
// the red profit total, the texts of both languages, and the SELECT texts each sends (the session's
// user and team in the scope, the caller's condition as one parenthesised term, bracketed names
// qualified outside literals).
#include "revenuereportwindows.h"

#include "recordfixture.h"

#include "reportstate.h"
#include "reportwindowtable.h"
#include "registerreportwindows.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace qv::reports {
namespace {

using test::D;
using test::L;
using test::N;
using test::S;
using test::table;

// Stands in for the data server. It records each request in the order sent, so a test can compare
// the exact texts, and it answers from fields the test may change between two windows. The rows
// come back as given: nothing here filters, sorts or reads the SELECT.
class FakeServer : public BusinessReportDataPort {
public:
    // The one row of the user's own company. The revenue analysis takes the sign from it
    // ("$50.00"), the profit windows the code ("Currency USD").
    Recordset self = table({"CURR_SIGN", "CURR_CODE"}, {{S("$"), S("USD")}});
    Recordset rows;
    // User 7 of team 2. These numbers turn up in the expected SELECT texts as ACL_UID = 7 and
    // PRIM_TEAMID = 2, which shows that the scope follows the session.
    SessionUser me{7, 2};
    // A negative value makes a request for report rows return it and leave the recordset
    // untouched.
    qint32 answer = 0;
    ErrorInfo error;
    QStringList requests;

    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        // Recorded before the answer is chosen, so a refused request is in the list as well.
        requests << query;
        // Handled ahead of the check on answer, so the own-company row still arrives when answer
        // is negative. A test that sets -1 therefore fails the request for the report rows, not
        // this one.
        if (query == QLatin1String("VW_ACCOUNT_SELF")) {
            rs = self;
            return 0;
        }
        if (answer < 0)
            return answer;
        rs = rows;
        return 0;
    }
    qint32 GetStatistic(Recordset& rs, const QString& name, const QString& frame, const QString& condition) override
    {
        // The three arguments become one entry, such as "ServiceExpense|AvailableService|F_SRNO <>
        // ''", which sets a statistic call apart from a SELECT text in the same list.
        requests << QStringList{name, frame, condition}.join(u'|');
        if (answer < 0)
            return answer;
        rs = rows;
        return 0;
    }
    Result<SessionUser> MyInfo() override { return me; }
    ErrorInfo lastError() override { return error; }
};

// Column names for the fake recordsets. The cells of a row must be given in the same order as the
// names in its list.
const QStringList kByAccount{"ACC_SNAME", "ADDR_DETAIL", "ADDR_CITY", "ADDR_PROVINCE", "ADDR_POSTALCODE", "ADDR_COUNTRY",
                             "REVENUE"};
const QStringList kByTeam{"PRIM_LOGINNAME", "PRIM_SURNAME", "PRIM_GIVENNAME", "F_TEAMNAME", "REVENUE"};
const QStringList kAccountRevenue{"F_ACCSNAME", "M_ADDR_DETAIL", "M_ADDR_CITY", "M_ADDR_PROVINCE", "M_ADDR_POSTALCODE",
                                  "M_ADDR_COUNTRY", "revenue"};
const QStringList kContactRevenue{"F_CNTCTID", "F_SURNAME", "F_GIVENNAME", "ACC_SNAME", "REVENUE"};
const QStringList kSalesProfit{"F_OPPCLSDATE", "F_OPPNAME", "ACC_SNAME", "PROBABILITY", "REVENUE", "EXP_COST", "P_COST"};
const QStringList kServiceExpense{"F_SRID", "F_SRCLSDATE", "F_SRNO", "ACC_SNAME", "CONTACT_SURNAME", "CONTACT_GIVENNAME",
                                  "EXPENSE"};
const QStringList kAccountProfit{"F_ACCSNAME", "F_ACCTYPE", "REVENUE", "EXPENSE", "PRDCOST"};

// One row in the order of kByAccount. The province is Null on purpose: each line built from it
// must show an empty text in that column.
QList<Variant> account(const char* name, Variant revenue)
{
    return {S(name), S("1 Main Street"), S("Lyon"), N(), S("69001"), S("France"), revenue};
}

// The odd columns of a work-book row.
QStringList line(const BookSheet& sheet, qint32 row)
{
    QStringList out;
    // Columns 1, 3, 5 and so on to 15 give eight texts, so an expected list needs eight entries,
    // with "" for a column the layout leaves blank.
    for (qint32 column = 1; column <= 15; column += 2)
        out << sheet.text(row, column);
    return out;
}

// The windows take their request from the shared report state and their rows from the installed
// data port, so a test fills both before it creates a window. Both outlive a single test, hence
// the resetting before and after.
class RevenueWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Language and default locale are pinned, so the compared texts do not depend on the
        // settings of the machine that runs the tests.
        text::setLanguageOverride(text::Language::English);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        server = std::make_shared<FakeServer>();
        setBusinessReportDataPort(server);
        // This state is shared by the whole program, so values left by an earlier test are
        // overwritten here. PageBreaks is not among them; it is compared only after a window has
        // been loaded.
        ReportState& state = reportState();
        state.ReportName = QStringLiteral("RevenueAnalize");
        state.FrameName = QStringLiteral("OpportunityMyOpportunity");
        // The account layout reads this text as the share in percent. Other layouts use the same
        // field as their heading, for example "Revenue per account".
        state.ReportGroupTitle = QStringLiteral("80");
        state.ReportCondition.clear();
        state.ReportUserID = 0;
        state.ReportType = 0;
    }
    void TearDown() override
    {
        // The port is installed globally. Taking it out keeps a later test from reaching this
        // test's server.
        setBusinessReportDataPort(nullptr);
        text::setLanguageOverride(std::nullopt);
        QLocale::setDefault(QLocale::system());
    }

    // Uses the report state exactly as the test left it, so name, frame and title must be set
    // before the call.
    std::unique_ptr<RevenueAnalysisWindow> revenue(const char* groupBy)
    {
        auto window = std::make_unique<RevenueAnalysisWindow>(QString::fromLatin1(groupBy));
        window->load();
        return window;
    }
    // Overwrites ReportName, FrameName and ReportGroupTitle, so setting those three before the
    // call has no effect. ReportCondition and ReportUserID are left alone and are the fields a
    // test sets beforehand.
    template <class Window>
    std::unique_ptr<Window> open(const char* reportName, const char* frameName = "")
    {
        reportState().ReportName = QString::fromLatin1(reportName);
        reportState().FrameName = QString::fromLatin1(frameName);
        reportState().ReportGroupTitle = QStringLiteral("Profit");
        auto window = std::make_unique<Window>();
        window->load();
        return window;
    }
    // Column 1 of the lines from row 7 on, up to the first empty one.
    static QStringList names(const BookSheet& sheet, qint32 column = 1, qint32 first = 7)
    {
        QStringList out;
        // The first empty cell ends the list, so the chosen column must be filled in each listed
        // line. The account profit leaves column 1 blank and is read through column 3; the blank
        // row above its totals then stops the loop before "Total Value".
        for (qint32 row = first; !sheet.text(row, column).isEmpty(); ++row)
            out << sheet.text(row, column);
        return out;
    }

    std::shared_ptr<FakeServer> server;
    // Keeps message boxes as records instead of showing them. An empty record list is how a test
    // proves that a build ended without a message.
    std::shared_ptr<ui::RecordingMessageBoxPort> boxPort = std::make_shared<ui::RecordingMessageBoxPort>();
    // Must stay declared after boxPort: members are initialised in declaration order, and this one
    // is built from that pointer.
    ui::ScopedMessageBoxPort boxes{boxPort};
};

// ---- the revenue analysis

// The value and workbook format a cell keeps for a spreadsheet; nothing for a text cell.
std::optional<std::pair<double, QString>> typed(const BookSheet& sheet, qint32 row, qint32 col)
{
    const BookCell* cell = sheet.cellAt(row, col);
    // A missing cell and a cell without a number give the same empty result, so a comparison with
    // Typed() does not tell the two apart.
    if (!cell || !cell->number)
        return std::nullopt;
    return std::pair{*cell->number, cell->numberFormat};
}

// The revenues 50, 30, 15 and 5 add up to 100. At a share of 80 the list takes 50, then 30,
// reaches 80 and stops, so C and D are left out.
TEST_F(RevenueWindowsTest, TheAccountsThatMakeTheShareComeLargestFirst)
{
    // The statistic answers in name order; the window sorts by falling revenue.
    server->rows = table(kByAccount, {account("B", D(30)), account("A", D(50)), account("D", D(5)), account("C", D(15))});
    reportState().ReportCondition = QStringLiteral("F_OPPCLSDATE >= '2026-01-01'");
    auto window = revenue("Account");
    // The own company is asked for first, then the statistic. The condition goes to the statistic
    // call unchanged; only the SELECT texts built by the windows wrap and qualify it.
    EXPECT_EQ(server->requests, QStringList({"VW_ACCOUNT_SELF",
                                             "RevenueAnalize|OpportunityMyOpportunity|F_OPPCLSDATE >= '2026-01-01'"}));
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(1, 1), QStringLiteral("Revenue Analysis"));
    EXPECT_EQ(work.text(4, 1), QStringLiteral("80% of Sales Revenue Produced by"));
    EXPECT_EQ(work.text(4, 13), QStringLiteral("Total Revenue: $100.00"));
    EXPECT_EQ(line(work, 6), QStringList({"Account", "Address", "City", "Province", "Zip", "Country/Area", "Revenue",
                                          "Percent"}));
    EXPECT_EQ(line(work, 7), QStringList({"A", "1 Main Street", "Lyon", "", "69001", "France", "$50.00", "50.00%"}));
    EXPECT_EQ(line(work, 8), QStringList({"B", "1 Main Street", "Lyon", "", "69001", "France", "$30.00", "30.00%"}));
    using Typed = std::optional<std::pair<double, QString>>;
    // The cell keeps the plain number beside its text "$50.00"; the currency sign lives in the
    // format, in quotes.
    EXPECT_EQ(typed(work, 7, 13), Typed({50.0, QStringLiteral("\"$\"#,##0.00")}));
    // A percentage is kept as a fraction: 50.00% is the number 0.5.
    EXPECT_EQ(typed(work, 7, 15), Typed({0.5, QStringLiteral("0.00%")}));
    EXPECT_EQ(typed(work, 7, 9), Typed()) << "a zip code stays text";
    // Reaching the share exactly is enough: 50 + 30 is 80 of 100, and no third account is added.
    EXPECT_TRUE(work.text(9, 1).isEmpty());
    // The total covers the unlisted accounts too. The two listed lines alone would give 80.
    EXPECT_EQ(window->Totals.TotalRev, 100);
    // The lines alternate plain and banded, starting plain.
    const quint32 grid = reportState().colours.GridBackColor;
    EXPECT_NE(work.style(7, 1).fillForeground, grid);
    EXPECT_EQ(work.style(8, 1).fillForeground, grid);
    EXPECT_EQ(window->pageBox().count(), 1);
    EXPECT_TRUE(boxPort->records().isEmpty());
}

// Each case changes the share and the rows and then builds a new window. With a share of 60, A
// alone brings 70 of 100 and ends the list, so the listed accounts may exceed the share.
TEST_F(RevenueWindowsTest, TheShareDecidesWhereTheAccountListStops)
{
    const struct {
        const char* share;
        QList<QList<Variant>> rows;
        QStringList listed;
        const char* total;
    } cases[] = {
        // every account above 0, neither the trailing zeros nor the Nulls
        {"100", {account("Z", N()), account("B", D(30)), account("A", D(50)), account("C", D(0)), account("D", D(0))},
         {"A", "B"}, "Total Revenue: $80.00"},
        // a first account of 70 % is the one line of 60 %
        {"60", {account("B", D(20)), account("A", D(70)), account("C", D(10))}, {"A"}, "Total Revenue: $100.00"},
        // no rows: the heading, the bands and a total of 0.00
        {"80", {}, {}, "Total Revenue: $0.00"},
    };
    for (const auto& c : cases) {
        server->rows = table(kByAccount, c.rows);
        reportState().ReportGroupTitle = QString::fromLatin1(c.share);
        auto window = revenue("Account");
        const BookSheet& work = window->workBook().currentSheet();
        EXPECT_EQ(names(work), c.listed) << c.share;
        EXPECT_EQ(work.text(4, 13), QString::fromLatin1(c.total)) << c.share;
        // The column headings are expected even when the server returns no rows.
        EXPECT_EQ(work.text(6, 1), QStringLiteral("Account")) << c.share;
    }
    EXPECT_TRUE(boxPort->records().isEmpty());
}

// "eighty" cannot be read as a percentage. The build stops with one message and the page box stays
// empty, so no half-built report is offered.
TEST_F(RevenueWindowsTest, ShareThatIsNoWholeNumberEndsTheBuildInABox)
{
    server->rows = table(kByAccount, {account("A", D(50))});
    reportState().ReportGroupTitle = QStringLiteral("eighty");
    auto window = revenue("Account");
    ASSERT_EQ(boxPort->records().size(), 1);
    EXPECT_EQ(window->pageBox().count(), 0);
}

// Zero and Null differ here. After sorting by falling revenue the order is 60, 40, 0, Null: li
// with 0 is still listed as "$0.00", while ann with Null ends the list. The account layout, by
// contrast, drops zeros even at a share of 100.
TEST_F(RevenueWindowsTest, SalesPeopleAreListedUpToTheFirstWithoutRevenue)
{
    server->rows = table(kByTeam, {{S("li"), S("Li"), S("Wei"), S("North"), D(0)},
                                   {S("ann"), S("Ann"), S("Bell"), S("North"), N()},
                                   {S("bo"), S("Bo"), S("Chen"), S("South"), D(60)},
                                   {S("cy"), S("Cy"), S("Dunn"), S("South"), D(40)}});
    reportState().ReportName = QStringLiteral("TeamRevenueAnalize");
    // The sales team layout needs no share. An empty title must not bring up the message that a
    // bad share causes in the account layout.
    reportState().ReportGroupTitle.clear();
    auto window = revenue("Team");
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(4, 1), QStringLiteral("Revenue by Sales Team"));
    EXPECT_EQ(line(work, 6), QStringList({"Sales Team", "Name", "", "Department", "", "", "Revenue", "Percent"}));
    // Given name and surname are joined into one text, given name first in English. The share is
    // taken from the total of 100, so 60 gives 60.00%.
    EXPECT_EQ(line(work, 7), QStringList({"bo", "Bo Chen", "", "South", "", "", "$60.00", "60.00%"}));
    EXPECT_EQ(line(work, 8), QStringList({"cy", "Cy Dunn", "", "South", "", "", "$40.00", "40.00%"}));
    EXPECT_EQ(line(work, 9), QStringList({"li", "Li Wei", "", "North", "", "", "$0.00", "0.00%"}));
    EXPECT_TRUE(work.text(10, 1).isEmpty());
}

// With a total of 0 a share would be 0 divided by 0. The lines must show 0.00% instead, and no
// message may appear.
TEST_F(RevenueWindowsTest, AGrandTotalOfZeroGivesSharesOfZero)
{
    server->rows = table(kByTeam, {{S("li"), S("Li"), S("Wei"), S("North"), D(0)}, {S("bo"), S("Bo"), S("Chen"), S("South"), D(0)}});
    auto window = revenue("Team");
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(7, 15), QStringLiteral("0.00%"));
    EXPECT_EQ(work.text(8, 15), QStringLiteral("0.00%"));
    EXPECT_EQ(work.text(4, 13), QStringLiteral("Total Revenue: $0.00"));
    EXPECT_TRUE(boxPort->records().isEmpty());
}

// This layout sends its own SELECT rather than the statistic call. The server gives Zeta before
// Alpha, so the expected order proves that the window sorts by name, not by revenue.
TEST_F(RevenueWindowsTest, AccountRevenueIsReadWithItsOwnSelectAndSortedByName)
{
    server->rows = table(kAccountRevenue, {{S("Zeta"), S("9 Rue"), S("Nice"), N(), N(), S("France"), D(1234.5)},
                                           {S("Alpha"), N(), N(), N(), N(), N(), N()}});
    reportState().ReportName = QStringLiteral("AccountRevenue");
    reportState().FrameName = QStringLiteral("AccountMyTeamAccount");
    reportState().ReportGroupTitle = QStringLiteral("Revenue per account");
    reportState().ReportUserID = 99; // a number the request carries names no scope
    // The bracketed names must become AC.F_ACCSNAME and AC.F_ACCTYPE, while '[x]' is a literal and
    // must stay as typed. The OR shows whether the condition is kept together in parentheses.
    reportState().ReportCondition = QStringLiteral("[F_ACCSNAME] = '[x]' OR [F_ACCTYPE] = 'Customer'");
    auto window = revenue("AccountRevenue");
    ASSERT_EQ(server->requests.size(), 2);
    // The team number is the session's 2, not the 99 in ReportUserID. The probability of 100 is
    // tested in the ON clause, so an account without such an opportunity keeps its row with a Null
    // sum; in the WHERE clause it would vanish. Grouping by F_ACCID keeps two accounts of the same
    // name apart.
    EXPECT_EQ(server->requests.at(1),
              QStringLiteral("SELECT AC.F_ACCSNAME, AC.M_ADDR_DETAIL, AC.M_ADDR_CITY, AC.M_ADDR_PROVINCE, "
                             "AC.M_ADDR_POSTALCODE, AC.M_ADDR_COUNTRY, SUM(OP.PFORE_REVENUE_X) AS revenue FROM "
                             "vw_account AC LEFT OUTER JOIN VW_OPPORTUNITY OP ON AC.F_ACCID = OP.F_ACCID AND "
                             "OP.ACL_ISPRIMARY = 1 AND OP.PFORE_PROBABILITY = 100 WHERE AC.ACL_ISPRIMARY = 1 AND "
                             "(AC.PRIM_TEAMID = 2 OR AC.PRIM_UPTEAMID = 2) AND (AC.F_ACCSNAME = '[x]' OR "
                             "AC.F_ACCTYPE = 'Customer') GROUP BY AC.F_ACCID, AC.F_ACCSNAME, AC.M_ADDR_DETAIL, "
                             "AC.M_ADDR_CITY, AC.M_ADDR_PROVINCE, AC.M_ADDR_POSTALCODE, AC.M_ADDR_COUNTRY"));
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(1, 1), QStringLiteral("Revenue per account"));
    EXPECT_TRUE(work.text(4, 1).isEmpty());
    // Alpha's Null counts as nothing in the total. This window writes amounts without a thousands
    // separator, unlike the profit windows with "1,000.00".
    EXPECT_EQ(work.text(4, 13), QStringLiteral("Total Revenue: $1234.50"));
    EXPECT_EQ(line(work, 6), QStringList({"Account", "Address", "City", "Province", "Zip", "Country/Area", "Revenue", ""}));
    // An account without revenue is listed with an empty amount, not "$0.00", and the percent
    // column stays blank in this layout.
    EXPECT_EQ(line(work, 7), QStringList({"Alpha", "", "", "", "", "", "", ""}));
    EXPECT_EQ(line(work, 8), QStringList({"Zeta", "9 Rue", "Nice", "", "", "France", "$1234.50", ""}));
}

// Without the total line the table moves up by one row: headings in row 5 and lines from row 6,
// where the other layouts use 6 and 7.
TEST_F(RevenueWindowsTest, ContactRevenueHasNeitherSubtitleNorTotal)
{
    server->rows = table(kContactRevenue, {{S("K2"), S("Wu"), S("Lan"), S("Acme"), D(10)},
                                           {S("K1"), S("Adams"), N(), S("Bolt"), N()}});
    reportState().ReportName = QStringLiteral("ContactRevenue");
    reportState().FrameName = QStringLiteral("ContactMyContact");
    reportState().ReportGroupTitle = QStringLiteral("Revenue per contact");
    auto window = revenue("ContactRevenue");
    // The request carries no condition, so the WHERE clause ends after the scope, without a
    // dangling AND or an empty pair of parentheses.
    EXPECT_EQ(server->requests.at(1),
              QStringLiteral("SELECT C.F_CNTCTID, C.F_SURNAME, C.F_GIVENNAME, C.ACC_SNAME, SUM(O.PFORE_REVENUE_X) AS "
                             "REVENUE FROM VW_CONTACT C LEFT OUTER JOIN TBLOPPVSCNTCT OVC ON C.F_CNTCTID = OVC.F_CNTCTID "
                             "LEFT OUTER JOIN VW_OPPORTUNITY O ON OVC.F_OPPID = O.F_OPPID AND O.PFORE_PROBABILITY = 100 "
                             "AND O.ACL_ISPRIMARY = 1 WHERE C.ACL_UID = 7 GROUP BY C.F_CNTCTID, C.F_SURNAME, "
                             "C.F_GIVENNAME, C.ACC_SNAME"));
    const BookSheet& work = window->workBook().currentSheet();
    // Heading, "100", "101", "103", the column headings, the lines.
    EXPECT_TRUE(work.text(4, 13).isEmpty());
    EXPECT_EQ(line(work, 5), QStringList({"Contacts", "Account", "", "", "", "", "Revenue", ""}));
    // The Null given name leaves the separating space behind, so the expected text is "Adams "
    // with a blank at its end.
    EXPECT_EQ(line(work, 6), QStringList({"Adams ", "Bolt", "", "", "", "", "", ""}));
    EXPECT_EQ(line(work, 7), QStringList({"Wu Lan", "Acme", "", "", "", "", "$10.00", ""}));
    // The last entry is the row after the last printed one: the lines end in row 7, so the single
    // page runs from 1 up to 8.
    EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 8}));
}

TEST_F(RevenueWindowsTest, ChineseSubtitleAndHeadings)
{
    // Must be set before the window is built, since the texts are written during the build.
    // TearDown removes the override again.
    text::setLanguageOverride(text::Language::Chinese);
    server->rows = table(kByAccount, {account("甲", D(10))});
    auto window = revenue("Account");
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(4, 1), QStringLiteral("80% 销售额对应的客户"));
    EXPECT_EQ(work.text(1, 1), QStringLiteral("销售额分析"));
    EXPECT_EQ(work.text(4, 13), QStringLiteral("销售总额： $10.00"));
}

// Two different ends are checked. A refused request puts the server's own text on the displayed
// sheet and opens no box; a company row without a currency sign opens a box.
TEST_F(RevenueWindowsTest, ServerFailuresReachTheFailurePath)
{
    server->answer = -1;
    server->error = ErrorInfo{0x80040201, QStringLiteral("QUORVEL Sales System - Data Server Monitor"),
                              QStringLiteral("Refused.")};
    auto window = revenue("Account");
    // The displayed book is read here, not the work book. The source and the description from
    // lastError are joined by one blank in the first cell.
    EXPECT_EQ(window->displayBook().currentSheet().text(1, 1),
              QStringLiteral("QUORVEL Sales System - Data Server Monitor Refused."));
    EXPECT_TRUE(boxPort->records().isEmpty());
    // An own company without a currency sign ends the build with a message that says so.
    server->answer = 0;
    // The row itself exists and only its values are Null, so this is not the case of an own
    // company that was not found.
    server->self = table({"CURR_SIGN", "CURR_CODE"}, {{N(), N()}});
    auto second = revenue("Account");
    // The first window added no record, so the single box belongs to the second one.
    ASSERT_EQ(boxPort->records().size(), 1);
    EXPECT_EQ(boxPort->records().first().request.text, revenueText(3051));
}

// ---- the sales profit and the service expenses

TEST_F(RevenueWindowsTest, SalesProfitSubtractsEmptyAmountsAsZero)
{
    // Profit is revenue less expense less product cost, with Null as 0: 1000 - 0 - 300 = 700 and
    // 200 - 50 - 0 = 150. The later date is given first, so the expected lines also check the
    // order by close date.
    server->rows = table(kSalesProfit, {{S("2026-05-02"), S("Second"), S("Bolt"), N(), D(200), D(50), N()},
                                        {S("2026-04-01"), S("First"), S("Acme"), D(0.25), D(1000), N(), D(300)}});
    auto window = open<SalesProfitWindow>("MySalesProfit");
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(1, 1), QStringLiteral("Profit"));
    EXPECT_EQ(work.text(4, 13), QStringLiteral("Currency USD"));
    EXPECT_EQ(line(work, 6), QStringList({"Close Date", "Opportunities", "Account", "Probability", "Revenue", "Expense",
                                          "Product Cost", "Profit"}));
    EXPECT_EQ(line(work, 7), QStringList({"2026-04-01", "First", "Acme", "25.00%", "1,000.00", "", "300.00", "700.00"}));
    EXPECT_EQ(line(work, 8), QStringList({"2026-05-02", "Second", "Bolt", "", "200.00", "50.00", "", "150.00"}));
    // A workbook reads the day, the probability and the amounts as numbers; an empty amount stays empty.
    using Typed = std::optional<std::pair<double, QString>>;
    // Spreadsheets count days from 30 December 1899, which makes 1 April 2026 day 46113.
    EXPECT_EQ(typed(work, 7, 1), Typed({46113.0, QStringLiteral("yyyy-mm-dd")}));
    EXPECT_EQ(typed(work, 7, 3), Typed());
    EXPECT_EQ(typed(work, 7, 7), Typed({0.25, QStringLiteral("0.00%")}));
    EXPECT_EQ(typed(work, 7, 9), Typed({1000.0, QStringLiteral("#,##0.00")}));
    EXPECT_EQ(typed(work, 7, 15), Typed({700.0, QStringLiteral("#,##0.00")}));
    // A Null probability must not turn into the number 0, or a spreadsheet would show 0.00% for an
    // unknown value.
    EXPECT_EQ(typed(work, 8, 7), Typed());
    EXPECT_EQ(typed(work, 10, 9), Typed({1200.0, QStringLiteral("#,##0.00")}));
    // Rows 9 and 10: the totals block, its figures in the second row.
    EXPECT_EQ(line(work, 10), QStringList({"", "Total Value", "", "", "1,200.00", "50.00", "300.00", "850.00"}));
    // 255 is the font colour these tests take for red. The total of 850 is positive and must not
    // have it.
    EXPECT_NE(work.style(10, 15).fontColor, 255u);
    EXPECT_EQ(window->Totals.Sum1, 1200);
    // The profit total agrees with the other three: 1200 - 50 - 300 = 850.
    EXPECT_EQ(window->Totals.Sum4, 850);
    // Two lines in rows 7 and 8 and the totals in 9 and 10 fill the page, so the closing entry is
    // 11.
    EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 11}));
}

TEST_F(RevenueWindowsTest, TheProfitTotalIsRedOnlyBelowZero)
{
    // 1000 - 1500 gives -500 and red; 1000 - 1000 gives exactly 0 and stays uncoloured, which
    // fixes the limit at below zero rather than zero or less.
    for (const auto& [expense, red] : {std::pair{D(1500), true}, {D(1000), false}}) {
        server->rows = table(kSalesProfit, {{S("2026-04-01"), S("First"), S("Acme"), D(1), D(1000), expense, N()}});
        auto window = open<SalesProfitWindow>("AllSalesProfit");
        const BookSheet& work = window->workBook().currentSheet();
        // With one line in row 7 the totals block takes rows 8 and 9, so its figures stand in row
        // 9.
        EXPECT_EQ(work.style(9, 15).fontColor == 255u, red) << work.text(9, 15).toStdString();
        EXPECT_EQ(work.text(9, 15), red ? QStringLiteral("-500.00") : QStringLiteral("0.00"));
        // A single line's loss is not coloured.
        EXPECT_NE(work.style(7, 15).fontColor, 255u);
    }
}

TEST_F(RevenueWindowsTest, ServiceExpensesListClosedRequests)
{
    // R2 covers the edge cases: a close date with a time of day, which is cut to the date, a
    // contact without a surname, which is shown as no name at all, and a Null expense.
    server->rows = table(kServiceExpense, {{S("R2"), S("2026-06-03 14:30:00"), S("SR-2"), S("Bolt"), N(), S("Ann"), N()},
                                           {S("R1"), S("2026-06-01"), S("SR-1"), S("Acme"), S("Li"), S("Wei"), D(80.5)}});
    reportState().ReportCondition = QStringLiteral("F_SRNO <> ''");
    auto window = open<SalesProfitWindow>("ServiceExpense", "AvailableService");
    EXPECT_EQ(server->requests.at(1), QStringLiteral("ServiceExpense|AvailableService|F_SRNO <> ''"));
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(4, 13), QStringLiteral("Currency USD"));
    EXPECT_EQ(line(work, 6), QStringList({"Close Date", "SR #", "Account", "Contacts", "", "Expense", "", ""}));
    EXPECT_EQ(line(work, 7), QStringList({"2026-06-01", "SR-1", "Acme", "Li Wei", "", "80.50", "", ""}));
    EXPECT_EQ(line(work, 8), QStringList({"2026-06-03", "SR-2", "Bolt", "", "", "", "", ""}));
    // Only the expense is added up: 80.50 with the Null as 0. The columns this layout leaves blank
    // stay blank in the totals too.
    EXPECT_EQ(line(work, 10), QStringList({"", "Total Value", "", "", "", "80.50", "", ""}));
}

// AND binds tighter than OR, so without the parentheses "OR 1 = 1" would lift the scope and return
// every opportunity. The expected texts are compared in full, blanks included.
TEST_F(RevenueWindowsTest, ProfitScopesComeFromTheSessionAndKeepTheConditionInside)
{
    server->rows = table(kSalesProfit, {});
    reportState().ReportUserID = 3; // another team's number in the request changes nothing
    reportState().ReportCondition = QStringLiteral("F_OPPNAME = 'a' OR 1 = 1");
    const QString select = QStringLiteral(" SUM(F_EPTTAMOUNT) AS EXP_COST,SUM(PRD_COST) AS P_COST  FROM VW_OPPVSCOSTEXP WHERE ");
    const QString group = QStringLiteral(" AND (F_OPPNAME = 'a' OR 1 = 1) GROUP BY F_OPPCLSDATE,F_OPPID,F_OPPNAME, F_ACCID,"
                                         "ACC_SNAME,FORE_PROBABILITY,PFORE_PROBABILITY,FORE_REVENUE_X, PFORE_REVENUE_X");
    // The user's own report reads the FORE_ columns, while the team and the company-wide reports
    // read the PFORE_ ones and are limited to ACL_ISPRIMARY = 1.
    const struct {
        const char* report;
        QString query;
    } cases[] = {
        {"MySalesProfit", "SELECT F_OPPCLSDATE,F_OPPNAME,ACC_SNAME, FORE_PROBABILITY AS PROBABILITY,FORE_REVENUE_X AS "
                          "REVENUE," + select + " ACL_UID=7" + group},
        {"MyTeamSalesProfit", "SELECT F_OPPCLSDATE,F_OPPNAME,ACC_SNAME, PFORE_PROBABILITY AS PROBABILITY,PFORE_REVENUE_X "
                              "AS REVENUE," + select + "ACL_ISPRIMARY = 1 AND (PRIM_TEAMID = 2 OR PRIM_UPTEAMID= 2)" + group},
        {"AllSalesProfit", "SELECT F_OPPCLSDATE,F_OPPNAME,ACC_SNAME,  PFORE_PROBABILITY AS PROBABILITY,PFORE_REVENUE_X "
                           "AS REVENUE," + select + "ACL_ISPRIMARY = 1" + group},
    };
    for (const auto& c : cases) {
        // Emptied for each window so that entry 0 is the own company and entry 1 the SELECT under
        // test.
        server->requests.clear();
        auto window = open<SalesProfitWindow>(c.report);
        ASSERT_EQ(server->requests.size(), 2) << c.report;
        EXPECT_EQ(server->requests.at(1), c.query) << c.report;
        // No rows: the heading, the bands and totals of 0.00.
        EXPECT_EQ(window->workBook().currentSheet().text(8, 15), QStringLiteral("0.00")) << c.report;
    }
    // A user without a team has no team's opportunities.
    server->me.team = 0;
    // Team 0 is written as -1. With 0 in the text, rows that carry 0 as their team number would
    // match.
    EXPECT_TRUE(salesProfitQuery(QStringLiteral("MyTeamSalesProfit"), 7, 0, {})
                    .contains(QLatin1String("(PRIM_TEAMID = -1 OR PRIM_UPTEAMID= -1)")));
    EXPECT_TRUE(boxPort->records().isEmpty());
}

// ---- the account profit

TEST_F(RevenueWindowsTest, AccountProfitByShareOfTheProfit)
{
    // Profits: Acme 600, Bolt 300, Core 100 (a Null cost counts 0), Dune 0 (no revenue).
    const QList<QList<Variant>> rows{{S("Core"), S("Partner"), D(100), N(), N()},
                                     {S("Acme"), S("Customer"), D(1000), D(100), D(300)},
                                     {S("Dune"), N(), N(), N(), N()},
                                     {S("Bolt"), S("Customer"), D(500), D(200), N()}};
    // The profits add up to 1000. At 80 the list needs 800: Acme brings 600, Bolt makes it 900,
    // and it stops. At 0 the first account is still listed, and at 100 Dune appears although Core
    // already completes the 1000. The total covers the listed accounts only, so it reads 900.00 at
    // 80.
    const struct {
        qint32 share;
        QStringList listed;
        const char* profit;
    } cases[] = {
        {100, {"Acme", "Bolt", "Core", "Dune"}, "1,000.00"},
        {80, {"Acme", "Bolt"}, "900.00"},
        {0, {"Acme"}, "600.00"},
    };
    for (const auto& c : cases) {
        server->rows = table(kAccountProfit, rows);
        // This report takes its share from ReportUserID, which is why the scope cannot be read
        // from that field.
        reportState().ReportUserID = c.share;
        auto window = open<AccountProfitWindow>("AccountProfit", "AccountMyAccount");
        const BookSheet& work = window->workBook().currentSheet();
        EXPECT_EQ(names(work, 3), c.listed) << c.share;
        // The lines start in row 7 and one blank row follows them: two accounts put the figures in
        // row 10.
        const qint32 totals = 7 + qint32(c.listed.size()) + 1;
        EXPECT_EQ(work.text(totals, 3), QStringLiteral("Total Value")) << c.share;
        EXPECT_EQ(work.text(totals, 15), QString::fromLatin1(c.profit)) << c.share;
    }
    reportState().ReportUserID = 100;
    const auto byName = open<AccountProfitWindow>("AccountProfit", "AccountMyAccount");
    const BookSheet& work = byName->workBook().currentSheet();
    EXPECT_EQ(line(work, 6), QStringList({"", "Account", "Account Type", "", "Revenue", "Expense", "Product Cost", "Profit"}));
    EXPECT_EQ(line(work, 7), QStringList({"", "Acme", "Customer", "", "1,000.00", "100.00", "300.00", "600.00"}));
    EXPECT_EQ(line(work, 9), QStringList({"", "Core", "Partner", "", "100.00", "", "", "100.00"}));
    // The sums are made in two steps. The inner SELECT groups by opportunity and its revenue, so
    // several cost rows of one opportunity do not multiply that revenue; the outer one then adds
    // the opportunities up per account. The request of the window opened last is compared, since
    // those of the earlier windows are still in the list.
    EXPECT_EQ(server->requests.last(),
              QStringLiteral("SELECT F_ACCSNAME,F_ACCTYPE,SUM(REVENUE_X) AS REVENUE,SUM(EXPENSE_X) AS EXPENSE,"
                             "SUM(PRDCOST_X) AS PRDCOST From (SELECT F_ACCID,F_ACCSNAME,F_ACCTYPE,F_OPPID,"
                             "PFORE_REVENUE_X AS REVENUE_X,SUM(F_EPTTAMOUNT) AS EXPENSE_X,SUM(PRD_COST) AS PRDCOST_X  "
                             "FROM VW_ACCVSCOSTEXP WHERE ACL_UID=7 GROUP BY F_ACCID, F_ACCSNAME,F_ACCTYPE,F_OPPID,"
                             "PFORE_REVENUE_X) AS SECSOUR GROUP BY F_ACCID, F_ACCSNAME,F_ACCTYPE"));
    EXPECT_TRUE(boxPort->records().isEmpty());
}

TEST_F(RevenueWindowsTest, AccountProfitScopesAndTheChineseCurrencyLine)
{
    EXPECT_TRUE(accountProfitQuery(QStringLiteral("AccountMyTeamAccount"), 7, 2, QStringLiteral("a = 1 OR b = 2"))
                    .contains(QLatin1String("WHERE ACL_ISPRIMARY = 1 AND (PRIM_TEAMID = 2 OR PRIM_UPTEAMID= 2) AND (a = 1 "
                                            "OR b = 2) GROUP BY")));
    // An empty condition adds nothing, so GROUP BY follows the scope directly.
    EXPECT_TRUE(accountProfitQuery(QStringLiteral("AccountAllAccount"), 7, 2, {})
                    .contains(QLatin1String("WHERE ACL_ISPRIMARY=1 GROUP BY")));
    EXPECT_TRUE(accountProfitQuery(QStringLiteral("OpportunityMyOpportunity"), 7, 2, QStringLiteral("a = 1"))
                    .contains(QLatin1String("WHERE  GROUP BY")));
    text::setLanguageOverride(text::Language::Chinese);
    // 100 - 300 gives a loss of 200, so the total in row 9 is negative and must be red in the
    // Chinese layout as well.
    server->rows = table(kAccountProfit, {{S("Acme"), S("Customer"), D(100), D(300), N()}});
    reportState().ReportUserID = 100;
    auto window = open<AccountProfitWindow>("AccountProfit", "AccountAllAccount");
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(4, 13), QStringLiteral("货币： USD"));
    EXPECT_EQ(work.text(6, 15), QStringLiteral("毛利"));
    EXPECT_EQ(work.text(9, 15), QStringLiteral("-200.00"));
    EXPECT_EQ(work.style(9, 15).fontColor, 255u);
}

// The windows are created by name through the table, so these names have to stay as they are for
// callers that open them this way.
TEST_F(RevenueWindowsTest, TheEntryOpensTheThreeWindows)
{
    registerReportWindows();
    const ReportWindowTable& windows = ReportWindowTable::instance();
    for (const char* name : {"FrmRevenueAnalize", "FrmSalesProfit", "FrmAccountProfit"})
        EXPECT_TRUE(windows.contains(QLatin1String(name))) << name;
    const std::unique_ptr<ReportWindow> w =
        windows.create(QStringLiteral("FrmRevenueAnalize"), ReportWindowOptions{QStringLiteral("Team"), {}});
    // Proves both that something was created and that it is of the right class; it also guards the
    // cast in the next check against a null pointer.
    ASSERT_TRUE(dynamic_cast<RevenueAnalysisWindow*>(w.get()));
    EXPECT_EQ(dynamic_cast<RevenueAnalysisWindow*>(w.get())->mGroupBy, QStringLiteral("Team"));
}

} // namespace
} // namespace qv::reports
