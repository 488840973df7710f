// The local database has no password of its own on this platform: it is a read-only SQLite file
// beside the program (or the one the build made), so opening it needs only its path.
#include "mdlmain.h"

#include "frmmain.h"
#include "mdldatacenter.h"

#include "db/connection.h"
#include "frmlogin.h"
#include "getdsl.h"
#include "language.h"
#include "loginpasswordcheck.h"
#include "messageboxport.h"
#include "objectactivator.h"
#include "proxy/datacenter.h"
#include "proxy/personalinformation.h"
#include "serverloginport.h"
#include "stringtable.h"
#include "userright/datacenterrightsource.h"
#include "userright/personalinformation.h"

#include <QFileInfo>

namespace qv::importtool {

namespace {

const QString kToolSource = QStringLiteral("Import");

} // namespace

MdlMain::MdlMain(QString baseDatabasePath, Ports ports)
    : m_baseDatabasePath(std::move(baseDatabasePath)), m_ports(std::move(ports))
{
}

MdlMain::~MdlMain() = default;

QString MdlMain::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("Import"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("Import"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

void MdlMain::showErrorBox(const ErrorInfo& error)
{
    ui::messageBoxPort()->critical(error.source, text(1) + QString::number(qint32(error.number)) + QStringLiteral("\r\n")
                                                     + error.description);
}

std::unique_ptr<FrmMain> MdlMain::Main()
{
    Result<QString> host = m_ports.locateServer ? m_ports.locateServer()
                                                : location::GetDSL(config::ConfigMessages::ClientTitle).GetServerComputerName();
    if (!host.ok()) {
        // Every reason the tool cannot start is shown, whatever its number.
        showErrorBox(host.error());
        return nullptr;
    }
    g_ServerName = host.value();
    if (RunStartUp() != 0)
        return nullptr;
    auto window = std::make_unique<FrmMain>(*this);
    window->show();
    return window;
}

qint16 MdlMain::RunStartUp()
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

qint16 MdlMain::CreateClientConnection()
{
    return OpenBaseDatabase();
}

qint16 MdlMain::OpenBaseDatabase()
{
    if (!QFileInfo::exists(m_baseDatabasePath)) {
        ClientStageError = ErrorInfo{3024, kToolSource,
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

qint16 MdlMain::CreateServerConnection()
{
    const auto fail = [this]() -> qint16 {
        if (g_DataCenter && g_DataCenter->Logined())
            (void)g_DataCenter->Logout();
        return -1;
    };
    if (!m_ports.createDataCenter) {
        ServerStageError = ErrorInfo{429, kToolSource, QStringLiteral("The data server cannot be reached.")};
        return fail();
    }
    auto made = m_ports.createDataCenter(g_ServerName);
    if (!made.ok()) {
        ServerStageError = made.error();
        return fail();
    }
    g_DataCenter = std::move(made).value();
    g_PersonalInfo = std::make_unique<userright::PersonalInformation>();

    if (MdlDataCenter::DCenterLogin(*this) != 0) {
        if (!MdlDataCenter::asksPassword(ServerStageError.number))
            return fail();
        ServerStageError = {};
        if (!checkPassword())
            return fail();
    }
    const auto info = g_DataCenter->MyInfo();
    const Result<qint32> uid = info ? info->UID() : Result<qint32>(g_DataCenter->ErrInfo().error());
    if (!uid.ok()) {
        ServerStageError = uid.error();
        return fail();
    }
    g_UserID = QString::number(uid.value());
    userright::DataCenterRightSource source(*g_DataCenter);
    if (const Status loaded = g_PersonalInfo->LoadFromDB(source); !loaded.ok()) {
        ServerStageError = loaded.error();
        return fail();
    }
    return 0;
}

bool MdlMain::checkPassword()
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

qint16 MdlMain::ShutDown()
{
    g_BaseConn.reset();
    if (!g_DataCenter)
        return 0;
    if (MdlDataCenter::DCenterLogout(*this) != 0)
        return -1;
    g_DataCenter.reset();
    g_PersonalInfo.reset();
    return 0;
}

bool MdlMain::HaveImportRight(const QString& word) const
{
    if (!g_PersonalInfo)
        return false;
    const auto enabled = [this](qint32 type, qint32 range) {
        const auto answer = g_PersonalInfo->PermissionOn(type, range, /*opNew*/ 2);
        return answer.ok() && answer.value() == observa::psEnabled;
    };
    constexpr qint32 ertAccount = 1, ertContact = 2, ertProduct = 7;
    constexpr qint32 arATS_Self = 2, arOC_OurCompany = 14;
    if (word == u"ImportContact")
        return enabled(ertAccount, arATS_Self) && enabled(ertContact, arATS_Self);
    if (word == u"ImportAccount")
        return enabled(ertAccount, arATS_Self);
    if (word == u"ImportProduct")
        return enabled(ertProduct, arOC_OurCompany);
    return false;
}

} // namespace qv::importtool
