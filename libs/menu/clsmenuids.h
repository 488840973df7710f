// The menu table: one entry per row of SysMainMenu, in the order the rows were read. Every part of the
// menu engine finds items here by menu name or command identifier; lookups take the first entry that
// matches, so a table loaded twice still answers with the entries of the first load.
#pragma once

#include <QList>
#include <QString>

namespace qv::menu {

// One menu item as the engine knows it.
struct ClsMenuID {
    qint32 MenuID = 0;
    QString MenuName;
    bool MenuVisible = true;   // present in the menus (action menus and report items come and go)
    QString MenuCaption;       // the caption in the user's language, as stored
    bool MenuEnable = true;    // kept in step with the item by ClsMenu::MenuEnable
    qint32 ParentMenuID = 0;   // 0: an item of the menu bar
    qint32 MenuPos = 0;        // place within the parent menu, from 0

    friend bool operator==(const ClsMenuID&, const ClsMenuID&) = default;
};

class ClsMenuIDs {
public:
    // Appends an entry and answers it.
    ClsMenuID& add(const ClsMenuID& entry);
    [[nodiscard]] int count() const { return int(m_entries.size()); }
    // The entry at a 1-based position; nullptr outside 1..count().
    [[nodiscard]] ClsMenuID* item(int position);
    // The first entry of that name (exact, case counts); nullptr when none.
    [[nodiscard]] ClsMenuID* byName(const QString& menuName);
    [[nodiscard]] const ClsMenuID* byName(const QString& menuName) const;
    // The first entry with that command identifier; nullptr when none.
    [[nodiscard]] ClsMenuID* byId(qint32 menuId);
    [[nodiscard]] const ClsMenuID* byId(qint32 menuId) const;
    // The menu name of the first entry with that identifier; "" when none.
    [[nodiscard]] QString menuNameById(qint32 menuId) const;
    [[nodiscard]] const QList<ClsMenuID>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    QList<ClsMenuID> m_entries;
};

} // namespace qv::menu
