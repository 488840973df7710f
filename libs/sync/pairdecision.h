// What a run queues for one item of the store and one record of the system, the same rule for the
// three item types. A pair is linked when an earlier run wrote a link (T_PSYNCLINK) for it; a side is
// changed when its version differs from the link's (the item's ETag, the record's F_MDFCOUNT). A pair
// the transfer's match test finds without a link counts as changed on both sides. Only a changed side
// is carried, and only in the run's direction; both sides changed: the conflict option decides.
#pragma once

#include "clsrecords.h"

#include <QList>
#include <QString>

#include <functional>

namespace qv::sync {

struct PairOutcome {
    bool toSystem = false;  // the item's values into the record
    bool toStore = false;   // the record's values into the item
    bool newRecord = false; // the item as a new record, linked to it
    bool newItem = false;   // the record as a new item, linked to it
    bool conflict = false;  // left as it is and counted (notify)
    bool link = false;      // nothing written; the pair is linked as it stands (ignore)
    friend bool operator==(const PairOutcome&, const PairOutcome&) = default;
};

// direction 1 store into the system, 2 the system into the store, 3 both; option 1 add both
// versions, 2 ignore, 3 notify, 4 the system wins, 5 the store wins (another option ignores).
[[nodiscard]] PairOutcome PairDecision(bool linked, bool itemChanged, bool recordChanged, qint32 direction,
                                       qint32 option);

// One side of the run as the collect passes see it.
struct SyncItemSide {
    QString href;
    QString etag;
    QString uid;
};
struct SyncRecordSide {
    QString id;
    qint32 mdfCount = 0;
};
// A link of an earlier run (the columns of T_PSYNCLINK that matter here).
struct SyncLink {
    QString recordId;
    QString itemUid;
    QString href;
    QString etag;
    qint32 recMdfCount = 0;
    friend bool operator==(const SyncLink&, const SyncLink&) = default;
};

// What the collect passes decided besides the four lists.
struct CollectResult {
    QList<SyncLink> dropLinks;  // their record and their item are gone, or the surviving side is written again
    QList<SyncLink> writeLinks; // pairs taken as in step as they stand (ignore), with their versions now
    // The links of the deletions (records.OlDeleted and SalesDeleted, in their order): dropped once the
    // other side is deleted too, kept while the user has not said so.
    QList<SyncLink> deletedInSystem;
    QList<SyncLink> deletedInStore;
    QList<SyncLink> conflictLinks; // the links of the review's conflicts, in their order
    // The pairs of the lists by their place: the record id and the item UID of each new-item /
    // new-record entry are known only once written, so the apply passes write those links.
};

struct CollectInput {
    QList<SyncItemSide> items;     // the collection's items
    QList<SyncRecordSide> records; // the run's records; Pos is the place in this list, from 1
    QList<SyncLink> links;         // the user's links of the item type and collection
    qint32 direction = 3;
    qint32 option = 2;
    bool mayAdd = true;    // new records may be made in the system
    bool mayModify = true; // records may be changed in the system
    // A side deleted since the last run, its other side unchanged: 1 or 2 the other side is to be
    // deleted too (asked in the review, or not), 3 the other side is written again as new. A side
    // changed since is written again whatever the option (a deletion never takes a change with it).
    qint32 deleteOption = 1;
    // Linked pairs changed on both sides go to records.ConflictItems/ConflictRecords for the review to
    // decide, instead of by option (the option is then the review's first choice).
    bool conflictsToReview = false;
    // The transfer's match test for an item and a record that no link joins (none: nothing matches).
    std::function<bool(const SyncItemSide& item, qint32 pos)> matches;
    // Or the test as a key of each side (item by its place from 0, record by pos from 1): equal keys
    // match, an item pairing with the first unpaired record of its key in record order, without a
    // pass over all records per item. Used instead of matches when both are set.
    std::function<QString(qint32 item)> itemKey;
    std::function<QString(qint32 pos)> recordKey;
    // With the keys: a further test within a key (none: every record of the key passes); the item
    // pairs with the first unpaired record of its key that passes it.
    std::function<bool(qint32 item, qint32 pos)> keyAlso;
};

// Fills records (emptied first) with what the run is to do.
[[nodiscard]] CollectResult CollectPairs(const CollectInput& input, SynRecords& records);

} // namespace qv::sync
