// What the main window may ask of the administration screen that is open, as small interfaces a
// screen implements when it offers the operation. The window looks each one up on the screen
// (dynamic_cast) and calls only screens that offer it; the no-authority page offers none.
#pragma once

#include <QtGlobal>

class QWidget;

namespace qv::manager {

// A screen with a user list that follows the user filter (g_UserShowMode).
class UserShowRefreshScreen {
public:
    virtual ~UserShowRefreshScreen() = default;
    // Reads the screen's user list again with the filter now in force.
    virtual void UserShowRefresh() = 0;
};

// A screen holding one of the sortable grids.
class SeekAfterSortScreen {
public:
    virtual ~SeekAfterSortScreen() = default;
    // The grid was just sorted: bring the screen's current record back into view.
    virtual void SeekAfterSort(QWidget* grid) = 0;
};

// The audit rule screen's node operations, chosen from its tree's pop-up menu.
class AuditNodeScreen {
public:
    virtual ~AuditNodeScreen() = default;
    virtual void Mnu_AddAuditNode_Click() = 0;
    virtual void Mnu_AddChildAuditNode_Click() = 0;
    // Called after the user confirmed the deletion.
    virtual void Mnu_DeleteAuditNode_Click() = 0;
    virtual void Mnu_RenameAuditNode_Click() = 0;
};

// A screen with a help page of its own; a screen without one opens the help's default page.
class HelpContextScreen {
public:
    virtual ~HelpContextScreen() = default;
    // The page number in the installed help; 0 or below: the default page.
    [[nodiscard]] virtual qint32 HelpContextID() const = 0;
};

} // namespace qv::manager
