// The main window's placement and bar visibility kept per user in T_PMISC. -1 in a field means
// "not set" (a visibility of -1 shows the bar); positions and sizes are twips of the normal window;
// the state is 0 normal, 1 minimised, 2 maximised.
#pragma once

namespace qv::client {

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

} // namespace qv::client
