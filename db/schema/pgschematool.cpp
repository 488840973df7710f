#include "pgschematool.h"

#include "clientrules.h"

#include "db/dberrors.h"
#include "pgdb/pgconnection.h"
#include "sql/postgresrenderer.h"

namespace qv::schema {

namespace {

// The advisory lock every schema change on a database takes (any number both programs agree on).
const QString LockStep = QStringLiteral("SELECT pg_advisory_xact_lock(7291500001)");

const QString Prerequisites = QStringLiteral(R"SQL(
CREATE EXTENSION IF NOT EXISTS citext;
DO $$ BEGIN CREATE DOMAIN qv_bit AS smallint CHECK (VALUE IN (0, 1));
EXCEPTION WHEN duplicate_object THEN NULL; END $$;
DO $$ BEGIN CREATE DOMAIN qv_tinyint AS smallint CHECK (VALUE BETWEEN 0 AND 255);
EXCEPTION WHEN duplicate_object THEN NULL; END $$;
)SQL");

// Identity columns go on above the largest key there is.
const QString ContinueIdentities = QStringLiteral(R"SQL(
DO $$ DECLARE r record; BEGIN
  FOR r IN SELECT c.relname, a.attname FROM pg_attribute a
           JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace
           WHERE a.attidentity <> '' AND n.nspname = current_schema() LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), COALESCE((SELECT max(%I) FROM %I), 0) + 1, false)',
                   quote_ident(r.relname), r.attname, r.attname, r.relname);
  END LOOP;
END $$)SQL");

// Ends a transaction that was not committed.
class Rollback
{
public:
    explicit Rollback(pg::PgConnection &connection) : m_connection(connection) {}
    ~Rollback()
    {
        if (!m_done)
            (void)m_connection.rollbackTransaction();
    }
    [[nodiscard]] Status commit()
    {
        m_done = true;
        return m_connection.commitTransaction();
    }

private:
    pg::PgConnection &m_connection;
    bool m_done = false;
};

Result<QList<SchemaTool::Recorded>> recordedSteps(pg::PgConnection &connection)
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

// The start of both roles' scripts: role %1 is made unless it exists — a login that may not create
// roles uses the one its administrator made (the privilege is checked before the name, so a made role
// is looked for first) — and loses every table privilege it had, so the grants that follow are all of
// them.
const QString RoleAfresh = QStringLiteral(R"SQL(
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '%1') THEN
    BEGIN
      CREATE ROLE %1 NOLOGIN;
    EXCEPTION WHEN duplicate_object THEN NULL;
    END;
  END IF;
  EXECUTE format('GRANT USAGE ON SCHEMA %I TO %1', current_schema());
  EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM %1', current_schema());
)SQL");

// The client-read role's privileges, made again after every run: views re-created by a step lose
// theirs, and a new table or column is readable at once. %1 is the role, %2 the secret columns as
// VALUES rows of (table, column), %3 the password column withheld everywhere, %4 the tables no client
// reads at all.
const QString ClientReads = QStringLiteral(R"SQL(
DO $$ DECLARE r record; cols text; secret boolean;
BEGIN
)SQL") + RoleAfresh + QStringLiteral(R"SQL(
  FOR r IN SELECT c.oid, c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
           WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'm', 'p') AND upper(c.relname) NOT IN (%4) LOOP
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) FILTER (WHERE NOT s.hidden),
           bool_or(s.hidden)
      INTO cols, secret
      FROM pg_attribute a
      CROSS JOIN LATERAL (SELECT upper(a.attname) = '%3'
                                 OR (upper(r.relname), upper(a.attname)) IN (%2) AS hidden) s
      WHERE a.attrelid = r.oid AND a.attnum > 0 AND NOT a.attisdropped;
    IF NOT secret THEN
      EXECUTE format('GRANT SELECT ON %I TO %1', r.relname);
    ELSIF cols IS NOT NULL THEN
      EXECUTE format('GRANT SELECT (%s) ON %I TO %1', cols, r.relname);
    END IF;
  END LOOP;
  IF NOT pg_has_role(current_user, '%1', 'MEMBER') THEN
    GRANT %1 TO CURRENT_USER;
  END IF;
END $$
)SQL");

// The client-write role's privileges, made again after every run as the reads' are: it reads what the
// client-read role reads (a member of it) and may insert, update and delete rows of every table but the
// server-only ones, never naming a secret or server-kept column. %1 is the role, %2 the read role, %3
// the server-only tables, %4 the columns never written under any table, %5 the secret columns as
// VALUES rows of (table, column).
const QString ClientWrites = QStringLiteral(R"SQL(
DO $$ DECLARE r record; cols text;
BEGIN
)SQL") + RoleAfresh + QStringLiteral(R"SQL(
  FOR r IN SELECT c.oid, c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
           WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') AND upper(c.relname) NOT IN (%3) LOOP
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO cols
      FROM pg_attribute a
      WHERE a.attrelid = r.oid AND a.attnum > 0 AND NOT a.attisdropped AND upper(a.attname) NOT IN (%4)
        AND (upper(r.relname), upper(a.attname)) NOT IN (%5);
    IF cols IS NOT NULL THEN
      EXECUTE format('GRANT INSERT (%s), UPDATE (%s) ON %I TO %1', cols, cols, r.relname);
    END IF;
    EXECUTE format('GRANT DELETE ON %I TO %1', r.relname);
  END LOOP;
  IF NOT pg_has_role('%1', '%2', 'MEMBER') THEN
    GRANT %2 TO %1;
  END IF;
  IF NOT pg_has_role(current_user, '%1', 'MEMBER') THEN
    GRANT %1 TO CURRENT_USER;
  END IF;
END $$
)SQL");

// Our own constants as SQL texts (plain upper-case names, nothing to escape).
QString textList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted.append(QStringLiteral("'%1'").arg(name));
    return quoted.join(QStringLiteral(", "));
}

ErrorInfo stepFailed(const SchemaStep &step, int line, const ErrorInfo &cause)
{
    ErrorInfo error = cause;
    error.description = line > 0 ? QStringLiteral("Schema step %1 failed at line %2: %3").arg(step.name).arg(line).arg(cause.description)
                                 : QStringLiteral("Schema step %1 failed: %2").arg(step.name, cause.description);
    return error;
}

} // namespace

Result<QList<QList<PostgresStatement>>> PgSchemaTool::translation() const
{
    PostgresTranslator translator;
    QList<QList<PostgresStatement>> all;
    for (const SchemaStep &step : m_tool.steps()) {
        auto statements = translator.translate(step);
        if (!statements.ok())
            return statements.error();
        all.append(statements.value());
    }
    return all;
}

Status PgSchemaTool::prepare(pg::PgConnection &connection) const
{
    PostgresTranslator translator;
    auto ledger = translator.translate(SchemaStep{0, QStringLiteral("ledger"), SchemaTool::ledgerTable(), {}});
    if (!ledger.ok())
        return ledger.error();
    if (Status s = connection.beginTransaction(); !s.ok())
        return s;
    Rollback transaction(connection);
    QStringList script{LockStep, Prerequisites, sql::postgresFunctionsScript()};
    for (const PostgresStatement &statement : ledger.value())
        script.append(statement.sql);
    if (Status s = connection.executeScript(script.join(QStringLiteral(";\n"))); !s.ok())
        return s;
    return transaction.commit();
}

const QList<std::pair<QString, QString>> &PgSchemaTool::secretColumns()
{
    return ClientRules::secretColumns();
}

Status PgSchemaTool::grantReads(pg::PgConnection &connection)
{
    QStringList rows;
    for (const auto &[table, column] : secretColumns())
        rows.append(QStringLiteral("('%1', '%2')").arg(table, column)); // our own constants, plain names
    const QString password = secretColumns().first().second;
    if (Status s = connection.beginTransaction(); !s.ok())
        return s;
    Rollback transaction(connection);
    const QString script = LockStep + QStringLiteral(";\n")
                           + ClientReads.arg(clientReadRole(), rows.join(QStringLiteral(", ")), password,
                                             textList(ClientRules::unreadableTables()))
                           + QStringLiteral(";\n")
                           + ClientWrites.arg(clientWriteRole(), clientReadRole(),
                                              textList(ClientRules::serverOnlyTables()),
                                              textList(QStringList{password} + ClientRules::managedColumns()),
                                              rows.join(QStringLiteral(", ")));
    if (Status s = connection.executeScript(script); !s.ok()) {
        ErrorInfo error = s.error();
        error.description = QStringLiteral("The roles %1 and %2 for client statements could not be made or granted (a "
                                           "login that may create roles runs the schema tool once, or an administrator "
                                           "runs CREATE ROLE %1 NOLOGIN and CREATE ROLE %2 NOLOGIN): %3")
                                .arg(clientReadRole(), clientWriteRole(), error.description);
        return error;
    }
    return transaction.commit();
}

Status PgSchemaTool::grantClientRead(pg::PgConnection &connection, const QString &login)
{
    return grantRole(connection, clientReadRole(), login);
}

Status PgSchemaTool::grantClientRoles(pg::PgConnection &connection, const QString &login)
{
    if (Status s = grantRole(connection, clientReadRole(), login); !s.ok())
        return s;
    return grantRole(connection, clientWriteRole(), login);
}

Status PgSchemaTool::grantRole(pg::PgConnection &connection, const QString &role, const QString &login)
{
    auto statement = connection.queryValue(QStringLiteral("SELECT format('GRANT %I TO %I', $1::text, $2::text)"),
                                           {Variant::fromString(role), Variant::fromString(login)});
    if (!statement.ok())
        return statement.error();
    return connection.executeScript(statement.value().stringRef());
}

Result<int> PgSchemaTool::currentVersion(pg::PgConnection &connection)
{
    auto exists = connection.queryValue(QStringLiteral("SELECT to_regclass('sysschemaversion') IS NOT NULL"));
    if (!exists.ok())
        return exists.error();
    if (!exists.value().toBoolean().valueOr(false))
        return 0;
    auto version = connection.queryValue(QStringLiteral("SELECT COALESCE(MAX(F_VERSION), 0) FROM SYSSCHEMAVERSION"));
    if (!version.ok())
        return version.error();
    return int(version.value().toLong().valueOr(0));
}

Result<QList<int>> PgSchemaTool::apply(pg::PgConnection &connection) const
{
    // Every step is translated before anything is changed, so a refused step changes nothing.
    auto translated = translation();
    if (!translated.ok())
        return translated.error();
    if (Status s = prepare(connection); !s.ok())
        return s.error();
    auto recorded = recordedSteps(connection);
    if (!recorded.ok())
        return recorded.error();
    auto history = m_tool.checkHistory(recorded.value(), &SchemaStep::postgresChecksum);
    if (!history.ok())
        return history.error();

    QList<int> applied;
    for (qsizetype i = 0; i < m_tool.steps().size(); ++i) {
        const SchemaStep &step = m_tool.steps().at(i);
        if (step.version <= history.value())
            continue;
        auto ran = applyStep(connection, step, translated.value().at(i));
        if (!ran.ok())
            return ran.error();
        if (ran.value())
            applied.append(step.version);
    }
    if (Status s = grantReads(connection); !s.ok())
        return s.error();
    return applied;
}

Result<bool> PgSchemaTool::applyStep(pg::PgConnection &connection, const SchemaStep &step,
                                     const QList<PostgresStatement> &statements) const
{
    if (Status s = connection.beginTransaction(); !s.ok())
        return s.error();
    Rollback transaction(connection);
    if (Status s = connection.executeScript(LockStep); !s.ok())
        return s.error();
    auto already = connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM SYSSCHEMAVERSION WHERE F_VERSION = $1"),
                                         {Variant::fromLong(step.version)});
    if (!already.ok())
        return already.error();
    if (already.value().toLong().valueOr(0) > 0)
        return false; // another program applied it meanwhile

    for (const PostgresStatement &statement : statements) {
        if (Status s = connection.executeScript(statement.sql); !s.ok())
            return stepFailed(step, statement.line, s.error());
    }
    if (Status s = connection.executeScript(ContinueIdentities); !s.ok())
        return stepFailed(step, 0, s.error());
    auto recorded = connection.execute(
        QStringLiteral("INSERT INTO SYSSCHEMAVERSION (F_VERSION, F_NAME, F_CHECKSUM, F_APPLIEDTIME) "
                       "VALUES ($1, $2, $3, date_trunc('second', localtimestamp))"),
        {Variant::fromLong(step.version), Variant::fromString(step.name), Variant::fromString(step.postgresChecksum())});
    if (!recorded.ok())
        return recorded.error();
    if (Status s = transaction.commit(); !s.ok())
        return s.error();
    return true;
}

} // namespace qv::schema
