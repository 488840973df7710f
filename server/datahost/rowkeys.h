// RowKeys: how the data server names exactly the rows one write chose. A client's condition is run
// once to choose the rows; the server's checks and its own statements of the same write then act on
// those rows alone, named by the values of the table's primary key (read from the back-end's
// catalogue; a key of several columns too). The condition is written in the SQL that the dialect and
// both back-ends read alike, its values as literals of the renderers' own form, never as pasted text.
// An SQLite table that declares no key is named by its rowid; on PostgreSQL such a table has no
// stable name for a row (ctid changes with every update) and is refused.
#pragma once

#include "recordset.h"
#include "result.h"

#include <QString>
#include <QStringList>

namespace qv::db {
class Database;
}

namespace qv::datahost {

struct RowKey {
    QString table;       // upper case
    QStringList columns; // the key's columns in key order, as the catalogue names them
};

// The key the rows of `table` are named by on this database.
[[nodiscard]] Result<RowKey> rowKeyOf(db::Database& database, const QString& table);

// The condition that holds for exactly the rows whose key values `rows` holds (one row each, the key's
// columns in order): "( T.K IN ( 1, 'a' ) )", or for a key of several columns
// "( ( T.A = 1 AND T.B = 'x' ) OR ... )"; "( 1 = 0 )" for no rows. A value that is neither a whole
// number nor a text is refused.
[[nodiscard]] Result<QString> keyCondition(const RowKey& key, const Recordset& rows);

} // namespace qv::datahost
