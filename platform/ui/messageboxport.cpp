// The process-wide port. The automatic choice is made on every call rather than once, because code
// may ask for the port before the QApplication exists. A box shown without a display cannot be
// answered by anyone: it is logged with its default answer instead of blocking.
#include "messageboxport.h"

#include "qtmessageboxport.h"
#include "scopedmessageboxport.h"
#include "uilog.h"

#include <QApplication>
#include <QMutex>
#include <QMutexLocker>

namespace qv::ui {

namespace {

class HeadlessMessageBoxPort final : public MessageBoxPort {
protected:
    MessageAnswer present(const MessageBoxRequest& request) override
    {
        // With YesNo and defaultButton 1 this is No, logged as 7; an index past the list, such as
        // 2, gives the first button, Yes.
        const MessageAnswer answer = request.defaultAnswer();
        // Title and text go into one arg() call, so a %1 inside the title is not taken for a
        // placeholder and replaced by the text.
        qCWarning(lcUi).noquote() << QStringLiteral("Message box without a display, answered %1: [%2] %3")
                                         .arg(int(answer))
                                         .arg(request.title, request.text);
        return answer;
    }
};

// Guards s_installed. The mutex is not recursive: code holding it must not call
// setMessageBoxPort() or messageBoxPort().
QMutex s_mutex;
std::shared_ptr<MessageBoxPort> s_installed;

bool hasInteractiveDisplay()
{
    // The cast gives null before an application exists and also for a plain QCoreApplication or
    // QGuiApplication, which cannot show widgets.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

std::shared_ptr<MessageBoxPort> automaticPort()
{
    // One instance of each kind, so that a default title set on the automatic port sticks.
    static const auto s_qt = std::make_shared<QtMessageBoxPort>();
    static const auto s_headless = std::make_shared<HeadlessMessageBoxPort>();
    if (hasInteractiveDisplay())
        return s_qt;
    return s_headless;
}

} // namespace

MessageBoxPort::~MessageBoxPort() = default;

MessageAnswer MessageBoxPort::show(MessageBoxRequest request)
{
    // The request is taken by value, so filling in the title leaves the caller's copy alone and
    // present() gets it complete.
    if (request.title.isEmpty())
        request.title = defaultTitle();
    return present(request);
}

MessageAnswer MessageBoxPort::information(const QString& title, const QString& text, MessageButtons buttons,
                                          int defaultButton)
{
    return show({title, text, MessageIcon::Information, buttons, defaultButton});
}

MessageAnswer MessageBoxPort::question(const QString& title, const QString& text, MessageButtons buttons,
                                       int defaultButton)
{
    return show({title, text, MessageIcon::Question, buttons, defaultButton});
}

MessageAnswer MessageBoxPort::warning(const QString& title, const QString& text, MessageButtons buttons,
                                      int defaultButton)
{
    return show({title, text, MessageIcon::Warning, buttons, defaultButton});
}

MessageAnswer MessageBoxPort::critical(const QString& title, const QString& text, MessageButtons buttons,
                                       int defaultButton)
{
    return show({title, text, MessageIcon::Critical, buttons, defaultButton});
}

// Style 292 is 256 + 32 + 4: Yes and No, the question icon and the second button as default, so
// No.
MessageAnswer MessageBoxPort::showStyle(const QString& text, int style, const QString& title)
{
    return show(MessageBoxRequest::fromStyle(style, text, title));
}

QString MessageBoxPort::defaultTitle() const
{
    // Read on each call, so an application name set later still counts while no default title is
    // set.
    return m_defaultTitle.isEmpty() ? QCoreApplication::applicationName() : m_defaultTitle;
}

void setMessageBoxPort(std::shared_ptr<MessageBoxPort> port)
{
    QMutexLocker lock(&s_mutex);
    // A replaced port whose last owner was s_installed is destroyed here under the lock, so its
    // destructor must not ask for the port.
    s_installed = std::move(port);
}

std::shared_ptr<MessageBoxPort> messageBoxPort()
{
    {
        QMutexLocker lock(&s_mutex);
        // The caller gets its own shared_ptr, which keeps the port alive while a box is up even if
        // another port is installed meanwhile.
        if (s_installed)
            return s_installed;
    }
    return automaticPort();
}

ScopedMessageBoxPort::ScopedMessageBoxPort(std::shared_ptr<MessageBoxPort> port)
{
    QMutexLocker lock(&s_mutex);
    // Swapping under one lock leaves no gap in which another thread could install a port that
    // m_previous misses. Nested scopes must end in reverse order, or an earlier port comes back
    // too soon.
    m_previous = std::exchange(s_installed, std::move(port));
}

ScopedMessageBoxPort::~ScopedMessageBoxPort()
{
    // A null m_previous brings back the automatic choice.
    setMessageBoxPort(std::move(m_previous));
}

} // namespace qv::ui
