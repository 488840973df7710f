// MdlDataCenter: the two thin wrappers of a tool's session login and logout.
#pragma once

#include <QtGlobal>

namespace qv::toolstartup {

class ToolStartUp;

class MdlDataCenter {
public:
    // Logs the session in; -1 with the server's error in the server stage's record on failure.
    [[nodiscard]] static qint16 DCenterLogin(ToolStartUp& main);
    // Logs the session out; on failure shows "Logout: " and the server's text and answers -1.
    static qint16 DCenterLogout(ToolStartUp& main);
    // Whether the server refused the login for want of the user's password (or a wrong one).
    [[nodiscard]] static bool asksPassword(quint32 refusal);

    // The data server's refusals that the login dialog answers.
    static constexpr quint32 kWrongPassword = 0x800402BCu;
    static constexpr quint32 kPasswordRequired = 0x800402BEu;
    // The server's answer to the last of the three tries when it is wrong too.
    static constexpr quint32 kTooManyTries = 0x800402BDu;
};

} // namespace qv::toolstartup
