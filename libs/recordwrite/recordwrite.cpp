/*
 * Turns the cells of a row into the column, value, assignment and condition texts of the data
 * server's insert, update and delete calls. The RecordRow builders collect typed cells, and the
 * write functions walk them in order and have callLiteral make the text of a value. The RowText
 * overloads skip that step because their cells arrive formatted. Updates and record deletions
 * share the condition built by keyCondition. Nothing is kept between calls, and the server's
 * answer is handed back unchanged.
 */
#include "recordwrite.h"

#include "proxy/datacenter.h"

namespace qv::recordwrite {

using datasource::Enum_DateType;
using datasource::Enum_FieldType;

namespace {

// The one place a typed cell becomes the text the data server's call carries: the literal of its
// kind (a date in the form of its precision), Null for no value.
QString callLiteral(const RecordCell& cell)
{
    // Tested before the kind is used, so the F_Text that RecordRow::null gives its cells has no
    // effect on the column written.
    if (cell.value.isMissing())
        return QStringLiteral("NULL");
    const QString literal = sqlliteral::sqlLiteral(cell.value, cell.kind, sqlliteral::dateFormatOf(cell.precision));
    // An empty literal would leave a gap in the comma-joined lists, as in 5,,7, or an assignment
    // with nothing after its equals sign.
    return literal.isEmpty() ? QStringLiteral("NULL") : literal;
}

QString keyCondition(const RecordTable& table, const QString& key)
{
    return sqlliteral::RowText().text(table.keyField, key).equalities();
}

} // namespace

// Like the other builders, appends at the end and returns the row itself so calls can be chained.
// Nothing merges repeated columns, so add a column once.
RecordRow& RecordRow::text(const QString& column, const QString& value)
{
    m_cells.append({column, Variant::fromString(value), Enum_FieldType::F_Text});
    return *this;
}

RecordRow& RecordRow::number(const QString& column, double value)
{
    m_cells.append({column, Variant::fromDouble(value), Enum_FieldType::F_Numeral});
    return *this;
}

RecordRow& RecordRow::flag(const QString& column, bool value)
{
    m_cells.append({column, Variant::fromBoolean(value), Enum_FieldType::F_Boolean});
    return *this;
}

// The one typed builder that sets a precision; callLiteral picks the date format from it.
RecordRow& RecordRow::date(const QString& column, double day, Enum_DateType precision)
{
    m_cells.append({column, Variant::fromDate(day), Enum_FieldType::F_Date, precision});
    return *this;
}

RecordRow& RecordRow::null(const QString& column)
{
    m_cells.append({column, Variant::null(), Enum_FieldType::F_Text});
    return *this;
}

RecordRow& RecordRow::add(RecordCell cell)
{
    m_cells.append(std::move(cell));
    return *this;
}

RecordRow& RecordRow::append(const RecordRow& other)
{
    m_cells.append(other.m_cells);
    return *this;
}

qint32 insertRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key, const RecordRow& row)
{
    // Both lists grow in step, so entry n of one belongs to entry n of the other. With key column
    // F_ID, key K1 and a number cell F_N of 5, the columns are F_ID,F_N and the values the quoted
    // K1, then 5.
    QStringList columns{table.keyField};
    QStringList values{sqlliteral::quoteText(key)};
    for (const RecordCell& cell : row.cells()) {
        columns << cell.column;
        values << callLiteral(cell);
    }
    return server.Insert(table.table, columns.join(u','), values.join(u','), key);
}

qint32 insertRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key, const sqlliteral::RowText& row)
{
    sqlliteral::RowText cells;
    cells.text(table.keyField, key).append(row);
    return server.Insert(table.table, cells.columns(), cells.values(), key);
}

qint32 updateRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key, const RecordRow& changes)
{
    // An update without assignments would be no valid statement; 0 is not below 0, so callers do
    // not take it for a failure.
    if (changes.isEmpty())
        return 0;
    QStringList assignments;
    for (const RecordCell& cell : changes.cells())
        assignments << cell.column + u'=' + callLiteral(cell);
    return server.Update(table.table, assignments.join(u','), QString(), keyCondition(table, key));
}

qint32 updateRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key,
                    const sqlliteral::RowText& changes)
{
    if (changes.isEmpty())
        return 0;
    return server.Update(table.table, changes.assignments(), QString(), keyCondition(table, key));
}

qint32 insertRow(proxy::DataCenter& server, const QString& table, const RecordRow& row)
{
    QStringList columns;
    QStringList values;
    for (const RecordCell& cell : row.cells()) {
        columns << cell.column;
        values << callLiteral(cell);
    }
    return server.Insert(table, columns.join(u','), values.join(u','));
}

qint32 deleteRows(proxy::DataCenter& server, const QString& table, const RecordRow& match)
{
    QStringList equal;
    // In SQL a comparison with Null is not true even for a Null cell, so a missing value needs Is
    // Null: cells F_A of 5 and F_B without a value give F_A=5 And F_B Is Null.
    for (const RecordCell& cell : match.cells())
        equal << (cell.value.isMissing() ? cell.column + QStringLiteral(" Is Null")
                                         : cell.column + u'=' + callLiteral(cell));
    return server.Delete(table, equal.join(QStringLiteral(" And ")));
}

qint32 deleteRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key,
                    const QStringList& deleteFirst)
{
    const QString condition = keyCondition(table, key);
    for (const QString& first : deleteFirst) {
        // The first failure ends the work with the record itself still there; rows already deleted
        // come back only if the caller rolls its transaction back.
        if (const qint32 answer = server.DeleteEx(first, condition); answer < 0)
            return answer;
    }
    return server.DeleteEx(table.table, condition);
}

} // namespace qv::recordwrite
