// Small messages in the wire layout of QDataStream (version 6.4, big-endian), written into and read
// from plain memory. A QDataStream goes through a QIODevice for every number it reads or writes,
// which cost more than the rest of a short message's round trip; these write the same bytes and
// read them with the same outcome: a read past the end is ReadPastEnd, a string of an odd byte
// count is ReadCorruptData, the first failure sticks, and a length is believed only up to the
// bytes that are there (nothing is allocated for bytes that did not come).
//
// (Recordsets have a layout of their own, wirebuffer.h; the messages around them keep this one.)
//
// Kinds a plain reader cannot take (a recordset) are handed back: the reader stops as failed and
// needsStream() tells the caller to read the whole message through a QDataStream instead.
#pragma once

#include "errorinfo.h"
#include "variant.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QtEndian>

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

namespace detail {

// Whether count big-endian UTF-16 units at wire are the characters at have: eight a step where the
// machine has SSE2 (the bytes of each unit swapped in place, then compared as a block).
inline bool sameAsBigEndian(const char* wire, const QChar* have, qsizetype count)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wire + 2 * i));
        const __m128i swapped = _mm_or_si128(_mm_slli_epi16(units, 8), _mm_srli_epi16(units, 8));
        const __m128i mine = _mm_loadu_si128(reinterpret_cast<const __m128i*>(have + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(swapped, mine)) != 0xffff)
            return false;
    }
#endif
    for (; i < count; ++i) {
        if (qFromBigEndian<char16_t>(wire + 2 * i) != have[i].unicode())
            return false;
    }
    return true;
}

} // namespace detail

class ByteWriter {
public:
    // Appends to bytes (which keeps what it held).
    explicit ByteWriter(QByteArray& bytes) : m_bytes(bytes) {}

    ByteWriter& operator<<(quint8 v) { return put(v); }
    ByteWriter& operator<<(quint16 v) { return put(v); }
    ByteWriter& operator<<(qint16 v) { return put(v); }
    ByteWriter& operator<<(quint32 v) { return put(v); }
    ByteWriter& operator<<(qint32 v) { return put(v); }
    ByteWriter& operator<<(quint64 v) { return put(v); }
    ByteWriter& operator<<(qint64 v) { return put(v); }
    ByteWriter& operator<<(const QString& text)
    {
        if (text.isNull())
            return put(quint32(0xffffffffu));
        const qsizetype count = text.size();
        put(quint32(count * 2));
        char* at = room(count * 2);
        // constData(), not utf16(): that one makes a text over borrowed characters (a literal's) a
        // string of its own, with an allocation and a copy, to end it with a zero nobody reads here.
        qToBigEndian<char16_t>(reinterpret_cast<const char16_t*>(text.constData()), count, at);
        return *this;
    }
    ByteWriter& operator<<(const QByteArray& bytes)
    {
        if (bytes.isNull())
            return put(quint32(0xffffffffu));
        put(quint32(bytes.size()));
        if (!bytes.isEmpty())
            memcpy(room(bytes.size()), bytes.constData(), size_t(bytes.size()));
        return *this;
    }

private:
    template<class T>
    ByteWriter& put(T v)
    {
        qToBigEndian<T>(v, room(sizeof(T)));
        return *this;
    }
    char* room(qsizetype size)
    {
        // Within room the array already has (and owns alone), its size is moved on in place:
        // QByteArray::resize() is out of line, and a message asks for room at every number. The
        // terminating zero stays inside that room, where resize() keeps it too.
        auto& d = m_bytes.data_ptr();
        if (!d.needsDetach() && d.freeSpaceAtEnd() > size) {
            char* const at = d.data() + d.size;
            d.size += size;
            at[size] = '\0';
            return at;
        }
        const qsizetype at = m_bytes.size();
        if (at + size > m_bytes.capacity())
            m_bytes.reserve(qMax(at + size, 2 * m_bytes.capacity()));
        m_bytes.resize(at + size);
        return m_bytes.data() + at;
    }

    QByteArray& m_bytes;
};

class ByteReader {
public:
    // Reads bytes, which must outlive the reader.
    explicit ByteReader(const QByteArray& bytes) : m_at(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}
    ByteReader(const char* data, qsizetype size) : m_at(data), m_end(data + size) {}

    [[nodiscard]] QDataStream::Status status() const { return m_status; }
    // As QDataStream::setStatus: only the first failure is kept.
    void setStatus(QDataStream::Status status)
    {
        if (m_status == QDataStream::Ok)
            m_status = status;
    }
    [[nodiscard]] bool atEnd() const { return m_at == m_end; }
    [[nodiscard]] qint64 bytesLeft() const { return qint64(m_end - m_at); }
    // What follows needs a QDataStream: the reader stops here.
    void handToStream()
    {
        m_needsStream = true;
        setStatus(QDataStream::ReadCorruptData);
    }
    [[nodiscard]] bool needsStream() const { return m_needsStream; }

    ByteReader& operator>>(quint8& v) { get(v); return *this; }
    ByteReader& operator>>(quint16& v) { get(v); return *this; }
    ByteReader& operator>>(qint16& v) { get(v); return *this; }
    ByteReader& operator>>(quint32& v) { get(v); return *this; }
    ByteReader& operator>>(qint32& v) { get(v); return *this; }
    ByteReader& operator>>(quint64& v) { get(v); return *this; }
    ByteReader& operator>>(qint64& v) { get(v); return *this; }
    ByteReader& operator>>(QString& text)
    {
        text.clear();
        quint32 bytes = 0;
        if (!get(bytes) || bytes == 0xffffffffu)
            return *this;
        if (bytes == 0) {
            text = QString(QLatin1StringView(""));
            return *this;
        }
        if (bytes & 1) {
            setStatus(QDataStream::ReadCorruptData);
            return *this;
        }
        if (qint64(bytes) > bytesLeft())
            return pastEnd();
        text.resize(qsizetype(bytes / 2));
        qFromBigEndian<char16_t>(m_at, bytes / 2, text.data());
        m_at += bytes;
        return *this;
    }
    // As >> for a string, but text is left as it is (shared, not made again) when it already holds
    // the same characters: a name read again and again then costs no allocation.
    ByteReader& readKeeping(QString& text)
    {
        if (skipIfSame(text))
            return *this;
        return *this >> text;
    }
    // Moves past the next string and answers true when it holds the characters of `text` (not empty);
    // false, reading nothing, otherwise.
    bool skipIfSame(const QString& text)
    {
        const qsizetype count = text.size();
        if (m_status == QDataStream::Ok && count > 0 && bytesLeft() >= 4 + 2 * qint64(count)
            && qFromBigEndian<quint32>(m_at) == quint32(2 * count)) {
            const char* at = m_at + 4;
            if (detail::sameAsBigEndian(at, text.constData(), count)) {
                m_at = at + 2 * count;
                return true;
            }
        }
        return false;
    }
    ByteReader& operator>>(QByteArray& bytes)
    {
        bytes.clear();
        quint32 length = 0;
        if (!get(length) || length == 0xffffffffu)
            return *this;
        if (qint64(length) > bytesLeft())
            return pastEnd();
        bytes = QByteArray(m_at, qsizetype(length));
        m_at += length;
        return *this;
    }

private:
    template<class T>
    bool get(T& v)
    {
        v = 0;
        if (m_status != QDataStream::Ok)
            return false;
        if (bytesLeft() < qint64(sizeof(T))) {
            pastEnd();
            return false;
        }
        v = qFromBigEndian<T>(m_at);
        m_at += sizeof(T);
        return true;
    }
    // A short read takes what is left, as a device would.
    ByteReader& pastEnd()
    {
        m_at = m_end;
        setStatus(QDataStream::ReadPastEnd);
        return *this;
    }

    const char* m_at;
    const char* m_end;
    QDataStream::Status m_status = QDataStream::Ok;
    bool m_needsStream = false;
};

// How many bytes a reader still has, for checks of announced counts against what can be there.
[[nodiscard]] inline qint64 bytesLeft(const ByteReader& in)
{
    return in.bytesLeft();
}
[[nodiscard]] inline qint64 bytesLeft(const QDataStream& in)
{
    return in.device() ? in.device()->bytesAvailable() : 0;
}

namespace detail {
// A Variant of any kind in its wire form (variant.cpp).
ByteWriter& writeVariantValue(ByteWriter& out, const Variant& value);
} // namespace detail

// Variant and ErrorInfo in their one wire form (variant.cpp, errorinfo.cpp). A text, the kind most
// values of a call are, is written here without a call into the general writer.
inline ByteWriter& operator<<(ByteWriter& out, const Variant& value)
{
    if (value.type() == VarType::String)
        return out << quint16(VarType::String) << value.stringRef();
    return detail::writeVariantValue(out, value);
}
ByteReader& operator>>(ByteReader& in, Variant& value);
ByteWriter& operator<<(ByteWriter& out, const ErrorInfo& error);
ByteReader& operator>>(ByteReader& in, ErrorInfo& error);

} // namespace qv
