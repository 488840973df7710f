// Accounts and contacts on the server: the scope of their list frames for users of one team and of
// another, the frames tied to a master record, the keys and deletes of the tables behind them, the
// first administrator's rights, and for every frame of the dictionary: it passes the guard, runs on
// an empty and on a filled database, and keeps its scope whatever condition the caller writes.
#include "clientguard.h"
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "firststart.h"
#include "language.h"
#include "framequery.h"
#include "schematool.h"

#include "calleridentity.h"
#include "db/connection.h"
#include "tframeinfo.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>


namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr qint32 kErin = 6; // ordinary user in Alice's team (1)

class AccountsFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        exec(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                            "VALUES (%1, 'TESTHOST', 'erin', 'Erin', 1)")
                 .arg(kErin));
        // These users browse accounts and contacts in every range (0x010101), so that each frame shows what its
        // own scope selects (what the ranges keep from a user is the read scope's test).
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH | 65793 WHERE F_RECTYPEIDX IN (1, 2) "
                            "AND F_UID IN (1, 2, %1)")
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

    std::unique_ptr<DataCenter> loggedIn(const QString& login)
    {
        return loggedInSession(m_observator, login);
    }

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

    // Alice (1) and Erin (6) in team 1, Bob (2) in team 2. X1 is Alice's; X2 Erin's, shared with
    // Alice; X3 Bob's; X4 Bob's, shared with Erin. The contacts C1..C4 are owned and shared alike,
    // each of the account with its number.
    void seedScopes()
    {
        exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES "
                            "('X1', 'North'), ('X2', 'East'), ('X3', 'South'), ('X4', 'West')"));
        exec(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME) VALUES "
                            "('C1', 'X1', 'Ames'), ('C2', 'X2', 'Berg'), ('C3', 'X3', 'Cole'), ('C4', 'X4', 'Dunn')"));
        exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES "
                            "('X1', 1, 1), ('X2', 6, 1), ('X2', 1, 0), ('X3', 2, 1), ('X4', 2, 1), ('X4', 6, 0), "
                            "('C1', 1, 1), ('C2', 6, 1), ('C2', 1, 0), ('C3', 2, 1), ('C4', 2, 1), ('C4', 6, 0)"));
    }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

TEST_F(AccountsFramesTest, ScopeFramesGiveOwnSharedTeamAndAllRows)
{
    seedScopes();
    struct Case {
        const char* login;
        const char* frame;
        const char* column;
        QStringList expected;
    };
    const QStringList all{"X1", "X2", "X3", "X4"};
    const QStringList allContacts{"C1", "C2", "C3", "C4"};
    const Case cases[] = {
        {"alice", "AccountMyAccount", "F_ACCID", {"X1", "X2"}},
        {"erin", "AccountMyAccount", "F_ACCID", {"X2", "X4"}},
        {"bob", "AccountMyAccount", "F_ACCID", {"X3", "X4"}},
        {"alice", "AccountMyTeamAccount", "F_ACCID", {"X1", "X2"}},
        {"erin", "AccountMyTeamAccount", "F_ACCID", {"X1", "X2"}},
        {"bob", "AccountMyTeamAccount", "F_ACCID", {"X3", "X4"}},
        {"alice", "AccountAllAccount", "F_ACCID", all},
        {"bob", "AccountAllAccount", "F_ACCID", all},
        {"alice", "AvailableAccount", "F_ACCID", {"X1", "X2"}},
        {"alice", "ContactMyContact", "F_CNTCTID", {"C1", "C2"}},
        {"erin", "ContactMyContact", "F_CNTCTID", {"C2", "C4"}},
        {"bob", "ContactMyContact", "F_CNTCTID", {"C3", "C4"}},
        {"alice", "ContactMyTeamContact", "F_CNTCTID", {"C1", "C2"}},
        {"erin", "ContactMyTeamContact", "F_CNTCTID", {"C1", "C2"}},
        {"bob", "ContactMyTeamContact", "F_CNTCTID", {"C3", "C4"}},
        {"erin", "ContactAllContact", "F_CNTCTID", allContacts},
        {"bob", "ContactAllContact", "F_CNTCTID", allContacts},
        {"erin", "AvailableContact", "F_CNTCTID", {"C2", "C4"}},
        // The owner columns are the owner's, whichever member lists the row.
        {"alice", "AccountMyAccount", "PRIM_ID", {"1", "6"}},
        {"erin", "ContactMyContact", "PRIM_LOGINNAME", {"bob", "erin"}},
        {"alice", "ContactMyContact", "ACC_SNAME", {"East", "North"}},
    };
    for (const Case& k : cases) {
        auto s = loggedIn(QString::fromLatin1(k.login));
        EXPECT_EQ(rows(*s, QString::fromLatin1(k.frame), QString::fromLatin1(k.column)), k.expected)
            << k.login << " " << k.frame;
    }
}

TEST_F(AccountsFramesTest, AConditionWithOrStaysInsideTheScope)
{
    seedScopes();
    // Each condition is true for rows outside Alice's scope (X3, X4); none of them may come back.
    struct Case {
        const char* condition;
        QStringList expected;
    };
    const Case cases[] = {
        {"F_ACCID = 'X3' OR 1 = 1", {"X1", "X2"}},
        {"1 = 1 OR F_ACCID = 'X4'", {"X1", "X2"}},
        {"(F_ACCSNAME = 'South') OR (ACL_UID <> 1) OR F_ACCID = 'X2'", {"X2"}},
        {"F_ACCID IN ('X3', 'X4') OR F_ACCID LIKE '%1'", {"X1"}},
        {"PRIM_ID = 2 OR PRIM_TEAMID = 2", {}},
    };
    auto alice = loggedIn(QStringLiteral("alice"));
    for (const char* frame : {"AccountMyAccount", "AccountMyTeamAccount", "AvailableAccount"}) {
        for (const Case& k : cases)
            EXPECT_EQ(rows(*alice, QString::fromLatin1(frame), QStringLiteral("F_ACCID"), {},
                           QString::fromLatin1(k.condition)),
                      k.expected)
                << frame << " / " << k.condition;
    }
    // A condition that would close the scope's bracket is no condition at all.
    Recordset rs;
    EXPECT_NE(alice->OpenRecordset(rs, QStringLiteral("AccountMyAccount"), {}, QStringLiteral("1 = 1 ) OR ( 1 = 1")),
              0);
}

TEST_F(AccountsFramesTest, FramesOfOneAccountTheIndustriesAndTheOwnBriefing)
{
    seedScopes();
    exec(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRCITY) VALUES "
                        "('AD1', 'X1', 1, 'Harbor'), ('AD2', 'X1', 0, 'Hill')"));
    exec(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_CNTADDRID, F_MANAGERID, F_SURNAME, F_TZIDX) "
                        "VALUES ('C5', 'X1', 'AD2', 'C1', 'Eck', 22)"));
    exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('C5', 2, 1)"));
    exec(QStringLiteral("INSERT INTO TBLACCIND (F_ACCID, F_INDIDX, F_ISPRIMARY) VALUES ('X1', 3, 1), "
                        "('X1', 10, 0), ('X2', 7, 1)"));
    // The own company's briefing: two titles of the installation's set, one of another set; an
    // item of the own company and one of another account under the same title.
    exec(QStringLiteral("INSERT INTO TBLACCINFO (F_AIID, F_AITID, F_ACCID) VALUES "
                        "('AI-X1', '00000000-0000-0000-0000-000000000010', 'X1')"));
    exec(QStringLiteral("INSERT INTO TBLACCINFOTITLE (F_AITITLEID, F_AITID, F_AITSN, F_AITITLE) VALUES "
                        "('T1', '00000000-0000-0000-0000-000000000010', 1, 'Profile'), "
                        "('T2', '00000000-0000-0000-0000-000000000010', 2, 'Strategy'), ('T9', 'OTHER', 1, 'Foreign')"));
    exec(QStringLiteral("INSERT INTO TBLACCINFOITEM (F_AIID, F_AITITLEID, F_AIITEM) VALUES "
                        "('00000000-0000-0000-0000-000000000011', 'T1', 'ours'), ('AI-X1', 'T1', 'theirs'), "
                        "('AI-X1', 'T2', 'theirs too')"));

    auto alice = loggedIn(QStringLiteral("alice"));
    struct Case {
        const char* frame;
        const char* column;
        const char* master;
        const char* condition;
        QStringList expected;
    };
    const Case cases[] = {
        {"AccountContact", "F_CNTCTID", "X1", "", {"C1", "C5"}},
        {"AccountContact", "O_ADDR_CITY", "X1", "F_CNTCTID = 'C5'", {"Hill"}},
        {"AccountContact", "ACC_ADDR_CITY", "X1", "F_CNTCTID = 'C5'", {"Harbor"}},
        {"AccountContact", "MANAGER_SURNAME", "X1", "F_CNTCTID = 'C5'", {"Ames"}},
        {"AccountContact", "TIMEZONE_NAME", "X1", "F_CNTCTID = 'C5'",
         {"(UTC+08:00) Beijing, Hong Kong, Singapore, Taipei"}},
        {"AccountContact", "F_CNTCTID", "X3", "", {"C3"}},
        {"AvailableContact", "F_CNTCTID", "", "F_ACCID = 'X2'", {"C2"}},
        {"AvailableContact", "F_CNTCTID", "", "F_ACCID = 'X3'", {}},
        {"AccountIndustry", "F_INDNAME", "X1", "", {"Information and communication", "Manufacturing"}},
        {"AccountIndustry", "F_INDCNAME", "X1", "F_ISPRIMARY = 1", {"制造业"}},
        {"AccountMyAccount", "M_IND_NAME", "", "F_ACCID = 'X1'", {"Manufacturing"}},
        {"AccountMyAccount", "M_ADDR_CITY", "", "F_ACCID = 'X1'", {"Harbor"}},
        {"AccountInfoOurBriefing", "AI_TITLE", "", "", {"Profile", "Strategy"}},
        {"AccountInfoOurBriefing", "F_AIITEM", "", "", {"", "ours"}},
        {"AccountInfoOurBriefing", "F_AIID", "", "",
         {"00000000-0000-0000-0000-000000000011", "00000000-0000-0000-0000-000000000011"}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(rows(*alice, QString::fromLatin1(k.frame), QString::fromLatin1(k.column),
                       QString::fromLatin1(k.master), QString::fromUtf8(k.condition)),
                  k.expected)
            << k.frame << " " << k.column << " " << k.condition;
}

TEST_F(AccountsFramesTest, KeysAndDeletesOfAccountsAndContacts)
{
    seedScopes();
    exec(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY) VALUES ('AD1', 'X1', 1), "
                        "('AD2', 'X1', 0)"));
    exec(QStringLiteral("INSERT INTO TBLACCIND (F_ACCID, F_INDIDX, F_ISPRIMARY) VALUES ('X1', 3, 1), ('X1', 4, 0)"));
    exec(QStringLiteral("INSERT INTO TBLACCINFO (F_AIID, F_AITID, F_ACCID) VALUES ('AI-X1', 'S', 'X1')"));
    exec(QStringLiteral("INSERT INTO TBLACCINFOTITLE (F_AITITLEID, F_AITID) VALUES ('T1', 'S'), ('T2', 'S')"));
    exec(QStringLiteral("INSERT INTO TBLACCINFOITEM (F_AIID, F_AITITLEID) VALUES ('AI-X1', 'T1'), ('AI-X1', 'T2')"));
    exec(QStringLiteral("UPDATE TBLCONTACT SET F_CNTADDRID = 'AD2' WHERE F_CNTCTID = 'C1'"));
    exec(QStringLiteral("UPDATE TBLCONTACT SET F_MANAGERID = 'C1' WHERE F_CNTCTID = 'C2'"));

    auto c = m_fixture.connect();
    ASSERT_TRUE(c);
    // A second primary address or industry of one account is refused; another account's is not.
    EXPECT_FALSE(c->execute(QStringLiteral("UPDATE TBLADDRESS SET F_ISPRIMARY = 1 WHERE F_ADDRID = 'AD2'")).ok());
    EXPECT_FALSE(c->execute(QStringLiteral("UPDATE TBLACCIND SET F_ISPRIMARY = 1 WHERE F_INDIDX = 4")).ok());
    EXPECT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLACCIND (F_ACCID, F_INDIDX, F_ISPRIMARY) VALUES ('X2', 3, 1)"))
                    .ok());
    // Clearing the old flag first moves it.
    EXPECT_TRUE(c->execute(QStringLiteral("UPDATE TBLADDRESS SET F_ISPRIMARY = 0 WHERE F_ACCID = 'X1'")).ok());
    EXPECT_TRUE(c->execute(QStringLiteral("UPDATE TBLADDRESS SET F_ISPRIMARY = 1 WHERE F_ADDRID = 'AD2'")).ok());
    // An industry that no table holds is refused.
    EXPECT_FALSE(c->execute(QStringLiteral("INSERT INTO TBLACCIND (F_ACCID, F_INDIDX) VALUES ('X1', 9999)")).ok());

    // A deleted title takes its items; a deleted manager leaves the contact without one.
    ASSERT_TRUE(c->execute(QStringLiteral("DELETE FROM TBLACCINFOTITLE WHERE F_AITITLEID = 'T2'")).ok());
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCINFOITEM")), QStringLiteral("1"));

    // The account goes through the server's delete with everything that hangs on it; its
    // contacts stay, without account and address.
    auto alice = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(alice->DeleteEx(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID = 'X1'")), 0)
        << alice->ErrInfo()->Description().toStdString();
    const char* gone[] = {"SELECT COUNT(*) FROM TBLADDRESS WHERE F_ACCID = 'X1'",
                          "SELECT COUNT(*) FROM TBLACCIND WHERE F_ACCID = 'X1'",
                          "SELECT COUNT(*) FROM TBLACCINFO WHERE F_ACCID = 'X1'",
                          "SELECT COUNT(*) FROM TBLACCINFOITEM WHERE F_AIID = 'AI-X1'"};
    for (const char* sql : gone)
        EXPECT_EQ(m_fixture.scalar(QString::fromLatin1(sql)), QStringLiteral("0")) << sql;
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT WHERE F_CNTCTID = 'C1' "
                                              "AND F_ACCID IS NULL AND F_CNTADDRID IS NULL")),
              QStringLiteral("1"));
    ASSERT_TRUE(c->execute(QStringLiteral("DELETE FROM TBLCONTACT WHERE F_CNTCTID = 'C1'")).ok());
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT WHERE F_CNTCTID = 'C2' "
                                              "AND F_MANAGERID IS NULL")),
              QStringLiteral("1"));
}

TEST_F(AccountsFramesTest, ViewsNameTheOwnerAndShowNoPassword)
{
    seedScopes();
    auto alice = loggedIn(QStringLiteral("alice"));
    EXPECT_EQ(rows(*alice, QStringLiteral("SysUserList"), QStringLiteral("F_UID")).size(), 5);
    // The user list carries the parent of each user's team: a team's users and those of the teams
    // directly under it come in one read.
    {
        auto c = m_fixture.connect();
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME, F_PTEAMID) VALUES (3, 'East', 2)")).ok());
        ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 3 WHERE F_UID = 4")).ok());
        EXPECT_EQ(rows(*alice, QStringLiteral("SysUserList"), QStringLiteral("F_UID"), {},
                       QStringLiteral("F_TEAMID=2 OR TEAM_UPTEAMID=2")),
                  QStringList({"2", "3", "4"}));
        ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 0 WHERE F_UID = 4")).ok());
    }
    Recordset rs;
    ASSERT_EQ(alice->OpenRecordsetByString(rs, QStringLiteral("SELECT A.F_ACCSNAME, U.F_ULOGINNAME, U.TEAM_NAME FROM "
                                                              "VW_ACCOUNT A LEFT OUTER JOIN VW_USER U ON A.PRIM_ID = "
                                                              "U.F_UID WHERE ACL_ISPRIMARY = 1 AND F_ACCSNAME LIKE "
                                                              "'%or%' ORDER BY F_ACCSNAME")),
              0)
        << alice->ErrInfo()->Description().toStdString();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0, 1).displayText(), QStringLiteral("alice"));
    EXPECT_EQ(rs.value(0, 2).displayText(), QStringLiteral("Administration"));
    ASSERT_EQ(alice->OpenRecordsetByString(rs, QStringLiteral("SELECT C.ACC_SNAME, C.F_SURNAME, U.F_ULOGINNAME FROM "
                                                              "VW_CONTACT C LEFT OUTER JOIN VW_USER U ON C.PRIM_ID = "
                                                              "U.F_UID WHERE ACL_ISPRIMARY = 1 AND ACC_SNAME LIKE "
                                                              "'%es%'")),
              0)
        << alice->ErrInfo()->Description().toStdString();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0, 2).displayText(), QStringLiteral("bob"));
    auto c = m_fixture.connect();
    auto columns = c->query(QStringLiteral("SELECT * FROM VW_USER LIMIT 0"));
    ASSERT_TRUE(columns.ok());
    EXPECT_LT(columns.value().fieldIndex(u"F_ULOGINPSWD"), 0);
    EXPECT_GE(columns.value().fieldIndex(u"LEADER_LOGINNAME"), 0);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM VW_ACCINFO WHERE F_ACCID = "
                                              "'00000000-0000-0000-0000-000000000017'")),
              QStringLiteral("1"));
}

TEST(FirstAdministratorRights, KeepsEveryCellOfTheAreasThereAre)
{
    schema::testing::TemporaryDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
    auto added = FirstStart::ensureFirstAdministrator(db.path());
    ASSERT_TRUE(added.ok()) << added.error().description.toStdString();
    ASSERT_TRUE(added.value());
    auto c = db.connect();
    ASSERT_TRUE(c);
    auto words = c->query(QStringLiteral("SELECT U.F_RECTYPEIDX, U.F_ARECAUTH, R.F_RECBITSMASK & 0xFFFFFF FROM "
                                         "TBLRECAUTH_U U JOIN SYSTBLRECTYPE R ON R.F_RECTYPEIDX = U.F_RECTYPEIDX "
                                         "WHERE U.F_UID = 1 ORDER BY U.F_RECTYPEIDX"));
    ASSERT_TRUE(words.ok());
    int granted = 0;
    for (int row = 0; row < words.value().recordCount(); ++row) {
        const qint64 type = words.value().value(row, 0).toLong().valueOr(0);
        const qint64 word = words.value().value(row, 1).toLong().valueOr(-1);
        const qint64 cells = words.value().value(row, 2).toLong().valueOr(0);
        const bool kept = QList<qint64>{1, 2, 3, 4, 6, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 25}.contains(type);
        EXPECT_EQ(word, kept ? cells : 0) << "record type " << type;
        granted += kept && cells != 0 ? 1 : 0;
    }
    EXPECT_EQ(granted, 19);
}

// The two built-in teams are named in the language the database is first set up in; a team
// already renamed before the first administrator is added keeps its name.
TEST(FirstAdministratorTeams, AreNamedInTheLanguageInUseUnlessRenamed)
{
    struct Case {
        text::Language language;
        bool renamed;
        QString team0;
        QString team1;
        QString description1;
    };
    const Case cases[] = {
        {text::Language::English, false, QStringLiteral("(No team)"), QStringLiteral("Administration"),
         QStringLiteral("The administrative team")},
        {text::Language::Chinese, false, QStringLiteral("（无团队）"), QStringLiteral("管理部"),
         QStringLiteral("负责系统管理的团队")},
        {text::Language::Chinese, true, QStringLiteral("（无团队）"), QStringLiteral("Head office"),
         QStringLiteral("The administrative team")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.renamed ? "renamed" : qPrintable(text::languageCode(test.language)));
        schema::testing::TemporaryDatabase db;
        ASSERT_TRUE(db.ok()) << db.error().description.toStdString();
        auto c = db.connect();
        ASSERT_TRUE(c);
        if (test.renamed) {
            ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLTEAM SET F_TEAMNAME = 'Head office', F_MDFCOUNT = 1 "
                                                  "WHERE F_TEAMID = 1"))
                            .ok());
        }
        text::setLanguageOverride(test.language);
        auto added = FirstStart::ensureFirstAdministrator(db.path());
        text::setLanguageOverride(std::nullopt);
        ASSERT_TRUE(added.ok()) << added.error().description.toStdString();
        auto teams = c->query(QStringLiteral("SELECT F_TEAMNAME, F_TEAMDESCRIPT FROM TBLTEAM WHERE F_TEAMID IN (0, 1) "
                                             "ORDER BY F_TEAMID"));
        ASSERT_TRUE(teams.ok());
        ASSERT_EQ(teams.value().recordCount(), 2);
        EXPECT_EQ(teams.value().value(0, 0).displayText(), test.team0);
        EXPECT_EQ(teams.value().value(1, 0).displayText(), test.team1);
        EXPECT_EQ(teams.value().value(1, 1).displayText(), test.description1);
    }
}

// A database made before accounts and contacts had their tables keeps its accounts: each gets its
// account-information record, an account with two primary addresses keeps the first, and the
// database owner gets the rights of the first administrator.
TEST(AccountsUpgrade, AnOlderDatabaseKeepsItsAccountsAndGainsTheirRecords)
{
    auto full = schema::SchemaTool::serverSchema();
    ASSERT_TRUE(full.ok()) << full.error().description.toStdString();
    QList<schema::SchemaStep> older;
    for (const schema::SchemaStep& step : full.value().steps()) {
        if (step.version < 800)
            older << step;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("older.db"));
    ASSERT_TRUE(schema::SchemaTool(older).apply(path).ok());
    {
        db::Connection::Options options;
        options.path = path;
        auto c = db::Connection::open(options);
        ASSERT_TRUE(c.ok());
        for (const char* sql : {"INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('OLD-1', 'Old')",
                                "INSERT INTO TBLUSER (F_UID, F_ULOGINNAME, F_UNAME, F_ISDBO) VALUES (1, 'owner', 'O', 1), "
                                "(2, 'clerk', 'C', 0)",
                                "INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY) VALUES ('A1', 'OLD-1', 1), "
                                "('A2', 'OLD-1', 1), ('A3', 'OLD-1', 0)"})
            ASSERT_TRUE(c.value()->execute(QString::fromLatin1(sql)).ok()) << sql;
    }
    auto applied = full.value().apply(path);
    ASSERT_TRUE(applied.ok()) << applied.error().description.toStdString();
    db::Connection::Options options;
    options.path = path;
    auto c = db::Connection::open(options);
    ASSERT_TRUE(c.ok());
    auto primary = c.value()->queryValue(QStringLiteral("SELECT group_concat(F_ADDRID) FROM TBLADDRESS WHERE F_ISPRIMARY = 1"));
    ASSERT_TRUE(primary.ok());
    EXPECT_EQ(primary.value().displayText(), QStringLiteral("A1"));
    auto info = c.value()->queryValue(QStringLiteral(
        "SELECT COUNT(*) FROM TBLACCINFO WHERE length(F_AIID) = 36 AND F_AITID = (SELECT F_AITID FROM TBLSYSINFO)"));
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info.value().displayText(), QStringLiteral("2")); // the own company and OLD-1
    // The database owner keeps accounts, contacts, opportunities, activities, calendars, the own company, its
    // briefing, correspondence templates, expense reports, sales methods, categories, contracts and proposals
    // and their templates; nobody else gains a right.
    auto rights = c.value()->queryValue(QStringLiteral(
        "SELECT group_concat(F_UID || ':' || F_RECTYPEIDX, ' ') FROM (SELECT F_UID, F_RECTYPEIDX FROM TBLRECAUTH_U "
        "WHERE F_ARECAUTH <> 0 ORDER BY F_UID, F_RECTYPEIDX) AS T"));
    ASSERT_TRUE(rights.ok());
    EXPECT_EQ(rights.value().displayText(), QStringLiteral("1:1 1:2 1:3 1:4 1:6 1:10 1:13 1:14 1:15 1:16 1:17 1:18 1:19 1:24 1:25"));
}

// Every frame of the dictionary: its text passes the guard, it runs on the fixture's empty
// database and on one with rows, and a condition that is true for every row, written with OR in
// several ways, gives exactly the rows of no condition.
TEST_F(AccountsFramesTest, EveryFramePassesTheGuardRunsAndKeepsItsScope)
{
    auto c = m_fixture.connect();
    ASSERT_TRUE(c);
    auto names = c->query(QStringLiteral("SELECT F_QINAME FROM SYSTBLQUERYINFO ORDER BY F_QINAME"));
    ASSERT_TRUE(names.ok());
    QStringList frames;
    for (int row = 0; row < names.value().recordCount(); ++row)
        frames << names.value().value(row, 0).displayText();
    ASSERT_GT(frames.size(), 90);

    ClientGuard guard(*c);
    // Alice holds every cell of every record type here, so that no frame is refused for its range.
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = (SELECT R.F_RECBITSMASK & 16777215 FROM SYSTBLRECTYPE AS R "
                        "WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX) WHERE F_UID = 1"));
    auto alice = loggedIn(QStringLiteral("alice"));
    for (const QString& frame : frames) {
        auto info = m_observator->FrameInfo(frame);
        ASSERT_TRUE(info.ok()) << frame.toStdString();
        const Status checked = guard.select(FrameQuery::build(*info.value(), 1, 1, QStringLiteral("X1"), {}, {}, {}));
        EXPECT_TRUE(checked.ok()) << frame.toStdString() << ": " << checked.error().description.toStdString();
        Recordset rs;
        EXPECT_EQ(alice->OpenRecordset(rs, frame), 0)
            << "empty database: " << frame.toStdString() << ": " << alice->ErrInfo()->Description().toStdString();
    }

    seedScopes();
    exec(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('O1', 'One', 'X1'), "
                        "('O2', 'Two', 'X3')"));
    exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('O1', 1, 1), ('O2', 2, 1)"));
    exec(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_OPPID) VALUES "
                        "('A1', 'call', 1, 'O1'), ('A2', 'visit', 2, 'O2')"));
    exec(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_CREATORID) VALUES "
                        "('N1', 'X1', 1, 1), ('N2', 'X1', 0, 2)"));
    exec(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY) VALUES ('AD1', 'X1', 1)"));
    const QStringList alwaysTrue{QStringLiteral("1 = 1 OR 1 = 1"), QStringLiteral("(1 = 0) OR (1 = 1)"),
                                 QStringLiteral("1 = 0 OR 1 = 0 OR 1 = 1"),
                                 QStringLiteral("NOT (1 = 0) OR 1 = 0 AND 1 = 1")};
    int scoped = 0;
    for (const QString& frame : frames) {
        for (const QString& master : {QString(), QStringLiteral("X1"), QStringLiteral("O1")}) {
            Recordset plain;
            ASSERT_EQ(alice->OpenRecordset(plain, frame, master), 0)
                << "filled database: " << frame.toStdString() << ": " << alice->ErrInfo()->Description().toStdString();
            for (const QString& condition : alwaysTrue) {
                Recordset widened;
                ASSERT_EQ(alice->OpenRecordset(widened, frame, master, condition), 0)
                    << frame.toStdString() << " / " << condition.toStdString();
                EXPECT_EQ(widened.recordCount(), plain.recordCount())
                    << frame.toStdString() << " / " << master.toStdString() << " / " << condition.toStdString();
            }
        }
        scoped += m_observator->FrameInfo(frame).value()->InnerCondition.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(scoped, 40);
}

// The fifth check catches a broken frame: one that names a column no table has fails to run.
TEST_F(AccountsFramesTest, AFrameNamingAMissingColumnFailsToRun)
{
    exec(QStringLiteral("INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, "
                        "F_QI_MRIDCondition) VALUES ('BrokenAccounts', 9901, 'SELECT F_ACCID, F_NOSUCHCOLUMN FROM "
                        "TBLACCOUNT', '', '')"));
    m_observator = m_fixture.makeObservator();
    auto alice = loggedIn(QStringLiteral("alice"));
    Recordset rs;
    EXPECT_NE(alice->OpenRecordset(rs, QStringLiteral("BrokenAccounts")), 0);
}

} // namespace
