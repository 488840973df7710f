// The start-up's password check: the login dialog is shown, the server judges the password, and a
// wrong one is answered with "Wrong login password. Try again." and a new dialog; the third wrong
// password, or Cancel, ends the check without a further box. The server counts the tries as well,
// so a refusal from it ends the check too.
#pragma once

#include "loginport.h"

#include <QString>

#include <functional>

class QWidget;

namespace qv::dialogs {

class FrmLogin;

enum class LoginCheckResult { Passed, Cancelled, Failed };

struct LoginCheckOutcome {
    LoginCheckResult result = LoginCheckResult::Failed;
    int wrongTries = 0;
    ErrorInfo error;  // the server's error when it refused; empty after wrong passwords or Cancel

    friend bool operator==(const LoginCheckOutcome&, const LoginCheckOutcome&) = default;
};

class LoginPasswordCheck {
public:
    static constexpr int kMaxTries = 3;
    // Shows the dialog until it is closed (default: modal; without a display it is left closed at
    // once, which counts as Cancel); tests answer it instead.
    using DialogRunner = std::function<void(FrmLogin&)>;

    explicit LoginPasswordCheck(LoginPort& port, QWidget* owner = nullptr);
    void setDialogRunner(DialogRunner runner) { m_runner = std::move(runner); }
    // The login whose password each dialog asks for.
    void setLoginName(QString loginName) { m_loginName = std::move(loginName); }

    // Runs the check; boxes go through the message-box port.
    [[nodiscard]] LoginCheckOutcome run();

private:
    LoginPort& m_port;
    QWidget* m_owner = nullptr;
    DialogRunner m_runner;
    QString m_loginName;
};

} // namespace qv::dialogs
