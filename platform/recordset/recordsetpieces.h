// A recordset's wire bytes as runs of its own storage, for frames written in pieces: a packed
// column's cells and texts go out from where they lie instead of being copied into one block.
#pragma once

#include "recordset.h"

#include <QByteArrayView>
#include <QDataStream>

#include <functional>

namespace qv {

// The wire version frames carry: each column in its own layout (recordsetwire.cpp). Version 3, which
// programs before it read, may still be asked for.
inline constexpr quint16 kFramedWireVersion = 4;

// A recordset's bytes as frames carry them: like serialize()'s, but with each wide column's words
// placed at a multiple of 8 in the payload, for a recordset whose first byte lies at `at` in it, so
// that the reader can keep them where they lie. The exact size, and the bytes written at out.
[[nodiscard]] qsizetype framedSize(const Recordset& recordset, qsizetype at, quint16 version = kFramedWireVersion);
void writeFramed(const Recordset& recordset, char* out, qsizetype at, quint16 version = kFramedWireVersion);

// Hands writeFramed's bytes to `piece` in order, in runs: a `stable` run lies in the recordset's
// own storage and stays valid while the recordset (or a copy of it) lives unchanged; any other run is
// valid only during the call. at: where the first byte lies in the payload that carries it.
void serializePieces(const Recordset& recordset, qsizetype at,
                     const std::function<void(QByteArrayView run, bool stable)>& piece);

// A device that takes a recordset's wire bytes as runs of its storage instead of a copy: the
// recordset's operator<< writes the size and then hands the recordset over.
class RecordsetSink {
public:
    virtual ~RecordsetSink() = default;
    virtual void appendRecordset(const Recordset& recordset) = 0;
    // The place the next byte written takes in the payload (the frame's header not counted).
    [[nodiscard]] virtual qint64 payloadPosition() const = 0;
};

// A property of a device holding a payload after other bytes (a frame's header): the payload's first
// byte's position in the device. Recordsets written into it place their columns by it.
inline constexpr char kPayloadStartProperty[] = "qvPayloadStart";

// Recordset::deserialize for the size bytes at `at` in payload, read in place: the large columns keep
// their cells where they lie in the payload's bytes (which they keep alive) until one of them changes.
[[nodiscard]] Result<Recordset> deserializeInPlace(const QByteArray& payload, qsizetype at, qsizetype size);
// True while a column's cells are read where they lie in the payload they arrived in: nothing was
// copied, and its first change copies the column.
[[nodiscard]] bool readsInPlace(const Column& column);

// Reads the size bytes of a recordset that follow in the stream (the caller read size and checked
// that the device holds that many). On a memory buffer (a frame's payload) the recordset's columns
// keep their cells where they lie in the payload's bytes.
[[nodiscard]] Result<Recordset> readRecordsetBytes(QDataStream& in, quint32 size);

} // namespace qv
