// What the three transfers (contacts, tasks, calendar) do alike around their own passes: the start
// (the type's default collection, its field map and its links), an item the store did not take, and
// the end that tells the window what was not written.
#pragma once

#include "clsrecords.h"
#include "mdlconfigprocess.h"
#include "mdlsyncontact.h"
#include "recordset.h"
#include "synclinks.h"
#include "synctexts.h"
#include "syncwrite.h"

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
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
// failure's reason given to the window), the store's listing begun (ItemStore::prepareListing), the
// field map of mapTable read, links the collection's link name, the state line on collecting. nullopt to go on; else the run's answer: -1 failed, 0 for a
// direction that transfers nothing.
[[nodiscard]] std::optional<qint16> beginRun(FrmSynchronizeItem& window, const QString& mapTable, SynFolder& folder,
                                             QList<SynMapRow>& map, QString& links);

// An item the store did not take, counted in failed; true when the store as a whole can no longer
// be used (the server gone, the login refused), its text in stopped: the write pass ends there.
[[nodiscard]] bool storeStopped(const ItemStore& store, qint32& failed, const QString& error, QString* stopped);

// The end after the write passes: the items not written counted to the window (and into failed,
// when given), those the database side named ("href: reason") listed in its tip; a store that
// stopped the pass is the run's failure, with its reason.
[[nodiscard]] qint16 endRun(FrmSynchronizeItem& window, qint32 notWritten, qint32* failed, bool stored, const QString& why,
                            const QStringList& named = {});

// One write of the database side: item (its place in the run's items) as a new record (mode 1) or
// over the record recordId (mode 2).
struct RecordWrite {
    qint32 item = -1;
    qint32 mode = 1;
    QString recordId;
};

// What one write did: Written (the record's key in key), Nothing (nothing to write, e.g. a card that
// names no one: not counted), Skipped (left as it is for the reason in why, e.g. the record changed
// since it was read: counted, nothing to undo), Failed (the data server refused a step: the
// transaction is rolled back).
struct RecordWritten {
    enum Outcome { Written, Nothing, Skipped, Failed };
    Outcome outcome = Failed;
    QString key;
    QString why;
};

// Records per transaction of the database side.
constexpr qsizetype kWriteBatch = 200;

// The F_MDFCOUNT of each record of ids, read in one request per some hundred keys; none when a read
// failed.
[[nodiscard]] std::optional<QHash<QString, qint32>> recordMdfCounts(proxy::DataCenter* server, const char* table,
                                                                    const char* keyColumn, const QStringList& ids);

// The reason of the data server's last refusal, for a record named as not written.
[[nodiscard]] QString serverReason(proxy::DataCenter* server);

// Forgets what a rolled-back batch had made the run believe (the account look-ups).
void forgetBatch();

// The database side's writes, each record with its link, in transactions of kWriteBatch records:
// one Begin and Commit, and one read of the written records' versions for their links, a batch.
// A batch in which a step fails is rolled back and written again one record a transaction, so a bad
// record is counted and named ("href: reason" in run.notWritten) alone and the batch's good ones
// are saved; a record is never left without its link. prepare(from, to) is told each batch's writes
// first (to read what they will look up together). write(w) writes one record (through
// recordwrite, as the per-record path does), inside the transaction under way.
// Run gives window, server, items, links, failed and notWritten.
template <class Run, class Write>
void writeInBatches(Run& run, const QList<RecordWrite>& writes, qint32 itemType, const char* table, const char* keyColumn,
                    Write write, const std::function<void(qsizetype, qsizetype)>& prepare = {})
{
    proxy::DataCenter* server = run.server;
    const qsizetype total = writes.size();
    const auto name = [&](const RecordWrite& w, const QString& why) {
        ++run.failed;
        run.notWritten << syncText(1150, {run.items.at(w.item).href, why});
    };
    const auto link = [&](const RecordWrite& w, const QString& key, qint32 mdf) {
        const SyncItemSide& item = run.items.at(w.item);
        return KeepLink(itemType, run.links, {key, item.uid, item.href, item.etag, std::max(mdf, 0)}, w.mode == 1) == 0;
    };
    // One record in its own transaction, with its link; one whose transaction a lost connection cut
    // (the session taken up again, the transaction rolled back there) is written once more.
    const auto single = [&](const RecordWrite& w) {
        for (int attempt = 1;; ++attempt) {
            if (server->BeginTrans() < 0) {
                name(w, serverReason(server));
                return;
            }
            const RecordWritten r = write(w);
            bool ok = r.outcome != RecordWritten::Failed;
            if (ok && r.outcome == RecordWritten::Written) ok = link(w, r.key, recordMdfCount(server, table, keyColumn, r.key));
            if (ok) ok = server->CommitTrans() >= 0;
            if (ok) {
                if (r.outcome == RecordWritten::Skipped) name(w, r.why);
                return;
            }
            const bool cut = TransactionCut(*server);
            const QString why = serverReason(server);
            if (server->InTransaction()) (void)server->RollbackTrans();
            forgetBatch();
            if (!cut || attempt == 2) {
                name(w, why);
                return;
            }
        }
    };
    for (qsizetype from = 0; from < total; from += kWriteBatch) {
        const qsizetype to = std::min(total, from + kWriteBatch);
        if (prepare) prepare(from, to);
        bool ok = server->BeginTrans() >= 0;
        QList<std::pair<qsizetype, QString>> written; // write, record key
        QList<std::pair<qsizetype, QString>> skipped; // write, why
        for (qsizetype k = from; ok && k < to; ++k) {
            const RecordWritten r = write(writes.at(k));
            ok = r.outcome != RecordWritten::Failed;
            if (r.outcome == RecordWritten::Written) written.append({k, r.key});
            else if (r.outcome == RecordWritten::Skipped) skipped.append({k, r.why});
            run.window.setProgress(double(k + 1) / double(total));
        }
        std::optional<QHash<QString, qint32>> versions;
        if (ok) {
            QStringList keys;
            for (const auto& [k, key] : written) keys << key;
            versions = recordMdfCounts(server, table, keyColumn, keys);
            ok = versions.has_value();
        }
        for (qsizetype n = 0; ok && n < written.size(); ++n)
            ok = link(writes.at(written.at(n).first), written.at(n).second, versions->value(written.at(n).second, -1));
        if (ok) ok = server->CommitTrans() >= 0;
        if (ok) {
            for (const auto& [k, why] : skipped) name(writes.at(k), why);
            continue;
        }
        if (server->InTransaction()) (void)server->RollbackTrans();
        forgetBatch();
        for (qsizetype k = from; k < to; ++k) single(writes.at(k));
    }
}

// The database side of a run whose records are its rows in order (Pos = row + 1): the new records,
// then the pairs the items overwrite, in batches (writeInBatches). save(i, mode, recordId, newKey,
// written) writes item i (mode 1 a new record, its key in newKey; mode 2 recordId); a record changed
// since it was read is not overwritten, and what was not written is counted and named. Run gives
// window, server, items, records, links, failed, notWritten, itemIndex and mdfCountNow.
template <class Run, class Save>
void writeRecords(Run& run, const SynRecords& records, qint32 itemType, const char* table, const char* keyColumn, Save save,
                  const std::function<void(const QList<RecordWrite>&, qsizetype, qsizetype)>& prepare = {})
{
    QList<RecordWrite> writes;
    QHash<QString, qint32> mdfRead; // mode 2: the record's version when it was read
    for (const ClsOlRecord& entry : records.OlNewRecords) {
        const qint32 i = run.itemIndex(entry.Key);
        if (i >= 0) writes.append({i, 1, QString()});
    }
    for (qint32 k = 1; k <= records.OlRecords.Count(); ++k) {
        const ClsOlRecord& entry = records.OlRecords.Item(k);
        if (entry.Direction != 0) continue;
        const qint32 i = run.itemIndex(entry.Key);
        if (i < 0) continue;
        const SyncRecordSide& record = run.records.at(records.SalesRecords.Item(k).Pos - 1);
        writes.append({i, 2, record.id});
        mdfRead.insert(record.id, record.mdfCount);
    }
    writeInBatches(
        run, writes, itemType, table, keyColumn,
        [&](const RecordWrite& w) {
            RecordWritten r;
            if (w.mode == 2 && run.mdfCountNow(w.recordId) != mdfRead.value(w.recordId)) return RecordWritten{RecordWritten::Skipped, {}, syncText(1151)};
            QString key = w.recordId;
            bool written = false;
            if (save(w.item, w.mode, w.recordId, w.mode == 1 ? &key : nullptr, &written) < 0) return r;
            return written ? RecordWritten{RecordWritten::Written, key, {}} : RecordWritten{RecordWritten::Nothing, {}, {}};
        },
        prepare ? std::function<void(qsizetype, qsizetype)>([&](qsizetype from, qsizetype to) { prepare(writes, from, to); })
                : std::function<void(qsizetype, qsizetype)>());
}

} // namespace qv::sync
