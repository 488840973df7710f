// The client's reading of what a server sends around its answers: a server that plays a script of
// bytes answers each call with frames cut and mixed as a real one may send them (notices before and
// after the answer, late answers, frames across the end of the client's read block, a frame in two
// writes), and the client must take exactly its answer and keep every notice in order.
#include "echoservice.h"
#include "frame.h"
#include "framepieces.h"
#include "messagecodec.h"
#include "rpcclient.h"
#include "rpcerrors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

using namespace qv;
using namespace qv::rpc;

namespace {

// The writes that answer one call, given its id; the server pauses between them.
using Reply = std::function<QList<QByteArray>(quint64 callId)>;

class ScriptedServer {
public:
    ScriptedServer(const QString& path, std::vector<Reply> replies) : m_replies(std::move(replies))
    {
        // A QThread: the server's sockets want one for their notifiers.
        m_thread.reset(QThread::create([this, path] { run(path); }));
        m_thread->start();
        while (!m_listening.load() && !m_done.load())
            QThread::msleep(2);
    }
    ~ScriptedServer()
    {
        m_stop = true;
        m_thread->wait();
    }

private:
    void run(const QString& path)
    {
        QLocalServer server;
        if (!server.listen(path)) {
            m_done = true;
            return;
        }
        m_listening = true;
        if (!server.waitForNewConnection(5000)) {
            m_done = true;
            return;
        }
        QLocalSocket* socket = server.nextPendingConnection();
        FrameReader reader;
        for (const Reply& reply : m_replies) {
            std::optional<Frame> call;
            while (!(call = reader.next()) && socket->state() == QLocalSocket::ConnectedState && !m_stop) {
                socket->waitForReadyRead(50);
                reader.readFrom(*socket);
            }
            if (!call)
                break;
            const auto request = decodeCall(call->payload);
            const QList<QByteArray> writes = reply(request.ok() ? request.value().callId : 0);
            for (qsizetype i = 0; i < writes.size(); ++i) {
                if (i > 0)
                    QThread::msleep(30);
                socket->write(writes[i]);
                socket->waitForBytesWritten(2000);
            }
        }
        while (socket->state() == QLocalSocket::ConnectedState && !m_stop)
            socket->waitForReadyRead(50);
        m_done = true;
    }

    std::vector<Reply> m_replies;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_listening{false};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_stop{false};
};

QByteArray answerFrame(quint64 callId, const Answer& answer)
{
    return encodeAnswerFrame(AnswerMessage{callId, answer});
}

QByteArray noticeFrame(const QString& topic, const QString& text = QStringLiteral("hello"))
{
    return encodeNoticeFrame(NoticeMessage{topic, {Variant::fromString(text)}});
}

// A notice frame of exactly size bytes (even, and large enough for its topic).
QByteArray noticeFrameOfSize(const QString& topic, qsizetype size)
{
    const qsizetype bare = noticeFrame(topic, QString()).size();
    return noticeFrame(topic, QString((size - bare) / 2, QLatin1Char('n')));
}

// A late answer (a text) frame of exactly size bytes (even).
QByteArray lateAnswerOfSize(quint64 callId, qsizetype size)
{
    const qsizetype bare = answerFrame(callId, Answer::value(Variant::fromString(QString()))).size();
    return answerFrame(callId, Answer::value(Variant::fromString(QString((size - bare) / 2, QLatin1Char('x')))));
}

constexpr qsizetype kClientBlock = 4096; // what the client reads at once

QByteArray rowsFrame(quint64 callId, const Recordset& rows, int index = 0)
{
    return encodeRowsFramePieces(callId, index, rows)->flattened();
}

QByteArray tailAnswer(quint64 callId, const Recordset& rows)
{
    return answerFrame(callId, Answer{Variant::fromLong(0), {OutArgument{0, Argument::ref(rows)}}, {}});
}

QStringList topics(const QList<NoticeMessage>& notices)
{
    QStringList names;
    for (const NoticeMessage& notice : notices)
        names << notice.topic;
    return names;
}

} // namespace

TEST(ClientReading, TakesItsAnswerFromWhateverSurroundsIt)
{
    const Answer yes = Answer::value(Variant::fromBoolean(true));
    const QByteArray shortAnswer = answerFrame(1, yes);
    struct Case {
        const char* name;
        Reply reply;
        QStringList notices; // in the order they must come out
    };
    const Case cases[] = {
        {"the answer alone", [&](quint64 id) { return QList<QByteArray>{answerFrame(id, yes)}; }, {}},
        {"notice, late answer, answer, notice in one write",
         [&](quint64 id) {
             return QList<QByteArray>{noticeFrame(QStringLiteral("a")) + answerFrame(id + 100, Answer::value(Variant::fromLong(9)))
                                      + answerFrame(id, yes) + noticeFrame(QStringLiteral("b"))};
         },
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"late answer, answer, notice",
         [&](quint64 id) {
             return QList<QByteArray>{answerFrame(id - 1, Answer::value(Variant::fromBoolean(false))) + answerFrame(id, yes)
                                      + noticeFrame(QStringLiteral("c"))};
         },
         {QStringLiteral("c")}},
        {"an answer across the end of the read block after a notice",
         [&](quint64 id) {
             return QList<QByteArray>{noticeFrameOfSize(QStringLiteral("d"), kClientBlock - 10) + answerFrame(id, yes)};
         },
         {QStringLiteral("d")}},
        {"an answer across the end of the read block after a late answer",
         [&](quint64 id) { return QList<QByteArray>{lateAnswerOfSize(id + 7, kClientBlock - 20) + answerFrame(id, yes)}; },
         {}},
        {"a header alone, then the rest",
         [&](quint64 id) {
             const QByteArray frame = answerFrame(id, yes);
             return QList<QByteArray>{frame.left(5), frame.mid(5, kFrameHeaderSize), frame.mid(5 + kFrameHeaderSize)};
         },
         {}},
        {"a notice alone, then the answer",
         [&](quint64 id) { return QList<QByteArray>{noticeFrame(QStringLiteral("f")), answerFrame(id, yes)}; },
         {QStringLiteral("f")}},
        {"an answer larger than the read block",
         [&](quint64 id) {
             return QList<QByteArray>{answerFrame(id, Answer::value(Variant::fromString(QString(5000, QLatin1Char('y')))))};
         },
         {}},
    };
    ASSERT_EQ(shortAnswer.size(), 39) << "the script's sizes assume an answer of this size";
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/s");
        // Each case twice: also after a call that left nothing behind.
        ScriptedServer server(path, {c.reply, c.reply});
        RpcClient client;
        ASSERT_TRUE(client.connectLocal(path).ok()) << c.name;
        for (int round = 0; round < 2; ++round) {
            const auto answer = client.call(1, QStringLiteral("Logined"));
            ASSERT_TRUE(answer.ok()) << c.name << ": " << answer.error().description.toStdString();
            const Variant& result = answer.value().result;
            EXPECT_TRUE(result == Variant::fromBoolean(true) || result.isString()) << c.name;
            EXPECT_EQ(topics(client.pollNotices()), c.notices) << c.name << " round " << round;
        }
    }
}

// A recordset in an answer is read from bytes that must outlive the read block the client reuses.
TEST(ClientReading, ARecordsetFromAShortAnswerOutlivesTheNextCalls)
{
    Recordset rows({{QStringLiteral("F_NAME"), VarType::String, 20, true}});
    ASSERT_TRUE(rows.appendRow({Variant::fromString(QStringLiteral("kept"))}).ok());
    const Reply withRows = [&](quint64 id) {
        return QList<QByteArray>{answerFrame(id, Answer{Variant::fromLong(0), {OutArgument{0, Argument::ref(rows)}}, {}})};
    };
    const Reply overwrite = [&](quint64 id) {
        return QList<QByteArray>{answerFrame(id, Answer::value(Variant::fromString(QString(1500, QLatin1Char('z')))))};
    };
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/s");
    ScriptedServer server(path, {withRows, overwrite, overwrite});
    RpcClient client;
    ASSERT_TRUE(client.connectLocal(path).ok());
    Arguments args{Argument::ref()};
    ASSERT_TRUE(client.call(1, QStringLiteral("Open"), args).ok());
    ASSERT_TRUE(args[0].isRecordset());
    ASSERT_TRUE(client.call(1, QStringLiteral("Other")).ok());
    ASSERT_TRUE(client.call(1, QStringLiteral("Other")).ok());
    EXPECT_EQ(args[0].recordset(), rows);
}

// Bytes that arrive between calls while the thread runs its event loop land in Qt's buffer; the
// next call takes them before what the descriptor holds, whether they are whole frames or the start
// of one whose rest comes with the answer.
TEST(ClientReading, BytesQtReadBetweenCallsComeFirst)
{
    const Answer yes = Answer::value(Variant::fromBoolean(true));
    const QByteArray notice = noticeFrame(QStringLiteral("g"));
    struct Case {
        const char* name;
        QByteArray between;     // sent after the first answer, while the client's event loop runs
        QByteArray beforeAnswer; // sent with the second answer, just before it
        QStringList notices;
    };
    const Case cases[] = {
        {"a whole notice", notice, {}, {QStringLiteral("g")}},
        {"the first bytes of a notice", notice.left(5), notice.mid(5), {QStringLiteral("g")}},
        {"a notice's header and part of its payload", notice.left(kFrameHeaderSize + 3),
         notice.mid(kFrameHeaderSize + 3), {QStringLiteral("g")}},
        {"a late answer and the start of a notice", answerFrame(77, Answer::value(Variant::fromLong(3))) + notice.left(7),
         notice.mid(7), {QStringLiteral("g")}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/s");
        const Reply first = [&](quint64 id) { return QList<QByteArray>{answerFrame(id, yes), c.between}; };
        const Reply second = [&](quint64 id) { return QList<QByteArray>{c.beforeAnswer + answerFrame(id, yes)}; };
        const Reply plain = [&](quint64 id) { return QList<QByteArray>{answerFrame(id, yes)}; };
        ScriptedServer server(path, {first, second, plain});
        RpcClient client;
        ASSERT_TRUE(client.connectLocal(path).ok()) << c.name;
        ASSERT_TRUE(client.call(1, QStringLiteral("Logined")).ok()) << c.name;
        // The server sends the rest after a pause; the event loop reads it into Qt's buffer.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const auto answer = client.call(1, QStringLiteral("Logined"));
        ASSERT_TRUE(answer.ok()) << c.name << ": " << answer.error().description.toStdString();
        EXPECT_EQ(answer.value().result, Variant::fromBoolean(true)) << c.name;
        EXPECT_EQ(topics(client.pollNotices()), c.notices) << c.name;
        // And the call after it reads straight from the descriptor again.
        const auto after = client.call(1, QStringLiteral("Logined"));
        ASSERT_TRUE(after.ok()) << c.name << ": " << after.error().description.toStdString();
        EXPECT_TRUE(client.pollNotices().isEmpty()) << c.name;
    }
}

// What is not an answer the client can take ends the connection with the reason.
TEST(ClientReading, ADamagedAnswerOrAFaultEndsTheConnection)
{
    struct Case {
        const char* name;
        Reply reply;
        quint32 error;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"an answer with bytes after it",
         [](quint64 id) {
             QByteArray payload = encodeAnswer(AnswerMessage{id, Answer::value(Variant::fromBoolean(true))}) + "x";
             return QList<QByteArray>{encodeFrame(MessageKind::Answer, payload)};
         },
         rpc::err::InvalidData, "unexpected bytes"},
        {"an answer cut short",
         [](quint64 id) {
             QByteArray payload = encodeAnswer(AnswerMessage{id, Answer::value(Variant::fromLong(1))});
             payload.chop(3);
             return QList<QByteArray>{encodeFrame(MessageKind::Answer, payload)};
         },
         rpc::err::InvalidData, "truncated"},
        {"a fault",
         [](quint64) { return QList<QByteArray>{encodeFaultFrame(QStringLiteral("shutting down"))}; },
         rpc::err::Disconnected, "shutting down"},
        {"a frame of another version",
         [](quint64 id) {
             QByteArray frame = encodeAnswerFrame(AnswerMessage{id, Answer::value(Variant::fromBoolean(true))});
             frame[5] = char(kProtocolVersion + 1);
             return QList<QByteArray>{frame};
         },
         rpc::err::InvalidData, "version"},
        {"a call from the server",
         [](quint64 id) { return QList<QByteArray>{encodeCallFrame(CallRequest{id, 1, QStringLiteral("X"), {}})}; },
         rpc::err::InvalidData, "kind 2"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/s");
        ScriptedServer server(path, {c.reply});
        RpcClient client;
        ASSERT_TRUE(client.connectLocal(path).ok()) << c.name;
        const auto answer = client.call(1, QStringLiteral("Logined"));
        ASSERT_FALSE(answer.ok()) << c.name;
        EXPECT_EQ(answer.error().number, c.error) << c.name;
        EXPECT_TRUE(answer.error().description.contains(QLatin1String(c.reasonPart)))
            << c.name << ": " << answer.error().description.toStdString();
        EXPECT_FALSE(client.isConnected()) << c.name;
    }
}

// Rows a server sends ahead of an answer join its recordset, in order; those of another call, or the
// ones the server said were void, do not; rows that cannot join end the connection.
TEST(ClientReading, RowsSentAheadJoinTheirAnswer)
{
    using test::makeRows;
    struct Case {
        const char* name;
        Reply reply;
        int rows;     // -1: the call fails
        int first;
        quint32 error; // when it fails
    };
    Recordset otherFields({{QStringLiteral("OTHER"), VarType::Double, 8, true}});
    ASSERT_TRUE(otherFields.appendRow({Variant::fromDouble(1.5)}).ok());
    const Case cases[] = {
        {"two parts, then the rest",
         [](quint64 id) {
             return QList<QByteArray>{rowsFrame(id, makeRows(300, 0)) + rowsFrame(id, makeRows(300, 300)),
                                      tailAnswer(id, makeRows(7, 600))};
         },
         607, 0, 0},
        {"parts and an empty rest", [](quint64 id) { return QList<QByteArray>{rowsFrame(id, makeRows(5, 0)) + tailAnswer(id, makeRows(0, 5))}; },
         5, 0, 0},
        {"parts of a call before",
         [](quint64 id) { return QList<QByteArray>{rowsFrame(id - 1, makeRows(4, 0)), tailAnswer(id, makeRows(3, 10))}; }, 3, 10, 0},
        {"parts said void",
         [](quint64 id) {
             return QList<QByteArray>{rowsFrame(id, makeRows(4, 0)) + encodeRowsVoidFrame(id) + tailAnswer(id, makeRows(2, 20))};
         },
         2, 20, 0},
        {"parts, then a failure",
         [](quint64 id) {
             return QList<QByteArray>{rowsFrame(id, makeRows(4, 0)),
                                      answerFrame(id, Answer::failure(makeError(rpc::err::Failed, QStringLiteral("no"))))};
         },
         -1, 0, rpc::err::Failed},
        {"parts of other fields",
         [otherFields](quint64 id) { return QList<QByteArray>{rowsFrame(id, otherFields) + tailAnswer(id, makeRows(2, 0))}; }, -1, 0,
         rpc::err::InvalidData},
        {"parts before an answer without their recordset",
         [](quint64 id) { return QList<QByteArray>{rowsFrame(id, makeRows(2, 0)) + answerFrame(id, Answer::value(Variant::fromLong(0)))}; },
         -1, 0, rpc::err::InvalidData},
    };
    const Reply plain = [](quint64 id) { return QList<QByteArray>{tailAnswer(id, makeRows(1, 0))}; };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/s");
        ScriptedServer server(path, {plain, c.reply, plain});
        RpcClient client;
        ASSERT_TRUE(client.connectLocal(path).ok()) << c.name;
        Arguments before{Argument::ref()};
        ASSERT_TRUE(client.call(1, QStringLiteral("Open"), before).ok()) << c.name;
        Arguments args{Argument::ref()};
        const auto answer = client.call(1, QStringLiteral("Open"), args);
        if (c.rows < 0) {
            EXPECT_EQ(answer.error().number, c.error) << c.name << ": " << answer.error().description.toStdString();
            if (c.error == rpc::err::InvalidData)
                continue; // the connection is gone
        } else {
            ASSERT_TRUE(answer.ok()) << c.name << ": " << answer.error().description.toStdString();
            EXPECT_EQ(args[0].recordset(), makeRows(c.rows, c.first)) << c.name;
        }
        // Nothing of it reaches the next call.
        Arguments after{Argument::ref()};
        ASSERT_TRUE(client.call(1, QStringLiteral("Open"), after).ok()) << c.name;
        EXPECT_EQ(after[0].recordset(), makeRows(1, 0)) << c.name;
    }
}
