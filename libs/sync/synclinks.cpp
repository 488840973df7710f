// Every value goes into the statements through sqlliteral::RowText; the owner is the session's user,
// which the data server checks again.
#include "synclinks.h"

#include "syncwrite.h"

#include "clssynoutlook.h"
#include "mdlconfigprocess.h"
#include "proxy/datacenter.h"
#include "rowtext.h"

namespace qv::sync {

namespace {

const QString kTable = QStringLiteral("T_PSYNCLINK");

sqlliteral::RowText scopeCells(qint32 itemType, const QString& collection)
{
    return sqlliteral::RowText().number(QStringLiteral("F_ITEMTYPE"), itemType).text(QStringLiteral("F_COLLECTION"), collection);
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
    if (!synState().SynDataCenter) {
        return -1;
    }
    return DeleteUserRows(kTable, scopeCells(itemType, collection).text(QStringLiteral("F_RECID"), link.recordId));
}

qint16 KeepLink(qint32 itemType, const QString& collection, const SyncLink& link, bool newRecord)
{
    proxy::DataCenter* server = synState().SynDataCenter;
    if (!server) {
        return -1;
    }
    const QString itemKey = itemKeyOf(link);
    sqlliteral::RowText row = scopeCells(itemType, collection);
    row.text(QStringLiteral("F_RECID"), link.recordId)
        .text(QStringLiteral("F_ITEMUID"), itemKey)
        .text(QStringLiteral("F_HREF"), link.href)
        .text(QStringLiteral("F_ETAG"), link.etag)
        .number(QStringLiteral("F_RECMDFCOUNT"), link.recMdfCount);
    // The record's link and the item's, each by all the columns of its key (the user first), so the
    // data server finds them through the key's index rather than reading the table.
    const bool ok = WriteItemOnce(*server, [&] {
        return (newRecord
                || DeleteUserRows(kTable, scopeCells(itemType, collection).text(QStringLiteral("F_RECID"), link.recordId)) == 0)
               && DeleteUserRows(kTable, scopeCells(itemType, collection).text(QStringLiteral("F_ITEMUID"), itemKey)) == 0
               && InsertUserRow(row, kTable) == 0;
    });
    return ok ? 0 : -1;
}

} // namespace qv::sync
