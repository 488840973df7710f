// Fuzz target of the transport's decoding, which meets a peer's bytes before any login: the frame
// reader fed in pieces of a size the input chooses, from a device and from a socket, each message
// decoder over every complete payload and over the raw input, and a check that what a decoder
// accepts encodes and decodes again to the same bytes (the codec keeps everything it accepted), and
// that reading in memory and through QDataStream agree on every input.
// LLVMFuzzerTestOneInput is the libFuzzer entry point; without libFuzzer the seeded driver runs it.
#include "frame.h"
#include "framepieces.h"
#include "messagecodec.h"

#ifndef QUORVEL_LIBFUZZER
#include "fuzzdriver.h"
#endif

#include <QBuffer>
#include <QByteArray>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

using namespace qv::rpc;

// A decoded message that does not survive a second round trip unchanged is a codec fault.
template<class Message, class Encode, class Decode>
void checkRoundTrip(const Message& message, Encode encode, Decode decode, const char* what)
{
    const QByteArray once = encode(message);
    auto again = decode(once);
    if (!again.ok()) {
        std::fprintf(stderr, "rpcfuzz: a decoded %s does not decode after encoding: %s\n", what,
                     qPrintable(again.error().description));
        std::abort();
    }
    if (encode(again.value()) != once) {
        std::fprintf(stderr, "rpcfuzz: a decoded %s encodes differently after a second round trip\n", what);
        std::abort();
    }
}

// Messages without recordsets are read in memory; whatever the bytes, the outcome must be the one
// QDataStream gives.
template<class Decode>
void checkSameAsStream(const QByteArray& payload, Decode decode, const char* what)
{
    const auto fast = decode(payload);
    detail::streamCodingForced = true;
    const auto stream = decode(payload);
    detail::streamCodingForced = false;
    if (fast.ok() != stream.ok() || (!fast.ok() && fast.error().description != stream.error().description)) {
        std::fprintf(stderr, "rpcfuzz: a %s reads differently in memory than through the stream\n", what);
        std::abort();
    }
}

// The client reads short answers where they lie in its read block; whatever the bytes, the outcome
// must be decodeAnswer's (an answer with a recordset is left to decodeAnswer).
void checkInPlaceAnswer(const QByteArray& payload)
{
    quint64 callId = 0;
    Answer answer;
    qv::ErrorInfo damage;
    const auto expected = decodeAnswer(payload);
    switch (decodeAnswerInPlace(payload.constData(), payload.size(), callId, answer, damage)) {
    case AnswerInPlace::Read:
        // Compared by their bytes: a NaN is not equal to itself.
        if (!expected.ok() || encodeAnswer(AnswerMessage{callId, answer}) != encodeAnswer(expected.value())) {
            std::fprintf(stderr, "rpcfuzz: an answer read in place differs from decodeAnswer's\n");
            std::abort();
        }
        break;
    case AnswerInPlace::Damaged:
        if (expected.ok() || damage.description != expected.error().description) {
            std::fprintf(stderr, "rpcfuzz: an answer refused in place is not refused alike by decodeAnswer\n");
            std::abort();
        }
        break;
    case AnswerInPlace::NeedsPayload:
        break;
    }
}

void decodeAll(const QByteArray& payload)
{
    checkInPlaceAnswer(payload);
    checkSameAsStream(payload, decodeCreateObject, "create request");
    checkSameAsStream(payload, [](const QByteArray& p) { return decodeCall(p, false); }, "call before login");
    checkSameAsStream(payload, [](const QByteArray& p) { return decodeCall(p, true); }, "call");
    checkSameAsStream(payload, decodeAnswer, "answer");
    checkSameAsStream(payload, decodeFault, "fault");
    checkSameAsStream(payload, decodeNotice, "notice");
    if (auto m = decodeCreateObject(payload); m.ok())
        checkRoundTrip(m.value(), encodeCreateObject, decodeCreateObject, "create request");
    (void)decodeCall(payload, false);
    if (auto m = decodeCall(payload, true); m.ok()) {
        checkRoundTrip(m.value(), encodeCall, [](const QByteArray& p) { return decodeCall(p, true); }, "call");
        // The client's kept buffer, reused from one input to the next, holds the codec's bytes.
        static QByteArray kept;
        const CallRequest& call = m.value();
        if (writeCallFrame(kept, call.callId, call.objectId, call.method, call.arguments) && kept != encodeCallFrame(call)) {
            std::fprintf(stderr, "rpcfuzz: a call written into the kept buffer differs from the codec's frame\n");
            std::abort();
        }
    }
    if (auto m = decodeAnswer(payload); m.ok())
        checkRoundTrip(m.value(), encodeAnswer, decodeAnswer, "answer");
    // Rows sent ahead: what reads well writes the same rows again.
    if (auto m = decodeRows(payload); m.ok() && m.value().argumentIndex >= 0) {
        const RowsMessage& rows = m.value();
        const auto again = decodeRows(encodeRowsFramePieces(rows.callId, rows.argumentIndex, rows.rows)->flattened().mid(kFrameHeaderSize));
        if (!again.ok() || again.value().rows != rows.rows || again.value().callId != rows.callId) {
            std::fprintf(stderr, "rpcfuzz: rows read back differ\n");
            std::abort();
        }
    }
    if (auto m = decodeFault(payload); m.ok())
        checkRoundTrip(m.value(), encodeFault, decodeFault, "fault");
    if (auto m = decodeNotice(payload); m.ok())
        checkRoundTrip(
            m.value(), [](const NoticeMessage& n) { return encodeNoticeFrame(n).mid(kFrameHeaderSize); }, decodeNotice,
            "notice");
}

void decodeFrame(const Frame& frame)
{
    switch (frame.kind) {
    case MessageKind::CreateObject:
        (void)decodeCreateObject(frame.payload);
        break;
    case MessageKind::Call:
        (void)decodeCall(frame.payload, false);
        (void)decodeCall(frame.payload, true);
        break;
    case MessageKind::Answer:
        (void)decodeAnswer(frame.payload);
        break;
    case MessageKind::Fault:
        (void)decodeFault(frame.payload);
        break;
    case MessageKind::Notice:
        (void)decodeNotice(frame.payload);
        break;
    case MessageKind::Rows:
        (void)decodeRows(frame.payload);
        break;
    }
}

// The first byte picks the piece size and the payload limit, so both short reads and the limits
// before and after login are met.
void readStream(const QByteArray& stream, int pieceSize, quint32 maxPayload)
{
    FrameReader pieces(maxPayload);
    for (qsizetype at = 0; at < stream.size() && !pieces.failed(); at += pieceSize) {
        pieces.append(stream.mid(at, pieceSize));
        while (auto frame = pieces.next())
            decodeFrame(*frame);
    }

    // The same bytes from a device, with a budget that admits a frame on the second asking.
    FrameReader device(maxPayload);
    QByteArray bytes = stream;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    bool askedBefore = false;
    for (int round = 0; round < 4 && !device.failed(); ++round) {
        (void)device.readFrom(buffer, [&askedBefore](quint32) { return std::exchange(askedBefore, !askedBefore); });
        while (auto frame = device.next())
            decodeFrame(*frame);
    }

    // The same bytes from a socket's descriptor (read ahead at each frame's start), with the same
    // budget, until the peer's end.
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds) != 0)
        return;
    (void)::send(fds[1], stream.constData(), size_t(stream.size()), MSG_NOSIGNAL);
    ::shutdown(fds[1], SHUT_WR);
    FrameReader socket(maxPayload);
    askedBefore = false;
    bool open = true;
    for (int round = 0; round < 64 && open && !socket.failed(); ++round) {
        open = socket.readFrom(fds[0], [&askedBefore](quint32) { return std::exchange(askedBefore, !askedBefore); });
        while (auto frame = socket.next())
            decodeFrame(*frame);
    }
    ::close(fds[0]);
    ::close(fds[1]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const int pieceSize = 1 + (data[0] & 0x3F);
    const quint32 maxPayload = (data[0] & 0x40) ? 64u * 1024u : kDefaultMaxPayload;
    readStream(rest, pieceSize, maxPayload);
    // Payloads straight to the decoders, past the frame header.
    decodeAll(rest);
    if (rest.size() > kFrameHeaderSize)
        decodeAll(rest.mid(kFrameHeaderSize));
    return 0;
}

#ifndef QUORVEL_LIBFUZZER
// rpcfuzz CORPUS-FOLDER [SECONDS [SEED]]
int main(int argc, char** argv)
{
    return qv::fuzz::runSeeded(argc, argv, "rpcfuzz", &LLVMFuzzerTestOneInput);
}
#endif
