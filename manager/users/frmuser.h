// frmUser, the users screen: the user block (the UserInfo sheet over rsSaleUserList) above the grid
// of every user of the filter. The sheet takes a third of the screen, the grid the rest. The grid's
// two user commands, "TakeOver" and "ClearPassword", are offered by the signed-in user's rights.
// Closing asks the focused grid or sheet to save; a refused save keeps the screen open and sets
// g_UnloadCancelled.
#pragma once

#include "userblock.h"

#include "gridlistener.h"
#include "screencommands.h"
#include "sheetlistener.h"

#include <QWidget>

#include <memory>

namespace qv::grid {
class Grid;
}

namespace qv::manager {
class frmGlobalMain;
struct ScreenContext;
}

namespace qv::manager::users {

class frmUser final : public QWidget,
                      public UserShowRefreshScreen,
                      public UserBlockHost,
                      public grid::GridListener,
                      private sheets::SheetListener {
    Q_OBJECT
public:
    // admin: the administrator session's users port; none: the one over the context's session.
    explicit frmUser(const ScreenContext& context, std::unique_ptr<UserAdminPort> admin = nullptr);
    ~frmUser() override;

    [[nodiscard]] UserBlock& block() const { return *m_block; }
    [[nodiscard]] grid::Grid* gridUserList() const { return m_grid; }
    [[nodiscard]] sheets::RecordSheet* sheetUserText() const { return m_sheet; }
    [[nodiscard]] datasource::ClsRecordset* rsSaleUserList() const { return m_block->rsSaleUserList(); }

    void SetupUserGrid();
    // True when the focused grid or sheet could not save its pending edit (with none focused: the
    // sheet, then the grid).
    [[nodiscard]] bool SaveActiveControl() override;
    // UserShowRefreshScreen
    void UserShowRefresh() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // GridListener / SheetListener
    // The login's button opens the machine-account picker and the leader's the user picker, both
    // centred on the main window; a date cell's button opens the month calendar beside it.
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void PickAccount();
    // The leader cell's button: the user picker in its leader style, centred on the main window.
    void PickLeader();
    void GridStatusChange() override;
    void SheetStatusChange() override;

    frmGlobalMain* m_main = nullptr;
    NavigationState& m_navigation;
    std::unique_ptr<UserAdminPort> m_admin;
    sheets::RecordSheet* m_sheet = nullptr;
    grid::Grid* m_grid = nullptr;
    std::unique_ptr<UserBlock> m_block;
};

// Puts the users screen into the main window's screen table (window name "frmUser").
void registerUserScreens();

} // namespace qv::manager::users
