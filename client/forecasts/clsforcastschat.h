// ClsForcastsChat: the rows of the forecast chart ("ClsForcastsChat"), built from what the
// statistics controller shows: for every period of its list and every version dated inside the
// window, one row with the period's first day (CloseTime), the version's date and number and its
// value (ExpectedValue with Exrate 1, or ForecastNumber). The window starts at the version current
// in the grid (or, from a tree click, the first version on or after that day) and lasts the user's
// forecast length of the period kind (OtherSetup's MonthLength, QuarterLength, YearLength), both
// ends included by day.
#pragma once

#include "clsrecordset.h"
#include "entitycontroller.h"
#include "variant.h"
#include "othersetup.h"

#include <QDate>

namespace qv::charts {
class ForecastChart;
}

namespace qv::forecasts {

class ClsForcasts;

class ClsForcastsChat : public client::EntityController {
public:
    explicit ClsForcastsChat(ClsForcasts* forecasts = nullptr);
    ~ClsForcastsChat() override;
    ClsForcastsChat(const ClsForcastsChat&) = delete;
    ClsForcastsChat& operator=(const ClsForcastsChat&) = delete;

    void setForecasts(ClsForcasts* forecasts) { m_forecasts = forecasts; }
    // The user's working defaults (not owned); without them every length is 0.
    void setOtherSetup(const client::OtherSetup* setup) { m_setup = setup; }

    // Rebuilds the rows from the statistics without reading anything again.
    void Refresh();
    void MyCloseRecordset();
    // 0 when opened (State 1), -1 after an error.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    [[nodiscard]] datasource::ClsRecordset* dataSource(int index = 0) const override
    {
        return index == 0 ? const_cast<datasource::ClsRecordset*>(&ForcastChatRecordset) : nullptr;
    }
    // Back to the grid: hides the chart, shows the statistics grid and gives it the focus.
    void SwitchCommand();

    datasource::ClsRecordset ForcastChatRecordset;
    charts::ForecastChart* FSChart = nullptr;
    bool flgChartFromTree = false;

    [[nodiscard]] QDate windowStart() const { return m_windowStart; }
    [[nodiscard]] QDate windowEnd() const { return m_windowEnd; }
    [[nodiscard]] QDate referenceDate() const { return m_referenceDate; }

    // The first day of a period key of that kind as text ("2003/07/01", "2003/1/01").
    [[nodiscard]] static QString closeTime(qint32 key, qint32 kind);
    // The same day as a date value, which CloseTime holds: the chart reads it as a date, and text
    // with slashes is no date to this system's values. Throws for a key that names no day.
    [[nodiscard]] static Variant firstDay(qint32 key, qint32 kind);

private:
    [[nodiscard]] QDate dayOfRow(qint32 row) const;
    [[nodiscard]] bool inWindow(qint32 row) const;

    ClsForcasts* m_forecasts = nullptr;
    const client::OtherSetup* m_setup = nullptr;
    datasource::ClsRecordset* m_stat = nullptr;
    QDate m_referenceDate{1899, 12, 30};
    QDate m_windowStart;
    QDate m_windowEnd;
};

} // namespace qv::forecasts
