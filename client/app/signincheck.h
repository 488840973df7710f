// QuorvelSales --check: signs in to the data server exactly as the client's start-up does (the
// local socket with the kernel's word for who calls, or TLS with a checked certificate and a
// password), says how it went and ends, without a window or a display. An administrator's way to
// see that a user of this machine, or of another one, can reach the team's server.
#pragma once

#include <QStringList>

#include <cstdio>

namespace qv::client {

// The options after --check: --server HOST[:PORT] (default: this machine's server), --ca-file FILE
// (the authorities to trust instead of the system's), --password-file FILE (the password of a TLS
// sign-in; default: the first line of standard input). Needs a QCoreApplication. Exit status: 0
// signed in, 1 refused or unreachable (the reason written to err), 2 a wrong command line.
[[nodiscard]] int runSignInCheck(const QStringList& arguments, std::FILE* out = stdout, std::FILE* err = stderr);

} // namespace qv::client
