// The bulk-change dialog through the grid's command: the pairs handed to the host in level order,
// Boolean levels, a missing value, a repeat, and the fields offered.
#include "dialogscript.h"
#include "frmchangeselectedrecords.h"
#include "gridfixture.h"
#include "gridmodulestate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace qv::grid;
using namespace qv::datasource;
using gridtest::DialogScript;

struct Host : GridListener {
    explicit Host(Grid& g) : grid(g) {}
    void ChangenSelectedRecordset() override
    {
        for (const auto& f : grid.GridChangenSelectedFields().NewEnum())
            pairs.append(f->FieldName + QLatin1Char('=') + f->Value);
        busyWhileRaised = gridModuleState().HostChangingRecords;
        ++events;
    }
    Grid& grid;
    QStringList pairs;
    int events = 0;
    bool busyWhileRaised = false;
};

class ChangeSelectedTest : public gridtest::GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        for (const char* name : {"F_NAME", "F_AMOUNT", "F_DONE", "F_QTY"})
            rs.Item(QString::fromLatin1(name))->Edit = true;
        host = std::make_unique<Host>(*grid);
        grid->addListener(host.get());
        grid->InitDisplay();
    }
    void TearDown() override
    {
        grid->removeListener(host.get());
        GridFixture::TearDown();
    }
    static void pick(FrmChangeSelectedRecords& d, int level, const char* display)
    {
        d.Cbo_Change[level]->setCurrentIndex(d.Cbo_Change[level]->findText(QString::fromLatin1(display)));
    }

    DialogScript script;
    std::unique_ptr<Host> host;
};

TEST_F(ChangeSelectedTest, ChosenLevelsAreHandedOverInLevelOrder)
{
    script.on<FrmChangeSelectedRecords>([](FrmChangeSelectedRecords& d) {
        pick(d, 2, "DONE"); // left unticked
        pick(d, 0, "NAME");
        d.Txt_Change[0]->setText(QStringLiteral("  New name "));
        d.Command1->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_FALSE(grid->ChangeSelectedRecordset());
    EXPECT_EQ(host->pairs, QStringList({"F_NAME=  New name ", "F_DONE=False"}));
    EXPECT_TRUE(host->busyWhileRaised);
    EXPECT_FALSE(gridModuleState().ChangeDialogBusy);

    script.on<FrmChangeSelectedRecords>([](FrmChangeSelectedRecords& d) {
        pick(d, 1, "DONE");
        d.Chk_Change[1]->setChecked(true);
        d.Command1->click();
    });
    (void)grid->ChangeSelectedRecordset();
    EXPECT_EQ(host->pairs.mid(2), QStringList({"F_DONE=True"}));

    // OK with nothing chosen, and Cancel: no pairs, no event.
    const int events = host->events;
    for (bool cancel : {false, true}) {
        script.on<FrmChangeSelectedRecords>(
            [cancel](FrmChangeSelectedRecords& d) { (cancel ? d.Command2 : d.Command1)->click(); });
        (void)grid->ChangeSelectedRecordset();
        EXPECT_EQ(grid->GridChangenSelectedFields().Count(), 0);
    }
    EXPECT_EQ(host->events, events);
}

TEST_F(ChangeSelectedTest, ABlankValueOrARepeatKeepsTheDialogOpenAndHandsNothingOver)
{
    int attempts = 0;
    script.on<FrmChangeSelectedRecords>([&](FrmChangeSelectedRecords& d) {
        pick(d, 0, "NAME");
        d.Txt_Change[0]->setText(QStringLiteral("ok"));
        pick(d, 2, "QTY");
        d.Txt_Change[2]->setText(QStringLiteral("   "));
        d.Command1->click();
        ++attempts;
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(d.Txt_Change[0]->text(), QStringLiteral("ok")); // the choices stay
        pick(d, 3, "NAME");
        d.Command1->click();
        ++attempts;
        EXPECT_FALSE(gridModuleState().ChangeDialogBusy);
        d.Command2->click();
    });
    (void)grid->ChangeSelectedRecordset();
    EXPECT_EQ(attempts, 2);
    ASSERT_EQ(boxes.records().size(), 2);
    EXPECT_EQ(boxes.records().at(0).request.text,
              QStringLiteral("Error:513\r\n'QTY' is a required field.Please enter an value."));
    EXPECT_EQ(boxes.records().at(0).request.title, QStringLiteral("Change selected Records"));
    EXPECT_EQ(boxes.records().at(1).request.text, QStringLiteral("You can not select duplicate field name."));
    EXPECT_EQ(host->events, 0);
}

TEST_F(ChangeSelectedTest, EditableColumnsAreOfferedInColumnOrderAndBooleansTakeACheckBox)
{
    rs.Item(QStringLiteral("F_AMOUNT"))->Edit = false;
    grid->GridTitles().Item(qv::Variant::fromString(QStringLiteral("F_NAME")))->Order = 4;
    grid->GridTitles().Item(qv::Variant::fromString(QStringLiteral("F_QTY")))->Order = 1;
    FrmChangeSelectedRecords d;
    d.Frm_Grid = grid.get();
    d.FrmRecordset = &rs;
    d.FrmTitles = &grid->GridTitles();
    ASSERT_TRUE(d.Form_Load().ok());
    QStringList offered;
    for (int i = 0; i < d.Cbo_Change[3]->count(); ++i)
        offered.append(d.Cbo_Change[3]->itemText(i));
    EXPECT_EQ(offered, QStringList({"", "QTY", "DONE", "NAME"}));
    EXPECT_FALSE(d.Txt_Change[1]->isEnabled());
    pick(d, 1, "DONE");
    EXPECT_TRUE(d.Chk_Change[1]->isVisibleTo(&d));
    EXPECT_FALSE(d.Txt_Change[1]->isVisibleTo(&d));
    EXPECT_FALSE(d.Chk_Change[1]->isChecked());
    pick(d, 1, "NAME");
    EXPECT_FALSE(d.Chk_Change[1]->isVisibleTo(&d));
    EXPECT_TRUE(d.Txt_Change[1]->isVisibleTo(&d));
    EXPECT_TRUE(d.Txt_Change[1]->isEnabled());
    EXPECT_TRUE(d.Txt_Change[1]->text().isEmpty());
}

} // namespace
