// DatabaseLock: the mark that one data server serves one database ("<database>.datahost.lock").
// A data server takes it before it changes anything in the database or the installation's
// settings, and keeps it for as long as it serves. When it is held, the refusal says by whom: this
// same program of the same user (a running server that a client can use), an older or another
// build of it, or another user's server. A lock left by a process that has gone is taken over.
#pragma once

#include "result.h"

#include <QLockFile>
#include <QString>

#include <memory>

namespace qv::datahost {

class DatabaseLock {
public:
    // Who holds a lock that could not be taken.
    struct Holder {
        qint64 pid = 0;
        QString user;    // account name of the lock file's owner
        QString program; // the holder's program file, when it can be read
        bool sameUser = false;
        bool sameProgram = false; // this very program file, not replaced since the holder started
    };

    // Takes the lock of databaseFile; on refusal the error describes the holder (see holder()).
    [[nodiscard]] static Result<std::unique_ptr<DatabaseLock>> acquire(const QString& databaseFile,
                                                                       Holder* holder = nullptr);
    [[nodiscard]] static QString lockFilePath(const QString& databaseFile);

    explicit DatabaseLock(std::unique_ptr<QLockFile> lock, QString databaseFile);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    [[nodiscard]] const QString& databaseFile() const { return m_databaseFile; }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_databaseFile;
};

} // namespace qv::datahost
