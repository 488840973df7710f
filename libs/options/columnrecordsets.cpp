// Each level's caption look-up is read once and kept as a table by names, so a source row costs no
// query; names are compared as values, so an apostrophe or a percent sign in a name is just a letter.
#include "columnrecordsets.h"

#include "mdlprocess.h"
#include "storesql.h"

#include "db/connection.h"

#include <QHash>

#include <algorithm>

namespace qv::options {
namespace columnrows {
namespace {

// Keeps the fields in the order written. That order counts, because copyRow matches source columns
// to fields by position.
QList<FieldInfo> fieldsOf(std::initializer_list<std::pair<const char*, VarType>> fields)
{
    QList<FieldInfo> out;
    for (const auto& [name, type] : fields)
        out << FieldInfo{QString::fromLatin1(name), type, 0, true};
    return out;
}

} // namespace

// One flat row per title and list, 13 fields, with the title's values repeated on each of its
// lists. Moving or inserting a field also changes which source column lands in it. A name
// containing "Caption_" marks a field that is filled from the local tables instead of the source.
QList<FieldInfo> titleListFields()
{
    return fieldsOf({{"TitleName", VarType::String}, {"TitleID", VarType::Long}, {"TitleCaption_C", VarType::String},
                     {"TitleCaption_E", VarType::String}, {"TitleVisible", VarType::Boolean}, {"TitleOrder", VarType::Long},
                     {"ListName", VarType::String}, {"ListID", VarType::Long}, {"ListCaption_C", VarType::String},
                     {"ListCaption_E", VarType::String}, {"ListVisible", VarType::Boolean},
                     {"DefaultVisible", VarType::Boolean}, {"ListOrder", VarType::Long}});
}

// One row per sub-list, carrying its title and parent list along. There is no title id here, so
// rows are tied to a title by TitleName. The field order is bound to the source's columns as in
// titleListFields.
QList<FieldInfo> listSonFields()
{
    return fieldsOf({{"TitleName", VarType::String}, {"ListName", VarType::String}, {"ListID", VarType::Long},
                     {"ListCaption_C", VarType::String}, {"ListCaption_E", VarType::String},
                     {"ListVisible", VarType::Boolean}, {"ListOrder", VarType::Long}, {"ListSonName", VarType::String},
                     {"ListSonID", VarType::Long}, {"ListSonCaption_C", VarType::String},
                     {"ListSonCaption_E", VarType::String}, {"ListSonVisible", VarType::Boolean},
                     {"ListSonOrder", VarType::Long}});
}

Variant emptyValueOf(VarType type)
{
    switch (type) {
    case VarType::Long:
        return Variant::fromLong(0);
    case VarType::Boolean:
        return Variant::fromBoolean(false);
    default:
        return Variant::fromString(QString());
    }
}

// A missing value becomes the type's empty value and is not an error, so a Null order turns into 0
// and sorts ahead of 1. A value that is present but does not convert fails instead of being
// replaced.
Result<Variant> asFieldType(const Variant& value, VarType type)
{
    if (value.isMissing())
        return emptyValueOf(type);
    switch (type) {
    case VarType::Long: {
        const Result<qint32> n = value.toLong();
        if (!n.ok())
            return n.error();
        return Variant::fromLong(n.value());
    }
    case VarType::Boolean: {
        const Result<bool> b = value.toBoolean();
        if (!b.ok())
            return b.error();
        return Variant::fromBoolean(b.value());
    }
    default:
        return Variant::fromString(value.displayText());
    }
}

// Returns row indexes in recordset order for rows that meet all the conditions. The comparison is
// exact, including case. With no conditions each row matches.
QList<int> rowsWhere(const Recordset& rs, const NameCondition& names)
{
    QList<std::pair<int, QString>> columns;
    // Field positions are looked up once, ahead of the row loop. An unknown field gives a negative
    // index, which the test below turns into no match for any row.
    for (const auto& [field, value] : names)
        columns << std::pair{rs.fieldIndex(field), value};
    QList<int> rows;
    for (int row = 0; row < rs.recordCount(); ++row) {
        const bool match = std::all_of(columns.begin(), columns.end(), [&](const auto& c) {
            return c.first >= 0 && storesql::textOf(rs.value(row, c.first)) == c.second;
        });
        if (match)
            rows << row;
    }
    return rows;
}

// Sorts the given rows by their order number and drops those outside bounds. For example, rows 4,
// 7, 9 with orders 2, 1, 2, all within bounds, come back as 7, 4, 9.
QList<int> byOrder(const Recordset& rs, const QList<int>& rows, const QString& orderField, const OrderBounds& bounds)
{
    const int column = rs.fieldIndex(orderField);
    QList<std::pair<qint32, int>> placed;
    for (int row : rows) {
        // An absent order column or an unreadable number counts as 0, and that 0 must still pass
        // the bounds check.
        const qint32 order = column < 0 ? 0 : storesql::longOf(rs.value(row, column)).valueOr(0);
        if (bounds.contains(order))
            placed << std::pair{order, row};
    }
    // The sort has to be stable so that rows with equal order numbers keep the sequence in which
    // they were passed in.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<int> out;
    for (const auto& p : placed)
        out << p.second;
    return out;
}

// The field must exist in rs: unlike rowsWhere, this reader and the two after it hand the index on
// without checking it.
QString text(const Recordset& rs, int row, const QString& field)
{
    return storesql::textOf(rs.value(row, rs.fieldIndex(field)));
}

// A value that cannot be read as a number gives 0, so the caller cannot tell it from a stored 0.
qint32 number(const Recordset& rs, int row, const QString& field)
{
    return storesql::longOf(rs.value(row, rs.fieldIndex(field))).valueOr(0);
}

// Missing and unconvertible values both read as false.
bool flag(const Recordset& rs, int row, const QString& field)
{
    const Variant v = rs.value(row, rs.fieldIndex(field));
    return !v.isMissing() && v.toBoolean().valueOr(false);
}

} // namespace columnrows

namespace MdlPublicFunction {
namespace {

using storesql::Captions;

// The names must be given in the order of the caption query's leading columns: title, then list,
// then sub-list.
QString keyOf(std::initializer_list<QString> names)
{
    return storesql::captionKey(QStringList(names));
}

// nameCount is how many leading columns of the query form the key; the two columns after them are
// the Chinese and English captions.
Result<Captions> captionsOf(db::Connection& conn, const QString& sql, int nameCount)
{
    return storesql::captionsOf(conn, sql, {}, nameCount);
}

// Copies a source row into a new row of out by position, leaving the caption fields empty.
Status copyRow(const Recordset& source, int row, Recordset& out, int& added)
{
    const QList<FieldInfo> fields = out.fields();
    // A narrower source is accepted and its absent trailing fields get empty values. A wider one
    // is refused, since its extra columns have no field to go to.
    if (source.fieldCount() > fields.size())
        return ErrorInfo::make(err::ArgumentsOutOfRange, QStringLiteral("The source has more columns than the column tree"));
    QList<Variant> values;
    for (int i = 0; i < fields.size(); ++i) {
        // A caption field still uses up its position. In a title row, source columns 2 and 3
        // (counted from 0) are skipped and column 4 goes to TitleVisible, so the source must carry
        // something in the caption places.
        const bool caption = fields[i].name.contains(QLatin1String("Caption_"));
        if (caption || i >= source.fieldCount()) {
            values << columnrows::emptyValueOf(fields[i].type);
            continue;
        }
        const Result<Variant> v = columnrows::asFieldType(source.value(row, i), fields[i].type);
        if (!v.ok())
            return v.error();
        values << v.value();
    }
    if (const Status s = out.appendRow(values); !s.ok())
        return s;
    // The new row is the last one; callers need its index to read the names back and set the
    // captions.
    added = out.recordCount() - 1;
    return {};
}

// Takes the field names as parameters so that the same code serves titles, lists and sub-lists.
// The pair holds Chinese first, English second.
void setCaptions(Recordset& rs, int row, const char* chineseField, const char* englishField,
                 const std::pair<QString, QString>& captions)
{
    (void)rs.setValue(row, rs.fieldIndex(QString::fromLatin1(chineseField)), Variant::fromString(captions.first));
    (void)rs.setValue(row, rs.fieldIndex(QString::fromLatin1(englishField)), Variant::fromString(captions.second));
}

// Fills the title and list rows first, then the sub-lists. An error returns at once, possibly with
// titleList complete and listSon untouched or half filled; the caller cleans up both.
Status build(db::Connection& conn, const Recordset& titleSource, const Recordset& sonSource, Recordset& titleList,
             Recordset& listSon)
{
    using columnrows::text;
    // Assigning a fresh recordset discards whatever rows and fields the caller's object held.
    titleList = Recordset(columnrows::titleListFields());
    const Result<Captions> titles =
        captionsOf(conn, QStringLiteral("Select TitleName,TitleNameChinese,TitleNameEnglish From BarTitle Order By TitleID ASC"), 1);
    if (!titles.ok())
        return titles.error();
    // List names are keyed together with their title, so a list name used under two titles gets
    // the right caption for each. The result serves both loops below.
    const Result<Captions> lists = captionsOf(
        conn,
        QStringLiteral("Select a.TitleName,b.ListName,b.ListNameChinese,b.ListNameEnglish From BarTitle a, BarList b "
                       "Where a.TitleID=b.TitleID Order By a.TitleID ASC,b.ListID ASC"),
        2);
    if (!lists.ok())
        return lists.error();
    for (int row = 0; row < titleSource.recordCount(); ++row) {
        int added = -1;
        if (const Status s = copyRow(titleSource, row, titleList, added); !s.ok())
            return s;
        // The names are read back from the copied row, not from the source, so the look-up uses
        // the converted text and does not depend on the source's field names.
        const QString title = text(titleList, added, QStringLiteral("TitleName"));
        const QString list = text(titleList, added, QStringLiteral("ListName"));
        // A name without a local row gets a default pair, which leaves both captions empty and
        // keeps the row.
        setCaptions(titleList, added, "TitleCaption_C", "TitleCaption_E", titles.value().value(keyOf({title})));
        setCaptions(titleList, added, "ListCaption_C", "ListCaption_E", lists.value().value(keyOf({title, list})));
    }

    listSon = Recordset(columnrows::listSonFields());
    // BarList is joined to itself: b is the parent list and c the sub-list whose ParentID points
    // to it. The key therefore has three names, and a sub-list name may recur under another list
    // or title.
    const Result<Captions> sons = captionsOf(
        conn,
        QStringLiteral("Select a.TitleName,b.ListName,c.ListName,c.ListNameChinese,c.ListNameEnglish "
                       "From BarTitle a,BarList b,BarList c Where b.ListID=c.ParentID And b.TitleID=a.TitleID "
                       "Order By b.ListID ASC,c.ListID ASC"),
        3);
    if (!sons.ok())
        return sons.error();
    for (int row = 0; row < sonSource.recordCount(); ++row) {
        int added = -1;
        if (const Status s = copyRow(sonSource, row, listSon, added); !s.ok())
            return s;
        const QString title = text(listSon, added, QStringLiteral("TitleName"));
        const QString list = text(listSon, added, QStringLiteral("ListName"));
        const QString son = text(listSon, added, QStringLiteral("ListSonName"));
        setCaptions(listSon, added, "ListCaption_C", "ListCaption_E", lists.value().value(keyOf({title, list})));
        setCaptions(listSon, added, "ListSonCaption_C", "ListSonCaption_E", sons.value().value(keyOf({title, list, son})));
    }
    return {};
}

} // namespace

// Returns 0 on success and -1 on failure. BaseConn is only used for the caption queries and stays
// open.
qint16 BuildColumnRecordsets(db::Connection& BaseConn, const Recordset& TitleListSource, const Recordset& ListSonSource,
                             Recordset& TitleListRecordset, Recordset& ListSonRecordset)
{
    const Status done = build(BaseConn, TitleListSource, ListSonSource, TitleListRecordset, ListSonRecordset);
    if (done.ok())
        return 0;
    // Both recordsets are closed, even if just one was affected, so the caller never goes on with
    // a partly built tree. This happens before the message is shown.
    TitleListRecordset.close();
    ListSonRecordset.close();
    MdlProcess::ShowErrorMessage(storesql::withSource(done.error(), QStringLiteral("BuildColumnRecordsets")));
    return -1;
}

} // namespace MdlPublicFunction
} // namespace qv::options
