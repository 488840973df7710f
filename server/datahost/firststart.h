// FirstStart: what the data server prepares before it serves: the installation settings when there
// are none yet (a single-machine installation), the connection entry of the database it was told
// to run (made the default entry, which the session state loads), and with --create the database
// itself (schema steps applied) and, in a database without users, a first administrator bound to
// the account that runs the program. Everything else stays as the installation has it.
#pragma once

#include "datahostoptions.h"

#include "result.h"

#include <QString>

namespace qv::datahost {

class FirstStart {
public:
    // Prepares and answers the database file that will be served (empty when the entry names none).
    [[nodiscard]] static Result<QString> prepare(const DataHostOptions& options);

    // Lists the account running this program as user 1, a member of the administrators, when the
    // database has no user; answers whether it did.
    [[nodiscard]] static Result<bool> ensureFirstAdministrator(const QString& databaseFile);
};

} // namespace qv::datahost
