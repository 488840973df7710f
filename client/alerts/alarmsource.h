// AlarmSource: what the alarm check reads of the session: the signed-in user, two server frames
// and the server's clock. The client's session implements it (sessionalarmsource.h); tests give
// rows from memory.
#pragma once

#include "errorinfo.h"
#include "recordset.h"
#include "result.h"

#include <QString>

namespace qv::alerts {

class AlarmSource {
public:
    virtual ~AlarmSource() = default;
    // The signed-in user's id.
    [[nodiscard]] virtual qint32 userId() const = 0;
    // The rows of a server frame (no master record, grouping or order) under a condition; the
    // server's error when it refused.
    [[nodiscard]] virtual Result<Recordset> openFrame(const QString& frame, const QString& condition) = 0;
    // The server's date and time as a day number; the error when it could not be asked.
    [[nodiscard]] virtual Result<double> serverTime() = 0;
};

} // namespace qv::alerts
