// A connection entry as the database routines read it, and which kinds of database host open one.
// Both the SQLite routines (databaseconnection.h) and the PostgreSQL ones (postgresentry.h) take it.
#pragma once

#include <QString>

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

    [[nodiscard]] bool operator==(const ConnectionEntry &) const = default;

    // The fields of any entry type that offers them under these names (TConnInfo does).
    template<typename Entry>
    [[nodiscard]] static ConnectionEntry from(const Entry &entry)
    {
        return ConnectionEntry{entry.Driver(),       entry.Server(),  entry.Database(),    entry.DatabaseFile(),
                               entry.ServerBaseOS(), entry.TimeOut(), entry.LockTimeOut(), entry.UID(),
                               entry.PWD(),          entry.TLSMode(), entry.ClientRole()};
    }
};

// True for the kinds of database host that ConnectDatabase opens (1, 2, 7 without a login; 3, 4 with
// one, which an SQLite file does not need).
[[nodiscard]] bool OpensConnection(qint32 serverBaseOS);

} // namespace qv::server
