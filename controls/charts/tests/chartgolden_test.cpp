// Golden pictures of every chart type from the fixture, in English and in Chinese, compared with a
// small tolerance for anti-aliasing. QUORVEL_UPDATE_GOLDEN=1 rewrites them (look at them before
// committing); QUORVEL_SCREENSHOT_DIR receives a copy of each picture drawn. Printing draws the same
// chart onto a page.
#include "chartfixture.h"
#include "chartview.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::charts {
namespace {

const QSize kSize(560, 360);

// Share of pixels that differ clearly (any channel by more than 64 of 255).
double differingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (std::abs(qRed(p[col]) - qRed(q[col])) > 64 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 64
                || std::abs(qBlue(p[col]) - qBlue(q[col])) > 64)
                ++differing;
        }
    }
    return double(differing) / (double(x.width()) * x.height());
}

TEST(ChartGoldenTest, EveryTypeInBothLanguagesMatchesItsPicture)
{
    const bool update = qEnvironmentVariableIntValue("QUORVEL_UPDATE_GOLDEN") == 1;
    const QString shots = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    const QDir golden(QStringLiteral(QUORVEL_CHART_GOLDEN_DIR));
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
            // Pictures are written only on request, so a normal run leaves no files behind.
            if (!shots.isEmpty())
                picture.save(QDir(shots).filePath(name));
            if (update) {
                ASSERT_TRUE(picture.save(golden.filePath(name)));
                continue;
            }
            const QImage expected(golden.filePath(name));
            ASSERT_FALSE(expected.isNull()) << "no golden picture; run with QUORVEL_UPDATE_GOLDEN=1 and look at it";
            EXPECT_LT(differingShare(picture, expected), 0.004);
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
