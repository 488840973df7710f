// The data server's session in-process, on a temporary sales database: log-in by the caller's
// identity and by password, the common frame's not-logged-in error, reads with frames and the
// guard, writes with rights, stamps, the owner row and the forecast row, client transactions with
// the aborted state, and the access token.
#include "connectionpool.h"
#include "datacenter.h"
#include "datahosterrors.h"
#include "loginthrottle.h"
#include "passwordhash.h"
#include "datahostfixture.h"

#include "logenums.h"
#include "namedmutex.h"
#include "tlogfile.h"
#include "personalinformation.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <atomic>

#include <thread>

#include <QThread>

#include <QScopeGuard>

#include <QElapsedTimer>

#include <functional>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr quint32 kNotLoggedIn = 0x80040260u;

CallerIdentity local(const QString& login)
{
    return CallerIdentity{CallerIdentity::Kind::Local, kDomain, login};
}

class DataCenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_observator = m_fixture.makeObservator();
    }

    std::unique_ptr<DataCenter> session(const CallerIdentity& caller)
    {
        auto observator = m_observator;
        return std::make_unique<DataCenter>(caller, [observator] { return observator; });
    }
    std::unique_ptr<DataCenter> loggedIn(const QString& login)
    {
        auto s = session(local(login));
        EXPECT_EQ(s->Login(), 0) << s->ErrInfo()->Description().toStdString();
        return s;
    }
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }
    static qint32 number(const DataCenter& s) { return s.ErrInfo()->Number(); }

    // Inserts an opportunity as the session's user and answers its id.
    QString newOpportunity(DataCenter& s, const QString& name)
    {
        auto id = s.NewGUID();
        EXPECT_TRUE(id.ok());
        EXPECT_EQ(s.Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME"),
                           QStringLiteral("'%1', '%2'").arg(id.value(), name), id.value()),
                  0)
            << why(s);
        return id.value();
    }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

TEST_F(DataCenterTest, FreshSessionRefusesEveryCallUntilLogin)
{
    auto s = session(local(QStringLiteral("alice")));
    EXPECT_FALSE(s->Logined());
    EXPECT_EQ(quint32(number(*s)), kNotLoggedIn);
    EXPECT_EQ(s->ErrInfo()->Source(), QStringLiteral("QUORVEL Sales System - Data Server"));

    Recordset rs;
    const std::vector<std::pair<const char*, std::function<qint32()>>> calls{
        {"BeginTrans", [&] { return s->BeginTrans(); }},
        {"Insert", [&] { return s->Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID"), QStringLiteral("'A'")); }},
        {"Update", [&] { return s->Update(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTNAME = 'x'"), {}, {}); }},
        {"OpenRecordsetByString", [&] { return s->OpenRecordsetByString(rs, QStringLiteral("SELECT 1")); }},
        {"OpenRecordset", [&] { return s->OpenRecordset(rs, QStringLiteral("OppMine")); }},
        {"RecordReferenced", [&] { return s->RecordReferenced(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("x")); }},
        {"CommitTrans", [&] { return s->CommitTrans(); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EQ(call(), -1) << name;
        EXPECT_EQ(quint32(number(*s)), kNotLoggedIn) << name;
        EXPECT_EQ(s->ErrInfo()->Description(), QStringLiteral("Has not login the Data Center yet.")) << name;
    }
    EXPECT_EQ(s->MyInfo(), nullptr);
    EXPECT_FALSE(s->NewGUID().ok());
    EXPECT_EQ(s->Logout(), 0);
    EXPECT_EQ(quint32(number(*s)), kNotLoggedIn);
}

TEST_F(DataCenterTest, LocalCallerLogsInAsItsOwnUser)
{
    auto s = session(local(QStringLiteral("ALICE")));
    ASSERT_EQ(s->Login(), 0) << why(*s);
    EXPECT_TRUE(s->Logined());
    EXPECT_EQ(number(*s), 0);
    ASSERT_NE(s->MyInfo(), nullptr);
    EXPECT_EQ(s->MyInfo()->UID().value(), kAlice);
    EXPECT_EQ(s->MyInfo()->TEAMID().value(), 1);
    EXPECT_EQ(m_observator->sessionCount(), 1);
    EXPECT_EQ(s->Logout(), 0);
    EXPECT_FALSE(s->Logined());
    EXPECT_EQ(m_observator->sessionCount(), 0);
}

TEST_F(DataCenterTest, LoginRefusals)
{
    struct Case {
        const char* name;
        CallerIdentity caller;
        QString loginName;
        QString password;
        quint32 number;
    };
    const std::vector<Case> cases{
        {"unknown account", local(QStringLiteral("mallory")), {}, {}, 0x80040280u},
        {"deactivated user", local(QStringLiteral("dave")), {}, {}, 0x8004028Au},
        {"local caller naming another user", local(QStringLiteral("alice")), QStringLiteral("bob"), {}, 0x800402C2u},
        // Asked for the password, which costs no try.
        {"password user without password", local(QStringLiteral("carol")), {}, {}, 0x800402BEu},
        {"network caller without login name", CallerIdentity::network(), {}, {}, 0x800402BEu},
        {"network user without a stored password", CallerIdentity::network(), QStringLiteral("alice"), {}, 0x800402BCu},
        {"network caller with unknown login", CallerIdentity::network(), QStringLiteral("nobody"), QStringLiteral("x"),
         0x800402BCu},
    };
    for (const Case& c : cases) {
        auto s = session(c.caller);
        EXPECT_EQ(s->Login(c.loginName, c.password), -1) << c.name;
        EXPECT_EQ(quint32(number(*s)), c.number) << c.name << ": " << why(*s);
        EXPECT_FALSE(s->Logined()) << c.name;
    }
    EXPECT_EQ(m_observator->sessionCount(), 0);
}

TEST_F(DataCenterTest, PasswordIsCheckedAndThirdFailureEndsTheTries)
{
    auto right = session(local(QStringLiteral("carol")));
    EXPECT_EQ(right->Login({}, kCarolPassword), 0) << why(*right);

    auto network = session(CallerIdentity::network());
    EXPECT_EQ(network->Login(QStringLiteral("TESTHOST\\carol"), kCarolPassword), 0) << why(*network);
    EXPECT_EQ(network->MyInfo()->UID().value(), kCarol);

    auto s = session(local(QStringLiteral("carol")));
    EXPECT_EQ(s->Login({}, QStringLiteral("wrong")), -1);
    EXPECT_EQ(quint32(number(*s)), 0x800402BCu);
    EXPECT_EQ(s->Login({}, QStringLiteral("wrong again")), -1);
    EXPECT_EQ(s->Login({}, QStringLiteral("still wrong")), -1);
    EXPECT_EQ(quint32(number(*s)), 0x800402BDu);
    // Even the right password is refused now.
    EXPECT_EQ(s->Login({}, kCarolPassword), -1);
    EXPECT_EQ(quint32(number(*s)), 0x800402BDu);
    EXPECT_FALSE(s->Logined());
}

// Guessing gains nothing from new sessions: failures count per account and per peer, delays grow,
// the account locks, and only an administrator's unlock lets the right password in again.
TEST_F(DataCenterTest, FailedLoginsCountAcrossSessionsUntilAnAdministratorUnlocks)
{
    LoginThrottle& throttle = LoginThrottle::instance();
    LoginThrottle::Policy policy;
    policy.baseDelayMs = 1;
    policy.maxDelayMs = 1;
    policy.lockAfter = 6;
    throttle.setPolicy(policy);
    const auto restore = qScopeGuard([&] { throttle.setPolicy({}); });
    CallerIdentity attacker = CallerIdentity::network();
    attacker.peer = QStringLiteral("tls 192.0.2.7");
    for (int i = 0; i < 6; ++i) {
        auto s = session(attacker); // a new connection for every guess
        EXPECT_EQ(s->Login(QStringLiteral("carol"), QStringLiteral("guess %1").arg(i)), -1);
        QThread::msleep(3);
    }
    // The counts are the database's, where every server of it reads them.
    auto store = m_fixture.connect();
    ASSERT_TRUE(store);
    EXPECT_TRUE(throttle.isLocked(QStringLiteral("CAROL"), store.get()));
    EXPECT_FALSE(throttle.isLocked(QStringLiteral("CAROL"))) << "nothing is kept in the process";
    CallerIdentity office = CallerIdentity::network();
    office.peer = QStringLiteral("tls 192.0.2.8");
    auto right = session(office);
    EXPECT_EQ(right->Login(QStringLiteral("carol"), kCarolPassword), -1);
    EXPECT_EQ(quint32(number(*right)), 0x8004030Cu) << why(*right);

    // Another account is not held up by carol's lock.
    auto other = session(office);
    EXPECT_EQ(other->Login(QStringLiteral("alice"), QStringLiteral("x")), -1);
    EXPECT_EQ(quint32(number(*other)), 0x800402BCu);

    EXPECT_TRUE(throttle.unlock(QStringLiteral("carol"), store.get()).value());
    auto again = session(office);
    EXPECT_EQ(again->Login(QStringLiteral("carol"), kCarolPassword), 0) << why(*again);
}

TEST(LoginThrottle, DelaysGrowLocksHoldAndSuccessClears)
{
    LoginThrottle::Policy policy;
    policy.accountFreeFailures = 2;
    policy.peerFreeFailures = 3;
    // Delays of seconds, though nothing here waits them out: what is left of one when it is looked
    // at is its length less the time since the failure, which a busy machine may make long.
    policy.baseDelayMs = 10000;
    policy.maxDelayMs = 25000;
    policy.lockAfter = 5;
    LoginThrottle t(policy);
    struct Step {
        const char* account;
        const char* peer;
        bool fail;
        LoginThrottle::Verdict next; // for the same account and peer afterwards
        qint64 minWait;
    };
    using V = LoginThrottle::Verdict;
    const Step steps[] = {
        {"ann", "p1", true, V::Allowed, 0},     // free
        {"ann", "p1", true, V::Allowed, 0},     // free
        {"ann", "p1", true, V::Delayed, 5000},  // 10 s
        {"Ann", "p1", true, V::Delayed, 15000}, // 20 s, the name's case does not matter
        {"ann", "p1", true, V::Locked, 0},      // fifth: locked
        {"bob", "p1", true, V::Delayed, 15000}, // p1 has failed 6 times: the peer waits too
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.account) + " " + s.peer);
        ASSERT_TRUE(t.failed(QString::fromLatin1(s.account), QString::fromLatin1(s.peer)).ok());
        const auto d = t.check(QString::fromLatin1(s.account), QString::fromLatin1(s.peer));
        EXPECT_EQ(d.verdict, s.next);
        EXPECT_GE(d.waitMs, s.minWait);
        EXPECT_LE(d.waitMs, policy.maxDelayMs);
    }
    // bob from another peer only counts his own single failure.
    EXPECT_EQ(t.check(QStringLiteral("bob"), QStringLiteral("p2")).verdict, V::Allowed);
    // Success clears the account, never a lock (that takes an administrator).
    ASSERT_TRUE(t.succeeded(QStringLiteral("bob")).ok());
    EXPECT_FALSE(t.isLocked(QStringLiteral("bob")));
    EXPECT_TRUE(t.isLocked(QStringLiteral("ann")));
    EXPECT_TRUE(t.unlock(QStringLiteral("ANN")).value());
    EXPECT_EQ(t.check(QStringLiteral("ann"), QStringLiteral("p2")).verdict, V::Allowed);

    // Only concurrentChecks password checks run at once; the next waits and then gives up.
    policy.concurrentChecks = 1;
    policy.checkWaitMs = 50;
    t.setPolicy(policy);
    {
        LoginThrottle::CheckSlot first(t);
        EXPECT_TRUE(first.ok());
        LoginThrottle::CheckSlot second(t);
        EXPECT_FALSE(second.ok());
    }
    LoginThrottle::CheckSlot third(t);
    EXPECT_TRUE(third.ok());
}

// Real log-ins go through while many clients guess wrong passwords at once: the checks run outside
// the access token, a few at a time, and the guessers are soon held back.
TEST_F(DataCenterTest, RightPasswordsGetInWhileWrongOnesAreTried)
{
    const auto hashed = PasswordHash::hash(QStringLiteral("bob's secret"));
    ASSERT_TRUE(hashed.ok());
    ASSERT_TRUE(m_fixture.connect()
                    ->execute(QStringLiteral("UPDATE TBLUSER SET F_VALIDITYPSWD = 1, F_ULOGINPSWD = ?1 WHERE F_UID = 2"),
                              {Variant::fromString(hashed.value())})
                    .ok());
    std::atomic<bool> stop{false};
    std::atomic<int> guesses{0};
    std::vector<std::thread> guessers;
    for (int i = 0; i < 24; ++i) {
        guessers.emplace_back([&, i] {
            CallerIdentity attacker = CallerIdentity::network();
            attacker.peer = QStringLiteral("tls 192.0.2.%1").arg(i % 4);
            while (!stop) {
                auto s = session(attacker);
                (void)s->Login(i % 2 ? QStringLiteral("carol") : QStringLiteral("nobody"), QStringLiteral("guess"));
                ++guesses;
            }
        });
    }
    QThread::msleep(300);
    CallerIdentity office = CallerIdentity::network();
    office.peer = QStringLiteral("tls 198.51.100.1");
    int succeeded = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 5; ++i) {
        auto s = session(office);
        if (s->Login(QStringLiteral("bob"), QStringLiteral("bob's secret")) == 0)
            ++succeeded;
        else
            ADD_FAILURE() << why(*s);
    }
    stop = true;
    for (auto& t : guessers)
        t.join();
    EXPECT_EQ(succeeded, 5);
    EXPECT_LT(timer.elapsed(), 60000) << "a real login waits for nobody's wrong password";
    EXPECT_GT(guesses.load(), 24);
}

TEST_F(DataCenterTest, ChangedPasswordReplacesTheOldOne)
{
    auto s = loggedIn(QStringLiteral("alice"));
    EXPECT_EQ(s->ChangePassword(QStringLiteral("not the old one"), QStringLiteral("new")), -1);
    EXPECT_EQ(quint32(number(*s)), 0x800402BCu);
    EXPECT_EQ(s->ChangePassword({}, {}), -1);
    EXPECT_EQ(quint32(number(*s)), 0x800402C1u);
    ASSERT_EQ(s->ChangePassword({}, QStringLiteral("alice's new")), 0) << why(*s);
    EXPECT_TRUE(m_fixture.scalar(QStringLiteral("SELECT F_ULOGINPSWD FROM TBLUSER WHERE F_UID = 1"))
                    .startsWith(QStringLiteral("$argon2id$")));

    auto network = session(CallerIdentity::network());
    EXPECT_EQ(network->Login(QStringLiteral("alice"), QStringLiteral("alice's new")), 0) << why(*network);
}

TEST_F(DataCenterTest, LoginSettingsChangeTogether)
{
    auto s = loggedIn(QStringLiteral("bob"));
    // Asking for a password that does not exist would lock the user out.
    EXPECT_EQ(s->ChangeLoginSettings({}, std::nullopt, true), -1);
    EXPECT_EQ(quint32(number(*s)), 0x800402C1u);
    ASSERT_EQ(s->ChangeLoginSettings({}, QStringLiteral("bob's"), true), 0) << why(*s);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_VALIDITYPSWD FROM TBLUSER WHERE F_UID = 2")), QStringLiteral("True"));

    auto next = session(local(QStringLiteral("bob")));
    EXPECT_EQ(next->Login(), -1);
    EXPECT_EQ(next->Login({}, QStringLiteral("bob's")), 0) << why(*next);
    // Keeping the password, no longer asking for it.
    ASSERT_EQ(next->ChangeLoginSettings(QStringLiteral("bob's"), std::nullopt, false), 0) << why(*next);
    auto third = session(local(QStringLiteral("bob")));
    EXPECT_EQ(third->Login(), 0) << why(*third);
    EXPECT_TRUE(m_fixture.scalar(QStringLiteral("SELECT F_ULOGINPSWD FROM TBLUSER WHERE F_UID = 2")).startsWith(QStringLiteral("$argon2id$")));
}

TEST_F(DataCenterTest, InsertStampsTheCreatorAndAddsOwnerAndForecastRows)
{
    auto s = loggedIn(QStringLiteral("bob"));
    const QString id = newOpportunity(*s, QStringLiteral("Big deal"));
    EXPECT_FALSE(s->InTransaction());
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_CREATORID FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(id)),
              QStringLiteral("2"));
    EXPECT_EQ(m_fixture.scalar(
                  QStringLiteral("SELECT F_UID || '/' || F_ISPRIMARY FROM TBLACL WHERE F_RECID = '%1'").arg(id)),
              QStringLiteral("2/1"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_UID FROM TBLOPPFORECAST WHERE F_OPPID = '%1'").arg(id)),
              QStringLiteral("2"));
}

TEST_F(DataCenterTest, SuccessfulWritesAreLoggedAndFailuresAreNot)
{
    auto s = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(s->Insert(QStringLiteral("tblactivity"), QStringLiteral("f_actid, f_actorid"), QStringLiteral("'L1', 1")), 0)
        << why(*s);
    EXPECT_EQ(s->Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID"), QStringLiteral("'L1'")), -1);
    ASSERT_EQ(s->Update(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTNAME = 'n'"), {}, QStringLiteral("F_ACTID = 'L1'")), 0);
    s->Logout(); // the last log-out ends the log

    observa::TLogFile log;
    ASSERT_TRUE(log.Initialize(m_fixture.home() + QStringLiteral("/operations.log"), observa::amRead).ok());
    qint32 iface = 0, method = 0, count = 0;
    QStringList params;
    ASSERT_EQ(log.FetchInterfaceCall(iface, method, count, params).value(), observa::irSucceeded);
    EXPECT_EQ(iface, observa::dsiDataCenter);
    EXPECT_EQ(method, observa::dcInsert);
    EXPECT_EQ(params.mid(0, 4), (QStringList{QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTORID"),
                                             QStringLiteral("'L1', 1"), QStringLiteral("L1")}));
    ASSERT_EQ(log.FetchInterfaceCall(iface, method, count, params).value(), observa::irSucceeded);
    EXPECT_EQ(method, observa::dcUpdate);
    EXPECT_EQ(params.at(3), QStringLiteral("( F_ACTID = 'L1' )"));
    EXPECT_NE(log.FetchInterfaceCall(iface, method, count, params).value(), observa::irSucceeded);
}

TEST_F(DataCenterTest, ATransactionUndoneByTheServerIsLoggedAsRolledBack)
{
    // Both ways a client transaction ends without its commit: a failed write aborts it, and a
    // log-out drops an open one. A replay of the log must undo the writes logged before.
    auto s = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(s->BeginTrans(), 0);
    ASSERT_EQ(s->Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTORID"), QStringLiteral("'R1', 1")), 0)
        << why(*s);
    EXPECT_EQ(s->Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID"), QStringLiteral("'R1'")), -1);
    ASSERT_EQ(s->RollbackTrans(), 0);
    ASSERT_EQ(s->BeginTrans(), 0);
    ASSERT_EQ(s->Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTORID"), QStringLiteral("'R2', 1")), 0)
        << why(*s);
    s->Logout();

    observa::TLogFile log;
    ASSERT_TRUE(log.Initialize(m_fixture.home() + QStringLiteral("/operations.log"), observa::amRead).ok());
    qint32 iface = 0, method = 0, count = 0;
    QStringList params;
    QList<qint32> methods;
    while (log.FetchInterfaceCall(iface, method, count, params).value() == observa::irSucceeded)
        methods.append(method);
    EXPECT_EQ(methods, (QList<qint32>{observa::dcBeginTrans, observa::dcInsert, observa::dcRollbackTrans,
                                      observa::dcRollbackTrans, observa::dcBeginTrans, observa::dcInsert,
                                      observa::dcRollbackTrans}));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")), QStringLiteral("0"));
}

TEST_F(DataCenterTest, InsertBindsTheRecordKey)
{
    auto s = loggedIn(QStringLiteral("alice"));
    // A GUID that is not the key in the values is refused, and nothing is written.
    EXPECT_EQ(s->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME"),
                        QStringLiteral("'AAAA', 'x'"), QStringLiteral("BBBB")),
              -1);
    EXPECT_EQ(quint32(number(*s)), 0x800402C0u);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACL")), QStringLiteral("0"));
    // A quote in the id is doubled and so cannot match a key.
    EXPECT_EQ(s->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME"),
                        QStringLiteral("'AB', 'x'"), QStringLiteral("A'B")),
              -1);
    // Without the key in the list the server adds it: the row, the stamp and the owner row agree.
    ASSERT_EQ(s->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME"), QStringLiteral("'keyless'"),
                        QStringLiteral("CCCC")),
              0)
        << why(*s);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_CREATORID FROM TBLOPPORTUNITY WHERE F_OPPID = 'CCCC'")),
              QStringLiteral("1"));
    // With neither, the server makes the id.
    ASSERT_EQ(s->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME"), QStringLiteral("'fresh'")), 0)
        << why(*s);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY O JOIN TBLACL A ON A.F_RECID = "
                                              "O.F_OPPID WHERE O.F_OPPNAME = 'fresh' AND A.F_ISPRIMARY = 1")),
              QStringLiteral("1"));
}

TEST_F(DataCenterTest, RepeatedInsertsOfOneTableAndColumnListWriteStampAndLogEachRow)
{
    // The second and later inserts of the same table and columns take the kept way: each row with
    // its own values, creator, owner and forecast rows, its key checked against the GUID, its log.
    auto s = loggedIn(QStringLiteral("bob"));
    const QString fields = QStringLiteral("F_OPPID, F_OPPNAME");
    const struct {
        const char *values;
        const char *guid;
        bool written;
        const char *name;
    } rows[] = {
        {"'K1', 'first'", "", true, "first"},
        {"'K2', 'O''Brien ''Süd'' 上海'", "K2", true, "O'Brien 'Süd' 上海"},
        {"'K3', 'x'", "K9", false, ""},
        {"'K4', 'x'');DELETE FROM TBLACL;--'", "", true, "x');DELETE FROM TBLACL;--"},
        {"NULL, 'keyless'", "", false, ""},
        {"'K6', ''", "K6", true, ""},
    };
    int written = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.values);
        const QString key = QString::fromUtf8(row.values).section(u'\'', 1, 1);
        const int done = s->Insert(QStringLiteral("TBLOPPORTUNITY"), fields, QString::fromUtf8(row.values),
                                   QString::fromUtf8(row.guid));
        ASSERT_EQ(done == 0, row.written) << why(*s);
        if (!row.written) {
            EXPECT_EQ(quint32(number(*s)), 0x800402C0u);
            continue;
        }
        ++written;
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_OPPNAME || '/' || F_CREATORID FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'")
                                       .arg(key)),
                  QString::fromUtf8(row.name) + QStringLiteral("/2"));
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_UID || '/' || F_ISPRIMARY FROM TBLACL WHERE F_RECID = '%1'").arg(key)),
                  QStringLiteral("2/1"));
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_UID FROM TBLOPPFORECAST WHERE F_OPPID = '%1'").arg(key)),
                  QStringLiteral("2"));
    }
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QString::number(written));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACL")), QString::number(written));
    s->Logout();

    QStringList logged;
    for (const auto& call : m_fixture.loggedCalls())
        if (call.method == observa::dcInsert)
            logged << call.params.mid(1, 3).join(u'|');
    EXPECT_EQ(logged, (QStringList{QStringLiteral("F_OPPID, F_OPPNAME|'K1', 'first'|K1"),
                                   QStringLiteral("F_OPPID, F_OPPNAME|'K2', 'O''Brien ''Süd'' 上海'|K2"),
                                   QStringLiteral("F_OPPID, F_OPPNAME|'K4', 'x'');DELETE FROM TBLACL;--'|K4"),
                                   QStringLiteral("F_OPPID, F_OPPNAME|'K6', ''|K6")}));
}

TEST_F(DataCenterTest, TheKeyTheServerAddsIsWrittenAndLoggedAsOneMoreValue)
{
    auto s = loggedIn(QStringLiteral("alice"));
    // A quote in the id and in a value: the key the server adds is a value of the statement, never
    // text put into it, and the operation log shows it as the client would have written it.
    ASSERT_EQ(s->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME"), QStringLiteral("'it''s'"),
                        QStringLiteral("O'K")),
              0)
        << why(*s);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_OPPNAME || '/' || F_CREATORID FROM TBLOPPORTUNITY WHERE F_OPPID = 'O''K'")),
              QStringLiteral("it's/1"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = 'O''K' AND F_ISPRIMARY = 1")),
              QStringLiteral("1"));
    s->Logout();

    observa::TLogFile log;
    ASSERT_TRUE(log.Initialize(m_fixture.home() + QStringLiteral("/operations.log"), observa::amRead).ok());
    qint32 iface = 0, method = 0, count = 0;
    QStringList params;
    ASSERT_EQ(log.FetchInterfaceCall(iface, method, count, params).value(), observa::irSucceeded);
    EXPECT_EQ(method, observa::dcInsert);
    EXPECT_EQ(params.mid(0, 4), (QStringList{QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME, F_OPPID"),
                                             QStringLiteral("'it''s', 'O''K'"), QStringLiteral("O'K")}));
}

TEST_F(DataCenterTest, ServerManagedColumnsAndTablesCannotBeWritten)
{
    auto s = loggedIn(QStringLiteral("alice"));
    const QString id = newOpportunity(*s, QStringLiteral("mine"));
    struct Case {
        const char* name;
        std::function<qint32()> call;
    };
    const std::vector<Case> cases{
        {"creator in an insert", [&] { return s->Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_CREATORID"), QStringLiteral("'X1', 2")); }},
        {"shared flag in an insert", [&] { return s->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_SHARED"), QStringLiteral("'X2', 1"), QStringLiteral("X2")); }},
        {"update count in a set list", [&] { return s->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_MDFCOUNT = 0"), {}, {}); }},
        {"audit state in a set list", [&] { return s->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'a', F_AUDITSTIDX = 2"), {}, {}); }},
        {"password in a set list", [&] { return s->Update(QStringLiteral("TBLUSER"), QStringLiteral("F_ULOGINPSWD = 'x'"), {}, QStringLiteral("F_UID = 1")); }},
        {"access list insert", [&] { return s->Insert(QStringLiteral("TBLACL"), QStringLiteral("F_RECID, F_UID, F_ISPRIMARY"), QStringLiteral("'%1', 2, 1").arg(id)); }},
        {"access list update", [&] { return s->Update(QStringLiteral("TBLACL"), QStringLiteral("F_ISPRIMARY = 1"), {}, QStringLiteral("F_UID = 2")); }},
        {"access list delete", [&] { return s->Delete(QStringLiteral("TBLACL"), {}); }},
        {"a second statement", [&] { return s->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'a'; DELETE TBLUSER"), {}, {}); }},
        {"a condition that escapes its brackets", [&] { return s->Delete(QStringLiteral("TBLACTIVITY"), QStringLiteral("1 = 0 ) OR ( 1 = 1")); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), -1) << c.name;
        EXPECT_NE(number(*s), 0) << c.name;
    }
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_MDFCOUNT || '/' || F_SHARED FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(id)),
              QStringLiteral("0/0"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACL")), QStringLiteral("1"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_ULOGINPSWD = 'x'")), QStringLiteral("0"));
}

TEST_F(DataCenterTest, UpdateStampsTheModifierAndChecksRights)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    const QString id = newOpportunity(*alice, QStringLiteral("shared one"));
    const QString where = QStringLiteral("F_OPPID = '%1'").arg(id);

    ASSERT_EQ(alice->Update(QStringLiteral(" tblopportunity "), QStringLiteral("F_OPPNAME = 'renamed'"), {}, where), 0)
        << why(*alice);
    ASSERT_EQ(alice->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPREVENUE = 10"), {}, where), 0);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_MDFCOUNT || '/' || F_MRMPSNID || '/' || F_OPPNAME FROM TBLOPPORTUNITY WHERE %1").arg(where)),
              QStringLiteral("2/1/renamed"));

    // Bob is not on the access list of Alice's record: he cannot read it, so his update reaches none of it.
    EXPECT_EQ(bob->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'taken'"), {}, {}), 0) << why(*bob);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY WHERE %1").arg(where)),
              QStringLiteral("renamed"));
    // Shared with him, he reads it, and his own-range change right covers the records of his access list.
    ASSERT_EQ(alice->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), id, kBob), 0) << why(*alice);

    // A locked record changes for nobody.
    auto c = m_fixture.connect();
    ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLOPPORTUNITY SET F_LOCKED = 1 WHERE %1").arg(where)).ok());
    EXPECT_EQ(alice->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'x'"), {}, where), -1);
    EXPECT_EQ(quint32(number(*alice)), 0x800402A5u);

    // Only an activity's executor updates it (Alice reads ACT-B as its creator).
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTORID, F_CREATORID) VALUES "
                                          "('ACT-A', 1, NULL), ('ACT-B', 2, 1)")).ok());
    EXPECT_EQ(alice->Update(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTNAME = 'done'"), {}, QStringLiteral("F_ACTID LIKE 'ACT-%'")), -1);
    EXPECT_EQ(quint32(number(*alice)), 0x800402A9u);
    EXPECT_EQ(alice->Update(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTNAME = 'done'"), {}, QStringLiteral("F_ACTID = 'ACT-A'")), 0)
        << why(*alice);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTNAME = 'done'")), QStringLiteral("1"));

    // A table whose flags forbid the operation.
    EXPECT_EQ(alice->Insert(QStringLiteral("TBLUSER"), QStringLiteral("F_UID, F_ULOGINNAME, F_UNAME"), QStringLiteral("9, 'eve', 'Eve'")), -1);
    EXPECT_EQ(quint32(number(*alice)), 0x80040270u);
    EXPECT_EQ(alice->Insert(QStringLiteral(" TBLACTIVITY"), QStringLiteral("F_ACTID"), QStringLiteral("'ACT-C'")), -1);
    EXPECT_EQ(quint32(number(*alice)), 0x80040266u);
}

// A quotation, contract or proposal changes for its owner only with the change right of his own
// range: owning it (on its access list as its owner) is not enough.
TEST_F(DataCenterTest, ADocumentChangesForItsOwnerOnlyWithTheOwnRangesChangeRight)
{
    const struct {
        const char* table;
        const char* key;
        const char* name;
        qint32 type;
    } documents[] = {{"TBLQTLIST", "F_QTLID", "F_QTLNAME", 12}, {"TBLSLCNTRCT", "F_SCID", "F_SCNAME", 13},
                     {"TBLPROPOSAL", "F_PPSID", "F_PPSNAME", 14}};
    // Alice may browse her own documents, Bob browse and change his (Browse 0x1, Update 0x4).
    for (const auto& d : documents) {
        for (const auto& [uid, word] : {std::pair{kAlice, 1}, std::pair{kBob, 5}}) {
            ASSERT_TRUE(m_fixture.execute(QStringLiteral("DELETE FROM TBLRECAUTH_U WHERE F_UID = %1 AND F_RECTYPEIDX = %2")
                                              .arg(uid)
                                              .arg(d.type)));
            ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLRECAUTH_U (F_UID, F_RECTYPEIDX, F_ARECAUTH) VALUES (%1, %2, %3)")
                                              .arg(uid)
                                              .arg(d.type)
                                              .arg(word)));
            ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('%4-%5', 'old')")
                                              .arg(QLatin1String(d.table), QLatin1String(d.key), QLatin1String(d.name))
                                              .arg(d.type)
                                              .arg(uid)));
            ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY, F_UPDATE) VALUES ('%1-%2', %2, 1, 1)")
                                              .arg(d.type)
                                              .arg(uid)));
        }
    }
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    for (const auto& d : documents) {
        SCOPED_TRACE(d.table);
        const auto change = [&](DataCenter& s, qint32 uid) {
            return s.Update(QLatin1String(d.table), QStringLiteral("%1 = 'new'").arg(QLatin1String(d.name)), {},
                            QStringLiteral("%1 = '%2-%3'").arg(QLatin1String(d.key)).arg(d.type).arg(uid));
        };
        EXPECT_EQ(change(*alice, kAlice), -1);
        EXPECT_EQ(quint32(number(*alice)), errors::UpdateNotAllowed.number) << why(*alice);
        EXPECT_EQ(change(*bob, kBob), 0) << why(*bob);
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4-%5'")
                                       .arg(QLatin1String(d.name), QLatin1String(d.table), QLatin1String(d.key))
                                       .arg(d.type)
                                       .arg(kBob)),
                  QStringLiteral("new"));
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4-%5'")
                                       .arg(QLatin1String(d.name), QLatin1String(d.table), QLatin1String(d.key))
                                       .arg(d.type)
                                       .arg(kAlice)),
                  QStringLiteral("old"));
    }
}

TEST_F(DataCenterTest, DeleteAndDeleteExLeaveOthersRecordsAlone)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    const QString mine = newOpportunity(*alice, QStringLiteral("alice-own"));
    const QString his = newOpportunity(*bob, QStringLiteral("bob-own"));

    // Bob's record, shared with Alice, is hers to read but not to delete.
    ASSERT_EQ(bob->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), his, kAlice), 0) << why(*bob);
    EXPECT_EQ(alice->Delete(QStringLiteral("TBLOPPORTUNITY"), {}), -1);
    EXPECT_EQ(quint32(number(*alice)), 0x8004029Fu);
    EXPECT_EQ(alice->DeleteEx(QStringLiteral("TBLOPPFORECAST"), {}), -1);
    EXPECT_EQ(quint32(number(*alice)), 0x80040262u);

    ASSERT_EQ(alice->DeleteEx(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID = '%1'").arg(mine)), 0)
        << why(*alice);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("1"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = '%1'").arg(mine)), QStringLiteral("0"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPFORECAST WHERE F_OPPID = '%1'").arg(mine)), QStringLiteral("0"));

    auto c = m_fixture.connect();
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTORID, F_LOCKED) VALUES ('L1', 2, 1)")).ok());
    EXPECT_EQ(bob->Delete(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID = 'L1'")), -1);
    EXPECT_EQ(quint32(number(*bob)), 0x800402A6u);
    // The owner deletes his own record; its forecast rows go with it.
    ASSERT_EQ(bob->Delete(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID = '%1'").arg(his)), 0) << why(*bob);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPFORECAST")), QStringLiteral("0"));
}

TEST_F(DataCenterTest, ActivitiesAreDeletedOnlyByWhoTheirAssignmentNames)
{
    // alice is user 1, bob user 2. Kind 1: the creator's own; 2: assigned to the executor;
    // 3: handed out by the creator.
    struct Case {
        const char* name;
        int kind;
        const char* creator;
        int actor;
        bool byAlice;
        bool allowed;
        bool hidden = false; // the deleter cannot read it: his delete reaches nothing
    };
    const Case cases[] = {
        {"own_by_creator", 1, "1", 1, true, true},
        {"own_by_other", 1, "1", 1, false, false, true},
        {"assigned_by_executor", 2, "1", 2, false, true},
        {"assigned_by_creator", 2, "1", 2, true, false},
        {"handed_out_by_creator", 3, "1", 2, true, true},
        {"handed_out_by_executor", 3, "1", 2, false, false},
        {"handed_out_without_creator", 3, "NULL", 1, true, false},
    };
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    auto c = m_fixture.connect();
    for (const Case& k : cases) {
        const QString id = QString::fromLatin1(k.name);
        ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTASSTYPEIDX, F_CREATORID, F_ACTORID) "
                                              "VALUES ('%1', %2, %3, %4)")
                                   .arg(id)
                                   .arg(k.kind)
                                   .arg(QString::fromLatin1(k.creator))
                                   .arg(k.actor))
                        .ok());
        DataCenter& who = k.byAlice ? *alice : *bob;
        const qint32 answer = who.Delete(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID = '%1'").arg(id));
        EXPECT_EQ(answer, k.allowed || k.hidden ? 0 : -1) << k.name << ": " << why(who);
        if (!k.allowed && !k.hidden) {
            EXPECT_EQ(quint32(number(who)), 0x800402AAu) << k.name;
        }
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTID = '%1'").arg(id)),
                  k.allowed ? QStringLiteral("0") : QStringLiteral("1"))
            << k.name;
    }
}

TEST_F(DataCenterTest, DeleteExClearsReferencesAndRemovesWhatHangsOnTheRecord)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    const QString id = newOpportunity(*alice, QStringLiteral("with an activity"));
    auto c = m_fixture.connect();
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTORID, F_OPPID) VALUES ('ACT-R', 1, '%1')").arg(id)).ok());

    // The plain delete relies on the database, which refuses while the activity refers to the record.
    EXPECT_EQ(alice->Delete(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID = '%1'").arg(id)), -1);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("1"));

    ASSERT_EQ(alice->DeleteEx(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID = '%1'").arg(id)), 0) << why(*alice);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("0"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACL")), QStringLiteral("0"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPFORECAST")), QStringLiteral("0"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COALESCE(F_OPPID, '<cleared>') FROM TBLACTIVITY WHERE F_ACTID = 'ACT-R'")),
              QStringLiteral("<cleared>"));
}

TEST_F(DataCenterTest, FramesPutInTheUserTeamAndMasterRecord)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    const QString a1 = newOpportunity(*alice, QStringLiteral("a1"));
    newOpportunity(*alice, QStringLiteral("a2"));
    newOpportunity(*bob, QStringLiteral("b1"));
    auto c = m_fixture.connect();
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTORID, F_OPPID) VALUES "
                                          "('T1', 1, '%1'), ('T2', 1, '%1'), ('T3', 1, NULL)").arg(a1)).ok());

    Recordset rs;
    ASSERT_EQ(alice->OpenRecordset(rs, QStringLiteral("OppMine")), 0) << why(*alice);
    EXPECT_EQ(rs.recordCount(), 2);
    ASSERT_EQ(alice->OpenRecordset(rs, QStringLiteral("OppMine"), {}, QStringLiteral("F_OPPNAME = 'a2'"), {},
                                   QStringLiteral("F_OPPNAME")),
              0);
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(alice->lastQueryText(),
              QStringLiteral("SELECT F_OPPID, F_OPPNAME, F_CREATORID FROM TBLOPPORTUNITY WHERE ( F_CREATORID = 1 ) "
                             "AND ( F_OPPNAME = 'a2' ) ORDER BY F_OPPNAME"));
    ASSERT_EQ(bob->OpenRecordset(rs, QStringLiteral("TeamUsers")), 0) << why(*bob);
    EXPECT_EQ(rs.recordCount(), 2); // bob and carol
    ASSERT_EQ(alice->OpenRecordset(rs, QStringLiteral("OppActivities"), a1), 0) << why(*alice);
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(alice->OpenRecordset(rs, QStringLiteral("NoSuchFrame")), -1);
    EXPECT_EQ(quint32(number(*alice)), 0x80040268u);

    // Refresh repeats the last query; after a failure there is nothing to repeat.
    ASSERT_EQ(alice->OpenRecordset(rs, QStringLiteral("OppMine")), 0);
    newOpportunity(*alice, QStringLiteral("a3"));
    ASSERT_EQ(alice->Refresh(rs), 0) << why(*alice);
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(alice->OpenRecordset(rs, QStringLiteral("OppMine"), {}, QStringLiteral("NOSUCHCOLUMN = 1")), -1);
    EXPECT_EQ(rs.recordCount(), 3) << "a failed read leaves the caller's recordset alone";
    EXPECT_EQ(alice->Refresh(rs), -1);
}

TEST_F(DataCenterTest, ClientSelectTextsPassTheGuard)
{
    auto s = loggedIn(QStringLiteral("alice"));
    Recordset rs;
    ASSERT_EQ(s->OpenRecordsetByString(rs, QStringLiteral("SELECT * FROM TBLUSER WHERE F_UID = 3")), 0) << why(*s);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_LT(rs.fieldIndex(u"F_ULOGINPSWD"), 0) << "the hash never leaves the server";
    EXPECT_GE(rs.fieldIndex(u"F_ULOGINNAME"), 0);

    const QStringList refused{
        QStringLiteral("SELECT F_ULOGINPSWD FROM TBLUSER"),
        QStringLiteral("SELECT 1; DELETE TBLUSER"),
        QStringLiteral("DELETE TBLUSER"),
        QStringLiteral("SELECT 1 -- comment"),
        QStringLiteral("SELEC 1"),
    };
    for (const QString& text : refused) {
        EXPECT_EQ(s->OpenRecordsetByString(rs, text), -1) << text.toStdString();
        EXPECT_TRUE(s->lastQueryText().isEmpty());
    }
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER")), QStringLiteral("4"));

    // A new login never refreshes the query of the one before.
    ASSERT_EQ(s->OpenRecordsetByString(rs, QStringLiteral("SELECT F_UID FROM TBLUSER")), 0);
    s->Logout();
    ASSERT_EQ(s->Login(), 0);
    EXPECT_EQ(s->Refresh(rs), -1);
}

TEST_F(DataCenterTest, ReportsStatisticsAndReferences)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    const QString a1 = newOpportunity(*alice, QStringLiteral("a1"));
    newOpportunity(*alice, QStringLiteral("a2"));
    newOpportunity(*bob, QStringLiteral("b1"));

    Recordset groups;
    Recordset detail;
    // A frame over every opportunity answers those Alice may read: her own (she holds the own range).
    ASSERT_EQ(alice->GetReport(groups, detail, QStringLiteral("OppByCreator"), QStringLiteral("AllOpps")), 0) << why(*alice);
    EXPECT_EQ(groups.recordCount(), 1);
    EXPECT_EQ(detail.recordCount(), 2);
    ASSERT_EQ(alice->GetReport(groups, detail, QStringLiteral("OppByCreator"), QStringLiteral("AllOpps"),
                               QStringLiteral("F_CREATORID = 1"), QStringLiteral("F_OPPNAME DESC")),
              0);
    EXPECT_EQ(detail.recordCount(), 2);
    EXPECT_EQ(detail.value(0, 1).displayText(), QStringLiteral("a2"));

    Recordset stat;
    ASSERT_EQ(alice->GetStatistic(stat, QStringLiteral("OppCount"), QStringLiteral("AllOpps")), 0) << why(*alice);
    EXPECT_EQ(stat.recordCount(), 1);

    EXPECT_EQ(alice->RecordReferenced(QStringLiteral("TBLOPPORTUNITY"), a1), 0) << why(*alice);
    auto c = m_fixture.connect();
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTORID, F_OPPID) VALUES ('R1', 1, '%1')").arg(a1)).ok());
    EXPECT_GT(alice->RecordReferenced(QStringLiteral("TBLOPPORTUNITY"), a1), 0) << why(*alice);
    EXPECT_EQ(alice->RecordReferenced(QStringLiteral("TBLACTIVITY"), QStringLiteral("R1")), 0) << why(*alice);
    EXPECT_EQ(alice->RecordReferenced(QStringLiteral("NOSUCHTABLE"), a1), -1);
    EXPECT_EQ(quint32(number(*alice)), 0x80040266u);
    EXPECT_EQ(alice->RecordReferenced(QStringLiteral("TBLOPPFORECAST"), a1), -1);
    EXPECT_EQ(quint32(number(*alice)), 0x80040262u);
}

TEST_F(DataCenterTest, AUserIsReferencedOnlyByRowsThatOutliveHim)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    const QString bob = QString::number(kBob);
    // Bob's own rows (his authority words, one per record type) go with him.
    ASSERT_GT(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLRECAUTH_U WHERE F_UID = %1").arg(bob)).toInt(),
              0);
    EXPECT_EQ(alice->RecordReferenced(QStringLiteral("TBLUSER"), bob), 0) << why(*alice);

    struct Case {
        const char* what;
        const char* make;
        const char* undo;
        qint32 expected;
    };
    const Case cases[] = {
        {"on an access list", "INSERT INTO TBLACL (F_RECID, F_UID) VALUES ('R1', 2)",
         "DELETE FROM TBLACL WHERE F_RECID = 'R1'", 1},
        {"a team's head", "UPDATE TBLTEAM SET F_TEAMHEADID = 2 WHERE F_TEAMID = 1",
         "UPDATE TBLTEAM SET F_TEAMHEADID = NULL WHERE F_TEAMID = 1", 1},
        {"another user's leader", "UPDATE TBLUSER SET F_LEADERID = 2 WHERE F_UID = 3",
         "UPDATE TBLUSER SET F_LEADERID = NULL WHERE F_UID = 3", 1},
        {"his own leader", "UPDATE TBLUSER SET F_LEADERID = 2 WHERE F_UID = 2",
         "UPDATE TBLUSER SET F_LEADERID = NULL WHERE F_UID = 2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_fixture.execute(QString::fromLatin1(c.make))) << m_fixture.error().description.toStdString();
        EXPECT_EQ(alice->RecordReferenced(QStringLiteral("TBLUSER"), bob), c.expected) << why(*alice);
        ASSERT_TRUE(m_fixture.execute(QString::fromLatin1(c.undo))) << m_fixture.error().description.toStdString();
        EXPECT_EQ(alice->RecordReferenced(QStringLiteral("TBLUSER"), bob), 0) << why(*alice);
    }
    // A leader is a user: one that names nobody is refused.
    EXPECT_FALSE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_LEADERID = 99 WHERE F_UID = 3")));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_LEADERID FROM TBLUSER WHERE F_UID = 3")),
              QStringLiteral("<null>"));
}

TEST_F(DataCenterTest, ClientTransactionsCommitOnceAndAbortOnAFailedWrite)
{
    auto s = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(s->BeginTrans(), 0);
    ASSERT_EQ(s->BeginTrans(), 0);
    EXPECT_TRUE(s->InTransaction());
    const QString kept = newOpportunity(*s, QStringLiteral("kept"));
    EXPECT_TRUE(s->InTransaction()) << "a write inside the client's transaction commits nothing of its own";
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("0"));
    ASSERT_EQ(s->CommitTrans(), 0) << why(*s);
    EXPECT_FALSE(s->InTransaction());
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("1"));
    EXPECT_EQ(s->CommitTrans(), 0) << "a commit without a transaction does nothing";
    EXPECT_EQ(s->RollbackTrans(), 0);

    // A failed write aborts the client's transaction: its earlier writes are gone, later writes and
    // the commit are refused until the client rolls back.
    ASSERT_EQ(s->BeginTrans(), 0);
    newOpportunity(*s, QStringLiteral("lost"));
    EXPECT_EQ(s->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME"),
                        QStringLiteral("'%1', 'duplicate'").arg(kept), kept),
              -1);
    EXPECT_TRUE(s->transactionAborted());
    EXPECT_TRUE(s->InTransaction());
    EXPECT_EQ(s->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME"), QStringLiteral("'after'")), -1);
    EXPECT_EQ(quint32(number(*s)), 0x800402BFu);
    EXPECT_EQ(s->CommitTrans(), -1);
    EXPECT_EQ(quint32(number(*s)), 0x800402BFu);
    EXPECT_EQ(s->RollbackTrans(), 0);
    EXPECT_FALSE(s->InTransaction());
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT group_concat(F_OPPNAME) FROM TBLOPPORTUNITY")), QStringLiteral("kept"));
    // Afterwards the session writes again.
    newOpportunity(*s, QStringLiteral("again"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("2"));
}

TEST_F(DataCenterTest, LogoutRollsBackAnOpenTransaction)
{
    auto s = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(s->BeginTrans(), 0);
    newOpportunity(*s, QStringLiteral("never"));
    EXPECT_EQ(s->Logout(), 0);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("0"));
}

// Logged-in sessions hold no database connection between their calls: the calls of many sessions one
// after the other run on one. A session keeps a connection while its transaction is open (also an
// aborted one, until the client rolls it back), and others never see its uncommitted writes.
TEST_F(DataCenterTest, SessionsHoldAConnectionOnlyForACallOrAnOpenTransaction)
{
    std::vector<std::unique_ptr<DataCenter>> sessions;
    for (int i = 0; i < 12; ++i)
        sessions.push_back(loggedIn(i % 2 ? QStringLiteral("alice") : QStringLiteral("bob")));
    const auto pool = ConnectionPool::of(m_observator);
    const auto opportunities = [&](DataCenter& s) {
        Recordset rs;
        EXPECT_EQ(s.OpenRecordsetByString(rs, QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY")), 0) << why(s);
        QStringList names;
        for (int row = 0; row < rs.recordCount(); ++row)
            names << rs.value(row, 0).displayText();
        names.sort();
        return names.join(u',');
    };
    for (auto& s : sessions)
        EXPECT_EQ(opportunities(*s), QString());
    EXPECT_EQ(pool->openCount(), 1u);
    EXPECT_EQ(pool->idleCount(), 1u);

    DataCenter& writer = *sessions[1];
    ASSERT_EQ(writer.BeginTrans(), 0) << why(writer);
    const QString pending = newOpportunity(writer, QStringLiteral("pending"));
    EXPECT_EQ(pool->idleCount(), 0u) << "the transaction holds its connection";
    // The idle sessions' calls take another connection meanwhile and see nothing uncommitted.
    for (size_t i : {0u, 2u, 5u})
        EXPECT_EQ(opportunities(*sessions[i]), QString());
    EXPECT_EQ(opportunities(writer), QStringLiteral("pending"));
    EXPECT_EQ(pool->openCount(), 2u);
    ASSERT_EQ(writer.CommitTrans(), 0) << why(writer);
    EXPECT_EQ(pool->idleCount(), 2u);
    // Each reads in his own scope on whichever connection: Bob does not read Alice's opportunity.
    for (size_t i = 0; i < sessions.size(); ++i)
        EXPECT_EQ(opportunities(*sessions[i]), i % 2 ? QStringLiteral("pending") : QString()) << i;

    // An aborted transaction stays the session's until the client rolls it back.
    ASSERT_EQ(writer.BeginTrans(), 0) << why(writer);
    ASSERT_EQ(writer.Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME"),
                            QStringLiteral("'%1', 'duplicate'").arg(pending), pending),
              -1);
    EXPECT_TRUE(writer.transactionAborted());
    EXPECT_EQ(pool->idleCount(), 1u);
    EXPECT_EQ(writer.Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME"), QStringLiteral("'after'")), -1);
    EXPECT_EQ(quint32(number(writer)), 0x800402BFu);
    EXPECT_EQ(writer.RollbackTrans(), 0);
    EXPECT_EQ(pool->idleCount(), 2u);

    // The last session gone, no connection waits for the next (which may find another file).
    sessions.clear();
    EXPECT_EQ(pool->openCount(), 0u);
}

// What a session's statements leave in their connection and read back in a later call (the row
// identity of its last insert) is its own, whichever connection the later call runs on.
TEST_F(DataCenterTest, TheLastInsertsIdentityIsTheSessionsOwnAcrossItsCalls)
{
    if (m_fixture.backend() != db::Backend::Sqlite)
        GTEST_SKIP() << "PostgreSQL keeps no row identity of an insert (a statement says RETURNING what it needs)";
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    const auto identity = [&](DataCenter& s) {
        Recordset rs;
        EXPECT_EQ(s.OpenRecordsetByString(rs, QStringLiteral("SELECT SCOPE_IDENTITY() AS ID")), 0) << why(s);
        return rs.recordCount() == 1 ? rs.value(0, 0).displayText() : QString();
    };
    EXPECT_EQ(identity(*alice), QStringLiteral("0"));
    newOpportunity(*alice, QStringLiteral("first"));
    const QString alices = identity(*alice);
    EXPECT_NE(alices, QStringLiteral("0"));
    EXPECT_EQ(identity(*bob), QStringLiteral("0")) << "nothing of another session's";
    newOpportunity(*bob, QStringLiteral("second"));
    const QString bobs = identity(*bob);
    EXPECT_NE(bobs, alices);
    EXPECT_EQ(identity(*alice), alices);
    EXPECT_EQ(identity(*bob), bobs);
}

// What one user's session leaves in the connection it shares with the sessions of others (the
// count of the rows its last write changed, the identity of its last insert) is not read by them.
// No client text names the connection's row count or identity; the identity a client reads is its
// own session's on SQLite, and none on PostgreSQL, where a client read may read no sequence and a
// connection forgets the numbers taken on it when another session takes it.
TEST_F(DataCenterTest, SessionsSharingAConnectionReadNeitherTheRowCountNorTheIdentityOfAnother)
{
    const bool sqlite = m_fixture.backend() == db::Backend::Sqlite;
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    const auto pool = ConnectionPool::of(m_observator);

    // Alice's writes: her update changes two rows, then a notice for Carol (who has no session to
    // receive it) takes the next number of its table.
    const QString first = newOpportunity(*alice, QStringLiteral("first"));
    newOpportunity(*alice, QStringLiteral("second"));
    ASSERT_EQ(alice->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPDESCRIPT = 'seen'"), {},
                            QStringLiteral("F_OPPNAME IN ('first', 'second')")),
              0)
        << why(*alice);
    ASSERT_EQ(alice->SendNotification(QStringLiteral("carol"), QStringLiteral("two renamed")), 0) << why(*alice);

    struct Read {
        bool ok = false;
        std::string value; // the value read, else the error
        [[nodiscard]] bool failedWith(const char* state) const
        {
            return !ok && value.find(std::string("(SQLSTATE ") + state + ")") != std::string::npos;
        }
    };
    const auto identity = [&](DataCenter& s) {
        Recordset rs;
        if (s.OpenRecordsetByString(rs, QStringLiteral("SELECT SCOPE_IDENTITY() AS ID")) != 0)
            return Read{false, why(s)};
        return Read{rs.recordCount() == 1, rs.recordCount() == 1 ? rs.value(0, 0).displayText().toStdString() : ""};
    };
    // PostgreSQL: a number taken on the connection that client reads may not read, or none at all.
    const char* const kNotReadable = "42501";
    const char* const kNoneTaken = "55000";

    const Read alices = identity(*alice);
    if (sqlite) {
        ASSERT_TRUE(alices.ok) << alices.value;
        EXPECT_EQ(alices.value,
                  m_fixture.scalar(QStringLiteral("SELECT MAX(F_NOTICEID) FROM SYSTBLNOTICE")).toStdString());
    } else {
        EXPECT_TRUE(alices.failedWith(kNotReadable)) << alices.value;
    }
    const Read bobs = identity(*bob);
    if (sqlite) {
        EXPECT_TRUE(bobs.ok) << bobs.value;
        EXPECT_EQ(bobs.value, "0");
        EXPECT_EQ(identity(*alice).value, alices.value) << "her own, after Bob's call on her connection";
    } else {
        EXPECT_TRUE(bobs.failedWith(kNoneTaken)) << bobs.value;
    }

    // The row count and the identity as the connection's values, in every kind of client text,
    // from either session.
    const QString newId = alice->NewGUID().valueOr(QString());
    Recordset rs;
    const std::vector<std::pair<const char*, std::function<qint32(DataCenter&)>>> texts{
        {"select list",
         [&](DataCenter& s) { return s.OpenRecordsetByString(rs, QStringLiteral("SELECT @@ROWCOUNT AS N")); }},
        {"select list, identity",
         [&](DataCenter& s) { return s.OpenRecordsetByString(rs, QStringLiteral("SELECT @@IDENTITY AS N")); }},
        {"condition of a select",
         [&](DataCenter& s) {
             return s.OpenRecordsetByString(
                 rs, QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY WHERE @@ROWCOUNT = 2"));
         }},
        {"condition of a frame",
         [&](DataCenter& s) {
             return s.OpenRecordset(rs, QStringLiteral("OppMine"), {}, QStringLiteral("@@ROWCOUNT = 2"));
         }},
        {"order of a frame",
         [&](DataCenter& s) {
             return s.OpenRecordset(rs, QStringLiteral("OppMine"), {}, {}, {}, QStringLiteral("@@IDENTITY"));
         }},
        {"set list",
         [&](DataCenter& s) {
             return s.Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPDESCRIPT = @@ROWCOUNT"), {},
                             QStringLiteral("F_OPPID = '%1'").arg(first));
         }},
        {"value list",
         [&](DataCenter& s) {
             return s.Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME"),
                             QStringLiteral("'%1', @@IDENTITY").arg(newId), newId);
         }},
    };
    for (DataCenter* s : {alice.get(), bob.get()}) {
        for (const auto& [what, call] : texts) {
            EXPECT_EQ(call(*s), -1) << what;
            EXPECT_TRUE(
                s->ErrInfo()->Description().contains(QStringLiteral("Variables and parameters are not allowed")))
                << what << ": " << why(*s);
        }
    }
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY WHERE F_OPPDESCRIPT = 'seen'")),
              QStringLiteral("2"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("2"));

    // Bob's own insert is his; Alice's identity stays hers.
    newOpportunity(*bob, QStringLiteral("his"));
    if (sqlite) {
        const Read his = identity(*bob);
        EXPECT_TRUE(his.ok) << his.value;
        EXPECT_NE(his.value, "0");
        EXPECT_NE(his.value, alices.value);
        EXPECT_EQ(identity(*alice).value, alices.value);
    } else {
        EXPECT_TRUE(identity(*alice).failedWith(kNoneTaken));
    }

    // A new log-in of her session reads nothing the earlier one left.
    ASSERT_EQ(alice->SendNotification(QStringLiteral("carol"), QStringLiteral("logging out")), 0) << why(*alice);
    ASSERT_EQ(alice->Logout(), 0);
    ASSERT_EQ(alice->Login(), 0) << why(*alice);
    const Read again = identity(*alice);
    if (sqlite) {
        EXPECT_EQ(again.value, "0");
    } else {
        EXPECT_TRUE(again.failedWith(kNoneTaken)) << again.value;
    }

    // All of it ran on the one connection the sessions share.
    EXPECT_EQ(pool->openCount(), 1u);
}

TEST_F(DataCenterTest, TokenHeldElsewhereTimesOutAsBusy)
{
    m_fixture.setTokenLimits(3, 100);
    ASSERT_TRUE(m_fixture.ok());
    auto first = loggedIn(QStringLiteral("alice")); // loads the state object, which creates the token
    auto token = observa::NamedMutex::open(QString::fromLatin1(observa::NamedMutex::kDbAccessMutexName));
    ASSERT_NE(token, nullptr);
    ASSERT_TRUE(token->tryLockFor(std::chrono::milliseconds(100)));

    auto s = session(local(QStringLiteral("bob")));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(s->Login(), -1);
    EXPECT_GE(timer.elapsed(), 250);
    EXPECT_EQ(quint32(number(*s)), 0x80040205u);
    EXPECT_EQ(s->ErrInfo()->Description(), QStringLiteral("The data server is busy. Wait a moment and retry please."));
    token->unlock();
    EXPECT_EQ(s->Login(), 0) << why(*s);
}

// The ledger of uploaded log records: marks stand or fall with their transaction, a record is
// marked once, the bounds of what a client may name hold, and only the server writes the table.
TEST(UploadLedgerTest, MarksFollowTheirTransactionAndNeverRepeat)
{
    DataHostFixture fixture;
    ASSERT_TRUE(fixture.ok()) << fixture.error().description.toStdString();
    auto observator = fixture.makeObservator();
    DataCenter s(local(QStringLiteral("alice")), [observator] { return observator; });
    ASSERT_EQ(s.Login(), 0) << s.ErrInfo()->Description().toStdString();
    const QString log = QStringLiteral("5C7E0D1A-1111-4222-8333-944455556666");
    const auto ordinals = [&] {
        Recordset rs;
        EXPECT_EQ(s.UploadedLogRecords(rs, log), 0) << s.ErrInfo()->Description().toStdString();
        QList<qint32> found;
        for (int row = 0; row < rs.recordCount(); ++row)
            found << rs.value(row, 0).toLong().valueOr(0);
        return found;
    };

    ASSERT_EQ(s.BeginTrans(), 0);
    ASSERT_EQ(s.MarkLogRecordUploaded(log, 3), 0);
    ASSERT_EQ(s.RollbackTrans(), 0);
    EXPECT_TRUE(ordinals().isEmpty());

    ASSERT_EQ(s.BeginTrans(), 0);
    ASSERT_EQ(s.MarkLogRecordUploaded(log, 3), 0);
    ASSERT_EQ(s.MarkLogRecordUploaded(log, 1), 0);
    ASSERT_EQ(s.CommitTrans(), 0);
    EXPECT_EQ(ordinals(), (QList<qint32>{1, 3}));
    EXPECT_EQ(fixture.scalar(QStringLiteral("SELECT F_UID FROM SYSTBLLOGUPLOAD WHERE F_ORDINAL = 3")),
              QString::number(kAlice));

    // Marked once: a second mark fails the transaction it is in.
    ASSERT_EQ(s.BeginTrans(), 0);
    ASSERT_EQ(s.MarkLogRecordUploaded(log, 2), 0);
    EXPECT_NE(s.MarkLogRecordUploaded(log, 3), 0);
    EXPECT_NE(s.CommitTrans(), 0);
    ASSERT_EQ(s.RollbackTrans(), 0);
    EXPECT_EQ(ordinals(), (QList<qint32>{1, 3}));

    EXPECT_NE(s.MarkLogRecordUploaded(QString(), 1), 0);
    EXPECT_NE(s.MarkLogRecordUploaded(QString(81, u'X'), 1), 0);
    EXPECT_NE(s.MarkLogRecordUploaded(log, 0), 0);
    Recordset rs;
    EXPECT_NE(s.UploadedLogRecords(rs, QString(81, u'X')), 0);
    // Clients change the table only through the mark.
    EXPECT_NE(s.Update(QStringLiteral("SYSTBLLOGUPLOAD"), QStringLiteral("F_ORDINAL = 7"), QString(),
                       QStringLiteral("F_ORDINAL = 1")),
              0);
    EXPECT_NE(s.Delete(QStringLiteral("SYSTBLLOGUPLOAD"), QStringLiteral("F_ORDINAL = 1")), 0);
    EXPECT_NE(s.Insert(QStringLiteral("SYSTBLLOGUPLOAD"), QStringLiteral("F_LOGID, F_ORDINAL, F_UID, F_UPLOADTIME"),
                       QStringLiteral("'X', 9, 1, '01/01/2020'")),
              0);
    EXPECT_EQ(ordinals(), (QList<qint32>{1, 3}));
}

} // namespace
