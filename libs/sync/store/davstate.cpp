// JSON, one file per account named by a hash of the key, so neither the address nor the user name
// reaches a path. A damaged or foreign file is ignored (the store asks the server again), never
// trusted for more than it says: the store checks every href it takes from here.
#include "davstate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QLockFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace qv::sync::dav {

namespace {

constexpr int kFormat = 1;
constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

QMutex& stateMutex()
{
    static QMutex m;
    return m;
}

// Which version of a state file this process last read or wrote: a rename gives a new inode, so
// another process's write is told apart from our own even within one clock tick.
struct FileStamp {
    bool exists = false;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {true, quint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

struct Kept {
    ServerState state;
    FileStamp stamp;
};

QHash<QString, Kept>& memory()
{
    static QHash<QString, Kept> states;
    return states;
}

QString fileOf(const QString& account, const QString& folder)
{
    const QByteArray hash = QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QDir(folder).filePath(QString::fromLatin1(hash) + QStringLiteral(".json"));
}

QString kindName(ItemKind k)
{
    return k == ItemKind::Contact ? QStringLiteral("c") : k == ItemKind::Task ? QStringLiteral("t") : QStringLiteral("e");
}

ItemKind kindOf(const QString& name)
{
    return name == u"c" ? ItemKind::Contact : name == u"t" ? ItemKind::Task : ItemKind::Event;
}

QJsonArray kindsJson(const QList<ItemKind>& kinds)
{
    QJsonArray a;
    for (ItemKind k : kinds) a << kindName(k);
    return a;
}

QList<ItemKind> kindsFrom(const QJsonArray& a)
{
    QList<ItemKind> kinds;
    for (const QJsonValue& v : a) kinds << kindOf(v.toString());
    return kinds;
}

QByteArray toJson(const QString& account, const ServerState& s)
{
    QJsonObject root;
    root.insert(QStringLiteral("format"), kFormat);
    root.insert(QStringLiteral("account"), account);
    root.insert(QStringLiteral("homes"), QJsonArray::fromStringList(s.homes));
    QJsonArray collections;
    for (const StoreCollection& c : s.collections) {
        collections << QJsonObject{{QStringLiteral("id"), c.id}, {QStringLiteral("name"), c.name},
                                   {QStringLiteral("kinds"), kindsJson(c.kinds)}};
    }
    root.insert(QStringLiteral("collections"), collections);
    QJsonObject listings;
    for (auto it = s.listings.cbegin(); it != s.listings.cend(); ++it) {
        // Items as one array of rows, [href, etag, kind, size]: a listing of thousands stays small.
        QJsonArray items;
        for (const CachedItem& i : it->items) items << QJsonArray{i.href, i.etag, kindName(i.kind), double(i.size)};
        listings.insert(it.key(), QJsonObject{{QStringLiteral("token"), it->syncToken},
                                              {QStringLiteral("ctag"), it->ctag},
                                              {QStringLiteral("noSyncReport"), it->noSyncReport},
                                              {QStringLiteral("kinds"), kindsJson(it->kinds)},
                                              {QStringLiteral("items"), items}});
    }
    root.insert(QStringLiteral("listings"), listings);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

ServerState fromJson(const QString& account, const QByteArray& bytes)
{
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    // Another format, or a file of another account under the same hash: nothing known.
    if (root.value(QStringLiteral("format")).toInt() != kFormat || root.value(QStringLiteral("account")).toString() != account)
        return {};
    ServerState s;
    for (const QJsonValue& v : root.value(QStringLiteral("homes")).toArray()) s.homes << v.toString();
    for (const QJsonValue& v : root.value(QStringLiteral("collections")).toArray()) {
        const QJsonObject c = v.toObject();
        s.collections << StoreCollection{c.value(QStringLiteral("id")).toString(), c.value(QStringLiteral("name")).toString(),
                                         kindsFrom(c.value(QStringLiteral("kinds")).toArray())};
    }
    const QJsonObject listings = root.value(QStringLiteral("listings")).toObject();
    for (auto it = listings.constBegin(); it != listings.constEnd(); ++it) {
        const QJsonObject l = it.value().toObject();
        CachedListing listing;
        listing.syncToken = l.value(QStringLiteral("token")).toString();
        listing.ctag = l.value(QStringLiteral("ctag")).toString();
        listing.noSyncReport = l.value(QStringLiteral("noSyncReport")).toBool();
        listing.kinds = kindsFrom(l.value(QStringLiteral("kinds")).toArray());
        const QJsonArray items = l.value(QStringLiteral("items")).toArray();
        listing.items.reserve(items.size());
        for (const QJsonValue& row : items) {
            const QJsonArray cells = row.toArray();
            if (cells.size() != 4) continue;
            listing.items << CachedItem{cells.at(0).toString(), cells.at(1).toString(), kindOf(cells.at(2).toString()),
                                        qint64(cells.at(3).toDouble(-1))};
        }
        s.listings.insert(it.key(), listing);
    }
    return s;
}

} // namespace

QString serverStateKey(const QString& address, const QString& user)
{
    return address + u'\n' + user;
}

namespace {

// The state as it is now; the caller holds stateMutex().
ServerState& current(const QString& account, const QString& folder)
{
    const QString key = folder + u'\n' + account;
    const QString path = folder.isEmpty() ? QString() : fileOf(account, folder);
    const FileStamp stamp = stampOf(path);
    Kept& kept = memory()[key];
    if (kept.stamp != stamp) {
        if (!path.isEmpty()) {
            // Written since by another process (or removed): what the file holds now.
            kept.state = {};
            QFile f(path);
            if (stamp.exists && f.open(QIODevice::ReadOnly) && f.size() <= kMaxFileBytes) kept.state = fromJson(account, f.readAll());
        }
        kept.stamp = stamp;
    }
    return kept.state;
}

} // namespace

ServerState loadServerState(const QString& account, const QString& folder)
{
    QMutexLocker lock(&stateMutex());
    return current(account, folder);
}

ServerState updateServerState(const QString& account, const QString& folder, const std::function<void(ServerState&)>& change)
{
    QMutexLocker lock(&stateMutex());
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        ServerState& s = current(account, QString());
        change(s);
        return s;
    }
    const QString path = fileOf(account, folder);
    // Another process's read-change-write of the same file waits for this one (a lock left by a
    // process that died is taken over once stale). Not getting it in time still keeps the change
    // here: the file is then one process's, and the worst a lost change costs is a full listing.
    QLockFile fileLock(path + QStringLiteral(".lock"));
    fileLock.setStaleLockTime(30000);
    (void)fileLock.tryLock(10000);
    ServerState& s = current(account, folder);
    change(s);
    // Losing the file costs one full listing next time, nothing more: a failed write is not an error.
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(toJson(account, s));
        if (f.commit()) memory()[folder + u'\n' + account].stamp = stampOf(path);
    }
    return s;
}

} // namespace qv::sync::dav
