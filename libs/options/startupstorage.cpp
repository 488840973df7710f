// Start-up titles and default lists. Names go into server SQL only as quoted literals and into
// local SQL only as parameters; every write runs inside the dialog's transaction, whose rollback
// undoes a half-written save.
#include "startupstorage.h"

#include "mdlprocess.h"
#include "optiondatacenter.h"
#include "optiontexts.h"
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

// Shared by all bounds errors, so only the text tells them apart.
constexpr quint32 kStartupConsistencyError = 0xFFFFFFFFu; // -1
// Used for titles and lists alike; the text handed to idOf says which of them was not found.
constexpr quint32 kNameNotFound = err::ComponentBase + 1;

// Two situations in two languages: the noRow texts are for an answer without any row, the order
// texts for a row whose least or greatest place is Null.
struct BoundsTexts {
    const char* noRowChinese;
    const char* noRowEnglish;
    const char* orderChinese;
    const char* orderEnglish;
};

constexpr BoundsTexts kLocalTitleBounds{"本地数据库未找到启动栏目！", "Startup titles doesn't be found in local database.",
                                        "本地数据库中启动栏目的排列顺序错误！",
                                        "The sequences of startup titles in local database are error!"};
constexpr BoundsTexts kLocalListBounds{"本地数据库未找到启动列目！", "Startup columns doesn't be found in local database.",
                                       "本地数据库中启动列目的排列顺序错误！",
                                       "The sequences of startup columns in local database are error!"};
constexpr BoundsTexts kServerTitleBounds{"服务器未找到启动栏目！", "Startup titles doesn't be found in server.",
                                         "服务器中启动栏目的排列顺序错误！",
                                         "The sequences of startup titles in server are error!"};
// Speaks of the local database although it serves the server routine, because readLocalLists takes
// the lists from BarList on that path too.
constexpr BoundsTexts kServerListBounds{"本地数据库未找到启动列！", "Startup columns doesn't be found in local database.",
                                        "本地数据库中启动列的排列顺序错误！",
                                        "The sequences of startup columns in local database are error!"};

// The language is looked up at each call, so the text follows the setting in force at that moment.
// The constants are plain bytes and are decoded as UTF-8, which leaves the English ones unchanged.
ErrorInfo consistencyError(const QString& source, const char* chinese, const char* english)
{
    return ErrorInfo{kStartupConsistencyError, source,
                     QString::fromUtf8(isChineseWord(optionText(0)) ? chinese : english)};
}

// The least and greatest place of a bounds answer (MinDefaultOrder, MaxDefaultOrder). An empty
// table answers one row of Nulls, which is the order error.
Result<std::pair<qint32, qint32>> startupBoundsOf(const Result<Recordset>& answer, const QString& source,
                                                  const BoundsTexts& texts)
{
    // Taking the whole Result lets callers pass a query straight in: a failed query comes back
    // with its own error, not as one of the consistency texts.
    if (!answer.ok())
        return answer.error();
    const Recordset& rs = answer.value();
    if (rs.recordCount() == 0)
        return consistencyError(source, texts.noRowChinese, texts.noRowEnglish);
    const auto bounds = storesql::orderBoundsOf(rs);
    if (!bounds.ok())
        return bounds.error();
    if (!bounds.value())
        return consistencyError(source, texts.orderChinese, texts.orderEnglish);
    // The outer Result and the inner optional have both been checked by now, so the dereference
    // holds. Places 3, 1 and 7 come back as {1, 7}.
    return *bounds.value();
}

// The two aliases are the names storesql::orderBoundsOf looks for. Renaming one here makes each
// bounds check fail with a missing column.
const QString kListBoundsSql =
    QStringLiteral("Select Min(DefaultOrder) As MinDefaultOrder, Max(DefaultOrder) As MaxDefaultOrder From BarList");

// The local lists a user may choose as a title's default list, with the bounds of every list's place.
Status readLocalLists(db::Connection& conn, StartupOffer& offer, const QString& source, const BoundsTexts& texts)
{
    // The bounds come first, so a BarList without places ends the read before the lists are
    // queried. The offer is touched only after both queries have succeeded.
    const Result<std::pair<qint32, qint32>> bounds = startupBoundsOf(conn.query(kListBoundsSql), source, texts);
    if (!bounds.ok())
        return bounds.error();
    // Not const, because the recordset is moved out below and moving from a const Result would
    // copy it. The join leaves out lists whose TitleID has no BarTitle row.
    Result<Recordset> lists = conn.query(
        QStringLiteral("Select a.TitleName As TitleName,b.ListName As ListName,b.ListNameChinese As ListNameChinese,"
                       "b.ListNameEnglish As ListNameEnglish,b.DefaultOrder As DefaultOrder From BarTitle a,BarList b "
                       "Where a.TitleID=b.TitleID And b.CanStatrup<>0 Order By a.TitleID ASC, b.DefaultOrder ASC"));
    if (!lists.ok())
        return lists.error();
    offer.MinListOrder = bounds.value().first;
    offer.MaxListOrder = bounds.value().second;
    offer.Lists = std::move(lists).value();
    return {};
}

// The columns of the recordset serverTitles builds, in the same order as the BarTitle query of
// GetDefValStartup, so Titles has one shape whichever routine filled it.
QList<FieldInfo> titleFields()
{
    QList<FieldInfo> fields;
    for (const char* name : {"TitleName", "TitleNameChinese", "TitleNameEnglish", "DefaultList"})
        fields << FieldInfo{QString::fromLatin1(name), VarType::String, 0, true};
    fields << FieldInfo{QStringLiteral("DefaultOrder"), VarType::Long, 4, true};
    return fields;
}

// The user's default lists as titles: the server's names and system places, the local captions.
Result<Recordset> serverTitles(db::Connection& conn, OptionDataCenter& dc, const QString& user)
{
    // The inner joins keep only rows whose title and list both exist in the system tables, and
    // F_ISPRIMARY=1 only those marked as default. A title for which the user has no default list
    // therefore gives no row at all.
    const Result<Recordset> rows = openServer(
        dc, QStringLiteral("select a.F_HBUTTONNAME As TitleName,a.F_HBUTTONLABEL As TitleNameChinese,"
                           "a.F_HBUTTONLABEL As TitleNameEnglish,c.F_VBUTTONNAME as DefaultList,a.F_SEQUENCENO as DefaultOrder "
                           "from T_PVBUTTON b inner join SYSTBLHBUTTON a on a.F_HBUTTONID=b.F_HBUTTONID "
                           "inner join SYSTBLVBUTTON c on c.F_VBUTTONID=b.F_VBUTTONID Where b.F_UID =")
                + user + QStringLiteral(" And b.F_ISPRIMARY=1 Order By DefaultOrder ASC"));
    if (!rows.ok())
        return rows.error();
    // Read by position below: column 0 is the name, 1 the Chinese and 2 the English caption. The
    // order of the select list must stay in step with that.
    const Result<Recordset> captions = conn.query(QStringLiteral("Select TitleName,TitleNameChinese,TitleNameEnglish From BarTitle"));
    if (!captions.ok())
        return captions.error();
    QHash<QString, std::pair<QString, QString>> byName;
    for (int row = 0; row < captions.value().recordCount(); ++row) {
        const Recordset& c = captions.value();
        const Variant name = c.value(row, 0);
        // A Null name is skipped, and of several rows with the same name the first one read
        // supplies the captions.
        if (!name.isMissing() && !byName.contains(name.displayText()))
            byName.insert(name.displayText(), {textOf(c.value(row, 1)), textOf(c.value(row, 2))});
    }
    // The answer is rebuilt in memory because its parts come from two databases: names and places
    // from the server, captions from the local table.
    Recordset titles(titleFields());
    for (int row = 0; row < rows.value().recordCount(); ++row) {
        const Recordset& r = rows.value();
        QList<Variant> values;
        // This order fixes the indexes used below: 0 is the title's name, 1 its default list, 2
        // its place. Looking each up by name makes a missing column an error that names it.
        for (const char* column : {"TitleName", "DefaultList", "DefaultOrder"}) {
            const Result<Variant> cell = cellOf(r, row, QString::fromLatin1(column));
            if (!cell.ok())
                return cell.error();
            values << cell.value();
        }
        // A Null place counts as 0, while a value that cannot be turned into a whole number fails
        // the whole read.
        const Result<qint32> order = longOf(values[2]);
        if (!order.ok())
            return order.error();
        // A name the local column bar does not hold (or none) has empty captions.
        const QString name = textOf(values[0]);
        const auto caption = name.isEmpty() ? std::pair<QString, QString>() : byName.value(name);
        // The values must follow titleFields, not the order they were read in. A server row with
        // title T, list L and place 3, whose captions are C and E, becomes T, C, E, L, 3.
        if (const Status s = titles.appendRow({Variant::fromString(name), Variant::fromString(caption.first),
                                               Variant::fromString(caption.second), Variant::fromString(textOf(values[1])),
                                               Variant::fromLong(order.value())});
            !s.ok())
            return s.error();
    }
    return titles;
}

// The id of a server title or list by name; kNameNotFound with text when there is none.
Result<qint32> idOf(OptionDataCenter& dc, const QString& sql, const char* missing)
{
    // Takes the first cell of the first row, so the query passed in must select the id as its
    // first column.
    const Result<Recordset> rs = openServer(dc, sql);
    if (!rs.ok())
        return rs.error();
    // No row is an error of its own here, distinct from a failed query. Its source stays empty, to
    // be filled in by withSource with the name of the routine that was saving.
    if (rs.value().recordCount() == 0)
        return ErrorInfo{kNameNotFound, QString(), QString::fromLatin1(missing)};
    const Result<Variant> id = rs.value().valueOrError(0, 0);
    if (!id.ok())
        return id.error();
    return id.value().toLong();
}

// Turns the number a write answers into a Status. The write runs as the argument, before this
// body, so ErrInfo is asked right after it and no other call can come between. Any answer from 0
// up counts as done.
Status startupAnswered(OptionDataCenter& dc, qint32 answer)
{
    if (answer < 0)
        return dc.ErrInfo();
    return {};
}

} // namespace

Status ensureTitleRow(OptionDataCenter& dc, const QString& user, qint32 titleId, bool startupTitle)
{
    const QString title = numberLiteral(titleId);
    // The row is looked for first because its presence decides between an insert and an update.
    const Result<Recordset> row = openServer(
        dc, QStringLiteral("Select * From T_PHBUTTON Where F_UID=") + user + QStringLiteral(" And F_HBUTTONID=") + title);
    if (!row.ok())
        return row.error();
    // For user 7, title 12 and startupTitle the values read "7, 12, 0, 1, 1"; without startupTitle
    // the last one is 0.
    if (row.value().recordCount() == 0)
        return startupAnswered(dc,
                               dc.Insert(QStringLiteral("T_PHBUTTON"),
                                         QStringLiteral("F_UID,F_HBUTTONID,F_SEQUENCENO,F_ISVISIBLE,F_ISPRIMARY"),
                                         user + QStringLiteral(", ") + title + QStringLiteral(", 0, 1, ")
                                             + (startupTitle ? QStringLiteral("1") : QStringLiteral("0"))));
    // An existing row is left wholly alone here, so choosing a default list cannot take the
    // start-up flag from a title that has it.
    if (!startupTitle)
        return {};
    // Sets the flag on this title without clearing it on the others. A caller that wants a single
    // start-up title must clear them beforehand, as SaveValsStartupToSvr does.
    return startupAnswered(dc,
                           dc.Update(QStringLiteral("T_PHBUTTON"), QStringLiteral("F_ISPRIMARY=1"), QString(),
                                     QStringLiteral("F_UID=") + user + QStringLiteral(" And F_HBUTTONID=") + title));
}

Result<qint32> titleIdOf(OptionDataCenter& dc, const QString& titleName)
{
    return idOf(dc, QStringLiteral("Select F_HBUTTONID From SYSTBLHBUTTON Where F_HBUTTONNAME=") + sqlliteral::quoteText(titleName),
                "Don't Find HBUTTONID");
}

qint16 GetDefValStartup(db::Connection& t_BaseConn, StartupOffer& t_Offer)
{
    const QString source = QStringLiteral("GetDefValStartup");
    // The caller's offer is emptied at once and the new one is built in a local, so a failure at
    // any step leaves an empty offer and never a mix of old and new values.
    t_Offer = StartupOffer();
    StartupOffer offer;
    const Status done = [&]() -> Status {
        const Result<std::pair<qint32, qint32>> bounds = startupBoundsOf(
            t_BaseConn.query(QStringLiteral(
                "Select Min(DefaultOrder) As MinDefaultOrder, Max(DefaultOrder) As MaxDefaultOrder From BarTitle")),
            source, kLocalTitleBounds);
        if (!bounds.ok())
            return bounds.error();
        offer.MinTitleOrder = bounds.value().first;
        offer.MaxTitleOrder = bounds.value().second;
        // Kept non-const so that the rows can be moved into the offer.
        Result<Recordset> titles = t_BaseConn.query(QStringLiteral(
            "Select TitleName,TitleNameChinese,TitleNameEnglish,DefaultList,DefaultOrder From BarTitle Order By TitleName ASC"));
        if (!titles.ok())
            return titles.error();
        offer.Titles = std::move(titles).value();
        return readLocalLists(t_BaseConn, offer, source, kLocalListBounds);
    }();
    if (!done.ok()) {
        // Errors of the connection may carry a source already; withSource puts in this routine's
        // name only where there is none.
        MdlProcess::ShowErrorMessage(storesql::withSource(done.error(), source));
        return -1;
    }
    t_Offer = std::move(offer);
    return 0;
}

qint16 GetSvrValStartup(db::Connection& t_BaseConn, OptionDataCenter& t_DataCenter, StartupOffer& t_Offer)
{
    const QString source = QStringLiteral("GetSvrValStartup");
    t_Offer = StartupOffer();
    StartupOffer offer;
    const Status done = [&]() -> Status {
        // The id comes first because both server queries below are limited to this user.
        const Result<QString> user = storesql::userLiteral(t_DataCenter);
        if (!user.ok())
            return user.error();
        // Min and Max over no rows still answer one row, of Nulls, so a user without T_PHBUTTON
        // rows stops here with the order error and the later queries are not run.
        const Result<std::pair<qint32, qint32>> bounds = startupBoundsOf(
            openServer(t_DataCenter,
                       QStringLiteral("select Min(F_SEQUENCENO) as MinDefaultOrder, Max(F_SEQUENCENO) as "
                                      "MaxDefaultOrder from T_PHBUTTON Where F_UID =")
                           + user.value()),
            source, kServerTitleBounds);
        if (!bounds.ok())
            return bounds.error();
        offer.MinTitleOrder = bounds.value().first;
        offer.MaxTitleOrder = bounds.value().second;
        // Only titles with a default list come back, while the bounds above cover all the user's
        // rows, so the two need not agree.
        Result<Recordset> titles = serverTitles(t_BaseConn, t_DataCenter, user.value());
        if (!titles.ok())
            return titles.error();
        offer.Titles = std::move(titles).value();
        return readLocalLists(t_BaseConn, offer, source, kServerListBounds);
    }();
    if (!done.ok())
        return -1;
    t_Offer = std::move(offer);
    return 0;
}

qint16 SaveValsStartupToSvr(OptionDataCenter& t_DataCenter, bool t_IsStartupTitle, const QString& t_StartupTitleName,
                            const QString& t_TitleName, const QString& t_DefaultListName)
{
    OptionDataCenter& dc = t_DataCenter;
    const Status done = [&]() -> Status {
        const Result<QString> userText = storesql::userLiteral(dc);
        if (!userText.ok())
            return userText.error();
        const QString& user = userText.value();
        // The two kinds of save exclude each other: with t_IsStartupTitle set, t_TitleName and
        // t_DefaultListName are not looked at.
        if (t_IsStartupTitle) {
            // Every title of the user loses the flag; the chosen one, if any, takes it.
            if (t_StartupTitleName.isEmpty())
                return startupAnswered(dc,
                                       dc.Update(QStringLiteral("T_PHBUTTON"), QStringLiteral("F_ISPRIMARY=0"),
                                                 QString(), QStringLiteral("F_UID=") + user));
            // Resolved before the flags are cleared, so an unknown title fails before anything has
            // been written.
            const Result<qint32> title = titleIdOf(dc, t_StartupTitleName);
            if (!title.ok())
                return title.error();
            // Clearing must come before ensureTitleRow. The other way round, this update covers
            // all the user's rows and would wipe the flag just set.
            if (const Status s =
                    startupAnswered(dc,
                                    dc.Update(QStringLiteral("T_PHBUTTON"), QStringLiteral("F_ISPRIMARY=0"), QString(),
                                              QStringLiteral("F_UID=") + user));
                !s.ok())
                return s;
            return ensureTitleRow(dc, user, title.value(), true);
        }
        if (t_TitleName.isEmpty())
            return {};
        const Result<qint32> title = titleIdOf(dc, t_TitleName);
        if (!title.ok())
            return title.error();
        const QString titleId = numberLiteral(title.value());
        // Takes the flag from every list of this title, leaving other titles' default lists alone.
        // The list's name is resolved only afterwards, so an unknown one fails with the flags
        // already cleared and relies on the caller's open transaction to bring them back.
        if (const Status s = startupAnswered(
                dc,
                dc.Update(QStringLiteral("T_PVBUTTON"), QStringLiteral("F_ISPRIMARY=0"), QString(),
                          QStringLiteral("F_UID=") + user + QStringLiteral(" And F_HBUTTONID=") + titleId));
            !s.ok())
            return s;
        // With no list named, the clearing above is the whole save.
        if (t_DefaultListName.isEmpty())
            return {};
        // The search is limited to this title's lists, so a list of the same name under another
        // title does not match.
        const Result<qint32> list = idOf(dc,
                                         QStringLiteral("Select F_VBUTTONID From SYSTBLVBUTTON Where F_HBUTTONID = ") + titleId
                                             + QStringLiteral(" And F_VBUTTONNAME=") + sqlliteral::quoteText(t_DefaultListName),
                                         "Don't Find VBUTTONID");
        if (!list.ok())
            return list.error();
        const QString listId = numberLiteral(list.value());
        // Passing false makes sure the title has a row for the user without making it the start-up
        // title.
        if (const Status s = ensureTitleRow(dc, user, title.value(), false); !s.ok())
            return s;
        // One condition serves both the look-up and the update, so the row that was found is the
        // one that gets changed.
        const QString listRow = QStringLiteral("F_UID=") + user + QStringLiteral(" And F_VBUTTONID=") + listId
                                + QStringLiteral(" And F_HBUTTONID=") + titleId;
        const Result<Recordset> row = openServer(dc, QStringLiteral("Select * From T_PVBUTTON Where ") + listRow);
        if (!row.ok())
            return row.error();
        // For user 7, list 31 and title 12 the values are 7, 31, 12, then 0 for F_PVBUTTONID and
        // F_SEQUENCENO and 1 for both flags, so the new row is visible and is the default.
        if (row.value().recordCount() == 0)
            return startupAnswered(
                dc,
                dc.Insert(
                    QStringLiteral("T_PVBUTTON"),
                    QStringLiteral("F_UID,F_VBUTTONID,F_HBUTTONID,F_PVBUTTONID,F_SEQUENCENO,F_ISVISIBLE,F_ISPRIMARY"),
                    user + QStringLiteral(", ") + listId + QStringLiteral(", ") + titleId
                        + QStringLiteral(", 0,0,1,1")));
        // Only the flag changes; an existing row keeps its place and visibility.
        return startupAnswered(
            dc, dc.Update(QStringLiteral("T_PVBUTTON"), QStringLiteral("F_ISPRIMARY=1"), QString(), listRow));
    }();
    // Success answers 0 without committing, which is left to the caller who opened the
    // transaction. A failure is rolled back here, and that also undoes whatever the caller wrote
    // earlier in the same transaction.
    return storesql::saveAnswer(dc, done, QStringLiteral("SaveValsStartupToSvr"));
}

} // namespace qv::options::MdlPublicFunction
