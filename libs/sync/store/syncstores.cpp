// Every account is written whole (ReplaceSubKey), so a crash never leaves one half-written. A store
// kind this build does not know is refused by name rather than opened as something else.
#include "syncstores.h"

#include "davstore.h"
#include "folderstore.h"
#include "storepasswords.h"
#include "synctexts.h"
#include "tglobalsettings.h"
#include "tsysreg.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace qv::sync {

using config::TSysReg;

namespace {

const QString kDefaultValue = QStringLiteral("DefaultStore");
const QString kLocal = QStringLiteral("Local");

// A value that cannot be read comes back as empty text, the same as one stored empty.
QString readText(TSysReg& reg, const QString& name)
{
    QVariant value;
    qint32 type = 0;
    return reg.GetValue(name, value, type) == 0 ? value.toString() : QString();
}

// A separator in the name would make a path of it: "a\b" would address key "b" below "a" instead
// of one account key.
bool isPlainKeyName(const QString& name)
{
    return !name.trimmed().isEmpty() && !name.contains(u'\\') && !name.contains(u'/');
}

} // namespace

SyncStores::SyncStores(registry::RegistryStore store) : m_store(std::move(store)) {}

QString SyncStores::keyPath()
{
    return config::TGlobalSettings::ProductKeyPath() + QStringLiteral("\\Sync Stores");
}

QString SyncStores::localFolder()
{
    const QByteArray home = qgetenv("QUORVEL_HOME");
    if (!home.isEmpty())
        return QDir(QFile::decodeName(home)).filePath(QStringLiteral("user/sync"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("quorvel/sync"));
}

// The path keeps its ".." here: "user/sync/../sync-servers" becomes "user/sync-servers" only
// through the cleanPath() in open().
QString SyncStores::serverStateFolder()
{
    return QDir(localFolder()).filePath(QStringLiteral("../sync-servers"));
}

bool SyncStores::accounts(QList<StoreAccount>* out, QString* error) const
{
    out->clear();
    TSysReg reg(m_store);
    if (reg.OpenKey(TSysReg::HKEY_CURRENT_USER, keyPath(), TSysReg::KEY_READ) < 0) {
        return true; // no key yet: no accounts
    }
    QStringList names;
    if (reg.GetSubKeyNames(names) < 0) {
        *error = syncText(40, {keyPath()});
        return false;
    }
    for (const QString& name : names) {
        // Each account gets its own TSysReg, so reg stays open on the parent key. A subkey that
        // cannot be opened is left out of the list without failing it.
        TSysReg sub(m_store);
        if (sub.OpenKey(TSysReg::HKEY_CURRENT_USER, keyPath() + u'\\' + name, TSysReg::KEY_READ) < 0) {
            continue;
        }
        out->append({name, readText(sub, QStringLiteral("Kind")), readText(sub, QStringLiteral("Location")),
                     readText(sub, QStringLiteral("Account"))});
    }
    return true;
}

bool SyncStores::save(const StoreAccount& account, QString* error)
{
    TSysReg reg(m_store);
    // The order matters: the name is checked before the registry is touched, then the parent key
    // is created from the root and opened, since ReplaceSubKey takes the account's name relative
    // to the open key. The first failing step stops the chain.
    if (!isPlainKeyName(account.name) || reg.OpenKey(TSysReg::HKEY_CURRENT_USER, QString(), TSysReg::KEY_ALL_ACCESS) < 0
        || reg.CreateSubKey(keyPath()) < 0 || reg.OpenKey(TSysReg::HKEY_CURRENT_USER, keyPath(), TSysReg::KEY_ALL_ACCESS) < 0
        || reg.ReplaceSubKey(account.name,
                             {{QStringLiteral("Kind"), account.kind}, {QStringLiteral("Location"), account.location},
                              {QStringLiteral("Account"), account.account}},
                             false)
               < 0) {
        *error = syncText(41, {account.name});
        return false;
    }
    return true;
}

// Having no default is no error: the name is then empty and the result still true.
bool SyncStores::defaultName(QString* name, QString* error) const
{
    TSysReg reg(m_store);
    name->clear();
    if (reg.OpenKey(TSysReg::HKEY_CURRENT_USER, keyPath(), TSysReg::KEY_READ) < 0) {
        return true;
    }
    *name = readText(reg, kDefaultValue);
    return true;
}

// The name is not checked against the accounts here; one that matches none shows up as an error in
// openDefault().
bool SyncStores::setDefault(const QString& name, QString* error)
{
    TSysReg reg(m_store);
    if (reg.OpenKey(TSysReg::HKEY_CURRENT_USER, QString(), TSysReg::KEY_ALL_ACCESS) < 0 || reg.CreateSubKey(keyPath()) < 0
        || reg.OpenKey(TSysReg::HKEY_CURRENT_USER, keyPath(), TSysReg::KEY_ALL_ACCESS) < 0
        || reg.SetValue(kDefaultValue, name, registry::type::Text) < 0) {
        *error = syncText(41, {name});
        return false;
    }
    return true;
}

// DefaultStore is left as it is. If it named this account while others remain, openDefault()
// reports the missing name until another default is set.
bool SyncStores::remove(const QString& name, QString* error)
{
    TSysReg reg(m_store);
    if (!isPlainKeyName(name) || reg.OpenKey(TSysReg::HKEY_CURRENT_USER, keyPath(), TSysReg::KEY_ALL_ACCESS) < 0
        || reg.DeleteSubKey(name) < 0) {
        *error = syncText(41, {name});
        return false;
    }
    return true;
}

bool SyncStores::isAccountName(const QString& name)
{
    return isPlainKeyName(name);
}

std::unique_ptr<ItemStore> SyncStores::openDefault(QString* error)
{
    QList<StoreAccount> all;
    QString name;
    if (!accounts(&all, error) || !defaultName(&name, error)) {
        return nullptr;
    }
    // Decided by the accounts alone: with none left, a DefaultStore value still in the registry is
    // replaced by "Local".
    if (all.isEmpty()) {
        // First use: the local folder store with one collection per item type.
        const StoreAccount local{kLocal, QStringLiteral("folder"), localFolder(), QString()};
        // The collections are made before the account is saved, so when one fails no account
        // exists and the next call takes this first-use path again.
        FolderStore store(local.location);
        for (const QString& collection : {QStringLiteral("Contacts"), QStringLiteral("Tasks"), QStringLiteral("Calendar")}) {
            if (!store.createCollection(collection, collection, error)) {
                return nullptr;
            }
        }
        if (!save(local, error) || !setDefault(kLocal, error)) {
            return nullptr;
        }
        all << local;
        name = kLocal;
    }
    // Points into all, which must not change until open() has returned. The loop runs to its end,
    // so of two names equal but for case and outer spaces, such as "Work" and " work", the later
    // one listed is opened.
    const StoreAccount* chosen = nullptr;
    for (const StoreAccount& a : all) {
        // The default is written trimmed; an account made by hand may keep spaces around its name.
        if (a.name.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) chosen = &a;
    }
    if (!chosen) {
        *error = syncText(42, {name});
        return nullptr;
    }
    // A run may ask for the password even after an earlier cancel (false), and takes the
    // collections a server store already knows (true).
    return open(*chosen, error, false, true);
}

std::unique_ptr<ItemStore> SyncStores::open(const StoreAccount& account, QString* error, bool unlessDeclined,
                                            bool knownCollections)
{
    if (account.kind == kServerKind) {
        QString password;
        if (!sessionPassword(account, &password, error,
                             unlessDeclined ? PasswordAsk::UnlessDeclined : PasswordAsk::Always)) {
            return nullptr;
        }
        // The address is trimmed as in the password's key, so both mean the same server.
        // StrictMode makes a malformed address an invalid QUrl instead of repairing it.
        auto store = std::make_unique<DavStore>(
            DavAccount{QUrl(account.location.trimmed(), QUrl::StrictMode), account.account, password, QString(),
                       QDir::cleanPath(serverStateFolder()), knownCollections});
        // The account is captured by value because the store can outlive the caller's reference.
        // Once its password is forgotten, the next open() has to ask for it.
        store->setOnUnauthorized([account] { forgetSessionPassword(account); });
        return store;
    }
    // An account whose Kind value could not be read has an empty kind and is refused here too.
    if (account.kind != u"folder") {
        *error = syncText(43, {account.name, account.kind});
        return nullptr;
    }
    return std::make_unique<FolderStore>(account.location);
}

} // namespace qv::sync
