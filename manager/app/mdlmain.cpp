// The splash is made before the host is located (the configurator may be on the screen first) and
// shown only after. The running copy keeps listening for later starts once its main window is up.
#include "mdlmain.h"

#include "admintexts.h"
#include "frmglobalmain.h"
#include "mdlprocess.h"
#include "sessionproxies.h"

#include "dataserverreach.h"
#include "frmstartup.h"
#include "frmchangepwd.h"
#include "frmlogin.h"
#include "getdsl.h"
#include "linkwatch.h"
#include "localsysinfo.h"
#include "loginpasswordcheck.h"
#include "messageboxport.h"
#include "modalrun.h"
#include "objectactivator.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "proxy/personalinformation.h"
#include "runninginstance.h"
#include "serverloginport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>

#ifndef QUORVEL_DATAHOST_PROGRAM
#define QUORVEL_DATAHOST_PROGRAM ""
#endif

namespace qv::manager {

MdlMain::MdlMain(Ports ports) : m_ports(std::move(ports)) {}

MdlMain::~MdlMain() = default;

qint32 MdlMain::FindRunningInstance(const QString& title)
{
    m_instance = std::make_unique<dialogs::RunningInstance>(title, m_ports.instanceDirectory);
    return m_instance->FindRunningInstance();
}

void MdlMain::showStatus(const QString& english, const QString& chinese)
{
    const QString line = AdminTexts::text(0) == QLatin1String("Chinese") ? chinese : english;
    m_statusLines << line;
    if (!m_splash)
        return;
    m_splash->setStatus(line);
    m_splash->repaint();
    QCoreApplication::processEvents();
}

void MdlMain::fail(const ErrorInfo& error, ManagerSession& session, std::unique_ptr<frmGlobalMain>& window)
{
    m_splash.reset();
    if (session.g_ManagingCenter && session.g_ManagingCenter->Logined())
        (void)session.g_ManagingCenter->Logout();
    if (session.g_DataCenter && session.g_DataCenter->Logined())
        (void)session.g_DataCenter->Logout();
    window.reset();
    if (error.number != 0)
        MdlProcess::ReportError(error);
}

// The server checks the old password and stores the new one; the dialog never sees a stored hash.
std::unique_ptr<dialogs::LoginPort> loginPortOver(proxy::DataCenter& dc, const QString& loginName)
{
    return std::make_unique<dialogs::ServerLoginPort>(dialogs::ServerLoginPort::Calls{
        [&dc, loginName](const QString& password) { return dc.Login(loginName, password); },
        [&dc](const QString& oldPassword, const std::optional<QString>& newPassword, bool ask) {
            return dc.ChangeLoginSettings(oldPassword, newPassword, ask);
        },
        [&dc] { return dc.ErrInfo().error(); },
    });
}

bool askPasswordAtLogin(proxy::DataCenter& dc)
{
    const auto info = dc.MyInfo();
    const Result<qint32> uid = info ? info->UID() : Result<qint32>(ErrorInfo{});
    if (!info || !uid.ok())
        return true;
    Recordset rs;
    if (dc.OpenRecordsetByString(rs, QStringLiteral("SELECT F_VALIDITYPSWD FROM TBLUSER WHERE F_UID=%1").arg(uid.value())) < 0
        || rs.recordCount() == 0)
        return true;
    const Result<bool> asks = rs.value(0).toBoolean();
    return !asks.ok() || asks.value();
}

namespace {

// The data server's refusals that the start-up answers.
constexpr quint32 kWrongPassword = 0x800402BCu;
constexpr quint32 kPasswordRequired = 0x800402BEu;
constexpr quint32 kPasswordMustChange = 0x800402CBu;

// The dialogs' calls over the data session; password keeps the one the server accepted last.
dialogs::ServerLoginPort::Calls loginCalls(DataPort& data, const QString& loginName, QString& password)
{
    return {
        [&data, &password, loginName](const QString& typed) {
            const qint32 answer = data.LoginAs(loginName, typed);
            if (answer == 0)
                password = typed;
            return answer;
        },
        [&data, &password](const QString& oldPassword, const std::optional<QString>& newPassword, bool ask) {
            const qint32 answer = data.ChangeLoginSettings(oldPassword, newPassword, ask);
            if (answer == 0 && newPassword)
                password = *newPassword;
            return answer;
        },
        [&data] { return data.errInfo(); },
    };
}

// Signs the data session in again over the window: the password when the server asks for it, and a
// password an administrator gave changed before anything else, as at start-up. True once the
// session serves (with a new ticket); a failure the user must know of is shown.
bool signInAgain(proxy::DataCenter& dc, const QString& loginName, QWidget* owner, const MdlMain::Ports& hooks)
{
    const auto port = loginPortOver(dc, loginName);
    dialogs::LoginPasswordCheck check(*port, owner);
    check.setLoginName(loginName.isEmpty() ? (hooks.localLoginName.isEmpty() ? location::LocalSysInfo::GetLocalUserName()
                                                                             : hooks.localLoginName)
                                           : loginName);
    if (hooks.loginDialog)
        check.setDialogRunner(hooks.loginDialog);
    const dialogs::LoginCheckOutcome outcome = check.run();
    if (outcome.result == dialogs::LoginCheckResult::Failed && outcome.error.isError())
        MdlProcess::ReportError(outcome.error);
    if (outcome.result != dialogs::LoginCheckResult::Passed)
        return false;
    if (dc.MyInfo() || quint32(dc.ErrInfo().Number()) != kPasswordMustChange)
        return true;
    const ErrorInfo why = dc.ErrInfo().error();
    ui::messageBoxPort()->information(why.source, why.description);
    dialogs::FrmChangePWD dialog(*port, true, owner);
    dialog.requireNewPassword();
    if (hooks.runDialog)
        hooks.runDialog(dialog);
    else
        (void)dialogs::runModal(dialog);
    return dialog.saved();
}

// Both sessions ride out a restart of the data server or a dropped link: the data session with its
// ticket, the administrators' one with the data session's. The status bar and the pointer say so
// meanwhile; a ticket the server no longer takes up ends in the sign-in over the window, and the
// administrators' session is taken up again with the new ticket. A save the server answers as not
// signed in to the administration (an earlier sign-in declined) asks for the sign-in again too.
void watchSessions(frmGlobalMain& window, const QString& loginName, const MdlMain::Ports& hooks)
{
    ManagerSession& session = window.session();
    proxy::DataCenter* dc = session.g_DataCenter ? session.g_DataCenter->dataCenter() : nullptr;
    if (!dc || !dc->link())
        return;
    const auto status = [&window] { return window.statusBar()->currentMessage(); };
    const auto setStatus = [&window](const QString& text) { window.statusBar()->showMessage(text); };
    // How often the data session's own link asked for the sign-in.
    const auto dataAsked = std::make_shared<int>(0);
    dc->link()->setEvents(dialogs::watchLink({status, setStatus, [&window, dc, loginName, hooks, dataAsked] {
                                                  ++*dataAsked;
                                                  return signInAgain(*dc, loginName, &window, hooks);
                                              }}));
    proxy::ManagingCenter* mc = session.g_ManagingCenter ? session.g_ManagingCenter->managingCenter() : nullptr;
    if (!mc || !mc->link())
        return;
    std::shared_ptr<const proxy::SessionLink> dataLink = dc->link();
    mc->resumeWith(dataLink);
    // Refused, the administrators' session follows the data session: asked whether it is signed in,
    // the data session takes itself up (its own link asks the user when it must) and its ticket
    // serves. Where that ticket is refused as well (the password or the rights changed while the data
    // session kept its connection), the user signs the data session in again and its new one serves.
    // A sign-in the user declined just now for the data session is not asked again at once.
    const auto signInTelling = [&window, dc, mc, dataLink, loginName, hooks, dataAsked](const ErrorInfo& why) {
        const int askedBefore = *dataAsked;
        const bool dataServes = dc->Logined();
        if (dataServes && dataLink->hasTicket() && mc->Resume(dataLink->ticket()) == 0)
            return true;
        if (*dataAsked != askedBefore) {
            if (dataServes)
                MdlProcess::ReportError(mc->ErrInfo().error());
            return false;
        }
        ui::messageBoxPort()->information(why.source, why.description);
        if (!signInAgain(*dc, loginName, &window, hooks))
            return false;
        if (mc->Resume(dataLink->ticket()) == 0)
            return true;
        MdlProcess::ReportError(mc->ErrInfo().error());
        return false;
    };
    mc->link()->setEvents(dialogs::watchLink({status, setStatus, {}, signInTelling}));
}

} // namespace

std::optional<ErrorInfo> MdlMain::logInData(DataPort& data, const QString& loginName, QString& password)
{
    if (data.Login() < 0) {
        const ErrorInfo refused = data.errInfo();
        if (refused.number != kWrongPassword && refused.number != kPasswordRequired)
            return refused;
        dialogs::ServerLoginPort port(loginCalls(data, loginName, password));
        dialogs::LoginPasswordCheck check(port, m_splash.get());
        check.setLoginName(loginName.isEmpty() ? m_ports.localLoginName : loginName);
        if (m_ports.loginDialog)
            check.setDialogRunner(m_ports.loginDialog);
        const dialogs::LoginCheckOutcome outcome = check.run();
        if (outcome.result != dialogs::LoginCheckResult::Passed)
            return outcome.error; // empty after Cancel or the third wrong password: no box
    }
    // A password an administrator gave serves for nothing but choosing one's own.
    if (!data.MyInfo() && data.errInfo().number == kPasswordMustChange) {
        const ErrorInfo why = data.errInfo();
        ui::messageBoxPort()->information(why.source, why.description);
        dialogs::ServerLoginPort port(loginCalls(data, loginName, password));
        dialogs::FrmChangePWD dialog(port, true, m_splash.get());
        dialog.requireNewPassword();
        if (m_ports.runDialog)
            m_ports.runDialog(dialog);
        else
            (void)dialogs::runModal(dialog);
        if (!dialog.saved())
            return ErrorInfo{};
    }
    return std::nullopt;
}

std::unique_ptr<frmGlobalMain> MdlMain::Main()
{
    const QString title = AdminTexts::text(2200);
    if (FindRunningInstance(title) != 0)
        return nullptr;

    ManagerSession session;
    std::unique_ptr<frmGlobalMain> window;

    m_splash = std::make_unique<dialogs::FrmStartUp>(title);
    ++m_splashLoads;
    QLabel* label = m_splash->Lbl_Status();
    QFont font(AdminTexts::fontName());
    font.setPointSizeF(9);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white); // the picture is dark near its bottom
    label->setPalette(palette);
    const QFontMetrics metrics(font);
    label->move(12 * metrics.horizontalAdvance(QStringLiteral("  ")), m_splash->height() - 2 * metrics.height());

    const Result<QString> host = m_ports.locateServer ? m_ports.locateServer()
                                                      : location::GetDSL(title).GetServerComputerName();
    if (!host.ok()) {
        fail(host.error(), session, window);
        return nullptr;
    }
    session.g_ServerName = host.value();
    m_splash->show();
    m_splash->repaint();

    showStatus(QStringLiteral("Creating Server Data Connection ..."), QStringLiteral("正在创建服务器的连接 ..."));
    const ErrorInfo unreachable{429, title, QStringLiteral("The data server cannot be reached.")};
    if (!m_ports.createManagingCenter || !m_ports.createDataCenter) {
        fail(unreachable, session, window);
        return nullptr;
    }
    auto managing = m_ports.createManagingCenter(session.g_ServerName);
    if (!managing.ok()) {
        fail(managing.error(), session, window);
        return nullptr;
    }
    auto data = m_ports.createDataCenter(session.g_ServerName);
    if (!data.ok()) {
        // Neither object is kept: the administrator session goes with the failure.
        fail(data.error(), session, window);
        return nullptr;
    }
    session.g_ManagingCenter = std::move(managing).value();
    session.g_DataCenter = std::move(data).value();

    showStatus(QStringLiteral("Logging in ..."), QStringLiteral("正在登录到服务器 ..."));
    const QString loginName = m_ports.loginNameFor ? m_ports.loginNameFor(session.g_ServerName) : QString();
    QString password;
    if (const auto refused = logInData(*session.g_DataCenter, loginName, password)) {
        fail(*refused, session, window);
        return nullptr;
    }
    // The administrator session is the same user: the name and password typed once serve both.
    const qint32 managingLogin = loginName.isEmpty() && password.isEmpty()
        ? session.g_ManagingCenter->Login()
        : session.g_ManagingCenter->LoginAs(loginName, password);
    if (managingLogin < 0) {
        fail(session.g_ManagingCenter->errInfo(), session, window);
        return nullptr;
    }

    showStatus(QStringLiteral("Logging information of current user ..."),
               QStringLiteral("正在加载当前用户个人信息 ..."));
    session.g_MyInfo = session.g_DataCenter->MyInfo();
    if (!session.g_MyInfo) {
        fail(session.g_DataCenter->errInfo(), session, window);
        return nullptr;
    }
    (void)CheckOwnCompanyCurrency(*session.g_DataCenter, m_ports.runPicker);

    showStatus(QStringLiteral("Initializing the main window ..."), QStringLiteral("正在初始化主窗体 ..."));
    window = std::make_unique<frmGlobalMain>(std::move(session));
    watchSessions(*window, loginName, m_ports);
    // The help is a folder of HTML pages beside the program, opened in the desktop's browser.
    window->setHelpFolder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help")));
    if (window->session().g_DataCenter)
        if (proxy::DataCenter* dc = window->session().g_DataCenter->dataCenter())
            window->setLoginPort(loginPortOver(*dc, loginName), askPasswordAtLogin(*dc));
    window->show();
    m_splash.reset();
    frmGlobalMain* shown = window.get();
    if (!m_instance->listen([shown] { shown->show(); }))
        qWarning("AdminDesk: a second start cannot reach this system manager's main window");
    m_instance->releaseStartUpLock();
    return window;
}

MdlMain::Ports programPorts()
{
    MdlMain::Ports ports;
    // On this machine the socket names the user; a server elsewhere is told the name of the
    // account that runs the program, as the client does.
    ports.localLoginName = location::LocalSysInfo::GetLocalUserName();
    ports.loginNameFor = [](const QString& host) {
        return rpc::ObjectActivator::isLocalHost(host) ? QString() : location::LocalSysInfo::GetLocalUserName();
    };
    auto activator = std::make_shared<rpc::ObjectActivator>(location::defaultActivation(QStringLiteral(QUORVEL_DATAHOST_PROGRAM)));
    ports.createManagingCenter = [activator](const QString& host) -> Result<std::unique_ptr<ManagingPort>> {
        auto made = proxy::ManagingCenter::create(*activator, host);
        if (!made.ok())
            return made.error();
        return managingPortOver(std::move(made).value());
    };
    ports.createDataCenter = [activator](const QString& host) -> Result<std::unique_ptr<DataPort>> {
        auto made = proxy::DataCenter::create(*activator, host);
        if (!made.ok())
            return made.error();
        return dataPortOver(std::move(made).value());
    };
    return ports;
}

} // namespace qv::manager
