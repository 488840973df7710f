// The rights behind the administration writes, asked of a started data server through the client
// proxies (none of a client's own checks stand in between): for each write a holder of its right
// succeeds, while a user with every other right is refused with the server's number and text and the
// row reads back unchanged; who signs in to the managing center; the users' audit rules written
// through the session and used by the next submission; who grants the system authority.
#include "datahostfixture.h"
#include "datahosterrors.h"
#include "datahostserver.h"
#include "managingcenter.h"
#include "sysroles.h"
#include "sysusers.h"

#include "authorityenums.h"
#include "db/connection.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "rpcclient.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr qint32 kRunner = 5; // the account that runs the tests (addCurrentAccount)
// Bits 0 to 30 set and the sign bit clear, so the word stays a positive qint32 and goes into the
// SQL text as a plain positive number.
constexpr qint32 kEveryModule = 0x7FFFFFFF;
// These are single bits of the module word, so rights are joined with | and taken away with & ~.
// For example, kEveryModule & ~kHandOver is 0x7FFFFFEF: every module right except the hand-over.
constexpr qint32 kHandOver = 0x10;
constexpr qint32 kAuditRules = 0x100;
constexpr qint32 kUserMng = 0x1000000;
constexpr qint32 kUserRights = 0x2000000;
constexpr qint32 kSysAuth = 0x40000000;
// The own company's cells (type 17, public range): browse, new, update, delete.
constexpr qint32 kOwnBrowse = 0x100;
constexpr qint32 kOwnNew = 0x200;
constexpr qint32 kOwnUpdate = 0x400;
constexpr qint32 kOwnDelete = 0x800;
// The four cells make 0xF00. Taking one out leaves the other three, as in kOwnAll & ~kOwnNew,
// which is 0xD00.
constexpr qint32 kOwnAll = kOwnBrowse | kOwnNew | kOwnUpdate | kOwnDelete;
// The session state's refusal of a deactivated user.
constexpr quint32 kInactiveUser = 0x8004028Au;
const QString kOwnCompany = QStringLiteral("00000000-0000-0000-0000-000000000017");

// What one call gave back, copied out of the session together with its error, so that a later call
// on the same session cannot change what a test is about to compare.
struct Outcome {
    qint32 result = 0;
    quint32 number = 0;
    QString text;
};

// Runs a server on a local socket over a temporary database. The test and the server share one
// state object, m_observator: a test changes the runner's rows directly, tells that state about
// it, and then calls the server through a client proxy. The members are declared so that the
// server is destroyed before the state and the state before the database fixture.
class AdminRightsTest : public ::testing::Test {
protected:
    // The rights are written before the state object is made, so the setRights call here finds
    // m_observator null and only updates the rows. The state reads them when it is first loaded.
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        // The runner reads every record, so that only the rule under test decides; alice keeps the
        // system authority that every administration write leaves with someone.
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QString::number(kRunner))))
            << m_fixture.error().description.toStdString();
        // User 1 holds the system authority throughout, which lets the tests strip the runner of
        // it without leaving the database with no holder.
        sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(kSysAuth));
        setRights(kEveryModule, kOwnAll);
        m_observator = m_fixture.makeObservator();
        // The factory hands out the same state object at each call. That sharing is what lets
        // setRights change the rights of sessions that are already open, through UserListModify.
        m_server = std::make_unique<DataHostServer>([observator = m_observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
    }
    // Each server object has a connection of its own.
    std::shared_ptr<rpc::RpcClient> connection()
    {
        // EXPECT is used here, and in the helpers below that return a value, because a gtest
        // ASSERT can stand only in a function returning void. A failed connection is recorded and
        // the client is still returned.
        auto client = std::make_shared<rpc::RpcClient>();
        const Status connected = client->connectLocal(m_server->socketPath());
        EXPECT_TRUE(connected.ok()) << connected.error().description.toStdString();
        return client;
    }
    // gtest calls TearDown even when SetUp stopped at a failed assertion, so the server may not
    // have been made yet.
    void TearDown() override
    {
        if (m_server)
            m_server->close();
    }

    // Runs a statement straight on the database, past the server and its rights. A failed ASSERT
    // in here leaves only this helper: the calling test is marked as failed but goes on with its
    // next line.
    void sql(const QString& statement)
    {
        const auto done = m_fixture.connect()->execute(statement);
        ASSERT_TRUE(done.ok()) << statement.toStdString() << ": " << done.error().description.toStdString();
    }
    // The runner's module word and own-company cells, as the session state holds them at once.
    void setRights(qint32 modules, qint32 ownCompany)
    {
        // The word derived from roles is cleared, so the runner's module rights are exactly the
        // given ones. He is also made active again, which undoes a deactivation left by an earlier
        // case.
        sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_ISACTIVE = 1 WHERE F_UID = %2")
                .arg(modules)
                .arg(kRunner));
        // This is an UPDATE, so the runner's row for type 17 must already exist: with no matching
        // row it would change nothing and still report success.
        sql(QStringLiteral("UPDATE TBLRECAUTH_U SET F_RRECAUTH = 0, F_ARECAUTH = %1 WHERE F_UID = %2 AND "
                           "F_RECTYPEIDX = 17")
                .arg(ownCompany)
                .arg(kRunner));
        // A state not loaded yet reads the user afresh when the first session comes.
        if (m_observator && m_observator->isLoaded()) {
            // The rows were changed without the server taking part and without raising the state
            // number. A loaded state has to be told to read this user again, or open sessions
            // would go on with his former rights.
            ASSERT_TRUE(m_observator->UserListModify(kRunner).ok());
        }
    }
    // Returns a managing center that is not signed in yet, since the tests check the sign-in
    // themselves, or null when it could not be made. Callers assert on the pointer before they use
    // it.
    std::unique_ptr<proxy::ManagingCenter> managingCenter()
    {
        auto made = proxy::ManagingCenter::create(connection());
        EXPECT_TRUE(made.ok()) << made.error().description.toStdString();
        return made.ok() ? std::move(made).value() : nullptr;
    }
    // Unlike managingCenter(), this signs in at once. A refused sign-in is recorded as a test
    // failure, but the session is still returned; null means that the proxy itself could not be
    // made.
    std::unique_ptr<proxy::DataCenter> session()
    {
        auto made = proxy::DataCenter::create(connection());
        EXPECT_TRUE(made.ok()) << made.error().description.toStdString();
        if (!made.ok())
            return nullptr;
        EXPECT_EQ(made.value()->Login(), 0) << made.value()->ErrInfo().Description().toStdString();
        return std::move(made).value();
    }
    // Reads through the fixture and not through the session under test, so that a read-back does
    // not depend on the rights the runner has at that moment.
    QString scalar(const QString& select) { return m_fixture.scalar(select); }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<DataHostServer> m_server;
};

// The call is written as the first argument, so it has finished before the body reads ErrInfo, and
// the error belongs to that call. The cast to quint32 matters for numbers with the top bit set,
// such as 0x8004028A, which would be negative as a qint32 and would not match the unsigned
// constants.
template<class Session>
Outcome outcome(qint32 result, Session& s)
{
    return Outcome{result, quint32(s.ErrInfo().Number()), s.ErrInfo().Description()};
}

// Tries each write twice on the same open sessions: first with all rights but the one it needs,
// then with that right alone. The first try must fail with the expected error and leave the row as
// it was; the second must succeed and change what the row's select reads.
TEST_F(AdminRightsTest, EachAdministrationWriteNeedsItsRight)
{
    // What the rows change: a spare user and role, an audit rule with an auditor, quota rights, a
    // team, reference rows, an address of the own company.
    sql(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME) VALUES (6, 'TESTHOST', 'spare', 'Spare')"));
    // Role masks are single bits. Role 8 is the one given to users and edited by the rows below,
    // and role 16 exists to be deleted.
    sql(QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME) VALUES (8, 'plain'), (16, 'spare')"));
    sql(QStringLiteral("INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME) VALUES ('R1', 'one level')"));
    sql(QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME) VALUES ('L1', 'R1', 65537, 'first')"));
    // The nodes hang together by F_PNODEID: auditor A1 under level L1, and L1 under rule R1. The
    // row that sets F_AUDITRULEID through the data session needs the auditor, because that path
    // refuses a rule without one as AuditRuleNotDefined, as the test of the users' audit rules
    // shows.
    sql(QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_ADTPSNID) VALUES ('A1', 'L1', 131072, 1)"));
    sql(QStringLiteral("INSERT INTO TBLSLQTAUTH (F_UID, F_TEAMID) VALUES (3, 2)"));
    // Team 7 has to exist before the rows run: one row moves user 3 into it, and a later one
    // renames it.
    sql(QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (7, 'Old team')"));
    sql(QStringLiteral("INSERT INTO TURINDUSTRY (F_INDIDX, F_INDNAME) VALUES (70, 'Mining')"));
    sql(QStringLiteral("INSERT INTO TUCCOUNTRY (F_ADDRCOUNTRY) VALUES ('Atlantis')"));
    sql(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRCITY) VALUES ('AD1', '%1', 'Old town')").arg(kOwnCompany));
    sql(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME) VALUES ('O1', 'deal')"));
    // User 2 is the primary holder of O1, so the hand-over from 2 to 3 shows as F_UID going from 2
    // to 3 in this row.
    sql(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('O1', 2, 1)"));

    // Both sessions sign in once, while the runner still has all rights, and stay open for the
    // whole table. The rights are changed under them, so the refusals show that a call is decided
    // on the present rights and not on those held at sign-in.
    auto mc = managingCenter();
    ASSERT_TRUE(mc);
    ASSERT_EQ(mc->Login(), 0) << mc->ErrInfo().Description().toStdString();
    auto s = session();
    ASSERT_TRUE(s);
    const auto users = [&] { return mc->Users(); };
    const auto roles = [&] { return mc->Roles(); };
    // The managing center and the data session each keep their own error. A call wrapped in the
    // wrong one of these two would be judged by the error of some other call.
    const auto admin = [&](qint32 result) { return outcome(result, *mc); };
    const auto data = [&](qint32 result) { return outcome(result, *s); };
    // Takes the number that the two Add calls hand back. Its value is not checked; the read-back
    // select shows whether the row was added.
    qint32 out = 0;

    // One administration write with the right it needs. Either the module bits or ownCell carry
    // the right under test: rows with an ownCell have 0 in both module fields.
    struct Row {
        const char* name;
        qint32 modules;     // what the holder holds (module bits)
        qint32 withheld;    // the module bits the refused user lacks (of every right)
        qint32 ownCell;     // the own-company cell the holder holds and the refused user lacks, or 0
        DataHostError refusal;
        QString readBack;   // a select of what the write changes
        std::function<Outcome()> call;
    };
    // The rows run in this order on one database, and some build on earlier ones: Activate undoes
    // Deactivate, RemoveFromRole undoes AddToRole, user 6 is renamed before he is deleted, and
    // team 8 and the shared 'Site visit' row are added and then deleted. Where several rights open
    // the same write, withheld is wider than modules: clearing a password is tried with
    // kUserRights, but the refused user lacks 0x43000000, that is kUserMng, kUserRights and
    // kSysAuth together.
    const std::vector<Row> rows{
        {"SysUsers.Add", kUserMng, kUserMng, 0, errors::NoUserManagementRight,
         QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_ULOGINNAME = 'zed'"),
         [&] { return admin(users()->Add(out, kDomain, QStringLiteral("zed"))); }},
        {"SysUsers.Update descriptive", kUserMng, kUserMng, 0, errors::NoUserManagementRight,
         QStringLiteral("SELECT COALESCE(F_EMAIL, '-') FROM TBLUSER WHERE F_UID = 3"),
         [&] { return admin(users()->Update(3, QStringLiteral("F_EMAIL = 'c@x', F_MDFCOUNT = F_MDFCOUNT - 1"))); }},
        {"SysUsers.Update team", kUserMng, kUserMng, 0, errors::NoUserManagementRight,
         QStringLiteral("SELECT F_TEAMID FROM TBLUSER WHERE F_UID = 3"),
         [&] { return admin(users()->Update(3, QStringLiteral("F_TEAMID= 7"))); }},
        {"SysUsers.Update clears the password", kUserRights, 0x43000000, 0, errors::NoAdministrationRight,
         QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID = 3 AND F_ULOGINPSWD IS NULL"),
         [&] { return admin(users()->Update(3, QStringLiteral("F_ULOGINPSWD=Null"))); }},
        {"SysUsers.Rename", kUserMng, kUserMng, 0, errors::NoUserManagementRight,
         QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = 6"),
         [&] { return admin(users()->Rename(6, kDomain, QStringLiteral("spare2"))); }},
        {"SysUsers.Deactivate", kUserRights, kUserRights, 0, errors::NoAuthorityRight,
         QStringLiteral("SELECT F_ISACTIVE + 0 FROM TBLUSER WHERE F_UID = 3"),
         [&] { return admin(users()->Deactivate(3)); }},
        {"SysUsers.Activate", kUserRights, kUserRights, 0, errors::NoAuthorityRight,
         QStringLiteral("SELECT F_ISACTIVE + 0 FROM TBLUSER WHERE F_UID = 3"),
         [&] { return admin(users()->Activate(3)); }},
        {"SysUsers.SetRolesMask", kUserRights, kUserRights, 0, errors::NoAuthorityRight,
         QStringLiteral("SELECT F_UROLES FROM TBLUSER WHERE F_UID = 3"),
         [&] { return admin(users()->SetRolesMask(3, 8)); }},
        {"SysUsers.AddToRole", kUserRights, kUserRights, 0, errors::NoAuthorityRight,
         QStringLiteral("SELECT F_UROLES FROM TBLUSER WHERE F_UID = 2"),
         [&] { return admin(users()->AddToRole(2, 8)); }},
        {"SysUsers.RemoveFromRole", kUserRights, kUserRights, 0, errors::NoAuthorityRight,
         QStringLiteral("SELECT F_UROLES FROM TBLUSER WHERE F_UID = 2"),
         [&] { return admin(users()->RemoveFromRole(2, 8)); }},
        {"SysUsers.SetAdditionalRecordAuthorities", kUserRights, kUserRights, 0, errors::NoAuthorityRight,
         QStringLiteral("SELECT F_ARECAUTH FROM TBLRECAUTH_U WHERE F_UID = 3 AND F_RECTYPEIDX = 1"),
         [&] { return admin(users()->SetAdditionalRecordAuthorities(3, 1, 0x10101)); }},
        {"SysUsers.SetAdditionalModuleAuthorities", kUserRights, kUserRights | kSysAuth, 0, errors::NoAuthorityRight,
         QStringLiteral("SELECT F_AMODULEAUTH FROM TBLUSER WHERE F_UID = 3"),
         [&] { return admin(users()->SetAdditionalModuleAuthorities(3, 0x20)); }},
        {"SysUsers.SetAuditRule", kAuditRules, kAuditRules, 0, errors::NoAuditRuleRight,
         QStringLiteral("SELECT COALESCE(F_AUDITRULEID, '-') FROM TBLRECAUTH_U WHERE F_UID = 3 AND F_RECTYPEIDX = 12"),
         [&] { return admin(users()->SetAuditRule(3, 12, QStringLiteral("R1"))); }},
        {"SysUsers.HandOver", kHandOver, kHandOver, 0, errors::NoHandOverRight,
         QStringLiteral("SELECT F_UID FROM TBLACL WHERE F_RECID = 'O1' AND F_ISPRIMARY = 1"),
         [&] { return admin(users()->HandOver(observa::ertOpportunity, 2, 3)); }},
        {"SysUsers.Delete", kUserMng, kUserMng, 0, errors::NoUserManagementRight,
         QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID = 6"), [&] { return admin(users()->Delete(6)); }},
        {"SysRoles.Add", kUserRights, kUserRights, 0, errors::NoAuthorityRight,
         QStringLiteral("SELECT COUNT(*) FROM TBLROLE WHERE F_RNAME = 'Extra'"),
         [&] { return admin(roles()->Add(out, QStringLiteral("'Extra'"))); }},
        {"SysRoles.Update", kUserRights, kUserRights, 0, errors::NoAuthorityRight,
         QStringLiteral("SELECT COALESCE(F_RDESCRIPT, '-') FROM TBLROLE WHERE F_RMASK = 8"),
         [&] { return admin(roles()->Update(8, QStringLiteral("F_RDESCRIPT = 'field staff'"))); }},
        {"SysRoles.SetRecordAuthorities", kUserRights, kUserRights, 0, errors::NoAuthorityRight,
         QStringLiteral("SELECT F_RRECAUTH FROM TBLRECAUTH_R WHERE F_RMASK = 8 AND F_RECTYPEIDX = 1"),
         [&] { return admin(roles()->SetRecordAuthorities(8, 1, 0x10101)); }},
        {"SysRoles.SetModuleAuthorities", kSysAuth, kUserRights | kSysAuth, 0, errors::NoAuthorityRight,
         QStringLiteral("SELECT F_RMODULEAUTH FROM TBLROLE WHERE F_RMASK = 8"),
         [&] { return admin(roles()->SetModuleAuthorities(8, 0x20)); }},
        {"SysRoles.Delete", kUserRights, kUserRights, 0, errors::NoAuthorityRight,
         QStringLiteral("SELECT COUNT(*) FROM TBLROLE WHERE F_RMASK = 16"), [&] { return admin(roles()->Delete(16)); }},
        {"TBLTEAM insert", kUserMng, kUserMng, 0, errors::NoUserManagementRight,
         QStringLiteral("SELECT COUNT(*) FROM TBLTEAM WHERE F_TEAMID = 8"),
         [&] { return data(s->Insert(QStringLiteral("TBLTEAM"), QStringLiteral("F_TEAMID, F_TEAMNAME"), QStringLiteral("8, 'New team'"))); }},
        {"TBLTEAM update", kUserMng, kUserMng, 0, errors::NoUserManagementRight,
         QStringLiteral("SELECT F_TEAMNAME FROM TBLTEAM WHERE F_TEAMID = 7"),
         [&] { return data(s->Update(QStringLiteral("TBLTEAM"), QStringLiteral("F_TEAMNAME = 'Renamed'"), {}, QStringLiteral("F_TEAMID = 7"))); }},
        {"TBLTEAM delete", kUserMng, kUserMng, 0, errors::NoUserManagementRight,
         QStringLiteral("SELECT COUNT(*) FROM TBLTEAM WHERE F_TEAMID = 8"),
         [&] { return data(s->Delete(QStringLiteral("TBLTEAM"), QStringLiteral("F_TEAMID = 8"))); }},
        {"TBLAUDITRULE insert", kAuditRules, kAuditRules, 0, errors::NoAuditRuleRight,
         QStringLiteral("SELECT COUNT(*) FROM TBLAUDITRULE WHERE F_AUDITRULEID = 'R3'"),
         [&] { return data(s->Insert(QStringLiteral("TBLAUDITRULE"), QStringLiteral("F_AUDITRULEID, F_ARNAME"), QStringLiteral("'R3', 'three'"))); }},
        {"TBLARNODE update", kAuditRules, kAuditRules, 0, errors::NoAuditRuleRight,
         QStringLiteral("SELECT F_NODENAME FROM TBLARNODE WHERE F_ARNODEID = 'L1'"),
         [&] { return data(s->Update(QStringLiteral("TBLARNODE"), QStringLiteral("F_NODENAME = 'renamed'"), {}, QStringLiteral("F_ARNODEID = 'L1'"))); }},
        {"TBLRECAUTH_U.F_AUDITRULEID", kAuditRules, kAuditRules, 0, errors::NoAuditRuleRight,
         QStringLiteral("SELECT COALESCE(F_AUDITRULEID, '-') FROM TBLRECAUTH_U WHERE F_UID = 3 AND F_RECTYPEIDX = 13"),
         [&] { return data(s->Update(QStringLiteral("TBLRECAUTH_U"), QStringLiteral("F_AUDITRULEID = 'R1'"), {}, QStringLiteral("F_UID = 3 AND F_RECTYPEIDX = 13"))); }},
        {"TBLSLQTAUTH update", kUserRights, kUserRights, 0, errors::NoAuthorityRight,
         QStringLiteral("SELECT F_MNGTEAM + 0 FROM TBLSLQTAUTH WHERE F_UID = 3 AND F_TEAMID = 2"),
         [&] { return data(s->Update(QStringLiteral("TBLSLQTAUTH"), QStringLiteral("F_MNGTEAM = 1"), {}, QStringLiteral("F_UID = 3"))); }},
        {"reference table insert (TURINDUSTRY)", 0, 0, kOwnNew, errors::NoOwnCompanyRight,
         QStringLiteral("SELECT COUNT(*) FROM TURINDUSTRY WHERE F_INDNAME = 'Fishing'"),
         [&] { return data(s->Insert(QStringLiteral("TURINDUSTRY"), QStringLiteral("F_INDNAME"), QStringLiteral("'Fishing'"))); }},
        {"reference table update (TURINDUSTRY)", 0, 0, kOwnUpdate, errors::NoOwnCompanyRight,
         QStringLiteral("SELECT F_INDNAME FROM TURINDUSTRY WHERE F_INDIDX = 70"),
         [&] { return data(s->Update(QStringLiteral("TURINDUSTRY"), QStringLiteral("F_INDNAME = 'Quarrying'"), {}, QStringLiteral("F_INDIDX = 70"))); }},
        {"reference table delete (TUCCOUNTRY)", 0, 0, kOwnDelete, errors::NoOwnCompanyRight,
         QStringLiteral("SELECT COUNT(*) FROM TUCCOUNTRY WHERE F_ADDRCOUNTRY = 'Atlantis'"),
         [&] { return data(s->Delete(QStringLiteral("TUCCOUNTRY"), QStringLiteral("F_ADDRCOUNTRY = 'Atlantis'"))); }},
        {"a shared row of a per-user list (TPCACTTYPE) added", 0, 0, kOwnNew, errors::OthersPersonalRows,
         QStringLiteral("SELECT COUNT(*) FROM TPCACTTYPE WHERE F_UID = -1 AND F_ACTTYPE = 'Site visit'"),
         [&] { return data(s->Insert(QStringLiteral("TPCACTTYPE"), QStringLiteral("F_UID, F_ACTTYPE"), QStringLiteral("-1, 'Site visit'"))); }},
        {"a shared row of a per-user list (TPCACTTYPE) deleted", 0, 0, kOwnDelete, errors::OthersPersonalRows,
         QStringLiteral("SELECT COUNT(*) FROM TPCACTTYPE WHERE F_UID = -1 AND F_ACTTYPE = 'Site visit'"),
         [&] { return data(s->Delete(QStringLiteral("TPCACTTYPE"), QStringLiteral("F_UID = -1 AND F_ACTTYPE = 'Site visit'"))); }},
        {"TBLSNPREFIX.F_SNPREFIX", 0, 0, kOwnUpdate, errors::NoOwnCompanyRight,
         QStringLiteral("SELECT F_SNPREFIX FROM TBLSNPREFIX WHERE F_FIELDID = 2"),
         [&] { return data(s->Update(QStringLiteral("TBLSNPREFIX"), QStringLiteral("F_SNPREFIX = 'QU'"), {}, QStringLiteral("F_FIELDID = 2"))); }},
        {"the own company's account", 0, 0, kOwnUpdate, errors::NoOwnCompanyRight,
         QStringLiteral("SELECT COALESCE(F_ACCTEL, '-') FROM TBLACCOUNT WHERE F_ACCID = '%1'").arg(kOwnCompany),
         [&] { return data(s->Update(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCTEL = '555'"), {}, QStringLiteral("F_ACCID = '%1'").arg(kOwnCompany))); }},
        {"the own company's new address", 0, 0, kOwnNew, errors::NoOwnCompanyRight,
         QStringLiteral("SELECT COUNT(*) FROM TBLADDRESS WHERE F_ACCID = '%1'").arg(kOwnCompany),
         [&] { return data(s->Insert(QStringLiteral("TBLADDRESS"), QStringLiteral("F_ADDRID, F_ACCID, F_ADDRCITY"), QStringLiteral("'AD2', '%1', 'New town'").arg(kOwnCompany))); }},
        {"the own company's address", 0, 0, kOwnUpdate, errors::NoOwnCompanyRight,
         QStringLiteral("SELECT F_ADDRCITY FROM TBLADDRESS WHERE F_ADDRID = 'AD1'"),
         [&] { return data(s->Update(QStringLiteral("TBLADDRESS"), QStringLiteral("F_ADDRCITY = 'Harbour'"), {}, QStringLiteral("F_ADDRID = 'AD1'"))); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The value is taken anew for each row, since earlier rows may have changed it.
        const QString before = scalar(row.readBack);
        // For the hand-over this gives 0x7FFFFFEF with all four own-company cells; for a row with
        // kOwnNew it gives all modules with the cells 0xD00. In rows that withhold a single module
        // bit the refused user keeps kSysAuth, so these rows also show that the system authority
        // does not stand in for the missing right.
        setRights(kEveryModule & ~row.withheld, kOwnAll & ~row.ownCell);
        const Outcome refused = row.call();
        EXPECT_EQ(refused.result, -1);
        EXPECT_EQ(refused.number, row.refusal.number) << refused.text.toStdString();
        // The whole text is compared as well as the number, so the wording that reaches the client
        // has to be the server's own for that error.
        EXPECT_EQ(refused.text, makeError(row.refusal).description);
        EXPECT_EQ(scalar(row.readBack), before);
        // Now the runner holds nothing beyond the right under test, for example no modules and the
        // single cell kOwnNew, which shows that this right is enough by itself.
        setRights(row.modules, row.ownCell);
        const Outcome held = row.call();
        EXPECT_EQ(held.result, 0) << held.text.toStdString();
        // A call that reports success but writes nothing fails here. A new row in the table
        // therefore needs a select whose value really differs after the write.
        EXPECT_NE(scalar(row.readBack), before);
    }
}

// A document-number prefix is a text of at most eight characters: a longer one, or anything but a
// text, is refused with its own words and leaves the prefix as it was.
TEST_F(AdminRightsTest, ANumberPrefixLongerThanEightCharactersIsRefused)
{
    auto s = session();
    ASSERT_TRUE(s);
    // With full rights, a refusal below can only come from the value being written.
    setRights(kEveryModule, kOwnAll);
    const QString readBack = QStringLiteral("SELECT F_SNPREFIX FROM TBLSNPREFIX WHERE F_FIELDID = 2");
    struct Case {
        const char* setList;
        bool taken;
        bool ownWords; // refused for its length (an expression may be refused earlier, as SQL)
    };
    // The first text has exactly eight characters and is taken; the second has nine and is
    // refused. The joined text would have ten, but it may be turned down earlier for being an
    // expression, so for it just the refusal and the unchanged prefix are checked. The last case
    // names a column instead of a text and gets the same error as a text that is too long.
    for (const Case& c : {Case{"F_SNPREFIX = 'ABCDEFGH'", true, false}, Case{"F_SNPREFIX = 'ABCDEFGHI'", false, true},
                          Case{"F_SNPREFIX = 'ABCD' || 'EFGHIJ'", false, false},
                          Case{"F_SNPREFIX = F_FIELDDISPLABEL", false, true}}) {
        SCOPED_TRACE(c.setList);
        const QString before = scalar(readBack);
        const Outcome done = outcome(s->Update(QStringLiteral("TBLSNPREFIX"), QString::fromLatin1(c.setList), {},
                                               QStringLiteral("F_FIELDID = 2")),
                                     *s);
        if (c.taken) {
            EXPECT_EQ(done.result, 0) << done.text.toStdString();
            // This case comes first, so ABCDEFGH is the prefix that the refused cases after it
            // must leave in place.
            EXPECT_EQ(scalar(readBack), QStringLiteral("ABCDEFGH"));
            continue;
        }
        EXPECT_EQ(done.result, -1);
        if (c.ownWords) {
            EXPECT_EQ(done.number, errors::SerialPrefixTooLong.number) << done.text.toStdString();
            EXPECT_EQ(done.text, makeError(errors::SerialPrefixTooLong).description);
        }
        EXPECT_EQ(scalar(readBack), before);
    }
}

// Follows user 6 out of team 7 and back in, and checks at each step what RecordReferenced says of
// the team. Team 8 never has a member, so it can be deleted at the end.
TEST_F(AdminRightsTest, ATeamItsUsersNameIsReferencedAndAMemberTakenOutGoesToNoTeam)
{
    sql(QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (7, 'East'), (8, 'Empty')"));
    sql(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                       "VALUES (6, 'TESTHOST', 'spare', 'Spare', 7)"));
    auto mc = managingCenter();
    ASSERT_TRUE(mc);
    ASSERT_EQ(mc->Login(), 0) << mc->ErrInfo().Description().toStdString();
    auto s = session();
    ASSERT_TRUE(s);
    // One member is enough; a team nobody names is free to go.
    EXPECT_EQ(s->RecordReferenced(QStringLiteral("TBLTEAM"), QStringLiteral("7")), 1);
    EXPECT_EQ(s->RecordReferenced(QStringLiteral("TBLTEAM"), QStringLiteral("8")), 0);
    // Taken out of the team, the user stays, in the column's default team.
    EXPECT_EQ(mc->Users()->Update(6, QStringLiteral("F_TEAMID = Default ")), 0) << mc->ErrInfo().Description().toStdString();
    // The stored default is 0, the value that stands for no team; the refused updates below must
    // leave it there.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_TEAMID FROM TBLUSER WHERE F_UID = 6")), QStringLiteral("0"));
    // He was the one member of team 7, so once he has left nothing names the team any more and the
    // answer goes from 1 to 0.
    EXPECT_EQ(s->RecordReferenced(QStringLiteral("TBLTEAM"), QStringLiteral("7")), 0);
    // A team that does not exist is no team to move into; DEFAULT stands only alone, and only
    // where the list may write.
    for (const QString& setList : {QStringLiteral("F_TEAMID= 99"), QStringLiteral("F_TEAMID = DEFAULT + 1"),
                                   QStringLiteral("F_ISDBO = DEFAULT")}) {
        SCOPED_TRACE(setList.toStdString());
        // Any negative result counts as a refusal here; which error is given is not fixed by this
        // test.
        EXPECT_LT(mc->Users()->Update(6, setList), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT F_TEAMID FROM TBLUSER WHERE F_UID = 6")), QStringLiteral("0"));
    }
    // The same kind of update with a team that exists is accepted, so the refusal of 99 was about
    // the missing team and not about the column.
    EXPECT_EQ(mc->Users()->Update(6, QStringLiteral("F_TEAMID= 7")), 0);
    EXPECT_EQ(s->Delete(QStringLiteral("TBLTEAM"), QStringLiteral("F_TEAMID = 8")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLTEAM WHERE F_TEAMID = 8")), QStringLiteral("0"));
}

// Shows which rights open the managing center: any one of the tested administration rights is
// enough, browsing the own company is not, and an inactive user is refused whatever he holds.
TEST_F(AdminRightsTest, WhoSignsInToTheManagingCenter)
{
    // The expected error number also decides the expected result: 0 stands for a sign-in that
    // succeeds, anything else for a Login that returns -1 with that number.
    struct Case {
        const char* name;
        qint32 modules;
        qint32 ownCompany;
        bool active;
        quint32 refusal; // 0: signs in
    };
    for (const Case& c : std::vector<Case>{
             {"no right", 0, kOwnBrowse, true, errors::NoAdministrationRight.number},
             {"audit rules alone", kAuditRules, 0, true, 0},
             {"hand-over alone", kHandOver, 0, true, 0},
             {"the own company's change right alone", 0, kOwnBrowse | kOwnUpdate, true, 0},
             {"user management alone", kUserMng, 0, true, 0},
             {"a deactivated holder of the system authority", kSysAuth, 0, false, kInactiveUser}}) {
        SCOPED_TRACE(c.name);
        // This has to come before the deactivation below, because setRights makes the user active
        // again.
        setRights(c.modules, c.ownCompany);
        if (!c.active) {
            sql(QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 0 WHERE F_UID = %1").arg(kRunner));
            if (m_observator->isLoaded()) {
                // The change to F_ISACTIVE came after the re-read inside setRights, so a loaded
                // state needs to be told a second time.
                ASSERT_TRUE(m_observator->UserListModify(kRunner).ok());
            }
        }
        // A new managing center on a new connection for each case, so that nothing of the previous
        // sign-in carries over.
        auto mc = managingCenter();
        ASSERT_TRUE(mc);
        const qint32 done = mc->Login();
        EXPECT_EQ(done, c.refusal == 0 ? 0 : -1) << mc->ErrInfo().Description().toStdString();
        EXPECT_EQ(mc->Logined(), c.refusal == 0);
        if (c.refusal != 0) {
            EXPECT_EQ(quint32(mc->ErrInfo().Number()), c.refusal);
        }
        // The whole text is compared for this error alone. The text for an inactive user also has
        // a part that is filled in, so it does not equal a fixed wording.
        if (c.refusal == errors::NoAdministrationRight.number) {
            EXPECT_EQ(mc->ErrInfo().Description(), makeError(errors::NoAdministrationRight).description);
        }
        (void)mc->Logout();
    }
}

// Follows one rule assignment from the row to the state that a submission uses: refused values, a
// plain update, a change that is committed and one that is rolled back. Each submission takes a
// report of its own, EP1 to EP3, so that an earlier one cannot influence the next.
TEST_F(AdminRightsTest, AUsersAuditRuleSetThroughTheSessionIsUsedByTheNextSubmission)
{
    sql(QStringLiteral("INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME) VALUES ('R1', 'with auditor'), ('R2', 'no auditor')"));
    sql(QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE) VALUES ('L1', 'R1', 65537), ('L2', 'R2', 65537)"));
    // Only R1 gets an auditor. R2 has a level with nobody on it, and that is what makes it
    // unusable in the refusals below.
    sql(QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_ADTPSNID) VALUES ('A1', 'L1', 131072, 1)"));
    // All three reports name the runner as requester and creator. A single arg() call is enough,
    // since it replaces every %1 in the text.
    sql(QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPREQID, F_CREATORID) VALUES ('EP1', %1, %1), ('EP2', %1, %1), "
                       "('EP3', %1, %1)")
            .arg(kRunner));
    // The right to the audit rules is the only one left to the runner, so the updates and
    // submissions below need no other module right and no own-company cell.
    setRights(kAuditRules, 0);
    auto s = session();
    ASSERT_TRUE(s);
    // Picks the runner's own row for the expense type, the row whose rule decides the expense
    // reports he submits.
    const QString mine = QStringLiteral("F_UID = %1 AND F_RECTYPEIDX = %2").arg(kRunner).arg(observa::ertExpense);
    const auto rule = [&] { return scalar(QStringLiteral("SELECT COALESCE(F_AUDITRULEID, '-') FROM TBLRECAUTH_U WHERE ") + mine); };

    // Refused: another column, an unknown rule, a rule without an auditor, a value that is no literal.
    struct Refusal {
        const char* setList;
        quint32 number;
    };
    // The second list starts with a valid assignment and is still refused as a whole because of
    // the column after it. 'R9' does not exist and 'R2' has no auditor, and both give the same
    // error.
    for (const Refusal& r : std::vector<Refusal>{{"F_ARECAUTH = 0", errors::IllegalAuditRuleSetList.number},
                                                {"F_AUDITRULEID = 'R1', F_ARECAUTH = 0", errors::IllegalAuditRuleSetList.number},
                                                {"F_AUDITRULEID = 'R9'", errors::AuditRuleNotDefined.number},
                                                {"F_AUDITRULEID = 'R2'", errors::AuditRuleNotDefined.number},
                                                {"F_AUDITRULEID = F_AUDITRULEID", errors::IllegalAuditRuleSetList.number}}) {
        EXPECT_EQ(s->Update(QStringLiteral("TBLRECAUTH_U"), QString::fromLatin1(r.setList), {}, mine), -1) << r.setList;
        EXPECT_EQ(quint32(s->ErrInfo().Number()), r.number) << r.setList << ": " << s->ErrInfo().Description().toStdString();
    }
    // Checked once after all five refusals: none of them may have written the rule, not even the
    // list whose first half was valid.
    EXPECT_EQ(rule(), QStringLiteral("-"));

    // Set, then submitted at once under it.
    ASSERT_EQ(s->Update(QStringLiteral("TBLRECAUTH_U"), QStringLiteral("F_AUDITRULEID = 'R1'"), {}, mine), 0)
        << s->ErrInfo().Description().toStdString();
    EXPECT_EQ(rule(), QStringLiteral("R1"));
    // No new sign-in stands between the update and this call, so the submission passes only if the
    // update reached the state as well as the row.
    ASSERT_EQ(s->RequestAuditing(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("EP1")), 0) << s->ErrInfo().Description().toStdString();
    // The report keeps the key of the rule it was submitted under.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_AUDITRULEID FROM TBLEXPNSRPT WHERE F_EPID = 'EP1'")), QStringLiteral("R1"));

    // Cleared inside a client transaction: the state follows at the commit.
    ASSERT_EQ(s->BeginTrans(), 0);
    ASSERT_EQ(s->Update(QStringLiteral("TBLRECAUTH_U"), QStringLiteral("F_AUDITRULEID = Null"), {}, mine), 0)
        << s->ErrInfo().Description().toStdString();
    ASSERT_EQ(s->CommitTrans(), 0);
    EXPECT_EQ(rule(), QStringLiteral("-"));
    // With the rule cleared there is nothing to submit under, so the call fails with NoAuditRule.
    EXPECT_EQ(s->RequestAuditing(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("EP2")), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), errors::NoAuditRule.number) << s->ErrInfo().Description().toStdString();

    // A change rolled back leaves the state as it was.
    ASSERT_EQ(s->BeginTrans(), 0);
    ASSERT_EQ(s->Update(QStringLiteral("TBLRECAUTH_U"), QStringLiteral("F_AUDITRULEID = 'R1'"), {}, mine), 0);
    ASSERT_EQ(s->RollbackTrans(), 0);
    // Had the rolled-back R1 stayed in the state, this submission would have succeeded although
    // the row holds no rule.
    EXPECT_EQ(s->RequestAuditing(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("EP3")), -1);
    EXPECT_EQ(quint32(s->ErrInfo().Number()), errors::NoAuditRule.number);

    // The rows are the administration's: nobody inserts or deletes them through the session.
    EXPECT_EQ(s->Delete(QStringLiteral("TBLRECAUTH_U"), mine), -1);
    // The refused delete must leave the runner's row for this type in place.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLRECAUTH_U WHERE ") + mine), QStringLiteral("1"));
}

// The system authority is a guarded bit: a holder of user rights may change other bits of a user's
// word, but a change that adds or removes this one is refused unless the caller holds it himself.
TEST_F(AdminRightsTest, OnlyTheSystemAuthorityGrantsOrRevokesIt)
{
    auto mc = managingCenter();
    ASSERT_TRUE(mc);
    ASSERT_EQ(mc->Login(), 0);
    // Reads a user's own module word from the database as text, to be compared with the expected
    // number.
    const auto word = [&](qint32 uid) { return scalar(QStringLiteral("SELECT F_AMODULEAUTH FROM TBLUSER WHERE F_UID = %1").arg(uid)); };

    setRights(kSysAuth, 0);
    // The call sets the whole word and does not add to it, which is why the value read back equals
    // the argument.
    ASSERT_EQ(mc->Users()->SetAdditionalModuleAuthorities(3, kUserRights), 0) << mc->ErrInfo().Description().toStdString();
    EXPECT_EQ(word(3), QString::number(kUserRights));

    setRights(kUserRights, 0);
    // The refusal covers the whole word. The part the runner could have given is not written
    // either, so user 3 keeps exactly kUserRights.
    EXPECT_EQ(mc->Users()->SetAdditionalModuleAuthorities(3, kUserRights | kSysAuth), -1);
    EXPECT_EQ(quint32(mc->ErrInfo().Number()), errors::GuardedUserAuthority.number);
    EXPECT_EQ(word(3), QString::number(kUserRights));
    // SetUp gave user 1 the system authority, so a word of 0 would take it from her; revoking is
    // guarded in the same way as granting.
    EXPECT_EQ(mc->Users()->SetAdditionalModuleAuthorities(1, 0), -1);
    EXPECT_EQ(quint32(mc->ErrInfo().Number()), errors::GuardedUserAuthority.number);
    EXPECT_EQ(word(1), QString::number(kSysAuth));
    // What is not guarded, user rights change.
    EXPECT_EQ(mc->Users()->SetAdditionalModuleAuthorities(3, kUserRights | 0x20), 0) << mc->ErrInfo().Description().toStdString();
}

// The administrator's rights changed where this server's copy does not follow them on its own:
// through another data server of the database (a state object of its own, as that server holds),
// by his own word or by his role's, or written straight into the rows with the state number raised
// as another server raises it. His next administration call through this server decides on the
// rights as they stand then, with no data session in between: taken away, the write is refused and
// changes nothing; given back, the next write passes. So does his activity.
TEST_F(AdminRightsTest, RightsChangedElsewhereDecideTheNextAdministrationCall)
{
    constexpr qint32 kRole = 8;
    // 0x7DFFFFFF, all module rights but the one that the tested write needs. A refusal then comes
    // from that single bit.
    constexpr qint32 kOthers = kEveryModule & ~kUserRights;
    sql(QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME, F_RMODULEAUTH) VALUES (%1, 'rights', %2)").arg(kRole).arg(kUserRights));
    // Alice administers through the other server.
    sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = %2").arg(kSysAuth | kUserRights).arg(kAlice));
    auto other = m_fixture.makeObservator();
    // This managing center is called directly in the process and has a state object of its own, so
    // it behaves as another server on the same database. Alice needs both rights she was given:
    // the words written for the runner contain the guarded system authority bit, and deactivating
    // him needs the user rights.
    datahost::ManagingCenter elsewhere(CallerIdentity{CallerIdentity::Kind::Local, kDomain, QStringLiteral("alice")},
                                       [other] { return other; });
    ASSERT_EQ(elsewhere.Login(), 0) << elsewhere.ErrInfo()->Description().toStdString();
    const auto ownWord = [&](qint32 word) {
        return elsewhere.Users()->SetAdditionalModuleAuthorities(kRunner, word) == 0;
    };
    // Changes the word of the role and not of the user, so the runner's rights change although his
    // own word stays as it is.
    const auto roleWord = [&](qint32 word) {
        return elsewhere.Roles()->SetModuleAuthorities(kRole, word) == 0;
    };
    // Writes the word first and raises the number second, so a server that sees the new number
    // finds the new word already there. If the first statement fails, the second is not run and
    // the number stays.
    const auto byHand = [&](qint32 word) {
        auto c = m_fixture.connect();
        return c && c->execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = %2").arg(word).arg(kRunner)).ok()
               && c->execute(QStringLiteral("UPDATE SYSTBLSTATEVERSION SET F_VERSION = F_VERSION + 1 WHERE F_KEY = 1")).ok();
    };
    // One way of changing the runner's rights out of this server's sight. The set function takes
    // the new word, of the user or of his role, and tells whether it was written.
    struct Case {
        const char* name;
        bool throughRole; // the runner holds the right by his role, not by his own word
        std::function<bool(qint32)> set;
    };
    const Case cases[] = {
        {"his own word through another server", false, ownWord},
        {"his role's word through another server", true, roleWord},
        {"his own word in the rows, the number raised", false, byHand},
    };
    // Bob's stored word for record type 1, the value that the tested write changes.
    const auto records = [&] {
        return scalar(QStringLiteral("SELECT F_ARECAUTH FROM TBLRECAUTH_U WHERE F_UID = %1 AND F_RECTYPEIDX = 1").arg(kBob))
            .toStdString();
    };
    // Bit 0x100 is flipped before each write, so the value sent always differs from the stored one
    // and a refused write that went through would be seen. In each case 0x107 is written, 0x7 is
    // refused, and 0x7 is written once the right is back.
    qint32 written = 0x7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The runner holds the right as the case gives it, and this server's copy knows it.
        sql(QStringLiteral("UPDATE TBLROLE SET F_RMODULEAUTH = %1 WHERE F_RMASK = %2").arg(kUserRights).arg(kRole));
        // In the role case the runner's own word lacks the user rights and the role supplies them;
        // in the others his own word holds everything and he has no role. Either way he starts
        // with the same rights, and the case's set function can take away the right under test.
        sql(QStringLiteral("UPDATE TBLUSER SET F_UROLES = %1, F_RMODULEAUTH = %2, F_AMODULEAUTH = %3 WHERE F_UID = %4")
                .arg(c.throughRole ? kRole : 0)
                .arg(c.throughRole ? kUserRights : 0)
                .arg(c.throughRole ? kOthers : kEveryModule)
                .arg(kRunner));
        if (m_observator->isLoaded()) {
            ASSERT_TRUE(m_observator->UserListModify(kRunner).ok());
        }
        auto mc = managingCenter();
        ASSERT_TRUE(mc);
        ASSERT_EQ(mc->Login(), 0) << mc->ErrInfo().Description().toStdString();
        written ^= 0x100;
        // This write has to pass first. It shows that this server knows the right, so the refusal
        // after the change cannot come from a state that never had it.
        ASSERT_EQ(mc->Users()->SetAdditionalRecordAuthorities(kBob, 1, written), 0) << mc->ErrInfo().Description().toStdString();
        ASSERT_EQ(records(), std::to_string(written));

        // A role gives just the one right, so its word goes to 0; the user's own word loses that
        // single bit and keeps the rest.
        ASSERT_TRUE(c.set(c.throughRole ? 0 : kOthers)) << elsewhere.ErrInfo()->Description().toStdString();
        // Starts at -1, which is none of the expected words, so a call that left it unset would be
        // noticed.
        qint32 word = -1;
        EXPECT_EQ(mc->Users()->GetModuleAuthorities(kRunner, word), 0) << mc->ErrInfo().Description().toStdString();
        // The same value fits all the cases: without the right under test, the role case is left
        // with the runner's own word kOthers, and the other two were set to exactly that.
        EXPECT_EQ(word, kOthers) << "the word read is the one written elsewhere";
        EXPECT_EQ(mc->Users()->SetAdditionalRecordAuthorities(kBob, 1, written ^ 0x100), -1) << "taken away";
        EXPECT_EQ(quint32(mc->ErrInfo().Number()), errors::NoAuthorityRight.number) << mc->ErrInfo().Description().toStdString();
        EXPECT_EQ(records(), std::to_string(written));

        // The right comes back the way it was taken, and the managing center is still the one
        // signed in before the change.
        ASSERT_TRUE(c.set(c.throughRole ? kUserRights : kEveryModule)) << elsewhere.ErrInfo()->Description().toStdString();
        written ^= 0x100;
        EXPECT_EQ(mc->Users()->SetAdditionalRecordAuthorities(kBob, 1, written), 0)
            << "given back: " << mc->ErrInfo().Description().toStdString();
        EXPECT_EQ(records(), std::to_string(written));
        EXPECT_EQ(mc->Logout(), 0);
    }

    // Made inactive through the other server, he is refused as a data session would refuse him;
    // made active again, he writes again.
    auto mc = managingCenter();
    ASSERT_TRUE(mc);
    ASSERT_EQ(mc->Login(), 0) << mc->ErrInfo().Description().toStdString();
    // After the last case the runner holds every right by his own word, so the refusal below is
    // due to his being inactive and to nothing else.
    ASSERT_EQ(elsewhere.Users()->Deactivate(kRunner), 0) << elsewhere.ErrInfo()->Description().toStdString();
    EXPECT_EQ(mc->Users()->SetAdditionalRecordAuthorities(kBob, 1, written ^ 0x100), -1) << "inactive";
    EXPECT_EQ(quint32(mc->ErrInfo().Number()), kInactiveUser) << mc->ErrInfo().Description().toStdString();
    EXPECT_TRUE(mc->ErrInfo().Description().endsWith(QStringLiteral(" is not an active user account.")));
    // A % left in the text would mean that a place in the message was not filled in.
    EXPECT_FALSE(mc->ErrInfo().Description().contains(u'%')) << mc->ErrInfo().Description().toStdString();
    EXPECT_EQ(records(), std::to_string(written));
    ASSERT_EQ(elsewhere.Users()->Activate(kRunner), 0) << elsewhere.ErrInfo()->Description().toStdString();
    // The same value that was refused a moment ago is accepted now, still without a new sign-in.
    EXPECT_EQ(mc->Users()->SetAdditionalRecordAuthorities(kBob, 1, written ^ 0x100), 0) << mc->ErrInfo().Description().toStdString();
    EXPECT_EQ(records(), std::to_string(written ^ 0x100));
}

// Over TLS the managing center asks the password as the data session does (wrong tries counted and
// the third ending the connection's chances), and each call still asks its right.
TEST(RemoteManagingCenter, LogsInWithThePasswordAndChecksEachCall)
{
    // The certificate is made by an outside program, so without it the test is skipped and not
    // failed.
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        GTEST_SKIP() << "the openssl program is not installed, so no test certificate can be made";
    DataHostFixture fixture;
    ASSERT_TRUE(fixture.ok()) << fixture.error().description.toStdString();
    auto db = fixture.connect();
    ASSERT_TRUE(db->execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(kSysAuth)).ok());
    // The audit rules are all that user 3, who signs in below as carol, may manage. It is enough
    // to sign in, and it leaves the calls for other rights to be refused.
    ASSERT_TRUE(db->execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 3").arg(kAuditRules)).ok());
    // This rule has no nodes at all. The managing center's SetAuditRule takes it nevertheless,
    // unlike an update of F_AUDITRULEID through a data session, which asks for an auditor.
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME) VALUES ('R1', 'one')")).ok());
    const QString cert = fixture.serverCertificate();
    ASSERT_TRUE(fixture.makeServerCertificate(openssl, QStringLiteral("127.0.0.1")));
    auto observator = fixture.makeObservator();
    DataHostServer server([observator] { return observator; });
    ASSERT_TRUE(fixture.startServer(server, true).ok());
    // Opens a new TLS connection at each call. The password tries are counted per connection, so
    // the wrong guesses below do not touch the one carol has signed in on.
    const auto remote = [&] {
        auto client = std::make_shared<rpc::RpcClient>();
        const Status connected = client->connectTls(QStringLiteral("127.0.0.1"), server.tlsPort(),
                                                    rpc::TlsClientSettings{cert, true});
        EXPECT_TRUE(connected.ok()) << connected.error().description.toStdString();
        auto made = proxy::ManagingCenter::create(client);
        EXPECT_TRUE(made.ok()) << made.error().description.toStdString();
        return std::move(made).value();
    };

    auto carol = remote();
    ASSERT_EQ(carol->Login(QStringLiteral("carol"), kCarolPassword), 0) << carol->ErrInfo().Description().toStdString();
    EXPECT_TRUE(carol->Logined());
    auto users = carol->Users();
    ASSERT_TRUE(users);
    EXPECT_EQ(users->SetAuditRule(3, 12, QStringLiteral("R1")), 0) << carol->ErrInfo().Description().toStdString();
    EXPECT_EQ(fixture.scalar(QStringLiteral("SELECT F_AUDITRULEID FROM TBLRECAUTH_U WHERE F_UID = 3 AND F_RECTYPEIDX = 12")),
              QStringLiteral("R1"));
    // Signing in with the password does not open the other calls: this one needs the user rights,
    // which carol lacks, and user 2 stays active.
    EXPECT_EQ(users->Deactivate(2), -1);
    EXPECT_EQ(quint32(carol->ErrInfo().Number()), errors::NoAuthorityRight.number);
    EXPECT_EQ(fixture.scalar(QStringLiteral("SELECT F_ISACTIVE + 0 FROM TBLUSER WHERE F_UID = 2")), QStringLiteral("1"));
    EXPECT_EQ(carol->Logout(), 0);

    auto guessing = remote();
    // Over TLS a sign-in without name and password is refused. It does not count as a try, since
    // the two WrongPassword answers still come before TooManyTries.
    EXPECT_EQ(guessing->Login(), -1);
    // The third wrong password is answered with TooManyTries and no longer with WrongPassword.
    for (const quint32 number : {errors::WrongPassword.number, errors::WrongPassword.number, errors::TooManyTries.number}) {
        EXPECT_EQ(guessing->Login(QStringLiteral("carol"), QStringLiteral("guess")), -1);
        EXPECT_EQ(quint32(guessing->ErrInfo().Number()), number) << guessing->ErrInfo().Description().toStdString();
    }
    // Even the right password is refused now. The limit belongs to the connection, so a correct
    // guess after the third try gains nothing.
    EXPECT_EQ(guessing->Login(QStringLiteral("carol"), kCarolPassword), -1) << "the connection's tries are spent";
    EXPECT_FALSE(guessing->Logined());
    server.close();
}

} // namespace

// Qt expects one application object that lives as long as the code using it, and gtest's stock
// main makes none. It is created before gtest reads its own options from the same arguments, and
// it outlasts the tests.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
