// FrmForecasts: the forecasts screen a sales manager reads. On the left the members whose forecasts
// the signed-in user may read (his quota and forecast authorities: the company with its teams and
// their users, or his teams with their users, and himself); on the right the statistics grid of the
// member chosen, with the period kind (month, quarter, year) and the value kind (forecast value,
// opportunity count) chosen on its bar, and the forecast chart over the same records behind the
// grid's switch; below them the quota against forecast table, a row per sales stage with the
// member's quota and the forecast at the stage per period. A right click on a member offers the new forecast records of the forecast menu.
// The screen keeps no data: the statistics and chart controllers do, and the data server's read
// scopes and write checks decide what is shown and stored.
#pragma once

#include "childform.h"
#include "recordscreens.h"
#include "salesmembers.h"

#include <QList>
#include <QPoint>
#include <QRectF>

#include <memory>
#include <optional>

namespace qv::grid {
class Grid;
}
namespace qv::charts {
class ForecastChart;
}
namespace qv::other {
class Tree;
class TreeContent;
class TreeNode;
} // namespace qv::other

class QLabel;
class QTableWidget;

namespace qv::forecasts {

class ClsForcasts;
class ClsForcastsChat;

// A node of the member tree: "C-1" the company, "T<team>", "M<user>"; editable when the user may
// store the member's forecast records (the server checks it again).
struct ForecastMemberNode {
    QString key;
    QString parentKey; // empty at the top level
    QString text;
    bool editable = false;
    friend bool operator==(const ForecastMemberNode&, const ForecastMemberNode&) = default;
};

// The nodes of a member list in its order; the user's own member is editable.
[[nodiscard]] QList<ForecastMemberNode> forecastMemberNodes(const salesmethods::SalesMemberList& list);

class FrmForecasts : public screens::ChildForm {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FrmForecasts";
    // Registers the screen over the controllers (not owned); null removes it.
    static void registerScreen(ClsForcasts* statistics, ClsForcastsChat* chart);

    FrmForecasts(ClsForcasts& statistics, ClsForcastsChat& chart, QWidget* parent = nullptr);
    ~FrmForecasts() override;

    [[nodiscard]] other::Tree* Tree1() const { return m_tree; }
    [[nodiscard]] grid::Grid* FSGrid() const { return m_grid; }
    [[nodiscard]] charts::ForecastChart* FSChart() const { return m_chart; }
    [[nodiscard]] const QList<ForecastMemberNode>& members() const { return m_nodes; }
    // The quota against forecast table of the member and kinds shown: a row per sales stage.
    [[nodiscard]] QTableWidget* StageTable() const { return m_stages; }
    [[nodiscard]] QLabel* ProbabilityHint() const { return m_probabilityHint; }
    // Reads the table again (after a change of member, kind or records).
    void refreshStages();

    // Shows the member of that key as a click on its node does; false for a key the tree lacks.
    bool selectMember(const QString& key);
    // The forecast menu over the member of that key at that place (the mouse without one).
    void showMemberMenu(const QString& key, std::optional<QPoint> at = std::nullopt);

    struct Layout {
        QRectF tree;
        QRectF statistics;
        QRectF stageCaption;
        QRectF stages;
    };
    // The places (twips) in a window of w x h twips at x, y twips per pixel; none when the window is
    // 50 pixels wide or high or smaller.
    [[nodiscard]] static std::optional<Layout> layoutOf(double w, double h, double x, double y);

    [[nodiscard]] int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class GridEvents;
    void layoutControls();
    [[nodiscard]] const ForecastMemberNode* nodeOf(const QString& key) const;
    void treeClicked(const other::TreeNode& node);

    ClsForcasts& m_statistics;
    ClsForcastsChat& m_chat;
    other::Tree* m_tree = nullptr;
    grid::Grid* m_grid = nullptr;
    charts::ForecastChart* m_chart = nullptr;
    QLabel* m_stagesCaption = nullptr;
    // Beside the stage table's caption: how many forecast opportunities lack a probability.
    QLabel* m_probabilityHint = nullptr;
    QTableWidget* m_stages = nullptr;
    std::unique_ptr<GridEvents> m_gridEvents;
    std::unique_ptr<other::TreeContent> m_treeContent;
    std::unique_ptr<records::recordscreens::ChartContent> m_chartContent;
    QList<ForecastMemberNode> m_nodes;
    QString m_current;
    bool m_bound = false;
};

} // namespace qv::forecasts
