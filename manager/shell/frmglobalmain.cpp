// Sizes are the designed ones in twips, turned into pixels once. The column bar and the client area
// are laid out by hand rather than by a layout: the item list sets its own width when the user
// drags its edge, and the window then keeps it at most a third of its own width.
#include "frmglobalmain.h"

#include "adminmenuimages.h"
#include "admintexts.h"
#include "coolmenu.h"
#include "globalproperty.h"
#include "mainmenus.h"
#include "mdlprocess.h"
#include "screencommands.h"
#include "screengating.h"

#include "barmain.h"
#include "columnbarlist.h"
#include "columnbartitle.h"
#include "contentcontrol.h"
#include "clsrecordset.h"
#include "dialogabout.h"
#include "frmchangepwd.h"
#include "frmnoauth.h"
#include "loginport.h"
#include "mdlprocessform.h"
#include "messageboxport.h"
#include "modalrun.h"
#include "twipsscale.h"
#include "updateslock.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

namespace qv::manager {

namespace {

// Twips are 1440 to the inch, so on a 96 dpi screen 15 of them make one pixel: 345 becomes 23
// pixels, 450 becomes 30, 150 becomes 10 and 1725 becomes 115. These are raw twips and must go
// through px() before they reach a widget.
constexpr int kBandMinHeight = 345;
constexpr int kTitleHeight = 450;
constexpr int kTitleStartLeft = 150;
constexpr int kListWidth = 1725;

int px(int twips) { return ui::twipsToPixels(twips); }

// One tab of the column bar. The title and item keys are also the names that selectColumnbar,
// ScreenGating::find and SetUserFilter work with, so a key changed here has to change in those
// places too. The numbers are AdminTexts ids for the captions.
struct ColumnGroup {
    const char* title;
    int text;
    const char* defaultItem;
    std::vector<std::pair<const char*, int>> items;
};

// BuildColumnBar adds the groups and their items in the order written here. The text ids follow no
// such order: lstUserAudit is 815 but belongs to the first group.
const std::vector<ColumnGroup>& columnGroups()
{
    static const std::vector<ColumnGroup> groups = {
        {"tltUserManage", 800, "lstUser", {{"lstUser", 801}, {"lstUserRole", 802}, {"lstUserRight", 803}, {"lstUserAudit", 815}}},
        {"tltDMManage", 804, "lstDMMbr", {{"lstDMMbr", 805}}},
        {"tltRoleManage", 806, "lstRoleUser", {{"lstRoleUser", 807}, {"lstRoleAuth", 808}}},
        {"AuditManage", 813, "lstAudit", {{"lstAudit", 814}}},
        {"EnumManage", 809, "lstSysTbl", {{"lstSysTbl", 810}}},
        {"MyCompanyManage", 811, "lstMyCompany", {{"lstMyCompany", 812}}},
    };
    return groups;
}

// The command word of each Edit and Goto item.
const std::map<QString, QString>& itemWords()
{
    // menuChosen looks here before it tries anything else, so a name in this map can never select
    // a screen. Most words equal the toolbar's keys, so a control can't tell whether "Copy" came
    // from the menu or from a button.
    static const std::map<QString, QString> words = {
        {QStringLiteral("mnu_Undo"), QStringLiteral("Undo")},
        {QStringLiteral("mnu_Redo"), QStringLiteral("Redo")},
        {QStringLiteral("mnu_Cut"), QStringLiteral("Cut")},
        {QStringLiteral("mnu_Copy"), QStringLiteral("Copy")},
        {QStringLiteral("mnu_Paste"), QStringLiteral("Paste")},
        {QStringLiteral("mnu_Clear"), QStringLiteral("Delete")},
        {QStringLiteral("mnu_AddNewRecord"), QStringLiteral("Add New Record")},
        {QStringLiteral("mnu_DelRecord"), QStringLiteral("Delete Record")},
        {QStringLiteral("mnu_CopyRecord"), QStringLiteral("Copy Record")},
        {QStringLiteral("mnu_CancelOP"), QStringLiteral("Cancel Record")},
        {QStringLiteral("mnu_PrevRecord"), QStringLiteral("Previous Record")},
        {QStringLiteral("mnu_NextRecord"), QStringLiteral("Next Record")},
        {QStringLiteral("mnu_FirstRecord"), QStringLiteral("First Record")},
        {QStringLiteral("mnu_LastRecord"), QStringLiteral("Last Record")},
    };
    return words;
}

// The toolbar keys that pass their own word on, as the Edit and Goto items do.
const QStringList& toolbarWords()
{
    // The two sort keys are left out on purpose of routing: they go through SortActiveList, which
    // has to set the sort field before the command is sent.
    static const QStringList keys = {
        QStringLiteral("Add New Record"), QStringLiteral("Copy Record"), QStringLiteral("Delete Record"),
        QStringLiteral("First Record"), QStringLiteral("Previous Record"), QStringLiteral("Next Record"),
        QStringLiteral("Last Record"), QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"),
        QStringLiteral("Undo"), QStringLiteral("Redo"),
    };
    return keys;
}

// The sortable lists and the column each sorts by.
const std::map<QString, QString>& sortFields()
{
    // The key is the object name of the grid widget, compared exactly. A grid whose name is not
    // listed is not sorted, whatever has the focus.
    static const std::map<QString, QString> fields = {
        {QStringLiteral("gridUserList"), QStringLiteral("F_ULOGINNAME")},
        {QStringLiteral("gridUserRoleList"), QStringLiteral("F_RNAME")},
        {QStringLiteral("gridUserAuditList"), QStringLiteral("F_RECTYPEIDX")},
        {QStringLiteral("GridDepartment"), QStringLiteral("F_TEAMNAME")},
        {QStringLiteral("GridDepartmentMember"), QStringLiteral("F_ULOGINNAME")},
        {QStringLiteral("gridRoleList"), QStringLiteral("F_RNAME")},
        {QStringLiteral("gridRoleUserList"), QStringLiteral("F_ULOGINNAME")},
    };
    return fields;
}

// The rows of the command state: the word asked, the menu item and the toolbar key it sets.
struct StateRow {
    // Asked of the control through GetControlStatus, and used unchanged as the toolbar key when
    // toolbar is true.
    const char* word;
    const char* menuItem; // null: the toolbar only
    bool toolbar;
};
// Refresh and Help have no row because UpdateCommandState enables them without asking the control.
constexpr StateRow kStateRows[] = {
    {"Undo", "mnu_Undo", true},
    {"Redo", "mnu_Redo", true},
    {"Cut", "mnu_Cut", true},
    {"Copy", "mnu_Copy", true},
    {"Paste", "mnu_Paste", true},
    {"Add New Record", "mnu_AddNewRecord", true},
    {"Delete Record", "mnu_DelRecord", true},
    {"Copy Record", "mnu_CopyRecord", true},
    {"Cancel Record", "mnu_CancelOP", false},
    {"First Record", "mnu_FirstRecord", true},
    {"Last Record", "mnu_LastRecord", true},
    {"Next Record", "mnu_NextRecord", true},
    {"Previous Record", "mnu_PrevRecord", true},
    {"Sort Ascending", nullptr, true},
    {"Sort Descending", nullptr, true},
};

// The kind a control is routed by: "Grid", the sheet's kind (the one createSheet made it as, in
// its "sheetKind" property) or the control's own type name.
QString routingKind(controls::ContentControl& control)
{
    // ContentControl is not used as a QObject here, so a sheet is cast sideways to reach its
    // property. A sheet without the property yields an empty kind and one that is no QObject stays
    // "Sheet"; takesCommands refuses both.
    const QString type = control.controlTypeName();
    if (type == QLatin1String("Sheet"))
        if (const auto* widget = dynamic_cast<const QObject*>(&control))
            return widget->property("sheetKind").toString();
    return type;
}

// Only list grids and the user and own-company sheets take the window's commands.
bool takesCommands(controls::ContentControl& control)
{
    const QString kind = routingKind(control);
    return kind == QLatin1String("Grid") || kind == QLatin1String("UserInfo") || kind == QLatin1String("CompanyAccount");
}

} // namespace

std::map<QString, ScreenFactories::Factory>& ScreenFactories::factories()
{
    // A function-local static is built on first use, so a factory can be registered during static
    // initialisation of another source file without depending on the order in which those files
    // are initialised.
    static std::map<QString, Factory> registered;
    return registered;
}

void ScreenFactories::add(const QString& screen, Factory factory)
{
    // A second factory under the same name replaces the first.
    factories()[screen] = std::move(factory);
}

void ScreenFactories::remove(const QString& screen)
{
    factories().erase(screen);
}

const ScreenFactories::Factory* ScreenFactories::find(const QString& screen)
{
    // The pointer leads into the map itself. Adding other screens leaves it valid, since std::map
    // does not move its nodes, but removing this screen ends its life.
    const auto found = factories().find(screen);
    return found == factories().end() ? nullptr : &found->second;
}

frmGlobalMain::frmGlobalMain(ManagerSession session, QWidget* parent)
    : QMainWindow(parent), m_session(std::move(session))
{
    setObjectName(QStringLiteral("frmGlobalMain"));
    // The widgets must exist before FirstShow, which disables the toolbar's buttons and fills the
    // title and list bars.
    buildWindow();
    // The in-cell pop-ups are owned by this window, centred on its screen without an anchor and
    // read their lists through its data session.
    screens::MdlProcessForm::setMainWindow(this);
    GlobalProperty::GetTwipsPerPixel();
    // The pop-ups get a bare pointer to the data session while the window keeps ownership, which
    // is why closeEvent uninstalls them before it resets the session.
    GlobalProperty::installPopups(m_session.g_DataCenter.get());
    // The reset comes before FirstShow because InitMenus stores the starting user filter in the
    // navigation state; a reset afterwards could wipe it out.
    m_navigation.resetAtLoad();
    m_firstActivationPending = true;
    // A failed build is only remembered here. firstActivation closes the window later, once it has
    // been shown and the event loop runs.
    m_firstShowFailed = FirstShow() != 0;
}

frmGlobalMain::~frmGlobalMain()
{
    // Another window may have registered itself in the meantime; its registration and pop-ups are
    // then left alone.
    if (screens::MdlProcessForm::mainWindow() == this) {
        screens::MdlProcessForm::setMainWindow(nullptr);
        GlobalProperty::uninstallPopups();
    }
    // m_Columns is a member and is destroyed before the QWidget base deletes the child bars, so
    // this listener and both bars have to be detached here or the bars would keep a dangling
    // pointer. It is null when BuildColumnBar stopped on an error.
    if (m_Columns)
        m_Columns->removeListener(this);
    // The controls let go of the model before it goes.
    m_titleBar->setTitleColumns(nullptr);
    m_listBar->setListColumns(nullptr);
}

void frmGlobalMain::buildWindow()
{
    // Maximised; where no window manager maximises it, it covers the screen's free area itself.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    // The same palette is given to the client area further down, so the window and the empty
    // client area are both white.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto* coolBar = new QToolBar(QStringLiteral("CoolBar1"), this);
    coolBar->setObjectName(QStringLiteral("CoolBar1"));
    coolBar->setMovable(false);
    coolBar->setFloatable(false);
    // Qt lists a main window's toolbars in its context menu through this action. With the action
    // hidden the user cannot switch the bar off there.
    coolBar->toggleViewAction()->setVisible(false);
    m_barMain = new toolbar::BarMain(toolbar::BarMain::ButtonSet::SystemManager);
    m_barMain->setObjectName(QStringLiteral("tlbMain"));
    // The bar lays its buttons out itself: the band takes its natural size.
    m_barMain->setMinimumSize(m_barMain->width(), qMax(m_barMain->height(), px(kBandMinHeight)));
    // addWidget hands the bar to the toolbar, which becomes its parent; that is why it was created
    // without one.
    coolBar->addWidget(m_barMain);
    addToolBar(Qt::TopToolBarArea, coolBar);

    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("MainArea"));
    m_titleBar = new columnbar::ColumnBarTitle(m_central);
    m_titleBar->setObjectName(QStringLiteral("cbtTitle"));
    m_titleBar->setTitleStartLeft(px(kTitleStartLeft));
    m_listBar = new columnbar::ColumnBarList(m_central);
    m_listBar->setObjectName(QStringLiteral("cblList"));
    // Only the width matters here. layOutCentral reads it back as the list's width and sets the
    // height itself.
    m_listBar->resize(px(kListWidth), m_listBar->height());
    m_clientArea = new QWidget(m_central);
    m_clientArea->setObjectName(QStringLiteral("ClientArea"));
    m_clientArea->setAutoFillBackground(true);
    m_clientArea->setPalette(white);
    // No layout manager is at work, so eventFilter has to see both resizes: the central area's
    // lays out the three parts, the client area's fits the open screen.
    m_central->installEventFilter(this);
    m_clientArea->installEventFilter(this);
    setCentralWidget(m_central);
    connect(m_listBar, &columnbar::ColumnBarList::resized, this, &frmGlobalMain::listResized);
}

qint32 frmGlobalMain::FirstShow()
{
    setWindowTitle(AdminTexts::text(2200));
    if (InitMenus() != 0)
        return -1;
    // The buttons stay off until a focused control reports its state through UpdateCommandState.
    m_barMain->setAllEnabled(false);
    return BuildColumnBar();
}

// Walks the menu rows in order, creating a QMenu, separator or action for each and entering it in
// CoolMenu under its row name. A menu row must come before the rows that name it as parent,
// because the parent is looked up among the menus made so far and separators and items need one.
qint32 frmGlobalMain::InitMenus()
{
    // Built once: the window's load builds its menus before it first shows.
    if (m_coolMenu != nullptr)
        return 0;
    m_coolMenu = new CoolMenu(this);
    // The window owns the image list and CoolMenu only receives a pointer to it, so the list must
    // not be replaced while the menus are in use.
    m_images = std::make_unique<menu::MenuImageList>(adminMenuImages());
    std::map<QString, QMenu*> menus;
    for (const MainMenuRow& row : MainMenus::rows()) {
        const QString caption = row.textId != 0 ? AdminTexts::text(row.textId) : QString();
        QMenu* parent = row.parent.isEmpty() ? nullptr : menus[row.parent];
        switch (row.kind) {
        case MainMenuRow::Kind::Menu:
        case MainMenuRow::Kind::SubMenu: {
            QMenu* menu = nullptr;
            // The audit pop-up hangs on the window rather than the menu bar, so it stays out of
            // the bar and appears only where a screen pops it up through auditPopup().
            if (row.name == MainMenus::auditPopup())
                menu = new QMenu(this);
            else if (parent != nullptr)
                menu = parent->addMenu(caption);
            else
                menu = menuBar()->addMenu(caption);
            menu->setObjectName(row.name);
            menu->menuAction()->setObjectName(row.name);
            menus[row.name] = menu;
            m_coolMenu->addEntry(row.name, menu->menuAction(), row.textId);
            // The flag is true just for the top menus of the bar. Submenus and the audit pop-up
            // are still drawn by CoolMenu, but GetMenuNameByID does not search them.
            m_coolMenu->addPopup(menu, row.kind == MainMenuRow::Kind::Menu && row.name != MainMenus::auditPopup());
            if (row.name == MainMenus::auditPopup())
                m_auditPopup = menu;
            break;
        }
        case MainMenuRow::Kind::Separator: {
            QAction* separator = parent->addSeparator();
            separator->setObjectName(row.name);
            m_coolMenu->addEntry(row.name, separator);
            break;
        }
        case MainMenuRow::Kind::Item: {
            QAction* action = parent->addAction(caption);
            action->setObjectName(row.name);
            // PortableText reads a shortcut such as "Ctrl+C" the same way in every language of the
            // desktop.
            if (!row.shortcut.isEmpty())
                action->setShortcut(QKeySequence(row.shortcut, QKeySequence::PortableText));
            m_coolMenu->addEntry(row.name, action, row.textId);
            // The name is copied into the lambda, which lives as long as the action and must not
            // depend on the loop's row.
            connect(action, &QAction::triggered, this, [this, name = row.name] { menuChosen(name); });
            break;
        }
        }
    }
    // The screen items bear the check mark of the open screen, the filter items the filter's.
    QStringList checkable = ScreenGating::menuItems();
    // Checkable has to be set before the first MenuCheck below, since a QAction that is not
    // checkable does not show a check mark.
    checkable << QStringLiteral("mnu_AllUsers") << QStringLiteral("mnu_ActiveUsers") << QStringLiteral("mnu_DeactiveUsers");
    for (const QString& name : checkable)
        if (QAction* action = menuItem(name))
            action->setCheckable(true);
    (void)m_coolMenu->Install(m_images.get(), true);
    // The check mark and g_UserShowMode must agree: mode 1 is mnu_ActiveUsers in the item table of
    // SetUserFilter.
    m_coolMenu->MenuCheck(QStringLiteral("mnu_ActiveUsers"), true);
    m_navigation.g_UserShowMode = 1;
    connect(m_barMain, &toolbar::BarMain::buttonClick, this, &frmGlobalMain::tlbMain_ButtonClick);
    return 0;
}

qint32 frmGlobalMain::BuildColumnBar()
{
    const bool chinese = AdminTexts::isChinese();
    m_titleBar->setFontNameTitle(AdminTexts::fontName());
    m_titleBar->setFontSizeTitle(9);
    m_titleBar->setFontBoldTitle(!chinese);
    m_listBar->setFontNameList(AdminTexts::fontName());
    m_listBar->setFontSizeList(9);
    m_listBar->setFontBoldList(!chinese);

    // The model is built in a local and moved to m_Columns only when every group and item has been
    // added. After an error the half-built model is dropped, m_Columns stays null and
    // firstActivation closes the window.
    auto columns = std::make_unique<columnbar::ClsColumns>();
    for (const ColumnGroup& group : columnGroups()) {
        auto title = columns->add(QString::fromLatin1(group.title), AdminTexts::text(group.text), true,
                                  QString::fromLatin1(group.defaultItem));
        if (!title.ok()) {
            MdlProcess::ReportError(title.error());
            return -1;
        }
        for (const auto& [key, text] : group.items) {
            auto item = title.value()->add(QString::fromLatin1(key), AdminTexts::text(text), true, QString(), true);
            if (!item.ok()) {
                MdlProcess::ReportError(item.error());
                return -1;
            }
        }
    }
    m_Columns = std::move(columns);
    // The listener and both bars are attached before initColumnBar runs, so whatever it announces
    // finds them in place.
    m_Columns->addListener(this);
    m_titleBar->setTitleColumns(m_Columns.get());
    m_listBar->setListColumns(m_Columns.get());
    (void)m_Columns->initColumnBar();
    // As wide as the widest item caption needs in this language, at least the designed width.
    m_listBar->resize(qMax(px(kListWidth), m_listBar->captionsWidth()), m_listBar->height());
    return 0;
}

void frmGlobalMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    layOutCentral();
    // A zero timer runs from the event loop after this show has been handled, so closing the
    // window or opening a screen does not happen inside showEvent. The flag is cleared only in
    // firstActivation; if two shows come before the loop turns, the second call returns at once.
    if (m_firstActivationPending)
        QTimer::singleShot(0, this, &frmGlobalMain::firstActivation);
}

void frmGlobalMain::firstActivation()
{
    if (!m_firstActivationPending)
        return;
    // Cleared before any work, so a call that comes in while the first screen is being opened does
    // nothing.
    m_firstActivationPending = false;
    if (m_firstShowFailed || !m_Columns) {
        close();
        return;
    }
    // The window closes when the selection reports true, the value that stands for a refusal in
    // UnloadAllScreens as well.
    if (m_Columns->selectColumnbar(QStringLiteral("tltUserManage"), QStringLiteral("lstUser")))
        close();
}

void frmGlobalMain::mnu_DMMbr_Click()
{
    if (m_Columns)
        (void)m_Columns->selectColumnbar(QStringLiteral("tltDMManage"), QStringLiteral("lstDMMbr"));
}

void frmGlobalMain::mnu_RoleAuth_Click()
{
    if (m_Columns)
        (void)m_Columns->selectColumnbar(QStringLiteral("tltRoleManage"), QStringLiteral("lstRoleAuth"));
}

bool frmGlobalMain::UnloadAllScreens()
{
    return m_openWindows.UnloadAllScreens(m_navigation);
}

int frmGlobalMain::ScaleWidth() const
{
    return ui::pixelsToTwips(m_clientArea->width());
}

int frmGlobalMain::ScaleHeight() const
{
    return ui::pixelsToTwips(m_clientArea->height());
}

QAction* frmGlobalMain::menuItem(const QString& name) const
{
    // Null before InitMenus has run and for an unknown name, so callers test the result.
    return m_coolMenu ? m_coolMenu->entry(name) : nullptr;
}

void frmGlobalMain::UncheckScreenMenus()
{
    for (const QString& name : ScreenGating::menuItems())
        if (QAction* action = menuItem(name))
            action->setChecked(false);
}

void frmGlobalMain::mouseClickBefore(const QString&, const QString&, bool& cancel)
{
    // True means an open window refused to close, for example over a record it could not save.
    // That value goes straight into cancel, so the choice is dropped and the refusing screen
    // stays.
    cancel = UnloadAllScreens();
}

void frmGlobalMain::selectChangeBefore(const QString&, const QString&, bool& cancel)
{
    cancel = UnloadAllScreens();
}

void frmGlobalMain::mouseClick(const QString& titleName, const QString& listName)
{
    openScreen(titleName, listName);
}

void frmGlobalMain::selectChangeAfter(const QString& titleName, const QString& listName)
{
    openScreen(titleName, listName);
}

// Both ways of choosing an item, a click and a selection from code, end here. The Before callbacks
// have by then closed the previous screen, so this method only has to open the next one.
void frmGlobalMain::openScreen(const QString& title, const QString& item)
{
    // Cleared first, so each early return below leaves no check mark from the previous screen.
    UncheckScreenMenus();
    const GatingRow* row = ScreenGating::find(title, item);
    if (row == nullptr)
        return;
    // closeEvent resets both pointers, and the gating check below dereferences them.
    if (!m_session.g_MyInfo || !m_session.g_DataCenter) {
        MdlProcess::ReportError(
            ErrorInfo{0xFFFFFFFFu, QStringLiteral("frmGlobalMain"), QStringLiteral("The session is not open.")});
        return;
    }
    // There are three outcomes. An error means the condition could not be decided: it is reported
    // and the client area stays empty without a check mark. False leads to the no-authority page,
    // true to the screen.
    const Result<bool> allowed = ScreenGating::allows(*row, *m_session.g_MyInfo, m_enumTables, *m_session.g_DataCenter);
    if (!allowed.ok()) {
        MdlProcess::ReportError(allowed.error());
        return;
    }
    // Set before the answer is looked at, because the mark shows which item was chosen, not
    // whether it was allowed.
    if (QAction* mark = menuItem(row->menuItem))
        mark->setChecked(true);
    if (allowed.value()) {
        const ScreenFactories::Factory* factory = ScreenFactories::find(row->screen);
        if (factory == nullptr)
            return;
        // The context is a temporary made of references to the window's own members. A screen may
        // keep those references while the window lives, but not a reference to the context itself.
        QWidget* screen = (*factory)(ScreenContext{*this, m_session, m_navigation, m_enumTables, m_clientArea});
        if (screen != nullptr)
            showInClientArea(screen, row->screen);
        return;
    }
    auto* page = new dialogs::frmNoAuth(m_clientArea);
    page->setObjectName(QStringLiteral("frmNoAuth"));
    page->Title(AdminTexts::text(144));
    showInClientArea(page, QStringLiteral("frmNoAuth"));
}

void frmGlobalMain::showInClientArea(QWidget* screen, const QString& name)
{
    // Each opening is a new window; closing it unloads it.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // Plain widget flags embed the screen in the client area even if its class is a dialog, which
    // would otherwise float as a window of its own.
    screen->setWindowFlags(Qt::Widget);
    screen->setParent(m_clientArea);
    m_openWindows.add(name, screen);
    // This is a QPointer, so it turns null by itself once the closed screen is deleted. Code that
    // uses it therefore tests it first.
    m_activeScreen = screen;
    // The size is set before show(), so the screen appears at its final size. show() also has to
    // follow setParent, because Qt hides a widget when its parent changes.
    fitActiveScreen();
    screen->show();
}

void frmGlobalMain::fitActiveScreen()
{
    if (!m_activeScreen)
        return;
    ui::UpdatesLock lock(m_activeScreen);
    m_activeScreen->setGeometry(m_clientArea->rect());
}

// With a central area of 1200 by 800, a 30-pixel title bar and a 115-pixel list, the list gets 115
// by 770 at (0, 30) and the client area 1085 by 770 at (115, 30). qMax keeps the sizes from going
// negative while the window is very small.
void frmGlobalMain::layOutCentral()
{
    const int width = m_central->width();
    const int height = m_central->height();
    const int titleHeight = px(kTitleHeight);
    m_titleBar->setGeometry(0, 0, width, titleHeight);
    const int listWidth = m_listBar->width();
    m_listBar->setGeometry(0, titleHeight, listWidth, qMax(0, height - titleHeight));
    m_clientArea->setGeometry(listWidth, titleHeight, qMax(0, width - listWidth), qMax(0, height - titleHeight));
}

void frmGlobalMain::listResized()
{
    // In a window 1000 pixels wide the limit is 333, so a list dragged to 400 springs back to 333.
    // If that resize signals again, the width no longer exceeds the limit and the correction ends.
    const int third = width() / 3;
    if (m_listBar->width() > third)
        m_listBar->resize(third, m_listBar->height());
    layOutCentral();
    fitActiveScreen();
}

bool frmGlobalMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_central)
            layOutCentral();
        else if (watched == m_clientArea)
            fitActiveScreen();
    }
    // The filter only watches: the event is passed on, so the widgets still handle their own
    // resize.
    return QMainWindow::eventFilter(watched, event);
}

void frmGlobalMain::closeEvent(QCloseEvent* event)
{
    // A screen that cannot save keeps the window open.
    if (UnloadAllScreens()) {
        event->ignore();
        return;
    }
    // Releasing the server objects ends their sessions; Logout is not called.
    GlobalProperty::uninstallPopups();
    // The order matters: the screens were closed above while the session was still there for their
    // saving, and the pop-ups have let go of the data session. From here on openScreen finds null
    // pointers and reports instead of opening.
    m_session.g_MyInfo.reset();
    m_session.g_DataCenter.reset();
    m_session.g_ManagingCenter.reset();
    event->accept();
    emit unloaded();
}

controls::ContentControl* frmGlobalMain::ActiveControl() const
{
    if (!m_activeScreen)
        return nullptr;
    // focusWidget() remembers the screen's last focused child even while a menu or the toolbar is
    // being used. The focus may sit on an editor inside a grid, so the loop climbs the parents to
    // the nearest ContentControl and stops short of the screen itself.
    for (QWidget* widget = m_activeScreen->focusWidget(); widget && widget != m_activeScreen;
         widget = widget->parentWidget()) {
        if (auto* control = dynamic_cast<controls::ContentControl*>(widget))
            return control;
    }
    return nullptr;
}

void frmGlobalMain::menuChosen(const QString& name)
{
    // The lookup goes from command words to screen items to the fixed names below, and the first
    // match ends it.
    if (const auto word = itemWords().find(name); word != itemWords().end()) {
        SendCommand(word->second);
        return;
    }
    // A screen item only selects its entry in the column bar. The screen is opened by the listener
    // callbacks, so menu and column bar share one path.
    for (const GatingRow& row : ScreenGating::table()) {
        if (row.menuItem == name) {
            if (m_Columns)
                (void)m_Columns->selectColumnbar(row.title, row.item, false);
            return;
        }
    }
    // Names are compared with letter case, and the prefixes differ: "mnu_About" but "Mnu_Exit". A
    // name that matches nothing is ignored.
    if (name == QLatin1String("mnu_AllUsers"))
        SetUserFilter(0);
    else if (name == QLatin1String("mnu_ActiveUsers"))
        SetUserFilter(1);
    else if (name == QLatin1String("mnu_DeactiveUsers"))
        SetUserFilter(2);
    else if (name == QLatin1String("Mnu_ChangePWD"))
        Mnu_ChangePWD_Click();
    else if (name == QLatin1String("Mnu_Exit"))
        close();
    else if (name == QLatin1String("mnu_Index"))
        (void)ShowHelpTopic();
    else if (name == QLatin1String("mnu_About"))
        mnu_About_Click();
    else if (name.startsWith(QLatin1String("Mnu_")) && name.endsWith(QLatin1String("AuditNode")))
        auditNodeCommand(name);
}

void frmGlobalMain::SendCommand(const QString& word)
{
    // The target is looked up anew for each command, since the focus may have moved since the last
    // one.
    controls::ContentControl* control = ActiveControl();
    if (control && takesCommands(*control))
        (void)control->ControlCommand(word);
}

void frmGlobalMain::tlbMain_ButtonClick(const QString& key)
{
    if (toolbarWords().contains(key))
        SendCommand(key);
    else if (key == QLatin1String("Sort Ascending"))
        SortActiveList(true);
    else if (key == QLatin1String("Sort Descending"))
        SortActiveList(false);
    else if (key == QLatin1String("Refresh"))
        RefreshActiveControl();
    else if (key == QLatin1String("Help"))
        (void)ShowHelpTopic();
}

void frmGlobalMain::SortActiveList(bool ascending)
{
    controls::ContentControl* control = ActiveControl();
    // Sheets take commands too, but sorting applies to grids alone, so the plain type name is
    // tested here rather than takesCommands.
    if (!control || control->controlTypeName() != QLatin1String("Grid"))
        return;
    auto* grid = dynamic_cast<QWidget*>(control);
    // The name belongs to the widget, not to the ContentControl interface, hence the cast. A
    // control that is no widget counts as not sortable.
    const auto field = grid ? sortFields().find(grid->objectName()) : sortFields().end();
    datasource::ClsRecordset* rows = control->boundRecordset();
    if (field == sortFields().end() || !rows)
        return;
    // The field must be in the recordset before the command goes out, because the command word
    // carries only the direction. For gridRoleList that field is F_RNAME.
    rows->OrderByField1 = field->second;
    (void)control->ControlCommand(ascending ? QStringLiteral("Sort Ascending") : QStringLiteral("Sort Descending"));
    if (auto* screen = dynamic_cast<SeekAfterSortScreen*>(m_activeScreen.data()))
        screen->SeekAfterSort(grid);
}

void frmGlobalMain::RefreshActiveControl()
{
    controls::ContentControl* control = ActiveControl();
    if (!control || !takesCommands(*control))
        return;
    // A control without a recordset has nothing to read again. With one, Save comes before the new
    // read, and a true answer from Save means failure and stops here.
    datasource::ClsRecordset* rows = control->boundRecordset();
    if (!rows)
        return;
    // A record that cannot be saved stays on the screen as typed.
    if (control->Save())
        return;
    (void)rows->RefreshDataSource();
}

void frmGlobalMain::SetUserFilter(qint32 mode)
{
    // The position in this array is the mode, so the order must stay 0 all, 1 active, 2
    // deactivated. The range test below protects the index.
    static const char* const items[] = {"mnu_AllUsers", "mnu_ActiveUsers", "mnu_DeactiveUsers"};
    if (mode < 0 || mode > 2)
        return;
    // Qt flips a checkable item's mark before it reports the choice, so choosing the active filter
    // again would leave it unmarked. Clearing all three and setting one gives the right marks
    // whatever was clicked.
    for (const char* item : items)
        m_coolMenu->MenuCheck(QString::fromLatin1(item), false);
    m_coolMenu->MenuCheck(QString::fromLatin1(items[mode]), true);
    // Stored before the refresh, since UserShowRefresh takes no argument and the mode reaches the
    // screens through the navigation state. It is kept even when the open screen shows no users.
    m_navigation.g_UserShowMode = mode;
    if (!m_Columns)
        return;
    const QString title = m_Columns->getTitleName();
    // Every item of the users and teams groups counts, but in the roles group only lstRoleUser
    // does: with lstRoleAuth open the new mode is stored and nothing is refreshed.
    const bool listsUsers = title == QLatin1String("tltUserManage") || title == QLatin1String("tltDMManage")
                            || (title == QLatin1String("tltRoleManage") && m_Columns->getListName() == QLatin1String("lstRoleUser"));
    if (!listsUsers)
        return;
    if (auto* screen = dynamic_cast<UserShowRefreshScreen*>(m_activeScreen.data()))
        screen->UserShowRefresh();
}

void frmGlobalMain::auditNodeCommand(const QString& name)
{
    auto* screen = dynamic_cast<AuditNodeScreen*>(m_activeScreen.data());
    if (!m_activeScreen)
        return;
    // Deleting is the one node command that asks first; any answer but OK leaves the tree as it
    // is.
    if (name == QLatin1String("Mnu_DeleteAuditNode")) {
        ui::MessageBoxRequest question;
        question.title = AdminTexts::text(2200);
        question.text = AdminTexts::text(145);
        question.buttons = ui::MessageButtons::OkCancel;
        question.icon = ui::MessageIcon::Question;
        if (ui::messageBoxPort()->show(question) != ui::MessageAnswer::Ok || !screen)
            return;
        screen->Mnu_DeleteAuditNode_Click();
        return;
    }
    if (!screen)
        return;
    if (name == QLatin1String("Mnu_AddAuditNode"))
        screen->Mnu_AddAuditNode_Click();
    else if (name == QLatin1String("Mnu_AddChildAuditNode"))
        screen->Mnu_AddChildAuditNode_Click();
    else if (name == QLatin1String("Mnu_RenameAuditNode"))
        screen->Mnu_RenameAuditNode_Click();
}

void frmGlobalMain::setLoginPort(std::unique_ptr<dialogs::LoginPort> port, bool askAtStartUp)
{
    // The window takes ownership of the port. Handing in null switches the change-password command
    // off.
    m_loginPort = std::move(port);
    m_askPasswordAtStartUp = askAtStartUp;
}

void frmGlobalMain::runDialog(QDialog& dialog)
{
    // A runner that was handed in replaces the modal run entirely, so it decides when the dialog
    // ends and with what result.
    if (m_runDialog)
        m_runDialog(dialog);
    else
        (void)dialogs::runModal(dialog);
}

void frmGlobalMain::Mnu_ChangePWD_Click()
{
    if (!m_loginPort)
        return;
    dialogs::FrmChangePWD dialog(*m_loginPort, m_askPasswordAtStartUp, this);
    runDialog(dialog);
    // The start-up choice is taken over only from a saved dialog; cancelling keeps the former
    // value.
    if (dialog.saved())
        m_askPasswordAtStartUp = dialog.askAtStartUp();
}

void frmGlobalMain::mnu_About_Click()
{
    const dialogs::ProgramVersion version{QUORVEL_VERSION_MAJOR, QUORVEL_VERSION_MINOR, QUORVEL_VERSION_PATCH};
    dialogs::DialogAbout about(version, QString(), this, AdminTexts::text(2200));
    runDialog(about);
}

qint16 frmGlobalMain::ShowHelpTopic()
{
    if (!m_activeScreen)
        return 0;
    const auto* screen = dynamic_cast<const HelpContextScreen*>(m_activeScreen.data());
    // A screen that does not offer a help context counts as context 0 and gets the default page.
    const qint32 context = screen ? screen->HelpContextID() : 0;
    setCursor(Qt::WaitCursor);
    const QDir folder(m_helpFolder);
    // Context 12 gives "12.html"; zero or a negative number gives "index.html".
    const QString page = folder.filePath(context > 0 ? QStringLiteral("%1.html").arg(context) : QStringLiteral("index.html"));
    bool shown = false;
    // The empty folder is ruled out first because QDir would take it for the current directory.
    // Both index.html and the wanted page must exist, so a folder lacking just "12.html" also
    // counts as not installed for context 12.
    const bool installed = !m_helpFolder.isEmpty() && QFileInfo::exists(folder.filePath(QStringLiteral("index.html")))
        && QFileInfo(page).isFile();
    if (installed) {
        const QUrl url = QUrl::fromLocalFile(page);
        shown = m_openUrl ? m_openUrl(url) : QDesktopServices::openUrl(url);
    }
    // The wait cursor is taken off before the message box can open, as the box waits for the user.
    unsetCursor();
    // No help pages ship with the program: the command says so rather than doing nothing.
    if (!installed)
        ui::messageBoxPort()->information(AdminTexts::text(2200), AdminTexts::text(2303));
    // A browser that fails to open gives -1 without a message; the message above is only for
    // missing pages.
    return shown ? 0 : -1;
}

void frmGlobalMain::UpdateCommandState(controls::ContentControl* control)
{
    // A control that lost the focus may still report a change. Its answers are ignored, so the
    // menus and toolbar keep describing the focused control.
    if (!m_activeScreen || !control || ActiveControl() != control)
        return;
    for (const StateRow& row : kStateRows) {
        const QString word = QString::fromLatin1(row.word);
        // Only a plain yes enables; "undecided" disables like no.
        const bool enabled = control->GetControlStatus(word) == controls::ControlStatus::U_Yes;
        // The sort rows have no menu item and set only their toolbar button, while "Cancel Record"
        // sets only its menu item.
        if (row.menuItem)
            m_coolMenu->MenuEnable(QString::fromLatin1(row.menuItem), enabled);
        if (row.toolbar)
            m_barMain->setButtonEnabled(word, enabled);
    }
    // FirstShow turned these two off with the rest, so they become usable with the first report
    // from a focused control and are not tied to its answers.
    m_barMain->setButtonEnabled(QStringLiteral("Refresh"), true);
    m_barMain->setButtonEnabled(QStringLiteral("Help"), true);
}

} // namespace qv::manager
