// The main window. Bars are QToolBars that cannot be moved (the designed rows stay in place), the
// column-bar title row and item list frame the screen area inside the central widget, and the
// status bar holds fixed panels found by their keys. Placement is kept in twips, as the window
// settings store it; the normal bounds are stored even while the window is maximised, so the next
// start places the normal window there and maximises it.
#include "frmmain.h"

#include "barhistory.h"
#include "barmain.h"
#include "barquery.h"
#include "barthreads.h"
#include "childscreen.h"
#include "clscolumns.h"
#include "clsmenu.h"
#include "columnbarlist.h"
#include "columnbartitle.h"
#include "commandstatus.h"
#include "commandwords.h"
#include "connection.h"
#include "dialogabout.h"
#include "dialogpictures.h"
#include "frmchangepwd.h"
#include "mdlprocessform.h"
#include "menuimagelist.h"
#include "messageboxport.h"
#include "modalrun.h"
#include "olecolor.h"
#include "recordsheet.h"
#include "shellservices.h"
#include "stringtable.h"
#include "twipsscale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace qv::shell {
namespace {

// Designed sizes, in twips.
constexpr int kWindowWidth = 9510;
constexpr int kWindowHeight = 6525;
constexpr int kBarMainWidth = 8700;
constexpr int kBarMainMinWidth = 2490;
constexpr int kBarQueryWidth = 2880;
constexpr int kBarHistoryWidth = 3945;
constexpr int kBarThreadsWidth = 1350;
constexpr int kBandHeight = 345;
constexpr int kTitleRowHeight = 465;
constexpr int kListWidth = 1935;
constexpr int kTitleStartLeft = 120;
// Fallback pace of the alarm timer, 60000 ms, used when the context names no next tick of its own.
constexpr int kAlarmIntervalMs = 60 * 1000;
// How often the user's rights are read again: an administrator's change reaches the open screens
// within this time.
constexpr int kRightsLookMs = 3 * 1000;

// In the order the panels stand from left to right. Each key is the panel's object name and its
// key in m_panels; the last four are also the text their panels show.
const char* const kPanelKeys[] = {"Status", "RunAt", "CAPS", "NUM", "INS", "SCRL"};

int px(int twips) { return qv::ui::twipsToPixels(twips); }
int tw(int pixels) { return qv::ui::pixelsToTwips(pixels); }

// A band of a bar row: it keeps its content at the content's own size and shows as much of it as the
// row leaves room for, down to the band's minimum width, so a narrow window cuts buttons off at the
// right instead of squeezing them together.
class BandHolder : public QWidget {
public:
    // No layout holds the content, so it must have its final size before it is handed in: the
    // band's fixed height is read from it here, and nothing resizes it later.
    BandHolder(QWidget* content, int minimumWidth, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        content->setParent(this);
        content->move(0, 0);
        setMinimumWidth(minimumWidth);
        setFixedHeight(content->height());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Asks for the minimum only. With the content's full width as hint, the row would demand room
    // for every button instead of letting the band cut them off.
    QSize sizeHint() const override { return minimumSize(); }
};

} // namespace

// Builds the widgets only; the menu's items, the column bar's contents and the timers come with
// Load(). The context is moved into m_context, so the body must read the member and not the
// parameter.
FrmMain::FrmMain(FrmMainContext context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(std::move(context))
    , m_dispatcher(*this)
    , m_images(std::make_unique<qv::menu::MenuImageList>(qv::menu::defaultMenuImages()))
    , m_columns(std::make_unique<qv::columnbar::ClsColumns>())
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(m_context.mainTitle);
    setWindowIcon(qv::dialogs::DialogPictures::programIcon());
    qv::screens::MdlProcessForm::setMainWindow(this);
    resize(px(kWindowWidth), px(kWindowHeight));
    // Must exist before buildBars(), which connects to its signals.
    m_menu = new qv::menu::ClsMenu(this);
    buildBars();
    buildStatusBar();
}

// The title row and item list hold a plain pointer to m_columns. Members are destroyed before the
// base class deletes the child widgets, so without this detaching both bars would outlive the
// model they point to. The timers stop first, so no tick starts work in a window half taken down.
FrmMain::~FrmMain()
{
    if (m_alarm)
        m_alarm->stop();
    if (m_rightsLook)
        m_rightsLook->stop();
    m_titleBar->setTitleColumns(nullptr);
    m_listBar->setListColumns(nullptr);
    m_columns->removeListener(this);
    m_barHistory->removeListener(this);
    m_barThreads->removeListener(this);
}

// Lays out two toolbar rows (command buttons with the query box, then history with threads) and
// below them the title row over the item list and the screen area. The signals are connected last,
// when every bar they use exists.
void FrmMain::buildBars()
{
    m_colBarMain = new QToolBar(QStringLiteral("ColBar_Main"), this);
    m_colBarMain->setObjectName(QStringLiteral("ColBar_Main"));
    m_colBarMain->setMovable(false);
    m_colBarMain->setFloatable(false);
    // QMainWindow's own context menu offers each toolbar's toggle action. Hidden, it leaves
    // toggleBand() as the way to switch the bar, which also keeps the menu's check mark right.
    m_colBarMain->toggleViewAction()->setVisible(false);
    auto* mainRow = new QWidget;
    auto* mainLayout = new QHBoxLayout(mainRow);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(px(60));
    m_barMain = new qv::toolbar::BarMain(qv::toolbar::BarMain::ButtonSet::Client);
    m_barMain->setObjectName(QStringLiteral("BarMain"));
    // Sized before it goes into the BandHolder, which takes its height from it. qMax keeps the
    // bar's own size where that is larger than the designed one.
    m_barMain->resize(qMax(m_barMain->width(), px(kBarMainWidth)), qMax(m_barMain->height(), px(kBandHeight)));
    // Stretch 1 gives the buttons all the width the fixed query box leaves over.
    mainLayout->addWidget(new BandHolder(m_barMain, px(kBarMainMinWidth)), 1);
    m_barQuery = new qv::toolbar::BarQuery;
    m_barQuery->setObjectName(QStringLiteral("BarQuery"));
    m_barQuery->setFixedSize(px(kBarQueryWidth), px(330));
    mainLayout->addWidget(m_barQuery, 0, Qt::AlignVCenter);
    m_colBarMain->addWidget(mainRow);
    addToolBar(Qt::TopToolBarArea, m_colBarMain);
    // Without the break the history bar would be placed on the same row as the main toolbar.
    addToolBarBreak(Qt::TopToolBarArea);

    m_colBarHistory = new QToolBar(QStringLiteral("ColBar_History"), this);
    m_colBarHistory->setObjectName(QStringLiteral("ColBar_History"));
    m_colBarHistory->setMovable(false);
    m_colBarHistory->setFloatable(false);
    m_colBarHistory->toggleViewAction()->setVisible(false);
    m_barHistory = new qv::toolbar::BarHistory;
    m_barHistory->setObjectName(QStringLiteral("BarHistory"));
    m_barHistory->setMinimumSize(px(kBarHistoryWidth), px(kBandHeight));
    m_barThreads = new qv::toolbar::BarThreads;
    m_barThreads->setObjectName(QStringLiteral("BarThreads"));
    m_barThreads->setMinimumSize(px(kBarThreadsWidth), px(330));
    m_barThreads->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_colBarHistory->addWidget(m_barHistory);
    m_colBarHistory->addWidget(m_barThreads);
    addToolBar(Qt::TopToolBarArea, m_colBarHistory);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_titleBar = new qv::columnbar::ColumnBarTitle(central);
    m_titleBar->setObjectName(QStringLiteral("ColumnBarTitle1"));
    m_titleBar->setFixedHeight(px(kTitleRowHeight));
    m_titleBar->setTitleStartLeft(px(kTitleStartLeft));
    m_titleBar->setFontBoldTitle(false);
    column->addWidget(m_titleBar);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_listBar = new qv::columnbar::ColumnBarList(central);
    m_listBar->setObjectName(QStringLiteral("ColumnBarList1"));
    m_listBar->setFixedWidth(px(kListWidth));
    row->addWidget(m_listBar);
    // Has no layout: fitActiveScreen() sizes the screen in front and the area message to this
    // widget's rectangle.
    m_screenArea = new QWidget(central);
    m_screenArea->setObjectName(QStringLiteral("ScreenArea"));
    m_screenArea->setAutoFillBackground(true);
    QPalette palette = m_screenArea->palette();
    palette.setColor(QPalette::Window, qv::ui::oleToColor(qv::ui::syscolor::ApplicationWorkspace));
    m_screenArea->setPalette(palette);
    row->addWidget(m_screenArea, 1);
    column->addLayout(row, 1);
    setCentralWidget(central);

    connect(m_barMain, &qv::toolbar::BarMain::buttonClick, this,
            [this](const QString& key) { m_dispatcher.ProcessBarCommand(key); });
    // The command carries only its word, so the chosen query travels through m_navigation and must
    // be stored before the command runs.
    connect(m_barQuery, &qv::toolbar::BarQuery::selectChange, this, [this](const QString& item, const QString&) {
        m_navigation.BarQueryName = item;
        m_dispatcher.ProcessBarCommand(QStringLiteral("Open Query"));
        // Takes the focus from the query box back to the screen. m_activeScreen is read after the
        // command, which may have put another screen in front or none.
        if (m_activeScreen && m_activeScreen->widget())
            m_activeScreen->widget()->setFocus();
    });
    m_barHistory->addListener(this);
    m_barThreads->addListener(this);
    connect(m_menu, &qv::menu::ClsMenu::MenuMClick, this,
            [this](const QString& menuName) { m_dispatcher.ProcessMenuCommand(menuName); });
    connect(m_menu, &qv::menu::ClsMenu::MenuMMove, this, &FrmMain::showMenuDescription);
}

void FrmMain::buildStatusBar()
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("Stb_Status"));
    bar->setFixedHeight(px(315) + 4);
    bar->setSizeGripEnabled(true);
    for (const char* key : kPanelKeys) {
        auto* panel = new QLabel(bar);
        const QString name = QString::fromLatin1(key);
        panel->setObjectName(name);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(3, 0, 3, 0);
        // True for CAPS, NUM, INS and SCRL.
        const bool isKeyboardPanel = name != QLatin1String("Status") && name != QLatin1String("RunAt");
        if (isKeyboardPanel) {
            // The lock states of the keyboard are not known to the window here: the panels keep
            // their words, greyed.
            panel->setText(name);
            panel->setEnabled(false);
            panel->setAlignment(Qt::AlignCenter);
            // Measured on the one word "SCRL" for all four, so the keyboard panels share the same
            // minimum width.
            panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
        }
        // The stretch lets the "Status" panel take the width the others leave. Permanent widgets
        // are not covered by the temporary messages a QStatusBar can show.
        if (name == QLatin1String("Status"))
            bar->addPermanentWidget(panel, 1);
        else
            bar->addPermanentWidget(panel);
        m_panels.insert(name, panel);
    }
    m_panels.value(QStringLiteral("RunAt"))->setMinimumWidth(px(1500));
    setStatusBar(bar);
}

// Returns 0 when the window is ready and -1 when it failed. A failure closes the window while
// m_loaded is still false, so closeEvent() neither saves the placement nor calls shutDown.
int FrmMain::Load()
{
    m_loadFailed = false;
    applyWindowInformation();
    const auto fail = [this] {
        m_loadFailed = true;
        close();
        return -1;
    };
    if (!m_context.baseConn) {
        qv::ui::messageBoxPort()->critical(QStringLiteral("FrmMain"),
                                           QStringLiteral("The local configuration database is not open."));
        return fail();
    }
    // A nonzero result means failure. The calls below check, hide and enable menu items, so the
    // menu has to be installed before them.
    if (m_menu->Install(m_context.baseConn, this, m_images.get(), true, true))
        return fail();
    // The menus' key combinations act whichever window of the program has the keyboard focus.
    m_menu->InstallHotKey();
    if (SetMenuToolbarDefaultStatus() != 0)
        return fail();
    m_barHistory->setMaxRecords(qv::toolbar::BarHistory::placesLimit(m_context.maxHistoricalRecords));
    m_navigation.BarQueryName.clear();
    setPanelText(QStringLiteral("RunAt"), m_context.serverHost);

    for (const char* action : {"Mnu_CorrespondenceActions", "Mnu_QuoteActions", "Mnu_ProposalActions",
                               "Mnu_ContractActions"})
        m_menu->ActionMenuVisible(QString::fromLatin1(action), false);
    (void)m_menu->DisplayReports(QString(), QString());
    // Without a check in the context there is no timer at all. start() with a time replaces the
    // interval set above it, so the first tick comes when nextAlarmTick() says, and TimeTo() sets
    // each later one.
    if (m_context.alarmCheck) {
        m_alarm = new QTimer(this);
        m_alarm->setInterval(kAlarmIntervalMs);
        connect(m_alarm, &QTimer::timeout, this, &FrmMain::TimeTo);
        m_alarm->start(nextAlarmTick());
    }
    // Without this callback rights are not followed while the program runs. Unlike the alarm, this
    // timer keeps one fixed interval.
    if (m_context.rightsChanged) {
        m_rightsLook = new QTimer(this);
        m_rightsLook->setInterval(kRightsLookMs);
        connect(m_rightsLook, &QTimer::timeout, this, &FrmMain::FollowRights);
        m_rightsLook->start();
    }

    // The server's column bar is preferred. With no reader, or one that answers false, the model
    // is filled from the local database, and only a failure of that second source stops the start.
    const bool fromServer = m_context.readColumnsBar && m_context.readColumnsBar(*m_columns);
    if (!fromServer && m_columns->readBarInformation(m_context.baseConn->handle()))
        return fail();
    // The bars get the model once it is filled; captionsWidth() below measures the captions, so it
    // has to follow setListColumns().
    m_titleBar->setTitleColumns(m_columns.get());
    m_listBar->setListColumns(m_columns.get());
    // The designed width cuts long item captions in the list's font (and in Chinese): the list is
    // as wide as its widest caption needs.
    m_listBar->setFixedWidth(qMax(px(kListWidth), m_listBar->captionsWidth()));
    // Registered before initColumnBar(), so that whatever the model announces from there on
    // reaches the window.
    m_columns->addListener(this);
    m_columns->initColumnBar();
    // Together with m_loaded this arms Activate(): the next activation of the window does the
    // one-time work of checking the band items and opening the startup group.
    m_firstActivated = false;
    m_loaded = true;
    return 0;
}

// Applies the stored placement over the defaults, value by value, so a partly filled record still
// gives a usable window. currentWindowInformation() is the counterpart that produces such a
// record.
void FrmMain::applyWindowInformation()
{
    const WindowInformation& info = m_context.windowInformation;
    // -1 (not set) counts as shown.
    m_colBarMain->setVisible(info.ToolbarVisible != 0);
    m_colBarHistory->setVisible(info.HistoryBarVisible != 0);
    statusBar()->setVisible(info.StatusBarVisible != 0);

    QRect bounds(QPoint(0, 0), size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        bounds.moveCenter(screen->availableGeometry().center());
    // A position counts as set from 0 upwards and a size from 1 upwards; other values leave the
    // centred default. Setting the width or height keeps the top left corner, so a stored size
    // without a position extends right and down from the default's corner.
    if (info.WndTopLeftX >= 0)
        bounds.moveLeft(px(info.WndTopLeftX));
    if (info.WndTopLeftY >= 0)
        bounds.moveTop(px(info.WndTopLeftY));
    if (info.WndWidth > 0)
        bounds.setWidth(px(info.WndWidth));
    if (info.WndHeight > 0)
        bounds.setHeight(px(info.WndHeight));
    setGeometry(bounds);
    // Remembered so that resizeEvent() can tell the window's own sizes from the user's.
    m_givenSize = bounds.size();
    // Growing is allowed only if no width or height is stored and the window does not start
    // minimised or maximised; a size the user left behind is kept.
    m_growForTitles = info.WndWidth <= 0 && info.WndHeight <= 0 && info.WndStatus != 1 && info.WndStatus != 2;
    // 1 is minimised, 2 maximised, 0 normal; another value leaves the state as it is. The state
    // comes after setGeometry(), so the bounds set there become the normal ones to return to.
    if (info.WndStatus == 1)
        setWindowState(Qt::WindowMinimized);
    else if (info.WndStatus == 2)
        setWindowState(Qt::WindowMaximized);
    else if (info.WndStatus == 0)
        setWindowState(Qt::WindowNoState);
}

quint32 FrmMain::BackColor() const
{
    return m_backColor;
}

// A colour that cannot be resolved changes nothing, neither the area nor the value BackColor()
// reports.
void FrmMain::setBackColor(quint32 oleColor)
{
    const QColor color = qv::ui::oleToColor(oleColor, m_screenArea->palette());
    if (!color.isValid())
        return;
    // Keeps the OLE value as given, not the resolved colour, so BackColor() returns exactly what
    // was set.
    m_backColor = oleColor;
    QPalette palette = m_screenArea->palette();
    palette.setColor(QPalette::Window, color);
    m_screenArea->setPalette(palette);
}

WindowInformation FrmMain::currentWindowInformation() const
{
    WindowInformation info;
    info.ToolbarVisible = isBandVisible(Band::MainToolBar) ? 1 : 0;
    info.HistoryBarVisible = isBandVisible(Band::HistoryBar) ? 1 : 0;
    info.StatusBarVisible = isBandVisible(Band::StatusBar) ? 1 : 0;
    const Qt::WindowStates state = windowState();
    // Minimised is tested first: a maximised window that is then minimised carries both flags and
    // is stored as 1.
    info.WndStatus = state.testFlag(Qt::WindowMinimized) ? 1 : state.testFlag(Qt::WindowMaximized) ? 2 : 0;
    // The normal bounds, also while minimised or maximised.
    QRect bounds = info.WndStatus == 0 ? geometry() : normalGeometry();
    // Qt may have no normal geometry to give; the current one then stands in, so no invalid
    // rectangle is stored.
    if (!bounds.isValid())
        bounds = geometry();
    info.WndTopLeftX = tw(bounds.x());
    info.WndTopLeftY = tw(bounds.y());
    info.WndWidth = tw(bounds.width());
    info.WndHeight = tw(bounds.height());
    return info;
}

// Runs at every activation of the window. Closing pop-ups and setting the title happen each time;
// what follows the guard happens once after a successful Load().
void FrmMain::Activate()
{
    // Coming back to the main window closes every pop-up that is still open.
    (void)qv::screens::MdlProcessForm::UnloadChildPopFrm(this);
    setWindowTitle(m_context.mainTitle);
    // An activation during Load(), for example after a message box closes, must not use up the
    // one-time part, so m_loaded is tested too.
    if (m_firstActivated || !m_loaded)
        return;
    // Set before the work: selecting the startup group opens a screen, and an activation caused by
    // that must not start this part again.
    m_firstActivated = true;
    m_menu->MenuCheck(QStringLiteral("Mnu_MainToolBar"), isBandVisible(Band::MainToolBar));
    m_menu->MenuCheck(QStringLiteral("Mnu_HistoryBar"), isBandVisible(Band::HistoryBar));
    m_menu->MenuCheck(QStringLiteral("Mnu_StatusBar"), isBandVisible(Band::StatusBar));
    // Read as late as this so the current setting counts; the result replaces the group the
    // context came with.
    if (m_context.readStartupGroup)
        m_context.startupGroup = m_context.readStartupGroup();
    const QString& group = m_context.startupGroup;
    if (group.isEmpty())
        return;
    // Opens the default list of the first title with exactly this name. If the stored group no
    // longer exists, no screen is opened.
    for (const auto& title : m_columns->titles()) {
        if (title->titleName == group) {
            (void)m_columns->selectColumnbar(group, title->defaultListName, false);
            return;
        }
    }
}

bool FrmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Activate();
    return QMainWindow::event(event);
}

// Three steps in fixed order: leave the screen in front, save the placement, take the window down.
// The first can still refuse and keep everything running, so nothing may be saved or detached
// before it.
void FrmMain::closeEvent(QCloseEvent* event)
{
    if (m_sessionEnded) {
        // Nothing can be saved any more: the screen goes without being asked.
        if (m_activeScreen && m_activeScreen->widget())
            m_activeScreen->widget()->hide();
        // Clearing the pointer here bypasses UnloadActiveFrm(), whose RefuseUnload() could ask the
        // user or stop the close.
        m_activeScreen = nullptr;
    } else if (m_activeScreen && UnloadActiveFrm()) {
        // A screen that cannot be left keeps the window open.
        event->ignore();
        return;
    }
    // Saved only for a window that loaded and whose session still stands.
    if (m_loaded && !m_sessionEnded && m_context.saveWindowInformation)
        m_context.saveWindowInformation(currentWindowInformation());
    event->accept();
    // A window that never finished loading has nothing to take down. The same test stops a second
    // close, since m_loaded is cleared below.
    if (m_loadFailed || !m_loaded)
        return;
    if (m_alarm)
        m_alarm->stop();
    if (m_rightsLook)
        m_rightsLook->stop();
    m_titleBar->setTitleColumns(nullptr);
    m_listBar->setListColumns(nullptr);
    m_columns->removeListener(this);
    m_menu->UnInstallHotKey();
    m_menu->UnInstall();
    // Cleared before shutDown runs, so a further close event arriving from there does not repeat
    // the clean-up.
    m_loaded = false;
    if (m_context.shutDown)
        m_context.shutDown();
}

// Once the user has resized the visible window, growing for titles stays off. If the window gave
// itself 800 x 600 and an event brings 900 x 600, the sizes differ and the flag is cleared. Events
// before the window is shown, or without a valid old size, do not count as the user's.
void FrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A size the window did not give itself is the user's.
    if (m_growForTitles && isVisible() && event->size() != m_givenSize && event->oldSize().isValid())
        m_growForTitles = false;
    fitActiveScreen();
    growForWholeTitles();
}

// Widens the window until the record sheets of the screen in front can show their titles whole, as
// far as the monitor allows. It takes the largest need among the sheets, not the sum, because all
// of them gain when the screen area grows.
void FrmMain::growForWholeTitles()
{
    // Only a window in its normal state may grow. WindowActive is masked out because it is set
    // whenever the window has the focus and would make the comparison fail.
    if (!m_growForTitles || !m_activeScreen || !m_activeScreen->widget() || (windowState() & ~Qt::WindowActive) != Qt::WindowNoState)
        return;
    QWidget* screenWidget = m_activeScreen->widget();
    int growWidth = 0;
    int growHeight = 0;
    for (const qv::sheets::RecordSheet* sheet : screenWidget->findChildren<qv::sheets::RecordSheet*>()) {
        // Sheets on a hidden page have no say, and a zero width or height would be a division by
        // zero below.
        if (!sheet->isVisibleTo(screenWidget) || sheet->width() <= 0 || sheet->height() <= 0)
            continue;
        // Example: a 400 pixel sheet needs 500 in an area 800 wide. It holds half the area, so the
        // window must gain 100 * 800 / 400 = 200 for the sheet to gain its 100. The result is
        // rounded up so that no pixel is missing.
        const QSize whole = sheet->wholeTitlesSize();
        // The sheet gets its share of what the screen area gains.
        if (whole.width() > sheet->width())
            growWidth = qMax(growWidth, int(std::ceil(double(whole.width() - sheet->width()) * m_screenArea->width()
                                                      / sheet->width())));
        if (whole.height() > sheet->height())
            growHeight = qMax(growHeight, int(std::ceil(double(whole.height() - sheet->height())
                                                        * m_screenArea->height() / sheet->height())));
    }
    if (growWidth == 0 && growHeight == 0)
        return;
    const QScreen* shown = screen();
    if (shown == nullptr)
        return;
    // The whole window, its frame too, stays on the screen.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    // The available screen area less the frame's borders, since setGeometry() works without the
    // frame. With borders of 8, 31, 8 and 8 (left, top, right, bottom), 1920 x 1040 leaves 1904 x
    // 1001.
    const QRect room = shown->availableGeometry().marginsRemoved(
        QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                 frame.bottom() - inner.bottom()));
    // The outer qMax means this step never shrinks the window, even when it is already larger than
    // the room.
    const QSize wanted(qMax(width(), qMin(width() + growWidth, room.width())),
                       qMax(height(), qMin(height() + growHeight, room.height())));
    // Also ends the recursion: setGeometry() below leads back here through resizeEvent(), and a
    // window that has reached the limit stops at this test.
    if (wanted == size())
        return;
    // Grown about its centre and kept on the screen.
    QRect bounds(QPoint(0, 0), wanted);
    bounds.moveCenter(geometry().center());
    // QRect::right() is left + width - 1, hence the + 1. In a room from 0 to 1903, a window 800
    // wide may start at 1904 - 800 = 1104 at most.
    bounds.moveLeft(qBound(room.left(), bounds.left(), room.right() + 1 - bounds.width()));
    bounds.moveTop(qBound(room.top(), bounds.top(), room.bottom() + 1 - bounds.height()));
    // Must be set before setGeometry(): the resize event it causes compares against this value and
    // would otherwise take the growth for the user's.
    m_givenSize = wanted;
    setGeometry(bounds);
}

int FrmMain::GetMenuName(QString& menuName, const QString& titleName, const QString& listName)
{
    return m_menu->GetMenuName(menuName, titleName, listName) ? -1 : 0;
}

// An empty menu name means the item selected last. If there is none either, both names come back
// empty with result 0, so callers must look at the names as well as the result.
int FrmMain::GetTitleListName(QString& titleName, QString& listName, const QString& menuName)
{
    QString name = menuName.isEmpty() ? m_menu->CurrentSelMenuName() : menuName;
    if (name.isEmpty()) {
        titleName.clear();
        listName.clear();
        return 0;
    }
    return m_menu->GetTitleListName(titleName, listName, name) ? -1 : 0;
}

// The service goes first; the "Options" command runs only when there is no service or it answers
// false.
void FrmMain::ShowOption()
{
    if (!m_context.services || !m_context.services->ShowOption())
        m_dispatcher.ProcessCommand(QStringLiteral("Options"));
}

// The state of menu and bars with no screen in front. A nonzero result is a failure, and Load()
// gives up on it.
int FrmMain::SetMenuToolbarDefaultStatus()
{
    CommandStatusTargets targets{m_menu, m_barMain, m_barHistory,
                                 [this](const QString& text) { setPanelText(QStringLiteral("Status"), text); }};
    return CommandStatus::SetMenuToolbarDefaultStatus(targets);
}

// The state that follows from the screen in front; to be called again whenever that screen or its
// rights change.
void FrmMain::SetMenuToolbarStatus()
{
    CommandStatusTargets targets{m_menu, m_barMain, m_barHistory,
                                 [this](const QString& text) { setPanelText(QStringLiteral("Status"), text); }};
    CommandStatus::SetMenuToolbarStatus(targets, m_activeScreen);
}

// Shows a text in place of a screen, and an empty text takes it away. The label is created at
// first use, and setActiveScreen() clears it before any screen appears.
void FrmMain::setAreaMessage(const QString& text)
{
    if (!m_areaMessage) {
        m_areaMessage = new QLabel(m_screenArea);
        m_areaMessage->setObjectName(QStringLiteral("Lbl_AreaMessage"));
        m_areaMessage->setAlignment(Qt::AlignCenter);
        m_areaMessage->setWordWrap(true);
    }
    m_areaMessage->setText(text);
    m_areaMessage->setGeometry(m_screenArea->rect());
    m_areaMessage->setVisible(!text.isEmpty());
}

// isVisibleTo() asks whether the label would show inside the area, so the answer does not depend
// on the main window being on screen at the moment.
QString FrmMain::areaMessage() const
{
    return m_areaMessage && m_areaMessage->isVisibleTo(m_screenArea) ? m_areaMessage->text() : QString();
}

// Puts a screen in front, or none for null. The former screen is only hidden, not asked, so a
// caller that wants to respect a refusal must call UnloadActiveFrm() first.
void FrmMain::setActiveScreen(ChildScreen* screen)
{
    setAreaMessage(QString());
    if (m_activeScreen && m_activeScreen->widget() && m_activeScreen != screen)
        m_activeScreen->widget()->hide();
    m_activeScreen = screen;
    if (screen && screen->widget()) {
        QWidget* widget = screen->widget();
        // From here the widget is a child of the screen area and is deleted with it unless it is
        // moved or deleted before. setParent() and setWindowFlags() both hide a widget, so show()
        // has to come after them.
        widget->setParent(m_screenArea);
        widget->setWindowFlags(Qt::Widget);
        fitActiveScreen();
        widget->show();
        // Follows show(), because it compares the sheets' actual sizes, which the screen's layouts
        // settle when it is shown.
        growForWholeTitles();
        screen->takeFocus();
        SetMenuToolbarStatus();
    } else {
        (void)SetMenuToolbarDefaultStatus();
    }
}

// Mind the sense: true means the screen refused and is still in front, false that the way is free,
// also when there was no screen. Handlers can therefore assign the result straight to their cancel
// flag.
bool FrmMain::UnloadActiveFrm()
{
    ChildScreen* screen = m_activeScreen;
    if (!screen)
        return false;
    // Runs the screen's own code, which may change m_activeScreen; that is why the local pointer
    // is compared with the member afterwards.
    if (screen->RefuseUnload())
        return true;
    // A screen that unloads may already have taken itself out of the window.
    if (m_activeScreen != screen)
        return false;
    (void)SetMenuToolbarDefaultStatus();
    if (QWidget* widget = screen->widget())
        widget->hide();
    m_activeScreen = nullptr;
    return false;
}

void FrmMain::fitActiveScreen()
{
    if (m_areaMessage)
        m_areaMessage->setGeometry(m_screenArea->rect());
    if (m_activeScreen && m_activeScreen->widget())
        m_activeScreen->widget()->setGeometry(m_screenArea->rect());
}

QString FrmMain::panelText(const QString& key) const
{
    const QLabel* panel = m_panels.value(key);
    return panel ? panel->text() : QString();
}

// An unknown key is ignored here, and panelText() answers it with an empty text.
void FrmMain::setPanelText(const QString& key, const QString& text)
{
    if (QLabel* panel = m_panels.value(key))
        panel->setText(text);
}

QWidget* FrmMain::bandOf(Band band) const
{
    switch (band) {
    case Band::MainToolBar:
        return m_colBarMain;
    case Band::HistoryBar:
        return m_colBarHistory;
    case Band::StatusBar:
        break;
    }
    return statusBar();
}

// isHidden() tells whether the band itself was switched off. isVisible() would also be false while
// the main window is not shown, and the wrong state would then be stored.
bool FrmMain::isBandVisible(Band band) const
{
    return !bandOf(band)->isHidden();
}

// Returns the new state: a hidden status bar is shown, "Mnu_StatusBar" gets its check mark and the
// result is true.
bool FrmMain::toggleBand(Band band)
{
    QWidget* widget = bandOf(band);
    const bool visible = widget->isHidden();
    widget->setVisible(visible);
    const char* item = band == Band::MainToolBar ? "Mnu_MainToolBar"
                       : band == Band::HistoryBar ? "Mnu_HistoryBar"
                                                  : "Mnu_StatusBar";
    m_menu->MenuCheck(QString::fromLatin1(item), visible);
    return visible;
}

void FrmMain::historyMovePrev() { m_barHistory->movePrev(); }
void FrmMain::historyMoveNext() { m_barHistory->moveNext(); }
void FrmMain::clearQuerySelection() { m_barQuery->selectItem(-1); }

void FrmMain::showAbout()
{
    qv::dialogs::DialogAbout about(m_context.version, m_context.legalNotice, this);
    qv::dialogs::runModal(about);
}

// Without a login port only a message appears. After a saved change the choice about asking at
// start-up is kept in the context, so the dialog opens with it next time.
void FrmMain::showChangePassword()
{
    if (!m_context.loginPort) {
        const auto texts = qv::text::StringTable::load(QStringLiteral("Shell"));
        qv::ui::messageBoxPort()->information(QString(), texts.text(118) + QStringLiteral(" Change Password"));
        return;
    }
    qv::dialogs::FrmChangePWD dialog(*m_context.loginPort, m_context.askPasswordAtStartUp, this);
    qv::dialogs::runModal(dialog);
    if (dialog.saved())
        m_context.askPasswordAtStartUp = dialog.askAtStartUp();
}

// Goes through closeEvent(), so the screen in front can still refuse and keep the program open.
void FrmMain::exitProgram()
{
    close();
}

// True means failure. If the screen in front refuses to be left, the model still stands at the old
// title and list, the comparison finds a difference, and the caller gets true.
bool FrmMain::selectColumnbar(const QString& titleName, const QString& listName)
{
    if (m_columns->selectColumnbar(titleName, listName, false))
        return true;
    // The model answers "done" also when the screen in front refused to be left; the place is then
    // not the one asked for, and the caller must not take the screen as opened.
    return m_columns->getTitleName() != titleName || m_columns->getListName() != listName;
}

// Reduces a menu caption to its plain words: "&Print...\tCtrl+P" becomes "Print", and "R&&D"
// becomes "R&D".
QString FrmMain::menuCaption(const QString& menuName) const
{
    // Keeps the part before the tab; what follows it is the key combination shown beside the item.
    QString caption = m_menu->GetMenuCaption(menuName).section(QLatin1Char('\t'), 0, 0);
    // The access key: "(&P)" after a Chinese caption, a lone "&" in an English one ("&&" is an "&").
    static const QRegularExpression accessKey(QStringLiteral("\\(&[^)]\\)"));
    caption.remove(accessKey);
    // The \x01 character holds the place of a real "&" while the single ones marking access keys
    // are removed, and is turned back afterwards.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    while (caption.endsWith(QLatin1Char('.')))
        caption.chop(1);
    return caption.trimmed();
}

void FrmMain::showMenuDescription(const QString& menuName)
{
    // The menu name is bound, never pasted into the statement. A menu table without descriptions
    // (or without the item) leaves the panel empty.
    const QString word = qv::text::StringTable::load(QStringLiteral("Shell")).text(0);
    // A column name cannot be a bound parameter, so it is put together here from the program's own
    // string table; only the menu name comes from outside and is bound.
    const QString column = QStringLiteral("Description") + word;
    // A missing connection is turned into a failed result, so the one test below covers it
    // together with a failed query and an empty answer.
    auto read = m_context.baseConn
                    ? m_context.baseConn->query(QStringLiteral("select %1 from SysMainMenu where MenuName = ?").arg(column),
                                                {qv::Variant::fromString(menuName)})
                    : qv::Result<qv::Recordset>(qv::ErrorInfo::make(qv::err::ObjectClosed, QString()));
    QString text;
    if (read.ok() && read.value().recordCount() > 0 && read.value().fieldCount() > 0)
        text = read.value().value(0, 0).displayText();
    setPanelText(QStringLiteral("Status"), text);
}

// Common first step of moving by history or thread bar. The kind is set before the screen is
// asked, so code running during the unload already sees it; a refusal puts back the last kind and
// sets cancel.
void FrmMain::leaveForNavigation(int kind, bool& cancel)
{
    cancel = false;
    m_navigation.NavigationKind = kind;
    if (UnloadActiveFrm()) {
        cancel = true;
        m_navigation.NavigationKind = m_navigation.LastNavigationKind;
    }
}

void FrmMain::mouseClickBefore(const QString&, const QString&, bool& cancel)
{
    m_navigation.NavigationKind = NavColumnBar;
    cancel = UnloadActiveFrm();
}

void FrmMain::mouseClick(const QString& titleName, const QString& listName)
{
    if (m_context.services)
        (void)m_context.services->OpenColumnBarItem(titleName, listName);
}

// The other record sets are closed only when the change came from a menu and the screen in front
// has really been left; after a refusal they are still needed.
void FrmMain::selectChangeBefore(const QString&, const QString&, bool& cancel)
{
    cancel = UnloadActiveFrm();
    if (!cancel && m_navigation.NavigationKind == NavMenu && m_context.services)
        (void)m_context.services->CloseOtherRecordsets();
}

void FrmMain::selectChangeAfter(const QString& titleName, const QString& listName)
{
    if (m_context.services)
        (void)m_context.services->ShowChildFrm(titleName, listName);
}

void FrmMain::comboSelectedBefore(bool& cancel) { leaveForNavigation(NavColumnBar, cancel); }

// HistoryQueryName is cleared only after the service has run, so it can still be read on the way
// to the place. move() and otherPanelClick() keep the same order.
void FrmMain::comboSelected(qv::toolbar::HistoryPlace& place)
{
    if (m_context.services)
        (void)m_context.services->GoToHistoryPlace(place);
    m_navigation.HistoryQueryName.clear();
}

void FrmMain::changeStatus() { SetMenuToolbarStatus(); }

void FrmMain::moveBefore(bool& cancel) { leaveForNavigation(NavHistory, cancel); }

void FrmMain::move(bool&, qv::toolbar::HistoryPlace& place)
{
    if (m_context.services)
        (void)m_context.services->GoToHistoryPlace(place);
    m_navigation.HistoryQueryName.clear();
}

// The menu depends on the title currently open; a title without one does nothing. It opens at the
// mouse pointer in screen coordinates, so the panel's own click values are not used.
void FrmMain::tailPanelClick(int, int, int, int)
{
    const QString popup = CommandWords::threadPopupMenu(m_navigation.CurrentTitleName);
    if (popup.isEmpty())
        return;
    const QPoint at = QCursor::pos();
    (void)m_menu->DisplayPopupMenu(popup, this, 0, at.x(), at.y());
}

void FrmMain::otherPanelClickBefore(bool& cancel) { leaveForNavigation(NavThread, cancel); }

void FrmMain::otherPanelClick(qv::toolbar::HistoryPlace& place)
{
    if (m_context.services)
        (void)m_context.services->GoToThreadPlace(place);
    m_navigation.HistoryQueryName.clear();
}

bool FrmMain::alarmRunning() const
{
    return m_alarm && m_alarm->isActive();
}

// The time last given to the timer, which differs from the one-minute fallback when the context
// named its own next tick; 0 without an alarm.
int FrmMain::alarmIntervalMs() const
{
    return m_alarm ? m_alarm->interval() : 0;
}

void FrmMain::TimeTo()
{
    if (!m_context.alarmCheck)
        return;
    // An exception must not leave a slot called by Qt's event loop. Catching it here also lets the
    // code below set the next tick after a failed check.
    try {
        (void)m_context.alarmCheck();
    } catch (const std::exception&) {
        // Counted as this minute's failure only; the timer keeps running.
    }
    // The check may have moved the next tick (to the server's next minute); a tick that ran inside
    // a modal window of the check has set it already.
    if (m_alarm)
        m_alarm->start(nextAlarmTick());
}

// While a modal window is open the callback is not even called, so a change in that time is not
// used up: a later tick asks again once the window has closed.
void FrmMain::FollowRights()
{
    // A modal window is in the middle of something; a look from inside a look waits its turn.
    if (!m_loaded || m_sessionEnded || m_followingRights || !m_context.rightsChanged
        || QApplication::activeModalWidget() != nullptr)
        return;
    // The callback may let events through, and this timer could then fire inside it; the flag
    // makes such a nested call return at once.
    m_followingRights = true;
    bool changed = false;
    try {
        changed = m_context.rightsChanged();
    } catch (const std::exception&) {
        // This look only; the next one reads again.
    }
    m_followingRights = false;
    // The session is tested again because it may have ended while the callback ran, and the screen
    // must not be touched then.
    if (!changed || m_sessionEnded)
        return;
    // The screen takes over its new rights first, since the menu and toolbar status is worked out
    // from it.
    if (m_activeScreen) {
        m_activeScreen->RightsChanged();
        SetMenuToolbarStatus();
    }
}

// Ends the program without questions and without saving. Only the first call acts, so calls
// arriving while the windows close are harmless.
void FrmMain::EndSession()
{
    if (m_sessionEnded)
        return;
    // Set before anything is closed: closeEvent() and FollowRights() both go by it, and without it
    // the screen in front could refuse and hold the window open.
    m_sessionEnded = true;
    if (m_rightsLook)
        m_rightsLook->stop();
    if (m_alarm)
        m_alarm->stop();
    // Any window still open on top (a pop-up, a dialog) goes first, so nothing waits for it.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != this && top->isVisible())
            top->close();
    close();
    // The program ends even when a window it does not know of stays open.
    QCoreApplication::quit();
}

// Milliseconds to the next alarm check. An answer of 12500 is used as it is; 0, a negative value
// or a missing callback gives 60000, so the timer never spins without pause.
int FrmMain::nextAlarmTick() const
{
    const int next = m_context.alarmNextTickMs ? m_context.alarmNextTickMs() : 0;
    return next > 0 ? next : kAlarmIntervalMs;
}

} // namespace qv::shell
