#pragma once
// The sales database a benchmark measures on: the data server's own first start in a folder of the
// run, which the programs' QUORVEL_HOME points at.

#include "benchsupport.h"
#include "datahostoptions.h"
#include "firststart.h"
#include "tconninfo.h"
#include "tglobalsettings.h"

#include <cstdio>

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
    Result<QString> prepared = datahost::FirstStart::prepare(options);
#ifdef QV_BENCH_CALLGRIND
    // Under valgrind a large read takes many times its minute of command time: the entry gets none,
    // so that the instructions of a whole opening are counted (see bench::counted).
    if (prepared.ok() && RUNNING_ON_VALGRIND) {
        config::TGlobalSettings settings;
        config::TConnInfo entry;
        const Result<QString> active = settings.LoadFromReg().ok() ? settings.ActiveDatabase() : Result<QString>(QString());
        if (!active.ok() || !entry.LoadFromReg(settings, active.value()).ok()
            || (entry.setTimeOut(0), !entry.SaveToReg(settings).ok()))
            std::fprintf(stderr, "the entry's command time stays as it was\n");
    }
#endif
    return prepared;
}

} // namespace qv::bench
