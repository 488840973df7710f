// The registry store: three roots (classes, current user, local machine) of keys and typed values,
// each root in one UTF-8 file. The machine and classes roots live in the installation's
// configuration folder, the user root under $XDG_CONFIG_HOME/quorvel; QUORVEL_HOME relocates all of
// them (to $QUORVEL_HOME/machine and $QUORVEL_HOME/user) for tests and demonstrations.
//
// Every operation works on the current file contents: reads load the file, writes run
// read-modify-write under the file's lock and replace it atomically. Keys are addressed by path
// (levels separated by backslashes), names compare without regard to case. Operations answer the
// store's result codes (registrytypes.h): 0 on success.
#pragma once

#include "registryfile.h"
#include "registrykey.h"
#include "registryvalue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qv::registry {

class RegistryStore {
public:
    // A store with the machine and classes roots in machineFolder and the user root in userFolder.
    RegistryStore(const QString& machineFolder, const QString& userFolder);

    // The store of this installation and user, honouring QUORVEL_HOME and XDG_CONFIG_HOME as they
    // are set now.
    [[nodiscard]] static RegistryStore standard();
    [[nodiscard]] static QString standardMachineFolder();
    [[nodiscard]] static QString standardUserFolder();

    [[nodiscard]] const QString& machineFolder() const { return m_machineFolder; }
    [[nodiscard]] const QString& userFolder() const { return m_userFolder; }
    // The file holding root; empty for an unknown root.
    [[nodiscard]] QString fileName(qint32 root) const;
    // The name of root as people know it ("HKEY_LOCAL_MACHINE"...); empty for an unknown root.
    [[nodiscard]] static QString rootName(qint32 root);

    // Checks that path exists below root and that the store allows access (writing bits need a
    // writable file). Answers 0, FileNotFound, AccessDenied, InvalidHandle...
    [[nodiscard]] qint32 openKey(qint32 root, const QString& path, qint32 access) const;
    // The same for subPath below the existing key keyPath (KeyDeleted when keyPath is gone).
    [[nodiscard]] qint32 openSubKey(qint32 root, const QString& keyPath, const QString& subPath, qint32 access) const;

    // Creates name (one or more levels) below keyPath; created tells whether the last level is new.
    [[nodiscard]] qint32 createKey(qint32 root, const QString& keyPath, const QString& name, bool* created = nullptr);
    // Deletes name below keyPath; a key with subkeys is refused (AccessDenied).
    [[nodiscard]] qint32 deleteKey(qint32 root, const QString& keyPath, const QString& name);
    // Names of the direct subkeys of keyPath, in name order.
    [[nodiscard]] qint32 subKeyNames(qint32 root, const QString& keyPath, QStringList& names) const;
    // The values of keyPath, in the order they were first written.
    [[nodiscard]] qint32 values(qint32 root, const QString& keyPath, QList<RegistryValue>& values) const;
    [[nodiscard]] qint32 value(qint32 root, const QString& keyPath, const QString& name, RegistryValue& value) const;
    [[nodiscard]] qint32 setValue(qint32 root, const QString& keyPath, const RegistryValue& value);
    [[nodiscard]] qint32 deleteValue(qint32 root, const QString& keyPath, const QString& name);

    // In one atomic write, makes the subkey name of keyPath hold exactly values (creating it when
    // missing, keeping its own subkeys). With ownerOnly, refuses (AccessDenied) unless the root's
    // file can be read by its owner alone; used for values that hold passwords.
    [[nodiscard]] qint32 replaceKey(qint32 root, const QString& keyPath, const QString& name,
                                    const QList<RegistryValue>& values, bool ownerOnly);

    // Writes keyPath and its subtree to a new file readable by its owner alone; an existing file
    // is never overwritten (AlreadyExists).
    [[nodiscard]] qint32 exportKey(qint32 root, const QString& keyPath, const QString& fileName) const;

    // The whole tree of root as it is now.
    [[nodiscard]] qint32 readTree(qint32 root, RegistryKey& tree) const;
    // True when root's file can be read by its owner alone.
    [[nodiscard]] bool isOwnerOnly(qint32 root) const;

    // Splits a path at its backslashes; false when a level is empty. The empty path is the root.
    [[nodiscard]] static bool splitPath(const QString& path, QStringList& levels);

private:
    // Runs use on the open key keyPath of root's tree as it is now.
    [[nodiscard]] qint32 readKey(qint32 root, const QString& keyPath,
                                 const std::function<qint32(const RegistryKey&)>& use) const;
    [[nodiscard]] RegistryFile* file(qint32 root);
    [[nodiscard]] const RegistryFile* file(qint32 root) const;

    QString m_machineFolder;
    QString m_userFolder;
    RegistryFile m_machine;
    RegistryFile m_user;
    RegistryFile m_classes;
};

} // namespace qv::registry
