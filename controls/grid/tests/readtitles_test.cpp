/*
 * Checks how ClsGridTitles fills itself from a table of title rows: which rows belong to a key,
 * what each cell becomes, and what remains after a failure. Most tests build a small table in
 * memory, read it with ReadTitlesInformation and look at the titles and the recorded messages.
 * That call returns true on failure, so a good reading is written as EXPECT_FALSE. Row order
 * decides title order, so a table must be sorted before it is handed over. The last two tests read
 * the real local database instead, to check the widths stored there, in one case against measured
 * font widths.
 */
#include "clsgridtitles.h"
#include "gridtestsupport.h"

#include "connection.h"
#include "fontmap.h"
#include "language.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

using gridtest::addTitleRow;
using gridtest::Boxes;
using gridtest::text;
using qv::Variant;
using namespace qv::grid;

// Gives the names in the order NewEnum walks them, so a comparison checks order as well as
// content.
QStringList namesOf(const ClsGridTitles& titles)
{
    QStringList out;
    for (const auto& t : titles.NewEnum())
        out.append(t->Name);
    return out;
}

// The table mixes rows that a reading must take with rows it must leave out. Tests that need
// further rows append them, and since rows are read in order, these come after the ones from
// SetUp.
class ReadTitles : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = gridtest::titleTable();
        addTitleRow(table, QStringLiteral("Accounts"), text("F_ACCNAME"),
                    {{QStringLiteral("EnglishDisplayColumnName"), text("Accounts")},
                     {QStringLiteral("ChineseDisplayColumnName"), text("客户")},
                     {QStringLiteral("DefaultOrder"), Variant::fromLong(3)},
                     {QStringLiteral("DefaultWidth"), Variant::fromLong(150)},
                     {QStringLiteral("EnglishDisplayName"), text("Name")},
                     {QStringLiteral("ChineseDisplayName"), text("名称")},
                     {QStringLiteral("EnglishDecription"), text("The account's name")},
                     {QStringLiteral("Jump"), Variant::fromLong(1)}});
        // This row has no caption and no display names, so its cells stay Null there. The tests
        // use it for the defaults of a new title and for a caption that is missing in the first
        // row read. The flags are stored as -1, which has to read as true.
        addTitleRow(table, QStringLiteral("Accounts"), text("F_ACCTYPE"),
                    {{QStringLiteral("DefaultOrder"), Variant::fromLong(1)},
                     {QStringLiteral("DisplayCommand"), Variant::fromLong(-1)},
                     {QStringLiteral("MultiLine"), Variant::fromLong(-1)},
                     {QStringLiteral("DisplayFormat"), text("0.0")}});
        addTitleRow(table, QStringLiteral("Contacts"), text("F_CONNAME"));
        // Belongs to the key but is switched off by DefaultDisplay 0, so it must not turn up among
        // the titles.
        addTitleRow(table, QStringLiteral("Accounts"), text("F_HIDDEN"), {{QStringLiteral("DefaultDisplay"), Variant::fromLong(0)}});
        // The key is in capitals here and must still match "Accounts".
        addTitleRow(table, QStringLiteral("ACCOUNTS"), text("F_CREATTIME"), {{QStringLiteral("DefaultOrder"), Variant::fromLong(2)}});
    }
    // English is put back because the other tests expect the English texts.
    void TearDown() override { qv::text::setLanguageOverride(qv::text::Language::English); }

    qv::Recordset table;
};

TEST_F(ReadTitles, ReadsTheKeysShownRowsInRowOrder)
{
    Boxes boxes;
    ClsGridTitles titles;
    EXPECT_FALSE(titles.ReadTitlesInformation(table, QStringLiteral("Accounts")));
    // Of five rows three remain: F_CONNAME has another key and F_HIDDEN is not displayed.
    EXPECT_EQ(namesOf(titles), (QStringList{QStringLiteral("F_ACCNAME"), QStringLiteral("F_ACCTYPE"), QStringLiteral("F_CREATTIME")}));
    EXPECT_EQ(titles.TitleInforName, QStringLiteral("Accounts"));
    EXPECT_EQ(titles.CaptionName, text("Accounts"));
    const auto name = titles.Item(text("F_ACCNAME"));
    const auto type = titles.Item(text("F_ACCTYPE"));
    const auto created = titles.Item(text("F_CREATTIME"));
    // Order follows the rows whatever the table's DefaultOrder says; DefaultOrder is copied.
    EXPECT_EQ(name->Order, 1.0f);
    EXPECT_EQ(type->Order, 2.0f);
    EXPECT_EQ(created->Order, 3.0f);
    EXPECT_EQ(name->DefaultOrder, 3.0f);
    EXPECT_EQ(name->DefaultWidth, 150);
    EXPECT_EQ(name->DisplayName, QStringLiteral("Name"));
    EXPECT_EQ(name->Description, QStringLiteral("The account's name"));
    EXPECT_EQ(name->Jump, Variant::fromLong(1));
    EXPECT_TRUE(type->DisplayCommand);
    EXPECT_TRUE(type->MultiLine);
    EXPECT_EQ(type->DisplayFormat, QStringLiteral("0.0"));
    // Null cells keep what Add gave.
    EXPECT_EQ(type->DefaultWidth, 100);
    EXPECT_TRUE(type->DisplayName.isEmpty());
    EXPECT_TRUE(type->Jump.isEmpty());
    EXPECT_TRUE(boxes.records().isEmpty());
    // The shared table is left as it was.
    EXPECT_EQ(table.recordCount(), 5);
}

TEST_F(ReadTitles, ChineseTextsComeFromTheChineseColumns)
{
    qv::text::setLanguageOverride(qv::text::Language::Chinese);
    ClsGridTitles titles;
    EXPECT_FALSE(titles.ReadTitlesInformation(table, QStringLiteral("Accounts")));
    EXPECT_EQ(titles.CaptionName, text("客户"));
    EXPECT_EQ(titles.Item(text("F_ACCNAME"))->DisplayName, QStringLiteral("名称"));
    // SetUp fills the English description only. The empty result shows that a missing Chinese text
    // is not replaced by the English one.
    EXPECT_TRUE(titles.Item(text("F_ACCNAME"))->Description.isEmpty());
}

TEST_F(ReadTitles, KeyWithoutRowsKeepsTheEarlierTitles)
{
    Boxes boxes;
    ClsGridTitles titles;
    // A first, good reading supplies the titles that the failing one must not disturb.
    ASSERT_FALSE(titles.ReadTitlesInformation(table, QStringLiteral("Contacts")));
    EXPECT_TRUE(titles.ReadTitlesInformation(table, QStringLiteral("Opportunities")));
    // The key is emptied although the titles stay. An empty TitleInforName thus marks that the
    // last reading failed, even while Count is above zero.
    EXPECT_TRUE(titles.TitleInforName.isEmpty());
    EXPECT_EQ(namesOf(titles), QStringList{QStringLiteral("F_CONNAME")});
    ASSERT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records()[0].request.title, QStringLiteral("ReadTitlesInformation"));
    EXPECT_TRUE(boxes.records()[0].request.text.startsWith(QStringLiteral("Error:3021\r\n")));
}

TEST_F(ReadTitles, DuplicateNameIsReportedAndTheOtherRowsRead)
{
    // Differs from the first row's name in case only, which is enough to make it a duplicate. The
    // width 999 would show if it overwrote the earlier title.
    addTitleRow(table, QStringLiteral("Accounts"), text("f_accname"), {{QStringLiteral("DefaultWidth"), Variant::fromLong(999)}});
    addTitleRow(table, QStringLiteral("Accounts"), text("F_LAST"));
    Boxes boxes;
    ClsGridTitles titles;
    // The duplicate is reported but does not count as a failure of the reading, which goes on to
    // F_LAST behind it.
    EXPECT_FALSE(titles.ReadTitlesInformation(table, QStringLiteral("Accounts")));
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Add")});
    // The three titles from SetUp plus F_LAST.
    EXPECT_EQ(titles.Count(), 4);
    EXPECT_EQ(titles.Item(text("F_ACCNAME"))->DefaultWidth, 150);
    EXPECT_TRUE(titles.Item(text("F_LAST")));
}

TEST_F(ReadTitles, FailuresEmptyTheKeyAndReport)
{
    struct Case {
        const char* name;
        QString condition;
        bool nullName;
        int titlesAfter;
    };
    // titlesAfter tells when a failure strikes. The Null name is met while reading, after the
    // single Contacts title has given way to the three Accounts titles, so 3 remain. A refused
    // condition ends the call before the old titles are dropped, so the 1 from Contacts remains.
    const Case cases[] = {
        // The rows before the Null name stay read.
        {"NullName", QString(), true, 3},
        // A condition is parsed, never run: anything beyond "Column op value" terms is refused.
        {"ConditionThatIsNoTerm", QStringLiteral("1=1; DELETE FROM ViewTitles"), false, 1},
        {"ConditionOnUnknownColumn", QStringLiteral("Nowhere = 1"), false, 1},
    };
    for (const Case& c : cases) {
        // The Null row goes into rows, while the reading of Contacts below uses table, so that
        // first step is the same in every case.
        qv::Recordset rows = table;
        if (c.nullName)
            addTitleRow(rows, QStringLiteral("Accounts"), Variant::null());
        Boxes boxes;
        ClsGridTitles titles;
        // Gives the object a key and one title. Without this the empty key checked below would
        // prove nothing, as a new object could have had it from the start.
        ASSERT_FALSE(titles.ReadTitlesInformation(table, QStringLiteral("Contacts")));
        EXPECT_TRUE(titles.ReadTitlesInformation(rows, QStringLiteral("Accounts"), c.condition)) << c.name;
        EXPECT_TRUE(titles.TitleInforName.isEmpty()) << c.name;
        EXPECT_EQ(titles.Count(), c.titlesAfter) << c.name;
        // Exactly one message per failure, under the name of the method that was called.
        EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("ReadTitlesInformation")}) << c.name;
    }
}

TEST_F(ReadTitles, FurtherConditionNarrowsTheRows)
{
    ClsGridTitles titles;
    // F_ACCTYPE (1) and F_CREATTIME (2) meet the condition, F_ACCNAME (3) does not. The condition
    // is added to the key and does not replace it.
    EXPECT_FALSE(titles.ReadTitlesInformation(table, QStringLiteral("Accounts"), QStringLiteral("DefaultOrder <= 2")));
    EXPECT_EQ(namesOf(titles), (QStringList{QStringLiteral("F_ACCTYPE"), QStringLiteral("F_CREATTIME")}));
    // The caption is the first row's of those read.
    EXPECT_EQ(titles.CaptionName, text(""));
}

TEST(ReadTitlesFromLocalDatabase, CurrencyPickerTitlesHaveWidthsInPixels)
{
    qv::db::Connection::Options options;
    options.path = QStringLiteral(QUORVEL_LOCALDB_FILE);
    // The test shares the database file with others, so it opens it for reading only.
    options.readOnly = true;
    auto connection = qv::db::Connection::open(options);
    ASSERT_TRUE(connection.ok());
    // Sorting by Ordinal within each key matters, as the titles take their order from the rows.
    auto table = connection.value()->query(QStringLiteral("SELECT * FROM ViewTitles ORDER BY ColumnName, Ordinal"));
    ASSERT_TRUE(table.ok());
    ClsGridTitles titles;
    ASSERT_FALSE(titles.ReadTitlesInformation(table.value(), QStringLiteral("PickCurrency")));
    QList<qint16> widths;
    for (const auto& t : titles.NewEnum())
        widths.append(t->DefaultWidth);
    // Compares the whole list, so a missing, added or moved title fails as well as a changed
    // width.
    EXPECT_EQ(widths, (QList<qint16>{60, 47, 120, 120}));
    EXPECT_EQ(titles.CaptionName, text("Currencies"));
}

} // namespace

namespace {

// The column titles of the client's own lists show whole at their designed widths in the grid font
// of the default screen style, in both languages (a title is drawn with a blank on each side).
TEST(ReadTitlesFromLocalDatabase, TheListsTitlesShowWholeAtTheirDesignedWidthsInBothLanguages)
{
    qv::db::Connection::Options options;
    options.path = QStringLiteral(QUORVEL_LOCALDB_FILE);
    options.readOnly = true;
    auto connection = qv::db::Connection::open(options);
    ASSERT_TRUE(connection.ok());
    auto style = connection.value()->query(QStringLiteral(
        "SELECT FontNameGridEnglish, FontSizeGridEnglish, FontNameGridChinese, FontSizeGridChinese FROM DefaultScreenStyle"));
    ASSERT_TRUE(style.ok());
    qv::Recordset fonts = std::move(style).value();
    ASSERT_GT(fonts.recordCount(), 0);
    ASSERT_TRUE(fonts.moveFirst().ok());
    // The arguments are column positions in the SELECT above: name first, then size, English
    // before Chinese. Changing that list means changing the calls below. A size cell without a
    // number falls back to 9.
    const auto fontOf = [&](int name, int size) {
        return qv::ui::mapFont(fonts.value(name).displayText(), float(fonts.value(size).toDouble().valueOr(9)));
    };
    const QFontMetrics english(fontOf(0, 1));
    const QFontMetrics chinese(fontOf(2, 3));
    // The lists of opportunities, activities, the calendar, expenses, notes and attachments.
    auto rows = connection.value()->query(QStringLiteral(
        "SELECT ColumnName, Name, DefaultWidth, EnglishDisplayName, ChineseDisplayName FROM ViewTitles WHERE ColumnName IN "
        "('Activities', 'OpportunityActivities', 'AccountActivities', 'ContactActivities', 'CalendarActivityList', "
        "'Calendar', 'Opportunities', 'AccountOpportunities', 'ContactOpportunity', 'OpportunityContact', "
        "'OpportunityOrganization', 'OpportunitySalesTeamMembers', 'ForcastStat', 'Expenses', 'AuditExpenses', "
        "'ExpenseItems', 'ExpenseItemHotels', 'PublicNotes', 'PrivateNotes', 'PublicAttachments', 'PrivateAttachments', "
        "'SalesMethods', 'SalesStages') "
        "ORDER BY ColumnName, Ordinal"));
    ASSERT_TRUE(rows.ok());
    qv::Recordset rs = std::move(rows).value();
    // Guards against an empty pass: if the key names matched no rows, the loop would find nothing
    // cut and the test would succeed without checking anything.
    ASSERT_GT(rs.recordCount(), 50);
    // Collects every title that is too wide, so one run lists them all instead of stopping at the
    // first.
    QStringList cut;
    for (bool more = rs.moveFirst().ok(); more && !rs.eof(); more = rs.moveNext().ok()) {
        // A row without a width counts as 0 wide, so its titles are reported rather than skipped.
        const int width = rs.value(2).toLong().valueOr(0);
        // Pairs each font with the column that holds its texts: 3 is EnglishDisplayName, 4 is
        // ChineseDisplayName. The metrics are references to the two objects above, which outlive
        // the loop.
        const struct {
            const QFontMetrics& metrics;
            int column;
        } languages[] = {{english, 3}, {chinese, 4}};
        for (const auto& l : languages) {
            const QString name = rs.value(l.column).displayText();
            // Measured as one string with both blanks. A title exactly as wide as its column still
            // fits; only a larger need is reported.
            const int needed = l.metrics.horizontalAdvance(QLatin1Char(' ') + name + QLatin1Char(' '));
            if (needed > width)
                cut << QStringLiteral("%1.%2 \"%3\": %4 < %5")
                           .arg(rs.value(0).displayText(), rs.value(1).displayText(), name)
                           .arg(width)
                           .arg(needed);
        }
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut:\n" << cut.join(u'\n').toStdString();
}

} // namespace
