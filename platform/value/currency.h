// Money as a signed 64-bit count of ten-thousandths (four decimal places), so that sums of amounts
// are exact. Conversions from floating point round half to even, as the system's currency
// conversions always did; conversions from text read the decimal digits exactly.
#pragma once

#include "result.h"

#include <QDataStream>
#include <QString>
#include <QtGlobal>

#include <compare>
#include <limits>

namespace qv {

class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;

    // From a count of ten-thousandths (12345 is 1.2345).
    [[nodiscard]] static constexpr Currency fromScaled(qint64 scaled) { return Currency(scaled); }
    // From a double, rounded half to even at the fourth decimal; Overflow (6) outside the range
    // -922337203685477.5808 .. 922337203685477.5807, TypeMismatch (13) for NaN.
    [[nodiscard]] static Result<Currency> fromDouble(double value);
    // The same amount as fromDouble gives, as a count of ten-thousandths and without a Result (a large
    // read meets amounts by the million); false for NaN and amounts out of range (fromDouble says which).
    [[nodiscard]] static inline bool scaledFromDouble(double value, qint64& scaled) noexcept;
    // From a whole number (always fits).
    [[nodiscard]] static constexpr Currency fromLong(qint32 value) { return Currency(qint64(value) * Scale); }
    // From C-locale text: optional blanks, sign, digits, '.', digits, optional exponent ("1.5e3").
    // Digits beyond the fourth decimal round half to even. TypeMismatch for anything else,
    // Overflow when it does not fit.
    [[nodiscard]] static Result<Currency> fromText(const QString& text);

    [[nodiscard]] constexpr qint64 scaled() const { return m_scaled; }
    [[nodiscard]] double toDouble() const { return double(m_scaled) / double(Scale); }
    // Shortest plain text without locale: "12.5", "-0.0001", "3" (no trailing zeros, '.' point).
    [[nodiscard]] QString toString() const;

    // Checked arithmetic: Overflow when the result leaves the range.
    [[nodiscard]] Result<Currency> add(Currency other) const;
    [[nodiscard]] Result<Currency> subtract(Currency other) const;
    // Unchecked forms for sums known to fit; a result out of range is clamped after a logged
    // warning rather than wrapping.
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    friend constexpr Currency operator-(Currency a)
    {
        return Currency(a.m_scaled == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max()
                                                                         : -a.m_scaled);
    }
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr std::strong_ordering operator<=>(Currency, Currency) = default;

private:
    constexpr explicit Currency(qint64 scaled) : m_scaled(scaled) {}
    qint64 m_scaled = 0;
};

inline bool Currency::scaledFromDouble(double value, qint64& scaled) noexcept
{
    // Half to even: in the default rounding mode, adding 2^52 to a magnitude below it and taking it
    // away again leaves its nearest whole number, ties to the even one; at 2^52 and past it every
    // double is whole already. NaN fails both comparisons and the range check below.
    constexpr double kWhole = 4503599627370496.0;
    constexpr double kTwoPow63 = 9223372036854775808.0;
    double rounded = value * double(Scale);
    if (rounded >= 0.0 && rounded < kWhole)
        rounded = (rounded + kWhole) - kWhole;
    else if (rounded < 0.0 && rounded > -kWhole)
        rounded = -((kWhole - rounded) - kWhole);
    if (!(rounded >= -kTwoPow63 && rounded < kTwoPow63))
        return false;
    scaled = qint64(rounded);
    return true;
}

QDataStream& operator<<(QDataStream& out, Currency value);
QDataStream& operator>>(QDataStream& in, Currency& value);
[[nodiscard]] size_t qHash(Currency value, size_t seed = 0) noexcept;

} // namespace qv
