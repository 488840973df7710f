// The check of SQL text that comes from clients (conditions, SELECT texts, SET lists, sort and group
// lists, FROM sources, insert column and value lists) before the data server uses it. Each text must
// be exactly one construct of its kind: a condition is one balanced expression, a SELECT text is one
// SELECT statement; comments, statement separators, variables and statements that write or change
// the database are refused wherever they stand. Names are checked against the catalogue, and
// columns the caller denies cannot be named at all (a `SELECT *` of such a table names its other
// columns when it is translated, withheldcolumns.h, with the database's own refusal behind it). A fragment that passes can be pasted
// into the statement the server builds around it without changing that statement's structure.
// A guard reads a table's columns from the catalogue afresh for each text it checks (a schema change
// is seen by the next check) and keeps them while it checks that text, so one guard serves one
// thread (a session).
#pragma once

#include "ast.h"
#include "catalogue.h"
#include "result.h"
#include "scope.h"
#include "typeresolver.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace qv::sql {

// The size bounds of one client text: its characters, and its tokens (which bound its tree's nodes).
inline constexpr qsizetype kMaxClientTextLength = 1'000'000;
inline constexpr qsizetype kMaxClientTokens = 200'000;

struct GuardRules {
    // Columns clients may neither read nor write: "COLUMN" (in every table) or "TABLE.COLUMN".
    QSet<QString> deniedColumns;
    // Columns clients may read but never write (creator and modifier stamps, audit state ...).
    QSet<QString> protectedColumns;
};

class Guard {
public:
    Guard(const Catalogue& catalogue, GuardRules rules);

    // One condition (the body of WHERE). `scope` names the sources it is evaluated in (the frame's or
    // table's); without one, unqualified names are not checked.
    [[nodiscard]] Result<ExprPtr> condition(const QString& text, const Scope* scope = nullptr) const;
    // One SELECT statement.
    [[nodiscard]] Result<Statement> select(const QString& text) const;
    // `column = expression` items that change columns of `table`; the expressions are evaluated in
    // `scope` (the update's sources), or over `table` alone when none is given.
    [[nodiscard]] Result<std::vector<SetItem>> setList(const QString& text, const QString& table,
                                                       const Scope* scope = nullptr) const;
    // The same in two steps, for a caller that handles some items itself: the items as parsed (the
    // text screened, nothing else checked), then the check of the items it keeps.
    [[nodiscard]] Result<std::vector<SetItem>> parseSetList(const QString& text) const;
    [[nodiscard]] Result<void> checkSetItems(const std::vector<SetItem>& items, const QString& table,
                                             const Scope* scope = nullptr) const;
    // The body of ORDER BY and of GROUP BY.
    [[nodiscard]] Result<std::vector<OrderItem>> orderBy(const QString& text, const Scope* scope = nullptr) const;
    [[nodiscard]] Result<std::vector<ExprPtr>> groupBy(const QString& text, const Scope* scope = nullptr) const;
    // The body of FROM (the sources of an update).
    [[nodiscard]] Result<std::vector<TableRefPtr>> fromSource(const QString& text) const;
    // The column list and the value list of an insert into `table`.
    [[nodiscard]] Result<QStringList> columnList(const QString& text, const QString& table) const;
    [[nodiscard]] Result<std::vector<ExprPtr>> valueList(const QString& text) const;

    // The names a FROM list makes visible, with their columns, for checking fragments used in it.
    [[nodiscard]] Scope scopeOf(const std::vector<TableRefPtr>& from) const;
    // A scope holding one table.
    [[nodiscard]] Scope scopeOfTable(const QString& table) const;

private:
    // The start of every check that reads the catalogue: the columns read for an earlier text are let go.
    void freshColumns() const { m_types.forget(); }
    [[nodiscard]] Result<void> screen(const QString& text) const;
    [[nodiscard]] Result<void> checkExpr(const Expr& e, const Scope& scope) const;
    [[nodiscard]] Result<void> checkExprAt(const Expr& e, const Scope& scope) const;
    [[nodiscard]] Result<void> checkQuery(const Query& q, const Scope* outer) const;
    [[nodiscard]] Result<void> checkSources(const std::vector<TableRefPtr>& from, const Scope* outer) const;
    [[nodiscard]] Result<void> checkSource(const TableRef& ref, const Scope* outer) const;
    [[nodiscard]] Result<void> checkColumn(const Expr& column, const Scope& scope) const;
    [[nodiscard]] Result<void> checkTable(const QString& table, int position) const;
    [[nodiscard]] Result<void> checkWritable(const QString& table, const QString& column, int position) const;
    [[nodiscard]] bool isDenied(const QString& table, const QString& column) const;

    const Catalogue& m_catalogue;
    GuardRules m_rules;
    TypeResolver m_types;
    mutable int m_depth = 0; // expressions being checked, one inside the other
};

} // namespace qv::sql
