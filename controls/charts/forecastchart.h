// The forecast chart: forecast versions side by side per month, quarter or year. Each full refresh
// (the data source's UserEvent, the type list, InitDisplay) finds the versions and the period range
// of the data source (InitPeriods), sorts the rows of the shown periods into the period table, one
// block per period and one row per version (FillPeriodTable), and draws the table
// (DisplayChartData). With more periods than DisplayColsNumber a scroll bar under the chart pages.
//
// Each period's rows fill that period's own block, so a period without rows shows as an empty
// category where it belongs; rows beyond a block's room are left out. Data without any CloseTime
// gives an empty chart. Paging uses the period kind and measure the table was built with.
#pragma once

#include "chartframe.h"
#include "clsrecordset.h"

#include <QDate>

#include <memory>

class QScrollBar;

namespace qv::charts {

enum Enum_DestinationType : int { Enum_Sale = 1, Enum_Quantity = 2 };
enum Enum_StatIntervalType : int { Enum_Month = 1, Enum_Quarter = 2, Enum_Year = 3 };

// Period arithmetic: the first day of date's period, a start advanced by n periods, and the number
// of whole periods from a's period to b's. kind is an Enum_StatIntervalType.
[[nodiscard]] QDate periodStart(const QDate& date, int kind);
[[nodiscard]] QDate advancePeriods(const QDate& start, int n, int kind);
[[nodiscard]] int periodsBetween(const QDate& a, const QDate& b, int kind);
// The title of period start in the user's language: month long ("January 2003") or short ("Feb"),
// quarter ("Q1 2003"), year ("2003"); empty for another kind.
[[nodiscard]] QString periodTitle(const QDate& start, int kind, bool longForm);

class ForecastChart : public ChartFrame {
    Q_OBJECT
    Q_PROPERTY(QString MemberCaption READ MemberCaption WRITE setMemberCaption)
    Q_PROPERTY(QString DestinationCaption READ DestinationCaption WRITE setDestinationCaption)
    Q_PROPERTY(QString ForecastCaption READ ForecastCaption WRITE setForecastCaption)

public:
    explicit ForecastChart(QWidget* parent = nullptr);

    [[nodiscard]] QString Symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol) { m_symbol = symbol; }
    // Takes effect at the next full refresh.
    void setDisplayColsNumber(qint32 n) override;
    [[nodiscard]] int StatIntervalType() const { return m_statIntervalType; }
    void setStatIntervalType(int kind) { m_statIntervalType = kind; }
    [[nodiscard]] int DestinationType() const { return m_destinationType; }
    void setDestinationType(int type) { m_destinationType = type; }

    [[nodiscard]] QString MemberCaption() const;
    void setMemberCaption(const QString& text);
    [[nodiscard]] QString DestinationCaption() const;
    void setDestinationCaption(const QString& text);
    [[nodiscard]] QString ForecastCaption() const;
    void setForecastCaption(const QString& text);

    // The full refresh; answers Empty.
    Variant InitDisplay();
    bool DisplayChartInit() override;

    // Steps of the refresh, each reporting its own failure to its caller.
    Status InitPeriods();
    Status FillPeriodTable();
    Status DisplayChartData();
    // The Date of the last table row titled text; the zero date when none is.
    [[nodiscard]] double DateOfTitle(const QString& text) const;
    // The value label's text for a data point.
    [[nodiscard]] QString pointText(const ChartElement& point) const;

    [[nodiscard]] qint32 VersionCount() const { return m_versionCount; }
    [[nodiscard]] qint32 PeriodCount() const { return m_periodCount; }
    [[nodiscard]] qint32 FirstShownPeriod() const { return m_firstShownPeriod; }
    [[nodiscard]] QDate FirstPeriodDate() const { return m_firstPeriodDate; }
    [[nodiscard]] qv::datasource::ClsRecordset* PeriodTable() const { return m_periodTable.get(); }
    [[nodiscard]] QScrollBar* pageBar() const { return m_pageBar; }
    [[nodiscard]] QToolButton* switchButton() const { return m_switch; }
    [[nodiscard]] QLabel* memberLabel() const { return m_memberText; }
    [[nodiscard]] QLabel* destinationLabel() const { return m_destinationText; }
    [[nodiscard]] QLabel* forecastLabel() const { return m_forecastText; }

Q_SIGNALS:
    void SwitchCommand();

protected:
    [[nodiscard]] QWidget* fontSource() const override;
    [[nodiscard]] bool redrawsOnInitAndRefresh() const override { return false; }
    [[nodiscard]] int resizeCaptionPad() const override { return 4; }
    void writeCaptions(ChartPropertyBag& bag) const override;
    void readCaptions(const ChartPropertyBag& bag) override;
    void writeBeforeRecordset(ChartPropertyBag& bag) const override;
    void readBeforeRecordset(const ChartPropertyBag& bag) override;
    void layoutHeader(int margin) override;
    void placeChart(const QRect& area) override;

private:
    [[nodiscard]] static QString defaultMemberCaption();
    [[nodiscard]] static QString defaultDestinationCaption();
    [[nodiscard]] static QString defaultForecastCaption();
    void page(int value);
    void layoutFrom(int step);
    void showPageBar(bool visible);
    [[nodiscard]] QString measureField() const;

    QToolButton* m_switch;
    QLabel* m_memberHead;
    QLabel* m_memberText;
    QLabel* m_destinationHead;
    QLabel* m_destinationText;
    QLabel* m_forecastHead;
    QLabel* m_forecastText;
    QScrollBar* m_pageBar;
    QRect m_chartArea;
    QString m_symbol;
    int m_statIntervalType = Enum_Month;
    int m_destinationType = Enum_Sale;
    // What the period table was built with, so paging never mixes it with later settings.
    int m_builtKind = Enum_Month;
    int m_builtDestination = Enum_Sale;
    std::unique_ptr<qv::datasource::ClsRecordset> m_periodTable;
    qint32 m_versionCount = 0;
    qint32 m_periodCount = 0;
    qint32 m_firstShownPeriod = 1;
    QDate m_firstPeriodDate;
};

} // namespace qv::charts
