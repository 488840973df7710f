// What the three transfers (contacts, tasks, calendar) do alike around their own passes: the start
// (the type's default collection, its field map and its links), an item the store did not take, and
// the end that tells the window what was not written.
#pragma once

#include "mdlconfigprocess.h"
#include "mdlsyncontact.h"

#include <QList>
#include <QString>

#include <optional>

namespace qv::sync {

class FrmSynchronizeItem;
class ItemStore;

// The start once the run's rows are read: the default collection of the run's settings resolved (a
// failure's reason given to the window), the field map of mapTable read, links the collection's link
// name, the state line on collecting. nullopt to go on; else the run's answer: -1 failed, 0 for a
// direction that transfers nothing.
[[nodiscard]] std::optional<qint16> beginRun(FrmSynchronizeItem& window, const QString& mapTable, SynFolder& folder,
                                             QList<SynMapRow>& map, QString& links);

// An item the store did not take, counted in failed; true when the store as a whole can no longer
// be used (the server gone, the login refused), its text in stopped: the write pass ends there.
[[nodiscard]] bool storeStopped(const ItemStore& store, qint32& failed, const QString& error, QString* stopped);

// The end after the write passes: the items not written counted to the window (and into failed,
// when given); a store that stopped the pass is the run's failure, with its reason.
[[nodiscard]] qint16 endRun(FrmSynchronizeItem& window, qint32 notWritten, qint32* failed, bool stored, const QString& why);

} // namespace qv::sync
