// Growable storage of plain values for a column's kinds, words and texts. A small buffer lives on
// the heap; from cellKeptBytes on, a buffer is a mapping of its own, and a freed one is kept for the
// next large buffer (up to cellKeptTotal in all): a read that filled fresh pages would pay a page
// fault for each, which on a virtual machine costs far more than copying the bytes, and the C
// library's heaps give such blocks back as soon as they are empty. A kept block taken for a buffer
// may be larger than asked, and then absorbs its growth; a buffer trimmed to its size gives back the
// pages past it, so a held recordset keeps only what it holds.
//
// A buffer may also borrow cells that lie elsewhere (a received frame's column arrays), kept alive
// by their lender: it reads them where they are and copies them into storage of its own before
// anything writes, so the lender's bytes are never changed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace qv::detail {

// Keeps borrowed cells alive (a frame's bytes, say) while a buffer reads them.
using CellLender = std::shared_ptr<const void>;

// Buffers of this many bytes or more are mappings of their own. Low enough that a large read's
// arrays leave the heap early: each heap step of their growth left its freed block behind in the
// heap (which the programs do not trim), about 5 MB for a 100,000 x 20 read.
inline constexpr std::size_t cellKeptBytes = 64 * 1024;
// Freed mappings kept for reuse, at most, in all.
inline constexpr std::size_t cellKeptTotal = 256u * 1024 * 1024;

// Moves a buffer of oldBytes (null when 0) to newBytes, keeping its first keepBytes; answers the
// new place (null for 0 bytes). Throws std::bad_alloc when no memory is left.
[[nodiscard]] void* resizeCellStorage(void* data, std::size_t oldBytes, std::size_t newBytes, std::size_t keepBytes);
// The bytes of freed mappings kept for reuse now.
[[nodiscard]] std::size_t keptCellBytes();

template<class T>
class CellBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    CellBuffer() = default;
    CellBuffer(const CellBuffer& other) { assign(other.begin(), other.end()); }
    CellBuffer(CellBuffer&& other) noexcept { swap(other); }
    CellBuffer& operator=(const CellBuffer& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    CellBuffer& operator=(CellBuffer&& other) noexcept
    {
        CellBuffer gone(std::move(*this));
        swap(other);
        return *this;
    }
    ~CellBuffer() { release(); }

    void swap(CellBuffer& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_lender, other.m_lender);
    }

    // Whether count cells at data may be borrowed: they must lie where a T may.
    [[nodiscard]] static bool canBorrow(const void* data)
    {
        return reinterpret_cast<std::uintptr_t>(data) % alignof(T) == 0;
    }
    // Reads count cells at data (see canBorrow) in place from now on; lender keeps them alive.
    void borrow(const T* data, std::size_t count, CellLender lender)
    {
        release();
        m_data = const_cast<T*>(data); // never written through: every change owns first
        m_size = count;
        m_capacity = count;
        m_lender = std::move(lender);
    }
    [[nodiscard]] bool borrowed() const { return m_lender != nullptr; }

    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] std::size_t capacity() const { return m_capacity; }
    [[nodiscard]] bool empty() const { return m_size == 0; }
    [[nodiscard]] T* data() { own(); return m_data; }
    [[nodiscard]] const T* data() const { return m_data; }
    [[nodiscard]] T* begin() { own(); return m_data; }
    [[nodiscard]] T* end() { own(); return m_data + m_size; }
    [[nodiscard]] const T* begin() const { return m_data; }
    [[nodiscard]] const T* end() const { return m_data + m_size; }
    [[nodiscard]] T& operator[](std::size_t i) { own(); return m_data[i]; }
    [[nodiscard]] const T& operator[](std::size_t i) const { return m_data[i]; }

    void reserve(std::size_t count)
    {
        if (count > m_capacity)
            setCapacity(count);
    }
    // A borrowed buffer is always full, so its first push copies it out. Inline with the growth
    // kept apart: a large read pushes millions of cells, and the call was a good part of each.
    [[gnu::always_inline]] void push_back(T value)
    {
        if (m_size == m_capacity) [[unlikely]]
            grow(m_size + 1);
        m_data[m_size++] = value;
    }
    // Appends count cells at first, which must not lie in this buffer (a borrowed buffer is full,
    // so any cells copy it out first).
    [[gnu::always_inline]] void append(const T* first, std::size_t count)
    {
        if (m_size + count > m_capacity) [[unlikely]]
            grow(m_size + count);
        if (count > 0)
            std::memcpy(static_cast<void*>(m_data + m_size), first, count * sizeof(T));
        m_size += count;
    }
    // Grows by count cells, growing as append does, and answers the first of them: they hold
    // anything until the caller writes them (all of them, before anything else reads the buffer).
    [[nodiscard]] T* extend(std::size_t count)
    {
        if (m_size + count > m_capacity)
            grow(m_size + count);
        T* first = m_data + m_size;
        m_size += count;
        return first;
    }
    // Inserts [first, last), which must not lie in this buffer, before pos.
    void insert(const T* pos, const T* first, const T* last)
    {
        const std::size_t at = std::size_t(pos - m_data);
        const std::size_t count = std::size_t(last - first);
        if (count == 0)
            return;
        own();
        if (m_size + count > m_capacity)
            grow(m_size + count);
        std::memmove(m_data + at + count, m_data + at, (m_size - at) * sizeof(T));
        std::memcpy(m_data + at, first, count * sizeof(T));
        m_size += count;
    }
    void insert(const T* pos, T value) { insert(pos, &value, &value + 1); }
    void erase(const T* pos)
    {
        const std::size_t at = std::size_t(pos - m_data);
        own();
        std::memmove(m_data + at, m_data + at + 1, (m_size - at - 1) * sizeof(T));
        --m_size;
    }
    // New cells are zero.
    void resize(std::size_t count)
    {
        own();
        reserve(count);
        if (count > m_size)
            std::memset(static_cast<void*>(m_data + m_size), 0, (count - m_size) * sizeof(T));
        m_size = count;
    }
    void clear()
    {
        if (m_lender)
            release();
        m_size = 0;
    }
    // Replaces the content with [first, last), which must not lie in this buffer; sized exactly.
    void assign(const T* first, const T* last)
    {
        const std::size_t count = std::size_t(last - first);
        if (m_lender)
            release();
        if (count != m_capacity) {
            m_size = 0;
            setCapacity(count);
        }
        if (count > 0)
            std::memcpy(m_data, first, count * sizeof(T));
        m_size = count;
    }
    void shrink_to_fit()
    {
        if (m_capacity > m_size)
            setCapacity(m_size);
    }

    friend bool operator==(const CellBuffer& a, const CellBuffer& b)
    {
        return a.m_size == b.m_size && (a.m_size == 0 || std::memcmp(a.m_data, b.m_data, a.m_size * sizeof(T)) == 0);
    }

private:
    [[gnu::noinline]] void grow(std::size_t need) { setCapacity(std::max({need, m_capacity * 2, std::size_t(16)})); }
    void setCapacity(std::size_t count)
    {
        if (m_lender) {
            // Borrowed cells are copied out, never resized where they lie.
            T* fresh = static_cast<T*>(resizeCellStorage(nullptr, 0, count * sizeof(T), 0));
            m_size = std::min(m_size, count);
            if (m_size > 0)
                std::memcpy(static_cast<void*>(fresh), m_data, m_size * sizeof(T));
            m_data = fresh;
            m_lender.reset();
        } else {
            m_data = static_cast<T*>(resizeCellStorage(m_data, m_capacity * sizeof(T), count * sizeof(T), m_size * sizeof(T)));
        }
        m_capacity = count;
    }
    // Storage of its own before a write.
    void own()
    {
        if (m_lender)
            setCapacity(m_size);
    }
    // Empty, and nothing held.
    void release()
    {
        if (m_lender)
            m_lender.reset();
        else
            (void)resizeCellStorage(m_data, m_capacity * sizeof(T), 0, 0);
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    CellLender m_lender; // set while the cells are borrowed
};

} // namespace qv::detail
