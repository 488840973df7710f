// The X11 event layouts read here are the protocol's wire format (fixed since X11R6 and XInput 2.0):
// a core ButtonPress names its window at byte 12 and its button at byte 1; an XInput 2 event is a
// GenericEvent (code 35) whose type sits at byte 8, button at byte 16 and window at byte 24. Buttons 4
// to 7 are the wheel, which is not a click.
#include "modalnotice.h"

#include "screenstexts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace qv::screens {

namespace {

constexpr quint8 kCoreButtonPress = 4;
constexpr quint8 kGenericEvent = 35;
constexpr quint16 kXiButtonPress = 4;
// The same click reported by the master and the slave pointer arrives twice within milliseconds.
constexpr qint64 kOneClickMs = 250;
constexpr int kTipMs = 5000;

int s_given = 0;
// Shared by every notice, so that a box watched twice is told of once.
QElapsedTimer s_lastTold;

template <typename T>
T readAt(const void* message, std::size_t offset)
{
    T value{};
    std::memcpy(&value, static_cast<const char*>(message) + offset, sizeof value);
    return value;
}

bool isWheel(quint32 button)
{
    return button >= 4 && button <= 7;
}

// The window a button press was made in, 0 when the event is no press of a real button.
quint32 pressedWindow(const void* message)
{
    const quint8 code = readAt<quint8>(message, 0) & 0x7f;
    if (code == kCoreButtonPress)
        return isWheel(readAt<quint8>(message, 1)) ? 0 : readAt<quint32>(message, 12);
    if (code == kGenericEvent && readAt<quint16>(message, 8) == kXiButtonPress)
        return isWheel(readAt<quint32>(message, 16)) ? 0 : readAt<quint32>(message, 24);
    return 0;
}

QWindow* windowOf(quint32 id)
{
    if (id == 0)
        return nullptr;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && w->winId() == WId(id))
            return w;
    return nullptr;
}

bool opensFrom(const QWindow* window, const QWindow* box)
{
    for (const QWindow* w = window; w; w = w->transientParent())
        if (w == box)
            return true;
    for (const QWindow* w = window; w; w = w->parent())
        if (w == box)
            return true;
    return false;
}

// The text on a tip just below the box (above it when the screen ends there) for a few seconds: a
// window of its own, so that it hides neither the box's question nor its buttons, which keeps the
// keyboard and lets clicks through.
void showTip(QWidget& box, const QString& told)
{
    auto* tip = box.findChild<QLabel*>(QString::fromLatin1(ModalNotice::kTipName), Qt::FindDirectChildrenOnly);
    if (!tip) {
        tip = new QLabel(&box, Qt::ToolTip | Qt::FramelessWindowHint);
        tip->setObjectName(QString::fromLatin1(ModalNotice::kTipName));
        tip->setWordWrap(true);
        tip->setMargin(6);
        tip->setFrameShape(QFrame::Box);
        tip->setAutoFillBackground(true);
        tip->setBackgroundRole(QPalette::ToolTipBase);
        tip->setForegroundRole(QPalette::ToolTipText);
        tip->setAttribute(Qt::WA_TransparentForMouseEvents);
        tip->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    tip->setText(told);
    tip->setFixedWidth(std::max(box.width(), 360));
    tip->adjustSize();
    QPoint at = box.mapToGlobal(QPoint(0, box.height() + 6));
    if (const QScreen* screen = box.screen(); screen && at.y() + tip->height() > screen->availableGeometry().bottom())
        at = box.mapToGlobal(QPoint(0, -tip->height() - 6));
    tip->move(at);
    tip->show();
    tip->raise();
    QTimer::singleShot(kTipMs, tip, [tip] { tip->hide(); });
}

// The widget of a top-level window, if it is one.
QWidget* widgetOf(const QWindow* window)
{
    if (!window)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

} // namespace

ModalNotice::ModalNotice(QWidget* box) : m_box(box), m_anyBox(box == nullptr)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installNativeEventFilter(this);
}

ModalNotice::~ModalNotice()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool ModalNotice::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (message && eventType == "xcb_generic_event_t")
        (void)clickedOn(windowOf(pressedWindow(message)));
    // Qt goes on as it would: it drops the click on the blocked window itself.
    return false;
}

bool ModalNotice::clickedOn(QWindow* target)
{
    QWidget* box = m_anyBox ? widgetOf(QGuiApplication::modalWindow()) : m_box.data();
    if (!target || !box || !box->isVisible())
        return false;
    QWindow* boxWindow = box->windowHandle();
    // A box opened from this one answers for itself; Qt's pop-up lists close on an outside click.
    if (!boxWindow || QGuiApplication::modalWindow() != boxWindow || opensFrom(target, boxWindow)
        || target->type() == Qt::Popup || target->type() == Qt::ToolTip)
        return false;
    if (s_lastTold.isValid() && s_lastTold.elapsed() < kOneClickMs)
        return false;
    s_lastTold.start();
    ++s_given;
    QApplication::beep();
    box->raise();
    box->activateWindow();
    QApplication::alert(box);
    const QString told = text(box->windowTitle());
    showTip(*box, told);
    return true;
}

QString ModalNotice::text(const QString& title)
{
    const QString name = title.trimmed();
    return name.isEmpty() ? ScreensTexts::text(ScreensTexts::UntitledModalBoxOpen)
                          : ScreensTexts::text(ScreensTexts::ModalBoxOpen).arg(name);
}

int ModalNotice::given()
{
    return s_given;
}

} // namespace qv::screens
