// UploadLedger: which records of another data server's operation log have been applied here. An
// upload replays a group of logged calls in one client transaction and marks the group's records
// in that same transaction, so that the calls and their marks stand or fall together and a second
// upload of the same log skips what is already here. The ledger's table is the server's own:
// clients write it only through the mark.
#pragma once

#include "recordset.h"
#include "result.h"

#include <QString>

namespace qv::datahost {

class SessionContext;

class UploadLedger {
public:
    // Bounds of what a client may name: a log id is a header's id or digest.
    static constexpr int kMaxLogIdLength = 80;

    explicit UploadLedger(SessionContext& session) : m_session(session) {}

    // The ordinals of the log's records marked here, one row (F_ORDINAL) each, in order.
    [[nodiscard]] Result<Recordset> uploaded(const QString& logId);
    // Marks one record as applied, inside the open transaction (or a transaction of its own). A
    // record marked before is refused, so that a group replayed twice at once fails the second time.
    [[nodiscard]] Status mark(const QString& logId, qint32 ordinal);

private:
    [[nodiscard]] static Status checkLogId(const QString& logId);

    SessionContext& m_session;
};

} // namespace qv::datahost
