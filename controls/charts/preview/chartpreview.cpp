// Pictures of every chart type drawn from the fixture, for looking at the engine's drawing without a
// client: one PNG per type, grabbed from the view as the screen shows it; then each chart control over
// a fixture data source, as a host shows it (the analysis screens come later).
// Usage: quorvel-chartpreview <folder> [en|zh]
#include "chartfixture.h"
#include "chartview.h"
#include "controlfixture.h"
#include "fieldchart.h"
#include "forecastchart.h"
#include "salespipeline.h"
#include "sourcechart.h"

#include "language.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [en|zh]\n", argv[0]);
        return 2;
    }
    const auto language = argc > 2 ? qv::text::languageFromCode(QString::fromLocal8Bit(argv[2])) : std::nullopt;
    if (argc > 2 && !language) {
        std::fprintf(stderr, "unknown language '%s' (en or zh)\n", argv[2]);
        return 2;
    }
    const qv::text::Language lang = language.value_or(qv::text::Language::English);
    qv::text::setLanguageOverride(lang);
    QApplication app(argc, argv);

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    qv::charts::ChartView view;
    view.resize(560, 360);
    view.show();
    for (const auto& t : qv::charts::fixture::fixtureTypes()) {
        const auto f = qv::charts::fixture::chartFixture(t.type, lang);
        if (const auto s = qv::charts::DrawChart(view.space(), f.seriesNames, f.categories, f.values, f.look); !s) {
            std::fprintf(stderr, "%s: %s\n", t.word, qPrintable(s.error().description));
            return 1;
        }
        QApplication::processEvents();
        const QString file = folder.filePath(
            QStringLiteral("chart-%1-%2.png").arg(QLatin1String(t.word), qv::text::languageCode(lang)));
        if (!view.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }

    // The controls, each grabbed as shown.
    const auto save = [&](QWidget& control, const QString& word) {
        control.resize(661, 267);
        control.show();
        QApplication::processEvents();
        const QString file =
            folder.filePath(QStringLiteral("control-%1-%2.png").arg(word, qv::text::languageCode(lang)));
        if (!control.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return false;
        }
        std::printf("%s\n", qPrintable(file));
        return true;
    };
    using qv::charts::FieldChart;
    namespace fx = qv::charts::fixture;
    qv::datasource::ClsRecordset accounts;
    fx::fillAccountTypes(accounts);
    FieldChart accountType(FieldChart::Kind::AccountType);
    accountType.setChartRecordset(&accounts);
    accounts.CallUserEvent();
    bool ok = save(accountType, QStringLiteral("accounttype-bar"));
    accountType.typeList()->setCurrentIndex(4);
    accountType.DisplayChartInit();
    ok = ok && save(accountType, QStringLiteral("accounttype-pie"));

    qv::datasource::ClsRecordset states;
    fx::fillGroupCounts(states, QStringLiteral("State"), {"California", "Texas", "New York", "Ohio"});
    FieldChart state(FieldChart::Kind::State);
    state.setChartRecordset(&states);
    state.typeList()->setCurrentIndex(2);
    states.CallUserEvent();
    ok = ok && save(state, QStringLiteral("state"));

    qv::datasource::ClsRecordset industries;
    fx::fillGroupCounts(industries, QStringLiteral("Industry"), {"Retail", "Banking", "Energy"});
    FieldChart industry(FieldChart::Kind::Industry);
    industry.setChartRecordset(&industries);
    industry.typeList()->setCurrentIndex(1);
    industries.CallUserEvent();
    ok = ok && save(industry, QStringLiteral("industry"));

    qv::datasource::ClsRecordset sources;
    fx::fillSources(sources);
    qv::charts::SourceChart source;
    source.AddMember(QStringLiteral("Administrator"));
    (void)source.SelectMemberIndex(QStringLiteral("0"));
    source.setSymbol(QStringLiteral("$"));
    source.setChartRecordset(&sources);
    source.chooseMeasure(1);
    ok = ok && save(source, QStringLiteral("source"));

    qv::datasource::ClsRecordset forecasts;
    fx::fillForecast(forecasts, 10);
    qv::charts::ForecastChart forecast;
    forecast.setSymbol(QStringLiteral("$"));
    forecast.setChartRecordset(&forecasts);
    forecasts.CallUserEvent();
    ok = ok && save(forecast, QStringLiteral("forecast"));

    // The pipeline as its host fills it: lists first, then the rows and the host's redraw call.
    qv::datasource::ClsRecordset stages;
    fx::fillPipeline(stages, {0.2, 0.45, 0.85, 1.2});
    qv::charts::SalesPipeline pipeline;
    pipeline.AddMember(QStringLiteral("Administrator"));
    (void)pipeline.SelectMemberIndex(QStringLiteral("0"));
    pipeline.AddSalesMethod(QStringLiteral("Solution Selling"));
    (void)pipeline.SelectSalesMethodIndex(QStringLiteral("0"));
    pipeline.AddQuotaFactor(QStringLiteral("100%"));
    (void)pipeline.SelectQuotaFactorIndex(QStringLiteral("0"));
    pipeline.setSymbol(QStringLiteral("$"));
    pipeline.setChartRecordset(&stages);
    pipeline.show();
    QApplication::processEvents();
    stages.CallUserEvent();
    const QString pipelineFile = folder.filePath(QStringLiteral("control-pipeline-%1.png").arg(qv::text::languageCode(lang)));
    if (ok && !pipeline.grab().save(pipelineFile)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pipelineFile));
        ok = false;
    }
    std::printf("%s\n", qPrintable(pipelineFile));
    return ok ? 0 : 1;
}
