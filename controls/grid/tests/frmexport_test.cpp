// The export dialog through the grid's command: the default choices, the Save As box, the column
// chooser, the refused inputs, a failed write that keeps the dialog open, and opening the file.
#include "dialogscript.h"
#include "frmcolumndisplayed.h"
#include "frmexport.h"
#include "gridfixture.h"
#include "mdlexport.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace qv::grid;
using gridtest::DialogScript;

QString firstLine(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readLine()).trimmed() : QStringLiteral("(missing)");
}

class FrmExportTest : public gridtest::GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        grid->setCaption(QStringLiteral("Orders"));
        // F_QTY hidden: the export still takes it, by its place.
        grid->GridTitles().Item(qv::Variant::fromString(QStringLiteral("F_QTY")))->Visible = false;
        grid->InitDisplay();
    }
    // Answers the Save As box with name in the test's folder, noting the filter it offered.
    void saveAs(const QString& name)
    {
        script.on<QFileDialog>([this, name](QFileDialog& f) {
            filters.append(f.nameFilters().join(QStringLiteral(";;")));
            f.selectFile(dir.filePath(name));
            static_cast<QDialog&>(f).accept(); // the box's own accept checks the name as a user's would
        });
    }

    QTemporaryDir dir;
    DialogScript script;
    QStringList filters;
};

TEST_F(FrmExportTest, ConfirmedAtOnceItWritesEveryColumnAndRowAsAPage)
{
    QString defaultName;
    saveAs(QStringLiteral("OUTPUT"));
    script.on<FrmExport>([&](FrmExport& d) {
        defaultName = d.Txt_file->text();
        EXPECT_TRUE(d.Opt_Amount[1]->isChecked());
        EXPECT_TRUE(d.Opt_Column[0]->isChecked());
        EXPECT_TRUE(d.Opt_format[0]->isChecked());
        EXPECT_FALSE(d.Txt_format->isEnabled());
        EXPECT_EQ(d.Txt_format->text(), QStringLiteral(","));
        EXPECT_FALSE(d.Chk_file->isChecked());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Export"));
        d.Cmd_File->click();
        d.Command1->click();
    });
    EXPECT_FALSE(grid->Export());
    EXPECT_EQ(defaultName,
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/OUTPUT"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("HTML(*.Html);;All Files(*.*)")});
    const QString written = dir.filePath(QStringLiteral("OUTPUT.HTM"));
    EXPECT_EQ(MdlExport::state().ExportFileName, written);
    QFile page(written);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.contains("<title>Orders</title>"));
    EXPECT_EQ(html.count("<td bgcolor=\"#1e69b5\""), 4);
    EXPECT_EQ(html.count("<td bgcolor=\"#e1e1e1\""), 8); // rows 1 and 3
    EXPECT_TRUE(script.opened.isEmpty());
    EXPECT_TRUE(boxes.records().isEmpty());
}

TEST_F(FrmExportTest, ChosenColumnsInTheirOrderAndSelectedRowsAsCsvThenOpened)
{
    saveAs(QStringLiteral("pick"));
    script.on<FrmExportColumnDisplayed>([](FrmExportColumnDisplayed& c) {
        // Starts from the grid's displayed columns: NAME, AMOUNT, DONE.
        EXPECT_EQ(c.DisplayedNames(), QStringList({"F_NAME", "F_AMOUNT", "F_DONE"}));
        c.ListDisplay->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
        c.Command8->click(); // DONE first
        c.ListDisplay->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
        c.Command3->click(); // AMOUNT out
        c.Cmd_OK->click();
    });
    script.on<FrmExport>([](FrmExport& d) {
        d.Opt_Amount[0]->setChecked(true);
        d.Opt_format[2]->setChecked(true);
        d.Cmd_Column->click();
        EXPECT_TRUE(d.Opt_Column[1]->isChecked());
        EXPECT_EQ(d.ExportField, QStringList({"F_DONE", "F_NAME"}));
        d.Cmd_File->click();
        d.Chk_file->setChecked(true);
        d.Command1->click();
        EXPECT_TRUE(d.isHidden());
    });
    ASSERT_FALSE(rs.SysSetMutliSelectRows(true, 2));
    EXPECT_FALSE(grid->Export());
    EXPECT_EQ(filters, QStringList{QStringLiteral("CSV(*.csv);;All Files(*.*)")});
    const QString written = dir.filePath(QStringLiteral("pick.CSV"));
    EXPECT_EQ(script.opened, QStringList{written});
    QFile csv(written);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), QByteArray("\"DONE\",\"NAME\"\r\nN,\"Row 2\"\r\n"));
}

TEST_F(FrmExportTest, TheChooserCancelKeepsThePickAndAllColumnsTakesEveryTitleAgain)
{
    saveAs(QStringLiteral("cols.txt"));
    int chooserRuns = 0;
    script.on<FrmExportColumnDisplayed>([&](FrmExportColumnDisplayed& c) {
        if (++chooserRuns == 1) {
            c.Command4->click();
            c.Listused->setCurrentRow(0, QItemSelectionModel::ClearAndSelect); // QTY, available from the start
            c.Command5->click();
            c.Cmd_OK->click();
        } else {
            c.Command6->click();
            c.Cmd_Cancel->click();
        }
    });
    script.on<FrmExport>([](FrmExport& d) {
        d.Opt_format[1]->setChecked(true);
        d.Cmd_Column->click();
        d.Cmd_Column->click();
        EXPECT_EQ(d.ExportField, QStringList{QStringLiteral("F_QTY")});
        d.Cmd_File->click();
        d.Opt_Column[0]->setChecked(true);
        d.Command1->click();
    });
    EXPECT_FALSE(grid->Export());
    EXPECT_EQ(firstLine(dir.filePath(QStringLiteral("cols.txt"))), QStringLiteral("NAME\tAMOUNT\tDONE\tQTY"));
}

TEST_F(FrmExportTest, RefusedInputsAndAFailedWriteKeepTheDialogOpen)
{
    script.on<FrmExport>([this](FrmExport& d) {
        d.Opt_format[3]->setChecked(true);
        EXPECT_TRUE(d.Txt_format->isEnabled());
        d.Txt_format->setText(QStringLiteral("   "));
        d.Command1->click();
        d.Txt_format->setText(QStringLiteral(" | "));
        d.Txt_file->setText(QStringLiteral("  "));
        d.Command1->click();
        d.Txt_file->setText(dir.filePath(QStringLiteral("missing/OUTPUT")));
        d.Command1->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.isHidden() && d.result() == QDialog::Accepted);
        d.Txt_file->setText(dir.filePath(QStringLiteral("bar")));
        d.Command1->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_FALSE(grid->Export());
    ASSERT_EQ(boxes.records().size(), 3);
    EXPECT_EQ(boxes.records().at(0).request.text,
              QStringLiteral("Error:513\r\nInvalid field separator '' for exporting query data!"));
    EXPECT_EQ(boxes.records().at(1).request.text, QStringLiteral("Error:513\r\nYou have not specified the file name."));
    EXPECT_TRUE(boxes.records().at(2).request.text.startsWith(QStringLiteral("Error:75\r\n")));
    for (const auto& r : boxes.records())
        EXPECT_EQ(r.request.title, QStringLiteral("Export"));
    // The other delimiter is used whole, spaces included; no extension is added.
    EXPECT_EQ(firstLine(dir.filePath(QStringLiteral("bar"))), QStringLiteral("NAME | AMOUNT | DONE | QTY"));
}

} // namespace
