// TSysReg: the one class through which the programs read and write the registry store.
// An object holds at most one open key, remembers the root and path it was opened under, and
// answers every operation with a result code instead of raising: 0 success, 1/2 created/existing
// (CreateSubKey), n >= 0 names gathered (enumerations), -1 failure, -2 no key open or OpenKey
// failed, -5 CreateSubKey failed, -6 OpenSubKey failed, -7 DeleteSubKey failed, -8 GoUpPath at
// the root. APIErrorCode keeps the store's code of the last call (0 success, 2 not found,
// 5 access denied, 259 no more items...).
//
// Value types: 1, 2 text; 3 binary; 4 32-bit number low byte first; 5 high byte first; 7 several
// texts separated by zero characters. Texts are stored as UTF-8. Reads use a data buffer of 1024
// bytes and names of at most 255 characters, as the stored settings always have.
#pragma once

#include "registrystore.h"
#include "registrytypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qv::config {

class TSysReg {
public:
    static constexpr qint32 HKEY_CLASSES_ROOT = registry::root::ClassesRoot;
    static constexpr qint32 HKEY_CURRENT_USER = registry::root::CurrentUser;
    static constexpr qint32 HKEY_LOCAL_MACHINE = registry::root::LocalMachine;
    static constexpr qint32 KEY_READ = registry::access::Read;
    static constexpr qint32 KEY_WRITE = registry::access::Write;
    static constexpr qint32 KEY_ALL_ACCESS = registry::access::AllAccess;

    // Result codes of the operations.
    enum : qint32 {
        Success = 0,
        KeyCreated = 1,
        KeyExisted = 2,
        Failed = -1,
        NotOpened = -2,
        CreateFailed = -5,
        OpenSubKeyFailed = -6,
        DeleteFailed = -7,
        AtTopOfPath = -8,
    };

    // Name buffer (characters, the closing zero included) and data buffer (bytes) of the reads.
    static constexpr int NameBufferLength = 256;
    static constexpr int DataBufferSize = 1024;

    // An object over the store of this installation and user (RegistryStore::standard()).
    TSysReg();
    explicit TSysReg(registry::RegistryStore store);
    TSysReg(const TSysReg&) = delete;
    TSysReg& operator=(const TSysReg&) = delete;
    ~TSysReg();

    [[nodiscard]] qint32 Root() const { return m_root; }
    [[nodiscard]] const QString& Path() const { return m_path; }
    [[nodiscard]] bool IsOpened() const { return m_isOpened; }
    [[nodiscard]] qint32 APIErrorCode() const { return m_apiErrorCode; }
    [[nodiscard]] const registry::RegistryStore& store() const { return m_store; }

    // Closes any open key, then opens rootKey\path (an empty path is the root itself). Root and
    // Path take the new values even when the open fails (-2).
    [[nodiscard]] qint32 OpenKey(qint32 rootKey, const QString& path, qint32 samDesired);
    // Opens subPath (one or more levels) below the open key and makes it the open key; on failure
    // (-6) the current key stays open and unchanged.
    [[nodiscard]] qint32 OpenSubKey(const QString& subPath, qint32 samDesired);
    // Creates name (or opens it when it exists) below the open key: 1 created, 2 existed, -5
    // failure. The open key and Path do not change.
    [[nodiscard]] qint32 CreateSubKey(const QString& name);
    // Deletes the subkey name; a subkey that has subkeys of its own is refused (-7).
    [[nodiscard]] qint32 DeleteSubKey(const QString& name);
    // Fills names with the subkey names in enumeration order and answers their number; -1 on a
    // failure, names keeping those gathered so far.
    [[nodiscard]] qint32 GetSubKeyNames(QStringList& names);
    // Writes value under name with the given type (1, 2, 3, 4, 5 or 7; every other is refused).
    [[nodiscard]] qint32 SetValue(const QString& name, const QVariant& value, qint32 valueType);
    // Reads name into value (QString, QByteArray or int by type); valueType receives the stored
    // type (0 when the value is missing). On failure value is untouched.
    [[nodiscard]] qint32 GetValue(const QString& name, QVariant& value, qint32& valueType);
    [[nodiscard]] qint32 DeleteValue(const QString& name);
    // Like GetSubKeyNames, over the value names.
    [[nodiscard]] qint32 GetValueNames(QStringList& names);
    // Opens the parent of the open key; -8 when Path is already empty (the key stays open).
    [[nodiscard]] qint32 GoUpPath(qint32 samDesired);
    // Writes the open key and its subtree to a new file readable by its owner alone.
    [[nodiscard]] qint32 SaveToFile(const QString& fileName);

    // One value for ReplaceSubKey.
    struct NamedValue {
        QString name;
        QVariant value;
        qint32 type = registry::type::Text;
    };
    // Makes the subkey name hold exactly values, in one atomic write of the store: the subkey is
    // never missing or half written, whatever happens. With ownerOnly the write is refused (-1,
    // APIErrorCode 5) unless the store file can be read by its owner alone. Answers 0 or -1.
    [[nodiscard]] qint32 ReplaceSubKey(const QString& name, const QList<NamedValue>& values, bool ownerOnly);

private:
    // Encodes value as stored data of valueType; false when the type is refused or the value
    // cannot be converted.
    [[nodiscard]] static bool encode(const QVariant& value, qint32 valueType, QByteArray& data);
    void close();

    registry::RegistryStore m_store;
    bool m_isOpened = false;
    qint32 m_root = 0;
    QString m_path;
    qint32 m_access = 0;
    qint32 m_apiErrorCode = 0;
};

} // namespace qv::config
