// The item tree: its selection rules and events, and reading it from the local tables.
#include "appearancefields.h"
#include "clsitem.h"
#include "eventlog.h"
#include "treefixture.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

namespace qv::appearance {
namespace {

using testing::EventLog;

TEST(ClsItem, SelectionRulesAndEventsInAttachOrder)
{
    ClsItem tree;
    QStringList all;
    // Both logs also append to all, so its line order shows which listener heard an event first;
    // each keeps its own copy in lines, which the last check counts.
    EventLog first(QStringLiteral("1:"), &all);
    EventLog second(QStringLiteral("2:"), &all);
    tree.attach(&first);
    tree.attach(&second);
    tree.attach(&first); // once only

    tree.SelectItem(QStringLiteral("ColorCaption")); // no main item yet: nothing
    tree.SelectMainItem(QString());
    // The tree is empty, yet this name is accepted and announced: selecting does not look the name
    // up. The empty name before it is dropped without an event.
    tree.SelectMainItem(QStringLiteral("NotInTree"));
    tree.SelectItem(QString());
    tree.SelectItem(QStringLiteral("ColorCaption"));
    // A change needs a name but not a selection: FontSizeGrid and FontBoldList below are announced
    // while ColorCaption stays the selected item.
    tree.ChangeItemValue(QString(), qv::Variant::fromLong(1));
    tree.ChangeItemValue(QStringLiteral("ColorCaption"), qv::Variant::fromLong(255));
    // Currency counts in ten-thousandths, so 82500 reaches the listeners as the text 8.25. They
    // get text for the other types too: 255 for the long, True for the boolean.
    tree.ChangeItemValue(QStringLiteral("FontSizeGrid"), qv::Variant::fromCurrency(qv::Currency::fromScaled(82500)));
    tree.ChangeItemValue(QStringLiteral("FontBoldList"), qv::Variant::fromBoolean(true));
    // Unlike the selections and value changes, a rename is passed on even when both names are
    // empty.
    tree.ChangeItemName(QString(), QString());
    tree.InitItem();
    tree.Refresh();

    // An event reaches both listeners before the next one begins. Although attached twice, first
    // has one line per event.
    const QStringList expected = {
        QStringLiteral("1:SelectMainItem(NotInTree)"), QStringLiteral("2:SelectMainItem(NotInTree)"),
        QStringLiteral("1:SelectItem(ColorCaption)"), QStringLiteral("2:SelectItem(ColorCaption)"),
        QStringLiteral("1:ChangeItemValue(ColorCaption,255)"), QStringLiteral("2:ChangeItemValue(ColorCaption,255)"),
        QStringLiteral("1:ChangeItemValue(FontSizeGrid,8.25)"), QStringLiteral("2:ChangeItemValue(FontSizeGrid,8.25)"),
        QStringLiteral("1:ChangeItemValue(FontBoldList,True)"), QStringLiteral("2:ChangeItemValue(FontBoldList,True)"),
        QStringLiteral("1:ChangeItemName(,)"), QStringLiteral("2:ChangeItemName(,)"),
        QStringLiteral("1:InitItems"), QStringLiteral("2:InitItems"),
        QStringLiteral("1:Refresh"), QStringLiteral("2:Refresh"),
    };
    EXPECT_EQ(all, expected);
    EXPECT_EQ(tree.GetMainItem(), QStringLiteral("NotInTree"));
    EXPECT_EQ(tree.GetItem(), QStringLiteral("ColorCaption"));
    // second has heard eight events by now: one main item, one item, three values, one name,
    // InitItems and Refresh. Hearing the InitItem after the detach would make nine.
    tree.detach(&second);
    tree.InitItem();
    EXPECT_EQ(second.lines.size(), 8);
}

// The two levels treat a taken name differently: the tree's Add answers null and leaves the count
// alone, while a main item's Add answers an error result. Both take the display name first and the
// name second, and both compare names without regard to case.
TEST(ClsItem, AddSkipsATakenMainItemButAnItemNameTakenIsAnError)
{
    ClsItem tree;
    ASSERT_NE(tree.Add(QStringLiteral("Grid"), QStringLiteral("Grid")), nullptr);
    EXPECT_EQ(tree.Add(QStringLiteral("Grid 2"), QStringLiteral("GRID")), nullptr);
    EXPECT_EQ(tree.Count(), 1);
    const ClsItem::Entry grid = tree.Item(qv::Variant::fromString(QStringLiteral("grid"))).value();
    ASSERT_TRUE(grid->Add(QStringLiteral("Title"), QStringLiteral("ColorTitleGrid")).ok());
    EXPECT_EQ(grid->Add(QStringLiteral("Title"), QStringLiteral("colortitlegrid")).error().number, 457u);
    // A position past the single main item and an item name that is not there give the same error
    // number, 5.
    EXPECT_EQ(tree.Item(qv::Variant::fromLong(2)).error().number, 5u);
    EXPECT_EQ(grid->Remove(qv::Variant::fromString(QStringLiteral("nothing"))).error().number, 5u);
}

// One script for the local tables and what reading it must leave behind. failed is compared with
// the answer of ReadItemsInfor, where true means that the read failed, and boxes with the number
// of message boxes recorded.
struct ReadCase {
    const char* name;
    const char* sql;
    bool failed;
    // Each part is Name/DisplayName, as describe writes it. A main item without items still ends
    // in a colon and a blank.
    QStringList tree; // "Main: item, item"
    int boxes;
};

// Flattens the tree to one line per main item, in enumeration order, so that one comparison covers
// names, display names, nesting and order.
QStringList describe(const ClsItem& tree)
{
    QStringList out;
    for (const ClsItem::Entry& main : tree.NewEnum()) {
        QStringList items;
        for (const ClsMainItems::Entry& item : main->NewEnum())
            items.append(item->Name + QLatin1Char('/') + item->DisplayName);
        out.append(main->Name + QLatin1Char('/') + main->DisplayName + QStringLiteral(": ") + items.join(QStringLiteral(", ")));
    }
    return out;
}

TEST(ClsItem, ReadItemsInforCases)
{
    const char* tables = "CREATE TABLE ScreenMainItems (Name TEXT, EnglishName TEXT, ChineseName TEXT);"
                         "CREATE TABLE ScreenItems (MainItemID INTEGER, PropertyName TEXT, EnglishName TEXT, ChineseName TEXT);";
    // MainItemID counts the main items that entered the tree, not the table rows. In the shift
    // case GRID is skipped, so Sheet, third in the table, is main item 2 and gets
    // ColorActiveSheet, while the row for 3 ends up nowhere and raises no error. In the duplicate
    // item case Sheet is already there but empty, because the main items are read before the
    // items.
    const ReadCase cases[] = {
        // Without ScreenItems at all: an empty main table never asks for items.
        {"empty", "CREATE TABLE ScreenMainItems (Name TEXT, EnglishName TEXT, ChineseName TEXT);", false, {}, 0},
        {"main item without items",
         "INSERT INTO ScreenMainItems VALUES ('Grid','Grid','表格'),('Sheet','Sheet','记录表');"
         "INSERT INTO ScreenItems VALUES (2,'ColorBackgroundSheet','Back','背景');",
         false, {QStringLiteral("Grid/Grid: "), QStringLiteral("Sheet/Sheet: ColorBackgroundSheet/Back")}, 0},
        {"duplicate main item skipped, later ones shift",
         "INSERT INTO ScreenMainItems VALUES ('Grid','Grid','g'),('GRID','Grid again','g2'),('Sheet','Sheet','s');"
         "INSERT INTO ScreenItems VALUES (1,'ColorTitleGrid','Title','t'),(2,'ColorActiveSheet','Active','a'),"
         "(3,'ColorBackgroundSheet','Back','b');",
         false, {QStringLiteral("Grid/Grid: ColorTitleGrid/Title"), QStringLiteral("Sheet/Sheet: ColorActiveSheet/Active")}, 0},
        {"duplicate item name fails and keeps what was read",
         "INSERT INTO ScreenMainItems VALUES ('Grid','Grid','g'),('Sheet','Sheet','s');"
         "INSERT INTO ScreenItems VALUES (1,'ColorTitleGrid','Title','t'),(1,'ColorTitleGrid','Again','t'),"
         "(2,'ColorActiveSheet','Active','a');",
         true, {QStringLiteral("Grid/Grid: ColorTitleGrid/Title"), QStringLiteral("Sheet/Sheet: ")}, 1},
        {"null display name fails",
         "INSERT INTO ScreenMainItems VALUES ('Grid',NULL,'g');", true, {}, 1},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // A script that starts with CREATE brings its own tables; the others get both tables put
        // in front. That is how the first case runs without ScreenItems.
        const bool full = QString::fromLatin1(c.sql).startsWith(QLatin1String("CREATE"));
        const QString path = testing::makeDatabase(dir, full ? QString::fromUtf8(c.sql) : QString::fromUtf8(tables) + QString::fromUtf8(c.sql));
        ASSERT_FALSE(path.isEmpty());
        auto port = std::make_shared<qv::ui::RecordingMessageBoxPort>();
        const qv::ui::ScopedMessageBoxPort scoped(port);
        // The expected display names are those of the EnglishName column, so the language must not
        // depend on the machine.
        qv::text::setLanguageOverride(qv::text::Language::English);
        ClsItem tree;
        EXPECT_EQ(tree.ReadItemsInfor(path), c.failed);
        EXPECT_EQ(describe(tree), c.tree);
        // Stops the test on a wrong count, so that first() below is not called on an empty list.
        ASSERT_EQ(port->records().size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(port->records().first().request.title, QStringLiteral("ReadItemsInfor"));
            EXPECT_EQ(port->records().first().request.icon, qv::ui::MessageIcon::Critical);
            EXPECT_TRUE(port->records().first().request.text.startsWith(QStringLiteral("Error"))) << port->records().first().request.text.toStdString();
            EXPECT_TRUE(port->records().first().request.text.contains(QStringLiteral("\r\n")));
        }
    }
    // The override outlives the loop, so it is cleared for the tests that follow.
    qv::text::setLanguageOverride(std::nullopt);
}

// Reads the database named by QUORVEL_LOCALDB_FILE instead of a fixture, so an item added, renamed
// or dropped there must go together with the field list and the counts below.
TEST(ClsItem, ShippedTreeNamesEveryFieldOnceInBothLanguages)
{
    auto port = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    const qv::ui::ScopedMessageBoxPort scoped(port);
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        qv::text::setLanguageOverride(language);
        ClsItem tree;
        ASSERT_FALSE(tree.ReadItemsInfor(QStringLiteral(QUORVEL_LOCALDB_FILE)));
        QStringList names;
        QStringList mains;
        for (const ClsItem::Entry& main : tree.NewEnum()) {
            mains.append(main->Name);
            EXPECT_FALSE(main->DisplayName.isEmpty());
            for (const ClsMainItems::Entry& item : main->NewEnum()) {
                names.append(item->Name);
                EXPECT_NE(findAppearanceField(item->Name), nullptr) << item->Name.toStdString();
                // Chinese characters lie above U+2E80 and Latin letters below, so the first
                // character tells which language was read: 表 is U+8868, G is U+0047.
                EXPECT_EQ(item->DisplayName.at(0).unicode() > 0x2E80, language == qv::text::Language::Chinese);
            }
        }
        for (const char* preview : {"Normal", "Grid", "Sheet", "Title", "List"})
            EXPECT_TRUE(mains.contains(QLatin1String(preview))) << preview;
        // The list spans all main items, so equal list and set sizes also rule out a name that
        // appears under two of them.
        EXPECT_EQ(names.size(), 45);
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 45);
    }
    EXPECT_TRUE(port->records().isEmpty());
    qv::text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::appearance
