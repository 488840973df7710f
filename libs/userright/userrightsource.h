// UserRightSource: the three things the user authority library needs of its host's DataCenter — the
// number of the user signed in on the session, a read by SQL text and the session's last error.
// Kept as a narrow interface so that the library holds no reference to the session between calls
// and its tests can answer the reads from tables of rows.
#pragma once

#include "recordset.h"
#include "result.h"

#include <QString>

namespace qv::userright {

class UserRightSource {
public:
    virtual ~UserRightSource() = default;

    // MyInfo.UID of the session; the session's error when it has no signed-in user.
    [[nodiscard]] virtual Result<qint32> myUid() = 0;
    // OpenRecordsetByString: 0 with the rows in rows, or a value below 0 (the reason in lastError()).
    [[nodiscard]] virtual qint32 openRecordsetByString(Recordset& rows, const QString& queryString) = 0;
    // ErrInfo of the session: Number, Source and Description of the last failure.
    [[nodiscard]] virtual ErrorInfo lastError() = 0;
};

} // namespace qv::userright
