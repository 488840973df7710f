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

bool WriteItemOnce(proxy::DataCenter& server, const std::function<bool()>& writes)
{
    // A caller's transaction that was cut is the caller's to roll back and write again.
    if (server.InTransaction())
        return writes();
    for (int run = 1; run <= 2; ++run) {
        if (server.BeginTrans() < 0)
            return false;
        if (writes() && server.CommitTrans() >= 0)
            return true;
        const bool cut = TransactionCut(server);
        (void)server.RollbackTrans();
        if (!cut)
            return false;
    }
    return false;
}

} // namespace qv::sync
