// Small buffers on the heap; large ones in mappings that carry their mapped size in a header before
// the cells, kept for reuse when freed. The size a buffer asks for alone tells which.
#include "cellbuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace qv::detail {

namespace {

// Room before the cells for the mapping's size; keeps the cells aligned for any word.
constexpr std::size_t kHeader = 64;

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

char* baseOf(void* cells)
{
    return static_cast<char*>(cells) - kHeader;
}

std::size_t& mappedSize(char* base)
{
    return *reinterpret_cast<std::size_t*>(base);
}

void* cellsOf(char* base, std::size_t mapped)
{
    mappedSize(base) = mapped;
    return base + kHeader;
}

struct KeptBlocks {
    std::mutex mutex;
    std::vector<char*> bases; // oldest first
    std::size_t bytes = 0;
};

KeptBlocks& kept()
{
    // Never destroyed: buffers of static objects may be freed after it would have been.
    static KeptBlocks* blocks = new KeptBlocks;
    return *blocks;
}

void* mapFresh(std::size_t bytes)
{
    const std::size_t mapped = pagesFor(bytes + kHeader);
    void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    return cellsOf(static_cast<char*>(p), mapped);
}

// The smallest kept block with room for bytes, taken out of the kept ones; null when none has.
void* takeKept(std::size_t bytes)
{
    KeptBlocks& k = kept();
    const std::lock_guard lock(k.mutex);
    std::size_t best = k.bases.size();
    for (std::size_t i = 0; i < k.bases.size(); ++i) {
        const std::size_t mapped = mappedSize(k.bases[i]);
        if (mapped - kHeader >= bytes && (best == k.bases.size() || mapped < mappedSize(k.bases[best])))
            best = i;
    }
    if (best == k.bases.size())
        return nullptr;
    char* base = k.bases[best];
    k.bases.erase(k.bases.begin() + std::ptrdiff_t(best));
    k.bytes -= mappedSize(base);
    return base + kHeader;
}

// Keeps a freed block for reuse; the oldest go back to the system past cellKeptTotal.
void keep(void* cells)
{
    char* base = baseOf(cells);
    std::vector<std::pair<char*, std::size_t>> unmap;
    {
        KeptBlocks& k = kept();
        const std::lock_guard lock(k.mutex);
        if (mappedSize(base) > cellKeptTotal) {
            unmap.emplace_back(base, mappedSize(base));
        } else {
            k.bases.push_back(base);
            k.bytes += mappedSize(base);
            while (k.bytes > cellKeptTotal) {
                char* oldest = k.bases.front();
                k.bases.erase(k.bases.begin());
                k.bytes -= mappedSize(oldest);
                unmap.emplace_back(oldest, mappedSize(oldest));
            }
        }
    }
    for (const auto& [at, size] : unmap)
        ::munmap(at, size);
}

} // namespace

void* resizeCellStorage(void* data, std::size_t oldBytes, std::size_t newBytes, std::size_t keepBytes)
{
    keepBytes = std::min({keepBytes, oldBytes, newBytes});
    const bool wasMapped = data && oldBytes >= cellKeptBytes;
    const bool willMap = newBytes >= cellKeptBytes;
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
    if (wasMapped && willMap) {
        char* base = baseOf(data);
        const std::size_t mapped = mappedSize(base);
        if (newBytes <= mapped - kHeader) {
            // Growth within a block taken larger than asked costs nothing; a trim gives back the pages
            // past the cells.
            const std::size_t needed = pagesFor(newBytes + kHeader);
            if (newBytes < oldBytes && needed < mapped) {
                if (::mremap(base, mapped, needed, 0) == MAP_FAILED)
                    return data;
                mappedSize(base) = needed;
            }
            return data;
        }
        if (void* other = takeKept(newBytes)) {
            std::memcpy(other, data, keepBytes);
            keep(data);
            return other;
        }
        const std::size_t grown = pagesFor(newBytes + kHeader);
        void* moved = ::mremap(base, mapped, grown, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED)
            throw std::bad_alloc();
        return cellsOf(static_cast<char*>(moved), grown);
    }
    // Between the heap and a mapping: the kept bytes are copied once.
    void* fresh = nullptr;
    if (newBytes > 0) {
        if (willMap) {
            fresh = takeKept(newBytes);
            if (!fresh)
                fresh = mapFresh(newBytes);
        } else {
            fresh = std::malloc(newBytes);
            if (!fresh)
                throw std::bad_alloc();
        }
        if (keepBytes > 0)
            std::memcpy(fresh, data, keepBytes);
    }
    if (wasMapped)
        keep(data);
    else
        std::free(data);
    return fresh;
}

std::size_t keptCellBytes()
{
    KeptBlocks& k = kept();
    const std::lock_guard lock(k.mutex);
    return k.bytes;
}

} // namespace qv::detail
