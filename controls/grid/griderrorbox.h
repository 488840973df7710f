// The grid library's error boxes on the common error window, without its detail pane. The grid's
// box is a single window: an error that arrives while it is open (from a handler running inside its
// modal loop) replaces its two texts, so the newest error is what the user reads. The module's box
// opens a window for every error. A runner shows a filled box until it is closed; the default runs
// it modally, tests install their own.
#pragma once

#include <QString>

#include <functional>

namespace qv::dialogs {
class FrmShowErr;
}

namespace qv::grid {

using GridErrorBoxRunner = std::function<void(qv::dialogs::FrmShowErr&)>;

// This thread's runner; an empty one goes back to the modal default.
void setGridErrorBoxRunner(GridErrorBoxRunner runner);

// The grid's box while it is open, else null.
[[nodiscard]] qv::dialogs::FrmShowErr* openGridErrorBox();

// Fills and shows the grid's box under caption, or only replaces its texts while it is open. The
// words are the caller's (gridtexts), so the box knows nothing of the grid's texts.
void showGridErrorBox(const QString& caption, const QString& title, const QString& description);
// Fills and shows a box of the module's.
void showModuleErrorBox(const QString& caption, const QString& title, const QString& description);

} // namespace qv::grid
