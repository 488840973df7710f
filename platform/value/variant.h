// One tagged value used across client and server, with the system's coercion and comparison
// rules: Empty and Null are "missing", numbers compare as numbers and texts as texts, a number
// never equals a text, whole-number conversions round half to even, truth values are -1 and 0.
// Numbers and dates are held inline (no heap); the object stays within 32 bytes so that a
// recordset can keep millions of them.
#pragma once

#include "currency.h"
#include "result.h"
#include "vartype.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QVariant>

#include <iterator>
#include <variant>

namespace qv {

namespace detail {
struct EmptyTag {
    friend bool operator==(EmptyTag, EmptyTag) = default;
};
struct NullTag {
    friend bool operator==(NullTag, NullTag) = default;
};
struct DateTag {
    double day = 0;
    friend bool operator==(DateTag, DateTag) = default;
};
} // namespace detail

class Variant {
public:
    // Empty.
    Variant() = default;

    [[nodiscard]] static Variant null();
    [[nodiscard]] static Variant fromBoolean(bool value);
    [[nodiscard]] static Variant fromByte(quint8 value);
    [[nodiscard]] static Variant fromInteger(qint16 value);
    [[nodiscard]] static Variant fromLong(qint32 value);
    [[nodiscard]] static Variant fromSingle(float value);
    [[nodiscard]] static Variant fromDouble(double value);
    [[nodiscard]] static Variant fromCurrency(Currency value);
    // A date as a day number (see datevalue.h).
    [[nodiscard]] static Variant fromDate(double day);
    [[nodiscard]] static Variant fromString(const QString& value);
    [[nodiscard]] static Variant fromString(QString&& value);
    [[nodiscard]] static Variant fromBinary(const QByteArray& value);

    [[nodiscard]] VarType type() const { return kTypeOfIndex[m_value.index()]; }
    [[nodiscard]] bool isEmpty() const { return m_value.index() == 0; }
    [[nodiscard]] bool isNull() const { return m_value.index() == 1; }
    // Empty or Null.
    [[nodiscard]] bool isMissing() const { return m_value.index() <= 1; }
    // Boolean, Byte, Integer, Long, Single, Double, Currency or Date.
    [[nodiscard]] bool isNumeric() const;
    [[nodiscard]] bool isString() const { return type() == VarType::String; }

    // Conversions. Errors: TypeMismatch (13) for a value that does not read as the target kind,
    // Overflow (6) outside its range, InvalidUse (94) for Null. Empty converts to 0, False,
    // "" or day zero. Whole-number targets round half to even (2.5 -> 2, 3.5 -> 4).
    // Texts read as numbers in the C locale first, then in the default QLocale.
    [[nodiscard]] Result<bool> toBoolean() const;
    [[nodiscard]] Result<quint8> toByte() const;
    [[nodiscard]] Result<qint16> toInteger() const;
    [[nodiscard]] Result<qint32> toLong() const;
    [[nodiscard]] Result<float> toSingle() const;
    [[nodiscard]] Result<double> toDouble() const;
    [[nodiscard]] Result<Currency> toCurrency() const;
    // A day number; texts read as ISO or "mm/dd/yyyy" forms (datevalue.h).
    [[nodiscard]] Result<double> toDate() const;
    // Booleans give "True"/"False", numbers their shortest C-locale text (15 significant digits,
    // 7 for Single, "1E+20" style exponents), dates "yyyy-mm-dd hh:mm:ss" without the time at
    // midnight and without the date on day zero. Binary is a TypeMismatch.
    [[nodiscard]] Result<QString> toString() const;
    // Never fails: toString(), with "" for Empty, Null and values that have no text, and
    // "0x" followed by hex digits for Binary.
    [[nodiscard]] QString displayText() const;

    // Direct access without conversion; the default for any other type. Inline, as type(): every
    // text argument of every call is asked for both.
    [[nodiscard]] const QString& stringRef() const
    {
        if (const QString* text = std::get_if<QString>(&m_value)) [[likely]]
            return *text;
        return emptyString();
    }
    [[nodiscard]] QByteArray binary() const;

    // UI edge: Empty <-> invalid QVariant, Null <-> a null QVariant, Currency -> double,
    // Date -> QDateTime (local). fromQVariant maps QDate/QTime/QDateTime to Date, integers to
    // Long when they fit (Double otherwise), and other types through their text.
    [[nodiscard]] QVariant toQVariant() const;
    [[nodiscard]] static Variant fromQVariant(const QVariant& value);

    // Identical type and value (Long 5 differs from Integer 5 and from Double 5).
    friend bool operator==(const Variant&, const Variant&) = default;

private:
    friend size_t qHash(const Variant& value, size_t seed) noexcept;
    friend QDataStream& operator<<(QDataStream& out, const Variant& value);
    friend QDataStream& operator>>(QDataStream& in, Variant& value);

    using Storage = std::variant<detail::EmptyTag, detail::NullTag, bool, quint8, qint16, qint32, float,
                                 double, Currency, detail::DateTag, QString, QByteArray>;
    // VarType of each alternative of the storage, in the storage's order.
    static constexpr VarType kTypeOfIndex[] = {VarType::Empty,    VarType::Null,   VarType::Boolean, VarType::Byte,
                                               VarType::Integer,  VarType::Long,   VarType::Single,  VarType::Double,
                                               VarType::Currency, VarType::Date,   VarType::String,  VarType::Binary};
    static_assert(std::size(kTypeOfIndex) == std::variant_size_v<Storage>);
    [[nodiscard]] static const QString& emptyString();
    explicit Variant(Storage value) : m_value(std::move(value)) {}
    Storage m_value;
};

// Outcome of comparing two values: Null when either is Null (no order), as comparisons with
// Null have no answer.
enum class CompareResult : qint8 { Less = -1, Equal = 0, Greater = 1, Null = 2 };

// Compares two values the way the system's expressions do: numbers (Boolean, Byte, Integer,
// Long, Single, Double, Currency, Date) as numbers, where a Single or Double met by a Currency is
// first converted to Currency and a Double met by a Single is first rounded to Single precision;
// texts as texts (code unit by code unit, or ignoring case); Empty as 0 against a number and as ""
// against a text; any number is less than any text; Binary compares byte by byte and is greater
// than any number or text.
[[nodiscard]] CompareResult compare(const Variant& a, const Variant& b,
                                    Qt::CaseSensitivity cs = Qt::CaseSensitive);

// A total order for sorting: missing values (Empty, Null) first, then compare()'s order, except
// that numbers compare by their plain numeric value (no Currency or Single rounding), so that
// the order stays consistent across a column of mixed kinds.
// Answers a negative number, 0 or a positive number.
[[nodiscard]] int sortCompare(const Variant& a, const Variant& b, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Whether storing after in place of before is a change: both missing, no change; exactly one
// missing, a change; a number against a text, a change; otherwise a change when the values
// differ (Long 5 against Double 5 is no change).
[[nodiscard]] bool isChanged(const Variant& before, const Variant& after);

[[nodiscard]] size_t qHash(const Variant& value, size_t seed = 0) noexcept;

// Wire form: the type number (quint16) followed by the payload in a fixed layout that does not
// depend on the stream's floating-point precision. Reading an unknown type marks the stream
// corrupt and leaves Empty.
QDataStream& operator<<(QDataStream& out, const Variant& value);
QDataStream& operator>>(QDataStream& in, Variant& value);

} // namespace qv

Q_DECLARE_METATYPE(qv::Variant)
