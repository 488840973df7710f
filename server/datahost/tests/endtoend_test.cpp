// The data server end to end: sessions through the local socket with the client proxies, the
// caller identified by the socket's credentials, passwords, frames and the guard, writes and
// transactions, the token, a client that disappears in the middle of a transaction, many clients at
// once, and the program itself started on a fresh installation and stopped with SIGTERM.
#include "callgate.h"
#include "databaselock.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "frame.h"
#include "messagecodec.h"
#include "datacenterobject.h"

#include "calleridentity.h"
#include "namedmutex.h"
#include "passwordhash.h"
#include "objectactivator.h"
#include "rpcclient.h"
#include "tobservator.h"

#include "databaseconnection.h"
#include "db/connection.h"
#include "connectionsetup.h"
#include "firststart.h"
#include "schematool.h"
#include "installationsetup.h"
#include "proxy/datacenter.h"
#include "registrystore.h"
#include "tconninfo.h"
#include "tglobalsettings.h"

#ifdef QUORVEL_TEST_POSTGRES
#include "pgschematool.h"
#include "pgtestserver.h"
#include "postgresentry.h"
#endif

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

#include "timescale.h"

namespace {

using namespace qv;
using namespace qv::datahost::test;

// The fixtures' SQL and the expected texts write this id out as a literal 5, as in the owner row
// "5/1", the stamps "1/5" and the number head "EP5-". A change here has to be made in all of them.
constexpr qint32 kRunner = 5; // the account that runs the tests, as addCurrentAccount lists it

// The bound is for a busy machine: what is awaited comes in milliseconds on a quiet one.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // After the bound the condition is asked one last time, so a state reached during the last
        // pause still counts.
        if (timer.elapsed() > timeoutMs)
            return condition();
        QThread::msleep(10);
    }
    return true;
}

class EndToEndTest : public ::testing::Test {
protected:
    // The account and its read right are in the database before the server starts, so the first
    // login already finds them. The limits are handed over when the server is built here. A
    // derived fixture therefore sets them in its constructor, or in its own SetUp before it calls
    // this one.
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        // The runner reads everyone's records and changes his own (the refusals of others' are
        // the change rights', not the read scope's).
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QString::number(kRunner))));
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // The factory given to the server answers this same object each time it is asked.
        // m_observator is therefore the one the server works with, and a test can read its session
        // count directly.
        auto observator = m_fixture.makeObservator();
        m_observator = observator;
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; }, m_limits);
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
    }
    void TearDown() override { m_server->close(); }

    // A function that returns a value cannot use ASSERT, so a failed connection is only recorded
    // and the client is handed back all the same. The failure then shows again in the first call
    // made through it.
    std::shared_ptr<rpc::RpcClient> connectClient()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        const Status connected = client->connectLocal(m_server->socketPath());
        EXPECT_TRUE(connected.ok()) << connected.error().description.toStdString();
        return client;
    }
    // Each call opens a connection of its own, so two sessions in one test are two independent
    // clients to the server. Null comes back when the proxy could not be made, which is why tests
    // check the pointer before they use it.
    std::unique_ptr<proxy::DataCenter> session()
    {
        auto made = proxy::DataCenter::create(connectClient());
        EXPECT_TRUE(made.ok()) << made.error().description.toStdString();
        return made.ok() ? std::move(made).value() : nullptr;
    }
    // Logs in without a name or password, so the account is the one the socket reports. A refused
    // login is recorded as a failure but the session is still returned: a pointer that is not null
    // does not prove that the session is logged in.
    std::unique_ptr<proxy::DataCenter> loggedIn()
    {
        auto s = session();
        if (s) {
            EXPECT_EQ(s->Login(), 0) << s->ErrInfo().Description().toStdString();
        }
        return s;
    }
    // Inserts one row through the session, so that the server's stamps and rights apply, and
    // answers its key. The GUID goes in twice: as the value of F_OPPID and as the last argument,
    // which tells the server the key of the new record.
    static QString opportunity(proxy::DataCenter& s, const QString& name)
    {
        auto id = s.NewGUID();
        EXPECT_TRUE(id.ok());
        EXPECT_EQ(s.Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME"),
                           QStringLiteral("'%1', '%2'").arg(id.value(), name), id.value()),
                  0)
            << s.ErrInfo().Description().toStdString();
        return id.value();
    }

    // Members are destroyed in reverse order, so the server goes first, then the observator, and
    // the fixture with the database last. Moving this below m_server would take the database away
    // from under a server that still exists.
    DataHostFixture m_fixture;
    datahost::DataHostLimits m_limits;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<datahost::DataHostServer> m_server;
};

// The server under clients that never log in, and a client transaction left open.
class HostileEndToEndTest : public EndToEndTest {
protected:
    HostileEndToEndTest()
    {
        // Set in the constructor because GoogleTest runs it before SetUp, where the server is
        // built with these limits. A transaction idle for 700 ms is ended by the server, short
        // enough for a test to wait for.
        m_limits.transactionIdleMs = 700;
        // The same 8 MiB, 8,388,608 bytes, is what the flood test compares the server's peak with.
        // The two figures have to change together.
        m_limits.transport.totalBudget = 8 * 1024 * 1024;
    }
};

// One data server's calls in the database, bounded to one at a time, with a short wait for a place.
class GatedEndToEndTest : public EndToEndTest {
protected:
    GatedEndToEndTest()
    {
        // With a single place, one blocked call is enough to fill the gate, so the test needs no
        // crowd of clients to reach the bound.
        m_limits.maxDatabaseCalls = 1;
        m_limits.databaseCallWaitMs = 300;
        // The holder's transaction stays quiet while the reader waits out its 300 ms, and it must
        // still be there to commit afterwards. With 0 here the test finds it open.
        m_limits.transactionIdleMs = 0;
    }
};

// Places are taken in the order the calls came, a freed place goes to the first in line, and one
// that waited too long leaves the line without a place.
TEST(CallGate, FirstComeFirstServedAndABoundedWait)
{
    using namespace std::chrono_literals;
    // Both places are taken at once, since a free place needs no waiting even with a limit of 0
    // ms. The third call finds the gate full and gives up after its 100 ms. The check asks for
    // only 90 ms to leave room for the grain of the timers.
    datahost::CallGate gate(2);
    ASSERT_TRUE(gate.enter(0ms));
    ASSERT_TRUE(gate.enter(0ms));
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(gate.enter(100ms));
    EXPECT_GE(waited.elapsed(), 90);
    EXPECT_EQ(gate.waiting(), 0) << "a call that gave up is out of the line";

    std::mutex orderMutex;
    std::vector<int> order;
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i) {
        // A waiter whose time runs out returns without leave(), because it never got a place.
        // Giving one back would lower the count for somebody else's call.
        waiters.emplace_back([&, i] {
            if (!gate.enter(10s))
                return;
            {
                const std::lock_guard lock(orderMutex);
                // The number is noted while the place is still held. With leave() first, the next
                // waiter could note its own number earlier and the order checked below would
                // depend on chance.
                order.push_back(i);
            }
            gate.leave();
        });
        // The next comes only once this one is in line.
        ASSERT_TRUE(waitUntil([&] { return gate.waiting() == i + 1; }));
    }
    EXPECT_EQ(gate.running(), 2);
    // The main thread keeps its second place, so a single place goes round: it passes to waiter 0,
    // whose leave() passes it to waiter 1, and so on to waiter 3. Only one waiter runs at a time,
    // which makes the order {0, 1, 2, 3} certain. Giving back both places here would let two
    // waiters run side by side.
    gate.leave(); // handed on: the count stays
    ASSERT_TRUE(waitUntil([&] { return gate.waiting() == 0; }));
    // Given back only when the line is empty. From here on there is nobody to hand a place to, so
    // this call and the last waiter's leave() bring the count from 2 down to 0.
    gate.leave();
    for (auto& w : waiters)
        w.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(gate.running(), 0);

    // A bound of 0 means no bound: a hundred calls enter without one leaving, and none of them
    // waits.
    datahost::CallGate open(0);
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(open.enter(0ms));
}

// The one place is taken by a writer waiting for the lock of an open client transaction: another
// session's read is told the server is busy once its wait is up, while the transaction's own next
// calls, which hold no place, go on and end it; then everyone is served again.
TEST_F(GatedEndToEndTest, CallsBeyondTheBoundWaitAndATransactionNeverDoes)
{
    auto holder = loggedIn();
    auto writer = loggedIn();
    auto reader = loggedIn();
    ASSERT_TRUE(holder && writer && reader);
    // The row is inserted outside a transaction before the holder begins its own, so both sessions
    // see it and both later updates aim at the same row.
    const QString shared = QStringLiteral("F_OPPID = '%1'").arg(opportunity(*writer, QStringLiteral("shared")));
    ASSERT_EQ(holder->BeginTrans(), 0);
    ASSERT_EQ(holder->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'held'"), {}, shared), 0)
        << holder->ErrInfo().Description().toStdString();
    const datahost::CallGate* gate = m_server->callGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->running(), 0) << "an open transaction between its calls holds no place";

    // The start value -2 is neither success (0) nor refusal (-1), so a thread that never stored
    // its result is told apart from a failed update.
    std::atomic<int> written{-2};
    std::thread blocked([&] {
        written = writer->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'waited'"), {}, shared);
    });
    // The reader may start only once the writer has the place. Otherwise the reader could take it
    // first and be served at once. The writer cannot finish meanwhile, since the holder's open
    // transaction keeps it waiting.
    ASSERT_TRUE(waitUntil([&] { return gate->running() == 1; }));

    Recordset rs;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(reader->OpenRecordsetByString(rs, QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY")), -1);
    // The wait for a place is 300 ms. The check takes 280 ms so that a timer that is slightly
    // early does not fail it.
    EXPECT_GE(timer.elapsed(), 280);
    // The codes have their top bit set, so as signed 32-bit numbers they are negative. The cast
    // compares the bits with the hexadecimal form. This is the busy code that the token test
    // expects as well.
    EXPECT_EQ(quint32(reader->ErrInfo().Number()), 0x80040205u) << reader->ErrInfo().Description().toStdString();

    // This call succeeds while the writer still has the only place, which shows that a call inside
    // an open transaction does not ask the gate. If it did, holder and writer would wait for each
    // other until one of them timed out.
    ASSERT_EQ(holder->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPDESCRIPT = 'still mine'"), {}, shared), 0)
        << holder->ErrInfo().Description().toStdString();
    ASSERT_EQ(holder->CommitTrans(), 0) << holder->ErrInfo().Description().toStdString();
    // Joined before the result and the writer's ErrInfo are read, because until then the thread is
    // still using that session.
    blocked.join();
    EXPECT_EQ(written.load(), 0) << writer->ErrInfo().Description().toStdString();
    EXPECT_EQ(gate->running(), 0);
    ASSERT_EQ(reader->OpenRecordsetByString(rs, QStringLiteral("SELECT F_OPPNAME, F_OPPDESCRIPT FROM TBLOPPORTUNITY WHERE ") + shared), 0)
        << reader->ErrInfo().Description().toStdString();
    ASSERT_EQ(rs.recordCount(), 1);
    // The writer's update ran after the commit, so its name replaced 'held'. It set no other
    // column, so the holder's description is still there: both writes survived, one after the
    // other.
    EXPECT_EQ(rs.value(0, 0).displayText(), QStringLiteral("waited"));
    EXPECT_EQ(rs.value(0, 1).displayText(), QStringLiteral("still mine"));
}

TEST_F(EndToEndTest, CallerIsKnownFromTheSocketAndNothingWorksBeforeLogin)
{
    auto s = session();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->Logined());
    // The refusal can be read as a code before the first attempt to log in. The failed insert
    // below then gives it as text.
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x80040260u);
    EXPECT_EQ(s->Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID"), QStringLiteral("'X'")), -1);
    EXPECT_EQ(s->ErrInfo().Description(), QStringLiteral("Has not login the Data Center yet."));
    EXPECT_EQ(s->MyInfo(), nullptr);
    EXPECT_FALSE(s->NewGUID().ok()) << "NewGUID fails as a call before login";

    // Naming another account does not help a local caller.
    EXPECT_EQ(s->Login(QStringLiteral("alice")), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x800402C2u);

    ASSERT_EQ(s->Login(), 0) << s->ErrInfo().Description().toStdString();
    EXPECT_TRUE(s->Logined());
    // The successful login cleared the error that the refused login as another account had left.
    EXPECT_EQ(s->ErrInfo().Number(), 0);
    auto me = s->MyInfo();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->UID().value(), kRunner);
    // Both names are folded to lower case, so a difference of case between the stored name and the
    // system's does not matter.
    EXPECT_EQ(me->LoginName().value().toLower(), datahost::CallerIdentity::currentLoginName().toLower());
    EXPECT_FALSE(me->PermissionOn(3, 99, 1).ok());
    EXPECT_FALSE(s->SysDateTime().isEmpty());
}

TEST_F(EndToEndTest, PasswordUserRightAndWrongThreeTimes)
{
    auto hashed = datahost::PasswordHash::hash(QStringLiteral("open sesame"));
    ASSERT_TRUE(hashed.ok());
    auto c = m_fixture.connect();
    // The row is changed behind the server's back, through a connection of the fixture's. From now
    // on the password counts even for a caller known by the socket. The logins below leave the
    // name empty and give only the password.
    ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLUSER SET F_VALIDITYPSWD = 1, F_ULOGINPSWD = ?1 WHERE F_UID = 5"),
                           {Variant::fromString(hashed.value())})
                    .ok());

    // Failures are counted within a session. The first answers 0x800402BC and the third
    // 0x800402BD, and after that even the right password is refused here. The next session starts
    // afresh and gets in with it at once.
    auto wrong = session();
    EXPECT_EQ(wrong->Login({}, QStringLiteral("guess 1")), -1);
    EXPECT_EQ(quint32(wrong->ErrInfo().Number()), 0x800402BCu);
    EXPECT_EQ(wrong->Login({}, QStringLiteral("guess 2")), -1);
    EXPECT_EQ(wrong->Login({}, QStringLiteral("guess 3")), -1);
    EXPECT_EQ(quint32(wrong->ErrInfo().Number()), 0x800402BDu);
    EXPECT_EQ(wrong->Login({}, QStringLiteral("open sesame")), -1);
    EXPECT_FALSE(wrong->Logined());

    auto right = session();
    EXPECT_EQ(right->Login({}, QStringLiteral("open sesame")), 0) << right->ErrInfo().Description().toStdString();

    // The hash never travels to a client.
    Recordset rs;
    // Selecting all columns is allowed, but the password column is missing from the answer. A
    // negative index means that there is no such field, and the row itself does come.
    ASSERT_EQ(right->OpenRecordsetByString(rs, QStringLiteral("SELECT * FROM TBLUSER WHERE F_UID = 5")), 0);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_LT(rs.fieldIndex(u"F_ULOGINPSWD"), 0);
}

TEST_F(EndToEndTest, FramesWithTheThreeMacrosAndGuardedSelects)
{
    auto s = loggedIn();
    const QString first = opportunity(*s, QStringLiteral("first"));
    opportunity(*s, QStringLiteral("second"));
    auto c = m_fixture.connect();
    // This row of user 1 makes the counts differ. OppMine answers only the runner's two, while the
    // plain select and the report's detail answer all three, which the runner may read through the
    // right given in SetUp.
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_CREATORID) VALUES ('X', 'other', 1)")).ok());
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTORID, F_OPPID) VALUES ('A1', 5, '%1')").arg(first)).ok());

    Recordset rs;
    ASSERT_EQ(s->OpenRecordset(rs, QStringLiteral("OppMine")), 0) << s->ErrInfo().Description().toStdString();
    EXPECT_EQ(rs.recordCount(), 2);
    ASSERT_EQ(s->OpenRecordset(rs, QStringLiteral("TeamUsers")), 0);
    EXPECT_EQ(rs.recordCount(), 2) << "alice and the runner are in team 1";
    ASSERT_EQ(s->OpenRecordset(rs, QStringLiteral("OppActivities"), first), 0);
    EXPECT_EQ(rs.recordCount(), 1);
    // Repeats the read made last, with its parameter: again the one activity that belongs to the
    // first opportunity.
    ASSERT_EQ(s->Refresh(rs), 0);
    EXPECT_EQ(rs.recordCount(), 1);

    ASSERT_EQ(s->OpenRecordsetByString(rs, QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY ORDER BY F_OPPNAME")), 0);
    EXPECT_EQ(rs.recordCount(), 3);
    // The second statement makes the server refuse the whole text, including the harmless select
    // ahead of it. The recordset still holds the three rows of the read before.
    EXPECT_EQ(s->OpenRecordsetByString(rs, QStringLiteral("SELECT 1; DROP TABLE TBLUSER")), -1);
    EXPECT_NE(s->ErrInfo().Number(), 0);
    EXPECT_EQ(rs.recordCount(), 3) << "a refused read leaves the result set alone";
    // Asking for the password column by name is an error, unlike a select of all columns, which
    // just comes back without it.
    EXPECT_EQ(s->OpenRecordsetByString(rs, QStringLiteral("SELECT F_ULOGINPSWD FROM TBLUSER")), -1);

    Recordset groups;
    Recordset detail;
    ASSERT_EQ(s->GetReport(groups, detail, QStringLiteral("OppByCreator"), QStringLiteral("AllOpps")), 0);
    EXPECT_EQ(detail.recordCount(), 3);
    ASSERT_EQ(s->GetStatistic(rs, QStringLiteral("OppCount"), QStringLiteral("AllOpps")), 0);
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_GT(s->RecordReferenced(QStringLiteral("TBLOPPORTUNITY"), first), 0);
}

TEST_F(EndToEndTest, WritesWithStampsOwnerRowsAndRights)
{
    auto s = loggedIn();
    const QString id = opportunity(*s, QStringLiteral("deal"));
    // The insert named only the key and the name. The creator, the owner row in TBLACL and the
    // forecast row were added by the server for the logged-in user. They are read here through the
    // fixture, not through the session that wrote them.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_CREATORID FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(id)), QStringLiteral("5"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_UID || '/' || F_ISPRIMARY FROM TBLACL WHERE F_RECID = '%1'").arg(id)), QStringLiteral("5/1"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_UID FROM TBLOPPFORECAST WHERE F_OPPID = '%1'").arg(id)), QStringLiteral("5"));

    ASSERT_EQ(s->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'better deal'"), {},
                        QStringLiteral("F_OPPID = '%1'").arg(id)),
              0);
    // No condition is needed while the table has a single row. "1/5" means one change so far, made
    // by user 5.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_MDFCOUNT || '/' || F_MRMPSNID FROM TBLOPPORTUNITY")), QStringLiteral("1/5"));
    // The creator is a stamp of the server's, so a client's update that sets it is refused.
    EXPECT_EQ(s->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_CREATORID = 1"), {}, {}), -1);

    auto c = m_fixture.connect();
    // The record belongs to user 1, both by its creator and by its owner row. The runner can read
    // it but not change it. An update is refused with 0x80040271 and a deletion with 0x8004029F.
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_CREATORID) VALUES ('ALIEN', 'x', 1)")).ok());
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('ALIEN', 1, 1)")).ok());
    EXPECT_EQ(s->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'mine now'"), {}, QStringLiteral("F_OPPID = 'ALIEN'")), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x80040271u);
    EXPECT_EQ(s->Delete(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID = 'ALIEN'")), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x8004029Fu);
    EXPECT_EQ(s->DeleteEx(QStringLiteral("TBLOPPFORECAST"), {}), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x80040262u);

    ASSERT_EQ(s->Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTORID"), QStringLiteral("'ACT1', 5")), 0);
    ASSERT_EQ(s->Delete(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID = 'ACT1'")), 0)
        << s->ErrInfo().Description().toStdString();
    ASSERT_EQ(s->DeleteEx(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID = '%1'").arg(id)), 0)
        << s->ErrInfo().Description().toStdString();
    // Deleting the record took its rows in TBLACL along. The one opportunity left is 'ALIEN',
    // which the refused deletion did not touch.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = '%1'").arg(id)), QStringLiteral("0"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("1"));
}

TEST_F(EndToEndTest, TransactionsCommitOnceAndAnAbortedOneIsRefusedAtCommit)
{
    auto s = loggedIn();
    ASSERT_EQ(s->BeginTrans(), 0);
    // A second begin does not nest: the single commit below ends the transaction, and
    // InTransaction is false straight after it.
    ASSERT_EQ(s->BeginTrans(), 0);
    opportunity(*s, QStringLiteral("one"));
    EXPECT_TRUE(s->InTransaction());
    ASSERT_EQ(s->CommitTrans(), 0);
    EXPECT_FALSE(s->InTransaction());
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("1"));

    ASSERT_EQ(s->BeginTrans(), 0);
    opportunity(*s, QStringLiteral("two"));
    // The unknown column makes this insert fail, and the failure dooms the whole transaction. The
    // commit is refused with 0x800402BF, and the session stays in the transaction until the client
    // rolls back. The row 'two', inserted without an error, is lost with it.
    EXPECT_EQ(s->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_NOSUCHCOLUMN"), QStringLiteral("'Z', 1"), QStringLiteral("Z")), -1);
    EXPECT_EQ(s->CommitTrans(), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x800402BFu);
    EXPECT_TRUE(s->InTransaction());
    EXPECT_EQ(s->RollbackTrans(), 0);
    EXPECT_FALSE(s->InTransaction());
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT group_concat(F_OPPNAME) FROM TBLOPPORTUNITY")), QStringLiteral("one"));
}

TEST_F(EndToEndTest, TokenHeldTooLongMakesLoginBusy)
{
    // With the limits 2 and 150 the refused login has to last at least 250 ms, just under 2 × 150
    // = 300, before it is told that the server is busy.
    m_fixture.setTokenLimits(2, 150);
    ASSERT_TRUE(m_fixture.ok());
    auto first = loggedIn(); // the state object is loaded and the token exists
    auto token = observa::NamedMutex::open(QString::fromLatin1(observa::NamedMutex::kDbAccessMutexName));
    ASSERT_NE(token, nullptr);
    // The test takes the named mutex itself and so plays a holder that does not let go. The unlock
    // further down comes from the same thread.
    ASSERT_TRUE(token->tryLockFor(std::chrono::milliseconds(100)));
    auto s = session();
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(s->Login(), -1);
    EXPECT_GE(timer.elapsed(), 250);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x80040205u);
    token->unlock();
    // Being told busy does not spoil the session: the same one logs in as soon as the token is
    // free.
    EXPECT_EQ(s->Login(), 0);
}

TEST_F(EndToEndTest, DroppedClientRollsBackItsTransaction)
{
    {
        auto s = loggedIn();
        ASSERT_EQ(s->BeginTrans(), 0);
        opportunity(*s, QStringLiteral("never committed"));
        // The connection is cut without a commit, a roll-back or a logout, so ending the
        // transaction and the session is left entirely to the server.
        s->client()->disconnectFromServer();
    }
    // The server notices the lost connection in its own time. Reading the counts straight away
    // would race with its clean-up.
    ASSERT_TRUE(waitUntil([&] { return m_server->sessionCount() == 0; }));
    EXPECT_EQ(m_observator->sessionCount(), 0) << "the dropped session logged out";
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("0"));
    // The database is free for the next writer.
    auto next = loggedIn();
    opportunity(*next, QStringLiteral("after the drop"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("1"));
}

TEST_F(EndToEndTest, FiftyConcurrentSessionsLoseNothing)
{
    constexpr int kSessions = 50;
    constexpr int kWrites = 8;
    std::atomic<int> failures{0};
    // The first failed call's error, so that a failure under load says what went wrong.
    std::mutex firstMutex;
    QString firstFailure;
    // Called from many threads at once. The counter is atomic, but the text is not, so it is
    // written under the mutex. The session is null when not even the connection came about.
    const auto fail = [&](proxy::DataCenter* s, const QString& what) {
        ++failures;
        const std::lock_guard lock(firstMutex);
        if (firstFailure.isEmpty())
            firstFailure = what + QStringLiteral(": ") + (s ? s->ErrInfo().Description() : QString());
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kSessions; ++t) {
        threads.emplace_back([&, t] {
            rpc::RpcClient client;
            if (!client.connectLocal(m_server->socketPath()).ok()) {
                fail(nullptr, QStringLiteral("connect"));
                return;
            }
            // The proxy wants a shared pointer, but the client lives on this thread's stack, so
            // the deleter does nothing. The client is declared first and is therefore destroyed
            // last, after the proxy that still points to it.
            auto shared = std::shared_ptr<rpc::RpcClient>(&client, [](rpc::RpcClient*) {});
            auto made = proxy::DataCenter::create(shared);
            if (!made.ok() || made.value()->Login() != 0) {
                fail(made.ok() ? made.value().get() : nullptr, QStringLiteral("login"));
                return;
            }
            proxy::DataCenter& s = *made.value();
            for (int i = 0; i < kWrites; ++i) {
                // Thread 3 writes s3-0 to s3-7, so keys do not clash between threads. The dash
                // also keeps the read below apart: 's3-%' does not match the rows of thread 30,
                // such as s30-1.
                const QString name = QStringLiteral("s%1-%2").arg(t).arg(i);
                // Every other write inside a client transaction of its own.
                const bool inTransaction = i % 2 == 1;
                if (inTransaction && s.BeginTrans() != 0)
                    fail(&s, QStringLiteral("begin"));
                if (s.Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                             QStringLiteral("'%1', '%1', 5").arg(name))
                    != 0)
                    fail(&s, QStringLiteral("insert"));
                if (inTransaction && s.CommitTrans() != 0)
                    fail(&s, QStringLiteral("commit"));
                Recordset rs;
                // After write number i the thread must see exactly i + 1 rows of its own, whether
                // the row was written in a transaction, just committed, or without one.
                if (s.OpenRecordsetByString(rs, QStringLiteral("SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACTNAME LIKE 's%1-%'").arg(t)) != 0
                    || rs.recordCount() != i + 1)
                    fail(&s, QStringLiteral("read"));
            }
            s.Logout();
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0) << firstFailure.toStdString();
    // 50 sessions with 8 writes each make 400 rows. The second count repeats this with the
    // creator, so a row that was stored without its stamp shows as well.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")), QString::number(kSessions * kWrites));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY WHERE F_CREATORID = 5")),
              QString::number(kSessions * kWrites));
}

TEST_F(EndToEndTest, SecondServerOnTheSameDatabaseIsRefused)
{
    QV_SQLITE_ONLY("the single-server lock is the SQLite file's; servers share a database server");
    datahost::DataHostServer second;
    datahost::DataHostOptions options;
    // The second server gets a socket of its own, so the refusal can come only from the database
    // that both want, not from a socket already in use.
    options.socketPath = m_fixture.home() + QStringLiteral("/run/second.socket");
    EXPECT_FALSE(second.start(options, m_fixture.databasePath()).ok());
}

// The session's stored-file mover and numbering are sub-objects of the connection: a file goes up and
// comes back in blocks of 4096 bytes, and a number taken through one connection is not handed out
// through another.
TEST_F(EndToEndTest, FileFieldAndSerialNoThroughTheSocket)
{
    // The mover fills a field of an existing row, so the row has to be there before InitSaving
    // names it by its key. It starts with size 0.
    auto c = m_fixture.connect();
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FSIZE) VALUES ('E2E', 0)")).ok());
    auto client = connectClient();
    auto root = client->createObject(QStringLiteral("QUVO_DataServer.DataCenter"));
    ASSERT_TRUE(root.ok());
    ASSERT_EQ(client->call(root.value(), QStringLiteral("Login")).value().result.toLong().valueOr(-1), 0);
    // A member such as FileField answers the id of a further object on the same connection. Later
    // calls go to that id, not to the root.
    const auto object = [&](const char* member) {
        auto id = client->call(root.value(), QLatin1String(member));
        EXPECT_TRUE(id.ok());
        return rpc::ObjectId(id.value().result.toLong().valueOr(0));
    };
    const rpc::ObjectId file = object("FileField");
    // Answers -2 when the call itself failed, so a broken connection is not taken for a -1
    // answered by the server's object.
    const auto number = [&](rpc::ObjectId target, const char* method, rpc::Arguments args = {}) {
        auto answer = client->call(target, QLatin1String(method), args);
        EXPECT_TRUE(answer.ok()) << method;
        return answer.ok() ? answer.value().result.toLong().valueOr(-2) : -2;
    };

    // The pattern repeats after 253 bytes, which does not divide 4096. The blocks therefore begin
    // with different values (0, 48 and 96), and blocks that are swapped or sent twice show in the
    // comparison.
    QByteArray bytes(10000, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 253);
    ASSERT_EQ(number(file, "InitSaving", {Variant::fromString(QStringLiteral("TBLFILE")), Variant::fromString(QStringLiteral("E2E")),
                                         Variant::fromString(QStringLiteral("F_FDATA"))}),
              0);
    for (int at = 0; at < bytes.size(); at += 4096) {
        const QByteArray block = bytes.mid(at, 4096);
        // Save answers the total received so far, not the size of the block: 4096, then 8192, then
        // 10000. The last block carries only 1808 bytes.
        EXPECT_EQ(number(file, "Save", {Variant::fromBinary(block), Variant::fromLong(qint32(block.size()))}),
                  at + block.size());
    }
    ASSERT_EQ(number(file, "SubmitSaving"), 0);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = 'E2E'")), QStringLiteral("10000"));

    // Loading starts by answering the size of the stored file, here the 10000 bytes just
    // submitted.
    ASSERT_EQ(number(file, "InitLoading", {Variant::fromString(QStringLiteral("TBLFILE")), Variant::fromString(QStringLiteral("E2E")),
                                          Variant::fromString(QStringLiteral("F_FDATA"))}),
              10000);
    QByteArray loaded;
    QList<qint64> sizes;
    // Three rounds bring the file (4096 + 4096 + 1808 = 10000) and a fourth finds nothing left.
    // The bound of five keeps an IsLoading that stays true from looping for ever.
    for (int guard = 0; guard < 5; ++guard) {
        auto more = client->call(file, QStringLiteral("IsLoading"));
        ASSERT_TRUE(more.ok());
        if (!more.value().result.toBoolean().valueOr(false))
            break;
        // Load answers the length of the block and puts the bytes into its by-reference argument,
        // so the list has to be a variable that can be read after the call.
        rpc::Arguments args{rpc::Argument::ref()};
        auto answer = client->call(file, QStringLiteral("Load"), args);
        ASSERT_TRUE(answer.ok());
        sizes << answer.value().result.toLong().valueOr(-1);
        loaded += args.at(0).variant().binary();
    }
    EXPECT_EQ(sizes, (QList<qint64>{4096, 4096, 1808}));
    EXPECT_EQ(loaded, bytes);

    // Two connections of the same user numbering: every number once.
    auto second = connectClient();
    auto secondRoot = second->createObject(QStringLiteral("QUVO_DataServer.DataCenter"));
    ASSERT_TRUE(secondRoot.ok());
    ASSERT_EQ(second->call(secondRoot.value(), QStringLiteral("Login")).value().result.toLong().valueOr(-1), 0);
    auto secondNo = second->call(secondRoot.value(), QStringLiteral("SerialNo"));
    ASSERT_TRUE(secondNo.ok());
    const rpc::ObjectId numbers[2] = {object("SerialNo"), rpc::ObjectId(secondNo.value().result.toLong().valueOr(0))};
    rpc::RpcClient* clients[2] = {client.get(), second.get()};
    QList<qint32> tails;
    // Both connections peep before either of them uses its number. In the first round they get 1
    // and 2, so a number shown to one connection is already kept from the other. After both have
    // counted up, the next rounds give 3 and 4, then 5 and 6.
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 2; ++k) {
            rpc::Arguments args{Variant::fromString(QStringLiteral("F_EPNO")), rpc::Argument::ref(), rpc::Argument::ref()};
            auto answer = clients[k]->call(numbers[k], QStringLiteral("Peep"), args);
            ASSERT_TRUE(answer.ok());
            ASSERT_EQ(answer.value().result.toLong().valueOr(-1), 0);
            // The head ends with the user's id and a dash, and the running number comes apart from
            // it in the third argument. Blanks around the head are dropped before the comparison.
            EXPECT_EQ(args.at(1).variant().displayText().trimmed(), QStringLiteral("EP5-"));
            tails << args.at(2).variant().toLong().valueOr(-1);
        }
        for (int k = 0; k < 2; ++k) {
            auto used = clients[k]->call(numbers[k], QStringLiteral("Increase"), rpc::Arguments{Variant::fromString(QStringLiteral("F_EPNO"))});
            ASSERT_TRUE(used.ok());
            EXPECT_EQ(used.value().result.toLong().valueOr(-1), 0);
        }
    }
    EXPECT_EQ(tails, (QList<qint32>{1, 2, 3, 4, 5, 6}));
}

// Expense report numbers through the socket: the client only peeps, the insert that carries the
// peeped number uses it, a rolled-back insert skips it, a copy takes one of its own and a second
// report with a number already used is refused.
TEST_F(EndToEndTest, ExpenseReportNumbersAreUsedOnce)
{
    auto s = loggedIn();
    ASSERT_TRUE(s);
    auto numbers = s->SerialNo();
    ASSERT_TRUE(numbers);
    // Sets the runner's next number to 7, which gives the sequence below a known start.
    ASSERT_EQ(numbers->Reset(QStringLiteral("F_EPNO"), 7, 1), 0);
    // Puts head and tail together as the report carries them, the tail filled up to three digits:
    // "EP5-" and 7 make "EP5-007".
    const auto peep = [&]() {
        QString head;
        qint32 tail = 0;
        EXPECT_EQ(numbers->Peep(QStringLiteral("F_EPNO"), head, tail), 0);
        return head.trimmed() + QStringLiteral("%1").arg(tail, 3, 10, QLatin1Char('0'));
    };
    // Each report gets a new key, so a refusal can be put down to the number alone. The answer is
    // the insert's own code, and the key is passed out only when the caller asks for it.
    const auto report = [&](const QString& no, QString* key = nullptr) {
        auto id = s->NewGUID();
        EXPECT_TRUE(id.ok());
        if (key)
            *key = id.value();
        return s->Insert(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID,F_EPREQID,F_EPNO,F_EPTITLE"),
                         QStringLiteral("'%1',%2,'%3','Trip'").arg(id.value()).arg(kRunner).arg(no), id.value());
    };
    const auto count = [&](const QString& no) {
        return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLEXPNSRPT WHERE F_EPNO = '%1'").arg(no));
    };

    // The head carries the user, so that one index keeps every user's numbers apart.
    QString first;
    EXPECT_EQ(peep(), QStringLiteral("EP5-007"));
    EXPECT_EQ(peep(), QStringLiteral("EP5-007")) << "a peep alone uses nothing";
    ASSERT_EQ(report(QStringLiteral("EP5-007"), &first), 0) << s->ErrInfo().Description().toStdString();
    // The insert that carried 007 has used it up without a separate call to count on. That is why
    // the same peep now answers 008.
    EXPECT_EQ(peep(), QStringLiteral("EP5-008"));
    ASSERT_EQ(report(QStringLiteral("EP5-008")), 0) << s->ErrInfo().Description().toStdString();

    // Number 009 is peeped before the transaction begins. The roll-back takes the report away but
    // does not give the number back, so the next peep is 010.
    EXPECT_EQ(peep(), QStringLiteral("EP5-009"));
    ASSERT_EQ(s->BeginTrans(), 0);
    ASSERT_EQ(report(QStringLiteral("EP5-009")), 0) << s->ErrInfo().Description().toStdString();
    ASSERT_EQ(s->RollbackTrans(), 0);
    EXPECT_EQ(count(QStringLiteral("EP5-009")), QStringLiteral("0"));
    EXPECT_EQ(peep(), QStringLiteral("EP5-010")) << "the rolled-back number is skipped, never handed out again";
    ASSERT_EQ(report(QStringLiteral("EP5-010")), 0) << s->ErrInfo().Description().toStdString();

    // The client picks the copy's key but gives no number. The server takes the next one, 011, by
    // itself and records the runner as requester and creator: "EP5-011/5/5".
    QString copy = s->NewGUID().value();
    ASSERT_EQ(s->Duplicate(16, first, copy), 0) << s->ErrInfo().Description().toStdString();
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_EPNO, F_EPREQID, F_CREATORID FROM TBLEXPNSRPT WHERE F_EPID = '%1'").arg(copy)),
              QStringLiteral("EP5-011/5/5"));
    EXPECT_EQ(peep(), QStringLiteral("EP5-012")) << "the copy's number is taken";

    // The number lies behind the counter by now, but a client is free to send any text. The insert
    // is refused and the count stays at one.
    EXPECT_EQ(report(QStringLiteral("EP5-008")), -1) << "a forged second EP5-008";
    EXPECT_EQ(count(QStringLiteral("EP5-008")), QStringLiteral("1"));
    EXPECT_EQ(report(QStringLiteral("ep5-008")), -1) << "numbers are told apart without regard to case";
    EXPECT_EQ(count(QStringLiteral("EP5-011")), QStringLiteral("1"));
}

// Network clients: TLS, a login name and the password, whatever the user's row says.
TEST_F(EndToEndTest, RecycleBinThroughTheSocket)
{
    // The runner discards his own approved reports and manages the bin.
    auto c = m_fixture.connect();
    ASSERT_TRUE(c->executeScript(QStringLiteral(
                                     "UPDATE TBLUSER SET F_AMODULEAUTH = 65536 WHERE F_UID = 5;"
                                     "UPDATE TBLRECAUTH_U SET F_ARECAUTH = 16 WHERE F_UID = 5 AND F_RECTYPEIDX = 16;"
                                     "INSERT INTO TBLEXPNSRPT (F_EPID, F_AUDITSTIDX, F_CREATORID) VALUES ('E1', 2, 5);"))
                    .ok());
    auto s = loggedIn();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Abandon(QStringLiteral("TBLOPPORTUNITY"), {}), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x80040278u);
    // A report that has not been abandoned cannot be destroyed. The same call succeeds further
    // down, once the report is in the bin.
    EXPECT_EQ(s->Destroy(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID = 'E1'")), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x800402ACu);

    ASSERT_EQ(s->Abandon(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID = 'E1'")), 0)
        << s->ErrInfo().Description().toStdString();
    // Goes through the whole cycle: into the bin, back out with the flag at 0 again, in once more,
    // and only then gone for good.
    ASSERT_EQ(s->Recover(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID = 'E1'")), 0);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_ABANDONED + 0 FROM TBLEXPNSRPT")), QStringLiteral("0"));
    ASSERT_EQ(s->Abandon(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID = 'E1'")), 0);
    ASSERT_EQ(s->Destroy(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID = 'E1'")), 0)
        << s->ErrInfo().Description().toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLEXPNSRPT")), QStringLiteral("0"));
}

// A long read's rows come ahead of its answer in parts while the server reads them; the client holds
// exactly the rows the database answers, for a select and its refresh.
class RowsAheadEndToEndTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, which builds the server with these limits. At 2048
        // bytes even a modest result is cut into several parts.
        m_limits.transport.rowPartBytes = 2048;
        EndToEndTest::SetUp();
    }
};

TEST_F(RowsAheadEndToEndTest, ALongReadArrivesWholeAndInOrder)
{
    // The client is kept apart from the session because the test later asks it how many parts the
    // last call brought.
    auto client = connectClient();
    auto made = proxy::DataCenter::create(client);
    ASSERT_TRUE(made.ok()) << made.error().description.toStdString();
    auto s = std::move(made).value();
    ASSERT_EQ(s->Login(), 0) << s->ErrInfo().Description().toStdString();
    // The names differ in length by up to 22 letters, so the cuts between parts fall at different
    // places within the rows. No name occurs twice, since the pair of remainders repeats only
    // after 37 × 23 = 851 rows.
    for (int i = 0; i < 400; ++i)
        (void)opportunity(*s, QStringLiteral("Deal %1 %2").arg(i % 37).arg(QString(i % 23, QLatin1Char('x'))));
    // The key as second sort field makes the order complete. Otherwise the session's read and the
    // fixture's own could answer equal names in a different order and still both be right.
    const QString select = QStringLiteral("SELECT F_OPPID, F_OPPNAME FROM TBLOPPORTUNITY ORDER BY F_OPPNAME, F_OPPID");
    const auto shown = [](const Recordset& rows) {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.value(r, 0).displayText() + u'/' + rows.value(r, 1).displayText();
        return out.join(u',');
    };
    Recordset rows;
    ASSERT_EQ(s->OpenRecordsetByString(rows, select), 0) << s->ErrInfo().Description().toStdString();
    EXPECT_EQ(rows.recordCount(), 400);
    EXPECT_EQ(shown(rows), m_fixture.rows(select));
    if (m_fixture.backend() == db::Backend::Sqlite) {
        // The keys alone are 400 × 36 = 14,400 characters, more than seven parts of 2048 bytes.
        // The number is read right after the select because it belongs to the last call.
        EXPECT_GT(client->lastCallParts(), 5) << "read in parts";
    }
    Recordset again;
    // The recordset passed in is empty, so the query that is repeated comes from the session and
    // not from the recordset.
    ASSERT_EQ(s->Refresh(again), 0) << s->ErrInfo().Description().toStdString();
    EXPECT_EQ(again, rows);
    // A read that fails sends nothing to keep, and the next one is whole again.
    Recordset refused;
    EXPECT_NE(s->OpenRecordsetByString(refused, QStringLiteral("SELECT F_NOSUCH FROM TBLOPPORTUNITY")), 0);
    Recordset after;
    ASSERT_EQ(s->OpenRecordsetByString(after, select), 0) << s->ErrInfo().Description().toStdString();
    EXPECT_EQ(after, rows);
}

TEST(DataHostNetwork, NetworkLoginNeedsNameAndPasswordInsideTls)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        GTEST_SKIP() << "the openssl program is not installed, so no test certificate can be made";
    DataHostFixture fixture;
    ASSERT_TRUE(fixture.ok()) << fixture.error().description.toStdString();
    const QString cert = fixture.serverCertificate();
    ASSERT_TRUE(fixture.makeServerCertificate(openssl, QStringLiteral("localhost")));

    auto observator = fixture.makeObservator();
    datahost::DataHostServer server([observator] { return observator; });
    // The server is started with its network side. The port is then asked from the server instead
    // of being fixed in the test, so it cannot clash with one in use.
    ASSERT_TRUE(fixture.startServer(server, true).ok());
    ASSERT_NE(server.tlsPort(), 0);

    const auto connect = [&] {
        auto client = std::make_shared<rpc::RpcClient>();
        // The clients connect to the name the certificate was made for and get the path of that
        // certificate in their settings.
        const Status connected = client->connectTls(QStringLiteral("localhost"), server.tlsPort(), rpc::TlsClientSettings{cert, true});
        EXPECT_TRUE(connected.ok()) << connected.error().description.toStdString();
        auto made = proxy::DataCenter::create(client);
        EXPECT_TRUE(made.ok());
        return std::move(made).value();
    };
    // A network connection has no socket credentials, so a login without a name is refused with a
    // code of its own and does not count as a wrong password. The three failures are alice, carol
    // and TESTHOST\carol: they add up over different names, because it is the connection that
    // counts them.
    auto s = connect();
    EXPECT_EQ(s->Login(), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x800402BEu);
    EXPECT_EQ(s->Login(QStringLiteral("alice"), QString()), -1) << "a user without a stored password cannot log in remotely";
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x800402BCu);
    EXPECT_EQ(s->Login(QStringLiteral("carol"), QStringLiteral("not it")), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x800402BCu);
    EXPECT_EQ(s->Login(QStringLiteral("TESTHOST\\carol"), QStringLiteral("nor this")), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x800402BDu) << "the third failed password of this connection";

    // A new connection starts its count afresh, so carol gets in although her failed attempts
    // ended the other one's chances.
    auto t = connect();
    ASSERT_EQ(t->Login(QStringLiteral("carol"), kCarolPassword), 0) << t->ErrInfo().Description().toStdString();
    EXPECT_EQ(t->MyInfo()->UID().value(), kCarol);
    server.close();
}

// A client that finds no data server on the local socket starts the program and waits for it; the
// program serves the installation's default entry and ends with its last client.
TEST(DataHostProgram, StartedOnDemandAndEndsWithItsLastClient)
{
    DataHostFixture fixture;
    ASSERT_TRUE(fixture.ok()) << fixture.error().description.toStdString();
    fixture.addCurrentAccount();
    const QString socket = fixture.home() + QStringLiteral("/run/demand.socket");
    // The activator and the program's command line have to name the same socket. Otherwise the
    // client would wait on one that the program does not open.
    rpc::ActivationSettings settings;
    settings.socketPath = socket;
    settings.launcherProgram = QStringLiteral(QUORVEL_DATAHOST_PROGRAM);
    settings.launcherArguments = {QStringLiteral("--socket"), socket, QStringLiteral("--exit-when-idle")};
    const rpc::ObjectActivator activator(settings);
    {
        auto made = proxy::DataCenter::create(activator);
        ASSERT_TRUE(made.ok()) << made.error().description.toStdString();
        ASSERT_EQ(made.value()->Login(), 0) << made.value()->ErrInfo().Description().toStdString();
        EXPECT_EQ(made.value()->MyInfo()->UID().value(), kRunner);
        made.value()->client()->disconnectFromServer();
    }
    rpc::RpcClient probe;
    // Success here is a failed connection: the program is gone once nothing answers on its socket.
    EXPECT_TRUE(waitUntil([&] { return !probe.connectLocal(socket, 200).ok(); }, 15000))
        << "the program still answers after its last client left";
    // The lock it held on the file is free again.
    if (fixture.backend() == db::Backend::Sqlite) {
        // The lock may come free slightly later than the socket, as the process is still ending,
        // so it is tried repeatedly, each time without waiting. Only a database in a file has such
        // a lock.
        QLockFile lock(datahost::DatabaseLock::lockFilePath(fixture.databasePath()));
        EXPECT_TRUE(waitUntil([&] { return lock.tryLock(0); }, 5000));
    }
}

// QUORVEL_HOME at a folder of the test's for as long as it lives, as it was afterwards (also when
// an assertion ends the test early).
class ScopedHome {
public:
    explicit ScopedHome(const QString& path)
        : m_old(qgetenv("QUORVEL_HOME")), m_had(qEnvironmentVariableIsSet("QUORVEL_HOME"))
    {
        qputenv("QUORVEL_HOME", path.toUtf8());
    }
    // An empty old value does not tell whether the variable was empty or missing, because qgetenv
    // answers the same for both. The flag decides between putting it back and removing it.
    ~ScopedHome()
    {
        if (m_had)
            qputenv("QUORVEL_HOME", m_old);
        else
            qunsetenv("QUORVEL_HOME");
    }
    // A copy would restore the variable a second time, perhaps while the first object is still
    // meant to be in force.
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    QByteArray m_old;
    bool m_had;
};

// The program started on the home given, and the first administrator's sign-in through its socket
// (it answers within the time given); SIGTERM then ends it with code 0.
void startProgram(QProcess& program, const QString& home, const QStringList& arguments,
                  QProcess::ProcessChannelMode channels)
{
    // The home is set for the child process only, and the test's own environment stays as it is.
    // Code that runs inside the test needs ScopedHome instead.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEL_HOME"), home);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(channels);
    program.start(QStringLiteral(QUORVEL_DATAHOST_PROGRAM), arguments);
}

void signInAsFirstAdministratorAndStop(QProcess& program, const QString& socket, int waitMs)
{
    ASSERT_TRUE(program.waitForStarted());
    auto client = std::make_shared<rpc::RpcClient>();
    // The socket appears only when the program has finished preparing its database, so the
    // connection is tried until it works. The client that got through is the one used for the
    // session.
    ASSERT_TRUE(waitUntil([&] { return client->connectLocal(socket, 500).ok(); }, waitMs));
    auto made = proxy::DataCenter::create(client);
    ASSERT_TRUE(made.ok()) << made.error().description.toStdString();
    ASSERT_EQ(made.value()->Login(), 0) << made.value()->ErrInfo().Description().toStdString();
    // On a home of its own the account that runs the test is the first administrator with id 1,
    // not the user the fixture adds.
    EXPECT_EQ(made.value()->MyInfo()->UID().value(), 1);
    client->disconnectFromServer();
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(15000));
    // A process that SIGTERM kills outright is reported as a crash. A normal exit therefore shows
    // that the program caught the signal and ended by itself, and only then does the exit code
    // mean anything.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// The program on a fresh installation: --create builds the database and binds the first
// administrator to the account that started it; SIGTERM ends it cleanly.
TEST(DataHostProgram, FirstStartCreatesTheDatabaseAndItsAdministrator)
{
    // Declared before the process, so that the folder is removed only after the process object is
    // gone.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString socket = home.filePath(QStringLiteral("run/dh.socket"));
    QProcess program;
    startProgram(program, home.path(),
                 {QStringLiteral("--database"), home.filePath(QStringLiteral("sales.db")), QStringLiteral("--create"),
                  QStringLiteral("--socket"), socket},
                 QProcess::ForwardedErrorChannel);
    signInAsFirstAdministratorAndStop(program, socket, 30000);
}

// A database an earlier version left, some steps behind: the program started without --create
// brings it up to date before it serves, and its user signs in as before; a file that records no
// step and a database newer than the program are refused with what to do, and left as they were.
TEST(DataHostProgram, AnEarlierDatabaseIsBroughtUpToDateWhenTheServerStarts)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString file = home.filePath(QStringLiteral("sales.db"));
    auto tool = schema::SchemaTool::serverSchema();
    ASSERT_TRUE(tool.ok()) << tool.error().description.toStdString();
    const QList<schema::SchemaStep>& steps = tool.value().steps();
    ASSERT_GT(steps.size(), 3);
    // The version of the last step that is kept. With 10 steps, for example, the first 7 are
    // applied and the last of them has index 10 - 4 = 6. The check above for more than 3 steps
    // keeps the index from going below 0.
    const int earlier = steps.at(steps.size() - 4).version;
    {
        const auto built = schema::SchemaTool(steps.mid(0, steps.size() - 3)).apply(file);
        ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
        // The administrator is added while the schema is still the earlier one, so signing in
        // later also proves that his row survived the remaining steps.
        const auto admin =
            datahost::FirstStart::ensureFirstAdministrator(file, datahost::CallerIdentity::currentLoginName());
        ASSERT_TRUE(admin.ok()) << admin.error().description.toStdString();
    }
    // Opens a connection for each question and closes it on return, so the test holds nothing open
    // on the file while the program works on it.
    const auto read = [&file](const QString& sql) {
        db::Connection::Options options;
        options.path = file;
        auto c = db::Connection::open(options);
        return c.ok() ? c.value()->queryValue(sql).value().displayText() : QString();
    };
    ASSERT_EQ(read(QStringLiteral("SELECT MAX(F_VERSION) FROM SYSSCHEMAVERSION")), QString::number(earlier));

    const QString socket = home.filePath(QStringLiteral("run/dh.socket"));
    QProcess program;
    startProgram(program, home.path(), {QStringLiteral("--database"), file, QStringLiteral("--socket"), socket},
                 QProcess::MergedChannels);
    signInAsFirstAdministratorAndStop(program, socket, 60000);
    // Read after the program has ended, so the log is complete. The channels were merged, so it
    // does not matter which of the two carries the line.
    const QString log = QString::fromLocal8Bit(program.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("bringing %1 up to date from schema step %2 to %3")
                                 .arg(file)
                                 .arg(earlier)
                                 .arg(tool.value().latestVersion())))
        << log.toStdString();
    EXPECT_EQ(read(QStringLiteral("SELECT MAX(F_VERSION) FROM SYSSCHEMAVERSION")),
              QString::number(tool.value().latestVersion()));
    // One row for each step: the three missing ones were added, and the earlier ones were neither
    // repeated nor lost.
    EXPECT_EQ(read(QStringLiteral("SELECT COUNT(*) FROM SYSSCHEMAVERSION")), QString::number(steps.size()));

    // Refusals, each on a file of its own, through the first-start work the program does.
    const ScopedHome scoped(home.path());
    // An empty statement marks the newer database. That case needs the complete schema first and
    // then a version that is worked out from it.
    const struct {
        const char* name;
        QString make;
        QString says;
    } refusals[] = {
        {"no database of this system", QStringLiteral("CREATE TABLE NOTES (F_TEXT TEXT)"),
         QStringLiteral("records no schema step); DataHost --create --database FILE (with a new file) builds one.")},
        {"newer than the program", QString(),
         QStringLiteral("newer than this program's %1").arg(tool.value().latestVersion())},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        const QString other = home.filePath(QString::fromLatin1(r.name).replace(u' ', u'-') + QStringLiteral(".db"));
        {
            if (r.make.isEmpty()) {
                ASSERT_TRUE(tool.value().apply(other).ok());
            }
            db::Connection::Options options;
            options.path = other;
            options.create = true;
            auto c = db::Connection::open(options);
            ASSERT_TRUE(c.ok());
            // Records one step more than the program knows: the version becomes the highest plus
            // 1, so the file passes for one of a later program.
            const QString change = r.make.isEmpty()
                ? QStringLiteral("INSERT INTO SYSSCHEMAVERSION (F_VERSION, F_NAME, F_CHECKSUM, "
                                 "F_APPLIEDTIME) SELECT MAX(F_VERSION) + 1, 'later', 'x', "
                                 "MAX(F_APPLIEDTIME) "
                                 "FROM SYSSCHEMAVERSION")
                : r.make;
            ASSERT_TRUE(c.value()->execute(change).ok()) << change.toStdString();
        }
        // The inner block above has closed the connection by now, so the bytes read are the file
        // as the refusal will find it.
        const auto bytes = [&other] {
            QFile f(other);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = bytes();
        datahost::DataHostOptions options;
        options.databaseFile = other;
        const auto prepared = datahost::FirstStart::prepare(options, {});
        ASSERT_FALSE(prepared.ok());
        EXPECT_TRUE(prepared.error().description.contains(r.says)) << prepared.error().description.toStdString();
        // Compares the whole file, not just its tables. The plain truth check also keeps a failure
        // from printing two databases into the log.
        EXPECT_TRUE(bytes() == before) << "left as it was";
    }
}

#ifdef QUORVEL_TEST_POSTGRES
// On a PostgreSQL entry the first start applies the schema to the database its administrator made
// and adds the first administrator; no lock file is asked for, and a second start changes nothing.
// A database on the test server as the README asks its administrator to make it: the data server's
// login owns it and is a member of the client roles (the write role a member of the read role), and
// the installation of QUORVEL_HOME has its entry, written by DataHost --add-connection (peer login
// on the socket). Answers the database's (and the entry's) name.
Result<QString> ownedDatabaseWithEntry(pg::testing::PgTestServer& server, const QString& label)
{
    // Writes its entry into the installation that QUORVEL_HOME names, so the caller needs a
    // ScopedHome in force before this call. The first step that fails ends the function with that
    // step's error.
    const auto name = server.createDatabase(label);
    if (!name.ok())
        return name.error();
    {
        auto admin = pg::PgConnection::open(server.options(name.value()));
        if (!admin.ok())
            return admin.error();
        const QString login = QStringLiteral("\"%1\"").arg(pg::testing::PgTestServer::peerRole());
        // Roles belong to the whole server and not to one database, so an earlier test may have
        // made them already. The duplicate is swallowed, which lets the function run more than
        // once on the same server.
        const Status made = admin.value()->executeScript(
            QStringLiteral("DO $$ BEGIN CREATE ROLE quorvel_client_read NOLOGIN; "
                           "EXCEPTION WHEN duplicate_object THEN NULL; END $$; "
                           "DO $$ BEGIN CREATE ROLE quorvel_client_write NOLOGIN; "
                           "EXCEPTION WHEN duplicate_object THEN NULL; END $$; "
                           "GRANT quorvel_client_read TO quorvel_client_write; "
                           "GRANT quorvel_client_read TO %2; GRANT quorvel_client_write TO %2; "
                           "ALTER DATABASE %1 OWNER TO %2")
                .arg(name.value(), login));
        if (!made.ok())
            return made.error();
    }
    datahost::ConnectionSetupOptions add;
    add.name = name.value();
    add.host = server.socketFolder();
    add.port = server.port();
    add.database = name.value();
    const auto written = datahost::ConnectionSetup::add(add, {});
    if (!written.ok())
        return written.error();
    return name.value();
}

// The entry ownedDatabaseWithEntry wrote, as the data server reads it.
bool loadEntry(config::TConnInfo& entry, const QString& name)
{
    config::TGlobalSettings settings(QStringLiteral("test"), registry::RegistryStore::standard());
    // The entry is read through the settings, so they are loaded first. If that fails, the entry
    // is left alone and the answer is false.
    return settings.LoadFromReg().ok() && entry.LoadFromReg(settings, name).ok();
}

TEST(DataHostProgram, FirstStartOnADatabaseServerAppliesTheSchemaAndAddsTheAdministrator)
{
    QV_REQUIRE_PG_SERVER(server);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ScopedHome scoped(home.path());
    const auto name = ownedDatabaseWithEntry(*server, QStringLiteral("firststart"));
    ASSERT_TRUE(name.ok()) << name.error().description.toStdString();
    config::TConnInfo entry(QStringLiteral("test"), registry::RegistryStore::standard());
    ASSERT_TRUE(loadEntry(entry, name.value()));

    datahost::DataHostOptions options;
    options.entryName = name.value();
    options.create = true;
    int locks = 0;
    // Stands in for the lock of a database file. It would grant any lock and only counts the
    // requests, and the count must still be 0 after two starts.
    const auto lockTaker = [&locks](const QString&) {
        ++locks;
        return Status();
    };
    QString served;
    const auto prepared = datahost::FirstStart::prepare(options, lockTaker, &served);
    ASSERT_TRUE(prepared.ok()) << prepared.error().description.toStdString();
    EXPECT_TRUE(prepared.value().isEmpty());
    // The ready line names the database on its server.
    EXPECT_EQ(served, QStringLiteral("PostgreSQL database \"%1\" on the socket in %2 (port %3)")
                          .arg(name.value(), server->socketFolder())
                          .arg(server->port()));
    // The same options, creation included, on a database that is already built. The single user
    // counted below shows that no second administrator was added.
    const auto again = datahost::FirstStart::prepare(options, lockTaker);
    ASSERT_TRUE(again.ok()) << again.error().description.toStdString();
    EXPECT_EQ(locks, 0);

    std::unique_ptr<db::Database> c;
    QString database;
    ASSERT_TRUE(server::ConnectDatabase(c, server::ConnectionEntry::from(entry), 3, database).ok());
    auto users = c->query(QStringLiteral("SELECT F_UID, F_ULOGINNAME FROM TBLUSER WHERE F_UID > 0"));
    ASSERT_TRUE(users.ok()) << users.error().description.toStdString();
    ASSERT_EQ(users.value().recordCount(), 1);
    EXPECT_EQ(users.value().value(0, 1).displayText(), datahost::CallerIdentity::currentLoginName());
    // The administrator keeps every cell of the account record type.
    EXPECT_NE(c->queryValue(QStringLiteral("SELECT F_ARECAUTH FROM TBLRECAUTH_U WHERE F_UID = 1 AND F_RECTYPEIDX = 1"))
                  .value()
                  .toLong()
                  .valueOr(0),
              0);
}

// The same on a database server: a schema some steps behind gets them when the server starts
// without --create; a database with no schema of this system is refused with the command that
// builds it, and nothing is made in it.
TEST(DataHostProgram, AnEarlierDatabaseOnADatabaseServerIsBroughtUpToDateWhenTheServerStarts)
{
    QV_REQUIRE_PG_SERVER(server);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ScopedHome scoped(home.path());
    auto tool = schema::SchemaTool::serverSchema();
    ASSERT_TRUE(tool.ok()) << tool.error().description.toStdString();
    const QList<schema::SchemaStep>& steps = tool.value().steps();
    // Answers -1 when the database cannot be reached or read, which keeps that apart from 0, the
    // answer for a database without a schema.
    const auto version = [&](const QString& database) {
        auto c = pg::PgConnection::open(server->options(database));
        if (!c.ok())
            return -1;
        auto v = schema::PgSchemaTool::currentVersion(*c.value());
        return v.ok() ? v.value() : -1;
    };

    const auto empty = ownedDatabaseWithEntry(*server, QStringLiteral("noschema"));
    ASSERT_TRUE(empty.ok()) << empty.error().description.toStdString();
    datahost::DataHostOptions options;
    options.entryName = empty.value();
    const auto refused = datahost::FirstStart::prepare(options, {});
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().description.contains(
        QStringLiteral("records no schema step); DataHost --entry %1 --create builds one.").arg(empty.value())))
        << refused.error().description.toStdString();
    EXPECT_EQ(version(empty.value()), 0) << "nothing was made in it";

    const auto earlier = ownedDatabaseWithEntry(*server, QStringLiteral("earlier"));
    ASSERT_TRUE(earlier.ok()) << earlier.error().description.toStdString();
    {
        // Built by the data server's own login, as an earlier version's first start built it.
        config::TConnInfo entry(QStringLiteral("test"), registry::RegistryStore::standard());
        ASSERT_TRUE(loadEntry(entry, earlier.value()));
        std::unique_ptr<pg::PgConnection> c;
        QString database;
        // PostgreSQL lets only a table's owner alter it. Building the early steps through the
        // entry makes the data server's login the owner, so the later steps can change these
        // tables. Tables built by the test server's administrator could not be changed that way.
        ASSERT_TRUE(server::ConnectPostgres(c, server::ConnectionEntry::from(entry), database).ok());
        const auto built = schema::PgSchemaTool(schema::SchemaTool(steps.mid(0, steps.size() - 3))).apply(*c);
        ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
    }
    ASSERT_EQ(version(earlier.value()), steps.at(steps.size() - 4).version);
    // The options are used again with another entry name and still without creation, so the
    // missing steps are applied on an ordinary start.
    options.entryName = earlier.value();
    const auto prepared = datahost::FirstStart::prepare(options, {});
    ASSERT_TRUE(prepared.ok()) << prepared.error().description.toStdString();
    EXPECT_EQ(version(earlier.value()), tool.value().latestVersion());
    // A second start finds nothing to do.
    ASSERT_TRUE(datahost::FirstStart::prepare(options, {}).ok());
    EXPECT_EQ(version(earlier.value()), tool.value().latestVersion());
}
#endif

TEST_F(EndToEndTest, DocumentIsSubmittedAndAuditedThroughTheSocket)
{
    // The runner's own one-step rule, in place before the first log-in reads the rules.
    auto c = m_fixture.connect();
    // The same id stands written out in two of the statements below, which insert the document and
    // its owner row. All three have to agree.
    const QString id = QStringLiteral("00000000-0000-0000-0000-0000000ad170");
    // Builds from the top down: the rule RX, its step RX-S and the approver node RX-A for user 5.
    // Then the runner's rights for type 12 are tied to the rule, and the document follows with the
    // runner as its primary owner.
    for (const char* sql : {"INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME) VALUES ('RX', 'Self check')",
                            "INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME) "
                            "VALUES ('RX-S', 'RX', 65537, 'Step')",
                            "INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_ADTPSNID) "
                            "VALUES ('RX-A', 'RX-S', 131072, 5)",
                            "UPDATE TBLRECAUTH_U SET F_AUDITRULEID = 'RX' WHERE F_UID = 5 AND F_RECTYPEIDX = 12",
                            "INSERT INTO TBLQTLIST (F_QTLID) VALUES ('00000000-0000-0000-0000-0000000ad170')",
                            "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) "
                            "VALUES ('00000000-0000-0000-0000-0000000ad170', 5, 1)"}) {
        const auto done = c->execute(QString::fromLatin1(sql));
        ASSERT_TRUE(done.ok()) << sql << ": " << done.error().description.toStdString();
    }
    auto s = loggedIn();
    ASSERT_TRUE(s);
    const QString quotes = QStringLiteral("TBLQTLIST");
    // A decision on a document that has not been submitted is refused. The same call is accepted
    // once auditing has been requested.
    EXPECT_EQ(s->Audit(quotes, id, 1), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x8004029Cu);
    ASSERT_EQ(s->RequestAuditing(quotes, id), 0) << s->ErrInfo().Description().toStdString();
    // An unknown decision is refused as a wrong parameter and does not use up the step, since the
    // valid decision after it still goes through.
    EXPECT_EQ(s->Audit(quotes, id, 9), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), 0x8004027Cu);
    EXPECT_EQ(s->ErrInfo().Description(), QStringLiteral("Incorrect parameter(s) provided."));
    ASSERT_EQ(s->Audit(quotes, id, 1, QStringLiteral("looks right")), 0) << s->ErrInfo().Description().toStdString();
    // The rule has a single step, so this one decision settles the document at state 2. The remark
    // is kept with the approver's node.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_AUDITSTIDX FROM TBLQTLIST")), QStringLiteral("2"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_DESCRIPT FROM TBLAOPNODE WHERE F_ARNODEID = 'RX-A'")),
              QStringLiteral("looks right"));
}

} // namespace

// The tests below this function run too, because each TEST registers itself during static
// initialization, before main begins.
int main(int argc, char** argv)
{
    // The application object comes first and lives until the tests have run, since Qt expects one
    // for its processes and sockets.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace {

// Builds the bytes of a call without a client, so that a test can send frames the proxies would
// not let out.
QByteArray rawCall(quint64 id, const QString& method, const rpc::Arguments& args)
{
    return rpc::encodeCallFrame(rpc::CallRequest{id, 1, method, args});
}

// The fault a raw connection got before the server closed it; empty when none came in time.
QString faultOf(QLocalSocket& socket)
{
    // The reader lives through the whole loop because a frame may arrive in pieces over several
    // reads.
    rpc::FrameReader reader;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) { // for a busy machine; a fault comes at once on a quiet one
        socket.waitForReadyRead(50);
        reader.append(socket.readAll());
        // Takes out all frames that are complete before the state of the socket is looked at. A
        // fault that arrives together with the closing would be lost the other way round. Frames
        // of other kinds, such as the answer to the create call, are passed over.
        while (auto frame = reader.next()) {
            if (frame->kind == rpc::MessageKind::Fault)
                return rpc::decodeFault(frame->payload).valueOr(QStringLiteral("?"));
        }
        if (socket.state() != QLocalSocket::ConnectedState)
            return QStringLiteral("(closed)");
    }
    return {};
}

} // namespace

// Before login nothing large and no recordset is taken in, so a flood of such frames costs the
// server next to nothing, and a logged-in session keeps being answered all the while.
TEST_F(HostileEndToEndTest, FramesBeforeLoginAreSmallAndTheControlSessionKeepsAnswering)
{
    auto control = loggedIn();
    ASSERT_TRUE(control);
    // A hundred empty rows of one column are small in bytes, so this case is refused for being a
    // recordset and not for its size.
    Recordset cells({FieldInfo{QStringLiteral("F"), VarType::Long, 4, true}});
    for (int i = 0; i < 100; ++i)
        (void)cells.appendRow({Variant()});
    const QByteArray create = rpc::encodeCreateObjectFrame(
        rpc::CreateObjectRequest{1, QString::fromLatin1(datahost::DataCenterObject::kClassId)});
    struct Case {
        const char* name;
        QByteArray frames;
        const char* fault;
    };
    // 33 × 1024 characters at two bytes each are 67,584 bytes, just above the limit of 65,536. A
    // text of 33 KiB in single bytes would stay below it.
    const Case cases[] = {
        {"a frame over 64 KiB", create + rawCall(2, QStringLiteral("Login"), {rpc::Argument(Variant::fromString(QString(33 * 1024, QLatin1Char('x'))))}),
         "refused"},
        {"a recordset argument", create + rawCall(2, QStringLiteral("Login"), {rpc::Argument(cells)}), "recordset"},
    };
    // The sockets are kept open and unread until the rounds are over, so the server has to cope
    // with all 16 (8 rounds of 2 cases) while the control session goes on asking.
    std::vector<std::unique_ptr<QLocalSocket>> flood;
    for (int round = 0; round < 8; ++round) {
        for (const Case& c : cases) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(m_server->socketPath());
            ASSERT_TRUE(socket->waitForConnected(30000));
            socket->write(c.frames);
            socket->flush();
            flood.push_back(std::move(socket));
        }
        EXPECT_FALSE(control->SysDateTime().isEmpty());
        Recordset rs;
        EXPECT_EQ(control->OpenRecordsetByString(rs, QStringLiteral("SELECT F_UID FROM TBLUSER")), 0);
    }
    // The sockets were added in the order of the cases, so an even index is the oversized frame
    // and an odd one the recordset.
    for (size_t i = 0; i < flood.size(); ++i) {
        SCOPED_TRACE(cases[i % 2].name);
        // A client still writing the oversized frame may lose the fault to the reset; the server
        // must have closed it all the same.
        const QString fault = faultOf(*flood[i]);
        // A bare closing is accepted for the oversized frame only. The recordset case has to
        // deliver its fault text.
        EXPECT_TRUE(fault.contains(QLatin1String(cases[i % 2].fault)) || (i % 2 == 0 && fault == QLatin1String("(closed)")))
            << fault.toStdString();
    }
    EXPECT_LE(m_server->peakBytesInFlight(), 8 * 1024 * 1024);
    EXPECT_EQ(control->Logout(), 0);
}

// A client that begins a transaction, writes and goes quiet holds what it wrote (on SQLite the whole
// database, on a database server the rows) only until the idle limit: its transaction is rolled back
// (its ErrInfo says so), the writer waiting behind it goes through, and the idle client's later
// commit commits nothing.
TEST_F(HostileEndToEndTest, AnIdleTransactionIsRolledBackAndTheWaitingWriterGoesThrough)
{
    auto idle = loggedIn();
    auto writer = loggedIn();
    ASSERT_TRUE(idle && writer);
    const QString shared = QStringLiteral("F_OPPID = '%1'").arg(opportunity(*writer, QStringLiteral("shared")));
    ASSERT_EQ(idle->BeginTrans(), 0);
    const QString lost = opportunity(*idle, QStringLiteral("left open"));
    // The insert alone would not hold up the writer on a database server, where only rows are
    // locked. Changing the shared row makes it wait there as well as on SQLite.
    ASSERT_EQ(idle->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'held'"), {}, shared), 0)
        << idle->ErrInfo().Description().toStdString();

    QElapsedTimer timer;
    timer.start();
    // Blocks until the roll-back.
    ASSERT_EQ(writer->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'waited'"), {}, shared), 0)
        << writer->ErrInfo().Description().toStdString();
    // The idle limit is 700 ms, but part of it may have passed before the timer started, so only
    // 300 ms are asked for. The upper bound is stretched with the load of the machine.
    EXPECT_GE(timer.elapsed(), 300) << "the writer waited for the idle transaction";
    EXPECT_LT(timer.elapsed(), qv::testing::scaledMs(8000)) << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY WHERE ") + shared),
              QStringLiteral("waited"));

    // The idle client has made no call since its last write, yet its ErrInfo already gives the
    // reason for the roll-back.
    EXPECT_EQ(quint32(idle->ErrInfo().Number()), 0x8004030Eu);
    EXPECT_TRUE(idle->InTransaction()) << "aborted until the client rolls back";
    // The refused commit changes nothing: the inserted row is gone and the session still counts as
    // being in the transaction. Only its own roll-back clears that, and then the insert at the end
    // works again.
    EXPECT_EQ(idle->CommitTrans(), -1);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(lost)),
              QStringLiteral("0"));
    EXPECT_EQ(idle->RollbackTrans(), 0);
    opportunity(*idle, QStringLiteral("after the roll-back"));
}
