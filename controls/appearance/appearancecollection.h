// The ordered, keyed list under the scheme collection and the item tree: positions from 1, keys
// compared without regard to case, items shared with whoever was handed them. Its failures are the
// two its callers expect: 457 for a key already used, 5 for any position or key it does not hold.
#pragma once

#include "errorinfo.h"
#include "keyedcollection.h"

namespace qv::appearance {

// The collection error of number, with its standard text and this library as source.
[[nodiscard]] qv::ErrorInfo collectionError(quint32 number, const QString& description);

template<class T>
class AppearanceCollection {
public:
    using Item = std::shared_ptr<T>;

    [[nodiscard]] qv::Status append(const QString& key, Item item) { return m_list.append(key, std::move(item)); }
    [[nodiscard]] qv::Result<Item> item(const qv::Variant& indexKey) const
    {
        qv::Result<Item> found = m_list.item(indexKey);
        if (!found.ok())
            return collectionError(controls::keyederr::InvalidProcedureCall, QString());
        return found;
    }
    [[nodiscard]] Item find(const qv::Variant& indexKey) const { return m_list.find(indexKey); }
    [[nodiscard]] qv::Status remove(const qv::Variant& indexKey)
    {
        if (!m_list.remove(indexKey).ok())
            return collectionError(controls::keyederr::InvalidProcedureCall, QString());
        return {};
    }
    [[nodiscard]] qint32 count() const { return m_list.count(); }
    // The items in position order (what an enumerator walks).
    [[nodiscard]] QList<Item> items() const { return m_list.items(); }

private:
    controls::KeyedCollection<T, &collectionError> m_list;
};

} // namespace qv::appearance
