// ConnectionSetup: DataHost --add-connection, the one way an administrator writes the connection
// entry of a PostgreSQL database: from a few options it makes a complete entry (every value the
// programs read), checks each value first and names the one that is missing or wrong, and stores it
// under the installation's settings (a server installation's with --system, made when there are
// none yet). Without a login the data server signs in as its own operating-system user by peer
// authentication on the local socket (host kind 1); with one (host kind 3) the password is read from
// a file or asked on the terminal, never taken from the command line, and stored in the scrambled
// form every entry keeps (SimpleEnDe: a stored format, not encryption; the settings file that holds
// it must be readable by its owner alone, which the store checks). Before it writes, it opens the
// database as the entry says, as the account that runs it (the data server's, for a peer login): a
// wrong password, port or host, or a peer login the server refuses, is told and nothing is written.
#pragma once

#include "connectionentry.h"
#include "result.h"

#include <QString>

#include <functional>

namespace qv::datahost {

struct ConnectionSetupOptions {
    QString name;         // the entry's name ("TeamPG")
    QString host;         // host name, IP address or the folder of the server's socket; empty: the local default
    int port = 0;         // 0: the server's default
    QString database;     // required
    QString user;         // empty: peer login as the data server's own account
    QString passwordFile; // the password's file (its first line); empty: asked on the terminal
    QString tlsMode;      // libpq's sslmode word; empty: libpq's default
    QString clientRole;   // the role clients' reads run under; empty: the schema's
    QString logFile;      // the operation log; empty: <entry name>.operations.log in the running account's home
    bool system = false;  // a server installation's settings (machine root)

    [[nodiscard]] bool requested() const { return !name.isEmpty(); }
};

class ConnectionSetup {
public:
    // Asks for a password with that prompt on the terminal, without echo; an error when there is
    // no terminal.
    using PasswordPrompt = std::function<Result<QString>(const QString& prompt)>;

    // Opens the database the entry names and lets it go: its failure says why it could not.
    using Probe = std::function<Status(const server::ConnectionEntry& entry)>;

    // Writes the entry once probe opened its database, and answers the line that tells what was
    // written (never the password).
    [[nodiscard]] static Result<QString> add(const ConnectionSetupOptions& options, const PasswordPrompt& prompt,
                                             const Probe& probe = &ConnectionSetup::connects);
    // The probe of the command: the database opened as the data server opens it.
    [[nodiscard]] static Status connects(const server::ConnectionEntry& entry);
    // The terminal's prompt (/dev/tty).
    [[nodiscard]] static Result<QString> askOnTerminal(const QString& prompt);
};

} // namespace qv::datahost
