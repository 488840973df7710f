// Loading, saving and deleting trees in TBLCDNODE. Every write of one operation runs in one
// transaction; a journal keeps the state of each node (and file record) the operation touches, so
// that after a rollback memory agrees with the table again and the next save writes the same rows.
#include "tdocbundlenode.h"

#include "docbundle/docbundleerrors.h"
#include "docbundle/docbundlepaths.h"
#include "docbundle/tglobalproperties.h"

#include "sqlliteral.h"

#include <functional>

namespace qv::docbundle {
namespace {

// Carries trees between memory and the table. Loading turns a row into fields through
// NodeRowReader and then descends level by level, attaching children only when all of them are
// complete. The public writing methods wrap private recursive workers (saveTree, deleteChild,
// deleteChildren, closeGap) in runInTransaction and hand them one shared Journal. The workers open
// no transaction themselves, and a node has to be noted in the journal before its first change, or
// the change could not be undone.
const QString kNodeColumns = QStringLiteral("F_NODEID, F_PNODEID, F_NODESIDX, F_NODENAME, F_COMMENT, F_MASK, F_TAG, F_FILEID");

// An empty text is stored as NULL, which is also how a root's missing parent key is written. On
// loading, optionalText leaves the field of a fresh node empty for such a column.
QString literalOrNull(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("NULL") : sqlliteral::quoteText(text);
}

QString nodeCondition(const QString& key)
{
    return QStringLiteral("F_NODEID = ") + sqlliteral::quoteText(key);
}

} // namespace

// Holds just the state that the transactional operations change. Name, comment, mask and tag are
// absent because those operations leave them alone; an operation that starts to change them inside
// a transaction needs them here too.
struct TDocBundleNode::Journal {
    struct NodeState {
        // A shared pointer, so that a node already taken out of its parent's array stays alive
        // until the outcome is known.
        std::shared_ptr<TDocBundleNode> node;
        QString parentNodeId;
        qint32 sequenceNumber;
        bool isNew, isDirty;
        std::weak_ptr<TDocBundleNode> parent;
        std::vector<std::shared_ptr<TDocBundleNode>> children;
        qint32 childCount;
        TFileRecord::State file;
    };
    std::vector<NodeState> states;

    void note(const std::shared_ptr<TDocBundleNode>& node)
    {
        // The first snapshot wins: later calls for the same node do nothing, so workers may note a
        // node repeatedly without replacing its original state. The search is linear, which makes
        // about 500,000 comparisons for 1,000 different nodes.
        for (const auto& s : states) {
            if (s.node == node)
                return;
        }
        states.push_back({node, node->m_parentNodeId, node->m_sequenceNumber, node->m_isNew, node->m_isDirty,
                          node->m_parent, node->m_children, node->m_childCount, node->m_fileRecord->state()});
    }
    void restore()
    {
        for (auto it = states.rbegin(); it != states.rend(); ++it) {
            TDocBundleNode& n = *it->node;
            n.m_parentNodeId = it->parentNodeId;
            n.m_sequenceNumber = it->sequenceNumber;
            n.m_isNew = it->isNew;
            n.m_isDirty = it->isDirty;
            n.m_parent = it->parent;
            // The array and the count return together, which brings back slots that closeGap
            // shifted or emptied.
            n.m_children = it->children;
            n.m_childCount = it->childCount;
            n.m_fileRecord->restore(it->file);
        }
    }
};

Result<bool> TDocBundleNode::runInTransaction(const std::function<Result<bool>(Journal&)>& work)
{
    const auto server = TGlobalProperties::g_DataCenter();
    if (!server)
        return noServerError();
    // A transaction that the host has open is joined: the host then commits or rolls it back, and
    // on failure this method restores only the nodes.
    const bool own = !server->InTransaction();
    if (own && server->BeginTrans() < 0)
        return serverError(*server);
    Journal journal;
    Result<bool> result = work(journal);
    // Three outcomes are possible: true leads to the commit, while false (an aborted upload) and
    // an error both fall through to the rollback and are returned as they are.
    if (result.ok() && result.value()) {
        if (!own || server->CommitTrans() >= 0)
            return result;
        // A failed commit is treated like failed work. Its error is taken before the rollback
        // makes another call on the server.
        result = serverError(*server);
    }
    if (own)
        (void)server->RollbackTrans();
    journal.restore();
    return result;
}

// --- loading ---------------------------------------------------------------------------------

namespace {

// Reads one row of VW_CDNODE; stops at the first failure.
class NodeRowReader {
public:
    // Keeps a reference to the row, so the recordset has to outlive the reader. The first error
    // sticks: later reads return at once and leave their fields alone, which lets the caller check
    // error() once after the last column.
    explicit NodeRowReader(const Recordset& row) : m_row(row) {}
    [[nodiscard]] const ErrorInfo& error() const { return m_error; }

    // A column that is never Null.
    void text(const char* column, QString& field) { read(column, field, false, &Variant::toString); }
    void number(const char* column, qint32& field) { read(column, field, false, &Variant::toLong); }
    void date(const char* column, Variant& field, bool nullable)
    {
        const Variant v = cell(column);
        // cell() returns an empty value after a failure too, so the error is tested before a
        // missing value is taken for a Null.
        if (m_error.isError())
            return;
        if (v.isMissing()) {
            if (!nullable)
                m_error = ErrorInfo::make(err::InvalidUse);
            return;
        }
        field = v;
    }
    // A column whose Null leaves the field as it was.
    void optionalText(const char* column, QString& field) { read(column, field, true, &Variant::toString); }

private:
    Variant cell(const char* column)
    {
        if (m_error.isError())
            return {};
        const auto v = m_row.valueOrError(QString::fromLatin1(column));
        if (!v.ok()) {
            m_error = v.error();
            return {};
        }
        return v.value();
    }
    // Shared by the text and number readers; convert is the Variant method that yields the field's
    // type. The field is assigned only after a successful conversion, so a bad value does not
    // overwrite it.
    template<class T>
    void read(const char* column, T& field, bool nullable, Result<T> (Variant::*convert)() const)
    {
        const Variant v = cell(column);
        if (m_error.isError())
            return;
        if (v.isMissing()) {
            if (!nullable)
                m_error = ErrorInfo::make(err::InvalidUse);
            return;
        }
        const auto converted = (v.*convert)();
        if (!converted.ok()) {
            m_error = converted.error();
            return;
        }
        field = converted.value();
    }

    const Recordset& m_row;
    ErrorInfo m_error;
};

} // namespace

// Fills the fields as the columns are read, so a failure midway leaves the earlier ones set. The
// state flags change only at the very end; a node that was not initialized remains so, and the
// next load reads its row again.
Status TDocBundleNode::loadFromFields(const Recordset& fields)
{
    NodeRowReader r(fields);
    r.text("F_NODEID", m_nodeId);
    r.optionalText("F_PNODEID", m_parentNodeId);
    r.number("F_NODESIDX", m_sequenceNumber);
    r.text("F_NODENAME", m_name);
    r.optionalText("F_COMMENT", m_comment);
    r.number("F_MASK", m_mask);
    r.optionalText("F_TAG", m_tag);
    r.optionalText("F_CREATORID", m_creatorId);
    r.optionalText("CREATOR_LOGINNAME", m_creatorLoginName);
    r.optionalText("CREATOR_SURNAME", m_creatorSurname);
    r.optionalText("CREATOR_GIVENNAME", m_creatorGivenName);
    r.date("F_CREATTIME", m_createdTime, false);
    r.optionalText("F_MRMPSNID", m_modifierId);
    r.optionalText("MRMPSN_LOGINNAME", m_modifierLoginName);
    r.optionalText("MRMPSN_SURNAME", m_modifierSurname);
    r.optionalText("MRMPSN_GIVENNAME", m_modifierGivenName);
    r.date("F_MRMTIME", m_modifiedTime, true);
    r.number("F_MDFCOUNT", m_modifiedCount);
    if (r.error().isError())
        return r.error();
    if (const Status file = m_fileRecord->LoadFromFields(fields); !file.ok())
        return file;
    m_isInitialized = true;
    m_isNew = m_isDirty = false;
    return Status::success();
}

Status TDocBundleNode::LoadFromDB(const QString& RootNodeID, bool RecursiveLoading)
{
    return loadTree(RootNodeID, RecursiveLoading);
}

Status TDocBundleNode::loadTree(const QString& rootNodeId, bool recursive)
{
    // The old children go first, so after any failure below the node has none rather than a
    // mixture of old and new.
    releaseChildren();
    const auto server = TGlobalProperties::g_DataCenter();
    if (!server)
        return noServerError();
    // Children arrive here already filled by loadFromFields, so the recursion skips this query for
    // them. A root with two leaves takes five queries: its row, its count, its children and one
    // count for each leaf.
    if (!m_isInitialized) {
        Recordset rows;
        if (server->OpenRecordsetByString(rows, QStringLiteral("SELECT * FROM VW_CDNODE WHERE F_NODEID = ") + sqlliteral::quoteText(rootNodeId)) < 0)
            return serverError(*server);
        if (rows.recordCount() == 0)
            return docBundleError(txtNodeNotFound, kNodeSource);
        if (const Status loaded = loadFromFields(rows); !loaded.ok())
            return loaded;
    }
    if (!recursive)
        return Status::success();
    Recordset counted;
    if (server->OpenRecordsetByString(counted, QStringLiteral("SELECT COUNT(*) AS F_COUNT FROM VW_CDNODE WHERE F_PNODEID = ") + sqlliteral::quoteText(rootNodeId)) < 0)
        return serverError(*server);
    const auto count = counted.recordCount() > 0 ? counted.value(0, counted.fieldIndex(u"F_COUNT")).toLong() : Result<qint32>(0);
    if (!count.ok())
        return count.error();
    if (count.value() == 0)
        return Status::success();
    Recordset rows;
    if (server->OpenRecordsetByString(rows, QStringLiteral("SELECT * FROM VW_CDNODE WHERE F_PNODEID = ") + sqlliteral::quoteText(m_nodeId)
                                                + QStringLiteral(" ORDER BY F_NODESIDX ASC")) < 0)
        return serverError(*server);
    // One null slot per counted child; the rows are placed by their stored number, not by their
    // position in the result.
    std::vector<std::shared_ptr<TDocBundleNode>> children(static_cast<std::size_t>(count.value()));
    for (int row = 0; row < rows.recordCount(); ++row) {
        (void)rows.setAbsolutePosition(row + 1);
        auto child = create();
        if (const Status loaded = child->loadFromFields(rows); !loaded.ok())
            return loaded;
        const qint32 k = child->m_sequenceNumber;
        // A stored place outside the counted children, or taken twice, would leave a hole.
        if (k < 1 || k > count.value() || children[static_cast<std::size_t>(k - 1)])
            return ErrorInfo::make(err::SubscriptOutOfRange);
        children[static_cast<std::size_t>(k - 1)] = child;
    }
    // Catches fewer rows than were counted: with a count of 3 and rows for places 1 and 2, slot 3
    // is still null and the load fails.
    for (const auto& child : children) {
        if (!child)
            return ErrorInfo::make(err::SubscriptOutOfRange);
    }
    for (const auto& child : children) {
        // Each child loads its own subtree before it is attached, so a failure at any depth
        // discards this whole level.
        if (const Status loaded = child->loadTree(child->m_nodeId, true); !loaded.ok())
            return loaded;
        child->m_parent = weak_from_this();
    }
    // The array is exactly as long as the count here, without spare slots; the next Append
    // enlarges it.
    m_children = std::move(children);
    m_childCount = static_cast<qint32>(m_children.size());
    return Status::success();
}

// --- saving ----------------------------------------------------------------------------------

Result<bool> TDocBundleNode::SaveToDB(bool RecursiveSaving)
{
    // A single journal covers the whole recursion, so a failure in a deep node also restores the
    // flags of nodes already written.
    return runInTransaction([this, RecursiveSaving](Journal& journal) { return saveTree(RecursiveSaving, journal); });
}

Result<bool> TDocBundleNode::saveTree(bool recursive, Journal& journal)
{
    // Noted before the file is saved, because the snapshot includes the file record's state.
    journal.note(shared_from_this());
    // The file goes before the row, since writeRow puts the record's FileID() into F_FILEID. It is
    // offered for saving even when the node itself is clean.
    if (!m_fileRecord->IsEmpty()) {
        const auto saved = m_fileRecord->SaveToDB();
        // Passes on false as well as errors, so an aborted upload stops every level above and
        // reaches runInTransaction.
        if (!saved.ok() || !saved.value())
            return saved;
    }
    if (m_isDirty) {
        if (const Status written = writeRow(); !written.ok())
            return written.error();
    }
    if (recursive) {
        // Clean nodes are walked through too, because a changed node may lie below them. Each
        // parent's row is written before its children's rows.
        for (qint32 i = 0; i < m_childCount; ++i) {
            const auto saved = m_children[static_cast<std::size_t>(i)]->saveTree(true, journal);
            if (!saved.ok() || !saved.value())
                return saved;
        }
    }
    // Cleared only when everything requested below has succeeded. If a later part of the operation
    // fails, the journal sets the flags again.
    m_isNew = m_isDirty = false;
    return true;
}

Status TDocBundleNode::writeRow()
{
    const auto server = TGlobalProperties::g_DataCenter();
    if (!server)
        return noServerError();
    const QString fileId = m_fileRecord->IsEmpty() ? QString() : m_fileRecord->FileID();
    // The flag alone chooses between insert and update. That is why a rollback has to restore it:
    // otherwise the next save would update a row that no longer exists.
    if (m_isNew) {
        // The eight values must stay in the order of kNodeColumns. The name is quoted even when
        // empty, since loading refuses a Null there.
        const QStringList values = {sqlliteral::quoteText(m_nodeId), literalOrNull(m_parentNodeId), QString::number(m_sequenceNumber),
                                    sqlliteral::quoteText(m_name),   literalOrNull(m_comment),      QString::number(m_mask),
                                    literalOrNull(m_tag),    literalOrNull(fileId)};
        if (server->Insert(QString::fromLatin1(kNodeTable), kNodeColumns, values.join(QStringLiteral(", ")), m_nodeId) < 0)
            return serverError(*server);
        return Status::success();
    }
    // The key is not in the list, as it selects the row. Only numbers go through arg(); texts are
    // concatenated, so a %1 inside a name is not replaced.
    const QStringList set = {QStringLiteral("F_PNODEID = ") + literalOrNull(m_parentNodeId),
                             QStringLiteral("F_NODESIDX = %1").arg(m_sequenceNumber),
                             QStringLiteral("F_NODENAME = ") + sqlliteral::quoteText(m_name),
                             QStringLiteral("F_COMMENT = ") + literalOrNull(m_comment),
                             QStringLiteral("F_MASK = %1").arg(m_mask),
                             QStringLiteral("F_TAG = ") + literalOrNull(m_tag),
                             QStringLiteral("F_FILEID = ") + literalOrNull(fileId)};
    if (server->Update(QString::fromLatin1(kNodeTable), set.join(QStringLiteral(", ")), QString(), nodeCondition(m_nodeId)) < 0)
        return serverError(*server);
    return Status::success();
}

// --- taking nodes out --------------------------------------------------------------------------

Status TDocBundleNode::closeGap(qint32 from, Journal& journal)
{
    // Expects that the child at place from has been noted already, because its slot is
    // overwritten. With four children and from = 2, the third and fourth become 2 and 3, their
    // rows are saved, the fourth slot is emptied and the count drops to 3.
    journal.note(shared_from_this());
    for (qint32 i = from; i < m_childCount; ++i) {
        auto& slot = m_children[static_cast<std::size_t>(i - 1)];
        slot = m_children[static_cast<std::size_t>(i)];
        // Has to come before the renumbering, or the journal would record the new number as the
        // original one.
        journal.note(slot);
        slot->setSequenceNumber(i);
        const auto saved = slot->saveTree(false, journal);
        if (!saved.ok())
            return saved.error();
    }
    m_children[static_cast<std::size_t>(m_childCount - 1)] = nullptr;
    --m_childCount;
    return Status::success();
}

Status TDocBundleNode::Detach(const std::shared_ptr<TDocBundleNode>& SubTreeRoot)
{
    // The place is kept from before the change: the child's own number becomes 1 below, and
    // closeGap still needs the old one.
    const auto place = placeOf(SubTreeRoot);
    if (!place.ok())
        return place.error();
    const auto done = runInTransaction([&](Journal& journal) -> Result<bool> {
        journal.note(shared_from_this());
        journal.note(SubTreeRoot);
        SubTreeRoot->setParentNodeID(QString());
        SubTreeRoot->setSequenceNumber(1);
        SubTreeRoot->m_parent.reset();
        // Saving without recursion is enough, because the node keeps its key and its children's
        // rows refer to that key.
        const auto saved = SubTreeRoot->saveTree(false, journal);
        if (!saved.ok())
            return saved.error();
        if (const Status closed = closeGap(place.value(), journal); !closed.ok())
            return closed.error();
        return true;
    });
    return done.ok() ? Status::success() : Status(done.error());
}

Status TDocBundleNode::deleteChild(const std::shared_ptr<TDocBundleNode>& child, Journal& journal)
{
    const auto place = placeOf(child);
    if (!place.ok())
        return place.error();
    // The argument may be the array slot itself, as when deleteChildren calls, and closeGap
    // empties that slot. The journal's pointer keeps the node alive.
    journal.note(child);
    // Works from the bottom up: the child's subtree first, then its file, then its row, and last
    // the gap among its siblings.
    if (const Status gone = child->deleteChildren(journal); !gone.ok())
        return gone;
    if (child->IsLeafNode()) {
        if (const Status gone = child->m_fileRecord->Delete(); !gone.ok())
            return gone;
    }
    const auto server = TGlobalProperties::g_DataCenter();
    if (!server)
        return noServerError();
    if (server->Delete(QString::fromLatin1(kNodeTable), nodeCondition(child->m_nodeId)) < 0)
        return serverError(*server);
    return closeGap(place.value(), journal);
}

Status TDocBundleNode::deleteChildren(Journal& journal)
{
    journal.note(shared_from_this());
    // Visits the children held in memory, last one first, so closeGap finds no later siblings to
    // renumber. With three children this saves three row updates that deleting from the front
    // would cause.
    for (qint32 i = m_childCount; i >= 1; --i) {
        if (const Status gone = deleteChild(m_children[static_cast<std::size_t>(i - 1)], journal); !gone.ok())
            return gone;
    }
    // The count is already 0 here; this also drops the empty slots.
    releaseChildren();
    return Status::success();
}

Status TDocBundleNode::Delete(const std::shared_ptr<TDocBundleNode>& SubTreeRoot)
{
    // The check that SubTreeRoot is a child happens inside deleteChild, so a wrong node ends in a
    // rollback with nothing deleted.
    const auto done = runInTransaction([&](Journal& journal) -> Result<bool> {
        if (const Status gone = deleteChild(SubTreeRoot, journal); !gone.ok())
            return gone.error();
        return true;
    });
    return done.ok() ? Status::success() : Status(done.error());
}

Status TDocBundleNode::DeleteChildren()
{
    const auto done = runInTransaction([&](Journal& journal) -> Result<bool> {
        if (const Status gone = deleteChildren(journal); !gone.ok())
            return gone.error();
        return true;
    });
    // The work returns either true or an error, so a result that is ok means that the deletion
    // went through.
    return done.ok() ? Status::success() : Status(done.error());
}

Status TDocBundleNode::Clear()
{
    const auto done = runInTransaction([&](Journal& journal) -> Result<bool> {
        if (const Status gone = deleteChildren(journal); !gone.ok())
            return gone.error();
        // A node that was neither loaded nor initialized has no key to delete by, so only its
        // children are handled.
        if (m_isInitialized) {
            if (IsLeafNode()) {
                if (const Status gone = m_fileRecord->Delete(); !gone.ok())
                    return gone.error();
            }
            const auto server = TGlobalProperties::g_DataCenter();
            if (server->Delete(QString::fromLatin1(kNodeTable), nodeCondition(m_nodeId)) < 0)
                return serverError(*server);
        }
        return true;
    });
    if (!done.ok())
        return done.error();
    // Runs only after success, because it wipes fields such as the key and name that the journal
    // does not hold.
    ClearInMemory();
    return Status::success();
}

} // namespace qv::docbundle
