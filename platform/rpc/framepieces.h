// A frame written as pieces: the small parts of a message in buffers of its own, a recordset's columns
// as views of the recordset's own storage (the frame keeps the recordset), so that an answer of a
// hundred megabytes is never built, nor copied, as one block. A QDataStream writes into it as into
// any device; the connection's worker hands the pieces to the kernel in one gathered write.
#pragma once

#include "frame.h"
#include "messagecodec.h"
#include "recordsetpieces.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>

#include <memory>
#include <vector>

namespace qv::rpc {

class FramePieces final : public QIODevice, public RecordsetSink {
public:
    // Opened for writing, with room for the frame header in front.
    FramePieces();

    // Fills in the header once the payload is written.
    void finish(MessageKind kind);
    // Header and payload.
    [[nodiscard]] qsizetype frameSize() const { return m_total; }
    // The pieces in order; valid while this frame lives and nothing more is written.
    [[nodiscard]] std::vector<QByteArrayView> pieces() const;
    // The whole frame as one array (for the paths that queue a frame).
    [[nodiscard]] QByteArray flattened() const;

    void appendRecordset(const Recordset& recordset) override;
    [[nodiscard]] qint64 payloadPosition() const override { return m_total - kFrameHeaderSize; }
    [[nodiscard]] bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void appendOwned(QByteArrayView bytes);

    struct Segment {
        QByteArray owned;   // when view is null
        QByteArrayView view; // a run of a kept recordset's storage
    };
    std::vector<Segment> m_segments;
    QList<Recordset> m_kept;
    qsizetype m_total = 0;
};

// An answer frame as pieces: recordsets in it are not copied.
[[nodiscard]] std::unique_ptr<FramePieces> encodeAnswerFramePieces(const AnswerMessage& message);
// A frame of rows sent ahead of a call's answer (RowsMessage), as pieces.
[[nodiscard]] std::unique_ptr<FramePieces> encodeRowsFramePieces(quint64 callId, int argumentIndex, const Recordset& rows);

} // namespace qv::rpc
