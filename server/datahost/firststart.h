// FirstStart: what the data server prepares before it serves: the installation settings when there
// are none yet (a single-machine installation), the connection entry of the database it was told
// to run (made the default entry, which the session state loads), and with --create the database
// itself (schema steps applied) and, in a database without users, a first administrator bound to
// the account that runs the program. Everything else stays as the installation has it.
//
// The order makes a failed first start harmless: the database lock is taken before anything is
// written; a new database is built under a temporary name and gets its real name only when it is
// complete (schema, reference rows, administrator); the connection entry follows, and the default
// entry is named last. A second start finds either nothing or a finished step, and goes on.
//
// An entry of a PostgreSQL server names a database its administrator has made: --create applies the
// schema steps there (PgSchemaTool) and adds the first administrator; no lock file and no file are
// involved, and the file answered is empty.
#pragma once

#include "datahostoptions.h"

#include "result.h"

#include <QString>

#include <functional>

namespace qv::datahost {

class FirstStart {
public:
    // Called with the database file once it is known and before anything is written; its error
    // ends the first start untouched.
    using LockTaker = std::function<Status(const QString& databaseFile)>;

    // Prepares and answers the database file that will be served (empty when the entry names none).
    // served, when given, is set to what a log line names the database by: the file, or the
    // PostgreSQL database and where its server is.
    [[nodiscard]] static Result<QString> prepare(const DataHostOptions& options, const LockTaker& takeLock = {},
                                                 QString* served = nullptr);

    // The name a new database is built under until it is complete.
    [[nodiscard]] static QString buildingName(const QString& databaseFile);

    // Lists the account running this program as user 1, a member of the administrators, when the
    // database has no user; answers whether it did.
    // account names another account of this machine instead.
    [[nodiscard]] static Result<bool> ensureFirstAdministrator(const QString& databaseFile, const QString& account = {});
};

} // namespace qv::datahost
