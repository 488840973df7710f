// Mouse positions reach the frame helpers in twips of the form's screen, as they measure the edge
// zone and the minimum size in that unit.
#include "popupform.h"

#include "mdlprocessform.h"
#include "popframe.h"

#include "screenstyle.h"
#include "twipsscale.h"
#include "updateslock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QTimer>

namespace qv::popups {

using screens::MdlProcessForm;

namespace {

Qt::WindowFlags flagsOf(PopupForm::Frame frame)
{
    if (frame == PopupForm::Frame::Borderless)
        return Qt::Tool | Qt::FramelessWindowHint;
    return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

} // namespace

PopupForm::PopupForm(Frame frame, PopupBuild build, QWidget* parent)
    : screens::PopForm(parent, flagsOf(frame)), m_frame(frame), m_build(build)
{
    if (frame == Frame::Borderless)
        screens::PopLine::addRaisedEdge(this);
}

void PopupForm::registerPopup()
{
    if (m_build == PopupBuild::Client)
        (void)MdlProcessForm::AddPopFrm(this);
}

void PopupForm::setSizePixels(int width, int height)
{
    if (m_frame == Frame::FixedDialog)
        setFixedSize(width, height);
    else
        resize(width, height);
}

void PopupForm::applyLook(int formKind, QWidget* control, int controlKind)
{
    if (m_build != PopupBuild::Client)
        return;
    dialogs::MdlProcessScreenStyle::SetScreenStyle(this, formKind);
    if (control)
        dialogs::MdlProcessScreenStyle::SetScreenStyle(control, controlKind);
}

void PopupForm::placeAtAnchor()
{
    screens::movePopFrm(this, screens::GetPopFrmPosition(this));
}

void PopupForm::Form_Activate()
{
    if (m_filled || !isLoaded())
        return;
    ui::UpdatesLock lock(this);
    m_filled = true;
    buildContent();
}

void PopupForm::closeSelf()
{
    if (m_build == PopupBuild::Client)
        (void)MdlProcessForm::UnloadPopFrm(this);
    else
        close();
}

bool PopupForm::childPopupsClosed()
{
    return MdlProcessForm::UnloadChildPopFrm(this) == 0;
}

void PopupForm::leaveRegister()
{
    if (m_build == PopupBuild::Client)
        (void)MdlProcessForm::UnloadPopFrm(this);
}

void PopupForm::takeFocus()
{
    setFrmFocus(this);
}

void PopupForm::closeWhenActive()
{
    m_closePending = true;
    if (isActiveWindow())
        postPendingClose();
}

void PopupForm::postPendingClose()
{
    QTimer::singleShot(0, this, [this] {
        if (!m_closePending)
            return;
        m_closePending = false;
        takeFocus();
        closeSelf();
    });
}

bool PopupForm::queryUnload(bool fromCode)
{
    if (!childPopupsClosed())
        return true;
    if (!fromCode)
        leaveRegister();
    return false;
}

void PopupForm::unloadForm()
{
    setFrmFocus(m_ParentForm);
    m_ParentForm = nullptr;
    m_DataSource = nullptr;
}

void PopupForm::closeEvent(QCloseEvent* event)
{
    const bool cancel = queryUnload(!event->spontaneous());
    MdlProcessForm::UnloadCancelled = cancel;
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    m_closePending = false;
    unloadForm();
    markUnloaded();
}

void PopupForm::resizeEvent(QResizeEvent* event)
{
    screens::PopForm::resizeEvent(event);
    if (m_frame != Frame::Borderless)
        return;
    screens::SetPopFrmBorder(this);
    if (QWidget* control = fittedControl())
        screens::FitControlInForm(this, control);
}

void PopupForm::showEvent(QShowEvent* event)
{
    screens::PopForm::showEvent(event);
    // A form that is shown is the active one: a picker that a grid or sheet shows after handing it
    // back is filled and takes the keyboard like one a launcher opened, whether or not the window
    // system reports the activation.
    Form_Activate();
    activateWindow();
}

bool PopupForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        Form_Activate();
        if (m_closePending)
            postPendingClose();
    }
    return screens::PopForm::event(event);
}

void PopupForm::setDragResize(bool on)
{
    m_dragResize = on;
    setMouseTracking(on);
}

void PopupForm::resetPointerOver(QWidget* control)
{
    if (!control)
        return;
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

void PopupForm::mousePressEvent(QMouseEvent* event)
{
    if (!m_dragResize || event->button() != Qt::LeftButton)
        return screens::PopForm::mousePressEvent(event);
    const ui::TwipsScale s = ui::TwipsScale::forDevice(this);
    m_dragX = float(event->position().x() * s.twipsPerPixelX());
    m_dragY = float(event->position().y() * s.twipsPerPixelY());
    m_edge = screens::GetBorderPosition(this, m_dragX, m_dragY);
}

void PopupForm::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragResize)
        return screens::PopForm::mouseMoveEvent(event);
    const ui::TwipsScale s = ui::TwipsScale::forDevice(this);
    const float x = float(event->position().x() * s.twipsPerPixelX());
    const float y = float(event->position().y() * s.twipsPerPixelY());
    if (event->buttons() == Qt::LeftButton)
        screens::ResizePopFrm(this, m_edge, x, y, m_dragX, m_dragY);
    else if (event->buttons() == Qt::NoButton)
        screens::SetBorderMousePointer(this, x, y);
}

bool PopupForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched != this)
        unsetCursor();
    return screens::PopForm::eventFilter(watched, event);
}

} // namespace qv::popups
