// Objects on a connection are named by small numbers the server hands out; 0 names none.
#pragma once

#include <QtGlobal>

namespace qv::rpc {

using ObjectId = quint32;
inline constexpr ObjectId kNoObject = 0;

} // namespace qv::rpc
