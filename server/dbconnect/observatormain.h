// The start-up rule of the session-state library: when it is loaded into a process, it creates the
// process's one state object unless the process was started to register or unregister components
// (its command line holds "RegServer" in any letter case, anywhere).
#pragma once

#include <QString>
#include <QStringList>

namespace qv::server {

class ObservatorMain
{
public:
    // True when the start-up routine creates the state object for this command line (the arguments
    // after the program's name, joined by blanks).
    [[nodiscard]] static bool createsInstance(const QString &commandLine);
    // The command line of this process in that form.
    [[nodiscard]] static QString processCommandLine();
};

} // namespace qv::server
