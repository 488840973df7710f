// The pending changes of one run, between its collect passes and its apply passes: store items are
// named by their href (Key), never by a place in a list, and system records by their 1-based place
// in the run's records (Pos). Item i of OlRecords and item i of SalesRecords are the two sides of one
// pair and carry the same Direction: 0 the item's values go into the record, 1 the record's into the
// item. Both halves of a pair are added together (AddPair), so the two lists stay aligned.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace qv::sync {

struct ClsOlRecord {
    QString Key; // the item's href; empty: no item
    qint32 Direction = 0;
};

struct ClsSalesRecord {
    qint32 Pos = 0;
    qint32 Direction = 0;
};

// An ordered list numbered from 1; an index outside 1..Count throws std::out_of_range.
template <class Record>
class ClsRecordList {
public:
    Record& Add(Record record)
    {
        m_items.append(std::move(record));
        return m_items.last();
    }
    [[nodiscard]] const Record& Item(qint32 index) const
    {
        if (index < 1 || index > m_items.size()) throw std::out_of_range("record index");
        return m_items.at(index - 1);
    }
    [[nodiscard]] qint32 Count() const { return qint32(m_items.size()); }
    void Remove(qint32 index)
    {
        if (index < 1 || index > m_items.size()) throw std::out_of_range("record index");
        m_items.removeAt(index - 1);
    }
    // The records in order, for "for each".
    [[nodiscard]] auto begin() const { return m_items.cbegin(); }
    [[nodiscard]] auto end() const { return m_items.cend(); }

private:
    QList<Record> m_items;
};

class ClsOlRecords : public ClsRecordList<ClsOlRecord> {
public:
    ClsOlRecord& Add(const QString& Key, qint32 Direct) { return ClsRecordList::Add({Key, Direct}); }
};

class ClsSalesRecords : public ClsRecordList<ClsSalesRecord> {
public:
    ClsSalesRecord& Add(qint32 Pos, qint32 Direction) { return ClsRecordList::Add({Pos, Direction}); }
};

// The four lists of a run; a list the run's direction does not use stays empty.
struct SynRecords {
    ClsOlRecords OlNewRecords;       // items to become new records
    ClsOlRecords OlRecords;          // the item side of pairs
    ClsSalesRecords SalesNewRecords; // records to become new items
    ClsSalesRecords SalesRecords;    // the record side of pairs
    ClsOlRecords OlDeleted;          // items whose record was deleted in the system since the last run
    ClsSalesRecords SalesDeleted;    // records whose item was deleted in the store since the last run
    ClsOlRecords ConflictItems;      // with ConflictRecords: linked pairs changed on both sides, for the
    ClsSalesRecords ConflictRecords; // review to decide (a transfer that asks it)
    QStringList ConflictLines;       // each conflict's name and the values that differ, for the review
    qint32 Conflicts = 0;            // pairs changed on both sides and left as they are (notify)
    QStringList DeletedNames;        // the names of OlDeleted, then SalesDeleted, for the review
    QStringList NotTaken;            // items the system cannot take, each "href: reason"
    QStringList TakenAsGroups;       // series taken as groups of appointments, each "href: what was taken"

    // Adds one pair: the item and the record, the same direction on both.
    void AddPair(const QString& href, qint32 pos, qint32 direction)
    {
        OlRecords.Add(href, direction);
        SalesRecords.Add(pos, direction);
    }
    // Pairs of a direction (0 into the system, 1 into the store).
    [[nodiscard]] qint32 PairsOf(qint32 direction) const
    {
        qint32 n = 0;
        for (const ClsOlRecord& r : OlRecords) n += r.Direction == direction ? 1 : 0;
        return n;
    }
    [[nodiscard]] bool Empty() const
    {
        return OlNewRecords.Count() == 0 && OlRecords.Count() == 0 && SalesNewRecords.Count() == 0
               && SalesRecords.Count() == 0 && OlDeleted.Count() == 0 && SalesDeleted.Count() == 0
               && ConflictItems.Count() == 0;
    }
};

// The lists of the run in progress; none between runs.
[[nodiscard]] std::unique_ptr<SynRecords>& synRecords();

} // namespace qv::sync
