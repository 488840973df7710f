// Parser of the SQL Server dialect subset the system speaks: SELECT (joins, derived tables, UNION,
// GROUP BY, HAVING, ORDER BY, TOP), INSERT [INTO] ... VALUES / SELECT, UPDATE ... SET ... [FROM]
// [WHERE], DELETE [FROM] ... [FROM] [WHERE], transaction statements, and the expressions inside
// them. Table hints (WITH (ROWLOCK), (NOLOCK) ...) are accepted and dropped: the database this layer
// writes for locks on its own terms. Fragments (a condition, a SET list, an ORDER BY list ...) have
// entry points of their own, each of which accepts exactly one construct of its kind and nothing after
// it, which is what makes pasting a checked fragment into a statement safe.
#pragma once

#include "ast.h"
#include "result.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qv::sql {

struct ParseOptions {
    bool allowComments = true;    // skip -- and /* */ (refused when false)
    bool allowSeparators = true;  // accept ; between and after statements (refused when false)
    bool allowVariables = true;   // accept @name and ? (refused when false)
};

class Parser {
public:
    using Options = ParseOptions;

    // Exactly one statement, optionally followed by one ';' when separators are allowed.
    [[nodiscard]] static Result<Statement> statement(const QString& text, Options options = {});
    // Statements separated by ';' (the last one may end with ';').
    [[nodiscard]] static Result<std::vector<Statement>> script(const QString& text, Options options = {});
    // One expression and nothing else (a WHERE condition, a value).
    [[nodiscard]] static Result<ExprPtr> expression(const QString& text, Options options = {});
    // Comma-separated expressions (GROUP BY list, VALUES list).
    [[nodiscard]] static Result<std::vector<ExprPtr>> expressionList(const QString& text, Options options = {});
    // Comma-separated expressions each with an optional ASC or DESC (ORDER BY list).
    [[nodiscard]] static Result<std::vector<OrderItem>> orderList(const QString& text, Options options = {});
    // Comma-separated `column = expression` items (the body of SET).
    [[nodiscard]] static Result<std::vector<SetItem>> setList(const QString& text, Options options = {});
    // The body of a FROM clause: sources with joins, separated by commas.
    [[nodiscard]] static Result<std::vector<TableRefPtr>> fromList(const QString& text, Options options = {});
    // Comma-separated column names (an INSERT column list); positions receive each name's offset.
    [[nodiscard]] static Result<QStringList> columnList(const QString& text, std::vector<int>* positions = nullptr,
                                                        Options options = {});
};

} // namespace qv::sql
