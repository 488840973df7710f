/*
 * Keeps a part's rows in step with the document list they belong to. A listener on the host calls
 * MyOpenRecordset at each move, and that reads the rows again through the key documentKey
 * supplies. State is 0 until the first successful preparation, and until then host changes read
 * nothing.
 */
#include "documentpart.h"

#include "quotefields.h"

#include "clsrecordset.h"

#include <exception>

namespace qv::quotes {

using datasource::ClsRecordset;

class DocumentPart::HostEvents : public datasource::ClsRecordsetListener {
public:
    explicit HostEvents(DocumentPart& owner) : m_owner(owner) {}
    void RecordPointerChange() override
    {
        if (m_owner.State != 0)
            (void)m_owner.MyOpenRecordset(m_owner.State);
    }
    void dataSourceDestroyed(ClsRecordset* source) override
    {
        // Forgets a host that is being destroyed, so that setHost later calls no removeListener on
        // a dead list.
        if (m_owner.m_host == source)
            m_owner.m_host = nullptr;
    }

private:
    DocumentPart& m_owner;
};

DocumentPart::DocumentPart(QString hostKeyField, QString keyField, QObject* parent)
    : QObject(parent), m_hostKeyField(std::move(hostKeyField)), m_keyField(std::move(keyField)),
      m_hostEvents(std::make_unique<HostEvents>(*this))
{
}

DocumentPart::~DocumentPart()
{
    setHost(nullptr);
}

void DocumentPart::setHost(ClsRecordset* host)
{
    // Setting the same host again neither registers the listener twice nor reads the rows again.
    if (m_host == host)
        return;
    if (m_host)
        m_host->removeListener(m_hostEvents.get());
    m_host = host;
    if (m_host)
        m_host->addListener(m_hostEvents.get());
    if (State != 0)
        (void)MyOpenRecordset(State);
}

QString DocumentPart::documentKey() const
{
    return hostKeyOf(m_host, m_hostKeyField);
}

bool DocumentPart::refusesLocked()
{
    // No host, no row or an unset F_LOCKED counts as not locked, and nothing is said.
    if (!m_host || isQueryOrNothing(*m_host) || m_host->Rows() == 0 || !isSet(valueOf(*m_host, QStringLiteral("F_LOCKED"))))
        return false;
    inform(QuotesTexts::Locked);
    return true;
}

qint16 DocumentPart::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        (void)scope;
        ClsRecordset& ds = mainSource();
        if (State == 0) {
            // On failure State stays 0, so the next opening prepares the definitions again.
            if (prepare(ds, scopeOf(1)->fields))
                return -1;
            State = 1;
        }
        ds.UserOpenMode = datasource::Enum_UserMode::U_User;
        (void)ds.InitDataSource();
        (void)landOn(ds, m_keyField, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace qv::quotes
