// One lexical unit of SQL text as the lexer hands it to the parser. Names keep their unescaped form
// and whether they were quoted ([name] or "name"), because a quoted name is never a keyword.
#pragma once

#include <QString>

namespace qv::sql {

enum class TokenKind {
    End,        // end of the text
    Identifier, // name or keyword; `quoted` tells [x] / "x" apart from plain words
    String,     // '...' or N'...'; `value` holds the text with '' undone
    Number,     // 12, 1.5, .5, 1e3
    Binary,     // 0x0A1B
    Variable,   // @name, @@name, or ? (value holds the text as written)
    Operator,   // = <> != < > <= >= !< !> + - * / % & | ^ ~
    LeftParen,
    RightParen,
    Comma,
    Dot,
    Semicolon,
};

struct Token {
    TokenKind kind = TokenKind::End;
    QString value;     // unescaped name or string; operator or number as written
    int position = 0;  // 0-based offset of the first character
    int length = 0;    // characters of source text the token covers
    bool quoted = false;  // identifier written as [x] or "x"
    bool unicode = false; // string written as N'...'

    // True for a plain (unquoted) identifier equal to `word`, letter case ignored.
    [[nodiscard]] bool isWord(QStringView word) const
    {
        return kind == TokenKind::Identifier && !quoted && value.compare(word, Qt::CaseInsensitive) == 0;
    }
    [[nodiscard]] bool isOperator(QStringView op) const { return kind == TokenKind::Operator && value == op; }
};

} // namespace qv::sql
