// The business chart: one measure of the host's opportunities per day, week, month, quarter or year
// (number, revenue, average revenue, forecast number, expected value, average expected value or a
// user-defined value), drawn as one series of one bar, line or smooth-line chart. A selection row
// carries five lists: the member (filled by the host, whose choice goes back to the host as
// MemberClick), the measure, the date basis, the period kind and the chart type. At most
// DisplayColsNumber periods show at a time; a scroll bar under the chart pages through the others.
//
// Every choice in the four fixed lists, the data source's UserEvent and InitDisplay run the display
// cycle (DisplayChartInit): the range of periods (ComputePeriodRange), the period table for the first
// window (FillPeriodRecordset) and the chart (ShowPeriodChart). Paging refills and redraws only the
// window. Holding the right button on a data point shows its period and value in the value label.
#pragma once

#include "businessperiods.h"
#include "chartframe.h"
#include "clsrecordset.h"

#include <memory>

class QComboBox;
class QLabel;
class QScrollBar;

namespace qv::charts {

class Business : public ChartFrame {
    Q_OBJECT
    Q_PROPERTY(QString Symbol READ Symbol WRITE setSymbol)
    Q_PROPERTY(QString UserDefine_DisplayName READ UserDefine_DisplayName WRITE setUserDefine_DisplayName)

public:
    explicit Business(QWidget* parent = nullptr);

    // Kept within 1 to 12; also the scroll bar's page. Takes effect at the next display or page move.
    void setDisplayColsNumber(qint32 n) override;
    // The currency sign after money measures' axis titles and before their values in the label;
    // titles take a new sign from the next list choice on.
    [[nodiscard]] QString Symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol) { m_symbol = symbol; }
    // The host's name of the user-defined measure: replaces the last entry of the measure list.
    [[nodiscard]] QString UserDefine_DisplayName() const { return m_userDefineName; }
    void setUserDefine_DisplayName(const QString& name);

    // Selects the member at the zero-based position the text gives (a locale number rounded half to
    // even), which raises MemberClick; a position outside the list does nothing. Fails with a type
    // mismatch for a text that is no number.
    Status SelectMemberIndex(const QString& MemberIndex);
    void ClearMember();
    void AddMember(const QString& Member);
    // Runs the display cycle; answers Empty.
    Variant InitDisplay();

    // The display cycle; False when done, True after a failure (reported under "DisplayChartInit").
    bool DisplayChartInit() override;
    // Steps of the cycle, each passing its failure to the caller.
    Status ComputePeriodRange();
    Status FillPeriodRecordset();
    Status ShowPeriodChart();

    // The value label's text for a data point: the period line and the measure line.
    [[nodiscard]] QString pointText(const ChartElement& point) const;
    // The "Date" of the last table row whose title reads Title; the zero date when none does.
    [[nodiscard]] double PeriodDateByTitle(const QString& Title) const;

    [[nodiscard]] qv::datasource::ClsRecordset* PeriodRecordset() const { return m_periods.get(); }
    [[nodiscard]] double StartDate() const { return m_startDate; }
    [[nodiscard]] qint64 PeriodCount() const { return m_periodCount; }
    [[nodiscard]] qint64 FirstPeriod() const { return m_firstPeriod; }
    [[nodiscard]] QString ValueAxisTitle() const;
    [[nodiscard]] QString CategoryAxisTitle() const;

    [[nodiscard]] QComboBox* memberList() const { return m_member; }
    [[nodiscard]] QComboBox* showList() const { return m_show; }
    [[nodiscard]] QComboBox* byDateList() const { return m_byDate; }
    [[nodiscard]] QComboBox* byList() const { return m_by; }
    [[nodiscard]] QLabel* memberLabel() const { return m_memberLabel; }
    [[nodiscard]] QLabel* showLabel() const { return m_showLabel; }
    [[nodiscard]] QScrollBar* pageBar() const { return m_pageBar; }

Q_SIGNALS:
    void MemberClick(int MemberIndex);

protected:
    [[nodiscard]] QWidget* fontSource() const override;
    [[nodiscard]] QString storedText(const QString& key) const override;
    void restoreText(const QString& key, const QString& value) override;
    void readBeforeRecordset(const ChartPropertyBag& bag) override;
    void layoutHeader(int margin) override;
    void placeChart(const QRect& area) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a choice in the measure list, or in the period and date-basis lists, does.
    void measureChosen();
    void periodChosen();
    void setValueAxisTitle(const QString& title);
    void page(int value);
    void showPageBar(bool visible);
    Status FillChartSpace(ChartSpace& space, const QString& seriesName, const QList<Variant>& categories,
                          const QList<Variant>& values);

    QLabel* m_memberLabel;
    QComboBox* m_member;
    QLabel* m_showLabel;
    QComboBox* m_show;
    QComboBox* m_byDate;
    QComboBox* m_by;
    QScrollBar* m_pageBar;
    QRect m_chartArea;
    QString m_symbol;
    QString m_userDefineName;
    std::unique_ptr<qv::datasource::ClsRecordset> m_periods;
    double m_startDate = 0;
    qint64 m_periodCount = 0;
    qint64 m_firstPeriod = 1;
    // Set while the display cycle runs: a page move it sets off hands its failure to the cycle,
    // which reports once.
    bool m_inCycle = false;
    std::optional<ErrorInfo> m_pageError;
};

} // namespace qv::charts
