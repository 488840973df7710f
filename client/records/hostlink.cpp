/*
 * Keeps one listener on at most one host list and passes the host's events to the functions the
 * controller gave. Naming a host only remembers it; attach and detach both go through follow,
 * where the listener changes hosts. A host that is destroyed first is forgotten here, so no later
 * call reaches it.
 */
#include "hostlink.h"

#include "clsrecordset.h"

namespace qv::records {

using datasource::ClsRecordset;

class HostLink::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(HostLink& owner) : m_owner(owner) {}
    void RecordPointerChange() override
    {
        if (m_owner.m_calls.moved)
            m_owner.m_calls.moved();
    }
    void ValueChange(qint32, qint32 col) override
    {
        if (m_owner.m_calls.valueChanged)
            m_owner.m_calls.valueChanged(col);
    }
    void dataSourceDestroyed(ClsRecordset* source) override
    {
        // Its listener list is gone with it: the host is only forgotten.
        if (m_owner.m_host == source) {
            m_owner.m_host = nullptr;
            m_owner.m_keyField.clear();
        }
        if (m_owner.m_named == source)
            m_owner.m_named = nullptr;
    }

private:
    HostLink& m_owner;
};

HostLink::HostLink(QString keyField, Calls calls)
    : m_keyName(std::move(keyField)), m_calls(std::move(calls)), m_events(std::make_unique<Events>(*this))
{
}

HostLink::~HostLink()
{
    // The host holds a bare pointer to m_events, so it must be taken off before that object is
    // freed.
    detach();
}

void HostLink::name(ClsRecordset* host)
{
    if (m_host && m_host != host)
        detach();
    m_named = host;
}

void HostLink::attach()
{
    follow(m_named);
}

void HostLink::detach()
{
    follow(nullptr);
}

void HostLink::follow(ClsRecordset* host)
{
    // Attaching again to the same host stops here, so the listener is not added twice.
    if (m_host == host)
        return;
    if (m_host)
        m_host->removeListener(m_events.get());
    m_host = host;
    if (m_host)
        m_host->addListener(m_events.get());
    m_keyField = m_host ? m_keyName : QString();
}

} // namespace qv::records
