#include "syncitems.h"

#include <QCryptographicHash>

namespace qv::sync {

QString uidForHref(const QString& href)
{
    return QStringLiteral("quorvel-")
           + QString::fromLatin1(QCryptographicHash::hash(href.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

QSet<QString> linkedUnchanged(const QList<SyncLink>& links, const QSet<QString>& recordIds)
{
    QSet<QString> out;
    for (const SyncLink& link : links) {
        if (recordIds.contains(link.recordId)) out.insert(listedKey(link.href, link.etag));
    }
    return out;
}

bool listStoreItems(ItemStore& store, const QString& collection, ItemKind kind, const QSet<QString>& skip,
                    const StoreItemParser& parse, StoreListing* out, QString* error)
{
    out->items.clear();
    out->byHref.clear();
    QList<StoreItemRef> refs;
    if (!store.items(collection, &refs, error)) {
        return false;
    }
    QList<SyncItemSide> listed;
    QStringList wanted;
    for (const StoreItemRef& ref : refs) {
        if (ref.kind != kind) continue;
        listed << SyncItemSide{ref.href, ref.etag, ref.uid};
        if (!skip.contains(listedKey(ref.href, ref.etag))) wanted << ref.href;
    }
    QHash<QString, qsizetype> place; // href -> its place in listed
    for (qsizetype i = 0; i < listed.size(); ++i) place.insert(listed.at(i).href, i);
    QSet<QString> unread; // hrefs fetched whose item is not one of the kind
    // Each item parsed as the store hands it on, its bytes let go at once: a large first run holds
    // each item's bytes only until it is parsed, never all of them together.
    const auto take = [&](StoreFetched& f) {
        const qsizetype i = place.value(f.href, -1);
        if (i < 0) return;
        const std::optional<QString> uid = f.result == StoreResult::Ok ? parse(f.href, f.data) : std::nullopt;
        f.data = QByteArray();
        if (!uid) {
            unread.insert(f.href);
            return;
        }
        SyncItemSide& item = listed[i];
        item.etag = f.etag;
        // A server store lists no UID; the item read gives it to the link.
        if (item.uid.isEmpty()) item.uid = *uid;
    };
    if (!wanted.isEmpty() && !store.fetchEach(collection, wanted, take, error)) {
        return false;
    }
    for (const SyncItemSide& item : std::as_const(listed)) {
        if (unread.contains(item.href)) continue;
        out->byHref.insert(item.href, qint32(out->items.size()));
        out->items << item;
    }
    return true;
}

bool readListedItem(ItemStore& store, const QString& collection, const SyncItemSide& item, const StoreItemParser& parse,
                    QString* error)
{
    QByteArray data;
    QString etag;
    QString why;
    const bool read = store.fetch(collection, item.href, &data, &etag, &why) == StoreResult::Ok && etag == item.etag
                      && parse(item.href, data).has_value();
    if (!read && error) *error = why;
    return read;
}

} // namespace qv::sync
