// Key and value operations of the registry store over its three root files.
#include "registrystore.h"
#include "registryformat.h"
#include "registrytypes.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#ifndef QUORVEL_SYSCONFDIR
#define QUORVEL_SYSCONFDIR "/etc/quorvel"
#endif

namespace qv::registry {

namespace {

constexpr QFileDevice::Permissions kSharedFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The key at keyPath, or the code that says why there is none: the path of an open key that has
// vanished since it was opened is reported as deleted.
template<class Key>
qint32 findOpenKey(Key& tree, const QString& keyPath, Key*& key)
{
    QStringList levels;
    if (!RegistryStore::splitPath(keyPath, levels))
        return code::InvalidParameter;
    key = tree.find(levels);
    return key ? code::Success : code::KeyDeleted;
}

// Splits a subkey name given to create or delete: at least one level, each a valid key name.
qint32 splitName(const QString& name, QStringList& levels)
{
    if (!RegistryStore::splitPath(name, levels) || levels.isEmpty())
        return code::InvalidParameter;
    for (const QString& level : levels) {
        if (!RegistryFormat::isValidKeyName(level))
            return code::InvalidParameter;
    }
    return code::Success;
}

// One change of the open key keyPath of file in one locked write: change says whether it changed
// anything and answers its code.
qint32 updateKey(RegistryFile& file, const QString& keyPath, const std::function<qint32(RegistryKey&, bool&)>& change)
{
    return file.update([&](RegistryKey& tree, bool& changed) {
        RegistryKey* key = nullptr;
        if (const qint32 found = findOpenKey(tree, keyPath, key); found != code::Success)
            return found;
        return change(*key, changed);
    });
}

} // namespace

qint32 RegistryStore::readKey(qint32 root, const QString& keyPath, const std::function<qint32(const RegistryKey&)>& use) const
{
    RegistryKey tree;
    if (const qint32 loaded = readTree(root, tree); loaded != code::Success)
        return loaded;
    const RegistryKey* key = nullptr;
    if (const qint32 found = findOpenKey(std::as_const(tree), keyPath, key); found != code::Success)
        return found;
    return use(*key);
}

RegistryStore::RegistryStore(const QString& machineFolder, const QString& userFolder)
    : m_machineFolder(machineFolder), m_userFolder(userFolder),
      m_machine(QDir(machineFolder).filePath(QStringLiteral("machine.json")), rootName(root::LocalMachine), kSharedFile),
      m_user(QDir(userFolder).filePath(QStringLiteral("user.json")), rootName(root::CurrentUser), kPrivateFile),
      m_classes(QDir(machineFolder).filePath(QStringLiteral("classes.json")), rootName(root::ClassesRoot), kSharedFile)
{
}

RegistryStore RegistryStore::standard()
{
    return RegistryStore(standardMachineFolder(), standardUserFolder());
}

QString RegistryStore::standardMachineFolder()
{
    const QString home = qEnvironmentVariable("QUORVEL_HOME");
    // One variable moves every root, so tests and demonstrations never touch the real configuration.
    if (!home.isEmpty())
        return QDir(home).filePath(QStringLiteral("machine"));
    return QStringLiteral(QUORVEL_SYSCONFDIR);
}

QString RegistryStore::standardUserFolder()
{
    const QString home = qEnvironmentVariable("QUORVEL_HOME");
    if (!home.isEmpty())
        return QDir(home).filePath(QStringLiteral("user"));
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is to be ignored, which leaves the usual ~/.config.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(config).filePath(QStringLiteral("quorvel"));
}

QString RegistryStore::fileName(qint32 root) const
{
    const RegistryFile* f = file(root);
    return f ? f->fileName() : QString();
}

QString RegistryStore::rootName(qint32 root)
{
    switch (root) {
    case root::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case root::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case root::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    default:
        return {};
    }
}

RegistryFile* RegistryStore::file(qint32 root)
{
    return const_cast<RegistryFile*>(std::as_const(*this).file(root));
}

const RegistryFile* RegistryStore::file(qint32 root) const
{
    switch (root) {
    case root::ClassesRoot:
        return &m_classes;
    case root::CurrentUser:
        return &m_user;
    case root::LocalMachine:
        return &m_machine;
    default:
        return nullptr;
    }
}

bool RegistryStore::splitPath(const QString& path, QStringList& levels)
{
    levels.clear();
    if (path.isEmpty())
        return true;
    levels = path.split(QLatin1Char('\\'));
    for (const QString& level : levels) {
        if (level.isEmpty())
            return false;
    }
    return true;
}

qint32 RegistryStore::openKey(qint32 root, const QString& path, qint32 access) const
{
    const RegistryFile* f = file(root);
    if (!f)
        return code::InvalidHandle;
    QStringList levels;
    if (!splitPath(path, levels))
        return code::InvalidParameter;
    RegistryKey tree;
    if (const qint32 loaded = f->load(tree); loaded != code::Success)
        return loaded;
    if (!tree.find(levels))
        return code::FileNotFound;
    return (access & access::WritingBits) ? f->checkWritable() : code::Success;
}

qint32 RegistryStore::openSubKey(qint32 root, const QString& keyPath, const QString& subPath, qint32 access) const
{
    const RegistryFile* f = file(root);
    if (!f)
        return code::InvalidHandle;
    QStringList levels;
    if (!splitPath(subPath, levels))
        return code::InvalidParameter;
    RegistryKey tree;
    if (const qint32 loaded = f->load(tree); loaded != code::Success)
        return loaded;
    const RegistryKey* key = nullptr;
    if (const qint32 found = findOpenKey(std::as_const(tree), keyPath, key); found != code::Success)
        return found;
    if (!key->find(levels))
        return code::FileNotFound;
    return (access & access::WritingBits) ? f->checkWritable() : code::Success;
}

qint32 RegistryStore::createKey(qint32 root, const QString& keyPath, const QString& name, bool* created)
{
    if (created)
        *created = false;
    RegistryFile* f = file(root);
    if (!f)
        return code::InvalidHandle;
    QStringList levels;
    if (const qint32 split = splitName(name, levels); split != code::Success)
        return split;
    return updateKey(*f, keyPath, [&](RegistryKey& open, bool& changed) {
        RegistryKey* key = &open;
        bool lastIsNew = false;
        for (const QString& level : levels) {
            RegistryKey* next = key->child(level);
            lastIsNew = next == nullptr;
            key = next ? next : &key->addChild(level);
        }
        changed = lastIsNew;
        if (created)
            *created = lastIsNew;
        return code::Success;
    });
}

qint32 RegistryStore::deleteKey(qint32 root, const QString& keyPath, const QString& name)
{
    RegistryFile* f = file(root);
    if (!f)
        return code::InvalidHandle;
    QStringList levels;
    if (const qint32 split = splitName(name, levels); split != code::Success)
        return split;
    return updateKey(*f, keyPath, [&](RegistryKey& key, bool& changed) {
        const QString last = levels.takeLast();
        RegistryKey* parent = key.find(levels);
        const RegistryKey* target = parent ? parent->child(last) : nullptr;
        if (!target)
            return code::FileNotFound;
        // A key is deleted only when empty of subkeys, so one call never removes a whole subtree.
        if (!target->keys.empty())
            return code::AccessDenied;
        changed = parent->removeChild(last);
        return code::Success;
    });
}

qint32 RegistryStore::subKeyNames(qint32 root, const QString& keyPath, QStringList& names) const
{
    names.clear();
    return readKey(root, keyPath, [&](const RegistryKey& key) {
        for (const RegistryKey& child : key.keys)
            names.append(child.name);
        return code::Success;
    });
}

qint32 RegistryStore::values(qint32 root, const QString& keyPath, QList<RegistryValue>& values) const
{
    values.clear();
    return readKey(root, keyPath, [&](const RegistryKey& key) {
        values = key.values;
        return code::Success;
    });
}

qint32 RegistryStore::value(qint32 root, const QString& keyPath, const QString& name, RegistryValue& value) const
{
    return readKey(root, keyPath, [&](const RegistryKey& key) {
        const RegistryValue* stored = key.value(name);
        if (!stored)
            return code::FileNotFound;
        value = *stored;
        return code::Success;
    });
}

qint32 RegistryStore::setValue(qint32 root, const QString& keyPath, const RegistryValue& value)
{
    RegistryFile* f = file(root);
    if (!f)
        return code::InvalidHandle;
    if (value.name.size() > MaxValueNameLength)
        return code::InvalidParameter;
    return updateKey(*f, keyPath, [&](RegistryKey& key, bool& changed) {
        key.setValue(value);
        changed = true;
        return code::Success;
    });
}

qint32 RegistryStore::deleteValue(qint32 root, const QString& keyPath, const QString& name)
{
    RegistryFile* f = file(root);
    if (!f)
        return code::InvalidHandle;
    return updateKey(*f, keyPath, [&](RegistryKey& key, bool& changed) {
        changed = key.removeValue(name);
        return changed ? code::Success : code::FileNotFound;
    });
}

qint32 RegistryStore::replaceKey(qint32 root, const QString& keyPath, const QString& name,
                                 const QList<RegistryValue>& values, bool ownerOnly)
{
    RegistryFile* f = file(root);
    if (!f)
        return code::InvalidHandle;
    if (!RegistryFormat::isValidKeyName(name))
        return code::InvalidParameter;
    for (const RegistryValue& v : values) {
        if (v.name.size() > MaxValueNameLength)
            return code::InvalidParameter;
    }
    return f->update([&](RegistryKey& tree, bool& changed) {
        // Checked under the lock, right before the write, so the answer still holds when writing.
        if (ownerOnly && !f->isOwnerOnly())
            return code::AccessDenied;
        RegistryKey* key = nullptr;
        if (const qint32 found = findOpenKey(tree, keyPath, key); found != code::Success)
            return found;
        RegistryKey* target = key->child(name);
        if (!target)
            target = &key->addChild(name);
        target->values.clear();
        for (const RegistryValue& v : values)
            target->setValue(v);
        changed = true;
        return code::Success;
    });
}

qint32 RegistryStore::exportKey(qint32 root, const QString& keyPath, const QString& fileName) const
{
    return readKey(root, keyPath, [&](const RegistryKey& key) {
        if (fileName.isEmpty())
            return code::InvalidParameter;
        QFile out(fileName);
        if (out.exists())
            return code::AlreadyExists;
        // New file only, private from its first byte: an export may hold scrambled passwords.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            if (out.exists())
                return code::AlreadyExists;
            return out.error() == QFileDevice::PermissionsError ? code::AccessDenied : code::CantWrite;
        }
        const QByteArray text = RegistryFormat::write(key, rootName(root), keyPath);
        if (out.write(text) != text.size() || !out.flush()) {
            out.close();
            out.remove();
            return code::CantWrite;
        }
        return code::Success;
    });
}

qint32 RegistryStore::readTree(qint32 root, RegistryKey& tree) const
{
    const RegistryFile* f = file(root);
    if (!f)
        return code::InvalidHandle;
    return f->load(tree);
}

bool RegistryStore::isOwnerOnly(qint32 root) const
{
    const RegistryFile* f = file(root);
    return f && f->isOwnerOnly();
}

} // namespace qv::registry
