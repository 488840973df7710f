// The main window gets the local connection, the user's window settings and history size read at
// login, and the ways back to the session (saving the settings, the change-password dialog,
// shut-down). The program runs on the window's event loop until it closes.
#include "mainwindowhook.h"

#include "noticewords.h"

#include "sendfromfill.h"

#include "accountshook.h"
#include "activitieshook.h"
#include "calendarhook.h"
#include "opportunitieshook.h"
#include "expenseshook.h"
#include "pricelistshook.h"
#include "productshook.h"
#include "proposalshook.h"
#include "quoteshook.h"
#include "analysishook.h"
#include "forecastshook.h"
#include "salesmethodshook.h"
#include "attachmentshook.h"
#include "correspondencehook.h"
#include "categorieshook.h"
#include "clientnavigation.h"
#include "clientstartup.h"
#include "clientalarm.h"
#include "notificationwindow.h"
#include "currencysheethook.h"
#include "mdlprocessothersetup.h"

#include "clscolumns.h"
#include "clsoption.h"
#include "db/connection.h"
#include "errorreporter.h"
#include "frmmain.h"
#include "mdlfile.h"
#include "mdlprocessform.h"
#include "optiondatacenter.h"
#include "popupregistration.h"
#include "programinfo.h"
#include "proxy/datacenter.h"
#include "screenprotocol.h"
#include "screenstyle.h"
#include "serverloginport.h"
#include "sessionalarmsource.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace qv::client {

std::unique_ptr<shell::FrmMain> loadMainWindow(ClientStartUp& startUp, const QString& mainTitle,
                                               dialogs::LoginPort* loginPort, std::function<void()> shutDown)
{
    proxy::DataCenter& dc = startUp.dataCenter()->DataCenter();
    const qint32 userId = startUp.dataCenter()->UserID;

    shell::FrmMainContext context;
    context.baseConn = startUp.BaseConn();
    context.mainTitle = mainTitle;
    context.serverHost = startUp.ServerHost();
    context.windowInformation = startUp.WindowInformation();
    context.maxHistoricalRecords = startUp.OtherSetup().MaxHistoricalRecords;
    context.saveWindowInformation = [&dc, userId](const shell::WindowInformation& w) {
        (void)SaveWindowInformation(dc, userId, w);
    };
    auto option = std::make_shared<options::ClsOption>();
    // The user's start-up title through the option library; a failure has been shown and opens none.
    context.readStartupGroup = [&startUp, &dc, option] {
        options::ProxyOptionDataCenter session(dc);
        QString name;
        QString caption;
        if (!startUp.BaseConn() || option->GetDefaultColumn(*startUp.BaseConn(), session, name, caption))
            return QString();
        startUp.setDefaultTitle(caption);
        return name;
    };
    // The user's own column bar through the option library; a user without one, or a read that
    // failed (and was shown), gets the local column bar.
    context.readColumnsBar = [&startUp, &dc, option](columnbar::ClsColumns& columns) {
        if (!startUp.BaseConn())
            return false;
        options::ProxyOptionDataCenter session(dc);
        return !option->ReadColumnsBar(startUp.BaseConn()->path(), session, columns);
    };
    // The screens store the users' column layouts through the session until it ends.
    screens::MdlProcessForm::setDataCenter(&dc);
    // The pop-up editors read their lists and the server's time through the session; the currency
    // pop-up hosts the currency sheet.
    installCurrencySheet();
    popups::installPopups(startUp.dataCenter(), &startUp.ViewTitles(), &startUp.ViewFields());
    installAccounts(startUp);
    installOpportunities(startUp);
    installActivities(startUp);
    installCalendar(startUp);
    installExpenses(startUp);
    installProducts(startUp);
    installPriceLists(startUp);
    installProposals(startUp);
    installQuotes(startUp);
    installSalesMethods(startUp);
    installAttachments(startUp);
    installCorrespondence(startUp);
    installForecasts(startUp);
    installCategories(startUp);
    installAnalysis(startUp);
    // The file store works through the session in this client's private folder; the screens delete
    // its working copy as they close.
    files::MdlFile& fileStore = files::MdlFile::instance();
    fileStore.setDataCenter(&dc);
    (void)fileStore.InitTempFolder();
    screens::ScreenProtocol::setFileModule(&fileStore);
    const auto uninstallFiles = [&fileStore, &startUp] {
        // The desktop's mail program has had the attachment copies since their hand-over.
        emailfax::DeleteDesktopCopies();
        uninstallCorrespondence(startUp);
        uninstallAttachments(startUp);
        screens::ScreenProtocol::setFileModule(nullptr);
        fileStore.setMainForm(nullptr);
        fileStore.setDataCenter(nullptr);
    };
    // What the installs above set up, undone in the reverse order: at shut-down, or when the main
    // window fails to load.
    const auto uninstallAll = [uninstallFiles, &startUp] {
        uninstallFiles();
        uninstallCategories(startUp);
        uninstallAnalysis();
        uninstallCalendar(startUp);
        uninstallActivities(startUp);
        uninstallOpportunities();
        uninstallPriceLists(startUp);
        uninstallQuotes(startUp);
        uninstallProducts();
        uninstallProposals(startUp);
        uninstallExpenses();
        uninstallSalesMethods();
        uninstallForecasts();
        uninstallAccounts();
        popups::uninstallPopups();
        screens::MdlProcessForm::setDataCenter(nullptr);
    };
    // The session ends before the main window is gone: its timers (the messages' poll) must not
    // reach the closed session in between.
    auto sessionOpen = std::make_shared<bool>(true);
    context.shutDown = [shutDown = std::move(shutDown), uninstallAll, sessionOpen] {
        *sessionOpen = false;
        dialogs::ErrorReporter::instance().setInactiveAccountHandler({});
        uninstallAll();
        if (shutDown)
            shutDown();
    };
    // The activity alarm reads the session; the lead time is the one in force (the options dialog
    // may change it) at each tick.
    auto alarmSource = std::make_shared<alerts::SessionAlarmSource>(*startUp.dataCenter());
    auto alarm = std::make_shared<alerts::ClientAlarm>(
        *alarmSource, [&startUp] { return startUp.OtherSetup().AppointmentAlarmBeforeTime; });
    context.alarmCheck = [alarmSource, alarm] { return alarm->TimeTo(); };
    context.alarmNextTickMs = [alarm] { return alarm->nextTickMs(); };
    context.loginPort = loginPort;
    context.askPasswordAtStartUp = startUp.PasswordRequired();
    const programinfo::VersionNumbers version = programinfo::versionNumbers();
    context.version = {version.major, version.minor, version.patch};
    // Screen opening; the window owns it once attached.
    auto navigation = std::make_unique<ClientNavigation>(startUp);
    context.services = navigation.get();

    // The rights are read again every few seconds: a right an administrator takes away or gives
    // reaches the open screen, and a deactivated account is told (and let go) within that time.
    ClientNavigation* rights = navigation.get();
    context.rightsChanged = [rights, sessionOpen] { return *sessionOpen && rights->followRights(); };

    auto window = std::make_unique<shell::FrmMain>(std::move(context));
    navigation.release()->attach(*window);
    // Once the user has been told that his account is no longer active the session is over: the
    // client signs out and closes instead of leaving empty screens behind.
    dialogs::ErrorReporter::instance().setInactiveAccountHandler([w = QPointer<shell::FrmMain>(window.get())] {
        QTimer::singleShot(0, w, [w] {
            if (w)
                w->EndSession();
        });
    });
    fileStore.setMainForm(window.get());
    // Messages other users send through the data server arrive on the session's connection; the
    // window shows them while the main window lives. A session that cannot receive them only goes
    // without.
    if (dc.ReceiveNotifications() == 0) {
        new alerts::NotificationWindow(
            [&dc, sessionOpen] {
                QList<alerts::ReceivedMessage> messages;
                if (!*sessionOpen)
                    return messages;
                for (const proxy::DataCenter::Notification& n : dc.TakeNotifications())
                    messages.append({n.senderLogin, n.senderName, n.sentTime, noticeInUsersLanguage(n.text)});
                return messages;
            },
            {}, window.get());
    }
    setAttachmentsWindow(startUp, window.get());
    setCorrespondenceWindow(startUp, window.get());
    // Dialogs and small pop-ups (screen style kind 3) wear the main window's icon.
    dialogs::MdlProcessScreenStyle::setMainWindowIcon(window->windowIcon());
    // The main window styles itself before it loads, so its first layout already shows the scheme.
    dialogs::MdlProcessScreenStyle::SetScreenStyle(window.get(), dialogs::MdlProcessScreenStyle::MainWindow);
    if (window->Load() != 0) {
        dialogs::ErrorReporter::instance().setInactiveAccountHandler({});
        uninstallAll();
        return nullptr;
    }
    return window;
}

int runMainWindow(ClientStartUp& startUp, const QString& mainTitle, const std::function<void(shell::FrmMain&)>& shown)
{
    proxy::DataCenter& dc = startUp.dataCenter()->DataCenter();
    dialogs::ServerLoginPort loginPort({
        [&dc](const QString& password) { return dc.Login(QString(), password); },
        [&dc](const QString& oldPassword, const std::optional<QString>& newPassword, bool ask) {
            return dc.ChangeLoginSettings(oldPassword, newPassword, ask);
        },
        [&dc] { return dc.ErrInfo().error(); },
    });
    int exitCode = 0;
    auto window = loadMainWindow(startUp, mainTitle, &loginPort,
                                 [&startUp, &exitCode] { exitCode = startUp.ShutDown() == 0 ? 0 : 1; });
    if (!window) {
        (void)startUp.ShutDown();
        return 1;
    }
    window->show();
    if (shown)
        shown(*window);
    QApplication::exec();
    return exitCode;
}

} // namespace qv::client
