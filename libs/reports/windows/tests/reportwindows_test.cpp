// The report window frame and the three list windows, offscreen, over a recording data port: zoom
// and page boxes, the paging tail (filler rows, page box), the failure path, the group loop with its
// banding and breaks, the contacts-by-opportunity rewrite, the account blocks, both languages.
#include "listreportwindows.h"

#include "mdldrawtable.h"
#include "mdltoolproc.h"
#include "reportfiledialog.h"
#include "reportstate.h"
#include "reportwindowtable.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <QTest>
#include <QToolBar>

namespace qv::reports {
namespace {

// Each column takes its type from its first non-null cell, so a leading null does not decide it:
// for the groups (null, 0), (Berlin, 3) the first column is typed from "Berlin". Every row needs
// at least as many cells as there are columns, because the cells are read by column index.
Recordset table(const QStringList& columns, const QList<QList<Variant>>& rows)
{
    QList<FieldInfo> fields;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        // String stands for a column with no typed cell, which is the case for an answer without
        // rows and for a column of nulls.
        VarType type = VarType::String;
        for (const QList<Variant>& row : rows)
            if (!row.at(c).isNull()) {
                type = row.at(c).type();
                break;
            }
        fields.append(FieldInfo{columns.at(c), type, 8, true});
    }
    Recordset rs(fields);
    for (const QList<Variant>& row : rows)
        EXPECT_TRUE(rs.appendRow(row).ok());
    // An answer without rows has no first row to stand on, so it is returned as built; otherwise
    // the cursor is put on row one, where a reader expects to start.
    if (!rows.isEmpty())
        (void)rs.moveFirst();
    return rs;
}

Variant S(const QString& s)
{
    return Variant::fromString(s);
}
Variant L(qint32 v)
{
    return Variant::fromLong(v);
}

// The data server's side: answers the recordsets it was given and records the request.
class FakePort : public ReportDataPort {
public:
    // Both recordsets have to be filled before the window is opened, because the window asks for
    // them while it loads.
    Recordset groups;
    Recordset detail;
    // A negative value makes the call fail with that number; anything else is answered with 0.
    qint32 answer = 0;
    // Handed out by lastError() whatever the answer was, so a test that wants a failure sets this
    // and a negative answer together.
    ErrorInfo error;
    // Holds the last call's arguments in the order report name, frame name, condition, sort order;
    // the tests read the condition at index 2 and the order at index 3.
    QStringList request;
    int calls = 0;

    qint32 GetReport(Recordset& g, Recordset& d, const QString& reportName, const QString& frameName,
                     const QString& condition, const QString& orderBy) override
    {
        ++calls;
        // Recorded ahead of the failure check, so the request of a failed call can be looked at
        // too.
        request = {reportName, frameName, condition, orderBy};
        // A failing call leaves the caller's two recordsets as they were passed in.
        if (answer < 0)
            return answer;
        // Assigned rather than moved out, so that one port can answer several windows in a row, as
        // the loop over the contact titles needs.
        g = groups;
        d = detail;
        return 0;
    }
    ErrorInfo lastError() override { return error; }
};

// Groups of (value, count) and opportunities named "<group>-<n>".
void setOpportunities(FakePort& port, const QList<std::pair<QString, qint32>>& groups, const QString& description = {})
{
    QList<QList<Variant>> g;
    QList<QList<Variant>> d;
    // A null QString becomes a null group value, and a count of 0 gives a group without detail
    // rows. The count in the group row and the number of detail rows come from the same figure, so
    // they agree unless a test replaces one of the recordsets afterwards.
    for (const auto& [value, count] : groups) {
        g.append({value.isNull() ? Variant::null() : S(value), L(count)});
        // Lines are numbered from 1 within their group: (Berlin, 3) gives Berlin-1, Berlin-2 and
        // Berlin-3. The remaining cells are the same for every line, which lets a test expect
        // fixed texts such as "$1,000.00", "12.50%" and "2-Propose".
        for (qint32 i = 1; i <= count; ++i)
            d.append({S(value + u'-' + QString::number(i)), S(QStringLiteral("Acme")), S(QStringLiteral("$")),
                      Variant::fromDouble(1000), Variant::fromDouble(0.125), S(QStringLiteral("2026-05-01")), L(2),
                      S(QStringLiteral("Propose")), S(QString())});
    }
    // The description goes to the last line only.
    if (!d.isEmpty())
        d.last().last() = S(description);
    port.groups = table({QStringLiteral("GROUPVALUE"), QStringLiteral("GROUPCOUNT")}, g);
    // The description has to stay the last column, since the text above is written into the last
    // cell of the last row without naming a column.
    port.detail =
        table({QStringLiteral("F_OPPNAME"), QStringLiteral("ACC_SNAME"), QStringLiteral("FORE_CURR_SIGN"),
               QStringLiteral("FORE_REVENUE"), QStringLiteral("FORE_PROBABILITY"), QStringLiteral("F_OPPCLSDATE"),
               QStringLiteral("SSTAGE_ORDER"), QStringLiteral("SSTAGE_NAME"), QStringLiteral("F_OPPDESCRIPT")},
              d);
}

// Gives each test a fresh port and message recorder and a known report request. The report state
// is reached through a function that returns a reference to shared data, so a field not set in
// SetUp keeps what an earlier test left there; a test that sets ReportDialog clears it again
// itself.
class ReportWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected titles and captions are English, so the language must not depend on the
        // machine the tests run on.
        text::setLanguageOverride(text::Language::English);
        port = std::make_shared<FakePort>();
        // Has to be in place before open(), whose load() fetches the data through it.
        setReportDataPort(port);
        ReportState& state = reportState();
        // The defaults describe an opportunity list grouped by city with no condition or order.
        // Tests of contacts and accounts overwrite the name and title before they open a window.
        state.ReportName = QStringLiteral("OpportunityByCity");
        state.FrameName = QStringLiteral("OpportunityMyOpportunity");
        state.ReportGroupTitle = QStringLiteral("By City");
        state.ReportCondition.clear();
        state.ReportSortOrder.clear();
        state.ReportType = 0;
        state.LastRecordWritten = false;
    }
    void TearDown() override
    {
        // Takes away the shared reference to this test's port and then the language override, so
        // neither reaches the next test.
        setReportDataPort(nullptr);
        text::setLanguageOverride(std::nullopt);
    }

    // Loading happens here, so the port's answer, the report state and the design must be complete
    // before the call. The window is returned after a failed load as well, which is how the
    // failure tests inspect it.
    std::unique_ptr<ListReportWindow> open(ListReportDesign design)
    {
        auto window = std::make_unique<ListReportWindow>(std::move(design));
        window->load();
        return window;
    }

    // The style book of a design with other line heights, for pages of an exact height.
    ListReportDesign withLineHeight(ListReportDesign design, int height)
    {
        QFile in(design.styleBookPath);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        // Works on the literal text of two neighbouring lines of the style book. If the book
        // spelled them differently, nothing would be replaced and the lines would keep their
        // height of 330. The single arg() fills both places, so 1040 gives "height 7 1040" and
        // "height 8 1040".
        text.replace(QStringLiteral("height 7 330\nheight 8 330"),
                     QStringLiteral("height 7 %1\nheight 8 %1").arg(height));
        // The height is part of the name, so books of different heights in one test do not
        // overwrite each other; asking twice for the same height rewrites the same file.
        const QString path = dir.filePath(QStringLiteral("book%1.vts").arg(height));
        // Closed by its destructor on return, which puts the text on disk before the window reads
        // the book.
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        design.styleBookPath = path;
        return design;
    }

    std::shared_ptr<FakePort> port;
    std::shared_ptr<ui::RecordingMessageBoxPort> boxPort = std::make_shared<ui::RecordingMessageBoxPort>();
    // Declared after boxPort because members are built in order of declaration and this one is
    // constructed from it.
    ui::ScopedMessageBoxPort boxes{boxPort};
    // Holds the style books and the saved and printed files; the directory is deleted with the
    // fixture.
    QTemporaryDir dir;

    ui::RecordingMessageBoxPort& recorder() { return *boxPort; }
};

TEST_F(ReportWindowsTest, ZoomBoxAcceptsTenToFourHundredAndFallsBackToItsTag)
{
    setOpportunities(*port, {{QStringLiteral("Berlin"), 2}});
    auto window = open(opportunityListDesign());
    // The cases build on each other: a refused entry brings back the last accepted text, so "401",
    // "9" and "abc" all show the 150% of the case before them. 10 and 400 are themselves accepted,
    // and the fraction of 33.9 is cut off, not rounded.
    struct Case {
        const char* typed;
        const char* shown;
        int zoom;
    } cases[] = {{"400", "400%", 400}, {"10", "10%", 10},    {"150%", "150%", 150}, {"401", "150%", 150},
                 {"9", "150%", 150},   {"abc", "150%", 150}, {"33.9", "33%", 33}};
    for (const Case& c : cases) {
        // Sets the text directly, past the key filter, so zoomBoxClick() alone has to deal with
        // letters and values out of range.
        window->zoomBox().setEditText(QString::fromLatin1(c.typed));
        window->zoomBoxClick();
        EXPECT_EQ(window->zoomBox().currentText(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(window->displayBook().Zoom(), c.zoom) << c.typed;
        EXPECT_EQ(reportState().ZoomPercent, c.zoom) << c.typed;
    }
    // Keys: digits and backspace reach the box; letters, "%" and Enter (after applying) do not.
    EXPECT_EQ(window->zoomBoxKeyPress('7'), '7');
    // 8 is the backspace character. The handler returns the key that may go on to the box, and 0
    // for one it has swallowed.
    EXPECT_EQ(window->zoomBoxKeyPress(8), 8);
    EXPECT_EQ(window->zoomBoxKeyPress('a'), 0);
    EXPECT_EQ(window->zoomBoxKeyPress('%'), 0);
    window->zoomBox().setEditText(QStringLiteral("200"));
    // 13 is Enter: the key is swallowed, yet the typed 200 has been applied and shown with its
    // percent sign.
    EXPECT_EQ(window->zoomBoxKeyPress(13), 0);
    EXPECT_EQ(window->zoomBox().currentText(), QStringLiteral("200%"));
    // Entering the box keeps its text as the tag.
    window->zoomBox().setEditText(QStringLiteral("75%"));
    // 75% was never applied as a zoom, so the fallback below proves that the box returns to its
    // text on entry and not to the 200% applied before.
    window->zoomBoxGotFocus();
    window->zoomBox().setEditText(QStringLiteral("5"));
    window->zoomBoxClick();
    EXPECT_EQ(window->zoomBox().currentText(), QStringLiteral("75%"));
}

// Typed as a user types: the keys reach the box, which has the focus, and its line.
TEST_F(ReportWindowsTest, AZoomTypedAndEnteredIsTheZoomShown)
{
    setOpportunities(*port, {{QStringLiteral("Berlin"), 2}});
    auto window = open(opportunityListDesign());
    window->show();
    // The window has to be on screen before the box can take the focus and the keys that follow.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QComboBox& box = window->zoomBox();
    box.setFocus(Qt::OtherFocusReason);
    // Again each refusal shows the result of the case before: 401 gives back 400%, 9 gives back
    // 10%. In "1a5%0" the letter and the percent sign are dropped as they are typed, which leaves
    // 150.
    struct Case {
        const char* typed;
        const char* shown;
        int zoom;
    } cases[] = {{"400", "400%", 400}, {"401", "400%", 400}, {"10", "10%", 10}, {"9", "10%", 10},
                 {"1a5%0", "150%", 150}, {"75", "75%", 75}};
    for (const Case& c : cases) {
        // With everything selected, the first accepted key replaces the old text; otherwise the
        // digits would be added to the "400%" left by the previous case.
        box.lineEdit()->selectAll();
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(box.currentText(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(window->displayBook().Zoom(), c.zoom) << c.typed;
    }
}

TEST_F(ReportWindowsTest, PagesTurnFromThePageBoxAndTheToolbarAtTheBoxZoom)
{
    setOpportunities(*port, {{QStringLiteral("Berlin"), 100}});
    auto window = open(opportunityListDesign());
    const ReportState& state = reportState();
    // PageBreaks holds the first row of each page and, as its last entry, the row after the
    // report. Two entries such as {1, 22} therefore mean one page with the rows 1 to 21.
    const int pages = int(state.PageBreaks.size()) - 1;
    // An assertion that stops the test, because the steps below go to page 4 and need pages to
    // exist there.
    ASSERT_GE(pages, 5);
    EXPECT_EQ(window->pageBox().count(), pages);
    EXPECT_EQ(window->pageBox().itemText(0), QStringLiteral("1"));
    EXPECT_EQ(window->pageBox().itemText(pages - 1), QString::number(pages));
    EXPECT_TRUE(window->pageBox().isEnabled());
    EXPECT_EQ(window->displayBook().Sheet(), 1);
    // At least, not exactly: the display book may have more sheets than the report has pages.
    EXPECT_GE(window->displayBook().SheetCount(), pages);
    window->zoomBox().setEditText(QStringLiteral("150"));
    window->zoomBoxClick();
    // The box counts from 0 and pages from 1, so index 2 is page 3, and KeyNext then leads to page
    // 4.
    window->pageBox().setCurrentIndex(2);
    window->pageBoxClick();
    EXPECT_EQ(state.CurrentPage, 3);
    window->toolbarClick(QStringLiteral("KeyNext"));
    EXPECT_EQ(state.CurrentPage, 4);
    EXPECT_EQ(window->displayBook().Sheet(), 4);
    // The zoom was set while page 1 was shown and has to hold on a sheet turned to later.
    EXPECT_EQ(window->displayBook().Zoom(), 150);
    // Every line is on exactly one page.
    QStringList lines;
    for (int k = 1; k <= pages; ++k) {
        const BookSheet& sheet = window->displayBook().sheetAt(k);
        for (qint32 row = 1; row <= sheet.rowCount(); ++row)
            if (sheet.text(row, 1).startsWith(QLatin1String("Berlin-")))
                lines << sheet.text(row, 1);
    }
    // The two checks belong together: a count of 100 alone would also pass with one line lost and
    // another shown twice, and 100 different names alone would pass with duplicates.
    EXPECT_EQ(lines.size(), 100);
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), 100);
    // Every page sheet starts with the page heading and holds its page's rows and a filler.
    for (int k = 1; k <= pages; ++k) {
        const BookSheet& sheet = window->displayBook().sheetAt(k);
        EXPECT_EQ(sheet.text(1, 1), QStringLiteral("Opportunities: By City")) << k;
        EXPECT_EQ(sheet.columnCount(), 13);
        // True for this list and false for the account list, so the value comes from the design
        // and not from the page.
        EXPECT_TRUE(window->sheetSettingN(k));
    }
    // The toolbar has its 13 positions, separators at 1, 3, 6, 8 and 13.
    ASSERT_EQ(window->toolbar().actions().size(), 13);
    // Positions count from 1 and the action list from 0, hence the subtraction; position 11 is the
    // action at index 10 checked below.
    for (int position : {1, 3, 6, 8, 13})
        EXPECT_TRUE(window->toolbar().actions().at(position - 1)->isSeparator()) << position;
    EXPECT_EQ(window->toolbar().actions().at(10)->data().toString(), QStringLiteral("KeyNext"));
}

TEST_F(ReportWindowsTest, PagingTailFillsEachPageToItsHeight)
{
    // The expected filler is what the page height of 8500 leaves over: 8500 - 375 = 8125 for the
    // bare heading and 8500 - 8495 = 5 for ten lines. An exact fit still gets a filler row, of
    // height 0; it is left out when the rows are higher than the page. The page box offers page 1
    // even for an empty answer.
    struct Case {
        const char* name;
        QList<std::pair<QString, qint32>> groups;
        int lineHeight;
        QString description;
        int pages;
        std::optional<qint32> filler; // of sheet 1; none when the page is too high
    } cases[] = {
        // Heading 375 only: a filler of 8125.
        {"empty answer", {}, 330, {}, 1, 8125},
        // Heading 375, band 345, rule 15, value 345, band 135, titles 330, ten lines of 695: 8495.
        {"one page", {{QStringLiteral("Berlin"), 10}}, 695, {}, 1, 5},
        // 1545 + 5 x 1391 = 8500 exactly.
        {"equal height", {{QStringLiteral("Berlin"), 5}}, 1391, {}, 1, 0},
        // The same page whose last line wraps past the height: no filler.
        {"grown line",
         {{QStringLiteral("Berlin"), 5}},
         1391,
         QStringLiteral("many words ").repeated(80),
         1,
         std::nullopt},
    };
    for (const Case& c : cases) {
        setOpportunities(*port, c.groups, c.description);
        auto window = open(withLineHeight(opportunityListDesign(), c.lineHeight));
        const ReportState& state = reportState();
        EXPECT_EQ(state.PageBreaks.size() - 1, c.pages) << c.name;
        EXPECT_EQ(window->pageBox().count(), c.pages) << c.name;
        EXPECT_EQ(window->pageBox().currentText(), QStringLiteral("1")) << c.name;
        const BookSheet& sheet = window->displayBook().sheetAt(1);
        // The distance between two neighbouring breaks is the number of report rows on the page,
        // without the filler.
        const qint32 rows = state.PageBreaks.at(1) - state.PageBreaks.at(0);
        // The filler is the row directly below the page's own rows, so its presence is seen in the
        // row count before its height is compared.
        if (c.filler) {
            EXPECT_EQ(sheet.rowCount(), rows + 1) << c.name;
            EXPECT_EQ(sheet.rowHeight(rows + 1), *c.filler) << c.name;
        } else {
            EXPECT_EQ(sheet.rowCount(), rows) << c.name;
        }
    }
}

TEST_F(ReportWindowsTest, FailuresOfTheMonitorGoIntoTheFirstCellOthersIntoABox)
{
    // The source text of the error decides where the message goes: the two monitor names lead to
    // the first cell, another source to a message box titled with that source.
    struct Case {
        const char* source;
        bool inCell;
    } cases[] = {{"QUORVEL Sales System - Data Server Monitor", true},
                 {"QuorvelCRM - Data Server Monitor", true},
                 {"DataHost", false}};
    for (const Case& c : cases) {
        // The recorder lives as long as the fixture, so without clearing it a box from an earlier
        // case would be counted here.
        recorder().clear();
        port->answer = -1;
        port->error = ErrorInfo{quint32(-1), QString::fromLatin1(c.source), QStringLiteral("Unknown report.")};
        auto window = open(opportunityListDesign());
        // After a failed request there are no pages to choose, unlike an empty answer, which has
        // one.
        EXPECT_EQ(window->pageBox().count(), 0);
        if (c.inCell) {
            // The cell shows the source, a space and then the description.
            EXPECT_EQ(window->displayBook().CellText(1, 1), QString::fromLatin1(c.source) + " Unknown report.");
            EXPECT_TRUE(recorder().records().isEmpty());
        } else {
            // Stops the test when no box was recorded, since the next lines read the first record.
            ASSERT_EQ(recorder().records().size(), 1);
            EXPECT_EQ(recorder().records().at(0).request.title, QStringLiteral("DataHost"));
            EXPECT_EQ(recorder().records().at(0).request.text, QStringLiteral("Unknown report."));
            EXPECT_TRUE(window->displayBook().CellText(1, 1).isEmpty());
        }
    }
    // A group counting more rows than the answer holds ends the build in a box, the page box empty.
    recorder().clear();
    port->answer = 0;
    setOpportunities(*port, {{QStringLiteral("Berlin"), 2}});
    // Replaces the groups alone: they now count 3 lines while the detail still has 2, a mismatch
    // the window has to notice while building.
    port->groups = table({QStringLiteral("V"), QStringLiteral("N")}, {{S(QStringLiteral("Berlin")), L(3)}});
    auto window = open(opportunityListDesign());
    ASSERT_EQ(recorder().records().size(), 1);
    EXPECT_EQ(recorder().records().at(0).request.text,
              QStringLiteral("The report answered 2 rows where its groups count 3."));
    EXPECT_EQ(window->pageBox().count(), 0);
}

TEST_F(ReportWindowsTest, GroupsTakeTheirOwnRowsWithBandingRestartingInEach)
{
    // The middle group has neither a value nor rows. It shows that such a group still gets its
    // heading and titles and that the next group starts with the right detail row.
    setOpportunities(*port, {{QStringLiteral("Berlin"), 3}, {QString(), 0}, {QStringLiteral("Paris"), 2}});
    auto window = open(opportunityListDesign());
    EXPECT_EQ(port->request,
              QStringList({QStringLiteral("OpportunityByCity"), QStringLiteral("OpportunityMyOpportunity"), QString(),
                           QString()}));
    // The work book carries the whole report as one running sheet, so row numbers here count
    // through all groups; the display book holds the same rows cut into pages.
    const BookSheet& work = window->workBook().currentSheet();
    // 1 heading; Berlin 2-5 heading, 6 titles, 7-9 lines; NULL group 10-13, 14 titles; Paris 15-18,
    // 19 titles, 20-21 lines.
    EXPECT_EQ(work.text(1, 1), QStringLiteral("Opportunities: By City"));
    EXPECT_EQ(work.text(4, 1), QStringLiteral("Berlin"));
    EXPECT_EQ(work.text(6, 7), QStringLiteral("Probability"));
    EXPECT_EQ(work.text(7, 1), QStringLiteral("Berlin-1"));
    EXPECT_EQ(work.text(7, 7), QStringLiteral("12.50%"));
    // A workbook reads the probability, the revenue and the close date as a number and a day.
    for (const auto& [col, value, format] : {std::tuple{5, 1000.0, "\"$\"#,##0.00"}, std::tuple{7, 0.125, "0.00%"},
                                             std::tuple{9, 46143.0, "yyyy-mm-dd"}}) {
        // The cell is returned as a pointer and its number is optional, so both are checked before
        // being read. 46143 is 2026-05-01 as a spreadsheet counts days, which is why the close
        // date arrives as a number with a date format.
        const BookCell* cell = work.cellAt(7, col);
        ASSERT_TRUE(cell && cell->number) << col << ' ' << work.text(7, col).toStdString();
        EXPECT_EQ(*cell->number, value) << col;
        EXPECT_EQ(cell->numberFormat, QString::fromLatin1(format)) << col;
    }
    EXPECT_EQ(work.text(7, 5), QStringLiteral("$1,000.00"));
    // A name stays plain text and must carry no number.
    EXPECT_FALSE(work.cellAt(7, 1)->number);
    // The stage's order and name, two columns of the answer, share one cell joined by a hyphen.
    EXPECT_EQ(work.text(7, 11), QStringLiteral("2-Propose"));
    EXPECT_EQ(work.text(9, 1), QStringLiteral("Berlin-3"));
    EXPECT_EQ(work.text(12, 1), QString());
    EXPECT_EQ(work.text(14, 1), QStringLiteral("Opportunities"));
    EXPECT_EQ(work.text(17, 1), QStringLiteral("Paris"));
    EXPECT_EQ(work.text(20, 1), QStringLiteral("Paris-1"));
    EXPECT_EQ(work.text(21, 1), QStringLiteral("Paris-2"));
    const quint32 grid = reportState().colours.GridBackColor;
    // The second line of each group is banded. Row 20 is the one that proves the restart: counted
    // on from Berlin's three lines it would be the fourth and banded, but as Paris's first line it
    // is plain.
    for (auto [row, banded] : {std::pair{7, false}, {8, true}, {9, false}, {20, false}, {21, true}})
        EXPECT_EQ(work.style(row, 1).fillPattern != 0 && work.style(row, 1).fillForeground == grid, banded) << row;
    // Counts the detail rows used so far over all groups: 3 + 0 + 2.
    EXPECT_EQ(window->DetailOffset, 5);
    // The last line is in row 21, so the closing entry is 22 and the report is one page.
    EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 22}));

    // Without a group title: "Opportunity List" and one separator row per group.
    reportState().ReportGroupTitle.clear();
    setOpportunities(*port, {{QStringLiteral("Berlin"), 1}, {QStringLiteral("Paris"), 1}});
    // The assignment destroys the first window, so work, a reference into that window's book, must
    // not be read from here on.
    window = open(opportunityListDesign());
    const BookSheet& plain = window->workBook().currentSheet();
    EXPECT_EQ(plain.text(1, 1), QStringLiteral("Opportunity List"));
    // Each group now takes a separator, a title row and its lines: separator 2, titles 3 and
    // Berlin-1 in 4, then separator 5, titles 6 and Paris-1 in 7.
    EXPECT_EQ(plain.text(3, 1), QStringLiteral("Opportunities"));
    EXPECT_EQ(plain.text(4, 1), QStringLiteral("Berlin-1"));
    EXPECT_EQ(plain.text(7, 1), QStringLiteral("Paris-1"));
}

TEST_F(ReportWindowsTest, ABreakAtAGroupsFirstLineLaysTheHeadingAndTheLinesTemplate)
{
    // Without a group title, lines of 1040: heading 375, separator 345, titles 330 and six lines end
    // the first group at 7290; the second group's separator and titles still fit, its first line
    // (9005) breaks the page.
    reportState().ReportGroupTitle.clear();
    // The sum for the first page is 375 + 345 + 330 + 6 x 1040 = 7290. The second group's
    // separator and titles bring it to 7965, and one more line would make 9005, over the 8500 of a
    // page.
    setOpportunities(*port, {{QStringLiteral("Berlin"), 6}, {QStringLiteral("Paris"), 2}});
    auto window = open(withLineHeight(opportunityListDesign(), 1040));
    const ReportState& state = reportState();
    // Three breaks are two pages; the entry at index 1 is the first row of the second.
    ASSERT_EQ(state.PageBreaks.size(), 3);
    const qint32 top = state.PageBreaks.at(1);
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(top, 1), QStringLiteral("Opportunity List"));
    // The heading is followed by a separator row, so the titles are two rows below the top and the
    // first line three.
    EXPECT_EQ(work.text(top + 2, 1), QStringLiteral("Opportunities"));
    EXPECT_EQ(work.text(top + 3, 1), QStringLiteral("Paris-1"));
    // The height shows that the row after the break was laid as a line and did not take the height
    // of a heading or title row.
    EXPECT_EQ(work.rowHeight(top + 3), 1040);
    EXPECT_EQ(work.text(top + 4, 1), QStringLiteral("Paris-2"));
}

TEST_F(ReportWindowsTest, ContactsByOpportunityQualifyTheContactColumns)
{
    // The rewrite puts "C." before the contact columns and removes the brackets around a column
    // name, but leaves brackets inside a quoted value, as in 'a[b]%'. It depends on an exact match
    // of the group title: other capitals or a leading space leave order and condition as they
    // were. Two Chinese titles trigger it as well as the English one.
    struct Case {
        const char* title;
        const char* order;
        const char* condition;
        const char* sentOrder;
        const char* sentCondition;
    } cases[] = {
        {"By Opportunity", "F_SURNAME,F_GIVENNAME", "[F_SURNAME] = 'x'", "C.F_SURNAME,C.F_GIVENNAME",
         "C.F_SURNAME = 'x'"},
        {"By Opportunity", "F_SURNAME, F_GIVENNAME", "", "C.F_SURNAME, C.F_GIVENNAME", ""},
        {"By Opportunity", "", "[F_CITY] LIKE 'a[b]%'", "", "C.F_CITY LIKE 'a[b]%'"},
        {"By Opportunity", "[F_SURNAME] DESC", "", "C.F_SURNAME DESC", ""},
        {"按商机", "F_SURNAME", "", "C.F_SURNAME", ""},
        {"按机会", "F_SURNAME", "", "C.F_SURNAME", ""},
        {"by opportunity", "F_SURNAME", "[F_SURNAME] = 'x'", "F_SURNAME", "[F_SURNAME] = 'x'"},
        {" By Opportunity", "F_SURNAME", "", "F_SURNAME", ""},
    };
    // No rows are needed, because the request the port recorded is what counts; this one answer
    // serves every case.
    port->groups = table({QStringLiteral("V"), QStringLiteral("N")}, {});
    for (const Case& c : cases) {
        ReportState& state = reportState();
        state.ReportName = QStringLiteral("ContactByOpportunity");
        // The titles include Chinese text and are read as UTF-8, while the order and condition
        // strings are plain Latin.
        state.ReportGroupTitle = QString::fromUtf8(c.title);
        state.ReportSortOrder = QString::fromLatin1(c.order);
        state.ReportCondition = QString::fromLatin1(c.condition);
        auto window = open(contactListDesign());
        EXPECT_EQ(port->request.at(3), QString::fromLatin1(c.sentOrder)) << c.title << " " << c.order;
        EXPECT_EQ(port->request.at(2), QString::fromLatin1(c.sentCondition)) << c.title << " " << c.condition;
        // The rewritten order is also stored back into the report state. Each case therefore sets
        // name, title, order and condition anew and does not inherit an order already changed.
        EXPECT_EQ(state.ReportSortOrder, QString::fromLatin1(c.sentOrder));
    }
    // A fraction is shown as a percentage with two decimals, 0.125 as 12.50%; an empty text and
    // one that is not a number come back unchanged.
    EXPECT_EQ(percentText(QStringLiteral("0.125")), QStringLiteral("12.50%"));
    EXPECT_EQ(percentText(QString()), QString());
    EXPECT_EQ(percentText(QStringLiteral("n/a")), QStringLiteral("n/a"));
}

TEST_F(ReportWindowsTest, ContactLinesJoinTheNameAndHeadTheTitle)
{
    reportState().ReportName = QStringLiteral("ContactByAccount");
    reportState().ReportGroupTitle = QStringLiteral("By Opportunity");
    port->groups = table({QStringLiteral("V"), QStringLiteral("N")}, {{S(QStringLiteral("Acme")), L(2)}});
    // The answer holds four of the list's columns. The list is laid all the same, and its titles,
    // such as "Zip" in column 19, do not depend on what was answered.
    port->detail = table(
        {QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"), QStringLiteral("ACC_SNAME"),
         QStringLiteral("ACC_ADDR_CITY")},
        {{S(QStringLiteral("Li")), S(QStringLiteral("Wei")), S(QStringLiteral("Acme")), S(QStringLiteral("Xi'an"))},
         {S(QString()), S(QStringLiteral("Ann")), S(QStringLiteral("Acme")), S(QString())}});
    auto window = open(contactListDesign());
    const BookSheet& work = window->workBook().currentSheet();
    EXPECT_EQ(work.text(1, 1), QStringLiteral("Contacts: By Opportunity"));
    EXPECT_EQ(work.text(6, 19), QStringLiteral("Zip"));
    EXPECT_EQ(work.text(7, 1), QStringLiteral("Li Wei"));
    EXPECT_EQ(work.text(7, 15), QStringLiteral("Xi'an"));
    // The space between surname and given name is written even when the surname is empty, so the
    // cell starts with a blank.
    EXPECT_EQ(work.text(8, 1), QStringLiteral(" Ann"));
    EXPECT_EQ(window->displayBook().sheetAt(1).columnCount(), 19);
}

// A contact list saved as a workbook keeps its telephone numbers and postal codes as the texts they
// are: a leading zero stays, nothing becomes a number.
TEST_F(ReportWindowsTest, ASavedContactListKeepsPhoneNumbersAndPostalCodesAsText)
{
    // Overrides the step that would ask the user and returns a fixed path, so saving runs through
    // without a dialog on screen.
    class SaveDialog : public ReportFileDialog {
    public:
        QString answer;

    protected:
        std::optional<QString> present(Mode) override { return answer; }
    } dialog;
    dialog.answer = dir.filePath(QStringLiteral("contacts.xlsx"));
    // The state keeps a plain pointer to a local object, so it has to be cleared before the test
    // function ends.
    reportState().ReportDialog = &dialog;
    reportState().ReportName = QStringLiteral("ContactByAccount");
    reportState().ReportGroupTitle = QStringLiteral("By Account");
    port->groups = table({QStringLiteral("V"), QStringLiteral("N")}, {{S(QStringLiteral("Acme")), L(1)}});
    port->detail = table({QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"), QStringLiteral("F_OFFICETEL"),
                          QStringLiteral("F_OFFICEFAX"), QStringLiteral("ACC_SNAME"), QStringLiteral("O_ADDR_POSTALCODE")},
                         {{S(QStringLiteral("Li")), S(QStringLiteral("Wei")), S(QStringLiteral("0755")),
                           S(QStringLiteral("123")), S(QStringLiteral("Acme")), S(QStringLiteral("01234"))}});
    auto window = open(contactListDesign());
    window->toolbarClick(QStringLiteral("KeySaveTo"));
    // Cleared before the assertions, because a failing ASSERT returns from the function at once
    // and would leave the pointer to a destroyed dialog.
    reportState().ReportDialog = nullptr;
    ASSERT_TRUE(recorder().records().isEmpty());
    // Prefers the system's interpreter and otherwise takes the one found on the path. It must have
    // the openpyxl module, which the script imports.
    const QString python =
        QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    QProcess reader;
    // Reads the file back with an independent library. repr() puts quotes around a text and none
    // around a number, so a telephone number saved as 755 would print differently from '0755'. Row
    // 7 is the first contact line, and A, E, G, K and S are the columns 1, 5, 7, 11 and 19.
    reader.start(python, {QStringLiteral("-c"),
                          QStringLiteral("import sys, openpyxl\n"
                                         "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                         "print([repr(ws[r].value) for r in ('A7', 'E7', 'G7', 'K7', 'S7')])\n"),
                          dialog.answer});
    ASSERT_TRUE(reader.waitForFinished(60000));
    // A script that fails, for example on a missing module, ends with another exit code, and its
    // error output becomes the test's message.
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed().toStdString(),
              R"(["'Li Wei'", "'0755'", "'123'", "'Acme'", "'01234'"])");
}

TEST_F(ReportWindowsTest, AccountsLaySixRowBlocksInBothLanguages)
{
    for (text::Language language : {text::Language::English, text::Language::Chinese}) {
        // Set before the window is opened, since the captions are laid while it loads.
        text::setLanguageOverride(language);
        reportState().ReportName = QStringLiteral("AccountList");
        // Two group rows: each takes its own rows after the earlier ones.
        port->groups = table({QStringLiteral("V"), QStringLiteral("N")}, {{S(QString()), L(2)}, {S(QString()), L(1)}});
        // The three accounts leave different cells empty, so a caption is tested with and without
        // a value behind it.
        port->detail = table(
            {QStringLiteral("F_ACCSNAME"), QStringLiteral("F_ACCTEL"), QStringLiteral("F_ACCFAX"),
             QStringLiteral("M_ADDR_CITY"), QStringLiteral("F_ACCTYPE")},
            {{S(QStringLiteral("Acme")), S(QStringLiteral("555-0100")), S(QString()), S(QStringLiteral("Berlin")),
              S(QStringLiteral("Customer"))},
             {S(QStringLiteral("Bolt")), S(QString()), S(QString()), S(QString()), S(QString())},
             {S(QStringLiteral("Core")), S(QString()), S(QStringLiteral("555-0199")), S(QString()), S(QString())}});
        auto window = open(accountListDesign());
        const bool zh = language == text::Language::Chinese;
        // The title is row 1 and each account takes six rows: 2 to 7, 8 to 13 and 14 to 19. The
        // names are in rows 4, 10 and 16.
        const BookSheet& work = window->workBook().currentSheet();
        EXPECT_EQ(work.text(1, 1), zh ? QStringLiteral("客户列表") : QStringLiteral("Account List"));
        EXPECT_EQ(work.text(4, 1), QStringLiteral("Acme"));
        // Caption and value share one cell. An empty value leaves the caption standing alone, as
        // with the fax below.
        EXPECT_EQ(work.text(4, 5), zh ? QStringLiteral("主要电话：555-0100") : QStringLiteral("Main Tel:555-0100"));
        EXPECT_EQ(work.text(4, 9), zh ? QStringLiteral("主要传真：") : QStringLiteral("Main Fax:"));
        EXPECT_EQ(work.text(6, 1), zh ? QStringLiteral("地址") : QStringLiteral("Address"));
        // The blank in front of the city remains although no street was answered.
        EXPECT_EQ(work.text(7, 1), QStringLiteral(" Berlin"));
        EXPECT_EQ(work.text(7, 5), QStringLiteral("Customer"));
        EXPECT_EQ(work.rowHeight(3), 15);
        EXPECT_EQ(work.text(10, 1), QStringLiteral("Bolt"));
        // The second block: rule 9, line 10, captions 12, detail row 13.
        EXPECT_EQ(work.rowHeight(9), 15);
        EXPECT_EQ(work.text(12, 1), zh ? QStringLiteral("地址") : QStringLiteral("Address"));
        EXPECT_EQ(work.rowHeight(13), 330);
        // Core belongs to the second group row, which counts 1. Finding it here shows that this
        // group began after the two rows taken by the first.
        EXPECT_EQ(work.text(16, 1), QStringLiteral("Core"));
        EXPECT_EQ(work.text(16, 9), zh ? QStringLiteral("主要传真：555-0199") : QStringLiteral("Main Fax:555-0199"));
        // Three blocks and the title are 19 rows, so the closing entry is 20.
        EXPECT_EQ(reportState().PageBreaks, QList<qint32>({1, 20}));
        EXPECT_FALSE(window->sheetSettingN(1));
        EXPECT_EQ(window->displayBook().sheetAt(1).columnCount(), 11);
        EXPECT_EQ(window->windowTitle(), zh ? QStringLiteral("报表浏览器") : QStringLiteral("Report Viewer"));
    }
    // The empty answer: the title row and a filler of 8125.
    port->groups = table({QStringLiteral("V"), QStringLiteral("N")}, {});
    // The detail still holds three accounts, but no group counts them, so none is laid: the title
    // row of 375 and the filler make up the 8500 of the page.
    auto window = open(accountListDesign());
    EXPECT_EQ(window->displayBook().sheetAt(1).rowHeight(2), 8125);
    EXPECT_EQ(window->pageBox().count(), 1);
}

TEST_F(ReportWindowsTest, AnAccountsBlockIsKeptOnOnePage)
{
    reportState().ReportName = QStringLiteral("AccountList");
    QList<QList<Variant>> accounts;
    // Forty blocks of six rows and the title row make 241 rows, enough for several pages.
    for (int n = 1; n <= 40; ++n)
        accounts.append({S(QStringLiteral("Firm %1").arg(n)), S(QStringLiteral("555-01%1").arg(n, 2, 10, QLatin1Char('0'))),
                         S(QString()), S(QStringLiteral("Berlin")), S(QStringLiteral("Customer"))});
    port->groups = table({QStringLiteral("V"), QStringLiteral("N")}, {{S(QString()), L(40)}});
    port->detail = table({QStringLiteral("F_ACCSNAME"), QStringLiteral("F_ACCTEL"), QStringLiteral("F_ACCFAX"),
                          QStringLiteral("M_ADDR_CITY"), QStringLiteral("F_ACCTYPE")},
                         accounts);
    auto window = open(accountListDesign());
    const BookSheet& work = window->workBook().currentSheet();
    const QList<qint32> breaks = reportState().PageBreaks;
    // Needs at least three breaks, that is two pages; on a single page there would be no break
    // that could split a block.
    ASSERT_GT(breaks.size(), 2) << "forty accounts take more than one page";
    int found = 0;
    for (qint32 row = 1; row <= work.rowCount(); ++row) {
        if (!work.text(row, 1).startsWith(QStringLiteral("Firm ")))
            continue;
        // The block reaches from two rows above the name to three below. A break on its first row
        // is allowed, because the page then starts with the block. For a name in row 4 the block
        // is rows 2 to 7: breaks at 3 to 7 would split it, 2 and 8 would not.
        ++found;
        // The block: its rule and blank row above the name, the captions and the detail row below.
        for (qint32 b : breaks)
            EXPECT_FALSE(b > row - 2 && b <= row + 3) << work.text(row, 1).toStdString() << " split at row " << b;
    }
    // Guards the loop above, which would pass without checking anything if no name were found.
    EXPECT_EQ(found, 40);
    // Each page's rows fit its height.
    for (qsizetype k = 0; k + 1 < breaks.size(); ++k)
        EXPECT_LE(mdlDrawTable::SumRowHeights(breaks[k], breaks[k + 1] - 1, window->workBook()), reportState().PageHeight)
            << "page " << k + 1;
}

// A list of 5,000 accounts: every page is reached through the page box, the last one ends with the
// last account, and the print has one PDF page per report page. The figures go to the test's record
// (build, paging and print times), not into its verdict.
TEST_F(ReportWindowsTest, FiveThousandAccountsArePagedToTheEndAndPrinted)
{
    constexpr int kAccounts = 5000;
    reportState().ReportName = QStringLiteral("AccountList");
    QList<QList<Variant>> accounts;
    for (int n = 1; n <= kAccounts; ++n)
        accounts.append({S(QStringLiteral("Firm %1").arg(n, 4, 10, QLatin1Char('0'))),
                         S(QStringLiteral("555-%1").arg(n, 4, 10, QLatin1Char('0'))), S(QString()),
                         S(QStringLiteral("%1 Main Street").arg(n)), S(QStringLiteral("Berlin")), S(QStringLiteral("Customer")),
                         S(n % 3 == 0 ? QStringLiteral("Active") : QStringLiteral("Prospect"))});
    // All accounts form one group, so the whole list is a single run of detail rows.
    port->groups = table({QStringLiteral("V"), QStringLiteral("N")}, {{S(QString()), L(kAccounts)}});
    port->detail = table({QStringLiteral("F_ACCSNAME"), QStringLiteral("F_ACCTEL"), QStringLiteral("F_ACCFAX"),
                          QStringLiteral("M_ADDR_DETAIL"), QStringLiteral("M_ADDR_CITY"), QStringLiteral("F_ACCTYPE"),
                          QStringLiteral("F_ACCSTATUS")},
                         accounts);
    QElapsedTimer clock;
    clock.start();
    auto window = open(accountListDesign());
    // restart() returns the time passed and begins again at zero, so building and paging are
    // measured separately.
    const qint64 built = clock.restart();
    // The text after the assertion is evaluated on failure, when there is a first record to read;
    // with an empty recorder it is not touched.
    ASSERT_TRUE(recorder().records().isEmpty()) << recorder().records().front().request.text.toStdString();
    const ReportState& state = reportState();
    const int pages = int(state.PageBreaks.size() - 1);
    ASSERT_EQ(window->pageBox().count(), pages);
    ASSERT_GT(pages, 256) << "more pages than a book has sheets";

    // Page by page to the end, as the page box's Down key does.
    for (int page = 1; page <= pages; ++page) {
        window->pageBox().setCurrentIndex(page - 1);
        window->pageBoxClick();
        // Stops at the first page that does not open, which keeps one error from being repeated
        // for hundreds of pages.
        ASSERT_EQ(state.CurrentPage, page);
    }
    const qint64 paged = clock.restart();
    // Asks the book for its current sheet: with more pages than sheets the last page number is not
    // a sheet number.
    const BookSheet& last = window->displayBook().sheetAt(window->displayBook().Sheet());
    QStringList names;
    for (qint32 row = 1; row <= last.rowCount(); ++row)
        if (last.text(row, 1).startsWith(QStringLiteral("Firm ")))
            names << last.text(row, 1);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), QStringLiteral("Firm 5000"));
    EXPECT_EQ(last.text(1, 1), QStringLiteral("Account List"));

    const QString pdf = dir.filePath(QStringLiteral("accounts.pdf"));
    // The printer is shared and is switched to a PDF file before the print key is used, so nothing
    // is sent to a real device.
    reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    reportPrinter().setOutputFileName(pdf);
    // Started again so that the checks on the last page are not counted as printing time.
    clock.restart();
    window->toolbarClick(QStringLiteral("KeyPrint"));
    const qint64 printed = clock.elapsed();
    EXPECT_TRUE(recorder().records().isEmpty());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The character after "/Page" is part of each search text, because a plain "/Type /Page" would
    // also match the "/Type /Pages" node that holds the pages together.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), pages);
    // On the landscape A4 page the list is designed for (a report page of rows fills it), in print
    // as in the saved workbook.
    EXPECT_EQ(window->workBook().PageSetup().orientation, Orientation::Landscape);
    // A4 is 595 by 842 points, so a width of 842 is the landscape page; the count requires it of
    // every page.
    EXPECT_EQ(bytes.count("/MediaBox [0 0 842.000000 595.000000]"), pages);
    RecordProperty("build_ms", int(built));
    RecordProperty("paging_ms", int(paged));
    RecordProperty("print_ms", int(printed));
    RecordProperty("pages", pages);
    std::printf("5,000 accounts: %d pages, built in %lld ms, paged to the end in %lld ms, printed in %lld ms, %lld bytes\n",
                pages, static_cast<long long>(built), static_cast<long long>(paged), static_cast<long long>(printed),
                static_cast<long long>(bytes.size()));
}

TEST_F(ReportWindowsTest, FrameVariantsAreValuesOfTheWindow)
{
    setOpportunities(*port, {{QStringLiteral("Berlin"), 40}});
    // Each case gives a set of frame values and what must be seen of them: a filler row or none,
    // the zoom percentage kept in the state, and a status bar or none.
    struct Case {
        const char* name;
        FrameValues values;
        bool filler;
        int zoomPercentAfter150;
        bool statusBar;
    } cases[] = {
        {"the list frame", FrameValues{8500, 950, 620, 13}, true, 150, false},
        {"fixed-length pages", FrameValues{8500, 950, 620, 13, 4230, false, false, true}, false, 150, false},
        {"no ZoomPercent update", FrameValues{8500, 950, 620, 13, 4230, false, false, false, false, true}, true, 100,
         false},
        {"status bar, sizable, hourglass", FrameValues{8500, 950, 620, 13, 4200, true, true, false, false, false, true},
         true, 150, true},
    };
    for (const Case& c : cases) {
        ListReportDesign design = opportunityListDesign();
        design.values = c.values;
        auto window = open(design);
        const ReportState& state = reportState();
        const BookSheet& sheet = window->displayBook().sheetAt(1);
        const qint32 rows = state.PageBreaks.at(1) - state.PageBreaks.at(0);
        // With fixed-length pages the sheet ends with the page's own rows; in the other cases one
        // filler row follows.
        EXPECT_EQ(sheet.rowCount(), c.filler ? rows + 1 : rows) << c.name;
        window->zoomBox().setEditText(QStringLiteral("150"));
        window->zoomBoxClick();
        // The book shows the new zoom in every variant, even where the state is not told of it.
        EXPECT_EQ(window->displayBook().Zoom(), 150) << c.name;
        // Where the state is not updated it reads 100. The case before ended at 150, so the 100
        // comes from opening the window.
        EXPECT_EQ(state.ZoomPercent, c.zoomPercentAfter150) << c.name;
        EXPECT_EQ(window->statusBar() != nullptr, c.statusBar) << c.name;
        // The left position is held in units of fifteen to a pixel: 4200 puts the box at x = 280.
        EXPECT_EQ(window->zoomBox().x(), c.values.zoomBoxLeft / 15) << c.name;
        // The variant with the hourglass must have taken its cursor away again by the time the
        // window is loaded.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
    }
    // A fit at 100 % on resize: the display book's size does not follow the zoom box.
    ListReportDesign design = opportunityListDesign();
    design.values.fitAt100OnResize = true;
    auto window = open(design);
    window->show();
    window->resize(1200, 900);
    // Delivers the pending resize, without which the size read next could be the one from before.
    QApplication::processEvents();
    const QSize at100 = window->displayView().size();
    window->zoomBox().setEditText(QStringLiteral("200"));
    window->zoomBoxClick();
    // The fit runs on a resize, so a second one is needed after the zoom change. Only the width
    // differs, by ten pixels, which is why the heights can be compared: a fit that followed the
    // 200% would change the height.
    window->resize(1210, 900);
    QApplication::processEvents();
    EXPECT_EQ(window->displayView().size().height(), at100.height());
    window->hide();
}

TEST_F(ReportWindowsTest, ReportsPastThirtyTwoThousandRowsPage)
{
    // 34,000 lines take the row numbers past 32,767, the largest value of a signed 16-bit integer.
    // A row counter of that size anywhere on the way would overflow, and the breaks would no
    // longer be in ascending order.
    setOpportunities(*port, {{QStringLiteral("Berlin"), 20000}, {QStringLiteral("Paris"), 14000}});
    auto window = open(opportunityListDesign());
    const ReportState& state = reportState();
    EXPECT_GT(state.CurrentRow, 32767);
    EXPECT_EQ(window->DetailOffset, 34000);
    EXPECT_TRUE(std::is_sorted(state.PageBreaks.begin(), state.PageBreaks.end()));
    // The last entry is the row after the report, so the one before it is where the last page
    // starts.
    EXPECT_GT(state.PageBreaks.at(state.PageBreaks.size() - 2), 32767);
    EXPECT_EQ(window->pageBox().count(), state.PageBreaks.size() - 1);
    // More pages than a book has sheets: every page is shown, the late ones on the last sheet.
    const int pages = int(state.PageBreaks.size() - 1);
    ASSERT_GT(pages, kMaxSheets);
    // Takes the first page, the last one before the final sheet, the one exactly on it, and the
    // very last page, which has to share that sheet.
    for (int page : {1, kMaxSheets - 1, kMaxSheets, pages}) {
        window->pageBox().setCurrentIndex(page - 1);
        window->pageBoxClick();
        EXPECT_EQ(state.CurrentPage, page);
        const int sheet = window->displayBook().Sheet();
        // Pages up to kMaxSheets have the sheet of their own number; every later page is shown on
        // sheet kMaxSheets.
        EXPECT_EQ(sheet, std::min(page, kMaxSheets)) << page;
        const BookSheet& shown = window->displayBook().sheetAt(sheet);
        EXPECT_EQ(shown.text(1, 1), QStringLiteral("Opportunities: By City")) << page;
        // The page's rows and its filler. On the shared sheet this also shows that no rows of the
        // page shown before are left over.
        EXPECT_EQ(shown.rowCount(), state.PageBreaks.at(page) - state.PageBreaks.at(page - 1) + 1) << page;
    }
    // The index is the number of report rows on the last page, which is the row of its last line,
    // just above the filler.
    EXPECT_EQ(
        window->displayBook().sheetAt(kMaxSheets).text(state.PageBreaks.at(pages) - state.PageBreaks.at(pages - 1), 1),
        QStringLiteral("Paris-14000"));
    // CurrentRow stands one row below the last one written.
    EXPECT_EQ(window->workBook().CellText(state.CurrentRow - 1, 1), QStringLiteral("Paris-14000"));
}

// The toolbar's save and print act on the window's work book: every printed line is in the file.
TEST_F(ReportWindowsTest, TheToolbarSavesAndPrintsTheWorkBook)
{
    // Answers the save question with a fixed path, so no dialog opens during the test.
    class SaveDialog : public ReportFileDialog {
    public:
        QString answer;

    protected:
        std::optional<QString> present(Mode) override { return answer; }
    } dialog;
    dialog.answer = dir.filePath(QStringLiteral("report.xlsx"));
    reportState().ReportDialog = &dialog;
    setOpportunities(*port, {{QStringLiteral("Berlin"), 60}});
    auto window = open(opportunityListDesign());
    window->toolbarClick(QStringLiteral("KeySaveTo"));
    EXPECT_TRUE(recorder().records().isEmpty());
    // A size check is enough to tell a real workbook from an empty or missing file.
    EXPECT_GT(QFileInfo(dialog.answer).size(), 1000);
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    reportPrinter().setOutputFileName(pdf);
    window->toolbarClick(QStringLiteral("KeyPrint"));
    EXPECT_TRUE(recorder().records().isEmpty());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // One PDF page for each report page. The searched texts end in a separator so that the "/Type
    // /Pages" node is not counted.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
              reportState().PageBreaks.size() - 1);
    // The dialog is local to the test, so the shared state must not keep its address.
    reportState().ReportDialog = nullptr;
}

TEST_F(ReportWindowsTest, RegisteredWindowsOpenForTheirReportNames)
{
    // Has to run before the table is asked, since it is what makes the three names known there.
    registerReportWindows();
    for (const char* name : {"frmOpp_byCity", "frmContactBy", "frmAccountList"}) {
        std::unique_ptr<ReportWindow> window = ReportWindowTable::instance().create(QString::fromLatin1(name), {});
        // The cast gives null both for a name that is not registered and for a window of another
        // class, so the one assertion below covers both.
        auto* list = dynamic_cast<ListReportWindow*>(window.get());
        ASSERT_NE(list, nullptr) << name;
        // The three names share one window class, so the name in the design shows that each got
        // its own design.
        EXPECT_EQ(list->design().windowName, QString::fromLatin1(name));
    }
}

} // namespace
} // namespace qv::reports
