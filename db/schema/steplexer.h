// Splits the text of a schema step into tokens for the translation to PostgreSQL. It knows the
// quoting of both back-ends (strings '...', names "..." [..] `..`, blobs X'..', and PostgreSQL's
// dollar-quoted bodies where asked) and comments, so that nothing inside a string or a comment is
// ever read as SQL. Every token keeps the text before it (white space and comments) and its line,
// so a translation can be written back with the step's own layout and errors can name the line.
#pragma once

#include "value/result.h"

#include <QList>
#include <QString>

namespace qv::schema {

enum class StepTokenKind {
    Word,        // keyword or plain name
    QuotedName,  // "x", [x] or `x`; value holds the name
    String,      // '...'; value holds the text with '' undone
    DollarText,  // $$...$$ or $tag$...$tag$ (only with dollarQuotes)
    Blob,        // X'0A1B'; value holds the hex digits
    Number,      // 12, 1.5, 1e3, 0x1F
    Symbol,      // ( ) , ; . and operators
    Comment,     // -- to the end of the line, or /* ... */
};

struct StepToken {
    StepTokenKind kind = StepTokenKind::Symbol;
    QString text;   // as written
    QString value;  // unescaped (names, strings, blobs); else the text
    QString space;  // the white space before it
    int line = 1;   // 1-based line of its first character
    int offset = 0; // 0-based offset of its first character

    [[nodiscard]] bool isWord(QStringView word) const
    {
        return kind == StepTokenKind::Word && text.compare(word, Qt::CaseInsensitive) == 0;
    }
    [[nodiscard]] bool isSymbol(QStringView symbol) const { return kind == StepTokenKind::Symbol && text == symbol; }
};

class StepLexer
{
public:
    struct Options {
        bool dollarQuotes = false; // PostgreSQL's $tag$ bodies
    };
    // The tokens of text, comments included; a BadFormat error naming the line for an unterminated
    // string, name or comment, or a character that SQL does not use.
    [[nodiscard]] static Result<QList<StepToken>> tokenize(const QString &text, Options options);
    [[nodiscard]] static Result<QList<StepToken>> tokenize(const QString &text) { return tokenize(text, Options{}); }
};

} // namespace qv::schema
