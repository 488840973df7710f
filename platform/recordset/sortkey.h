// One key of a recordset sort: a column, its direction and whether case counts in texts.
#pragma once

#include <Qt>

namespace qv {

struct SortKey {
    int column = 0; // 0-based field index
    bool ascending = true;
    Qt::CaseSensitivity caseSensitivity = Qt::CaseSensitive;

    friend bool operator==(const SortKey&, const SortKey&) = default;
};

} // namespace qv
