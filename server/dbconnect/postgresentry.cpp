/*
 * Turns a connection entry into PostgreSQL options and opens a connection with them.
 * ConnectPostgres() goes through PostgresOptions(), which checks the host kind, the address, the
 * lock wait and the password in that order, so a bad entry fails before a server is contacted. The
 * database name is chosen first and stays written back even when a later check fails.
 */
#include "postgresentry.h"

#include "simpleende.h"

#include "db/dberrors.h"
#include "pgschematool.h"

#include <limits>

namespace qv::server {

namespace {

// A port of 0 means that none was named; ok turns false when the text is no address.
struct Address {
    QString host;
    int port = 0;
    bool ok = true;
};

int portOf(const QString &text, bool &ok)
{
    // Zero is refused because it stands for "no port named": "db:0" and "db:99999" clear ok, 5433
    // passes.
    const int port = text.toInt(&ok);
    ok = ok && port > 0 && port <= 65535;
    return port;
}

// "host", "host:port", "[v6]:port", "/socket/folder", "/socket/folder:port".
Address addressOf(const QString &server)
{
    Address a;
    const QString text = server.trimmed();
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return Address{{}, 0, false};
        // For "[::1]:5433" close is 4, so the host is the 3 characters "::1" and rest is ":5433".
        a.host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return Address{{}, 0, false};
            a.port = portOf(rest.mid(1), a.ok);
        }
        return a;
    }
    const qsizetype colon = text.lastIndexOf(u':');
    // A bare IPv6 address has several colons and no port.
    if (colon < 0 || (!text.startsWith(u'/') && text.count(u':') > 1)) {
        a.host = text;
        return a;
    }
    // The last colon splits, so a socket folder may itself hold colons: "/a:b:5433" gives "/a:b"
    // and 5433.
    a.host = text.left(colon);
    a.port = portOf(text.mid(colon + 1), a.ok);
    return a;
}

} // namespace

bool IsPostgresEntry(const ConnectionEntry &entry)
{
    return entry.Driver.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0;
}

QString DefaultClientRole()
{
    return schema::PgSchemaTool::clientReadRole();
}

Result<pg::ConnectOptions> PostgresOptions(const ConnectionEntry &entry, QString &databaseName)
{
    if (databaseName.isEmpty())
        databaseName = entry.Database.isEmpty() ? QStringLiteral("master") : entry.Database;
    if (!OpensConnection(entry.ServerBaseOS))
        return ErrorInfo::make(err::ObjectClosed);
    const Address address = addressOf(entry.Server);
    if (!address.ok)
        return db::layerError(db::err::BadArgument,
                              QStringLiteral("The database server '%1' is no address (host, host:port or the folder "
                                             "of its socket).")
                                  .arg(entry.Server));
    // Widened to 64 bits before multiplying; 3000000 seconds become 3000000000 ms, which a 32-bit
    // product could not hold for the check.
    const qint64 lockMs = qint64(entry.LockTimeOut) * 1000;
    if (lockMs > std::numeric_limits<qint32>::max() || lockMs < std::numeric_limits<qint32>::min())
        return ErrorInfo::make(err::Overflow);

    pg::ConnectOptions options;
    options.host = address.host;
    options.port = address.port;
    options.database = databaseName;
    options.tlsMode = entry.TLSMode;
    options.commandTimeoutSeconds = entry.TimeOut;
    options.lockTimeoutMs = int(lockMs);
    // A role of blanks counts as none.
    options.clientRole = entry.ClientRole.trimmed().isEmpty() ? DefaultClientRole() : entry.ClientRole.trimmed();
    options.clientWriteRole = schema::PgSchemaTool::clientWriteRole();
    // The other kinds leave user and password unset, even when the entry carries them.
    if (entry.ServerBaseOS == 3 || entry.ServerBaseOS == 4) {
        options.user = entry.UID;
        auto password = config::SimpleEnDe::DecodeString(entry.PWD);
        if (!password.ok())
            return db::layerError(db::err::BadArgument,
                                  QStringLiteral("The database password of the connection entry cannot be read."));
        options.password = password.value();
    }
    return options;
}

QString DescribePostgres(const pg::ConnectOptions &options)
{
    const QString port = options.port > 0 ? QString::number(options.port) : QString();
    QString where;
    // An address with colons gets brackets only when a port follows, since "::1:5433" would not
    // show where the port starts.
    if (options.host.isEmpty())
        where = QStringLiteral("the local server") + (port.isEmpty() ? QString() : QStringLiteral(" (port %1)").arg(port));
    else if (options.host.startsWith(u'/'))
        where = QStringLiteral("the socket in %1").arg(options.host)
                + (port.isEmpty() ? QString() : QStringLiteral(" (port %1)").arg(port));
    else if (options.host.contains(u':'))
        where = port.isEmpty() ? options.host : QStringLiteral("[%1]:%2").arg(options.host, port);
    else
        where = port.isEmpty() ? options.host : options.host + u':' + port;
    return QStringLiteral("PostgreSQL database \"%1\" on %2").arg(options.database, where);
}

Status ConnectPostgres(std::unique_ptr<pg::PgConnection> &connection, const ConnectionEntry &entry,
                       QString &databaseName)
{
    // Emptied before the options are checked, so a failed call also drops the connection the
    // variable held.
    connection.reset();
    auto options = PostgresOptions(entry, databaseName);
    if (!options.ok())
        return options.error();
    auto opened = pg::PgConnection::open(options.value());
    if (!opened.ok())
        return opened.error();
    connection = std::move(opened).value();
    return {};
}

} // namespace qv::server
