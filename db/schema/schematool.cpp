// The checks before any step runs compare the whole recorded history with the known steps, so that a
// database is never upgraded along a history it did not follow. Each step re-reads the history inside
// its own immediate transaction: when two programs upgrade one database at once, the second finds the
// step recorded and skips it.
#include "schematool.h"

#include "db/connection.h"
#include "db/dberrors.h"
#include "db/transaction.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace qv::schema {

namespace {

const QString ServerStepsFolder = QStringLiteral(":/quorvel/db/server");

Result<QList<SchemaTool::Recorded>> recordedSteps(db::Connection &connection)
{
    auto rows = connection.query(QStringLiteral("SELECT F_VERSION, F_NAME, F_CHECKSUM FROM SYSSCHEMAVERSION"));
    if (!rows.ok())
        return rows.error();
    QList<SchemaTool::Recorded> recorded;
    const Recordset &set = rows.value();
    for (int r = 0; r < set.recordCount(); ++r)
        recorded.append(SchemaTool::Recorded{int(set.value(r, 0).toLong().valueOr(0)), set.value(r, 1).displayText(),
                                             set.value(r, 2).displayText()});
    return recorded;
}

ErrorInfo mismatch(const QString &text)
{
    return db::layerError(db::err::SchemaMismatch, text);
}

// A step runs with the enforcement of foreign keys off, as SQLite's way of changing a table's
// definition asks: a table built again beside the old one replaces it without the old one's rows
// being deleted by the drop (with their children by ON DELETE CASCADE). The keys hold again before the
// step commits (foreign_key_check), and enforcement is back on when the step ends, whatever it did.
// The rename that puts the new table in the old one's place leaves the views and triggers that
// name the table as they are (legacy_alter_table): they read the new table by that name, and they
// could not be checked while the table is away.
class KeysOffForStep
{
public:
    explicit KeysOffForStep(db::Connection &connection) : m_connection(connection)
    {
        m_status =
            m_connection.executeScript(QStringLiteral("PRAGMA foreign_keys = OFF; PRAGMA legacy_alter_table = ON;"));
    }
    ~KeysOffForStep()
    {
        (void)m_connection.executeScript(QStringLiteral("PRAGMA legacy_alter_table = OFF; PRAGMA foreign_keys = ON;"));
    }
    KeysOffForStep(const KeysOffForStep &) = delete;
    KeysOffForStep &operator=(const KeysOffForStep &) = delete;
    [[nodiscard]] const Status &status() const { return m_status; }

    // The first row that breaks a key, as "TABLE row N refers to a missing PARENT"; none when all hold.
    static Result<QString> brokenKey(db::Connection &connection)
    {
        auto rows = connection.query(QStringLiteral("PRAGMA foreign_key_check"));
        if (!rows.ok())
            return rows.error();
        if (rows.value().recordCount() == 0)
            return QString();
        const Recordset &r = rows.value();
        return QStringLiteral("%1 row %2 refers to a missing %3")
            .arg(r.value(0, 0).displayText(), r.value(0, 1).displayText(), r.value(0, 2).displayText());
    }

private:
    db::Connection &m_connection;
    Status m_status;
};

} // namespace

Result<SchemaTool> SchemaTool::serverSchema()
{
    auto steps = SchemaStep::fromDirectory(ServerStepsFolder);
    if (!steps.ok())
        return steps.error();
    return SchemaTool(steps.value());
}

SchemaTool::SchemaTool(QList<SchemaStep> steps) : m_steps(std::move(steps))
{
    std::sort(m_steps.begin(), m_steps.end(), [](const SchemaStep &a, const SchemaStep &b) { return a.version < b.version; });
}

int SchemaTool::latestVersion() const
{
    return m_steps.isEmpty() ? 0 : m_steps.last().version;
}

Result<QList<int>> SchemaTool::apply(const QString &databasePath) const
{
    db::Connection::Options options;
    options.path = databasePath;
    options.create = true;
    auto connection = db::Connection::open(options);
    if (!connection.ok())
        return connection.error();
    return apply(*connection.value());
}

QString SchemaTool::ledgerTable()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS SYSSCHEMAVERSION ("
                          " F_VERSION INT NOT NULL PRIMARY KEY,"
                          " F_NAME VARCHAR(64) NOT NULL COLLATE NOCASE,"
                          " F_CHECKSUM VARCHAR(64) NOT NULL,"
                          " F_APPLIEDTIME DATETIME NOT NULL)");
}

Status SchemaTool::ensureVersionTable(db::Connection &connection) const
{
    return connection.executeScript(ledgerTable());
}

Result<int> SchemaTool::currentVersion(db::Connection &connection)
{
    auto table = connection.catalogue().findTable(QStringLiteral("SYSSCHEMAVERSION"));
    if (!table.ok())
        return table.error();
    if (!table.value())
        return 0;
    auto version = connection.queryValue(QStringLiteral("SELECT COALESCE(MAX(F_VERSION), 0) FROM SYSSCHEMAVERSION"));
    if (!version.ok())
        return version.error();
    return version.value().toLong().valueOr(0);
}

Result<int> SchemaTool::checkHistory(const QList<Recorded> &recorded, QString (SchemaStep::*checksum)() const) const
{
    for (qsizetype i = 1; i < m_steps.size(); ++i) {
        if (m_steps.at(i).version == m_steps.at(i - 1).version)
            return mismatch(QStringLiteral("The schema steps %1 and %2 have the same number.")
                                .arg(m_steps.at(i - 1).name, m_steps.at(i).name));
    }
    int current = 0;
    for (const Recorded &r : recorded)
        current = std::max(current, r.version);
    if (current > latestVersion())
        return mismatch(QStringLiteral("The database's schema version %1 is newer than this program's (%2).")
                            .arg(current)
                            .arg(latestVersion()));
    QSet<int> versions;
    for (const Recorded &r : recorded) {
        versions.insert(r.version);
        const auto known = std::find_if(m_steps.cbegin(), m_steps.cend(),
                                        [&](const SchemaStep &s) { return s.version == r.version; });
        if (known == m_steps.cend())
            return mismatch(QStringLiteral("The database records the schema step %1 (%2), which this program does not know.")
                                .arg(r.version)
                                .arg(r.name));
        if (((*known).*checksum)() != r.checksum)
            return mismatch(QStringLiteral("The schema step %1 was changed after it had been applied to this database.")
                                .arg(known->name));
    }
    for (const SchemaStep &step : m_steps) {
        if (step.version < current && !versions.contains(step.version))
            return mismatch(QStringLiteral("The schema step %1 lies below the database's version %2 but was never applied.")
                                .arg(step.name)
                                .arg(current));
    }
    return current;
}

Result<QList<int>> SchemaTool::apply(db::Connection &connection) const
{
    if (Status s = ensureVersionTable(connection); !s.ok())
        return s.error();
    auto recorded = recordedSteps(connection);
    if (!recorded.ok())
        return recorded.error();
    auto history = checkHistory(recorded.value(), &SchemaStep::checksum);
    if (!history.ok())
        return history.error();
    const int current = history.value();

    QList<int> applied;
    for (const SchemaStep &step : m_steps) {
        if (step.version <= current)
            continue;
        auto ran = applyStep(connection, step);
        if (!ran.ok())
            return ran.error();
        if (ran.value())
            applied.append(step.version);
    }
    return applied;
}

Result<bool> SchemaTool::applyStep(db::Connection &connection, const SchemaStep &step) const
{
    const KeysOffForStep keysOff(connection); // outside the transaction, where the setting takes effect
    if (!keysOff.status().ok())
        return keysOff.status().error();
    db::Transaction transaction(connection);
    if (!transaction.ok())
        return transaction.error();
    auto already = connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM SYSSCHEMAVERSION WHERE F_VERSION = ?1"),
                                         {Variant::fromLong(step.version)});
    if (!already.ok())
        return already.error();
    if (already.value().toLong().valueOr(0) > 0)
        return false; // another program applied it meanwhile

    if (Status s = connection.executeScript(step.sql); !s.ok()) {
        ErrorInfo error = s.error();
        error.description = QStringLiteral("Schema step %1 failed: %2").arg(step.name, error.description);
        return error;
    }
    auto broken = KeysOffForStep::brokenKey(connection);
    if (!broken.ok())
        return broken.error();
    if (!broken.value().isEmpty())
        return db::layerError(db::err::SchemaMismatch,
                              QStringLiteral("Schema step %1 failed: %2.").arg(step.name, broken.value()));
    auto recorded = connection.execute(
        QStringLiteral("INSERT INTO SYSSCHEMAVERSION (F_VERSION, F_NAME, F_CHECKSUM, F_APPLIEDTIME) VALUES (?1, ?2, ?3, ?4)"),
        {Variant::fromLong(step.version), Variant::fromString(step.name), Variant::fromString(step.checksum()),
         Variant::fromString(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))});
    if (!recorded.ok())
        return recorded.error();
    auto version = connection.execute(QStringLiteral("PRAGMA user_version = %1").arg(step.version));
    if (!version.ok())
        return version.error();
    if (Status s = transaction.commit(); !s.ok())
        return s.error();
    // A step may have changed tables the catalogue already described.
    connection.catalogue().invalidate();
    return true;
}

} // namespace qv::schema
