// RunningInstance: one client per user and main-window title. A copy that finds another one still
// starting (the start-up lock shared with the system manager's splash is taken) ends silently; a
// copy that finds one running asks it to show its main window and ends. The running client answers
// such requests on a local socket in the user's private runtime folder, which only the same user
// can reach; the only request it knows is "show".
#pragma once

#include "singleinstancelock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace qv::client {

class RunningInstance : public QObject {
    Q_OBJECT
public:
    // directory: where the lock and the socket live (default: the user's runtime folder).
    explicit RunningInstance(const QString& mainTitle, const QString& directory = {});
    ~RunningInstance() override;

    // -1 when another copy is starting; 1 when a running copy was asked to show its main window;
    // 0 when there is none, and this copy now holds the start-up lock until releaseStartUpLock.
    [[nodiscard]] qint32 FindRunningInstance();
    // Answers "show" requests of later copies with show(); false when the socket cannot be made.
    [[nodiscard]] bool listen(std::function<void()> show);
    // Lets later copies look for the running main window (after it is shown).
    void releaseStartUpLock();

    [[nodiscard]] QString socketPath() const { return m_socketPath; }

private:
    dialogs::SingleInstanceLock m_startUpLock;
    QString m_socketPath;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_show;
};

} // namespace qv::client
