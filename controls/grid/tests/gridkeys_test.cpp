// The navigation keys: the grid's answers as a table of cases, the routing of real key presses to
// the active grid, and the grid library's error boxes.
#include "gridfixture.h"

#include "griderrorbox.h"
#include "gridkeyrouter.h"

#include "frmshowerr.h"
#include "recordingmessageboxport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

using gridtest::GridFixture;
using gridtest::text;
using qv::Variant;
using namespace qv::grid;
using namespace qv::datasource;

struct KeysOwner : ClsRecordsetListener {
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override { Update_Succeed = Enum_EditRecord::E_Succeed; }
    void ModifyBefore(const QString&, const Variant&, bool& Cancel) override
    {
        ++modifies;
        Cancel = refuse;
    }
    bool refuse = false;
    int modifies = 0;
};

class GridKeysTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        for (ClsFields* f : rs.NewEnum())
            f->Edit = true;
        rows(40);
        rs.addListener(&owner);
        grid->InitDisplay();
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        grid->activateWindow();
        grid->Picture1()->setFocus();
        ASSERT_TRUE(grid->HasFocus());
        page = grid->layoutState().Vsl_Row.LargeChange;
        ASSERT_GT(page, 2);
        ASSERT_LT(page, 20);
    }
    void TearDown() override
    {
        rs.removeListener(&owner);
        GridFixture::TearDown();
    }
    void placeAt(qint32 row, qint32 column)
    {
        grid->TxtValueHide();
        rs.setAbsolutePosition(row);
        grid->layoutState().CurrentColumn = column;
    }
    KeysOwner owner;
    qint32 page = 0;
};

TEST_F(GridKeysTest, MovesByKeyAsATable)
{
    struct Case {
        const char* name;
        qint32 row, column; // before
        qint16 key, shift;
        std::function<qint32(qint32)> row2; // after, from the page
        qint32 column2;
        bool answer;
    };
    auto same = [](qint32 r) { return [r](qint32) { return r; }; };
    const QList<Case> cases = {
        {"Tab inside a row", 1, 2, 9, 0, same(1), 3, false},
        {"Tab at the last column wraps to the next row", 1, 4, 9, 0, same(2), 1, false},
        {"Tab at the very end moves nothing", 40, 4, 9, 0, same(40), 4, false},
        {"Shift+Tab at column 1 goes to the previous row's end", 2, 1, 9, 1, same(1), 4, false},
        {"Shift+Tab at the very start moves nothing", 1, 1, 9, 1, same(1), 1, false},
        {"Page Down near the end lands on the last row", 38, 1, 34, 0, same(40), 1, false},
        {"Page Down", 1, 1, 34, 0, [](qint32 p) { return 1 + p; }, 1, false},
        {"Page Up within the first page lands on row 1", 2, 1, 33, 0, same(1), 1, false},
        {"Page Up", 30, 1, 33, 0, [](qint32 p) { return 30 - p; }, 1, false},
        {"Up on row 1", 1, 2, 38, 0, same(1), 2, false},
        {"Down on the last row", 40, 2, 40, 0, same(40), 2, false},
        {"Down", 5, 2, 40, 0, same(6), 2, false},
        {"Enter is never the grid's", 5, 1, 13, 0, same(5), 1, true},
        {"Escape outside query mode goes to the editor", 5, 1, 27, 0, same(5), 1, true},
        {"Space in a text cell is typed", 5, 1, 32, 0, same(5), 1, true},
        {"Space in a number cell is typed", 5, 4, 32, 0, same(5), 4, true},
    };
    for (const Case& c : cases) {
        placeAt(c.row, c.column);
        EXPECT_EQ(grid->ProcessKeyDown(c.key, c.shift), c.answer) << c.name;
        EXPECT_EQ(rs.AbsolutePosition(), c.row2(page)) << c.name;
        EXPECT_EQ(grid->layoutState().CurrentColumn, c.column2) << c.name;
        EXPECT_FALSE(grid->KeyProcBusy()) << c.name;
        if (!c.answer) { // every handled move places the editor or the focus frame on the current cell
            EXPECT_NE(grid->editorVisible(), grid->Shp_Focus().Visible) << c.name;
        }
    }
}

TEST_F(GridKeysTest, SpaceTogglesBooleansByTruthValueAndCyclesQueryCriteria)
{
    placeAt(3, 3);
    const auto done = [&] { return rs.Item(QStringLiteral("F_DONE"))->GetValue(0); };
    set("F_DONE", Variant::fromLong(1), 3);
    EXPECT_FALSE(grid->ProcessKeyDown(32, 0));
    EXPECT_EQ(done().toLong().value(), 0) << "a stored 1 becomes 0, not another true value";
    EXPECT_FALSE(grid->ProcessKeyDown(32, 0));
    EXPECT_TRUE(done().toBoolean().value());
    EXPECT_FALSE(grid->ProcessKeyDown(32, 0));
    EXPECT_FALSE(done().toBoolean().value());
    set("F_DONE", Variant::fromBoolean(true), 3);
    EXPECT_FALSE(grid->ProcessKeyDown(32, 0));
    EXPECT_EQ(done().type(), qv::VarType::Boolean);
    EXPECT_FALSE(done().toBoolean().value());
    set("F_DONE", Variant::null(), 3);
    EXPECT_FALSE(grid->ProcessKeyDown(32, 0));
    EXPECT_TRUE(done().isNull());

    ASSERT_FALSE(rs.NewQuery());
    grid->layoutState().CurrentColumn = 3;
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(grid->ProcessKeyDown(32, 0));
        seen.append(done().displayText());
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1"), QStringLiteral("0"), QString()}));
}

TEST_F(GridKeysTest, MultiModeCellsTakeTheHostsValueByTheWriteBackRule)
{
    struct Cycle : GridListener {
        void MultiModeFieldChange(qint32 Row, qint32 Col, Variant& Value) override
        {
            rowCol = {Row, Col};
            if (next.has_value())
                Value = *next;
        }
        std::optional<Variant> next;
        QPair<qint32, qint32> rowCol;
    } host;
    grid->addListener(&host);
    ClsFields* mode = add("F_MODE", Enum_FieldType::F_MultiMode, 40);
    grid->InitDisplay();
    struct Case {
        const char* name;
        Variant stored;
        std::optional<Variant> next;
        int writes;
        QString after;
    };
    const QList<Case> cases = {
        {"unchanged and not empty: nothing written", text("A"), std::nullopt, 0, QStringLiteral("A")},
        {"unchanged and empty: written again", Variant(), std::nullopt, 1, QString()},
        {"the host's next value", text("A"), text("B"), 1, QStringLiteral("B")},
        {"emptied by the host", text("A"), Variant::null(), 1, QString()},
    };
    for (const Case& c : cases) {
        placeAt(4, 5);
        set("F_MODE", c.stored, 4);
        host.next = c.next;
        owner.modifies = 0;
        EXPECT_FALSE(grid->ProcessKeyDown(32, 0)) << c.name;
        EXPECT_EQ(owner.modifies, c.writes) << c.name;
        EXPECT_EQ(mode->GetValue(4).displayText(), c.after) << c.name;
        EXPECT_EQ(host.rowCol, (QPair<qint32, qint32>{4, mode->Col})) << c.name;
    }
    grid->removeListener(&host);
}

TEST_F(GridKeysTest, QueryModeEmptyListAndNoDataSource)
{
    ASSERT_FALSE(rs.NewQuery());
    grid->layoutState().CurrentColumn = 1;
    for (const qint16 key : {qint16(38), qint16(40), qint16(33), qint16(34)})
        EXPECT_FALSE(grid->ProcessKeyDown(key, 0)) << key;
    EXPECT_FALSE(grid->ProcessKeyDown(9, 0));
    EXPECT_EQ(grid->layoutState().CurrentColumn, 2) << "Tab walks the query row's columns";
    EXPECT_FALSE(grid->ProcessKeyDown(27, 0)) << "Escape leaves query mode and is the grid's";
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_TRUE(grid->ProcessKeyDown(27, 0)) << "outside query mode Escape goes on";

    rs.setRows(0);
    for (const qint16 key : {qint16(9), qint16(13), qint16(27), qint16(32), qint16(33), qint16(34), qint16(38), qint16(40)})
        EXPECT_TRUE(grid->ProcessKeyDown(key, 0)) << "empty list, key " << key;

    grid->setGridRecordset(nullptr);
    for (const qint16 key : {qint16(13), qint16(27), qint16(32)})
        EXPECT_TRUE(grid->ProcessKeyDown(key, 0)) << "no data source, key " << key;
}

TEST_F(GridKeysTest, ARefusedCommitKeepsTheCellAndTheText)
{
    placeAt(5, 1);
    grid->TxtValueShow(true);
    ASSERT_TRUE(grid->editorVisible());
    owner.refuse = true;
    for (const qint16 key : {qint16(9), qint16(40), qint16(34)}) {
        grid->Txt_Value0()->setText(QStringLiteral("typed"));
        EXPECT_TRUE(grid->ProcessKeyDown(key, 0)) << key;
        EXPECT_EQ(rs.AbsolutePosition(), 5);
        EXPECT_EQ(grid->layoutState().CurrentColumn, 1);
        EXPECT_TRUE(grid->editorVisible());
    }
}

TEST_F(GridKeysTest, TabScrollsTheColumnsToKeepTheCurrentCellInView)
{
    for (const char* name : {"F_NAME", "F_AMOUNT", "F_DONE", "F_QTY"})
        grid->GridTitles().Item(text(name))->Width = 250;
    grid->InitDisplay();
    placeAt(1, 3);
    EXPECT_FALSE(grid->ProcessKeyDown(9, 0));
    EXPECT_EQ(grid->layoutState().CurrentColumn, 4);
    EXPECT_GT(grid->layoutState().FirstColumn, 1);
    EXPECT_LE(grid->Hsl_Col()->value(), grid->Hsl_Col()->maximum());
    EXPECT_FALSE(grid->ProcessKeyDown(9, 0)); // to the next row's first column, scrolled back
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(grid->layoutState().FirstColumn, 1);
    EXPECT_FALSE(grid->ProcessKeyDown(9, 1)); // back to the previous row's last column
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(grid->layoutState().CurrentColumn, 4);
    EXPECT_GT(grid->layoutState().FirstColumn, 1);
}

// ---- routing of real key presses

TEST_F(GridKeysTest, KeysReachTheGridOnlyWhileItsFocusIsInsideAndTheRoutingIsNotSuspended)
{
    ASSERT_TRUE(keyRouterAttached());
    placeAt(5, 1);
    grid->TxtValueShow(false);
    ASSERT_TRUE(grid->editorVisible());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_EQ(editor, grid->Txt_Value0());

    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(rs.AbsolutePosition(), 6);

    // Left, Right, Home and End belong to the editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(grid->Txt_Value0()->cursorPosition(), grid->Txt_Value0()->text().size());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(grid->Txt_Value0()->cursorPosition(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(grid->Txt_Value0()->cursorPosition(), 1);
    EXPECT_EQ(rs.AbsolutePosition(), 6);

    // Enter is not the grid's: it reaches the editor.
    int returns = 0;
    QObject::connect(grid->Txt_Value0(), &QLineEdit::returnPressed, [&] { ++returns; });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(returns, 1);

    // While a box of the grid is open the routing is suspended.
    {
        KeyHookSuspension box;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(rs.AbsolutePosition(), 6);
    }

    // The focus in another window: the grid stays active but its keys stay where the focus is.
    QLineEdit other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    other.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &other);
    grid->enterFocus(); // the grid still counts as the active one
    ASSERT_EQ(Grid::ActiveGrid(), grid.get());
    QTest::keyClick(&other, Qt::Key_Down);
    QTest::keyClick(&other, Qt::Key_Up);
    EXPECT_EQ(rs.AbsolutePosition(), 6);
}

// Enter on a row of a list nobody edits in place is a double click, as a picker's Pick; a grid
// edited in place and one in query mode keep Enter for their editor.
TEST_F(GridKeysTest, EnterOnAListNotEditedInPlaceIsADoubleClick)
{
    struct Counter : GridListener {
        void DblClick() override { ++count; }
        int count = 0;
    } counter;
    grid->addListener(&counter);
    const auto enter = [&] {
        grid->Picture1()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    };
    placeAt(3, 1);
    enter();
    EXPECT_EQ(counter.count, 0) << "edited in place";

    grid->setEditModify(false);
    placeAt(3, 1);
    enter();
    EXPECT_EQ(counter.count, 2) << "Return and the keypad's Enter";
    EXPECT_EQ(rs.AbsolutePosition(), 3) << "the row picked is the one shown as current";

    // Enter in the find row's "Starting with" finds the text typed; it picks nothing.
    QLineEdit* find = grid->Txt_Find();
    find->show();
    find->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), find);
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(counter.count, 2) << "Enter in the find row";

    ASSERT_FALSE(rs.NewQuery());
    enter();
    EXPECT_EQ(counter.count, 2) << "query mode";
    grid->removeListener(&counter);
}

// A picker's grid in another window was active last (its window closed without the grid leaving):
// the focus that arrives back inside this grid, which never lost it, brings its keys back with it.
TEST_F(GridKeysTest, TheFocusBackInsideAGridThatKeptItMakesItTheActiveOneAgain)
{
    placeAt(5, 1);
    Grid picker;
    picker.enterFocus();
    ASSERT_EQ(Grid::ActiveGrid(), &picker);
    ASSERT_TRUE(grid->HasFocus());
    grid->TxtValueShow(false);
    ASSERT_EQ(QApplication::focusWidget(), grid->Txt_Value0());
    EXPECT_EQ(Grid::ActiveGrid(), grid.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(rs.AbsolutePosition(), 6);
}

TEST(GridKeyRouter, MadeWithTheFirstGridAndRemovedWithTheLast)
{
    ASSERT_EQ(Grid::liveGridCount(), 0);
    EXPECT_FALSE(keyRouterAttached());
    {
        Grid first;
        EXPECT_TRUE(keyRouterAttached());
        {
            Grid second;
        }
        EXPECT_TRUE(keyRouterAttached());
    }
    EXPECT_FALSE(keyRouterAttached());
    Grid again;
    EXPECT_TRUE(keyRouterAttached());
}

// ---- error boxes

TEST(GridErrorBoxes, ComponentNumbersAndTheNewestErrorInTheOpenBox)
{
    struct Seen {
        QString title, caption, description;
        bool detail;
    };
    QList<Seen> seen;
    bool nested = false;
    setGridErrorBoxRunner([&](qv::dialogs::FrmShowErr& box) {
        if (nested) {
            nested = false;
            // A handler running inside the open box reports again: one box, the newest texts.
            Grid::ShowErrMessage(QStringLiteral("Second"), 7, QStringLiteral("later"));
            EXPECT_EQ(openGridErrorBox(), &box);
        }
        seen.append({box.titleLine(), box.windowTitle(), box.description(), !box.CmdDetail()->isHidden()});
    });
    const quint32 componentFive = 0x80040005u;
    showModuleError(QStringLiteral("Module"), qv::ErrorInfo::make(componentFive, QStringLiteral("d")));
    Grid::ShowErrMessage(QStringLiteral("Grid"), qint32(componentFive), QStringLiteral("d"));
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[0].description.startsWith(QStringLiteral("Error:5\n"))) << seen[0].description.toStdString();
    EXPECT_TRUE(seen[1].description.startsWith(QStringLiteral("Error:-2147221499\n")));
    EXPECT_EQ(seen[1].title, QStringLiteral("Grid"));
    EXPECT_EQ(seen[1].caption, QStringLiteral("Error"));
    EXPECT_FALSE(seen[1].detail);

    seen.clear();
    nested = true;
    Grid::ShowErrMessage(QStringLiteral("First"), 5, QStringLiteral("earlier"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].title, QStringLiteral("Second"));
    EXPECT_EQ(seen[0].description, QStringLiteral("Error:7\nlater"));
    EXPECT_EQ(openGridErrorBox(), nullptr);
    EXPECT_FALSE(gridModuleState().KeyHookSuspended);
    setGridErrorBoxRunner({});
}

} // namespace

namespace {

// A new row starts on the first editable column that takes typed text, so the first keys typed go
// into it; a Boolean cell before it is passed over unless nothing else may be edited.
TEST_F(GridKeysTest, ANewRowStartsOnTheFirstEditableColumnThatTakesTypedText)
{
    const struct {
        const char* name;
        QStringList readOnly;
        qint32 column;
    } cases[] = {
        {"the first column", {}, 1},
        {"past a Boolean", {QStringLiteral("F_NAME"), QStringLiteral("F_AMOUNT")}, 4},
        {"only the Boolean left", {QStringLiteral("F_NAME"), QStringLiteral("F_AMOUNT"), QStringLiteral("F_QTY")}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (ClsFields* f : rs.NewEnum())
            f->Edit = !c.readOnly.contains(f->Name);
        placeAt(1, 2);
        ASSERT_FALSE(rs.NewRecord());
        EXPECT_EQ(grid->layoutState().DisplayColumns.value(grid->layoutState().CurrentColumn - 1),
                  grid->layoutState().DisplayColumns.value(c.column - 1));
        ASSERT_FALSE(rs.UndoRecord());
    }
}

} // namespace

namespace {

// A new row nobody typed into: Esc and Undo (the editor's Ctrl+Z or the Undo command) take it out
// as Cancel Record does, and so does the save a host asks before it goes elsewhere when the row
// could not be saved anyway. Text typed into the editor is taken back first and keeps the row; a
// row with a typed value keeps the refusal.
TEST_F(GridKeysTest, ANewRowNobodyTypedIntoGoesByEscUndoOrLeavingItButATypedOneStays)
{
    auto boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort recording(boxes);
    rs.Item(QStringLiteral("F_NAME"))->EnableNull = false;
    const qint32 rowsBefore = rs.Rows();
    const auto newRow = [&] {
        placeAt(2, 1);
        grid->Picture1()->setFocus();
        grid->mnuNewRecordClick();
        ASSERT_EQ(rs.EditStatus(), Enum_EditStatus::E_AddNew);
        ASSERT_EQ(rs.Rows(), rowsBefore + 1);
        ASSERT_TRUE(grid->editorVisible());
        ASSERT_EQ(QApplication::focusWidget(), grid->Txt_Value0());
    };
    const auto gone = [&] {
        EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
        EXPECT_EQ(rs.Rows(), rowsBefore);
        EXPECT_EQ(rs.Item(QStringLiteral("F_NAME"))->GetValue(2), text("Row 2"));
    };
    struct Way {
        const char* name;
        std::function<void()> take;
    };
    const Way ways[] = {
        {"Esc in the editor", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"Esc on the grid",
         [&] {
             grid->TxtValueHide();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         }},
        {"Ctrl+Z in the editor", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier); }},
        {"the Undo command",
         [&] {
             grid->TxtValueHide();
             EXPECT_EQ(grid->GetControlStatus(QStringLiteral("Undo")), qv::controls::ControlStatus::U_Yes);
             EXPECT_FALSE(grid->ControlCommand(QStringLiteral("Undo")));
         }},
        {"the host's save", [&] { EXPECT_FALSE(grid->Save()); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        newRow();
        w.take();
        gone();
        EXPECT_TRUE(boxes->records().isEmpty());
    }

    // Typed but not yet stored: Esc takes the text back and the row stays; a second Esc takes it.
    newRow();
    QTest::keyClicks(grid->Txt_Value0(), QStringLiteral("Ne"));
    EXPECT_NE(grid->GetControlStatus(QStringLiteral("Undo")), qv::controls::ControlStatus::U_No);
    QTest::keyClick(grid->Txt_Value0(), Qt::Key_Escape);
    EXPECT_EQ(grid->editorText(), QString());
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_AddNew);
    QTest::keyClick(grid->Txt_Value0(), Qt::Key_Escape);
    gone();

    // A value typed into the row: Esc keeps it, the host's save is refused and the row stays.
    newRow();
    ASSERT_FALSE(rs.Modify(QStringLiteral("F_QTY"), Variant::fromString(QStringLiteral("4"))));
    QTest::keyClick(grid->Txt_Value0(), Qt::Key_Escape);
    QTest::keyClick(grid->Txt_Value0(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_TRUE(boxes->records().isEmpty());
    EXPECT_TRUE(grid->Save());
    ASSERT_EQ(boxes->records().size(), 1);
    EXPECT_TRUE(boxes->records().first().request.text.endsWith(QStringLiteral("can not be null.")))
        << boxes->records().first().request.text.toStdString();
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(rs.Rows(), rowsBefore + 1);
    grid->mnuUndoClick();
    gone();
}

} // namespace
