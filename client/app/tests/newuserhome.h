// What the tests of a new user's path through the whole program share: an empty installation with
// the real data server program, the currency picker answered, and the wait for the data server that
// the client started on demand to end with its last client.
#pragma once

#include "currencyrows.h"
#include "frmmaincurrency.h"

#include "localsocketpath.h"
#include "rpcclient.h"
#include "tconninfo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace qv::client::test {

// Runs events until condition holds or timeoutMs passed; answers the condition's last value.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return condition();
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

// An empty installation in a folder of the test: QUORVEL_HOME and the runtime folder (as the session
// makes it) set for this process, and the sales database created by the data server program as the
// run command creates it. Check ok() (failures are reported to the test).
class NewUserHome {
public:
    NewUserHome()
    {
        if (!m_dir.isValid()) {
            ADD_FAILURE() << "no temporary folder";
            return;
        }
        m_home = m_dir.filePath(QStringLiteral("home"));
        m_runtime = m_dir.filePath(QStringLiteral("run"));
        if (!QDir().mkpath(m_home) || !QDir().mkpath(m_runtime)) {
            ADD_FAILURE() << "the home and runtime folders could not be made";
            return;
        }
        QFile::setPermissions(m_runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("QUORVEL_HOME", m_home.toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_runtime.toUtf8());
        QProcess create;
        create.start(QStringLiteral(QUORVEL_DATAHOST_PROGRAM),
                     {QStringLiteral("--database"), QDir(m_home).filePath(QStringLiteral("sales.db")),
                      QStringLiteral("--create"), QStringLiteral("--prepare-only")});
        if (!create.waitForFinished(120000) || create.exitCode() != 0) {
            ADD_FAILURE() << "the sales database was not created: " << create.readAll().toStdString();
            return;
        }
        m_ok = true;
    }
    // A server started on demand ends with its last client; it is let go before the folder is.
    ~NewUserHome()
    {
        rpc::RpcClient probe;
        const QString socket = rpc::databaseSocketPath(
            config::TConnInfo::DatabaseIdentity(QDir(m_home).filePath(QStringLiteral("sales.db")), {}, {}, {}));
        waitUntil([&] { return !probe.connectLocal(socket, 200).ok(); }, 15000);
    }
    NewUserHome(const NewUserHome&) = delete;
    NewUserHome& operator=(const NewUserHome&) = delete;

    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_home;
    QString m_runtime;
    bool m_ok = false;
};

// Picks the own company's currency by its code in the picker the first start shows.
inline void pickCurrency(FrmMainCurrency& window, const QString& code)
{
    ASSERT_TRUE(selectCurrency(window, code)) << code.toStdString();
    EXPECT_TRUE(window.commandPick());
}

} // namespace qv::client::test
