// Sizes are the designed ones in twips, turned into pixels once. The column bar and the client area
// are laid out by hand rather than by a layout: the item list sets its own width when the user
// drags its edge, and the window then keeps it at most a third of its own width.
#include "frmglobalmain.h"

#include "admintexts.h"
#include "mdlprocess.h"
#include "screengating.h"

#include "barmain.h"
#include "columnbarlist.h"
#include "columnbartitle.h"
#include "frmnoauth.h"
#include "twipsscale.h"
#include "updateslock.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

namespace qv::manager {

namespace {

constexpr int kBandMinHeight = 345;
constexpr int kTitleHeight = 450;
constexpr int kTitleStartLeft = 150;
constexpr int kListWidth = 1725;

int px(int twips) { return ui::twipsToPixels(twips); }

struct ColumnGroup {
    const char* title;
    int text;
    const char* defaultItem;
    std::vector<std::pair<const char*, int>> items;
};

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

void report(const ErrorInfo& error)
{
    MdlProcess::ReportError(error.source, qint32(error.number), error.description);
}

} // namespace

std::map<QString, ScreenFactories::Factory>& ScreenFactories::factories()
{
    static std::map<QString, Factory> registered;
    return registered;
}

void ScreenFactories::add(const QString& screen, Factory factory)
{
    factories()[screen] = std::move(factory);
}

void ScreenFactories::remove(const QString& screen)
{
    factories().erase(screen);
}

const ScreenFactories::Factory* ScreenFactories::find(const QString& screen)
{
    const auto found = factories().find(screen);
    return found == factories().end() ? nullptr : &found->second;
}

frmGlobalMain::frmGlobalMain(ManagerSession session, QWidget* parent)
    : QMainWindow(parent), m_session(std::move(session))
{
    setObjectName(QStringLiteral("frmGlobalMain"));
    buildWindow();
    m_navigation.resetAtLoad();
    m_firstActivationPending = true;
    m_firstShowFailed = FirstShow() != 0;
}

frmGlobalMain::~frmGlobalMain()
{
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
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto* coolBar = new QToolBar(QStringLiteral("CoolBar1"), this);
    coolBar->setObjectName(QStringLiteral("CoolBar1"));
    coolBar->setMovable(false);
    coolBar->setFloatable(false);
    coolBar->toggleViewAction()->setVisible(false);
    m_barMain = new toolbar::BarMain(toolbar::BarMain::ButtonSet::SystemManager);
    m_barMain->setObjectName(QStringLiteral("tlbMain"));
    // The bar lays its buttons out itself: the band takes its natural size.
    m_barMain->setMinimumSize(m_barMain->width(), qMax(m_barMain->height(), px(kBandMinHeight)));
    coolBar->addWidget(m_barMain);
    addToolBar(Qt::TopToolBarArea, coolBar);

    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("MainArea"));
    m_titleBar = new columnbar::ColumnBarTitle(m_central);
    m_titleBar->setObjectName(QStringLiteral("cbtTitle"));
    m_titleBar->setTitleStartLeft(px(kTitleStartLeft));
    m_listBar = new columnbar::ColumnBarList(m_central);
    m_listBar->setObjectName(QStringLiteral("cblList"));
    m_listBar->resize(px(kListWidth), m_listBar->height());
    m_clientArea = new QWidget(m_central);
    m_clientArea->setObjectName(QStringLiteral("ClientArea"));
    m_clientArea->setAutoFillBackground(true);
    m_clientArea->setPalette(white);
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
    m_barMain->setAllEnabled(false);
    return BuildColumnBar();
}

qint32 frmGlobalMain::InitMenus()
{
    // The menu bar with its commands comes with the main-window commands; the screen items and the
    // user filter items are here already, because choosing a screen marks its item.
    QStringList names = ScreenGating::menuItems();
    names << QStringLiteral("mnu_AllUsers") << QStringLiteral("mnu_ActiveUsers") << QStringLiteral("mnu_DeactiveUsers");
    for (const QString& name : names) {
        if (m_menuItems.count(name) != 0)
            continue;
        auto* action = new QAction(this);
        action->setObjectName(name);
        action->setCheckable(true);
        m_menuItems[name] = action;
    }
    m_menuItems[QStringLiteral("mnu_ActiveUsers")]->setChecked(true);
    m_navigation.g_UserShowMode = 1;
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

    auto columns = std::make_unique<columnbar::ClsColumns>();
    for (const ColumnGroup& group : columnGroups()) {
        auto title = columns->add(QString::fromLatin1(group.title), AdminTexts::text(group.text), true,
                                  QString::fromLatin1(group.defaultItem));
        if (!title.ok()) {
            report(title.error());
            return -1;
        }
        for (const auto& [key, text] : group.items) {
            auto item = title.value()->add(QString::fromLatin1(key), AdminTexts::text(text), true, QString(), true);
            if (!item.ok()) {
                report(item.error());
                return -1;
            }
        }
    }
    m_Columns = std::move(columns);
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
    if (m_firstActivationPending)
        QTimer::singleShot(0, this, &frmGlobalMain::firstActivation);
}

void frmGlobalMain::firstActivation()
{
    if (!m_firstActivationPending)
        return;
    m_firstActivationPending = false;
    if (m_firstShowFailed || !m_Columns) {
        close();
        return;
    }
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
    const auto found = m_menuItems.find(name);
    return found == m_menuItems.end() ? nullptr : found->second;
}

void frmGlobalMain::UncheckScreenMenus()
{
    for (const QString& name : ScreenGating::menuItems())
        if (QAction* action = menuItem(name))
            action->setChecked(false);
}

void frmGlobalMain::mouseClickBefore(const QString&, const QString&, bool& cancel)
{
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

void frmGlobalMain::openScreen(const QString& title, const QString& item)
{
    UncheckScreenMenus();
    const GatingRow* row = ScreenGating::find(title, item);
    if (row == nullptr)
        return;
    if (!m_session.g_MyInfo || !m_session.g_DataCenter) {
        report(ErrorInfo{0xFFFFFFFFu, QStringLiteral("frmGlobalMain"), QStringLiteral("The session is not open.")});
        return;
    }
    const Result<bool> allowed = ScreenGating::allows(*row, *m_session.g_MyInfo, m_enumTables, *m_session.g_DataCenter);
    if (!allowed.ok()) {
        report(allowed.error());
        return;
    }
    if (QAction* mark = menuItem(row->menuItem))
        mark->setChecked(true);
    if (allowed.value()) {
        const ScreenFactories::Factory* factory = ScreenFactories::find(row->screen);
        if (factory == nullptr)
            return;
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
    screen->setWindowFlags(Qt::Widget);
    screen->setParent(m_clientArea);
    m_openWindows.add(name, screen);
    m_activeScreen = screen;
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
    m_session.g_MyInfo.reset();
    m_session.g_DataCenter.reset();
    m_session.g_ManagingCenter.reset();
    event->accept();
    emit unloaded();
}

} // namespace qv::manager
