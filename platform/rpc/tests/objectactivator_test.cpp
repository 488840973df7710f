// Activation: which hosts mean this machine, starting the local server when nothing answers (with
// its arguments passed as they are, never through a shell), and the errors a program shows when the
// server cannot be found or started.
#include "echoservice.h"
#include "localsocketpath.h"
#include "objectactivator.h"
#include "rpcerrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;
using namespace qv::rpc;
using namespace qv::rpc::test;

TEST(ObjectActivator, TellsThisMachineFromOthers)
{
    const QString machine = QSysInfo::machineHostName();
    struct Case {
        QString host;
        bool local;
    };
    const Case cases[] = {
        {QString(), true},
        {QStringLiteral("  "), true},
        {machine, true},
        {machine.toUpper(), true},
        {QStringLiteral(" ") + machine + QStringLiteral(" "), true},
        {QStringLiteral("server.example.invalid"), false},
        {machine + QStringLiteral("-other"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectActivator::isLocalHost(c.host), c.local) << c.host.toStdString();
}

TEST(ObjectActivator, ReadsThePortARemoteServerNameCarries)
{
    struct Case {
        QString name;
        QString host; // empty: refused
        quint16 port;
    };
    const Case cases[] = {
        {QStringLiteral("server.example"), QStringLiteral("server.example"), 7411},
        {QStringLiteral(" server.example:7500 "), QStringLiteral("server.example"), 7500},
        {QStringLiteral("10.0.0.5:65535"), QStringLiteral("10.0.0.5"), 65535},
        {QStringLiteral("[::1]:7412"), QStringLiteral("::1"), 7412},
        {QStringLiteral("[fe80::1]"), QStringLiteral("fe80::1"), 7411},
        {QStringLiteral("fe80::1"), QStringLiteral("fe80::1"), 7411},
        {QStringLiteral("server.example:"), QString(), 0},
        {QStringLiteral("server.example:0"), QString(), 0},
        {QStringLiteral("server.example:65536"), QString(), 0},
        {QStringLiteral("server.example:74a1"), QString(), 0},
        {QStringLiteral(":7411"), QString(), 0},
        {QStringLiteral("[::1"), QString(), 0},
        {QStringLiteral("[::1]7411"), QString(), 0},
        {QStringLiteral("[::1]:"), QString(), 0},
    };
    for (const Case& c : cases) {
        const auto endpoint = ObjectActivator::remoteEndpoint(c.name, 7411);
        if (c.host.isEmpty()) {
            ASSERT_FALSE(endpoint.ok()) << c.name.toStdString();
            EXPECT_EQ(endpoint.error().number, rpc::err::ServerUnavailable) << c.name.toStdString();
            continue;
        }
        ASSERT_TRUE(endpoint.ok()) << c.name.toStdString() << ": " << endpoint.error().description.toStdString();
        EXPECT_EQ(endpoint.value().host, c.host) << c.name.toStdString();
        EXPECT_EQ(endpoint.value().port, c.port) << c.name.toStdString();
    }
}

TEST(ObjectActivator, StartsTheLocalServerWhenNothingAnswers)
{
    QTemporaryDir dir;
    // A folder name a shell would split and run: the launcher must pass it as one argument.
    const QString socketPath = dir.path() + QStringLiteral("/a b;touch pwned/data.socket");
    ActivationSettings settings;
    settings.socketPath = socketPath;
    settings.launcherProgram = QStringLiteral(QUORVEL_RPC_TEST_SERVER);
    settings.launcherArguments = {socketPath};
    const ObjectActivator activator(settings);

    const auto first = activator.createObject(kEchoClass, QString());
    ASSERT_TRUE(first.ok()) << first.error().description.toStdString();
    ASSERT_TRUE(first.value().client->serverCredentials().has_value());
    EXPECT_NE(first.value().client->serverCredentials()->pid, getpid()) << "served by the started program";
    EXPECT_TRUE(first.value().client->call(first.value().object, QStringLiteral("Ping")).ok());

    // A second program finds the server running and gets a session of its own.
    const auto second = activator.createObject(kEchoClass, QSysInfo::machineHostName());
    ASSERT_TRUE(second.ok()) << second.error().description.toStdString();
    EXPECT_EQ(second.value().client->serverCredentials()->pid, first.value().client->serverCredentials()->pid);
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
}

TEST(ObjectActivator, ExplainsWhyNoServerCouldBeReached)
{
    QTemporaryDir dir;
    const QString socketPath = dir.path() + QStringLiteral("/run/data.socket");
    struct Case {
        const char* name;
        QString program;
        QStringList arguments;
        QString host;
        quint32 error;
        const char* descriptionPart;
    };
    const Case cases[] = {
        {"no launcher configured", QString(), {}, QString(), rpc::err::ServerUnavailable, "not running"},
        {"launcher missing", QStringLiteral("/nonexistent/DataHost"), {}, QString(), rpc::err::ServerExecFailure, "Could not start"},
        {"server ends at once", QStringLiteral("/bin/true"), {}, QString(), rpc::err::ServerExecFailure, "ended before"},
        {"server never opens its socket", QStringLiteral("/bin/sleep"), {QStringLiteral("1")}, QString(),
         rpc::err::ServerExecFailure, "did not open"},
        {"remote host without a port", QString(), {}, QStringLiteral("server.example.invalid"), rpc::err::ServerUnavailable,
         "No TCP port"},
    };
    for (const Case& c : cases) {
        ActivationSettings settings;
        settings.socketPath = socketPath;
        settings.launcherProgram = c.program;
        settings.launcherArguments = c.arguments;
        settings.launchTimeoutMs = 400;
        const auto result = ObjectActivator(settings).createObject(kEchoClass, c.host);
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.error().number, c.error) << c.name;
        EXPECT_TRUE(result.error().description.contains(QLatin1String(c.descriptionPart)))
            << c.name << ": " << result.error().description.toStdString();
    }
}

// A server that runs but whose socket this user may not open (a system service's, open to one
// group): he is told so and which group may, and no server of his own is started instead. Under
// root, whom no file mode stops, the attempt is made by a child process as nobody.
TEST(ObjectActivator, TellsAUserWhoMayNotOpenTheSocketWhichGroupMay)
{
    QTemporaryDir dir;
    const QString socketPath = dir.path() + QStringLiteral("/data.socket");
    ActivationSettings settings;
    settings.socketPath = socketPath;
    settings.launcherProgram = QStringLiteral(QUORVEL_RPC_TEST_SERVER);
    settings.launcherArguments = {socketPath};
    settings.launchTimeoutMs = 2000;
    const auto served = ObjectActivator(settings).createObject(kEchoClass, QString());
    ASSERT_TRUE(served.ok()) << served.error().description.toStdString();

    const bool root = ::geteuid() == 0;
    const QByteArray socketFile = QFile::encodeName(socketPath);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(socketFile.constData(), root ? 0660 : 0), 0);
    struct stat info {};
    ASSERT_EQ(::stat(socketFile.constData(), &info), 0);
    const struct group* owners = ::getgrgid(info.st_gid);
    ASSERT_NE(owners, nullptr);
    const QString group = QString::fromLocal8Bit(owners->gr_name);

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        const auto refused = ObjectActivator(settings).createObject(kEchoClass, QString());
        const QByteArray text = refused.ok() ? QByteArray("connected")
                                             : QByteArray::number(refused.error().number) + ' ' + refused.error().description.toUtf8();
        [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], text.constData(), size_t(text.size()));
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray answer;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not become nobody";

    const QString text = QString::fromUtf8(answer);
    EXPECT_TRUE(text.startsWith(QString::number(rpc::err::AccessDenied) + QLatin1Char(' '))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("permission denied"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1Char('"') + group + QLatin1Char('"'))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("not running"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("ended before"))) << "no second server is started: " << text.toStdString();
}

TEST(ObjectActivator, DefaultSocketIsInAFolderOfThisUser)
{
    const QString path = ObjectActivator(ActivationSettings{}).settings().socketPath;
    EXPECT_TRUE(path.endsWith(QStringLiteral("/datahost.socket")));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        EXPECT_TRUE(path.contains(QStringLiteral("quorvel-%1").arg(getuid())));
    else
        EXPECT_TRUE(path.startsWith(runtime));
}

TEST(ObjectActivator, EachDatabaseHasASocketOfItsOwnBesideTheDefaultOne)
{
    const QString plain = defaultSocketPath();
    const QString first = databaseSocketPath(QStringLiteral("file:/home/a/sales.db"));
    const QString second = databaseSocketPath(QStringLiteral("file:/home/b/sales.db"));
    EXPECT_NE(first, second);
    EXPECT_EQ(first, databaseSocketPath(QStringLiteral("file:/home/a/sales.db")));
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(plain).absolutePath());
    EXPECT_TRUE(
        QFileInfo(first).fileName().contains(QRegularExpression(QStringLiteral("^datahost-[0-9a-f]{16}\\.socket$"))))
        << first.toStdString();
    EXPECT_EQ(databaseSocketPath(QString()), plain);
}
