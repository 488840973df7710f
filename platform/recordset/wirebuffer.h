// Little-endian writer and bounds-checked reader over a byte array, for the recordset wire format.
// The reader never reads past its end: every read reports whether the bytes were there, so a
// truncated or hostile buffer ends in a clean failure instead of a crash or a huge allocation.
// Texts travel as UTF-8 and must be well formed.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#include <cstring>

namespace qv::detail {

// Writes straight into the array's storage, growing it geometrically; finish() trims the unused
// tail and must be called before the array is used. Strings are encoded in place, without a temporary UTF-8 copy.
class WireWriter {
public:
    explicit WireWriter(QByteArray& out) : m_out(out), m_used(out.size()) {}
    WireWriter(const WireWriter&) = delete;
    WireWriter& operator=(const WireWriter&) = delete;

    template<class T>
    void put(T value)
    {
        const T le = qToLittleEndian(value);
        std::memcpy(room(sizeof le), &le, sizeof le);
        m_used += sizeof le;
    }
    void putBytes(const char* data, qsizetype size)
    {
        if (size > 0)
            std::memcpy(room(size), data, size_t(size));
        m_used += size;
    }
    // UTF-8 with a 32-bit byte count in front.
    void putString(const QString& text)
    {
        char* start = room(4 + m_utf8.requiredSpace(text.size()));
        char* end = m_utf8.appendToBuffer(start + 4, text);
        const quint32 size = qToLittleEndian(quint32(end - start - 4));
        std::memcpy(start, &size, 4);
        m_used += end - start;
    }
    void putByteArray(const QByteArray& bytes)
    {
        put(quint32(bytes.size()));
        putBytes(bytes.constData(), bytes.size());
    }
    // Trims the array to what was written; call it once at the end.
    void finish() { m_out.resize(m_used); }

private:
    // Room for n more bytes at the end of what was written.
    char* room(qsizetype n)
    {
        if (m_out.size() - m_used < n)
            m_out.resize(qMax(m_used + n, qMax(m_out.capacity(), qMax<qsizetype>(m_out.size() * 2, 256))));
        return m_out.data() + m_used;
    }

    QByteArray& m_out;
    qsizetype m_used;
    QStringEncoder m_utf8{QStringEncoder::Utf8};
};

class WireReader {
public:
    explicit WireReader(QByteArrayView in) : m_data(in.data()), m_size(in.size()) {}

    [[nodiscard]] qsizetype remaining() const { return m_size - m_pos; }
    // Bytes read so far.
    [[nodiscard]] qsizetype offset() const { return m_pos; }
    [[nodiscard]] bool atEnd() const { return m_pos == m_size; }

    template<class T>
    [[nodiscard]] bool get(T& value)
    {
        if (remaining() < qsizetype(sizeof(T)))
            return false;
        T le;
        std::memcpy(&le, m_data + m_pos, sizeof le);
        value = qFromLittleEndian(le);
        m_pos += sizeof le;
        return true;
    }
    [[nodiscard]] bool getRaw(const char*& data, qsizetype size)
    {
        if (size < 0 || remaining() < size)
            return false;
        data = m_data + m_pos;
        m_pos += size;
        return true;
    }
    [[nodiscard]] bool getString(QString& text)
    {
        quint32 size = 0;
        const char* data = nullptr;
        if (!get(size) || !getRaw(data, qsizetype(size)))
            return false;
        // Malformed UTF-8 means damaged bytes: refuse it rather than read replacement characters.
        text = m_utf8.decode(QByteArrayView(data, qsizetype(size)));
        if (m_utf8.hasError()) {
            m_utf8.resetState();
            return false;
        }
        return true;
    }
    [[nodiscard]] bool getByteArray(QByteArray& bytes)
    {
        quint32 size = 0;
        const char* data = nullptr;
        if (!get(size) || !getRaw(data, qsizetype(size)))
            return false;
        bytes = QByteArray(data, qsizetype(size));
        return true;
    }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

} // namespace qv::detail
