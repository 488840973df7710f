// The check of a grid's column definitions against its data source, run before every layout from
// the data source: every title must name a field (letter case not counted); then empty display
// pictures get the default of their field's type, widths that are not positive get defaults and an
// empty description takes the display name. What a title already carries is kept, so saved widths
// and the pictures of the title table survive every relayout.
#pragma once

#include "clsgridtitles.h"

#include "clsrecordset.h"
#include "result.h"

#include <QString>

namespace qv::grid {

// The default display picture of a field ("" when its type has none).
[[nodiscard]] QString defaultDisplayFormat(const datasource::ClsFields& field);

// Checks and completes the titles. A title without a field: one message naming its display name and
// listing every field a line, nothing completed, False. A failure (no data source): the grid's box
// titled "Error", True. False otherwise.
bool SetDefaultTitles(const ClsGridTitles& titles, datasource::ClsRecordset* dataSource);

// Whether some title shows FieldName: its Name, or for a currency field its symbol field, equals
// FieldName exactly. A title that names no field is the caller's error.
[[nodiscard]] qv::Result<bool> IsDisplayField(const ClsGridTitles& titles, datasource::ClsRecordset* dataSource,
                                              const QString& FieldName);

} // namespace qv::grid
