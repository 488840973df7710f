// The nodes and pictures of a Tree, as its hosts fill and read them: a small keyed API over the inner
// QTreeWidget. Nodes are added beside or under a relative named by key, found by key (letter case
// not counted) or by their 1-based place in the order they were added, and removed with their
// children. Pictures are kept by key; a node names its picture by that key.
#pragma once

#include "result.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>

class QTreeWidget;
class QTreeWidgetItem;

namespace qv::other {

class TreeListImages;
class TreeNodes;

// Where a new node goes with respect to its relative (with no relative: Last and First place a root).
enum TreeRelationship : qint32 { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

// The errors of the two collections.
namespace treeerr {
inline constexpr quint32 ElementNotFound = 35601;
inline constexpr quint32 KeyNotUnique = 35602;
inline constexpr quint32 InvalidArgument = 5;
} // namespace treeerr

// A node as hosts hold it: a handle of one item of the tree view; a null handle stands for no node.
// A handle stays valid while its item is in the tree.
class TreeNode {
public:
    TreeNode() = default;

    [[nodiscard]] bool isNull() const { return m_item == nullptr; }
    [[nodiscard]] QString Key() const;
    [[nodiscard]] QString Text() const;
    void setText(const QString& text) const;
    [[nodiscard]] QVariant Tag() const;
    void setTag(const QVariant& tag) const;
    // The key of the node's picture in the tree's picture list; empty for none.
    [[nodiscard]] QString Image() const;
    // A key the picture list does not hold fails with ElementNotFound and changes nothing.
    [[nodiscard]] Status setImage(const QString& key) const;
    [[nodiscard]] bool Expanded() const;
    void setExpanded(bool expanded) const;
    // The node above this one; null for a root.
    [[nodiscard]] TreeNode Parent() const;
    // The nodes directly under this one, in their order.
    [[nodiscard]] QList<TreeNode> Children() const;
    [[nodiscard]] qint32 ChildrenCount() const;

    [[nodiscard]] QTreeWidgetItem* item() const { return m_item; }
    friend bool operator==(const TreeNode& a, const TreeNode& b) { return a.m_item == b.m_item; }

private:
    friend class TreeNodes;
    TreeNode(TreeNodes* owner, QTreeWidgetItem* item) : m_owner(owner), m_item(item) {}

    TreeNodes* m_owner = nullptr;
    QTreeWidgetItem* m_item = nullptr;
};

class TreeListImages {
public:
    // Adds a picture under key; an empty key is allowed once per picture (found by place only).
    [[nodiscard]] Status Add(const QString& key, const QIcon& picture);
    [[nodiscard]] Result<QIcon> Item(const QString& key) const;
    [[nodiscard]] bool contains(const QString& key) const;
    [[nodiscard]] Status Remove(const QString& key);
    void Clear();
    [[nodiscard]] qint32 Count() const { return qint32(m_keys.size()); }

private:
    QList<QString> m_keys; // folded to lower case, in the order added
    QHash<QString, QIcon> m_pictures;
};

class TreeNodes {
public:
    TreeNodes(QTreeWidget* view, TreeListImages* images);

    // Adds a node placed by relationship to the node named relativeKey (none: a root). The key must
    // be new (an empty key is allowed: the node is then found by place only). imageKey, when given,
    // must name a picture of the list.
    [[nodiscard]] Result<TreeNode> Add(const QString& relativeKey = {}, TreeRelationship relationship = tvwLast,
                                       const QString& key = {}, const QString& text = {},
                                       const QString& imageKey = {});
    [[nodiscard]] Result<TreeNode> Item(const QString& key) const;
    // 1-based, in the order the nodes were added.
    [[nodiscard]] Result<TreeNode> Item(qint32 index) const;
    // Removes the node and every node under it.
    [[nodiscard]] Status Remove(const QString& key);
    [[nodiscard]] Status Remove(qint32 index);
    void Clear();
    [[nodiscard]] qint32 Count() const { return qint32(m_order.size()); }

    // Shows or hides every node's picture (the tree's Style decides).
    void setPicturesShown(bool shown);
    [[nodiscard]] TreeNode nodeOf(QTreeWidgetItem* item);

private:
    friend class TreeNode;
    void removeItem(QTreeWidgetItem* item);
    void applyPicture(QTreeWidgetItem* item) const;

    QTreeWidget* m_view;
    TreeListImages* m_images;
    QList<QTreeWidgetItem*> m_order;
    QHash<QString, QTreeWidgetItem*> m_byKey; // keys folded to lower case
    bool m_picturesShown = true;
};

} // namespace qv::other
