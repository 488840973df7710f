// The store of places a bar owns: entries in insertion order (1-based), each optionally filed under a
// text key. Add copies a place by the store's rule: an empty or null record key leaves the field
// empty, an omitted one is kept as omitted, query objects are shared.
#pragma once

#include "clshistory.h"
#include "result.h"

#include <utility>
#include <vector>

namespace qv::toolbar {

class ClsHistories {
public:
    // Appends an entry; a key already filed fails with kDuplicateKey and appends nothing.
    [[nodiscard]] qv::Result<ClsHistory*> add(const HistoryPlace& place, const QString& caption = {}, const QString& key = {});
    // The entry at a position or under a key; SubscriptOutOfRange when there is none.
    [[nodiscard]] qv::Result<ClsHistory*> item(int position);
    [[nodiscard]] qv::Result<ClsHistory*> item(const QString& key);
    [[nodiscard]] int count() const { return static_cast<int>(m_items.size()); }
    // Later entries move up one position.
    [[nodiscard]] qv::Status remove(int position);
    [[nodiscard]] qv::Status remove(const QString& key);
    void clear() { m_items.clear(); }

private:
    std::vector<std::pair<QString, ClsHistory>> m_items;
};

} // namespace qv::toolbar
