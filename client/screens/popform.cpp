// A window closed by the window system (spontaneous close event) was not closed by program code,
// so the form takes itself out of the register; the register's own closes are not spontaneous.
#include "popform.h"

#include "mdlprocessform.h"
#include "modalnotice.h"
#include "popframe.h"

#include <QCloseEvent>
#include <QEventLoop>

namespace qv::screens {

PopForm::PopForm(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void PopForm::memberAssigned(const char*) {}

bool PopForm::commitPending()
{
    return true;
}

void PopForm::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
}

void PopForm::Form_Load()
{
    (void)MdlProcessForm::AddPopFrm(this);
    movePopFrm(this, GetPopFrmPosition(this));
}

void PopForm::ShowModal(QWidget* owner)
{
    if (owner && parentWidget() != owner)
        setParent(owner, windowFlags() | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    ensureLoaded();
    show();
    QEventLoop loop;
    // The box ends the wait by hiding itself (OK, Cancel or its close).
    class HideWatch : public QObject {
    public:
        explicit HideWatch(QEventLoop& loop) : m_loop(loop) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide)
                m_loop.quit();
            return false;
        }

    private:
        QEventLoop& m_loop;
    } watch(loop);
    installEventFilter(&watch);
    // A click on the screens behind the box is refused with a word, not in silence.
    ModalNotice notice(this);
    if (isVisible())
        loop.exec();
    removeEventFilter(&watch);
}

void PopForm::closeEvent(QCloseEvent* event)
{
    if (MdlProcessForm::UnloadChildPopFrm(this) != 0) {
        MdlProcessForm::UnloadCancelled = true;
        event->ignore();
        return;
    }
    if (event->spontaneous() && MdlProcessForm::UnloadPopFrm(this) != 0) {
        MdlProcessForm::UnloadCancelled = true;
        event->ignore();
        return;
    }
    MdlProcessForm::UnloadCancelled = false;
    event->accept();
}

} // namespace qv::screens
