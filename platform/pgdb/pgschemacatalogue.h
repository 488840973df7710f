// The server's view of a PostgreSQL database's tables, columns and foreign keys (what the data server
// asks to find references to a record and to cascade deletes), read from pg_catalog in three
// statements and kept until invalidate(): PostgreSQL has no cheap schema version to watch, and the
// schema changes only through the schema tool. Names come upper case, as the dialect writes them;
// declared types in the dialect's words (PgCatalogue::dialectType). Only the search path is seen.
#pragma once

#include "pgconnection.h"

#include "db/schemacatalogue.h"

namespace qv::pg {

class PgSchemaCatalogue final : public db::SchemaCatalogue
{
public:
    explicit PgSchemaCatalogue(PgConnection &connection) : m_connection(connection) {}

private:
    [[nodiscard]] Result<std::optional<qint64>> schemaVersion() const override;
    [[nodiscard]] Result<std::shared_ptr<Snapshot>> read() const override;

    PgConnection &m_connection;
};

} // namespace qv::pg
