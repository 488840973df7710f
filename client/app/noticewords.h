// The notices one client sends another through the data server are written in the sender's
// language; the receiver may read the other one. A notice the program itself writes (an audit
// request) is known in both languages, so the receiving client shows it in its user's.
#pragma once

#include <QString>

namespace qv::client {

// text in the language in use when it is one of the program's notices in either language; any
// other text as it came.
[[nodiscard]] QString noticeInUsersLanguage(const QString& text);

} // namespace qv::client
