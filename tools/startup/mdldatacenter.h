// MdlDataCenter: the two thin wrappers of a tool's session login and logout.
#pragma once

#include "errorinfo.h"

#include <QString>
#include <QtGlobal>

namespace qv::proxy {
class DataCenter;
}

namespace qv::toolstartup {

class MdlDataCenter {
public:
    // Logs the session in; -1 with the server's error in error on failure.
    [[nodiscard]] static qint16 DCenterLogin(proxy::DataCenter& session, ErrorInfo& error);
    // Logs the session out; on failure shows failureText ("Logout: ") and the server's text and
    // answers -1.
    static qint16 DCenterLogout(proxy::DataCenter& session, const QString& failureText);
    // Whether the server refused the login for want of the user's password (or a wrong one).
    [[nodiscard]] static bool asksPassword(quint32 refusal);

    // The data server's refusals that the login dialog answers.
    static constexpr quint32 kWrongPassword = 0x800402BCu;
    static constexpr quint32 kPasswordRequired = 0x800402BEu;
    // The server's answer to the last of the three tries when it is wrong too.
    static constexpr quint32 kTooManyTries = 0x800402BDu;
};

} // namespace qv::toolstartup
