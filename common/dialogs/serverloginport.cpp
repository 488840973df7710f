// A call that is not wired is a programming error; it is refused with a clear text instead of
// being taken as a success.
#include "serverloginport.h"

namespace qv::dialogs {

namespace {

// Refuses without asking lastError: no call was made, so an error found there would belong to
// something else.
PasswordAnswer notWired()
{
    return PasswordAnswer::refused(ErrorInfo{0x80004001u, QStringLiteral("QUORVEL Sales System - Client"),
                                             QStringLiteral("The data server session does not offer this call.")});
}

} // namespace

PasswordAnswer ServerLoginPort::verdict(qint32 answer) const
{
    if (answer == 0)
        return PasswordAnswer::accepted();
    // Asked only after a failed answer, and at once, so that it is the error of this very call.
    ErrorInfo error = m_calls.lastError ? m_calls.lastError() : ErrorInfo{};
    if (error.number == kWrongPassword)
        return PasswordAnswer::wrong();
    // Covers a missing lastError as well as one that reports nothing, so a refusal built here
    // carries a number other than 0.
    if (error.number == 0)
        error = ErrorInfo{0x80004005u, QStringLiteral("QUORVEL Sales System - Client"),
                          QStringLiteral("The data server reported a failure without an error.")};
    return PasswordAnswer::refused(error);
}

PasswordAnswer ServerLoginPort::verifyPassword(const QString& password)
{
    // Calling an empty std::function would throw std::bad_function_call, hence the test first.
    if (!m_calls.login)
        return notWired();
    return verdict(m_calls.login(password));
}

PasswordAnswer ServerLoginPort::changeLoginSettings(const QString& oldPassword, const std::optional<QString>& newPassword,
                                                    bool askAtStartUp)
{
    if (!m_calls.changeLoginSettings)
        return notWired();
    return verdict(m_calls.changeLoginSettings(oldPassword, newPassword, askAtStartUp));
}

} // namespace qv::dialogs
