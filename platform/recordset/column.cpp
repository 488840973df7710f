// Column storage. Texts are appended to the column's buffer; a changed or removed text leaves its
// old bytes behind as garbage, and the buffer is packed again once garbage makes up most of it, so
// edits stay cheap without letting a long-edited column grow without bound.
#include "column.h"
#include "columndata.h"

#include <bit>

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
    d.text.insert(d.text.end(), bytes.begin(), bytes.end());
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

} // namespace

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
    return qsizetype(m_d->kinds.size());
}

VarType Column::typeAt(qsizetype row) const
{
    if (row < 0 || row >= size())
        return VarType::Empty;
    return typeOfKind(m_d->kinds[size_t(row)]);
}

bool Column::isMissing(qsizetype row) const
{
    return typeAt(row) == VarType::Empty || typeAt(row) == VarType::Null;
}

QByteArrayView Column::bytes(qsizetype row) const
{
    const ColumnData& d = *m_d;
    if (row < 0 || row >= size() || !hasBytes(d.kinds[size_t(row)]))
        return {};
    const quint64 word = d.words[size_t(row)];
    return QByteArrayView(d.text.data() + textOffset(word), textLength(word));
}

Variant Column::value(qsizetype row) const
{
    const ColumnData& d = *m_d;
    if (row < 0 || row >= size())
        return {};
    const quint64 word = d.words[size_t(row)];
    switch (d.kinds[size_t(row)]) {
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
        const QByteArrayView b = bytes(row);
        return Variant::fromString(QString::fromUtf8(b.data(), b.size()));
    }
    case KindBinary: {
        const QByteArrayView b = bytes(row);
        return Variant::fromBinary(b.toByteArray());
    }
    default: return {};
    }
}

std::optional<double> Column::dateAt(qsizetype row) const
{
    const ColumnData& d = *m_d;
    if (row < 0 || row >= size() || d.kinds[size_t(row)] != KindDate)
        return std::nullopt;
    return std::bit_cast<double>(d.words[size_t(row)]);
}

std::optional<qint64> Column::wholeAt(qsizetype row) const
{
    const ColumnData& d = *m_d;
    if (row < 0 || row >= size())
        return std::nullopt;
    const quint64 word = d.words[size_t(row)];
    switch (d.kinds[size_t(row)]) {
    case KindBoolean: return word != 0 ? -1 : 0;
    case KindByte: return qint64(quint8(word));
    case KindInteger: return qint64(qint16(qint64(word)));
    case KindLong: return qint64(qint32(qint64(word)));
    default: return std::nullopt;
    }
}

std::optional<qint64> Column::scaledCurrencyAt(qsizetype row) const
{
    const ColumnData& d = *m_d;
    if (row < 0 || row >= size() || d.kinds[size_t(row)] != KindCurrency)
        return std::nullopt;
    return qint64(d.words[size_t(row)]);
}

bool Column::set(qsizetype row, const Variant& value)
{
    if (row < 0 || row >= size())
        return false;
    const Encoded e = encode(value);
    ColumnData& d = *m_d;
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
    const Encoded e = encode(value);
    ColumnData& d = *m_d;
    quint64 word = e.word;
    if (hasBytes(e.kind) && !storeBytes(d, e.bytes, word))
        return false;
    d.kinds.push_back(e.kind);
    d.words.push_back(word);
    return true;
}

bool Column::insert(qsizetype row, const Variant& value)
{
    if (row < 0 || row > size())
        return false;
    if (row == size())
        return append(value);
    const Encoded e = encode(value);
    ColumnData& d = *m_d;
    quint64 word = e.word;
    if (hasBytes(e.kind)) {
        if (!storeBytes(d, e.bytes, word))
            return false;
        d.packed = false;
    }
    d.kinds.insert(d.kinds.begin() + row, e.kind);
    d.words.insert(d.words.begin() + row, word);
    return true;
}

void Column::remove(qsizetype row)
{
    if (row < 0 || row >= size())
        return;
    ColumnData& d = *m_d;
    forget(d, size_t(row));
    d.kinds.erase(d.kinds.begin() + row);
    d.words.erase(d.words.begin() + row);
    packWhenWasteful(d);
}

void Column::resize(qsizetype newSize, const Variant& fill)
{
    if (newSize < 0)
        newSize = 0;
    ColumnData& d = *m_d;
    const size_t old = d.kinds.size();
    if (size_t(newSize) <= old) {
        for (size_t i = size_t(newSize); i < old; ++i)
            forget(d, i);
        d.kinds.resize(size_t(newSize));
        d.words.resize(size_t(newSize));
        if (d.kinds.empty()) {
            d.text.clear();
            d.garbage = 0;
            d.packed = true;
        }
        packWhenWasteful(d);
        return;
    }
    const Encoded e = encode(fill);
    d.kinds.reserve(size_t(newSize));
    d.words.reserve(size_t(newSize));
    for (size_t i = old; i < size_t(newSize); ++i) {
        quint64 word = e.word;
        // A fill text that no longer fits leaves Null behind rather than stopping half way.
        const bool stored = !hasBytes(e.kind) || storeBytes(d, e.bytes, word);
        d.kinds.push_back(stored ? e.kind : quint8(KindNull));
        d.words.push_back(stored ? word : 0);
    }
}

void Column::reserve(qsizetype cells, qsizetype textBytes)
{
    ColumnData& d = *m_d;
    if (cells > 0) {
        d.kinds.reserve(size_t(cells));
        d.words.reserve(size_t(cells));
    }
    if (textBytes > 0)
        d.text.reserve(size_t(qMin(textBytes, MaxTextBytes)));
}

void Column::squeeze()
{
    const ColumnData& c = *std::as_const(m_d);
    // Only worth a copy when a good part of the storage is spare.
    const bool spare = c.kinds.capacity() > c.kinds.size() + c.kinds.size() / 8
        || c.text.capacity() > c.text.size() + c.text.size() / 8;
    if (!spare)
        return;
    ColumnData& d = *m_d;
    d.kinds.shrink_to_fit();
    d.words.shrink_to_fit();
    d.text.shrink_to_fit();
}

void Column::appendNull()
{
    ColumnData& d = *m_d;
    d.kinds.push_back(KindNull);
    d.words.push_back(0);
}

void Column::appendByte(quint8 value)
{
    ColumnData& d = *m_d;
    d.kinds.push_back(KindByte);
    d.words.push_back(value);
}

void Column::appendInteger(qint16 value)
{
    ColumnData& d = *m_d;
    d.kinds.push_back(KindInteger);
    d.words.push_back(quint64(qint64(value)));
}

void Column::appendLong(qint32 value)
{
    ColumnData& d = *m_d;
    d.kinds.push_back(KindLong);
    d.words.push_back(quint64(qint64(value)));
}

void Column::appendDouble(double value)
{
    ColumnData& d = *m_d;
    d.kinds.push_back(KindDouble);
    d.words.push_back(std::bit_cast<quint64>(value));
}

void Column::appendDate(double day)
{
    ColumnData& d = *m_d;
    d.kinds.push_back(KindDate);
    d.words.push_back(std::bit_cast<quint64>(day));
}

void Column::appendCurrency(qint64 scaled)
{
    ColumnData& d = *m_d;
    d.kinds.push_back(KindCurrency);
    d.words.push_back(quint64(scaled));
}

void Column::appendBoolean(bool value)
{
    ColumnData& d = *m_d;
    d.kinds.push_back(KindBoolean);
    d.words.push_back(value ? 1 : 0);
}

bool Column::appendText(const char* utf8, qsizetype size)
{
    ColumnData& d = *m_d;
    quint64 word = 0;
    if (!storeBytes(d, QByteArrayView(utf8, size), word))
        return false;
    d.kinds.push_back(KindString);
    d.words.push_back(word);
    return true;
}

bool Column::appendBinary(const char* data, qsizetype size)
{
    ColumnData& d = *m_d;
    quint64 word = 0;
    if (!storeBytes(d, QByteArrayView(data, size), word))
        return false;
    d.kinds.push_back(KindBinary);
    d.words.push_back(word);
    return true;
}

Column Column::picked(const std::vector<int>& rows) const
{
    const ColumnData& s = *m_d;
    Column result;
    ColumnData& d = *result.m_d;
    d.kinds.reserve(rows.size());
    d.words.reserve(rows.size());
    bool anyText = false;
    for (int row : rows) {
        const quint8 kind = s.kinds[size_t(row)];
        anyText = anyText || hasBytes(kind);
        d.kinds.push_back(kind);
        d.words.push_back(s.words[size_t(row)]);
    }
    if (anyText) {
        // Copy the texts in their new order; the source's were within the limit, so these are too.
        d.text.reserve(s.text.size() - size_t(s.garbage));
        for (size_t i = 0; i < d.kinds.size(); ++i) {
            if (!hasBytes(d.kinds[i]))
                continue;
            const qsizetype offset = textOffset(d.words[i]);
            const qsizetype length = textLength(d.words[i]);
            const qsizetype at = qsizetype(d.text.size());
            d.text.insert(d.text.end(), s.text.begin() + offset, s.text.begin() + offset + length);
            d.words[i] = textWord(quint64(at), quint64(length));
        }
    }
    return result;
}

qsizetype Column::byteSize() const
{
    const ColumnData& d = *m_d;
    return qsizetype(sizeof(ColumnData) + d.kinds.capacity() + d.words.capacity() * sizeof(quint64)
                     + d.text.capacity());
}

bool operator==(const Column& a, const Column& b)
{
    if (a.m_d == b.m_d)
        return true;
    const ColumnData& x = *a.m_d;
    const ColumnData& y = *b.m_d;
    if (x.kinds != y.kinds)
        return false;
    for (size_t i = 0; i < x.kinds.size(); ++i) {
        const quint8 kind = x.kinds[i];
        if (hasBytes(kind)) {
            if (a.bytes(qsizetype(i)) != b.bytes(qsizetype(i)))
                return false;
        } else if (kind == KindDouble || kind == KindDate) {
            // Compared as numbers, as Variant does (0.0 equals -0.0).
            if (std::bit_cast<double>(x.words[i]) != std::bit_cast<double>(y.words[i]))
                return false;
        } else if (kind == KindSingle) {
            if (std::bit_cast<float>(quint32(x.words[i])) != std::bit_cast<float>(quint32(y.words[i])))
                return false;
        } else if (x.words[i] != y.words[i]) {
            return false;
        }
    }
    return true;
}

bool isValidUtf8(const char* data, qsizetype size)
{
    return QByteArrayView(data, size).isValidUtf8();
}

} // namespace qv
