// Build step of the local configuration database: quorvel-localdb <output file> <sql file>...
// Applies the SQL files in the order given and writes the database file; exits 1 with the reason
// on standard error when a file cannot be applied.
#include "localdatabase.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    if (arguments.size() < 2) {
        std::fputs("usage: quorvel-localdb <output file> <sql file>...\n", stderr);
        return 2;
    }
    const QString output = arguments.takeFirst();
    const qv::Status built = qv::localdb::buildLocalDatabase(output, arguments);
    if (!built.ok()) {
        std::fprintf(stderr, "quorvel-localdb: %s\n", qPrintable(built.error().description));
        return 1;
    }
    return 0;
}
