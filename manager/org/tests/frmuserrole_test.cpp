// The user roles screen and the role picker over stand-in sessions: the role list follows the
// user (opening, moving, a new row, undo, a save under the filter), the role query by mask, the
// grid's rights, the sort seek, the role saves one bit at a time with the server's mask and the
// user's stamps put into the user row, and the picker's rules.
#include "orgtestsupport.h"

#include "frmpickrole.h"
#include "frmuserrole.h"

#include "../../users/tests/usertestsupport.h"

#include "admintexts.h"
#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "frmglobalmain.h"
#include "grid.h"
#include "popform.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "recordsheet.h"
#include "twipsscale.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include <gtest/gtest.h>

namespace qv::manager::org {
namespace {

using datasource::Enum_EditStatus;
using manager::testing::BoxRecorder;
using manager::testing::FakeData;
using manager::testing::FakeManaging;
using testing::FakeRoles;
using users::testing::RecordingAdmin;
using users::testing::UserRow;

// The key must match the screen's query letter for letter, double space included. Tests replace
// the rows under it to change what the next reading of the active users returns.
const QString kActiveUsers = QStringLiteral("Select * From VW_USER Where F_ISACTIVE=1  Order By F_ULOGINNAME ASC");

// anna holds Buyers and Auditors (6), bert Sales (1), cleo nothing (0).
const QList<std::pair<UserRow, qint32>> kUsers = {
    {{5, QStringLiteral("DOM"), QStringLiteral("anna")}, 6},
    {{6, QStringLiteral("DOM"), QStringLiteral("bert")}, 1},
    {{7, QStringLiteral("DOM"), QStringLiteral("cleo")}, 0},
};

// userRows fills no role mask, so the masks are written in a second pass. Rows of a Recordset
// count from 0, whereas those of a ClsRecordset count from 1.
Recordset usersWithRoles(const QList<std::pair<UserRow, qint32>>& users)
{
    QList<UserRow> rows;
    for (const auto& u : users)
        rows << u.first;
    Recordset rs = users::testing::userRows(rows);
    for (int row = 0; row < users.size(); ++row)
        (void)rs.setValue(row, rs.fieldIndex(u"F_UROLES"), Variant::fromLong(users[row].second));
    return rs;
}

// The user's stamps as VW_USER answers them after a role change.
Recordset stampRow()
{
    return manager::testing::rowsOf({QStringLiteral("MRMPSN_LOGINNAME"), QStringLiteral("F_MDFCOUNT"),
                                     QStringLiteral("CREATOR_LOGINNAME")},
                                    {{QStringLiteral("boss"), QStringLiteral("9"), QStringLiteral("root")}});
}

// Each test calls open() for the main window and then screen() for the screen under test. The
// screen works on references into m_main, so it has to be gone before m_main is replaced or
// destroyed. m_data, m_admin and m_roles are borrowed pointers to objects handed over to the
// session or the screen.
class UserRoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected captions are literal English texts, so the language is fixed for the test
        // and given back in TearDown.
        text::setLanguageOverride(text::Language::English);
        ui::setMessageBoxPort(m_boxes);
    }
    void TearDown() override
    {
        // The screen goes first, while the main window and the message port that it may use still
        // exist.
        m_screen.reset();
        ui::setMessageBoxPort(nullptr);
        text::setLanguageOverride(std::nullopt);
    }

    // Has to run before screen() and whenPicking(), which both use m_main. The rights and the
    // first user list must be in place here, as the screen reads them while it opens.
    void open(qint32 modules, const QList<std::pair<UserRow, qint32>>& users = kUsers)
    {
        auto data = std::make_unique<FakeData>(m_log);
        data->rights->modules = modules;
        data->reads[kActiveUsers] = usersWithRoles(users);
        for (const auto& u : users)
            data->reads[UserStampsText(u.first.uid)] = stampRow();
        // The plain pointer is taken before the object is moved into the session, so that tests
        // can still add answers.
        m_data = data.get();
        ManagerSession session;
        // This line must stay above the move of data, which leaves the pointer null.
        session.g_MyInfo = data->rights;
        session.g_DataCenter = std::move(data);
        session.g_ManagingCenter = std::make_unique<FakeManaging>(QStringLiteral("ManagingCenter"), m_log);
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        m_main->resize(1200, 800);
    }
    // Builds the screen on the window from open(). The remembered user is written first because
    // the screen looks it up while opening; 0 means that none is remembered.
    frmUserRole& screen(qint32 rememberedUser = 0)
    {
        m_main->navigation().g_CurrentUserID = rememberedUser;
        auto admin = std::make_unique<RecordingAdmin>();
        m_admin = admin.get();
        auto roles = std::make_unique<FakeRoles>();
        // Each role is one bit, so a user's mask is the sum of the roles held: 6 is Buyers (2)
        // plus Auditors (4). The picker lists them in this order as rows 1 to 4.
        roles->roles = {{1, QStringLiteral("Sales")},
                        {2, QStringLiteral("Buyers"), QStringLiteral("buys")},
                        {4, QStringLiteral("Auditors")},
                        {8, QStringLiteral("Clerks")}};
        // These masks are the server's side. The F_UROLES value in the user list is a separate
        // copy, and several tests let the two drift apart on purpose.
        for (const auto& u : kUsers)
            roles->masks[u.first.uid] = u.second;
        m_roles = roles.get();
        ScreenContext context{*m_main, m_main->session(), m_main->navigation(), m_main->enumTables(), m_main->clientArea()};
        m_screen = std::make_unique<frmUserRole>(context, std::move(admin), std::move(roles));
        return *m_screen;
    }

    // Collects a field from top to bottom as display text. No rows gives an empty list, which is
    // what a user without roles shows.
    static QStringList column(datasource::ClsRecordset* rs, const char* field)
    {
        QStringList out;
        for (qint32 row = 1; row <= rs->Rows(); ++row)
            out << rs->Item(QString::fromLatin1(field))->GetValue(row).displayText();
        return out;
    }
    QStringList roleNames() const { return column(m_screen->rsSaleUserRoleList(), "F_RNAME"); }
    // Row 0 is the current row, so this follows the user on whom the list stands.
    QString userValue(const char* field) const
    {
        return m_screen->rsSaleUserList()->Item(QString::fromLatin1(field))->GetValue(0).displayText();
    }
    // Changing the position runs the same steps as a user's move, including the save of a pending
    // role, which can refuse and leave the list where it was. An unknown uid moves nothing.
    void moveToUser(qint32 uid)
    {
        datasource::ClsRecordset* users = m_screen->rsSaleUserList();
        for (qint32 row = 1; row <= users->Rows(); ++row)
            if (users->Item(QStringLiteral("F_UID"))->GetValue(row).toLong().valueOr(0) == uid)
                users->setAbsolutePosition(row);
    }
    // The picker run by the main window: the test's hand on it.
    void whenPicking(std::function<void(frmPickRole&)> hand)
    {
        // The function stays installed until the next call, so one hand can serve several pickers.
        // Any dialog other than the role picker fails the test, and the counter tells whether a
        // picker was run at all.
        m_main->setDialogRunner([this, hand = std::move(hand)](QDialog& dialog) {
            auto* picker = qobject_cast<frmPickRole*>(&dialog);
            ASSERT_TRUE(picker != nullptr);
            ++m_pickersShown;
            hand(*picker);
        });
    }
    // The first row replaces whatever was selected and the later ones are added with Ctrl: {1, 2,
    // 4} leaves exactly those three rows selected.
    static void select(frmPickRole& picker, const QList<qint32>& rows)
    {
        bool first = true;
        for (qint32 row : rows) {
            (void)picker.rsSalePick()->SysSetMutliSelectRows(true, row, first ? datasource::Enum_SelectRow::None
                                                                             : datasource::Enum_SelectRow::Ctrl);
            first = false;
        }
    }

    // Declared before m_main because the data objects inside the session write to it; members are
    // destroyed in reverse order, so the log outlives them.
    QStringList m_log;
    FakeData* m_data = nullptr;
    RecordingAdmin* m_admin = nullptr;
    FakeRoles* m_roles = nullptr;
    std::unique_ptr<frmGlobalMain> m_main;
    std::unique_ptr<frmUserRole> m_screen;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    int m_pickersShown = 0;
};

TEST_F(UserRoleTest, OpeningStandsOnTheRememberedUserElseTheFirstAndShowsHisRoles)
{
    struct Case {
        qint32 remembered;
        const char* login;
        QStringList roles;
    };
    // 0 and 99 both end on the first row: nothing is remembered, or the remembered user is not in
    // the list. cleo shows that a user without roles can still be stood on.
    const Case cases[] = {
        {0, "anna", {QStringLiteral("Buyers"), QStringLiteral("Auditors")}},
        {6, "bert", {QStringLiteral("Sales")}},
        {99, "anna", {QStringLiteral("Buyers"), QStringLiteral("Auditors")}}, // not under the filter
        {7, "cleo", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remembered);
        open(0x2000000);
        frmUserRole& s = screen(c.remembered);
        EXPECT_EQ(userValue("F_ULOGINNAME"), QString::fromLatin1(c.login));
        EXPECT_EQ(roleNames(), c.roles);
        EXPECT_EQ(s.newUserID(), -1);
        // The next pass calls open(), which replaces the main window, so the screen on the old one
        // must go now.
        m_screen.reset();
    }
}

TEST_F(UserRoleTest, TheFrameItsCaptionsColumnsAndPicker)
{
    open(0x2000000);
    frmUserRole& s = screen();
    EXPECT_EQ(s.sheetUserText()->Caption(), QStringLiteral("User"));
    EXPECT_EQ(s.gridUserRoleList()->Caption(), QStringLiteral("User Roles"));
    EXPECT_EQ(s.gridUserRoleList()->objectName(), QStringLiteral("gridUserRoleList"));
    const std::tuple<const char*, const char*, int> columns[] = {
        {"F_RNAME", "Role Name", 100},          {"F_RDESCRIPT", "Role Description", 160},
        {"MRMPSN_LOGINNAME", "Last Updated by", 80}, {"F_MRMTIME", "Last Updated", 120},
        {"F_MDFCOUNT", "Updates", 60},          {"CREATOR_LOGINNAME", "Created by", 80},
        {"F_CREATTIME", "Created", 120},
    };
    auto& titles = s.gridUserRoleList()->GridTitles();
    ASSERT_EQ(titles.Count(), qint32(std::size(columns)));
    for (const auto& [name, shown, width] : columns) {
        const auto title = titles.Item(Variant::fromString(QString::fromLatin1(name)));
        ASSERT_TRUE(title) << name;
        EXPECT_EQ(title->DisplayName, QString::fromLatin1(shown));
        // The design width, or more where the header would cut the caption in the user's font.
        EXPECT_GE(title->Width, width);
    }
    EXPECT_EQ(titles.Item(Variant::fromString(QStringLiteral("F_RNAME")))->Jump.displayText(), QStringLiteral("JumpUserRole"));
    EXPECT_TRUE(titles.Item(Variant::fromString(QStringLiteral("F_RDESCRIPT")))->DisplayCommand);
    // The sheet takes a third of what the margins leave, the grid the rest.
    const auto resize = [&s](int w, int h) {
        // Qt holds back resize events for a widget that is not shown, so the event is sent by hand
        // to make the layout run.
        const QSize old = s.size();
        s.resize(w, h);
        QResizeEvent event(QSize(w, h), old);
        QCoreApplication::sendEvent(&s, &event);
    };
    // Margins of 5 leave 605 - 10 = 595 across and 315 - 15 = 300 down. The sheet gets 100 and the
    // grid 200, starting at 5 + 100 + 5 = 110.
    resize(605, 315);
    EXPECT_EQ(s.sheetUserText()->geometry(), QRect(5, 5, 595, 100));
    EXPECT_EQ(s.gridUserRoleList()->geometry(), QRect(5, 110, 595, 200));
    // Too narrow to lay out: the grid keeps the rectangle from the resize before.
    resize(50, 315);
    EXPECT_EQ(s.gridUserRoleList()->geometry(), QRect(5, 110, 595, 200));
}

TEST_F(UserRoleTest, TheRoleQueryIsByTheUsersMask)
{
    // Mask 6 matches the roles whose bit is 2 or 4. The condition ends in a space and a further
    // filter is added with " And ", which explains the two spaces in the joined text.
    EXPECT_EQ(UserRoleCondition(6, QString()), QStringLiteral("( F_RMASK & 6 ) <> 0 "));
    EXPECT_EQ(UserRoleCondition(6, QStringLiteral("F_RNAME Like 'S%'")),
              QStringLiteral("( F_RMASK & 6 ) <> 0  And F_RNAME Like 'S%'"));
    open(0x2000000);
    screen();
    EXPECT_TRUE(m_roles->log.contains(QStringLiteral("OpenRoleList(( F_RMASK & 6 ) <> 0  | F_RMASK ASC)")));
    // Mask 0: the server lists nothing; a user row without a mask asks nothing.
    m_roles->log.clear();
    // For cleo the query is still sent, with mask 0, and brings back nothing. That differs from
    // the null mask below, for which no query is sent.
    moveToUser(7);
    EXPECT_TRUE(m_roles->log.contains(QStringLiteral("OpenRoleList(( F_RMASK & 0 ) <> 0  | F_RMASK ASC)")));
    EXPECT_TRUE(roleNames().isEmpty());
    m_roles->log.clear();
    // SetValue returns false on success. With no mask to ask by, the old roles must not stay on
    // view either, so the role recordset ends up closed.
    ASSERT_FALSE(m_screen->rsSaleUserList()->Item(QStringLiteral("F_UROLES"))->SetValue(Variant::null()));
    m_screen->QueryUserRoleRS(QString(), QString());
    EXPECT_TRUE(m_roles->log.isEmpty());
    EXPECT_FALSE(m_screen->rsSaleUserRoleList()->SFRecordset.isOpen());
    // A refused read is shown with the server's words; the rows stay as they were.
    moveToUser(5);
    // anna is made current before the read is set to fail, so her two roles are loaded and the
    // final count of 2 shows that they survived.
    BoxRecorder boxes;
    m_roles->listAnswer = -1;
    m_screen->QueryUserRoleRS(QString(), QString());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("DataCenter.OpenRecordset"));
    EXPECT_EQ(m_screen->rsSaleUserRoleList()->SFRecordset.recordCount(), 2);
}

TEST_F(UserRoleTest, RightsByTheModuleWordAndNoCellEverEditable)
{
    // Adding and deleting depend on the single bit 0x2000000, not on the whole word: 0x1000000
    // alone gives no rights, while 0x43000000 contains the bit and does.
    for (const auto& [modules, rights] : {std::pair{0, false}, std::pair{0x1000000, false}, std::pair{0x2000000, true},
                                          std::pair{0x43000000, true}}) {
        SCOPED_TRACE(modules);
        open(modules);
        frmUserRole& s = screen();
        EXPECT_EQ(s.gridUserRoleList()->EditAddNew(), rights);
        EXPECT_EQ(s.gridUserRoleList()->EditDelete(), rights);
        // Editing and copying stay off even with the right: a role row is only ever added or
        // removed, since all of its columns describe the role and not the user.
        EXPECT_FALSE(s.gridUserRoleList()->EditModify());
        EXPECT_FALSE(s.gridUserRoleList()->EditCopy());
        EXPECT_EQ(s.rsSaleUserRoleList()->EditAddNew, rights);
        EXPECT_FALSE(s.rsSaleUserRoleList()->EditModify);
        for (const char* field : {"F_RNAME", "F_RDESCRIPT", "CREATOR_LOGINNAME", "F_CREATTIME", "MRMPSN_LOGINNAME",
                                  "F_MRMTIME", "F_MDFCOUNT"})
            EXPECT_FALSE(s.rsSaleUserRoleList()->Item(QString::fromLatin1(field))->Edit) << field;
        // The role query needs the mask as a number, so the field has to be typed as one.
        EXPECT_EQ(s.rsSaleUserList()->Item(QStringLiteral("F_UROLES"))->FieldType, datasource::Enum_FieldType::F_Numeral);
        m_screen.reset();
    }
}

TEST_F(UserRoleTest, ANewUserRowEmptiesTheRolesAndItsSaveStandsOnHim)
{
    open(0x3000000);
    // The screen starts on bert, so ending on user 42 can't be mistaken for never having moved.
    frmUserRole& s = screen(6);
    datasource::ClsRecordset* users = s.rsSaleUserList();
    ASSERT_FALSE(users->NewRecord());
    // The blank row has no mask, so bert's roles must not remain beside it.
    EXPECT_TRUE(roleNames().isEmpty());
    ASSERT_FALSE(users->Modify(QStringLiteral("F_NTDOMAIN"), Variant::fromString(QStringLiteral("DOM"))));
    ASSERT_FALSE(users->Modify(QStringLiteral("F_ULOGINNAME"), Variant::fromString(QStringLiteral("dora"))));
    // The admin object gives the added user the id 42. The save reads that row back, so the answer
    // has to be prepared under this id.
    m_data->reads[users::UserReadBackText(42)] = users::testing::readBackRow(1, true, 0); // F_UROLES 6
    EXPECT_EQ(s.SaveScreen(), 0);
    // The account is looked up first, then added, and the remaining fields follow in an update
    // under the new id.
    EXPECT_EQ(m_admin->log, (QStringList{QStringLiteral("UserStatus(DOM, dora)"), QStringLiteral("Add(DOM, dora)"),
                                         QStringLiteral("Update(42)")}));
    EXPECT_EQ(userValue("F_UID"), QStringLiteral("42"));
    EXPECT_EQ(userValue("F_UROLES"), QStringLiteral("6"));
    // The new id becomes the remembered user, while newUserID falls back to -1 once the list has
    // found him.
    EXPECT_EQ(m_main->navigation().g_CurrentUserID, 42);
    EXPECT_EQ(s.newUserID(), -1);
    EXPECT_EQ(roleNames(), (QStringList{QStringLiteral("Buyers"), QStringLiteral("Auditors")}));
}

TEST_F(UserRoleTest, UndoReloadsTheRolesAndDeactivatingUnderActiveUsersShowsTheNextUser)
{
    open(0x3000000);
    frmUserRole& s = screen();
    datasource::ClsRecordset* users = s.rsSaleUserList();
    ASSERT_FALSE(users->Modify(QStringLiteral("F_UGIVENNAME"), Variant::fromString(QStringLiteral("Ann"))));
    // Cleared so that a role query found in the log afterwards can only come from the undo.
    m_roles->log.clear();
    ASSERT_FALSE(users->UndoRecord());
    EXPECT_FALSE(m_roles->log.isEmpty());
    EXPECT_EQ(roleNames(), (QStringList{QStringLiteral("Buyers"), QStringLiteral("Auditors")}));

    // Deactivating anna: the list no longer holds her and stands on bert, with his roles.
    ASSERT_FALSE(users->Modify(QStringLiteral("F_ISACTIVE"), Variant::fromBoolean(false)));
    m_data->reads[users::UserReadBackText(5)] = users::testing::readBackRow(1, false, 4);
    // Prepared before the save, because the save reads the list again under the active filter.
    // With anna gone from it, bert on the first row becomes current.
    m_data->reads[kActiveUsers] = usersWithRoles({kUsers[1], kUsers[2]});
    EXPECT_EQ(s.SaveScreen(), 0);
    // The activation flag has its own server call, made before the update of the other fields.
    EXPECT_EQ(m_admin->log, (QStringList{QStringLiteral("Deactivate(5)"), QStringLiteral("Update(5)")}));
    EXPECT_EQ(userValue("F_ULOGINNAME"), QStringLiteral("bert"));
    EXPECT_EQ(roleNames(), QStringList{QStringLiteral("Sales")});
    EXPECT_EQ(m_main->navigation().g_CurrentUserID, 6);
}

// The screen saves the user sheet first and goes on to the role grid only if that worked.
// Otherwise a role change could reach the server for a user whose own edit was refused.
TEST_F(UserRoleTest, ASheetThatCannotSaveKeepsTheScreenAndDoesNotAskTheGrid)
{
    open(0x3000000);
    frmUserRole& s = screen();
    BoxRecorder boxes;
    // Answers the question asked by the role deletion just below.
    m_boxes->enqueueAnswers({ui::MessageAnswer::Ok});
    ASSERT_FALSE(s.rsSaleUserRoleList()->DeleteRecord());
    // A user without a domain can't be saved, which is what makes the sheet fail.
    ASSERT_FALSE(s.rsSaleUserList()->Modify(QStringLiteral("F_NTDOMAIN"), Variant::null()));
    EXPECT_EQ(s.SaveScreen(), -1);
    EXPECT_FALSE(s.close());
    EXPECT_TRUE(m_main->navigation().g_UnloadCancelled);
    EXPECT_TRUE(m_roles->roleCalls().isEmpty()); // the grid's pending removal was not sent
    // The removal is still pending, so it can be saved or undone once the sheet has been
    // corrected.
    EXPECT_EQ(s.rsSaleUserRoleList()->EditStatus(), Enum_EditStatus::E_Delete);
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_EQ(boxes.shown[0].description, AdminTexts::text(5000));
}

TEST_F(UserRoleTest, AfterASortTheCurrentRoleStaysCurrent)
{
    open(0x2000000);
    frmUserRole& s = screen();
    datasource::ClsRecordset* roles = s.rsSaleUserRoleList();
    // Roles come ordered by mask, 2 and then 4, so row 2 is Auditors.
    roles->setAbsolutePosition(2); // Auditors
    EXPECT_EQ(s.currentRoleMask(), 4);
    roles->OrderByField1 = QStringLiteral("F_RNAME");
    (void)s.gridUserRoleList()->ControlCommand(QStringLiteral("Sort Ascending"));
    // By name Auditors comes before Buyers, so its row changes with the sort. The seek finds it by
    // its mask, 4, and not by its position.
    s.SeekAfterSort(s.gridUserRoleList());
    EXPECT_EQ(roles->Item(QStringLiteral("F_RMASK"))->GetValue(0).displayText(), QStringLiteral("4"));
    // A user without roles keeps the role last current.
    moveToUser(7);
    // An empty role list does not reset the remembered mask, so it remains what the last seek
    // used.
    EXPECT_EQ(s.currentRoleMask(), 4);
}

TEST_F(UserRoleTest, NothingCurrentYetMeansTheSortSeekMovesNothing)
{
    open(0x2000000);
    frmUserRole& s = screen(7); // cleo: no roles, so none has been current
    EXPECT_EQ(s.currentRoleMask(), 0);
    // cleo gets Sales and Buyers (1 + 2 = 3) on the server and, one line below, in her user row,
    // which is where the query takes the mask from.
    m_roles->masks[7] = 3;
    ASSERT_FALSE(s.rsSaleUserList()->Item(QStringLiteral("F_UROLES"))->SetValue(Variant::fromLong(3)));
    s.QueryUserRoleRS(QString(), QString());
    ASSERT_FALSE(s.rsSaleUserRoleList()->RefreshDataSource());
    s.rsSaleUserRoleList()->setAbsolutePosition(2);
    // Position and mask are noted before the seek and compared after it; the seek must change
    // neither.
    const qint32 mask = s.currentRoleMask();
    s.SeekAfterSort(s.gridUserRoleList());
    EXPECT_EQ(s.rsSaleUserRoleList()->AbsolutePosition(), 2);
    EXPECT_EQ(s.currentRoleMask(), mask);
}

TEST_F(UserRoleTest, OnePickedRoleSetsItsBitAndTheUserRowTakesTheServersMaskAndStamps)
{
    open(0x2000000);
    frmUserRole& s = screen();
    whenPicking([](frmPickRole& p) {
        // Row 4 of the picker has the bit 8, which anna's mask 6 does not contain, so the pick is
        // accepted.
        p.rsSalePick()->setAbsolutePosition(4); // Clerks
        EXPECT_TRUE(p.Pick());
    });
    // NewRecord adds the blank row and runs the picker before it returns, so the hand must already
    // be installed. A single pick fills the row and leaves it unsaved.
    ASSERT_FALSE(s.rsSaleUserRoleList()->NewRecord());
    EXPECT_EQ(m_pickersShown, 1);
    EXPECT_EQ(s.rsSaleUserRoleList()->EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_TRUE(m_roles->roleCalls().isEmpty()); // written when the list is saved
    // Meanwhile another session gives anna a role of its own (16).
    m_roles->masks[5] |= 16;
    EXPECT_EQ(s.SaveScreen(), 0);
    // Only the one bit is sent, and then the mask is asked for, so the screen learns what the
    // server really holds.
    EXPECT_EQ(m_roles->roleCalls(), (QStringList{QStringLiteral("AddToRole(5, 8)"), QStringLiteral("GetRolesMask(5)")}));
    // The mask grew from 6 to 22 with the other session's 16, and to 30 with Clerks' 8. Writing
    // the screen's own sum, 6 + 8 = 14, would have lost the 16.
    EXPECT_EQ(userValue("F_UROLES"), QStringLiteral("30"));
    // These two values come from stampRow, read again after the role change.
    EXPECT_EQ(userValue("MRMPSN_LOGINNAME"), QStringLiteral("boss"));
    EXPECT_EQ(userValue("F_MDFCOUNT"), QStringLiteral("9"));
    EXPECT_EQ(s.rsSaleUserList()->EditStatus(), Enum_EditStatus::E_Default); // the copies are no edit
    EXPECT_TRUE(m_log.contains(QStringLiteral("read ") + UserStampsText(5)));
}

TEST_F(UserRoleTest, ARemovalClearsOnlyItsBitAndCancelKeepsTheRow)
{
    open(0x2000000);
    frmUserRole& s = screen();
    datasource::ClsRecordset* roles = s.rsSaleUserRoleList();
    // Two deletions follow, each asking once: the first is cancelled and the second confirmed.
    m_boxes->enqueueAnswers({ui::MessageAnswer::Cancel, ui::MessageAnswer::Ok});
    (void)roles->DeleteRecord();
    EXPECT_EQ(roles->Rows(), 2);
    // A cancelled question must leave no removal pending, or the next save would send it.
    EXPECT_EQ(roles->EditStatus(), Enum_EditStatus::E_Default);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records()[0].request.text, QStringLiteral("Are you sure you want to delete this record ?"));
    ASSERT_FALSE(roles->DeleteRecord()); // Buyers (2)
    m_roles->masks[5] |= 16;              // another session's bit
    EXPECT_EQ(s.SaveScreen(), 0);
    EXPECT_EQ(m_roles->roleCalls(), (QStringList{QStringLiteral("RemoveFromRole(5, 2)"), QStringLiteral("GetRolesMask(5)")}));
    // 6 with the other session's 16 is 22, and taking away Buyers' 2 gives 20. The 16 survives
    // because the call names one bit and not a whole new mask.
    EXPECT_EQ(m_roles->masks[5], 20);
    EXPECT_EQ(userValue("F_UROLES"), QStringLiteral("20"));
}

TEST_F(UserRoleTest, NoUserOrNoRoleSendsNothingAndARefusalKeepsTheRowPending)
{
    open(0x3000000);
    frmUserRole& s = screen();
    datasource::ClsRecordset* roles = s.rsSaleUserRoleList();
    // The picker closed without a pick: the blank row goes.
    whenPicking([](frmPickRole& p) {
        // Without an opener Pick has nowhere to write and returns false, so the picker ends with
        // nothing picked and the blank row is taken back.
        p.rsParent = nullptr;
        EXPECT_FALSE(p.Pick());
    });
    ASSERT_FALSE(roles->NewRecord());
    EXPECT_EQ(roles->Rows(), 2);
    // A blank row that a pick left without a role: nothing is sent.
    whenPicking([this](frmPickRole& p) {
        // Accepted without writing a role, with the flags set as though a pick had been made. This
        // leaves the blank row in place and lets the save meet a row without a mask.
        p.accept();
        m_main->navigation().g_PickCancelled = false;
        m_main->navigation().g_PickDone = true;
    });
    ASSERT_FALSE(roles->NewRecord());
    EXPECT_EQ(roles->EditStatus(), Enum_EditStatus::E_AddNew);
    // Nothing to send counts as success (0), so such a row does not block the screen.
    EXPECT_EQ(s.TransactUserRoleRecord(), 0);
    EXPECT_TRUE(m_roles->roleCalls().isEmpty());
    // The row has to be cleared away before the next part, which deletes a real role.
    ASSERT_FALSE(roles->UndoRecord());

    // No user id: nothing is sent either.
    ASSERT_FALSE(s.rsSaleUserList()->Item(QStringLiteral("F_UID"))->SetValue(Variant::null()));
    m_boxes->enqueueAnswers({ui::MessageAnswer::Ok});
    ASSERT_FALSE(roles->DeleteRecord());
    EXPECT_EQ(s.TransactUserRoleRecord(), 0);
    EXPECT_TRUE(m_roles->roleCalls().isEmpty());
    ASSERT_FALSE(roles->UndoRecord());
    ASSERT_FALSE(s.rsSaleUserList()->Item(QStringLiteral("F_UID"))->SetValue(Variant::fromLong(5)));
    // Each deletion asks its own question, and the earlier Ok has been used up.
    m_boxes->enqueueAnswers({ui::MessageAnswer::Ok});
    ASSERT_FALSE(roles->DeleteRecord());

    // The server refuses: its words are shown and the removal stays pending.
    BoxRecorder boxes;
    // The number says which call fails, counted from 1. Only the first removal is refused, so the
    // repeat further down succeeds.
    m_roles->failOnCall[QStringLiteral("RemoveFromRole")] = 1;
    EXPECT_EQ(s.SaveScreen(), -1);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("SysUsers.RemoveFromRole"));
    EXPECT_EQ(boxes.shown[0].description, QStringLiteral("refused RemoveFromRole"));
    EXPECT_EQ(roles->EditStatus(), Enum_EditStatus::E_Delete);
    // A refused call must not touch the user row: it keeps 6 until the second save, when 6 - 2
    // gives 4.
    EXPECT_EQ(userValue("F_UROLES"), QStringLiteral("6"));
    // Saving again sends it again.
    EXPECT_EQ(s.SaveScreen(), 0);
    EXPECT_EQ(userValue("F_UROLES"), QStringLiteral("4"));
}

TEST_F(UserRoleTest, SeveralPickedRolesAreWrittenAtOnceAndTheListIsReadAgain)
{
    open(0x2000000);
    frmUserRole& s = screen(6); // bert: Sales
    whenPicking([](frmPickRole& p) {
        // With several rows selected a role already held is let through, unlike a single pick. It
        // is sent too, and setting a bit that is already set changes nothing.
        select(p, {1, 2, 4}); // Sales (held), Buyers, Clerks
        EXPECT_TRUE(p.Pick());
    });
    ASSERT_FALSE(s.rsSaleUserRoleList()->NewRecord());
    // Several roles are written while NewRecord is still running, one call for each role, with a
    // single mask query after the last.
    EXPECT_EQ(m_roles->roleCalls(), (QStringList{QStringLiteral("AddToRole(6, 1)"), QStringLiteral("AddToRole(6, 2)"),
                                                  QStringLiteral("AddToRole(6, 8)"), QStringLiteral("GetRolesMask(6)")}));
    // Sales 1, Buyers 2 and Clerks 8 make 11.
    EXPECT_EQ(userValue("F_UROLES"), QStringLiteral("11"));
    EXPECT_EQ(roleNames(), (QStringList{QStringLiteral("Sales"), QStringLiteral("Buyers"), QStringLiteral("Clerks")}));
    EXPECT_EQ(s.rsSaleUserRoleList()->EditStatus(), Enum_EditStatus::E_Default);

    // A refusal midway: the roles given before it stay and the list shows the server's mask.
    BoxRecorder boxes;
    // Three additions have been made above, so Auditors is the fourth call and Clerks the fifth,
    // the one refused.
    m_roles->failOnCall[QStringLiteral("AddToRole")] = 5;
    m_roles->masks[6] = 1;
    whenPicking([](frmPickRole& p) {
        select(p, {3, 4}); // Auditors, Clerks (refused)
        EXPECT_TRUE(p.Pick());
    });
    // The user row is put back to 1 to match the server's mask reset above, so both sides start
    // with Sales alone.
    ASSERT_FALSE(s.rsSaleUserList()->Item(QStringLiteral("F_UROLES"))->SetValue(Variant::fromLong(1)));
    ASSERT_FALSE(s.rsSaleUserRoleList()->NewRecord());
    ASSERT_EQ(boxes.shown.size(), 1);
    // 1 plus Auditors' 4 is 5. The mask is taken from the server even after a refusal, because
    // part of the work has been done.
    EXPECT_EQ(userValue("F_UROLES"), QStringLiteral("5"));
    EXPECT_EQ(roleNames(), (QStringList{QStringLiteral("Sales"), QStringLiteral("Auditors")}));
}

TEST_F(UserRoleTest, APendingRoleIsSavedForItsUserBeforeTheListLeavesHim)
{
    open(0x3000000);
    frmUserRole& s = screen();
    whenPicking([](frmPickRole& p) {
        p.rsSalePick()->setAbsolutePosition(4); // Clerks
        EXPECT_TRUE(p.Pick());
    });
    // Refused: the list stays on anna with the row pending.
    BoxRecorder boxes;
    m_roles->failOnCall[QStringLiteral("AddToRole")] = 1;
    // The single pick stays as an unsaved row of anna's, which is what the two moves below have to
    // deal with.
    ASSERT_FALSE(s.rsSaleUserRoleList()->NewRecord());
    // Leaving the user saves his pending role first. That call is refused, so the move is refused
    // as well; otherwise the row would end up beside bert and be saved for him.
    moveToUser(6);
    EXPECT_EQ(userValue("F_ULOGINNAME"), QStringLiteral("anna"));
    EXPECT_EQ(s.rsSaleUserRoleList()->EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(boxes.shown.size(), 1);
    // Then saved for anna, never for bert.
    moveToUser(6);
    EXPECT_EQ(userValue("F_ULOGINNAME"), QStringLiteral("bert"));
    // The first addition is the refused one and the second its repeat, and both name user 5. The
    // mask is queried only after the one that worked.
    EXPECT_EQ(m_roles->roleCalls(), (QStringList{QStringLiteral("AddToRole(5, 8)"), QStringLiteral("AddToRole(5, 8)"),
                                                  QStringLiteral("GetRolesMask(5)")}));
    EXPECT_EQ(roleNames(), QStringList{QStringLiteral("Sales")});
    EXPECT_EQ(m_roles->masks[6], 1);
    // A new user row does not swallow a pending removal either.
    m_boxes->enqueueAnswers({ui::MessageAnswer::Ok});
    ASSERT_FALSE(s.rsSaleUserRoleList()->DeleteRecord());
    ASSERT_FALSE(s.rsSaleUserList()->NewRecord());
    // The first three calls belong to anna and are skipped. The removal is sent for user 6 before
    // the blank user row takes his place.
    EXPECT_EQ(m_roles->roleCalls().mid(3), (QStringList{QStringLiteral("RemoveFromRole(6, 1)"), QStringLiteral("GetRolesMask(6)")}));
}

TEST_F(UserRoleTest, ARemovalPendingWhenTheFilterTakesTheUserAwayIsWrittenForHim)
{
    open(0x3000000);
    frmUserRole& s = screen();
    m_boxes->enqueueAnswers({ui::MessageAnswer::Ok});
    // The first role row is current after opening, so this marks Buyers (2). It is confirmed but
    // not yet sent.
    ASSERT_FALSE(s.rsSaleUserRoleList()->DeleteRecord()); // anna's Buyers
    ASSERT_FALSE(s.rsSaleUserList()->Modify(QStringLiteral("F_ISACTIVE"), Variant::fromBoolean(false)));
    m_data->reads[users::UserReadBackText(5)] = users::testing::readBackRow(1, false, 4);
    // Saving the sheet reads this list, which no longer holds anna. By then the current user is
    // bert, so her removal must be written before the list moves on.
    m_data->reads[kActiveUsers] = usersWithRoles({kUsers[1], kUsers[2]});
    EXPECT_EQ(s.SaveScreen(), 0);
    EXPECT_EQ(m_roles->roleCalls(), (QStringList{QStringLiteral("RemoveFromRole(5, 2)"), QStringLiteral("GetRolesMask(5)")}));
    // 6 - 2 = 4 for anna, while bert keeps his 1. Had the removal gone out after the change of
    // user, it would have carried the id 6.
    EXPECT_EQ(m_roles->masks[5], 4);
    EXPECT_EQ(m_roles->masks[6], 1);
    EXPECT_EQ(userValue("F_ULOGINNAME"), QStringLiteral("bert"));
    EXPECT_EQ(userValue("F_UROLES"), QStringLiteral("1"));
    EXPECT_EQ(roleNames(), QStringList{QStringLiteral("Sales")});
}

TEST_F(UserRoleTest, UsersMadeFromAccountsLeaveTheRoleListWorking)
{
    open(0x3000000);
    frmUserRole& s = screen();
    ASSERT_FALSE(s.rsSaleUserList()->NewRecord());
    // The blank user row has no mask, so the role recordset is closed. Reading the list again has
    // to open it, or the role grid would have nothing to add to.
    EXPECT_FALSE(s.rsSaleUserRoleList()->SFRecordset.isOpen());
    // The accounts' users made, the list read again: it stands on a user whose roles show and
    // can be added to.
    s.block().AddUsersFromWindowsAccounts();
    EXPECT_EQ(userValue("F_ULOGINNAME"), QStringLiteral("anna"));
    EXPECT_EQ(roleNames(), (QStringList{QStringLiteral("Buyers"), QStringLiteral("Auditors")}));
    whenPicking([](frmPickRole& p) { p.reject(); });
    ASSERT_FALSE(s.rsSaleUserRoleList()->NewRecord());
    // A picker was run, so the role list accepted a new row again.
    EXPECT_EQ(m_pickersShown, 1);
}

TEST_F(UserRoleTest, TheFilterChangedReadsTheUsersAndTheirRolesAgain)
{
    open(0x3000000);
    frmUserRole& s = screen();
    // Mode 0 has its own query text. abel has no entry among the server masks set up by screen(),
    // yet Clerks shows, because the role query uses the mask 8 in his user row.
    m_data->reads[users::QueryUserListText(0, QString(), QString())] =
        usersWithRoles({{{4, QStringLiteral("DOM"), QStringLiteral("abel")}, 8}, kUsers[0]});
    // The mode must be changed before the refresh, which builds its query from it.
    m_main->navigation().g_UserShowMode = 0;
    s.UserShowRefresh();
    EXPECT_EQ(userValue("F_ULOGINNAME"), QStringLiteral("abel"));
    EXPECT_EQ(roleNames(), QStringList{QStringLiteral("Clerks")});
}

TEST_F(UserRoleTest, TheDescriptionButtonShowsTheRolesTextEmptyWhenItHasNone)
{
    open(0x2000000);
    frmUserRole& s = screen();
    // Three outcomes are kept apart: no visible form for the field, a form with a missing value,
    // and a form with its text, which may be empty. Forms already closed may still be children of
    // the window, so only visible ones count.
    const auto shownText = [&]() -> QString {
        for (screens::PopForm* form : m_main->findChildren<screens::PopForm*>())
            if (form->isVisible() && form->m_FieldName == QLatin1String("F_RDESCRIPT"))
                return form->m_Value.isMissing() ? QStringLiteral("<missing>") : form->m_Value.displayText();
        return QStringLiteral("<none>");
    };
    controls::Rect pressed{1500, 1500, 1740, 1740};
    // The role name column has no description to open, so its button shows no form.
    s.Button(QStringLiteral("F_RNAME"), pressed);
    EXPECT_EQ(shownText(), QStringLiteral("<none>"));
    s.Button(QStringLiteral("F_RDESCRIPT"), pressed); // Buyers: "buys"
    EXPECT_EQ(shownText(), QStringLiteral("buys"));
    // The first form is closed before the next press, or the search could find it again and report
    // the old text.
    for (screens::PopForm* form : m_main->findChildren<screens::PopForm*>())
        form->close();
    QCoreApplication::processEvents();
    s.rsSaleUserRoleList()->setAbsolutePosition(2); // Auditors: none
    s.Button(QStringLiteral("F_RDESCRIPT"), pressed);
    // A role without a description shows an empty form: neither a missing value nor no form at
    // all.
    EXPECT_EQ(shownText(), QString());
}

TEST_F(UserRoleTest, DeletingAUserAsksFirstAndASessionThatCannotTellRefuses)
{
    open(0x3000000);
    frmUserRole& s = screen();
    BoxRecorder boxes;
    // The first deletion is cancelled, so only the question is recorded and no error box. The
    // second is confirmed and gets as far as the reference check.
    m_boxes->enqueueAnswers({ui::MessageAnswer::Cancel, ui::MessageAnswer::Ok});
    (void)s.rsSaleUserList()->DeleteRecord();
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records()[0].request.text, AdminTexts::text(216).arg(QStringLiteral("anna")));
    EXPECT_EQ(m_boxes->records()[0].request.title, AdminTexts::text(2200));
    EXPECT_TRUE(boxes.shown.isEmpty());
    // A stand-in session has no reference check: the deletion is refused with 6000.
    (void)s.rsSaleUserList()->DeleteRecord();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].description, AdminTexts::text(6000));
    EXPECT_EQ(s.rsSaleUserList()->Rows(), 3);
    EXPECT_EQ(userValue("F_ULOGINNAME"), QStringLiteral("anna"));
    // The refused deletion left nothing pending, so saving succeeds without a call to the server.
    EXPECT_EQ(s.SaveScreen(), 0);
    EXPECT_TRUE(m_admin->log.isEmpty());
}

TEST_F(UserRoleTest, AClosedPickerRemovesTheBlankRow)
{
    open(0x2000000);
    frmUserRole& s = screen();
    // Rejecting is enough: the opener removes the blank row itself, leaving anna's two roles and
    // nothing to save.
    whenPicking([](frmPickRole& p) { p.reject(); });
    ASSERT_FALSE(s.rsSaleUserRoleList()->NewRecord());
    EXPECT_EQ(s.rsSaleUserRoleList()->Rows(), 2);
    EXPECT_NE(s.rsSaleUserRoleList()->EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_TRUE(m_roles->roleCalls().isEmpty());
}

TEST_F(UserRoleTest, ARoleNameJumpsToTheRoleAuthoritiesWithItsMask)
{
    open(0x42000000);
    frmUserRole& s = screen();
    s.rsSaleUserRoleList()->setAbsolutePosition(2); // Auditors
    bool cancel = false;
    // The jump command alone is not enough. From the description column it is ignored and the key
    // stays 0.
    s.Jump(QStringLiteral("F_RDESCRIPT"), Variant::fromString(QStringLiteral("JumpUserRole")), cancel);
    EXPECT_EQ(m_main->navigation().g_JumpKey, 0);
    s.Jump(QStringLiteral("F_RNAME"), Variant::fromString(QStringLiteral("JumpUserRole")), cancel);
    EXPECT_FALSE(cancel);
    // The key handed to the next screen is the role's mask, 4 for Auditors, and not its row
    // number.
    EXPECT_EQ(m_main->navigation().g_JumpKey, 4);
    EXPECT_EQ(m_main->columns().getListName(), QStringLiteral("lstRoleAuth"));
}

// ---- the role picker

class PickRoleTest : public ::testing::Test {
protected:
    // Plays the part of the screen that opens the picker: m_parent holds one role and a blank new
    // row, which is current and receives what a pick writes.
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        m_roles.roles = {{1, QStringLiteral("Sales"), QStringLiteral("sells")}, {2, QStringLiteral("Buyers")},
                         {4, QStringLiteral("Auditors")}};
        // The opener has these fields because a single pick copies values into fields of the same
        // names. F_MDFCOUNT is taken away in a later test to make the copying fail.
        for (const char* name : {"F_RNAME", "F_RDESCRIPT", "CREATOR_LOGINNAME", "F_CREATTIME", "MRMPSN_LOGINNAME",
                                 "F_MRMTIME", "F_MDFCOUNT", "F_RMASK"}) {
            datasource::ClsFields* f = m_parent.Add(QString::fromLatin1(name));
            if (qstrcmp(name, "F_RMASK") == 0 || qstrcmp(name, "F_MDFCOUNT") == 0)
                f->FieldType = datasource::Enum_FieldType::F_Numeral;
            if (qstrcmp(name, "F_CREATTIME") == 0 || qstrcmp(name, "F_MRMTIME") == 0)
                f->FieldType = datasource::Enum_FieldType::F_Date;
        }
        // The opener lists Buyers, then its blank new row.
        Recordset held = testing::roleRows({{2, QStringLiteral("Buyers")}});
        // In this mode the rows come from the listener and not from a query, so the listener and
        // its two members must be set before InitDataSource.
        m_parent.UserOpenMode = datasource::Enum_UserMode::U_User;
        m_parent.addListener(&m_rows);
        m_rows.rows = held;
        m_rows.rs = &m_parent;
        ASSERT_FALSE(m_parent.InitDataSource());
        ASSERT_FALSE(m_parent.NewRecord());
    }
    void TearDown() override
    {
        m_parent.removeListener(&m_rows);
        text::setLanguageOverride(std::nullopt);
    }
    // rsParent is set before the load, after which the picker knows the opener's roles. A test
    // that wants other roles has to change m_roles before calling this.
    std::unique_ptr<frmPickRole> picker()
    {
        auto p = std::make_unique<frmPickRole>(m_roles, m_navigation);
        p->rsParent = &m_parent;
        p->LoadRoleUserStyle();
        return p;
    }
    // Reads the opener's current row, the blank one. An empty text means that no pick has written
    // there.
    QString parentValue(const char* field)
    {
        return m_parent.Item(QString::fromLatin1(field))->GetValue(0).displayText();
    }

    // Hands the same rows to the recordset each time it asks, whatever condition and order are
    // passed.
    struct Rows final : datasource::ClsRecordsetListener {
        void DataSourceInitUser(const QString&, const QString&) override { rs->SFRecordset = rows; }
        Recordset rows;
        datasource::ClsRecordset* rs = nullptr;
    } m_rows;
    FakeRoles m_roles;
    NavigationState m_navigation;
    datasource::ClsRecordset m_parent;
};

TEST_F(PickRoleTest, ItsSetUpAndEveryRoleByBit)
{
    auto p = picker();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Pick New Role"));
    EXPECT_EQ(p->gridPickRole()->Caption(), QStringLiteral("Roles"));
    EXPECT_EQ(p->size(), QSize(ui::twipsToPixels(7320), ui::twipsToPixels(3360)));
    // The condition is empty: the picker offers all roles, also those already held, and refuses a
    // held one only when it is picked.
    EXPECT_EQ(m_roles.log, QStringList{QStringLiteral("OpenRoleList( | F_RMASK ASC)")});
    EXPECT_EQ(p->rsSalePick()->Rows(), 3);
    // A blank row counts as 0, which equals no role's bit, so it never makes a role look held.
    EXPECT_EQ(p->parentRoleMasks(), (QList<qint32>{0, 0, 2})); // the blank row first
    auto& titles = p->gridPickRole()->GridTitles();
    ASSERT_EQ(titles.Count(), 2);
    EXPECT_EQ(titles.Item(Variant::fromString(QStringLiteral("F_RNAME")))->DisplayName, QStringLiteral("Role Name"));
    EXPECT_EQ(titles.Item(Variant::fromString(QStringLiteral("F_RNAME")))->Width, 100);
    EXPECT_EQ(titles.Item(Variant::fromString(QStringLiteral("F_RDESCRIPT")))->Width, 320);
    const auto& commands = p->gridPickRole()->GridUserCommands();
    ASSERT_EQ(commands.Count(), 2);
    EXPECT_EQ(commands.Item(Variant::fromLong(1)).value()->Name(), QStringLiteral("Pick"));
    EXPECT_EQ(commands.Item(Variant::fromLong(2)).value()->Name(), QStringLiteral("Close"));
    EXPECT_FALSE(p->gridPickRole()->EditAddNew());
    EXPECT_FALSE(p->gridPickRole()->EditModify());
}

TEST_F(PickRoleTest, NoRolesAtAllReports1900AndClosingThenCancels)
{
    BoxRecorder boxes;
    // Emptied before the picker is built, since that is when it reads its list.
    m_roles.roles.clear();
    auto p = picker();
    EXPECT_FALSE(p->Pick());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("gridPickRole_UserCommand"));
    EXPECT_EQ(boxes.shown[0].description, AdminTexts::text(1900));
    // A failed pick leaves the picker open without a result; only Close then marks it as
    // cancelled.
    EXPECT_FALSE(m_navigation.g_PickDone);
    p->UserCommand(QStringLiteral("Close"));
    EXPECT_TRUE(m_navigation.g_PickCancelled);
    EXPECT_FALSE(m_navigation.g_PickDone);
}

TEST_F(PickRoleTest, PickRules)
{
    BoxRecorder boxes;
    {
        // A role the opener holds: 4000 under "Pick Role", nothing written.
        auto p = picker();
        // Row 2 is Buyers with mask 2, the role on the opener's other row.
        p->rsSalePick()->setAbsolutePosition(2);
        EXPECT_FALSE(p->Pick());
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Pick Role"));
        EXPECT_EQ(boxes.shown[0].description, AdminTexts::text(4000));
        EXPECT_EQ(parentValue("F_RMASK"), QString());
        EXPECT_FALSE(m_navigation.g_PickDone);
    }
    {
        // One row selected that is not the current one: the current row is the pick.
        auto p = picker();
        p->rsSalePick()->setAbsolutePosition(1);
        (void)p->rsSalePick()->SysSetMutliSelectRows(true, 3, datasource::Enum_SelectRow::None);
        // The position is set again after the selection, so row 1 is current although row 3 was
        // the one selected. A single selection does not override the current row.
        p->rsSalePick()->setAbsolutePosition(1);
        EXPECT_TRUE(p->Pick());
        EXPECT_EQ(parentValue("F_RMASK"), QStringLiteral("1"));
        EXPECT_EQ(parentValue("F_RNAME"), QStringLiteral("Sales"));
        EXPECT_EQ(parentValue("F_RDESCRIPT"), QStringLiteral("sells"));
        EXPECT_EQ(parentValue("CREATOR_LOGINNAME"), QStringLiteral("root"));
        // The pick fills the opener's row but does not save it; that is left to the opener.
        EXPECT_EQ(m_parent.EditStatus(), Enum_EditStatus::E_AddNew);
        EXPECT_TRUE(m_navigation.g_PickDone);
        EXPECT_FALSE(m_navigation.g_PickCancelled);
        EXPECT_FALSE(m_navigation.g_PickSeveral);
        EXPECT_EQ(p->result(), QDialog::Accepted);
    }
}

TEST_F(PickRoleTest, SeveralHeldOnesIncludedAreHandedBackAndADoubleClickPicks)
{
    {
        // Row 2, Buyers, is already held. Picked alone it would be refused, but as one of several
        // it is passed on without a message.
        auto p = picker();
        (void)p->rsSalePick()->SysSetMutliSelectRows(true, 1, datasource::Enum_SelectRow::None);
        (void)p->rsSalePick()->SysSetMutliSelectRows(true, 2, datasource::Enum_SelectRow::Ctrl);
        EXPECT_TRUE(p->Pick());
        EXPECT_TRUE(m_navigation.g_PickSeveral);
        EXPECT_TRUE(m_navigation.g_PickDone);
        // Several rows are handed over as the picker's list itself, in shared ownership, so the
        // opener can walk through the selection after the dialog is destroyed.
        ASSERT_TRUE(m_navigation.g_PickedRows);
        EXPECT_EQ(m_navigation.g_PickedRows.get(), p->rsSalePick());
    }
    // The list lives on after the picker is gone, its selection with it.
    ASSERT_TRUE(m_navigation.g_PickedRows);
    EXPECT_TRUE(m_navigation.g_PickedRows->GetSelectRow(1));
    EXPECT_TRUE(m_navigation.g_PickedRows->GetSelectRow(2));
    EXPECT_FALSE(m_navigation.g_PickedRows->GetSelectRow(3));
    EXPECT_EQ(parentValue("F_RMASK"), QString()); // nothing written into the opener

    auto p = picker();
    // Without this an opener could mistake rows picked earlier for the answer of the new picker.
    EXPECT_FALSE(m_navigation.g_PickedRows); // a new picker clears the result
    p->rsSalePick()->setAbsolutePosition(3);
    // A double click does the same as Pick on the current row: Auditors, mask 4.
    p->DblClick();
    EXPECT_EQ(parentValue("F_RMASK"), QStringLiteral("4"));
    EXPECT_TRUE(m_navigation.g_PickDone);
}

TEST_F(PickRoleTest, TheCloseBoxCancelsAndARefusedValuePutsBackWhatThePickWrote)
{
    {
        auto p = picker();
        // Closing the window without a command counts as a cancel, just as the Close command does.
        p->show();
        p->close();
        EXPECT_TRUE(m_navigation.g_PickCancelled);
        EXPECT_FALSE(m_navigation.g_PickDone);
    }
    // The opener refuses the last value (it has no F_MDFCOUNT): every earlier one is put back.
    ASSERT_FALSE(m_parent.Item(QStringLiteral("F_RNAME"))->SetValue(Variant::fromString(QStringLiteral("typed"))));
    // Remove returns false on success. The missing field makes the last of the copied values fail
    // after the others have been written.
    ASSERT_FALSE(m_parent.Remove(QStringLiteral("F_MDFCOUNT")));
    auto p = picker();
    p->rsSalePick()->setAbsolutePosition(1);
    EXPECT_FALSE(p->Pick());
    // The earlier value comes back, not an empty one, so the opener's row is exactly as it was and
    // can still be filled by another pick.
    EXPECT_EQ(parentValue("F_RNAME"), QStringLiteral("typed"));
    EXPECT_EQ(parentValue("F_RMASK"), QString());
    EXPECT_EQ(parentValue("F_RDESCRIPT"), QString());
    EXPECT_EQ(m_parent.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_FALSE(m_navigation.g_PickDone);
}

// ---- the user save with this screen's options

TEST(UserRoleSaveTest, OnlyTheOfficePhoneOrADomainThatWasNullRenamesNobody)
{
    // This test has no fixture, so it sets the language itself and must give it back on its last
    // line.
    text::setLanguageOverride(text::Language::English);
    // The save options get the address of this variable, so it is declared ahead of each harness
    // that uses them.
    qint32 pending = -1;
    // The phone update has to be the same whether or not the active flag can be edited.
    for (const bool activeEditable : {true, false}) {
        SCOPED_TRACE(activeEditable);
        users::testing::SaveHarness h({{5, QStringLiteral("DOM"), QStringLiteral("anna")}},
                                      users::UserSaveOptions::userRoles(&pending), activeEditable);
        h.data.reads[users::UserReadBackText(5)] = users::testing::readBackRow(1, true, 4);
        ASSERT_FALSE(h.rs.Modify(QStringLiteral("F_OFFICETEL"), Variant::fromString(QStringLiteral("555"))));
        ASSERT_EQ(h.rs.UpdateRecord(), datasource::Enum_EditRecord::E_Succeed);
        // The active flag did not change: no activation call (each call counts as an update).
        EXPECT_EQ(h.admin.log, QStringList{QStringLiteral("Update(5)")});
        ASSERT_EQ(h.admin.setLists.size(), 1);
        EXPECT_TRUE(h.admin.setLists[0].contains(QStringLiteral("F_OFFICETEL = '555', ")));
        // The update writes the full set of 19 fields although one changed; each is counted by its
        // " = ". The next check makes sure that no comma is left dangling after the last.
        EXPECT_EQ(h.admin.setLists[0].count(QStringLiteral(" = ")), 19);
        EXPECT_FALSE(h.admin.setLists[0].endsWith(QStringLiteral(", ")));
    }
    users::testing::SaveHarness h({{5, QStringLiteral("DOM"), QStringLiteral("anna")}},
                                  users::UserSaveOptions::userRoles(&pending));
    h.data.reads[users::UserReadBackText(5)] = users::testing::readBackRow(1, true, 4);
    // storeValue puts the null in as the value already held, without starting an edit, and returns
    // true on success, unlike Modify and SetValue. The change to NEW is then the only edit.
    ASSERT_TRUE(h.rs.Item(QStringLiteral("F_NTDOMAIN"))->storeValue(1, Variant::null()));
    ASSERT_FALSE(h.rs.Modify(QStringLiteral("F_NTDOMAIN"), Variant::fromString(QStringLiteral("NEW"))));
    ASSERT_EQ(h.rs.UpdateRecord(), datasource::Enum_EditRecord::E_Succeed);
    // A domain going from null to NEW is written by the plain update, and no call for a rename
    // shows in the log.
    EXPECT_EQ(h.admin.log, QStringList{QStringLiteral("Update(5)")});
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::manager::org
