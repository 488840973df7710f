// The main window's placement and bar visibility kept per user in T_PMISC: the same record the main
// window restores and hands back at close, so the two never need converting.
#pragma once

#include "../shell/windowinformation.h"

namespace qv::client {

using WindowInformation = shell::WindowInformation;

} // namespace qv::client
