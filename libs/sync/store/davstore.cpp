// Hrefs are compared decoded, after the URL's own resolution has removed "." and ".." segments, so
// "/a/b/../../x" or "%2e%2e" cannot step out of a collection and "%2F" cannot hide a second segment.
// The item kind comes from the listing (the calendar item's content type names its component, the
// collection's own entry its kinds), so listing never reads an item.
#include "davstore.h"

#include "davxml.h"
#include "folderstore.h"
#include "synctexts.h"

#include <QSet>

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

bool DavStore::exchange(const QByteArray& method, const QUrl& url, const QByteArray& body, const QByteArray& depth,
                        const QList<QPair<QByteArray, QByteArray>>& headers, DavAnswer* answer, QString* error)
{
    QList<QPair<QByteArray, QByteArray>> all = headers;
    if (!depth.isEmpty()) all << qMakePair(QByteArray("Depth"), depth);
    if (!body.isEmpty() && method != "PUT")
        all << qMakePair(QByteArray("Content-Type"), QByteArray("application/xml; charset=utf-8"));
    m_storeFailed = false;
    if (m_client.send(method, url, body, all, answer, error)) return true;
    // Whatever made the exchange fail (no answer, the login refused, an answer refused) is the
    // server's, not the item's.
    m_storeFailed = true;
    if (m_client.failure() == dav::DavFailure::Unauthorized && m_onUnauthorized) m_onUnauthorized();
    return false;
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

bool DavStore::collections(QList<StoreCollection>* out, QString* error)
{
    out->clear();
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

bool DavStore::items(const QString& collection, QList<StoreItemRef>* out, QString* error)
{
    out->clear();
    const QUrl url = collectionUrl(collection, error);
    if (url.isEmpty()) return false;
    QList<DavResponse> found;
    QUrl at;
    int status = 0;
    const QByteArray body = dav::propfindBody({{kDavNs, "getetag"}, {kDavNs, "getcontenttype"}, {kDavNs, "resourcetype"},
                                               {kCalDavNs, "supported-calendar-component-set"}});
    if (!multiStatus("PROPFIND", url, body, "1", &found, &at, error, &status)) {
        if (status == 404) *error = syncText(31, {collection});
        return false;
    }
    const QUrl here = asFolder(at);
    QList<ItemKind> kinds;
    for (const DavResponse& r : found) {
        const QUrl entry = here.resolved(QUrl(r.href));
        if (decodedPath(asFolder(entry)) == decodedPath(here)) {
            kinds = kindsOfEntry(r);
            continue;
        }
        const QUrl item = itemUrl(here, r.href);
        if (item.isEmpty()) {
            *error = outside(r.href, here);
            out->clear();
            return false;
        }
        if (r.collection) continue; // a collection inside a collection holds no item of this one
        const QString path = item.path(QUrl::FullyEncoded);
        if (r.etag.isEmpty()) {
            m_warnings << syncText(36, {path, QStringLiteral("no ETag")});
            continue;
        }
        StoreItemRef ref;
        ref.href = path;
        ref.etag = r.etag;
        const QString type = r.contentType.toLower();
        if (type.startsWith(u"text/vcard") || path.endsWith(u".vcf", Qt::CaseInsensitive)) ref.kind = ItemKind::Contact;
        else if (type.contains(u"component=vtodo")) ref.kind = ItemKind::Task;
        else if (type.contains(u"component=vevent")) ref.kind = ItemKind::Event;
        else ref.kind = kinds.size() == 1 ? kinds.first() : ItemKind::Event;
        *out << ref;
    }
    if (!kinds.isEmpty()) m_kinds.insert(collection, kinds);
    return true;
}

bool DavStore::fetchMany(const QString& collection, const QStringList& hrefs, QList<StoreFetched>* out, QString* error)
{
    out->clear();
    const QUrl url = collectionUrl(collection, error);
    if (url.isEmpty()) return false;
    QList<ItemKind> kinds = kindsOf(collection);
    for (qsizetype start = 0; start < hrefs.size(); start += kBatch) {
        const QStringList batch = hrefs.mid(start, kBatch);
        QHash<QString, qsizetype> wanted; // decoded path -> place in out
        QStringList paths;
        bool contacts = kinds.contains(ItemKind::Contact);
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
                if (kinds.isEmpty()) contacts = contacts || href.endsWith(u".vcf", Qt::CaseInsensitive);
            }
            *out << f;
        }
        if (paths.isEmpty()) continue;
        QList<DavResponse> found;
        QUrl at;
        if (!multiStatus("REPORT", url, dav::multigetBody(contacts, paths), "1", &found, &at, error)) return false;
        for (const DavResponse& r : found) {
            const QUrl item = itemUrl(asFolder(at), r.href);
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
                f.data = r.data;
                f.etag = r.etag;
                f.error.clear();
            }
        }
        for (qsizetype i = out->size() - batch.size(); i < out->size(); ++i) {
            StoreFetched& f = (*out)[i];
            if (f.result == StoreResult::Missing) f.error = syncText(35, {f.href, collection});
        }
    }
    return true;
}

StoreResult DavStore::fetch(const QString& collection, const QString& href, QByteArray* data, QString* etag,
                            QString* error)
{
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
    return StoreResult::Ok;
}

StoreResult DavStore::replace(const QString& collection, const QString& href, const QString& etag,
                              const QByteArray& data, QString* newEtag, QString* error)
{
    const QUrl url = collectionUrl(collection, error);
    if (url.isEmpty()) return StoreResult::Missing;
    const QUrl target = itemUrl(url, href);
    if (target.isEmpty()) {
        *error = outside(href, url);
        return StoreResult::Failed;
    }
    if (etag.isEmpty()) {
        *error = syncText(33, {href, collection});
        return StoreResult::Conflict;
    }
    const QByteArray type = href.endsWith(u".vcf", Qt::CaseInsensitive) || kindsOf(collection).contains(ItemKind::Contact)
                                ? "text/vcard; charset=utf-8"
                                : "text/calendar; charset=utf-8";
    DavAnswer answer;
    if (!exchange("PUT", target, data, {}, {{"If-Match", etag.toLatin1()}, {"Content-Type", type}}, &answer, error))
        return StoreResult::Failed;
    if (answer.status == 412) {
        *error = syncText(33, {href, collection});
        return StoreResult::Conflict;
    }
    if (answer.status == 404) {
        *error = syncText(35, {href, collection});
        return StoreResult::Missing;
    }
    if (answer.status < 200 || answer.status > 299) {
        *error = syncText(514, {server(), href, QString::number(answer.status)});
        return StoreResult::Failed;
    }
    *newEtag = QString::fromLatin1(answer.etag);
    if (newEtag->isEmpty()) {
        QList<DavResponse> found;
        if (multiStatus("PROPFIND", target, dav::propfindBody({{kDavNs, "getetag"}}), "0", &found, nullptr, error)
            && !found.isEmpty()) {
            *newEtag = found.first().etag;
        }
    }
    return StoreResult::Ok;
}

StoreResult DavStore::remove(const QString& collection, const QString& href, const QString& etag, QString* error)
{
    const QUrl url = collectionUrl(collection, error);
    if (url.isEmpty()) return StoreResult::Missing;
    const QUrl target = itemUrl(url, href);
    if (target.isEmpty()) {
        *error = outside(href, url);
        return StoreResult::Failed;
    }
    if (etag.isEmpty()) {
        *error = syncText(33, {href, collection});
        return StoreResult::Conflict;
    }
    DavAnswer answer;
    if (!exchange("DELETE", target, {}, {}, {{"If-Match", etag.toLatin1()}}, &answer, error)) return StoreResult::Failed;
    if (answer.status == 412) {
        *error = syncText(33, {href, collection});
        return StoreResult::Conflict;
    }
    if (answer.status == 404) {
        *error = syncText(35, {href, collection});
        return StoreResult::Missing;
    }
    if (answer.status < 200 || answer.status > 299) {
        *error = syncText(514, {server(), href, QString::number(answer.status)});
        return StoreResult::Failed;
    }
    return StoreResult::Ok;
}

} // namespace qv::sync
