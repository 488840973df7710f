/*
 * Builds a frame as ordered segments, each either owned bytes or a view into a kept recordset.
 * Stream writes and short runs gather in owned segments, and finish() fills the header's reserved
 * room once the payload length is known.
 */
#include "framepieces.h"

#include <cstring>

namespace qv::rpc {

namespace {
// Runs of a recordset shorter than this are copied: a gathered write of many tiny pieces costs more
// than copying them.
constexpr qsizetype kSmallestView = 16 * 1024;
} // namespace

FramePieces::FramePieces()
{
    open(QIODevice::WriteOnly);
    appendOwned(QByteArray(kFrameHeaderSize, '\0'));
}

void FramePieces::finish(MessageKind kind)
{
    // The constructor made the front segment an owned one; with m_total at 112, the length written
    // is 100.
    writeFrameHeader(reinterpret_cast<uchar*>(m_segments.front().owned.data()), kind,
                     quint32(m_total - kFrameHeaderSize));
}

qint64 FramePieces::writeData(const char* data, qint64 size)
{
    appendOwned(QByteArrayView(data, qsizetype(size)));
    return size;
}

void FramePieces::appendOwned(QByteArrayView bytes)
{
    // Bytes added to a segment that has a view would be lost, as pieces() gives out only the view.
    if (m_segments.empty() || !m_segments.back().view.isNull())
        m_segments.push_back(Segment{});
    m_segments.back().owned.append(bytes);
    m_total += bytes.size();
}

void FramePieces::appendRecordset(const Recordset& recordset)
{
    // Kept before serializing, so that the views point into the frame's own recordset.
    m_kept.append(recordset);
    const Recordset& kept = m_kept.back();
    serializePieces(kept, qsizetype(payloadPosition()), [this](QByteArrayView piece, bool stable) {
        if (!stable || piece.size() < kSmallestView) {
            appendOwned(piece);
            return;
        }
        m_segments.push_back(Segment{QByteArray(), piece});
        m_total += piece.size();
    });
}

std::vector<QByteArrayView> FramePieces::pieces() const
{
    std::vector<QByteArrayView> out;
    out.reserve(m_segments.size());
    for (const Segment& s : m_segments)
        out.push_back(s.view.isNull() ? QByteArrayView(s.owned) : s.view);
    return out;
}

QByteArray FramePieces::flattened() const
{
    QByteArray out(m_total, Qt::Uninitialized);
    char* at = out.data();
    for (const QByteArrayView piece : pieces()) {
        // An empty piece may have a null pointer, which memcpy must not get even for zero bytes.
        if (!piece.isEmpty())
            std::memcpy(at, piece.data(), size_t(piece.size()));
        at += piece.size();
    }
    return out;
}

} // namespace qv::rpc
