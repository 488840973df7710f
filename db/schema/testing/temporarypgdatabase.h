// For tests on PostgreSQL: a sales database with the whole server schema (db/server) on the test
// program's private server (PgTestServer), dropped when the object goes. The schema is applied once
// per program into a template database; every TemporaryPgDatabase is a copy of it (CREATE DATABASE
// ... TEMPLATE), so a fresh database per test costs a file copy, not the schema. Under the test scripts the
// template comes with the run's kept cluster (PgTestServer::Preparation), made once for the run.
//
//   QV_REQUIRE_PG_SERVER(server);            // skips (or fails under CI) without a server
//   qv::schema::testing::TemporaryPgDatabase db;
//   ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
//   auto connection = db.connect();          // the superuser's login
//   auto peer = db.connect(PgTestServer::peerRole());   // the test user's own, not a superuser
//
// The test user's role owns nothing but may read and write the schema's tables (as a DataHost login
// does) and is a member of the client roles (PgSchemaTool::clientReadRole(), clientWriteRole()), which
// every login's options name as their clientRole and clientWriteRole, so PgConnection::queryReadOnly
// reads and PgConnection::executeClient writes as a client would.
#pragma once

#include "pgdb/pgconnection.h"

#include "value/errorinfo.h"

#include <QString>

#include <memory>

namespace qv::schema::testing {

class TemporaryPgDatabase
{
public:
    // Makes the database at once; check ok() before use.
    TemporaryPgDatabase();
    ~TemporaryPgDatabase();
    TemporaryPgDatabase(const TemporaryPgDatabase &) = delete;
    TemporaryPgDatabase &operator=(const TemporaryPgDatabase &) = delete;

    [[nodiscard]] bool ok() const { return !m_error.isError(); }
    [[nodiscard]] const ErrorInfo &error() const { return m_error; }
    // The database's name on the private server.
    [[nodiscard]] const QString &name() const { return m_name; }
    // Options for a login to the database: the server's superuser, or the named role (which logs in
    // by peer authentication when it is PgTestServer::peerRole()); client reads under the client role.
    [[nodiscard]] pg::ConnectOptions options(const QString &role = {}) const;
    // A new connection; null when it cannot be opened (the reason in error()).
    [[nodiscard]] std::unique_ptr<pg::PgConnection> connect(const QString &role = {});

private:
    QString m_name;
    ErrorInfo m_error;
};

} // namespace qv::schema::testing
