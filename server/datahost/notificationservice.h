// NotificationService: a session's messages to other users. A message names its recipient by login
// name ("login" or "DOMAIN\login", only ever a value bound to a statement) and carries a short text;
// the sender and the time are the session's and the server's. It goes to every session of the
// recipient that receives messages on this server, or waits in SYSTBLNOTICE (which no client reads)
// until a session of his receives, at once on another server of the database (NotificationCenter),
// else at his next one (at most kKeptDays old, at most kKeptPerRecipient of them). A message sent inside the client's
// transaction goes out when that transaction commits and is dropped when it rolls back, so nothing
// announces a write that did not happen.
#pragma once

#include "notificationcenter.h"
#include "sessioncontext.h"

#include "noticechannel.h"
#include "result.h"

#include <QString>

#include <memory>
#include <vector>

namespace qv::datahost {

class NotificationService {
public:
    static constexpr int kMaxTextLength = 1000;
    static constexpr int kKeptDays = 30;
    static constexpr int kKeptPerRecipient = 200;
    // The topic of the notice a client receives: sender login, sender name, sent time, text.
    static constexpr const char* kTopic = NotificationCenter::kTopic;

    explicit NotificationService(SessionContext& session) : m_session(session) {}
    ~NotificationService();
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    // Checks the recipient, the text and the sender's rate; sends now, or at the commit of the
    // client's open transaction.
    [[nodiscard]] Status send(const QString& recipient, const QString& text);
    // The session's client receives the user's messages from now on through channel, first those
    // that waited for him.
    [[nodiscard]] Status receive(const std::shared_ptr<rpc::NoticeChannel>& channel);

    // The client's transaction committed: what it sent goes out. Rolled back: dropped.
    void transactionEnded(bool committed);
    // The session logs out: it receives nothing more and what its open transaction sent is dropped.
    void sessionEnding();

private:
    struct Outgoing {
        qint32 recipient = 0;
        rpc::NoticeMessage notice;
    };
    [[nodiscard]] Result<qint32> recipientOf(const QString& loginName);
    // Pushes a message, or keeps it for the recipient's next session.
    [[nodiscard]] Status post(const Outgoing& message);
    // The post office of the session's server.
    [[nodiscard]] NotificationCenter& center();

    SessionContext& m_session;
    std::vector<Outgoing> m_held;
    bool m_receiving = false;
    std::shared_ptr<NotificationCenter> m_center;
};

} // namespace qv::datahost
