// quorvel-schema: creates the sales database or brings it up to the program's schema.
//   quorvel-schema DATABASE            create or upgrade, then report the version
//   quorvel-schema --status DATABASE   report the version without changing anything
// On PostgreSQL (the database must exist; its owner runs the tool):
//   quorvel-schema --postgres [--host H] [--port P] [--user U] [--tls MODE] [--status] DATABASE
// The password is never given on the command line: libpq reads PGPASSWORD or ~/.pgpass, and without
// a user the operating-system user logs in by peer authentication.
// Exit status 0 on success, 1 on a failure (told on standard error), 2 on a wrong command line.
#include "programinfo.h"
#include "schematool.h"

#include "db/connection.h"

#ifdef QUORVEL_WITH_POSTGRES
#include "pgdb/pgconnection.h"
#include "pgschematool.h"
#endif

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Returns the exit status for a wrong command line, so callers can write "return usage(err)".
int usage(QTextStream &err)
{
    err << "usage: quorvel-schema [--status] DATABASE\n"
           "       quorvel-schema --postgres [--host H] [--port P] [--user U] [--tls MODE] [--status] DATABASE\n";
    return 2;
}

// The applied list holds the versions of the steps this run made. With latest 12 and applied {11,
// 12} the line ends in "schema version 12 (2 step(s) applied)"; an empty list reads as up to date.
int report(QTextStream &out, const QString &what, int latest, const QList<int> &applied)
{
    out << what << ": schema version " << latest;
    if (applied.isEmpty())
        out << " (up to date)";
    else
        out << " (" << applied.size() << " step(s) applied)";
    out << "\n";
    return 0;
}

#ifdef QUORVEL_WITH_POSTGRES
// Works on its own copy of the arguments, from which main has already removed --status and
// --postgres. The options are taken out one by one until just the database name should be left.
int postgres(QStringList args, bool statusOnly, const qv::schema::SchemaTool &tool, QTextStream &out, QTextStream &err)
{
    qv::pg::ConnectOptions options;
    options.applicationName = QStringLiteral("quorvel-schema");
    options.commandTimeoutSeconds = 0; // a step may take long on a large database
    // Takes one option and its value out of args. An absent option is fine and leaves the value as
    // it was; false means the option came last with nothing after it. From "--host db1 sales" it
    // sets "db1" and leaves "sales". Only the first occurrence is taken, so a repeated option
    // stays behind and fails the size check below.
    const auto take = [&](const char *flag, QString &value) {
        const qsizetype at = args.indexOf(QLatin1String(flag));
        if (at < 0)
            return true;
        if (at + 1 >= args.size())
            return false;
        value = args.at(at + 1);
        args.remove(at, 2);
        return true;
    };
    QString port;
    if (!take("--host", options.host) || !take("--port", port) || !take("--user", options.user) || !take("--tls", options.tlsMode))
        return usage(err);
    // No port keeps the default of the options. Text that is not a number makes toInt clear
    // portOk, which leads to the usage text.
    bool portOk = port.isEmpty();
    if (!port.isEmpty())
        options.port = port.toInt(&portOk);
    // Anything left besides one name is an unknown or repeated option or a surplus argument. A
    // leading '-' catches a single unknown option that would otherwise be taken for the database
    // name.
    if (!portOk || args.size() != 1 || args.first().startsWith(QLatin1Char('-'))
        || (!options.tlsMode.isEmpty() && !qv::pg::isTlsMode(options.tlsMode)))
        return usage(err);
    options.database = args.first();

    auto connection = qv::pg::PgConnection::open(options);
    if (!connection.ok()) {
        err << "quorvel-schema: " << connection.error().description << "\n";
        return 1;
    }
    if (statusOnly) {
        // This only queries; a database without the version table reports 0.
        auto version = qv::schema::PgSchemaTool::currentVersion(*connection.value());
        if (!version.ok()) {
            err << "quorvel-schema: " << version.error().description << "\n";
            return 1;
        }
        out << options.database << ": schema version " << version.value() << " of " << tool.latestVersion() << "\n";
        return 0;
    }
    // Steps are committed one at a time, so after a failure the earlier ones stay and the next run
    // continues behind them. The client roles' grants are made again even when no step was due.
    auto applied = qv::schema::PgSchemaTool(tool).apply(*connection.value());
    if (!applied.ok()) {
        err << "quorvel-schema: " << applied.error().description << "\n";
        return 1;
    }
    return report(out, options.database, tool.latestVersion(), applied.value());
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    static const qv::programinfo::Usage programUsage{
        "quorvel-schema", "creates the QUORVEL sales database or brings it up to the programs' schema",
        "[--status] DATABASE\n--postgres [--host H] [--port P] [--user U] [--tls MODE] [--status] DATABASE",
        "  --status    report the database's schema version without changing anything\n"
        "  --postgres  DATABASE is a PostgreSQL database (it must exist; its owner runs the tool; the\n"
        "              password comes from PGPASSWORD or ~/.pgpass, never the command line)\n"
        "  --host, --port, --user, --tls  the PostgreSQL server, its port, the login and libpq's TLS mode\n"};
    // When this returns a value, the command line has been dealt with and the value is the exit
    // status; no application object or schema is needed.
    if (const auto answered = qv::programinfo::answer(argc, argv, programUsage))
        return *answered;
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    // removeAll finds the flag at any position and also takes it out, so that only value options
    // and the database name remain to be parsed.
    const bool statusOnly = args.removeAll(QStringLiteral("--status")) > 0;
    const bool onPostgres = args.removeAll(QStringLiteral("--postgres")) > 0;

    // Both back ends work from this one list of steps. It is loaded before the remaining arguments
    // are checked, so a schema that cannot be loaded ends with 1 even if the command line is wrong
    // as well.
    auto tool = qv::schema::SchemaTool::serverSchema();
    if (!tool.ok()) {
        err << "quorvel-schema: " << tool.error().description << "\n";
        return 1;
    }
    if (onPostgres) {
#ifdef QUORVEL_WITH_POSTGRES
        return postgres(args, statusOnly, tool.value(), out, err);
#else
        // The command line itself is valid here, so the status is 1 and not the 2 of a usage
        // error.
        err << "quorvel-schema: this build has no PostgreSQL back-end (libpq was not found)\n";
        return 1;
#endif
    }
    // Without --postgres there are no value options, so "--host db1 sales" is refused here by its
    // count of three.
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-')))
        return usage(err);
    const QString path = args.first();

    if (statusOnly) {
        // Checked first so that a mistyped path gets a plain message; a status request must not
        // create a database.
        if (!QFileInfo::exists(path)) {
            err << "quorvel-schema: " << path << " does not exist\n";
            return 1;
        }
        qv::db::Connection::Options options;
        options.path = path;
        // Opening read-only keeps the promise that --status changes nothing.
        options.readOnly = true;
        auto connection = qv::db::Connection::open(options);
        if (!connection.ok()) {
            err << "quorvel-schema: " << connection.error().description << "\n";
            return 1;
        }
        auto version = qv::schema::SchemaTool::currentVersion(*connection.value());
        if (!version.ok()) {
            err << "quorvel-schema: " << version.error().description << "\n";
            return 1;
        }
        out << path << ": schema version " << version.value() << " of " << tool.value().latestVersion() << "\n";
        return 0;
    }

    // Unlike the status branch, this does not ask for an existing file, because creating the
    // database is part of the job. The tool is given the path and not an open connection, as the
    // PostgreSQL branch does.
    auto applied = tool.value().apply(path);
    if (!applied.ok()) {
        err << "quorvel-schema: " << applied.error().description << "\n";
        return 1;
    }
    return report(out, path, tool.value().latestVersion(), applied.value());
}
