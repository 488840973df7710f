/*
 * Keeps one centre for each live state object and brings messages to the sessions that receive
 * them now. Sessions register a weak channel under an owner pointer, and deliver turns a uid into
 * the open channels and posts to them. Stored messages take a second path: the callback registered
 * in of runs collect, which lists the receiving users and lets handOnStored read, deliver and
 * delete their rows. Where the locks of this code nest, m_mutex is taken last, so code holding it
 * must not ask for the registry's mutex or m_handOnMutex.
 */
#include "notificationcenter.h"

#include "db/database.h"
#include "tobservator.h"

#include <QLoggingCategory>

#include <vector>

namespace qv::datahost {
namespace {

Q_LOGGING_CATEGORY(lcNotices, "qv.datahost.notices")

// The centres of the state objects that live, in the order they were made.
struct Registry {
    std::mutex mutex;
    // The weak pointer keeps the registry from prolonging a state object's life. The centre itself
    // is owned here until a later call of of finds its object expired.
    std::vector<std::pair<std::weak_ptr<observa::TObservator>, std::shared_ptr<NotificationCenter>>> centres;
    std::shared_ptr<NotificationCenter> detached = std::make_shared<NotificationCenter>();
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

// Lookup and creation run under one lock, so two sessions asking at once for the same state object
// get the same centre.
std::shared_ptr<NotificationCenter> NotificationCenter::of(const std::shared_ptr<observa::TObservator>& observator)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    if (!observator)
        return r.detached;
    std::erase_if(r.centres, [](const auto& entry) { return entry.first.expired(); });
    for (const auto& [owner, centre] : r.centres) {
        if (owner.lock() == observator)
            return centre;
    }
    auto centre = std::make_shared<NotificationCenter>();
    // The callback holds the centre weakly: once the centre is gone, a late notice finds nothing
    // and does nothing.
    std::weak_ptr<NotificationCenter> weak = centre;
    observator->hear(QString::fromLatin1(kNoticeChannel), [weak](db::Database& connection) {
        if (const auto alive = weak.lock())
            alive->collect(connection);
    });
    r.centres.emplace_back(observator, centre);
    return centre;
}

void NotificationCenter::resetAll()
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.detached->reset();
    for (const auto& entry : r.centres)
        entry.second->reset();
}

void NotificationCenter::receive(const void* owner, qint32 uid, std::weak_ptr<rpc::NoticeChannel> channel)
{
    std::lock_guard lock(m_mutex);
    // A second call for the same owner replaces its uid and channel, so an owner has at most one
    // entry.
    m_receivers[owner] = Receiver{uid, std::move(channel)};
}

void NotificationCenter::leave(const void* owner)
{
    std::lock_guard lock(m_mutex);
    m_receivers.erase(owner);
}

int NotificationCenter::deliver(qint32 uid, const rpc::NoticeMessage& notice)
{
    // The channels are gathered under the lock and posted to after it is released. The shared
    // pointers keep them alive in between, even if their sessions leave.
    std::vector<std::shared_ptr<rpc::NoticeChannel>> channels;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_receivers.begin(); it != m_receivers.end();) {
            auto channel = it->second.channel.lock();
            if (!channel || !channel->isOpen()) {
                // Dead or closed channels are removed whichever user they belong to, so each
                // delivery tidies the whole list.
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

QList<qint32> NotificationCenter::receivingUsers()
{
    std::lock_guard lock(m_mutex);
    QList<qint32> uids;
    for (const auto& [owner, receiver] : m_receivers) {
        const auto channel = receiver.channel.lock();
        if (channel && channel->isOpen() && !uids.contains(receiver.uid))
            uids.append(receiver.uid);
    }
    return uids;
}

// With 20 messages sent at second 0, one more at second 59 is refused; at second 60 the old ones
// drop out and it is accepted. A refused attempt is not recorded, so retrying does not lengthen
// the wait.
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

Status NotificationCenter::handOnStored(db::Database& connection, const QList<qint32>& uids)
{
    if (uids.isEmpty())
        return {};
    // Held from the query to the last delete; otherwise a second run could read a row that this
    // one has delivered but not yet deleted.
    const std::lock_guard turn(m_handOnMutex);
    QStringList marks;
    QList<Variant> params;
    for (const qint32 uid : uids) {
        params << Variant::fromLong(uid);
        // The size is read after the append, so numbering starts at 1: two users give "?1, ?2".
        marks << QStringLiteral("?%1").arg(params.size());
    }
    auto waiting = connection.query(QStringLiteral("SELECT F_NOTICEID, F_RECIPIENTID, F_SENDERLOGIN, F_SENDERNAME, "
                                                   "F_SENTTIME, F_TEXT FROM SYSTBLNOTICE WHERE F_RECIPIENTID IN ( ")
                                        + marks.join(QStringLiteral(", ")) + QStringLiteral(" ) ORDER BY F_NOTICEID"),
                                    params);
    if (!waiting.ok())
        return waiting.error();
    const Recordset& rows = waiting.value();
    // Users for whom a delivery found no taker; their remaining rows are skipped while other
    // users' rows go on.
    QList<qint32> stalled;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const qint32 uid = qint32(rows.value(row, 1).toLong().valueOr(0));
        if (stalled.contains(uid))
            continue;
        const rpc::NoticeMessage notice{QString::fromLatin1(kTopic),
                                        {rows.value(row, 2), rows.value(row, 3), rows.value(row, 4), rows.value(row, 5)}};
        // Handed on: the row goes. One no session took stays for the next, and so do the user's
        // later ones, so that they arrive in order.
        if (deliver(uid, notice) == 0) {
            stalled.append(uid);
            continue;
        }
        auto taken = connection.execute(QStringLiteral("DELETE FROM SYSTBLNOTICE WHERE F_NOTICEID = ?1"), {rows.value(row, 0)});
        if (!taken.ok())
            return taken.error();
    }
    return {};
}

void NotificationCenter::collect(db::Database& connection)
{
    const QList<qint32> uids = receivingUsers();
    if (uids.isEmpty())
        return;
    // The callback returns nothing, so a failure can only be logged; rows not deleted remain for a
    // later run.
    if (const Status done = handOnStored(connection, uids); !done.ok())
        qCWarning(lcNotices) << "Stored messages could not be handed on now (their recipients get them at their next "
                                "session):"
                             << done.error().description;
}

void NotificationCenter::reset()
{
    std::lock_guard lock(m_mutex);
    m_receivers.clear();
    m_sent.clear();
}

} // namespace qv::datahost
