// The state object on a real sales database built from the schema steps, with the settings and
// connection entry in a private registry: its load by the first session, logins and logouts, the
// unload at the last logout, the dictionary rows, and the failures of load, login and logout.
#include "authority.h"
#include "namedmutex.h"
#include "observalibrary.h"
#include "observatorproxy.h"
#include "permissionrules.h"
#include "tobservator.h"

#include "installationsetup.h"
#include "language.h"
#include "registrystore.h"
#include "tconninfo.h"
#include "tglobalsettings.h"
#include "temporarydatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace qv;
using namespace qv::observa;

// Runs the state object against a real database file, so that loads, logins and stored rights are
// checked from end to end. SetUp first points the settings at a temporary directory, then seeds
// three users, then writes the installation settings and the Sales entry that a load reads. Each
// fixture test creates its own TObservator and watches it from the inside through its accessors,
// or from the outside through runningDatabase, the named mutex and the log file. The last two
// tests need no fixture: they check that the library hands every proxy used there the same state
// object.
class ObservatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_home.isValid());
        // This has to come before configure, which writes to the standard registry store; the
        // store then lies in this test's own directory.
        qputenv("QUORVEL_HOME", m_home.path().toUtf8());
        // The database was already built when the fixture was constructed; a failure there is
        // reported here.
        ASSERT_TRUE(m_db.ok()) << m_db.error().description.toStdString();
        seedUsers();
        configure(true);
    }
    void TearDown() override
    {
        // The environment belongs to the process and would otherwise carry over into the next
        // test.
        qunsetenv("QUORVEL_HOME");
        text::setLanguageOverride(std::nullopt);
    }

    void seedUsers()
    {
        auto c = m_db.connect();
        ASSERT_TRUE(c);
        // User 1 gets the module right that makes an administrator (1073741824 is bit 30), user 2
        // has no such right, and user 3 is inactive with its domain in another spelling. The final
        // UPDATE relies on the authority rows that exist as soon as a user is inserted.
        for (const char* sql : {
                 "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_ISACTIVE, F_RMODULEAUTH, F_TEAMID) "
                 "VALUES (1, 'CORP', 'alice', 'Alice', 1, 1073741824, 1)",
                 "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_ISACTIVE, F_TEAMID) "
                 "VALUES (2, 'CORP', 'bob', 'Bob', 1, 1)",
                 "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_ISACTIVE) "
                 "VALUES (3, 'Corp', 'Carol', 'Carol', 0)",
                 "UPDATE TBLRECAUTH_U SET F_RRECAUTH = 257, F_ARECAUTH = 65536 WHERE F_UID = 2 AND F_RECTYPEIDX = 1"}) {
            ASSERT_TRUE(c->execute(QString::fromUtf8(sql)).ok()) << sql;
        }
    }

    // Writes the installation settings and the entry "Sales" that runs the temporary database.
    void configure(bool logRequired)
    {
        // The order matters: prepare sets up the store, the settings are loaded before one of them
        // is changed and saved, and the entry is saved with those settings at hand.
        const auto store = registry::RegistryStore::standard();
        ASSERT_TRUE(config::InstallationSetup::prepare(store, config::itServer).ok());
        config::TGlobalSettings settings(QStringLiteral("test"), store);
        ASSERT_TRUE(settings.LoadFromReg().ok());
        settings.setLogRequired(logRequired);
        ASSERT_TRUE(settings.SaveToReg().ok());
        ASSERT_TRUE(settings.setActiveDatabase(QStringLiteral("Sales")).ok());
        config::TConnInfo entry(QStringLiteral("test"), store);
        entry.setDatabase(QStringLiteral("Sales"));
        entry.setDatabaseFile(m_db.path());
        entry.setServerBaseOS(1);
        entry.setLogFileName(QStringLiteral("operations.log"));
        ASSERT_TRUE(entry.SaveToReg(settings).ok());
    }

    QString runningDatabase()
    {
        // A settings object of its own reads what is recorded in the registry, not what the state
        // object holds in memory.
        config::TGlobalSettings settings(QStringLiteral("test"), registry::RegistryStore::standard());
        EXPECT_TRUE(settings.Initialize().ok());
        // An empty name means that no database is running, so a failed read gets a text of its own
        // and cannot pass for that.
        return settings.RunningDatabase().valueOr(QStringLiteral("<unreadable>"));
    }

    QTemporaryDir m_home;
    schema::testing::TemporaryDatabase m_db;
};

TEST_F(ObservatorTest, NeverLoadedObjectHandsOutNothing)
{
    // Initialize is not called in this test. Plain accessors answer null, zero or false, while
    // lookups and Execute return errors.
    TObservator obs;
    EXPECT_FALSE(obs.isLoaded());
    EXPECT_FALSE(obs.NeedImpersonation());
    EXPECT_EQ(obs.GlobalSettings(), nullptr);
    EXPECT_EQ(obs.ConnInfo(), nullptr);
    EXPECT_EQ(obs.LogFile(), nullptr);
    EXPECT_EQ(obs.TableInfoCount(), 0);
    EXPECT_EQ(obs.TableInfo(QStringLiteral("TBLUSER")).error().number, 0x80040266u);
    EXPECT_EQ(obs.EntityRecordInfo(1).error().number, 9u);
    EXPECT_FALSE(obs.Execute(QStringLiteral("SELECT 1")).ok());
    std::shared_ptr<TDBUser> user;
    // User 1 exists and is active, yet the answer is the one for an unknown user: Login does not
    // load an object that had no Initialize. After an unload it does, as
    // LoginAfterAnotherSessionsLastLogoutLoadsAgain shows.
    EXPECT_EQ(obs.Login(QStringLiteral("CORP"), QStringLiteral("alice"), user).error().number, 0x80040280u);
}

TEST_F(ObservatorTest, TheActiveEntryIsReadWithoutALoad)
{
    TObservator obs;
    const auto entry = obs.ActiveConnInfo();
    ASSERT_TRUE(entry.ok()) << entry.error().description.toStdString();
    EXPECT_EQ(entry.value()->DatabaseFile(), m_db.path());
    // Nothing is loaded or recorded as running, so the first session reads the users as they are then.
    EXPECT_FALSE(obs.isLoaded());
    EXPECT_EQ(obs.ConnInfo(), nullptr);
    EXPECT_EQ(runningDatabase(), QString());
    // User 2 is made inactive after ActiveConnInfo and before Initialize. The refused login below
    // proves that the users were read by Initialize and not kept from the earlier call.
    auto c = m_db.connect();
    ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 0 WHERE F_UID = 2")).ok());
    ASSERT_TRUE(obs.Initialize().ok());
    std::shared_ptr<TDBUser> user;
    EXPECT_FALSE(obs.Login(QStringLiteral("CORP"), QStringLiteral("bob"), user).ok());

    {
        config::TGlobalSettings settings(QStringLiteral("test"), registry::RegistryStore::standard());
        ASSERT_TRUE(settings.Initialize().ok());
        ASSERT_TRUE(settings.setActiveDatabase(QString()).ok());
    }
    // A new object is needed, since obs is loaded by now. Without an active database it gives the
    // same number that Initialize gives in FailedLoadLeavesNothingBehind.
    EXPECT_EQ(TObservator().ActiveConnInfo().error().number, 0x800402A0u);
}

TEST_F(ObservatorTest, FirstSessionLoadsAndLastLogoutUnloads)
{
    TObservator obs;
    ASSERT_TRUE(obs.Initialize().ok());
    EXPECT_TRUE(obs.isLoaded());
    EXPECT_EQ(runningDatabase(), QStringLiteral("Sales"));
    // Holding this reference keeps the log object alive past the unload, so that its Terminated
    // state can still be asked for below.
    const auto log = obs.LogFile();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->Initialized());
    // The named mutex exists while the state is loaded; after the last logout the same open finds
    // nothing.
    EXPECT_NE(NamedMutex::open(QString::fromLatin1(NamedMutex::kDbAccessMutexName)), nullptr);

    std::shared_ptr<TDBUser> first;
    std::shared_ptr<TDBUser> second;
    // Domain and login name are matched without regard to case.
    ASSERT_TRUE(obs.Login(QStringLiteral("corp"), QStringLiteral("ALICE"), first).ok());
    // A second session initialises again: nothing is reloaded or replaced.
    ASSERT_TRUE(obs.Initialize().ok());
    EXPECT_EQ(obs.LogFile(), log);
    ASSERT_TRUE(obs.ManageCenterLogin(QStringLiteral("CORP"), QStringLiteral("alice"), second).ok());
    // Both kinds of login hand out the same user object and raise the same counter, so two logins
    // give a ConnFlag of 2.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->ConnFlag(), 2);
    EXPECT_EQ(obs.DBUserRefByID(1).value(), first);
    EXPECT_EQ(obs.sessionCount(), 2);

    // first and second are one object. One of its two logins remains, so the user stays online and
    // the state stays loaded.
    ASSERT_TRUE(obs.Logout(first).ok());
    EXPECT_TRUE(obs.isLoaded());
    EXPECT_TRUE(second->IsOnline());
    ASSERT_TRUE(obs.ManageCenterLogout(second).ok());

    // The last logout undoes the whole load: the dictionary and settings are gone, the running
    // database is cleared and the log is terminated.
    EXPECT_FALSE(obs.isLoaded());
    EXPECT_EQ(obs.sessionCount(), 0);
    EXPECT_FALSE(second->IsOnline());
    EXPECT_EQ(obs.TableInfoCount(), 0);
    EXPECT_EQ(obs.GlobalSettings(), nullptr);
    EXPECT_EQ(runningDatabase(), QString());
    EXPECT_TRUE(log->Terminated());
    EXPECT_EQ(NamedMutex::open(QString::fromLatin1(NamedMutex::kDbAccessMutexName)), nullptr);

    // A third logout with the same reference finds the user offline.
    const Status offline = obs.Logout(second);
    ASSERT_FALSE(offline.ok());
    EXPECT_EQ(offline.error().number, 0x80040264u);
    EXPECT_EQ(offline.error().description, QStringLiteral("User Alice was not online."));

    // The next session loads everything afresh.
    ASSERT_TRUE(obs.Initialize().ok());
    // A reload builds new user objects, so a reference held across an unload no longer belongs to
    // the loaded state.
    const auto fresh = obs.DBUserRefByID(1).value();
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->ConnFlag(), 0);
    // The old log and the old user are still held here, so their addresses cannot have been reused
    // and comparing pointers is meaningful.
    EXPECT_NE(obs.LogFile(), log);
}

// Another session's last logout may unload the state between a session's Initialize and its Login:
// the Login loads it again instead of failing.
TEST_F(ObservatorTest, LoginAfterAnotherSessionsLastLogoutLoadsAgain)
{
    TObservator obs;
    ASSERT_TRUE(obs.Initialize().ok()); // the late session
    ASSERT_TRUE(obs.Initialize().ok()); // the quick one
    std::shared_ptr<TDBUser> quick;
    ASSERT_TRUE(obs.Login(QStringLiteral("CORP"), QStringLiteral("alice"), quick).ok());
    ASSERT_TRUE(obs.Logout(quick).ok());
    // Initialize alone is not counted as a session. The late one has not logged in yet, so a
    // single login and logout are enough to unload the state under it.
    ASSERT_FALSE(obs.isLoaded());

    std::shared_ptr<TDBUser> late;
    const Status in = obs.Login(QStringLiteral("CORP"), QStringLiteral("alice"), late);
    ASSERT_TRUE(in.ok()) << in.error().description.toStdString();
    EXPECT_TRUE(obs.isLoaded());
    // The count starts afresh with the reload: the late session is the only one.
    EXPECT_EQ(obs.sessionCount(), 1);
    EXPECT_EQ(runningDatabase(), QStringLiteral("Sales"));
    ASSERT_NE(obs.LogFile(), nullptr);
    EXPECT_TRUE(obs.LogFile()->Initialized());
    ASSERT_TRUE(obs.Logout(late).ok());
    EXPECT_FALSE(obs.isLoaded());
}

TEST_F(ObservatorTest, LoginErrorsCountNothing)
{
    TObservator obs;
    ASSERT_TRUE(obs.Initialize().ok());
    std::shared_ptr<TDBUser> user;

    // The trailing space makes this an unknown name, as names are not trimmed. The message repeats
    // the name as it was given, space included.
    const Status unknown = obs.Login(QStringLiteral("CORP"), QStringLiteral("alice "), user);
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().number, 0x80040280u);
    EXPECT_EQ(unknown.error().source, QStringLiteral("QUORVEL Sales System - Data Server Monitor"));
    EXPECT_EQ(unknown.error().description, QStringLiteral("'CORP\\alice ' is not a valid system user."));

    // The user is found despite the different case and then refused. This message uses the stored
    // spelling, Corp\Carol, and not the one passed in.
    const Status inactive = obs.Login(QStringLiteral("CORP"), QStringLiteral("carol"), user);
    ASSERT_FALSE(inactive.ok());
    EXPECT_EQ(inactive.error().number, 0x8004028Au);
    EXPECT_EQ(inactive.error().description, QStringLiteral("User Corp\\Carol is not an active user account."));

    // A failed login leaves the caller's reference as it was, and neither the session count nor
    // the ConnFlag of the user who was found moves.
    EXPECT_EQ(user, nullptr);
    EXPECT_EQ(obs.sessionCount(), 0);
    EXPECT_EQ(obs.DBUserRefByID(3).value()->ConnFlag(), 0);

    std::shared_ptr<TDBUser> none;
    // Logging out a null reference is refused. The state stays loaded although no session is
    // counted: unloading follows a successful last logout, not a count of zero.
    const Status invalid = obs.Logout(none);
    ASSERT_FALSE(invalid.ok());
    EXPECT_EQ(invalid.error().number, 0x80040263u);
    EXPECT_EQ(invalid.error().description, QStringLiteral("Invalid user logout."));
    EXPECT_TRUE(obs.isLoaded());
}

TEST_F(ObservatorTest, UsersCarryTheirRightsFromTheDatabase)
{
    TObservator obs;
    ASSERT_TRUE(obs.Initialize().ok());
    const auto alice = obs.DBUserRefByID(1).value();
    const auto bob = obs.DBUserRefByID(2).value();
    EXPECT_TRUE(alice->MemberOfAdmins());
    EXPECT_FALSE(bob->MemberOfAdmins());
    // The two columns seeded for user 2 combined: 257 is 0x101 and 65536 is 0x10000, which gives
    // 0x10101.
    EXPECT_EQ(bob->RECAUTH(ertAccount).value().SumAuth, 0x10101);

    // An administrator's change reaches the held user through a reload.
    ASSERT_TRUE(obs.Execute(QStringLiteral(
                                "UPDATE TBLRECAUTH_U SET F_ARECAUTH = 4 WHERE F_UID = 2 AND F_RECTYPEIDX = 1"))
                    .ok());
    // The stored 65536 was replaced by 4, so the sum becomes 0x101 | 0x4 = 0x105. It shows through
    // the reference taken before the change, so the user is updated in place.
    ASSERT_TRUE(obs.UserListModify(2).ok());
    EXPECT_EQ(bob->RECAUTH(ertAccount).value().SumAuth, 0x105);

    ASSERT_TRUE(obs.Execute(QStringLiteral(
                                "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME) VALUES (9, 'CORP', 'dan', 'Dan')"))
                    .ok());
    // The row was inserted with plain SQL after the load, so the list has to be told about the new
    // user.
    ASSERT_TRUE(obs.UserListAdd(9).ok());
    // Every new user has one authority row per record type.
    EXPECT_EQ(obs.DBUserRefByID(9).value()->RECAUTH(ertProposalTemplate).value(), TRecordAuthority{});
    // Reloading the list keeps the existing user objects, so sessions that hold one stay attached
    // to the current data.
    ASSERT_TRUE(obs.ReloadUserListFromDB().ok());
    EXPECT_EQ(obs.DBUserRefByID(2).value(), bob);
}

TEST_F(ObservatorTest, DictionaryDescribesEveryRecordType)
{
    TObservator obs;
    ASSERT_TRUE(obs.Initialize().ok());
    EXPECT_GT(obs.TableInfoCount(), 100);
    // Table names are found without regard to case, but the name with a trailing space below is
    // refused.
    const auto user = obs.TableInfo(QStringLiteral("tbluser"));
    ASSERT_TRUE(user.ok());
    EXPECT_EQ(user.value()->TBLNAME, QStringLiteral("TBLUSER"));
    EXPECT_FALSE(user.value()->allows(opUpdate, false));
    EXPECT_EQ(obs.TableInfo(QStringLiteral("TBLUSER ")).error().description,
              QStringLiteral("'TBLUSER ' is not a valid table name."));
    EXPECT_TRUE(obs.TableInfo(QStringLiteral("TBLACCOUNT")).value()->SHARECTRL);
    EXPECT_EQ(obs.TableInfo(QStringLiteral("TBLACCOUNT")).value()->EntityID, ertAccount);

    // Each governed record type offers exactly the cells the rights check reads.
    for (qint32 type = 1; type <= kRecordTypeSlots; ++type) {
        const auto info = obs.EntityRecordInfo(type);
        ASSERT_TRUE(info.ok());
        // These two types have no record information. The result is still ok and holds a null
        // pointer, so a caller has to test the pointer as well as ok().
        if (type == 5 || type == 11) {
            EXPECT_EQ(info.value(), nullptr) << type;
            continue;
        }
        ASSERT_NE(info.value(), nullptr) << type;
        const qint32 category = authority::categoryOf(info.value()->BitsMask);
        ASSERT_FALSE(authority::rangesOf(category).empty()) << type;
        // Collects the bits that the rights check reacts to. For an ungoverned type it stays 0.
        qint32 tested = 0;
        if (permissionrules::isGoverned(type)) {
            for (TAccessRange range : authority::rangesOf(category)) {
                for (qint32 op : {opSelect, opNew, opUpdate, opDelete, opAbandon, opLock}) {
                    // Each bit is tried alone, for every range of the category and each operation.
                    // It counts when the bit turns a disabled permission into an enabled one: if
                    // just bits 0 and 8 do so, tested ends up as 0x101.
                    for (int bit = 0; bit < 24; ++bit) {
                        const auto with = permissionrules::decide(type, range, op, 1 << bit);
                        const auto without = permissionrules::decide(type, range, op, 0);
                        ASSERT_TRUE(with.ok()) << type << " " << range;
                        if (with.status == psEnabled && without.status == psDisabled)
                            tested |= 1 << bit;
                    }
                }
            }
        }
        // Equality works in both directions: a cell on offer that the check ignores fails the
        // test, and so does a bit the check reads but the dictionary does not offer. An ungoverned
        // type has to offer no cells at all.
        EXPECT_EQ(authority::cellsOf(info.value()->BitsMask), tested) << "record type " << type;
    }
}

TEST_F(ObservatorTest, OperationLogReceivesTheRun)
{
    TObservator obs;
    ASSERT_TRUE(obs.Initialize().ok());
    const auto log = obs.LogFile();
    // Written through the log that the state object opened, in the file that the Sales entry
    // names.
    ASSERT_TRUE(log->LogInterfaceCall(dsiDataCenter, dcDelete, 2, {QStringLiteral("TBLNOTE"), QStringLiteral("X")}).ok());
    const QString file = log->FileName();
    EXPECT_TRUE(file.endsWith(QStringLiteral("/operations.log")));
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

    // The log is still open for writing, so finding the call here shows that it reached the file
    // without waiting for Terminate. The first fetch already gives the call, since the header is
    // passed over.
    TLogFile reader;
    ASSERT_TRUE(reader.Initialize(file, amRead).ok());
    qint32 iface = 0, method = 0, count = 0;
    QStringList params;
    ASSERT_EQ(reader.FetchInterfaceCall(iface, method, count, params).value(), irSucceeded);
    EXPECT_EQ(method, dcDelete);
}

TEST_F(ObservatorTest, LogIsNotOpenedWhenNotWanted)
{
    // SetUp has already configured the log as required; this overwrites the setting and has to
    // happen before Initialize reads it.
    configure(false);
    TObservator obs;
    ASSERT_TRUE(obs.Initialize().ok());
    // The log object exists even when no log is wanted, so a non-null pointer does not mean that
    // it can be written to; Initialized tells that.
    ASSERT_NE(obs.LogFile(), nullptr);
    EXPECT_FALSE(obs.LogFile()->Initialized());
}

TEST_F(ObservatorTest, FailedLoadLeavesNothingBehind)
{
    {
        // Clears the active database name while the Sales entry itself stays in the registry.
        config::TGlobalSettings settings(QStringLiteral("test"), registry::RegistryStore::standard());
        ASSERT_TRUE(settings.Initialize().ok());
        ASSERT_TRUE(settings.setActiveDatabase(QString()).ok());
    }
    TObservator obs;
    const Status status = obs.Initialize();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().number, 0x800402A0u);
    // A failed load gives up what it had read on the way, so the object looks as if it had not
    // been initialised.
    EXPECT_FALSE(obs.isLoaded());
    EXPECT_EQ(obs.GlobalSettings(), nullptr);
    EXPECT_EQ(obs.LogFile(), nullptr);

}

TEST_F(ObservatorTest, MissingDatabaseFailsTheLoad)
{
    {
        const auto store = registry::RegistryStore::standard();
        config::TGlobalSettings settings(QStringLiteral("test"), store);
        // The existing entry is loaded first so that the database file is the one thing that
        // changes.
        ASSERT_TRUE(settings.LoadFromReg().ok());
        config::TConnInfo entry(QStringLiteral("test"), store);
        ASSERT_TRUE(entry.LoadFromReg(settings, QStringLiteral("Sales")).ok());
        entry.setDatabaseFile(m_home.filePath(QStringLiteral("missing.db")));
        ASSERT_TRUE(entry.SaveToReg(settings).ok());
    }
    TObservator obs;
    ASSERT_FALSE(obs.Initialize().ok());
    EXPECT_FALSE(obs.isLoaded());
    EXPECT_EQ(obs.ConnInfo(), nullptr);
    // The database is not left recorded as running when its load fails.
    EXPECT_EQ(runningDatabase(), QString());
    // Opening must not create the file: an empty new database would hide the wrong path.
    EXPECT_FALSE(QFile::exists(m_home.filePath(QStringLiteral("missing.db"))));
}

TEST_F(ObservatorTest, ExecuteRunsStatementsAndPassesDatabaseErrors)
{
    TObservator obs;
    ASSERT_TRUE(obs.Initialize().ok());
    // A SELECT is accepted too, but Execute returns just a status, so its rows do not reach the
    // caller.
    EXPECT_TRUE(obs.Execute(QStringLiteral("SELECT F_UID FROM TBLUSER")).ok());
    EXPECT_TRUE(obs.Execute(QStringLiteral("UPDATE TBLTEAM SET F_TEAMDESCRIPT = 'x' WHERE F_TEAMID = 1")).ok());
    const Status bad = obs.Execute(QStringLiteral("UPDATE NOSUCHTABLE SET X = 1"));
    ASSERT_FALSE(bad.ok());
    // The database's own message is passed on, recognised by the table name in it; indexOf gives
    // -1 when the text is not found.
    EXPECT_NE(bad.error().description.indexOf(QStringLiteral("NOSUCHTABLE")), -1);
}

TEST(ObservaLibraryTest, EveryProxyAnswersTheOneStateObject)
{
    ObservaLibrary::Main(QStringLiteral("--port 5"));
    // The proxy is a temporary that is gone after this line; the state object it answered with
    // lives on and is given to the next proxy.
    const auto first = ObservatorProxy().DataServerMonitor();
    const auto second = ObservatorProxy().DataServerMonitor();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Start-up runs once: a later call changes nothing.
    ObservaLibrary::Main(QStringLiteral("/RegServer"));
    EXPECT_EQ(ObservatorProxy().DataServerMonitor(), first);
}

TEST(ObservaLibraryTest, FirstProxyStartsTheLibrary)
{
    // Run alone (as CTest runs every test), nothing has started the library yet.
    const auto monitor = ObservatorProxy().DataServerMonitor();
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(ObservaLibrary::ObservatorInstance(), monitor);
    // Starting the library creates the state object but loads nothing; that waits for the first
    // Initialize.
    EXPECT_FALSE(monitor->isLoaded());
}

} // namespace
