// Routing of the navigation keys to the active grid. One application event filter per thread, made
// with the thread's first grid and removed after its last, sees every key press before the focused
// control does and offers Tab, Page Up, Page Down, Up and Down (always consumed) and Enter, Escape
// and Space (consumed when the grid handled them) to the active grid. Keys stay with the focused
// control while the routing is suspended, a pop-up is open, or the focus is outside the active grid.
#pragma once

#include <QtGlobal>

namespace qv::grid {

// Makes the thread's filter when there is none; removes it.
void attachKeyRouter();
void detachKeyRouter();
[[nodiscard]] bool keyRouterAttached();

// The virtual-key code under which a Qt key is offered to the grid (Shift+Tab arrives as Backtab
// and is offered as Tab), 0 for keys the grid is not offered.
[[nodiscard]] qint16 navigationKeyCode(int qtKey);

} // namespace qv::grid
