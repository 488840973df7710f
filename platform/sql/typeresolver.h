// Works out, before a statement runs, what kind of value an expression gives and which names a FROM
// clause makes visible. Columns get their types from the catalogue (read once per table and kept for
// the life of the resolver); without a catalogue every column is of unknown type, and the renderers
// then leave the decision to the database at run time.
#pragma once

#include "ast.h"
#include "catalogue.h"
#include "scope.h"

#include <QHash>

#include <optional>

namespace qv::sql {

class TypeResolver {
public:
    explicit TypeResolver(const Catalogue* catalogue) : m_catalogue(catalogue) {}

    [[nodiscard]] const Catalogue* catalogue() const { return m_catalogue; }
    // Lets go of the columns read so far, so that a resolver kept across statements asks the
    // catalogue again and sees a schema change.
    void forget() const
    {
        m_columns.clear();
        m_scopeColumns.clear();
    }
    // The columns of a table or view; none when there is no catalogue or the name is unknown.
    [[nodiscard]] std::optional<QList<ColumnInfo>> columns(const QString& table) const;
    // The type of one column of a table; Unknown when it cannot be told.
    [[nodiscard]] ValueType columnType(const QString& table, const QString& column) const;
    // The columns of a table or view as a scope holds them; none as for columns().
    [[nodiscard]] std::optional<QList<ScopeColumn>> scopeColumns(const QString& table) const;

    // Adds the sources of a FROM list (joins and derived tables included) to `scope`.
    void addSources(const std::vector<TableRefPtr>& from, Scope& scope) const;
    void addSource(const TableRef& ref, Scope& scope) const;
    // The names and types of the columns a query gives; none when they cannot be told (t.* of a
    // source whose columns are unknown).
    [[nodiscard]] std::optional<QList<ScopeColumn>> outputColumns(const Query& query, const Scope* outer) const;

    [[nodiscard]] ValueType typeOf(const Expr& e, const Scope& scope) const;
    // The type a CAST or CONVERT to `type` gives.
    [[nodiscard]] static ValueType typeOf(const TypeName& type);

private:
    const Catalogue* m_catalogue;
    mutable QHash<QString, std::optional<QList<ColumnInfo>>> m_columns;
    mutable QHash<QString, std::optional<QList<ScopeColumn>>> m_scopeColumns;
};

} // namespace qv::sql
