// The three database routines of the session-state library and the data server: ConnectDatabase opens
// and prepares the connection to the sales database from a connection entry, ExecuteNoRecords runs a
// statement of the system's dialect that answers no rows, OpenReadOnlyRecordset reads a detached result.
// The connection is the caller's: ConnectDatabase puts a new one into the caller's variable, which
// stays empty when the entry's kind of database host opens nothing. Failures reach the caller
// unchanged. The entry's Driver decides the back-end: "PostgreSQL" opens a database server
// (postgresentry.h); any other names the embedded SQLite file, which the entry's DatabaseFile names,
// or else the chosen database name does; the file must exist (the schema tool creates it).
#pragma once

#include "connectionentry.h"

#include "db/connection.h"
#include "db/database.h"

#include "recordset/recordset.h"
#include "value/errorinfo.h"
#include "value/result.h"

#include <QString>

#include <memory>

namespace qv::server {

// "Driver=<driver>;Server=<server>;Database=<database name>": the connection text of an entry.
[[nodiscard]] QString ConnectionString(const ConnectionEntry &entry, const QString &databaseName);

// Opens the database of the entry into connection and prepares the session ("SET LOCK_TIMEOUT"
// with the entry's lock time-out in milliseconds, then "SET ANSI_NULLS OFF"). An empty databaseName
// becomes the entry's Database, or "master", and is written back. The cursor location is accepted for
// the callers' sake: every read here is detached, as a client-side cursor's would be.
[[nodiscard]] Status ConnectDatabase(std::unique_ptr<db::Database> &connection, const ConnectionEntry &entry,
                                     qint32 cursorLocation, QString &databaseName);

// Runs one statement whose rows, if any, are dropped.
[[nodiscard]] Status ExecuteNoRecords(db::Database *connection, const QString &CmdStr);

// Reads the rows of a select text into recordset, detached from the connection. On failure recordset
// is left closed.
[[nodiscard]] Status OpenReadOnlyRecordset(db::Database *connection, Recordset &recordset, const QString &SelectText);

} // namespace qv::server
