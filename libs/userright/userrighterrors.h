// The texts and errors of the user authority library: numbered texts from its English and Chinese
// tables by the language in use, and the library's own error numbers with their text entries.
#pragma once

#include "errorinfo.h"

#include <QString>

namespace qv::userright {

// The source of the library's own errors.
inline constexpr char kUserRightSource[] = "QUORVEL Sales System - Client User Authority";

struct UserRightError {
    quint32 number;
    int entry;
};

inline constexpr UserRightError kRecordNotFound{0x80040273u, 5595};
inline constexpr UserRightError kLoadUserFailed{0x80040219u, 5537};
inline constexpr UserRightError kImproperAccessRange{0x8004026Cu, 5588};

// Entries of the rights checks' messages.
inline constexpr int kTextErrorTitle = 100;
inline constexpr int kTextNotAuditable = 2300;
inline constexpr int kTextAuditRecordLost = 2301;
inline constexpr int kTextNotAllowedToUpdate = 5593;
// The number the update refusal is shown with.
inline constexpr qint32 kNotAllowedToUpdateNumber = 640;

// A numbered text in the language in use.
[[nodiscard]] QString userRightText(int entry);
// One of the library's errors with its text and the library's source.
[[nodiscard]] ErrorInfo makeUserRightError(UserRightError error);

} // namespace qv::userright
