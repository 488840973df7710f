// Opportunities, sales methods and forecasts on the server: the rows of the opportunity frames for two
// users of one team and one of another, under conditions written with OR; the quota views for
// members with and without quota rows; the forecast snapshots' login names; which rows keep a
// sales method, a stage or an opportunity from being deleted; and the first administrator's
// management of the company's quotas.
#include "datacenter.h"
#include "datahostfixture.h"
#include "firststart.h"
#include "localsession.h"

#include "db/connection.h"
#include "schematool.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr qint32 kErin = 6; // ordinary user in Alice's team (1); Bob is in team 2

class OpportunitiesDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        exec(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                            "VALUES (%1, 'TESTHOST', 'erin', 'Erin', 1)")
                 .arg(kErin));
        m_observator = m_fixture.makeObservator();
    }

    void exec(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        auto done = c->execute(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }

    std::unique_ptr<DataCenter> loggedIn(const QString& login) { return loggedInSession(m_observator, login); }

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

    // Alice (1) and Erin (6) in team 1, Bob (2) in team 2. P1 is Alice's; P2 Erin's, shared with
    // Alice; P3 Bob's; P4 Bob's, shared with Erin. P1 and P2 are of the account X1, P3 and P4 of X3.
    // The contact K1 (Alice's) is linked to P1 and P3, K3 (Bob's) to P3 and P4.
    void seedScopes()
    {
        exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCTYPE) VALUES ('X1', 'North', 'Customer'), "
                            "('X3', 'South', 'Prospect')"));
        exec(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRCITY, F_ADDRSITE) VALUES "
                            "('AD1', 'X1', 1, 'Harbor', 'Dock')"));
        exec(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (1, 'Direct', 1)"));
        exec(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) VALUES "
                            "(11, 1, 1, 'Lead'), (12, 1, 2, 'Offer')"));
        exec(QStringLiteral("UPDATE TBLUSER SET F_EMAIL = 'alice@example.org', F_OFFICEFAX = '555-0101' WHERE F_UID = 1"));
        exec(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_OPPADDRID, F_SMETHODIDX, "
                            "F_SSTAGEIDX, F_CLUESRCIDX) VALUES "
                            "('P1', 'One', 'X1', 'AD1', 1, 12, 2), ('P2', 'Two', 'X1', NULL, 1, 11, NULL), "
                            "('P3', 'Three', 'X3', NULL, NULL, NULL, NULL), ('P4', 'Four', 'X3', NULL, 1, 11, NULL)"));
        exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES "
                            "('P1', 1, 1), ('P2', 6, 1), ('P2', 1, 0), ('P3', 2, 1), ('P4', 2, 1), ('P4', 6, 0), "
                            "('K1', 1, 1), ('K3', 2, 1)"));
        exec(QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCREVENUE, F_OFCPRBBLT, F_OFCEXRATE) VALUES "
                            "('P1', 1, 1000, 50, 2), ('P2', 6, 300, 10, NULL), ('P2', 1, 500, 20, NULL)"));
        exec(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME) VALUES ('K1', 'X1', 'Ames'), "
                            "('K3', 'X3', 'Cole')"));
        exec(QStringLiteral("INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID, F_CNTCTROLE, F_INFIDX) VALUES "
                            "('P1', 'K1', 'Evaluator', 1), ('P3', 'K1', NULL, NULL), ('P3', 'K3', NULL, 2), "
                            "('P4', 'K3', NULL, NULL)"));
    }

    // Alice, Erin and Bob browse every range of accounts, contacts and opportunities: what the frames'
    // own filters give is then all that narrows their rows. Granted before the first log-in.
    void browseEveryRange()
    {
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QStringLiteral("1, 2, %1").arg(kErin))))
            << m_fixture.error().description.toStdString();
    }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

struct ScopeCase {
    const char* login;
    const char* frame;
    const char* master;
    const char* condition;
    QStringList expected;
};

// What the frames' own filters give: A (alice) and B (erin) of team 1, C (bob) of team 2.
TEST_F(OpportunitiesDataTest, FramesGiveOwnSharedTeamAndAllRowsAndKeepTheirScopeUnderOr)
{
    browseEveryRange();
    seedScopes();
    const QStringList all{"P1", "P2", "P3", "P4"};
    const ScopeCase cases[] = {
        {"alice", "OpportunityMyOpportunity", "", "", {"P1", "P2"}},
        {"erin", "OpportunityMyOpportunity", "", "", {"P2", "P4"}},
        {"bob", "OpportunityMyOpportunity", "", "", {"P3", "P4"}},
        {"alice", "OpportunityMyTeamOpportunity", "", "", {"P1", "P2"}},
        {"erin", "OpportunityMyTeamOpportunity", "", "", {"P1", "P2"}},
        {"bob", "OpportunityMyTeamOpportunity", "", "", {"P3", "P4"}},
        {"alice", "OpportunityAllOpportunity", "", "", all},
        {"erin", "OpportunityAllOpportunity", "", "", all},
        {"bob", "OpportunityAllOpportunity", "", "", all},
        {"alice", "AvailableOpportunity", "", "", {"P1", "P2"}},
        {"alice", "AccountOpportunity", "X1", "", {"P1", "P2"}},
        {"erin", "AccountOpportunity", "X1", "", {"P2"}},
        {"bob", "AccountOpportunity", "X1", "", {}},
        {"erin", "AccountOpportunity", "X3", "", {"P4"}},
        {"bob", "AccountOpportunity", "X3", "", {"P3", "P4"}},
        {"alice", "ContactOpportunity", "K1", "", {"P1"}},
        {"bob", "ContactOpportunity", "K1", "", {"P3"}},
        {"alice", "ContactOpportunity", "K3", "", {}},
        {"erin", "ContactOpportunity", "K3", "", {"P4"}},
        {"bob", "ContactOpportunity", "K3", "", {"P3", "P4"}},
        // "x OR y" is bracketed apart from the frame's own filter: rows outside it never come.
        {"alice", "OpportunityMyOpportunity", "", "F_OPPID = 'P3' OR 1 = 1", {"P1", "P2"}},
        {"erin", "OpportunityMyTeamOpportunity", "", "1 = 1 OR PRIM_TEAMID = 2", {"P1", "P2"}},
        {"bob", "OpportunityMyOpportunity", "", "ACL_UID <> 2 OR F_OPPID IN ('P1', 'P2')", {}},
        {"erin", "AccountOpportunity", "X1", "F_ACCID = 'X3' OR 1 = 1", {"P2"}},
        {"alice", "ContactOpportunity", "K1", "1 = 1 OR F_OPPID = 'P3'", {"P1"}},
        {"alice", "AvailableOpportunity", "", "ACL_ISPRIMARY = 0 OR ACL_ISPRIMARY = 1", {"P1", "P2"}},
    };
    for (const ScopeCase& k : cases) {
        auto s = loggedIn(QString::fromLatin1(k.login));
        EXPECT_EQ(rows(*s, QString::fromLatin1(k.frame), QStringLiteral("F_OPPID"), QString::fromLatin1(k.master),
                       QString::fromLatin1(k.condition)),
                  k.expected)
            << k.login << " " << k.frame << " " << k.master << " " << k.condition;
    }
    // The contacts of an opportunity come once each through their owner's row, for every user.
    const ScopeCase contacts[] = {
        {"alice", "OpportunityContact", "P3", "", {"K1", "K3"}},
        {"erin", "OpportunityContact", "P3", "", {"K1", "K3"}},
        {"bob", "OpportunityContact", "P1", "", {"K1"}},
        {"bob", "OpportunityContact", "P1", "F_CNTCTID = 'K3' OR 1 = 1", {"K1"}},
    };
    for (const ScopeCase& k : contacts) {
        auto s = loggedIn(QString::fromLatin1(k.login));
        EXPECT_EQ(rows(*s, QString::fromLatin1(k.frame), QStringLiteral("F_CNTCTID"), QString::fromLatin1(k.master),
                       QString::fromLatin1(k.condition)),
                  k.expected)
            << k.login << " " << k.frame << " " << k.master << " " << k.condition;
    }
}

// What the read scope adds to the frames: a user reads an opportunity only within his record
// authorities of type 3 (Self: on its access list; Team: its owner in his team; All), a contact
// within those of type 2, and a link of the two when he may read both. Alice and Bob hold the cells
// of their own range, Erin none; a frame of a range without its browse cell is refused.
TEST_F(OpportunitiesDataTest, ReadScopeRowsNarrowTheFramesToTheUsersAuthorities)
{
    seedScopes();
    const QStringList refused{QStringLiteral("failed: You are not allowed to browse the records of this list.")};
    struct Case {
        const char* login;
        const char* frame; // a frame (its master in master), or a free SELECT whose first column is read
        const char* master;
        const char* column;
        QStringList expected;
    };
    const Case cases[] = {
        {"bob", "OpportunityAllOpportunity", "", "F_OPPID", refused},
        {"erin", "OpportunityAllOpportunity", "", "F_OPPID", refused},
        {"bob", "OpportunityMyTeamOpportunity", "", "F_OPPID", refused},
        {"erin", "OpportunityMyOpportunity", "", "F_OPPID", refused},
        {"alice", "OpportunityMyOpportunity", "", "F_OPPID", {"P1", "P2"}},
        {"bob", "OpportunityMyOpportunity", "", "F_OPPID", {"P3", "P4"}},
        // The contacts of an opportunity: those of the user's own range, of an opportunity he reads.
        {"bob", "OpportunityContact", "P1", "F_CNTCTID", {}},
        {"bob", "OpportunityContact", "P3", "F_CNTCTID", {"K3"}},
        {"alice", "OpportunityContact", "P1", "F_CNTCTID", {"K1"}},
        {"erin", "OpportunityContact", "P3", "F_CNTCTID", {}},
        // The opportunities of a contact.
        {"alice", "ContactOpportunity", "K3", "F_OPPID", {}},
        {"alice", "ContactOpportunity", "K1", "F_OPPID", {"P1"}},
        {"bob", "ContactOpportunity", "K3", "F_OPPID", {"P3", "P4"}},
        {"bob", "ContactOpportunity", "K1", "F_OPPID", {}},
        // Free reads of the view and of the links, which are read through both ends.
        {"bob", "SELECT F_OPPID FROM VW_OPPORTUNITY", "", "", {"P3", "P4", "P4"}},
        {"erin", "SELECT F_OPPID FROM VW_OPPORTUNITY", "", "", {}},
        // Alice reads K1's link to P1, not to Bob's P3; Bob reads P3's link to K3, not to Alice's K1.
        {"alice", "SELECT F_CNTCTID FROM TBLOPPVSCNTCT", "", "", {"K1"}},
        {"bob", "SELECT F_OPPID FROM TBLOPPVSCNTCT", "", "", {"P3", "P4"}},
        {"erin", "SELECT F_OPPID FROM TBLOPPFORECAST", "", "", {}},
    };
    for (const Case& k : cases) {
        auto s = loggedIn(QString::fromLatin1(k.login));
        const QString source = QString::fromLatin1(k.frame);
        QStringList got;
        if (source.startsWith(QLatin1String("SELECT"))) {
            Recordset rs;
            if (s->OpenRecordsetByString(rs, source) != 0)
                got << QStringLiteral("failed: ") + s->ErrInfo()->Description();
            for (int row = 0; row < rs.recordCount(); ++row)
                got << rs.value(row, 0).displayText();
            got.sort();
        } else {
            got = rows(*s, source, QString::fromLatin1(k.column), QString::fromLatin1(k.master));
        }
        EXPECT_EQ(got, k.expected) << k.login << " " << k.frame << " " << k.master;
    }
}

// The suggestions for close reasons and contact roles: each user reads the shared ones and his own,
// and writes only his own.
TEST_F(OpportunitiesDataTest, SuggestionsAreTheSharedOnesAndTheUsersOwn)
{
    exec(QStringLiteral(
        "INSERT INTO TPCOPPCLSRSN (F_UID, F_OCLSRDESCRIPT) VALUES (1, 'Alice: timing'), (2, 'Bob: budget')"));
    exec(QStringLiteral("INSERT INTO TPCOPPCNTCTROLE (F_UID, F_ROLE) VALUES (2, 'Sponsor')"));
    auto alice = loggedIn(QStringLiteral("alice"));
    const auto count = [&](const QString& sql) {
        Recordset rs;
        EXPECT_EQ(alice->OpenRecordsetByString(rs, sql), 0) << alice->ErrInfo()->Description().toStdString();
        return rs.recordCount() > 0 ? rs.value(0, 0).displayText() : QString();
    };
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TPCOPPCLSRSN WHERE F_UID = -1")), QStringLiteral("12"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TPCOPPCLSRSN WHERE F_UID <> -1")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TPCOPPCNTCTROLE WHERE F_ROLE = 'Sponsor'")),
              QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TPCOPPCNTCTROLE")), QStringLiteral("10"));

    EXPECT_EQ(alice->Insert(QStringLiteral("TPCOPPCLSRSN"), QStringLiteral("F_UID, F_OCLSRDESCRIPT"),
                            QStringLiteral("1, 'Alice: scope'")),
              0)
        << alice->ErrInfo()->Description().toStdString();
    EXPECT_NE(alice->Insert(QStringLiteral("TPCOPPCLSRSN"), QStringLiteral("F_UID, F_OCLSRDESCRIPT"),
                            QStringLiteral("-1, 'Everyone: mine'")),
              0);
    EXPECT_NE(
        alice->Delete(QStringLiteral("TPCOPPCLSRSN"), QStringLiteral("F_UID = -1 AND F_OCLSRDESCRIPT = 'Withdrawn'")),
        0);
    EXPECT_NE(alice->Update(QStringLiteral("TPCOPPCNTCTROLE"), QStringLiteral("F_ROLE = 'Chooser'"), {},
                            QStringLiteral("F_ROLE = 'Evaluator'")),
              0);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TPCOPPCLSRSN WHERE F_UID = -1")),
              QStringLiteral("12"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TPCOPPCNTCTROLE WHERE F_ROLE = 'Evaluator'")),
              QStringLiteral("1"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TPCOPPCLSRSN WHERE F_UID = 1")),
              QStringLiteral("2"));
}

TEST_F(OpportunitiesDataTest, FrameColumnsNameTheMethodStageSourceAddressAndOwner)
{
    browseEveryRange();
    seedScopes();
    auto alice = loggedIn(QStringLiteral("alice"));
    struct Case {
        const char* frame;
        const char* master;
        const char* column;
        QStringList expected;
    };
    const Case cases[] = {
        {"OpportunityMyOpportunity", "", "SMETHOD_NAME", {"Direct", "Direct"}},
        {"OpportunityMyOpportunity", "", "SSTAGE_NAME", {"Lead", "Offer"}},
        {"OpportunityMyOpportunity", "", "SSTAGE_ORDER", {"1", "2"}},
        {"OpportunityMyOpportunity", "", "CLUESRC_DESCRIPT", {"", "Referral"}},
        {"OpportunityMyOpportunity", "", "ADDR_CITY", {"", "Harbor"}},
        {"OpportunityMyOpportunity", "", "ADDR_SITE", {"", "Dock"}},
        {"OpportunityMyOpportunity", "", "ACC_TYPE", {"Customer", "Customer"}},
        {"OpportunityMyOpportunity", "", "PRIM_EMAIL", {"", "alice@example.org"}},
        {"OpportunityMyOpportunity", "", "PRIM_OFFICEFAX", {"", "555-0101"}},
        {"OpportunityAllOpportunity", "", "PRIM_LOGINNAME", {"alice", "bob", "bob", "erin"}},
        {"AccountOpportunity", "X1", "SSTAGE_NAME", {"Lead", "Offer"}},
        {"AvailableOpportunity", "", "SMETHOD_NAME", {"Direct", "Direct"}},
        {"ContactOpportunity", "K1", "FORE_REVENUE", {"1000"}},
        {"ContactOpportunity", "K1", "SSTAGE_NAME", {"Offer"}},
        {"OpportunityContact", "P1", "CONTACT_ROLE", {"Evaluator"}},
        {"OpportunityContact", "P1", "INFLUENCE_DESCRIPT", {"Decision maker"}},
        {"OpportunityContact", "P3", "ACC_SNAME", {"North", "South"}},
        {"OpportunityContact", "P3", "PRIM_TEAMID", {"1", "2"}},
        {"OpportunityContact", "P3", "OPP_PRIM_ID", {"2", "2"}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(rows(*alice, QString::fromLatin1(k.frame), QString::fromLatin1(k.column), QString::fromLatin1(k.master)),
                  k.expected)
            << k.frame << " " << k.column;

    // VW_OPPORTUNITY: a row per member, the member's forecast and the owner's, in the own currency.
    auto c = m_fixture.connect();
    ASSERT_TRUE(c);
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT ACL_UID, ACL_ISPRIMARY, PRIM_ID, FORE_REVENUE_X, FORE_VALUE_X, "
                                            "PFORE_REVENUE_X, PFORE_PROBABILITY FROM VW_OPPORTUNITY WHERE F_OPPID IN "
                                            "('P1', 'P2') ORDER BY F_OPPID, ACL_UID")),
              QStringLiteral("1/True/1/2000/1000/2000/50,1/False/6/500/100/300/10,6/True/6/300/30/300/10"))
        << m_fixture.rows(QStringLiteral("SELECT ACL_UID, ACL_ISPRIMARY, PRIM_ID, FORE_REVENUE_X, FORE_VALUE_X, "
                                         "PFORE_REVENUE_X, PFORE_PROBABILITY FROM VW_OPPORTUNITY WHERE F_OPPID IN "
                                         "('P1', 'P2') ORDER BY F_OPPID, ACL_UID")).toStdString();
}

TEST_F(OpportunitiesDataTest, QuotaViewsListEveryStageForEveryMember)
{
    seedScopes();
    exec(QStringLiteral("INSERT INTO TBLSALEQUOTA (F_UID, F_UTYPE, F_SSTAGEIDX, F_SMETHODIDX, F_QUOTA, F_USERQUOTA, "
                        "F_SELFMODIFY) VALUES (2, 2, 11, 1, 5000, 4000, 1), (-1, 3, 12, 1, 90000, NULL, 0), "
                        "(1, 1, 12, 1, 700, NULL, 1)"));
    struct Case {
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        // The company: both stages, one with its figures.
        {"SELECT F_SSTAGEIDX, SSTAGE_ORDER, SSTAGE_NAME, F_UID, F_UTYPE, F_QUOTA, F_SELFMODIFY FROM VW_SALEQUOTA_COMPANY "
         "WHERE F_SMETHODIDX = 1 ORDER BY SSTAGE_ORDER",
         "11/1/Lead/-1/3/<null>/0,12/2/Offer/-1/3/90000/0"},
        // A team with a quota row of one stage, and one without any (team 1).
        {"SELECT F_SSTAGEIDX, F_UTYPE, F_QUOTA, F_USERQUOTA, F_SELFMODIFY FROM VW_SALEQUOTA_TEAM WHERE F_SMETHODIDX = 1 "
         "AND F_UID = 2 ORDER BY SSTAGE_ORDER",
         "11/2/5000/4000/1,12/2/<null>/<null>/0"},
        {"SELECT F_SSTAGEIDX, F_QUOTA FROM VW_SALEQUOTA_TEAM WHERE F_SMETHODIDX = 1 AND F_UID = 1 ORDER BY SSTAGE_ORDER",
         "11/<null>,12/<null>"},
        // A user without quota rows still lists the stages; another's rows are not his.
        {"SELECT F_SSTAGEIDX, F_UTYPE, F_QUOTA FROM VW_SALEQUOTA_USER WHERE F_SMETHODIDX = 1 AND F_UID = 6 "
         "ORDER BY SSTAGE_ORDER",
         "11/1/<null>,12/1/<null>"},
        {"SELECT F_SSTAGEIDX, F_QUOTA FROM VW_SALEQUOTA_USER WHERE F_SMETHODIDX = 1 AND F_UID = 1 ORDER BY SSTAGE_ORDER",
         "11/<null>,12/700"},
        // The no-team row is no team of the quota screens; the stages view names the method.
        {"SELECT COUNT(*) FROM VW_SALEQUOTA_TEAM WHERE F_UID = 0", "0"},
        {"SELECT F_SSTAGENAME, SMETHOD_NAME FROM VW_SALESTAGE WHERE F_SMETHODIDX = 1 ORDER BY F_SSTAGEORDER",
         "Lead/Direct,Offer/Direct"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(m_fixture.rows(QString::fromLatin1(k.sql)).toStdString(), k.expected) << k.sql;

    // A deleted stage takes its quota rows.
    exec(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) VALUES "
                        "(13, 1, 3, 'Won')"));
    exec(QStringLiteral("INSERT INTO TBLSALEQUOTA (F_UID, F_UTYPE, F_SSTAGEIDX, F_SMETHODIDX, F_QUOTA) VALUES "
                        "(-1, 3, 13, 1, 1)"));
    exec(QStringLiteral("DELETE FROM TBLSALESTAGE WHERE F_SSTAGEIDX = 13"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSALEQUOTA WHERE F_SSTAGEIDX = 13")),
              QStringLiteral("0"));
}

TEST_F(OpportunitiesDataTest, ForecastSnapshotsShowWhoMadeAndChangedThem)
{
    // Both manage team 2's forecasts: Alice through the company, Bob his own team.
    exec(QStringLiteral("INSERT INTO TBLSLQTAUTH (F_UID, F_TEAMID, F_MNGTEAM, F_MNGALLMEMBER) VALUES (1, -1, 1, 1), "
                        "(2, 2, 1, 0)"));
    auto alice = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLOPPFCSTAT"),
                            QStringLiteral("F_OFCSID, F_UID, F_UTYPE, F_OFCSDATATYPE, F_OFCSDURATYPE, F_OFCSDATE, F_REVISION"),
                            QStringLiteral("'S1', 2, 2, 1, 1, '2024-05-02', 1"), QStringLiteral("S1")),
              0)
        << alice->ErrInfo()->Description().toStdString();
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLOFCSITEM"), QStringLiteral("F_OFCSID, F_OFCSDURATION, F_REVENUE, F_OPPCOUNT"),
                            QStringLiteral("'S1', 202405, 1200.5, NULL")),
              0)
        << alice->ErrInfo()->Description().toStdString();
    auto bob = loggedIn(QStringLiteral("bob"));
    ASSERT_EQ(bob->Update(QStringLiteral("TBLOPPFCSTAT"), QStringLiteral("F_REVISION = 2"), {},
                          QStringLiteral("F_OFCSID = 'S1'")),
              0)
        << bob->ErrInfo()->Description().toStdString();

    Recordset rs;
    ASSERT_EQ(alice->OpenRecordsetByString(rs, QStringLiteral("SELECT F_OFCSID, F_REVISION, CREATOR_LOGINNAME, "
                                                              "MRMPSN_LOGINNAME, F_MDFCOUNT FROM VW_OPPFCSTAT WHERE "
                                                              "F_UID = 2 AND F_UTYPE = 2 AND F_OFCSDATATYPE = 1 AND "
                                                              "F_OFCSDURATYPE = 1")),
              0)
        << alice->ErrInfo()->Description().toStdString();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0, 1).displayText(), QStringLiteral("2"));
    EXPECT_EQ(rs.value(0, 2).displayText(), QStringLiteral("alice"));
    EXPECT_EQ(rs.value(0, 3).displayText(), QStringLiteral("bob"));
    EXPECT_EQ(rs.value(0, 4).displayText(), QStringLiteral("1"));

    // One revision of a day, member and kinds is kept once; the values go with their snapshot.
    EXPECT_NE(alice->Insert(QStringLiteral("TBLOPPFCSTAT"),
                            QStringLiteral("F_OFCSID, F_UID, F_UTYPE, F_OFCSDATATYPE, F_OFCSDURATYPE, F_OFCSDATE, F_REVISION"),
                            QStringLiteral("'S2', 2, 2, 1, 1, '2024-05-02', 2"), QStringLiteral("S2")),
              0);
    ASSERT_EQ(alice->Delete(QStringLiteral("TBLOPPFCSTAT"), QStringLiteral("F_OFCSID = 'S1'")), 0)
        << alice->ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOFCSITEM")), QStringLiteral("0"));
}

// Rows that go with a record (ON DELETE CASCADE) never keep it; the plain references do.
TEST_F(OpportunitiesDataTest, OnlyReferencesThatDoNotGoWithTheRecordKeepIt)
{
    seedScopes();
    exec(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME) VALUES (2, 'Partner')"));
    exec(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) VALUES "
                        "(21, 2, 1, 'Contact'), (22, 2, 2, 'Close')"));
    exec(QStringLiteral("INSERT INTO TBLSALEQUOTA (F_UID, F_UTYPE, F_SSTAGEIDX, F_SMETHODIDX, F_QUOTA) VALUES "
                        "(-1, 3, 21, 2, 100), (1, 1, 22, 2, 10)"));
    auto alice = loggedIn(QStringLiteral("alice"));
    struct Case {
        const char* table;
        const char* id;
        qint32 expected;
    };
    const Case before[] = {
        {"TBLSALEMETHOD", "2", 0},  // stages and quotas only
        {"TBLSALESTAGE", "21", 0},  // a quota row only
        {"TBLSALEMETHOD", "1", 1},  // opportunities are in it
        {"TBLSALESTAGE", "11", 1},  // P2 and P4 are in it
        {"TBLSALESTAGE", "12", 1},  // P1
        {"TBLOPPORTUNITY", "P2", 0}, // forecasts and the sales team go with it
        {"TBLOPPORTUNITY", "P3", 0}, // its contact links too
    };
    for (const Case& k : before)
        EXPECT_EQ(alice->RecordReferenced(QString::fromLatin1(k.table), QString::fromLatin1(k.id)), k.expected)
            << k.table << " " << k.id << ": " << alice->ErrInfo()->Description().toStdString();

    exec(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTORID, F_STAGEIDX) VALUES ('T1', 1, 21)"));
    EXPECT_EQ(alice->RecordReferenced(QStringLiteral("TBLSALESTAGE"), QStringLiteral("21")), 1);
    auto c = m_fixture.connect();
    ASSERT_TRUE(c);
    // The database keeps what the probe says: a stage in use stays, an unused method goes whole.
    EXPECT_FALSE(c->execute(QStringLiteral("DELETE FROM TBLSALESTAGE WHERE F_SSTAGEIDX = 21")).ok());
    EXPECT_FALSE(c->execute(QStringLiteral("DELETE FROM TBLSALEMETHOD WHERE F_SMETHODIDX = 1")).ok());
    ASSERT_TRUE(c->execute(QStringLiteral("DELETE FROM TBLACTIVITY WHERE F_ACTID = 'T1'")).ok());
    ASSERT_TRUE(c->execute(QStringLiteral("DELETE FROM TBLSALEMETHOD WHERE F_SMETHODIDX = 2")).ok());
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSALESTAGE WHERE F_SMETHODIDX = 2")),
              QStringLiteral("0"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSALEQUOTA")), QStringLiteral("0"));
    // A stage or method that no row holds is refused.
    EXPECT_FALSE(c->execute(QStringLiteral("UPDATE TBLOPPORTUNITY SET F_SSTAGEIDX = 99 WHERE F_OPPID = 'P1'")).ok());
    EXPECT_FALSE(c->execute(QStringLiteral("INSERT INTO TBLSALEQUOTA (F_UID, F_UTYPE, F_SSTAGEIDX, F_SMETHODIDX) "
                                           "VALUES (1, 1, 11, 9)"))
                     .ok());
}

TEST(FirstAdministratorQuotas, ManagesTheCompanysQuotasAndForecasts)
{
    qv::schema::testing::TemporaryDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
    auto added = FirstStart::ensureFirstAdministrator(db.path());
    ASSERT_TRUE(added.ok()) << added.error().description.toStdString();
    auto c = db.connect();
    ASSERT_TRUE(c);
    auto rights = c->query(QStringLiteral("SELECT F_UID, F_TEAMID, F_MNGTEAM, F_MNGALLMEMBER, F_MNGTEAMFC, F_MNGALLMBFC "
                                          "FROM TBLSLQTAUTH"));
    ASSERT_TRUE(rights.ok());
    ASSERT_EQ(rights.value().recordCount(), 1);
    QStringList cells;
    for (int col = 0; col < 6; ++col)
        cells << rights.value().value(0, col).displayText();
    EXPECT_EQ(cells.join(u'/').toStdString(), "1/-1/True/True/True/True");
    // The rights go with their user.
    ASSERT_TRUE(c->execute(QStringLiteral("DELETE FROM TBLUSER WHERE F_UID = 1")).ok());
    auto left = c->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLSLQTAUTH"));
    ASSERT_TRUE(left.ok());
    EXPECT_EQ(left.value().displayText().toStdString(), "0");
}

// A database made before the stage keys keeps every opportunity and activity with what hangs on them
// (forecasts, sales team, contact links, products) when the two tables are built again; a method or
// stage that no row holds any more is cleared, and the keys hold from then on.
TEST(OpportunityStageKeysUpgrade, AnOlderDatabaseKeepsItsOpportunitiesAndWhatHangsOnThem)
{
    auto full = schema::SchemaTool::serverSchema();
    ASSERT_TRUE(full.ok()) << full.error().description.toStdString();
    QList<schema::SchemaStep> older;
    for (const schema::SchemaStep& step : full.value().steps()) {
        if (step.version < 1000)
            older << step;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("older.db"));
    ASSERT_TRUE(schema::SchemaTool(older).apply(path).ok());
    db::Connection::Options options;
    options.path = path;
    {
        auto c = db::Connection::open(options);
        ASSERT_TRUE(c.ok());
        for (const char* sql : {
                 "INSERT INTO TBLUSER (F_UID, F_ULOGINNAME, F_UNAME, F_ISDBO) VALUES (1, 'owner', 'O', 1), (2, 'clerk', 'C', 0)",
                 "INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME) VALUES (1, 'Direct')",
                 "INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGENAME) VALUES (11, 1, 'Lead')",
                 "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_SMETHODIDX, F_SSTAGEIDX, F_OPPPRIOR) VALUES "
                 "('O1', 'Kept', 1, 11, 1), ('O2', 'Dangling', 7, 77, 0)",
                 "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('O1', 1, 1), ('O1', 2, 0)",
                 "INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCREVENUE) VALUES ('O1', 1, 10), ('O1', 2, 20)",
                 "INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME) VALUES ('K1', 'Ames')",
                 "INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID) VALUES ('O1', 'K1')",
                 "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTORID, F_OPPID, F_STAGEIDX) VALUES ('A1', 1, 'O1', 11), "
                 "('A2', 1, 'O2', 99)"})
            ASSERT_TRUE(c.value()->execute(QString::fromLatin1(sql)).ok()) << sql;
    }
    auto applied = full.value().apply(path);
    ASSERT_TRUE(applied.ok()) << applied.error().description.toStdString();
    auto c = db::Connection::open(options);
    ASSERT_TRUE(c.ok());
    const auto value = [&](const char* sql) {
        auto v = c.value()->queryValue(QString::fromLatin1(sql));
        return v.ok() ? v.value().displayText() : QStringLiteral("failed: ") + v.error().description;
    };
    EXPECT_EQ(value("SELECT COUNT(*) FROM TBLOPPFORECAST"), QStringLiteral("2"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM TBLOPPVSCNTCT"), QStringLiteral("1"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM TBLACL"), QStringLiteral("2"));
    EXPECT_EQ(value("SELECT group_concat(F_OPPID || ':' || IFNULL(F_SMETHODIDX, '-') || ':' || IFNULL(F_SSTAGEIDX, '-') "
                    "|| ':' || F_OPPPRIOR, ' ') FROM (SELECT * FROM TBLOPPORTUNITY ORDER BY F_OPPID)"),
              QStringLiteral("O1:1:11:1 O2:-:-:0"));
    EXPECT_EQ(value("SELECT group_concat(F_ACTID || ':' || IFNULL(F_STAGEIDX, '-'), ' ') FROM "
                    "(SELECT * FROM TBLACTIVITY ORDER BY F_ACTID)"),
              QStringLiteral("A1:11 A2:-"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM pragma_foreign_key_check"), QStringLiteral("0"));
    EXPECT_EQ(value("SELECT group_concat(\"from\" || '>' || \"table\", ' ') FROM (SELECT * FROM "
                    "pragma_foreign_key_list('TBLOPPORTUNITY') ORDER BY \"from\")"),
              QStringLiteral("F_OPPADDRID>TBLADDRESS F_SMETHODIDX>TBLSALEMETHOD F_SSTAGEIDX>TBLSALESTAGE"));
    // The database owner manages the company's quotas and forecasts.
    EXPECT_EQ(value("SELECT group_concat(F_UID || ':' || F_TEAMID, ' ') FROM TBLSLQTAUTH"), QStringLiteral("1:-1"));
    // The keys hold from now on.
    EXPECT_FALSE(c.value()->execute(QStringLiteral("UPDATE TBLACTIVITY SET F_STAGEIDX = 99 WHERE F_ACTID = 'A1'")).ok());
}

} // namespace
