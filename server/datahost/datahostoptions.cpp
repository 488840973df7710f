// Options are checked as a whole so that a half-configured TLS listener is refused before anything
// starts.
#include "datahostoptions.h"

namespace qv::datahost {
namespace {

// Builds every refusal that parse() returns: the reason, a line break and then the whole usage
// text, so one message carries both. Callers write "return bad(...)", and the ErrorInfo becomes
// the failed Result there.
ErrorInfo bad(const QString& why)
{
    return ErrorInfo::make(err::ArgumentsOutOfRange, why + QStringLiteral("\n") + DataHostOptions::usage(),
                           QStringLiteral("DataHost"));
}

} // namespace

// Nothing ties this text to the branches of parse(): an option added, renamed or dropped there has
// to be changed here by hand. Since bad() appends it, the text shows up in each argument error as
// well as wherever help is printed.
QString DataHostOptions::usage()
{
    return QStringLiteral(
        "usage: DataHost --help | --version\n"
        "       DataHost [--database FILE] [--entry NAME] [--create] [--socket PATH]\n"
        "                [--tcp-port N --tls-cert FILE --tls-key FILE [--listen ADDRESS]] [--exit-when-idle]\n"
        "                [--transaction-idle-timeout SECONDS] [--max-connections N] [--max-peer-connections N]\n"
        "                [--session-idle-hours N] [--max-database-calls N] [--prepare-only] [--system] [--socket-group NAME] [--administrator LOGIN\n"
        "                [--administrator-password-file FILE]]\n"
        "                [--passwd-file FILE [--shadow-file FILE]]\n"
        "       DataHost --add-connection NAME --pg-database NAME [--pg-host HOST|SOCKET-FOLDER] [--pg-port N]\n"
        "                [--pg-user LOGIN [--password-file FILE]] [--pg-tls-mode MODE] [--client-role ROLE]\n"
        "                [--log-file FILE] [--system]");
}

// Translates the options' units into those of the limits. Fields of DataHostLimits that are not
// assigned here keep the defaults of that type.
DataHostLimits DataHostOptions::limits() const
{
    DataHostLimits limits;
    // Seconds to milliseconds. At the highest value parse() admits, 86400, this gives 86400000,
    // which still fits a 32-bit int.
    limits.transactionIdleMs = transactionIdleSeconds * 1000;
    // The cast comes before the multiplication on purpose: 720 hours are 2592000000 ms, more than
    // a 32-bit int holds, so the product has to be computed in 64 bits.
    limits.sessionTicketIdleMs = qint64(sessionIdleHours) * 3600 * 1000;
    limits.transport.maxConnections = maxConnections;
    limits.transport.maxConnectionsPerPeer = maxPeerConnections;
    limits.maxDatabaseCalls = maxDatabaseCalls;
    return limits;
}

// Reads the arguments in one pass and then checks the combinations. The loop ends at the first bad
// argument; the rules that span several options wait until after it, so the order on the command
// line does not matter to them. The list must not hold the program's own name, because index 0 is
// already read as an option.
Result<DataHostOptions> DataHostOptions::parse(const QStringList& arguments)
{
    DataHostOptions o;
    for (int i = 0; i < arguments.size(); ++i) {
        // A reference to the option itself: it stays on the option's name even after value() has
        // moved i on to the option's value, which is why messages may still use it.
        const QString& a = arguments.at(i);
        // Takes the argument after the option and steps i over it, so that the loop does not read
        // the value as an option. It fails, leaving i and the target alone, at the end of the list
        // or when the next argument begins with two dashes: "--database --create" is reported as a
        // missing file instead of a file named "--create".
        const auto value = [&](QString& into) -> bool {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).startsWith(QStringLiteral("--")))
                return false;
            into = arguments.at(++i);
            return true;
        };
        // Scratch for values that need converting. It has to be declared before number(), which
        // captures it by reference.
        QString text;
        // The next argument as a whole number from low to high.
        const auto number = [&](int low, int high, int& into) -> bool {
            bool ok = false;
            // Without a value, ok stays false and the zero is never taken for a number, not even
            // where low is 0. The target is written only after the range check, so a refused
            // number leaves its default in place.
            const int n = value(text) ? text.toInt(&ok) : 0;
            if (!ok || n < low || n > high)
                return false;
            into = n;
            return true;
        };
        // These words are matched in any letter case, unlike the dashed options, which have to be
        // spelled exactly.
        if (a.compare(QStringLiteral("RegServer"), Qt::CaseInsensitive) == 0
            || a.compare(QStringLiteral("UnregServer"), Qt::CaseInsensitive) == 0
            || a.compare(QStringLiteral("/RegServer"), Qt::CaseInsensitive) == 0) {
            o.registrationOnly = true;
        } else if (a == QStringLiteral("--help") || a == QStringLiteral("-h")) {
            // Reading goes on after help or version, so a wrong argument further along still makes
            // the whole line fail.
            o.help = true;
        } else if (a == QStringLiteral("--version")) {
            o.version = true;
        } else if (a == QStringLiteral("--create")) {
            o.create = true;
        } else if (a == QStringLiteral("--exit-when-idle")) {
            o.exitWhenIdle = true;
        } else if (a == QStringLiteral("--prepare-only")) {
            o.prepareOnly = true;
        } else if (a == QStringLiteral("--system")) {
            o.system = true;
        } else if (a == QStringLiteral("--socket-group")) {
            if (!value(o.socketGroup))
                return bad(QStringLiteral("--socket-group needs a group name."));
        } else if (a == QStringLiteral("--administrator")) {
            if (!value(o.administrator))
                return bad(QStringLiteral("--administrator needs a login name."));
        } else if (a == QStringLiteral("--administrator-password-file")) {
            if (!value(o.administratorPasswordFile))
                return bad(QStringLiteral("--administrator-password-file needs a file."));
        } else if (a == QStringLiteral("--passwd-file")) {
            if (!value(o.passwdFile))
                return bad(QStringLiteral("--passwd-file needs a file."));
        } else if (a == QStringLiteral("--shadow-file")) {
            if (!value(o.shadowFile))
                return bad(QStringLiteral("--shadow-file needs a file."));
        } else if (a == QStringLiteral("--database")) {
            if (!value(o.databaseFile))
                return bad(QStringLiteral("--database needs a file."));
        } else if (a == QStringLiteral("--entry")) {
            if (!value(o.entryName))
                return bad(QStringLiteral("--entry needs a name."));
        } else if (a == QStringLiteral("--socket")) {
            if (!value(o.socketPath))
                return bad(QStringLiteral("--socket needs a path."));
        } else if (a == QStringLiteral("--tls-cert")) {
            if (!value(o.tlsCertificate))
                return bad(QStringLiteral("--tls-cert needs a file."));
        } else if (a == QStringLiteral("--tls-key")) {
            if (!value(o.tlsKey))
                return bad(QStringLiteral("--tls-key needs a file."));
        } else if (a == QStringLiteral("--listen")) {
            // The text has to parse as an address literal; a host name is not looked up and is
            // refused.
            if (!value(text) || !o.listenAddress.setAddress(text))
                return bad(QStringLiteral("--listen needs an IP address."));
        } else if (a == QStringLiteral("--transaction-idle-timeout")) {
            if (!number(0, 86400, o.transactionIdleSeconds))
                return bad(QStringLiteral("--transaction-idle-timeout needs a number of seconds from 0 to 86400."));
        } else if (a == QStringLiteral("--session-idle-hours")) {
            if (!number(1, 720, o.sessionIdleHours))
                return bad(QStringLiteral("--session-idle-hours needs a number of hours from 1 to 720."));
        } else if (a == QStringLiteral("--max-connections") || a == QStringLiteral("--max-peer-connections")) {
            // One branch for two options: the conditional picks the field number() writes to, and
            // the message starts with whichever option was given.
            if (!number(1, 100000, a == QStringLiteral("--max-connections") ? o.maxConnections : o.maxPeerConnections))
                return bad(a + QStringLiteral(" needs a number of connections from 1 to 100000."));
        } else if (a == QStringLiteral("--max-database-calls")) {
            if (!number(0, 100000, o.maxDatabaseCalls))
                return bad(QStringLiteral("--max-database-calls needs a number of calls from 0 (no bound) to 100000."));
        } else if (a == QStringLiteral("--add-connection")) {
            if (!value(o.addConnection.name))
                return bad(QStringLiteral("--add-connection needs the entry's name."));
        } else if (a == QStringLiteral("--pg-host")) {
            if (!value(o.addConnection.host))
                return bad(QStringLiteral("--pg-host needs a host name, an address or the folder of the server's socket."));
        } else if (a == QStringLiteral("--pg-port")) {
            // Zero is outside the range, so a port of 0 can later stand for "not given" in the
            // test for entry values.
            if (!number(1, 65535, o.addConnection.port))
                return bad(QStringLiteral("--pg-port needs a port number from 1 to 65535."));
        } else if (a == QStringLiteral("--pg-database")) {
            if (!value(o.addConnection.database))
                return bad(QStringLiteral("--pg-database needs the name of the database."));
        } else if (a == QStringLiteral("--pg-user")) {
            if (!value(o.addConnection.user))
                return bad(QStringLiteral("--pg-user needs a login name."));
        } else if (a == QStringLiteral("--password-file")) {
            if (!value(o.addConnection.passwordFile))
                return bad(QStringLiteral("--password-file needs a file."));
        } else if (a == QStringLiteral("--pg-tls-mode")) {
            if (!value(o.addConnection.tlsMode))
                return bad(QStringLiteral("--pg-tls-mode needs one of disable, allow, prefer, require, verify-ca, verify-full."));
        } else if (a == QStringLiteral("--client-role")) {
            if (!value(o.addConnection.clientRole))
                return bad(QStringLiteral("--client-role needs a role name."));
        } else if (a == QStringLiteral("--log-file")) {
            if (!value(o.addConnection.logFile))
                return bad(QStringLiteral("--log-file needs a file."));
        } else if (a == QStringLiteral("--password")) {
            // A password on the command line is seen by every user of the machine (ps).
            return bad(QStringLiteral("A password is never given on the command line: use --password-file FILE, or "
                                      "leave it out to be asked on the terminal."));
        } else if (a == QStringLiteral("--tcp-port")) {
            // number() writes an int while the field is a quint16, hence the local. The upper
            // bound of 65535 makes the narrowing below lossless.
            int port = 0;
            if (!number(1, 65535, port))
                return bad(QStringLiteral("--tcp-port needs a port number from 1 to 65535."));
            o.tcpPort = quint16(port);
        } else {
            // Also reached by a stray value: in "--create sales.db" the file name belongs to no
            // option and is refused here.
            return bad(QStringLiteral("Unknown argument \"%1\".").arg(a));
        }
    }
    // An empty string means "not given" in this and the following checks.
    if (!o.administratorPasswordFile.isEmpty() && o.administrator.isEmpty())
        return bad(QStringLiteral("--administrator-password-file goes with --administrator LOGIN."));
    // A reference, not a copy, so it also sees the system flag set below.
    const ConnectionSetupOptions& entry = o.addConnection;
    const bool entryValues = !entry.host.isEmpty() || entry.port != 0 || !entry.database.isEmpty() || !entry.user.isEmpty()
        || !entry.passwordFile.isEmpty() || !entry.tlsMode.isEmpty() || !entry.clientRole.isEmpty() || !entry.logFile.isEmpty();
    if (entryValues && !entry.requested())
        return bad(QStringLiteral("--pg-host, --pg-port, --pg-database, --pg-user, --password-file, --pg-tls-mode, "
                                  "--client-role and --log-file belong to --add-connection NAME."));
    if (entry.requested()) {
        // Copied only now because --system may stand before or after --add-connection. It is the
        // one option shared by both uses, so it is missing from the entry-only list above and the
        // serving list below.
        o.addConnection.system = o.system;
        const bool serving = o.create || o.prepareOnly || o.exitWhenIdle || !o.databaseFile.isEmpty() || !o.entryName.isEmpty()
            || !o.socketPath.isEmpty() || o.tcpPort != 0 || !o.tlsCertificate.isEmpty() || !o.tlsKey.isEmpty()
            || !o.administrator.isEmpty() || !o.socketGroup.isEmpty();
        if (serving)
            return bad(QStringLiteral("--add-connection only writes the entry (with --system a server installation's); "
                                      "start the server afterwards with --entry NAME."));
        // The database is the only entry value demanded here; host, port, user and the rest may be
        // left out.
        if (entry.database.isEmpty())
            return bad(QStringLiteral("--add-connection needs --pg-database NAME."));
    }
    // Any one of the three asks for the network listener, and then all three are required:
    // "--tcp-port 7000" alone makes this true and fails on the empty certificate. With none of
    // them the check is passed over.
    const bool tls = o.tcpPort != 0 || !o.tlsCertificate.isEmpty() || !o.tlsKey.isEmpty();
    if (tls && (o.tcpPort == 0 || o.tlsCertificate.isEmpty() || o.tlsKey.isEmpty()))
        return bad(QStringLiteral("Network clients need --tcp-port, --tls-cert and --tls-key together."));
    if (!o.shadowFile.isEmpty() && o.passwdFile.isEmpty())
        return bad(QStringLiteral("--shadow-file needs --passwd-file."));
    // Testing passwdFile alone covers both options, since the check before has already refused a
    // shadow file without it. An unset variable reads as an empty string, which is not "1", so the
    // default is refusal.
    if (!o.passwdFile.isEmpty() && qEnvironmentVariable("QUORVEL_TEST_RUN") != QStringLiteral("1"))
        return bad(QStringLiteral("--passwd-file and --shadow-file are for test runs only (QUORVEL_TEST_RUN=1)."));
    return o;
}

} // namespace qv::datahost
