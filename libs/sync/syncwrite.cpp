// See syncwrite.h.
#include "syncwrite.h"

#include "proxy/datacenter.h"

namespace qv::sync {
namespace {
// The data proxies' "transaction lost with the connection" (DataHost 5885).
constexpr quint32 kTransactionCut = 0x80040385u;
} // namespace

bool TransactionCut(proxy::DataCenter& server)
{
    return quint32(server.ErrInfo().Number()) == kTransactionCut;
}

// A caller's transaction that was cut is the caller's to roll back and write again.
ItemTransaction::ItemTransaction(proxy::DataCenter& server) : m_server(server), m_callers(server.InTransaction()) {}

bool ItemTransaction::next()
{
    if (m_finished)
        return false;
    ++m_round;
    if (m_callers)
        return m_round == 1;
    if (m_round > 2 || m_server.BeginTrans() < 0) {
        m_finished = true;
        return false;
    }
    return true;
}

void ItemTransaction::end(bool ok)
{
    if (m_callers) {
        m_committed = ok;
        m_finished = true;
        return;
    }
    if (ok && m_server.CommitTrans() >= 0) {
        m_committed = true;
        m_finished = true;
        return;
    }
    const bool cut = TransactionCut(m_server);
    (void)m_server.RollbackTrans();
    if (!cut)
        m_finished = true;
}

} // namespace qv::sync
