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
    [[nodiscard]] bool isView(const QString &name) const override;

private:
    const SchemaCatalogue &m_catalogue;
};

} // namespace qv::db
