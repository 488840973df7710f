// The schema tool on PostgreSQL: applies the same steps to an existing (empty or older) PostgreSQL
// database through a PgConnection, each step translated (postgrestranslation.h) and run in its own
// transaction together with its ledger row in SYSSCHEMAVERSION, under an advisory lock so that two
// programs upgrading one database at once apply each step once. The ledger is checked as on SQLite
// (SchemaTool::checkHistory), with the checksum over the step and its PostgreSQL part.
//
// Before the steps, every run makes sure of what the translated steps use: the citext extension,
// the domains qv_bit and qv_tinyint, the dialect's qv_* functions (replaced, so a newer program
// brings its newer functions) and the ledger table. After each step, identity columns continue
// above the largest key the step wrote, as SQLite's INTEGER PRIMARY KEY does.
//
// Client reads: after the steps, every run makes sure of the role clientReadRole() (NOLOGIN, made
// when missing, granted to the login that applies the schema): SELECT on every table and view, but
// on the tables with secret columns only on their other columns, and nothing else. A client's read
// runs read-only under that role (ConnectOptions::clientRole, PgConnection::queryReadOnly), so the
// database refuses a secret column or a write even if a text got past the client guard.
//
// Client writes: the role clientWriteRole() (NOLOGIN, made and granted the same way) is a member of the
// read role and may insert, update and delete the rows of every table but the server-only ones, on
// every column but the secret and the server-kept ones (clientrules.h, the client guard's lists). A
// client's write runs under it (ConnectOptions::clientWriteRole, PgConnection::executeClient).
#pragma once

#include "postgrestranslation.h"
#include "schematool.h"

#include "value/result.h"

#include <utility>

namespace qv::pg {
class PgConnection;
}

namespace qv::schema {

class PgSchemaTool
{
public:
    explicit PgSchemaTool(SchemaTool tool) : m_tool(std::move(tool)) {}

    [[nodiscard]] const SchemaTool &tool() const { return m_tool; }

    // Every step in PostgreSQL's form, in order; the first refusal names its file and line.
    [[nodiscard]] Result<QList<QList<PostgresStatement>>> translation() const;

    // Applies the missing steps; answers their numbers (empty when the database was up to date).
    [[nodiscard]] Result<QList<int>> apply(pg::PgConnection &connection) const;

    // The highest step number recorded in the database; 0 when it has no ledger.
    [[nodiscard]] static Result<int> currentVersion(pg::PgConnection &connection);

    // The role client reads run under.
    [[nodiscard]] static QString clientReadRole() { return QStringLiteral("quorvel_client_read"); }
    // The columns no client reads, as (table, column), upper case; a column of the first kind is
    // withheld under any table or view that shows it (the data server's client guard hides the same).
    [[nodiscard]] static const QList<std::pair<QString, QString>> &secretColumns();
    // The role client writes run under.
    [[nodiscard]] static QString clientWriteRole() { return QStringLiteral("quorvel_client_write"); }
    // Makes another login (a data server's) a member of the client-read role.
    [[nodiscard]] static Status grantClientRead(pg::PgConnection &connection, const QString &login);
    // Makes another login a member of both client roles.
    [[nodiscard]] static Status grantClientRoles(pg::PgConnection &connection, const QString &login);

private:
    [[nodiscard]] Status prepare(pg::PgConnection &connection) const;
    [[nodiscard]] static Status grantReads(pg::PgConnection &connection);
    [[nodiscard]] static Status grantRole(pg::PgConnection &connection, const QString &role, const QString &login);
    [[nodiscard]] Result<bool> applyStep(pg::PgConnection &connection, const SchemaStep &step,
                                         const QList<PostgresStatement> &statements) const;

    SchemaTool m_tool;
};

} // namespace qv::schema
