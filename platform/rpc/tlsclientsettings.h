// How a client checks the server it reaches over TCP. The server's certificate is verified (chain
// and host name) against the CA certificates in caFile, or against the system's CA store when no
// file is named; an unverified server is refused unless verifyPeer is switched off on purpose.
#pragma once

#include <QString>

namespace qv::rpc {

struct TlsClientSettings {
    QString caFile;         // PEM file of the CA certificates to trust; empty: the system's store
    bool verifyPeer = true; // false accepts any certificate (test set-ups only; logged as a warning)
};

} // namespace qv::rpc
