// ErrorInformation: the last error of one data-server session (Number, Source, Description). The
// session and its sub-objects write into the one object the session owns, so a client that reads
// the session's ErrInfo always sees the last error of any of them. A new object holds the
// not-logged-in error; a successful call leaves number 0 and two empty texts.
#pragma once

#include "errorinfo.h"

#include <QString>

namespace qv::datahost {

class ErrorInformation {
public:
    ErrorInformation();

    [[nodiscard]] qint32 Number() const { return qint32(m_error.number); }
    [[nodiscard]] const QString& Source() const { return m_error.source; }
    [[nodiscard]] const QString& Description() const { return m_error.description; }
    [[nodiscard]] const ErrorInfo& error() const { return m_error; }

    // Copies the error being handled; a default ErrorInfo clears the object (0 and two empty texts).
    void CaptureError(const ErrorInfo& error = {}) { m_error = error; }

private:
    ErrorInfo m_error;
};

} // namespace qv::datahost
