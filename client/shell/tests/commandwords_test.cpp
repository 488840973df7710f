// The command vocabulary: menu names to words, report items, mail-merge items and the toolbar keys.
#include "commandwords.h"

#include "barmain.h"

#include <gtest/gtest.h>

using qv::shell::CommandWords;
using qv::shell::ReportOfMenu;

namespace {

struct WordCase {
    const char* menuName;
    const char* word;  // nullptr: not a command word
};

class MenuWordTest : public testing::TestWithParam<WordCase> {};

// A null word means the lookup must come back empty. In the other branch an empty result compares
// unequal to the expected string, so a lost mapping fails the check without being dereferenced.
TEST_P(MenuWordTest, MapsMenuNameExactly)
{
    const auto word = CommandWords::wordOfMenu(QString::fromLatin1(GetParam().menuName));
    if (GetParam().word)
        EXPECT_EQ(word, QString::fromLatin1(GetParam().word));
    else
        EXPECT_FALSE(word.has_value());
}

// "mnu_print" and the name with a trailing space show that matching neither ignores case nor
// trims. Mnu_Revenue80 is no word because reportOfMenu handles it. No name generator is given, so
// cases are numbered by position and inserting one shifts the later numbers.
INSTANTIATE_TEST_SUITE_P(Words, MenuWordTest,
                         testing::Values(WordCase{"Mnu_Clear", "Delete"}, WordCase{"Mnu_DeleteRecord", "Delete Record"},
                                         WordCase{"Mnu_SynchronizeCalendar", "Synchronize"},
                                         WordCase{"Mnu_AutoCorrespondence", "Auto Correspondence"},
                                         WordCase{"Mnu_MainToolBar", "Main ToolBar"},
                                         WordCase{"Mnu_HelpContent", "Help"}, WordCase{"Mnu_HelpAbout", "About"},
                                         WordCase{"mnu_print", nullptr}, WordCase{"Mnu_Print ", nullptr},
                                         WordCase{"Mnu_MyAccounts", nullptr}, WordCase{"Mnu_Revenue80", nullptr}));

TEST(CommandWordsTest, ReportItemsCarryTheirCodeAndGroup)
{
    // Both revenue items share code 17 and differ only in the group, "80" or "100"; the other
    // reports leave it empty. The parentheses around the braced value keep the macro from
    // splitting it at its comma.
    EXPECT_EQ(CommandWords::reportOfMenu(QStringLiteral("Mnu_Revenue80")), (ReportOfMenu{17, QStringLiteral("80")}));
    EXPECT_EQ(CommandWords::reportOfMenu(QStringLiteral("Mnu_Revenue100")), (ReportOfMenu{17, QStringLiteral("100")}));
    EXPECT_EQ(CommandWords::reportOfMenu(QStringLiteral("Mnu_OpportunityBySalesTeam")), (ReportOfMenu{19, {}}));
    EXPECT_EQ(CommandWords::reportOfMenu(QStringLiteral("Mnu_ExpenseByCharge")), (ReportOfMenu{154, {}}));
    EXPECT_FALSE(CommandWords::reportOfMenu(QStringLiteral("Mnu_Print")).has_value());
}

TEST(CommandWordsTest, GroupsDoNotOverlap)
{
    EXPECT_TRUE(CommandWords::isCorrespondenceMenu(QStringLiteral("Mnu_EditCorrespondenceTemplate")));
    EXPECT_FALSE(CommandWords::isCorrespondenceMenu(QStringLiteral("Mnu_printforAllRecipients")));
    // Neither lookup may claim these mail-merge names. The lowercase "print" above is a different
    // name, since case counts here too.
    for (const char* name : {"Mnu_PrintforAllRecipients", "Mnu_FaxforCurrentRecipients"}) {
        EXPECT_FALSE(CommandWords::wordOfMenu(QString::fromLatin1(name)).has_value()) << name;
        EXPECT_FALSE(CommandWords::reportOfMenu(QString::fromLatin1(name)).has_value()) << name;
    }
}

TEST(CommandWordsTest, ToolbarKeysAreTheButtonsOfTheClientsToolbar)
{
    QStringList keys;
    const qv::toolbar::BarMain bar(qv::toolbar::BarMain::ButtonSet::Client);
    for (const auto& button : bar.buttons()) {
        // Gaps are entries in the button list too, but they have no command to match.
        if (!button.gap)
            keys << button.key;
    }
    QStringList words = CommandWords::toolbarKeys();
    // Both lists are sorted because list equality depends on order and only the contents matter
    // here. Duplicates still count: a key listed twice on one side makes the lists differ.
    keys.sort();
    words.sort();
    EXPECT_EQ(keys, words);
    // The fixed size catches a change made to both lists at once, so adding a button means
    // updating this number as well.
    EXPECT_EQ(CommandWords::toolbarKeys().size(), 22);
}

TEST(CommandWordsTest, ThreadPopupFollowsTheGroupExactly)
{
    // Menu names can't be built by prefixing the group: "Contracts" loses its s and "RecycleBin"
    // gets a small b. A group in the wrong case or without a popup gives an empty string.
    EXPECT_EQ(CommandWords::threadPopupMenu(QStringLiteral("Contracts")), QStringLiteral("Mnu_Contract"));
    EXPECT_EQ(CommandWords::threadPopupMenu(QStringLiteral("RecycleBin")), QStringLiteral("Mnu_Recyclebin"));
    EXPECT_EQ(CommandWords::threadPopupMenu(QStringLiteral("accounts")), QString());
    EXPECT_EQ(CommandWords::threadPopupMenu(QStringLiteral("Reports")), QString());
}

} // namespace
