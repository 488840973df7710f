#include "gridfixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

using gridtest::GridFixture;
using gridtest::text;
using qv::Variant;
using namespace qv::grid;
using namespace qv::datasource;

// Saves whatever the grid hands it.
struct Owner : ClsRecordsetListener {
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override { Update_Succeed = Enum_EditRecord::E_Succeed; }
};

class GridSourceTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        rs.addListener(&owner);
    }
    void TearDown() override
    {
        rs.removeListener(&owner);
        GridFixture::TearDown();
    }
    // Rows 1..n of the fixture, shown in a grid tall enough for all of them.
    void tall(qint32 n)
    {
        rows(n);
        grid->resize(700, 400);
        grid->InitDisplay();
        ASSERT_GE(grid->layoutState().ShownRowCount, n);
    }
    [[nodiscard]] qint32 cellIndex(qint32 visibleRow, qint32 column) const
    {
        const auto& s = grid->layoutState();
        return s.ShownRowCount + (visibleRow - 1) * s.ShownColumnCount + column;
    }
    [[nodiscard]] QString marker(qint32 r) const { return cell(r).Caption; }

    Owner owner;
};

TEST_F(GridSourceTest, AMoveInsideTheScreenMovesTheMarksWithoutARepaint)
{
    tall(6);
    grid->enterFocus();
    rs.setAbsolutePosition(2);
    ASSERT_EQ(marker(2), QStringLiteral(">"));
    EXPECT_EQ(cell(cellIndex(2, 1)).BackColor, grid->Color_Row_Selection());
    const GridElement rowThree = cell(cellIndex(3, 1));

    rs.setAbsolutePosition(5);
    EXPECT_EQ(marker(2), QString());
    EXPECT_EQ(marker(5), QStringLiteral(">"));
    for (qint32 c = 1; c <= 4; ++c) {
        EXPECT_EQ(cell(cellIndex(2, c)).BackColor, grid->Color_Alternating_Background()) << c; // its stripe
        EXPECT_EQ(cell(cellIndex(5, c)).BackColor, grid->Color_Row_Selection()) << c;
    }
    // The Boolean cell's box follows its label.
    EXPECT_EQ(grid->Pct_Value().find(cellIndex(5, 3))->BackColor, grid->Color_Row_Selection());
    EXPECT_EQ(grid->Pct_Value().find(cellIndex(2, 3))->BackColor, grid->Color_Alternating_Background());
    EXPECT_EQ(cell(cellIndex(3, 1)), rowThree); // untouched: not even restacked
    // The frame lies on the current cell.
    EXPECT_TRUE(grid->Shp_Focus().Visible);
    EXPECT_EQ(grid->Shp_Focus().Rect, cell(cellIndex(5, 1)).Rect);
}

TEST_F(GridSourceTest, SelectionAndFocusDecideTheCurrentRowsColour)
{
    tall(6);
    rs.setAbsolutePosition(3);
    // Without the focus the current row keeps what it had (its stripe after a repaint).
    EXPECT_EQ(cell(cellIndex(3, 1)).BackColor, grid->Color_Background());
    ASSERT_FALSE(rs.SysSetMutliSelectRows(true, 1, Enum_SelectRow::Ctrl));
    ASSERT_FALSE(rs.SysSetMutliSelectRows(true, 4, Enum_SelectRow::Ctrl));
    ASSERT_EQ(rs.SelectState(), Enum_SelectState::S_Multi);
    grid->enterFocus();
    // Several rows selected: a current row that is not selected shows its stripe even with the focus.
    rs.setAbsolutePosition(2);
    ASSERT_FALSE(rs.GetSelectRow(2));
    EXPECT_EQ(cell(cellIndex(2, 1)).BackColor, grid->Color_Alternating_Background());
    rs.setAbsolutePosition(4);
    ASSERT_TRUE(rs.GetSelectRow(4));
    EXPECT_EQ(cell(cellIndex(4, 1)).BackColor, grid->Color_s_Multi_Row_Selection());
}

TEST_F(GridSourceTest, FocusFrameHidesUnderTheEditorAndOffScreen)
{
    rs.Item(QStringLiteral("F_NAME"))->Edit = true;
    grid->InitDisplay();
    grid->enterFocus();
    EXPECT_TRUE(grid->Shp_Focus().Visible);
    grid->TxtValueShow(false);
    ASSERT_TRUE(grid->editorVisible());
    EXPECT_FALSE(grid->Shp_Focus().Visible);
    grid->TxtValueHide();
    grid->layoutState().CurrentColumn = 9; // right of the shown columns
    grid->Action(2, 1);
    EXPECT_FALSE(grid->Shp_Focus().Visible);
}

TEST_F(GridSourceTest, ValueChangesRepaintWhatTheyCover)
{
    ClsFields* hidden = rs.Add(QStringLiteral("F_HIDDEN"));
    hidden->FieldType = Enum_FieldType::F_Text;
    rs.Item(QStringLiteral("F_NAME"))->Edit = true;
    grid->InitDisplay();
    auto quietly = [&](const char* field, const char* value, qint32 row) {
        QuietAssignment quiet;
        set(field, text(value), row);
    };

    // A field without a column: nothing is repainted.
    quietly("F_NAME", "Stale 3", 3);
    const auto before = grid->Lbl_Value().items();
    set("F_HIDDEN", text("x"), 1);
    EXPECT_EQ(grid->Lbl_Value().items(), before);
    // Another field: only its row.
    set("F_QTY", Variant::fromLong(7), 1);
    EXPECT_EQ(cell(cellIndex(1, 4)).Caption, QStringLiteral("7"));
    EXPECT_EQ(cell(cellIndex(3, 1)).Caption, QStringLiteral("Row 3"));
    // A main Boolean: every row.
    rs.Item(QStringLiteral("F_DONE"))->IsMain = true;
    set("F_DONE", Variant::fromLong(0), 1);
    EXPECT_EQ(cell(cellIndex(3, 1)).Caption, QStringLiteral("Stale 3"));

    // The open editor takes the new text of its field.
    grid->enterFocus();
    grid->TxtValueShow(false);
    ASSERT_EQ(grid->editorText(), QStringLiteral("Row 1"));
    set("F_NAME", text("Renamed"), 1);
    EXPECT_EQ(grid->editorText(), QStringLiteral("Renamed"));
}

TEST_F(GridSourceTest, NewRecordOpensTheEditorOnTheFirstEditableColumn)
{
    for (const char* wide : {"F_NAME", "F_AMOUNT"})
        grid->GridTitles().Item(text(wide))->Width = 300; // the last column lies off-screen
    for (ClsFields* f : rs.NewEnum())
        f->Edit = f->Name == QLatin1String("F_QTY");
    grid->InitDisplay();
    ASSERT_LT(grid->layoutState().ShownColumnCount, 4);

    // With the focus: scrolled so that the column shows, and the editor opens on it.
    grid->enterFocus();
    ASSERT_FALSE(rs.NewRecord());
    ASSERT_EQ(rs.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(grid->layoutState().CurrentColumn, 4);
    EXPECT_EQ(grid->layoutState().FirstColumn, 4);
    EXPECT_TRUE(grid->editorVisible());
    EXPECT_EQ(grid->editorTag(), QStringLiteral("F_QTY"));
    ASSERT_EQ(rs.UndoRecord(), false);
    grid->TxtValueHide();

    // Without the focus: the column stays, the editor still opens after New ...
    (void)grid->exitFocus();
    grid->layoutState().CurrentColumn = 1;
    grid->layoutState().FirstColumn = 1;
    grid->Action(0);
    rs.Item(QStringLiteral("F_NAME"))->Edit = true;
    ASSERT_FALSE(rs.NewRecord());
    EXPECT_EQ(grid->layoutState().CurrentColumn, 1);
    EXPECT_TRUE(grid->editorVisible());
    (void)rs.UndoRecord();
    grid->TxtValueHide();
    // ... but not after Copy.
    ASSERT_FALSE(rs.CopyRecord());
    ASSERT_EQ(rs.EditStatus(), Enum_EditStatus::E_Copy);
    EXPECT_FALSE(grid->editorVisible());
}

TEST_F(GridSourceTest, TwoGridsOnOneDataSourceFollowItAlike)
{
    Grid second;
    second.resize(700, 300);
    for (const char* name : {"F_NAME", "F_QTY"})
        second.GridTitles().Add(QString::fromUtf8(name))->Width = 100;
    second.setGridRecordset(&rs);
    grid->InitDisplay();
    second.InitDisplay();
    rs.setAbsolutePosition(3);
    EXPECT_EQ(grid->Lbl_Value().find(3)->Caption, QStringLiteral(">"));
    EXPECT_EQ(second.Lbl_Value().find(3)->Caption, QStringLiteral(">"));
    set("F_QTY", Variant::fromLong(42), 3);
    EXPECT_EQ(cell(cellIndex(3, 4)).Caption, QStringLiteral("42"));
    const auto& s = second.layoutState();
    EXPECT_EQ(second.Lbl_Value().find(s.ShownRowCount + 2 * s.ShownColumnCount + 2)->Caption, QStringLiteral("42"));
}

TEST_F(GridSourceTest, TheEditStatusDecidesTheRecordCommands)
{
    grid->InitDisplay();
    EXPECT_TRUE(grid->mnu_NewRecord()->isEnabled() && grid->Cmd_NewRecord()->isEnabled());
    EXPECT_TRUE(grid->mnu_DeleteRecord()->isEnabled());
    ASSERT_FALSE(rs.NewQuery());
    for (QAction* a : {grid->mnu_NewRecord(), grid->mnu_DeleteRecord(), grid->mnu_CopyRecord(), grid->mnu_Undo(),
                       grid->mnu_ColumnDisplayed(), grid->mnu_SortOrder()})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // Leaving query mode under a lock: no record command, whatever the rights.
    rs.setLocked(true);
    grid->setEditModify(true);
    ASSERT_TRUE(grid->mnu_Undo()->isEnabled());
    (void)rs.CancelQuery();
    ASSERT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_FALSE(grid->mnu_NewRecord()->isEnabled());
    EXPECT_FALSE(grid->mnu_Undo()->isEnabled());
    EXPECT_TRUE(grid->mnu_ColumnDisplayed()->isEnabled());
}

TEST_F(GridSourceTest, RefreshReportsMissingFieldsAndTitlesAndRebuildsTheJumpEntries)
{
    grid->InitDisplay();
    // The ampersand of a display name shows as itself.
    const auto name = grid->GridTitles().Item(text("F_NAME"));
    name->DisplayName = QStringLiteral("R&D");
    name->Jump = text("Account");
    ASSERT_FALSE(rs.RefreshDataSource());
    ASSERT_EQ(grid->Mnu_Jump().size(), 1);
    EXPECT_EQ(grid->Mnu_Jump().at(0)->text(), QStringLiteral("Go to R&&D"));
    EXPECT_TRUE(grid->Mnu_space0()->isVisible());
    name->Jump = Variant();
    ASSERT_FALSE(rs.RefreshDataSource());
    EXPECT_TRUE(grid->Mnu_Jump().isEmpty());
    EXPECT_TRUE(grid->Mnu_space0()->isVisible()); // the separator stays

    boxes.clear();
    (void)grid->GridTitles().Clear();
    (void)rs.RefreshDataSource();
    ASSERT_EQ(boxes.titles().count(QStringLiteral("DataSource_DataSourceInit")), 1) << boxes.titles().join(',').toStdString();
    EXPECT_TRUE(boxes.records().last().request.text.contains(QStringLiteral("You have not set field for display.")));

    boxes.clear();
    ClsRecordset empty;
    grid->setGridRecordset(&empty);
    (void)empty.RefreshDataSource();
    ASSERT_EQ(boxes.titles().count(QStringLiteral("DataSource_DataSourceInit")), 1) << boxes.titles().join(',').toStdString();
    EXPECT_TRUE(boxes.records().last().request.text.contains(QStringLiteral("You have not set field.")));
    grid->setGridRecordset(nullptr);
}

TEST_F(GridSourceTest, ARefusedCommitCancelsTheMoveAndPutsTheBarBack)
{
    struct Refuse : ClsRecordsetListener {
        void ModifyBefore(const QString&, const Variant&, bool& Cancel) override { Cancel = true; }
    } refuse;
    rs.Item(QStringLiteral("F_NAME"))->Edit = true;
    grid->InitDisplay();
    grid->enterFocus();
    grid->TxtValueShow(false);
    rs.addListener(&refuse);
    grid->Txt_Value0()->setText(QStringLiteral("Refused"));
    rs.setAbsolutePosition(2);
    rs.removeListener(&refuse);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(grid->Vsl_Row()->value(), 1);
    EXPECT_TRUE(grid->editorVisible());
    EXPECT_EQ(grid->editorText(), QStringLiteral("Row 1"));
}

} // namespace
