// Frame header encoding and the incremental frame splitter. A payload is read into a buffer of its
// announced size, allocated once when the header arrives (the size was checked against the limit
// first), so a large frame is neither copied out of a growing buffer nor re-allocated as it comes in.
#include "frame.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>

namespace qv::rpc {

bool isKnownMessageKind(quint16 kind)
{
    return kind >= quint16(MessageKind::CreateObject) && kind <= quint16(MessageKind::Fault);
}

void writeFrameHeader(uchar* at, MessageKind kind, quint32 payloadLength)
{
    qToBigEndian<quint32>(kFrameMagic, at);
    qToBigEndian<quint16>(kProtocolVersion, at + 4);
    qToBigEndian<quint16>(quint16(kind), at + 6);
    qToBigEndian<quint32>(payloadLength, at + 8);
}

QByteArray encodeFrame(MessageKind kind, const QByteArray& payload)
{
    QByteArray frame(kFrameHeaderSize + payload.size(), Qt::Uninitialized);
    writeFrameHeader(reinterpret_cast<uchar*>(frame.data()), kind, quint32(payload.size()));
    if (!payload.isEmpty())
        memcpy(frame.data() + kFrameHeaderSize, payload.constData(), size_t(payload.size()));
    return frame;
}

FrameReader::FrameReader(quint32 maxPayload) : m_maxPayload(maxPayload) {}

void FrameReader::append(const QByteArray& bytes)
{
    consume(bytes.constData(), bytes.size());
}

bool FrameReader::readFrom(QIODevice& device)
{
    while (!failed() && device.bytesAvailable() > 0) {
        qint64 got = 0;
        if (m_headerFilled < kFrameHeaderSize) {
            got = device.read(m_header + m_headerFilled, kFrameHeaderSize - m_headerFilled);
            if (got > 0) {
                m_headerFilled += got;
                if (m_headerFilled == kFrameHeaderSize)
                    headerComplete();
            }
        } else {
            got = device.read(m_current.payload.data() + m_payloadFilled, m_current.payload.size() - m_payloadFilled);
            if (got > 0) {
                m_payloadFilled += got;
                if (m_payloadFilled == m_current.payload.size())
                    payloadComplete();
            }
        }
        if (got < 0)
            return false;
        if (got == 0)
            break;
    }
    return true;
}

std::optional<Frame> FrameReader::next()
{
    if (m_ready.isEmpty())
        return std::nullopt;
    return m_ready.takeFirst();
}

void FrameReader::consume(const char* data, qsizetype size)
{
    while (size > 0 && !failed()) {
        if (m_headerFilled < kFrameHeaderSize) {
            const qsizetype take = qMin(size, kFrameHeaderSize - m_headerFilled);
            memcpy(m_header + m_headerFilled, data, size_t(take));
            m_headerFilled += take;
            data += take;
            size -= take;
            if (m_headerFilled == kFrameHeaderSize)
                headerComplete();
        } else {
            const qsizetype take = qMin(size, m_current.payload.size() - m_payloadFilled);
            memcpy(m_current.payload.data() + m_payloadFilled, data, size_t(take));
            m_payloadFilled += take;
            data += take;
            size -= take;
            if (m_payloadFilled == m_current.payload.size())
                payloadComplete();
        }
    }
}

void FrameReader::headerComplete()
{
    const auto* p = reinterpret_cast<const uchar*>(m_header);
    const quint32 magic = qFromBigEndian<quint32>(p);
    const quint16 version = qFromBigEndian<quint16>(p + 4);
    const quint16 kind = qFromBigEndian<quint16>(p + 6);
    const quint32 length = qFromBigEndian<quint32>(p + 8);
    if (magic != kFrameMagic)
        return fail(QStringLiteral("The peer does not speak this transport (bad frame magic 0x%1).")
                        .arg(magic, 8, 16, QLatin1Char('0')));
    if (version != kProtocolVersion) {
        m_foreignVersion = version;
        return fail(QStringLiteral("The peer speaks transport version %1; this program speaks version %2.")
                        .arg(version)
                        .arg(kProtocolVersion));
    }
    if (!isKnownMessageKind(kind))
        return fail(QStringLiteral("Unknown frame kind %1.").arg(kind));
    if (length > m_maxPayload)
        return fail(QStringLiteral("Frame of %1 bytes refused (the limit is %2 bytes).").arg(length).arg(m_maxPayload));
    m_current.version = version;
    m_current.kind = MessageKind(kind);
    m_current.payload = QByteArray(qsizetype(length), Qt::Uninitialized);
    m_payloadFilled = 0;
    if (length == 0)
        payloadComplete();
}

void FrameReader::payloadComplete()
{
    m_ready.append(std::move(m_current));
    m_current = Frame{};
    m_headerFilled = 0;
    m_payloadFilled = 0;
}

void FrameReader::fail(const QString& error)
{
    m_error = error;
    m_current = Frame{};
    m_headerFilled = 0;
    m_payloadFilled = 0;
}

} // namespace qv::rpc
