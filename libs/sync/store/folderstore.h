// The folder store: the vdir layout other calendar and address-book programs share. Each sub-folder of
// the storage folder is a collection (an optional "displayname" file names it), each item one file:
// a ".vcf" holding one VCARD or an ".ics" holding one VCALENDAR of one UID. The ETag is a hash of the
// file's bytes, so an edit by another program is seen as a change. New files are named after the UID
// in safe characters and created exclusively inside their collection, so no UID writes elsewhere or
// over another item; replacements go through QSaveFile, so a crash leaves the old or the new file.
//
// Other programs' files are taken as they are: a ".vcf" of several cards gives each as an item
// "file#UID" ("file#n" without a UID), and an ".ics" of several UIDs each UID, written back in place
// with the file's other items and zones kept. Listing scans a file's lines for its UIDs instead of
// parsing it, and a file whose size and times are those of its last read (older than two seconds
// then) is not read again. An unreadable file is skipped and named by every listing (skipped()).
#pragma once

#include "itemstore.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

namespace qv::sync {

class FolderStore final : public ItemStore {
public:
    explicit FolderStore(QString root);

    [[nodiscard]] const QString& root() const { return m_root; }

    [[nodiscard]] bool collections(QList<StoreCollection>* out, QString* error) override;
    [[nodiscard]] bool createCollection(const QString& id, const QString& name, QString* error) override;
    [[nodiscard]] bool items(const QString& collection, QList<StoreItemRef>* out, QString* error) override;
    [[nodiscard]] StoreResult fetch(const QString& collection, const QString& href, QByteArray* data, QString* etag,
                                    QString* error) override;
    [[nodiscard]] StoreResult create(const QString& collection, ItemKind kind, const QString& uid,
                                     const QByteArray& data, StoreItemRef* created, QString* error) override;
    [[nodiscard]] StoreResult replace(const QString& collection, const QString& href, const QString& etag,
                                      const QByteArray& data, QString* newEtag, QString* error) override;
    [[nodiscard]] StoreResult remove(const QString& collection, const QString& href, const QString& etag,
                                     QString* error) override;
    [[nodiscard]] QStringList warnings() const override { return m_warnings; }
    [[nodiscard]] QStringList skipped(const QString& collection) const override { return m_skipped.value(collection); }

    // The file name of a UID: letters, digits, '-' and '_' as they are, every other byte as %XX; a
    // name too long for the file system becomes the UID's hash.
    [[nodiscard]] static QString fileNameOf(const QString& uid, ItemKind kind);
    [[nodiscard]] static QString etagOf(const QByteArray& data);

private:
    // The item's bytes when its ETag is still etag; a conflict when another program changed it since.
    [[nodiscard]] StoreResult fetchUnder(const QString& collection, const QString& href, const QString& etag,
                                         QByteArray* current, QString* error);
    // The collection's folder, or empty when id is not a plain name of an existing sub-folder.
    [[nodiscard]] QString collectionPath(const QString& id) const;
    void warnOnce(const QString& path, const QString& etag, const QString& reason);

    // The UIDs and kinds of a collection as last listed, with the folder's change time then: a new
    // item is checked against them while the folder is unchanged since, instead of reading every
    // file again for each item created.
    struct Listed {
        QDateTime changed;
        QSet<QString> uids;
        QSet<int> kinds;
    };
    [[nodiscard]] static QDateTime folderChanged(const QString& path);
    void remember(const QString& collection, const QString& path, const QList<StoreItemRef>& refs);

    // What a file of a collection gave when it was last read, with its size and times then.
    struct SeenFile {
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed;
        QList<StoreItemRef> refs; // the file's items: none (it was warned of), itself, or its cards
        QList<QStringList> warnings = {}; // what it was warned of: path, ETag, reason
    };
    // Every store of this process shares what it read of a folder's files (by the collection's path),
    // so a run that opens the store again reads only the files changed since.
    [[nodiscard]] static QHash<QString, SeenFile>& seenFiles(const QString& path);

    QString m_root;
    QHash<QString, Listed> m_listed;
    QSet<QString> m_reported;
    QStringList m_warnings;
    QHash<QString, QStringList> m_skipped; // collection -> what its last listing left out
};

} // namespace qv::sync
