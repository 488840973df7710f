// The .docx document model on packages from elsewhere: merge fields in every published form, parts
// it does not edit kept byte for byte, and damaged or hostile packages refused before anything is
// written.
#include "docxtesting.h"

#include "docxpackage.h"
#include "wordbookmarks.h"
#include "worddocument.h"
#include "wordmailmerge.h"
#include "wordselection.h"
#include "wordtable.h"
#include "xmlnode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace qv::wordmerge {
namespace {

using docx::DocxPackage;
using docx::WordDocument;

// Gives each test its own temporary folder, so the tests share no files and the packed documents
// vanish with the fixture.
class DocxDocumentTest : public ::testing::Test {
protected:
    QString pack(const QString& folder)
    {
        // The file is named after the folder, so packing the same folder twice in one test writes
        // to the same path.
        const QString path = m_dir.filePath(folder + QStringLiteral(".docx"));
        EXPECT_TRUE(testing::packFolder(testing::dataPath(folder), path));
        return path;
    }
    std::unique_ptr<WordDocument> open(const QString& path)
    {
        // A failure is recorded here but does not stop the test. The caller gets nullptr and has
        // to assert on it before using the document.
        auto doc = WordDocument::open(path);
        EXPECT_TRUE(doc.ok()) << doc.error().description.toStdString();
        return doc.ok() ? std::move(doc).value() : nullptr;
    }
    QStringList codes(WordDocument& doc)
    {
        QStringList out;
        docx::MailMergeFields fields = doc.mailMergeFields();
        // Items count from 1 up to and including the count, as in Word's own object model.
        for (int i = 1; i <= fields.count(); ++i)
            out.append(fields.item(i).value().code());
        return out;
    }
    QTemporaryDir m_dir;
};

TEST_F(DocxDocumentTest, ListsMergeFieldsOfEveryPublishedFormInDocumentOrder)
{
    auto doc = open(pack(QStringLiteral("elsewhere")));
    ASSERT_TRUE(doc);
    // Code split over three runs, a simple field, a switch, table cells (one in lower case), and a
    // field inside a bookmark and a hyperlink; PAGE, the IF and the field nested in it are passed over.
    EXPECT_EQ(codes(*doc), (QStringList{QStringLiteral(" MERGEFIELD Surname "), QStringLiteral(" MERGEFIELD AccountName "),
                                        QStringLiteral(" MERGEFIELD City \\* MERGEFORMAT "),
                                        QStringLiteral(" MERGEFIELD ProductName "), QStringLiteral(" mergefield Price "),
                                        QStringLiteral(" MERGEFIELD  Owner ")}));
    // Six fields are listed, so 0 and 7 are the nearest numbers outside the valid range on both
    // sides.
    EXPECT_EQ(doc->mailMergeFields().item(0).error().number, err::SubscriptOutOfRange);
    EXPECT_EQ(doc->mailMergeFields().item(7).error().number, err::SubscriptOutOfRange);
    ASSERT_EQ(doc->bookmarks().count(), 1);
    EXPECT_EQ(doc->bookmarks().item(1).value().name(), QStringLiteral("Signature"));
}

TEST_F(DocxDocumentTest, LoadAndSaveKeepPartsItDoesNotEditByteForByte)
{
    const QString source = pack(QStringLiteral("elsewhere"));
    // Read straight from the package, without the document model, so that the comparison does not
    // depend on the code under test to interpret the parts.
    const DocxPackage before = DocxPackage::open(source).value();
    auto doc = open(source);
    ASSERT_TRUE(doc);

    const QString untouched = m_dir.filePath(QStringLiteral("untouched.docx"));
    ASSERT_TRUE(doc->saveAs(untouched).ok());
    // The names are compared as well as the bytes, so a part that was added or dropped is noticed
    // too.
    const DocxPackage same = DocxPackage::open(untouched).value();
    EXPECT_EQ(same.partNames(), before.partNames());
    for (const QString& name : before.partNames())
        EXPECT_EQ(same.part(name), before.part(name)) << name.toStdString();

    // An edit rewrites the main part only.
    ASSERT_TRUE(doc->mailMergeFields().item(1).value().select().ok());
    ASSERT_TRUE(doc->selection().typeText(QStringLiteral("Smith")).ok());
    const QString edited = m_dir.filePath(QStringLiteral("edited.docx"));
    ASSERT_TRUE(doc->saveAs(edited).ok());
    const DocxPackage after = DocxPackage::open(edited).value();
    // Pictures, headers, custom data, relationships and content types: parts that typing into the
    // body has no reason to touch.
    for (const QString& name : {QStringLiteral("word/media/image1.png"), QStringLiteral("word/header1.xml"),
                                QStringLiteral("customXml/item1.xml"), QStringLiteral("customXml/itemProps1.xml"),
                                QStringLiteral("word/_rels/document.xml.rels"), QStringLiteral("[Content_Types].xml")})
        EXPECT_EQ(after.part(name), before.part(name)) << name.toStdString();
    // Shows that the edit did reach the file. Without this, an edit that was silently lost would
    // pass all the comparisons above.
    EXPECT_NE(after.part(QStringLiteral("word/document.xml")), before.part(QStringLiteral("word/document.xml")));
}

TEST_F(DocxDocumentTest, TypingOverASelectedFieldReplacesItAndKeepsBookmarksAndOtherFields)
{
    auto doc = open(pack(QStringLiteral("elsewhere")));
    ASSERT_TRUE(doc);
    // The split code: the whole field, all eight runs, gives way to the text.
    ASSERT_TRUE(doc->mailMergeFields().item(1).value().select().ok());
    // Six fields become five, so every later field moves down by one: Owner, the sixth before, is
    // item 5 in the next check, and AccountName is item 1.
    ASSERT_TRUE(doc->selection().typeText(QStringLiteral("Smith")).ok());
    EXPECT_EQ(doc->body()->child(0)->innerText(), QStringLiteral("Dear Smith,"));
    // The field inside a hyperlink cannot be selected on its own; the document is unchanged by trying.
    EXPECT_FALSE(doc->mailMergeFields().item(5).value().select().ok());
    ASSERT_TRUE(doc->mailMergeFields().item(1).value().select().ok()); // now AccountName
    // Typing an empty text removes the selected field and puts nothing in its place, which takes
    // the count from five to four.
    ASSERT_TRUE(doc->selection().typeText(QString()).ok());
    EXPECT_EQ(codes(*doc).size(), 4);
    EXPECT_EQ(doc->bookmarks().count(), 1);

    // The typed text keeps the look of the run before it.
    const docx::XmlNode* typed = doc->body()->child(0)->child(1);
    EXPECT_TRUE(typed->firstChild(u"w:rPr") == nullptr);
    EXPECT_EQ(typed->innerText(), QStringLiteral("Smith"));
}

TEST_F(DocxDocumentTest, RefusesDamagedAndHostilePackagesWithAClearError)
{
    // The bytes of a valid package, from which the cases are derived. Each of them then differs
    // from a good file in one respect only.
    const QByteArray good = [&] {
        QFile file(pack(QStringLiteral("template")));
        (void)file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // Replaces the named part, or adds it when the package has none of that name, and packs the
    // result again.
    auto packageWith = [&](const QString& name, const QByteArray& bytes) {
        DocxPackage p = DocxPackage::fromBytes(good, {}).value();
        p.setPart(name, bytes);
        return p.toBytes().value();
    };
    // The last member is a piece of the expected message, so a case passes only when it is refused
    // for its own reason and not for some other damage.
    struct Case {
        const char* name;
        QByteArray bytes;
        DocxPackage::Limits limits;
        const char* says;
    };
    DocxPackage::Limits tiny;
    // Low enough that the intact template breaks the limit, which tests the limit without a huge
    // file.
    tiny.maxPartBytes = 100;
    // A zip file keeps its directory and end record at the back. Cutting off the last 40 bytes
    // destroys the end record of 22 bytes, although the parts before it are still whole.
    const Case cases[] = {
        {"empty file", QByteArray(), {}, "empty"},
        {"not a zip", QByteArray("plain text, no package"), {}, "not a valid .docx package"},
        {"truncated", good.left(good.size() - 40), {}, "not a valid .docx package"},
        {"cut in half", good.left(good.size() / 2), {}, "not a valid .docx package"},
        {"part too large", good, tiny, "larger than 100 bytes"},
        {"path escape", packageWith(QStringLiteral("../evil.xml"), "x"), {}, "not allowed"},
        {"absolute name", packageWith(QStringLiteral("/etc/evil.xml"), "x"), {}, "not allowed"},
        {"malformed main part", packageWith(QStringLiteral("word/document.xml"), "<w:document><w:body>"), {}, "damaged"},
        {"entity expansion", packageWith(QStringLiteral("word/document.xml"),
                                         "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaa\">]><w:document/>"),
         {}, "document type declaration"},
        {"no body", packageWith(QStringLiteral("word/document.xml"), "<w:document xmlns:w=\"x\"/>"), {}, "body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.filePath(QStringLiteral("bad.docx"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // Closed before the package is opened, so that all bytes are on disk when they are read.
        file.close();
        Result<DocxPackage> package = DocxPackage::open(path, c.limits);
        // The refusal may come at either of two stages: the package itself, or the document built
        // from it. A package that opens is passed on, and the error of the second stage takes the
        // place of this one.
        ErrorInfo error = package.error();
        if (package.ok()) {
            auto doc = WordDocument::fromPackage(std::move(package).value());
            error = doc.error();
        }
        // These checks do not stop the loop, so one failing case leaves the others to run, and the
        // trace above tells which it was.
        EXPECT_EQ(error.number, err::BadFormat);
        EXPECT_TRUE(error.description.contains(QLatin1String(c.says))) << error.description.toStdString();
    }
}

TEST_F(DocxDocumentTest, NestingBeyondTheLimitIsRefusedWithoutRecursion)
{
    // The tags are never closed, so the input is malformed as well. Expecting the message about
    // depth shows that the limit is reached before the missing end tags are reported, and 100000
    // levels would strain a parser that calls itself for each one.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    const auto parsed = docx::XmlDocument::parse(deep, QStringLiteral("deep.xml"));
    ASSERT_FALSE(parsed.ok());
    EXPECT_TRUE(parsed.error().description.contains(QLatin1String("nested too deeply")));
}

TEST_F(DocxDocumentTest, AFailedSaveLeavesNoFileBehind)
{
    auto doc = open(pack(QStringLiteral("template")));
    ASSERT_TRUE(doc);
    // Neither of the two folders in this path exists, so the file cannot be created.
    const QString target = m_dir.filePath(QStringLiteral("missing/folder/out.docx"));
    EXPECT_FALSE(doc->saveAs(target).ok());
    EXPECT_FALSE(QFile::exists(target));
    // Counts files directly in the test's folder, so a temporary file left there by the failed
    // save would make it two.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1); // only the packed template
}

} // namespace
} // namespace qv::wordmerge
