// Events are listed once at the start, with their ETags, and read only where the run needs them: an
// event linked to a row of the run under its listed ETag is not read, and is in range when its row
// is (it has not changed since the two sides were last alike). A pair one of whose sides lies
// outside the range is left out on both sides, so a range never queues a copy of an entry whose
// partner it does not show.
#include "syncalendar.h"

#include "clsrecords.h"
#include "clssynoutlook.h"
#include "datevalue.h"
#include "frmmessage.h"
#include "frmsynchronizeitem.h"
#include "mdlconfigprocess.h"
#include "mdlpermission.h"
#include "mdlsyncalendar.h"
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

constexpr qint32 kCalendarType = 30;

struct CalendarRun {
    explicit CalendarRun(FrmSynchronizeItem& w) : window(w) {}
    FrmSynchronizeItem& window;
    proxy::DataCenter* server = nullptr;
    SynFolder folder;
    QString links;
    QList<SynMapRow> map;
    Recordset rows;
    QList<SyncRecordSide> rowSides; // every row, by its place in rows
    QList<SyncItemSide> items;      // every event listed
    QList<ICalItem> events;
    QList<bool> read;
    QHash<QString, QString> notTaken; // href -> why the event cannot be taken as it stands
    QHash<QString, qint32> itemByHref;
    // The run's sides as the collect passes see them: the rows and events in range.
    QList<qint32> rowOfPos;  // pos - 1 -> the row's place in rows
    QList<qint32> itemOfKey; // index in CollectInput.items -> index in items
    ActivityContactBook contacts; // one a run, so a contact's card is made once
    qint32 failed = 0;
    QStringList notWritten; // "href: reason" of the records the data server did not take

    [[nodiscard]] ContactColumn column(qint32 row) const { return rowColumn(rows, row); }
    [[nodiscard]] Variant cell(qint32 row, const char* name) const
    {
        return rows.value(row, rows.fieldIndex(QString::fromLatin1(name)));
    }
    [[nodiscard]] qint32 itemIndex(const QString& href) const { return itemByHref.value(href, -1); }
    // The activity's F_MDFCOUNT now; -1 when it cannot be read.
    [[nodiscard]] qint32 mdfCountNow(const QString& id) const { return recordMdfCount(server, "TBLACTIVITY", "F_ACTID", id); }
};

// The parser of the listing: one event of the item, kept by its href. An event the system cannot
// take as it stands stays listed with its reason in notTaken, so its link and its row stay as they
// are rather than the row's being written out again as a new event.
StoreItemParser eventParser(QHash<QString, ICalItem>& parsed, QHash<QString, QString>& notTaken)
{
    return [&parsed, &notTaken](const QString& href, const QByteArray& data) -> std::optional<QString> {
        ICalItem event;
        QString error;
        if (!readICalItem(data, &event, &error)) {
            notTaken.insert(href, error);
            return QString();
        }
        if (event.kind != ICalKind::Event) return std::nullopt;
        if (const QString why = eventNotTaken(event); !why.isEmpty()) notTaken.insert(href, why);
        else notTaken.remove(href);
        const QString uid = event.uid;
        parsed.insert(href, std::move(event));
        return uid;
    };
}

// The collection's events; those linked to a row of the run under the ETag listed now are left
// unread. One that cannot be read or is not one event is left out of the run. False, with the
// store's text in why, when the collection could not be listed or read.
bool readEvents(CalendarRun& run, const QList<SyncLink>& links, QString* why)
{
    QSet<QString> rowIds;
    for (const SyncRecordSide& r : run.rowSides) rowIds.insert(r.id);
    QHash<QString, ICalItem> parsed;
    StoreListing listing;
    if (!listStoreItems(*run.folder.store, run.folder.collection.id, ItemKind::Event, linkedUnchanged(links, rowIds),
                        eventParser(parsed, run.notTaken), &listing, why)) {
        return false;
    }
    run.items = listing.items;
    run.itemByHref = listing.byHref;
    // One UID is one item; where a collection holds it more than once (copies of one file), each copy
    // is known by its href, so their links do not take each other's place.
    QHash<QString, int> uses;
    for (const SyncItemSide& item : run.items) {
        if (!item.uid.isEmpty()) ++uses[item.uid];
    }
    for (SyncItemSide& item : run.items) {
        if (uses.value(item.uid) > 1) item.uid.clear();
    }
    run.events.clear();
    run.read.clear();
    for (const SyncItemSide& item : run.items) {
        const auto it = parsed.find(item.href);
        run.read << (it != parsed.end());
        run.events << (it != parsed.end() ? std::move(*it) : ICalItem());
    }
    return true;
}

// The event of item i, read now when the collect passes did not need it; false when it is gone or
// changed since it was listed, or the store could not be asked (error, storeFailed()).
bool readEvent(CalendarRun& run, qint32 i, QString* error)
{
    if (run.read.at(i)) return true;
    QHash<QString, ICalItem> parsed;
    QHash<QString, QString> notTaken;
    if (!readListedItem(*run.folder.store, run.folder.collection.id, run.items.at(i), eventParser(parsed, notTaken), error)
        || !parsed.contains(run.items.at(i).href)) {
        return false;
    }
    run.events[i] = parsed.take(run.items.at(i).href);
    run.read[i] = true;
    return true;
}

// Fills input with the rows and events in range, their links, and the match test.
void collectInput(CalendarRun& run, const CalendarRange& range, const QList<SyncLink>& links, CollectInput& input)
{
    const qint32 rowCount = qint32(run.rowSides.size());
    QHash<QString, qint32> rowById;
    for (qint32 r = 0; r < rowCount; ++r) rowById.insert(run.rowSides.at(r).id, r);
    QHash<QString, qint32> itemByUid;
    for (qint32 i = 0; i < run.items.size(); ++i) {
        if (!run.items.at(i).uid.isEmpty()) itemByUid.insert(run.items.at(i).uid, i);
    }
    QList<bool> rowIn(rowCount, false);
    for (qint32 r = 0; r < rowCount; ++r) {
        rowIn[r] = range.known() && rowInRange(range, run.cell(r, "F_ACTESDATE"), run.cell(r, "F_ACTEETIME"));
    }
    QList<bool> itemIn(run.items.size(), false);
    for (qint32 i = 0; i < run.items.size(); ++i) {
        itemIn[i] = range.known() && run.read.at(i) && !run.notTaken.contains(run.items.at(i).href)
                    && eventInRange(range, run.events.at(i));
    }
    // An unread event is linked unchanged to a row of the run: in range with its row.
    for (const SyncLink& link : links) {
        const qint32 i = itemByUid.value(link.itemUid, run.itemIndex(link.href));
        const qint32 r = rowById.value(link.recordId, -1);
        if (i >= 0 && r >= 0 && !run.read.at(i) && !run.notTaken.contains(run.items.at(i).href)) itemIn[i] = rowIn.at(r);
    }
    // A link with a side out of range takes its other side out of the run as well; a link whose side
    // is gone stays in, so the collect passes drop it.
    QList<bool> rowOut(rowCount, false);
    QList<bool> itemOut(run.items.size(), false);
    for (const SyncLink& link : links) {
        const qint32 i = itemByUid.value(link.itemUid, run.itemIndex(link.href));
        const qint32 r = rowById.value(link.recordId, -1);
        if ((i >= 0 && !itemIn.at(i)) || (r >= 0 && !rowIn.at(r))) {
            if (i >= 0) itemOut[i] = true;
            if (r >= 0) rowOut[r] = true;
            continue;
        }
        input.links << link;
    }
    for (qint32 r = 0; r < rowCount; ++r) {
        if (!rowIn.at(r) || rowOut.at(r)) continue;
        run.rowOfPos << r;
        input.records << run.rowSides.at(r);
    }
    for (qint32 i = 0; i < run.items.size(); ++i) {
        if (!itemIn.at(i) || itemOut.at(i)) continue;
        run.itemOfKey << i;
        input.items << run.items.at(i);
    }
    input.itemKey = [&run](qint32 k) {
        const qint32 i = run.itemOfKey.at(k);
        // An unread event pairs by its link only.
        return run.read.at(i) ? appointmentEventKey(run.events.at(i)) : QStringLiteral("\x01") + run.items.at(i).href;
    };
    input.recordKey = [&run](qint32 pos) {
        const qint32 r = run.rowOfPos.at(pos - 1);
        return appointmentRowKey({run.cell(r, "F_ACTNAME"), run.cell(r, "F_ACTTYPE"), run.cell(r, "F_ACTESDATE"),
                                  run.cell(r, "F_ACTESTIME")});
    };
    input.keyAlso = [&run](qint32 k, qint32 pos) {
        return appointmentTypeMatches(run.events.at(run.itemOfKey.at(k)), run.cell(run.rowOfPos.at(pos - 1), "F_ACTTYPE"));
    };
}

// The store side. An event the store refuses is counted and the next one tried; a store that can no
// longer be used (the server gone, the login refused) ends the pass: false with its text in stopped.
bool writeEvents(CalendarRun& run, const SynRecords& records, QString* stopped)
{
    ItemStore& store = *run.folder.store;
    const QString collection = run.folder.collection.id;
    const qint32 total = records.SalesNewRecords.Count() + records.SalesRecords.Count();
    qint32 done = 0;
    for (const ClsSalesRecord& entry : records.SalesNewRecords) {
        run.window.setProgress(double(++done) / std::max(total, 1));
        const qint32 row = run.rowOfPos.at(entry.Pos - 1);
        const SyncRecordSide& record = run.rowSides.at(row);
        ICalItem event;
        event.uid = record.id;
        QString error;
        StoreItemRef created;
        if (FillOlAppointment(run.map, run.column(row), 1, event, &error, &run.contacts) < 0
            || store.create(collection, ItemKind::Event, event.uid, writeICalItem(event), &created, &error) != StoreResult::Ok) {
            if (storeStopped(store, run.failed, error, stopped)) return false;
            continue;
        }
        (void)KeepLink(kCalendarType, run.links, {record.id, created.uid, created.href, created.etag, record.mdfCount});
    }
    for (qint32 k = 1; k <= records.SalesRecords.Count(); ++k) {
        run.window.setProgress(double(++done) / std::max(total, 1));
        const ClsSalesRecord& entry = records.SalesRecords.Item(k);
        if (entry.Direction != 1) continue;
        const qint32 i = run.itemIndex(records.OlRecords.Item(k).Key);
        if (i < 0) continue;
        const qint32 row = run.rowOfPos.at(entry.Pos - 1);
        const SyncRecordSide& record = run.rowSides.at(row);
        QString error;
        if (!readEvent(run, i, &error)) {
            if (storeStopped(store, run.failed, error, stopped)) return false;
            continue;
        }
        ICalItem event = run.events.at(i);
        // An event without a UID of its own gets one now, once: the link keeps it.
        if (event.uid.isEmpty()) event.uid = uidForHref(run.items.at(i).href);
        QString etag;
        // Replaced only under the ETag collected: an event changed since is left as it is.
        if (FillOlAppointment(run.map, run.column(row), 2, event, &error, &run.contacts) < 0
            || store.replace(collection, run.items.at(i).href, run.items.at(i).etag, writeICalItem(event), &etag, &error)
                   != StoreResult::Ok) {
            if (storeStopped(store, run.failed, error, stopped)) return false;
            continue;
        }
        run.events[i] = event;
        run.items[i].etag = etag;
        (void)KeepLink(kCalendarType, run.links, {record.id, event.uid, run.items.at(i).href, etag, record.mdfCount});
    }
    return true;
}

void writeActivities(CalendarRun& run, const SynRecords& records)
{
    QList<RecordWrite> writes;
    QHash<QString, qint32> mdfRead; // an overwritten activity's version when it was read
    for (const ClsOlRecord& entry : records.OlNewRecords) {
        const qint32 i = run.itemIndex(entry.Key);
        if (i >= 0) writes.append({i, 1, QString()});
    }
    for (qint32 k = 1; k <= records.OlRecords.Count(); ++k) {
        const ClsOlRecord& entry = records.OlRecords.Item(k);
        if (entry.Direction != 0) continue;
        const qint32 i = run.itemIndex(entry.Key);
        if (i < 0) continue;
        const SyncRecordSide& record = run.rowSides.at(run.rowOfPos.at(records.SalesRecords.Item(k).Pos - 1));
        writes.append({i, 2, record.id});
        mdfRead.insert(record.id, record.mdfCount);
    }
    writeInBatches(
        run, writes, kCalendarType, "TBLACTIVITY", "F_ACTID",
        [&](const RecordWrite& w) {
            // An activity changed since it was read is not overwritten; the event is read when the
            // collect passes left it unread (an event overwritten from its row just before).
            QString unread;
            if (w.mode == 2 && run.mdfCountNow(w.recordId) != mdfRead.value(w.recordId))
                return RecordWritten{RecordWritten::Skipped, {}, syncText(1151)};
            if (w.mode == 2 && !readEvent(run, w.item, &unread)) return RecordWritten{RecordWritten::Skipped, {}, unread};
            QString key = w.recordId;
            if (SaveOlAppointment(run.events.at(w.item), w.mode, run.map, w.recordId, w.mode == 1 ? &key : nullptr) < 0)
                return RecordWritten{};
            return RecordWritten{RecordWritten::Written, key, {}};
        },
        // The companies of a batch's events are looked up together.
        [&](qsizetype from, qsizetype to) {
            QStringList companies;
            for (qsizetype k = from; k < to; ++k) companies << run.events.at(writes.at(k).item).company;
            (void)PrefetchAccounts(companies);
        });
}

} // namespace

qint16 SynCalendar(FrmSynchronizeItem& window, qint32* failed)
{
    RunCache cache;
    if (failed) *failed = 0;
    CalendarRun run(window);
    run.server = synState().SynDataCenter;
    const SynParameter& param = SynRunParam();
    const std::optional<qint32> uid = run.server ? SessionUid() : std::nullopt;
    if (!uid
        || run.server->OpenRecordset(run.rows, QStringLiteral("Calendar"), QString(),
                                     QStringLiteral("F_ACTORID=") + QString::number(*uid))
               < 0) {
        return -1;
    }
    if (const std::optional<qint16> ended = beginRun(window, QStringLiteral("VW_CALENDAR"), run.folder, run.map, run.links)) {
        return *ended;
    }
    const qint32 direction = param.TransType;
    QString why;

    CalendarRange range;
    range.transItem = param.CalendarTransItem;
    range.prior = param.CalendarPrior;
    range.after = param.CalendarAfter;
    range.now = QDateTime::currentDateTime();
    range.today = range.now.date();
    if (range.transItem == 1) {
        const Variant serverNow = run.server->SysDateTime();
        const Result<double> day = serverNow.toDate();
        range.serverTime = day.ok() ? dates::toTime(day.value()) : range.now.time();
    }
    if (!range.known()) {
        ui::messageBoxPort()->showStyle(QStringLiteral("错误!!"), 0, QString());
    }
    const int idField = run.rows.fieldIndex(QStringLiteral("F_ACTID"));
    const int mdfField = run.rows.fieldIndex(QStringLiteral("F_MDFCOUNT"));
    for (int r = 0; r < run.rows.recordCount(); ++r) {
        const Result<qint32> mdf = run.rows.value(r, mdfField).toLong();
        run.rowSides << SyncRecordSide{run.rows.value(r, idField).displayText(), mdf.ok() ? mdf.value() : 0};
    }
    QList<SyncLink> links;
    if (LoadLinks(kCalendarType, run.links, &links) < 0) {
        window.hideProgress();
        return -1;
    }
    if (!readEvents(run, links, &why)) {
        window.hideProgress();
        window.setFailure(why);
        return -1;
    }
    CollectInput input;
    collectInput(run, range, links, input);
    input.direction = direction;
    input.option = param.TransConflictOption;
    // Tasks and appointments deleted on one side are written again from the other, as before the
    // contacts asked about deletions.
    input.deleteOption = 3;
    input.mayAdd = direction == 2 || CheckPermission(4, 1, 2);
    input.mayModify = direction == 2 || CheckPermission(4, 1, 5);
    SynRecords records;
    const CollectResult collected = CollectPairs(input, records);
    for (qint32 i = 0; i < run.items.size(); ++i) {
        const QString& href = run.items.at(i).href;
        if (const auto why = run.notTaken.constFind(href); why != run.notTaken.constEnd()) {
            records.NotTaken << href + QStringLiteral(": ") + *why;
        }
    }
    // A repetition the calendar cannot hold is named with what was taken instead.
    for (const qint32 i : run.itemOfKey) {
        QString why;
        if (run.read.at(i) && eventRepeatKind(run.events.at(i), &why) == 0 && !why.isEmpty()) {
            records.NotTaken << run.items.at(i).href + QStringLiteral(": ") + why;
        }
    }
    window.setNotTaken(records.NotTaken);
    for (const SyncLink& link : collected.dropLinks) (void)DropLink(kCalendarType, run.links, link);
    for (const SyncLink& link : collected.writeLinks) (void)KeepLink(kCalendarType, run.links, link);
    window.hideProgress();

    if (!ShowReview(records, direction, window.itemName(), &window) || records.Empty()) {
        return 0;
    }
    window.setState(syncText(1044));
    window.setProgress(0);
    // The system side waits for a store that failed: the next run carries both, each pair by its link.
    const bool stored = writeEvents(run, records, &why);
    if (stored) writeActivities(run, records);
    return endRun(window, run.failed, failed, stored, why, run.notWritten);
}

void installCalendarTransfer()
{
    setSynDriver(QStringLiteral("Calendar"), [](FrmSynchronizeItem& window) { return SynCalendar(window); });
}

} // namespace qv::sync
