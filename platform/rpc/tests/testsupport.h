// Small helpers shared by the transport's end-to-end tests.
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QThread>

#include <functional>

namespace qv::rpc::test {

// Polls until the condition holds or the time is up; answers the last evaluation.
// The bound is for a busy machine: what is awaited comes in milliseconds on a quiet one.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return condition();
        QThread::msleep(5);
    }
    return true;
}

// Makes a self-signed certificate for host (a name, "localhost" unless given, or an IP address) and
// its EC key with the openssl program: folder/name.pem and folder/name.key. False when openssl failed.
inline bool makeCertificate(const QString& openssl, const QString& folder, const QString& name,
                            const QString& host = QStringLiteral("localhost"))
{
    const QString altName = (QHostAddress(host).isNull() ? QStringLiteral("DNS:") : QStringLiteral("IP:")) + host;
    QProcess process;
    process.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                            QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                            QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"),
                            QStringLiteral("-subj"), QStringLiteral("/CN=") + host, QStringLiteral("-addext"),
                            QStringLiteral("subjectAltName=") + altName, QStringLiteral("-keyout"),
                            folder + QLatin1Char('/') + name + QStringLiteral(".key"), QStringLiteral("-out"),
                            folder + QLatin1Char('/') + name + QStringLiteral(".pem")});
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace qv::rpc::test
