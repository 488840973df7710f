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
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

namespace qv::mail {

// A real SMTP server on a loopback port: aiosmtpd's Mailbox handler keeps what it receives in a
// Maildir, which Python's e-mail parser reads back.
class SmtpSink : public testing::Test {
protected:
    // The distribution's Python, where its aiosmtpd package is installed.
    static QString python() { return QStringLiteral("/usr/bin/python3"); }
    void SetUp() override
    {
        if (!QFile::exists(python()) ||
            QProcess::execute(python(), {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")}) != 0)
            GTEST_SKIP() << "python3 with aiosmtpd is not installed (scripts/install-deps)";
        ASSERT_TRUE(m_dir.isValid());
        // The handler keeps each message's bytes as they arrived, and its envelope recipients.
        m_maildir = m_dir.filePath(QStringLiteral("received"));
        ASSERT_TRUE(QDir().mkpath(m_maildir));
        QFile handler(m_dir.filePath(QStringLiteral("mailsink.py")));
        ASSERT_TRUE(handler.open(QIODevice::WriteOnly));
        handler.write(R"PY(import json, os
class Sink:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0
    @classmethod
    def from_cli(cls, parser, *args):
        return cls(args[0])
    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "%04d" % self.count)
        with open(base + ".rcpt", "w") as f:
            json.dump(envelope.rcpt_tos, f)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        return "250 OK"
    async def handle_NOOP(self, server, session, envelope, arg):
        return "250 " + self.folder
)PY");
        handler.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PYTHONPATH"), m_dir.path());
        m_server.setProcessEnvironment(environment);
        m_server.setProgram(python());
        m_server.setProcessChannelMode(QProcess::ForwardedChannels);
        // A free port is only free until somebody takes it: tests running beside this one start
        // servers of their own. The sink is asked who it is, and a taken port is given up for another.
        bool up = false;
        for (int attempt = 0; attempt < 5 && !up; ++attempt) {
            {
                QTcpServer probe;
                ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
                m_port = probe.serverPort();
            }
            m_server.setArguments({QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"),
                                   QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                                   QStringLiteral("-c"), QStringLiteral("mailsink.Sink"), m_maildir});
            m_server.start();
            ASSERT_TRUE(m_server.waitForStarted());
            up = ownSinkAnswers();
            if (!up)
                TearDown();
        }
        ASSERT_TRUE(up) << "the SMTP sink did not start";
        m_settings.transport = TransportKind::Smtp;
        m_settings.smtpServer = QStringLiteral("127.0.0.1:%1").arg(m_port);
        m_settings.smtpSecurity = SmtpSecurity::None;
        m_settings.smtpSender = QStringLiteral("sales@example.com");
    }
    void TearDown() override
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000)) {
                m_server.kill();
                m_server.waitForFinished(2000);
            }
        }
    }

    // Whether the sink just started answers on its port, as itself (its NOOP names its folder).
    [[nodiscard]] bool ownSinkAnswers()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 15000 && m_server.state() == QProcess::Running) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (!socket.waitForConnected(200)) {
                QThread::msleep(100);
                continue;
            }
            const auto line = [&socket] {
                while (!socket.canReadLine() && socket.waitForReadyRead(2000)) {
                }
                return QString::fromUtf8(socket.readLine()).trimmed();
            };
            if (!line().startsWith(QLatin1String("220")))
                return false;
            socket.write("NOOP\r\n");
            return line() == QStringLiteral("250 ") + m_maildir;
        }
        return false;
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
        files.append({"name": part.get_filename(), "sha256": hashlib.sha256(data).hexdigest(), "size": len(data)})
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

    QTemporaryDir m_dir;
    QProcess m_server;
    quint16 m_port = 0;
    QString m_maildir;
    MailSettings m_settings;
};

} // namespace qv::mail
