// The grid over the currencies of a real sales database and over the table of every field type,
// in English and Chinese. QUORVEL_SCREENSHOT_DIR names a folder for the pictures.
#include "gridpreviewdata.h"
#include "gridtestsupport.h"

#include "language.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>

namespace {

using namespace qv::grid;
using namespace qv::datasource;

struct LanguageCase {
    const char* code;
    qv::text::Language language;
    // Held as UTF-8 bytes and decoded with fromUtf8 where it is compared, since the Chinese title
    // is not Latin-1.
    const char* codeHeader; // the first column's title
};

class GridPreviewTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    // The language is set before a test builds its grid, so the titles are made in it. TearDown
    // runs even if an assertion here fails, so the override does not reach the next test.
    void SetUp() override
    {
        qv::text::setLanguageOverride(GetParam().language);
        ASSERT_TRUE(temporary.isValid());
        sales = QDir(temporary.path()).filePath(QStringLiteral("sales.db"));
        // The helper returns the error text, empty on success; comparing with an empty string puts
        // that text into the failure message.
        ASSERT_EQ(preview::createSalesDatabase(sales), QString());
    }
    void TearDown() override { qv::text::setLanguageOverride(std::nullopt); }
    // The grid is painted and checked even when no folder is named; only the saving depends on it.
    // A file is called, for example, currencies-style99-zh.png.
    void shoot(Grid& grid, const QString& name)
    {
        const QImage image = grid.grab().toImage();
        EXPECT_FALSE(image.isNull());
        const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(image.save(QDir(dir).filePath(name + QStringLiteral("-") + QString::fromLatin1(GetParam().code)
                                                      + QStringLiteral(".png"))));
        }
    }

    gridtest::Boxes boxes;
    QTemporaryDir temporary;
    QString sales;
};

TEST_P(GridPreviewTest, CurrenciesOfTheSalesDatabaseInEveryCaptionStyle)
{
    Grid grid;
    grid.resize(560, 330);
    grid.show();
    ClsRecordset rs;
    ASSERT_EQ(preview::openCurrencies(rs, grid, sales, QStringLiteral(QUORVEL_LOCALDB_FILE)), QString());
    ASSERT_GT(rs.Rows(), 100); // the ISO list ships with the database
    grid.enterFocus();
    rs.setAbsolutePosition(3);
    const auto& s = grid.layoutState();
    ASSERT_GT(s.ShownRowCount, 5);
    EXPECT_EQ(grid.Lbl_Field().find(1)->Caption.trimmed(), QString::fromUtf8(GetParam().codeHeader));
    // The labels are numbered with one marker per shown row first, then the cells row by row. With
    // 10 shown rows, label 11 is the first cell of the first row, and label 3 is the marker of row
    // 3, the current one.
    EXPECT_EQ(grid.Lbl_Value().find(s.ShownRowCount + 1)->Caption, QStringLiteral("AED"));
    EXPECT_EQ(grid.Lbl_Value().find(3)->Caption, QStringLiteral(">"));
    for (qint32 style : {0, 1, 2, 99}) {
        grid.setStyle(style);
        grid.ResizeGrid();
        shoot(grid, QStringLiteral("currencies-style%1").arg(style));
    }
    ASSERT_FALSE(rs.NewQuery());
    shoot(grid, QStringLiteral("currencies-query"));
    EXPECT_TRUE(boxes.records().isEmpty());
}

TEST_P(GridPreviewTest, EveryFieldTypeWithTheSumRowAndTheEditor)
{
    Grid grid;
    grid.resize(900, 360);
    grid.setStyle(1);
    grid.show();
    ClsRecordset rs;
    preview::fillMixedTable(rs, grid, 200);
    // The sums are put in by hand, before the sum row is switched on; they are not added up from
    // the 200 rows.
    for (ClsFields* f : rs.NewEnum())
        if (f->FieldType == Enum_FieldType::F_Numeral || f->FieldType == Enum_FieldType::F_Currency)
            f->SumValue = qv::Variant::fromDouble(12345.5);
    grid.setEnableSum(true);
    grid.enterFocus();
    rs.setAbsolutePosition(2);
    EXPECT_TRUE(grid.Lbl_Sum_Up().Visible);
    shoot(grid, QStringLiteral("mixed-sum"));
    grid.layoutState().CurrentColumn = 2;
    grid.TxtValueShow(false);
    EXPECT_TRUE(grid.editorVisible());
    shoot(grid, QStringLiteral("mixed-editor"));
    EXPECT_TRUE(boxes.records().isEmpty());
}

// The last argument names each run by its language code, as GoogleTest allows only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Languages, GridPreviewTest,
                         ::testing::Values(LanguageCase{"en", qv::text::Language::English, "Code"},
                                           LanguageCase{"zh", qv::text::Language::Chinese, "代码"}),
                         [](const auto& info) { return std::string(info.param.code); });

} // namespace
