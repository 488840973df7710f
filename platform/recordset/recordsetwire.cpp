// The recordset wire format (all numbers little-endian):
//   "QVRS", quint16 version (2, 3 or 4), quint8 flags (bit 0: open), from version 3 a quint8 origin
//   (where the recordset's first byte lies in the payload that carries it, modulo 8),
//   quint32 field count, per field: name (quint32 byte count + UTF-8), quint16 type,
//   qint32 defined size, quint8 nullable,
//   quint32 row count, then per field its column in bulk. Versions 2 and 3:
//     the kind of every cell (one byte each: 0 Empty, 1 Null, 2 Integer, 3 Long, 4 Single,
//     5 Double, 6 Currency, 7 Date, 8 String, 11 Boolean, 17 Byte, 18 Binary),
//     in version 3 zero bytes up to the next place at a multiple of 8 in the payload,
//     one 64-bit word per cell (the value in the column storage's wide canonical form, see
//     columndata.h; texts and binaries as offset << 32 | length),
//     quint64 text size and the column's texts, back to back in row order.
//   Version 4 starts each column with its layout byte: 0 wide, then the column as in version 3;
//   1 narrow (columndata.h), then quint8 value kind (0xFF: none), quint8 kind of every cell (0xFF:
//   the kinds follow, a byte a cell), the cells in the value kind's width (none without a value
//   kind; a text's is the end of its bytes), quint64 text size and the texts; 2 narrow with whole
//   numbers packed (Integer, Long or Currency in fewer bytes than the kind's), as 1 with a quint8
//   cell width (1, 2 or 4) after the value kind, the cells sign-extended when read.
// Recordsets inside frames travel in version 4: a payload held in memory is read in place, the
// recordset's columns borrowing their arrays where they lie in it, and the zero bytes put a wide
// column's words where an 8-byte number may lie (narrow cells are read with memcpy and need no
// place). Bytes of a recordset on their own (serialize(), which files hold) have no payload to be
// placed in and stay in version 2. Every version is read.
// Columns are written and read as whole arrays. The reader checks every size against the bytes that
// remain before it reserves anything, checks every cell against its kind (one canonical form per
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

#include <algorithm>
#include <climits>
#include <cstring>

namespace qv {

namespace {

using namespace detail;

constexpr char kMagic[4] = {'Q', 'V', 'R', 'S'};
// Version 3: the origin byte and zero bytes before each column's words.
constexpr quint16 kPlacedWireVersion = 3;
// Version 4: each column in its own layout.
constexpr quint16 kLayoutWireVersion = kFramedWireVersion;
// The origin given for bytes written in version 2.
constexpr qsizetype kUnplaced = -1;
// Smallest encoded size of a field description: empty name, type, size, nullable.
constexpr qsizetype kMinFieldBytes = 4 + 2 + 4 + 1;
// Bytes of one column beyond its cells: the text size.
constexpr qsizetype kColumnOverhead = 8;
constexpr qsizetype kCellBytes = 1 + 8;
// Version 4: a narrow column's layout, value kind and kind bytes before its cells.
constexpr qsizetype kNarrowHead = 3;
constexpr quint8 kLayoutWide = 0;
constexpr quint8 kLayoutNarrow = 1;
constexpr quint8 kLayoutPacked = 2;
constexpr quint8 kKindsFollow = 0xFF;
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
QByteArray header(bool open, const QList<FieldInfo>& fields, int rowCount, quint16 version, qsizetype origin)
{
    QByteArray out;
    WireWriter w(out);
    w.putBytes(kMagic, sizeof kMagic);
    w.put(version);
    w.put(quint8(open ? 1 : 0));
    if (version != Recordset::WireVersion)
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

qsizetype liveTextBytes(const ColumnData& c)
{
    return qsizetype(c.text.size()) - c.garbage;
}

// How one column goes out: the version's layout, and whether a narrow column writes its kinds even
// when every cell has one kind (see WirePlan).
struct ColumnPlan {
    quint16 version = Recordset::WireVersion;
    bool kinds = false;
};

// In version 4 a narrow column without kinds and cells (all Null, say) takes no bytes a row. The
// reader refuses more rows than bytes, so that a few bytes cannot announce millions of rows: when no
// column would take a byte a row, the first writes its kinds.
struct WirePlan {
    quint16 version = Recordset::WireVersion;
    qsizetype origin = kUnplaced;
    int kindsColumn = -1;

    WirePlan(const Recordset& recordset, quint16 v, qsizetype o) : version(v), origin(o)
    {
        if (version != kLayoutWireVersion || recordset.fieldCount() == 0 || recordset.recordCount() == 0)
            return;
        for (int i = 0; i < recordset.fieldCount(); ++i) {
            const ColumnData& c = ColumnWire::data(recordset.column(i));
            if (c.wide || !c.kinds.empty() || c.valueKind != kNoValueKind)
                return;
        }
        kindsColumn = 0;
    }
    [[nodiscard]] ColumnPlan column(int i) const { return {version, i == kindsColumn}; }
};

[[nodiscard]] bool narrowOnWire(const ColumnData& c, const ColumnPlan& plan)
{
    return plan.version == kLayoutWireVersion && !c.wide;
}

// Whether a narrow column's whole numbers lie in fewer bytes than their kind's.
[[nodiscard]] bool packedOnWire(const ColumnData& c)
{
    return c.valueKind != kNoValueKind && c.width < narrowWidth(c.valueKind);
}

// The bytes a column takes when it starts at offset.
qsizetype columnSize(const ColumnData& c, const ColumnPlan& plan, qsizetype origin, qsizetype offset)
{
    const qsizetype rows = c.count;
    if (narrowOnWire(c, plan)) {
        const bool kinds = plan.kinds || !c.kinds.empty();
        return kNarrowHead + (packedOnWire(c) ? 1 : 0) + (kinds ? rows : 0) + rows * c.width + kColumnOverhead
            + qsizetype(c.text.size());
    }
    const qsizetype layout = plan.version == kLayoutWireVersion ? 1 : 0;
    return layout + rows + wordPadding(origin, offset + layout + rows) + rows * 8 + kColumnOverhead + liveTextBytes(c);
}

// Hands a column's bytes, starting at offset, to give in order; a stable run lies in the column's
// storage, any other is valid only during the call.
template<class Emit>
void emitColumn(const ColumnData& c, const ColumnPlan& plan, qsizetype origin, qsizetype offset, Emit&& give)
{
    const qsizetype rows = c.count;
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    const auto run = [&](const void* data, qsizetype size, bool stable) {
        give(QByteArrayView(static_cast<const char*>(data), size), stable);
    };
    const quint64 textSize = qToLittleEndian(quint64(liveTextBytes(c)));
    if (narrowOnWire(c, plan)) {
        const bool kinds = plan.kinds || !c.kinds.empty();
        if (packedOnWire(c)) {
            const char head[kNarrowHead + 1] = {char(kLayoutPacked), char(c.valueKind), char(c.width),
                                                char(kinds ? kKindsFollow : c.uniformKind)};
            run(head, kNarrowHead + 1, false);
        } else {
            const char head[kNarrowHead] = {char(kLayoutNarrow), char(c.valueKind),
                                            char(kinds ? kKindsFollow : c.uniformKind)};
            run(head, kNarrowHead, false);
        }
        if (kinds && !c.kinds.empty()) {
            run(c.kinds.data(), rows, true);
        } else if (kinds) {
            const QByteArray same(rows, char(c.uniformKind));
            run(same.constData(), rows, false);
        }
        if (c.width > 0) {
            if (littleEndian || c.width == 1) {
                run(c.cells.data(), rows * c.width, true);
            } else {
                QByteArray swapped(c.cells.data(), rows * c.width);
                for (qsizetype i = 0; i < rows; ++i)
                    std::reverse(swapped.data() + i * c.width, swapped.data() + (i + 1) * c.width);
                run(swapped.constData(), swapped.size(), false);
            }
        }
        run(&textSize, sizeof textSize, false);
        run(c.text.data(), qsizetype(c.text.size()), true);
        return;
    }
    qsizetype at = offset;
    if (plan.version == kLayoutWireVersion) {
        static constexpr char wide = char(kLayoutWide);
        run(&wide, 1, false);
        ++at;
    }
    if (c.wide) {
        run(c.kinds.data(), rows, true);
    } else {
        QByteArray kinds(rows, Qt::Uninitialized);
        for (qsizetype i = 0; i < rows; ++i)
            kinds[i] = char(c.kindAt(size_t(i)));
        run(kinds.constData(), rows, false);
    }
    at += rows;
    static constexpr char zeros[8] = {};
    if (const qsizetype pad = wordPadding(origin, at); pad > 0)
        run(zeros, pad, false);
    if (c.wide && c.packed && littleEndian) {
        run(c.words.data(), rows * 8, true);
        run(&textSize, sizeof textSize, false);
        run(c.text.data(), qsizetype(c.text.size()), true);
        return;
    }
    // Words in their wide form, texts renumbered in row order as they are written below.
    QByteArray words(rows * 8, Qt::Uninitialized);
    Cursor out(words.data());
    quint64 textAt = 0;
    for (qsizetype i = 0; i < rows; ++i) {
        const quint64 word = c.wordAt(size_t(i));
        if (hasBytes(c.kindAt(size_t(i)))) {
            const quint64 length = quint64(textLength(word));
            out.put(textWord(textAt, length));
            textAt += length;
        } else {
            out.put(word);
        }
    }
    run(words.constData(), words.size(), false);
    run(&textSize, sizeof textSize, false);
    if (c.packed) {
        run(c.text.data(), qsizetype(c.text.size()), true);
        return;
    }
    // Gathered into one run: a run a cell would make a frame of countless pieces.
    QByteArray texts(liveTextBytes(c), Qt::Uninitialized);
    Cursor textOut(texts.data());
    for (qsizetype i = 0; i < rows; ++i) {
        if (hasBytes(c.kindAt(size_t(i)))) {
            const quint64 word = c.wordAt(size_t(i));
            textOut.putBytes(c.text.data() + textOffset(word), size_t(textLength(word)));
        }
    }
    run(texts.constData(), texts.size(), false);
}

// Hands a whole recordset's bytes to give (see emitColumn).
template<class Emit>
void emitRecordset(const Recordset& recordset, quint16 version, qsizetype origin, Emit&& give)
{
    const QByteArray head = header(recordset.isOpen(), recordset.fields(), recordset.recordCount(), version, origin);
    give(QByteArrayView(head), false);
    qsizetype offset = head.size();
    const WirePlan plan(recordset, version, origin);
    for (int i = 0; i < recordset.fieldCount(); ++i) {
        const ColumnData& c = ColumnWire::data(recordset.column(i));
        emitColumn(c, plan.column(i), origin, offset, give);
        offset += columnSize(c, plan.column(i), origin, offset);
    }
}

qsizetype wireSize(const Recordset& recordset, quint16 version, qsizetype origin)
{
    qsizetype size = header(recordset.isOpen(), recordset.fields(), recordset.recordCount(), version, origin).size();
    const WirePlan plan(recordset, version, origin);
    for (int i = 0; i < recordset.fieldCount(); ++i)
        size += columnSize(ColumnWire::data(recordset.column(i)), plan.column(i), origin, size);
    return size;
}

void writeWire(const Recordset& recordset, char* out, quint16 version, qsizetype origin)
{
    Cursor cursor(out);
    emitRecordset(recordset, version, origin,
                  [&](QByteArrayView run, bool) { cursor.putBytes(run.data(), size_t(run.size())); });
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
    bool narrow = false;
    quint8 valueKind = kNoValueKind;
    quint8 uniformKind = KindEmpty;
    quint8 width = 0;              // narrow: bytes a cell
    const quint8* kinds = nullptr; // null: every cell is of uniformKind (narrow only)
    const char* words = nullptr;   // wide: 8 bytes a cell; narrow: the width of valueKind a cell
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

bool readTexts(WireReader& r, ColumnBytes& col, const char*& why)
{
    if (!r.get(col.textSize)) {
        why = "truncated column";
        return false;
    }
    if (col.textSize > quint64(r.remaining()) || col.textSize > quint64(Column::MaxTextBytes)
        || !r.getRaw(col.text, qsizetype(col.textSize))) {
        why = "truncated texts";
        return false;
    }
    return true;
}

// Checks a text cell's bytes: in place after the one before (at), within the texts, and UTF-8 for a
// String.
bool checkText(const ColumnBytes& col, quint8 kind, quint64 offset, quint64 length, quint64& at, const char*& why)
{
    if (offset != at || length > col.textSize - at) {
        why = "texts out of place";
        return false;
    }
    if (kind == KindString && !isValidUtf8(col.text + at, qsizetype(length))) {
        why = "malformed UTF-8";
        return false;
    }
    at += length;
    return true;
}

// Reads and checks one column of rowCount cells in the wide layout; the caller has checked that
// its cells fit in what remains. origin is negative for version 2 (no zero bytes before the words).
bool readWideColumn(WireReader& r, qsizetype rowCount, qsizetype origin, ColumnBytes& col, const char*& why)
{
    const char* kinds = nullptr;
    const char* padding = nullptr;
    const qsizetype pad = origin < 0 ? 0 : wordPadding(origin, r.offset() + rowCount);
    if (!r.getRaw(kinds, rowCount) || !r.getRaw(padding, pad) || !r.getRaw(col.words, rowCount * 8)) {
        why = "truncated column";
        return false;
    }
    for (qsizetype i = 0; i < pad; ++i) {
        if (padding[i] != 0) {
            why = "malformed padding";
            return false;
        }
    }
    if (!readTexts(r, col, why))
        return false;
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
        if (!checkText(col, kind, quint64(textOffset(word)), quint64(textLength(word)), at, why))
            return false;
    }
    if (at != col.textSize) {
        why = "texts out of place";
        return false;
    }
    return true;
}

// Whether a narrow cell of width bytes (1, 2, 4 or 8) holds zeros only.
[[gnu::always_inline]] inline bool zeroCell(const char* cell, qsizetype width)
{
    switch (width) {
    case 1: return *cell == 0;
    case 2: return qFromUnaligned<quint16>(cell) == 0;
    case 4: return qFromUnaligned<quint32>(cell) == 0;
    default: return qFromUnaligned<quint64>(cell) == 0;
    }
}

// Reads and checks one narrow column (version 4, after its layout byte; packed: its cells' width
// follows the value kind).
bool readNarrowColumn(WireReader& r, qsizetype rowCount, bool packed, ColumnBytes& col, const char*& why)
{
    col.narrow = true;
    if (!r.get(col.valueKind) || (packed && !r.get(col.width)) || !r.get(col.uniformKind)) {
        why = "truncated column";
        return false;
    }
    const bool noValue = col.valueKind == kNoValueKind;
    if (!noValue && (!isKnownKind(col.valueKind) || isMissingKind(col.valueKind))) {
        why = "unknown cell kind";
        return false;
    }
    // Packed: whole numbers in 1, 2 or 4 bytes, fewer than their kind's.
    if (packed && (!isWholeKind(col.valueKind) || (col.width != 1 && col.width != 2 && col.width != 4)
                   || col.width >= narrowWidth(col.valueKind))) {
        why = "malformed column";
        return false;
    }
    if (!packed)
        col.width = quint8(narrowWidth(col.valueKind));
    const bool kindsFollow = col.uniformKind == kKindsFollow;
    // One form for each column: the kind of every cell is that of the values, or a missing kind
    // when there are none; kinds follow only for rows.
    if (kindsFollow ? rowCount == 0
                    : (noValue ? !isMissingKind(col.uniformKind) : col.uniformKind != col.valueKind)) {
        why = "unknown cell kind";
        return false;
    }
    const qsizetype width = col.width;
    const char* kinds = nullptr;
    if ((kindsFollow && !r.getRaw(kinds, rowCount)) || (width > 0 && rowCount > r.remaining() / width)
        || !r.getRaw(col.words, rowCount * width)) {
        why = "truncated column";
        return false;
    }
    if (!readTexts(r, col, why))
        return false;
    col.kinds = reinterpret_cast<const quint8*>(kinds);
    const bool texts = hasBytes(col.valueKind);
    // Texts of a String column are checked as one run of UTF-8, and each cell then only for
    // starting where a character starts: a call a cell cost more than the check itself.
    const bool strings = col.valueKind == KindString;
    if (strings && !isValidUtf8(col.text, qsizetype(col.textSize))) {
        why = "malformed UTF-8";
        return false;
    }
    if (!kindsFollow && !texts && col.valueKind != KindBoolean) {
        // Every cell a number of the width (or all missing): nothing a cell to check.
        if (col.textSize != 0) {
            why = "texts out of place";
            return false;
        }
        return true;
    }
    quint64 at = 0;
    for (qsizetype i = 0; i < rowCount; ++i) {
        const quint8 kind = kindsFollow ? col.kinds[i] : col.uniformKind;
        if (kind != col.valueKind && !isMissingKind(kind)) {
            why = "unknown cell kind";
            return false;
        }
        if (noValue)
            continue;
        const char* cell = col.words + i * width;
        if (texts) {
            const quint64 end = qFromLittleEndian<quint32>(cell);
            if (end < at) {
                why = "texts out of place";
                return false;
            }
            // A missing cell's end repeats the one before.
            if (isMissingKind(kind)) {
                if (end != at) {
                    why = "malformed cell";
                    return false;
                }
                continue;
            }
            if (end - at > col.textSize - at) {
                why = "texts out of place";
                return false;
            }
            if (strings && end > at && (quint8(col.text[at]) & 0xC0) == 0x80) {
                why = "malformed UTF-8";
                return false;
            }
            at = end;
            continue;
        }
        // Numbers: every value of the width is one, but a truth value is 0 or 1 and a missing
        // cell holds zeros.
        if (isMissingKind(kind) ? !zeroCell(cell, width) : col.valueKind == KindBoolean && quint8(*cell) > 1) {
            why = "malformed cell";
            return false;
        }
    }
    if (at != col.textSize) {
        why = "texts out of place";
        return false;
    }
    return true;
}

bool readColumn(WireReader& r, quint16 version, qsizetype rowCount, qsizetype origin, ColumnBytes& col, const char*& why)
{
    if (version != kLayoutWireVersion)
        return readWideColumn(r, rowCount, origin, col, why);
    quint8 layout = 0;
    if (!r.get(layout)) {
        why = "truncated column";
        return false;
    }
    if (layout == kLayoutNarrow || layout == kLayoutPacked)
        return readNarrowColumn(r, rowCount, layout == kLayoutPacked, col, why);
    if (layout != kLayoutWide) {
        why = "unknown column layout";
        return false;
    }
    if (rowCount > r.remaining() / kCellBytes) {
        why = "truncated column";
        return false;
    }
    return readWideColumn(r, rowCount, origin, col, why);
}

// Fills a column from checked bytes.
void fillColumn(Column& column, const ColumnBytes& col, qsizetype rowCount, const CellLender& lender)
{
    ColumnData& c = ColumnWire::data(column);
    c.count = rowCount;
    if (col.narrow) {
        c.wide = false;
        c.valueKind = col.valueKind;
        c.uniformKind = col.kinds ? quint8(KindEmpty) : col.uniformKind;
        c.width = col.width;
        if (col.kinds)
            take(c.kinds, reinterpret_cast<const char*>(col.kinds), rowCount, lender);
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian || c.width <= 1) {
            take(c.cells, col.words, rowCount * c.width, lender);
        } else {
            c.cells.assign(col.words, col.words + rowCount * c.width);
            for (qsizetype i = 0; i < rowCount; ++i)
                std::reverse(c.cells.data() + i * c.width, c.cells.data() + (i + 1) * c.width);
        }
    } else {
        c.wide = true;
        c.valueKind = kNoValueKind;
        take(c.kinds, reinterpret_cast<const char*>(col.kinds), rowCount, lender);
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            take(c.words, col.words, rowCount, lender);
        } else {
            c.words.resize(size_t(rowCount));
            for (qsizetype i = 0; i < rowCount; ++i)
                c.words[size_t(i)] = qFromLittleEndian<quint64>(col.words + i * 8);
        }
    }
    take(c.text, col.text, qsizetype(col.textSize), lender);
    c.garbage = 0;
    c.packed = true;
}

// Reads wire bytes of any version; with lenderBytes (the array that owns data) the large columns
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
    if (version != Recordset::WireVersion && version != kPlacedWireVersion && version != kLayoutWireVersion)
        return ErrorInfo::make(err::BadFormat,
                               QStringLiteral("The recordset was written in version %1, which this program "
                                              "does not read.")
                                   .arg(version));
    if (flags > 1)
        return badFormat("unknown flags");
    qsizetype origin = kUnplaced;
    if (version != Recordset::WireVersion) {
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
    if (version == kLayoutWireVersion) {
        // A column takes at least its head and text size, and the columns together a byte a row
        // (see WirePlan): nothing is reserved for cells that are not there.
        if (fieldCount > 0
            && (qint64(fieldCount) * (kNarrowHead + kColumnOverhead) > r.remaining() || qint64(rowCount) > r.remaining()))
            return badFormat("truncated rows");
    } else {
        // Every column takes nine bytes a cell and its text size.
        const qint64 columnBytes = qint64(rowCount) * kCellBytes + kColumnOverhead;
        if (fieldCount > 0 && columnBytes > r.remaining() / qint64(fieldCount))
            return badFormat("truncated rows");
    }

    // Every column is checked before any is taken, so refused bytes cost no storage.
    std::vector<ColumnBytes> columns(fieldCount);
    for (ColumnBytes& col : columns) {
        const char* why = nullptr;
        if (!readColumn(r, version, qsizetype(rowCount), origin, col, why))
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
    return wireSize(*this, WireVersion, kUnplaced);
}

void Recordset::serializeInto(char* out) const
{
    writeWire(*this, out, WireVersion, kUnplaced);
}

qsizetype framedSize(const Recordset& recordset, qsizetype at, quint16 version)
{
    return wireSize(recordset, version, at % 8);
}

void writeFramed(const Recordset& recordset, char* out, qsizetype at, quint16 version)
{
    writeWire(recordset, out, version, at % 8);
}

void serializePieces(const Recordset& recordset, qsizetype at,
                     const std::function<void(QByteArrayView run, bool stable)>& piece)
{
    emitRecordset(recordset, kFramedWireVersion, at % 8, piece);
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
    const ColumnData& c = ColumnWire::data(column);
    return c.words.borrowed() || c.cells.borrowed() || c.text.borrowed();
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
