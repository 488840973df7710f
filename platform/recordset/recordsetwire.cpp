// The recordset wire format (all numbers little-endian):
//   "QVRS", quint16 version (2 or 3), quint8 flags (bit 0: open), in version 3 a quint8 origin
//   (where the recordset's first byte lies in the payload that carries it, modulo 8),
//   quint32 field count, per field: name (quint32 byte count + UTF-8), quint16 type,
//   qint32 defined size, quint8 nullable,
//   quint32 row count, then per field its column in bulk:
//     the kind of every cell (one byte each: 0 Empty, 1 Null, 2 Integer, 3 Long, 4 Single,
//     5 Double, 6 Currency, 7 Date, 8 String, 11 Boolean, 17 Byte, 18 Binary),
//     in version 3 zero bytes up to the next place at a multiple of 8 in the payload,
//     one 64-bit word per cell (the value in the column storage's canonical form, see
//     columndata.h; texts and binaries as offset << 32 | length),
//     quint64 text size and the column's texts, back to back in row order.
// Recordsets inside frames travel in version 3: a payload held in memory is read in place, the
// recordset's columns borrowing the kinds, words and texts where they lie in it, and the zero bytes
// put the words where an 8-byte number may lie. Bytes of a recordset on their own (serialize())
// have no payload to be placed in and stay in version 2. Both versions are read.
// Columns are written and read as whole arrays. The reader checks every size against the bytes that
// remain before it reserves anything, checks every word against its kind (one canonical form per
// value, so accepted bytes write back the same), requires texts to lie in row order without gaps or
// overlaps and to be well-formed UTF-8 and the zero bytes to be zero, and refuses trailing bytes:
// garbage or a cut frame is reported rather than half read.
#include "recordset.h"
#include "recordsetpieces.h"
#include "columndata.h"
#include "columnfiller.h"
#include "recordsetdata.h"
#include "wirebuffer.h"

#include <QBuffer>
#include <QDataStream>

#include <climits>
#include <cstring>

namespace qv {

namespace {

using namespace detail;

constexpr char kMagic[4] = {'Q', 'V', 'R', 'S'};
// Version 3: the origin byte and zero bytes before each column's words.
constexpr quint16 kPlacedWireVersion = 3;
// The origin given for bytes written in version 2.
constexpr qsizetype kUnplaced = -1;
// Smallest encoded size of a field description: empty name, type, size, nullable.
constexpr qsizetype kMinFieldBytes = 4 + 2 + 4 + 1;
// Bytes of one column beyond its cells: the text size.
constexpr qsizetype kColumnOverhead = 8;
constexpr qsizetype kCellBytes = 1 + 8;
// Arrays shorter than this are copied: borrowing them would keep a large payload alive for little.
constexpr qsizetype kSmallestBorrow = 4096;

// Zero bytes before a column's words that begin at offset of a recordset whose first byte lies at
// origin (modulo 8) in its payload; none in version 2.
qsizetype wordPadding(qsizetype origin, qsizetype offset)
{
    return origin == kUnplaced ? 0 : (8 - (origin + offset) % 8) % 8;
}

ErrorInfo badFormat(const char* reason)
{
    return ErrorInfo::make(err::BadFormat,
                           QStringLiteral("The data is not a recordset: %1.").arg(QString::fromLatin1(reason)));
}

// Writes into storage sized beforehand.
class Cursor {
public:
    explicit Cursor(char* at) : m_start(at), m_at(at) {}
    [[nodiscard]] qsizetype offset() const { return m_at - m_start; }
    void putZeros(qsizetype count)
    {
        std::memset(m_at, 0, size_t(count));
        m_at += count;
    }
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
    char* m_start;
    char* m_at;
};

// Magic, version, flags, fields and row count: small, so built apart and copied in.
QByteArray header(bool open, const QList<FieldInfo>& fields, int rowCount, qsizetype origin)
{
    QByteArray out;
    WireWriter w(out);
    w.putBytes(kMagic, sizeof kMagic);
    w.put(quint16(origin == kUnplaced ? Recordset::WireVersion : kPlacedWireVersion));
    w.put(quint8(open ? 1 : 0));
    if (origin != kUnplaced)
        w.put(quint8(origin % 8));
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

QByteArray header(const Recordset& recordset, qsizetype origin)
{
    return header(recordset.isOpen(), recordset.fields(), recordset.recordCount(), origin);
}

qsizetype liveTextBytes(const ColumnData& c)
{
    return qsizetype(c.text.size()) - c.garbage;
}

// Writes a column at the cursor, whose offset counts from the recordset's first byte.
void writeColumn(Cursor& out, const ColumnData& c, qsizetype origin)
{
    out.putBytes(c.kinds.data(), c.kinds.size());
    out.putZeros(wordPadding(origin, out.offset()));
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

// Where a column's arrays lie in the bytes read, checked but not yet taken.
struct ColumnBytes {
    const quint8* kinds = nullptr;
    const char* words = nullptr;
    const char* text = nullptr;
    quint64 textSize = 0;
};

// Takes count cells at data into buffer: borrowed where they lie when a lender keeps them and they
// are worth it, copied otherwise.
template<class T>
void take(CellBuffer<T>& buffer, const char* data, qsizetype count, const CellLender& lender)
{
    const auto* first = reinterpret_cast<const T*>(data);
    if (lender && count * qsizetype(sizeof(T)) >= kSmallestBorrow && CellBuffer<T>::canBorrow(data))
        buffer.borrow(first, size_t(count), lender);
    else if (count > 0)
        buffer.assign(first, first + count); // one pass, without zero-filling the array first
}

// Reads and checks one column of rowCount cells; the caller has checked that its cells fit in what
// remains. origin is negative for version 2 (no zero bytes before the words).
bool readColumn(WireReader& r, qsizetype rowCount, qsizetype origin, ColumnBytes& col, const char*& why)
{
    const char* kinds = nullptr;
    const char* padding = nullptr;
    const qsizetype pad = origin < 0 ? 0 : wordPadding(origin, r.offset() + rowCount);
    if (!r.getRaw(kinds, rowCount) || !r.getRaw(padding, pad) || !r.getRaw(col.words, rowCount * 8)
        || !r.get(col.textSize)) {
        why = "truncated column";
        return false;
    }
    for (qsizetype i = 0; i < pad; ++i) {
        if (padding[i] != 0) {
            why = "malformed padding";
            return false;
        }
    }
    if (col.textSize > quint64(r.remaining()) || col.textSize > quint64(Column::MaxTextBytes)
        || !r.getRaw(col.text, qsizetype(col.textSize))) {
        why = "truncated texts";
        return false;
    }
    col.kinds = reinterpret_cast<const quint8*>(kinds);
    quint64 at = 0;
    for (qsizetype i = 0; i < rowCount; ++i) {
        const quint8 kind = col.kinds[i];
        const quint64 word = qFromLittleEndian<quint64>(col.words + i * 8);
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
        if (offset != at || length > col.textSize - at) {
            why = "texts out of place";
            return false;
        }
        if (kind == KindString && !isValidUtf8(col.text + at, qsizetype(length))) {
            why = "malformed UTF-8";
            return false;
        }
        at += length;
    }
    if (at != col.textSize) {
        why = "texts out of place";
        return false;
    }
    return true;
}

// Fills a column from checked bytes.
void fillColumn(Column& column, const ColumnBytes& col, qsizetype rowCount, const CellLender& lender)
{
    ColumnData& c = ColumnWire::data(column);
    take(c.kinds, reinterpret_cast<const char*>(col.kinds), rowCount, lender);
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        take(c.words, col.words, rowCount, lender);
    } else {
        c.words.resize(size_t(rowCount));
        for (qsizetype i = 0; i < rowCount; ++i)
            c.words[size_t(i)] = qFromLittleEndian<quint64>(col.words + i * 8);
    }
    take(c.text, col.text, qsizetype(col.textSize), lender);
    c.garbage = 0;
    c.packed = true;
}

qsizetype wireSize(const Recordset& recordset, qsizetype origin)
{
    qsizetype size = header(recordset, origin).size();
    const qsizetype rows = recordset.recordCount();
    for (int i = 0; i < recordset.fieldCount(); ++i) {
        size += rows;
        size += wordPadding(origin, size) + rows * 8 + kColumnOverhead + liveTextBytes(ColumnWire::data(recordset.column(i)));
    }
    return size;
}

void writeWire(const Recordset& recordset, char* out, qsizetype origin)
{
    const QByteArray head = header(recordset, origin);
    Cursor cursor(out);
    cursor.putBytes(head.constData(), size_t(head.size()));
    for (int i = 0; i < recordset.fieldCount(); ++i)
        writeColumn(cursor, ColumnWire::data(recordset.column(i)), origin);
}

// Reads wire bytes of either version; with lenderBytes (the array that owns data) the large columns
// borrow their cells where they lie.
Result<Recordset> readWire(QByteArrayView data, const QByteArray* lenderBytes)
{
    WireReader r(data);
    const char* magic = nullptr;
    if (!r.getRaw(magic, sizeof kMagic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        return badFormat("no recordset header");
    quint16 version = 0;
    quint8 flags = 0;
    if (!r.get(version) || !r.get(flags))
        return badFormat("truncated header");
    if (version != Recordset::WireVersion && version != kPlacedWireVersion)
        return ErrorInfo::make(err::BadFormat,
                               QStringLiteral("The recordset was written in version %1, which this program "
                                              "does not read.")
                                   .arg(version));
    if (flags > 1)
        return badFormat("unknown flags");
    qsizetype origin = kUnplaced;
    if (version == kPlacedWireVersion) {
        quint8 place = 0;
        if (!r.get(place))
            return badFormat("truncated header");
        if (place > 7)
            return badFormat("malformed origin");
        origin = place;
    }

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

    // Every column is checked before any is taken, so refused bytes cost no storage.
    std::vector<ColumnBytes> columns(fieldCount);
    for (ColumnBytes& col : columns) {
        const char* why = nullptr;
        if (!readColumn(r, qsizetype(rowCount), origin, col, why))
            return badFormat(why);
    }
    if (!r.atEnd())
        return badFormat("trailing bytes");

    if ((flags & 1) == 0)
        return Recordset();
    const CellLender lender = lenderBytes ? std::make_shared<const QByteArray>(*lenderBytes) : CellLender();
    std::vector<Column> filled(fieldCount);
    for (quint32 i = 0; i < fieldCount; ++i)
        fillColumn(filled[i], columns[i], qsizetype(rowCount), lender);
    return Recordset::fromColumns(fields, std::move(filled), int(rowCount));
}


} // namespace

qsizetype Recordset::serializedSize() const
{
    return wireSize(*this, kUnplaced);
}

void Recordset::serializeInto(char* out) const
{
    writeWire(*this, out, kUnplaced);
}

qsizetype framedSize(const Recordset& recordset, qsizetype at)
{
    return wireSize(recordset, at % 8);
}

void writeFramed(const Recordset& recordset, char* out, qsizetype at)
{
    writeWire(recordset, out, at % 8);
}

void serializePieces(const Recordset& recordset, qsizetype at,
                     const std::function<void(QByteArrayView run, bool stable)>& piece)
{
    at %= 8;
    const QByteArray head = header(recordset, at);
    qsizetype offset = head.size();
    piece(head, false);
    static constexpr char zeros[8] = {};
    for (int i = 0; i < recordset.fieldCount(); ++i) {
        const ColumnData& c = ColumnWire::data(recordset.column(i));
        const qsizetype rows = qsizetype(c.kinds.size());
        const qsizetype pad = wordPadding(at, offset + rows);
        const qsizetype columnSize = rows + pad + rows * 8 + kColumnOverhead + liveTextBytes(c);
        if (!c.packed || QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
            // Words and texts renumbered in row order: written apart, as serialize() would.
            QByteArray bytes(columnSize, Qt::Uninitialized);
            Cursor cursor(bytes.data());
            // The cursor counts from this column; the padding counts from the recordset's start.
            writeColumn(cursor, c, at + offset);
            piece(bytes, false);
            offset += columnSize;
            continue;
        }
        piece(QByteArrayView(reinterpret_cast<const char*>(c.kinds.data()), rows), true);
        if (pad > 0)
            piece(QByteArrayView(zeros, pad), false);
        piece(QByteArrayView(reinterpret_cast<const char*>(c.words.data()), rows * qsizetype(sizeof(quint64))), true);
        const quint64 textSize = qToLittleEndian(quint64(liveTextBytes(c)));
        piece(QByteArrayView(reinterpret_cast<const char*>(&textSize), sizeof textSize), false);
        piece(QByteArrayView(c.text.data(), qsizetype(c.text.size())), true);
        offset += columnSize;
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
    return readWire(data, nullptr);
}

bool readsInPlace(const Column& column)
{
    return ColumnWire::data(column).words.borrowed();
}

Result<Recordset> deserializeInPlace(const QByteArray& payload, qsizetype at, qsizetype size)
{
    if (at < 0 || size < 0 || size > payload.size() - at)
        return badFormat("truncated recordset");
    const QByteArrayView bytes(payload.constData() + at, size);
    // Bytes that the array does not own (raw data) might go before the recordset does: copied.
    QByteArray lender = payload; // shares the bytes
    if (!lender.data_ptr().isMutable())
        return readWire(bytes, nullptr);
    return readWire(bytes, &lender);
}

// Inside QDataStream frames a recordset takes the form of a QByteArray holding its bytes. When the
// stream works on a memory buffer (as frames do), the bytes are written into and read from that
// buffer in place instead of through a temporary array, and the recordset read keeps its columns in
// the frame's bytes.
namespace {

// Where a recordset written next (after its 4-byte size) lies in the payload that carries it.
qsizetype nextPayloadPlace(QIODevice* device)
{
    if (const auto* sink = dynamic_cast<const RecordsetSink*>(device))
        return qsizetype(sink->payloadPosition()) + 4;
    if (!device)
        return 0;
    return qsizetype(device->pos() + 4 - device->property(kPayloadStartProperty).toLongLong());
}

} // namespace

Result<Recordset> readRecordsetBytes(QDataStream& in, quint32 size)
{
    if (auto* buffer = qobject_cast<QBuffer*>(in.device())) {
        const qint64 at = buffer->pos();
        Result<Recordset> read = deserializeInPlace(buffer->data(), qsizetype(at), qsizetype(size));
        buffer->seek(at + qint64(size));
        return read;
    }
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (in.readRawData(bytes.data(), int(size)) != int(size)) {
        in.setStatus(QDataStream::ReadPastEnd);
        return badFormat("truncated recordset");
    }
    return deserializeInPlace(bytes, 0, bytes.size());
}

QDataStream& operator<<(QDataStream& out, const Recordset& recordset)
{
    const qsizetype place = nextPayloadPlace(out.device());
    const qsizetype size = framedSize(recordset, place);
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
        QByteArray bytes(size, Qt::Uninitialized);
        writeFramed(recordset, bytes.data(), place);
        return out << bytes;
    }
    out << quint32(size);
    QByteArray& target = buffer->buffer();
    const qint64 at = buffer->pos();
    // Room for what usually follows a recordset in a frame, so that it does not move the array again.
    target.reserve(at + size + 4096);
    target.resize(at + size);
    writeFramed(recordset, target.data() + at, place);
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
        if (in.status() != QDataStream::Ok || qint64(size) > buffer->size() - buffer->pos()) {
            // A null array (all bits set) is no recordset either.
            in.setStatus(size == 0xFFFFFFFFu ? QDataStream::ReadCorruptData : QDataStream::ReadPastEnd);
            recordset = Recordset();
            return in;
        }
        read = readRecordsetBytes(in, size);
    } else {
        QByteArray bytes;
        in >> bytes;
        if (in.status() != QDataStream::Ok) {
            recordset = Recordset();
            return in;
        }
        read = deserializeInPlace(bytes, 0, bytes.size());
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
