// The value list of most inserts: plain literals ('text', N'text', whole numbers written as digits,
// NULL) between commas. Read in one pass, where they lie in the list's text; a list of such literals
// passes every check of the guard. Anything else, and any doubt, is left to the lexer and the parser.
#pragma once

#include <QString>
#include <QStringView>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::sql {

// A literal's text as written between its quotes, each doubled quote once when `doubled`.
inline QString unquotedText(QStringView text, bool doubled)
{
    QString out = text.toString();
    if (doubled)
        out.replace(QStringLiteral("''"), QStringLiteral("'"));
    return out;
}

struct PlainLiteral {
    enum class Kind : char { String, Number, Null };
    Kind kind = Kind::Null;
    bool unicode = false; // N'...'
    bool doubled = false; // a quote inside is written twice, as the text still holds it
    int start = 0;        // where the literal begins in the list (its quote, N or first digit)
    QStringView text;     // between the quotes as written, or the digits; empty for NULL

    // The string's value (each doubled quote once), or the digits.
    [[nodiscard]] QString value() const { return unquotedText(text, doubled); }
};

// Far inside the bounds of a client text and of its tokens.
inline constexpr qsizetype kLongestPlainList = 4096;

// Where the first quote at or after `from` stands in s[0, n): n when there is none. Eight units at a
// time where the processor has the instructions for it.
inline qsizetype nextQuote(const QChar *s, qsizetype from, qsizetype n)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi16(short(u'\''));
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi16(units, quote)))
            return i + qsizetype(__builtin_ctz(unsigned(found)) / 2);
    }
#endif
    while (i < n && s[i] != u'\'')
        ++i;
    return i;
}

// Hands each literal of `text` to `take` in order (`take` answers false to stop: the list is then
// none); false when the text is no list of plain literals.
template <typename Take>
bool readPlainLiterals(QStringView text, Take &&take)
{
    const qsizetype n = text.size();
    if (n == 0 || n > kLongestPlainList)
        return false;
    const QChar *s = text.data();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    qsizetype i = 0;
    for (;;) {
        while (i < n && blank(s[i]))
            ++i;
        if (i == n)
            return false;
        PlainLiteral literal;
        literal.start = int(i);
        const QChar c = s[i];
        if (c == u'\'' || ((c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'')) {
            literal.kind = PlainLiteral::Kind::String;
            literal.unicode = c != u'\'';
            i += literal.unicode ? 2 : 1;
            const qsizetype from = i;
            for (;;) {
                i = nextQuote(s, i, n);
                if (i == n)
                    return false;
                if (i + 1 < n && s[i + 1] == u'\'') {
                    literal.doubled = true;
                    i += 2;
                    continue;
                }
                break;
            }
            literal.text = text.sliced(from, i - from);
            ++i;
        } else if (c >= u'0' && c <= u'9') {
            const qsizetype from = i;
            while (i < n && s[i] >= u'0' && s[i] <= u'9')
                ++i;
            // A point, an exponent or a letter after the digits is the lexer's to read.
            if (i < n && !blank(s[i]) && s[i] != u',')
                return false;
            literal.kind = PlainLiteral::Kind::Number;
            literal.text = text.sliced(from, i - from);
        } else if (i + 4 <= n && QStringView(s + i, 4).compare(u"NULL", Qt::CaseInsensitive) == 0
                   && (i + 4 == n || blank(s[i + 4]) || s[i + 4] == u',')) {
            i += 4;
        } else {
            return false;
        }
        if (!take(literal))
            return false;
        while (i < n && blank(s[i]))
            ++i;
        if (i == n)
            return true;
        if (s[i] != u',')
            return false;
        ++i;
    }
}

} // namespace qv::sql
