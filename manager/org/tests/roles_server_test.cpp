// The roles screen over a data server in the test's process, through the program's proxies: the
// role list opens by bit on the role last current, adds, describes, renames and deletes roles (the
// members named first), refuses a 32nd role and a role without a name; the member list follows the
// role and the user filter, adds picked users (one, or several at once), removes one, writes the
// user's fields and team only for a holder of user management, and reads the role's stamps back.
// A signed-in user without the rights has the same calls refused with the server's own text.
#include "frmroleuser.h"
#include "roleadmin.h"
#include "roleblock.h"

#include "frmpickuser.h"
#include "useradmin.h"

#include "../../app/tests/fakesession.h"
#include "navigationstate.h"
#include "sessionproxies.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "grid.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include "datahosterrors.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "rpcclient.h"
#include "tobservator.h"

#include <QTest>

#include <gtest/gtest.h>

namespace qv::manager::org {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datahost::test::DataHostFixture;
using manager::testing::BoxRecorder;

// The id of the user the sessions sign in as. setModules changes this user's rights, and roles
// added by the tests carry this id as their creator.
constexpr qint32 kRunner = 5;
// Module rights are single bits and are joined with |: kUsers | kRights is 0x3000000. The tests
// combine them to show which right opens which part of the screen.
constexpr qint32 kSysAuth = 0x40000000;
constexpr qint32 kUsers = 0x1000000;
constexpr qint32 kRights = 0x2000000;
// The masks of the three roles that SetUp inserts, one bit each. The next free bits are 8 and 16,
// which the test of new roles expects.
constexpr qint32 kSales = 1;
constexpr qint32 kSupport = 2;
constexpr qint32 kManagers = 4;

// Forwards to the program's port and writes every role call to a log.
class RecordingRoles final : public RoleAdminPort {
public:
    // Takes over the program's port, so the wrapped port lives exactly as long as the recorder.
    explicit RecordingRoles(std::unique_ptr<RoleAdminPort> inner) : m_inner(std::move(inner)) {}
    // Wraps the roles object that the program's port hands out, so its calls land in the same log
    // as the membership calls.
    class Roles final : public SysRolesPort {
    public:
        // Keeps a plain reference to the recorder for its log, so an object from Roles() must not
        // be used after the recorder is gone.
        Roles(RecordingRoles& owner, std::shared_ptr<SysRolesPort> inner) : m(owner), m_inner(std::move(inner)) {}
        qint32 Add(qint32& RoleMask, const QString& RoleName) override
        {
            // Logged before the call is forwarded, so a call the server refuses is in the log as
            // well. The name arrives already quoted: Buyer's desk is logged as Add('Buyer''s
            // desk').
            m.log << QStringLiteral("Add(%1)").arg(RoleName);
            return m_inner->Add(RoleMask, RoleName);
        }
        qint32 Update(qint32 RoleMask, const QString& SetList) override
        {
            // The SET list is put in last, so a percent sign inside it is not taken for a place to
            // fill.
            m.log << QStringLiteral("Update(%1, %2)").arg(RoleMask).arg(SetList);
            return m_inner->Update(RoleMask, SetList);
        }
        qint32 Delete(qint32 RoleMask) override
        {
            m.log << QStringLiteral("Delete(%1)").arg(RoleMask);
            return m_inner->Delete(RoleMask);
        }

    private:
        RecordingRoles& m;
        std::shared_ptr<SysRolesPort> m_inner;
    };
    std::shared_ptr<SysRolesPort> Roles() override
    {
        // A null answer is passed on as null, not wrapped, so the caller still sees that there is
        // no roles object and can ask errInfo.
        auto inner = m_inner->Roles();
        // The word class is needed here: inside the recorder the method Roles hides the nested
        // class of the same name.
        return inner ? std::make_shared<class Roles>(*this, std::move(inner)) : nullptr;
    }
    qint32 AddToRole(qint32 UID, qint32 RoleMask) override
    {
        log << QStringLiteral("AddToRole(%1, %2)").arg(UID).arg(RoleMask);
        return m_inner->AddToRole(UID, RoleMask);
    }
    qint32 RemoveFromRole(qint32 UID, qint32 RoleMask) override
    {
        log << QStringLiteral("RemoveFromRole(%1, %2)").arg(UID).arg(RoleMask);
        return m_inner->RemoveFromRole(UID, RoleMask);
    }
    ErrorInfo errInfo() override { return m_inner->errInfo(); }
    // Public, because tests compare and clear it and RecordingUsers writes to it as well. One list
    // for both ports is what lets a test check the order of a user update and a role call.
    QStringList log;

private:
    std::unique_ptr<RoleAdminPort> m_inner;
};

// Forwards to the program's users port and writes every users call to the same log.
class RecordingUsers final : public users::UserAdminPort {
public:
    // The log belongs to the RecordingRoles object, which therefore has to outlive this one. The
    // fixture declares m_roles before m_users, so at the end the users port is destroyed first.
    RecordingUsers(std::unique_ptr<users::UserAdminPort> inner, QStringList& log)
        : m_inner(std::move(inner)), m_log(log)
    {
    }
    class Users final : public users::SysUsersPort {
    public:
        Users(QStringList& log, std::shared_ptr<users::SysUsersPort> inner) : m_log(log), m_inner(std::move(inner)) {}
        qint32 Add(qint32& UID, const QString& NTDomain, const QString& LoginName) override
        {
            // The prefix keeps this entry apart from the role port's own Add in the shared log.
            m_log << QStringLiteral("Users.Add(%1, %2)").arg(NTDomain, LoginName);
            return m_inner->Add(UID, NTDomain, LoginName);
        }
        qint32 Update(qint32 UID, const QString& SetList) override
        {
            m_log << QStringLiteral("Users.Update(%1, %2)").arg(UID).arg(SetList);
            return m_inner->Update(UID, SetList);
        }
        // Rename and the three calls after it pass through without an entry, so a comparison of
        // the log says nothing about them.
        qint32 Rename(qint32 UID, const QString& D, const QString& L) override { return m_inner->Rename(UID, D, L); }
        qint32 Activate(qint32 UID) override { return m_inner->Activate(UID); }
        qint32 Deactivate(qint32 UID) override { return m_inner->Deactivate(UID); }
        qint32 Delete(qint32 UID) override { return m_inner->Delete(UID); }

    private:
        QStringList& m_log;
        std::shared_ptr<users::SysUsersPort> m_inner;
    };
    qint32 Domains(QList<users::NTDomain>& d) override { return m_inner->Domains(d); }
    qint32 DomainUsers(const QString& d, bool l, QList<users::NTAccount>& a) override
    {
        return m_inner->DomainUsers(d, l, a);
    }
    // Answered here and not forwarded: each account counts as enabled, whatever the machine
    // running the test knows about it.
    qint32 UserStatus(const QString& DomainName, const QString& UserName, bool& Disabled) override
    {
        m_log << QStringLiteral("UserStatus(%1, %2)").arg(DomainName, UserName);
        Disabled = false;
        return 0; // the test's accounts are no accounts of this machine
    }
    std::shared_ptr<users::SysUsersPort> Users() override
    {
        auto inner = m_inner->Users();
        return inner ? std::make_shared<class Users>(m_log, std::move(inner)) : nullptr;
    }
    ErrorInfo errInfo() override { return m_inner->errInfo(); }

private:
    std::unique_ptr<users::UserAdminPort> m_inner;
    QStringList& m_log;
};

// Holds server, sessions and screen of one test. SetUp prepares the data and starts the server
// without signing anybody in. A test then calls open for a screen with given rights, or signIn
// when it needs the ports alone. The recorders, the boxes and db show what was sent, what was
// asked and what the database holds afterwards.
class RolesOnTheServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare captions and questions word for word, so the language must not depend
        // on the machine.
        text::setLanguageOverride(text::Language::English);
        // A failed ASSERT in SetUp skips the test body but not TearDown, which is why TearDown has
        // to cope with a server that was never created.
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QString::number(kRunner))));
        // Alice keeps the system authority that an administration write leaves with someone.
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(kSysAuth)));
        // A user whose team matches no team row holds the first role too (no user 0 can exist, and
        // a team id is a key: only a user without a team id matches none).
        ASSERT_TRUE(m_fixture.execute(QStringLiteral(
            "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) VALUES "
            "(6, 'TESTHOST', 'ghost', 'Ghost', NULL)")));
        // Inserted out of bit order, 4 before 1 and 2, so that a list reading 1, 2, 4 proves the
        // sorting. One role has a description and two have none, to cover both forms.
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME, F_RDESCRIPT) VALUES "
                                                     "(4, 'Managers', NULL), (1, 'Sales', 'Front desk'), "
                                                     "(2, 'Support', NULL)")));
        // Users 1, 4 and 6 hold Sales alone, and user 2 holds Sales and Support (1 + 2 = 3). Users
        // 3 and 5 hold nothing and are free to be picked, and Managers has no member at all.
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_UROLES = CASE F_UID WHEN 1 THEN 1 "
                                                     "WHEN 2 THEN 3 WHEN 4 THEN 1 WHEN 6 THEN 1 ELSE 0 END")));
        m_observator = m_fixture.makeObservator();
        // The server gets the one observator that the fixture also keeps, so setModules can reach
        // the user list the server works with.
        m_server = std::make_unique<datahost::DataHostServer>([o = m_observator] { return o; });
        ASSERT_TRUE(m_fixture.startServer(*m_server).ok());
        // Questions are answered from a queue filled by the test and are recorded, so no dialog
        // waits for a user.
        m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
        m_scopedBoxes = std::make_unique<ui::ScopedMessageBoxPort>(m_boxes);
    }
    void TearDown() override
    {
        // The screen goes first, while its sessions, the box port and the server are still there;
        // the server is closed after that. The sessions themselves follow as members of the
        // fixture.
        m_screen.reset();
        m_scopedBoxes.reset();
        if (m_server)
            m_server->close();
        // The override is global to the process and would otherwise carry over into tests that run
        // later.
        text::setLanguageOverride(std::nullopt);
    }

    // Gives the signed-in user exactly these module rights. The other two columns are set to 0 so
    // that no right reaches him by another way, which would make the cases without a right
    // meaningless.
    void setModules(qint32 modules)
    {
        ASSERT_TRUE(m_fixture.execute(
            QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_ISDBO = 0 WHERE F_UID = %2")
                .arg(modules)
                .arg(kRunner)));
        // The update above goes straight to the database, past the server. A user list that is
        // already loaded has to be told about the changed user, or a second sign-in in the same
        // test would meet the old rights.
        if (m_observator->isLoaded()) {
            ASSERT_TRUE(m_observator->UserListModify(kRunner).ok());
        }
    }
    // Each call opens a connection of its own, so the data session and the managing session don't
    // share one. The check is an EXPECT because ASSERT can't be used in a function that returns a
    // value.
    std::shared_ptr<rpc::RpcClient> connection()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        EXPECT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        return client;
    }
    // Both sessions signed in with these rights, the ports over them.
    void signIn(qint32 modules)
    {
        // Comes before both logins, so that the sessions start with the new rights. A failed
        // ASSERT inside it ends only setModules; signIn still goes on.
        setModules(modules);
        auto data = proxy::DataCenter::create(connection());
        ASSERT_TRUE(data.ok());
        m_data = dataPortOver(std::move(data).value());
        ASSERT_EQ(m_data->Login(), 0) << m_data->errInfo().description.toStdString();
        // Read after the login has succeeded; the screen and the user picker both get this object
        // to decide what they allow.
        m_rights = m_data->MyInfo();
        auto managing = proxy::ManagingCenter::create(connection());
        ASSERT_TRUE(managing.ok());
        m_managing = std::move(managing).value();
        ASSERT_EQ(m_managing->Login(), 0) << m_managing->ErrInfo().Description().toStdString();
        // Works on the data center of m_data. In the fixture m_frames is declared later than
        // m_data and is therefore destroyed earlier.
        m_frames = framePortOver(*m_data->dataCenter());
        // A new recorder comes with an empty log, so each sign-in starts counting calls from
        // nothing.
        m_roles = std::make_unique<RecordingRoles>(roleAdminPortOver(*m_managing));
        m_users = std::make_unique<RecordingUsers>(users::userAdminPortOver(*m_managing), m_roles->log);
    }
    // The screen over the sessions; picks choose the users of these logins in the user picker.
    void open(qint32 modules)
    {
        signIn(modules);
        // The session points to the fixture's own ports. Another open replaces those ports, which
        // is why the tests drop or move the old screen before they open again. The two callbacks
        // take the place of the picker window and the pop-up list.
        RoleUserSession session{*m_data, *m_frames, *m_roles, *m_users, m_rights.get(), m_navigation, nullptr,
                                [this](ClsRecordset& rs) { pick(rs); },
                                [this](const QString& routine, const QString& field, const Variant& value,
                                       const QString& list) {
                                    // The pop-up is only noted, as routine|field|value|list, and
                                    // no value is chosen; a test that needs a choice writes it
                                    // into the row itself.
                                    m_popups << routine + u'|' + field + u'|' + value.displayText() + u'|' + list;
                                }};
        m_screen = std::make_unique<frmRoleUser>(session);
        m_screen->resize(1000, 600);
    }
    // Plays the user in the picker. The screen calls it with the member list when a new member row
    // is begun. A hook set by the test goes first; without hook and picks it returns with nothing
    // done, as when the window is closed.
    void pick(ClsRecordset& rs)
    {
        if (m_pickHook) {
            m_pickHook(rs);
            return;
        }
        if (m_picks.isEmpty())
            return; // closed without a pick
        users::PickUserSession session{*m_data, *m_users, m_rights.get(), m_navigation, {}, nullptr};
        users::frmPickUser picker(session);
        // The real picker form is used here: it gets the member list as its parent and is switched
        // to the style for role members before its own list is read.
        picker.rsParent = &rs;
        picker.LoadRoleUserStyle();
        ClsRecordset* list = picker.rsSalePick();
        const QStringList logins = m_picks;
        // Rows count from 1, so the last one is Rows() itself.
        for (qint32 row = 1; row <= list->Rows(); ++row) {
            const QString login = list->Item(QStringLiteral("F_ULOGINNAME"))->GetValue(row).displayText();
            if (!logins.contains(login))
                continue;
            // One login is picked by making its row current, several by marking each row as a
            // click with Ctrl does. The tests need both ways: a single pick leaves a pending row
            // to save, several are saved at once.
            if (logins.size() == 1)
                list->setAbsolutePosition(row);
            else
                (void)list->SysSetMutliSelectRows(true, row, datasource::Enum_SelectRow::Ctrl);
        }
        EXPECT_TRUE(picker.Pick());
    }

    ClsRecordset& roles() const { return *m_screen->rsSaleRoleList(); }
    ClsRecordset& members() const { return *m_screen->rsSaleRoleUserList(); }
    // Row 0, the default, reads the current row; numbers from 1 name a row of the list.
    static Variant value(ClsRecordset& rs, const char* field, qint32 row = 0)
    {
        return rs.Item(QString::fromLatin1(field))->GetValue(row);
    }
    // The texts come in the list's own row order, so comparing them checks the sorting together
    // with the content.
    static QStringList column(ClsRecordset& rs, const char* field)
    {
        QStringList out;
        for (qint32 row = 1; row <= rs.Rows(); ++row)
            out << value(rs, field, row).displayText();
        return out;
    }
    // A failed ASSERT leaves only this helper. The test is marked as failed but continues on the
    // role that was current before.
    void moveToRole(qint32 mask) { ASSERT_TRUE(m_screen->roleBlock().SeekRole(mask)); }
    // Runs a query and gives its rows as one text: fields are joined by a slash, rows by a comma,
    // and NULL reads <null>. Two users with ids and masks come out as "1/5,2/7".
    QString db(const QString& sql) { return m_fixture.rows(sql); }
    QString roleMasks() { return db(QStringLiteral("SELECT F_UID, F_UROLES FROM TBLUSER ORDER BY F_UID")); }
    // Covers the error boxes collected in m_errors. Questions to the user are recorded apart from
    // them, in m_boxes.
    QStringList errors() const
    {
        QStringList out;
        for (const auto& box : m_errors.shown)
            out << box.caption + QStringLiteral(" | ") + box.description;
        return out;
    }

    DataHostFixture m_fixture;
    // Keeps objects of different types alive until the fixture ends. A shared_ptr<void> made from
    // a typed pointer still destroys its object with the right type.
    std::vector<std::shared_ptr<void>> m_kept;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<DataPort> m_data;
    std::shared_ptr<RightsPort> m_rights;
    std::unique_ptr<proxy::ManagingCenter> m_managing;
    std::unique_ptr<FramePort> m_frames;
    std::unique_ptr<RecordingRoles> m_roles;
    std::unique_ptr<RecordingUsers> m_users;
    // Lives through several opens of one test, so it can carry the current role and the user
    // filter from one screen to the next.
    NavigationState m_navigation;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes;
    std::unique_ptr<ui::ScopedMessageBoxPort> m_scopedBoxes;
    BoxRecorder m_errors;
    QStringList m_picks;
    // When set, it replaces the picker completely and m_picks is not looked at.
    std::function<void(ClsRecordset&)> m_pickHook;
    QStringList m_popups;
    // Declared last and so destroyed first, ahead of the ports it works with.
    std::unique_ptr<frmRoleUser> m_screen;
};

// The role to open on comes from g_CurrentRoleMask, and moving to another role writes it back. The
// first part starts on a role that exists, the second on one that doesn't.
TEST_F(RolesOnTheServer, TheRoleListOpensByBitOnTheRoleLastCurrent)
{
    m_navigation.g_CurrentRoleMask = kSupport;
    open(kUsers | kRights);
    EXPECT_EQ(column(roles(), "F_RNAME"), (QStringList{"Sales", "Support", "Managers"}));
    EXPECT_EQ(value(roles(), "F_RMASK").toLong().value(), kSupport);
    // Only bob's mask, 3, contains the Support bit 2, so this also shows that the member list was
    // read for the restored role and not for the first row.
    EXPECT_EQ(column(members(), "F_ULOGINNAME"), QStringList{"bob"});
    EXPECT_EQ(m_screen->gridRoleList()->Caption(), QStringLiteral("Roles"));
    EXPECT_EQ(m_screen->gridRoleUserList()->Caption(), QStringLiteral("Users Of Role"));
    m_screen.reset();

    m_navigation.g_CurrentRoleMask = 64; // a role since deleted
    open(kUsers | kRights);
    // No role has the bit 64, so the list stays on its first row, Sales.
    EXPECT_EQ(value(roles(), "F_RMASK").toLong().value(), kSales);
    moveToRole(kManagers);
    // Moving the row has two effects, checked one after the other: the navigation state takes the
    // new role, and the member list is read again, empty here because nobody is a manager.
    EXPECT_EQ(m_navigation.g_CurrentRoleMask, kManagers);
    EXPECT_EQ(members().Rows(), 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// Ghost holds Sales too but is missing from all three results: the member query joins users to
// teams, and a NULL team id equals no team's id. Dave is the inactive member, so he appears for
// filter 0 and for filter 2.
TEST_F(RolesOnTheServer, TheMemberListFollowsTheFilterAndListsNoTeamlessUser)
{
    open(kUsers | kRights);
    const struct {
        qint32 mode;
        QStringList logins;
    } cases[] = {{0, {"alice", "bob", "dave"}}, {1, {"alice", "bob"}}, {2, {"dave"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Changing the filter alone does nothing to the list; UserShowRefresh reads it again with
        // the new value.
        m_navigation.g_UserShowMode = c.mode;
        m_screen->UserShowRefresh();
        EXPECT_EQ(column(members(), "F_ULOGINNAME"), c.logins);
    }
    // The loop ends on filter 2, so the list holds dave alone. His team id does match a team row,
    // the one shown as "(No team)", which is why he is listed and ghost is not.
    EXPECT_EQ(column(members(), "TEAMNAME"), QStringList{"(No team)"});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// Two rights act independently. kRights decides whether rows of both grids may be added, changed
// and deleted; kUsers decides whether the members' own fields may be edited. The third case has
// kUsers without kRights, so fields are open while the rows are locked.
TEST_F(RolesOnTheServer, ListsAreReadOnlyWithoutUserRightsAndUserFieldsNeedUserManagement)
{
    const struct {
        qint32 modules;
        bool rows;
        bool fields;
    } cases[] = {{kUsers | kRights, true, true}, {kRights, true, false}, {kUsers | kSysAuth, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modules);
        open(c.modules);
        for (grid::Grid* g : {m_screen->gridRoleList(), m_screen->gridRoleUserList()}) {
            EXPECT_EQ(g->EditAddNew(), c.rows);
            EXPECT_EQ(g->EditDelete(), c.rows);
            EXPECT_EQ(g->EditModify(), c.rows);
            EXPECT_FALSE(g->EditCopy());
        }
        for (const char* field : {"F_USURNAME", "F_UDUTY", "TEAMNAME", "F_TEAMID"})
            EXPECT_EQ(members().Item(QString::fromLatin1(field))->Edit, c.fields) << field;
        // Login and domain identify the account and stay closed with any of the three sets of
        // rights.
        EXPECT_FALSE(members().Item(QStringLiteral("F_ULOGINNAME"))->Edit);
        EXPECT_FALSE(members().Item(QStringLiteral("F_NTDOMAIN"))->Edit);
        m_screen.reset();
    }
}

// Adds two roles, one with a name alone and one with a description, because they take different
// calls. After bits 1, 2 and 4 the server gives 8 and then 16.
TEST_F(RolesOnTheServer, ANewRoleIsAddedWithItsBitAndStampsAndBecomesCurrent)
{
    open(kUsers | kRights);
    // These record calls answer true when they are refused, so ASSERT_FALSE means the step went
    // through.
    ASSERT_FALSE(roles().NewRecord());
    // A role still being entered has no bit yet, so the list must not go on showing the members of
    // the role left before.
    EXPECT_EQ(members().Rows(), 0);
    ASSERT_FALSE(roles().Modify(QStringLiteral("F_RNAME"), Variant::fromString(QStringLiteral("Buyer's desk"))));
    ASSERT_EQ(roles().UpdateRecord(), Enum_EditRecord::E_Succeed) << errors().join(u'\n').toStdString();
    // A name alone needs just the Add; no Update follows.
    EXPECT_EQ(m_roles->log, QStringList{"Add('Buyer''s desk')"});
    // The bit is chosen by the server. Finding it in the row shows that the answer of Add was
    // taken over, and the stamps checked next were read back after it.
    EXPECT_EQ(value(roles(), "F_RMASK").toLong().value(), 8);
    EXPECT_EQ(value(roles(), "F_RNAME").displayText(), QStringLiteral("Buyer's desk"));
    EXPECT_FALSE(value(roles(), "CREATOR_LOGINNAME").isMissing());
    EXPECT_FALSE(value(roles(), "F_CREATTIME").isMissing());
    EXPECT_EQ(m_navigation.g_CurrentRoleMask, 8);
    EXPECT_EQ(db(QStringLiteral("SELECT F_RNAME, F_RDESCRIPT, F_CREATORID FROM TBLROLE WHERE F_RMASK = 8")),
              QStringLiteral("Buyer's desk/<null>/5"));

    m_roles->log.clear();
    ASSERT_FALSE(roles().NewRecord());
    ASSERT_FALSE(roles().Modify(QStringLiteral("F_RNAME"), Variant::fromString(QStringLiteral("Buyers"))));
    ASSERT_FALSE(roles().Modify(QStringLiteral("F_RDESCRIPT"), Variant::fromString(QStringLiteral("Counter's, back"))));
    ASSERT_EQ(roles().UpdateRecord(), Enum_EditRecord::E_Succeed) << errors().join(u'\n').toStdString();
    // Add takes only the name, so a description needs an Update of its own. The clause F_MDFCOUNT
    // - 1 cancels the one that the update adds: 0 - 1 + 1 = 0, and a role just created doesn't
    // count as changed.
    EXPECT_EQ(m_roles->log,
              (QStringList{"Add('Buyers')", "Update(16, F_RDESCRIPT = 'Counter''s, back', F_MDFCOUNT = F_MDFCOUNT - 1)"}));
    EXPECT_EQ(value(roles(), "F_RMASK").toLong().value(), 16);
    EXPECT_EQ(db(QStringLiteral("SELECT F_RNAME, F_RDESCRIPT, F_MDFCOUNT FROM TBLROLE WHERE F_RMASK = 16")),
              QStringLiteral("Buyers/Counter's, back/0"));
    EXPECT_EQ(value(roles(), "F_MDFCOUNT").displayText(), QStringLiteral("0"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// Two refusals at different places: the missing name is stopped by the screen before any call, the
// role beyond the last bit by the server. In both the row stays pending, so the input isn't lost.
TEST_F(RolesOnTheServer, ARoleWithoutANameOrBeyondTheThirtyFirstStaysPending)
{
    open(kUsers | kRights);
    ASSERT_FALSE(roles().NewRecord());
    EXPECT_EQ(roles().UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(errors(), QStringList{"TransactRoleRecord | Role name can't be null !"});
    EXPECT_EQ(roles().EditStatus(), Enum_EditStatus::E_AddNew);
    // An empty log proves that the server was not asked.
    EXPECT_TRUE(m_roles->log.isEmpty());
    (void)roles().UndoRecord();
    m_screen.reset();

    QStringList more;
    // Fills bits 3 to 30, 28 roles, which with the three from SetUp makes 31. Bit 30 is the
    // highest a qint32 holds as a positive number.
    for (int bit = 3; bit < 31; ++bit)
        more << QStringLiteral("(%1, 'Role %2')").arg(1 << bit).arg(bit);
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME) VALUES ") + more.join(u',')));
    // Drops the message of the first part, so that the count of one below means the server's
    // refusal.
    m_errors.shown.clear();
    open(kUsers | kRights);
    ASSERT_EQ(roles().Rows(), 31);
    ASSERT_FALSE(roles().NewRecord());
    ASSERT_FALSE(roles().Modify(QStringLiteral("F_RNAME"), Variant::fromString(QStringLiteral("One too many"))));
    EXPECT_EQ(roles().UpdateRecord(), Enum_EditRecord::E_Defeat);
    ASSERT_EQ(m_errors.shown.size(), 1);
    // Compared with the server's own error text, so the message must arrive at the user unchanged.
    EXPECT_EQ(m_errors.shown[0].description, datahost::makeError(datahost::errors::TooManyRoles).description);
    EXPECT_EQ(roles().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM TBLROLE")), QStringLiteral("31"));
}

// A changed role sends name and description together in one Update, and an emptied description
// goes out as NULL, not as an empty text.
TEST_F(RolesOnTheServer, AChangedRoleSendsItsNameAndDescriptionOrNull)
{
    open(kUsers | kRights);
    ASSERT_FALSE(roles().Modify(QStringLiteral("F_RNAME"), Variant::fromString(QStringLiteral("Sales floor"))));
    // The grid's editor emptied: what it stores is no description.
    ASSERT_FALSE(roles().Modify(QStringLiteral("F_RDESCRIPT"), Variant::fromString(QString())));
    ASSERT_EQ(roles().UpdateRecord(), Enum_EditRecord::E_Succeed) << errors().join(u'\n').toStdString();
    EXPECT_EQ(m_roles->log, QStringList{"Update(1, F_RNAME = 'Sales floor', F_RDESCRIPT = NULL)"});
    // Unlike the save of a new role, this one has no clause that takes the change back, so the
    // count goes from 0 to 1.
    EXPECT_EQ(db(QStringLiteral("SELECT F_RNAME, F_RDESCRIPT, F_MDFCOUNT FROM TBLROLE WHERE F_RMASK = 1")),
              QStringLiteral("Sales floor/<null>/1"));
    EXPECT_EQ(value(roles(), "F_MDFCOUNT").displayText(), QStringLiteral("1"));
    EXPECT_FALSE(value(roles(), "MRMPSN_LOGINNAME").isMissing());

    m_roles->log.clear();
    // The rule for the name holds for an existing role too: the save fails before the port is
    // called.
    ASSERT_FALSE(roles().Modify(QStringLiteral("F_RNAME"), Variant::null()));
    EXPECT_EQ(roles().UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(errors(), QStringList{"TransactRoleRecord | Role name can't be null !"});
    EXPECT_TRUE(m_roles->log.isEmpty());
}

// Runs through four deletions on one screen: refused by the user, without members, with a member,
// and the last role left. The queued answers are used up in order, the first by the question about
// the record and the second by the one about the members.
TEST_F(RolesOnTheServer, DeletingARoleNamesItsMembersAndNoBringsItBack)
{
    open(kUsers | kRights);
    // Sales: alice, bob, dave and ghost hold it.
    m_boxes->enqueueAnswers({ui::MessageAnswer::Ok, ui::MessageAnswer::No});
    ASSERT_FALSE(roles().DeleteRecord());
    // Answering No is no error: the save reports success, but the row is back and nothing was
    // sent.
    EXPECT_EQ(roles().UpdateRecord(), Enum_EditRecord::E_Succeed);
    ASSERT_EQ(m_boxes->records().size(), 2);
    EXPECT_EQ(m_boxes->records()[0].request.text, QStringLiteral("Are you sure you want to delete this record ?"));
    // The names come in the order the server reads them (no order is asked for).
    const QStringList question = m_boxes->records()[1].request.text.split(QStringLiteral("\r\n"));
    // The question has four lines: the heading, the names, a blank line and the question itself.
    ASSERT_EQ(question.size(), 4);
    EXPECT_EQ(question[0], QStringLiteral("The specified role include these members :"));
    QStringList names = question[1].split(QStringLiteral(", "));
    names.sort();
    // Ghost is named here although the member list leaves him out; the question goes by the role
    // bit alone and doesn't depend on a team.
    EXPECT_EQ(names, (QStringList{"alice", "bob", "dave", "ghost"}));
    EXPECT_EQ(question[2], QString());
    EXPECT_EQ(question[3], QStringLiteral("Are you sure you want to delete this role ?"));
    EXPECT_EQ(m_boxes->records()[1].request.buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(column(roles(), "F_RNAME"), (QStringList{"Sales", "Support", "Managers"}));
    EXPECT_TRUE(m_roles->log.isEmpty());

    // The traces add up until the test ends, so a failure further down prints the earlier texts
    // too; the last one names the step.
    SCOPED_TRACE("a role without members asks only the first question");
    m_boxes->clear();
    moveToRole(kManagers);
    m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
    ASSERT_FALSE(roles().DeleteRecord());
    EXPECT_EQ(roles().UpdateRecord(), Enum_EditRecord::E_Succeed) << errors().join(u'\n').toStdString();
    EXPECT_EQ(m_boxes->records().size(), 1);
    // The log was empty after the refused deletion, so this single entry belongs to Managers.
    EXPECT_EQ(m_roles->log, QStringList{"Delete(4)"});
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM TBLROLE WHERE F_RMASK = 4")), QStringLiteral("0"));

    SCOPED_TRACE("a role with members, answered Yes");
    m_boxes->clear();
    moveToRole(kSupport);
    m_boxes->enqueueAnswers({ui::MessageAnswer::Ok, ui::MessageAnswer::Yes});
    ASSERT_FALSE(roles().DeleteRecord());
    EXPECT_EQ(roles().UpdateRecord(), Enum_EditRecord::E_Succeed) << errors().join(u'\n').toStdString();
    // Section 1 is the second line of the question, the one with the names.
    EXPECT_EQ(m_boxes->records()[1].request.text.section(QStringLiteral("\r\n"), 1, 1), QStringLiteral("bob"));
    // Deleting the role also takes its bit from its members: bob goes from 3 to 1 and keeps Sales.
    EXPECT_EQ(db(QStringLiteral("SELECT F_UROLES FROM TBLUSER WHERE F_UID = 2")), QStringLiteral("1"));

    SCOPED_TRACE("the last role goes too");
    moveToRole(kSales);
    m_boxes->clear();
    m_boxes->enqueueAnswers({ui::MessageAnswer::Ok, ui::MessageAnswer::Yes});
    ASSERT_FALSE(roles().DeleteRecord());
    EXPECT_EQ(roles().UpdateRecord(), Enum_EditRecord::E_Succeed) << errors().join(u'\n').toStdString();
    // With no role left both lists have to be empty, without an error from the missing current
    // row.
    EXPECT_EQ(roles().Rows(), 0);
    EXPECT_EQ(members().Rows(), 0);
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM TBLROLE")), QStringLiteral("0"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// Three saves of one picked member: with a team, with team 0, and with a team chosen in the row.
// Each time just the wanted bit is added, and where the change count is checked it rises by one,
// even when two calls are needed.
TEST_F(RolesOnTheServer, APickedMemberJoinsWithHisBitAloneKeepsHisTeamAndCountsOneChange)
{
    open(kUsers | kRights);
    moveToRole(kSupport);
    // Carol is in team 2; her change count moves once for the one save.
    const qint32 before = m_fixture.scalar(QStringLiteral("SELECT F_MDFCOUNT FROM TBLUSER WHERE F_UID = 3")).toInt();
    const QString team = m_fixture.scalar(QStringLiteral("SELECT F_TEAMNAME FROM TBLTEAM WHERE F_TEAMID = 2"));
    m_picks = {"carol"};
    ASSERT_FALSE(members().NewRecord());
    // A single pick fills the blank row and leaves it pending; nothing is sent until UpdateRecord.
    EXPECT_EQ(members().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(value(members(), "F_ULOGINNAME").displayText(), QStringLiteral("carol"));
    ASSERT_EQ(members().UpdateRecord(), Enum_EditRecord::E_Succeed) << errors().join(u'\n').toStdString();
    // No Users.Update is sent, since nothing about the user was changed. This is what keeps his
    // team untouched.
    EXPECT_EQ(m_roles->log, QStringList{"AddToRole(3, 2)"});
    EXPECT_EQ(db(QStringLiteral("SELECT F_UROLES, F_TEAMID, F_MDFCOUNT FROM TBLUSER WHERE F_UID = 3")),
              QStringLiteral("2/2/%1").arg(before + 1));
    // The new member's row shows the team he has.
    EXPECT_EQ(value(members(), "TEAMNAME").displayText(), team);
    EXPECT_FALSE(value(roles(), "F_MDFCOUNT").isMissing());

    SCOPED_TRACE("a member without a team stays without one");
    m_roles->log.clear();
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 0 WHERE F_UID = 5")));
    // The variable holds the login of user 5, the signed-in account itself; the dave of the Sales
    // role is user 4.
    const QString dave = m_fixture.scalar(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = 5"));
    m_picks = {dave};
    ASSERT_FALSE(members().NewRecord());
    ASSERT_EQ(members().UpdateRecord(), Enum_EditRecord::E_Succeed) << errors().join(u'\n').toStdString();
    EXPECT_EQ(m_roles->log, QStringList{"AddToRole(5, 2)"});
    EXPECT_EQ(db(QStringLiteral("SELECT F_UROLES & 2, F_TEAMID FROM TBLUSER WHERE F_UID = 5")), QStringLiteral("2/0"));

    SCOPED_TRACE("a team chosen in the row's team cell is the one written, in the same one change");
    m_roles->log.clear();
    // Takes the bit away again behind the screen's back, and the refresh after it removes him from
    // the member list, so that he can be picked a second time.
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_UROLES = F_UROLES & ~2 WHERE F_UID = 5")));
    m_screen->UserShowRefresh();
    const qint32 daveBefore = m_fixture.scalar(QStringLiteral("SELECT F_MDFCOUNT FROM TBLUSER WHERE F_UID = 5")).toInt();
    m_picks = {dave};
    ASSERT_FALSE(members().NewRecord());
    controls::Rect cell{};
    // Presses the button of the team cell. The request for the pop-up is checked by its recorded
    // text: the value part between the bars is empty, and the statement leaves out team 0.
    m_screen->MemberButton(QStringLiteral("TEAMNAME"), cell);
    EXPECT_EQ(m_popups, QStringList{"ShowPopListID|TEAMNAME||Select F_TEAMID, F_TEAMNAME As TEAMNAME From TblTeam "
                                    "Where F_TEAMID > 0"});
    ASSERT_FALSE(value(members(), "F_UID").isMissing());
    // Writes by hand what a choice in the pop-up would bring. Both columns are needed, because an
    // id without a name is not taken as a team.
    ASSERT_FALSE(members().Modify(QStringLiteral("F_TEAMID"), Variant::fromLong(2)));
    ASSERT_FALSE(members().Modify(QStringLiteral("TEAMNAME"), Variant::fromString(QStringLiteral("Sales"))));
    ASSERT_EQ(members().UpdateRecord(), Enum_EditRecord::E_Succeed) << errors().join(u'\n').toStdString();
    // Two calls this time, the user's fields first. Their Update takes its own count back (- 1 + 1
    // = 0) and AddToRole adds one, so the total is again a single change.
    ASSERT_EQ(m_roles->log.size(), 2);
    EXPECT_TRUE(m_roles->log.first().endsWith(QStringLiteral("F_TEAMID = 2, F_MDFCOUNT = F_MDFCOUNT - 1)")))
        << m_roles->log.join(u'\n').toStdString();
    EXPECT_EQ(db(QStringLiteral("SELECT F_UROLES & 2, F_TEAMID, F_MDFCOUNT FROM TBLUSER WHERE F_UID = 5")),
              QStringLiteral("2/2/%1").arg(daveBefore + 1));
}

// With kRights alone the same pick works, but the user's own fields stay out of reach.
TEST_F(RolesOnTheServer, WithoutUserManagementOnlyTheBitChanges)
{
    open(kRights);
    moveToRole(kSupport);
    m_picks = {"carol"};
    ASSERT_FALSE(members().NewRecord());
    ASSERT_EQ(members().UpdateRecord(), Enum_EditRecord::E_Succeed) << errors().join(u'\n').toStdString();
    EXPECT_EQ(m_roles->log, QStringList{"AddToRole(3, 2)"});
    EXPECT_EQ(db(QStringLiteral("SELECT F_UROLES, F_TEAMID FROM TBLUSER WHERE F_UID = 3")), QStringLiteral("2/2"));

    SCOPED_TRACE("a changed member sends nothing");
    m_roles->log.clear();
    // Called through the RoleBlockHost interface. The member list checked next has to hold carol
    // beside bob.
    static_cast<RoleBlockHost&>(*m_screen).RoleListSaved();
    ASSERT_EQ(column(members(), "F_ULOGINNAME"), (QStringList{"bob", "carol"}));
    // True means refused: the change is turned away at the field, before there is anything to
    // save.
    EXPECT_TRUE(members().Modify(QStringLiteral("F_USURNAME"), Variant::fromString(QStringLiteral("X"))));
    EXPECT_TRUE(m_roles->log.isEmpty());
}

// Several picks don't wait for a save of the row, and a removal touches one bit of one user.
TEST_F(RolesOnTheServer, SeveralPickedJoinAtOnceAndARemovalClearsThatBitOnly)
{
    open(kUsers | kRights);
    moveToRole(kManagers);
    m_picks = {"alice", "bob", "carol"};
    ASSERT_FALSE(members().NewRecord());
    // NewRecord has already sent one call for each picked user, with no UpdateRecord in between;
    // that is why the status checked next is the default one again.
    EXPECT_EQ(m_roles->log, (QStringList{"AddToRole(1, 4)", "AddToRole(2, 4)", "AddToRole(3, 4)"}));
    EXPECT_EQ(members().EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(column(members(), "F_ULOGINNAME"), (QStringList{"alice", "bob", "carol"}));
    // Each user keeps what he had and gains 4: alice 1 + 4 = 5, bob 3 + 4 = 7, carol 0 + 4 = 4.
    EXPECT_EQ(db(QStringLiteral("SELECT F_UID, F_UROLES FROM TBLUSER WHERE F_UID IN (1, 2, 3) ORDER BY F_UID")),
              QStringLiteral("1/5,2/7,3/4"));

    m_roles->log.clear();
    // The second row is bob, as the list checked above shows.
    members().setAbsolutePosition(2);
    m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
    ASSERT_FALSE(members().DeleteRecord());
    ASSERT_EQ(members().UpdateRecord(), Enum_EditRecord::E_Succeed) << errors().join(u'\n').toStdString();
    EXPECT_EQ(m_roles->log, QStringList{"RemoveFromRole(2, 4)"});
    // 7 without 4 is 3, so Sales and Support stay, and his team is unchanged.
    EXPECT_EQ(db(QStringLiteral("SELECT F_UROLES, F_TEAMID FROM TBLUSER WHERE F_UID = 2")), QStringLiteral("3/2"));

    SCOPED_TRACE("closing the picker without a pick takes the blank row back");
    m_picks.clear();
    m_roles->log.clear();
    ASSERT_FALSE(members().NewRecord());
    EXPECT_EQ(members().EditStatus(), Enum_EditStatus::E_Default);
    // Alice and carol remain; a blank row left behind would make it three.
    EXPECT_EQ(members().Rows(), 2);
    EXPECT_TRUE(m_roles->log.isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// The row holds an account that is not yet a user, so its save takes several steps: add the user,
// write his fields, give him the role. The first try is made to fail after the first step, and the
// second must carry on from there instead of adding him again.
TEST_F(RolesOnTheServer, AMemberRowOfAMachineAccountBecomesAUserOnceAndJoinsTheRole)
{
    open(kUsers | kRights);
    moveToRole(kSupport);
    // The picker's "New" row handed over as a machine account, not as a picked user.
    m_pickHook = [this](ClsRecordset& rs) {
        // Only domain and login are filled in, without a user id. A failed ASSERT here leaves the
        // hook, not the test.
        ASSERT_FALSE(rs.Item(QStringLiteral("F_NTDOMAIN"))->SetValue(Variant::fromString(QStringLiteral("TESTHOST"))));
        ASSERT_FALSE(rs.Item(QStringLiteral("F_ULOGINNAME"))->SetValue(Variant::fromString(QStringLiteral("newbie"))));
        m_navigation.g_PickDone = false;
        m_navigation.g_PickCancelled = false;
    };
    // The pick result is read as the picker left it; the row's own save follows.
    ASSERT_FALSE(members().NewRecord());
    m_navigation.g_PickDone = false;
    ASSERT_TRUE(members().EditStatus() == Enum_EditStatus::E_AddNew);
    // Refuses updates of this one login while inserts still pass: the user gets created and the
    // step after it fails.
    ASSERT_TRUE(m_fixture.refuseWrites(QStringLiteral("no_newbie"), QStringLiteral("TBLUSER"), QStringLiteral("UPDATE"),
                                       QStringLiteral("not now"), QStringLiteral("NEW.F_ULOGINNAME = 'newbie'"))
                    .ok());
    EXPECT_EQ(members().UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(members().EditStatus(), Enum_EditStatus::E_AddNew);
    // The pending row keeps the id of the user already created. This is what lets the repeated
    // save skip the Add.
    ASSERT_FALSE(value(members(), "F_UID").isMissing());
    const qint32 uid = value(members(), "F_UID").toLong().value();
    ASSERT_TRUE(m_fixture.dropRefusal(QStringLiteral("no_newbie"), QStringLiteral("TBLUSER")).ok());
    m_errors.shown.clear();
    ASSERT_EQ(members().UpdateRecord(), Enum_EditRecord::E_Succeed) << errors().join(u'\n').toStdString();
    // The log was not cleared between the two tries, so exactly one entry proves that the second
    // try added nobody.
    EXPECT_EQ(m_roles->log.filter(QStringLiteral("Users.Add")), QStringList{"Users.Add(TESTHOST, newbie)"});
    // The role comes last, after the user's fields have been written.
    EXPECT_EQ(m_roles->log.last(), QStringLiteral("AddToRole(%1, 2)").arg(uid));
    EXPECT_TRUE(m_roles->log.contains(QStringLiteral("Users.Update(%1, F_USURNAME = '', F_UGIVENNAME = '', F_UPREFIX = NULL, "
                                                     "F_UJOBTITLE = NULL, F_UDUTY = NULL, "
                                                     "F_MDFCOUNT = F_MDFCOUNT - 1)")
                                          .arg(uid)));
    // No team was chosen for him: he is in none (team 0) rather than in Administration.
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*), MAX(F_UROLES), MAX(F_TEAMID) FROM TBLUSER WHERE F_ULOGINNAME = 'newbie'")),
              QStringLiteral("1/2/0"));
}

TEST_F(RolesOnTheServer, ChangingAMemberWritesHisFieldsButNeverHisLogin)
{
    open(kUsers | kRights);
    ASSERT_EQ(column(members(), "F_ULOGINNAME"), (QStringList{"alice", "bob"}));
    ASSERT_FALSE(members().Modify(QStringLiteral("F_USURNAME"), Variant::fromString(QStringLiteral("O'Neil"))));
    // SetValue writes the cell directly, although the column is closed to editing. The save must
    // therefore leave the login out on its own account.
    ASSERT_FALSE(members().Item(QStringLiteral("F_ULOGINNAME"))->SetValue(Variant::fromString(QStringLiteral("eve"))));
    ASSERT_EQ(members().UpdateRecord(), Enum_EditRecord::E_Succeed) << errors().join(u'\n').toStdString();
    // The listed row carries both team columns, so alice's team 1 is written back with the rest.
    // There is no clause on the change count, because no role call follows that would count the
    // change.
    EXPECT_EQ(m_roles->log, QStringList{"Users.Update(1, F_USURNAME = 'O''Neil', F_UGIVENNAME = '', F_UPREFIX = NULL, "
                                        "F_UJOBTITLE = NULL, F_UDUTY = NULL, F_TEAMID = 1)"});
    // After the save the row shows the stored login again, not the value put into the cell.
    EXPECT_EQ(value(members(), "F_ULOGINNAME").displayText(), QStringLiteral("alice"));
    EXPECT_EQ(db(QStringLiteral("SELECT F_USURNAME, F_ULOGINNAME FROM TBLUSER WHERE F_UID = 1")),
              QStringLiteral("O'Neil/alice"));
}

// Calls the ports without a screen, so the refusals come from the server and not from closed
// grids. Each half signs in with one of the two rights and tries what needs the other.
TEST_F(RolesOnTheServer, TheServerRefusesRoleWritesWithoutTheRights)
{
    signIn(kUsers | kSysAuth);
    const QString before = roleMasks();
    qint32 mask = 0;
    const std::shared_ptr<SysRolesPort> sysRoles = m_roles->Roles();
    ASSERT_TRUE(sysRoles);
    // The port expects the name already quoted as SQL text, so the quotes are part of the
    // argument.
    EXPECT_LT(sysRoles->Add(mask, QStringLiteral("'Buyers'")), 0);
    EXPECT_EQ(m_roles->errInfo().description, datahost::makeError(datahost::errors::NoAuthorityRight).description);
    EXPECT_LT(m_roles->AddToRole(3, kSales), 0);
    EXPECT_EQ(m_roles->errInfo().description, datahost::makeError(datahost::errors::NoAuthorityRight).description);
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM TBLROLE")), QStringLiteral("3"));
    // The masks of all users are compared, so a bit given to the wrong user would show as well.
    EXPECT_EQ(roleMasks(), before);

    // Signs in again with the opposite right; the roles object from the first half is not used any
    // more.
    signIn(kRights);
    const std::shared_ptr<users::SysUsersPort> sysUsers = m_users->Users();
    ASSERT_TRUE(sysUsers);
    EXPECT_NE(sysUsers->Update(1, QStringLiteral("F_USURNAME = 'X', F_TEAMID = 2")), 0);
    EXPECT_EQ(m_users->errInfo().description, datahost::makeError(datahost::errors::NoUserManagementRight).description);
    EXPECT_EQ(db(QStringLiteral("SELECT F_USURNAME, F_TEAMID FROM TBLUSER WHERE F_UID = 1")), QStringLiteral("/1"));
}

// Both screens begin their row before either one saves, so each has seen carol without a role. Had
// a save written the whole mask, the second would have wiped out the first; with single bits both
// remain.
TEST_F(RolesOnTheServer, TwoAdministratorsGivingOneUserDifferentRolesKeepBoth)
{
    open(kUsers | kRights);
    // A second administrator's screen, open on another role at the same time over sessions of its
    // own; the first screen's sessions stay.
    auto first = std::move(m_screen);
    // The first screen works over these sessions and ports, and open puts new ones into the
    // members. They are moved aside here so that the screen doesn't lose what it stands on.
    m_kept.push_back(std::shared_ptr<DataPort>(std::move(m_data)));
    m_kept.push_back(std::shared_ptr<proxy::ManagingCenter>(std::move(m_managing)));
    m_kept.push_back(std::shared_ptr<FramePort>(std::move(m_frames)));
    m_kept.push_back(std::shared_ptr<RecordingRoles>(std::move(m_roles)));
    m_kept.push_back(std::shared_ptr<RecordingUsers>(std::move(m_users)));
    // A shared pointer already, so a second reference is enough.
    m_kept.push_back(m_rights);
    open(kUsers | kRights);
    auto second = std::move(m_screen);
    ASSERT_TRUE(first->roleBlock().SeekRole(kSupport));
    ASSERT_TRUE(second->roleBlock().SeekRole(kManagers));
    // One list serves both screens, since each of them asks pick when its row is begun.
    m_picks = {"carol"};
    ASSERT_FALSE(first->rsSaleRoleUserList()->NewRecord());
    ASSERT_FALSE(second->rsSaleRoleUserList()->NewRecord());
    ASSERT_EQ(first->rsSaleRoleUserList()->UpdateRecord(), Enum_EditRecord::E_Succeed);
    ASSERT_EQ(second->rsSaleRoleUserList()->UpdateRecord(), Enum_EditRecord::E_Succeed);
    // Both screens go while the sessions they use still exist.
    second.reset();
    first.reset();
    // 2 and 4 together make 6.
    EXPECT_EQ(db(QStringLiteral("SELECT F_UROLES FROM TBLUSER WHERE F_UID = 3")), QString::number(kSupport | kManagers));
}

} // namespace
} // namespace qv::manager::org
