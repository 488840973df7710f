#include "recordwrite.h"

#include "proxy/datacenter.h"

namespace qv::recordwrite {

namespace {

QString keyCondition(const RecordTable& table, const QString& key)
{
    return sqlliteral::RowText().text(table.keyField, key).equalities();
}

} // namespace

qint32 insertRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key, const sqlliteral::RowText& row)
{
    sqlliteral::RowText cells;
    cells.text(table.keyField, key).append(row);
    return server.Insert(table.table, cells.columns(), cells.values(), key);
}

qint32 updateRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key,
                    const sqlliteral::RowText& changes)
{
    if (changes.isEmpty())
        return 0;
    return server.Update(table.table, changes.assignments(), QString(), keyCondition(table, key));
}

qint32 deleteRecord(proxy::DataCenter& server, const RecordTable& table, const QString& key, const QStringList& deleteFirst)
{
    const QString condition = keyCondition(table, key);
    for (const QString& first : deleteFirst) {
        if (const qint32 answer = server.DeleteEx(first, condition); answer < 0)
            return answer;
    }
    return server.DeleteEx(table.table, condition);
}

} // namespace qv::recordwrite
