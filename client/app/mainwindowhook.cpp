// Until the main window joins the program, a start-up that succeeded says so and shuts down again,
// so that the program never pretends to run without its window.
#include "mainwindowhook.h"

#include "clientstartup.h"

#include <QTextStream>

namespace qv::client {

int runMainWindow(ClientStartUp& startUp, const QString& mainTitle)
{
    QTextStream(stderr) << mainTitle << ": logged in as user " << startUp.UserIDText()
                        << "; the main window is not part of this build yet.\n";
    return startUp.ShutDown() == 0 ? 0 : 1;
}

} // namespace qv::client
