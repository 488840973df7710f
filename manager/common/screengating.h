// Which administration screen each column-bar item opens and on what condition, as one table: the
// title and item keys, the screen's window name, the menu item that bears the check mark and the
// condition over the signed-in user's rights. The main window looks a selection up here; the
// screens themselves are registered by name (the shell's ScreenFactories).
#pragma once

#include "result.h"

#include <QString>

#include <vector>

namespace qv::manager {

class DataPort;
class EnumTableCache;
class RightsPort;

// Module authority bits of PersonalInformation.ModuleAuthorities.
inline constexpr qint32 kAuditRuleMng = 0x100;
inline constexpr qint32 kSysUserMng = 0x1000000;
inline constexpr qint32 kUserRightMng = 0x2000000;
inline constexpr qint32 kSysAuthMng = 0x40000000;

struct GatingRow {
    enum class Condition {
        Always,      // opens for everyone
        ModuleMask,  // ModuleAuthorities AND mask is not 0
        OwnCompany,  // PermissionOn(17, 16, 1) answers 3
        EnumTables,  // the enumeration cache loads, and PermissionOn(17, 16, 1) answers 3
    };
    QString title;
    QString item;
    QString screen;
    QString menuItem;
    Condition condition = Condition::Always;
    qint32 mask = 0;
};

class ScreenGating {
public:
    // The ten rows in the column bar's order.
    [[nodiscard]] static const std::vector<GatingRow>& table();
    // The row of a title and item; null when the table has none.
    [[nodiscard]] static const GatingRow* find(const QString& title, const QString& item);
    // Whether the row's condition holds for the user. The enumeration cache is loaded before the
    // permission is asked, whatever its answer. An error reading the user's rights is the error.
    [[nodiscard]] static Result<bool> allows(const GatingRow& row, const RightsPort& rights, EnumTableCache& cache,
                                             DataPort& dataCenter);
    // The ten menu item names whose check marks the screens clear.
    [[nodiscard]] static QStringList menuItems();
};

} // namespace qv::manager
