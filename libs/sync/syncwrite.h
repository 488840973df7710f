// The database side of one item's writes in a run: in a transaction of their own, or the caller's
// when one is open. A transaction cut by a lost connection (the data server restarted and the
// session taken up again, the server having rolled the transaction back) is rolled back here too
// and its writes go once more, so a run cut by a restart goes on and applies each item's write once.
#pragma once

#include <functional>

namespace qv::proxy {
class DataCenter;
}

namespace qv::sync {

// Whether the session's last failure was its transaction cut by a lost connection.
[[nodiscard]] bool TransactionCut(proxy::DataCenter& server);

// True when writes answered true and their transaction committed (or is the caller's).
[[nodiscard]] bool WriteItemOnce(proxy::DataCenter& server, const std::function<bool()>& writes);

} // namespace qv::sync
