// The node's data and the in-memory operations on a tree. Loading, saving and deleting trees are in
// tdocbundlenodestore.cpp.
#include "tdocbundlenode.h"

#include "docbundle/docbundleerrors.h"
#include "docbundle/tglobalproperties.h"

#include "bytelength.h"

namespace qv::docbundle {

// Keeps a node's fields and its array of children in memory: changing values, starting new roots,
// copying, adding and reordering. Edits are marked with m_isDirty, which saveTree later reads to
// decide whether the row is written. The child operations share one rule: the child in slot i - 1
// carries sequence number i, and placeOf relies on it to find a child without searching. Nodes
// have to be owned by a shared_ptr, because children take their parent link from weak_from_this().
TDocBundleNode::TDocBundleNode() : m_fileRecord(std::make_unique<TFileRecord>()) {}

std::shared_ptr<TDocBundleNode> TDocBundleNode::create()
{
    return std::shared_ptr<TDocBundleNode>(new TDocBundleNode());
}

void TDocBundleNode::setParentNodeID(const QString& value)
{
    m_parentNodeId = value;
    m_isDirty = true;
}

Status TDocBundleNode::setName(const QString& value)
{
    // The check comes before the assignment, so a refused name changes neither the field nor the
    // dirty flag. Exactly 64 bytes still passes.
    if (text::byteLength(value) > kMaxNameBytes)
        return docBundleError(txtNodeNameTooLong, kNodeSource);
    m_name = value;
    m_isDirty = true;
    return Status::success();
}

Status TDocBundleNode::setComment(const QString& value)
{
    if (text::byteLength(value) > kMaxCommentBytes)
        return docBundleError(txtNodeCommentTooLong, kNodeSource);
    m_comment = value;
    m_isDirty = true;
    return Status::success();
}

void TDocBundleNode::setMask(qint32 value)
{
    // Bit 31 is the sign bit, so a folder's mask is negative. Changing it also changes whether
    // deletion removes the node's file, since that is done for leaves only.
    m_mask = value;
    m_isDirty = true;
}

Status TDocBundleNode::setTag(const QString& value)
{
    if (text::byteLength(value) > kMaxTagBytes)
        return docBundleError(txtNodeTagTooLong, kNodeSource);
    m_tag = value;
    m_isDirty = true;
    return Status::success();
}

Result<std::shared_ptr<TDocBundleNode>> TDocBundleNode::ChildNode(qint32 Index) const
{
    // Checked against the count, not the array size, so that a null spare slot is not handed out
    // as a child.
    if (Index < 1 || Index > m_childCount)
        return docBundleError(txtIndexOutOfRange, kNodeSource);
    return m_children[static_cast<std::size_t>(Index - 1)];
}

QString TDocBundleNode::Creator() const
{
    return m_creatorLoginName + QStringLiteral(" (") + m_creatorSurname + u' ' + m_creatorGivenName + u')';
}

QString TDocBundleNode::MostRecentModifer() const
{
    return m_modifierLoginName + QStringLiteral(" (") + m_modifierSurname + u' ' + m_modifierGivenName + u')';
}

void TDocBundleNode::setSequenceNumber(qint32 n)
{
    m_sequenceNumber = n;
    m_isDirty = true;
}

void TDocBundleNode::releaseChildren()
{
    // Lets go of the pointers only. A child that is still held elsewhere lives on with its parent
    // key, sequence number and parent link unchanged.
    m_children.clear();
    m_childCount = 0;
}

void TDocBundleNode::ensureChildCapacity(qint32 n)
{
    if (ChildCapacity() >= n)
        return;
    // Rounds up to a multiple of 32: 1 gives 32, 32 stays 32, 33 gives 64. The new slots are null
    // and m_childCount does not change.
    m_children.resize(static_cast<std::size_t>((n + 31) / 32 * 32));
}

void TDocBundleNode::ClearInMemory()
{
    releaseChildren();
    m_nodeId.clear();
    m_parentNodeId.clear();
    m_name.clear();
    m_comment.clear();
    m_tag.clear();
    m_sequenceNumber = 1;
    m_mask = 0;
    // Replaces the record object, so references and pointers obtained earlier through FileRecord()
    // or GetFiles end here.
    m_fileRecord = std::make_unique<TFileRecord>();
    m_parent.reset();
    m_isNew = m_isInitialized = m_isDirty = false;
}

Status TDocBundleNode::Initialize(const QString& vName, qint32 vMask, const QString& vComment, const QString& vTag)
{
    releaseChildren();
    const auto server = TGlobalProperties::g_DataCenter();
    if (!server)
        return noServerError();
    const auto key = server->NewGUID();
    if (!key.ok())
        return key.error();
    // Fields are set only once a key has been obtained; on an earlier failure the node has lost
    // its children but keeps its other data.
    m_nodeId = key.value();
    m_parentNodeId.clear();
    m_sequenceNumber = 1;
    m_name = vName;
    m_mask = vMask;
    m_comment = vComment;
    m_tag = vTag;
    m_fileRecord = std::make_unique<TFileRecord>();
    m_parent.reset();
    m_isNew = m_isInitialized = m_isDirty = true;
    return Status::success();
}

Status TDocBundleNode::Duplicate(const TDocBundleNode& SrcTreeRoot, bool RecursiveDuplicating)
{
    // A node cannot become a copy of itself or of a tree it is part of while it lets its children go.
    const std::shared_ptr<const TDocBundleNode> keepSource = SrcTreeRoot.weak_from_this().lock();
    releaseChildren();
    const auto server = TGlobalProperties::g_DataCenter();
    if (!server)
        return noServerError();
    const auto key = server->NewGUID();
    if (!key.ok())
        return key.error();
    m_nodeId = key.value();
    m_parentNodeId.clear();
    m_sequenceNumber = 1;
    m_name = SrcTreeRoot.m_name;
    m_comment = SrcTreeRoot.m_comment;
    m_mask = SrcTreeRoot.m_mask;
    m_tag = SrcTreeRoot.m_tag;
    auto file = std::make_unique<TFileRecord>();
    if (const Status copied = file->CreateFromObject(*SrcTreeRoot.m_fileRecord); !copied.ok())
        return copied;
    m_fileRecord = std::move(file);
    m_isNew = m_isInitialized = m_isDirty = true;
    if (!RecursiveDuplicating)
        return Status::success();
    const qint32 n = SrcTreeRoot.m_childCount;
    // Takes the first n entries only, because spare slots past the count are null and would be
    // dereferenced below. The shared pointers also keep the source children alive during the copy.
    std::vector<std::shared_ptr<TDocBundleNode>> sources(SrcTreeRoot.m_children.begin(),
                                                         SrcTreeRoot.m_children.begin() + n);
    m_children.assign(static_cast<std::size_t>(n), nullptr);
    for (qint32 i = 1; i <= n; ++i) {
        auto c = create();
        if (const Status copied = c->Duplicate(*sources[static_cast<std::size_t>(i - 1)], true); !copied.ok())
            return copied;
        // The recursive call left the copy as a root with an empty parent key and number 1, so its
        // place under this node is set afterwards.
        c->m_parentNodeId = m_nodeId;
        c->setSequenceNumber(i);
        c->m_parent = weak_from_this();
        m_children[static_cast<std::size_t>(i - 1)] = c;
        // Raised after each child is stored, so a failure at the third child leaves two complete
        // copies and a matching count.
        m_childCount = i;
    }
    return Status::success();
}

Status TDocBundleNode::Append(const std::shared_ptr<TDocBundleNode>& SubTreeRoot, bool DuplicateSourceTree)
{
    if (!SubTreeRoot)
        return noServerError();
    std::shared_ptr<TDocBundleNode> c = SubTreeRoot;
    if (DuplicateSourceTree) {
        c = create();
        if (const Status copied = c->Duplicate(*SubTreeRoot, true); !copied.ok())
            return copied;
    }
    // Comes after the copying, so a failed copy leaves this node's children as they were.
    ensureChildCapacity(m_childCount + 1);
    c->setParentNodeID(m_nodeId);
    c->setSequenceNumber(m_childCount + 1);
    c->m_parent = weak_from_this();
    m_children[static_cast<std::size_t>(m_childCount)] = c;
    ++m_childCount;
    return Status::success();
}

Result<qint32> TDocBundleNode::placeOf(const std::shared_ptr<TDocBundleNode>& child) const
{
    if (!child)
        return noServerError();
    const qint32 s = child->m_sequenceNumber;
    // The child's own number is used as the index and the pointer comparison then proves it. A
    // number within the array that leads to another node or to a spare null slot gives
    // txtNotAValidChild.
    if (s < 1 || s > ChildCapacity())
        return ErrorInfo::make(err::SubscriptOutOfRange);
    if (m_children[static_cast<std::size_t>(s - 1)] != child)
        return docBundleError(txtNotAValidChild, kNodeSource);
    return s;
}

Status TDocBundleNode::Move(const std::shared_ptr<TDocBundleNode>& SubTreeRoot,
                            const std::shared_ptr<TDocBundleNode>& NewNextSubTree)
{
    const auto place = placeOf(SubTreeRoot);
    if (!place.ok())
        return place.error();
    const qint32 s = place.value();
    qint32 t = m_childCount;
    if (NewNextSubTree) {
        const qint32 n = NewNextSubTree->m_sequenceNumber;
        // Taking the child out first shifts later siblings down by one. With A B C D, moving A
        // before D gives t = 3 and B C A D; moving D before B gives t = 2 and A D B C.
        t = n > s ? n - 1 : n;
    }
    // A target outside the children would leave a hole in the array.
    if (t < 1 || t > m_childCount)
        return ErrorInfo::make(err::SubscriptOutOfRange);
    if (t == s)
        return Status::success();
    auto at = [this](qint32 i) -> std::shared_ptr<TDocBundleNode>& { return m_children[static_cast<std::size_t>(i - 1)]; };
    // Only the siblings between the two places shift and become dirty. Each direction starts next
    // to the vacated slot, so no sibling is overwritten before it has been copied.
    if (t > s) {
        for (qint32 i = s + 1; i <= t; ++i) {
            at(i - 1) = at(i);
            at(i - 1)->setSequenceNumber(i - 1);
        }
    } else {
        for (qint32 i = s - 1; i >= t; --i) {
            at(i + 1) = at(i);
            at(i + 1)->setSequenceNumber(i + 1);
        }
    }
    at(t) = SubTreeRoot;
    SubTreeRoot->setSequenceNumber(t);
    return Status::success();
}

} // namespace qv::docbundle
