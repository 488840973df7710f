// The item store the transfers read and write: collections of contacts, tasks or events, each item a
// vCard or a VCALENDAR addressed by its href (never by position) and versioned by an ETag. An item is
// created once (refused when it exists), replaced only while the caller's ETag is still the item's,
// and never deleted: removing a user's data in another program is not the transfer's to decide.
// Errors carry the store's own text. The folder store reads every item to list it; a server store
// lists hrefs and ETags only (its listing leaves uid empty), so a caller reads what it needs with
// fetchMany(), which a server store answers in a few batched requests.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qv::sync {

enum class ItemKind { Contact, Task, Event };

struct StoreCollection {
    QString id;   // stable within the store
    QString name; // shown to the user
    QList<ItemKind> kinds; // empty: the collection takes any kind
    friend bool operator==(const StoreCollection&, const StoreCollection&) = default;
};

struct StoreItemRef {
    QString href;
    QString etag;
    QString uid; // empty where the store lists without reading the item (a server store)
    ItemKind kind = ItemKind::Contact;
    friend bool operator==(const StoreItemRef&, const StoreItemRef&) = default;
};

enum class StoreResult { Ok, Exists, Conflict, Missing, Failed };

// One item read by fetchMany().
struct StoreFetched {
    QString href;
    StoreResult result = StoreResult::Failed;
    QByteArray data;
    QString etag;
    QString error;
};

class ItemStore {
public:
    virtual ~ItemStore() = default;

    [[nodiscard]] virtual bool collections(QList<StoreCollection>* out, QString* error) = 0;
    [[nodiscard]] virtual bool createCollection(const QString& id, const QString& name, QString* error) = 0;
    // Told that items(collection) comes next, after the caller's own reads: a server store asks its
    // first question of the listing now, so the server answers while the caller works.
    virtual void prepareListing(const QString& collection) { Q_UNUSED(collection); }
    // The items of a collection; an item the store cannot read is left out (see warnings()).
    [[nodiscard]] virtual bool items(const QString& collection, QList<StoreItemRef>* out, QString* error) = 0;
    [[nodiscard]] virtual StoreResult fetch(const QString& collection, const QString& href, QByteArray* data,
                                            QString* etag, QString* error) = 0;
    // The items of hrefs, one answer per href in the same order; false (with error) only when the
    // store could not be asked at all. The default reads them one by one with fetch().
    [[nodiscard]] virtual bool fetchMany(const QString& collection, const QStringList& hrefs, QList<StoreFetched>* out,
                                         QString* error)
    {
        Q_UNUSED(error);
        out->clear();
        for (const QString& href : hrefs) {
            StoreFetched f;
            f.href = href;
            f.result = fetch(collection, href, &f.data, &f.etag, &f.error);
            *out << f;
        }
        return true;
    }
    // The same items handed to take one at a time as they are read (in any order), each let go once
    // taken, so a caller that parses what it needs never holds every item's bytes at once; false
    // (with error) only when the store could not be asked. The default reads them all with
    // fetchMany() first.
    [[nodiscard]] virtual bool fetchEach(const QString& collection, const QStringList& hrefs,
                                         const std::function<void(StoreFetched&)>& take, QString* error)
    {
        QList<StoreFetched> all;
        if (!fetchMany(collection, hrefs, &all, error)) return false;
        for (StoreFetched& f : all) {
            take(f);
            f.data = QByteArray();
        }
        return true;
    }
    // A new item of the given UID; created gets its href and ETag.
    [[nodiscard]] virtual StoreResult create(const QString& collection, ItemKind kind, const QString& uid,
                                             const QByteArray& data, StoreItemRef* created, QString* error) = 0;
    // Replaces the item only while etag is its ETag (else Conflict); newEtag gets the new one.
    [[nodiscard]] virtual StoreResult replace(const QString& collection, const QString& href, const QString& etag,
                                              const QByteArray& data, QString* newEtag, QString* error) = 0;
    // Deletes the item only while etag is its ETag (else Conflict): one deleted on the other side is
    // not taken from a card somebody changed since.
    [[nodiscard]] virtual StoreResult remove(const QString& collection, const QString& href, const QString& etag,
                                             QString* error) = 0;
    // What the store skipped since it was opened, each fault once.
    [[nodiscard]] virtual QStringList warnings() const = 0;
    // The files the last listing of the collection left out, each "file: reason", said again by every
    // listing while the file stays as it is: what a run names as not taken.
    [[nodiscard]] virtual QStringList skipped(const QString& collection) const
    {
        Q_UNUSED(collection);
        return {};
    }
    // True when the last call failed for the store as a whole rather than for its one item: the server
    // not reached or not answering, the login refused, an answer refused. Every further call would fail
    // the same way, so a run stops there.
    [[nodiscard]] virtual bool storeFailed() const { return false; }
};

} // namespace qv::sync
