// The query values of one data source, recorded with a place: the name of the data source's field
// definitions and an ordered list of field/value pairs, optionally filed under text keys. The client
// creates one per data source and shares it with the bars, which hand back the same object when the
// place is reopened (so it travels as a shared pointer, never copied).
#pragma once

#include "clshistoryquery.h"
#include "result.h"

#include <QString>

#include <utility>
#include <vector>

namespace qv::toolbar {

class ClsHistoryQueries {
public:
    QString fieldsInforName;

    // Appends a pair, filed under key when it is not empty; a key already filed fails with
    // kDuplicateKey and appends nothing.
    [[nodiscard]] qv::Result<ClsHistoryQuery*> add(const QString& fieldName, const qv::Variant& fieldValue,
                                                   const QString& key = {});
    // The pair at a 1-based position or under a key; SubscriptOutOfRange when there is none.
    [[nodiscard]] qv::Result<ClsHistoryQuery*> item(int position);
    [[nodiscard]] qv::Result<ClsHistoryQuery*> item(const QString& key);
    [[nodiscard]] int count() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] qv::Status remove(int position);
    [[nodiscard]] qv::Status remove(const QString& key);

private:
    std::vector<std::pair<QString, ClsHistoryQuery>> m_items;
};

// Error number of a key that a collection already holds.
inline constexpr quint32 kDuplicateKey = 457;

} // namespace qv::toolbar
