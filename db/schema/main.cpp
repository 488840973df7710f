// quorvel-schema: creates the sales database or brings it up to the program's schema.
//   quorvel-schema DATABASE            create or upgrade, then report the version
//   quorvel-schema --status DATABASE   report the version without changing anything
// Exit status 0 on success, 1 on a failure (told on standard error), 2 on a wrong command line.
#include "schematool.h"

#include "db/connection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

int usage(QTextStream &err)
{
    err << "usage: quorvel-schema [--status] DATABASE\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    const bool statusOnly = args.removeAll(QStringLiteral("--status")) > 0;
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-')))
        return usage(err);
    const QString path = args.first();

    auto tool = qv::schema::SchemaTool::serverSchema();
    if (!tool.ok()) {
        err << "quorvel-schema: " << tool.error().description << "\n";
        return 1;
    }

    if (statusOnly) {
        if (!QFileInfo::exists(path)) {
            err << "quorvel-schema: " << path << " does not exist\n";
            return 1;
        }
        qv::db::Connection::Options options;
        options.path = path;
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

    auto applied = tool.value().apply(path);
    if (!applied.ok()) {
        err << "quorvel-schema: " << applied.error().description << "\n";
        return 1;
    }
    out << path << ": schema version " << tool.value().latestVersion();
    if (applied.value().isEmpty())
        out << " (up to date)";
    else
        out << " (" << applied.value().size() << " step(s) applied)";
    out << "\n";
    return 0;
}
