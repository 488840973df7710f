// The host's events reach the list through a small listener; the host kinds are the Kind's table.
#include "hostedrows.h"

#include "attachmentstexts.h"
#include "mdldatacenter.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::attachments {

using datasource::ClsRecordset;
using datasource::Enum_EditStatus;

// The host moved (or its rows changed): the rows of the record now current are fetched; a host
// that goes away is forgotten.
class HostedRows::HostEvents : public datasource::ClsRecordsetListener {
public:
    // The listener keeps a reference to its owner, which in turn owns it through m_hostEvents.
    explicit HostEvents(HostedRows& owner) : m_owner(owner) {}
    // Passing the owner's own State makes this a reopening of the same kind, so while State is not
    // 0 the field definitions are not read again, only the rows.
    void RecordPointerChange() override { (void)m_owner.MyOpenRecordset(m_owner.State); }
    void dataSourceDestroyed(ClsRecordset* source) override
    {
        // The pointer is just dropped: attachHost would call removeListener on a source that is
        // being destroyed.
        if (m_owner.m_host == source)
            m_owner.m_host = nullptr;
        // One recordset may be named for several kinds, so the whole table is searched. The
        // iterator comes from erase after a removal, because the erased one is no longer valid.
        for (auto it = m_owner.m_hosts.begin(); it != m_owner.m_hosts.end();) {
            if (it.value() == source)
                it = m_owner.m_hosts.erase(it);
            else
                ++it;
        }
    }

private:
    HostedRows& m_owner;
};

HostedRows::HostedRows(Kind kind) : m_kind(std::move(kind)), m_hostEvents(std::make_unique<HostEvents>(*this))
{
    // A host kind is a scope: the rows of its current record, by the kind's list id. The field
    // definitions are the instance's own view (public or personal), whatever the kind.
    Declaration declaration{.sources = {{&m_list, {}, {}}},
                            .keyField = m_kind.keyColumn,
                            .fetchSource = m_kind.fetchSource,
                            .remembersRow = false,
                            .serverClock = m_kind.serverClock};
    // The argument kind was moved into m_kind by the initialiser list, so the body reads m_kind
    // alone.
    for (const HostKind& h : std::as_const(m_kind.hosts)) {
        declaration.scopes << Scope{h.kind, {}, true, h.listId};
        declaration.masterScopes << h.kind;
    }
    declare(std::move(declaration));
    IDValue = Variant::fromString(QString());
}

HostedRows::~HostedRows()
{
    // The host may outlive this list and must not keep a pointer to the listener, which is
    // destroyed with it.
    attachHost(nullptr);
}

// A host named for a kind that is not open is only stored; MyOpenRecordset attaches it when that
// kind is opened. Naming the open kind's host swaps the listener at once but fetches no rows.
void HostedRows::setHost(qint32 kind, ClsRecordset* host)
{
    if (host)
        m_hosts.insert(kind, host);
    else
        m_hosts.remove(kind);
    if (kind == State)
        attachHost(host);
}

const HostedRows::HostKind* HostedRows::hostKind(qint32 kind) const
{
    for (const HostKind& h : m_kind.hosts) {
        if (h.kind == kind)
            return &h;
    }
    return nullptr;
}

void HostedRows::attachHost(ClsRecordset* host)
{
    if (m_host == host)
        return;
    if (m_host)
        m_host->removeListener(m_hostEvents.get());
    m_host = host;
    if (m_host)
        m_host->addListener(m_hostEvents.get());
}

qint16 HostedRows::MyOpenRecordset(std::optional<qint32> kind)
{
    try {
        const qint32 openMode = kind.value_or(State);
        // State 0 counts as nothing opened yet, so the binding runs even when the requested kind
        // is 0 as well.
        if (openMode != State || State == 0) {
            State = openMode;
            // A kind missing from the table leaves the list with no host and an empty key column,
            // which makes hostKey answer an empty text.
            const HostKind* h = hostKind(openMode);
            attachHost(h ? m_hosts.value(openMode, nullptr) : nullptr);
            m_hostKeyColumn = h ? h->keyColumn : QString();
            if (prepare(m_list, viewName()))
                return -1;
            m_list.FieldsInforName = viewName();
            (void)initScreenQuery(m_list);
        }
        opening();
        // Set at every opening, so the condition follows the user signed in now; for user 5 the
        // personal list gets "F_SHAREABLE=0 and F_CREATORID=5".
        m_list.DefaultCondition = IsPublic ? QStringLiteral("F_SHAREABLE=1")
                                           : QStringLiteral("F_SHAREABLE=0 and F_CREATORID=") + QString::number(userId());
        readRowsAndLand(m_list, m_kind.keyColumn);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void HostedRows::MyCloseRecordset()
{
    closeSources();
    attachHost(nullptr);
    m_hostKeyColumn.clear();
}

QString HostedRows::hostKey() const
{
    // Both are needed to read a key; an empty answer stands for no current record.
    if (!m_host || m_hostKeyColumn.isEmpty())
        return {};
    return currentKey(*m_host, m_hostKeyColumn).displayText();
}

qint32 HostedRows::userId()
{
    const client::MdlDataCenter* dc = session();
    return dc ? dc->UserID : -1;
}

QString HostedRows::loginName()
{
    const client::MdlDataCenter* dc = session();
    return dc ? dc->UserLoginName : QString();
}

void HostedRows::stampLoginName()
{
    if (datasource::ClsFields* f = fieldOf(m_list, QStringLiteral("CREATOR_LOGINNAME")))
        (void)f->SetValue(Variant::fromString(loginName()), 0);
}

bool HostedRows::moveRows(ClsRecordset& source, const QList<qint32>& rows, bool several)
{
    // For user 5 and several rows going to the personal list this gives
    // "F_SHAREABLE=0,F_CREATORID=5"; a move to the public list leaves the creator alone, however
    // many rows there are.
    const QString setList = IsPublic ? QStringLiteral("F_SHAREABLE=1")
        : several                    ? QStringLiteral("F_SHAREABLE=0,F_CREATORID=") + QString::number(userId())
                                     : QStringLiteral("F_SHAREABLE=0");
    // The lists change only once the transaction committed.
    auto move = SaveTransaction::open(AttachmentsTexts::text(AttachmentsTexts::Error));
    if (!move)
        return false;
    const qint32 written = move->run([&]() -> qint32 {
        for (qint32 row : rows) {
            const QString key = valueOf(source, m_kind.keyColumn, row).displayText();
            // A row without a key ends the run before the commit, so rows updated earlier in the
            // loop do not move either.
            if (key.isEmpty())
                return move->fail(records::Failed);
            // Only a negative answer counts as a failed call; an update that reports 0 rows lets
            // the loop go on.
            if (move->server().Update(m_kind.table, setList, QString(),
                                      m_kind.keyColumn + u'=' + sqlliteral::quoteText(key)) < 0)
                return move->failCall();
        }
        return move->commit();
    });
    return written == records::Saved;
}

} // namespace qv::attachments

