// Jumps from a record to a related screen over fake controllers, rights, lists and screens in a real
// main window: the open path, the search order by rights, the no-record page, the key rules, the
// category, calendar and hotel-items rules, the failure path, and the thread bar's source and
// target panels with the way back through the source panel.
#include "navigatorfixture.h"

#include "childfrmjump.h"
#include "jumptable.h"

#include "barquery.h"
#include "barthreads.h"
#include "clscolumns.h"
#include "frmnoauth.h"
#include "language.h"
#include "navigationstate.h"
#include "recordset.h"

#include <QDir>
#include <QLabel>
#include <QSet>

namespace qv::screens::test {
namespace {

using namespace shell;

Variant text(const char* value)
{
    return Variant::fromString(QString::fromUtf8(value));
}

// Puts a ChildFrmJumper over fakes that write what they are asked into one log. Tests set holding,
// refusedList and rights.denied to choose what a search meets, then compare the log, the
// navigation state and the thread bar.
class JumpTest : public NavigatorTest {
protected:
    void SetUp() override
    {
        NavigatorTest::SetUp();
        for (const char* name : {"ClsExpenseItems", "ClsExpenseItemHotels"})
            controllers[QString::fromLatin1(name)] = std::make_unique<FakeController>(QString::fromLatin1(name), log);
        for (const char* name :
             {"FrmContactsMyContacts", "FrmContactActivities", "FrmAccountsMyAccounts", "FrmAccountContacts",
              "FrmAccountAttachments", "FrmAccountOpportunities", "FrmOpportunitiesMyOpportunities",
              "FrmOpportunityContacts", "FrmExpensesAuditExpense", "FrmExpenseItems", "FrmExpenseItemHotels",
              "FrmCategoriesAccount", "FrmCategoriesContact", "FrmCategoriesPersonalCategories", "FrmCalendarDailyAgenda"})
            registerScreen(QString::fromLatin1(name));
        // The sample rows are linked: contact C7 belongs to account A1 and category K1, so a jump
        // by F_ACCID or F_CATID from the contact has a key to read in its row.
        fillSource(*ctl("ClsAccount").source, {QStringLiteral("F_ACCID"), QStringLiteral("F_ACCSNAME")},
                   {{text("A1"), text("Acme")}});
        ctl("ClsAccount").key = text("A1");
        fillSource(*ctl("ClsContact").source,
                   {QStringLiteral("F_CNTCTID"), QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"),
                    QStringLiteral("F_ACCID"), QStringLiteral("F_CATID")},
                   {{text("C7"), text("Smith"), text("John"), text("A1"), text("K1")}});
        ctl("ClsContact").key = text("C7");
        // The same id stands under both column names, because the opportunity jump is tried with
        // either and reads its key from the column named.
        fillSource(*ctl("ClsOpportunity").source,
                   {QStringLiteral("F_OPPID"), QStringLiteral("OPP_ID"), QStringLiteral("F_OPPNAME")},
                   {{text("O1"), text("O1"), text("Big deal")}});

        ChildFrmJumpContext context;
        context.mainWindow = window.get();
        context.controller = [this](const QString& name) -> client::EntityController* {
            auto it = controllers.find(name);
            return it == controllers.end() ? nullptr : it->second.get();
        };
        context.rights = &rights;
        // Stands in for the server's lists. A refused list answers -1 before the recordset is
        // touched; any other opens, with one row if holding names it and none if not. Row contents
        // do not matter, as the search only needs to know whether something was found.
        context.openList = [this](Recordset& rs, qint32 listId, const QString& condition, const QString& master) -> qint16 {
            log << QStringLiteral("read %1 %2%3").arg(listId).arg(condition, master.isEmpty() ? QString() : QStringLiteral(" under ") + master);
            if (listId == refusedList)
                return -1;
            rs = Recordset({FieldInfo{QStringLiteral("K"), VarType::String, 40, true}});
            if (holding.contains(listId))
                (void)rs.appendRow({text("x")});
            return 0;
        };
        context.showDCenterError = [this](const QString& name, const ErrorInfo& local) {
            log << QStringLiteral("ShowDCenterError %1 %2").arg(name, local.description);
        };
        // Type 9 is the only hotel type in these tests; the question is logged so a test can see
        // that it was asked.
        context.isExpenseHotel = [this](const QString& type) {
            log << QStringLiteral("hotel type? ") + type;
            return type == QLatin1String("9");
        };
        context.closeOtherRecordsets = [this](const QString& title) {
            log << QStringLiteral("CloseOtherRecordsets '%1'").arg(title);
        };
        jumper = std::make_unique<ChildFrmJumper>(std::move(context));
    }
    void TearDown() override
    {
        // The jumper goes first, because its context keeps a plain pointer to the window and
        // closures over this fixture's controllers.
        jumper.reset();
        NavigatorTest::TearDown();
    }

    // Opens a place as a click in the column bar does, with every controller closed but the one
    // named, at state; clears the log.
    void openAt(const char* group, const char* list, const char* controller = nullptr, qint32 state = 0)
    {
        EXPECT_FALSE(window->columns().clickColumnbar(QString::fromLatin1(group), QString::fromLatin1(list)));
        // ASSERT leaves only this helper, not the test that called it, so after a failure here the
        // log is not cleared and the test's later checks may fail as well.
        ASSERT_NE(window->activeScreen(), nullptr) << list;
        // Done after the click, since showing the place may have opened controllers itself. The
        // jump looks at State to choose between the open path and the search.
        for (auto& [name, c] : controllers)
            c->State = 0;
        if (controller)
            ctl(controller).State = state;
        log.clear();
        // Emptied so that asked.first() is the first right the jump asks for, not one the click
        // needed.
        rights.asked.clear();
    }
    qint16 jump(const char* key, const Variant& value, const char* source)
    {
        return jumper->ChildFrmJump(QString::fromLatin1(key), value, ctl(source).source.get());
    }
    // QStringList::filter keeps entries that contain the text anywhere, not just at their start.
    QStringList logged(const QString& prefix) const { return log.filter(prefix); }
    QString selected() const { return window->columns().getTitleName() + QLatin1Char('/') + window->columns().getListName(); }
    // Needs all three: the page visible in this window, no active screen and the exact message.
    // The page outlives a single jump, so its existence alone would prove nothing.
    bool noRecordShown() const
    {
        const dialogs::frmNoAuth* page = ScreenProtocol::noAuthPage();
        return page && page->isVisibleTo(window.get()) && window->activeScreen() == nullptr
            && page->lblNoAuth()->text() == QStringLiteral("Sorry! No record can be found or you have no enought authority!");
    }

    std::unique_ptr<ChildFrmJumper> jumper;
    QSet<qint32> holding;
    // 0 refuses nothing, as no list read in these tests has that number.
    qint32 refusedList = 0;
};

// The opportunity controller is open in scope 1 and that scope's right is held, so the jump only
// changes the list. Source and target are both in the Opportunities group, which is why the thread
// bar stays as it was. The jump criteria stay empty because nothing was searched.
TEST_F(JumpTest, OpenControllerWithTheRightSwitchesWithoutSearchAndLeavesTheThreadBar)
{
    openAt("Opportunities", "MyOpportunities", "ClsOpportunity", 1);
    const QString panels = threadPanels();
    EXPECT_EQ(jump("F_OPPID", text("O1"), "ClsOpportunity"), 0);
    EXPECT_EQ(selected(), QStringLiteral("Opportunities/Contacts"));
    EXPECT_NE(screens.value(QStringLiteral("FrmOpportunityContacts")), nullptr);
    EXPECT_TRUE(logged(QStringLiteral("read ")).isEmpty());
    EXPECT_TRUE(logged(QStringLiteral("CloseOtherRecordsets")).isEmpty());
    EXPECT_EQ(rights.asked.first(), QStringLiteral("1,1,1"));
    EXPECT_EQ(threadPanels(), panels);
    EXPECT_EQ(nav().NavigationKind, NavJump);
    EXPECT_EQ(nav().LastNavigationKind, NavJump);
    EXPECT_TRUE(nav().JumpFieldName.isEmpty());
}

// A contract the caller has just made (from a quotation) is not among the rows the open contract
// lists hold: the jump searches for it and opens the contracts on it, rather than on the record the
// controller stands on. Standing on it already, the open path stands.
TEST_F(JumpTest, AContractJustMadeIsSearchedForEvenWhileTheContractsAreOpen)
{
    // The contract controller and its screen are added here for this test alone; SetUp makes
    // neither.
    controllers[QStringLiteral("ClsContract")] = std::make_unique<FakeController>(QStringLiteral("ClsContract"), log);
    registerScreen(QStringLiteral("FrmContractProducts"));
    struct Case {
        const char* name;
        const char* current; // the contract the open controller stands on
        bool searched;
    };
    // The third case differs from the jump's key only in letter case and must count as the same
    // contract, so no search is made.
    const Case cases[] = {{"another contract current", "SC-OLD", true},
                          {"none current", "", true},
                          {"the contract itself current", "sc-new", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openAt("Opportunities", "MyOpportunities", "ClsContract", 1);
        ctl("ClsContract").key = text(c.current);
        // List 701 holds the contract in all three cases, so the missing read in the last one
        // comes from the key comparison and not from an empty list.
        holding = {701};
        EXPECT_EQ(jump("F_SCID", text("SC-NEW"), "ClsOpportunity"), 0);
        EXPECT_EQ(selected(), QStringLiteral("Contracts/ProductsList"));
        if (c.searched) {
            EXPECT_EQ(logged(QStringLiteral("read ")), QStringList{QStringLiteral("read 701 F_SCID='SC-NEW'")});
            EXPECT_TRUE(log.contains(QStringLiteral("ClsContract open 1 id=SC-NEW"))) << log.join(u'\n').toStdString();
        } else {
            EXPECT_TRUE(logged(QStringLiteral("read ")).isEmpty());
        }
    }
}

// State 5 is not one of the scopes the open path accepts, so the jump searches. With {1, 2}
// denied, list 102 is never read: 101 is read and empty, then 103 has the record and the
// controller opens in scope 3. The right for the team scope is still asked for, as the second
// entry shows.
TEST_F(JumpTest, SearchWalksOwnTeamAllSkippingScopesWithoutTheRight)
{
    // "OPP_ID" is the same rule: the condition and the jump criteria still name F_OPPID.
    for (const char* key : {"F_OPPID", "OPP_ID"}) {
        SCOPED_TRACE(key);
        openAt("Accounts", "Opportunities", "ClsOpportunity", 5);
        rights.denied = {{1, 2}};
        holding = {103};
        EXPECT_EQ(jump(key, text("O1"), "ClsOpportunity"), 0);
        EXPECT_EQ(logged(QStringLiteral("read ")),
                  (QStringList{QStringLiteral("read 101 F_OPPID='O1'"), QStringLiteral("read 103 F_OPPID='O1'")}));
        EXPECT_EQ(rights.asked.mid(0, 3), (QStringList{"1,1,1", "1,2,1", "1,3,1"}));
        EXPECT_EQ(nav().JumpFieldName, QStringLiteral("F_OPPID"));
        EXPECT_EQ(nav().JumpFieldValue, QStringLiteral("O1"));
        // Every controller closes before the found scope opens on the record.
        const int closed = log.indexOf(QStringLiteral("CloseOtherRecordsets ''"));
        // indexOf answers -1 for a missing entry. The first check rules that out for the closing,
        // and the second then demands both that the opening exists and that it comes later;
        // closing afterwards would shut the record just opened.
        const int opened = log.indexOf(QStringLiteral("ClsOpportunity open 3 id=O1"));
        EXPECT_GE(closed, 0);
        EXPECT_GT(opened, closed);
        EXPECT_EQ(selected(), QStringLiteral("Opportunities/Contacts"));
        EXPECT_EQ(nav().LastNavigationKind, NavJump);
        // Without this the second key's openAt would run with the team right still denied.
        rights.denied.clear();
    }
}

// List 103 holds the record but its right is denied, so it is not read and the user is told the
// same as for a record that does not exist. The column bar stays on the place left, since no
// target was opened.
TEST_F(JumpTest, RecordOnlyInAScopeWithoutTheRightEndsOnTheNoRecordPage)
{
    openAt("Accounts", "Opportunities", "ClsOpportunity", 5);
    nav().LastNavigationKind = NavColumnBar;
    rights.denied = {{1, 3}};
    holding = {103};
    EXPECT_EQ(jump("F_OPPID", text("O1"), "ClsOpportunity"), 0);
    EXPECT_EQ(logged(QStringLiteral("read ")).size(), 2); // own and team, never all
    EXPECT_TRUE(log.contains(QStringLiteral("CloseOtherRecordsets ''")));
    EXPECT_TRUE(noRecordShown());
    EXPECT_EQ(selected(), QStringLiteral("Accounts/Opportunities"));
    EXPECT_TRUE(logged(QStringLiteral("ShowDCenterError")).isEmpty());
}

// An open controller settles the matter by its own scope: with state 2 and {1, 2} denied the page
// comes up at once. There is no fall back to a search in the other scopes, and the recordsets stay
// open.
TEST_F(JumpTest, OpenControllerWithoutTheRightShowsTheNoRecordPageWithoutSearching)
{
    openAt("Opportunities", "MyOpportunities", "ClsOpportunity", 2);
    rights.denied = {{1, 2}};
    EXPECT_EQ(jump("F_OPPID", text("O1"), "ClsOpportunity"), 0);
    EXPECT_TRUE(logged(QStringLiteral("read ")).isEmpty());
    EXPECT_TRUE(logged(QStringLiteral("CloseOtherRecordsets")).isEmpty());
    EXPECT_TRUE(noRecordShown());
}

// Shows which key wins when the argument and the row differ. A contact key given by the caller,
// C9, is used over the row's C7, while an Empty or Null one falls back to the row. For an account
// the argument is ignored: "stale" gives way to A1.
TEST_F(JumpTest, KeysAreReadAgainFromTheRowExceptACallersContactKey)
{
    struct Case {
        const char* name;
        const char* key;
        Variant value;
        const char* read;
    };
    const Case cases[] = {
        {"contact key given", "F_CNTCTID", text("C9"), "read 301 F_CNTCTID='C9'"},
        {"contact key Empty", "CONTACT_ID", Variant(), "read 301 F_CNTCTID='C7'"},
        {"contact key Null", "F_CNTCTID", Variant::null(), "read 301 F_CNTCTID='C7'"},
        {"account key from the row", "F_ACCID", text("stale"), "read 201 F_ACCID='A1'"},
    };
    fillSource(*ctl("ClsContact").source, {QStringLiteral("F_CNTCTID"), QStringLiteral("CONTACT_ID"), QStringLiteral("F_ACCID")},
               {{text("C7"), text("C7"), text("A1")}});
    holding = {201, 301};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No controller is named, so all are closed and each case has to search, which makes the
        // chosen key visible in the logged condition.
        openAt("Accounts", "Attachments");
        EXPECT_EQ(jump(c.key, c.value, "ClsContact"), 0);
        // value(0) gives an empty string when nothing was read, so a missing search fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(logged(QStringLiteral("read ")).value(0), QString::fromLatin1(c.read));
    }
}

// The doubled quote belongs to the SQL text alone. JumpFieldValue keeps the plain O'Brien, since
// it is compared with record values.
TEST_F(JumpTest, AQuoteInTheKeyIsDoubledInTheConditionOnly)
{
    fillSource(*ctl("ClsContact").source, {QStringLiteral("F_ACCID")}, {{text("O'Brien")}});
    openAt("Contacts", "MyContacts", "ClsContact", 1);
    EXPECT_EQ(jump("F_ACCID", text("O'Brien"), "ClsContact"), 0);
    EXPECT_EQ(logged(QStringLiteral("read ")).value(0), QStringLiteral("read 201 F_ACCID='O''Brien'"));
    EXPECT_EQ(nav().JumpFieldValue, QStringLiteral("O'Brien"));
    // Each quote is doubled on its own, even next to another: the two in the key become four, and
    // the one after the comment dashes closes the literal.
    EXPECT_EQ(jumpCondition(QStringLiteral("F_OPPID"), QStringLiteral("a'') OR 1=1 --")),
              QStringLiteral("F_OPPID='a'''') OR 1=1 --'"));
}

// State 4 is the audit scope of the expenses, and the right asked for is {10, 7}. The report is
// already open there, so no search is made and the criteria stay empty.
TEST_F(JumpTest, ExpenseReportInTheAuditScopeIsJudgedByTheAuditRight)
{
    fillSource(*ctl("ClsExpense").source, {QStringLiteral("F_EPID"), QStringLiteral("F_EPTITLE")}, {{text("E1"), text("Trip")}});
    openAt("Expenses", "ExpenseReportAuditing", "ClsExpense", 4);
    EXPECT_EQ(jump("F_EPID", text("E1"), "ClsExpense"), 0);
    EXPECT_EQ(rights.asked.first(), QStringLiteral("10,7,1"));
    EXPECT_EQ(selected(), QStringLiteral("Expenses/ExpenseReportDetail"));
    EXPECT_TRUE(nav().JumpFieldName.isEmpty());

    // Without it the detail place is selected and the no-record page put over it.
    openAt("Expenses", "ExpenseReportAuditing", "ClsExpense", 4);
    // Denied only after openAt, so the auditing place itself opens with full rights and the
    // refusal meets the jump alone.
    rights.denied = {{10, 7}};
    EXPECT_EQ(jump("F_EPID", text("E1"), "ClsExpense"), 0);
    EXPECT_EQ(selected(), QStringLiteral("Expenses/ExpenseReportDetail"));
    EXPECT_TRUE(ScreenProtocol::noAuthPage()->isVisibleTo(window.get()));
    EXPECT_EQ(ScreenProtocol::noAuthPage()->lblNoAuth()->text().left(6), QStringLiteral("Sorry!"));
}

// The item's type decides whether the jump goes on at all, and the keys of two controllers, report
// E1 and item I1, are needed to find the hotel expenses.
TEST_F(JumpTest, HotelItemsJumpFollowsOnlyHotelTypesAndNeedsReportAndItem)
{
    fillSource(*ctl("ClsExpenseItems").source, {QStringLiteral("F_EPITYPEIDX")}, {{Variant::fromLong(3)}});
    ctl("ClsExpenseItems").key = text("I1");
    ctl("ClsExpense").key = text("E1");
    openAt("Expenses", "ExpenseReportDetail", "ClsExpense", 2);
    const QString panels = threadPanels();
    // A leftover from an earlier jump, set so that the check below proves the jump empties the
    // criteria even when it goes nowhere.
    nav().JumpFieldName = QStringLiteral("F_ACCID");

    // Not a hotel type: nothing changes but the navigation kinds and the emptied criteria.
    EXPECT_EQ(jump("F_EPITYPEIDX", Variant::fromLong(3), "ClsExpenseItems"), 0);
    // Compares the whole log, so this also shows that nothing was read, closed or opened for a
    // type that is no hotel.
    EXPECT_EQ(log, QStringList{QStringLiteral("hotel type? 3")});
    EXPECT_NE(window->activeScreen(), nullptr);
    EXPECT_EQ(threadPanels(), panels);
    EXPECT_EQ(nav().LastNavigationKind, NavJump);
    EXPECT_TRUE(nav().JumpFieldName.isEmpty());

    // A hotel type: the report is searched by scope, then the item under it.
    fillSource(*ctl("ClsExpenseItems").source, {QStringLiteral("F_EPITYPEIDX")}, {{Variant::fromLong(9)}});
    log.clear();
    // The report is in the second scope's list, 1502, and the item in 1505. The reads are
    // therefore 1501 with no row, 1502 with one, and then 1505 with E1 as its master; the report
    // opens in scope 2, where it was found.
    holding = {1502, 1505};
    EXPECT_EQ(jump("F_EPITYPEIDX", Variant::fromLong(9), "ClsExpenseItems"), 0);
    EXPECT_EQ(logged(QStringLiteral("read ")),
              (QStringList{QStringLiteral("read 1501 F_EPID='E1'"), QStringLiteral("read 1502 F_EPID='E1'"),
                           QStringLiteral("read 1505 F_EPIID='I1' under E1")}));
    EXPECT_TRUE(log.contains(QStringLiteral("ClsExpense open 2 id=E1")));
    EXPECT_EQ(ctl("ClsExpenseItems").IDValue, text("I1"));
    EXPECT_EQ(selected(), QStringLiteral("Expenses/HotelExpenses"));

    // An item found under no report: the screen goes and nothing is shown.
    openAt("Expenses", "ExpenseReportDetail", "ClsExpense", 2);
    // Now the first scope's list has the report, so 1502 is skipped, but 1505 has no item. By then
    // the screen has been left, so the window ends with no active screen and no page.
    holding = {1501};
    EXPECT_EQ(jump("F_EPITYPEIDX", Variant::fromLong(9), "ClsExpenseItems"), 0);
    EXPECT_EQ(window->activeScreen(), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("CloseOtherRecordsets ''")));
    // The page pointer is tested first because the page may not have been made yet.
    EXPECT_FALSE(ScreenProtocol::noAuthPage() && ScreenProtocol::noAuthPage()->isVisibleTo(window.get()));
}

// F_CITY has no rule in the jump table. The criteria and the last kind are given other values
// beforehand, so the checks show that both were really rewritten; the empty log shows that no
// list, right or recordset was touched.
TEST_F(JumpTest, UnknownKeyColumnChangesOnlyTheNavigationKindsAndCriteria)
{
    openAt("Contacts", "MyContacts", "ClsContact", 1);
    const QString panels = threadPanels();
    nav().LastNavigationKind = NavColumnBar;
    nav().JumpFieldName = QStringLiteral("F_ACCID");
    nav().JumpFieldValue = QStringLiteral("A1");
    EXPECT_EQ(jump("F_CITY", text("Leeds"), "ClsContact"), 0);
    EXPECT_EQ(nav().NavigationKind, NavJump);
    EXPECT_EQ(nav().LastNavigationKind, NavJump);
    EXPECT_TRUE(nav().JumpFieldName.isEmpty());
    EXPECT_TRUE(nav().JumpFieldValue.isEmpty());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(rights.asked.isEmpty());
    EXPECT_EQ(threadPanels(), panels);
    EXPECT_EQ(selected(), QStringLiteral("Contacts/MyContacts"));
    EXPECT_NE(window->activeScreen(), nullptr);
}

// Both failures must leave the user where he was: same place, same screen, same thread bar, and
// one report. The first comes from the screen that will not close, the second from the account
// search.
TEST_F(JumpTest, FailuresPutTheNavigationKindBackAndReportOnce)
{
    struct Case {
        const char* name;
        bool refuseToClose;
        qint32 refusedList;
    };
    const Case cases[] = {{"source refuses to close", true, 0}, {"search read refused", false, 201}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openAt("Contacts", "MyContacts", "ClsContact", 1);
        const QString panels = threadPanels();
        nav().LastNavigationKind = NavColumnBar;
        screens.value(QStringLiteral("FrmContactsMyContacts"))->controls.first()->saveFails = c.refuseToClose;
        refusedList = c.refusedList;
        // List 201 would have the account, so in the second case only the refusal stops the jump;
        // the fake looks at refusedList before holding.
        holding = {201};
        EXPECT_EQ(jump("F_ACCID", text("A1"), "ClsContact"), -1);
        // The jump sets the kind to NavJump at its start. On failure it must return to the last
        // completed kind, set to NavColumnBar above.
        EXPECT_EQ(nav().NavigationKind, NavColumnBar);
        // The entry ends in a space because the local error's description is empty: the jumper
        // passes on no text of its own here.
        EXPECT_EQ(logged(QStringLiteral("ShowDCenterError")), QStringList{QStringLiteral("ShowDCenterError ChildFrmJump ")});
        EXPECT_EQ(selected(), QStringLiteral("Contacts/MyContacts"));
        EXPECT_NE(window->activeScreen(), nullptr);
        EXPECT_TRUE(logged(QStringLiteral("CloseOtherRecordsets")).isEmpty());
        // The screen has to be willing to close again, or the openAt of the next case could not
        // leave it.
        screens.value(QStringLiteral("FrmContactsMyContacts"))->controls.first()->saveFails = false;
        // The thread bar keeps the place until the source is gone.
        EXPECT_EQ(threadPanels(), panels);
    }
    refusedList = 0;
}

// The same key leads to different places. From Contacts the contact category list opens under
// right {9, 0} without a read; from Expenses, which has no category list of its own, list 1410 is
// searched first and right {9, 5} is asked for.
TEST_F(JumpTest, CategoryJumpLeadsByTheGroupLeft)
{
    // From an account, contact or opportunity group: the group's category list, no search.
    openAt("Contacts", "MyContacts", "ClsContact", 1);
    EXPECT_EQ(jump("F_CATID", text("K1"), "ClsContact"), 0);
    EXPECT_EQ(selected(), QStringLiteral("Categories/Contact"));
    // The category place starts afresh in every mode: the jump's filter alone makes the category current.
    EXPECT_TRUE(ctl("ClsCategoriesContact").IDValue.displayText().isEmpty());
    EXPECT_EQ(rights.asked.first(), QStringLiteral("9,0,1"));
    EXPECT_TRUE(logged(QStringLiteral("read ")).isEmpty());
    EXPECT_EQ(nav().JumpFieldName, QStringLiteral("F_CATID"));

    // From any other group: the public categories must hold it, then the personal ones open.
    fillSource(*ctl("ClsExpense").source, {QStringLiteral("F_CATID")}, {{text("K2")}});
    openAt("Expenses", "ExpenseReportAuditing", "ClsExpense", 4);
    holding = {1410};
    EXPECT_EQ(jump("F_CATID", text("K2"), "ClsExpense"), 0);
    EXPECT_EQ(logged(QStringLiteral("read ")), QStringList{QStringLiteral("read 1410 F_CATID='K2'")});
    EXPECT_EQ(rights.asked.first(), QStringLiteral("9,5,1"));
    EXPECT_EQ(nav().JumpFieldValue, QStringLiteral("K2"));
    EXPECT_EQ(selected(), QStringLiteral("Categories/PersonalCategories"));

    // Without the right: the no-record page.
    openAt("Contacts", "MyContacts", "ClsContact", 1);
    rights.denied = {{9, 0}};
    EXPECT_EQ(jump("F_CATID", text("K1"), "ClsContact"), 0);
    EXPECT_TRUE(noRecordShown());
}

// The source is null here because the date comes wholly from the value. The text "soon" is turned
// down while the contact screen is still open, so the user keeps it; the valid day then leaves it
// and closes the recordsets.
TEST_F(JumpTest, CalendarJumpSetsTheDateAndOpensTheDayUnlessTheValueIsNoDate)
{
    openAt("Contacts", "MyContacts", "ClsContact", 1);
    // A value that is no date fails before the screen is left.
    EXPECT_EQ(jumper->ChildFrmJump(QStringLiteral("Calendar"), text("soon"), nullptr), -1);
    EXPECT_NE(window->activeScreen(), nullptr);
    EXPECT_EQ(logged(QStringLiteral("ShowDCenterError")).size(), 1);

    log.clear();
    const Variant day = Variant::fromDate(46000);
    EXPECT_EQ(jumper->ChildFrmJump(QStringLiteral("Calendar"), day, nullptr), 0);
    EXPECT_EQ(calendar().date, day);
    EXPECT_EQ(selected(), QStringLiteral("Calendar/Daily"));
    EXPECT_TRUE(log.contains(QStringLiteral("CloseOtherRecordsets ''")));
    // The last two panels are the source and the target. The source caption joins the surname and
    // given name of the current contact without a space.
    EXPECT_EQ(threadPanels().section(QLatin1Char('|'), -2), QStringLiteral("Contacts:SmithJohn|Calendar"));
}

// Follows one jump both ways. Going out, the recorder stores the Accounts/Contacts place with its
// two keys, scope, saved query and two query sets; coming back, a click on that panel must bring
// all of them into force again.
TEST_F(JumpTest, ThreadBarKeepsTheSourcePlaceAndItsPanelLeadsBack)
{
    auto& account = ctl("ClsAccount");
    account.source->FieldsInforName = QStringLiteral("VW_ACCOUNT");
    account.source->Item(QStringLiteral("F_ACCSNAME"))->QueryValue = QStringLiteral("Ac*");
    ASSERT_TRUE(window->barQuery()->addItem(QStringLiteral("North"), QStringLiteral("North")).ok());
    openAt("Accounts", "Contacts", "ClsAccount", 2);
    // State and the selected query are set after openAt, which closes every controller but the one
    // it is given. State 5 is what the contact list under an account is expected to reopen in on
    // the way back.
    ctl("ClsContact").State = 5;
    window->barQuery()->selectItem(QStringLiteral("North"));
    ctl("ClsContact").source->Item(QStringLiteral("F_SURNAME"))->QueryValue = QStringLiteral("Sm*");
    // Everything but the last panel: a jump replaces that one by the source and target panels, so
    // the expected bar is this text plus two.
    const QString before = threadPanels().section(QLatin1Char('|'), 0, -2);
    holding = {301};

    EXPECT_EQ(jump("F_CNTCTID", text("C7"), "ClsContact"), 0);
    EXPECT_EQ(selected(), QStringLiteral("Contacts/Activities"));
    EXPECT_EQ(threadPanels(), before + QStringLiteral("|Accounts:Acme|Contacts"));
    const PendingThreadJump& pending = jumper->threads().pending();
    ASSERT_TRUE(pending.source);
    const toolbar::HistoryPlace& place = pending.source->place;
    EXPECT_EQ(place.titleColumnName, QStringLiteral("Accounts"));
    EXPECT_EQ(place.listColumnName, QStringLiteral("Contacts"));
    EXPECT_EQ(place.recordId1, toolbar::RecordKey(text("A1")));
    EXPECT_EQ(place.recordId2, toolbar::RecordKey(text("C7")));
    // The table row of this place names no third controller, so its key is Null and not an empty
    // value.
    EXPECT_EQ(place.recordId3, toolbar::RecordKey(Variant::null()));
    EXPECT_EQ(place.stat, 2);
    EXPECT_EQ(place.queryName, QStringLiteral("North"));
    ASSERT_TRUE(place.queries1 && place.queries2);
    EXPECT_EQ(place.queries1->item(1).value()->fieldValue, text("Ac*"));
    EXPECT_EQ(place.queries2->item(1).value()->fieldValue, text("Sm*"));
    EXPECT_EQ(pending.target.place.titleColumnName, QStringLiteral("Contacts"));
    EXPECT_TRUE(pending.target.place.listColumnName.isEmpty());

    // Back through the source panel: the account tab on the same account, scope and query; the
    // clicked panel becomes the tail.
    log.clear();
    // Panels are numbered from 1, with the target last, so the count less one is the source panel.
    window->barThreads()->clickPanel(window->barThreads()->panelCount() - 1);
    EXPECT_EQ(selected(), QStringLiteral("Accounts/Contacts"));
    // The order is part of the check: the account opens first, since the contact list belongs to
    // it.
    EXPECT_EQ(log.filter(QStringLiteral(" open ")),
              (QStringList{QStringLiteral("ClsAccount open 2 id=A1"), QStringLiteral("ClsContact open 5 id=C7")}));
    // Compares shared pointers, not contents: the navigation state must hold the very criteria
    // objects the recorder stored.
    EXPECT_EQ(nav().HistoryQueries1, place.queries1);
    EXPECT_EQ(nav().HistoryQueries2, place.queries2);
    EXPECT_EQ(nav().LastNavigationKind, NavThread);
    // The target panel behind the clicked one is gone, so the bar ends with the place the user is
    // now in.
    EXPECT_EQ(threadPanels(), before + QStringLiteral("|Accounts:Acme"));
    EXPECT_TRUE(window->barThreads()->panelInset(window->barThreads()->panelCount()));
}

// Two sources that record less. Accounts/Attachments has no thread columns, so only the target is
// added; an account list without rows has a place, but no field values for its caption, which
// leaves the bare title.
TEST_F(JumpTest, SourcesOutsideTheTableOrWithoutRowsGiveShorterPanels)
{
    // Not in the table: only the target panel replaces the last one.
    openAt("Accounts", "Attachments");
    const QString before = threadPanels().section(QLatin1Char('|'), 0, -2);
    holding = {301};
    EXPECT_EQ(jump("F_CNTCTID", text("C7"), "ClsContact"), 0);
    EXPECT_EQ(threadPanels(), before + QStringLiteral("|Contacts"));

    // No rows: the title alone.
    fillSource(*ctl("ClsAccount").source, {QStringLiteral("F_ACCSNAME")}, {});
    openAt("Accounts", "MyAccounts", "ClsAccount", 1);
    EXPECT_EQ(jump("F_CNTCTID", text("C7"), "ClsContact"), 0);
    EXPECT_EQ(threadPanels().section(QLatin1Char('|'), -2), QStringLiteral("Accounts|Contacts"));
}

TEST_F(JumpTest, ThreadBarAndNoRecordPageInBothLanguages)
{
    const QString out = QDir(QStringLiteral(QUORVEL_SCREENSHOT_DIR)).filePath(QStringLiteral("jump"));
    QDir().mkpath(QDir(QStringLiteral(QUORVEL_SCREENSHOT_DIR)).path());
    // Here text names the namespace, not the helper function above; a name in front of :: is
    // looked up among namespaces and types only, so the two do not clash.
    for (const auto& [language, suffix] : {std::pair{text::Language::English, "en"}, std::pair{text::Language::Chinese, "zh"}}) {
        // The override has to be set before SetUp builds the window, whose captions are then made
        // in that language. Running TearDown and SetUp by hand keeps them paired, as gtest's own
        // TearDown closes the last round.
        text::setLanguageOverride(language);
        TearDown();
        SetUp();
        window->show();
        openAt("Contacts", "MyContacts", "ClsContact", 1);
        // The fixture object is the same in both rounds, so holding keeps its former value and is
        // set for each jump: with the account for the first picture, empty for the no-record page.
        holding = {201};
        EXPECT_EQ(jump("F_ACCID", text("A1"), "ClsContact"), 0);
        // Lets pending layout and paint events run, so that the picture shows the state after the
        // jump.
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(out + QStringLiteral("-thread-") + QString::fromLatin1(suffix) + QStringLiteral(".png")));
        const QString contacts = window->columns().getDisplayTitleName(QStringLiteral("Contacts"));
        EXPECT_EQ(threadPanels().section(QLatin1Char('|'), -2),
                  contacts + QStringLiteral(":SmithJohn|") + window->columns().getDisplayTitleName(QStringLiteral("Accounts")));

        openAt("Contacts", "MyContacts", "ClsContact", 1);
        holding.clear();
        EXPECT_EQ(jump("F_ACCID", text("A1"), "ClsContact"), 0);
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(out + QStringLiteral("-norecord-") + QString::fromLatin1(suffix) + QStringLiteral(".png")));
        EXPECT_EQ(ScreenProtocol::noAuthPage()->lblNoAuth()->text(),
                  language == text::Language::Chinese ? QStringLiteral("对不起！没有找到该记录或您没有足够的权限！")
                                                      : QStringLiteral("Sorry! No record can be found or you have no enought authority!"));
    }
    // The override is global to the process and would otherwise carry over into later tests.
    text::setLanguageOverride(std::nullopt);
}

// Checks the table itself, without a window. A search step reads as the list, the right it needs
// and the scope to open: {701, {31, 1}, 1} is the contract search that logs "read 701" and opens
// the controller in scope 1.
TEST(JumpTableTest, RecordRulesPairOpenScopesAndSearchesByTheSameRights)
{
    const JumpRule* activity = JumpTable::find(QStringLiteral("F_ACTID"));
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->openScopes.at(1), (JumpOpenScope{2, {4, 6}}));
    EXPECT_EQ(activity->searches.at(3), (JumpSearchStep{404, {4, 3}, 4}));
    // Key names are matched with case, so the lower-case form finds no rule and would count as an
    // unknown column.
    EXPECT_EQ(JumpTable::find(QStringLiteral("f_accid")), nullptr);
    // Pointer equality shows that both names lead to one rule, so a change to it holds for either.
    EXPECT_EQ(JumpTable::find(QStringLiteral("ACC_ID")), JumpTable::find(QStringLiteral("F_ACCID")));
    const JumpRule* hotel = JumpTable::find(QStringLiteral("F_EPITYPEIDX"));
    ASSERT_NE(hotel, nullptr);
    // A hotel jump first has to find the expense report, so it must walk the same lists under the
    // same rights as a jump to the report itself.
    EXPECT_EQ(hotel->searches, JumpTable::find(QStringLiteral("F_EPID"))->searches);
    // A contract (one just made from a quotation, whose list has no contract column) is found by the
    // caller's key in the contract lists the user may read, and opens on its products.
    const JumpRule* contract = JumpTable::find(QStringLiteral("F_SCID"));
    ASSERT_NE(contract, nullptr);
    EXPECT_TRUE(contract->keyFromCaller);
    EXPECT_EQ(contract->controller, QStringLiteral("ClsContract"));
    EXPECT_EQ(contract->targetList, QStringLiteral("ProductsList"));
    EXPECT_EQ(contract->searches.at(0), (JumpSearchStep{701, {31, 1}, 1}));
}

} // namespace
} // namespace qv::screens::test
