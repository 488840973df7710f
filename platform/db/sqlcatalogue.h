// The catalogue as the SQL layer's translator and guard ask for it: which tables and views exist and
// which columns they have with their declared types. A thin view over the connection's SchemaCatalogue
// (which caches and follows schema changes); a database error while reading the catalogue counts as
// "unknown", so that the translator refuses the name rather than guessing.
#pragma once

#include "schemacatalogue.h"

#include "sql/catalogue.h"

namespace qv::db {

class SqlCatalogue final : public sql::Catalogue
{
public:
    explicit SqlCatalogue(const SchemaCatalogue &catalogue) : m_catalogue(catalogue) {}

    [[nodiscard]] bool hasTable(const QString &name) const override;
    [[nodiscard]] std::optional<QList<sql::ColumnInfo>> columns(const QString &table) const override;
    [[nodiscard]] std::optional<QList<sql::ScopeColumn>> scopeColumns(const QString &table) const override;
    [[nodiscard]] bool isView(const QString &name) const override;

private:
    // The columns of a table as this layer gives them, made once for each reading of the catalogue:
    // the guard and the translator ask for them several times in every statement. An entry holds the
    // catalogue's own list it was made from, so that list's storage cannot be freed and reused by a
    // newer reading while the entry compares against it.
    struct Converted {
        QList<ColumnInfo> source;
        QList<sql::ColumnInfo> columns;
        QList<sql::ScopeColumn> scopeColumns;
    };
    // The entry of the table as the catalogue reads now; null when there is no such table.
    [[nodiscard]] const Converted *converted(const QString &table) const;
    const SchemaCatalogue &m_catalogue;
    mutable QHash<QString, Converted> m_converted; // by upper-case table name: at most one entry a table
};

} // namespace qv::db
