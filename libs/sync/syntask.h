// The task transfer: the user's activities ("ActivityMyActivity", read once) against the VTODOs of
// the default task collection. Pairs are found by their links first, then by the match test's key
// (IsSameTask); with the pending range, completed VTODOs and activities not marked incomplete take
// no part. The review shows what would change, and when accepted the database is written first (one
// transaction per task, an activity changed since it was read left as it is), then the store (a new
// VTODO's UID is the activity's key; a VTODO replaced only while its ETag is still the one
// collected). Each pair's link is written after its write succeeded.
#pragma once

#include <QtGlobal>

namespace qv::sync {

class FrmSynchronizeItem;

// The run; 0 when it ended normally (the review cancelled included), -1 when it failed. failed, when
// given, receives the number of tasks not written (refused, or changed elsewhere mid-run).
[[nodiscard]] qint16 SynTask(FrmSynchronizeItem& window, qint32* failed = nullptr);
// Makes SynTask the window's "Task" transfer.
void installTaskTransfer();

} // namespace qv::sync
