// The mouse on the grid's surface (cells, row markers, column headers), dragging rows out and
// dropping onto the grid. Presses and releases go through the surface as real mouse events where
// the press state or the element routing matters.
#include "gridfixture.h"

#include "griddrag.h"

#include <QAction>
#include <QDrag>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

namespace {

using gridtest::GridFixture;
using gridtest::kPx;
using gridtest::text;
using qv::Variant;
using namespace qv::grid;
using namespace qv::datasource;

// Stands in for the program behind the data source. Updates are accepted, while refuse decides
// whether a changed field value is turned down, so a test can make the grid's attempt to store the
// editor's text fail and then let it succeed.
struct InputOwner : ClsRecordsetListener {
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override { Update_Succeed = Enum_EditRecord::E_Succeed; }
    void ModifyBefore(const QString&, const Variant&, bool& Cancel) override { Cancel = refuse; }
    bool refuse = false;
};

// Keeps what the grid raises and answers as told.
struct InputHost : GridListener {
    void Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel) override
    {
        jumps.append(FieldName + QLatin1Char('=') + JumpValue.displayText());
        Cancel = cancelJump;
    }
    // An unset next leaves Value as the grid passed it; a set one becomes the cell's new value.
    // The counter rises in both cases, so a test can tell that the host was asked apart from what
    // was stored.
    void MultiModeFieldChange(qint32 Row, qint32 Col, Variant& Value) override
    {
        ++multiMode;
        Q_UNUSED(Row);
        Q_UNUSED(Col);
        if (next.has_value())
            Value = *next;
    }
    // Data is left alone, so the drag carries just what the grid put into it. The allowed effects
    // are copied on entry to be compared after the drag has ended.
    void OLEStartDrag(QMimeData*& Data, qint32& AllowedEffects) override
    {
        ++starts;
        startEffects = AllowedEffects;
        Q_UNUSED(Data);
    }
    void OLECompleteDrag(qint32& Effect) override { completed.append(Effect); }
    void OLEDragDrop(const QMimeData*& Data, qint32& Effect) override
    {
        Q_UNUSED(Data);
        Q_UNUSED(Effect);
        ++drops;
    }
    QStringList jumps;
    bool cancelJump = false;
    int multiMode = 0;
    // Optional rather than a plain Variant, because an empty Variant is itself a value the host
    // could answer with.
    std::optional<Variant> next;
    int starts = 0;
    qint32 startEffects = 0;
    QList<qint32> completed;
    int drops = 0;
};

class GridInputTest : public GridFixture {
protected:
    // The fields are made editable and the listeners added before InitDisplay. The window must
    // then be exposed and active before the surface takes the focus, because presses on a grid
    // without focus are handled differently; the asserts stop a test whose window never got that
    // far.
    void SetUp() override
    {
        GridFixture::SetUp();
        for (ClsFields* f : rs.NewEnum())
            f->Edit = true;
        rs.addListener(&owner);
        grid->addListener(&host);
        grid->InitDisplay();
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        grid->activateWindow();
        grid->Picture1()->setFocus();
        ASSERT_TRUE(grid->HasFocus());
    }
    void TearDown() override
    {
        // The drag runner is set through a free function and outlives a single test, and the one
        // GridDragTest installs captures its fixture, so it is cleared here. The listeners are
        // members of this class and are destroyed before the base's data source and grid, so they
        // have to be unhooked first.
        setGridDragRunner({});
        grid->removeListener(&host);
        rs.removeListener(&owner);
        GridFixture::TearDown();
    }
    // Element numbers start with the row markers, 1 to ShownRowCount, followed by the cells row by
    // row. With 3 rows and 4 columns shown, row 2, column 3 is 3 + 1 * 4 + 3 = 10. Both arguments
    // count from 1 among the shown rows and columns, and the number must be worked out again once
    // scrolling or new widths change the counts.
    [[nodiscard]] qint32 cellIndex(qint32 visibleRow, qint32 column) const
    {
        const auto& s = grid->layoutState();
        return s.ShownRowCount + (visibleRow - 1) * s.ShownColumnCount + column;
    }
    // A point of an element in surface pixels: its centre, or dx twips from its left.
    static QPoint at(const GridElement& e, std::optional<qint32> dx = std::nullopt)
    {
        // Element rectangles are in twips while mouse events want pixels, hence the division by
        // kPx. A dx of 3 * kPx therefore means three pixels in from the element's left end.
        const qint32 x = dx ? e.Rect.x() + *dx : e.Rect.center().x();
        return QPoint(x / kPx, e.Rect.center().y() / kPx);
    }
    QPoint cellAt(qint32 index, std::optional<qint32> dx = std::nullopt) const { return at(cell(index), dx); }
    // Press and release take separate modifiers so that a test can let go of Shift or Ctrl between
    // the two and see which state the grid uses.
    void click(const QPoint& p, Qt::KeyboardModifiers pressModifiers = {}, Qt::KeyboardModifiers releaseModifiers = {})
    {
        QTest::mousePress(grid->Picture1(), Qt::LeftButton, pressModifiers, p);
        QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, releaseModifiers, p);
    }
    // Row 0 reads the criterion of query mode; data rows count from 1.
    [[nodiscard]] Variant value(const char* field, qint32 row) { return rs.Item(QString::fromUtf8(field))->GetValue(row); }
    [[nodiscard]] QList<bool> selection()
    {
        QList<bool> out;
        for (qint32 r = 1; r <= rs.Rows(); ++r)
            out.append(rs.GetSelectRow(r));
        return out;
    }

    InputOwner owner;
    InputHost host;
};

TEST_F(GridInputTest, RowMarkerSelectionFollowsTheShiftStateOfThePress)
{
    struct Case {
        bool multiSelect;
        Qt::KeyboardModifiers press;
        QList<bool> selected; // rows 1 to 3 after pressing row 3's marker from row 1 alone selected
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
    // With multi-select off, row 3 ends up selected alone whatever is held. With it on, Shift
    // selects the range 1 to 3, Ctrl adds row 3 to row 1, and Shift with Ctrl leaves row 1
    // selected alone. Alt changes none of these results, yet it still has to appear in the
    // recorded press state.
    const QList<Case> cases = {
        {false, {}, {false, false, true}},           {false, shift, {false, false, true}},
        {false, ctrl, {false, false, true}},         {false, shift | ctrl | alt, {false, false, true}},
        {true, {}, {false, false, true}},            {true, shift, {true, true, true}},
        {true, ctrl, {true, false, true}},           {true, shift | ctrl, {true, false, false}},
        {true, alt, {false, false, true}},           {true, ctrl | alt, {true, false, true}},
        {true, shift | ctrl | alt, {true, false, false}},
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("multi %1 press %2").arg(c.multiSelect).arg(int(c.press));
        grid->setMultiSelect(c.multiSelect);
        // The case before left row 3 current, so both the position and the selection are put back
        // to row 1. Otherwise the range expected for Shift would not start there.
        rs.setAbsolutePosition(1);
        ASSERT_FALSE(rs.SysSetMutliSelectRows(true, 1, Enum_SelectRow::None));
        // The release comes without modifiers: the press's state is what counts.
        click(cellAt(3), c.press, Qt::NoModifier);
        // The state is a sum of 1 for Shift, 2 for Ctrl and 4 for Alt, so Shift with Ctrl gives 3.
        // A grid that read the release instead would report 0 here.
        EXPECT_EQ(grid->PressShift(), qint32((c.press & shift ? 1 : 0) | (c.press & ctrl ? 2 : 0) | (c.press & alt ? 4 : 0)))
            << name.toStdString();
        EXPECT_EQ(selection(), c.selected) << name.toStdString();
        EXPECT_EQ(rs.AbsolutePosition(), 3) << name.toStdString();
    }
}

TEST_F(GridInputTest, BooleanCellsActOnTheSecondClickAndOnlyWithRights)
{
    set("F_DONE", Variant(), 2); // Empty
    grid->InitDisplay();
    const qint32 done = cellIndex(2, 3);
    click(cellAt(done));
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(grid->layoutState().CurrentColumn, 3);
    EXPECT_TRUE(value("F_DONE", 2).isEmpty()) << "the first click only makes the cell current";
    // The cell is current by now, so this click changes it. Empty counts as not set and becomes 1;
    // the click after that turns 1 into 0.
    click(cellAt(done));
    EXPECT_EQ(value("F_DONE", 2).toLong().value(), 1);
    click(cellAt(done));
    EXPECT_EQ(value("F_DONE", 2).toLong().value(), 0);
    EXPECT_TRUE(grid->Shp_Focus().Visible);
    EXPECT_EQ(grid->Shp_Focus().Rect, cell(done).Rect);

    // The cell is still the current one and holds 0, so with the rights this click would have made
    // it 1. Staying at 0 is therefore due to the missing right and not to the rule about the first
    // click.
    grid->setEditModify(false);
    click(cellAt(done));
    EXPECT_EQ(value("F_DONE", 2).toLong().value(), 0) << "without the rights the cell never changes";
}

// A multi-mode cell is a picture the host changes (a check box): the click that makes it current
// changes it already, the next click changes it again, and without the rights nothing changes.
TEST_F(GridInputTest, MultiModeCellsChangeOnTheFirstClick)
{
    rs.Item(QStringLiteral("F_DONE"))->FieldType = Enum_FieldType::F_MultiMode;
    set("F_DONE", text("Off"), 2);
    set("F_DONE", text("Off"), 3);
    grid->InitDisplay();
    host.next = text("On");
    const qint32 done = cellIndex(2, 3);
    click(cellAt(done));
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(grid->layoutState().CurrentColumn, 3);
    EXPECT_EQ(host.multiMode, 1);
    EXPECT_EQ(value("F_DONE", 2).displayText(), QStringLiteral("On"));
    host.next = text("Off");
    click(cellAt(done));
    EXPECT_EQ(host.multiMode, 2);
    EXPECT_EQ(value("F_DONE", 2).displayText(), QStringLiteral("Off"));

    // Another column of the row first, then the cell: one change, on the cell's first click.
    click(cellAt(cellIndex(2, 1)));
    EXPECT_EQ(host.multiMode, 2) << "a text cell made current changes nothing";
    host.next = text("On");
    click(cellAt(done));
    EXPECT_EQ(host.multiMode, 3);
    EXPECT_EQ(value("F_DONE", 2).displayText(), QStringLiteral("On"));

    // The host would still answer "On" and row 3 holds "Off", so a change that slipped through
    // would show in the counter as well as in the stored value.
    grid->setEditModify(false);
    click(cellAt(cellIndex(3, 3)));
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    EXPECT_EQ(host.multiMode, 3) << "without the rights the host is not asked";
    EXPECT_EQ(value("F_DONE", 3).displayText(), QStringLiteral("Off"));
}

TEST_F(GridInputTest, QueryModeClickCyclesTheBooleanCriterion)
{
    // NewQuery returns false when it succeeds, like the other calls here that report a refusal
    // with true.
    ASSERT_FALSE(rs.NewQuery());
    // Query mode shows a single row, so there is one marker, number 1, and the cells follow from
    // 2. cellIndex would come to the same number from the live counts.
    const qint32 done = 1 + 3; // the query row's third cell
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        click(cellAt(done));
        seen.append(value("F_DONE", 0).displayText());
    }
    // Unlike a Boolean cell in a data row, the criterion changes on the first click already. It
    // runs from empty to 1, to 0 and back to empty, which means no condition on the field; the
    // fourth click shows that the cycle starts again.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1"), QStringLiteral("0"), QString(), QStringLiteral("1")}));
    const Variant before = value("F_DONE", 0);
    click(cellAt(1)); // the marker does nothing in query mode
    EXPECT_EQ(value("F_DONE", 0).displayText(), before.displayText());
}

TEST_F(GridInputTest, LinkTextRaisesJumpAndACancelledJumpLeavesFrameAndEditor)
{
    grid->GridTitles().Item(text("F_NAME"))->Jump = text("Account");
    grid->InitDisplay();
    // The current cell is the Boolean of row 1: the frame shows, no editor.
    click(cellAt(cellIndex(1, 3)));
    ASSERT_TRUE(grid->Shp_Focus().Visible);
    const QRect frame = grid->Shp_Focus().Rect;

    // Cancelling the Jump still leaves the clicked column current. What must not happen is the
    // rest of a normal click: the frame stays on the Boolean cell and no editor opens.
    host.cancelJump = true;
    click(cellAt(cellIndex(1, 1), 3 * kPx)); // on the text "Row 1"
    EXPECT_EQ(host.jumps, QStringList{QStringLiteral("F_NAME=Account")});
    EXPECT_EQ(grid->layoutState().CurrentColumn, 1);
    EXPECT_EQ(grid->Shp_Focus().Rect, frame);
    EXPECT_FALSE(grid->editorVisible());

    // Right of the text the click is a plain one: no Jump, the editor opens on the cell.
    host.jumps.clear();
    // Two pixels short of the cell's right end lies well past the short text, and the Jump belongs
    // to the text, not to the whole cell.
    click(cellAt(cellIndex(1, 1), cell(cellIndex(1, 1)).Rect.width() - 2 * kPx));
    EXPECT_TRUE(host.jumps.isEmpty());
    EXPECT_TRUE(grid->editorVisible());
    EXPECT_EQ(grid->editorTag(), QStringLiteral("F_NAME"));

    // The pointer: a hand over the link text, an I-beam right of it and over text, an arrow on Booleans.
    QTest::mouseMove(grid->Picture1(), cellAt(cellIndex(2, 1), 3 * kPx));
    EXPECT_EQ(grid->surfaceCursor(), Qt::PointingHandCursor);
    QTest::mouseMove(grid->Picture1(), cellAt(cellIndex(2, 1), cell(cellIndex(2, 1)).Rect.width() - 2 * kPx));
    EXPECT_EQ(grid->surfaceCursor(), Qt::IBeamCursor);
    QTest::mouseMove(grid->Picture1(), cellAt(cellIndex(2, 3)));
    EXPECT_EQ(grid->surfaceCursor(), Qt::ArrowCursor);
    QTest::mouseMove(grid->Picture1(), cellAt(cellIndex(2, 4)));
    EXPECT_EQ(grid->surfaceCursor(), Qt::IBeamCursor);
}

TEST_F(GridInputTest, AClickedColumnIsBroughtIntoView)
{
    for (const char* name : {"F_NAME", "F_AMOUNT", "F_DONE", "F_QTY"})
        grid->GridTitles().Item(text(name))->Width = 250;
    grid->InitDisplay();
    // A reference to the live layout, so later reads show the state after each click and each
    // InitDisplay. A count needed from before a click has to be copied first, as partly is.
    const auto& s = grid->layoutState();
    ASSERT_EQ(s.FirstColumn, 1);
    ASSERT_LT(s.ShownColumnCount, 4);
    // The last shown column is cut at the edge: a click scrolls so that it is fully shown, with as
    // many columns before it as fit.
    const qint32 partly = s.ShownColumnCount;
    click(cellAt(cellIndex(1, partly), 2 * kPx));
    EXPECT_EQ(s.CurrentColumn, partly);
    EXPECT_GT(s.FirstColumn, 1);
    // The room for columns is the surface less one row height for the markers and one pixel; a
    // column of 250 takes 251 with its separating pixel. For a surface of 700 and a row height of
    // 20 that is 679 / 251 = 2 whole columns, so clicking the cut third column makes 3 - 2 + 1 = 2
    // the first one.
    const qint32 fit = (grid->Picture1()->width() - cell(0).Rect.height() / kPx - 1) / 251;
    EXPECT_EQ(s.FirstColumn, partly - fit + 1);
    EXPECT_LE(grid->Hsl_Col()->value(), grid->Hsl_Col()->maximum());

    // A column wider than the surface becomes the first shown column.
    for (const char* name : {"F_NAME", "F_DONE", "F_QTY"})
        grid->GridTitles().Item(text(name))->Width = 100;
    grid->GridTitles().Item(text("F_AMOUNT"))->Width = 3000;
    grid->InitDisplay();
    ASSERT_EQ(s.FirstColumn, 1);
    // The bar ends at the first column from which the rest fits. Columns 3 and 4 need about 200
    // pixels together, while adding column 2 with its 3000 would overflow, so the last useful
    // start is 3.
    ASSERT_EQ(grid->Hsl_Col()->maximum(), 3);
    // No scroll position can show column 2 whole. It has to become the first column so that at
    // least its left part is in view, and the bar has to follow.
    click(cellAt(cellIndex(1, 2), 2 * kPx));
    EXPECT_EQ(s.CurrentColumn, 2);
    EXPECT_EQ(s.FirstColumn, 2);
    EXPECT_EQ(grid->Hsl_Col()->value(), 2);
}

TEST_F(GridInputTest, ARightPressOpensTheMenuAndKeepsThePressState)
{
    QTest::mousePress(grid->Picture1(), Qt::LeftButton, Qt::ShiftModifier, cellAt(cellIndex(1, 1), 4 * kPx));
    QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, Qt::ShiftModifier, cellAt(cellIndex(1, 1), 4 * kPx));
    const qint32 x = grid->PressX();
    ASSERT_EQ(grid->PressShift(), 1);
    // Place and modifier both differ from the left press, 9 pixels instead of 4 and Ctrl instead
    // of Shift, so a right press that overwrote the stored state would show in PressX and in
    // PressShift. It also lands on row 2, which must not become current.
    QTest::mousePress(grid->Picture1(), Qt::RightButton, Qt::ControlModifier, cellAt(cellIndex(2, 2), 9 * kPx));
    EXPECT_TRUE(grid->mnu_Menu()->isVisible());
    grid->mnu_Menu()->hide();
    QTest::mouseRelease(grid->Picture1(), Qt::RightButton, {}, cellAt(cellIndex(2, 2), 9 * kPx));
    EXPECT_EQ(grid->PressX(), x);
    EXPECT_EQ(grid->PressShift(), 1);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
}

TEST_F(GridInputTest, DoubleClickRaisesDblClickOutsideQueryMode)
{
    // Lives on the test's stack, so it has to be removed from the grid before the test returns.
    struct Counter : GridListener {
        void DblClick() override { ++count; }
        int count = 0;
    } counter;
    grid->addListener(&counter);
    QTest::mouseDClick(grid->Picture1(), Qt::LeftButton, {}, cellAt(cellIndex(2, 4)));
    EXPECT_EQ(counter.count, 1);
    ASSERT_FALSE(rs.NewQuery());
    // Number 2 is the first cell of the query row, after its marker. The count staying at 1 shows
    // that the event was held back.
    QTest::mouseDClick(grid->Picture1(), Qt::LeftButton, {}, cellAt(2));
    EXPECT_EQ(counter.count, 1);
    grid->removeListener(&counter);
}

// ---- column headers

class GridHeaderTest : public GridInputTest {
protected:
    // Number 0 is the corner above the row markers and is held as the template element. The
    // numbers from 1 count the shown columns, so after scrolling by one column header(1) belongs
    // to the second column of the display order.
    const GridElement& header(qint32 i) const { return i == 0 ? grid->Lbl_Field().templ() : *grid->Lbl_Field().find(i); }
    std::shared_ptr<ClsGridTitle> title(const char* name) { return grid->GridTitles().Item(text(name)); }
    QStringList order() const { return grid->layoutState().DisplayColumns; }
    // One pixel inside the header's right end, where a press starts resizing; a press nearer the
    // left end, as at 5 pixels, starts a move instead.
    QPoint edge(qint32 i) const { return at(header(i), header(i).Rect.width() - kPx); }
    // The move event is built by hand because it must report the left button as held, which
    // QTest::mouseMove has no argument for. Equal points send no such move, which gives a press
    // and release on the spot.
    void drag(const QPoint& from, const QPoint& to)
    {
        QTest::mouseMove(grid->Picture1(), from);
        QTest::mousePress(grid->Picture1(), Qt::LeftButton, {}, from);
        if (to != from) {
            QMouseEvent move(QEvent::MouseMove, QPointF(to), grid->Picture1()->mapToGlobal(QPointF(to)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grid->Picture1(), &move);
        }
        QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, {}, to);
    }
};

TEST_F(GridHeaderTest, APressOnTheCornerOrWithoutFocusStartsNothing)
{
    grid->layoutState().CurrentColumn = 2;
    QTest::mousePress(grid->Picture1(), Qt::LeftButton, {}, at(header(0)));
    EXPECT_EQ(grid->layoutState().CurrentColumn, 2);
    EXPECT_FALSE(grid->Lbl_Move_Col().Visible);
    QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, {}, at(header(0)));

    // The handler is called directly with the focus flag cleared, so the flag alone decides. The
    // arguments are the header, the button (1 is left), the modifiers and the position in twips
    // within the header.
    grid->layoutState().HasFocus = false;
    grid->Lbl_Field_MouseDown(3, 1, 0, 10 * kPx, 0);
    EXPECT_EQ(grid->layoutState().CurrentColumn, 2);
    EXPECT_TRUE(header(3).Tag.isEmpty());
    EXPECT_FALSE(grid->Lbl_Move_Col().Visible);
    grid->layoutState().HasFocus = true;

    // A left press on a column header makes it current and starts a move.
    grid->Lbl_Field_MouseDown(3, 1, 0, 10 * kPx, 0);
    EXPECT_EQ(grid->layoutState().CurrentColumn, 3);
    EXPECT_EQ(header(3).Tag, QStringLiteral("Move"));
    EXPECT_TRUE(grid->Lbl_Move_Col().Visible);
    // The focus leaving the grid cancels it: the mark goes and the header returns to its place.
    const QRect place = header(3).Rect;
    grid->Lbl_Field_MouseMove(3, 1, 0, 40 * kPx, 0);
    ASSERT_NE(header(3).Rect, place);
    QLineEdit other;
    other.show();
    other.activateWindow();
    other.setFocus();
    // Focus changes reach the grid through the event loop, so the check is repeated until the flag
    // has dropped rather than made once.
    QTRY_VERIFY(!grid->HasFocus());
    EXPECT_FALSE(grid->Lbl_Move_Col().Visible);
    EXPECT_EQ(header(3).Rect, place);
}

TEST_F(GridHeaderTest, ResizingStopsAtTwoPixelsAndAReleaseAtTheStartChangesNothing)
{
    // Released without a move: nothing changes and the column is not marked.
    drag(edge(1), edge(1));
    // The pointer stands 119 pixels from the header's left, so a width taken from it would already
    // be 1 too small. Staying at 120, and unmarked, shows that a release at the starting point is
    // not treated as a resize.
    EXPECT_EQ(title("F_NAME")->Width, 120);
    EXPECT_FALSE(title("F_NAME")->DefaultChange);
    EXPECT_FALSE(grid->Lbl_Col_Left().Visible || grid->Lbl_Col_Right().Visible);

    QTest::mouseMove(grid->Picture1(), edge(2));
    EXPECT_EQ(header(2).MousePointer, 99);
    EXPECT_EQ(grid->surfaceCursor(), Qt::SizeHorCursor);
    QTest::mousePress(grid->Picture1(), Qt::LeftButton, {}, edge(2));
    EXPECT_EQ(header(2).Tag, QStringLiteral("Resize"));
    EXPECT_TRUE(grid->Lbl_Col_Left().Visible && grid->Lbl_Col_Right().Visible);
    // The pointer goes to the middle of column 1, left of where column 2 begins, which would give
    // a negative width. The right mark stops three pixels from the left one instead, and the
    // release turns that into the smallest width, 2.
    QMouseEvent left(QEvent::MouseMove, QPointF(at(header(1))), QPointF(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->Picture1(), &left);
    EXPECT_EQ(grid->Lbl_Col_Right().Rect.x(), grid->Lbl_Col_Left().Rect.x() + 3 * kPx);
    QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, {}, at(header(1)));
    EXPECT_EQ(title("F_AMOUNT")->Width, 2);
    EXPECT_TRUE(title("F_AMOUNT")->DefaultChange);
    EXPECT_FALSE(grid->Lbl_Col_Left().Visible);

    // The right mark follows the pointer, pressed one pixel inside the edge: 30 pixels further
    // right the column is 29 pixels wider.
    drag(edge(1), edge(1) + QPoint(30, 0));
    EXPECT_EQ(title("F_NAME")->Width, 149);
    EXPECT_EQ(header(1).Rect.width(), 149 * kPx);
}

TEST_F(GridHeaderTest, MovedColumnsLandBeforeTheFirstShownOrAfterTheLastShown)
{
    const QStringList names = {QStringLiteral("F_NAME"), QStringLiteral("F_AMOUNT"), QStringLiteral("F_DONE"),
                               QStringLiteral("F_QTY")};
    ASSERT_EQ(order(), names);
    // Column 3 dragged between columns 1 and 2.
    drag(at(header(3), 5 * kPx), at(header(2), 10 * kPx));
    EXPECT_EQ(order(), (QStringList{names[0], names[2], names[1], names[3]}));
    EXPECT_TRUE(title("F_DONE")->DefaultChange);

    // Beyond the last shown header: after the last shown column.
    drag(at(header(1), 5 * kPx), QPoint(grid->Picture1()->width() - 3, at(header(1)).y()));
    EXPECT_EQ(order(), (QStringList{names[2], names[1], names[3], names[0]}));

    // Scrolled right by one: left of the first shown column lands before it, not before the
    // column scrolled out on the left.
    for (const QString& name : names)
        grid->GridTitles().Item(Variant::fromString(name))->Width = 200;
    grid->InitDisplay();
    grid->Hsl_Col()->setValue(2);
    ASSERT_EQ(grid->layoutState().FirstColumn, 2);
    ASSERT_EQ(grid->layoutState().ShownColumnCount, 3);
    // The order is now F_DONE, F_AMOUNT, F_QTY, F_NAME with F_DONE scrolled out, so header 3 is
    // F_NAME. Dropped one pixel right of the corner it lands before F_AMOUNT, the first shown
    // column, and F_DONE keeps the first place.
    drag(at(header(3), 5 * kPx), QPoint(header(0).Rect.width() / kPx + 1, at(header(1)).y()));
    EXPECT_EQ(order(), (QStringList{names[2], names[0], names[1], names[3]}));
}

TEST_F(GridHeaderTest, ScrollingTheColumnsWaitsForTheEditorsText)
{
    for (const char* name : {"F_NAME", "F_AMOUNT", "F_DONE", "F_QTY"})
        title(name)->Width = 250;
    grid->InitDisplay();
    // A scroll bar clips values to its range. Without room for 2 the later setValue would not move
    // it, and the refusal would appear to work without having been tried.
    ASSERT_GE(grid->Hsl_Col()->maximum(), 2);
    grid->layoutState().CurrentColumn = 1;
    grid->TxtValueShow(true);
    ASSERT_TRUE(grid->editorVisible());
    grid->Txt_Value0()->setText(QStringLiteral("typed"));
    owner.refuse = true;
    grid->Hsl_Col()->setValue(2);
    EXPECT_EQ(grid->Hsl_Col()->value(), 1) << "refused: the bar goes back";
    EXPECT_EQ(grid->layoutState().FirstColumn, 1);
    EXPECT_TRUE(grid->editorVisible());
    owner.refuse = false;
    // The same scroll now succeeds: the text is stored, the editor closes, and the columns move
    // afterwards.
    grid->Hsl_Col()->setValue(2);
    EXPECT_EQ(grid->layoutState().FirstColumn, 2);
    EXPECT_FALSE(grid->editorVisible());
    EXPECT_EQ(header(1).Caption.trimmed(), QStringLiteral("AMOUNT"));
}

TEST_F(GridHeaderTest, OneColumnSortKeepsTheOrderWhenDisabledOrWhenAnEditIsRefused)
{
    rs.OrderByField1 = QStringLiteral("F_NAME");
    rs.OrderByField2 = QStringLiteral("F_QTY");
    // A pending edit the data source refuses: no sort.
    grid->layoutState().CurrentColumn = 1;
    grid->TxtValueShow(true);
    ASSERT_TRUE(grid->editorVisible());
    grid->Txt_Value0()->setText(QStringLiteral("changed"));
    owner.refuse = true;
    // The result is false for a refused edit and for disabled sorting alike, so it cannot tell
    // whether a sort took place. The order fields can, and both must still hold what was set
    // above.
    EXPECT_FALSE(grid->OneColSortOrder(Enum_Ascending::Descending));
    EXPECT_EQ(rs.OrderByField1, QStringLiteral("F_NAME"));
    EXPECT_EQ(rs.OrderByField2, QStringLiteral("F_QTY"));
    owner.refuse = false;
    grid->TxtValueHide();

    grid->layoutState().CurrentColumn = 4;
    grid->setEnableSortOrder(false);
    EXPECT_FALSE(grid->OneColSortOrder(Enum_Ascending::Descending));
    EXPECT_EQ(rs.OrderByField1, QStringLiteral("F_NAME"));

    grid->setEnableSortOrder(true);
    // The menu command goes by the current column, 4, so F_QTY becomes the first sort field. The
    // second one is cleared, which makes it a sort by one column and not an addition to the
    // earlier order.
    EXPECT_FALSE(grid->ControlCommand(QStringLiteral("Sort Descending")));
    EXPECT_EQ(rs.OrderByField1, QStringLiteral("F_QTY"));
    EXPECT_EQ(rs.OrderByAscending1, Enum_Ascending::Descending);
    EXPECT_TRUE(rs.OrderByField2.isEmpty());
}

// ---- dragging rows and dropping

class GridDragTest : public GridInputTest {
protected:
    void SetUp() override
    {
        GridInputTest::SetUp();
        // Replaces the real drag, which would wait for a user to drop something. The current row
        // and the data are noted while the drag runs, as the mime data belongs to the drag object
        // and may be gone afterwards. Returning CopyAction plays a drop that was accepted as a
        // copy.
        setGridDragRunner([this](QDrag& drag) {
            ++drags;
            rowAtDrag = rs.AbsolutePosition();
            const QMimeData* data = drag.mimeData();
            source = Grid::dragSourceHandle(data);
            hasText = data->hasText();
            return Qt::CopyAction;
        });
    }
    // The press is made with the left button in all cases; held sets which buttons the following
    // one-pixel move reports. That is enough to start a drag from a row marker but not from a
    // cell.
    void pressAndMove(const QPoint& p, Qt::MouseButtons held = Qt::LeftButton)
    {
        QTest::mousePress(grid->Picture1(), Qt::LeftButton, {}, p);
        QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(1, 0)), QPointF(), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(grid->Picture1(), &move);
    }
    void pressAndMoveBy(const QPoint& p, const QPoint& by)
    {
        QTest::mousePress(grid->Picture1(), Qt::LeftButton, {}, p);
        QMouseEvent move(QEvent::MouseMove, QPointF(p + by), QPointF(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->Picture1(), &move);
    }
    int drags = 0;
    qint32 rowAtDrag = 0;
    std::optional<qint32> source;
    // Starts as true so that the check for no plain text can pass only if the runner ran and found
    // none.
    bool hasText = true;
};

// The row dragged, from its marker or from any cell, is the current one when the drop is handled.
TEST_F(GridDragTest, ARowIsDraggedFromAnyCellPastTheDragDistanceAndIsCurrentThen)
{
    grid->setDragOutMode(1);
    ASSERT_GE(rs.Rows(), 2);
    rs.setAbsolutePosition(1);
    const QPoint cell = cellAt(cellIndex(2, 1));
    pressAndMoveBy(cell, QPoint(1, 0)); // a click that wobbles
    QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, {}, cell + QPoint(1, 0));
    EXPECT_EQ(drags, 0);
    // The press before may have made row 2 current, so the position goes back to 1. Row 2 being
    // current during the drag is then the work of this press.
    rs.setAbsolutePosition(1);
    // The distance comes from the platform, so the test adds to it instead of using a fixed
    // number: with Qt's usual 10 the pointer moves 12 pixels, still within the cell.
    pressAndMoveBy(cell, QPoint(QApplication::startDragDistance() + 2, 0));
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(rowAtDrag, 2);
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, {}, cell);

    rs.setAbsolutePosition(1);
    pressAndMove(cellAt(2)); // the second row's marker
    EXPECT_EQ(drags, 2);
    EXPECT_EQ(rowAtDrag, 2);
    QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, {}, cellAt(2));
}

TEST_F(GridDragTest, OnlyAnArmedRowMarkerStartsADrag)
{
    grid->setDragOutMode(1);
    pressAndMove(cellAt(cellIndex(1, 1))); // a cell, moved less than the drag distance
    QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, {}, cellAt(cellIndex(1, 1)));
    // The press is a left one on a marker, but the move reports another button, then two at once.
    // A drag needs the left button held alone, and DragOutMode 0 switches it off even then.
    pressAndMove(cellAt(2), Qt::RightButton);
    QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, {}, cellAt(2));
    pressAndMove(cellAt(2), Qt::LeftButton | Qt::RightButton);
    QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, {}, cellAt(2));
    grid->setDragOutMode(0);
    pressAndMove(cellAt(2));
    QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, {}, cellAt(2));
    EXPECT_EQ(drags, 0);

    grid->setDragOutMode(1);
    pressAndMove(cellAt(2)); // the smallest move after a press on a row marker
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(source, grid->hwnd());
    EXPECT_FALSE(hasText) << "the rows travel under their own type, never as plain text";
    EXPECT_EQ(host.starts, 1);
    // Both effects are 1, the value of Qt::CopyAction: the grid offers copying, and the runner's
    // answer comes back through OLECompleteDrag. The drag state must be 0 again so that later
    // moves do not start a second drag.
    EXPECT_EQ(host.startEffects, 1);
    EXPECT_EQ(host.completed, QList<qint32>{1});
    EXPECT_EQ(grid->RowDragState(), 0);
    QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, {}, cellAt(2));

    ASSERT_FALSE(rs.NewQuery());
    pressAndMove(cellAt(1));
    QTest::mouseRelease(grid->Picture1(), Qt::LeftButton, {}, cellAt(1));
    EXPECT_EQ(drags, 1) << "no drag in query mode";
}

TEST_F(GridDragTest, ARefusedSaveStopsTheDragUntilTheNextPress)
{
    grid->setDragOutMode(1);
    grid->layoutState().CurrentColumn = 1;
    grid->TxtValueShow(true);
    grid->Txt_Value0()->setText(QStringLiteral("changed"));
    owner.refuse = true;
    // The handlers are called directly on marker 1 with the left button. Starting a drag first
    // stores the open editor's text, so the refusal ends the attempt before the runner is reached.
    grid->Lbl_Value_MouseDown(1, 1, 0, 0, 0);
    grid->Lbl_Value_MouseMove(1, 1, 0, 0, 0);
    EXPECT_EQ(drags, 0);
    EXPECT_EQ(grid->RowDragState(), 1);
    owner.refuse = false;
    // The data source would accept now, but the same press must not try again, otherwise the drag
    // would start later in the middle of a movement the user already saw fail.
    grid->Lbl_Value_MouseMove(1, 1, 0, 0, 0);
    EXPECT_EQ(drags, 0);
}

TEST_F(GridDragTest, DropsReachTheHostByDragInMode)
{
    Grid other;
    auto rows = [](qint32 handle) {
        // Builds what a grid's drag carries: the process id and the grid's handle, separated by a
        // space, such as "4711 12". With this process's own id, the handle alone separates this
        // grid's rows from another's.
        auto* d = new QMimeData;
        d->setData(QString::fromLatin1(gridRowsMimeType()),
                   QByteArray::number(QCoreApplication::applicationPid()) + ' ' + QByteArray::number(handle));
        return d;
    };
    auto words = [](const QString& t) {
        auto* d = new QMimeData;
        d->setText(t);
        return d;
    };
    auto files = [](bool withText) {
        auto* d = new QMimeData;
        d->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
        if (withText)
            d->setText(QStringLiteral("/tmp/a.txt"));
        return d;
    };
    struct Drop {
        const char* name;
        std::function<QMimeData*()> make;
        // Mode 1 lets in text and rows of other grids, mode 2 files, mode 3 both kinds. Data with
        // files and text raises the event once for each kind, hence 2 in mode 3. The grid's own
        // rows are never reported, while a text that merely looks like its handle counts as plain
        // text.
        int raised[4]; // by DragInMode 0 to 3
    };
    const QList<Drop> drops = {
        {"own rows", [&] { return rows(grid->hwnd()); }, {0, 0, 0, 0}},
        {"another grid's rows", [&] { return rows(other.hwnd()); }, {0, 1, 0, 1}},
        {"foreign text", [&] { return words(QStringLiteral("hello")); }, {0, 1, 0, 1}},
        {"text that reads like this grid's handle", [&] { return words(QString::number(grid->hwnd())); }, {0, 1, 0, 1}},
        {"files", [&] { return files(false); }, {0, 0, 1, 1}},
        {"files with text", [&] { return files(true); }, {0, 1, 1, 2}},
    };
    for (qint32 mode = 0; mode <= 3; ++mode) {
        grid->setDragInMode(mode);
        EXPECT_EQ(grid->Picture1()->acceptDrops(), mode != 0);
        for (const Drop& d : drops) {
            // The drag events hold a bare pointer to the data, so it is kept here until both
            // events have been handled.
            std::unique_ptr<QMimeData> data(d.make());
            host.drops = 0;
            const QPointF p(cellAt(cellIndex(1, 1)));
            QDragEnterEvent enter(p.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grid->Picture1(), &enter);
            // Entering is accepted by mode alone, even for data that the drop then ignores; which
            // kind of data reaches the host is decided at the drop.
            EXPECT_EQ(enter.isAccepted(), mode != 0) << d.name << " mode " << mode;
            QDropEvent drop(p, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grid->Picture1(), &drop);
            EXPECT_EQ(host.drops, d.raised[mode]) << d.name << " mode " << mode;
        }
    }
}

} // namespace
