// Locale-free number text and half-to-even rounding (see numbertext.h).
#include "numbertext.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <system_error>

namespace qv::detail {

double roundHalfEven(double value)
{
    const double whole = std::trunc(value);
    const double rest = value - whole;
    if (std::fabs(rest) != 0.5)
        return std::round(value);
    // Exactly half way: keep the even one of the two neighbours.
    return std::fmod(whole, 2.0) == 0.0 ? whole : whole + (rest > 0 ? 1.0 : -1.0);
}

namespace {

bool isPlainNumberChar(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-';
}

// The C form: only ASCII digits, one sign, point and exponent; std::from_chars does the rest and
// is independent of any locale.
bool parseCForm(QStringView text, ParsedNumber& out)
{
    if (text.isEmpty() || text.size() > 400)
        return false;
    QByteArray ascii;
    ascii.reserve(text.size());
    for (QChar c : text) {
        if (!isPlainNumberChar(c))
            return false;
        ascii.append(char(c.unicode()));
    }
    const char* begin = ascii.constData();
    const char* end = begin + ascii.size();
    // from_chars refuses a leading '+'; a second sign after it must still be refused.
    if (*begin == '+') {
        ++begin;
        if (begin == end || *begin == '-' || *begin == '+')
            return false;
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ptr != end)
        return false;
    if (ec == std::errc::result_out_of_range) {
        // Underflow is not an overflow: a tiny number reads as zero.
        const bool tiny = ascii.contains("e-") || ascii.contains("E-");
        out = tiny ? ParsedNumber{NumberParse::Ok, 0.0} : ParsedNumber{NumberParse::OutOfRange, 0.0};
        return true;
    }
    if (ec != std::errc())
        return false;
    out = {NumberParse::Ok, value};
    return true;
}

} // namespace

ParsedNumber parseNumber(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    ParsedNumber parsed;
    if (parseCForm(trimmed, parsed))
        return parsed;
    bool ok = false;
    const double value = QLocale().toDouble(trimmed, &ok);
    if (ok && std::isfinite(value))
        return {NumberParse::Ok, value};
    return {NumberParse::NotANumber, 0.0};
}

QString formatNumber(double value, int significant)
{
    if (value == 0.0)
        return QStringLiteral("0");
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                         significant);
    if (ec != std::errc())
        return QString();
    QString text = QString::fromLatin1(buffer, ptr - buffer);
    text.replace(u'e', u'E');
    return text;
}

} // namespace qv::detail
