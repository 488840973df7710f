// What the login and change-password dialogs need of the data server. Passwords are checked and
// stored by the server alone (the client never reads a password column): the dialogs send what
// the user typed and act on the server's verdict.
#pragma once

#include "value/errorinfo.h"

#include <QString>

#include <optional>

namespace qv::dialogs {

enum class PasswordVerdict {
    Accepted,  // the password was right (and the change, if any, is stored)
    Wrong,     // the password was wrong; nothing changed
    Refused,   // the server refused or failed for another reason, given in error
};

struct PasswordAnswer {
    PasswordVerdict verdict = PasswordVerdict::Refused;
    ErrorInfo error;  // set for Refused

    [[nodiscard]] static PasswordAnswer accepted() { return {PasswordVerdict::Accepted, {}}; }
    [[nodiscard]] static PasswordAnswer wrong() { return {PasswordVerdict::Wrong, {}}; }
    [[nodiscard]] static PasswordAnswer refused(ErrorInfo error) { return {PasswordVerdict::Refused, std::move(error)}; }

    friend bool operator==(const PasswordAnswer&, const PasswordAnswer&) = default;
};

class LoginPort {
public:
    virtual ~LoginPort() = default;

    // Checks the current user's login password at start-up.
    [[nodiscard]] virtual PasswordAnswer verifyPassword(const QString& password) = 0;
    // Checks oldPassword and then, in one step, stores newPassword (when given) and whether the
    // password is asked at start-up.
    [[nodiscard]] virtual PasswordAnswer changeLoginSettings(const QString& oldPassword,
                                                             const std::optional<QString>& newPassword,
                                                             bool askAtStartUp) = 0;
};

} // namespace qv::dialogs
