// The object model's members on their own: typing inside runs, moving over fields, splitting
// paragraphs, tables made in mid-paragraph, column insertion and deletion, bookmarks moved by name,
// and lists added to a document that already has numbering.
#include "docxtesting.h"

#include "docxpackage.h"
#include "wordbookmarks.h"
#include "worddocument.h"
#include "wordlists.h"
#include "wordmailmerge.h"
#include "wordselection.h"
#include "wordtable.h"
#include "wordtext.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace qv::wordmerge {
namespace {

using namespace docx;

// Opens a packed copy of the template directly as a WordDocument, without the routines of the word
// process layer. Tests place the selection with setRange, act through it or through a table,
// bookmark or list, and then look at the XML nodes for the result. The template's second paragraph
// is "Contacts: " in italics and its third "Kind regards"; the expected texts depend on both.
class WordSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = m_dir.filePath(QStringLiteral("template.docx"));
        ASSERT_TRUE(testing::packFolder(testing::dataPath(QStringLiteral("template")), m_path));
        m_doc = WordDocument::open(m_path).value();
        ASSERT_TRUE(m_doc);
    }
    // Looks the paragraph up again on each call, so an index means the present state: after a
    // split, the second half has the next index. Paragraphs inside table cells are not counted.
    XmlNode* paragraph(int index) { return m_doc->body()->children(wml::P).at(index); }
    Selection& selection() { return m_doc->selection(); }
    // The texts of the paragraph's runs, and whether each is italic.
    QStringList runs(XmlNode* p)
    {
        QStringList out;
        for (XmlNode* r : p->children(wml::R)) {
            // Null for a run without properties of its own, hence the test before looking for w:i.
            const XmlNode* props = r->firstChild(wml::RPr);
            out.append(r->innerText() + (props && props->firstChild(u"w:i") ? QStringLiteral("/i") : QString()));
        }
        return out;
    }

    QTemporaryDir m_dir;
    QString m_path;
    // Declared after m_dir and therefore destroyed before the folder is removed.
    std::unique_ptr<WordDocument> m_doc;
};

TEST_F(WordSelectionTest, TypingInsideARunSplitsItAndEveryPieceKeepsItsLook)
{
    selection().setRange(Range::at(wml::paragraphStart(paragraph(1))));
    // Four steps from the start of "Contacts: " put the insertion point between "Cont" and "acts:
    // ".
    ASSERT_TRUE(selection().moveRight(wd::Character, 4).ok());
    ASSERT_TRUE(selection().typeText(QStringLiteral("-")).ok());
    // Typed text leaves the insertion point behind it, so "+" follows "-", in a run of its own.
    ASSERT_TRUE(selection().typeText(QStringLiteral("+")).ok());
    EXPECT_EQ(runs(paragraph(1)), (QStringList{QStringLiteral("Cont/i"), QStringLiteral("-/i"), QStringLiteral("+/i"),
                                               QStringLiteral("acts: /i")}));
    // Back over the typed text; a non-empty selection collapses first.
    ASSERT_TRUE(selection().homeKey(wd::Line, wd::Extend).ok());
    // The selection reaches from behind "+" back to the start of the paragraph. One step left only
    // collapses it to that start and goes no further.
    ASSERT_TRUE(selection().moveLeft(wd::Character, 1).ok());
    EXPECT_EQ(selection().range().start, wml::paragraphStart(paragraph(1)));
    // A unit of 2 is refused, and the error names the member it came from.
    EXPECT_EQ(selection().moveLeft(2, 1).error().source, QStringLiteral("MoveLeft"));
}

TEST_F(WordSelectionTest, AFieldIsOneStepAndHomeKeyExtendsToTheStartOfTheParagraph)
{
    selection().setRange(Range::at(wml::paragraphEnd(paragraph(1))));
    // The insertion point ends up behind the new field, so the "!" typed next follows it.
    ASSERT_TRUE(selection().addField(selection().range(), wd::FieldEmpty, QStringLiteral("MERGEFIELD City"), false).ok());
    ASSERT_TRUE(selection().typeText(QStringLiteral("!")).ok());
    ASSERT_TRUE(selection().moveLeft(wd::Character, 2).ok()); // over "!" and the field
    ASSERT_TRUE(selection().typeText(QStringLiteral("@")).ok());
    // innerText includes the field's code as well as its shown result, so both stand between "@"
    // and "!".
    EXPECT_EQ(paragraph(1)->innerText(), QStringLiteral("Contacts: @ MERGEFIELD City «City»!"));
    ASSERT_TRUE(selection().moveRight(wd::Character, 1).ok()); // over the field
    ASSERT_TRUE(selection().homeKey(wd::Line, wd::Extend).ok());
    // Typing replaces a selection that is not empty. It covers everything from the start of the
    // paragraph through the field, so "!" alone remains behind "Done".
    ASSERT_TRUE(selection().typeText(QStringLiteral("Done")).ok());
    EXPECT_EQ(paragraph(1)->innerText(), QStringLiteral("Done!"));
    // The field was removed whole, with no part left that would still count.
    EXPECT_EQ(m_doc->mailMergeFields().count(), 0);
    EXPECT_FALSE(selection().addField(selection().range(), 3, QStringLiteral("PAGE"), false).ok());
}

TEST_F(WordSelectionTest, TypeParagraphSplitsAndLeavesSectionPropertiesWithTheSecondHalf)
{
    XmlNode* last = paragraph(2);
    // Section properties inside a paragraph mark it as the last one of its section. After a split
    // they must be in the second half alone; left in the first, they would end the section a
    // paragraph early.
    wml::setProperty(m_doc->paragraphProperties(last), wml::element(u"sectPr"));
    selection().setRange(Range::at(wml::paragraphStart(last)));
    // Puts the insertion point behind "Kind", so the blank goes to the second half.
    ASSERT_TRUE(selection().moveRight(wd::Character, 4).ok());
    ASSERT_TRUE(selection().typeParagraph().ok());
    EXPECT_EQ(paragraph(2)->innerText(), QStringLiteral("Kind"));
    EXPECT_EQ(paragraph(3)->innerText(), QStringLiteral(" regards"));
    EXPECT_EQ(paragraph(2)->firstChild(wml::PPr)->firstChild(u"w:sectPr"), nullptr);
    EXPECT_NE(paragraph(3)->firstChild(wml::PPr)->firstChild(u"w:sectPr"), nullptr);
    EXPECT_EQ(selection().range().start, wml::paragraphStart(paragraph(3)));
}

TEST_F(WordSelectionTest, TablesColumnsAndTheirDeletion)
{
    // In mid-paragraph the table splits the paragraph.
    selection().setRange(Range::at(wml::paragraphStart(paragraph(2))));
    ASSERT_TRUE(selection().moveRight(wd::Character, 4).ok());
    // With a page width of 11906 twips less 2880 for the two inches, 9026 remain, which makes 4513
    // for each of the two columns.
    Table table = m_doc->tables().add(selection().range(), 2, 2).value();
    // Looks at the table's direct neighbours in the body, which also shows that no empty paragraph
    // was left between them.
    EXPECT_EQ(m_doc->body()->child(m_doc->body()->indexOf(table.node()) - 1)->innerText(), QStringLiteral("Kind"));
    EXPECT_EQ(m_doc->body()->child(m_doc->body()->indexOf(table.node()) + 1)->innerText(), QStringLiteral(" regards"));
    // Equal columns across the text width (A4 less two inches).
    EXPECT_EQ(table.cell(1, 1).value()->firstChild(u"w:tcPr")->firstChild(u"w:tcW")->attribute(u"w:w"), QStringLiteral("4513"));

    // A column inserted at column 2 goes left of it and is selected; alignment reaches all its cells.
    ASSERT_TRUE(table.selectCell(1, 2).ok());
    // "B" marks the old column 2, so that its move to column 3 can be seen after the insertion.
    ASSERT_TRUE(selection().typeText(QStringLiteral("B")).ok());
    ASSERT_TRUE(selection().selectColumn().ok());
    ASSERT_TRUE(selection().insertColumns().ok());
    EXPECT_EQ(table.columnCount().value(), 3);
    EXPECT_EQ(table.cellText(1, 3).value(), QStringLiteral("B"));
    // The selection is now on the new column, which is why the alignment below is checked in
    // column 2.
    EXPECT_EQ(selection().range().column, 2);
    ASSERT_TRUE(selection().setAlignment(wd::AlignCenter).ok());
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(table.cell(r, 2).value()->firstChild(wml::P)->firstChild(wml::PPr)->firstChild(u"w:jc")->attribute(u"w:val"),
                  QStringLiteral("center"));
    // Values out of range are refused with an error: an alignment of 4, a width of 2000, and
    // column 4 of a table that has three.
    EXPECT_FALSE(selection().setAlignment(4).ok());
    EXPECT_FALSE(table.setColumnWidth(1, 2000, wd::AdjustNone).ok());
    EXPECT_FALSE(table.setColumnWidth(4, 10, wd::AdjustNone).ok());

    // Deleting every column deletes the table; the handle then fails and the selection is safe.
    for (int c = 3; c >= 1; --c)
        ASSERT_TRUE(table.deleteColumn(c).ok());
    // The loop goes from the last column to the first, so the numbers still to come stay valid.
    // With the last column gone, no empty table may be left in the body.
    EXPECT_TRUE(m_doc->tables().items().isEmpty());
    EXPECT_EQ(table.select().error().description, QStringLiteral("The table has been deleted."));
    // The selection was inside the table. It now stands at the start of the paragraph that
    // followed it, so the text goes in front of " regards".
    EXPECT_TRUE(selection().typeText(QStringLiteral("after")).ok());
    EXPECT_EQ(paragraph(3)->innerText(), QStringLiteral("after regards"));
}

TEST_F(WordSelectionTest, ABookmarkNameIsOneBookmarkWhateverItsCase)
{
    Bookmarks bookmarks = m_doc->bookmarks();
    ASSERT_TRUE(bookmarks.add(QStringLiteral("Greeting"), Range::at(wml::paragraphStart(paragraph(0)))).ok());
    // The same name in other letters replaces the first bookmark: it moves from paragraph 0 to
    // paragraph 2 and takes the new spelling.
    ASSERT_TRUE(bookmarks.add(QStringLiteral("GREETING"),
                              {Range::Kind::Text, wml::paragraphStart(paragraph(2)), wml::paragraphEnd(paragraph(2))}).ok());
    ASSERT_TRUE(bookmarks.add(QStringLiteral("Other"), Range::at(wml::paragraphEnd(paragraph(1)))).ok());
    ASSERT_EQ(bookmarks.count(), 2);
    // Items follow their place in the document, not the order in which they were added: "Other"
    // came last but stands in an earlier paragraph.
    EXPECT_EQ(bookmarks.item(1).value().name(), QStringLiteral("Other"));
    EXPECT_EQ(bookmarks.item(2).value().name(), QStringLiteral("GREETING"));
    EXPECT_EQ(bookmarks.item(2).value().startNode()->parent(), paragraph(2));
    // Start and end of a bookmark are paired by w:id, so two bookmarks must not share one.
    EXPECT_NE(bookmarks.item(1).value().startNode()->attribute(u"w:id"), bookmarks.item(2).value().startNode()->attribute(u"w:id"));
    // A name that begins with a digit is refused, and the count stays as it was.
    EXPECT_FALSE(bookmarks.add(QStringLiteral("2nd"), Range::at(wml::paragraphEnd(paragraph(1)))).ok());
    EXPECT_EQ(bookmarks.count(), 2);
    ASSERT_TRUE(bookmarks.item(2).value().select().ok());
    EXPECT_TRUE(selection().tables().value().isEmpty());
}

TEST_F(WordSelectionTest, ListsAddedToADocumentWithNumberingStartAfresh)
{
    ListTemplate list;
    // 0.74 cm are about 20.98 points. Text and tab share the position, so the text after the
    // number lines up with the lines below it.
    list.level.textPosition = list.level.tabPosition = centimetersToPoints(0.74);
    ASSERT_TRUE(applyListTemplate(*m_doc, Range::at(wml::paragraphStart(paragraph(1))), list).ok());
    const QString saved = m_dir.filePath(QStringLiteral("numbered.docx"));
    ASSERT_TRUE(m_doc->saveAs(saved).ok());

    // Read back from disk, so the second list meets a numbering part that came with the file and
    // must take ids not yet used there.
    auto reopened = WordDocument::open(saved).value();
    XmlNode* last = reopened->body()->children(wml::P).at(2);
    ASSERT_TRUE(applyListTemplate(*reopened, Range::at(wml::paragraphStart(last)), list).ok());
    const DocxPackage package = reopened->package();
    // WordprocessingML wants the w:abstractNum elements ahead of the w:num elements, so a second
    // abstract numbering has to go in between the existing ones and not at the end.
    const QString numbering = testing::normalizedXml(package.part(QStringLiteral("word/numbering.xml")));
    // Abstract numberings first, each list its own instance.
    EXPECT_LT(numbering.indexOf(QLatin1String("w:abstractNumId=\"1\"")), numbering.indexOf(QLatin1String("<w:num ")));
    EXPECT_TRUE(numbering.contains(QLatin1String("w:numId=\"2\"")));
    // The paragraph must point to the new instance 2; with 1 it would continue the first list's
    // count.
    EXPECT_EQ(last->firstChild(wml::PPr)->firstChild(u"w:numPr")->firstChild(u"w:numId")->attribute(u"w:val"), QStringLiteral("2"));
    // The relationship and the content type were added once.
    EXPECT_EQ(QString::fromUtf8(package.part(QStringLiteral("word/_rels/document.xml.rels"))).count(QLatin1String("numbering")), 2);
    // One entry contains the word twice, in the part's name and in its content type, as a
    // relationship does in its type and its target. A second registration would make it 4.
    EXPECT_EQ(QString::fromUtf8(package.part(QStringLiteral("[Content_Types].xml"))).count(QLatin1String("numbering")), 2);
}

TEST_F(WordSelectionTest, CellsWithoutParagraphsInADamagedFileFailInsteadOfCrashing)
{
    Table table = m_doc->tables().add(Range::at(wml::paragraphStart(paragraph(2))), 2, 2).value();
    // Strip the paragraphs of the last row's cells, as a damaged file may have them.
    for (XmlNode* cell : wml::rowCells(table.node()->children(wml::Tr).last())) {
        // Asks for the first paragraph again after each removal, because the children's indexes
        // shift.
        while (XmlNode* p = cell->firstChild(wml::P))
            cell->removeChild(cell->indexOf(p));
    }
    // Selecting the column still works, since its first cell is whole. Moving and typing need a
    // text position in the damaged cells too and must return an error.
    ASSERT_TRUE(table.selectColumn(1).ok());
    EXPECT_FALSE(selection().moveRight(wd::Character, 3).ok());
    EXPECT_FALSE(selection().typeText(QStringLiteral("x")).ok());
    // This cell has no paragraph at all, so there is no position to start from; each member below
    // has to report that itself.
    ASSERT_TRUE(table.selectCell(2, 2).ok());
    EXPECT_FALSE(selection().moveLeft(wd::Character, 2).ok());
    EXPECT_FALSE(selection().homeKey(wd::Line, wd::Extend).ok());
    EXPECT_FALSE(selection().typeParagraph().ok());
    EXPECT_FALSE(selection().selectColumn().ok());
}

} // namespace
} // namespace qv::wordmerge
