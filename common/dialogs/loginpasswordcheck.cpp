// Each try gets a fresh dialog, so nothing typed before is shown again.
#include "loginpasswordcheck.h"

#include "dialogtexts.h"
#include "frmlogin.h"
#include "messageboxport.h"
#include "modalrun.h"

namespace qv::dialogs {

// Asks for the password in rounds until Cancel, a final verdict or the last allowed try ends run.
// The port is held by reference and the owner as a plain pointer, so both must outlive the check.
LoginPasswordCheck::LoginPasswordCheck(LoginPort& port, QWidget* owner) : m_port(port), m_owner(owner) {}

LoginCheckOutcome LoginPasswordCheck::run()
{
    LoginCheckOutcome outcome;
    for (;;) {
        FrmLogin dialog(m_owner);
        dialog.setLoginName(m_loginName);
        if (m_runner)
            m_runner(dialog);
        else
            (void)runModal(dialog);
        // Tested before the port is asked, so Cancel sends no password and adds no wrong try.
        if (dialog.cancelled()) {
            outcome.result = LoginCheckResult::Cancelled;
            return outcome;
        }
        const PasswordAnswer answer = m_port.verifyPassword(dialog.password());
        switch (answer.verdict) {
        case PasswordVerdict::Accepted:
            outcome.result = LoginCheckResult::Passed;
            return outcome;
        case PasswordVerdict::Refused:
            outcome.result = LoginCheckResult::Failed;
            outcome.error = answer.error;
            return outcome;
        case PasswordVerdict::Wrong:
            break;
        }
        // Counted before the comparison: tries 1 and 2 go on to the message, try 3 returns with
        // error still empty.
        if (++outcome.wrongTries >= kMaxTries) {
            outcome.result = LoginCheckResult::Failed;
            return outcome;
        }
        ui::messageBoxPort()->critical(DialogTexts::text(6), DialogTexts::text(8));
    }
}

} // namespace qv::dialogs
