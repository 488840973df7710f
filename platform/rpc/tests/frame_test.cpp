// Frames and message payloads: how a byte stream is split, which streams are refused, and that a
// damaged payload is never half-read.
#include "frame.h"
#include "framepieces.h"
#include "messagecodec.h"
#include "rpcerrors.h"

#include <QBuffer>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

using namespace qv;
using namespace qv::rpc;

namespace {

QByteArray header(quint32 magic, quint16 version, quint16 kind, quint32 length)
{
    QByteArray bytes(kFrameHeaderSize, Qt::Uninitialized);
    auto* p = reinterpret_cast<uchar*>(bytes.data());
    qToBigEndian(magic, p);
    qToBigEndian(version, p + 4);
    qToBigEndian(kind, p + 6);
    qToBigEndian(length, p + 8);
    return bytes;
}

} // namespace

TEST(FrameReader, ReassemblesFramesSplitAtAnyByte)
{
    const QByteArray first = encodeFrame(MessageKind::Call, QByteArray(300, 'a'));
    const QByteArray second = encodeFrame(MessageKind::Answer, QByteArray());
    const QByteArray third = encodeFrame(MessageKind::Fault, QByteArrayLiteral("why"));
    const QByteArray stream = first + second + third;
    for (int chunk : {1, 5, 12, 13, 311, int(stream.size())}) {
        FrameReader reader;
        QList<Frame> frames;
        for (int at = 0; at < stream.size(); at += chunk) {
            reader.append(stream.mid(at, chunk));
            while (auto frame = reader.next())
                frames << *frame;
        }
        ASSERT_EQ(frames.size(), 3) << "chunk " << chunk;
        EXPECT_EQ(frames[0].kind, MessageKind::Call);
        EXPECT_EQ(frames[0].payload, QByteArray(300, 'a'));
        EXPECT_EQ(frames[1].kind, MessageKind::Answer);
        EXPECT_TRUE(frames[1].payload.isEmpty());
        EXPECT_EQ(frames[2].payload, QByteArrayLiteral("why"));
        EXPECT_FALSE(reader.failed());
        EXPECT_EQ(reader.pendingBytes(), 0);
    }
    // Reading straight from a device gives the same frames.
    QByteArray bytes = stream;
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    FrameReader reader;
    ASSERT_TRUE(reader.readFrom(device));
    int count = 0;
    while (auto frame = reader.next())
        ++count;
    EXPECT_EQ(count, 3);
}

// Reading a socket's descriptor directly: frames split anywhere come out whole, a stream that is
// not ours fails the reader, and the peer's end (also in the middle of a frame) is reported; the
// same whether the buffer grows with the bytes or is made at the announced size.
// Frames taken one at a time while more arrive come out in the order they were sent, each whole,
// however the taking and the arriving interleave.
TEST(FrameReader, HandsOutFramesInOrderWhenTakenBetweenArrivals)
{
    FrameReader reader;
    int sent = 0;
    int taken = 0;
    const auto send = [&](int count) {
        for (int i = 0; i < count; ++i, ++sent)
            reader.append(encodeFrame(MessageKind::Call, QByteArray::number(sent).repeated(sent % 5 + 1)));
    };
    const auto take = [&](int most) {
        for (int i = 0; i < most; ++i) {
            auto frame = reader.next();
            if (!frame)
                return;
            EXPECT_EQ(frame->payload, QByteArray::number(taken).repeated(taken % 5 + 1));
            ++taken;
        }
    };
    // {frames sent, frames taken at most}
    const std::pair<int, int> turns[] = {{3, 1}, {2, 1}, {0, 2}, {1, 10}, {0, 1}, {4, 4}, {5, 2}, {0, 10}};
    for (const auto& [count, most] : turns) {
        send(count);
        take(most);
    }
    EXPECT_EQ(taken, sent);
    EXPECT_FALSE(reader.next());
    EXPECT_FALSE(reader.midFrame());
}

TEST(FrameReader, ReadsFramesStraightFromADescriptor)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool peerCloses;
        int frames;
        bool readOk;
        bool failed;
    };
    const QByteArray large = encodeFrame(MessageKind::Answer, QByteArray(3'000'000, 'z'));
    const QByteArray two = encodeFrame(MessageKind::Call, QByteArray(300, 'a')) + encodeFrame(MessageKind::Answer, {});
    const Case cases[] = {
        {"two frames", two, false, 2, true, false},
        {"a frame larger than the socket holds", large, false, 1, true, false},
        {"the end after whole frames", two, true, 2, false, false},
        {"the end in the middle of a frame", two.left(200), true, 0, false, false},
        {"not ours", header(0x48545450u, kProtocolVersion, 2, 0), false, 0, true, true},
    };
    for (const bool reserve : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(reserve ? "made at the announced size" : "grown with the bytes");
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0);
        std::thread writer([&] {
            qsizetype at = 0;
            while (at < c.bytes.size()) {
                const ssize_t n = ::send(fds[1], c.bytes.constData() + at, size_t(qMin<qsizetype>(c.bytes.size() - at, 7777)), MSG_NOSIGNAL);
                if (n > 0)
                    at += n;
                else if (errno != EAGAIN)
                    break;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (c.peerCloses)
                ::shutdown(fds[1], SHUT_WR);
        });
        FrameReader reader(4'000'000);
        reader.setReserveAnnounced(reserve);
        QList<Frame> frames;
        bool ok = true;
        QElapsedTimer timer;
        timer.start();
        while (ok && !reader.failed() && timer.elapsed() < 60000) { // for a busy machine
            ok = reader.readFrom(fds[0]);
            while (auto frame = reader.next())
                frames << *frame;
            if (!c.peerCloses && c.frames > 0 && frames.size() == c.frames && !reader.midFrame())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        writer.join();
        ::close(fds[0]);
        ::close(fds[1]);
        EXPECT_EQ(frames.size(), c.frames) << c.name;
        EXPECT_EQ(ok, c.readOk) << c.name;
        EXPECT_EQ(reader.failed(), c.failed) << c.name;
        if (c.frames == 1 && !frames.isEmpty()) {
            EXPECT_EQ(frames[0].payload.size(), 3'000'000) << c.name;
        }
    }
}

// Frames that arrive together are read together, but a frame whose admission is refused waits, its
// bytes held by the reader (and counted as pending) until it is admitted; then the reader says
// whether the socket was emptied, so that its owner waits for the socket before reading again.
TEST(FrameReader, KeepsAFrameReadAheadUntilItIsAdmitted)
{
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0);
    const QByteArray stream = encodeFrame(MessageKind::Call, QByteArray(100, 'a'))
                              + encodeFrame(MessageKind::Call, QByteArray(200, 'b'))
                              + encodeFrame(MessageKind::Call, QByteArray(10, 'c')).left(5);
    ASSERT_EQ(::send(fds[1], stream.constData(), size_t(stream.size()), 0), stream.size());
    QList<quint32> asked;
    bool refuse = false;
    const auto admit = [&](quint32 length) {
        asked << length;
        return !(refuse && length == 200);
    };
    FrameReader reader;
    refuse = true;
    ASSERT_TRUE(reader.readFrom(fds[0], admit));
    auto frame = reader.next();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->payload, QByteArray(100, 'a'));
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_TRUE(reader.waitingForAdmission());
    EXPECT_EQ(reader.pendingBytes(), stream.size() - (kFrameHeaderSize + 100));
    EXPECT_FALSE(reader.drained()) << "a refused frame is still to be handed on";

    refuse = false;
    ASSERT_TRUE(reader.readFrom(fds[0], admit));
    frame = reader.next();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->payload, QByteArray(200, 'b'));
    EXPECT_EQ(reader.pendingBytes(), 5);
    EXPECT_TRUE(reader.drained());
    EXPECT_EQ(asked, QList<quint32>({100, 200, 200}));

    const QByteArray rest = encodeFrame(MessageKind::Call, QByteArray(10, 'c')).mid(5);
    ASSERT_EQ(::send(fds[1], rest.constData(), size_t(rest.size()), 0), rest.size());
    ASSERT_TRUE(reader.readFrom(fds[0], admit));
    frame = reader.next();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->payload, QByteArray(10, 'c'));
    EXPECT_EQ(reader.pendingBytes(), 0);
    ::close(fds[0]);
    ::close(fds[1]);
}

// Many short frames sent at once are read a block at a time: whichever frame a block ends in, and
// whether its header or its payload is cut, every frame comes out whole and in order, each one is
// asked about once until it is admitted, and a payload given back to the reader shows none of its
// old bytes in the frame read into it.
TEST(FrameReader, ReadsManyShortFramesAcrossItsReadBlocks)
{
    QByteArray stream;
    QList<QByteArray> payloads;
    for (int i = 0; i < 700; ++i) {
        // Sizes that put the block ends at every offset of a header and a payload, and empty ones.
        const QByteArray payload = QByteArray::number(i).repeated((i * 37) % 23) + QByteArray((i * 13) % 11, char('a' + i % 26));
        payloads << payload;
        stream += encodeFrame(i % 3 ? MessageKind::Call : MessageKind::CreateObject, payload);
    }
    ASSERT_GT(stream.size(), 6 * 4096);
    for (const bool refuseSome : {false, true}) {
        SCOPED_TRACE(refuseSome ? "some frames refused once" : "every frame admitted");
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0);
        const int bufferSize = 1 << 20;
        ::setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &bufferSize, sizeof bufferSize);
        ::setsockopt(fds[0], SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof bufferSize);
        ASSERT_EQ(::send(fds[1], stream.constData(), size_t(stream.size()), MSG_NOSIGNAL), stream.size());
        // Every fifth frame is refused the first time it is asked about.
        int asked = 0;
        QList<int> refusedAt;
        const auto admit = [&](quint32) {
            const int index = asked++;
            if (refuseSome && index % 5 == 0 && !refusedAt.contains(index)) {
                refusedAt << index;
                return false;
            }
            return true;
        };
        FrameReader reader;
        QList<Frame> frames;
        for (int round = 0; round < 1000 && frames.size() < payloads.size(); ++round) {
            ASSERT_TRUE(reader.readFrom(fds[0], admit));
            ASSERT_FALSE(reader.failed()) << reader.error().toStdString();
            while (auto frame = reader.next()) {
                // A copy of its own is kept and the payload given back at once, so that the next
                // frames are read into it.
                frames << Frame{frame->version, frame->kind, QByteArray(frame->payload.constData(), frame->payload.size())};
                reader.recycle(std::move(frame->payload));
            }
        }
        ASSERT_EQ(frames.size(), payloads.size());
        for (int i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].payload, payloads[i]) << "frame " << i;
            EXPECT_EQ(frames[i].kind, i % 3 ? MessageKind::Call : MessageKind::CreateObject) << "frame " << i;
        }
        EXPECT_EQ(asked, payloads.size() + (refuseSome ? int(refusedAt.size()) : 0));
        EXPECT_EQ(reader.pendingBytes(), 0);
        ::close(fds[0]);
        ::close(fds[1]);
    }
}

TEST(FrameReader, RefusesStreamsThatAreNotOurs)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* errorPart;
    };
    const Case cases[] = {
        {"wrong magic", header(0x48545450u, kProtocolVersion, 2, 0), "magic"},
        {"text protocol", QByteArrayLiteral("GET / HTTP/1.1\r\n\r\n"), "magic"},
        {"other version", header(kFrameMagic, kProtocolVersion + 1, 2, 0), "version"},
        {"unknown kind", header(kFrameMagic, kProtocolVersion, 99, 0), "kind"},
        {"kind zero", header(kFrameMagic, kProtocolVersion, 0, 0), "kind"},
        {"over the limit", header(kFrameMagic, kProtocolVersion, 2, 1025), "limit"},
        {"absurd length", header(kFrameMagic, kProtocolVersion, 2, 0xFFFFFFFFu), "limit"},
    };
    for (const Case& c : cases) {
        FrameReader reader(1024);
        reader.append(c.bytes);
        EXPECT_FALSE(reader.next().has_value()) << c.name;
        EXPECT_TRUE(reader.failed()) << c.name;
        EXPECT_TRUE(reader.error().contains(QLatin1String(c.errorPart))) << c.name << ": " << reader.error().toStdString();
        // Once failed, nothing more comes out of it.
        reader.append(encodeFrame(MessageKind::Call, {}));
        EXPECT_FALSE(reader.next().has_value()) << c.name;
    }
}

TEST(FrameReader, TellsTheForeignVersion)
{
    FrameReader reader;
    reader.append(header(kFrameMagic, 7, 2, 0));
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_EQ(reader.foreignVersion(), 7);
}

TEST(FrameReader, AcceptsAPayloadExactlyAtTheLimit)
{
    FrameReader reader(64);
    reader.append(encodeFrame(MessageKind::Call, QByteArray(64, 'x')));
    const auto frame = reader.next();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->payload.size(), 64);
}

TEST(MessageCodec, RoundTripsCallsAndAnswers)
{
    CallRequest call{42, 3, QStringLiteral("Insert"),
                     {Argument(Variant::fromString(QStringLiteral("TBLACCOUNT"))), Argument::ref(Variant::fromLong(5))}};
    const auto decodedCall = decodeCall(encodeCall(call));
    ASSERT_TRUE(decodedCall.ok()) << decodedCall.error().description.toStdString();
    EXPECT_EQ(decodedCall.value().callId, 42u);
    EXPECT_EQ(decodedCall.value().objectId, 3u);
    EXPECT_EQ(decodedCall.value().method, QStringLiteral("Insert"));
    EXPECT_EQ(decodedCall.value().arguments, call.arguments);

    AnswerMessage answer{42, Answer{Variant::fromLong(-1), {OutArgument{1, Argument::ref(Variant::fromLong(6))}},
                                    ErrorInfo{0x80040205u, QStringLiteral("src"), QStringLiteral("text")}}};
    const auto decodedAnswer = decodeAnswer(encodeAnswer(answer));
    ASSERT_TRUE(decodedAnswer.ok());
    EXPECT_EQ(decodedAnswer.value().callId, 42u);
    EXPECT_EQ(decodedAnswer.value().answer, answer.answer);
}

// An answer written in pieces is byte for byte the answer written whole, whatever it carries.
TEST(MessageCodec, AnswersInPiecesAreTheWholeFrame)
{
    const QList<FieldInfo> fields = {{QStringLiteral("F_NAME"), VarType::String, 60, true},
                                     {QStringLiteral("F_QTY"), VarType::Long, 4, true}};
    Recordset rows(fields);
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(rows.appendRow({i % 7 ? Variant::fromString(QStringLiteral("name %1").arg(i)) : Variant::null(),
                                    Variant::fromLong(i)})
                        .ok());
    Recordset edited = rows;
    ASSERT_TRUE(edited.setValue(1, 0, Variant::fromString(QStringLiteral("changed to something longer"))).ok());
    const ErrorInfo failure{0x80040205u, QStringLiteral("src"), QStringLiteral("text")};
    const std::pair<const char*, AnswerMessage> cases[] = {
        {"a value", AnswerMessage{1, Answer::value(Variant::fromLong(7))}},
        {"a failure", AnswerMessage{2, Answer::failure(failure)}},
        {"a large recordset", AnswerMessage{3, Answer{Variant::fromLong(0), {OutArgument{1, Argument::ref(rows)}}, {}}}},
        {"two recordsets, one edited",
         AnswerMessage{4, Answer{Variant(), {OutArgument{0, Argument::ref(edited)}, OutArgument{2, Argument::ref(rows)}}, {}}}},
        {"a closed recordset", AnswerMessage{5, Answer{Variant(), {OutArgument{0, Argument::ref(Recordset())}}, {}}}},
    };
    for (const auto& [name, message] : cases) {
        const QByteArray whole = encodeAnswerFrame(message);
        const auto pieces = encodeAnswerFramePieces(message);
        EXPECT_EQ(pieces->frameSize(), whole.size()) << name;
        EXPECT_EQ(pieces->flattened(), whole) << name;
        QByteArray joined;
        for (const QByteArrayView piece : pieces->pieces())
            joined.append(piece);
        EXPECT_EQ(joined, whole) << name;
        // As the client reads it: the payload out of the frame reader, its large columns read where
        // they lie in it, since the writer placed their words at multiples of 8 in the payload.
        FrameReader reader;
        reader.append(whole);
        const std::optional<Frame> frame = reader.next();
        ASSERT_TRUE(frame.has_value()) << name;
        const auto decoded = decodeAnswer(frame->payload);
        ASSERT_TRUE(decoded.ok()) << name;
        EXPECT_EQ(decoded.value().answer, message.answer) << name;
        for (const OutArgument& out : decoded.value().answer.outArguments) {
            const Recordset& rs = out.value.recordset();
            for (int c = 0; c < rs.fieldCount(); ++c)
                EXPECT_EQ(readsInPlace(rs.column(c)), rs.recordCount() == 20000) << name << " column " << c;
        }
    }
}

TEST(MessageCodec, RefusesDamagedPayloads)
{
    const QByteArray call = encodeCall(CallRequest{1, 1, QStringLiteral("Ping"), {Argument(Variant::fromLong(1))}});
    QByteArray badFlags;
    {
        QDataStream out(&badFlags, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint64(1) << quint32(1) << QStringLiteral("Ping") << quint32(1) << quint8(0x80) << Variant::fromLong(1);
    }
    QByteArray hugeCount;
    {
        QDataStream out(&hugeCount, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint64(1) << quint32(1) << QStringLiteral("Ping") << quint32(0x7FFFFFFF);
    }
    QByteArray emptyMethod;
    {
        QDataStream out(&emptyMethod, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint64(1) << quint32(1) << QString() << quint32(0);
    }
    struct Case {
        const char* name;
        QByteArray payload;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"truncated", call.left(call.size() - 1)},
        {"trailing bytes", call + QByteArrayLiteral("x")},
        {"unknown argument flags", badFlags},
        {"count larger than the payload", hugeCount},
        {"empty method name", emptyMethod},
    };
    for (const Case& c : cases) {
        const auto decoded = decodeCall(c.payload);
        EXPECT_FALSE(decoded.ok()) << c.name;
        EXPECT_EQ(decoded.error().number, rpc::err::InvalidData) << c.name;
    }
    EXPECT_FALSE(decodeAnswer(QByteArrayLiteral("\x00\x01")).ok());
    EXPECT_FALSE(decodeCreateObject(encodeFault(QStringLiteral("not a create"))).ok());
}

// A call of texts is read where it lies; a text the same as the last call's at its place is kept,
// shared, and every other is read afresh.
TEST(MessageCodec, ACallOfTextsKeepsTheTextsItRepeats)
{
    CallRequest request;
    const auto decodeInto = [&request](quint64 callId, const Arguments& arguments) {
        const QByteArray bytes = encodeCall(CallRequest{callId, 3, QStringLiteral("Insert"), arguments});
        ASSERT_TRUE(decodeCall(bytes, true, request).ok());
        EXPECT_EQ(request.callId, callId);
        EXPECT_EQ(request.objectId, 3u);
        EXPECT_EQ(request.method, QStringLiteral("Insert"));
        EXPECT_EQ(request.arguments, arguments);
    };
    const auto text = [](const QString& value) { return Argument(Variant::fromString(value)); };
    const auto at = [&request](int i) { return request.arguments.at(i).variant().stringRef().constData(); };
    decodeInto(1, {text(QStringLiteral("TBLACTIVITY")), text(QStringLiteral("F_ACTID, F_ACTNAME")),
                   text(QStringLiteral("'A1', 'x'")), text(QString())});
    const QChar* table = at(0);
    const QChar* fields = at(1);
    decodeInto(2, {text(QStringLiteral("TBLACTIVITY")), text(QStringLiteral("F_ACTID, F_ACTNAME")),
                   text(QStringLiteral("'A2', N'上海 ''Süd'''")), Argument::ref(Variant::fromString(QStringLiteral("G")))});
    EXPECT_EQ(at(0), table);
    EXPECT_EQ(at(1), fields);
    // The same length with other characters, fewer arguments, an argument of another kind, an empty text.
    decodeInto(3, {text(QStringLiteral("TBLACTIVITX")), text(QStringLiteral(""))});
    decodeInto(4, {text(QStringLiteral("TBLACTIVITY")), Argument(Variant::fromLong(7)), text(QStringLiteral("x"))});
    decodeInto(5, {text(QStringLiteral("TBLACTIVITY")), text(QStringLiteral("F_ACTID")), text(QStringLiteral("x"))});
    // A text kept and then changed at any one place, within or after the blocks of eight compared at
    // once, to a character that is the kept one with its bytes swapped (Ā for \x01) or just another.
    quint64 id = 6;
    for (const qsizetype length : {7, 8, 9, 16, 17, 33}) {
        QString kept(length, u'\x01');
        for (qsizetype i = 0; i < length; ++i)
            kept[i] = i % 3 == 0 ? QChar(u'\x01') : QChar(char16_t(u'A' + i % 20));
        for (qsizetype place = 0; place < length; ++place) {
            for (const char16_t other : {char16_t(0x0100), char16_t(u'上')}) {
                QString changed = kept;
                changed[place] = kept.at(place) == QChar(u'\x01') ? QChar(other) : QChar(u'\x01');
                decodeInto(id++, {text(kept)});
                const QChar* first = at(0);
                decodeInto(id++, {text(kept)});
                EXPECT_EQ(at(0), first) << length;
                decodeInto(id++, {text(changed)});
                ASSERT_EQ(request.arguments.at(0).variant().stringRef(), changed) << length << " at " << place;
            }
        }
    }
}

// Messages without recordsets are written and read in memory: the bytes are QDataStream's, and
// every payload, whole, cut short or damaged, reads the same as through QDataStream.
TEST(MessageCodec, InMemoryCodingIsTheStreamsCoding)
{
    const auto throughStream = [](auto code) {
        rpc::detail::streamCodingForced = true;
        auto result = code();
        rpc::detail::streamCodingForced = false;
        return result;
    };
    const Arguments everyKind = {
        Argument(), Argument(Variant::null()), Argument(Variant::fromBoolean(true)), Argument(Variant::fromByte(200)),
        Argument::ref(Variant::fromInteger(-7)), Argument(Variant::fromLong(-70000)), Argument(Variant::fromSingle(1.5f)),
        Argument(Variant::fromDouble(-2.25)), Argument(Variant::fromCurrency(Currency::fromScaled(-123456789))),
        Argument(Variant::fromDate(45000.25)), Argument(Variant::fromString(QString())),
        Argument(Variant::fromString(QStringLiteral(""))), Argument::ref(Variant::fromString(QStringLiteral("Grüße \U0001F600"))),
        Argument(Variant::fromBinary(QByteArray())), Argument(Variant::fromBinary(QByteArrayLiteral("\x00\xff\x01")))};
    const CallRequest calls[] = {
        {1, 2, QStringLiteral("Logined"), {}},
        {0xFFFFFFFFFFull, 0xFFFFFFFFu, QStringLiteral("Insert"), everyKind},
        {5, 6, QStringLiteral("Insert"),
         {Argument(Variant::fromString(QStringLiteral("TBLACTIVITY"))), Argument(Variant::fromString(QString())),
          Argument::ref(Variant::fromString(QStringLiteral(""))), Argument(Variant::fromString(QStringLiteral("'x', N'上海'")))}},
    };
    const AnswerMessage answers[] = {
        {7, Answer::value(Variant::fromBoolean(true))},
        {8, Answer{Variant::fromLong(-1), {OutArgument{1, Argument::ref(Variant::fromString(QStringLiteral("x")))}}, {}}},
        {9, Answer::failure(ErrorInfo{0x80040205u, QString(), QStringLiteral("Ünknown")})},
    };
    const auto sameOutcome = [](const auto& fast, const auto& stream, const char* what, qsizetype cut) {
        ASSERT_EQ(fast.ok(), stream.ok()) << what << " cut at " << cut;
        if (!fast.ok()) {
            EXPECT_EQ(fast.error().description, stream.error().description) << what << " cut at " << cut;
        }
    };
    for (const CallRequest& call : calls) {
        const QByteArray bytes = encodeCall(call);
        ASSERT_EQ(bytes, throughStream([&] { return encodeCall(call); }));
        ASSERT_EQ(encodeCallFrame(call), throughStream([&] { return encodeCallFrame(call); }));
        const auto decoded = decodeCall(bytes);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.value().arguments, call.arguments);
        EXPECT_EQ(decoded.value().method, call.method);
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            const QByteArray part = bytes.left(cut);
            for (const bool loggedIn : {false, true})
                sameOutcome(decodeCall(part, loggedIn), throughStream([&] { return decodeCall(part, loggedIn); }), "call",
                            cut);
            sameOutcome(decodeAnswer(part), throughStream([&] { return decodeAnswer(part); }), "call as an answer", cut);
        }
        // Every byte set to values that break kinds, lengths and flags.
        for (qsizetype at = 0; at < bytes.size(); ++at) {
            for (const char value : {'\x01', '\x7f', '\xff'}) {
                QByteArray damaged = bytes;
                damaged[at] = value;
                sameOutcome(decodeCall(damaged), throughStream([&] { return decodeCall(damaged); }), "damaged call", at);
            }
        }
    }
    for (const AnswerMessage& answer : answers) {
        const QByteArray bytes = encodeAnswer(answer);
        ASSERT_EQ(bytes, throughStream([&] { return encodeAnswer(answer); }));
        ASSERT_EQ(encodeAnswerFrame(answer), throughStream([&] { return encodeAnswerFrame(answer); }));
        const auto decoded = decodeAnswer(bytes);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.value().answer, answer.answer);
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            const QByteArray part = bytes.left(cut);
            sameOutcome(decodeAnswer(part), throughStream([&] { return decodeAnswer(part); }), "answer", cut);
        }
    }
    const QString reason = QStringLiteral("closing");
    EXPECT_EQ(encodeFaultFrame(reason), throughStream([&] { return encodeFaultFrame(reason); }));
    const CreateObjectRequest create{3, QStringLiteral("DataCenter")};
    EXPECT_EQ(encodeCreateObjectFrame(create), throughStream([&] { return encodeCreateObjectFrame(create); }));
}

// An answer written into a buffer kept from answer to answer is the same frame as one written anew
// through QDataStream, whatever the buffer held before and whoever else still shares it.
TEST(MessageCodec, AnswersWrittenIntoAKeptBufferAreTheStreamsFrames)
{
    const auto throughStream = [](const AnswerMessage& message) {
        rpc::detail::streamCodingForced = true;
        QByteArray frame = encodeAnswerFrame(message);
        rpc::detail::streamCodingForced = false;
        return frame;
    };
    const QString unicode = QStringLiteral("Grüße \U0001F600");
    const AnswerMessage answers[] = {
        {1, Answer::value(Variant())},
        {2, Answer::value(Variant::null())},
        {3, Answer::value(Variant::fromBoolean(true))},
        {4, Answer::value(Variant::fromBoolean(false))},
        {5, Answer::value(Variant::fromLong(-2147483647 - 1))},
        {6, Answer::value(Variant::fromLong(70000))},
        {7, Answer::value(Variant::fromString(QString()))},
        {8, Answer::value(Variant::fromString(QStringLiteral("")))},
        {9, Answer::value(Variant::fromString(unicode))},
        {10, Answer::value(Variant::fromString(QString(5000, QLatin1Char('w'))))},
        {11, Answer::value(Variant::fromDouble(-2.5))},
        {12, Answer::value(Variant::fromInteger(-7))},
        {13, Answer::value(Variant::fromBinary(QByteArrayLiteral("\x00\x01")))},
        {0xFFFFFFFFFFFFull, Answer{Variant::fromBoolean(true), {}, ErrorInfo{0, QStringLiteral(""), QString()}}},
        {15, Answer{Variant::fromBoolean(true), {}, ErrorInfo{0, QString(), QStringLiteral("")}}},
        {16, Answer{Variant::fromBoolean(true), {}, ErrorInfo{0, QStringLiteral("source"), QString()}}},
        {17, Answer{Variant::fromLong(0), {}, ErrorInfo{0, QString(), QStringLiteral("why")}}},
        {18, Answer::failure(ErrorInfo{0x80040205u, QStringLiteral("here"), QStringLiteral("Ünknown")})},
        {19, Answer{Variant::fromLong(-1), {OutArgument{1, Argument::ref(Variant::fromString(QStringLiteral("x")))}}, {}}},
        {20, Answer{Variant(), {OutArgument{0, Argument::ref(Variant::fromBoolean(false))}}, {}}},
    };
    QByteArray kept;
    for (const bool shared : {false, true}) {
        // Longest first, so that every shorter answer lands in a buffer that held more.
        for (auto it = std::rbegin(answers); it != std::rend(answers); ++it) {
            SCOPED_TRACE(it->callId);
            // In the second round someone else (a frame queued for sending) still holds the last one.
            const QByteArray holder = shared ? kept : QByteArray();
            const QByteArray held(holder.constData(), holder.size());
            encodeAnswerFrame(it->callId, it->answer, kept);
            EXPECT_EQ(kept, throughStream(*it));
            EXPECT_EQ(kept, encodeAnswerFrame(*it));
            EXPECT_EQ(holder, held) << "a frame shared with another holder is left as it was";
            const auto decoded = decodeAnswer(kept.mid(kFrameHeaderSize));
            ASSERT_TRUE(decoded.ok());
            EXPECT_EQ(decoded.value().answer, it->answer);
            EXPECT_EQ(decoded.value().callId, it->callId);
        }
    }
}

// A call decoded into the request of the call before keeps the method name only when the new call
// names the very same method: a name of the same length, a prefix or another case is read anew.
TEST(MessageCodec, ACallDecodedIntoTheLastRequestReadsItsOwnName)
{
    const QString names[] = {QStringLiteral("Logined"), QStringLiteral("Logined"), QStringLiteral("Loginee"),
                             QStringLiteral("logined"), QStringLiteral("Login"),   QStringLiteral("LoginedX"),
                             QStringLiteral("Grüße"),   QStringLiteral("Grüße"),   QStringLiteral("Logined")};
    CallRequest kept;
    quint64 id = 1;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const CallRequest call{id, ObjectId(id + 1), name, id % 2 ? Arguments{Argument::ref(Variant::fromLong(qint32(id)))} : Arguments{}};
        const QString before = kept.method;
        ASSERT_TRUE(decodeCall(encodeCall(call), true, kept).ok());
        EXPECT_EQ(kept.method, name);
        EXPECT_EQ(kept.callId, call.callId);
        EXPECT_EQ(kept.objectId, call.objectId);
        EXPECT_EQ(kept.arguments, call.arguments);
        if (before == name) {
            EXPECT_TRUE(kept.method.isSharedWith(before)) << "the same name is kept as it was";
        }
        ++id;
    }
    // A damaged call is refused as the one-off decoder refuses it.
    const QByteArray damaged = encodeCall(CallRequest{1, 2, QStringLiteral("Logined"), {}}).left(12);
    const Status refused = decodeCall(damaged, true, kept);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().description, decodeCall(damaged).error().description);
}

// A kept name is read anew when the next call's differs in any one character, or only in the order
// of one character's two bytes.
TEST(MessageCodec, AKeptNameIsReadAnewWhenAnyOfItsCharactersDiffers)
{
    const QString swappedA = QString(4, QChar(0x0147));
    const QString swappedB = QString(4, QChar(0x4701));
    const struct {
        QString before;
        QString next;
    } cases[] = {
        {QStringLiteral("OpenFile"), QStringLiteral("OpenFile")},
        {QStringLiteral("OpenFile"), QStringLiteral("PpenFile")},
        {QStringLiteral("OpenFile"), QStringLiteral("OpeoFile")},
        {QStringLiteral("OpenFile"), QStringLiteral("OpenFild")},
        {QStringLiteral("Logined"), QStringLiteral("Logimed")},
        {QStringLiteral("Logined"), QStringLiteral("Loginee")},
        {QStringLiteral("Abc"), QStringLiteral("Abd")},
        {swappedA, swappedB},
        {QStringLiteral("Abcd") + swappedA.left(1), QStringLiteral("Abcd") + swappedB.left(1)},
        {swappedA + QStringLiteral("x"), swappedA + QStringLiteral("x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.before + QStringLiteral(" -> ") + c.next).toStdString());
        CallRequest kept;
        ASSERT_TRUE(decodeCall(encodeCall(CallRequest{1, 2, c.before, {}}), true, kept).ok());
        ASSERT_EQ(kept.method, c.before);
        ASSERT_TRUE(decodeCall(encodeCall(CallRequest{2, 2, c.next, {}}), true, kept).ok());
        EXPECT_EQ(kept.method, c.next);
        EXPECT_EQ(kept.callId, 2u);
    }
}

// A call that carries a recordset is read through QDataStream (in place); before login it is refused.
TEST(MessageCodec, CallsWithRecordsetsAreReadThroughTheStream)
{
    Recordset rows({{QStringLiteral("F_ID"), VarType::Long, 4, true}});
    ASSERT_TRUE(rows.appendRow({Variant::fromLong(5)}).ok());
    const CallRequest call{4, 1, QStringLiteral("Update"), {Argument(Variant::fromLong(1)), Argument::ref(rows)}};
    const QByteArray bytes = encodeCall(call);
    const auto decoded = decodeCall(bytes, true);
    ASSERT_TRUE(decoded.ok()) << decoded.error().description.toStdString();
    EXPECT_EQ(decoded.value().arguments, call.arguments);
    const auto beforeLogin = decodeCall(bytes, false);
    ASSERT_FALSE(beforeLogin.ok());
    EXPECT_TRUE(beforeLogin.error().description.contains(QStringLiteral("recordset before login")));
}

// The client writes its calls into one kept buffer and reads answers where they lie in its read
// block: the same bytes as the codec, and for every answer, whole, cut short or damaged, the same
// outcome as decodeAnswer.
TEST(MessageCodec, TheClientsKeptBufferCodingIsTheCodecs)
{
    const Arguments texts = {Argument(Variant::fromString(QStringLiteral("TBLACTIVITY"))), Argument(Variant::null()),
                             Argument::ref(Variant::fromString(QStringLiteral("Grüße"))), Argument::ref()};
    const CallRequest calls[] = {
        {1, 2, QStringLiteral("Logined"), {}},
        {0xFFFFFFFFFFull, 0xFFFFFFFFu, QStringLiteral("Insert"), texts},
        {3, 1, QString(), {Argument(Variant::fromLong(5))}},
        {4, 1, QStringLiteral("L"), {Argument(Variant::fromBinary(QByteArray(70'000, 'x')))}},
        {5, 1, QStringLiteral("ChangeLoginSettings"), {}},
    };
    // Written one after the other into the same buffer, longer frames before shorter ones.
    QByteArray kept;
    for (const CallRequest& call : calls) {
        ASSERT_TRUE(writeCallFrame(kept, call.callId, call.objectId, call.method, call.arguments));
        EXPECT_EQ(kept, encodeCallFrame(call)) << call.method.toStdString();
    }
    const QByteArray shared = kept;
    ASSERT_TRUE(writeCallFrame(kept, 6, 1, QStringLiteral("Logout"), {}));
    EXPECT_EQ(shared, encodeCallFrame(calls[4])) << "a frame handed on keeps its bytes";
    Recordset rows({{QStringLiteral("F_ID"), VarType::Long, 4, true}});
    EXPECT_FALSE(writeCallFrame(kept, 7, 1, QStringLiteral("Update"), {Argument::ref(rows)}));

    const AnswerMessage answers[] = {
        {7, Answer::value(Variant::fromBoolean(true))},
        {8, Answer::value(Variant::fromBoolean(false))},
        {9, Answer::value(Variant())},
        {10, Answer::value(Variant::null())},
        {11, Answer::value(Variant::fromLong(-70000))},
        {12, Answer::value(Variant::fromInteger(-7))},
        {13, Answer::value(Variant::fromByte(200))},
        {14, Answer::value(Variant::fromDouble(2.5))},
        {15, Answer::value(Variant::fromString(QStringLiteral("Ünknown")))},
        {16, Answer{Variant::fromLong(0), {OutArgument{1, Argument::ref(Variant::fromLong(3))}}, {}}},
        {17, Answer::failure(ErrorInfo{0x80040205u, QString(), QStringLiteral("refused")})},
        {18, Answer{Variant::fromLong(1), {}, ErrorInfo{0, QStringLiteral(""), QString()}}},
    };
    const auto sameOutcome = [](const QByteArray& payload, const char* what, qsizetype at) {
        const auto expected = decodeAnswer(payload);
        quint64 callId = 0;
        Answer answer;
        ErrorInfo damage;
        const AnswerInPlace read = decodeAnswerInPlace(payload.constData(), payload.size(), callId, answer, damage);
        ASSERT_NE(read, AnswerInPlace::NeedsPayload) << what << " at " << at;
        ASSERT_EQ(read == AnswerInPlace::Read, expected.ok()) << what << " at " << at;
        if (expected.ok()) {
            EXPECT_EQ(callId, expected.value().callId) << what << " at " << at;
            EXPECT_EQ(answer, expected.value().answer) << what << " at " << at;
        } else {
            EXPECT_EQ(damage.number, expected.error().number) << what << " at " << at;
            EXPECT_EQ(damage.description, expected.error().description) << what << " at " << at;
        }
    };
    for (const AnswerMessage& message : answers) {
        const QByteArray bytes = encodeAnswer(message);
        sameOutcome(bytes, "whole", bytes.size());
        for (qsizetype cut = 0; cut < bytes.size(); ++cut)
            sameOutcome(bytes.left(cut), "cut", cut);
        sameOutcome(bytes + QByteArrayLiteral("x"), "padded", bytes.size());
        for (qsizetype at = 0; at < bytes.size(); ++at) {
            for (const char value : {'\x00', '\x01', '\x7f', '\xff'}) {
                QByteArray damaged = bytes;
                damaged[at] = value;
                sameOutcome(damaged, "damaged", at);
            }
        }
    }

    // An answer with a recordset is left to decodeAnswer, whose recordset keeps its payload.
    ASSERT_TRUE(rows.appendRow({Variant::fromLong(5)}).ok());
    const QByteArray withRows =
        encodeAnswer({19, Answer{Variant::fromLong(0), {OutArgument{0, Argument::ref(rows)}}, {}}});
    quint64 callId = 0;
    Answer answer;
    ErrorInfo damage;
    EXPECT_EQ(decodeAnswerInPlace(withRows.constData(), withRows.size(), callId, answer, damage),
              AnswerInPlace::NeedsPayload);
}
