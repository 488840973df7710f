// The dialect's view of a PostgreSQL database: which tables and views exist and their columns with
// declared types in the dialect's words (timestamp -> DATETIME, numeric(19,4) -> MONEY, varchar(n) ->
// VARCHAR(n) ...), so that the renderer can tell dates, numbers and texts apart as it does for SQLite.
// Names are looked up without regard to case (the schema keeps the dialect's upper-case names). Read
// from the database's catalogue once per table and kept; forget() drops what was read after a
// schema change. Only the connection's search path is seen.
#pragma once

#include "pgconnection.h"

#include "sql/catalogue.h"

#include <QHash>

namespace qv::pg {

class PgCatalogue final : public sql::Catalogue
{
public:
    explicit PgCatalogue(PgConnection &connection) : m_connection(connection) {}

    [[nodiscard]] bool hasTable(const QString &name) const override;
    [[nodiscard]] std::optional<QList<sql::ColumnInfo>> columns(const QString &table) const override;
    [[nodiscard]] std::optional<QList<sql::ScopeColumn>> scopeColumns(const QString &table) const override;
    [[nodiscard]] bool isView(const QString &name) const override;

    void forget() { m_tables.clear(); }

    // The dialect's word for a server type as format_type() writes it.
    [[nodiscard]] static QString dialectType(const QString &serverType);

private:
    struct Table {
        bool exists = false;
        bool view = false;
        QList<sql::ColumnInfo> columns;
        QList<sql::ScopeColumn> scopeColumns;
    };
    [[nodiscard]] const Table &table(const QString &name) const;

    PgConnection &m_connection;
    mutable QHash<QString, Table> m_tables;
};

} // namespace qv::pg
