// What the three transfers (contacts, tasks, calendar) do alike around their own passes: the start
// (the type's default collection, its field map and its links), an item the store did not take, and
// the end that tells the window what was not written.
#pragma once

#include "clsrecords.h"
#include "mdlconfigprocess.h"
#include "mdlsyncontact.h"
#include "recordset.h"
#include "synclinks.h"

#include <QList>
#include <QString>

#include <optional>

namespace qv::proxy {
class DataCenter;
}

namespace qv::sync {

class FrmSynchronizeItem;
class ItemStore;

// A record's F_MDFCOUNT now, read by its key alone (so the read does not grow with the user's
// records); -1 when it cannot be read.
[[nodiscard]] qint32 recordMdfCount(proxy::DataCenter* server, const char* table, const char* keyColumn, const QString& id);

// The columns of row (from 0) of rows by name, none for a column the rows lack: what the conversions
// read a record through.
[[nodiscard]] ContactColumn rowColumn(const Recordset& rows, qint32 row);

// The start once the run's rows are read: the default collection of the run's settings resolved (a
// failure's reason given to the window), the field map of mapTable read, links the collection's link
// name, the state line on collecting. nullopt to go on; else the run's answer: -1 failed, 0 for a
// direction that transfers nothing.
[[nodiscard]] std::optional<qint16> beginRun(FrmSynchronizeItem& window, const QString& mapTable, SynFolder& folder,
                                             QList<SynMapRow>& map, QString& links);

// An item the store did not take, counted in failed; true when the store as a whole can no longer
// be used (the server gone, the login refused), its text in stopped: the write pass ends there.
[[nodiscard]] bool storeStopped(const ItemStore& store, qint32& failed, const QString& error, QString* stopped);

// The end after the write passes: the items not written counted to the window (and into failed,
// when given); a store that stopped the pass is the run's failure, with its reason.
[[nodiscard]] qint16 endRun(FrmSynchronizeItem& window, qint32 notWritten, qint32* failed, bool stored, const QString& why);

// The database side of a run whose records are its rows in order (Pos = row + 1): the new records,
// then the pairs the items overwrite. save(i, mode, recordId, newKey, written) writes item i (mode 1
// a new record, its key in newKey; mode 2 recordId); a record changed since it was read is not
// overwritten, and what was not written is counted. Each pair's link follows its write. Run gives
// window, items, records, links, failed, itemIndex and mdfCountNow.
template <class Run, class Save>
void writeRecords(Run& run, const SynRecords& records, qint32 itemType, Save save)
{
    const qint32 total = records.OlNewRecords.Count() + records.OlRecords.Count();
    qint32 done = 0;
    const auto keep = [&](const QString& key, qint32 i) {
        const qint32 mdf = run.mdfCountNow(key);
        (void)KeepLink(itemType, run.links, {key, run.items.at(i).uid, run.items.at(i).href, run.items.at(i).etag, std::max(mdf, 0)});
    };
    for (const ClsOlRecord& entry : records.OlNewRecords) {
        run.window.setProgress(double(++done) / std::max(total, 1));
        const qint32 i = run.itemIndex(entry.Key);
        if (i < 0) continue;
        QString key;
        bool written = false;
        if (save(i, 1, QString(), &key, &written) < 0) {
            ++run.failed;
            continue;
        }
        if (written) keep(key, i);
    }
    for (qint32 k = 1; k <= records.OlRecords.Count(); ++k) {
        run.window.setProgress(double(++done) / std::max(total, 1));
        const ClsOlRecord& entry = records.OlRecords.Item(k);
        if (entry.Direction != 0) continue;
        const qint32 i = run.itemIndex(entry.Key);
        if (i < 0) continue;
        const SyncRecordSide& record = run.records.at(records.SalesRecords.Item(k).Pos - 1);
        bool written = false;
        if (run.mdfCountNow(record.id) != record.mdfCount || save(i, 2, record.id, nullptr, &written) < 0) {
            ++run.failed;
            continue;
        }
        if (written) keep(record.id, i);
    }
}

} // namespace qv::sync
