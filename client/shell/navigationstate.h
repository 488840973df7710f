// The client's navigation state: how the screen now opening is reached, how the last one was, and
// which column-bar group and item the screen on view belongs to. The main window owns one; the
// navigation handlers set the kind before they leave the active screen and put the last kind back
// when leaving is refused.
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
};

} // namespace qv::shell
