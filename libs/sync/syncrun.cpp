/*
 * Opens and closes a transfer run, and between the two gives its passes their change counts, field
 * access and failure accounting. beginRun comes first: an answer from it ends the run at once,
 * none lets the caller go on to its rows and links. endRun hands the window the totals after the
 * write passes.
 */
#include "syncrun.h"

#include "frmsynchronizeitem.h"
#include "itemstore.h"
#include "mdlconfigprocess.h"
#include "proxy/datacenter.h"
#include "rowtext.h"
#include "runcache.h"
#include "sqlliteral.h"
#include "synclinks.h"
#include "syncstores.h"
#include "synctexts.h"

namespace qv::sync {

// -1 stands for no answer: no server, a failed query, or anything but exactly one row. A count
// that does not read as a number gives 0, as SynContact takes it for its listed rows, so the two
// still compare equal.
qint32 recordMdfCount(proxy::DataCenter* server, const char* table, const char* keyColumn, const QString& id)
{
    Recordset rs;
    if (!server
        || server->OpenRecordsetByString(rs, QStringLiteral("Select F_MDFCOUNT From %1 Where ").arg(QLatin1String(table))
                                                 + sqlliteral::RowText().text(QLatin1String(keyColumn), id).equalities())
               < 0
        || rs.recordCount() != 1) {
        return -1;
    }
    const Result<qint32> n = rs.value(0, 0).toLong();
    return n.ok() ? n.value() : 0;
}

// An id without a row is absent from the result, so callers must tell that from a count of 0. One
// failed statement discards the counts already read, and no ids give an empty hash without asking
// the server.
std::optional<QHash<QString, qint32>> recordMdfCounts(proxy::DataCenter* server, const char* table, const char* keyColumn,
                                                     const QStringList& ids)
{
    QHash<QString, qint32> out;
    // Bounded statements: a few hundred keys each.
    constexpr qsizetype kKeys = 250;
    // 600 ids go out as three statements, of 250, 250 and 100 keys.
    for (qsizetype from = 0; from < ids.size(); from += kKeys) {
        QStringList quoted;
        for (qsizetype k = from; k < std::min(ids.size(), from + kKeys); ++k) quoted << sqlliteral::quoteText(ids.at(k));
        Recordset rs;
        if (!server
            || server->OpenRecordsetByString(rs, QStringLiteral("Select %1, F_MDFCOUNT From %2 Where %1 In (")
                                                     .arg(QLatin1String(keyColumn), QLatin1String(table))
                                                     + quoted.join(u',') + u')')
                   < 0) {
            return std::nullopt;
        }
        for (int row = 0; row < rs.recordCount(); ++row) {
            const Result<qint32> n = rs.value(row, 1).toLong();
            out.insert(rs.value(row, 0).displayText(), n.ok() ? n.value() : 0);
        }
    }
    return out;
}

QString serverReason(proxy::DataCenter* server)
{
    const QString why = server ? server->ErrInfo().Description().trimmed() : QString();
    return why.isEmpty() ? syncText(218) : why;
}

void forgetBatch()
{
    if (RunCache* run = RunCache::current()) run->accounts.clear();
}

// The function returned holds the recordset by reference and must not outlive it; row counts from
// 0. No value means there is no such column, unlike a missing Variant from a column that exists.
ContactColumn rowColumn(const Recordset& rows, qint32 row)
{
    return [&rows, row](const QString& name) -> std::optional<Variant> {
        const int field = rows.fieldIndex(name);
        if (field < 0) return std::nullopt;
        return rows.value(row, field);
    };
}

std::optional<qint16> beginRun(FrmSynchronizeItem& window, const QString& mapTable, SynFolder& folder,
                               QList<SynMapRow>& map, QString& links)
{
    const SynParameter& param = SynRunParam();
    QString why;
    if (ResolveOutlookFolder(param.DefaultFolder, folder, SyncStores(), &why) < 0) {
        window.setFailure(why);
        return qint16(-1);
    }
    if (folder.collection.id.isEmpty()) return qint16(-1);
    const bool transfers = param.TransType >= 1 && param.TransType <= 3;
    // The server works at the listing's first answer while the run reads its field map, its rows and
    // its links.
    if (transfers) folder.store->prepareListing(folder.collection.id);
    if (LoadFieldMap(mapTable, &map) < 0) {
        return qint16(-1);
    }
    // Any other transfer type ends as a normal run, but only after the folder and field map have
    // proved usable.
    if (!transfers) {
        return qint16(0);
    }
    links = LinkCollection(folder);
    window.setState(syncText(1047));
    window.setProgress(0);
    return std::nullopt;
}

// Each call counts one failure, even when the pass can go on; stopped is set only when the store
// as a whole has failed.
bool storeStopped(const ItemStore& store, qint32& failed, const QString& error, QString* stopped)
{
    ++failed;
    if (!store.storeFailed()) return false;
    *stopped = error;
    return true;
}

// Refused records alone still end in 0; only a stopped store gives -1.
qint16 endRun(FrmSynchronizeItem& window, qint32 notWritten, qint32* failed, bool stored, const QString& why,
              const QStringList& named)
{
    window.hideProgress();
    if (failed) *failed = notWritten;
    window.setRefused(notWritten);
    window.setNotWritten(named);
    if (!stored) {
        window.setFailure(why);
        return -1;
    }
    return 0;
}

} // namespace qv::sync
