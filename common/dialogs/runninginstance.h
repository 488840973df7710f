// RunningInstance: one program per user, desktop session and main-window title (the client and the
// system manager each). A copy that finds another program still starting (the start-up lock that
// the client's and the system manager's splash share is taken) ends silently; a copy that finds one
// running asks it to show its main window and ends. The running program answers such requests on
// a local socket in the user's private runtime folder, which only the same user can reach; the
// only request it knows is "show". Copies in another desktop session (desktopsession.h) are apart.
#pragma once

#include "singleinstancelock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace qv::dialogs {

class RunningInstance : public QObject {
    Q_OBJECT
public:
    // directory: where the lock and the socket live (default: the user's runtime folder); session:
    // the desktop session (default: this program's).
    explicit RunningInstance(const QString& mainTitle, const QString& directory = {});
    RunningInstance(const QString& mainTitle, const QString& directory, const QString& session);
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
    SingleInstanceLock m_startUpLock;
    QString m_socketPath;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_show;
};

} // namespace qv::dialogs
