// The store side of a run, the same for the three transfers: a collection's items of one kind listed
// once with their ETags, and read only where the run needs them. An item linked to a record of the
// run under the ETag listed now is not read (a server store would fetch it for nothing) unless a
// write needs it later; the others are read together (fetchMany: a server store's multiget), and one
// that cannot be read or is not one item of the kind is left out of the run.
#pragma once

#include "itemstore.h"
#include "pairdecision.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace qv::sync {

struct StoreListing {
    QList<SyncItemSide> items;
    QHash<QString, qint32> byHref;
    // The place of an href in items, -1 for none.
    [[nodiscard]] qint32 index(const QString& href) const { return byHref.value(href, -1); }
};

// Takes an item's bytes (its href given) and answers its UID, or nullopt when it is not one item of
// the kind; the caller keeps what it parsed.
using StoreItemParser = std::function<std::optional<QString>(const QString& href, const QByteArray& data)>;

// The hrefs and ETags of the links whose record is one of recordIds: what needs no reading.
[[nodiscard]] QSet<QString> linkedUnchanged(const QList<SyncLink>& links, const QSet<QString>& recordIds);
[[nodiscard]] inline QString listedKey(const QString& href, const QString& etag) { return href + u'\n' + etag; }

// Lists the collection's items of kind, reading (through parse) those not in skip (listedKey).
[[nodiscard]] bool listStoreItems(ItemStore& store, const QString& collection, ItemKind kind, const QSet<QString>& skip,
                                  const StoreItemParser& parse, StoreListing* out, QString* error);

// The UID an item without one gets when it is first written back: the same for the same href.
[[nodiscard]] QString uidForHref(const QString& href);

// Reads a listed item now; false when it is gone, changed since it was listed or unreadable (the
// store's text, if any, in error).
[[nodiscard]] bool readListedItem(ItemStore& store, const QString& collection, const SyncItemSide& item,
                                  const StoreItemParser& parse, QString* error = nullptr);

} // namespace qv::sync
