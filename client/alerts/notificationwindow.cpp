// A poll that runs while the window is open (its modal loop serves the timer) adds its messages to
// the open window; a poll inside a poll's own reading is skipped, the next one takes its messages.
#include "notificationwindow.h"

#include "alerttexts.h"
#include "clsmainalert.h"
#include "frmmainalert.h"

#include <QTimer>

namespace qv::alerts {

NotificationWindow::NotificationWindow(Source source, std::unique_ptr<AlertWindow> window, QObject* parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_window(window ? std::move(window) : std::make_unique<FrmMainAlertWindow>())
{
    m_timer = new QTimer(this);
    m_timer->setInterval(kPollMs);
    connect(m_timer, &QTimer::timeout, this, &NotificationWindow::poll);
    m_timer->start();
}

NotificationWindow::~NotificationWindow() = default;

QString NotificationWindow::blockOf(const ReceivedMessage& message)
{
    const QString crlf = QStringLiteral("\r\n");
    QString sender = message.senderName;
    if (!message.senderLogin.isEmpty())
        sender = sender.isEmpty() ? message.senderLogin : sender + QStringLiteral(" (") + message.senderLogin + u')';
    const Result<double> day = message.sentTime.isMissing() ? Result<double>(0.0) : message.sentTime.toDate();
    const QString sent = day.ok() && !message.sentTime.isMissing() ? ClsMainAlert::generalDateTime(day.value()) : QString();
    return AlertTexts::text(AlertTexts::From) + sender + crlf + AlertTexts::text(AlertTexts::Sent) + sent + crlf +
           message.text + crlf + crlf;
}

void NotificationWindow::poll()
{
    if (m_polling || !m_source)
        return;
    m_polling = true;
    const QList<ReceivedMessage> messages = m_source();
    m_polling = false;
    QString text;
    for (const ReceivedMessage& message : messages)
        text += blockOf(message);
    ShowAlert(*m_window, AlertTexts::text(AlertTexts::Message), text);
}

} // namespace qv::alerts
