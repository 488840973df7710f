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
    friend bool operator==(const CachedItem&, const CachedItem&) = default;
};

struct CachedListing {
    QString syncToken;      // the server's sync-collection token of this listing
    QString ctag;           // the collection's CTag at this listing
    bool noSyncReport = false; // the server refused sync-collection: the CTag (or a full listing) instead
    QList<ItemKind> kinds;  // the collection's own kinds
    QList<CachedItem> items;
    friend bool operator==(const CachedListing&, const CachedListing&) = default;
};

struct ServerState {
    QStringList homes; // discovery's homes (URLs); empty: not discovered
    QList<StoreCollection> collections;
    QHash<QString, CachedListing> listings; // by collection id
};

// The state of the account (address and user) kept in folder: from this process's memory, read again
// from the folder's files when another process wrote one since. The account's file holds what
// discovery found; each collection's listing is a file of its own, so each store object writes only
// its own collection's, whole. A file that cannot be read is no state, and a listing with any part
// damaged is none (the collection is then listed again in full, never taken as emptier than it is).
// The shared file of earlier versions (one for the account with every listing in it) is read once and
// its parts written out as files of their own, so an upgrade keeps what it knew.
[[nodiscard]] ServerState loadServerState(const QString& account, const QString& folder);
// Applies change to the state as it is now, under a lock that other processes of the folder honour
// too (the files read again first when another process wrote one), and keeps the result in memory
// and in the files: each part the change touched written whole (a new file, then renamed over the
// old), a collection's listing dropped with its file. Returns the result.
ServerState updateServerState(const QString& account, const QString& folder,
                              const std::function<void(ServerState&)>& change);
// The key of an account: its address without path or user information, and the user.
[[nodiscard]] QString serverStateKey(const QString& address, const QString& user);

} // namespace qv::sync::dav
