// The main window's placement and bar visibility as kept per user between runs. -1 in a field means
// "not set": the window then keeps its design value (a visibility of -1 shows the bar). Positions and
// sizes are twips of the normal (not minimised, not maximised) window; the state is 0 normal,
// 1 minimised, 2 maximised.
#pragma once

namespace qv::shell {

struct WindowInformation {
    int ToolbarVisible = -1;
    int HistoryBarVisible = -1;
    int StatusBarVisible = -1;
    int WndTopLeftX = -1;
    int WndTopLeftY = -1;
    int WndWidth = -1;
    int WndHeight = -1;
    int WndStatus = -1;

    friend bool operator==(const WindowInformation&, const WindowInformation&) = default;
};

} // namespace qv::shell
