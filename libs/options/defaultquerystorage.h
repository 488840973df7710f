// The option store's routines behind the Default query page. A screen is a list of the column bar
// that is no list's parent, under its title; each of the user's screens may name one of the user's
// saved queries of that title (T_PQUERY) as the query it opens with (T_PVBUTTON.F_DEFQUERYID).
#pragma once

#include "recordset.h"

#include <QString>
#include <QtGlobal>

namespace qv::db {
class Connection;
}

namespace qv::options {

class OptionDataCenter;

namespace MdlPublicFunction {

// Fills, in this order: the screens (TitleID, TitleLabel_C, TitleLabel_E, ListID, ListLabel_C,
// ListLabel_E; one row per server screen by title id, then list id; labels from the local tables
// matched by internal name, empty when none), the user's saved queries (TitleID, QueryID, QueryName;
// by TitleID) and the user's choices (TitleID, ListID, DefaultQueryID, DefaultQueryName; the name
// Null when the query is gone). -1 after the error was shown, the three answers closed.
[[nodiscard]] qint16 GetSvrValDefaultQuery(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn,
                                           Recordset& t_rsScreens, Recordset& t_rsQueries, Recordset& t_rsDefaults);
// Runs inside the caller's transaction: sets the screen's default query (empty: none, stored as
// Null). A query chosen for a screen the user has no T_PVBUTTON row of inserts that row (and the
// title's T_PHBUTTON row when it is missing too). On failure the transaction is rolled back, the
// error shown, and -1 answered.
[[nodiscard]] qint16 SaveValDefaultQueryToSvr(OptionDataCenter& t_DataCenter, qint32 t_TitleID, qint32 t_ListID,
                                              const QString& t_DefaultQueryID);

} // namespace MdlPublicFunction
} // namespace qv::options
