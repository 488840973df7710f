// The patterns are small hand-written scanners rather than regular expressions: they run on every
// exported and imported cell.
#include "formulaguard.h"

namespace qv::text {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A number as a spreadsheet reads one: digits with grouping commas, a decimal part, an exponent, a
// percent sign ("1,234.50", ".5", "1e-3", "12%").
bool isNumber(QStringView s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool digits = false;
    while (i < n && (isDigit(s[i]) || (digits && s[i] == u','))) {
        digits = digits || isDigit(s[i]);
        ++i;
    }
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && isDigit(s[i])) {
            digits = true;
            ++i;
        }
    }
    if (!digits)
        return false;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        const qsizetype start = i;
        while (i < n && isDigit(s[i]))
            ++i;
        if (i == start)
            return false;
    }
    if (i < n && s[i] == u'%')
        ++i;
    return i == n;
}

// A phone number: a digit or an opening bracket first, then digits, spaces, brackets, dots,
// slashes and hyphens only, with a digit somewhere. Without letters it names no function.
bool isPhoneNumber(QStringView s)
{
    if (s.isEmpty() || !(isDigit(s[0]) || s[0] == u'('))
        return false;
    bool digit = false;
    for (const QChar c : s) {
        if (isDigit(c))
            digit = true;
        else if (c != u' ' && c != u'(' && c != u')' && c != u'.' && c != u'/' && c != u'-')
            return false;
    }
    return digit;
}

bool runsAsFormula(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    if (i >= text.size())
        return false;
    const QChar c = text[i];
    if (c == u'=' || c == u'@')
        return true;
    if (c != u'+' && c != u'-')
        return false;
    const QStringView rest = text.mid(i + 1);
    // A sign alone is text to every spreadsheet.
    return !rest.isEmpty() && !isNumber(rest) && !isPhoneNumber(rest);
}

} // namespace

bool needsFormulaGuard(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'\'')
        ++i;
    return runsAsFormula(text.mid(i));
}

QString addFormulaGuard(const QString& text)
{
    return needsFormulaGuard(text) ? QLatin1Char('\'') + text : text;
}

QString removeFormulaGuard(const QString& text)
{
    if (text.startsWith(u'\'') && needsFormulaGuard(QStringView(text).mid(1)))
        return text.mid(1);
    return text;
}

} // namespace qv::text
