// NotificationCenter: the data server's one post office for the messages users send each other.
// It knows the sessions that receive messages, per user (each session's notice channel to its
// client), and counts what each user sent lately, so that no sender floods the others. Shared by all
// sessions of the process; everything is guarded by one mutex and nothing slow runs under it.
#pragma once

#include "noticechannel.h"

#include <QString>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace qv::datahost {

class NotificationCenter {
public:
    using Clock = std::chrono::steady_clock;

    // What one sender may send in one window (the window slides).
    static constexpr int kMessagesPerWindow = 20;
    static constexpr std::chrono::seconds kRateWindow{60};

    // The process's centre.
    [[nodiscard]] static NotificationCenter& instance();

    // The session owner receives the messages of user uid through channel, until it leaves.
    void receive(const void* owner, qint32 uid, std::weak_ptr<rpc::NoticeChannel> channel);
    void leave(const void* owner);
    // Pushes the notice to every receiving session of uid; answers how many took it.
    int deliver(qint32 uid, const rpc::NoticeMessage& notice);
    [[nodiscard]] bool receiving(qint32 uid);

    // Counts one message of sender at now; false when he has sent his share of the window.
    [[nodiscard]] bool takeSend(qint32 sender, Clock::time_point now = Clock::now());

    // Forgets every receiver and count (tests).
    void reset();

private:
    struct Receiver {
        qint32 uid = 0;
        std::weak_ptr<rpc::NoticeChannel> channel;
    };

    std::mutex m_mutex;
    std::map<const void*, Receiver> m_receivers;
    std::map<qint32, std::deque<Clock::time_point>> m_sent;
};

} // namespace qv::datahost
