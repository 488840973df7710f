#include "largeblocks.h"

#include "frame.h"

#include <malloc.h>

namespace qv::rpc {

void keepLargeBlocksOnHeap()
{
    // Setting either value also stops the library from moving its threshold on its own.
    mallopt(M_MMAP_THRESHOLD, int(kDefaultMaxPayload));
    mallopt(M_TRIM_THRESHOLD, int(kDefaultMaxPayload));
}

} // namespace qv::rpc
