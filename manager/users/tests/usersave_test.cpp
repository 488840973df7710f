// The user save's call sequences against a recording administrator session, per edit and variant:
// what is sent in which order, what is shown, the answer and what the row and the remembered user
// are afterwards.
#include "usertestsupport.h"

#include "admintexts.h"
#include "language.h"

#include <gtest/gtest.h>

namespace qv::manager::users {
namespace {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using manager::testing::BoxRecorder;
using testing::SaveHarness;
using testing::UserRow;

// Row 1, user 5, is the row that the edits work on. Row 2, user 6, is there to show what is
// current after user 5 is deleted, and it makes an added user the third row.
const QList<UserRow> kTwoUsers = {
    {5, QStringLiteral("DOM"), QStringLiteral("anna")},
    {6, QStringLiteral("DOM"), QStringLiteral("bert")},
};

// The expected boxes hold literal English words, such as "Type mismatch", so the language is fixed
// before each test. TearDown lifts the override again so that it does not outlast the test.
class UserSaveTest : public ::testing::Test {
protected:
    void SetUp() override { text::setLanguageOverride(text::Language::English); }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }
};

// One line of the table below. The loop builds a fresh harness, runs edit, then before, then the
// save, compares answer, calls and boxes, and ends with after. An empty before or after is
// skipped; edit is called without a check, so each case must supply one.
struct Case {
    const char* what;
    UserSaveOptions options;
    // Handed to the harness beside the options. With false, the save must leave out Activate and
    // Deactivate calls.
    bool activeEditable;
    std::function<void(SaveHarness&)> edit;  // the edit, on row 1
    std::function<void(SaveHarness&)> before; // answers chosen before the save
    // Compared as a whole list, so an empty one states that not even the account check was sent.
    QStringList calls;                        // the administrator calls, in order
    // Where the cases look at the row afterwards, E_OtherErr goes with an edit that was undone or
    // an added row that was dropped, and E_Defeat with a row that is still pending and can be
    // saved again.
    Enum_EditRecord answer;
    QStringList boxes;                        // "caption|text" of each box shown
    std::function<void(SaveHarness&)> after;  // further checks
};

// Modify answers true on failure, hence ASSERT_FALSE. A failed ASSERT leaves this helper only, not
// the test that called it, so the field name is streamed to show which edit went wrong.
void modify(SaveHarness& h, const char* field, const Variant& value)
{
    ASSERT_FALSE(h.rs.Modify(QString::fromLatin1(field), value)) << field;
}

// A null QString leaves the field untouched, which is how the cases without a domain or login are
// made. An empty but non-null string would be written to the field, so the two cannot be swapped
// here.
void addUser(SaveHarness& h, const QString& domain, const QString& login)
{
    ASSERT_FALSE(h.rs.NewRecord());
    if (!domain.isNull())
        modify(h, "F_NTDOMAIN", Variant::fromString(domain));
    if (!login.isNull())
        modify(h, "F_ULOGINNAME", Variant::fromString(login));
}

// Index 0 follows the current row: after an add it reads the new user's 42, although row 1 is
// still user 5. The result suits comparison with QString(), but Qt treats null and empty strings
// as equal there, so such a check does not tell them apart.
QString fieldText(SaveHarness& h, const char* field)
{
    return h.rs.Item(QString::fromLatin1(field))->GetValue(0).displayText();
}

TEST_F(UserSaveTest, CallSequencesByEditAndVariant)
{
    // The account check for user 5 as long as neither domain nor login is edited. Cases that
    // change one of them spell out their own call.
    const QString status = QStringLiteral("UserStatus(DOM, anna)");
    const QString account = QStringLiteral("TransactUserRecord:Add");
    // The roles and authorities options keep this variable's address, so it has to be declared
    // before the table and live as long as it.
    qint32 pending = -1;
    const Case cases[] = {
        {"given name changed", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { modify(h, "F_UGIVENNAME", Variant::fromString(QStringLiteral("Ann"))); }, {},
         {status, QStringLiteral("Update(5)")}, Enum_EditRecord::E_Succeed, {},
         [](SaveHarness& h) {
             // ASSERT rather than EXPECT, because the next lines index the list and an empty one
             // must stop the check here.
             ASSERT_EQ(h.admin.setLists.size(), 1);
             EXPECT_TRUE(h.admin.setLists[0].contains(QStringLiteral("F_UGIVENNAME = 'Ann', ")));
             // The list ends with the last field and has no count correction behind it, because
             // Update is this save's only call that changes the user.
             EXPECT_TRUE(h.admin.setLists[0].endsWith(QStringLiteral("F_EMPLOYEDTIME = NULL")));
             // The server's stamps are in the row.
             EXPECT_EQ(fieldText(h, "MRMPSN_LOGINNAME"), QStringLiteral("admin"));
             // The 4 comes from the read-back answer that the loop prepares for user 5, so finding
             // it here shows that the row was read again after the update.
             EXPECT_EQ(fieldText(h, "F_MDFCOUNT"), QStringLiteral("4"));
         }},
        {"domain changed", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { modify(h, "F_NTDOMAIN", Variant::fromString(QStringLiteral("NEW"))); }, {},
         {QStringLiteral("UserStatus(NEW, anna)"), QStringLiteral("Rename(5, NEW, anna)"), QStringLiteral("Update(5)")},
         Enum_EditRecord::E_Succeed, {},
         [](SaveHarness& h) {
             ASSERT_EQ(h.admin.setLists.size(), 1);
             // Rename has already counted as the save's change, so the field update takes one off
             // again. The given name case, without a rename, ends without this part.
             EXPECT_TRUE(h.admin.setLists[0].endsWith(QStringLiteral(", F_MDFCOUNT = F_MDFCOUNT - 1")));
         }},
        {"login changed, apostrophe doubled for the check only", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { modify(h, "F_ULOGINNAME", Variant::fromString(QStringLiteral("o'neil"))); }, {},
         {QStringLiteral("UserStatus(DOM, o''neil)"), QStringLiteral("Rename(5, DOM, o'neil)"),
          QStringLiteral("Update(5)")},
         Enum_EditRecord::E_Succeed, {}, {}},
        {"deactivated", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { modify(h, "F_ISACTIVE", Variant::fromBoolean(false)); },
         [](SaveHarness& h) { h.data.reads[UserReadBackText(5)] = testing::readBackRow(1, false, 4); },
         {status, QStringLiteral("Deactivate(5)"), QStringLiteral("Update(5)")}, Enum_EditRecord::E_Succeed, {},
         [](SaveHarness& h) {
             // The flag counts as the save's one change; the field update keeps the count.
             ASSERT_EQ(h.admin.setLists.size(), 1);
             EXPECT_TRUE(h.admin.setLists[0].endsWith(QStringLiteral(", F_MDFCOUNT = F_MDFCOUNT - 1")));
         }},
        {"without the user rights right: no activation call", UserSaveOptions::usersScreen(), false,
         [](SaveHarness& h) { modify(h, "F_OFFICETEL", Variant::fromString(QStringLiteral("555"))); }, {},
         {status, QStringLiteral("Update(5)")}, Enum_EditRecord::E_Succeed, {}, {}},
        {"account status 5 on a change", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { modify(h, "F_UGIVENNAME", Variant::fromString(QStringLiteral("Ann"))); },
         [](SaveHarness& h) { h.admin.status = 5; }, {status}, Enum_EditRecord::E_OtherErr,
         {account + QStringLiteral("|") + AdminTexts::text(5101) + QStringLiteral("5")},
         [](SaveHarness& h) {
             // The edit is over and not merely refused: the row is back to its default status,
             // unlike after a failed Update, which leaves it at E_Modify.
             EXPECT_EQ(h.rs.EditStatus(), Enum_EditStatus::E_Default);
             EXPECT_EQ(fieldText(h, "F_UGIVENNAME"), QString()); // the value before the edit
         }},
        {"account refused by the server on a change: its words, no bare number", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { modify(h, "F_UGIVENNAME", Variant::fromString(QStringLiteral("Ann"))); },
         [](SaveHarness& h) {
             // The status alone does not choose the box. With an error set, its source becomes the
             // caption and its description the text, and the -1 is not shown.
             h.admin.status = -1;
             h.admin.error = ErrorInfo{0x80040280u, QStringLiteral("QUORVEL Sales System - Data Server"),
                                       QStringLiteral("The machine's accounts cannot be read.")};
         },
         {status}, Enum_EditRecord::E_OtherErr,
         {QStringLiteral("QUORVEL Sales System - Data Server|The machine's accounts cannot be read.")}, {}},
        {"a login that is no account of the server's machine: saved, for sign-ins over TLS", UserSaveOptions::usersScreen(),
         true, [](SaveHarness& h) { modify(h, "F_UGIVENNAME", Variant::fromString(QStringLiteral("Ann"))); },
         [](SaveHarness& h) {
             // Same status as in the refused case above, but with another error code and
             // description. There the save stops after the account check; here it goes on to
             // Update and shows no box.
             h.admin.status = -1;
             h.admin.error = ErrorInfo{0x8004027Fu, QStringLiteral("QUORVEL Sales System - Data Server"),
                                       QStringLiteral("'anna' is not a valid system user.")};
         },
         {status, QStringLiteral("Update(5)")}, Enum_EditRecord::E_Succeed, {}, {}},
        {"disabled account on a change", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { modify(h, "F_UGIVENNAME", Variant::fromString(QStringLiteral("Ann"))); },
         [](SaveHarness& h) { h.admin.disabled = true; }, {status}, Enum_EditRecord::E_OtherErr,
         {account + QStringLiteral("|") + AdminTexts::text(5100)}, {}},
        {"domain cleared on a change: refused, edits undone", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { modify(h, "F_NTDOMAIN", Variant::null()); }, {}, {}, Enum_EditRecord::E_OtherErr,
         {QStringLiteral("TransactUserRecord|") + AdminTexts::text(5000)},
         [](SaveHarness& h) { EXPECT_EQ(fieldText(h, "F_NTDOMAIN"), QStringLiteral("DOM")); }},
        {"domain cleared on the roles screen: raised, row pending", UserSaveOptions::userRoles(&pending), true,
         [](SaveHarness& h) { modify(h, "F_NTDOMAIN", Variant::null()); }, {}, {}, Enum_EditRecord::E_Defeat,
         {QStringLiteral("TransactUserRecord|") + AdminTexts::text(5000)},
         [](SaveHarness& h) { EXPECT_EQ(h.rs.EditStatus(), Enum_EditStatus::E_Modify); }},
        {"roles screen: no account check on a change", UserSaveOptions::userRoles(&pending), true,
         [](SaveHarness& h) { modify(h, "F_ULOGINNAME", Variant::fromString(QStringLiteral("ann"))); }, {},
         {QStringLiteral("Rename(5, DOM, ann)"), QStringLiteral("Update(5)")},
         Enum_EditRecord::E_Succeed, {}, {}},
        {"update refused on a change: the server's words, row pending", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { modify(h, "F_UGIVENNAME", Variant::fromString(QStringLiteral("Ann"))); },
         [](SaveHarness& h) { h.admin.failing[QStringLiteral("Update")] = 1; }, {status, QStringLiteral("Update(5)")},
         Enum_EditRecord::E_Defeat, {QStringLiteral("SysUsers.Update|refused Update")},
         [](SaveHarness& h) { EXPECT_EQ(h.rs.EditStatus(), Enum_EditStatus::E_Modify); }},
        {"a birthday that is no date: shown, nothing sent", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) {
             // Stored past the field's checks, as a value read from elsewhere could be.
             modify(h, "F_UGIVENNAME", Variant::fromString(QStringLiteral("Ann")));
             // The call list is empty, so the value must be refused before the account check and
             // not just before Update.
             ASSERT_TRUE(h.rs.Item(QStringLiteral("F_BIRTHDAY"))->storeValue(1, Variant::fromString(QStringLiteral("soon"))));
         },
         {}, {}, Enum_EditRecord::E_Defeat, {QStringLiteral("TransactUserRecord|F_BIRTHDAY: Type mismatch")}, {}},
        {"new user", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { addUser(h, QStringLiteral("D'"), QStringLiteral("carl")); },
         [](SaveHarness& h) { h.data.reads[UserReadBackText(42)] = testing::readBackRow(1, true, 0); },
         {QStringLiteral("UserStatus(D'', carl)"), QStringLiteral("Add(D'', carl)"), QStringLiteral("Update(42)")},
         Enum_EditRecord::E_Succeed, {},
         [](SaveHarness& h) {
             ASSERT_EQ(h.admin.setLists.size(), 1);
             // The full list for a new user with nothing but domain and login filled in. Those two
             // are absent because Add carries them. Surname and given name go out as empty strings
             // while the other blank fields go out as NULL, and the count correction follows as it
             // does after a rename.
             EXPECT_EQ(h.admin.setLists[0], QStringLiteral(
                 "F_USURNAME = '', F_UGIVENNAME = '', F_NICKNAME = NULL, F_UPREFIX = NULL, F_BIRTHDAY = NULL, "
                 "F_OFFICETEL = NULL, F_OFFICEFAX = NULL, F_MOBILETEL = NULL, F_HOMETEL = NULL, F_EMAIL = NULL, "
                 "F_ADDRESS = NULL, F_SPOUSENAME = NULL, F_ANNUAL = NULL, F_UNO = NULL, F_TEAMID = 1, F_LEADERID = NULL, "
                 "F_UJOBTITLE = NULL, F_UDUTY = NULL, F_EMPLOYEDTIME = NULL, F_MDFCOUNT = F_MDFCOUNT - 1"));
             // The id that Add gave must reach the row and also be the one asked for in the
             // read-back, which is why the answer is prepared under 42.
             EXPECT_EQ(fieldText(h, "F_UID"), QStringLiteral("42"));
             EXPECT_EQ(fieldText(h, "CREATOR_LOGINNAME"), QStringLiteral("root"));
             EXPECT_EQ(fieldText(h, "F_UROLES"), QString()); // the users screen puts back the seven only
             // After an add the remembered user moves to the new one.
             EXPECT_EQ(h.navigation.g_CurrentUserID, 42);
         }},
        {"new user on the authorities screen: the module masks come back", UserSaveOptions::userAuthorities(&pending), true,
         [](SaveHarness& h) { addUser(h, QStringLiteral("DOM"), QStringLiteral("carl")); },
         [](SaveHarness& h) { h.data.reads[UserReadBackText(42)] = testing::readBackRow(1, true, 0); },
         {QStringLiteral("UserStatus(DOM, carl)"), QStringLiteral("Add(DOM, carl)"), QStringLiteral("Update(42)")},
         Enum_EditRecord::E_Succeed, {},
         [&pending](SaveHarness& h) {
             // The read-back answer is the same as in the users screen case; the options decide
             // which of its fields reach the row. Here the two masks do and the roles do not.
             EXPECT_EQ(fieldText(h, "F_RMODULEAUTH"), QStringLiteral("16"));
             EXPECT_EQ(fieldText(h, "F_AMODULEAUTH"), QStringLiteral("32"));
             EXPECT_EQ(fieldText(h, "F_UROLES"), QString());
             // The new id is also written through the pointer given in the options. The loop sets
             // it to -1 before each case, so 42 can only come from this save.
             EXPECT_EQ(pending, 42);
         }},
        {"new user on the roles screen: the roles come back", UserSaveOptions::userRoles(&pending), true,
         [](SaveHarness& h) { addUser(h, QStringLiteral("DOM"), QStringLiteral("carl")); },
         [](SaveHarness& h) { h.data.reads[UserReadBackText(42)] = testing::readBackRow(1, true, 0); },
         {QStringLiteral("UserStatus(DOM, carl)"), QStringLiteral("Add(DOM, carl)"), QStringLiteral("Update(42)")},
         Enum_EditRecord::E_Succeed, {},
         [](SaveHarness& h) {
             // The mirror image of the authorities case: the roles are put back and the masks stay
             // empty.
             EXPECT_EQ(fieldText(h, "F_UROLES"), QStringLiteral("6"));
             EXPECT_EQ(fieldText(h, "F_RMODULEAUTH"), QString());
         }},
        {"disabled account on an add: the row goes", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { addUser(h, QStringLiteral("DOM"), QStringLiteral("carl")); },
         [](SaveHarness& h) { h.admin.disabled = true; }, {QStringLiteral("UserStatus(DOM, carl)")},
         Enum_EditRecord::E_OtherErr, {account + QStringLiteral("|") + AdminTexts::text(5100)},
         [](SaveHarness& h) { EXPECT_EQ(h.rs.Rows(), 2); }},
        {"no domain on an add: raised, the row stays", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { addUser(h, QString(), QStringLiteral("carl")); }, {}, {}, Enum_EditRecord::E_Defeat,
         {QStringLiteral("TransactUserRecord|") + AdminTexts::text(5000)},
         [](SaveHarness& h) {
             // Unlike the disabled account, a missing domain keeps the added row as the third one
             // and still in E_AddNew, so the domain can be filled in and the save repeated.
             EXPECT_EQ(h.rs.Rows(), 3);
             EXPECT_EQ(h.rs.EditStatus(), Enum_EditStatus::E_AddNew);
         }},
        {"no login on an add", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { addUser(h, QStringLiteral("DOM"), QString()); }, {}, {}, Enum_EditRecord::E_Defeat,
         {QStringLiteral("TransactUserRecord|") + AdminTexts::text(5001)}, {}},
        {"copy status: nothing sent", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) {
             h.rs.Item(QStringLiteral("F_USURNAME"))->Copy = true;
             ASSERT_FALSE(h.rs.CopyRecord());
             // Makes sure that the empty call list below is due to the copy status and not to a
             // copy that never began.
             ASSERT_EQ(h.rs.EditStatus(), Enum_EditStatus::E_Copy);
         },
         {}, {}, Enum_EditRecord::E_Succeed, {}, {}},
        {"a user deleted with others left: the one now current is remembered", UserSaveOptions::usersScreen(), true,
         [](SaveHarness& h) { ASSERT_FALSE(h.rs.DeleteRecord()); }, {}, {QStringLiteral("Delete(5)")},
         Enum_EditRecord::E_Succeed, {}, [](SaveHarness& h) { EXPECT_EQ(h.navigation.g_CurrentUserID, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pending = -1;
        SaveHarness h(kTwoUsers, c.options, c.activeEditable);
        // Set ahead of c.before, so that a case can replace it, as the deactivated case does with
        // an inactive row.
        h.data.reads[UserReadBackText(5)] = testing::readBackRow(1, true, 4);
        h.rs.setAbsolutePosition(1);
        // Created before the edit, so a box raised by the edit itself would also turn up in the
        // comparison.
        BoxRecorder boxes;
        c.edit(h);
        if (c.before)
            c.before(h);
        EXPECT_EQ(h.rs.UpdateRecord(), c.answer);
        EXPECT_EQ(h.admin.log, c.calls);
        QStringList shown;
        for (const auto& box : boxes.shown)
            shown << box.caption + QStringLiteral("|") + box.description;
        EXPECT_EQ(shown, c.boxes);
        if (c.after)
            c.after(h);
    }
}

TEST_F(UserSaveTest, DeletingTheLastUserKeepsTheRememberedUser)
{
    SaveHarness h({{5, QStringLiteral("DOM"), QStringLiteral("anna")}}, UserSaveOptions::usersScreen());
    // 99 is neither the deleted user nor any other in the list, so a save that overwrote or
    // cleared the remembered id would be noticed. With no row left there is no current user to
    // take its place.
    h.navigation.g_CurrentUserID = 99;
    ASSERT_FALSE(h.rs.DeleteRecord());
    EXPECT_EQ(h.rs.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(h.admin.log, QStringList{QStringLiteral("Delete(5)")});
    EXPECT_EQ(h.rs.Rows(), 0);
    EXPECT_EQ(h.navigation.g_CurrentUserID, 99);
}

// Add succeeds and Update fails, so the user exists on the server while the row still counts as
// new. The second save has to recognise this by more than the edit status, or it would add carl
// twice.
TEST_F(UserSaveTest, ASecondSaveAfterAFailedUpdateDoesNotAddTheUserAgain)
{
    SaveHarness h(kTwoUsers, UserSaveOptions::usersScreen());
    h.data.reads[UserReadBackText(42)] = testing::readBackRow(1, true, 0);
    BoxRecorder boxes;
    addUser(h, QStringLiteral("DOM"), QStringLiteral("carl"));
    // Lets one Update fail; the next one goes through.
    h.admin.failing[QStringLiteral("Update")] = 1;
    EXPECT_EQ(h.rs.UpdateRecord(), Enum_EditRecord::E_Defeat);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("SysUsers.Update"));
    EXPECT_EQ(h.rs.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(fieldText(h, "F_UID"), QStringLiteral("42")); // the new id is in the row at once

    EXPECT_EQ(h.rs.UpdateRecord(), Enum_EditRecord::E_Succeed);
    // The log runs across both saves. UserStatus and Add appear once, so the repeat begins
    // directly at Update(42).
    EXPECT_EQ(h.admin.log, (QStringList{QStringLiteral("UserStatus(DOM, carl)"), QStringLiteral("Add(DOM, carl)"),
                                        QStringLiteral("Update(42)"), QStringLiteral("Update(42)")}));
    EXPECT_EQ(h.admin.setLists.size(), 2);
    // The refused call's list is recorded too. The repeat must send the same one, as for a new
    // user, although no Add goes with it.
    EXPECT_EQ(h.admin.setLists[0], h.admin.setLists[1]);
    EXPECT_EQ(h.navigation.g_CurrentUserID, 42);
    EXPECT_EQ(fieldText(h, "CREATOR_LOGINNAME"), QStringLiteral("root"));
}

TEST_F(UserSaveTest, EveryServerCallAsksForAFreshUsersObject)
{
    SaveHarness h(kTwoUsers, UserSaveOptions::usersScreen());
    h.data.reads[UserReadBackText(5)] = testing::readBackRow(1, true, 4);
    h.rs.setAbsolutePosition(1);
    // A changed domain is used because it needs two server calls on the user, Rename and Update,
    // in a single save.
    modify(h, "F_NTDOMAIN", Variant::fromString(QStringLiteral("NEW")));
    EXPECT_EQ(h.rs.UpdateRecord(), Enum_EditRecord::E_Succeed);
    // The account check also runs in this save but does not add to this count.
    EXPECT_EQ(h.admin.usersAsked, 2); // Rename, Update (the active flag did not change)
}

} // namespace
} // namespace qv::manager::users
