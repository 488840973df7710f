/*
 * Answers the SQL layer's questions about tables and columns by asking PostgreSQL's own catalogue
 * through the connection. Each public lookup goes through table(), which sends its queries on the
 * first request for a name and afterwards answers from m_tables. Column types pass through
 * dialectType() on the way in, so what is kept is already in the dialect's words. Since lookups
 * fill that store, even these const methods may run statements on the connection.
 */
#include "pgcatalogue.h"

#include <QRegularExpression>

namespace qv::pg {

QString PgCatalogue::dialectType(const QString &serverType)
{
    static const QRegularExpression sized(QStringLiteral("^(character varying|character|numeric)\\((\\d+)(?:,(\\d+))?\\)$"));
    const QString t = serverType.trimmed();
    if (const auto m = sized.match(t); m.hasMatch()) {
        // The scale alone decides: numeric(12,4) becomes MONEY whatever its precision, while
        // numeric(10,2) becomes DECIMAL(10,2).
        if (m.captured(1) == QLatin1String("numeric"))
            return m.captured(3) == QLatin1String("4") ? QStringLiteral("MONEY")
                                                        : QStringLiteral("DECIMAL(%1,%2)").arg(m.captured(2), m.captured(3));
        return (m.captured(1) == QLatin1String("character") ? QStringLiteral("CHAR(%1)") : QStringLiteral("VARCHAR(%1)"))
            .arg(m.captured(2));
    }
    // Prefixes are compared because format_type() adds precision and zone, as in "timestamp(3)
    // without time zone".
    if (t.startsWith(QLatin1String("timestamp")) || t == QLatin1String("date") || t.startsWith(QLatin1String("time")))
        return QStringLiteral("DATETIME");
    if (t == QLatin1String("integer"))
        return QStringLiteral("INT");
    if (t == QLatin1String("smallint"))
        return QStringLiteral("SMALLINT");
    if (t == QLatin1String("bigint"))
        return QStringLiteral("BIGINT");
    if (t == QLatin1String("double precision") || t == QLatin1String("real"))
        return QStringLiteral("FLOAT");
    if (t == QLatin1String("numeric"))
        return QStringLiteral("DECIMAL");
    if (t == QLatin1String("boolean"))
        return QStringLiteral("BIT");
    if (t == QLatin1String("bytea"))
        return QStringLiteral("IMAGE");
    if (t == QLatin1String("uuid"))
        return QStringLiteral("UNIQUEIDENTIFIER");
    if (t == QLatin1String("text") || t == QLatin1String("character varying") || t == QLatin1String("citext"))
        return QStringLiteral("TEXT");
    // An unknown type gives an empty word; table() still lists the column, with that empty type.
    return {};
}

// The reference points into m_tables, so a later lookup that inserts, or forget(), can invalidate
// it; the callers here copy what they need at once.
const PgCatalogue::Table &PgCatalogue::table(const QString &name) const
{
    const QString key = name.toUpper();
    if (const auto found = m_tables.constFind(key); found != m_tables.constEnd())
        return *found;
    Table t;
    // Case is ignored: the dialect's names match the schema's whatever the letters.
    auto relation = m_connection.query(
        QStringLiteral("SELECT c.oid, c.relkind FROM pg_class c WHERE upper(c.relname) = $1 "
                       "AND c.relkind IN ('r', 'v', 'm', 'p') AND pg_table_is_visible(c.oid) ORDER BY c.relname LIMIT 1"),
        {Variant::fromString(key)});
    if (relation.ok() && relation.value().recordCount() == 1) {
        t.exists = true;
        // Ordinary (r) and partitioned (p) tables are tables; what remains of the query's kinds, v
        // and m, counts as a view.
        t.view = relation.value().value(0, 1).stringRef() != QLatin1String("r")
                 && relation.value().value(0, 1).stringRef() != QLatin1String("p");
        auto columns = m_connection.query(
            QStringLiteral("SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute "
                           "WHERE attrelid = CAST($1 AS text)::oid AND attnum > 0 AND NOT attisdropped ORDER BY attnum"),
            {Variant::fromString(relation.value().value(0, 0).toString().value())});
        if (columns.ok()) {
            const Recordset &r = columns.value();
            for (int row = 0; row < r.recordCount(); ++row)
                t.columns.append(sql::ColumnInfo{r.value(row, 0).stringRef(), dialectType(r.value(row, 1).stringRef())});
        }
        // Worked out once from the finished column list, so it has to follow the loop.
        t.scopeColumns = sql::Catalogue::scopeColumnsOf(t.columns).value();
    }
    // A name that was not found is stored too, and stays absent until forget() even if the table
    // is created meanwhile.
    return *m_tables.insert(key, t);
}

bool PgCatalogue::hasTable(const QString &name) const
{
    return table(name).exists;
}

std::optional<QList<sql::ColumnInfo>> PgCatalogue::columns(const QString &table) const
{
    // The parameter hides the method of the same name, hence this->.
    const Table &t = this->table(table);
    if (!t.exists)
        return std::nullopt;
    return t.columns;
}

std::optional<QList<sql::ScopeColumn>> PgCatalogue::scopeColumns(const QString &table) const
{
    const Table &t = this->table(table);
    if (!t.exists)
        return std::nullopt;
    return t.scopeColumns;
}

bool PgCatalogue::isView(const QString &name) const
{
    return table(name).view;
}

} // namespace qv::pg
