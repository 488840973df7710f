// The mode of a file the server's log writers create: the operation log's records stay private to
// the server's own account.
#pragma once

#include <QFileDevice>

namespace qv::observa {

inline constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace qv::observa
