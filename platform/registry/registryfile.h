// One root of the registry store kept in one file. Readers load the file without a lock: writers
// replace it by an atomic rename, so a reader always sees one whole version. Writers run
// read-modify-write under a lock file (and an in-process mutex, as lock files guard processes, not
// threads), so two programs writing at once each see the other's changes and nothing is lost.
// A file that cannot be understood is reported and never overwritten.
#pragma once

#include "registrykey.h"

#include <QFileDevice>
#include <QString>

#include <functional>

namespace qv::registry {

class RegistryFile {
public:
    // fileName: where the root lives; rootName: written into the file for people reading it;
    // newFilePermissions: the permissions of the file (and of its folder, when owner-only) when
    // the first write creates them.
    RegistryFile(QString fileName, QString rootName, QFileDevice::Permissions newFilePermissions);

    [[nodiscard]] const QString& fileName() const { return m_fileName; }
    [[nodiscard]] const QString& rootName() const { return m_rootName; }

    // Loads the whole root into tree. A missing file is an empty root. Answers 0, AccessDenied,
    // CantRead or Corrupt (tree is then empty).
    [[nodiscard]] qint32 load(RegistryKey& tree) const;

    // A change to the tree: answers a result code and sets changed when it altered the tree.
    using Change = std::function<qint32(RegistryKey& tree, bool& changed)>;
    // Runs change on the current file contents under the lock and saves the tree when change
    // answered 0 and changed it. Answers change's code, or the code of a failed lock, load or save.
    [[nodiscard]] qint32 update(const Change& change);

    // 0 when a write could succeed as far as permissions go, else AccessDenied.
    [[nodiscard]] qint32 checkWritable() const;
    // True when the file (or the file a first write would create) can be read by its owner alone.
    [[nodiscard]] bool isOwnerOnly() const;

    // How long a writer waits for another writer's lock, in milliseconds (10 s by default).
    void setLockTimeout(int milliseconds) { m_lockTimeout = milliseconds; }
    // From milliseconds from now on, no writer of this process waits for a lock any more (of a
    // thread of its own or of another program), whatever its file's time-out, writers already
    // waiting included (LockViolation): a program that is ending writes what it can by then and goes.
    static void capLockWaits(int milliseconds);

private:
    [[nodiscard]] qint32 save(const RegistryKey& tree);
    [[nodiscard]] qint32 ensureFolder() const;

    QString m_fileName;
    QString m_rootName;
    QFileDevice::Permissions m_newFilePermissions;
    int m_lockTimeout = 10000;
};

} // namespace qv::registry
