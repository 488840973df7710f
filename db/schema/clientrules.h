// What client statements are kept from, in one place: the data server's client guard applies it to
// every text a client sends, and on PostgreSQL the roles client statements run under are granted
// from it (PgSchemaTool), so that the database refuses the same even if a text got past the guard.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace qv::schema {

class ClientRules
{
public:
    // The columns no client reads or writes, as (table, column), upper case. The first one's column
    // (the password) is withheld under any table or view that shows it.
    [[nodiscard]] static const QList<std::pair<QString, QString>> &secretColumns();
    // The tables only the data server writes: the access list, the dictionary, the bookkeeping of open
    // combined documents, of the data servers, of uploaded logs and of the schema. Clients read them.
    [[nodiscard]] static const QStringList &serverOnlyTables();
    // The server-only tables no client reads either: the ledger of uploaded logs, the registry of
    // running data servers, the bookkeeping of open combined documents and the messages waiting for
    // their recipients. A client statement that
    // names one is refused.
    [[nodiscard]] static const QStringList &unreadableTables();
    // The columns the data server keeps itself (creator and modifier stamps, the update count, audit
    // and recycle state, the shared flag, the password's dates): clients read them, never write them.
    [[nodiscard]] static const QStringList &managedColumns();
};

} // namespace qv::schema
