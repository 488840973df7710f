// The price list, product statistics, product inventory and inventory statistics windows, offscreen,
// over a recording data server: the rows each lays, the texts and formats of its cells, its page
// breaks, what it asks the server, and its failures.
#include "productreportwindows.h"

#include "recordfixture.h"

#include "clsgetrecord.h"
#include "registerreportwindows.h"
#include "reportstate.h"
#include "reportwindowtable.h"

#include "bookpainter.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLocale>

namespace qv::reports {
namespace {

using test::D;
using test::Day;
using test::L;
using test::N;
using test::S;
using test::table;

// The data server of the four windows; every request is recorded.
class FakeServer : public ReportDataPort, public ProductReportDataPort {
public:
    // OpenRecordset hands this out for whatever frame it does not recognise as the discount frame,
    // so a test without a matching price list has to empty it.
    Recordset head;
    Recordset discounts;
    Recordset groups;
    Recordset detail;
    Recordset products;
    Recordset sums;
    Recordset statistic;
    // The numbers 7 and 3 turn up in the expected scopes as ACL_UID = 7 and PRIM_TEAMID = 3. They
    // differ from the 99 and 98 that SetUp puts into the report state, so a query shows which of
    // the two sources it was built from.
    SessionUser user{7, 3};
    // A negative value makes GetReport, OpenRecordsetByString and GetStatistic return it before
    // they assign a recordset. OpenRecordset does not look at it and answers 0 regardless.
    qint32 answer = 0;
    // This is handed out by lastError whatever the answer was. The failing query test expects the
    // second and third parts on the sheet, joined by one blank.
    ErrorInfo error{quint32(-2147467259), QStringLiteral("QUORVEL Sales System - Data Server Monitor"),
                    QStringLiteral("refused")};
    // One entry per call in call order, the arguments joined by a bar. An empty last argument
    // therefore leaves a trailing bar, as in "InventoryStatus|ProductOurProduct|", and the
    // expected strings must keep it.
    QStringList requests;

    qint32 GetReport(Recordset& g, Recordset& d, const QString& reportName, const QString& frameName,
                     const QString& condition, const QString& orderBy) override
    {
        // Recorded ahead of the failure check, so a refused request is listed as well.
        requests << QStringList{reportName, frameName, condition, orderBy}.join(u'|');
        if (answer < 0)
            return answer;
        g = groups;
        d = detail;
        return 0;
    }
    qint32 OpenRecordset(Recordset& rs, const QString& frameName, const QString& condition) override
    {
        requests << QStringList{frameName, condition}.join(u'|');
        // The comparison is case sensitive and names only the discount frame. The price list asks
        // for its heading under the lower-case "pricepricelist", which falls through to head.
        rs = frameName == QLatin1String("PricePriceDetailEx") ? discounts : head;
        return 0;
    }
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        requests << query;
        if (answer < 0)
            return answer;
        // The product statistics send both of their queries through this one call. Only the totals
        // query contains "SUM(", the product list being a SELECT DISTINCT without it, so a change
        // to the wording of either query must keep that difference.
        rs = query.contains(QLatin1String("SUM(")) ? sums : products;
        return 0;
    }
    qint32 GetStatistic(Recordset& rs, const QString& name, const QString& frameName, const QString& condition) override
    {
        requests << QStringList{name, frameName, condition}.join(u'|');
        if (answer < 0)
            return answer;
        rs = statistic;
        return 0;
    }
    Result<SessionUser> sessionUser() override { return user; }
    ErrorInfo lastError() override { return error; }
};

// The list has no currency sign here; tests that look at the lowest price or the discounts append
// CURR_SIGN themselves.
const QStringList kHeadColumns{"F_PLID", "F_PLNAME", "F_EDATE", "F_TDATE"};
// priceItem fills its cells by position in this order, so a column added or moved here has to be
// added or moved there too. F_LOWPRICE and F_PRDID are appended only by the tests that need them.
const QStringList kItemColumns{"PRD_NO",        "PRD_NAME",   "PRD_SPEC", "PRDLINE_DESCRIPT",
                               "PRDTMPLT_UNIT", "F_CATPRICE", "CURR_SIGN"};

// Only the number, the price and the sign vary between items. Leaving out the sign gives a dollar
// item, while passing N() gives a price without a sign.
QList<Variant> priceItem(const char* number, Variant price, Variant sign = S("$"))
{
    return {S(number), S("Laser printer"), S("LP-2"), S("Office"), S("pcs"), price, sign};
}

// The quantities stand here as good, bad, total, whereas the window prints the total first.
const QStringList kStockColumns{"F_PRDID",      "F_PRDNAME", "F_PRDNO",  "F_PRDSPEC", "F_INVNAME", "ACC_SNAME",
                                "F_ADDRDETAIL", "GOOD_QTY",  "BAD_QTY",  "TOTAL_QTY", "PRDTMPLT_UNIT"};
const QStringList kStatColumns{"F_ACCID", "ACC_SNAME", "F_PRDID", "F_PRDNAME",       "F_PRDNO",
                               "F_PRDSPEC", "INVSTATUS_IDX", "INVSTATUS", "INVSTATUS_CNAME", "QTY"};

// The one product text serves as both the product's id and its name. Status 1 gives the in stock
// texts and any other number the damaged ones, in English and Chinese, so a row's language shows
// which status column was read.
QList<Variant> statRow(Variant account, Variant name, const char* product, int status, double qty)
{
    return {account, name, S(product), S(product), S("N-1"), S("S-1"), L(status),
            S(status == 1 ? "In stock" : "Damaged"), S(status == 1 ? "在库" : "损坏"), D(qty)};
}

// Each test fills the server's recordsets and the shared report state first, then builds a window
// through loaded or priceList, and finally reads the cells, the page breaks and the recorded
// requests or message boxes.
class ProductWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        // Number formatting can follow the default locale, so it is pinned; "1,203pcs" in the
        // inventory test relies on a comma as the group separator.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        server = std::make_shared<FakeServer>();
        setReportDataPort(server);
        setProductReportDataPort(server);
        // The report state is shared by the tests and must be put back here. ReportName and
        // FrameName are not among the fields reset, so a test whose expected request contains them
        // has to set them itself.
        ReportState& state = reportState();
        state.ReportCondition.clear();
        state.ReportSortOrder.clear();
        state.ReportGroupTitle.clear();
        state.ReportType = 0;
        state.LastRecordWritten = false;
        state.ReportUserID = 99; // the caller's ids, which the scope never takes
        state.ReportTeamID = 98;
        state.ReportOpenMode = Enum_PrdReportMode::E_MyPrdReport;
        // A one-row price list is the default; tests about its dates, its sign or its absence
        // replace it before they build the window.
        server->head = table(kHeadColumns, {{S("PL1"), S("Spring 2004"), Day(2004, 1, 1), Day(2004, 12, 31)}});
    }
    void TearDown() override
    {
        // The ports, the language and the locale are process-wide settings, so they are undone
        // here to keep a later test from reaching this test's server or its language.
        setReportDataPort(nullptr);
        setProductReportDataPort(nullptr);
        text::setLanguageOverride(std::nullopt);
        QLocale::setDefault(QLocale::system());
    }

    // The window reads the report state and the server's answers during load, so both must be set
    // before this call. A second load overwrites the shared page breaks and current row, so these
    // must be checked before the next window is built.
    template <class W, class... Args>
    std::unique_ptr<W> loaded(Args&&... args)
    {
        auto window = std::make_unique<W>(std::forward<Args>(args)...);
        window->load();
        return window;
    }
    // For this window the condition holds the bare id of the list and not a filter. The id
    // contains a quote on purpose, so the requests show it doubled. The three fields are set on
    // each call, which lets a loop build the window repeatedly.
    std::unique_ptr<PriceListWindow> priceList()
    {
        ReportState& state = reportState();
        state.ReportName = QStringLiteral("PriceItemByProductTemplate");
        state.FrameName = QStringLiteral("PricePriceList");
        state.ReportCondition = QStringLiteral("PL'1");
        return loaded<PriceListWindow>();
    }

    std::shared_ptr<FakeServer> server;
    // Must stay declared above boxes: members are initialised in declaration order, and boxes is
    // constructed from this pointer.
    std::shared_ptr<ui::RecordingMessageBoxPort> boxPort = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort boxes{boxPort};
};

// ---- the price list

TEST_F(ProductWindowsTest, APriceListWithoutItemsIsItsHeadingAndValidityOnOnePage)
{
    server->groups = table({"V", "N"}, {});
    server->detail = table(kItemColumns, {});
    auto window = priceList();
    // The order matters as well as the text: first the list itself, then its discounts, then the
    // items. The id PL'1 becomes 'PL''1' in each, and the bar at the end of the third is the empty
    // sort order.
    EXPECT_EQ(server->requests, (QStringList{"pricepricelist|F_PLID = 'PL''1'", "PricePriceDetailEx|F_PLID = 'PL''1'",
                                             "PriceItemByProductTemplate|PricePriceList|F_PLID = 'PL''1'|"}));
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(1, 1), QStringLiteral("Spring 2004"));
    EXPECT_TRUE(work.text(2, 1).isEmpty());
    EXPECT_EQ(work.text(3, 1), QStringLiteral("Validity 2004-01-01 to 2004-12-31"));
    EXPECT_EQ(work.style(3, 1).border(Side::Bottom).style, LineStyle::Thin);
    // The last entry is the first row after the content, not the start of another page. Rows 1 to
    // 3 are used here, so the entries are 1 and 4, and two entries mean one page.
    EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 4}));
    EXPECT_EQ(window->pageBox().count(), 1);
    EXPECT_EQ(window->statusBar(), nullptr);
    EXPECT_TRUE(boxPort->records().isEmpty());
}

// The validity line by the dates the list has.
TEST_F(ProductWindowsTest, TheValidityLineShowsTheDatesThereAre)
{
    struct Case {
        const char* name;
        Variant from;
        Variant to;
        const char* line;
    };
    // A missing date leaves its place empty but keeps the words around it. Without a first day the
    // blank after "Validity" and the blank before "to" meet, hence the two blanks; only when both
    // dates are missing is the text dropped altogether.
    const Case cases[] = {
        {"both", Day(2004, 1, 1), Day(2004, 12, 31), "Validity 2004-01-01 to 2004-12-31"},
        {"only the last day", N(), Day(2004, 12, 31), "Validity  to 2004-12-31"},
        {"only the first day", Day(2004, 1, 1), N(), "Validity 2004-01-01 to "},
        {"neither", N(), N(), ""},
    };
    for (const Case& c : cases) {
        server->head = table(kHeadColumns, {{S("PL1"), S("List"), c.from, c.to}});
        server->groups = table({"V", "N"}, {});
        server->detail = table(kItemColumns, {});
        auto window = priceList();
        const BookSheet& work = window->workBook().currentSheet();
        EXPECT_EQ(work.text(3, 1), QString::fromUtf8(c.line)) << c.name;
        // The rule under the line belongs to the row and not to its text, so it is expected even
        // in the case where the line is empty.
        EXPECT_EQ(work.style(3, 1).border(Side::Bottom).style, LineStyle::Thin) << c.name;
    }
}

TEST_F(ProductWindowsTest, PriceGroupsCaptionTheirTemplateAndBandFromTheirFirstLine)
{
    // The counts alone share out the detail rows, in the order they come: the first group takes
    // row 1 (A-1) and the second the next three (P-1 to P-3). The counts must add up to the rows
    // given below.
    server->groups = table({"V", "N"}, {{N(), L(1)}, {S("Printers"), L(3)}});
    server->detail = table(kItemColumns, {priceItem("A-1", D(12.5)), priceItem("P-1", D(1234.567)),
                                          priceItem("P-2", N()), priceItem("P-3", D(7), N())});
    auto window = priceList();
    const BookSheet& work = window->workBook().currentSheet();
    // 1 heading, 2-3 validity over the first group's spacing rows, 4 caption, 5 spacing, 6 headings,
    // 7 line; 8-9 spacing, 10 caption, 11 spacing, 12 headings, 13-15 lines; 16-17 the two rows "020" adds.
    EXPECT_EQ(work.text(3, 1), QStringLiteral("Validity 2004-01-01 to 2004-12-31"));
    EXPECT_TRUE(work.text(4, 1).isEmpty()) << "a Null template gives an empty caption";
    EXPECT_EQ(work.text(6, 1), QStringLiteral("Part No."));
    EXPECT_EQ(work.text(6, 11), QStringLiteral("Unit Price"));
    EXPECT_EQ(QStringList({work.text(7, 1), work.text(7, 3), work.text(7, 5), work.text(7, 7), work.text(7, 9),
                           work.text(7, 11)}),
              QStringList({"A-1", "Laser printer", "LP-2", "Office", "pcs", "$12.50"}));
    EXPECT_EQ(work.text(10, 1), QStringLiteral("Printers"));
    // Two decimals, rounded: 1234.567 gives 1234.57.
    EXPECT_EQ(work.text(13, 11), QStringLiteral("$1234.57")) << "no grouping";
    EXPECT_TRUE(work.text(14, 11).isEmpty()) << "no price, no sign";
    EXPECT_EQ(work.text(15, 11), QStringLiteral("7.00")) << "a price without a sign";
    // The shading alternates line by line within a group, so of the three lines in rows 13 to 15
    // only the middle one has this colour.
    const quint32 grid = reportState().colours.GridBackColor;
    EXPECT_NE(work.style(13, 1).fillForeground, grid) << "each group starts plain";
    EXPECT_EQ(work.style(14, 1).fillForeground, grid);
    EXPECT_NE(work.style(15, 1).fillForeground, grid);
    // The last line is in row 15 and two more rows follow it, so the next free row is 18.
    EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 18}));
}

// Beside the price the lowest price and the quantity discounts, a step a line in the order of the
// quantities whatever the order read, a product's key matched in any letter case; a long name wraps
// in its column (the row grows) rather than shrinking.
TEST_F(ProductWindowsTest, PriceItemsShowTheirLowestPriceAndQuantityDiscounts)
{
    server->head = table(kHeadColumns + QStringList{"CURR_SIGN"},
                         {{S("PL1"), S("Spring 2004"), Day(2004, 1, 1), Day(2004, 12, 31), S("$")}});
    const QStringList columns = kItemColumns + QStringList{"F_LOWPRICE", "F_PRDID"};
    const QString longName = QStringLiteral("Laser printer with duplex unit, network card and a second paper tray");
    server->groups = table({"V", "N"}, {{S("Printers"), L(2)}});
    // The item's key is written p1 here and P1 in the discounts below, which is what puts the
    // matching of letter case to the test.
    server->detail = table(columns, {{S("A-1"), S(longName.toUtf8().constData()), S("LP-2"), S("Office"), S("pcs"),
                                      D(120), S("$"), D(99.5), S("p1")},
                                     {S("A-2"), S("Toner"), N(), N(), S("box"), D(30), S("$"), N(), S("P2")}});
    // The steps come as 50, 10 and Null. A Null start counts as 0 and so sorts first, and a Null
    // upper limit makes an open step, "50+". A Null price leaves nothing after the colon. These
    // rows have no sign column, so the $ before the step prices has to come from the list or the
    // item.
    server->discounts = table({"F_PRDID", "F_ZBEGINPOINT", "F_ZUPPERLIMIT", "F_DIUPRICE"},
                              {{S("P1"), D(50), N(), D(90)}, {S("P1"), D(10), D(49), D(110)}, {S("P1"), N(), D(9), N()}});
    auto window = priceList();
    ASSERT_TRUE(boxPort->records().isEmpty());
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(6, 13), QStringLiteral("Lowest Price"));
    EXPECT_EQ(work.text(6, 15), QStringLiteral("Quantity Discounts"));
    EXPECT_EQ(work.text(7, 3), longName) << "the whole name";
    EXPECT_TRUE(work.style(7, 3).wrap) << "a long name wraps";
    EXPECT_EQ(work.text(7, 13), QStringLiteral("$99.50"));
    EXPECT_EQ(work.text(7, 15), QStringLiteral("0 - 9: \n10 - 49: $110.00\n50+: $90.00"));
    EXPECT_TRUE(work.text(8, 13).isEmpty()) << "no lowest price";
    // No discount row has the key P2, so the cell stays empty and does not pick up the steps of
    // the item above.
    EXPECT_TRUE(work.text(8, 15).isEmpty()) << "no discounts";
}

// Every column heading fits its column in both languages: it wraps at blanks, its longest word is
// narrower than the column and its lines are no taller than the heading row, so no heading runs into
// the next one or is drawn smaller; the columns together fit the page.
TEST_F(ProductWindowsTest, ThePriceListHeadingsFitTheirColumns)
{
    server->head = table(kHeadColumns + QStringList{"CURR_SIGN"},
                         {{S("PL1"), S("Spring 2004"), Day(2004, 1, 1), Day(2004, 12, 31), S("$")}});
    server->groups = table({"V", "N"}, {{S("Printers"), L(1)}});
    server->detail = table(kItemColumns + QStringList{"F_LOWPRICE", "F_PRDID"},
                           {{S("A-1"), S("Toner"), N(), N(), S("box"), D(30), S("$"), D(25), S("P1")}});
    for (const text::Language language : {text::Language::English, text::Language::Chinese}) {
        SCOPED_TRACE(language == text::Language::English ? "English" : "Chinese");
        // The headings take their language while the window is built, so the override has to come
        // before priceList.
        text::setLanguageOverride(language);
        auto window = priceList();
        ASSERT_TRUE(boxPort->records().isEmpty());
        const BookSheet& work = window->workBook().currentSheet();
        qint64 sheetWidth = 0;
        // The even columns count too: they hold no heading but take up width on the page.
        for (qint32 column = 1; column <= 15; ++column)
            sheetWidth += columnWidthTwips(work.columnWidth(column));
        const BookPageSetup& page = work.pageSetup();
        // A4 is 210 mm wide, and 210 / 25.4 * 1440 is about 11906 twips. What is left after both
        // margins is the room for the fifteen columns.
        EXPECT_LE(sheetWidth, 11906 - page.marginLeft - page.marginRight) << "the portrait A4 page";
        // The headings stand in the odd columns only, so the loop goes in steps of two and checks
        // eight of them.
        for (qint32 column = 1; column <= 15; column += 2) {
            const QString heading = work.text(6, column);
            SCOPED_TRACE(heading.toStdString());
            ASSERT_FALSE(heading.isEmpty());
            const BookStyle& style = work.style(6, column);
            EXPECT_TRUE(style.wrap);
            const qint64 width = columnWidthTwips(work.columnWidth(column));
            const QFontMetricsF metrics(BookPainter::cellFont(style));
            // Wrapping can break only between words, so the longest word decides whether a column
            // is wide enough. A heading without blanks counts as a single word and must fit whole.
            // The padding is taken twice, once for each side of the cell.
            for (const QString& word : heading.split(u' ', Qt::SkipEmptyParts))
                EXPECT_LE(metrics.horizontalAdvance(word) + 2 * BookPainter::kPadX, double(width)) << word.toStdString();
            EXPECT_LE(BookPainter::textHeightTwips(style, heading, width), qint64(work.rowHeight(6)));
        }
    }
}

// A page break repeats the heading and the group's headings, never the validity line; more than
// 32,767 items lay out.
TEST_F(ProductWindowsTest, APriceListPagesPastItsFirstPageAndPast32767Items)
{
    // SetUp leaves the type at 0; the page breaks with repeated headings are checked under type 1.
    reportState().ReportType = 1;
    QList<QList<Variant>> items;
    for (int i = 0; i < 32'800; ++i)
        items.append(priceItem("X", D(i)));
    // 60 and 32,740 make the 32,800 items, just past the largest signed 16-bit number. The first
    // group is long enough to run over the first page, which is why the second page is expected to
    // open under "Ink" and not under "Paper".
    server->groups = table({"V", "N"}, {{S("Ink"), L(60)}, {S("Paper"), L(32'740)}});
    server->detail = table(kItemColumns, items);
    auto window = priceList();
    EXPECT_TRUE(boxPort->records().isEmpty());
    // The offset counts the detail rows used up, so at the end it equals the number of items.
    EXPECT_EQ(window->DetailOffset, 32'800);
    const ReportState& state = reportState();
    // More than three entries means at least three pages, since the last entry only marks the end.
    // It also ensures that at(1) below exists.
    ASSERT_GT(state.PageBreaks.size(), 3);
    const BookSheet& work = window->workBook().currentSheet();
    // The second entry is the first row of page two. The heading stands in that row and the
    // caption three rows further down, the same distance as between rows 1 and 4 on the first
    // page.
    const qint32 second = state.PageBreaks.at(1);
    EXPECT_EQ(work.text(second, 1), QStringLiteral("Spring 2004"));
    EXPECT_EQ(work.text(second + 3, 1), QStringLiteral("Ink")) << "the group's caption on the new page";
    int validity = 0;
    // CurrentRow is the next row to be written, so the scan stops before it.
    for (qint32 row = 1; row < state.CurrentRow; ++row)
        validity += work.text(row, 1).startsWith(QLatin1String("Validity")) ? 1 : 0;
    EXPECT_EQ(validity, 1);
}

TEST_F(ProductWindowsTest, APriceListThatIsNotThereEndsInABox)
{
    // With no row for the list there is nothing to head the report with: the load ends in one
    // message box and no page is added.
    server->head = table(kHeadColumns, {});
    auto window = priceList();
    ASSERT_EQ(boxPort->records().size(), 1);
    EXPECT_TRUE(boxPort->records().first().request.text.contains(QLatin1String("price list")));
    EXPECT_EQ(window->pageBox().count(), 0);
}

// ---- the product statistics

TEST_F(ProductWindowsTest, TheStatisticsScopeIsTheSessionsUserAndTeam)
{
    struct Case {
        Enum_PrdReportMode mode;
        const char* condition;
        const char* where;
    };
    // The caller's condition is put in brackets before it is joined to the scope. Without them
    // "ACL_ISPRIMARY = 1 AND F_PRDNO = 'X' OR 1 = 1" would be true for every row, because AND
    // binds tighter than OR. An empty condition adds neither AND nor brackets.
    const Case cases[] = {
        {Enum_PrdReportMode::E_MyPrdReport, "", "ACL_UID = 7"},
        {Enum_PrdReportMode::E_MyTeamPrdReport, "", "ACL_ISPRIMARY = 1 AND (PRIM_TEAMID = 3 OR PRIM_UPTEAMID = 3)"},
        {Enum_PrdReportMode::E_AllPrdReport, "F_PRDNO = 'X' OR 1 = 1", "ACL_ISPRIMARY = 1 AND (F_PRDNO = 'X' OR 1 = 1)"},
    };
    for (const Case& c : cases) {
        // The comparison below covers the whole list of requests, so each case starts from an
        // empty one. It also shows that without products the totals are not asked for.
        server->requests.clear();
        server->products = table({"F_PRDID", "F_PRDNO", "F_PRDNAME", "F_PRDSPEC"}, {});
        reportState().ReportOpenMode = c.mode;
        reportState().ReportCondition = QString::fromLatin1(c.condition);
        auto window = loaded<ProductStatisticsWindow>(QStringLiteral("PRD_CITY"));
        EXPECT_EQ(server->requests,
                  QStringList{QStringLiteral("SELECT DISTINCT F_PRDID, F_PRDNO, F_PRDNAME, F_PRDSPEC, PRDTMPLT_NAME, "
                                             "PRDLINE_DESCRIPT FROM VW_R_PRODUCT WHERE ")
                              + QString::fromLatin1(c.where)});
        EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 2})) << "no product: the heading alone";
    }
    // The grouping column is quoted in square brackets, where a closing bracket inside the name is
    // doubled: a]b becomes [a]]b], in the column list and in the GROUP BY alike.
    EXPECT_EQ(productSumsQuery(QStringLiteral("a]b"), QStringLiteral("ACL_ISPRIMARY = 1")),
              QStringLiteral("SELECT [a]]b], SUM(PRD_COUNT) AS PRDCOUNT, F_PRDID FROM VW_R_PRODUCT WHERE "
                             "ACL_ISPRIMARY = 1 GROUP BY F_PRDID, [a]]b]"));

    server->requests.clear();
    // A mode outside the three scopes is refused before anything is sent. The box count of one
    // below also covers the three windows above, which must not have added a box.
    reportState().ReportOpenMode = Enum_PrdReportMode(4);
    auto refused = loaded<ProductStatisticsWindow>(QStringLiteral("PRD_CITY"));
    EXPECT_TRUE(server->requests.isEmpty());
    ASSERT_EQ(boxPort->records().size(), 1);
    EXPECT_TRUE(boxPort->records().first().request.text.contains(QLatin1String("scope 4")));
}

TEST_F(ProductWindowsTest, ProductsInNumberOrderWithTheirLargestSumsFirst)
{
    server->products = table({"F_PRDID", "F_PRDNO", "F_PRDNAME", "F_PRDSPEC"},
                             {{S("P2"), S("B-2"), S("Toner"), S("T9")},
                              {S("P1"), S("A-1"), S("Printer"), N()},
                              {S("P3"), S("C-3"), S("Unsold"), S("U")},
                              {S("P4"), N(), S("Cable"), N()}});
    // Rows for several products arrive mixed in one answer and are matched to their product by
    // F_PRDID. P1 has 2, 5 and 9 and is printed as 9, 5, 2; a Null city is printed as "Unknown";
    // P3 has no row at all.
    server->sums = table({"PRD_CITY", "PRDCOUNT", "F_PRDID"},
                         {{S("Lyon"), D(2), S("P1")},
                          {N(), D(5), S("P1")},
                          {S("Paris"), D(9), S("P1")},
                          {S("Lyon"), N(), S("P2")},
                          {S("Rome"), D(1200), S("P4")}});
    auto window = loaded<ProductStatisticsWindow>(QStringLiteral("PRD_CITY"));
    // Two requests for four products: the totals are read once for all of them and not once per
    // product.
    ASSERT_EQ(server->requests.size(), 2);
    EXPECT_EQ(server->requests.at(1), productSumsQuery(QStringLiteral("PRD_CITY"), QStringLiteral("ACL_UID = 7")));
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(1, 1), QStringLiteral("Product Statistics By City"));
    EXPECT_EQ(work.text(6, 1), QStringLiteral("City"));
    EXPECT_EQ(work.text(6, 3), QStringLiteral("Quantity"));
    // 1 heading; Cable 2-6, 7; A-1 8-12, 13-15; B-2 16-20, 21. The product without a number comes
    // first, its caption keeping both blanks.
    EXPECT_EQ(work.text(4, 1), QStringLiteral(" Cable "));
    EXPECT_EQ(work.text(7, 1), QStringLiteral("Rome"));
    // This window prints quantities without a thousands separator, even under the US locale; the
    // inventory window prints the same number as 1,200.
    EXPECT_EQ(work.text(7, 3), QStringLiteral("1200"));
    // The caption is number, name and specification with a blank between them, and a missing part
    // keeps its blank. P1 has no specification, hence the blank at the end.
    EXPECT_EQ(work.text(10, 1), QStringLiteral("A-1 Printer "));
    EXPECT_EQ(QStringList({work.text(13, 1), work.text(14, 1), work.text(15, 1)}),
              QStringList({"Paris", "Unknown", "Lyon"}));
    EXPECT_EQ(work.text(14, 3), QStringLiteral("5"));
    EXPECT_EQ(work.text(18, 1), QStringLiteral("B-2 Toner T9"));
    EXPECT_EQ(work.text(21, 1), QStringLiteral("Lyon"));
    EXPECT_TRUE(work.text(21, 3).isEmpty()) << "a Null sum";
    EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 22})) << "the unsold product adds nothing";
    const quint32 grid = reportState().colours.GridBackColor;
    EXPECT_NE(work.style(13, 1).fillForeground, grid);
    EXPECT_EQ(work.style(14, 1).fillForeground, grid);
    EXPECT_FALSE(window->Gs.isOpen()) << "the product list is released";
}

// A grouping column without a title of its own leaves the heading row empty, and the column
// heading keeps the text that stands in the template, here a Chinese one even though the language
// is English.
TEST_F(ProductWindowsTest, AnUntitledGroupingKeepsTheTemplateCaptions)
{
    server->products = table({"F_PRDID", "F_PRDNO", "F_PRDNAME", "F_PRDSPEC"}, {{S("P1"), S("A"), S("B"), S("C")}});
    server->sums = table({"OPP_NAME", "PRDCOUNT", "F_PRDID"}, {{S("Big deal"), D(3), S("P1")}});
    auto window = loaded<ProductStatisticsWindow>(QStringLiteral("OPP_NAME"));
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_TRUE(work.text(1, 1).isEmpty());
    EXPECT_EQ(work.text(6, 1), QStringLiteral("从"));
    EXPECT_EQ(work.text(7, 1), QStringLiteral("Big deal"));

    // Chinese titles carry their own separator.
    text::setLanguageOverride(text::Language::Chinese);
    // The language is taken up at load, so a new window is needed; the one built above keeps its
    // texts. The answers on the server are still those of the first half.
    auto chinese = loaded<ProductStatisticsWindow>(QStringLiteral("ACC_SNAME"));
    EXPECT_EQ(chinese->workBook().currentSheet().text(1, 1), QStringLiteral("产品统计 - 按客户"));
}

TEST_F(ProductWindowsTest, AFailingQueryTakesTheErrorPath)
{
    // The first query, for the products, already fails, so the empty sums recordset is never asked
    // for.
    server->answer = -1;
    auto window = loaded<ProductStatisticsWindow>(QStringLiteral("PRD_CITY"));
    // A failure reported by the server is written into the first cell of the display book, unlike
    // a missing price list, which ends in a message box.
    EXPECT_EQ(window->displayBook().currentSheet().text(1, 1),
              QStringLiteral("QUORVEL Sales System - Data Server Monitor refused"));
    EXPECT_TRUE(boxPort->records().isEmpty());
}

// ---- the product inventory

TEST_F(ProductWindowsTest, InventoryGroupsCaptionTheirProductAndShowUnitsAfterQuantities)
{
    ReportState& state = reportState();
    state.ReportName = QStringLiteral("ProductInventory");
    state.FrameName = QStringLiteral("ProductOurProduct");
    state.ReportGroupTitle = QStringLiteral("Stock");
    // The counts 2, 0 and 1 share out the three detail rows: P1 takes the first two, P2 none, and
    // P3 the third. The empty group must not move the offset, or P3 would be given the wrong row.
    server->groups = table({"V", "N"}, {{S("P1"), L(2)}, {S("P2"), L(0)}, {S("P3"), L(1)}});
    server->detail = table(kStockColumns, {{S("P1"), S("Name"), N(), S("Spec"), S("North"), S("Acme"), S("1 Quay"),
                                            D(1200), D(3), D(1203), S("pcs")},
                                           {S("P1"), S("Name"), N(), S("Spec"), S("South"), N(), N(), D(0), D(0), D(0),
                                            S("pcs")},
                                           {S("P3"), S("Ink"), S("I-1"), S("Black"), S("East"), S("Bolt"), S("2 Road"),
                                            D(5), N(), D(5), N()}});
    auto window = loaded<ProductInventoryWindow>();
    EXPECT_EQ(server->requests, QStringList{"ProductInventory|ProductOurProduct||"});
    const BookSheet& work = window->workBook().currentSheet();
    // 1 heading; P1: 2-5 band (caption 4), 6 headings, 7-8 lines; P2: 9-12, 13; P3: 14-17, 18, 19.
    EXPECT_EQ(work.text(1, 1), QStringLiteral("Stock"));
    // The parts are joined by three blanks each. P1 has no number, so the blanks on either side of
    // the empty part add up to six.
    EXPECT_EQ(work.text(4, 1), QStringLiteral("Name      Spec"));
    EXPECT_EQ(work.text(6, 7), QStringLiteral("Total Quantity"));
    // The second and third quantities of the record follow the total here: columns 7, 9 and 11
    // show 1203, 1200 and 3, each with the unit directly behind it.
    EXPECT_EQ(QStringList({work.text(7, 1), work.text(7, 3), work.text(7, 5), work.text(7, 7), work.text(7, 9),
                           work.text(7, 11)}),
              QStringList({"North", "Acme", "1 Quay", "1,203pcs", "1,200pcs", "3pcs"}));
    EXPECT_TRUE(work.text(11, 1).isEmpty()) << "a group without rows names no product";
    EXPECT_EQ(work.text(16, 1), QStringLiteral("Ink   I-1   Black"));
    EXPECT_EQ(work.text(19, 9), QStringLiteral("5")) << "a Null unit leaves the bare number";
    // The bad quantity of this line is Null and prints as nothing, whereas a quantity of 0 is a
    // value.
    EXPECT_TRUE(work.text(19, 11).isEmpty());
    EXPECT_EQ(state.PageBreaks, QList<qint32>({1, 20}));

    // Without a group title each product opens with the separator and the headings.
    state.ReportGroupTitle.clear();
    auto untitled = loaded<ProductInventoryWindow>();
    const BookSheet& plain = untitled->workBook().currentSheet();
    // The untitled band is one row instead of four, so the headings move up from row 6 to row 3
    // and the first line from row 7 to row 4. Row 1 is still taken by the empty heading.
    EXPECT_EQ(plain.text(3, 1), QStringLiteral("Inventory Location"));
    EXPECT_EQ(plain.text(4, 1), QStringLiteral("North"));
}

// ---- the inventory statistics

TEST_F(ProductWindowsTest, InventoryStatisticsNameEachAccountAndProductOnce)
{
    ReportState& state = reportState();
    state.ReportName = QStringLiteral("InventoryStatus");
    state.FrameName = QStringLiteral("ProductOurProduct");
    state.ReportGroupTitle = QStringLiteral("Inventory");
    // Given out of order; two accounts share the name "Acme".
    server->statistic = table(kStatColumns, {statRow(S("B"), S("Bolt"), "P", 1, 4),
                                             statRow(S("A"), S("Acme"), "Q", 1, 3),
                                             statRow(S("A"), S("Acme"), "P", 4, 2),
                                             statRow(S("Z"), S("Acme"), "P", 1, 8),
                                             statRow(S("A"), S("Acme"), "P", 1, 1),
                                             statRow(N(), N(), "P", 1, 6)});
    auto window = loaded<InventoryStatWindow>();
    EXPECT_EQ(server->requests, QStringList{"InventoryStatus|ProductOurProduct|"});
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(1, 1), QStringLiteral("Inventory"));
    EXPECT_EQ(work.text(5, 9), QStringLiteral("Inventory Status"));
    // Reads the account, product, status and quantity columns of a row; the sheet is captured by
    // reference, so the window must outlive the calls.
    const auto line = [&](qint32 row) {
        return QStringList{work.text(row, 1), work.text(row, 3), work.text(row, 9), work.text(row, 11)};
    };
    // The nameless account first ("NULL"), then Acme A, Acme Z and Bolt, each after an empty row.
    EXPECT_EQ(line(6), (QStringList{"NULL", "P", "In stock", "6"}));
    EXPECT_EQ(work.style(6, 1).border(Side::Top).style, LineStyle::None) << "no rule over the first account";
    EXPECT_EQ(line(7), (QStringList{"", "", "", ""}));
    // The lines are ordered by account name, account id, product and status. Account A comes
    // before Z although both are named Acme, and its product P shows status 1 (quantity 1) before
    // status 4 (quantity 2), whatever the order given.
    EXPECT_EQ(line(8), (QStringList{"Acme", "P", "In stock", "1"}));
    EXPECT_EQ(work.style(8, 1).border(Side::Top).style, LineStyle::Thin);
    EXPECT_EQ(work.style(8, 11).border(Side::Top).style, LineStyle::Thin);
    // Same account and same product as the line above, so both names are left out. In the next row
    // the product changes to Q and is named again, while the account stays blank.
    EXPECT_EQ(line(9), (QStringList{"", "", "Damaged", "2"}));
    EXPECT_EQ(line(10), (QStringList{"", "Q", "In stock", "3"}));
    EXPECT_EQ(line(12), (QStringList{"Acme", "P", "In stock", "8"})) << "the second Acme is a block of its own";
    EXPECT_EQ(line(14), (QStringList{"Bolt", "P", "In stock", "4"}));
    EXPECT_EQ(work.style(9, 1).border(Side::Top).style, LineStyle::None);
    // Six lines and three empty rows between the four accounts fill rows 6 to 14, so the next free
    // row is 15.
    EXPECT_EQ(state.PageBreaks, QList<qint32>({1, 15}));

    // The availability statistic differs only in its status heading; a Chinese user reads the
    // statuses in Chinese.
    state.ReportName = QStringLiteral("InventoryAvailability");
    // The window is a temporary that lives to the end of the statement, which is long enough for
    // the cell to be read.
    EXPECT_EQ(loaded<InventoryStatWindow>()->workBook().currentSheet().text(5, 9), QStringLiteral("Availability"));
    text::setLanguageOverride(text::Language::Chinese);
    auto chinese = loaded<InventoryStatWindow>();
    EXPECT_EQ(chinese->workBook().currentSheet().text(5, 9), QStringLiteral("在场情况"));
    // Row 9 is the second status of the first Acme, the same row that read "Damaged" in English.
    EXPECT_EQ(chinese->workBook().currentSheet().text(9, 9), QStringLiteral("损坏"));
}

// Without rows the headings in row 5 are still laid and no account block follows, so the next free
// row is 6.
TEST_F(ProductWindowsTest, AnEmptyStatisticIsItsHeadingsAlone)
{
    reportState().ReportName = QStringLiteral("InventoryStatus");
    server->statistic = table(kStatColumns, {});
    auto window = loaded<InventoryStatWindow>();
    EXPECT_EQ(window->workBook().currentSheet().text(5, 1), QStringLiteral("Account"));
    EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 6}));
}

// ---- the entry

TEST_F(ProductWindowsTest, TheEntryOpensTheFourWindows)
{
    registerReportWindows();
    // This local name hides the table function of the fixtures for the rest of the test.
    const ReportWindowTable& table = ReportWindowTable::instance();
    for (const char* name : {"frmPrice", "frmProductBy", "FrmProductInventory", "FrmInventoryStat"})
        EXPECT_TRUE(table.contains(QString::fromLatin1(name))) << name;
    ReportWindowOptions options;
    options.GroupStr = QStringLiteral("PRD_PROVINCE");
    // The grouping column travels in the options and must be set before create. The window is only
    // created here and not loaded, so no server answer is needed.
    auto window = table.create(QStringLiteral("frmProductBy"), options);
    // create returns the window through a more general type, and the cast checks that the name
    // leads to the right class. The pointer does not own the window, so it is valid only as long
    // as window is.
    auto* statistics = dynamic_cast<ProductStatisticsWindow*>(window.get());
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->GroupStr, QStringLiteral("PRD_PROVINCE"));
    EXPECT_TRUE(statistics->values().sizableBorder);
}

} // namespace
} // namespace qv::reports
