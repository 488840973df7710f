// The teams screen over stand-in sessions: its load (captions, rights, the jump), the team list
// following the current team into the member list, a new team staying current after the list
// reorders, the delete guards, the members' removal and move, and re-selection after a sort.
#include "teamtestsupport.h"

#include "frmdepartment.h"
#include "teamlist.h"
#include "teammembers.h"

#include "frmpickuser.h"

#include "clsrecordset.h"
#include "grid.h"
#include "navigationstate.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace qv::manager::org {
namespace {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using manager::testing::BoxRecorder;
using manager::testing::FakeRights;
using testing::Member;
using testing::RecordingAdmin;
using testing::Team;
using testing::TeamData;

// The screen keeps using the data, rights, navigation and admin objects below after open()
// returns: a test may change data.reads later and the next read sees it. Screens are therefore
// locals of the test bodies, gone before these members are destroyed.
class DepartmentTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so boxes must stay declared above m_scoped, which
    // takes it here.
    DepartmentTest() : m_scoped(boxes) {}

    // Reads are answered by exact query text. A test that changes the filter or the sort order has
    // to add the text this produces before the screen reads, since only the plain forms are
    // prepared here.
    void SetUp() override
    {
        // Teams 1, 5 and 40000 stand at rows 1, 2 and 3, so setAbsolutePosition(2) in the tests
        // below means Sales.
        data.reads[QueryDMRSText(QString())] =
            testing::teamRows({{1, QStringLiteral("Administration")}, {5, QStringLiteral("Sales")},
                               {40000, QStringLiteral("Service"), {}, 3, QStringLiteral("carl(C )")}});
        // The second argument follows navigation.g_UserShowMode; the tests run with 1 until the
        // filter test changes it to 0.
        data.reads[QueryDMMbrText(1, 1, QString())] = testing::memberRows({{1, QStringLiteral("root")}});
        data.reads[QueryDMMbrText(5, 1, QString())] =
            testing::memberRows({{2, QStringLiteral("ann")}, {3, QStringLiteral("carl")}});
        data.reads[QueryDMMbrText(40000, 1, QString())] = testing::memberRows({{4, QStringLiteral("dora")}});
        rights.modules = kUserManage;
    }

    // Builds the screen over the fixture's state. Whatever the load must see (rights.modules,
    // g_JumpKey, the prepared reads) has to be set before this call, while referencedAnswer and
    // pick are looked up when the callbacks run and may be set later.
    std::unique_ptr<frmDepartment> open()
    {
        DepartmentSession session{data, admin, &rights, navigation, {}, nullptr, {}, {}, {}, {}};
        // Each check is noted as table and id, such as "TBLTEAM 5", and answered with
        // referencedAnswer: 1 for referenced, 0 for free, -1 for a check that failed.
        session.referenced = [this](const QString& table, const QString& id) {
            checked << table + u' ' + id;
            return referencedAnswer;
        };
        // Without a pick function the dialog is rejected, which is how a test closes the picker
        // without choosing. The cast to a reference throws if the screen runs some other dialog,
        // so that can't pass unnoticed.
        session.runDialog = [this](QDialog& dialog) {
            if (pick)
                pick(dynamic_cast<users::frmPickUser&>(dialog));
            else
                dialog.reject();
        };
        auto screen = std::make_unique<frmDepartment>(std::move(session));
        screen->resize(900, 600);
        return screen;
    }

    // Row 0 reads the current row, other numbers a 1-based row. A value that is null or no number
    // gives -1, which is no id used here.
    static qint32 uidAt(datasource::ClsRecordset* rs, qint32 row)
    {
        return rs->Item(QStringLiteral("F_UID"))->GetValue(row).toLong().valueOr(-1);
    }
    static qint32 teamAt(datasource::ClsRecordset* rs, qint32 row)
    {
        return rs->Item(QStringLiteral("F_TEAMID"))->GetValue(row).toLong().valueOr(-1);
    }

    std::shared_ptr<ui::RecordingMessageBoxPort> boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scoped;
    BoxRecorder shown;
    TeamData data;
    RecordingAdmin admin;
    FakeRights rights;
    NavigationState navigation;
    QStringList checked;
    qint32 referencedAnswer = 0;
    std::function<void(users::frmPickUser&)> pick;
};

TEST_F(DepartmentTest, LoadsTeamsAndTheFirstTeamsMembersWithCaptionsAndRights)
{
    auto screen = open();
    EXPECT_EQ(screen->GridDepartment()->Caption(), QStringLiteral("Teams"));
    EXPECT_EQ(screen->GridDepartmentMember()->Caption(), QStringLiteral("Users Of Team"));
    EXPECT_EQ(screen->rsSaleDM()->Rows(), 3);
    EXPECT_EQ(screen->rsSaleDMMbr()->Rows(), 1);
    EXPECT_EQ(screen->CurrentTeamID(), 1);
    // -1 means that no newly saved team is waiting to be made current.
    EXPECT_EQ(screen->NewTeamID(), -1);
    EXPECT_TRUE(screen->GridDepartment()->EditAddNew());
    EXPECT_TRUE(screen->GridDepartmentMember()->EditModify());
    EXPECT_FALSE(screen->GridDepartment()->EditCopy());
    // The member grid allows editing, yet the two fields that identify the account stay locked one
    // by one.
    EXPECT_FALSE(screen->rsSaleDMMbr()->Item(QStringLiteral("F_NTDOMAIN"))->Edit);
    EXPECT_FALSE(screen->rsSaleDMMbr()->Item(QStringLiteral("F_ULOGINNAME"))->Edit);
}

TEST_F(DepartmentTest, WithoutUserManagementBothListsAreReadOnly)
{
    // The word set by SetUp is replaced before open(), because the rights are applied during the
    // load.
    rights.modules = 0x2000000;
    auto screen = open();
    for (grid::Grid* grid : {screen->GridDepartment(), screen->GridDepartmentMember()}) {
        EXPECT_FALSE(grid->EditAddNew());
        EXPECT_FALSE(grid->EditDelete());
        EXPECT_FALSE(grid->EditModify());
    }
    EXPECT_FALSE(screen->rsSaleDM()->Item(QStringLiteral("F_TEAMHEADID"))->Edit);
    EXPECT_FALSE(screen->rsSaleDMMbr()->EditModify);
    // Modify returns true when it refuses, so this checks that the recordset itself rejects the
    // change and not just the grid.
    EXPECT_TRUE(screen->rsSaleDMMbr()->Modify(QStringLiteral("F_UJOBTITLE"), Variant::fromString(QStringLiteral("x"))));
}

TEST_F(DepartmentTest, AJumpSelectsItsTeamOnceAndAnUnknownIdChangesNothing)
{
    // 40000 is above 32767, so an id squeezed into a signed 16-bit integer would turn into -25536
    // and find no team.
    navigation.g_JumpKey = 40000; // beyond 16 bits
    auto jumped = open();
    EXPECT_EQ(teamAt(jumped->rsSaleDM(), 0), 40000);
    EXPECT_EQ(uidAt(jumped->rsSaleDMMbr(), 0), 4);
    // The key is used up by the load. Left set, it would make the next screen opened on the same
    // navigation state jump again.
    EXPECT_EQ(navigation.g_JumpKey, 0);
    jumped.reset();

    // 77 is in no row, so the list stays on row 1, but the key is cleared all the same.
    navigation.g_JumpKey = 77;
    auto unknown = open();
    EXPECT_EQ(teamAt(unknown->rsSaleDM(), 0), 1);
    EXPECT_EQ(navigation.g_JumpKey, 0);
}

TEST_F(DepartmentTest, ANewTeamEmptiesTheMembersAndStaysCurrentAfterItsSave)
{
    auto screen = open();
    datasource::ClsRecordset* teams = screen->rsSaleDM();
    // NewRecord returns false on success. The new row has no team yet whose members could be
    // listed, so the member list becomes empty at once.
    ASSERT_FALSE(teams->NewRecord());
    EXPECT_EQ(screen->rsSaleDMMbr()->Rows(), 0);
    ASSERT_FALSE(teams->Modify(QStringLiteral("F_TEAMNAME"), Variant::fromString(QStringLiteral("Key Accounts"))));
    // The new id is the highest one plus one: 40000 here gives the 40001 of the insert below. The
    // answer must be ready before UpdateRecord asks for it.
    Recordset max({{QStringLiteral("MAX_TEAMID"), VarType::Long, 4, true}});
    (void)max.appendRow({Variant::fromLong(40000)});
    data.reads[QStringLiteral("SELECT MAX(F_TEAMID) AS MAX_TEAMID FROM TBLTEAM")] = max;
    // After the save the list reads again and the new team sorts between the others.
    data.reads[QueryDMRSText(QString())] =
        testing::teamRows({{1, QStringLiteral("Administration")}, {40001, QStringLiteral("Key Accounts")},
                           {5, QStringLiteral("Sales")}});
    // Once saved, the new team is current and its members are read, so this query needs an answer
    // too, even an empty one.
    data.reads[QueryDMMbrText(40001, 1, QString())] = testing::memberRows({});
    EXPECT_EQ(teams->UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(data.log.contains(
        QStringLiteral("Insert TBLTEAM | F_TEAMID , F_TEAMNAME, F_TEAMDESCRIPT | 40001, 'Key Accounts', '' | ")));
    EXPECT_EQ(teamAt(teams, 0), 40001);
    // The id remembered for the new team is dropped after it has been used; the current team id
    // carries it from here on.
    EXPECT_EQ(screen->NewTeamID(), -1);
    EXPECT_EQ(screen->CurrentTeamID(), 40001);
    // Read again in name order, the list places it second; it is found there.
    (void)teams->RefreshDataSource();
    // The grid passed in tells the screen which of its two lists to search. The prepared order is
    // 1, 40001, 5, so the team is found by its id at position 2.
    screen->SeekAfterSort(screen->GridDepartment());
    EXPECT_EQ(teams->AbsolutePosition(), 2);
    EXPECT_EQ(teamAt(teams, 0), 40001);
}

TEST_F(DepartmentTest, TheDeleteGuardsOfTheTeamList)
{
    // One row of the table: where to stand, what the reference check answers, and the expected
    // refusal, check calls and message. An empty box means that no message is shown.
    struct Case {
        const char* what;
        qint32 row; // 0: a new row never saved
        qint32 referenced;
        bool refused;
        QStringList checks;
        QString box;
    };
    // Team 1 is refused before any check is made. A failed check (-1) refuses just as a found
    // reference does, so a team goes only on a clear 0. The unsaved row goes without a check,
    // although the answer prepared for it is 1.
    const Case cases[] = {
        {"team 1", 1, 0, true, {}, QStringLiteral("The administrator which delete is default, can't delete it !")},
        {"a team with members", 2, 1, true, {QStringLiteral("TBLTEAM 5")},
         QStringLiteral("Sorry. You can not delete the referenced team record.")},
        {"the check fails", 2, -1, true, {QStringLiteral("TBLTEAM 5")},
         QStringLiteral("Sorry. You can not delete the referenced team record.")},
        {"nothing refers to it", 2, 0, false, {QStringLiteral("TBLTEAM 5")}, {}},
        {"never saved", 0, 1, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These two lists belong to the fixture and would carry entries from one case into the
        // next.
        checked.clear();
        shown.shown.clear();
        referencedAnswer = c.referenced;
        auto screen = open();
        datasource::ClsRecordset* teams = screen->rsSaleDM();
        if (c.row == 0) {
            ASSERT_FALSE(teams->NewRecord());
        } else {
            teams->setAbsolutePosition(c.row);
        }
        // Counted after NewRecord, so for the unsaved row the blank one is included: 4 before, 3
        // after.
        const qint32 before = teams->Rows();
        (void)teams->DeleteRecord();
        // data.log is not cleared between the cases, so the last check compares against its length
        // at this point.
        const int logged = int(data.log.size());
        EXPECT_EQ(teams->Rows(), c.refused ? before : before - 1);
        EXPECT_EQ(checked, c.checks);
        // Asserted, since the next lines index the list.
        ASSERT_EQ(shown.shown.size(), c.box.isEmpty() ? 0 : 1);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(shown.shown[0].description, c.box);
        }
        if (c.row == 0) {
            EXPECT_EQ(teams->UpdateRecord(), Enum_EditRecord::E_Succeed);
            EXPECT_EQ(int(data.log.size()), logged) << "an unsaved row goes without a server call";
        }
    }
}

TEST_F(DepartmentTest, CancellingTheQuestionKeepsTheTeamAndTheMember)
{
    auto screen = open();
    // One answer for each of the two deletions, used in order. The check list stays empty at the
    // end, which shows that the question comes before the reference check.
    boxes->enqueueAnswers({ui::MessageAnswer::Cancel, ui::MessageAnswer::Cancel});
    screen->rsSaleDM()->setAbsolutePosition(2);
    (void)screen->rsSaleDM()->DeleteRecord();
    (void)screen->rsSaleDMMbr()->DeleteRecord();
    EXPECT_EQ(screen->rsSaleDM()->Rows(), 3);
    EXPECT_EQ(screen->rsSaleDMMbr()->Rows(), 2);
    EXPECT_TRUE(checked.isEmpty());
}

// Removing a member deletes no user: the user's row is updated so that the server puts its own
// default team into F_TEAMID. Row 1 of Sales is ann, hence Update(2), and nothing is sent until
// SaveScreen.
TEST_F(DepartmentTest, ARemovedMemberIsSentToTheDefaultTeamWhenTheScreenSaves)
{
    auto screen = open();
    screen->rsSaleDM()->setAbsolutePosition(2);
    datasource::ClsRecordset* members = screen->rsSaleDMMbr();
    members->setAbsolutePosition(1);
    (void)members->DeleteRecord();
    EXPECT_EQ(screen->SaveScreen(), 0);
    EXPECT_EQ(admin.log, QStringList{QStringLiteral("Update(2)")});
    EXPECT_EQ(admin.setLists, QStringList{QStringLiteral("F_TEAMID = Default ")});
}

TEST_F(DepartmentTest, SeveralPickedUsersAreMovedAtOnceAndTheMembersReadAgain)
{
    auto screen = open();
    screen->rsSaleDM()->setAbsolutePosition(2);
    pick = [](users::frmPickUser& picker) {
        datasource::ClsRecordset* list = picker.rsSalePick();
        ASSERT_NE(list, nullptr);
        // Ctrl adds to the selection, so all three rows end up selected and Pick takes the path
        // for several users.
        for (qint32 row = 1; row <= list->Rows(); ++row)
            (void)list->SysSetMutliSelectRows(true, row, datasource::Enum_SelectRow::Ctrl);
        EXPECT_TRUE(picker.Pick());
    };
    Recordset everyone = testing::memberRows({{2, QStringLiteral("ann")}, {6, QStringLiteral("eve")}, {7, QStringLiteral("finn")}});
    data.reads[users::QueryPickUsersText(1)] = everyone;
    // This replaces the two-row answer from SetUp before the picker runs, so that the reading
    // after the moves finds four members.
    data.reads[QueryDMMbrText(5, 1, QString())] = testing::memberRows(
        {{2, QStringLiteral("ann")}, {3, QStringLiteral("carl")}, {6, QStringLiteral("eve")}, {7, QStringLiteral("finn")}});
    // The whole exchange happens inside this call: the blank row, the picker, one update for each
    // picked user, and the second reading of the members.
    ASSERT_FALSE(screen->rsSaleDMMbr()->NewRecord());
    // Ann, already a member, is written again with the same team.
    EXPECT_EQ(admin.log, (QStringList{QStringLiteral("Update(2)"), QStringLiteral("Update(6)"), QStringLiteral("Update(7)")}));
    EXPECT_EQ(admin.setLists, QStringList(3, QStringLiteral("F_TEAMID= 5")));
    EXPECT_EQ(screen->rsSaleDMMbr()->Rows(), 4);
    EXPECT_NE(screen->rsSaleDMMbr()->EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(screen->SaveScreen(), 0);
    EXPECT_EQ(admin.log.size(), 3) << "the blank row is not saved";
}

TEST_F(DepartmentTest, OnePickedUserOfAnotherTeamIsMovedWhenTheRowIsSaved)
{
    auto screen = open();
    screen->rsSaleDM()->setAbsolutePosition(2);
    data.reads[users::QueryPickUsersText(1)] = testing::memberRows({{4, QStringLiteral("dora"), QStringLiteral("Diaz")}});
    // With nothing selected, Pick takes the current row. A single user is only copied into the
    // blank row, so the admin log stays empty until SaveScreen.
    pick = [](users::frmPickUser& picker) { EXPECT_TRUE(picker.Pick()); };
    ASSERT_FALSE(screen->rsSaleDMMbr()->NewRecord());
    EXPECT_TRUE(admin.log.isEmpty());
    EXPECT_EQ(screen->rsSaleDMMbr()->Item(QStringLiteral("F_ULOGINNAME"))->GetValue(0).displayText(), QStringLiteral("dora"));
    EXPECT_EQ(screen->SaveScreen(), 0);
    // The move travels in the ordinary row update: F_TEAMID= 5 stands last, after the name fields
    // and the other editable ones.
    EXPECT_EQ(admin.setLists, QStringList{QStringLiteral(
                                  "F_USURNAME = 'Diaz', F_UGIVENNAME = '', F_UPREFIX = NULL, F_UJOBTITLE = NULL, "
                                  "F_UDUTY = NULL, F_TEAMID= 5")});
}

TEST_F(DepartmentTest, APickerClosedWithoutAPickTakesTheBlankRowBack)
{
    // pick stays unset here, so open() rejects the dialog. Sales must be back at its two rows,
    // with no blank one left for SaveScreen to send.
    auto screen = open();
    screen->rsSaleDM()->setAbsolutePosition(2);
    ASSERT_FALSE(screen->rsSaleDMMbr()->NewRecord());
    EXPECT_EQ(screen->rsSaleDMMbr()->Rows(), 2);
    EXPECT_EQ(screen->SaveScreen(), 0);
    EXPECT_TRUE(admin.log.isEmpty());
}

TEST_F(DepartmentTest, AFailedTeamSaveKeepsTheScreenOpen)
{
    auto screen = open();
    ASSERT_FALSE(screen->rsSaleDM()->NewRecord());
    // The new team was given no name, so its save is refused. SaveScreen answers -1 for a failure
    // and 0 for success.
    EXPECT_EQ(screen->SaveScreen(), -1);
    ASSERT_FALSE(shown.shown.isEmpty());
    EXPECT_EQ(shown.shown[0].caption, QStringLiteral("TransactDMRecord"));
    EXPECT_EQ(shown.shown[0].description, QStringLiteral("Team name can't be null !"));
    EXPECT_FALSE(screen->close());
    // The flag tells the rest of the program that the closing was stopped.
    EXPECT_TRUE(navigation.g_UnloadCancelled);
}

TEST_F(DepartmentTest, TheUserFilterReadsTheMembersAgain)
{
    auto screen = open();
    screen->rsSaleDM()->setAbsolutePosition(2);
    // Setting the mode alone reads nothing. UserShowRefresh builds the query with 0 in place of 1,
    // which is why that text is prepared before the call.
    navigation.g_UserShowMode = 0;
    data.reads[QueryDMMbrText(5, 0, QString())] =
        testing::memberRows({{2, QStringLiteral("ann")}, {3, QStringLiteral("carl")}, {8, QStringLiteral("gus")}});
    screen->UserShowRefresh();
    EXPECT_EQ(screen->rsSaleDMMbr()->Rows(), 3);
}

TEST_F(DepartmentTest, AfterASortTheCurrentTeamAndMemberAreCurrentAgain)
{
    auto screen = open();
    screen->rsSaleDM()->setAbsolutePosition(2);
    // The lists come back in the other order.
    data.reads[QueryDMRSText(QStringLiteral("F_TEAMNAME Desc"))] =
        testing::teamRows({{40000, QStringLiteral("Service")}, {5, QStringLiteral("Sales")}, {1, QStringLiteral("Administration")}});
    // Field and direction together produce the "F_TEAMNAME Desc" that keys the answer above.
    screen->rsSaleDM()->OrderByField1 = QStringLiteral("F_TEAMNAME");
    screen->rsSaleDM()->OrderByAscending1 = datasource::Enum_Ascending::Descending;
    (void)screen->rsSaleDM()->RefreshDataSource();
    screen->SeekAfterSort(screen->GridDepartment());
    EXPECT_EQ(teamAt(screen->rsSaleDM(), 0), 5);
    // carl (3) is on row 2 before the sort and on row 1 after it, so keeping the position instead
    // of the user would land on ann (2).
    screen->rsSaleDMMbr()->setAbsolutePosition(2);
    EXPECT_EQ(screen->CurrentUserID(), 3);
    data.reads[QueryDMMbrText(5, 1, QStringLiteral("F_ULOGINNAME Desc"))] =
        testing::memberRows({{3, QStringLiteral("carl")}, {2, QStringLiteral("ann")}});
    screen->rsSaleDMMbr()->OrderByField1 = QStringLiteral("F_ULOGINNAME");
    screen->rsSaleDMMbr()->OrderByAscending1 = datasource::Enum_Ascending::Descending;
    (void)screen->rsSaleDMMbr()->RefreshDataSource();
    screen->SeekAfterSort(screen->GridDepartmentMember());
    EXPECT_EQ(uidAt(screen->rsSaleDMMbr(), 0), 3);
}

} // namespace
} // namespace qv::manager::org
