// MdlProcessQueryOperate, the store of saved queries: a user keeps the criteria and sort order of a
// data source under a name, per column-bar title (T_PQUERY with one T_PQRFIELD row per field of the
// data source), and each column-bar list may name one of them as its default (T_PVBUTTON). Every
// operation takes the session and the title name (SYSTBLHBUTTON.F_HBUTTONNAME, e.g. "Accounts"),
// looks the title's id up again, works on the rows of the session's user only and answers 0 or -1.
// Writes of more than one row run in one server transaction, rolled back on any failure; values go
// into the SQL text only as literals of the literal helper. SaveQuery, SaveQueryAs, DeleteQuery and
// GetDefaultQuery show their failures in the information window (captioned with the error's
// source); ReadQuery and GetQueryInfo fail silently and leave the reaction to their callers.
#pragma once

#include "recordset.h"

#include <QString>

namespace qv::proxy {
class DataCenter;
}
namespace qv::datasource {
class ClsRecordset;
}

namespace qv::client::MdlProcessQueryOperate {

// Error numbers of the store (the text tells them apart).
inline constexpr quint32 kUnknownListError = 0x80040001u;
inline constexpr quint32 kStoreError = 0x80040003u;

// Saves the data source's field set, sort order and every field's criterion (empty ones included)
// under the name, cut to the declared width of F_QUERYNAME; a query of that name (compared as the
// database compares texts) is overwritten in place and keeps its key, so lists keep it as default.
[[nodiscard]] qint16 SaveQuery(proxy::DataCenter& dc, const QString& titleName, const QString& queryName,
                               datasource::ClsRecordset& dataSource);
// Saves as a new query with a new key; a query of that name is replaced after the user confirmed
// (the replaced query stops being any list's default). The user's Cancel answers -1 silently.
[[nodiscard]] qint16 SaveQueryAs(proxy::DataCenter& dc, const QString& titleName, const QString& queryName,
                                 datasource::ClsRecordset& dataSource);
// Loads a query saved from the same field set: the saved sort slots that are set, then every
// field's criterion emptied and the saved ones set. Runs nothing and leaves the edit state alone.
[[nodiscard]] qint16 ReadQuery(proxy::DataCenter& dc, const QString& titleName, const QString& queryName,
                               datasource::ClsRecordset& dataSource);
// Deletes the query with its criteria and clears it as the default of every list of the title;
// a name without a query is success.
[[nodiscard]] qint16 DeleteQuery(proxy::DataCenter& dc, const QString& titleName, const QString& queryName);
// Every T_PQUERY column of the user's queries of the title, whatever their field set.
[[nodiscard]] qint16 GetQueryInfo(proxy::DataCenter& dc, const QString& titleName, Recordset& queries);
// The name of the list's default query; queryName is left as passed when the list has none, and
// emptied on failure.
[[nodiscard]] qint16 GetDefaultQuery(proxy::DataCenter& dc, const QString& titleName, const QString& listName,
                                     QString& queryName);

} // namespace qv::client::MdlProcessQueryOperate
