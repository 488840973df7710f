// Comparison, change test and hashing of Variant. Whole numbers and currency compare exactly
// (as ten-thousandths). As in the system's expressions, a Single or Double compared with a Currency
// is first converted to Currency, and a Double compared with a Single is first rounded to Single
// precision; everything else that involves a Single, Double or Date compares as doubles. Sorting
// needs a consistent order, so it skips those two roundings.
#include "variant.h"

#include <QHashFunctions>

namespace qv {

namespace {

enum class Kind { Missing, Number, Text, Bytes };

Kind kindOf(const Variant& v)
{
    if (v.isMissing())
        return Kind::Missing;
    if (v.isNumeric())
        return Kind::Number;
    return v.isString() ? Kind::Text : Kind::Bytes;
}

bool isExact(VarType type)
{
    switch (type) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Currency: return true;
    default: return false;
    }
}

// The value in ten-thousandths of an exact kind (never fails for those kinds).
qint64 scaledOf(const Variant& v)
{
    if (v.type() == VarType::Currency)
        return v.toCurrency().value().scaled();
    return qint64(v.toLong().value()) * Currency::Scale;
}

template<class T>
CompareResult order(const T& a, const T& b)
{
    return a < b ? CompareResult::Less : (b < a ? CompareResult::Greater : CompareResult::Equal);
}

bool isFloat(VarType type)
{
    return type == VarType::Single || type == VarType::Double;
}

// Plain numeric order: exact where both sides are exact, doubles otherwise.
CompareResult orderNumbers(const Variant& a, const Variant& b)
{
    if (isExact(a.type()) && isExact(b.type()))
        return order(scaledOf(a), scaledOf(b));
    return order(a.toDouble().value(), b.toDouble().value());
}

// The expression comparison: orderNumbers after the Currency and Single roundings.
CompareResult compareNumbers(const Variant& a, const Variant& b)
{
    const VarType ta = a.type();
    const VarType tb = b.type();
    if ((ta == VarType::Currency && isFloat(tb)) || (isFloat(ta) && tb == VarType::Currency)) {
        const Result<Currency> ca = a.toCurrency();
        const Result<Currency> cb = b.toCurrency();
        // A float beyond the currency range is simply larger or smaller than any amount.
        if (ca.ok() && cb.ok())
            return order(ca.value(), cb.value());
    }
    if ((ta == VarType::Single && tb == VarType::Double) || (ta == VarType::Double && tb == VarType::Single)) {
        const Result<float> fa = a.toSingle();
        const Result<float> fb = b.toSingle();
        // A double beyond the Single range keeps its own size.
        if (fa.ok() && fb.ok())
            return order(fa.value(), fb.value());
    }
    return orderNumbers(a, b);
}

CompareResult fromInt(int c)
{
    return c < 0 ? CompareResult::Less : (c > 0 ? CompareResult::Greater : CompareResult::Equal);
}

} // namespace

CompareResult compare(const Variant& a, const Variant& b, Qt::CaseSensitivity cs)
{
    if (a.isNull() || b.isNull())
        return CompareResult::Null;
    Kind ka = kindOf(a);
    Kind kb = kindOf(b);
    // Empty takes the part of the other side's zero: 0, "" or no bytes.
    if (ka == Kind::Missing && kb == Kind::Missing)
        return CompareResult::Equal;
    if (ka == Kind::Missing)
        ka = kb;
    if (kb == Kind::Missing)
        kb = ka;
    if (ka != kb) {
        // Numbers before texts before bytes.
        return int(ka) < int(kb) ? CompareResult::Less : CompareResult::Greater;
    }
    switch (ka) {
    case Kind::Number: return compareNumbers(a, b);
    case Kind::Text: return fromInt(QString::compare(a.stringRef(), b.stringRef(), cs));
    case Kind::Bytes: return fromInt(QByteArray(a.binary()).compare(b.binary()));
    case Kind::Missing: break;
    }
    return CompareResult::Equal;
}

int sortCompare(const Variant& a, const Variant& b, Qt::CaseSensitivity cs)
{
    const bool aMissing = a.isMissing();
    const bool bMissing = b.isMissing();
    if (aMissing || bMissing)
        return int(bMissing) - int(aMissing);
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    if (ka == Kind::Number && kb == Kind::Number)
        return int(orderNumbers(a, b));
    const CompareResult result = compare(a, b, cs);
    return result == CompareResult::Null ? 0 : int(result);
}

bool isChanged(const Variant& before, const Variant& after)
{
    const bool beforeMissing = before.isMissing();
    const bool afterMissing = after.isMissing();
    if (beforeMissing || afterMissing)
        return beforeMissing != afterMissing;
    if (kindOf(before) != kindOf(after))
        return true;
    return compare(before, after) != CompareResult::Equal;
}

size_t qHash(const Variant& value, size_t seed) noexcept
{
    seed = ::qHash(quint16(value.type()), seed);
    return std::visit(
        [seed](const auto& held) -> size_t {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, detail::EmptyTag> || std::is_same_v<T, detail::NullTag>)
                return seed;
            else if constexpr (std::is_same_v<T, detail::DateTag>)
                return ::qHash(held.day == 0.0 ? 0.0 : held.day, seed); // -0.0 equals 0.0
            else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>)
                return ::qHash(held == 0 ? T(0) : held, seed);
            else if constexpr (std::is_same_v<T, Currency>)
                return qv::qHash(held, seed);
            else
                return ::qHash(held, seed);
        },
        value.m_value);
}

} // namespace qv
