// The correspondence templates against a running data server, with a file store of the test's own
// and the merge-field editor opened on the build's merge objects: which rows each list shows, the
// three ways a template comes in (the open dialog, dropped files, a new Word document) and which
// files are refused, names, copies and deletions, the document opened and stored back, held by
// another program, opened without the right to change it, the working copy bound to its row, and
// the failures that keep nothing.
#include "templatesfixture.h"

#include <QTest>

namespace qv::correspondence::test {
namespace {

TEST_F(TemplatesTest, EachListShowsItsKindAndLandsOnTheRememberedTemplate)
{
    addTemplate(QStringLiteral("t-own"), false, kRunner, QStringLiteral("Own"), "o");
    addTemplate(QStringLiteral("t-own2"), false, kRunner, QStringLiteral("Own two"), "o2");
    addTemplate(QStringLiteral("t-pub"), true, kAlice, QStringLiteral("Letterhead"), "p");
    addTemplate(QStringLiteral("t-alice"), false, kAlice, QStringLiteral("Alices"), "a");
    m_personal.IDValue = Variant::fromString(QStringLiteral("t-own2"));
    open();
    ClsRecordset& own = m_personal.CorrespondenceTemplates;
    QStringList owned = column(own);
    owned.sort();
    EXPECT_EQ(owned, (QStringList{"t-own", "t-own2"}));
    EXPECT_EQ(column(m_public.CorrespondenceTemplates), QStringList{QStringLiteral("t-pub")});
    EXPECT_EQ(column(m_public.CorrespondenceTemplates, "CREATOR_LOGINNAME"), QStringList{QStringLiteral("alice")});
    EXPECT_EQ(value(own, "F_CRSPDTMPLTID"), QStringLiteral("t-own2"));
    EXPECT_EQ(m_personal.GetValue().displayText(), QStringLiteral("t-own2"));
    EXPECT_EQ(m_personal.State, 1);

    // A remembered template that is gone: the list's own position.
    m_personal.MyCloseRecordset();
    EXPECT_EQ(m_personal.State, 0);
    m_personal.IDValue = Variant::fromString(QStringLiteral("gone"));
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    EXPECT_EQ(own.AbsolutePosition(), 1);
    // In query mode there is no current template.
    ASSERT_FALSE(own.NewQuery());
    EXPECT_EQ(m_personal.GetValue().displayText(), QString());
    ASSERT_FALSE(own.CancelQuery());
}

TEST_F(TemplatesTest, TheOpenDialogTakesWordDocumentsOnly)
{
    open();
    ClsRecordset& own = m_personal.CorrespondenceTemplates;
    // Cancelled: nothing, and nothing said.
    (void)own.NewRecord();
    EXPECT_EQ(m_dialog->shown, 1);
    EXPECT_EQ(m_dialog->lastFilters.join(u';'), QStringLiteral("*.docx (*.docx)"));
    EXPECT_EQ(own.Rows(), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();

    // Not a Word document (.doc included): 2616, no row.
    for (const char* name : {"notes.txt", "old.doc"}) {
        shown.clear();
        m_dialog->answers << local(QLatin1String(name), "text");
        (void)own.NewRecord();
        EXPECT_NE(own.EditStatus(), Enum_EditStatus::E_AddNew);
        EXPECT_EQ(own.Rows(), 0);
        EXPECT_EQ(reported(QStringLiteral("Only Word document can be template file.")), 1) << name;
        EXPECT_TRUE(m_store.PickedFile.isEmpty());
    }

    // A Word document in capitals: one template, its file stored.
    shown.clear();
    m_dialog->answers << local(QStringLiteral("Report.DOCX"), m_blank);
    ASSERT_FALSE(own.NewRecord());
    EXPECT_EQ(value(own, "FILE__NAME"), QStringLiteral("Report"));
    EXPECT_EQ(value(own, "CREATOR_LOGINNAME"), m_dc->UserLoginName);
    ASSERT_EQ(own.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("0:%1:Report.DOCX:%2").arg(kRunner).arg(m_blank.size()));
    EXPECT_EQ(storedBytes(value(own, "F_FILEID")), m_blank);
    EXPECT_FALSE(value(own, "F_CRSPDTMPLTID").isEmpty());
    EXPECT_TRUE(m_store.PickedFile.isEmpty());
    EXPECT_FALSE(value(own, "F_CREATTIME").isEmpty());
}

TEST_F(TemplatesTest, DroppedWordFilesBecomeSavedTemplatesOfTheList)
{
    open();
    ClsRecordset& pub = m_public.CorrespondenceTemplates;
    const QStringList drop{local(QStringLiteral("First.docx"), m_blank), local(QStringLiteral("Second.txt"), "no"),
                           local(QStringLiteral("O'Brien's letter.docx"), m_blank + "x")};
    int failures = 0;
    for (const QString& path : drop)
        failures += m_public.AddFile(path) != 0 ? 1 : 0;
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(reported(QStringLiteral("Only Word document can be template file.")), 1) << shown.join(u'\n').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("1:%1:First.docx:%2,1:%1:O'Brien's letter.docx:%3")
                            .arg(kRunner)
                            .arg(m_blank.size())
                            .arg(m_blank.size() + 1));
    EXPECT_EQ(pub.Rows(), 2);
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_TRUE(m_store.DroppedFile.isEmpty());
    EXPECT_FALSE(m_public.InsertWithoutDialog);
    EXPECT_EQ(m_personal.CorrespondenceTemplates.Rows(), 0);
    // Read again, the apostrophe is there as typed.
    (void)pub.RefreshDataSource();
    EXPECT_TRUE(column(pub, "FILE__NAME").contains(QStringLiteral("O'Brien's letter")));

    // A file another program holds stops the drop there.
    const QString held = local(QStringLiteral("Held.docx"), m_blank);
    {
        HoldingProcess word(held);
        EXPECT_EQ(m_public.AddFile(held), -1);
    }
    EXPECT_EQ(count("TBLCRSPDTMPLT"), QStringLiteral("2"));
    EXPECT_TRUE(m_store.DroppedFile.isEmpty());
    // A missing file or a list in query mode: nothing.
    EXPECT_EQ(m_public.AddFile(m_dir.filePath(QStringLiteral("Gone.docx"))), 0);
    ASSERT_FALSE(pub.NewQuery());
    EXPECT_EQ(m_public.AddFile(held), 0);
    ASSERT_FALSE(pub.CancelQuery());
    EXPECT_EQ(count("TBLCRSPDTMPLT"), QStringLiteral("2"));
}

TEST_F(TemplatesTest, NamesCopiesAndDeletions)
{
    addTemplate(QStringLiteral("t-1"), false, kRunner, QStringLiteral("Offer"), "offer bytes");
    open();
    ClsRecordset& own = m_personal.CorrespondenceTemplates;
    // A name with ":" is refused with 511; the name stays.
    EXPECT_TRUE(own.Modify(QStringLiteral("FILE__NAME"), Variant::fromString(QStringLiteral("a:b"))));
    EXPECT_EQ(reported(QStringLiteral("Filename cannot include")), 1);
    EXPECT_EQ(value(own, "FILE__NAME"), QStringLiteral("Offer"));
    // A rename reaches the file row only.
    ASSERT_FALSE(own.Modify(QStringLiteral("FILE__NAME"), Variant::fromString(QStringLiteral("Offer's new"))));
    ASSERT_EQ(own.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FNAME FROM TBLFILE WHERE F_FILEID = 'f-t-1'")), QStringLiteral("Offer's new"));

    // A copy never opened gets a document of its own, copied by the server.
    ASSERT_FALSE(own.CopyRecord());
    ASSERT_EQ(own.EditStatus(), Enum_EditStatus::E_Copy);
    ASSERT_EQ(own.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString copyFile = value(own, "F_FILEID");
    EXPECT_NE(copyFile, QStringLiteral("f-t-1"));
    EXPECT_NE(value(own, "F_CRSPDTMPLTID"), QStringLiteral("t-1"));
    EXPECT_EQ(storedBytes(copyFile), QByteArray("offer bytes"));
    EXPECT_EQ(storedBytes(QStringLiteral("f-t-1")), QByteArray("offer bytes"));
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("2"));
    EXPECT_EQ(count("TBLCRSPDTMPLT"), QStringLiteral("2"));

    // Deleting asks 384 first; No keeps the row, Yes deletes the template and its file row.
    m_boxes->clear();
    m_boxes->enqueueAnswer(ui::MessageAnswer::No);
    (void)own.DeleteRecord();
    EXPECT_EQ(own.EditStatus(), Enum_EditStatus::E_Default);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.text, QStringLiteral("Are you sure to delete this record?"));
    EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("Delete"));
    EXPECT_EQ(own.Rows(), 2);
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    ASSERT_FALSE(own.DeleteRecord());
    ASSERT_EQ(own.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(count("TBLCRSPDTMPLT"), QStringLiteral("1"));
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("1"));
}

// A file picked for a new row that never came (the file store is the program's one) is none of a
// stored row's: its rename is written and its own document opens.
TEST_F(TemplatesTest, AFilePickedForANewRowIsNoneOfAStoredRowsChange)
{
    addTemplate(QStringLiteral("t-1"), false, kRunner, QStringLiteral("Offer"), m_blank);
    open();
    ClsRecordset& own = m_personal.CorrespondenceTemplates;
    const QString stray = local(QStringLiteral("stray.docx"), "no document");

    m_store.PickedFile = stray;
    ASSERT_FALSE(own.Modify(QStringLiteral("FILE__NAME"), Variant::fromString(QStringLiteral("Offer renamed"))));
    ASSERT_EQ(own.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FNAME FROM TBLFILE WHERE F_FILEID = 'f-t-1'")), QStringLiteral("Offer renamed"));

    m_store.PickedFile = stray;
    ASSERT_FALSE(own.Modify(QStringLiteral("FILE__NAME"), Variant::fromString(QStringLiteral("Offer"))));
    ASSERT_EQ(m_personal.JumpEvents(), 0) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(m_store.PickedFile.isEmpty());
    EXPECT_EQ(readFile(m_store.TempFile()), m_blank);
    closeEditor();
}

TEST_F(TemplatesTest, AnOpenedDocumentIsStoredBackOnceNothingHoldsIt)
{
    addTemplate(QStringLiteral("t-1"), true, kRunner, QStringLiteral("Letter"), m_blank);
    open();
    ClsRecordset& pub = m_public.CorrespondenceTemplates;
    ASSERT_EQ(m_public.JumpEvents(), 0) << shown.join(u'\n').toStdString();
    const QString copy = inWorkingFolder(QStringLiteral("Letter.docx"));
    EXPECT_EQ(m_store.TempFile(), copy);
    EXPECT_TRUE(m_store.isCopyOf(ClsCorrespondenceTemplate::kOwner, m_public.viewName(), QStringLiteral("t-1")));
    EXPECT_EQ(readFile(copy), m_blank);
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Modify);
    // The editor shows it with the correspondence objects; the main window waits meanwhile.
    ASSERT_TRUE(m_word.window());
    EXPECT_EQ(m_word.window()->PathFileName, copy);
    EXPECT_TRUE(m_word.window()->node(QStringLiteral("CorrContact")));
    EXPECT_FALSE(m_window.isEnabled());
    closeEditor();
    EXPECT_TRUE(m_window.isEnabled());

    // The document changed and is still held by another program: "File is in used!".
    const QByteArray edited = m_blank + "edited";
    writeFile(copy, edited);
    {
        LockFile lock(copy);
        EXPECT_NE(pub.UpdateRecord(), Enum_EditRecord::E_Succeed);
        EXPECT_GE(reported(QStringLiteral("File is in used!")), 1) << shown.join(u'\n').toStdString();
        EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Modify);
        EXPECT_EQ(storedBytes(QStringLiteral("f-t-1")), m_blank);
    }
    // Released: stored, and the copy goes.
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(storedBytes(QStringLiteral("f-t-1")), edited);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = 'f-t-1'")), QString::number(edited.size()));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(m_store.TempFile().isEmpty());
}

TEST_F(TemplatesTest, WithoutTheRightToChangeTheDocumentIsOnlyShown)
{
    addTemplate(QStringLiteral("t-1"), true, kAlice, QStringLiteral("Letter"), m_blank);
    open();
    ClsRecordset& pub = m_public.CorrespondenceTemplates;
    pub.EditModify = false;
    ASSERT_EQ(m_public.JumpEvents(), 0) << shown.join(u'\n').toStdString();
    const QString copy = m_store.TempFile();
    ASSERT_FALSE(copy.isEmpty());
    closeEditor();
    writeFile(copy, "changed in the editor");
    QTest::qWait(600);
    EXPECT_EQ(pub.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(storedBytes(QStringLiteral("f-t-1")), m_blank);
    // The close of a list that allows no changes lets the copy go.
    EXPECT_EQ(m_public.DeleteOpenFile(), 0);
    EXPECT_TRUE(m_store.TempFile().isEmpty());
    EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(TemplatesTest, TheWorkingCopyBelongsToTheRowItWasOpenedFor)
{
    addTemplate(QStringLiteral("t-a"), false, kRunner, QStringLiteral("A"), m_blank);
    addTemplate(QStringLiteral("t-b"), false, kRunner, QStringLiteral("B"), m_blank);
    open();
    ClsRecordset& own = m_personal.CorrespondenceTemplates;
    // A opened for viewing only: its copy stays A's.
    own.EditModify = false;
    moveTo(own, QStringLiteral("t-a"));
    (void)m_personal.JumpEvents();
    closeEditor();
    const QString copyOfA = m_store.TempFile();
    ASSERT_FALSE(copyOfA.isEmpty());
    writeFile(copyOfA, "A's document, edited");
    own.EditModify = true;
    // B changed and saved: A's document is never written into B.
    moveTo(own, QStringLiteral("t-b"));
    ASSERT_FALSE(own.Modify(QStringLiteral("F_CRSPDTMPLTDESCRIPT"), Variant::fromString(QStringLiteral("B's words"))));
    ASSERT_EQ(own.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(storedBytes(QStringLiteral("f-t-b")), m_blank);
    EXPECT_EQ(storedBytes(QStringLiteral("f-t-a")), m_blank);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_CRSPDTMPLTDESCRIPT FROM TBLCRSPDTMPLT WHERE F_CRSPDTMPLTID = 't-b'")),
              QStringLiteral("B's words"));
    EXPECT_EQ(m_store.TempFile(), copyOfA);
    // Nor is it a new row's document: a new row from the dialog stores the picked file.
    m_dialog->answers << local(QStringLiteral("Picked.docx"), m_blank);
    ASSERT_FALSE(own.NewRecord());
    ASSERT_EQ(own.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(storedBytes(value(own, "F_FILEID")), m_blank);
}

TEST_F(TemplatesTest, ANewWordTemplateOpensInTheEditorAndIsStoredWithWhatItHolds)
{
    open();
    ClsRecordset& pub = m_public.CorrespondenceTemplates;
    ASSERT_EQ(m_public.NewWordRecord(), 0) << shown.join(u'\n').toStdString();
    const QString blank = m_store.TempFile();
    EXPECT_EQ(blank, inWorkingFolder(QStringLiteral("New Documents.docx")));
    ASSERT_EQ(pub.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(value(pub, "FILE__NAME"), QStringLiteral("New Documents"));
    EXPECT_EQ(value(pub, "FILE__TYPE"), QStringLiteral("docx"));
    EXPECT_EQ(m_dialog->shown, 0);
    EXPECT_FALSE(m_public.InsertWithoutDialog);
    ASSERT_TRUE(m_word.window());
    EXPECT_EQ(m_word.window()->PathFileName, blank);
    EXPECT_FALSE(m_window.isEnabled());
    closeEditor();
    EXPECT_TRUE(m_window.isEnabled());
    const QByteArray edited = readFile(blank) + "more";
    writeFile(blank, edited);
    ASSERT_EQ(pub.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("1:%1:New Documents.docx:%2").arg(kRunner).arg(edited.size()));
    EXPECT_FALSE(QFile::exists(blank));
    EXPECT_TRUE(m_store.TempFile().isEmpty());
}

TEST_F(TemplatesTest, AnUnreadableDocumentFailsWithTheMainWindowEnabledAndItsCopyGone)
{
    addTemplate(QStringLiteral("t-1"), true, kRunner, QStringLiteral("Broken"), "not a document");
    open();
    EXPECT_EQ(m_public.JumpEvents(), -1);
    EXPECT_TRUE(m_window.isEnabled());
    EXPECT_FALSE(m_boxes->records().isEmpty());
    EXPECT_TRUE(m_store.TempFile().isEmpty());
    EXPECT_FALSE(QFile::exists(inWorkingFolder(QStringLiteral("Broken.docx"))));
}

TEST_F(TemplatesTest, ARefusedInsertLeavesNoFileRow)
{
    open();
    ASSERT_TRUE(execute(QStringLiteral("CREATE TRIGGER refuse_template BEFORE INSERT ON TBLCRSPDTMPLT "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    EXPECT_EQ(m_personal.AddFile(local(QStringLiteral("Refused.docx"), m_blank)), -1);
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("0"));
    EXPECT_EQ(count("TBLCRSPDTMPLT"), QStringLiteral("0"));
    EXPECT_EQ(m_personal.CorrespondenceTemplates.Rows(), 0);
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    EXPECT_TRUE(m_store.DroppedFile.isEmpty());
    EXPECT_FALSE(shown.isEmpty());
    ASSERT_TRUE(execute(QStringLiteral("DROP TRIGGER refuse_template")));

    // A session the server refuses answers 2 and keeps nothing either.
    m_dialog->answers << local(QStringLiteral("Later.docx"), m_blank);
    ClsRecordset& own = m_personal.CorrespondenceTemplates;
    ASSERT_FALSE(own.NewRecord());
    auto loggedOut = std::make_unique<client::MdlDataCenter>(m_host.session());
    actAs(loggedOut.get());
    EXPECT_EQ(m_personal.m_SaveCorrespondenceTemplatesToDB(), 2);
    actAs(m_dc.get());
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("0"));
    ASSERT_EQ(own.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(count("TBLFILE"), QStringLiteral("1"));
}

} // namespace
} // namespace qv::correspondence::test
