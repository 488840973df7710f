// The open grid box is remembered through a guarded pointer, so a box closed by any path (its OK
// button, the window closing, a runner that returns) is never written to again.
#include "griderrorbox.h"

#include "frmshowerr.h"
#include "modalrun.h"

#include <QPointer>

namespace qv::grid {

namespace {

struct ErrorBoxes {
    GridErrorBoxRunner runner;
    QPointer<qv::dialogs::FrmShowErr> gridBox;
};

ErrorBoxes& boxes()
{
    thread_local ErrorBoxes b;
    return b;
}

void run(qv::dialogs::FrmShowErr& box)
{
    if (boxes().runner)
        boxes().runner(box);
    else
        (void)qv::dialogs::runModal(box);
}

void fill(qv::dialogs::FrmShowErr& box, const QString& caption, const QString& title, const QString& description)
{
    box.setWindowTitle(caption);
    box.setTitleLine(title);
    box.setDescription(description);
    box.setDetailButtonVisible(false);
}

} // namespace

void setGridErrorBoxRunner(GridErrorBoxRunner runner)
{
    boxes().runner = std::move(runner);
}

qv::dialogs::FrmShowErr* openGridErrorBox()
{
    return boxes().gridBox.data();
}

void showGridErrorBox(const QString& caption, const QString& title, const QString& description)
{
    if (qv::dialogs::FrmShowErr* open = boxes().gridBox.data()) {
        open->setTitleLine(title);
        open->setDescription(description);
        return;
    }
    qv::dialogs::FrmShowErr box;
    fill(box, caption, title, description);
    boxes().gridBox = &box;
    struct Release {
        ~Release() { boxes().gridBox = nullptr; }
    } release;
    run(box);
}

void showModuleErrorBox(const QString& caption, const QString& title, const QString& description)
{
    qv::dialogs::FrmShowErr box;
    fill(box, caption, title, description);
    run(box);
}

} // namespace qv::grid
