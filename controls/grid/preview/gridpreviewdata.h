// Data sources for looking at the grid: the currency list of a sales database under the currency
// picker's titles from the local title table, and a table of 20 fields of every kind the grid
// paints, filled with as many rows as asked (also what the grid benchmark measures).
#pragma once

#include "clsrecordset.h"
#include "grid.h"

#include <QString>

namespace qv::grid::preview {

// Builds a sales database from the server schema at databasePath (the file must not exist yet).
// Answers an empty text when done, else why not.
[[nodiscard]] QString createSalesDatabase(const QString& databasePath);

// Binds grid to rs reading TURCURRENCY of the sales database, titled by the "PickCurrency" rows of
// the local database's ViewTitles, and opens it. Answers an empty text when done, else why not.
[[nodiscard]] QString openCurrencies(datasource::ClsRecordset& rs, Grid& grid, const QString& salesDatabase,
                                     const QString& localDatabase);

inline constexpr int kMixedFields = 20;

// Gives rs the 20 mixed fields (and their currency symbol field) with rows rows of values, and
// grid a title for each field; then binds and opens it.
void fillMixedTable(datasource::ClsRecordset& rs, Grid& grid, qint32 rows);

} // namespace qv::grid::preview
