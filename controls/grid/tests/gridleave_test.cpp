// The grid entered and left around its own commands and the window's activation: a deletion whose
// question takes the focus, a record button pressed while the focus is elsewhere (its press hands
// the focus to the grid, the button's parent), and a click into a window that is not active yet. The grid sits in a window beside two line edits; its host saves the
// record whenever the grid is left, as list screens do.
#include "gridfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace gridleave {

using gridtest::GridFixture;
using gridtest::kPx;
using gridtest::text;
using namespace qv::grid;
using namespace qv::datasource;

// Saves what it is asked to and keeps the status of each save; before a deletion it may ask a
// question in a window of its own, which takes the focus and leaves no window active when it closes.
struct Owner : ClsRecordsetListener {
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override
    {
        saves.append(rs->EditStatus());
        Update_Succeed = Enum_EditRecord::E_Succeed;
    }
    void DeleteRecordBefore(bool& Cancel) override
    {
        Q_UNUSED(Cancel);
        if (!ask)
            return;
        QWidget box;
        auto* ok = new QPushButton(QStringLiteral("OK"), &box);
        box.show();
        box.activateWindow();
        ok->setFocus();
        questionHadFocus = QTest::qWaitFor([ok] { return QApplication::focusWidget() == ok; });
        box.hide();
        QApplication::processEvents();
        if (giveBack) {
            grid->window()->activateWindow();
            (void)QTest::qWaitFor([this] { return grid->focusInside(); });
        }
    }
    ClsRecordset* rs = nullptr;
    Grid* grid = nullptr;
    QList<Enum_EditStatus> saves;
    bool ask = false;
    bool giveBack = false;        // the window manager hands the focus back to the grid
    bool questionHadFocus = false;
};

struct SavingHost : GridListener {
    void ExitFocus(bool& Cancel) override
    {
        // A host picking a value lets the grid go without a save: the pick is not in the row yet.
        if (!picking)
            Cancel = grid->Save();
    }
    Grid* grid = nullptr;
    bool picking = false;
};

class GridLeaveTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        for (ClsFields* f : rs.NewEnum())
            f->Edit = true;
        owner.rs = &rs;
        owner.grid = grid.get();
        rs.addListener(&owner);
        host.grid = grid.get();
        grid->addListener(&host);
        grid->setParent(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid.get());
        first = new QLineEdit(&window);
        second = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.resize(700, 400);
        grid->InitDisplay();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        first->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return first->hasFocus(); }));
    }
    void TearDown() override
    {
        grid->removeListener(&host);
        rs.removeListener(&owner);
        grid->setParent(nullptr); // the fixture owns the grid
        GridFixture::TearDown();
    }
    [[nodiscard]] qint32 cellIndex(qint32 visibleRow, qint32 column) const
    {
        const auto& s = grid->layoutState();
        return s.ShownRowCount + (visibleRow - 1) * s.ShownColumnCount + column;
    }
    void click(qint32 index)
    {
        const QRect r = cell(index).Rect;
        QTest::mouseClick(grid->Picture1(), Qt::LeftButton, {}, QPoint(r.center().x() / kPx, r.center().y() / kPx));
    }
    // The user clicks another control of the window: it takes the focus as the window is activated,
    // whatever had the focus before.
    void moveTo(QLineEdit* control)
    {
        control->setFocus();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }));
    }

    QWidget window;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    Owner owner;
    SavingHost host;
};

TEST_F(GridLeaveTest, ADeletionWhoseQuestionTookTheFocusIsSavedAtOnceAndOnce)
{
    struct Case {
        const char* name;
        qint32 row;      // the row deleted
        bool giveBack;   // the focus comes back into the grid once the question closed
        QString current; // the row current after the deletion
    };
    for (const Case& c : {Case{"the only row", 1, false, QString()},
                          Case{"the only row, focus given back", 1, true, QString()},
                          Case{"last row", 3, false, QStringLiteral("Row 2")},
                          Case{"middle row", 2, false, QStringLiteral("Row 3")},
                          Case{"last row, focus given back", 3, true, QStringLiteral("Row 2")}}) {
        SCOPED_TRACE(c.name);
        rows(c.current.isEmpty() ? 1 : 3);
        grid->InitDisplay();
        owner.saves.clear();
        owner.ask = true;
        owner.giveBack = c.giveBack;
        click(cellIndex(c.row, 1));
        ASSERT_TRUE(grid->HasFocus());
        QTest::mouseClick(grid->Cmd_DeleteRecord(), Qt::LeftButton);
        ASSERT_TRUE(owner.questionHadFocus);
        ASSERT_EQ(rs.Rows(), c.current.isEmpty() ? 0 : 2);
        if (!c.current.isEmpty()) {
            EXPECT_EQ(rs.Item(QStringLiteral("F_NAME"))->GetValue(0).displayText(), c.current);
        }
        // The confirmed deletion is written at once, whether or not the focus came back into the
        // grid: the list no longer shows the row, so the database does not keep it either.
        EXPECT_EQ(owner.saves, QList<Enum_EditStatus>{Enum_EditStatus::E_Delete});
        EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
        moveTo(first);
        EXPECT_EQ(owner.saves, QList<Enum_EditStatus>{Enum_EditStatus::E_Delete}) << "leaving has nothing more to save";
        EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
        EXPECT_FALSE(grid->HasFocus());
        moveTo(second);
        EXPECT_EQ(owner.saves.size(), 1) << "saved once";
    }
}

TEST_F(GridLeaveTest, ARecordButtonPressedWhileTheFocusIsElsewhereEntersTheGrid)
{
    rs.setAbsolutePosition(3);
    ASSERT_TRUE(first->hasFocus());
    ASSERT_FALSE(grid->HasFocus());
    QTest::mouseClick(grid->Cmd_DeleteRecord(), Qt::LeftButton);
    // The deletion is written at once.
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_TRUE(grid->HasFocus());
    EXPECT_EQ(owner.saves, QList<Enum_EditStatus>{Enum_EditStatus::E_Delete});
    moveTo(second);
    EXPECT_EQ(owner.saves, QList<Enum_EditStatus>{Enum_EditStatus::E_Delete});
    EXPECT_EQ(rs.Rows(), 2);

    // A refused editor text keeps the focus where it is and changes nothing.
    struct Refuse : ClsRecordsetListener {
        void ModifyBefore(const QString&, const qv::Variant&, bool& Cancel) override { Cancel = true; }
    } refuse;
    click(cellIndex(1, 1));
    ASSERT_TRUE(grid->editorVisible());
    grid->Txt_Value0()->setText(QStringLiteral("Refused"));
    rs.addListener(&refuse);
    QTest::mouseClick(grid->Cmd_DeleteRecord(), Qt::LeftButton);
    rs.removeListener(&refuse);
    EXPECT_EQ(rs.Rows(), 2);
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
}

// A click in a window that is not active yet (a box of the screen just closed, no window manager
// hands the activation back): the cell takes the editor and its button as it does by key.
TEST_F(GridLeaveTest, AClickIntoAnInactiveWindowOpensTheEditorWithItsCellButton)
{
    grid->GridTitles().Item(text("F_NAME"))->DisplayCommand = true;
    grid->GridTitles().Item(text("F_QTY"))->DisplayCommand = true;
    grid->InitDisplay();
    struct Case {
        const char* name;
        qint32 row, column;
        bool button;
    };
    for (const Case& c : {Case{"button column, other row", 2, 4, true}, Case{"button column, current row", 1, 1, true},
                          Case{"plain column", 3, 2, false}}) {
        SCOPED_TRACE(c.name);
        rs.setAbsolutePosition(1);
        moveTo(first);
        QLineEdit elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        elsewhere.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&elsewhere] { return elsewhere.hasFocus(); }));
        ASSERT_FALSE(window.isActiveWindow());
        click(cellIndex(c.row, c.column));
        EXPECT_EQ(rs.AbsolutePosition(), c.row);
        EXPECT_TRUE(grid->HasFocus());
        EXPECT_TRUE(grid->editorVisible());
        EXPECT_EQ(grid->editorTag(), grid->layoutState().DisplayColumns.value(c.column - 1));
        EXPECT_EQ(!grid->Cmd_Value()->isHidden(), c.button);
        // The window's activation that follows keeps what the click opened.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return grid->focusInside(); }));
        EXPECT_TRUE(grid->editorVisible());
        EXPECT_EQ(!grid->Cmd_Value()->isHidden(), c.button);
        // The same cell reached by key shows the same.
        grid->TxtValueHide();
        rs.setAbsolutePosition(c.row == 1 ? 2 : c.row - 1);
        grid->layoutState().CurrentColumn = c.column;
        QTest::keyClick(QApplication::focusWidget(), c.row == 1 ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(rs.AbsolutePosition(), c.row);
        EXPECT_TRUE(grid->editorVisible());
        EXPECT_EQ(!grid->Cmd_Value()->isHidden(), c.button);
    }
}

// A picker in a window of its own takes the focus from the grid while its host lets the grid go
// unsaved (the pick is not in the row yet) and gives it back to no widget; the control of the
// grid's window that the user clicks next, whatever it is, asks the host again, which saves then.
TEST_F(GridLeaveTest, ARowPickedInAWindowOfItsOwnIsSavedWhenAnyControlTakesTheFocus)
{
    rows(3);
    grid->InitDisplay();
    click(cellIndex(2, 1));
    ASSERT_TRUE(grid->HasFocus());
    owner.saves.clear();
    host.picking = true;
    {
        QWidget picker;
        auto* list = new QLineEdit(&picker);
        picker.show();
        picker.activateWindow();
        list->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }));
        ASSERT_FALSE(rs.Modify(QStringLiteral("F_NAME"), qv::Variant::fromString(QStringLiteral("picked"))));
        picker.hide();
        QApplication::processEvents();
    }
    host.picking = false;
    EXPECT_TRUE(owner.saves.isEmpty());
    moveTo(second);
    EXPECT_EQ(owner.saves, QList<Enum_EditStatus>{Enum_EditStatus::E_Modify});
    EXPECT_FALSE(grid->HasFocus());
    moveTo(first);
    EXPECT_EQ(owner.saves.size(), 1) << "saved once";
}

} // namespace gridleave
