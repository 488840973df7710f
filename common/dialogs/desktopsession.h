// The desktop session a program shows its windows in. A program looks for its other copies only
// within one session, as windows were found on one desktop: the user's runtime folder is shared by
// all his sessions (and without XDG_RUNTIME_DIR every session of his falls back to one folder), so
// the names of the single-instance lock and socket carry the session as well.
#pragma once

#include <QString>

namespace qv::dialogs {

// "wayland-<WAYLAND_DISPLAY>" or "x11-<host:display>" (the screen number dropped: one X display is
// one desktop); empty without a display (a console, the offscreen platform).
[[nodiscard]] QString desktopSession();

// The suffix the session adds to a file name: "" for the empty session, else "-" and 12 hex
// digits of its hash (the display's name may hold any character).
[[nodiscard]] QString desktopSessionSuffix(const QString& session);

} // namespace qv::dialogs
