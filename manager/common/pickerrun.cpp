/*
 * Places a dialog by the size it has at the time of the call, then runs it, so its size should be
 * settled beforehand.
 */
#include "pickerrun.h"

#include "modalrun.h"

#include <QDialog>
#include <QRect>

namespace qv::manager {

void centreOnWindow(QWidget& dialog, const QWidget* window)
{
    if (window == nullptr)
        return;
    const QRect frame = window->frameGeometry();
    // A frame at left 100, 800 wide, puts a 300 wide dialog at 100 + 500 / 2 = 350.
    dialog.move(frame.left() + (frame.width() - dialog.width()) / 2, frame.top() + (frame.height() - dialog.height()) / 2);
}

void runCentred(QDialog& dialog, const QWidget* window, const std::function<void(QDialog&)>& runDialog)
{
    centreOnWindow(dialog, window);
    if (runDialog)
        runDialog(dialog);
    else
        (void)dialogs::runModal(dialog);
}

} // namespace qv::manager
