// The navigation state the system manager's screens share: one object, owned by the main window
// and handed to every screen it opens. Later screens read and write these members under these
// names only (the user filter, the close refusal, the user and role last current, the jump key).
#pragma once

#include <QtGlobal>

#include <memory>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::manager {

// The team that holds the users without a team. The teams screen does not list it, so a team jump
// never goes there (a jump key of 0 is no jump either).
inline constexpr qint32 kNoTeamId = 0;

struct NavigationState {
    // User filter of every user list: 0 all users, 1 active users only, 2 deactivated users only.
    qint32 g_UserShowMode = 1;
    // True when the screen last asked to close refused.
    bool g_UnloadCancelled = false;
    // F_UID of the user last current on a user screen; 0 = none.
    qint32 g_CurrentUserID = 0;
    // F_RMASK of the role last current on a role screen; 0 = none.
    qint32 g_CurrentRoleMask = 0;
    // Key handed to the screen a jump opens (a team id, a role mask); the screen sets it back to 0.
    qint32 g_JumpKey = 0;

    // The result of the last picker dialog, for its opener: the picker's rows after a pick of
    // several (their GetSelectRow marks the chosen ones; none otherwise), whether a pick was
    // completed, whether the dialog closed without one, and whether several rows were chosen.
    std::shared_ptr<datasource::ClsRecordset> g_PickedRows;
    bool g_PickDone = false;
    bool g_PickCancelled = false;
    bool g_PickSeveral = false;

    // Before a picker opens: no pick yet, and a close without one is a cancellation.
    void startPick()
    {
        g_PickDone = false;
        g_PickSeveral = false;
        g_PickCancelled = true;
        g_PickedRows.reset();
    }

    // What the main window's load sets (the user filter is the menus' to set).
    void resetAtLoad()
    {
        g_UnloadCancelled = false;
        g_JumpKey = 0;
        g_CurrentUserID = 0;
        g_CurrentRoleMask = 0;
    }
};

} // namespace qv::manager
