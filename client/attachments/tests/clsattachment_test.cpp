// The attachments of an account against a running data server, the account controller's list as
// the host and a file store of the test's own: which rows each list shows, the lock of a host row
// that cannot be changed, a new row from the open dialog stored with its file, the name check, the
// copy with a file of its own, the deletion with its file row, the working copy held open, and the
// failures that keep nothing. Then files in and out, with a recording opener in place of the
// desktop: dropped files, moves between the two lists, new blank documents, opening a stored, a new
// or a picked file, the edit session's changes and the description's pop-up.
#include "clsattachment.h"

#include "accountsfixture.h"
#include "filestesting.h"
#include "skipdeleteconfirmation.h"

#include "clsaccount.h"
#include "clsfields.h"
#include "clsfileprocess.h"
#include "frmloadsavefile.h"
#include "docbundle/longdatafield.h"
#include "mdlfile.h"
#include "mdlprocessform.h"
#include "mdlwordprocess.h"
#include "popupregistration.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace qv::attachments::test {
namespace {

using accounts::ClsAccount;
using records::RecordController;
using accounts::test::AccountsServerTest;
using accounts::test::kAlice;
using client::test::kRunner;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using files::testing::HoldingProcess;
using files::testing::pattern;
using files::testing::readFile;
using files::testing::writeFile;

// The open dialog answers the files queued, then cancels; it counts how often it was shown.
class QueuedDialog final : public files::OpenFileDialog {
public:
    QString getOpenFileName(QWidget*, const QString&, const QStringList&, bool) override
    {
        ++shown;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QStringList answers;
    int shown = 0;
};

// Presses the progress window's Cancel as the first block of an upload goes.
class CancelAtFirstBlock final : public docbundle::LongDataField {
public:
    explicit CancelAtFirstBlock(std::unique_ptr<docbundle::LongDataField> inner) : m_inner(std::move(inner)) {}
    qint32 InitLoading(const QString& t, const QString& r, const QString& f, qint32 b) override
    {
        return m_inner->InitLoading(t, r, f, b);
    }
    qint32 Load(QByteArray& buffer) override { return m_inner->Load(buffer); }
    qint32 AbortLoading() override { return m_inner->AbortLoading(); }
    qint32 InitSaving(const QString& t, const QString& r, const QString& f) override { return m_inner->InitSaving(t, r, f); }
    qint32 Save(const QByteArray& buffer, qint32 n) override
    {
        if (other::FrmLoadSaveFile* window = other::FrmLoadSaveFile::current())
            window->Cmd_Abort()->click();
        return m_inner->Save(buffer, n);
    }
    qint32 SubmitSaving() override { return m_inner->SubmitSaving(); }
    qint32 AbortSaving() override { return m_inner->AbortSaving(); }
    qint32 Duplicate(const QString& t, const QString& f, const QString& s, const QString& d) override
    {
        return m_inner->Duplicate(t, f, s, d);
    }

private:
    std::unique_ptr<docbundle::LongDataField> m_inner;
};

class AttachmentsTest : public AccountsServerTest {
protected:
    void SetUp() override
    {
        AccountsServerTest::SetUp();
        if (HasFatalFailure())
            return;
        m_store.setDataCenter(&m_dc->DataCenter());
        ASSERT_EQ(m_store.InitTempFolder(m_dir.filePath(QStringLiteral("runtime"))), 0);
        m_store.setOpenFileDialog(m_dialog);
        for (ClsAttachment* a : {&m_public, &m_personal}) {
            a->setHost(2, &m_accounts.AccountRecordset);
            a->setFileStore(&m_store);
            a->setMainForm(&m_window);
        }
        m_account = addAccount(QStringLiteral("Acme"), kRunner);
    }
    void TearDown() override
    {
        m_public.MyCloseRecordset();
        m_personal.MyCloseRecordset();
        m_accounts.MyCloseRecordset();
        m_store.setDataCenter(nullptr);
        AccountsServerTest::TearDown();
    }
    void open()
    {
        m_accounts.IDValue = Variant::fromString(m_account);
        ASSERT_EQ(m_accounts.MyOpenRecordset(1), 0);
        ASSERT_EQ(m_public.MyOpenRecordset(2), 0);
        ASSERT_EQ(m_personal.MyOpenRecordset(2), 0);
    }
    // A stored attachment of the account with its file row.
    void addAttachment(const QString& id, bool shareable, qint32 creator, const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) VALUES "
                                           "('f-%1', '%2', 'txt', %3, X'%4')")
                                .arg(id, name)
                                .arg(bytes.size())
                                .arg(QString::fromLatin1(bytes.toHex()))));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_SHAREABLE, F_CREATORID, F_FILEID, "
                                           "F_ATTDESCRIPT) VALUES ('%1', '%2', %3, %4, 'f-%1', 'stored')")
                                .arg(id, m_account)
                                .arg(shareable ? 1 : 0)
                                .arg(creator)));
    }
    QString local(const QString& name, const QByteArray& bytes) { return writeFile(m_dir.filePath(name), bytes); }
    static QStringList column(ClsRecordset& ds, const char* field = "F_ATTCHID")
    {
        QStringList values;
        for (qint32 row = 1; row <= ds.Rows(); ++row)
            values << RecordController::valueOf(ds, QLatin1String(field), row).displayText();
        return values;
    }
    static QString value(ClsRecordset& ds, const char* field)
    {
        return RecordController::valueOf(ds, QLatin1String(field)).displayText();
    }
    QByteArray storedBytes(const QString& fileId)
    {
        db::Database* c = m_host.fixture().connection();
        auto v = c->queryValue(QStringLiteral("SELECT F_FDATA FROM TBLFILE WHERE F_FILEID = ?1"), {Variant::fromString(fileId)});
        return v.ok() && !v.value().isMissing() ? v.value().binary() : QByteArray();
    }
    QString count(const char* table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))); }
    bool reported(const QString& text) const
    {
        for (const QString& s : shown) {
            if (s.contains(text))
                return true;
        }
        return false;
    }

    QTemporaryDir m_dir;
    QWidget m_window;
    std::shared_ptr<QueuedDialog> m_dialog = std::make_shared<QueuedDialog>();
    files::MdlFile m_store;
    ClsAccount m_accounts;
    QString m_account;
    ClsAttachment m_public{true};
    ClsAttachment m_personal{false};
};

TEST_F(AttachmentsTest, EachListShowsItsRowsAndALockedHostRowTakesNoChange)
{
    addAttachment(QStringLiteral("a-pub"), true, kAlice, QStringLiteral("Public"), "p");
    addAttachment(QStringLiteral("a-own"), false, kRunner, QStringLiteral("Own"), "o");
    addAttachment(QStringLiteral("a-alice"), false, kAlice, QStringLiteral("Alices"), "a");
    open();
    EXPECT_EQ(column(m_public.AttachmentRecordset), QStringList{QStringLiteral("a-pub")});
    EXPECT_EQ(column(m_personal.AttachmentRecordset), QStringList{QStringLiteral("a-own")});
    EXPECT_EQ(column(m_public.AttachmentRecordset, "FILE__NAME"), QStringList{QStringLiteral("Public")});
    EXPECT_EQ(column(m_public.AttachmentRecordset, "CREATOR_LOGINNAME"), QStringList{QStringLiteral("alice")});
    EXPECT_FALSE(m_public.AttachmentRecordset.Locked());

    // The host row cannot be changed: no new row (the dialog is not even shown), no change.
    m_accounts.AccountRecordset.setLocked(true);
    ClsRecordset& pub = m_public.AttachmentRecordset;
    EXPECT_TRUE(pub.Locked());
    m_dialog->answers << local(QStringLiteral("Offer.txt"), "offer");
    (void)pub.NewRecord();
    EXPECT_EQ(m_dialog->shown, 0);
    EXPECT_EQ(pub.Rows(), 1);
    EXPECT_NE(pub.EditStatus(), Enum_EditStatus::E_AddNew);
    (void)pub.Modify(QStringLiteral("F_ATTDESCRIPT"), Variant::fromString(QStringLiteral("changed")));
    EXPECT_EQ(value(pub, "F_ATTDESCRIPT"), QStringLiteral("stored"));
    m_accounts.AccountRecordset.setLocked(false);
    EXPECT_FALSE(pub.Locked());
}

TEST_F(AttachmentsTest, ANewRowIsStoredWithItsFileAndItsNameIsChecked)
{
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    // A cancelled dialog makes no row.
    (void)pub.NewRecord();
    EXPECT_EQ(m_dialog->shown, 1);
    EXPECT_EQ(pub.Rows(), 0);

    const QByteArray bytes = pattern(9000, 4);
    m_dialog->answers << local(QStringLiteral("Offer's plan.docx"), bytes);
    ASSERT_FALSE(pub.NewRecord());
    ASSERT_EQ(pub.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(value(pub, "FILE__NAME"), QStringLiteral("Offer's plan"));
    EXPECT_EQ(value(pub, "FILE__TYPE"), QStringLiteral("docx"));
    EXPECT_EQ(value(pub, "FILE__SIZE"), QStringLiteral("9000"));
    EXPECT_EQ(value(pub, "CREATOR_LOGINNAME"), m_dc->UserLoginName);

    // A name with a forbidden character is refused with 511; the apostrophe stays.
    (void)pub.Modify(QStringLiteral("FILE__NAME"), Variant::fromString(QStringLiteral("a:b")));
    EXPECT_EQ(value(pub, "FILE__NAME"), QStringLiteral("Offer's plan"));
    EXPECT_TRUE(reported(QStringLiteral("Filename cannot include any of the following characters: \\/:*?\"<>|")))
        << shown.join(u'\n').toStdString();
    ASSERT_FALSE(pub.Modify(QStringLiteral("F_ATTDESCRIPT"), Variant::fromString(QStringLiteral("The 'final' offer"))));
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(m_store.PickedFile.isEmpty());

    const QString key = m_public.GetValue().displayText();
    const QString file = value(pub, "F_FILEID");
    EXPECT_EQ(key.size(), 36);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_HOSTRECID || '|' || F_SHAREABLE || '|' || F_CREATORID || '|' || F_FILEID || '|' "
                                    "|| F_ATTDESCRIPT FROM TBLATTACHMENT WHERE F_ATTCHID = '%1'")
                         .arg(key)),
              m_account + QStringLiteral("|1|5|") + file + QStringLiteral("|The 'final' offer"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FNAME || '|' || F_FTYPE || '|' || F_FSIZE FROM TBLFILE WHERE F_FILEID = '%1'").arg(file)),
              QStringLiteral("Offer's plan|docx|9000"));
    EXPECT_EQ(storedBytes(file), bytes);

    // A new name reaches the file row.
    ASSERT_FALSE(pub.Modify(QStringLiteral("FILE__NAME"), Variant::fromString(QStringLiteral("Plan 'B'"))));
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FNAME FROM TBLFILE WHERE F_FILEID = '%1'").arg(file)), QStringLiteral("Plan 'B'"));

    // A personal row: the other list, F_SHAREABLE 0.
    m_dialog->answers << local(QStringLiteral("Notes.txt"), "mine");
    ASSERT_FALSE(m_personal.AttachmentRecordset.NewRecord());
    ASSERT_EQ(m_personal.AttachmentRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SHAREABLE || '|' || F_CREATORID FROM TBLATTACHMENT WHERE F_ATTCHID = '%1'")
                         .arg(m_personal.GetValue().displayText())),
              QStringLiteral("0|5"));
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("2"));
}

TEST_F(AttachmentsTest, ACopyHasAFileOfItsOwnAndADeletionTakesTheFileRow)
{
    addAttachment(QStringLiteral("a-1"), true, kRunner, QStringLiteral("Source"), "source bytes");
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    ASSERT_FALSE(pub.CopyRecord());
    ASSERT_EQ(pub.EditStatus(), Enum_EditStatus::E_Copy);
    EXPECT_EQ(value(pub, "CREATOR_LOGINNAME"), m_dc->UserLoginName);
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString copy = m_public.GetValue().displayText();
    const QString copyFile = value(pub, "F_FILEID");
    EXPECT_NE(copy, QStringLiteral("a-1"));
    EXPECT_NE(copyFile, QStringLiteral("f-a-1"));
    EXPECT_EQ(storedBytes(copyFile), QByteArray("source bytes"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FILEID FROM TBLATTACHMENT WHERE F_ATTCHID = '%1'").arg(copy)), copyFile);
    // Changing the copy leaves the source alone.
    ASSERT_FALSE(pub.Modify(QStringLiteral("FILE__NAME"), Variant::fromString(QStringLiteral("Copy"))));
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_FILEID || '=' || F_FNAME, ',') FROM ( SELECT * FROM TBLFILE ORDER BY "
                                    "F_FNAME ) AS F")),
              copyFile + QStringLiteral("=Copy,f-a-1=Source"));

    // The deletion asks 384; No keeps the row, Yes removes it with its file row once saved.
    m_boxes->enqueueAnswer(ui::MessageAnswer::No);
    EXPECT_FALSE(pub.DeleteRecord());
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.text, QStringLiteral("Are you sure to delete this record?"));
    EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("Delete"));
    EXPECT_EQ(m_boxes->records().first().request.icon, ui::MessageIcon::Information);
    EXPECT_EQ(pub.Rows(), 2);
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    EXPECT_FALSE(pub.DeleteRecord());
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_ATTCHID) FROM TBLATTACHMENT")), QStringLiteral("a-1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_FILEID) FROM TBLFILE")), QStringLiteral("f-a-1"));
}

TEST_F(AttachmentsTest, TheRowsWorkingCopyHeldOpenStopsSaveAndUndoUntilReleased)
{
    addAttachment(QStringLiteral("a-1"), true, kRunner, QStringLiteral("Offer"), "first");
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    QString copy;
    ASSERT_EQ(m_store.GetTempFileName(QStringLiteral("Offer"), QStringLiteral("txt"), copy), 0);
    writeFile(copy, "edited in its program");
    m_store.setTempFile(copy, ClsAttachment::kOwner, m_public.viewName(), QStringLiteral("a-1"));
    ASSERT_FALSE(pub.Modify(QStringLiteral("F_ATTDESCRIPT"), Variant::fromString(QStringLiteral("new text"))));
    {
        HoldingProcess editor(copy);
        EXPECT_NE(pub.UpdateRecord(), Enum_EditRecord::E_Succeed);
        EXPECT_TRUE(reported(QStringLiteral("File is in used!"))) << shown.join(u'\n').toStdString();
        shown.clear();
        (void)pub.UndoRecord();
        EXPECT_TRUE(reported(QStringLiteral("File is in used!"))) << shown.join(u'\n').toStdString();
        EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Modify);
        EXPECT_EQ(storedBytes(QStringLiteral("f-a-1")), QByteArray("first"));
    }
    // Released: the save uploads the edited copy and lets it go.
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(storedBytes(QStringLiteral("f-a-1")), QByteArray("edited in its program"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = 'f-a-1'")), QStringLiteral("21"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ATTDESCRIPT FROM TBLATTACHMENT WHERE F_ATTCHID = 'a-1'")), QStringLiteral("new text"));
    EXPECT_TRUE(m_store.TempFile().isEmpty());
    EXPECT_FALSE(QFile::exists(copy));

    // Another list's working copy is not this row's: it is neither uploaded nor let go.
    QString other;
    ASSERT_EQ(m_store.GetTempFileName(QStringLiteral("Template"), QStringLiteral("txt"), other), 0);
    writeFile(other, "a template");
    m_store.setTempFile(other, QStringLiteral("ClsCorrespondence"), QStringLiteral("Templates"), QStringLiteral("a-1"));
    ASSERT_FALSE(pub.Modify(QStringLiteral("F_ATTDESCRIPT"), Variant::fromString(QStringLiteral("again"))));
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(storedBytes(QStringLiteral("f-a-1")), QByteArray("edited in its program"));
    EXPECT_EQ(m_store.TempFile(), other);
    EXPECT_TRUE(QFile::exists(other));
}

TEST_F(AttachmentsTest, AFailedSaveWritesNothing)
{
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    // A new row without any file (an operation of the controller's own that brought none).
    m_public.InsertWithoutDialog = true;
    ASSERT_FALSE(pub.NewRecord());
    m_public.InsertWithoutDialog = false;
    EXPECT_EQ(m_dialog->shown, 0);
    EXPECT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("0"));
    EXPECT_EQ(count("TBLATTACHMENT"), QStringLiteral("0"));
    (void)pub.UndoRecord();

    // The user cancels the upload: 1, and neither the file row nor the attachment row stays.
    m_store.setFileFieldWrapper([](std::unique_ptr<docbundle::LongDataField> inner) {
        return std::make_unique<CancelAtFirstBlock>(std::move(inner));
    });
    m_dialog->answers << local(QStringLiteral("Big.bin"), pattern(40960, 2));
    ASSERT_FALSE(pub.NewRecord());
    EXPECT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("0"));
    EXPECT_EQ(count("TBLATTACHMENT"), QStringLiteral("0"));
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    m_store.setFileFieldWrapper({});

    // A refusal by the server (a session not logged in) answers 2.
    auto loggedOut = std::make_unique<client::MdlDataCenter>(m_host.session());
    actAs(loggedOut.get());
    EXPECT_EQ(m_public.m_SaveAttachmentToDB(), 2);
    actAs(m_dc.get());
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("0"));

    // The same row, uploaded in full, is stored.
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(storedBytes(value(pub, "F_FILEID")), pattern(40960, 2));
}

// A save that fails after the file went up keeps what the new row was made from: the next try
// stores the same file.
TEST_F(AttachmentsTest, ANewRowThatFailedAfterItsUploadIsStoredWithItsFileNextTime)
{
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    m_dialog->answers << local(QStringLiteral("Plan.txt"), "plan bytes");
    ASSERT_FALSE(pub.NewRecord());
    ASSERT_TRUE(execute(QStringLiteral("CREATE TRIGGER refuse_attachment BEFORE INSERT ON TBLATTACHMENT "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    EXPECT_NE(m_public.m_SaveAttachmentToDB(), 0);
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("0"));
    EXPECT_FALSE(m_store.PickedFile.isEmpty());
    ASSERT_TRUE(execute(QStringLiteral("DROP TRIGGER refuse_attachment")));
    ASSERT_EQ(pub.EditStatus(), Enum_EditStatus::E_AddNew);
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(storedBytes(value(pub, "F_FILEID")), QByteArray("plan bytes"));
    EXPECT_TRUE(m_store.PickedFile.isEmpty());
}

// ---- files in and out --------------------------------------------------------------------------

// Saves as most programs do: a new file beside the copy, renamed over it.
void renameOver(const QString& path, const QByteArray& bytes)
{
    const QString next = path + QStringLiteral(".saving");
    writeFile(next, bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()), 0);
}

class AttachmentFilesTest : public AttachmentsTest {
protected:
    void SetUp() override
    {
        AttachmentsTest::SetUp();
        if (HasFatalFailure())
            return;
        wordmerge::setDesktopOpener([this](const QString& path) {
            opened << path;
            return accept;
        });
    }
    void TearDown() override
    {
        wordmerge::setDesktopOpener(nullptr);
        m_store.FileOpener().endAll();
        AttachmentsTest::TearDown();
    }
    // The edit sessions' notices (a short pause after each change): until done() or the time is up,
    // then a little longer for late ones.
    // A short bound only where nothing is to come; where a notice is awaited, one no busy machine
    // reaches.
    static void settle(const std::function<bool()>& done, int ms = 30000)
    {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QTest::qWait(20);
        QTest::qWait(3 * 150);
    }
    // "id:shareable:creator" of the account's attachments as the database holds them.
    QString stored()
    {
        return scalar(QStringLiteral("SELECT COALESCE(group_concat(F_ATTCHID || ':' || F_SHAREABLE || ':' || F_CREATORID, ','), '') "
                                     "FROM ( SELECT * FROM TBLATTACHMENT WHERE F_HOSTRECID = '%1' ORDER BY F_ATTCHID ) AS A")
                          .arg(m_account));
    }
    static QStringList sorted(QStringList values)
    {
        values.sort();
        return values;
    }
    static void select(ClsRecordset& ds, const QList<qint32>& rows)
    {
        (void)ds.SysSetMutliSelectRows(true, rows.first());
        for (qint32 row : rows.mid(1))
            (void)ds.SysSetMutliSelectRows(true, row, datasource::Enum_SelectRow::Ctrl);
        ASSERT_EQ(ds.SelectState(), datasource::Enum_SelectState::S_Multi);
    }
    QString inWorkingFolder(const QString& name) const { return QDir(m_store.TempFolder).filePath(name); }
    QString fileRow(const QString& attachment, const char* columns)
    {
        return scalar(QStringLiteral("SELECT %1 FROM TBLFILE JOIN TBLATTACHMENT ON TBLATTACHMENT.F_FILEID = TBLFILE.F_FILEID "
                                     "WHERE F_ATTCHID = '%2'")
                          .arg(QLatin1String(columns), attachment));
    }

    QStringList opened;
    bool accept = true;
};

TEST_F(AttachmentFilesTest, DroppedFilesBecomeRowsSavedOneByOne)
{
    open();
    ClsRecordset& own = m_personal.AttachmentRecordset;
    const QString first = local(QStringLiteral("Brief.pdf"), pattern(5000, 1));
    ASSERT_EQ(m_personal.AddFile(first), 0) << shown.join(u'\n').toStdString();
    // Saved before the next file comes.
    EXPECT_EQ(own.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(count("TBLATTACHMENT"), QStringLiteral("1"));
    EXPECT_TRUE(m_store.DroppedFile.isEmpty());

    // One drop of three files, one of them gone meanwhile: skipped without a word.
    const QStringList drop{local(QStringLiteral("Plan.docx"), "plan"), m_dir.filePath(QStringLiteral("Gone.txt")),
                           local(QStringLiteral("Price list.xlsx"), pattern(70000, 3))};
    ASSERT_EQ(m_personal.AddFiles(drop), 0) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_EQ(sorted(column(own, "FILE__NAME")), (QStringList{"Brief", "Plan", "Price list"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_SHAREABLE || ':' || F_CREATORID || ':' || F_FNAME || '.' || F_FTYPE || ':' "
                                    "|| F_FSIZE, ',') FROM ( SELECT * FROM TBLATTACHMENT JOIN TBLFILE ON TBLFILE.F_FILEID = "
                                    "TBLATTACHMENT.F_FILEID ORDER BY F_FNAME ) AS A")),
              QStringLiteral("0:5:Brief.pdf:5000,0:5:Plan.docx:4,0:5:Price list.xlsx:70000"));
    for (qint32 row = 1; row <= own.Rows(); ++row) {
        const QString name = RecordController::valueOf(own, QStringLiteral("FILE__NAME"), row).displayText();
        if (name == QLatin1String("Price list")) {
            EXPECT_EQ(storedBytes(RecordController::valueOf(own, QStringLiteral("F_FILEID"), row).displayText()), pattern(70000, 3));
        }
    }
    EXPECT_EQ(m_public.AttachmentRecordset.Rows(), 0);

    // The host in query mode: nothing.
    const QString more = local(QStringLiteral("More.txt"), "more");
    ASSERT_FALSE(m_accounts.AccountRecordset.NewQuery());
    EXPECT_EQ(m_personal.AddFile(more), 0);
    EXPECT_EQ(count("TBLATTACHMENT"), QStringLiteral("3"));
    EXPECT_TRUE(m_store.DroppedFile.isEmpty());
    ASSERT_FALSE(m_accounts.AccountRecordset.CancelQuery());
}

TEST_F(AttachmentFilesTest, ALockedListRefusesTheDropAndForgetsTheFile)
{
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    m_accounts.AccountRecordset.setLocked(true);
    ASSERT_TRUE(pub.Locked());
    EXPECT_EQ(m_public.AddFile(local(QStringLiteral("Dropped.txt"), "dropped")), -1);
    EXPECT_TRUE(m_store.DroppedFile.isEmpty());
    EXPECT_EQ(pub.Rows(), 0);
    EXPECT_FALSE(m_public.InsertWithoutDialog);
    m_accounts.AccountRecordset.setLocked(false);

    // The next new row takes the file picked for it, not the one dropped before.
    m_dialog->answers << local(QStringLiteral("Picked.txt"), "picked");
    ASSERT_FALSE(pub.NewRecord());
    EXPECT_EQ(value(pub, "FILE__NAME"), QStringLiteral("Picked"));
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(storedBytes(value(pub, "F_FILEID")), QByteArray("picked"));
    EXPECT_EQ(count("TBLATTACHMENT"), QStringLiteral("1"));
}

TEST_F(AttachmentFilesTest, SelectedRowsDraggedToThePersonalListBecomeTheMoversWithoutAQuestion)
{
    for (const char* id : {"a-1", "a-2", "a-3"})
        addAttachment(QLatin1String(id), true, kAlice, QStringLiteral("Alices"), "a");
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    ClsRecordset& own = m_personal.AttachmentRecordset;
    ASSERT_EQ(sorted(column(pub)), (QStringList{"a-1", "a-2", "a-3"}));
    const qint32 keep = qint32(column(pub).indexOf(QStringLiteral("a-2"))) + 1;
    QList<qint32> rows;
    for (qint32 row = 1; row <= 3; ++row) {
        if (row != keep)
            rows << row;
    }
    select(pub, rows);

    EXPECT_EQ(m_personal.DragIn(pub), 0) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(m_boxes->records().isEmpty()) << "a move asks nothing";
    EXPECT_FALSE(SkipDeleteConfirmation::isSet());
    EXPECT_FALSE(m_personal.InsertWithoutDialog);
    EXPECT_EQ(stored(), QStringLiteral("a-1:0:5,a-2:1:1,a-3:0:5"));
    // Both lists read again: what the server holds.
    EXPECT_EQ(column(pub), QStringList{QStringLiteral("a-2")});
    EXPECT_EQ(sorted(column(own)), (QStringList{"a-1", "a-3"}));
    EXPECT_EQ(column(own, "CREATOR_LOGINNAME"), QStringList(2, m_dc->UserLoginName));
    EXPECT_EQ(own.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Default);
    // The file rows stay as they were, and neither list has anything left to save.
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("3"));
    EXPECT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(own.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(stored(), QStringLiteral("a-1:0:5,a-2:1:1,a-3:0:5"));
}

TEST_F(AttachmentFilesTest, SelectedRowsMoveTogetherOrNoneMovesWhenTheServerRefusesOne)
{
    for (const char* id : {"a-1", "a-2", "a-3"})
        addAttachment(QLatin1String(id), true, kAlice, QStringLiteral("Alices"), "a");
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    ClsRecordset& own = m_personal.AttachmentRecordset;
    const QStringList listed = column(pub);
    ASSERT_EQ(listed.size(), 3);
    // The rows move from the last up: the middle one is the second the server is asked to change.
    ASSERT_TRUE(execute(QStringLiteral("CREATE TRIGGER refuse_second BEFORE UPDATE ON TBLATTACHMENT WHEN OLD.F_ATTCHID='%1' "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                            .arg(listed.at(1))));
    select(pub, {1, 2, 3});
    shown.clear();

    EXPECT_EQ(m_personal.DragIn(pub), -1);
    EXPECT_FALSE(SkipDeleteConfirmation::isSet());
    EXPECT_FALSE(m_personal.InsertWithoutDialog);
    EXPECT_EQ(stored(), QStringLiteral("a-1:1:1,a-2:1:1,a-3:1:1"));
    EXPECT_EQ(column(pub), listed);
    EXPECT_EQ(own.Rows(), 0);
    EXPECT_FALSE(shown.isEmpty()) << "the refusal is reported";
    ASSERT_TRUE(execute(QStringLiteral("DROP TRIGGER refuse_second")));

    // Without the refusal the same three rows move.
    select(pub, {1, 2, 3});
    EXPECT_EQ(m_personal.DragIn(pub), 0) << shown.join(u'\n').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("a-1:0:5,a-2:0:5,a-3:0:5"));
    EXPECT_EQ(pub.Rows(), 0);
    EXPECT_EQ(sorted(column(own)), (QStringList{"a-1", "a-2", "a-3"}));
}

TEST_F(AttachmentFilesTest, TheCurrentRowAloneKeepsItsCreatorAndAnotherUsersMovesOnlyForTheOwner)
{
    addAttachment(QStringLiteral("a-own"), true, kRunner, QStringLiteral("Own"), "o");
    addAttachment(QStringLiteral("a-alice"), true, kAlice, QStringLiteral("Alices"), "a");
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    ClsRecordset& own = m_personal.AttachmentRecordset;
    // Only F_SHAREABLE changes: the own row comes into the personal list, Alice's becomes hers.
    for (const QString& id : {QStringLiteral("a-own"), QStringLiteral("a-alice")}) {
        pub.setAbsolutePosition(qint32(column(pub).indexOf(id)) + 1);
        ASSERT_EQ(value(pub, "F_ATTCHID"), id);
        EXPECT_EQ(m_personal.DragIn(pub), 0) << shown.join(u'\n').toStdString();
    }
    EXPECT_EQ(stored(), QStringLiteral("a-alice:0:1,a-own:0:5"));
    EXPECT_EQ(pub.Rows(), 0);
    EXPECT_EQ(column(own), QStringList{QStringLiteral("a-own")});
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // Back to the public list.
    EXPECT_EQ(m_public.DragIn(own), 0) << shown.join(u'\n').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("a-alice:0:1,a-own:1:5"));
    EXPECT_EQ(column(pub), QStringList{QStringLiteral("a-own")});
    EXPECT_EQ(own.Rows(), 0);

    // Another user's attachment of a record the runner only shares: refused, nothing moves.
    const QString alices = addAccount(QStringLiteral("Alice's"), kAlice);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 5, 0)").arg(alices)));
    m_account = alices;
    addAttachment(QStringLiteral("b-alice"), true, kAlice, QStringLiteral("Alices"), "b");
    open();
    ASSERT_EQ(column(pub), QStringList{QStringLiteral("b-alice")});
    shown.clear();
    EXPECT_EQ(m_personal.DragIn(pub), -1);
    EXPECT_FALSE(SkipDeleteConfirmation::isSet());
    EXPECT_EQ(stored(), QStringLiteral("b-alice:1:1"));
    EXPECT_EQ(column(pub), QStringList{QStringLiteral("b-alice")});
    EXPECT_EQ(own.Rows(), 0);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().contains(QLatin1String("Only the owner of the record"))) << shown.last().toStdString();
}

TEST_F(AttachmentFilesTest, ANewWordRowOpensItsBlankAndStoresWhatTheProgramSaved)
{
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    // A file of that name is there already: the new one is numbered.
    writeFile(inWorkingFolder(QStringLiteral("New Documents.docx")), "somebody's");
    EXPECT_EQ(m_public.NewWordRecord(), 0);
    const QString blank = m_store.TempFile();
    EXPECT_EQ(blank, inWorkingFolder(QStringLiteral("New Documents1.docx")));
    EXPECT_EQ(opened, QStringList{blank});
    ASSERT_EQ(pub.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(value(pub, "FILE__NAME"), QStringLiteral("New Documents1"));
    EXPECT_EQ(value(pub, "FILE__TYPE"), QStringLiteral("docx"));
    EXPECT_EQ(value(pub, "CREATOR_LOGINNAME"), m_dc->UserLoginName);
    EXPECT_FALSE(m_public.InsertWithoutDialog);
    EXPECT_EQ(m_dialog->shown, 0);
    ASSERT_NE(m_store.FileOpener().session(blank), nullptr);

    // The program saves and still holds the document: the list's save is refused with 502.
    const QByteArray saved = pattern(12000, 5);
    renameOver(blank, saved);
    {
        files::testing::HoldingProcess word(blank);
        EXPECT_NE(pub.UpdateRecord(), Enum_EditRecord::E_Succeed);
        EXPECT_TRUE(reported(QStringLiteral("File is in used!"))) << shown.join(u'\n').toStdString();
        EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_AddNew);
        EXPECT_EQ(count("TBLFILE"), QStringLiteral("0"));
    }
    // Released: the content it saved is stored, and the blank and its session go.
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString key = value(pub, "F_ATTCHID");
    EXPECT_EQ(storedBytes(value(pub, "F_FILEID")), saved);
    EXPECT_EQ(fileRow(key, "F_FNAME || '.' || F_FTYPE || ':' || F_FSIZE"), QStringLiteral("New Documents1.docx:12000"));
    EXPECT_FALSE(QFile::exists(blank));
    EXPECT_TRUE(m_store.TempFile().isEmpty());
    EXPECT_EQ(m_store.FileOpener().sessionCount(), 0);

    // Excel's and PowerPoint's blanks alike; a list in query mode makes none.
    EXPECT_EQ(m_public.NewExcelRecord(), 0);
    EXPECT_EQ(value(pub, "FILE__TYPE"), QStringLiteral("xlsx"));
    (void)pub.UndoRecord();
    ASSERT_FALSE(pub.NewQuery());
    opened.clear();
    EXPECT_EQ(m_public.NewPowerPointRecord(), 0);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_FALSE(pub.CancelQuery());
}

TEST_F(AttachmentFilesTest, AStoredAttachmentOpensAsAFreshCopyAndItsEditsAreStoredBack)
{
    addAttachment(QStringLiteral("a-1"), true, kRunner, QStringLiteral("Offer"), "first");
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    writeFile(inWorkingFolder(QStringLiteral("Offer.txt")), "another offer");
    ASSERT_EQ(m_public.JumpEvents(), 0) << shown.join(u'\n').toStdString();
    const QString copy = inWorkingFolder(QStringLiteral("Offer1.txt"));
    EXPECT_EQ(opened, QStringList{copy});
    EXPECT_EQ(readFile(copy), QByteArray("first"));
    EXPECT_TRUE(m_store.isCopyOf(ClsAttachment::kOwner, m_public.viewName(), QStringLiteral("a-1")));
    EXPECT_EQ(m_store.TempFile(), copy);
    // The list allows changes: the row is changed at once, for the next save to store the copy.
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Modify);

    const QByteArray edited = pattern(30000, 7);
    renameOver(copy, edited);
    settle([] { return false; }, 300);
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Modify);
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(storedBytes(QStringLiteral("f-a-1")), edited);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = 'f-a-1'")), QStringLiteral("30000"));
    EXPECT_EQ(value(pub, "FILE__SIZE"), QStringLiteral("30000"));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(m_store.FileOpener().sessionCount(), 0);
}

TEST_F(AttachmentFilesTest, TheEditSessionChangesAnUnchangedRowOnlyForOtherContentAndOnlyWhereChangesAreAllowed)
{
    addAttachment(QStringLiteral("a-1"), true, kRunner, QStringLiteral("Offer"), "first");
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    ASSERT_EQ(m_public.JumpEvents(), 0) << shown.join(u'\n').toStdString();
    const QString copy = m_store.TempFile();
    ASSERT_NE(m_store.FileOpener().session(copy), nullptr);
    // The row's change settled another way while the copy stays out (its session goes on).
    pub.setEditStatus(Enum_EditStatus::E_Default);

    // The same bytes saved again: nothing.
    renameOver(copy, "first");
    settle([&] { return pub.EditStatus() != Enum_EditStatus::E_Default; }, 800);
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Default);
    // Other content renamed over the copy: the row is changed, and its save stores the copy.
    renameOver(copy, "second");
    settle([&] { return pub.EditStatus() == Enum_EditStatus::E_Modify; });
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Modify);
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(storedBytes(QStringLiteral("f-a-1")), QByteArray("second"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = 'f-a-1'")), QStringLiteral("6"));

    // A list that allows no changes shows a copy and never stores one.
    pub.EditModify = false;
    opened.clear();
    ASSERT_EQ(m_public.JumpEvents(), 0) << shown.join(u'\n').toStdString();
    ASSERT_EQ(opened.size(), 1);
    const QString viewed = opened.first();
    EXPECT_EQ(readFile(viewed), QByteArray("second"));
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Default);
    renameOver(viewed, "changed while viewing");
    settle([] { return false; }, 800);
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(storedBytes(QStringLiteral("f-a-1")), QByteArray("second"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = 'f-a-1'")), QStringLiteral("6"));
    // Opening it again shows a fresh copy of what is stored (the viewed one went first).
    opened.clear();
    ASSERT_EQ(m_public.JumpEvents(), 0);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(readFile(opened.first()), QByteArray("second"));
    EXPECT_EQ(QDir(m_store.TempFolder).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Offer.txt")});

    // Deleting the copy ends its session.
    const QString last = opened.first();
    ASSERT_NE(m_store.FileOpener().session(last), nullptr);
    ASSERT_TRUE(QFile::remove(last));
    settle([&] { return m_store.FileOpener().session(last) == nullptr; });
    EXPECT_EQ(m_store.FileOpener().session(last), nullptr);
}

TEST_F(AttachmentFilesTest, APickedFileOpensAsACopyAndAFailedOpeningLeavesNoCopy)
{
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    const QString picked = local(QStringLiteral("Contract.txt"), "as picked");
    m_dialog->answers << picked;
    ASSERT_FALSE(pub.NewRecord());
    ASSERT_EQ(m_public.JumpEvents(), 0) << shown.join(u'\n').toStdString();
    ASSERT_EQ(opened.size(), 1);
    const QString copy = opened.first();
    EXPECT_NE(copy, picked);
    EXPECT_EQ(copy, inWorkingFolder(QStringLiteral("Contract.txt")));
    EXPECT_EQ(readFile(copy), QByteArray("as picked"));
    // What the program saved in the copy is stored; the picked file is left as it was.
    writeFile(copy, "signed copy");
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(storedBytes(value(pub, "F_FILEID")), QByteArray("signed copy"));
    EXPECT_EQ(fileRow(value(pub, "F_ATTCHID"), "F_FSIZE"), QStringLiteral("11"));
    EXPECT_EQ(readFile(picked), QByteArray("as picked"));
    EXPECT_TRUE(m_store.PickedFile.isEmpty());
    EXPECT_FALSE(QFile::exists(copy));

    // No program takes the download: reported, and the copy made for it is gone.
    accept = false;
    shown.clear();
    opened.clear();
    EXPECT_EQ(m_public.JumpEvents(), -1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(QFile::exists(opened.first()));
    EXPECT_TRUE(m_store.TempFile().isEmpty());
    EXPECT_EQ(m_store.FileOpener().sessionCount(), 0);
    EXPECT_TRUE(reported(QStringLiteral("No program of the desktop opens"))) << shown.join(u'\n').toStdString();
    EXPECT_EQ(QDir(m_store.TempFolder).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

// Nothing to open is no failure: a list whose last row is deleted, and one without rows, answer 0
// with nothing reported and nothing opened.
TEST_F(AttachmentFilesTest, TheLinkOfAListLeftWithoutRowsOpensNothingAndReportsNothing)
{
    addAttachment(QStringLiteral("a-1"), true, kRunner, QStringLiteral("Only"), "only");
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    ASSERT_EQ(pub.Rows(), 1);
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    (void)pub.DeleteRecord();
    shown.clear();
    EXPECT_EQ(m_public.JumpEvents(), 0) << shown.join(u'\n').toStdString();
    EXPECT_EQ(pub.Rows(), 0);
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_public.JumpEvents(), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(opened.isEmpty());
}

// A file picked for a new row that never came is no copy's: a copy stores, and opens, its source's
// document, whether it is saved at once or opened first.
TEST_F(AttachmentFilesTest, ACopyTakesItsSourcesFileNeverAFilePickedForAnotherRow)
{
    addAttachment(QStringLiteral("a-1"), true, kRunner, QStringLiteral("Source"), "source bytes");
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    const QString stray = local(QStringLiteral("stray.txt"), "stray bytes");
    for (const bool opensFirst : {false, true}) {
        SCOPED_TRACE(opensFirst ? "opened first" : "saved at once");
        m_store.PickedFile = stray;
        ASSERT_FALSE(pub.CopyRecord());
        ASSERT_EQ(pub.EditStatus(), Enum_EditStatus::E_Copy);
        if (opensFirst) {
            opened.clear();
            ASSERT_EQ(m_public.JumpEvents(), 0) << shown.join(u'\n').toStdString();
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(readFile(opened.first()), QByteArray("source bytes"));
        }
        ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
        EXPECT_NE(value(pub, "F_FILEID"), QStringLiteral("f-a-1"));
        EXPECT_EQ(storedBytes(value(pub, "F_FILEID")), QByteArray("source bytes"));
    }
    EXPECT_EQ(readFile(stray), QByteArray("stray bytes"));
}

// The undo of a row lets its own working copy go, never another row's (one only shown, say).
TEST_F(AttachmentFilesTest, AnUndoLetsGoOnlyTheUndoneRowsWorkingCopy)
{
    addAttachment(QStringLiteral("a-1"), true, kRunner, QStringLiteral("A"), "a bytes");
    addAttachment(QStringLiteral("a-2"), true, kRunner, QStringLiteral("B"), "b bytes");
    open();
    ClsRecordset& pub = m_public.AttachmentRecordset;
    const auto moveTo = [&](const QString& key) {
        const qint32 row = qint32(column(pub).indexOf(key)) + 1;
        ASSERT_GT(row, 0);
        pub.setAbsolutePosition(row);
    };
    pub.EditModify = false;
    moveTo(QStringLiteral("a-1"));
    ASSERT_EQ(m_public.JumpEvents(), 0) << shown.join(u'\n').toStdString();
    const QString copyOfA = m_store.TempFile();
    ASSERT_TRUE(m_store.isCopyOf(ClsAttachment::kOwner, m_public.viewName(), QStringLiteral("a-1")));
    pub.EditModify = true;

    moveTo(QStringLiteral("a-2"));
    ASSERT_FALSE(pub.Modify(QStringLiteral("F_ATTDESCRIPT"), Variant::fromString(QStringLiteral("B's words"))));
    (void)pub.UndoRecord();
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(m_store.TempFile(), copyOfA);
    EXPECT_TRUE(QFile::exists(copyOfA));

    // B opened for a change has its own copy, which its undo lets go.
    moveTo(QStringLiteral("a-2"));
    ASSERT_EQ(m_public.JumpEvents(), 0) << shown.join(u'\n').toStdString();
    const QString copyOfB = m_store.TempFile();
    ASSERT_TRUE(m_store.isCopyOf(ClsAttachment::kOwner, m_public.viewName(), QStringLiteral("a-2")));
    ASSERT_EQ(pub.EditStatus(), Enum_EditStatus::E_Modify);
    (void)pub.UndoRecord();
    EXPECT_TRUE(m_store.TempFile().isEmpty());
    EXPECT_FALSE(QFile::exists(copyOfB));
    EXPECT_EQ(storedBytes(QStringLiteral("f-a-2")), QByteArray("b bytes"));
}

TEST_F(AttachmentFilesTest, TheDescriptionButtonOpensTheTextPopUp)
{
    addAttachment(QStringLiteral("a-1"), true, kRunner, QStringLiteral("Offer"), "first");
    open();
    popups::installPopups(m_dc.get(), s_titles, s_fields);
    controls::Rect rect{1500, 1500, 4500, 1800};
    m_public.ButtonEvents(QStringLiteral("FILE__NAME"), rect, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty());
    m_public.ButtonEvents(QStringLiteral("F_ATTDESCRIPT"), rect, nullptr);
    QApplication::processEvents();
    const QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
    ASSERT_EQ(pops.size(), 1);
    EXPECT_EQ(QString::fromLatin1(pops.first()->metaObject()->className()).section(QStringLiteral("::"), -1),
              QStringLiteral("FrmPopText"));
    for (QWidget* form : pops)
        form->close();
    QApplication::processEvents();
    screens::MdlProcessForm::resetForTests();
    popups::uninstallPopups();
}

} // namespace
} // namespace qv::attachments::test
