// Session tickets (SYSTBLSESSIONTICKET) and the kept outcomes of numbered writes
// (SYSTBLSESSIONCALL): what lets a client whose connection was lost take its session up again on a
// new connection, on this server after a restart or on another server of the same database,
// without its user signing in again, and repeat a write whose answer it lost without applying it
// twice.
//
// A ticket is "<id>.<secret>": 16 random bytes of id and 32 of secret, in hex. The database keeps
// the id and the SHA-256 of the secret only; a ticket is found by its id and its secret compared
// with the kept digest in constant time. It is bound to the user, to the account he signed in as
// and to the way he signed in (local socket or network), and to his rights as they were: the
// digest of his rights (rightsDigest) must still be the same when the ticket is used. It lapses
// after the server's idle time without use, and goes at sign-out.
#pragma once

#include "db/database.h"
#include "result.h"

#include <QString>

#include <optional>

namespace qv::datahost {

struct SessionTicket {
    QString id;
    qint32 uid = 0;
    QString domain;
    QString account;
    bool network = false;
    QString rightsDigest;
    qint64 lastUsedMs = 0;
};

class SessionTickets {
public:
    // 8 hours, unless the server is told otherwise (--session-idle-hours).
    static constexpr qint64 kDefaultIdleMs = 8LL * 3600 * 1000;
    // How many numbered writes of one ticket stay kept: a client repeats only its last one.
    static constexpr qint64 kKeptCalls = 64;
    // A ticket's last use is written at most this often.
    static constexpr qint64 kTouchIntervalMs = 60'000;

    // A new ticket for the user, kept in the database; the text to give the client.
    [[nodiscard]] static Result<QString> issue(db::Database& db, const SessionTicket& holder);
    // The ticket named by text when its secret matches; none for a ticket that is malformed,
    // unknown or whose secret is wrong (the caller tells them apart only in its log).
    [[nodiscard]] static Result<std::optional<SessionTicket>> find(db::Database& db, const QString& text);
    // The id part of a ticket's text ("" when it is no ticket): for the log, never the secret.
    [[nodiscard]] static QString idOf(const QString& text);
    // Records a use now.
    [[nodiscard]] static Status touch(db::Database& db, const QString& id);
    // Withdraws one ticket with its kept calls.
    [[nodiscard]] static Status withdraw(db::Database& db, const QString& id);
    // Withdraws the tickets not used for idleMs, with their kept calls.
    [[nodiscard]] static Status sweep(db::Database& db, qint64 idleMs);

    // A digest of what decides the user's rights and sign-in: his row's password, activity, roles,
    // module rights and team, his record authorities and his roles' rights.
    [[nodiscard]] static Result<QString> rightsDigest(db::Database& db, qint32 uid);

    // Whether the ticket's numbered write callNo was applied.
    [[nodiscard]] static Result<bool> applied(db::Database& db, const QString& id, qint64 callNo);
    // Records, in the transaction that commits it, that the numbered write was applied, and lets
    // go of the ticket's older ones.
    [[nodiscard]] static Status recordApplied(db::Database& db, const QString& id, qint64 callNo, const QString& method);

    [[nodiscard]] static qint64 nowMs();
};

} // namespace qv::datahost
