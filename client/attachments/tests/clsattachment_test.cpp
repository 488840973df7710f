// The attachments of an account against a running data server, the account controller's list as
// the host and a file store of the test's own: which rows each list shows, the lock of a host row
// that cannot be changed, a new row from the open dialog stored with its file, the name check, the
// copy with a file of its own, the deletion with its file row, the working copy held open, and the
// failures that keep nothing.
#include "clsattachment.h"

#include "accountsfixture.h"
#include "filestesting.h"

#include "clsaccount.h"
#include "clsfields.h"
#include "frmloadsavefile.h"
#include "docbundle/longdatafield.h"
#include "mdlfile.h"

#include <QPushButton>

namespace qv::attachments::test {
namespace {

using accounts::ClsAccount;
using accounts::RecordController;
using accounts::test::AccountsServerTest;
using accounts::test::kAlice;
using client::test::kRunner;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using files::testing::HoldingProcess;
using files::testing::pattern;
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
        auto c = m_host.fixture().connect();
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

} // namespace
} // namespace qv::attachments::test
