// The two permission rules of an activity or appointment row, each one function for every
// controller that needs it: whether the assigner's fields may change, and whether the signed-in
// user may delete it. Both read the current row of the data source.
#pragma once

#include "clsrecordset.h"

namespace qv::activities {

// False only for an assigned activity (F_ACTASSTYPEIDX 3) that the user carries out
// (F_ACTORID); true for every other row, a row without those fields included.
[[nodiscard]] bool CanModifyActivity(datasource::ClsRecordset& rs, qint32 userId);

// Whether the user may delete the current row: for a type other than 3 only its actor
// (F_ACTORID), for type 3 or an empty type only its assigner (F_ACTASSPSNID). An empty id in the
// compared column never refuses.
[[nodiscard]] bool CanDeleteActivity(datasource::ClsRecordset& rs, qint32 userId);

} // namespace qv::activities
