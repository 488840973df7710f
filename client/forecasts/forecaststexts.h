// The numbered texts of the forecast statistics controller and its chart rows, in the language in
// use.
#pragma once

#include <QString>

namespace qv::forecasts {

class ForecastsTexts {
public:
    enum Id : int {
        Language = 0,
        Error = 100,
        Delete = 205,
        Company = 235,
        Members = 246,
        DeleteQuestion = 384,
        YearSign = 2407,
        MonthSign = 2408,
        ValueListCaption = 2500,
        Forecast = 2501,
        OpportunityQuantity = 2502,
        YearCommand = 2503,
        QuarterCommand = 2504,
        MonthCommand = 2505,
        YearName = 2506,
        QuarterName = 2507,
        MonthName = 2508,
        GridCaption = 2509,
        MethodColumn = 2510,
        StageColumn = 2511,
        QuotaColumn = 2512,
        StageTableCaption = 2513,
        ProbabilityHint = 2514,
    };
    [[nodiscard]] static QString text(int id);
};

// The client's error box captioned title, for the statistics and their chart rows alike.
void showErrorBox(const QString& title, qint32 number, QString description);

} // namespace qv::forecasts
