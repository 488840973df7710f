// The opportunity list screens and the account's opportunities tab over the opportunity controller
// on a running data server: their rows of the list and tab tables, the layout on the screen, the
// bindings, titles and the priority column's mark, the rights for new and copy by scope, the
// command status by focused control, the Share and Transfer commands of the own list (sharing and
// handing over on the server, what a refusal or an unsaved record leaves), the place a screen
// returns to and the account column's jump; the tab follows the account sheet, gives new rows the
// account and its currency and deletes nothing. The screens are grabbed to PNGs in both languages.
#include "opportunitiesfixture.h"

#include "clsaccount.h"
#include "frmaccountslist.h"
#include "frmaccounttab.h"
#include "recordscreens.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "grid.h"
#include "language.h"
#include "recordsheet.h"
#include "screenports.h"
#include "screenregistry.h"
#include "updateslock.h"

#include <QApplication>
#include <QImage>

namespace qv::opportunities::test {
namespace {

using accounts::FrmAccountsList;
using accounts::FrmAccountTab;
using accounts::test::FakeRights;
using accounts::test::grab;
using accounts::test::showLoaded;

// A missing name fails once here, and the caller gets an empty kind instead of a null reference.
// It is static so that the reference outlives the call. ASSERT can't be used, as it needs a
// function that returns void.
const FrmAccountsList::Kind& kindOf(const char* formName)
{
    const FrmAccountsList::Kind* kind = FrmAccountsList::kindOf(QLatin1String(formName));
    EXPECT_NE(kind, nullptr) << formName;
    static const FrmAccountsList::Kind none;
    return kind ? *kind : none;
}

// A plain TEST without the fixture, because the table rows and the mark need neither a server nor
// a controller.
TEST(OpportunityScreenRowsTest, ThreeRowsOfTheListTableOnlyTheOwnOneWithShareAndALockedLayout)
{
    const struct {
        const char* form;
        qint32 scope;
        bool own;
    } rows[] = {
        {"FrmOpportunitiesMyOpportunities", 1, true},
        {"FrmOpportunitiesMyTeamOpportunities", 2, false},
        {"FrmOpportunitiesAllOpportunities", 3, false},
    };
    for (const auto& r : rows) {
        const FrmAccountsList::Kind& kind = kindOf(r.form);
        EXPECT_EQ(kind.scope, r.scope) << r.form;
        EXPECT_EQ(kind.entity, FrmAccountsList::Entity::Opportunity) << r.form;
        EXPECT_EQ(kind.shareCommands, r.own) << r.form;
        EXPECT_EQ(kind.lockedLayout, r.own) << r.form;
        EXPECT_EQ(kind.sheet, QStringLiteral("Opportunity")) << r.form;
        EXPECT_EQ(kind.gridTitles, QStringLiteral("Opportunities")) << r.form;
    }
    const QImage mark = FrmAccountsList::markPicture().toImage();
    EXPECT_EQ(mark.size(), QSize(11, 11));
    // Pixel (5, 5) is the middle of 0 to 10, so a wholly transparent picture of the right size
    // fails here.
    EXPECT_NE(mark.pixelColor(5, 5).alpha(), 0);
}

// What the user picker answers: the users in the order they were added (the last added first).
QList<popups::PickedUser> picked(const QList<qint32>& uids)
{
    QList<popups::PickedUser> users;
    // Just the key of the user is filled in; the second value stays empty, which is all the
    // commands under test need.
    for (qint32 uid : uids)
        users.append({Variant::fromLong(uid), Variant()});
    return users;
}

// Stands in for the application's jumps: it opens no screen, notes each request as "column=value"
// and answers 0.
class FakeJumps : public screens::ScreenJumps {
public:
    qint16 ChildFrmJump(const QString& jumpValue, const Variant& value, datasource::ClsRecordset*) override
    {
        jumps << jumpValue + u'=' + value.displayText();
        return 0;
    }
    QStringList jumps;
};

// The screens run over the fixture's controller, while rights, jumps and the user picker are
// replaced. A test fills m_pick before it sends a command and reads pickedOneRow afterwards; an
// empty pickedOneRow means the picker was never opened.
class OpportunityScreensTest : public OpportunitiesTest {
protected:
    void SetUp() override
    {
        OpportunitiesTest::SetUp();
        if (HasFatalFailure())
            return;
        // This sets a pointer shared by the whole program to a member of this test, so TearDown
        // has to take it back.
        popups::setPopupRights(&m_rights);
        // The current services are read, changed in one place and set again, so that the others
        // stay as the base fixture left them.
        records::RecordServices services = records::recordServices();
        services.jumps = &m_jumps;
        records::setRecordServices(services);
        // The flag tells whether a single user may be picked: false for sharing, true for handing
        // over. The function holds this, which is why TearDown removes it before the fixture goes
        // away.
        m_opportunity.setUserPicker([this](bool oneRow) {
            pickedOneRow << oneRow;
            return picked(m_pick);
        });
    }
    void TearDown() override
    {
        m_opportunity.setUserPicker({});
        popups::setPopupRights(nullptr);
        OpportunitiesTest::TearDown();
    }
    // The form binds the shared controller while it loads, so a test calls Form_Unload before it
    // loads the next screen.
    std::unique_ptr<FrmAccountsList> load(const char* formName, QSize size = QSize(900, 620))
    {
        auto form = std::make_unique<FrmAccountsList>(kindOf(formName), &m_opportunity);
        showLoaded(*form, size);
        return form;
    }
    void focus(QWidget* control)
    {
        // A widget gets the focus only in an active window, and the change arrives through the
        // event loop, so all three steps are needed before a command's status is asked.
        control->window()->activateWindow();
        control->setFocus();
        QApplication::processEvents();
    }
    // The access rows of the record: uid/primary, by uid.
    QString acl(const QString& id)
    {
        // For example "1/False,5/True" is a record owned by user 5, the runner, and shared with
        // user 1, Alice.
        return rows(QStringLiteral("SELECT F_UID, F_ISPRIMARY FROM TBLACL WHERE F_RECID = '%1' ORDER BY F_UID").arg(id));
    }
    // Marks the rows of the list whose key is one of ids.
    void mark(const QStringList& ids)
    {
        ClsRecordset& rs = m_opportunity.OpportunityRecordset;
        (void)rs.ClearSelectRows();
        // Old marks are cleared first, and Ctrl adds each row to those already marked. One marked
        // row gives S_Multi too, so the check at the end also holds for a single key.
        for (qint32 row = 1; row <= rs.Rows(); ++row) {
            if (ids.contains(field("F_OPPID", row)))
                (void)rs.SysSetMutliSelectRows(true, row, datasource::Enum_SelectRow::Ctrl);
        }
        ASSERT_EQ(rs.SelectState(), datasource::Enum_SelectState::S_Multi);
    }

    FakeRights m_rights;
    FakeJumps m_jumps;
    QList<qint32> m_pick;
    QList<bool> pickedOneRow;
};

TEST_F(OpportunityScreensTest, TheScreensAreRegisteredOverTheControllerAndRemovedWithoutIt)
{
    screens::ScreenRegistry& registry = screens::ScreenRegistry::instance();
    // The first two arguments are null, so just the screens over the opportunity controller are
    // registered; that is why FrmAccountsMyAccounts has no factory below.
    FrmAccountsList::registerScreens(nullptr, nullptr, &m_opportunity);
    FrmAccountTab::registerScreens({});
    for (const char* name :
         {"FrmOpportunitiesMyOpportunities", "FrmOpportunitiesMyTeamOpportunities", "FrmOpportunitiesAllOpportunities"}) {
        const screens::ScreenRegistry::Factory make = registry.factory(QLatin1String(name));
        ASSERT_TRUE(make) << name;
        const std::unique_ptr<screens::ChildForm> form = make();
        auto* list = qobject_cast<FrmAccountsList*>(form.get());
        ASSERT_NE(list, nullptr) << name;
        ASSERT_NE(list->Sheet(), nullptr) << name;
        EXPECT_EQ(list->Sheet()->objectName(), QStringLiteral("Opportunity1")) << name;
    }
    EXPECT_FALSE(registry.factory(QStringLiteral("FrmAccountsMyAccounts")));
    // The third argument falls back to its default, which removes the factories again. None of
    // them is left holding this test's controller.
    FrmAccountsList::registerScreens(nullptr, nullptr);
    EXPECT_FALSE(registry.factory(QStringLiteral("FrmOpportunitiesMyOpportunities")));
}

TEST_F(OpportunityScreensTest, TheDesignedWindowLaysOutGridAndSheetAndASmallOneMovesNothing)
{
    // At 15 twips to the pixel, 10140 x 7005 is 676 x 467. With a margin of 5 the width is 676 -
    // 10 = 666. The grid ends at 5 + 301 = 306, the sheet starts 5 further down at 311 and ends at
    // 462, again 5 above the edge.
    auto form = load("FrmOpportunitiesMyOpportunities", QSize(676, 467)); // 10140 x 7005 twips
    EXPECT_EQ(form->Grid1()->geometry(), QRect(5, 5, 666, 301));
    EXPECT_EQ(form->Sheet()->geometry(), QRect(5, 311, 666, 151));
    EXPECT_EQ(ui::UpdatesLock::lockCount(form.get()), 0);
    // These two sizes sit on either side of the limit. A width of 50 leaves everything where it
    // was, though 400 is high enough; 51 is laid out again, and the grid gets 51 - 10 = 41. The
    // lock count must be back at 0 in both cases, or the form would stop repainting.
    form->resize(50, 400);
    QApplication::processEvents();
    EXPECT_EQ(form->Grid1()->geometry(), QRect(5, 5, 666, 301));
    form->resize(51, 51);
    QApplication::processEvents();
    EXPECT_EQ(form->Grid1()->geometry().topLeft(), QPoint(5, 5));
    EXPECT_EQ(form->Grid1()->width(), 41);
    EXPECT_EQ(ui::UpdatesLock::lockCount(form.get()), 0);
    form->Form_Unload();
}

TEST_F(OpportunityScreensTest, TheOwnListBindsGridAndSheetReadsTheirTitlesAndMarksThePriority)
{
    const QString acme = addAccount(QStringLiteral("Acme Tools"), kRunner);
    const QString first = addOpportunity(QStringLiteral("Pumps"), kRunner, acme);
    (void)addOpportunity(QStringLiteral("Valves"), kRunner);
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLOPPORTUNITY SET F_OPPPRIOR = 1 WHERE F_OPPID = '%1'").arg(first)));
    auto form = load("FrmOpportunitiesMyOpportunities");
    EXPECT_EQ(form->Grid1()->GridRecordset(), &m_opportunity.OpportunityRecordset);
    EXPECT_EQ(form->Sheet()->SheetRecordset(), &m_opportunity.OpportunityRecordset);
    // State 1 is what the own list opens the controller with; the account's tab below uses 5, and
    // 0 means closed.
    EXPECT_EQ(m_opportunity.State, 1);
    EXPECT_EQ(m_opportunity.OpportunityRecordset.Rows(), 2);
    EXPECT_EQ(form->Grid1()->GridTitles().TitleInforName, QStringLiteral("Opportunities"));
    const auto priority = form->Grid1()->GridTitles().Item(Variant::fromString(QStringLiteral("F_OPPPRIOR")));
    ASSERT_NE(priority, nullptr);
    EXPECT_EQ(priority->BooleanPicture.size(), QSize(11, 11));
    EXPECT_EQ(form->Grid1()->UserCommandsWidth(), 900);
    ASSERT_EQ(form->Grid1()->GridUserCommands().Count(), 2);

    // The account column jumps to the account; leaving and coming back lands on the same row.
    ClsRecordset& rs = m_opportunity.OpportunityRecordset;
    // The row is looked up by its key, as the test doesn't rely on the order of the list.
    for (qint32 row = 1; row <= rs.Rows(); ++row) {
        if (field("F_OPPID", row) == first)
            rs.setAbsolutePosition(row);
    }
    bool cancel = false;
    // The column clicked shows the account's name, but the value names the column to jump by. So
    // the key of the current row's account is what goes out, and cancel comes back true once the
    // jump is made.
    form->Jump(QStringLiteral("ACC_SNAME"), Variant::fromString(QStringLiteral("F_ACCID")), cancel);
    EXPECT_EQ(m_jumps.jumps, QStringList{QStringLiteral("F_ACCID=") + acme});
    EXPECT_TRUE(cancel);
    form->Form_Unload();
    EXPECT_EQ(form->Grid1()->GridRecordset(), nullptr);
    (void)addOpportunity(QStringLiteral("0 sorted first"), kRunner);
    // The record added in between is named to sort ahead of the others, so the old position would
    // now be a different row. Landing on the same one means that the place is kept by key.
    auto again = load("FrmOpportunitiesMyOpportunities");
    EXPECT_EQ(field("F_OPPID"), first);
    again->Form_Unload();
}

TEST_F(OpportunityScreensTest, NewAndCopyFollowTheCreateRightOfTheScreensScope)
{
    (void)addOpportunity(QStringLiteral("Pumps"), kRunner);
    const struct {
        const char* form;
        const char* right;
        // The middle number of each right is the scope of the screen: 1 for the own list, 2 for
        // the team's and 3 for all.
        bool share;
    } screens[] = {
        {"FrmOpportunitiesMyOpportunities", "1,1,2", true},
        {"FrmOpportunitiesMyTeamOpportunities", "1,2,2", false},
        {"FrmOpportunitiesAllOpportunities", "1,3,2", false},
    };
    for (const auto& s : screens) {
        for (const bool granted : {false, true}) {
            SCOPED_TRACE(std::string(s.form) + (granted ? " with the right" : " without the right"));
            // FakeRights refuses what is in denied, so an empty list grants everything. The
            // questions asked are cleared as well, so the check below sees those of this load.
            m_rights.denied = granted ? QStringList() : QStringList{QLatin1String(s.right)};
            m_rights.asked.clear();
            auto form = load(s.form);
            EXPECT_TRUE(m_rights.asked.contains(QLatin1String(s.right)));
            EXPECT_EQ(form->Grid1()->EditAddNew(), granted);
            EXPECT_EQ(form->Sheet()->EditAddNew(), granted);
            // With the right, copying keeps the controls' own setting (on by design).
            EXPECT_EQ(form->Grid1()->EditCopy(), granted);
            EXPECT_EQ(form->Sheet()->EditCopy(), granted);
            // The commands are the same with and without the right, so Share and Transfer depend
            // on the screen and not on the create right.
            EXPECT_EQ(form->Grid1()->GridUserCommands().Count(), s.share ? 2 : 0);
            form->Form_Unload();
        }
    }
}

TEST_F(OpportunityScreensTest, TheScreenDecidesTheWordsItsFocusedControlLeavesOpen)
{
    // The undecided answer of either control, by the state of its data source (99: nothing open).
    datasource::ClsRecordset closed;
    // A recordset of its own in the state where nothing is open, so both states can be compared
    // while the controller's recordset is browsing.
    closed.setEditStatus(Enum_EditStatus::E_Nothing);
    const struct {
        const char* word;
        bool grid;
        bool lockWord;
        bool browsing;
        int answer;
    } cases[] = {
        {"Merge Records", true, true, true, 1},   {"Merge Records", false, true, true, 0},
        {"Save Query", false, true, false, 1},    {"Discard", true, true, true, 0},
        {"Lock", true, true, true, 1},            {"Lock", false, true, true, 1},
        {"Lock", true, true, false, 0},           {"Select All", false, true, false, 0},
        {"Invert Selection", true, true, false, 0}, {"Lock", true, false, true, 0},
    };
    (void)addOpportunity(QStringLiteral("Pumps"), kRunner);
    ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
    for (const auto& c : cases) {
        // U_Err is the answer of a control that leaves the word open. The pairs in the table
        // differ in one point each: "Merge Records" is on for a grid and off for a sheet, and
        // "Lock" goes off either when nothing is open or when the screen doesn't offer the word.
        EXPECT_EQ(records::recordscreens::decide(controls::ControlStatus::U_Err, QLatin1String(c.word),
                                                  c.browsing ? &m_opportunity.OpportunityRecordset : &closed, c.grid,
                                                  c.lockWord),
                  c.answer)
            << c.word << (c.grid ? " grid" : " sheet") << (c.browsing ? "" : " nothing open");
    }
    // Closed again so that the screen below opens the controller in its own state.
    m_opportunity.MyCloseRecordset();

    // On the screen: the selection words and "Lock" on both controls, off in query mode.
    auto form = load("FrmOpportunitiesMyTeamOpportunities");
    for (QWidget* control : {static_cast<QWidget*>(form->Grid1()), static_cast<QWidget*>(form->Sheet())}) {
        focus(control);
        // The status is asked of the focused control, so the test stops here if the focus didn't
        // arrive; the answers below would mean nothing.
        ASSERT_EQ(form->ActiveControlName(), control->objectName());
        for (const char* word : {"Select All", "Invert Selection", "Lock"})
            EXPECT_EQ(form->GetControlStatus(QLatin1String(word)), 1) << word << " on " << control->objectName().toStdString();
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Import")), 0);
    }
    // The same words on the same two controls are now off, so the difference comes from query mode
    // alone.
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.NewQuery());
    for (QWidget* control : {static_cast<QWidget*>(form->Grid1()), static_cast<QWidget*>(form->Sheet())}) {
        focus(control);
        for (const char* word : {"Select All", "Invert Selection", "Lock"})
            EXPECT_EQ(form->GetControlStatus(QLatin1String(word)), 0) << word << " in query mode";
    }
    (void)m_opportunity.OpportunityRecordset.CancelQuery();
    // Without a focused control nothing is on.
    form->Form_Unload();
    for (const char* word : {"Select All", "Lock", "Save Query"})
        EXPECT_EQ(form->GetControlStatus(QLatin1String(word)), 0) << word;
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(OpportunityScreensTest, SharingGrantsEachPickedUserEveryMarkedRowAndSkipsWhoHasAccess)
{
    const QString a = addOpportunity(QStringLiteral("A"), kRunner);
    const QString b = addOpportunity(QStringLiteral("B"), kRunner);
    const QString c = addOpportunity(QStringLiteral("C"), kRunner);
    const QString d = addOpportunity(QStringLiteral("D"), kRunner, {}, {kAlice});
    auto form = load("FrmOpportunitiesMyOpportunities");
    // D stays unmarked and isn't shared with Bob, which shows that the command keeps to the marks.
    mark({a, b, c});
    m_pick = {kBob, kAlice};
    form->UserCommand(QStringLiteral("ShareToUser"));
    // One entry means that the picker opened once for all three records, and false that it allowed
    // several users.
    EXPECT_EQ(pickedOneRow, QList<bool>{false});
    for (const QString& id : {a, b, c})
        EXPECT_EQ(acl(id), QStringLiteral("1/False,2/False,5/True")) << id.toStdString();
    EXPECT_EQ(acl(d), QStringLiteral("1/False,5/True"));
    // Sharing re-reads nothing: the marks stay.
    EXPECT_EQ(m_opportunity.OpportunityRecordset.SelectState(), datasource::Enum_SelectState::S_Multi);

    // The current row alone without marks; a user already on the access list is left as he is.
    (void)m_opportunity.OpportunityRecordset.ClearSelectRows();
    // With the marks cleared, the position decides, so it is set to D by key.
    for (qint32 row = 1; row <= m_opportunity.OpportunityRecordset.Rows(); ++row) {
        if (field("F_OPPID", row) == d)
            m_opportunity.OpportunityRecordset.setAbsolutePosition(row);
    }
    m_pick = {kAlice};
    form->UserCommand(QStringLiteral("ShareToUser"));
    // Alice has had access to D from the start, so the picture stays the same: no second row for
    // her, and no message or question either.
    EXPECT_EQ(acl(d), QStringLiteral("1/False,5/True"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // A refused grant is shown, and the others go on.
    ASSERT_TRUE(m_host.fixture()
                    .refuseWrites(QStringLiteral("refuse_bob"), QStringLiteral("TBLACL"), QStringLiteral("INSERT"),
                                  QStringLiteral("no"), QStringLiteral("NEW.F_UID = 2"))
                    .ok());
    // The condition refuses inserts for user 2, who is Bob, so his grant is the one that fails. D
    // keeps its two rows and a message appears.
    m_pick = {kBob};
    form->UserCommand(QStringLiteral("ShareToUser"));
    EXPECT_EQ(acl(d), QStringLiteral("1/False,5/True"));
    EXPECT_FALSE(shown.isEmpty());
    // Any other command name does nothing.
    pickedOneRow.clear();
    // The picker's record is cleared first, so an empty one proves that an unknown name opens
    // nothing.
    form->UserCommand(QStringLiteral("Somebody"));
    EXPECT_TRUE(pickedOneRow.isEmpty());
    form->Form_Unload();
}

TEST_F(OpportunityScreensTest, HandingOverMovesOnlyTheUsersOwnMarkedRowsAndReadsTheListAgain)
{
    const QString a = addOpportunity(QStringLiteral("A"), kRunner);
    const QString b = addOpportunity(QStringLiteral("B"), kRunner);
    // Shared with the runner, so it appears in his own list although Bob owns it. That makes it
    // the row which handing over has to leave alone.
    const QString bobs = addOpportunity(QStringLiteral("Bob's"), kBob, {}, {kRunner});
    const QString kept = addOpportunity(QStringLiteral("Kept"), kRunner);
    auto form = load("FrmOpportunitiesMyOpportunities");
    ASSERT_EQ(keys(), (QStringList{a, b, bobs, kept}));
    mark({a, bobs});

    // To oneself: no ownership changes.
    m_pick = {kRunner};
    form->UserCommand(QStringLiteral("TransferedToUser"));
    // True asks for a single user, as a record has one owner.
    EXPECT_EQ(pickedOneRow, QList<bool>{true});
    EXPECT_EQ(acl(a), QStringLiteral("5/True"));
    EXPECT_EQ(acl(bobs), QStringLiteral("2/True,5/False"));

    // Marked again, so that this step doesn't depend on what the command before left of the marks.
    mark({a, bobs});
    m_pick = {kAlice};
    form->UserCommand(QStringLiteral("TransferedToUser"));
    // Alice's row takes the place of the runner's, who keeps no access at all; this is why A is
    // gone from his list below. Bob's record was marked too, but stays as it was because the
    // runner doesn't own it.
    EXPECT_EQ(acl(a), QStringLiteral("1/True"));
    EXPECT_EQ(acl(bobs), QStringLiteral("2/True,5/False"));
    EXPECT_EQ(acl(b), QStringLiteral("5/True"));
    // The list was read again: the handed-over row left the own list.
    EXPECT_EQ(keys(), (QStringList{b, bobs, kept}));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();

    // A refused hand-over is shown and leaves the list, its marks and its row as they were.
    ASSERT_TRUE(m_host.fixture()
                    .refuseWrites(QStringLiteral("refuse_transfer"), QStringLiteral("TBLACL"), QStringLiteral("UPDATE"),
                                  QStringLiteral("no"), QString())
                    .ok());
    // The list is now B, Bob's, Kept. Row 3 is marked while row 2 is current, so the test can tell
    // the two apart afterwards. With no condition given, every update of the access table is
    // refused, and m_pick still names Alice.
    mark({kept});
    m_opportunity.OpportunityRecordset.setAbsolutePosition(2);
    form->UserCommand(QStringLiteral("TransferedToUser"));
    EXPECT_EQ(acl(kept), QStringLiteral("5/True"));
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(m_opportunity.OpportunityRecordset.SelectState(), datasource::Enum_SelectState::S_Multi);
    EXPECT_EQ(m_opportunity.OpportunityRecordset.AbsolutePosition(), 2);
    form->Form_Unload();
}

TEST_F(OpportunityScreensTest, ARecordThatCannotBeSavedStopsSharingAndHandingOverBeforeThePicker)
{
    const QString a = addOpportunity(QStringLiteral("A"), kRunner);
    auto form = load("FrmOpportunitiesMyOpportunities");
    // Both counts are taken in one text, so a single comparison shows that neither an opportunity
    // nor an access row was written.
    const QString before = rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLOPPORTUNITY), (SELECT COUNT(*) FROM TBLACL)"));
    m_pick = {kAlice};
    for (const char* command : {"ShareToUser", "TransferedToUser"}) {
        SCOPED_TRACE(command);
        ASSERT_FALSE(m_opportunity.OpportunityRecordset.NewRecord());
        set("F_OPPNAME", Variant::fromString(QStringLiteral("Nobody's")));
        m_opportunity.SalesTeamRecordset.setRows(0); // an empty team cannot be saved
        // Cleared right before the command, so that what is counted below comes from the command
        // and not from preparing the record.
        shown.clear();
        pickedOneRow.clear();
        form->UserCommand(QLatin1String(command));
        EXPECT_TRUE(pickedOneRow.isEmpty());
        // The new record is still being edited, so nothing the user typed is lost when the save is
        // refused.
        EXPECT_EQ(m_opportunity.OpportunityRecordset.EditStatus(), Enum_EditStatus::E_AddNew);
        // The save's own message only.
        EXPECT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLOPPORTUNITY), (SELECT COUNT(*) FROM TBLACL)")), before);
        // Undone so that the second command starts from a browsing list again.
        ASSERT_FALSE(m_opportunity.OpportunityRecordset.UndoRecord());
    }
    EXPECT_EQ(acl(a), QStringLiteral("5/True"));
    // In query mode nothing is picked either.
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.NewQuery());
    form->UserCommand(QStringLiteral("ShareToUser"));
    EXPECT_TRUE(pickedOneRow.isEmpty());
    (void)m_opportunity.OpportunityRecordset.CancelQuery();
    form->Form_Unload();
}

// The account's opportunities tab: the account sheet on top, the account's opportunities below.
class AccountOpportunitiesTest : public OpportunityScreensTest {
protected:
    void SetUp() override
    {
        OpportunityScreensTest::SetUp();
        if (HasFatalFailure())
            return;
        // The account's recordset has to be the host before the tab opens the opportunities, since
        // they are read for its current account.
        m_opportunity.setAccountHost(&m_account.AccountRecordset);
        m_acme = addAccount(QStringLiteral("Acme Tools"), kRunner);
        m_bright = addAccount(QStringLiteral("Bright Foods"), kRunner);
        // Bright Foods gets a currency of its own, so that a new row can be seen to take it. The
        // index is looked up by the code because its number isn't fixed.
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY "
                                           "WHERE F_CURRCODE = 'USD') WHERE F_ACCID = '%1'")
                                .arg(m_bright)));
        m_pumps = addOpportunity(QStringLiteral("Pumps"), kRunner, m_acme);
        m_valves = addOpportunity(QStringLiteral("Valves"), kRunner, m_acme);
        m_bread = addOpportunity(QStringLiteral("Bread"), kRunner, m_bright);
    }
    void TearDown() override
    {
        // m_account belongs to this class and is destroyed before the base's m_opportunity, so the
        // pointer to its recordset is taken back first.
        m_opportunity.setAccountHost(nullptr);
        m_account.MyCloseRecordset();
        OpportunityScreensTest::TearDown();
    }
    void showAccount(const QString& id)
    {
        ClsRecordset& accounts = m_account.AccountRecordset;
        // Goes to the row by key; a key that isn't found leaves the position as it is. The events
        // are processed so that the opportunities have followed before the caller looks.
        for (qint32 row = 1; row <= accounts.Rows(); ++row) {
            if (RecordController::valueOf(accounts, QStringLiteral("F_ACCID"), row).displayText() == id)
                accounts.setAbsolutePosition(row);
        }
        QApplication::processEvents();
    }
    std::unique_ptr<FrmAccountTab> loadTab()
    {
        const FrmAccountTab::Kind* kind = FrmAccountTab::kindOf(QStringLiteral("FrmAccountOpportunities"));
        EXPECT_NE(kind, nullptr);
        auto tab = std::make_unique<FrmAccountTab>(*kind, &m_account, &m_opportunity);
        showLoaded(*tab, QSize(980, 660));
        return tab;
    }
    accounts::ClsAccount m_account;
    QString m_acme, m_bright, m_pumps, m_valves, m_bread;
};

TEST_F(AccountOpportunitiesTest, TheTabListsTheAccountsOpportunitiesNewOnesTakeTheAccountAndNothingIsDeleted)
{
    // The tab asks for its controllers by name. Both names it needs are answered here, and others
    // get null; the missing label below shows that the tab found both.
    FrmAccountTab::registerScreens([this](const QString& name) -> RecordController* {
        if (name == QLatin1String("ClsAccount"))
            return &m_account;
        return name == QLatin1String("ClsOpportunity") ? &m_opportunity : nullptr;
    });
    const screens::ScreenRegistry::Factory make =
        screens::ScreenRegistry::instance().factory(QStringLiteral("FrmAccountOpportunities"));
    ASSERT_TRUE(make);
    {
        const std::unique_ptr<screens::ChildForm> made = make();
        auto* tab = qobject_cast<FrmAccountTab*>(made.get());
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->notAvailableLabel(), nullptr);
    }
    // The function given above holds this, so it is replaced before the test ends. The tab made
    // from it is already gone, as it lived in the inner block.
    FrmAccountTab::registerScreens({});

    auto tab = loadTab();
    ASSERT_EQ(tab->notAvailableLabel(), nullptr);
    EXPECT_EQ(tab->Grid1()->GridRecordset(), &m_opportunity.OpportunityRecordset);
    EXPECT_EQ(tab->Grid1()->GridTitles().TitleInforName, QStringLiteral("AccountOpportunities"));
    // The tab has its own state, so the controller reads by account and not by the scopes of the
    // list screens.
    EXPECT_EQ(m_opportunity.State, 5);
    EXPECT_FALSE(tab->Grid1()->EditDelete());
    showAccount(m_acme);
    EXPECT_EQ(keys(), (QStringList{m_pumps, m_valves}));
    showAccount(m_bright);
    EXPECT_EQ(keys(), (QStringList{m_bread}));

    // A new row belongs to the account on the sheet, in its currency.
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.NewRecord());
    // Both values are there as soon as the row is new, before any save. The currency is compared
    // with the index read from the database.
    EXPECT_EQ(field("F_ACCID"), m_bright);
    EXPECT_EQ(field("F_OPPCURRIDX"), scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD'")));
    // The unfinished row is dropped before the tab unloads, so that closing finds nothing to save.
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.UndoRecord());
    tab->Form_Unload();
    // Closing the tab closes the opportunity controller.
    EXPECT_EQ(m_opportunity.State, 0);
}

TEST_F(AccountOpportunitiesTest, TheTabsNewAndCopyFollowTheOwnOpportunitiesCreateRight)
{
    for (const bool granted : {false, true}) {
        // The same right as for My Opportunities, with scope 1, although the tab opens the
        // controller in state 5. Deleting stays off in both rounds, so it doesn't hang on this
        // right.
        m_rights.denied = granted ? QStringList() : QStringList{QStringLiteral("1,1,2")};
        auto tab = loadTab();
        EXPECT_EQ(tab->Grid1()->EditAddNew(), granted);
        EXPECT_EQ(tab->Grid1()->EditCopy(), granted);
        EXPECT_FALSE(tab->Grid1()->EditDelete());
        tab->Form_Unload();
    }
}

// My Opportunities and the account's opportunities tab in the installation's scheme, in both
// languages, grabbed for a look; the own list's command captions in the language.
class OpportunityScreenshotsTest : public accounts::test::ScreensTest<AccountOpportunitiesTest> {};

TEST_P(OpportunityScreenshotsTest, MyOpportunitiesAndTheAccountsTab)
{
    auto form = load("FrmOpportunitiesMyOpportunities", QSize(980, 660));
    const auto share = form->Grid1()->GridUserCommands().Item(Variant::fromString(QStringLiteral("ShareToUser")));
    const auto transfer = form->Grid1()->GridUserCommands().Item(Variant::fromString(QStringLiteral("TransferedToUser")));
    // Item answers with a result that may hold an error, so both are checked before their values
    // are used.
    ASSERT_TRUE(share.ok());
    ASSERT_TRUE(transfer.ok());
    const bool chinese = GetParam() == text::Language::Chinese;
    EXPECT_EQ(share.value()->DisplayName(), chinese ? QStringLiteral("共享") : QStringLiteral("Share"));
    EXPECT_EQ(transfer.value()->DisplayName(), chinese ? QStringLiteral("移交") : QStringLiteral("Transfer"));
    grab(*form, QStringLiteral("opportunities-my-opportunities") + suffix());
    // The list and the tab share one controller, so the list lets go of it before the tab opens it
    // in another state.
    form->Form_Unload();
    auto tab = loadTab();
    showAccount(m_acme);
    grab(*tab, QStringLiteral("account-opportunities") + suffix());
    tab->Form_Unload();
}

// The parameterised test runs once for each value named here; suffix() keeps the pictures of the
// two languages apart.
INSTANTIATE_TEST_SUITE_P(Languages, OpportunityScreenshotsTest,
                         testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::opportunities::test
