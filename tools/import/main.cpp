// Import: the import tool. Locates the data server, starts up and shows its window; the program
// ends when the window is closed or the start-up fails (its boxes shown). The data server is
// reached as the client reaches it: the machine's service on a server installation, else the
// user's own server, started from beside this program when nothing answers.
#include "frmmain.h"
#include "mdlmain.h"

#include "activationsettings.h"
#include "localsysinfo.h"
#include "objectactivator.h"
#include "proxy/datacenter.h"
#include "localsocketpath.h"
#include "tglobalsettings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The local database beside the program, else the one the build made.
QString baseDatabasePath()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Base.idb"));
#ifdef QUORVEL_LOCALDB_FILE
    if (!QFileInfo::exists(beside))
        return QStringLiteral(QUORVEL_LOCALDB_FILE);
#endif
    return beside;
}

qv::rpc::ActivationSettings activation()
{
    qv::rpc::ActivationSettings settings;
    settings.tcpPort = qv::rpc::kDefaultTlsPort;
    qv::config::TGlobalSettings installation;
    if (installation.Initialize().ok() && installation.InstType() == qv::config::itServer) {
        settings.socketPath = qv::rpc::systemSocketPath();
        return settings;
    }
    settings.launcherProgram = QStandardPaths::findExecutable(QStringLiteral("DataHost"), {QCoreApplication::applicationDirPath()});
    if (settings.launcherProgram.isEmpty())
        settings.launcherProgram = QStandardPaths::findExecutable(QStringLiteral("DataHost"));
    settings.launcherArguments = {QStringLiteral("--exit-when-idle")};
    return settings;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The window hides while an import runs: the program ends only when the window is closed.
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationDisplayName(QStringLiteral("QuorvelSales Import Tools"));

    const qv::rpc::ObjectActivator activator(activation());
    qv::importtool::MdlMain::Ports ports;
    ports.createDataCenter = [&activator](const QString& host) { return qv::proxy::DataCenter::create(activator, host); };
    // A server on another machine is told the name of the account that runs the program.
    ports.loginName = qv::location::LocalSysInfo::GetLocalUserName();
    qv::importtool::MdlMain tool(baseDatabasePath(), std::move(ports));
    auto window = tool.Main();
    if (!window)
        return 0;
    QObject::connect(window.get(), &qv::importtool::FrmMain::unloaded, &app, &QCoreApplication::quit);
    return app.exec();
}
