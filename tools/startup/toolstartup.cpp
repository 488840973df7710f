// The local database has no password of its own on this platform: it is a read-only SQLite file
// beside the program (or the one the build made), so opening it needs only its path.
#include "toolstartup.h"

#include "mdldatacenter.h"

#include "dataserverreach.h"
#include "db/connection.h"
#include "frmlogin.h"
#include "getdsl.h"
#include "linkwatch.h"
#include "localsysinfo.h"
#include "loginpasswordcheck.h"
#include "messageboxport.h"
#include "objectactivator.h"
#include "proxy/datacenter.h"
#include "proxy/personalinformation.h"
#include "serverloginport.h"

#include <QFileInfo>

namespace qv::toolstartup {

ToolStartUp::ToolStartUp(QString program, QString baseDatabasePath, Ports ports)
    : m_program(std::move(program)), m_baseDatabasePath(std::move(baseDatabasePath)), m_ports(std::move(ports))
{
}

ToolStartUp::~ToolStartUp() = default;

void ToolStartUp::showErrorBox(const ErrorInfo& error) const
{
    ui::messageBoxPort()->critical(error.source, text(1) + QString::number(qint32(error.number)) + QStringLiteral("\r\n")
                                                     + error.description);
}

bool ToolStartUp::locate()
{
    Result<QString> host = m_ports.locateServer ? m_ports.locateServer()
                                                : location::GetDSL(config::ConfigMessages::ClientTitle).GetServerComputerName();
    if (!host.ok()) {
        // Every reason the program cannot start is shown, whatever its number.
        showErrorBox(host.error());
        return false;
    }
    g_ServerName = host.value();
    return true;
}

qint16 ToolStartUp::RunStartUp()
{
    const qint16 client = CreateClientConnection();
    const qint16 server = client == 0 ? CreateServerConnection() : qint16(-1);
    if (client == 0 && server == 0)
        return 0;
    g_BaseConn.reset();
    if (ClientStageError.isError())
        showErrorBox(ClientStageError);
    if (ServerStageError.isError())
        showErrorBox(ServerStageError);
    return -1;
}

qint16 ToolStartUp::CreateClientConnection()
{
    return OpenBaseDatabase();
}

qint16 ToolStartUp::OpenBaseDatabase()
{
    if (!QFileInfo::exists(m_baseDatabasePath)) {
        ClientStageError = ErrorInfo{3024, m_program,
                                     QStringLiteral("Could not find file '%1'.").arg(QFileInfo(m_baseDatabasePath).absoluteFilePath())};
        return -1;
    }
    db::Connection::Options options;
    options.path = m_baseDatabasePath;
    options.readOnly = true;
    auto opened = db::Connection::open(options);
    if (!opened.ok()) {
        ClientStageError = opened.error();
        return -1;
    }
    g_BaseConn = std::move(opened).value();
    return 0;
}

bool ToolStartUp::createAndLogIn()
{
    if (!m_ports.createDataCenter) {
        ServerStageError = ErrorInfo{429, m_program, QStringLiteral("The data server cannot be reached.")};
        return false;
    }
    auto made = m_ports.createDataCenter(g_ServerName);
    if (!made.ok()) {
        ServerStageError = made.error();
        return false;
    }
    g_DataCenter = std::move(made).value();

    if (MdlDataCenter::DCenterLogin(*g_DataCenter, ServerStageError) != 0) {
        if (!MdlDataCenter::asksPassword(ServerStageError.number))
            return false;
        ServerStageError = {};
        if (!checkPassword())
            return false;
    }
    const auto info = g_DataCenter->MyInfo();
    const Result<qint32> uid = info ? info->UID() : Result<qint32>(g_DataCenter->ErrInfo().error());
    if (!uid.ok()) {
        ServerStageError = uid.error();
        return false;
    }
    g_UserID = QString::number(uid.value());
    // A restart of the data server or a dropped link costs the tool a pause: its calls wait for the
    // session to come back (the pointer waits) and a ticket the server no longer takes up asks for
    // the password again.
    if (const std::shared_ptr<proxy::SessionLink>& link = g_DataCenter->link())
        link->setEvents(dialogs::watchLink({{}, {}, [this] { return checkPassword(); }}));
    return true;
}

bool ToolStartUp::checkPassword()
{
    proxy::DataCenter& dc = *g_DataCenter;
    // The name goes with the password only to a server on another machine; here the socket says who calls.
    const QString loginName = rpc::ObjectActivator::isLocalHost(g_ServerName) ? QString() : m_ports.loginName;
    dialogs::ServerLoginPort port({
        [&dc, loginName](const QString& password) { return dc.Login(loginName, password); },
        [&dc](const QString& oldPassword, const std::optional<QString>& newPassword, bool ask) {
            return dc.ChangeLoginSettings(oldPassword, newPassword, ask);
        },
        [&dc] { return dc.ErrInfo().error(); },
    });
    dialogs::LoginPasswordCheck check(port);
    check.setLoginName(loginName.isEmpty() ? location::LocalSysInfo::GetLocalUserName() : loginName);
    if (m_ports.loginDialog)
        check.setDialogRunner(m_ports.loginDialog);
    const dialogs::LoginCheckOutcome outcome = check.run();
    // Cancel and the third wrong password (which the server answers as the end of the tries) end
    // without a box; any other refusal of the server shows its reason.
    if (outcome.result == dialogs::LoginCheckResult::Failed && outcome.error.isError()
        && outcome.error.number != MdlDataCenter::kTooManyTries)
        ServerStageError = outcome.error;
    return outcome.result == dialogs::LoginCheckResult::Passed;
}

qint16 ToolStartUp::failServerStage()
{
    if (g_DataCenter && g_DataCenter->Logined())
        (void)g_DataCenter->Logout();
    return -1;
}

qint16 ToolStartUp::ShutDown()
{
    g_BaseConn.reset();
    if (!g_DataCenter)
        return 0;
    if (MdlDataCenter::DCenterLogout(*g_DataCenter, text(102)) != 0)
        return -1;
    g_DataCenter.reset();
    return 0;
}

ServerReach::ServerReach()
    : m_activator(std::make_unique<rpc::ObjectActivator>(location::defaultActivation()))
{
}

ServerReach::~ServerReach() = default;

ToolStartUp::Ports ServerReach::ports() const
{
    ToolStartUp::Ports ports;
    ports.createDataCenter = [activator = m_activator.get()](const QString& host) {
        return proxy::DataCenter::create(*activator, host);
    };
    ports.loginName = location::LocalSysInfo::GetLocalUserName();
    return ports;
}

} // namespace qv::toolstartup
