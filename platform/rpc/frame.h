// The transport's frames: a fixed 12-byte header (magic "QVRP", protocol version, message kind,
// payload length, all big-endian) followed by the payload. The header layout never changes between
// versions, so a peer of another version can still be told apart and answered with a clear error;
// the length is checked against a limit before anything is buffered, and a payload is buffered only
// as its bytes arrive, so an absurd or false length cannot make us allocate without bound.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <sys/types.h>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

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
    Notice = 5,       // server -> client: a message the server pushes unasked, between answers
    Rows = 6,         // server -> client: rows of a long read, ahead of its call's answer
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

// A frame reader's admission: answers true when a frame of this payload length may be read now.
// It refers to the callable it was made from (asked for every frame, it is neither copied nor
// allocated), so it lives only as long as that: a parameter, never kept.
class FrameAdmission {
public:
    FrameAdmission() = default;
    template<class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FrameAdmission> && std::is_invocable_r_v<bool, F&, quint32>)
    FrameAdmission(F&& admit) // NOLINT(google-explicit-constructor): takes a lambda where one is passed
        : m_callable(const_cast<void*>(static_cast<const void*>(std::addressof(admit)))),
          m_call([](void* callable, quint32 length) {
              return bool((*static_cast<std::remove_reference_t<F>*>(callable))(length));
          })
    {
    }
    explicit operator bool() const { return m_call != nullptr; }
    bool operator()(quint32 payloadLength) const { return m_call(m_callable, payloadLength); }

private:
    void* m_callable = nullptr;
    bool (*m_call)(void*, quint32) = nullptr;
};

// Splits a byte stream into frames. Feed it with append() or let it read a socket with readFrom(),
// then take complete frames with next() until it answers nothing. A payload's buffer grows with
// the bytes that actually arrive (never by what the header announced), so a peer that announces a
// large frame and sends little costs little. A stream that is not ours (wrong magic, unknown kind,
// length over the limit, another protocol version) puts the reader into a failed state: it reads
// nothing more, failed() is true and error() says why; the connection should be closed. Frames
// completed before the failure are still handed out.
//
// The owner may make each frame wait for admission (a memory budget): readFrom() then asks admit
// with the announced length once a header is complete and reads none of the payload until admit
// agrees; it asks again on the next readFrom().
class FrameReader {
public:
    using Admission = FrameAdmission;

    explicit FrameReader(quint32 maxPayload = kDefaultMaxPayload);

    // The limit for frames whose header has not been read yet.
    void setMaxPayload(quint32 maxPayload) { m_maxPayload = maxPayload; }
    [[nodiscard]] quint32 maxPayload() const { return m_maxPayload; }
    // Takes the announced length at its word and makes the whole buffer at once, so a large frame
    // is never copied while it grows. Only for a peer this side chose (the client reading its
    // data server): a false announcement then costs up to the limit in memory.
    void setReserveAnnounced(bool reserve) { m_reserveAnnounced = reserve; }

    void append(const QByteArray& bytes);
    // Reads what the device has available; answers false when the device failed to read.
    bool readFrom(QIODevice& device, const Admission& admit = {});
    // Reads what a non-blocking socket descriptor holds now, straight into the frame's buffer, with
    // the same admission as above; answers false when the peer closed the connection or reading
    // failed (frames completed before are still handed out). At a frame's start it reads up to a
    // small block at once, so that a short frame takes one read with its header; bytes of a next
    // frame read with it wait in the reader (they count as pending) for their own admission.
    bool readFrom(int descriptor, const Admission& admit = {});
    // The same on a blocking descriptor whose first read may wait for the peer: it waits only when
    // it reads at all (nothing of a frame is held that could still be handed on). A signal or the
    // socket's receive time-out ends that wait as an empty socket (waitEndedEmpty() then says so).
    bool readFromWaiting(int descriptor, const Admission& admit = {});
    // True when the last readFrom(descriptor) found the socket empty and the reader holds nothing it
    // could still hand on: another read finds nothing until the socket is readable again.
    [[nodiscard]] bool drained() const { return m_drained; }
    // True when the last readFromWaiting() waited and its wait ended with nothing read.
    [[nodiscard]] bool waitEndedEmpty() const { return m_waitEndedEmpty; }
    [[nodiscard]] std::optional<Frame> next();
    // The same into a frame of the caller's; false (into untouched) when there is none.
    [[nodiscard]] bool takeNext(Frame& into);
    // Takes back the payload of a frame its owner is done with, to hold a next short frame without
    // making a buffer for it; kept only when no one else shares it and it is small.
    void recycle(QByteArray&& payload);
    // True when next() has a frame to hand out.
    [[nodiscard]] bool hasFrames() const { return m_readyAt < m_ready.size(); }

    [[nodiscard]] bool failed() const { return !m_error.isEmpty(); }
    [[nodiscard]] const QString& error() const { return m_error; }
    // The version the peer announced when the stream failed because of it; 0 otherwise.
    [[nodiscard]] quint16 foreignVersion() const { return m_foreignVersion; }
    // Bytes received but not yet part of a complete frame.
    [[nodiscard]] qsizetype pendingBytes() const
    {
        return m_headerFilled + m_payloadFilled + (m_ahead.size() - m_aheadAt);
    }
    // True from the first byte of a frame until its last.
    [[nodiscard]] bool midFrame() const { return pendingBytes() > 0; }
    // True while a complete header waits for admission.
    [[nodiscard]] bool waitingForAdmission() const { return m_headerFilled == kFrameHeaderSize && !m_admitted; }
    // The payload length of the frame in progress once its header was read and admitted; 0 otherwise.
    [[nodiscard]] quint32 admittedLength() const { return m_admitted ? m_length : 0; }

private:
    // Takes bytes of the stream; stops before a payload whose admission is refused. Answers how
    // many it took.
    qsizetype consume(const char* data, qsizetype size, const Admission& admit = {});
    // Hands on the bytes read ahead; false when some must wait for admission.
    bool takeAhead(const Admission& admit);
    // Checks a complete header; false when the stream failed.
    bool headerComplete();
    void startPayload();
    // Makes room for up to want more payload bytes and answers where they go.
    char* payloadRoom(qsizetype want);
    ssize_t readSome(int descriptor, char* into, qint64 want);
    void payloadComplete();
    [[gnu::cold]] void fail(const QString& error);

    quint32 m_maxPayload;
    bool m_reserveAnnounced = false;
    char m_header[kFrameHeaderSize] = {};
    qsizetype m_headerFilled = 0;
    bool m_admitted = false;
    quint32 m_length = 0;
    Frame m_current;
    qsizetype m_payloadFilled = 0;
    // Complete frames from m_readyAt on; emptied when all are taken, so that its room is kept for
    // the next ones rather than given back and asked for again with every frame.
    std::vector<Frame> m_ready;
    size_t m_readyAt = 0;
    QByteArray m_spare; // a payload given back, for the next short frame
    QByteArray m_ahead; // read at a frame's start; bytes before m_aheadAt are taken
    qsizetype m_aheadAt = 0;
    bool m_drained = false;
    bool m_waitNext = false;       // the next read of the descriptor may wait (readFromWaiting)
    bool m_waitEndedEmpty = false; // that wait ended without a byte
    QString m_error;
    quint16 m_foreignVersion = 0;
};

} // namespace qv::rpc
