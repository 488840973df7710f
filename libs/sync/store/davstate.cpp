// JSON, named by a hash of the account's key (and of a collection's id for its listing), so neither
// the address, the user name nor a collection's path reaches a file name: "<account>.json" holds the
// discovery, "<account>-<collection>.json" each listing. A damaged or foreign file is ignored (the
// store asks the server again), never trusted for more than it says: the store checks every href it
// takes from here.
#include "davstate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QLockFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <optional>

#include <sys/stat.h>

namespace qv::sync::dav {

namespace {

// 1: one file of the account with every listing in it (read to be carried over); 2: a file each.
constexpr int kSharedFormat = 1;
constexpr int kFormat = 2;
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

QString hashOf(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

QString accountFileName(const QString& account)
{
    return hashOf(account) + QStringLiteral(".json");
}

QString listingFileName(const QString& account, const QString& collection)
{
    return hashOf(account) + u'-' + hashOf(collection) + QStringLiteral(".json");
}

// The account's files in folder now, each with its stamp.
QHash<QString, FileStamp> stampsOf(const QString& account, const QString& folder)
{
    QHash<QString, FileStamp> stamps;
    if (folder.isEmpty()) return stamps;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({hashOf(account) + QStringLiteral("*.json")}, QDir::Files))
        stamps.insert(name, stampOf(dir.filePath(name)));
    return stamps;
}

struct Kept {
    ServerState state;
    QHash<QString, FileStamp> stamps; // by file name, as last read or written
    bool carryOver = false;           // read from the shared file of before: to be written out
};

QHash<QString, Kept>& memory()
{
    static QHash<QString, Kept> states;
    return states;
}

QString kindName(ItemKind k)
{
    return k == ItemKind::Contact ? QStringLiteral("c") : k == ItemKind::Task ? QStringLiteral("t") : QStringLiteral("e");
}

std::optional<ItemKind> kindOf(const QJsonValue& v)
{
    const QString name = v.toString();
    if (name == u"c") return ItemKind::Contact;
    if (name == u"t") return ItemKind::Task;
    if (name == u"e") return ItemKind::Event;
    return std::nullopt;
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
    for (const QJsonValue& v : a) {
        if (const std::optional<ItemKind> k = kindOf(v)) kinds << *k;
    }
    return kinds;
}

QJsonObject listingJson(const CachedListing& l)
{
    // Items as one array of rows, [href, etag, kind, size]: a listing of thousands stays small.
    QJsonArray items;
    for (const CachedItem& i : l.items) items << QJsonArray{i.href, i.etag, kindName(i.kind), double(i.size)};
    return QJsonObject{{QStringLiteral("token"), l.syncToken},
                       {QStringLiteral("ctag"), l.ctag},
                       {QStringLiteral("noSyncReport"), l.noSyncReport},
                       {QStringLiteral("kinds"), kindsJson(l.kinds)},
                       {QStringLiteral("items"), items}};
}

// A listing whole, or none: a row that is not [href, etag, kind, size] would leave an item out, and a
// report of the changes since the token would then never bring it back.
std::optional<CachedListing> listingFrom(const QJsonObject& l)
{
    const QJsonValue itemsValue = l.value(QStringLiteral("items"));
    if (!itemsValue.isArray() || !l.value(QStringLiteral("token")).isString() || !l.value(QStringLiteral("ctag")).isString())
        return std::nullopt;
    CachedListing listing;
    listing.syncToken = l.value(QStringLiteral("token")).toString();
    listing.ctag = l.value(QStringLiteral("ctag")).toString();
    listing.noSyncReport = l.value(QStringLiteral("noSyncReport")).toBool();
    listing.kinds = kindsFrom(l.value(QStringLiteral("kinds")).toArray());
    const QJsonArray items = itemsValue.toArray();
    listing.items.reserve(items.size());
    for (const QJsonValue& row : items) {
        const QJsonArray cells = row.toArray();
        const std::optional<ItemKind> kind = cells.size() == 4 ? kindOf(cells.at(2)) : std::nullopt;
        if (!kind || !cells.at(0).isString() || cells.at(0).toString().isEmpty() || !cells.at(1).isString()
            || !cells.at(3).isDouble())
            return std::nullopt;
        listing.items << CachedItem{cells.at(0).toString(), cells.at(1).toString(), *kind, qint64(cells.at(3).toDouble())};
    }
    return listing;
}

QByteArray accountJson(const QString& account, const ServerState& s)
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
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QByteArray collectionJson(const QString& account, const QString& collection, const CachedListing& l)
{
    QJsonObject root = listingJson(l);
    root.insert(QStringLiteral("format"), kFormat);
    root.insert(QStringLiteral("account"), account);
    root.insert(QStringLiteral("collection"), collection);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QJsonObject readObject(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFileBytes) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// The account's file into kept: the discovery (and, from the shared file of before, every listing,
// which is then to be written out on its own).
void readAccountFile(const QString& account, const QString& path, Kept& kept)
{
    kept.state.homes.clear();
    kept.state.collections.clear();
    const QJsonObject root = readObject(path);
    const int format = root.value(QStringLiteral("format")).toInt();
    // Another format, or a file of another account under the same hash: nothing known.
    if ((format != kFormat && format != kSharedFormat) || root.value(QStringLiteral("account")).toString() != account) return;
    for (const QJsonValue& v : root.value(QStringLiteral("homes")).toArray()) kept.state.homes << v.toString();
    for (const QJsonValue& v : root.value(QStringLiteral("collections")).toArray()) {
        const QJsonObject c = v.toObject();
        kept.state.collections << StoreCollection{c.value(QStringLiteral("id")).toString(), c.value(QStringLiteral("name")).toString(),
                                                  kindsFrom(c.value(QStringLiteral("kinds")).toArray())};
    }
    if (format != kSharedFormat) return;
    const QJsonObject listings = root.value(QStringLiteral("listings")).toObject();
    for (auto it = listings.constBegin(); it != listings.constEnd(); ++it) {
        // A collection's own file, where there is one already, is newer than the shared file.
        if (kept.state.listings.contains(it.key())) continue;
        if (const std::optional<CachedListing> l = listingFrom(it.value().toObject())) kept.state.listings.insert(it.key(), *l);
    }
    kept.carryOver = true;
}

// A collection's file: its id and listing, or none when it is damaged, foreign or misnamed.
std::optional<std::pair<QString, CachedListing>> readCollectionFile(const QString& account, const QString& path)
{
    const QJsonObject root = readObject(path);
    const QString collection = root.value(QStringLiteral("collection")).toString();
    if (root.value(QStringLiteral("format")).toInt() != kFormat || root.value(QStringLiteral("account")).toString() != account
        || collection.isEmpty() || QFileInfo(path).fileName() != listingFileName(account, collection))
        return std::nullopt;
    const std::optional<CachedListing> listing = listingFrom(root);
    if (!listing) return std::nullopt;
    return std::pair{collection, *listing};
}

// The state as it is now; the caller holds stateMutex().
Kept& current(const QString& account, const QString& folder)
{
    Kept& kept = memory()[folder + u'\n' + account];
    if (folder.isEmpty()) return kept;
    const QHash<QString, FileStamp> stamps = stampsOf(account, folder);
    if (stamps == kept.stamps) return kept;
    // Another process wrote (or removed) one of the files since: what they hold now, each read whole.
    const QDir dir(folder);
    kept.state = {};
    kept.carryOver = false;
    for (auto it = stamps.cbegin(); it != stamps.cend(); ++it) {
        if (it.key() == accountFileName(account)) continue;
        if (const auto read = readCollectionFile(account, dir.filePath(it.key()))) kept.state.listings.insert(read->first, read->second);
    }
    if (stamps.contains(accountFileName(account))) readAccountFile(account, dir.filePath(accountFileName(account)), kept);
    kept.stamps = stamps;
    return kept;
}

// Written whole to a new file, then renamed over the old: a crash leaves one or the other. Losing a
// file costs one full listing next time, nothing more: a failed write is not an error.
void writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(bytes);
    (void)f.commit();
}

// Writes the parts of after that differ from before (all of them when carried over from the shared
// file), removes the files of listings no longer there; the caller holds the file lock.
void writeParts(const QString& account, const QString& folder, const ServerState& before, const ServerState& after, bool all)
{
    const QDir dir(folder);
    if (all || before.homes != after.homes || before.collections != after.collections)
        writeWhole(dir.filePath(accountFileName(account)), accountJson(account, after));
    for (auto it = after.listings.cbegin(); it != after.listings.cend(); ++it) {
        const auto was = before.listings.constFind(it.key());
        if (all || was == before.listings.cend() || !(*was == *it))
            writeWhole(dir.filePath(listingFileName(account, it.key())), collectionJson(account, it.key(), *it));
    }
    for (auto it = before.listings.cbegin(); it != before.listings.cend(); ++it) {
        if (!after.listings.contains(it.key())) (void)QFile::remove(dir.filePath(listingFileName(account, it.key())));
    }
}

// The lock of the account's files: another process's read-change-write waits for this one (a lock
// left by a process that died is taken over once stale). Not getting it in time still keeps the
// change here: the worst a lost change costs is a full listing.
std::unique_ptr<QLockFile> lockFiles(const QString& account, const QString& folder)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(accountFileName(account) + QStringLiteral(".lock")));
    lock->setStaleLockTime(30000);
    (void)lock->tryLock(10000);
    return lock;
}

// The shared file of before, read: its parts written out as files of their own, so the next change
// of any part keeps the others.
void carryOver(const QString& account, const QString& folder, Kept& kept)
{
    if (!kept.carryOver || folder.isEmpty()) return;
    writeParts(account, folder, {}, kept.state, true);
    kept.carryOver = false;
    kept.stamps = stampsOf(account, folder);
}

} // namespace

QString serverStateKey(const QString& address, const QString& user)
{
    return address + u'\n' + user;
}

ServerState loadServerState(const QString& account, const QString& folder)
{
    QMutexLocker lock(&stateMutex());
    Kept& kept = current(account, folder);
    if (kept.carryOver) {
        const std::unique_ptr<QLockFile> files = lockFiles(account, folder);
        Kept& now = current(account, folder); // as the files are under the lock
        carryOver(account, folder, now);
        return now.state;
    }
    return kept.state;
}

ServerState updateServerState(const QString& account, const QString& folder, const std::function<void(ServerState&)>& change)
{
    QMutexLocker lock(&stateMutex());
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        ServerState& s = current(account, QString()).state;
        change(s);
        return s;
    }
    const std::unique_ptr<QLockFile> files = lockFiles(account, folder);
    Kept& kept = current(account, folder);
    carryOver(account, folder, kept);
    const ServerState before = kept.state;
    change(kept.state);
    writeParts(account, folder, before, kept.state, false);
    kept.stamps = stampsOf(account, folder);
    return kept.state;
}

} // namespace qv::sync::dav
