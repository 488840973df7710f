// The role authorities screen over a data server in the test's process, through the program's
// proxies: where it opens (a jump, the role last current, row 1), its layout, the editing switches
// by the administrator's rights, the role saves and the members question, a role's module and
// record words reaching its members, the return after a sort, a refused module save holding the
// screen, the record types read once for both authority screens, and the server's refusals.
#include "frmrolemauth.h"
#include "frmusermauth.h"
#include "moduleauthority.h"
#include "moduleauthoritygrid.h"
#include "moduleauthorityport.h"
#include "recordauthgrid.h"
#include "recordtypetable.h"

#include "roleadmin.h"
#include "roleblock.h"

#include "../../app/tests/fakesession.h"
#include "frmglobalmain.h"
#include "navigationstate.h"
#include "sessionproxies.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "grid.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include "authorityenums.h"
#include "datahosterrors.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "proxy/sysroles.h"
#include "rpcclient.h"
#include "tobservator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::manager::authorities {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using datahost::test::DataHostFixture;
using manager::testing::BoxRecorder;

// The account the proxies sign in as. Its module word is rewritten for each test, while users 2
// and 3 serve as members of a role.
constexpr qint32 kRunner = 5;
// The module right for managing user authorities. It opens all three grids for editing but does
// not let its holder give the system authority.
constexpr qint32 kRights = 0x2000000;
// The system authority. On this screen it edits the module grid only, including the cell that
// passes the system authority on.
constexpr qint32 kSysAuth = 0x40000000;
// A right that neither opens this screen nor lets its holder write a role's words, used to show
// refusals.
constexpr qint32 kUsers = 0x1000000;
// Role masks are single bits, because a user's F_UROLES holds all of his roles in one word. With
// 1, 2 and 4 taken, the next new role gets 8.
constexpr qint32 kSales = 1;
constexpr qint32 kSupport = 2;
constexpr qint32 kManagers = 4;

// Counts the reads that build the record-type table and forwards everything.
class CountingData final : public DataPort {
public:
    // Both references must outlive the wrapper. The counter belongs to the fixture, so it keeps
    // its value when a new sign-in replaces the wrapper.
    CountingData(DataPort& inner, int& builds) : m_inner(inner), m_builds(builds) {}
    qint32 Login() override { return m_inner.Login(); }
    // Not forwarded: a main window that owns this wrapper can end its session while the fixture's
    // own data port stays signed in for the next screen.
    qint32 Logout() override { return 0; }
    bool Logined() override { return m_inner.Logined(); }
    ErrorInfo errInfo() override { return m_inner.errInfo(); }
    qint32 OpenRecordsetByString(Recordset& rs, const QString& text) override
    {
        // Matches the exact query text, so one complete build of the table adds four and the
        // screen's other reads add nothing.
        if (RecordTypeTable::buildQueries().contains(text))
            ++m_builds;
        return m_inner.OpenRecordsetByString(rs, text);
    }
    qint32 Update(const QString& t, const QString& s, const QString& f, const QString& c) override
    {
        return m_inner.Update(t, s, f, c);
    }
    std::shared_ptr<RightsPort> MyInfo() override { return m_inner.MyInfo(); }
    proxy::DataCenter* dataCenter() override { return m_inner.dataCenter(); }

private:
    DataPort& m_inner;
    int& m_builds;
};

// Forwards to the program's role port and writes every role call to a log.
class RecordingRoles final : public org::RoleAdminPort {
public:
    explicit RecordingRoles(std::unique_ptr<org::RoleAdminPort> inner) : m_inner(std::move(inner)) {}
    // Wraps one roles object. It keeps a reference to the owner for the log, so it must not
    // outlive the RecordingRoles that made it.
    class Roles final : public org::SysRolesPort {
    public:
        Roles(RecordingRoles& owner, std::shared_ptr<org::SysRolesPort> inner) : m(owner), m_inner(std::move(inner)) {}
        qint32 Add(qint32& RoleMask, const QString& RoleName) override
        {
            // Logged before the call goes on, so a call the server refuses is in the log too. The
            // name arrives here as a quoted SQL literal.
            m.log << QStringLiteral("Add(%1)").arg(RoleName);
            return m_inner->Add(RoleMask, RoleName);
        }
        qint32 Update(qint32 RoleMask, const QString& SetList) override
        {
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
        std::shared_ptr<org::SysRolesPort> m_inner;
    };
    // Each call wraps a newly fetched inner object, and a null one stays null, so the screen meets
    // the same failure as without the wrapper.
    std::shared_ptr<org::SysRolesPort> Roles() override
    {
        auto inner = m_inner->Roles();
        // The word class is needed: inside this type the plain name Roles finds the method, not
        // the nested class.
        return inner ? std::make_shared<class Roles>(*this, std::move(inner)) : nullptr;
    }
    // Membership changes pass through unlogged, so the log's exact comparisons speak of role
    // records only.
    qint32 AddToRole(qint32 UID, qint32 RoleMask) override { return m_inner->AddToRole(UID, RoleMask); }
    qint32 RemoveFromRole(qint32 UID, qint32 RoleMask) override { return m_inner->RemoveFromRole(UID, RoleMask); }
    ErrorInfo errInfo() override { return m_inner->errInfo(); }
    // Kept in the outer object, so calls made through different roles objects end up in one
    // sequence.
    QStringList log;

private:
    std::unique_ptr<org::RoleAdminPort> m_inner;
};

// Forwards the module-word calls; a set is refused with the port's own text while `refuse` holds.
class SwitchableModules final : public ModuleAuthorityPort {
public:
    explicit SwitchableModules(std::unique_ptr<ModuleAuthorityPort> inner) : m_inner(std::move(inner)) {}
    qint32 SetAdditionalModuleAuthorities(qint32 UID, qint32 v) override { return m_inner->SetAdditionalModuleAuthorities(UID, v); }
    qint32 GetAdditionalModuleAuthorities(qint32 UID, qint32& v) override { return m_inner->GetAdditionalModuleAuthorities(UID, v); }
    qint32 SetModuleAuthorities(qint32 RoleMask, qint32 v) override
    {
        // The word is written in hexadecimal, which lets a test read the module bits directly. A
        // refused attempt is logged as well.
        log << QStringLiteral("SetModule(%1, 0x%2)").arg(RoleMask).arg(v, 0, 16);
        // A refusal never reaches the server, so the stored word stays as it was and the same save
        // can be repeated once the switch is off.
        return refuse ? -1 : m_inner->SetModuleAuthorities(RoleMask, v);
    }
    qint32 GetModuleAuthorities(qint32 RoleMask, qint32& v) override { return m_inner->GetModuleAuthorities(RoleMask, v); }
    // Has to follow the same switch as the setter: the screen asks for the error after the -1 and
    // shows this text.
    ErrorInfo errInfo() override
    {
        return refuse ? ErrorInfo{0x80040404u, QStringLiteral("SysRoles.SetModuleAuthorities"), QStringLiteral("Refused.")}
                      : m_inner->errInfo();
    }
    QStringList log;
    bool refuse = false;

private:
    std::unique_ptr<ModuleAuthorityPort> m_inner;
};

// Forwards the record-word calls and logs the role's.
class LoggingRecords final : public RecordAuthorityWriter {
public:
    explicit LoggingRecords(std::unique_ptr<RecordAuthorityWriter> inner) : m_inner(std::move(inner)) {}
    qint32 SetAdditionalRecordAuthorities(qint32 UID, qint32 t, qint32 w) override
    {
        // A user's own words go through unlogged; only the role's words are counted.
        return m_inner->SetAdditionalRecordAuthorities(UID, t, w);
    }
    qint32 SetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32 word) override
    {
        log << QStringLiteral("SetRecord(%1, %2, 0x%3)").arg(RoleMask).arg(ERType).arg(word, 0, 16);
        return m_inner->SetRecordAuthorities(RoleMask, ERType, word);
    }
    ErrorInfo errInfo() override { return m_inner->errInfo(); }
    QStringList log;

private:
    std::unique_ptr<RecordAuthorityWriter> m_inner;
};

// Puts the screen's ports over real proxies and a real server in this process, with logging
// wrappers between the screen and the proxies. The database can be changed directly by SQL, which
// is how tests set rights and pull a role away behind the screen.
class RoleAuthOnTheServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Captions, questions and error texts are compared in English below.
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QString::number(kRunner))));
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(kSysAuth)));
        // Inserted out of order on purpose of the check on the list, which must come sorted by
        // bit. Managers' 16 is Take Over Records (0x10) and Support's 256 is Audit Rule Management
        // (0x100).
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME, F_RDESCRIPT, F_RMODULEAUTH) "
                                                     "VALUES (4, 'Managers', NULL, 16), (1, 'Sales', 'Front desk', 0), "
                                                     "(2, 'Support', NULL, 256)")));
        // bob and carol hold Support.
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_UROLES = 2 WHERE F_UID IN (2, 3)")));
        m_observator = m_fixture.makeObservator();
        // The factory hands out the same observator each time, so the two connections of a session
        // work on one state and a change made over one is seen over the other.
        m_server = std::make_unique<datahost::DataHostServer>([o = m_observator] { return o; });
        ASSERT_TRUE(m_fixture.startServer(*m_server).ok());
        m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
        // While this object lives, message boxes go to the recorder, which answers from a queue
        // instead of waiting for a user.
        m_scopedBoxes = std::make_unique<ui::ScopedMessageBoxPort>(m_boxes);
    }
    void TearDown() override
    {
        // The screen goes first, since it still refers to the ports and the message boxes that are
        // released after it.
        m_screen.reset();
        m_scopedBoxes.reset();
        // A fatal failure in SetUp still leads here, possibly before the server was made.
        if (m_server)
            m_server->close();
        text::setLanguageOverride(std::nullopt);
    }
    // Gives a new connection on every call; the data proxy and the managing proxy each get their
    // own.
    std::shared_ptr<rpc::RpcClient> connection()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        EXPECT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        return client;
    }
    void setModules(qint32 modules)
    {
        // Clears the role part and the owner flag too, so the runner's effective module rights are
        // exactly the given word.
        ASSERT_TRUE(m_fixture.execute(
            QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_ISDBO = 0 WHERE F_UID = %2")
                .arg(modules)
                .arg(kRunner)));
        // The word was changed by SQL behind the observator's back. Once it has loaded its users
        // it has to be told; before that it has nothing to refresh.
        if (m_observator->isLoaded()) {
            ASSERT_TRUE(m_observator->UserListModify(kRunner).ok());
        }
    }
    // The rights are written before either login, and the wrappers are built last, over the
    // logged-in proxies. Every sign-in therefore starts with empty logs and with the module
    // refusal switched off.
    void signIn(qint32 modules)
    {
        setModules(modules);
        auto data = proxy::DataCenter::create(connection());
        ASSERT_TRUE(data.ok());
        // The port takes over the proxy; the counting wrapper made below refers to this object and
        // is replaced together with it.
        m_data = dataPortOver(std::move(data).value());
        ASSERT_EQ(m_data->Login(), 0) << m_data->errInfo().description.toStdString();
        m_rights = m_data->MyInfo();
        auto managing = proxy::ManagingCenter::create(connection());
        ASSERT_TRUE(managing.ok());
        m_managing = std::move(managing).value();
        ASSERT_EQ(m_managing->Login(), 0) << m_managing->ErrInfo().Description().toStdString();
        m_counted = std::make_unique<CountingData>(*m_data, m_builds);
        m_frames = org::framePortOver(*m_data->dataCenter());
        m_roles = std::make_unique<RecordingRoles>(org::roleAdminPortOver(*m_managing));
        m_modules = std::make_unique<SwitchableModules>(moduleAuthorityPortOver(m_managing.get()));
        m_records = std::make_unique<LoggingRecords>(recordAuthorityWriterOver(*m_managing));
    }
    void open(qint32 modules)
    {
        signIn(modules);
        reopen();
    }
    // A new screen over the same sessions (the shell makes one at every opening).
    void reopen()
    {
        // The old screen is destroyed before the new one is built, so the two never share the
        // ports at the same time.
        m_screen.reset();
        // The session holds references, not owners. What it names must stay alive as long as the
        // screen, which the order of the fixture's members provides.
        frmRoleMAuth::Session session{*m_counted, *m_frames,    *m_roles,     *m_modules,
                                      m_records.get(), m_rights.get(), m_navigation, nullptr};
        m_screen = std::make_unique<frmRoleMAuth>(session);
        // The constructor can finish with the screen already closed when loading fails; the
        // recorded errors then say why.
        ASSERT_FALSE(m_screen->closedAtLoad()) << errors().join(u'\n').toStdString();
        m_screen->resize(1000, 740);
        settle();
    }
    static void settle()
    {
        // One pass can queue further events, such as a repaint or a change of focus, so several
        // short waits are made.
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(5);
            QApplication::processEvents();
        }
    }

    ClsRecordset& roles() const { return *m_screen->rsSaleRoleList(); }
    ClsRecordset& modules() const { return *m_screen->moduleGrid().dataSource(); }
    // Returns a pointer that can be null, so the tests check it before use, while the two
    // accessors above dereference theirs straight away.
    ClsRecordset* records() const { return m_screen->recordGrid().recordset(); }
    // Row 0, the default, stands for the current row; the list's rows themselves count from 1.
    static Variant value(ClsRecordset& rs, const char* field, qint32 row = 0)
    {
        return rs.Item(QString::fromLatin1(field))->GetValue(row);
    }
    qint32 currentMask() const { return value(roles(), "F_RMASK").toLong().valueOr(0); }
    static QStringList column(ClsRecordset& rs, const char* field)
    {
        QStringList out;
        for (qint32 row = 1; row <= rs.Rows(); ++row)
            out << value(rs, field, row).displayText();
        return out;
    }
    // Reads the current row's cells in the order of moduleAuthorityTable, so index 0 is Take Over
    // Records and index 1 is Audit Rule Management.
    QStringList moduleCells() const
    {
        QStringList cells;
        for (const ModuleAuthority& m : moduleAuthorityTable())
            cells << value(modules(), m.column).displayText();
        return cells;
    }
    // Takes a 0-based column, while the grid's CurrentColumn counts from 1. Key 32 is the space
    // bar, which toggles the current cell like a click.
    void clickModule(int column)
    {
        grid::Grid* g = m_screen->gridRoleMAuth();
        g->layoutState().CurrentColumn = column + 1;
        (void)g->ProcessKeyDown(32, 0);
    }
    void clickRecord(const QString& recordType, const char* field)
    {
        // The row is searched by its shown name because its place depends on the scope list's
        // choice. Row 0 remains when nothing matches, and the assertion below stops the helper
        // there.
        ClsRecordset* rs = records();
        ASSERT_NE(rs, nullptr);
        qint32 row = 0;
        for (qint32 r = 1; r <= rs->Rows(); ++r)
            if (value(*rs, "F_RecordType", r).displayText() == recordType)
                row = r;
        ASSERT_GT(row, 0) << recordType.toStdString();
        // The key acts on the current row, so the recordset is moved before the key is sent.
        rs->setAbsolutePosition(row);
        grid::Grid* g = m_screen->gridRoleAAuth();
        auto& state = g->layoutState();
        // indexOf gives -1 for a column that is not displayed, which becomes 0 here and fails the
        // check on the next line.
        state.CurrentColumn = qint32(state.DisplayColumns.indexOf(QString::fromLatin1(field))) + 1;
        ASSERT_GT(state.CurrentColumn, 0);
        (void)g->ProcessKeyDown(32, 0);
    }
    // Answers with the columns joined by a slash and the rows by a comma, for example 2/0,3/0 for
    // two users without roles.
    QString db(const QString& sql) { return m_fixture.rows(sql); }
    QString scalar(const QString& sql) { return m_fixture.scalar(sql); }
    // Joins all recorded error boxes as caption and description, mostly to explain a failed
    // expectation in its message.
    QStringList errors() const
    {
        QStringList out;
        for (const auto& box : m_errors.shown)
            out << box.caption + QStringLiteral(" | ") + box.description;
        return out;
    }

    // Members are destroyed in reverse order, so the screen declared last goes first and this
    // fixture last. Keep an object above those that refer to it, as m_data and m_builds stand
    // above m_counted.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<DataPort> m_data;
    // The rights object taken at sign-in. Tests keep asking it after a save to see whether the
    // running session's rights have changed.
    std::shared_ptr<RightsPort> m_rights;
    std::unique_ptr<proxy::ManagingCenter> m_managing;
    int m_builds = 0;
    std::unique_ptr<CountingData> m_counted;
    std::unique_ptr<org::FramePort> m_frames;
    std::unique_ptr<RecordingRoles> m_roles;
    std::unique_ptr<SwitchableModules> m_modules;
    std::unique_ptr<LoggingRecords> m_records;
    // Outlives the screens, which is how one opening learns the role that was current on the
    // screen before it.
    NavigationState m_navigation;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes;
    std::unique_ptr<ui::ScopedMessageBoxPort> m_scopedBoxes;
    BoxRecorder m_errors;
    // Made anew by reopen; it must be gone before any of the ports above.
    std::unique_ptr<frmRoleMAuth> m_screen;
};

TEST_F(RoleAuthOnTheServer, OpensOnTheJumpedRoleElseOnTheRoleLastCurrentElseOnRowOne)
{
    // One sign-in serves all cases; only the navigation state and the screen change between them.
    signIn(kRights | kSysAuth);
    // The jump and the role last current go in, and the role the list should stand on and the
    // remembered role afterwards come out.
    struct Case {
        const char* what;
        qint32 jump;
        qint32 current;
        qint32 expected;
        qint32 currentAfter;
    };
    const Case cases[] = {
        {"first opening: the first role by bit", 0, 0, kSales, 0},
        {"after the roles screen stood on 4", 0, kManagers, kManagers, kManagers},
        {"a jump wins over the role last current", kSupport, kManagers, kSupport, kSupport},
        {"a jump to a deleted role leaves row 1", 16, kManagers, kSales, kManagers},
        {"a match on row 1 moves nothing", kSales, kManagers, kSales, kManagers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both values are set before the screen is built, because it reads them while loading.
        m_navigation.g_JumpKey = c.jump;
        m_navigation.g_CurrentRoleMask = c.current;
        reopen();
        EXPECT_EQ(currentMask(), c.expected);
        // The jump key is used up by the opening, also when its role no longer exists, so a later
        // opening cannot jump again.
        EXPECT_EQ(m_navigation.g_JumpKey, 0);
        // The remembered role changes only when the list really moves. A jump to Sales finds it on
        // row 1 already, so Managers stays remembered; a jump to the missing role 16 does not fall
        // back on Managers either.
        EXPECT_EQ(m_navigation.g_CurrentRoleMask, c.currentAfter);
        EXPECT_EQ(m_screen->ShownRoleMask(), c.expected);
        EXPECT_EQ(m_screen->PendingNewRoleMask(), 0);
        // Both grids follow the role: Support holds Audit Rule Management, Managers Take Over Records.
        const QString audit = c.expected == kSupport ? QStringLiteral("RoleChecked") : QStringLiteral("RoleUnChecked");
        const QString handover = c.expected == kManagers ? QStringLiteral("RoleChecked") : QStringLiteral("RoleUnChecked");
        EXPECT_EQ(moduleCells().mid(0, 2), (QStringList{handover, audit}));
        ASSERT_NE(records(), nullptr);
        EXPECT_GT(records()->Rows(), 0);
    }
    // Sorted by mask, 1, 2, 4, and not by name or by the order of insertion.
    EXPECT_EQ(column(roles(), "F_RNAME"), (QStringList{"Sales", "Support", "Managers"}));
    EXPECT_EQ(m_screen->gridRoleList()->Caption(), QStringLiteral("Roles"));
    EXPECT_EQ(m_screen->gridRoleMAuth()->Caption(), QStringLiteral("System Authority"));
    // Followed, under Myself and Team, by where the company-wide types are.
    EXPECT_TRUE(m_screen->gridRoleAAuth()->Caption().startsWith(QStringLiteral("Record Access Authority")))
        << m_screen->gridRoleAAuth()->Caption().toStdString();
    EXPECT_EQ(m_screen->gridRoleAAuth()->ListCaption(), QStringLiteral("Authority Scope:"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();

    SCOPED_TRACE("an empty list leaves both grids empty and the remembered role as it was");
    // With no role to show, both grids must be emptied and not left on the words of an earlier
    // role.
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("DELETE FROM TBLROLE")));
    m_navigation.g_CurrentRoleMask = kManagers;
    reopen();
    EXPECT_EQ(roles().Rows(), 0);
    EXPECT_EQ(modules().Rows(), 0);
    ASSERT_NE(records(), nullptr);
    EXPECT_EQ(records()->Rows(), 0);
    // An empty list makes no role current, so the remembered mask must not be overwritten with 0.
    EXPECT_EQ(m_navigation.g_CurrentRoleMask, kManagers);
}

TEST_F(RoleAuthOnTheServer, TheLayoutTakesThreeNinthsTwoNinthsAndFourNinthsAndKeepsItsPlacesWhenTooSmall)
{
    open(kRights);
    m_screen->show();
    m_screen->resize(1000, 740);
    // Four gaps of 5 leave 720 of the 740 pixels, so a ninth is 80: three make 240, two make 160
    // and four make 320. The width is 1000 less a gap on each side.
    EXPECT_EQ(m_screen->gridRoleList()->geometry(), QRect(5, 5, 990, 240));
    EXPECT_EQ(m_screen->gridRoleMAuth()->geometry(), QRect(5, 250, 990, 160));
    EXPECT_EQ(m_screen->gridRoleAAuth()->geometry(), QRect(5, 415, 990, 320));
    // One size is too narrow and the other too low. In both the last good geometry stays, so no
    // grid receives a negative size.
    for (const QSize size : {QSize(50, 700), QSize(700, 50)}) {
        m_screen->resize(size);
        EXPECT_EQ(m_screen->gridRoleAAuth()->geometry(), QRect(5, 415, 990, 320)) << size.width() << "x" << size.height();
    }
}

TEST_F(RoleAuthOnTheServer, TheSystemAuthorityAloneEditsTheModuleGridButNotTheRolesOrTheirRecordWords)
{
    // The modules are the runner's whole right; the three flags say which of the grids may then be
    // edited.
    struct Case {
        qint32 modules;
        bool roles;
        bool moduleGrid;
        bool records;
    };
    for (const Case& c : {Case{kSysAuth, false, true, false}, Case{kRights, true, true, true}}) {
        open(c.modules);
        EXPECT_EQ(m_screen->gridRoleList()->EditAddNew(), c.roles) << std::hex << c.modules;
        EXPECT_EQ(m_screen->gridRoleList()->EditModify(), c.roles);
        EXPECT_EQ(m_screen->gridRoleList()->EditDelete(), c.roles);
        // Copying is off whatever the rights are, so it has no column in the cases.
        EXPECT_FALSE(m_screen->gridRoleList()->EditCopy());
        EXPECT_EQ(m_screen->gridRoleMAuth()->EditModify(), c.moduleGrid);
        EXPECT_EQ(m_screen->gridRoleAAuth()->EditModify(), c.records);
        // Only a holder of the system authority may hand it on. Comparing for equality works
        // because each case carries a single right.
        EXPECT_EQ(modules().Item(QStringLiteral("F_SysAuthMng"))->Edit, c.modules == kSysAuth);
    }
}

TEST_F(RoleAuthOnTheServer, ANewRoleIsAddedWithItsBitModuleWordAndStampsAndTheListGoesToIt)
{
    open(kRights | kSysAuth);
    // These recordset calls return true when the step was refused or cancelled, so false is the
    // good answer here and in the other tests.
    ASSERT_FALSE(roles().NewRecord());
    // A new row has no bit yet, so there are no words to show and both grids stand empty until the
    // save.
    EXPECT_EQ(modules().Rows(), 0);
    ASSERT_NE(records(), nullptr);
    EXPECT_EQ(records()->Rows(), 0);
    // The apostrophe checks the quoting on the whole way: doubled in the call below, single again
    // in the database.
    ASSERT_FALSE(roles().Modify(QStringLiteral("F_RNAME"), Variant::fromString(QStringLiteral("Staff's")), 0));
    // True would mean that a pending edit could not be saved and the screen must be held.
    EXPECT_FALSE(m_screen->SavePendingEdits()) << errors().join(u'\n').toStdString();
    EXPECT_EQ(m_roles->log, QStringList{"Add('Staff''s')"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_RNAME FROM TBLROLE WHERE F_RMASK = 8")), QStringLiteral("Staff's"));
    // The server chooses the bit, so the list has to find the new row by the mask that came back.
    EXPECT_EQ(currentMask(), 8);
    EXPECT_EQ(value(roles(), "F_RNAME").displayText(), QStringLiteral("Staff's"));
    // The fallback is -1, which tells a stored 0 from a value that is missing.
    EXPECT_EQ(value(roles(), "F_RMODULEAUTH").toLong().valueOr(-1), 0);
    // The creator and the time were never typed in; they must be on the row after the save without
    // opening the screen again.
    EXPECT_FALSE(value(roles(), "CREATOR_LOGINNAME").isMissing());
    EXPECT_FALSE(value(roles(), "F_CREATTIME").isMissing());
    EXPECT_EQ(m_navigation.g_CurrentRoleMask, 8);
    EXPECT_EQ(m_screen->ShownRoleMask(), 8);
    EXPECT_EQ(m_screen->PendingNewRoleMask(), 0);
    EXPECT_EQ(moduleCells(), QStringList(5, QStringLiteral("RoleUnChecked")));

    SCOPED_TRACE("with a description one Update follows");
    m_roles->log.clear();
    ASSERT_FALSE(roles().NewRecord());
    ASSERT_FALSE(roles().Modify(QStringLiteral("F_RNAME"), Variant::fromString(QStringLiteral("Field")), 0));
    ASSERT_FALSE(roles().Modify(QStringLiteral("F_RDESCRIPT"), Variant::fromString(QStringLiteral("On the road")), 0));
    EXPECT_FALSE(m_screen->SavePendingEdits()) << errors().join(u'\n').toStdString();
    // Add carries the name alone, so a description needs a second call with the new mask, 16. Its
    // set list also lowers F_MDFCOUNT by one, which the plain change of a description further down
    // does not do.
    EXPECT_EQ(m_roles->log,
              (QStringList{"Add('Field')", "Update(16, F_RDESCRIPT = 'On the road', F_MDFCOUNT = F_MDFCOUNT - 1)"}));
    EXPECT_EQ(currentMask(), 16);

    SCOPED_TRACE("no name: 5002 from the save, the row stays new");
    m_roles->log.clear();
    ASSERT_FALSE(roles().NewRecord());
    // The check for the name comes before any call to the server, which the empty log below
    // confirms.
    EXPECT_TRUE(m_screen->SavePendingEdits());
    ASSERT_FALSE(m_errors.shown.isEmpty());
    EXPECT_EQ(m_errors.shown.last().caption, QStringLiteral("TransactRoleRecord"));
    EXPECT_EQ(m_errors.shown.last().description, QStringLiteral("Role name can't be null !"));
    EXPECT_EQ(roles().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_TRUE(m_roles->log.isEmpty());
    // The nameless row would still be pending and refuse to let the list move, so it is undone
    // before the next role is sought.
    ASSERT_FALSE(roles().UndoRecord());

    SCOPED_TRACE("a description cleared is sent as NULL");
    m_errors.shown.clear();
    ASSERT_TRUE(m_screen->roleBlock().SeekRole(kSales));
    ASSERT_FALSE(roles().Modify(QStringLiteral("F_RDESCRIPT"), Variant::null(), 0));
    EXPECT_FALSE(m_screen->SavePendingEdits()) << errors().join(u'\n').toStdString();
    // The name is sent along although only the description changed.
    EXPECT_EQ(m_roles->log, QStringList{"Update(1, F_RNAME = 'Sales', F_RDESCRIPT = NULL)"});
    // COALESCE turns NULL into a dash, so a stored empty text would not pass for NULL.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(F_RDESCRIPT, '-') FROM TBLROLE WHERE F_RMASK = 1")), QStringLiteral("-"));
}

TEST_F(RoleAuthOnTheServer, DeletingARoleAsksAboutItsMembersAndNoBringsItBack)
{
    open(kRights | kSysAuth);
    SCOPED_TRACE("a role without members: the list's own question only");
    // The answer has to be queued before the deletion starts, since the question is asked and
    // answered inside the calls that follow.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Ok);
    ASSERT_FALSE(roles().DeleteRecord());
    EXPECT_FALSE(m_screen->SavePendingEdits()) << errors().join(u'\n').toStdString();
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records()[0].request.text, QStringLiteral("Are you sure you want to delete this record ?"));
    // Sales has no members, so nothing but the list's own question stands before the server call.
    EXPECT_EQ(m_roles->log, QStringList{"Delete(1)"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLROLE WHERE F_RMASK = 1")), QStringLiteral("0"));

    SCOPED_TRACE("Support, held by bob and carol: No brings it back");
    ASSERT_TRUE(m_screen->roleBlock().SeekRole(kSupport));
    m_boxes->clear();
    m_roles->log.clear();
    // Ok answers the list's question and No the one about the members.
    m_boxes->enqueueAnswers({ui::MessageAnswer::Ok, ui::MessageAnswer::No});
    ASSERT_FALSE(roles().DeleteRecord());
    // Answering No is not a failed save, so the screen is not held; the row returns to the list
    // instead.
    EXPECT_FALSE(m_screen->SavePendingEdits());
    ASSERT_EQ(m_boxes->records().size(), 2);
    EXPECT_EQ(m_boxes->records()[1].request.text, QStringLiteral("The specified role include these members :\r\n"
                                                                 "bob, carol\r\n\r\n"
                                                                 "Are you sure you want to delete this role ?"));
    EXPECT_EQ(m_boxes->records()[1].request.buttons, ui::MessageButtons::YesNo);
    // The question comes before the server call, so after No nothing has been sent that would need
    // taking back.
    EXPECT_TRUE(m_roles->log.isEmpty());
    EXPECT_TRUE(column(roles(), "F_RNAME").contains(QStringLiteral("Support")));
    EXPECT_EQ(roles().EditStatus(), Enum_EditStatus::E_Default);

    SCOPED_TRACE("Yes deletes it and takes the members' bit");
    // The list is placed on Support again, because the deletion that was taken back need not leave
    // it current.
    ASSERT_TRUE(m_screen->roleBlock().SeekRole(kSupport));
    m_boxes->clear();
    m_boxes->enqueueAnswers({ui::MessageAnswer::Ok, ui::MessageAnswer::Yes});
    ASSERT_FALSE(roles().DeleteRecord());
    EXPECT_FALSE(m_screen->SavePendingEdits()) << errors().join(u'\n').toStdString();
    EXPECT_EQ(m_roles->log, QStringList{"Delete(2)"});
    // Both members held only this role, with the bit 2, so their role words go from 2 to 0.
    EXPECT_EQ(db(QStringLiteral("SELECT F_UID, F_UROLES FROM TBLUSER WHERE F_UID IN (2, 3) ORDER BY F_UID")),
              QStringLiteral("2/0,3/0"));
    EXPECT_EQ(column(roles(), "F_RNAME"), QStringList{"Managers"});
}

TEST_F(RoleAuthOnTheServer, ARolesModuleAndRecordWordsReachItsMembers)
{
    // The runner holds the role too, with nothing of his own on contacts.
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_UROLES = 2 WHERE F_UID = %1").arg(kRunner)));
    // Clears both halves of the runner's word on contacts. A right on contacts seen later can then
    // have come only from the role saved in this test.
    ASSERT_TRUE(m_fixture.execute(
        QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 0, F_RRECAUTH = 0 WHERE F_UID = %1 AND F_RECTYPEIDX = %2")
            .arg(kRunner)
            .arg(observa::ertContact)));
    // The remembered role makes the screen open on Support without a jump.
    m_navigation.g_CurrentRoleMask = kSupport;
    open(kRights | kSysAuth);
    ASSERT_EQ(currentMask(), kSupport);
    // Take Over Records beside the stored Audit Rule Management.
    clickModule(0);
    EXPECT_FALSE(m_screen->SavePendingEdits()) << errors().join(u'\n').toStdString();
    // The stored 0x100 and the new 0x10 are sent together as 0x110; a save of the clicked bit
    // alone would take the audit right away.
    EXPECT_EQ(m_modules->log, QStringList{"SetModule(2, 0x110)"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_RMODULEAUTH FROM VW_USER WHERE F_UID = 2")), QStringLiteral("272"));
    // The list's row takes over the saved word without becoming an edited row itself, otherwise
    // the next save would send the role again.
    EXPECT_EQ(value(roles(), "F_RMODULEAUTH").toLong().valueOr(0), 0x110);
    EXPECT_EQ(roles().EditStatus(), Enum_EditStatus::E_Default);

    // Team: browse on contacts.
    m_screen->gridRoleAAuth()->ListSelect(Variant::fromLong(1));
    settle();
    const AuthorityRow* teamContact = nullptr;
    // The shared table gives the row's shown name for the click and its access range for the
    // permission, so neither is written out here.
    for (const AuthorityRow& row : recordTypeTable().list(RowList::Team))
        if (row.recordType == observa::ertContact)
            teamContact = &row;
    ASSERT_NE(teamContact, nullptr);
    // The starting point has to be a refusal, or the permission found at the end would prove
    // nothing.
    ASSERT_EQ(m_rights->PermissionOn(observa::ertContact, teamContact->accessRange, observa::opSelect).valueOr(-1),
              observa::psDisabled);
    clickRecord(teamContact->name, "F_Browse");
    EXPECT_FALSE(m_screen->SavePendingEdits()) << errors().join(u'\n').toStdString();
    ASSERT_EQ(m_records->log.size(), 1);
    const QString word = scalar(QStringLiteral("SELECT F_RRECAUTH FROM TBLRECAUTH_R WHERE F_RMASK = 2 AND F_RECTYPEIDX = 2"));
    EXPECT_NE(word, QStringLiteral("0"));
    // User 3 was never touched directly: his role part must be the same word that the role now
    // holds.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_RRECAUTH FROM TBLRECAUTH_U WHERE F_UID = 3 AND F_RECTYPEIDX = 2")), word);
    // Asked of the rights object taken at sign-in and with no new login, so the change has reached
    // the running session.
    EXPECT_EQ(m_rights->PermissionOn(observa::ertContact, teamContact->accessRange, observa::opSelect).valueOr(-1),
              observa::psEnabled);
}

TEST_F(RoleAuthOnTheServer, AfterASortTheShownRoleIsCurrentAgain)
{
    m_navigation.g_CurrentRoleMask = kSupport;
    open(kRights);
    ASSERT_EQ(currentMask(), kSupport);
    // The sort command works on the field named here, so the field is set before the command is
    // given.
    roles().OrderByField1 = QStringLiteral("F_RNAME");
    (void)m_screen->gridRoleList()->ControlCommand(QStringLiteral("Sort Descending"));
    // Sorting rearranges the rows, so the shown role's row has to be sought again. Without that
    // the list could stand on one role while the grids below show another.
    m_screen->SeekAfterSort(m_screen->gridRoleList());
    EXPECT_EQ(column(roles(), "F_RNAME"), (QStringList{"Support", "Sales", "Managers"}));
    // Support is first in the descending order and last in the ascending one, so a list that
    // merely kept its row number would fail one of the two checks.
    EXPECT_EQ(currentMask(), kSupport);
    (void)m_screen->gridRoleList()->ControlCommand(QStringLiteral("Sort Ascending"));
    m_screen->SeekAfterSort(m_screen->gridRoleList());
    EXPECT_EQ(column(roles(), "F_RNAME"), (QStringList{"Managers", "Sales", "Support"}));
    EXPECT_EQ(currentMask(), kSupport);
    EXPECT_EQ(m_screen->ShownRoleMask(), kSupport);
}

TEST_F(RoleAuthOnTheServer, AModuleSaveThatFailsHoldsTheScreenAndTheRecordGridIsNotAsked)
{
    open(kRights | kSysAuth);
    // Both grids get an unsaved change, so the order of saving matters: the module word goes
    // first.
    clickRecord(QStringLiteral("Account"), "F_Browse");
    clickModule(1);
    m_modules->refuse = true;
    // Emptied so that the check below sees only record words sent after the refusal was switched
    // on.
    m_records->log.clear();
    EXPECT_TRUE(m_screen->SavePendingEdits());
    QCloseEvent close;
    // Delivers the close at once, so the answer can be read from the event on the next line.
    QCoreApplication::sendEvent(m_screen.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    // Tells whoever started the closing that the screen has stayed, so the step that needed it
    // closed can be stopped.
    EXPECT_TRUE(m_navigation.g_UnloadCancelled);
    // Leaving a grid is refused as well.
    bool cancel = false;
    m_screen->recordGrid().ExitFocus(cancel);
    EXPECT_TRUE(cancel);
    // A refused module save stops the chain; a record word written now would leave the role half
    // changed.
    EXPECT_TRUE(m_records->log.isEmpty()) << m_records->log.join(u',').toStdString();
    ASSERT_FALSE(m_errors.shown.isEmpty());
    EXPECT_EQ(m_errors.shown.last().description, QStringLiteral("Refused."));
    // The edit stays pending, which is what lets the same change be saved a few lines further
    // down.
    EXPECT_EQ(modules().EditStatus(), Enum_EditStatus::E_Modify);
    // Once the server takes it, both words are written and the screen lets go.
    m_modules->refuse = false;
    EXPECT_FALSE(m_screen->SavePendingEdits()) << errors().join(u'\n').toStdString();
    // The click on the account row was kept through the failed attempts and is written once, not
    // once for every attempt.
    EXPECT_EQ(m_records->log.size(), 1);
    QCloseEvent again;
    QCoreApplication::sendEvent(m_screen.get(), &again);
    EXPECT_TRUE(again.isAccepted());
    // The flag must drop again after a successful close, or the next change of screen would still
    // count as cancelled.
    EXPECT_FALSE(m_navigation.g_UnloadCancelled);
}

// The screen as the main window opens it from the column bar or the user roles screen's jump,
// over the registered factory and the program's proxies.
TEST_F(RoleAuthOnTheServer, TheModuleWordDecidesWhatOpensAndAJumpOpensOnItsRole)
{
    // Puts the screen into the registry the main window opens its screens from. The registry is
    // shared by the process, so the test removes the entry at its end.
    registerRoleAuthorityScreen();
    struct Case {
        qint32 modules;
        bool opens;
    };
    // Either authority right opens the screen. User management alone does not, nor does 0x110,
    // which holds only ordinary module rights.
    for (const Case& c : {Case{kRights, true}, Case{kSysAuth, true}, Case{kUsers, false}, Case{0x110, false}}) {
        SCOPED_TRACE(c.modules);
        // Signed in again in every round, since the session below takes the data and managing
        // proxies away from the fixture.
        signIn(c.modules);
        ManagerSession session;
        session.g_MyInfo = m_rights;
        session.g_DataCenter = std::move(m_data);
        session.g_ManagingCenter = managingPortOver(std::move(m_managing));
        frmGlobalMain main(std::move(session));
        main.resize(1200, 800);
        // The remembered role and the jump differ, so opening on Support shows that the jump was
        // the one followed.
        main.navigation().g_CurrentRoleMask = kManagers;
        main.navigation().g_JumpKey = kSupport;
        main.mnu_RoleAuth_Click();
        settle();
        ASSERT_NE(main.ActiveForm(), nullptr);
        // Without the right the menu still opens something: a screen that says so, with the menu
        // item checked just the same.
        EXPECT_EQ(main.ActiveForm()->objectName(), c.opens ? QStringLiteral("frmRoleMAuth") : QStringLiteral("frmNoAuth"));
        EXPECT_TRUE(main.menuItem(QStringLiteral("mnu_RoleAuth"))->isChecked());
        auto* screen = qobject_cast<frmRoleMAuth*>(main.ActiveForm());
        // The cast gives null for the screen without rights, which has no role list to look at.
        if (screen == nullptr)
            continue;
        EXPECT_EQ(value(*screen->rsSaleRoleList(), "F_RMASK").toLong().valueOr(0), kSupport);
        EXPECT_EQ(main.navigation().g_JumpKey, 0);
        // The screen fills the client area of the window, not the size it was made with.
        EXPECT_EQ(screen->geometry(), main.clientArea()->rect());
    }
    ScreenFactories::remove(QStringLiteral("frmRoleMAuth"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// A module save the server refuses (the role went meanwhile) keeps the screen, the column bar's
// item and the main window, with the server's own words shown.
TEST_F(RoleAuthOnTheServer, ARefusedModuleSaveKeepsTheMainWindowAndTheColumnBar)
{
    registerRoleAuthorityScreen();
    signIn(kRights | kSysAuth);
    ManagerSession session;
    session.g_MyInfo = m_rights;
    session.g_DataCenter = std::move(m_data);
    session.g_ManagingCenter = managingPortOver(std::move(m_managing));
    frmGlobalMain main(std::move(session));
    main.resize(1200, 800);
    // A false result means that the selection was not cancelled. With nothing remembered the
    // screen opens on row 1, Sales, whose mask is 1.
    EXPECT_FALSE(main.columns().selectColumnbar(QStringLiteral("tltRoleManage"), QStringLiteral("lstRoleAuth")));
    settle();
    auto* screen = qobject_cast<frmRoleMAuth*>(main.ActiveForm());
    ASSERT_NE(screen, nullptr);
    ClsRecordset* cells = screen->moduleGrid().dataSource();
    // Checks a cell straight in the recordset, which leaves an unsaved module word for Sales.
    ASSERT_FALSE(cells->Modify(QStringLiteral("F_AuditRuleMng"), Variant::fromString(QStringLiteral("RoleChecked")), 0));
    // Takes the role away behind the screen, so the refusal comes from the server itself and not
    // from a switched wrapper.
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("DELETE FROM TBLROLE WHERE F_RMASK = 1")));
    // Closing the window first asks the open screen to save; its refusal has to stop the whole
    // window.
    EXPECT_FALSE(main.close());
    EXPECT_EQ(main.ActiveForm(), screen);
    EXPECT_EQ(main.columns().getListName(), QStringLiteral("lstRoleAuth"));
    ASSERT_FALSE(m_errors.shown.isEmpty());
    // Only the presence of a text is checked, since the wording is the server's.
    EXPECT_FALSE(m_errors.shown.last().description.isEmpty());
    (void)main.columns().selectColumnbar(QStringLiteral("tltRoleManage"), QStringLiteral("lstRoleUser"));
    // The column bar has to go back to the item of the screen that stayed, otherwise the bar and
    // the screen would disagree.
    EXPECT_EQ(main.columns().getListName(), QStringLiteral("lstRoleAuth"));
    EXPECT_TRUE(main.navigation().g_UnloadCancelled);
    (void)cells->UndoRecord();
    (void)main.columns().selectColumnbar(QStringLiteral("tltRoleManage"), QStringLiteral("lstRoleUser"));
    // With the edit undone nothing is pending, and the same selection now goes through.
    EXPECT_EQ(main.columns().getListName(), QStringLiteral("lstRoleUser"));
    ScreenFactories::remove(QStringLiteral("frmRoleMAuth"));
}

// On the screen as the user works it: a record cell's first click checks it, and opening the scope
// list and closing it unchanged (no choice is made, so no scope change saves) has saved the word.
TEST_F(RoleAuthOnTheServer, ARecordCellClickedIsSavedWhenTheScopeListOpensAndClosesUnchanged)
{
    m_navigation.g_CurrentRoleMask = kSupport;
    open(kRights | kSysAuth);
    // Real mouse clicks need a shown window with laid-out grids, unlike the key presses used in
    // the other tests.
    m_screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen.get()));
    m_screen->activateWindow();
    settle();
    grid::Grid* g = m_screen->gridRoleAAuth();
    ClsRecordset* rs = records();
    ASSERT_NE(rs, nullptr);
    ASSERT_GE(rs->Rows(), 2);
    // The stored word of row 1's type, taken before the click to compare with at the end.
    const QString before = scalar(QStringLiteral("SELECT F_RRECAUTH FROM TBLRECAUTH_R WHERE F_RMASK = 2 AND F_RECTYPEIDX = %1")
                                      .arg(value(*rs, "F_RECTYPEIDX", 1).toLong().valueOr(0)));
    const auto& state = g->layoutState();
    // Counted from 1 like CurrentColumn, so 0 would mean that the column is not displayed.
    const qint32 browse = qint32(state.DisplayColumns.indexOf(QStringLiteral("F_Browse"))) + 1;
    ASSERT_GT(browse, 0);
    const QString cell = value(*rs, "F_Browse", 1).displayText();
    // A cell that cannot be toggled gives its own state back, and clicking it would prove nothing.
    ASSERT_NE(m_screen->recordGrid().toggledState(cell), cell) << "row 1's browse cell can be checked";
    // Skips ShownRowCount elements and then counts from the first visible column. With 10 rows
    // shown, FirstColumn 1 and the browse column at 8, the index is 10 + 7 + 1 = 18.
    const qint32 index = state.ShownRowCount + (browse - state.FirstColumn) + 1;
    const grid::GridElement* element = g->Lbl_Value().find(index);
    ASSERT_NE(element, nullptr);
    // The element's rectangle is in the grid's own units; dividing by px and py gives the pixels
    // that the mouse click needs.
    const QPoint at(element->Rect.center().x() / g->px(), element->Rect.center().y() / g->py());
    QTest::mouseClick(g->Picture1(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    EXPECT_NE(value(*rs, "F_Browse", 1).displayText(), cell) << "the first click checks the cell";
    // The click alone only changes the row; the word is not sent until the grid is left.
    EXPECT_TRUE(m_records->log.isEmpty());

    QComboBox* list = g->Cmb_List();
    ASSERT_NE(list, nullptr);
    // Pressing the scope list takes the user out of the cells, which is the moment the pending
    // word has to be saved.
    QTest::mouseClick(list, Qt::LeftButton);
    settle();
    // Closes the list without choosing an entry, so no change of scope can be what caused the
    // save.
    list->hidePopup();
    settle();
    // Exactly one: neither lost nor sent a second time when the list closes.
    EXPECT_EQ(m_records->log.size(), 1) << errors().join(u'\n').toStdString();
    EXPECT_NE(scalar(QStringLiteral("SELECT F_RRECAUTH FROM TBLRECAUTH_R WHERE F_RMASK = 2 AND F_RECTYPEIDX = %1")
                         .arg(value(*rs, "F_RECTYPEIDX", 1).toLong().valueOr(0))),
              before);
    EXPECT_EQ(rs->EditStatus(), Enum_EditStatus::E_Default);
}

// The user authorities screen and then this one: the record types are read once.
TEST_F(RoleAuthOnTheServer, TheRecordTypesAreReadOnceForBothAuthorityScreens)
{
    signIn(kRights | kSysAuth);
    // The table is shared by the process, so an earlier test may have loaded it already. The
    // expected number of reads depends on that.
    const bool loadedBefore = g_RecordTypesLoaded();
    {
        ManagerSession session;
        session.g_MyInfo = m_rights;
        // The window's session owns this wrapper but not the port beneath it, so m_data is still
        // there for the role screen after the window has gone.
        session.g_DataCenter = std::make_unique<CountingData>(*m_data, m_builds);
        frmGlobalMain main(std::move(session));
        ScreenContext context{main, main.session(), main.navigation(), main.enumTables(), main.clientArea()};
        frmUserMAuth::Ports ports;
        // Made over the fixture's managing proxy, which also stays in place after this block.
        ports.modules = moduleAuthorityPortOver(m_managing.get());
        frmUserMAuth users(context, std::move(ports));
        settle();
    }
    // Four reads when this opening was the first in the process, none when the table was there
    // before.
    EXPECT_EQ(m_builds, loadedBefore ? 0 : 4);
    EXPECT_TRUE(g_RecordTypesLoaded());
    const int afterUsers = m_builds;
    // Opens the role screen over the fixture's own counting wrapper, which adds to the same
    // counter; the number must not move.
    reopen();
    EXPECT_EQ(m_builds, afterUsers);
}

// The server's own refusals, as the proxies carry them: no record word without user authority
// management, no module word without it or the system authority, and the system authority given
// through a role only by a holder of it.
TEST_F(RoleAuthOnTheServer, TheServerRefusesRoleWordsWithoutTheRights)
{
    struct Case {
        const char* what;
        qint32 modules;
        // Calls the proxy directly, past the screen and its switches, so that only the server can
        // be what refuses.
        std::function<qint32(proxy::SysRoles&)> call;
        const char* check;
        const char* before;
    };
    // The first case holds the system authority and is still refused, since that right covers
    // module words only. In the last, the holder of 0x2000000 may write module words but not this
    // bit.
    const Case cases[] = {
        {"a record word without 0x2000000", kUsers | kSysAuth,
         [](proxy::SysRoles& r) { return r.SetRecordAuthorities(kSales, observa::ertContact, 0x101); },
         "SELECT F_RRECAUTH FROM TBLRECAUTH_R WHERE F_RMASK = 1 AND F_RECTYPEIDX = 2", "0"},
        {"a module word with neither right", kUsers,
         [](proxy::SysRoles& r) { return r.SetModuleAuthorities(kSales, 0x10); },
         "SELECT F_RMODULEAUTH FROM TBLROLE WHERE F_RMASK = 1", "0"},
        {"the system authority through a role by a holder of 0x2000000 alone", kRights,
         [](proxy::SysRoles& r) { return r.SetModuleAuthorities(kSales, kSysAuth); },
         "SELECT F_RMODULEAUTH FROM TBLROLE WHERE F_RMASK = 1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs its own sign-in, because the server judges by the rights of the
        // signed-in account.
        signIn(c.modules);
        auto roles = m_managing->Roles();
        ASSERT_TRUE(roles);
        EXPECT_LT(c.call(*roles), 0);
        // The roles object reports through the managing proxy it came from, so the error is read
        // there.
        const QString text = m_managing->ErrInfo().Description();
        EXPECT_FALSE(text.isEmpty());
        EXPECT_NE(m_managing->ErrInfo().Number(), 0u);
        // A negative answer alone is not enough: the stored word must still have its old value.
        EXPECT_EQ(scalar(QString::fromLatin1(c.check)), QString::fromLatin1(c.before));
    }
    SCOPED_TRACE("on the screen the system authority cell is not a holder of 0x2000000's to click");
    signIn(kRights);
    reopen();
    // The cell is locked for this account before anything can be sent, so the screen and the
    // server hold to the same rule.
    EXPECT_FALSE(modules().Item(QStringLiteral("F_SysAuthMng"))->Edit);
    // True is the refusal here: even a change made past the grid is not accepted by the locked
    // field.
    EXPECT_TRUE(modules().Modify(QStringLiteral("F_SysAuthMng"), Variant::fromString(QStringLiteral("RoleChecked")), 0));
    // The refused change left nothing pending, so the save succeeds without a call, as the empty
    // log shows.
    EXPECT_FALSE(m_screen->SavePendingEdits());
    EXPECT_TRUE(m_modules->log.isEmpty());
}

} // namespace
} // namespace qv::manager::authorities
