// Growable storage of plain values for a column's kinds, words and texts. A small buffer lives on
// the heap; from cellMappedBytes on, a buffer has pages of its own that grow and shrink where they
// are (the kernel moves the mapping, nothing is copied) and go back to the system when it is freed.
// A column filled row by row thus never copies what it holds while it grows, is trimmed without a
// second copy beside the first, and leaves no freed blocks behind to keep the process large.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace qv::detail {

// Buffers of this many bytes or more have pages of their own.
inline constexpr std::size_t cellMappedBytes = 512 * 1024;

// Moves a buffer of oldBytes (null when 0) to newBytes, keeping its first keepBytes; answers the
// new place (null for 0 bytes). Throws std::bad_alloc when no memory is left.
[[nodiscard]] void* resizeCellStorage(void* data, std::size_t oldBytes, std::size_t newBytes, std::size_t keepBytes);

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
    ~CellBuffer() { (void)resizeCellStorage(m_data, m_capacity * sizeof(T), 0, 0); }

    void swap(CellBuffer& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] std::size_t capacity() const { return m_capacity; }
    [[nodiscard]] bool empty() const { return m_size == 0; }
    [[nodiscard]] T* data() { return m_data; }
    [[nodiscard]] const T* data() const { return m_data; }
    [[nodiscard]] T* begin() { return m_data; }
    [[nodiscard]] T* end() { return m_data + m_size; }
    [[nodiscard]] const T* begin() const { return m_data; }
    [[nodiscard]] const T* end() const { return m_data + m_size; }
    [[nodiscard]] T& operator[](std::size_t i) { return m_data[i]; }
    [[nodiscard]] const T& operator[](std::size_t i) const { return m_data[i]; }

    void reserve(std::size_t count)
    {
        if (count > m_capacity)
            setCapacity(count);
    }
    void push_back(T value)
    {
        if (m_size == m_capacity)
            grow(m_size + 1);
        m_data[m_size++] = value;
    }
    // Inserts [first, last), which must not lie in this buffer, before pos.
    void insert(const T* pos, const T* first, const T* last)
    {
        const std::size_t at = std::size_t(pos - m_data);
        const std::size_t count = std::size_t(last - first);
        if (count == 0)
            return;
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
        std::memmove(m_data + at, m_data + at + 1, (m_size - at - 1) * sizeof(T));
        --m_size;
    }
    // New cells are zero.
    void resize(std::size_t count)
    {
        reserve(count);
        if (count > m_size)
            std::memset(static_cast<void*>(m_data + m_size), 0, (count - m_size) * sizeof(T));
        m_size = count;
    }
    void clear() { m_size = 0; }
    // Replaces the content with [first, last), which must not lie in this buffer; sized exactly.
    void assign(const T* first, const T* last)
    {
        const std::size_t count = std::size_t(last - first);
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
    void grow(std::size_t need) { setCapacity(std::max({need, m_capacity * 2, std::size_t(16)})); }
    void setCapacity(std::size_t count)
    {
        m_data = static_cast<T*>(resizeCellStorage(m_data, m_capacity * sizeof(T), count * sizeof(T), m_size * sizeof(T)));
        m_capacity = count;
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace qv::detail
