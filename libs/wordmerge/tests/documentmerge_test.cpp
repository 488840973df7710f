// Joining the sections of a combined document: three documents made from one template, each with a
// text of its own, become one whose sections python-docx reads as three with their texts in order;
// a document pointing into its own package is refused and nothing is written; no source is refused.
#include "docxtesting.h"

#include "documentmerge.h"
#include "worddocument.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

namespace qv::docx {
namespace {

// A document from the template with one more paragraph holding text, at path.
void makeSection(const QString& path, const QString& text)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so a caller that must
    // stop has to look at HasFatalFailure itself.
    ASSERT_TRUE(wordmerge::testing::packFolder(wordmerge::testing::dataPath(QStringLiteral("template")), path));
    auto opened = WordDocument::open(path);
    ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
    XmlNode* body = opened.value()->body();
    ASSERT_NE(body, nullptr);
    // Built by hand as a paragraph holding a run holding a text element. Each appendChild returns
    // the node it added, which lets the next level be hung into it.
    auto paragraph = XmlNode::element(QStringLiteral("w:p"));
    XmlNode* run = paragraph->appendChild(XmlNode::element(QStringLiteral("w:r")));
    XmlNode* t = run->appendChild(XmlNode::element(QStringLiteral("w:t")));
    t->appendChild(XmlNode::text(text));
    // Placed before everything else in the body, so each section opens with its own text and the
    // template's paragraphs follow.
    body->insertChild(0, std::move(paragraph));
    // The tree was changed directly and not through the selection, so the document is told before
    // it is saved.
    opened.value()->touch();
    ASSERT_TRUE(opened.value()->save().ok());
}

TEST(DocumentMergeTest, ThreeSectionsBecomeOneDocumentWithThreeSections)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList sources;
    // The second text is given as UTF-8 bytes, so text outside ASCII has to survive the joining as
    // well.
    const QStringList texts{QStringLiteral("Section one: scope"), QString::fromUtf8("Section two: \xe4\xbb\xb7\xe6\xa0\xbc"),
                            QStringLiteral("Section three: terms")};
    for (int i = 0; i < 3; ++i) {
        sources << dir.filePath(QStringLiteral("s%1.docx").arg(i + 1));
        makeSection(sources.last(), texts.at(i));
        // Ends the test here, since joining sources that were not written would only add
        // misleading failures.
        if (HasFatalFailure())
            return;
    }
    const QString merged = dir.filePath(QStringLiteral("merged.docx"));
    const Status joined = mergeDocuments(sources, merged);
    ASSERT_TRUE(joined.ok()) << joined.error().description.toStdString();

    // Our own reader first: three section settings, the texts in order.
    auto back = WordDocument::open(merged);
    ASSERT_TRUE(back.ok());
    // The text of the whole body in one string, so a smaller index means an earlier section.
    const QString all = back.value()->body()->innerText();
    EXPECT_LT(all.indexOf(texts.at(0)), all.indexOf(texts.at(1)));
    EXPECT_LT(all.indexOf(texts.at(1)), all.indexOf(texts.at(2)));

    // An independent reader: python-docx, where it is installed.
    const auto sections = wordmerge::testing::runTool(QStringLiteral("/usr/bin/python3"),
                                           {QStringLiteral("-c"),
                                            QStringLiteral("import sys\ntry:\n import docx\nexcept ImportError:\n sys.exit(3)\n"
                                                           "d = docx.Document(sys.argv[1])\nprint(len(d.sections))"),
                                            merged},
                                           60000);
    // A missing interpreter gives no result and a missing module gives exit code 3, the script's
    // own signal. Either way the checks above have already counted and only the rest is skipped.
    if (!sections || sections->exitCode == 3)
        GTEST_SKIP() << "python-docx is not installed";
    ASSERT_EQ(sections->exitCode, 0) << sections->output.toStdString();
    EXPECT_EQ(sections->output.trimmed(), QStringLiteral("3"));
    const std::optional<QJsonObject> read = wordmerge::testing::readWithPythonDocx(merged);
    ASSERT_TRUE(read);
    QStringList paragraphs;
    for (const QJsonValue& p : read->value(QStringLiteral("paragraphs")).toArray())
        paragraphs << p.toObject().value(QStringLiteral("text")).toString();
    // Whole paragraphs are compared, so a text that was doubled, lost or run together with its
    // neighbour fails.
    for (const QString& text : texts)
        EXPECT_EQ(paragraphs.count(text), 1) << text.toStdString();
    // A paragraph of the template itself: three sources made from it bring it in three times.
    EXPECT_EQ(paragraphs.count(QStringLiteral("Quarterly offer")), 3);
}

TEST(DocumentMergeTest, ADocumentPointingIntoItsPackageOrNoSourceIsRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("a.docx"));
    const QString second = dir.filePath(QStringLiteral("b.docx"));
    makeSection(first, QStringLiteral("Plain"));
    makeSection(second, QStringLiteral("Linked"));
    {
        // The inner scope closes the document before the merge opens the same file.
        auto opened = WordDocument::open(second);
        ASSERT_TRUE(opened.ok());
        auto link = XmlNode::element(QStringLiteral("w:hyperlink"));
        // A relationship id has a meaning only inside its own package, so the paragraph content
        // cannot simply be moved into another document.
        link->setAttribute(QStringLiteral("r:id"), QStringLiteral("rId9"));
        opened.value()->body()->insertChild(0, std::move(link));
        opened.value()->touch();
        ASSERT_TRUE(opened.value()->save().ok());
    }
    const QString merged = dir.filePath(QStringLiteral("merged.docx"));
    // The first source can be joined and only the second cannot, so this also shows that nothing
    // is written for the sources before the refused one.
    const Status refused = mergeDocuments({first, second}, merged);
    ASSERT_FALSE(refused.ok());
    // The message has to name the source that caused the refusal.
    EXPECT_TRUE(refused.error().description.contains(second)) << refused.error().description.toStdString();
    EXPECT_FALSE(QFile::exists(merged));
    EXPECT_FALSE(mergeDocuments({}, merged).ok());
    EXPECT_FALSE(QFile::exists(merged));
}

} // namespace
} // namespace qv::docx
