// Sessions that ride out the loss of their connection. In-process: a lost connection is taken up
// again with the session ticket and no sign-in; a lapsed ticket, a password change, a deactivation
// and a withdrawn right each end in the sign-in; forged and other callers' tickets are refused and
// logged without their secret; a numbered write repeated after a lost answer is applied once and
// a commit is answered by what became of it; a session taken up beside a held database writer reads
// at once. End to end: 20 clients write rows with a known sequence while four more read, and the data
// server program is stopped three times (SIGTERM once, SIGKILL twice, a few seconds down each); each
// reader's first read after the server is back is timed (at most 2 s); and a second server of a
// PostgreSQL database takes up the first one's sessions.
#include "datahostfixture.h"
#include "datahostprocess.h"
#include "dberrors.h"
#include "datahostserver.h"
#include "sessiontickets.h"

#include "objectactivator.h"
#include "rpcclient.h"

#include "datacentercontract.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "proxy/sessionlink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <limits>
#include <mutex>
#include <thread>

#include <signal.h>

#include "timescale.h"

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;
namespace dc = contract::datacenter;

constexpr qint32 kRunner = 5;
constexpr qint32 kTicketRefused = qint32(0x80040384u);
constexpr qint32 kTransactionCut = qint32(0x80040385u);

// What the server logs, kept for the tests that look for a refusal.
std::mutex g_logMutex;
QStringList g_log;

void keepLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    const std::lock_guard lock(g_logMutex);
    g_log << message;
    fprintf(stderr, "%s\n", qPrintable(message));
}

QStringList takeLog()
{
    const std::lock_guard lock(g_logMutex);
    return std::exchange(g_log, {});
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return condition();
        QThread::msleep(10);
    }
    return true;
}

rpc::Arguments texts(const QStringList& values)
{
    rpc::Arguments args;
    for (const QString& value : values)
        args << rpc::Argument(Variant::fromString(value));
    return args;
}

qint32 resultOf(const Result<rpc::Answer>& answer)
{
    return answer.ok() ? answer.value().result.toLong().valueOr(-2) : -3;
}

class ResumeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QString::number(kRunner))));
        auto observator = m_fixture.makeObservator();
        m_server = std::make_unique<DataHostServer>([observator] { return observator; }, m_limits);
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        takeLog();
    }
    void TearDown() override { m_server->close(); }

    rpc::ObjectActivator activator() const
    {
        rpc::ActivationSettings settings;
        settings.socketPath = m_server->socketPath();
        return rpc::ObjectActivator(settings);
    }
    // A logged-in session kept across a lost connection; a sign-in it is asked for is counted and
    // declined, with the reason kept.
    std::unique_ptr<proxy::DataCenter> keptSession()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        EXPECT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        EXPECT_TRUE(made.ok());
        if (!made.ok())
            return nullptr;
        auto session = std::move(made).value();
        session->keepAcrossLoss(activator());
        proxy::LinkEvents events;
        events.keepTrying = [](qint64 elapsedMs, const ErrorInfo&) { return elapsedMs < 5000; };
        events.signIn = [this](const ErrorInfo& why) {
            ++m_signIns;
            m_signInWhy = why;
            return false;
        };
        session->link()->setEvents(std::move(events));
        EXPECT_EQ(session->Login(), 0) << session->ErrInfo().Description().toStdString();
        EXPECT_TRUE(session->link()->hasTicket());
        return session;
    }
    QString tickets() { return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM SYSTBLSESSIONTICKET")); }
    QString activities(const QString& name)
    {
        return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTNAME = '%1'").arg(name));
    }
    static qint32 insertActivity(proxy::DataCenter& s, const QString& name)
    {
        return s.Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                        QStringLiteral("'%1', '%1', 5").arg(name));
    }

    DataHostFixture m_fixture;
    DataHostLimits m_limits;
    std::unique_ptr<DataHostServer> m_server;
    int m_signIns = 0;
    ErrorInfo m_signInWhy;
};

TEST_F(ResumeTest, ALostConnectionIsTakenUpWithoutSignInAndTheTicketIsKeptOnlyAsADigest)
{
    auto s = keptSession();
    ASSERT_TRUE(s);
    ASSERT_EQ(insertActivity(*s, QStringLiteral("before")), 0);
    EXPECT_EQ(tickets(), QStringLiteral("1"));
    // No column of the table holds the ticket's secret.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM SYSTBLSESSIONTICKET WHERE LENGTH(F_SECRETHASH) = 64")),
              QStringLiteral("1"));

    s->client()->disconnectFromServer();
    Recordset rs;
    ASSERT_EQ(s->OpenRecordsetByString(rs, QStringLiteral("SELECT F_ACTNAME FROM TBLACTIVITY WHERE F_ACTNAME = 'before'")), 0)
        << s->ErrInfo().Description().toStdString();
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(s->link()->restores(), 1);
    EXPECT_EQ(m_signIns, 0);
    EXPECT_EQ(s->MyInfo()->UID().value(), kRunner);

    // A write that finds the connection gone goes once on the new one.
    s->client()->disconnectFromServer();
    ASSERT_EQ(insertActivity(*s, QStringLiteral("after")), 0) << s->ErrInfo().Description().toStdString();
    EXPECT_EQ(activities(QStringLiteral("after")), QStringLiteral("1"));
    EXPECT_EQ(s->link()->restores(), 2);

    // Signing out withdraws it: nothing is left to take up.
    EXPECT_EQ(s->Logout(), 0);
    EXPECT_EQ(tickets(), QStringLiteral("0"));
}

// A session taken up while another connection holds the database's writer reads at once: the use of
// its ticket, which its first call writes, waits for no other write on SQLite and is written by a
// later call once the writer is free.
TEST_F(ResumeTest, ASessionTakenUpReadsAtOnceWhileAnotherHoldsTheWriterAndItsUseIsWrittenLater)
{
    auto s = keptSession();
    ASSERT_TRUE(s);
    ASSERT_EQ(insertActivity(*s, QStringLiteral("held")), 0);
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE SYSTBLSESSIONTICKET SET F_LASTUSED = F_LASTUSED - 3600000")));
    const QString usedBefore = m_fixture.scalar(QStringLiteral("SELECT F_LASTUSED FROM SYSTBLSESSIONTICKET"));
    std::unique_ptr<db::Database> holder = m_fixture.connect();
    ASSERT_TRUE(holder);
    ASSERT_TRUE(holder->beginTransaction().ok());
    ASSERT_TRUE(holder->execute(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTNAME = 'held' WHERE F_ACTNAME = 'held'")).ok());

    s->client()->disconnectFromServer();
    QElapsedTimer clock;
    clock.start();
    Recordset rs;
    ASSERT_EQ(s->OpenRecordsetByString(rs, QStringLiteral("SELECT F_ACTNAME FROM TBLACTIVITY WHERE F_ACTNAME = 'held'")), 0)
        << s->ErrInfo().Description().toStdString();
    const qint64 readMs = clock.elapsed();
    std::cout << "taken up and read in " << readMs << " ms beside a held writer\n";
    // The server's connections wait 30 s for a writer: a read that waited for one would take that.
    EXPECT_LT(readMs, std::min<qint64>(qv::testing::scaledMs(10000), 25000)) << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(s->link()->restores(), 1);
    ASSERT_TRUE(holder->rollbackTransaction().ok());

    ASSERT_EQ(s->OpenRecordsetByString(rs, QStringLiteral("SELECT F_ACTNAME FROM TBLACTIVITY WHERE F_ACTNAME = 'held'")), 0);
    EXPECT_GT(m_fixture.scalar(QStringLiteral("SELECT F_LASTUSED FROM SYSTBLSESSIONTICKET")).toLongLong(), usedBefore.toLongLong())
        << "the use is written once the writer is free";
    EXPECT_EQ(m_signIns, 0);
}

// Each change ends the ticket: the next loss asks for a sign-in, with the server's reason, and the
// refusal is logged without the secret.
TEST_F(ResumeTest, ALapsedTicketAPasswordChangeADeactivationAndAWithdrawnRightEachEndInTheSignIn)
{
    struct Case {
        const char* name;
        QString change;
    };
    const QList<Case> cases{
        {"lapsed", QStringLiteral("UPDATE SYSTBLSESSIONTICKET SET F_LASTUSED = 1000")},
        {"password changed", QStringLiteral("UPDATE TBLUSER SET F_ULOGINPSWD = 'another hash' WHERE F_UID = 5")},
        {"deactivated", QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 0 WHERE F_UID = 5")},
        {"right withdrawn", QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 0 WHERE F_UID = 5 AND F_RECTYPEIDX = 3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 1, F_ULOGINPSWD = NULL WHERE F_UID = 5")));
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QString::number(kRunner))));
        m_signIns = 0;
        auto s = keptSession();
        ASSERT_TRUE(s);
        takeLog();
        ASSERT_TRUE(m_fixture.execute(c.change));
        s->client()->disconnectFromServer();
        Recordset rs;
        EXPECT_EQ(s->OpenRecordsetByString(rs, QStringLiteral("SELECT F_ACTNAME FROM TBLACTIVITY")), -1);
        EXPECT_EQ(m_signIns, 1);
        EXPECT_EQ(m_signInWhy.number, quint32(kTicketRefused)) << m_signInWhy.description.toStdString();
        EXPECT_FALSE(m_signInWhy.description.isEmpty());
        EXPECT_EQ(tickets(), QStringLiteral("0")) << "a refused ticket is withdrawn";
        const QString logged = takeLog().join(u'\n');
        EXPECT_TRUE(logged.contains(QStringLiteral("refused the session ticket"))) << logged.toStdString();
    }
}

TEST_F(ResumeTest, AForgedTicketAndAnotherUsersTicketAreRefusedAndLoggedWithoutTheirSecret)
{
    // Alice's ticket, as her own sign-in would have made it.
    db::Database& db = *m_fixture.connection();
    SessionTicket alice;
    alice.uid = kAlice;
    alice.domain = kDomain;
    alice.account = QStringLiteral("alice");
    alice.rightsDigest = SessionTickets::rightsDigest(db, kAlice).value();
    const Result<QString> aliceTicket = SessionTickets::issue(db, alice);
    ASSERT_TRUE(aliceTicket.ok());
    const QString secret = aliceTicket.value().section(u'.', 1);

    struct Case {
        const char* name;
        QString ticket;
        const char* logged;
    };
    const QList<Case> cases{
        {"no ticket", QStringLiteral("nothing of the kind"), "not a ticket"},
        {"forged", QString(32, u'a') + u'.' + QString(64, u'b'), "unknown or forged"},
        {"right id, wrong secret", aliceTicket.value().section(u'.', 0, 0) + u'.' + QString(64, u'c'), "unknown or forged"},
        {"another user's", aliceTicket.value(), "another caller's ticket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        takeLog();
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        const auto root = client->createObject(QString::fromLatin1(dc::kClassId));
        ASSERT_TRUE(root.ok());
        rpc::Arguments args = texts({c.ticket});
        EXPECT_EQ(resultOf(client->call(root.value(), dc::Resume::name(), args)), -1);
        const Result<rpc::Answer> logined = client->call(root.value(), dc::Logined::name());
        EXPECT_TRUE(logined.ok() && !logined.value().result.toBoolean().valueOr(true));
        const QStringList logged = takeLog();
        const QString all = logged.join(u'\n');
        EXPECT_TRUE(all.contains(QString::fromLatin1(c.logged))) << all.toStdString();
        EXPECT_FALSE(all.contains(secret)) << "the log holds a ticket's secret";
    }
    // Shown to another caller once, Alice's ticket is withdrawn.
    EXPECT_EQ(tickets(), QStringLiteral("0"));
}

// The numbered writes through the raw transport: the repeat of a write whose answer was lost
// answers the first outcome without writing again; a commit asked again answers what became of it.
TEST_F(ResumeTest, ARepeatedNumberIsAppliedOnceAndACommitIsAnsweredByItsOutcome)
{
    auto client = std::make_shared<rpc::RpcClient>();
    ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
    auto root = client->createObject(QString::fromLatin1(dc::kClassId));
    ASSERT_TRUE(root.ok());
    ASSERT_EQ(resultOf(client->call(root.value(), dc::Login::name())), 0);
    const Result<rpc::Answer> issued = client->call(root.value(), dc::SessionTicket::name());
    ASSERT_TRUE(issued.ok());
    const QString ticket = issued.value().result.displayText();

    const auto numbered = [&](const QString& number, bool repeat, const QString& method, const QStringList& own) {
        rpc::Arguments args = texts({number, repeat ? QStringLiteral("1") : QStringLiteral("0"), method});
        args << texts(own);
        return resultOf(client->call(root.value(), QString::fromLatin1(dc::kNumbered), args));
    };
    const QStringList insertOne{QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                                QStringLiteral("'once', 'once', 5")};
    EXPECT_EQ(numbered(QStringLiteral("7"), false, dc::Insert::name(), insertOne), 0);
    EXPECT_EQ(numbered(QStringLiteral("7"), true, dc::Insert::name(), insertOne), 0);
    EXPECT_EQ(activities(QStringLiteral("once")), QStringLiteral("1"));
    // Not a write of the list, or no number: refused as calls.
    EXPECT_EQ(numbered(QStringLiteral("8"), false, dc::Login::name(), {}), -3);
    EXPECT_EQ(numbered(QStringLiteral("x"), false, dc::Insert::name(), insertOne), -3);

    // A transaction whose commit went through, asked again on a new connection after a restart.
    ASSERT_EQ(resultOf(client->call(root.value(), dc::BeginTrans::name())), 0);
    EXPECT_EQ(numbered(QStringLiteral("9"), false, dc::Insert::name(),
                       {QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                        QStringLiteral("'committed', 'committed', 5")}),
              0);
    EXPECT_EQ(numbered(QStringLiteral("10"), false, dc::CommitTrans::name(), {}), 0);
    client->disconnectFromServer();
    ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
    root = client->createObject(QString::fromLatin1(dc::kClassId));
    ASSERT_TRUE(root.ok());
    rpc::Arguments resume = texts({ticket});
    ASSERT_EQ(resultOf(client->call(root.value(), dc::Resume::name(), resume)), 0);
    EXPECT_EQ(numbered(QStringLiteral("10"), true, dc::CommitTrans::name(), {}), 0) << "the commit held";
    EXPECT_EQ(activities(QStringLiteral("committed")), QStringLiteral("1"));
    // A commit the server has no record of went with its connection: the answer says so.
    ASSERT_EQ(resultOf(client->call(root.value(), dc::BeginTrans::name())), 0);
    EXPECT_EQ(numbered(QStringLiteral("11"), false, dc::Insert::name(),
                       {QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                        QStringLiteral("'cut', 'cut', 5")}),
              0);
    client->disconnectFromServer();
    ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
    root = client->createObject(QString::fromLatin1(dc::kClassId));
    ASSERT_TRUE(root.ok());
    ASSERT_EQ(resultOf(client->call(root.value(), dc::Resume::name(), resume)), 0);
    EXPECT_EQ(numbered(QStringLiteral("12"), true, dc::CommitTrans::name(), {}), -1);
    const auto errInfo = client->call(root.value(), dc::ErrInfo::name());
    ASSERT_TRUE(errInfo.ok());
    const auto number = client->call(rpc::ObjectId(errInfo.value().result.toLong().valueOr(0)), QStringLiteral("Number"));
    ASSERT_TRUE(number.ok());
    EXPECT_EQ(number.value().result.toLong().valueOr(0), kTransactionCut);
    EXPECT_EQ(activities(QStringLiteral("cut")), QStringLiteral("0"));
}

// A client transaction open when the link broke: its next step is refused plainly, nothing of it
// is saved, and after the rollback the same step goes through.
TEST_F(ResumeTest, ATransactionCutByTheLossIsReportedAndSavedAgainAfterItsRollback)
{
    auto s = keptSession();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->BeginTrans(), 0);
    ASSERT_EQ(insertActivity(*s, QStringLiteral("step-a")), 0);
    s->client()->disconnectFromServer();
    // The call that meets the loss may be the question whether a transaction is open: the cut one is
    // the program's until it rolls it back, though the server's new session has none.
    EXPECT_TRUE(s->InTransaction());
    EXPECT_EQ(s->link()->restores(), 1);
    EXPECT_EQ(insertActivity(*s, QStringLiteral("step-b")), -1);
    EXPECT_EQ(s->ErrInfo().Number(), kTransactionCut);
    EXPECT_EQ(s->ErrInfo().Description(), proxy::SessionLink::cutError().description);
    EXPECT_TRUE(s->InTransaction());
    EXPECT_EQ(s->CommitTrans(), -1);
    EXPECT_EQ(s->ErrInfo().Number(), kTransactionCut);
    EXPECT_EQ(s->RollbackTrans(), 0);
    EXPECT_FALSE(s->InTransaction());
    EXPECT_EQ(activities(QStringLiteral("step-a")), QStringLiteral("0"));
    ASSERT_EQ(s->BeginTrans(), 0);
    ASSERT_EQ(insertActivity(*s, QStringLiteral("step-a")), 0);
    ASSERT_EQ(insertActivity(*s, QStringLiteral("step-b")), 0);
    ASSERT_EQ(s->CommitTrans(), 0) << s->ErrInfo().Description().toStdString();
    EXPECT_EQ(activities(QStringLiteral("step-a")), QStringLiteral("1"));
    EXPECT_EQ(activities(QStringLiteral("step-b")), QStringLiteral("1"));
    EXPECT_EQ(m_signIns, 0);
}

// The administrators' session follows its program's data session: a lost connection is taken up
// with the data session's ticket and no log-in; once the ticket is withdrawn (here by a password
// change) the call fails with the server's reason instead of a session that is not there.
// A ticket the server cannot look at for a moment (its table away here, as a restarted server's
// database can be busy with every client coming back at once) is no refusal: the link tries again
// and takes the session up once the server can, without a sign-in; the server logs why.
TEST_F(ResumeTest, ATicketTheServerCannotLookAtJustNowIsTriedAgainWithoutASignIn)
{
    auto s = keptSession();
    ASSERT_TRUE(s);
    ASSERT_EQ(insertActivity(*s, QStringLiteral("before")), 0);
    takeLog();
    ASSERT_TRUE(
        m_fixture.execute(QStringLiteral("ALTER TABLE SYSTBLSESSIONTICKET RENAME TO SYSTBLSESSIONTICKET_AWAY")));
    s->client()->disconnectFromServer();
    std::atomic<bool> restored{false};
    std::thread back([&] {
        QThread::msleep(600);
        restored =
            m_fixture.execute(QStringLiteral("ALTER TABLE SYSTBLSESSIONTICKET_AWAY RENAME TO SYSTBLSESSIONTICKET"));
    });
    const qint32 written = insertActivity(*s, QStringLiteral("after"));
    back.join();
    ASSERT_TRUE(restored.load());
    EXPECT_EQ(written, 0) << s->ErrInfo().Description().toStdString();
    EXPECT_EQ(m_signIns, 0);
    EXPECT_EQ(s->link()->restores(), 1);
    EXPECT_EQ(activities(QStringLiteral("after")), QStringLiteral("1"));
    EXPECT_EQ(tickets(), QStringLiteral("1")) << "the ticket holds";
    EXPECT_TRUE(takeLog().join(u'\n').contains(QStringLiteral("could not take a session"))) << "the server says why";
}

TEST_F(ResumeTest, TheAdministratorsSessionIsTakenUpWithTheDataSessionsTicket)
{
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 5")
                                      .arg(0x40000000 | 0x2000000 | 0x1000000)));
    auto s = keptSession();
    ASSERT_TRUE(s);
    auto made = proxy::ManagingCenter::create(activator());
    ASSERT_TRUE(made.ok()) << made.error().description.toStdString();
    proxy::ManagingCenter& mc = *made.value();
    ASSERT_EQ(mc.Login(), 0) << mc.ErrInfo().Description().toStdString();
    mc.resumeWith(s->link());

    mc.client()->disconnectFromServer();
    Recordset domains;
    ASSERT_EQ(mc.Domains(domains), 0) << mc.ErrInfo().Description().toStdString();
    EXPECT_EQ(domains.recordCount(), 1);
    EXPECT_EQ(mc.link()->restores(), 1);
    EXPECT_TRUE(mc.Logined()) << "taken up as the administrator he was";
    const auto users = mc.Users();
    ASSERT_TRUE(users);
    EXPECT_TRUE(users->IsOnline(kRunner).ok());
    EXPECT_EQ(m_signIns, 0);
    EXPECT_EQ(tickets(), QStringLiteral("1")) << "the administrators' session uses the data session's ticket";

    // Rights changed behind the session: the ticket is refused, said so, and withdrawn.
    takeLog();
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_ULOGINPSWD = 'another hash' WHERE F_UID = 5")));
    mc.client()->disconnectFromServer();
    EXPECT_EQ(mc.Domains(domains), -1);
    EXPECT_EQ(mc.ErrInfo().Number(), kTicketRefused) << mc.ErrInfo().Description().toStdString();
    EXPECT_FALSE(mc.ErrInfo().Description().isEmpty());
    EXPECT_TRUE(takeLog().join(u'\n').contains(QStringLiteral("refused the session ticket")));
    EXPECT_EQ(tickets(), QStringLiteral("0"));
}

// ---- the program, stopped under its clients

struct WriterOutcome {
    QStringList acknowledged;
    std::atomic<int> written{0}; // steps acknowledged, read while the writer runs
    int failures = 0;
    int cutsTold = 0;
    int busy = 0;
    int signIns = 0;
    int restores = 0;
    qint64 longestRestoreMs = 0;
    QString firstFailure;
};

// One client writing rows named by its sequence: three steps of one row each, then one step of two
// rows in a client transaction held a little while. A step told that its transaction was cut is
// rolled back and written again under the same names; any other failure is tried again too, so a
// write that was applied although its answer said otherwise would show up twice.
void runWriter(const rpc::ObjectActivator& activator, int writer, const std::atomic<bool>& stop,
               std::atomic<int>& signedIn, WriterOutcome& out)
{
    auto made = proxy::DataCenter::create(activator);
    if (!made.ok()) {
        out.failures++;
        out.firstFailure = QStringLiteral("create: ") + made.error().description;
        return;
    }
    proxy::DataCenter& s = *made.value();
    proxy::LinkEvents events;
    events.keepTrying = [](qint64 elapsedMs, const ErrorInfo&) { return elapsedMs < 60000; };
    events.signIn = [&out](const ErrorInfo&) {
        ++out.signIns;
        return false;
    };
    s.link()->setEvents(std::move(events));
    if (s.Login() != 0) {
        out.failures++;
        out.firstFailure = QStringLiteral("login: ") + s.ErrInfo().Description();
        ++signedIn;
        return;
    }
    ++signedIn;
    const auto insert = [&](const QString& name) {
        return s.Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                        QStringLiteral("'%1', '%1', 5").arg(name));
    };
    const auto failed = [&](const QString& what) {
        const ErrorInfo error = s.ErrInfo().error();
        // SQLite's "database is locked" (SQLITE_BUSY and its extended codes, which can come with no
        // text) while a restarted server's first connections open the file: the step was refused,
        // not applied, and is written again below.
        if (error.description.contains(QStringLiteral("database is locked")) || db::engineCode(error) % 256 == 5 /* SQLITE_BUSY */) {
            ++out.busy;
            return;
        }
        if (out.failures++ == 0)
            out.firstFailure = what + QStringLiteral(": ") + QString::number(error.number, 16) + u' ' + error.description;
    };
    for (int step = 0; !stop.load() || step < 40; ++step) {
        const QString name = QStringLiteral("w%1-%2").arg(writer).arg(step);
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (step % 4 != 3) {
                if (insert(name) == 0) {
                    out.acknowledged << name;
                    ++out.written;
                    break;
                }
                failed(QStringLiteral("insert ") + name);
                continue;
            }
            const QString a = name + QStringLiteral("a");
            const QString b = name + QStringLiteral("b");
            bool done = s.BeginTrans() == 0 && insert(a) == 0;
            if (done)
                QThread::msleep(20);
            done = done && insert(b) == 0 && s.CommitTrans() == 0;
            if (done) {
                out.acknowledged << a << b;
                ++out.written;
                break;
            }
            if (s.ErrInfo().Number() == kTransactionCut)
                ++out.cutsTold;
            else
                failed(QStringLiteral("transaction ") + name);
            (void)s.RollbackTrans();
        }
    }
    out.restores = s.link()->restores();
    out.longestRestoreMs = s.link()->longestRestoreMs();
    (void)s.Logout();
}

// A session that reads while the writers write, as a user browsing a list does: the times its reads
// were answered, on the test's clock, tell how soon after a restart a session reads again.
struct ReaderOutcome {
    std::vector<qint64> answeredAtMs;
    int failures = 0;
    int signIns = 0;
    QString firstFailure;
};

void runReader(const rpc::ObjectActivator& activator, const std::atomic<bool>& stop, const QElapsedTimer& clock,
               std::atomic<int>& signedIn, ReaderOutcome& out)
{
    auto made = proxy::DataCenter::create(activator);
    if (!made.ok()) {
        out.failures++;
        out.firstFailure = QStringLiteral("create: ") + made.error().description;
        ++signedIn;
        return;
    }
    proxy::DataCenter& s = *made.value();
    proxy::LinkEvents events;
    events.keepTrying = [](qint64 elapsedMs, const ErrorInfo&) { return elapsedMs < 60000; };
    events.signIn = [&out](const ErrorInfo&) {
        ++out.signIns;
        return false;
    };
    s.link()->setEvents(std::move(events));
    const bool in = s.Login() == 0;
    ++signedIn;
    if (!in) {
        out.failures++;
        out.firstFailure = QStringLiteral("login: ") + s.ErrInfo().Description();
        return;
    }
    while (!stop.load()) {
        Recordset rs;
        if (s.OpenRecordsetByString(rs, QStringLiteral("SELECT F_ACTID, F_ACTNAME FROM TBLACTIVITY WHERE F_ACTID = 'w0-0'")) == 0) {
            out.answeredAtMs.push_back(clock.elapsed());
        } else if (out.failures++ == 0) {
            const ErrorInfo error = s.ErrInfo().error();
            out.firstFailure = QString::number(error.number, 16) + u' ' + error.description;
        }
        QThread::msleep(10); // a user's pace, not a wait for an event
    }
    (void)s.Logout();
}

class FaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QString::number(kRunner))));
    }
    DataHostFixture m_fixture;
};

TEST_F(FaultTest, TwentyWritersRideOutThreeRestartsLosingAndDoublingNothing)
{
    constexpr int kWriters = 20;
    const QString socket = m_fixture.home() + QStringLiteral("/run/fault.socket");
    DataHostProcess server(QStringLiteral(QUORVEL_DATAHOST_PROGRAM), {QStringLiteral("--socket"), socket});
    ASSERT_TRUE(server.start(socket));
    rpc::ActivationSettings settings;
    settings.socketPath = socket;
    const rpc::ObjectActivator activator(settings);

    constexpr int kReaders = 4;
    QElapsedTimer clock;
    clock.start();
    std::atomic<bool> stop{false};
    std::atomic<int> signedIn{0};
    std::vector<WriterOutcome> outcomes(kWriters);
    std::vector<ReaderOutcome> readings(kReaders);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] { runWriter(activator, w, stop, signedIn, outcomes[size_t(w)]); });
    for (int r = 0; r < kReaders; ++r)
        writers.emplace_back([&, r] { runReader(activator, stop, clock, signedIn, readings[size_t(r)]); });
    // When the program was back (it accepts connections) after each stop.
    std::vector<qint64> backAtMs;
    // The sessions are all open before the first restart.
    const bool allIn = waitUntil([&] { return signedIn.load() == kWriters + kReaders; }, 30000);
    EXPECT_TRUE(allIn) << "not every writer signed in";

    // Every writer has written since the given counts: on a loaded machine the writers take their
    // time to come back, and a fixed pause would stop the server again before some had.
    const auto counts = [&] {
        std::vector<int> now;
        for (const WriterOutcome& out : outcomes)
            now.push_back(out.written.load());
        return now;
    };
    const auto allWroteSince = [&](const std::vector<int>& before) {
        return waitUntil(
            [&] {
                for (size_t w = 0; w < outcomes.size(); ++w) {
                    if (outcomes[w].written.load() <= before[w])
                        return false;
                }
                return true;
            },
            90000);
    };

    // SIGTERM once, SIGKILL twice, each time with every writer at work and a few seconds down.
    // A failure here still lets the writers end (their threads are joined below).
    std::vector<int> since = counts();
    bool writing = allIn;
    for (const int signal : {SIGTERM, SIGKILL, SIGKILL}) {
        if (!writing)
            break;
        QThread::msleep(1500);
        writing = allWroteSince(since);
        EXPECT_TRUE(writing) << "not every writer wrote before signal " << signal;
        if (!writing)
            break;
        EXPECT_TRUE(server.stop(signal)) << "the program did not end on signal " << signal;
        if (signal == SIGTERM) {
            // Ended by itself, with its sessions closed and code 0, within a few seconds.
            EXPECT_TRUE(server.cleanExit()) << "SIGTERM did not end the program cleanly";
            EXPECT_LT(server.stopMs(), qv::testing::scaledMs(10000))
                << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
            std::cout << "SIGTERM ended the program in " << server.stopMs() << " ms\n";
        }
        QThread::msleep(2500);
        const bool back = server.start(socket);
        EXPECT_TRUE(back) << "the program did not come back after signal " << signal;
        if (!back)
            break;
        backAtMs.push_back(clock.elapsed());
        since = counts();
    }
    if (writing) {
        EXPECT_TRUE(allWroteSince(since)) << "not every writer wrote after the last restart";
    }
    stop = true;
    for (auto& thread : writers)
        thread.join();

    int cuts = 0;
    QSet<QString> acknowledged;
    for (int w = 0; w < kWriters; ++w) {
        const WriterOutcome& out = outcomes[size_t(w)];
        SCOPED_TRACE(w);
        EXPECT_EQ(out.failures, 0) << out.firstFailure.toStdString();
        EXPECT_EQ(out.signIns, 0) << "a writer was asked to sign in again";
        EXPECT_GE(out.restores, 1) << "the writer never met a restart";
        std::cout << "writer " << w << ": " << out.acknowledged.size() << " acknowledged, " << out.restores
                  << " restores (longest " << out.longestRestoreMs << " ms), " << out.cutsTold << " transactions told they were cut, " << out.busy
                  << " steps refused as busy\n";
        cuts += out.cutsTold;
        for (const QString& name : out.acknowledged)
            acknowledged.insert(name);
    }
    // Everything acknowledged is there once; nothing is there twice.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT F_ACTNAME FROM TBLACTIVITY "
                                              "GROUP BY F_ACTNAME HAVING COUNT(*) > 1) D")),
              QStringLiteral("0"));
    const QString stored = m_fixture.rows(QStringLiteral("SELECT F_ACTNAME FROM TBLACTIVITY WHERE F_ACTNAME LIKE 'w%'"));
    QSet<QString> inDatabase;
    for (const QString& line : stored.split(u',', Qt::SkipEmptyParts))
        inDatabase.insert(line.trimmed());
    for (const QString& name : std::as_const(acknowledged))
        EXPECT_TRUE(inDatabase.contains(name)) << "acknowledged but lost: " << name.toStdString();
    std::cout << "acknowledged writes " << acknowledged.size() << ", rows " << inDatabase.size()
              << ", transactions told they were cut " << cuts << "\n";

    // Each reading session's first read after each restart, from the moment the program was back:
    // taking a session up and reading do not wait behind the other sessions' writes.
    qint64 longestFirstReadMs = 0;
    for (size_t b = 0; b < backAtMs.size(); ++b) {
        const qint64 nextStopMs = b + 1 < backAtMs.size() ? backAtMs[b + 1] : std::numeric_limits<qint64>::max();
        std::cout << "restart " << b + 1 << ": first read after the server was back";
        for (int r = 0; r < kReaders; ++r) {
            const ReaderOutcome& out = readings[size_t(r)];
            const auto first = std::upper_bound(out.answeredAtMs.begin(), out.answeredAtMs.end(), backAtMs[b]);
            const bool read = first != out.answeredAtMs.end() && *first < nextStopMs;
            EXPECT_TRUE(read) << "reader " << r << " read nothing after restart " << b + 1;
            if (!read)
                continue;
            longestFirstReadMs = qMax(longestFirstReadMs, *first - backAtMs[b]);
            std::cout << (r == 0 ? " " : ", ") << *first - backAtMs[b] << " ms";
        }
        std::cout << "\n";
    }
    for (int r = 0; r < kReaders; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(readings[size_t(r)].failures, 0) << readings[size_t(r)].firstFailure.toStdString();
        EXPECT_EQ(readings[size_t(r)].signIns, 0) << "a reader was asked to sign in again";
    }
    std::cout << "sessions' first read after the server was back: longest " << longestFirstReadMs << " ms under "
              << kWriters << " writers\n";
    EXPECT_LE(longestFirstReadMs, qv::testing::scaledMs(2000))
        << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    EXPECT_GE(acknowledged.size(), kWriters * 40);
}

#ifdef QUORVEL_TEST_POSTGRES
// Two servers of one PostgreSQL database: the first is stopped and its client told to use the
// second, which takes the session up with the first one's ticket.
TEST_F(FaultTest, ASecondServerOfTheDatabaseHonoursTheFirstServersTicket)
{
    if (m_fixture.backend() != db::Backend::Postgres)
        GTEST_SKIP() << "two servers share a database only on a database server";
    const QString first = m_fixture.home() + QStringLiteral("/run/first.socket");
    const QString second = m_fixture.home() + QStringLiteral("/run/second.socket");
    DataHostProcess one(QStringLiteral(QUORVEL_DATAHOST_PROGRAM), {QStringLiteral("--socket"), first});
    DataHostProcess two(QStringLiteral(QUORVEL_DATAHOST_PROGRAM), {QStringLiteral("--socket"), second});
    ASSERT_TRUE(one.start(first));
    ASSERT_TRUE(two.start(second));
    rpc::ActivationSettings settings;
    settings.socketPath = first;
    auto made = proxy::DataCenter::create(rpc::ObjectActivator(settings));
    ASSERT_TRUE(made.ok()) << made.error().description.toStdString();
    proxy::DataCenter& s = *made.value();
    int signIns = 0;
    proxy::LinkEvents events;
    events.keepTrying = [](qint64 elapsedMs, const ErrorInfo&) { return elapsedMs < 10000; };
    events.signIn = [&signIns](const ErrorInfo&) {
        ++signIns;
        return false;
    };
    s.link()->setEvents(std::move(events));
    ASSERT_EQ(s.Login(), 0);
    ASSERT_EQ(s.Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                       QStringLiteral("'on-first', 'on-first', 5")),
              0);
    ASSERT_TRUE(one.stop(SIGTERM));
    settings.socketPath = second;
    s.keepAcrossLoss(rpc::ObjectActivator(settings));
    ASSERT_EQ(s.Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                       QStringLiteral("'on-second', 'on-second', 5")),
              0)
        << s.ErrInfo().Description().toStdString();
    EXPECT_EQ(signIns, 0);
    EXPECT_EQ(s.link()->restores(), 1);
    EXPECT_EQ(s.client()->serverCredentials().has_value(), true);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTNAME IN ('on-first', 'on-second')")),
              QStringLiteral("2"));
}
#endif

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(keepLog);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
