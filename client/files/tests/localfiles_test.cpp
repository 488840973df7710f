// The local half of the file store without a server: unique names and what a hostile name can do
// with them, the private folders of running and gone clients, the in-use test, deleting the working
// copy with its question, the open dialogs, the working copy's slot and the new documents.
#include "filestesting.h"
#include "localfiles.h"
#include "mdlfile.h"
#include "privatefolder.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::files {
namespace {

using testing::HoldingProcess;
using testing::ReportedBoxes;
using testing::readFile;
using testing::writeFile;

// lstat gives the mode of a link itself, not of its target. A path that cannot be read gives
// mode_t(-1), which no mode masked with 07777 can equal, so a comparison with 0600 or 0700 then
// fails.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
}

// Hidden and System bring in dot files and dangling links as well, so an empty answer means that
// nothing was left behind. The owner lock is taken out by name; the sweep lock of a base folder
// would still show.
QStringList entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral(".owner"));
    return names;
}

// Gives each test a store on a fresh base folder, with message boxes, reporter boxes and the open
// dialog replaced by recorders, so nothing waits for a user. Members are destroyed in reverse
// order: the store goes first, while the ports and the temporary folder it uses still exist, and
// the folder goes last.
class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // The runtime part does not exist yet, so InitTempFolder has to make the parent as well as
        // the base.
        m_base = m_root.filePath(QStringLiteral("runtime/quorvel-files"));
        ASSERT_EQ(m_store.InitTempFolder(m_base), 0);
        m_store.setOpenFileDialog(m_dialog);
    }

    // Answers the open dialog with a path and keeps what it was asked.
    class FakeDialog : public OpenFileDialog {
    public:
        // Left empty, it stands for a dialog the user cancelled.
        QString answer;
        QString folder;
        QStringList filters;
        int shown = 0;
        QString getOpenFileName(QWidget*, const QString& f, const QStringList& fs, bool) override
        {
            ++shown;
            folder = f;
            filters = fs;
            return answer;
        }
    };

    QTemporaryDir m_root;
    QString m_base;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scopedPort{m_port};
    std::shared_ptr<FakeDialog> m_dialog = std::make_shared<FakeDialog>();
    ReportedBoxes m_reported;
    MdlFile m_store;
};

// ---- names ------------------------------------------------------------------------------------

TEST_F(FileStoreTest, NamesCountUpFromTheBareNameAndAreCreatedAtOnce)
{
    const QString folder = m_store.TempFolder;
    QString first, second, third;
    // Each call leaves a file behind, and that is what moves the next one on: the same name asked
    // for three times gives the bare name, then 1, then 2.
    ASSERT_EQ(m_store.GetTempFileName(QStringLiteral("New Documents"), QStringLiteral("docx"), first), 0);
    ASSERT_EQ(m_store.GetTempFileName(QStringLiteral("New Documents"), QStringLiteral("docx"), second), 0);
    ASSERT_EQ(m_store.MakeUniqueFileName(folder + u'/', QStringLiteral("New Documents"), QStringLiteral("docx"), third), 0);
    EXPECT_EQ(first, folder + QStringLiteral("/New Documents.docx"));
    EXPECT_EQ(second, folder + QStringLiteral("/New Documents1.docx"));
    EXPECT_EQ(third, folder + QStringLiteral("/New Documents2.docx")) << "a folder ending in / is not doubled";
    EXPECT_EQ(modeOf(first), mode_t(0600));
    // The name is reserved by an empty file, so a caller gets a path that already exists and has
    // to write over it.
    EXPECT_EQ(QFileInfo(first).size(), 0);
}

TEST_F(FileStoreTest, NamesFromOutsideStayInTheFolderAndBlankOnesFail)
{
    struct Case {
        QString base, extension, expected; // expected empty: fails
    };
    // The cases share one folder, so their order counts: the second asks for report with a blank
    // extension and gets report1, because the first has taken report. In ../../x the two pairs of
    // dots and the two slashes each become one underscore, which makes the four in ____x.doc. A
    // leading dot is replaced too, so .bashrc does not become a hidden file.
    const Case cases[] = {
        {QStringLiteral("report"), QString(), QStringLiteral("report")},
        {QStringLiteral("report"), QStringLiteral("  "), QStringLiteral("report1")},
        {QStringLiteral("../../x"), QStringLiteral("doc"), QStringLiteral("____x.doc")},
        {QStringLiteral("/etc/passwd"), QString(), QStringLiteral("_etc_passwd")},
        {QStringLiteral(".bashrc"), QStringLiteral("../sh"), QStringLiteral("_bashrc.__sh")},
        {QStringLiteral("a\\b:c"), QStringLiteral("txt"), QStringLiteral("a_b_c.txt")},
        {QStringLiteral("   "), QStringLiteral("doc"), QString()},
        {QString(), QStringLiteral("doc"), QString()},
    };
    for (const Case& c : cases) {
        // Starts filled, so the failing cases show that the store empties the path itself and does
        // not just leave it alone.
        QString path = QStringLiteral("was set");
        const qint16 answer = m_store.GetTempFileName(c.base, c.extension, path);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(answer, -1) << c.base.toStdString();
            EXPECT_TRUE(path.isEmpty());
            continue;
        }
        EXPECT_EQ(answer, 0) << c.base.toStdString();
        EXPECT_EQ(QFileInfo(path).fileName().toStdString(), c.expected.toStdString());
        EXPECT_EQ(QFileInfo(path).absolutePath(), m_store.TempFolder);
    }
    // The client's folder lies in runtime/quorvel-files, so ../../x.doc taken as it stands would
    // land in runtime; the line below looks one level higher.
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath(QStringLiteral("runtime/x.doc"))));
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath(QStringLiteral("x.doc"))));
}

TEST_F(FileStoreTest, APlantedLinkIsSkippedAndItsTargetLeftAlone)
{
    const QString outside = m_root.filePath(QStringLiteral("victim.doc"));
    // The dangling link is the harder case: a test for existence follows it and finds nothing, so
    // a store that relied on such a test would take Plan1.doc as free and create the file at the
    // link's target.
    const QString dangling = m_root.filePath(QStringLiteral("not-yet.doc"));
    writeFile(outside, "keep me");
    ASSERT_TRUE(QFile::link(outside, m_store.TempFolder + QStringLiteral("/Plan.doc")));
    ASSERT_TRUE(QFile::link(dangling, m_store.TempFolder + QStringLiteral("/Plan1.doc")));
    QString path;
    ASSERT_EQ(m_store.GetTempFileName(QStringLiteral("Plan"), QStringLiteral("doc"), path), 0);
    // Plan.doc and Plan1.doc are both taken by links, so the count goes on to 2.
    EXPECT_EQ(path, m_store.TempFolder + QStringLiteral("/Plan2.doc"));
    EXPECT_EQ(readFile(outside), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo::exists(dangling)) << "nothing was created through the dangling link";
}

TEST_F(FileStoreTest, AWorkingFolderRemovedByHandIsMadeAgainPrivately)
{
    // Kept as a copy, because the store changes TempFolder when it has to make a new folder.
    const QString before = m_store.TempFolder;
    ASSERT_TRUE(QDir(before).removeRecursively());
    QString path;
    ASSERT_EQ(m_store.GetTempFileName(QStringLiteral("New Documents"), QStringLiteral("xlsx"), path), 0);
    EXPECT_NE(m_store.TempFolder, before);
    // The new folder is empty, so the count starts again at the bare name. TempFolder is read
    // after the call and has to be the new one.
    EXPECT_EQ(path, m_store.TempFolder + QStringLiteral("/New Documents.xlsx"));
    EXPECT_EQ(modeOf(m_store.TempFolder), mode_t(0700));
}

TEST(FileNameTest, TypedNamesMayHoldNoneOfTheNineCharacters)
{
    // The answer is -1 when none of the nine characters is found, which includes an empty name,
    // and 0 when one is. Callers must not read 0 as success here, unlike with the store's other
    // methods.
    EXPECT_EQ(MdlFile::IsValidFileName(QString()), -1);
    EXPECT_EQ(MdlFile::IsValidFileName(QStringLiteral("Offer 2024 (final).doc")), -1);
    for (const char* bad : {"a:b", "a\\b", "a/b", "a*", "a?", "a\"b", "a<b", "a>b", "a|b"})
        EXPECT_EQ(MdlFile::IsValidFileName(QString::fromLatin1(bad)), 0) << bad;
}

// ---- the private folders ----------------------------------------------------------------------

TEST_F(FileStoreTest, TheFoldersArePrivateAndAnotherUserCannotEnter)
{
    EXPECT_EQ(modeOf(m_base), mode_t(0700));
    EXPECT_EQ(modeOf(m_store.TempFolder), mode_t(0700));
    EXPECT_TRUE(m_store.TempFolder.startsWith(m_base + QStringLiteral("/client-")));
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can act as another user here; the modes above say the same";
    // Encoded before the fork, so the child has the bytes ready and goes straight to its system
    // calls.
    const QByteArray folder = QFile::encodeName(m_store.TempFolder);
    const pid_t child = ::fork();
    if (child == 0) {
        // nobody: may it list the folder or make a file in it?
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        // access judges by the real user and group, which setgid and setuid have changed by now.
        // The group has to go first, since after setuid the process no longer has the right to
        // change it.
        const bool listed = ::access(folder.constData(), R_OK | X_OK) == 0;
        const bool wrote = ::access(folder.constData(), W_OK) == 0;
        ::_exit(listed || wrote ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit 0 means neither reading nor writing was allowed, 1 that one of them was, and 2 that the
    // change of user failed, so a child that never became another user does not count as a pass.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
}

TEST_F(FileStoreTest, StartingEmptiesOnlyTheFoldersOfClientsNoLongerRunning)
{
    // A second client of the account, still running, with a working file.
    PrivateFolder second;
    // One process can play several clients because an flock belongs to the open file description:
    // a second open of the same owner file is refused the lock even inside the process that holds
    // it. This open also sweeps, and must leave the fixture's folder alone.
    ASSERT_TRUE(second.open(m_base).ok());
    const QString kept = writeFile(second.path() + QStringLiteral("/Offer.docx"), "edits");
    // A client that ended (its lock let go), which left a file and a link to a file outside.
    PrivateFolder gone;
    ASSERT_TRUE(gone.open(m_base).ok());
    const QString goneFolder = gone.path();
    const QString outside = writeFile(m_root.filePath(QStringLiteral("outside.txt")), "not mine to delete");
    writeFile(goneFolder + QStringLiteral("/old.docx"), "old");
    // The link leads to the root that holds every folder of this test, so a removal that followed
    // it would take the running clients' files and outside.txt with it.
    ASSERT_TRUE(QFile::link(m_root.path(), goneFolder + QStringLiteral("/link-to-root")));
    // Drops the lock but leaves the folder and its files, as the end of a client's process would.
    gone.release();

    // A third client starts.
    PrivateFolder third;
    ASSERT_TRUE(third.open(m_base).ok());
    // Of the three older folders only the one with a free lock may go; the second client and the
    // fixture's store still hold theirs.
    EXPECT_EQ(readFile(kept), QByteArray("edits"));
    EXPECT_TRUE(QFileInfo::exists(m_store.TempFolder));
    EXPECT_FALSE(QFileInfo::exists(goneFolder));
    EXPECT_EQ(readFile(outside), QByteArray("not mine to delete"));
}

TEST(PrivateFolderTest, WithoutARuntimeFolderTheCacheFolderIsUsedAndAForeignBaseRefused)
{
    QTemporaryDir root;
    // Null when the variable is not set, which is different from set but empty; the restoring
    // lines below use this to choose between unsetting and setting.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath(QStringLiteral("cache"))));
    const QString base = PrivateFolder::defaultBase();
    // root exists as a folder, so defaultBase accepts it and puts quorvel-files below it without
    // looking at the cache folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.path()));
    const QString withRuntime = PrivateFolder::defaultBase();
    // Both variables are put back before the first check, so a failing assertion cannot leave them
    // changed for the tests that follow.
    runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
    cache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", cache);
    EXPECT_EQ(base, root.filePath(QStringLiteral("cache/quorvel/files")));
    EXPECT_EQ(withRuntime, root.filePath(QStringLiteral("quorvel-files")));

    // Two clients on the cache folder keep apart as on the runtime folder.
    PrivateFolder one, two;
    ASSERT_TRUE(one.open(base).ok());
    // The second open sweeps the same base while the first client still holds its lock, so the
    // first folder has to survive it.
    ASSERT_TRUE(two.open(base).ok());
    EXPECT_NE(one.path(), two.path());
    EXPECT_TRUE(QFileInfo(one.path()).isDir());

    // A base that is a link to somewhere else is not taken.
    const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString linked = root.filePath(QStringLiteral("linked-base"));
    ASSERT_TRUE(QFile::link(elsewhere, linked));
    PrivateFolder refused;
    // mkdir answers EEXIST for the link and lstat then shows that it is no folder. The refusal
    // comes before the sweep lock or a client's folder is made, so nothing may turn up at the
    // link's target.
    EXPECT_FALSE(refused.open(linked).ok());
    EXPECT_TRUE(entries(elsewhere).isEmpty());
}

// ---- in use -------------------------------------------------------------------------------------

TEST_F(FileStoreTest, AFileIsInUseWhileALockFileStandsBesideItOrAProcessHoldsIt)
{
    const QString folder = m_store.TempFolder;
    const QString doc = writeFile(folder + QStringLiteral("/Offer.docx"), "x");
    EXPECT_EQ(m_store.FileIsInUse(doc), 0);
    // Two forms of lock file that office programs put beside a document they have open. The file's
    // content plays no part in what is expected, and the answer must change back as soon as the
    // lock file is gone.
    for (const QString& lock : {QStringLiteral("/.~lock.Offer.docx#"), QStringLiteral("/~$Offer.docx")}) {
        writeFile(folder + lock, "user,host");
        EXPECT_EQ(m_store.FileIsInUse(doc), -1) << lock.toStdString();
        ASSERT_TRUE(QFile::remove(folder + lock));
        EXPECT_EQ(m_store.FileIsInUse(doc), 0) << lock.toStdString();
    }
    {
        // No lock file stands beside the document now; the child merely has it open for reading.
        // The holder's constructor waits for the child's word, which is printed after the open, so
        // the check does not run too early.
        HoldingProcess holder(doc);
        EXPECT_EQ(m_store.FileIsInUse(doc), -1);
    }
    EXPECT_EQ(m_store.FileIsInUse(doc), 0);
    // Three busy answers, two from lock files and one from the process, give three boxes; the free
    // answers in between report nothing.
    EXPECT_EQ(m_reported.boxes, QStringList(3, QStringLiteral("Error|File is in used!")));

    // No file: free, and the name is taken by an empty file.
    const QString fresh = folder + QStringLiteral("/fresh.doc");
    EXPECT_EQ(m_store.FileIsInUse(fresh), 0);
    EXPECT_TRUE(QFileInfo(fresh).isFile());
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
}

// ---- deleting the working copy ----------------------------------------------------------------

TEST_F(FileStoreTest, DeletingAWorkingCopyInUseAsksAndYesAfterTheReleaseDeletesIt)
{
    QString path;
    ASSERT_EQ(m_store.GetTempFileName(QStringLiteral("Offer"), QStringLiteral("docx"), path), 0);
    m_store.setTempFile(path, QStringLiteral("ClsAttachment"), QStringLiteral("AccPubAttachment"), QStringLiteral("K1"));
    // Held by pointer, so that the message port below can end the process in the middle of
    // DeleteTempFile.
    auto holder = std::make_unique<HoldingProcess>(path);
    // The first Yes comes while the program still holds the file; then it lets go.
    m_port->enqueueAnswers({ui::MessageAnswer::Yes, ui::MessageAnswer::Yes});
    // Ends the holding process just before the second answer is given and passes each request on
    // to the recording port, which supplies the queued answers and keeps the records checked
    // below.
    struct ReleaseOnSecondBox : ui::MessageBoxPort {
        std::shared_ptr<ui::RecordingMessageBoxPort> inner;
        std::unique_ptr<HoldingProcess>* holder;
        int count = 0;
        ui::MessageAnswer present(const ui::MessageBoxRequest& r) override
        {
            // On the first box the file is still held, so Yes leads to another failed try and a
            // second box. By the second Yes the process has ended and the retry can delete the
            // file.
            if (++count == 2)
                holder->reset();
            return inner->show(r);
        }
    };
    auto releasing = std::make_shared<ReleaseOnSecondBox>();
    releasing->inner = m_port;
    releasing->holder = &holder;
    // Stands in for the fixture's port until the end of this test.
    ui::ScopedMessageBoxPort scoped(releasing);
    m_store.DeleteTempFile();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(m_store.TempFile().isEmpty());
    EXPECT_FALSE(m_store.hasTempFile());
    // Two boxes show that the first Yes tried again and asked again, and that the second went
    // through without a third question.
    ASSERT_EQ(m_port->records().size(), 2);
    const ui::MessageBoxRequest& asked = m_port->records().first().request;
    EXPECT_EQ(asked.title, QStringLiteral("DeleteTempFile"));
    EXPECT_EQ(asked.icon, ui::MessageIcon::Critical);
    EXPECT_EQ(asked.buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(asked.text, QStringLiteral("Error:70\n'") + path
                              + QStringLiteral("'File is in used!\nPlease close the file! Press 'Yes' for Retry and 'No' for Ignore."));
}

TEST_F(FileStoreTest, NoEmptiesTheSlotAndKeepsTheFileAndDeletingNothingAnswersAtOnce)
{
    QString path;
    ASSERT_EQ(m_store.GetTempFileName(QStringLiteral("Offer"), QStringLiteral("docx"), path), 0);
    m_store.setTempFile(path);
    writeFile(m_store.TempFolder + QStringLiteral("/.~lock.Offer.docx#"), "user");
    m_port->enqueueAnswer(ui::MessageAnswer::No);
    QString none;
    // An empty path means the working copy itself. After No the answer is -1 and the file stays,
    // but the slot is emptied, so the store no longer knows the file.
    EXPECT_EQ(m_store.DeleteTempFile(none), -1);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(m_store.TempFile().isEmpty());
    EXPECT_EQ(m_port->records().size(), 1);

    // No working copy: nothing happens.
    EXPECT_EQ(m_store.DeleteTempFile(none), 0);
    // A named file that is gone: the path is emptied, the answer -1.
    QString gone = m_store.TempFolder + QStringLiteral("/gone.doc");
    // A missing file fails without a question, and the caller's path is emptied all the same.
    EXPECT_EQ(m_store.DeleteTempFile(gone), -1);
    EXPECT_TRUE(gone.isEmpty());
    // A named file that is the working copy empties the slot too.
    QString other;
    ASSERT_EQ(m_store.GetTempFileName(QStringLiteral("Other"), QString(), other), 0);
    m_store.setTempFile(other);
    QString named = other;
    // The path is passed in a separate string, so the slot has to be found by comparing paths.
    EXPECT_EQ(m_store.DeleteTempFile(named), 0);
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_TRUE(named.isEmpty());
    EXPECT_TRUE(m_store.TempFile().isEmpty());
    // Still the one box from the No above: the three later calls had nothing in use to ask about.
    EXPECT_EQ(m_port->records().size(), 1);
}

TEST_F(FileStoreTest, TheWorkingCopyKnowsTheRowItWasMadeFor)
{
    // The path need not exist: the slot only remembers it together with the row.
    m_store.setTempFile(QStringLiteral("/x/Offer.docx"), QStringLiteral("ClsAttachment.Public"), QStringLiteral("AccPubAttachment"),
                        QStringLiteral("K1"));
    EXPECT_TRUE(m_store.isCopyOf(QStringLiteral("ClsAttachment.Public"), QStringLiteral("AccPubAttachment"), QStringLiteral("K1")));
    // A single differing part is enough for no match: the key here, the owner in the next line.
    EXPECT_FALSE(m_store.isCopyOf(QStringLiteral("ClsAttachment.Public"), QStringLiteral("AccPubAttachment"), QStringLiteral("K2")));
    EXPECT_FALSE(m_store.isCopyOf(QStringLiteral("ClsAttachment.Private"), QStringLiteral("AccPubAttachment"), QStringLiteral("K1")));
    // An empty path empties the slot, and the row given along with it is not kept; otherwise a row
    // without a file would still match.
    m_store.setTempFile(QString(), QStringLiteral("ClsAttachment.Public"), QStringLiteral("AccPubAttachment"), QStringLiteral("K1"));
    EXPECT_FALSE(m_store.isCopyOf(QStringLiteral("ClsAttachment.Public"), QStringLiteral("AccPubAttachment"), QStringLiteral("K1")));
    EXPECT_TRUE(m_store.workingCopy().owner.isEmpty());
}

// ---- open dialogs ---------------------------------------------------------------------------------

TEST_F(FileStoreTest, TheOpenDialogsPickAFreeExistingFileFromTheDocumentsFolder)
{
    const QString documents = m_root.filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    m_store.setDocumentsFolder(documents);
    const QString offer = writeFile(documents + QStringLiteral("/Offer.docx"), "x");

    m_dialog->answer = offer;
    EXPECT_EQ(m_store.ShowOpenFileDialog(), 0);
    EXPECT_EQ(m_store.PickedFile, offer);
    EXPECT_EQ(m_dialog->folder, documents);
    EXPECT_EQ(m_dialog->filters, (QStringList{QStringLiteral("Word Documents (*.doc *.docx)"),
                                              QStringLiteral("Excel Documents (*.xls *.xlsx)"),
                                              QStringLiteral("PowerPoint Documents (*.ppt *.pptx)"),
                                              QStringLiteral("Txt (*.txt)"), QStringLiteral("All Files (*)")}));
    // The part before the bar becomes the label and the part after it the pattern, to which *.docx
    // is added, so *.doc|*.doc shows as *.doc (*.doc *.docx).
    EXPECT_EQ(m_store.ShowOpenDocDialog(nullptr, QStringLiteral("*.doc|*.doc")), 0);
    EXPECT_EQ(m_dialog->filters, QStringList{QStringLiteral("*.doc (*.doc *.docx)")});

    // Cleared after the successful picks, so that a path set by one of the failing calls below
    // would show at the end.
    m_store.PickedFile.clear();
    m_dialog->answer.clear(); // cancelled
    EXPECT_EQ(m_store.ShowOpenFileDialog(), -1);
    m_dialog->answer = documents + QStringLiteral("/missing.doc");
    EXPECT_EQ(m_store.ShowOpenFileDialog(), -1);
    // Cancelling and picking a missing file both answer -1 without a box; only the file in use
    // further down is reported.
    EXPECT_TRUE(m_reported.boxes.isEmpty());
    m_dialog->answer = offer;
    {
        HoldingProcess holder(offer);
        EXPECT_EQ(m_store.ShowOpenFileDialog(), -1);
    }
    EXPECT_TRUE(m_store.PickedFile.isEmpty());
    EXPECT_EQ(m_reported.boxes, QStringList{QStringLiteral("Error|File is in used!")});
}

// ---- new documents ----------------------------------------------------------------------------

TEST_F(FileStoreTest, NewDocumentsAreCopiesOfTheBlanksAndReplaceTheWorkingCopy)
{
    struct Case {
        // A pointer to the method lets the three kinds of document run through the same checks.
        qint16 (MdlFile::*make)();
        const char* name;
        const char* blank;
    };
    const Case cases[] = {{&MdlFile::NewWordDocument, "New Documents.docx", ":/quorvel/files/blank.docx"},
                          {&MdlFile::NewExcelDocument, "New Documents.xlsx", ":/quorvel/files/blank.xlsx"},
                          {&MdlFile::NewPowerPointDocument, "New Documents.pptx", ":/quorvel/files/blank.pptx"}};
    QString previous;
    for (const Case& c : cases) {
        ASSERT_EQ((m_store.*c.make)(), 0) << c.name;
        EXPECT_EQ(m_store.TempFile(), m_store.TempFolder + u'/' + QLatin1String(c.name));
        const QByteArray blank = readFile(QString::fromLatin1(c.blank));
        // Office documents are zip archives, which begin with PK. Without this check a missing
        // resource would read as empty bytes, and an equally empty new document would pass the
        // comparison below.
        EXPECT_TRUE(blank.startsWith("PK")) << c.blank;
        EXPECT_EQ(readFile(m_store.TempFile()), blank) << c.name;
        if (!previous.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(previous)) << "the earlier working copy was deleted";
        }
        previous = m_store.TempFile();
    }
    // Nothing held the replaced copies, so they were deleted without a question.
    EXPECT_TRUE(m_port->records().isEmpty());

    // The earlier copy still open and left in place: it is forgotten, and the new one counts on.
    ASSERT_EQ(m_store.NewWordDocument(), 0);
    // The first Word document was deleted in the loop, so this one has the bare name again; it
    // stays on disk after the No, which is why the next one gets New Documents1.docx.
    const QString kept = m_store.TempFile();
    HoldingProcess holder(kept);
    m_port->enqueueAnswer(ui::MessageAnswer::No);
    ASSERT_EQ(m_store.NewWordDocument(), 0);
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_EQ(m_store.TempFile(), m_store.TempFolder + QStringLiteral("/New Documents1.docx"));
}

TEST(NewDocumentTest, WithoutAWorkingFolderNoDocumentIsMadeAndNothingShown)
{
    ReportedBoxes reported;
    QTemporaryDir root;
    // A base folder that cannot be made: a file stands in its place.
    const QString blocked = writeFile(root.filePath(QStringLiteral("blocked")), "file");
    MdlFile store;
    // A file cannot hold a folder, so this fails for root as well, where a folder without write
    // permission would not stop the call.
    EXPECT_EQ(store.InitTempFolder(blocked + QStringLiteral("/files")), -1);
    ASSERT_EQ(reported.boxes.size(), 1);
    // Emptied so that the count at the end covers NewWordDocument alone.
    reported.boxes.clear();
    EXPECT_EQ(store.NewWordDocument(), -1);
    EXPECT_TRUE(store.TempFile().isEmpty());
    EXPECT_EQ(reported.boxes.size(), 1) << "only the folder's own report";
}

// The blanks as other programs read them: python-docx and openpyxl open the document and the
// workbook, and the office suite converts all three. A tool that is not installed skips its part.
TEST(BlankDocumentTest, TheBlanksOpenInOtherProgramsAndConvert)
{
    QTemporaryDir dir;
    QStringList paths;
    for (const char* name : {"blank.docx", "blank.xlsx", "blank.pptx"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // Copied out of the resources because other programs cannot open a path that begins with
        // :/.
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/quorvel/files/") + QString::fromLatin1(name), path)) << name;
        paths << path;
    }
    // Gives the program's exit code, or -1 when it did not start within 10 seconds, did not finish
    // within 180 or crashed. The error channel is merged into output, so a failed check can print
    // the program's own message.
    const auto run = [](const QString& program, const QStringList& arguments, QString& output) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForStarted(10000) || !process.waitForFinished(180000))
            return -1;
        output = QString::fromUtf8(process.readAll());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    QString output;
    // Exit code 3 marks missing Python packages and sets that apart from a document that fails to
    // open, which ends the script with an uncaught exception and a different code.
    const QString script = QStringLiteral(
        "import sys\n"
        "try:\n"
        "    import docx, openpyxl\n"
        "except ImportError:\n"
        "    sys.exit(3)\n"
        "d = docx.Document(sys.argv[1])\n"
        "w = openpyxl.load_workbook(sys.argv[2])\n"
        "print(len(d.paragraphs), w.sheetnames)\n");
    const int python = run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, paths[0], paths[1]}, output);
    if (python != 3) {
        EXPECT_EQ(python, 0) << output.toStdString();
        // One paragraph in the document and one sheet named Sheet1 in the workbook; trimmed takes
        // off the line end that print adds.
        EXPECT_EQ(output.trimmed(), QStringLiteral("1 ['Sheet1']"));
    }
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // The skip leaves the test, so this part stands last, after the Python checks have run.
    if (office.isEmpty())
        GTEST_SKIP() << "no office suite to convert with";
    const QString out = dir.filePath(QStringLiteral("pdf"));
    // A profile inside the temporary folder keeps the conversion away from the user's own settings
    // and from an office program that is already running.
    const int converted = run(office,
                              QStringList{QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                                          QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                          QStringLiteral("--outdir"), out}
                                  + paths,
                              output);
    ASSERT_EQ(converted, 0) << output.toStdString();
    // The three inputs share the name blank, so their results all go to blank.pdf and its
    // existence proves only one conversion; the count of filter messages below covers the other
    // two.
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/blank.pdf"))) << output.toStdString();
    // Each of the three was loaded: a program missing for one of them says so.
    EXPECT_EQ(output.count(QStringLiteral("using filter")), 3) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("could not be loaded"))) << output.toStdString();
}

} // namespace
} // namespace qv::files
