// ClientStartUp: the client's start-up stages and its shut-down. The six local stages open the
// local configuration database, make the entity controllers, read the field and title definitions,
// the installation's appearance scheme "High Color" and its working defaults; the five server
// stages create the data-server session, log in (with the password dialog when the server asks for
// it, and the currency picker when the own company has none), and read the user's own appearance
// scheme, working defaults and window settings. Each stage is announced on the splash first; the
// first failing stage keeps its error in the local or the server slot, and the runner shows it
// once. Once the server stages have begun, a failure logs the session out.
//
// Everything the stages leave behind (the local connection, the field and title definitions, the
// appearance values, the settings, the session facade, the controllers) belongs to this object
// until ShutDown.
#pragma once

#include "controllerregistry.h"
#include "screenstylescheme.h"

#include "errorinfo.h"
#include "mdldatacenter.h"
#include "othersetup.h"
#include "recordset.h"
#include "result.h"
#include "windowinformation.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace qv::db {
class Connection;
}
namespace qv::proxy {
class DataCenter;
}
namespace qv::userright {
class PersonalInformation;
}

namespace qv::client {

class CurrencyPicker;

class ClientStartUp {
public:
    struct Ports {
        // The splash's status line (stage texts; empty at the end).
        std::function<void(const QString&)> showStatus;
        // Shows a failure: default a critical box titled with the source reading
        // "Error: <number>" CR LF description, through the message-box port.
        std::function<void(const ErrorInfo&)> showError;
        // Creates the session on the data server's host.
        std::function<Result<std::unique_ptr<proxy::DataCenter>>(const QString& host)> createDataCenter;
        // The password check when the server asks for one (see MdlDataCenter::setPasswordCheck).
        MdlDataCenter::PasswordCheck passwordCheck;
        // The change of a password an administrator gave (see MdlDataCenter::setPasswordChange).
        MdlDataCenter::PasswordCheck passwordChange;
        CurrencyPicker* currencyPicker = nullptr;
    };

    ClientStartUp(QString localDatabasePath, QString serverHost, Ports ports);
    ~ClientStartUp();
    ClientStartUp(const ClientStartUp&) = delete;
    ClientStartUp& operator=(const ClientStartUp&) = delete;

    // LoadLocalDefaults, then ConnectAndLogin; shows the stored errors on failure. 0 / -1.
    [[nodiscard]] qint16 RunStartUpStages();
    [[nodiscard]] qint16 LoadLocalDefaults();
    [[nodiscard]] qint16 ConnectAndLogin();
    // Closes the local state and logs out; -1 (session kept) when the logout was refused.
    qint16 ShutDown();

    // The box of a failure, as the runner and the program's entry show it.
    static void showErrorBox(const ErrorInfo& error);

    [[nodiscard]] const ErrorInfo& LocalStageError() const { return m_localError; }
    [[nodiscard]] const ErrorInfo& ServerStageError() const { return m_serverError; }
    [[nodiscard]] db::Connection* BaseConn() const { return m_baseConn.get(); }
    [[nodiscard]] const Recordset& ViewFields() const { return m_viewFields; }
    [[nodiscard]] const Recordset& ViewTitles() const { return m_viewTitles; }
    [[nodiscard]] const ScreenStyleScheme& CurrentScreenStyle() const { return m_screenStyle; }
    [[nodiscard]] const client::OtherSetup& OtherSetup() const { return m_otherSetup; }
    // The caption of the user's start-up title, learnt when the main window first shows.
    void setDefaultTitle(const QString& caption) { m_otherSetup.DefaultTitle = caption; }
    // The working defaults as the options dialog saved them.
    void setOtherSetup(const client::OtherSetup& setup) { m_otherSetup = setup; }
    [[nodiscard]] const client::WindowInformation& WindowInformation() const { return m_windowInformation; }
    [[nodiscard]] MdlDataCenter* dataCenter() const { return m_dataCenter.get(); }
    // The client's user authority object: made empty with the session, loaded by each screen that
    // opens, released with the session.
    [[nodiscard]] userright::PersonalInformation* UserAuthority() const { return m_userAuthority.get(); }
    [[nodiscard]] const QString& ServerHost() const { return m_serverHost; }
    [[nodiscard]] const QString& UserIDText() const { return m_userIdText; }
    [[nodiscard]] bool PasswordRequired() const { return m_passwordRequired; }
    void setPasswordRequired(bool value) { m_passwordRequired = value; }
    [[nodiscard]] std::size_t controllerCount() const { return m_controllers.size(); }
    // The controller of an instance name ("ClsAccount", "ClsNote.Public"), or nullptr.
    [[nodiscard]] EntityController* controller(const QString& instance) const;
    // Closes the data sources of every controller but those the title keeps (none: all).
    void CloseOtherRecordsets(const QString& TitleName);

private:
    void announce(int textId);
    [[nodiscard]] qint16 OpenLocalDatabase();
    [[nodiscard]] qint16 CreateControllers();
    [[nodiscard]] qint16 LoadViewFields();
    [[nodiscard]] qint16 LoadViewTitles();
    [[nodiscard]] qint16 LoadDefaultScreenStyle();
    [[nodiscard]] qint16 LoadDefaultOtherSetup();
    [[nodiscard]] qint16 LoadPersonalScreenStyle();
    [[nodiscard]] qint16 LoadPersonalOtherSetup();
    [[nodiscard]] qint16 LoadWindowInformation();
    void publishScreenStyle() const;
    [[nodiscard]] qint16 failServer(const ErrorInfo& error);

    QString m_localPath;
    QString m_serverHost;
    Ports m_ports;
    ErrorInfo m_localError;
    ErrorInfo m_serverError;
    std::unique_ptr<db::Connection> m_baseConn;
    Recordset m_viewFields;
    Recordset m_viewTitles;
    ScreenStyleScheme m_screenStyle;
    client::OtherSetup m_otherSetup;
    client::WindowInformation m_windowInformation;
    std::vector<std::unique_ptr<EntityController>> m_controllers;
    QStringList m_controllerNames; // the instance names, in the order of m_controllers
    std::unique_ptr<MdlDataCenter> m_dataCenter;
    std::unique_ptr<userright::PersonalInformation> m_userAuthority;
    QString m_userIdText;
    bool m_passwordRequired = true;
};

} // namespace qv::client
