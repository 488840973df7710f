// Reading SysMainMenu into the engine's two tables: the menu table (every item with its identifier,
// name, caption in the user's language, parent and position) and the hot-key table (the items that
// carry a key text). A row with a missing value stops the load with an error numbered -1 whose text is
// in the user's language; entries read before it stay in the table.
#pragma once

#include "clshotkeys.h"
#include "clsmenuids.h"

#include "errorinfo.h"
#include "result.h"

namespace qv::db {
class Connection;
}

namespace qv::menu {

// The error number the menu engine gives its own failures.
inline constexpr quint32 MenuErrorNumber = 0xFFFFFFFFu;

// Appends every row with a MenuID to table, in the order the database gives them. chinese picks the
// caption column. Source of errors: "SetMenuIDConnectionClass".
[[nodiscard]] qv::Status loadMenuTable(qv::db::Connection& connection, bool chinese, ClsMenuIDs& table);

// Appends every row with a key text to table. Source of errors: "SetHotKeyConnectionClass".
[[nodiscard]] qv::Status loadHotKeyTable(qv::db::Connection& connection, bool chinese, ClsHotKeys& table);

// The engine's error of that source and text.
[[nodiscard]] qv::ErrorInfo menuError(const QString& source, const QString& description);

} // namespace qv::menu
