// Activities and the calendar on the server: the scope of the activity frames per user, the calendar
// frames that read only the calendars their user may open whatever the condition, the calendars a
// user may open, the activities of a master record, the columns the frames add, and the rows of the
// calendar shares and activity types that a client may write.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "tobservator.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr qint32 kErin = 6; // ordinary user in Alice's team (1); Bob (2) is in team 2

class ActivityFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        exec(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_TEAMID) "
                            "VALUES (%1, 'TESTHOST', 'erin', 'Erin', 'Erin', 1)")
                 .arg(kErin));
        // The frames' own scopes are what these tests show: the users hold every activity and
        // calendar right, so the read scope of the record types narrows nothing here.
        exec(DataHostFixture::everyRight(QStringLiteral("1, 2, %1").arg(kErin), QStringLiteral("1, 2, 3, 4, 6")));
        m_observator = m_fixture.makeObservator();
    }

    void exec(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        auto done = c->execute(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }

    QString scalar(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        auto rows = c ? c->query(sql) : Result<Recordset>(ErrorInfo::make(err::InvalidUse, QStringLiteral("no connection")));
        if (!rows.ok() || rows.value().recordCount() == 0)
            return QStringLiteral("<none>");
        return rows.value().value(0, 0).displayText();
    }

    std::unique_ptr<DataCenter> loggedIn(const QString& login) { return loggedInSession(m_observator, login); }

    static std::string why(DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }

    // The sorted values of one column of a frame; "failed: ..." when the read failed.
    static QStringList rows(DataCenter& s, const QString& frame, const QString& column, const QString& master = {},
                            const QString& condition = {})
    {
        Recordset rs;
        if (s.OpenRecordset(rs, frame, master, condition) != 0)
            return {QStringLiteral("failed: ") + s.ErrInfo()->Description()};
        const int col = rs.fieldIndex(column);
        if (col < 0)
            return {QStringLiteral("no column ") + column};
        QStringList values;
        for (int row = 0; row < rs.recordCount(); ++row)
            values << rs.value(row, col).displayText();
        values.sort();
        return values;
    }

    // Alice shares her calendar with Erin, not with Bob. K1 and K5 are Alice's own (K1 from 10:00 to
    // 11:30 in March with an account, a contact and an opportunity; K5 without an end, in April), K2
    // Erin's own, K3 Bob's and K4 Erin's as Alice assigned them.
    void seed()
    {
        exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('X1', 'North'), ('X2', 'East')"));
        exec(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME, F_EMAIL, F_OFFICETEL, "
                            "F_OFFICEFAX) VALUES ('C1', 'X1', 'Ames', 'Ann', 'ann@example.com', '555-0101', '555-0199'), "
                            "('C2', 'X2', 'Berg', 'Bo', NULL, NULL, NULL)"));
        exec(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME) VALUES (7, 'Direct')"));
        exec(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) "
                            "VALUES (71, 7, 1, 'Lead')"));
        exec(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_SMETHODIDX, F_SSTAGEIDX) "
                            "VALUES ('O1', 'Pumps', 'X1', 7, 71), ('O2', 'Valves', 'X2', NULL, NULL)"));
        exec(QStringLiteral(
            "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_ACTASSTYPEIDX, F_ACTASSPSNID, F_CREATORID, "
            "F_ACTESDATE, F_ACTESTIME, F_ACTEETIME, F_ACCID, F_CNTCTID, F_OPPID, F_STAGEIDX, F_ACTSTATUSIDX, "
            "F_ACTPRIORITYIDX, F_ACTNEEDREPT, F_ACTREPTIDX, F_ACTREPTEDATE) VALUES "
            "('K1', 'Visit', 1, 1, NULL, 1, '2026-03-02 00:00:00', '1899-12-30 10:00:00', '1899-12-30 11:30:00', "
            "'X1', 'C1', 'O1', 71, 1, 1, 1, 2, '2026-06-29 00:00:00'), "
            "('K2', 'Call', 6, 1, NULL, 6, '2026-03-03 00:00:00', '1899-12-30 09:00:00', '1899-12-30 09:15:00', "
            "'X2', 'C2', 'O2', NULL, 0, 2, 0, NULL, NULL), "
            "('K3', 'Quote', 2, 3, 1, 1, '2026-03-04 00:00:00', '1899-12-30 14:00:00', '1899-12-30 15:00:00', "
            "NULL, NULL, NULL, NULL, NULL, 2, 0, NULL, NULL), "
            "('K4', 'Report', 6, 3, 1, 1, '2026-03-05 00:00:00', NULL, NULL, NULL, NULL, NULL, NULL, 2, 3, 0, NULL, NULL), "
            "('K5', 'Plan', 1, 1, NULL, 1, '2026-04-01 00:00:00', '1899-12-30 08:00:00', NULL, "
            "'X1', 'C1', NULL, NULL, NULL, NULL, 0, NULL, NULL)"));
        exec(QStringLiteral("INSERT INTO TBLCLNDSHARE (F_OWNERID, F_SHARERID) VALUES (1, %1)").arg(kErin));
    }

    // Gives the user the activity and calendar words (each of one range) from his next log-in.
    void setRanges(const char* login, qint32 activityWord, qint32 calendarWord)
    {
        const QString uid = QStringLiteral("( SELECT F_UID FROM TBLUSER WHERE F_ULOGINNAME = '%1' )").arg(QString::fromLatin1(login));
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_RECTYPEIDX = 4 AND F_UID = %2").arg(activityWord).arg(uid));
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_RECTYPEIDX = 6 AND F_UID = %2").arg(calendarWord).arg(uid));
        m_observator = m_fixture.makeObservator();
    }

    // The sorted first column of a free select run by a user of the case's ranges; "failed: ..."
    // when it was refused.
    template <typename Case>
    QStringList selectAs(const Case& c)
    {
        setRanges(c.login, c.activityWord, c.calendarWord);
        auto session = loggedIn(QString::fromLatin1(c.login));
        Recordset rs;
        if (session->OpenRecordsetByString(rs, QString::fromLatin1(c.select)) != 0)
            return {QStringLiteral("failed: ") + session->ErrInfo()->Description()};
        QStringList values;
        for (int row = 0; row < rs.recordCount(); ++row)
            values << rs.value(row, 0).displayText();
        values.sort();
        return values;
    }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

TEST_F(ActivityFramesTest, EachFrameAnswersTheRowsOfItsUserAndMasterRecord)
{
    seed();
    struct Case {
        const char* login;
        const char* frame;
        const char* column;
        const char* master;
        const char* condition;
        QStringList expected;
    };
    const QString march = QStringLiteral("F_ACTESDATE >= '03/01/2026 0:0:0' AND F_ACTESDATE < '04/01/2026 0:0:0'");
    const QByteArray marchText = march.toUtf8();
    const Case cases[] = {
        // The calendar: one's own and the calendars shared with one, whatever the condition names.
        {"erin", "Calendar", "F_ACTID", "", "F_ACTORID=1", {"K1", "K5"}},
        {"erin", "Calendar", "F_ACTID", "", "F_ACTORID=1 OR 1=1", {"K1", "K2", "K4", "K5"}},
        {"bob", "Calendar", "F_ACTID", "", "F_ACTORID=1", {}},
        {"bob", "Calendar", "F_ACTID", "", "F_ACTORID=1 OR 1=1", {"K3"}},
        {"bob", "Calendar", "F_ACTID", "", "1=1) OR (1=1", {"failed: "}},
        {"alice", "Calendar", "F_ACTID", "", "F_ACTORID=6", {}},
        {"erin", "Calendar", "F_ACTID", "", marchText.constData(), {"K1", "K2", "K4"}},
        {"erin", "Calendar_Activity", "F_ACTID", "", "F_ACTORID=1", {"K1", "K5"}},
        {"bob", "Calendar_Activity", "F_ACTID", "", "F_ACTORID=1 OR 1=1", {"K3"}},
        // The four activity lists.
        {"alice", "ActivityMyActivity", "F_ACTID", "", "", {"K1", "K5"}},
        {"erin", "ActivityMyActivity", "F_ACTID", "", "", {"K2", "K4"}},
        {"bob", "ActivityMyActivity", "F_ACTID", "", "", {"K3"}},
        {"alice", "ActivityMyAssignedActivity", "F_ACTID", "", "", {"K3", "K4"}},
        {"erin", "ActivityMyAssignedActivity", "F_ACTID", "", "", {}},
        {"alice", "ActivityMyTeamActivity", "F_ACTID", "", "", {"K1", "K2", "K4", "K5"}},
        {"bob", "ActivityMyTeamActivity", "F_ACTID", "", "", {"K3"}},
        {"bob", "ActivityAllActivity", "F_ACTID", "", "", {"K1", "K2", "K3", "K4", "K5"}},
        // The calendars one may open: one's own and those shared with one.
        {"erin", "CalendarSharedList", "F_UID", "", "", {"1", "6"}},
        {"alice", "CalendarSharedList", "F_UID", "", "", {"1"}},
        {"bob", "CalendarSharedList", "F_UID", "", "F_UID = 1 OR 1=1", {"2"}},
        // The activities of a master record.
        {"bob", "OpportunityActivity", "F_ACTID", "O1", "", {"K1"}},
        {"bob", "AccountActivity", "F_ACTID", "X1", "", {"K1", "K5"}},
        {"bob", "AccountActivity", "F_ACTID", "X2", "", {"K2"}},
        {"erin", "ContactActivity", "F_ACTID", "C1", "", {"K1", "K5"}},
        {"erin", "ContactActivity", "F_ACTID", "C9", "", {}},
    };
    std::map<QString, std::unique_ptr<DataCenter>> sessions;
    for (const Case& c : cases) {
        auto& session = sessions[QString::fromLatin1(c.login)];
        if (!session)
            session = loggedIn(QString::fromLatin1(c.login));
        const QStringList got = rows(*session, QString::fromLatin1(c.frame), QString::fromLatin1(c.column),
                                     QString::fromLatin1(c.master), QString::fromUtf8(c.condition));
        if (c.expected == QStringList{QStringLiteral("failed: ")})
            EXPECT_TRUE(got.size() == 1 && got.front().startsWith(QStringLiteral("failed: ")))
                << c.login << " " << c.frame << " [" << c.condition << "]: " << got.join(u',').toStdString();
        else
            EXPECT_EQ(got, c.expected) << c.login << " " << c.frame << " [" << c.condition << "]";
    }
    // The calendar's users come with the names the picker shows.
    EXPECT_EQ(rows(*sessions["erin"], QStringLiteral("CalendarSharedList"), QStringLiteral("F_ULOGINNAME")),
              (QStringList{QStringLiteral("alice"), QStringLiteral("erin")}));
}

TEST_F(ActivityFramesTest, TheFramesAnswerTheNamesDurationAndOfficeTelephone)
{
    seed();
    auto erin = loggedIn(QStringLiteral("erin"));
    for (const char* frame : {"ActivityAllActivity", "Calendar"}) {
        Recordset rs;
        ASSERT_EQ(erin->OpenRecordset(rs, QString::fromLatin1(frame), {}, QStringLiteral("F_ACTID = 'K1' OR F_ACTID = 'K5'"),
                                      {}, QStringLiteral("F_ACTID")),
                  0)
            << why(*erin);
        ASSERT_EQ(rs.recordCount(), 2) << frame;
        const auto at = [&](int row, const char* column) {
            const int col = rs.fieldIndex(QString::fromLatin1(column));
            EXPECT_GE(col, 0) << frame << " has no " << column;
            return col < 0 ? Variant() : rs.value(row, col);
        };
        // 10:00 to 11:30 lasts 01:30; without an end there is no duration.
        EXPECT_TRUE(at(0, "ACT_DURATION").displayText().contains(QStringLiteral("01:30")))
            << frame << ": " << at(0, "ACT_DURATION").displayText().toStdString();
        EXPECT_TRUE(at(1, "ACT_DURATION").isNull()) << frame << ": " << at(1, "ACT_DURATION").displayText().toStdString();
        EXPECT_EQ(at(0, "CONTACT_OFFICEFAX").displayText(), QStringLiteral("555-0101")) << frame;
        EXPECT_EQ(at(0, "CONTACT_EMAIL").displayText(), QStringLiteral("ann@example.com")) << frame;
        EXPECT_EQ(at(0, "CONTACT_SURNAME").displayText(), QStringLiteral("Ames")) << frame;
        EXPECT_EQ(at(0, "CONTACT_GIVENNAME").displayText(), QStringLiteral("Ann")) << frame;
        EXPECT_EQ(at(0, "ACC_SNAME").displayText(), QStringLiteral("North")) << frame;
        EXPECT_EQ(at(0, "OPP_NAME").displayText(), QStringLiteral("Pumps")) << frame;
        EXPECT_EQ(at(0, "OPP_SMETHODIDX").displayText(), QStringLiteral("7")) << frame;
        EXPECT_EQ(at(0, "STAGE_NAME").displayText(), QStringLiteral("Lead")) << frame;
        EXPECT_EQ(at(0, "ACT_STATUS").displayText(), QStringLiteral("In progress")) << frame;
        EXPECT_EQ(at(0, "ACT_PRIORITY").displayText(), QStringLiteral("High")) << frame;
        EXPECT_EQ(at(0, "FR_NAME").displayText(), QStringLiteral("Weekly")) << frame;
        EXPECT_EQ(at(0, "ACTOR_LOGINNAME").displayText(), QStringLiteral("alice")) << frame;
        EXPECT_TRUE(at(1, "OPP_NAME").isNull()) << frame;
        EXPECT_EQ(at(0, "F_ACTNEEDALRM").toLong().valueOr(-1), 0) << frame;
        EXPECT_EQ(at(0, "F_ACTOVERDUE").toLong().valueOr(-1), 0) << frame;
    }
    // The same columns in the same order: the alarm copies calendar rows into the to-do list's by position.
    Recordset mine, calendar;
    ASSERT_EQ(erin->OpenRecordset(mine, QStringLiteral("ActivityMyActivity"), {}, QStringLiteral("1 = 0")), 0);
    ASSERT_EQ(erin->OpenRecordset(calendar, QStringLiteral("Calendar"), {}, QStringLiteral("1 = 0")), 0);
    ASSERT_EQ(mine.fields().size(), calendar.fields().size());
    for (int i = 0; i < mine.fields().size(); ++i)
        EXPECT_EQ(mine.fields().at(i).name, calendar.fields().at(i).name) << i;

    // VW_CALENDAR answers the same duration.
    Recordset view;
    ASSERT_EQ(erin->OpenRecordsetByString(
                  view, QStringLiteral("SELECT F_ACTID, ACT_DURATION, CONTACT_SURNAME, FR_NAME FROM VW_CALENDAR "
                                       "WHERE F_ACTID IN ('K1', 'K4') ORDER BY F_ACTID")),
              0)
        << why(*erin);
    ASSERT_EQ(view.recordCount(), 2);
    EXPECT_TRUE(view.value(0, 1).displayText().contains(QStringLiteral("01:30"))) << view.value(0, 1).displayText().toStdString();
    EXPECT_TRUE(view.value(1, 1).isNull());
    EXPECT_EQ(view.value(0, 2).displayText(), QStringLiteral("Ames"));
    EXPECT_EQ(view.value(0, 3).displayText(), QStringLiteral("Weekly"));
}

TEST_F(ActivityFramesTest, ACalendarShareIsWrittenOnlyByItsOwner)
{
    seed();
    auto erin = loggedIn(QStringLiteral("erin"));
    DataCenter& e = *erin;
    const QString share = QStringLiteral("TBLCLNDSHARE");
    const QString fields = QStringLiteral("F_OWNERID, F_SHARERID");
    // Another owner's share: neither made, nor changed, nor taken away.
    EXPECT_EQ(e.Insert(share, fields, QStringLiteral("1, 2")), -1);
    EXPECT_EQ(e.Insert(share, fields, QStringLiteral("2, 6")), -1);
    EXPECT_EQ(e.Delete(share, QStringLiteral("F_OWNERID = 1")), -1);
    EXPECT_EQ(e.Delete(share, QStringLiteral("F_SHARERID = 6")), -1);
    EXPECT_EQ(e.Update(share, QStringLiteral("F_SHARERID = 2"), {}, QStringLiteral("F_OWNERID = 1")), -1);
    EXPECT_EQ(e.Update(share, QStringLiteral("F_OWNERID = 6"), {}, QStringLiteral("F_OWNERID = 1")), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCLNDSHARE")), QStringLiteral("1"));
    // One's own.
    EXPECT_EQ(e.Insert(share, fields, QStringLiteral("6, 2")), 0) << why(e);
    auto bob = loggedIn(QStringLiteral("bob"));
    EXPECT_EQ(rows(*bob, QStringLiteral("Calendar"), QStringLiteral("F_ACTID"), {}, QStringLiteral("F_ACTORID = 6")),
              (QStringList{QStringLiteral("K2"), QStringLiteral("K4")}));
    // A share is read by its owner and its sharer only.
    Recordset rs;
    ASSERT_EQ(bob->OpenRecordsetByString(rs, QStringLiteral("SELECT F_OWNERID FROM TBLCLNDSHARE")), 0) << why(*bob);
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(e.Delete(share, QStringLiteral("F_OWNERID = 6 AND F_SHARERID = 2")), 0) << why(e);
    auto alice = loggedIn(QStringLiteral("alice"));
    EXPECT_EQ(alice->Delete(share, QStringLiteral("F_SHARERID = 6")), 0) << why(*alice);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCLNDSHARE")), QStringLiteral("0"));
    EXPECT_EQ(rows(e, QStringLiteral("Calendar"), QStringLiteral("F_ACTID"), {}, QStringLiteral("F_ACTORID = 1")), QStringList());
}

TEST_F(ActivityFramesTest, ActivityTypesAreWrittenAsOnesOwnAndTheSharedOnesByTheOwnCompanysKeeper)
{
    exec(QStringLiteral("INSERT INTO TPCACTTYPE (F_UID, F_ACTTYPE) VALUES (1, 'Alice only')"));
    const QString table = QStringLiteral("TPCACTTYPE");
    const QString fields = QStringLiteral("F_UID, F_ACTTYPE");
    {
        auto bob = loggedIn(QStringLiteral("bob"));
        DataCenter& b = *bob;
        EXPECT_EQ(b.Insert(table, fields, QStringLiteral("-1, 'Shared by Bob'")), -1);
        EXPECT_EQ(b.Insert(table, fields, QStringLiteral("1, 'For Alice'")), -1);
        EXPECT_EQ(b.Delete(table, QStringLiteral("F_ACTTYPE = 'Call'")), -1);
        EXPECT_EQ(b.Delete(table, QStringLiteral("F_UID = 1")), -1);
        EXPECT_EQ(b.Update(table, QStringLiteral("F_ACTTYPE = 'Ring'"), {}, QStringLiteral("F_ACTTYPE = 'Call'")), -1);
        EXPECT_EQ(b.Insert(table, fields, QStringLiteral("2, 'Bob only'")), 0) << why(b);
        // Read: one's own and the shared ones.
        Recordset rs;
        ASSERT_EQ(b.OpenRecordsetByString(rs, QStringLiteral("SELECT F_ACTTYPE FROM TPCACTTYPE WHERE F_UID <> -1")), 0)
            << why(b);
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.value(0, 0).displayText(), QStringLiteral("Bob only"));
        EXPECT_EQ(b.Delete(table, QStringLiteral("F_ACTTYPE = 'Bob only'")), 0) << why(b);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TPCACTTYPE WHERE F_UID = -1 AND F_ACTTYPE = 'Call'")),
              QStringLiteral("1"));
    // The shared rows of a listed reference table are kept by the own company's right, which an
    // administrator needs as well.
    exec(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 16777216 WHERE F_UID = 1"));
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 0 WHERE F_UID = 1 AND F_RECTYPEIDX = 17"));
    m_observator = m_fixture.makeObservator();
    {
        auto bare = loggedIn(QStringLiteral("alice"));
        EXPECT_EQ(bare->Insert(table, fields, QStringLiteral("-1, 'Workshop'")), -1);
        EXPECT_EQ(bare->Delete(table, QStringLiteral("F_UID = -1 AND F_ACTTYPE = 'Letter'")), -1);
    }
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 3840 WHERE F_UID = 1 AND F_RECTYPEIDX = 17"));
    m_observator = m_fixture.makeObservator();
    auto admin = loggedIn(QStringLiteral("alice"));
    EXPECT_EQ(admin->Insert(table, fields, QStringLiteral("-1, 'Workshop'")), 0) << why(*admin);
    EXPECT_EQ(admin->Delete(table, QStringLiteral("F_UID = -1 AND F_ACTTYPE = 'Letter'")), 0) << why(*admin);
    EXPECT_EQ(admin->Insert(table, fields, QStringLiteral("2, 'For Bob'")), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TPCACTTYPE WHERE F_UID = -1 AND F_ACTTYPE IN ('Workshop', 'Letter')")),
              QStringLiteral("1"));
}

// The read scope of the record types (activities: type 4 by F_ACTORID and ACTOR_TEAMID, assigned by
// F_ACTASSPSNID; calendars: type 6, shared through TBLCLNDSHARE) binds a client's own selects of the
// tables and views; the frames above keep to theirs without it. These users hold the activity and
// calendar rights of one range each: 0 the own range (an activity's own and assigned rows, a calendar's
// own and shared ones), 0x100 the team's, 0x1000 all.
struct RangeCase {
    const char* login;
    qint32 activityWord;
    qint32 calendarWord;
    const char* select;
    QStringList expected;
};

TEST_F(ActivityFramesTest, AClientSelectOfTheCalendarViewReadsOnlyTheCalendarsItsUserMayOpen)
{
    seed();
    const RangeCase cases[] = {
        // Alice's calendar is shared with Erin alone.
        {"bob", 0, 0, "SELECT F_ACTID FROM VW_CALENDAR WHERE F_ACTORID = 1", {}},
        {"bob", 0, 0, "SELECT F_ACTID FROM VW_CALENDAR WHERE F_ACTORID = 1 OR 1 = 1", {"K3"}},
        {"bob", 0, 0x100, "SELECT F_ACTID FROM VW_CALENDAR WHERE F_ACTORID = 1", {}},
        {"bob", 0, 0, "SELECT COUNT(*) FROM VW_CALENDAR WHERE F_ACTORID <> 2", {"0"}},
        {"bob", 0, 0, "SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACTID IN ( SELECT F_ACTID FROM VW_CALENDAR WHERE F_ACTORID = 1 )", {}},
        {"erin", 0, 0, "SELECT F_ACTID FROM VW_CALENDAR WHERE F_ACTORID = 1", {"K1", "K5"}},
        {"bob", 0, 0x1000, "SELECT F_ACTID FROM VW_CALENDAR WHERE F_ACTORID = 1", {"K1", "K5"}},
        // Erin's team range reads the calendars of Alice's team, hers among them.
        {"alice", 0, 0x100, "SELECT F_ACTID FROM VW_CALENDAR WHERE F_ACTORID = 6", {"K2", "K4"}},
        // Alice assigned K4 to Erin: it is in Alice's assigned range whatever her calendar range.
        {"alice", 0, 0, "SELECT F_ACTID FROM VW_CALENDAR WHERE F_ACTORID = 6", {"K4"}},
        // The shares themselves: their owner and the user they name.
        {"bob", 0, 0, "SELECT F_OWNERID FROM TBLCLNDSHARE", {}},
        {"erin", 0, 0, "SELECT F_OWNERID FROM TBLCLNDSHARE", {"1"}},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(selectAs(c), c.expected) << c.login << " " << c.activityWord << "/" << c.calendarWord << ": " << c.select;
}

TEST_F(ActivityFramesTest, AClientSelectOfTheActivitiesReadsOnlyItsScope)
{
    seed();
    const RangeCase cases[] = {
        {"bob", 0, 0, "SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACTORID = 6", {}},
        {"bob", 0, 0, "SELECT A.F_ACTID FROM TBLACTIVITY AS A WHERE A.F_ACTORID = 6 OR A.F_ACTORID = 1", {}},
        {"bob", 0, 0, "SELECT F_ACTID FROM TBLACTIVITY", {"K3"}},
        {"bob", 0x100, 0x100, "SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACTORID = 6", {}},
        {"bob", 0x1000, 0, "SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACTORID = 6", {"K2", "K4"}},
        {"alice", 0, 0, "SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACTORID = 6", {"K4"}},
        {"alice", 0x100, 0, "SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACTORID = 6", {"K2", "K4"}},
        // A calendar shared with one opens its activities too.
        {"erin", 0, 0, "SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACTORID = 1", {"K1", "K5"}},
        // The rows that hang on an activity are read with it.
        {"bob", 0, 0, "SELECT F_NOTEID FROM TBLNOTE WHERE F_HOSTRECID = 'K2'", {}},
        {"erin", 0, 0, "SELECT F_NOTEID FROM TBLNOTE WHERE F_HOSTRECID = 'K2'", {"NK2"}},
    };
    exec(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_CREATORID) VALUES ('NK2', 'K2', 1, 6)"));
    for (const RangeCase& c : cases)
        EXPECT_EQ(selectAs(c), c.expected) << c.login << " " << c.activityWord << "/" << c.calendarWord << ": " << c.select;
}

// An account or contact the user may not read (Alice's X1 and C1): its activities through frames 208
// and 307 are only those his own activity range reads; its owner reads them all.
TEST_F(ActivityFramesTest, TheActivitiesOfAMasterRecordNeedTheRightToReadIt)
{
    seed();
    exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('X1', 1, 1), ('C1', 1, 1)"));
    exec(DataHostFixture::ownRangeRights(QStringLiteral("1, 2, %1").arg(kErin)));
    const struct {
        const char* login;
        qint32 activityWord;
        const char* frame;
        const char* master;
        QStringList expected;
    } cases[] = {
        {"bob", 0, "AccountActivity", "X1", {}},
        {"bob", 0, "ContactActivity", "C1", {}},
        {"bob", 0x100, "AccountActivity", "X1", {}},
        {"bob", 0x100, "ContactActivity", "C1", {}},
        {"alice", 0, "AccountActivity", "X1", {"K1", "K5"}},
        {"alice", 0, "ContactActivity", "C1", {"K1", "K5"}},
        // Erin reads Alice's calendar, not her account: the shared activities, without the account.
        {"erin", 0, "AccountActivity", "X1", {"K1", "K5"}},
    };
    for (const auto& c : cases) {
        setRanges(c.login, c.activityWord, 0);
        auto session = loggedIn(QString::fromLatin1(c.login));
        EXPECT_EQ(rows(*session, QString::fromLatin1(c.frame), QStringLiteral("F_ACTID"), QString::fromLatin1(c.master)),
                  c.expected)
            << c.login << " " << c.activityWord << " " << c.frame << " " << c.master;
    }
    // The names of the record the user may not read stay empty in the rows he reads.
    setRanges("erin", 0, 0);
    auto erin = loggedIn(QStringLiteral("erin"));
    EXPECT_EQ(rows(*erin, QStringLiteral("AccountActivity"), QStringLiteral("ACC_SNAME"), QStringLiteral("X1")),
              (QStringList{QString(), QString()}));
    // By free SQL alike.
    Recordset rs;
    setRanges("bob", 0, 0);
    auto bob = loggedIn(QStringLiteral("bob"));
    ASSERT_EQ(bob->OpenRecordsetByString(rs, QStringLiteral("SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACCID = 'X1' OR F_CNTCTID = 'C1'")), 0)
        << why(*bob);
    EXPECT_EQ(rs.recordCount(), 0);
}

} // namespace
