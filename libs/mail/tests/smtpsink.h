// A real SMTP server on a loopback port for the tests of one program.
#pragma once

#include "mailsettings.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

namespace qv::mail {

// How the sink takes a message: in the clear, or encrypted (STARTTLS or TLS from the start) with a
// login the sink requires, offering the one mechanism named.
struct SinkMode {
    const char* name;
    SmtpSecurity security = SmtpSecurity::None;
    const char* mechanism = ""; // "LOGIN" or "PLAIN"; empty: no login
};

// A real SMTP server on a loopback port: an aiosmtpd server of the test's own keeps the bytes of
// each message it receives in a folder, which Python's e-mail parser reads back. Encrypted, it
// presents a certificate made for 127.0.0.1 with the openssl program, which the transport is told
// to trust (MailSettings::smtpCaFile), and records the login mechanism each session used.
// Without python3's aiosmtpd (or openssl, for an encrypted sink) the tests skip, unless
// QUORVEL_REQUIRE_AIOSMTPD=1 makes that a failure.
class SmtpSink : public testing::Test {
public:
    // The one login the sink takes.
    static constexpr const char* kUser = "lee@example.com";
    static constexpr const char* kPassword = "s3cret: pass";

protected:
    // The distribution's Python, where its aiosmtpd package is installed.
    static QString python() { return QStringLiteral("/usr/bin/python3"); }
    static bool required() { return qEnvironmentVariable("QUORVEL_REQUIRE_AIOSMTPD") == QLatin1String("1"); }

    void SetUp() override
    {
        if (!QFile::exists(python())
            || QProcess::execute(python(), {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")}) != 0) {
            if (required())
                FAIL() << "python3 with aiosmtpd is not installed (scripts/install-deps)";
            GTEST_SKIP() << "python3 with aiosmtpd is not installed (scripts/install-deps)";
        }
        ASSERT_TRUE(m_dir.isValid());
        start(SinkMode{"plain"});
    }
    void TearDown() override { stop(); }

    // Starts the sink anew in mode, its folder emptied; a test that asks for an encrypted one
    // without openssl skips (or fails when required): the caller looks at IsSkipped().
    void start(const SinkMode& mode)
    {
        stop();
        m_maildir = m_dir.filePath(QStringLiteral("received"));
        ASSERT_TRUE(QDir(m_maildir).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(m_maildir));
        writeScript();
        QStringList tls;
        if (mode.security != SmtpSecurity::None) {
            const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
            if (openssl.isEmpty()) {
                if (required())
                    FAIL() << "the openssl program is not installed";
                GTEST_SKIP() << "the openssl program is not installed";
            }
            ASSERT_TRUE(makeCertificate(openssl));
            tls << m_dir.filePath(QStringLiteral("cert.pem")) << m_dir.filePath(QStringLiteral("key.pem"));
        } else {
            tls << QString() << QString();
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PYTHONPATH"), m_dir.path());
        m_server.setProcessEnvironment(environment);
        m_server.setProgram(python());
        m_server.setProcessChannelMode(QProcess::ForwardedChannels);
        const QString security = mode.security == SmtpSecurity::Tls ? QStringLiteral("tls")
            : mode.security == SmtpSecurity::StartTls               ? QStringLiteral("starttls")
                                                                    : QStringLiteral("plain");
        // A free port is only free until somebody takes it: tests running beside this one start
        // servers of their own. The sink says when it listens; one whose port was taken ends, and
        // the port is given up for another.
        bool up = false;
        for (int attempt = 0; attempt < 5 && !up; ++attempt) {
            {
                QTcpServer probe;
                ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
                m_port = probe.serverPort();
            }
            QFile::remove(readyFile());
            m_server.setArguments({m_dir.filePath(QStringLiteral("mailsink.py")), m_maildir, QString::number(m_port),
                                   security, tls.at(0), tls.at(1), QString::fromLatin1(mode.mechanism),
                                   QString::fromLatin1(kUser), QString::fromLatin1(kPassword), readyFile()});
            m_server.start();
            ASSERT_TRUE(m_server.waitForStarted());
            QElapsedTimer timer;
            timer.start();
            while (!QFile::exists(readyFile()) && m_server.state() == QProcess::Running && timer.elapsed() < 60000)
                m_server.waitForFinished(50);
            up = QFile::exists(readyFile()) && m_server.state() == QProcess::Running;
            if (!up)
                stop();
        }
        ASSERT_TRUE(up) << "the SMTP sink did not start";
        m_settings = MailSettings();
        m_settings.transport = TransportKind::Smtp;
        m_settings.smtpServer = QStringLiteral("127.0.0.1:%1").arg(m_port);
        m_settings.smtpSecurity = mode.security;
        m_settings.smtpSender = QStringLiteral("sales@example.com");
        if (*mode.mechanism)
            m_settings.smtpUser = QString::fromLatin1(kUser);
        if (mode.security != SmtpSecurity::None)
            m_settings.smtpCaFile = m_dir.filePath(QStringLiteral("cert.pem"));
    }
    void stop()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000)) {
                m_server.kill();
                m_server.waitForFinished(2000);
            }
        }
    }

    // The login mechanisms the sink accepted, one per session that logged in, in order.
    [[nodiscard]] QStringList logins() const
    {
        QFile file(m_maildir + QStringLiteral("/logins"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Every message received, as Python's parser reads it.
    [[nodiscard]] QJsonArray received() const
    {
        static const char script[] = R"PY(
import email, email.policy, glob, hashlib, json, sys
out = []
for path in sorted(glob.glob(sys.argv[1] + "/*.eml")):
    with open(path, "rb") as f:
        msg = email.message_from_bytes(f.read(), policy=email.policy.default)
    with open(path[:-4] + ".rcpt") as f:
        rcpt = json.load(f)
    files = []
    for part in msg.iter_attachments():
        data = part.get_payload(decode=True)
        files.append({"name": part.get_filename(), "type": part.get_content_type(),
                      "sha256": hashlib.sha256(data).hexdigest(), "size": len(data)})
    out.append({"subject": str(msg["Subject"]),
                "to": [[a.display_name, a.addr_spec] for a in msg["To"].addresses],
                "from": str(msg["From"]),
                "keys": sorted(k.lower() for k in msg.keys()),
                "body": msg.get_body(("plain",)).get_content(),
                "files": files, "rcpt": rcpt})
print(json.dumps(out))
)PY";
        QProcess reader;
        reader.start(python(), {QStringLiteral("-c"), QString::fromUtf8(script), m_maildir});
        if (!reader.waitForFinished(20000) || reader.exitCode() != 0) {
            ADD_FAILURE() << reader.readAllStandardError().toStdString();
            return {};
        }
        return QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    }

    [[nodiscard]] QString writeFile(const QString& name, const QByteArray& data) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }

    static QString sha256(const QByteArray& data)
    {
        return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    }

    [[nodiscard]] QString readyFile() const { return m_dir.filePath(QStringLiteral("listening")); }

    // The server: the handler keeps each message's bytes as they arrived and its envelope
    // recipients; the login takes the one user and password and only after encryption.
    void writeScript() const
    {
        QFile script(m_dir.filePath(QStringLiteral("mailsink.py")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(R"PY(import asyncio, json, logging, os, ssl, sys, warnings
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

# The sink's own notes about its set-up are no news to the tests.
warnings.simplefilter("ignore")
logging.getLogger("mail.log").setLevel(logging.CRITICAL)

folder, port, security, cert, key, mechanism, user, password, ready = sys.argv[1:10]

class Sink:
    def __init__(self):
        self.count = 0
    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(folder, "%04d" % self.count)
        with open(base + ".rcpt", "w") as f:
            json.dump(envelope.rcpt_tos, f)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        return "250 OK"

def authenticate(server, session, envelope, used, data):
    good = isinstance(data, LoginPassword) and data.login == user.encode() and data.password == password.encode()
    if good:
        with open(os.path.join(folder, "logins"), "a") as f:
            f.write(used + "\n")
    # Not handled: the server answers the refusal itself.
    return AuthResult(success=good, handled=False)

context = None
if security != "plain":
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
handler = Sink()

def session():
    options = {}
    if security == "starttls":
        options.update(tls_context=context, require_starttls=True)
    # The server knows of the encryption it started itself; TLS from the start is the connection's.
    if mechanism:
        options.update(authenticator=authenticate, auth_required=True, auth_require_tls=security == "starttls",
                       auth_exclude_mechanism={"LOGIN", "PLAIN"} - {mechanism})
    return SMTP(handler, hostname="sink.test", **options)

loop = asyncio.new_event_loop()
# A client that refuses the certificate ends its session; that is the test's business, not news.
loop.set_exception_handler(lambda loop, context: None)
try:
    loop.run_until_complete(loop.create_server(session, "127.0.0.1", int(port),
                                               ssl=context if security == "tls" else None))
except OSError:
    sys.exit(3)
open(ready, "w").close()
loop.run_forever()
)PY");
    }

    // A self-signed certificate for 127.0.0.1 and its key, made once per test.
    [[nodiscard]] bool makeCertificate(const QString& openssl) const
    {
        if (QFile::exists(m_dir.filePath(QStringLiteral("cert.pem"))))
            return true;
        QProcess made;
        made.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        made.start(openssl,
                   {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                    QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                    QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                    QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                    m_dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                    m_dir.filePath(QStringLiteral("cert.pem"))});
        return made.waitForFinished(30000) && made.exitStatus() == QProcess::NormalExit && made.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    quint16 m_port = 0;
    QString m_maildir;
    MailSettings m_settings;
};

} // namespace qv::mail
