// One set of chart data for the preview and the golden pictures: three series over four categories
// (the pie: four slices of one series), with a chart title, axis titles and a legend, in English or
// Chinese; one category is the "unspecified" entry the field charts show for a missing value.
#pragma once

#include "chartdrawing.h"
#include "language.h"

#include <QList>
#include <QString>

namespace qv::charts::fixture {

struct ChartFixture {
    QList<Variant> seriesNames;
    QList<Variant> categories;
    QList<QList<Variant>> values;
    ChartLook look;
};

// Every chart type the engine draws, in the order pictures are made, with a short file-name word.
struct FixtureType {
    int type;
    const char* word;
};
[[nodiscard]] QList<FixtureType> fixtureTypes();

// The fixture for type in language (a pie gets its one series of four slices).
[[nodiscard]] ChartFixture chartFixture(int type, qv::text::Language language);

} // namespace qv::charts::fixture
