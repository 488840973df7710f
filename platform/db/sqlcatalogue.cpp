#include "sqlcatalogue.h"

namespace qv::db {

bool SqlCatalogue::hasTable(const QString &name) const
{
    auto found = m_catalogue.findTable(name);
    return found.ok() && found.value().has_value();
}

std::optional<QList<sql::ColumnInfo>> SqlCatalogue::columns(const QString &table) const
{
    auto described = m_catalogue.columns(table);
    if (!described.ok())
        return std::nullopt;
    const QList<ColumnInfo> &source = described.value();
    Converted &entry = m_converted[table.toUpper()];
    if (SchemaCatalogue::sameColumns(entry.source, source) && !entry.columns.isEmpty())
        return entry.columns;
    QList<sql::ColumnInfo> columns;
    columns.reserve(source.size());
    for (const ColumnInfo &column : source)
        columns.append(sql::ColumnInfo{column.name, column.declaredType});
    entry = Converted{source, columns};
    return columns;
}

bool SqlCatalogue::isView(const QString &name) const
{
    auto found = m_catalogue.findTable(name);
    return found.ok() && found.value().has_value() && found.value()->kind == ObjectKind::View;
}

} // namespace qv::db
