// The state that all grids of one user-interface thread share: the result of the last look-up of a
// grid window in the thread's window table, which decides whether the grid's error boxes show, and
// the flags that keep the keyboard hook and the redisplay away while an operation raises events or
// shows a box. Each thread has its own copy; the grid is used on one user-interface thread.
#pragma once

#include <QtGlobal>

namespace qv::grid {

struct GridModuleState {
    // Index of the window that the last look-up found (from 1); -1 when absent, 0 before any.
    qint32 GridWindowIndex = 0;
    // While True the keyboard hook passes every key on.
    bool KeyHookSuspended = false;
    // While True (the host applies changed-selected values, or the change dialog works) the grid
    // does not redisplay.
    bool HostChangingRecords = false;
    bool ChangeDialogBusy = false;
    // The last sort dialog was closed with OK (False while it is open).
    bool SortOrderAccepted = false;
};

// This thread's state.
[[nodiscard]] GridModuleState& gridModuleState();

// Sets KeyHookSuspended for a scope and puts the value found back on every way out, so nested
// operations leave it set.
class KeyHookSuspension {
public:
    KeyHookSuspension();
    ~KeyHookSuspension();
    KeyHookSuspension(const KeyHookSuspension&) = delete;
    KeyHookSuspension& operator=(const KeyHookSuspension&) = delete;

private:
    bool m_saved;
};

} // namespace qv::grid
