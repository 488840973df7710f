// Groups inserted into a template: a Grid group as a bookmarked table and a List group as a
// numbered, bookmarked line, each compared with its reference XML and read back by python-docx,
// xmllint and a headless office converter; and the failures that must leave the template alone.
#include "docxtesting.h"

#include "mergegroupinsert.h"

#include "docxpackage.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "wordbookmarks.h"
#include "worddocument.h"
#include "wordmailmerge.h"
#include "wordselection.h"
#include "wordtable.h"
#include "wordtext.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace qv::wordmerge {
namespace {

using docx::WordDocument;

// Each test gets its own unpacked copy of the template and a catalogue built in memory, with no
// database behind it. Message boxes land in m_boxes, so a test can count and read what a failing
// call would have shown to a user. CreateTable and CreateList return true when they fail, which is
// why the success cases here read ASSERT_FALSE.
class MergeGroupInsertTest : public ::testing::Test {
protected:
    // A fatal assertion in here keeps the test body from running, so the bodies may use m_doc
    // without checking it again.
    void SetUp() override
    {
        // The expected box texts are English, so the language is fixed before anything can produce
        // a message. The override lives outside the fixture and would carry over into later tests
        // if TearDown did not clear it.
        text::setLanguageOverride(text::Language::English);
        // QUORVEL_KEEP_TEST_FILES=1 keeps the documents (and their PDFs) for a look.
        m_dir.setAutoRemove(qEnvironmentVariableIsEmpty("QUORVEL_KEEP_TEST_FILES"));
        // The template is kept as a folder of parts and packed into a fresh file for each test, so
        // edits made through m_doc never reach the test data.
        const QString path = m_dir.filePath(QStringLiteral("template.docx"));
        ASSERT_TRUE(testing::packFolder(testing::dataPath(QStringLiteral("template")), path));
        m_doc = WordDocument::open(path).value();
        ASSERT_TRUE(m_doc);
        // The bytes of the main part before any insertion. The failure tests compare against them
        // to show that a refused call changed nothing at all, not merely that no table or bookmark
        // appeared.
        m_original = m_doc->package().part(QStringLiteral("word/document.xml"));

        // Grid: three fields, the second not displayed, the third a currency.
        auto grid = m_tree.Add(QStringLiteral("OrderLines"), QStringLiteral("Order lines"), true,
                               QStringLiteral("OrderLines"), QStringLiteral("Grid")).value();
        (void)grid->Add(QStringLiteral("Name"), QStringLiteral("Name"), 0, QStringLiteral("F_NAME"), {}, 20, F_Text,
                        0, 0, {}, {}, {}, true);
        (void)grid->Add(QStringLiteral("Code"), QStringLiteral("Code"), 0, QStringLiteral("F_CODE"), {}, 10, F_Text,
                        0, 0, {}, {}, {}, false);
        (void)grid->Add(QStringLiteral("Amount"), QStringLiteral("Amount"), 0, QStringLiteral("F_AMOUNT"), {}, 20,
                        F_Currency, 0, 0, {}, {}, {}, true);
        // List: several fields; only the first is inserted.
        auto list = m_tree.Add(QStringLiteral("Contacts"), QStringLiteral("Contacts"), true,
                               QStringLiteral("ContactList"), QStringLiteral("List")).value();
        (void)list->Add(QStringLiteral("Name"), QStringLiteral("Name"));
        (void)list->Add(QStringLiteral("Phone"), QStringLiteral("Phone"));
        (void)list->Add(QStringLiteral("Email"), QStringLiteral("Email"));
    }
    // Passing std::nullopt removes the override instead of choosing another language.
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    // Puts the insertion point at the end of the body's paragraph `index`.
    void placeAtEndOf(int index)
    {
        // The index counts from 0 here, unlike the tables, cells, bookmarks and merge fields of
        // the document, which are addressed from 1. Index 1 is therefore the second paragraph of
        // the body.
        docx::XmlNode* paragraph = m_doc->body()->children(docx::wml::P).at(index);
        m_doc->selection().setRange(docx::Range::at(docx::wml::paragraphEnd(paragraph)));
    }
    // The save is checked with EXPECT because gtest's ASSERT macros return without a value and so
    // cannot stand in a function that returns the path.
    QString save(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(m_doc->saveAs(path).ok());
        return path;
    }
    // Every XML part of the saved package passes xmllint.
    void expectWellFormedParts(const QString& path)
    {
        // The package is opened again from disk, so what gets checked is the written file and not
        // the document still held in memory.
        const docx::DocxPackage package = docx::DocxPackage::open(path).value();
        QDir parts(m_dir.filePath(QStringLiteral("parts")));
        for (const QString& name : package.partNames()) {
            // Only XML parts and relationship parts are linted. Anything else in the package, an
            // image for example, is not XML and would fail for no good reason.
            if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels")))
                continue;
            const QString file = parts.filePath(name);
            // Part names contain folders, such as word/_rels/document.xml.rels, and QFile does not
            // create missing folders when it opens a file for writing.
            QDir().mkpath(QFileInfo(file).path());
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(package.part(name));
            // Closing flushes the buffered bytes. Without it xmllint, a separate process, could
            // read a file that is still incomplete.
            out.close();
            const auto lint = testing::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file}, 30000);
            // An empty result means the tool could not be run. GTEST_SKIP returns from this helper
            // only: the calling test goes on with its remaining checks, and is reported as skipped
            // unless one of them fails.
            if (!lint)
                GTEST_SKIP() << "xmllint is not installed";
            EXPECT_EQ(lint->exitCode, 0) << name.toStdString() << ": " << lint->output.toStdString();
        }
    }
    // An empty optional means there was no reading to compare. Callers then leave out the
    // python-docx checks without marking the test as skipped.
    std::optional<QJsonObject> readWithPythonDocx(const QString& path) { return testing::readWithPythonDocx(path); }
    std::optional<QString> convertToPdfText(const QString& path) { return testing::convertToPdfText(path, m_dir.path()); }

    // Declared before m_doc, so it is destroyed after it: the document is gone before its folder
    // is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<WordDocument> m_doc;
    QByteArray m_original;
    ClsMergeTree m_tree;
    // Shared between the fixture and m_port. It has to stay declared above m_port, because members
    // are initialised in order of declaration and m_port is built from it.
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_port{m_boxes};
};

// Follows one Grid group from the catalogue to the saved file: first the live document, then the
// XML on disk, then two independent readers.
TEST_F(MergeGroupInsertTest, GridGroupBecomesABookmarkedTableOfItsDisplayedFields)
{
    placeAtEndOf(1);
    // The catalogue holds the group as "OrderLines". Asking for "orderlines" shows that the chosen
    // node is found whatever its letter case.
    ASSERT_FALSE(CreateTable(*m_doc, m_tree, Variant::fromString(QStringLiteral("orderlines"))));
    EXPECT_TRUE(m_boxes->records().isEmpty());

    const QList<docx::Table> tables = m_doc->tables().items();
    // Has to be fatal, since first() on an empty list is undefined.
    ASSERT_EQ(tables.size(), 1);
    const docx::Table& table = tables.first();
    // One heading row and one row of merge fields, whatever the number of records. The group has
    // three fields but only two columns come out, because Code was added with its display flag
    // false.
    EXPECT_EQ(table.rowCount().value(), 2);
    ASSERT_EQ(table.columnCount().value(), 2);
    EXPECT_EQ(table.cellText(1, 1).value(), QStringLiteral("Name"));
    EXPECT_EQ(table.cellText(1, 2).value(), QStringLiteral("Amount"));
    // The second row shows each field's placeholder, its name between guillemets. The text read
    // from a cell leaves out the MERGEFIELD instruction, which is checked separately through the
    // field codes below.
    EXPECT_EQ(table.cellText(2, 1).value(), QStringLiteral("«Name»"));
    EXPECT_EQ(table.cellText(2, 2).value(), QStringLiteral("«Amount»"));
    // 20 units of length are 80 points, 1600 twentieths.
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(table.cell(1, c).value()->firstChild(u"w:tcPr")->firstChild(u"w:tcW")->attribute(u"w:w"), QStringLiteral("1600"));
        // Column 2 is Amount, the currency field, and is aligned right in the heading as well as
        // in the field row. "both" is the WordprocessingML value for justified text, used for the
        // plain text column.
        const QString alignment = c == 2 ? QStringLiteral("right") : QStringLiteral("both");
        for (int r = 1; r <= 2; ++r) {
            const docx::XmlNode* paragraph = table.cell(r, c).value()->firstChild(u"w:p");
            EXPECT_EQ(paragraph->firstChild(u"w:pPr")->firstChild(u"w:jc")->attribute(u"w:val"), alignment);
        }
    }
    // Collects the codes in document order. An extra entry would mean that the undisplayed Code
    // field left a merge field behind even though it has no column.
    QStringList codes;
    for (int i = 1; i <= m_doc->mailMergeFields().count(); ++i)
        codes.append(m_doc->mailMergeFields().item(i).value().code());
    // The list is wrapped in parentheses because the macro would otherwise take the commas inside
    // the braces as separators between its own arguments.
    EXPECT_EQ(codes, (QStringList{QStringLiteral(" MERGEFIELD Name "), QStringLiteral(" MERGEFIELD Amount ")}));

    // The bookmark covers the table: selecting it and asking for its tables finds this one.
    ASSERT_EQ(m_doc->bookmarks().count(), 1);
    // The bookmark takes the group name, not the display name: "Order lines" contains a blank and
    // would be refused as a bookmark name.
    docx::Bookmark bookmark = m_doc->bookmarks().item(1).value();
    EXPECT_EQ(bookmark.name(), QStringLiteral("OrderLines"));
    ASSERT_TRUE(bookmark.select().ok());
    EXPECT_EQ(m_doc->selection().tables().value(), QList<docx::Table>{table});

    const QString path = save(QStringLiteral("grid.docx"));
    const docx::DocxPackage saved = docx::DocxPackage::open(path).value();
    // Comparing the whole part pins markup that the checks above do not look at, such as borders
    // or properties. The helper returns an empty text on a match and otherwise a difference that
    // is printed with the failure.
    const QString diff = testing::compareWithReference(testing::normalizedXml(saved.part(QStringLiteral("word/document.xml"))),
                                                       QStringLiteral("grid.document.xml.ref"));
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();

    expectWellFormedParts(path);
    if (auto read = readWithPythonDocx(path)) {
        // The reader delivers tables as rows of cell texts, so the first table compares directly
        // with a nested JSON array.
        const QJsonArray cells = read->value(QStringLiteral("tables")).toArray().at(0).toArray();
        EXPECT_EQ(cells, QJsonDocument::fromJson(R"([["Name","Amount"],["«Name»","«Amount»"]])").array());
    }
    if (auto text = convertToPdfText(path)) {
        // "Quarterly offer" and "Kind regards" come from the template and not from the group.
        // Finding them shows that the text around the table survived the insertion.
        for (const char* expected : {"Quarterly offer", "Name", "Amount", "«Name»", "«Amount»", "Kind regards"})
            EXPECT_TRUE(text->contains(QString::fromUtf8(expected))) << expected << " in\n" << text->toStdString();
    } else {
        GTEST_SKIP() << "no headless office converter or pdftotext finished";
    }
}

// The List counterpart of the Grid test. It has more parts to compare, because numbering is stored
// outside the main document part.
TEST_F(MergeGroupInsertTest, ListGroupBecomesANumberedBookmarkedLineWithTheTextBeforeIt)
{
    placeAtEndOf(1);
    ASSERT_FALSE(CreateList(*m_doc, m_tree, Variant::fromString(QStringLiteral("Contacts"))));
    EXPECT_TRUE(m_boxes->records().isEmpty());

    const docx::XmlNode* line = m_doc->body()->children(docx::wml::P).at(1);
    // innerText also returns the field instruction. "Contacts: " followed by " MERGEFIELD Name "
    // gives the two blanks after the colon, and the placeholder «Name» comes last.
    EXPECT_EQ(line->innerText(), QStringLiteral("Contacts:  MERGEFIELD Name «Name»"));
    // The group has three fields, so a count of one shows that Phone and Email were left out.
    ASSERT_EQ(m_doc->mailMergeFields().count(), 1);
    EXPECT_EQ(m_doc->mailMergeFields().item(1).value().code(), QStringLiteral(" MERGEFIELD Name "));
    ASSERT_EQ(m_doc->bookmarks().count(), 1);
    docx::Bookmark bookmark = m_doc->bookmarks().item(1).value();
    EXPECT_EQ(bookmark.name(), QStringLiteral("ContactList"));
    // The bookmark runs from the start of the line to the end of the field.
    EXPECT_EQ(line->indexOf(bookmark.startNode()), 1);
    // A field is closed by a run holding an "end" field character. Finding that run directly
    // before the bookmark's end shows that the field is enclosed whole; a bookmark that ended
    // earlier would cut it in two.
    EXPECT_TRUE(docx::wml::hasFieldChar(line->child(line->indexOf(bookmark.endNode()) - 1), u"end"));
    // The insertion point went to the next line.
    EXPECT_EQ(m_doc->selection().range().start.paragraph, m_doc->body()->children(docx::wml::P).at(2));

    const QString path = save(QStringLiteral("list.docx"));
    const docx::DocxPackage saved = docx::DocxPackage::open(path).value();
    // A numbered line needs these four parts to agree: the paragraph refers to a numbering
    // definition, the definition lives in its own part, the main part needs a relationship to it,
    // and the package has to declare its content type. If one is missing, the number is lost or
    // the file does not open properly.
    for (const auto& [part, reference] : {std::pair{QStringLiteral("word/document.xml"), QStringLiteral("list.document.xml.ref")},
                                          std::pair{QStringLiteral("word/numbering.xml"), QStringLiteral("list.numbering.xml.ref")},
                                          std::pair{QStringLiteral("word/_rels/document.xml.rels"), QStringLiteral("list.rels.ref")},
                                          std::pair{QStringLiteral("[Content_Types].xml"), QStringLiteral("list.content-types.ref")}}) {
        const QString diff = testing::compareWithReference(testing::normalizedXml(saved.part(part)), reference);
        EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
    }

    expectWellFormedParts(path);
    if (auto read = readWithPythonDocx(path)) {
        const QJsonObject second = read->value(QStringLiteral("paragraphs")).toArray().at(1).toObject();
        // python-docx leaves out field instructions, so here the line reads as a user sees it,
        // with a single blank after the colon.
        EXPECT_EQ(second.value(QStringLiteral("text")).toString(), QStringLiteral("Contacts: «Name»"));
        EXPECT_TRUE(second.value(QStringLiteral("numbered")).toBool());
    }
    if (auto text = convertToPdfText(path)) {
        EXPECT_TRUE(text->contains(QStringLiteral("Quarterly offer"))) << text->toStdString();
        // "1." is not stored as text anywhere in the paragraph. The converter works it out from
        // the numbering, so finding it proves that the numbering parts are really connected. The
        // pattern accepts any run of blanks, since the gap in the extracted text depends on the
        // layout.
        EXPECT_TRUE(text->contains(QRegularExpression(QStringLiteral("1\\.\\s+Contacts: «Name»")))) << text->toStdString();
    } else {
        GTEST_SKIP() << "no headless office converter or pdftotext finished";
    }
}

TEST_F(MergeGroupInsertTest, AGroupNameThatCannotNameABookmarkFailsBeforeAnythingIsInserted)
{
    // One name for each reason to refuse: empty, a leading digit, a blank, a leading underscore, a
    // hyphen, and a length of 41 characters (one letter and forty digits).
    const char* const refused[] = {"", "1Lines", "Order lines", "_Hidden", "Lines-2",
                                   "A1234567890123456789012345678901234567890"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        // setGroupName takes the bad text; the refusal comes only when the group is inserted. The
        // lookup goes by the node's own name, which stays the same, so each round finds both
        // groups again.
        m_tree.Item(Variant::fromString(QStringLiteral("OrderLines"))).value()->setGroupName(QString::fromUtf8(name));
        m_tree.Item(Variant::fromString(QStringLiteral("Contacts"))).value()->setGroupName(QString::fromUtf8(name));
        // The rounds share one recorder. Without clearing it the count of two below would hold in
        // the first round only.
        m_boxes->clear();
        placeAtEndOf(1);
        EXPECT_TRUE(CreateTable(*m_doc, m_tree, Variant::fromString(QStringLiteral("OrderLines"))));
        EXPECT_TRUE(CreateList(*m_doc, m_tree, Variant::fromString(QStringLiteral("Contacts"))));
        // One box for each refused call, in the order of the calls. The assertion is fatal because
        // at(0) and at(1) need both entries.
        ASSERT_EQ(m_boxes->records().size(), 2);
        EXPECT_EQ(m_boxes->records().at(0).request.title, QStringLiteral("CreateTable"));
        EXPECT_EQ(m_boxes->records().at(1).request.title, QStringLiteral("CreateList"));
        EXPECT_TRUE(m_boxes->records().at(0).request.text.contains(QLatin1String("cannot name a bookmark")));
        // The document is shared by the rounds as well, so this also shows that nothing has piled
        // up from earlier names. The bytes are identical, which means that not even an empty
        // paragraph was typed before the name was checked.
        EXPECT_EQ(m_doc->package().part(QStringLiteral("word/document.xml")), m_original);
    }
    // Forty characters are still a name.
    EXPECT_TRUE(docx::Bookmarks::isValidName(QStringLiteral("A123456789012345678901234567890123456789")));
    // Letters are not limited to ASCII, and an underscore is accepted anywhere but in front.
    EXPECT_TRUE(docx::Bookmarks::isValidName(QStringLiteral("客户列表_2")));
}

// Four calls that fail at different depths. How much of the document is left unchanged depends on
// how far the call got, so the checks after each call differ.
TEST_F(MergeGroupInsertTest, FailuresReportUnderTheProcedureName)
{
    // No field is added to this group on purpose; CreateList has no first field to take.
    auto empty = m_tree.Add(QStringLiteral("EmptyList"), QStringLiteral("Empty"), true, QStringLiteral("EmptyList"),
                            QStringLiteral("List")).value();
    // Its only field is added with two arguments, which leaves the display flag at its default of
    // false. The group is therefore not empty, yet offers no column.
    auto hidden = m_tree.Add(QStringLiteral("Hidden"), QStringLiteral("Hidden"), true, QStringLiteral("HiddenGrid"),
                             QStringLiteral("Grid")).value();
    (void)hidden->Add(QStringLiteral("A"), QStringLiteral("A"));
    // The length 0x40000000 is 1,073,741,824, and four times that is 4,294,967,296, exactly 2 to
    // the power of 32. A multiplication that wrapped at 32 bits would give 0 and go unnoticed, so
    // the value shows that the overflow is really detected.
    auto wide = m_tree.Add(QStringLiteral("Wide"), QStringLiteral("Wide"), true, QStringLiteral("WideGrid"),
                           QStringLiteral("Grid")).value();
    (void)wide->Add(QStringLiteral("A"), QStringLiteral("A"), 0, {}, {}, 0x40000000, F_Text, 0, 0, {}, {}, {}, true);

    placeAtEndOf(1);
    // A List group without fields inserts nothing.
    EXPECT_TRUE(CreateList(*m_doc, m_tree, Variant::fromString(QStringLiteral("EmptyList"))));
    EXPECT_EQ(m_doc->package().part(QStringLiteral("word/document.xml")), m_original);
    // A chosen node that names no group.
    EXPECT_TRUE(CreateTable(*m_doc, m_tree, Variant::fromString(QStringLiteral("NoSuchGroup"))));
    EXPECT_EQ(m_doc->package().part(QStringLiteral("word/document.xml")), m_original);
    // Without displayed fields the table loses its only column and with it the table; the
    // paragraph mark typed first stays.
    EXPECT_TRUE(CreateTable(*m_doc, m_tree, Variant::fromString(QStringLiteral("Hidden"))));
    // Unlike the two calls before it, this one got as far as changing the document, so it is
    // checked by its content and not against m_original.
    EXPECT_TRUE(m_doc->tables().items().isEmpty());
    EXPECT_EQ(m_doc->body()->children(docx::wml::P).size(), 4);
    // FieldLength × 4 beyond 32 bits overflows.
    placeAtEndOf(0);
    EXPECT_TRUE(CreateTable(*m_doc, m_tree, Variant::fromString(QStringLiteral("Wide"))));

    QStringList titles;
    // Collects the titles in the order of the calls, so the comparison below also proves that each
    // of the four failures showed exactly one box.
    for (const auto& record : m_boxes->records()) {
        titles.append(record.request.title);
        EXPECT_EQ(record.request.icon, ui::MessageIcon::Critical);
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("CreateList"), QStringLiteral("CreateTable"), QStringLiteral("CreateTable"),
                                   QStringLiteral("CreateTable")}));
    // The box of the EmptyList call: position 1 is asked of a group that has no fields. The text
    // consists of the prefix "Error:", the description and a line end.
    EXPECT_EQ(m_boxes->records().at(0).request.text, QStringLiteral("Error:Subscript out of range\r\n"));
    EXPECT_EQ(m_boxes->records().at(3).request.text, QStringLiteral("Error:Overflow\r\n"));
}

} // namespace
} // namespace qv::wordmerge
