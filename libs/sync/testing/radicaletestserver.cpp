// The server is started with fork/exec rather than QProcess: it must also be stopped from the
// program's static destruction, after Qt's objects may be gone, and its child must set its
// parent-death signal between fork and exec. The free port is found by binding port 0 and letting go;
// should another program take it meanwhile, radicale exits at once and the start is tried again.
#include "radicaletestserver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace qv::sync::testing {

namespace {

pid_t spawn(const QStringList& arguments, const QString& logFile)
{
    // The strings are all converted before argv takes pointers into them, since a later push_back
    // could move them. This also happens before the fork, so the child has no memory to allocate
    // between fork and exec.
    std::vector<std::string> storage;
    for (const QString& a : arguments) storage.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    const std::string log = logFile.toStdString();
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before prctl took effect would send no signal, so the child compares its
    // parent's id with the one noted before the fork and gives up if it has changed.
    if (getppid() != parent) _exit(1);
    // O_APPEND keeps the log of an earlier run when startAgain() launches again. O_CLOEXEC closes
    // only this descriptor at exec; the dup2 copies stay open.
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
    }
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, STDIN_FILENO);
    execv(argv[0], argv.data());
    // Reached only when execv failed. _exit skips the static destructors and exit handlers copied
    // from the test program; launch() then sees a child that stopped at start.
    _exit(127);
}

// True also reaps the child, after which its id may be given to another process, so callers must
// forget the pid at once.
bool exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// SIGTERM, then SIGKILL after about ten seconds; answers once the process has gone.
void terminate(pid_t pid)
{
    // The destructor passes -1 when nothing runs, and kill(-1) would signal every process the user
    // may signal.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (exited(pid)) return;
        usleep(50000);
    }
    kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

QString tail(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(600)).trimmed() : QStringLiteral("(no log)");
}

int freePort()
{
    // The probe's destructor closes the socket on return, which frees the port for radicale.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

std::unique_ptr<RadicaleTestServer>& instance()
{
    // Destroyed at program exit, which runs the server's destructor and so stops the process.
    static std::unique_ptr<RadicaleTestServer> server;
    return server;
}

QString& failure()
{
    static QString why;
    return why;
}

QByteArray collectionBody(const QString& name, const QString& component)
{
    // Only the name is escaped, so "A & B" is sent as "A &amp; B"; the component goes in as given
    // and must be a plain word such as VEVENT.
    const QByteArray shown = name.toHtmlEscaped().toUtf8();
    if (component.isEmpty()) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><D:mkcol xmlns:D=\"DAV:\" "
               "xmlns:A=\"urn:ietf:params:xml:ns:carddav\"><D:set><D:prop><D:resourcetype><D:collection/>"
               "<A:addressbook/></D:resourcetype><D:displayname>"
               + shown + "</D:displayname></D:prop></D:set></D:mkcol>";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><C:mkcalendar xmlns:D=\"DAV:\" "
           "xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><D:set><D:prop><D:displayname>"
           + shown + "</D:displayname><C:supported-calendar-component-set><C:comp name=\"" + component.toLatin1()
           + "\"/></C:supported-calendar-component-set></D:prop></D:set></C:mkcalendar>";
}

} // namespace

bool RadicaleTestServer::required()
{
    return qEnvironmentVariable("QUORVEL_REQUIRE_RADICALE") == QLatin1String("1");
}

QString RadicaleTestServer::reason()
{
    return failure();
}

RadicaleTestServer* RadicaleTestServer::shared()
{
    // A failed start is remembered too: later tests get nullptr and the same reason at once
    // instead of waiting through the attempts again.
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::unique_ptr<RadicaleTestServer> server(new RadicaleTestServer());
        const QString why = server->start();
        if (why.isEmpty()) instance() = std::move(server);
        else failure() = why;
    }
    return instance().get();
}

std::unique_ptr<RadicaleTestServer> RadicaleTestServer::startTls(const QString& certificate, const QString& key,
                                                                  QString* why)
{
    std::unique_ptr<RadicaleTestServer> server(new RadicaleTestServer());
    // Set before start(), because address() and launch() choose https and the TLS arguments by
    // whether the certificate is empty.
    server->m_certificate = certificate;
    server->m_key = key;
    *why = server->start();
    return why->isEmpty() ? std::move(server) : nullptr;
}

QUrl RadicaleTestServer::address() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/").arg(m_certificate.isEmpty() ? QStringLiteral("http") : QStringLiteral("https")).arg(m_port));
}

QString RadicaleTestServer::start()
{
    m_program = QStandardPaths::findExecutable(QStringLiteral("radicale"));
    if (m_program.isEmpty()) return QStringLiteral("the radicale program is not installed (scripts/install-deps installs it)");
    if (!m_dir.isValid()) return QStringLiteral("no temporary folder");
    // Base 36 gives only digits and lower-case letters, so the password cannot contain the colon
    // or newline that delimit the users file.
    m_password = QString::number(QRandomGenerator::system()->generate64(), 36);
    QFile users(m_dir.filePath(QStringLiteral("users")));
    if (!users.open(QIODevice::WriteOnly) || users.write((user() + u':' + m_password + u'\n').toUtf8()) < 0) {
        return QStringLiteral("cannot write the password file");
    }
    users.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Closing flushes the buffered line to disk before radicale reads it.
    users.close();

    QString why;
    // Any failure of launch() is tried again, each time on a new port, and the last reason is the
    // one returned.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_port = freePort();
        if (m_port == 0) return QStringLiteral("no free port on 127.0.0.1");
        why = launch();
        if (why.isEmpty()) break;
    }
    if (!why.isEmpty()) return why;

    // The names must agree with contactsPath(), eventsPath() and tasksPath(). On a refusal the
    // process is still running; the caller drops the object, and its destructor stops it.
    if (makeAddressBook(QStringLiteral("contacts")).isEmpty()
        || makeCalendar(QStringLiteral("calendar"), QStringLiteral("VEVENT")).isEmpty()
        || makeCalendar(QStringLiteral("tasks"), QStringLiteral("VTODO")).isEmpty()) {
        return QStringLiteral("radicale refused to make the test collections: ") + tail(m_dir.filePath(QStringLiteral("server.log")));
    }
    return {};
}

QString RadicaleTestServer::launch()
{
    const QString log = m_dir.filePath(QStringLiteral("server.log"));
    QStringList arguments{m_program, QStringLiteral("--config"), QString(), QStringLiteral("--server-hosts"),
                          QStringLiteral("127.0.0.1:%1").arg(m_port), QStringLiteral("--storage-filesystem-folder"),
                          storageFolder(), QStringLiteral("--auth-type"), QStringLiteral("htpasswd"),
                          QStringLiteral("--auth-htpasswd-filename"), m_dir.filePath(QStringLiteral("users")),
                          QStringLiteral("--auth-htpasswd-encryption"), QStringLiteral("plain")};
    if (!m_certificate.isEmpty()) {
        arguments << QStringLiteral("--server-ssl") << QStringLiteral("True") << QStringLiteral("--server-certificate")
                  << m_certificate << QStringLiteral("--server-key") << m_key;
    }
    m_pid = spawn(arguments, log);
    if (m_pid < 0) return QStringLiteral("cannot start radicale");
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Checked before asking, so a server that died is reported with its log at once rather
        // than after the full wait.
        if (exited(m_pid)) {
            m_pid = -1;
            return QStringLiteral("radicale stopped at start: ") + tail(log);
        }
        // Any other status counts as not ready yet, including 0 for a refused connection. The
        // clock is read only between requests: one begun at 29 s may use its own 20 s, so the wait
        // can last about 49 s.
        if (request("PROPFIND", QStringLiteral("/"), {}, {{"Depth", "0"}}).status == 207) return {};
        if (clock.elapsed() > 30000) {
            terminate(m_pid);
            m_pid = -1;
            return QStringLiteral("radicale did not answer within 30 s: ") + tail(log);
        }
        QThread::msleep(100);
    }
}

QString RadicaleTestServer::makeAddressBook(const QString& name)
{
    const QString path = QStringLiteral("/%1/%2/").arg(user(), name);
    return request("MKCOL", path, collectionBody(name, {})).status == 201 ? path : QString();
}

QString RadicaleTestServer::makeCalendar(const QString& name, const QString& component)
{
    const QString path = QStringLiteral("/%1/%2/").arg(user(), name);
    return request("MKCALENDAR", path, collectionBody(name, component)).status == 201 ? path : QString();
}

RawAnswer RadicaleTestServer::request(const QByteArray& method, const QString& path, const QByteArray& body,
                                      const QList<QPair<QByteArray, QByteArray>>& headers, const QString& password,
                                      int timeoutMs) const
{
    RawAnswer out;
    QNetworkAccessManager network;
    QUrl url = address();
    url.setPath(path, QUrl::TolerantMode); // paths come percent-encoded, as the server gives them
    QNetworkRequest request(url);
    // Redirects are not followed, so a test sees the 3xx status and the Location itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Authorization",
                         "Basic " + (user() + u':' + (password.isEmpty() ? m_password : password)).toUtf8().toBase64());
    if (!body.isEmpty()) request.setRawHeader("Content-Type", "application/xml; charset=utf-8");
    if (!m_certificate.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(m_certificate, QSsl::Pem));
        request.setSslConfiguration(tls);
    }
    // Set last, so a caller's header replaces the Authorization or Content-Type set above.
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    // abort() makes the reply emit finished, which ends the loop. With the loop as context, the
    // timer cannot fire after the reply has been deleted.
    QTimer::singleShot(timeoutMs, &loop, [reply] { reply->abort(); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    out.etag = reply->rawHeader("ETag");
    out.location = reply->rawHeader("Location");
    delete reply;
    return out;
}

bool RadicaleTestServer::running() const
{
    // Tells whether a process was started and not yet stopped by this object; the process itself
    // is not asked.
    return m_pid > 0;
}

QString RadicaleTestServer::stop()
{
    if (m_pid <= 0) return QStringLiteral("the server is not running");
    terminate(m_pid);
    m_pid = -1;
    return {};
}

QString RadicaleTestServer::startAgain()
{
    if (m_pid > 0) return QStringLiteral("the server is running");
    // launch() rather than start() keeps the port, password and collections. After a failure the
    // pid is -1, so it may be called again.
    return launch();
}

RadicaleTestServer::~RadicaleTestServer()
{
    // The process is gone before m_dir, destroyed after this body, removes the folder it writes
    // to.
    terminate(m_pid);
    m_pid = -1;
}

} // namespace qv::sync::testing
