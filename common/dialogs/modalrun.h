// Runs a dialog modally when there is a display to show it on. Without one (tests, the offscreen
// platform) nobody could close it, so it is logged and left closed at once, as the message-box port
// does with its boxes.
#pragma once

class QDialog;

namespace qv::dialogs {

// True when the dialog was shown and closed by the user; false when there was no display.
bool runModal(QDialog& dialog);

} // namespace qv::dialogs
