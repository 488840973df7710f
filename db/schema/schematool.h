// Creates or upgrades a database from its schema steps and records what it applied. The version table
// SYSSCHEMAVERSION keeps one row per applied step (number, name, checksum, time) and PRAGMA
// user_version the highest number. Each step runs in its own transaction, so a failing step leaves the
// database at the step before it. Running the tool again on an up-to-date database changes nothing.
// The tool refuses a database whose recorded steps contradict its own: a step whose text changed after
// it was applied, a step missing below the recorded version, or a database newer than the program.
#pragma once

#include "schemastep.h"

#include "value/result.h"

#include <QList>
#include <QString>

namespace qv::db {
class Connection;
}

namespace qv::schema {

class SchemaTool
{
public:
    // The server database's steps, built into the program from db/server.
    [[nodiscard]] static Result<SchemaTool> serverSchema();

    // Steps must have distinct versions; they are sorted here.
    explicit SchemaTool(QList<SchemaStep> steps = {});

    [[nodiscard]] const QList<SchemaStep> &steps() const { return m_steps; }
    // The highest step number known; 0 when there are no steps.
    [[nodiscard]] int latestVersion() const;

    // Opens (creating when needed) the database file and applies the missing steps. Answers the
    // numbers of the steps applied now, in order (empty when the database was up to date).
    [[nodiscard]] Result<QList<int>> apply(const QString &databasePath) const;
    [[nodiscard]] Result<QList<int>> apply(db::Connection &connection) const;

    // The highest step number recorded in a database; 0 for a database the tool never touched.
    [[nodiscard]] static Result<int> currentVersion(db::Connection &connection);

    // One row of a database's ledger.
    struct Recorded {
        int version = 0;
        QString name;
        QString checksum;
    };
    // Compares a database's ledger with the steps (checksum: a step's checksum as that back-end
    // records it) and answers the highest recorded number; SchemaMismatch for a history the steps
    // contradict. Both back-ends check through here.
    [[nodiscard]] Result<int> checkHistory(const QList<Recorded> &recorded, QString (SchemaStep::*checksum)() const) const;
    // The ledger's table, in the steps' own form (translated for PostgreSQL).
    [[nodiscard]] static QString ledgerTable();

private:
    [[nodiscard]] Status ensureVersionTable(db::Connection &connection) const;
    [[nodiscard]] Result<bool> applyStep(db::Connection &connection, const SchemaStep &step) const;

    QList<SchemaStep> m_steps;
};

} // namespace qv::schema
