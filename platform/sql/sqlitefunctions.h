// The SQLite functions that SqliteRenderer's SQL calls (qv_plus, qv_like, qv_dateadd, qv_getdate,
// qv_newid ...). Every connection that runs translated SQL must have them: the database layer calls
// registerFunctions() right after opening a connection. Functions fail the statement with the
// dialect's error text where the dialect raises one (a text that is no date, a negative length).
#pragma once

#include "result.h"

#include <QDateTime>

#include <functional>

struct sqlite3;

namespace qv::sql {

struct FunctionOptions {
    // The local date and time GETDATE() reads; the computer's clock when empty. Tests set a fixed one.
    std::function<QDateTime()> clock;
};

[[nodiscard]] Result<void> registerFunctions(sqlite3* db, const FunctionOptions& options = {});

} // namespace qv::sql
