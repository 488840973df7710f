// Keys compare without regard to case, as the system's collections do.
#include "clshistoryqueries.h"

namespace qv::toolbar {
namespace {

// Holds field/value pairs in insertion order, found by position from 1 or by a linear search over
// their keys. The pointers that add() and item() return lead into the vector, so use them before
// the next add or remove.
qv::ErrorInfo queryOutOfRange()
{
    return qv::ErrorInfo::make(qv::err::SubscriptOutOfRange);
}

} // namespace

qv::Result<ClsHistoryQuery*> ClsHistoryQueries::add(const QString& fieldName, const qv::Variant& fieldValue, const QString& key)
{
    // An empty key skips the test, so any number of pairs can go without one, while "Name" and
    // "NAME" collide.
    if (!key.isEmpty() && item(key).ok())
        return qv::ErrorInfo::make(kDuplicateKey, QStringLiteral("This key is already associated with an element of this collection"));
    m_items.push_back({key, ClsHistoryQuery{fieldName, fieldValue}});
    return &m_items.back().second;
}

qv::Result<ClsHistoryQuery*> ClsHistoryQueries::item(int position)
{
    if (position < 1 || position > count())
        return queryOutOfRange();
    return &m_items[static_cast<size_t>(position - 1)].second;
}

qv::Result<ClsHistoryQuery*> ClsHistoryQueries::item(const QString& key)
{
    for (auto& [k, pair] : m_items) {
        if (!key.isEmpty() && k.compare(key, Qt::CaseInsensitive) == 0)
            return &pair;
    }
    return queryOutOfRange();
}

qv::Status ClsHistoryQueries::remove(int position)
{
    // Rejects 0 and negative positions before the subtraction below; with three pairs, 1 to 3 are
    // valid.
    if (position < 1 || position > count())
        return queryOutOfRange();
    m_items.erase(m_items.begin() + (position - 1));
    return {};
}

qv::Status ClsHistoryQueries::remove(const QString& key)
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!key.isEmpty() && m_items[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return remove(static_cast<int>(i) + 1);
    }
    return queryOutOfRange();
}

} // namespace qv::toolbar
