// Settings go through the same registry store the data server reads, so the state object loads the
// fixture's database exactly as it would load an installation's.
#include "datahostfixture.h"

#include "datahostserver.h"

#include "loginthrottle.h"

#include "calleridentity.h"
#include "passwordhash.h"

#include "db/connection.h"
#include "installationsetup.h"
#include "language.h"
#include "registrystore.h"
#include "registrytypes.h"
#include "tconninfo.h"
#include "tglobalsettings.h"
#include "tobservator.h"
#include "tsysreg.h"

#include "rpc/tests/testsupport.h"
#include "sql/renderer.h"

#ifdef QUORVEL_TEST_POSTGRES
#include "pgschematool.h"
#include "pgtestserver.h"
#include "tlogfile.h"
#include "temporarypgdatabase.h"
#endif

#include <QHostAddress>

#include <gtest/gtest.h>

namespace qv::datahost::test {

namespace {

#ifdef QUORVEL_TEST_POSTGRES
// The tests check what the server wrote with SQLite's group_concat, ifnull and hex (PostgreSQL's string_agg
// is not in the SQLite of this platform): the same functions on the test's PostgreSQL database keep
// one text of each check for both back-ends. group_concat leaves NULLs out and joins with a comma
// unless told otherwise; ifnull of a value and a text answers text; datetime is SQLite's type word.
const QString kSqliteChecks = QStringLiteral(R"SQL(
CREATE FUNCTION group_concat_step(acc text, item anyelement, sep text) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT CASE WHEN item IS NULL THEN acc WHEN acc IS NULL THEN item::text ELSE acc || sep || item::text END $$;
CREATE FUNCTION group_concat_step(acc text, item anyelement) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT group_concat_step(acc, item, ',') $$;
CREATE AGGREGATE group_concat(anyelement, text) (SFUNC = group_concat_step, STYPE = text);
CREATE AGGREGATE group_concat(anyelement) (SFUNC = group_concat_step, STYPE = text);
CREATE FUNCTION ifnull(value anynonarray, otherwise text) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT COALESCE(value::text, otherwise) $$;
CREATE FUNCTION hex(value bytea) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT upper(encode(value, 'hex')) $$;
CREATE DOMAIN datetime AS timestamp(3);
)SQL");

// Tables a test makes for itself are worked with by the data server's login and read by clients, as
// the schema's own tables are. %1 is that login, %2 the client-read role.
const QString kTestTables = QStringLiteral(
    "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO \"%1\"; "
    "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO \"%2\"");
#endif

// The users, queries, report and statistic every test starts with; carolHash is Carol's password
// as the server keeps it.
QStringList seedStatements(const QString& carolHash)
{
    // The rights statement stands after the four users because it is an UPDATE: it changes rows of
    // TBLRECAUTH_U that exist for a user and adds none. Only Carol's statement passes through
    // arg(), so words such as %self_uid% and %MasterRecID% in the query rows reach the database as
    // written.
    return {
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'Sales')"),
        QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                       "VALUES (1, 'TESTHOST', 'alice', 'Alice', 1), (2, 'TESTHOST', 'bob', 'Bob', 2)"),
        QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID, F_VALIDITYPSWD, "
                       "F_ULOGINPSWD) VALUES (3, 'TESTHOST', 'carol', 'Carol', 2, 1, '%1')")
            .arg(carolHash),
        QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_ISACTIVE) "
                       "VALUES (4, 'TESTHOST', 'dave', 'Dave', 0)"),
        DataHostFixture::ownRangeRights(QStringLiteral("1, 2, 3, 4")),
        QStringLiteral("INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, "
                       "F_QI_MRIDCondition) VALUES "
                       "('OppMine', 1, 'SELECT F_OPPID, F_OPPNAME, F_CREATORID FROM TBLOPPORTUNITY', "
                       "'F_CREATORID = %self_uid%', ''), "
                       "('TeamUsers', 2, 'SELECT F_UID, F_ULOGINNAME FROM TBLUSER', 'F_TEAMID = %SELF_TEAMID%', ''), "
                       "('OppActivities', 3, 'SELECT F_ACTID, F_ACTNAME FROM TBLACTIVITY', '', "
                       "'F_OPPID = %MasterRecID%'), "
                       "('AllOpps', 4, 'SELECT * FROM TBLOPPORTUNITY', '', '')"),
        QStringLiteral("INSERT INTO SYSTBLREPORTINFO (F_ReportName, F_SelectFields, F_FromSource, F_GroupField) "
                       "VALUES ('OppByCreator', 'F_OPPID, F_OPPNAME, F_CREATORID', 'TBLOPPORTUNITY', 'F_CREATORID')"),
        QStringLiteral("INSERT INTO SYSTBLSTATINFO (F_StatisticName, F_SelectFields, F_FromSource, F_GroupField) "
                       "VALUES ('OppCount', 'COUNT(*) AS OPP_COUNT', 'TBLOPPORTUNITY', 'F_CREATORID')")};
}

// Shared by both back-ends: the SQLite template is filled through it, and seed() runs it on the
// PostgreSQL database. It stops at the first statement that fails and opens no transaction of its
// own.
Status seedInto(db::Database& c)
{
    const auto hashed = PasswordHash::hash(kCarolPassword);
    if (!hashed.ok())
        return hashed.error();
    for (const QString& sql : seedStatements(hashed.value())) {
        auto done = c.execute(sql);
        if (!done.ok())
            return done.error();
    }
    return {};
}

} // namespace

// Spaces and letter case do not matter, so " Postgres " picks PostgreSQL. The rest of the text
// must match exactly: an unset variable, or a word such as "postgresql", gives SQLite.
db::Backend testBackend()
{
    return qgetenv("QUORVEL_TEST_BACKEND").trimmed().toLower() == "postgres" ? db::Backend::Postgres
                                                                             : db::Backend::Sqlite;
}

// Failures are kept in m_error and the constructor returns normally, so the destructor still runs
// and puts the environment back. The steps depend on each other: the private home first, then the
// database, its seed, and last the settings that point to that database.
DataHostFixture::DataHostFixture() : m_backend(testBackend())
{
    text::setLanguageOverride(text::Language::English);
    // Failed log-ins of an earlier test of the same program must not delay this one's.
    LoginThrottle::instance().clear();
    // Saved ahead of the first early return: the destructor restores from m_oldHome in every case,
    // and an empty value there would make it remove a variable that had been set.
    m_oldHome = qgetenv("QUORVEL_HOME");
    if (!m_home.isValid()) {
        fail(ErrorInfo::make(err::InvalidUse, QStringLiteral("no temporary folder")));
        return;
    }
    // Must precede configure(), which writes the installation settings through the standard
    // registry store.
    qputenv("QUORVEL_HOME", m_home.path().toUtf8());
    if (m_backend == db::Backend::Postgres) {
#ifdef QUORVEL_TEST_POSTGRES
        m_pg = std::make_unique<schema::testing::TemporaryPgDatabase>();
        if (!m_pg->ok()) {
            fail(m_pg->error());
            return;
        }
        // Works this early because m_pg is already set, which is what connect() looks at. When it
        // gives null, connect() has recorded the reason.
        db::Database* c = connection();
        if (!c)
            return;
        const QString tables = kTestTables.arg(pg::testing::PgTestServer::peerRole(),
                                               schema::PgSchemaTool::clientReadRole());
        // Default privileges reach only tables created later by the role that runs this statement,
        // so they are in place before any test makes a table of its own.
        if (const Status s = c->executeScript(kSqliteChecks + tables); !s.ok()) {
            fail(s.error());
            return;
        }
#else
        fail(ErrorInfo::make(err::InvalidUse, QStringLiteral("this build has no PostgreSQL back-end")));
        return;
#endif
    } else {
        // The seeded database is built once for the run and copied: the password's hash alone
        // takes a tenth of a second. The variant names what is seeded, so a change seeds anew.
        const QString seeded = seedStatements(QStringLiteral("<hash>")).join(u'\n') + u'\n' + kCarolPassword;
        // The key text carries "<hash>" instead of Carol's real hash, so building it needs no
        // hashing. Her password is appended because a change of it would otherwise leave the key
        // the same and an old copy in use.
        m_db = std::make_unique<schema::testing::TemporaryDatabase>(
            seeded, [](db::Connection& c) { return seedInto(c); });
        if (!m_db->ok()) {
            fail(m_db->error());
            return;
        }
    }
    // Only PostgreSQL is seeded here. The SQLite copy already holds these rows from the callback
    // above, and a second run would insert the same user ids again.
    if (m_pg)
        seed();
    // seed() returns nothing and reports through fail(), hence the test of ok() before going on.
    if (ok())
        configure();
}

DataHostFixture::~DataHostFixture()
{
    // Closed before its database goes: PostgreSQL drops no database a connection is open to.
    m_connection.reset();
    m_pg.reset();
    // qgetenv answers an empty array both for an unset variable and for an empty one, so either
    // ends up unset.
    if (m_oldHome.isEmpty())
        qunsetenv("QUORVEL_HOME");
    else
        qputenv("QUORVEL_HOME", m_oldHome);
    text::setLanguageOverride(std::nullopt);
}

void DataHostFixture::fail(const ErrorInfo& error)
{
    // The first error wins, as later ones are often its consequences. Nothing clears m_error, so
    // after one failure ok() stays false for the life of the fixture.
    if (!m_error.isError())
        m_error = error;
}

QString DataHostFixture::databasePath() const
{
    return m_db ? m_db->path() : QString();
}

QString DataHostFixture::ownRangeRights(const QString& users)
{
    // The mask is assigned, not added: 7 replaces whatever the users held for these types, cells
    // of wider ranges included. The user list is pasted in as it stands and must be ids separated
    // by commas.
    return QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 7 WHERE F_RECTYPEIDX IN (1, 2, 3, 12, 13, 14, 16) "
                          "AND F_UID IN (%1)")
        .arg(users);
}

QString DataHostFixture::everyRight(const QString& users, const QString& types)
{
    // 16777215 is 0xFFFFFF, so only the low 24 bits of the type's mask are taken over. With users
    // "1" and types "2, 3" the statement ends in "WHERE F_UID IN (1) AND F_RECTYPEIDX IN (2, 3)";
    // with no types the second condition is left out.
    return QStringLiteral(
               "UPDATE TBLRECAUTH_U SET F_ARECAUTH = (SELECT R.F_RECBITSMASK & 16777215 FROM SYSTBLRECTYPE AS R "
               "WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX) WHERE F_UID IN (%1)%2")
        .arg(users, types.isEmpty() ? QString() : QStringLiteral(" AND F_RECTYPEIDX IN (%1)").arg(types));
}

QString DataHostFixture::browseEveryRange(const QString& users)
{
    // 65793 is 0x10101, that is 0x10000 + 0x100 + 0x1. The OR keeps what is there: a cell of 7
    // becomes 65799 (0x10107). Run it after ownRangeRights(), whose assignment would wipe the
    // added bits.
    return QStringLiteral(
               "UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH | 65793 WHERE F_RECTYPEIDX IN (1, 2, 3, 12, 13, "
               "14, 16) AND F_UID IN (%1)")
        .arg(users);
}

// The result speaks for this statement, while error() keeps the first failure of the fixture,
// which may be an earlier one. A failure here also turns ok() false.
bool DataHostFixture::execute(const QString& sql)
{
    db::Database* c = connection();
    if (!c)
        return false;
    auto done = c->execute(sql);
    if (!done.ok()) {
        fail(done.error());
        return false;
    }
    return true;
}

void DataHostFixture::seed()
{
    db::Database* c = connection();
    // connect() gives null without a recorded reason when the fixture has no database at all; the
    // fallback text covers that case.
    if (!c)
        return fail(m_error.isError() ? m_error : ErrorInfo::make(err::InvalidUse, QStringLiteral("no connection")));
    if (const Status s = seedInto(*c); !s.ok())
        fail(s.error());
}

// The id 5 is fixed and follows the four seeded users, so this is to be called once per fixture.
void DataHostFixture::addCurrentAccount()
{
    db::Database* c = connection();
    if (!c)
        return;
    // Domain and login name come from the machine, so they are bound as parameters; a quote in
    // either cannot break the statement.
    auto done = c->execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                                          "VALUES (5, ?1, ?2, 'Runner', 1)"),
                           {Variant::fromString(CallerIdentity::hostDomain()),
                            Variant::fromString(CallerIdentity::currentLoginName())});
    if (!done.ok())
        return fail(done.error());
    // Follows the insert, since the UPDATE finds nothing to change for a user who is not there
    // yet.
    if (auto granted = c->execute(ownRangeRights(QStringLiteral("5"))); !granted.ok())
        fail(granted.error());
}

// Each step builds on the one before: the store is prepared, the global settings are loaded,
// changed and saved, the connection entry is saved under them, and only then is that entry made
// the active one. The first failure ends the chain.
void DataHostFixture::configure()
{
    const auto store = registry::RegistryStore::standard();
    if (const Status s = config::InstallationSetup::prepare(store, config::itServer); !s.ok())
        return fail(s.error());
    config::TGlobalSettings settings(QStringLiteral("test"), store);
    // Loaded before the log flag is changed, so that the save writes back the loaded values and
    // not those of a fresh object.
    if (const Status s = settings.LoadFromReg(); !s.ok())
        return fail(s.error());
    settings.setLogRequired(true);
    if (const Status s = settings.SaveToReg(); !s.ok())
        return fail(s.error());
    config::TConnInfo entry(QStringLiteral("test"), store);
    entry.setDatabase(QStringLiteral("Sales"));
    // loggedCalls() opens this same name in home(); the two must stay in step.
    entry.setLogFileName(m_home.filePath(QStringLiteral("operations.log")));
    entry.setLockTimeOut(10);
    // The data server's own user: the file's owner, or on the database server the test user's role
    // by peer authentication (neither a superuser nor the schema's owner).
    entry.setServerBaseOS(1);
#ifdef QUORVEL_TEST_POSTGRES
    // Replaces the "Sales" name set above, which stays for SQLite. The server text is folder and
    // port joined by a colon: folder /tmp/pg with port 5433 gives "/tmp/pg:5433".
    if (m_pg) {
        // The entry is named as the database it opens, the copy on the private server.
        entry.setDatabase(m_pg->name());
        const pg::testing::PgTestServer* server = pg::testing::PgTestServer::shared();
        entry.setDriver(QStringLiteral("PostgreSQL"));
        entry.setServer(server->socketFolder() + u':' + QString::number(server->port()));
    }
#endif
    if (m_db)
        entry.setDatabaseFile(m_db->path());
    if (const Status s = entry.SaveToReg(settings); !s.ok())
        return fail(s.error());
    // Uses the entry's name, so it comes after the entry has been saved.
    if (const Status s = settings.setActiveDatabase(entry.Name()); !s.ok())
        return fail(s.error());
}

void DataHostFixture::setTokenLimits(qint32 count, qint32 intervalMs)
{
    config::TSysReg reg(registry::RegistryStore::standard());
    // The calls give 0 on success, and || stops at the first that does not. When the second value
    // fails, the first is already written.
    if (reg.OpenKey(config::TSysReg::HKEY_LOCAL_MACHINE, config::TGlobalSettings::ProductKeyPath(),
                    config::TSysReg::KEY_ALL_ACCESS)
            != 0
        || reg.SetValue(QStringLiteral("TOKENREQUESTMAXCOUNT"), count, registry::type::Number) != 0
        || reg.SetValue(QStringLiteral("TOKENREQUESTMAXINTERVAL"), intervalMs, registry::type::Number) != 0)
        fail(ErrorInfo::make(err::InvalidUse, QStringLiteral("could not write the token limits")));
}

std::shared_ptr<observa::TObservator> DataHostFixture::makeObservator() const
{
    return std::make_shared<observa::TObservator>();
}

// The caller owns the connection. On PostgreSQL it must be released before the fixture goes,
// because the database cannot be dropped while a connection to it is open.
std::unique_ptr<db::Database> DataHostFixture::connect()
{
#ifdef QUORVEL_TEST_POSTGRES
    if (m_pg) {
        auto c = m_pg->connect();
        if (!c)
            fail(m_pg->error());
        return c;
    }
#endif
    if (!m_db)
        return nullptr;
    auto c = m_db->connect();
    if (!c)
        fail(m_db->error());
    return c;
}

// The fixture keeps ownership. A lost connection is destroyed here, which leaves pointers from
// earlier calls dangling, so ask again for each use instead of storing the result. After a failed
// attempt m_connection stays null and the next call tries again.
db::Database* DataHostFixture::connection()
{
    if (m_connection && m_connection->connectionLost())
        m_connection.reset();
    if (!m_connection)
        m_connection = connect();
    return m_connection.get();
}

QList<DataHostFixture::LoggedCall> DataHostFixture::loggedCalls() const
{
    observa::TLogFile log;
    // A log that cannot be opened marks the test as failed but does not end the function.
    EXPECT_TRUE(log.Initialize(home() + QStringLiteral("/operations.log"), observa::amRead).ok());
    qint32 iface = 0, method = 0, count = 0;
    QStringList params;
    QList<LoggedCall> calls;
    // Each fetch fills the four variables anew, and any answer other than irSucceeded ends the
    // loop. Only the first count entries of params are kept: a count of 2 with three entries gives
    // two. The interface number is read but not passed on.
    while (log.FetchInterfaceCall(iface, method, count, params).value() == observa::irSucceeded)
        calls.append(LoggedCall{method, params.mid(0, count)});
    return calls;
}

QString DataHostFixture::scalar(const QString& sql)
{
    db::Database* c = connection();
    if (!c)
        return QStringLiteral("<no connection>");
    // A failing statement is answered as text and not recorded with fail(), so ok() is unaffected
    // and a comparison in the test shows the reason.
    auto value = c->queryValue(sql);
    if (!value.ok())
        return QStringLiteral("<error: %1>").arg(value.error().description);
    return value.value().isNull() ? QStringLiteral("<null>") : value.value().displayText();
}

QString DataHostFixture::tableContent(const QString& table)
{
    db::Database* c = connection();
    if (!c)
        return QStringLiteral("<no connection>");
    auto columns = c->catalogue().columns(table);
    if (!columns.ok())
        return QStringLiteral("no columns: ") + columns.error().description;
    // Numbers in ORDER BY mean result columns, so ordinals 1, 2 and 3 give "ORDER BY 1,2,3".
    // Sorting by every column leaves only identical rows interchangeable, which makes two readings
    // of an unchanged table equal.
    QStringList order;
    for (const db::ColumnInfo& column : columns.value())
        order << QString::number(column.ordinal);
    return rows(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order.join(u',')));
}

// Rows (1, Alice) and (2, NULL) give "1/Alice,2/<null>", and no rows give an empty string. The
// separators are not escaped inside cells. Row order is whatever sql asks for, so a test that
// compares several rows needs an ORDER BY.
QString DataHostFixture::rows(const QString& sql)
{
    db::Database* c = connection();
    if (!c)
        return QStringLiteral("<no connection>");
    auto answer = c->query(sql);
    if (!answer.ok())
        return QStringLiteral("<error: %1>").arg(answer.error().description);
    const Recordset& rs = answer.value();
    QStringList out;
    for (int row = 0; row < rs.recordCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < rs.fieldCount(); ++col) {
            const Variant cell = rs.value(row, col);
            cells << (cell.isNull() ? QStringLiteral("<null>") : cell.displayText());
        }
        out << cells.join(u'/');
    }
    return out.join(u',');
}

// Trouble with the statement itself is returned and not recorded with fail(). Only message is
// quoted, by textLiteral(); name, table, event and condition go into the SQL as they stand. A
// condition that comes out NULL counts as not met on both back-ends.
Status DataHostFixture::refuseWrites(const QString& name, const QString& table, const QString& event,
                                     const QString& message, const QString& condition)
{
    db::Database* c = connection();
    if (!c)
        return m_error;
    const QString text = sql::textLiteral(message);
    if (m_backend == db::Backend::Postgres) {
        // The condition is tested in the function: a trigger's WHEN may hold no subquery.
        const QString test = condition.isEmpty() ? QStringLiteral("TRUE") : condition;
        // The function is created first because the trigger names it, and both share one name. For
        // a DELETE the function must return OLD: NEW is null there, and a BEFORE row trigger that
        // returns null makes PostgreSQL skip the row silently.
        return c->executeScript(
            QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $refuse$ BEGIN IF ( %5 ) THEN "
                           "RAISE EXCEPTION USING MESSAGE = %2; END IF; IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; "
                           "RETURN NEW; END $refuse$; CREATE TRIGGER %1 BEFORE %3 ON %4 FOR EACH ROW "
                           "EXECUTE FUNCTION %1()")
                .arg(name, text, event, table, test));
    }
    const QString when = condition.isEmpty() ? QString() : QStringLiteral(" WHEN %1").arg(condition);
    // ABORT undoes the statement that fired the trigger but keeps the transaction and its earlier
    // changes. On PostgreSQL the exception instead leaves the transaction failed until a rollback.
    return c->executeScript(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3%4 BEGIN SELECT RAISE(ABORT, %5); END")
                          .arg(name, event, table, when, text));
}

Status DataHostFixture::dropRefusal(const QString& name, const QString& table)
{
    db::Database* c = connection();
    if (!c)
        return m_error;
    // The trigger goes first, since PostgreSQL refuses to drop a function a trigger still depends
    // on. SQLite finds a trigger by its name alone, so table is not used there.
    if (m_backend == db::Backend::Postgres)
        return c->executeScript(QStringLiteral("DROP TRIGGER %1 ON %2; DROP FUNCTION %1()").arg(name, table));
    return c->executeScript(QStringLiteral("DROP TRIGGER %1").arg(name));
}

bool DataHostFixture::makeServerCertificate(const QString& openssl, const QString& host) const
{
    // The "server" stem has to match the file names serverCertificate() and serverKey() return.
    return rpc::test::makeCertificate(openssl, home(), QStringLiteral("server"), host);
}

Status DataHostFixture::startServer(DataHostServer& server, bool tls) const
{
    DataHostOptions options;
    options.socketPath = home() + QStringLiteral("/run/datahost.socket");
    // With tls the certificate and key are expected in home() already, so makeServerCertificate()
    // is called before this. Without it the options carry only the socket path.
    if (tls) {
        options.listenAddress = QHostAddress::LocalHost;
        options.tlsCertificate = serverCertificate();
        options.tlsKey = serverKey();
    }
    return server.start(options, databasePath());
}

} // namespace qv::datahost::test
