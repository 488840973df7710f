// The transport over TCP with TLS on this machine, with throw-away certificates made by the openssl
// program: a verified server is served, an unverified one is refused, and bad key material is
// reported when the server starts.
#include "echoservice.h"
#include "rpcclient.h"
#include "rpcerrors.h"
#include "rpcserver.h"
#include "testsupport.h"

#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

using namespace qv;
using namespace qv::rpc;
using namespace qv::rpc::test;

namespace {

// Starts one TLS server for each test, with a factory that records the connection behind every
// object created, and then checks the outcome from both ends: the status the client gets and the
// connections the server saw. The certificates are made once for the suite and shared through the
// static members, while the server, port and journal are new for each test. SetUp must succeed
// before a body runs, because the bodies rely on port and on file() pointing into an existing
// directory.
class TlsFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        // Returning here leaves s_dir null; SetUp then skips each test before file() could
        // dereference it.
        if (s_openssl.isEmpty())
            return;
        s_dir = std::make_unique<QTemporaryDir>();
        // Both pairs are needed, so s_made stays false if either fails. The stranger pair serves
        // as an authority that has nothing to do with the server.
        s_made = makeCertificate(s_openssl, s_dir->path(), QStringLiteral("server"))
                 && makeCertificate(s_openssl, s_dir->path(), QStringLiteral("stranger"));
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override
    {
        if (s_openssl.isEmpty())
            GTEST_SKIP() << "the openssl program is not installed, so no test certificate can be made";
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "Qt has no TLS back-end on this machine";
        ASSERT_TRUE(s_made) << "openssl could not make the test certificates";
        server.registerClass(kEchoClass, [this](const ConnectionInfo& connection) -> Result<std::shared_ptr<RemoteObject>> {
            // The same mutex guards the reads in connections(), so the list stays consistent
            // whichever thread runs the factory.
            std::lock_guard lock(m_mutex);
            m_connections.push_back(connection);
            return std::shared_ptr<RemoteObject>(std::make_shared<EchoService>(QStringLiteral("root"), journal));
        });
        // Port 0 lets the system pick a free port, so parallel test runs do not collide; the
        // chosen number is read back through tlsPort().
        const Status listening = server.listenTls(QHostAddress::LocalHost, 0, file("server.pem"), file("server.key"));
        ASSERT_TRUE(listening.ok()) << listening.error().description.toStdString();
        port = server.tlsPort();
        ASSERT_NE(port, 0);
    }

    static QString file(const char* name) { return s_dir->path() + QLatin1Char('/') + QLatin1String(name); }

    std::vector<ConnectionInfo> connections()
    {
        std::lock_guard lock(m_mutex);
        return m_connections;
    }

    static inline QString s_openssl;
    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline bool s_made = false;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::mutex m_mutex;
    std::vector<ConnectionInfo> m_connections;
    quint16 port = 0;
    // Declared last so that it is destroyed first: its factory captures this and uses the mutex,
    // the list and the journal.
    RpcServer server;
};

} // namespace

TEST_F(TlsFixture, ServesCallsToAClientThatVerifiedTheServer)
{
    RpcClient client;
    // The server's own certificate file doubles as the CA file, and the host is given by name
    // because the certificate does not cover 127.0.0.1.
    const Status connected = client.connectTls(QStringLiteral("localhost"), port, TlsClientSettings{file("server.pem"), true});
    ASSERT_TRUE(connected.ok()) << connected.error().description.toStdString();
    const auto root = client.createObject(kEchoClass);
    ASSERT_TRUE(root.ok()) << root.error().description.toStdString();
    // The first argument carries the text in and the second is a reference that the call fills;
    // the umlaut also takes a character outside ASCII through the round trip.
    Arguments args{Argument(Variant::fromString(QStringLiteral("über TLS"))), Argument::ref()};
    const auto answer = client.call(root.value(), QStringLiteral("Echo"), args);
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(args[1].variant(), Variant::fromString(QStringLiteral("über TLS")));

    ASSERT_EQ(connections().size(), 1u);
    const ConnectionInfo info = connections().at(0);
    EXPECT_EQ(info.transport, Transport::Tls);
    EXPECT_FALSE(info.credentials.has_value()) << "a TLS peer proves who it is by logging in, not by the socket";
    EXPECT_EQ(QHostAddress(info.peerAddress), QHostAddress(QHostAddress::LocalHost));
}

TEST_F(TlsFixture, RefusesAServerItCannotVerify)
{
    struct Case {
        const char* name;
        QString host;
        TlsClientSettings tls;
        quint32 error; // 0: accepted
    };
    // The first four cases each break one condition of verification. The last keeps the address
    // that fails in the third and names no authority, so only verifyPeer being false can explain
    // its success.
    const Case cases[] = {
        {"only the system's authorities", QStringLiteral("localhost"), TlsClientSettings{QString(), true}, rpc::err::UntrustedServer},
        {"another authority", QStringLiteral("localhost"), TlsClientSettings{file("stranger.pem"), true}, rpc::err::UntrustedServer},
        {"a name the certificate does not carry", QStringLiteral("127.0.0.1"), TlsClientSettings{file("server.pem"), true},
         rpc::err::UntrustedServer},
        {"an authority file that is missing", QStringLiteral("localhost"), TlsClientSettings{file("missing.pem"), true},
         rpc::err::UntrustedServer},
        {"verification switched off on purpose", QStringLiteral("127.0.0.1"), TlsClientSettings{QString(), false}, 0},
    };
    for (const Case& c : cases) {
        RpcClient client;
        const Status connected = client.connectTls(c.host, port, c.tls, 5000);
        // A successful status is expected to carry error number 0, so one comparison covers
        // refused and accepted cases alike.
        EXPECT_EQ(connected.error().number, c.error) << c.name << ": " << connected.error().description.toStdString();
        EXPECT_EQ(client.isConnected(), c.error == 0) << c.name;
    }
    // The accepted client in the last case creates no object either, so the list must be empty
    // after all five.
    EXPECT_TRUE(connections().empty()) << "no refused client may reach an object";
}

TEST_F(TlsFixture, ReportsUnusableKeyMaterialAtStart)
{
    struct Case {
        const char* name;
        QString certificate;
        QString key;
        const char* descriptionPart;
    };
    // The third case names a file that exists and reads well as a certificate, so it has to fail
    // on its content and not on its absence.
    const Case cases[] = {
        {"missing certificate", file("missing.pem"), file("server.key"), "certificate"},
        {"missing key", file("server.pem"), file("missing.key"), "key"},
        {"certificate given as the key", file("server.pem"), file("server.pem"), "private key"},
    };
    for (const Case& c : cases) {
        RpcServer other;
        const Status status = other.listenTls(QHostAddress::LocalHost, 0, c.certificate, c.key);
        ASSERT_FALSE(status.ok()) << c.name;
        EXPECT_TRUE(status.error().description.contains(QLatin1String(c.descriptionPart)))
            << c.name << ": " << status.error().description.toStdString();
        // A port of 0 shows that the failed start left nothing listening.
        EXPECT_EQ(other.tlsPort(), 0) << c.name;
    }
}
