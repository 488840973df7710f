// NotificationCenter: a data server's post office for the messages users send each other. It knows
// the sessions that receive messages, per user (each session's notice channel to its client), and
// counts what each user sent lately, so that no sender floods the others. There is one for each
// session state object, that is one for each data server; its lists are guarded by one mutex that
// nothing slow runs under, and the hand-overs of kept messages take turns under another.
//
// Several servers of one database: a message for a user without a receiving session on the sending
// server waits in SYSTBLNOTICE, whose insert the database tells every listening server of (channel
// kNoticeChannel, step 1721, through the state object's listener). A server with a receiving session
// of that user then hands the message on at once and takes its row; the others leave it.
#pragma once

#include "noticechannel.h"

#include <QList>
#include <QString>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace qv::db {
class Database;
}
namespace qv::observa {
class TObservator;
}

namespace qv::datahost {

class NotificationCenter {
public:
    using Clock = std::chrono::steady_clock;

    // What one sender may send in one window (the window slides).
    static constexpr int kMessagesPerWindow = 20;
    static constexpr std::chrono::seconds kRateWindow{60};
    // The channel a stored message is told on.
    static constexpr const char* kNoticeChannel = "qv_notice";
    // The topic of the notice a client receives: sender login, sender name, sent time, text.
    static constexpr const char* kTopic = "Notification";

    // The centre of the server whose state object that is (made at the first ask, listening on the
    // object's notices); a null object has a centre of its own.
    [[nodiscard]] static std::shared_ptr<NotificationCenter> of(const std::shared_ptr<observa::TObservator>& observator);
    // Forgets every receiver and count of every centre (tests).
    static void resetAll();

    // The session owner receives the messages of user uid through channel, until it leaves.
    void receive(const void* owner, qint32 uid, std::weak_ptr<rpc::NoticeChannel> channel);
    void leave(const void* owner);
    // Pushes the notice to every receiving session of uid; answers how many took it.
    int deliver(qint32 uid, const rpc::NoticeMessage& notice);
    [[nodiscard]] bool receiving(qint32 uid);

    // Counts one message of sender at now; false when he has sent his share of the window.
    [[nodiscard]] bool takeSend(qint32 sender, Clock::time_point now = Clock::now());

    // Hands the stored messages of the users given on to their receiving sessions, taking the rows
    // of those delivered, in the order they were sent; one nobody took stays. Deliveries of one
    // centre take turns, so no session is given a message twice.
    [[nodiscard]] Status handOnStored(db::Database& connection, const QList<qint32>& uids);
    // The same for every user with a receiving session (the listener's work, on its connection,
    // when the database tells of a stored message).
    void collect(db::Database& connection);

    // Forgets every receiver and count.
    void reset();

private:
    struct Receiver {
        qint32 uid = 0;
        std::weak_ptr<rpc::NoticeChannel> channel;
    };
    [[nodiscard]] QList<qint32> receivingUsers();

    std::mutex m_mutex;
    std::map<const void*, Receiver> m_receivers;
    std::map<qint32, std::deque<Clock::time_point>> m_sent;
    std::mutex m_handOnMutex;
};

} // namespace qv::datahost
