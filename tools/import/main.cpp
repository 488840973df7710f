// Import: the import tool. Locates the data server, starts up and shows its window; the program
// ends when the window is closed or the start-up fails (its boxes shown). The data server is
// reached as the client reaches it: the machine's service on a server installation, else the
// user's own server, started from beside this program when nothing answers.
#include "frmmain.h"
#include "mdlmain.h"

#include "dataserverreach.h"
#include "programinfo.h"
#include "toolstartup.h"

#include <QApplication>

// The local database the build made, used when none stands beside the program.
#ifndef QUORVEL_LOCALDB_FILE
#define QUORVEL_LOCALDB_FILE ""
#endif

int main(int argc, char** argv)
{
    static const qv::programinfo::Usage usage{
        "Import", "data import tool of the QUORVEL sales system (accounts, contacts and more from files)", "", ""};
    if (const auto answered = qv::programinfo::answer(argc, argv, usage))
        return *answered;
    if (!qv::programinfo::displayNamed(usage.program))
        return 1;
    QApplication app(argc, argv);
    // The window hides while an import runs: the program ends only when the window is closed.
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationDisplayName(QStringLiteral("QuorvelSales Import Tools"));

    const qv::toolstartup::ServerReach reach;
    qv::importtool::MdlMain tool(qv::location::localDatabasePath(QStringLiteral(QUORVEL_LOCALDB_FILE)), reach.ports());
    auto window = qv::importtool::FrmMain::Open(tool);
    if (!window)
        return 0;
    QObject::connect(window.get(), &qv::importtool::FrmMain::unloaded, &app, &QCoreApplication::quit);
    return app.exec();
}
