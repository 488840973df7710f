// The option store's routines behind the Start-up page: what the page offers (the titles a user may
// start with, each with its default list, and the lists a title may open with, all with their places)
// read from the local column bar or from the user's server rows, and the writer of the user's
// start-up title or of one title's default list. Titles and lists are matched between the local
// tables (BarTitle, BarList) and the server's (SYSTBLHBUTTON, SYSTBLVBUTTON) by internal name; the
// user's own rows are T_PHBUTTON (F_ISPRIMARY: the start-up title) and T_PVBUTTON (F_ISPRIMARY: the
// title's default list).
#pragma once

#include "recordset.h"
#include "result.h"

#include <QString>
#include <QtGlobal>

namespace qv::db {
class Connection;
}

namespace qv::options {

class OptionDataCenter;

namespace MdlPublicFunction {

// What the Start-up page is offered.
struct StartupOffer {
    // TitleName, TitleNameChinese, TitleNameEnglish, DefaultList (a ListName), DefaultOrder.
    Recordset Titles;
    // TitleName, ListName, ListNameChinese, ListNameEnglish, DefaultOrder: the lists a user may
    // choose as a title's default list, by title and place.
    Recordset Lists;
    // The least and greatest places of titles and of lists.
    qint32 MinTitleOrder = 0;
    qint32 MaxTitleOrder = 0;
    qint32 MinListOrder = 0;
    qint32 MaxListOrder = 0;
};

// The local defaults: every BarTitle row (by TitleName) with its DefaultList. -1 after the error was
// shown (a table without rows or places is a bilingual error of number -1); the offer is then empty.
[[nodiscard]] qint16 GetDefValStartup(db::Connection& t_BaseConn, StartupOffer& t_Offer);
// The user's titles that have a default list on the server, with their captions from BarTitle and
// their system places; the title bounds are the user's own places (T_PHBUTTON). The lists and their
// bounds are the local ones. -1 without a message on any failure, also for a user without
// T_PHBUTTON rows; the offer is then empty.
[[nodiscard]] qint16 GetSvrValStartup(db::Connection& t_BaseConn, OptionDataCenter& t_DataCenter, StartupOffer& t_Offer);
// Runs inside the caller's transaction. t_IsStartupTitle: makes t_StartupTitleName the start-up
// title (empty: none). Otherwise makes t_DefaultListName the default list of t_TitleName (empty:
// none; an empty t_TitleName writes nothing). A missing T_PHBUTTON or T_PVBUTTON row of the user is
// inserted. A name the server does not know is "Don't Find HBUTTONID" / "Don't Find VBUTTONID". On
// failure the transaction is rolled back, the error shown, and -1 answered.
[[nodiscard]] qint16 SaveValsStartupToSvr(OptionDataCenter& t_DataCenter, bool t_IsStartupTitle,
                                          const QString& t_StartupTitleName, const QString& t_TitleName,
                                          const QString& t_DefaultListName);

// Writers' pieces, also used by the default-query writer. The user's T_PHBUTTON row of a title
// (user is the id as SQL digits): inserted at place 0, visible, flagged as start-up title when
// startupTitle; an existing row only takes the flag when startupTitle.
[[nodiscard]] Status ensureTitleRow(OptionDataCenter& dc, const QString& user, qint32 titleId, bool startupTitle);
// The server id of a title by its internal name; "Don't Find HBUTTONID" when there is none.
[[nodiscard]] Result<qint32> titleIdOf(OptionDataCenter& dc, const QString& titleName);

} // namespace MdlPublicFunction
} // namespace qv::options
