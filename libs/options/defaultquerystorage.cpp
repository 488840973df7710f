// Default queries. The screens come from the server's lists; their labels from the local column bar,
// matched by internal name as values (never spliced into SQL). Query ids are written as quoted
// literals.
#include "defaultquerystorage.h"

#include "mdlprocess.h"
#include "optiondatacenter.h"
#include "startupstorage.h"
#include "storesql.h"

#include "db/connection.h"
#include "sqlliteral.h"

#include <QHash>

namespace qv::options::MdlPublicFunction {
namespace {

using storesql::cellOf;
using storesql::longOf;
using storesql::numberLiteral;
using storesql::openServer;
using storesql::textOf;

// Reads what the default query page shows and writes back one choice. Reading joins two sources:
// readScreens takes the screens from the server and looks up their captions in a hash built from
// the local tables, then the user's queries and choices follow from the server. Writing updates
// the user's row of the screen, or inserts one when a query is chosen and no row exists. Both
// entry points run their steps in a lambda that stops at the first error, so the message and the
// -1 are produced in one place.
struct Labels {
    QString titleChinese;
    QString titleEnglish;
    QString listChinese;
    QString listEnglish;
};

// The columns are filled by position, so their order must stay that of the cells readScreens
// passes to appendRow: title id, its two captions, list id, its two captions.
QList<FieldInfo> screenFields()
{
    QList<FieldInfo> fields;
    fields << FieldInfo{QStringLiteral("TitleID"), VarType::Long, 4, true};
    for (const char* name : {"TitleLabel_C", "TitleLabel_E"})
        fields << FieldInfo{QString::fromLatin1(name), VarType::String, 0, true};
    fields << FieldInfo{QStringLiteral("ListID"), VarType::Long, 4, true};
    for (const char* name : {"ListLabel_C", "ListLabel_E"})
        fields << FieldInfo{QString::fromLatin1(name), VarType::String, 0, true};
    return fields;
}

// Runs both queries before building anything, so a failure on either side answers an error and no
// partial list. The server rows decide which screens appear and in what order; a local pair
// without a server row is simply not looked up.
Result<Recordset> readScreens(OptionDataCenter& dc, db::Connection& conn)
{
    // The inner Select keeps only lists that are nobody's parent. Is Not NULL matters there: in
    // SQL, Not In against a set holding a Null is never true, so one list with a Null parent would
    // leave no screens at all. With list 10 and its child 11 under one title, only 11 comes back.
    const Result<Recordset> server = openServer(
        dc, QStringLiteral("Select a.F_HBUTTONID As TitleID,a.F_HBUTTONNAME As TitleName,b.F_VBUTTONID As ListID,"
                           "b.F_VBUTTONNAME As ListName From SYSTBLHBUTTON a ,( Select * From SYSTBLVBUTTON Where F_VBUTTONID "
                           "Not In ( Select Distinct F_PVBUTTONID From SYSTBLVBUTTON Where F_PVBUTTONID Is Not NULL )) b "
                           "Where a.F_HBUTTONID=b.F_HBUTTONID Order By TitleID ASC,ListID ASC"));
    if (!server.ok())
        return server.error();
    // ParentID > 0 does the same job here, keeping both 0 and Null out of the set of parents. The
    // column order counts, because the loop below reads by position: 0 and 3 are the names, 1, 2,
    // 4 and 5 the captions.
    const Result<Recordset> local = conn.query(
        QStringLiteral("Select a.TitleName As TitleName,a.TitleNameChinese As TitleLabel_C,a.TitleNameEnglish As TitleLabel_E,"
                       "b.ListName As ListName,b.ListNameChinese As ListLabel_C,b.ListNameEnglish As ListLabel_E "
                       "From BarTitle a,( Select * From BarList Where ListID Not In ( Select Distinct ParentID From BarList "
                       "Where ParentID > 0 ) ) b Where a.TitleID=b.TitleID Order By a.TitleID ASC,b.ListID ASC"));
    if (!local.ok())
        return local.error();
    // The first local row of each pair of names gives the labels.
    QHash<std::pair<QString, QString>, Labels> labels;
    const Recordset& l = local.value();
    for (int row = 0; row < l.recordCount(); ++row) {
        const Variant title = l.value(row, 0);
        const Variant list = l.value(row, 3);
        // A row with either name Null can form no key and is passed over.
        if (title.isMissing() || list.isMissing())
            continue;
        const std::pair key{title.displayText(), list.displayText()};
        // The check keeps the earlier row, since QHash::insert would replace an existing value.
        // The order by title id and list id thus decides between duplicates.
        if (!labels.contains(key))
            labels.insert(key, Labels{textOf(l.value(row, 1)), textOf(l.value(row, 2)), textOf(l.value(row, 4)),
                                      textOf(l.value(row, 5))});
    }
    Recordset screens(screenFields());
    const Recordset& s = server.value();
    for (int row = 0; row < s.recordCount(); ++row) {
        QList<Variant> cells;
        // Read by column name but kept by position: cells[0] and cells[2] are the ids, cells[1]
        // and cells[3] the names used as the lookup key.
        for (const char* column : {"TitleID", "TitleName", "ListID", "ListName"}) {
            const Result<Variant> cell = cellOf(s, row, QString::fromLatin1(column));
            if (!cell.ok())
                return cell.error();
            cells << cell.value();
        }
        const Result<qint32> titleId = longOf(cells[0]);
        if (!titleId.ok())
            return titleId.error();
        const Result<qint32> listId = longOf(cells[2]);
        if (!listId.ok())
            return listId.error();
        // A missing or empty name on the server matches no local row (the local names are never Null).
        Labels found;
        // An unknown pair answers an empty Labels, so a screen without local captions keeps its
        // row with four empty texts.
        if (!textOf(cells[1]).isEmpty() && !textOf(cells[3]).isEmpty())
            found = labels.value({cells[1].displayText(), cells[3].displayText()});
        if (const Status st = screens.appendRow({Variant::fromLong(titleId.value()), Variant::fromString(found.titleChinese),
                                                 Variant::fromString(found.titleEnglish), Variant::fromLong(listId.value()),
                                                 Variant::fromString(found.listChinese), Variant::fromString(found.listEnglish)});
            !st.ok())
            return st.error();
    }
    return screens;
}

// Turns the data center's answer into a Status: anything below 0 takes the error from ErrInfo,
// while 0 and above count as success.
Status defaultQueryAnswered(OptionDataCenter& dc, qint32 answer)
{
    if (answer < 0)
        return dc.ErrInfo();
    return {};
}

} // namespace

qint16 GetSvrValDefaultQuery(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn, Recordset& t_rsScreens,
                             Recordset& t_rsQueries, Recordset& t_rsDefaults)
{
    t_rsScreens.close();
    t_rsQueries.close();
    t_rsDefaults.close();
    // The answers are gathered in locals and moved to the caller only after all three reads
    // succeeded, so the caller never gets new screens beside missing queries or choices.
    Recordset screens;
    Recordset queries;
    Recordset defaults;
    const Status done = [&]() -> Status {
        const Result<QString> user = storesql::userLiteral(t_DataCenter);
        if (!user.ok())
            return user.error();
        Result<Recordset> readScreensAnswer = readScreens(t_DataCenter, t_BaseConn);
        if (!readScreensAnswer.ok())
            return readScreensAnswer.error();
        screens = std::move(readScreensAnswer).value();
        Result<Recordset> q = openServer(t_DataCenter, QStringLiteral("Select F_HBUTTONID As TitleID,F_QUERYID As QueryID,"
                                                                      "F_QUERYNAME As QueryName From T_PQUERY Where F_UID=")
                                                           + user.value() + QStringLiteral(" Order By TitleID ASC"));
        if (!q.ok())
            return q.error();
        queries = std::move(q).value();
        // The left outer join keeps a choice without a matching query; an inner join would drop
        // that row and with it the stored id.
        Result<Recordset> d = openServer(
            t_DataCenter, QStringLiteral("Select a.F_HBUTTONID As TitleID,a.F_VBUTTONID As ListID,a.F_DEFQUERYID As DefaultQueryID,"
                                         "b.F_QUERYNAME As DefaultQueryName From T_PVBUTTON a left outer join T_PQUERY b on "
                                         "a.F_DEFQUERYID=b.F_QUERYID Where a.F_UID =")
                              + user.value());
        if (!d.ok())
            return d.error();
        defaults = std::move(d).value();
        return {};
    }();
    if (!done.ok()) {
        MdlProcess::ShowErrorMessage(storesql::withSource(done.error(), QStringLiteral("GetSvrValDefaultQuery")));
        return -1;
    }
    t_rsScreens = std::move(screens);
    t_rsQueries = std::move(queries);
    t_rsDefaults = std::move(defaults);
    return 0;
}

qint16 SaveValDefaultQueryToSvr(OptionDataCenter& t_DataCenter, qint32 t_TitleID, qint32 t_ListID, const QString& t_DefaultQueryID)
{
    OptionDataCenter& dc = t_DataCenter;
    const Status done = [&]() -> Status {
        const Result<QString> userText = storesql::userLiteral(dc);
        if (!userText.ok())
            return userText.error();
        const QString& user = userText.value();
        const QString titleId = numberLiteral(t_TitleID);
        const QString listId = numberLiteral(t_ListID);
        // An empty id becomes the bare word NULL; in quotes it would be stored as text instead.
        const QString query = t_DefaultQueryID.isEmpty() ? QStringLiteral("NULL") : sqlliteral::quoteText(t_DefaultQueryID);
        // One condition serves both the lookup and the update, so they cannot address different
        // rows. Title 3 and list 12 give F_HBUTTONID=3 And F_VBUTTONID=12 behind the user's id.
        const QString screenRow = QStringLiteral("F_UID=") + user + QStringLiteral(" And F_HBUTTONID=") + titleId
                                  + QStringLiteral(" And F_VBUTTONID=") + listId;
        // Clearing a choice skips this part and goes straight to the update, so it never creates a
        // row.
        if (!t_DefaultQueryID.isEmpty()) {
            // A choice for a screen without the user's row is stored in a new row rather than dropped.
            const Result<Recordset> row = openServer(dc, QStringLiteral("Select F_UID From T_PVBUTTON Where ") + screenRow);
            if (!row.ok())
                return row.error();
            if (row.value().recordCount() == 0) {
                // The new row needs the list's parent id, taken from the server's list table.
                // Title and list must match together: a list id under another title finds nothing
                // and ends in an error before anything is written.
                const Result<Recordset> list = openServer(
                    dc, QStringLiteral("Select F_PVBUTTONID From SYSTBLVBUTTON Where F_VBUTTONID=") + listId
                            + QStringLiteral(" And F_HBUTTONID=") + titleId);
                if (!list.ok())
                    return list.error();
                if (list.value().recordCount() == 0)
                    return ErrorInfo{err::ComponentBase + 1, QString(), QStringLiteral("Don't Find VBUTTONID")};
                const Result<qint32> parent = longOf(list.value().value(0, 0));
                if (!parent.ok())
                    return parent.error();
                // Comes before the insert, so the title's row is in place when its list row is
                // written, and a failure here leaves the insert undone.
                if (const Status s = ensureTitleRow(dc, user, t_TitleID, false); !s.ok())
                    return s;
                // The values must follow the column list, where the list id stands before the
                // title id. The new row starts with F_SEQUENCENO 0, F_ISVISIBLE 1 and F_ISPRIMARY
                // 0.
                return defaultQueryAnswered(
                    dc,
                    dc.Insert(QStringLiteral("T_PVBUTTON"),
                              QStringLiteral("F_UID,F_VBUTTONID,F_HBUTTONID,F_PVBUTTONID,F_SEQUENCENO,"
                                             "F_ISVISIBLE,F_ISPRIMARY,F_DEFQUERYID"),
                              user + QStringLiteral(", ") + listId + QStringLiteral(", ") + titleId
                                  + QStringLiteral(", ") + numberLiteral(parent.value()) + QStringLiteral(", 0, 1, 0, ")
                                  + query));
            }
        }
        return defaultQueryAnswered(
            dc, dc.Update(QStringLiteral("T_PVBUTTON"), QStringLiteral("F_DEFQUERYID=") + query, QString(), screenRow));
    }();
    if (done.ok())
        return 0;
    // This undoes the caller's whole transaction, earlier steps included, not just this screen's
    // change.
    if (dc.InTransaction())
        (void)dc.RollbackTrans();
    // Shown in the display's information form, as this writer always has.
    ErrorInfo error = storesql::withSource(done.error(), QStringLiteral("SaveValDefaultQueryToSvr"));
    QString source = error.source;
    // The display gets 0 in place of the error's own number.
    qint32 number = 0;
    QString description = error.description;
    MdlProcess::ShowErrorMessage(source, number, description);
    return -1;
}

} // namespace qv::options::MdlPublicFunction
