// The contact transfer: the user's contacts ("ContactMyContact", read once) against the vCards of the
// default contact collection. Pairs are found by their links first, then by the match test's key
// (IsSameContact); the review shows what would change, and when accepted the store is written first
// (a new card's UID is the contact's key; a card is replaced only while its ETag is still the one
// collected), then the database (one transaction per contact, a contact changed since it was read
// left as it is). Each pair's link is written after its write succeeded. A store that fails as a
// whole mid-run (the server gone) ends the run: what was written stays, linked.
#pragma once

#include <QtGlobal>

namespace qv::sync {

class FrmSynchronizeItem;

// The run; 0 when it ended normally (the review cancelled included), -1 when it failed (the reason
// given to the window's setFailure where the store or the folder gave one). failed, when
// given, receives the number of contacts not written (refused, or changed elsewhere mid-run).
[[nodiscard]] qint16 SynContact(FrmSynchronizeItem& window, qint32* failed = nullptr);
// Makes SynContact the window's "Contact" transfer.
void installContactTransfer();

} // namespace qv::sync
