// The copy rule lives in add(); readers get entries by position or key.
#include "clshistories.h"

namespace qv::toolbar {
namespace {

// Keeps places in a vector whose order is the position, with an optional key beside each entry.
// Both item() overloads return pointers into that vector, so a later add, remove or clear can
// leave them dangling. Lookups by key are linear and ignore case, and failures come back as error
// results.
qv::ErrorInfo outOfRange()
{
    return qv::ErrorInfo::make(qv::err::SubscriptOutOfRange);
}

RecordKey storedKey(const RecordKey& given)
{
    if (!given)
        return std::nullopt; // the omission itself is what later readers get back
    if (given->isMissing())
        return qv::Variant();
    return given;
}

} // namespace

qv::Result<ClsHistory*> ClsHistories::add(const HistoryPlace& place, const QString& caption, const QString& key)
{
    if (!key.isEmpty() && item(key).ok())
        return qv::ErrorInfo::make(kDuplicateKey, QStringLiteral("This key is already associated with an element of this collection"));
    ClsHistory entry;
    entry.caption = caption;
    // Copied field by field so the record keys pass through storedKey(); a field added to
    // HistoryPlace must be added here too. Copying the query pointers shares their objects.
    entry.place.titleColumnName = place.titleColumnName;
    entry.place.listColumnName = place.listColumnName;
    entry.place.recordId1 = storedKey(place.recordId1);
    entry.place.recordId2 = storedKey(place.recordId2);
    entry.place.recordId3 = storedKey(place.recordId3);
    entry.place.stat = place.stat;
    entry.place.queryName = place.queryName;
    entry.place.queries1 = place.queries1;
    entry.place.queries2 = place.queries2;
    entry.place.queries3 = place.queries3;
    m_items.push_back({key, std::move(entry)});
    return &m_items.back().second;
}

qv::Result<ClsHistory*> ClsHistories::item(int position)
{
    if (position < 1 || position > count())
        return outOfRange();
    return &m_items[static_cast<size_t>(position - 1)].second;
}

qv::Result<ClsHistory*> ClsHistories::item(const QString& key)
{
    for (auto& [k, entry] : m_items) {
        // Entries without a key are stored under an empty one, so an empty search key must match
        // nothing.
        if (!key.isEmpty() && k.compare(key, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return outOfRange();
}

qv::Status ClsHistories::remove(int position)
{
    if (position < 1 || position > count())
        return outOfRange();
    m_items.erase(m_items.begin() + (position - 1));
    return {};
}

qv::Status ClsHistories::remove(const QString& key)
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        // Positions count from 1: a match at index 2 calls remove(3). Returning at once keeps the
        // shifted indexes out of the loop.
        if (!key.isEmpty() && m_items[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return remove(static_cast<int>(i) + 1);
    }
    return outOfRange();
}

} // namespace qv::toolbar
