// The state that ties the chart controls of one user-interface thread together: per chart class
// ("AccountType", "Source", "Business", ...) the control shown last (CurrentChart) and the number of
// live controls (LiveCount); for all classes the type name of the chart element last under the
// pointer (HoveredElement: "WCPoint", "WCLegend", "WCLegendEntry", "Point" or empty).
// Controls register through their ChartLabelBinding; nothing here owns a control.
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

namespace qv::charts {

class ChartLabelBinding;

class ChartRegistry {
public:
    [[nodiscard]] static ChartRegistry& instance();

    [[nodiscard]] QString HoveredElement() const { return m_hovered; }
    void setHoveredElement(const QString& typeName) { m_hovered = typeName; }

    // The class's control shown last, or null.
    [[nodiscard]] ChartLabelBinding* CurrentChart(const QString& chartClass) const;
    [[nodiscard]] int LiveCount(const QString& chartClass) const;

    // Life of a control: created raises the count; shown makes it current; hidden or ended leave the
    // class without a current control (whichever control it held); ended lowers the count.
    void created(ChartLabelBinding& chart);
    void shown(ChartLabelBinding& chart);
    void hidden(ChartLabelBinding& chart);
    void ended(ChartLabelBinding& chart);

private:
    struct ClassState {
        QPointer<ChartLabelBinding> current;
        int liveCount = 0;
    };
    QHash<QString, ClassState> m_classes;
    QString m_hovered;
};

} // namespace qv::charts
