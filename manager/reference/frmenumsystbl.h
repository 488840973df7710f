// frmEnumSysTbl, the system manager's "System Tables" screen: a tree of the enumeration tables that
// the data dictionary describes (under "Enum Tables") and of the serial-number prefixes (under
// "Other Tables") inside a painted frame, beside one grid that shows and edits the rows of the
// selected node. The rows, rights and saves are the controller's (ClsEnumSysTbl); the screen lays
// out the widgets, switches nodes, opens the expense types' list pop-ups and keeps the focus on the
// grid (and refuses to close) while a pending row cannot be saved.
#pragma once

#include "gridlistener.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace qv {
class Variant;
}
namespace qv::datasource {
class ClsRecordset;
}
namespace qv::grid {
class Grid;
}
namespace qv::other {
class TreeListImages;
class TreeNodes;
}

namespace qv::manager {

class ClsEnumSysTbl;
class EnumTableCache;
class ReferenceDataPort;
class RightsPort;
struct NavigationState;
struct ScreenContext;

class frmEnumSysTbl : public QWidget, public grid::GridListener {
    Q_OBJECT
public:
    // The text-list pop-up of a cell (the shell's grey list): owner window, the cell's rectangle in
    // screen twips, the data source, the field, its value, the list statement and the list column.
    using ListPopup = std::function<qint32(QWidget*, const QRect&, datasource::ClsRecordset*, const QString&,
                                           const Variant&, const QString&, const QString&)>;

    // Registers the screen with the main window's screen factories (the window name "frmEnumSysTbl").
    static void registerScreen();
    // The pop-up the two help columns of the expense types open; none: the buttons do nothing.
    static void setListPopup(ListPopup popup);

    // The load: the tree, the grid's fonts, the contents page, the shared user and role reset to 0.
    // popupOwner owns the pop-ups; commandState is told of every grid status change.
    frmEnumSysTbl(std::shared_ptr<ReferenceDataPort> data, std::shared_ptr<RightsPort> rights,
                  const EnumTableCache& cache, NavigationState& navigation, QWidget* popupOwner,
                  std::function<void(grid::Grid*)> commandState, QWidget* parent = nullptr);
    ~frmEnumSysTbl() override;

    [[nodiscard]] QTreeWidget* TreeViewEnum() const { return m_tree; }
    [[nodiscard]] grid::Grid* gridSysTbl() const { return m_grid; }
    [[nodiscard]] ClsEnumSysTbl& controller() const { return *m_controller; }
    [[nodiscard]] other::TreeNodes& treeNodes() const { return *m_nodes; }
    // The frame around the tree and its border colour now (0x00BBGGRR or a system colour number).
    [[nodiscard]] QRect shape1() const { return m_frame; }
    [[nodiscard]] quint32 frameBorderColor() const { return m_frameColor; }

    // The grid's save: true when a pending edit was not saved.
    [[nodiscard]] bool SaveGrid();
    // Selects the node of that key as a click would: the pending edit is saved first, and the node
    // stays where it was when it could not be. False when the node was not shown.
    bool NodeClick(const QString& key);

    // The places (twips) of the frame, the tree and the grid in a window of w x h twips at px, py
    // twips per pixel; all empty when the window is not wider and higher than 50 pixels.
    struct Layout {
        QRect frame;
        QRect tree;
        QRect grid;
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    [[nodiscard]] static Layout layoutOf(int w, int h, int px, int py);

    // GridListener: the help columns' buttons, the command state, and leaving the grid (Validate).
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void GridStatusChange() override;
    void ExitFocus(bool& Cancel) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:

    void LoadEnumTree();
    void InitGridFont();
    void ShowNodeTable(QTreeWidgetItem* node);
    void currentNodeChanged(QTreeWidgetItem* now, QTreeWidgetItem* before);
    void setFrameFocus(bool focused);
    void layoutControls();

    std::shared_ptr<ReferenceDataPort> m_data; // outlives the controller
    std::unique_ptr<ClsEnumSysTbl> m_controller;
    const EnumTableCache& m_cache;
    NavigationState& m_navigation;
    QWidget* m_popupOwner = nullptr;
    std::function<void(grid::Grid*)> m_commandState;
    QTreeWidget* m_tree = nullptr;
    std::unique_ptr<other::TreeListImages> m_images;
    std::unique_ptr<other::TreeNodes> m_nodes;
    grid::Grid* m_grid = nullptr;
    QTreeWidgetItem* m_currentNode = nullptr;
    QRect m_frame;
    quint32 m_frameColor = 0;
    bool m_switching = false;
    bool m_leaveRefused = false;
};

} // namespace qv::manager
