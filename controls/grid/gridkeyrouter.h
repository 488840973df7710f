// Routing of the navigation keys to the active grid. One application event filter per thread, made
// with the thread's first grid and removed after its last, sees every key press before the focused
// control does and offers Tab, Page Up, Page Down, Up and Down (always consumed) and Enter, Escape
// and Space (consumed when the grid handled them) to the active grid. Keys stay with the focused
// control while the routing is suspended, a pop-up is open, or the focus is outside the active grid.
#pragma once

#include <QtGlobal>

#include <functional>

namespace qv::grid {

// What the router asks of the thread's active grid; the grid hands it in, so the router calls
// nothing of the grid but these.
struct KeyRouterTarget {
    std::function<bool()> active;                              // a grid is active
    std::function<bool()> focusInside;                         // the focus is inside the active grid
    std::function<bool()> openCellButton;                      // true when it opened the cell's list or editor
    std::function<bool(qint16 code, qint16 shift)> keyDown;    // offers the key; true when not handled
};

// Makes the thread's filter over target when there is none (a second target is not taken); removes it.
void attachKeyRouter(KeyRouterTarget target);
void detachKeyRouter();
[[nodiscard]] bool keyRouterAttached();

// The virtual-key code under which a Qt key is offered to the grid (Shift+Tab arrives as Backtab
// and is offered as Tab), 0 for keys the grid is not offered.
[[nodiscard]] qint16 navigationKeyCode(int qtKey);

} // namespace qv::grid
