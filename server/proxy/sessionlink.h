// SessionLink: what keeps a program's data-server session across a lost connection (a restarted
// data server, a crash, a dropped link). It is the connection's rpc::LinkKeeper: when a call finds
// the connection gone it connects again (through the activator, to the same or another server of
// the team), takes the session up with its session ticket instead of a sign-in, gives the objects
// of the session the ids they had, and then lets the call go again when that is safe:
// - reads, and the calls that only look, are sent again;
// - writes go under a call number (contract::datacenter::kNumbered) and are sent again with the same
//   number, which the server applies once, and a commit whose answer was lost is asked again and
//   answered by what really happened to it;
// - a client transaction open when the link broke was rolled back by the server: its later writes
//   and its commit answer cutError() here, without going out, until the program rolls it back;
// - anything else fails with the loss, so the program decides.
// A ticket the server no longer honours ends in the program's sign-in (LinkEvents::signIn); a
// program without one fails the call with the server's reason. The administrators' session
// (ManagingCenter) keeps its link the same way with the ticket of its program's data session
// (followTicketOf); none of its writes is sent again. Used from the thread of the calls.
#pragma once

#include "argument.h"
#include "linkevents.h"
#include "objectactivator.h"
#include "objectid.h"
#include "rpcclient.h"

#include "errorinfo.h"
#include "result.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qv::proxy {

// What a program shows while its link is restored (rpc::LinkEvents, so the dialogs below the
// proxies can make them).
using LinkEvents = rpc::LinkEvents;

class SessionLink : public rpc::LinkKeeper {
public:
    static constexpr qint64 kDefaultPatienceMs = 120'000;

    SessionLink(rpc::ObjectActivator activator, QString host, QString classId, rpc::ObjectId root);

    void setEvents(LinkEvents events) { m_events = std::move(events); }
    // The server to connect to from the next loss on (another server of the team).
    void setEndpoint(rpc::ObjectActivator activator, QString host);
    [[nodiscard]] const QString& host() const { return m_host; }

    // The session's ticket ("" none: a loss then asks for a sign-in).
    void setTicket(QString ticket) { m_ticket = std::move(ticket); }
    [[nodiscard]] bool hasTicket() const { return !m_ticket.isEmpty(); }
    [[nodiscard]] const QString& ticket() const { return m_ticket; }
    // Takes the session up with the ticket other holds at the time (none: no ticket of its own).
    void followTicketOf(std::shared_ptr<const SessionLink> other) { m_ticketOf = std::move(other); }
    // Whether the session is taken up with another session's ticket (followTicketOf).
    [[nodiscard]] bool followsTicket() const { return m_ticketOf != nullptr; }
    // Asks the program to sign its user in again on the connection as it is (LinkEvents::signIn),
    // for a session the server answers as not signed in although no loss was seen (a restore that
    // ended refused earlier); true once he is.
    [[nodiscard]] bool signInAgain();
    // The object the session handed out for method (ErrInfo, MyInfo, FileField, ...), in order.
    void noteSubObject(const QString& method, rpc::ObjectId id);

    // The client transaction as the program's calls left it.
    void transactionBegun() { m_inTransaction = true; }
    void transactionEnded()
    {
        m_inTransaction = false;
        m_cut = false;
    }
    void committing(bool on) { m_committing = on; }
    // True once a restore found the program's transaction gone, until it rolls back.
    [[nodiscard]] bool transactionCut() const { return m_cut; }
    // The error of a step whose transaction went with the connection.
    [[nodiscard]] static ErrorInfo cutError();

    // The next call number of the session's writes.
    [[nodiscard]] qint64 nextCallNumber() { return ++m_lastCallNumber; }
    // How many times the session was taken up again, and the longest time from a loss to the
    // session back (milliseconds).
    [[nodiscard]] int restores() const { return m_restores; }
    [[nodiscard]] qint64 longestRestoreMs() const { return m_longestRestoreMs; }

    bool restore(rpc::RpcClient& client, ErrorInfo& error) override;
    [[nodiscard]] Result<rpc::Arguments> repeat(const QString& method, const rpc::Arguments& args) override;

private:
    enum class Try { Done, Again, GiveUp };
    [[nodiscard]] Try attempt(rpc::RpcClient& client, ErrorInfo& error);
    [[nodiscard]] static bool mayRepeat(const QString& method);

    rpc::ObjectActivator m_activator;
    QString m_host;
    QString m_classId;
    rpc::ObjectId m_root = rpc::kNoObject;
    QString m_ticket;
    std::shared_ptr<const SessionLink> m_ticketOf;
    LinkEvents m_events;
    // Each method's first object id, in the order the session first handed them out.
    std::vector<std::pair<QString, rpc::ObjectId>> m_subObjects;
    bool m_inTransaction = false;
    bool m_committing = false;
    bool m_cut = false;
    qint64 m_lastCallNumber = 0;
    int m_restores = 0;
    qint64 m_longestRestoreMs = 0;
};

} // namespace qv::proxy
