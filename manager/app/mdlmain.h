// MdlMain::Main, the system manager's start-up, in this order: one system manager per user and
// desktop session (a start while any client or system manager shows its splash ends silently; one
// that finds the manager running brings its main window up and ends), the splash, the data
// server's host, ManagingCenter and then DataCenter on it, the data login and the administrator
// login, the user's PersonalInformation, the own company's currency, the main window. A failure
// unloads the splash, logs out whichever session is logged in (the administrator's first), unloads
// the main window and shows the error once; the program then ends.
//
// A server that asks for the password (a user who keeps one, or any caller from another machine)
// gets it once, through the login check; the administrator session then logs in with the same name
// and password. A password an administrator gave is changed first, before either session serves.
#pragma once

#include "owncompanycurrency.h"
#include "sessionports.h"

#include "result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QDialog;

namespace qv::dialogs {
class FrmLogin;
class FrmStartUp;
class LoginPort;
class RunningInstance;
}

namespace qv::proxy {
class DataCenter;
}

namespace qv::manager {

class frmGlobalMain;

class MdlMain {
public:
    struct Ports {
        // Where the single-instance lock and socket live (default: the user's runtime folder).
        QString instanceDirectory;
        // The data server's host (default: the locator, which may run the start-up configurator).
        std::function<Result<QString>()> locateServer;
        std::function<Result<std::unique_ptr<ManagingPort>>(const QString& host)> createManagingCenter;
        std::function<Result<std::unique_ptr<DataPort>>(const QString& host)> createDataCenter;
        // Drives the currency picker instead of showing it modally.
        PickerRunner runPicker;
        // The login name told to the server on host: none on this machine, where the socket says
        // who calls (default: the account that runs the program on any other host).
        std::function<QString(const QString& host)> loginNameFor;
        // The name the password prompt shows when loginNameFor gives none (default: this account).
        QString localLoginName;
        // Shows the login dialog, and the password change, until closed (default: modal).
        std::function<void(dialogs::FrmLogin&)> loginDialog;
        std::function<void(QDialog&)> runDialog;
    };

    explicit MdlMain(Ports ports);
    ~MdlMain();
    MdlMain(const MdlMain&) = delete;
    MdlMain& operator=(const MdlMain&) = delete;

    // The shown main window, or null when the program ends now (another copy, or a failure shown).
    [[nodiscard]] std::unique_ptr<frmGlobalMain> Main();

    // -1 while a client or system manager is starting, 1 when the running system manager was
    // asked to show its main window, 0 when there is none (this copy then holds the start-up lock).
    [[nodiscard]] qint32 FindRunningInstance(const QString& title);

    // What the splash showed, in order, and how often one was loaded (tests, diagnostics).
    [[nodiscard]] const QStringList& statusLines() const { return m_statusLines; }
    [[nodiscard]] int splashLoads() const { return m_splashLoads; }

private:
    void showStatus(const QString& english, const QString& chinese);
    // The failure handling: splash, sessions, main window, then the message.
    void fail(const ErrorInfo& error, ManagerSession& session, std::unique_ptr<frmGlobalMain>& window);
    // Logs the data session in, asking the password when the server wants it and having a given
    // password changed; password is then the one that signed in. The error to show when it did
    // not (number 0 after Cancel: nothing more is shown); none when it did.
    [[nodiscard]] std::optional<ErrorInfo> logInData(DataPort& data, const QString& loginName, QString& password);

    Ports m_ports;
    std::unique_ptr<dialogs::RunningInstance> m_instance;
    std::unique_ptr<dialogs::FrmStartUp> m_splash;
    QStringList m_statusLines;
    int m_splashLoads = 0;
};

// The change-password dialog's port over the data session (the session must outlive it); loginName
// is the one the session signed in with (empty on this machine).
[[nodiscard]] std::unique_ptr<dialogs::LoginPort> loginPortOver(proxy::DataCenter& dc, const QString& loginName = {});
// Whether the signed-in user's password is asked at start-up (F_VALIDITYPSWD); asked when unknown.
[[nodiscard]] bool askPasswordAtLogin(proxy::DataCenter& dc);

// The ports of the program itself: the installation's locator and the user's data server.
[[nodiscard]] MdlMain::Ports programPorts();

} // namespace qv::manager
