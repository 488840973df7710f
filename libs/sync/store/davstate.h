// What a server store has learned of its server, kept with the account between runs (and sessions):
// the homes and collections found by discovery, and per collection the last listing with the token
// that names it (a sync-collection token or the collection's CTag). An unchanged collection is then
// answered by one small request, and the collections by none. Kept per server address and account in
// the user's own folder; nothing secret is in it (no password, no item's content), and what it holds
// is checked again as the server's answers are (every href inside its collection) when it is used.
#pragma once

#include "itemstore.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qv::sync::dav {

struct CachedItem {
    QString href;
    QString etag;
    ItemKind kind = ItemKind::Contact;
    qint64 size = -1; // octets, -1 unknown
};

struct CachedListing {
    QString syncToken;      // the server's sync-collection token of this listing
    QString ctag;           // the collection's CTag at this listing
    bool noSyncReport = false; // the server refused sync-collection: the CTag (or a full listing) instead
    QList<ItemKind> kinds;  // the collection's own kinds
    QList<CachedItem> items;
};

struct ServerState {
    QStringList homes; // discovery's homes (URLs); empty: not discovered
    QList<StoreCollection> collections;
    QHash<QString, CachedListing> listings; // by collection id
};

// The state of the account (address and user) kept in folder: from this process's memory, read again
// from the folder's file when another process wrote it since. A file that cannot be read is no state.
[[nodiscard]] ServerState loadServerState(const QString& account, const QString& folder);
// Applies change to the state as it is now, under a lock that other processes of the folder honour
// too (the file read again first when another process wrote it), and keeps the result in memory and
// in the file (written whole, then renamed). Several store objects (and processes) of one account
// each change only their own part, so none overwrites what another kept. Returns the result.
ServerState updateServerState(const QString& account, const QString& folder,
                              const std::function<void(ServerState&)>& change);
// The key of an account: its address without path or user information, and the user.
[[nodiscard]] QString serverStateKey(const QString& address, const QString& user);

} // namespace qv::sync::dav
