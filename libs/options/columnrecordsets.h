// The in-memory column tree that the Column page edits: two detached recordsets of 13 fields each,
// changed in place, walked through the rows of one title (or one list) in the order of a position
// field, and the least and greatest position on each of the three levels.
//
// TitleList (titles with their first-level lists): TitleName, TitleID, TitleCaption_C,
// TitleCaption_E, TitleVisible, TitleOrder, ListName, ListID, ListCaption_C, ListCaption_E,
// ListVisible, DefaultVisible, ListOrder; a title without lists has one row with empty list fields.
// ListSon (lists with their sub-lists): TitleName, ListName, ListID, ListCaption_C, ListCaption_E,
// ListVisible, ListOrder, ListSonName, ListSonID, ListSonCaption_C, ListSonCaption_E,
// ListSonVisible, ListSonOrder. Texts are String, ids and positions Long, flags Boolean; no cell
// holds Null. Rows are tied together by name, never by id.
#pragma once

#include "recordset.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <utility>

namespace qv::db {
class Connection;
}

namespace qv::options {

// A level's positions; a level without rows has empty bounds (least above greatest), so its walk
// takes nothing.
struct OrderBounds {
    qint32 least = 1;
    qint32 greatest = 0;
    [[nodiscard]] bool isEmpty() const { return least > greatest; }
    [[nodiscard]] bool contains(qint32 order) const { return order >= least && order <= greatest; }
};

struct ColumnTree {
    Recordset TitleList;
    Recordset ListSon;
    OrderBounds Titles;
    OrderBounds Lists;
    OrderBounds ListSons;
};

namespace columnrows {

[[nodiscard]] QList<FieldInfo> titleListFields();
[[nodiscard]] QList<FieldInfo> listSonFields();

// The empty value of a field's type: 0, empty text or False.
[[nodiscard]] Variant emptyValueOf(VarType type);
// A source value as the field's type, the empty value for Null or Empty.
[[nodiscard]] Result<Variant> asFieldType(const Variant& value, VarType type);

// The rows whose named text fields equal the given values, compared as values (no pattern, no
// quoting), in row order. An empty condition list takes every row.
using NameCondition = QList<std::pair<QString, QString>>;
[[nodiscard]] QList<int> rowsWhere(const Recordset& rs, const NameCondition& names);
// Of rows, those whose position field lies within bounds, by ascending position; rows of one
// position keep their order.
[[nodiscard]] QList<int> byOrder(const Recordset& rs, const QList<int>& rows, const QString& orderField,
                                 const OrderBounds& bounds);

[[nodiscard]] QString text(const Recordset& rs, int row, const QString& field);
[[nodiscard]] qint32 number(const Recordset& rs, int row, const QString& field);
[[nodiscard]] bool flag(const Recordset& rs, int row, const QString& field);

} // namespace columnrows

namespace MdlPublicFunction {

// Builds both recordsets from the user's rows as the server answered them (columns by position as
// the recordsets' fields; the caption columns are ignored): every value converted to its field's
// type, a missing one the empty value; captions in both languages from the local tables (a title's
// from BarTitle by name, a list's from BarList by its title's and its own name, a sub-list's by the
// three names), empty text for a name the local tables lack. The outputs are replaced; on failure
// both are closed, the error shown and -1 answered.
[[nodiscard]] qint16 BuildColumnRecordsets(db::Connection& BaseConn, const Recordset& TitleListSource,
                                           const Recordset& ListSonSource, Recordset& TitleListRecordset,
                                           Recordset& ListSonRecordset);

} // namespace MdlPublicFunction
} // namespace qv::options
