/*
 * Answers the SQL layer from a fresh look at the schema catalogue on each call, and keeps just the
 * converted column lists between calls. Both column getters go through converted(), which rebuilds
 * a table's entry when the catalogue's list has changed, and they copy their list out of it. A
 * failed reading turns into false or nullopt.
 */
#include "sqlcatalogue.h"

namespace qv::db {

bool SqlCatalogue::hasTable(const QString &name) const
{
    auto found = m_catalogue.findTable(name);
    return found.ok() && found.value().has_value();
}

const SqlCatalogue::Converted *SqlCatalogue::converted(const QString &table) const
{
    auto described = m_catalogue.columns(table);
    if (!described.ok())
        return nullptr;
    const QList<ColumnInfo> &source = described.value();
    Converted &entry = m_converted[table.toUpper()];
    // An entry that operator[] has just made has no columns, so it is filled below even if the two
    // lists compare equal.
    if (SchemaCatalogue::sameColumns(entry.source, source) && !entry.columns.isEmpty())
        return &entry;
    QList<sql::ColumnInfo> columns;
    columns.reserve(source.size());
    for (const ColumnInfo &column : source) {
        sql::ColumnInfo converted{column.name, column.declaredType};
        converted.defaultText = column.defaultText;
        columns.append(std::move(converted));
    }
    auto scoped = sql::Catalogue::scopeColumnsOf(columns);
    entry = Converted{source, columns, std::move(scoped).value()};
    // Points into m_converted, so it holds only until the next insertion there.
    return &entry;
}

std::optional<QList<sql::ColumnInfo>> SqlCatalogue::columns(const QString &table) const
{
    const Converted *entry = converted(table);
    if (!entry)
        return std::nullopt;
    return entry->columns;
}

std::optional<QList<sql::ScopeColumn>> SqlCatalogue::scopeColumns(const QString &table) const
{
    const Converted *entry = converted(table);
    if (!entry)
        return std::nullopt;
    return entry->scopeColumns;
}

bool SqlCatalogue::isView(const QString &name) const
{
    auto found = m_catalogue.findTable(name);
    return found.ok() && found.value().has_value() && found.value()->kind == ObjectKind::View;
}

} // namespace qv::db
