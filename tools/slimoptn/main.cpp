// SlimOptn: the column-set test program. Locates the data server, starts up as the import tool
// does and shows its window; the program ends when the window is unloaded (by the options window's
// outcome, Exit or closing it) or the start-up fails (its boxes shown).
#include "form1.h"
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
    static const qv::programinfo::Usage usage{"SlimOptn", "column-set tool of the QUORVEL sales system", "", ""};
    if (const auto answered = qv::programinfo::answer(argc, argv, usage))
        return *answered;
    if (!qv::programinfo::displayNamed(usage.program))
        return 1;
    QApplication app(argc, argv);
    // The window hides while the options window is open: the program ends only when it is unloaded.
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationDisplayName(QStringLiteral("SlimOptn"));

    const qv::toolstartup::ServerReach reach;
    qv::slimoptn::MdlMain program(qv::location::localDatabasePath(QStringLiteral(QUORVEL_LOCALDB_FILE)), reach.ports());
    auto window = program.Main();
    if (!window)
        return 0;
    QObject::connect(window.get(), &qv::slimoptn::Form1::unloaded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}
