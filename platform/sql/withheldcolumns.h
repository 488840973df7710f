// A client's SELECT * (or T.*) over a table with columns it may not read names that table's other
// columns one by one instead: a tree edit made before the statement is written, so the same SELECT
// reads the same columns on every back-end (a database role that withholds a column refuses the whole
// of a SELECT * rather than leaving the column out). The edit reaches every select of the statement
// (sub-selects, derived tables, unions) and walks the tree with work lists, never by recursion.
#pragma once

#include "ast.h"
#include "catalogue.h"

#include <QString>

#include <functional>

namespace qv::sql {

// True for a column of a table (both as the catalogue names them) that the reader may not read.
using WithheldColumn = std::function<bool(const QString& table, const QString& column)>;

// Expands, in place, each * and T.* that covers a table with a withheld column into the source's
// readable columns (qualified by the name the source is known by); the other sources of the same *
// stay as S.*. A star that covers no such table is left as written.
void withholdColumns(Statement& statement, const Catalogue& catalogue, const WithheldColumn& withheld);

} // namespace qv::sql
