// The filter looks at a key press only on its way to the focus widget: the same event is offered to
// the parents again when the focus widget ignores it, and must not be handled twice.
#include "gridkeyrouter.h"

#include "gridmodulestate.h"

#include <QApplication>
#include <QKeyEvent>

#include <memory>

namespace qv::grid {

namespace {

class KeyRouter : public QObject {
public:
    explicit KeyRouter(KeyRouterTarget target) : m_target(std::move(target)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // F4 and Alt+Down open the cell's list or editor, as they open a drop-down list elsewhere.
        const bool opensButton = (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier)
            || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
        const qint16 code = opensButton ? 0 : navigationKeyCode(key->key());
        if (code == 0 && !opensButton)
            return false;
        if (!m_target.active() || gridModuleState().KeyHookSuspended)
            return false;
        if (watched != QApplication::focusWidget() || QApplication::activePopupWidget() != nullptr
            || !m_target.focusInside())
            return false;
        if (opensButton)
            return m_target.openCellButton();
        const qint16 shift = (key->modifiers() & Qt::ShiftModifier) || key->key() == Qt::Key_Backtab ? 1 : 0;
        const bool notHandled = m_target.keyDown(code, shift);
        switch (code) {
        case 13:
        case 27:
        case 32: return !notHandled;
        default: return true;
        }
    }

private:
    KeyRouterTarget m_target;
};

std::unique_ptr<KeyRouter>& router()
{
    thread_local std::unique_ptr<KeyRouter> r;
    return r;
}

} // namespace

void attachKeyRouter(KeyRouterTarget target)
{
    if (router() || qApp == nullptr)
        return;
    router() = std::make_unique<KeyRouter>(std::move(target));
    qApp->installEventFilter(router().get());
}

void detachKeyRouter()
{
    if (!router())
        return;
    if (qApp != nullptr)
        qApp->removeEventFilter(router().get());
    router().reset();
}

bool keyRouterAttached()
{
    return router() != nullptr;
}

qint16 navigationKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Up: return 38;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

} // namespace qv::grid
