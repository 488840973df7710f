// NotificationWindow: the client's side of the messages other users send. The session is asked once
// for its user's messages; a timer then takes those that arrived and shows each as a block (sender,
// time, text) in a window like the alarm's, added below what it shows while it is open.
#pragma once

#include "alertwindow.h"

#include "variant.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QTimer;

namespace qv::alerts {

struct ReceivedMessage {
    QString senderLogin;
    QString senderName;
    Variant sentTime;
    QString text;
};

class NotificationWindow : public QObject {
    Q_OBJECT
public:
    // Answers the messages that arrived since it was last asked.
    using Source = std::function<QList<ReceivedMessage>()>;
    static constexpr int kPollMs = 1000;

    explicit NotificationWindow(Source source, std::unique_ptr<AlertWindow> window = {}, QObject* parent = nullptr);
    ~NotificationWindow() override;

    // Takes what arrived and shows it (the timer calls it every kPollMs).
    void poll();
    // One message's block: sender, time and text lines, each ended by CR LF, then an empty line.
    [[nodiscard]] static QString blockOf(const ReceivedMessage& message);
    [[nodiscard]] AlertWindow& window() { return *m_window; }

private:
    Source m_source;
    std::unique_ptr<AlertWindow> m_window;
    QTimer* m_timer = nullptr;
    bool m_polling = false;
};

} // namespace qv::alerts
