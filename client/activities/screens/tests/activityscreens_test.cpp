// The activity lists and the activity tabs of opportunities, accounts and contacts: their layouts,
// the marks their grids draw, and on a running data server the lists by scope (the assigned one
// read-only), the command status by focused control, the jumps from a row's columns, the tabs
// following their host record, the host's rights on the sheet and what closing a tab leaves
// behind. The screens are grabbed to PNGs for a look, in English and Chinese.
#include "activityscreens.h"

#include "activitiesfixture.h"

#include "clsaccount.h"
#include "clsaddress.h"
#include "clscontact.h"
#include "clsopportunity.h"
#include "clssalesteam.h"
#include "frmaccountslist.h"
#include "frmaccounttab.h"
#include "frmpopadd.h"

#include "clsgridmultimodepictures.h"
#include "clsgridtitles.h"
#include "grid.h"
#include "popuplist.h"
#include "popupregistration.h"
#include "recordsheet.h"
#include "screenports.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace qv::activities::test {
namespace {

using accounts::FrmAccountsList;
using accounts::FrmAccountTab;
using accounts::test::FakeRights;

// The layout functions are static and need neither a window nor a data server, so the numbers
// below are the whole contract. Sizes go in and come out in twips, with 15 twips to the pixel
// passed as the last two arguments.
TEST(ActivityScreenLayoutTest, ListsPutTheGridAboveTheSheetAndTabsTheSheetAboveTheGrid)
{
    // 10140 x 7005 twips are 676 x 467 pixels. A margin of 75 twips (5 pixels) surrounds both
    // parts and also separates them: the width is 10140 - 2 * 75 = 9990, the sheet starts at 75 +
    // 4520 + 75 = 4670 and ends at 6930, which is 75 above the lower edge.
    const auto list = FrmAccountsList::layoutOf(10140, 7005, 15, 15);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->grid, QRect(75, 75, 9990, 4520));
    EXPECT_EQ(list->sheet, QRect(75, 4670, 9990, 2260));
    // The same two heights in the other order: the sheet keeps its 2260 on top, and the lower part
    // begins at 75 + 2260 + 75 = 2410 and again ends at 6930.
    const auto tab = FrmAccountTab::layoutOf(10140, 7005, 15, 15);
    ASSERT_TRUE(tab.has_value());
    EXPECT_EQ(tab->sheet, QRectF(75, 75, 9990, 2260));
    EXPECT_EQ(tab->lower, QRectF(75, 2410, 9990, 4520));
    // 50 pixels or less in either direction: nothing moves.
    for (const QSize twips : {QSize(750, 7005), QSize(10140, 750)}) {
        // Each size has one direction at exactly 750 twips, 750 / 15 = 50 pixels, and the other
        // large enough, so either direction alone must be able to stop the layout. An empty
        // optional tells the caller to leave the controls where they are.
        EXPECT_FALSE(FrmAccountsList::layoutOf(twips.width(), twips.height(), 15, 15).has_value());
        EXPECT_FALSE(FrmAccountTab::layoutOf(twips.width(), twips.height(), 15, 15).has_value());
    }
    // 765 / 15 = 51 pixels, the first whole pixel past the limit, in both directions at once.
    // Together with the loop above it fixes the comparison as "50 or less" and not "less than 50".
    EXPECT_TRUE(FrmAccountsList::layoutOf(765, 765, 15, 15).has_value());
}

// Looks the screens up by form name in the tables of the list and tab classes, without opening
// one. The scope numbers matter beyond this test: the controller's State takes the same number
// once a screen is open, and the fixture registers the tab hosts under 5, 6 and 7.
TEST(ActivityScreenKindsTest, TheListsAndTabsAreRowsOfTheirScopesAndHosts)
{
    struct ListRow {
        const char* form;
        qint32 scope;
        bool readOnly;
    };
    for (const ListRow& row : {ListRow{"FrmActivitiesMyToDoList", 1, false},
                               ListRow{"FrmActivitiesMyAssignedActivities", 2, true},
                               ListRow{"FrmActivitiesMyTeamActivities", 3, false},
                               ListRow{"FrmActivitiesAllActivities", 4, false}}) {
        const FrmAccountsList::Kind* kind = FrmAccountsList::kindOf(QLatin1String(row.form));
        // A fatal check, because the lines after it go through the pointer; a missing row ends the
        // test here with the form's name in the message.
        ASSERT_NE(kind, nullptr) << row.form;
        EXPECT_EQ(kind->entity, FrmAccountsList::Entity::Activity) << row.form;
        EXPECT_EQ(kind->scope, row.scope) << row.form;
        EXPECT_EQ(kind->readOnly, row.readOnly) << row.form;
        EXPECT_EQ(kind->sheet, QStringLiteral("Activity")) << row.form;
        EXPECT_EQ(kind->gridTitles, QStringLiteral("Activities")) << row.form;
        EXPECT_FALSE(kind->shareCommands) << row.form;
    }
    struct TabRow {
        const char* form;
        const char* host;
        qint32 scope;
        const char* titles;
    };
    for (const TabRow& row : {TabRow{"FrmOpportunityActivities", "ClsOpportunity", 5, "OpportunityActivities"},
                              TabRow{"FrmAccountActivities", "ClsAccount", 6, "AccountActivities"},
                              TabRow{"FrmContactActivities", "ClsContact", 7, "ContactActivities"}}) {
        const FrmAccountTab::Kind* kind = FrmAccountTab::kindOf(QLatin1String(row.form));
        ASSERT_NE(kind, nullptr) << row.form;
        // The host is held as a class name, not as a pointer, so a typing error in the table would
        // show only when a tab is opened. The hostOf check at the end of the loop catches it here
        // by resolving the name.
        EXPECT_EQ(kind->host, QLatin1String(row.host)) << row.form;
        EXPECT_EQ(kind->related, QStringLiteral("ClsActivity")) << row.form;
        EXPECT_EQ(kind->relatedScope, row.scope) << row.form;
        EXPECT_EQ(kind->gridTitles, QLatin1String(row.titles)) << row.form;
        EXPECT_NE(FrmAccountTab::hostOf(kind->host), nullptr) << row.form;
    }
}

// Draws the marks directly, without a grid. QPixmap needs a running GUI application, but nothing
// here touches the database.
TEST(ActivityMarksTest, TheMarksHaveTheirSizesAndShowSomething)
{
    struct Mark {
        QPixmap picture;
        QSize size;
    };
    for (const Mark& mark : {Mark{ActivityMarks::overdue(), QSize(13, 12)}, Mark{ActivityMarks::assigned(), QSize(10, 13)},
                             Mark{ActivityMarks::transferred(), QSize(11, 12)}}) {
        EXPECT_EQ(mark.picture.size(), mark.size);
        const QImage image = mark.picture.toImage();
        // Counts the pixels that are not fully transparent. The bound is integer division: 13 * 12
        // / 5 = 31 for the overdue mark, so 32 pixels must be painted, and 130 / 5 = 26 and 132 /
        // 5 = 26 for the other two, so 27. An empty or nearly empty picture fails although its
        // size is right.
        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
        EXPECT_GT(painted, image.width() * image.height() / 5) << mark.size.width();
    }
    // Images of different sizes are never equal, so comparing 10 x 13 with 11 x 12 directly would
    // pass whatever was drawn. Scaling one to the other's size first makes the contents count.
    EXPECT_NE(ActivityMarks::assigned().toImage(), ActivityMarks::transferred().toImage().scaled(10, 13));
}

// Takes the shell's place as the target of jumps: it opens nothing, notes what was asked for and
// returns a result the test chooses. The fixture hands its address to the record services in
// SetUp.
class RecordingJumps : public screens::ScreenJumps {
public:
    qint16 ChildFrmJump(const QString& key, const Variant& value, datasource::ClsRecordset*) override
    {
        // One text for each jump, such as "F_OPPID=o1", so that a test can compare key and value,
        // and the number of jumps, in a single list comparison.
        jumps << key + u'=' + value.displayText();
        return answer;
    }
    QStringList jumps;
    // Zero stands for a jump carried out, which makes the screen set Cancel; a test sets -1 for a
    // failed one, and Cancel must then stay as it was. Reset it to 0 before expecting a successful
    // jump again.
    qint16 answer = 0;
};

// Sets up accounts, contacts, an opportunity and four activities whose links decide which list or
// tab shows them. The screens of a test all work on the one inherited m_activity controller, so
// opening a second screen reopens the recordset the first one shows. Tests therefore unload a
// screen before they go on to the next.
class ActivityScreensTest : public accounts::test::ScreensTest<ActivitiesTest> {
protected:
    void SetUp() override
    {
        accounts::test::ScreensTest<ActivitiesTest>::SetUp();
        // A fatal assertion in the base SetUp returns only from that function. Without this test
        // the inserts below would run against a server or schema that is not there and bury the
        // real cause under further failures.
        if (HasFatalFailure())
            return;
        popups::setPopupRights(&m_rights);
        installPopups(m_address, m_team);
        // The marks go to a grid while its screen loads, so this has to come before the first
        // list() or tab() of a test.
        installActivityScreens();
        // The services are read, changed in one member and written back. Setting a fresh
        // RecordServices here would drop whatever the base fixture had put into the other members.
        records::RecordServices services = records::recordServices();
        services.jumps = &m_jumps;
        records::setRecordServices(services);
        m_contact.setAccountHost(&m_account.AccountRecordset);
        // The first argument is the scope in which m_activity follows that host: 5 the
        // opportunity, 6 the account, 7 the contact. The numbers must agree with relatedScope in
        // the tab table, or a tab would open a scope without its host.
        m_activity.setHost(5, &m_opportunity.OpportunityRecordset);
        m_activity.setHost(6, &m_account.AccountRecordset);
        m_activity.setHost(7, &m_contact.ContactRecordset);

        m_acme = addAccount(QStringLiteral("Acme"), kRunner);
        m_bright = addAccount(QStringLiteral("Bright Foods"), kRunner);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME) VALUES "
                                           "('c1', '%1', 'Smith', 'Sam'), ('c2', '%2', 'Jones', 'Jo')")
                                .arg(m_acme, m_bright)));
        // These rows are what brings the contacts into the runner's own scope. The last test
        // deletes them and then finds no contact, although TBLCONTACT still holds both.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('c1', %1, 1), "
                                           "('c2', %1, 1)")
                                .arg(kRunner)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES "
                                           "('o1', 'Pumps', '%1')")
                                .arg(m_acme)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('o1', %1, 1)").arg(kRunner)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID) VALUES ('o1', %1)").arg(kRunner)));
        const QString acme = QStringLiteral("F_ACCID='%1'").arg(m_acme);
        // Linked to Acme, to contact c1 and to opportunity o1, so this one row appears on all
        // three kinds of tab. Its assignment type 1 has no picture, while its overdue flag has
        // one.
        m_call = addActivity(QStringLiteral("Call Sam"), kRunner,
                             {acme, QStringLiteral("F_CNTCTID='c1'"), QStringLiteral("F_OPPID='o1'"),
                              QStringLiteral("F_ACTOVERDUE=1"), QStringLiteral("F_ACTASSTYPEIDX=1")});
        // Assigned to the runner by Alice: it has Acme but neither contact nor opportunity, so the
        // account tab shows it and the other two tabs do not.
        m_visit = addActivity(QStringLiteral("Visit Acme"), kRunner,
                              {acme, QStringLiteral("F_ACTASSTYPEIDX=3"), QStringLiteral("F_ACTASSPSNID=%1").arg(kAlice)});
        // The only activity of Bright Foods and of contact c2. Moving a tab's host from its first
        // record to its second must therefore exchange the whole content of the grid for this row.
        m_quote = addActivity(QStringLiteral("Send quote"), kRunner,
                              {QStringLiteral("F_ACCID='%1'").arg(m_bright), QStringLiteral("F_CNTCTID='c2'"),
                               QStringLiteral("F_ACTASSTYPEIDX=2")});
        // Handed by the runner to Alice: on the runner's assigned list only.
        m_handed = addActivity(QStringLiteral("Check stock"), kAlice,
                               {QStringLiteral("F_ACTASSTYPEIDX=3"), QStringLiteral("F_ACTASSPSNID=%1").arg(kRunner)});
    }
    // Takes back what SetUp installed before the base closes down. Open popups are closed while
    // their registration still stands, and the popup rights are set to null because they point at
    // m_rights, which dies with the fixture; a later test would otherwise reach a destroyed
    // object.
    void TearDown() override
    {
        m_contact.MyCloseRecordset();
        m_opportunity.MyCloseRecordset();
        installActivityScreens(false);
        closePopFrms();
        uninstallPopups();
        popups::setPopupRights(nullptr);
        accounts::test::ScreensTest<ActivitiesTest>::TearDown();
    }
    // Opens a list as the user would see it and gives the caller ownership of the form. The form
    // works on m_activity by pointer, so it must not outlive the fixture. The size matters where a
    // test reads visible cells, since a narrow window shows fewer columns.
    std::unique_ptr<FrmAccountsList> list(const char* formName, QSize size = QSize(980, 660))
    {
        auto form = std::make_unique<FrmAccountsList>(*FrmAccountsList::kindOf(QLatin1String(formName)), &m_activity);
        accounts::test::showLoaded(*form, size);
        return form;
    }
    // The host must be the controller whose class the tab's row names: the account controller for
    // FrmAccountActivities, and so on. The tab does not own it and leaves it open when it is
    // unloaded.
    std::unique_ptr<FrmAccountTab> tab(const char* formName, RecordController* host)
    {
        auto form = std::make_unique<FrmAccountTab>(*FrmAccountTab::kindOf(QLatin1String(formName)), host, &m_activity);
        accounts::test::showLoaded(*form, QSize(980, 660));
        return form;
    }
    // Qt gives a widget the keyboard focus only while its window is active, so the window is
    // activated first. The events are processed here because the command status read afterwards
    // depends on the control that really has the focus.
    static void focus(screens::ChildForm& form, QWidget* control)
    {
        form.activateWindow();
        control->setFocus();
        QApplication::processEvents();
    }
    // Rows are numbered from 1, so the loop includes Rows() itself. Setting the position makes an
    // open tab refill its activities, and the events are run so that a caller can check the grid
    // at once. An unknown key is reported without stopping the test and leaves the position alone.
    static void moveTo(ClsRecordset& ds, const char* keyField, const QString& key)
    {
        for (qint32 row = 1; row <= ds.Rows(); ++row) {
            if (RecordController::valueOf(ds, QLatin1String(keyField), row).displayText() == key) {
                ds.setAbsolutePosition(row);
                QApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no row " << key.toStdString();
    }

    // Declared ahead of the controllers and so destroyed after them, since members go in reverse
    // order. The popups and the record services hold plain pointers to these two.
    FakeRights m_rights;
    RecordingJumps m_jumps;
    accounts::ClsAccount m_account;
    accounts::ClsContact m_contact;
    opportunities::ClsOpportunity m_opportunity;
    accounts::ClsAddress m_address;
    accounts::ClsSalesTeam m_team;
    // Keys of the rows made in SetUp: the first two are account keys, the others activity keys.
    QString m_acme, m_bright, m_call, m_visit, m_quote, m_handed;
};

TEST_P(ActivityScreensTest, TheListsShowTheirScopesAndTheAssignedListChangesNothing)
{
    {
        auto todo = list("FrmActivitiesMyToDoList");
        accounts::test::grab(*todo, QStringLiteral("activities-my-to-do") + suffix());
        EXPECT_EQ(m_activity.State, 1);
        EXPECT_EQ(todo->Grid1()->GridRecordset(), &m_activity.ActivityRecordset);
        EXPECT_EQ(todo->Sheet()->SheetRecordset(), &m_activity.ActivityRecordset);
        EXPECT_EQ(todo->Sheet()->objectName(), QStringLiteral("Activity1"));
        // The lists are compared in order, so this also checks the sorting. "Check stock" is
        // missing because Alice carries it out, although the runner assigned it.
        EXPECT_EQ(keys(m_activity.ActivityRecordset), (QStringList{m_call, m_visit, m_quote}));
        EXPECT_TRUE(todo->Grid1()->EditModify());
        EXPECT_TRUE(todo->Sheet()->EditModify());
        // The marks: the overdue column's Boolean picture, the assigned and handed-over types.
        const auto overdue = todo->Grid1()->GridTitles().Item(Variant::fromString(QStringLiteral("F_ACTOVERDUE")));
        ASSERT_NE(overdue, nullptr);
        EXPECT_EQ(overdue->BooleanPicture.size(), QSize(13, 12));
        // The pictures are keyed by the assignment type. One lookup passes an Integer and the next
        // a Long, and both must find their picture, so the key has to match by value whatever the
        // numeric type of the column. Type 1 finds none and its cell stays without a mark.
        grid::ClsGridMultiModePictures& pictures = todo->Grid1()->GridMultiModePictures();
        EXPECT_EQ(pictures.Count(), 2);
        EXPECT_EQ(pictures.GetPicture(Variant::fromInteger(3)).size(), QSize(10, 13));
        EXPECT_EQ(pictures.GetPicture(Variant::fromLong(2)).size(), QSize(11, 12));
        EXPECT_TRUE(pictures.GetPicture(Variant::fromInteger(1)).isNull());
        todo->Form_Unload();
    }
    {
        auto assigned = list("FrmActivitiesMyAssignedActivities");
        accounts::test::grab(*assigned, QStringLiteral("activities-my-assigned") + suffix());
        EXPECT_EQ(m_activity.State, 2);
        // Only the row whose assigning person is the runner. "Visit Acme" has the same type 3, but
        // there Alice is the one who assigned it, so the type alone does not decide.
        EXPECT_EQ(keys(m_activity.ActivityRecordset), QStringList{m_handed});
        // The grid and the sheet carry their own switches, and a read-only list has to turn off
        // all three on both. Leaving one on would let the user change rows through the other
        // control.
        for (const bool on : {assigned->Grid1()->EditModify(), assigned->Grid1()->EditAddNew(),
                              assigned->Grid1()->EditCopy(), assigned->Sheet()->EditModify(),
                              assigned->Sheet()->EditAddNew(), assigned->Sheet()->EditCopy()})
            EXPECT_FALSE(on);
        EXPECT_EQ(assigned->Grid1()->GridUserCommands().Count(), 0);
        // Nothing typed is taken.
        EXPECT_FALSE(type(m_activity.ActivityRecordset, "F_ACTNAME", S(QStringLiteral("changed"))));
        assigned->Form_Unload();
    }
    auto all = list("FrmActivitiesAllActivities");
    EXPECT_EQ(m_activity.State, 4);
    // The scope without a limit to one person: the three rows of the to-do list and also the one
    // handed to Alice.
    EXPECT_EQ(keys(m_activity.ActivityRecordset), (QStringList{m_call, m_visit, m_quote, m_handed}));
}

TEST_P(ActivityScreensTest, WithoutTheCreateRightNoActivityListAddsOrCopies)
{
    // The server judges a new activity by the Self range's create right on every list.
    for (const char* form : {"FrmActivitiesMyToDoList", "FrmActivitiesMyTeamActivities", "FrmActivitiesAllActivities"}) {
        SCOPED_TRACE(form);
        for (const bool denied : {true, false}) {
            // Each denied right is a triple of numbers whose middle one is the range, here 1. It
            // is set before the screen is opened, and each form is opened twice so that the same
            // switches are seen both off and on.
            m_rights.denied = denied ? QStringList{QStringLiteral("4,1,2")} : QStringList{};
            auto screen = list(form);
            EXPECT_EQ(screen->Grid1()->EditAddNew(), !denied);
            EXPECT_EQ(screen->Grid1()->EditCopy(), !denied);
            EXPECT_EQ(screen->Sheet()->EditAddNew(), !denied);
            EXPECT_EQ(screen->Sheet()->EditCopy(), !denied);
            // Changing the listed rows is another right's.
            EXPECT_TRUE(screen->Grid1()->EditModify());
            // The switches cover the controls, and this covers the recordset behind them: a new
            // record started directly must be refused as well. The return value is ignored because
            // the edit status and the unchanged number of rows show the outcome.
            if (denied) {
                // New on the grid starts no row that the server would refuse on save.
                const qint32 rows = m_activity.ActivityRecordset.Rows();
                (void)m_activity.ActivityRecordset.NewRecord();
                EXPECT_NE(m_activity.ActivityRecordset.EditStatus(), datasource::Enum_EditStatus::E_AddNew);
                EXPECT_EQ(m_activity.ActivityRecordset.Rows(), rows);
            }
            screen->Form_Unload();
        }
    }
    m_rights.denied.clear();
}

TEST_P(ActivityScreensTest, DeleteOnEachListFollowsTheRightOfItsOwnRange)
{
    // The rights table numbers the activity ranges mine 1, team 2, all 3 (assigned 6, a browsing
    // list): the list's own number (All Activities is 4) names no range there.
    for (const auto& [form, range] : {std::pair{"FrmActivitiesMyToDoList", 1}, std::pair{"FrmActivitiesMyTeamActivities", 2},
                                      std::pair{"FrmActivitiesAllActivities", 3}}) {
        SCOPED_TRACE(form);
        for (const bool denied : {true, false}) {
            // The third form shows why range and scope must be kept apart. All Activities has
            // scope 4 but range 3, so "4,3,4" is denied; a screen that asked with its scope would
            // look for "4,4,4", find nothing denied and leave deleting on.
            m_rights.denied = denied ? QStringList{QStringLiteral("4,%1,4").arg(range)} : QStringList{};
            auto screen = list(form);
            EXPECT_EQ(screen->Grid1()->EditDelete(), !denied);
            EXPECT_EQ(screen->Sheet()->EditDelete(), !denied);
            screen->Form_Unload();
        }
    }
    m_rights.denied.clear();
}

TEST_P(ActivityScreensTest, TheListsAndTheOwnTabsOfferAssignAndTransferOnTheGrid)
{
    const bool chinese = GetParam() == text::Language::Chinese;
    const QStringList captions = chinese ? QStringList{QStringLiteral("指派"), QStringLiteral("移交")}
                                         : QStringList{QStringLiteral("Assign"), QStringLiteral("Transfer")};
    // Returns the captions of the two commands in a fixed order. Item reports a missing command
    // through ok(), and such a command is skipped, so the result is shorter and the comparison
    // fails instead of reading an absent value.
    const auto commandsOf = [](grid::Grid& g) {
        QStringList names;
        for (const char* name : {"AssignedToUser", "TransferedToUser"}) {
            const auto command = g.GridUserCommands().Item(Variant::fromString(QLatin1String(name)));
            if (command.ok())
                names << command.value()->DisplayName();
        }
        return names;
    };
    for (const char* form : {"FrmActivitiesMyToDoList", "FrmActivitiesMyTeamActivities", "FrmActivitiesAllActivities"}) {
        auto screen = list(form);
        EXPECT_EQ(commandsOf(*screen->Grid1()), captions) << form;
        EXPECT_EQ(screen->Grid1()->UserCommandsWidth(), 900) << form;
        screen->Form_Unload();
    }
    {
        // The host lists the user's own accounts: the tab offers both.
        m_account.IDValue = S(m_acme);
        // The account controller is still closed, so the tab opens it in scope 1, the user's own
        // accounts. The fatal check on State makes sure that the commands below are judged for
        // that scope.
        auto own = tab("FrmAccountActivities", &m_account);
        ASSERT_EQ(m_account.State, 1);
        EXPECT_EQ(commandsOf(*own->Grid1()), captions);
        EXPECT_EQ(own->Grid1()->UserCommandsWidth(), 900);
        own->Form_Unload();
    }
    // The host in another scope (the team's accounts): no commands.
    ASSERT_EQ(m_account.MyOpenRecordset(2), 0);
    auto team = tab("FrmAccountActivities", &m_account);
    EXPECT_EQ(m_account.State, 2);
    EXPECT_EQ(team->Grid1()->GridUserCommands().Count(), 0);
}

TEST_P(ActivityScreensTest, AssignOnTheGridSavesTheGridFirstAndAssignsTheCurrentActivity)
{
    auto todo = list("FrmActivitiesMyToDoList");
    goTo(m_activity.ActivityRecordset, m_call);
    // Replaces the user's choice of a person: the picker answers Alice at once and notes the flag
    // it was called with. The length of the list thus tells how often a person was asked for, and
    // an empty list that the command stopped earlier.
    QList<bool> asked;
    m_activity.setUserPicker([&](bool oneRow) {
        asked << oneRow;
        return QList<popups::PickedUser>{{Variant::fromLong(kAlice), S(QStringLiteral("alice"))}};
    });
    // A pending edit is saved with the command.
    ASSERT_TRUE(type(m_activity.ActivityRecordset, "F_ACTCOMMENT", S(QStringLiteral("Before handing on"))));
    todo->UserCommand(QStringLiteral("AssignedToUser"));
    EXPECT_EQ(asked, QList<bool>{true});
    // The helper joins the columns with slashes. Alice is now the actor (1), the type is assigned
    // (3), the runner is the assigning person (5), and the comment typed before the command is
    // stored too. Without the save ahead of the command the last column would be missing.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTORID, F_ACTASSTYPEIDX, F_ACTASSPSNID, F_ACTCOMMENT FROM TBLACTIVITY "
                                  "WHERE F_ACTID = '%1'")
                       .arg(m_call)),
              QStringLiteral("1/3/5/Before handing on"));
    // With Alice as its actor the activity no longer belongs to the runner's to-do list, so the
    // list has to lose the row without a refresh by the user.
    EXPECT_FALSE(keys(m_activity.ActivityRecordset).contains(m_call));
    // Transfer hands the current one over; an unknown word does nothing.
    goTo(m_activity.ActivityRecordset, m_quote);
    todo->UserCommand(QStringLiteral("TransferedToUser"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTORID, F_ACTASSTYPEIDX FROM TBLACTIVITY WHERE F_ACTID = '%1'").arg(m_quote)),
              QStringLiteral("1/2"));
    // Emptied because the transfer above also asked for a person. It stays empty to the end of the
    // test: neither the unknown word nor the failed save may ask again.
    asked.clear();
    todo->UserCommand(QStringLiteral("Nothing"));
    EXPECT_EQ(asked, QList<bool>());
    EXPECT_EQ(takeShown(), QString());
    // A pending edit the grid cannot save (the description may not be empty): nothing more.
    goTo(m_activity.ActivityRecordset, m_visit);
    // The recordset takes the empty name; only saving refuses it. The row is therefore a pending
    // edit that cannot be stored, which is the state the next command must stop at.
    ASSERT_TRUE(type(m_activity.ActivityRecordset, "F_ACTNAME", S(QString())));
    m_boxes->clear();
    todo->UserCommand(QStringLiteral("TransferedToUser"));
    EXPECT_EQ(asked, QList<bool>());
    // Exactly one message, the one about the failed save. The boxes were cleared just before the
    // command so that earlier messages do not count.
    EXPECT_EQ(m_boxes->records().size(), 1);
    // Actor 5 is still the runner and the old name is still there: neither the invalid edit nor
    // the transfer reached the table.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTORID, F_ACTNAME FROM TBLACTIVITY WHERE F_ACTID = '%1'").arg(m_visit)),
              QStringLiteral("5/Visit Acme"));
}

TEST_P(ActivityScreensTest, CompletingAnActivityOnTheListSetsItsRatioAndCompletionTimeAndStoresThem)
{
    auto todo = list("FrmActivitiesMyToDoList");
    goTo(m_activity.ActivityRecordset, m_visit);
    ClsRecordset& ds = m_activity.ActivityRecordset;
    // The status is typed by its name in the user's language.
    const QString completed = rows(QStringLiteral("SELECT %1 FROM TURACTSTATUS WHERE F_ACTSTATUSIDX = 2")
                                       .arg(GetParam() == text::Language::Chinese ? QStringLiteral("F_ACTSTATUSCNAME")
                                                                                  : QStringLiteral("F_ACTSTATUS")));
    ASSERT_FALSE(completed.isEmpty());
    // Typed into the status column as the grid stores it, then resolved by the controller.
    ASSERT_TRUE(type(ds, "ACT_STATUS", S(completed)));
    controls::Rect rect{1500, 1500, 4500, 1800};
    bool cancel = false;
    controls::User user;
    QWidget* frm = nullptr;
    qint32 mode = 0;
    QWidget* parent = nullptr;
    // Called directly with the arguments a grid passes after an entry. The controller turns the
    // name into its index and derives the ratio and the completion time from it. Handled stays
    // false, so the grid goes on with its own part.
    todo->Text(QStringLiteral("ACT_STATUS"), completed, rect, cancel, user, frm, mode, parent);
    EXPECT_FALSE(user.Handled);
    EXPECT_EQ(text(ds, "F_ACTSTATUSIDX"), QStringLiteral("2"));
    EXPECT_EQ(text(ds, "F_CMPLTRATIO"), QStringLiteral("1"));
    EXPECT_FALSE(text(ds, "F_ACTCMPLTTIME").isEmpty());
    // Up to here the three values are only in the recordset. The query after the save reads the
    // table itself, and its "2/1/1" stands for status 2, ratio 1 and a completion time that is not
    // null.
    ASSERT_EQ(todo->Save(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTSTATUSIDX, F_CMPLTRATIO, F_ACTCMPLTTIME IS NOT NULL FROM TBLACTIVITY "
                                   "WHERE F_ACTID = '%1'")
                        .arg(m_visit)),
              QStringLiteral("2/1/1"));
}

// The type, status and priority cells of a list show their button as the user enters them, F4 opens
// the cell's list in the user's language, and a pick lands in the row.
TEST_P(ActivityScreensTest, TheTypeStatusAndPriorityCellsOpenTheirListsFromTheGrid)
{
    auto todo = list("FrmActivitiesMyToDoList");
    goTo(m_activity.ActivityRecordset, m_visit);
    grid::Grid& g = *todo->Grid1();
    const bool chinese = GetParam() == text::Language::Chinese;
    struct Cell {
        const char* column;
        QString pick;      // a line of the list, in the user's language
        const char* field; // where the pick lands
        QString stored;
    };
    const QString status = rows(QStringLiteral("SELECT %1 FROM TURACTSTATUS WHERE F_ACTSTATUSIDX = 2")
                                    .arg(chinese ? QStringLiteral("F_ACTSTATUSCNAME") : QStringLiteral("F_ACTSTATUS")));
    const QString priority = rows(QStringLiteral("SELECT %1 FROM TURACTPRIORITY WHERE F_ACTPRIORITYIDX = 1")
                                      .arg(chinese ? QStringLiteral("F_ACTPRIORITYCNAME") : QStringLiteral("F_ACTPRIORITY")));
    // This local name hides the fixture's type() helper for the rest of the test, so nothing can
    // be typed into a recordset with it here. The activity type has no index: the text itself is
    // stored, which is why pick and stored value are the same in its row below.
    const QString type = rows(QStringLiteral("SELECT F_ACTTYPE FROM TPCACTTYPE WHERE F_UID = -1 AND F_LANGUAGE = '%1' "
                                             "ORDER BY F_ACTTYPE LIMIT 1")
                                  .arg(chinese ? QStringLiteral("Chinese") : QStringLiteral("English")));
    ASSERT_FALSE(status.isEmpty());
    ASSERT_FALSE(priority.isEmpty());
    ASSERT_FALSE(type.isEmpty());
    const Cell cells[] = {
        {"ACT_STATUS", status, "F_ACTSTATUSIDX", QStringLiteral("2")},
        {"ACT_PRIORITY", priority, "F_ACTPRIORITYIDX", QStringLiteral("1")},
        {"F_ACTTYPE", type, "F_ACTTYPE", type},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.column);
        // indexOf counts from 0 and gives -1 for a missing column, while the grid counts its
        // columns from 1. Adding 1 serves both: a column found first becomes 1, and a missing one
        // becomes 0 and fails the next line.
        const qint32 at = qint32(g.layoutState().DisplayColumns.indexOf(QLatin1String(cell.column))) + 1;
        ASSERT_GT(at, 0);
        focus(*todo, &g);
        // The current column is set in the grid's state without a mouse click, so the cell editor
        // has to be brought up by hand. The button is checked before F4 is pressed, because the
        // user must see that the cell has a list.
        g.layoutState().CurrentColumn = at;
        g.TxtValueShow(true);
        QApplication::processEvents();
        ASSERT_TRUE(g.Cmd_Value()->isVisible());
        QTest::keyClick(g.Txt_Value0(), Qt::Key_F4);
        QApplication::processEvents();
        // One popup and no more. This holds for each cell only because the loop closes the popups
        // at its end; one left open would be taken for the next cell's list.
        ASSERT_EQ(screens::MdlProcessForm::PopFrms().size(), 1);
        auto* popup = qobject_cast<popups::PopupList*>(screens::MdlProcessForm::PopFrms().first());
        ASSERT_NE(popup, nullptr);
        QStringList lines;
        for (int i = 0; i < popup->list()->count(); ++i)
            lines << popup->list()->item(i)->text();
        ASSERT_TRUE(lines.contains(cell.pick)) << lines.join(u',').toStdString();
        popup->list()->setCurrentRow(int(lines.indexOf(cell.pick)));
        EXPECT_TRUE(popup->writeSelected());
        // The column the pick was made in and the field it lands in can differ: a name chosen in
        // ACT_STATUS puts 2 into F_ACTSTATUSIDX.
        EXPECT_EQ(text(m_activity.ActivityRecordset, cell.field), cell.stored);
        closePopFrms();
    }
    todo->Form_Unload();
}

TEST_P(ActivityScreensTest, AListPutInFrontTakesTheFocusSoThatItsKeysAndARefreshReachItAtOnce)
{
    auto todo = list("FrmActivitiesMyToDoList");
    // The focus elsewhere in the window (the toolbar's query box of the main window).
    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    elsewhere.setFocus();
    QApplication::processEvents();
    todo->activateWindow();
    todo->takeFocus();
    QApplication::processEvents();
    EXPECT_EQ(todo->ActiveControlName(), QStringLiteral("Grid1"));
    EXPECT_EQ(todo->GetControlStatus(QStringLiteral("Add New Record")), 1);
    // A status picked from the sheet's list (the list writes the key and its name) is stored by
    // Refresh (F5) without a click into the list first.
    goTo(m_activity.ActivityRecordset, m_call);
    // Both fields are written because the pick is imitated without the popup. Only the index is
    // looked up in the table afterwards.
    ASSERT_TRUE(type(m_activity.ActivityRecordset, "F_ACTSTATUSIDX", Variant::fromLong(2)));
    ASSERT_TRUE(type(m_activity.ActivityRecordset, "ACT_STATUS", S(QStringLiteral("Completed"))));
    ASSERT_EQ(todo->GetControlStatus(QStringLiteral("Refresh")), 1);
    todo->FrmChildCommand(QStringLiteral("Refresh"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTSTATUSIDX FROM TBLACTIVITY WHERE F_ACTID = '%1'").arg(m_call)),
              QStringLiteral("2"));
    // A screen that holds the focus keeps it where it is.
    todo->Sheet()->setFocus();
    QApplication::processEvents();
    todo->takeFocus();
    EXPECT_EQ(todo->ActiveControlName(), todo->Sheet()->objectName());
}

// F5 on My To-Do List shows the work columns as opening the list does (formatted, not the stored
// minutes).
TEST_P(ActivityScreensTest, ARefreshShowsTheWorkColumnsAsAFreshOpenDoes)
{
    // Two rows get work times so that the comparison covers more than the current row. The values
    // are plain minutes, as the table stores them.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTPLANLOAD = 90, F_ACTREALLOAD = 30 WHERE F_ACTID = '%1'")
                            .arg(m_call)));
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTPLANLOAD = 960 WHERE F_ACTID = '%1'").arg(m_quote)));
    // What the grid's cells show, on a screen wide enough for every column.
    const QSize wide(2600, 660);
    // Collects the captions of the visible cells in the order of their index, leaving out index 0.
    // Hidden cells are skipped because their captions are not on the screen.
    const auto shown = [](FrmAccountsList& screen) {
        QStringList texts;
        for (const auto& [index, cell] : screen.Grid1()->Lbl_Value().items()) {
            if (index > 0 && cell.Visible)
                texts << cell.Caption;
        }
        return texts;
    };
    QStringList opened;
    {
        auto fresh = list("FrmActivitiesMyToDoList", wide);
        goTo(m_activity.ActivityRecordset, m_call);
        QApplication::processEvents();
        opened = shown(*fresh);
    }
    const QString formatted = GetParam() == text::Language::Chinese ? QStringLiteral("90分钟") : QStringLiteral("90minutes");
    // These two checks give the comparison at the end its meaning. If the first opening already
    // showed the bare "90", a refresh doing the same would be equal and the test would pass on
    // wrong output.
    ASSERT_TRUE(opened.contains(formatted)) << opened.join(u'|').toStdString();
    ASSERT_FALSE(opened.contains(QStringLiteral("90")));

    auto todo = list("FrmActivitiesMyToDoList", wide);
    goTo(m_activity.ActivityRecordset, m_call);
    focus(*todo, todo->Grid1());
    ASSERT_EQ(todo->GetControlStatus(QStringLiteral("Refresh")), 1);
    todo->FrmChildCommand(QStringLiteral("Refresh"));
    QApplication::processEvents();
    // The refresh must also come back to the same activity. The cells are then compared as a
    // whole, so a changed row order or a lost column is found as well as a lost format.
    EXPECT_EQ(text(m_activity.ActivityRecordset, "F_ACTID"), m_call);
    EXPECT_EQ(shown(*todo), opened);
}

TEST_P(ActivityScreensTest, TheListsCommandStatusFollowsTheFocusedControl)
{
    auto todo = list("FrmActivitiesMyToDoList");
    // No focused content control: nothing.
    todo->clearFocus();
    QApplication::processEvents();
    // Clearing the focus need not leave the screen without an active control on every platform.
    // The words are checked only when it did; otherwise this part is passed over.
    if (todo->ActiveControlName().isEmpty()) {
        for (const char* word : {"Synchronize", "Select All", "Save Query", "Refresh"})
            EXPECT_EQ(todo->GetControlStatus(QLatin1String(word)), 0) << word;
    }
    struct Case {
        const char* word;
        int onGrid;
        int onSheet;
    };
    focus(*todo, todo->Grid1());
    ASSERT_EQ(todo->ActiveControlName(), QStringLiteral("Grid1"));
    // The focus is set again before each question because the answer depends on the control that
    // has it. Grid and sheet are asked in turn for every word, so a status remembered from the
    // previous control would show.
    const auto expectAll = [&](const QList<Case>& cases) {
        for (const Case& c : cases) {
            focus(*todo, todo->Grid1());
            EXPECT_EQ(todo->GetControlStatus(QLatin1String(c.word)), c.onGrid) << c.word << " grid";
            focus(*todo, todo->Sheet());
            EXPECT_EQ(todo->GetControlStatus(QLatin1String(c.word)), c.onSheet) << c.word << " sheet";
        }
    };
    // Synchronize whatever the controls say, even with the import right denied; the selection
    // and query words left to the screen; Merge Records only on a multiple selection of the grid.
    m_rights.denied << QStringLiteral("3,1,2") << QStringLiteral("4,1,2");
    expectAll({{"Synchronize", 1, 1}, {"Select All", 1, 1}, {"Invert Selection", 1, 1}, {"Save Query", 1, 1},
               {"Lock", 0, 0}, {"Discard", 0, 0}, {"Import", 0, 0}});
    // Merging needs more than one selected row and the focus on the grid. The selection belongs to
    // the recordset shared by both controls, so the 0 on the sheet comes from the focus alone.
    m_activity.ActivityRecordset.SelectAllRows();
    focus(*todo, todo->Grid1());
    EXPECT_EQ(todo->GetControlStatus(QStringLiteral("Merge Records")), 1);
    focus(*todo, todo->Sheet());
    EXPECT_EQ(todo->GetControlStatus(QStringLiteral("Merge Records")), 0);
    // In query mode the selection words are off, Synchronize stays.
    ASSERT_FALSE(m_activity.ActivityRecordset.NewQuery());
    expectAll({{"Synchronize", 1, 1}, {"Select All", 0, 0}, {"Invert Selection", 0, 0}});
    (void)m_activity.ActivityRecordset.CancelQuery();
    // Select All carried out on the focused control's data source.
    m_activity.ActivityRecordset.setAbsolutePosition(1);
    focus(*todo, todo->Sheet());
    todo->FrmChildCommand(QStringLiteral("Select All"));
    EXPECT_EQ(m_activity.ActivityRecordset.SelectState(), datasource::Enum_SelectState::S_Multi);
}

TEST_P(ActivityScreensTest, AJumpFromARowOpensTheRelatedScreenOrLeavesTheGridsOwnHandling)
{
    auto todo = list("FrmActivitiesMyToDoList");
    goTo(m_activity.ActivityRecordset, m_call);
    struct Case {
        const char* column;
        const char* jump;
        QString value;
    };
    // The column is the one the user clicked and shows a name; the jump must carry the key of the
    // current row instead. From ACC_SNAME it is "F_ACCID=" with Acme's key, not the account's
    // name.
    for (const Case& c : {Case{"OPP_NAME", "F_OPPID", QStringLiteral("o1")}, Case{"ACC_SNAME", "F_ACCID", m_acme},
                          Case{"CONTACT_SURNAME", "F_CNTCTID", QStringLiteral("c1")}}) {
        m_jumps.jumps.clear();
        bool cancel = false;
        todo->Jump(QLatin1String(c.column), S(QLatin1String(c.jump)), cancel);
        EXPECT_TRUE(cancel) << c.jump;
        EXPECT_EQ(m_jumps.jumps, QStringList{QLatin1String(c.jump) + u'=' + c.value});
    }
    // A jump the shell failed leaves Cancel as the grid set it.
    m_jumps.answer = -1;
    // Run with both starting values, because one alone could not tell an untouched flag from one
    // that was set. A Cancel that stays false leaves the grid to its own handling of the click.
    for (const bool before : {false, true}) {
        bool cancel = before;
        todo->Jump(QStringLiteral("ACC_SNAME"), S(QStringLiteral("F_ACCID")), cancel);
        EXPECT_EQ(cancel, before);
    }
    // The account tab's grid jumps alike.
    todo->Form_Unload();
    todo.reset();
    m_jumps.answer = 0;
    m_account.IDValue = S(m_acme);
    auto accountTab = tab("FrmAccountActivities", &m_account);
    goTo(m_activity.ActivityRecordset, m_call);
    m_jumps.jumps.clear();
    bool cancel = false;
    accountTab->Jump(QStringLiteral("CONTACT_SURNAME"), S(QStringLiteral("F_CNTCTID")), cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(m_jumps.jumps, QStringList{QStringLiteral("F_CNTCTID=c1")});
}

TEST_P(ActivityScreensTest, TheAccountTabFollowsItsHostAndClosesOnlyTheActivities)
{
    // The account controller is closed: the tab opens the user's own accounts.
    ASSERT_EQ(m_account.State, 0);
    m_account.IDValue = S(m_acme);
    auto form = tab("FrmAccountActivities", &m_account);
    accounts::test::grab(*form, QStringLiteral("account-activities-tab") + suffix());
    EXPECT_EQ(m_account.State, 1);
    EXPECT_EQ(m_activity.State, 6);
    EXPECT_EQ(form->Sheet()->objectName(), QStringLiteral("Account1"));
    EXPECT_EQ(form->Sheet()->SheetRecordset(), &m_account.AccountRecordset);
    EXPECT_EQ(form->Grid1()->GridRecordset(), &m_activity.ActivityRecordset);
    // Both activities of Acme, whether they have a contact or not. The other two lack Acme: one
    // belongs to Bright Foods and one to no account.
    EXPECT_EQ(keys(m_activity.ActivityRecordset), (QStringList{m_call, m_visit}));
    EXPECT_EQ(form->Grid1()->GridMultiModePictures().Count(), 2);
    // Moving the sheet refills the activities; a new one takes the account.
    moveTo(m_account.AccountRecordset, "F_ACCID", m_bright);
    EXPECT_EQ(keys(m_activity.ActivityRecordset), QStringList{m_quote});
    // Synchronize is asked of the grid here; the sheet's Import by the own-accounts right.
    focus(*form, form->Grid1());
    ASSERT_EQ(form->ActiveControlName(), QStringLiteral("Grid1"));
    // Here the tab differs from the activity lists, where Synchronize is 1 whatever the controls
    // say.
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Synchronize")), 0);
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Merge Records")), 0);
    focus(*form, form->Sheet());
    ASSERT_EQ(form->ActiveControlName(), QStringLiteral("Account1"));
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Import")), 1);
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Lock")), 0);
    // Denied while the tab is open. The status must change with the next question, so the right
    // has to be asked each time and not kept from loading.
    m_rights.denied << QStringLiteral("2,1,2");
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Import")), 0);
    // Closing keeps the host open on its account and closes the activity controller.
    form->Form_Unload();
    EXPECT_EQ(m_account.State, 1);
    // The account the user moved to, not Acme with which the tab was opened. The next tab on the
    // same host can thus go on at this record.
    EXPECT_EQ(m_account.IDValue.displayText(), m_bright);
    // The activity side is let go completely: controller closed, host key field emptied, grid
    // without a recordset. A link left behind would tie the next activity list to this account.
    EXPECT_EQ(m_activity.State, 0);
    EXPECT_TRUE(m_activity.HostKeyField().isEmpty());
    EXPECT_EQ(form->Grid1()->GridRecordset(), nullptr);
}

TEST_P(ActivityScreensTest, TheContactAndOpportunityTabsDecideTheirOwnWords)
{
    {
        // The key is set before the recordset is opened so that it comes up on this contact.
        m_contact.IDValue = S(QStringLiteral("c1"));
        ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
        auto form = tab("FrmContactActivities", &m_contact);
        accounts::test::grab(*form, QStringLiteral("contact-activities-tab") + suffix());
        EXPECT_EQ(m_activity.State, 7);
        EXPECT_EQ(form->Sheet()->objectName(), QStringLiteral("Contact1"));
        EXPECT_EQ(keys(m_activity.ActivityRecordset), QStringList{m_call});
        moveTo(m_contact.ContactRecordset, "F_CNTCTID", QStringLiteral("c2"));
        EXPECT_EQ(keys(m_activity.ActivityRecordset), QStringList{m_quote});
        focus(*form, form->Grid1());
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Synchronize")), 1);
        focus(*form, form->Sheet());
        ASSERT_EQ(form->ActiveControlName(), QStringLiteral("Contact1"));
        struct Case {
            QStringList denied;
            int import;
            int synchronize;
        };
        // The two words depend on different rights. Import needs both triples, so denying either
        // one turns it off; Synchronize needs only "3,1,2" and stays on when "2,1,2" is denied.
        // Each case replaces the denied list, so the cases do not add up.
        for (const Case& c : {Case{{}, 1, 1}, Case{{QStringLiteral("2,1,2")}, 0, 1},
                              Case{{QStringLiteral("3,1,2")}, 0, 0}}) {
            m_rights.denied = c.denied;
            EXPECT_EQ(form->GetControlStatus(QStringLiteral("Import")), c.import) << c.denied.join(u' ').toStdString();
            EXPECT_EQ(form->GetControlStatus(QStringLiteral("Synchronize")), c.synchronize)
                << c.denied.join(u' ').toStdString();
        }
        m_rights.denied.clear();
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Lock")), 0);
        form->Form_Unload();
    }
    m_opportunity.IDValue = S(QStringLiteral("o1"));
    ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
    auto form = tab("FrmOpportunityActivities", &m_opportunity);
    accounts::test::grab(*form, QStringLiteral("opportunity-activities-tab") + suffix());
    EXPECT_EQ(m_activity.State, 5);
    EXPECT_EQ(keys(m_activity.ActivityRecordset), QStringList{m_call});
    focus(*form, form->Grid1());
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Synchronize")), 1);
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Lock")), 0);
    focus(*form, form->Sheet());
    ASSERT_EQ(form->ActiveControlName(), QStringLiteral("Opportunity1"));
    // Lock left to the screen follows Select All on the opportunity sheet.
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Lock")), form->GetControlStatus(QStringLiteral("Select All")));
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Lock")), 1);
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.NewQuery());
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Lock")), 0);
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Select All")), 0);
    // The host in query mode: no activities.
    EXPECT_EQ(m_activity.ActivityRecordset.Rows(), 0);
    (void)m_opportunity.OpportunityRecordset.CancelQuery();
}

TEST_P(ActivityScreensTest, ATabCancelsItsHostsQueryAndTheSheetFollowsTheCreateRight)
{
    // A host list left in query mode: the tab cancels the query.
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ASSERT_FALSE(m_account.AccountRecordset.NewQuery());
    // Denied before the tab is opened, since the sheet's add and copy switches are read from the
    // form after loading.
    m_rights.denied << QStringLiteral("2,1,2");
    {
        auto form = tab("FrmAccountActivities", &m_account);
        EXPECT_NE(m_account.AccountRecordset.EditStatus(), Enum_EditStatus::E_Query);
        // Shows that cancelling the query also brought the accounts back: with no current account
        // the activities would have stayed empty.
        EXPECT_GT(m_activity.ActivityRecordset.Rows(), 0);
        // Without the right to create own accounts the sheet neither adds nor copies.
        EXPECT_FALSE(form->Sheet()->EditAddNew());
        EXPECT_FALSE(form->Sheet()->EditCopy());
        form->Form_Unload();
    }
    m_rights.denied.clear();
    // Opened anew with the right granted. Without this second pass a sheet that never allows
    // adding would satisfy the checks above.
    auto form = tab("FrmAccountActivities", &m_account);
    EXPECT_TRUE(form->Sheet()->EditAddNew());
    form->Form_Unload();
    // A contact host without rows: the grid stays empty.
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLACL WHERE F_RECID IN ('c1', 'c2')")));
    auto contactTab = tab("FrmContactActivities", &m_contact);
    EXPECT_EQ(m_contact.ContactRecordset.Rows(), 0);
    EXPECT_EQ(m_activity.ActivityRecordset.Rows(), 0);
}

// Runs each TEST_P of the fixture once per language. The tests treat whatever is not Chinese as
// English when they choose captions and column names, so a third language needs those choices
// extended as well as a value here.
INSTANTIATE_TEST_SUITE_P(Languages, ActivityScreensTest, testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::activities::test
