// The transfer progress window and the merge wait window: the size text, the texts of each task and
// merge kind in each language, the parent kept from input while a window is open, Abort and Cancel,
// and a real upload and download through a file record of the combined-document library driving the
// bar from a running data server.
#include "filedownloaduploadbar.h"
#include "frmmergefile.h"

#include "attachmentstexts.h"

#include "docbundle/datacenterbundleserver.h"
#include "docbundle/tfilerecord.h"
#include "docbundle/tglobalproperties.h"
#include "filestesting.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "runningdatahost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace qv::attachments::test {
namespace {

using docbundle::TFileRecord;

// Qt's save does not create missing directories, so the path is made first, and pending events are
// run so that the picture shows the window laid out and painted. The result of save is not
// checked, so a picture that cannot be written does not fail a test.
void grabNodeWindow(QWidget& w, const QString& name)
{
    QDir().mkpath(QStringLiteral(QUORVEL_SCREENSHOT_DIR));
    QApplication::processEvents();
    w.grab().save(QStringLiteral(QUORVEL_SCREENSHOT_DIR) + u'/' + name + QStringLiteral(".png"));
}

// Keeps the pictures of the two language runs apart, as both write to the same directory.
QString languageSuffix(text::Language language)
{
    return language == text::Language::Chinese ? QStringLiteral("-zh") : QStringLiteral("-en");
}

TEST(FileDownloadUploadBarSize, IsTheRoundedKilobytesWithSeparatorsAndNothingForZero)
{
    // The size is divided by 1024 and rounded to the nearest whole number: 1800 / 1024 is about
    // 1.76 and gives 2, while 1263616 / 1024 is exactly 1234. 511 and 512 sit on either side of
    // the half, and a result of zero drops the digit but keeps the space and the unit.
    const QList<QPair<qint64, QString>> cases = {
        {0, QStringLiteral(" KB")},          {100, QStringLiteral(" KB")},      {511, QStringLiteral(" KB")},
        {512, QStringLiteral("1 KB")},       {1800, QStringLiteral("2 KB")},    {1263616, QStringLiteral("1,234 KB")},
        {1024 * 1024 * 1024, QStringLiteral("1,048,576 KB")},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FileDownloadUploadBar::sizeText(bytes), text) << bytes;
}

// Runs its tests once per language, over a parent window that is made anew for each test.
class NodeWindowsTest : public ::testing::TestWithParam<text::Language> {
protected:
    void SetUp() override
    {
        // The override has to be in place before a test body builds a window or reads its expected
        // texts, since both depend on the current language.
        text::setLanguageOverride(GetParam());
        m_parent.resize(500, 300);
        m_parent.show();
    }
    // The override is not tied to the fixture, so it is cleared here to keep it from reaching
    // tests that run later.
    void TearDown() override { text::setLanguageOverride(std::nullopt); }
    QString suffix() const { return languageSuffix(GetParam()); }
    QWidget m_parent;
};

TEST_P(NodeWindowsTest, TheBarShowsItsTaskOverItsParentAndAbortOnlyAsks)
{
    TFileRecord record; // empty: its size is 0, an abort stops nothing
    struct Case {
        qint32 task;
        QString caption, label, button;
    };
    // For tasks 1 and 2 the expected texts come from the same table the window uses, so these rows
    // check which entry is picked, not its wording. Task 3 stands for a value with no texts of its
    // own: the literals stay the same in both languages.
    const QList<Case> cases = {
        {1, AttachmentsTexts::text(AttachmentsTexts::Download), AttachmentsTexts::text(AttachmentsTexts::Downloading),
         AttachmentsTexts::text(AttachmentsTexts::Cancel)},
        {2, AttachmentsTexts::text(AttachmentsTexts::Upload), AttachmentsTexts::text(AttachmentsTexts::Uploading),
         AttachmentsTexts::text(AttachmentsTexts::Cancel)},
        {3, QStringLiteral("Progress Indicator"), QStringLiteral("Label Task Name"), QStringLiteral("&Abort")},
    };
    for (const Case& c : cases) {
        // QPointer turns null when the window is destroyed, which is how the end of the loop can
        // tell that Terminate led to deletion.
        QPointer<FileDownloadUploadBar> bar = new FileDownloadUploadBar;
        bar->Initialize(&m_parent, record, c.task);
        EXPECT_EQ(bar->windowTitle(), c.caption);
        EXPECT_EQ(bar->lblTaskName()->text(), c.label);
        EXPECT_EQ(bar->CmdAbort()->text(), c.button);
        EXPECT_TRUE(bar->lblPercentage()->text().isEmpty());
        EXPECT_EQ(bar->prgBarTask()->value(), 0);
        EXPECT_TRUE(bar->isVisible());
        // Owned by the parent, modal over it and on top.
        EXPECT_EQ(bar->parentWidget(), &m_parent);
        EXPECT_EQ(bar->windowModality(), Qt::WindowModal);
        EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Input is held back by window modality alone; the parent is not disabled, so there is
        // nothing to enable again afterwards.
        EXPECT_TRUE(m_parent.isEnabled());
        bar->UploadingProgressed(45);
        // Two spaces are right here: the empty record has size 0, whose size text is " KB", and it
        // follows "45% of ".
        EXPECT_EQ(bar->lblPercentage()->text(), QStringLiteral("45% of  KB"));
        EXPECT_EQ(bar->prgBarTask()->value(), 45);
        // Abort and Esc leave the window to its owner.
        bar->CmdAbort()->click();
        QTest::keyClick(bar, Qt::Key_Escape);
        bar->close();
        EXPECT_TRUE(bar->isVisible());
        if (c.task == 1)
            grabNodeWindow(*bar, QStringLiteral("transferbar") + suffix());
        bar->Terminate();
        EXPECT_FALSE(bar->isVisible());
        // Terminate hides the window at once but leaves the deletion to a posted event. No event
        // loop is running to deliver it, so it is sent by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(bar.isNull());
    }

    // Without a parent the window is made ready and on top, but not shown; nothing is blocked.
    QPointer<FileDownloadUploadBar> alone = new FileDownloadUploadBar;
    alone->Initialize(nullptr, record, 1);
    EXPECT_FALSE(alone->isVisible());
    EXPECT_EQ(alone->windowModality(), Qt::NonModal);
    EXPECT_TRUE(alone->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(alone->windowTitle(), AttachmentsTexts::text(AttachmentsTexts::Download));
    EXPECT_TRUE(m_parent.isEnabled());
    alone->Terminate();
}

TEST_P(NodeWindowsTest, TheMergeWindowWaitsOverItsParentUntilClosedAndCancelSetsTheFlag)
{
    // With neither parent nor job set, Load reports an error instead of preparing the window.
    FrmMergeFile orphan;
    EXPECT_FALSE(orphan.Load().ok());

    MergeJob job;
    // Starts as true so that the check after Load proves a reset. Later passes find it true again
    // from the Cancel of the pass before.
    job.MergeCancelled = true;
    for (qint32 kind : {0, 1, 2, 3}) {
        QPointer<FrmMergeFile> wait = new FrmMergeFile;
        // The three fields are filled before Load, which clears the job's flag and fails when they
        // are missing.
        wait->Merge_Type = kind;
        wait->ParentForm = &m_parent;
        wait->Job = &job;
        ASSERT_TRUE(wait->Load().ok());
        EXPECT_FALSE(job.MergeCancelled);
        wait->showCentred();
        EXPECT_EQ(wait->windowModality(), Qt::WindowModal);
        EXPECT_EQ(wait->parentWidget(), &m_parent);
        EXPECT_TRUE(wait->CmdCancel()->isEnabled());
        if (kind < 3) {
            EXPECT_EQ(wait->windowTitle(), AttachmentsTexts::text(AttachmentsTexts::GenerateFile));
            EXPECT_EQ(wait->lblProcessing()->text(), AttachmentsTexts::text(AttachmentsTexts::GeneratingFile));
            EXPECT_EQ(wait->CmdCancel()->text(), AttachmentsTexts::text(AttachmentsTexts::Cancel));
        } else {
            // Any other kind keeps the designer's Chinese texts.
            EXPECT_EQ(wait->windowTitle(), QStringLiteral("正在合并文档请等待..."));
            EXPECT_EQ(wait->lblProcessing()->text(), QStringLiteral("正在合并文档请等待..."));
            EXPECT_EQ(wait->CmdCancel()->text(), QStringLiteral("Cancel"));
        }
        if (kind == 0)
            grabNodeWindow(*wait, QStringLiteral("mergewait") + suffix());
        // The close box, Enter and Esc: only the owner ends the wait; Enter presses Cancel.
        wait->close();
        EXPECT_TRUE(wait->isVisible());
        // Return is tried for kind 1 and Esc for the others; both must end in the same cancelled
        // state.
        if (kind == 1)
            QTest::keyClick(wait, Qt::Key_Return);
        else
            QTest::keyClick(wait, Qt::Key_Escape);
        EXPECT_TRUE(job.MergeCancelled);
        EXPECT_FALSE(wait->CmdCancel()->isEnabled());
        // After a cancel, kind 3 also takes its text from the table, although it opened with the
        // fixed texts.
        const QString deleting = AttachmentsTexts::text(AttachmentsTexts::DeletingTempFile);
        EXPECT_EQ(wait->lblProcessing()->text(), deleting);
        EXPECT_EQ(wait->windowTitle(), deleting);
        EXPECT_TRUE(wait->isVisible());
        if (kind == 0)
            grabNodeWindow(*wait, QStringLiteral("mergewait-cancelled") + suffix());
        // Unload hides the window without destroying it, so the test deletes it itself before the
        // next kind.
        wait->Unload();
        EXPECT_FALSE(wait->isVisible());
        EXPECT_TRUE(m_parent.isEnabled());
        delete wait;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, NodeWindowsTest, ::testing::Values(text::Language::English, text::Language::Chinese),
                         [](const auto& info) { return std::string(info.param == text::Language::Chinese ? "zh" : "en"); });

// The bar on a real transfer: the record's progress events move it, an abort stops the upload and
// the window stays.
class TransferBarTest : public ::testing::Test {
protected:
    // The order matters: the host must be up to give a session, and the session must be logged in
    // before the bundle server built from it becomes the global one.
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        m_session = m_host.session();
        ASSERT_TRUE(m_session);
        ASSERT_EQ(m_session->Login(), 0);
        docbundle::TGlobalProperties::setG_DataCenter(std::make_shared<docbundle::DataCenterBundleServer>(*m_session));
        docbundle::TGlobalProperties::setDownloadFolder(m_dir.filePath(QStringLiteral("downloads")));
        m_parent.show();
    }
    // Runs before the members are destroyed, so the global server is let go while the session and
    // host still exist.
    void TearDown() override { docbundle::TGlobalProperties::setG_DataCenter(nullptr); }

    // Members are destroyed in reverse order, so the session goes before the host it came from.
    client::test::RunningDataHost m_host;
    std::unique_ptr<proxy::DataCenter> m_session;
    QTemporaryDir m_dir;
    QWidget m_parent;
};

// Presses the bar's Abort as the first progress event comes.
class PressAbort final : public docbundle::TFileRecordListener {
public:
    explicit PressAbort(FileDownloadUploadBar& bar) : m_bar(bar) {}
    // Passes the percentage on first, so the bar still moves although this listener receives the
    // events.
    void UploadingProgressed(qint32 p) override
    {
        m_bar.UploadingProgressed(p);
        m_bar.CmdAbort()->click();
    }

private:
    FileDownloadUploadBar& m_bar;
};

TEST_F(TransferBarTest, AnUploadAndADownloadDriveTheBarAndAbortStopsTheUpload)
{
    // 5 * 4096 + 100 is 20580 bytes, about 20.1 KB, hence "20 KB" in the label below.
    const QByteArray bytes = files::testing::pattern(5 * 4096 + 100);
    const QString local = files::testing::writeFile(m_dir.filePath(QStringLiteral("Plan.doc")), bytes);
    TFileRecord record;
    ASSERT_TRUE(record.CreateFromLocalFile(local).ok());

    auto* bar = new FileDownloadUploadBar;
    bar->Initialize(&m_parent, record, FileDownloadUploadBar::TaskUpload);
    // The result has two levels: ok() says that no error occurred, value() whether the transfer
    // ran to its end.
    const auto saved = record.SaveToDB();
    ASSERT_TRUE(saved.ok()) << saved.error().description.toStdString();
    EXPECT_TRUE(saved.value());
    EXPECT_EQ(bar->prgBarTask()->value(), 100);
    EXPECT_EQ(bar->lblPercentage()->text(), QStringLiteral("100% of 20 KB"));
    bar->Terminate();

    // A second record, loaded by the stored id, makes the download depend on what the server holds
    // and not on the first record's state.
    TFileRecord stored;
    ASSERT_TRUE(stored.CreateFromDBRecord(record.FileID()).ok());
    auto* down = new FileDownloadUploadBar;
    down->Initialize(&m_parent, stored, FileDownloadUploadBar::TaskDownload);
    QString file;
    const auto fetched = stored.Download(file);
    ASSERT_TRUE(fetched.ok());
    EXPECT_TRUE(fetched.value());
    EXPECT_EQ(files::testing::readFile(file), bytes);
    EXPECT_EQ(down->prgBarTask()->value(), 100);
    down->Terminate();

    // An abort at the first block: the record stops, the stored bytes stay, the window stays.
    ASSERT_TRUE(files::testing::writeFile(local, files::testing::pattern(3 * 4096, 7)).size() > 0);
    TFileRecord changed;
    ASSERT_TRUE(changed.CreateFromLocalFile(local).ok());
    auto* again = new FileDownloadUploadBar;
    again->Initialize(&m_parent, changed, FileDownloadUploadBar::TaskUpload);
    PressAbort pressing(*again);
    // The transfers above moved their bars with no listener set here, so Initialize makes that
    // link. Setting this one afterwards puts PressAbort between the record and the bar.
    changed.setListener(&pressing);
    const auto aborted = changed.SaveToDB();
    ASSERT_TRUE(aborted.ok()) << aborted.error().description.toStdString();
    // An abort is not an error: the call succeeds and its value is false.
    EXPECT_FALSE(aborted.value());
    EXPECT_TRUE(again->isVisible());
    again->Terminate();
    EXPECT_FALSE(again->isVisible());
}

} // namespace
} // namespace qv::attachments::test
