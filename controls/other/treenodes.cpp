/*
 * Keeps a keyed, ordered collection of nodes over a QTreeWidget, whose items carry each node's
 * key, tag and picture name as data roles. TreeNodes indexes the same items twice, in a list by
 * order of adding and in a hash by lower-cased key, and its Add, removals and Clear must keep both
 * in step with the view. TreeNode is a thin handle that reads and writes its item directly and
 * turns to its owner for pictures. TreeListImages maps keys to icons, which applyPicture looks up
 * whenever it sets an item's icon.
 */
#include "treenodes.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace qv::other {
namespace {

// What an item carries beside its text.
constexpr int KeyRole = Qt::UserRole + 1;
constexpr int TagRole = Qt::UserRole + 2;
constexpr int ImageRole = Qt::UserRole + 3;

// Both hashes are filled and searched with this form, so "Root" and "ROOT" name one entry. The
// item's KeyRole keeps the caller's own spelling, which Key() gives back.
QString folded(const QString& key)
{
    return key.toLower();
}

ErrorInfo notFound()
{
    return ErrorInfo::make(treeerr::ElementNotFound, QStringLiteral("Element not found"), QStringLiteral("ZKPOther"));
}

ErrorInfo notUnique()
{
    return ErrorInfo::make(treeerr::KeyNotUnique, QStringLiteral("Key is not unique in collection"),
                           QStringLiteral("ZKPOther"));
}

} // namespace

// ---- TreeNode -------------------------------------------------------------------------------------

QString TreeNode::Key() const
{
    return m_item ? m_item->data(0, KeyRole).toString() : QString();
}

QString TreeNode::Text() const
{
    return m_item ? m_item->text(0) : QString();
}

void TreeNode::setText(const QString& text) const
{
    if (m_item)
        m_item->setText(0, text);
}

QVariant TreeNode::Tag() const
{
    return m_item ? m_item->data(0, TagRole) : QVariant();
}

void TreeNode::setTag(const QVariant& tag) const
{
    if (m_item)
        m_item->setData(0, TagRole, tag);
}

QString TreeNode::Image() const
{
    return m_item ? m_item->data(0, ImageRole).toString() : QString();
}

Status TreeNode::setImage(const QString& key) const
{
    // An empty key skips the lookup and takes the picture away. The owner is needed for its
    // picture list, so a null handle fails here before anything is read through it.
    if (!m_item || !m_owner)
        return notFound();
    if (!key.isEmpty() && !m_owner->m_images->contains(key))
        return notFound();
    m_item->setData(0, ImageRole, key);
    m_owner->applyPicture(m_item);
    return Status::success();
}

bool TreeNode::Expanded() const
{
    return m_item && m_item->isExpanded();
}

void TreeNode::setExpanded(bool expanded) const
{
    if (m_item)
        m_item->setExpanded(expanded);
}

TreeNode TreeNode::Parent() const
{
    if (!m_item || !m_item->parent())
        return {};
    return TreeNode(m_owner, m_item->parent());
}

QList<TreeNode> TreeNode::Children() const
{
    // The list is a snapshot: nodes added or removed later do not change it. A null handle gives
    // an empty list, just like a node without children.
    QList<TreeNode> out;
    if (!m_item)
        return out;
    for (int i = 0; i < m_item->childCount(); ++i)
        out.append(TreeNode(m_owner, m_item->child(i)));
    return out;
}

qint32 TreeNode::ChildrenCount() const
{
    return m_item ? m_item->childCount() : 0;
}

// ---- TreeListImages -------------------------------------------------------------------------------

Status TreeListImages::Add(const QString& key, const QIcon& picture)
{
    const QString k = folded(key);
    if (!k.isEmpty() && m_pictures.contains(k))
        return notUnique();
    m_keys.append(k);
    if (!k.isEmpty())
        m_pictures.insert(k, picture);
    return Status::success();
}

Result<QIcon> TreeListImages::Item(const QString& key) const
{
    const QString k = folded(key);
    if (k.isEmpty() || !m_pictures.contains(k))
        return notFound();
    return m_pictures.value(k);
}

bool TreeListImages::contains(const QString& key) const
{
    return !key.isEmpty() && m_pictures.contains(folded(key));
}

Status TreeListImages::Remove(const QString& key)
{
    const QString k = folded(key);
    // The hash removal doubles as the test for existence. Add refuses a repeated key, so m_keys
    // holds a non-empty key once and removeOne below takes out the right entry.
    if (k.isEmpty() || !m_pictures.remove(k))
        return notFound();
    m_keys.removeOne(k);
    return Status::success();
}

void TreeListImages::Clear()
{
    m_keys.clear();
    m_pictures.clear();
}

// ---- TreeNodes ------------------------------------------------------------------------------------

TreeNodes::TreeNodes(QTreeWidget* view, TreeListImages* images) : m_view(view), m_images(images) {}

Result<TreeNode> TreeNodes::Add(const QString& relativeKey, TreeRelationship relationship, const QString& key,
                                const QString& text, const QString& imageKey)
{
    if (relationship < tvwFirst || relationship > tvwChild)
        return ErrorInfo::make(treeerr::InvalidArgument, QStringLiteral("Invalid procedure call or argument"),
                               QStringLiteral("ZKPOther"));
    // Key, picture and relative are all checked before the item is made, so a refused Add leaves
    // the view and both indexes as they were.
    const QString k = folded(key);
    if (!k.isEmpty() && m_byKey.contains(k))
        return notUnique();
    if (!imageKey.isEmpty() && !m_images->contains(imageKey))
        return notFound();
    QTreeWidgetItem* relative = nullptr;
    if (!relativeKey.isEmpty()) {
        relative = m_byKey.value(folded(relativeKey));
        if (!relative)
            return notFound();
    }

    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    item->setData(0, ImageRole, imageKey);
    // The siblings' parent (none: the roots) and the place among them.
    QTreeWidgetItem* parent = nullptr;
    int at = 0;
    // Without a relative the node becomes a root: tvwFirst puts it at the top, and every other
    // relationship, tvwChild and tvwNext included, puts it after the last root.
    if (!relative) {
        at = relationship == tvwFirst ? 0 : m_view->topLevelItemCount();
    } else if (relationship == tvwChild) {
        parent = relative;
        at = relative->childCount();
    } else {
        parent = relative->parent();
        const int count = parent ? parent->childCount() : m_view->topLevelItemCount();
        const int own = parent ? parent->indexOfChild(relative) : m_view->indexOfTopLevelItem(relative);
        // With the relative third of five siblings (own 2, count 5), First gives 0, Last 5, Next 3
        // and Previous 2. Inserting at the relative's own place pushes the relative down by one,
        // which puts the new node just before it.
        switch (relationship) {
        case tvwFirst: at = 0; break;
        case tvwLast: at = count; break;
        case tvwNext: at = own + 1; break;
        default: at = own; break; // tvwPrevious
        }
    }
    if (parent)
        parent->insertChild(at, item);
    else
        m_view->insertTopLevelItem(at, item);
    // The list follows the order of adding, not the place in the view: a third node put first in
    // the tree still has index 3.
    m_order.append(item);
    if (!k.isEmpty())
        m_byKey.insert(k, item);
    applyPicture(item);
    return TreeNode(this, item);
}

Result<TreeNode> TreeNodes::Item(const QString& key) const
{
    QTreeWidgetItem* item = key.isEmpty() ? nullptr : m_byKey.value(folded(key));
    if (!item)
        return notFound();
    // The lookup changes nothing, but the handle needs a non-const owner so that setImage can
    // reach the picture list through it.
    return TreeNode(const_cast<TreeNodes*>(this), item);
}

Result<TreeNode> TreeNodes::Item(qint32 index) const
{
    // Index 1 is the first entry, at(0). Zero, negative numbers and anything past Count() fail as
    // not found.
    if (index < 1 || index > m_order.size())
        return notFound();
    return TreeNode(const_cast<TreeNodes*>(this), m_order.at(index - 1));
}

Status TreeNodes::Remove(const QString& key)
{
    const auto node = Item(key);
    if (!node.ok())
        return node.error();
    removeItem(node.value().item());
    return Status::success();
}

Status TreeNodes::Remove(qint32 index)
{
    const auto node = Item(index);
    if (!node.ok())
        return node.error();
    removeItem(node.value().item());
    return Status::success();
}

void TreeNodes::removeItem(QTreeWidgetItem* item)
{
    // Forget the item and everything under it before the tree deletes them; no recursion, as a host's
    // tree may be deep.
    QList<QTreeWidgetItem*> pending{item};
    // For a node A with children B and C, A is forgotten first and queues B and C, then C and B
    // follow. The children are read while their parent still exists, and unkeyed items leave only
    // the list.
    while (!pending.isEmpty()) {
        QTreeWidgetItem* current = pending.takeLast();
        m_order.removeOne(current);
        const QString k = folded(current->data(0, KeyRole).toString());
        if (!k.isEmpty())
            m_byKey.remove(k);
        for (int i = 0; i < current->childCount(); ++i)
            pending.append(current->child(i));
    }
    // Deleting the item also detaches it from the view and deletes its children, so no pointer
    // gathered above may be used after this.
    delete item;
}

void TreeNodes::Clear()
{
    // Both indexes are emptied before the view deletes the items, so neither holds a pointer to a
    // deleted item.
    m_order.clear();
    m_byKey.clear();
    m_view->clear();
}

void TreeNodes::setPicturesShown(bool shown)
{
    // The flag is kept as well as applied, because nodes added later take their icon through
    // applyPicture too.
    m_picturesShown = shown;
    for (QTreeWidgetItem* item : std::as_const(m_order))
        applyPicture(item);
}

TreeNode TreeNodes::nodeOf(QTreeWidgetItem* item)
{
    return item ? TreeNode(this, item) : TreeNode();
}

void TreeNodes::applyPicture(QTreeWidgetItem* item) const
{
    const QString key = item->data(0, ImageRole).toString();
    // A picture name that is no longer in the list gives an empty icon, not an error. Hiding
    // clears only the icon: the name stays in ImageRole, so showing pictures again brings it back.
    item->setIcon(0, m_picturesShown && !key.isEmpty() ? m_images->Item(key).valueOr(QIcon()) : QIcon());
}

} // namespace qv::other
