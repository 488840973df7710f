// The appearance kind of the main window: its screen area takes the window background of the
// scheme, and the column bar's group titles and item list take the scheme's column-bar colours and
// fonts. The bars' own fonts are the window's business. Applied once, before the window loads, so
// its first layout already shows the scheme.
#pragma once

namespace qv::shell {
class FrmMain;
}

namespace qv::client {

struct ScreenStyleScheme;

void applyMainWindowStyle(shell::FrmMain& window, const ScreenStyleScheme& scheme);

} // namespace qv::client
