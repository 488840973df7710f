// The transport's frames: a fixed 12-byte header (magic "QVRP", protocol version, message kind,
// payload length, all big-endian) followed by the payload. The header layout never changes between
// versions, so a peer of another version can still be told apart and answered with a clear error;
// the length is checked against a limit before anything is buffered so that an absurd length
// cannot make us allocate without bound.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class QIODevice;

namespace qv::rpc {

inline constexpr quint32 kFrameMagic = 0x51565250u; // "QVRP"
inline constexpr quint16 kProtocolVersion = 1;
inline constexpr int kFrameHeaderSize = 12;
// Large enough for a recordset of a few hundred thousand rows, small enough to refuse garbage.
inline constexpr quint32 kDefaultMaxPayload = 256u * 1024u * 1024u;

// What a frame carries.
enum class MessageKind : quint16 {
    CreateObject = 1, // client -> server: create the connection's root object by class id
    Call = 2,         // client -> server: call a method of an object
    Answer = 3,       // server -> client: the answer to CreateObject or Call
    Fault = 4,        // server -> client: the connection is being closed, with the reason
};

// True for the kinds listed above.
[[nodiscard]] bool isKnownMessageKind(quint16 kind);

struct Frame {
    quint16 version = kProtocolVersion;
    MessageKind kind = MessageKind::Call;
    QByteArray payload;
};

// Header plus payload of one frame in the current protocol version.
[[nodiscard]] QByteArray encodeFrame(MessageKind kind, const QByteArray& payload);

// Writes the header of a frame whose payload length is known, in the current protocol version.
void writeFrameHeader(uchar* at, MessageKind kind, quint32 payloadLength);

// Splits a byte stream into frames. Feed it with append() or let it read a socket with readFrom()
// (which reads a payload straight into the frame's own buffer, sized once from the header), then
// take complete frames with next() until it answers nothing. A stream that is not ours (wrong magic,
// unknown kind, length over the limit, another protocol version) puts the reader into a failed
// state: it reads nothing more, failed() is true and error() says why; the connection should be
// closed. Frames completed before the failure are still handed out.
class FrameReader {
public:
    explicit FrameReader(quint32 maxPayload = kDefaultMaxPayload);

    void append(const QByteArray& bytes);
    // Reads what the device has available; answers false when the device failed to read.
    bool readFrom(QIODevice& device);
    [[nodiscard]] std::optional<Frame> next();

    [[nodiscard]] bool failed() const { return !m_error.isEmpty(); }
    [[nodiscard]] const QString& error() const { return m_error; }
    // The version the peer announced when the stream failed because of it; 0 otherwise.
    [[nodiscard]] quint16 foreignVersion() const { return m_foreignVersion; }
    // Bytes received but not yet part of a complete frame.
    [[nodiscard]] qsizetype pendingBytes() const { return m_headerFilled + m_payloadFilled; }

private:
    void consume(const char* data, qsizetype size);
    void headerComplete();
    void payloadComplete();
    void fail(const QString& error);

    quint32 m_maxPayload;
    char m_header[kFrameHeaderSize] = {};
    qsizetype m_headerFilled = 0;
    Frame m_current;
    qsizetype m_payloadFilled = 0;
    QList<Frame> m_ready;
    QString m_error;
    quint16 m_foreignVersion = 0;
};

} // namespace qv::rpc
