// Decisions that several sessions, or several data servers on one database, make at once: document
// numbers taken from one counter on many connections (each handed out once, none skipped), the end
// of a counter's numbers, on SQLite and PostgreSQL; on PostgreSQL, a registering server takes back
// the openings of combined documents of a server that has gone and never those of a live one, a
// server ending cleanly takes back its own, and a deadlock between two sessions is seen as a race
// that the loser may run again. On both, every write of the users and rights raises the state number
// the servers reload them at.
#include "coordination.h"
#include "serverregistration.h"

#include "db/connection.h"
#include "db/dberrors.h"
#include "db/serialnumbers.h"
#include "pgtestserver.h"
#include "temporarydatabase.h"
#include "temporarypgdatabase.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <limits>
#include <thread>

namespace {

using namespace qv;
using namespace qv::datahost;

// One sales database of either back-end and new connections to it.
class Place {
public:
    virtual ~Place() = default;
    [[nodiscard]] virtual std::unique_ptr<db::Database> connect() = 0;
};

class SqlitePlace : public Place {
public:
    SqlitePlace() { EXPECT_TRUE(m_db.ok()) << m_db.error().description.toStdString(); }
    std::unique_ptr<db::Database> connect() override
    {
        auto c = m_db.connect();
        if (c) {
            EXPECT_TRUE(c->setLockTimeout(60'000).ok());
        }
        return c;
    }

private:
    schema::testing::TemporaryDatabase m_db;
};

class PgPlace : public Place {
public:
    PgPlace() { EXPECT_TRUE(m_db.ok()) << m_db.error().description.toStdString(); }
    std::unique_ptr<db::Database> connect() override { return m_db.connect(pg::testing::PgTestServer::peerRole()); }
    schema::testing::TemporaryPgDatabase& database() { return m_db; }

private:
    schema::testing::TemporaryPgDatabase m_db;
};

class CoordinationTest : public ::testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == db::Backend::Postgres) {
            QV_REQUIRE_PG_SERVER(server);
            (void)server;
            m_place = std::make_unique<PgPlace>();
        } else {
            m_place = std::make_unique<SqlitePlace>();
        }
        m_main = m_place->connect();
        ASSERT_TRUE(m_main);
    }
    void run(const QString& sql)
    {
        auto done = m_main->execute(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }
    QString scalar(const QString& sql)
    {
        auto value = m_main->queryValue(sql);
        EXPECT_TRUE(value.ok()) << sql.toStdString() << ": " << value.error().description.toStdString();
        return value.ok() ? value.value().displayText() : QString();
    }

    std::unique_ptr<Place> m_place;
    std::unique_ptr<db::Database> m_main;
};

TEST_P(CoordinationTest, NumbersTakenAtOnceOnManyConnectionsAreHandedOutOnceEach)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 40;
    std::vector<std::vector<qint32>> taken(kThreads);
    std::vector<QString> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            auto c = m_place->connect();
            if (!c) {
                failures[t] = QStringLiteral("no connection");
                return;
            }
            for (int i = 0; i < kEach; ++i) {
                // Half of them inside a transaction that does more afterwards, as a document's save does.
                const bool inTransaction = i % 2 == 0;
                if (inTransaction && !c->beginTransaction().ok()) {
                    failures[t] = QStringLiteral("begin");
                    return;
                }
                auto number = db::SerialNumbers::take(*c, 7, QStringLiteral("F_EPNO"));
                if (!number.ok()) {
                    failures[t] = number.error().description;
                    return;
                }
                if (inTransaction && !c->commitTransaction().ok()) {
                    failures[t] = QStringLiteral("commit");
                    return;
                }
                taken[t].push_back(number.value().tail);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    QSet<qint32> all;
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_TRUE(failures[t].isEmpty()) << failures[t].toStdString();
        for (const qint32 tail : taken[t])
            all.insert(tail);
    }
    ASSERT_EQ(all.size(), kThreads * kEach);
    EXPECT_EQ(*std::min_element(all.begin(), all.end()), 1);
    EXPECT_EQ(*std::max_element(all.begin(), all.end()), kThreads * kEach);
    auto next = db::SerialNumbers::peep(*m_main, 7, QStringLiteral("F_EPNO"));
    ASSERT_TRUE(next.ok());
    EXPECT_EQ(next.value().tail, kThreads * kEach + 1);
    EXPECT_EQ(next.value().head.trimmed(), QStringLiteral("EP7-"));
}

TEST_P(CoordinationTest, ACounterHandsOutItsLastNumberAndThenRefuses)
{
    constexpr qint32 kMax = std::numeric_limits<qint32>::max();
    struct Case {
        const char* name;
        qint32 next;
        qint32 minimum;
        qint32 expected; // 0: used up
    };
    const Case cases[] = {
        {"below the floor", 5, 20, 20},
        {"one before the last", kMax - 1, 1, kMax - 1},
        {"at the largest number", kMax, 1, 0},
        {"a floor at the largest number", 1, kMax, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(db::SerialNumbers::set(*m_main, 3, QStringLiteral("F_QTLNO"), c.next, c.minimum).ok()) << c.name;
        auto taken = db::SerialNumbers::take(*m_main, 3, QStringLiteral("F_QTLNO"));
        if (c.expected == 0) {
            ASSERT_FALSE(taken.ok()) << c.name;
            EXPECT_EQ(taken.error().number, db::err::Overflow) << c.name;
            // Refused, the counter stays where it was.
            EXPECT_EQ(db::SerialNumbers::peep(*m_main, 3, QStringLiteral("F_QTLNO")).value().tail, std::max(c.next, c.minimum))
                << c.name;
        } else {
            ASSERT_TRUE(taken.ok()) << c.name << ": " << taken.error().description.toStdString();
            EXPECT_EQ(taken.value().tail, c.expected) << c.name;
        }
    }
}

TEST_P(CoordinationTest, RegisteringTakesBackOnlyTheOpeningsOfServersThatHaveGone)
{
    // Document X is open twice as host and twice by others; Y once as host. Server 900 crashed
    // (its registration row stays, nothing holds its lock); server `live` runs.
    auto enrolled = ServerRegistration::enrol(m_place->connect());
    ASSERT_TRUE(enrolled.ok()) << enrolled.error().description.toStdString();
    auto live = std::move(enrolled).value();
    const QString liveId = QString::number(live->id());
    run(QStringLiteral("INSERT INTO TEMPDATAHOST (F_SERVERID, F_HOSTNAME, F_PID, F_STARTTIME) "
                       "VALUES (900, 'gone', 1, qv_getdate())"));
    run(QStringLiteral("INSERT INTO TEMPCDSTATUS (F_HOSTRECID, F_HOSTUID, F_HOEDITINGCOUNT, F_COEDITINGCOUNT) "
                       "VALUES ('X', 1, 2, 2), ('Y', 1, 1, 0)"));
    run(QStringLiteral("INSERT INTO TEMPCDOPENING (F_SERVERID, F_HOSTRECID, F_ASHOST, F_COUNT) VALUES "
                       "(%1, 'X', 1, 1), (900, 'X', 1, 1), (900, 'X', 0, 2), (900, 'Y', 1, 1)")
            .arg(liveId));

    auto enrolledLater = ServerRegistration::enrol(m_place->connect());
    ASSERT_TRUE(enrolledLater.ok()) << enrolledLater.error().description.toStdString();
    auto later = std::move(enrolledLater).value();
    const QString counts = QStringLiteral("SELECT F_HOSTRECID || ':' || F_HOEDITINGCOUNT || '/' || F_COEDITINGCOUNT "
                                          "FROM TEMPCDSTATUS ORDER BY F_HOSTRECID");
    auto rows = m_main->query(counts);
    ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
    QStringList seen;
    for (int row = 0; row < rows.value().recordCount(); ++row)
        seen << rows.value().value(row, 0).displayText();
    if (GetParam() == db::Backend::Postgres) {
        // The live server's opening of X stays; everything of 900 went, with its registration.
        EXPECT_EQ(seen.join(u' '), QStringLiteral("X:1/0 Y:0/0"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TEMPCDOPENING WHERE F_SERVERID = %1").arg(liveId)),
                  QStringLiteral("1"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TEMPDATAHOST")), QStringLiteral("2"));
        // The live server ends cleanly: its own opening goes with it.
        live.reset();
        EXPECT_EQ(scalar(QStringLiteral("SELECT F_HOEDITINGCOUNT FROM TEMPCDSTATUS WHERE F_HOSTRECID = 'X'")),
                  QStringLiteral("0"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TEMPCDOPENING")), QStringLiteral("0"));
    } else {
        // On SQLite the lock file keeps every other server away: nobody else's opening is live.
        EXPECT_EQ(seen.join(u' '), QStringLiteral("X:0/0 Y:0/0"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TEMPCDOPENING")), QStringLiteral("0"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TEMPDATAHOST WHERE F_SERVERID = 900")), QStringLiteral("0"));
    later.reset();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TEMPDATAHOST WHERE F_SERVERID <> %1").arg(liveId)),
              QStringLiteral("0"));
}

TEST_P(CoordinationTest, ServersRegisteringAtOnceGetOneRegistrationEach)
{
    constexpr int kServers = 4;
    std::vector<qint32> ids(kServers, 0);
    std::vector<std::unique_ptr<ServerRegistration>> kept(kServers);
    std::vector<std::thread> threads;
    for (int s = 0; s < kServers; ++s) {
        threads.emplace_back([&, s] {
            auto made = ServerRegistration::enrol(m_place->connect());
            if (made.ok()) {
                ids[s] = made.value()->id();
                kept[s] = std::move(made).value();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    const QSet<qint32> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), kServers);
    EXPECT_FALSE(distinct.contains(0));
    // On SQLite each later registration took the earlier ones for gone (one server per file).
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TEMPDATAHOST")),
              QString::number(GetParam() == db::Backend::Postgres ? kServers : 1));
}

// Every write of the users and their rights raises the state number the data servers reload at,
// whoever makes it (the schema's triggers), and a write of other tables does not.
TEST_P(CoordinationTest, EveryWriteOfTheUsersAndRightsRaisesTheStateNumber)
{
    const QString version = QStringLiteral("SELECT F_VERSION FROM SYSTBLSTATEVERSION WHERE F_KEY = 1");
    const std::vector<std::pair<QString, bool>> writes{
        {QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME) VALUES (16, 'sellers')"), true},
        {QStringLiteral("UPDATE TBLROLE SET F_RNAME = 'buyers' WHERE F_RMASK = 16"), true},
        {QStringLiteral("UPDATE TBLRECAUTH_R SET F_RRECAUTH = 1 WHERE F_RMASK = 16 AND F_RECTYPEIDX = 1"), true},
        {QStringLiteral("DELETE FROM TBLRECAUTH_R WHERE F_RMASK = 16 AND F_RECTYPEIDX = 1"), true},
        {QStringLiteral("INSERT INTO TBLRECAUTH_R (F_RMASK, F_RECTYPEIDX) VALUES (16, 1)"), true},
        {QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME) VALUES (9, 'HOST', 'ivy', 'Ivy')"), true},
        {QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 0 WHERE F_UID = 9"), true},
        {QStringLiteral("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = NULL WHERE F_UID = 9 AND F_RECTYPEIDX = 1"), true},
        {QStringLiteral("DELETE FROM TBLRECAUTH_U WHERE F_UID = 9 AND F_RECTYPEIDX = 1"), true},
        {QStringLiteral("INSERT INTO TBLRECAUTH_U (F_UID, F_RECTYPEIDX) VALUES (9, 1)"), true},
        {QStringLiteral("DELETE FROM TBLRECAUTH_U WHERE F_UID = 9"), true},
        {QStringLiteral("DELETE FROM TBLUSER WHERE F_UID = 9"), true},
        {QStringLiteral("DELETE FROM TBLRECAUTH_R WHERE F_RMASK = 16"), true},
        {QStringLiteral("DELETE FROM TBLROLE WHERE F_RMASK = 16"), true},
        {QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCNAME) VALUES ('A1', 'Other')"), false},
        {QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 0 WHERE F_UID = 9"), false}, // no row
    };
    for (const auto& [sql, raises] : writes) {
        SCOPED_TRACE(sql.toStdString());
        const qint64 before = scalar(version).toLongLong();
        ASSERT_NO_FATAL_FAILURE(run(sql));
        const qint64 after = scalar(version).toLongLong();
        EXPECT_EQ(after > before, raises) << before << " -> " << after;
    }
}

TEST_P(CoordinationTest, ADeadlockIsARaceTheLoserMayRunAgain)
{
    if (GetParam() != db::Backend::Postgres)
        GTEST_SKIP() << "SQLite's writing transactions take the whole database at their start";
    run(QStringLiteral("INSERT INTO TBLSERIALNO (F_UID, F_FIELDNAME) VALUES (1, 'A'), (2, 'B')"));
    auto first = m_place->connect();
    auto second = m_place->connect();
    ASSERT_TRUE(first && second);
    const QString lock = QStringLiteral("UPDATE TBLSERIALNO SET F_NEXTTAIL = F_NEXTTAIL + 1 WHERE F_UID = ?1");
    ASSERT_TRUE(first->beginTransaction().ok());
    ASSERT_TRUE(second->beginTransaction().ok());
    ASSERT_TRUE(first->execute(lock, {Variant::fromLong(1)}).ok());
    ASSERT_TRUE(second->execute(lock, {Variant::fromLong(2)}).ok());
    Result<qint64> crossed = qint64(0);
    std::thread other([&] { crossed = first->execute(lock, {Variant::fromLong(2)}); });
    auto mine = second->execute(lock, {Variant::fromLong(1)});
    other.join();
    // The server broke the deadlock by failing exactly one of the two.
    ASSERT_NE(mine.ok(), crossed.ok());
    const ErrorInfo lost = mine.ok() ? crossed.error() : mine.error();
    EXPECT_TRUE(coordination::lostRace(lost)) << lost.description.toStdString();
    EXPECT_FALSE(coordination::lostRace(db::layerError(db::err::Overflow, QStringLiteral("x"))));
    (void)first->rollbackTransaction();
    (void)second->rollbackTransaction();
}

INSTANTIATE_TEST_SUITE_P(Backends, CoordinationTest, ::testing::Values(db::Backend::Sqlite, db::Backend::Postgres),
                         [](const ::testing::TestParamInfo<db::Backend>& info) {
                             return info.param == db::Backend::Postgres ? std::string("Postgres")
                                                                        : std::string("Sqlite");
                         });

} // namespace
