// frmGlobalMain, the system manager's one top-level window: the main record toolbar (the system
// manager's button set), the column bar (group tabs across the top, the group's items down the
// left) over one ClsColumns, and the client area in which exactly one administration screen, or
// the no-authority page, is open at a time. Choosing an item first asks the open windows to close
// (a refusal cancels the choice), then opens the item's screen when the gating table's condition
// holds for the signed-in user, else the no-authority page; the item's menu entry bears the check
// mark either way. An item whose screen is not registered yet leaves the client area empty.
//
// The window owns the session (released, without Logout, when it unloads), the navigation state
// the screens share and the enumeration-table cache, and hands them to the screens it opens.
//
// Its menus (MainMenus) and toolbar carry command words to the grid or sheet that has the focus on
// the open screen, select screens, set the user filter, sort and refresh the focused list, run the
// audit tree's node operations and open the change-password dialog, the about box and the help;
// UpdateCommandState sets the Edit and Goto items and the toolbar buttons from what the focused
// control can do. The pop-ups are drawn with pictures by CoolMenu.
#pragma once

#include "enumtableinfo.h"
#include "navigationstate.h"
#include "openwindows.h"
#include "sessionports.h"

#include "clscolumns.h"
#include "clscolumnslistener.h"

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QDialog;
class QMenu;

namespace qv::columnbar {
class ColumnBarList;
class ColumnBarTitle;
}
namespace qv::toolbar {
class BarMain;
}
namespace qv::controls {
class ContentControl;
}
namespace qv::dialogs {
class LoginPort;
}
namespace qv::menu {
class MenuImageList;
}

namespace qv::manager {

class CoolMenu;
class frmGlobalMain;

// What a screen is handed when the main window opens it.
struct ScreenContext {
    frmGlobalMain& main;
    ManagerSession& session;
    NavigationState& navigation;
    EnumTableCache& enumTables;
    // The client area the screen fills (its parent).
    QWidget* clientArea = nullptr;
};

// The screens by window name ("frmUser", ...). A factory makes the screen as a child of the
// client area; the window shows it and fits it to the area.
class ScreenFactories {
public:
    using Factory = std::function<QWidget*(const ScreenContext&)>;
    static void add(const QString& screen, Factory factory);
    static void remove(const QString& screen);
    [[nodiscard]] static const Factory* find(const QString& screen);

private:
    static std::map<QString, Factory>& factories();
};

class frmGlobalMain : public QMainWindow, private columnbar::ClsColumnsListener {
    Q_OBJECT
public:
    // The window load: navigation state reset, menus and column bar built (FirstShow).
    explicit frmGlobalMain(ManagerSession session, QWidget* parent = nullptr);
    ~frmGlobalMain() override;

    // 0 when the window's menus and column bar were built, -1 otherwise (reported).
    [[nodiscard]] qint32 FirstShow();
    [[nodiscard]] bool firstShowFailed() const { return m_firstShowFailed; }
    // The first activation (later calls do nothing): unloads the window after a failed build,
    // else selects the users item, which opens the users screen. Runs on the first showing.
    void firstActivation();

    // Select the teams item and the role authorities item (the jump commands of the screens).
    void mnu_DMMbr_Click();
    void mnu_RoleAuth_Click();

    // ---- commands
    // Passes a command word to the focused grid or "UserInfo" / "CompanyAccount" sheet of the open
    // screen; nothing without a screen or for any other control.
    void SendCommand(const QString& word);
    // A toolbar button's key (compared exactly; an unknown key does nothing).
    void tlbMain_ButtonClick(const QString& key);
    // Sorts the focused grid when it is one of the seven sortable lists, then lets the screen seek.
    void SortActiveList(bool ascending);
    // Saves the focused grid's or sheet's change, then reads its data source again; a failed save
    // keeps what was typed and reads nothing.
    void RefreshActiveControl();
    // The user filter: 0 all users, 1 active users, 2 deactivated users.
    void SetUserFilter(qint32 mode);
    // The change-password dialog over the login port (nothing without one).
    void Mnu_ChangePWD_Click();
    void mnu_About_Click();
    // Opens the help page of the open screen in the desktop's browser: 0 when done or nothing to
    // show, -1 when the help is not installed or the page could not be opened.
    qint16 ShowHelpTopic();
    // Sets the Edit and Goto items and the toolbar buttons from the control's status answers when
    // it is the focused control of the open screen; the screens call it on every status change.
    void UpdateCommandState(controls::ContentControl* control);
    // The focused grid or sheet of the open screen (its ContentControl holding the focus), or null.
    [[nodiscard]] controls::ContentControl* ActiveControl() const;

    [[nodiscard]] CoolMenu& coolMenu() const { return *m_coolMenu; }
    // The hidden pop-up the audit rule screen shows over its tree.
    [[nodiscard]] QMenu* auditPopup() const { return m_auditPopup; }
    [[nodiscard]] const menu::MenuImageList& menuImages() const { return *m_images; }

    // ---- what the program hands in
    // The port of the change-password dialog and whether the password is asked at start-up now.
    void setLoginPort(std::unique_ptr<dialogs::LoginPort> port, bool askAtStartUp);
    [[nodiscard]] bool askPasswordAtStartUp() const { return m_askPasswordAtStartUp; }
    // The installed help: a folder of HTML pages, "index.html" its default page and "<n>.html" the
    // page of context n.
    void setHelpFolder(const QString& folder) { m_helpFolder = folder; }
    // How a page reaches the desktop's browser (default QDesktopServices::openUrl).
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { m_openUrl = std::move(opener); }
    // How the modal dialogs run (default dialogs::runModal); tests drive them instead.
    void setDialogRunner(std::function<void(QDialog&)> runner) { m_runDialog = std::move(runner); }
    // Runs a dialog modally through that runner (screens use it for their pickers).
    void runDialog(QDialog& dialog);

    // Asks every open window to close in the fixed order; true when one refused.
    [[nodiscard]] bool UnloadAllScreens();

    [[nodiscard]] NavigationState& navigation() { return m_navigation; }
    [[nodiscard]] ManagerSession& session() { return m_session; }
    [[nodiscard]] EnumTableCache& enumTables() { return m_enumTables; }
    [[nodiscard]] OpenWindows& openWindows() { return m_openWindows; }
    [[nodiscard]] columnbar::ClsColumns& columns() { return *m_Columns; }
    [[nodiscard]] toolbar::BarMain* tlbMain() const { return m_barMain; }
    [[nodiscard]] columnbar::ColumnBarTitle* cbtTitle() const { return m_titleBar; }
    [[nodiscard]] columnbar::ColumnBarList* cblList() const { return m_listBar; }
    [[nodiscard]] QWidget* clientArea() const { return m_clientArea; }
    // The screen (or no-authority page) in the client area, or null.
    [[nodiscard]] QWidget* ActiveForm() const { return m_activeScreen; }
    // The client area's size in twips.
    [[nodiscard]] int ScaleWidth() const;
    [[nodiscard]] int ScaleHeight() const;
    // The menu entry of that name (a menu, a pop-up, an item or a separator), or null.
    [[nodiscard]] QAction* menuItem(const QString& name) const;
    // Whether the session was released (the window unloaded).
    [[nodiscard]] bool sessionReleased() const { return !m_session.g_DataCenter && !m_session.g_ManagingCenter; }

signals:
    // The window has unloaded: the program ends.
    void unloaded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    [[nodiscard]] qint32 InitMenus();
    void menuChosen(const QString& name);
    void auditNodeCommand(const QString& name);
    [[nodiscard]] qint32 BuildColumnBar();
    void UncheckScreenMenus();
    void openScreen(const QString& title, const QString& item);
    void showInClientArea(QWidget* screen, const QString& name);
    void fitActiveScreen();
    void layOutCentral();
    void listResized();

    // ClsColumnsListener
    void mouseClickBefore(const QString& titleName, const QString& listName, bool& cancel) override;
    void selectChangeBefore(const QString& titleName, const QString& listName, bool& cancel) override;
    void mouseClick(const QString& titleName, const QString& listName) override;
    void selectChangeAfter(const QString& titleName, const QString& listName) override;

    ManagerSession m_session;
    NavigationState m_navigation;
    EnumTableCache m_enumTables;
    OpenWindows m_openWindows;
    std::unique_ptr<columnbar::ClsColumns> m_Columns;
    toolbar::BarMain* m_barMain = nullptr;
    columnbar::ColumnBarTitle* m_titleBar = nullptr;
    columnbar::ColumnBarList* m_listBar = nullptr;
    QWidget* m_central = nullptr;
    QWidget* m_clientArea = nullptr;
    QPointer<QWidget> m_activeScreen;
    CoolMenu* m_coolMenu = nullptr;
    std::unique_ptr<menu::MenuImageList> m_images;
    QMenu* m_auditPopup = nullptr;
    std::unique_ptr<dialogs::LoginPort> m_loginPort;
    bool m_askPasswordAtStartUp = false;
    QString m_helpFolder;
    std::function<bool(const QUrl&)> m_openUrl;
    std::function<void(QDialog&)> m_runDialog;
    bool m_firstActivationPending = true;
    bool m_firstShowFailed = false;
};

} // namespace qv::manager
