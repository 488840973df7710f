// Pairs are decided after both sides are known, so the pairs carried into the store come before the
// pairs carried into the system in the lists, as the review counts them.
#include "pairdecision.h"

#include <QHash>
#include <QSet>

namespace qv::sync {

// The function-local static is created on the first call and holds no records until a caller
// assigns some. Returning the pointer by reference lets callers fill, replace or reset the one
// shared set. CollectPairs does not use it: it fills whatever records it is passed.
std::unique_ptr<SynRecords>& synRecords()
{
    static std::unique_ptr<SynRecords> s_records;
    return s_records;
}

PairOutcome PairDecision(bool linked, bool itemChanged, bool recordChanged, qint32 direction, qint32 option)
{
    // Without a link there is no earlier version to compare with, so the two flags passed in are
    // overridden and the pair goes to the option switch below.
    if (!linked) {
        itemChanged = recordChanged = true;
    }
    const bool intoSystem = direction == 1 || direction == 3;
    const bool intoStore = direction == 2 || direction == 3;
    PairOutcome out;
    // A change on one side ignores the option; only the direction can stop it. An item changed
    // alone under direction 2 leaves every flag false, as does a pair with no change at all.
    if (itemChanged && !recordChanged) {
        out.toSystem = intoSystem;
    } else if (recordChanged && !itemChanged) {
        out.toStore = intoStore;
    } else if (itemChanged && recordChanged) {
        // The direction still limits the option's choice: option 1 under direction 1 sets
        // newRecord but not newItem, and option 5 under direction 2 sets nothing. Conflict and
        // link do not depend on the direction.
        switch (option) {
        case 1:
            out.newRecord = intoSystem;
            out.newItem = intoStore;
            break;
        case 3: out.conflict = true; break;
        case 4: out.toStore = intoStore; break;
        case 5: out.toSystem = intoSystem; break;
        default: out.link = true; break;
        }
    }
    return out;
}

// Works in three steps: the links claim their items and records, the match test pairs what is
// left, and then the outcomes and the unpaired remainder are turned into list entries. pairedItems
// and pairedRecords carry the claims between the steps, so whatever a step marks there cannot be
// paired again or queued as new later.
CollectResult CollectPairs(const CollectInput& input, SynRecords& records)
{
    records = SynRecords();
    CollectResult result;
    QHash<QString, qint32> itemByUid;
    QHash<QString, qint32> itemByHref;
    for (qint32 i = 0; i < input.items.size(); ++i) {
        // Items without a UID stay out of this map, otherwise a link with an empty itemUid would
        // find one of them. For a repeated UID or href the last item wins, because insert
        // overwrites.
        if (!input.items.at(i).uid.isEmpty()) itemByUid.insert(input.items.at(i).uid, i);
        itemByHref.insert(input.items.at(i).href, i);
    }
    QHash<QString, qint32> recordById;
    for (qint32 r = 0; r < input.records.size(); ++r) {
        recordById.insert(input.records.at(r).id, r);
    }

    // item and record are places from 0 in the input lists, while the record lists take record +
    // 1. link points into input.links, which stays unchanged during the call, and is null for a
    // pair found by the match test.
    struct Pair {
        qint32 item;
        qint32 record;
        PairOutcome outcome;
        const SyncLink* link;
    };
    QList<Pair> pairs;
    QSet<qint32> pairedItems;
    QSet<qint32> pairedRecords;
    const bool intoSystem = input.direction == 1 || input.direction == 3;
    const bool intoStore = input.direction == 2 || input.direction == 3;
    const bool restores = input.deleteOption == 3;
    for (const SyncLink& link : input.links) {
        // The UID is tried first, so an item whose href has changed is still found; the href
        // serves when the UID is unknown. -1 means the side is gone.
        const qint32 item = itemByUid.value(link.itemUid, itemByHref.value(link.href, -1));
        const qint32 record = recordById.value(link.recordId, -1);
        const bool itemFree = item >= 0 && !pairedItems.contains(item);
        const bool recordFree = record >= 0 && !pairedRecords.contains(record);
        // One side deleted since the last run: the other is deleted too, or kept as it stands until
        // the user says so; never written again as new without that (restores). A side changed
        // since it was linked is not deleted: it comes back as new.
        if (!restores && record < 0 && itemFree && input.items.at(item).etag == link.etag) {
            // Marked as paired even when the direction does not let the deletion through.
            // Otherwise the last loops would take the surviving item for a new one and bring the
            // deleted record back.
            pairedItems.insert(item);
            if (intoStore) {
                records.OlDeleted.Add(input.items.at(item).href, 1);
                result.deletedInSystem << link;
            }
            continue;
        }
        if (!restores && item < 0 && recordFree && input.records.at(record).mdfCount == link.recMdfCount) {
            pairedRecords.insert(record);
            if (intoSystem) {
                records.SalesDeleted.Add(record + 1, 0);
                result.deletedInStore << link;
            }
            continue;
        }
        // Reached when a side is gone and the other has changed, when restores is set, when both
        // sides are gone, or when an earlier link already claimed a side. The survivor stays
        // unclaimed: an item whose ETag went from "a" to "b" while its record was deleted can
        // still match another record or be queued as new.
        if (!itemFree || !recordFree) {
            result.dropLinks << link;
            continue;
        }
        pairedItems.insert(item);
        pairedRecords.insert(record);
        const bool itemChanged = input.items.at(item).etag != link.etag;
        const bool recordChanged = input.records.at(record).mdfCount != link.recMdfCount;
        // These pairs were claimed above but never enter pairs, so no outcome is worked out for
        // them. The two conflict lists and conflictLinks are appended together and must stay in
        // step.
        if (input.conflictsToReview && itemChanged && recordChanged && input.direction == 3) {
            records.ConflictItems.Add(input.items.at(item).href, 0);
            records.ConflictRecords.Add(record + 1, 0);
            result.conflictLinks << link;
            ++records.Conflicts;
            continue;
        }
        pairs << Pair{item, record, PairDecision(true, itemChanged, recordChanged, input.direction, input.option), &link};
    }
    // The transfer's match test joins what no link joins yet; each side pairs once.
    if (input.itemKey && input.recordKey) {
        // Records are grouped in input order, so equal keys are handed out first come, first
        // served. recordKey takes a position from 1, itemKey a place from 0.
        QHash<QString, QList<qint32>> recordsByKey;
        for (qint32 r = 0; r < input.records.size(); ++r) {
            if (!pairedRecords.contains(r)) recordsByKey[input.recordKey(r + 1)].append(r);
        }
        for (qint32 i = 0; i < input.items.size(); ++i) {
            if (pairedItems.contains(i)) continue;
            const auto it = recordsByKey.find(input.itemKey(i));
            if (it == recordsByKey.end() || it->isEmpty()) continue;
            qsizetype at = 0;
            if (input.keyAlso) {
                while (at < it->size() && !input.keyAlso(i, it->at(at) + 1)) ++at;
                if (at == it->size()) continue;
            }
            // Taking the record out of its group keeps it from a later item. With two items and
            // three records of one key, the first two records are paired and the third remains for
            // the new-item pass.
            const qint32 r = it->takeAt(at);
            pairedItems.insert(i);
            pairedRecords.insert(r);
            pairs << Pair{i, r, PairDecision(false, true, true, input.direction, input.option), nullptr};
        }
    } else if (input.matches) {
        // Used when the two keys are not both set. The first unpaired record that matches is
        // taken, so the order of input.records decides between equals.
        for (qint32 i = 0; i < input.items.size(); ++i) {
            if (pairedItems.contains(i)) continue;
            for (qint32 r = 0; r < input.records.size(); ++r) {
                if (pairedRecords.contains(r) || !input.matches(input.items.at(i), r + 1)) continue;
                pairedItems.insert(i);
                pairedRecords.insert(r);
                pairs << Pair{i, r, PairDecision(false, true, true, input.direction, input.option), nullptr};
                break;
            }
        }
    }

    for (const Pair& p : pairs) {
        if (p.outcome.toStore) records.AddPair(input.items.at(p.item).href, p.record + 1, 1);
    }
    for (const Pair& p : pairs) {
        const SyncItemSide& item = input.items.at(p.item);
        const SyncRecordSide& record = input.records.at(p.record);
        // Without mayModify the pair is queued nowhere and its link is left as it was, with the
        // old versions.
        if (p.outcome.toSystem && input.mayModify) records.AddPair(item.href, p.record + 1, 0);
        const bool newRecord = p.outcome.newRecord && input.mayAdd;
        if (newRecord) records.OlNewRecords.Add(item.href, 0);
        if (p.outcome.newItem) records.SalesNewRecords.Add(p.record + 1, 0);
        // Both versions kept: each side is linked to its new copy, so the old link goes first.
        if (p.link && (newRecord || p.outcome.newItem)) result.dropLinks << *p.link;
        if (p.outcome.conflict) ++records.Conflicts;
        // The link takes the versions of now, so a pair at ETag "b" and count 7 counts as
        // unchanged in a later run until one of them moves on.
        if (p.outcome.link) result.writeLinks << SyncLink{record.id, item.uid, item.href, item.etag, record.mdfCount};
    }
    for (qint32 i = 0; i < input.items.size(); ++i) {
        if (!pairedItems.contains(i) && intoSystem && input.mayAdd) records.OlNewRecords.Add(input.items.at(i).href, 0);
    }
    // mayAdd limits new records in the system only, so new items for the store depend on the
    // direction alone.
    for (qint32 r = 0; r < input.records.size(); ++r) {
        if (!pairedRecords.contains(r) && intoStore) records.SalesNewRecords.Add(r + 1, 0);
    }
    return result;
}

} // namespace qv::sync
