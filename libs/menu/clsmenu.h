// ClsMenu, the menu engine of the client's main window. Install builds the window's menu bar and its
// pop-ups from the local table SysMainMenu and loads the menu table and the hot-key table; from then on
// the window's menus raise MenuMClick when an item is chosen, MenuMMove when the pointer rests on a
// command item, and MainFormGetFocus / MainFormLostFocus when the application gains or loses the
// activation. The host drives the menus by menu name only: it enables, checks and reads items, marks
// the item of the open screen, shows and hides the action menus and the report items of the open
// screen, shows pop-up menus and maps menu names to column-bar places.
//
// Boolean answers follow the system's convention: false when done, true when failed or not done.
// Hot keys are shortcuts of the main window that act whichever window of the program has the
// keyboard focus (a modal dialog keeps them), never keys taken from the whole desktop.
#pragma once

#include "clshotkeys.h"
#include "clsmenuids.h"
#include "menuimagelist.h"
#include "menuitemstyle.h"

#include "errorinfo.h"
#include "stringtable.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QKeyEvent;
class QMainWindow;
class QMenuBar;
class QMenu;
class QShortcut;
class QWidget;

namespace qv::db {
class Connection;
}

namespace qv::menu {


// Flags of DisplayPopupMenu: one horizontal, one vertical and one button flag may be added together.
enum Enum_PopupMenuMode : int {
    TPM_LEFTALIGN = 0,
    TPM_CENTERALIGN = 4,
    TPM_RIGHTALIGN = 8,
    TPM_TOPALIGN = 0,
    TPM_VCENTERALIGN = 16,
    TPM_BOTTOMALIGN = 32,
    TPM_LEFTBUTTON = 0,
    TPM_RIGHTBUTTON = 2,
};

// Inclusive ranges of MenuIDs: screen items (SelectMenuItem), report items (DisplayReports; the
// first range is full, later report items take the second, after the Help menu) and action items
// (kept and given back only).
struct SubMenuScope {
    qint32 ScreenBegin = 148;
    qint32 ScreenEnd = 301;
    qint32 ReportBegin = 318;
    qint32 ReportEnd = 347;
    qint32 ActionBegin = 348;
    qint32 ActionEnd = 369;
    qint32 MoreReportBegin = 380;
    qint32 MoreReportEnd = 449;
    [[nodiscard]] bool isReport(qint32 id) const
    {
        return (id >= ReportBegin && id <= ReportEnd) || (id >= MoreReportBegin && id <= MoreReportEnd);
    }
    friend bool operator==(const SubMenuScope&, const SubMenuScope&) = default;
};

class ClsMenu : public QObject {
    Q_OBJECT
public:
    // Shows a pop-up menu at a screen point and returns when it closes. The default runs it modally;
    // tests put in one that chooses an item.
    using PopupRunner = std::function<void(QMenu* menu, const QPoint& topLeft)>;

    explicit ClsMenu(QObject* parent = nullptr);
    ~ClsMenu() override;

    // Hooks the main window, builds its menu bar from SysMainMenu on baseConn (the window's one
    // design-time menu is replaced), keeps the icons and loads the hot-key and menu tables. A failed
    // load shows its message and answers true; steps already done stay (UnInstall still unhooks).
    // The connection, the window and the images belong to the host and must outlive the engine's use.
    [[nodiscard]] bool Install(qv::db::Connection* baseConn, QMainWindow* formCtl,
                               const MenuImageList* ilHandle = nullptr, bool bColorEmbossed = true,
                               bool bMainMenu = false);
    // Unhooks the window: no more focus events; the menus, the tables and the hot keys stay.
    void UnInstall();
    [[nodiscard]] bool isInstalled() const { return m_installed; }

    // The menu name of the last item chosen from a menu; "" before the first.
    [[nodiscard]] QString CurrentSelMenuName() const { return m_currentSelMenuName; }

    // Builds one level (see MenuBuilder::loadMainMenu) into menu from baseConn; true when it failed.
    [[nodiscard]] bool LoadMainMenu(QWidget* menu, qv::db::Connection& baseConn, qint32 parentId,
                                    int insertPos = 0, const QString& displayName = {});

    // Enables (true) or grays (false) the item of that name and records it in the menu table, so that
    // a grayed item's hot key no longer acts. An unknown name changes nothing.
    void MenuEnable(const QString& menuName, bool value);
    // Lets the item be chosen (true) or not (false) while it keeps its normal look.
    void MenuVisible(const QString& menuName, bool value);
    // Puts or removes the item's check mark.
    void MenuCheck(const QString& menuName, bool value);
    // Removes the check mark of every screen item and checks menuName when it is one of them.
    void SelectMenuItem(const QString& menuName);

    // The menu item of a column-bar group and item: with both names given it is read from the local
    // tables (true and "" when there is none); otherwise it is CurrentSelMenuName().
    [[nodiscard]] bool GetMenuName(QString& menuName, const QString& titleName = {}, const QString& listName = {});
    // The column-bar group and item of a menu item (menuName, else CurrentSelMenuName()); true with two
    // empty names when it names no screen.
    [[nodiscard]] bool GetTitleListName(QString& titleName, QString& listName, const QString& menuName = {});
    // The item's caption as stored; "" for an unknown name.
    [[nodiscard]] QString GetMenuCaption(const QString& menuName) const;

    void SetSubMenuScope(const SubMenuScope& scope) { m_scope = scope; }
    [[nodiscard]] SubMenuScope GetSubMenuScope() const { return m_scope; }

    // Shows the pop-up of menuName at the screen point (x, y) placed by the mode flags; an item chosen
    // in it raises MenuMClick. True when the name has no pop-up.
    [[nodiscard]] bool DisplayPopupMenu(const QString& menuName, QWidget* owner, int mode, int x, int y);
    void setPopupRunner(PopupRunner runner) { m_popupRunner = std::move(runner); }

    // Adds (true) or removes (false) one of the four action menus on the menu bar.
    void ActionMenuVisible(const QString& actionMenuName, bool value);
    // Shows in the report pop-up only the report items of a column-bar place; true on failure.
    [[nodiscard]] bool DisplayReports(const QString& titleName, const QString& listName);

    // Makes the fixed key combinations shortcuts of the main window, heard in every window of the
    // program and whichever control has the focus / removes them again. A second call adds nothing.
    void InstallHotKey();
    void UnInstallHotKey();
    // What a fixed combination does: the item whose VK_HotKey is its key text raises MenuMClick when
    // it is enabled and present. CurrentSelMenuName() does not change.
    void HotKeyPressed(int modifiers, int virtualKey);

    // The engine's tables, for the host's diagnostics and for tests.
    [[nodiscard]] const ClsMenuIDs& menuTable() const { return m_menuTable; }
    [[nodiscard]] const ClsHotKeys& hotKeyTable() const { return m_hotKeys; }
    // The item built for a menu name; nullptr when it is not in the menus now.
    [[nodiscard]] QAction* actionOf(const QString& menuName) const;
    [[nodiscard]] MenuItemStyle* itemStyle() const { return m_style; }
    // Whether the texts in use are Chinese (entry 0 of the engine's string table).
    [[nodiscard]] bool isChinese() const;

signals:
    void MenuMClick(const QString& menuName);
    void MenuMMove(const QString& menuName);
    void MainFormGetFocus();
    void MainFormLostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] QAction* findAction(qint32 menuId) const;
    void menuCreated(QMenu* menu);
    void actionCreated(QAction* action);
    void commandChosen(QAction* action);
    void itemHovered(QAction* action);
    void assignIcons(QMenu* menu);
    [[nodiscard]] bool showReportItem(const QString& menuName, bool visible, int position);
    void showError(const qv::ErrorInfo& error) const;
    [[nodiscard]] QMenuBar* menuBar() const;
    // A fixed hot key that reached the focus widget as a key press: raised as the hot key (true).
    [[nodiscard]] bool claimedHotKey(QObject* watched, QKeyEvent* key);

    qv::text::StringTable m_texts;
    SubMenuScope m_scope;
    int m_reportPopupPosition = 6;
    int m_actionMenuPosition = 0;
    qv::db::Connection* m_baseConn = nullptr;
    QPointer<QMainWindow> m_form;
    const MenuImageList* m_images = nullptr;
    int m_iconSize = 0;
    bool m_colorEmbossed = false;
    bool m_installed = false;
    QPointer<MenuItemStyle> m_style;
    ClsMenuIDs m_menuTable;
    ClsHotKeys m_hotKeys;
    QString m_currentSelMenuName;
    QList<QPointer<QShortcut>> m_shortcuts;
    PopupRunner m_popupRunner;
};

} // namespace qv::menu
