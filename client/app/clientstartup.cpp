// The stages run in a fixed order and each answers 0 or -1. The local database is opened
// read-only and holds no secrets, so it carries no password. Whether the user is asked for a
// password is the server's business: it refuses a session without one as a wrong password, and
// the check below asks until the server accepts or the user gives up.
#include "clientstartup.h"

#include "clienttexts.h"

#include "datahelpers.h"
#include "db/connection.h"
#include "errorreporter.h"
#include "localdatabase.h"
#include "mdlprocessothersetup.h"
#include "messageboxport.h"
#include "proxy/datacenter.h"
#include "screenstyle.h"
#include "userright/personalinformation.h"

#include <QFileInfo>

namespace qv::client {

namespace {

// Runs the client's start-up as two chains of stages, local then server, and undoes their results
// in ShutDown. A stage answers 0, or puts its error in the local or server slot and answers -1,
// which ends its chain; RunStartUpStages shows what the slots hold. Later stages build on earlier
// ones: the title, style and setup readers need the open local connection, and the personal
// loaders need the logged-in user's id. Controllers and their names sit in two parallel lists, so
// a name's index finds its controller.
const QString kClientSource = QStringLiteral("QUORVEL Sales System - Client");

// The controllers made at start-up, found by their instance names.
class StartUpControllers : public RecordsetOwners {
public:
    // Keeps references to both lists rather than copies, so an object of this class must not
    // outlive them; it is made on the stack for a single call.
    StartUpControllers(const std::vector<std::unique_ptr<EntityController>>& controllers, const QStringList& names)
        : m_controllers(controllers), m_names(names)
    {
    }
    Status MyCloseRecordset(const QString& instance) override
    {
        // indexOf answers -1 for an unknown name. That is tested before the cast, because -1 as
        // size_t would become a huge index. A name without a controller is passed over and gets
        // the same answer as a closed one.
        const qsizetype at = m_names.indexOf(instance);
        if (at >= 0 && std::size_t(at) < m_controllers.size())
            m_controllers[std::size_t(at)]->closeRecordsets();
        return {};
    }

private:
    const std::vector<std::unique_ptr<EntityController>>& m_controllers;
    const QStringList& m_names;
};

} // namespace

ClientStartUp::ClientStartUp(QString localDatabasePath, QString serverHost, Ports ports)
    : m_localPath(std::move(localDatabasePath)), m_serverHost(std::move(serverHost)), m_ports(std::move(ports))
{
    // Filled in once here, so the runner can call showError without testing it. The status and
    // session ports may stay empty and are tested where they are used.
    if (!m_ports.showError)
        m_ports.showError = &ClientStartUp::showErrorBox;
}

// Defined here and not in the header, because the header only forward-declares the connection and
// user authority types, and unique_ptr needs them complete to delete them.
ClientStartUp::~ClientStartUp() = default;

void ClientStartUp::showErrorBox(const ErrorInfo& error)
{
    // A failure to reach the data server is told in the user's language before the transport's words.
    const QString words = dialogs::ErrorReporter::transportWords(qint32(error.number));
    // A component's error is numbered as the boxes of the open client number it (a deactivated
    // account: 650, as its box during a session said).
    const bool component = error.number >= 0x80040001u && error.number <= 0x8004FFFEu;
    // Example: 0x8004028A lies in the component range, and taking off 0x80040000 leaves 0x28A,
    // shown as 650. A number outside the range, such as 3024, is shown unchanged.
    const qint32 number = component ? qint32(error.number - 0x80040000u) : qint32(error.number);
    const QString text = ClientTexts::text(1) + QString::number(number) + QStringLiteral("\r\n")
        + (words.isEmpty() ? error.description : words + QStringLiteral("\r\n") + error.description);
    ui::messageBoxPort()->critical(error.source, text);
}

void ClientStartUp::announce(int textId)
{
    if (m_ports.showStatus)
        m_ports.showStatus(ClientTexts::text(textId));
}

qint16 ClientStartUp::RunStartUpStages()
{
    // The && keeps the data server out of it when a local stage has failed. On success the empty
    // status text clears the last stage's line from the splash.
    if (LoadLocalDefaults() == 0 && ConnectAndLogin() == 0) {
        if (m_ports.showStatus)
            m_ports.showStatus(QString());
        return 0;
    }
    if (m_localError.isError())
        m_ports.showError(m_localError);
    if (m_serverError.isError())
        m_ports.showError(m_serverError);
    return -1;
}

qint16 ClientStartUp::LoadLocalDefaults()
{
    // Each row pairs the splash text's id with its stage. OpenLocalDatabase has to come first,
    // since the title, style and setup stages dereference m_baseConn without a test.
    const std::pair<int, qint16 (ClientStartUp::*)()> stages[] = {
        {137, &ClientStartUp::OpenLocalDatabase},
        {138, &ClientStartUp::CreateControllers},
        {139, &ClientStartUp::LoadViewFields},
        {140, &ClientStartUp::LoadViewTitles},
        {141, &ClientStartUp::LoadDefaultScreenStyle},
        {142, &ClientStartUp::LoadDefaultOtherSetup},
    };
    for (const auto& [text, stage] : stages) {
        announce(text);
        if ((this->*stage)() != 0)
            return -1;
    }
    return 0;
}

qint16 ClientStartUp::OpenLocalDatabase()
{
    // Checked before opening, so that a missing file is reported with its full path, even when the
    // path given was relative.
    if (!QFileInfo::exists(m_localPath)) {
        m_localError = ErrorInfo{3024, kClientSource,
                                 QStringLiteral("Could not find file '%1'.").arg(QFileInfo(m_localPath).absoluteFilePath())};
        return -1;
    }
    db::Connection::Options options;
    options.path = m_localPath;
    options.readOnly = true;
    auto opened = db::Connection::open(options);
    if (!opened.ok()) {
        m_localError = opened.error();
        return -1;
    }
    m_baseConn = std::move(opened).value();
    return 0;
}

qint16 ClientStartUp::CreateControllers()
{
    auto made = ControllerRegistry::instance().createAll();
    if (!made.ok()) {
        m_localError = made.error();
        return -1;
    }
    m_controllers = std::move(made).value();
    // names() walks the same registry entries in the same order as createAll(), so index i means
    // the same controller in both lists. Nothing may be added to the registry between the two
    // calls.
    m_controllerNames = ControllerRegistry::instance().names();
    return 0;
}

qint16 ClientStartUp::LoadViewFields()
{
    // Reads by the file's path and not through m_baseConn, unlike the stages after it.
    auto read = localdb::readViewFields(m_localPath);
    if (!read.ok()) {
        m_localError = read.error();
        return -1;
    }
    m_viewFields = std::move(read).value();
    return 0;
}

qint16 ClientStartUp::LoadViewTitles()
{
    // Ordered so that every reader finds a key's titles in the order they are shown.
    auto read = m_baseConn->query(QStringLiteral("SELECT * FROM ViewTitles ORDER BY ColumnName, Ordinal"));
    if (!read.ok()) {
        m_localError = read.error();
        return -1;
    }
    m_viewTitles = std::move(read).value();
    (void)m_viewTitles.moveFirst();
    return 0;
}

qint16 ClientStartUp::LoadDefaultScreenStyle()
{
    if (m_screenStyle.LoadDefaultScreenStyle(*m_baseConn, QStringLiteral("High Color"), ScreenStyleScheme::AllValues,
                                             ClientTexts::text(0), m_localError)
        != 0)
        return -1;
    // Published only after a successful load; on failure the process-wide values stay as they
    // were.
    publishScreenStyle();
    return 0;
}

qint16 ClientStartUp::LoadDefaultOtherSetup()
{
    // The client:: prefix is needed: inside the class the member of the same name hides the free
    // function.
    return client::LoadDefaultOtherSetup(*m_baseConn, m_otherSetup, m_localError);
}

qint16 ClientStartUp::LoadPersonalScreenStyle()
{
    // Loads into the same object the local stage filled with the installation's scheme, so this
    // stage has to run after that one. The working defaults are handled in the same way.
    if (m_screenStyle.LoadPersonalScreenStyle(m_dataCenter->DataCenter(), m_dataCenter->UserID, m_serverError) != 0)
        return -1;
    publishScreenStyle();
    return 0;
}

qint16 ClientStartUp::LoadPersonalOtherSetup()
{
    return client::LoadPersonalOtherSetup(m_dataCenter->DataCenter(), m_dataCenter->UserID, m_otherSetup,
                                          m_serverError);
}

qint16 ClientStartUp::LoadWindowInformation()
{
    return client::LoadWindowInformation(m_dataCenter->DataCenter(), m_dataCenter->UserID, m_windowInformation,
                                         m_serverError);
}

// Every window styles itself from the process-wide values (SetScreenStyle): they follow the scheme
// as soon as it is known.
void ClientStartUp::publishScreenStyle() const
{
    dialogs::MdlProcessScreenStyle::setCurrent(m_screenStyle);
}

qint16 ClientStartUp::failServer(const ErrorInfo& error)
{
    // Stored before the logout, so that the box tells the cause of the failure. The logout's own
    // result is dropped, and the session object stays until ShutDown or the next ConnectAndLogin.
    m_serverError = error;
    if (m_dataCenter && m_dataCenter->DataCenter().Logined())
        (void)m_dataCenter->DataCenter().Logout();
    return -1;
}

qint16 ClientStartUp::ConnectAndLogin()
{
    // Starts from empty settings, so nothing from an earlier attempt remains if this one fails
    // before the window stage.
    m_windowInformation = client::WindowInformation{};
    announce(143);
    if (!m_ports.createDataCenter)
        return failServer(ErrorInfo{429, kClientSource, QStringLiteral("The data server cannot be reached.")});
    auto made = m_ports.createDataCenter(m_serverHost);
    if (!made.ok())
        return failServer(made.error());
    m_dataCenter = std::make_unique<MdlDataCenter>(std::move(made).value(), m_ports.currencyPicker);
    // Both password ports are set before DCenterLogin, which is where the user may have to be
    // asked.
    m_dataCenter->setPasswordCheck(m_ports.passwordCheck);
    m_dataCenter->setPasswordChange(m_ports.passwordChange);
    m_userAuthority = std::make_unique<userright::PersonalInformation>();

    announce(144);
    if (m_dataCenter->DCenterLogin() != 0)
        return failServer(m_dataCenter->ServerStageError());
    m_userIdText = QString::number(m_dataCenter->UserID);
    // Stays true when the query finds no row for the user. With a row it follows the field, and a
    // value that cannot be read as a boolean counts as false.
    m_passwordRequired = true;
    Recordset rs;
    if (m_dataCenter->DataCenter().OpenRecordsetByString(
            rs, QStringLiteral("SELECT F_VALIDITYPSWD FROM TBLUSER WHERE F_UID=") + m_userIdText)
        < 0)
        return failServer(m_dataCenter->DataCenter().ErrInfo().error());
    if (rs.recordCount() > 0) {
        const Result<bool> asks = rs.value(0).toBoolean();
        m_passwordRequired = asks.ok() && asks.value();
    }

    const std::pair<int, qint16 (ClientStartUp::*)()> stages[] = {
        {145, &ClientStartUp::LoadPersonalScreenStyle},
        {146, &ClientStartUp::LoadPersonalOtherSetup},
        {147, &ClientStartUp::LoadWindowInformation},
    };
    for (const auto& [text, stage] : stages) {
        announce(text);
        // The stage has already filled m_serverError, so passing it back changes nothing there;
        // the call is made for its logout.
        if ((this->*stage)() != 0)
            return failServer(m_serverError);
    }
    return 0;
}

EntityController* ClientStartUp::controller(const QString& instance) const
{
    // Answers nullptr for an unknown name, and for every name before CreateControllers has run or
    // after ShutDown has emptied the lists.
    const qsizetype at = m_controllerNames.indexOf(instance);
    return at >= 0 && std::size_t(at) < m_controllers.size() ? m_controllers[std::size_t(at)].get() : nullptr;
}

void ClientStartUp::CloseOtherRecordsets(const QString& TitleName)
{
    StartUpControllers owners(m_controllers, m_controllerNames);
    client::CloseOtherRecordsets(owners, TitleName);
}

qint16 ClientStartUp::ShutDown()
{
    // The recordsets are let go before the connection, as the titles were read through it.
    m_viewFields = Recordset();
    m_viewTitles = Recordset();
    m_baseConn.reset();
    // The shared close-down first, in its order; then every controller, those it does not name too.
    StartUpControllers owners(m_controllers, m_controllerNames);
    client::CloseOtherRecordsets(owners, QString());
    const QStringList closed = CloseOrder(QString());
    for (std::size_t i = 0; i < m_controllers.size(); ++i) {
        // Closes the controllers that the shared order leaves out. The size test comes first
        // because at() must not be called beyond the end of the names.
        if (i >= std::size_t(m_controllerNames.size()) || !closed.contains(m_controllerNames.at(qsizetype(i))))
            m_controllers[i]->closeRecordsets();
    }
    // From here on, pointers obtained from controller() are dangling, so whoever holds one must
    // have let go before ShutDown.
    m_controllers.clear();
    m_controllerNames.clear();
    if (!m_dataCenter)
        return 0;
    // A refused logout keeps the session and the user authority, so ShutDown can be called again:
    // the local parts are empty by then and it comes straight back to this logout.
    if (m_dataCenter->DCenterLogout() != 0)
        return -1;
    m_dataCenter.reset();
    m_userAuthority.reset();
    return 0;
}

} // namespace qv::client
