// The main window gets the local connection, the user's stored window settings and the ways back
// to the session (saving the settings, the change-password dialog, shut-down). The program runs
// on the window's event loop until it closes.
#include "mainwindowhook.h"

#include "clientstartup.h"
#include "mdlprocessothersetup.h"

#include "frmmain.h"
#include "proxy/datacenter.h"
#include "serverloginport.h"

#include <QApplication>

namespace qv::client {

int runMainWindow(ClientStartUp& startUp, const QString& mainTitle)
{
    proxy::DataCenter& dc = startUp.dataCenter()->DataCenter();
    const qint32 userId = startUp.dataCenter()->UserID;

    WindowInformation stored;
    ErrorInfo readError;
    if (LoadWindowInformation(dc, userId, stored, readError) != 0) {
        ClientStartUp::showErrorBox(readError);
        startUp.ShutDown();
        return 1;
    }
    dialogs::ServerLoginPort loginPort({
        [&dc](const QString& password) { return dc.Login(QString(), password); },
        [&dc](const QString& oldPassword, const std::optional<QString>& newPassword, bool ask) {
            return dc.ChangeLoginSettings(oldPassword, newPassword, ask);
        },
        [&dc] { return dc.ErrInfo().error(); },
    });

    shell::FrmMainContext context;
    context.baseConn = startUp.BaseConn();
    context.mainTitle = mainTitle;
    context.serverHost = startUp.ServerHost();
    context.windowInformation = stored;
    context.saveWindowInformation = [&dc, userId](const shell::WindowInformation& w) {
        (void)SaveWindowInformation(dc, userId, w);
    };
    int exitCode = 0;
    context.shutDown = [&startUp, &exitCode] { exitCode = startUp.ShutDown() == 0 ? 0 : 1; };
    context.loginPort = &loginPort;
    context.askPasswordAtStartUp = startUp.PasswordRequired();

    shell::FrmMain window(std::move(context));
    if (window.Load() != 0) {
        startUp.ShutDown();
        return 1;
    }
    window.show();
    QApplication::exec();
    return exitCode;
}

} // namespace qv::client
