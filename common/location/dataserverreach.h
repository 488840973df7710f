// How a program of this installation reaches the data server and finds the local database: the
// client and the tools start up the same way, so they read it from here.
#pragma once

#include "activationsettings.h"

#include <QString>

namespace qv::location {

// The socket of the local data server: the system's on a server installation, else the user's own
// socket of the database of the installation's default entry (rpc::databaseSocketPath), so that
// programs of two installations (two QUORVEL_HOMEs) never reach each other's server; the plain
// default socket while no entry is named.
[[nodiscard]] QString localSocketPath();

// The local data server by default: localSocketPath(), starting the data server program (beside
// the calling program, else buildProgram when that file exists, else on PATH) when nothing
// answers; on a server installation the machine's service on the system's socket, never started
// by a program. A remote server's name may carry its port; the team server's port is the default.
[[nodiscard]] rpc::ActivationSettings defaultActivation(const QString& buildProgram = {});

// The local database beside the calling program, else the installed one in the program's data
// folder (<prefix>/share/quorvel beside <prefix>/bin), else buildFile when it is given (the one the
// build made), else the path beside the program all the same.
[[nodiscard]] QString localDatabasePath(const QString& buildFile = {});

} // namespace qv::location
