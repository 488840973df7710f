// A lock that the programs of one user share by name, so that a program can tell whether another
// copy of it is starting or running (the client and the system manager use the splash title
// "FrmSalesStartUp"). It is a lock file in the user's runtime folder: it works on any desktop and
// display server, and a copy that crashed leaves no lasting lock (the file names a dead process).
// The lock belongs to one desktop session (desktopsession.h): the same user's programs on another
// display neither see nor take it.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace qv::dialogs {

class SingleInstanceLock {
public:
    // The lock called name, in directory (default: the user's runtime folder), for the desktop
    // session named (default: the one this program shows its windows in).
    explicit SingleInstanceLock(const QString& name, const QString& directory = {});
    SingleInstanceLock(const QString& name, const QString& directory, const QString& session);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Takes the lock; false when another process holds it.
    [[nodiscard]] bool tryLock();
    // Gives it back (also done on destruction).
    void unlock();
    [[nodiscard]] bool isLocked() const;
    // The process that holds the lock now, 0 when nobody does (or it cannot be told).
    [[nodiscard]] qint64 holderProcessId() const;
    [[nodiscard]] QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace qv::dialogs
