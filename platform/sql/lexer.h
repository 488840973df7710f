// Splits SQL Server dialect text into tokens. Comments are skipped in text the system writes itself and
// refused in text that comes from clients (the guard turns `allowComments` off), because a comment is
// the usual way to cut off the rest of a statement that a fragment is pasted into.
#pragma once

#include "result.h"
#include "token.h"

#include <QList>
#include <QString>

namespace qv::sql {

class Lexer {
public:
    struct Options {
        bool allowComments = true;
    };

    // Every token of `text`, ending with one End token; or the first lexical error.
    [[nodiscard]] static Result<QList<Token>> tokenize(const QString& text, Options options);
    [[nodiscard]] static Result<QList<Token>> tokenize(const QString& text) { return tokenize(text, Options{}); }
};

} // namespace qv::sql
