// What joins a chart control, its chart view and its value label: the control's part of the value
// label behaviour and of the shared state of chart controls.
// - Pointer moves and presses over the view describe the element under the pointer
//   (UpdateValueLabel): the label's text and the shared HoveredElement.
// - ShowValueLabel and IsCursorInChart, as the pointer's place decides them.
// - An event filter on the view stands where a mouse hook would: a right press there, while this
//   control is its class's current chart, is first described at the press point, then shows the
//   label over a data point when the control has the focus; a right press inside the chart area never
//   reaches the view. A right release hides the label. Presses outside every chart area are never
//   seen, so they always reach their windows.
// - Showing, hiding and ending the control keep its class's CurrentChart and LiveCount.
#pragma once

#include "chartelement.h"
#include "chartview.h"
#include "valuelabel.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace qv::charts {

class ChartLabelBinding : public QObject, private ChartViewListener {
public:
    // Composes the text of a data point's label; controls with their own wording plug one in.
    using PointText = std::function<QString(const ChartElement& point)>;

    // control: the chart control (its window is the frame of reference); view and label are its
    // children. chartClass names the control's class. The binding is a child of control.
    ChartLabelBinding(QWidget* control, ChartView* view, ValueLabel* label, const QString& chartClass);
    ~ChartLabelBinding() override;

    [[nodiscard]] QString chartClass() const { return m_class; }
    [[nodiscard]] QWidget* control() const { return m_control; }
    [[nodiscard]] ChartView* view() const { return m_view; }
    [[nodiscard]] ValueLabel* label() const { return m_label; }

    // The control's focus flag (true between its focus entering and leaving).
    void setHasFocus(bool hasFocus) { m_hasFocus = hasFocus; }
    [[nodiscard]] bool HasFocus() const { return m_hasFocus; }
    void setAxisTitles(const QString& valueAxisTitle, const QString& categoryAxisTitle);
    [[nodiscard]] QString ValueAxisTitle() const { return m_valueTitle; }
    [[nodiscard]] QString CategoryAxisTitle() const { return m_categoryTitle; }
    // An empty function goes back to the default text (see defaultPointText()).
    void setPointText(PointText compose) { m_pointText = std::move(compose); }

    // Describes the element at (x, y) of the view's pixels: the label text and HoveredElement.
    void UpdateValueLabel(int x, int y);
    // Places the label beside pointer (screen pixels) and shows it over a data point when the control
    // has the focus; hides it elsewhere. True when the element last under the pointer is a data point.
    [[nodiscard]] bool ShowValueLabel(const QPoint& pointer);
    [[nodiscard]] bool ShowValueLabel();  // at the pointer's place now
    // True when pointer (screen pixels) lies strictly inside the chart area.
    [[nodiscard]] bool IsCursorInChart(const QPoint& pointer) const;
    [[nodiscard]] bool IsCursorInChart() const;

    // "Type:Customer", a line feed, "Number of Accounts:12": the category-axis title, the point's
    // series name and category, its value-axis title and value.
    [[nodiscard]] static QString defaultPointText(const ChartElement& point, const QString& categoryAxisTitle,
                                                  const QString& valueAxisTitle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chartMouseMove(ChartView& view, const ChartEventInfo& info) override;
    void chartMouseDown(ChartView& view, const ChartEventInfo& info) override;
    [[nodiscard]] QRectF chartAreaTwips() const;
    [[nodiscard]] bool filterRightPress(const QPoint& local, const QPoint& global);

    QPointer<QWidget> m_control;
    QPointer<ChartView> m_view;
    QPointer<ValueLabel> m_label;
    QString m_class;
    bool m_hasFocus = false;
    QString m_valueTitle;
    QString m_categoryTitle;
    PointText m_pointText;
};

} // namespace qv::charts
