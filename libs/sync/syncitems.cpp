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
    QList<StoreFetched> fetched;
    if (!wanted.isEmpty() && !store.fetchMany(collection, wanted, &fetched, error)) {
        return false;
    }
    QHash<QString, StoreFetched*> byHref;
    for (StoreFetched& f : fetched) byHref.insert(f.href, &f);
    for (SyncItemSide& item : listed) {
        if (StoreFetched* f = byHref.value(item.href)) {
            const std::optional<QString> uid = f->result == StoreResult::Ok ? parse(f->href, f->data) : std::nullopt;
            // The bytes go once parsed: a large first run holds each item once, not twice.
            f->data = QByteArray();
            if (!uid) continue;
            item.etag = f->etag;
            // A server store lists no UID; the item read gives it to the link.
            if (item.uid.isEmpty()) item.uid = *uid;
        }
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
