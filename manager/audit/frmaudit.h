// frmAudit, the system manager's audit rule screen: on the left the rule tree tvwAudit inside the
// painted frame Shape1 (the root "All Audit Rule", the rules in the server's order, each rule's
// levels by F_SEQUENCENO), on the right gridAudit and, while a level is selected, the two lower
// grids gridRecType and gridAuditAssignUsers.
//
// The tree's pop-up menu (the main window's hidden Mnu_Audit) adds a rule or a level (stored at
// once under its default name, then its label opened for editing), renames one in place (only the
// name column is written; the root is refused) and deletes one with everything under it in one
// transaction that also closes the gap in the levels' numbers. A rule or level that the data server
// reports as referenced (a user carries the rule) is not deleted. A new level's number is read and
// the level inserted in one transaction that first locks the rule's row, so two administrators
// adding a level to one rule at once get two numbers.
//
// What the grids show is the grid screens' (gridHooks): this screen only captions, lays out, shows
// and saves them.
#pragma once

#include "result.h"
#include "screencommands.h"
#include "treenodes.h"

#include <QWidget>

#include <functional>
#include <memory>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv::grid {
class Grid;
}

namespace qv::manager {
struct NavigationState;
}

namespace qv::manager::audit {

class AuditDataPort;

// F_NODETYPE of a level row in TBLARNODE.
inline constexpr qint32 kLevelNodeType = 65537;

// The tree's node types, kept as the nodes' tags; the selected node's type is the grid mode.
enum AuditNodeType : qint32 { kRootNode = 1, kRuleNode = 2, kLevelNode = 3 };

class frmAudit : public QWidget, public AuditNodeScreen {
    Q_OBJECT
public:
    // What the grid screens plug in; each may be empty.
    struct GridHooks {
        // Rebuilds gridAudit for the grid mode and the selected node key.
        std::function<void(frmAudit&)> ShowAuditGrid;
        // Reads the lower grids again for the selected level.
        std::function<void(frmAudit&)> QueryLowerGrids;
        // Adds a new auditor row to gridAudit (the selected node is a level).
        std::function<void(frmAudit&)> NewAuditorRow;
        // Sets up and reads the two lower grids once, after the load's first node selection.
        std::function<void(frmAudit&)> InitLowerGrids;
    };

    // Loads the screen (Form_Load). popup is the main window's Mnu_Audit (null: no menu is shown);
    // its items are found by their names.
    frmAudit(AuditDataPort& dataCenter, NavigationState& navigation, QMenu* popup, QWidget* parent = nullptr,
             GridHooks hooks = {});
    // The same over a port the screen keeps for its life.
    frmAudit(std::unique_ptr<AuditDataPort> dataCenter, NavigationState& navigation, QMenu* popup,
             QWidget* parent = nullptr, GridHooks hooks = {});
    ~frmAudit() override;

    // AuditNodeScreen
    void Mnu_AddAuditNode_Click() override;
    void Mnu_AddChildAuditNode_Click() override;
    void Mnu_DeleteAuditNode_Click() override;
    void Mnu_RenameAuditNode_Click() override;

    // Rebuilds the tree from the server, selecting the node of the selected node key again.
    void LoadAuditTree();
    // The node selection: grid mode and key from the node, the grids and the layout, then the
    // pop-up menu when the last press on the tree was with the right button.
    void NodeClick(const other::TreeNode& node);
    // -1 when a grid did not save its pending change, 0 when all three saved.
    [[nodiscard]] qint32 SaveAuditGrids();
    void ArrangeAuditGrids(bool upperOnly);

    // Stores a new rule (2) or level (3): 0 with its key in newKey, 1 after reporting a failure.
    [[nodiscard]] qint32 TransactAuditRecordWhenPopMenuAddClick(qint32 nodeType, const QString& name,
                                                                const QString& description,
                                                                const QString& parentKey, QString& newKey);
    // Deletes a rule (2) or level (3) with everything under it: 0 when done or nothing to do, 1
    // after reporting a failure, 2 when the server reports the record as referenced.
    [[nodiscard]] qint32 TransactAuditRecordWhenPopMenuDeleteClick(qint32 nodeType, const QString& key,
                                                                   const QString& parentKey, qint32 position);

    // The label edit's two ends: BeforeLabelEdit refuses the root; AfterLabelEdit stores the new
    // name of the selected node and sets cancel when it is refused or not stored.
    void BeforeLabelEdit(bool& cancel);
    void AfterLabelEdit(bool& cancel, const QString& newString);

    [[nodiscard]] QTreeWidget* tvwAudit() const { return m_tree; }
    [[nodiscard]] other::TreeNodes& nodes() { return m_nodes; }
    [[nodiscard]] QWidget* Shape1() const { return m_shape; }
    [[nodiscard]] grid::Grid* gridAudit() const { return m_gridAudit; }
    [[nodiscard]] grid::Grid* gridRecType() const { return m_gridRecType; }
    [[nodiscard]] grid::Grid* gridAuditAssignUsers() const { return m_gridAuditAssignUsers; }
    [[nodiscard]] AuditDataPort& dataCenter() const { return m_dataCenter; }

    // The screen state.
    [[nodiscard]] qint32 gridMode() const { return m_gridMode; }
    [[nodiscard]] const QString& selectedNodeKey() const { return m_selectedKey; }
    void setSelectedNodeKey(const QString& key) { m_selectedKey = key; }
    [[nodiscard]] bool rightButtonFlag() const { return m_rightButton; }
    QString m_CurrentRuleID;
    qint32 m_CurrentRecType = 0;
    QString m_LastSavedKey;
    QString m_LastDeletedKey;

    // Removes the node of that key, selecting its next sibling, else its previous one, else its
    // parent, and runs the node click for it; nothing when no node has that key.
    void removeNodeAndSelectNeighbour(const QString& key);

    // The selected node (null when the tree is empty).
    [[nodiscard]] other::TreeNode selectedNode() const;
    // Whether a label is being edited in place.
    [[nodiscard]] bool editingLabel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Unload();
    void selectNode(const other::TreeNode& node);
    // The selected node shows the opened picture, every other node the closed one.
    void showOpened(const other::TreeNode& node);
    void startLabelEdit(const other::TreeNode& node);
    void enablePopupItems(qint32 nodeType);
    [[nodiscard]] other::TreeNode addNode(const QString& parentKey, const QString& key, const QString& text,
                                          qint32 type);
    // The server's last error, reported; answers 1.
    qint32 reportServerError();

    std::unique_ptr<AuditDataPort> m_ownedPort;
    AuditDataPort& m_dataCenter;
    NavigationState& m_navigation;
    QMenu* m_popup = nullptr;
    GridHooks m_hooks;
    QWidget* m_shape = nullptr;
    QTreeWidget* m_tree = nullptr;
    other::TreeListImages m_images;
    other::TreeNodes m_nodes;
    grid::Grid* m_gridAudit = nullptr;
    grid::Grid* m_gridRecType = nullptr;
    grid::Grid* m_gridAuditAssignUsers = nullptr;
    qint32 m_gridMode = 0;
    QString m_selectedKey;
    bool m_rightButton = false;
    bool m_mouseDown = false;
    bool m_selecting = false;
    bool m_editing = false;
    QTreeWidgetItem* m_editedItem = nullptr;
    QString m_openedKey;
};

// Stores a new level, last under its rule, in one transaction of its own (or of the caller's, when
// one is open): its key (and its number in sequence, when given), or the server's error. An empty
// description is written as NULL when emptyAsNull, else as an empty text.
[[nodiscard]] Result<QString> storeNewLevel(AuditDataPort& dataCenter, const QString& ruleKey, const QString& name,
                                            const QString& description, bool emptyAsNull = false,
                                            qint32* sequence = nullptr);

} // namespace qv::manager::audit
