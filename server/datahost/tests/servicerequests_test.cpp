// Service requests on the server, for two users A (alice, account X1) and B (bob, account X2): the
// requests each reads through "AvailableService" and free selects (those of the accounts he may
// read, with their five names in both languages), the request's number in the activity frames and
// in "ActivityList" and "CalendarList", the owner's forecast in the opportunity frames, and the keys
// that keep a request, account or contact an activity or request still names.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// The tests read one seeded set of rows through sessions of alice (user 1) and bob (user 2). What
// differs between their answers comes from the TBLACL rows and the actors written by seed.
class ServiceRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // Both users get their rights here, before a test opens its first session.
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::ownRangeRights(QStringLiteral("1, 2"))))
            << m_fixture.error().description.toStdString();
        seed();
        m_observator = m_fixture.makeObservator();
    }

    // A failed assertion returns from this function only, so seed goes on with its next statement.
    // The failure still counts as fatal for SetUp, and gtest then skips the test body.
    void exec(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        auto done = c->execute(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }

    // A owns account X1 (contact K1), opportunity O1 and activity T1 serving request S1; B owns X2
    // with request S2 and activity T2 serving it. S3 is a second request of X1 with no names set.
    // B holds a forecast of O1 as well as A (the owner).
    void seed()
    {
        // The order of the inserts matters: accounts come before the contacts and requests that
        // name them, and requests before the activities, because the database refuses a row that
        // names a missing request.
        exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('X1', 'North'), ('X2', 'South')"));
        exec(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME) VALUES "
                            "('K1', 'X1', 'Ames', 'Ann'), ('K2', 'X2', 'Burr', 'Bo')"));
        exec(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('O1', 'Deal', 'X1')"));
        // F_ISPRIMARY marks the owner. O1 is entered for both users, with 1 for alice and 0 for
        // bob, so bob can read an opportunity whose owner is somebody else.
        exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES "
                            "('X1', 1, 1), ('K1', 1, 1), ('X2', 2, 1), ('K2', 2, 1), ('O1', 1, 1), ('O1', 2, 0)"));
        exec(QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCREVENUE, F_OFCPRBBLT) VALUES "
                            "('O1', 1, 1000, 40), ('O1', 2, 500, 90)"));
        // The five index columns are stored as numbers and come back from the frame as names: 1,
        // 1, 2, 2, 3 on S1 read as Telephone, High, Serious, In progress, Escalated. S3 leaves
        // them all NULL, along with its abstract, date and contact.
        exec(QStringLiteral(
            "INSERT INTO TBLSRVREQ (F_SRID, F_SRNO, F_SRABSTRACT, F_SROPENDATE, F_ACCID, F_CNTCTID, F_SRSRCIDX, "
            "F_SRPRIORITYIDX, F_SRSEVEREIDX, F_SRSTATUSIDX, F_SRSUBSTATUSIDX) VALUES "
            "('S1', 'SR-001', 'Pump leaks', '2003-10-13 00:00:00', 'X1', 'K1', 1, 1, 2, 2, 3), "
            "('S2', 'SR-002', 'Noise', '2003-10-14 00:00:00', 'X2', 'K2', 2, 3, 4, 1, NULL), "
            "('S3', 'SR-003', NULL, NULL, 'X1', NULL, NULL, NULL, NULL, NULL, NULL)"));
        exec(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_CREATORID, F_SRID, F_ACTESDATE) "
                            "VALUES ('T1', 'Repair', 1, 1, 'S1', '2003-10-15 00:00:00'), "
                            "('T2', 'Inspect', 2, 2, 'S2', '2003-10-15 00:00:00'), "
                            "('T3', 'Call', 1, 1, NULL, '2003-10-16 00:00:00')"));
    }

    std::unique_ptr<DataCenter> loggedIn(const QString& login) { return loggedInSession(m_observator, login); }

    // Each row of a recordset as its columns' texts joined by '/', sorted; "failed: ..." on failure.
    static QStringList texts(const Recordset& rs, const QStringList& columns)
    {
        QList<int> at;
        for (const QString& c : columns) {
            at << rs.fieldIndex(c);
            // A missing column is returned as the only entry, so the comparison fails and prints
            // the column's name instead of reading a cell at index -1.
            if (at.last() < 0)
                return {QStringLiteral("no column ") + c};
        }
        QStringList out;
        for (int row = 0; row < rs.recordCount(); ++row) {
            QStringList cells;
            for (int col : at)
                cells << rs.value(row, col).displayText();
            out << cells.join(u'/');
        }
        out.sort();
        return out;
    }

    // The condition comes before the master here, while OpenRecordset takes the master first;
    // swapping the two compiles without complaint, since both are strings.
    static QStringList frame(DataCenter& s, const QString& name, const QStringList& columns,
                             const QString& condition = {}, const QString& master = {})
    {
        Recordset rs;
        if (s.OpenRecordset(rs, name, master, condition) != 0)
            return {QStringLiteral("failed: ") + s.ErrInfo()->Description()};
        return texts(rs, columns);
    }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

TEST_F(ServiceRequestsTest, EachUserReadsTheRequestsOfTheAccountsHeMayRead)
{
    struct Case {
        const char* login;
        const char* condition;
        const char* master;
        QStringList expected;
    };
    const QStringList columns{"F_SRID", "SR_NO", "ACC_SNAME", "CONTACT_SURNAME"};
    // S3 has no contact and must still be listed, with an empty last cell ("S3/SR-003/North/"). An
    // empty expected list means that the call succeeded with no rows, since a failure would put a
    // "failed: ..." entry in it.
    const Case cases[] = {
        {"alice", "", "", {"S1/SR-001/North/Ames", "S3/SR-003/North/"}},
        {"bob", "", "", {"S2/SR-002/South/Burr"}},
        // The task detail's look-up by key: another account's request is not there for him.
        {"alice", "F_SRID = 'S2'", "", {}},
        {"bob", "F_SRID = 'S2'", "", {"S2/SR-002/South/Burr"}},
        // By account as the master record.
        {"alice", "", "X1", {"S1/SR-001/North/Ames", "S3/SR-003/North/"}},
        {"alice", "", "X2", {}},
    };
    for (const Case& c : cases) {
        auto s = loggedIn(QString::fromLatin1(c.login));
        EXPECT_EQ(frame(*s, QStringLiteral("AvailableService"), columns, QString::fromLatin1(c.condition),
                        QString::fromLatin1(c.master)),
                  c.expected)
            << c.login << " " << c.condition << " " << c.master;
    }
    // A free select of the table keeps to the same rows.
    auto bob = loggedIn(QStringLiteral("bob"));
    Recordset rs;
    // The statement has no WHERE clause, so the restriction to S2 is added on the server's side of
    // the call.
    ASSERT_EQ(bob->OpenRecordsetByString(rs, QStringLiteral("SELECT F_SRID FROM TBLSRVREQ")), 0)
        << bob->ErrInfo()->Description().toStdString();
    EXPECT_EQ(texts(rs, {"F_SRID"}), QStringList{"S2"});
}

TEST_F(ServiceRequestsTest, TheFrameNamesTheRequestsSourcePriorityAndStatesInBothLanguages)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    // Seven columns give six slashes, so S3 with nothing but its key reads "S3//////". A request
    // without source, priority or status must not drop out of the frame.
    EXPECT_EQ(frame(*alice, QStringLiteral("AvailableService"),
                    {"F_SRID", "F_SRABSTRACT", "SRSRC_DESCRIPT", "SR_PRIORITY", "SR_SEVERE", "STATUS_NAME",
                     "SUBSTATUS_NAME"}),
              (QStringList{"S1/Pump leaks/Telephone/High/Serious/In progress/Escalated", "S3//////"}));
    EXPECT_EQ(frame(*alice, QStringLiteral("AvailableService"),
                    {"F_SRID", "SRSRC_CNAME", "SR_PRIORITY_CNAME", "SR_SEVERE_CNAME", "STATUS_CNAME",
                     "SUBSTATUS_CNAME"},
                    QStringLiteral("F_SRID = 'S1'")),
              QStringList{QStringLiteral("S1/电话/高/严重/处理中/已升级")});
}

TEST_F(ServiceRequestsTest, ActivitiesAndTheirReportsNameTheRequestTheyServe)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    // T3 serves no request and stays in the list with two empty cells; T2 is missing because its
    // actor and creator is bob.
    EXPECT_EQ(frame(*alice, QStringLiteral("ActivityMyActivity"), {"F_ACTID", "F_SRID", "SR_NO"}),
              (QStringList{"T1/S1/SR-001", "T3//"}));
    EXPECT_EQ(frame(*alice, QStringLiteral("Calendar"), {"F_ACTID", "SR_NO"}, QStringLiteral("F_ACTORID = 1")),
              (QStringList{"T1/SR-001", "T3/"}));
    struct Report {
        const char* report;
        const char* frame;
        QStringList expected;
    };
    const Report reports[] = {
        {"ActivityList", "ActivityMyActivity", {"T1/S1/SR-001", "T3//"}},
        {"CalendarList", "Calendar", {"T1", "T3"}},
    };
    for (const Report& r : reports) {
        Recordset groups;
        Recordset detail;
        // Only the Calendar frame is narrowed to alice's activities by a condition;
        // ActivityMyActivity keeps to the signed-in user without one.
        const QString condition = QString::fromLatin1(r.frame) == u"Calendar" ? QStringLiteral("F_ACTORID = 1") : QString();
        ASSERT_EQ(alice->GetReport(groups, detail, QString::fromLatin1(r.report), QString::fromLatin1(r.frame), condition),
                  0)
            << r.report << ": " << alice->ErrInfo()->Description().toStdString();
        // The columns must match the shape of the expected texts: three cells for ActivityList, as
        // in "T1/S1/SR-001", and the activity's key alone for CalendarList.
        const QStringList columns = QString::fromLatin1(r.report) == u"ActivityList"
                                        ? QStringList{"F_ACTID", "F_SRID", "SR_NO"}
                                        : QStringList{"F_ACTID"};
        EXPECT_EQ(texts(detail, columns), r.expected) << r.report << " " << r.frame;
    }
    auto bob = loggedIn(QStringLiteral("bob"));
    EXPECT_EQ(frame(*bob, QStringLiteral("ActivityMyActivity"), {"F_ACTID", "SR_NO"}), QStringList{"T2/SR-002"});
}

TEST_F(ServiceRequestsTest, TheOpportunityFramesAnswerTheOwnersForecastBesideTheUsersOwn)
{
    auto bob = loggedIn(QStringLiteral("bob"));
    // Bob's own forecast is 500 at 40's counterpart of 90, while the PFORE columns carry that of
    // alice, the primary holder: 1000 and 40. Taking the user's own row for both would give
    // "O1/500/500/90".
    EXPECT_EQ(frame(*bob, QStringLiteral("AvailableOpportunity"),
                    {"F_OPPID", "FORE_REVENUE", "PFORE_REVENUE", "PFORE_PROBABILITY"}),
              QStringList{"O1/500/1000/40"});
}

TEST_F(ServiceRequestsTest, ARequestAnAccountOrAContactStillNamedIsKept)
{
    // The statements run on a plain database connection and not through a session, so it is the
    // database's own constraints that refuse them.
    auto c = m_fixture.connect();
    ASSERT_TRUE(c);
    // In turn: S1 is named by activity T1, K2 is named by request S2, no request S9 exists, a
    // request needs an account, and 9 is no accepted status. The last differs from the stored S3
    // in its status, since S3 has the same account and a NULL there.
    for (const char* sql : {"DELETE FROM TBLSRVREQ WHERE F_SRID = 'S1'", "DELETE FROM TBLCONTACT WHERE F_CNTCTID = 'K2'",
                            "UPDATE TBLACTIVITY SET F_SRID = 'S9' WHERE F_ACTID = 'T3'",
                            "INSERT INTO TBLSRVREQ (F_SRID, F_ACCID) VALUES ('S8', NULL)",
                            "INSERT INTO TBLSRVREQ (F_SRID, F_ACCID, F_SRSTATUSIDX) VALUES ('S8', 'X1', 9)"})
        EXPECT_FALSE(c->execute(QString::fromLatin1(sql)).ok()) << sql;
    // No activity names S3, so its deletion goes through.
    EXPECT_TRUE(c->execute(QStringLiteral("DELETE FROM TBLSRVREQ WHERE F_SRID = 'S3'")).ok());
    // Three requests were seeded and one was deleted; 2 also confirms that S1 is still there and
    // that neither S8 was stored.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSRVREQ")), QStringLiteral("2"));
}

} // namespace
