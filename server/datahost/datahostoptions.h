// DataHostOptions: the command line of the data server program.
//
//   DataHost [--database FILE] [--entry NAME] [--create] [--socket PATH]
//            [--tcp-port N --tls-cert FILE --tls-key FILE [--listen ADDRESS]] [--exit-when-idle]
//            [--transaction-idle-timeout SECONDS] [--max-connections N] [--max-peer-connections N]
//            [--session-idle-hours N] [--prepare-only] [--system] [--socket-group NAME] [--administrator LOGIN]
//            [--passwd-file FILE [--shadow-file FILE]]
//   DataHost --add-connection NAME --pg-database NAME [--pg-host HOST|SOCKET-FOLDER] [--pg-port N]
//            [--pg-user LOGIN [--password-file FILE]] [--pg-tls-mode MODE] [--client-role ROLE]
//            [--log-file FILE] [--system]
//
// --database runs that SQLite file under the connection entry NAME ("Embedded" by default) and
// makes it the default entry; --entry alone makes an existing entry the default; without either
// the installation's default entry runs. --create builds or upgrades the database with the schema
// steps and, when it lists no user yet, binds a first administrator to the account that runs the
// program. Without it an existing database of an earlier version is brought up to date all the
// same (a server of a newer program would find its tables missing); one that records no step of
// this system, or a step newer than the program's, is refused with what to do. --socket defaults to the private socket of the database served
// (rpc::databaseSocketPath). TCP needs the certificate and its key; --listen defaults to every
// address. --exit-when-idle ends the program when its last client has gone (the way a server
// started on demand ends), or when no client came within a minute.
// --transaction-idle-timeout (20 seconds by default, 0 for none) rolls back a client transaction
// that sees no call for that long; it should stay below the connection entry's lock time-out so
// that waiting writers outlast it.
// --session-idle-hours (8 by default, 1 to 720): a session ticket not used for that long is no
// longer honoured, so a client that lost its connection after such a pause signs in again.
// --max-connections (512 by default) and --max-peer-connections (64 by default, from one network
// address or one local user) bound the connections kept at once, 1 to 100000 each; a team whose
// clients stay logged in all day raises the first. The server's open-file limit is raised to fit.
// --prepare-only does the first-start work (settings, connection entry, with --create the database)
// and ends without serving, so that a client started afterwards finds everything complete.
// --system runs the server of every user of the machine (a service under its own account): a
// first start makes a server installation (settings under the machine root) and the socket is
// the system's (/run/quorvel/datahost.socket). --socket-group lets the members of that group open
// the local socket. --administrator names the account of the first administrator of a new
// database (default: the account that runs the program); --administrator-password-file gives him,
// from the file's first line, a one-time password for a sign-in over TLS (changed at the first),
// for an administrator who works from another machine.
// --passwd-file (with --shadow-file for locks and expiries) makes the machine accounts that the
// administrators list and check those of files in the system's passwd and shadow formats instead of
// the machine's own: a seam for tests and demonstrations, refused unless the environment variable
// QUORVEL_TEST_RUN is 1, so that no installed server lists made-up accounts.
// --add-connection writes the connection entry of a PostgreSQL database and ends (ConnectionSetup);
// the server is then started with --entry NAME.
#pragma once

#include "connectionsetup.h"
#include "result.h"
#include "serverlimits.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

namespace qv::datahost {

// What the data server grants its clients: the transport's limits and the idle time of a client
// transaction (milliseconds, 0 for no limit).
struct DataHostLimits {
    rpc::ServerLimits transport;
    int transactionIdleMs = 20000;
    // How often a server registered in a database server's database makes sure its registration's
    // connection still answers, and, once it was lost, tries to register again.
    int registrationProbeMs = 1000;
    // How many calls of the server's sessions work in the database at once (0: all that come; see
    // CallGate), and how long one waits for its turn before it is told the server is busy.
    int maxDatabaseCalls = 0;
    int databaseCallWaitMs = 30000;
    // How long a session ticket stays good without use (SessionTickets).
    qint64 sessionTicketIdleMs = 8LL * 3600 * 1000;
};

struct DataHostOptions {
    QString databaseFile;
    QString entryName;
    bool create = false;
    QString socketPath;
    quint16 tcpPort = 0;
    QHostAddress listenAddress = QHostAddress::Any;
    QString tlsCertificate;
    QString tlsKey;
    bool exitWhenIdle = false;
    int transactionIdleSeconds = 20;
    int sessionIdleHours = 8;
    int maxConnections = rpc::ServerLimits{}.maxConnections;
    int maxPeerConnections = rpc::ServerLimits{}.maxConnectionsPerPeer;
    int maxDatabaseCalls = 0;
    bool prepareOnly = false;
    bool system = false;
    QString socketGroup;
    QString administrator;
    QString administratorPasswordFile;
    QString passwdFile;
    QString shadowFile;
    ConnectionSetupOptions addConnection; // --add-connection: write an entry, serve nothing
    bool registrationOnly = false; // "RegServer" on the command line: nothing to serve
    bool help = false;
    bool version = false;

    // Reads the arguments after the program's name; a clear error for anything it cannot use.
    [[nodiscard]] static Result<DataHostOptions> parse(const QStringList& arguments);
    [[nodiscard]] static QString usage();
    [[nodiscard]] DataHostLimits limits() const;
};

} // namespace qv::datahost
