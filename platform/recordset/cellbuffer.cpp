// Heap blocks for small buffers, mappings of their own for large ones; the size alone tells which.
#include "cellbuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace qv::detail {

namespace {

std::size_t pageSize()
{
    static const std::size_t size = std::size_t(::sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t pagesFor(std::size_t bytes)
{
    const std::size_t page = pageSize();
    return (bytes + page - 1) / page * page;
}

bool mappedSize(std::size_t bytes)
{
    return bytes >= cellMappedBytes;
}

void* mapFresh(std::size_t bytes)
{
    void* p = ::mmap(nullptr, pagesFor(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

} // namespace

void* resizeCellStorage(void* data, std::size_t oldBytes, std::size_t newBytes, std::size_t keepBytes)
{
    keepBytes = std::min({keepBytes, oldBytes, newBytes});
    const bool wasMapped = data && mappedSize(oldBytes);
    const bool willMap = newBytes > 0 && mappedSize(newBytes);
    if (wasMapped && willMap) {
        if (pagesFor(oldBytes) == pagesFor(newBytes))
            return data;
        void* moved = ::mremap(data, pagesFor(oldBytes), pagesFor(newBytes), MREMAP_MAYMOVE);
        if (moved == MAP_FAILED)
            throw std::bad_alloc();
        return moved;
    }
    if (!wasMapped && !willMap) {
        if (newBytes == 0) {
            std::free(data);
            return nullptr;
        }
        void* moved = std::realloc(data, newBytes);
        if (!moved)
            throw std::bad_alloc();
        return moved;
    }
    // Between the heap and a mapping: the kept bytes are copied once.
    void* fresh = nullptr;
    if (newBytes > 0) {
        fresh = willMap ? mapFresh(newBytes) : std::malloc(newBytes);
        if (!fresh)
            throw std::bad_alloc();
        if (keepBytes > 0)
            std::memcpy(fresh, data, keepBytes);
    }
    if (wasMapped)
        ::munmap(data, pagesFor(oldBytes));
    else
        std::free(data);
    return fresh;
}

} // namespace qv::detail
