// The rights a transfer asks before it queues new or changed records for the system: its small codes
// (record kind, range, operation) translated to the server's record type, access range and
// operation, and asked of the user's rights as the session loads them. The data server checks the
// same rules again on every write, so a write it refuses still fails.
#pragma once

#include <QtGlobal>

namespace qv::sync {

// The server's values of the transfer's codes (0 for a code without one).
[[nodiscard]] qint32 PermissionRecordType(qint32 Kind);
[[nodiscard]] qint32 PermissionAccessRange(qint32 Kind, qint32 Range);
[[nodiscard]] qint32 PermissionOperation(qint32 Operation);

// Allowed for the answers enabled and unknown; operation 7 is allowed without asking. Shows nothing;
// no session or a failed question refuses.
[[nodiscard]] bool HasPermission(qint32 Kind, qint32 Range, qint32 Operation);
// HasPermission, and when refused the warning of the kind and operation first.
[[nodiscard]] bool CheckPermission(qint32 Kind, qint32 Range, qint32 Operation);

} // namespace qv::sync
