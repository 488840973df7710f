// Opening places: the scope reset, the rights asked, places without screens, the query bar and the
// thread bar by navigation kind, and the no-authority page, over fake controllers, rights and
// screens in a real main window.
#include "navigatorfixture.h"

#include "barquery.h"
#include "barthreads.h"
#include "clscolumns.h"
#include "clsmenu.h"
#include "frmnoauth.h"
#include "language.h"
#include "navigationstate.h"

#include <QAction>
#include <QDir>
#include <QLabel>

namespace qv::screens::test {
namespace {

using namespace shell;

// Each test puts the navigation state, the controllers and the query bar into a known position,
// opens a place through ShowChildFrm and then reads the same objects back. The navigation kind is
// set before the opening because it decides whether a scope is reset, which query is selected and
// what happens to the thread bar. Tests that loop over cases unload the screen after each one, so
// that the next case starts with an empty screen area. A form is found in screens only once it has
// been built, so its absence there shows that a refused place never created its screen.
class ScreenOpeningTest : public NavigatorTest {
protected:
    // The base set-up comes first, as the window and the fakes used here are its work. The
    // screenshot test calls this again for each language, so everything a fresh window needs has
    // to be done here.
    void SetUp() override
    {
        NavigatorTest::SetUp();
        for (const char* name : {"FrmAccountsMyAccounts", "FrmAccountsMyTeamAccounts", "FrmAccountAttachments",
                                 "FrmCategoriesAccount", "FrmAccountOpportunities", "FrmAccountContacts"})
            registerScreen(QString::fromLatin1(name));
        // The bar selects by item name, so each query that a test expects to see must be in it
        // beforehand.
        for (const char* item : {"Kept", "Team North", "Stored", "Category default"})
            ASSERT_TRUE(window->barQuery()->addItem(QString::fromLatin1(item), QString::fromLatin1(item)).ok());
        // Defaults are keyed by group and list. Accounts/MyAccounts has none, so a test can tell a
        // stored query from a default one.
        queries.defaults.insert(QStringLiteral("Accounts/MyTeamAccounts"), QStringLiteral("Team North"));
        queries.defaults.insert(QStringLiteral("Categories/Account"), QStringLiteral("Category default"));
        // One field with one row is enough: the tests write a QueryValue into that field and look
        // whether the opening cleared it.
        fillSource(*ctl("ClsAccount").source, {QStringLiteral("F_ACCSNAME")}, {{Variant::fromString(QStringLiteral("Acme"))}});
        fillSource(*ctl("ClsCategoriesAccount").source, {QStringLiteral("CAT_NAME")}, {{Variant::fromString(QStringLiteral("Gold"))}});
    }

    // The text of the selected item, empty when nothing is selected.
    QString barQueryText() const { return window->barQuery()->value(toolbar::BarQuery::ValueOption::Item); }
};

TEST_F(ScreenOpeningTest, ScopedListResetsOnlyWhenStartedAtAnotherScope)
{
    struct Case {
        const char* name;
        int mode;
        // The scope the account controller has before the opening. MyTeamAccounts is scope 2, so 1
        // means another scope and 2 the same one.
        qint32 state;
        bool reset;
    };
    // From scope 1 the column bar clears the ID and the field's query and moves the bar from
    // "Kept" to "Team North"; from scope 2 all three stay. Find, jump and auto correspondence also
    // start at scope 1 yet keep everything, because they bring their own record or query along.
    const Case cases[] = {
        {"column bar at another scope", NavColumnBar, 1, true},
        {"column bar at the same scope", NavColumnBar, 2, false},
        {"menu at another scope", NavMenu, 1, true},
        {"find", NavFind, 1, false},
        {"jump", NavJump, 1, false},
        {"auto correspondence", NavAutoCorrespondence, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeController& account = ctl("ClsAccount");
        account.State = c.state;
        account.IDValue = Variant::fromString(QStringLiteral("A1"));
        account.source->Item(QStringLiteral("F_ACCSNAME"))->QueryValue = QStringLiteral("Ac*");
        window->barQuery()->selectItem(QStringLiteral("Kept"));
        // The current group is already Accounts, so a refill of the query bar can only come from
        // the navigation kind and not from a change of group.
        nav().CurrentTitleName = QStringLiteral("Accounts");
        nav().CurrentListName = QStringLiteral("MyAccounts");
        nav().NavigationKind = c.mode;

        EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("MyTeamAccounts")), 0);

        EXPECT_EQ(account.IDValue.displayText(), c.reset ? QString() : QStringLiteral("A1"));
        EXPECT_EQ(account.source->Item(QStringLiteral("F_ACCSNAME"))->QueryValue, c.reset ? QString() : QStringLiteral("Ac*"));
        // A menu opening refills the query bar even for the same group, and then asks the default.
        EXPECT_EQ(barQueryText(), c.reset ? QStringLiteral("Team North") : QStringLiteral("Kept"));
        EXPECT_EQ(window->activeScreen(), screens.value(QStringLiteral("FrmAccountsMyTeamAccounts")));
        EXPECT_EQ(queries.filled.size(), c.mode == NavMenu ? 1 : 0);
        // The next case counts its own refills from zero.
        queries.filled.clear();
        // False means the screen did go; a screen left open would take part in the next case.
        ASSERT_EQ(window->UnloadActiveFrm(), false);
    }
}

TEST_F(ScreenOpeningTest, RightsAreReloadedAndAskedByThePlacesModuleAndScope)
{
    struct Case {
        const char* group;
        const char* list;
        const char* asked;
    };
    // The expected text is module, scope and a third number that is 1 for each place here: "2,2,1"
    // is module 2 at scope 2, which is MyTeamAccounts.
    const Case cases[] = {
        {"Accounts", "MyTeamAccounts", "2,2,1"},
        // Tab screens ask scope 0: the rules read the scope the account controller has open.
        {"Accounts", "Attachments", "2,0,1"},
        {"Categories", "Account", "51,0,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        rights.asked.clear();
        // The counter runs on over the cases, so each one is measured from its value just before
        // the opening.
        const int loads = rights.loads;
        EXPECT_EQ(navigator->ShowChildFrm(QString::fromLatin1(c.group), QString::fromLatin1(c.list)), 0);
        EXPECT_EQ(rights.loads, loads + 1);
        // Comparing the whole list also shows that the right was asked exactly once.
        EXPECT_EQ(rights.asked, QStringList{QString::fromLatin1(c.asked)});
        ASSERT_EQ(window->UnloadActiveFrm(), false);
    }
}

TEST_F(ScreenOpeningTest, PlacesWithoutScreenShowNothingYetMenusAndThreadBarFollow)
{
    struct Case {
        const char* group;
        const char* list;
        const char* panel;
    };
    // The panel is the group's title and a colon. An unknown group has no title and leaves ":"
    // alone, while a known group with a list that has no screen still gives "Accounts:".
    const Case cases[] = {
        {"Forecasts", "Forecasts", "Forecasts:"},
        {"Forecasts", "Anything", "Forecasts:"},
        {"Nowhere", "MyAccounts", ":"},
        {"Accounts", "Products", "Accounts:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        rights.asked.clear();
        nav().NavigationKind = NavColumnBar;
        // A place without a screen is no failure: the answer is 0, and no right is asked since
        // there is nothing to open.
        EXPECT_EQ(navigator->ShowChildFrm(QString::fromLatin1(c.group), QString::fromLatin1(c.list)), 0);
        EXPECT_EQ(window->activeScreen(), nullptr);
        EXPECT_TRUE(rights.asked.isEmpty());
        // Panels are joined with a bar sign, so section -1 is the last one.
        EXPECT_EQ(threadPanels().section(QLatin1Char('|'), -1), QString::fromLatin1(c.panel));
        // The state takes the names as given, even for a group that does not exist.
        EXPECT_EQ(nav().CurrentTitleName, QString::fromLatin1(c.group));
        EXPECT_EQ(nav().CurrentListName, QString::fromLatin1(c.list));
    }
    // The menu follows a place that has an item of its own.
    nav().NavigationKind = NavColumnBar;
    ASSERT_EQ(navigator->ShowChildFrm(QStringLiteral("Forecasts"), QStringLiteral("Forecasts")), 0);
    QString forecasts;
    (void)window->GetMenuName(forecasts, QStringLiteral("Forecasts"), QStringLiteral("Forecasts"));
    // An empty name would find no action, so the test stops here before it looks one up.
    ASSERT_FALSE(forecasts.isEmpty());
    QAction* item = window->menu().actionOf(forecasts);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ScreenOpeningTest, ReplaysSelectTheStoredQueryAndCategoryPlacesTheirDefault)
{
    for (int mode : {NavHistory, NavThread}) {
        SCOPED_TRACE(mode);
        nav().NavigationKind = mode;
        nav().HistoryQueryName = QStringLiteral("Stored");
        // Emptied first, so that "Stored" can only have been selected by the opening.
        window->barQuery()->selectItem(-1);
        EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("MyAccounts")), 0);
        EXPECT_EQ(barQueryText(), QStringLiteral("Stored"));
        ASSERT_EQ(window->UnloadActiveFrm(), false);

        // A leftover ID in the category controller: category places drop it even on a replay,
        // where the query name from the history is still "Stored" but the place's default is
        // selected instead.
        ctl("ClsCategoriesAccount").IDValue = Variant::fromString(QStringLiteral("C9"));
        EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("Categories"), QStringLiteral("Account")), 0);
        EXPECT_EQ(barQueryText(), QStringLiteral("Category default"));
        EXPECT_EQ(ctl("ClsCategoriesAccount").IDValue.displayText(), QString());
        ASSERT_EQ(window->UnloadActiveFrm(), false);
    }
}

TEST_F(ScreenOpeningTest, FindAndJumpSelectNoQueryButCategoryPlacesStillLeaveTheirQuery)
{
    for (int mode : {NavFind, NavJump}) {
        SCOPED_TRACE(mode);
        // Without a current group, Accounts is a change of group, so "Kept" cannot survive merely
        // because the group stayed the same.
        nav().CurrentTitleName.clear();
        nav().NavigationKind = mode;
        window->barQuery()->selectItem(QStringLiteral("Kept"));
        EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("MyTeamAccounts")), 0);
        // MyTeamAccounts has the default "Team North", which must not replace the selection in
        // these two modes.
        EXPECT_EQ(barQueryText(), QStringLiteral("Kept"));
        ASSERT_EQ(window->UnloadActiveFrm(), false);

        FakeController& category = ctl("ClsCategoriesAccount");
        category.IDValue = Variant::fromString(QStringLiteral("C9"));
        // Both the ID and the field's query are filled, to show that a category place clears them
        // although the account list above left the bar alone.
        category.source->Item(QStringLiteral("CAT_NAME"))->QueryValue = QStringLiteral("G*");
        EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("Categories"), QStringLiteral("Account")), 0);
        // The selection is emptied; the default is looked up but the mode selects nothing.
        EXPECT_EQ(barQueryText(), QString());
        EXPECT_EQ(category.IDValue.displayText(), QString());
        EXPECT_EQ(category.source->Item(QStringLiteral("CAT_NAME"))->QueryValue, QString());
        ASSERT_EQ(window->UnloadActiveFrm(), false);
    }
}

TEST_F(ScreenOpeningTest, ThreadBarFollowsTheNavigationKind)
{
    struct Case {
        const char* name;
        int mode;
        const char* after;
    };
    // Two panels stand before each opening. The clearing kinds leave only the new one, a thread
    // swaps Opportunities for Accounts, and a jump changes nothing.
    const Case cases[] = {
        {"column bar clears", NavColumnBar, "Accounts:"},
        {"auto correspondence clears", NavAutoCorrespondence, "Accounts:"},
        {"thread replaces the last panel", NavThread, "Contacts:|Accounts:"},
        {"jump leaves it alone", NavJump, "Contacts:|Opportunities:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolbar::BarThreads& threads = *window->barThreads();
        threads.clear();
        threads.add(QStringLiteral("Contacts:"), {});
        threads.add(QStringLiteral("Opportunities:"), {});
        const QString before = threadPanels();
        nav().NavigationKind = c.mode;
        EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("MyAccounts")), 0);
        // Drops the two panels added above and keeps whatever stood before them. With just
        // "Contacts:|Opportunities:" nothing remains, so the expected text is the case's own
        // panels without a leading bar sign.
        const QString expected = before.section(QLatin1Char('|'), 0, -3);
        EXPECT_EQ(threadPanels(), (expected.isEmpty() ? QString() : expected + QLatin1Char('|')) + QString::fromLatin1(c.after));
        ASSERT_EQ(window->UnloadActiveFrm(), false);
    }
}

TEST_F(ScreenOpeningTest, APlaceWithoutAScreenSaysSoUntilTheNextScreenComesInFront)
{
    nav().NavigationKind = NavColumnBar;
    EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("RecycleBin"), QStringLiteral("RecycleBin")), 0);
    EXPECT_EQ(window->activeScreen(), nullptr);
    EXPECT_EQ(window->areaMessage(), ScreensTexts::text(ScreensTexts::NoScreenHere));
    // Two empty texts would also pass the comparison above, so the message is checked to say
    // something.
    EXPECT_FALSE(window->areaMessage().isEmpty());
    EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("MyAccounts")), 0);
    ASSERT_NE(window->activeScreen(), nullptr);
    EXPECT_TRUE(window->areaMessage().isEmpty());
    ASSERT_EQ(window->UnloadActiveFrm(), false);
}

TEST_F(ScreenOpeningTest, MissingRightShowsTheNoAuthorityPageAndStillFollows)
{
    // Module 2 at scope 1 is MyAccounts alone. Attachments asks scope 0 of the same module and
    // therefore still opens below.
    rights.denied = {{2, 1}};
    nav().NavigationKind = NavColumnBar;
    EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("MyAccounts")), 0);
    EXPECT_EQ(window->activeScreen(), nullptr);
    EXPECT_FALSE(screens.contains(QStringLiteral("FrmAccountsMyAccounts")));
    dialogs::frmNoAuth* page = ScreenProtocol::noAuthPage();
    ASSERT_NE(page, nullptr);
    // The main window is not shown in this test, so visibility is asked relative to it; isVisible
    // would be false for the page in any case.
    EXPECT_TRUE(page->isVisibleTo(window.get()));
    EXPECT_EQ(page->lblNoAuth()->text(), ScreensTexts::text(ScreensTexts::NoAuthority));
    EXPECT_EQ(threadPanels().section(QLatin1Char('|'), -1), QStringLiteral("Accounts:"));
    // The page never refuses to go, and the next place hides it.
    EXPECT_EQ(ScreenProtocol::UnloadActiveFrm(), 0);
    EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("Attachments")), 0);
    EXPECT_FALSE(page->isVisibleTo(window.get()));
}

// A category list the user may not browse: reached by a jump from a record's category, the
// no-record page, as for any record the user cannot see; chosen on the column bar, the no-authority
// page; in both languages.
TEST_F(ScreenOpeningTest, ADeniedCategoryListReachedByAJumpShowsTheNoRecordPage)
{
    // Module 52 at scope 0 is the Contact category list; the Account one asks module 51 and is not
    // touched.
    rights.denied = {{52, 0}};
    struct Case {
        int mode;
        text::Language language;
        const char* page;
    };
    const Case cases[] = {
        {NavJump, text::Language::English, "Sorry! No record can be found or you have no enought authority!"},
        {NavJump, text::Language::Chinese, "对不起！没有找到该记录或您没有足够的权限！"},
        {NavColumnBar, text::Language::English, "Sorry! You have or NO authority to browse current screen."},
        {NavColumnBar, text::Language::Chinese, "对不起！您没有浏览当前屏幕的权限。"},
    };
    for (const Case& c : cases) {
        // Set before the opening, because the page has to show its text in the language valid at
        // that moment, also when it was used in another language by the case before.
        text::setLanguageOverride(c.language);
        nav().NavigationKind = c.mode;
        EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("Categories"), QStringLiteral("Contact")), 0);
        EXPECT_EQ(window->activeScreen(), nullptr);
        EXPECT_FALSE(screens.contains(QStringLiteral("FrmCategoriesContact")));
        dialogs::frmNoAuth* page = ScreenProtocol::noAuthPage();
        ASSERT_NE(page, nullptr);
        // Compared as UTF-8 bytes, the form in which the expected texts stand in the table.
        EXPECT_EQ(page->lblNoAuth()->text().toStdString(), c.page) << c.mode;
        EXPECT_EQ(ScreenProtocol::UnloadActiveFrm(), 0);
    }
    // The override is global and would otherwise carry over into the tests that follow.
    text::setLanguageOverride(std::nullopt);
}

TEST_F(ScreenOpeningTest, TheExpenseListsAskTheirScopesRightAndWithoutTheTeamRightShowTheNoAuthorityPage)
{
    for (const char* name :
         {"FrmExpensesMyExpense", "FrmExpensesMyTeamExpense", "FrmExpensesAllExpense", "FrmExpensesAuditExpense"})
        registerScreen(QString::fromLatin1(name), {QStringLiteral("Grid"), QStringLiteral("Sheet")});
    // Only scope 2 of module 10 is refused, so of the four lists the team's alone ends on the
    // no-authority page; scopes 1, 3 and 7 must open their screens.
    rights.denied = {{10, 2}};
    nav().NavigationKind = NavColumnBar;
    const struct {
        const char* list;
        const char* asked;
        const char* screen; // none: the no-authority page
    } cases[] = {
        {"MyExpenseReports", "10,1,1", "FrmExpensesMyExpense"},
        {"BrowseMyTeamExpenseReports", "10,2,1", nullptr},
        {"BrowseAllExpenseReports", "10,3,1", "FrmExpensesAllExpense"},
        // Every user's own audit list: its scope is granted by the rights themselves.
        {"ExpenseReportAuditing", "10,7,1", "FrmExpensesAuditExpense"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        rights.asked.clear();
        EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("Expenses"), QString::fromLatin1(c.list)), 0);
        EXPECT_EQ(rights.asked, QStringList{QString::fromLatin1(c.asked)});
        dialogs::frmNoAuth* page = ScreenProtocol::noAuthPage();
        if (c.screen) {
            ASSERT_NE(window->activeScreen(), nullptr);
            EXPECT_EQ(window->activeScreen()->widget()->objectName(), QString::fromLatin1(c.screen));
            // The page may not exist yet when no place has been refused, so null passes here as
            // well as hidden.
            EXPECT_TRUE(!page || !page->isVisibleTo(window.get()));
        } else {
            EXPECT_EQ(window->activeScreen(), nullptr);
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(page->isVisibleTo(window.get()));
        }
        ASSERT_EQ(ScreenProtocol::UnloadActiveFrm(), 0);
    }
    // The team form was registered like the others, so its absence shows that the refusal came
    // before the screen was built.
    EXPECT_FALSE(screens.contains(QStringLiteral("FrmExpensesMyTeamExpense")));
}

TEST_F(ScreenOpeningTest, AFailedRightsReloadIsShownAndAnswersMinusOne)
{
    rights.loadFails = true;
    // Unlike a refused right, which answers 0 and shows a page, a failed reload answers -1,
    // reports the error and opens nothing.
    EXPECT_EQ(navigator->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("MyAccounts")), -1);
    EXPECT_EQ(errors, QStringList{ScreensTexts::text(ScreensTexts::Error)});
    EXPECT_EQ(window->activeScreen(), nullptr);
    // The state already names the new place although the opening failed.
    EXPECT_EQ(nav().CurrentListName, QStringLiteral("MyAccounts"));
}

TEST_F(ScreenOpeningTest, NoAuthorityPageInTheMainWindowInBothLanguages)
{
    const QString out = QDir(QStringLiteral(QUORVEL_SCREENSHOT_DIR)).filePath(QStringLiteral("noauth"));
    // Saving a picture does not create directories, so the target has to exist first.
    QDir().mkpath(QDir(QStringLiteral(QUORVEL_SCREENSHOT_DIR)).path());
    for (const auto& [language, suffix] : {std::pair{text::Language::English, "en"}, std::pair{text::Language::Chinese, "zh"}}) {
        text::setLanguageOverride(language);
        // The navigator goes before the window it works on; SetUp then builds both again, so that
        // the whole window takes its texts from the language just set.
        navigator.reset();
        window.reset();
        SetUp();
        // Set after SetUp, so that the refusal applies to the opening below and not to the
        // building of the window.
        rights.denied = {{2, 1}};
        window->show();
        // Through the column bar, as the user chooses the place.
        EXPECT_FALSE(window->columns().clickColumnbar(QStringLiteral("Accounts"), QStringLiteral("MyAccounts")));
        EXPECT_EQ(window->activeScreen(), nullptr);
        // Lets pending layout and paint events run, so that the picture shows the page in its
        // final place.
        QApplication::processEvents();
        // Gives noauth-en.png and noauth-zh.png, one for each pass of the loop.
        EXPECT_TRUE(window->grab().save(out + QLatin1Char('-') + QString::fromLatin1(suffix) + QStringLiteral(".png")));
        if (language == text::Language::Chinese) {
            EXPECT_EQ(ScreenProtocol::noAuthPage()->lblNoAuth()->text(), QStringLiteral("对不起！您没有浏览当前屏幕的权限。"));
        }
    }
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::screens::test
