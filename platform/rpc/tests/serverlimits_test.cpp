// The server's limits under clients that misbehave, on a local socket (and the TLS port on the
// loopback address for the handshake): small frames without recordsets before login, the time-outs
// for a login, a frame and a handshake, the total budget of frames in flight, a client that never
// reads its answers, and the connection caps. Every case keeps a control client answered.
#include "messagecodec.h"
#include "rpcclient.h"
#include "rpcserver.h"
#include "testsupport.h"

#include "dispatcher.h"

#include <QLocalSocket>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace qv;
using namespace qv::rpc;
using namespace qv::rpc::test;

namespace {

const QString kGuarded = QStringLiteral("Test.Guarded");

// A root object with a login of its own: "Login" lets the client in; "Echo" answers its argument;
// "Big" answers a text of the given length.
class GuardedService : public RemoteObject {
public:
    explicit GuardedService(std::shared_ptr<std::atomic<int>> bigCalls) : m_bigCalls(std::move(bigCalls)) {}
    Answer invoke(const QString& method, Arguments& args, CallContext& context) override
    {
        static const auto table = Dispatcher<GuardedService>()
                                      .add(QStringLiteral("Login"), &GuardedService::login)
                                      .add(QStringLiteral("Logout"), &GuardedService::logout)
                                      .add(QStringLiteral("Echo"), &GuardedService::echo, 1)
                                      .add(QStringLiteral("Big"), &GuardedService::big, 1);
        return table.dispatch(*this, method, args, context);
    }
    bool authenticated() const override { return m_in; }

private:
    Answer login(Arguments&, CallContext&)
    {
        m_in = true;
        return Answer::value(Variant::fromLong(0));
    }
    Answer logout(Arguments&, CallContext&)
    {
        m_in = false;
        return Answer::value(Variant::fromLong(0));
    }
    Answer echo(Arguments& args, CallContext&)
    {
        if (args.at(0).isRecordset())
            return Answer::value(Variant::fromLong(args.at(0).recordset().recordCount()));
        return Answer::value(args.at(0).variant());
    }
    Answer big(Arguments& args, CallContext&)
    {
        ++*m_bigCalls;
        return Answer::value(Variant::fromString(QString(args.at(0).variant().toLong().valueOr(0), QLatin1Char('x'))));
    }

    std::shared_ptr<std::atomic<int>> m_bigCalls;
    bool m_in = false;
};

class LimitsTest : public ::testing::Test {
protected:
    void start(const ServerLimits& limits)
    {
        ASSERT_TRUE(m_dir.isValid());
        socketPath = m_dir.path() + QStringLiteral("/run/limits.socket");
        server = std::make_unique<RpcServer>(limits);
        server->registerClass(kGuarded, [this](const ConnectionInfo&) -> Result<std::shared_ptr<RemoteObject>> {
            return std::shared_ptr<RemoteObject>(std::make_shared<GuardedService>(bigCalls));
        });
        const Status listening = server->listenLocal(socketPath);
        ASSERT_TRUE(listening.ok()) << listening.error().description.toStdString();
    }
    void TearDown() override
    {
        if (server)
            server->close();
    }

    // A client holding the guarded object, logged in when asked.
    std::unique_ptr<RpcClient> client(ObjectId& root, bool logIn)
    {
        auto c = std::make_unique<RpcClient>();
        EXPECT_TRUE(c->connectLocal(socketPath).ok());
        root = c->createObject(kGuarded).valueOr(kNoObject);
        EXPECT_NE(root, kNoObject);
        if (logIn) {
            EXPECT_TRUE(c->call(root, QStringLiteral("Login")).ok());
        }
        return c;
    }
    // True when a logged-in control client is answered within a second.
    bool controlAnswers()
    {
        ObjectId root = kNoObject;
        auto c = client(root, true);
        c->setCallTimeout(1000);
        const auto answer = c->call(root, QStringLiteral("Echo"), {Argument(Variant::fromString(QStringLiteral("hi")))});
        return answer.ok() && answer.value().result.displayText() == QStringLiteral("hi");
    }

    QTemporaryDir m_dir;
    QString socketPath;
    std::shared_ptr<std::atomic<int>> bigCalls = std::make_shared<std::atomic<int>>(0);
    std::unique_ptr<RpcServer> server;
};

// The text of the fault the server sent before it closed a raw connection; empty when it sent none
// within the time.
QString faultOf(QLocalSocket& socket, int timeoutMs = 60000) // the bound is for a busy machine
{
    FrameReader reader;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        socket.waitForReadyRead(50);
        // The state before the read: bytes that came before the close are read in this round.
        const bool open = socket.state() == QLocalSocket::ConnectedState;
        reader.append(socket.readAll());
        while (auto frame = reader.next()) {
            if (frame->kind == MessageKind::Fault)
                return decodeFault(frame->payload).valueOr(QStringLiteral("?"));
        }
        if (!open)
            break;
    }
    return {};
}

QByteArray createFrame()
{
    return encodeCreateObjectFrame(CreateObjectRequest{1, kGuarded});
}

QByteArray callFrame(quint64 id, const QString& method, const Arguments& args = {})
{
    return encodeCallFrame(CallRequest{id, 1, method, args});
}

TEST_F(LimitsTest, BeforeLoginFramesAreSmallAndCarryNoRecordsets)
{
    ServerLimits limits;
    limits.preLoginMaxPayload = 4096;
    start(limits);
    const Argument bigText(Variant::fromString(QString(8000, QLatin1Char('a'))));
    const Argument rows(Recordset({FieldInfo{QStringLiteral("ID"), VarType::Long, 4, false}}));
    struct Case {
        const char* name;
        Argument argument;
        const char* fault;
    };
    for (const Case& c : {Case{"text over the pre-login limit", bigText, "refused"},
                          Case{"a recordset", rows, "recordset before login"}}) {
        SCOPED_TRACE(c.name);
        QLocalSocket raw;
        raw.connectToServer(socketPath);
        ASSERT_TRUE(raw.waitForConnected(30000));
        raw.write(createFrame() + callFrame(2, QStringLiteral("Echo"), {c.argument}));
        raw.flush();
        EXPECT_TRUE(faultOf(raw).contains(QLatin1String(c.fault)));

        // After the login the same call goes through.
        ObjectId root = kNoObject;
        auto in = client(root, true);
        Arguments args{c.argument};
        EXPECT_TRUE(in->call(root, QStringLiteral("Echo"), args).ok());
    }
    EXPECT_TRUE(controlAnswers());
}

TEST_F(LimitsTest, ConnectionsThatDoNotLogInOrStallInAFrameAreCut)
{
    ServerLimits limits;
    limits.loginTimeoutMs = 400;
    limits.frameTimeoutMs = 400;
    start(limits);

    QLocalSocket idle;
    idle.connectToServer(socketPath);
    ASSERT_TRUE(idle.waitForConnected(30000));
    idle.write(createFrame());
    idle.flush();

    ObjectId root = kNoObject;
    auto in = client(root, true);
    QLocalSocket stalled;
    stalled.connectToServer(socketPath);
    ASSERT_TRUE(stalled.waitForConnected(30000));
    // Logged in, then a frame announced and never finished.
    stalled.write(createFrame() + callFrame(2, QStringLiteral("Login")) + callFrame(3, QStringLiteral("Echo"), {Argument(Variant::fromLong(1))}).left(20));
    stalled.flush();

    EXPECT_TRUE(faultOf(idle).contains(QLatin1String("did not log in")));
    EXPECT_TRUE(faultOf(stalled).contains(QLatin1String("not completed")));
    // The logged-in client that only waited is still served.
    EXPECT_TRUE(in->call(root, QStringLiteral("Echo"), {Argument(Variant::fromLong(7))}).ok());

    // Logging out starts the clock again: calls that log nobody in are served until the time to
    // log in has passed, then the link is cut, however late a busy machine makes that look.
    ASSERT_TRUE(in->call(root, QStringLiteral("Logout")).ok());
    QElapsedTimer waited;
    waited.start();
    bool served = true;
    while (served && waited.elapsed() < 60000) {
        served = in->call(root, QStringLiteral("Echo"), {Argument(Variant::fromLong(8))}).ok();
        if (served)
            QThread::msleep(20);
    }
    EXPECT_FALSE(served) << "still served " << waited.elapsed() << " ms after the log-out";
}

TEST_F(LimitsTest, FramesInFlightStayWithinTheTotalBudgetAndAllGoThrough)
{
    ServerLimits limits;
    limits.maxPayload = 2 * 1024 * 1024;
    limits.totalBudget = 3 * 1024 * 1024;
    start(limits);
    const QString text(700 * 1024, QLatin1Char('b')); // 1.4 MB of UTF-16 in each frame
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 6; ++i) {
        clients.emplace_back([&] {
            ObjectId root = kNoObject;
            auto c = client(root, true);
            c->setCallTimeout(20000);
            for (int k = 0; k < 3; ++k) {
                const auto answer = c->call(root, QStringLiteral("Echo"), {Argument(Variant::fromString(text))});
                if (answer.ok() && answer.value().result.displayText().size() == text.size())
                    ++answered;
            }
        });
    }
    for (auto& t : clients)
        t.join();
    EXPECT_EQ(answered.load(), 18);
    EXPECT_GT(server->peakBytesInFlight(), 0);
    EXPECT_LE(server->peakBytesInFlight(), limits.totalBudget);
    // A frame's bytes go back to the budget once its worker is done, which may be just after the
    // client has read the answer.
    EXPECT_TRUE(waitUntil([&] { return server->bytesInFlight() == 0; })) << server->bytesInFlight();
}

TEST_F(LimitsTest, AClientThatDoesNotReadItsAnswersIsNotReadEither)
{
    ServerLimits limits;
    limits.connectionBudget = 1024 * 1024;
    start(limits);
    // A raw client that logs in and then sends calls for 256 KB answers without reading any.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QByteArray opening = createFrame() + callFrame(2, QStringLiteral("Login"));
    ASSERT_EQ(::send(fd, opening.constData(), size_t(opening.size()), MSG_NOSIGNAL), opening.size());
    const QByteArray call = callFrame(3, QStringLiteral("Big"), {Argument(Variant::fromLong(128 * 1024))});
    qint64 sent = 0;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1500 && sent < 64ll * 1024 * 1024) {
        const ssize_t n = ::send(fd, call.constData(), size_t(call.size()), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else
            QThread::msleep(5);
    }
    // The server ran only the few calls whose answers fit the budget and the socket; the rest wait
    // in the kernel, which stopped taking them.
    EXPECT_LT(sent, 16ll * 1024 * 1024);
    EXPECT_LT(bigCalls->load(), 40);
    EXPECT_TRUE(controlAnswers());
    ::close(fd);
}

// Waits for count answers on a raw connection.
bool answered(QLocalSocket& socket, FrameReader& reader, int count)
{
    int seen = 0;
    QElapsedTimer timer;
    timer.start();
    while (seen < count && timer.elapsed() < 60000) { // the bound is for a busy machine
        socket.waitForReadyRead(50);
        reader.append(socket.readAll());
        while (auto frame = reader.next())
            seen += frame->kind == MessageKind::Answer ? 1 : 0;
    }
    return seen == count;
}

// Connects a raw socket to path and logs its client in (the root object made, the login answered).
bool loggedIn(QLocalSocket& raw, FrameReader& reader, const QString& path)
{
    raw.connectToServer(path);
    if (!raw.waitForConnected(2000))
        return false;
    raw.write(createFrame() + callFrame(2, QStringLiteral("Login")));
    return answered(raw, reader, 2);
}

TEST_F(LimitsTest, ALoggedInLocalClientReadByItsWorkerKeepsTheLimits)
{
    ServerLimits limits;
    limits.maxPayload = 64 * 1024;
    limits.frameTimeoutMs = 400;
    start(limits);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* fault;
    };
    const Case cases[] = {
        {"a frame over the limit", callFrame(5, QStringLiteral("Echo"), {Argument(Variant::fromString(QString(40000, QLatin1Char('a'))))}),
         "refused"},
        {"a frame left unfinished", callFrame(5, QStringLiteral("Echo"), {Argument(Variant::fromLong(1))}).left(20),
         "not completed"},
        {"bytes that are no frame", QByteArray("HELLO THERE!"), "does not speak"},
        {"the client going away", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLocalSocket raw;
        FrameReader reader;
        ASSERT_TRUE(loggedIn(raw, reader, socketPath));
        // The first call after the login hands the reading to the worker; the next one is read by it.
        for (quint64 id : {3, 4}) {
            raw.write(callFrame(id, QStringLiteral("Echo"), {Argument(Variant::fromLong(qint32(id)))}));
            ASSERT_TRUE(answered(raw, reader, 1));
        }
        if (!c.fault) {
            raw.abort();
            EXPECT_TRUE(waitUntil([&] { return server->connectionCount() == 0; }));
            continue;
        }
        raw.write(c.bytes);
        raw.flush();
        EXPECT_TRUE(faultOf(raw).contains(QLatin1String(c.fault)));
    }
    EXPECT_TRUE(controlAnswers());
    EXPECT_TRUE(waitUntil([&] { return server->bytesInFlight() == 0; }));
}

// Calls a client sends without waiting, in one write and cut anywhere, to a connection its worker
// reads itself: each is answered once, in the order sent, with its own value, also around an answer
// too large for the socket to take at once.
TEST_F(LimitsTest, AWorkerReadingItsConnectionAnswersCallsSentAtOnceInOrder)
{
    start(ServerLimits{});
    QLocalSocket raw;
    FrameReader reader;
    ASSERT_TRUE(loggedIn(raw, reader, socketPath));
    // The first call after the login hands the reading to the worker.
    raw.write(callFrame(3, QStringLiteral("Echo"), {Argument(Variant::fromLong(3))}));
    ASSERT_TRUE(answered(raw, reader, 1));
    QByteArray calls;
    QList<QString> expected;
    for (quint64 id = 10; id < 210; ++id) {
        if (id == 100) {
            calls += callFrame(id, QStringLiteral("Big"), {Argument(Variant::fromLong(3'000'000))});
            expected << QString(3'000'000, QLatin1Char('x'));
            continue;
        }
        const QString text = QString::number(id).repeated(int(id % 40));
        calls += callFrame(id, QStringLiteral("Echo"), {Argument(Variant::fromString(text))});
        expected << text;
    }
    // Half in one write, the rest in pieces that cut headers and payloads.
    raw.write(calls.left(calls.size() / 2));
    raw.flush();
    for (qsizetype at = calls.size() / 2; at < calls.size(); at += 777) {
        raw.write(calls.mid(at, 777));
        raw.flush();
    }
    QList<Frame> answers;
    QElapsedTimer timer;
    timer.start();
    while (answers.size() < expected.size() && timer.elapsed() < 60000) { // for a busy machine
        raw.waitForReadyRead(50);
        reader.append(raw.readAll());
        while (auto frame = reader.next())
            answers << *frame;
    }
    ASSERT_EQ(answers.size(), expected.size());
    for (int i = 0; i < answers.size(); ++i) {
        const auto answer = decodeAnswer(answers[i].payload);
        ASSERT_TRUE(answer.ok()) << i;
        EXPECT_EQ(answer.value().callId, quint64(10 + i));
        EXPECT_FALSE(answer.value().answer.failed()) << i;
        EXPECT_EQ(answer.value().answer.result.displayText(), expected[i]) << i;
    }
    EXPECT_TRUE(waitUntil([&] { return server->bytesInFlight() == 0; }));
}

TEST_F(LimitsTest, ConnectionsOverTheCapsAreRefusedWithTheReason)
{
    ServerLimits limits;
    limits.maxConnectionsPerPeer = 2;
    start(limits);
    ObjectId root = kNoObject;
    auto first = client(root, true);
    auto second = client(root, false);
    QLocalSocket third;
    third.connectToServer(socketPath);
    ASSERT_TRUE(third.waitForConnected(30000));
    EXPECT_TRUE(faultOf(third).contains(QLatin1String("Too many connections")));
    second.reset();
    EXPECT_TRUE(waitUntil([&] { return server->connectionCount() == 1; }));
    auto again = client(root, true);
    EXPECT_TRUE(again->call(root, QStringLiteral("Echo"), {Argument(Variant::fromLong(1))}).ok());
}

TEST_F(LimitsTest, ATcpConnectionThatNeverShakesHandsIsCut)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        GTEST_SKIP() << "the openssl program is not installed, so no test certificate can be made";
    ASSERT_TRUE(makeCertificate(openssl, m_dir.path(), QStringLiteral("s")));
    ServerLimits limits;
    limits.handshakeTimeoutMs = 300;
    start(limits);
    ASSERT_TRUE(server->listenTls(QHostAddress::LocalHost, 0, m_dir.filePath(QStringLiteral("s.pem")),
                                  m_dir.filePath(QStringLiteral("s.key")))
                    .ok());
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, server->tlsPort());
    ASSERT_TRUE(silent.waitForConnected(30000));
    EXPECT_TRUE(waitUntil([&] {
        silent.waitForReadyRead(20);
        silent.readAll();
        return silent.state() == QAbstractSocket::UnconnectedState;
    }, 5000));
    EXPECT_TRUE(controlAnswers());
}

} // namespace
