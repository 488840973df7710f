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
    QList<sql::ColumnInfo> columns;
    columns.reserve(described.value().size());
    for (const ColumnInfo &column : described.value())
        columns.append(sql::ColumnInfo{column.name, column.declaredType});
    return columns;
}

bool SqlCatalogue::isView(const QString &name) const
{
    auto found = m_catalogue.findTable(name);
    return found.ok() && found.value().has_value() && found.value()->kind == ObjectKind::View;
}

} // namespace qv::db
