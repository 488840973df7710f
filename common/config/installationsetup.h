// The one-time installation step that the settings classes expect to have happened: the product
// key with "INSTALLATION TYPE" under the machine root, and the product key with its six settings
// and the connection key with "DEFAULT" and "RUNNING" under the root the type selects. The
// settings classes themselves only open existing keys.
//
// prepare() is safe to repeat: it writes the installation type, and only adds what is missing
// (values already stored are kept), so a re-run never undoes the user's choices.
#pragma once

#include "installenums.h"
#include "registrystore.h"
#include "value/result.h"

namespace qv::config {

class InstallationSetup {
public:
    // Prepares store for an installation of type (isolated, client or server). Defaults: data
    // server on this computer and not asked for isolated and server installations; on a remote
    // server and asked at start-up for client installations; no operation log; token waits of
    // 500 ms, 6 times; empty "DEFAULT" and "RUNNING".
    [[nodiscard]] static Status prepare(const registry::RegistryStore& store, TInstType type);
};

} // namespace qv::config
