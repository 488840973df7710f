// The item store the transfers read and write: collections of contacts, tasks or events, each item a
// vCard or a VCALENDAR addressed by its href (never by position) and versioned by an ETag. An item is
// created once (refused when it exists), replaced only while the caller's ETag is still the item's,
// and never deleted: removing a user's data in another program is not the transfer's to decide.
// Errors carry the store's own text. The folder store is the first kind; network stores follow.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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
    QString uid;
    ItemKind kind = ItemKind::Contact;
    friend bool operator==(const StoreItemRef&, const StoreItemRef&) = default;
};

enum class StoreResult { Ok, Exists, Conflict, Missing, Failed };

class ItemStore {
public:
    virtual ~ItemStore() = default;

    [[nodiscard]] virtual bool collections(QList<StoreCollection>* out, QString* error) = 0;
    [[nodiscard]] virtual bool createCollection(const QString& id, const QString& name, QString* error) = 0;
    // The items of a collection; an item the store cannot read is left out (see warnings()).
    [[nodiscard]] virtual bool items(const QString& collection, QList<StoreItemRef>* out, QString* error) = 0;
    [[nodiscard]] virtual StoreResult fetch(const QString& collection, const QString& href, QByteArray* data,
                                            QString* etag, QString* error) = 0;
    // A new item of the given UID; created gets its href and ETag.
    [[nodiscard]] virtual StoreResult create(const QString& collection, ItemKind kind, const QString& uid,
                                             const QByteArray& data, StoreItemRef* created, QString* error) = 0;
    // Replaces the item only while etag is its ETag (else Conflict); newEtag gets the new one.
    [[nodiscard]] virtual StoreResult replace(const QString& collection, const QString& href, const QString& etag,
                                              const QByteArray& data, QString* newEtag, QString* error) = 0;
    // What the store skipped since it was opened, each fault once.
    [[nodiscard]] virtual QStringList warnings() const = 0;
};

} // namespace qv::sync
