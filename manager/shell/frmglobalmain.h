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
#pragma once

#include "enumtableinfo.h"
#include "navigationstate.h"
#include "openwindows.h"
#include "sessionports.h"

#include "clscolumns.h"
#include "clscolumnslistener.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QAction;

namespace qv::columnbar {
class ColumnBarList;
class ColumnBarTitle;
}
namespace qv::toolbar {
class BarMain;
}

namespace qv::manager {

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
    // The menu item of that name (the ten screen items, mnu_AllUsers, mnu_ActiveUsers,
    // mnu_DeactiveUsers), or null.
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
    std::map<QString, QAction*> m_menuItems;
    bool m_firstActivationPending = true;
    bool m_firstShowFailed = false;
};

} // namespace qv::manager
