/*
 * Cuts the text of a schema step into tokens in one pass from left to right. White space is
 * gathered in a buffer and handed to the next token, while the first character, sometimes with the
 * one or two after it, picks the branch that finds where the token ends. The branches only look
 * ahead; the shared tail then copies the text, moves the position and counts the line breaks
 * passed. The first piece that fits no rule ends the run with an error naming its line, so a
 * caller gets the full list or none.
 */
#include "steplexer.h"

namespace qv::schema {

namespace {

// Every code unit from 0x80 up counts, surrogate halves included, so a name with characters
// outside the basic plane stays one token.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}

// A digit or '$' may continue a word but not begin one: a$1 is one word, while 1a is refused as a
// number running into a name.
bool isWordPart(QChar c)
{
    return isWordStart(c) || c.isDigit() || c == u'$';
}

// Operators of two characters; every other symbol is one character.
bool isPair(QStringView two)
{
    static const char16_t *const pairs[] = {u"||", u"<>", u"!=", u"<=", u">=", u"==", u"<<", u">>", u"::"};
    for (const char16_t *pair : pairs) {
        if (two == QStringView(pair))
            return true;
    }
    return false;
}

// '!' and ':' are absent because they count only inside the pairs != and ::, so a lone one is
// refused.
bool isSingle(QChar c)
{
    return QStringView(u"(),;.=<>+-*/%&|~").contains(c);
}

} // namespace

Result<QList<StepToken>> StepLexer::tokenize(const QString &text, Options options)
{
    QList<StepToken> tokens;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    QString space;
    // Callers pass the line the token starts on, since line moves only between tokens: an unclosed
    // string is reported where it opens, not where the text ends.
    const auto fail = [&](int at, const QString &what) -> ErrorInfo {
        return ErrorInfo::make(err::BadFormat, QStringLiteral("line %1: %2").arg(at).arg(what));
    };
    // Moves i to end, counting the lines passed.
    const auto advanceTo = [&](qsizetype end) {
        for (; i < end; ++i) {
            if (text.at(i) == u'\n')
                ++line;
        }
    };

    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            space += c;
            if (c == u'\n')
                ++line;
            ++i;
            continue;
        }
        StepToken token;
        token.line = line;
        token.offset = int(i);
        // The exchange empties the buffer, so the next token does not repeat this white space.
        token.space = std::exchange(space, QString());
        qsizetype end = i + 1;

        // Comments come before symbols because '-' and '/' are operators too; tested later, --
        // would come out as two minus signs.
        if (c == u'-' && i + 1 < n && text.at(i + 1) == u'-') {
            end = text.indexOf(u'\n', i);
            if (end < 0)
                end = n;
            token.kind = StepTokenKind::Comment;
        } else if (c == u'/' && i + 1 < n && text.at(i + 1) == u'*') {
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0)
                return fail(line, QStringLiteral("a comment is not closed"));
            end = close + 2;
            // This must precede the word branch, which would otherwise take the x of X'0A' as a
            // name.
            token.kind = StepTokenKind::Comment;
        } else if (c == u'\'' || ((c == u'x' || c == u'X') && i + 1 < n && text.at(i + 1) == u'\'')) {
            const bool blob = c != u'\'';
            qsizetype j = blob ? i + 2 : i + 1;
            QString value;
            for (;;) {
                if (j >= n)
                    return fail(line, QStringLiteral("a string is not closed"));
                if (text.at(j) == u'\'') {
                    // A doubled quote stands for one and does not end the string: 'it''s' gives
                    // the value it's, while text keeps both quotes.
                    if (j + 1 < n && text.at(j + 1) == u'\'') {
                        value += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += text.at(j++);
            }
            end = j + 1;
            token.kind = blob ? StepTokenKind::Blob : StepTokenKind::String;
            token.value = value;
            if (blob) {
                for (QChar h : value) {
                    if (!h.isDigit() && !QStringView(u"abcdefABCDEF").contains(h))
                        return fail(line, QStringLiteral("a blob holds a character that is not a hex digit"));
                }
                // Two digits make one byte, so X'0A1' is refused; X'' passes with an empty value.
                if (value.size() % 2 != 0)
                    return fail(line, QStringLiteral("a blob has an odd number of hex digits"));
            }
        } else if (c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            QString value;
            for (;;) {
                if (j >= n)
                    return fail(line, QStringLiteral("a quoted name is not closed"));
                if (text.at(j) == close) {
                    // Doubling works for " and ` only: "a""b" names a"b, but a bracketed name ends
                    // at its first ].
                    if (close != u']' && j + 1 < n && text.at(j + 1) == close) {
                        value += close;
                        j += 2;
                        continue;
                    }
                    break;
                }
                if (text.at(j) == u'\n')
                    return fail(line, QStringLiteral("a quoted name runs past the end of its line"));
                value += text.at(j++);
            }
            end = j + 1;
            token.kind = StepTokenKind::QuotedName;
            token.value = value;
        } else if (c == u'$' && options.dollarQuotes) {
            qsizetype j = i + 1;
            // isWordPart accepts '$' as well, so without the test before it the loop would run
            // past the end of the tag.
            while (j < n && text.at(j) != u'$' && isWordPart(text.at(j)))
                ++j;
            if (j >= n || text.at(j) != u'$')
                return fail(line, QStringLiteral("a '$' that opens no quoted body"));
            const QString tag = text.mid(i, j - i + 1);
            // The tag holds both its dollar signs, so a $$ inside a $a$ body does not close it.
            // For $$x$$ the tag is $$, close is 3, end is 5 and the value is x.
            const qsizetype close = text.indexOf(tag, j + 1);
            if (close < 0)
                return fail(line, QStringLiteral("the body quoted by %1 is not closed").arg(tag));
            end = close + tag.size();
            token.kind = StepTokenKind::DollarText;
            token.value = text.mid(j + 1, close - j - 1);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && text.at(i + 1).isDigit())) {
            qsizetype j = i;
            if (c == u'0' && i + 2 < n && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
                j = i + 2;
                while (j < n && (text.at(j).isDigit() || QStringView(u"abcdefABCDEF").contains(text.at(j))))
                    ++j;
                if (j == i + 2)
                    return fail(line, QStringLiteral("a hex number without digits"));
            } else {
                while (j < n && text.at(j).isDigit())
                    ++j;
                if (j < n && text.at(j) == u'.') {
                    ++j;
                    while (j < n && text.at(j).isDigit())
                        ++j;
                }
                if (j < n && (text.at(j) == u'e' || text.at(j) == u'E')) {
                    qsizetype k = j + 1;
                    if (k < n && (text.at(k) == u'+' || text.at(k) == u'-'))
                        ++k;
                    // An exponent is taken only when a digit follows. In 1e+ j stays on the e, and
                    // the check after the number refuses it.
                    if (k < n && text.at(k).isDigit()) {
                        j = k;
                        while (j < n && text.at(j).isDigit())
                            ++j;
                    }
                }
            }
            if (j < n && isWordStart(text.at(j)))
                return fail(line, QStringLiteral("a number runs into a name"));
            end = j;
            token.kind = StepTokenKind::Number;
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordPart(text.at(j)))
                ++j;
            end = j;
            // Pairs go before single characters, or >= would be split into > and =.
            token.kind = StepTokenKind::Word;
        } else if (i + 1 < n && isPair(QStringView(text).mid(i, 2))) {
            end = i + 2;
            token.kind = StepTokenKind::Symbol;
        } else if (isSingle(c)) {
            token.kind = StepTokenKind::Symbol;
        } else {
            return fail(line, QStringLiteral("the character '%1' has no meaning here").arg(c));
        }
        token.text = text.mid(i, end - i);
        if (token.kind != StepTokenKind::String && token.kind != StepTokenKind::QuotedName
            && token.kind != StepTokenKind::Blob && token.kind != StepTokenKind::DollarText)
            token.value = token.text;
        // Strings, comments and dollar bodies may span lines, so the token is walked through
        // rather than jumped over.
        advanceTo(end);
        tokens.append(std::move(token));
    }
    return tokens;
}

} // namespace qv::schema
