// Blocks past the heap's threshold are mapped by the C library, which also grows them by moving
// the mapping.
#include "cellbuffer.h"

#include <cstdlib>
#include <new>

namespace qv::detail {

void* resizeCellStorage(void* data, std::size_t newBytes)
{
    if (newBytes == 0) {
        std::free(data);
        return nullptr;
    }
    void* moved = std::realloc(data, newBytes);
    if (!moved)
        throw std::bad_alloc();
    return moved;
}

} // namespace qv::detail
