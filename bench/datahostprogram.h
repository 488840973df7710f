#pragma once
// The data server program started by a benchmark on a fresh temporary installation: its own
// QUORVEL_HOME, the database made by its first start, a socket in the installation's private
// folder. Its output goes to the benchmark's.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace qv::bench {

class DataHostProgram {
public:
    // Starts program with the extra arguments and waits (up to a minute) until its socket is there;
    // false when it did not start or made no socket.
    bool start(const QString& program, const QStringList& extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_HOME"), m_home.path());
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        m_process.start(program, QStringList{QStringLiteral("--database"), m_home.filePath(QStringLiteral("sales.db")),
                                             QStringLiteral("--create"), QStringLiteral("--socket"), socketPath()}
                                     + extra);
        if (!m_process.waitForStarted(10000))
            return false;
        QElapsedTimer wait;
        wait.start();
        while (!QFile::exists(socketPath()) && wait.elapsed() < 60000 && m_process.state() == QProcess::Running)
            QThread::msleep(50);
        return QFile::exists(socketPath());
    }
    // SIGTERM, then SIGKILL when it has not ended within timeoutMs; false when it had to be killed.
    bool stop(int timeoutMs = 10000)
    {
        if (m_process.state() == QProcess::NotRunning)
            return true;
        m_process.terminate();
        if (m_process.waitForFinished(timeoutMs))
            return true;
        m_process.kill();
        m_process.waitForFinished(5000);
        return false;
    }
    ~DataHostProgram() { (void)stop(); }

    [[nodiscard]] QString socketPath() const { return m_home.filePath(QStringLiteral("run/datahost.socket")); }
    [[nodiscard]] qint64 pid() const { return m_process.processId(); }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

} // namespace qv::bench
