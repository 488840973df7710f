// The item data a document tree puts into a tree model (QStandardItemModel) when it is shown: the
// item's key (the node's NodeID), the node itself (the item's tag, so the host finds the node of a
// clicked item without a lookup) and the three image keys of the host's image list.
#pragma once

#include "docbundle/tdocbundlenode.h"

#include <QMetaType>

#include <memory>

namespace qv::docbundle {

enum DocBundleTreeRole : int {
    KeyRole = Qt::UserRole + 1,      // QString: NodeID, or the key the host gave its own items
    NodeRole = Qt::UserRole + 2,     // std::shared_ptr<TDocBundleNode>
    ImageRole = Qt::UserRole + 3,    // QString: image key when shown normally
    SelectedImageRole = Qt::UserRole + 4,
    ExpandedImageRole = Qt::UserRole + 5,
};

} // namespace qv::docbundle

Q_DECLARE_METATYPE(std::shared_ptr<qv::docbundle::TDocBundleNode>)
