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
#include "recordwrite.h"
#include "synseries.h"

#include <QDebug>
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
    CalendarRange range;
    // The groups of series (synseries.h): their links, their sides after the rows in rowSides.
    struct Group {
        SyncLink link;
        QList<SyncLink> members;
        qint32 present = 0; // members whose activity is still here
    };
    QList<Group> groups;
    QList<qint32> groupOfSide;   // rowSides index - rows.recordCount() -> the group
    QHash<QString, qint32> rowById; // activity id -> its row
    QSet<qint32> memberRows;
    QSet<qint32> leftOutItems;   // items whose group's deletion the review asks about
    QSet<QString> leftOutGroups; // groups whose item's deletion it asks about
    QList<QPair<qint32, qint32>> deleteThere; // (group, item): the group went here, the item goes there
    QList<qint32> deleteHere;                 // groups whose item went there
    QHash<qint32, QList<ICalOccurrence>> taken; // item -> the occurrences a run takes
    QSet<qint32> capped;

    [[nodiscard]] bool isGroupSide(qint32 r) const { return r >= rows.recordCount(); }
    [[nodiscard]] Group& groupAt(qint32 r) { return groups[groupOfSide.at(r - rows.recordCount())]; }
    [[nodiscard]] bool isSeries(qint32 i) const { return read.at(i) && isUnheldSeries(events.at(i)); }
    const QList<ICalOccurrence>& occurrences(qint32 i)
    {
        auto it = taken.find(i);
        if (it == taken.end()) {
            QList<ICalOccurrence> list;
            bool cut = false;
            QString error;
            if (!seriesTaken(events.at(i), range, &list, &cut, &error)) list.clear();
            if (cut) capped.insert(i);
            it = taken.insert(i, list);
        }
        return *it;
    }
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
        // A group spans the window; its members take part through it alone.
        if (run.isGroupSide(r)) rowIn[r] = range.known() && !run.leftOutGroups.contains(run.rowSides.at(r).id);
        else if (!run.memberRows.contains(r))
            rowIn[r] = range.known() && rowInRange(range, run.cell(r, "F_ACTESDATE"), run.cell(r, "F_ACTEETIME"));
    }
    QList<bool> itemIn(run.items.size(), false);
    for (qint32 i = 0; i < run.items.size(); ++i) {
        if (!range.known() || !run.read.at(i) || run.notTaken.contains(run.items.at(i).href) || run.leftOutItems.contains(i)) continue;
        itemIn[i] = run.isSeries(i) ? !run.occurrences(i).isEmpty() : eventInRange(range, run.events.at(i));
    }
    // An unread event is linked unchanged to a row of the run: in range with its row.
    for (const SyncLink& link : links) {
        const qint32 i = itemByUid.value(link.itemUid, run.itemIndex(link.href));
        const qint32 r = rowById.value(link.recordId, -1);
        if (i >= 0 && r >= 0 && !run.read.at(i) && !run.notTaken.contains(run.items.at(i).href) && !run.leftOutItems.contains(i))
            itemIn[i] = rowIn.at(r);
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
        // An unread event, and a series the repeat kinds cannot hold, pair by their links only.
        return run.read.at(i) && !run.isSeries(i) ? appointmentEventKey(run.events.at(i)) : QStringLiteral("\x01") + run.items.at(i).href;
    };
    input.recordKey = [&run](qint32 pos) {
        const qint32 r = run.rowOfPos.at(pos - 1);
        if (run.isGroupSide(r)) return QStringLiteral("\x02") + run.rowSides.at(r).id;
        return appointmentRowKey({run.cell(r, "F_ACTNAME"), run.cell(r, "F_ACTTYPE"), run.cell(r, "F_ACTESDATE"),
                                  run.cell(r, "F_ACTESTIME")});
    };
    input.keyAlso = [&run](qint32 k, qint32 pos) {
        const qint32 r = run.rowOfPos.at(pos - 1);
        return !run.isGroupSide(r) && appointmentTypeMatches(run.events.at(run.itemOfKey.at(k)), run.cell(r, "F_ACTTYPE"));
    };
}

// ---- groups of series

// The links of the run: the series' groups (with their members), the others as they are. A member
// whose group has no link of its own is a leftover of a group gone: dropped.
QList<SyncLink> takeGroups(CalendarRun& run, const QList<SyncLink>& all)
{
    QHash<QString, QList<SyncLink>> members;
    QList<SyncLink> others;
    for (const SyncLink& link : all) {
        const QString group = seriesOfMember(link.itemUid);
        if (!group.isEmpty()) members[group] << link;
        else others << link;
    }
    for (const SyncLink& link : others) {
        if (!isSeriesLink(link.recordId)) continue;
        CalendarRun::Group g;
        g.link = link;
        g.members = members.take(link.recordId);
        run.groups << g;
    }
    for (const QList<SyncLink>& orphans : members) {
        for (const SyncLink& link : orphans) (void)DropLink(kCalendarType, run.links, link);
    }
    // The groups after the rows, each with the version of the members still here.
    for (qint32 r = 0; r < run.rowSides.size(); ++r) run.rowById.insert(run.rowSides.at(r).id, r);
    for (qint32 g = 0; g < run.groups.size(); ++g) {
        CalendarRun::Group& group = run.groups[g];
        QList<QPair<QString, qint32>> versions;
        for (const SyncLink& m : group.members) {
            const qint32 r = run.rowById.value(m.recordId, -1);
            if (r < 0) continue;
            run.memberRows.insert(r);
            versions << qMakePair(m.recordId, run.rowSides.at(r).mdfCount);
        }
        group.present = qint32(versions.size());
        if (group.present == 0) continue;
        run.groupOfSide << g;
        run.rowSides << SyncRecordSide{group.link.recordId, seriesVersion(versions)};
    }
    return others;
}

// The deletion rules of contacts for a group: the group deleted here while its item is unchanged
// there, or the item deleted there while the group is unchanged here, is asked about in the review
// (option 1), deleted on the other side too (2), or written again (3: left to the pairs).
void findGroupDeletions(CalendarRun& run, qint32 deleteOption, qint32 direction, SynRecords& records)
{
    if (deleteOption == 3) return;
    QHash<QString, qint32> sideOf;
    for (qint32 r = run.rows.recordCount(); r < run.rowSides.size(); ++r) sideOf.insert(run.rowSides.at(r).id, r);
    QHash<QString, qint32> itemByUid;
    for (qint32 i = 0; i < run.items.size(); ++i) {
        if (!run.items.at(i).uid.isEmpty()) itemByUid.insert(run.items.at(i).uid, i);
    }
    for (qint32 g = 0; g < run.groups.size(); ++g) {
        const CalendarRun::Group& group = run.groups.at(g);
        const qint32 i = itemByUid.value(group.link.itemUid, run.itemIndex(group.link.href));
        const qint32 side = sideOf.value(group.link.recordId, -1);
        if (side < 0 && i >= 0 && run.items.at(i).etag == group.link.etag) {
            run.leftOutItems.insert(i);
            if (direction == 1) continue;
            run.deleteThere << qMakePair(g, i);
            records.OlDeleted.Add(run.items.at(i).href, 1);
        } else if (side >= 0 && i < 0 && run.rowSides.at(side).mdfCount == group.link.recMdfCount) {
            run.leftOutGroups.insert(group.link.recordId);
            if (direction == 2) continue;
            run.deleteHere << g;
            records.SalesDeleted.Add(side + 1, 0);
        }
    }
}

// The review's names of the deletions: the item's summary (else its file), the group's subject.
void nameGroupDeletions(CalendarRun& run, SynRecords& records)
{
    for (const auto& [g, i] : run.deleteThere) {
        QString error;
        const QString name = readEvent(run, i, &error) ? run.events.at(i).summary : QString();
        records.DeletedNames << (name.isEmpty() ? run.items.at(i).href.section(u'/', -1) : name);
    }
    for (const qint32 g : run.deleteHere) {
        QString name;
        for (const SyncLink& m : run.groups.at(g).members) {
            const qint32 r = run.rowById.value(m.recordId, -1);
            if (r >= 0) {
                name = run.cell(r, "F_ACTNAME").displayText();
                break;
            }
        }
        records.DeletedNames << name;
    }
}

// What the review says of a series: what it has, and what was taken.
QString seriesNote(CalendarRun& run, qint32 i, const QString& why)
{
    const QList<ICalOccurrence>& occurrences = run.occurrences(i);
    if (occurrences.isEmpty()) return syncText(58, {why});
    const QString form = run.events.at(i).allDay ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm");
    return syncText(run.capped.contains(i) ? 59 : 57, {why, QString::number(occurrences.size()),
                                                        occurrences.first().item.start.toString(form),
                                                        occurrences.last().item.start.toString(form)});
}

// The series of item i into its group (group -1: a new one): an occurrence with a member is written
// into it, one without becomes a new member; a member whose occurrence the series no longer has is
// deleted here, one outside the window whose occurrence it still has stays. Each member's link after
// its write, the group's last, with the version of what was written.
void takeSeries(CalendarRun& run, qint32 i, qint32 group)
{
    const ICalItem& event = run.events.at(i);
    const QList<ICalOccurrence> occurrences = run.occurrences(i);
    QString id;
    QHash<QString, SyncLink> byKey;
    if (group >= 0) {
        id = run.groups.at(group).link.recordId;
        for (const SyncLink& m : run.groups.at(group).members) byKey.insert(seriesOccurrenceKey(m.itemUid), m);
    } else {
        const Result<QString> key = run.server->NewGUID();
        if (!key.ok()) {
            ++run.failed;
            return;
        }
        id = QStringLiteral("series:") + key.value();
    }
    const QString& href = run.items.at(i).href;
    QList<QPair<QString, qint32>> versions;
    bool wrote = false;
    for (const ICalOccurrence& o : occurrences) {
        const QString key = seriesKeyOf(o, event.allDay);
        const auto member = byKey.constFind(key);
        const qint32 r = member != byKey.constEnd() ? run.rowById.value(member->recordId, -1) : -1;
        QString activity;
        if (r >= 0) {
            activity = member->recordId;
            // A member changed since it was read is left as it is.
            if (run.mdfCountNow(activity) != run.rowSides.at(r).mdfCount || SaveOlAppointment(o.item, 2, run.map, activity) < 0) {
                ++run.failed;
                versions << qMakePair(activity, run.rowSides.at(r).mdfCount);
                byKey.remove(key);
                continue;
            }
        } else if (SaveOlAppointment(o.item, 1, run.map, QString(), &activity) < 0) {
            ++run.failed;
            byKey.remove(key);
            continue;
        }
        byKey.remove(key);
        const qint32 mdf = std::max(run.mdfCountNow(activity), 0);
        versions << qMakePair(activity, mdf);
        wrote = true;
        (void)KeepLink(kCalendarType, run.links, {activity, seriesMemberUid(id, key), href, QString(), mdf});
    }
    // The members the window did not give: kept while the series still has their occurrence.
    if (!byKey.isEmpty()) {
        QDateTime first;
        QDateTime last;
        for (const SyncLink& m : byKey) {
            const QDateTime t = seriesKeyTime(seriesOccurrenceKey(m.itemUid));
            if (!first.isValid() || t < first) first = t;
            if (!last.isValid() || t > last) last = t;
        }
        QList<ICalOccurrence> still;
        QString error;
        QSet<QString> keys;
        if (icalSeriesOccurrences(event, first.addSecs(-1), last.addSecs(1), &still, &error)) {
            for (const ICalOccurrence& o : still) keys.insert(seriesKeyOf(o, event.allDay));
        }
        for (const SyncLink& m : byKey) {
            const qint32 r = run.rowById.value(m.recordId, -1);
            if (r >= 0 && keys.contains(seriesOccurrenceKey(m.itemUid))) {
                versions << qMakePair(m.recordId, run.rowSides.at(r).mdfCount);
                continue;
            }
            if (r >= 0 && recordwrite::deleteRecord(*run.server, {QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID")}, m.recordId) < 0) {
                ++run.failed;
                versions << qMakePair(m.recordId, run.rowSides.at(r).mdfCount);
                continue;
            }
            (void)DropLink(kCalendarType, run.links, m);
        }
    }
    if (group < 0 && !wrote) return;
    (void)KeepLink(kCalendarType, run.links, {id, run.items.at(i).uid, href, run.items.at(i).etag, seriesVersion(versions)});
}

// The group's changes into its item, the rule untouched: a member deleted here leaves its occurrence
// out (EXDATE); a member moved here, or one that was an overridden instance, is that occurrence's
// overridden instance (RECURRENCE-ID) with its values; another member changed here gives the series
// its texts (subject, description, place, type, alarm), the series keeping its times. False when
// the store is to be left (stopped).
bool writeBackSeries(CalendarRun& run, qint32 r, qint32 i, QString* stopped)
{
    ItemStore& store = *run.folder.store;
    CalendarRun::Group& group = run.groupAt(r);
    QString error;
    if (!readEvent(run, i, &error)) return !storeStopped(store, run.failed, error, stopped);
    ICalItem event = run.events.at(i);
    if (event.uid.isEmpty()) event.uid = uidForHref(run.items.at(i).href);
    QList<SyncLink> gone;
    QList<QPair<SyncLink, qint32>> changed;
    QList<QPair<QString, qint32>> versions;
    for (const SyncLink& m : group.members) {
        const qint32 row = run.rowById.value(m.recordId, -1);
        if (row < 0) {
            gone << m;
            continue;
        }
        versions << qMakePair(m.recordId, run.rowSides.at(row).mdfCount);
        if (run.rowSides.at(row).mdfCount != m.recMdfCount) changed << qMakePair(m, row);
    }
    const ICalItem series = event;
    for (const auto& [m, row] : changed) {
        const QString key = seriesOccurrenceKey(m.itemUid);
        const QDateTime t = seriesKeyTime(key);
        QList<ICalOccurrence> near;
        (void)icalSeriesOccurrences(series, t.addDays(-366), t.addDays(366), &near, &error);
        const auto o = std::find_if(near.begin(), near.end(), [&](const ICalOccurrence& x) { return seriesKeyOf(x, series.allDay) == key; });
        if (o != near.end()) {
            ICalItem single = o->item;
            if (FillOlAppointment(run.map, run.column(row), 2, single, &error, &run.contacts) < 0) {
                return !storeStopped(store, run.failed, error, stopped);
            }
            qsizetype instance = -1;
            for (qsizetype s = 0; s < event.siblings.size() && instance < 0; ++s) {
                if (icalSiblingRecurrenceId(event, s) == o->recurrenceId) instance = s;
            }
            // Compared to the minute, as the activity keeps its times; an occurrence without an end
            // ends where it starts.
            const auto minute = [](const QDateTime& x) { return x.isValid() ? x.addMSecs(-(x.time().second() * 1000 + x.time().msec())) : x; };
            QDateTime seriesEnd = o->item.end.isValid() ? o->item.end : o->item.start;
            // An occurrence ending on a later day (at midnight, say) is held here as ending at 23:59
            // of its day: that is no move.
            if (!o->item.allDay && seriesEnd.date() > o->item.start.date()) seriesEnd = QDateTime(o->item.start.date(), QTime(23, 59));
            const bool moved = minute(single.start) != minute(o->item.start) || minute(single.end) != minute(seriesEnd)
                               || single.allDay != o->item.allDay;
            if (instance >= 0 || moved) {
                const QString text = icalInstanceText(single, seriesExcludeLine(series, key, "RECURRENCE-ID"));
                if (instance >= 0) event.siblings[instance] = text;
                else event.siblings << text;
                continue;
            }
        }
        const ICalItem times = event;
        if (FillOlAppointment(run.map, run.column(row), 2, event, &error, &run.contacts) < 0) {
            return !storeStopped(store, run.failed, error, stopped);
        }
        event.allDay = times.allDay;
        event.start = times.start;
        event.end = times.end;
        event.recurrence = times.recurrence;
        event.siblings = times.siblings;
    }
    for (const SyncLink& m : gone) {
        const QString line = seriesExcludeLine(event, seriesOccurrenceKey(m.itemUid));
        if (!event.unmapped.contains(line)) event.unmapped << line;
    }
    QString etag;
    if (store.replace(run.folder.collection.id, run.items.at(i).href, run.items.at(i).etag, writeICalItem(event), &etag, &error)
        != StoreResult::Ok) {
        return !storeStopped(store, run.failed, error, stopped);
    }
    run.events[i] = event;
    run.items[i].etag = etag;
    run.taken.remove(i);
    for (const SyncLink& m : gone) (void)DropLink(kCalendarType, run.links, m);
    group.members.removeIf([&](const SyncLink& m) { return !run.rowById.contains(m.recordId); });
    // The series' new texts reach every member, so the group stays one with its item.
    if (!changed.isEmpty()) {
        takeSeries(run, i, run.groupOfSide.at(r - run.rows.recordCount()));
        return true;
    }
    (void)KeepLink(kCalendarType, run.links, {group.link.recordId, event.uid, run.items.at(i).href, etag, seriesVersion(versions)});
    return true;
}

// A group whose item is gone and which changed here: its members stay as appointments of their own.
void dissolveGroup(CalendarRun& run, qint32 r)
{
    const CalendarRun::Group& group = run.groupAt(r);
    for (const SyncLink& m : group.members) (void)DropLink(kCalendarType, run.links, m);
    (void)DropLink(kCalendarType, run.links, group.link);
}

// The deletions the review let go: an item whose group went here goes from the store under its
// listed ETag; the members of a group whose item went there go from the system.
bool writeGroupDeletions(CalendarRun& run, QString* stopped)
{
    ItemStore& store = *run.folder.store;
    for (const auto& [g, i] : run.deleteThere) {
        QString error;
        const StoreResult removed = store.remove(run.folder.collection.id, run.items.at(i).href, run.items.at(i).etag, &error);
        if (removed != StoreResult::Ok && removed != StoreResult::Missing) {
            if (storeStopped(store, run.failed, error, stopped)) return false;
            continue;
        }
        for (const SyncLink& m : run.groups.at(g).members) (void)DropLink(kCalendarType, run.links, m);
        (void)DropLink(kCalendarType, run.links, run.groups.at(g).link);
    }
    for (const qint32 g : run.deleteHere) {
        bool all = true;
        for (const SyncLink& m : run.groups.at(g).members) {
            if (run.rowById.contains(m.recordId)
                && recordwrite::deleteRecord(*run.server, {QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID")}, m.recordId) < 0) {
                ++run.failed;
                all = false;
                continue;
            }
            (void)DropLink(kCalendarType, run.links, m);
        }
        if (all) (void)DropLink(kCalendarType, run.links, run.groups.at(g).link);
    }
    return true;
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
        if (run.isGroupSide(row)) {
            dissolveGroup(run, row);
            continue;
        }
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
        if (run.isGroupSide(row)) {
            if (!writeBackSeries(run, row, i, stopped)) return false;
            continue;
        }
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
        if (i < 0) continue;
        // A series the calendar's kinds cannot hold is its group of appointments, written on its own.
        if (run.isSeries(i)) {
            takeSeries(run, i, -1);
            continue;
        }
        writes.append({i, 1, QString()});
    }
    for (qint32 k = 1; k <= records.OlRecords.Count(); ++k) {
        const ClsOlRecord& entry = records.OlRecords.Item(k);
        if (entry.Direction != 0) continue;
        const qint32 i = run.itemIndex(entry.Key);
        if (i < 0) continue;
        const qint32 row = run.rowOfPos.at(records.SalesRecords.Item(k).Pos - 1);
        if (run.isGroupSide(row)) {
            QString unread;
            if (!readEvent(run, i, &unread)) {
                ++run.failed;
                continue;
            }
            if (run.isSeries(i)) takeSeries(run, i, run.groupOfSide.at(row - run.rows.recordCount()));
            else ++run.failed; // the item is no longer a series the group can show
            continue;
        }
        const SyncRecordSide& record = run.rowSides.at(row);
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
    if (!uid) return -1;
    if (const std::optional<qint16> ended = beginRun(window, QStringLiteral("VW_CALENDAR"), run.folder, run.map, run.links)) {
        return *ended;
    }
    if (run.server->OpenRecordset(run.rows, QStringLiteral("Calendar"), QString(), QStringLiteral("F_ACTORID=") + QString::number(*uid))
        < 0) {
        window.hideProgress();
        return -1;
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
    QList<SyncLink> allLinks;
    if (LoadLinks(kCalendarType, run.links, &allLinks) < 0) {
        window.hideProgress();
        return -1;
    }
    run.range = range;
    const QList<SyncLink> links = takeGroups(run, allLinks);
    if (!readEvents(run, links, &why)) {
        window.hideProgress();
        window.setFailure(why);
        return -1;
    }
    SynRecords groupDeletions;
    findGroupDeletions(run, param.TransDeleteOption, direction, groupDeletions);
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
    // Each item left out, and each taken with what its read could not take, by its file and UID.
    QStringList readNotes;
    for (qint32 i = 0; i < run.items.size(); ++i) {
        const QString& href = run.items.at(i).href;
        const QString uid = run.read.at(i) && !run.events.at(i).uid.isEmpty() ? run.events.at(i).uid : run.items.at(i).uid;
        const QString label = uid.isEmpty() ? href : syncText(1163, {href, uid});
        if (const auto why = run.notTaken.constFind(href); why != run.notTaken.constEnd()) {
            records.NotTaken << label + QStringLiteral(": ") + *why;
            qWarning().noquote() << "calendar item not taken:" << label + QStringLiteral(": ") + *why;
        } else if (run.read.at(i)) {
            for (const QString& note : run.events.at(i).readNotes) {
                readNotes << label + QStringLiteral(": ") + note;
                qWarning().noquote() << "calendar item read:" << label + QStringLiteral(": ") + note;
            }
        }
    }
    window.setReadNotes(readNotes);
    // The calendar files the listing itself left out (not one calendar of one UID, unreadable).
    for (const QString& file : run.folder.store->skipped(run.folder.collection.id)) {
        const QString name = file.section(QStringLiteral(": "), 0, 0);
        if (!name.endsWith(u".ics", Qt::CaseInsensitive) && !name.contains(QStringLiteral(".ics#"), Qt::CaseInsensitive)) continue;
        records.NotTaken << file;
        qWarning().noquote() << "calendar file not taken:" << file;
    }
    // A repetition the calendar's kinds cannot hold is named with what was taken instead.
    for (qint32 i = 0; i < run.items.size(); ++i) {
        QString why;
        if (run.read.at(i) && !run.notTaken.contains(run.items.at(i).href) && isUnheldSeries(run.events.at(i), &why)) {
            records.TakenAsGroups << run.items.at(i).href + QStringLiteral(": ") + seriesNote(run, i, why);
        }
    }
    records.OlDeleted = groupDeletions.OlDeleted;
    records.SalesDeleted = groupDeletions.SalesDeleted;
    nameGroupDeletions(run, records);
    window.setNotTaken(records.NotTaken);
    window.setTakenAsGroups(records.TakenAsGroups);
    for (const SyncLink& link : collected.dropLinks) {
        (void)DropLink(kCalendarType, run.links, link);
        // A group's link dropped takes its members' links with it; their activities stay.
        for (const CalendarRun::Group& g : run.groups) {
            if (g.link.recordId != link.recordId) continue;
            for (const SyncLink& m : g.members) (void)DropLink(kCalendarType, run.links, m);
        }
    }
    for (const SyncLink& link : collected.writeLinks) (void)KeepLink(kCalendarType, run.links, link);
    window.hideProgress();

    if (!ShowReview(records, direction, window.itemName(), &window) || records.Empty()) {
        return 0;
    }
    window.setState(syncText(1044));
    window.setProgress(0);
    // The system side waits for a store that failed: the next run carries both, each pair by its link.
    bool stored = writeEvents(run, records, &why);
    if (stored && synState().ReviewDeletes) stored = writeGroupDeletions(run, &why);
    if (stored) writeActivities(run, records);
    return endRun(window, run.failed, failed, stored, why, run.notWritten);
}

void installCalendarTransfer()
{
    setSynDriver(QStringLiteral("Calendar"), [](FrmSynchronizeItem& window) { return SynCalendar(window); });
}

} // namespace qv::sync
