// One record written to the data server: the one way every screen's save, the import and the
// synchronisation write a row of a record table. The data server stamps the creator, the owner and
// the access list of a new row, numbers what it numbers, audits and checks the user's rights; what
// the client adds is the row itself. Calls answer as the DataCenter's do (below 0 a failure, its
// reason in ErrInfo()) and run inside the caller's transaction, if any.
//
// A row comes either as typed values (RecordRow: each column with its value and the kind of column
// it goes into) or, for the screens' saves, as the cells their data source formatted
// (sqlliteral::RowText). A RecordRow's values are put into the call here and nowhere else, in the
// plain forms the data server reads back into values it binds as the statement's parameters.
#pragma once

#include "datasourceenums.h"
#include "rowtext.h"
#include "variant.h"

#include <QList>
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

// One column of a row and the value it gets. Null (or a missing value) writes Null whatever the
// kind; a date cell keeps the precision its column holds (a day, a minute, a time of day).
struct RecordCell {
    QString column;
    Variant value;
    datasource::Enum_FieldType kind = datasource::Enum_FieldType::F_Text;
    datasource::Enum_DateType precision = datasource::Enum_DateType::D_YMDHNS;
};

// The cells of one record's row in the order they are written. Columns are the caller's own names,
// never outside text; values are anything, outside text included.
class RecordRow {
public:
    RecordRow& text(const QString& column, const QString& value);
    RecordRow& number(const QString& column, double value);
    RecordRow& flag(const QString& column, bool value);
    // day: a day number (the value layer's dates).
    RecordRow& date(const QString& column, double day, datasource::Enum_DateType precision);
    RecordRow& null(const QString& column);
    RecordRow& add(RecordCell cell);
    RecordRow& append(const RecordRow& other);

    [[nodiscard]] bool isEmpty() const { return m_cells.isEmpty(); }
    [[nodiscard]] qsizetype size() const { return m_cells.size(); }
    [[nodiscard]] const QList<RecordCell>& cells() const { return m_cells; }

private:
    QList<RecordCell> m_cells;
};

// The column and value lists insertRecord and updateRecord send for row (Null written "NULL").
[[nodiscard]] sqlliteral::RowText callCells(const RecordRow& row);

// Inserts row under key: the key column first, then the row's own cells.
[[nodiscard]] qint32 insertRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key,
                                  const RecordRow& row);
[[nodiscard]] qint32 insertRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key,
                                  const sqlliteral::RowText& row);
// Writes changes to the record of key; no change writes nothing.
[[nodiscard]] qint32 updateRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key,
                                  const RecordRow& changes);
[[nodiscard]] qint32 updateRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key,
                                  const sqlliteral::RowText& changes);
// Deletes the record of key, the rows of the tables of deleteFirst (keyed by the same column) first.
[[nodiscard]] qint32 deleteRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key,
                                  const QStringList& deleteFirst = {});

} // namespace qv::recordwrite
