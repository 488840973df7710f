// The user authorities screen and its module grid over stand-in sessions: the module states, the
// click, the edit rights, the save and what it keeps, the refusals that hold the screen, the own
// rights after a save, opening on the remembered user, the layout and the lower grids' hooks.
#include "../../users/tests/usertestsupport.h"

#include "frmusermauth.h"
#include "moduleauthority.h"
#include "moduleauthoritygrid.h"
#include "moduleauthorityport.h"

#include "clsrecordset.h"
#include "columnbarlist.h"
#include "screengating.h"
#include "frmglobalmain.h"
#include "grid.h"
#include "language.h"
#include "recordsheet.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace qv::manager::authorities {
namespace {

using manager::testing::BoxRecorder;
using manager::testing::FakeData;
using manager::testing::FakeManaging;
using users::testing::RecordingAdmin;
using users::testing::UserRow;

const QString kActiveUsers = QStringLiteral("Select * From VW_USER Where F_ISACTIVE=1  Order By F_ULOGINNAME ASC");

// The module-word calls, logged; Set fails while `refuse` is set, Get answers what Set stored.
struct RecordingModules final : ModuleAuthorityPort {
    qint32 SetAdditionalModuleAuthorities(qint32 UID, qint32 value) override
    {
        // Logged before the refusal is decided, so a refused attempt still shows in the log.
        log << QStringLiteral("SetAdditional(%1, 0x%2)").arg(UID).arg(value, 0, 16);
        // A refusal leaves `stored` untouched, which lets a test tell a refused save from a taken
        // one by the size of the map.
        if (refuse)
            return -1;
        stored[UID] = value;
        return 0;
    }
    qint32 GetAdditionalModuleAuthorities(qint32 UID, qint32& Value) override
    {
        log << QStringLiteral("GetAdditional(%1)").arg(UID);
        // operator[] adds a zero entry for an unknown user, so reading also grows the map. The map
        // starts empty and is not filled from the masks in the user list: Get answers 0 until a
        // Set for that user has succeeded.
        Value = stored[UID];
        return 0;
    }
    qint32 SetModuleAuthorities(qint32 RoleMask, qint32 value) override
    {
        log << QStringLiteral("SetModule(%1, 0x%2)").arg(RoleMask).arg(value, 0, 16);
        if (refuse)
            return -1;
        // Keyed by the role's mask, not by a row number or a user id: the role test writes under
        // 8.
        roles[RoleMask] = value;
        return 0;
    }
    qint32 GetModuleAuthorities(qint32 RoleMask, qint32& Value) override
    {
        log << QStringLiteral("GetModule(%1)").arg(RoleMask);
        Value = roles[RoleMask];
        return 0;
    }
    ErrorInfo errInfo() override
    {
        // The same answer whichever call failed. The refusal test expects the second member as the
        // caption of the message box and the third as its description.
        return ErrorInfo{0x80040404u, QStringLiteral("SysUsers.SetAdditionalModuleAuthorities"),
                         QStringLiteral("Only a holder of the system authority may grant it.")};
    }
    QStringList log;
    std::map<qint32, qint32> stored;
    std::map<qint32, qint32> roles;
    bool refuse = false;
};

// A lower grid unit that writes what the screen asks of it.
struct LoggingLowerGrid final : LowerGrid {
    LoggingLowerGrid(QString name, QStringList& log, bool withSource) : m_name(std::move(name)), m_log(log)
    {
        // Without a recordset DataSource() answers null. The screen then still sets the unit up
        // but leaves it out when the current user changes.
        if (withSource)
            m_rs = std::make_unique<datasource::ClsRecordset>();
    }
    void SetUp() override { m_log << m_name + QStringLiteral(".SetUp"); }
    datasource::ClsRecordset* DataSource() const override { return m_rs.get(); }
    void Reload() override { m_log << m_name + QStringLiteral(".Reload"); }
    QString m_name;
    // A reference to the fixture's m_units. The list has to outlive the unit, which holds because
    // m_units is declared ahead of m_screen.
    QStringList& m_log;
    std::unique_ptr<datasource::ClsRecordset> m_rs;
};

// One user row with its two module words: `inherited` goes to F_RMODULEAUTH and `additional` to
// F_AMODULEAUTH.
struct MaskedUser {
    UserRow row;
    qint32 inherited;
    qint32 additional;
};

// Builds the plain rows first and then writes both masks into each of them, so no row from here
// has a null mask. A test that needs one sets it afterwards.
Recordset usersWithMasks(const QList<MaskedUser>& users)
{
    QList<UserRow> rows;
    for (const MaskedUser& u : users)
        rows << u.row;
    Recordset rs = users::testing::userRows(rows);
    const int r = rs.fieldIndex(u"F_RMODULEAUTH");
    const int a = rs.fieldIndex(u"F_AMODULEAUTH");
    for (int i = 0; i < users.size(); ++i) {
        (void)rs.setValue(i, r, Variant::fromLong(users[i].inherited));
        (void)rs.setValue(i, a, Variant::fromLong(users[i].additional));
    }
    return rs;
}

// Gives the texts of the current module row in the order of moduleAuthorityTable(), so index 0 is
// the first column. A column missing from the recordset yields "?", which keeps it apart from a
// cell that exists but is empty.
QStringList cellsOf(ModuleAuthorityGrid& grid)
{
    QStringList cells;
    for (const ModuleAuthority& m : moduleAuthorityTable()) {
        const datasource::ClsFields* f = grid.dataSource()->Item(QString::fromLatin1(m.column));
        cells << (f ? f->GetValue(0).displayText() : QStringLiteral("?"));
    }
    return cells;
}

TEST(ModuleAuthorityModel, StatesClicksRightsAndTheWordWritten)
{
    // Inherited 0x10 with additional 0x1000000, in column order.
    QStringList states;
    for (const ModuleAuthority& m : moduleAuthorityTable())
        states << userModuleState(0x10, 0x1000000, m.bit);
    // In column order the five bits are 0x10, 0x100, 0x1000000, 0x2000000 and 0x40000000. The
    // inherited 0x10 therefore checks the role half of the first cell, and the additional
    // 0x1000000 the user half of the third.
    EXPECT_EQ(states, (QStringList{"RoleCheckedUserUnChecked", "RoleUnCheckedUserUnChecked", "RoleUnCheckedUserChecked",
                                   "RoleUnCheckedUserUnChecked", "RoleUnCheckedUserUnChecked"}));
    EXPECT_EQ(roleModuleState(0x100, 0x100), QStringLiteral("RoleChecked"));
    EXPECT_EQ(roleModuleState(0, 0x100), QStringLiteral("RoleUnChecked"));

    // A click flips the user half and leaves the inherited role half alone; the two-state role
    // texts simply toggle. Any other text, the empty one included, comes back unchanged, which is
    // what makes a cell without masks immune to clicks.
    const std::pair<const char*, const char*> clicks[] = {
        {"RoleCheckedUserChecked", "RoleCheckedUserUnChecked"},   {"RoleCheckedUserUnChecked", "RoleCheckedUserChecked"},
        {"RoleUnCheckedUserChecked", "RoleUnCheckedUserUnChecked"}, {"RoleUnCheckedUserUnChecked", "RoleUnCheckedUserChecked"},
        {"RoleChecked", "RoleUnChecked"},                          {"RoleUnChecked", "RoleChecked"},
        {"psEnable", "psEnable"},                                  {"", ""},
    };
    for (const auto& [before, after] : clicks)
        EXPECT_EQ(clickedModuleState(QString::fromLatin1(before)), QString::fromLatin1(after)) << before;

    struct RightsCase {
        qint32 modules;
        std::array<bool, 5> columns;
        bool grid;
    };
    // 0x40000000 opens all five columns and 0x02000000 all but the last, the one that grants
    // 0x40000000 itself. Neither 0x01000000 nor the two low bits open any column, and the grid as
    // a whole then stays closed too.
    const RightsCase rights[] = {
        {0x40000000, {true, true, true, true, true}, true},
        {0x02000000, {true, true, true, true, false}, true},
        {0x01000000, {false, false, false, false, false}, false},
        {0x00000110, {false, false, false, false, false}, false},
    };
    for (const RightsCase& c : rights) {
        const ModuleEditRights r = moduleEditRights(c.modules);
        EXPECT_EQ(r.columns, c.columns) << std::hex << c.modules;
        EXPECT_EQ(r.grid, c.grid) << std::hex << c.modules;
    }

    // Bits outside the five stay as stored (the recycle bin 0x10000 among them).
    EXPECT_EQ(mergedModuleWord(0x10010, 0x110), 0x10110);
    EXPECT_EQ(mergedModuleWord(0x1000000, 0x1000010), 0x1000010);
    // The edited word lacks both 0x10 and 0x10000. The first belongs to the five columns and is
    // cleared; the second does not and is kept, so 0x43010110 becomes 0x43010100.
    EXPECT_EQ(mergedModuleWord(0x43010110, 0x43000100), 0x43010100);
}

class FrmUserMAuthTest : public ::testing::Test {
protected:
    void SetUp() override { text::setLanguageOverride(text::Language::English); }
    void TearDown() override
    {
        // The screen goes before the main window, because its context refers to the window's
        // session, navigation and client area.
        m_screen.reset();
        m_main.reset();
        text::setLanguageOverride(std::nullopt);
    }

    // Builds a fresh main window and screen over `users`. It may be called several times in a
    // test; each call replaces m_data, m_admin and m_modules, so pointers and logs read through
    // them belong to the latest call. m_log and m_units are not cleared here.
    void open(qint32 modules, const QList<MaskedUser>& users, qint32 currentUser = 0, qint32 myUid = 1)
    {
        m_screen.reset();
        m_main.reset();
        auto data = std::make_unique<FakeData>(m_log);
        data->rights->modules = modules;
        data->rights->uid = myUid;
        data->reads[kActiveUsers] = usersWithMasks(users);
        // Each listed user gets a read-back row, keyed by the query for his id. Its last argument,
        // 4, is the modification count that a save is expected to bring into the list.
        for (const MaskedUser& u : users)
            data->reads[users::UserReadBackText(u.row.uid)] = users::testing::readBackRow(1, true, 4);
        // Taken before the pointer is moved into the session. The session owns the object from
        // then on, and the raw pointer lets a test change rights and reads while the screen is
        // open.
        m_data = data.get();
        ManagerSession session;
        // Has to come before the next line, which moves `data` away and leaves it null.
        session.g_MyInfo = data->rights;
        session.g_DataCenter = std::move(data);
        session.g_ManagingCenter = std::make_unique<FakeManaging>(QStringLiteral("ManagingCenter"), m_log);
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        m_main->resize(1200, 800);
        // Set before the screen is built, since the screen picks its starting row from this id
        // during construction.
        m_main->navigation().g_CurrentUserID = currentUser;
        ScreenContext context{*m_main, m_main->session(), m_main->navigation(), m_main->enumTables(), m_main->clientArea()};
        auto admin = std::make_unique<RecordingAdmin>();
        // The screen takes ownership of both ports below; m_admin and m_modules stay valid only as
        // long as m_screen lives.
        m_admin = admin.get();
        auto modulePort = std::make_unique<RecordingModules>();
        m_modules = modulePort.get();
        frmUserMAuth::Ports ports;
        ports.admin = std::move(admin);
        ports.modules = std::move(modulePort);
        // The factory reads m_recordHasSource when the screen is constructed, so a test has to set
        // the flag before open(). The quota unit below has a source in every test.
        ports.recordGrid = [this](frmUserMAuth&, grid::Grid&) {
            return std::make_unique<LoggingLowerGrid>(QStringLiteral("record"), m_units, m_recordHasSource);
        };
        ports.quotaGrid = [this](frmUserMAuth&, grid::Grid&) {
            return std::make_unique<LoggingLowerGrid>(QStringLiteral("quota"), m_units, true);
        };
        m_screen = std::make_unique<frmUserMAuth>(context, std::move(ports));
    }
    [[nodiscard]] qint32 currentUid() const
    {
        // Answers -1 when the current row holds no number in F_UID, a value none of the test users
        // has.
        return m_screen->rsSaleUserList()->Item(QStringLiteral("F_UID"))->GetValue(0).toLong().valueOr(-1);
    }
    // The type action on a module cell (the space key on the current cell, as a click does).
    void click(int column)
    {
        grid::Grid* grid = m_screen->gridUserMAuth();
        // The grid counts its columns from 1 and the tests count cells from 0: click(4) selects
        // column 5. The 32 sent below is the code of the space key.
        grid->layoutState().CurrentColumn = column + 1;
        (void)grid->ProcessKeyDown(32, 0);
    }

    QStringList m_log;
    QStringList m_units;
    bool m_recordHasSource = false;
    FakeData* m_data = nullptr;
    RecordingAdmin* m_admin = nullptr;
    RecordingModules* m_modules = nullptr;
    std::unique_ptr<frmGlobalMain> m_main;
    std::unique_ptr<frmUserMAuth> m_screen;
    // Collects the message boxes in `shown`, so a refused save can be checked by caption and
    // description.
    BoxRecorder m_boxes;
};

// anna inherits 0x10 and has 0x1000000 in addition, so her first and third cells differ from the
// rest. bert has no inherited bit, and his additional word carries 0x10000, which no column shows.
// cleo has two zero words, which is different from having none.
const QList<MaskedUser> kThree = {{{5, QStringLiteral("DOM"), QStringLiteral("anna")}, 0x10, 0x1000000},
                                  {{42, QStringLiteral("DOM"), QStringLiteral("bert")}, 0, 0x10010},
                                  {{7, QStringLiteral("DOM"), QStringLiteral("cleo")}, 0, 0}};

TEST_F(FrmUserMAuthTest, TheRightsSwitchTheSheetTheActiveFieldAndTheModuleColumns)
{
    struct Case {
        qint32 modules;
        bool sheet;
        bool active;
        bool grid;
        bool sysAuth;
    };
    // The three bits are tested one at a time to show that they do not imply each other: 0x1000000
    // opens the user sheet alone, 0x2000000 the active field and the module grid, 0x40000000 the
    // module grid with its last column.
    for (const Case& c : {Case{0x1000000, true, false, false, false}, Case{0x2000000, false, true, true, false},
                          Case{0x40000000, false, false, true, true}}) {
        open(c.modules, kThree);
        EXPECT_EQ(m_screen->sheetUserText()->EditModify(), c.sheet) << std::hex << c.modules;
        EXPECT_EQ(m_screen->sheetUserText()->EditAddNew(), c.sheet);
        EXPECT_FALSE(m_screen->sheetUserText()->EditCopy());
        EXPECT_EQ(m_screen->rsSaleUserList()->Item(QStringLiteral("F_ISACTIVE"))->Edit, c.active);
        EXPECT_EQ(m_screen->gridUserMAuth()->EditModify(), c.grid);
        datasource::ClsRecordset* rs = m_screen->moduleGrid().dataSource();
        EXPECT_EQ(rs->Item(QStringLiteral("F_SysAuthMng"))->Edit, c.sysAuth);
        EXPECT_EQ(rs->Item(QStringLiteral("F_RecordHandover"))->Edit, c.grid);
        // A click changes only what the rights let through.
        const QStringList before = cellsOf(m_screen->moduleGrid());
        click(0);
        click(4);
        const QStringList after = cellsOf(m_screen->moduleGrid());
        // With 0x2000000 the first cell changes and the last does not; with 0x40000000 both
        // change; with 0x1000000 neither does.
        EXPECT_EQ(after.value(0) != before.value(0), c.grid) << std::hex << c.modules;
        EXPECT_EQ(after.value(4) != before.value(4), c.sysAuth) << std::hex << c.modules;
        // The three cells between the clicked ones must stay as they were, so a click cannot spill
        // into a neighbour.
        EXPECT_EQ(after.mid(1, 3), before.mid(1, 3));
    }
}

TEST_F(FrmUserMAuthTest, AUserWithoutMasksShowsEmptyCellsThatNoClickChanges)
{
    QList<MaskedUser> users = kThree;
    open(0x40000000, users);
    datasource::ClsRecordset* list = m_screen->rsSaleUserList();
    // Only the additional word is made null; anna's inherited 0x10 is still there. One missing
    // mask is enough to empty all five cells. As with the other recordset calls here, false means
    // success.
    ASSERT_FALSE(list->Item(QStringLiteral("F_AMODULEAUTH"))->SetValue(Variant::null()));
    // The module row is derived from the user list, so a change made directly in the list shows
    // once the row is built again.
    m_screen->moduleGrid().Reload();
    EXPECT_EQ(cellsOf(m_screen->moduleGrid()), QStringList(5, QString()));
    click(0);
    EXPECT_EQ(cellsOf(m_screen->moduleGrid()).value(0), QString());
    // False means that nothing holds the screen back. The empty log below shows that the server
    // was not asked to write a word made from empty cells.
    EXPECT_FALSE(m_screen->SavePendingEdits());
    EXPECT_TRUE(m_modules->log.isEmpty());
}

TEST_F(FrmUserMAuthTest, TheFilterRefreshSavesThenReadsTheListAndTheGridsAgain)
{
    m_recordHasSource = true;
    open(0x40000000, kThree);
    // The third column is 0x1000000, anna's only additional bit. Clicking it off leaves 0, hence
    // the 0x0 expected below: a zero word is written like any other.
    click(2);
    m_units.clear();
    // Opening the screen has already read the list once. Without the clear, the count below would
    // include that read.
    m_log.clear();
    m_screen->UserShowRefresh();
    EXPECT_EQ(m_modules->log.value(0), QStringLiteral("SetAdditional(5, 0x0)"));
    // Exactly one read of the list: the refresh reads it again, but not once more for the save
    // that precedes it.
    EXPECT_EQ(m_log.count(QStringLiteral("read ") + kActiveUsers), 1);
    EXPECT_EQ(m_screen->moduleGrid().dataSource()->Rows(), 1);
}

// The role twin over a role list of its own: one role's bit per cell, the role's word saved.
TEST(RoleModuleAuthorityGrid, ShowsFlipsAndSavesTheRolesWord)
{
    text::setLanguageOverride(text::Language::English);
    QStringList log;
    FakeData data(log);
    data.rights->modules = 0x40000000;
    QList<FieldInfo> fields;
    for (const char* n : {"F_RMASK", "F_RMODULEAUTH", "F_MDFCOUNT"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::Long, 4, true};
    for (const char* n : {"MRMPSN_LOGINNAME", "CREATOR_LOGINNAME"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::String, 64, true};
    Recordset roles(fields);
    (void)roles.appendRow({Variant::fromLong(8), Variant::fromLong(0x10110), Variant::fromLong(1), Variant::null(), Variant::null()});
    (void)roles.appendRow({Variant::fromLong(16), Variant::null(), Variant::fromLong(1), Variant::null(), Variant::null()});
    // Keyed by the full text of the stamp query for role 8. Role 16 has no entry because the test
    // never saves it.
    data.reads[QStringLiteral("Select CREATOR_LOGINNAME, F_CREATTIME, MRMPSN_LOGINNAME, F_MRMTIME, F_MDFCOUNT From VW_ROLE "
                              "Where F_RMASK = 8")] =
        manager::testing::rowsOf({QStringLiteral("MRMPSN_LOGINNAME"), QStringLiteral("F_MDFCOUNT")}, {{QStringLiteral("admin"), QStringLiteral("2")}});
    datasource::ClsRecordset list;
    for (const FieldInfo& f : fields)
        list.Add(f.name)->Edit = true;
    // Hands the prepared rows to the list when it asks for them. It has to be registered before
    // InitDataSource(), or the list would have no rows to show.
    struct Rows final : datasource::ClsRecordsetListener {
        datasource::ClsRecordset* rs = nullptr;
        Recordset rows;
        void DataSourceInitUser(const QString&, const QString&) override { rs->SFRecordset = rows; }
    } owner;
    owner.rs = &list;
    owner.rows = roles;
    list.addListener(&owner);
    (void)list.InitDataSource();
    ASSERT_EQ(list.Rows(), 2);
    grid::Grid widget;
    RecordingModules port;
    ModuleAuthorityGrid grid(ModuleAuthorityGrid::Twin::Role, widget, list, data, port, {});
    grid.InitModuleAuthorityBits();
    grid.InitGrid();
    // The word 0x10110 of role 8 holds the first two column bits, 0x10 and 0x100. Its 0x10000
    // belongs to no column and shows nowhere.
    EXPECT_EQ(cellsOf(grid), (QStringList{"RoleChecked", "RoleChecked", "RoleUnChecked", "RoleUnChecked", "RoleUnChecked"}));
    // Counted from 1, so this is the third cell, the one for 0x1000000.
    widget.layoutState().CurrentColumn = 3;
    (void)widget.ProcessKeyDown(32, 0);
    EXPECT_EQ(cellsOf(grid).value(2), QStringLiteral("RoleChecked"));
    EXPECT_FALSE(widget.Save());
    // The bits outside the five (0x10000) stay.
    EXPECT_EQ(port.log, (QStringList{"SetModule(8, 0x1010110)", "GetModule(8)"}));
    EXPECT_EQ(list.Item(QStringLiteral("MRMPSN_LOGINNAME"))->GetValue(0).displayText(), QStringLiteral("admin"));
    EXPECT_EQ(list.Item(QStringLiteral("F_RMODULEAUTH"))->GetValue(0).toLong().valueOr(0), 0x1010110);
    // Two clicks on one cell: nothing written, nothing read.
    port.log.clear();
    // Both logs are emptied so that the checks below also cover the stamp query. The user twin
    // differs here: after two clicks it still reads the stamps.
    log.clear();
    (void)widget.ProcessKeyDown(32, 0);
    (void)widget.ProcessKeyDown(32, 0);
    EXPECT_FALSE(widget.Save());
    EXPECT_TRUE(port.log.isEmpty());
    EXPECT_TRUE(log.isEmpty());
    // A role without a stored word shows five unchecked cells.
    list.setAbsolutePosition(2);
    // Called by hand because no screen is wired to the list here. A null word counts as 0 for a
    // role and gives unchecked cells, whereas a null mask of a user gives empty ones.
    grid.Reload();
    EXPECT_EQ(cellsOf(grid), QStringList(5, QStringLiteral("RoleUnChecked")));
    // The listener is declared after the list and so is destroyed before it; it has to be taken
    // off while both still exist.
    list.removeListener(&owner);
    text::setLanguageOverride(std::nullopt);
}

TEST_F(FrmUserMAuthTest, OpensOnTheRememberedUserWhenListedElseOnRowOne)
{
    // 0 stands for no remembered user and 99 for one who is not in the list; both end on anna, the
    // first row. 42 is listed as the second row and needs a move.
    for (const auto& [remembered, expected] : {std::pair{0, 5}, std::pair{42, 42}, std::pair{99, 5}}) {
        m_units.clear();
        open(0x40000000, kThree, remembered);
        EXPECT_EQ(currentUid(), expected) << remembered;
        // The set-ups run in the load's order; a move reloads the grids that have a data source.
        QStringList expectedUnits{QStringLiteral("record.SetUp"), QStringLiteral("quota.SetUp")};
        // Only the move to bert reloads, and only the quota grid, since the record unit has no
        // data source in this test.
        if (expected != 5)
            expectedUnits << QStringLiteral("quota.Reload");
        EXPECT_EQ(m_units, expectedUnits) << remembered;
        EXPECT_EQ(m_screen->PendingNewUserID(), -1);
    }
    // The match on row 1 moves nothing and leaves the set-up's module row for that user.
    open(0x40000000, kThree, 5);
    // anna is remembered and already current, so opening must not cost an extra reload.
    EXPECT_EQ(m_units.count(QStringLiteral("quota.Reload")), 0);
    EXPECT_EQ(cellsOf(m_screen->moduleGrid()),
              (QStringList{"RoleCheckedUserUnChecked", "RoleUnCheckedUserUnChecked", "RoleUnCheckedUserChecked",
                           "RoleUnCheckedUserUnChecked", "RoleUnCheckedUserUnChecked"}));
    // An empty list: no row in the module grid, the remembered user kept.
    open(0x40000000, {}, 42);
    EXPECT_EQ(m_screen->moduleGrid().dataSource()->Rows(), 0);
    // With no row to stand on, the id must not be overwritten, so the user can be found again once
    // he is listed.
    EXPECT_EQ(m_main->navigation().g_CurrentUserID, 42);
}

TEST_F(FrmUserMAuthTest, CaptionsAndTheQuotaGridHiddenAtLoad)
{
    open(0x40000000, kThree);
    EXPECT_EQ(m_screen->sheetUserText()->Caption(), QStringLiteral("User"));
    EXPECT_EQ(m_screen->gridUserMAuth()->Caption(), QStringLiteral("System Authority"));
    // Followed, under Myself and Team, by where the company-wide types are.
    EXPECT_TRUE(m_screen->gridUserAAuth()->Caption().startsWith(QStringLiteral("Record Access Authority")))
        << m_screen->gridUserAAuth()->Caption().toStdString();
    EXPECT_EQ(m_screen->gridUserAAuth()->ListCaption(), QStringLiteral("Authority Scope:"));
    EXPECT_EQ(m_screen->gridUserQuota()->Caption(), QStringLiteral("Quota And Forecast Authority"));
    // isHidden() is used instead of isVisible() because the main window is never shown: a child of
    // an unshown window is not visible even when nobody has hidden it.
    EXPECT_TRUE(m_screen->gridUserQuota()->isHidden());
    EXPECT_FALSE(m_screen->gridUserAAuth()->isHidden());
    // True means that the swap took place. The two lower grids share one place, so showing one
    // hides the other.
    EXPECT_TRUE(m_screen->ShowUserQuota());
    EXPECT_FALSE(m_screen->gridUserQuota()->isHidden());
    EXPECT_TRUE(m_screen->gridUserAAuth()->isHidden());
    EXPECT_TRUE(m_screen->ShowUserAAuth());
    EXPECT_TRUE(m_screen->gridUserQuota()->isHidden());
}

TEST(UserMAuthLayout, ThreeNinthsTwoNinthsFourNinthsOfTheHeightLessTwentyPixels)
{
    // 740 less 20 leaves 720, so a ninth is 80 and the heights are 240, 160 and 320. With gaps of
    // 5 the tops fall at 5, 5 + 240 + 5 = 250 and 250 + 160 + 5 = 415.
    const UserMAuthLayout places = userMAuthLayout(1000, 740);
    EXPECT_EQ(places.sheet, QRect(5, 5, 990, 240));
    EXPECT_EQ(places.moduleGrid, QRect(5, 250, 990, 160));
    EXPECT_EQ(places.lowerGrid, QRect(5, 415, 990, 320));
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the added 1. The lower grid ends at 735, with 5 pixels left below it.
    EXPECT_EQ(places.lowerGrid.bottom() + 1 + 5, 740);
    // Either side at 50 or less gives no places at all; 51 by 51 is the smallest size that does.
    for (const auto& [w, h] : {std::pair{50, 700}, std::pair{700, 50}, std::pair{10, 10}})
        EXPECT_TRUE(userMAuthLayout(w, h).sheet.isNull()) << w << "x" << h;
    EXPECT_FALSE(userMAuthLayout(51, 51).sheet.isNull());
}

TEST_F(FrmUserMAuthTest, AClickOnTheFirstCellAndASaveWriteTheAdditionalWordAndReadTheStampsBack)
{
    open(0x40000000, kThree);
    click(0);
    EXPECT_EQ(cellsOf(m_screen->moduleGrid()).value(0), QStringLiteral("RoleCheckedUserChecked"));
    EXPECT_FALSE(m_screen->SavePendingEdits());
    // anna's additional 0x1000000 gains 0x10. That she already inherits 0x10 from a role makes no
    // difference: the inherited word is neither consulted for the write nor changed.
    EXPECT_EQ(m_modules->log, (QStringList{"SetAdditional(5, 0x1000010)", "GetAdditional(5)"}));
    datasource::ClsRecordset* list = m_screen->rsSaleUserList();
    EXPECT_EQ(list->Item(QStringLiteral("F_AMODULEAUTH"))->GetValue(0).toLong().valueOr(0), 0x1000010);
    // The name and the count 4 come from the read-back row prepared in open().
    EXPECT_EQ(list->Item(QStringLiteral("MRMPSN_LOGINNAME"))->GetValue(0).displayText(), QStringLiteral("admin"));
    EXPECT_EQ(list->Item(QStringLiteral("F_MDFCOUNT"))->GetValue(0).toLong().valueOr(0), 4);
    // The row is built again from the list.
    EXPECT_EQ(cellsOf(m_screen->moduleGrid()).value(0), QStringLiteral("RoleCheckedUserChecked"));
    // Saving the module word leaves the user row unedited.
    EXPECT_EQ(list->EditStatus(), datasource::Enum_EditStatus::E_Default);
}

TEST_F(FrmUserMAuthTest, TwoClicksOnOneCellSendNothingButReadTheStamps)
{
    open(0x40000000, kThree);
    // The second click restores the first state, so the merged word equals the stored one and no
    // write is sent.
    click(1);
    click(1);
    m_log.clear();
    EXPECT_FALSE(m_screen->SavePendingEdits());
    EXPECT_TRUE(m_modules->log.isEmpty());
    EXPECT_TRUE(m_log.contains(QStringLiteral("read ") + users::UserReadBackText(5))) << m_log.join(u'\n').toStdString();
}

TEST_F(FrmUserMAuthTest, AStoredWordKeepsItsOtherBitsAlsoForAHolderOfUserAuthorityManagementAlone)
{
    // bert: additional 0x10010 (the recycle bin beside Take Over Records); the audit cell clicked.
    open(0x2000000, kThree, 42);
    click(1);
    EXPECT_FALSE(m_screen->SavePendingEdits());
    // bert's stored 0x10010 gains the second column's 0x100 and becomes 0x10110. The 0x10000 has
    // no cell, so it would be lost if the word were built from the cells alone.
    EXPECT_EQ(m_modules->log.value(0), QStringLiteral("SetAdditional(42, 0x10110)"));
}

TEST_F(FrmUserMAuthTest, ARefusedSaveKeepsTheEditedCellsAndRefusesClosingLeavingAndTheSwap)
{
    open(0x40000000, kThree);
    m_modules->refuse = true;
    click(4);
    m_units.clear();
    // True means the save failed and the caller must stop, the opposite of what true means for the
    // swap below.
    EXPECT_TRUE(m_screen->SavePendingEdits());
    ASSERT_FALSE(m_boxes.shown.isEmpty());
    EXPECT_EQ(m_boxes.shown.last().caption, QStringLiteral("SysUsers.SetAdditionalModuleAuthorities"));
    EXPECT_EQ(m_boxes.shown.last().description, QStringLiteral("Only a holder of the system authority may grant it."));
    EXPECT_EQ(cellsOf(m_screen->moduleGrid()).value(4), QStringLiteral("RoleUnCheckedUserChecked"));
    EXPECT_EQ(m_screen->moduleGrid().dataSource()->EditStatus(), datasource::Enum_EditStatus::E_Modify);
    // The screen's close (and so the main window's and the column bar's), the swap.
    QCloseEvent close;
    // Only the event is delivered; nothing is hidden or deleted, as QWidget::close() might do. The
    // event starts out accepted, so a false below shows that the screen has turned it down.
    QCoreApplication::sendEvent(m_screen.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(m_main->navigation().g_UnloadCancelled);
    EXPECT_FALSE(m_screen->ShowUserQuota());
    EXPECT_TRUE(m_screen->gridUserQuota()->isHidden());
    // The refused calls left no entry, and no Get followed them, since even that would have added
    // one.
    EXPECT_EQ(m_modules->stored.size(), 0u);
    // Once the server takes it, everything goes on.
    m_modules->refuse = false;
    // The edited cell was kept, so the same save goes through without another click.
    EXPECT_FALSE(m_screen->SavePendingEdits());
    QCloseEvent again;
    QCoreApplication::sendEvent(m_screen.get(), &again);
    EXPECT_TRUE(again.isAccepted());
    EXPECT_FALSE(m_main->navigation().g_UnloadCancelled);
}

TEST_F(FrmUserMAuthTest, AnAdministratorWithdrawingHisOwnSystemAuthorityGetsNewSwitchesFromTheServer)
{
    // The administrator is user 5 and holds 0x40000000 in addition.
    QList<MaskedUser> users = kThree;
    // His own additional word has to contain 0x40000000, or the click on the last cell would grant
    // the bit instead of withdrawing it.
    users[0].additional = 0x41000000;
    open(0x41000000, users, 5, 5);
    EXPECT_TRUE(m_screen->moduleGrid().dataSource()->Item(QStringLiteral("F_SysAuthMng"))->Edit);
    // 0x41000000 less 0x40000000 leaves 0x1000000, the word expected in the log.
    click(4);
    // What the server reports for him once the save is done.
    m_data->rights->modules = 0x1000010;
    EXPECT_FALSE(m_screen->SavePendingEdits());
    EXPECT_EQ(m_modules->log.value(0), QStringLiteral("SetAdditional(5, 0x1000000)"));
    EXPECT_FALSE(m_screen->gridUserMAuth()->EditModify());
    EXPECT_FALSE(m_screen->moduleGrid().dataSource()->Item(QStringLiteral("F_SysAuthMng"))->Edit);
    EXPECT_TRUE(m_screen->sheetUserText()->EditModify());
    EXPECT_FALSE(m_screen->gridUserAAuth()->EditModify());
    EXPECT_FALSE(m_screen->gridUserQuota()->EditModify());
    // Another user's save leaves the switches alone.
    open(0x40000000, kThree, 42, 5);
    click(0);
    // Would close every switch if the screen asked for the rights again. He is signed in as user 5
    // while user 42 is saved, so the grid has to stay editable.
    m_data->rights->modules = 0;
    EXPECT_FALSE(m_screen->SavePendingEdits());
    EXPECT_TRUE(m_screen->gridUserMAuth()->EditModify());
}

TEST_F(FrmUserMAuthTest, MovingUndoingAndSavingTheUserFollowTheCurrentUser)
{
    m_recordHasSource = true;
    // 0x40000000 opens the module grid and 0x1000000 the user sheet; the user row is edited
    // further down.
    open(0x41000000, kThree);
    m_units.clear();
    // Positions count from 1, so this is bert.
    m_screen->rsSaleUserList()->setAbsolutePosition(2);
    EXPECT_EQ(m_main->navigation().g_CurrentUserID, 42);
    EXPECT_EQ(m_units, (QStringList{"record.Reload", "quota.Reload"}));
    EXPECT_EQ(cellsOf(m_screen->moduleGrid()).value(0), QStringLiteral("RoleUnCheckedUserChecked"));
    // An undone change of the user row reloads the grids.
    m_units.clear();
    ASSERT_FALSE(m_screen->rsSaleUserList()->Modify(QStringLiteral("F_UDUTY"), Variant::fromString("Sales"), 0));
    ASSERT_FALSE(m_screen->rsSaleUserList()->UndoRecord());
    EXPECT_EQ(m_units, (QStringList{"record.Reload", "quota.Reload"}));
    // A letter-case change of the login renames on this screen, without an account check.
    m_units.clear();
    // The name differs from the stored one in case alone. That is still a change to save, but it
    // refers to the same account, so no UserStatus call may appear.
    ASSERT_FALSE(m_screen->rsSaleUserList()->Modify(QStringLiteral("F_ULOGINNAME"), Variant::fromString("Bert"), 0));
    EXPECT_FALSE(m_screen->SavePendingEdits());
    EXPECT_TRUE(m_admin->log.contains(QStringLiteral("Rename(42, DOM, Bert)"))) << m_admin->log.join(u',').toStdString();
    EXPECT_FALSE(m_admin->log.join(u',').contains(QStringLiteral("UserStatus")));
    EXPECT_EQ(m_units, (QStringList{"record.Reload", "quota.Reload"}));
}

TEST_F(FrmUserMAuthTest, ANewRowEmptiesTheGridsAndTheAddedUserBringsBothMasks)
{
    open(0x41000000, kThree);
    ASSERT_FALSE(m_screen->rsSaleUserList()->NewRecord());
    // A new row has no masks yet, so its cells are empty like those of a user whose mask is null.
    EXPECT_EQ(cellsOf(m_screen->moduleGrid()), QStringList(5, QString()));
    datasource::ClsRecordset* list = m_screen->rsSaleUserList();
    ASSERT_FALSE(list->Modify(QStringLiteral("F_NTDOMAIN"), Variant::fromString("DOM"), 0));
    ASSERT_FALSE(list->Modify(QStringLiteral("F_ULOGINNAME"), Variant::fromString("dora"), 0));
    // The new id is not among the users that open() prepared, so its read-back row has to be added
    // before the save.
    m_data->reads[users::UserReadBackText(m_admin->newUid)] = users::testing::readBackRow(1, true, 0);
    EXPECT_FALSE(m_screen->SavePendingEdits());
    EXPECT_EQ(currentUid(), m_admin->newUid);
    EXPECT_EQ(list->Item(QStringLiteral("F_RMODULEAUTH"))->GetValue(0).toLong().valueOr(0), 0x10);
    EXPECT_EQ(list->Item(QStringLiteral("F_AMODULEAUTH"))->GetValue(0).toLong().valueOr(0), 0x20);
    EXPECT_EQ(m_main->navigation().g_CurrentUserID, m_admin->newUid);
    EXPECT_EQ(m_screen->PendingNewUserID(), -1);
    // The new user's 0x20 belongs to none of the five columns, so the first cell shows the
    // inherited 0x10 alone.
    EXPECT_EQ(cellsOf(m_screen->moduleGrid()).value(0), QStringLiteral("RoleCheckedUserUnChecked"));
}

// The screen as the main window opens it from the column bar, over the registered factory (its
// administrator session is a stand-in without a proxy, so every module save is refused).
class UserMAuthGatingTest : public FrmUserMAuthTest {
protected:
    void SetUp() override
    {
        FrmUserMAuthTest::SetUp();
        registerUserAuthorityScreen();
    }
    void TearDown() override
    {
        // Here the main window owns the screen and m_screen stays null. The window goes first, so
        // no screen is left when its factory is removed.
        m_main.reset();
        ScreenFactories::remove(QStringLiteral("frmUserMAuth"));
        FrmUserMAuthTest::TearDown();
    }
    // Prepares the same data as open() but builds no screen; choose() has the main window do that.
    // m_data, m_admin and m_modules stay null, so tests of this class must not use them.
    void window(qint32 modules)
    {
        auto data = std::make_unique<FakeData>(m_log);
        data->rights->modules = modules;
        data->reads[kActiveUsers] = usersWithMasks(kThree);
        for (const MaskedUser& u : kThree)
            data->reads[users::UserReadBackText(u.row.uid)] = users::testing::readBackRow(1, true, 4);
        ManagerSession session;
        session.g_MyInfo = data->rights;
        session.g_DataCenter = std::move(data);
        session.g_ManagingCenter = std::make_unique<FakeManaging>(QStringLiteral("ManagingCenter"), m_log);
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        m_main->resize(1200, 800);
    }
    frmUserMAuth* choose(const char* item)
    {
        // False comes back even when the current screen refuses to leave, so this check does not
        // prove the switch. Compare the returned form or getListName() for that.
        EXPECT_FALSE(m_main->columns().selectColumnbar(QStringLiteral("tltUserManage"), QString::fromLatin1(item)));
        // Null when a form of another type is active, such as frmNoAuth.
        return qobject_cast<frmUserMAuth*>(m_main->ActiveForm());
    }
};

TEST_F(UserMAuthGatingTest, TheModuleWordDecidesWhatOpensAndTheMenuItemIsCheckedEitherWay)
{
    struct Case {
        qint32 modules;
        bool opens;
        bool sheet;
        bool active;
    };
    // Any one of the three administrative bits opens the screen. 0x100 is a module right too, but
    // not one that lets its holder see the authorities.
    for (const Case& c : {Case{0x1000000, true, true, false}, Case{0x2000000, true, false, true},
                          Case{0x40000000, true, false, false}, Case{0x100, false, false, false}, Case{0, false, false, false}}) {
        window(c.modules);
        frmUserMAuth* screen = choose("lstUserRight");
        EXPECT_EQ(screen != nullptr, c.opens) << std::hex << c.modules;
        EXPECT_EQ(m_main->ActiveForm()->objectName(), c.opens ? QStringLiteral("frmUserMAuth") : QStringLiteral("frmNoAuth"));
        EXPECT_TRUE(m_main->menuItem(QStringLiteral("mnu_UserRight"))->isChecked());
        if (screen == nullptr)
            continue;
        EXPECT_EQ(screen->sheetUserText()->EditModify(), c.sheet);
        EXPECT_EQ(screen->rsSaleUserList()->Item(QStringLiteral("F_ISACTIVE"))->Edit, c.active);
        EXPECT_EQ(screen->geometry(), m_main->clientArea()->rect());
    }
}

TEST_F(UserMAuthGatingTest, AModuleSaveThatFailsKeepsTheScreenTheColumnBarAndTheMainWindow)
{
    window(0x40000000);
    frmUserMAuth* screen = choose("lstUserRight");
    ASSERT_NE(screen, nullptr);
    datasource::ClsRecordset* rs = screen->moduleGrid().dataSource();
    // Edits the recordset directly instead of going through a click; that is enough to make the
    // screen try a save when it is asked to leave.
    ASSERT_FALSE(rs->Modify(QStringLiteral("F_AuditRuleMng"), Variant::fromString("RoleUnCheckedUserChecked"), 0));
    // Another item of the column bar.
    EXPECT_EQ(choose("lstUser"), screen);
    EXPECT_EQ(m_main->columns().getListName(), QStringLiteral("lstUserRight"));
    EXPECT_TRUE(m_main->navigation().g_UnloadCancelled);
    // The main window's close.
    EXPECT_FALSE(m_main->close());
    EXPECT_EQ(m_main->ActiveForm(), screen);
    ASSERT_FALSE(m_boxes.shown.isEmpty());
    EXPECT_EQ(m_boxes.shown.last().description, QStringLiteral("No administrator session."));
    // Undone, the screen lets go.
    (void)rs->UndoRecord();
    EXPECT_NE(rs->EditStatus(), datasource::Enum_EditStatus::E_Modify);
    // QPointer turns null when the widget is destroyed, so it can be checked afterwards where a
    // plain pointer would dangle.
    const QPointer<QWidget> closed = screen;
    (void)choose("lstUser");
    EXPECT_EQ(m_main->columns().getListName(), QStringLiteral("lstUser"));
    // No event loop runs in the test, so deletions queued with deleteLater() have to be delivered
    // by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
}

} // namespace
} // namespace qv::manager::authorities
