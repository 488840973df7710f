// The opener of files in the desktop's programs and the edit sessions it starts, with a recording
// desktop opener in place of the desktop: what is handed over, what is refused, and what a session
// makes of a program's saves (a new file renamed over the copy, the same bytes again, a write in
// place, the copy deleted).
#include "clsfileprocess.h"
#include "filestesting.h"
#include "mdlfile.h"

#include "mdlwordprocess.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace qv::files {
namespace {

using testing::ReportedBoxes;
using testing::writeFile;

// Saves as most programs do: a new file beside the copy, renamed over it.
void renameOver(const QString& path, const QByteArray& bytes)
{
    const QString next = path + QStringLiteral(".saving");
    writeFile(next, bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()), 0);
}

class FileOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        wordmerge::setDesktopOpener([this](const QString& path) {
            opened << path;
            return accept;
        });
    }
    void TearDown() override { wordmerge::setDesktopOpener(nullptr); }

    // Lets the watch's notices arrive: until the expected count of changes, or the time is up (a
    // short time only where nothing is to come; where a notice is awaited, a bound no busy machine
    // reaches).
    void settle(int expected, int ms = 30000)
    {
        QDeadlineTimer deadline(ms);
        while (changes < expected && !deadline.hasExpired())
            QTest::qWait(20);
        // Late notices of the same change would show here.
        QTest::qWait(3 * 150);
    }
    QString copy(const char* name, const QByteArray& bytes) { return writeFile(m_dir.filePath(QLatin1String(name)), bytes); }

    QTemporaryDir m_dir;
    QStringList opened;
    bool accept = true;
    int changes = 0;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scopedPort{m_port};
    ReportedBoxes m_reported;
    ClsFileProcess m_opener;
};

TEST_F(FileOpenerTest, AFileIsHandedOverOnceOrRefusedWithAReport)
{
    const QString offer = copy("Offer.docx", "offer");
    EXPECT_EQ(m_opener.FileOpen(offer, nullptr, [this] { ++changes; }), 1);
    EXPECT_EQ(opened, QStringList{offer});
    ASSERT_NE(m_opener.session(offer), nullptr);
    EXPECT_TRUE(m_opener.session(offer)->isActive());
    EXPECT_TRUE(m_reported.boxes.isEmpty()) << m_reported.boxes.join(u'\n').toStdString();

    // No program takes it: -1, reported, no session; the opener was asked once.
    opened.clear();
    accept = false;
    const QString sheet = copy("Sheet.xlsx", "sheet");
    EXPECT_EQ(m_opener.FileOpen(sheet, nullptr), -1);
    EXPECT_EQ(opened, QStringList{sheet});
    EXPECT_EQ(m_opener.session(sheet), nullptr);
    ASSERT_EQ(m_reported.boxes.size(), 1);
    EXPECT_TRUE(m_reported.boxes.first().contains(QStringLiteral("No program of the desktop opens ") + sheet))
        << m_reported.boxes.first().toStdString();

    // Neither a missing file nor a link reaches the desktop.
    accept = true;
    opened.clear();
    const QString link = m_dir.filePath(QStringLiteral("Link.docx"));
    ASSERT_TRUE(QFile::link(offer, link));
    for (const QString& path : {m_dir.filePath(QStringLiteral("Gone.docx")), link, QString()}) {
        m_reported.boxes.clear();
        EXPECT_EQ(m_opener.FileOpen(path, nullptr), -1) << path.toStdString();
        EXPECT_EQ(m_reported.boxes.size(), 1) << path.toStdString();
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(m_opener.sessionCount(), 1);
}

TEST_F(FileOpenerTest, ASessionTellsOfOtherContentOnlyAndEndsWithTheCopy)
{
    const QString path = copy("Plan.docx", "first");
    ASSERT_EQ(m_opener.FileOpen(path, nullptr, [this] { ++changes; }), 1);

    // The same bytes saved again: nothing to tell.
    renameOver(path, "first");
    settle(1, 800);
    EXPECT_EQ(changes, 0);

    // Other bytes renamed over the copy: told once.
    renameOver(path, "second");
    settle(1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(m_opener.session(path)->changedSinceOpen());

    // Opening the same copy again keeps its session and what it held at the first opening; a write
    // in place is seen too.
    int again = 0;
    ASSERT_EQ(m_opener.FileOpen(path, nullptr, [&again] { ++again; }), 1);
    EXPECT_EQ(m_opener.sessionCount(), 1);
    writeFile(path, "third, written in place");
    QDeadlineTimer deadline(30000);
    while (again == 0 && !deadline.hasExpired())
        QTest::qWait(20);
    EXPECT_GE(again, 1);
    EXPECT_EQ(changes, 1);

    // The copy deleted: the session ends and goes.
    ASSERT_TRUE(QFile::remove(path));
    deadline.setRemainingTime(30000);
    while (m_opener.session(path) && !deadline.hasExpired())
        QTest::qWait(20);
    EXPECT_EQ(m_opener.session(path), nullptr);
    EXPECT_EQ(m_opener.sessionCount(), 0);
}

TEST_F(FileOpenerTest, DeletingTheWorkingCopyEndsItsSession)
{
    MdlFile store;
    ASSERT_EQ(store.InitTempFolder(m_dir.filePath(QStringLiteral("runtime"))), 0);
    ASSERT_EQ(store.NewWordDocument(), 0);
    const QString blank = store.TempFile();
    ASSERT_EQ(store.FileOpener().FileOpen(blank, nullptr, [this] { ++changes; }), 1);
    ASSERT_NE(store.FileOpener().session(blank), nullptr);
    store.DeleteTempFile();
    EXPECT_FALSE(QFile::exists(blank));
    EXPECT_EQ(store.FileOpener().session(blank), nullptr);
    // A file of that name made again later is nobody's session.
    writeFile(blank, "another");
    settle(1, 600);
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace qv::files
