// The title collection read from a title table and built by hand, and the user-command collection
// with its CommandChange event.
#include "sheettestsupport.h"

#include "clssheetstitles.h"
#include "clssheetsusercommands.h"

#include <gtest/gtest.h>

using namespace sheettest;
using qv::sheets::ClsSheetsTitles;
using qv::sheets::ClsSheetsUserCommands;

namespace {

// Three of the four rows belong to the "Account" set, because the key is matched without regard to
// case and "account" counts too. The "Contact" row sits between them, so a reader that stopped at
// the first foreign row would miss F_CREATED and F_NOTE.
qv::Recordset accountTitles()
{
    qv::Recordset table = titleTable();
    // The first row supplies the set's caption as well as its own title. Its MultiLine cell is a
    // Boolean and its DisplayCommand cell the number -1, and both are expected to read as true.
    addTitleRow(table, QStringLiteral("Account"), text("F_ACCNAME"),
                {{QStringLiteral("EnglishDisplayColumnName"), text("Account")},
                 {QStringLiteral("ChineseDisplayColumnName"), text("客户")},
                 {QStringLiteral("EnglishDisplayName"), text("Account Name")},
                 {QStringLiteral("ChineseDisplayName"), text("客户名称")},
                 {QStringLiteral("EnglishDecription"), text("The account's name")},
                 {QStringLiteral("MultiLine"), qv::Variant::fromBoolean(true)},
                 {QStringLiteral("DisplayCommand"), qv::Variant::fromLong(-1)}});
    addTitleRow(table, QStringLiteral("Contact"), text("F_CONNAME"),
                {{QStringLiteral("EnglishDisplayName"), text("Contact Name")}});
    addTitleRow(table, QStringLiteral("Account"), text("F_CREATED"),
                {{QStringLiteral("EnglishDisplayName"), text("Created")},
                 {QStringLiteral("DisplayFormat"), text("yyyy-mm-dd")}});
    // A null display name leaves the title's default.
    addTitleRow(table, QStringLiteral("account"), text("F_NOTE"));
    return table;
}

} // namespace

TEST(SheetTitles, ReadsTheRowsOfItsSetInOrderWithoutTouchingTheSharedRecordset)
{
    RecordedBoxes boxes;
    const qv::Recordset table = accountTitles();
    // A copy taken before the load, so that the whole table can be compared afterwards. The
    // position is kept separately, since reading rows could move it.
    const qv::Recordset before = table;
    const int position = table.absolutePosition();
    ClsSheetsTitles titles;

    // The return value is true on failure and false on success, here and for Remove and Clear of
    // this collection.
    EXPECT_FALSE(titles.ReadTitlesInformation(table, QStringLiteral("Account")));

    EXPECT_TRUE(boxes.records().isEmpty());
    EXPECT_EQ(table, before);
    EXPECT_EQ(table.absolutePosition(), position);
    EXPECT_EQ(titles.CaptionName.toString().value(), QStringLiteral("Account"));
    // Table rows 1, 3 and 4 become items 1, 2 and 3. The ASSERT stops the test before the look-ups
    // below dereference an item that is not there.
    ASSERT_EQ(titles.Count(), 3);
    const auto name = titles.Item(qv::Variant::fromLong(1));
    EXPECT_EQ(name->Name, QStringLiteral("F_ACCNAME"));
    EXPECT_EQ(name->DisplayName, QStringLiteral("Account Name"));
    EXPECT_EQ(name->Description, QStringLiteral("The account's name"));
    EXPECT_TRUE(name->MultiLine);
    EXPECT_TRUE(name->DisplayCommand);
    EXPECT_EQ(titles.Item(text("f_created"))->DisplayFormat, QStringLiteral("yyyy-mm-dd"));
    const auto note = titles.Item(text("F_NOTE"));
    // QString() compares equal to any empty string, so this holds whether the default is null or
    // merely empty.
    EXPECT_EQ(note->DisplayName, QString());
    EXPECT_FALSE(note->MultiLine);
}

TEST(SheetTitles, ReadsTheChineseColumnsInChinese)
{
    // The override must be in place before the read, which picks the column by language. Its
    // destructor sets English rather than the previous language, so such scopes should not be
    // nested.
    LanguageScope chinese(qv::text::Language::Chinese);
    RecordedBoxes boxes;
    ClsSheetsTitles titles;
    EXPECT_FALSE(titles.ReadTitlesInformation(accountTitles(), QStringLiteral("Account")));
    EXPECT_EQ(titles.CaptionName.toString().value(), QStringLiteral("客户"));
    EXPECT_EQ(titles.Item(text("F_ACCNAME"))->DisplayName, QStringLiteral("客户名称"));
}

TEST(SheetTitles, ASetWithoutRowsIsReportedAndKeepsTheTitlesAndCaption)
{
    RecordedBoxes boxes;
    ClsSheetsTitles titles;
    // A successful first load gives the failing one something to preserve: three titles and the
    // caption "Account".
    ASSERT_FALSE(titles.ReadTitlesInformation(accountTitles(), QStringLiteral("Account")));

    EXPECT_TRUE(titles.ReadTitlesInformation(accountTitles(), QStringLiteral("Xyz")));

    // The size is asserted first because first() must not be called on an empty list.
    ASSERT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records().first().request.text, QStringLiteral("'Xyz' recordset is null."));
    EXPECT_EQ(boxes.records().first().request.buttons, qv::ui::MessageButtons::Ok);
    EXPECT_EQ(titles.Count(), 3);
    EXPECT_EQ(titles.CaptionName.toString().value(), QStringLiteral("Account"));
}

TEST(SheetTitles, ARepeatedNameIsReportedAndSkippedWholeAndTheLoadGoesOn)
{
    RecordedBoxes boxes;
    qv::Recordset table = titleTable();
    addTitleRow(table, QStringLiteral("Account"), text("F_A"), {{QStringLiteral("EnglishDisplayName"), text("First")}});
    // "f_a" collides with "F_A" because names are compared without case. Its display name "Again"
    // must not reach the item already stored.
    addTitleRow(table, QStringLiteral("Account"), text("f_a"), {{QStringLiteral("EnglishDisplayName"), text("Again")}});
    addTitleRow(table, QStringLiteral("Account"), text("F_B"), {{QStringLiteral("EnglishDisplayName"), text("Second")}});
    ClsSheetsTitles titles;

    // A repeated name does not count as a failure of the load: the result is still false, although
    // a message was recorded.
    EXPECT_FALSE(titles.ReadTitlesInformation(table, QStringLiteral("Account")));

    ASSERT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records().first().request.title, QStringLiteral("Add"));
    // Only the start of the text is checked, up to the line break after the number. The title
    // "Add" shows which step reported it.
    EXPECT_TRUE(boxes.records().first().request.text.startsWith(QStringLiteral("Error:457\r\n")));
    EXPECT_EQ(boxes.records().first().request.icon, qv::ui::MessageIcon::Critical);
    ASSERT_EQ(titles.Count(), 2);
    EXPECT_EQ(titles.Item(text("F_A"))->DisplayName, QStringLiteral("First"));
    EXPECT_EQ(titles.Item(text("F_B"))->DisplayName, QStringLiteral("Second"));
}

TEST(SheetTitles, AFailingRowEndsTheLoadWithTheEarlierRowsKept)
{
    // One failing second row: the label for the trace, the value of its Name column and any
    // further cells.
    struct Row {
        const char* name;
        qv::Variant titleName;
        Cells cells;
    };
    // A Null cannot serve as the title's name, and "perhaps" does not convert to a Boolean.
    const QList<Row> cases = {
        {"null name", qv::Variant::null(), {}},
        {"multi-line not a Boolean", text("F_X"), {{QStringLiteral("MultiLine"), text("perhaps")}}},
    };
    for (const Row& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes, table and titles are created anew for each case, so the count of one message
        // below never includes an earlier case.
        RecordedBoxes boxes;
        qv::Recordset table = titleTable();
        addTitleRow(table, QStringLiteral("Account"), text("F_GOOD"));
        addTitleRow(table, QStringLiteral("Account"), c.titleName, c.cells);
        addTitleRow(table, QStringLiteral("Account"), text("F_LATER"));
        ClsSheetsTitles titles;

        EXPECT_TRUE(titles.ReadTitlesInformation(table, QStringLiteral("Account")));

        ASSERT_EQ(boxes.records().size(), 1);
        EXPECT_EQ(boxes.records().first().request.title, QStringLiteral("ReadTitlesInformation"));
        // The good row before the failure stays and the one after it is never reached. The count
        // is not checked, so the test leaves open whether F_X itself remains.
        EXPECT_NE(titles.Item(text("F_GOOD")), nullptr);
        EXPECT_EQ(titles.Item(text("F_LATER")), nullptr);
    }
}

TEST(SheetTitles, AFurtherConditionNarrowsTheSetAndIsNeverRunAsText)
{
    RecordedBoxes boxes;
    ClsSheetsTitles titles;
    // Of the three "Account" rows only F_CREATED has this format. It becomes item 1, since
    // positions count the loaded titles and not the table's rows.
    EXPECT_FALSE(titles.ReadTitlesInformation(accountTitles(), QStringLiteral("Account"),
                                              QStringLiteral("DisplayFormat = 'yyyy-mm-dd'")));
    ASSERT_EQ(titles.Count(), 1);
    EXPECT_EQ(titles.Item(qv::Variant::fromLong(1))->Name, QStringLiteral("F_CREATED"));

    // A condition that tries to widen the set is refused as a whole.
    EXPECT_TRUE(titles.ReadTitlesInformation(accountTitles(), QStringLiteral("Account"),
                                             QStringLiteral("Name = 'x' or 1 = 1")));
    // The first load recorded nothing, so the single message belongs to the refused condition. The
    // count of 1 below is the title from that first load.
    ASSERT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records().first().request.title, QStringLiteral("ReadTitlesInformation"));
    EXPECT_EQ(titles.Count(), 1);
}

TEST(SheetTitles, ByHandLookUpsAndTheirMessages)
{
    RecordedBoxes boxes;
    ClsSheetsTitles titles;
    titles.Add(QStringLiteral("F_ACCNAME"))->DisplayName = QStringLiteral("Account Name");
    // An item added without a key can still be reached by position, here 2, after F_ACCNAME.
    const auto unkeyed = titles.Add();
    ASSERT_NE(unkeyed, nullptr);
    EXPECT_EQ(titles.Item(qv::Variant::fromLong(2)), unkeyed);
    EXPECT_EQ(titles.Item(text("")), nullptr);
    EXPECT_EQ(titles.Item(text("F_NONE")), nullptr);
    // Item answers a miss with a null pointer and no message, whereas the two GetField look-ups
    // below return an empty string and record a box each.
    EXPECT_TRUE(boxes.records().isEmpty());

    // The two look-ups run in opposite directions, from name to display name and back, and both
    // ignore case.
    EXPECT_EQ(titles.GetFieldDisplayName(QStringLiteral("f_accname")), QStringLiteral("Account Name"));
    EXPECT_EQ(titles.GetFieldName(QStringLiteral("ACCOUNT NAME")), QStringLiteral("F_ACCNAME"));
    EXPECT_EQ(titles.GetFieldDisplayName(QStringLiteral("F_NONE")), QString());
    EXPECT_EQ(titles.GetFieldName(QStringLiteral("Nobody")), QString());
    ASSERT_EQ(boxes.records().size(), 2);
    EXPECT_EQ(boxes.records().at(0).request.title, QStringLiteral("GetFieldDisplayName"));
    EXPECT_EQ(boxes.records().at(0).request.text, QStringLiteral("It doesn't find 'F_NONE'!"));
    EXPECT_EQ(boxes.records().at(1).request.title, QStringLiteral("GetFieldName"));
    EXPECT_EQ(boxes.records().at(1).request.text, QStringLiteral("It doesn't find 'Nobody'!"));

    // Emptied so that the next count covers Remove alone and not the two messages above.
    boxes.clear();
    EXPECT_TRUE(titles.Remove(text("F_NONE")));
    ASSERT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records().first().request.title, QStringLiteral("Remove"));
    EXPECT_FALSE(titles.Remove(text("F_ACCNAME")));
    titles.CaptionName = text("Kept");
    // The unkeyed item is still present at this point, so Clear has something to remove. The
    // caption is not part of what it resets.
    EXPECT_FALSE(titles.Clear());
    EXPECT_EQ(titles.Count(), 0);
    EXPECT_EQ(titles.CaptionName.toString().value(), QStringLiteral("Kept"));
}

namespace {

// Counts the events, so a test can tell a change that was announced from a call that failed
// silently.
class CountChanges : public qv::sheets::ClsSheetsUserCommandsListener {
public:
    void CommandChange() override { ++changes; }
    int changes = 0;
};

} // namespace

TEST(SheetUserCommands, AddAndRemoveRaiseCommandChangeAndOnlyAddReportsItsFailure)
{
    RecordedBoxes boxes;
    ClsSheetsUserCommands commands;
    CountChanges listener;
    commands.addListener(&listener);

    const auto print = commands.Add(QStringLiteral("Print"), QStringLiteral("&Print"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->DisplayName(), QStringLiteral("&Print"));
    EXPECT_EQ(listener.changes, 1);

    // The key differs from "Print" only in case, so it is a duplicate: the result is null, one box
    // is recorded and no event is raised.
    EXPECT_EQ(commands.Add(QStringLiteral("PRINT"), QStringLiteral("Again")), nullptr);
    ASSERT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records().first().request.title, QStringLiteral("Add"));
    // Here the number and the description follow each other directly, unlike the title
    // collection's message, which has a line break after the number.
    EXPECT_EQ(boxes.records().first().request.text,
              QStringLiteral("Error:457This key is already associated with an element of this collection"));
    EXPECT_EQ(listener.changes, 1);

    // These failures are carried by the returned result alone. With one command present, position
    // 2 is past the end, and neither the box count nor the event count moves.
    EXPECT_FALSE(commands.Remove(text("Mail")).ok());
    EXPECT_FALSE(commands.Item(text("Mail")).ok());
    EXPECT_FALSE(commands.Item(qv::Variant::fromLong(2)).ok());
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(boxes.records().size(), 1);

    EXPECT_EQ(commands.Item(qv::Variant::fromLong(1)).value(), print);
    EXPECT_TRUE(commands.Remove(text("print")).ok());
    // One event from the successful Add and one from this Remove make 2.
    EXPECT_EQ(listener.changes, 2);
    EXPECT_EQ(commands.Count(), 0);
    // Locals are destroyed in reverse order, so the listener goes before the collection. Removing
    // it first keeps the collection from being left with a pointer to a dead object.
    commands.removeListener(&listener);
}
