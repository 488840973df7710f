// One record written to the data server: the one way every screen's save, the import and the
// synchronisation write a row of a record table. The data server stamps the creator, the owner and
// the access list of a new row, numbers what it numbers, audits and checks the user's rights; what
// the client adds is the row itself. Calls answer as the DataCenter's do (below 0 a failure, its
// reason in ErrInfo()) and run inside the caller's transaction, if any.
//
// A row comes either as typed values (RecordRow: each column with its value and the kind of column
// it goes into) or, for the screens' saves, as the cells their data source formatted
// (sqlliteral::RowText). The data server's insert and update take their column and value lists as
// text, which it parses back into values it binds as the statement's parameters; a RecordRow stays
// typed until the call is made, and its values become that text in one place only, at the call.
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
// A row of a table without a record key (a user's own links): inserted as it is; the rows whose
// columns equal all of match's (Null matching Null) deleted.
[[nodiscard]] qint32 insertRow(proxy::DataCenter& server, const QString& table, const RecordRow& row);
[[nodiscard]] qint32 deleteRows(proxy::DataCenter& server, const QString& table, const RecordRow& match);
// Deletes the record of key, the rows of the tables of deleteFirst (keyed by the same column) first.
[[nodiscard]] qint32 deleteRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key,
                                  const QStringList& deleteFirst = {});

} // namespace qv::recordwrite
