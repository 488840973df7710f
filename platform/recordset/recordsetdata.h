// The shared part of a Recordset: whether it is open, its fields and its cells, row after row in
// one flat vector (row r, column c at r * fieldCount + c). The row count is kept apart so that a
// recordset without fields can still count rows.
#pragma once

#include "fieldinfo.h"
#include "variant.h"

#include <QList>
#include <QSharedData>

#include <vector>

namespace qv::detail {

class RecordsetData : public QSharedData {
public:
    bool open = false;
    QList<FieldInfo> fields;
    std::vector<Variant> cells;
    int rowCount = 0;

    [[nodiscard]] qsizetype cellIndex(int row, int col) const { return qsizetype(row) * fields.size() + col; }
};

} // namespace qv::detail
