// This computer's name, as the programs compare it with the data-server host and show it in the
// about box. The answer is always a text: when the system cannot tell the name, "localhost" stands
// for it, which every program of this computer reaches as itself.
#pragma once

#include <QString>

namespace qv::location {

class LocalSysInfo {
public:
    // The host name of this computer (at most 255 characters); "localhost" when it is unknown.
    [[nodiscard]] static QString GetLocalComputerName();
    // True when host names this computer (compared without regard to case; "localhost" counts).
    [[nodiscard]] static bool isLocalComputer(const QString& host);
    // The name of the system account this program runs as; empty when the system cannot tell.
    [[nodiscard]] static QString GetLocalUserName();
};

} // namespace qv::location
