// One record written to the data server: the one way every screen's save, the import and the
// synchronisation write a row of a record table. The data server stamps the creator, the owner and
// the access list of a new row, numbers what it numbers, audits and checks the user's rights; what
// the client adds is the row itself, built by sqlliteral::RowText. Calls answer as the DataCenter's
// do (below 0 a failure, its reason in ErrInfo()) and run inside the caller's transaction, if any.
#pragma once

#include "rowtext.h"

#include <QString>
#include <QStringList>

namespace qv::proxy {
class DataCenter;
}

namespace qv::recordwrite {

// The table a record is written to and its key column.
struct RecordTable {
    QString table;
    QString keyField;
};

// Inserts row under key: the key column first, then the row's own cells.
[[nodiscard]] qint32 insertRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key,
                                  const sqlliteral::RowText& row);
// Writes changes to the record of key; no change writes nothing.
[[nodiscard]] qint32 updateRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key,
                                  const sqlliteral::RowText& changes);
// Deletes the record of key, the rows of the tables of deleteFirst (keyed by the same column) first.
[[nodiscard]] qint32 deleteRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key,
                                  const QStringList& deleteFirst = {});

} // namespace qv::recordwrite
