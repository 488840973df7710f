// TConnInfo: defaults, entries written, listed, read back, rewritten and deleted; the read that
// stops at a missing value; a rewrite that never loses the entry; passwords kept only in private
// store files; refused names; copying; clearing the log file.
#include "configtestfixture.h"
#include "installationsetup.h"
#include "tconninfo.h"
#include "tglobalsettings.h"

#include <QDir>
#include <QFile>

using namespace qv::config;
using namespace qv::config::test;
namespace type = qv::registry::type;

namespace {

// Handed to the settings and the entries alike. It comes back as the source of their errors, which
// LoadStopsAtTheFirstMissingValue checks.
const QString kConnInfoSource = QStringLiteral("Test Monitor");

// Each test starts from a fresh isolated installation, whose settings live under the current user.
// That is why the tests look for stored entries under that root.
class TConnInfoTest : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // The order matters: the folder must exist before the installation step writes to it, and
        // m_settings can be initialised only once there are settings to find.
        ASSERT_TRUE(InstallationSetup::prepare(store(), itIsolated).ok());
        ASSERT_TRUE(m_settings.Initialize().ok());
    }

    // The backslash separates key levels, which is also why an entry name must not contain one.
    QString entryPath(const QString& name) const { return TGlobalSettings::ConnInfoKeyPath() + QLatin1Char('\\') + name; }

    // Values differ from the defaults, such as 45 instead of 60 for the time-out and 12 instead of
    // 30 for the lock time-out, so a field that was not read back shows up. The password, TLS mode
    // and client role are left for the tests to set. Setting the database also names the entry.
    static void fill(TConnInfo& entry, const QString& database)
    {
        entry.setDatabase(database);
        entry.setDescription(QStringLiteral("Sales data"));
        entry.setDriver(QStringLiteral("SQLite"));
        entry.setServer(QStringLiteral("localhost"));
        entry.setServerBaseOS(3);
        entry.setTimeOut(45);
        entry.setLockTimeOut(12);
        entry.setUID(QStringLiteral("sales"));
        entry.setLogFileName(QStringLiteral("/var/log/quorvel/ops.log"));
        entry.setDatabaseFile(QStringLiteral("/srv/quorvel/sales.db"));
    }

    // Raw bytes of the file behind a root, for checking that a refused write changed nothing at
    // all. A file that cannot be opened reads as empty, so the tests save something first.
    QByteArray fileBytes(qint32 root) const
    {
        QFile file(store().fileName(root));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Its initialiser calls store(), which needs m_dir. That works because members of the base
    // class are built first. The object exists before the installation step has run and becomes
    // usable with Initialize in SetUp.
    TGlobalSettings m_settings{kConnInfoSource, store()};
};

// A field added to TConnInfo has to be added here too, or the round-trip and copy tests will not
// notice when it is lost. The checks are EXPECTs, so one run shows every field that differs.
void expectSameFields(const TConnInfo& a, const TConnInfo& b)
{
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.Database(), b.Database());
    EXPECT_EQ(a.Description(), b.Description());
    EXPECT_EQ(a.Driver(), b.Driver());
    EXPECT_EQ(a.PWD(), b.PWD());
    EXPECT_EQ(a.Server(), b.Server());
    EXPECT_EQ(a.ServerBaseOS(), b.ServerBaseOS());
    EXPECT_EQ(a.TimeOut(), b.TimeOut());
    EXPECT_EQ(a.LockTimeOut(), b.LockTimeOut());
    EXPECT_EQ(a.UID(), b.UID());
    EXPECT_EQ(a.LogFileName(), b.LogFileName());
    EXPECT_EQ(a.DatabaseFile(), b.DatabaseFile());
    EXPECT_EQ(a.TLSMode(), b.TLSMode());
    EXPECT_EQ(a.ClientRole(), b.ClientRole());
}

} // namespace

TEST_F(TConnInfoTest, NewObjectHoldsTheDefaults)
{
    // Built from a source name and a store alone: nothing is loaded, so these values come from the
    // object itself.
    TConnInfo entry(kConnInfoSource, store());
    EXPECT_EQ(entry.TimeOut(), 60);
    EXPECT_EQ(entry.LockTimeOut(), 30);
    EXPECT_EQ(entry.ServerBaseOS(), 0);
    EXPECT_EQ(TConnInfo::DefaultTimeOut, 60);
    EXPECT_EQ(TConnInfo::DefaultLogFileName(), QStringLiteral("NONAME.LOG"));
    EXPECT_TRUE(entry.Name().isEmpty());
    EXPECT_TRUE(entry.PWD().isEmpty());
}

TEST_F(TConnInfoTest, WritingTheDatabaseNamesTheEntry)
{
    TConnInfo entry(kConnInfoSource, store());
    // No name is set separately. The entry takes it from the database, and SaveToReg then files it
    // under that name.
    entry.setDatabase(QStringLiteral("Sales"));
    EXPECT_EQ(entry.Name(), QStringLiteral("Sales"));
    ASSERT_TRUE(entry.SaveToReg(m_settings).ok());
    QStringList names;
    EXPECT_EQ(m_settings.GetConnInfos(names).value(), 1);
    EXPECT_EQ(names, QStringList{QStringLiteral("Sales")});
}

TEST_F(TConnInfoTest, SavedEntriesAreListedReadBackAndDeleted)
{
    TConnInfo sales(kConnInfoSource, store());
    fill(sales, QStringLiteral("Sales"));
    sales.setPWD(QStringLiteral("1A2B3C4D"));
    ASSERT_TRUE(sales.SaveToReg(m_settings).ok());
    TConnInfo archive(kConnInfoSource, store());
    fill(archive, QStringLiteral("Archive"));
    // Together with the TLS mode and client role below, this makes the entry the opposite of
    // sales, so both sets of optional values are covered.
    archive.setDatabaseFile(QString());
    archive.setDriver(QStringLiteral("PostgreSQL"));
    archive.setTLSMode(QStringLiteral("verify-full"));
    archive.setClientRole(QStringLiteral("sales_client_read"));
    ASSERT_TRUE(archive.SaveToReg(m_settings).ok());

    QStringList names;
    EXPECT_EQ(m_settings.GetConnInfos(names).value(), 2);
    // Archive was saved second but is listed first, so the list does not follow the order of
    // saving.
    EXPECT_EQ(names, QStringList({"Archive", "Sales"}));

    TConnInfo loaded(kConnInfoSource, store());
    ASSERT_TRUE(loaded.LoadFromReg(m_settings, QStringLiteral("Sales")).ok());
    expectSameFields(loaded, sales);
    // Entries of other back-ends carry no database file value at all.
    EXPECT_FALSE(valueNames(TSysReg::HKEY_CURRENT_USER, entryPath(QStringLiteral("Archive"))).contains(QStringLiteral("DatabaseFile")));
    // and those of the embedded one no TLS mode or client role.
    const QStringList embedded = valueNames(TSysReg::HKEY_CURRENT_USER, entryPath(QStringLiteral("Sales")));
    EXPECT_FALSE(embedded.contains(QStringLiteral("TLSMode")));
    EXPECT_FALSE(embedded.contains(QStringLiteral("ClientRole")));
    // The same object is loaded again on purpose. The store holds no database file for Archive, so
    // the path read for Sales has to be cleared and must not linger in the field.
    ASSERT_TRUE(loaded.LoadFromReg(m_settings, QStringLiteral("Archive")).ok());
    expectSameFields(loaded, archive);

    ASSERT_TRUE(m_settings.DeleteConnInfo(QStringLiteral("Sales")).ok());
    EXPECT_EQ(m_settings.GetConnInfos(names).value(), 1);
    // Loading a deleted entry gives the same error number as loading an incomplete one.
    EXPECT_EQ(loaded.LoadFromReg(m_settings, QStringLiteral("Sales")).error().number, 0x8004021au);
}

TEST_F(TConnInfoTest, RewritingLeavesExactlyTheEntrysValues)
{
    TConnInfo entry(kConnInfoSource, store());
    fill(entry, QStringLiteral("Sales"));
    entry.setDatabaseFile(QString());
    ASSERT_TRUE(entry.SaveToReg(m_settings).ok());
    // A value the entry does not know. Saving has to replace the whole key, since overwriting
    // values one by one would leave this behind.
    put(TSysReg::HKEY_CURRENT_USER, entryPath(QStringLiteral("Sales")), QStringLiteral("Extra"), 1, type::Number);
    entry.setTimeOut(90);
    ASSERT_TRUE(entry.SaveToReg(m_settings).ok());
    // PWD is stored although no password was set, because a value missing from the key makes
    // LoadFromReg fail. The database file, TLS mode and client role are empty here and left out.
    // The comparison covers the order of the values as well.
    EXPECT_EQ(valueNames(TSysReg::HKEY_CURRENT_USER, entryPath(QStringLiteral("Sales"))),
              QStringList({"Database", "Description", "Driver", "PWD", "Server", "ServerBaseOS", "TimeOut", "LockTimeOut",
                           "UID", "LogFile"}));
    EXPECT_EQ(get(TSysReg::HKEY_CURRENT_USER, entryPath(QStringLiteral("Sales")), QStringLiteral("TimeOut")), QVariant(90));
}

TEST_F(TConnInfoTest, LoadStopsAtTheFirstMissingValue)
{
    TConnInfo stored(kConnInfoSource, store());
    fill(stored, QStringLiteral("Sales"));
    ASSERT_TRUE(stored.SaveToReg(m_settings).ok());
    // LockTimeOut lies in the middle of the stored order, after TimeOut and before UID, so there
    // are fields to check on both sides of the gap.
    remove(TSysReg::HKEY_CURRENT_USER, entryPath(QStringLiteral("Sales")), QStringLiteral("LockTimeOut"));

    TConnInfo entry(kConnInfoSource, store());
    const qv::Status status = entry.LoadFromReg(m_settings, QStringLiteral("Sales"));
    EXPECT_EQ(status.error().number, 0x8004021au);
    EXPECT_EQ(status.error().source, kConnInfoSource);
    EXPECT_EQ(status.error().description, QStringLiteral("Error occured while reading the database connection information."));
    // A failed load leaves a partly filled object. Everything before the gap carries the stored
    // values, such as 45 for TimeOut.
    EXPECT_EQ(entry.Name(), QStringLiteral("Sales"));
    EXPECT_EQ(entry.Database(), QStringLiteral("Sales"));
    EXPECT_EQ(entry.Server(), QStringLiteral("localhost"));
    EXPECT_EQ(entry.ServerBaseOS(), 3);
    EXPECT_EQ(entry.TimeOut(), 45);
    // From the gap on, the fields hold the values of a new object: 30 instead of the stored 12,
    // and an empty UID although the store has one. Callers must go by the status and not by the
    // fields.
    EXPECT_EQ(entry.LockTimeOut(), 30);
    EXPECT_TRUE(entry.UID().isEmpty());
    EXPECT_TRUE(entry.LogFileName().isEmpty());
}

TEST_F(TConnInfoTest, LoadWithAnEmptyNameTouchesNothing)
{
    TConnInfo entry(kConnInfoSource, store());
    fill(entry, QStringLiteral("Kept"));
    // The empty name is refused before the fields are reset and before the registry is asked, so
    // the object keeps its content and the last registry result stays 0 despite the error.
    const qv::Status status = entry.LoadFromReg(m_settings, QString());
    EXPECT_EQ(status.error().number, 0x8004021au);
    EXPECT_EQ(entry.Name(), QStringLiteral("Kept"));
    EXPECT_EQ(entry.TimeOut(), 45);
    EXPECT_EQ(entry.lastRegistryResult(), 0);
}

TEST_F(TConnInfoTest, ConvertsValuesStoredWithAnotherType)
{
    TConnInfo stored(kConnInfoSource, store());
    fill(stored, QStringLiteral("Sales"));
    ASSERT_TRUE(stored.SaveToReg(m_settings).ok());
    // Overwrites the number with a text of the same meaning. Reading goes by what the value can be
    // converted to and not by its stored type.
    put(TSysReg::HKEY_CURRENT_USER, entryPath(QStringLiteral("Sales")), QStringLiteral("TimeOut"), QStringLiteral("120"), type::Text);
    TConnInfo entry(kConnInfoSource, store());
    ASSERT_TRUE(entry.LoadFromReg(m_settings, QStringLiteral("Sales")).ok());
    EXPECT_EQ(entry.TimeOut(), 120);
    // A value that cannot be converted ends the load with the same error as a missing one.
    put(TSysReg::HKEY_CURRENT_USER, entryPath(QStringLiteral("Sales")), QStringLiteral("TimeOut"), QStringLiteral("soon"), type::Text);
    EXPECT_EQ(entry.LoadFromReg(m_settings, QStringLiteral("Sales")).error().number, 0x8004021au);
}

TEST_F(TConnInfoTest, RefusedNamesLeaveTheStoreUntouched)
{
    TConnInfo named(kConnInfoSource, store());
    fill(named, QStringLiteral("Sales"));
    // Saved first so that the file exists and holds an entry that a refused write could damage.
    ASSERT_TRUE(named.SaveToReg(m_settings).ok());
    const QByteArray before = fileBytes(TSysReg::HKEY_CURRENT_USER);
    // An empty name, one with the key separator in it, and one of 256 characters. fill passes each
    // on as the database, which is what names the entry.
    for (const QString& name : {QString(), QStringLiteral("A\\B"), QString(256, QLatin1Char('n'))}) {
        SCOPED_TRACE(name.left(10).toStdString());
        TConnInfo entry(kConnInfoSource, store());
        fill(entry, name);
        const qv::Status status = entry.SaveToReg(m_settings);
        EXPECT_EQ(status.error().number, 0x8004021bu);
        EXPECT_EQ(status.error().description, QStringLiteral("Error occured while saving the database connection information."));
        // Comparing bytes also catches a half-made key or a rewritten file, which reading the
        // entries back could miss.
        EXPECT_EQ(fileBytes(TSysReg::HKEY_CURRENT_USER), before);
    }
}

TEST_F(TConnInfoTest, AnUninitialisedSettingsObjectFailsBothWays)
{
    // The store behind this object is fully prepared, so the failures come from the missing
    // Initialize call alone.
    TGlobalSettings fresh(kConnInfoSource, store());
    TConnInfo entry(kConnInfoSource, store());
    fill(entry, QStringLiteral("Sales"));
    EXPECT_EQ(entry.SaveToReg(fresh).error().number, 0x8004021bu);
    EXPECT_EQ(entry.LoadFromReg(fresh, QStringLiteral("Sales")).error().number, 0x8004021au);
}

TEST_F(TConnInfoTest, PasswordsGoOnlyIntoPrivateFiles)
{
    // A server installation keeps its entries in the machine file, which everyone may read.
    ASSERT_TRUE(InstallationSetup::prepare(store(), itServer).ok());
    // m_settings was initialised for the isolated installation, so a new object is needed to pick
    // up the machine root that the server type selects.
    TGlobalSettings server(kConnInfoSource, store());
    ASSERT_TRUE(server.Initialize().ok());
    ASSERT_EQ(server.RootKey(), TSysReg::HKEY_LOCAL_MACHINE);

    TConnInfo entry(kConnInfoSource, store());
    fill(entry, QStringLiteral("Sales"));
    ASSERT_TRUE(entry.SaveToReg(server).ok()); // no password: fine anywhere
    const QByteArray before = fileBytes(TSysReg::HKEY_LOCAL_MACHINE);

    entry.setPWD(QStringLiteral("0A1B2C3D"));
    // Changed along with the password to show that the write is refused as a whole: the stored
    // time-out stays at 45 and is not saved without the password.
    entry.setTimeOut(99);
    EXPECT_EQ(entry.SaveToReg(server).error().number, 0x8004021bu);
    // The refused write lost nothing: the earlier entry is there, whole and unchanged.
    EXPECT_EQ(fileBytes(TSysReg::HKEY_LOCAL_MACHINE), before);
    TConnInfo kept(kConnInfoSource, store());
    ASSERT_TRUE(kept.LoadFromReg(server, QStringLiteral("Sales")).ok());
    EXPECT_EQ(kept.TimeOut(), 45);
    EXPECT_TRUE(kept.PWD().isEmpty());

    // Once the administrator makes the file private, the password is stored.
    ASSERT_TRUE(QFile::setPermissions(store().fileName(TSysReg::HKEY_LOCAL_MACHINE),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Neither the entry nor the settings object is renewed, so the file's permissions have to be
    // looked at on each save and not remembered from the refusal.
    ASSERT_TRUE(entry.SaveToReg(server).ok());
    ASSERT_TRUE(kept.LoadFromReg(server, QStringLiteral("Sales")).ok());
    EXPECT_EQ(kept.PWD(), QStringLiteral("0A1B2C3D"));
}

TEST_F(TConnInfoTest, DuplicateCopiesEverythingIncludingTheName)
{
    TConnInfo source(kConnInfoSource, store());
    fill(source, QStringLiteral("Sales"));
    source.setPWD(QStringLiteral("AB12"));
    source.setClientRole(QStringLiteral("sales_client_read"));
    ASSERT_TRUE(source.SaveToReg(m_settings).ok());
    TConnInfo copy(kConnInfoSource, store());
    // Copies between objects in memory. The store is not involved until the copy is saved.
    copy.Duplicate(source);
    expectSameFields(copy, source);

    // Saving the copy overwrites the source's entry unless it is renamed first.
    copy.setDescription(QStringLiteral("changed"));
    ASSERT_TRUE(copy.SaveToReg(m_settings).ok());
    QStringList names;
    // Still one entry, because the copy has the same name and therefore the same key.
    EXPECT_EQ(m_settings.GetConnInfos(names).value(), 1);
    TConnInfo loaded(kConnInfoSource, store());
    ASSERT_TRUE(loaded.LoadFromReg(m_settings, QStringLiteral("Sales")).ok());
    EXPECT_EQ(loaded.Description(), QStringLiteral("changed"));
}

TEST_F(TConnInfoTest, ClearLogFileRemovesOnlyAnExistingRegularFile)
{
    TConnInfo entry(kConnInfoSource, store());
    const QString log = m_dir.filePath(QStringLiteral("ops.log"));
    {
        // The inner block closes the file before ClearLogFile is called, so the removal does not
        // meet an open handle.
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("record\r\n");
    }
    entry.setLogFileName(log);
    entry.ClearLogFile();
    EXPECT_FALSE(QFile::exists(log));
    entry.ClearLogFile(); // no file: nothing happens

    // A folder exists under the given path but is no log file, so it has to survive the call.
    const QString folder = m_dir.filePath(QStringLiteral("logdir"));
    ASSERT_TRUE(QDir().mkpath(folder));
    entry.setLogFileName(folder);
    entry.ClearLogFile();
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(TConnInfoTest, TheDatabaseIdentityIsAlikeForEveryWayToNameOneDatabase)
{
    const QString folder = m_dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("sales.db"));
    {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    // Gives the same folder a second path, so that one file can be reached under two names.
    ASSERT_TRUE(QFile::link(folder, m_dir.filePath(QStringLiteral("linked"))));
    // Driver, server and database stay empty, so only the path can influence the result.
    const auto ofFile = [](const QString& path) { return TConnInfo::DatabaseIdentity(path, {}, {}, {}); };
    const QString real = ofFile(file);
    // The expected path is worked out and not written down, since the temporary folder may itself
    // lie behind a link.
    EXPECT_EQ(real, QStringLiteral("file:") + QFileInfo(file).canonicalFilePath());
    // A link to its folder, a path with dots in it, a file not made yet behind a link.
    EXPECT_EQ(ofFile(m_dir.filePath(QStringLiteral("linked/sales.db"))), real);
    EXPECT_EQ(ofFile(folder + QStringLiteral("/../data/sales.db")), real);
    // canonicalFilePath gives an empty text for a file that does not exist. The identity therefore
    // has to resolve the folder and append the file name, or all databases not made yet would look
    // alike.
    EXPECT_EQ(ofFile(m_dir.filePath(QStringLiteral("linked/new.db"))),
              QStringLiteral("file:") + QFileInfo(folder).canonicalFilePath() + QStringLiteral("/new.db"));
    EXPECT_NE(ofFile(QDir(folder).filePath(QStringLiteral("other.db"))), real);

    // A database server's entry: by driver, server (any letter case) and database.
    TConnInfo entry(kConnInfoSource, store());
    entry.setDriver(QStringLiteral("PostgreSQL"));
    entry.setServer(QStringLiteral("DB.example.org:5433"));
    entry.setDatabase(QStringLiteral("sales"));
    EXPECT_EQ(entry.DatabaseIdentity(),
              TConnInfo::DatabaseIdentity({}, QStringLiteral("postgresql"), QStringLiteral("db.example.org:5433"),
                                          QStringLiteral("sales")));
    // The driver and server name the same place as the entry, so the database name alone must keep
    // the two apart.
    EXPECT_NE(entry.DatabaseIdentity(),
              TConnInfo::DatabaseIdentity({}, QStringLiteral("PostgreSQL"), QStringLiteral("db.example.org:5433"),
                                          QStringLiteral("sales2")));
    // The file decides for an entry that names one.
    entry.setDatabaseFile(file);
    // The driver, server and database set above are still there and no longer count: the result
    // equals that of the bare path.
    EXPECT_EQ(entry.DatabaseIdentity(), real);
    // With neither a file nor a server entry filled in there is nothing to identify, and the
    // result is an empty text.
    EXPECT_EQ(TConnInfo(kConnInfoSource, store()).DatabaseIdentity(), QString());
}
