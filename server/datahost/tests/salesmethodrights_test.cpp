// Who may write sales methods, their stages and the quotas, asked of the server alone: the sales
// method cells of record type 18 for methods and stages, the quota managers of TBLSLQTAUTH for the
// quota rows, and a member's own figures while they are open to him; the unique names. The seeded
// keys are high, so that PostgreSQL's key sequences (which seeded keys do not move) give new rows others.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "tobservator.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr qint32 kErin = 6; // ordinary user in Alice's team (1); Bob and Carol are in team 2
// These numbers have their high bit set, so outcome() casts the session's error number to quint32
// before it is compared with them. Methods and stages share the three numbers by operation, while
// the quota cases expect one number for inserts, updates and deletes alike.
constexpr quint32 kInsertRefused = 0x80040270u;
constexpr quint32 kUpdateRefused = 0x80040271u;
constexpr quint32 kDeleteRefused = 0x80040272u;
constexpr quint32 kQuotaRefused = 0x80040311u;
constexpr quint32 kForecastRefused = 0x80040319u;

// Rows are seeded by plain SQL on the fixture's connection, past the DataCenter calls whose rights
// are tested. The sessions of a test all come from the one observator, so what one session writes
// can change what another may do next.
class SalesMethodRightsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        exec(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                            "VALUES (%1, 'TESTHOST', 'erin', 'Erin', 1)")
                 .arg(kErin));
        exec(QStringLiteral(
            "INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (101, 'Direct', 1)"));
        exec(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) VALUES "
                            "(111, 101, 1, 'Lead'), (112, 101, 2, 'Offer')"));
        m_observator = m_fixture.makeObservator();
    }

    // Returns void because the ASSERT macros leave a function without a value. A failed ASSERT
    // ends only this helper and the caller goes on: after a failure in SetUp gtest skips the test
    // body, but within a test body the later statements still run.
    void exec(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        auto done = c->execute(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }
    // The sales method cells of user (New 0x200, Update 0x400, Delete 0x800), before his log-in.
    void grantMethods(qint32 user, qint32 cells)
    {
        // Replaces the whole F_ARECAUTH value, so cells not passed are cleared; 0x200 | 0x400 |
        // 0x800 is written as decimal 3584. An UPDATE that matches no row still succeeds, so the
        // user's row for record type 18 must already exist, for Erin too, whom SetUp has only just
        // inserted.
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_RECTYPEIDX = 18 AND F_UID = %2")
                 .arg(cells)
                 .arg(user));
    }
    std::unique_ptr<DataCenter> loggedIn(const QString& login) { return loggedInSession(m_observator, login); }
    // 0 when the call was taken, else the session's error number.
    static quint32 outcome(DataCenter& s, qint32 answer) { return answer == 0 ? 0u : quint32(s.ErrInfo()->Number()); }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

// Each operation is tried by three users with different cells, and the row counts at the end show
// what the accepted calls left behind.
TEST_F(SalesMethodRightsTest, MethodsAndStagesAreWrittenByTheSalesMethodCells)
{
    grantMethods(kBob, 0x200 | 0x400 | 0x800);
    grantMethods(kErin, 0x200);
    struct Case {
        const char* name;
        std::function<qint32(DataCenter&)> call;
        quint32 alice; // no cell
        quint32 erin;  // New only
        quint32 bob;   // every cell
    };
    // Numbers the names, which must be unique, across methods and stages. A refused call counts as
    // well: the method tries are 'Made 1' by Alice, 'Made 2' by Erin and 'Made 3' by Bob, so the
    // stage tries begin at 'Stage 4' and Bob's accepted one is 'Stage 6'.
    int made = 0;
    const auto method = [&made](DataCenter& s) {
        return s.Insert(QStringLiteral("TBLSALEMETHOD"), QStringLiteral("F_SMETHODNAME,F_ISPRIMARY"),
                        QStringLiteral("'Made %1',0").arg(++made), QString());
    };
    // The order matters, as the cases work on the same rows: method 101 and stage 112 are changed
    // first, then the stage is deleted, and the method last. Erin's New cell is enough for a
    // method but not for a stage, whose refusal still carries the insert number.
    const Case cases[] = {
        {"new method", method, kInsertRefused, 0, 0},
        {"changed method",
         [](DataCenter& s) {
             return s.Update(QStringLiteral("TBLSALEMETHOD"), QStringLiteral("F_SMETHODDESCRIPT='x'"), QString(),
                             QStringLiteral("F_SMETHODIDX=101"));
         },
         kUpdateRefused, kUpdateRefused, 0},
        {"new stage",
         [&made](DataCenter& s) {
             return s.Insert(QStringLiteral("TBLSALESTAGE"), QStringLiteral("F_SMETHODIDX,F_SSTAGEORDER,F_SSTAGENAME"),
                             QStringLiteral("101,3,'Stage %1'").arg(++made), QString());
         },
         kInsertRefused, kInsertRefused, 0},
        {"changed stage",
         [](DataCenter& s) {
             return s.Update(QStringLiteral("TBLSALESTAGE"), QStringLiteral("F_SSTAGEORDER=5"), QString(),
                             QStringLiteral("F_SSTAGEIDX=112"));
         },
         kUpdateRefused, kUpdateRefused, 0},
        {"deleted stage",
         [](DataCenter& s) { return s.DeleteEx(QStringLiteral("TBLSALESTAGE"), QStringLiteral("F_SSTAGEIDX=112")); },
         kDeleteRefused, kDeleteRefused, 0},
        {"deleted method",
         [](DataCenter& s) { return s.DeleteEx(QStringLiteral("TBLSALEMETHOD"), QStringLiteral("F_SMETHODIDX=101")); },
         kDeleteRefused, kDeleteRefused, 0},
    };
    auto alice = loggedIn(QStringLiteral("alice"));
    auto erin = loggedIn(QStringLiteral("erin"));
    auto bob = loggedIn(QStringLiteral("bob"));
    // Bob comes last in each case because his call is the one expected to succeed throughout. Were
    // he first, his deletes would take away the row that Alice and Erin are to be refused.
    for (const Case& c : cases) {
        EXPECT_EQ(outcome(*alice, c.call(*alice)), c.alice) << c.name << " by alice";
        EXPECT_EQ(outcome(*erin, c.call(*erin)), c.erin) << c.name << " by erin";
        EXPECT_EQ(outcome(*bob, c.call(*bob)), c.bob)
            << c.name << " by bob: " << bob->ErrInfo()->Description().toStdString();
    }
    // The seeded method plus one each from Erin and Bob makes three; Bob's delete of 101 leaves
    // two.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSALEMETHOD")), QStringLiteral("2"));
    // Before the last case stages 111 and 'Stage 6' were left, both of method 101. Zero here shows
    // that deleting a method takes its stages with it.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSALESTAGE")), QStringLiteral("0"));
}

// These inserts go straight to the database with no session in between, so the uniqueness has to
// be kept by the schema itself.
TEST_F(SalesMethodRightsTest, NamesAreUniqueWithoutLetterCase)
{
    auto c = m_fixture.connect();
    ASSERT_TRUE(c);
    // Differs from the seeded 'Direct' only in its first letter's case.
    EXPECT_FALSE(c->execute(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODNAME) VALUES ('direct')")).ok());
    EXPECT_FALSE(
        c->execute(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SMETHODIDX, F_SSTAGENAME) VALUES (101, 'LEAD')")).ok());
    // Another method may have a stage of that name.
    ASSERT_TRUE(
        c->execute(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME) VALUES (102, 'Partner')"))
            .ok());
    // The same columns are filled as in the refused insert of 'LEAD', and only the method differs
    // in substance. A stage name is therefore unique within its method, not over the whole table.
    EXPECT_TRUE(
        c->execute(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SMETHODIDX, F_SSTAGENAME) VALUES (102, 'Lead')")).ok());
}

// Bob manages the users of team 2 (F_MNGALLMEMBER) but not the team (F_MNGTEAM 0); Alice manages no
// one; Erin manages the company's teams and users but not the company itself.
TEST_F(SalesMethodRightsTest, QuotaRowsAreWrittenByTheirMembersManagersAndTheirOwnFiguresWhileOpen)
{
    // The columns are user, team, right over the unit itself and right over its members. Team -1
    // is the company, the same number the company's quota row has in F_UID.
    exec(QStringLiteral("INSERT INTO TBLSLQTAUTH (F_UID, F_TEAMID, F_MNGTEAM, F_MNGALLMEMBER) VALUES (2, 2, 0, 1), "
                        "(6, -1, 0, 1)"));
    // F_UTYPE tells what F_UID means: 1 a user, 2 a team, 3 the company. The number 2 is both Bob
    // and team 2 here, so a condition on F_UID alone would mix their rows. F_SELFMODIFY is left to
    // its default, which the final rows show as False.
    exec(QStringLiteral(
        "INSERT INTO TBLSALEQUOTA (F_UID, F_UTYPE, F_SSTAGEIDX, F_SMETHODIDX, F_QUOTA) VALUES "
        "(1, 1, 111, 101, 10), (2, 1, 111, 101, 20), (3, 1, 111, 101, 30), (2, 2, 111, 101, 200), (-1, 3, 111, 101, 1000)"));
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    auto erin = loggedIn(QStringLiteral("erin"));
    // The fixed stage 111 keeps every update to the seeded rows; the row Alice adds for stage 112
    // is never touched by it.
    const auto set = [](DataCenter& s, const char* setList, const char* member) {
        return s.Update(QStringLiteral("TBLSALEQUOTA"), QString::fromLatin1(setList), QString(),
                        QString::fromLatin1(member) + QStringLiteral(" AND F_SSTAGEIDX=111 AND F_SMETHODIDX=101"));
    };
    const auto insert = [](DataCenter& s, const char* values) {
        return s.Insert(QStringLiteral("TBLSALEQUOTA"),
                        QStringLiteral("F_UID,F_UTYPE,F_SSTAGEIDX,F_SMETHODIDX,F_QUOTA,F_USERQUOTA,F_SELFMODIFY"),
                        QString::fromLatin1(values), QString());
    };
    // The pointer is only borrowed: the sessions are owned by the unique_ptrs above, which must
    // outlive the table.
    struct Case {
        const char* name;
        DataCenter* who;
        std::function<qint32(DataCenter&)> call;
        quint32 expected;
    };
    // The cases build on each other. Alice's figure is refused until Erin sets F_SELFMODIFY on her
    // row, and is then accepted in the session Alice already had open. Her insert with the figure
    // 5 has to fail, or the empty row with the same keys would follow a row already there. The
    // last case shows that open figures do not open the flag, and that a mixed update is refused
    // as a whole.
    const Case cases[] = {
        {"alice: another member's figure", alice.get(),
         [&](DataCenter& s) { return set(s, "F_QUOTA=1", "F_UTYPE=1 AND F_UID=2"); }, kQuotaRefused},
        {"alice: her figure, not open", alice.get(),
         [&](DataCenter& s) { return set(s, "F_QUOTA=11", "F_UTYPE=1 AND F_UID=1"); }, kQuotaRefused},
        {"alice: opens her own figures", alice.get(),
         [&](DataCenter& s) { return set(s, "F_SELFMODIFY=1", "F_UTYPE=1 AND F_UID=1"); }, kQuotaRefused},
        {"alice: a new row of hers with a figure", alice.get(),
         [&](DataCenter& s) { return insert(s, "1,1,112,101,5,NULL,0"); }, kQuotaRefused},
        {"alice: a new row of another's", alice.get(), [&](DataCenter& s) { return insert(s, "6,1,112,101,NULL,NULL,0"); },
         kQuotaRefused},
        {"alice: a new empty row of hers", alice.get(),
         [&](DataCenter& s) { return insert(s, "1,1,112,101,NULL,NULL,0"); }, 0},
        {"alice: deletes her row", alice.get(),
         [](DataCenter& s) {
             return s.Delete(QStringLiteral("TBLSALEQUOTA"), QStringLiteral("F_UTYPE=1 AND F_UID=1"));
         },
         kQuotaRefused},
        {"bob: the team he does not manage", bob.get(),
         [&](DataCenter& s) { return set(s, "F_QUOTA=201", "F_UTYPE=2 AND F_UID=2"); }, kQuotaRefused},
        {"bob: a user of his team, opened", bob.get(),
         [&](DataCenter& s) { return set(s, "F_QUOTA=31,F_SELFMODIFY=1", "F_UTYPE=1 AND F_UID=3"); }, 0},
        {"bob: himself", bob.get(), [&](DataCenter& s) { return set(s, "F_USERQUOTA=21", "F_UTYPE=1 AND F_UID=2"); },
         0},
        {"bob: a user of another team", bob.get(),
         [&](DataCenter& s) { return set(s, "F_QUOTA=12", "F_UTYPE=1 AND F_UID=1"); }, kQuotaRefused},
        {"bob: the company", bob.get(), [&](DataCenter& s) { return set(s, "F_QUOTA=1001", "F_UTYPE=3 AND F_UID=-1"); },
         kQuotaRefused},
        {"bob: hands a row to another member", bob.get(),
         [&](DataCenter& s) { return set(s, "F_UID=1", "F_UTYPE=1 AND F_UID=3"); },
         std::numeric_limits<quint32>::max()},
        {"erin: the company itself", erin.get(),
         [&](DataCenter& s) { return set(s, "F_QUOTA=1002", "F_UTYPE=3 AND F_UID=-1"); }, kQuotaRefused},
        {"erin: a team under the company", erin.get(),
         [&](DataCenter& s) { return set(s, "F_QUOTA=202", "F_UTYPE=2 AND F_UID=2"); }, 0},
        {"erin: a user of a team", erin.get(),
         [&](DataCenter& s) { return set(s, "F_SELFMODIFY=1", "F_UTYPE=1 AND F_UID=1"); }, 0},
        {"alice: her figures, now open", alice.get(),
         [&](DataCenter& s) { return set(s, "F_QUOTA=13,F_USERQUOTA=14", "F_UTYPE=1 AND F_UID=1"); }, 0},
        {"alice: her figures and the flag", alice.get(),
         [&](DataCenter& s) { return set(s, "F_QUOTA=15,F_SELFMODIFY=0", "F_UTYPE=1 AND F_UID=1"); }, kQuotaRefused},
    };
    for (const Case& c : cases) {
        const quint32 got = outcome(*c.who, c.call(*c.who));
        // The largest quint32 marks a case where any refusal will do, whatever its number. It is
        // used for handing a row to another member.
        if (c.expected == std::numeric_limits<quint32>::max()) {
            EXPECT_NE(got, 0u) << c.name;
        } else {
            EXPECT_EQ(got, c.expected) << c.name << ": " << c.who->ErrInfo()->Description().toStdString();
        }
    }
    // Alice's stage 111 row holds 13/14, not 15, since the mixed update changed nothing. Bob has
    // 20/21, his own row being writable as that of a team 2 user although its flag is False. Carol
    // has 31 and an open row, team 2 has Erin's 202, and the company keeps 1000.
    EXPECT_EQ(
        m_fixture.rows(QStringLiteral("SELECT F_UTYPE, F_UID, F_SSTAGEIDX, F_QUOTA, F_USERQUOTA, F_SELFMODIFY FROM "
                                      "TBLSALEQUOTA ORDER BY F_UTYPE, F_UID, F_SSTAGEIDX")),
        QStringLiteral("1/1/111/13/14/True,1/1/112/<null>/<null>/False,1/2/111/20/21/False,1/3/111/31/<null>/True,"
                       "2/2/111/202/<null>/False,3/-1/111/1000/<null>/False"));
}

// Forecast snapshots and their values are written by the member himself and by those who manage him,
// inserts, changes and deletes alike; a snapshot never changes its member.
TEST_F(SalesMethodRightsTest, ForecastSnapshotsAreWrittenForTheUserAndTheMembersHeManages)
{
    // Frank's team 0 stands for no team at all. He is there to show that Erin's right at company
    // level also reaches users outside every team.
    exec(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                        "VALUES (7, 'TESTHOST', 'frank', 'Frank', 0)"));
    // Bob manages the users of team 2; Erin every member but the company itself.
    exec(QStringLiteral("INSERT INTO TBLSLQTAUTH (F_UID, F_TEAMID, F_MNGTEAM, F_MNGALLMEMBER) VALUES (2, 2, 0, 1), "
                        "(6, -1, 0, 1)"));
    // One snapshot each for Alice, Carol, team 2 and the company, with F_UTYPE and F_UID read as
    // in the quota rows.
    exec(QStringLiteral("INSERT INTO TBLOPPFCSTAT (F_OFCSID, F_UID, F_UTYPE, F_OFCSDATATYPE, F_OFCSDURATYPE, "
                        "F_OFCSDATE, F_REVISION) VALUES ('U1', 1, 1, 1, 1, '2003-05-20', 1), "
                        "('U3', 3, 1, 1, 1, '2003-05-20', 1), ('T2', 2, 2, 1, 1, '2003-05-20', 1), "
                        "('C', -1, 3, 1, 1, '2003-05-20', 1)"));
    exec(QStringLiteral("INSERT INTO TBLOFCSITEM (F_OFCSID, F_OFCSDURATION, F_REVENUE) VALUES ('U1', 200305, 10), "
                        "('U3', 200305, 30), ('T2', 200305, 200), ('C', 200305, 1000)"));
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    auto erin = loggedIn(QStringLiteral("erin"));
    int made = 0;
    // The counter gives both the key and F_REVISION, and refused calls use up numbers too. Alice's
    // first call makes N1, her next three are refused as N2 to N4, so Bob's first accepted
    // snapshot is N5 with revision 5.
    const auto snapshot = [&made](DataCenter& s, qint32 uid, qint32 kind) {
        const QString key = QStringLiteral("N%1").arg(++made);
        return s.Insert(QStringLiteral("TBLOPPFCSTAT"),
                        QStringLiteral("F_OFCSID, F_UID, F_UTYPE, F_OFCSDATATYPE, F_OFCSDURATYPE, F_OFCSDATE, F_REVISION"),
                        QStringLiteral("'%1', %2, %3, 1, 1, '2003-05-21', %4").arg(key).arg(uid).arg(kind).arg(made), key);
    };
    // A value row names no member, only its snapshot, so the right to write it has to be found
    // through F_OFCSID.
    const auto value = [](DataCenter& s, const char* key) {
        return s.Insert(QStringLiteral("TBLOFCSITEM"), QStringLiteral("F_OFCSID, F_OFCSDURATION, F_REVENUE"),
                        QStringLiteral("'%1', 200306, 5").arg(QString::fromLatin1(key)), QString());
    };
    const auto revise = [](DataCenter& s, const char* key, const char* setList = "F_REVISION = 7") {
        return s.Update(QStringLiteral("TBLOPPFCSTAT"), QString::fromLatin1(setList), QString(),
                        QStringLiteral("F_OFCSID = '%1'").arg(QString::fromLatin1(key)));
    };
    const auto drop = [](DataCenter& s, const char* table, const char* key) {
        return s.Delete(QString::fromLatin1(table), QStringLiteral("F_OFCSID = '%1'").arg(QString::fromLatin1(key)));
    };
    struct Case {
        const char* name;
        DataCenter* who;
        std::function<qint32(DataCenter&)> call;
        quint32 expected;
    };
    // An expected 0 means only that the call was not refused, not that a row was changed. Inserts
    // for others are refused with a number, while changes to snapshots the user cannot read end
    // quietly. Alice can read U1, so changing its F_UID does meet the refusal.
    const Case cases[] = {
        {"alice: her own snapshot", alice.get(), [&](DataCenter& s) { return snapshot(s, 1, 1); }, 0},
        {"alice: a user she does not manage", alice.get(), [&](DataCenter& s) { return snapshot(s, 6, 1); },
         kForecastRefused},
        {"alice: her team", alice.get(), [&](DataCenter& s) { return snapshot(s, 1, 2); }, kForecastRefused},
        {"alice: the company", alice.get(), [&](DataCenter& s) { return snapshot(s, -1, 3); }, kForecastRefused},
        {"alice: a value of another's snapshot", alice.get(), [&](DataCenter& s) { return value(s, "U3"); },
         kForecastRefused},
        {"alice: a value of her snapshot", alice.get(), [&](DataCenter& s) { return value(s, "U1"); }, 0},
        // Another's snapshots are not hers to read either: a change of them reaches no row (the rows
        // below stay as they were).
        {"alice: revises another's snapshot", alice.get(), [&](DataCenter& s) { return revise(s, "U3"); }, 0},
        {"alice: deletes another's values", alice.get(), [&](DataCenter& s) { return drop(s, "TBLOFCSITEM", "U3"); }, 0},
        {"alice: deletes another's snapshot", alice.get(), [&](DataCenter& s) { return drop(s, "TBLOPPFCSTAT", "T2"); }, 0},
        {"alice: hands her snapshot to another member", alice.get(),
         [&](DataCenter& s) { return revise(s, "U1", "F_UID = 3"); }, kForecastRefused},
        {"bob: a user of his team", bob.get(), [&](DataCenter& s) { return snapshot(s, 3, 1); }, 0},
        {"bob: his team, which he does not manage", bob.get(), [&](DataCenter& s) { return snapshot(s, 2, 2); },
         kForecastRefused},
        {"bob: revises a user of his team", bob.get(), [&](DataCenter& s) { return revise(s, "U3"); }, 0},
        {"bob: a user of another team", bob.get(), [&](DataCenter& s) { return snapshot(s, 1, 1); }, kForecastRefused},
        {"erin: the company itself", erin.get(), [&](DataCenter& s) { return snapshot(s, -1, 3); }, kForecastRefused},
        {"erin: a team", erin.get(), [&](DataCenter& s) { return snapshot(s, 2, 2); }, 0},
        {"erin: a user without a team", erin.get(), [&](DataCenter& s) { return snapshot(s, 7, 1); }, 0},
        {"erin: deletes a team's values and snapshot", erin.get(),
         [&](DataCenter& s) { return drop(s, "TBLOFCSITEM", "T2") | drop(s, "TBLOPPFCSTAT", "T2"); }, 0},
    };
    for (const Case& c : cases) {
        const quint32 got = outcome(*c.who, c.call(*c.who));
        EXPECT_EQ(got, c.expected) << c.name << ": " << c.who->ErrInfo()->Description().toStdString();
    }
    // The gaps in the N keys are the refused inserts: N1, N5, N9 and N10 remain. U1 still belongs
    // to member 1, U3 has the revision 7 Bob gave it, and T2 is gone through Erin's delete.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_OFCSID, F_UID, F_UTYPE, F_REVISION FROM TBLOPPFCSTAT "
                                            "ORDER BY F_UTYPE, F_UID, F_OFCSID")),
              QStringLiteral("N1/1/1/1,U1/1/1/1,N5/3/1/5,U3/3/1/7,N10/7/1/10,N9/2/2/9,C/-1/3/1"));
    // U1/200306 is the value Alice added to her own snapshot. U3/200305 is still there, so her
    // delete of Carol's values, though answered with 0, removed nothing.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_OFCSID, F_OFCSDURATION FROM TBLOFCSITEM ORDER BY F_OFCSID, "
                                            "F_OFCSDURATION")),
              QStringLiteral("C/200305,U1/200305,U1/200306,U3/200305"));
}

} // namespace
