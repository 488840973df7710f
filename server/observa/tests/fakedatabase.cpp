// Builds recordsets for the fake database.
#include "fakedatabase.h"

namespace qv::observa::testing {

// Turns the column names into fields of type Empty, then appends the rows in the order given, one
// value list per row.
Recordset makeRows(const QStringList& columns, const QList<QList<Variant>>& rows)
{
    QList<FieldInfo> fields;
    for (const QString& column : columns)
        fields.append(FieldInfo{column, VarType::Empty, 0, true});
    Recordset rs(fields);
    for (const auto& row : rows)
        (void)rs.appendRow(row);
    return rs;
}

} // namespace qv::observa::testing
