// The LoginPort of a data-server session: the dialogs' questions become the session's calls, and
// the session's answers (0, or -1 with its error) become verdicts. The data server reports a wrong
// password with its own number; every other failure, its refusal after too many tries included,
// is a refusal that carries the server's error.
#pragma once

#include "loginport.h"

#include <functional>

namespace qv::dialogs {

class ServerLoginPort : public LoginPort {
public:
    // The data server's "wrong password" error.
    static constexpr quint32 kWrongPassword = 0x800402BCu;

    struct Calls {
        // Logs the session's user in with password (0 or -1).
        std::function<qint32(const QString& password)> login;
        // Checks oldPassword and stores the new password (when given) and the start-up request.
        std::function<qint32(const QString& oldPassword, const std::optional<QString>& newPassword, bool askAtStartUp)>
            changeLoginSettings;
        // The session's error after a failed call.
        std::function<ErrorInfo()> lastError;
    };

    explicit ServerLoginPort(Calls calls) : m_calls(std::move(calls)) {}

    PasswordAnswer verifyPassword(const QString& password) override;
    PasswordAnswer changeLoginSettings(const QString& oldPassword, const std::optional<QString>& newPassword,
                                       bool askAtStartUp) override;

private:
    [[nodiscard]] PasswordAnswer verdict(qint32 answer) const;

    Calls m_calls;
};

} // namespace qv::dialogs
