// Lexer of the dialect: names may be plain, [bracketed] (with ]] for ]) or "quoted" (with "" for ");
// strings are '...' with '' for ', optionally prefixed by N; comments are -- to the end of the line
// and /* */, which nest as they do in the dialect.
#include "lexer.h"

#include <algorithm>

namespace qv::sql {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'#';
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The last text a thread lexed under each setting, with its tokens. The same long text comes again
// and again with another ending (a frame's select source with another master record or condition),
// so the tokens of the beginning both share are taken as they are and only the rest is lexed. The
// lexer keeps no state between tokens but its place, and it looks at most two characters past a
// token's end to decide it, so a token whose end lies more than two characters inside the shared
// beginning is the same in both texts; lexing resumes right after the last such token.
struct LastLexed {
    QString text;
    QList<Token> tokens;
};
constexpr qsizetype kLastLexedLongest = 16 * 1024; // longer texts are not kept (frames are a few KiB)
constexpr qsizetype kSharedWorthReusing = 256;    // a shorter shared beginning is lexed again
thread_local LastLexed t_lastLexed[2];

qsizetype sharedBeginning(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const auto first = a.cbegin();
    return qsizetype(std::mismatch(first, first + n, b.cbegin()).first - first);
}

} // namespace

Result<QList<Token>> Lexer::tokenize(const QString& text, Options options)
{
    QList<Token> tokens;
    const int n = int(text.size());
    int i = 0;
    LastLexed& last = t_lastLexed[options.allowComments ? 1 : 0];
    // A client's piece is often lexed twice in a row (screened, then parsed): the same text again
    // under the same setting gives the same tokens.
    if (!text.isEmpty() && text.size() == last.text.size() && text == last.text)
        return last.tokens;
    if (const qsizetype shared = sharedBeginning(last.text, text); shared >= kSharedWorthReusing) {
        const auto reusable = std::partition_point(last.tokens.cbegin(), last.tokens.cend(), [shared](const Token& t) {
            return qsizetype(t.position) + t.length + 2 < shared;
        });
        if (reusable != last.tokens.cbegin()) {
            tokens = last.tokens.first(reusable - last.tokens.cbegin());
            i = tokens.last().position + tokens.last().length;
        }
    }
    auto at = [&](int k) { return k < n ? text.at(k) : QChar(); };
    auto push = [&](TokenKind kind, int start, QString value) {
        Token t;
        t.kind = kind;
        t.position = start;
        t.length = i - start;
        t.value = std::move(value);
        tokens.append(std::move(t));
        return &tokens.last();
    };

    while (i < n) {
        const QChar c = text.at(i);
        const int start = i;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && at(i + 1) == u'-') {
            if (!options.allowComments)
                return Error{QStringLiteral("Comments are not allowed here"), start};
            while (i < n && text.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && at(i + 1) == u'*') {
            if (!options.allowComments)
                return Error{QStringLiteral("Comments are not allowed here"), start};
            int depth = 0;
            while (i < n) {
                if (text.at(i) == u'/' && at(i + 1) == u'*') {
                    ++depth;
                    i += 2;
                } else if (text.at(i) == u'*' && at(i + 1) == u'/') {
                    --depth;
                    i += 2;
                    if (depth == 0)
                        break;
                } else {
                    ++i;
                }
            }
            if (depth != 0)
                return Error{QStringLiteral("Comment is not closed"), start};
            continue;
        }
        if (c == u'\'' || ((c == u'N' || c == u'n') && at(i + 1) == u'\'')) {
            const bool unicode = c != u'\'';
            i += unicode ? 2 : 1;
            QString value;
            bool closed = false;
            while (i < n) {
                if (text.at(i) == u'\'') {
                    if (at(i + 1) == u'\'') {
                        value += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text.at(i++);
            }
            if (!closed)
                return Error{QStringLiteral("String literal is not closed"), start};
            push(TokenKind::String, start, std::move(value))->unicode = unicode;
            continue;
        }
        if (c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? u']' : u'"';
            ++i;
            QString value;
            bool closed = false;
            while (i < n) {
                if (text.at(i) == close) {
                    if (at(i + 1) == close) {
                        value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text.at(i++);
            }
            if (!closed)
                return Error{QStringLiteral("Quoted name is not closed"), start};
            if (value.isEmpty())
                return Error{QStringLiteral("Empty quoted name"), start};
            push(TokenKind::Identifier, start, std::move(value))->quoted = true;
            continue;
        }
        if (c == u'0' && (at(i + 1) == u'x' || at(i + 1) == u'X')) {
            i += 2;
            while (i < n && (isDigit(text.at(i)) || (text.at(i).toLower() >= u'a' && text.at(i).toLower() <= u'f')))
                ++i;
            push(TokenKind::Binary, start, text.mid(start + 2, i - start - 2));
            continue;
        }
        if (isDigit(c) || (c == u'.' && isDigit(at(i + 1)))) {
            while (i < n && isDigit(text.at(i)))
                ++i;
            if (at(i) == u'.') {
                ++i;
                while (i < n && isDigit(text.at(i)))
                    ++i;
            }
            if ((at(i) == u'e' || at(i) == u'E')
                && (isDigit(at(i + 1)) || ((at(i + 1) == u'+' || at(i + 1) == u'-') && isDigit(at(i + 2))))) {
                i += 2;
                while (i < n && isDigit(text.at(i)))
                    ++i;
            }
            if (i < n && isNameStart(text.at(i)))
                return Error{QStringLiteral("Invalid number"), start};
            push(TokenKind::Number, start, text.mid(start, i - start));
            continue;
        }
        if (c == u'@' || c == u'?') {
            ++i;
            if (c == u'@') {
                if (at(i) == u'@')
                    ++i;
                if (!isNameStart(at(i)))
                    return Error{QStringLiteral("Invalid variable name"), start};
                while (i < n && isNamePart(text.at(i)))
                    ++i;
            }
            push(TokenKind::Variable, start, text.mid(start, i - start));
            continue;
        }
        if (isNameStart(c)) {
            while (i < n && isNamePart(text.at(i)))
                ++i;
            push(TokenKind::Identifier, start, text.mid(start, i - start));
            continue;
        }
        switch (c.unicode()) {
        case u'(':
            ++i;
            push(TokenKind::LeftParen, start, QStringLiteral("("));
            continue;
        case u')':
            ++i;
            push(TokenKind::RightParen, start, QStringLiteral(")"));
            continue;
        case u',':
            ++i;
            push(TokenKind::Comma, start, QStringLiteral(","));
            continue;
        case u'.':
            ++i;
            push(TokenKind::Dot, start, QStringLiteral("."));
            continue;
        case u';':
            ++i;
            push(TokenKind::Semicolon, start, QStringLiteral(";"));
            continue;
        case u'<':
            i += (at(i + 1) == u'=' || at(i + 1) == u'>') ? 2 : 1;
            push(TokenKind::Operator, start, text.mid(start, i - start));
            continue;
        case u'>':
            i += at(i + 1) == u'=' ? 2 : 1;
            push(TokenKind::Operator, start, text.mid(start, i - start));
            continue;
        case u'!':
            if (at(i + 1) == u'=' || at(i + 1) == u'<' || at(i + 1) == u'>') {
                i += 2;
                push(TokenKind::Operator, start, text.mid(start, 2));
                continue;
            }
            return Error{QStringLiteral("Unexpected character '!'"), start};
        case u'=':
        case u'+':
        case u'-':
        case u'*':
        case u'/':
        case u'%':
        case u'&':
        case u'|':
        case u'^':
        case u'~':
            ++i;
            push(TokenKind::Operator, start, QString(c));
            continue;
        default:
            return Error{QStringLiteral("Unexpected character '%1'").arg(c), start};
        }
    }
    Token end;
    end.kind = TokenKind::End;
    end.position = n;
    tokens.append(end);
    if (text.size() <= kLastLexedLongest) {
        last.text = text;
        last.tokens = tokens;
    }
    return tokens;
}

} // namespace qv::sql
