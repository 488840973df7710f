// ClsMainItems: one main item of the appearance item tree (a screen element such as the grid) with
// its items in reading order, keyed by name.
#pragma once

#include "appearancecollection.h"
#include "clsitems.h"

#include <memory>

namespace qv::appearance {

class ClsMainItems {
public:
    using Entry = std::shared_ptr<ClsItems>;

    QString Name;
    QString DisplayName;

    // Appends an item keyed by Name; 457 when the main item holds that name already.
    [[nodiscard]] qv::Result<Entry> Add(const QString& DisplayName, const QString& Name);
    // The item at a position from 1 or under a name; error 5 otherwise.
    [[nodiscard]] qv::Result<Entry> Item(const qv::Variant& vntIndexKey) const { return m_items.item(vntIndexKey); }
    [[nodiscard]] qint32 Count() const { return m_items.count(); }
    [[nodiscard]] qv::Status Remove(const qv::Variant& vntIndexKey) { return m_items.remove(vntIndexKey); }
    [[nodiscard]] QList<Entry> NewEnum() const { return m_items.items(); }

private:
    AppearanceCollection<ClsItems> m_items;
};

} // namespace qv::appearance
