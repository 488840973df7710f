// The shared part of a Recordset: whether it is open, its fields and one Column per field. The row
// count is kept apart so that a recordset without fields can still count rows. Columns are shared
// on their own as well, so a change to one cell copies one column, not the whole recordset.
#pragma once

#include "column.h"
#include "fieldinfo.h"

#include <QList>
#include <QSharedData>

#include <vector>

namespace qv::detail {

class RecordsetData : public QSharedData {
public:
    bool open = false;
    QList<FieldInfo> fields;
    std::vector<Column> columns;
    int rowCount = 0;
};

} // namespace qv::detail
