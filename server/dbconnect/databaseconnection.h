// The three database routines of the session-state library and the data server: ConnectDatabase opens
// and prepares the connection to the sales database from a connection entry, ExecuteNoRecords runs a
// statement of the system's dialect that answers no rows, OpenReadOnlyRecordset reads a detached result.
// The connection is the caller's: ConnectDatabase puts a new one into the caller's variable, which
// stays empty when the entry's kind of database host opens nothing. Failures reach the caller
// unchanged. The entry's Driver decides the back-end: "PostgreSQL" opens a database server
// (postgresentry.h); any other names the embedded SQLite file, which the entry's DatabaseFile names,
// or else the chosen database name does; the file must exist (the schema tool creates it).
#pragma once

#include "db/connection.h"
#include "db/database.h"

#include "recordset/recordset.h"
#include "value/errorinfo.h"
#include "value/result.h"

#include <QString>

#include <memory>

namespace qv::server {

// What ConnectDatabase reads of a connection entry (the fields of TConnInfo it uses).
struct ConnectionEntry {
    QString Driver;
    QString Server;
    QString Database;
    QString DatabaseFile;   // the SQLite file of an embedded-database entry
    qint32 ServerBaseOS = 0;
    qint32 TimeOut = 60;     // command time-out, seconds
    qint32 LockTimeOut = 30; // lock wait, seconds
    QString UID;             // database login of a database-server entry
    QString PWD;             // its password, scrambled (SimpleEnDe)
    QString TLSMode;         // how a database-server connection uses TLS
    QString ClientRole;      // the role a database server runs clients' reads under; empty: the default

    // The fields of any entry type that offers them under these names (TConnInfo does).
    template<typename Entry>
    [[nodiscard]] static ConnectionEntry from(const Entry &entry)
    {
        return ConnectionEntry{entry.Driver(),       entry.Server(),  entry.Database(),    entry.DatabaseFile(),
                               entry.ServerBaseOS(), entry.TimeOut(), entry.LockTimeOut(), entry.UID(),
                               entry.PWD(),          entry.TLSMode(), entry.ClientRole()};
    }
};

// "Driver=<driver>;Server=<server>;Database=<database name>": the connection text of an entry.
[[nodiscard]] QString ConnectionString(const ConnectionEntry &entry, const QString &databaseName);

// True for the kinds of database host that ConnectDatabase opens (1, 2, 7 without a login; 3, 4 with
// one, which an SQLite file does not need).
[[nodiscard]] bool OpensConnection(qint32 serverBaseOS);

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
