// The source text of the errors that the session state and the user's rights record raise.
#pragma once

namespace qv::observa {

inline constexpr const char kSourceMonitor[] = "QUORVEL Sales System - Data Server Monitor";

} // namespace qv::observa
