// AuditService: the audit of documents (tables whose entry has AUDITCTRL). requestAuditing submits a
// record that is not submitted or was rejected to the audit rule of its owner (the requester's own
// rule for an expense report, the creator's for a price list) and replaces its audit trail; audit
// records the session user's opinion (0 none, 1 approve, 2 reject, a comment of at most 255
// characters) in the step whose turn it is, the first by F_SEQUENCENO not yet approved, and decides
// it: one rejection rejects the record, approval by all the step's auditors passes the record to
// the next step or, after the last, approves it. An auditor of a later step is refused until the
// steps before his have approved. Each runs as one transaction on the record's current state.
#pragma once

#include "result.h"

#include <QString>

namespace qv::datahost {

class SessionContext;

class AuditService {
public:
    explicit AuditService(SessionContext& session) : m_session(session) {}

    [[nodiscard]] Status requestAuditing(const QString& tableName, const QString& recordId);
    [[nodiscard]] Status audit(const QString& tableName, const QString& recordId, qint32 opinion,
                               const QString& comment);

private:
    SessionContext& m_session;
};

} // namespace qv::datahost
