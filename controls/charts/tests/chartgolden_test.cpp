// Golden pictures of every chart type from the fixture, in English and in Chinese, compared with a
// small tolerance for anti-aliasing. QUORVEL_UPDATE_GOLDEN=1 rewrites them (look at them before
// committing); QUORVEL_SCREENSHOT_DIR receives a copy of each picture drawn. Printing draws the same
// chart onto a page.
#include "chartfixture.h"
#include "chartview.h"
#include "controlharness.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::charts {
namespace {

const QSize kSize(560, 360);

using testing::differingShare;
using testing::expectGolden;

TEST(ChartGoldenTest, EveryTypeInBothLanguagesMatchesItsPicture)
{
    ChartView view;
    view.resize(kSize);
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        for (const auto& t : fixture::fixtureTypes()) {
            const QString name =
                QStringLiteral("chart-%1-%2.png").arg(QLatin1String(t.word), qv::text::languageCode(language));
            SCOPED_TRACE(name.toStdString());
            const auto f = fixture::chartFixture(t.type, language);
            ASSERT_TRUE(DrawChart(view.space(), f.seriesNames, f.categories, f.values, f.look).ok());
            const QImage picture = view.toImage();
            ASSERT_EQ(picture.size(), kSize);
            expectGolden(picture, name);
        }
    }
}

TEST(ChartGoldenTest, ADifferentChartDoesNotPassForTheGolden)
{
    // The tolerance must still tell a chart from another: stacked and clustered columns differ.
    ChartView view;
    view.resize(kSize);
    auto f = fixture::chartFixture(charttype::ClusteredColumn, qv::text::Language::English);
    ASSERT_TRUE(DrawChart(view.space(), f.seriesNames, f.categories, f.values, f.look).ok());
    const QImage clustered = view.toImage();
    f.values[1][2] = Variant::fromLong(6);
    ASSERT_TRUE(DrawChart(view.space(), f.seriesNames, f.categories, f.values, f.look).ok());
    EXPECT_GT(differingShare(clustered, view.toImage()), 0.004) << "one bar twice as high";
}

TEST(ChartPrintTest, PrintsTheChartOntoAPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ChartView view;
    view.resize(kSize);
    const auto f = fixture::chartFixture(charttype::Pie, qv::text::Language::English);
    ASSERT_TRUE(DrawChart(view.space(), f.seriesNames, f.categories, f.values, f.look).ok());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
    ASSERT_TRUE(view.print(printer).ok());
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("chart.pdf"))).size(), 1000);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("chart.pdf")})
        << "nothing but the document is written";
}

} // namespace
} // namespace qv::charts
