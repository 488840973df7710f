// Who is at the other end of a session, as the transport established it. A local caller is known
// from the kernel's credentials of its socket (this host's name as the domain, the account name of
// its user id as the login name) and is never taken from anything the caller sends. A network
// caller has no identity until it logs in with a login name and password inside TLS.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace qv::datahost {

struct CallerIdentity {
    enum class Kind { Local, Network };

    Kind kind = Kind::Local;
    QString domain;    // local callers: this host's name
    QString loginName; // local callers: the account name; empty for network callers
    // Where the caller connects from, for counting failed log-ins: "uid N" or "tls ADDRESS".
    QString peer = {};

    // A local caller with this user id, named from the system's account list; none when the id
    // has no account.
    [[nodiscard]] static std::optional<CallerIdentity> fromLocalUser(quint32 uid);
    // A network caller (no identity until Login).
    [[nodiscard]] static CallerIdentity network();
    // The peer of a network caller at this address (the transport's text form of it).
    [[nodiscard]] static QString networkPeer(const QString& address) { return QStringLiteral("tls ") + address; }
    // This machine's name, as local callers' domain.
    [[nodiscard]] static QString hostDomain();
    // The account name of this process's user.
    [[nodiscard]] static QString currentLoginName();

    [[nodiscard]] bool isNetwork() const { return kind == Kind::Network; }
};

} // namespace qv::datahost
