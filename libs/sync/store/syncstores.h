// The user's store accounts, kept under the product key of his registry ("Sync Stores"): one subkey
// per store with its kind, its folder (folder stores) or address (server stores) and its account
// (never a password: a server store's is asked once per session and kept in memory only),
// and the "DefaultStore" value naming the one a synchronisation opens. The first use makes the folder
// store "Local" in the user's data folder with the collections "Contacts", "Tasks" and "Calendar",
// so a new user synchronises without configuring anything.
#pragma once

#include "itemstore.h"
#include "storeaccount.h"
#include "registrystore.h"

#include <QList>
#include <QString>

#include <memory>

namespace qv::sync {

class SyncStores {
public:
    explicit SyncStores(registry::RegistryStore store = registry::RegistryStore::standard());

    // The key of the accounts below HKEY_CURRENT_USER.
    [[nodiscard]] static QString keyPath();
    // $QUORVEL_HOME/user/sync, else the user's data folder (as the import log).
    [[nodiscard]] static QString localFolder();
    // Where server stores keep what they learned of their servers between sessions (beside it).
    [[nodiscard]] static QString serverStateFolder();

    [[nodiscard]] bool accounts(QList<StoreAccount>* out, QString* error) const;
    [[nodiscard]] bool save(const StoreAccount& account, QString* error);
    [[nodiscard]] bool defaultName(QString* name, QString* error) const;
    [[nodiscard]] bool setDefault(const QString& name, QString* error);
    // Removes the account alone: its folder and files stay where they are.
    [[nodiscard]] bool remove(const QString& name, QString* error);
    // A name an account can have: not empty, without a backslash or "/".
    [[nodiscard]] static bool isAccountName(const QString& name);
    // The default store opened; on first use "Local" is made (account, folder and its collections).
    [[nodiscard]] std::unique_ptr<ItemStore> openDefault(QString* error);
    // The store of one account; none (and the reason) for a kind this version cannot open, or when
    // no password was given for a server store.
    // unlessDeclined: a server store's password is not asked again once the user cancelled it.
    // knownCollections: a server store answers its collections from what it found before (a run);
    // else it asks the server (the dialogs that show them).
    [[nodiscard]] static std::unique_ptr<ItemStore> open(const StoreAccount& account, QString* error,
                                                         bool unlessDeclined = false, bool knownCollections = false);

private:
    registry::RegistryStore m_store;
};

} // namespace qv::sync
