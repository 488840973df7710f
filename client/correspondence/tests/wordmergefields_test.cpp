// Opening a document in the merge-field editor, offscreen, over the build's local database (its
// correspondence merge objects): the main window disabled while the editor is open and enabled with
// the focus given back once it closes, the editor itself usable meanwhile; a document that cannot be
// read and a client that named no editor fail with the window enabled and the failure reported.
#include "mdlwordmergefieldsprocess.h"

#include "clsword.h"
#include "connection.h"
#include "language.h"
#include "mdlfile.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace qv::correspondence {
namespace {

class WordMergeFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        db::Connection::Options options;
        options.path = QStringLiteral(QUORVEL_LOCALDB_FILE);
        options.readOnly = true;
        options.writeAheadLog = false;
        auto opened = db::Connection::open(options);
        ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
        m_base = std::move(opened).value();
        ASSERT_EQ(m_store.InitTempFolder(m_dir.filePath(QStringLiteral("runtime"))), 0);
        m_word.addListener(&m_gate);
        m_main.show();
        MdlWordMergeFieldsProcess::setWiring({.word = &m_word, .baseConn = m_base.get(), .mainWindow = &m_main});
    }
    void TearDown() override
    {
        if (m_word.window())
            m_word.window()->close();
        MdlWordMergeFieldsProcess::setWiring({});
        text::setLanguageOverride(std::nullopt);
    }
    QString newDocument()
    {
        EXPECT_EQ(m_store.NewWordDocument(), 0);
        return m_store.TempFile();
    }
    std::string boxes() const
    {
        QStringList all;
        for (const auto& r : m_boxes->records())
            all << r.request.title + u'|' + r.request.text;
        return all.join(u'\n').toStdString();
    }
    bool reported(const QString& text) const
    {
        for (const auto& r : m_boxes->records()) {
            if (r.request.title.contains(text) || r.request.text.contains(text))
                return true;
        }
        return false;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_port{m_boxes};
    std::unique_ptr<db::Connection> m_base;
    files::MdlFile m_store;
    QWidget m_main;
    int m_focused = 0;
    WordWindowGate m_gate{&m_main, [this] { ++m_focused; }};
    wordmerge::ClsWord m_word;
};

TEST_F(WordMergeFieldsTest, TheMainWindowWaitsWhileTheEditorIsOpenAndGetsTheFocusBackAfter)
{
    const QString path = newDocument();
    ASSERT_EQ(MdlWordMergeFieldsProcess::OpenWordMergeFields(QStringLiteral("ObjectType='AutoCorr'"), path), 0) << boxes();
    wordmerge::FrmMergeFields* panel = m_word.window();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(m_main.isEnabled());
    EXPECT_TRUE(m_main.isVisible());
    // The panel is a window of its own: usable while the main window waits.
    EXPECT_TRUE(panel->isWindow());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(panel->node(QStringLiteral("CorrContact")));
    EXPECT_EQ(m_focused, 0);
    EXPECT_TRUE(m_boxes->records().isEmpty());

    panel->close();
    EXPECT_TRUE(m_main.isEnabled());
    EXPECT_EQ(m_focused, 1);
}

TEST_F(WordMergeFieldsTest, AnUnreadableDocumentOrNoEditorFailsWithTheMainWindowEnabled)
{
    const QString broken = m_dir.filePath(QStringLiteral("broken.docx"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a document");
    }
    EXPECT_EQ(MdlWordMergeFieldsProcess::OpenWordMergeFields(QStringLiteral("ObjectType='AutoCorr'"), broken), -1);
    EXPECT_TRUE(m_main.isEnabled());
    EXPECT_FALSE(m_boxes->records().isEmpty());
    EXPECT_FALSE(m_word.window() && m_word.window()->isVisible());

    // A client that named no editor, or no catalogue, says so under the operation's name.
    for (const MdlWordMergeFieldsProcess::Wiring& wiring :
         {MdlWordMergeFieldsProcess::Wiring{.word = nullptr, .baseConn = m_base.get(), .mainWindow = &m_main},
          MdlWordMergeFieldsProcess::Wiring{.word = &m_word, .baseConn = nullptr, .mainWindow = &m_main}}) {
        m_boxes->clear();
        m_main.setEnabled(false);
        MdlWordMergeFieldsProcess::setWiring(wiring);
        EXPECT_EQ(MdlWordMergeFieldsProcess::OpenWordMergeFields(QStringLiteral("ObjectType='AutoCorr'"), newDocument()), -1);
        EXPECT_TRUE(m_main.isEnabled());
        EXPECT_TRUE(reported(QStringLiteral("OpenWordMergeFields")));
    }
}

} // namespace
} // namespace qv::correspondence
