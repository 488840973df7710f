// See clientprogram.h. The start-up's ports are wired here to the real windows: the splash, the
// login dialog over the session, and the currency picker.
#include "clientprogram.h"

#include "altkeyguard.h"
#include "clientstartup.h"
#include "clienttexts.h"
#include "frmmaincurrency.h"
#include "accountshook.h"
#include "activitieshook.h"
#include "calendarhook.h"
#include "opportunitieshook.h"
#include "expenseshook.h"
#include "pricelistshook.h"
#include "productshook.h"
#include "quoteshook.h"
#include "forecastshook.h"
#include "proposalshook.h"
#include "salesmethodshook.h"
#include "attachmentshook.h"
#include "categorieshook.h"
#include "correspondencehook.h"
#include "mainwindowhook.h"
#include "runninginstance.h"
#include "splashstatus.h"

#include "frmchangepwd.h"
#include "frmlogin.h"
#include "frmstartup.h"
#include "frmmain.h"
#include "dataserverreach.h"
#include "getdsl.h"
#include "linkwatch.h"
#include "griddialogs.h"
#include "localsysinfo.h"
#include "loginpasswordcheck.h"
#include "messageboxport.h"
#include "modalnotice.h"
#include "modalrun.h"
#include "objectactivator.h"
#include "proxy/datacenter.h"
#include "serverloginport.h"

#include <QApplication>
#include <QElapsedTimer>

// What the build made, used when nothing stands beside the program (none in other builds).
#ifndef QUORVEL_LOCALDB_FILE
#define QUORVEL_LOCALDB_FILE ""
#endif
#ifndef QUORVEL_DATAHOST_PROGRAM
#define QUORVEL_DATAHOST_PROGRAM ""
#endif

namespace qv::client {

rpc::ActivationSettings defaultActivation()
{
    return location::defaultActivation(QStringLiteral(QUORVEL_DATAHOST_PROGRAM));
}

int runClientProgram(const ClientProgramHooks& hooks)
{
    QElapsedTimer launch;
    launch.start();
    // A click behind any modal box (an error box, a dialog, a picker) is answered, not dropped.
    screens::ModalNotice modalBoxes;
    // Alt with a letter that is no access key types nothing into a field.
    const ui::AltKeyGuard strayAltKeys;

    location::GetDSL locator;
    const Result<QString> host = locator.GetServerComputerName();
    if (!host.ok()) {
        client::ClientStartUp::showErrorBox(host.error());
        return 1;
    }
    const QString mainTitle = client::ClientTexts::text(0) == u"Chinese"
        ? QStringLiteral("QUORVEL 销售管理系统 [Bedrock网络版]")
        : QStringLiteral("QUORVEL Sales System [Bedrock Edition]");

    // Another copy still starting: this one ends without a word; one running: it is asked to show
    // its main window, and this one ends.
    dialogs::RunningInstance instance(mainTitle);
    if (instance.FindRunningInstance() != 0)
        return 0;

    auto splash = std::make_unique<dialogs::FrmStartUp>(mainTitle);
    splash->show();
    client::placeSplashStatus(*splash);
    splash->repaint();

    const rpc::ObjectActivator activator(hooks.activation ? *hooks.activation : defaultActivation());

    client::ClientStartUp::Ports ports;
    ports.showStatus = [&splash](const QString& text) {
        splash->setStatus(text);
        splash->repaint();
        QCoreApplication::processEvents();
    };
    ports.createDataCenter = [&activator](const QString& on) { return proxy::DataCenter::create(activator, on); };
    // On this machine the socket names the user; a server elsewhere is told the name of the
    // account that runs the program, as the system's own logins did.
    const QString loginName = rpc::ObjectActivator::isLocalHost(host.value()) ? QString()
                                                                              : location::LocalSysInfo::GetLocalUserName();
    const auto loginPort = [loginName](proxy::DataCenter& dc) {
        return dialogs::ServerLoginPort({
            [&dc, loginName](const QString& password) { return dc.Login(loginName, password); },
            [&dc](const QString& oldPassword, const std::optional<QString>& newPassword, bool ask) {
                return dc.ChangeLoginSettings(oldPassword, newPassword, ask);
            },
            [&dc] { return dc.ErrInfo().error(); },
        });
    };
    ports.passwordCheck = [&splash, loginPort](proxy::DataCenter& dc) {
        dialogs::ServerLoginPort port = loginPort(dc);
        dialogs::LoginPasswordCheck check(port, splash.get());
        check.setLoginName(location::LocalSysInfo::GetLocalUserName());
        const dialogs::LoginCheckOutcome outcome = check.run();
        if (outcome.result == dialogs::LoginCheckResult::Failed && outcome.error.isError())
            client::ClientStartUp::showErrorBox(outcome.error);
        return outcome.result == dialogs::LoginCheckResult::Passed;
    };
    ports.passwordChange = [&splash, loginPort](proxy::DataCenter& dc) {
        // The server's own words say why the dialog comes before anything else.
        const ErrorInfo why = dc.ErrInfo().error();
        ui::messageBoxPort()->information(why.source, why.description);
        dialogs::ServerLoginPort port = loginPort(dc);
        dialogs::FrmChangePWD dialog(port, true, splash.get());
        dialog.requireNewPassword();
        (void)dialogs::runModal(dialog);
        return dialog.saved();
    };

    client::FrmMainCurrency currencyPicker;
    if (hooks.currencyPicker)
        currencyPicker.setRunner(hooks.currencyPicker);
    ports.currencyPicker = &currencyPicker;
    client::registerAccountControllers();
    client::registerOpportunityControllers();
    client::registerActivityControllers();
    client::registerCalendarController();
    client::registerExpenseControllers();
    client::registerProductControllers();
    client::registerPriceListControllers();
    client::registerProposalControllers();
    client::registerQuoteControllers();
    client::registerSalesMethodControllers();
    client::registerAttachmentControllers();
    client::registerCorrespondenceControllers();
    client::registerForecastControllers();
    client::registerCategoryControllers();
    client::ClientStartUp startUp(location::localDatabasePath(QStringLiteral(QUORVEL_LOCALDB_FILE)), host.value(),
                                  std::move(ports));
    currencyPicker.setViewFields(&startUp.ViewFields());
    currencyPicker.setViewTitles(&startUp.ViewTitles());
    if (startUp.RunStartUpStages() != 0)
        return 1;
    // The lists' grids show their column, sort, export and change-records dialogs through it.
    grid::setGridDialogPort(std::make_shared<grid::GridDialogs>());
    return client::runMainWindow(startUp, mainTitle, [&splash, &instance, &launch, &hooks, &startUp, loginPort](shell::FrmMain& window) {
        // A lost connection is restored without the user; a session the server no longer takes up
        // ends in the sign-in, over the window.
        proxy::DataCenter& session = startUp.dataCenter()->DataCenter();
        if (const std::shared_ptr<proxy::SessionLink>& link = session.link()) {
            link->setEvents(dialogs::watchLink({[&window] { return window.panelText(QStringLiteral("Status")); },
                                       [&window](const QString& text) { window.setStatusText(text); },
                                       [&session, &window, loginPort] {
                                           dialogs::ServerLoginPort port = loginPort(session);
                                           dialogs::LoginPasswordCheck check(port, &window);
                                           check.setLoginName(location::LocalSysInfo::GetLocalUserName());
                                           const dialogs::LoginCheckOutcome outcome = check.run();
                                           if (outcome.result == dialogs::LoginCheckResult::Failed
                                               && outcome.error.isError())
                                               client::ClientStartUp::showErrorBox(outcome.error);
                                           return outcome.result == dialogs::LoginCheckResult::Passed;
                                       }}));
        }
        // How long a start takes is worth knowing on every installation: one line in the log.
        qInfo("QuorvelSales: main window shown %lld ms after launch", static_cast<long long>(launch.elapsed()));
        splash.reset();
        if (!instance.listen([&window] { window.show(); }))
            qWarning("QuorvelSales: a second start cannot reach this client's main window");
        instance.releaseStartUpLock();
        if (hooks.mainWindowShown)
            hooks.mainWindowShown(window);
    });
}

} // namespace qv::client
