// The splash is made before the host is located (the configurator may be on the screen first) and
// shown only after. The running copy keeps listening for later starts once its main window is up.
#include "mdlmain.h"

#include "admintexts.h"
#include "frmglobalmain.h"
#include "mdlprocess.h"
#include "sessionproxies.h"

#include "dataserverreach.h"
#include "frmstartup.h"
#include "getdsl.h"
#include "objectactivator.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "runninginstance.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>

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
        MdlProcess::ReportError(error.source, qint32(error.number), error.description);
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
    if (session.g_DataCenter->Login() < 0) {
        fail(session.g_DataCenter->errInfo(), session, window);
        return nullptr;
    }
    if (session.g_ManagingCenter->Login() < 0) {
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
    // Help opens in the browser; the help file's place comes with the help commands.
    window = std::make_unique<frmGlobalMain>(std::move(session));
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
