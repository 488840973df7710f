// The server store: the address books and calendars of an address-book and calendar server (CardDAV,
// CalDAV) behind the item store. The collections are found from the server's address alone (its
// well-known addresses, then the user's principal and its address-book and calendar homes); a
// collection's id is its path on the server, an item's href its path too. A listing asks whether
// anything changed since the last one (the collection's CTag), then what did (a sync-collection
// token), so an unchanged collection costs one small request; items are read by multiget, as few as the answer's bound allows, created
// by PUT with If-None-Match: * and replaced by PUT with If-Match, the server's 412 being the
// conflict. Every href the server names must lie inside the collection asked about (and every
// collection on its host), so a hostile server cannot make the store read or write anywhere else.
#pragma once

#include <optional>

#include "davclient.h"
#include "davstate.h"
#include "davxml.h"
#include "itemstore.h"

#include <QHash>
#include <QUrl>

#include <functional>
#include <memory>

namespace qv::sync {

namespace dav {
struct TokenProbe; // a token asked for after a listing, on a thread of its own (davstore.cpp)
}

struct DavAccount {
    QUrl address;   // the server's address (http or https), as the user gave it
    QString user;   // the account name
    QString password;
    QString caFile; // PEM certificates trusted besides the system's; empty for none
    // Where what the store learned of the server (collections, listings and their tokens) is kept
    // between runs and sessions; empty: this store object alone keeps it.
    QString stateFolder = {};
    // Collections answered from that state, found again only when a collection is gone or moved;
    // false: every collections() asks the server (the dialogs that show them).
    bool knownCollections = false;
};

class DavStore final : public ItemStore {
public:
    // Hrefs per multiget at most: a server composes its whole answer before the first byte, which
    // for thousands of items can outlast the exchange's idle bound.
    static constexpr int kMaxBatch = 1000;
    // A sync token longer than this is not kept: it would go back in every request.
    static constexpr qsizetype kMaxToken = 4096;
    // An item's guessed size where neither the listing nor an earlier read gave it.
    static constexpr qint64 kUnknownSize = 2048;

    explicit DavStore(DavAccount account, dav::DavLimits limits = {});
    // Starts the token probes the run's listings asked for and does not wait for them: each keeps
    // its token in the state itself.
    ~DavStore() override;
    DavStore(const DavStore&) = delete;
    DavStore& operator=(const DavStore&) = delete;

    [[nodiscard]] bool collections(QList<StoreCollection>* out, QString* error) override;
    // Refused: a server's collections are made on the server.
    [[nodiscard]] bool createCollection(const QString& id, const QString& name, QString* error) override;
    // Begins the listing's first exchange (the CTag, or the report of changes since the kept token),
    // which items() then takes up.
    void prepareListing(const QString& collection) override;
    [[nodiscard]] bool items(const QString& collection, QList<StoreItemRef>* out, QString* error) override;
    [[nodiscard]] StoreResult fetch(const QString& collection, const QString& href, QByteArray* data, QString* etag,
                                    QString* error) override;
    [[nodiscard]] bool fetchMany(const QString& collection, const QStringList& hrefs, QList<StoreFetched>* out,
                                 QString* error) override;
    // Each carried item at once, each multiget's items as its answer is read.
    [[nodiscard]] bool fetchEach(const QString& collection, const QStringList& hrefs, const std::function<void(StoreFetched&)>& take,
                                 QString* error) override;
    [[nodiscard]] StoreResult create(const QString& collection, ItemKind kind, const QString& uid,
                                     const QByteArray& data, StoreItemRef* created, QString* error) override;
    [[nodiscard]] StoreResult replace(const QString& collection, const QString& href, const QString& etag,
                                      const QByteArray& data, QString* newEtag, QString* error) override;
    [[nodiscard]] StoreResult remove(const QString& collection, const QString& href, const QString& etag,
                                     QString* error) override;
    [[nodiscard]] QStringList warnings() const override { return m_warnings; }
    [[nodiscard]] bool storeFailed() const override { return m_storeFailed; }

    // Exchanges sent so far, in all or of one method ("PROPFIND", "REPORT", "PUT"), the token probes
    // this store started among them (one still under way as its one request; one not started yet,
    // none).
    [[nodiscard]] int requests(const QByteArray& method = {}) const;
    // The tokens this store's listings want asked for now, waited for and kept (a write of the
    // collection does it too).
    void keepTokens() { settleTokens({}, true); }
    // Every token probe of this process waited for (the benchmark's pause between runs, a test's).
    static void waitForTokens();
    // For the tests: called between a first listing and the start of its token probe, so a change can
    // be made exactly there.
    void setBetweenListingAndToken(std::function<void()> hook) { m_betweenListingAndToken = std::move(hook); }
    // Called when the server refuses the login, so the password the session holds can be forgotten.
    void setOnUnauthorized(std::function<void()> onUnauthorized) { m_onUnauthorized = std::move(onUnauthorized); }

private:
    struct Collection {
        QUrl url;
        QList<ItemKind> kinds;
    };

    [[nodiscard]] bool discover(QString* error);
    // A PUT or DELETE of an item under its ETag, the answer's status taken as the store's result.
    [[nodiscard]] StoreResult changeUnder(const QByteArray& method, const QString& collection, const QString& href,
                                          const QString& etag, const QByteArray& data, const QByteArray& type,
                                          dav::DavAnswer* answer, QUrl* target, QString* error);
    [[nodiscard]] static QList<QPair<QByteArray, QByteArray>> headersOf(const QByteArray& method, const QByteArray& body,
                                                                       const QByteArray& depth,
                                                                       const QList<QPair<QByteArray, QByteArray>>& headers);
    // The sync-collection request's body for the changes since listing's token.
    [[nodiscard]] QByteArray syncBody(const QString& collection, const dav::CachedListing& listing) const;
    // An exchange whose multi-status answer is read into found part by part as it arrives, never
    // held whole; unreadable gets the reason when a 207 answer is not one (answer's body stays empty).
    [[nodiscard]] bool exchangeRead(const QByteArray& method, const QUrl& url, const QByteArray& body, const QByteArray& depth,
                                    dav::DavAnswer* answer, QList<dav::DavResponse>* found, QString* unreadable,
                                    QString* error);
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
    enum class Sync { Done, Refused, Failed };
    // The changes since listing->syncToken (empty: every member) applied to listing.
    [[nodiscard]] Sync syncReport(const QString& collection, const QUrl& url, dav::CachedListing* listing, QString* error);
    // The token of the kept listing of collection (a listing by PROPFIND has none) is asked for on a
    // second connection and thread, once the run is done with the server (launchProbes: at the
    // store's end, or before a write of the collection, which waits for it so the token is not of the
    // store's own change): a server that keeps a history for its token (radicale writes a file per
    // item the first time) works at it after the run, which never waits for it, instead of beside
    // the run's own reads. The probe keeps the token into the state only when it is known to stand
    // for the listing: the same CTag, or the same ETags where the server has no CTag.
    void startProbe(const QString& collection, const QUrl& url, const dav::CachedListing& listing);
    // The probes asked for (of collection; all: empty) started, unless one of this process is under
    // way for the same state already.
    void launchProbes(const QString& collection);
    // This store's probes that have ended folded in; with wait, those of collection (all: empty) waited
    // for first: before a write, so the token stands for the listing and not for the store's own change.
    void settleTokens(const QString& collection, bool wait);
    // A full listing by PROPFIND, with the collection's CTag.
    [[nodiscard]] bool propfindListing(const QString& collection, const QUrl& url, dav::CachedListing* listing,
                                       QString* error);
    // A full listing of an address book by the addressbook-query report, its CTag asked first (so the
    // listing is at least as new as it) unless ctag holds one this run read already; Refused where the
    // server has no such report. withData: the cards' data carried for fetchMany (asked again without
    // it when the answer is over its bounds).
    [[nodiscard]] Sync queryListing(const QString& collection, const QUrl& url, const std::optional<QString>& ctag,
                                    bool withData, dav::CachedListing* listing, QString* error);
    // The same for a calendar by the calendar-query report, its members' data carried for fetchMany
    // (asked again without it when the answer is over its bounds).
    [[nodiscard]] Sync calendarQueryListing(const QString& collection, const QUrl& url, const std::optional<QString>& ctag,
                                            dav::CachedListing* listing, QString* error);
    // A listing report's answer (already exchanged) into listing: Refused when the server has no such
    // report; the members' data kept in m_carried when they came with it.
    [[nodiscard]] Sync queryAnswer(const QString& collection, const QUrl& url, const dav::DavAnswer& answer,
                                   QList<dav::DavResponse> found, const QString& unreadable, const QString& ctag,
                                   dav::CachedListing* listing, QString* error);
    // The members of a listing answered at here into listing's items; false on one outside it.
    [[nodiscard]] bool listMembers(const QUrl& here, const QList<dav::DavResponse>& members, const QList<ItemKind>& kinds,
                                   dav::CachedListing* listing, QString* error);
    // The collection's CTag by a PROPFIND of depth 0; empty when it has none.
    [[nodiscard]] bool collectionTag(const QString& collection, const QUrl& url, QString* ctag, QString* error);
    [[nodiscard]] ItemKind kindOfMember(const QString& path, const QString& contentType,
                                        const QList<ItemKind>& kinds) const;
    // Discovery is done again after a collection was found gone or moved.
    void forgetCollections();
    dav::ServerState& state();
    // The state kept by others since (another store object of the account, a probe, another process).
    void reloadState();
    // Changes the kept state by change alone, so what other objects kept meanwhile stays.
    void changeState(const std::function<void(dav::ServerState&)>& change);
    // The writes of this store to a collection whose listing's token is still to be asked for: the
    // probe asks it after them, over the listing as they left it.
    struct Written {
        QHash<QString, dav::CachedItem> items; // by decoded path; an empty ETag: removed
        bool unknown = false;                  // a write whose new ETag the server did not give
    };
    void beforeWrite(const QString& collection);
    void wrote(const QString& collection, const QString& href, const QString& etag, ItemKind kind, qint64 size, bool gone = false);
    // The kept listing brought to what the writes left and the probe turned to ask by its ETags;
    // false when it is not to be asked (a write's ETag unknown, or the listing kept meanwhile is
    // another).
    [[nodiscard]] bool afterWrites(dav::TokenProbe& probe, const Written& written);
    [[nodiscard]] bool fetchBatch(const QString& collection, const QUrl& url, const QStringList& batch, bool contacts,
                                  QList<StoreFetched>* out, QString* error);

    DavAccount m_account;
    dav::DavClient m_client;
    bool m_discovered = false;
    QList<QUrl> m_homes;
    QHash<QString, QList<ItemKind>> m_kinds; // by collection id, from the last collections() or items()
    QHash<QString, qint64> m_sizes;          // item sizes by href, from the listings
    // The items whose data the last listing's answer carried (by decoded path), each handed out once
    // by fetchMany under the ETag it came with instead of being asked for again.
    struct Carried {
        QString etag;
        QByteArray data;
    };
    QHash<QString, Carried> m_carried;
    QString m_stateKey;
    bool m_stateLoaded = false;
    dav::ServerState m_state;
    QStringList m_warnings;
    QList<QByteArray> m_probes; // the methods the ended token probes sent, counted with the store's
    QHash<QString, std::shared_ptr<dav::TokenProbe>> m_wanted; // not started yet, by collection
    QHash<QString, Written> m_written;                        // by collection, while its probe is wanted
    QList<std::shared_ptr<dav::TokenProbe>> m_started;        // started and not folded in yet
    std::function<void()> m_onUnauthorized;
    std::function<void()> m_betweenListingAndToken;
    bool m_storeFailed = false; // of the last exchange
};

} // namespace qv::sync
