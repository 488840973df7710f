// The process-wide share of spinning waits (kept out of the header: most of the tree includes it).
#include "spinwait.h"

#include <thread>

namespace qv::rpc::detail {

std::atomic<int>& SpinWait::spinning()
{
    static std::atomic<int> count{0};
    return count;
}

int SpinWait::maxSpinners()
{
    static const int most = std::max(1, int(std::thread::hardware_concurrency() / 4));
    return most;
}

} // namespace qv::rpc::detail
