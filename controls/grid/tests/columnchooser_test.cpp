// The column chooser and its export twin: loading from the titles, the moves, write-back, reset,
// and the grid laid out again after the chooser closes whichever way.
#include "dialogscript.h"
#include "frmcolumndisplayed.h"
#include "gridfixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace qv::grid;
using gridtest::DialogScript;

struct TitleSpec {
    const char* name;
    const char* display;
    float order;
    bool visible;
};

void fill(ClsGridTitles& titles, std::initializer_list<TitleSpec> specs)
{
    for (const TitleSpec& s : specs) {
        const auto t = titles.Add(QString::fromLatin1(s.name));
        t->DisplayName = QString::fromUtf8(s.display);
        t->Description = QStringLiteral("About ") + QString::fromLatin1(s.name);
        t->Order = s.order;
        t->Visible = s.visible;
        t->DefaultChange = false;
    }
}

QString orders(const ClsGridTitles& titles)
{
    QStringList out;
    for (const auto& t : titles.NewEnum())
        out.append(t->Name + QLatin1Char(' ') + QString::number(double(t->Order)) + (t->Visible ? "" : "h")
                   + (t->DefaultChange ? "*" : ""));
    return out.join(QStringLiteral(", "));
}

void selectOnly(QListWidget* list, std::initializer_list<int> rows)
{
    list->clearSelection();
    for (int r : rows) {
        list->setCurrentRow(r, QItemSelectionModel::Select);
    }
}

class ColumnChooserTest : public ::testing::Test {
protected:
    void load(FrmColumnDisplayed& d)
    {
        d.FrmTitles = &titles;
        d.Form_Load();
    }
    gridtest::Boxes boxes;
    ClsGridTitles titles;
};

TEST_F(ColumnChooserTest, AHiddenColumnBetweenDisplayedOnesMovesBehindThemOnOk)
{
    fill(titles, {{"A", "Alpha", 1, true}, {"B", "Beta", 2, false}, {"C", "Gamma", 3, true}});
    FrmColumnDisplayed d;
    load(d);
    EXPECT_EQ(d.DisplayedNames(), QStringList({"A", "C"}));
    EXPECT_EQ(d.AvailableNames(), QStringList({"B"}));
    EXPECT_TRUE(d.Cmd_OK->isEnabled());
    for (QPushButton* b : {d.Command8, d.Command1, d.Command2, d.Command7})
        EXPECT_FALSE(b->isEnabled());
    d.Cmd_OK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(orders(titles), QStringLiteral("A 1, B 3h*, C 2*"));
}

TEST_F(ColumnChooserTest, OrdersOutsideThePlacesAndRepeatedOrdersAreNotListed)
{
    fill(titles, {{"A", "Alpha", 1, true}, {"B", "Beta", 2, true}, {"C", "Gamma", 5, true}});
    FrmColumnDisplayed d;
    load(d);
    EXPECT_EQ(d.DisplayedNames(), QStringList({"A", "B"}));
    EXPECT_TRUE(d.AvailableNames().isEmpty());
    selectOnly(d.ListDisplay, {1});
    ASSERT_TRUE(d.Command8->isEnabled());
    d.Command8->click(); // B to the top
    EXPECT_EQ(d.DisplayedNames(), QStringList({"B", "A"}));
    d.Cmd_OK->click();
    EXPECT_EQ(orders(titles), QStringLiteral("A 2*, B 1*, C 5"));

    ClsGridTitles same;
    fill(same, {{"X", "X", 1, true}, {"Y", "Y", 1, true}, {"Z", "Z", 2, false}});
    FrmColumnDisplayed e;
    e.FrmTitles = &same;
    e.Form_Load();
    EXPECT_EQ(e.DisplayedNames(), QStringList({"X"}));
    EXPECT_EQ(e.AvailableNames(), QStringList({"Z"}));
}

TEST_F(ColumnChooserTest, MovesFollowTheSelectionAndOkNeedsAChosenColumn)
{
    fill(titles, {{"A", "Alpha", 1, true}, {"B", "Beta", 2, true}, {"C", "Gamma", 3, true}});
    FrmColumnDisplayed d;
    load(d);
    selectOnly(d.ListDisplay, {0});
    EXPECT_FALSE(d.Command1->isEnabled());
    EXPECT_FALSE(d.Command8->isEnabled());
    EXPECT_TRUE(d.Command2->isEnabled());
    EXPECT_EQ(d.Text1->text(), QStringLiteral("About A"));
    d.Command2->click(); // down
    EXPECT_EQ(d.DisplayedNames(), QStringList({"B", "A", "C"}));
    EXPECT_TRUE(d.ListDisplay->item(1)->isSelected());
    d.Command7->click(); // bottom
    EXPECT_EQ(d.DisplayedNames(), QStringList({"B", "C", "A"}));
    EXPECT_FALSE(d.Command7->isEnabled());
    EXPECT_TRUE(d.Command1->isEnabled());
    selectOnly(d.ListDisplay, {0, 2});
    for (QPushButton* b : {d.Command8, d.Command1, d.Command2, d.Command7})
        EXPECT_FALSE(b->isEnabled());
    d.Command3->click(); // "<" takes B and A in their order
    EXPECT_EQ(d.DisplayedNames(), QStringList({"C"}));
    EXPECT_EQ(d.AvailableNames(), QStringList({"B", "A"}));
    d.Command4->click(); // "<<"
    EXPECT_FALSE(d.Cmd_OK->isEnabled());
    selectOnly(d.Listused, {1});
    d.Command5->click(); // ">"
    EXPECT_TRUE(d.Cmd_OK->isEnabled());
    EXPECT_EQ(d.DisplayedNames(), QStringList({"A"}));
    d.Command6->click(); // ">>"
    EXPECT_EQ(d.DisplayedNames(), QStringList({"A", "B", "C"}));
    EXPECT_TRUE(d.AvailableNames().isEmpty());
}

TEST_F(ColumnChooserTest, TwoEqualDisplayNamesStayTwoColumns)
{
    fill(titles, {{"A", "Name", 1, true}, {"B", "Name", 2, false}});
    FrmColumnDisplayed d;
    load(d);
    d.Listused->setCurrentRow(0);
    emit d.Listused->itemClicked(d.Listused->item(0));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("About B"));
    selectOnly(d.ListDisplay, {0});
    d.Command3->click();
    selectOnly(d.Listused, {0});
    d.Command5->click(); // B alone is moved
    EXPECT_EQ(d.DisplayedNames(), QStringList({"B"}));
    d.Cmd_OK->click();
    EXPECT_EQ(orders(titles), QStringLiteral("A 2h*, B 1*"));
}

TEST_F(ColumnChooserTest, ResetPutsEveryColumnBackAndMarksItChanged)
{
    fill(titles, {{"A", "Alpha", 2, false}, {"B", "Beta", 1, true}});
    titles.Item(qv::Variant::fromString(QStringLiteral("A")))->DefaultOrder = 1;
    titles.Item(qv::Variant::fromString(QStringLiteral("A")))->DefaultWidth = 77;
    titles.Item(qv::Variant::fromString(QStringLiteral("B")))->DefaultOrder = 2;
    titles.Item(qv::Variant::fromString(QStringLiteral("B")))->DefaultWidth = 88;
    FrmColumnDisplayed d;
    load(d);
    d.Command4->click(); // what was arranged is dropped
    d.Cmd_Reset->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(orders(titles), QStringLiteral("A 1*, B 2*"));
    EXPECT_EQ(titles.Item(qv::Variant::fromString(QStringLiteral("A")))->Width, 77);
    EXPECT_EQ(titles.Item(qv::Variant::fromString(QStringLiteral("B")))->Width, 88);
    FrmExportColumnDisplayed twin;
    EXPECT_EQ(twin.Cmd_Reset, nullptr);
}

class ColumnChooserGridTest : public gridtest::GridFixture {
protected:
    DialogScript script;
};

TEST_F(ColumnChooserGridTest, CancelChangesNoTitleButTheGridIsLaidOutAgain)
{
    grid->InitDisplay();
    grid->layoutState().CurrentColumn = 3;
    const QString before = orders(grid->GridTitles());
    script.on<FrmColumnDisplayed>([](FrmColumnDisplayed& d) {
        d.Command4->click();
        d.Cmd_Cancel->click();
    });
    EXPECT_FALSE(grid->ColumnDisplayed());
    EXPECT_EQ(script.shown, QStringList{QStringLiteral("FrmColumnDisplayed")});
    EXPECT_EQ(orders(grid->GridTitles()), before);
    EXPECT_EQ(grid->layoutState().CurrentColumn, 1);

    script.on<FrmColumnDisplayed>([](FrmColumnDisplayed& d) {
        selectOnly(d.ListDisplay, {0});
        d.Command3->click(); // hide NAME
        d.Cmd_OK->click();
    });
    EXPECT_FALSE(grid->ColumnDisplayed());
    EXPECT_EQ(grid->layoutState().DisplayColumns.value(0), QStringLiteral("F_AMOUNT"));
    EXPECT_FALSE(grid->GridTitles().Item(qv::Variant::fromString(QStringLiteral("F_NAME")))->Visible);
}

TEST_F(ColumnChooserTest, TheExportChooserHandsOverNamesAndChangesNoTitle)
{
    fill(titles, {{"A", "Alpha", 1, true}, {"B", "Beta", 2, false}, {"C", "Gamma", 3, true}});
    QStringList exportField = {QStringLiteral("earlier")};
    const QString before = orders(titles);
    {
        FrmExportColumnDisplayed d;
        d.ExportField = &exportField;
        load(d);
        d.Cmd_Cancel->click();
    }
    EXPECT_EQ(exportField, QStringList{QStringLiteral("earlier")});
    {
        FrmExportColumnDisplayed d;
        d.ExportField = &exportField;
        load(d);
        selectOnly(d.ListDisplay, {1});
        d.Command1->click(); // C above A
        d.Cmd_OK->click();
    }
    EXPECT_EQ(exportField, QStringList({"C", "A"}));
    EXPECT_EQ(orders(titles), before);
    FrmExportColumnDisplayed again; // starts from the grid's displayed columns, not from the pick
    again.ExportField = &exportField;
    load(again);
    EXPECT_EQ(again.DisplayedNames(), QStringList({"A", "C"}));
}

} // namespace
