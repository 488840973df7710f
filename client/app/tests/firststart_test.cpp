// The first start as a new user meets it, from an empty QUORVEL_HOME with the real data server
// program: the run command's order (DataHost --create --prepare-only, then the client, which starts
// DataHost on demand), and a client on a data server started before it. Each is started twice: the
// first start asks for the own company's currency from the shipped list, the second goes straight
// to the main window. Around it: a second data server on the same database is refused with a clear
// word, a first start that failed or was cut off is finished by the next one, and a client of a
// second home on the machine gets a server of its own while the first home's server runs.
#include "clientprogram.h"
#include "frmmaincurrency.h"
#include "newuserhome.h"
#include "currencyrows.h"

#include "frmmain.h"
#include "language.h"
#include "localsocketpath.h"
#include "registrystore.h"
#include "rpcclient.h"
#include "tconninfo.h"
#include "tglobalsettings.h"

#include "db/connection.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <csignal>

namespace qv::client::test {
namespace {

const QString kDataHost = QStringLiteral(QUORVEL_DATAHOST_PROGRAM);

// What one start of the client showed.
struct StartSeen {
    int exitCode = -1;
    int pickerShown = 0;
    int listed = 0;
    bool mainWindowShown = false;
    QString mainTitle;
};

class FirstStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_dir.isValid());
        m_home = m_dir.filePath(QStringLiteral("home"));
        m_runtime = m_dir.filePath(QStringLiteral("run"));
        ASSERT_TRUE(QDir().mkpath(m_home));
        ASSERT_TRUE(QDir().mkpath(m_runtime));
        QFile::setPermissions(m_runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_database = QDir(m_home).filePath(QStringLiteral("sales.db"));
        // Everything the programs keep or open lives in this test's folders.
        qputenv("QUORVEL_HOME", m_home.toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_runtime.toUtf8());
        m_socket = socketOf(m_database);
    }

    // The socket of the local data server of a database, and the log a server started there keeps.
    static QString socketOf(const QString& database)
    {
        return rpc::databaseSocketPath(config::TConnInfo::DatabaseIdentity(database, {}, {}, {}));
    }
    static QString logOf(const QString& socket)
    {
        return socket.left(socket.size() - qsizetype(qstrlen(".socket"))) + QStringLiteral(".log");
    }

    void TearDown() override
    {
        for (QProcess* p : m_servers) {
            if (p->state() != QProcess::NotRunning) {
                ::kill(pid_t(p->processId()), SIGTERM);
                p->waitForFinished(15000);
            }
            delete p;
        }
        // A server started on demand ends with its last client; let it go before the folder does.
        rpc::RpcClient probe;
        waitUntil([&] { return !probe.connectLocal(m_socket, 200).ok(); }, 15000);
    }

    // Runs the data server program to its end; its exit code and what it wrote.
    std::pair<int, QString> runDataHost(const QStringList& arguments, const QString& program = kDataHost)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        if (!p.waitForFinished(120000))
            return {-1, QStringLiteral("did not end")};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }

    // Starts a serving data server and waits until clients can reach it.
    QProcess* startServer(const QStringList& arguments, const QString& program = kDataHost)
    {
        auto* p = new QProcess;
        m_servers << p;
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(program, arguments);
        rpc::RpcClient probe;
        EXPECT_TRUE(waitUntil([&] { return probe.connectLocal(m_socket, 200).ok(); }, 60000));
        return p;
    }

    // One start of the client program: the picker takes the euro, the main window is closed as
    // soon as it shows.
    StartSeen startClient(const QString& shot = {})
    {
        StartSeen seen;
        ClientProgramHooks hooks;
        hooks.currencyPicker = [&seen](FrmMainCurrency& window) {
            ++seen.pickerShown;
            seen.listed = window.currencies().Rows();
            ASSERT_TRUE(selectCurrency(window, QStringLiteral("EUR")));
            const QString dir = qEnvironmentVariable("QUORVEL_SHOT_DIR");
            if (!dir.isEmpty()) {
                window.show();
                window.grab().save(QDir(dir).filePath(QStringLiteral("firststart_currency.png")));
            }
            EXPECT_TRUE(window.commandPick());
        };
        hooks.mainWindowShown = [&seen, shot](shell::FrmMain& window) {
            seen.mainWindowShown = true;
            seen.mainTitle = window.windowTitle();
            const QString dir = qEnvironmentVariable("QUORVEL_SHOT_DIR");
            if (!dir.isEmpty() && !shot.isEmpty())
                window.grab().save(QDir(dir).filePath(shot));
            QTimer::singleShot(0, &window, [&window] { window.close(); });
        };
        seen.exitCode = runClientProgram(hooks);
        return seen;
    }

    // The default entry; empty while there is no installation at all.
    QString activeEntry()
    {
        config::TGlobalSettings settings(QStringLiteral("test"), registry::RegistryStore::standard());
        if (!settings.Initialize().ok())
            return QString();
        auto active = settings.ActiveDatabase();
        return active.ok() ? active.value() : QStringLiteral("<%1>").arg(active.error().description);
    }

    QString scalar(const QString& sql, const QString& database = {})
    {
        db::Connection::Options options;
        options.path = database.isEmpty() ? m_database : database;
        auto c = db::Connection::open(options);
        if (!c.ok())
            return c.error().description;
        auto v = c.value()->queryValue(sql);
        return v.ok() ? v.value().displayText() : v.error().description;
    }

    // The two starts every way of starting must pass.
    void expectFirstAndSecondStart(const QString& shotPrefix)
    {
        const StartSeen first = startClient(shotPrefix + QStringLiteral("_main_first.png"));
        EXPECT_EQ(first.exitCode, 0);
        EXPECT_EQ(first.pickerShown, 1);
        EXPECT_EQ(QString::number(first.listed), scalar(QStringLiteral("SELECT COUNT(*) FROM TURCURRENCY")));
        EXPECT_GT(first.listed, 150);
        EXPECT_TRUE(first.mainWindowShown);
        EXPECT_EQ(first.mainTitle, QStringLiteral("QUORVEL Sales System [Bedrock Edition]"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT C.F_CURRCODE FROM TBLSYSINFO S JOIN TBLACCOUNT A ON A.F_ACCID = "
                                        "S.F_ACCID JOIN TURCURRENCY C ON C.F_CURRIDX = A.F_ACCCURRIDX")),
                  QStringLiteral("EUR"));

        const StartSeen second = startClient(shotPrefix + QStringLiteral("_main_second.png"));
        EXPECT_EQ(second.exitCode, 0);
        EXPECT_EQ(second.pickerShown, 0);
        EXPECT_TRUE(second.mainWindowShown);
    }

    QTemporaryDir m_dir;
    QString m_home;
    QString m_runtime;
    QString m_database;
    QString m_socket;
    QList<QProcess*> m_servers;
};

TEST_F(FirstStartTest, TheRunCommandsOrderReachesTheMainWindowWithTheServerStartedOnDemand)
{
    const auto [code, said] = runDataHost({QStringLiteral("--database"), m_database, QStringLiteral("--create"),
                                           QStringLiteral("--prepare-only")});
    ASSERT_EQ(code, 0) << said.toStdString();
    EXPECT_EQ(activeEntry(), QStringLiteral("Embedded"));
    // Nothing serves yet: the client starts its data server itself.
    rpc::RpcClient probe;
    EXPECT_FALSE(probe.connectLocal(m_socket, 200).ok());
    expectFirstAndSecondStart(QStringLiteral("ondemand"));
    EXPECT_TRUE(QFileInfo::exists(logOf(m_socket)));
}

TEST_F(FirstStartTest, AClientUsesTheServerStartedBeforeItAndStartsNoSecondOne)
{
    QProcess* server = startServer({QStringLiteral("--database"), m_database, QStringLiteral("--create")});
    expectFirstAndSecondStart(QStringLiteral("running"));
    // The client never had to start a server: that would have left its log beside the socket.
    EXPECT_FALSE(QFileInfo::exists(logOf(m_socket)));
    EXPECT_EQ(server->state(), QProcess::Running);
}

TEST_F(FirstStartTest, AClientOfASecondHomeGetsAServerOfItsOwnAndWritesOnlyItsOwnDatabase)
{
    // The first home's server runs (started as scripts/run starts it without a client).
    QProcess* first = startServer({QStringLiteral("--database"), m_database, QStringLiteral("--create")});
    const QString company =
        QStringLiteral("SELECT COALESCE(C.F_CURRCODE, 'none') FROM TBLSYSINFO S JOIN TBLACCOUNT A "
                       "ON A.F_ACCID = S.F_ACCID LEFT JOIN TURCURRENCY C ON C.F_CURRIDX = A.F_ACCCURRIDX");
    ASSERT_EQ(scalar(company), QStringLiteral("none"));

    // The second home: the run command's order there.
    const QString secondHome = m_dir.filePath(QStringLiteral("second-home"));
    ASSERT_TRUE(QDir().mkpath(secondHome));
    const QString secondDatabase = QDir(secondHome).filePath(QStringLiteral("sales.db"));
    qputenv("QUORVEL_HOME", secondHome.toUtf8());
    const auto [code, said] = runDataHost(
        {QStringLiteral("--database"), secondDatabase, QStringLiteral("--create"), QStringLiteral("--prepare-only")});
    ASSERT_EQ(code, 0) << said.toStdString();
    const QString secondSocket = socketOf(secondDatabase);
    ASSERT_NE(secondSocket, m_socket);
    EXPECT_EQ(defaultActivation().socketPath, secondSocket);

    // Its client starts its own server (which leaves its log) and asks for its own company's
    // currency, which goes into its own database alone.
    const StartSeen seen = startClient();
    EXPECT_EQ(seen.exitCode, 0);
    EXPECT_EQ(seen.pickerShown, 1);
    EXPECT_TRUE(seen.mainWindowShown);
    EXPECT_TRUE(QFileInfo::exists(logOf(secondSocket)));
    EXPECT_EQ(scalar(company, secondDatabase), QStringLiteral("EUR"));
    EXPECT_EQ(scalar(company), QStringLiteral("none"));
    EXPECT_EQ(first->state(), QProcess::Running);
    // The server started on demand ends with its client.
    rpc::RpcClient probe;
    EXPECT_TRUE(waitUntil([&] { return !probe.connectLocal(secondSocket, 200).ok(); }, 15000));

    // Back in the first home its own server answers, and the first start happens there.
    qputenv("QUORVEL_HOME", m_home.toUtf8());
    EXPECT_EQ(defaultActivation().socketPath, m_socket);
    expectFirstAndSecondStart(QStringLiteral("firsthome"));
    EXPECT_FALSE(QFileInfo::exists(logOf(m_socket)));
    EXPECT_EQ(scalar(company, secondDatabase), QStringLiteral("EUR"));
}

TEST_F(FirstStartTest, ASecondServerOnTheDatabaseIsRefusedWithAClearWord)
{
    startServer({QStringLiteral("--database"), m_database, QStringLiteral("--create")});
    // The run command's first start finds this same program serving, and leaves it to serve.
    auto [code, said] = runDataHost({QStringLiteral("--database"), m_database, QStringLiteral("--create"),
                                     QStringLiteral("--prepare-only")});
    EXPECT_EQ(code, 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("serves the database already"))) << said.toStdString();
    // A second server is refused.
    std::tie(code, said) = runDataHost({QStringLiteral("--database"), m_database, QStringLiteral("--socket"),
                                        m_dir.filePath(QStringLiteral("second/dh.socket"))});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(said.contains(QStringLiteral("Another data server serves ") + m_database)) << said.toStdString();
}

TEST_F(FirstStartTest, AnOlderServerHoldingTheDatabaseIsNamedAndNothingIsTouched)
{
    // Another build of the program (a copy stands for it) serves the database.
    const QString older = m_dir.filePath(QStringLiteral("older-DataHost"));
    ASSERT_TRUE(QFile::copy(kDataHost, older));
    QProcess* server = startServer({QStringLiteral("--database"), m_database, QStringLiteral("--create")}, older);
    const QString before = scalar(QStringLiteral("SELECT COUNT(*) FROM SYSSCHEMAVERSION"));
    const auto [code, said] = runDataHost({QStringLiteral("--database"), m_database, QStringLiteral("--create"),
                                           QStringLiteral("--prepare-only")});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(said.contains(QStringLiteral("An older data server still serves %3: the program %2, process %1. End "
                                             "that program")
                                  .arg(server->processId())
                                  .arg(QFileInfo(older).canonicalFilePath(), m_database)))
        << said.toStdString();
    // In words: no command to paste.
    EXPECT_FALSE(said.contains(QStringLiteral("kill "))) << said.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SYSSCHEMAVERSION")), before);
}

TEST_F(FirstStartTest, AFailedOrInterruptedFirstStartIsFinishedByTheNext)
{
    // A database that cannot be made (its folder is a file) fails and names no default entry.
    QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto [code, said] = runDataHost({QStringLiteral("--database"), blocker.fileName() + QStringLiteral("/sales.db"),
                                     QStringLiteral("--create"), QStringLiteral("--prepare-only")});
    EXPECT_NE(code, 0);
    EXPECT_EQ(activeEntry(), QString());

    // A build cut off halfway left its pieces aside; the real name never existed.
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        QFile piece(m_database + QStringLiteral(".creating") + suffix);
        ASSERT_TRUE(piece.open(QIODevice::WriteOnly));
        piece.write("half a database");
    }
    std::tie(code, said) = runDataHost({QStringLiteral("--database"), m_database, QStringLiteral("--create"),
                                        QStringLiteral("--prepare-only")});
    ASSERT_EQ(code, 0) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_database + QStringLiteral(".creating")));
    EXPECT_FALSE(QFileInfo::exists(m_database + QStringLiteral(".creating-wal")));
    EXPECT_EQ(activeEntry(), QStringLiteral("Embedded"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_CURRSIGN || ' ' || F_CURRCNAME FROM TURCURRENCY WHERE F_CURRCODE = 'CNY'")),
              QStringLiteral("¥ 人民币元"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACCCURRIDX IS NULL FROM TBLACCOUNT")), QStringLiteral("1"));
    expectFirstAndSecondStart(QStringLiteral("repaired"));
}


TEST_F(FirstStartTest, ASystemServiceNamesItsFirstAdministratorAndItsClientsUseTheSystemSocket)
{
    const QStringList system{QStringLiteral("--system"), QStringLiteral("--database"), m_database,
                             QStringLiteral("--create"), QStringLiteral("--prepare-only")};
    // The service's own account is nobody's login: a new database needs its administrator named.
    auto [code, said] = runDataHost(system);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(said.contains(QStringLiteral("--administrator LOGIN"))) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_database));
    std::tie(code, said) = runDataHost(system + QStringList{QStringLiteral("--administrator"), QStringLiteral("no-such-account-here")});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(said.contains(QStringLiteral("There is no account \"no-such-account-here\""))) << said.toStdString();

    std::tie(code, said) = runDataHost(system + QStringList{QStringLiteral("--administrator"), QStringLiteral("root")});
    ASSERT_EQ(code, 0) << said.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = 1")), QStringLiteral("root"));
    // A server installation: every client of the machine goes to the service on the system socket.
    config::TGlobalSettings settings(QStringLiteral("test"), registry::RegistryStore::standard());
    ASSERT_TRUE(settings.Initialize().ok());
    EXPECT_EQ(settings.InstType(), 3);
    const rpc::ActivationSettings activation = defaultActivation();
    EXPECT_EQ(activation.socketPath, QStringLiteral("/run/quorvel/datahost.socket"));
    EXPECT_TRUE(activation.launcherProgram.isEmpty());
}

} // namespace
} // namespace qv::client::test

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
