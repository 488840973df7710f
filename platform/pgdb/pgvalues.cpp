// Text forms are the server's with DateStyle ISO (set by the connection): dates 'yyyy-mm-dd', times
// 'hh:mm:ss[.ffffff]', timestamps both joined by a blank, bytea in hex ('\x..'), booleans 't'/'f'.
#include "pgvalues.h"

#include "db/dberrors.h"
#include "value/currency.h"
#include "value/datevalue.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <cmath>
#include <limits>

namespace qv::pg {

namespace {

// The defined size given to texts and bytea that carry no declared length.
constexpr int kLongTextSize = 2147483647;

// Every text cell goes through here, so the column holds valid UTF-8 only. The round trip through
// QString puts U+FFFD in place of bytes that do not decode. A mended text can be longer than the
// original (one bad byte becomes three), hence its own size is passed on.
bool appendText(Column &cells, const char *data, int size)
{
    if (isValidUtf8(data, size))
        return cells.appendText(data, size);
    const QByteArray mended = QString::fromUtf8(data, size).toUtf8();
    return cells.appendText(mended.constData(), mended.size());
}

// Succeeds only when the whole text is one decimal number within 64 bits.
bool wholeNumber(QByteArrayView text, qint64 &out)
{
    bool ok = false;
    out = text.toLongLong(&ok);
    return ok;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A timestamp's text without the zone a timestamptz carries ("+02", "-05:30").
QByteArrayView withoutZone(QByteArrayView text)
{
    // The search for a sign stops at the first colon, because a date has '-' of its own. In
    // '2024-03-05 10:20:30+02' the first colon is at 13 and the sign at 19, so the first 19
    // characters remain. The clock reading is kept as written, not moved to UTC. A text without a
    // colon, such as 'infinity', comes back whole.
    const qsizetype time = text.indexOf(':');
    if (time < 0)
        return text;
    for (qsizetype i = text.size() - 1; i > time; --i) {
        if (text[i] == '+' || text[i] == '-')
            return text.first(i);
    }
    return text;
}

} // namespace

ColumnType columnType(unsigned typeOid, int typmod, bool computed)
{
    switch (typeOid) {
    case oid::Bool:
        return {VarType::Boolean, 2};
    case oid::Int2:
        return {VarType::Integer, 2};
    case oid::Int4:
        return {VarType::Long, 4};
    case oid::Int8:
        // A declared bigint reads as Double, as SQLite's BIGINT does; counts and sums settle by value.
        return {VarType::Double, 8, computed ? ColumnType::Settle::WholeNumbers : ColumnType::Settle::Declared};
    case oid::Float4:
    case oid::Float8:
        return {VarType::Double, 8};
    case oid::Numeric: {
        // A numeric's modifier is ((precision << 16) | scale) + 4, and -1 when none is declared.
        // numeric(19,4) carries 1245192: less 4, the low 16 bits give scale 4, so Currency.
        // numeric(10,2) gives 2 and reads as Double.
        if (typmod >= 4) {
            const int scale = (typmod - 4) & 0xFFFF;
            return scale == 4 ? ColumnType{VarType::Currency, 8} : ColumnType{VarType::Double, 8};
        }
        // Without a declared scale Currency is only a first guess, for table columns as well as
        // computed ones; settleColumn confirms or replaces it.
        return {VarType::Currency, 8, ColumnType::Settle::ExactMoney};
    }
    case oid::Date:
    case oid::Time:
    case oid::Timestamp:
    case oid::TimestampTz:
        return {VarType::Date, 8};
    case oid::Uuid:
        return {VarType::String, 36};
    case oid::Bytea:
        return {VarType::Binary, kLongTextSize};
    case oid::BpChar:
    case oid::VarChar:
        // The modifier is the declared length plus 4: varchar(30) carries 34.
        return {VarType::String, typmod >= 4 ? typmod - 4 : kLongTextSize};
    case oid::Name:
        return {VarType::String, 64};
    default:
        return {VarType::String, kLongTextSize};
    }
}

// Works on the digits alone, since a double could not hold every amount exactly. "-12.5" gives
// whole 12 and fraction 5, padded to 5000, then -(12 * 10000 + 5000) = -125000. TypeMismatch means
// the text is no plain decimal ("NaN", "1e5", "."); Overflow means it is one that Currency cannot
// hold exactly.
Result<qint64> exactMoney(QByteArrayView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    qint64 whole = 0;
    int digits = 0;
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / Currency::Scale;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        // Tested before multiplying, so `whole` never passes `limit` and the scaling further down
        // cannot wrap.
        if (whole > (limit - (text[i] - '0')) / 10)
            return ErrorInfo::make(qv::err::Overflow);
        whole = whole * 10 + (text[i] - '0');
    }
    qint64 fraction = 0;
    int places = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
            if (places < 4) {
                fraction = fraction * 10 + (text[i] - '0');
                ++places;
            } else if (text[i] != '0') {
                // Zeros past the fourth place lose nothing: "1.50000" passes as 15000, while
                // "1.23456" is refused rather than rounded.
                return ErrorInfo::make(qv::err::Overflow);
            }
        }
    }
    if (i != text.size() || digits == 0)
        return ErrorInfo::make(qv::err::TypeMismatch);
    // Brings the fraction to four places: ".5" has to count as 5000, not 5.
    for (; places < 4; ++places)
        fraction *= 10;
    // The whole part's bound leaves room for a fraction that would not fit: checked on the magnitude,
    // which may reach 2^63 when negative.
    const quint64 magnitude = quint64(whole) * quint64(Currency::Scale) + quint64(fraction);
    const quint64 largest = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (magnitude > largest)
        return ErrorInfo::make(qv::err::Overflow);
    // Negated as unsigned, because a magnitude of 2^63 has no positive qint64 to negate.
    return negative ? qint64(quint64(0) - magnitude) : qint64(magnitude);
}

// In a computed bigint column a count of 5 becomes a Long and 3000000000 a Double. Such a column
// is mixed until settleColumn turns all of it into Double.
void appendWholeNumber(qint64 n, unsigned typeOid, const ColumnType &type, Column &cells)
{
    if (typeOid == oid::Int2)
        cells.appendInteger(qint16(n));
    else if (typeOid == oid::Int4
             || (type.settle == ColumnType::Settle::WholeNumbers && n >= std::numeric_limits<qint32>::min()
                 && n <= std::numeric_limits<qint32>::max()))
        cells.appendLong(qint32(n));
    else
        cells.appendDouble(double(n));
}

// A `break` out of the switch means the text did not read as its type, and leads to the appendText
// at the end, which keeps the server's own wording.
bool appendTextCell(const char *data, int size, unsigned typeOid, const ColumnType &type, Column &cells)
{
    const QByteArrayView text(data, size);
    switch (typeOid) {
    case oid::Bool:
        cells.appendBoolean(size > 0 && data[0] == 't');
        return true;
    case oid::Int2:
    case oid::Int4:
    case oid::Int8: {
        qint64 n = 0;
        if (!wholeNumber(text, n))
            break;
        appendWholeNumber(n, typeOid, type, cells);
        return true;
    }
    case oid::Float4:
    case oid::Float8: {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            break;
        cells.appendDouble(d);
        return true;
    }
    case oid::Numeric: {
        if (type.type == VarType::Currency) {
            const auto money = exactMoney(text);
            if (money.ok()) {
                cells.appendCurrency(money.value());
                return true;
            }
            // A declared numeric(p,4) keeps its type whatever the values are, so an amount that
            // does not fit stays as text. An unsettled column goes on to try Double, which
            // settleColumn then finds.
            if (type.settle == ColumnType::Settle::Declared)
                break;
        }
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            break;
        cells.appendDouble(d);
        return true;
    }
    case oid::Date:
    case oid::Time:
    case oid::Timestamp:
    case oid::TimestampTz: {
        const auto day = dates::fromIsoUtf8(typeOid == oid::TimestampTz ? withoutZone(text) : text);
        if (!day.ok())
            break; // infinity, dates before the valid range: kept as the server wrote them
        cells.appendDate(day.value());
        return true;
    }
    case oid::Uuid:
        // Upper-casing the ASCII digits keeps the length, so `size` still holds. The temporary
        // array lives until the call returns.
        return cells.appendText(text.toByteArray().toUpper().constData(), size);
    case oid::Bytea: {
        // Needs the prefix '\x' and an even total length, two digits to a byte: '\x4142' is 6
        // characters and 2 bytes. A bare '\x' is an empty value, not a failure.
        if (size < 2 || data[0] != '\\' || data[1] != 'x' || size % 2 != 0)
            break;
        QByteArray bytes(qsizetype((size - 2) / 2), Qt::Uninitialized);
        for (int i = 2, o = 0; i < size; i += 2, ++o) {
            const int hi = hexDigit(data[i]);
            const int lo = hexDigit(data[i + 1]);
            if (hi < 0 || lo < 0)
                return appendText(cells, data, size);
            bytes[o] = char(hi * 16 + lo);
        }
        return cells.appendBinary(bytes.constData(), bytes.size());
    }
    default:
        break;
    }
    return appendText(cells, data, size);
}

// Nulls do not count, so a column with no rows or only nulls keeps the first guess. One cell of
// another type is enough to rebuild the column: sums 1.25 (Currency) and 0.33333 (Double) both end
// as Double.
VarType settleColumn(const ColumnType &type, Column &cells, qsizetype rows)
{
    if (type.settle == ColumnType::Settle::Declared)
        return type.type;
    const VarType wanted = type.settle == ColumnType::Settle::WholeNumbers ? VarType::Long : VarType::Currency;
    bool mixed = false;
    for (qsizetype row = 0; row < rows && !mixed; ++row) {
        const VarType t = cells.typeAt(row);
        mixed = t != VarType::Null && t != wanted;
    }
    if (!mixed)
        return wanted;
    Column doubles;
    doubles.reserve(rows);
    for (qsizetype row = 0; row < rows; ++row) {
        const Variant v = cells.value(row);
        if (v.isMissing())
            doubles.appendNull();
        else if (const auto d = v.toDouble(); d.ok())
            doubles.appendDouble(d.value());
        else
            (void)doubles.append(v);
    }
    cells = std::move(doubles);
    return VarType::Double;
}

Result<Parameter> toParameter(const Variant &value)
{
    Parameter p;
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null:
        p.null = true;
        return p;
    case VarType::Boolean:
        p.typeOid = oid::Bool;
        p.value = value.toBoolean().value() ? "true" : "false";
        return p;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
        p.typeOid = oid::Int4;
        p.value = QByteArray::number(value.toLong().value());
        return p;
    case VarType::Single:
    case VarType::Double: {
        const double d = value.toDouble().value();
        p.typeOid = oid::Float8;
        // The shortest form that reads back as the same double: 0.1 travels as "0.1".
        p.value = std::isnan(d) ? QByteArray("NaN")
                  : std::isinf(d) ? QByteArray(d > 0 ? "Infinity" : "-Infinity")
                                  : QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        return p;
    }
    case VarType::Currency: {
        const qint64 scaled = value.toCurrency().value().scaled();
        // Taken as unsigned so that the lowest qint64 has a magnitude too. The sign is written
        // apart because the whole part may be 0: -5000 becomes "-0.5000". Padding keeps the places
        // right: 50 becomes "0.0050", not "0.50".
        const quint64 magnitude = scaled < 0 ? quint64(0) - quint64(scaled) : quint64(scaled);
        p.typeOid = oid::Numeric;
        p.value = (scaled < 0 ? QByteArray("-") : QByteArray()) + QByteArray::number(magnitude / Currency::Scale) + '.'
                  + QByteArray::number(magnitude % Currency::Scale).rightJustified(4, '0');
        return p;
    }
    case VarType::Date: {
        const double day = value.toDate().value();
        // Date and time apart: a wall-clock reading, never moved by a local-time gap.
        const QDate date = dates::toDate(day);
        const QTime time = dates::toTime(day);
        if (!date.isValid() || !time.isValid())
            return ErrorInfo::make(qv::db::err::BadArgument, QStringLiteral("The date is out of range."));
        p.typeOid = oid::Timestamp;
        p.value = (date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time.toString(QStringLiteral("HH:mm:ss.zzz")))
                      .toLatin1();
        return p;
    }
    case VarType::String:
        // A text parameter travels as a C string: a NUL would end it there and the rest be lost
        // without a word, and PostgreSQL's texts cannot hold one anyway.
        if (value.stringRef().contains(QChar(0)))
            return ErrorInfo::make(
                qv::db::err::BadArgument,
                QStringLiteral("A text holding the character U+0000 cannot be stored in PostgreSQL."));
        p.value = value.stringRef().toUtf8();
        return p;
    case VarType::Binary:
        p.typeOid = oid::Bytea;
        p.value = value.binary();
        // Sent as raw bytes, so zero bytes need no escaping.
        p.binary = true;
        return p;
    }
    return ErrorInfo::make(qv::db::err::BadArgument, QStringLiteral("A value of this type cannot be bound."));
}

} // namespace qv::pg
