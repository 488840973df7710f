// Frame header encoding and the incremental frame splitter. A payload is read into a buffer that
// doubles as bytes arrive, capped by the announced size (checked against the limit first), so a
// large frame is copied only a few times and a false announcement costs nothing.
#include "frame.h"

#include "plainsyscalls.h"

#include <QIODevice>
#include <QtEndian>

#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace qv::rpc {

[[gnu::hot]] bool isKnownMessageKind(quint16 kind)
{
    return kind >= quint16(MessageKind::CreateObject) && kind <= quint16(MessageKind::Rows);
}

[[gnu::hot]] void writeFrameHeader(uchar* at, MessageKind kind, quint32 payloadLength)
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

namespace {
// The most read from a device in one step, so that a buffer grows with what came, not what was said.
constexpr qint64 kReadStep = 256 * 1024;
// The rest of a payload read without asking the socket how much it holds.
constexpr qint64 kShortRest = 64 * 1024;
// What is read at a frame's start: a call or a small answer with its header in one read.
constexpr qsizetype kReadAhead = 4096;
} // namespace

void FrameReader::append(const QByteArray& bytes)
{
    consume(bytes.constData(), bytes.size());
}

bool FrameReader::readFrom(QIODevice& device, const Admission& admit)
{
    while (!failed()) {
        if (waitingForAdmission()) {
            if (admit && !admit(m_length))
                return true;
            startPayload();
            continue;
        }
        const qint64 available = device.bytesAvailable();
        if (available <= 0)
            break;
        qint64 got = 0;
        if (m_headerFilled < kFrameHeaderSize) {
            got = device.read(m_header + m_headerFilled, kFrameHeaderSize - m_headerFilled);
            if (got > 0) {
                m_headerFilled += got;
                if (m_headerFilled == kFrameHeaderSize && headerComplete() && !admit)
                    startPayload();
            }
        } else {
            const qint64 want = qMin(qMin(available, kReadStep), qint64(m_length) - m_payloadFilled);
            got = device.read(payloadRoom(want), want);
            if (got > 0) {
                m_payloadFilled += got;
                if (m_payloadFilled == qsizetype(m_length))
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

// One read of the descriptor, again when a signal cut it short: the bytes read, 0 at the end of the
// stream, -1 on failure, m_drained telling a socket found empty from one that failed.
[[gnu::hot]] ssize_t FrameReader::readSome(int descriptor, char* into, qint64 want)
{
    ssize_t got = 0;
    if (m_waitNext) {
        // The one read that may wait: a signal ends it as an empty socket, so that its sender's
        // reason to wake the reader is looked at.
        m_waitNext = false;
        got = detail::plainRecv(descriptor, into, size_t(want), 0);
        if (got < 0 && errno == EINTR)
            errno = EAGAIN;
        m_waitEndedEmpty = got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    } else {
        do {
            got = detail::plainRecv(descriptor, into, size_t(want), MSG_DONTWAIT);
        } while (got < 0 && errno == EINTR);
    }
    if (got < 0)
        m_drained = errno == EAGAIN || errno == EWOULDBLOCK;
    return got;
}

[[gnu::hot]] bool FrameReader::readFromWaiting(int descriptor, const Admission& admit)
{
    m_waitNext = true;
    const bool open = readFrom(descriptor, admit);
    m_waitNext = false;
    return open;
}

[[gnu::hot]] bool FrameReader::readFrom(int descriptor, const Admission& admit)
{
    m_drained = false;
    m_waitEndedEmpty = false;
    while (!failed()) {
        if (!takeAhead(admit))
            return true;
        if (waitingForAdmission()) {
            if (admit && !admit(m_length)) {
                m_drained = false;
                return true;
            }
            startPayload();
            continue;
        }
        if (m_drained)
            return true;
        if (m_headerFilled < kFrameHeaderSize) {
            // At a frame's start a small block, header and all, into a buffer of the stack: the
            // frames whole in it are copied once, each into a payload of its exact size, and only
            // bytes that must wait for their admission are kept.
            char block[kReadAhead];
            const ssize_t got = readSome(descriptor, block, kReadAhead);
            if (got <= 0)
                return got < 0 && m_drained;
            // A short read took all the socket held: asking again would only find it empty.
            m_drained = got < kReadAhead;
            const qsizetype taken = consume(block, qsizetype(got), admit);
            if (taken < qsizetype(got) && !failed()) {
                m_ahead = QByteArray(block + taken, qsizetype(got) - taken);
                m_aheadAt = 0;
                m_drained = false;
                return true;
            }
            continue;
        }
        // Then the payload: the rest of a short one at once, of a long one what the socket holds, a
        // read step at most, so that the buffer grows with what came (a peer whose data this side
        // chose gets the whole buffer at once).
        qint64 want = qint64(m_length) - m_payloadFilled;
        if (!m_reserveAnnounced && want > kShortRest) {
            int available = 0;
            if (::ioctl(descriptor, FIONREAD, &available) != 0)
                return false;
            want = qMin(want, qMax<qint64>(qMin<qint64>(available, kReadStep), 1));
        }
        const ssize_t got = readSome(descriptor, payloadRoom(want), want);
        if (got <= 0)
            return got < 0 && m_drained;
        m_drained = got < want;
        m_payloadFilled += got;
        if (m_payloadFilled == qsizetype(m_length))
            payloadComplete();
    }
    return true;
}

[[gnu::hot]] bool FrameReader::takeAhead(const Admission& admit)
{
    if (m_aheadAt >= m_ahead.size())
        return true;
    m_aheadAt += consume(m_ahead.constData() + m_aheadAt, m_ahead.size() - m_aheadAt, admit);
    if (m_aheadAt < m_ahead.size() && !failed()) {
        m_drained = false;
        return false;
    }
    m_ahead.resize(0); // keeps its room
    m_aheadAt = 0;
    return true;
}

[[gnu::hot]] void FrameReader::recycle(QByteArray&& payload)
{
    if (payload.isDetached() && payload.capacity() <= kReadAhead && payload.capacity() > m_spare.capacity())
        m_spare = std::move(payload);
}

[[gnu::hot]] bool FrameReader::takeNext(Frame& into)
{
    if (m_readyAt >= m_ready.size()) {
        // Also what a reader moved from answers: nothing, whatever its count said.
        m_ready.clear();
        m_readyAt = 0;
        return false;
    }
    into = std::move(m_ready[m_readyAt]);
    if (++m_readyAt == m_ready.size()) {
        m_ready.clear();
        m_readyAt = 0;
    }
    return true;
}

[[gnu::hot]] std::optional<Frame> FrameReader::next()
{
    Frame frame;
    if (!takeNext(frame))
        return std::nullopt;
    return frame;
}

[[gnu::hot]] qsizetype FrameReader::consume(const char* data, qsizetype size, const Admission& admit)
{
    qsizetype taken = 0;
    while (taken < size && !failed()) {
        if (m_headerFilled == 0 && size - taken >= kFrameHeaderSize) {
            // A whole header: checked and admitted at once, and a payload that is all there too is
            // copied once, into its exact size.
            memcpy(m_header, data + taken, size_t(kFrameHeaderSize));
            m_headerFilled = kFrameHeaderSize;
            taken += kFrameHeaderSize;
            if (!headerComplete() || (admit && !admit(m_length)))
                break;
            if (m_length == 0 || size - taken < qsizetype(m_length)) {
                startPayload();
                continue;
            }
            QByteArray payload;
            if (m_spare.isDetached() && m_spare.capacity() >= qsizetype(m_length)) {
                payload = std::move(m_spare);
                if (payload.size() != qsizetype(m_length)) // a frame as long as the last needs none
                    payload.resize(qsizetype(m_length));
                memcpy(payload.data(), data + taken, size_t(m_length));
            } else {
                payload = QByteArray(data + taken, qsizetype(m_length));
            }
            m_ready.push_back(Frame{m_current.version, m_current.kind, std::move(payload)});
            taken += qsizetype(m_length);
            m_headerFilled = 0;
            m_length = 0;
        } else if (waitingForAdmission()) {
            if (admit && !admit(m_length))
                break;
            startPayload();
        } else if (m_headerFilled < kFrameHeaderSize) {
            const qsizetype take = qMin(size - taken, kFrameHeaderSize - m_headerFilled);
            memcpy(m_header + m_headerFilled, data + taken, size_t(take));
            m_headerFilled += take;
            taken += take;
            if (m_headerFilled == kFrameHeaderSize && headerComplete() && !admit)
                startPayload();
        } else {
            const qsizetype take = qMin(size - taken, qsizetype(m_length) - m_payloadFilled);
            memcpy(payloadRoom(take), data + taken, size_t(take));
            m_payloadFilled += take;
            taken += take;
            if (m_payloadFilled == qsizetype(m_length))
                payloadComplete();
        }
    }
    return taken;
}

[[gnu::hot]] bool FrameReader::headerComplete()
{
    const auto* p = reinterpret_cast<const uchar*>(m_header);
    const quint32 magic = qFromBigEndian<quint32>(p);
    const quint16 version = qFromBigEndian<quint16>(p + 4);
    const quint16 kind = qFromBigEndian<quint16>(p + 6);
    const quint32 length = qFromBigEndian<quint32>(p + 8);
    if (magic != kFrameMagic) {
        fail(QStringLiteral("The peer does not speak this transport (bad frame magic 0x%1).")
                 .arg(magic, 8, 16, QLatin1Char('0')));
        return false;
    }
    if (version != kProtocolVersion) {
        m_foreignVersion = version;
        fail(QStringLiteral("The peer speaks transport version %1; this program speaks version %2.")
                 .arg(version)
                 .arg(kProtocolVersion));
        return false;
    }
    if (!isKnownMessageKind(kind)) {
        fail(QStringLiteral("Unknown frame kind %1.").arg(kind));
        return false;
    }
    if (length > m_maxPayload) {
        fail(QStringLiteral("Frame of %1 bytes refused (the limit is %2 bytes).").arg(length).arg(m_maxPayload));
        return false;
    }
    m_current.version = version;
    m_current.kind = MessageKind(kind);
    m_length = length;
    m_admitted = false;
    return true;
}

void FrameReader::startPayload()
{
    m_admitted = true;
    m_current.payload = m_reserveAnnounced ? QByteArray(qsizetype(m_length), Qt::Uninitialized) : QByteArray();
    m_payloadFilled = 0;
    if (m_length == 0)
        payloadComplete();
}

char* FrameReader::payloadRoom(qsizetype want)
{
    QByteArray& payload = m_current.payload;
    const qsizetype need = m_payloadFilled + want;
    if (need > payload.size()) {
        // Doubling keeps the copies few; the announced length caps it, the bytes received bound it.
        const qsizetype grown = qMin(qsizetype(m_length), qMax(need, payload.size() * 2));
        payload.resize(grown);
    }
    return payload.data() + m_payloadFilled;
}

void FrameReader::payloadComplete()
{
    m_current.payload.truncate(qsizetype(m_length));
    m_ready.push_back(std::move(m_current));
    m_current = Frame{};
    m_headerFilled = 0;
    m_payloadFilled = 0;
    m_admitted = false;
    m_length = 0;
}

[[gnu::cold]] void FrameReader::fail(const QString& error)
{
    m_error = error;
    m_current = Frame{};
    m_ahead.clear();
    m_aheadAt = 0;
    m_headerFilled = 0;
    m_payloadFilled = 0;
    m_admitted = false;
    m_length = 0;
}

} // namespace qv::rpc
