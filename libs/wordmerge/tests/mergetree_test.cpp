// The merge-field catalogue read from a local database: which rows count, their order, the
// language columns, and every failure reported once with the groups read before it kept.
#include "clsmergetree.h"

#include "connection.h"
#include "language.h"
#include "localdatabase.h"
#include "localtemplate.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace qv::wordmerge {
namespace {

// Loose tables, so that rows the shipped schema refuses (Null flags, empty names) can be tried.
const char* const kSchema = R"(
CREATE TABLE MergeObject (ObjectID INTEGER, ObjectName TEXT, EnglishObjectName TEXT, ChineseObjectName TEXT,
                          IsGroup INTEGER, GroupName TEXT, GroupType TEXT, ObjectSort INTEGER, ObjectType TEXT);
CREATE TABLE MergeFields (HostID INTEGER, IsValid INTEGER, Sort INTEGER, Name TEXT, EnglishName TEXT,
                          ChineseName TEXT, FieldName TEXT, FieldType, FieldSize INTEGER, NumType INTEGER,
                          DateType INTEGER, Format TEXT, Display INTEGER, AdditionFields TEXT);
INSERT INTO MergeObject VALUES
  (10, 'Later',  'Later object',  '后面',  0,  'Ignored', 'Grid', 2, 'AutoCorr'),
  (20, 'First',  'First object',  '前面',  -1, 'FirstTable', 'Grid', 1, 'AutoCorr'),
  (30, 'Other',  'Other object',  '其他',  -1, 'OtherList', 'List', 3, 'Report');
INSERT INTO MergeFields VALUES
  (20, -1, 3, 'Amount', 'Amount', '金额', 'F_AMOUNT', 4, 20, 1, 0, '#,##0.00', -1, NULL),
  (20, -1, 1, 'Customer', 'Customer', '客户', 'F_ACCSNAME', 3, 40, NULL, NULL, '', 0, 'F_PREFIX+F_NAME'),
  (20, 0,  2, 'Hidden', 'Hidden', '隐藏', 'F_X', 3, 10, 0, 0, NULL, -1, NULL),
  (20, -1, 2, NULL, 'Nameless', '无名', 'F_Y', 3, 10, 0, 0, NULL, -1, NULL),
  (20, -1, 2, '', 'Empty', '空', 'F_Z', 3, 10, 0, 0, NULL, -1, NULL),
  (10, -1, 1, 'Date', 'Date', '日期', 'F_DATE', 2, 12, 0, 2, NULL, -1, NULL);
)";

// Each test works on a database file of its own, filled from kSchema. ReadMergeTreeMessage returns
// true on failure, as the insert functions do, and its boxes are recorded in m_boxes.
class MergeTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        db::Connection::Options options;
        // A real file and not a database in memory, because one of the tests opens it a second
        // time by its path.
        options.path = m_dir.filePath(QStringLiteral("merge.db"));
        options.create = true;
        // The owner is the fixture; the tests hand ReadMergeTreeMessage a plain pointer that stays
        // valid for the length of the test.
        m_connection = db::Connection::open(options).value();
        ASSERT_TRUE(m_connection->executeScript(QString::fromUtf8(kSchema)).ok());
    }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }
    // A failed assertion returns from this helper only. The test goes on, but it is already marked
    // as failed.
    void run(const char* sql) { ASSERT_TRUE(m_connection->executeScript(QString::fromUtf8(sql)).ok()); }
    // Keeps the order of the catalogue, so comparing the result checks the order of reading along
    // with the names.
    QStringList groupNames(const ClsMergeTree& tree)
    {
        QStringList out;
        for (const auto& g : tree.NewEnum())
            out.append(g->name());
        return out;
    }
    // The group has to exist, since value() is taken without a check. Its name may be given in any
    // letter case.
    QStringList fieldNames(const ClsMergeTree& tree, const char* group)
    {
        QStringList out;
        for (const auto& f : tree.Item(Variant::fromString(QString::fromUtf8(group))).value()->NewEnum())
            out.append(f->name());
        return out;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_connection;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_port{m_boxes};
};

// The rows are inserted out of order on purpose: Later comes first in the table and has the lowest
// ObjectID, but ObjectSort puts First (1) ahead of Later (2) and Other (3).
TEST_F(MergeTreeTest, EmptyConditionReadsEveryObjectInSortOrderWithItsValidFields)
{
    ClsMergeTree tree;
    // An empty condition means no restriction, so the object of type Report is read as well.
    EXPECT_FALSE(tree.ReadMergeTreeMessage(QString(), m_connection.get()));
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_EQ(groupNames(tree), (QStringList{QStringLiteral("First"), QStringLiteral("Later"), QStringLiteral("Other")}));
    // Invalid rows never appear, nameless rows are skipped, the rest follow Sort.
    EXPECT_EQ(fieldNames(tree, "first"), (QStringList{QStringLiteral("Customer"), QStringLiteral("Amount")}));
    // No field row refers to object 30. The group is kept all the same, with nothing in it.
    EXPECT_TRUE(fieldNames(tree, "OTHER").isEmpty());

    const auto first = tree.Item(Variant::fromString(QStringLiteral("FIRST"))).value();
    EXPECT_EQ(first->displayName(), QStringLiteral("First object"));
    // The flag is stored as -1 for true and 0 for false.
    EXPECT_TRUE(first->isGroup());
    EXPECT_EQ(first->groupName(), QStringLiteral("FirstTable"));
    EXPECT_EQ(first->groupType(), QStringLiteral("Grid"));
    // An object that is no group keeps empty group columns whatever the row holds.
    const auto later = tree.Item(Variant::fromLong(2)).value();
    // The row of Later does hold 'Ignored' and 'Grid', but its IsGroup is 0, so both columns are
    // passed over.
    EXPECT_FALSE(later->isGroup());
    EXPECT_TRUE(later->groupName().isEmpty());
    EXPECT_TRUE(later->groupType().isEmpty());

    const auto amount = first->Item(Variant::fromString(QStringLiteral("amount"))).value();
    EXPECT_EQ(amount->displayName(), QStringLiteral("Amount"));
    EXPECT_EQ(amount->fieldName(), QStringLiteral("F_AMOUNT"));
    // The row stores plain numbers, 4 for the field type and 1 for the number type, which have to
    // match the constants used here.
    EXPECT_EQ(amount->fieldType(), F_Currency);
    EXPECT_EQ(amount->fieldLength(), 20);
    EXPECT_EQ(amount->numType(), N_Float);
    EXPECT_EQ(amount->format(), QStringLiteral("#,##0.00"));
    EXPECT_TRUE(amount->display());
    // Null and empty cells leave the defaults.
    const auto customer = first->Item(Variant::fromLong(1)).value();
    // NumType is Null in this row. The default of 0 that remains is the same value as N_Integer.
    EXPECT_EQ(customer->numType(), N_Integer);
    EXPECT_TRUE(customer->format().isEmpty());
    EXPECT_FALSE(customer->display());
    EXPECT_EQ(customer->otherFieldsName(), QStringLiteral("F_PREFIX+F_NAME"));
    // The table has no column for this index, so reading leaves it at 0.
    EXPECT_EQ(customer->wdIndex(), 0);
}

// The condition is SQL text that is applied to the columns of MergeObject. Matching no object
// counts as success: the call returns false, shows no box and leaves the catalogue empty.
TEST_F(MergeTreeTest, ConditionChoosesObjectsAndNoMatchGivesAnEmptyCatalogue)
{
    ClsMergeTree chosen;
    EXPECT_FALSE(chosen.ReadMergeTreeMessage(QStringLiteral("ObjectType='AutoCorr'"), m_connection.get()));
    EXPECT_EQ(groupNames(chosen), (QStringList{QStringLiteral("First"), QStringLiteral("Later")}));
    ClsMergeTree none;
    EXPECT_FALSE(none.ReadMergeTreeMessage(QStringLiteral("ObjectType='Nothing'"), m_connection.get()));
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(MergeTreeTest, ChineseInterfaceReadsTheChineseNames)
{
    // Replaces the English override from SetUp. It has to come before the read, because the name
    // column is chosen then and the catalogue keeps only the text from that column.
    text::setLanguageOverride(text::Language::Chinese);
    ClsMergeTree tree;
    EXPECT_FALSE(tree.ReadMergeTreeMessage(QString(), m_connection.get()));
    const auto first = tree.Item(Variant::fromLong(1)).value();
    EXPECT_EQ(first->displayName(), QStringLiteral("前面"));
    EXPECT_EQ(first->Item(Variant::fromLong(1)).value()->displayName(), QStringLiteral("客户"));
}

// Objects are read in the order First, Later, Other, and reading stops at the first failure. The
// groups that remain therefore tell where it stopped, and the title of the box tells which step
// failed: reading an object, adding a field, or filling in a field's properties.
TEST_F(MergeTreeTest, FailuresAreReportedOnceAndKeepWhatWasReadBefore)
{
    struct Case {
        const char* name;
        const char* sql;         // run on the fixture first
        QString condition;
        QStringList groupsKept;  // groups in the catalogue afterwards
        QString title;           // of the one box shown
        QString text;
    };
    const QString newline = QStringLiteral("\r\n");
    // An object that fails is not added itself: breaking Later (ObjectID 10) leaves First, and
    // breaking First (20) leaves nothing. A group whose field fails does stay, since it joins the
    // catalogue before its fields are read. That is why the bad Date field, which belongs to
    // Later, leaves First and Later, while a bad field in First leaves First alone.
    const Case cases[] = {
        {"Null IsGroup", "UPDATE MergeObject SET IsGroup = NULL WHERE ObjectID = 10;", {},
         {QStringLiteral("First")}, QStringLiteral("ReadMergeTreeMessage"), QStringLiteral("Error:Invalid use of Null") + newline},
        {"repeated object name", "UPDATE MergeObject SET ObjectName = 'FIRST' WHERE ObjectID = 10;", {},
         {QStringLiteral("First")}, QStringLiteral("ReadMergeTreeMessage"),
         QStringLiteral("Error:This key is already associated with an element of this collection") + newline},
        {"empty object display name", "UPDATE MergeObject SET EnglishObjectName = '' WHERE ObjectID = 10;", {},
         {QStringLiteral("First")}, QStringLiteral("ReadMergeTreeMessage"),
         QStringLiteral("Error:The length of the Displayname can't to be zero. ") + newline},
        {"Null group name of a group", "UPDATE MergeObject SET GroupName = NULL WHERE ObjectID = 20;", {},
         {}, QStringLiteral("ReadMergeTreeMessage"), QStringLiteral("Error:Invalid use of Null") + newline},
        {"repeated field name", "INSERT INTO MergeFields VALUES (20, -1, 9, 'CUSTOMER', 'Again', '再', NULL, 3, 1, 0, 0, NULL, 0, NULL);",
         {}, {QStringLiteral("First")}, QStringLiteral("InitMergeFieldsMessage"),
         QStringLiteral("Error:This key is already associated with an element of this collection") + newline},
        {"Null field display name", "UPDATE MergeFields SET EnglishName = NULL WHERE Name = 'Date';", {},
         {QStringLiteral("First"), QStringLiteral("Later")}, QStringLiteral("InitMergeFieldsMessage"),
         QStringLiteral("Error:Invalid use of Null") + newline},
        {"unconvertible field type", "UPDATE MergeFields SET FieldType = 'wide' WHERE Name = 'Amount';", {},
         {QStringLiteral("First")}, QStringLiteral("SetMergeFieldMessage"), QStringLiteral("Error:Type mismatch") + newline},
        {"invalid condition", "", QStringLiteral("NoSuchColumn = 1"), {}, QStringLiteral("ReadMergeTreeMessage"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case alters the rows inside a transaction that is rolled back, so the next one
        // starts from the fixture's data again. The read has to use this same connection, since
        // another one would not see changes that are not committed.
        run("BEGIN;");
        run(c.sql);
        m_boxes->clear();
        // A fresh catalogue for each case; groups left from the case before would make the names
        // clash.
        ClsMergeTree tree;
        EXPECT_TRUE(tree.ReadMergeTreeMessage(c.condition, m_connection.get()));
        // Comes before the checks on purpose. The fatal assertion below could leave the test
        // early, and the transaction would then still be open.
        run("ROLLBACK;");
        EXPECT_EQ(groupNames(tree), c.groupsKept);
        // Exactly one box, even when the failure happens two calls down: the step that fails
        // reports it, and the callers above only pass the failure on.
        ASSERT_EQ(m_boxes->records().size(), 1);
        const ui::MessageBoxRequest& box = m_boxes->records().first().request;
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.icon, ui::MessageIcon::Critical);
        // The invalid condition has no expected text, because its description comes from the
        // database engine and its wording is not fixed here.
        if (!c.text.isEmpty()) {
            EXPECT_EQ(box.text, c.text);
        }
    }
}

// A field joins its group before its row is fully read, so a failure part way leaves a record that
// is only partly filled in.
TEST_F(MergeTreeTest, FieldsAddedBeforeAFailureStayInTheirGroup)
{
    run("UPDATE MergeFields SET DateType = 'late' WHERE Name = 'Amount';");
    ClsMergeTree tree;
    EXPECT_TRUE(tree.ReadMergeTreeMessage(QString(), m_connection.get()));
    // Amount was added, then its row failed part way: FieldType and FieldSize were already taken.
    const auto amount = tree.Item(Variant::fromLong(1)).value()->Item(Variant::fromLong(2)).value();
    EXPECT_EQ(amount->fieldType(), F_Currency);
    EXPECT_EQ(amount->fieldLength(), 20);
    // The row says -1 for Display, so true would be expected from a complete read. False is the
    // default and shows that filling in stopped at DateType, before this property was reached.
    EXPECT_FALSE(amount->display());
}

// This failure shows two boxes under the same title: first the message about the connection, then
// the report of the failed call.
TEST_F(MergeTreeTest, WithoutAConnectionItSaysSoAndFails)
{
    ClsMergeTree tree;
    EXPECT_TRUE(tree.ReadMergeTreeMessage());
    ASSERT_EQ(m_boxes->records().size(), 2);
    EXPECT_EQ(m_boxes->records().at(0).request.text, QStringLiteral("Don't have availible connection!"));
    EXPECT_EQ(m_boxes->records().at(0).request.title, QStringLiteral("ReadMergeTreeMessage"));
    EXPECT_EQ(m_boxes->records().at(1).request.title, QStringLiteral("ReadMergeTreeMessage"));

    // A connection string names the local database file to read.
    ClsMergeTree fromFile;
    // With no connection passed, the third argument is used to open one. The fixture's connection
    // is still open on the same file meanwhile.
    EXPECT_FALSE(fromFile.ReadMergeTreeMessage(QString(), nullptr, m_connection->path()));
    EXPECT_EQ(fromFile.Count(), 3);
}

// Reading adds to the catalogue and does not clear it first. The second pass meets the key First
// again and stops there, and the three groups from the first pass remain. Code that wants a fresh
// reading needs a new ClsMergeTree.
TEST_F(MergeTreeTest, ASecondReadingIntoTheSameCatalogueFailsAtTheFirstObject)
{
    ClsMergeTree tree;
    ASSERT_FALSE(tree.ReadMergeTreeMessage(QString(), m_connection.get()));
    EXPECT_TRUE(tree.ReadMergeTreeMessage(QString(), m_connection.get()));
    EXPECT_EQ(tree.Count(), 3);
}

// Runs on the database built from the shipped SQL files and not on the loose tables above, so it
// fails when that data and the reader no longer agree. It uses no fixture and has to set up its
// own folder, connection and recorder.
TEST(MergeTreeShipped, TheLocalDatabaseOffersTheCorrespondenceObjectsAndGroupsInBothLanguages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Base.idb"));
    ASSERT_TRUE(
        qv::schema::testing::LocalTemplate::build(path, localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR))).ok());
    db::Connection::Options options;
    options.path = path;
    // Reading the catalogue needs no write access, and this would show if it did.
    options.readOnly = true;
    auto connection = db::Connection::open(options).value();
    // One recorder serves both languages, so the check at the very end covers both passes.
    auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort port(boxes);
    for (const auto language : {text::Language::English, text::Language::Chinese}) {
        // Set before the read in each pass, and each pass has a new tree, since names are fixed at
        // reading and a second read into one tree would fail.
        text::setLanguageOverride(language);
        ClsMergeTree tree;
        EXPECT_FALSE(tree.ReadMergeTreeMessage(QStringLiteral("ObjectType='AutoCorr'"), connection.get()));
        QStringList names;
        for (const auto& group : tree.NewEnum()) {
            names.append(group->name());
            EXPECT_GT(group->Count(), 0);
            // Display names of fields must not contain a blank in either language. A new entry in
            // the shipped data has to keep to this.
            for (const auto& field : group->NewEnum())
                EXPECT_FALSE(field->displayName().contains(u' ')) << field->displayName().toStdString();
        }
        // The order matters as well as the names: it is the order in which the shipped data sorts
        // these objects, and it is the same in both languages because the names here are the keys
        // and not the display names.
        EXPECT_EQ(names, (QStringList{QStringLiteral("CorrOpportunity"), QStringLiteral("CorrContact"),
                                      QStringLiteral("ContactAccount"), QStringLiteral("RecipientGrid"),
                                      QStringLiteral("RecipientList")}));
        const bool english = language == text::Language::English;
        const QString contact = tree.Item(Variant::fromString(QStringLiteral("CorrContact"))).value()->displayName();
        EXPECT_EQ(contact, english ? QStringLiteral("Contact") : QStringLiteral("联系人"));
        // The request's fields come first, in the merge data file's order, named in the language in use.
        const auto request = tree.Item(Variant::fromString(QStringLiteral("CorrOpportunity"))).value();
        // Fatal, so that front() below is never called on an empty group.
        ASSERT_GT(request->Count(), 20);
        EXPECT_EQ(request->NewEnum().front()->displayName(), english ? QStringLiteral("RequestID") : QStringLiteral("请求编号"));
        // The recipients as one table and as numbered lines: name, job title and address.
        for (const auto& [name, type] : {std::pair{"RecipientGrid", "Grid"}, std::pair{"RecipientList", "List"}}) {
            const auto group = tree.Item(Variant::fromString(QString::fromLatin1(name))).value();
            EXPECT_TRUE(group->isGroup()) << name;
            EXPECT_EQ(group->groupType(), QString::fromLatin1(type));
            // For these two objects the key and the group name are the same text. The group name
            // is what becomes the bookmark when the group is inserted into a document.
            EXPECT_EQ(group->groupName(), QString::fromLatin1(name));
            QStringList fields;
            for (const auto& field : group->NewEnum())
                fields << field->displayName();
            // The fields are the same for the table and the list. Inserting the list uses only its
            // first field, so the order with the name in front matters there.
            EXPECT_EQ(fields, english ? (QStringList{QStringLiteral("Name"), QStringLiteral("JobTitle"), QStringLiteral("Address")})
                                      : (QStringList{QStringLiteral("姓名"), QStringLiteral("职务"), QStringLiteral("地址")}))
                << name;
        }
    }
    // There is no TearDown to do this here, so the test clears the override itself before it ends.
    text::setLanguageOverride(std::nullopt);
    EXPECT_TRUE(boxes->records().isEmpty());
}

} // namespace
} // namespace qv::wordmerge
