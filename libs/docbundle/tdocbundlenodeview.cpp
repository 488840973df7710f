// Showing a tree in a tree model and collecting its files; neither touches the database. Items are
// found by their key role, so the host's own items (the top item it adds) take part as parents.
#include "tdocbundlenode.h"

#include "docbundle/docbundletreeroles.h"

#include <QStandardItemModel>

namespace qv::docbundle {
namespace {

constexpr quint32 kElementNotFound = 35601;
constexpr quint32 kKeyNotUnique = 35602;

QStandardItem* findItem(QStandardItemModel& model, const QString& key)
{
    // The search starts at the first top-level item and goes down through the whole tree, stopping
    // at the first hit. In an empty model the start index is invalid and nothing is found, which
    // gives nullptr.
    const QModelIndexList found = model.match(model.index(0, 0), KeyRole, key, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : model.itemFromIndex(found.first());
}

} // namespace

void TDocBundleNode::GetFiles(std::vector<TFileRecord*>& Files)
{
    // A folder passes the call on to its children in order, and its own record is not looked at.
    // Files is appended to without being cleared, and the pointers stay owned by the nodes.
    if (!IsLeafNode()) {
        for (qint32 i = 0; i < m_childCount; ++i)
            m_children[static_cast<std::size_t>(i)]->GetFiles(Files);
        return;
    }
    if (!m_fileRecord->IsEmpty())
        Files.push_back(m_fileRecord.get());
}

Status TDocBundleNode::AttachToTreeView(QStandardItemModel& vTreeView, const QString& ParentTreeViewNodeKey,
                                        const QString& NormalImage, const QString& SelectedImage,
                                        const QString& ExpandedImage, const QString& LeafImage)
{
    // The items shown before go with everything below them.
    if (QStandardItem* shown = findItem(vTreeView, m_nodeId)) {
        const QModelIndex index = shown->index();
        // Removing the row deletes the item, so shown must not be used after this.
        vTreeView.removeRow(index.row(), index.parent());
    }
    return addToTreeView(vTreeView, ParentTreeViewNodeKey, NormalImage, SelectedImage, ExpandedImage, LeafImage);
}

Status TDocBundleNode::addToTreeView(QStandardItemModel& model, const QString& parentKey, const QString& normal,
                                     const QString& selected, const QString& expanded, const QString& leaf)
{
    QStandardItem* parent = findItem(model, parentKey);
    if (!parent)
        return ErrorInfo::make(kElementNotFound, QStringLiteral("Element not found"));
    if (findItem(model, m_nodeId))
        return ErrorInfo::make(kKeyNotUnique, QStringLiteral("Key is not unique in collection"));
    auto* item = new QStandardItem(m_name);
    item->setEditable(false);
    item->setData(m_nodeId, KeyRole);
    // The item shares ownership of the node, so the node lives at least as long as its item. This
    // needs a node that is already held by a shared_ptr.
    item->setData(QVariant::fromValue(shared_from_this()), NodeRole);
    const bool isLeaf = IsLeafNode();
    item->setData(isLeaf ? leaf : normal, ImageRole);
    item->setData(isLeaf ? leaf : selected, SelectedImageRole);
    item->setData(isLeaf ? leaf : expanded, ExpandedImageRole);
    // The item goes into the model before the children are added, since each child looks up its
    // parent there by m_nodeId.
    parent->appendRow(item);
    for (qint32 i = 0; i < m_childCount; ++i) {
        const Status added = m_children[static_cast<std::size_t>(i)]->addToTreeView(model, m_nodeId, normal, selected,
                                                                                     expanded, leaf);
        // The first failing child ends the walk, and the items added up to then stay in the model.
        if (!added.ok())
            return added;
    }
    return Status::success();
}

} // namespace qv::docbundle
