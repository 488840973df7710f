// The user list: users filled from their rows and rights, lookups by number and by account, and a
// list kept by UID through additions, changes, removals and reloads.
#include "fakedatabase.h"
#include "userlist.h"

#include "language.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace qv;
using namespace qv::observa;
using qv::observa::testing::FakeDatabase;
using qv::observa::testing::makeRows;

const QStringList kUserColumns = {"F_UID",      "F_NTDOMAIN",   "F_ULOGINNAME",  "F_ISACTIVE",   "F_UNAME",
                                  "F_UCODE",    "F_UROLES",     "F_RMODULEAUTH", "F_AMODULEAUTH", "F_TEAMID",
                                  "F_USURNAME", "F_UGIVENNAME", "F_UPREFIX",     "F_ISDBO",      "F_ISNTLOGIN",
                                  "F_ISSQLLOGIN"};

struct UserRow {
    qint32 uid;
    QString domain;
    QString login;
    bool active = true;
    QString name;
    Variant code = Variant::null();
    qint32 roles = 0;
    qint32 roleModules = 0;
    qint32 addModules = 0;
    Variant team = Variant::fromLong(1);
    Variant prefix = Variant::null();
};

struct AuthRow {
    qint32 recType;
    qint32 role;
    qint32 add;
    Variant rule = Variant::null();
};

class UserListTest : public ::testing::Test {
protected:
    void SetUp() override { text::setLanguageOverride(text::Language::English); }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    static QList<Variant> row(const UserRow& u)
    {
        return {Variant::fromLong(u.uid),        Variant::fromString(u.domain),  Variant::fromString(u.login),
                Variant::fromLong(u.active ? 1 : 0), Variant::fromString(u.name), u.code,
                Variant::fromLong(u.roles),      Variant::fromLong(u.roleModules), Variant::fromLong(u.addModules),
                u.team,                          Variant::fromString(""),       Variant::fromString(""),
                u.prefix,                        Variant::fromLong(0),          Variant::fromLong(1),
                Variant::fromLong(0)};
    }

    // Makes the fake database answer every query of the list for the users and rights given.
    void publish()
    {
        QList<QList<Variant>> all;
        for (const auto& [uid, user] : m_users) {
            all << row(user);
            m_db.answer("SELECT * FROM TBLUSER WHERE F_UID = " + QString::number(uid), makeRows(kUserColumns, {row(user)}));
            QList<QList<Variant>> auth;
            for (const AuthRow& a : m_auth[uid])
                auth << QList<Variant>{Variant::fromLong(a.recType), Variant::fromLong(a.role), Variant::fromLong(a.add),
                                       a.rule};
            m_db.answer("SELECT F_RECTYPEIDX, F_RRECAUTH, F_ARECAUTH, F_AUDITRULEID\r\nFROM TBLRECAUTH_U\r\nWHERE F_UID = "
                            + QString::number(uid),
                        makeRows({"F_RECTYPEIDX", "F_RRECAUTH", "F_ARECAUTH", "F_AUDITRULEID"}, auth));
        }
        m_db.answer("SELECT COUNT(F_UID) AS F_COUNT FROM TBLUSER WHERE F_UID > 0",
                    makeRows({"F_COUNT"}, {{Variant::fromLong(static_cast<qint32>(all.size()))}}));
        m_db.answer("SELECT * FROM TBLUSER WHERE F_UID > 0 ORDER BY F_UID ASC", makeRows(kUserColumns, all));
    }

    void loadTwoUsers()
    {
        m_users[1] = {1, "CORP", " alice ", true, " Alice Admin ", Variant::fromString(" A1 "), 0x3, 0x1000000, 0x10};
        m_users[2] = {2, "CORP", "bob", true, "Bob", Variant::null(), 0x4, 0, 0x100};
        m_auth[1] = {{1, 0x0101, 0x0010000, Variant::fromString("RULE-1")}, {12, 0x400, 0, Variant::null()}};
        m_auth[2] = {{1, 0x1, 0}};
        publish();
        ASSERT_TRUE(m_list.LoadUserListFromDB(m_db).ok());
    }

    FakeDatabase m_db;
    UserList m_list;
    std::map<qint32, UserRow> m_users;
    std::map<qint32, QList<AuthRow>> m_auth;
};

TEST_F(UserListTest, FillsUsersFromTheirRowsAndRights)
{
    loadTwoUsers();
    ASSERT_EQ(m_list.count(), 2);
    const auto alice = m_list.DBUserRefByID(1).value();
    const TDBUserFields f = alice->fields();
    EXPECT_EQ(f.ULOGINNAME, "alice");
    EXPECT_EQ(f.UNAME, "Alice Admin");
    EXPECT_EQ(f.UCODE, "A1");
    EXPECT_EQ(f.MODULEAUTH, 0x1000010);
    EXPECT_TRUE(f.MemberOfAdmins);
    EXPECT_EQ(alice->ConnFlag(), 0);
    const TRecordAuthority accounts = alice->RECAUTH(1).value();
    EXPECT_EQ(accounts.SumAuth, 0x10101);
    EXPECT_EQ(accounts.AuditRuleID, "RULE-1");
    EXPECT_EQ(alice->RECAUTH(12).value().AuditRuleID, "");
    EXPECT_EQ(alice->RECAUTH(2).value(), TRecordAuthority{});
    EXPECT_EQ(alice->RECAUTH(26).error().number, 9u);
    EXPECT_FALSE(m_list.DBUserRefByID(2).value()->MemberOfAdmins());
}

TEST_F(UserListTest, FindsAccountsIgnoringCaseButNotBlanks)
{
    loadTwoUsers();
    EXPECT_EQ(m_list.DBUserRefByName("corp", "ALICE").value()->UID(), 1);
    const auto blank = m_list.DBUserRefByName("CORP", "alice ");
    ASSERT_FALSE(blank.ok());
    EXPECT_EQ(blank.error().number, 0x80040280u);
    EXPECT_EQ(blank.error().description, "'CORP\\alice ' is not a valid system user.");
    EXPECT_FALSE(m_list.DBUserRefByName("OTHER", "alice").ok());
}

TEST_F(UserListTest, NumbersThatAreNoUsers)
{
    loadTwoUsers();
    for (qint32 uid : {0, -5, 99}) {
        const auto r = m_list.DBUserRefByID(uid);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().number, 0x8004029Eu);
        EXPECT_EQ(r.error().description, "'" + QString::number(uid) + "' is an invalid user ID.");
    }
    m_db.answer("SELECT * FROM TBLUSER WHERE F_UID = 99", makeRows(kUserColumns, {}));
    EXPECT_EQ(m_list.UserListAdd(m_db, 99).error().number, 0x8004029Eu);
    EXPECT_EQ(m_list.UserListAdd(m_db, 0).error().number, 0x8004029Eu);
}

TEST_F(UserListTest, AddingAListedUserRefreshesInsteadOfDuplicating)
{
    loadTwoUsers();
    m_users[3] = {3, "CORP", "carol", true, "Carol"};
    publish();
    ASSERT_TRUE(m_list.UserListAdd(m_db, 3).ok());
    ASSERT_TRUE(m_list.UserListAdd(m_db, 3).ok());
    EXPECT_EQ(m_list.count(), 3);
    EXPECT_EQ(m_list.DBUserRefByID(3).value()->UNAME(), "Carol");
}

TEST_F(UserListTest, ModifyKeepsOnlineCountAndNullColumns)
{
    m_users[1] = {1, "CORP", "alice", true, "Alice"};
    m_users[1].prefix = Variant::fromString("Dr.");
    publish();
    ASSERT_TRUE(m_list.LoadUserListFromDB(m_db).ok());
    const auto alice = m_list.DBUserRefByID(1).value();
    alice->setConnFlag(2);

    m_users[1].prefix = Variant::null();
    m_users[1].name = "Alice B.";
    m_users[1].team = Variant::null();
    publish();
    ASSERT_TRUE(m_list.UserListModify(m_db, 1).ok());
    EXPECT_EQ(alice->UNAME(), "Alice B.");
    EXPECT_EQ(alice->UPREFIX(), "Dr.");
    EXPECT_EQ(alice->TEAMID(), 1);
    EXPECT_EQ(alice->ConnFlag(), 2);
}

TEST_F(UserListTest, FailedFillLeavesTheUserAsHeWas)
{
    loadTwoUsers();
    const auto bob = m_list.DBUserRefByID(2).value();
    const TDBUserFields before = bob->fields();
    m_users[2].roles = 0x7;
    m_auth[2] = {{26, 1, 0}};
    publish();
    const Status status = m_list.UserListModify(m_db, 2);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().number, 0x80040219u);
    EXPECT_EQ(status.error().description, "Error occured while loading user information from database.");
    EXPECT_EQ(bob->fields(), before);
}

TEST_F(UserListTest, DeletedUserIsBlankedForHoldersAndGoneFromTheList)
{
    loadTwoUsers();
    const auto alice = m_list.DBUserRefByID(1).value();
    alice->setConnFlag(1);
    ASSERT_TRUE(m_list.UserListDelete(1).ok());
    EXPECT_EQ(m_list.count(), 1);
    EXPECT_EQ(m_list.DBUserRefByID(1).error().number, 0x8004029Eu);
    EXPECT_FALSE(m_list.DBUserRefByName("CORP", "alice").ok());
    EXPECT_EQ(m_list.UserListModify(m_db, 1).error().number, 0x8004029Eu);
    EXPECT_EQ(alice->UID(), std::numeric_limits<qint32>::min());
    EXPECT_EQ(alice->TEAMID(), std::numeric_limits<qint32>::min());
    EXPECT_TRUE(alice->ULOGINNAME().isEmpty());
    EXPECT_EQ(alice->MODULEAUTH(), 0);
    EXPECT_FALSE(alice->MemberOfAdmins());
    // His session can still log out.
    EXPECT_EQ(alice->ConnFlag(), 1);
    EXPECT_EQ(m_list.UserListDelete(1).error().number, 0x8004029Eu);
}

TEST_F(UserListTest, ReloadPairsRowsWithUsersByNumber)
{
    loadTwoUsers();
    const auto bob = m_list.DBUserRefByID(2).value();
    bob->setConnFlag(1);
    // User 1 leaves the table, user 0 never counts, user 5 arrives, and Bob's rights change.
    m_users.erase(1);
    m_auth.erase(1);
    m_users[5] = {5, "CORP", "eve", true, "Eve"};
    m_auth[5] = {{1, 0x10000, 0}};
    m_auth[2] = {{1, 0x100, 0}};
    publish();
    ASSERT_TRUE(m_list.ReloadUserListFromDB(m_db).ok());

    EXPECT_EQ(m_list.count(), 2);
    EXPECT_EQ(m_list.DBUserRefByID(2).value(), bob);
    EXPECT_EQ(bob->RECAUTH(1).value().SumAuth, 0x100);
    EXPECT_EQ(bob->ConnFlag(), 1);
    EXPECT_EQ(m_list.DBUserRefByID(5).value()->RECAUTH(1).value().SumAuth, 0x10000);
    EXPECT_FALSE(m_list.DBUserRefByID(1).ok());
}

TEST_F(UserListTest, LoadFailsWhenAUserCannotBeFilled)
{
    m_users[1] = {1, "CORP", "alice", true, "Alice"};
    m_auth[1] = {{0, 1, 0}};
    publish();
    const Status status = m_list.LoadUserListFromDB(m_db);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().number, 0x80040219u);
}

} // namespace
