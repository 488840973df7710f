// Pictures of every chart type drawn from the fixture, for looking at the engine's drawing without a
// client: one PNG per type, grabbed from the view as the screen shows it; then each chart control over
// a fixture data source, as a host shows it (the analysis screens come later).
// Usage: quorvel-chartpreview <folder> [en|zh]
#include "business.h"
#include "chartfixture.h"
#include "chartview.h"
#include "controlfixture.h"
#include "fieldchart.h"
#include "forecastchart.h"
#include "organization.h"
#include "salespipeline.h"
#include "sourcechart.h"

#include "language.h"
#include "previewstart.h"

#include <QApplication>
#include <QComboBox>

#include <cstdio>

int main(int argc, char** argv)
{
    // The arguments are handled before the QApplication exists, so a non-zero exit code ends the
    // run before any widget is made.
    const qv::controls::PreviewStart start = qv::controls::startPreview(argc, argv);
    if (start.exitCode != 0)
        return start.exitCode;
    const qv::text::Language lang = start.language;
    QApplication app(argc, argv);

    qv::charts::ChartView view;
    // One view serves all the types: each pass draws into the same space and saves the result
    // before the next type is drawn.
    view.resize(560, 360);
    view.show();
    for (const auto& t : qv::charts::fixture::fixtureTypes()) {
        const auto f = qv::charts::fixture::chartFixture(t.type, lang);
        // A failed drawing or save in this loop ends the program at once with 1. The controls
        // further down behave differently: they collect their result in ok and run on to the end.
        if (const auto s = qv::charts::DrawChart(view.space(), f.seriesNames, f.categories, f.values, f.look); !s) {
            std::fprintf(stderr, "%s: %s\n", t.word, qPrintable(s.error().description));
            return 1;
        }
        if (!qv::controls::savePreview(view, start, QStringLiteral("chart"), QLatin1String(t.word)))
            return 1;
    }

    // The controls, each grabbed as shown.
    const auto save = [&start](QWidget& control, const QString& word) {
        // Size and visibility are set before the grab, so the controls saved through this helper
        // come out at 661 by 267 pixels.
        control.resize(661, 267);
        control.show();
        return qv::controls::savePreview(control, start, QStringLiteral("control"), word);
    };
    using qv::charts::FieldChart;
    namespace fx = qv::charts::fixture;
    // The chart is handed a pointer to this recordset, so the recordset is declared first: locals
    // are destroyed in reverse order, and the chart goes before the rows it points to. The other
    // pairs below keep the same order.
    qv::datasource::ClsRecordset accounts;
    fx::fillAccountTypes(accounts);
    FieldChart accountType(FieldChart::Kind::AccountType);
    accountType.setChartRecordset(&accounts);
    accounts.CallUserEvent();
    // From here on ok is tested before each save, so after the first failure no more pictures are
    // written, while the remaining controls are still filled and the exit code becomes 1.
    bool ok = save(accountType, QStringLiteral("accounttype-bar"));
    // The second picture reuses the control and its rows: only the type changes, and the explicit
    // DisplayChartInit call draws again before the grab.
    accountType.typeList()->setCurrentIndex(4);
    accountType.DisplayChartInit();
    ok = ok && save(accountType, QStringLiteral("accounttype-pie"));

    qv::datasource::ClsRecordset states;
    fx::fillGroupCounts(states, QStringLiteral("State"), {"California", "Texas", "New York", "Ohio"});
    FieldChart state(FieldChart::Kind::State);
    state.setChartRecordset(&states);
    // The type is chosen before CallUserEvent, so the redraw for the new rows already uses it.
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
    // No CallUserEvent follows the binding here; choosing the measure is the last step before the
    // picture is taken.
    source.chooseMeasure(1);
    ok = ok && save(source, QStringLiteral("source"));

    qv::datasource::ClsRecordset forecasts;
    // Ten months with two versions each give 20 rows.
    fx::fillForecast(forecasts, 10);
    qv::charts::ForecastChart forecast;
    forecast.setSymbol(QStringLiteral("$"));
    forecast.setChartRecordset(&forecasts);
    forecasts.CallUserEvent();
    ok = ok && save(forecast, QStringLiteral("forecast"));

    // The pipeline as its host fills it: lists first, then the rows and the host's redraw call.
    qv::datasource::ClsRecordset stages;
    // The last share is above 1 on purpose of range: the fourth stage has a quota of 70000 and so
    // an amount of 84000, which shows a stage beyond its quota.
    fx::fillPipeline(stages, {0.2, 0.45, 0.85, 1.2});
    qv::charts::SalesPipeline pipeline;
    // An entry has to be in the list before index 0 can select it, so each Add call comes before
    // its Select call.
    pipeline.AddMember(QStringLiteral("Administrator"));
    (void)pipeline.SelectMemberIndex(QStringLiteral("0"));
    pipeline.AddSalesMethod(QStringLiteral("Solution Selling"));
    (void)pipeline.SelectSalesMethodIndex(QStringLiteral("0"));
    pipeline.AddQuotaFactor(QStringLiteral("100%"));
    (void)pipeline.SelectQuotaFactorIndex(QStringLiteral("0"));
    pipeline.setSymbol(QStringLiteral("$"));
    pipeline.setChartRecordset(&stages);
    // Showing the control and handling the waiting events first lets the picture box settle at its
    // size, so that CallUserEvent draws on a canvas of the final dimensions. The shared save
    // helper is not used, because it would change the control's own size.
    pipeline.show();
    QApplication::processEvents();
    stages.CallUserEvent();
    ok = ok && qv::controls::savePreview(pipeline, start, QStringLiteral("control"), QStringLiteral("pipeline"));

    // The business chart as its host fills it, over fixture opportunities: revenue per month, then
    // the number per week as a line.
    qv::datasource::ClsRecordset opportunities;
    fx::fillOpportunities(opportunities);
    qv::charts::Business business;
    business.setCaption(QStringLiteral("Opportunities"));
    business.setSymbol(QStringLiteral("$"));
    business.setChartRecordset(&opportunities);
    business.AddMember(QStringLiteral("Administrator"));
    (void)business.SelectMemberIndex(QStringLiteral("0"));
    business.byList()->setCurrentIndex(2);
    business.showList()->setCurrentIndex(1);
    opportunities.CallUserEvent();
    ok = ok && save(business, QStringLiteral("business-month"));
    // The weekly picture depends on the list changes alone: there is no second CallUserEvent, and
    // the rows stay as they were bound.
    business.byList()->setCurrentIndex(1);
    business.showList()->setCurrentIndex(0);
    business.typeList()->setCurrentIndex(1);
    ok = ok && save(business, QStringLiteral("business-week"));
    // The organisation of a company's contacts, at full size and as a thumbnail.
    qv::datasource::ClsRecordset contacts;
    fx::fillContacts(contacts);
    qv::charts::Organization organization;
    organization.setCaption(lang == qv::text::Language::Chinese ? QStringLiteral("组织结构") : QStringLiteral("Organization"));
    // These names have to match the columns that fillContacts creates, and they are set before the
    // recordset is bound.
    organization.setF_MainID(QStringLiteral("F_CONTACTID"));
    organization.setF_ParentID(QStringLiteral("F_MANAGERID"));
    organization.setF_FirstName(QStringLiteral("F_FIRSTNAME"));
    organization.setF_LastName(QStringLiteral("F_LASTNAME"));
    organization.setF_JobTitle(QStringLiteral("F_JOBTITLE"));
    organization.setF_WorkPhone(QStringLiteral("F_WORKPHONE"));
    organization.setF_LevelOfInfluence(QStringLiteral("F_INFLUENCE"));
    organization.setChartRecordset(&contacts);
    organization.resize(900, 420);
    organization.show();
    ok = ok && qv::controls::savePreview(organization, start, QStringLiteral("control"), QStringLiteral("organization"));
    organization.chooseZoom(0);
    ok = ok
        && qv::controls::savePreview(organization, start, QStringLiteral("control"),
                                     QStringLiteral("organization-thumbnail"));
    // Smaller than the tree: the scroll bars.
    organization.chooseZoom(100);
    organization.resize(420, 220);
    ok = ok
        && qv::controls::savePreview(organization, start, QStringLiteral("control"),
                                     QStringLiteral("organization-scrolled"));
    return ok ? 0 : 1;
}
