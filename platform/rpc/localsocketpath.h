// Where the local data server listens and how its socket's folder is kept private. The socket lives
// in a folder that only its owner may enter (0700), so no other user can reach or replace the
// socket; a folder that already exists is used only when it is ours and closed to others.
#pragma once

#include "result.h"

#include <QString>

#include <optional>

namespace qv::rpc {

// $XDG_RUNTIME_DIR/quorvel/datahost.socket, or <temp>/quorvel-<uid>/datahost.socket when the
// session has no runtime folder: where a server listens that serves no database yet.
[[nodiscard]] QString defaultSocketPath();

// The socket of the local data server of one database, in the folder of defaultSocketPath():
// "datahost-" and 16 hex digits of the hash of databaseIdentity (what names the database, the same
// for every program that reaches it), so that the servers of two databases never share a socket
// and a program reaches only the server of its own database. An empty identity answers
// defaultSocketPath().
[[nodiscard]] QString databaseSocketPath(const QString& databaseIdentity);

// Makes sure the folder that will hold socketPath exists, is a real folder (not a link), belongs to
// this user and is closed to group and others (creating it with mode 0700 when missing).
// Failed (with the reason) otherwise.
[[nodiscard]] Status preparePrivateDirectory(const QString& socketPath);

// The socket of a data server that serves every user of the machine (a system service).
[[nodiscard]] QString systemSocketPath();

// For a socket that the members of one group may open: its folder exists (created 0755 when
// missing), is a real folder, belongs to this user and nobody else may write in it. Failed otherwise.
[[nodiscard]] Status prepareSharedDirectory(const QString& socketPath);

// The account to which root handed the socket's folder: the folder's owner, when the folder is a
// real folder that nobody else may write in, inside a folder that belongs to root and that nobody
// else may write in either (as /run/quorvel in /run). None otherwise.
[[nodiscard]] std::optional<uint> accountOfRootsFolder(const QString& socketPath);

} // namespace qv::rpc
