// ServerHealth: whether this data server may still change the database it is registered in. The
// server's watch of its registration writes it; every session reads it before a write. Lost: the
// registration's connection dropped and the server has not registered again yet (reads go on).
// Ended: it could not register again, and no session call is served any more.
#pragma once

#include <atomic>

namespace qv::datahost {

struct ServerHealth {
    std::atomic<bool> lost{false};
    std::atomic<bool> ended{false};
};

} // namespace qv::datahost
