// The server store: the address books and calendars of an address-book and calendar server (CardDAV,
// CalDAV) behind the item store. The collections are found from the server's address alone (its
// well-known addresses, then the user's principal and its address-book and calendar homes); a
// collection's id is its path on the server, an item's href its path too. A listing asks for ETags
// only, so an unchanged collection costs one request; items are read by multiget in batches, created
// by PUT with If-None-Match: * and replaced by PUT with If-Match, the server's 412 being the
// conflict. Every href the server names must lie inside the collection asked about (and every
// collection on its host), so a hostile server cannot make the store read or write anywhere else.
#pragma once

#include "davclient.h"
#include "davxml.h"
#include "itemstore.h"

#include <QHash>
#include <QUrl>

#include <functional>

namespace qv::sync {

struct DavAccount {
    QUrl address;   // the server's address (http or https), as the user gave it
    QString user;   // the account name
    QString password;
    QString caFile; // PEM certificates trusted besides the system's; empty for none
};

class DavStore final : public ItemStore {
public:
    static constexpr int kBatch = 50; // hrefs per multiget

    explicit DavStore(DavAccount account, dav::DavLimits limits = {});

    [[nodiscard]] bool collections(QList<StoreCollection>* out, QString* error) override;
    // Refused: a server's collections are made on the server.
    [[nodiscard]] bool createCollection(const QString& id, const QString& name, QString* error) override;
    [[nodiscard]] bool items(const QString& collection, QList<StoreItemRef>* out, QString* error) override;
    [[nodiscard]] StoreResult fetch(const QString& collection, const QString& href, QByteArray* data, QString* etag,
                                    QString* error) override;
    [[nodiscard]] bool fetchMany(const QString& collection, const QStringList& hrefs, QList<StoreFetched>* out,
                                 QString* error) override;
    [[nodiscard]] StoreResult create(const QString& collection, ItemKind kind, const QString& uid,
                                     const QByteArray& data, StoreItemRef* created, QString* error) override;
    [[nodiscard]] StoreResult replace(const QString& collection, const QString& href, const QString& etag,
                                      const QByteArray& data, QString* newEtag, QString* error) override;
    [[nodiscard]] StoreResult remove(const QString& collection, const QString& href, const QString& etag,
                                     QString* error) override;
    [[nodiscard]] QStringList warnings() const override { return m_warnings; }
    [[nodiscard]] bool storeFailed() const override { return m_storeFailed; }

    // Exchanges sent so far, in all or of one method ("PROPFIND", "REPORT", "PUT").
    [[nodiscard]] int requests(const QByteArray& method = {}) const { return m_client.sent(method); }
    // Called when the server refuses the login, so the password the session holds can be forgotten.
    void setOnUnauthorized(std::function<void()> onUnauthorized) { m_onUnauthorized = std::move(onUnauthorized); }

private:
    struct Collection {
        QUrl url;
        QList<ItemKind> kinds;
    };

    [[nodiscard]] bool discover(QString* error);
    [[nodiscard]] bool exchange(const QByteArray& method, const QUrl& url, const QByteArray& body, const QByteArray& depth,
                                const QList<QPair<QByteArray, QByteArray>>& headers, dav::DavAnswer* answer,
                                QString* error);
    [[nodiscard]] bool multiStatus(const QByteArray& method, const QUrl& url, const QByteArray& body,
                                   const QByteArray& depth, QList<dav::DavResponse>* out, QUrl* answeredAt,
                                   QString* error, int* status = nullptr);
    // The collection's URL when id is a path on the server, else empty with the reason.
    [[nodiscard]] QUrl collectionUrl(const QString& id, QString* error) const;
    // The item's URL when href names one item directly inside collection, else empty.
    [[nodiscard]] static QUrl itemUrl(const QUrl& collection, const QString& href);
    [[nodiscard]] QString outside(const QString& href, const QUrl& where) const;
    [[nodiscard]] QString server() const;
    [[nodiscard]] QList<ItemKind> kindsOf(const QString& collection) const;

    DavAccount m_account;
    dav::DavClient m_client;
    bool m_discovered = false;
    QList<QUrl> m_homes;
    QHash<QString, QList<ItemKind>> m_kinds; // by collection id, from the last collections() or items()
    QStringList m_warnings;
    std::function<void()> m_onUnauthorized;
    bool m_storeFailed = false; // of the last exchange
};

} // namespace qv::sync
