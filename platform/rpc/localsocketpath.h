// Where the local data server listens and how its socket's folder is kept private. The socket lives
// in a folder that only its owner may enter (0700), so no other user can reach or replace the
// socket; a folder that already exists is used only when it is ours and closed to others.
#pragma once

#include "result.h"

#include <QString>

namespace qv::rpc {

// $XDG_RUNTIME_DIR/quorvel/datahost.socket, or <temp>/quorvel-<uid>/datahost.socket when the
// session has no runtime folder.
[[nodiscard]] QString defaultSocketPath();

// Makes sure the folder that will hold socketPath exists, is a real folder (not a link), belongs to
// this user and is closed to group and others (creating it with mode 0700 when missing).
// Failed (with the reason) otherwise.
[[nodiscard]] Status preparePrivateDirectory(const QString& socketPath);

} // namespace qv::rpc
