// Writes a parsed statement or fragment in the SQL of one database. SQLite is the one built today;
// a PostgreSQL renderer implements the same interface. A renderer refuses what its database cannot
// do the dialect's way (an unknown function, a date text that is no date) with a clear error rather
// than writing SQL that would quietly mean something else.
#pragma once

#include "ast.h"
#include "catalogue.h"
#include "result.h"
#include "scope.h"

#include <QString>

#include <functional>

#include <vector>

namespace qv::sql {

// The rows of a table that the reader of a statement may see: `condition` answers the SQLite text
// of a condition on the table's own columns (empty: every row). A source naming `unfilteredTable`
// at query depth `unfilteredDepth` (0: the FROM of an UPDATE, 1: the FROM of the outermost SELECT)
// is left as it is: it is the table a write changes, whose rows the caller selects and checks itself.
struct RowFilter {
    std::function<QString(const QString& table)> condition;
    QString unfilteredTable;
    int unfilteredDepth = 0;
};

struct RenderContext {
    const Catalogue* catalogue = nullptr; // column types; none: every column of unknown type
    const Scope* scope = nullptr;         // names visible around a fragment (the frame's sources)
    // With ANSI_NULLS off (the setting the system's connections run with) `x = NULL` is true for a
    // null x; with it on, a comparison with NULL is never true.
    bool ansiNulls = false;
    const RowFilter* rowFilter = nullptr; // none: every row of every table
};

class Renderer {
public:
    virtual ~Renderer() = default;

    [[nodiscard]] virtual Result<QString> statement(const Statement& statement, const RenderContext& context) const = 0;
    // A value or condition (the body of WHERE, HAVING, ON).
    [[nodiscard]] virtual Result<QString> expression(const Expr& expression, const RenderContext& context) const = 0;
    // The body of ORDER BY.
    [[nodiscard]] virtual Result<QString> orderBy(const std::vector<OrderItem>& items,
                                                  const RenderContext& context) const = 0;
    // The body of GROUP BY (or any comma-separated list of values).
    [[nodiscard]] virtual Result<QString> expressionList(const std::vector<ExprPtr>& items,
                                                         const RenderContext& context) const = 0;
    // The body of SET for an update of `table`.
    [[nodiscard]] virtual Result<QString> setList(const std::vector<SetItem>& items, const QString& table,
                                                  const RenderContext& context) const = 0;
    // The body of FROM.
    [[nodiscard]] virtual Result<QString> fromList(const std::vector<TableRefPtr>& sources,
                                                   const RenderContext& context) const = 0;
};

} // namespace qv::sql
