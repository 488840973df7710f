// The client's navigation state: how the screen now opening is reached, how the last one was, and
// which column-bar group and item the screen on view belongs to, with what the roads to a screen
// hand to its first query (a jump's value, the Find dialog's texts) and what the query dialogs left.
// The main window owns one; the navigation handlers set the kind before they leave the active screen
// and put the last kind back when leaving is refused.
#pragma once

#include "clshistoryqueries.h"

#include <QString>

#include <memory>

namespace qv::shell {

enum NavigationKinds : int {
    NavColumnBar = 0,
    NavFind = 1,
    NavJump = 2,
    NavHistory = 3,
    NavThread = 4,
    NavMenu = 5,
    NavAutoCorrespondence = 6,
};

struct NavigationState {
    int NavigationKind = NavColumnBar;
    int LastNavigationKind = NavColumnBar;
    QString CurrentTitleName;
    QString CurrentListName;
    // The saved query chosen in the query bar, and the one a restored history place asks for.
    QString BarQueryName;
    QString HistoryQueryName;
    // The place being restored: its group and the query values of its three data sources.
    QString HistoryTitleName;
    std::shared_ptr<qv::toolbar::ClsHistoryQueries> HistoryQueries1;
    std::shared_ptr<qv::toolbar::ClsHistoryQueries> HistoryQueries2;
    std::shared_ptr<qv::toolbar::ClsHistoryQueries> HistoryQueries3;
    // A jump: the field of the target screen's data source and the value it is queried by.
    QString JumpFieldName;
    QString JumpFieldValue;
    // The Find dialog's choice (1 to 9; 0: nothing to find) and the texts typed for it.
    int FindKind = 0;
    QString FindSurname;
    QString FindGivenName;
    QString FindContactAccount;
    QString FindOpportunityName;
    QString FindOpportunityAccount;
    QString FindAccountName;
    // The name a save dialog saved and the one the delete dialog deleted; empty after Cancel.
    QString SavedQueryName;
    QString DeletedQueryName;
};

} // namespace qv::shell
