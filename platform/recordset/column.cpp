// Column storage. Loading and appending keep a column narrow (columndata.h); the first change in
// place turns it wide. There a changed or removed text leaves its old bytes behind as garbage, and
// the buffer is packed again once garbage makes up most of it, so edits stay cheap without letting a
// long-edited column grow without bound.
#include "column.h"
#include "columndata.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace qv {

using namespace detail;

namespace {

struct Encoded {
    quint8 kind = KindEmpty;
    quint64 word = 0;
    QByteArrayView bytes; // String and Binary
    QByteArray utf8;      // keeps a String's UTF-8 alive
};

Encoded encode(const Variant& v)
{
    Encoded e;
    e.kind = kindOfType(v.type());
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null: break;
    case VarType::Boolean: e.word = v.toBoolean().value() ? 1 : 0; break;
    case VarType::Byte: e.word = v.toByte().value(); break;
    case VarType::Integer: e.word = quint64(qint64(v.toInteger().value())); break;
    case VarType::Long: e.word = quint64(qint64(v.toLong().value())); break;
    case VarType::Single: e.word = std::bit_cast<quint32>(v.toSingle().value()); break;
    case VarType::Double: e.word = std::bit_cast<quint64>(v.toDouble().value()); break;
    case VarType::Date: e.word = std::bit_cast<quint64>(v.toDate().value()); break;
    case VarType::Currency: e.word = quint64(v.toCurrency().value().scaled()); break;
    case VarType::String:
        e.utf8 = v.stringRef().toUtf8();
        e.bytes = e.utf8;
        break;
    case VarType::Binary:
        e.utf8 = v.binary();
        e.bytes = e.utf8;
        break;
    }
    return e;
}

// Appends bytes to the text buffer and answers the cell's word; nullopt-like false when full.
bool storeBytes(ColumnData& d, QByteArrayView bytes, quint64& word)
{
    const qsizetype at = qsizetype(d.text.size());
    if (bytes.size() > Column::MaxTextBytes - at)
        return false;
    d.text.append(bytes.data(), std::size_t(bytes.size()));
    word = textWord(quint64(at), quint64(bytes.size()));
    return true;
}

// Rewrites the text buffer in row order without garbage.
void pack(ColumnData& d)
{
    CellBuffer<char> text;
    text.reserve(d.text.size() - size_t(d.garbage));
    for (size_t i = 0; i < d.kinds.size(); ++i) {
        if (!hasBytes(d.kinds[i]))
            continue;
        const qsizetype offset = textOffset(d.words[i]);
        const qsizetype length = textLength(d.words[i]);
        const qsizetype at = qsizetype(text.size());
        text.insert(text.end(), d.text.begin() + offset, d.text.begin() + offset + length);
        d.words[i] = textWord(quint64(at), quint64(length));
    }
    d.text = std::move(text);
    d.garbage = 0;
    d.packed = true;
}

void forget(ColumnData& d, size_t row)
{
    if (!hasBytes(d.kinds[row]))
        return;
    d.garbage += textLength(d.words[row]);
    d.packed = false;
}

void packWhenWasteful(ColumnData& d)
{
    if (d.garbage > 4096 && d.garbage * 2 > qsizetype(d.text.size()))
        pack(d);
}

// Appends an encoded value; false (nothing stored) when a text would not fit.
bool appendEncoded(ColumnData& d, const Encoded& e)
{
    quint64 word = e.word;
    if (hasBytes(e.kind) && !storeBytes(d, e.bytes, word))
        return false;
    d.append(e.kind, word);
    return true;
}

// Appends the bytes of a text or binary cell; false (nothing stored) when they would not fit.
bool appendBytes(ColumnData& d, quint8 kind, const char* data, qsizetype size)
{
    const qsizetype at = qsizetype(d.text.size());
    if (size > Column::MaxTextBytes - at)
        return false;
    d.text.append(data, std::size_t(size));
    appendCell(d, kind, quint32(at + size), textWord(quint64(at), quint64(size)));
    return true;
}

} // namespace

namespace detail {

void ColumnData::append(quint8 kind, quint64 word)
{
    if (wide) {
        kinds.push_back(kind);
        words.push_back(word);
        ++count;
        return;
    }
    const bool missing = isMissingKind(kind);
    if (!missing && valueKind != kNoValueKind && kind != valueKind) {
        // Two value kinds meet: only the wide layout holds both.
        widen();
        append(kind, word);
        return;
    }
    if (kinds.empty() && count > 0 && kind != uniformKind) {
        // The first cell of another kind: from now on every cell says its kind. The kinds are made
        // at the reserved size at once (a loader's first Null comes early), not grown by doubling.
        kinds.reserve(size_t(std::max(reserved, count + 1)));
        kinds.resize(size_t(count));
        std::memset(kinds.data(), uniformKind, size_t(count));
    }
    if (count == 0)
        uniformKind = kind;
    if (!missing && valueKind == kNoValueKind) {
        // The first value: the cells before it (all missing) get their width now, zero (no text
        // lies before them either).
        valueKind = kind;
        width = quint8(narrowWidth(kind));
        cells.reserve(size_t(std::max(reserved, count + 1)) * width);
        cells.resize(size_t(count) * width);
    }
    if (!kinds.empty())
        kinds.push_back(kind);
    if (valueKind != kNoValueKind) {
        if (hasBytes(valueKind)) {
            const quint32 end = missing ? (count == 0 ? 0 : textEnd(size_t(count - 1)))
                                        : quint32(textOffset(word) + textLength(word));
            cells.append(reinterpret_cast<const char*>(&end), 4);
        } else {
            // A packed column takes a value that does not fit its cells in its kind's width again.
            if (!missing && width < narrowWidth(valueKind) && wholeWidth(qint64(word), qint64(word)) > width)
                unpackWhole();
            // The word's low bytes are the narrow value (little-endian words, see widenNumber).
            const quint64 le = qToLittleEndian(word);
            char bytes[8];
            std::memcpy(bytes, &le, 8);
            if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian)
                std::reverse(bytes, bytes + width);
            cells.append(bytes, width);
        }
    }
    ++count;
}

void ColumnData::packWhole()
{
    if (wide || count == 0 || !isWholeKind(valueKind))
        return;
    const char* in = cells.data();
    qint64 low = 0;
    qint64 high = 0;
    for (size_t i = 0; i < size_t(count); ++i) {
        const qint64 v = readWhole(in + i * width, width);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    const int packed = wholeWidth(low, high);
    if (packed >= width)
        return;
    // Narrower cells are written ahead of the ones still to read, so in place is safe.
    char* out = cells.data();
    for (size_t i = 0; i < size_t(count); ++i)
        writeWhole(out + i * size_t(packed), packed, readWhole(out + i * width, width));
    cells.resize(size_t(count) * size_t(packed));
    width = quint8(packed);
}

void ColumnData::unpackWhole()
{
    const int natural = narrowWidth(valueKind);
    if (wide || width == 0 || width >= natural)
        return;
    CellBuffer<char> out;
    out.reserve(size_t(std::max(reserved, count + 1)) * size_t(natural));
    char* to = out.extend(size_t(count) * size_t(natural));
    for (size_t i = 0; i < size_t(count); ++i)
        writeWhole(to + i * size_t(natural), natural, readWhole(cells.data() + i * width, width));
    cells = std::move(out);
    width = quint8(natural);
}

void ColumnData::widen()
{
    if (wide)
        return;
    CellBuffer<quint64> wideWords;
    wideWords.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        wideWords.push_back(wordAt(size_t(i)));
    if (kinds.empty() && count > 0) {
        kinds.resize(size_t(count));
        std::memset(kinds.data(), uniformKind, size_t(count));
    }
    words = std::move(wideWords);
    cells = CellBuffer<char>();
    wide = true;
    valueKind = kNoValueKind;
    width = 0;
    garbage = 0;
    packed = true;
}

namespace {

// Appends count bytes of value (no call with nothing to write: memset's pointer may be null then).
template<class T>
void appendFilled(CellBuffer<T>& buffer, size_t count, int value)
{
    static_assert(sizeof(T) == 1);
    if (count > 0)
        std::memset(buffer.extend(count), value, count);
}

// ColumnData::appendColumn for two narrow columns with one value kind between them, or none: each
// array is appended whole instead of a cell at a time, since reads of 100,000 rows arrive in parts.
void appendNarrow(ColumnData& d, const ColumnData& s)
{
    const size_t rows = size_t(d.count);
    const size_t more = size_t(s.count);
    // Arrays made only now are made at the reserved size at once, as ColumnData::append makes them.
    const size_t room = std::max(size_t(d.reserved), rows + more);
    if (!d.kinds.empty() || !s.kinds.empty() || (rows > 0 && d.uniformKind != s.uniformKind)) {
        if (d.kinds.empty()) {
            // From now on every cell says its kind: d's rows first, all of the one kind they had.
            d.kinds.reserve(room);
            appendFilled(d.kinds, rows, d.uniformKind);
        }
        if (s.kinds.empty())
            appendFilled(d.kinds, more, s.uniformKind);
        else
            d.kinds.append(s.kinds.data(), more);
    } else if (rows == 0) {
        d.uniformKind = s.uniformKind;
    }
    if (d.valueKind == kNoValueKind && s.valueKind != kNoValueKind) {
        // The first values: d's cells (all missing) get their width now, zero (no text lies before
        // them either).
        d.valueKind = s.valueKind;
        d.width = s.width;
        d.cells.reserve(room * d.width);
        appendFilled(d.cells, rows * d.width, 0);
    }
    // Whole numbers packed into more bytes than d's cells: d takes its kind's width first.
    if (s.width > d.width)
        d.unpackWhole();
    // No width: no values on either side, and the kinds say it all.
    const size_t width = d.width;
    if (width > 0 && !hasBytes(d.valueKind)) {
        if (s.width == width) {
            d.cells.append(s.cells.data(), more * width);
        } else if (s.width > 0) {
            char* out = d.cells.extend(more * width);
            for (size_t i = 0; i < more; ++i)
                writeWhole(out + i * width, int(width), readWhole(s.cells.data() + i * s.width, s.width));
        } else {
            appendFilled(d.cells, more * width, 0);
        }
    } else if (width > 0) {
        // s's ends count from its first text, which now follows d's last. Without a value kind s
        // has no texts, and each of its cells ends where d's texts do.
        const quint32 shift = quint32(d.text.size());
        const bool ends = s.width > 0;
        char* out = d.cells.extend(more * 4);
        for (size_t i = 0; i < more; ++i) {
            const quint32 end = ends ? s.textEnd(i) + shift : shift;
            std::memcpy(out + i * 4, &end, 4);
        }
        d.text.append(s.text.data(), s.text.size());
    }
    d.count += s.count;
}

// Appends row i of s to d, its text copied to d's end.
void appendCellOf(ColumnData& d, const ColumnData& s, size_t i)
{
    const quint8 kind = s.kindAt(i);
    quint64 word = s.wordAt(i);
    if (hasBytes(kind)) {
        const qsizetype at = qsizetype(d.text.size());
        d.text.append(s.text.data() + textOffset(word), size_t(textLength(word)));
        word = textWord(quint64(at), quint64(textLength(word)));
    }
    d.append(kind, word);
}

// ColumnData::appendColumn a cell at a time, for a wide column on either side or two value kinds:
// append() widens the column where a loader's appends would.
void appendEach(ColumnData& d, const ColumnData& s)
{
    for (size_t i = 0; i < size_t(s.count); ++i)
        appendCellOf(d, s, i);
}

} // namespace

void ColumnData::appendColumn(const ColumnData& other)
{
    if (other.count == 0)
        return;
    const auto oneValueKind = [&] {
        return valueKind == other.valueKind || valueKind == kNoValueKind || other.valueKind == kNoValueKind;
    };
    // A column without cells takes the other's layout afresh, whatever layout or value kind it had.
    if (count == 0 && !other.wide && (wide || (valueKind != kNoValueKind && valueKind != other.valueKind)))
        clear();
    if (!wide && !other.wide && oneValueKind())
        appendNarrow(*this, other);
    else
        appendEach(*this, other);
}

void ColumnData::clear()
{
    wide = false;
    uniformKind = KindEmpty;
    valueKind = kNoValueKind;
    width = 0;
    count = 0;
    kinds = CellBuffer<quint8>();
    words = CellBuffer<quint64>();
    cells = CellBuffer<char>();
    text = CellBuffer<char>();
    garbage = 0;
    packed = true;
}

} // namespace detail

Column::Column() : m_d(new ColumnData) {}

Column::Column(qsizetype size, const Variant& fill) : m_d(new ColumnData)
{
    resize(size, fill);
}

Column::Column(const Column&) = default;
Column::Column(Column&&) noexcept = default;
Column& Column::operator=(const Column&) = default;
Column& Column::operator=(Column&&) noexcept = default;
Column::~Column() = default;

qsizetype Column::size() const
{
    return m_d->count;
}

VarType Column::typeAt(qsizetype row) const
{
    if (row < 0 || row >= size())
        return VarType::Empty;
    return typeOfKind(m_d->kindAt(size_t(row)));
}

bool Column::isMissing(qsizetype row) const
{
    return row < 0 || row >= size() || isMissingKind(m_d->kindAt(size_t(row)));
}

QByteArrayView Column::bytes(qsizetype row) const
{
    const ColumnData& d = *m_d;
    if (row < 0 || row >= size() || !hasBytes(d.kindAt(size_t(row))))
        return {};
    const quint64 word = d.wordAt(size_t(row));
    return QByteArrayView(d.text.data() + textOffset(word), textLength(word));
}

Variant Column::value(qsizetype row) const
{
    const ColumnData& d = *m_d;
    if (row < 0 || row >= size())
        return {};
    const quint8 kind = d.kindAt(size_t(row));
    const quint64 word = d.wordAt(size_t(row));
    switch (kind) {
    case KindNull: return Variant::null();
    case KindBoolean: return Variant::fromBoolean(word != 0);
    case KindByte: return Variant::fromByte(quint8(word));
    case KindInteger: return Variant::fromInteger(qint16(qint64(word)));
    case KindLong: return Variant::fromLong(qint32(qint64(word)));
    case KindSingle: return Variant::fromSingle(std::bit_cast<float>(quint32(word)));
    case KindDouble: return Variant::fromDouble(std::bit_cast<double>(word));
    case KindDate: return Variant::fromDate(std::bit_cast<double>(word));
    case KindCurrency: return Variant::fromCurrency(Currency::fromScaled(qint64(word)));
    case KindString: {
        const char* at = d.text.data() + textOffset(word);
        return Variant::fromString(QString::fromUtf8(at, textLength(word)));
    }
    case KindBinary: return Variant::fromBinary(QByteArray(d.text.data() + textOffset(word), textLength(word)));
    default: return {};
    }
}

std::optional<double> Column::dateAt(qsizetype row) const
{
    if (row < 0 || row >= size())
        return std::nullopt;
    return m_d->dateAt(size_t(row));
}

std::optional<qint64> Column::wholeAt(qsizetype row) const
{
    if (row < 0 || row >= size())
        return std::nullopt;
    return m_d->wholeAt(size_t(row));
}

std::optional<qint64> Column::scaledCurrencyAt(qsizetype row) const
{
    if (row < 0 || row >= size())
        return std::nullopt;
    return m_d->scaledCurrencyAt(size_t(row));
}

bool Column::set(qsizetype row, const Variant& value)
{
    if (row < 0 || row >= size())
        return false;
    const Encoded e = encode(value);
    ColumnData& d = *m_d;
    d.widen();
    quint64 word = e.word;
    if (hasBytes(e.kind) && !storeBytes(d, e.bytes, word))
        return false;
    forget(d, size_t(row));
    if (hasBytes(e.kind))
        d.packed = false;
    d.kinds[size_t(row)] = e.kind;
    d.words[size_t(row)] = word;
    packWhenWasteful(d);
    return true;
}

bool Column::append(const Variant& value)
{
    return appendEncoded(*m_d, encode(value));
}

bool Column::insert(qsizetype row, const Variant& value)
{
    if (row < 0 || row > size())
        return false;
    if (row == size())
        return append(value);
    const Encoded e = encode(value);
    ColumnData& d = *m_d;
    d.widen();
    quint64 word = e.word;
    if (hasBytes(e.kind)) {
        if (!storeBytes(d, e.bytes, word))
            return false;
        d.packed = false;
    }
    d.kinds.insert(d.kinds.begin() + row, e.kind);
    d.words.insert(d.words.begin() + row, word);
    ++d.count;
    return true;
}

bool Column::appendColumn(const Column& other)
{
    if (&other == this) {
        // Reads a copy that shares the cells: the write below then works on storage of its own.
        const Column cells = other;
        return appendColumn(cells);
    }
    if (!canAppendColumn(other))
        return false;
    if (other.size() > 0)
        m_d->appendColumn(*other.m_d);
    return true;
}

bool Column::canAppendColumn(const Column& other) const
{
    const ColumnData& s = *other.m_d;
    // Only the other's live texts are appended; this column's garbage stays where it lies.
    return qsizetype(s.text.size()) - s.garbage <= MaxTextBytes - qsizetype(m_d->text.size());
}

void Column::remove(qsizetype row)
{
    if (row < 0 || row >= size())
        return;
    ColumnData& d = *m_d;
    d.widen();
    forget(d, size_t(row));
    d.kinds.erase(d.kinds.begin() + row);
    d.words.erase(d.words.begin() + row);
    --d.count;
    packWhenWasteful(d);
}

void Column::resize(qsizetype newSize, const Variant& fill)
{
    if (newSize < 0)
        newSize = 0;
    ColumnData& d = *m_d;
    const qsizetype old = d.count;
    if (newSize == 0) {
        d.clear();
        return;
    }
    if (newSize <= old) {
        d.widen();
        for (qsizetype i = newSize; i < old; ++i)
            forget(d, size_t(i));
        d.kinds.resize(size_t(newSize));
        d.words.resize(size_t(newSize));
        d.count = newSize;
        packWhenWasteful(d);
        return;
    }
    const Encoded e = encode(fill);
    if (d.wide) {
        d.kinds.reserve(size_t(newSize));
        d.words.reserve(size_t(newSize));
    } else {
        d.reserved = std::max(d.reserved, newSize);
        d.kinds.reserve(d.kinds.empty() ? 0 : size_t(newSize));
        d.cells.reserve(size_t(newSize) * d.width);
    }
    for (qsizetype i = old; i < newSize; ++i) {
        // A fill text that no longer fits leaves Null behind rather than stopping half way.
        if (!appendEncoded(d, e))
            d.append(KindNull, 0);
    }
}

void Column::reserve(qsizetype cells, qsizetype textBytes)
{
    ColumnData& d = *m_d;
    if (cells > 0) {
        if (d.wide) {
            d.kinds.reserve(size_t(cells));
            d.words.reserve(size_t(cells));
        } else {
            // The width is known once the first value comes.
            d.reserved = std::max(d.reserved, cells);
            if (!d.kinds.empty())
                d.kinds.reserve(size_t(cells));
            d.cells.reserve(size_t(cells) * d.width);
        }
    }
    if (textBytes > 0)
        d.text.reserve(size_t(qMin(textBytes, MaxTextBytes)));
}

void Column::squeeze()
{
    if (const ColumnData& c = *std::as_const(m_d); !c.wide && isWholeKind(c.valueKind) && c.count > 0)
        m_d->packWhole();
    const ColumnData& c = *std::as_const(m_d);
    // Only worth a copy when a good part of the storage is spare.
    const auto spare = [](const auto& buffer) { return buffer.capacity() > buffer.size() + buffer.size() / 8; };
    if (!spare(c.kinds) && !spare(c.words) && !spare(c.cells) && !spare(c.text))
        return;
    ColumnData& d = *m_d;
    d.kinds.shrink_to_fit();
    d.words.shrink_to_fit();
    d.cells.shrink_to_fit();
    d.text.shrink_to_fit();
}

void Column::appendNull()
{
    m_d->append(KindNull, 0);
}

void Column::appendByte(quint8 value)
{
    appendCell(*m_d, KindByte, value, value);
}

void Column::appendInteger(qint16 value)
{
    appendCell(*m_d, KindInteger, value, quint64(qint64(value)));
}

void Column::appendLong(qint32 value)
{
    appendCell(*m_d, KindLong, value, quint64(qint64(value)));
}

void Column::appendDouble(double value)
{
    appendCell(*m_d, KindDouble, value, std::bit_cast<quint64>(value));
}

void Column::appendDate(double day)
{
    appendCell(*m_d, KindDate, day, std::bit_cast<quint64>(day));
}

void Column::appendCurrency(qint64 scaled)
{
    appendCell(*m_d, KindCurrency, scaled, quint64(scaled));
}

void Column::appendBoolean(bool value)
{
    appendCell(*m_d, KindBoolean, quint8(value ? 1 : 0), value ? 1 : 0);
}

bool Column::appendText(const char* utf8, qsizetype size)
{
    return appendBytes(*m_d, KindString, utf8, size);
}

bool Column::appendBinary(const char* data, qsizetype size)
{
    return appendBytes(*m_d, KindBinary, data, size);
}

namespace {

// picked() for a narrow column: its cells copied in their width, texts in their new order.
void pickNarrow(const ColumnData& s, const std::vector<int>& rows, ColumnData& d)
{
    const size_t n = rows.size();
    const size_t width = s.width;
    d.valueKind = s.valueKind;
    d.uniformKind = s.uniformKind;
    d.width = s.width;
    d.count = qsizetype(n);
    if (!s.kinds.empty()) {
        d.kinds.resize(n);
        quint8* kinds = d.kinds.data();
        for (size_t i = 0; i < n; ++i)
            kinds[i] = s.kinds[size_t(rows[i])];
    }
    if (width == 0)
        return;
    d.cells.resize(n * width);
    char* out = d.cells.data();
    if (hasBytes(s.valueKind)) {
        d.text.reserve(s.text.size());
        for (size_t i = 0; i < n; ++i) {
            const size_t row = size_t(rows[i]);
            const quint32 start = row == 0 ? 0 : s.textEnd(row - 1);
            d.text.append(s.text.data() + start, s.textEnd(row) - start);
            const quint32 end = quint32(d.text.size());
            std::memcpy(out + i * 4, &end, 4);
        }
        return;
    }
    const char* in = s.cells.data();
    for (size_t i = 0; i < n; ++i)
        std::memcpy(out + i * width, in + size_t(rows[i]) * width, width);
}

} // namespace

Column Column::picked(const std::vector<int>& rows) const
{
    const ColumnData& s = *m_d;
    Column result;
    ColumnData& d = *result.m_d;
    if (!s.wide) {
        pickNarrow(s, rows, d);
        return result;
    }
    d.reserved = qsizetype(rows.size());
    if (s.text.size() > 0)
        d.text.reserve(s.text.size() - size_t(s.garbage)); // the source's were within the limit, so these are too
    for (int row : rows)
        appendCellOf(d, s, size_t(row));
    return result;
}

qsizetype Column::byteSize() const
{
    const ColumnData& d = *m_d;
    return qsizetype(sizeof(ColumnData) + d.kinds.capacity() + d.words.capacity() * sizeof(quint64)
                     + d.cells.capacity() + d.text.capacity());
}

bool operator==(const Column& a, const Column& b)
{
    if (a.m_d == b.m_d)
        return true;
    const ColumnData& x = *a.m_d;
    const ColumnData& y = *b.m_d;
    if (x.count != y.count)
        return false;
    for (size_t i = 0; i < size_t(x.count); ++i) {
        const quint8 kind = x.kindAt(i);
        if (kind != y.kindAt(i))
            return false;
        if (hasBytes(kind)) {
            if (a.bytes(qsizetype(i)) != b.bytes(qsizetype(i)))
                return false;
            continue;
        }
        const quint64 wx = x.wordAt(i);
        const quint64 wy = y.wordAt(i);
        if (kind == KindDouble || kind == KindDate) {
            // Compared as numbers, as Variant does (0.0 equals -0.0).
            if (std::bit_cast<double>(wx) != std::bit_cast<double>(wy))
                return false;
        } else if (kind == KindSingle) {
            if (std::bit_cast<float>(quint32(wx)) != std::bit_cast<float>(quint32(wy)))
                return false;
        } else if (wx != wy) {
            return false;
        }
    }
    return true;
}

bool isValidUtf8(const char* data, qsizetype size)
{
    // Most texts are ASCII: whole words first (four at a time for a column's texts checked as one run),
    // then the last bytes as one word ending where the text ends, or two overlapping halves of a short
    // text, since a byte at a time was most of the check; the full check only from the first byte past
    // ASCII on (all before it are whole characters).
    constexpr quint64 high = 0x8080808080808080ull;
    const auto word = [data](qsizetype at) { return qFromUnaligned<quint64>(data + at); };
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32) {
        if ((word(i) | word(i + 8) | word(i + 16) | word(i + 24)) & high)
            break;
    }
    for (; i + 8 <= size; i += 8) {
        if (word(i) & high)
            break;
    }
    if (i + 8 > size) {
        // Fewer than eight bytes left, all before them ASCII (read again here, they change nothing).
        quint64 rest = 0;
        if (size >= 8)
            rest = word(size - 8);
        else if (size >= 4)
            rest = qFromUnaligned<quint32>(data) | qFromUnaligned<quint32>(data + size - 4);
        else if (size >= 2)
            rest = qFromUnaligned<quint16>(data) | qFromUnaligned<quint16>(data + size - 2);
        else if (size == 1)
            rest = quint8(data[0]);
        if (!(rest & high))
            return true;
    }
    for (; i < size && (quint8(data[i]) & 0x80) == 0; ++i) {
    }
    return i == size || QByteArrayView(data + i, size - i).isValidUtf8();
}

} // namespace qv
