// Hrefs are compared decoded, after the URL's own resolution has removed "." and ".." segments, so
// "/a/b/../../x" or "%2e%2e" cannot step out of a collection and "%2F" cannot hide a second segment.
// The item kind comes from the listing (the calendar item's content type names its component, the
// collection's own entry its kinds), so listing never reads an item.
#include "davstore.h"

#include "davxml.h"
#include "folderstore.h"
#include "synctexts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <atomic>

#include <utility>

#include <algorithm>

namespace qv::sync {

using dav::DavAnswer;
using dav::DavResponse;
using dav::kCalDavNs;
using dav::kCardDavNs;
using dav::kDavNs;

namespace {

QString decodedPath(const QUrl& url)
{
    return url.path(QUrl::FullyDecoded);
}

QUrl asFolder(QUrl url)
{
    if (!url.path().endsWith(u'/')) url.setPath(url.path(QUrl::FullyEncoded) + u'/', QUrl::StrictMode);
    return url;
}

QList<ItemKind> kindsOfEntry(const DavResponse& r)
{
    if (r.addressBook) return {ItemKind::Contact};
    if (!r.calendar) return {};
    if (r.components.isEmpty()) return {ItemKind::Task, ItemKind::Event};
    QList<ItemKind> kinds;
    if (r.components.contains(QStringLiteral("VTODO"))) kinds << ItemKind::Task;
    if (r.components.contains(QStringLiteral("VEVENT"))) kinds << ItemKind::Event;
    return kinds;
}

QString lastSegment(const QUrl& url)
{
    const QStringList parts = decodedPath(url).split(u'/', Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

} // namespace

DavStore::DavStore(DavAccount account, dav::DavLimits limits)
    : m_account(std::move(account)), m_client(m_account.address, m_account.user, m_account.password, m_account.caFile, limits)
{
}

QString DavStore::server() const
{
    return m_account.address.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery);
}

QString DavStore::outside(const QString& href, const QUrl& where) const
{
    return syncText(510, {server(), href.left(200), where.toDisplayString(QUrl::RemoveUserInfo)});
}

QList<QPair<QByteArray, QByteArray>> DavStore::headersOf(const QByteArray& method, const QByteArray& body, const QByteArray& depth,
                                                        const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QList<QPair<QByteArray, QByteArray>> all = headers;
    if (!depth.isEmpty()) all << qMakePair(QByteArray("Depth"), depth);
    if (!body.isEmpty() && method != "PUT")
        all << qMakePair(QByteArray("Content-Type"), QByteArray("application/xml; charset=utf-8"));
    return all;
}

bool DavStore::exchange(const QByteArray& method, const QUrl& url, const QByteArray& body, const QByteArray& depth,
                        const QList<QPair<QByteArray, QByteArray>>& headers, DavAnswer* answer, QString* error)
{
    m_storeFailed = false;
    if (m_client.send(method, url, body, headersOf(method, body, depth, headers), answer, error)) return true;
    // Whatever made the exchange fail (no answer, the login refused, an answer refused) is the
    // server's, not the item's.
    m_storeFailed = true;
    if (m_client.failure() == dav::DavFailure::Unauthorized && m_onUnauthorized) m_onUnauthorized();
    return false;
}

bool DavStore::exchangeRead(const QByteArray& method, const QUrl& url, const QByteArray& body, const QByteArray& depth,
                            DavAnswer* answer, QList<DavResponse>* found, QString* unreadable, QString* error)
{
    found->clear();
    unreadable->clear();
    dav::MultiStatusReader reader([found](DavResponse& r) { *found << std::move(r); });
    m_storeFailed = false;
    const auto part = [&reader](const QByteArray& chunk) { return reader.feed(chunk); };
    if (!m_client.send(method, url, body, headersOf(method, body, depth, {}), answer, error, part)) {
        m_storeFailed = true;
        if (m_client.failure() == dav::DavFailure::Unauthorized && m_onUnauthorized) m_onUnauthorized();
        found->clear();
        return false;
    }
    if (answer->status == 207 && !reader.finish()) {
        *unreadable = reader.error();
        found->clear();
    }
    return true;
}

bool DavStore::multiStatus(const QByteArray& method, const QUrl& url, const QByteArray& body, const QByteArray& depth,
                           QList<DavResponse>* out, QUrl* answeredAt, QString* error, int* status)
{
    DavAnswer answer;
    if (!exchange(method, url, body, depth, {}, &answer, error)) return false;
    if (status) *status = answer.status;
    // A listing or a read that is not answered as one is the server's fault, not an item's.
    if (answer.status != 207) {
        m_storeFailed = true;
        *error = syncText(511, {server(), QString::number(answer.status), QString::fromLatin1(method),
                                url.toDisplayString(QUrl::RemoveUserInfo)});
        return false;
    }
    if (answeredAt) *answeredAt = answer.url;
    QString why;
    if (!dav::readMultiStatus(answer.body, out, &why)) {
        m_storeFailed = true;
        *error = syncText(509, {server(), why});
        return false;
    }
    return true;
}

bool DavStore::discover(QString* error)
{
    if (m_discovered) return true;
    const QUrl address = m_account.address;
    if (const QString why = m_client.sendable(address); !why.isEmpty()) {
        *error = why;
        return false;
    }
    const QByteArray principalBody = dav::propfindBody({{kDavNs, "current-user-principal"}});
    QList<QUrl> starts;
    if (address.path().isEmpty() || address.path() == u"/") {
        starts << address.resolved(QUrl(QStringLiteral("/.well-known/carddav")))
               << address.resolved(QUrl(QStringLiteral("/.well-known/caldav")));
    }
    starts << asFolder(address.path().isEmpty() ? address.resolved(QUrl(QStringLiteral("/"))) : address);

    QUrl principal;
    for (const QUrl& start : starts) {
        QList<DavResponse> found;
        QUrl at;
        QString why;
        if (!multiStatus("PROPFIND", start, principalBody, "0", &found, &at, &why)) {
            // A refused login or an answer refused as hostile ends the discovery; a missing
            // well-known address only moves on to the next start.
            if (m_client.failure() != dav::DavFailure::None) {
                *error = why;
                return false;
            }
            continue;
        }
        for (const DavResponse& r : found) {
            if (r.principal.isEmpty()) continue;
            const QUrl candidate = at.resolved(QUrl(r.principal.first()));
            if (!m_client.sameHost(candidate)) {
                *error = outside(r.principal.first(), address);
                return false;
            }
            principal = asFolder(candidate);
            break;
        }
        if (!principal.isEmpty()) break;
    }

    m_homes.clear();
    if (principal.isEmpty()) {
        // A server without principals: its address is the home of its collections.
        m_homes << starts.last();
    } else {
        QList<DavResponse> found;
        QUrl at;
        if (!multiStatus("PROPFIND", principal,
                         dav::propfindBody({{kCardDavNs, "addressbook-home-set"}, {kCalDavNs, "calendar-home-set"}}), "0",
                         &found, &at, error)) {
            return false;
        }
        for (const DavResponse& r : found) {
            for (const QString& href : r.addressBookHomes + r.calendarHomes) {
                const QUrl home = asFolder(at.resolved(QUrl(href)));
                if (!m_client.sameHost(home)) {
                    *error = outside(href, address);
                    return false;
                }
                if (!m_homes.contains(home)) m_homes << home;
            }
        }
        if (m_homes.isEmpty()) m_homes << principal;
    }
    m_discovered = true;
    return true;
}

dav::ServerState& DavStore::state()
{
    if (!m_stateLoaded) {
        m_stateLoaded = true;
        m_stateKey = dav::serverStateKey(
            m_account.address.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment),
            m_account.user);
        if (!m_account.stateFolder.isEmpty()) m_state = dav::loadServerState(m_stateKey, m_account.stateFolder);
    }
    return m_state;
}

void DavStore::reloadState()
{
    if (m_stateLoaded && !m_account.stateFolder.isEmpty()) m_state = dav::loadServerState(m_stateKey, m_account.stateFolder);
}

void DavStore::changeState(const std::function<void(dav::ServerState&)>& change)
{
    if (m_account.stateFolder.isEmpty()) {
        change(state());
        return;
    }
    (void)state();
    m_state = dav::updateServerState(m_stateKey, m_account.stateFolder, change);
}

void DavStore::forgetCollections()
{
    m_discovered = false;
    changeState([](dav::ServerState& s) {
        s.homes.clear();
        s.collections.clear();
    });
}

bool DavStore::collections(QList<StoreCollection>* out, QString* error)
{
    out->clear();
    if (m_account.knownCollections && !state().homes.isEmpty() && !state().collections.isEmpty()) {
        // Checked as the server's own answer would be: every collection a path of this host.
        QString why;
        bool sound = true;
        for (const StoreCollection& c : std::as_const(state().collections)) sound = sound && !collectionUrl(c.id, &why).isEmpty();
        if (sound) {
            *out = state().collections;
            for (const StoreCollection& c : std::as_const(*out)) m_kinds.insert(c.id, c.kinds);
            return true;
        }
    }
    if (!discover(error)) return false;
    const QByteArray body = dav::propfindBody(
        {{kDavNs, "resourcetype"}, {kDavNs, "displayname"}, {kCalDavNs, "supported-calendar-component-set"}});
    QSet<QString> seen;
    for (const QUrl& home : std::as_const(m_homes)) {
        QList<DavResponse> found;
        QUrl at;
        if (!multiStatus("PROPFIND", home, body, "1", &found, &at, error)) return false;
        for (const DavResponse& r : found) {
            const QUrl url = asFolder(at.resolved(QUrl(r.href)));
            if (!m_client.sameHost(url) || !decodedPath(url).startsWith(decodedPath(home))) {
                *error = outside(r.href, home);
                out->clear();
                return false;
            }
            const QList<ItemKind> kinds = kindsOfEntry(r);
            const QString id = url.path(QUrl::FullyEncoded);
            if (kinds.isEmpty() || seen.contains(id)) continue;
            seen.insert(id);
            m_kinds.insert(id, kinds);
            *out << StoreCollection{id, r.displayName.isEmpty() ? lastSegment(url) : r.displayName, kinds};
        }
    }
    std::sort(out->begin(), out->end(), [](const StoreCollection& a, const StoreCollection& b) { return a.id < b.id; });
    if (out->isEmpty()) {
        *error = syncText(512, {m_account.address.toDisplayString(QUrl::RemoveUserInfo)});
        return false;
    }
    changeState([&](dav::ServerState& s) {
        s.homes.clear();
        for (const QUrl& home : std::as_const(m_homes)) s.homes << home.toString();
        s.collections = *out;
        // The listings of collections no longer there are dropped with them.
        for (auto it = s.listings.begin(); it != s.listings.end();) {
            if (seen.contains(it.key())) ++it;
            else it = s.listings.erase(it);
        }
    });
    return true;
}

bool DavStore::createCollection(const QString& id, const QString& name, QString* error)
{
    Q_UNUSED(id);
    Q_UNUSED(name);
    *error = syncText(513, {server()});
    return false;
}

QUrl DavStore::collectionUrl(const QString& id, QString* error) const
{
    // An id is a path of the store's own host: never a URL of another, never a step upwards.
    const QUrl relative(id, QUrl::StrictMode);
    const QUrl url = asFolder(m_account.address.resolved(relative));
    if (!id.startsWith(u'/') || !relative.isRelative() || relative.hasQuery() || relative.hasFragment()
        || !url.isValid() || decodedPath(url) != decodedPath(asFolder(QUrl(id)))) {
        *error = syncText(31, {id});
        return {};
    }
    return url;
}

QUrl DavStore::itemUrl(const QUrl& collection, const QString& href)
{
    const QUrl given(href);
    if (!given.isValid() || given.hasQuery() || given.hasFragment()) return {};
    const QUrl url = collection.resolved(given);
    if (url.scheme() != collection.scheme() || url.host().compare(collection.host(), Qt::CaseInsensitive) != 0
        || url.port() != collection.port()) {
        return {};
    }
    const QString base = decodedPath(collection);
    const QString path = decodedPath(url);
    if (!path.startsWith(base)) return {};
    const QString name = path.mid(base.size());
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\')
        || name.contains(QChar(0))) {
        return {};
    }
    return url;
}

QList<ItemKind> DavStore::kindsOf(const QString& collection) const
{
    return m_kinds.value(collection);
}

ItemKind DavStore::kindOfMember(const QString& path, const QString& contentType, const QList<ItemKind>& kinds) const
{
    const QString type = contentType.toLower();
    if (type.startsWith(u"text/vcard") || path.endsWith(u".vcf", Qt::CaseInsensitive)) return ItemKind::Contact;
    if (type.contains(u"component=vtodo")) return ItemKind::Task;
    if (type.contains(u"component=vevent")) return ItemKind::Event;
    return kinds.size() == 1 ? kinds.first() : ItemKind::Event;
}

namespace {

// The changed members' data comes in the same answer where the collection holds one kind (the run
// reads nearly all of them), saving the server a second pass over them; a server that does not send
// it leaves them to the multigets, and one answer over the bound is asked again without.
dav::SyncData syncData(const QList<ItemKind>& described, const dav::CachedListing& listing)
{
    // A collection not described yet: the kind its members were listed as.
    QList<ItemKind> held = listing.kinds.isEmpty() ? described : listing.kinds;
    if (held.isEmpty() && !listing.items.isEmpty()) {
        held = {listing.items.first().kind};
        for (const dav::CachedItem& i : listing.items) {
            if (i.kind != held.first()) held.clear();
            if (held.isEmpty()) break;
        }
    }
    if (held.size() != 1) return dav::SyncData::None;
    return held.first() == ItemKind::Contact ? dav::SyncData::Contacts : dav::SyncData::Calendar;
}

} // namespace

QByteArray DavStore::syncBody(const QString& collection, const dav::CachedListing& listing) const
{
    return dav::syncCollectionBody(listing.syncToken, syncData(kindsOf(collection), listing));
}

DavStore::Sync DavStore::syncReport(const QString& collection, const QUrl& url, dav::CachedListing* listing, QString* error)
{
    // A server may answer part of the changes (507 on the collection itself) and a new token: asked
    // again from there, a bounded number of times.
    constexpr int kMaxRounds = 64;
    QHash<QString, qsizetype> place; // decoded path -> index in listing->items
    if (listing->syncToken.isEmpty()) listing->items.clear();
    for (qsizetype i = 0; i < listing->items.size(); ++i) place.insert(QUrl::fromPercentEncoding(listing->items.at(i).href.toUtf8()), i);
    const QList<ItemKind> kinds = listing->kinds.isEmpty() ? kindsOf(collection) : listing->kinds;
    dav::SyncData data = syncData(kindsOf(collection), *listing);
    QSet<QString> removed;
    for (int round = 0; round < kMaxRounds; ++round) {
        DavAnswer answer;
        if (!exchange("REPORT", url, dav::syncCollectionBody(listing->syncToken, data), "0", {}, &answer, error)) {
            if (data == dav::SyncData::None
                || (m_client.failure() != dav::DavFailure::TooLarge && m_client.failure() != dav::DavFailure::Timeout))
                return Sync::Failed;
            data = dav::SyncData::None;
            m_storeFailed = false;
            error->clear();
            --round;
            continue;
        }
        if (answer.status == 404) {
            forgetCollections();
            *error = syncText(31, {collection});
            m_storeFailed = true;
            return Sync::Failed;
        }
        if (answer.status != 207) return Sync::Refused; // no such report, or the token refused
        if (decodedPath(asFolder(answer.url)) != decodedPath(url)) forgetCollections(); // moved: found again next time
        QList<DavResponse> found;
        QString token;
        QString why;
        const bool read = dav::readMultiStatus(answer.body, &found, &why, {}, &token);
        answer.body = QByteArray(); // the members hold what it said
        if (!read) {
            m_storeFailed = true;
            *error = syncText(509, {server(), why});
            return Sync::Failed;
        }
        const QUrl here = url;
        bool truncated = false;
        for (DavResponse& r : found) {
            const QUrl entry = here.resolved(QUrl(r.href));
            if (decodedPath(asFolder(entry)) == decodedPath(here)) {
                truncated = truncated || r.status == 507;
                continue;
            }
            const QUrl item = itemUrl(here, r.href);
            if (item.isEmpty()) {
                m_storeFailed = true;
                *error = outside(r.href, here);
                return Sync::Failed;
            }
            if (r.collection) continue;
            const QString path = item.path(QUrl::FullyEncoded);
            const QString key = decodedPath(item);
            const bool gone = r.status == 404 || !r.found;
            if (gone || r.etag.isEmpty()) {
                if (!gone) m_warnings << syncText(36, {path, QStringLiteral("no ETag")});
                if (place.contains(key)) removed.insert(key);
                continue;
            }
            removed.remove(key);
            if (r.found && !r.data.isEmpty()) {
                if (r.contentLength < 0) r.contentLength = r.data.size();
                m_carried.insert(key, {r.etag, std::move(r.data)});
            }
            dav::CachedItem cached{path, r.etag, kindOfMember(path, r.contentType, kinds), r.contentLength};
            if (const auto it = place.constFind(key); it != place.cend()) {
                // A changed item's size stays the guess of its last one where the server gives none.
                if (cached.size < 0) cached.size = listing->items.at(*it).size;
                listing->items[*it] = cached;
            } else {
                place.insert(key, listing->items.size());
                listing->items << cached;
            }
        }
        // A token beyond any server's use is not kept (the next run lists in full).
        listing->syncToken = token.size() <= kMaxToken ? token : QString();
        if (!truncated || listing->syncToken.isEmpty()) break;
    }
    if (!removed.isEmpty()) {
        QList<dav::CachedItem> kept;
        kept.reserve(listing->items.size());
        for (const dav::CachedItem& i : std::as_const(listing->items)) {
            if (!removed.contains(QUrl::fromPercentEncoding(i.href.toUtf8()))) kept << i;
        }
        listing->items = std::move(kept);
    }
    return Sync::Done;
}

bool DavStore::collectionTag(const QString& collection, const QUrl& url, QString* ctag, QString* error)
{
    QList<DavResponse> found;
    int status = 0;
    if (!multiStatus("PROPFIND", url, dav::propfindBody({{dav::kCalServerNs, "getctag"}}), "0", &found, nullptr, error, &status)) {
        if (status == 404) {
            forgetCollections();
            *error = syncText(31, {collection});
        }
        return false;
    }
    ctag->clear();
    for (const DavResponse& r : found) {
        if (!r.ctag.isEmpty()) *ctag = r.ctag;
    }
    return true;
}

bool DavStore::propfindListing(const QString& collection, const QUrl& url, dav::CachedListing* listing, QString* error)
{
    QList<DavResponse> found;
    QUrl at;
    int status = 0;
    const QByteArray body = dav::propfindBody({{kDavNs, "getetag"}, {kDavNs, "getcontenttype"}, {kDavNs, "getcontentlength"},
                                               {kDavNs, "resourcetype"}, {kCalDavNs, "supported-calendar-component-set"},
                                               {dav::kCalServerNs, "getctag"}});
    if (!multiStatus("PROPFIND", url, body, "1", &found, &at, error, &status)) {
        if (status == 404) {
            forgetCollections();
            *error = syncText(31, {collection});
        }
        return false;
    }
    const QUrl here = asFolder(at);
    if (decodedPath(here) != decodedPath(url)) forgetCollections();
    listing->items.clear();
    listing->ctag.clear();
    QList<ItemKind> kinds = kindsOf(collection);
    QList<DavResponse> members;
    for (const DavResponse& r : found) {
        const QUrl entry = here.resolved(QUrl(r.href));
        if (decodedPath(asFolder(entry)) == decodedPath(here)) {
            if (const QList<ItemKind> own = kindsOfEntry(r); !own.isEmpty()) kinds = own;
            listing->ctag = r.ctag;
            continue;
        }
        members << r;
    }
    listing->kinds = kinds;
    return listMembers(here, members, kinds, listing, error);
}

DavStore::Sync DavStore::queryListing(const QString& collection, const QUrl& url, const std::optional<QString>& known,
                                      bool withData, dav::CachedListing* listing, QString* error)
{
    QString ctag = known.value_or(QString());
    if (!known && !collectionTag(collection, url, &ctag, error)) return Sync::Failed;
    DavAnswer answer;
    QList<DavResponse> found;
    QString unreadable;
    if (!exchangeRead("REPORT", url, dav::addressbookQueryBody(withData), "1", &answer, &found, &unreadable, error)) {
        // An answer over the size or time bound: the ETags alone, the data left to the multigets.
        if (!withData || (m_client.failure() != dav::DavFailure::TooLarge && m_client.failure() != dav::DavFailure::Timeout))
            return Sync::Failed;
        m_storeFailed = false;
        error->clear();
        if (!exchangeRead("REPORT", url, dav::addressbookQueryBody(false), "1", &answer, &found, &unreadable, error)) return Sync::Failed;
    }
    return queryAnswer(collection, url, answer, std::move(found), unreadable, ctag, listing, error);
}

DavStore::Sync DavStore::calendarQueryListing(const QString& collection, const QUrl& url, const std::optional<QString>& known,
                                              dav::CachedListing* listing, QString* error)
{
    QString ctag = known.value_or(QString());
    if (!known && !collectionTag(collection, url, &ctag, error)) return Sync::Failed;
    DavAnswer answer;
    QList<DavResponse> found;
    QString unreadable;
    if (!exchangeRead("REPORT", url, dav::calendarQueryBody(true), "1", &answer, &found, &unreadable, error)) {
        // An answer over the size or time bound: the ETags alone, the data left to the multigets.
        if (m_client.failure() != dav::DavFailure::TooLarge && m_client.failure() != dav::DavFailure::Timeout) return Sync::Failed;
        m_storeFailed = false;
        error->clear();
        if (!exchangeRead("REPORT", url, dav::calendarQueryBody(false), "1", &answer, &found, &unreadable, error)) return Sync::Failed;
    }
    return queryAnswer(collection, url, answer, std::move(found), unreadable, ctag, listing, error);
}

DavStore::Sync DavStore::queryAnswer(const QString& collection, const QUrl& url, const DavAnswer& answer,
                                     QList<DavResponse> found, const QString& unreadable, const QString& ctag,
                                     dav::CachedListing* listing, QString* error)
{
    if (answer.status == 404) {
        forgetCollections();
        *error = syncText(31, {collection});
        m_storeFailed = true;
        return Sync::Failed;
    }
    if (answer.status != 207) return Sync::Refused;
    const QUrl here = asFolder(answer.url);
    if (decodedPath(here) != decodedPath(url)) forgetCollections();
    if (!unreadable.isEmpty()) {
        m_storeFailed = true;
        *error = syncText(509, {server(), unreadable});
        return Sync::Failed;
    }
    // The members kept in the answer's own list (a second list of thousands of responses would
    // add to the run's peak for nothing).
    const QString own = decodedPath(here);
    qsizetype kept = 0;
    for (qsizetype k = 0; k < found.size(); ++k) {
        DavResponse& r = found[k];
        // A server answering for the collection itself as well: not one of its items.
        if (decodedPath(asFolder(here.resolved(QUrl(r.href)))) == own) continue;
        if (r.found && !r.data.isEmpty() && !r.etag.isEmpty()) {
            // Handed out by fetchMany under the ETag it came with; an href outside the collection
            // fails the listing below.
            if (const QUrl item = itemUrl(here, r.href); !item.isEmpty() && !r.collection) {
                if (r.contentLength < 0) r.contentLength = r.data.size();
                m_carried.insert(decodedPath(item), {r.etag, std::move(r.data)});
            }
        }
        if (kept != k) found[kept] = std::move(r);
        ++kept;
    }
    found.resize(kept);
    listing->ctag = ctag;
    if (!listMembers(here, found, listing->kinds, listing, error)) {
        m_carried.clear();
        return Sync::Failed;
    }
    return Sync::Done;
}

bool DavStore::listMembers(const QUrl& here, const QList<DavResponse>& members, const QList<ItemKind>& kinds,
                           dav::CachedListing* listing, QString* error)
{
    listing->items.clear();
    listing->items.reserve(members.size());
    for (const DavResponse& r : members) {
        const QUrl item = itemUrl(here, r.href);
        if (item.isEmpty()) {
            *error = outside(r.href, here);
            listing->items.clear();
            return false;
        }
        if (r.collection) continue; // a collection inside a collection holds no item of this one
        const QString path = item.path(QUrl::FullyEncoded);
        if (r.etag.isEmpty()) {
            m_warnings << syncText(36, {path, QStringLiteral("no ETag")});
            continue;
        }
        listing->items << dav::CachedItem{path, r.etag, kindOfMember(path, r.contentType, kinds), r.contentLength};
    }
    return true;
}

namespace dav {

// A token asked for after a listing. Made by the store, then read and written by its thread alone
// until done; the store and the registry read it once done is set.
struct TokenProbe {
    QString stateKey;
    QString folder; // empty: the store object alone keeps its state (the store folds the result in)
    QString collection;
    QUrl url;
    QString ctag;                 // the listing's CTag; empty: the server gave none, so ETags compare
    QHash<QString, QString> etags; // the listing's, by decoded path, where it has no CTag
    // Asked after the store's own writes, by ETags: the collection's CTag read after the token, kept
    // with it where the server's token is still the same (no change in between).
    bool ctagAfter = false;
    // The result, set by the thread.
    QString token;           // kept: it stands for the listing
    QString ctagOfToken;     // with ctagAfter: the CTag of the token's state
    bool refused = false;    // the server has no sync-collection (answered, and no token)
    QList<QByteArray> sent;  // the methods its client sent
    std::atomic<bool> done{false};
    QPointer<QThread> thread;
};

} // namespace dav

namespace {

using dav::TokenProbe;

// The probes of this process under way. Never destroyed: a probe ending while the process exits
// still finds it.
struct Probes {
    QMutex lock;
    QList<std::shared_ptr<TokenProbe>> running;
};

Probes& probes()
{
    static auto* p = new Probes;
    return *p;
}

QList<std::shared_ptr<TokenProbe>> runningProbes()
{
    const QMutexLocker lock(&probes().lock);
    return probes().running;
}

// At the application's end a probe still under way is stopped (its exchange ends at once) and waited
// for, so no thread outlives what it uses.
void stopProbes()
{
    for (const std::shared_ptr<TokenProbe>& p : runningProbes()) {
        if (p->thread) {
            p->thread->quit();
            p->thread->wait(5000);
        }
    }
}

// Waited for with the events going on (this thread's own servers and windows keep answering).
void waitFor(const std::shared_ptr<TokenProbe>& p)
{
    if (p->done || !p->thread) return;
    QEventLoop loop;
    QObject::connect(p->thread.data(), &QThread::finished, &loop, &QEventLoop::quit);
    if (!p->done && p->thread && !p->thread->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QHash<QString, QString> etagsOf(const dav::CachedListing& listing)
{
    QHash<QString, QString> out;
    out.reserve(listing.items.size());
    for (const dav::CachedItem& i : listing.items) out.insert(QUrl::fromPercentEncoding(i.href.toUtf8()), i.etag);
    return out;
}

// Whether two listings are known to be of one state of the collection: the same CTag, or without
// one the same members under the same ETags.
bool sameState(const dav::CachedListing& a, const dav::CachedListing& b)
{
    if (!a.ctag.isEmpty() || !b.ctag.isEmpty()) return a.ctag == b.ctag;
    return etagsOf(a) == etagsOf(b);
}

// Whether two listings are the same in every field kept.
bool sameListing(const dav::CachedListing& a, const dav::CachedListing& b)
{
    if (a.syncToken != b.syncToken || a.ctag != b.ctag || a.noSyncReport != b.noSyncReport || a.kinds != b.kinds
        || a.items.size() != b.items.size())
        return false;
    for (qsizetype i = 0; i < a.items.size(); ++i) {
        const dav::CachedItem& x = a.items.at(i);
        const dav::CachedItem& y = b.items.at(i);
        if (x.href != y.href || x.etag != y.etag || x.kind != y.kind || x.size != y.size) return false;
    }
    return true;
}

// The probe's result into state, where the listing it was asked for is still the one kept.
bool applyProbe(dav::ServerState& state, const TokenProbe& p)
{
    const auto kept = state.listings.find(p.collection);
    if (kept == state.listings.end() || !kept->syncToken.isEmpty() || kept->noSyncReport) return false;
    if (p.ctag.isEmpty() ? !kept->ctag.isEmpty() || etagsOf(*kept) != p.etags : kept->ctag != p.ctag) return false;
    if (!p.token.isEmpty()) {
        // Nothing changed between the listing and the token, so the next run's changes since the
        // token are exactly the changes since this listing.
        kept->syncToken = p.token;
        if (kept->ctag.isEmpty()) kept->ctag = p.ctagOfToken;
        return true;
    }
    if (p.refused) {
        // A server that answers with no token has no sync-collection either: the CTag from now on.
        kept->noSyncReport = true;
        return true;
    }
    return false; // a token that came with another state (a change in between): asked again next time
}

// The probe's work, on its thread: with a CTag, the collection's sync-token and CTag read together
// (depth 0); without one, a sync-collection report from nothing, whose members' ETags must be the
// listing's. Whatever fails leaves the token unkept.
void runProbe(TokenProbe& p, const DavAccount& account, const dav::DavLimits& limits)
{
    dav::DavClient client(account.address, account.user, account.password, account.caFile, limits);
    DavAnswer answer;
    QString why;
    const bool byTag = !p.ctag.isEmpty();
    const bool exchanged = byTag ? client.send("PROPFIND", p.url,
                                               dav::propfindBody({{kDavNs, "sync-token"}, {dav::kCalServerNs, "getctag"}}),
                                               {{"Depth", "0"}, {"Content-Type", "application/xml; charset=utf-8"}}, &answer, &why)
                                 : client.send("REPORT", p.url, dav::syncCollectionBody({}),
                                               {{"Depth", "0"}, {"Content-Type", "application/xml; charset=utf-8"}}, &answer, &why);
    for (int i = client.sent(); i > 0; --i) p.sent << QByteArray(byTag ? "PROPFIND" : "REPORT"); // a redirect sends it again
    if (!exchanged) return;
    // No such report (a server without sync-collection refuses it as a bad or forbidden request).
    if (!byTag && (answer.status == 400 || answer.status == 403 || answer.status == 405 || answer.status == 501)) {
        p.refused = true;
        return;
    }
    QList<DavResponse> found;
    QString token;
    if (answer.status != 207 || !dav::readMultiStatus(answer.body, &found, &why, {}, byTag ? nullptr : &token)) return;
    const QUrl here = asFolder(p.url);
    if (byTag) {
        for (const DavResponse& r : std::as_const(found)) {
            if (decodedPath(asFolder(answer.url.resolved(QUrl(r.href)))) != decodedPath(here)) continue;
            if (r.ctag == p.ctag && r.syncToken.size() <= DavStore::kMaxToken) p.token = r.syncToken;
            p.refused = r.syncToken.isEmpty();
        }
        return;
    }
    QHash<QString, QString> members;
    for (const DavResponse& r : std::as_const(found)) {
        const QUrl entry = here.resolved(QUrl(r.href));
        if (decodedPath(asFolder(entry)) == decodedPath(here)) {
            if (r.status == 507) return; // part of the members only
            continue;
        }
        if (r.collection || r.status == 404 || !r.found) continue;
        members.insert(decodedPath(entry), r.etag);
    }
    if (members != p.etags || token.size() > DavStore::kMaxToken) return;
    p.token = token;
    if (!p.ctagAfter) return;
    // The CTag as it is now stands for the token's state where the server still gives that token.
    DavAnswer tag;
    const bool asked = client.send("PROPFIND", p.url, dav::propfindBody({{kDavNs, "sync-token"}, {dav::kCalServerNs, "getctag"}}),
                                   {{"Depth", "0"}, {"Content-Type", "application/xml; charset=utf-8"}}, &tag, &why);
    p.sent << QByteArray("PROPFIND");
    found.clear();
    if (!asked || tag.status != 207 || !dav::readMultiStatus(tag.body, &found, &why)) return;
    for (const DavResponse& r : std::as_const(found)) {
        if (decodedPath(asFolder(tag.url.resolved(QUrl(r.href)))) == decodedPath(here) && r.syncToken == p.token) p.ctagOfToken = r.ctag;
    }
}

} // namespace

int DavStore::requests(const QByteArray& method) const
{
    int n = m_client.sent(method) + int(method.isEmpty() ? m_probes.size() : m_probes.count(method));
    for (const std::shared_ptr<TokenProbe>& p : m_started) {
        // One still under way counts as its one request.
        const QByteArray sent = p->ctag.isEmpty() ? QByteArray("REPORT") : QByteArray("PROPFIND");
        if (!p->done) n += method.isEmpty() || method == sent ? 1 : 0;
        else n += int(method.isEmpty() ? p->sent.size() : p->sent.count(method));
    }
    return n;
}

void DavStore::startProbe(const QString& collection, const QUrl& url, const dav::CachedListing& listing)
{
    auto probe = std::make_shared<TokenProbe>();
    probe->stateKey = m_stateKey;
    probe->folder = m_account.stateFolder;
    probe->collection = collection;
    probe->url = url;
    probe->ctag = listing.ctag;
    if (listing.ctag.isEmpty()) probe->etags = etagsOf(listing);
    m_wanted.insert(collection, probe); // a later listing of the collection in this store replaces it
    m_written.remove(collection);
}

void DavStore::launchProbes(const QString& collection)
{
    for (auto it = m_wanted.begin(); it != m_wanted.end();) {
        if (!collection.isEmpty() && it.key() != collection) {
            ++it;
            continue;
        }
        const std::shared_ptr<TokenProbe> probe = it.value();
        it = m_wanted.erase(it);
        if (const auto written = m_written.find(probe->collection); written != m_written.end()) {
            const Written w = written.value();
            m_written.erase(written);
            if (!afterWrites(*probe, w)) continue;
        }
        // One under way for this same state (another run's of this process, maybe) brings the token.
        const QList<std::shared_ptr<TokenProbe>> running = runningProbes();
        if (std::any_of(running.cbegin(), running.cend(), [&](const std::shared_ptr<TokenProbe>& p) {
                return p->stateKey == probe->stateKey && p->folder == probe->folder && p->collection == probe->collection
                       && p->ctag == probe->ctag && p->etags == probe->etags
                       && (!probe->folder.isEmpty() || m_started.contains(p));
            })) {
            continue;
        }
        if (m_betweenListingAndToken) m_betweenListingAndToken();
        static const bool stopAtExit = [] {
            qAddPostRoutine(stopProbes);
            return true;
        }();
        Q_UNUSED(stopAtExit);
        // The probe has its own client, made and used on its own thread (a network manager belongs
        // to the thread that made it); it only reads, and keeps its result in the state itself, the
        // store object long gone maybe.
        QThread* thread = QThread::create([probe, account = m_account, limits = m_client.limits()] {
            runProbe(*probe, account, limits);
            if (!probe->folder.isEmpty() && (!probe->token.isEmpty() || probe->refused))
                (void)dav::updateServerState(probe->stateKey, probe->folder, [&](dav::ServerState& s) { (void)applyProbe(s, *probe); });
            {
                const QMutexLocker lock(&probes().lock);
                probes().running.removeOne(probe);
            }
            probe->done = true;
        });
        // The thread deletes itself once finished (maybe within a later exchange's event loop).
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        probe->thread = thread;
        {
            const QMutexLocker lock(&probes().lock);
            probes().running << probe;
        }
        m_started << probe;
        thread->start();
    }
}

bool DavStore::afterWrites(TokenProbe& probe, const Written& written)
{
    if (written.unknown) return false; // an ETag not known: the next run lists again
    reloadState();
    bool asked = false;
    changeState([&](dav::ServerState& s) {
        const auto kept = s.listings.find(probe.collection);
        // Only over the listing the probe was asked for (another process may have listed since).
        if (kept == s.listings.end() || !kept->syncToken.isEmpty() || kept->noSyncReport) return;
        if (probe.ctag.isEmpty() ? !kept->ctag.isEmpty() || etagsOf(*kept) != probe.etags : kept->ctag != probe.ctag) return;
        QList<dav::CachedItem> items;
        items.reserve(kept->items.size() + written.items.size());
        QSet<QString> seen;
        for (dav::CachedItem i : std::as_const(kept->items)) {
            const QString key = QUrl::fromPercentEncoding(i.href.toUtf8());
            if (const auto w = written.items.constFind(key); w != written.items.cend()) {
                seen.insert(key);
                if (w->etag.isEmpty()) continue; // removed
                i.etag = w->etag;
                if (w->size >= 0) i.size = w->size;
            }
            items << i;
        }
        for (auto w = written.items.cbegin(); w != written.items.cend(); ++w) {
            if (!seen.contains(w.key()) && !w->etag.isEmpty()) items << *w;
        }
        kept->items = std::move(items);
        // The CTag moved with the writes: the probe reads the one of its token.
        kept->ctag.clear();
        probe.ctag.clear();
        probe.etags = etagsOf(*kept);
        probe.ctagAfter = true;
        asked = true;
    });
    return asked;
}

void DavStore::wrote(const QString& collection, const QString& href, const QString& etag, ItemKind kind, qint64 size, bool gone)
{
    // Only where this store's listing of the collection still waits for its token.
    if (!m_wanted.contains(collection)) return;
    Written& w = m_written[collection];
    if (!gone && etag.isEmpty()) w.unknown = true;
    w.items.insert(QUrl::fromPercentEncoding(href.toUtf8()), dav::CachedItem{href, gone ? QString() : etag, kind, size});
}

DavStore::~DavStore()
{
    launchProbes({});
}

void DavStore::settleTokens(const QString& collection, bool wait)
{
    if (wait) {
        launchProbes(collection);
        for (const std::shared_ptr<TokenProbe>& p : runningProbes()) {
            if (p->stateKey == m_stateKey && p->folder == m_account.stateFolder && (collection.isEmpty() || p->collection == collection))
                waitFor(p);
        }
        for (const std::shared_ptr<TokenProbe>& p : std::as_const(m_started)) waitFor(p);
    }
    bool ended = false;
    for (auto it = m_started.begin(); it != m_started.end();) {
        const std::shared_ptr<TokenProbe> p = *it;
        if (!p->done) {
            ++it;
            continue;
        }
        m_probes << p->sent;
        if (p->folder.isEmpty()) (void)applyProbe(m_state, *p);
        ended = true;
        it = m_started.erase(it);
    }
    if (ended) reloadState();
}

void DavStore::beforeWrite(const QString& collection)
{
    // The token of this store's own listing waits for the writes (the probe reads it after them, by
    // the ETags the writes left); any other probe of the collection is waited for, so its token
    // stands for the listing it was asked for and not for this change.
    settleTokens(collection, !m_wanted.contains(collection));
}

void DavStore::waitForTokens()
{
    for (const std::shared_ptr<TokenProbe>& p : runningProbes()) waitFor(p);
}

void DavStore::prepareListing(const QString& collection)
{
    // The same state items() will read; where it may first wait for a token probe of this process,
    // nothing is begun.
    settleTokens(collection, false);
    reloadState();
    QString error;
    const QUrl url = collectionUrl(collection, &error);
    if (url.isEmpty()) return;
    const auto kept = state().listings.constFind(collection);
    const bool known = kept != state().listings.cend();
    dav::CachedListing listing = known ? *kept : dav::CachedListing();
    for (const dav::CachedItem& i : std::as_const(listing.items)) {
        if (itemUrl(url, i.href).isEmpty()) return;
    }
    if (known && listing.syncToken.isEmpty() && listing.ctag.isEmpty() && !listing.noSyncReport) return;
    const QList<ItemKind> kinds = listing.kinds.isEmpty() ? kindsOf(collection) : listing.kinds;
    const bool calendar = !kinds.isEmpty() && !kinds.contains(ItemKind::Contact);
    QByteArray method = "PROPFIND";
    QByteArray body = dav::propfindBody({{dav::kCalServerNs, "getctag"}});
    QByteArray depth = "0";
    if (known && !listing.noSyncReport && !listing.syncToken.isEmpty() && (listing.ctag.isEmpty() || calendar)) {
        if (listing.kinds.isEmpty()) listing.kinds = kindsOf(collection);
        method = "REPORT";
        body = syncBody(collection, listing);
    } else if (!(known && !listing.ctag.isEmpty()) && (listing.noSyncReport || (!calendar && !kinds.contains(ItemKind::Contact)))) {
        return; // a full listing by PROPFIND or the report alone: left to items()
    }
    m_client.begin(method, url, body, headersOf(method, body, depth, {}));
}

bool DavStore::items(const QString& collection, QList<StoreItemRef>* out, QString* error)
{
    // A token this process asks for a kept listing that has no CTag to be checked by (the last run's,
    // after its writes) comes before the listing that needs it, rather than the collection being
    // listed again beside it; one with a CTag is checked by it meanwhile.
    reloadState();
    if (const auto kept = state().listings.constFind(collection);
        kept != state().listings.cend() && kept->syncToken.isEmpty() && kept->ctag.isEmpty() && !kept->noSyncReport) {
        for (const std::shared_ptr<TokenProbe>& p : runningProbes()) {
            if (p->stateKey == m_stateKey && p->folder == m_account.stateFolder && p->collection == collection) waitFor(p);
        }
    }
    settleTokens(collection, false);
    reloadState();
    out->clear();
    m_carried.clear();
    const QUrl url = collectionUrl(collection, error);
    if (url.isEmpty()) return false;
    const bool known = state().listings.contains(collection);
    dav::CachedListing listing = state().listings.value(collection);
    if (listing.kinds.isEmpty()) listing.kinds = kindsOf(collection);
    // The hrefs of a listing kept from before are checked as the server's would be.
    for (const dav::CachedItem& i : std::as_const(listing.items)) {
        if (itemUrl(url, i.href).isEmpty()) {
            listing = {};
            break;
        }
    }
    const QList<ItemKind> kinds = listing.kinds.isEmpty() ? kindsOf(collection) : listing.kinds;
    const bool calendar = !kinds.isEmpty() && !kinds.contains(ItemKind::Contact);
    bool listed = false;
    bool probe = false; // the kept listing has no token yet: asked for once it is kept
    std::optional<QString> ctagRead; // the CTag as this run read it before anything else
    if (known && !listing.noSyncReport && !listing.syncToken.isEmpty()) {
        // Where the server has a CTag it answers first (radicale's is cheaper than a report of no
        // changes), and only a moved one asks what changed. The CTag read before the report is kept:
        // the listing is then at least as new as it, so an equal CTag next time means nothing changed.
        // A calendar asks the report alone: radicale's CTag of a calendar costs it about what its
        // report of no changes does, so the CTag first would only add a request to a changed run.
        QString ctag;
        if (!listing.ctag.isEmpty() && !calendar) {
            if (!collectionTag(collection, url, &ctag, error)) return false;
            ctagRead = ctag;
        }
        listed = !ctag.isEmpty() && ctag == listing.ctag;
        if (!listed) {
            const Sync s = syncReport(collection, url, &listing, error);
            if (s == Sync::Failed) return false;
            listed = s == Sync::Done;
            if (!listed) listing.syncToken.clear(); // the token refused: everything again
            else if (!listing.ctag.isEmpty()) listing.ctag = ctag;
        }
    } else if (known && !listing.ctag.isEmpty()) {
        // A listing without a token yet (its probe not ended, or lost with the last process), or a
        // server without sync-collection: the CTag says whether anything changed.
        QString ctag;
        if (!collectionTag(collection, url, &ctag, error)) return false;
        ctagRead = ctag;
        listed = ctag == listing.ctag;
        probe = listed && !listing.noSyncReport;
    }
    // Listed in full, the token asked for after the run. An address book by the addressbook-query
    // report (a server that reads each member of a PROPFIND apart, as radicale does, lists it in time
    // growing with the square of its size), a server without that report by PROPFIND: an address
    // book not listed before with its cards' data, which the run reads nearly all of (the server reads
    // each card once, not for the listing and again for the multigets; the answer is read part by
    // part, and one over its bounds is asked again without), one listed before (whose linked cards
    // the run does not read) without. A calendar by the calendar-query report with its events' data
    // (below), a server without it by the sync-collection report with the data.
    if (!listed && !listing.noSyncReport && !calendar) {
        Sync s = kinds.contains(ItemKind::Contact) ? Sync::Refused : Sync::Failed;
        if (s == Sync::Refused) {
            listing.kinds = kinds;
            s = queryListing(collection, url, ctagRead, !known, &listing, error);
            if (s == Sync::Failed) return false;
        }
        if (s != Sync::Done && !propfindListing(collection, url, &listing, error)) return false;
        listing.syncToken.clear();
        listed = true;
        probe = true;
    }
    // A calendar not listed yet by the calendar-query report with its events' data, its CTag read
    // first, the token asked for after the run: the server reads each event once, as a listing it
    // does not have to keep a history for meanwhile (radicale writes one file per item the first time
    // it is asked for a token); the next run asks what changed since that token.
    if (!listed && calendar) {
        listing.kinds = kinds;
        const Sync s = calendarQueryListing(collection, url, ctagRead, &listing, error);
        if (s == Sync::Failed) return false;
        if (s == Sync::Done) {
            listing.syncToken.clear();
            listed = true;
            probe = !listing.noSyncReport;
        }
    }
    if (!listed && !listing.noSyncReport) {
        listing.syncToken.clear();
        const Sync s = syncReport(collection, url, &listing, error);
        if (s == Sync::Failed) return false;
        listed = s == Sync::Done;
        listing.noSyncReport = !listed;
    }
    if (!listed && !propfindListing(collection, url, &listing, error)) return false;
    for (const dav::CachedItem& i : std::as_const(listing.items)) {
        *out << StoreItemRef{i.href, i.etag, QString(), i.kind};
        if (i.size >= 0) m_sizes.insert(i.href, i.size);
    }
    if (!listing.kinds.isEmpty()) m_kinds.insert(collection, listing.kinds);
    // A listing the same as the kept one (an unchanged collection) leaves the state file as it is:
    // writing thousands of items back costs an unchanged run more than the rest of its own work.
    if (const auto kept = state().listings.constFind(collection); kept != state().listings.cend() && sameListing(*kept, listing)) {
        if (probe && listing.syncToken.isEmpty()) startProbe(collection, url, listing);
        return true;
    }
    changeState([&](dav::ServerState& s) {
        // A token another store object (or a probe) kept meanwhile for this same state stays.
        if (const auto kept = s.listings.constFind(collection);
            kept != s.listings.cend() && listing.syncToken.isEmpty() && !kept->syncToken.isEmpty() && !kept->noSyncReport
            && sameState(*kept, listing)) {
            listing.syncToken = kept->syncToken;
            probe = false;
        }
        s.listings.insert(collection, listing);
    });
    if (probe && listing.syncToken.isEmpty()) startProbe(collection, url, listing);
    return true;
}

bool DavStore::fetchBatch(const QString& collection, const QUrl& url, const QStringList& batch, bool contacts,
                          QList<StoreFetched>* out, QString* error)
{
    QHash<QString, qsizetype> wanted; // decoded path -> place in out
    QStringList paths;
    const qsizetype first = out->size();
    for (const QString& href : batch) {
        StoreFetched f;
        f.href = href;
        f.result = StoreResult::Missing;
        const QUrl item = itemUrl(url, href);
        if (item.isEmpty()) {
            f.result = StoreResult::Failed;
            f.error = outside(href, url);
        } else {
            wanted.insert(decodedPath(item), out->size());
            paths << item.path(QUrl::FullyEncoded);
        }
        *out << f;
    }
    if (!paths.isEmpty()) {
        DavAnswer answer;
        QList<DavResponse> found;
        QString unreadable;
        const bool answered = exchangeRead("REPORT", url, dav::multigetBody(contacts, paths), "1", &answer, &found, &unreadable, error);
        const bool tooLarge = answered ? answer.status == 413
                                        : m_client.failure() == dav::DavFailure::TooLarge
                                              || m_client.failure() == dav::DavFailure::Timeout;
        if (tooLarge && batch.size() > 1) {
            // More than the answer's bound (items larger than guessed), more than the server takes at
            // once, or more than it answers in time: the batch in two halves. One item over the bound alone fails as it should.
            m_storeFailed = false;
            out->resize(first);
            const qsizetype half = batch.size() / 2;
            return fetchBatch(collection, url, batch.mid(0, half), contacts, out, error)
                   && fetchBatch(collection, url, batch.mid(half), contacts, out, error);
        }
        if (!answered) return false;
        if (answer.status != 207) {
            m_storeFailed = true;
            *error = syncText(511, {server(), QString::number(answer.status), QStringLiteral("REPORT"),
                                    url.toDisplayString(QUrl::RemoveUserInfo)});
            return false;
        }
        if (!unreadable.isEmpty()) {
            m_storeFailed = true;
            *error = syncText(509, {server(), unreadable});
            return false;
        }
        const QUrl at = asFolder(answer.url);
        for (DavResponse& r : found) {
            const QUrl item = itemUrl(at, r.href);
            const qsizetype place = item.isEmpty() ? -1 : wanted.value(decodedPath(item), -1);
            if (place < 0) {
                // The server answered for an item nobody asked about: its whole answer is suspect.
                m_storeFailed = true;
                *error = outside(r.href, url);
                out->clear();
                return false;
            }
            StoreFetched& f = (*out)[place];
            if (r.found && !r.data.isEmpty()) {
                f.result = StoreResult::Ok;
                m_sizes.insert(f.href, r.data.size()); // the next batches' guess, and the next run's
                f.data = std::move(r.data);
                f.etag = r.etag;
                f.error.clear();
            }
        }
    }
    for (qsizetype i = first; i < out->size(); ++i) {
        StoreFetched& f = (*out)[i];
        if (f.result == StoreResult::Missing) f.error = syncText(35, {f.href, collection});
    }
    return true;
}

bool DavStore::fetchMany(const QString& collection, const QStringList& hrefs, QList<StoreFetched>* out, QString* error)
{
    out->clear();
    const bool ok = fetchEach(collection, hrefs, [out](StoreFetched& f) { *out << std::move(f); }, error);
    if (!ok) out->clear();
    return ok;
}

bool DavStore::fetchEach(const QString& collection, const QStringList& hrefs, const std::function<void(StoreFetched&)>& take,
                         QString* error)
{
    const QUrl url = collectionUrl(collection, error);
    if (url.isEmpty()) return false;
    const QList<ItemKind> kinds = kindsOf(collection);
    bool contacts = kinds.contains(ItemKind::Contact);
    if (kinds.isEmpty()) {
        for (const QString& href : hrefs) contacts = contacts || href.endsWith(u".vcf", Qt::CaseInsensitive);
    }
    // One multiget's items handed on as its answer is read, then let go.
    const auto readBatch = [&](const QStringList& batch) {
        QList<StoreFetched> got;
        if (!fetchBatch(collection, url, batch, contacts, &got, error)) return false;
        for (StoreFetched& f : got) {
            take(f);
            f.data = QByteArray();
        }
        return true;
    };
    // As few requests as the answer's bound allows: the items' listed sizes add up to half of it at
    // most (the rest for the answer's markup), an item over that alone in its request.
    const qint64 budget = m_client.limits().maxAnswerBytes / 2;
    QStringList batch;
    qint64 bytes = 0;
    for (const QString& href : hrefs) {
        // Carried by the listing's answer: handed out (and let go) without a request.
        if (const QUrl item = itemUrl(url, href); !item.isEmpty()) {
            if (auto it = m_carried.find(decodedPath(item)); it != m_carried.end()) {
                StoreFetched f;
                f.href = href;
                f.result = StoreResult::Ok;
                f.etag = it->etag;
                f.data = std::move(it->data);
                m_sizes.insert(href, f.data.size());
                m_carried.erase(it);
                take(f);
                continue;
            }
        }
        const qint64 size = m_sizes.value(href, kUnknownSize);
        if (!batch.isEmpty() && (bytes + size > budget || batch.size() >= kMaxBatch)) {
            if (!readBatch(batch)) return false;
            batch.clear();
            bytes = 0;
        }
        batch << href;
        bytes += size;
    }
    // What the listing carried and nobody asked for (items the run has linked as they are) goes now
    // rather than staying with the store: a later read asks the server.
    m_carried.clear();
    if (!batch.isEmpty() && !readBatch(batch)) return false;
    // The sizes read are the next run's guesses: kept into the listing as it is kept now.
    const auto learned = [&](const dav::ServerState& s) {
        const auto it = s.listings.constFind(collection);
        return it != s.listings.cend() && std::any_of(it->items.cbegin(), it->items.cend(), [&](const dav::CachedItem& i) {
                   const qint64 size = m_sizes.value(i.href, -1);
                   return size >= 0 && size != i.size;
               });
    };
    if (learned(state())) {
        changeState([&](dav::ServerState& s) {
            if (const auto it = s.listings.find(collection); it != s.listings.end()) {
                for (dav::CachedItem& i : it->items) {
                    if (const qint64 size = m_sizes.value(i.href, -1); size >= 0) i.size = size;
                }
            }
        });
    }
    return true;
}

StoreResult DavStore::fetch(const QString& collection, const QString& href, QByteArray* data, QString* etag,
                            QString* error)
{
    // One item read for a write is read as it is now, not as the listing carried it.
    if (const QUrl url = collectionUrl(collection, error); !url.isEmpty()) {
        if (const QUrl item = itemUrl(url, href); !item.isEmpty()) m_carried.remove(decodedPath(item));
    }
    QList<StoreFetched> got;
    if (!fetchMany(collection, {href}, &got, error)) return StoreResult::Failed;
    const StoreFetched& f = got.first();
    *data = f.data;
    *etag = f.etag;
    if (f.result != StoreResult::Ok) *error = f.error;
    return f.result;
}

StoreResult DavStore::create(const QString& collection, ItemKind kind, const QString& uid, const QByteArray& data,
                             StoreItemRef* created, QString* error)
{
    beforeWrite(collection);
    const QUrl url = collectionUrl(collection, error);
    if (url.isEmpty()) return StoreResult::Missing;
    if (uid.isEmpty()) {
        *error = syncText(37);
        return StoreResult::Failed;
    }
    const QList<ItemKind> kinds = kindsOf(collection);
    if (!kinds.isEmpty() && !kinds.contains(kind)) {
        *error = syncText(38, {collection});
        return StoreResult::Failed;
    }
    const QString name = FolderStore::fileNameOf(uid, kind); // already a percent-encoded segment
    const QUrl target = url.resolved(QUrl(name, QUrl::StrictMode));
    const QByteArray type = kind == ItemKind::Contact ? "text/vcard; charset=utf-8" : "text/calendar; charset=utf-8";
    DavAnswer answer;
    if (!exchange("PUT", target, data, {}, {{"If-None-Match", "*"}, {"Content-Type", type}}, &answer, error))
        return StoreResult::Failed;
    if (answer.status == 412 || (answer.status == 409 && answer.body.contains("no-uid-conflict"))) {
        *error = syncText(32, {uid, collection});
        return StoreResult::Exists;
    }
    if (answer.status == 404 || answer.status == 409) {
        *error = syncText(31, {collection});
        return StoreResult::Missing;
    }
    if (answer.status < 200 || answer.status > 299) {
        *error = syncText(514, {server(), name, QString::number(answer.status)});
        return StoreResult::Failed;
    }
    created->href = target.path(QUrl::FullyEncoded);
    created->uid = uid;
    created->kind = kind;
    created->etag = QString::fromLatin1(answer.etag);
    if (created->etag.isEmpty()) {
        // A server that gives no ETag with its answer is asked once.
        QList<DavResponse> found;
        if (multiStatus("PROPFIND", target, dav::propfindBody({{kDavNs, "getetag"}}), "0", &found, nullptr, error)
            && !found.isEmpty()) {
            created->etag = found.first().etag;
        }
    }
    wrote(collection, created->href, created->etag, kind, data.size());
    return StoreResult::Ok;
}

StoreResult DavStore::changeUnder(const QByteArray& method, const QString& collection, const QString& href,
                                  const QString& etag, const QByteArray& data, const QByteArray& type,
                                  dav::DavAnswer* answer, QUrl* target, QString* error)
{
    beforeWrite(collection);
    const QUrl url = collectionUrl(collection, error);
    if (url.isEmpty()) return StoreResult::Missing;
    *target = itemUrl(url, href);
    if (target->isEmpty()) {
        *error = outside(href, url);
        return StoreResult::Failed;
    }
    // Only under the ETag the run listed: another program's change since is a conflict, not lost.
    if (etag.isEmpty()) {
        *error = syncText(33, {href, collection});
        return StoreResult::Conflict;
    }
    QList<QPair<QByteArray, QByteArray>> headers{{"If-Match", etag.toLatin1()}};
    if (!type.isEmpty()) headers.append({"Content-Type", type});
    if (!exchange(method, *target, data, {}, headers, answer, error)) return StoreResult::Failed;
    if (answer->status == 412) {
        *error = syncText(33, {href, collection});
        return StoreResult::Conflict;
    }
    if (answer->status == 404) {
        *error = syncText(35, {href, collection});
        return StoreResult::Missing;
    }
    if (answer->status < 200 || answer->status > 299) {
        *error = syncText(514, {server(), href, QString::number(answer->status)});
        return StoreResult::Failed;
    }
    return StoreResult::Ok;
}

StoreResult DavStore::replace(const QString& collection, const QString& href, const QString& etag,
                              const QByteArray& data, QString* newEtag, QString* error)
{
    const QByteArray type = href.endsWith(u".vcf", Qt::CaseInsensitive) || kindsOf(collection).contains(ItemKind::Contact)
                                ? "text/vcard; charset=utf-8"
                                : "text/calendar; charset=utf-8";
    DavAnswer answer;
    QUrl target;
    const StoreResult done = changeUnder("PUT", collection, href, etag, data, type, &answer, &target, error);
    if (done != StoreResult::Ok) return done;
    *newEtag = QString::fromLatin1(answer.etag);
    if (newEtag->isEmpty()) {
        QList<DavResponse> found;
        if (multiStatus("PROPFIND", target, dav::propfindBody({{kDavNs, "getetag"}}), "0", &found, nullptr, error)
            && !found.isEmpty()) {
            *newEtag = found.first().etag;
        }
    }
    wrote(collection, target.path(QUrl::FullyEncoded), *newEtag, kindOfMember(target.path(), QString::fromLatin1(type), kindsOf(collection)),
          data.size());
    return StoreResult::Ok;
}

StoreResult DavStore::remove(const QString& collection, const QString& href, const QString& etag, QString* error)
{
    DavAnswer answer;
    QUrl target;
    const StoreResult done = changeUnder("DELETE", collection, href, etag, {}, {}, &answer, &target, error);
    if (done == StoreResult::Ok) wrote(collection, target.path(QUrl::FullyEncoded), {}, ItemKind::Contact, -1, true);
    return done;
}

} // namespace qv::sync
