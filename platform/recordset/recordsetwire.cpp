// The recordset wire format, version 2 (all numbers little-endian):
//   "QVRS", quint16 version, quint8 flags (bit 0: open),
//   quint32 field count, per field: name (quint32 byte count + UTF-8), quint16 type,
//   qint32 defined size, quint8 nullable,
//   quint32 row count, then per field its column in bulk:
//     the kind of every cell (one byte each: 0 Empty, 1 Null, 2 Integer, 3 Long, 4 Single,
//     5 Double, 6 Currency, 7 Date, 8 String, 11 Boolean, 17 Byte, 18 Binary),
//     one 64-bit word per cell (the value in the column storage's canonical form, see
//     columndata.h; texts and binaries as offset << 32 | length),
//     quint64 text size and the column's texts, back to back in row order.
// Columns are written and read as whole arrays, so a frame costs little more than copying it.
// The reader checks every size against the bytes that remain before it reserves anything, checks
// every word against its kind (one canonical form per value, so accepted bytes write back the
// same), requires texts to lie in row order without gaps or overlaps and to be well-formed UTF-8,
// and refuses trailing bytes: garbage or a cut frame is reported rather than half read.
#include "recordset.h"
#include "recordsetpieces.h"
#include "columndata.h"
#include "recordsetdata.h"
#include "wirebuffer.h"

#include <QBuffer>
#include <QDataStream>

#include <climits>
#include <cstring>

namespace qv {

// Reaches the storage of columns for the wire code.
class ColumnWire {
public:
    static const detail::ColumnData& data(const Column& column) { return *column.m_d; }
    static detail::ColumnData& data(Column& column) { return *column.m_d; }
};

namespace {

using namespace detail;

constexpr char kMagic[4] = {'Q', 'V', 'R', 'S'};
// Smallest encoded size of a field description: empty name, type, size, nullable.
constexpr qsizetype kMinFieldBytes = 4 + 2 + 4 + 1;
// Bytes of one column beyond its cells: the text size.
constexpr qsizetype kColumnOverhead = 8;
constexpr qsizetype kCellBytes = 1 + 8;

ErrorInfo badFormat(const char* reason)
{
    return ErrorInfo::make(err::BadFormat,
                           QStringLiteral("The data is not a recordset: %1.").arg(QString::fromLatin1(reason)));
}

// Writes into storage sized beforehand.
class Cursor {
public:
    explicit Cursor(char* at) : m_at(at) {}
    template<class T>
    void put(T value)
    {
        const T le = qToLittleEndian(value);
        std::memcpy(m_at, &le, sizeof le);
        m_at += sizeof le;
    }
    void putBytes(const void* data, size_t size)
    {
        if (size > 0)
            std::memcpy(m_at, data, size);
        m_at += size;
    }

private:
    char* m_at;
};

// Magic, version, flags, fields and row count: small, so built apart and copied in.
QByteArray header(bool open, const QList<FieldInfo>& fields, int rowCount)
{
    QByteArray out;
    WireWriter w(out);
    w.putBytes(kMagic, sizeof kMagic);
    w.put(quint16(Recordset::WireVersion));
    w.put(quint8(open ? 1 : 0));
    w.put(quint32(fields.size()));
    for (const FieldInfo& field : fields) {
        w.putString(field.name);
        w.put(quint16(field.type));
        w.put(qint32(field.definedSize));
        w.put(quint8(field.nullable ? 1 : 0));
    }
    w.put(quint32(rowCount));
    w.finish();
    return out;
}

QByteArray header(const RecordsetData& d)
{
    return header(d.open, d.fields, d.rowCount);
}

qsizetype liveTextBytes(const ColumnData& c)
{
    return qsizetype(c.text.size()) - c.garbage;
}

void writeColumn(Cursor& out, const ColumnData& c)
{
    out.putBytes(c.kinds.data(), c.kinds.size());
    const bool bulk = c.packed && QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    if (bulk) {
        out.putBytes(c.words.data(), c.words.size() * sizeof(quint64));
    } else {
        // Texts renumbered in row order as they are written below.
        quint64 at = 0;
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            if (hasBytes(c.kinds[i])) {
                const quint64 length = quint64(textLength(c.words[i]));
                out.put(textWord(at, length));
                at += length;
            } else {
                out.put(c.words[i]);
            }
        }
    }
    out.put(quint64(liveTextBytes(c)));
    if (c.packed) {
        out.putBytes(c.text.data(), c.text.size());
        return;
    }
    for (size_t i = 0; i < c.kinds.size(); ++i) {
        if (hasBytes(c.kinds[i]))
            out.putBytes(c.text.data() + textOffset(c.words[i]), size_t(textLength(c.words[i])));
    }
}

// Whether a word is the one canonical form of a value of this kind.
bool canonicalWord(quint8 kind, quint64 word)
{
    switch (kind) {
    case KindEmpty:
    case KindNull: return word == 0;
    case KindBoolean: return word <= 1;
    case KindByte: return word <= 0xFF;
    case KindInteger: return qint64(word) == qint64(qint16(qint64(word)));
    case KindLong: return qint64(word) == qint64(qint32(qint64(word)));
    case KindSingle: return word <= 0xFFFFFFFFu;
    default: return true; // Double, Date, Currency: every word is a value
    }
}

// Reads one column of rowCount cells; the caller has checked that its cells fit in what remains.
bool readColumn(WireReader& r, qsizetype rowCount, Column& column, const char*& why)
{
    ColumnData& c = ColumnWire::data(column);
    const char* kinds = nullptr;
    const char* words = nullptr;
    quint64 textSize = 0;
    const char* text = nullptr;
    if (!r.getRaw(kinds, rowCount) || !r.getRaw(words, rowCount * 8) || !r.get(textSize)) {
        why = "truncated column";
        return false;
    }
    if (textSize > quint64(r.remaining()) || textSize > quint64(Column::MaxTextBytes) || !r.getRaw(text, qsizetype(textSize))) {
        why = "truncated texts";
        return false;
    }
    c.kinds.assign(reinterpret_cast<const quint8*>(kinds), reinterpret_cast<const quint8*>(kinds) + rowCount);
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // Copied as they lie (one pass, without zero-filling the array first).
        const auto* first = reinterpret_cast<const quint64*>(words);
        c.words.assign(first, first + rowCount);
    } else {
        c.words.resize(size_t(rowCount));
        for (qsizetype i = 0; i < rowCount; ++i)
            c.words[size_t(i)] = qFromLittleEndian<quint64>(words + i * 8);
    }
    quint64 at = 0;
    for (size_t i = 0; i < size_t(rowCount); ++i) {
        const quint8 kind = c.kinds[i];
        const quint64 word = c.words[i];
        if (!isKnownKind(kind)) {
            why = "unknown cell kind";
            return false;
        }
        if (!hasBytes(kind)) {
            if (!canonicalWord(kind, word)) {
                why = "malformed cell";
                return false;
            }
            continue;
        }
        const quint64 offset = quint64(textOffset(word));
        const quint64 length = quint64(textLength(word));
        if (offset != at || length > textSize - at) {
            why = "texts out of place";
            return false;
        }
        if (kind == KindString && !isValidUtf8(text + at, qsizetype(length))) {
            why = "malformed UTF-8";
            return false;
        }
        at += length;
    }
    if (at != textSize) {
        why = "texts out of place";
        return false;
    }
    c.text.assign(text, text + textSize);
    c.garbage = 0;
    c.packed = true;
    return true;
}

} // namespace

qsizetype Recordset::serializedSize() const
{
    const RecordsetData& d = *m_d;
    qsizetype size = header(d).size();
    for (const Column& column : d.columns)
        size += kColumnOverhead + qsizetype(d.rowCount) * kCellBytes + liveTextBytes(ColumnWire::data(column));
    return size;
}

void Recordset::serializeInto(char* out) const
{
    const RecordsetData& d = *m_d;
    const QByteArray head = header(d);
    Cursor cursor(out);
    cursor.putBytes(head.constData(), size_t(head.size()));
    for (const Column& column : d.columns)
        writeColumn(cursor, ColumnWire::data(column));
}

void serializePieces(const Recordset& recordset, const std::function<void(QByteArrayView run, bool stable)>& piece)
{
    piece(header(recordset.isOpen(), recordset.fields(), recordset.recordCount()), false);
    for (int i = 0; i < recordset.fieldCount(); ++i) {
        const ColumnData& c = ColumnWire::data(recordset.column(i));
        if (!c.packed || QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
            // Words and texts renumbered in row order: written apart, as serialize() would.
            QByteArray bytes(kColumnOverhead + qsizetype(c.kinds.size()) * kCellBytes + liveTextBytes(c), Qt::Uninitialized);
            Cursor cursor(bytes.data());
            writeColumn(cursor, c);
            piece(bytes, false);
            continue;
        }
        piece(QByteArrayView(reinterpret_cast<const char*>(c.kinds.data()), qsizetype(c.kinds.size())), true);
        piece(QByteArrayView(reinterpret_cast<const char*>(c.words.data()), qsizetype(c.words.size() * sizeof(quint64))),
              true);
        const quint64 textSize = qToLittleEndian(quint64(liveTextBytes(c)));
        piece(QByteArrayView(reinterpret_cast<const char*>(&textSize), sizeof textSize), false);
        piece(QByteArrayView(c.text.data(), qsizetype(c.text.size())), true);
    }
}

QByteArray Recordset::serialize() const
{
    QByteArray out(serializedSize(), Qt::Uninitialized);
    serializeInto(out.data());
    return out;
}

Result<Recordset> Recordset::deserialize(QByteArrayView data)
{
    WireReader r(data);
    const char* magic = nullptr;
    if (!r.getRaw(magic, sizeof kMagic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        return badFormat("no recordset header");
    quint16 version = 0;
    quint8 flags = 0;
    if (!r.get(version) || !r.get(flags))
        return badFormat("truncated header");
    if (version != WireVersion)
        return ErrorInfo::make(err::BadFormat,
                               QStringLiteral("The recordset was written in version %1, which this program "
                                              "does not read.")
                                   .arg(version));
    if (flags > 1)
        return badFormat("unknown flags");

    quint32 fieldCount = 0;
    if (!r.get(fieldCount))
        return badFormat("truncated header");
    if (qsizetype(fieldCount) > r.remaining() / kMinFieldBytes)
        return badFormat("more fields than bytes");
    QList<FieldInfo> fields;
    fields.reserve(qsizetype(fieldCount));
    for (quint32 i = 0; i < fieldCount; ++i) {
        FieldInfo field;
        quint16 type = 0;
        qint32 size = 0;
        quint8 nullable = 0;
        if (!r.getString(field.name) || !r.get(type) || !r.get(size) || !r.get(nullable))
            return badFormat("truncated field list");
        if (!isKnownVarType(type) || nullable > 1)
            return badFormat("unknown field type");
        field.type = VarType(type);
        field.definedSize = size;
        field.nullable = nullable != 0;
        fields.append(std::move(field));
    }

    quint32 rowCount = 0;
    if (!r.get(rowCount))
        return badFormat("truncated row count");
    if (rowCount > quint32(INT_MAX - 1))
        return badFormat("too many rows");
    if ((flags & 1) == 0 && (fieldCount != 0 || rowCount != 0))
        return badFormat("a closed recordset with content");
    // Every column takes nine bytes a cell and its text size: nothing is reserved for cells that
    // are not there.
    const qint64 columnBytes = qint64(rowCount) * kCellBytes + kColumnOverhead;
    if (fieldCount > 0 && columnBytes > r.remaining() / qint64(fieldCount))
        return badFormat("truncated rows");

    Recordset result;
    RecordsetData& d = *result.m_d;
    d.open = (flags & 1) != 0;
    d.fields = std::move(fields);
    d.columns.resize(fieldCount);
    for (Column& column : d.columns) {
        const char* why = nullptr;
        if (!readColumn(r, qsizetype(rowCount), column, why))
            return badFormat(why);
    }
    if (!r.atEnd())
        return badFormat("trailing bytes");
    d.rowCount = int(rowCount);
    result.m_pos = 0;
    return result;
}

// Inside QDataStream frames a recordset takes the form of a QByteArray holding its bytes. When the
// stream works on a memory buffer (as frames do), the bytes are written into and read from that
// buffer in place instead of through a temporary array.
QDataStream& operator<<(QDataStream& out, const Recordset& recordset)
{
    const qsizetype size = recordset.serializedSize();
    if (size >= qsizetype(0xFFFFFFFEu)) {
        out.setStatus(QDataStream::WriteFailed);
        return out;
    }
    if (auto* sink = dynamic_cast<RecordsetSink*>(out.device()); sink && out.status() == QDataStream::Ok) {
        out << quint32(size);
        sink->appendRecordset(recordset);
        return out;
    }
    auto* buffer = qobject_cast<QBuffer*>(out.device());
    if (!buffer || buffer->pos() != buffer->size() || out.status() != QDataStream::Ok) {
        const QByteArray bytes = recordset.serialize();
        return out << bytes;
    }
    out << quint32(size);
    QByteArray& target = buffer->buffer();
    const qint64 at = buffer->pos();
    // Room for what usually follows a recordset in a frame, so that it does not move the array again.
    target.reserve(at + size + 4096);
    target.resize(at + size);
    recordset.serializeInto(target.data() + at);
    buffer->seek(at + size);
    return out;
}

QDataStream& operator>>(QDataStream& in, Recordset& recordset)
{
    auto* buffer = qobject_cast<QBuffer*>(in.device());
    Result<Recordset> read = ErrorInfo::make(err::BadFormat);
    if (buffer && in.status() == QDataStream::Ok) {
        quint32 size = 0;
        in >> size;
        const qint64 at = buffer->pos();
        if (in.status() != QDataStream::Ok || qint64(size) > buffer->size() - at) {
            // A null array (all bits set) is no recordset either.
            in.setStatus(size == 0xFFFFFFFFu ? QDataStream::ReadCorruptData : QDataStream::ReadPastEnd);
            recordset = Recordset();
            return in;
        }
        read = Recordset::deserialize(QByteArrayView(buffer->data().constData() + at, qsizetype(size)));
        buffer->seek(at + qint64(size));
    } else {
        QByteArray bytes;
        in >> bytes;
        if (in.status() != QDataStream::Ok) {
            recordset = Recordset();
            return in;
        }
        read = Recordset::deserialize(bytes);
    }
    if (!read.ok()) {
        in.setStatus(QDataStream::ReadCorruptData);
        recordset = Recordset();
        return in;
    }
    recordset = std::move(read).value();
    return in;
}

} // namespace qv
