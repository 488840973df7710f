// The column tree between the local column bar, the user's server rows and the Column page. Names
// reach server SQL only as quoted literals and local SQL only as parameters; ids found by name are
// matched in memory, the first answer row of a name pair winning. Every write runs inside the
// dialog's transaction, whose rollback undoes a half-written tree.
#include "columnstorage.h"

#include "mdlprocess.h"
#include "optiondatacenter.h"
#include "optionrecords.h"
#include "optionstate.h"
#include "optiontexts.h"
#include "storesql.h"

#include "clscolumns.h"
#include "db/connection.h"

#include <QHash>

#include <optional>

namespace qv::options::MdlPublicFunction {
namespace {

using storesql::numberLiteral;
using storesql::openServer;
using storesql::textOf;

// Code for the failures raised here rather than by a database: a BarTitle without positions and a
// failed BuildColumnRecordsets.
constexpr quint32 kConsistencyError = 0xFFFFFFFFu; // -1

// SQL text for a flag column. SaveValsColumnsToSvr also uses flag(false) as a plain 0 for the
// parent id of a first-level list.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Turns the data center's numeric answer into a Status. Only a negative answer is a failure, so a
// delete that finds nothing to remove and answers 0 passes. ErrInfo is read straight after the
// failing call, before another call on dc.
Status answered(OptionDataCenter& dc, qint32 answer)
{
    if (answer < 0)
        return dc.ErrInfo();
    return {};
}

// The bounds of an aggregate answer (MinDefaultOrder, MaxDefaultOrder); no value means no row of
// that level.
Result<std::optional<OrderBounds>> boundsOf(const Result<Recordset>& answer)
{
    // The parameter is the whole Result, so a query can be passed in directly and its error comes
    // out unchanged. Callers then have three outcomes to handle: an error, no value, or bounds.
    if (!answer.ok())
        return answer.error();
    const Recordset& rs = answer.value();
    // Min and Max without Group By answer one row even when no row matches, so an empty level
    // usually gets past this check and shows up below as a missing value.
    if (rs.recordCount() == 0)
        return std::optional<OrderBounds>();
    const auto bounds = storesql::orderBoundsOf(rs);
    if (!bounds.ok())
        return bounds.error();
    if (!bounds.value())
        return std::optional<OrderBounds>();
    return std::optional<OrderBounds>(OrderBounds{bounds.value()->first, bounds.value()->second});
}

// A level that has no rows walks nothing.
Result<OrderBounds> levelBounds(const Result<Recordset>& answer)
{
    const Result<std::optional<OrderBounds>> b = boundsOf(answer);
    if (!b.ok())
        return b.error();
    // The default OrderBounds is 1 to 0, for which contains() is false for every position. Title
    // levels call boundsOf instead, because there a missing value has a meaning of its own.
    return b.value().value_or(OrderBounds{});
}

// The key of a name pair or triple, a Null name kept apart from every text.
QString nameKey(const QList<Variant>& names)
{
    // A text gets the prefix "=" and a missing value becomes the single character U+0001, with
    // U+001F between the parts. The pair ("File", Null) gives "=File", U+001F, U+0001, while
    // ("File", "") ends in a bare "=". A title without lists has a Null list name on both the
    // local and the server side, so the two rows still match.
    QStringList parts;
    for (const Variant& v : names)
        parts << (v.isMissing() ? QStringLiteral("\x01") : QStringLiteral("=") + v.displayText());
    return parts.join(QChar(0x1F));
}

// A look-up that finds nothing yields a default Ids, whose unset values setId stores as 0.
struct Ids {
    Variant first;
    Variant second;
};

// The two ids of the first answer row of each name combination.
QHash<QString, Ids> idsByNames(const Recordset& rs, const QStringList& nameFields, const QString& firstId,
                               const QString& secondId)
{
    // Field positions are resolved once, before the row loop. firstId and secondId may name the
    // same field, as they do for the map of title ids.
    QList<int> names;
    for (const QString& f : nameFields)
        names << rs.fieldIndex(f);
    const int a = rs.fieldIndex(firstId);
    const int b = rs.fieldIndex(secondId);
    QHash<QString, Ids> out;
    for (int row = 0; row < rs.recordCount(); ++row) {
        QList<Variant> values;
        for (int n : names)
            values << rs.value(row, n);
        const QString key = nameKey(values);
        // QHash::insert would replace an earlier entry, so this check is what lets the first row
        // win. With the title name alone as key, a title with three lists appears in three rows
        // and only the first is kept.
        if (!out.contains(key))
            out.insert(key, Ids{rs.value(row, a), rs.value(row, b)});
    }
    return out;
}

// Copies a local answer into a new recordset of the tree's fields by position; the id fields are
// left for the caller.
Status copyLocal(const Recordset& local, const QList<FieldInfo>& fields, const QStringList& idFields, Recordset& out,
                 const std::function<Status(int localRow, int outRow)>& ids)
{
    // Whatever out held is dropped. If a later row fails, out keeps the rows copied so far, so a
    // caller must not use it after an error.
    out = Recordset(fields);
    for (int row = 0; row < local.recordCount(); ++row) {
        QList<Variant> values;
        for (int i = 0; i < fields.size(); ++i) {
            // Id fields start as 0 and stay so unless the callback sets them. A field beyond the
            // end of a shorter local answer also gets its empty value. Source and target fields
            // are paired by position and names are not compared, so the select list must follow
            // the order of the tree's fields.
            if (idFields.contains(fields[i].name) || i >= local.fieldCount()) {
                values << columnrows::emptyValueOf(fields[i].type);
                continue;
            }
            // Outer joins leave Null in the list columns of a title without lists; the conversion
            // makes these empty text, 0 or False, which keeps the rule that no cell of the tree
            // holds Null.
            const Result<Variant> v = columnrows::asFieldType(local.value(row, i), fields[i].type);
            if (!v.ok())
                return v.error();
            values << v.value();
        }
        if (const Status s = out.appendRow(values); !s.ok())
            return s;
        // The callback runs after the append because it writes into the new row by index, and that
        // row is the last one.
        if (const Status s = ids(row, out.recordCount() - 1); !s.ok())
            return s;
    }
    return {};
}

// A missing id becomes 0, the mark for a button the server lacks. A value that cannot be converted
// to Long is an error and ends the whole read.
Status setId(Recordset& rs, int row, const char* field, const Variant& value)
{
    const Result<Variant> id = columnrows::asFieldType(value, VarType::Long);
    if (!id.ok())
        return id.error();
    return rs.setValue(row, rs.fieldIndex(QString::fromLatin1(field)), id.value());
}

// Common start of the three local bounds queries. The trailing space separates it from the From
// clause that follows, and the two aliases are the column names the bounds reader expects.
const QString kBounds = QStringLiteral("Select Min(DefaultOrder) As MinDefaultOrder, Max(DefaultOrder) As MaxDefaultOrder ");

// Fills the tree step by step, so after an error it may be partly filled. Structure, positions and
// captions come from the local database; the server contributes only the ids.
Status readDefaults(OptionDataCenter& dc, db::Connection& conn, ColumnTree& tree)
{
    const Result<std::optional<OrderBounds>> titleBounds = boundsOf(conn.query(kBounds + QStringLiteral("From BarTitle")));
    if (!titleBounds.ok())
        return titleBounds.error();
    // An empty title level is an error here, unlike the list levels, since without titles there is
    // no default tree to show. The message language is chosen by testing whether option text 0 is
    // Chinese.
    if (!titleBounds.value())
        return ErrorInfo{kConsistencyError, QStringLiteral("GetDefValColumnsVisible"),
                         isChineseWord(optionText(0)) ? QStringLiteral("本地数据库中栏目的排列顺序错误！")
                                                      : QStringLiteral("The sequences of titles in local database are error!")};
    const Result<OrderBounds> listBounds =
        levelBounds(conn.query(kBounds + QStringLiteral("From BarList Where ( ParentID Is NULL Or ParentID = 0 )")));
    if (!listBounds.ok())
        return listBounds.error();
    tree.Titles = *titleBounds.value();
    tree.Lists = listBounds.value();

    // The parent filter sits inside the joined subquery, so a title with no first-level list still
    // answers one row, with Null list fields.
    const Result<Recordset> serverTitles = openServer(
        dc, QStringLiteral("select a.F_HBUTTONID As TitleID ,a.F_HBUTTONNAME As TitleName ,b.F_VBUTTONID As ListID ,"
                           "b.F_VBUTTONNAME As ListName from SYSTBLHBUTTON a left outer join ( Select * From SYSTBLVBUTTON "
                           "Where F_PVBUTTONID Is Null or F_PVBUTTONID=0 ) b on a.F_HBUTTONID = b.F_HBUTTONID "
                           "order by a.F_HBUTTONNAME ASC,b.F_VBUTTONNAME ASC"));
    if (!serverTitles.ok())
        return serverTitles.error();
    const auto pairIds = idsByNames(serverTitles.value(), {QStringLiteral("TitleName"), QStringLiteral("ListName")},
                                    QStringLiteral("TitleID"), QStringLiteral("ListID"));
    // A title's own id by name, for a local title whose lists the server pairs otherwise.
    const auto titleIds = idsByNames(serverTitles.value(), {QStringLiteral("TitleName")}, QStringLiteral("TitleID"),
                                     QStringLiteral("TitleID"));
    // The columns stand in the order of titleListFields, as copyLocal requires. The local TitleID
    // serves the join to BarList; the id columns themselves are not copied, since the tree takes
    // the server's ids.
    const Result<Recordset> localTitles = conn.query(QStringLiteral(
        "Select BarTitle.TitleName As TitleName,BarTitle.TitleID As TitleID,BarTitle.TitleNameChinese As TitleCaption_C,"
        "BarTitle.TitleNameEnglish As TitleCaption_E,BarTitle.Visible As TitleVisible,BarTitle.DefaultOrder As TitleOrder,"
        "TempBarList.ListName As ListName,TempBarList.ListID As ListID,TempBarList.ListNameChinese As ListCaption_C,"
        "TempBarList.ListNameEnglish As ListCaption_E,TempBarList.Visible As ListVisible, TempBarList.DefaultVisible As "
        "DefaultVisible, TempBarList.DefaultOrder As ListOrder From BarTitle Left Outer Join ( Select * From BarList Where "
        "BarList.ParentID = 0 ) TempBarList On BarTitle.TitleID=TempBarList.TitleID Order By TitleName ASC,ListName ASC"));
    if (!localTitles.ok())
        return localTitles.error();
    const Recordset& lt = localTitles.value();
    const int ltTitle = lt.fieldIndex(u"TitleName");
    const int ltList = lt.fieldIndex(u"ListName");
    if (const Status s = copyLocal(lt, columnrows::titleListFields(), {QStringLiteral("TitleID"), QStringLiteral("ListID")},
                                   tree.TitleList,
                                   [&](int localRow, int outRow) -> Status {
                                       // The names are read from the local answer and not from the
                                       // new tree row, where a Null list name has already become
                                       // empty text. Its key would then be "=" instead of U+0001
                                       // and would miss the server's Null.
                                       const Variant title = lt.value(localRow, ltTitle);
                                       const auto found = pairIds.constFind(nameKey({title, lt.value(localRow, ltList)}));
                                       if (found != pairIds.cend()) {
                                           if (const Status t = setId(tree.TitleList, outRow, "TitleID", found->first); !t.ok())
                                               return t;
                                           return setId(tree.TitleList, outRow, "ListID", found->second);
                                       }
                                       // The title is known by name but not with this list, so
                                       // only TitleID is set and ListID stays 0. If the server
                                       // lacks the title as well, the default Ids makes TitleID 0
                                       // too.
                                       return setId(tree.TitleList, outRow, "TitleID",
                                                    titleIds.value(nameKey({title})).first);
                                   });
        !s.ok())
        return s;

    // A ParentID above 0 marks a sub-list. Having none is normal and leaves the level with empty
    // bounds.
    const Result<OrderBounds> sonBounds = levelBounds(conn.query(kBounds + QStringLiteral("From BarList Where ParentID > 0")));
    if (!sonBounds.ok())
        return sonBounds.error();
    tree.ListSons = sonBounds.value();
    // SYSTBLVBUTTON is joined to itself: a is the list and b its sub-list. These are inner joins,
    // so lists without sub-lists do not appear and every key built from the answer has a sub-list
    // name.
    const Result<Recordset> serverSons = openServer(
        dc, QStringLiteral("select c.F_HBUTTONNAME As TitleName,a.F_VBUTTONID As ListID ,a.F_VBUTTONNAME As ListName ,"
                           "b.F_VBUTTONID As ListSonID ,b.F_VBUTTONNAME As ListSonName from SYSTBLVBUTTON a,SYSTBLVBUTTON b ,"
                           "SYSTBLHBUTTON c Where a.F_VBUTTONID = b.F_PVBUTTONID And a.F_HBUTTONID = c.F_HBUTTONID "
                           "order by a.F_VBUTTONNAME ASC,b.F_VBUTTONNAME ASC"));
    if (!serverSons.ok())
        return serverSons.error();
    const auto sonIds = idsByNames(serverSons.value(),
                                   {QStringLiteral("TitleName"), QStringLiteral("ListName"), QStringLiteral("ListSonName")},
                                   QStringLiteral("ListID"), QStringLiteral("ListSonID"));
    // The outer join keeps BarList rows without children, with Null sub-list columns. No server
    // triple matches such a row, so both of its ids become 0 and its sub-list fields are empty.
    const Result<Recordset> localSons = conn.query(QStringLiteral(
        "Select c.TitleName As TitleName,a.ListName As ListName, a.ListID As ListID, a.ListNameChinese As ListCaption_C, "
        "a.ListNameEnglish As ListCaption_E, a.Visible As ListVisible, a.DefaultOrder As ListOrder,b.ListName As "
        "ListSonName, b.ListID As ListSonID, b.ListNameChinese As ListSonCaption_C, b.ListNameEnglish As ListSonCaption_E, "
        "b.Visible As ListSonVisible, b.DefaultOrder As ListSonOrder From ( BarList a Left Outer Join BarList b On "
        "a.ListID=b.ParentID ) Inner Join BarTitle c On a.TitleID=c.TitleID Order By a.ListName ASC, b.ListName ASC"));
    if (!localSons.ok())
        return localSons.error();
    const Recordset& ls = localSons.value();
    const int lsTitle = ls.fieldIndex(u"TitleName");
    const int lsList = ls.fieldIndex(u"ListName");
    const int lsSon = ls.fieldIndex(u"ListSonName");
    return copyLocal(ls, columnrows::listSonFields(), {QStringLiteral("ListID"), QStringLiteral("ListSonID")}, tree.ListSon,
                     [&](int localRow, int outRow) -> Status {
                         // value() answers a default Ids for an unknown triple, so both ids become
                         // 0 together; here there is no fallback to a list's own id.
                         const Ids ids = sonIds.value(
                             nameKey({ls.value(localRow, lsTitle), ls.value(localRow, lsList), ls.value(localRow, lsSon)}));
                         if (const Status t = setId(tree.ListSon, outRow, "ListID", ids.first); !t.ok())
                             return t;
                         return setId(tree.ListSon, outRow, "ListSonID", ids.second);
                     });
}

// The user's bounds and rows; no value when the user has no title rows.
Result<bool> readServer(OptionDataCenter& dc, db::Connection& conn, ColumnTree& tree)
{
    // The quoted user id goes into every query below, so nothing is read without it.
    const Result<QString> userText = storesql::userLiteral(dc);
    if (!userText.ok())
        return userText.error();
    const QString& u = userText.value();
    const QString bounds =
        QStringLiteral("select Min(a.F_SEQUENCENO) as MinDefaultOrder, Max(a.F_SEQUENCENO) as MaxDefaultOrder ");
    const Result<std::optional<OrderBounds>> titles =
        boundsOf(openServer(dc, bounds + QStringLiteral("from T_PHBUTTON a Where a.F_UID =") + u));
    if (!titles.ok())
        return titles.error();
    // False, as opposed to an error, says that the user has no title rows. The test comes before
    // the first write to tree, which is then left as it was.
    if (!titles.value())
        return false;
    tree.Titles = *titles.value();
    // T_PVBUTTON holds lists and sub-lists together; a Null or 0 parent marks the first level, and
    // the sub-list query further down takes parents above 0.
    const Result<OrderBounds> lists = levelBounds(openServer(
        dc, bounds + QStringLiteral("from T_PVBUTTON a Where a.F_UID = ") + u
                + QStringLiteral(" And ( a.F_PVBUTTONID Is NULL Or a.F_PVBUTTONID = 0 )")));
    if (!lists.ok())
        return lists.error();
    tree.Lists = lists.value();
    // The label fills both caption columns only to keep the later columns in place, because
    // BuildColumnRecordsets reads by position and takes captions from the local tables. The
    // subquery carries F_UID so that the join matches lists of the same user as well as the same
    // title.
    const Result<Recordset> titleSource = openServer(
        dc,
        QStringLiteral(
            "Select a.F_HBUTTONNAME As TitleName,a.F_HBUTTONID As TitleID,a.F_HBUTTONLABEL As TitleCaption_C,"
            "a.F_HBUTTONLABEL As TitleCaption_E, c.F_ISVISIBLE As TitleVisible,c.F_SEQUENCENO As TitleOrder, "
            "d.F_VBUTTONNAME As ListName,d.F_VBUTTONID As ListID,d.F_VBUTTONLABEL As ListCaption_C,d.F_VBUTTONLABEL As "
            "ListCaption_E,d.F_ISVISIBLE As ListVisible,d.F_DEFAULTVISIBLE As DefaultVisible,d.F_SEQUENCENO As ListOrder "
            "From ( T_PHBUTTON c Inner Join SYSTBLHBUTTON a On a.F_HBUTTONID=c.F_HBUTTONID ) Left Outer Join "
            "( Select p.F_UID,p.F_HBUTTONID,p.F_ISVISIBLE,p.F_DEFAULTVISIBLE,p.F_SEQUENCENO,b.F_VBUTTONNAME,b.F_VBUTTONID,"
            "b.F_VBUTTONLABEL From T_PVBUTTON p Inner Join SYSTBLVBUTTON b On b.F_VBUTTONID=p.F_VBUTTONID "
            "Where p.F_PVBUTTONID Is NULL Or p.F_PVBUTTONID=0 ) d On c.F_UID=d.F_UID and c.F_HBUTTONID=d.F_HBUTTONID "
            "Where c.F_UID = ")
            + u + QStringLiteral(" Order By TitleName Asc,ListName Asc"));
    if (!titleSource.ok())
        return titleSource.error();
    const Result<OrderBounds> sons =
        levelBounds(openServer(dc, bounds + QStringLiteral("from T_PVBUTTON a Where a.F_UID = ") + u
                                       + QStringLiteral(" And a.F_PVBUTTONID > 0 ")));
    if (!sons.ok())
        return sons.error();
    tree.ListSons = sons.value();
    // c is the user's row of the list and d the user's row of the sub-list, tied by parent id,
    // user and title. A sub-list is therefore read back only if its list has a row of its own
    // under the same title.
    const Result<Recordset> sonSource = openServer(
        dc,
        QStringLiteral(
            "Select e.F_HBUTTONNAME As TitleName,a.F_VBUTTONNAME As ListName,a.F_VBUTTONID As ListID,a.F_VBUTTONLABEL As "
            "ListCaption_C,a.F_VBUTTONLABEL As ListCaption_E,c.F_ISVISIBLE As ListVisible,c.F_SEQUENCENO As ListOrder,"
            "b.F_VBUTTONNAME As ListSonName,b.F_VBUTTONID As ListSonID,b.F_VBUTTONLABEL As ListSonCaption_C,"
            "b.F_VBUTTONLABEL As ListSonCaption_E,d.F_ISVISIBLE As ListSonVisible,d.F_SEQUENCENO As ListSonOrder "
            "From SYSTBLVBUTTON a,SYSTBLVBUTTON b,T_PVBUTTON c,T_PVBUTTON d,SYSTBLHBUTTON e Where a.F_VBUTTONID=c.F_VBUTTONID "
            "And b.F_VBUTTONID=d.F_VBUTTONID And c.F_HBUTTONID=e.F_HBUTTONID And c.F_UID=d.F_UID And "
            "c.F_HBUTTONID=d.F_HBUTTONID And c.F_VBUTTONID=d.F_PVBUTTONID And c.F_UID=")
            + u + QStringLiteral(" Order By ListName Asc,ListSonName Asc"));
    if (!sonSource.ok())
        return sonSource.error();
    // BuildColumnRecordsets has already shown its error by now. The ErrorInfo made here only marks
    // the read as failed, and GetSvrValColumnsVisible does not show it again.
    if (BuildColumnRecordsets(conn, titleSource.value(), sonSource.value(), tree.TitleList, tree.ListSon) == -1)
        return ErrorInfo::make(kConsistencyError, {}, QStringLiteral("BuildColumnRecordsets"));
    return true;
}

} // namespace

qint16 GetDefValColumnsVisible(OptionDataCenter& DataCenter, db::Connection& BaseConn, ColumnTree& Tree)
{
    const Status done = readDefaults(DataCenter, BaseConn, Tree);
    if (!done.ok()) {
        MdlProcess::ShowErrorMessage(storesql::withSource(done.error(), QStringLiteral("GetDefValColumnsVisible")));
        return -1;
    }
    // Set only once the whole tree has been read; a failed read leaves the flag unchanged.
    setColumnsFromDefaults(true);
    return 0;
}

qint16 GetSvrValColumnsVisible(OptionDataCenter& DataCenter, db::Connection& BaseConn, ColumnTree& Tree)
{
    const Result<bool> read = readServer(DataCenter, BaseConn, Tree);
    // An error and a user without title rows give the same -1, and the error's details are
    // dropped, so a caller cannot tell the two apart. ColumnsFromDefaults is not touched on either
    // path.
    return read.ok() && read.value() ? 0 : -1;
}

qint16 SaveValsColumnsToSvr(OptionDataCenter& t_DataCenter, const clsMainOptionColumns& t_Columns,
                            const std::function<void(const QString&)>& step)
{
    OptionDataCenter& dc = t_DataCenter;
    // The work runs in a lambda called on the spot, so each early return ends up at the one
    // saveAnswer call below.
    const Status done = [&]() -> Status {
        const auto user = [&dc]() { return storesql::userLiteral(dc); };
        // Both tables are emptied for this user before the first insert. Otherwise the look-ups in
        // insertNew would find rows of the previous save and keep their old positions and flags.
        for (const char* table : {"T_PHBUTTON", "T_PVBUTTON"}) {
            const Result<QString> u = user();
            if (!u.ok())
                return u.error();
            if (const Status s = answered(dc, dc.Delete(QString::fromLatin1(table), QStringLiteral("F_UID=") + u.value())); !s.ok())
                return s;
        }
        // Inserts a row unless the look-up finds one (an earlier record of this save wrote it).
        const auto insertNew = [&dc](const QString& lookUp, const QString& table, const QString& fields,
                                     const QStringList& values) -> Status {
            const Result<Recordset> found = openServer(dc, lookUp);
            if (!found.ok())
                return found.error();
            // A row already present counts as success, so the first record that writes a button
            // decides its position and visibility.
            if (found.value().recordCount() > 0)
                return {};
            // The values are ready SQL literals joined as they stand, so one string may fill more
            // than one column.
            return answered(dc, dc.Insert(table, fields, values.join(QStringLiteral(", "))));
        };
        // The eight columns stand in the order in which both value lists below are built; change
        // them together.
        const QString listFields =
            QStringLiteral("F_UID,F_VBUTTONID,F_HBUTTONID,F_PVBUTTONID,F_SEQUENCENO,F_ISVISIBLE,F_DEFAULTVISIBLE,F_ISPRIMARY");
        QString currentTitle;
        qint32 t = 0;
        // Needed because currentTitle starts empty: without it, a first record with an empty title
        // name would not count as a new title.
        bool first = true;
        for (const auto& record : t_Columns.records()) {
            const clsMainOptionColumn& r = *record;
            if (step)
                step(r.TitleCaption);
            const Result<QString> userText = user();
            if (!userText.ok())
                return userText.error();
            const QString& u = userText.value();
            // A new title is recognised by a change of name from one record to the next, and its
            // id is taken from that record for all that follow. Records (File, 7), (File, 0),
            // (Edit, 9) use the ids 7, 7 and 9. Should a title come up again later, the look-up
            // keeps its row from being inserted twice.
            if (first || r.TitleName != currentTitle) {
                first = false;
                currentTitle = r.TitleName;
                t = r.TitleID;
                if (t > 0) {
                    if (const Status s = insertNew(QStringLiteral("Select * From T_PHBUTTON Where F_UID=") + u
                                                       + QStringLiteral(" And F_HBUTTONID=") + numberLiteral(t),
                                                   QStringLiteral("T_PHBUTTON"),
                                                   QStringLiteral("F_UID,F_HBUTTONID,F_SEQUENCENO,F_ISVISIBLE,F_ISPRIMARY"),
                                                   {u, numberLiteral(t), numberLiteral(r.TitlePos), flag(r.TitleVisible), flag(false)});
                        !s.ok())
                        return s;
                }
            }
            // A title the server lacks has no row, so its lists could not be read back under it.
            if (t <= 0)
                continue;
            // The sub-list name alone decides which kind of row the record gives.
            const bool subList = !r.ListSonName.isEmpty();
            const qint32 listId = subList ? r.ListSonID : r.ListID;
            // A sub-list needs its list's id as well: with ListSonID 12 and ListID 0 it is passed
            // over, because a stored parent of 0 would make it read back as a first-level list.
            if (listId <= 0 || (subList && r.ListID <= 0))
                continue;
            // The look-up asks for the table's key, so a list is stored once under its title.
            const QString lookUp = QStringLiteral("Select * From T_PVBUTTON Where F_UID=") + u + QStringLiteral(" And F_VBUTTONID=")
                                   + numberLiteral(listId) + QStringLiteral(" And F_HBUTTONID=") + numberLiteral(t);
            // Sub-list 12 under list 5 of title 7, at position 3 and visible, gives u, 12, 7, 5,
            // 3, 1, 1,0. The last string fills both F_DEFAULTVISIBLE and F_ISPRIMARY, so seven
            // strings cover eight columns. A first-level list stores 0 as its parent, which is
            // what readServer filters on.
            const QStringList values =
                subList ? QStringList{u, numberLiteral(r.ListSonID), numberLiteral(t), numberLiteral(r.ListID),
                                      numberLiteral(r.ListSonPos), flag(r.ListSonVisible), QStringLiteral("1,0")}
                        : QStringList{u, numberLiteral(r.ListID), numberLiteral(t), flag(false), numberLiteral(r.ListPos),
                                      flag(r.ListVisible), flag(r.DefaultVisible), flag(false)};
            if (const Status s = insertNew(lookUp, QStringLiteral("T_PVBUTTON"), listFields, values); !s.ok())
                return s;
        }
        // Without records the save still succeeds and leaves the user no rows, after which
        // GetSvrValColumnsVisible answers -1.
        return {};
    }();
    return storesql::saveAnswer(dc, done, QStringLiteral("SaveValsColumnsToSvr"));
}

} // namespace qv::options::MdlPublicFunction
