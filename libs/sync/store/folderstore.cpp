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
#include <QUrl>

#include <algorithm>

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

bool isCardFile(const QString& fileName)
{
    return fileName.endsWith(u".vcf", Qt::CaseInsensitive);
}

// The cards of an address-book file, each as the bytes it stands in, in file order: from its
// BEGIN:VCARD line to its END:VCARD line (a card nested in a property of another stays inside it).
// Text outside the cards is not part of any.
QList<QByteArray> splitCards(const QByteArray& data)
{
    QList<QByteArray> cards;
    qsizetype start = -1;
    int depth = 0;
    qsizetype at = 0;
    while (at < data.size()) {
        qsizetype end = data.indexOf('\n', at);
        end = end < 0 ? data.size() : end + 1;
        const QByteArray line = data.mid(at, end - at).trimmed().toUpper();
        if (line == "BEGIN:VCARD") {
            if (depth++ == 0) {
                start = at;
            }
        } else if (line == "END:VCARD" && depth > 0 && --depth == 0) {
            cards << data.mid(start, end - start);
        }
        at = end;
    }
    return cards;
}

// A card of a file that holds several is addressed as "file#UID" (percent-encoded), or "file#n"
// (its place from 1) when it has no UID of its own in the file.
struct CardAddress {
    QString file;
    QString fragment; // empty: the whole file is the item
};

CardAddress addressOf(const QString& href)
{
    const qsizetype hash = href.indexOf(u'#');
    if (hash < 0) {
        return {href, {}};
    }
    return {href.left(hash), href.mid(hash + 1)};
}

// The cards of a file with their fragments, as items() lists them.
struct FileCard {
    QString fragment;
    QByteArray bytes;
    QString uid;
};

QList<FileCard> cardsOf(const QByteArray& data)
{
    QList<FileCard> out;
    const QList<QByteArray> cards = splitCards(data);
    QSet<QString> used;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        FileCard c;
        c.bytes = cards[i];
        QStringList uids;
        QString reason;
        if (scanVCards(c.bytes, &uids, &reason) && uids.size() == 1) {
            c.uid = uids.first();
        }
        const QString fragment = c.uid.isEmpty() ? QString() : QString::fromLatin1(QUrl::toPercentEncoding(c.uid));
        c.fragment = fragment.isEmpty() || used.contains(fragment) ? QString::number(i + 1) : fragment;
        used.insert(c.fragment);
        out << c;
    }
    return out;
}

// The top-level components of a calendar file, each by the bytes it stands in (its BEGIN line to its
// END line and the line break after it), with the properties of the VCALENDAR it lies in. A file may
// hold several VCALENDARs; text outside them is part of none.
struct CalBlock {
    qsizetype begin = 0;
    qsizetype end = 0;
    QByteArray name; // upper-cased: "VEVENT", "VTODO", "VTIMEZONE", ...
    qsizetype calendar = 0;
};
struct CalFile {
    QList<QByteArray> heads; // each VCALENDAR's own property lines
    QList<CalBlock> blocks;
};

CalFile splitCalendar(const QByteArray& data)
{
    CalFile out;
    int depth = 0; // 1 inside a VCALENDAR, 2 and more inside one of its components
    qsizetype at = 0;
    CalBlock open;
    while (at < data.size()) {
        qsizetype end = data.indexOf('\n', at);
        end = end < 0 ? data.size() : end + 1;
        const QByteArray line = data.mid(at, end - at).trimmed().toUpper();
        const bool begins = line.startsWith("BEGIN:");
        const bool ends = line.startsWith("END:");
        if (depth == 0) {
            if (line == "BEGIN:VCALENDAR") {
                depth = 1;
                out.heads << QByteArray();
            }
        } else if (depth == 1) {
            if (line == "END:VCALENDAR") {
                depth = 0;
            } else if (begins) {
                open = CalBlock{at, end, line.mid(6).trimmed(), out.heads.size() - 1};
                depth = 2;
            } else if (!line.isEmpty()) {
                out.heads.last() += data.mid(at, end - at); // a property of the calendar, or its folded rest
            }
        } else if (begins) {
            ++depth;
        } else if (ends && --depth == 1) {
            open.end = end;
            out.blocks << open;
        }
        at = end;
    }
    return out;
}

// The items of a calendar file: the events and tasks grouped by UID (a repeating item and its
// overridden instances are one item), each without a UID an item of its own, in file order. Each
// item's bytes are one VCALENDAR with its calendar's properties, the file's time zones and its own
// components; fragment as for cards ("UID" percent-encoded, or its place from 1).
struct CalItem {
    QString fragment;
    QString uid;
    ICalKind kind = ICalKind::Event;
    QList<qsizetype> blocks; // places in CalFile::blocks
    QByteArray bytes;
};

QList<CalItem> calendarItemsOf(const QByteArray& data, const CalFile& file)
{
    QList<CalItem> out;
    QHash<QString, qsizetype> byUid;
    QByteArray zones;
    QSet<QByteArray> zoneSeen;
    for (qsizetype b = 0; b < file.blocks.size(); ++b) {
        const CalBlock& block = file.blocks.at(b);
        const QByteArray bytes = data.mid(block.begin, block.end - block.begin);
        if (block.name == "VTIMEZONE") {
            if (!zoneSeen.contains(bytes)) zones += bytes;
            zoneSeen.insert(bytes);
            continue;
        }
        if (block.name != "VEVENT" && block.name != "VTODO") continue;
        QString uid;
        ICalKind kind = ICalKind::Event;
        QString reason;
        (void)scanICalItem(bytes, &uid, &kind, &reason);
        const auto known = uid.isEmpty() ? byUid.constEnd() : byUid.constFind(uid);
        if (known != byUid.constEnd()) {
            out[*known].blocks << b;
            continue;
        }
        CalItem item;
        item.uid = uid;
        item.kind = block.name == "VTODO" ? ICalKind::Task : ICalKind::Event;
        item.blocks << b;
        if (!uid.isEmpty()) byUid.insert(uid, out.size());
        out << item;
    }
    QSet<QString> used;
    for (qsizetype i = 0; i < out.size(); ++i) {
        CalItem& item = out[i];
        const QString fragment = item.uid.isEmpty() ? QString() : QString::fromLatin1(QUrl::toPercentEncoding(item.uid));
        item.fragment = fragment.isEmpty() || used.contains(fragment) ? QString::number(i + 1) : fragment;
        used.insert(item.fragment);
        const CalBlock& first = file.blocks.at(item.blocks.first());
        QByteArray head = file.heads.at(first.calendar);
        if (!head.isEmpty() && !head.endsWith('\n')) head += "\r\n";
        item.bytes = "BEGIN:VCALENDAR\r\n" + head + zones;
        for (const qsizetype b : item.blocks) {
            item.bytes += data.mid(file.blocks.at(b).begin, file.blocks.at(b).end - file.blocks.at(b).begin);
            if (!item.bytes.endsWith('\n')) item.bytes += "\r\n";
        }
        item.bytes += "END:VCALENDAR\r\n";
    }
    return out;
}

// The TZID a VTIMEZONE block names.
QByteArray zoneIdOf(const QByteArray& block)
{
    for (const QByteArray& line : block.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.toUpper().startsWith("TZID:")) return t.mid(5);
    }
    return {};
}

// UID and kind of one item file; false with the reason when it is not exactly one item.
bool readItemFile(const QString& fileName, const QByteArray& data, StoreItemRef* ref, QString* reason)
{
    if (isCardFile(fileName)) {
        // A scan too: a listing needs only the UID of each card.
        QStringList uids;
        if (!scanVCards(data, &uids, reason)) {
            return false;
        }
        if (uids.size() != 1) {
            *reason = uids.isEmpty() ? syncText(13) : syncText(14, {QString::number(uids.size())});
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
    // One directory read: a file whose size and times are as when it was last read keeps what it
    // gave then; any other is read again, so an item another program rewrote in place, which
    // leaves the folder's own time as it was, shows its new content and ETag.
    QHash<QString, SeenFile>& seen = seenFiles(QFileInfo(path).absoluteFilePath());
    QHash<QString, SeenFile> now;
    QStringList& skipped = m_skipped[collection];
    skipped.clear();
    const auto skip = [&skipped](const QString& file, const QString& reason) {
        skipped << QFileInfo(file).fileName() + QStringLiteral(": ") + reason;
    };
    const QDateTime settled = QDateTime::currentDateTime().addSecs(-2);
    const QDir dir(path);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.vcf"), QStringLiteral("*.ics")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        const QString name = info.fileName();
        if (!isPlainName(name)) {
            continue;
        }
        SeenFile current{info.size(), info.fileTime(QFileDevice::FileModificationTime),
                         info.fileTime(QFileDevice::FileMetadataChangeTime), {}};
        if (const auto known = seen.constFind(name); known != seen.constEnd() && known->size == current.size
                                                      && known->modified == current.modified
                                                      && known->changed == current.changed && current.modified.isValid()) {
            *out += known->refs;
            for (const QStringList& w : known->warnings) {
                warnOnce(w.at(0), w.at(1), w.at(2));
                skip(w.at(0), w.at(2));
            }
            now.insert(name, *known);
            continue;
        }
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            warnOnce(file.fileName(), QString(), file.errorString());
            skip(file.fileName(), file.errorString());
            continue;
        }
        const QByteArray data = file.readAll();
        StoreItemRef whole{name, etagOf(data), {}, ItemKind::Contact};
        QString reason;
        if (const QList<CalItem> events = isCardFile(name) ? QList<CalItem>() : calendarItemsOf(data, splitCalendar(data));
            events.size() > 1) {
            // A calendar exported whole: each UID is an item of its own.
            for (const CalItem& e : events) {
                current.refs << StoreItemRef{name + u'#' + e.fragment, etagOf(e.bytes), e.uid,
                                             e.kind == ICalKind::Task ? ItemKind::Task : ItemKind::Event};
            }
        } else if (readItemFile(name, data, &whole, &reason)) {
            current.refs << whole;
        } else if (const QList<FileCard> cards = isCardFile(name) ? cardsOf(data) : QList<FileCard>(); cards.size() > 1) {
            // An address book exported whole: each card is an item of its own.
            for (const FileCard& c : cards) {
                QStringList uids;
                QString why;
                if (!scanVCards(c.bytes, &uids, &why) || uids.size() != 1) {
                    current.warnings << QStringList{file.fileName() + u'#' + c.fragment, etagOf(c.bytes), why.isEmpty() ? reason : why};
                    warnOnce(current.warnings.last().at(0), current.warnings.last().at(1), current.warnings.last().at(2));
                    skip(current.warnings.last().at(0), current.warnings.last().at(2));
                    continue;
                }
                current.refs << StoreItemRef{name + u'#' + c.fragment, etagOf(c.bytes), c.uid, ItemKind::Contact};
            }
        } else {
            current.warnings << QStringList{file.fileName(), whole.etag, reason};
            warnOnce(file.fileName(), whole.etag, reason);
            skip(file.fileName(), reason);
        }
        *out += current.refs;
        // What was read is trusted only while the file's size matches what was read of it, and only
        // for a file older than the file system's time stamps are fine: a second write within the
        // same tick of its clock would leave the same times behind.
        if (qint64(data.size()) == current.size && current.modified < settled && current.changed < settled) {
            now.insert(name, current);
        }
    }
    seen = std::move(now);
    remember(collection, path, *out);
    return true;
}

QHash<QString, FolderStore::SeenFile>& FolderStore::seenFiles(const QString& path)
{
    static QHash<QString, QHash<QString, SeenFile>> seen;
    return seen[path];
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
    const CardAddress address = addressOf(href);
    QFile file(QDir(path).filePath(address.file));
    if (!isPlainName(address.file) || !file.exists()) {
        *error = syncText(35, {href, collection});
        return StoreResult::Missing;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = syncText(34, {href, file.errorString()});
        return StoreResult::Failed;
    }
    *data = file.readAll();
    if (!address.fragment.isEmpty() && !isCardFile(address.file)) {
        // One item of a calendar file: a VCALENDAR of its own.
        const QList<CalItem> events = calendarItemsOf(*data, splitCalendar(*data));
        const auto event = std::find_if(events.begin(), events.end(), [&](const CalItem& e) { return e.fragment == address.fragment; });
        if (event == events.end()) {
            data->clear();
            *error = syncText(35, {href, collection});
            return StoreResult::Missing;
        }
        *data = event->bytes;
    } else if (!address.fragment.isEmpty()) {
        // One card of an address book file: its own bytes and ETag.
        const QList<FileCard> cards = cardsOf(*data);
        const auto card = std::find_if(cards.begin(), cards.end(), [&](const FileCard& c) { return c.fragment == address.fragment; });
        if (card == cards.end()) {
            data->clear();
            *error = syncText(35, {href, collection});
            return StoreResult::Missing;
        }
        *data = card->bytes;
    }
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
        it->changed = folderChanged(path);
    }
    return StoreResult::Ok;
}

StoreResult FolderStore::fetchUnder(const QString& collection, const QString& href, const QString& etag,
                                    QByteArray* current, QString* error)
{
    QString currentEtag;
    const StoreResult found = fetch(collection, href, current, &currentEtag, error);
    if (found != StoreResult::Ok) {
        return found;
    }
    // Another program's change since the run listed the item is a conflict, never overwritten.
    if (currentEtag != etag) {
        *error = syncText(33, {href, collection});
        return StoreResult::Conflict;
    }
    return StoreResult::Ok;
}

StoreResult FolderStore::replace(const QString& collection, const QString& href, const QString& etag,
                                 const QByteArray& data, QString* newEtag, QString* error)
{
    QByteArray current;
    if (const StoreResult found = fetchUnder(collection, href, etag, &current, error); found != StoreResult::Ok) {
        return found;
    }
    const CardAddress address = addressOf(href);
    QByteArray written = data;
    QString writtenEtag;
    if (!address.fragment.isEmpty() && !isCardFile(address.file)) {
        // The item's components are replaced in the place of its first one; the file's other items
        // and its time zones stay, a zone the item names that the file lacks is added beside it.
        QFile whole(QDir(collectionPath(collection)).filePath(address.file));
        if (!whole.open(QIODevice::ReadOnly)) {
            *error = syncText(34, {href, whole.errorString()});
            return StoreResult::Failed;
        }
        const QByteArray file = whole.readAll();
        const CalFile parts = splitCalendar(file);
        const QList<CalItem> events = calendarItemsOf(file, parts);
        const auto event = std::find_if(events.begin(), events.end(), [&](const CalItem& e) { return e.fragment == address.fragment; });
        if (event == events.end()) {
            *error = syncText(35, {href, collection});
            return StoreResult::Missing;
        }
        QSet<QByteArray> zones;
        for (const CalBlock& b : parts.blocks) {
            if (b.name == "VTIMEZONE") zones.insert(zoneIdOf(file.mid(b.begin, b.end - b.begin)));
        }
        const CalFile incoming = splitCalendar(data);
        QByteArray newZones;
        QByteArray components;
        for (const CalBlock& b : incoming.blocks) {
            QByteArray bytes = data.mid(b.begin, b.end - b.begin);
            if (!bytes.endsWith('\n')) bytes += "\r\n";
            if (b.name != "VTIMEZONE") components += bytes;
            else if (!zones.contains(zoneIdOf(bytes))) newZones += bytes;
        }
        const QByteArray replacement = newZones + components;
        const qsizetype at = parts.blocks.at(event->blocks.first()).begin;
        written.clear();
        qsizetype from = 0;
        for (const qsizetype b : event->blocks) {
            const CalBlock& block = parts.blocks.at(b);
            written += file.mid(from, block.begin - from);
            if (block.begin == at) written += replacement;
            from = block.end;
        }
        written += file.mid(from);
        // The new ETag is that of the item as the next listing will give it.
        const CalFile afterParts = splitCalendar(written);
        for (const CalItem& e : calendarItemsOf(written, afterParts)) {
            if (afterParts.blocks.at(e.blocks.first()).begin == at + newZones.size()) writtenEtag = etagOf(e.bytes);
        }
    } else if (!address.fragment.isEmpty()) {
        // The card is written back in its place; the file's other cards stay as they were.
        QFile whole(QDir(collectionPath(collection)).filePath(address.file));
        if (!whole.open(QIODevice::ReadOnly)) {
            *error = syncText(34, {href, whole.errorString()});
            return StoreResult::Failed;
        }
        QByteArray file = whole.readAll();
        const QList<FileCard> cards = cardsOf(file);
        const auto card = std::find_if(cards.begin(), cards.end(), [&](const FileCard& c) { return c.fragment == address.fragment; });
        const qsizetype at = card == cards.end() ? -1 : file.indexOf(card->bytes);
        if (at < 0) {
            *error = syncText(35, {href, collection});
            return StoreResult::Missing;
        }
        QByteArray replacement = data;
        if (!replacement.endsWith('\n')) {
            replacement += "\r\n";
        }
        written = file.replace(at, card->bytes.size(), replacement);
    }
    QSaveFile file(QDir(collectionPath(collection)).filePath(address.file));
    if (!file.open(QIODevice::WriteOnly) || file.write(written) != written.size() || !file.commit()) {
        *error = syncText(34, {href, file.errorString()});
        return StoreResult::Failed;
    }
    *newEtag = !writtenEtag.isEmpty() ? writtenEtag
                                      : etagOf(data.endsWith('\n') || address.fragment.isEmpty() ? data : data + "\r\n");
    return StoreResult::Ok;
}

StoreResult FolderStore::remove(const QString& collection, const QString& href, const QString& etag, QString* error)
{
    QByteArray current;
    if (const StoreResult found = fetchUnder(collection, href, etag, &current, error); found != StoreResult::Ok) {
        return found;
    }
    const CardAddress address = addressOf(href);
    const QString path = QDir(collectionPath(collection)).filePath(address.file);
    QByteArray rest;
    if (!address.fragment.isEmpty()) {
        // One card of several: the file keeps the others.
        QFile whole(path);
        if (!whole.open(QIODevice::ReadOnly)) {
            *error = syncText(34, {href, whole.errorString()});
            return StoreResult::Failed;
        }
        rest = whole.readAll();
        const QList<FileCard> cards = cardsOf(rest);
        const auto card = std::find_if(cards.begin(), cards.end(), [&](const FileCard& c) { return c.fragment == address.fragment; });
        const qsizetype at = card == cards.end() ? -1 : rest.indexOf(card->bytes);
        if (at < 0) {
            *error = syncText(35, {href, collection});
            return StoreResult::Missing;
        }
        rest.remove(at, card->bytes.size());
        if (cards.size() > 1) {
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(rest) != rest.size() || !file.commit()) {
                *error = syncText(34, {href, file.errorString()});
                return StoreResult::Failed;
            }
            return StoreResult::Ok;
        }
    }
    QFile file(path);
    if (!file.remove()) {
        *error = syncText(34, {href, file.errorString()});
        return StoreResult::Failed;
    }
    return StoreResult::Ok;
}

} // namespace qv::sync
