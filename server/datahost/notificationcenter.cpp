#include "notificationcenter.h"

#include <vector>

namespace qv::datahost {

NotificationCenter& NotificationCenter::instance()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::receive(const void* owner, qint32 uid, std::weak_ptr<rpc::NoticeChannel> channel)
{
    std::lock_guard lock(m_mutex);
    m_receivers[owner] = Receiver{uid, std::move(channel)};
}

void NotificationCenter::leave(const void* owner)
{
    std::lock_guard lock(m_mutex);
    m_receivers.erase(owner);
}

int NotificationCenter::deliver(qint32 uid, const rpc::NoticeMessage& notice)
{
    std::vector<std::shared_ptr<rpc::NoticeChannel>> channels;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_receivers.begin(); it != m_receivers.end();) {
            auto channel = it->second.channel.lock();
            if (!channel || !channel->isOpen()) {
                it = m_receivers.erase(it);
                continue;
            }
            if (it->second.uid == uid)
                channels.push_back(std::move(channel));
            ++it;
        }
    }
    // Posting only queues the frame for the receiving session's own worker.
    int delivered = 0;
    for (const auto& channel : channels)
        delivered += channel->post(notice) ? 1 : 0;
    return delivered;
}

bool NotificationCenter::receiving(qint32 uid)
{
    std::lock_guard lock(m_mutex);
    for (const auto& [owner, receiver] : m_receivers) {
        const auto channel = receiver.channel.lock();
        if (receiver.uid == uid && channel && channel->isOpen())
            return true;
    }
    return false;
}

bool NotificationCenter::takeSend(qint32 sender, Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    std::deque<Clock::time_point>& sent = m_sent[sender];
    while (!sent.empty() && now - sent.front() >= kRateWindow)
        sent.pop_front();
    if (int(sent.size()) >= kMessagesPerWindow)
        return false;
    sent.push_back(now);
    return true;
}

void NotificationCenter::reset()
{
    std::lock_guard lock(m_mutex);
    m_receivers.clear();
    m_sent.clear();
}

} // namespace qv::datahost
