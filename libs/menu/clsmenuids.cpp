// Plain scans in table order: the table holds a few hundred entries and is read far more than written.
#include "clsmenuids.h"

namespace qv::menu {

// The reference points into the list's own storage: the next add may move the entries and clear
// removes them, so use it at once and don't keep it.
ClsMenuID& ClsMenuIDs::add(const ClsMenuID& entry)
{
    m_entries.append(entry);
    return m_entries.last();
}

ClsMenuID* ClsMenuIDs::item(int position)
{
    // Position 1 is index 0: with three entries, 1 to 3 are answered, while 0 and 4 give nullptr.
    if (position < 1 || position > m_entries.size())
        return nullptr;
    return &m_entries[position - 1];
}

ClsMenuID* ClsMenuIDs::byName(const QString& menuName)
{
    for (ClsMenuID& entry : m_entries) {
        if (entry.MenuName == menuName)
            return &entry;
    }
    return nullptr;
}

const ClsMenuID* ClsMenuIDs::byName(const QString& menuName) const
{
    // Both overloads share one scan, which changes no entry; the result turns const again on
    // return.
    return const_cast<ClsMenuIDs*>(this)->byName(menuName);
}

ClsMenuID* ClsMenuIDs::byId(qint32 menuId)
{
    for (ClsMenuID& entry : m_entries) {
        if (entry.MenuID == menuId)
            return &entry;
    }
    return nullptr;
}

const ClsMenuID* ClsMenuIDs::byId(qint32 menuId) const
{
    return const_cast<ClsMenuIDs*>(this)->byId(menuId);
}

QString ClsMenuIDs::menuNameById(qint32 menuId) const
{
    const ClsMenuID* entry = byId(menuId);
    return entry ? entry->MenuName : QString();
}

} // namespace qv::menu
