// A link is read through sqlliteral::RowText and written as typed values through the record write;
// the owner is the session's user, which the data server checks again.
#include "synclinks.h"

#include "syncwrite.h"

#include "clssynoutlook.h"
#include "mdlconfigprocess.h"
#include "proxy/datacenter.h"
#include "recordwrite.h"
#include "rowtext.h"

namespace qv::sync {

namespace {

const QString kTable = QStringLiteral("T_PSYNCLINK");

sqlliteral::RowText scopeCells(qint32 itemType, const QString& collection)
{
    return sqlliteral::RowText().number(QStringLiteral("F_ITEMTYPE"), itemType).text(QStringLiteral("F_COLLECTION"), collection);
}

// The links of one user, item type and collection: the leading columns of the table's keys.
recordwrite::RecordRow linkScope(qint32 uid, qint32 itemType, const QString& collection)
{
    return recordwrite::RecordRow()
        .number(QStringLiteral("F_UID"), uid)
        .number(QStringLiteral("F_ITEMTYPE"), itemType)
        .text(QStringLiteral("F_COLLECTION"), collection);
}

// An item without a UID of its own is known by its href: its link keeps that in the UID's place
// (one per item, as the table's key on the UID asks), and reads back as no UID.
const QString kHrefKey = QStringLiteral("href:");

QString itemKeyOf(const SyncLink& link)
{
    return link.itemUid.isEmpty() ? kHrefKey + link.href : link.itemUid;
}

QString text(const Recordset& rs, int row, const char* column)
{
    const Variant v = rs.value(row, rs.fieldIndex(QString::fromLatin1(column)));
    return v.isMissing() ? QString() : v.displayText();
}

} // namespace

QString LinkCollection(const SynFolder& folder)
{
    return folder.account.name + u'/' + folder.collection.id;
}

qint16 LoadLinks(qint32 itemType, const QString& collection, QList<SyncLink>* links)
{
    links->clear();
    Recordset rs;
    if (OpenUserRecordset(rs, kTable, scopeCells(itemType, collection),
                          QStringLiteral("F_RECID, F_ITEMUID, F_HREF, F_ETAG, F_RECMDFCOUNT"))
        < 0) {
        return -1;
    }
    for (int row = 0; row < rs.recordCount(); ++row) {
        const Result<qint32> count = rs.value(row, rs.fieldIndex(u"F_RECMDFCOUNT")).toLong();
        QString uid = text(rs, row, "F_ITEMUID");
        if (uid.startsWith(kHrefKey)) uid.clear();
        *links << SyncLink{text(rs, row, "F_RECID"), uid, text(rs, row, "F_HREF"), text(rs, row, "F_ETAG"),
                           count.ok() ? count.value() : 0};
    }
    return 0;
}

qint16 DropLink(qint32 itemType, const QString& collection, const SyncLink& link)
{
    proxy::DataCenter* server = synState().SynDataCenter;
    const std::optional<qint32> uid = SessionUid();
    if (!server || !uid) {
        return -1;
    }
    recordwrite::RecordRow match = linkScope(*uid, itemType, collection);
    return recordwrite::deleteRows(*server, kTable, match.text(QStringLiteral("F_RECID"), link.recordId)) < 0 ? -1 : 0;
}

qint16 KeepLink(qint32 itemType, const QString& collection, const SyncLink& link, bool newRecord)
{
    proxy::DataCenter* server = synState().SynDataCenter;
    const std::optional<qint32> uid = SessionUid();
    if (!server || !uid) {
        return -1;
    }
    const recordwrite::RecordRow scope = linkScope(*uid, itemType, collection);
    const QString itemKey = itemKeyOf(link);
    recordwrite::RecordRow ofRecord = scope;
    ofRecord.text(QStringLiteral("F_RECID"), link.recordId);
    recordwrite::RecordRow ofItem = scope;
    ofItem.text(QStringLiteral("F_ITEMUID"), itemKey);
    recordwrite::RecordRow row = ofRecord;
    row.text(QStringLiteral("F_ITEMUID"), itemKey)
        .text(QStringLiteral("F_HREF"), link.href)
        .text(QStringLiteral("F_ETAG"), link.etag)
        .number(QStringLiteral("F_RECMDFCOUNT"), link.recMdfCount);
    // The record's link and the item's go first, each found by all the columns of its key, so the
    // data server finds them through the key's index rather than reading the table.
    ItemTransaction transaction(*server);
    while (transaction.next()) {
        transaction.end((newRecord || recordwrite::deleteRows(*server, kTable, ofRecord) >= 0)
                        && recordwrite::deleteRows(*server, kTable, ofItem) >= 0
                        && recordwrite::insertRow(*server, kTable, row) >= 0);
    }
    return transaction.committed() ? 0 : -1;
}

} // namespace qv::sync
