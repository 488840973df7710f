// Every item file is parsed when a collection is listed: its UID and kind come from its content, and
// a file that is not one item is skipped with one warning per content (a later edit that breaks it
// again is reported again). Exclusive creation writes a temporary file first and links it to its name,
// which fails when the name exists, so an item is never seen half-written nor written over.
#include "folderstore.h"

#include "icalitem.h"
#include "synctexts.h"
#include "vcardcodec.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace qv::sync {

namespace {

const QString kDisplayName = QStringLiteral("displayname");

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(QChar(0));
}

QString suffixOf(ItemKind kind)
{
    return kind == ItemKind::Contact ? QStringLiteral(".vcf") : QStringLiteral(".ics");
}

// UID and kind of one item file; false with the reason when it is not exactly one item.
bool readItemFile(const QString& fileName, const QByteArray& data, StoreItemRef* ref, QString* reason)
{
    if (fileName.endsWith(u".vcf", Qt::CaseInsensitive)) {
        // A scan too: a listing needs only the UID of each card.
        QStringList uids;
        if (!scanVCards(data, &uids, reason)) {
            return false;
        }
        if (uids.size() != 1) {
            *reason = QStringLiteral("%1 VCARD").arg(uids.size());
            return false;
        }
        ref->uid = uids.first();
        ref->kind = ItemKind::Contact;
        return true;
    }
    // A scan, not a parse: the listing needs the UID and kind of every file, a run reads the few it
    // needs in full (and leaves out one that does not parse).
    ICalKind kind = ICalKind::Event;
    if (!scanICalItem(data, &ref->uid, &kind, reason)) {
        return false;
    }
    ref->kind = kind == ICalKind::Task ? ItemKind::Task : ItemKind::Event;
    return true;
}

} // namespace

FolderStore::FolderStore(QString root) : m_root(std::move(root)) {}

QString FolderStore::fileNameOf(const QString& uid, ItemKind kind)
{
    QString name;
    for (const char b : uid.toUtf8()) {
        const auto c = static_cast<unsigned char>(b);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            name += QChar(c);
        } else {
            name += u'%' + QStringLiteral("%1").arg(c, 2, 16, QChar(u'0')).toUpper();
        }
    }
    // File names stop at 255 bytes; the hash keeps distinct UIDs apart.
    if (name.size() > 200) {
        name = QString::fromLatin1(QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha256).toHex());
    }
    return name + suffixOf(kind);
}

QString FolderStore::etagOf(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().left(32));
}

QString FolderStore::collectionPath(const QString& id) const
{
    if (!isPlainName(id)) {
        return {};
    }
    const QString path = QDir(m_root).filePath(id);
    return QFileInfo(path).isDir() ? path : QString();
}

void FolderStore::warnOnce(const QString& path, const QString& etag, const QString& reason)
{
    if (m_reported.contains(path + u'\n' + etag)) {
        return;
    }
    m_reported.insert(path + u'\n' + etag);
    m_warnings << syncText(36, {path, reason});
}

bool FolderStore::collections(QList<StoreCollection>* out, QString* error)
{
    out->clear();
    const QDir root(m_root);
    if (!root.exists()) {
        *error = syncText(31, {m_root});
        return false;
    }
    for (const QString& id : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!isPlainName(id)) {
            continue; // hidden folders hold other programs' state
        }
        StoreCollection c{id, id, {}};
        QFile name(root.filePath(id + u'/' + kDisplayName));
        if (name.open(QIODevice::ReadOnly)) {
            const QString shown = QString::fromUtf8(name.readAll()).trimmed();
            if (!shown.isEmpty()) c.name = shown;
        }
        QList<StoreItemRef> refs;
        QString itemsError;
        if (items(id, &refs, &itemsError)) {
            for (const StoreItemRef& r : refs) {
                if (!c.kinds.contains(r.kind)) c.kinds << r.kind;
            }
        }
        *out << c;
    }
    return true;
}

bool FolderStore::createCollection(const QString& id, const QString& name, QString* error)
{
    if (!isPlainName(id) || !QDir().mkpath(QDir(m_root).filePath(id))) {
        *error = syncText(30, {QDir(m_root).filePath(id)});
        return false;
    }
    if (name.isEmpty() || name == id) {
        return true;
    }
    QSaveFile file(QDir(m_root).filePath(id + u'/' + kDisplayName));
    if (!file.open(QIODevice::WriteOnly) || file.write(name.toUtf8()) < 0 || !file.commit()) {
        *error = syncText(34, {kDisplayName, file.errorString()});
        return false;
    }
    return true;
}

bool FolderStore::items(const QString& collection, QList<StoreItemRef>* out, QString* error)
{
    out->clear();
    const QString path = collectionPath(collection);
    if (path.isEmpty()) {
        *error = syncText(31, {collection});
        return false;
    }
    // Listed again right after (the collections, then their items): the folder unchanged, the
    // listing stands.
    if (const auto listed = m_listed.constFind(collection);
        listed != m_listed.constEnd() && listed->whole && listed->changed.isValid() && listed->changed == folderChanged(path)) {
        *out = listed->refs;
        return true;
    }
    const QDir dir(path);
    for (const QString& name : dir.entryList({QStringLiteral("*.vcf"), QStringLiteral("*.ics")}, QDir::Files, QDir::Name)) {
        if (!isPlainName(name)) {
            continue;
        }
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            warnOnce(file.fileName(), QString(), file.errorString());
            continue;
        }
        const QByteArray data = file.readAll();
        StoreItemRef ref;
        ref.href = name;
        ref.etag = etagOf(data);
        QString reason;
        if (!readItemFile(name, data, &ref, &reason)) {
            warnOnce(file.fileName(), ref.etag, reason);
            continue;
        }
        *out << ref;
    }
    remember(collection, path, *out);
    return true;
}

QDateTime FolderStore::folderChanged(const QString& path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

void FolderStore::remember(const QString& collection, const QString& path, const QList<StoreItemRef>& refs)
{
    Listed listed;
    listed.changed = folderChanged(path);
    for (const StoreItemRef& r : refs) {
        listed.uids.insert(r.uid);
        listed.kinds.insert(int(r.kind));
    }
    listed.refs = refs;
    listed.whole = true;
    m_listed.insert(collection, std::move(listed));
}

StoreResult FolderStore::fetch(const QString& collection, const QString& href, QByteArray* data, QString* etag,
                               QString* error)
{
    const QString path = collectionPath(collection);
    if (path.isEmpty()) {
        *error = syncText(31, {collection});
        return StoreResult::Missing;
    }
    QFile file(QDir(path).filePath(href));
    if (!isPlainName(href) || !file.exists()) {
        *error = syncText(35, {href, collection});
        return StoreResult::Missing;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = syncText(34, {href, file.errorString()});
        return StoreResult::Failed;
    }
    *data = file.readAll();
    *etag = etagOf(*data);
    return StoreResult::Ok;
}

StoreResult FolderStore::create(const QString& collection, ItemKind kind, const QString& uid, const QByteArray& data,
                                StoreItemRef* created, QString* error)
{
    const QString path = collectionPath(collection);
    if (path.isEmpty()) {
        *error = syncText(31, {collection});
        return StoreResult::Missing;
    }
    if (uid.isEmpty()) {
        *error = syncText(37);
        return StoreResult::Failed;
    }
    // The collection as listed, read again when the folder changed since (another program wrote).
    auto listed = m_listed.constFind(collection);
    if (listed == m_listed.constEnd() || listed->changed != folderChanged(path) || !listed->changed.isValid()) {
        QList<StoreItemRef> present;
        QString listError;
        (void)items(collection, &present, &listError);
        listed = m_listed.constFind(collection);
    }
    if (listed != m_listed.constEnd() && !listed->uids.isEmpty()) {
        if (listed->uids.contains(uid)) {
            *error = syncText(32, {uid, collection});
            return StoreResult::Exists;
        }
        if (!listed->kinds.contains(int(kind))) {
            *error = syncText(38, {collection});
            return StoreResult::Failed;
        }
    }
    const QString name = fileNameOf(uid, kind);
    const QString target = QDir(path).filePath(name);
    QTemporaryFile temp(QDir(path).filePath(QStringLiteral(".new-XXXXXX")));
    if (!temp.open() || temp.write(data) != data.size() || !temp.flush() || ::fsync(temp.handle()) != 0) {
        *error = syncText(34, {name, temp.errorString()});
        return StoreResult::Failed;
    }
    // link() refuses an existing name: the exclusive step.
    if (::link(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        const int err = errno;
        *error = err == EEXIST ? syncText(32, {name, collection})
                               : syncText(34, {name, QString::fromLocal8Bit(std::strerror(err))});
        return err == EEXIST ? StoreResult::Exists : StoreResult::Failed;
    }
    *created = StoreItemRef{name, etagOf(data), uid, kind};
    // Our own item joins what is known of the collection, so the next create need not list it again
    // (the temporary file's removal below changes the folder once more, hence the time after it).
    temp.close();
    temp.remove();
    if (auto it = m_listed.find(collection); it != m_listed.end() && it->changed.isValid()) {
        it->uids.insert(uid);
        it->kinds.insert(int(kind));
        it->refs.clear();
        it->whole = false;
        it->changed = folderChanged(path);
    }
    return StoreResult::Ok;
}

StoreResult FolderStore::replace(const QString& collection, const QString& href, const QString& etag,
                                 const QByteArray& data, QString* newEtag, QString* error)
{
    QByteArray current;
    QString currentEtag;
    const StoreResult found = fetch(collection, href, &current, &currentEtag, error);
    if (found != StoreResult::Ok) {
        return found;
    }
    if (currentEtag != etag) {
        *error = syncText(33, {href, collection});
        return StoreResult::Conflict;
    }
    // The listing no longer stands once an item of it is rewritten.
    if (auto it = m_listed.find(collection); it != m_listed.end()) {
        it->refs.clear();
        it->whole = false;
    }
    QSaveFile file(QDir(collectionPath(collection)).filePath(href));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        *error = syncText(34, {href, file.errorString()});
        return StoreResult::Failed;
    }
    *newEtag = etagOf(data);
    return StoreResult::Ok;
}

} // namespace qv::sync
