// The user's links of one item type and store collection (T_PSYNCLINK, his own rows through the data
// server): read before the collect passes, written after each write of a pair or of a new copy, and
// dropped when their record or item is gone. Answers 0 or -1; nothing is shown.
#pragma once

#include "pairdecision.h"

#include <QList>
#include <QString>

namespace qv::sync {

struct SynFolder;

// The links' name of a collection: the store account and the collection id joined by "/".
[[nodiscard]] QString LinkCollection(const SynFolder& folder);

[[nodiscard]] qint16 LoadLinks(qint32 itemType, const QString& collection, QList<SyncLink>* links);
// Writes the link, in place of any link of its record or of its item in the collection; a record
// made in the transaction under way (newRecord) has none to replace.
[[nodiscard]] qint16 KeepLink(qint32 itemType, const QString& collection, const SyncLink& link, bool newRecord = false);
[[nodiscard]] qint16 DropLink(qint32 itemType, const QString& collection, const SyncLink& link);

} // namespace qv::sync
