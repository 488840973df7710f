// DataHost --add-connection: the entry it writes is complete and reads back as the programs read
// it, the password only in its scrambled form and only from a file or the prompt; every missing
// or wrong value is named and leaves the settings as they were; and the first start names the
// value an entry written by hand lacks instead of saying there is no entry.
#include "calleridentity.h"
#include "connectionsetup.h"
#include "db/connection.h"
#include "passwordhash.h"
#include "datahostoptions.h"
#include "firststart.h"

#include "registrystore.h"
#include "simpleende.h"
#include "tconninfo.h"
#include "tglobalsettings.h"
#include "tsysreg.h"
#ifdef QUORVEL_TEST_POSTGRES_SERVER
#include "pgtestserver.h"
#endif

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;

// Fixture that gives each test its own empty settings home. QUORVEL_HOME points at a temporary
// folder while a test runs, so what ConnectionSetup::add and FirstStart::prepare write or read
// stays there. Tests start from the options of team(), change what they are about, call add with
// the recording prompt and the accepting probe, and then check the outcome through read(), which
// loads the entry from the store again. Googletest builds a new fixture object per test, so no
// entry, password file or recorded prompt passes from one test to the next.
class ConnectionSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // The old value has to be taken before the next line overwrites it, since TearDown
        // restores the process environment from it.
        m_oldHome = qgetenv("QUORVEL_HOME");
        qputenv("QUORVEL_HOME", m_home.path().toUtf8());
    }
    void TearDown() override
    {
        // qgetenv gives an empty array for a variable that is not set, so an empty old value is
        // restored by removing the variable.
        if (m_oldHome.isEmpty())
            qunsetenv("QUORVEL_HOME");
        else
            qputenv("QUORVEL_HOME", m_oldHome);
    }
    // The entry as the programs read it; false when it cannot be read.
    bool read(const QString& name, config::TConnInfo& entry)
    {
        // The settings are built anew on each call, so the result reflects what the store holds
        // now and not what an earlier call loaded. They must be loaded before the entry, because
        // the entry is looked up through them.
        config::TGlobalSettings settings(QStringLiteral("test"), registry::RegistryStore::standard());
        return settings.LoadFromReg().ok() && entry.LoadFromReg(settings, name).ok();
    }
    // Writes the text to one fixed path in the temporary home and returns that path. A second call
    // replaces the text of the first, so a test can have one such file at a time and must call
    // this just before the step that reads it. The bytes are written as given, without a line end
    // added, and reach the disk when the QFile is destroyed on return.
    QString file(const QByteArray& text)
    {
        const QString path = m_home.filePath(QStringLiteral("password"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
        return path;
    }
    // A complete set of options without a login: no user and no password file. A test that wants a
    // password login adds the user itself, and a test for a wrong value changes one thing, so that
    // a refusal can be put down to that change.
    static ConnectionSetupOptions team()
    {
        ConnectionSetupOptions o;
        o.name = QStringLiteral("TeamPG");
        o.host = QStringLiteral("db.example.org");
        o.port = 5433;
        o.database = QStringLiteral("quorvel_sales");
        return o;
    }

    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QStringList m_prompts;
    // Stands in for the console. It records each question, so a test can tell whether the prompt
    // was used at all, and its answer differs from the passwords in the files, so the stored value
    // shows which source was taken.
    ConnectionSetup::PasswordPrompt m_prompt = [this](const QString& prompt) -> Result<QString> {
        m_prompts << prompt;
        return QStringLiteral("typed secret");
    };
    // The entries' hosts here are names only: their databases are taken to open.
    ConnectionSetup::Probe m_probe = [](const server::ConnectionEntry&) { return Status(); };
};

TEST_F(ConnectionSetupTest, APeerLoginEntryIsWrittenWholeAndReadsBack)
{
    ConnectionSetupOptions o = team();
    o.tlsMode = QStringLiteral("verify-full");
    const auto written = ConnectionSetup::add(o, m_prompt, m_probe);
    ASSERT_TRUE(written.ok()) << written.error().description.toStdString();
    EXPECT_TRUE(written.value().contains(QStringLiteral("PostgreSQL database \"quorvel_sales\" on db.example.org:5433")))
        << written.value().toStdString();
    config::TConnInfo entry(QStringLiteral("test"), registry::RegistryStore::standard());
    ASSERT_TRUE(read(QStringLiteral("TeamPG"), entry));
    EXPECT_EQ(entry.Name(), QStringLiteral("TeamPG"));
    EXPECT_EQ(entry.Driver(), QStringLiteral("PostgreSQL"));
    // Host and port are separate options but are stored as one value: db.example.org and 5433
    // become "db.example.org:5433".
    EXPECT_EQ(entry.Server(), QStringLiteral("db.example.org:5433"));
    EXPECT_EQ(entry.Database(), QStringLiteral("quorvel_sales"));
    // Without a user the entry carries 1 here and both login values stay empty; the next test
    // expects 3 once a user is given.
    EXPECT_EQ(entry.ServerBaseOS(), 1);
    EXPECT_EQ(entry.UID(), QString());
    EXPECT_EQ(entry.PWD(), QString());
    EXPECT_EQ(entry.TLSMode(), QStringLiteral("verify-full"));
    // team() sets neither timeout, so 60 and 30 are what add fills in by itself. They have to be
    // written out, as an entry that lacks one of its values is refused at the first start.
    EXPECT_EQ(entry.TimeOut(), 60);
    EXPECT_EQ(entry.LockTimeOut(), 30);
    EXPECT_TRUE(QFileInfo(entry.LogFileName()).isAbsolute()) << entry.LogFileName().toStdString();
    // With no user there is no password to ask for, so the prompt must stay unused.
    EXPECT_TRUE(m_prompts.isEmpty());
}

TEST_F(ConnectionSetupTest, APasswordComesFromItsFileOrThePromptAndIsStoredScrambled)
{
    const struct {
        const char* what;
        QByteArray fileText; // empty: no file, the prompt
        QString password;
    } cases[] = {
        {"from a file, its first line without the line end", "s3cret pass\r\nnot this\n", QStringLiteral("s3cret pass")},
        {"from the prompt", {}, QStringLiteral("typed secret")},
    };
    // Both cases write the same entry name into the same home, so the second add meets the entry
    // of the first and has to replace its password: "typed secret" must be read back and not
    // "s3cret pass".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture lives through the whole loop, so prompts left from an earlier case would
        // spoil the count below.
        m_prompts.clear();
        ConnectionSetupOptions o = team();
        o.user = QStringLiteral("quorvel");
        if (!c.fileText.isEmpty())
            o.passwordFile = file(c.fileText);
        const auto written = ConnectionSetup::add(o, m_prompt, m_probe);
        ASSERT_TRUE(written.ok()) << written.error().description.toStdString();
        // The success message is meant to be shown to the user, so it must not carry the password
        // either.
        EXPECT_FALSE(written.value().contains(c.password));
        EXPECT_EQ(m_prompts.size(), c.fileText.isEmpty() ? 1 : 0);
        config::TConnInfo entry(QStringLiteral("test"), registry::RegistryStore::standard());
        ASSERT_TRUE(read(QStringLiteral("TeamPG"), entry));
        EXPECT_EQ(entry.ServerBaseOS(), 3);
        EXPECT_EQ(entry.UID(), QStringLiteral("quorvel"));
        EXPECT_NE(entry.PWD(), c.password);
        // Being different from the clear text is not enough: the stored form must decode to
        // exactly the password, inner space included and without the CR or LF.
        EXPECT_EQ(config::SimpleEnDe::DecodeString(entry.PWD()).value(), c.password);
        // Nowhere in the settings file in the clear.
        QFile settings(registry::RegistryStore::standard().fileName(registry::root::CurrentUser));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        EXPECT_FALSE(settings.readAll().contains(c.password.toUtf8()));
    }
}

// A server installation made by the command for an entry with a password: its settings file is
// its owner's alone from the start, so the entry is written rather than refused for a file that
// every user may read; without a password the machine's settings stay readable by every user.
TEST_F(ConnectionSetupTest, ANewServerInstallationForAPasswordIsItsOwnersAloneFromTheStart)
{
    const QString machine = registry::RegistryStore::standard().fileName(registry::root::LocalMachine);
    ConnectionSetupOptions o = team();
    o.system = true;
    o.user = QStringLiteral("quorvel");
    o.passwordFile = file("s3cret pass\n");
    const auto written = ConnectionSetup::add(o, m_prompt, m_probe);
    ASSERT_TRUE(written.ok()) << written.error().description.toStdString();
    // The mask 0x0077 covers Qt's permission bits for the group (0x0070) and for others (0x0007).
    // The result must be empty, so neither may read, write or execute.
    EXPECT_EQ(QFileInfo(machine).permissions() & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());

    // The permissions under test are those a settings file gets when it is made, so the file of
    // the first half must go before the entry without a password is added.
    ASSERT_TRUE(QFile::remove(machine));
    ConnectionSetupOptions peer = team();
    peer.system = true;
    ASSERT_TRUE(ConnectionSetup::add(peer, m_prompt, m_probe).ok());
    EXPECT_TRUE(QFileInfo(machine).permissions() & QFileDevice::ReadOther);
}

TEST_F(ConnectionSetupTest, EveryMissingOrWrongValueIsNamedAndNothingIsWritten)
{
    const struct {
        const char* what;
        std::function<void(ConnectionSetupOptions&)> change;
        // Text the error must contain, mostly the option the user has to correct.
        const char* named;
    } cases[] = {
        {"no database", [](ConnectionSetupOptions& o) { o.database.clear(); }, "--pg-database"},
        {"a port in the host", [](ConnectionSetupOptions& o) { o.host = QStringLiteral("db.example.org:5432"); }, "--pg-host"},
        {"an unknown TLS mode", [](ConnectionSetupOptions& o) { o.tlsMode = QStringLiteral("always"); }, "--pg-tls-mode"},
        {"a name with a backslash", [](ConnectionSetupOptions& o) { o.name = QStringLiteral("Team\\PG"); }, "entry name"},
        {"a password file without a login", [this](ConnectionSetupOptions& o) { o.passwordFile = file("x\n"); },
         "--pg-user"},
        {"an empty password", [this](ConnectionSetupOptions& o) {
             o.user = QStringLiteral("quorvel");
             o.passwordFile = file("\n");
         },
         "is empty"},
        {"a password file that is not there", [this](ConnectionSetupOptions& o) {
             o.user = QStringLiteral("quorvel");
             o.passwordFile = m_home.filePath(QStringLiteral("none"));
         },
         "cannot be read"},
    };
    // The change runs inside the loop and not while the table is built. This matters for the cases
    // that call file(), which share one path: each writes its text right before add reads it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionSetupOptions o = team();
        c.change(o);
        const auto written = ConnectionSetup::add(o, m_prompt, m_probe);
        ASSERT_FALSE(written.ok());
        EXPECT_TRUE(written.error().description.contains(QString::fromLatin1(c.named)))
            << written.error().description.toStdString();
        config::TConnInfo entry(QStringLiteral("test"), registry::RegistryStore::standard());
        // Looked up under the changed name, so the case with the backslash checks the name it
        // asked for. The cases share one home, so a stray TeamPG entry would also make the later
        // cases fail.
        EXPECT_FALSE(read(o.name, entry));
    }
}

TEST_F(ConnectionSetupTest, AnEntryLackingAValueIsToldByThatValue)
{
    // The entry is first written whole by the command, so the value deleted below is the one thing
    // that sets it apart from a good entry.
    ASSERT_TRUE(ConnectionSetup::add(team(), m_prompt, m_probe).ok());
    {
        config::TSysReg reg(registry::RegistryStore::standard());
        config::TGlobalSettings settings(QStringLiteral("test"), registry::RegistryStore::standard());
        ASSERT_TRUE(settings.LoadFromReg().ok());
        // An entry is a key of its own below the connection path, with its name as the last part,
        // and its values lie in that key. Deleting one value therefore leaves an entry that exists
        // but is incomplete.
        ASSERT_GE(reg.OpenKey(settings.RootKey(), config::TGlobalSettings::ConnInfoKeyPath() + QStringLiteral("\\TeamPG"),
                              config::TSysReg::KEY_WRITE),
                  0);
        ASSERT_GE(reg.DeleteValue(QStringLiteral("LockTimeOut")), 0);
    }
    DataHostOptions options;
    options.entryName = QStringLiteral("TeamPG");
    const auto prepared = FirstStart::prepare(options);
    ASSERT_FALSE(prepared.ok());
    EXPECT_TRUE(prepared.error().description.contains(QStringLiteral("\"LockTimeOut\" is missing")))
        << prepared.error().description.toStdString();
    // The counterpart: a name with no key at all gets the other message, compared in full, so the
    // two situations cannot be mixed up.
    options.entryName = QStringLiteral("Nowhere");
    EXPECT_EQ(FirstStart::prepare(options).error().description, QStringLiteral("There is no connection entry \"Nowhere\"."));
}

// A first administrator who works from another machine gets his one-time password from a file as
// the database is made: it verifies, is to be changed at the first sign-in, and a later start with
// another file leaves it as it is; a file without a password makes nothing.
TEST_F(ConnectionSetupTest, TheFirstAdministratorGetsAOneTimePasswordFromAFile)
{
    DataHostOptions options;
    options.databaseFile = m_home.filePath(QStringLiteral("sales.db"));
    options.create = true;
    options.prepareOnly = true;
    options.administrator = CallerIdentity::currentLoginName();
    // The refused start has to come first, while no database exists: the missing file afterwards
    // then proves that the password is checked before anything is made.
    options.administratorPasswordFile = file("");
    EXPECT_FALSE(FirstStart::prepare(options).ok());
    EXPECT_FALSE(QFileInfo::exists(options.databaseFile));

    options.administratorPasswordFile = file("first pass 1\r\nnot this\n");
    const auto prepared = FirstStart::prepare(options);
    ASSERT_TRUE(prepared.ok()) << prepared.error().description.toStdString();
    // Reads the stored hash and the must-change flag over a connection of its own, so each call
    // sees what is in the database at that moment. The CASE turns a NULL flag into 0, and the
    // fallback of -1 matches neither answer, so a value that cannot be read does not pass as one.
    const auto stored = [&] {
        db::Connection::Options open;
        open.path = options.databaseFile;
        auto c = db::Connection::open(open);
        EXPECT_TRUE(c.ok());
        auto row = c.value()->query(QStringLiteral("SELECT F_ULOGINPSWD, CASE WHEN F_PSWDMUSTCHANGE = 1 THEN 1 ELSE 0 END FROM TBLUSER WHERE F_UID = 1"));
        EXPECT_TRUE(row.ok() && row.value().recordCount() == 1);
        return std::pair(row.value().value(0, 0).toString().valueOr(QString()), row.value().value(0, 1).toLong().valueOr(-1));
    };
    const auto [hash, mustChange] = stored();
    EXPECT_TRUE(PasswordHash::verify(hash, QStringLiteral("first pass 1")));
    EXPECT_EQ(mustChange, 1);

    // The options still ask for creation, but the database is there now. The start must succeed
    // and the hash must be the same string as before, which shows that the new file's password was
    // not stored.
    options.administratorPasswordFile = file("another one\n");
    ASSERT_TRUE(FirstStart::prepare(options).ok());
    EXPECT_EQ(stored().first, hash);
}

TEST_F(ConnectionSetupTest, TheCommandLineTakesTheEntrysOptionsAndNeverAPassword)
{
    // Parsing takes the values as they are: the test makes neither path, and the call still
    // succeeds. The host may also be a folder, as with a local PostgreSQL socket.
    const auto o = DataHostOptions::parse({QStringLiteral("--add-connection"), QStringLiteral("TeamPG"),
                                           QStringLiteral("--pg-host"), QStringLiteral("/run/postgresql"),
                                           QStringLiteral("--pg-port"), QStringLiteral("5433"),
                                           QStringLiteral("--pg-database"), QStringLiteral("quorvel_sales"),
                                           QStringLiteral("--pg-user"), QStringLiteral("quorvel"),
                                           QStringLiteral("--password-file"), QStringLiteral("/root/pw"),
                                           QStringLiteral("--pg-tls-mode"), QStringLiteral("require"),
                                           QStringLiteral("--client-role"), QStringLiteral("reader"),
                                           QStringLiteral("--system")});
    ASSERT_TRUE(o.ok()) << o.error().description.toStdString();
    const ConnectionSetupOptions& entry = o.value().addConnection;
    EXPECT_TRUE(entry.requested());
    EXPECT_EQ(entry.host, QStringLiteral("/run/postgresql"));
    EXPECT_EQ(entry.port, 5433);
    EXPECT_EQ(entry.database, QStringLiteral("quorvel_sales"));
    EXPECT_EQ(entry.user, QStringLiteral("quorvel"));
    EXPECT_EQ(entry.passwordFile, QStringLiteral("/root/pw"));
    EXPECT_EQ(entry.tlsMode, QStringLiteral("require"));
    EXPECT_EQ(entry.clientRole, QStringLiteral("reader"));
    EXPECT_TRUE(entry.system);

    const struct {
        const char* what;
        QStringList arguments;
        const char* named;
    } refused[] = {
        {"a password on the command line",
         {"--add-connection", "TeamPG", "--pg-database", "d", "--pg-user", "u", "--password", "secret"},
         "never given on the command line"},
        {"serving options with it", {"--add-connection", "TeamPG", "--pg-database", "d", "--create"}, "--entry NAME"},
        {"no database", {"--add-connection", "TeamPG"}, "--pg-database"},
        {"an entry's option alone", {"--pg-host", "db"}, "belong to --add-connection"},
        {"a port out of range", {"--add-connection", "TeamPG", "--pg-database", "d", "--pg-port", "70000"}, "--pg-port"},
    };
    // The first two cases and the last name an entry and a database, so the refusal can come from
    // nothing but the option under test. In the last one 70000 lies above 65535, the highest TCP
    // port.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const auto parsed = DataHostOptions::parse(c.arguments);
        ASSERT_FALSE(parsed.ok());
        EXPECT_TRUE(parsed.error().description.contains(QString::fromLatin1(c.named)))
            << parsed.error().description.toStdString();
    }
}

#ifdef QUORVEL_TEST_POSTGRES_SERVER
// The command opens the database before it writes. On the test's private server a peer login and a
// password login that work are written; a wrong port, a database that is not there and a wrong
// password are each told, and nothing is written.
TEST_F(ConnectionSetupTest, TheEntryIsWrittenOnlyOnceItsDatabaseOpens)
{
    const pg::testing::PgTestServer* server = pg::testing::PgTestServer::shared();
    if (!server) {
        // Without a server the test is skipped, unless the run demands one; then the absence is a
        // failure, so the checks cannot drop out unnoticed.
        if (pg::testing::PgTestServer::required())
            FAIL() << pg::testing::PgTestServer::reason().toStdString();
        GTEST_SKIP() << pg::testing::PgTestServer::reason().toStdString();
    }
    const auto database = const_cast<pg::testing::PgTestServer*>(server)->createDatabase(QStringLiteral("setup"));
    ASSERT_TRUE(database.ok()) << database.error().description.toStdString();
    // Options that work on the private server: its socket folder as the host and no user. Each
    // refused case spoils one thing in a new copy.
    const auto reachable = [&] {
        ConnectionSetupOptions o;
        o.name = QStringLiteral("TeamPG");
        o.host = server->socketFolder();
        o.port = server->port();
        o.database = database.value();
        return o;
    };
    const struct {
        const char* name;
        std::function<void(ConnectionSetupOptions&)> change;
    } refused[] = {
        {"a wrong port", [&](ConnectionSetupOptions& o) { o.port = server->port() == 65535 ? 1 : server->port() + 1; }},
        {"no such database", [](ConnectionSetupOptions& o) { o.database = QStringLiteral("no_such_database"); }},
        {"a wrong password", [&](ConnectionSetupOptions& o) {
             o.user = pg::testing::PgTestServer::superUser();
             o.passwordFile = file("not the password");
         }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        ConnectionSetupOptions o = reachable();
        c.change(o);
        // No probe is passed here, unlike in the tests above, so add tries the database itself.
        const auto written = ConnectionSetup::add(o, m_prompt);
        ASSERT_FALSE(written.ok());
        EXPECT_TRUE(written.error().description.contains(QStringLiteral("Nothing is written")))
            << written.error().description.toStdString();
        config::TConnInfo entry;
        EXPECT_FALSE(read(QStringLiteral("TeamPG"), entry));
    }
    // The working entry uses the name of the refused ones and must come after the loop, where each
    // case expects that name to be absent.
    ASSERT_TRUE(ConnectionSetup::add(reachable(), m_prompt).ok());
    ConnectionSetupOptions withPassword = reachable();
    withPassword.name = QStringLiteral("TeamPGLogin");
    withPassword.user = pg::testing::PgTestServer::superUser();
    // The file holds the password without a line end, so a first line that stops at the end of the
    // file must be taken whole.
    withPassword.passwordFile = file(pg::testing::PgTestServer::superPassword().toUtf8());
    const auto written = ConnectionSetup::add(withPassword, m_prompt);
    EXPECT_TRUE(written.ok()) << written.error().description.toStdString();
    config::TConnInfo entry;
    EXPECT_TRUE(read(QStringLiteral("TeamPG"), entry));
    EXPECT_TRUE(read(QStringLiteral("TeamPGLogin"), entry));
}
#endif

} // namespace
