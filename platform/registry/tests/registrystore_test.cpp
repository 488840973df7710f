// The registry store over real files: key and value operations with their result codes,
// permissions of the files it creates, damaged files left alone, relocation by environment, and
// two programs writing at once without losing a write.
#include "registryformat.h"
#include "registrystore.h"
#include "registrytypes.h"
#include "timescale.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

using namespace qv::registry;

namespace {

// Mode 0600, expected of user files and exports.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Owner, group and other bits only (Qt also reports the bits of the user running the test).
QFileDevice::Permissions modeOf(const QString& path)
{
    // Qt keeps the current user's bits in 0x0700, which the mask drops. A 0600 file owned by the
    // tester reports 0x6600 and becomes 0x6000, which equals kOwnerOnly.
    return QFileInfo(path).permissions() & QFileDevice::Permissions(0x7077);
}

// Builds a value in the stored form of type Text, UTF-8 with a closing zero: "1" becomes the two
// bytes 31 00.
RegistryValue text(const QString& name, const QString& value)
{
    return {name, type::Text, value.toUtf8() + '\0'};
}

// Gives each test a store of its own in a fresh temporary folder, so tests share no files and can
// run in any order.
class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Creates three levels in one call and with them the machine file. The user root is left
        // unwritten, so tests that need something there must create it first.
        ASSERT_EQ(m_store.createKey(root::LocalMachine, QString(), QStringLiteral("Software\\Maker\\App")), 0);
    }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Must stay declared before m_store, whose initializer takes its folders from m_dir; members
    // are initialized in the order of declaration.
    QTemporaryDir m_dir;
    RegistryStore m_store{m_dir.filePath(QStringLiteral("machine")), m_dir.filePath(QStringLiteral("user"))};
};

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    // m_had is kept apart from the old value because qgetenv answers an empty array both for an
    // unset variable and for an empty one.
    explicit EnvGuard(const char* name) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {}
    // A variable that was unset before is removed again, not left behind as an empty one.
    ~EnvGuard() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST_F(RegistryStoreTest, OpenKeyAnswers)
{
    struct Case {
        const char* name;
        qint32 root;
        QString path;
        qint32 access;
        qint32 expected;
    };
    // A missing key answers FileNotFound here, because path is the key being looked for. The empty
    // path names the root itself, and the user root opens for writing although nothing has been
    // written to it yet. The last two paths contain an empty level, one in the middle and one at
    // the start, and are refused as malformed instead of being looked up.
    const std::vector<Case> cases = {
        {"existing key", root::LocalMachine, QStringLiteral("Software\\Maker"), access::Read, code::Success},
        {"other case", root::LocalMachine, QStringLiteral("SOFTWARE\\maker\\APP"), access::Read, code::Success},
        {"root itself", root::LocalMachine, QString(), access::Read, code::Success},
        {"empty user root", root::CurrentUser, QString(), access::Write, code::Success},
        {"classes root", root::ClassesRoot, QString(), access::Read, code::Success},
        {"missing key", root::LocalMachine, QStringLiteral("Software\\Other"), access::Read, code::FileNotFound},
        {"missing in other root", root::CurrentUser, QStringLiteral("Software"), access::Read, code::FileNotFound},
        {"unknown root", 0, QString(), access::Read, code::InvalidHandle},
        {"next number after the roots", qint32(0x80000003u), QString(), access::Read, code::InvalidHandle},
        {"empty level", root::LocalMachine, QStringLiteral("Software\\\\Maker"), access::Read, code::InvalidParameter},
        {"leading backslash", root::LocalMachine, QStringLiteral("\\Software"), access::Read, code::InvalidParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_store.openKey(c.root, c.path, c.access), c.expected);
    }
}

TEST_F(RegistryStoreTest, SubKeysComeInNameOrderWithTheirOwnCase)
{
    for (const char* name : {"beta", "Alpha", "gamma", "Delta"})
        ASSERT_EQ(m_store.createKey(root::LocalMachine, QStringLiteral("Software"), QString::fromLatin1(name)), 0);
    QStringList names;
    ASSERT_EQ(m_store.subKeyNames(root::LocalMachine, QStringLiteral("Software"), names), 0);
    // The order ignores case: sorted by character code, beta would come after Maker. Maker is the
    // key that SetUp created.
    EXPECT_EQ(names, QStringList({"Alpha", "beta", "Delta", "gamma", "Maker"}));
}

TEST_F(RegistryStoreTest, ValuesKeepTheOrderTheyWereFirstWritten)
{
    const QString key = QStringLiteral("Software\\Maker");
    ASSERT_EQ(m_store.setValue(root::LocalMachine, key, text("Z", "1")), 0);
    ASSERT_EQ(m_store.setValue(root::LocalMachine, key, text("a", "2")), 0);
    // Matches Z without regard to case, so it replaces the data in place. The entry keeps its
    // first position and the spelling of its first write, which leaves two values, not three.
    ASSERT_EQ(m_store.setValue(root::LocalMachine, key, text("z", "3")), 0); // same value, other case
    QList<RegistryValue> values;
    ASSERT_EQ(m_store.values(root::LocalMachine, key, values), 0);
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values.at(0), text("Z", "3"));
    EXPECT_EQ(values.at(1), text("a", "2"));
}

TEST_F(RegistryStoreTest, CreateKeyAnswers)
{
    const QString base = QStringLiteral("Software");
    bool created = false;
    EXPECT_EQ(m_store.createKey(root::LocalMachine, base, QStringLiteral("New"), &created), 0);
    EXPECT_TRUE(created);
    // An existing key is a success as well; created is the means of telling the two apart. It is
    // still true from the call before, so the check also shows that it is reset.
    EXPECT_EQ(m_store.createKey(root::LocalMachine, base, QStringLiteral("NEW"), &created), 0);
    EXPECT_FALSE(created);
    // None of the three levels exists yet, and the missing ones in between are created along the
    // way.
    EXPECT_EQ(m_store.createKey(root::LocalMachine, base, QStringLiteral("A\\B\\C"), &created), 0);
    EXPECT_TRUE(created);
    EXPECT_EQ(m_store.openKey(root::LocalMachine, QStringLiteral("Software\\a\\b\\c"), access::Read), 0);

    struct Case {
        const char* name;
        QString keyPath;
        QString subKey;
        qint32 expected;
    };
    // A missing parent answers KeyDeleted, not FileNotFound: keyPath stands for a key that the
    // caller already has open, so its absence means that it has vanished.
    const std::vector<Case> cases = {
        {"name at the limit", base, QString(MaxKeyNameLength, QLatin1Char('k')), code::Success},
        {"name past the limit", base, QString(MaxKeyNameLength + 1, QLatin1Char('k')), code::InvalidParameter},
        {"empty name", base, QString(), code::InvalidParameter},
        {"empty level", base, QStringLiteral("A\\\\B"), code::InvalidParameter},
        {"below a vanished key", QStringLiteral("Software\\Gone"), QStringLiteral("X"), code::KeyDeleted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_store.createKey(root::LocalMachine, c.keyPath, c.subKey), c.expected);
    }
}

TEST_F(RegistryStoreTest, DeleteKeyAnswers)
{
    ASSERT_EQ(m_store.createKey(root::LocalMachine, QStringLiteral("Software"), QStringLiteral("Leaf")), 0);
    struct Case {
        const char* name;
        QString subKey;
        qint32 expected;
    };
    // The order matters. Maker must be refused while it still has App below it, and the last case
    // then removes App. Leaf is deleted under another spelling, and its second deletion finds
    // nothing.
    const std::vector<Case> cases = {
        {"key with subkeys", QStringLiteral("Maker"), code::AccessDenied},
        {"missing key", QStringLiteral("Nothing"), code::FileNotFound},
        {"empty name", QString(), code::InvalidParameter},
        {"leaf key", QStringLiteral("LEAF"), code::Success},
        {"leaf key again", QStringLiteral("Leaf"), code::FileNotFound},
        {"nested leaf", QStringLiteral("Maker\\App"), code::Success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_store.deleteKey(root::LocalMachine, QStringLiteral("Software"), c.subKey), c.expected);
    }
    // Maker survives both the refused deletion and the deletion of App, which shows that removing
    // Maker\App takes away the last level alone.
    EXPECT_EQ(m_store.openKey(root::LocalMachine, QStringLiteral("Software\\Maker"), access::Read), 0);
}

TEST_F(RegistryStoreTest, ValueOperationsAnswer)
{
    const QString key = QStringLiteral("Software\\Maker");
    RegistryValue value;
    // A missing value in an existing key is FileNotFound, while a missing key is KeyDeleted, so a
    // caller can tell which of the two is gone.
    EXPECT_EQ(m_store.value(root::LocalMachine, key, QStringLiteral("Missing"), value), code::FileNotFound);
    EXPECT_EQ(m_store.deleteValue(root::LocalMachine, key, QStringLiteral("Missing")), code::FileNotFound);
    EXPECT_EQ(m_store.value(root::LocalMachine, QStringLiteral("Gone"), QStringLiteral("A"), value), code::KeyDeleted);
    EXPECT_EQ(m_store.setValue(root::LocalMachine, QStringLiteral("Gone"), text("A", "1")), code::KeyDeleted);
    // 16384 characters, one past the longest value name.
    EXPECT_EQ(m_store.setValue(root::LocalMachine, key, text(QString(MaxValueNameLength + 1, QLatin1Char('v')), "1")),
              code::InvalidParameter);
    // The empty name is valid for a value, unlike for a key: it can be written, read and deleted
    // like the others.
    ASSERT_EQ(m_store.setValue(root::LocalMachine, key, text(QString(), "default")), 0);
    ASSERT_EQ(m_store.value(root::LocalMachine, key, QString(), value), 0);
    EXPECT_EQ(value, text(QString(), "default"));
    EXPECT_EQ(m_store.deleteValue(root::LocalMachine, key, QString()), 0);
}

TEST_F(RegistryStoreTest, ReplaceKeyLeavesExactlyTheGivenValuesAndKeepsSubkeys)
{
    const QString conn = QStringLiteral("Software\\Maker");
    ASSERT_EQ(m_store.createKey(root::LocalMachine, conn, QStringLiteral("Entry\\Below")), 0);
    // Extra is not among the replacement values and has to be gone afterwards; a merge would leave
    // it in place.
    ASSERT_EQ(m_store.setValue(root::LocalMachine, conn + QStringLiteral("\\Entry"), text("Extra", "x")), 0);
    const QList<RegistryValue> values = {text("One", "1"), text("Two", "2")};
    ASSERT_EQ(m_store.replaceKey(root::LocalMachine, conn, QStringLiteral("Entry"), values, false), 0);
    QList<RegistryValue> stored;
    ASSERT_EQ(m_store.values(root::LocalMachine, conn + QStringLiteral("\\Entry"), stored), 0);
    EXPECT_EQ(stored, values);
    // The values are replaced as a whole, but the subkeys of the entry stay.
    EXPECT_EQ(m_store.openKey(root::LocalMachine, conn + QStringLiteral("\\Entry\\Below"), access::Read), 0);
    // Unlike createKey, replaceKey takes a single level as its name, so a backslash in it is
    // refused.
    EXPECT_EQ(m_store.replaceKey(root::LocalMachine, conn, QStringLiteral("A\\B"), values, false), code::InvalidParameter);
}

TEST_F(RegistryStoreTest, OwnerOnlyWritesNeedAPrivateFile)
{
    const QString conn = QStringLiteral("Software\\Maker");
    const QList<RegistryValue> secret = {text("PWD", "0A0B")};
    // The machine file is readable by everyone: the write is refused and nothing changes.
    EXPECT_FALSE(m_store.isOwnerOnly(root::LocalMachine));
    // Read inside a lambda so that the file is closed again before the store tries to write. If it
    // could not be opened, before would be empty and the comparison below would fail.
    const QByteArray before = [&] { QFile f(m_store.fileName(root::LocalMachine)); (void)f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_EQ(m_store.replaceKey(root::LocalMachine, conn, QStringLiteral("Entry"), secret, true), code::AccessDenied);
    // Opened after the refused write, so it sees whatever the store left under that name.
    QFile after(m_store.fileName(root::LocalMachine));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // Made private by its administrator, it takes the write and stays private.
    ASSERT_TRUE(QFile::setPermissions(m_store.fileName(root::LocalMachine), kOwnerOnly));
    // The same store object now accepts the write, so the permissions are looked at for each call
    // and not remembered from the refusal.
    EXPECT_EQ(m_store.replaceKey(root::LocalMachine, conn, QStringLiteral("Entry"), secret, true), 0);
    // A write puts a new file in place of the old one, so the private mode has to be carried over
    // to it.
    EXPECT_EQ(modeOf(m_store.fileName(root::LocalMachine)), kOwnerOnly);
    // The user root is private from its first write.
    ASSERT_EQ(m_store.createKey(root::CurrentUser, QString(), QStringLiteral("Conn")), 0);
    EXPECT_EQ(m_store.replaceKey(root::CurrentUser, QStringLiteral("Conn"), QStringLiteral("E"), secret, true), 0);
}

TEST_F(RegistryStoreTest, CreatesPrivateUserFilesAndReadableMachineFiles)
{
    ASSERT_EQ(m_store.createKey(root::CurrentUser, QString(), QStringLiteral("Software")), 0);
    EXPECT_EQ(modeOf(m_store.fileName(root::CurrentUser)), kOwnerOnly);
    // The folder needs the execute bit as well, since without it the owner could not reach the
    // files inside: mode 0700.
    EXPECT_EQ(modeOf(m_store.userFolder()),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(m_store.isOwnerOnly(root::CurrentUser));
    // Mode 0644 on the file that SetUp created: other users may read machine settings, but not
    // write them.
    EXPECT_EQ(modeOf(m_store.fileName(root::LocalMachine)),
              kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

TEST_F(RegistryStoreTest, LeavesADamagedFileAlone)
{
    const QString file = m_store.fileName(root::LocalMachine);
    {
        // The inner block closes the file, and so flushes the text to disk, before the store reads
        // it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{ this is not a store");
    }
    // Even the root itself does not open. Answering as if the store were empty would let the next
    // write replace the damaged content.
    EXPECT_EQ(m_store.openKey(root::LocalMachine, QString(), access::Read), code::Corrupt);
    EXPECT_EQ(m_store.setValue(root::LocalMachine, QString(), text("A", "1")), code::Corrupt);
    EXPECT_EQ(m_store.createKey(root::LocalMachine, QString(), QStringLiteral("K")), code::Corrupt);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Neither refused write has touched the bytes, so the content can still be repaired by hand.
    EXPECT_EQ(f.readAll(), QByteArray("{ this is not a store"));
}

TEST_F(RegistryStoreTest, ReadOnlyStoreRefusesWriting)
{
    // Permission bits do not bind the superuser.
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root";
    // The folder is made read-only along with the file, because replacing a file is governed by
    // the permissions of its folder; protecting the file alone would not stop the store.
    const QString folder = m_store.machineFolder();
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ASSERT_TRUE(QFile::setPermissions(m_store.fileName(root::LocalMachine), QFileDevice::ReadOwner));
    // Reading needs no write permission on the file or the folder, so a read-only store stays
    // usable for lookups.
    EXPECT_EQ(m_store.openKey(root::LocalMachine, QStringLiteral("Software"), access::Read), 0);
    EXPECT_EQ(m_store.openKey(root::LocalMachine, QStringLiteral("Software"), access::Write), code::AccessDenied);
    EXPECT_EQ(m_store.setValue(root::LocalMachine, QStringLiteral("Software"), text("A", "1")), code::AccessDenied);
    EXPECT_EQ(m_store.deleteKey(root::LocalMachine, QStringLiteral("Software\\Maker"), QStringLiteral("App")),
              code::AccessDenied);
    // Gives the write bit back so that the temporary folder can be emptied when the fixture is
    // destroyed. Failed EXPECT checks do not end the test, so they still lead here.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

TEST_F(RegistryStoreTest, ExportWritesANewPrivateFileOnly)
{
    ASSERT_EQ(m_store.setValue(root::LocalMachine, QStringLiteral("Software\\Maker"), text("A", "1")), 0);
    const QString out = path(QStringLiteral("export.json"));
    ASSERT_EQ(m_store.exportKey(root::LocalMachine, QStringLiteral("Software\\Maker"), out), 0);
    EXPECT_EQ(modeOf(out), kOwnerOnly);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    RegistryKey exported;
    ASSERT_TRUE(RegistryFormat::read(written, exported));
    // The exported key becomes the root of the new file: its value A and its subkey App sit at the
    // top, without the levels Software and Maker above them.
    EXPECT_EQ(exported.values, QList<RegistryValue>{text("A", "1")});
    ASSERT_EQ(exported.keys.size(), 1u);
    EXPECT_EQ(exported.keys.at(0).name, QStringLiteral("App"));
    // Closed so that the same object can be opened again below and read from the start.
    f.close();
    // Exports a different key than before, so that an overwrite would show up as changed content.
    EXPECT_EQ(m_store.exportKey(root::LocalMachine, QStringLiteral("Software"), out), code::AlreadyExists);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), written);
    EXPECT_EQ(m_store.exportKey(root::LocalMachine, QStringLiteral("Nothing"), path("x.json")), code::KeyDeleted);
}

TEST(RegistryStoreLocation, OneVariableRelocatesEveryRoot)
{
    // The guards must come before the first qputenv, or they would save the test's own values and
    // restore those.
    EnvGuard home("QUORVEL_HOME");
    EnvGuard config("XDG_CONFIG_HOME");
    qputenv("QUORVEL_HOME", "/tmp/qv-home");
    qputenv("XDG_CONFIG_HOME", "/tmp/qv-config");
    RegistryStore store = RegistryStore::standard();
    // These folders need not exist, as the test just asks for names and writes nothing.
    // XDG_CONFIG_HOME is set as well, to show that QUORVEL_HOME takes precedence over it.
    EXPECT_EQ(store.fileName(root::LocalMachine), QStringLiteral("/tmp/qv-home/machine/machine.json"));
    EXPECT_EQ(store.fileName(root::ClassesRoot), QStringLiteral("/tmp/qv-home/machine/classes.json"));
    EXPECT_EQ(store.fileName(root::CurrentUser), QStringLiteral("/tmp/qv-home/user/user.json"));
    EXPECT_TRUE(store.fileName(0).isEmpty());

    qunsetenv("QUORVEL_HOME");
    // The folder is worked out from the environment at the time of the call, so removing the
    // variable takes effect at once.
    EXPECT_EQ(RegistryStore::standardUserFolder(), QStringLiteral("/tmp/qv-config/quorvel"));
    // A relative path is ignored and the default .config below the home folder is used; otherwise
    // the location would depend on the working directory.
    qputenv("XDG_CONFIG_HOME", "relative/path");
    EXPECT_EQ(RegistryStore::standardUserFolder(), QDir::home().filePath(QStringLiteral(".config/quorvel")));
    EXPECT_FALSE(RegistryStore::standardMachineFolder().startsWith(QStringLiteral("/tmp/qv-home")));
}

TEST_F(RegistryStoreTest, TwoProgramsWritingAtOnceLoseNothing)
{
    constexpr int kEach = 150;
    // Separate processes, so that the lock has to work between programs and not just within one.
    QProcess first;
    QProcess second;
    const QStringList common = {m_store.machineFolder(), m_store.userFolder()};
    // Both are started before either is waited for, so that their writes overlap.
    first.start(QStringLiteral(QUORVEL_REGISTRY_WRITER), common + QStringList{"a", QString::number(kEach)});
    second.start(QStringLiteral(QUORVEL_REGISTRY_WRITER), common + QStringList{"b", QString::number(kEach)});
    // Generous: each write rewrites the whole file, which takes long under sanitizers on a busy machine.
    ASSERT_TRUE(first.waitForFinished(400000));
    ASSERT_TRUE(second.waitForFinished(400000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().constData();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().constData();

    QList<RegistryValue> values;
    QStringList keys;
    ASSERT_EQ(m_store.values(root::CurrentUser, QStringLiteral("Shared"), values), 0);
    ASSERT_EQ(m_store.subKeyNames(root::CurrentUser, QStringLiteral("Shared"), keys), 0);
    // Each writer leaves 150 values and 150 keys under Shared, so 300 of each are expected. Had
    // one program saved a tree read before the other's write, that write would be missing from the
    // count.
    EXPECT_EQ(values.size(), 2 * kEach);
    EXPECT_EQ(keys.size(), 2 * kEach);
    // The counts do not tell which names are there, so each one, a0 to a149 and b0 to b149, is
    // looked up.
    for (int i = 0; i < kEach; ++i) {
        for (const char* prefix : {"a", "b"}) {
            const QString name = QLatin1String(prefix) + QString::number(i);
            EXPECT_TRUE(keys.contains(name)) << name.toStdString();
            RegistryValue value;
            EXPECT_EQ(m_store.value(root::CurrentUser, QStringLiteral("Shared"), name, value), 0);
        }
    }
    // The lock file sits beside the store file and has to be gone once both programs have
    // finished.
    EXPECT_FALSE(QFileInfo::exists(m_store.fileName(root::CurrentUser) + QStringLiteral(".lock")));
}

// A program that is ending caps its lock waits: behind another program's lock its write fails
// within the cap instead of the file's ten-second time-out, and nothing is written; once the lock
// is gone the same write goes through.
TEST_F(RegistryStoreTest, AnEndingProgramWaitsForAnotherProgramsLockOnlyUpToItsCap)
{
    // Written before the lock is taken: it creates the user folder, without which the lock file
    // could not be created, and the write itself would otherwise meet the test's own lock.
    ASSERT_EQ(m_store.createKey(root::CurrentUser, QString(), QStringLiteral("Shared")), 0);
    const QStringList common = {m_store.machineFolder(), m_store.userFolder(), QStringLiteral("late"), QStringLiteral("1"),
                                QStringLiteral("300")};
    // Uses the name of the store's own lock file, so this test plays the part of the other
    // program.
    QLockFile other(m_store.fileName(root::CurrentUser) + QStringLiteral(".lock"));
    // A wait of 0 fails at once if the lock is taken, instead of hiding an unexpected holder
    // behind a delay.
    ASSERT_TRUE(other.tryLock(0));
    QProcess writer;
    QElapsedTimer clock;
    // Started before the process, so the measured time includes the launch of the program as well
    // as its wait.
    clock.start();
    writer.start(QStringLiteral(QUORVEL_REGISTRY_WRITER), common);
    ASSERT_TRUE(writer.waitForFinished(60000));
    EXPECT_EQ(writer.exitCode(), 1) << writer.readAllStandardError().constData();
    // The cap and the program's start, stretched for a loaded machine; below the file's own time-out.
    EXPECT_LT(clock.elapsed(), std::min<qint64>(qv::testing::scaledMs(5000), 9500)) << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    RegistryValue value;
    // Any failure code will do, since what matters is that the value was not stored.
    EXPECT_NE(m_store.value(root::CurrentUser, QStringLiteral("Shared"), QStringLiteral("late0"), value), 0);

    other.unlock();
    // The arguments are the same as before, so the released lock is the one difference between the
    // failed run and this one.
    writer.start(QStringLiteral(QUORVEL_REGISTRY_WRITER), common);
    ASSERT_TRUE(writer.waitForFinished(60000));
    EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().constData();
    EXPECT_EQ(m_store.value(root::CurrentUser, QStringLiteral("Shared"), QStringLiteral("late0"), value), 0);
}
