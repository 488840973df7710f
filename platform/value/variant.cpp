// Construction, conversion, UI-edge mapping and wire form of Variant. The conversions follow the
// system's rules: Empty reads as zero, False, "" or day zero; Null cannot be converted (94);
// whole-number targets round half to even; texts must read completely as the target kind (13);
// values beyond the target's range are an Overflow (6).
#include "variant.h"
#include "datevalue.h"
#include "numbertext.h"
#include "bytestream.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <bit>
#include <cfloat>
#include <cmath>

namespace qv {

// In Qt 6 on a 64-bit platform a QString or QByteArray takes 24 bytes, and the variant's index
// with its padding fills the rest. A larger alternative in Storage stops the build here instead of
// growing each value held.
static_assert(sizeof(Variant) <= 32, "recordsets hold millions of values");

namespace {

using detail::DateTag;
using detail::EmptyTag;
using detail::NullTag;

ErrorInfo typeMismatch()
{
    return ErrorInfo::make(err::TypeMismatch);
}
ErrorInfo overflow()
{
    return ErrorInfo::make(err::Overflow);
}
ErrorInfo invalidUseOfNull()
{
    return ErrorInfo::make(err::InvalidUse);
}

// The value as a double for every kind that is a number (Empty as 0); no value for Null, String
// and Binary.
std::optional<double> numberOf(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty: return 0.0;
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date: return v.toDouble().value();
    default: return std::nullopt;
    }
}

// A double read from a text or taken from a number, with the errors of the conversion.
Result<double> doubleFrom(const Variant& v)
{
    // Null is tested first because numberOf() has no value for it, and it would otherwise end as a
    // type mismatch (13) instead of an invalid use (94).
    if (v.isNull())
        return invalidUseOfNull();
    if (v.isString()) {
        const detail::ParsedNumber parsed = detail::parseNumber(v.stringRef());
        // A text that is a number too large for a double is told apart from one that is no number,
        // so the caller sees Overflow (6) and not 13.
        if (parsed.outcome == detail::NumberParse::OutOfRange)
            return overflow();
        if (parsed.outcome != detail::NumberParse::Ok)
            return typeMismatch();
        return parsed.value;
    }
    if (const std::optional<double> number = numberOf(v))
        return *number;
    return typeMismatch();
}

// Reads the value as a double, rounds it and then checks the range. The order matters at the
// edges: for a Byte 255.4 rounds to 255 and fits, while 255.5 rounds to 256 and is an Overflow.
template<class Whole>
Result<Whole> wholeFrom(const Variant& v)
{
    const Result<double> number = doubleFrom(v);
    if (!number.ok())
        return number.error();
    const double rounded = detail::roundHalfEven(number.value());
    // The test is written as a negated "within range" so that NaN, which fails both comparisons,
    // ends as an Overflow and never reaches the cast, where it would be undefined. The limits of
    // the types used here are exact as doubles; those of a 64-bit type would not be, since its
    // maximum rounds up to 2^63.
    if (!(rounded >= double(std::numeric_limits<Whole>::min()) && rounded <= double(std::numeric_limits<Whole>::max())))
        return overflow();
    return Whole(rounded);
}

// Shortens the full ISO text to the parts that carry something. An empty result means that the day
// has no text, which toString() turns into an Overflow.
QString dateText(double day)
{
    // The date takes ten characters and a blank, so the time begins at 11. Day zero is tested
    // before midnight: 0.0 therefore gives "00:00:00" and not "1899-12-30", 1.0 gives
    // "1899-12-31", and 1.5 keeps both parts.
    const QString iso = dates::toIsoText(day);
    if (iso.isEmpty())
        return {};
    // Day zero shows the time alone, midnight the date alone.
    if (iso.startsWith(QLatin1String("1899-12-30")))
        return iso.mid(11);
    if (iso.endsWith(QLatin1String(" 00:00:00")))
        return iso.left(10);
    return iso;
}

} // namespace

// ---- construction

Variant Variant::null()
{
    return Variant(Storage(NullTag{}));
}
// The static type of the argument picks the alternative of the storage, here and in the other
// number factories. Changing a parameter's type would change the kind that is held, not just its
// range.
[[gnu::hot]] Variant Variant::fromBoolean(bool value)
{
    return Variant(Storage(value));
}
Variant Variant::fromByte(quint8 value)
{
    return Variant(Storage(value));
}
Variant Variant::fromInteger(qint16 value)
{
    return Variant(Storage(value));
}
[[gnu::hot]] Variant Variant::fromLong(qint32 value)
{
    return Variant(Storage(value));
}
Variant Variant::fromSingle(float value)
{
    return Variant(Storage(value));
}
Variant Variant::fromDouble(double value)
{
    return Variant(Storage(value));
}
Variant Variant::fromCurrency(Currency value)
{
    return Variant(Storage(value));
}
// The tag keeps a date apart from a Double with the same number. The day is stored without a range
// check.
Variant Variant::fromDate(double day)
{
    return Variant(Storage(DateTag{day}));
}
[[gnu::hot]] Variant Variant::fromString(const QString& value)
{
    return Variant(Storage(std::in_place_type<QString>, value));
}
Variant Variant::fromString(QString&& value)
{
    return Variant(Storage(std::in_place_type<QString>, std::move(value)));
}
Variant Variant::fromBinary(const QByteArray& value)
{
    return Variant(Storage(std::in_place_type<QByteArray>, value));
}

// Relies on the order of Storage: 0 and 1 are Empty and Null, 2 to 9 run from bool to DateTag, and
// 10 and 11 are the text and the bytes. An alternative added or moved there must be followed here.
bool Variant::isNumeric() const
{
    const std::size_t index = m_value.index();
    return index >= 2 && index <= 9;
}

// stringRef() answers a reference, so the default for other types must be an object that outlives
// the call.
const QString& Variant::emptyString()
{
    static const QString empty;
    return empty;
}

// A value of another type and a Binary without bytes both give an empty array; type() tells them
// apart.
QByteArray Variant::binary() const
{
    const QByteArray* bytes = std::get_if<QByteArray>(&m_value);
    return bytes ? *bytes : QByteArray();
}

// ---- conversions

[[gnu::hot]] Result<bool> Variant::toBoolean() const
{
    if (isNull())
        return invalidUseOfNull();
    if (const bool* b = std::get_if<bool>(&m_value))
        return *b;
    if (isString()) {
        // The two words are matched without regard to case or surrounding blanks. Any other text
        // goes on to be read as a number, so "0" is False and "2" is True.
        const QStringView text = QStringView(stringRef()).trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const Result<double> number = doubleFrom(*this);
    if (!number.ok())
        return number.error();
    // Nothing is rounded first, so 0.5 is True although it would convert to the Long 0.
    return number.value() != 0.0;
}

Result<quint8> Variant::toByte() const
{
    return wholeFrom<quint8>(*this);
}

Result<qint16> Variant::toInteger() const
{
    return wholeFrom<qint16>(*this);
}

[[gnu::hot]] Result<qint32> Variant::toLong() const
{
    // A whole number held as one converts without the detour through a double (binds and loads ask
    // this of every number they meet).
    if (const qint32* held = std::get_if<qint32>(&m_value))
        return *held;
    if (const qint16* held = std::get_if<qint16>(&m_value))
        return qint32(*held);
    if (const quint8* held = std::get_if<quint8>(&m_value))
        return qint32(*held);
    // The other kinds take the detour, which loses nothing for whole numbers because a double
    // holds each qint32 exactly.
    return wholeFrom<qint32>(*this);
}

Result<float> Variant::toSingle() const
{
    if (const float* f = std::get_if<float>(&m_value))
        return *f;
    const Result<double> number = doubleFrom(*this);
    if (!number.ok())
        return number.error();
    // Checked before narrowing, because a double beyond the range of float has no defined result
    // when cast. An infinite Double is an Overflow too, while NaN passes, as it is not greater
    // than anything.
    if (std::fabs(number.value()) > double(FLT_MAX))
        return overflow();
    return float(number.value());
}

Result<double> Variant::toDouble() const
{
    // The branch is chosen at compile time for each held type. Null, text and Binary reach the
    // last one, where doubleFrom() answers without calling back here.
    return std::visit(
        [this](const auto& held) -> Result<double> {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, EmptyTag>)
                return 0.0;
            else if constexpr (std::is_same_v<T, bool>)
                return held ? -1.0 : 0.0;
            else if constexpr (std::is_same_v<T, quint8> || std::is_same_v<T, qint16> || std::is_same_v<T, qint32>
                               || std::is_same_v<T, float> || std::is_same_v<T, double>)
                return double(held);
            else if constexpr (std::is_same_v<T, Currency>)
                return held.toDouble();
            else if constexpr (std::is_same_v<T, DateTag>)
                return held.day;
            else
                return doubleFrom(*this);
        },
        m_value);
}

Result<Currency> Variant::toCurrency() const
{
    if (const Currency* c = std::get_if<Currency>(&m_value))
        return *c;
    // Texts do not go through a double, whose 53 bits cannot hold each 64-bit scaled amount.
    if (isString())
        return Currency::fromText(stringRef());
    const Result<double> number = doubleFrom(*this);
    if (!number.ok())
        return number.error();
    return Currency::fromDouble(number.value());
}

Result<double> Variant::toDate() const
{
    if (const DateTag* d = std::get_if<DateTag>(&m_value))
        return d->day;
    if (isNull())
        return invalidUseOfNull();
    if (isString()) {
        const Result<double> iso = dates::fromIsoText(stringRef());
        // Overflow means that the text was read as ISO but lies outside the range, so a second
        // reading could not help. After any other error the SQL Server forms are tried, and their
        // error is the one reported.
        if (iso.ok() || iso.error().number == err::Overflow)
            return iso;
        return dates::fromSqlServerText(stringRef());
    }
    // Null and texts have been answered above, so Binary is what remains without a number.
    const std::optional<double> number = numberOf(*this);
    if (!number)
        return typeMismatch();
    if (!dates::isValidDay(*number))
        return overflow();
    return *number;
}

[[gnu::hot]] Result<QString> Variant::toString() const
{
    return std::visit(
        [](const auto& held) -> Result<QString> {
            using T = std::decay_t<decltype(held)>;
            // A Single is shown with 7 digits because widening brings out noise: 0.1f as a double
            // is about 0.10000000149, which 15 digits would show and 7 bring back to "0.1". The
            // small whole kinds are promoted to int, so Byte 65 gives "65" and not a letter.
            if constexpr (std::is_same_v<T, EmptyTag>)
                return QString();
            else if constexpr (std::is_same_v<T, NullTag>)
                return invalidUseOfNull();
            else if constexpr (std::is_same_v<T, bool>)
                return held ? QStringLiteral("True") : QStringLiteral("False");
            else if constexpr (std::is_same_v<T, quint8> || std::is_same_v<T, qint16> || std::is_same_v<T, qint32>)
                return QString::number(held);
            else if constexpr (std::is_same_v<T, float>)
                return detail::formatNumber(double(held), 7);
            else if constexpr (std::is_same_v<T, double>)
                return detail::formatNumber(held, 15);
            else if constexpr (std::is_same_v<T, Currency>)
                return held.toString();
            else if constexpr (std::is_same_v<T, DateTag>) {
                const QString text = dateText(held.day);
                if (text.isEmpty())
                    return overflow();
                return text;
            } else if constexpr (std::is_same_v<T, QString>)
                return held;
            else
                return typeMismatch();
        },
        m_value);
}

[[gnu::hot]] QString Variant::displayText() const
{
    // Most arguments read as text are texts: they are shared as they are.
    if (const QString* text = std::get_if<QString>(&m_value))
        return *text;
    // Binary is handled before toString(), which rejects it and would leave "". The bytes "ab"
    // show as "0x6162"; upper case is applied to the digits alone, so the prefix keeps its small
    // x.
    if (const QByteArray* bytes = std::get_if<QByteArray>(&m_value))
        return QStringLiteral("0x") + QString::fromLatin1(bytes->toHex()).toUpper();
    // The error is dropped here, so callers that must tell Null from an empty text have to ask
    // isNull().
    return toString().valueOr(QString());
}

// ---- UI edge

QVariant Variant::toQVariant() const
{
    return std::visit(
        [](const auto& held) -> QVariant {
            using T = std::decay_t<decltype(held)>;
            // Empty becomes an invalid QVariant and Null a valid one holding nullptr, which is
            // what lets fromQVariant() tell them apart. A Currency does not survive the round trip
            // as such: it leaves as a double and comes back as a Double.
            if constexpr (std::is_same_v<T, EmptyTag>)
                return QVariant();
            else if constexpr (std::is_same_v<T, NullTag>)
                return QVariant::fromValue(nullptr);
            else if constexpr (std::is_same_v<T, Currency>)
                return QVariant(held.toDouble());
            else if constexpr (std::is_same_v<T, DateTag>)
                return QVariant(dates::toQDateTime(held.day));
            else
                return QVariant::fromValue(held);
        },
        m_value);
}

Variant Variant::fromQVariant(const QVariant& value)
{
    // An invalid QVariant also reports isNull(), so this test must come first or Empty would come
    // back as Null.
    if (!value.isValid())
        return {};
    if (value.isNull())
        return null();
    // 2147483647 stays a Long and 2147483648 becomes a Double. Beyond 2^53 the Double may no
    // longer hold the exact number.
    const auto wholeNumber = [](qint64 number) {
        if (number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max())
            return fromLong(qint32(number));
        return fromDouble(double(number));
    };
    switch (value.typeId()) {
    case QMetaType::Bool: return fromBoolean(value.toBool());
    case QMetaType::UChar: return fromByte(value.value<uchar>());
    case QMetaType::Short: return fromInteger(value.value<short>());
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: return wholeNumber(value.toLongLong());
    // The unsigned 64-bit kinds are kept away from toLongLong(), where a number above the signed
    // range would turn negative: the largest one would become -1 and pass as a Long.
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        return number <= qulonglong(std::numeric_limits<qint32>::max()) ? fromLong(qint32(number))
                                                                        : fromDouble(double(number));
    }
    case QMetaType::Float: return fromSingle(value.toFloat());
    case QMetaType::Double: return fromDouble(value.toDouble());
    case QMetaType::QString: return fromString(value.toString());
    case QMetaType::QByteArray: return fromBinary(value.toByteArray());
    case QMetaType::QDate: {
        // There is no way to report an error from here, so a date that has no day number becomes
        // Null. The time and date-time cases below do the same.
        const Result<double> day = dates::fromDateTime(value.toDate(), QTime(0, 0));
        return day.ok() ? fromDate(day.value()) : null();
    }
    case QMetaType::QTime: {
        const Result<double> day = dates::fromDateTime(QDate(), value.toTime());
        return day.ok() ? fromDate(day.value()) : null();
    }
    case QMetaType::QDateTime: {
        const Result<double> day = dates::fromQDateTime(value.toDateTime());
        return day.ok() ? fromDate(day.value()) : null();
    }
    default: break;
    }
    // A Variant wrapped in a QVariant is unwrapped. Its type id is registered at run time and
    // cannot be a case label, and without this test it would be turned into text.
    if (value.metaType() == QMetaType::fromType<Variant>())
        return value.value<Variant>();
    // A type that QVariant cannot turn into text ends as the String "", not as Empty.
    return fromString(value.toString());
}

// ---- wire

namespace {

// One wire form for both streams: QDataStream for messages with recordsets, ByteWriter for small
// ones. Each value is taken as the kind it holds, so nothing is converted.
template<class Out>
Out& writeVariant(Out& out, const Variant& value)
{
    const VarType type = value.type();
    // The type number goes first because the reader picks the payload's layout from it. The
    // numbers of VarType are thus part of the wire form, and changing one breaks the exchange with
    // a peer that uses the old one.
    out << quint16(type);
    switch (type) {
    // Each value() below is reached for the matching kind alone, where the conversion returns the
    // held value and cannot fail. A Boolean travels as 1 or 0, not as its numeric value -1.
    case VarType::Boolean: out << quint8(value.toBoolean().value() ? 1 : 0); break;
    case VarType::Byte: out << value.toByte().value(); break;
    case VarType::Integer: out << value.toInteger().value(); break;
    case VarType::Long: out << value.toLong().value(); break;
    // Floating-point values travel as their bit pattern, so 1.0f is 0x3F800000, and negative zero
    // and NaN arrive as they were sent.
    case VarType::Single: out << std::bit_cast<quint32>(value.toSingle().value()); break;
    case VarType::Double: out << std::bit_cast<quint64>(value.toDouble().value()); break;
    case VarType::Date: out << std::bit_cast<quint64>(value.toDate().value()); break;
    case VarType::Currency: out << value.toCurrency().value().scaled(); break;
    case VarType::String: out << value.stringRef(); break;
    case VarType::Binary: out << value.binary(); break;
    default: break; // Empty and Null are their type alone
    }
    return out;
}

// Works for any stream that offers >> for the payload types together with status() and setStatus()
// using QDataStream's status values. The payload types must mirror those of writeVariant(), or the
// values that follow are read from the wrong position.
template<class In>
In& readVariant(In& in, Variant& value)
{
    quint16 typeNumber = 0;
    in >> typeNumber;
    // The value is built aside and handed over once the status is known, so a payload cut short
    // never reaches the caller as a half-read value.
    Variant read;
    switch (VarType(typeNumber)) {
    case VarType::Empty: break;
    case VarType::Null: read = Variant::null(); break;
    case VarType::Boolean: {
        quint8 b = 0;
        in >> b;
        // Any byte other than 0 reads as True, not just the 1 that is written.
        read = Variant::fromBoolean(b != 0);
        break;
    }
    case VarType::Byte: {
        quint8 b = 0;
        in >> b;
        read = Variant::fromByte(b);
        break;
    }
    case VarType::Integer: {
        qint16 i = 0;
        in >> i;
        read = Variant::fromInteger(i);
        break;
    }
    case VarType::Long: {
        qint32 i = 0;
        in >> i;
        read = Variant::fromLong(i);
        break;
    }
    case VarType::Single: {
        quint32 bits = 0;
        in >> bits;
        read = Variant::fromSingle(std::bit_cast<float>(bits));
        break;
    }
    case VarType::Double:
    case VarType::Date: {
        // Double and Date have the same payload; the type number alone decides which one is built.
        quint64 bits = 0;
        in >> bits;
        const double d = std::bit_cast<double>(bits);
        read = VarType(typeNumber) == VarType::Date ? Variant::fromDate(d) : Variant::fromDouble(d);
        break;
    }
    case VarType::Currency: {
        qint64 scaled = 0;
        in >> scaled;
        read = Variant::fromCurrency(Currency::fromScaled(scaled));
        break;
    }
    case VarType::String: {
        QString s;
        in >> s;
        read = Variant::fromString(s);
        break;
    }
    case VarType::Binary: {
        QByteArray b;
        in >> b;
        read = Variant::fromBinary(b);
        break;
    }
    // The length of an unknown payload is not known, so it cannot be skipped. The status is set
    // just when it is still Ok, which keeps an earlier error, such as reading past the end, as the
    // one reported.
    default:
        // Nothing after an unknown type can be trusted.
        if (in.status() == QDataStream::Ok)
            in.setStatus(QDataStream::ReadCorruptData);
        break;
    }
    // Moved, not copied: a text read is then shared by no one else.
    if (in.status() == QDataStream::Ok)
        value = std::move(read);
    else
        value = Variant();
    return in;
}

} // namespace

QDataStream& operator<<(QDataStream& out, const Variant& value)
{
    return writeVariant(out, value);
}

ByteWriter& detail::writeVariantValue(ByteWriter& out, const Variant& value)
{
    return writeVariant(out, value);
}

// After a failed read the value is Empty, which is also a regular value on the wire, so the
// stream's status has to be checked to tell the two apart.
QDataStream& operator>>(QDataStream& in, Variant& value)
{
    return readVariant(in, value);
}

ByteReader& operator>>(ByteReader& in, Variant& value)
{
    return readVariant(in, value);
}

} // namespace qv
