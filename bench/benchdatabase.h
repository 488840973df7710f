#pragma once
// The sales database a benchmark measures on: the data server's own first start in a folder of the
// run, which the programs' QUORVEL_HOME points at.

#include "datahostoptions.h"
#include "firststart.h"

#include <QTemporaryDir>

namespace qv::bench {

// Prepares databaseName in home with its socket there too; options keep what the server starts with.
inline Result<QString> prepareDatabase(const QTemporaryDir& home, datahost::DataHostOptions& options,
                                       const QString& databaseName = QStringLiteral("bench.db"))
{
    qputenv("QUORVEL_HOME", home.path().toUtf8());
    options.databaseFile = home.filePath(databaseName);
    options.create = true;
    options.socketPath = home.filePath(QStringLiteral("run/datahost.socket"));
    return datahost::FirstStart::prepare(options);
}

} // namespace qv::bench
