// Stored attachments exported through a data server in the test's process: byte-equal around the
// block size, inside the private attachment folder, and nothing left behind by a failure.
#include "exportattachment.h"
#include "mdlemailfaxglobal.h"
#include "mdlfile.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"

#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "runningdatahost.h"
#include "scopedmessageboxport.h"
#include "db/connection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace qv::emailfax {
namespace {

// Stored files travel here from a database row through a logged-in session and the file store to a
// file on disk. The fixture writes rows straight into the host's database, so the export under
// test is the only user of the session's read path. SetUp has to log in before the store gets the
// session, and the store needs its temp folder before a private attachment folder can be asked
// for. Message boxes and error dialogs are collected in m_port and m_boxes, where the tests count
// them.
class ExportAttachment : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        m_session = m_host.session();
        ASSERT_TRUE(m_session);
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
        // The runner records a box as "title|description" instead of showing it, so no test waits
        // for a click. A dialog of another class leaves the part after the bar empty.
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            const auto* error = qobject_cast<dialogs::FrmShowErr*>(&box);
            const auto* info = qobject_cast<dialogs::FrmShowInfor*>(&box);
            m_boxes << box.windowTitle() + u'|' + (error ? error->description() : info ? info->description() : QString());
        });
        m_store.setDataCenter(m_session.get());
        ASSERT_EQ(m_store.InitTempFolder(m_dir.filePath(QStringLiteral("runtime"))), 0);
    }
    // The reporter is shared by the whole process and its runner holds this fixture's address, so
    // the runner has to go before the fixture does.
    void TearDown() override { dialogs::ErrorReporter::instance().setBoxRunner({}); }
    // A failed ASSERT here leaves only this helper; the calling test runs on and fails at its
    // export.
    void storeRow(const QString& key, const QByteArray& data)
    {
        db::Database* c = m_host.fixture().connection();
        const auto done = c->execute(
            QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) VALUES (?1, 'Offer', 'bin', ?2, ?3)"),
            {Variant::fromString(key), Variant::fromLong(qint32(data.size())), Variant::fromBinary(data)});
        ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
    }

    // Members are destroyed in reverse order: the store, which holds a plain pointer to the
    // session, goes first, then the session, then the host it talks to.
    client::test::RunningDataHost m_host;
    std::unique_ptr<proxy::DataCenter> m_session;
    QTemporaryDir m_dir;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scopedPort{m_port};
    QStringList m_boxes; // the error reporter's boxes
    files::MdlFile m_store;
};

TEST_F(ExportAttachment, StoredBytesArriveUnchangedInsideThePrivateFolder)
{
    const QString folder = PrivateAttachmentFolder(m_store);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(QFileInfo(folder).path(), QDir(m_store.TempFolder).absolutePath());
    EXPECT_EQ(QFile::permissions(folder) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions{});
    MdlEmailFaxGlobal context;
    // The context remembers the names it gives out; the reset starts the numbering expected at the
    // end of this test.
    context.ResetAttachmentNames();
    context.AttachmentFolder = folder;
    int row = 0;
    // Size 0 must still produce a file, since opening a missing one for reading fails.
    for (const int size : {0, 4096, 4097}) {
        SCOPED_TRACE(size);
        QByteArray data(size, '\0');
        // Since 31 is odd, each run of 256 bytes holds every byte value, zero and line ends
        // included. Adding the size sets the contents apart: 4096 starts 0, 31 and 4097 starts 1,
        // 32.
        for (int i = 0; i < size; ++i)
            data[i] = char((i * 31 + size) & 0xff);
        const QString key = QStringLiteral("5A0F2C11-0000-4000-8000-00000000000%1").arg(++row);
        storeRow(key, data);
        const QString path = context.AttachmentPath(QStringLiteral("a\\b:c"), QStringLiteral("bin"));
        // The backslash in the name must not lead into another folder; it and the colon become
        // underscores.
        EXPECT_EQ(QFileInfo(path).path(), folder);
        ASSERT_EQ(ExportAttachmentFile(m_store, QStringLiteral("TBLFILE"), key, QStringLiteral("F_FDATA"), path), 0);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), data);
    }
    // Equal names get a number before the extension, from 0 on. The exact list also proves that no
    // working file stays behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{QStringLiteral("a_b_c.bin"), QStringLiteral("a_b_c0.bin"), QStringLiteral("a_b_c1.bin")}));
    EXPECT_TRUE(m_port->records().isEmpty());
    EXPECT_TRUE(m_boxes.isEmpty());
}

TEST_F(ExportAttachment, AFailedExportLeavesNoFileAndIsReportedOnce)
{
    const QString folder = PrivateAttachmentFolder(m_store);
    const QString path = QDir(folder).filePath(QStringLiteral("missing.bin"));
    EXPECT_EQ(ExportAttachmentFile(m_store, QStringLiteral("TBLFILE"), QStringLiteral("no such row"),
                                   QStringLiteral("F_FDATA"), path),
              -1);
    EXPECT_FALSE(QFile::exists(path));
    // The failure may come through either channel, but the two together must hold exactly one
    // report.
    EXPECT_EQ(m_port->records().size() + m_boxes.size(), 1) << m_boxes.join(u'\n').toStdString();
    // Only the file store's column holds attachments.
    EXPECT_EQ(ExportAttachmentFile(m_store, QStringLiteral("TBLUSER"), QStringLiteral("1"), QStringLiteral("F_PWD"), path), -1);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace qv::emailfax
