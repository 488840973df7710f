// Messages between users end to end, with two clients on one data server: the runner over the local
// socket and Carol over TLS. What one sends reaches the other's open client, waits in SYSTBLNOTICE
// for a recipient without a receiving session, goes out only when the sender's transaction commits,
// and is refused for unknown recipients, bad texts and floods. The sender is the server's to say.
#include "datahostfixture.h"
#include "datahostserver.h"
#include "notificationcenter.h"

#include "proxy/datacenter.h"
#include "rpcclient.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

namespace {

using namespace qv;
using namespace qv::datahost::test;
using Notification = proxy::DataCenter::Notification;

// A refused call returns only -1, so these numbers tell which rule refused it. Their top bit is
// set, which is why the tests cast ErrInfo().Number() to quint32 before comparing.
constexpr quint32 kRecipientUnknown = 0x80040330u;
constexpr quint32 kTextNotAcceptable = 0x80040331u;
constexpr quint32 kRateExceeded = 0x80040332u;
const QString kAssigned = QStringLiteral("At least one task has been assigned to you.");

// GoogleTest builds a new object of this class for each test, so each one starts with its own
// database fixture and server. The server is declared after the fixture and is therefore destroyed
// before it.
class Notifications : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping leaves SetUp at once with m_server still null. TearDown runs all the same.
        m_openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (m_openssl.isEmpty())
            GTEST_SKIP() << "the openssl program is not installed, so no test certificate can be made";
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.makeServerCertificate(m_openssl, QStringLiteral("localhost")));
        // This state belongs to the process and not to one server, so counts or sessions left by
        // an earlier test would otherwise carry over into this one.
        datahost::NotificationCenter::resetAll();
        auto observator = m_fixture.makeObservator();
        // The lambda holds its own copy of the pointer and gives the same observator at every
        // call.
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server, true);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
    }
    void TearDown() override
    {
        // Null when SetUp skipped or failed before making the server.
        if (m_server)
            m_server->close();
        // Cleared only after the server has closed, so the shared state is emptied once its
        // sessions are done with.
        datahost::NotificationCenter::resetAll();
    }

    // The runner, over the local socket.
    std::unique_ptr<proxy::DataCenter> runner()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        // The ASSERT macros need a function returning void, so the helpers that return a client
        // use EXPECT, which records a failure and goes on.
        EXPECT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        EXPECT_TRUE(made.ok());
        auto s = std::move(made).value();
        EXPECT_EQ(s->Login(), 0) << s->ErrInfo().Description().toStdString();
        return s;
    }
    // Carol, over TLS, receiving her messages.
    std::unique_ptr<proxy::DataCenter> carol()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        // The host name has to be the one SetUp made the certificate for, and that same
        // certificate is handed to the client to check the server against.
        const Status connected = client->connectTls(QStringLiteral("localhost"), m_server->tlsPort(),
                                                    rpc::TlsClientSettings{m_fixture.serverCertificate(), true});
        EXPECT_TRUE(connected.ok()) << connected.error().description.toStdString();
        auto made = proxy::DataCenter::create(client);
        EXPECT_TRUE(made.ok());
        auto s = std::move(made).value();
        EXPECT_EQ(s->Login(QStringLiteral("carol"), kCarolPassword), 0) << s->ErrInfo().Description().toStdString();
        // This call makes the session a receiving one; runner() never makes it. Whether a test
        // calls carol() before or after sending therefore decides between direct delivery and a
        // waiting row.
        EXPECT_EQ(s->ReceiveNotifications(), 0) << s->ErrInfo().Description().toStdString();
        return s;
    }
    // What arrives at the session within the time (all of it once count have come).
    // A short bound only where nothing is to come; where notices are awaited, one for a busy machine.
    static QList<Notification> arrived(proxy::DataCenter& s, int count, int timeoutMs = 60000)
    {
        QList<Notification> got;
        QElapsedTimer timer;
        timer.start();
        // The loop ends at the count or at the time limit, whichever comes first. A count of 0
        // would return at once without looking, so tests that expect nothing ask for 1 with a
        // short limit.
        while (got.size() < count && timer.elapsed() < timeoutMs) {
            // Takes whatever is there in one go, so the result can exceed count: with count 1 and
            // two notices waiting it returns two, and the size checks in the tests notice the
            // extra one.
            got += s.TakeNotifications();
            if (got.size() < count)
                QThread::msleep(10);
        }
        return got;
    }
    // Read through the fixture because the server refuses this table to clients. The count comes
    // back as text, hence the comparisons with "0" and "1".
    QString stored() { return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM SYSTBLNOTICE")); }

    QString m_openssl;
    DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
};

TEST_F(Notifications, AMessageReachesTheRecipientsOpenClientFromItsSender)
{
    // Carol must be receiving before the message is sent, or it would be stored first.
    auto b = carol();
    auto a = runner();
    ASSERT_EQ(a->SendNotification(QStringLiteral("carol"), kAssigned), 0) << a->ErrInfo().Description().toStdString();
    const QList<Notification> got = arrived(*b, 1);
    ASSERT_EQ(got.size(), 1);
    // Taken from the session itself, since the account running the tests differs between machines.
    EXPECT_EQ(got[0].senderLogin, a->MyInfo()->LoginName().value());
    EXPECT_EQ(got[0].senderName, QStringLiteral("Runner"));
    EXPECT_EQ(got[0].text, kAssigned);
    EXPECT_TRUE(got[0].sentTime.toDate().ok());
    EXPECT_EQ(stored(), QStringLiteral("0")) << "a delivered message is not kept";
    // The recipient's calls go on as before, and nothing more arrives.
    Recordset rows;
    EXPECT_EQ(b->OpenRecordsetByString(rows, QStringLiteral("SELECT F_UID FROM TBLUSER")), 0);
    EXPECT_TRUE(arrived(*b, 1, 200).isEmpty());
}

TEST_F(Notifications, ARecipientWithoutASessionGetsItAtHisNextOne)
{
    auto a = runner();
    ASSERT_EQ(a->SendNotification(QStringLiteral("TESTHOST\\carol"), kAssigned), 0)
        << a->ErrInfo().Description().toStdString();
    EXPECT_EQ(stored(), QStringLiteral("1"));
    // The name is resolved to a user id when the message is sent, not when it is fetched.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_RECIPIENTID FROM SYSTBLNOTICE")), QString::number(kCarol));
    auto b = carol();
    const QList<Notification> got = arrived(*b, 1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].text, kAssigned);
    EXPECT_EQ(stored(), QStringLiteral("0")) << "taken by the session that showed it";
}

TEST_F(Notifications, AMessageOfATransactionGoesOutAtItsCommitAndNeverAfterARollback)
{
    auto b = carol();
    auto a = runner();
    ASSERT_EQ(a->BeginTrans(), 0);
    ASSERT_EQ(a->SendNotification(QStringLiteral("carol"), QStringLiteral("rolled back")), 0);
    ASSERT_EQ(a->RollbackTrans(), 0);
    ASSERT_EQ(a->BeginTrans(), 0);
    ASSERT_EQ(a->SendNotification(QStringLiteral("carol"), QStringLiteral("committed")), 0);
    // Must stand before the commit: it polls for 300 ms while the transaction is still open.
    EXPECT_TRUE(arrived(*b, 1, 300).isEmpty()) << "nothing before the commit";
    ASSERT_EQ(a->CommitTrans(), 0);
    // Asking for two keeps the poll going after the first notice until the time runs out, so a
    // late "rolled back" message would show up in the size.
    const QList<Notification> got = arrived(*b, 2);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].text, QStringLiteral("committed"));

    // A write that fails aborts the transaction: what it sent goes with it, and nothing more is sent.
    ASSERT_EQ(a->BeginTrans(), 0);
    ASSERT_EQ(a->SendNotification(QStringLiteral("carol"), QStringLiteral("aborted")), 0);
    // The missing table makes the write fail, and from here the transaction accepts no further
    // message until it is rolled back.
    EXPECT_EQ(a->Insert(QStringLiteral("TBLNOSUCHTABLE"), QStringLiteral("F_X"), QStringLiteral("1")), -1);
    EXPECT_EQ(a->SendNotification(QStringLiteral("carol"), QStringLiteral("after the failure")), -1);
    ASSERT_EQ(a->RollbackTrans(), 0);
    // A sender who logs out with his transaction open announces nothing either.
    ASSERT_EQ(a->BeginTrans(), 0);
    ASSERT_EQ(a->SendNotification(QStringLiteral("carol"), QStringLiteral("logged out")), 0);
    // Destroys the client with neither commit nor rollback called. The check that follows covers
    // this message and the aborted one together.
    a.reset();
    EXPECT_TRUE(arrived(*b, 1, 300).isEmpty());
    EXPECT_EQ(stored(), QStringLiteral("0"));
}

TEST_F(Notifications, UnknownRecipientsAndBadTextsAreRefused)
{
    auto a = runner();
    // A second carol in another domain makes the bare name ambiguous, so the cases meant to fail
    // on their text alone have to write TESTHOST\carol.
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME) "
                                                 "VALUES (8, 'OTHER', 'carol', 'Another Carol')")));
    const struct {
        const char* name;
        QString recipient;
        QString text;
        quint32 number;
    } cases[] = {
        {"nobody of that name", QStringLiteral("nobody"), kAssigned, kRecipientUnknown},
        {"an empty name", QString(), kAssigned, kRecipientUnknown},
        {"an inactive user", QStringLiteral("dave"), kAssigned, kRecipientUnknown},
        {"a name two domains share", QStringLiteral("carol"), kAssigned, kRecipientUnknown},
        {"a name with shell characters", QStringLiteral("carol; rm -rf ~ $(id) `id` | cat"), kAssigned,
         kRecipientUnknown},
        {"an empty text", QStringLiteral("TESTHOST\\carol"), QString(), kTextNotAcceptable},
        {"a text over its bound", QStringLiteral("TESTHOST\\carol"), QString(1001, u'x'), kTextNotAcceptable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a->SendNotification(c.recipient, c.text), -1) << c.name;
        EXPECT_EQ(quint32(a->ErrInfo().Number()), c.number) << c.name;
    }
    // No carol has a session here, so a message wrongly accepted would have left a row.
    EXPECT_EQ(stored(), QStringLiteral("0"));
    // The bound is inclusive: 1000 characters pass, while the 1001 in the table above are refused.
    EXPECT_EQ(a->SendNotification(QStringLiteral("OTHER\\carol"), QString(1000, u'y')), 0)
        << "the domain tells the two apart; a text of the bound's length passes";
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_RECIPIENTID FROM SYSTBLNOTICE")), QStringLiteral("8"));
}

TEST_F(Notifications, ALoginNameWithShellCharactersIsOnlyAName)
{
    const QString odd = QStringLiteral("o'neil; touch /tmp/quorvel-notice-$(id -u) `id` && echo");
    // The doubled quote is SQL's escape for a single one, so the stored login name equals odd
    // character for character. Change both together.
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME) VALUES "
                                                 "(9, 'TESTHOST', 'o''neil; touch /tmp/quorvel-notice-$(id -u) `id` && "
                                                 "echo', 'Odd Name')")));
    auto a = runner();
    ASSERT_EQ(a->SendNotification(odd, QStringLiteral("$(reboot) `halt`")), 0) << a->ErrInfo().Description().toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_RECIPIENTID FROM SYSTBLNOTICE")), QStringLiteral("9"));
    // The text comes back unchanged, with nothing in it expanded.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_TEXT FROM SYSTBLNOTICE")), QStringLiteral("$(reboot) `halt`"));
}

TEST_F(Notifications, AFloodFromOneSenderStaysWithinItsBound)
{
    auto b = carol();
    auto a = runner();
    int sent = 0;
    // The 30 attempts have to exceed kMessagesPerWindow for any refusal to occur, and the accepted
    // ones are counted to compare with it exactly.
    for (int i = 0; i < 30; ++i) {
        if (a->SendNotification(QStringLiteral("carol"), QStringLiteral("message %1").arg(i)) == 0)
            ++sent;
        else
            EXPECT_EQ(quint32(a->ErrInfo().Number()), kRateExceeded);
    }
    EXPECT_EQ(sent, datahost::NotificationCenter::kMessagesPerWindow);
    // A second session of the same user shares his bound.
    auto again = runner();
    // Refused although this session has sent nothing yet, because the count follows the user and
    // not the connection.
    EXPECT_EQ(again->SendNotification(QStringLiteral("carol"), QStringLiteral("one more")), -1);
    // Carol's client is first polled here, so the accepted messages have been waiting for her
    // until now and none of them may be lost.
    EXPECT_EQ(arrived(*b, sent).size(), sent);
}

TEST_F(Notifications, NoClientReadsOrWritesTheWaitingMessages)
{
    auto a = runner();
    // Carol has no session, so this leaves one real row for the refused calls to aim at.
    ASSERT_EQ(a->SendNotification(QStringLiteral("TESTHOST\\carol"), kAssigned), 0);
    Recordset rows;
    EXPECT_EQ(a->OpenRecordsetByString(rows, QStringLiteral("SELECT * FROM SYSTBLNOTICE")), -1);
    // The condition matches every row, so an accepted call would empty the table.
    EXPECT_EQ(a->Delete(QStringLiteral("SYSTBLNOTICE"), QStringLiteral("1 = 1")), -1);
    EXPECT_EQ(a->Insert(QStringLiteral("SYSTBLNOTICE"), QStringLiteral("F_RECIPIENTID, F_SENDERLOGIN, F_SENDERNAME, "
                                                                      "F_SENTTIME, F_TEXT"),
                        QStringLiteral("3, 'boss', 'The Boss', '01/01/2025', 'forged'")),
              -1);
    // One row shows that neither write took effect: a delete would have left 0, an insert 2.
    EXPECT_EQ(stored(), QStringLiteral("1"));
}

} // namespace

int main(int argc, char** argv)
{
    // Qt's event handling relies on an application object, so it is made before the tests and
    // outlives them.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
