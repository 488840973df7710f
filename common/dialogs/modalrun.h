// Runs a dialog modally when there is a display to show it on. Without one (tests, the offscreen
// platform) nobody could close it, so it is logged and left closed at once, as the message-box port
// does with its boxes.
#pragma once

#include <functional>

class QDialog;

namespace qv::dialogs {

// True when the dialog was shown and closed by the user; false when there was no display.
bool runModal(QDialog& dialog);

// Tests that look at the dialogs the program opens: each dialog left closed for want of a display
// is first shown offscreen and handed to inspector; an empty inspector ends it.
void setUnshownDialogInspector(std::function<void(QDialog&)> inspector);

} // namespace qv::dialogs
