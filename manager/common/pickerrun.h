// How the system manager's screens open a picker or a dialog of their own: in the middle of the
// main window, modal, through a test's runner when one is given (tests never wait on a dialog).
#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace qv::manager {

// Moves dialog so that its middle is the middle of window's frame; nothing without a window.
void centreOnWindow(QWidget& dialog, const QWidget* window);

// Centres dialog on window, then runs it modal: through runDialog when set, else the program's
// modal run.
void runCentred(QDialog& dialog, const QWidget* window, const std::function<void(QDialog&)>& runDialog);

} // namespace qv::manager
