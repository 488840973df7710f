// ToolStartUp: the start-up and shut-down that the small programs beside the client share (the
// import tool and the column-set test program). A program locates the data server, opens the local
// database "Base.idb" (the client stage), creates its data-server session and logs in (its server
// stage, which each program completes in its own way); each failing stage keeps its error and
// RunStartUp shows the client stage's box before the server stage's. At shut-down the local
// connection is closed and the session logged out and released.
//
// The data server judges every login. When it asks for the user's password (a user who keeps one,
// or any caller from another machine) the common login check runs: the dialog is offered three
// times, a box after the first and second wrong password, and the third ends the start-up without
// a box, as Cancel does; the server counts the tries as well. No program reads a password column.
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
namespace qv::dialogs {
class FrmLogin;
}
namespace qv::rpc {
class ObjectActivator;
}

namespace qv::toolstartup {

class ToolStartUp {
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

    // program names the program's own errors (their source) and its table of texts.
    ToolStartUp(QString program, QString baseDatabasePath, Ports ports);
    virtual ~ToolStartUp();
    ToolStartUp(const ToolStartUp&) = delete;
    ToolStartUp& operator=(const ToolStartUp&) = delete;

    // The client stage, then (only after it succeeded) the server stage; shows each recorded
    // stage error, the client stage's first. 0 / -1.
    [[nodiscard]] qint16 RunStartUp();
    [[nodiscard]] qint16 CreateClientConnection();
    [[nodiscard]] qint16 OpenBaseDatabase();
    // The program's server stage: 0, or -1 with the session logged out (and any error recorded).
    [[nodiscard]] virtual qint16 CreateServerConnection() = 0;
    // Closes the local database and logs out; -1 (session kept) when the logout failed.
    virtual qint16 ShutDown();

    // The program's numbered texts in the language in use.
    [[nodiscard]] virtual QString text(int id) const = 0;
    // "Error:" and the number, a line break and the description, critical, titled with the source.
    void showErrorBox(const ErrorInfo& error) const;

    // ---- program-wide state
    QString g_ServerName;
    std::unique_ptr<db::Connection> g_BaseConn;
    std::unique_ptr<proxy::DataCenter> g_DataCenter;
    // The logged-in user's id in decimal.
    QString g_UserID;
    ErrorInfo ClientStageError;
    ErrorInfo ServerStageError;

protected:
    // Main's first step: g_ServerName from the locator; false, its box shown, when that failed.
    [[nodiscard]] bool locate();
    // Creates the session on g_ServerName and logs in, through the login check when the server
    // asks for the password; on success g_UserID names the user. False: the reason recorded
    // (nothing after Cancel or the third wrong password) and the session logged out.
    [[nodiscard]] bool createAndLogIn();
    // Ends a failed server stage: logs the session out when it is logged in; -1.
    qint16 failServerStage();

private:
    [[nodiscard]] bool checkPassword();

    QString m_program;
    QString m_baseDatabasePath;
    Ports m_ports;
};

// How a tool's program reaches the data server as the client does: the machine's service on a
// server installation, else the user's own server, started from beside the program when nothing
// answers; a server on another machine is told the name of the account that runs the program.
class ServerReach {
public:
    ServerReach();
    ~ServerReach();
    ServerReach(const ServerReach&) = delete;
    ServerReach& operator=(const ServerReach&) = delete;

    // Ports whose sessions are made through this reach, which must outlive them.
    [[nodiscard]] ToolStartUp::Ports ports() const;

private:
    std::unique_ptr<rpc::ObjectActivator> m_activator;
};

} // namespace qv::toolstartup
