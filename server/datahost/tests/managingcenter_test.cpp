// The administrators' session: log-in of local administrators only, the machine's accounts read
// from files in the system's passwd and shadow formats, users added, changed, activated,
// deactivated, renamed, deleted and handed over, roles created, assigned and given authorities,
// and every operation refused without the module authority it needs.
#include "managingcenter.h"
#include "datacenter.h"
#include "datahostfixture.h"
#include "loginthrottle.h"
#include "sysroles.h"
#include "sysusers.h"

#include "authorityenums.h"
#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// Error numbers are kept unsigned because their top bit is set; a signed constant would be
// negative.
constexpr quint32 kNotLogined = 0x80040260u;
// These are separate bits of one authority word, so they are combined with OR. This one is the
// highest bit that still leaves a qint32 positive.
constexpr qint32 kSysAuth = 0x40000000;
constexpr qint32 kUserRights = 0x2000000;
constexpr qint32 kUserMng = 0x1000000;

// Gives the session's error number as unsigned, to compare with the codes in this file. Call it
// right after the operation it is about, before another call can replace the error.
quint32 number(const ManagingCenter& mc)
{
    return quint32(mc.ErrInfo()->Number());
}
// The session's error text, used as the message of a failed check.
std::string why(const ManagingCenter& mc)
{
    return mc.ErrInfo()->Description().toStdString();
}

// These tests build the session objects directly, without a server or a socket, and read the
// results from the database through a connection of their own.
class ManagingCenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // Rights are written straight to the table because no session could grant them yet. The
        // observator is made last, over the finished rows.
        m_db = m_fixture.connect();
        // alice manages everything; bob manages rights only; carol has no administration right.
        ASSERT_TRUE(m_db->execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = ?1 WHERE F_UID = 1"),
                                  {Variant::fromLong(kSysAuth | kUserRights | kUserMng | 0x10 | 0x100)})
                        .ok());
        // The whole word is replaced, so bob is left with this single bit.
        ASSERT_TRUE(m_db->execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = ?1 WHERE F_UID = 2"),
                                  {Variant::fromLong(kUserRights)})
                        .ok());
        m_observator = m_fixture.makeObservator();
    }

    // Makes a session that is not logged in yet. The lambda holds a copy of the shared pointer and
    // not the test object, so a session keeps the observator it was made with even if a test
    // replaces m_observator later.
    std::unique_ptr<ManagingCenter> center(const QString& login, CallerIdentity::Kind kind = CallerIdentity::Kind::Local,
                                           ManagingCenter::AccountSource accounts = {})
    {
        auto observator = m_observator;
        return std::make_unique<ManagingCenter>(CallerIdentity{kind, kDomain, login},
                                                [observator] { return observator; }, std::move(accounts));
    }
    // A failed log-in is only recorded, as this function has to return a session. The calls that
    // follow in the test then fail as well.
    std::unique_ptr<ManagingCenter> signedIn(const QString& login)
    {
        auto mc = center(login);
        EXPECT_EQ(mc->Login(), 0) << why(*mc);
        return mc;
    }
    QString scalar(const QString& sql) { return m_fixture.scalar(sql); }

    DataHostFixture m_fixture;
    std::unique_ptr<db::Database> m_db;
    std::shared_ptr<observa::TObservator> m_observator;
};

TEST_F(ManagingCenterTest, BeforeLoginAccountCallsFailAndLogoutIsHarmless)
{
    auto mc = center(QStringLiteral("alice"));
    EXPECT_FALSE(mc->Logined());
    // Logging out without a log-in is no error, so a caller can clean up without asking first.
    EXPECT_EQ(mc->Logout(), 0);
    DomainList domains;
    AccountList accounts;
    bool disabled = false;
    // The vector of calls lives until the loop ends, and its lambdas write to the locals above by
    // reference.
    for (const auto& call : std::vector<std::function<qint32()>>{
             [&] { return mc->Domains(domains); },
             [&] { return mc->DomainUsers(kDomain, true, accounts); },
             [&] { return mc->UserStatus(kDomain, QStringLiteral("alice"), disabled); }}) {
        EXPECT_EQ(call(), -1);
        EXPECT_EQ(number(*mc), kNotLogined);
        EXPECT_EQ(mc->ErrInfo()->Description(), QStringLiteral("Has not login the Managing Center yet."));
    }
    // These two return objects, so their refusal is a null pointer where the others answer -1.
    EXPECT_EQ(mc->Users(), nullptr);
    EXPECT_EQ(mc->Roles(), nullptr);
}

TEST_F(ManagingCenterTest, OnlyLocalActiveAdministratorsLogIn)
{
    EXPECT_TRUE(signedIn(QStringLiteral("alice"))->Logined());
    EXPECT_TRUE(signedIn(QStringLiteral("bob"))->Logined());
    // alice got in just above as a local caller, so her refusal here is due to the network kind
    // alone. carol is local but has no administration right.
    for (const auto& [login, kind] : {std::pair{QStringLiteral("carol"), CallerIdentity::Kind::Local},
                                      std::pair{QStringLiteral("dave"), CallerIdentity::Kind::Local},
                                      std::pair{QStringLiteral("alice"), CallerIdentity::Kind::Network}}) {
        auto mc = center(login, kind);
        EXPECT_EQ(mc->Login(), -1) << login.toStdString();
        EXPECT_FALSE(mc->Logined());
    }
}

TEST_F(ManagingCenterTest, UserLifecycleWithStampsAndRules)
{
    auto mc = signedIn(QStringLiteral("alice"));
    auto users = mc->Users();
    ASSERT_TRUE(users);
    qint32 uid = 0;
    // The name is passed as SQL text with its quote doubled and is stored as o'brien.
    ASSERT_EQ(users->Add(uid, kDomain, QStringLiteral("o''brien")), 0) << why(*mc);
    // Joining the columns with slashes checks them in one query. The 1 is alice, who added the
    // user, and the count of changes starts at 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ULOGINNAME || '/' || F_CREATORID || '/' || F_MDFCOUNT FROM TBLUSER "
                                    "WHERE F_UID = %1")
                         .arg(uid)),
              QStringLiteral("o'brien/1/0"));
    // The screen's first save keeps the count where Add left it.
    ASSERT_EQ(users->Update(uid, QStringLiteral("F_USURNAME = 'O''Brien', F_EMAIL = 'ob@x', F_MDFCOUNT = F_MDFCOUNT - 1")),
              0)
        << why(*mc);
    // Update adds one to the count by itself, so the -1 in the set list gives 0 - 1 + 1 = 0. The
    // last 1 is alice's id, stamped although the set list did not name that column.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_USURNAME || '/' || F_MDFCOUNT || '/' || F_MRMPSNID FROM TBLUSER WHERE "
                                    "F_UID = %1")
                         .arg(uid)),
              QStringLiteral("O'Brien/0/1"));
    // Without the -1 the count goes from 0 to 1. Clearing the password to Null is accepted, while
    // the loop below shows that setting it to a value is not.
    ASSERT_EQ(users->Update(uid, QStringLiteral("F_ULOGINPSWD=Null")), 0) << why(*mc);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_MDFCOUNT FROM TBLUSER WHERE F_UID = %1").arg(uid)), QStringLiteral("1"));

    // One forbidden column refuses the whole list: F_EMAIL was accepted above, but not together
    // with F_UROLES. For F_MDFCOUNT the decrement is accepted, and a fixed value is not.
    for (const char* setList : {"F_ISDBO = 1", "F_AMODULEAUTH = 2147483647", "F_ULOGINPSWD = 'x'",
                                "F_MDFCOUNT = 0", "F_EMAIL = 'a', F_UROLES = 1"}) {
        EXPECT_EQ(users->Update(uid, QString::fromLatin1(setList)), -1) << setList;
        EXPECT_EQ(number(*mc), 0x8004024Eu) << setList;
    }

    // Each change of the flag counts once; a flag already so (a new user is active) is no change
    // and leaves the count.
    const auto count = [&] { return scalar(QStringLiteral("SELECT F_MDFCOUNT FROM TBLUSER WHERE F_UID = %1").arg(uid)); };
    // The count starts at 1, since the refused updates left it alone. Activating an active user
    // keeps 1, the next three calls give 2, 3 and 4, and the repeated deactivation stays at 4. The
    // user is left inactive, which the next check relies on.
    for (const auto& [activate, after] : {std::pair{true, "1"}, std::pair{false, "2"}, std::pair{true, "3"},
                                          std::pair{false, "4"}, std::pair{false, "4"}}) {
        ASSERT_EQ(activate ? users->Activate(uid) : users->Deactivate(uid), 0) << why(*mc);
        EXPECT_EQ(count(), QString::fromLatin1(after)) << (activate ? "activated" : "deactivated");
    }
    // An inactive user cannot be renamed. The same new name goes through below, once he is active
    // again.
    EXPECT_EQ(users->Rename(uid, kDomain, QStringLiteral("obrien")), -1);
    EXPECT_EQ(number(*mc), 0x80040287u);
    ASSERT_EQ(users->Activate(uid), 0) << why(*mc);
    EXPECT_EQ(users->Rename(uid, kDomain, QStringLiteral("BOB")), -1); // bob's account, in any letter case
    EXPECT_EQ(number(*mc), 0x800402D2u);
    ASSERT_EQ(users->Rename(uid, kDomain, QStringLiteral("obrien")), 0) << why(*mc);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = %1").arg(uid)),
              QStringLiteral("obrien"));

    // User 1 is alice herself, the administrator of this session. Deactivating and deleting her
    // are refused under different numbers.
    EXPECT_EQ(users->Deactivate(1), -1);
    EXPECT_EQ(number(*mc), 0x80040289u);
    EXPECT_EQ(users->Delete(1), -1);
    EXPECT_EQ(number(*mc), 0x80040284u);
    EXPECT_EQ(users->Delete(99), -1);
    EXPECT_EQ(mc->ErrInfo()->Description(), QStringLiteral("'99' is an invalid user ID."));
    ASSERT_EQ(users->Delete(uid), 0) << why(*mc);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID = %1").arg(uid)), QStringLiteral("0"));
    // The user must also be gone from the observator that the sessions share, or they would go on
    // finding someone who has no row.
    EXPECT_FALSE(m_observator->DBUserRefByID(uid).ok());
}

TEST_F(ManagingCenterTest, TheLastSystemAuthorityHolderKeepsIt)
{
    auto mc = signedIn(QStringLiteral("alice"));
    auto users = mc->Users();
    // The call sets the whole word, so leaving out kSysAuth takes it away. alice is its only
    // holder, and without one nobody could grant it again.
    EXPECT_EQ(users->SetAdditionalModuleAuthorities(1, kUserRights | kUserMng), -1);
    EXPECT_EQ(number(*mc), 0x80040282u);
    // Masking with the one bit shows that the refused call left it in the table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_AMODULEAUTH & %1 FROM TBLUSER WHERE F_UID = 1").arg(kSysAuth)),
              QString::number(kSysAuth));
    // With a second holder the first may give it up.
    ASSERT_EQ(users->SetAdditionalModuleAuthorities(3, kSysAuth), 0) << why(*mc);
    EXPECT_EQ(users->SetAdditionalModuleAuthorities(1, kUserRights | kUserMng), 0) << why(*mc);
    qint32 word = 0;
    ASSERT_EQ(users->GetModuleAuthorities(1, word), 0);
    // The new word is exactly 0x3000000, so the 0x10 and 0x100 from SetUp are gone too. alice's
    // session still answers after she gave up the system authority.
    EXPECT_EQ(word, kUserRights | kUserMng);
}

TEST_F(ManagingCenterTest, RolesGiveTheirMembersTheirWords)
{
    auto mc = signedIn(QStringLiteral("alice"));
    auto roles = mc->Roles();
    auto users = mc->Users();
    qint32 mask = 0;
    // The name is a complete SQL literal: the outer quotes delimit it and each doubled quote
    // stands for one, which gives Sales 'North'.
    ASSERT_EQ(roles->Add(mask, QStringLiteral("'Sales ''North'''")), 0) << why(*mc);
    // A role is known by a single bit, and the first role gets the lowest one.
    EXPECT_EQ(mask, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_RNAME FROM TBLROLE WHERE F_RMASK = 1")), QStringLiteral("Sales 'North'"));
    ASSERT_EQ(roles->Update(mask, QStringLiteral("F_RDESCRIPT = 'the north', F_MDFCOUNT = F_MDFCOUNT - 1")), 0)
        << why(*mc);
    // The authority word is closed to Update; SetModuleAuthorities is the way to change it, as
    // below.
    EXPECT_EQ(roles->Update(mask, QStringLiteral("F_RMODULEAUTH = 1")), -1);
    EXPECT_EQ(number(*mc), 0x8004024Fu);

    // The user joins before the role has any authority, so the words set next must reach a member
    // who is already there.
    ASSERT_EQ(users->AddToRole(3, mask), 0) << why(*mc);
    ASSERT_EQ(roles->SetModuleAuthorities(mask, 0x20), 0) << why(*mc);
    ASSERT_EQ(roles->SetRecordAuthorities(mask, observa::ertOpportunity, 0x7), 0) << why(*mc);
    qint32 word = 0;
    ASSERT_EQ(users->GetHeritageModuleAuthorities(3, word), 0);
    EXPECT_EQ(word, 0x20);
    ASSERT_EQ(users->GetHeritageRecordAuthorities(3, observa::ertOpportunity, word), 0);
    EXPECT_EQ(word, 0x7);
    ASSERT_EQ(roles->GetModuleAuthorities(mask, word), 0);
    EXPECT_EQ(word, 0x20);

    ASSERT_EQ(users->RemoveFromRole(3, mask), 0) << why(*mc);
    // Leaving the role takes its authority away at once; this was his only role, so nothing is
    // left.
    ASSERT_EQ(users->GetHeritageModuleAuthorities(3, word), 0);
    EXPECT_EQ(word, 0);
    // He is put back so that Delete meets a role with a member. Deleting it must clear both his
    // role bit and the word he got from it.
    ASSERT_EQ(users->SetRolesMask(3, mask), 0) << why(*mc);
    ASSERT_EQ(roles->Delete(mask), 0) << why(*mc);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_UROLES || '/' || F_RMODULEAUTH FROM TBLUSER WHERE F_UID = 3")),
              QStringLiteral("0/0"));
    EXPECT_EQ(roles->SetModuleAuthorities(mask, 1), -1);
    EXPECT_EQ(number(*mc), 0x80040245u);
    // The only role of this test had mask 1 and has been deleted, so a mask of 4 names nothing and
    // is refused.
    EXPECT_EQ(users->SetRolesMask(3, 4), -1); // no such role
    EXPECT_EQ(number(*mc), 0x80040245u);
}

TEST_F(ManagingCenterTest, ThirtyOneRolesFillEveryBit)
{
    // Steps 0 to 28 take bits 0 to 28 and the last step takes bit 30, which leaves a gap at bit
    // 29. The rows are added after SetUp made the observator, so Add cannot rely on what was read
    // then.
    for (int bit = 0; bit < 30; ++bit)
        ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME) VALUES (?1, 'r')"),
                                  {Variant::fromLong(bit == 29 ? (1 << 30) : (1 << bit))})
                        .ok());
    auto mc = signedIn(QStringLiteral("alice"));
    auto roles = mc->Roles();
    qint32 mask = 0;
    ASSERT_EQ(roles->Add(mask, QStringLiteral("'last'")), 0) << why(*mc);
    // Add has to find the gap; going one past the highest mask in use would run into the sign bit.
    EXPECT_EQ(mask, 1 << 29);
    // Bits 0 to 30 make 31 roles, and the sign bit of the 32-bit mask is not used. The refused
    // call adds no row, as the count shows.
    EXPECT_EQ(roles->Add(mask, QStringLiteral("'one too many'")), -1);
    EXPECT_EQ(number(*mc), 0x800402B0u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLROLE")), QStringLiteral("31"));
}

TEST_F(ManagingCenterTest, EachOperationNeedsItsModuleAuthority)
{
    // The two roles differ in what they carry: role 2 holds the system authority, which bob lacks,
    // and role 4 holds nothing. They are written directly, as bob could not give role 2 its word.
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME, F_RMODULEAUTH) VALUES (2, 'admins', ?1)"),
                              {Variant::fromLong(kSysAuth)})
                    .ok());
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME) VALUES (4, 'plain')")).ok());
    // The roles were added behind the back of the first observator, so a new one is made before
    // bob's session takes it.
    m_observator = m_fixture.makeObservator();
    auto mc = signedIn(QStringLiteral("bob")); // holds user rights only
    auto users = mc->Users();
    auto roles = mc->Roles();
    qint32 uid = 0;
    // Each row names a call and the error it must leave, so a refusal for some other reason does
    // not pass as the right one.
    struct Case {
        const char* name;
        std::function<qint32()> call;
        quint32 error;
    };
    // The first six calls share one number because they need the same authority. Handing over and
    // audit rules have numbers of their own, and the last three are refused because they would
    // pass on the system authority.
    for (const Case& c : std::vector<Case>{
             {"add user", [&] { return users->Add(uid, kDomain, QStringLiteral("eve")); }, 0x800402D3u},
             {"update user", [&] { return users->Update(3, QStringLiteral("F_EMAIL = 'x'")); }, 0x800402D3u},
             {"rename", [&] { return users->Rename(3, kDomain, QStringLiteral("c2")); }, 0x800402D3u},
             {"delete", [&] { return users->Delete(3); }, 0x800402D3u},
             {"unlock login", [&] { return users->UnlockLogin(3); }, 0x800402D3u},
             {"unlock address", [&] { return users->UnlockAddress(QStringLiteral("192.0.2.7")); }, 0x800402D3u},
             {"hand over", [&] { return users->HandOver(observa::ertOpportunity, 1, 3); }, 0x8004028Du},
             {"audit rule", [&] { return users->SetAuditRule(3, observa::ertQuotation, QStringLiteral("R1")); },
              0x8004028Bu},
             {"guarded role", [&] { return users->AddToRole(3, 2); }, 0x80040299u},
             {"guarded role word", [&] { return roles->SetModuleAuthorities(4, kSysAuth); }, 0x8004029Au},
             {"guarded user word", [&] { return users->SetAdditionalModuleAuthorities(3, kSysAuth); }, 0x8004029Bu}}) {
        EXPECT_EQ(c.call(), -1) << c.name;
        EXPECT_EQ(number(*mc), c.error) << c.name << ": " << why(*mc);
    }
    // What the user-rights authority covers goes through: a user's activity is one of his rights.
    EXPECT_EQ(users->Deactivate(3), 0) << why(*mc);
    // Put back, so that carol is an active user again for the steps below.
    EXPECT_EQ(users->Activate(3), 0) << why(*mc);
    EXPECT_EQ(users->AddToRole(3, 4), 0) << why(*mc);
    EXPECT_EQ(roles->SetModuleAuthorities(4, 0x20), 0) << why(*mc);
    // Her mask is 4 and not 6, so the refused attempt to add role 2 left nothing behind. The word
    // is 0x20, written as 32, and it reached her although it was set after she had joined.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_UROLES || '/' || F_RMODULEAUTH FROM TBLUSER WHERE F_UID = 3")),
              QStringLiteral("4/32"));
}

// An address held back by failed log-ins is let go by an administrator: the next right password
// from there gets in at once, whatever form of the address the transport saw.
TEST_F(ManagingCenterTest, AnAdministratorLiftsTheWaitOfAnAddress)
{
    // The throttle is one object for the whole process, so failures counted by other tests are
    // cleared before this one starts counting.
    LoginThrottle& throttle = LoginThrottle::instance();
    throttle.clear();
    LoginThrottle::Policy policy;
    policy.accountFreeFailures = 100; // only the address is held back here
    // Two failures from an address are free and the third starts the wait.
    policy.peerFreeFailures = 2;
    // A minute is far longer than the test takes, so a log-in that gets through below was let in
    // by the administrator and not by the clock.
    policy.baseDelayMs = 60000;
    throttle.setPolicy(policy);
    // The guard also runs when an assertion leaves the test early; otherwise the strict policy
    // would stay in force for the tests that follow.
    const auto restore = qScopeGuard([&] {
        throttle.setPolicy({});
        throttle.clear();
    });
    auto observator = m_observator;
    // Every attempt is a new network session, so the wait can only be remembered by the throttle.
    // The error number is read before the session is destroyed.
    const auto login = [&](const QString& peer, const QString& name, const QString& password) {
        CallerIdentity caller = CallerIdentity::network();
        caller.peer = peer;
        DataCenter session(caller, [observator] { return observator; });
        const qint32 done = session.Login(name, password);
        return std::pair{done, quint32(session.ErrInfo()->Number())};
    };
    auto mc = signedIn(QStringLiteral("alice"));
    auto users = mc->Users();
    ASSERT_TRUE(users);
    EXPECT_EQ(users->UnlockAddress(QStringLiteral("not an address")), -1);
    EXPECT_EQ(number(*mc), 0x8004030Fu) << why(*mc);

    struct Case {
        const char* peer;    // as the transport names the caller
        const char* address; // as the administrator gives it
    };
    // The forms differ on purpose: an IPv4 address mapped into IPv6 must match the plain one,
    // spaces around the text are ignored, and 2001:DB8:0::5 is the same address as 2001:db8::5.
    for (const Case& c : {Case{"tls 192.0.2.7", "192.0.2.7"}, Case{"tls ::ffff:192.0.2.8", " 192.0.2.8 "},
                          Case{"tls 2001:db8::5", "2001:DB8:0::5"}}) {
        SCOPED_TRACE(c.peer);
        const QString peer = QString::fromLatin1(c.peer);
        // The guesses name another account than the log-in that follows, so what is held back
        // afterwards is the address.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(login(peer, QStringLiteral("nobody"), QStringLiteral("guess")).first, -1);
        // The password is right and is refused all the same, which shows that the wait is in force
        // before it is lifted. The extra parentheses keep the comma of the pair from splitting the
        // macro's arguments.
        EXPECT_EQ(login(peer, QStringLiteral("carol"), kCarolPassword), (std::pair{-1, 0x8004030Du}));
        ASSERT_EQ(users->UnlockAddress(QString::fromLatin1(c.address)), 0) << why(*mc);
        EXPECT_EQ(login(peer, QStringLiteral("carol"), kCarolPassword), (std::pair{0, 0u}));
    }
}

TEST_F(ManagingCenterTest, HandOverMovesOwnershipOfTheType)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME) VALUES ('O1', 'a'), "
                                             "('O2', 'b')"))
                    .ok());
    // bob is the primary owner of O1, carol has a secondary entry on it, and alice owns O2.
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('O1', 2, 1), "
                                             "('O1', 3, 0), ('O2', 1, 1)"))
                    .ok());
    auto mc = signedIn(QStringLiteral("alice"));
    // The hand-over works on one record type at a time. There are only opportunities here, and the
    // types without records still answer 0.
    for (const qint32 type : {observa::ertAccount, observa::ertContact, observa::ertOpportunity, observa::ertActivity,
                              observa::ertCalendar, observa::ertCorrespondence})
        ASSERT_EQ(mc->Users()->HandOver(type, 2, 3), 0) << type << why(*mc);
    // O131 is record O1, user 3, primary 1: carol's secondary entry became the primary one and
    // bob's is gone, with no second row for her. O211 is alice's, untouched. The inner query sorts
    // the rows so that the joined text does not depend on their stored order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_RECID || F_UID || F_ISPRIMARY) FROM (SELECT * FROM TBLACL "
                                    "ORDER BY F_RECID, F_UID) AS T")),
              QStringLiteral("O131,O211"));
}

TEST_F(ManagingCenterTest, MachineAccountsComeFromPasswdAndShadowFiles)
{
    QTemporaryDir dir;
    const auto write = [&](const char* name, const char* text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // Three accounts are expected: ann, ben and cy, whose name field is empty. The line without
    // colons must be passed over and not fail the whole file.
    write("passwd", "root:x:0:0:root:/root:/bin/bash\n"
                    "daemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n"
                    "ann:x:1000:1000:Ann Lee,Room 4,555-1234:/home/ann:/bin/bash\n"
                    "ben:x:1001:1001:Ben Ode:/home/ben:/bin/zsh\n"
                    "cy:x:1002:1002::/home/cy:/bin/bash\n"
                    "svc:x:1003:1003:service:/srv:/bin/false\n"
                    "nobody:x:65534:65534:nobody:/nonexistent:/bin/sh\n"
                    "broken line\n");
    // ben is locked by the "!" before his hash, and cy expired on day 19000.
    write("shadow", "ann:$y$hash:19000:0:99999:7:::\n"
                    "ben:!$y$hash:19000:0:99999:7:::\n"
                    "cy:$y$hash:19000:0:99999:7::19000:\n");
    // A fixed date keeps the result independent of the clock. It is day 20803 since 1970, so cy's
    // day 19000 lies well in the past.
    const QDate today(2026, 12, 16);
    auto read = SystemAccounts::fromFiles(dir.filePath(QStringLiteral("passwd")), dir.filePath(QStringLiteral("shadow")),
                                          today);
    ASSERT_TRUE(read.ok());
    const QList<SystemAccount> accounts = read.value();
    ASSERT_EQ(accounts.size(), 3);

    // The lambda keeps its own copy of the parsed list and hands it to the session as the accounts
    // of the machine.
    auto mc = center(QStringLiteral("alice"), CallerIdentity::Kind::Local, [accounts] { return accounts; });
    ASSERT_EQ(mc->Login(), 0) << why(*mc);
    DomainList domains;
    ASSERT_EQ(mc->Domains(domains), 0);
    ASSERT_EQ(domains.Count(), 1);
    // The items of these lists are numbered from 1.
    EXPECT_TRUE(domains.Item(1)->IsLocal);
    EXPECT_EQ(domains.Item(1)->DomainName, SystemAccounts::localDomain());

    AccountList list;
    ASSERT_EQ(mc->DomainUsers(domains.Item(1)->DomainName, true, list), 0);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(1)->LoginName, QStringLiteral("ann"));
    EXPECT_EQ(list.Item(QStringLiteral("ann"))->FullName, QStringLiteral("Ann Lee"));
    // Everything after the first comma of the name field becomes the description, with its parts
    // joined again by a comma and a space.
    EXPECT_EQ(list.Item(QStringLiteral("ann"))->Description, QStringLiteral("Room 4, 555-1234"));
    // Login names are matched with their letter case. A wrong name and a number past the end both
    // give an empty result.
    EXPECT_FALSE(list.Item(QStringLiteral("ANN")).has_value());
    EXPECT_FALSE(list.Item(4).has_value());

    struct Case {
        const char* login;
        bool disabled;
    };
    for (const Case& c : {Case{"ann", false}, Case{"ben", true}, Case{"cy", true}}) {
        // The flag starts as the opposite of what is expected, so a call that does not write it
        // fails the check.
        bool disabled = !c.disabled;
        ASSERT_EQ(mc->UserStatus(SystemAccounts::localDomain(), QString::fromLatin1(c.login), disabled), 0) << c.login;
        EXPECT_EQ(disabled, c.disabled) << c.login;
    }
    bool disabled = false;
    // svc has an ordinary id but the shell /bin/false, so it did not get into the list and counts
    // as unknown.
    EXPECT_EQ(mc->UserStatus(SystemAccounts::localDomain(), QStringLiteral("svc"), disabled), -1);
    EXPECT_EQ(mc->ErrInfo()->Description(), QStringLiteral("'svc' is not a valid system user."));

    // Without a readable shadow file every account counts as enabled.
    auto open = SystemAccounts::fromFiles(dir.filePath(QStringLiteral("passwd")), dir.filePath(QStringLiteral("none")),
                                          today);
    // A missing shadow file is no error. ben and cy are open here as well, because their lock and
    // expiry are recorded only in that file.
    ASSERT_TRUE(open.ok());
    for (const SystemAccount& account : open.value())
        EXPECT_FALSE(account.disabled) << account.loginName.toStdString();
}

// An account outside the normal login accounts (root, a system account) passes the account check
// for the user already bound to it, as the first administrator may be; an unbound one is refused in
// words.
TEST_F(ManagingCenterTest, TheAccountABoundUserHasPassesTheCheckWhateverItsId)
{
    // carol's record is bound to the account root of this machine, and the observator is then made
    // anew over the changed row.
    ASSERT_TRUE(m_db->execute(QStringLiteral("UPDATE TBLUSER SET F_ULOGINNAME = 'root', F_NTDOMAIN = ?1 WHERE F_UID = 3"),
                              {Variant::fromString(SystemAccounts::localDomain())})
                    .ok());
    m_observator = m_fixture.makeObservator();
    auto observator = m_observator;
    // Collects every name the lookup is asked for, to show below when it is used at all.
    QStringList looked;
    // The account list is empty, so root can be found only through the single-account lookup given
    // as the last argument.
    auto mc = std::make_unique<ManagingCenter>(
        CallerIdentity{CallerIdentity::Kind::Local, kDomain, QStringLiteral("alice")}, [observator] { return observator; },
        [] { return QList<SystemAccount>{}; },
        [&looked](const QString& login) -> std::optional<SystemAccount> {
            looked << login;
            if (login != u"root" && login != u"daemon")
                return std::nullopt;
            SystemAccount account;
            account.loginName = login;
            // The disabled flag differs between the two accounts the lookup knows, so root's
            // answer of "not disabled" comes from his own entry.
            account.disabled = login == u"daemon";
            return account;
        });
    ASSERT_EQ(mc->Login(), 0) << why(*mc);
    struct Case {
        const char* login;
        qint32 answer;
        bool disabled;
        const char* words;
    };
    const Case cases[] = {
        {"root", 0, false, ""},
        {"daemon", -1, false, "'daemon' is not a valid system user."}, // an account, but nobody's
        {"nosuch", -1, false, "'nosuch' is not a valid system user."},
    };
    for (const Case& c : cases) {
        bool disabled = !c.disabled;
        EXPECT_EQ(mc->UserStatus(SystemAccounts::localDomain(), QString::fromLatin1(c.login), disabled), c.answer)
            << c.login;
        // A refused account is judged by its message, since the flag means nothing then.
        if (c.answer == 0)
            EXPECT_EQ(disabled, c.disabled) << c.login;
        else
            EXPECT_EQ(mc->ErrInfo()->Description(), QString::fromLatin1(c.words)) << c.login;
    }
    // Only root was looked up. The binding to a user is checked first, so daemon and nosuch were
    // refused without a question to the system.
    EXPECT_EQ(looked, QStringList{QStringLiteral("root")});
    // The real account database has root under every system.
    const auto root = SystemAccounts::named(QStringLiteral("root"));
    // This lookup asks the running system and not the lambda above, and an unknown name gives an
    // empty result.
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->uid, 0);
    EXPECT_FALSE(SystemAccounts::named(QStringLiteral("no-such-account-here")).has_value());
}

} // namespace
