// Which report items of the report pop-up belong to which column-bar place, and the fixed names of the
// action menus. The table is part of the engine: showing the reports of a place reads no database.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qv::menu {

// The four top-level menus that the client shows and hides with the screen in use.
[[nodiscard]] const QStringList& actionMenuNames();

// Every report item, in the order they are hidden.
[[nodiscard]] const QStringList& reportHidingOrder();

// The report items of a column-bar group and item, in the order of their positions in the report
// pop-up (the first at 0); empty for a place without reports (empty names included).
[[nodiscard]] QStringList reportItemsOf(const QString& titleName, const QString& listName);

} // namespace qv::menu
