// MdlMain: the import tool's start-up, program-wide state and shut-down. The tool locates the data
// server, opens the local database "Base.idb" (the client stage), creates the data-server session
// and logs in, with the login dialog when the server asks for the user's password, and loads the
// user's rights (the server stage); then it shows its main window. Each failing stage keeps its
// error and RunStartUp shows the client stage's box before the server stage's.
//
// The password is judged by the data server through the client's login port (which counts the
// tries as well); the tool never reads a password column. The dialog is offered three times: a
// box after the first and second wrong password, the third ends the start-up without a box, as
// Cancel does.
#pragma once

#include "errorinfo.h"
#include "result.h"

#include <QString>

#include <functional>
#include <memory>

namespace qv::db {
class Connection;
}
namespace qv::proxy {
class DataCenter;
}
namespace qv::userright {
class PersonalInformation;
}
namespace qv::dialogs {
class FrmLogin;
}

namespace qv::importtool {

class FrmMain;

class MdlMain {
public:
    struct Ports {
        // The data server's host (default: the locator, which may run the start-up configurator).
        std::function<Result<QString>()> locateServer;
        // Creates the session on the host.
        std::function<Result<std::unique_ptr<proxy::DataCenter>>(const QString& host)> createDataCenter;
        // Shows the login dialog until it is closed (default: modal); tests answer it.
        std::function<void(dialogs::FrmLogin&)> loginDialog;
        // The login name sent with the password to a server on another machine (empty locally).
        QString loginName;
    };

    MdlMain(QString baseDatabasePath, Ports ports);
    ~MdlMain();
    MdlMain(const MdlMain&) = delete;
    MdlMain& operator=(const MdlMain&) = delete;

    // The entry: locates the server, runs the start-up and shows the main window, which it
    // answers; null when the program is to end (its boxes already shown).
    [[nodiscard]] std::unique_ptr<FrmMain> Main();
    // The client stage, then (only after it succeeded) the server stage; shows each recorded
    // stage error, the client stage's first. 0 / -1.
    [[nodiscard]] qint16 RunStartUp();
    [[nodiscard]] qint16 CreateClientConnection();
    [[nodiscard]] qint16 OpenBaseDatabase();
    [[nodiscard]] qint16 CreateServerConnection();
    // Closes the local database and logs out; -1 (session kept) when the logout failed.
    qint16 ShutDown();

    // Whether the user may run the import named by the command word ("ImportContact",
    // "ImportAccount", "ImportProduct"); false for any other word and before the rights are loaded.
    [[nodiscard]] bool HaveImportRight(const QString& word) const;

    // "Error:" and the number, a line break and the description, critical, titled with the source.
    static void showErrorBox(const ErrorInfo& error);
    // The tool's numbered texts in the language in use.
    [[nodiscard]] static QString text(int id);

    // ---- program-wide state
    QString g_ServerName;
    std::unique_ptr<db::Connection> g_BaseConn;
    std::unique_ptr<proxy::DataCenter> g_DataCenter;
    std::unique_ptr<userright::PersonalInformation> g_PersonalInfo;
    QString g_UserID;
    ErrorInfo ClientStageError;
    ErrorInfo ServerStageError;

private:
    friend class MdlDataCenter;
    [[nodiscard]] bool checkPassword();

    QString m_baseDatabasePath;
    Ports m_ports;
};

} // namespace qv::importtool
