// The user's own column bar: titles, lists and sub-lists from the user's server rows in the user's
// order, captions from the local column bar in the library's language. Each level is read whole and
// its answers dropped before its rows reach the model. A name the local tables lack gives an empty
// caption; a Null name or flag from the server cannot be handed to the model and fails the read.
#include "columnstorage.h"

#include "mdlprocess.h"
#include "optiondatacenter.h"
#include "optiontexts.h"
#include "storesql.h"

#include "clscolumns.h"
#include "db/connection.h"

#include <QHash>

namespace qv::options::MdlPublicFunction {
namespace {

using storesql::numberLiteral;
using storesql::openServer;

// A missing cell ends the read with an InvalidUse error that names the column, so an empty model
// entry is never built from a Null. An error from cellOf is passed on as it is.
Result<QString> nameOf(const Recordset& rs, int row, const char* column)
{
    const Result<Variant> v = storesql::cellOf(rs, row, QString::fromLatin1(column));
    if (!v.ok())
        return v.error();
    if (v.value().isMissing())
        return ErrorInfo::make(err::InvalidUse, QStringLiteral("Invalid use of Null: %1").arg(QLatin1String(column)));
    return v.value().displayText();
}

// Has no missing check of its own: whatever toBoolean cannot convert comes back as its error. The
// IsDefault column is read without this helper because there a missing value is acceptable.
Result<bool> flagOf(const Recordset& rs, int row, const char* column)
{
    const Result<Variant> v = storesql::cellOf(rs, row, QString::fromLatin1(column));
    if (!v.ok())
        return v.error();
    return v.value().toBoolean();
}

// Local captions by names (the first row of a name wins), in the chosen language.
Result<QHash<QString, QString>> captionsOf(db::Connection& conn, const QString& sql, const QList<Variant>& parameters,
                                           int nameCount, bool chinese)
{
    // The query must select the nameCount key columns first, then the Chinese caption, then the
    // English one; the pair's first and second are taken in that order.
    const Result<storesql::Captions> both = storesql::captionsOf(conn, sql, parameters, nameCount);
    if (!both.ok())
        return both.error();
    QHash<QString, QString> out;
    for (auto it = both.value().cbegin(); it != both.value().cend(); ++it)
        out.insert(it.key(), chinese ? it.value().first : it.value().second);
    return out;
}

// Expects the model to be cleared already, as it only adds. noTitles is only ever set to true
// here, so the caller starts it at false. An error part-way through returns at once and leaves the
// titles added so far in the model.
Status fill(db::Connection& conn, OptionDataCenter& dc, columnbar::ClsColumns& model, bool& noTitles)
{
    // Tested once, so one read cannot mix captions of two languages.
    const bool chinese = isChineseWord(optionText(0));
    const Result<QString> user = storesql::userLiteral(dc);
    if (!user.ok())
        return user.error();
    // The inner join drops a user row whose title id is not in SYSTBLHBUTTON. Sorting by TitlePos
    // matters because the titles are added to the model in row order.
    const Result<Recordset> titles = openServer(
        dc, QStringLiteral("Select a.F_HBUTTONID As TitleID,a.F_HBUTTONNAME As TitleName,a.F_HBUTTONLABEL TitleCaption,"
                           "b.F_SEQUENCENO As TitlePos,b.F_ISVISIBLE As TitleVisible From SYSTBLHBUTTON a,T_PHBUTTON b "
                           "Where a.F_HBUTTONID=b.F_HBUTTONID And b.F_UID=")
                + user.value() + QStringLiteral(" Order By TitlePos Asc"));
    if (!titles.ok())
        return titles.error();
    // Having no titles is reported as success with the flag set, which lets the caller tell it
    // from a failure and show no message.
    if (titles.value().recordCount() == 0) {
        noTitles = true;
        return {};
    }
    const Result<QHash<QString, QString>> titleCaptions = captionsOf(
        conn, QStringLiteral("Select TitleName,TitleNameChinese,TitleNameEnglish From BarTitle Order By TitleID"), {}, 1, chinese);
    if (!titleCaptions.ok())
        return titleCaptions.error();
    struct Title {
        qint32 id;
        QString name;
        bool visible;
    };
    // The rows are converted into plain values before the first add, so a bad id, name or flag in
    // any title row fails the read while the model is still empty.
    QList<Title> work;
    for (int row = 0; row < titles.value().recordCount(); ++row) {
        const Result<Variant> id = storesql::cellOf(titles.value(), row, QStringLiteral("TitleID"));
        if (!id.ok())
            return id.error();
        // The id must convert to a number, since it is written into the two list queries of its
        // title.
        const Result<qint32> idNumber = id.value().toLong();
        if (!idNumber.ok())
            return idNumber.error();
        const Result<QString> name = nameOf(titles.value(), row, "TitleName");
        if (!name.ok())
            return name.error();
        const Result<bool> visible = flagOf(titles.value(), row, "TitleVisible");
        if (!visible.ok())
            return visible.error();
        work << Title{idNumber.value(), name.value(), visible.value()};
    }

    // Each title with lists costs two server queries and two local ones. With five such titles the
    // whole read makes 1 + 5 × 2 = 11 server queries.
    for (const Title& t : work) {
        // A name absent from the look-up yields a default QString, so an unknown title is still
        // added, without a caption.
        const Result<columnbar::ClsColumnTitle*> added = model.add(t.name, titleCaptions.value().value(t.name), t.visible);
        if (!added.ok())
            return added.error();
        columnbar::ClsColumnTitle* title = added.value();
        const Result<QString> u = storesql::userLiteral(dc);
        if (!u.ok())
            return u.error();
        // A list is top-level when its F_PVBUTTONID is Null or 0; rows above 0 are left to the
        // sub-list query further down, so the two queries do not overlap.
        const Result<Recordset> lists = openServer(
            dc, QStringLiteral("Select a.F_VBUTTONNAME As ListName,a.F_VBUTTONLABEL As ListCaption,b.F_SEQUENCENO As ListPos,"
                               "b.F_ISVISIBLE As ListVisible,b.F_DEFAULTVISIBLE As DefaultVisible,b.F_ISPRIMARY As IsDefault "
                               "From SYSTBLVBUTTON a,T_PVBUTTON b Where a.F_VBUTTONID=b.F_VBUTTONID And b.F_UID=")
                    + u.value() + QStringLiteral(" And b.F_HBUTTONID=") + numberLiteral(t.id)
                    + QStringLiteral(" And ( b.F_PVBUTTONID Is NULL Or b.F_PVBUTTONID=0 ) Order By ListPos Asc"));
        if (!lists.ok())
            return lists.error();
        // The title stays in the model without lists. Its sub-lists are not asked for either, as
        // there would be no parent to hang them on.
        if (lists.value().recordCount() == 0)
            continue;
        // The title name is bound as ?1 rather than pasted into the text, so quotes in it do no
        // harm. The look-up is already limited to one title, which is why the list name alone is
        // the key.
        const Result<QHash<QString, QString>> listCaptions = captionsOf(
            conn, QStringLiteral("Select ListName,ListNameChinese,ListNameEnglish From ViewBarList Where TitleName=?1"),
            {Variant::fromString(t.name)}, 1, chinese);
        if (!listCaptions.ok())
            return listCaptions.error();
        struct List {
            QString name;
            bool visible;
            bool defaultVisible;
            bool isDefault;
        };
        QList<List> listWork;
        const Recordset& l = lists.value();
        for (int row = 0; row < l.recordCount(); ++row) {
            const Result<QString> name = nameOf(l, row, "ListName");
            if (!name.ok())
                return name.error();
            const Result<bool> visible = flagOf(l, row, "ListVisible");
            if (!visible.ok())
                return visible.error();
            const Result<bool> defaultVisible = flagOf(l, row, "DefaultVisible");
            if (!defaultVisible.ok())
                return defaultVisible.error();
            // The lenient exception among the flags: a missing or unconvertible value means not
            // the default instead of failing the read.
            const Variant primary = l.value(row, l.fieldIndex(u"IsDefault"));
            listWork << List{name.value(), visible.value(), defaultVisible.value(),
                             !primary.isMissing() && primary.toBoolean().valueOr(false)};
        }
        for (const List& list : listWork) {
            const Result<columnbar::ClsColumnList*> item =
                title->add(list.name, listCaptions.value().value(list.name), list.visible, QString(), list.defaultVisible);
            if (!item.ok())
                return item.error();
            // If several lists carry the flag, the last one in ListPos order wins; if none does,
            // defaultListName is not touched here.
            if (list.isDefault)
                title->defaultListName = list.name;
        }

        // Alias c is the parent list, found through F_PVBUTTONID, and supplies its name. The query
        // runs after the top-level lists were added, so the parents come before their sub-lists in
        // the model. Rows arrive grouped by parent name, then by position.
        const Result<Recordset> sons = openServer(
            dc, QStringLiteral("Select a.F_VBUTTONNAME As ListSonName,a.F_VBUTTONLABEL As ListSonCaption,b.F_SEQUENCENO As "
                               "ListSonPos,b.F_ISVISIBLE As ListSonVisible,c.F_VBUTTONNAME As ListName From SYSTBLVBUTTON a,"
                               "T_PVBUTTON b,SYSTBLVBUTTON c Where a.F_VBUTTONID=b.F_VBUTTONID And c.F_VBUTTONID=b.F_PVBUTTONID "
                               "And b.F_UID=")
                    + u.value() + QStringLiteral(" And b.F_HBUTTONID=") + numberLiteral(t.id)
                    + QStringLiteral(" And b.F_PVBUTTONID>0 Order By ListName Asc,ListSonPos Asc"));
        if (!sons.ok())
            return sons.error();
        // Two names form the key, parent first, so sub-lists of the same name under different
        // parents keep their own captions.
        const Result<QHash<QString, QString>> sonCaptions = captionsOf(
            conn,
            QStringLiteral("Select ParentName As ListName,ListName As ListSonName,ListNameChinese,ListNameEnglish "
                           "From ViewBarList Where TitleName=?1 And ParentName Is Not NULL"),
            {Variant::fromString(t.name)}, 2, chinese);
        if (!sonCaptions.ok())
            return sonCaptions.error();
        struct Son {
            QString name;
            QString parent;
            bool visible;
        };
        QList<Son> sonWork;
        const Recordset& s = sons.value();
        for (int row = 0; row < s.recordCount(); ++row) {
            const Result<QString> name = nameOf(s, row, "ListSonName");
            if (!name.ok())
                return name.error();
            const Result<QString> parent = nameOf(s, row, "ListName");
            if (!parent.ok())
                return parent.error();
            const Result<bool> visible = flagOf(s, row, "ListSonVisible");
            if (!visible.ok())
                return visible.error();
            sonWork << Son{name.value(), parent.value(), visible.value()};
        }
        for (const Son& son : sonWork) {
            // The names must stand in the order of the query's first two columns, parent then
            // sub-list; swapped, the look-up would find nothing and the caption would be empty.
            const QString caption = sonCaptions.value().value(storesql::captionKey({son.parent, son.name}));
            // The sub-list query reads no default-visible column, so true is passed for each
            // sub-list.
            const Result<columnbar::ClsColumnList*> item = title->add(son.name, caption, son.visible, son.parent, true);
            if (!item.ok())
                return item.error();
        }
    }
    return {};
}

} // namespace

// Returns 0 when the model was filled and -1 otherwise. The -1 covers both a failure, after its
// message was shown, and a user without titles, where nothing is shown.
qint16 ReadColumnsBarFromSvr(const QString& ConnectionString, OptionDataCenter& t_DataCenter,
                             columnbar::ClsColumns& t_ColumnsBar)
{
    const QString source = QStringLiteral("ReadColumnsBarFromSvr");
    db::Connection::Options options;
    options.path = ConnectionString;
    // Only captions are read from the local file, so it is opened without write access.
    options.readOnly = true;
    auto opened = db::Connection::open(options);
    if (!opened.ok()) {
        MdlProcess::ShowErrorMessage(storesql::withSource(opened.error(), source));
        return -1;
    }
    // Cleared only once the local file is open: if opening fails, the model keeps its former
    // content.
    t_ColumnsBar.clear();
    bool noTitles = false;
    const Status done = fill(*opened.value(), t_DataCenter, t_ColumnsBar, noTitles);
    if (!done.ok()) {
        MdlProcess::ShowErrorMessage(storesql::withSource(done.error(), source));
        return -1;
    }
    return noTitles ? -1 : 0;
}

} // namespace qv::options::MdlPublicFunction
