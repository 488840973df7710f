// What the rest of the client uses of the notes, attachments and file store, member by member,
// each with what serves it and a check that it behaves as its users rely on. A member without a row
// here is one no screen or controller of the client may count on, unless its behaviour test carries
// it: the cell buttons (ClsNote::ButtonEvents, ClsAttachment::ButtonEvents) reached from the tabs'
// grids in accounttabs_test, the moves between the lists (DragIn) in clsnote_test and
// clsattachment_test, the file link (ClsAttachment::JumpEvents) in clsattachment_test, and the new
// blank documents (MdlFile::NewWordDocument, NewExcelDocument, NewPowerPointDocument) in
// localfiles_test.
#include "frmaccountattachments.h"
#include "frmaccountnotes.h"

#include "clsattachment.h"
#include "clsfileprocess.h"
#include "clsnote.h"
#include "clsrecordset.h"
#include "mdlfile.h"

#include "errorreporter.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTemporaryDir>

#include <functional>

namespace qv::attachments::test {
namespace {

using accounts::FrmAccountTab;

// A two-list screen of that name over host kind kind.
bool twoListScreen(const char* form, qint32 kind)
{
    const FrmAccountTab::Kind* k = FrmAccountTab::kindOf(QLatin1String(form));
    return k && k->available && k->twoLists() && k->listHostKind == kind && FrmAccountTab::hostOf(k->host);
}

struct Row {
    const char* used;     // the member as its users name it
    const char* servedBy; // what serves it here
    std::function<bool()> check;
};

TEST(NotesAndAttachmentsCoverageTest, EveryUsedMemberIsServed)
{
    QTemporaryDir dir;
    // The failures the checks provoke are reported; no box may wait for a click.
    QStringList shown;
    dialogs::ErrorReporter::instance().setBoxRunner([&](QDialog& box) { shown << box.windowTitle(); });
    const auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    const ui::ScopedMessageBoxPort boxScope{boxes};
    const std::vector<Row> rows = {
        // The screens.
        {"FrmOpportunityAttachments", "FrmAccountAttachments (kind FrmOpportunityAttachments)",
         [] { return twoListScreen("FrmOpportunityAttachments", 1); }},
        {"FrmOpportunityNotes", "FrmAccountNotes (kind FrmOpportunityNotes)",
         [] { return twoListScreen("FrmOpportunityNotes", 1); }},
        {"FrmAccountAttachments", "FrmAccountAttachments", [] { return twoListScreen("FrmAccountAttachments", 2); }},
        {"FrmAccountNotes", "FrmAccountNotes", [] { return twoListScreen("FrmAccountNotes", 2); }},
        {"FrmContactAttachments", "FrmAccountAttachments (kind FrmContactAttachments)",
         [] { return twoListScreen("FrmContactAttachments", 3); }},
        {"FrmContactNotes", "FrmAccountNotes (kind FrmContactNotes)", [] { return twoListScreen("FrmContactNotes", 3); }},
        {"FrmActivityAttachments", "FrmAccountAttachments (kind FrmActivityAttachments)",
         [] { return twoListScreen("FrmActivityAttachments", 4); }},
        // The controllers, a public and a personal instance of each.
        {"ClsAttachment.IsPublic", "EntityController::IsPublic",
         [] { return ClsAttachment(true).IsPublic && !ClsAttachment(false).IsPublic; }},
        {"ClsNote.IsPublic", "EntityController::IsPublic", [] { return ClsNote(true).IsPublic && !ClsNote(false).IsPublic; }},
        {"ClsAttachment.AttachmentRecordset", "ClsAttachment::AttachmentRecordset (FILE__NAME, FILE__TYPE, F_FILEID)",
         [] {
             ClsAttachment a;
             return a.dataSource(0) == &a.AttachmentRecordset;
         }},
        {"ClsNote.NoteRecordset", "ClsNote::NoteRecordset", [] {
             ClsNote n;
             return n.dataSource(0) == &n.NoteRecordset;
         }},
        {"ClsAttachment.IDValue, ClsNote.IDValue", "EntityController::IDValue (empty until set, emptied by a close)",
         [] {
             ClsAttachment a;
             ClsNote n;
             const bool fresh = a.IDValue.displayText().isEmpty() && n.IDValue.displayText().isEmpty();
             a.IDValue = Variant::fromString(QStringLiteral("a-1"));
             n.IDValue = Variant::fromString(QStringLiteral("n-1"));
             a.MyCloseRecordset();
             n.MyCloseRecordset();
             return fresh && a.IDValue.displayText().isEmpty() && n.IDValue.displayText().isEmpty();
         }},
        {"ClsAttachment.State, ClsNote.State", "EntityController::State (0 while closed)",
         [] { return ClsAttachment().State == 0 && ClsNote().State == 0; }},
        {"ClsAttachment.GetValue, ClsNote.GetValue", "HostedRows::GetValue (empty text without a row)",
         [] { return ClsAttachment().GetValue().displayText().isEmpty() && ClsNote().GetValue().displayText().isEmpty(); }},
        {"ClsAttachment.MyOpenRecordset(1..4), ClsNote.MyOpenRecordset(1..3)",
         "HostedRows::MyOpenRecordset (host kinds as data; InitScreenQuery on a new kind)", [] {
             // Each kind follows the host list the program names for it.
             datasource::ClsRecordset activities;
             ClsAttachment a;
             a.setHost(4, &activities);
             (void)a.MyOpenRecordset(4);
             const bool onActivities = a.State == 4 && a.hostRecordset() == &activities;
             (void)a.MyOpenRecordset(1);
             return onActivities && a.State == 1 && a.hostRecordset() == nullptr;
         }},
        {"ClsAttachment.MyCloseRecordset, ClsNote.MyCloseRecordset", "HostedRows::MyCloseRecordset", [] {
             ClsAttachment a;
             a.IDValue = Variant::fromString(QStringLiteral("kept"));
             a.MyCloseRecordset();
             return a.State == 0 && a.hostRecordset() == nullptr;
         }},
        {"ClsAttachment.AddFile", "ClsAttachment::AddFile (no such file: nothing done)",
         [&] { return ClsAttachment().AddFile(dir.filePath(QStringLiteral("missing.txt"))) == 0; }},
        {"ClsAttachment.NewWordRecord, NewExcelRecord, NewPowerPointRecord",
         "ClsAttachment::NewWordRecord, NewExcelRecord, NewPowerPointRecord (no host record: nothing)", [] {
             ClsAttachment a;
             return a.NewWordRecord() == 0 && a.NewExcelRecord() == 0 && a.NewPowerPointRecord() == 0
                 && a.AttachmentRecordset.Rows() == 0;
         }},
        // The file store.
        {"ClsFileProcess, ClsFileProcess.FileObj, ClsFileProcess.FileOpen",
         "MdlFile::FileOpener (the desktop's programs take the container's place)", [&] {
             files::MdlFile store;
             return store.FileOpener().FileOpen(dir.filePath(QStringLiteral("missing.doc")), nullptr) < 0;
         }},
        {"MdlFile.OpenedFilePath, the remembered temporary file", "MdlFile::TempFile (the one working copy)", [] {
             files::MdlFile store;
             store.setTempFile(QStringLiteral("/nowhere/copy.txt"));
             return store.TempFile() == QLatin1String("/nowhere/copy.txt") && store.hasTempFile();
         }},
        {"MdlFile.DeleteTempFile", "MdlFile::DeleteTempFile (an empty path: the working copy only)", [&] {
             files::MdlFile store;
             const QString copy = dir.filePath(QStringLiteral("copy.txt"));
             QFile file(copy);
             if (!file.open(QIODevice::WriteOnly))
                 return false;
             file.close();
             store.setTempFile(copy);
             QString none;
             (void)store.DeleteTempFile(none);
             return !QFile::exists(copy) && store.TempFile().isEmpty();
         }},
        {"MdlFile.GetTempFileName", "MdlFile::GetTempFileName (an empty name fails)", [&] {
             files::MdlFile store;
             if (store.InitTempFolder(dir.filePath(QStringLiteral("runtime"))) != 0)
                 return false;
             QString path;
             return store.GetTempFileName(QString(), QStringLiteral("txt"), path) != 0
                 && store.GetTempFileName(QStringLiteral("Plan"), QStringLiteral("txt"), path) == 0
                 && path.endsWith(QLatin1String("Plan.txt"));
         }},
        {"MdlFile.LoadFile, MdlFile.SaveFile", "MdlFile::LoadFile, MdlFile::SaveFile (no session: failed)", [&] {
             files::MdlFile store;
             QString path = dir.filePath(QStringLiteral("down.txt"));
             return store.LoadFile(QStringLiteral("f"), path, nullptr) != 0
                 && store.SaveFile(QStringLiteral("f"), dir.filePath(QStringLiteral("up.txt")), nullptr) != 0;
         }},
        {"MdlFile.FileIsInUse", "MdlFile::FileIsInUse", [&] {
             files::MdlFile store;
             const QString free = dir.filePath(QStringLiteral("free.txt"));
             QFile file(free);
             if (!file.open(QIODevice::WriteOnly))
                 return false;
             file.close();
             return store.FileIsInUse(free) == 0;
         }},
        {"MdlFile.GetFileInformation", "MdlFile::GetFileInformation", [&] {
             files::MdlFile store;
             const QString plan = dir.filePath(QStringLiteral("Plan.doc"));
             QFile file(plan);
             if (!file.open(QIODevice::WriteOnly) || file.write("abc") != 3)
                 return false;
             file.close();
             return store.GetFileInformation(plan) == 0 && store.FileBaseName == QLatin1String("Plan")
                 && store.FileExtension == QLatin1String("doc") && store.FileSize == 3;
         }},
        {"MdlFile.IsValidFileName", "MdlFile::IsValidFileName (-1 true)", [] {
             return files::MdlFile::IsValidFileName(QStringLiteral("Plan 2")) != 0
                 && files::MdlFile::IsValidFileName(QStringLiteral("a:b")) == 0;
         }},
        // A new document is made in the working folder under its own name: no save dialog chooses a
        // path, so there is none to forget when a screen unloads.
        {"the path chosen for a new document", "MdlFile::forgetChosenPath (nothing chosen)", [] {
             files::MdlFile store;
             store.forgetChosenPath();
             return !store.hasTempFile();
         }},
    };
    for (const Row& row : rows) {
        EXPECT_NE(QString::fromLatin1(row.servedBy).trimmed(), QString()) << row.used;
        EXPECT_TRUE(row.check()) << row.used << " <- " << row.servedBy;
    }
    dialogs::ErrorReporter::instance().setBoxRunner({});
}

} // namespace
} // namespace qv::attachments::test
