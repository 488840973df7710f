// The option store's writer of the user's column tree: the rows of the Column page written as the
// user's T_PHBUTTON (titles) and T_PVBUTTON (lists and their sub-lists) rows.
#pragma once

#include <QtGlobal>

namespace qv::options {

class OptionDataCenter;
class clsMainOptionColumns;

namespace MdlPublicFunction {

// Runs inside the caller's transaction. Deletes all of the user's title and list rows and inserts
// them again from the records in order: a title row at each record that starts a new title, a list
// row for each child record (no sub-list name), a sub-list row under its list for each chart
// record; ids of 0 and rows already written are passed over. The rows carry no start-up flag and no
// default query. On failure the transaction is rolled back, the error shown, and -1 answered.
[[nodiscard]] qint16 SaveValsColumnsToSvr(OptionDataCenter& t_DataCenter, const clsMainOptionColumns& t_Columns);

} // namespace MdlPublicFunction
} // namespace qv::options
