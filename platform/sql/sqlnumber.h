// Whether a text reads as a number the way the dialect converts texts to numbers: blanks around,
// an optional sign, digits with an optional decimal point, an optional exponent. `loose` also
// accepts thousands separators and a leading currency sign, as ISNUMERIC does. Hand-written rather
// than a regular expression so that it is cheap per row and free of shared state between threads.
#pragma once

#include <QStringView>

namespace qv::sql {

[[nodiscard]] inline bool readsAsNumber(QStringView text, bool loose = false)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype k) { return k < n && text.at(k) >= u'0' && text.at(k) <= u'9'; };
    while (i < n && text.at(i) == u' ')
        ++i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    if (loose && i < n && text.at(i) == u'$') {
        ++i;
        while (i < n && text.at(i) == u' ')
            ++i;
    }
    bool digits = false;
    while (isDigit(i) || (loose && digits && i < n && text.at(i) == u',')) {
        digits = digits || isDigit(i);
        ++i;
    }
    if (i < n && text.at(i) == u'.') {
        ++i;
        while (isDigit(i)) {
            digits = true;
            ++i;
        }
    }
    if (!digits)
        return false;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E' || (loose && (text.at(i) == u'd' || text.at(i) == u'D')))) {
        qsizetype k = i + 1;
        if (k < n && (text.at(k) == u'+' || text.at(k) == u'-'))
            ++k;
        if (!isDigit(k))
            return false;
        while (isDigit(k))
            ++k;
        i = k;
    }
    while (i < n && text.at(i) == u' ')
        ++i;
    return i == n;
}

} // namespace qv::sql
