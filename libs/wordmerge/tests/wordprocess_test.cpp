// The routines that work on a template: the error reporter's two forms, opening (and handing the
// file to the desktop), inserting a merge field at the selection, finding a bookmark in exact
// letter case, ending an edit session, and reading a changed file again in place.
#include "docxtesting.h"

#include "mdlwordprocess.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "wordbookmarks.h"
#include "worddocument.h"
#include "wordmailmerge.h"
#include "wordselection.h"
#include "wordtext.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace qv::wordmerge {
namespace {

// Gives each test its own packed copy of the template in a temporary folder and replaces what
// reaches the outside: message boxes go to a recording port, and paths meant for the desktop go to
// m_opened. Tests open the copy with OpenWordFile, work on it through the returned WordDoc and
// compare the recorded boxes. InsertMergeFieldAtSelection and QuitWord return true for a failure,
// BookmarkExist returns true for a match.
class WordProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        m_path = m_dir.filePath(QStringLiteral("template.docx"));
        ASSERT_TRUE(testing::packFolder(testing::dataPath(QStringLiteral("template")), m_path));
        // Records the path in place of starting a program, so a test can tell whether and how
        // often a file was handed over.
        setDesktopOpener([this](const QString& path) {
            m_opened.append(path);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener captures this, so it must be gone before the fixture is destroyed; a later
        // call would reach a dead object.
        setDesktopOpener(nullptr);
        text::setLanguageOverride(std::nullopt);
    }
    // Reduces each box to its title and text, so that a test can compare the whole list at once
    // and notice an extra box too.
    QList<std::pair<QString, QString>> boxes() const
    {
        QList<std::pair<QString, QString>> out;
        for (const auto& r : m_boxes->records())
            out.append({r.request.title, r.request.text});
        return out;
    }

    // Removes the folder with all its files when the fixture goes, so tests may overwrite or
    // damage the template.
    QTemporaryDir m_dir;
    QString m_path;
    QStringList m_opened;
    // Declared ahead of m_port, which is initialised from it.
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_port{m_boxes};
};

TEST_F(WordProcessTest, TheReporterShowsAPendingErrorOrElseAPlainMessage)
{
    // A pending error wins over the message: "ignored" is not shown, and the title is the
    // procedure's name. The plain form in the next call has the fixed title "Message" and leaves
    // out the detail.
    ShowErrorMessage(QStringLiteral("Proc"), QStringLiteral("ignored"), QString(), ErrorInfo{5, {}, QStringLiteral("Bad call")});
    ShowErrorMessage(QStringLiteral("Proc"), QStringLiteral("Look here"), QStringLiteral("detail"));
    ShowErrorMessage(QStringLiteral("Proc"), QString(), QStringLiteral("detail"));
    // Three calls, two boxes: with neither an error nor a message, the detail alone shows nothing.
    ASSERT_EQ(m_boxes->records().size(), 2);
    EXPECT_EQ(boxes().at(0), std::pair(QStringLiteral("Proc"), QStringLiteral("Error:Bad call\r\n")));
    EXPECT_EQ(m_boxes->records().at(0).request.icon, ui::MessageIcon::Critical);
    EXPECT_EQ(boxes().at(1), std::pair(QStringLiteral("Message"), QStringLiteral("Look here")));
    EXPECT_EQ(m_boxes->records().at(1).request.icon, ui::MessageIcon::Warning);
}

TEST_F(WordProcessTest, OpeningReadsTheFileAndHandsItToTheDesktopOnlyWhenVisible)
{
    WordDoc hidden = OpenWordFile(m_path, false);
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(m_opened.isEmpty());
    WordDoc shown = OpenWordFile(m_path, true);
    ASSERT_TRUE(shown);
    // Opening the same path twice gives two separate documents.
    EXPECT_NE(shown, hidden);
    EXPECT_EQ(m_opened, QStringList{m_path});
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // An empty name is refused before any file is read, under a title of its own; a file that
    // cannot be read is reported under "Error".
    EXPECT_FALSE(OpenWordFile(QString(), true));
    const QString broken = m_dir.filePath(QStringLiteral("broken.docx"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a package");
    // Closing writes the buffered bytes to disk, which must happen before OpenWordFile reads the
    // file.
    file.close();
    EXPECT_FALSE(OpenWordFile(broken, true));
    ASSERT_EQ(m_boxes->records().size(), 2);
    EXPECT_EQ(boxes().at(0), std::pair(QStringLiteral("Open Word"), QStringLiteral("File name can't be null!")));
    EXPECT_EQ(boxes().at(1).first, QStringLiteral("Error"));
    EXPECT_TRUE(boxes().at(1).second.startsWith(QStringLiteral("Error:"))) << boxes().at(1).second.toStdString();
    // Still the one path from before: a file that failed to open is not handed to the desktop,
    // although it was asked to be visible.
    EXPECT_EQ(m_opened.size(), 1);

    // QuitWord returns false on success and empties the handle it is given.
    EXPECT_FALSE(QuitWord(shown));
    EXPECT_FALSE(shown);
}

TEST_F(WordProcessTest, AFieldGoesInAtTheSelectionUnderItsNameAsItStands)
{
    WordDoc doc = OpenWordFile(m_path, false);
    ASSERT_TRUE(doc);
    // The list of paragraphs counts from 0, so 1 is the second one; mailMergeFields().item counts
    // from 1.
    docx::XmlNode* second = doc->body()->children(docx::wml::P).at(1);
    doc->selection().setRange(docx::Range::at(docx::wml::paragraphEnd(second)));
    EXPECT_FALSE(InsertMergeFieldAtSelection(QStringLiteral("Contact Name"), doc.get()));
    ASSERT_EQ(doc->mailMergeFields().count(), 1);
    // The name goes into the code without quotes, even with a blank in it.
    EXPECT_EQ(doc->mailMergeFields().item(1).value().code(), QStringLiteral(" MERGEFIELD Contact Name "));
    // 14 characters are the 12 of "Contact Name" and the two guillemets around it.
    EXPECT_EQ(second->innerText().right(14), QStringLiteral("«Contact Name»"));

    // An empty name is refused with a message, no document quietly; neither is a failure.
    EXPECT_FALSE(InsertMergeFieldAtSelection(QString(), doc.get()));
    EXPECT_FALSE(InsertMergeFieldAtSelection(QStringLiteral("X"), nullptr));
    // Comparing the whole list also shows that the call without a document added no box.
    EXPECT_EQ(boxes(), (QList{std::pair(QStringLiteral("ZKPWord"), QStringLiteral("The insert field name can't be null!"))}));
    EXPECT_EQ(doc->mailMergeFields().count(), 1);

    // A selection the document refuses is a reported failure.
    m_boxes->clear();
    docx::XmlNode* first = doc->body()->children(docx::wml::P).at(0);
    // A text range from the start of one paragraph to the end of the next; a field cannot be put
    // in its place.
    doc->selection().setRange({docx::Range::Kind::Text, docx::wml::paragraphStart(first), docx::wml::paragraphEnd(second)});
    EXPECT_TRUE(InsertMergeFieldAtSelection(QStringLiteral("Y"), doc.get()));
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(boxes().at(0).first, QStringLiteral("Error"));
}

TEST_F(WordProcessTest, ABookmarkIsFoundOnlyUnderItsExactNameAndIsThenSelected)
{
    WordDoc doc = OpenWordFile(m_path, false);
    ASSERT_TRUE(doc);
    // Kept to show that a search without a match leaves the selection alone.
    const docx::Range start = doc->selection().range();
    EXPECT_FALSE(BookmarkExist(QStringLiteral("Offer"), doc.get()));
    EXPECT_EQ(doc->selection().range(), start);

    docx::XmlNode* second = doc->body()->children(docx::wml::P).at(1);
    const docx::Range line{docx::Range::Kind::Text, docx::wml::paragraphStart(second), docx::wml::paragraphEnd(second)};
    // Two near misses for "Offer": one differs in letter case, the other merely begins with it.
    // Neither may count as a match.
    ASSERT_TRUE(doc->bookmarks().add(QStringLiteral("offer"), docx::Range::at(docx::wml::paragraphStart(second))).ok());
    ASSERT_TRUE(doc->bookmarks().add(QStringLiteral("Offer_Lines"), line).ok());
    EXPECT_FALSE(BookmarkExist(QStringLiteral("Offer"), doc.get()));
    EXPECT_FALSE(BookmarkExist(QStringLiteral("offer_lines"), doc.get()));
    EXPECT_EQ(doc->selection().range(), start);
    EXPECT_TRUE(BookmarkExist(QStringLiteral("Offer_Lines"), doc.get()));
    EXPECT_EQ(doc->selection().range().start.paragraph, second);
    EXPECT_EQ(doc->selection().range().end.paragraph, second);
    // The bookmark's whole extent is selected, not just its start.
    EXPECT_FALSE(doc->selection().range().isCollapsed());
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // Without a document the answer is also false, but here a message tells it apart from a
    // missing bookmark.
    EXPECT_FALSE(BookmarkExist(QStringLiteral("Offer_Lines"), nullptr));
    EXPECT_EQ(boxes(), (QList{std::pair(QStringLiteral("Message"), QStringLiteral("Word isn't a avlid object."))}));
}

TEST_F(WordProcessTest, ReloadingReadsTheFileAgainInPlaceAndOldHandlesFailSafely)
{
    WordDoc doc = OpenWordFile(m_path, false);
    ASSERT_TRUE(doc);
    // The address is compared after the reload: callers that hold a pointer to the document can go
    // on using it.
    docx::WordDocument* const before = doc.get();
    docx::XmlNode* second = doc->body()->children(docx::wml::P).at(1);
    doc->selection().setRange(docx::Range::at(docx::wml::paragraphEnd(second)));
    ASSERT_FALSE(InsertMergeFieldAtSelection(QStringLiteral("Name"), doc.get()));
    // A handle to a field of the old content, taken while that content still exists.
    const docx::MailMergeField stale = doc->mailMergeFields().item(1).value();

    // Another program writes the file: a field of its own, ours gone.
    WordDoc other = OpenWordFile(m_path, false);
    docx::XmlNode* third = other->body()->children(docx::wml::P).at(2);
    other->selection().setRange(docx::Range::at(docx::wml::paragraphEnd(third)));
    ASSERT_FALSE(InsertMergeFieldAtSelection(QStringLiteral("Signature"), other.get()));
    // Writes to the path that doc was read from; doc itself still holds its unsaved "Name" field.
    ASSERT_TRUE(other->save().ok());

    ASSERT_TRUE(doc->reload().ok());
    EXPECT_EQ(doc.get(), before);
    // The file's content replaces the one in memory, so the unsaved "Name" is lost and just
    // "Signature" is there.
    ASSERT_EQ(doc->mailMergeFields().count(), 1);
    EXPECT_EQ(doc->mailMergeFields().item(1).value().code(), QStringLiteral(" MERGEFIELD Signature "));
    docx::MailMergeField handle = stale;
    // The field behind the handle went with the old content, so the handle must report an error
    // and not reach for it.
    EXPECT_FALSE(handle.select().ok());
    // The selection is back at the start and works on the new content.
    EXPECT_FALSE(InsertMergeFieldAtSelection(QStringLiteral("Title"), doc.get()));
    // "Signature" from the file and the new "Title".
    EXPECT_EQ(doc->mailMergeFields().count(), 2);

    // A file that can no longer be read leaves the document as it was.
    QFile file(m_path);
    // Opening for writing cuts the file to nothing, so "gone" is all that is left of the package.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("gone");
    file.close();
    EXPECT_FALSE(doc->reload().ok());
    // Both fields are still there, "Title" too, which was not saved: the old content may be given
    // up only after the new one has been read.
    EXPECT_EQ(doc->mailMergeFields().count(), 2);
}

} // namespace
} // namespace qv::wordmerge
