// Writing a group's values into a template's merge fields: every field of a name or, for product
// lines, one per call in document order; names read past quotes and switches, letter case not
// counted in the name but counted in the keyword; the filled text keeps the look of the field's
// result; the refusals; the table under a group's bookmark; and the filled file read back by
// python-docx and a headless office converter.
#include "docxtesting.h"

#include "clsmergefields.h"
#include "mergegroupinsert.h"

#include "docxpackage.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "worddocument.h"
#include "wordmailmerge.h"
#include "wordselection.h"
#include "wordtable.h"
#include "wordtext.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTemporaryDir>

namespace qv::wordmerge {
namespace {

using docx::WordDocument;

// Each test gets its own copy of the letter and an empty group. The document is changed in memory
// only, unless a test saves it itself.
class MergeFillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        m_dir.setAutoRemove(qEnvironmentVariableIsEmpty("QUORVEL_KEEP_TEST_FILES"));
        const QString path = m_dir.filePath(QStringLiteral("letter.docx"));
        ASSERT_TRUE(testing::packFolder(testing::dataPath(QStringLiteral("fill")), path));
        m_doc = WordDocument::open(path).value();
        ASSERT_TRUE(m_doc);
    }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    // The index starts at 0 and counts only paragraphs directly in the body, not those in tables.
    // A simple field (w:fldSimple) keeps its code in an attribute, so the text shows just its
    // result, such as "«B»".
    QString paragraph(int index) const { return m_doc->body()->children(docx::wml::P).at(index)->innerText(); }
    // Lists the fields still in the document. Filling a field removes it and leaves plain text, so
    // a filled name no longer appears here.
    QStringList fieldCodes() const
    {
        QStringList codes;
        for (int i = 1; i <= m_doc->mailMergeFields().count(); ++i)
            codes.append(m_doc->mailMergeFields().item(i).value().code().trimmed());
        return codes;
    }
    // The key is the display name with "Key" behind it, so the two always differ. A field
    // "MERGEFIELD A" is filled from the entry with the key "AKey", which shows that the display
    // name is the one compared.
    ClsMergeFields::Field add(const QString& displayName, const QString& value)
    {
        return m_group.Add(displayName + QStringLiteral("Key"), displayName, 0, {}, value).value();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<WordDocument> m_doc;
    ClsMergeFields m_group;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_port{m_boxes};
};

TEST_F(MergeFillTest, EveryFieldOfTheNameIsReplacedAndTheOthersAreStillExamined)
{
    add(QStringLiteral("A"), QStringLiteral("x"));
    // The second argument is the entry's place in the group, counted from 1. A false answer means
    // success, here and in the other fill calls, hence ASSERT_FALSE.
    ASSERT_FALSE(m_group.SetWordMergeFieldValue(m_doc.get(), 1));
    // The paragraph has the fields A, B, A. The last one is filled too, so the search neither
    // stops at the first match nor at a field with another name, and it does not lose its place
    // when a filled field drops out.
    EXPECT_EQ(paragraph(2), QStringLiteral("x-«B»-x"));
    EXPECT_FALSE(fieldCodes().contains(QStringLiteral("MERGEFIELD A")));
    EXPECT_TRUE(fieldCodes().contains(QStringLiteral("MERGEFIELD B")));
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(MergeFillTest, ProductLinesFillOneFieldPerCallInDocumentOrder)
{
    // Switches from filling every match to filling one per call. Without this line the first call
    // would put "one" into all three fields.
    m_group.m_ReplaceFieldType = rProductField;
    auto product = add(QStringLiteral("Product"), {});
    for (const char* name : {"one", "two", "three"}) {
        // The entry stays the same and only its value changes between calls. As a filled field is
        // gone from the document, the first match left is the next line's field: "one", then
        // "two", then "three".
        product->setFieldValue(QString::fromUtf8(name));
        ASSERT_FALSE(m_group.SetWordMergeFieldValue(m_doc.get(), 1));
    }
    EXPECT_EQ(paragraph(3), QStringLiteral("Products: one, two, three"));
    // A fourth call finds nothing left to fill.
    product->setFieldValue(QStringLiteral("four"));
    // Finding no field is not an error: the call still answers false.
    ASSERT_FALSE(m_group.SetWordMergeFieldValue(m_doc.get(), 1));
    EXPECT_EQ(paragraph(3), QStringLiteral("Products: one, two, three"));
}

TEST_F(MergeFillTest, NamesReadPastQuotesSwitchesAndSplitCodesButTheKeywordMustBeCapitals)
{
    add(QStringLiteral("Customer"), QStringLiteral("Ms Li"));
    // A null value. Its field becomes one blank instead of vanishing, so "Note: " and "." end up
    // with two blanks between them.
    add(QStringLiteral("Note"), QString());
    ASSERT_FALSE(m_group.InitWordMergeFieldsValue(m_doc.get()));
    // The split code with a switch and the quoted lower-case name are filled; the empty note is a blank.
    EXPECT_EQ(paragraph(0), QStringLiteral("Dear Ms Li,"));
    EXPECT_EQ(paragraph(1), QStringLiteral("Your order for Ms Li is ready. Note:  ."));
    // A keyword in lower case is no merge field for the fill.
    EXPECT_EQ(paragraph(4), QStringLiteral("Kept: «lower keyword»"));
    // Seven fields are left: A, B, A, three times Product, and the one with the lower-case
    // keyword. The document's own list still counts that last one as a merge field; only the fill
    // passes it by.
    EXPECT_EQ(fieldCodes(), (QStringList{QStringLiteral("MERGEFIELD A"), QStringLiteral("MERGEFIELD B"),
                                         QStringLiteral("MERGEFIELD A"), QStringLiteral("MERGEFIELD Product"),
                                         QStringLiteral("MERGEFIELD Product"), QStringLiteral("MERGEFIELD Product"),
                                         QStringLiteral("mergefield Customer")}));

    // The filled text is a plain run in the look of the field's result (bold, italic).
    const docx::XmlNode* first = m_doc->body()->children(docx::wml::P).at(0);
    // The text before the field, the filled value and the text after it. The runs that held the
    // field's marks and its code are gone.
    ASSERT_EQ(first->children(docx::wml::R).size(), 3);
    const docx::XmlNode* filled = first->children(docx::wml::R).at(1);
    EXPECT_EQ(filled->innerText(), QStringLiteral("Ms Li"));
    EXPECT_NE(filled->firstChild(docx::wml::RPr)->firstChild(u"w:b"), nullptr);
    const docx::XmlNode* second = m_doc->body()->children(docx::wml::P).at(1);
    // The wrapper of a simple field goes as well, so the value is a run directly in the paragraph.
    // Had it stayed, the name would still be a field.
    EXPECT_TRUE(second->children(docx::wml::FldSimple).isEmpty());
    EXPECT_NE(second->children(docx::wml::R).at(1)->firstChild(docx::wml::RPr)->firstChild(u"w:i"), nullptr);
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(MergeFillTest, AFieldThatCannotBeReplacedIsReportedAndTheNextOneIsStillFilled)
{
    // A field whose result runs into the next paragraph cannot be typed over as one selection.
    const QString path = m_dir.filePath(QStringLiteral("spanning.docx"));
    // The declaration makes a copy, so the other parts of the letter are kept and only the
    // document part is exchanged. The first field begins in the first paragraph and ends in the
    // second, the other is a simple field behind it.
    docx::DocxPackage package = m_doc->package();
    package.setPart(QStringLiteral("word/document.xml"), R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>
<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> MERGEFIELD A </w:instrText></w:r>
<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>«A</w:t></w:r></w:p>
<w:p><w:r><w:t>»</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:t xml:space="preserve"> and </w:t></w:r>
<w:fldSimple w:instr=" MERGEFIELD A "><w:r><w:t>«A»</w:t></w:r></w:fldSimple></w:p>
</w:body></w:document>)");
    ASSERT_TRUE(package.save(path).ok());
    m_doc = WordDocument::open(path).value();
    ASSERT_EQ(m_doc->mailMergeFields().count(), 2);
    add(QStringLiteral("A"), QStringLiteral("x"));
    // Answers false although one field could not be filled: such a failure is reported by the
    // message box alone, and the search goes on.
    EXPECT_FALSE(m_group.SetWordMergeFieldValue(m_doc.get(), 1));
    // "»" is the rest of the field that was left as it stood, " and " is plain text, and "x" is
    // the second field's new value.
    EXPECT_EQ(paragraph(1), QStringLiteral("» and x"));
    EXPECT_EQ(m_doc->mailMergeFields().count(), 1);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("SetFieldValue"));
    // The number at the end is the failed field's place in the document, counted from 1.
    EXPECT_TRUE(m_boxes->records().first().request.text.endsWith(QStringLiteral("不正确的Word合并字段索引:1")));
}

TEST_F(MergeFillTest, ADocumentWithoutMatchingFieldsAndAnEmptyGroupChangeNothing)
{
    // The whole part is compared as bytes, which would also show a change that leaves the visible
    // text alone.
    const QByteArray before = m_doc->package().part(QStringLiteral("word/document.xml"));
    add(QStringLiteral("Nowhere"), QStringLiteral("x"));
    ASSERT_FALSE(m_group.InitWordMergeFieldsValue(m_doc.get()));
    ClsMergeFields empty;
    // A group without entries has nothing to write, and that counts as success.
    ASSERT_FALSE(empty.InitWordMergeFieldsValue(m_doc.get()));
    EXPECT_EQ(m_doc->package().part(QStringLiteral("word/document.xml")), before);
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(MergeFillTest, RefusalsShowTheirMessageAndLeaveTheDocumentAlone)
{
    add(QStringLiteral("A"), QStringLiteral("x"));
    const QByteArray before = m_doc->package().part(QStringLiteral("word/document.xml"));
    // The group has one entry, so 1 is the only valid index; 0 and 2 are the nearest values on
    // either side.
    for (qint32 index : {0, 2}) {
        m_boxes->clear();
        EXPECT_TRUE(m_group.SetWordMergeFieldValue(m_doc.get(), index));
        ASSERT_EQ(m_boxes->records().size(), 1);
        EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("SetWordMergeFieldValue"));
        EXPECT_EQ(m_boxes->records().first().request.text, QStringLiteral("Index isn't availably！"));
        EXPECT_EQ(m_boxes->records().first().request.icon, ui::MessageIcon::Critical);
    }
    EXPECT_EQ(m_doc->package().part(QStringLiteral("word/document.xml")), before);

    m_boxes->clear();
    EXPECT_TRUE(m_group.SetWordMergeFieldValue(nullptr, 1));
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("SetWordMergeFieldValue"));

    m_boxes->clear();
    // A missing document brings a message, whereas a bookmark that is not found gives the same
    // empty answer in silence, as the next test shows.
    EXPECT_FALSE(m_group.GetTableRefByBookmark(nullptr, QStringLiteral("Lines")).has_value());
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.text, QStringLiteral("Document isn't availably object!"));
}

TEST_F(MergeFillTest, TheTableOfAGroupIsFoundByItsBookmarkInExactLetterCase)
{
    ClsMergeTree tree;
    // The key is "Lines" and the group name "OrderLines". The table is created by the key, but its
    // bookmark carries the group name, so the search below has to use the latter.
    auto grid = tree.Add(QStringLiteral("Lines"), QStringLiteral("Lines"), true, QStringLiteral("OrderLines"), QStringLiteral("Grid")).value();
    (void)grid->Add(QStringLiteral("Name"), QStringLiteral("Name"), 0, {}, {}, 20, F_Text, 0, 0, {}, {}, {}, true);
    m_doc->selection().setRange(docx::Range::at(docx::wml::paragraphEnd(m_doc->body()->children(docx::wml::P).at(4))));
    ASSERT_FALSE(CreateTable(*m_doc, tree, Variant::fromString(QStringLiteral("Lines"))));
    const docx::Table inserted = m_doc->tables().items().first();

    // Only the letter case differs from the bookmark's name, and that is enough for an empty
    // answer. No message is shown, so the caller has to check for it.
    EXPECT_FALSE(m_group.GetTableRefByBookmark(m_doc.get(), QStringLiteral("orderlines")).has_value());
    EXPECT_TRUE(m_boxes->records().isEmpty());
    const std::optional<docx::Table> found = m_group.GetTableRefByBookmark(m_doc.get(), QStringLiteral("OrderLines"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, inserted);
    // The bookmark stays selected: the selection's table is the group's.
    EXPECT_EQ(m_doc->selection().tables().value(), QList<docx::Table>{inserted});
}

TEST_F(MergeFillTest, AFilledLetterReadsBackWithItsValuesAndNoFilledFieldLeft)
{
    // The first pair names its type so that the others can be written as bare braces. Product is
    // filled with the group's normal setting, so its single value goes into all three fields,
    // unlike in the product-line test.
    for (const auto& [name, value] : {std::pair{"Customer", "Ms Li"}, {"Note", ""}, {"A", "Alpha"}, {"B", "Beta"},
                                      {"Product", "Chairs"}})
        add(QString::fromUtf8(name), QString::fromUtf8(value));
    ASSERT_FALSE(m_group.InitWordMergeFieldsValue(m_doc.get()));
    const QString path = m_dir.filePath(QStringLiteral("filled.docx"));
    ASSERT_TRUE(m_doc->saveAs(path).ok());

    const docx::DocxPackage saved = docx::DocxPackage::open(path).value();
    // Compared in the normal form, so that a different order of attributes or blanks between
    // elements does not count as a difference.
    const QString diff = testing::compareWithReference(testing::normalizedXml(saved.part(QStringLiteral("word/document.xml"))),
                                                       QStringLiteral("fill.document.xml.ref"));
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
    // The saved file is opened again, so this counts what was really written.
    EXPECT_EQ(WordDocument::open(path).value()->mailMergeFields().count(), 1); // the lower-case keyword

    if (auto read = testing::readWithPythonDocx(path)) {
        QStringList texts;
        for (const QJsonValue& p : read->value(QStringLiteral("paragraphs")).toArray())
            texts.append(p.toObject().value(QStringLiteral("text")).toString());
        EXPECT_EQ(texts, (QStringList{QStringLiteral("Dear Ms Li,"), QStringLiteral("Your order for Ms Li is ready. Note:  ."),
                                      QStringLiteral("Alpha-Beta-Alpha"), QStringLiteral("Products: Chairs, Chairs, Chairs"),
                                      QStringLiteral("Kept: ")}));  // python-docx skips the runs of simple fields
    }
    if (auto text = testing::convertToPdfText(path, m_dir.path())) {
        for (const char* expected : {"Dear Ms Li,", "Alpha-Beta-Alpha", "Products: Chairs, Chairs, Chairs"})
            EXPECT_TRUE(text->contains(QString::fromUtf8(expected))) << expected << " in\n" << text->toStdString();
    } else {
        // Stands at the very end, because GTEST_SKIP leaves the test: the checks against the
        // reference file and with python-docx have already run.
        GTEST_SKIP() << "no headless office converter or pdftotext finished";
    }
}

} // namespace
} // namespace qv::wordmerge
