// The collect passes see only the tasks of the run's range: with the pending range a completed VTODO
// or an activity not marked incomplete is neither paired nor queued, and its link is kept as it is
// (not dropped as if the other side were gone). A VTODO left unread (linked and unchanged) belongs to
// the range of its linked activity.
#include "syntask.h"

#include "clsrecords.h"
#include "clssynoutlook.h"
#include "frmmessage.h"
#include "frmsynchronizeitem.h"
#include "mdlconfigprocess.h"
#include "mdlpermission.h"
#include "mdlsyntask.h"
#include "messageboxport.h"
#include "pairdecision.h"
#include "proxy/datacenter.h"
#include "runcache.h"
#include "sqlliteral.h"
#include "synactivitylinks.h"
#include "syncitems.h"
#include "synclinks.h"
#include "syncrun.h"
#include "syncstores.h"
#include "synctexts.h"

#include <QHash>
#include <QSet>

namespace qv::sync {

namespace {

constexpr qint32 kTaskType = 20;

struct Run {
    explicit Run(FrmSynchronizeItem& w) : window(w) {}
    FrmSynchronizeItem& window;
    proxy::DataCenter* server = nullptr;
    SynFolder folder;
    QString links;
    QList<SynMapRow> map;
    Recordset rows;
    QList<SyncItemSide> items;          // the listing
    QHash<QString, qint32> itemByHref;
    QHash<QString, ICalItem> tasks;     // the VTODOs read, by href
    QHash<QString, QString> notTaken;   // href -> why the item cannot be taken as it stands
    QList<SyncRecordSide> records;      // the rows, Pos = row + 1
    ActivityContactBook contacts;
    qint32 failed = 0;
    QStringList notWritten; // "href: reason" of the records the data server did not take

    [[nodiscard]] const ICalItem& task(qint32 i) const
    {
        static const ICalItem s_none;
        const auto it = tasks.constFind(items.at(i).href);
        return it == tasks.cend() ? s_none : *it;
    }
    [[nodiscard]] qint32 itemIndex(const QString& href) const { return itemByHref.value(href, -1); }
    [[nodiscard]] ContactColumn column(qint32 pos) const { return rowColumn(rows, pos - 1); }
    // The activity's F_MDFCOUNT now; -1 when it cannot be read.
    [[nodiscard]] qint32 mdfCountNow(const QString& id) const { return recordMdfCount(server, "TBLACTIVITY", "F_ACTID", id); }
    StoreItemParser parser()
    {
        return [this](const QString& href, const QByteArray& data) -> std::optional<QString> {
            ICalItem item;
            QString error;
            // An unreadable item stays listed and out of the run, its link and activity as they are.
            if (!readICalItem(data, &item, &error)) {
                notTaken.insert(href, error);
                return QString();
            }
            if (item.kind != ICalKind::Task) return std::nullopt;
            notTaken.remove(href);
            const QString uid = item.uid;
            tasks.insert(href, std::move(item));
            return uid;
        };
    }
};

void showRangeError(const char* text)
{
    ui::MessageBoxRequest request;
    request.text = QString::fromLatin1(text);
    (void)ui::messageBoxPort()->show(request);
}

// The store side: new VTODOs, then the pairs the activities overwrite, from the rows as read. A VTODO
// the store refuses is counted and the next one tried; a store that can no longer be used (the server
// gone, the login refused) ends the pass: false with its text in stopped.
bool writeStore(Run& run, const SynRecords& records, QString* stopped)
{
    ItemStore& store = *run.folder.store;
    const QString collection = run.folder.collection.id;
    const qint32 total = records.SalesNewRecords.Count() + records.SalesRecords.Count();
    qint32 done = 0;
    for (const ClsSalesRecord& entry : records.SalesNewRecords) {
        run.window.setProgress(double(++done) / std::max(total, 1));
        const SyncRecordSide& record = run.records.at(entry.Pos - 1);
        ICalItem item;
        item.kind = ICalKind::Task;
        item.uid = record.id;
        QString error;
        StoreItemRef created;
        if (FillOlTask(run.map, run.column(entry.Pos), item, &run.contacts, &error) < 0
            || store.create(collection, ItemKind::Task, item.uid, writeICalItem(item), &created, &error) != StoreResult::Ok) {
            if (storeStopped(store, run.failed, error, stopped)) return false;
            continue;
        }
        (void)KeepLink(kTaskType, run.links, {record.id, created.uid, created.href, created.etag, record.mdfCount});
    }
    for (qint32 k = 1; k <= records.SalesRecords.Count(); ++k) {
        run.window.setProgress(double(++done) / std::max(total, 1));
        const ClsSalesRecord& entry = records.SalesRecords.Item(k);
        if (entry.Direction != 1) continue;
        const qint32 i = run.itemIndex(records.OlRecords.Item(k).Key);
        if (i < 0) continue;
        const SyncRecordSide& record = run.records.at(entry.Pos - 1);
        const SyncItemSide side = run.items.at(i);
        QString error;
        if ((!run.tasks.contains(side.href) && !readListedItem(store, collection, side, run.parser(), &error))
            || !run.tasks.contains(side.href)) {
            if (storeStopped(store, run.failed, error, stopped)) return false;
            continue;
        }
        ICalItem item = run.task(i);
        // An item without a UID of its own gets one now, once: the link keeps it.
        if (item.uid.isEmpty()) item.uid = uidForHref(side.href);
        QString etag;
        // Replaced only under the ETag collected: a VTODO changed since is left as it is.
        if (FillOlTask(run.map, run.column(entry.Pos), item, &run.contacts, &error) < 0
            || store.replace(collection, side.href, side.etag, writeICalItem(item), &etag, &error) != StoreResult::Ok) {
            if (storeStopped(store, run.failed, error, stopped)) return false;
            continue;
        }
        run.tasks.insert(side.href, item);
        run.items[i].etag = etag;
        (void)KeepLink(kTaskType, run.links, {record.id, item.uid, side.href, etag, record.mdfCount});
    }
    return true;
}

} // namespace

qint16 SynTask(FrmSynchronizeItem& window, qint32* failed)
{
    RunCache cache;
    if (failed) *failed = 0;
    Run run(window);
    run.server = synState().SynDataCenter;
    const SynParameter& param = SynRunParam();
    if (!run.server) return -1;
    if (const std::optional<qint16> ended = beginRun(window, QStringLiteral("TBLACTIVITY"), run.folder, run.map, run.links)) {
        return *ended;
    }
    if (run.server->OpenRecordset(run.rows, QStringLiteral("ActivityMyActivity")) < 0) {
        window.hideProgress();
        return -1;
    }
    const qint32 direction = param.TransType;
    QString why;

    // Whether each side's range is known: another stored range collects nothing on that side.
    const bool rangeKnown = param.TaskTransItem == 0 || param.TaskTransItem == 1;
    const bool pendingOnly = param.TaskTransItem == 1;
    if (!rangeKnown) {
        if (direction != 1) showRangeError("err");
        if (direction != 2) showRangeError("Err");
    }
    const int idField = run.rows.fieldIndex(QStringLiteral("F_ACTID"));
    const int mdfField = run.rows.fieldIndex(QStringLiteral("F_MDFCOUNT"));
    const int nameField = run.rows.fieldIndex(QStringLiteral("F_ACTNAME"));
    const int typeField = run.rows.fieldIndex(QStringLiteral("F_ACTTYPE"));
    const int companyField = run.rows.fieldIndex(QStringLiteral("ACC_SNAME"));
    const int startField = run.rows.fieldIndex(QStringLiteral("F_ACTPSTIME"));
    const int completedField = run.rows.fieldIndex(QStringLiteral("F_ACTCOMPLETED"));
    const int rowCount = run.rows.recordCount();
    QSet<QString> allIds;
    QSet<QString> outOfRange; // the activities of the run that take no part
    for (int r = 0; r < rowCount; ++r) {
        const Result<qint32> mdf = run.rows.value(r, mdfField).toLong();
        const QString id = run.rows.value(r, idField).displayText();
        run.records << SyncRecordSide{id, mdf.ok() ? mdf.value() : 0};
        allIds.insert(id);
        if (pendingOnly) {
            const Variant done = completedField < 0 ? Variant::null() : run.rows.value(r, completedField);
            const Result<bool> flag = done.toBoolean();
            if (done.isMissing() || !flag.ok() || flag.value()) outOfRange.insert(id);
        }
    }
    QList<SyncLink> links;
    StoreListing listing;
    if (LoadLinks(kTaskType, run.links, &links) < 0) {
        window.hideProgress();
        return -1;
    }
    if (!listStoreItems(*run.folder.store, run.folder.collection.id, ItemKind::Task, linkedUnchanged(links, allIds),
                        run.parser(), &listing, &why)) {
        window.hideProgress();
        window.setFailure(why);
        return -1;
    }
    run.items = listing.items;
    run.itemByHref = listing.byHref;
    // One UID is one item; copies of one UID in the collection are each known by their href.
    QHash<QString, int> uses;
    for (const SyncItemSide& item : run.items) {
        if (!item.uid.isEmpty()) ++uses[item.uid];
    }
    for (SyncItemSide& item : run.items) {
        if (uses.value(item.uid) > 1) item.uid.clear();
    }

    // What takes part: the range on each side, the links between parts only.
    CollectInput input;
    QList<qint32> rowOfPos;   // input record place -> run row (Pos - 1)
    QList<qint32> itemOfIdx;  // input item place -> run item
    QHash<QString, QString> linkedRecordOfHref;
    for (const SyncLink& link : links) linkedRecordOfHref.insert(link.href, link.recordId);
    const qint32 steps = qint32(run.items.size()) + rowCount;
    qint32 step = 0;
    const auto progress = [&] {
        if (++step % 64 == 0 || step == steps) window.setProgress(double(step) / std::max(steps, 1));
    };
    QStringList itemKeys;
    QSet<QString> partHrefs;
    for (qint32 i = 0; i < run.items.size(); ++i) {
        progress();
        const QString& href = run.items.at(i).href;
        bool inRange = rangeKnown && !run.notTaken.contains(href);
        if (inRange && pendingOnly) {
            if (run.tasks.contains(href)) {
                inRange = run.task(i).status.compare(QLatin1String("COMPLETED"), Qt::CaseInsensitive) != 0;
            } else {
                inRange = !outOfRange.contains(linkedRecordOfHref.value(href));
            }
        }
        if (!inRange) continue;
        itemOfIdx << i;
        partHrefs.insert(href);
        itemKeys << taskItemKey(run.task(i));
        input.items << run.items.at(i);
    }
    QStringList recordKeys;
    QSet<QString> partIds;
    for (int r = 0; r < rowCount; ++r) {
        progress();
        if (!rangeKnown || outOfRange.contains(run.records.at(r).id)) continue;
        rowOfPos << r;
        partIds.insert(run.records.at(r).id);
        recordKeys << taskRowKey({run.rows.value(r, nameField), typeField < 0 ? Variant() : run.rows.value(r, typeField),
                                  companyField < 0 ? Variant() : run.rows.value(r, companyField),
                                  startField < 0 ? Variant() : run.rows.value(r, startField)});
        input.records << run.records.at(r);
    }
    for (const SyncLink& link : links) {
        // A link with a side out of the range is neither used nor dropped; one whose side is gone is.
        const bool recordHere = allIds.contains(link.recordId);
        const bool itemHere = run.itemByHref.contains(link.href);
        if ((recordHere && !partIds.contains(link.recordId)) || (itemHere && !partHrefs.contains(link.href))) continue;
        input.links << link;
    }
    input.direction = direction;
    input.option = param.TransConflictOption;
    // Tasks and appointments deleted on one side are written again from the other, as before the
    // contacts asked about deletions.
    input.deleteOption = 3;
    input.mayAdd = direction == 2 || CheckPermission(3, 1, 2);
    input.mayModify = direction == 2 || CheckPermission(3, 1, 5);
    input.itemKey = [&](qint32 i) { return itemKeys.at(i); };
    input.recordKey = [&](qint32 pos) { return recordKeys.at(pos - 1); };
    SynRecords parts;
    const CollectResult collected = CollectPairs(input, parts);
    for (const SyncLink& link : collected.dropLinks) (void)DropLink(kTaskType, run.links, link);
    for (const SyncLink& link : collected.writeLinks) (void)KeepLink(kTaskType, run.links, link);
    // Back to the run's own places: a record's Pos is its row.
    SynRecords records;
    for (const ClsOlRecord& r : parts.OlNewRecords) records.OlNewRecords.Add(r.Key, r.Direction);
    for (const ClsSalesRecord& r : parts.SalesNewRecords) records.SalesNewRecords.Add(rowOfPos.at(r.Pos - 1) + 1, r.Direction);
    for (qint32 k = 1; k <= parts.OlRecords.Count(); ++k) {
        records.AddPair(parts.OlRecords.Item(k).Key, rowOfPos.at(parts.SalesRecords.Item(k).Pos - 1) + 1,
                        parts.OlRecords.Item(k).Direction);
    }
    records.Conflicts = parts.Conflicts;
    for (const SyncItemSide& item : run.items) {
        if (const auto why = run.notTaken.constFind(item.href); why != run.notTaken.constEnd()) {
            records.NotTaken << item.href + QStringLiteral(": ") + *why;
        }
    }
    // A task holds no repetition: one repeating item is taken once, and keeps its rule.
    for (const qint32 i : itemOfIdx) {
        const ICalItem& task = run.task(i);
        if (!task.recurrence.isEmpty()) {
            records.NotTaken << run.items.at(i).href + QStringLiteral(": ")
                                    + syncText(56, {task.recurrence.text.isEmpty() ? task.recurrence.frequency : task.recurrence.text});
        }
    }
    window.setNotTaken(records.NotTaken);
    window.setProgress(1);
    window.hideProgress();

    if (!ShowReview(records, direction, window.itemName(), &window) || records.Empty()) {
        return 0;
    }
    window.setState(syncText(1044));
    window.setProgress(0);
    // An activity changed (or taken from the user) since it was read is not overwritten.
    writeRecords(run, records, kTaskType, "TBLACTIVITY", "F_ACTID",
                 [&run](qint32 i, qint32 mode, const QString& id, QString* key, bool* written) {
                     return SaveOlTask(run.task(i), mode, run.map, id, key, written);
                 });
    const bool stored = writeStore(run, records, &why);
    return endRun(window, run.failed, failed, stored, why, run.notWritten);
}

void installTaskTransfer()
{
    setSynDriver(QStringLiteral("Task"), [](FrmSynchronizeItem& window) { return SynTask(window); });
}

} // namespace qv::sync
