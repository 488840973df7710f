// The option store's column tree: the default tree of the local column bar (BarTitle, BarList) with
// the server's button ids found by name, the user's own tree from the server (T_PHBUTTON for titles,
// T_PVBUTTON for lists and sub-lists), the writer of the user's tree, and the column bar model built
// from the user's rows.
#pragma once

#include "columnrecordsets.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace qv::columnbar {
class ClsColumns;
}

namespace qv::db {
class Connection;
}

namespace qv::options {

class OptionDataCenter;
class clsMainOptionColumns;

namespace MdlPublicFunction {

// The local default tree. Ids are the server's, found by the title's and list's names (0 where the
// server lacks the pair; a title without lists takes its title's id by name). A level without rows
// has empty bounds; a BarTitle without places is a bilingual error. On success ColumnsFromDefaults
// turns true; on failure the error has been shown and -1 is answered.
[[nodiscard]] qint16 GetDefValColumnsVisible(OptionDataCenter& DataCenter, db::Connection& BaseConn, ColumnTree& Tree);
// The signed-in user's tree with local captions. -1 without a message when the user has no title
// rows or a read fails (a failure to build the recordsets is shown); a level without rows is no
// failure, only empty bounds.
[[nodiscard]] qint16 GetSvrValColumnsVisible(OptionDataCenter& DataCenter, db::Connection& BaseConn, ColumnTree& Tree);

// Runs inside the caller's transaction. Deletes all of the user's title and list rows and inserts
// them again from the records in order, looking each row up before its insert: a title row at each
// record that starts a new title, a list row for each child record (no sub-list name), a sub-list
// row under its list for each chart record; ids of 0 and rows already written are passed over. The
// rows carry no start-up flag and no default query. On failure the transaction is rolled back, the
// error shown, and -1 answered.
// step, when given, hears the title caption of each record before it is written.
[[nodiscard]] qint16 SaveValsColumnsToSvr(OptionDataCenter& t_DataCenter, const clsMainOptionColumns& t_Columns,
                                          const std::function<void(const QString&)>& step = {});

// Fills t_ColumnsBar (emptied first) with the signed-in user's titles and lists in the user's order,
// captions in the library's language from the local database file at ConnectionString. -1 without
// a message when the user has no title rows; any other failure is shown and answers -1, leaving what
// was added so far.
[[nodiscard]] qint16 ReadColumnsBarFromSvr(const QString& ConnectionString, OptionDataCenter& t_DataCenter,
                                           columnbar::ClsColumns& t_ColumnsBar);

} // namespace MdlPublicFunction
} // namespace qv::options
