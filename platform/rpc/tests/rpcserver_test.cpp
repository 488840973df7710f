// The transport end to end over a local socket: values and recordsets both ways, errors, sub-objects,
// what a dropped connection releases, parallel sessions, peer credentials, and the refusal of
// streams that are not ours.
#include "echoservice.h"
#include "localsocketpath.h"
#include "messagecodec.h"
#include "rpcclient.h"
#include "rpcerrors.h"
#include "rpcserver.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

#include <pthread.h>
#include <signal.h>

// Time bounds stretched for the sanitizer build and the run's load.
#include "timescale.h"

using namespace qv;
using namespace qv::rpc;
using namespace qv::rpc::test;

namespace {

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        socketPath = m_dir.path() + QStringLiteral("/run/data.socket");
        server.registerClass(kEchoClass, [this](const ConnectionInfo& connection) -> Result<std::shared_ptr<RemoteObject>> {
            std::lock_guard lock(m_mutex);
            m_created.push_back(connection);
            return std::shared_ptr<RemoteObject>(std::make_shared<EchoService>(QStringLiteral("root"), journal, gate));
        });
        server.setConnectionClosedHandler([this](const ConnectionInfo& connection) {
            std::lock_guard lock(m_mutex);
            m_closed.push_back(connection);
        });
        const Status listening = server.listenLocal(socketPath);
        ASSERT_TRUE(listening.ok()) << listening.error().description.toStdString();
    }

    // A connected client holding the echo root object.
    std::unique_ptr<RpcClient> connectClient(ObjectId* root)
    {
        auto client = std::make_unique<RpcClient>();
        const Status connected = client->connectLocal(socketPath);
        EXPECT_TRUE(connected.ok()) << connected.error().description.toStdString();
        const auto object = client->createObject(kEchoClass);
        EXPECT_TRUE(object.ok()) << object.error().description.toStdString();
        *root = object.valueOr(kNoObject);
        return client;
    }

    void TearDown() override { openGate(); }

    // Lets a call waiting at the gate go on (once; later calls do nothing).
    void openGate()
    {
        std::call_once(m_gateOpened, [this] { gate->open.set_value(); });
    }

    std::vector<ConnectionInfo> created()
    {
        std::lock_guard lock(m_mutex);
        return m_created;
    }
    std::vector<ConnectionInfo> closed()
    {
        std::lock_guard lock(m_mutex);
        return m_closed;
    }

    QTemporaryDir m_dir;
    QString socketPath;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::once_flag m_gateOpened;
    std::mutex m_mutex;
    std::vector<ConnectionInfo> m_created;
    std::vector<ConnectionInfo> m_closed;
    RpcServer server;
};

// The arguments of a Stream call of 600,000 rows in parts of ten (59,999 parts, the rest in the answer).
Arguments streamArguments()
{
    return {Argument::ref(), Argument(Variant::fromLong(600'000)), Argument(Variant::fromString(QStringLiteral("confirm")))};
}

// A raw connection that asks for that Stream call and has had the first of its bytes; from here on
// it reads only when told.
bool startRawStream(QLocalSocket& raw, const QString& socketPath)
{
    raw.connectToServer(socketPath);
    if (!raw.waitForConnected(2000))
        return false;
    raw.write(encodeCreateObjectFrame(CreateObjectRequest{1, kEchoClass}));
    raw.write(encodeCallFrame(CallRequest{2, 1, QStringLiteral("Stream"), streamArguments()}));
    return raw.waitForBytesWritten(2000) && raw.waitForReadyRead(5000);
}

// The journal's "parts N" line once the Stream call ended; empty when it did not end within ms.
QString partsOnceEnded(const Journal& journal, qint64 ms)
{
    QElapsedTimer waited;
    waited.start();
    while (journal.lines().filter(QStringLiteral("parts")).isEmpty() && waited.elapsed() < ms)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return journal.lines().filter(QStringLiteral("parts")).value(0);
}

// Everything the server wrote to a raw connection until it closed it.
QList<Frame> framesUntilClosed(QLocalSocket& socket)
{
    FrameReader reader;
    QList<Frame> frames;
    QElapsedTimer timer;
    timer.start();
    while (socket.state() == QLocalSocket::ConnectedState && timer.elapsed() < 5000)
        socket.waitForReadyRead(100);
    reader.append(socket.readAll());
    while (auto frame = reader.next())
        frames << *frame;
    return frames;
}

} // namespace

TEST_F(ServerFixture, RoundTripsEveryVariantType)
{
    struct Case {
        const char* name;
        Variant value;
    };
    const Case cases[] = {
        {"Empty", Variant()},
        {"Null", Variant::null()},
        {"True", Variant::fromBoolean(true)},
        {"False", Variant::fromBoolean(false)},
        {"Byte", Variant::fromByte(255)},
        {"Integer", Variant::fromInteger(-32768)},
        {"Long", Variant::fromLong(std::numeric_limits<qint32>::max())},
        {"Single", Variant::fromSingle(-1.25f)},
        {"Double", Variant::fromDouble(0.1)},
        {"Double infinity", Variant::fromDouble(std::numeric_limits<double>::infinity())},
        {"Currency", Variant::fromCurrency(Currency::fromScaled(-922337203685477LL))},
        {"Date and time", Variant::fromDate(45000.75)},
        {"Time only", Variant::fromDate(0.5)},
        {"String", Variant::fromString(QStringLiteral("宋体 and text"))},
        {"Empty string", Variant::fromString(QString())},
        {"Binary", Variant::fromBinary(QByteArray("\x00\x01\xff\x00", 4))},
        {"Empty binary", Variant::fromBinary(QByteArray())},
    };
    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    for (const Case& c : cases) {
        Arguments args{Argument(c.value), Argument::ref(Variant::fromString(QStringLiteral("before")))};
        const auto answer = client->call(root, QStringLiteral("Echo"), args);
        ASSERT_TRUE(answer.ok()) << c.name << ": " << answer.error().description.toStdString();
        EXPECT_EQ(answer.value().result, c.value) << c.name;
        EXPECT_EQ(answer.value().result.type(), c.value.type()) << c.name;
        EXPECT_EQ(args[1].variant(), c.value) << c.name;
        EXPECT_TRUE(args[1].byRef()) << c.name;
        EXPECT_EQ(args[0].variant(), c.value) << c.name << " (by value, untouched)";
    }
}

TEST_F(ServerFixture, PassesRecordsetsInAndOut)
{
    ObjectId root = kNoObject;
    auto client = connectClient(&root);

    const auto counted = client->call(root, QStringLiteral("CountRows"), Arguments{Argument(makeRows(1000))});
    ASSERT_TRUE(counted.ok());
    EXPECT_EQ(counted.value().result, Variant::fromLong(1000));

    Arguments filled{Argument::ref(), Argument(Variant::fromLong(25))};
    ASSERT_TRUE(client->call(root, QStringLiteral("Fill"), filled).ok());
    ASSERT_TRUE(filled[0].isRecordset());
    EXPECT_EQ(filled[0].recordset(), makeRows(25));

    Arguments grown{Argument::ref(makeRows(3)), Argument(Variant::fromLong(77))};
    const auto added = client->call(root, QStringLiteral("AddRow"), grown);
    ASSERT_TRUE(added.ok());
    EXPECT_EQ(added.value().result, Variant::fromLong(4));
    const Recordset& rows = grown[0].recordset();
    ASSERT_EQ(rows.recordCount(), 4);
    EXPECT_EQ(rows.value(3, 0), Variant::fromLong(77));
    EXPECT_EQ(rows.value(3, 1), Variant::fromString(QStringLiteral("added")));

    Arguments none{Argument::ref(), Argument(Variant::fromLong(0))};
    ASSERT_TRUE(client->call(root, QStringLiteral("Fill"), none).ok());
    EXPECT_TRUE(none[0].recordset().isOpen());
    EXPECT_EQ(none[0].recordset().recordCount(), 0);

    Arguments closed{Argument(Recordset()), Argument::ref()};
    ASSERT_TRUE(client->call(root, QStringLiteral("Echo"), closed).ok());
    ASSERT_TRUE(closed[1].isRecordset());
    EXPECT_FALSE(closed[1].recordset().isOpen());
}

// Answers from empty to several times the socket's buffer, one after the other on one connection,
// each arriving whole and in order (the worker writes them itself and waits for the client).
TEST_F(ServerFixture, LargeAnswersArriveWholeAndInOrder)
{
    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    for (int rows : {0, 1, 30'000, 300'000, 7, 300'000}) {
        Arguments filled{Argument::ref(), Argument(Variant::fromLong(rows))};
        const auto answer = client->call(root, QStringLiteral("Fill"), filled);
        ASSERT_TRUE(answer.ok()) << rows << ": " << answer.error().description.toStdString();
        ASSERT_EQ(filled[0].recordset().recordCount(), rows);
        if (rows > 0) {
            EXPECT_EQ(filled[0].recordset().value(rows - 1, 1), Variant::fromString(QStringLiteral("row %1").arg(rows - 1)));
        }
    }
    EXPECT_TRUE(client->call(root, QStringLiteral("Ping")).ok());
}

// A client that asks for a large answer and never reads it, or leaves half way, holds up nobody:
// other clients are served and the server closes without waiting for it.
TEST_F(ServerFixture, AClientThatDoesNotTakeALargeAnswerHoldsUpNobody)
{
    for (const bool leaves : {false, true}) {
        QLocalSocket raw;
        raw.connectToServer(socketPath);
        ASSERT_TRUE(raw.waitForConnected(30000));
        raw.write(encodeCreateObjectFrame(CreateObjectRequest{1, kEchoClass}));
        raw.write(encodeCallFrame(CallRequest{2, 1, QStringLiteral("Fill"), {Argument::ref(), Argument(Variant::fromLong(600'000))}}));
        ASSERT_TRUE(raw.waitForBytesWritten(30000));
        // Some of the answer arrives; the rest waits for a reader that never comes.
        ASSERT_TRUE(raw.waitForReadyRead(30000));
        if (leaves)
            raw.abort();

        ObjectId root = kNoObject;
        auto other = connectClient(&root);
        Arguments filled{Argument::ref(), Argument(Variant::fromLong(1000))};
        ASSERT_TRUE(other->call(root, QStringLiteral("Fill"), filled).ok()) << leaves;
        EXPECT_EQ(filled[0].recordset().recordCount(), 1000);
    }
    // The same for rows sent ahead of their answer: a client that leaves ends the read, whose parts
    // nobody would take (60,000 parts of ten rows were asked for).
    {
        QLocalSocket raw;
        ASSERT_TRUE(startRawStream(raw, socketPath));
        raw.abort();
        const QString parts = partsOnceEnded(*journal, qv::testing::scaledMs(10000));
        ASSERT_FALSE(parts.isEmpty()) << "the read did not end after its client left";
        EXPECT_LT(parts.mid(6).toInt(), 59'999) << parts.toStdString();
        ObjectId root = kNoObject;
        auto other = connectClient(&root);
        EXPECT_TRUE(other->call(root, QStringLiteral("Ping")).ok());
    }
    // A close that waited for the stuck reader would never end; the bound leaves room for a worker
    // still building its 600,000-row answer on a busy machine.
    QElapsedTimer closing;
    closing.start();
    server.close();
    EXPECT_LT(closing.elapsed(), qv::testing::scaledMs(15000));
}

TEST_F(ServerFixture, AnswersTheErrorsOfCallsAndKeepsServing)
{
    struct Case {
        const char* name;
        ObjectId object; // kNoObject: the root
        const char* method;
        quint32 number;
        const char* descriptionPart;
    };
    const Case cases[] = {
        {"service refusal", kNoObject, "Fail", 0x80040201u, "Refused by the test service"},
        {"exception in the service", kNoObject, "Throw", rpc::err::Exception, "test failure"},
        {"unknown method", kNoObject, "NoSuchMethod", rpc::err::UnknownName, "NoSuchMethod"},
        {"wrong argument count", kNoObject, "Fill", rpc::err::BadParamCount, "Fill"},
        {"unknown object", 999, "Ping", rpc::err::ObjectNotConnected, "999"},
    };
    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    for (const Case& c : cases) {
        Arguments args{Argument(Variant::fromLong(1))};
        if (QByteArray(c.method) == "Fail" || QByteArray(c.method) == "Throw" || QByteArray(c.method) == "Ping")
            args.clear();
        const auto answer = client->call(c.object == kNoObject ? root : c.object, QString::fromLatin1(c.method), args);
        ASSERT_FALSE(answer.ok()) << c.name;
        EXPECT_EQ(answer.error().number, c.number) << c.name;
        EXPECT_TRUE(answer.error().description.contains(QLatin1String(c.descriptionPart)))
            << c.name << ": " << answer.error().description.toStdString();
        const auto ping = client->call(root, QStringLiteral("Ping"));
        EXPECT_TRUE(ping.ok()) << c.name << ": the connection must survive a failed call";
    }
    const auto refused = client->call(root, QStringLiteral("Fail"));
    EXPECT_EQ(refused.error().source, QStringLiteral("QUORVEL Sales System - Data Server"));
}

TEST_F(ServerFixture, RefusesUnknownClassesAFactorysRefusalAndASecondRoot)
{
    server.registerClass(QStringLiteral("Test.Refuse"), [](const ConnectionInfo&) -> Result<std::shared_ptr<RemoteObject>> {
        return ErrorInfo{0x80040210u, QStringLiteral("factory"), QStringLiteral("Could not open the mutex.")};
    });
    RpcClient client;
    ASSERT_TRUE(client.connectLocal(socketPath).ok());

    const auto unknown = client.createObject(QStringLiteral("No.Such.Class"));
    EXPECT_EQ(unknown.error().number, rpc::err::ClassNotRegistered);
    const auto refused = client.createObject(QStringLiteral("Test.Refuse"));
    EXPECT_EQ(refused.error().number, 0x80040210u);
    EXPECT_EQ(refused.error().description, QStringLiteral("Could not open the mutex."));

    const auto root = client.createObject(QStringLiteral("TEST.ECHO")); // class ids ignore case
    ASSERT_TRUE(root.ok());
    const auto second = client.createObject(kEchoClass);
    EXPECT_EQ(second.error().number, rpc::err::Failed);
    EXPECT_TRUE(client.call(root.value(), QStringLiteral("Ping")).ok());
}

TEST_F(ServerFixture, SubObjectsAnswerUnderTheirOwnIds)
{
    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    const auto child = client->call(root, QStringLiteral("Child"));
    ASSERT_TRUE(child.ok());
    const ObjectId childId = ObjectId(child.value().result.toLong().value());
    EXPECT_NE(childId, root);
    EXPECT_TRUE(client->call(childId, QStringLiteral("Ping")).ok());
}

TEST_F(ServerFixture, ADroppedConnectionReleasesItsObjects)
{
    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    ASSERT_TRUE(client->call(root, QStringLiteral("Child")).ok());
    const quint64 connection = created().at(0).id;
    EXPECT_TRUE(journal->lines().isEmpty());

    client.reset(); // the program went away

    ASSERT_TRUE(waitUntil([&] { return closed().size() == 1; }));
    EXPECT_EQ(closed().at(0).id, connection);
    EXPECT_EQ(journal->lines(), QStringList({"closed root.child1", "closed root", "released root.child1", "released root"}));
    EXPECT_TRUE(waitUntil([&] { return server.connectionCount() == 0; }));
}

TEST_F(ServerFixture, ReportsThePeersCredentials)
{
    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    ASSERT_EQ(created().size(), 1u);
    const ConnectionInfo info = created().at(0);
    EXPECT_EQ(info.transport, Transport::Local);
    ASSERT_TRUE(info.credentials.has_value());
    EXPECT_EQ(info.credentials->uid, getuid());
    EXPECT_EQ(info.credentials->gid, getgid());
    EXPECT_EQ(info.credentials->pid, getpid());
    ASSERT_TRUE(client->serverCredentials().has_value());
    EXPECT_EQ(client->serverCredentials()->uid, getuid());
}

TEST_F(ServerFixture, ASlowCallHoldsUpOnlyItsOwnConnection)
{
    Result<Answer> slowAnswer = makeError(rpc::err::Failed, QStringLiteral("not run"));
    std::jthread slow([&] {
        ObjectId root = kNoObject;
        auto client = connectClient(&root); // sockets belong to the thread that uses them
        client->setCallTimeout(10'000);
        slowAnswer = client->call(root, QStringLiteral("Wait"));
    });
    const auto release = qScopeGuard([this] { openGate(); }); // before the thread is joined
    ASSERT_EQ(gate->reached.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);

    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    client->setCallTimeout(5000);
    const auto ping = client->call(root, QStringLiteral("Ping"));
    EXPECT_TRUE(ping.ok()) << ping.error().description.toStdString();

    openGate();
    slow.join();
    ASSERT_TRUE(slowAnswer.ok());
    EXPECT_EQ(slowAnswer.value().result, Variant::fromString(QStringLiteral("waited")));
}

// Echo calls with a text of their own each, in and back by reference; counts the calls that failed
// and those answered with another call's value.
void echoCalls(RpcClient& client, ObjectId root, const QString& tag, int calls, std::atomic<int>& failed,
               std::atomic<int>& wrong)
{
    for (int i = 0; i < calls; ++i) {
        const Variant value = Variant::fromString(tag + QString::number(i));
        Arguments args{Argument(value), Argument::ref()};
        const auto answer = client.call(root, QStringLiteral("Echo"), args);
        if (!answer.ok())
            ++failed;
        else if (answer.value().result != value || args[1].variant() != value)
            ++wrong;
    }
}

TEST_F(ServerFixture, ManyClientsAtOnceEachGetTheirOwnAnswers)
{
    constexpr int kClients = 32;
    constexpr int kCalls = 40;
    std::atomic<int> wrong{0};
    std::atomic<int> failed{0};
    {
        std::vector<std::jthread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                ObjectId root = kNoObject;
                auto client = connectClient(&root);
                echoCalls(*client, root, QStringLiteral("%1/").arg(c), kCalls, failed, wrong);
            });
        }
    }
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(created().size(), size_t(kClients));
    EXPECT_TRUE(waitUntil([&] { return closed().size() == size_t(kClients); }));
    EXPECT_TRUE(waitUntil([&] { return server.connectionCount() == 0; }));
}

// One connection used by several threads at once: their calls take turns, and each gets its own
// answer and by-reference value.
TEST_F(ServerFixture, ThreadsSharingAConnectionEachGetTheirOwnAnswers)
{
    constexpr int kThreads = 8;
    constexpr int kCalls = 200;
    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    std::atomic<int> wrong{0};
    std::atomic<int> failed{0};
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                echoCalls(*client, root, QStringLiteral("%1:").arg(t), kCalls, failed, wrong);
            });
        }
    }
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_TRUE(client->isConnected());
}

// The file status flags of this process's client sockets (an unnamed end connected to a named one),
// by descriptor. (Qt's server binds its name elsewhere and moves it into place, so the name a client
// sees is not the path it connected to.)
std::map<int, int> clientSocketFlags()
{
    std::map<int, int> flags;
    for (int fd = 0; fd < 1024; ++fd) {
        sockaddr_un own{};
        sockaddr_un peer{};
        socklen_t ownLength = sizeof own;
        socklen_t peerLength = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&own), &ownLength) == 0 && own.sun_family == AF_UNIX
            && own.sun_path[0] == 0 && ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0
            && peer.sun_path[0] != 0)
            flags[fd] = ::fcntl(fd, F_GETFL);
    }
    return flags;
}

TEST_F(ServerFixture, ATimedOutCallLeavesTheConnectionUsable)
{
    auto client = std::make_unique<RpcClient>();
    ASSERT_TRUE(client->connectLocal(socketPath).ok());
    // A call's wait may make the client's descriptor blocking for its read; Qt's socket, which
    // shares it, must find it as Qt left it after an answer and after a time-out alike.
    const auto flagsBefore = clientSocketFlags();
    ASSERT_EQ(flagsBefore.size(), 1u);
    const auto expectFlagsKept = [&](const char* after) {
        EXPECT_EQ(clientSocketFlags(), flagsBefore) << "after " << after;
    };
    const auto object = client->createObject(kEchoClass);
    ASSERT_TRUE(object.ok()) << object.error().description.toStdString();
    const ObjectId root = object.value();
    expectFlagsKept("an answer");
    client->setCallTimeout(200);
    const auto timedOut = client->call(root, QStringLiteral("Wait"));
    EXPECT_EQ(timedOut.error().number, rpc::err::Timeout);
    expectFlagsKept("a time-out");

    openGate();
    client->setCallTimeout(5000);
    Arguments args{Argument(Variant::fromLong(5))};
    const auto next = client->call(root, QStringLiteral("Echo"), args);
    ASSERT_TRUE(next.ok()) << next.error().description.toStdString();
    EXPECT_EQ(next.value().result, Variant::fromLong(5)) << "the late answer to Wait must not be taken for this one";
}

TEST_F(ServerFixture, SignalsDuringACallsWaitNeitherFailItNorStretchItsTimeOut)
{
    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    // A handler without SA_RESTART, as a program's own may be: each signal ends the wait with EINTR.
    struct sigaction quiet{};
    struct sigaction previous{};
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR2, &quiet, &previous), 0);
    const auto restore = qScopeGuard([&] { ::sigaction(SIGUSR2, &previous, nullptr); });
    const pthread_t caller = ::pthread_self();
    std::atomic<bool> stop{false};
    // Signals every 20 ms for at most 4 s, so that a wait begun anew at each would still end.
    std::jthread signaller([&] {
        for (int i = 0; i < 200 && !stop.load(); ++i) {
            ::pthread_kill(caller, SIGUSR2);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    client->setCallTimeout(300);
    const auto started = std::chrono::steady_clock::now();
    const auto timedOut = client->call(root, QStringLiteral("Wait"));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(timedOut.error().number, rpc::err::Timeout);
    EXPECT_LT(took, std::chrono::milliseconds(qv::testing::scaledMs(1500))) << "the time-out is the call's, signals or not";

    openGate();
    client->setCallTimeout(5000);
    Arguments args{Argument(Variant::fromLong(7))};
    const auto next = client->call(root, QStringLiteral("Echo"), args);
    stop = true;
    ASSERT_TRUE(next.ok()) << next.error().description.toStdString();
    EXPECT_EQ(next.value().result, Variant::fromLong(7));
}

// A worker with nothing to do waits in the read of its socket: a notice posted then must wake it
// and reach the client at once, whenever it comes (just before the wait, in it), and the calls go
// on as before.
TEST_F(ServerFixture, NoticesReachAnIdleConnectionAtOnce)
{
    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    ASSERT_TRUE(client->call(root, QStringLiteral("Listen")).ok());
    const auto channel = journal->channel();
    ASSERT_TRUE(channel);
    for (int i = 0; i < 40; ++i) {
        // From no pause (the worker is still on its way to the wait) to 10 ms (long in it).
        std::this_thread::sleep_for(std::chrono::microseconds(i * 250));
        ASSERT_TRUE(channel->post(NoticeMessage{QStringLiteral("tick"), {Variant::fromLong(i)}}));
        QList<NoticeMessage> got;
        const auto posted = std::chrono::steady_clock::now();
        while (got.isEmpty() && std::chrono::steady_clock::now() - posted < std::chrono::milliseconds(qv::testing::scaledMs(2000))) {
            got = client->pollNotices();
            if (got.isEmpty())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_EQ(got.size(), 1) << "notice " << i << " did not come without a call";
        EXPECT_EQ(got.front().values.value(0), Variant::fromLong(i));
        Arguments args{Argument(Variant::fromLong(i))};
        const auto echoed = client->call(root, QStringLiteral("Echo"), args);
        ASSERT_TRUE(echoed.ok()) << echoed.error().description.toStdString();
        EXPECT_EQ(echoed.value().result, Variant::fromLong(i));
    }
}

TEST_F(ServerFixture, RefusesStreamsThatAreNotOursAndKeepsServingOthers)
{
    QByteArray badPayload;
    {
        QDataStream out(&badPayload, QIODevice::WriteOnly);
        out << quint64(1) << quint32(1) << QStringLiteral("Ping") << quint32(3); // three arguments promised, none sent
    }
    const QByteArray ping = encodeFrame(MessageKind::Call, encodeCall(CallRequest{2, 1, QStringLiteral("Ping"), {}}));
    QByteArray oversized = encodeFrame(MessageKind::Call, {});
    oversized[8] = char(0xFF); // a length of about 4 GiB

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"not our protocol", QByteArrayLiteral("GET / HTTP/1.1\r\nHost: x\r\n\r\n"), "magic"},
        {"absurd length", oversized, "limit"},
        {"another version", [] {
             QByteArray frame = encodeFrame(MessageKind::Call, {});
             frame[5] = char(kProtocolVersion + 1);
             return frame;
         }(), "version"},
        {"damaged call, later calls not run", encodeFrame(MessageKind::Call, badPayload) + ping, "Damaged call"},
        {"answer sent by a client", encodeFrame(MessageKind::Answer, encodeAnswer(AnswerMessage{})), "may not send"},
    };
    for (const Case& c : cases) {
        QLocalSocket raw;
        raw.connectToServer(socketPath);
        ASSERT_TRUE(raw.waitForConnected(30000)) << c.name;
        if (QByteArray(c.name).startsWith("damaged") || QByteArray(c.name).startsWith("answer")) {
            raw.write(encodeFrame(MessageKind::CreateObject, encodeCreateObject(CreateObjectRequest{1, kEchoClass})));
            raw.waitForBytesWritten(2000);
            raw.waitForReadyRead(2000); // the create answer
            raw.readAll();
        }
        raw.write(c.bytes);
        raw.waitForBytesWritten(2000);
        const QList<Frame> frames = framesUntilClosed(raw);
        EXPECT_NE(raw.state(), QLocalSocket::ConnectedState) << c.name << ": the server must close the connection";
        ASSERT_EQ(frames.size(), 1) << c.name << ": only the fault is answered";
        EXPECT_EQ(frames[0].kind, MessageKind::Fault) << c.name;
        const auto reason = decodeFault(frames[0].payload);
        ASSERT_TRUE(reason.ok()) << c.name;
        EXPECT_TRUE(reason.value().contains(QLatin1String(c.reasonPart))) << c.name << ": " << reason.value().toStdString();
    }
    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    EXPECT_TRUE(client->call(root, QStringLiteral("Ping")).ok());
}

TEST_F(ServerFixture, AClientRefusesFramesOverItsOwnLimit)
{
    RpcClient client(64); // answers larger than this are not ours to take
    ASSERT_TRUE(client.connectLocal(socketPath).ok());
    const auto root = client.createObject(kEchoClass);
    ASSERT_TRUE(root.ok());
    Arguments big{Argument(Variant::fromString(QString(100, QLatin1Char('x'))))};
    const auto tooBig = client.call(root.value(), QStringLiteral("Echo"), big);
    EXPECT_EQ(tooBig.error().number, rpc::err::Failed) << "refused before sending";
    EXPECT_TRUE(client.isConnected());

    Arguments fill{Argument::ref(), Argument(Variant::fromLong(100))};
    const auto answerTooBig = client.call(root.value(), QStringLiteral("Fill"), fill);
    EXPECT_EQ(answerTooBig.error().number, rpc::err::InvalidData);
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(client.call(root.value(), QStringLiteral("Ping")).error().number, rpc::err::Disconnected);
}

// A long answer's rows may go ahead of it in parts: the client joins them to the answer's recordset
// when the call stands, and drops them when it does not; nothing of one call reaches the next.
TEST_F(ServerFixture, RowsSentAheadJoinTheAnswerOnlyWhenItStands)
{
    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    struct Case {
        const char* how;
        int rows;
        bool stands;
        int first; // the first row the client holds: the tail's when the parts were dropped
        const char* parts;
    };
    const Case cases[] = {
        {"confirm", 95, true, 0, "parts 9"},
        {"leave", 95, true, 90, "parts 9"},
        {"fail", 95, false, 0, "parts 9"},
        {"confirm", 10, true, 0, "parts 0"},
        {"confirm", 1001, true, 0, "parts 100"},
    };
    for (const Case& c : cases) {
        Arguments args{Argument::ref(), Argument(Variant::fromLong(c.rows)), Argument(Variant::fromString(QString::fromLatin1(c.how)))};
        const auto answer = client->call(root, QStringLiteral("Stream"), args);
        EXPECT_EQ(journal->lines().value(journal->lines().size() - 1), QString::fromLatin1(c.parts)) << c.how << " " << c.rows;
        if (!c.stands) {
            EXPECT_FALSE(answer.ok()) << c.how;
            EXPECT_TRUE(client->isConnected()) << c.how;
            continue;
        }
        ASSERT_TRUE(answer.ok()) << c.how << ": " << answer.error().description.toStdString();
        ASSERT_TRUE(args[0].isRecordset()) << c.how;
        EXPECT_EQ(args[0].recordset(), makeRows(c.rows - c.first, c.first)) << c.how << " " << c.rows;
    }
    EXPECT_TRUE(client->call(root, QStringLiteral("Ping")).ok());
}

TEST(RpcServerLimits, AnswersLargerThanTheLimitAreFailures)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/data.socket");
    RpcServer server(4096);
    auto journal = std::make_shared<Journal>();
    server.registerClass(kEchoClass, [journal](const ConnectionInfo&) -> Result<std::shared_ptr<RemoteObject>> {
        return std::shared_ptr<RemoteObject>(std::make_shared<EchoService>(QStringLiteral("root"), journal));
    });
    ASSERT_TRUE(server.listenLocal(path).ok());
    RpcClient client;
    ASSERT_TRUE(client.connectLocal(path).ok());
    const auto root = client.createObject(kEchoClass);
    ASSERT_TRUE(root.ok());
    Arguments fill{Argument::ref(), Argument(Variant::fromLong(5000))};
    const auto answer = client.call(root.value(), QStringLiteral("Fill"), fill);
    EXPECT_EQ(answer.error().number, rpc::err::Failed);
    EXPECT_TRUE(answer.error().description.contains(QLatin1String("limit")));
    EXPECT_TRUE(client.call(root.value(), QStringLiteral("Ping")).ok());
    // Rows sent ahead count to the same limit, and the parts sent before it was passed are dropped.
    Arguments stream{Argument::ref(), Argument(Variant::fromLong(5000)), Argument(Variant::fromString(QStringLiteral("confirm")))};
    const auto streamed = client.call(root.value(), QStringLiteral("Stream"), stream);
    EXPECT_EQ(streamed.error().number, rpc::err::Failed);
    EXPECT_TRUE(streamed.error().description.contains(QLatin1String("limit")));
    Arguments small{Argument::ref(), Argument(Variant::fromLong(25)), Argument(Variant::fromString(QStringLiteral("confirm")))};
    const auto after = client.call(root.value(), QStringLiteral("Stream"), small);
    ASSERT_TRUE(after.ok()) << after.error().description.toStdString();
    EXPECT_EQ(small[0].recordset(), makeRows(25));
}

// A local client that stays connected but stops reading a long read's parts is cut off after the
// frame time-out, and the read ends there instead of holding its statement open for ever; a client
// that keeps reading gets the whole read under the same bound.
TEST(RpcServerLimits, AReaderThatStopsTakingPartsIsCutOffAndTheReadEnds)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/data.socket");
    ServerLimits limits;
    limits.frameTimeoutMs = qv::testing::scaledMs(1000);
    RpcServer server(limits);
    auto journal = std::make_shared<Journal>();
    server.registerClass(kEchoClass, [journal](const ConnectionInfo&) -> Result<std::shared_ptr<RemoteObject>> {
        return std::shared_ptr<RemoteObject>(std::make_shared<EchoService>(QStringLiteral("root"), journal));
    });
    ASSERT_TRUE(server.listenLocal(path).ok());

    QLocalSocket raw;
    ASSERT_TRUE(startRawStream(raw, path));
    // From here on nothing is read: the socket's buffers fill and the parts wait.
    const QString parts = partsOnceEnded(*journal, qv::testing::scaledMs(15000));
    ASSERT_FALSE(parts.isEmpty()) << "the read still waits for a client that stopped reading";
    EXPECT_LT(parts.mid(6).toInt(), 59'999) << parts.toStdString();
    // What the kernel held still arrives, then the connection ends.
    QElapsedTimer drained;
    drained.start();
    while (raw.state() == QLocalSocket::ConnectedState && drained.elapsed() < qv::testing::scaledMs(15000)) {
        raw.waitForReadyRead(100);
        raw.readAll();
    }
    EXPECT_NE(raw.state(), QLocalSocket::ConnectedState);

    RpcClient reader;
    ASSERT_TRUE(reader.connectLocal(path).ok());
    const auto root = reader.createObject(kEchoClass);
    ASSERT_TRUE(root.ok());
    Arguments whole = streamArguments();
    const auto answer = reader.call(root.value(), QStringLiteral("Stream"), whole);
    ASSERT_TRUE(answer.ok()) << answer.error().description.toStdString();
    EXPECT_EQ(answer.value().result.toLong().valueOr(0), 59'999);
    EXPECT_EQ(whole[0].recordset().recordCount(), 600'000);
}

TEST_F(ServerFixture, ClosingTheServerReleasesEverySession)
{
    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    server.close();
    EXPECT_EQ(journal->lines(), QStringList({"closed root", "released root"}));
    EXPECT_EQ(closed().size(), 1u);
    EXPECT_FALSE(QFile::exists(socketPath));
    const auto after = client->call(root, QStringLiteral("Ping"));
    EXPECT_EQ(after.error().number, rpc::err::Disconnected);
}

TEST_F(ServerFixture, KeepsTheSocketPrivateAndRefusesToShareIt)
{
    struct stat info{};
    ASSERT_EQ(stat(QFile::encodeName(socketPath).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(QFile::encodeName(QFileInfo(socketPath).absolutePath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    RpcServer second;
    const Status taken = second.listenLocal(socketPath);
    EXPECT_FALSE(taken.ok());
    EXPECT_TRUE(taken.error().description.contains(QLatin1String("already listens")));
    ObjectId root = kNoObject;
    auto client = connectClient(&root);
    EXPECT_TRUE(client->call(root, QStringLiteral("Ping")).ok()) << "the first server must still serve";
}

TEST(LocalSocketPath, ReplacesAStaleSocketButNothingElse)
{
    QTemporaryDir dir;
    const QString stale = dir.path() + QStringLiteral("/stale.socket");
    {
        // A socket file whose server died: bound, never listened, closed.
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(stale).constData(), sizeof(address.sun_path));
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
    }
    RpcServer server;
    EXPECT_TRUE(server.listenLocal(stale).ok());

    const QString plainFile = dir.path() + QStringLiteral("/notasocket");
    QFile file(plainFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    RpcServer other;
    EXPECT_FALSE(other.listenLocal(plainFile).ok());
    EXPECT_TRUE(QFile::exists(plainFile));
}

TEST(LocalSocketPath, UsesOnlyAFolderThatIsPrivate)
{
    QTemporaryDir dir;
    const QString open = dir.path() + QStringLiteral("/open");
    ASSERT_EQ(mkdir(QFile::encodeName(open).constData(), 0755), 0);
    chmod(QFile::encodeName(open).constData(), 0755);
    const QString link = dir.path() + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(dir.path(), link));

    struct Case {
        const char* name;
        QString socketPath;
        bool accepted;
    };
    const Case cases[] = {
        {"missing folder is created private", dir.path() + QStringLiteral("/new/deeper/data.socket"), true},
        {"folder open to others", open + QStringLiteral("/data.socket"), false},
        {"link to a folder", link + QStringLiteral("/data.socket"), false},
        {"the temporary folder itself (0700)", dir.path() + QStringLiteral("/data.socket"), true},
    };
    for (const Case& c : cases) {
        const Status status = preparePrivateDirectory(c.socketPath);
        EXPECT_EQ(status.ok(), c.accepted) << c.name << ": " << status.error().description.toStdString();
    }
    struct stat info{};
    ASSERT_EQ(stat(QFile::encodeName(dir.path() + QStringLiteral("/new/deeper")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}
