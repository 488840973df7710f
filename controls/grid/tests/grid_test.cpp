/*
 * Exercises a Grid bound to a ClsRecordset, mostly through GridFixture, which supplies the grid,
 * the record source rs and the captured message boxes. A test sets titles, values or flags, calls
 * InitDisplay or Action to paint, then reads back the drawn elements by index, the layout state or
 * the pixels of a grab. The element index is the thread that ties the tests together: row markers
 * come first, then the cells row by row, then the sum row. Shown rows and columns must therefore
 * be known before an index can be worked out. Further tests cover saved properties, focus passing
 * between grids, resizing and colours.
 */
#include "grid.h"
#include "gridmodulestate.h"
#include "gridfixture.h"
#include "gridtestsupport.h"

#include "clsrecordset.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QLocale>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

namespace {

using gridtest::Boxes;
using gridtest::text;
using qv::Variant;
using namespace qv::grid;
using namespace qv::datasource;

using gridtest::GridFixture;
using gridtest::kPx;

// A data source that goes before the grid leaves no pointer behind: the grid paints an empty list
// and can be rebound and destroyed.
TEST(GridSource, ADataSourceDestroyedFirstIsForgotten)
{
    Grid grid;
    grid.resize(300, 200);
    {
        // The inner block ends the life of data while grid still lives, which is the order of
        // destruction under test.
        ClsRecordset data;
        grid.setGridRecordset(&data);
        ASSERT_EQ(grid.GridRecordset(), &data);
    }
    EXPECT_EQ(grid.GridRecordset(), nullptr);
    EXPECT_EQ(grid.boundRecordset(), nullptr);
    EXPECT_FALSE(grid.grab().isNull());
    ClsRecordset next;
    grid.setGridRecordset(&next);
    EXPECT_EQ(grid.GridRecordset(), &next);
    // next is declared after grid and so is destroyed before it; unbinding first lets the test end
    // without a bound source going away.
    grid.setGridRecordset(nullptr);
}

TEST(GridSource, TheFrameIsDrawnWithTheCaptionGroupOnly)
{
    // Builds a fresh grid for each style and returns two samples of its frame: the left edge at
    // half height and the bottom edge at half width. At one device pixel per point, 300 by 200
    // gives the pixels (0, 100) and (150, 199).
    const auto edge = [](qint32 style) {
        Grid grid;
        grid.resize(300, 200);
        grid.setStyle(style);
        const QImage picture = grid.grab().toImage();
        return std::pair{picture.pixel(0, picture.height() / 2), picture.pixel(picture.width() / 2, picture.height() - 1)};
    };
    const auto caption = edge(0);
    // Styles 0 and 1 must agree in both samples. For styles 2 and 99 a different left pixel is
    // enough to show that the frame is missing.
    EXPECT_EQ(edge(1), caption);
    EXPECT_NE(edge(2).first, caption.first);
    EXPECT_NE(edge(99).first, caption.first);
}

TEST_F(GridFixture, IndexLawMarkersCellsAndSumRow)
{
    grid->setEnableSum(true);
    grid->InitDisplay();
    // The fixed indexes below hold only for three shown rows and four shown columns, so the test
    // stops here if the layout differs.
    ASSERT_EQ(grid->layoutState().ShownRowCount, 3);
    ASSERT_EQ(grid->layoutState().ShownColumnCount, 4);
    for (qint32 i = 1; i <= 3; ++i)
        EXPECT_TRUE(cell(i).Visible && cell(i).Font.bold()) << i; // markers
    // With R shown rows and C shown columns, a cell has index R + (row - 1) * C + column. Here row
    // 2, column 1 is 3 + 4 + 1 = 8, and column 4 of the same row is 11.
    EXPECT_EQ(cell(8).Caption, QStringLiteral("Row 2"));          // row 2, column 1
    EXPECT_EQ(cell(11).Caption, QStringLiteral("2"));             // row 2, column 4
    // The box of a Boolean cell is kept in Pct_Value under the same index as its label in
    // Lbl_Value: 3 + 4 + 3 = 10.
    EXPECT_TRUE(grid->Pct_Value().exists(10));                     // row 2's Boolean cell
    // The sum row is numbered as if it were one more record row: 3 + 3 * 4 + 1 = 16 up to 19, so
    // 20 must not exist.
    for (qint32 i = 16; i <= 19; ++i)
        EXPECT_TRUE(grid->Lbl_Value().exists(i)) << i;             // sum cells
    EXPECT_FALSE(grid->Lbl_Value().exists(20));
    EXPECT_TRUE(grid->Lbl_Sum_Up().Visible && grid->Lbl_Sum_Down().Visible);
    // Rect values are in units of which kPx make one pixel, so this puts the two sum lines two
    // pixels apart.
    EXPECT_EQ(grid->Lbl_Sum_Down().Rect.top() - grid->Lbl_Sum_Up().Rect.top(), 2 * kPx);
}

TEST_F(GridFixture, QueryModeHasOneMarkerOneRowAndNoSum)
{
    grid->setEnableSum(true);
    grid->InitDisplay();
    // NewQuery returns false when it went well; the status check after it proves that query mode
    // was really entered.
    ASSERT_FALSE(rs.NewQuery());
    ASSERT_EQ(rs.EditStatus(), Enum_EditStatus::E_Query);
    EXPECT_TRUE(grid->Lbl_Value().exists(1));
    // With one marker and one row the index law gives 1 + 0 * 4 + column, so the query cells are 2
    // to 5 and 6 would already be a sum cell or a second row.
    for (qint32 i = 2; i <= 5; ++i)
        EXPECT_TRUE(grid->Lbl_Value().exists(i)) << i;
    EXPECT_FALSE(grid->Lbl_Value().exists(6));
    EXPECT_FALSE(grid->Lbl_Sum_Up().Visible);
    // Every query cell in the alternating colour, numbers left like text.
    EXPECT_EQ(cell(2).BackColor, grid->Color_Alternating_Background());
    EXPECT_EQ(cell(5).Alignment, ElementAlignment::Left);
}

TEST_F(GridFixture, OneRecordRepaintChangesOnlyItsRowAndTheSumRow)
{
    grid->setEnableSum(true);
    grid->InitDisplay();
    // A copy of the drawn elements, taken before the change, so that each one can be compared
    // after the repaint.
    const auto before = grid->Lbl_Value().items();
    set("F_NAME", text("Changed"), 2);
    // With 2 as its first argument, Action repaints the one record named by the second argument
    // instead of the whole surface.
    grid->Action(2, 2);
    const auto after = grid->Lbl_Value().items();
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [index, e] : after) {
        // Row 2 covers 3 + 4 + 1 = 8 to 11 and the sum row 16 to 19. The sum row is left out of
        // the comparison because a changed record may change its totals.
        const bool rowTwo = index >= 8 && index <= 11;
        const bool sum = index >= 16 && index <= 19;
        if (!rowTwo && !sum) {
            EXPECT_EQ(e, before.at(index)) << index;
        }
    }
    EXPECT_EQ(cell(8).Caption, QStringLiteral("Changed"));
    // A record outside the shown rows repaints nothing.
    const auto kept = grid->Lbl_Value().items();
    // Three rows are shown, so record 7 has no cells; painting it anyway would write to indexes
    // that belong to other elements or to none.
    grid->Action(2, 7);
    EXPECT_EQ(grid->Lbl_Value().items(), kept);
}

TEST_F(GridFixture, CellsStripesSelectionLinksAlignmentAndCut)
{
    grid->GridTitles().Item(text("F_NAME"))->Jump = text("Account");
    grid->InitDisplay();
    // Stripes on even surface rows; odd rows keep the template background.
    EXPECT_EQ(cell(3 + 4 + 1).BackColor, grid->Color_Alternating_Background());
    // Row 1, column 1 has index 3 + 0 * 4 + 1 = 4; the line above looks at row 2, index 8.
    EXPECT_EQ(cell(3 + 1).BackColor, grid->Color_Background());
    // Jump column underlined in the link colour; numbers right-aligned.
    EXPECT_TRUE(cell(4).Font.underline());
    EXPECT_EQ(cell(4).ForeColor, grid->Color_Hyper_Link());
    EXPECT_EQ(cell(5).Alignment, ElementAlignment::Right);
    EXPECT_EQ(cell(5).Caption, QStringLiteral("$10.50"));
    // The cell is one pixel narrower than its column of 120 pixels.
    EXPECT_EQ(cell(4).Rect.width(), 120 * kPx - kPx);
    // Multi-selected rows take the selection colour.
    ASSERT_FALSE(rs.SysSetMutliSelectRows(true, 1, Enum_SelectRow::Ctrl));
    // A second row is selected with Ctrl so that the data source reports S_Multi, which the next
    // line requires before the colour is checked.
    ASSERT_FALSE(rs.SysSetMutliSelectRows(true, 3, Enum_SelectRow::Ctrl));
    ASSERT_EQ(rs.SelectState(), Enum_SelectState::S_Multi);
    grid->Action(1);
    // Row 3, column 1: 3 + 4 * 2 + 1 = 12. Row 3 is an odd row, so the colour found here cannot
    // come from the stripes.
    EXPECT_EQ(cell(3 + 4 * 2 + 1).BackColor, grid->Color_s_Multi_Row_Selection());
    // The last column reaching past the surface ends one pixel before its edge.
    grid->GridTitles().Item(text("F_QTY"))->Width = 2000;
    grid->Action(0);
    const GridElement& last = cell(3 + 4);
    // QRect::right() is left + width - 1, so one is added to get the true edge. The cut cell keeps
    // the one-pixel gap that an uncut cell has.
    EXPECT_EQ(last.Rect.right() + 1, grid->Picture1()->width() * kPx - kPx);
}

TEST_F(GridFixture, BooleanBoxCentredOrFillingNarrowColumn)
{
    grid->InitDisplay();
    const GridElement& label = cell(3 + 3);       // row 1, Boolean column
    const GridElement& box = *grid->Pct_Value().find(3 + 3);
    EXPECT_EQ(box.Rect.size(), QSize(12 * kPx, 12 * kPx));
    // The centres are compared in whole pixels, since integer rounding may move a centre by a
    // fraction of a pixel when box and label differ in size.
    EXPECT_EQ(box.Rect.center().x() / kPx, label.Rect.center().x() / kPx);
    EXPECT_FALSE(box.Picture.isNull());             // 1: the check mark
    EXPECT_TRUE(grid->Pct_Value().find(3 + 4 + 3)->Picture.isNull()); // 0: empty box
    // Ten pixels are less than the box's normal twelve, so the box can no longer be centred and
    // takes the whole rectangle of the label.
    grid->GridTitles().Item(text("F_DONE"))->Width = 10;
    grid->Action(0);
    EXPECT_EQ(grid->Pct_Value().find(3 + 3)->Rect, cell(3 + 3).Rect);
}

TEST_F(GridFixture, QueryModeBooleanOutcomes)
{
    // Adds a fifth column of the type F_Locked beside the Boolean one, so that both kinds go
    // through the same query criteria.
    ClsFields* lock = rs.Add(QStringLiteral("F_LOCKED"));
    lock->FieldType = Enum_FieldType::F_Locked;
    const auto t = grid->GridTitles().Add(QStringLiteral("F_LOCKED"));
    t->Width = 40;
    QPixmap own(12, 12);
    // A plain red picture cannot be mistaken for the check mark when the two are compared below.
    own.fill(Qt::red);
    t->BooleanPicture = own;
    // Narrowing the first column makes room on the surface for the fifth, which must be shown for
    // its element index to exist.
    grid->GridTitles().Item(text("F_NAME"))->Width = 30;
    grid->InitDisplay();
    ASSERT_FALSE(rs.NewQuery());
    struct Case {
        const char* criteria;
        bool buttonFace;
        bool picture;
    };
    // A criterion of "0" shows an empty box and "1" a box with a picture. "x" is neither, so the
    // box is hidden and the label takes the button face colour.
    for (const Case& c : {Case{"", true, false}, Case{"0", false, false}, Case{"1", false, true}, Case{"x", true, false}}) {
        for (const char* field : {"F_DONE", "F_LOCKED"}) {
            (void)rs.Item(QString::fromUtf8(field))->SetValue(text(c.criteria), 0);
        }
        grid->Action(1);
        // Query mode has one marker, so column 3 (F_DONE) has index 4 and column 5 (F_LOCKED)
        // index 6.
        for (qint32 index : {1 + 3, 1 + 5}) {
            const GridElement& label = cell(index);
            const GridElement* box = grid->Pct_Value().find(index);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(label.BackColor == 0x8000000Fu, c.buttonFace) << c.criteria << index;
            EXPECT_EQ(box->Visible, !c.buttonFace) << c.criteria << index;
            EXPECT_EQ(!box->Picture.isNull(), c.picture) << c.criteria << index;
            // Locked ignores the title's own picture.
            if (index == 1 + 5 && c.picture) {
                // Copies of a QPixmap share their cacheKey until one is changed, so equal keys
                // prove that the box holds the grid's own check mark and not a similar picture.
                EXPECT_EQ(box->Picture.cacheKey(), Grid::checkMark().cacheKey());
            }
        }
    }
}

TEST_F(GridFixture, HeadersFillerCutAndFirstColumnPastEnd)
{
    grid->InitDisplay();
    // Corner, four columns, filler.
    ASSERT_EQ(grid->Lbl_Field().count(), 6);
    // Header elements are numbered from 0 for the corner; the four titles take 1 to 4 and the
    // filler 5.
    const GridElement& filler = *grid->Lbl_Field().find(5);
    // Unlike a cut data cell, the filler reaches the very edge of the surface, with no pixel left
    // free.
    EXPECT_EQ(filler.Rect.right() + 1, grid->Picture1()->width() * kPx);
    EXPECT_TRUE(filler.Caption.isEmpty());
    EXPECT_EQ(grid->Lbl_Field().find(2)->Alignment, ElementAlignment::Right);
    // Too narrow for one character: a single space.
    grid->GridTitles().Item(text("F_NAME"))->Width = 1;
    grid->Action(0);
    EXPECT_EQ(grid->Lbl_Field().find(1)->Caption, QStringLiteral(" "));
    // An exact fit shows the caption whole.
    const QFont font = grid->Lbl_Field().templ().Font;
    const int exact = QFontMetrics(font).horizontalAdvance(QStringLiteral(" NAME "));
    grid->GridTitles().Item(text("F_NAME"))->Width = qint16(exact);
    grid->Action(0);
    EXPECT_EQ(grid->Lbl_Field().find(1)->Caption, QStringLiteral(" NAME "));
    // FirstColumn past the end: nothing shown, FirstColumn one past the last place.
    grid->layoutState().FirstColumn = 9;
    grid->Action(0);
    EXPECT_EQ(grid->layoutState().ShownColumnCount, 0);
    EXPECT_EQ(grid->layoutState().FirstColumn, 5);
}

TEST_F(GridFixture, NoHeaderWithoutFieldsAndNoEndlessLoopWithoutVisibleColumns)
{
    // A data source without fields gives the headers nothing to show: only the template element
    // remains, it is hidden, and one message titled "Action" is raised.
    ClsRecordset empty;
    grid->setGridRecordset(&empty);
    grid->Action(0);
    EXPECT_EQ(grid->Lbl_Field().count(), 1);
    EXPECT_FALSE(grid->Lbl_Field().templ().Visible);
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Action")});
    grid->setGridRecordset(&rs);
    // With each title hidden, a search for the next visible column finds none. InitDisplay has to
    // return all the same, with no column shown.
    for (const auto& t : grid->GridTitles().NewEnum())
        t->Visible = false;
    grid->InitDisplay();
    EXPECT_EQ(grid->layoutState().ShownColumnCount, 0);
}

TEST_F(GridFixture, SumRowTexts)
{
    // The totals are written straight into the fields, so the test covers only how the sum row
    // turns them into text: a number, a null and a text.
    rs.Item(QStringLiteral("F_AMOUNT"))->SumValue = Variant::fromDouble(63);
    rs.Item(QStringLiteral("F_QTY"))->SumValue = Variant::null();
    rs.Item(QStringLiteral("F_NAME"))->SumValue = text("1234.5");
    grid->GridTitles().Item(text("F_AMOUNT"))->DisplayFormat = QStringLiteral("#,##0.00");
    grid->setEnableSum(true);
    grid->InitDisplay();
    // Two rows fewer fit with the sum row: here all three still fit.
    EXPECT_EQ(cell(16).Caption, QStringLiteral("1234.5"));
    EXPECT_EQ(cell(16).Alignment, ElementAlignment::Left);
    EXPECT_EQ(cell(17).Caption, QStringLiteral("$63.00"));
    EXPECT_EQ(cell(19).Caption, QString());
}

TEST_F(GridFixture, SumRowTakesTwoRowsOfRoom)
{
    // Forty records are more than the surface holds, so the shown row count is set by the height
    // and not by the number of records.
    rows(40);
    grid->InitDisplay();
    const qint32 without = grid->layoutState().ShownRowCount;
    // No repaint is asked for afterwards: the setter itself has to lay the rows out again.
    grid->setEnableSum(true);
    EXPECT_EQ(grid->layoutState().ShownRowCount, without - 2);
}

TEST_F(GridFixture, UnknownTypeReportedOncePerColumnAndBinding)
{
    // The value 9 is a field type that the grid does not know how to draw.
    rs.Item(QStringLiteral("F_QTY"))->FieldType = static_cast<Enum_FieldType>(9);
    grid->InitDisplay();
    grid->Action(0);
    // Two paints of three rows still give a single message, so the report is remembered per column
    // and not made per cell.
    EXPECT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records().at(0).request.text, QStringLiteral("'F_QTY'没有这种数据类型！"));
    // Binding again, even to the same data source, forgets what was reported, so the next paint
    // adds a second message.
    grid->setGridRecordset(&rs);
    grid->Action(0);
    EXPECT_EQ(boxes.records().size(), 2);
}

TEST(GridProperties, NewDefaultsReadingRulesAndSavedValues)
{
    Boxes boxes;
    Grid grid;
    EXPECT_EQ(grid.FontSize(), 9.0f);
    // A size of 0 is accepted but read back as 8, which is not the 9 a new grid starts with.
    grid.setFontSize(0);
    EXPECT_EQ(grid.FontSize(), 8.0f);
    grid.setFontName(QString());
    EXPECT_EQ(grid.FontName(), QStringLiteral("MS Sans Serif"));
    // Style 5 is stored without changing what is shown.
    const bool captionShown = !grid.Lbl_Caption()->isHidden();
    grid.setStyle(5);
    EXPECT_EQ(grid.Style(), 5);
    EXPECT_EQ(!grid.Lbl_Caption()->isHidden(), captionShown);
    grid.setStyle(2);
    EXPECT_TRUE(grid.Lbl_Caption()->isHidden());
    EXPECT_FALSE(grid.lbl_Find()->isHidden());
    // A new grid writes EnableSum False: the saved default is True.
    Grid fresh;
    const QVariantMap bag = fresh.WriteProperties();
    // A missing EnableSum key is read as True, as the loaded grid below shows. Leaving the False
    // of a new grid out of the bag would turn the sum row on at the next load.
    EXPECT_EQ(bag.value(QStringLiteral("EnableSum")), QVariant(false));
    EXPECT_FALSE(bag.contains(QStringLiteral("ListCommandWidth")));
    Grid loaded;
    // Style -3 is out of range and is read as 0. The keys missing from this map take their saved
    // defaults, among them EnableSum and the title colour.
    loaded.ReadProperties(QVariantMap{{QStringLiteral("Style"), -3}, {QStringLiteral("Caption"), QStringLiteral("Accounts")}});
    EXPECT_EQ(loaded.Style(), 0);
    EXPECT_TRUE(loaded.EnableSum());
    EXPECT_EQ(loaded.Caption(), QStringLiteral("Accounts"));
    EXPECT_EQ(loaded.Color_Title(), 0x00993300u);
    Grid again;
    again.ReadProperties(loaded.WriteProperties());
    // Reading a written bag and writing it again must give the same bag, so no value is lost or
    // altered between the two methods.
    EXPECT_EQ(again.WriteProperties(), loaded.WriteProperties());
}

TEST(GridProperties, CancelRule)
{
    Boxes boxes;
    Grid grid;
    grid.setEditModify(true);
    EXPECT_TRUE(grid.mnu_Undo()->isEnabled());
    grid.setEditModify(false);
    EXPECT_TRUE(grid.mnu_Undo()->isEnabled()); // one right left: Cancel stays
    // The other three rights are withdrawn one by one; Undo goes off in the menu and on its button
    // only when none of the four is left.
    grid.setEditAddNew(false);
    grid.setEditCopy(false);
    grid.setEditDelete(false);
    EXPECT_FALSE(grid.mnu_Undo()->isEnabled());
    EXPECT_FALSE(grid.Cmd_Undo()->isEnabled());
}

// Keeps the order in which the grid raises its events and answers ExitFocus with cancelExit, so a
// test can make a grid hold on to the focus.
struct Recorder : GridListener {
    QStringList events;
    bool cancelExit = false;
    void GridStatusChange() override { events.append(QStringLiteral("GridStatusChange")); }
    void EnterFocus() override { events.append(QStringLiteral("EnterFocus")); }
    void ExitFocus(bool& Cancel) override
    {
        events.append(QStringLiteral("ExitFocus"));
        Cancel = cancelExit;
    }
};

TEST_F(GridFixture, BindingCopiesEditFlagsUnbindingKeepsTitlesAndIgnoresEvents)
{
    grid->setEditDelete(false);
    ClsRecordset other;
    // Binding copies the grid's edit flags to the new data source, which is why other loses
    // EditDelete.
    grid->setGridRecordset(&other);
    EXPECT_FALSE(other.EditDelete);
    // Changing the flag later does not reach a data source that is already bound; the copy is made
    // at binding only.
    grid->setEditDelete(true);
    EXPECT_FALSE(other.EditDelete);
    grid->setGridRecordset(&rs);
    grid->InitDisplay();
    const auto drawn = grid->Lbl_Value().items();
    grid->setGridRecordset(nullptr);
    EXPECT_EQ(grid->GridTitles().Count(), 4);
    set("F_NAME", text("Unseen"), 1);
    // Neither the changed value nor the moved position may repaint the unbound grid: its elements
    // stay as they were last drawn.
    rs.setAbsolutePosition(3);
    EXPECT_EQ(grid->Lbl_Value().items(), drawn);
    grid->setGridRecordset(&rs);
    // The titles survived the unbinding, so binding again must find them and not add a second set
    // of four.
    EXPECT_EQ(grid->GridTitles().Count(), 4);
}

TEST_F(GridFixture, FocusCaptionColoursCancelAndActiveGrid)
{
    Recorder rec;
    grid->addListener(&rec);
    grid->enterFocus();
    EXPECT_EQ(Grid::ActiveGrid(), grid.get());
    EXPECT_EQ(grid->captionFrameColor(), grid->Color_Caption());
    EXPECT_EQ(rec.events, (QStringList{QStringLiteral("EnterFocus"), QStringLiteral("GridStatusChange")}));
    rec.cancelExit = true;
    // exitFocus returns false when a listener cancels. The grid then keeps both its focus flag and
    // the active caption colour.
    EXPECT_FALSE(grid->exitFocus());
    EXPECT_TRUE(grid->HasFocus());
    EXPECT_EQ(grid->captionFrameColor(), grid->Color_Caption());
    rec.cancelExit = false;
    // Two live grids: the other one losing the focus leaves ActiveGrid alone.
    {
        Grid second;
        EXPECT_EQ(Grid::liveGridCount(), 2);
        second.enterFocus();
        EXPECT_EQ(Grid::ActiveGrid(), &second);
        // The first grid leaves while the second is active, so it may give up its own focus and
        // colour but must not clear the shared ActiveGrid.
        EXPECT_TRUE(grid->exitFocus());
        EXPECT_EQ(Grid::ActiveGrid(), &second);
        EXPECT_EQ(grid->captionFrameColor(), 0x8000000Au);
    }
    // The active grid was destroyed at the end of the block, so the shared pointer has to be null
    // and the live count back at one.
    EXPECT_EQ(Grid::ActiveGrid(), nullptr);
    EXPECT_EQ(Grid::liveGridCount(), 1);
    grid->enterFocus();
    EXPECT_TRUE(grid->exitFocus());
    EXPECT_EQ(Grid::ActiveGrid(), nullptr);
    // rec is local to this test while the grid belongs to the fixture, so it is removed before it
    // goes out of scope.
    grid->removeListener(&rec);
}

// Two grids of one window that both keep the focus (a pop-up open beside each, say): the focus
// moved from the first to the second goes back to the first, once, instead of each grid pulling it
// from the other until the stack runs out.
TEST(GridFocus, TwoGridsThatBothKeepTheFocusLeaveItWithTheFirst)
{
    // Either grid may hear of the change first: made in both orders.
    for (const bool firstMadeFirst : {true, false}) {
        SCOPED_TRACE(firstMadeFirst);
        QWidget window;
        // The order of creation decides which grid is told of a focus change first. Both grids are
        // children of window, which deletes them.
        Grid* second = firstMadeFirst ? nullptr : new Grid(&window);
        auto* first = new Grid(&window);
        if (!second)
            second = new Grid(&window);
        first->setGeometry(0, 0, 200, 150);
        second->setGeometry(0, 160, 200, 150);
        Recorder keepsFirst, keepsSecond;
        first->addListener(&keepsFirst);
        second->addListener(&keepsSecond);
        window.show();
        // Keyboard focus is given to a widget only in a shown and active window, so the test waits
        // before it sets the focus.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        first->Picture1()->setFocus();
        ASSERT_TRUE(first->HasFocus());
        // The refusal is switched on only once the first grid has the focus, and the lists are
        // cleared, so only the move below is counted.
        keepsFirst.cancelExit = keepsSecond.cancelExit = true;
        keepsFirst.events.clear();
        keepsSecond.events.clear();

        second->Picture1()->setFocus();
        EXPECT_TRUE(first->HasFocus());
        EXPECT_FALSE(second->HasFocus());
        // The widget itself must have the keyboard focus back, not just the grid's own flag.
        EXPECT_TRUE(first->Picture1()->hasFocus());
        EXPECT_EQ(keepsFirst.events.count(QStringLiteral("ExitFocus")), 1);
        EXPECT_EQ(keepsSecond.events.count(QStringLiteral("ExitFocus")), 0) << "the second gave the focus back unasked";
        // The recorders are declared after window and die before the grids it owns, so they are
        // taken off first.
        first->removeListener(&keepsFirst);
        second->removeListener(&keepsSecond);
    }
}

TEST_F(GridFixture, ResizeBelowMinimumLaysOutOnlyTheCaptionBand)
{
    rows(40);
    grid->InitDisplay();
    // Cells and surface position are kept from the normal size, to tell a new layout of the band
    // apart from a repaint of the list.
    const auto drawn = grid->Lbl_Value().items();
    const QRect surface = grid->Picture1()->geometry();
    grid->resize(700, 30);
    grid->ResizeGrid();
    // At a height of 30 the cells are left as they were, although the surface has moved or changed
    // size.
    EXPECT_EQ(grid->Lbl_Value().items(), drawn);
    EXPECT_NE(grid->Picture1()->geometry(), surface); // the band and surface were laid out again
    grid->resize(700, 400);
    grid->ResizeGrid();
    EXPECT_GT(grid->Lbl_Value().count(), qint32(drawn.size()));
}

TEST_F(GridFixture, SettingTheBarByProgramNeverMovesTheRecord)
{
    rows(50);
    grid->InitDisplay();
    const qint32 before = rs.AbsolutePosition();
    // A full repaint sets the scroll bar from the program; that change must not be taken for the
    // user's and move the current record.
    grid->Action(0);
    EXPECT_EQ(rs.AbsolutePosition(), before);
    // Set from outside a repaint, the same call counts as the user's move and makes record 30
    // current.
    grid->Vsl_Row()->setValue(30); // the user's move
    EXPECT_EQ(rs.AbsolutePosition(), 30);
    EXPECT_LE(grid->layoutState().TopRow, 30);
    // TopRow and the last shown row, TopRow + ShownRowCount - 1, must enclose record 30: the list
    // follows the record.
    EXPECT_GE(grid->layoutState().TopRow + grid->layoutState().ShownRowCount - 1, 30);
}

// Writes a picture of grids in each caption style, with the sum row and in query mode, when
// QUORVEL_SCREENSHOT_DIR names a folder; checks that cells were drawn in any case.
TEST_F(GridFixture, Screenshots)
{
    rows(12);
    grid->GridTitles().Item(text("F_NAME"))->Jump = text("Account");
    const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    struct Shot {
        const char* name;
        qint32 style;
        bool sum;
        bool query;
    };
    // The query case comes last because NewQuery leaves the data source in query mode, which would
    // spoil a later picture.
    for (const Shot& s : {Shot{"grid-style0", 0, false, false}, Shot{"grid-style1-sum", 1, true, false},
                          Shot{"grid-style2", 2, false, false}, Shot{"grid-style99-query", 99, false, true}}) {
        grid->setStyle(s.style);
        grid->setEnableSum(s.sum);
        grid->setCaption(QStringLiteral("Orders"));
        grid->ResizeGrid();
        grid->InitDisplay();
        if (s.query) {
            ASSERT_FALSE(rs.NewQuery());
        }
        const QImage image = grid->grab().toImage();
        // The second row (or the query row) is striped, and the stripe reaches the screen.
        const qint32 index = s.query ? 2 : grid->layoutState().ShownRowCount + grid->layoutState().ShownColumnCount + 1;
        ASSERT_TRUE(grid->Lbl_Value().exists(index)) << s.name;
        const GridElement& striped = cell(index);
        // A cell's Rect is relative to the surface and in kPx units, so it is divided down to
        // pixels and moved by the surface's place in the grid.
        const QPoint inside = grid->Picture1()->geometry().topLeft() + striped.Rect.center() / kPx;
        // rgb() carries the alpha in its top byte; the mask leaves only the colour to compare.
        EXPECT_EQ(image.pixelColor(inside).rgb() & 0xFFFFFF, 0xEEEEEEu) << s.name;
        if (!dir.isEmpty()) {
            EXPECT_TRUE(image.save(dir + QLatin1Char('/') + QString::fromLatin1(s.name) + QStringLiteral(".png")));
        }
    }
}

} // namespace

namespace {

TEST_F(GridFixture, ColoursAppliedAtOnceByNameOrAll)
{
    grid->setColor_Title(0x00112233);
    grid->setColor_Normal_Text(0x00445566);
    // The colours are checked on the template elements with no repaint in between, so the setters
    // themselves must pass them on.
    EXPECT_EQ(grid->Lbl_Field().templ().BackColor, 0x00112233u);
    EXPECT_EQ(grid->Lbl_Value().templ().ForeColor, 0x00445566u);
    // Without the focus the caption band keeps the inactive colour; it takes the new one on entry.
    grid->setColor_Caption(0x000000FF);
    EXPECT_EQ(grid->captionFrameColor(), 0x8000000Au);
    grid->enterFocus();
    grid->Setup_My_Grid_Color(QString());
    EXPECT_EQ(grid->captionFrameColor(), 0x000000FFu);
    // A name spelled otherwise is refused and changes nothing.
    boxes.clear();
    grid->setColor_Title(0x00AABBCC); // stored and applied
    grid->Setup_My_Grid_Color(QStringLiteral("color_title"));
    ASSERT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records().at(0).request.text, QStringLiteral("错误的参数！"));
    // The title keeps the colour given by the setter; the refused name, which differs only in
    // upper and lower case, did not reset it.
    EXPECT_EQ(grid->Lbl_Field().templ().BackColor, 0x00AABBCCu);
}

} // namespace
