// The member list's query texts and its save as a table of rows and the administration calls each
// sends (changes, removals, picked and new users), and the move of several picked users.
#include "teamtestsupport.h"

#include "teammembers.h"

#include "clsrecordset.h"
#include "navigationstate.h"

#include <gtest/gtest.h>

namespace qv::manager::org {
namespace {

using datasource::Enum_EditRecord;
using manager::testing::BoxRecorder;
using testing::Member;
using testing::RecordingAdmin;

TEST(MemberQuery, TheFilterTextsTheOrderAndTeamsBeyondSixteenBits)
{
    // The text ends at the equals sign, so the team number follows directly, as in F_TEAMID=5.
    const QString select = QStringLiteral(
        "Select F_USURNAME,F_UGIVENNAME,F_UPREFIX,F_ULOGINNAME,F_UJOBTITLE,F_UDUTY,F_UID,F_NTDOMAIN From TblUser Where F_TEAMID=");
    // Filter 0 adds no condition on F_ISACTIVE, 1 asks for F_ISACTIVE=1 and 2 for F_ISACTIVE=0.
    // The lower-case "and" of filter 2 and the two blanks before ORDER BY belong to the expected
    // text.
    EXPECT_EQ(QueryDMMbrText(5, 0, QString()), select + QStringLiteral("5 And F_UID > 0  ORDER BY F_ULOGINNAME ASC"));
    EXPECT_EQ(QueryDMMbrText(5, 1, QString()),
              select + QStringLiteral("5 And F_UID > 0 And F_ISACTIVE=1  ORDER BY F_ULOGINNAME ASC"));
    EXPECT_EQ(QueryDMMbrText(5, 2, QString()),
              select + QStringLiteral("5 And F_UID > 0 and F_ISACTIVE=0  ORDER BY F_ULOGINNAME ASC"));
    // 40000 is above 32767, the largest signed 16-bit number, so a team id narrowed on the way
    // would come out as a different number here.
    EXPECT_EQ(QueryDMMbrText(40000, 1, QStringLiteral("F_ULOGINNAME Desc")),
              select + QStringLiteral("40000 And F_UID > 0 And F_ISACTIVE=1  ORDER BY F_ULOGINNAME Desc"));
}

// A member list over rows whose saves run the member save for a team.
class MemberHarness final : private datasource::ClsRecordsetListener {
public:
    // The team is a Variant so that a test can pass Null for "no team". As in the team harness,
    // rows and listener have to be set before InitDataSource.
    explicit MemberHarness(const QList<Member>& members, Variant team = Variant::fromLong(5)) : teamId(std::move(team))
    {
        DefineMemberFields(rs);
        rs.UserOpenMode = datasource::Enum_UserMode::U_User;
        m_rows = testing::memberRows(members);
        rs.addListener(this);
        (void)rs.InitDataSource();
    }
    ~MemberHarness() override { rs.removeListener(this); }

    // These members are open to the tests, which change them between construction and save. The
    // save reads them when UpdateRecord runs, so a value set after construction still counts.
    Variant teamId;
    RecordingAdmin admin;
    NavigationState navigation;
    datasource::ClsRecordset rs;

private:
    void DataSourceInitUser(const QString&, const QString&) override { rs.SFRecordset = m_rows; }
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override
    {
        // The context is built anew for each save from the harness's members, and the returned
        // number becomes UpdateRecord's answer.
        Update_Succeed = Enum_EditRecord(TransactTeamMember(MemberSaveContext{rs, teamId, admin, navigation}));
    }
    Recordset m_rows;
};

// Changes the current row through the recordset's own Modify, where put below writes to the field
// object. Both answer false when the value was taken.
void set(datasource::ClsRecordset& rs, const char* field, const Variant& v)
{
    ASSERT_FALSE(rs.Modify(QString::fromLatin1(field), v));
}
void put(datasource::ClsRecordset& rs, const char* field, const Variant& v)
{
    ASSERT_FALSE(rs.Item(QString::fromLatin1(field))->SetValue(v));
}

TEST(MemberSave, EachEditSendsItsCalls)
{
    // The calls name only the user id of an Update; the text it sent is in setLists, one entry for
    // each update in the same order. pickDone is copied to g_PickDone before the edit.
    struct Case {
        const char* what;
        bool pickDone;
        std::function<void(datasource::ClsRecordset&)> edit;
        Enum_EditRecord answer;
        QStringList calls;
        QStringList setLists;
        QString box;
    };
    // What a new row sends for the fields it leaves Null. The given name becomes '' while prefix,
    // job title and duty become the word NULL; the surname follows the given name's rule.
    const QString restNull = QStringLiteral("F_UGIVENNAME = '', F_UPREFIX = NULL, F_UJOBTITLE = NULL, F_UDUTY = NULL");
    // Row 1, user 2, is current at the start of each edit. A changed row sends all five personal
    // fields, not just the changed one, so the expected lists also hold the untouched values.
    const Case cases[] = {
        {"a changed job title; Null surname and prefix", false,
         [](datasource::ClsRecordset& rs) { set(rs, "F_UJOBTITLE", Variant::fromString(QStringLiteral("Rep"))); },
         Enum_EditRecord::E_Succeed, {QStringLiteral("Update(2)")},
         {QStringLiteral("F_USURNAME = '', F_UGIVENNAME = '', F_UPREFIX = NULL, F_UJOBTITLE = 'Rep', F_UDUTY = NULL")}, {}},
        {"an empty prefix is a text, an apostrophe is doubled", false,
         [](datasource::ClsRecordset& rs) {
             set(rs, "F_USURNAME", Variant::fromString(QStringLiteral("O'Hara")));
             // An empty text is not Null: it goes out as '' here, while the Null prefix of the
             // case before goes out as NULL.
             put(rs, "F_UPREFIX", Variant::fromString(QString()));
         },
         Enum_EditRecord::E_Succeed, {QStringLiteral("Update(2)")},
         {QStringLiteral("F_USURNAME = 'O''Hara', F_UGIVENNAME = '', F_UPREFIX = '', F_UJOBTITLE = NULL, F_UDUTY = NULL")}, {}},
        {"a changed domain and login are put back and never sent", false,
         [](datasource::ClsRecordset& rs) {
             set(rs, "F_UDUTY", Variant::fromString(QStringLiteral("d")));
             // Neither column appears in the expected list. The changed duty goes out all the
             // same, so the two reverted fields do not hold up the rest of the row.
             put(rs, "F_NTDOMAIN", Variant::fromString(QStringLiteral("OTHER")));
             put(rs, "F_ULOGINNAME", Variant::fromString(QStringLiteral("mallory")));
         },
         Enum_EditRecord::E_Succeed, {QStringLiteral("Update(2)")},
         {QStringLiteral("F_USURNAME = '', F_UGIVENNAME = '', F_UPREFIX = NULL, F_UJOBTITLE = NULL, F_UDUTY = 'd'")}, {}},
        {"a removal sends the user to the default team", false,
         [](datasource::ClsRecordset& rs) { ASSERT_FALSE(rs.DeleteRecord()); }, Enum_EditRecord::E_Succeed,
         {QStringLiteral("Update(2)")}, {QStringLiteral("F_TEAMID = Default ")}, {}},
        {"a changed row then removed sends only the removal", false,
         [](datasource::ClsRecordset& rs) {
             set(rs, "F_UJOBTITLE", Variant::fromString(QStringLiteral("x")));
             // The job title typed before the removal is dropped. One update goes out, and it sets
             // nothing but the team.
             ASSERT_FALSE(rs.DeleteRecord());
         },
         Enum_EditRecord::E_Succeed, {QStringLiteral("Update(2)")}, {QStringLiteral("F_TEAMID = Default ")}, {}},
        {"a picked user is moved with one update", true,
         [](datasource::ClsRecordset& rs) {
             // A picked user already has an id, here 9. The account is therefore neither checked
             // nor added, and the personal fields and the new team travel in the same update.
             ASSERT_FALSE(rs.NewRecord());
             put(rs, "F_UID", Variant::fromLong(9));
             put(rs, "F_ULOGINNAME", Variant::fromString(QStringLiteral("ivy")));
             put(rs, "F_USURNAME", Variant::fromString(QStringLiteral("Ives")));
         },
         Enum_EditRecord::E_Succeed, {QStringLiteral("Update(9)")},
         {QStringLiteral("F_USURNAME = 'Ives', ") + restNull + QStringLiteral(", F_TEAMID= 5")}, {}},
        {"a new user by his account", false,
         [](datasource::ClsRecordset& rs) {
             // With no user id in the row the save asks for the account's status, adds the user,
             // gets 42 back and updates that id. The apostrophe is doubled for both account calls.
             // Unlike the picked user's, this update also takes one off F_MDFCOUNT.
             ASSERT_FALSE(rs.NewRecord());
             put(rs, "F_NTDOMAIN", Variant::fromString(QStringLiteral("HOST")));
             put(rs, "F_ULOGINNAME", Variant::fromString(QStringLiteral("o'neil")));
         },
         Enum_EditRecord::E_Succeed,
         {QStringLiteral("UserStatus(HOST, o''neil)"), QStringLiteral("Add(HOST, o''neil)"), QStringLiteral("Update(42)")},
         {QStringLiteral("F_USURNAME = '', ") + restNull + QStringLiteral(", F_MDFCOUNT = F_MDFCOUNT - 1, F_TEAMID= 5")},
         {}},
        {"a new user without a domain", false, [](datasource::ClsRecordset& rs) { ASSERT_FALSE(rs.NewRecord()); },
         Enum_EditRecord::E_Defeat, {}, {}, QStringLiteral("Domain can't be null !")},
        {"a new user without a login", false,
         [](datasource::ClsRecordset& rs) {
             // The domain is checked before the login. The case above fills in neither and is told
             // only about the domain; this one gets past that check and stops at the login.
             // Nothing is sent in either case.
             ASSERT_FALSE(rs.NewRecord());
             put(rs, "F_NTDOMAIN", Variant::fromString(QStringLiteral("HOST")));
         },
         Enum_EditRecord::E_Defeat, {}, {}, QStringLiteral("Login name can't be null !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxRecorder boxes;
        // The second member, user 3, is in no expected call, so a save that worked on the wrong
        // row would show up as Update(3).
        MemberHarness h({{2, QStringLiteral("ann")}, {3, QStringLiteral("carl")}});
        // Set before the save, because this flag decides whether a new row is taken as a picked
        // user or as a new account.
        h.navigation.g_PickDone = c.pickDone;
        c.edit(h.rs);
        EXPECT_EQ(h.rs.UpdateRecord(), c.answer);
        EXPECT_EQ(h.admin.log, c.calls);
        EXPECT_EQ(h.admin.setLists, c.setLists);
        // An ASSERT, so that shown[0] is not read from an empty list.
        ASSERT_EQ(boxes.shown.size(), c.box.isEmpty() ? 0 : 1);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("TransactUserRecord"));
            EXPECT_EQ(boxes.shown[0].titleLine, QStringLiteral("Error-1"));
            EXPECT_EQ(boxes.shown[0].description, c.box);
        }
        // The case is found by its title, and qstrcmp answers 0 for equal texts. Keep both texts
        // the same when renaming, or these two checks no longer run.
        if (qstrcmp(c.what, "a changed domain and login are put back and never sent") == 0) {
            EXPECT_EQ(h.rs.Item(QStringLiteral("F_NTDOMAIN"))->GetValue(0).displayText(), QStringLiteral("HOST"));
            EXPECT_EQ(h.rs.Item(QStringLiteral("F_ULOGINNAME"))->GetValue(0).displayText(), QStringLiteral("ann"));
        }
    }
}

TEST(MemberSave, RefusedWindowsAccountsTakeTheRowBack)
{
    // Status and disabled are what the recording session answers when the save asks about the
    // account.
    struct Case {
        const char* what;
        qint32 status;
        bool disabled;
        QString box;
    };
    // The first account is found but disabled; for the second the check itself fails, and its
    // number, -1, is part of the message. The comma in that message is a full-width one and has to
    // stay so for the comparison.
    const Case cases[] = {
        {"disabled", 0, true, QStringLiteral("This account is disable in system. You can not use it!")},
        {"status check failed", -1, false,
         QStringLiteral("Error occurred when get status of the user account which in NT operation system，the error "
                        "number is -1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxRecorder boxes;
        MemberHarness h({{2, QStringLiteral("ann")}});
        h.admin.status = c.status;
        h.admin.disabled = c.disabled;
        ASSERT_FALSE(h.rs.NewRecord());
        put(h.rs, "F_NTDOMAIN", Variant::fromString(QStringLiteral("HOST")));
        put(h.rs, "F_ULOGINNAME", Variant::fromString(QStringLiteral("zed")));
        EXPECT_EQ(h.rs.UpdateRecord(), Enum_EditRecord::E_OtherErr);
        // The log ends at the status question: a refused account is never added.
        EXPECT_EQ(h.admin.log, QStringList{QStringLiteral("UserStatus(HOST, zed)")});
        // The new row is gone and only ann is left. This differs from the answer E_Defeat, after
        // which the row stays for another try.
        EXPECT_EQ(h.rs.Rows(), 1);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("TransactUserRecord:Add"));
        EXPECT_EQ(boxes.shown[0].description, c.box);
    }
}

TEST(MemberSave, ASecondSaveAfterAFailedUpdateAddsNoSecondUser)
{
    BoxRecorder boxes;
    MemberHarness h({{2, QStringLiteral("ann")}});
    // Only the first update is refused. By then the user has already been added, which is the
    // state this test is about.
    h.admin.failing[QStringLiteral("Update")] = 1;
    ASSERT_FALSE(h.rs.NewRecord());
    put(h.rs, "F_NTDOMAIN", Variant::fromString(QStringLiteral("HOST")));
    put(h.rs, "F_ULOGINNAME", Variant::fromString(QStringLiteral("zed")));
    EXPECT_EQ(h.rs.UpdateRecord(), Enum_EditRecord::E_Defeat);
    // The id from the add is kept in the row although the save failed. The second save relies on
    // it to know that the user exists.
    EXPECT_EQ(h.rs.Item(QStringLiteral("F_UID"))->GetValue(0).toLong().valueOr(0), 42);
    EXPECT_EQ(h.rs.UpdateRecord(), Enum_EditRecord::E_Succeed);
    // Two saves give one status question, one add and two updates. A second add would create the
    // same account twice.
    EXPECT_EQ(h.admin.log, (QStringList{QStringLiteral("UserStatus(HOST, zed)"), QStringLiteral("Add(HOST, zed)"),
                                        QStringLiteral("Update(42)"), QStringLiteral("Update(42)")}));
    // The repeated update must still carry the team and the change to F_MDFCOUNT, although this
    // save did not add the user itself.
    EXPECT_EQ(h.admin.setLists.last(), h.admin.setLists.first());
    EXPECT_TRUE(h.admin.setLists.last().endsWith(QStringLiteral("F_MDFCOUNT = F_MDFCOUNT - 1, F_TEAMID= 5")));
}

TEST(MemberSave, NothingIsSentWithoutATeamOrAUser)
{
    // Without a team the changed row is not sent, yet the save answers success and not an error.
    MemberHarness noTeam({{2, QStringLiteral("ann")}}, Variant::null());
    set(noTeam.rs, "F_UJOBTITLE", Variant::fromString(QStringLiteral("x")));
    EXPECT_EQ(noTeam.rs.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(noTeam.admin.log.isEmpty());
    // The other half checks that a team id above the 16-bit range reaches the update whole.
    MemberHarness big({{2, QStringLiteral("ann")}}, Variant::fromLong(40000));
    big.navigation.g_PickDone = true;
    ASSERT_FALSE(big.rs.NewRecord());
    put(big.rs, "F_UID", Variant::fromLong(9));
    EXPECT_EQ(big.rs.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(big.admin.setLists.last().endsWith(QStringLiteral("F_TEAMID= 40000")));
}

TEST(MovePickedUsers, TheSelectedRowsAreMovedUntilTheFirstRefusal)
{
    BoxRecorder boxes;
    NavigationState nav;
    RecordingAdmin admin;
    // Shared, because nav holds the picked list as well. The recordset thus lives on until nav is
    // gone, longer than feed below.
    auto picked = std::make_shared<datasource::ClsRecordset>();
    DefineMemberFields(*picked);
    Recordset rows = testing::memberRows({{2, QStringLiteral("a")}, {3, QStringLiteral("b")}, {4, QStringLiteral("c")},
                                          {6, QStringLiteral("d")}});
    // Holds references only, so rows and the picked recordset have to outlive it; both are
    // declared earlier in the test.
    struct Feed final : datasource::ClsRecordsetListener {
        Recordset& r;
        datasource::ClsRecordset& rs;
        Feed(Recordset& rows, datasource::ClsRecordset& s) : r(rows), rs(s) {}
        void DataSourceInitUser(const QString&, const QString&) override { rs.SFRecordset = r; }
    } feed(rows, *picked);
    picked->addListener(&feed);
    (void)picked->InitDataSource();
    // Ctrl adds each row to the selection. Rows 1, 2 and 4 stand for users 2, 3 and 6, and user 4
    // in row 3 stays unselected.
    for (qint32 row : {1, 2, 4})
        (void)picked->SysSetMutliSelectRows(true, row, datasource::Enum_SelectRow::Ctrl);
    nav.g_PickedRows = picked;
    // The second update is refused, so the loop meets the refusal with one user moved and one
    // still waiting.
    admin.failOnCall[QStringLiteral("Update")] = 2;
    MovePickedUsersIntoTeam(nav, admin, Variant::fromLong(5));
    // User 6 is never tried after the refusal, and no call takes back the move of user 2.
    EXPECT_EQ(admin.log, (QStringList{QStringLiteral("Update(2)"), QStringLiteral("Update(3)")}));
    // A move sets the team alone; unlike the save of a single picked user it sends no personal
    // fields.
    EXPECT_EQ(admin.setLists, QStringList(2, QStringLiteral("F_TEAMID= 5")));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].description, QStringLiteral("refused Update"));
    // feed is destroyed before the recordset that nav still shares, so it has to be taken off the
    // listener list first.
    picked->removeListener(&feed);
}

} // namespace
} // namespace qv::manager::org
