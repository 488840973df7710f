// FrmSalesMethods: the sales methods screen. A tree of the quota members the signed-in user may see
// beside the grid of sales methods and, below it, the grid of the current method's stages with the
// quota figures of the member chosen in the tree. The screen keeps no data: the grids show the
// sales-method and stage controllers' data sources, and a click on a member hands it to the stage
// controller. Leaving a grid saves its current record; unloading closes both controllers.
#pragma once

#include "childform.h"
#include "contentcontrol.h"
#include "gridlistener.h"

#include <QRectF>

#include <memory>
#include <optional>

namespace qv::grid {
class Grid;
}
namespace qv::other {
class Tree;
class TreeContent;
class TreeNode;
} // namespace qv::other

namespace qv::salesmethods {

class ClsSalesMethods;
class ClsSalesStages;

class FrmSalesMethods : public screens::ChildForm {
    Q_OBJECT
public:
    // Registers the screen over the controllers (not owned); null removes it.
    static void registerScreen(ClsSalesMethods* methods, ClsSalesStages* stages);

    FrmSalesMethods(ClsSalesMethods* methods, ClsSalesStages* stages, QWidget* parent = nullptr);
    ~FrmSalesMethods() override;

    [[nodiscard]] other::Tree* Tree1() const { return m_tree; }
    [[nodiscard]] grid::Grid* Grid1() const { return m_methodsGrid; }
    [[nodiscard]] grid::Grid* Grid2() const { return m_stagesGrid; }

    // The places (twips) of the tree and the two grids in a window of w x h twips at x, y twips per
    // pixel; none when the window is 50 pixels wide or high or smaller.
    struct Layout {
        QRectF tree;
        QRectF methods;
        QRectF stages;
    };
    [[nodiscard]] static std::optional<Layout> layoutOf(double w, double h, double x, double y);

    [[nodiscard]] int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

    // The member index a node stands for (its key "Member" and the index); -1 for another key.
    [[nodiscard]] static qint32 memberIndexOf(const QString& key);

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class GridEvents;
    void layoutControls();
    void fillTree();
    // The current member's node shows the selected picture of its kind, the others the plain one.
    void showSelectedPictures();
    void treeClicked(const other::TreeNode& node);

    ClsSalesMethods* m_methods = nullptr;
    ClsSalesStages* m_stages = nullptr;
    other::Tree* m_tree = nullptr;
    grid::Grid* m_methodsGrid = nullptr;
    grid::Grid* m_stagesGrid = nullptr;
    std::unique_ptr<GridEvents> m_methodsEvents;
    std::unique_ptr<GridEvents> m_stagesEvents;
    std::unique_ptr<other::TreeContent> m_treeContent;
    bool m_bound = false;
};

} // namespace qv::salesmethods
