// Writes the dialect for PostgreSQL (15 or later).
//
// Names: the database's tables and columns are created with unquoted names, which PostgreSQL folds to
// lower case, so every name is written lower case and quoted ("f_recid"; quoting keeps a name that is
// a reserved word a name): a name in any letter case means the same column, as it does in the
// dialect. Aliases are names too: `AS Total` gives the column "total", which the connection reports
// upper case ("TOTAL"), as the SQLite back-end does.
//
// Values: dates are timestamps; a string literal becomes a timestamp where the statement says a date
// is meant (as for SQLite: compared with, assigned to or converted to a date), and is otherwise left
// untyped, so that the server reads it as the type of what it meets (the connection's DateStyle reads
// 'mm/dd/yyyy' month first). Parameters are written $1, $2 ...
//
// LIKE is case-insensitive as the dialect's is (ILIKE with no escape character); a pattern with
// character classes ([a-c], [^x]) or an ESCAPE, or one that is not a literal, goes through
// qv_like(), which reads the dialect's pattern. '+' joins texts and adds numbers when the types are
// known; otherwise qv_plus() decides when the statement runs.
//
// The dialect's functions are PostgreSQL's own where they mean the same (upper, left, abs ...) and
// otherwise qv_* functions that postgresFunctionsScript() creates in the database. What has no
// faithful form on PostgreSQL yet (PATINDEX, some CONVERT styles, @@ROWCOUNT) is refused with a
// clear error rather than written to mean something else.
// The renderer holds no state: one instance may serve every thread.
#pragma once

#include "renderer.h"

namespace qv::sql {

class PostgresRenderer final : public Renderer {
public:
    [[nodiscard]] Result<QString> statement(const Statement& statement, const RenderContext& context) const override;
    [[nodiscard]] Result<QString> expression(const Expr& expression, const RenderContext& context) const override;
    [[nodiscard]] Result<QString> orderBy(const std::vector<OrderItem>& items,
                                          const RenderContext& context) const override;
    [[nodiscard]] Result<QString> expressionList(const std::vector<ExprPtr>& items,
                                                 const RenderContext& context) const override;
    [[nodiscard]] Result<QString> setList(const std::vector<SetItem>& items, const QString& table,
                                          const RenderContext& context) const override;
    [[nodiscard]] Result<QString> fromList(const std::vector<TableRefPtr>& sources,
                                           const RenderContext& context) const override;

    // A name as PostgreSQL reads the dialect's name: lower case, quoted.
    [[nodiscard]] static QString quoteName(const QString& name);
};

// The SQL text that creates (or replaces) the qv_* functions the renderer's statements call. It is
// applied to a database before the schema and may be applied again.
[[nodiscard]] QString postgresFunctionsScript();

} // namespace qv::sql
