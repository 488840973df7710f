// A recordset's wire bytes as runs of its own storage, for frames written in pieces: a packed
// column's cells and texts go out from where they lie instead of being copied into one block.
#pragma once

#include "recordset.h"

#include <QByteArrayView>

#include <functional>

namespace qv {

// Hands serialize()'s bytes to `piece` in order, in runs: a `stable` run lies in the recordset's own
// storage and stays valid while the recordset (or a copy of it) lives unchanged; any other run is
// valid only during the call.
void serializePieces(const Recordset& recordset, const std::function<void(QByteArrayView run, bool stable)>& piece);

// A device that takes a recordset's wire bytes as runs of its storage instead of a copy: the
// recordset's operator<< writes the size and then hands the recordset over.
class RecordsetSink {
public:
    virtual ~RecordsetSink() = default;
    virtual void appendRecordset(const Recordset& recordset) = 0;
};

} // namespace qv
