// Currency conversions and arithmetic. Text is read digit by digit so that "0.00005" rounds as
// written instead of through a binary double; only texts in the locale's own form go through a
// double.
#include "currency.h"
#include "numbertext.h"
#include "valuelogging.h"

#include <QHashFunctions>

#include <cmath>

namespace qv {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr double kTwoPow63 = 9223372036854775808.0;

// Wide enough for any amount plus one more digit; GCC and Clang both provide it.
__extension__ typedef __int128 Wide;

enum class TextOutcome { Ok, NotPlain, Overflow };

// Reads [blanks][sign]digits[.digits][(e|E)[sign]digits][blanks] exactly into ten-thousandths,
// dropped digits rounding half to even.
TextOutcome parsePlainDecimal(QStringView text, qint64& out)
{
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    QByteArray mantissa;
    qint64 fractionDigits = 0;
    bool seenPoint = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            // Leading zeros carry no value; only their place after the point matters.
            if (!(mantissa.isEmpty() && c == u'0'))
                mantissa.append(char(c.unicode()));
            if (seenPoint)
                ++fractionDigits;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    qint64 exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
            expNegative = text[i] == u'-';
            ++i;
        }
        bool expDigit = false;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            expDigit = true;
            if (exponent < 100000) // beyond that every non-zero amount overflows or vanishes
                exponent = exponent * 10 + (text[i].unicode() - u'0');
        }
        if (!expDigit)
            return TextOutcome::NotPlain;
        if (expNegative)
            exponent = -exponent;
    }
    if (!anyDigit || i != text.size())
        return TextOutcome::NotPlain;

    // The amount in ten-thousandths is mantissa * 10^shift.
    const qint64 shift = exponent - fractionDigits + 4;
    const qint64 keep = qint64(mantissa.size()) + shift; // digits left of the rounding point
    const Wide limit = negative ? (Wide(1) << 63) : (Wide(1) << 63) - 1;
    Wide value = 0;
    for (qint64 k = 0; k < keep; ++k) {
        const int digit = k < mantissa.size() ? mantissa[k] - '0' : 0;
        value = value * 10 + digit;
        if (value > limit)
            return TextOutcome::Overflow;
    }
    if (keep < qint64(mantissa.size())) {
        // Round on the dropped digits: above half up, exactly half to even.
        // When keep < 0 the first dropped digit is one of the zeros before the mantissa.
        const int firstDropped = keep < 0 ? 0 : mantissa[keep] - '0';
        bool restNonZero = false;
        for (qint64 k = keep < 0 ? 0 : keep + 1; k < mantissa.size(); ++k)
            restNonZero = restNonZero || mantissa[k] != '0';
        if (firstDropped > 5 || (firstDropped == 5 && restNonZero) || (firstDropped == 5 && (value & 1)))
            ++value;
        if (value > limit)
            return TextOutcome::Overflow;
    }
    out = negative ? qint64(-value) : qint64(value);
    return TextOutcome::Ok;
}

} // namespace

Result<Currency> Currency::fromDouble(double value)
{
    if (std::isnan(value))
        return ErrorInfo::make(err::TypeMismatch);
    qint64 scaled = 0;
    if (!scaledFromDouble(value, scaled))
        return ErrorInfo::make(err::Overflow);
    return Currency(scaled);
}

Result<Currency> Currency::fromText(const QString& text)
{
    qint64 scaled = 0;
    switch (parsePlainDecimal(text, scaled)) {
    case TextOutcome::Ok: return Currency(scaled);
    case TextOutcome::Overflow: return ErrorInfo::make(err::Overflow);
    case TextOutcome::NotPlain: break;
    }
    // The user's own number form (group separators, a comma as decimal point) goes through a
    // double; such texts are typed by hand and short enough for that to be exact.
    const detail::ParsedNumber parsed = detail::parseNumber(text);
    if (parsed.outcome == detail::NumberParse::OutOfRange)
        return ErrorInfo::make(err::Overflow);
    if (parsed.outcome != detail::NumberParse::Ok)
        return ErrorInfo::make(err::TypeMismatch);
    return fromDouble(parsed.value);
}

QString Currency::toString() const
{
    const bool negative = m_scaled < 0;
    // Unsigned arithmetic keeps the most negative amount representable.
    const quint64 magnitude = negative ? quint64(0) - quint64(m_scaled) : quint64(m_scaled);
    QString text = QString::number(magnitude / quint64(Scale));
    quint64 fraction = magnitude % quint64(Scale);
    if (fraction != 0) {
        QString decimals = QString::number(fraction).rightJustified(4, u'0');
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u'.' + decimals;
    }
    return negative ? u'-' + text : text;
}

Result<Currency> Currency::add(Currency other) const
{
    qint64 sum = 0;
    if (__builtin_add_overflow(m_scaled, other.m_scaled, &sum))
        return ErrorInfo::make(err::Overflow);
    return Currency(sum);
}

Result<Currency> Currency::subtract(Currency other) const
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(m_scaled, other.m_scaled, &difference))
        return ErrorInfo::make(err::Overflow);
    return Currency(difference);
}

Currency operator+(Currency a, Currency b)
{
    const Result<Currency> sum = a.add(b);
    if (sum.ok())
        return sum.value();
    qCWarning(detail::lcValue) << "currency sum out of range, clamped";
    return Currency(b.m_scaled > 0 ? kMax : kMin);
}

Currency operator-(Currency a, Currency b)
{
    const Result<Currency> difference = a.subtract(b);
    if (difference.ok())
        return difference.value();
    qCWarning(detail::lcValue) << "currency difference out of range, clamped";
    return Currency(b.m_scaled < 0 ? kMax : kMin);
}

QDataStream& operator<<(QDataStream& out, Currency value)
{
    return out << value.scaled();
}

QDataStream& operator>>(QDataStream& in, Currency& value)
{
    qint64 scaled = 0;
    in >> scaled;
    value = Currency::fromScaled(in.status() == QDataStream::Ok ? scaled : 0);
    return in;
}

size_t qHash(Currency value, size_t seed) noexcept
{
    return ::qHash(value.scaled(), seed);
}

} // namespace qv
