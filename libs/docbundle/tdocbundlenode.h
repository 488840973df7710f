// TDocBundleNode: one node of a combined document — a folder or a leaf with a name, comment, tag,
// 32-bit mask (bit 31 set: folder), a place among its siblings and at most one file. A tree lives in
// memory as a root that owns its children and in TBLCDNODE as one row per node (read through the
// view VW_CDNODE).
// Nodes are shared (std::shared_ptr): a parent owns its children, a child only watches its parent
// (std::weak_ptr), so a tree that the host drops frees itself. Create nodes with create().
// SaveToDB, Detach, Delete, DeleteChildren and Clear each run in one transaction of the data server
// (the host's, when it has one open); after a failure the table is as before and the nodes touched
// keep the flags that make the next save write them again.
#pragma once

#include "docbundle/tfilerecord.h"

#include "result.h"
#include "variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QStandardItem;
class QStandardItemModel;

namespace qv::docbundle {

class TDocBundleNode : public std::enable_shared_from_this<TDocBundleNode> {
public:
    static constexpr qint32 kFolderBit = static_cast<qint32>(0x80000000u);
    static constexpr qsizetype kMaxNameBytes = 64;
    static constexpr qsizetype kMaxCommentBytes = 256;
    static constexpr qsizetype kMaxTagBytes = 64;

    [[nodiscard]] static std::shared_ptr<TDocBundleNode> create();
    TDocBundleNode(const TDocBundleNode&) = delete;
    TDocBundleNode& operator=(const TDocBundleNode&) = delete;

    [[nodiscard]] const QString& NodeID() const { return m_nodeId; }
    [[nodiscard]] const QString& ParentNodeID() const { return m_parentNodeId; }
    // Stores the key and marks the node changed; moves nothing in memory.
    void setParentNodeID(const QString& value);
    [[nodiscard]] qint32 SequenceNumber() const { return m_sequenceNumber; }
    [[nodiscard]] const QString& Name() const { return m_name; }
    // Above 64 bytes (a character above 255 counts two) fails with 0x80040009; the old name stays.
    [[nodiscard]] Status setName(const QString& value);
    [[nodiscard]] const QString& Comment() const { return m_comment; }
    // Above 256 bytes fails with 0x8004000A.
    [[nodiscard]] Status setComment(const QString& value);
    [[nodiscard]] qint32 Mask() const { return m_mask; }
    void setMask(qint32 value);
    [[nodiscard]] const QString& Tag() const { return m_tag; }
    // Above 64 bytes fails with 0x8004000B.
    [[nodiscard]] Status setTag(const QString& value);
    // The parent in memory; null for a root (or when the parent is gone).
    [[nodiscard]] std::shared_ptr<TDocBundleNode> ParentNode() const { return m_parent.lock(); }
    [[nodiscard]] bool IsLeafNode() const { return (m_mask & kFolderBit) == 0; }
    [[nodiscard]] qint32 ChildCount() const { return m_childCount; }
    [[nodiscard]] qint32 ChildCapacity() const { return static_cast<qint32>(m_children.size()); }
    // The child at Index 1..ChildCount; 0x80040003 otherwise.
    [[nodiscard]] Result<std::shared_ptr<TDocBundleNode>> ChildNode(qint32 Index) const;
    [[nodiscard]] TFileRecord& FileRecord() { return *m_fileRecord; }
    [[nodiscard]] const TFileRecord& FileRecord() const { return *m_fileRecord; }
    // "login (surname given name)" of the creator and of the last modifier.
    [[nodiscard]] QString Creator() const;
    [[nodiscard]] const Variant& CreatedTime() const { return m_createdTime; }
    [[nodiscard]] QString MostRecentModifer() const;
    [[nodiscard]] const Variant& MostRecentModifiedTime() const { return m_modifiedTime; }
    [[nodiscard]] qint32 ModifiedCount() const { return m_modifiedCount; }
    [[nodiscard]] bool IsNew() const { return m_isNew; }
    [[nodiscard]] bool IsInitialized() const { return m_isInitialized; }
    [[nodiscard]] bool IsDirty() const { return m_isDirty; }

    // Back to the created state in memory (the stamps stay); the children are let go.
    void ClearInMemory();
    // A new root with a new key; nothing written.
    [[nodiscard]] Status Initialize(const QString& vName, qint32 vMask = 0, const QString& vComment = {},
                                    const QString& vTag = {});
    // This node becomes a copy of SrcTreeRoot (and, when asked, of its subtree) with new keys; the
    // files are copied on the server at the next save.
    [[nodiscard]] Status Duplicate(const TDocBundleNode& SrcTreeRoot, bool RecursiveDuplicating = true);
    // Adds a copy of SubTreeRoot (or, with DuplicateSourceTree false, the node itself, which must
    // be no other node's child) as the last child.
    [[nodiscard]] Status Append(const std::shared_ptr<TDocBundleNode>& SubTreeRoot, bool DuplicateSourceTree = true);
    // Puts the child SubTreeRoot just before NewNextSubTree (last when null). 0x80040005 when
    // SubTreeRoot is not this node's child.
    [[nodiscard]] Status Move(const std::shared_ptr<TDocBundleNode>& SubTreeRoot,
                              const std::shared_ptr<TDocBundleNode>& NewNextSubTree);

    // Loads the node (unless already initialized) and, when asked, its whole subtree. 0x80040001
    // when RootNodeID has no row.
    [[nodiscard]] Status LoadFromDB(const QString& RootNodeID, bool RecursiveLoading = true);
    // Writes the node's file and row and, when asked, its subtree. False when a file's upload was
    // aborted: then nothing of the save stays.
    [[nodiscard]] Result<bool> SaveToDB(bool RecursiveSaving = true);
    // Takes the child out and stores it as a root; the later siblings move up.
    [[nodiscard]] Status Detach(const std::shared_ptr<TDocBundleNode>& SubTreeRoot);
    // Deletes the child with its subtree, their rows and their leaves' files.
    [[nodiscard]] Status Delete(const std::shared_ptr<TDocBundleNode>& SubTreeRoot);
    // Deletes every child subtree.
    [[nodiscard]] Status DeleteChildren();
    // Deletes this node's whole tree, its own row included, and returns it to the created state.
    [[nodiscard]] Status Clear();

    // Appends the file records of every leaf at and below this node that has a file, depth first in
    // sequence order; the records themselves, not copies. Folders' own files are never collected.
    void GetFiles(std::vector<TFileRecord*>& Files);
    // Shows this node and its subtree in model under the item keyed ParentTreeViewNodeKey (see
    // DocBundleTreeRole), after removing the items already shown for this node. Folders carry the
    // three folder image keys, leaves LeafImage in all three. ItemNotFound (35601) when no item has
    // the parent key, DuplicateKey (35602) when a key is already in use; items added before stay.
    [[nodiscard]] Status AttachToTreeView(QStandardItemModel& vTreeView, const QString& ParentTreeViewNodeKey,
                                          const QString& NormalImage, const QString& SelectedImage,
                                          const QString& ExpandedImage, const QString& LeafImage);

private:
    struct Journal;
    [[nodiscard]] Status addToTreeView(QStandardItemModel& model, const QString& parentKey, const QString& normal,
                                       const QString& selected, const QString& expanded, const QString& leaf);
    TDocBundleNode();

    // Runs work in one transaction; a failure or a false answer rolls back and restores the journal.
    [[nodiscard]] static Result<bool> runInTransaction(const std::function<Result<bool>(Journal&)>& work);
    void setSequenceNumber(qint32 n);
    void releaseChildren();
    void ensureChildCapacity(qint32 n);
    [[nodiscard]] Status loadFromFields(const Recordset& fields);
    [[nodiscard]] Status loadTree(const QString& rootNodeId, bool recursive);
    [[nodiscard]] Result<bool> saveTree(bool recursive, Journal& journal);
    [[nodiscard]] Status writeRow();
    [[nodiscard]] Status deleteChild(const std::shared_ptr<TDocBundleNode>& child, Journal& journal);
    [[nodiscard]] Status deleteChildren(Journal& journal);
    [[nodiscard]] Status closeGap(qint32 from, Journal& journal);
    [[nodiscard]] Result<qint32> placeOf(const std::shared_ptr<TDocBundleNode>& child) const;

    QString m_nodeId;
    QString m_parentNodeId;
    qint32 m_sequenceNumber = 1;
    QString m_name;
    QString m_comment;
    qint32 m_mask = 0;
    QString m_tag;
    std::unique_ptr<TFileRecord> m_fileRecord;
    QString m_creatorId, m_creatorLoginName, m_creatorSurname, m_creatorGivenName;
    Variant m_createdTime;
    QString m_modifierId, m_modifierLoginName, m_modifierSurname, m_modifierGivenName;
    Variant m_modifiedTime;
    qint32 m_modifiedCount = 0;
    bool m_isNew = false;
    bool m_isInitialized = false;
    bool m_isDirty = false;
    std::vector<std::shared_ptr<TDocBundleNode>> m_children; // capacity; entries past the count are null
    qint32 m_childCount = 0;
    std::weak_ptr<TDocBundleNode> m_parent;
};

} // namespace qv::docbundle
