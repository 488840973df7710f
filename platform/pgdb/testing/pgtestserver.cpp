// The server is started with fork/exec rather than QProcess: it must also be stopped from the
// program's static destruction, after Qt's own objects may be gone, and its child must change user
// and set its parent-death signal between fork and exec.
#include "pgtestserver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <libpq-fe.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace qv::pg::testing {

namespace {

struct RunAs {
    bool change = false;
    uid_t uid = 0;
    gid_t gid = 0;
};

RunAs g_runAs;
pid_t g_serverPid = -1;

QString findBinDir()
{
    const QString given = qEnvironmentVariable("QUORVEL_PG_BINDIR");
    if (!given.isEmpty())
        return QFile::exists(given + QStringLiteral("/initdb")) ? given : QString();
    QProcess config;
    config.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
    if (config.waitForFinished(10000) && config.exitCode() == 0) {
        const QString dir = QString::fromLocal8Bit(config.readAllStandardOutput()).trimmed();
        if (QFile::exists(dir + QStringLiteral("/initdb")))
            return dir;
    }
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &version : found) {
        const QString dir = versions.filePath(version) + QStringLiteral("/bin");
        if (QFile::exists(dir + QStringLiteral("/initdb")))
            return dir;
    }
    return {};
}

// Starts a program; its output goes to logFile. Between fork and exec only async-signal-safe calls.
pid_t spawn(const QStringList &arguments, const QString &logFile, bool dieWithParent)
{
    std::vector<std::string> storage;
    for (const QString &a : arguments)
        storage.push_back(a.toStdString());
    std::vector<char *> argv;
    for (std::string &s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    const std::string log = logFile.toStdString();
    const RunAs runAs = g_runAs;
    const pid_t parent = getpid();

    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    if (runAs.change) {
        if (setgroups(0, nullptr) != 0 || setgid(runAs.gid) != 0 || setuid(runAs.uid) != 0)
            _exit(126);
    }
    // After the change of user, which clears it.
    if (dieWithParent) {
        prctl(PR_SET_PDEATHSIG, SIGQUIT);
        if (getppid() != parent)
            _exit(1);
    }
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
    }
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0)
        dup2(null, STDIN_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
}

int waitExit(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool handOver(const QString &path)
{
    return !g_runAs.change || chown(QFile::encodeName(path).constData(), g_runAs.uid, g_runAs.gid) == 0;
}

QString tail(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(no log)");
    const QByteArray all = f.readAll();
    return QString::fromLocal8Bit(all.right(600)).trimmed();
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return f.write(text) == text.size() && (f.close(), handOver(path));
}

// Copies a folder with its owners and permissions (a cluster belongs to the server's user).
bool copyTree(const QString &from, const QString &to)
{
    QProcess copy;
    copy.start(QStringLiteral("cp"), {QStringLiteral("-a"), QStringLiteral("--"), from, to});
    return copy.waitForFinished(60000) && copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0;
}

// Where the run keeps the cluster initdb makes with these arguments, for the server's user: in the
// folder QUORVEL_TEST_TEMPLATES names (the test scripts make one per run and remove it at its end),
// named by what the cluster is made from. Empty without such a folder.
QString keptCluster(const QString &binDir, const QStringList &initArguments, const QString &preparation)
{
    const QString folder = qEnvironmentVariable("QUORVEL_TEST_TEMPLATES");
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isWritable())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QStringLiteral("%1\n%2\n%3\n%4\n%5\n%6:%7\n")
                     .arg(binDir, initArguments.join(u'\n'), PgTestServer::superPassword(), preparation,
                          PgTestServer::peerRole())
                     .arg(g_runAs.change ? g_runAs.uid : geteuid())
                     .arg(g_runAs.change ? g_runAs.gid : getegid())
                     .toUtf8());
    return QDir(folder).filePath(QStringLiteral("pg-cluster-%1").arg(QString::fromLatin1(hash.result().toHex().left(24))));
}

// Keeps a fresh cluster for the run: copied aside, then renamed into place, so a program that finds
// it finds it whole; of programs racing to keep one, the first rename wins and the others' copies go.
void keepCluster(const QString &data, const QString &kept)
{
    const QString aside = QStringLiteral("%1.%2.part").arg(kept).arg(getpid());
    QDir(aside).removeRecursively();
    if (!copyTree(data, aside) || ::rename(QFile::encodeName(aside).constData(), QFile::encodeName(kept).constData()) != 0)
        QDir(aside).removeRecursively();
}

QString osUserName()
{
    const passwd *pw = getpwuid(geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

std::optional<PgTestServer::Preparation> &registeredPreparation()
{
    static std::optional<PgTestServer::Preparation> preparation;
    return preparation;
}

std::unique_ptr<PgTestServer> &instance()
{
    static std::unique_ptr<PgTestServer> server;
    return server;
}

QString &failure()
{
    static QString why;
    return why;
}

} // namespace

void PgTestServer::setPreparation(Preparation preparation)
{
    registeredPreparation() = std::move(preparation);
}

QString PgTestServer::peerRole()
{
    return osUserName();
}

bool PgTestServer::required()
{
    return qEnvironmentVariable("QUORVEL_REQUIRE_POSTGRES") == QLatin1String("1");
}

QString PgTestServer::reason()
{
    return failure();
}

PgTestServer *PgTestServer::shared()
{
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::unique_ptr<PgTestServer> server(new PgTestServer());
        const QString why = server->start();
        if (why.isEmpty())
            instance() = std::move(server);
        else
            failure() = why;
    }
    return instance().get();
}

QString PgTestServer::start()
{
    m_binDir = findBinDir();
    if (m_binDir.isEmpty())
        return QStringLiteral("no PostgreSQL server programs (initdb, postgres) found; install postgresql "
                              "(scripts/install-deps) or set QUORVEL_PG_BINDIR");
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    if (geteuid() == 0) {
        QStringList candidates;
        if (const QString given = qEnvironmentVariable("QUORVEL_PG_OS_USER"); !given.isEmpty())
            candidates << given;
        candidates << QStringLiteral("postgres") << QStringLiteral("nobody");
        for (const QString &name : candidates) {
            if (const passwd *pw = getpwnam(name.toLocal8Bit().constData()); pw && pw->pw_uid != 0) {
                g_runAs = RunAs{true, pw->pw_uid, pw->pw_gid};
                break;
            }
        }
        if (!g_runAs.change)
            return QStringLiteral("running as root and no other user to run the server as (set QUORVEL_PG_OS_USER)");
    }
    if (!handOver(m_dir.path()))
        return QStringLiteral("cannot hand the temporary folder to the server's user");

    const QString data = m_dir.filePath(QStringLiteral("data"));
    const QString passwordFile = m_dir.filePath(QStringLiteral("password"));
    if (!writeFile(passwordFile, superPassword().toUtf8() + '\n'))
        return QStringLiteral("cannot write the password file");
    const QString initLog = m_dir.filePath(QStringLiteral("initdb.log"));
    const QStringList initArguments = {
        QStringLiteral("-U"), superUser(), QStringLiteral("-A"), QStringLiteral("scram-sha-256"), QStringLiteral("-E"),
        QStringLiteral("UTF8"),
        // Byte order for sorting, Unicode letter case for upper() and ILIKE.
        QStringLiteral("--locale=C"), QStringLiteral("--lc-ctype=C.UTF-8"), QStringLiteral("--no-sync"),
        QStringLiteral("--no-instructions")};
    // initdb takes a second or two, and what a program prepares on the cluster (a schema) as long:
    // the test scripts keep the prepared cluster for the whole run, and every program after the
    // first starts on a copy of it.
    const std::optional<Preparation> &preparation = registeredPreparation();
    const QString kept = keptCluster(m_binDir, initArguments, preparation ? preparation->key() : QString());
    const bool fromKept = !kept.isEmpty() && copyTree(kept, data);
    if (!fromKept) {
        QDir(data).removeRecursively();
        const pid_t init = spawn(QStringList{m_binDir + QStringLiteral("/initdb"), QStringLiteral("-D"), data,
                                             QStringLiteral("--pwfile=") + passwordFile}
                                     + initArguments,
                                 initLog, false);
        if (init < 0 || waitExit(init) != 0)
            return QStringLiteral("initdb failed: ") + tail(initLog);
        if (!kept.isEmpty() && !preparation)
            keepCluster(data, kept);
    }
    QFile::remove(passwordFile);

    // Password logins for the superuser, peer logins for everyone else; no TCP.
    const QByteArray hba = "local all " + superUser().toUtf8() + " scram-sha-256\nlocal all all peer\n";
    if (!writeFile(data + QStringLiteral("/pg_hba.conf"), hba))
        return QStringLiteral("cannot write the server's login rules");

    if (const QString why = launch(); !why.isEmpty())
        return why;

    {
        // Closed before the work below, which may stop the server.
        auto admin = PgConnection::open(options(QStringLiteral("postgres")));
        if (!admin.ok())
            return QStringLiteral("cannot log in to the test server: ") + admin.error().description;
        // A kept cluster has the role already.
        auto statement = admin.value()->queryValue(
            QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM pg_roles WHERE rolname = $1::text) THEN '' "
                           "ELSE format('CREATE ROLE %I LOGIN', $1::text) END"),
            {Variant::fromString(peerRole())});
        if (!statement.ok())
            return QStringLiteral("cannot name the peer role: ") + statement.error().description;
        if (!statement.value().stringRef().isEmpty()) {
            auto role = admin.value()->execute(statement.value().stringRef());
            if (!role.ok())
                return QStringLiteral("cannot create the peer role: ") + role.error().description;
        }
    }
    if (!fromKept && !kept.isEmpty() && preparation) {
        // Kept only when the work is done and the server stopped cleanly; else this program goes on
        // with its own cluster and leaves the keeping to another.
        if (const QString why = preparation->prepare(*this); why.isEmpty() && stop().isEmpty()) {
            keepCluster(data, kept);
            if (const QString again = startAgain(); !again.isEmpty())
                return again;
        } else if (g_serverPid <= 0) {
            return launch();
        }
    }
    return {};
}

// 150 connections unless QUORVEL_PG_MAX_CONNECTIONS asks for more (a benchmark of many sessions,
// each holding its own connection).
static QString maxConnections()
{
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("QUORVEL_PG_MAX_CONNECTIONS", &ok);
    return QString::number(ok && wanted > 150 ? wanted : 150);
}

QString PgTestServer::launch()
{
    const QString data = m_dir.filePath(QStringLiteral("data"));
    const QString serverLog = m_dir.filePath(QStringLiteral("server.log"));
    g_serverPid = spawn({m_binDir + QStringLiteral("/postgres"), QStringLiteral("-D"), data, QStringLiteral("-k"),
                         m_dir.path(), QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-c"),
                         QStringLiteral("listen_addresses="), QStringLiteral("-c"), QStringLiteral("fsync=off"),
                         QStringLiteral("-c"), QStringLiteral("synchronous_commit=off"), QStringLiteral("-c"),
                         QStringLiteral("full_page_writes=off"), QStringLiteral("-c"),
                         QStringLiteral("shared_buffers=16MB"), QStringLiteral("-c"),
                         QStringLiteral("max_connections=") + maxConnections(), QStringLiteral("-c"),
                         QStringLiteral("max_parallel_workers_per_gather=0")},
                        serverLog, true);
    if (g_serverPid < 0)
        return QStringLiteral("cannot start postgres");

    const QByteArray host = m_dir.path().toUtf8();
    const QByteArray port = QByteArray::number(m_port);
    const char *keys[] = {"host", "port", "dbname", nullptr};
    const char *values[] = {host.constData(), port.constData(), "postgres", nullptr};
    QElapsedTimer clock;
    clock.start();
    while (PQpingParams(keys, values, 0) != PQPING_OK) {
        int status = 0;
        if (waitpid(g_serverPid, &status, WNOHANG) == g_serverPid) {
            g_serverPid = -1;
            return QStringLiteral("postgres stopped at start: ") + tail(serverLog);
        }
        if (clock.elapsed() > 60000)
            return QStringLiteral("postgres did not answer within 60 s: ") + tail(serverLog);
        QThread::msleep(50);
    }

    return {};
}

QString PgTestServer::stop()
{
    if (g_serverPid <= 0)
        return QStringLiteral("the server is not running");
    const QString log = m_dir.filePath(QStringLiteral("pg_ctl.log"));
    const pid_t control = spawn({m_binDir + QStringLiteral("/pg_ctl"), QStringLiteral("stop"), QStringLiteral("-D"),
                                 m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"), QStringLiteral("fast"),
                                 QStringLiteral("-w")},
                                log, false);
    if (control < 0 || waitExit(control) != 0)
        return QStringLiteral("pg_ctl stop failed: ") + tail(log);
    waitExit(g_serverPid);
    g_serverPid = -1;
    return {};
}

QString PgTestServer::startAgain()
{
    if (g_serverPid > 0)
        return QStringLiteral("the server is running");
    return launch();
}

PgTestServer::~PgTestServer()
{
    if (g_serverPid > 0) {
        kill(g_serverPid, SIGINT); // fast shutdown: sessions are ended, nothing is kept anyway
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (waitpid(g_serverPid, &status, WNOHANG) == g_serverPid) {
                g_serverPid = -1;
                break;
            }
            usleep(50000);
        }
        if (g_serverPid > 0) {
            kill(g_serverPid, SIGQUIT);
            waitExit(g_serverPid);
            g_serverPid = -1;
        }
    }
}

ConnectOptions PgTestServer::options(const QString &database) const
{
    ConnectOptions o;
    o.host = m_dir.path();
    o.port = m_port;
    o.database = database;
    o.user = superUser();
    o.password = superPassword();
    return o;
}

Result<QString> PgTestServer::createDatabase(const QString &prefix)
{
    QString name;
    for (const QChar c : prefix.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_')
            name += c;
    }
    name = QStringLiteral("%1_%2_%3").arg(name.left(40)).arg(getpid()).arg(++m_databases);
    auto admin = PgConnection::open(options(QStringLiteral("postgres")));
    if (!admin.ok())
        return admin.error();
    auto made = admin.value()->execute(QStringLiteral("CREATE DATABASE ") + name);
    if (!made.ok())
        return made.error();
    return name;
}

} // namespace qv::pg::testing
