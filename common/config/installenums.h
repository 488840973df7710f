// The installation type and the data-server location as the settings store them.
// The installation type decides where the other settings live: isolated and client installations
// keep one set per user, a server installation one set for the machine.
#pragma once

#include <QtGlobal>

namespace qv::config {

enum TInstType : qint32 {
    itUnknown = 0,
    itIsolated = 1,
    itClient = 2,
    itServer = 3,
};

enum TDataServerLocation : qint32 {
    dslUnknown = 0,
    dslLocal = 1,
    dslRemote = 2,
};

} // namespace qv::config
