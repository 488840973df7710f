// Where and how a program finds the data server's objects: the local server's socket and the command
// that starts it when it is not running, the TCP port and TLS trust for a server on another
// machine, and the time-outs. The launcher is a program and its arguments, run without a shell.
#pragma once

#include "rpcclient.h"
#include "tlsclientsettings.h"

#include <QString>
#include <QStringList>

namespace qv::rpc {

// The port a team's data server listens on for other machines unless its set-up says otherwise.
inline constexpr quint16 kDefaultTlsPort = 7411;

struct ActivationSettings {
    QString socketPath;            // empty: defaultSocketPath()
    QString launcherProgram;       // started when nothing answers on the socket; empty: never start
    QStringList launcherArguments; // passed as they are, no shell
    int launchTimeoutMs = 20'000;  // how long a started server may take to open its socket
    quint16 tcpPort = 0;           // port of a data server on another machine unless its name carries one;
                                   // 0: not configured
    TlsClientSettings tls;
    int connectTimeoutMs = RpcClient::kDefaultConnectTimeoutMs;
    int callTimeoutMs = RpcClient::kDefaultCallTimeoutMs;
};

} // namespace qv::rpc
