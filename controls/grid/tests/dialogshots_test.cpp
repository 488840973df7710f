// Pictures of the four dialogs in both languages, loaded over the grid fixture. They are written to
// QUORVEL_GRID_DIALOG_SHOTS when it names a folder (to be looked at), else to a temporary one; the
// test checks that every control lies inside its dialog, that no caption is cut and that the texts
// are the language's.
#include "frmchangeselectedrecords.h"
#include "frmcolumndisplayed.h"
#include "frmexport.h"
#include "frmsortorder.h"
#include "gridfixture.h"

#include "captionfit.h"
#include "griddialogsupport.h"
#include "language.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

using namespace qv::grid;

class DialogShotsTest : public gridtest::GridFixture {
protected:
    void TearDown() override
    {
        qv::text::setLanguageOverride(std::nullopt);
        GridFixture::TearDown();
    }
    void shoot(QDialog& d, const QString& name)
    {
        // Shown the way the grid shows its dialogs: no caption stays cut in the language's font.
        setGridDialogRunner([](QDialog&) {});
        runGridDialog(d);
        setGridDialogRunner({});
        EXPECT_EQ(qv::ui::clippedCaptions(&d), QStringList()) << name.toStdString();
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (w->parentWidget() == &d && !w->isHidden()) {
                EXPECT_TRUE(QRect(QPoint(0, 0), d.size()).contains(w->geometry()))
                    << name.toStdString() << " " << w->metaObject()->className();
            }
        }
        const QString folder = qEnvironmentVariableIsSet("QUORVEL_GRID_DIALOG_SHOTS")
            ? qEnvironmentVariable("QUORVEL_GRID_DIALOG_SHOTS")
            : temp.path();
        QDir().mkpath(folder);
        EXPECT_TRUE(d.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
    }
    QTemporaryDir temp;
};

TEST_F(DialogShotsTest, TheFourDialogsInBothLanguages)
{
    grid->GridTitles().Item(qv::Variant::fromString(QStringLiteral("F_QTY")))->Visible = false;
    grid->GridTitles().Item(qv::Variant::fromString(QStringLiteral("F_NAME")))->Description =
        QStringLiteral("The row's name");
    rs.Item(QStringLiteral("F_NAME"))->Edit = true;
    rs.Item(QStringLiteral("F_DONE"))->Edit = true;
    rs.OrderByField1 = QStringLiteral("F_NAME");
    rs.OrderByAscending1 = qv::datasource::Enum_Ascending::Descending;
    for (qv::text::Language language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        qv::text::setLanguageOverride(language);
        const QString suffix = language == qv::text::Language::English ? QStringLiteral("_en") : QStringLiteral("_zh");
        const QString font =
            language == qv::text::Language::English ? QStringLiteral("MS Sans Serif") : QStringLiteral("宋体");
        FrmColumnDisplayed columns;
        columns.FrmTitles = &grid->GridTitles();
        columns.F_FontName = font;
        columns.Form_Load();
        columns.ListDisplay->setCurrentRow(0);
        EXPECT_EQ(columns.Label2->text(),
                  language == qv::text::Language::English ? QStringLiteral("Displayed Columns:")
                                                          : QStringLiteral("显示列："));
        shoot(columns, QStringLiteral("columndisplayed") + suffix);

        FrmSortOrder sort;
        sort.FrmTitles = &grid->GridTitles();
        sort.FrmRecordset = &rs;
        sort.F_FontName = font;
        ASSERT_TRUE(sort.Form_Load());
        shoot(sort, QStringLiteral("sortorder") + suffix);

        FrmExport exporter;
        exporter.FrmTitles = &grid->GridTitles();
        exporter.FrmRecordset = &rs;
        exporter.F_FontName = font;
        exporter.Form_Load();
        shoot(exporter, QStringLiteral("export") + suffix);

        FrmChangeSelectedRecords change;
        change.Frm_Grid = grid.get();
        change.FrmRecordset = &rs;
        change.FrmTitles = &grid->GridTitles();
        change.F_FontName = font;
        ASSERT_TRUE(change.Form_Load().ok());
        change.Cbo_Change[0]->setCurrentIndex(1);
        change.Cbo_Change[1]->setCurrentIndex(2);
        shoot(change, QStringLiteral("changeselected") + suffix);
    }
}

} // namespace
