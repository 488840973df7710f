/*
 * Reads the tables, views, columns and foreign keys of a PostgreSQL database from its system
 * catalogues into a new snapshot. Three queries run one after another on the connection, and the
 * order matters: the first fills the list of names, and the columns and keys read later are kept
 * only for names in it. Names are upper-cased by the server in every query, so that the lookups
 * between them match. A query that fails ends the read with its error, and the partly filled
 * snapshot is dropped.
 */
#include "pgschemacatalogue.h"

#include "pgcatalogue.h"

namespace qv::pg {

namespace {

QString text(const Recordset &rows, int row, int column)
{
    return rows.value(row, column).displayText();
}

// A value that does not convert counts as 0, which the callers read as table, nullable, not in the
// key or no cascade. The queries cast their booleans to int to be read here.
int number(const Recordset &rows, int row, int column)
{
    return rows.value(row, column).toLong().valueOr(0);
}

} // namespace

// Succeeds with an empty optional: there is no version number to give, which is not an error.
Result<std::optional<qint64>> PgSchemaCatalogue::schemaVersion() const
{
    return std::optional<qint64>();
}

Result<std::shared_ptr<db::SchemaCatalogue::Snapshot>> PgSchemaCatalogue::read() const
{
    auto fresh = std::make_shared<Snapshot>();
    // Ordinary and partitioned tables (r, p) give 0, views and materialized views (v, m) give 1.
    // pg_table_is_visible keeps the relations that the search path finds without a schema name.
    auto tables = m_connection.query(QStringLiteral(
        "SELECT upper(c.relname), CASE WHEN c.relkind IN ('r', 'p') THEN 0 ELSE 1 END "
        "FROM pg_class c WHERE c.relkind IN ('r', 'p', 'v', 'm') AND pg_table_is_visible(c.oid) "
        "AND c.relnamespace NOT IN ('pg_catalog'::regnamespace, 'information_schema'::regnamespace) "
        "ORDER BY upper(c.relname)"));
    if (!tables.ok())
        return tables.error();
    for (int i = 0; i < tables.value().recordCount(); ++i) {
        db::TableInfo info{text(tables.value(), i, 0),
                           number(tables.value(), i, 1) == 0 ? db::ObjectKind::Table : db::ObjectKind::View};
        // The size before the append is the new entry's index, so this line must come before the
        // next one.
        fresh->tableIndex.insert(info.name, int(fresh->tables.size()));
        fresh->tables.append(info);
        fresh->columns.insert(info.name, {});
    }

    // WITH ORDINALITY counts from 1, so for a primary key (B, A) column B gets 1, A gets 2 and the
    // others 0. Dropped columns are left out but attnum is not renumbered, so ordinals may have
    // gaps, such as 1, 3.
    auto columns = m_connection.query(QStringLiteral(
        "SELECT upper(c.relname), a.attnum::int, upper(a.attname), format_type(a.atttypid, a.atttypmod), "
        "  (a.attnotnull OR k.ord IS NOT NULL)::int, COALESCE(k.ord, 0)::int, pg_get_expr(d.adbin, d.adrelid) "
        "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
        "LEFT JOIN pg_index i ON i.indrelid = c.oid AND i.indisprimary "
        "LEFT JOIN LATERAL (SELECT u.ord FROM unnest(i.indkey) WITH ORDINALITY u(attnum, ord) "
        "                   WHERE u.attnum = a.attnum) k ON true "
        "WHERE c.relkind IN ('r', 'p', 'v', 'm') AND pg_table_is_visible(c.oid) "
        "AND c.relnamespace NOT IN ('pg_catalog'::regnamespace, 'information_schema'::regnamespace) "
        "ORDER BY upper(c.relname), a.attnum"));
    if (!columns.ok())
        return columns.error();
    const Recordset &c = columns.value();
    for (int i = 0; i < c.recordCount(); ++i) {
        const auto table = fresh->columns.find(text(c, i, 0));
        // A relation created after the first query ran has no entry and is passed over.
        if (table == fresh->columns.end())
            continue;
        db::ColumnInfo column;
        column.ordinal = number(c, i, 1);
        column.name = text(c, i, 2);
        // The type text keeps PostgreSQL's own case and its length, such as character varying(40),
        // unlike the names.
        column.declaredType = PgCatalogue::dialectType(text(c, i, 3));
        column.nullable = number(c, i, 4) == 0;
        column.keyPosition = number(c, i, 5);
        // PostgreSQL's own text of the default, for the statements written for this database.
        if (!c.value(i, 6).isMissing())
            column.defaultText = c.value(i, 6).displayText();
        table->append(column);
    }

    // The two-array unnest pairs each column with the one it references, one row per pair.
    // dense_rank numbers a table's constraints from 1: a two-column key followed by a
    // single-column one gives 1, 1, 2, so rows with the same number form one key, in column order.
    auto keys = m_connection.query(QStringLiteral(
        "SELECT upper(c.relname), k.conid::int, upper(a.attname), upper(rc.relname), upper(ra.attname), "
        "  (k.confdeltype = 'c')::int "
        "FROM (SELECT con.conrelid, con.confrelid, con.confdeltype, u.col, u.rcol, u.ord, "
        "             dense_rank() OVER (PARTITION BY con.conrelid ORDER BY con.oid) AS conid "
        "      FROM pg_constraint con, unnest(con.conkey, con.confkey) WITH ORDINALITY u(col, rcol, ord) "
        "      WHERE con.contype = 'f') k "
        "JOIN pg_class c ON c.oid = k.conrelid JOIN pg_class rc ON rc.oid = k.confrelid "
        "JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.col "
        "JOIN pg_attribute ra ON ra.attrelid = k.confrelid AND ra.attnum = k.rcol "
        "WHERE pg_table_is_visible(c.oid) ORDER BY upper(c.relname), k.conid, k.ord"));
    if (!keys.ok())
        return keys.error();
    const Recordset &k = keys.value();
    for (int i = 0; i < k.recordCount(); ++i) {
        db::ForeignKeyInfo key;
        key.table = text(k, i, 0);
        key.constraintId = number(k, i, 1);
        key.column = text(k, i, 2);
        key.referencedTable = text(k, i, 3);
        key.referencedColumn = text(k, i, 4);
        key.cascadesDelete = number(k, i, 5) != 0;
        // This query does not exclude the system schemas itself; the test against the first list
        // does. A table without foreign keys gets no entry.
        if (fresh->tableIndex.contains(key.table))
            fresh->foreignKeys[key.table].append(key);
    }
    return fresh;
}

} // namespace qv::pg
