// FrmMain, the client's main window. It carries the main toolbar with the query bar, the history and
// thread bars, the column bar (group titles across the top, the items of the group down the left),
// the status bar and an area that shows one borderless screen at a time. Its menus are built by the
// menu engine from the local menu table. It turns the events of the bars and the menus into
// navigation (through the column bar) or into command words for its CommandDispatcher, keeps the
// command state in step with the screen in front, restores its placement and bar visibility from the
// user's window settings and hands them back when it closes.
//
// Construction only builds the widgets. The client's start-up then calls Load() (menus, command
// state, column bar; -1 when the window could not be made, after the error was shown) and shows the
// window; its first activation selects the user's start-up group in the column bar.
#pragma once

#include "barhistorylistener.h"
#include "barthreadslistener.h"
#include "clscolumnslistener.h"
#include "commanddispatcher.h"
#include "navigationstate.h"
#include "shellhost.h"
#include "windowinformation.h"

#include "aboutsummary.h"

#include <QMainWindow>
#include <QMap>

#include <functional>
#include <memory>

class QLabel;
class QTimer;
class QToolBar;

namespace qv::db {
class Connection;
}
namespace qv::dialogs {
class LoginPort;
}
namespace qv::menu {
class ClsMenu;
class MenuImageList;
}
namespace qv::columnbar {
class ClsColumns;
class ColumnBarList;
class ColumnBarTitle;
}
namespace qv::toolbar {
class BarHistory;
class BarMain;
class BarQuery;
class BarThreads;
}

namespace qv::shell {

class ChildScreen;
class ShellServices;

// What the main window needs from the client's start-up. Pointers are not owned and must outlive the
// window; every callback may be left empty.
struct FrmMainContext {
    // The local configuration database (menus, column bar); required.
    qv::db::Connection* baseConn = nullptr;
    // The window's caption and the data server's host shown in the "RunAt" panel.
    QString mainTitle;
    QString serverHost;
    // The user's stored window settings and history size (below 1: 5 places).
    WindowInformation windowInformation;
    int maxHistoricalRecords = 5;
    // The name of the user's start-up column-bar group; empty: no screen opens at start.
    QString startupGroup;
    // Asked once, at the first activation, for the user's start-up group; its answer replaces
    // startupGroup. Empty: startupGroup stands.
    std::function<QString()> readStartupGroup;
    // Builds the user's column bar from the server settings; false falls back to the local tables.
    std::function<bool(qv::columnbar::ClsColumns&)> readColumnsBar;
    // Stores the window settings when the window closes (failures stay silent).
    std::function<void(const WindowInformation&)> saveWindowInformation;
    // The activity alarm, asked once a minute; answers false when this minute's check failed (it has
    // shown its own error). A failure never ends the alarm: the next minute asks again.
    std::function<bool()> alarmCheck;
    // Milliseconds to the alarm's next tick, asked at the start and after each tick; empty or not
    // above 0: a minute.
    std::function<int()> alarmNextTickMs;
    // Reads the signed-in user's rights again, asked every few seconds while the window is loaded and
    // no modal window is open; true when they changed (the active screen and the commands then
    // follow). Empty: rights are read only as screens open.
    std::function<bool()> rightsChanged;
    // Ends the client once the window has closed after a successful load.
    std::function<void()> shutDown;
    // Other parts' commands and screen opening; null while the client has none.
    ShellServices* services = nullptr;
    // The change-password dialog's way to the server, and whether the password is asked at start-up.
    qv::dialogs::LoginPort* loginPort = nullptr;
    bool askPasswordAtStartUp = false;
    // The about box's version and legal notice.
    qv::dialogs::ProgramVersion version;
    QString legalNotice;
};

class FrmMain : public QMainWindow,
                public ShellHost,
                private qv::columnbar::ClsColumnsListener,
                private qv::toolbar::BarHistoryListener,
                private qv::toolbar::BarThreadsListener {
    Q_OBJECT
    // The screen area's background (an OLE colour number), set by the main window's screen style.
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
public:
    explicit FrmMain(FrmMainContext context, QWidget* parent = nullptr);
    ~FrmMain() override;

    // Bars and placement from the window settings, menus, default command state, history size,
    // alarm and column bar. 0, or -1 after the failure was shown (the window then stays unloaded:
    // closing it does not shut the client down).
    [[nodiscard]] int Load();
    // What the window does each time it becomes active; the first time it sets the bar check marks
    // and selects the start-up group.
    void Activate();

    [[nodiscard]] quint32 BackColor() const;
    void setBackColor(quint32 oleColor);

    // The menu item of a column-bar group and item (both empty: the item chosen last); 0 or -1.
    [[nodiscard]] int GetMenuName(QString& menuName, const QString& titleName, const QString& listName);
    [[nodiscard]] int GetTitleListName(QString& titleName, QString& listName, const QString& menuName) override;
    // The options dialog.
    void ShowOption();

    // Command state: the default with no screen / taken from the active screen.
    [[nodiscard]] int SetMenuToolbarDefaultStatus();
    void SetMenuToolbarStatus();

    // The alarm's minute: asks the activity check; a failed or throwing check skips only this
    // minute, so a passing server fault never silences reminders for the rest of the run.
    void TimeTo();
    [[nodiscard]] bool alarmRunning() const;
    [[nodiscard]] int alarmIntervalMs() const;
    // The rights' look: when the user's rights changed, the active screen follows them and the
    // commands' states are taken again. Skipped while a modal window is open.
    void FollowRights();
    [[nodiscard]] bool rightsFollowed() const { return m_rightsLook != nullptr; }
    // The session is over (the account was deactivated): the window closes without asking the
    // screen to save or storing its settings, and the program ends.
    void EndSession();

    // The screen framework shows a screen (nullptr: none) in the screen area; the window does not own it.
    void setActiveScreen(ChildScreen* screen);
    // Leaves the active screen before another is shown: true when it refused to go.
    [[nodiscard]] bool UnloadActiveFrm();

    [[nodiscard]] CommandDispatcher& dispatcher() { return m_dispatcher; }
    [[nodiscard]] WindowInformation currentWindowInformation() const;
    [[nodiscard]] bool loadFailed() const { return m_loadFailed; }
    [[nodiscard]] bool firstActivated() const { return m_firstActivated; }

    // The parts of the window, for the start-up's wiring and for tests.
    [[nodiscard]] qv::menu::ClsMenu& menu() const { return *m_menu; }
    [[nodiscard]] qv::columnbar::ClsColumns& columns() const { return *m_columns; }
    [[nodiscard]] qv::toolbar::BarMain* barMain() const { return m_barMain; }
    [[nodiscard]] qv::toolbar::BarQuery* barQuery() const { return m_barQuery; }
    [[nodiscard]] qv::toolbar::BarHistory* barHistory() const { return m_barHistory; }
    [[nodiscard]] qv::toolbar::BarThreads* barThreads() const { return m_barThreads; }
    [[nodiscard]] QToolBar* ColBar_Main() const { return m_colBarMain; }
    [[nodiscard]] QToolBar* ColBar_History() const { return m_colBarHistory; }
    [[nodiscard]] QWidget* screenArea() const { return m_screenArea; }
    // A line shown in the middle of the screen area while no screen is in front (empty: none); the
    // next screen put in front takes it away.
    void setAreaMessage(const QString& text);
    [[nodiscard]] QString areaMessage() const;
    // The text of a status-bar panel ("Status", "RunAt", "CAPS", "NUM", "INS", "SCRL").
    [[nodiscard]] QString panelText(const QString& key) const;
    // The status panel's line (the program's word on its connection, say).
    void setStatusText(const QString& text) { setPanelText(QStringLiteral("Status"), text); }
    [[nodiscard]] bool isBandVisible(Band band) const;

    // ShellHost
    [[nodiscard]] ChildScreen* activeScreen() const override { return m_activeScreen; }
    [[nodiscard]] ShellServices* services() const override { return m_context.services; }
    [[nodiscard]] NavigationState& navigation() override { return m_navigation; }
    bool toggleBand(Band band) override;
    void historyMovePrev() override;
    void historyMoveNext() override;
    void clearQuerySelection() override;
    void showAbout() override;
    void showChangePassword() override;
    void exitProgram() override;
    [[nodiscard]] bool selectColumnbar(const QString& titleName, const QString& listName) override;
    [[nodiscard]] QString menuCaption(const QString& menuName) const override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Milliseconds to the alarm's next tick.
    [[nodiscard]] int nextAlarmTick() const;
    // Column bar events.
    void mouseClickBefore(const QString& titleName, const QString& listName, bool& cancel) override;
    void mouseClick(const QString& titleName, const QString& listName) override;
    void selectChangeBefore(const QString& titleName, const QString& listName, bool& cancel) override;
    void selectChangeAfter(const QString& titleName, const QString& listName) override;
    // History bar events.
    void comboSelectedBefore(bool& cancel) override;
    void comboSelected(qv::toolbar::HistoryPlace& place) override;
    void changeStatus() override;
    void moveBefore(bool& cancel) override;
    void move(bool& flag, qv::toolbar::HistoryPlace& place) override;
    // Thread bar events.
    void tailPanelClick(int left, int top, int right, int bottom) override;
    void otherPanelClickBefore(bool& cancel) override;
    void otherPanelClick(qv::toolbar::HistoryPlace& place) override;

    void buildBars();
    void buildStatusBar();
    void applyWindowInformation();
    void showMenuDescription(const QString& menuName);
    void setPanelText(const QString& key, const QString& text);
    void leaveForNavigation(int kind, bool& cancel);
    void fitActiveScreen();
    // A window still at the size it was given at start-up, when the user has none of his own yet,
    // grows within the screen until the record sheets of the screen in front show their whole field
    // titles; once the user sizes the window himself it is left alone.
    void growForWholeTitles();
    [[nodiscard]] QWidget* bandOf(Band band) const;

    FrmMainContext m_context;
    NavigationState m_navigation;
    CommandDispatcher m_dispatcher;
    std::unique_ptr<qv::menu::MenuImageList> m_images;
    std::unique_ptr<qv::columnbar::ClsColumns> m_columns;
    qv::menu::ClsMenu* m_menu = nullptr;
    QToolBar* m_colBarMain = nullptr;
    QToolBar* m_colBarHistory = nullptr;
    qv::toolbar::BarMain* m_barMain = nullptr;
    qv::toolbar::BarQuery* m_barQuery = nullptr;
    qv::toolbar::BarHistory* m_barHistory = nullptr;
    qv::toolbar::BarThreads* m_barThreads = nullptr;
    qv::columnbar::ColumnBarTitle* m_titleBar = nullptr;
    qv::columnbar::ColumnBarList* m_listBar = nullptr;
    QWidget* m_screenArea = nullptr;
    QLabel* m_areaMessage = nullptr;
    quint32 m_backColor = 0x8000000Cu; // the system's application workspace colour
    QMap<QString, QLabel*> m_panels;
    QTimer* m_alarm = nullptr;
    QTimer* m_rightsLook = nullptr;
    bool m_followingRights = false;
    bool m_sessionEnded = false;
    ChildScreen* m_activeScreen = nullptr;
    bool m_growForTitles = false;
    QSize m_givenSize; // the size last given by the window itself
    bool m_firstActivated = false;
    bool m_loadFailed = false;
    bool m_loaded = false;
};

} // namespace qv::shell
