// The engine's tables: key texts, the fixed hot keys, loading SysMainMenu into the menu and hot-key
// tables with their refusals of missing values, and the report items of the column-bar places.
#include "clshotkeys.h"
#include "clsmenuids.h"
#include "menufixture.h"
#include "menutableload.h"
#include "reportitems.h"

#include <gtest/gtest.h>

using namespace qv::menu;

namespace {

// hotKeyText joins the names of the set modifiers and the decimal key code with plus signs. The
// output order is fixed, whatever order the flags are combined in: ModShift | ModControl with 83
// gives "Shift+Ctrl+83", and a key without modifiers is the bare number.
TEST(HotKeyText, FollowsAltShiftCtrlOrderAndIgnoresTheWindowsKey)
{
    struct Case {
        const char* name;
        int modifiers;
        int key;
        const char* text;
    };
    // Each expected text is matched character for character. The last case sets two flags but
    // expects one name, so ModWin must be dropped without leaving a stray plus sign.
    const Case cases[] = {
        {"control Q", ModControl, 81, "Ctrl+81"},
        {"F5 alone", 0, 116, "116"},
        {"shift control S", ModShift | ModControl, 83, "Shift+Ctrl+83"},
        {"all three", ModAlt | ModShift | ModControl, 65, "Alt+Shift+Ctrl+65"},
        {"windows key adds nothing", ModWin | ModControl, 90, "Ctrl+90"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hotKeyText(c.modifiers, c.key), QString::fromLatin1(c.text)) << c.name;
}

// The lookup is a plain text match on the key text. With "Ctrl+81" entered twice, the earlier name
// answers; "ctrl+82" does not answer for "Ctrl+82", and blanks around the plus sign also miss. A
// miss gives an empty string, not an error.
TEST(HotKeyTable, FirstEntryOfAKeyTextWinsAndTextsMatchExactly)
{
    ClsHotKeys table;
    table.add(QStringLiteral("Mnu_First"), QStringLiteral("Ctrl+81"));
    table.add(QStringLiteral("Mnu_Second"), QStringLiteral("Ctrl+81"));
    table.add(QStringLiteral("Mnu_Lower"), QStringLiteral("ctrl+82"));
    EXPECT_EQ(table.menuNameOf(QStringLiteral("Ctrl+81")), QStringLiteral("Mnu_First"));
    EXPECT_EQ(table.menuNameOf(QStringLiteral("Ctrl+82")), QString());
    EXPECT_EQ(table.menuNameOf(QStringLiteral("Ctrl + 81")), QString());
}

// The order matters as much as the content, because the checks at the end pick entries by index.
TEST(FixedHotKeys, AreTheNineteenCombinationsInIdentifierOrder)
{
    const QStringList expected{"Ctrl+81", "Ctrl+86", "Ctrl+80", "Ctrl+89", "Ctrl+82", "116", "Ctrl+83",
                               "Ctrl+65", "120", "Ctrl+120", "Ctrl+90", "Ctrl+78", "Ctrl+69", "46",
                               "Ctrl+67", "Ctrl+66", "Ctrl+88", "Ctrl+68", "Ctrl+70"};
    QStringList texts;
    int id = 0;
    for (const FixedHotKey& key : fixedHotKeys()) {
        // Identifiers begin at 1 and rise by one, so the entry at index i has identifier i + 1. A
        // gap, a repeat or a swapped pair fails here.
        EXPECT_EQ(key.id, ++id);
        EXPECT_NE(keyCombinationOf(key).key(), Qt::Key_unknown) << key.id;
        texts << hotKeyText(key.modifiers, key.virtualKey);
    }
    EXPECT_EQ(texts, expected);
    // Indexes count from zero in the expected list: 5 is "116", 13 is "46" and 9 is "Ctrl+120".
    // The last check compares the whole combination, so it also proves that the control modifier
    // is carried over to Qt.
    EXPECT_EQ(keyCombinationOf(fixedHotKeys().at(5)).key(), Qt::Key_F5);
    EXPECT_EQ(keyCombinationOf(fixedHotKeys().at(13)).key(), Qt::Key_Delete);
    EXPECT_EQ(keyCombinationOf(fixedHotKeys().at(9)), QKeyCombination(Qt::ControlModifier, Qt::Key_F9));
}

// One database is read twice into separate tables. The flag selects the caption column, while
// names and identifiers are the keys by which either table is searched.
TEST(MenuTableLoad, ReadsEveryRowWithTheCaptionOfTheLanguage)
{
    auto db = test::menuDatabase();
    ASSERT_TRUE(db);
    ClsMenuIDs english;
    ASSERT_TRUE(loadMenuTable(*db, false, english).ok());
    ClsMenuIDs chinese;
    ASSERT_TRUE(loadMenuTable(*db, true, chinese).ok());
    EXPECT_EQ(english.count(), 26);
    const ClsMenuID* exit = english.byName(QStringLiteral("Mnu_Exit"));
    ASSERT_NE(exit, nullptr);
    // The whole entry is compared, so a value that the loader puts into the wrong field shows up
    // here and not only a wrong caption.
    EXPECT_EQ(*exit, (ClsMenuID{12, QStringLiteral("Mnu_Exit"), true, QStringLiteral("E&xit"), true, 1, 5}));
    EXPECT_EQ(chinese.byName(QStringLiteral("Mnu_Exit"))->MenuCaption, QStringLiteral("退出(&X)"));
    EXPECT_EQ(english.menuNameById(148), QStringLiteral("Mnu_MyAccounts"));
    // An unknown identifier yields an empty name.
    EXPECT_EQ(english.menuNameById(9999), QString());
}

// Row 1 is complete and row 2 lacks one value. The load must fail with the message for that value,
// yet leave row 1 in the table: there is no rollback, so a caller that gets an error still holds a
// partly filled table.
TEST(MenuTableLoad, StopsAtTheFirstMissingValueAndKeepsTheRowsBefore)
{
    struct Case {
        const char* name;
        const char* row;
        const char* english;
        const char* chinese;
    };
    // The values follow the column list of the INSERT below: identifier, name, Chinese caption,
    // English caption, parent, position. The caption case leaves out both captions, so that it
    // fails in either language.
    const Case cases[] = {
        {"name", "(2, NULL, '乙', 'B', 0, 1)", "Err: Some menu name is null! ", "错误：某个菜单名为空！"},
        {"caption", "(2, 'Mnu_B', NULL, NULL, 0, 1)", "Err: Some menu caption is null! ", "错误：某个菜单标题为空！"},
        {"parent", "(2, 'Mnu_B', '乙', 'B', NULL, 1)", "Err: Some superior menu id is null! ",
         "错误：某个菜单的上级菜单 ID 为空！"},
        {"position", "(2, 'Mnu_B', '乙', 'B', 0, NULL)", "Err: Some menu position is null! ", "错误：某个菜单位置为空！"},
    };
    for (const Case& c : cases) {
        for (const bool chinese : {false, true}) {
            auto db = test::menuDatabase(QStringLiteral(
                "INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameChinese, DisplayNameEnglish, ParentMenuID, MenuPosition)"
                " VALUES (1, 'Mnu_A', '甲', 'A', 0, 0), %1;").arg(QString::fromUtf8(c.row)), false);
            ASSERT_TRUE(db) << c.name;
            ClsMenuIDs table;
            const qv::Status loaded = loadMenuTable(*db, chinese, table);
            // An assertion, not an expectation, because the next lines read error(), which has
            // meaning only for a failed status.
            ASSERT_FALSE(loaded.ok()) << c.name;
            EXPECT_EQ(loaded.error().number, MenuErrorNumber) << c.name;
            EXPECT_EQ(loaded.error().source, QStringLiteral("SetMenuIDConnectionClass")) << c.name;
            EXPECT_EQ(loaded.error().description, QString::fromUtf8(chinese ? c.chinese : c.english)) << c.name;
            ASSERT_EQ(table.count(), 1) << c.name;
            // item() counts from 1, so item(1) is the first row loaded.
            EXPECT_EQ(table.item(1)->MenuName, QStringLiteral("Mnu_A")) << c.name;
        }
    }
}

// A missing identifier is treated differently from the other missing values: the row is skipped
// and the load goes on to succeed. The skipped row comes first and is otherwise complete for
// English, so the row after it proves that reading continued. Neither row has a Chinese caption,
// which an English load does not mind.
TEST(MenuTableLoad, PassesOverRowsWithoutIdentifier)
{
    auto db = test::menuDatabase(QStringLiteral(
        "INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameEnglish, ParentMenuID, MenuPosition) VALUES"
        " (NULL, 'Mnu_NoId', 'X', 0, 0), (1, 'Mnu_A', 'A', 0, 0);"), false);
    ASSERT_TRUE(db);
    ClsMenuIDs table;
    ASSERT_TRUE(loadMenuTable(*db, false, table).ok());
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.item(1)->MenuName, QStringLiteral("Mnu_A"));
}

// Entries keep the order in which the rows are read, which decides the winner when two items share
// a key text. The expected codes 80, 81, 69, 65 are visibly not sorted.
TEST(HotKeyLoad, ReadsKeyTextsInTableOrderAndRefusesAMissingName)
{
    auto db = test::menuDatabase();
    ASSERT_TRUE(db);
    ClsHotKeys keys;
    ASSERT_TRUE(loadHotKeyTable(*db, false, keys).ok());
    EXPECT_EQ(keys.entries(), (QList<ClsHotKey>{{"Mnu_Print", "Ctrl+80"}, {"Mnu_Exit", "Ctrl+81"},
                                                {"Mnu_SendEmail", "Ctrl+69"}, {"Mnu_AccountList", "Ctrl+65"}}));

    // The rows have no caption, parent or position, and still only the missing name is refused:
    // the hot-key loader does not need the other columns. It stops at row 2 and keeps row 1, as
    // the menu loader does.
    auto broken = test::menuDatabase(QStringLiteral(
        "INSERT INTO SysMainMenu (MenuID, MenuName, VK_HotKey) VALUES (1, 'Mnu_A', '46'), (2, NULL, 'Ctrl+81');"), false);
    ASSERT_TRUE(broken);
    ClsHotKeys partial;
    const qv::Status loaded = loadHotKeyTable(*broken, false, partial);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().source, QStringLiteral("SetHotKeyConnectionClass"));
    EXPECT_EQ(loaded.error().description, QStringLiteral("Err: Some menu name is null! "));
    EXPECT_EQ(partial.count(), 1);
}

// A place is a pair of title and list names. Some titles answer alike for whatever list is tried,
// as "Accounts" does with "AnyItem"; others depend on the list, as "Calendar" has one report for
// "Weekly" and none for "SharedMembers". An unmatched pair gives an empty list, and "accounts" in
// lower case is unmatched.
TEST(ReportItems, FollowTheColumnBarPlace)
{
    struct Case {
        const char* title;
        const char* list;
        QStringList reports;
    };
    const QStringList expenses{"Mnu_ExpenseReport", "Mnu_ExpenseByOpportunity", "Mnu_ExpenseByAccount",
                               "Mnu_ExpenseByCharge"};
    const Case cases[] = {
        {"", "", {}},
        {"Accounts", "AnyItem",
         {"Mnu_AccountList", "Mnu_AccountProfit", "Mnu_AccountAsset", "Mnu_ServiceSurvey", "Mnu_ServiceExpense",
          "Mnu_AccountCategory", "Mnu_ServiceCategory"}},
        {"Activities", "MyToDoList", {"Mnu_ActivityList", "Mnu_ActivityDetail"}},
        {"Calendar", "Weekly", {"Mnu_CalendarCurrentWeek"}},
        {"Calendar", "SharedMembers", {}},
        {"Expenses", "ExpenseReportDetail", expenses},
        {"Expenses", "HotelExpenses", {}},
        {"PriceLists", "Costing", {}},
        {"PriceLists", "Lists", {"Mnu_PriceByList"}},
        {"Products", "Products",
         {"Mnu_ProductByCity", "Mnu_ProductByProvince", "Mnu_ProductByAccount", "Mnu_ProductInventory",
          "Mnu_InventoryStatus", "Mnu_InventoryAvailability"}},
        {"PriceLists", "PriceListItems", {"Mnu_PriceByList"}},
        {"Contracts", "MyContracts", {"Mnu_ContractPrint", "Mnu_ContractPay", "Mnu_AgreementPrint"}},
        {"Contracts", "ProductsList", {"Mnu_ContractPrint", "Mnu_ContractPay", "Mnu_AgreementPrint"}},
        {"Contracts", "Payments", {"Mnu_ContractPrint", "Mnu_ContractPay", "Mnu_AgreementPrint"}},
        {"Contracts", "Attachments", {}},
        {"Quotes", "MyQuotes", {"Mnu_QuoteReport", "Mnu_QuoteDocument"}},
        {"Quotes", "QuotesDetail", {"Mnu_QuoteReport", "Mnu_QuoteDocument"}},
        {"accounts", "MyAccounts", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reportItemsOf(QString::fromLatin1(c.title), QString::fromLatin1(c.list)), c.reports)
            << c.title << "/" << c.list;
    // With 14 items the last index is 13, so the checks below cover the final two items.
    EXPECT_EQ(reportItemsOf(QStringLiteral("Opportunities"), QStringLiteral("MyOpportunities")).size(), 14);
    EXPECT_EQ(reportItemsOf(QStringLiteral("Opportunities"), QStringLiteral("MyOpportunities")).at(12),
              QStringLiteral("Mnu_SalesProfit"));
    EXPECT_EQ(reportItemsOf(QStringLiteral("Opportunities"), QStringLiteral("MyOpportunities")).last(),
              QStringLiteral("Mnu_OpportunityCategory"));
    EXPECT_EQ(reportItemsOf(QStringLiteral("Contacts"), QStringLiteral("MyContacts")).last(),
              QStringLiteral("Mnu_ContactCategory"));
    EXPECT_EQ(reportHidingOrder().size(), 47);
}

} // namespace
