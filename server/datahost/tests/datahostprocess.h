// The data server program started by a test on the fixture's database (its home's settings), on a
// socket of the test's own, and stopped by a signal: what the tests that restart a server under
// their clients share.
#pragma once

#include "rpcclient.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <memory>

#include <signal.h>

namespace qv::datahost::test {

class DataHostProcess {
public:
    DataHostProcess(QString program, QStringList arguments)
        : m_program(std::move(program))
        , m_arguments(std::move(arguments))
    {
    }
    ~DataHostProcess() { (void)stop(SIGKILL); }
    DataHostProcess(const DataHostProcess&) = delete;
    DataHostProcess& operator=(const DataHostProcess&) = delete;

    // True once the program accepts connections on socket (within 30 seconds).
    bool start(const QString& socket)
    {
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(m_program, m_arguments);
        if (!m_process->waitForStarted())
            return false;
        rpc::RpcClient probe;
        QElapsedTimer waited;
        waited.start();
        while (!probe.connectLocal(socket, 200).ok()) {
            if (waited.elapsed() > 30000 || m_process->state() == QProcess::NotRunning)
                return false;
            QThread::msleep(10);
        }
        return true;
    }
    // False when the program did not end within 20 seconds of the signal (it is killed then).
    bool stop(int signal)
    {
        if (!m_process || m_process->state() == QProcess::NotRunning)
            return true;
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(m_process->processId()), signal);
        const bool ended = m_process->waitForFinished(20000);
        m_stopMs = clock.elapsed();
        m_cleanExit = ended && m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
        if (ended)
            return true;
        ::kill(pid_t(m_process->processId()), SIGKILL);
        m_process->waitForFinished(5000);
        return false;
    }
    // How long the last stop() took, and whether the program ended by itself with code 0.
    [[nodiscard]] qint64 stopMs() const { return m_stopMs; }
    [[nodiscard]] bool cleanExit() const { return m_cleanExit; }

private:
    QString m_program;
    QStringList m_arguments;
    std::unique_ptr<QProcess> m_process;
    qint64 m_stopMs = 0;
    bool m_cleanExit = false;
};

} // namespace qv::datahost::test
