// The save follows one transaction from the file row to the attachment row; every exit rolls it
// back (SaveTransaction) and answers 1 (the edit stays: a failure of the client, a cancelled
// upload, a server error up to 0x80040200) or 2 (a refusal by the server). Keys and values placed
// into SQL text are formed by the quoting helpers.
#include "clsattachment.h"

#include "attachmentstexts.h"
#include "skipdeleteconfirmation.h"

#include "clsfileprocess.h"
#include "errorreporter.h"
#include "filestexts.h"
#include "flagscope.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlfile.h"
#include "localfiles.h"
#include "mdlprocessformat.h"
#include "messageboxport.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "proxy/longdatafield.h"
#include "sqlliteral.h"

#include <QFileInfo>

#include <exception>

namespace qv::attachments {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Refused;
using records::Saved;
using sqlliteral::quoteText;

namespace {

const QString kAttachmentTable = QStringLiteral("TBLATTACHMENT");
const QString kAttachmentFileTable = QStringLiteral("TBLFILE");
const QString kAttachmentKey = QStringLiteral("F_ATTCHID");
const QString kAttachmentFileKey = QStringLiteral("F_FILEID");
const QString kAttachmentName = QStringLiteral("FILE__NAME");
const QString kAttachmentType = QStringLiteral("FILE__TYPE");
const QString kAttachmentSize = QStringLiteral("FILE__SIZE");
const QString kDescription = QStringLiteral("F_ATTDESCRIPT");

HostedRows::Kind attachmentKind()
{
    return {kAttachmentTable,
            kAttachmentKey,
            QStringLiteral("PublicAttachments"),
            QStringLiteral("PersonalAttachments"),
            QStringLiteral("EventAttachmentRecordset_DataSourceInitUser"),
            {{1, QStringLiteral("F_OPPID"), 104},
             {2, QStringLiteral("F_ACCID"), 204},
             {3, QStringLiteral("F_CNTCTID"), 304},
             {4, QStringLiteral("F_ACTID"), 405}}};
}

} // namespace

class ClsAttachment::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsAttachment& owner) : m_owner(owner) {}
    void NewRecordBefore(bool& cancel) override { m_owner.newRecordBefore(cancel); }
    void NewRecordAfter() override { m_owner.newRecordAfter(); }
    void CopyRecordAfter() override { m_owner.stampLoginName(); }
    void ModifyBefore(const QString& fieldName, const Variant& value, bool& cancel) override
    {
        m_owner.modifyBefore(fieldName, value, cancel);
    }
    void DeleteRecordBefore(bool& cancel) override { m_owner.deleteRecordBefore(cancel); }
    // Nothing is undone or saved while the row's working copy is open in its program.
    void UndoRecordBefore(bool& cancel) override
    {
        if (m_owner.m_files.rowCopyInUse())
            cancel = true;
    }
    void UpdateRecordBefore(bool& cancel) override
    {
        if (m_owner.m_files.rowCopyInUse())
            cancel = true;
    }
    void UserUpdateRecord(Enum_EditRecord& answer) override
    {
        answer = Enum_EditRecord(m_owner.m_SaveAttachmentToDB());
    }
    void UpdateRecordAfter() override
    {
        if (m_owner.holdsRowCopy())
            m_owner.dropCopy();
    }
    void UndoRecordAfter() override { m_owner.undoRecordAfter(); }

private:
    ClsAttachment& m_owner;
};

ClsAttachment::ClsAttachment(bool isPublic)
    : HostedRows(attachmentKind()), AttachmentRecordset(m_list), m_events(std::make_unique<Events>(*this)),
      m_files(m_list, {kAttachmentKey, kAttachmentName, kAttachmentType, kAttachmentFileKey},
              AttachmentsTexts::text(AttachmentsTexts::Error),
              {.holdsRowCopy = [this] { return holdsRowCopy(); },
               .mayDropCopy = [this] { return mayDropCopy(); },
               .dropCopy = [this] { dropCopy(); },
               .open = [this](const QString& path, const QString& fresh) { return openRowCopy(path, fresh); }}),
      m_self(std::make_shared<ClsAttachment*>(this))
{
    IsPublic = isPublic;
    m_list.addListener(m_events.get());
}

ClsAttachment::~ClsAttachment()
{
    MyCloseRecordset();
    m_list.removeListener(m_events.get());
}

files::MdlFile& ClsAttachment::store() const
{
    return m_files.store();
}

void ClsAttachment::opening()
{
    // The attachments of a record that cannot be changed cannot be changed either.
    ClsRecordset* host = hostRecordset();
    const bool editable = host && !isQueryOrNothing(*host) && host->Rows() > 0 && host->GetEdit(0);
    m_list.setLocked(!editable);
}

bool ClsAttachment::holdsRowCopy()
{
    const files::WorkingCopy& copy = store().workingCopy();
    if (copy.path.isEmpty())
        return false;
    if (copy.owner.isEmpty())
        return m_list.EditStatus() == Enum_EditStatus::E_AddNew;
    const QString key = m_list.Rows() > 0 ? valueOf(m_list, kAttachmentKey).displayText() : QString();
    return store().isCopyOf(kOwner, viewName(), key);
}

bool ClsAttachment::mayDropCopy() const
{
    const files::WorkingCopy& copy = store().workingCopy();
    return !copy.path.isEmpty() && (copy.owner.isEmpty() || (copy.owner == kOwner && copy.list == viewName()));
}

void ClsAttachment::dropCopy()
{
    QString none;
    (void)store().DeleteTempFile(none);
}

void ClsAttachment::newRecordBefore(bool& cancel)
{
    if (m_list.Locked()) {
        cancel = true;
        return;
    }
    if (InsertWithoutDialog)
        return;
    files::MdlFile& fs = store();
    if (mayDropCopy())
        dropCopy();
    fs.PickedFile.clear();
    cancel = fs.ShowOpenFileDialog(m_files.mainForm()) != 0;
}

void ClsAttachment::newRecordAfter()
{
    // A row moved in from the other list brings its own values.
    if (m_moving)
        return;
    files::MdlFile& fs = store();
    const QString pending = !fs.DroppedFile.isEmpty()                        ? fs.DroppedFile
        : InsertWithoutDialog && !fs.TempFile().isEmpty() && holdsRowCopy() ? fs.TempFile()
                                                                             : fs.PickedFile;
    if (pending.isEmpty() || fs.GetFileInformation(pending) != 0)
        return;
    // The name through Modify, so that it passes the name check.
    (void)m_list.Modify(kAttachmentName, Variant::fromString(fs.FileBaseName));
    if (ClsFields* size = fieldOf(m_list, kAttachmentSize))
        (void)size->SetValue(Variant::fromLong(fs.FileSize), 0);
    if (ClsFields* type = fieldOf(m_list, kAttachmentType)) {
        const QString extension =
            type->DefinedSize > 0 ? datasource::MdlProcess::GetLeftBytes(fs.FileExtension, type->DefinedSize) : fs.FileExtension;
        (void)type->SetValue(Variant::fromString(extension), 0);
    }
    stampLoginName();
}

void ClsAttachment::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    if (isQueryOrNothing(m_list) || m_list.Rows() == 0 || m_list.Locked()) {
        cancel = true;
        return;
    }
    if (fieldName.compare(kAttachmentName, Qt::CaseInsensitive) == 0
        && !files::MdlFile::IsValidFileName(value.displayText())) {
        qint32 number = 0;
        QString text = AttachmentsTexts::text(AttachmentsTexts::BadFileName);
        dialogs::ErrorReporter::instance().ShowErrMessage(AttachmentsTexts::text(AttachmentsTexts::Error), number, text);
        cancel = true;
    }
}

void ClsAttachment::deleteRecordBefore(bool& cancel)
{
    if (!SkipDeleteConfirmation::isSet()) {
        // 4 (Yes, No) + 64 (information icon).
        if (ui::messageBoxPort()->showStyle(AttachmentsTexts::text(AttachmentsTexts::DeleteQuestion), 68,
                                            AttachmentsTexts::text(AttachmentsTexts::Delete))
            != ui::MessageAnswer::Yes) {
            cancel = true;
            return;
        }
    }
    if (m_files.rowCopyInUse())
        cancel = true;
}

void ClsAttachment::undoRecordAfter()
{
    if (m_list.EditStatus() == Enum_EditStatus::E_AddNew)
        return;
    if (mayDropCopy())
        dropCopy();
    (void)m_list.RefreshDataSource();
    store().PickedFile.clear();
}

qint32 ClsAttachment::m_SaveAttachmentToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("OptAttachments"));
    if (!save)
        return Failed;
    ClsRecordset& ds = m_list;
    files::MdlFile& fs = store();
    proxy::DataCenter& server = save->server();
    // Only the row's own working copy is uploaded with it.
    const bool rowCopy = holdsRowCopy();
    const QString copyPath = rowCopy ? fs.TempFile() : QString();
    const auto text = [&](const QString& field) { return valueOf(ds, field).displayText(); };
    const auto fileOf = [&](const QString& key) { return kAttachmentFileKey + u'=' + quoteText(key); };

    // A new file row filled from path: the working copy's size first, then the row, the upload and
    // the row's F_FILEID. 0, or the exit's answer.
    const auto storeFile = [&](const QString& path) -> qint32 {
        const bool working = rowCopy && path == copyPath;
        const bool dropped = !fs.DroppedFile.isEmpty() && path == fs.DroppedFile;
        if (working) {
            if (fs.FileIsInUse(path) != 0 || fs.GetFileInformation(path) != 0)
                return save->fail(Failed);
            if (ClsFields* size = fieldOf(ds, kAttachmentSize))
                (void)size->SetValue(Variant::fromLong(fs.FileSize), 0);
        }
        const Result<QString> made = server.NewGUID();
        if (!made.ok())
            return save->fail(Failed);
        const QString fileKey = made.value();
        if (server.Insert(kAttachmentFileTable, QStringLiteral("F_FILEID,F_FNAME,F_FTYPE"),
                          quoteText(fileKey) + u',' + quoteText(text(kAttachmentName)) + u','
                              + quoteText(text(kAttachmentType)),
                          fileKey)
            < 0)
            return save->failCall();
        const qint16 uploaded = fs.SaveFile(fileKey, path, m_files.mainForm());
        if (dropped && uploaded != 0)
            fs.DroppedFile.clear();
        if (uploaded != 0)
            return save->fail(uploaded == 2 ? Refused : Failed);
        ClsFields* file = fieldOf(ds, kAttachmentFileKey);
        if (!file || file->SetValue(Variant::fromString(fileKey), 0))
            return save->fail(Failed);
        if (dropped)
            fs.DroppedFile.clear();
        else if (path == fs.PickedFile)
            fs.PickedFile.clear();
        return Saved;
    };
    const auto insertAttachment = [&]() -> qint32 {
        const QString host = hostKey();
        if (host.isEmpty())
            return save->fail(Failed);
        const Result<QString> made = server.NewGUID();
        if (!made.ok())
            return save->fail(Failed);
        const QString key = made.value();
        // The creator is the server's to write: the signed-in user.
        if (insertRow(server, kAttachmentTable, QStringLiteral("F_ATTCHID,F_HOSTRECID,F_SHAREABLE"),
                      quoteText(key) + u',' + quoteText(host)
                          + (IsPublic ? QStringLiteral(",1") : QStringLiteral(",0")),
                      client::GetFieldsList(ds), client::GetValuesList(ds), key)
            < 0)
            return save->failCall();
        // A key that cannot be written back would leave a stored row the list cannot find.
        ClsFields* id = fieldOf(ds, kAttachmentKey);
        if (!id || id->SetValue(Variant::fromString(key), 0))
            return save->fail(Failed);
        return Saved;
    };

    const Enum_EditStatus status = ds.EditStatus();
    const qint32 answer = save->run([&]() -> qint32 {
        switch (status) {
        case Enum_EditStatus::E_AddNew: {
            const QString source = !fs.DroppedFile.isEmpty() ? fs.DroppedFile
                : rowCopy                                     ? copyPath
                                                              : fs.PickedFile;
            if (source.isEmpty())
                return save->fail(Failed);
            if (const qint32 s = storeFile(source); s != Saved)
                return s;
            if (const qint32 s = insertAttachment(); s != Saved)
                return s;
            break;
        }
        case Enum_EditStatus::E_Copy: {
            if (rowCopy || !fs.PickedFile.isEmpty()) {
                if (const qint32 s = storeFile(rowCopy ? copyPath : fs.PickedFile); s != Saved)
                    return s;
            } else {
                // A file row of its own whose content the server copies from the source row's file.
                const Result<QString> made = server.NewGUID();
                if (!made.ok())
                    return save->fail(Failed);
                const QString fileKey = made.value();
                if (server.Insert(kAttachmentFileTable, QStringLiteral("F_FILEID,F_FNAME,F_FTYPE"),
                                  quoteText(fileKey) + u',' + quoteText(text(kAttachmentName)) + u','
                                      + quoteText(text(kAttachmentType)),
                                  fileKey)
                    < 0)
                    return save->failCall();
                const std::shared_ptr<proxy::LongDataField> field = server.FileField();
                if (!field
                    || field->Duplicate(kAttachmentFileTable, QStringLiteral("F_FDATA"), text(kAttachmentFileKey),
                                        fileKey)
                        < 0)
                    return save->failCall();
                ClsFields* file = fieldOf(ds, kAttachmentFileKey);
                if (!file || file->SetValue(Variant::fromString(fileKey), 0))
                    return save->fail(Failed);
            }
            if (const qint32 s = insertAttachment(); s != Saved)
                return s;
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete:
            // The file row goes with the attachment (the server's cascade).
            if (server.DeleteEx(kAttachmentTable,
                                kAttachmentKey + u'=' + quoteText(ds.GetDeleteValue(kAttachmentKey).displayText()))
                < 0)
                return save->failCall();
            break;
        case Enum_EditStatus::E_Modify: {
            const QString fileKey = text(kAttachmentFileKey);
            if (!rowCopy) {
                if (server.Update(kAttachmentFileTable, QStringLiteral("F_FNAME=") + quoteText(text(kAttachmentName)),
                                  QString(), fileOf(fileKey))
                    < 0)
                    return save->failCall();
            } else {
                if (fs.FileIsInUse(copyPath) != 0 || fs.GetFileInformation(copyPath) != 0)
                    return save->fail(Failed);
                if (ClsFields* size = fieldOf(ds, kAttachmentSize))
                    (void)size->SetValue(Variant::fromLong(fs.FileSize), 0);
                if (server.Update(kAttachmentFileTable,
                                  QStringLiteral("F_FNAME=") + quoteText(text(kAttachmentName))
                                      + QStringLiteral(",F_FTYPE=") + quoteText(text(kAttachmentType)),
                                  QString(), fileOf(fileKey))
                    < 0)
                    return save->failCall();
                const qint16 uploaded = fs.SaveFile(fileKey, copyPath, m_files.mainForm());
                if (uploaded != 0)
                    return save->fail(uploaded == 2 ? Refused : Failed);
            }
            if (server.Update(kAttachmentTable, client::GetSetList(ds), QString(),
                              kAttachmentKey + u'=' + quoteText(text(kAttachmentKey)))
                < 0)
                return save->failCall();
            break;
        }
        default:
            break;
        }
        return save->commit();
    });
    if (answer == Saved) {
        if (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy) {
            if (ClsFields* f = fieldOf(ds, QStringLiteral("F_SHAREABLE")))
                (void)f->SetValue(Variant::fromInteger(IsPublic ? 1 : 0), 0);
            readBackStamps(ds, kAttachmentTable, kAttachmentKey, text(kAttachmentKey));
        }
        // The picked file was this new row's; the next new row asks again.
        if (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy)
            fs.PickedFile.clear();
        if (rowCopy)
            dropCopy();
    }
    return answer;
}

qint16 ClsAttachment::AddFile(const QString& path)
{
    files::MdlFile& fs = store();
    const FlagScope inserting(InsertWithoutDialog);
    // The dropped file is this call's alone: a row refused or failed must not take it later.
    struct Forget {
        files::MdlFile& fs;
        ~Forget() { fs.DroppedFile.clear(); }
    } forget{fs};
    try {
        if (m_list.UpdateRecord() != Enum_EditRecord::E_Succeed)
            return -1;
        const ClsRecordset* host = hostRecordset();
        if (path.isEmpty() || !QFileInfo(path).isFile() || m_list.EditStatus() == Enum_EditStatus::E_Query || !host
            || host->EditStatus() == Enum_EditStatus::E_Query || hostKey().isEmpty())
            return 0;
        if (fs.FileIsInUse(path) != 0)
            return -1;
        fs.DroppedFile = path;
        (void)m_list.NewRecord();
        if (m_list.EditStatus() != Enum_EditStatus::E_AddNew)
            return -1;
        if (m_list.UpdateRecord() == Enum_EditRecord::E_Succeed)
            return 0;
        // No half-added row stays (a refusal by the server has undone it already).
        if (m_list.EditStatus() == Enum_EditStatus::E_AddNew)
            (void)m_list.UndoRecord();
        return -1;
    } catch (const std::exception& e) {
        reportException(QStringLiteral("AddFile"), e);
        return -1;
    }
}

qint16 ClsAttachment::AddFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (AddFile(path) != 0)
            return -1;
    }
    return 0;
}

void ClsAttachment::placeMoved(ClsRecordset& source, qint32 row)
{
    // The row as it stands, until the list is read again.
    if (m_list.EditStatus() != Enum_EditStatus::E_Query) {
        (void)m_list.NewRecord();
        if (m_list.EditStatus() == Enum_EditStatus::E_AddNew) {
            m_list.setEditStatus(Enum_EditStatus::E_Default);
            for (qint32 position = 1; position <= m_list.Count() && position <= source.Count(); ++position)
                (void)m_list.fieldAt(position)->SetValue(source.fieldAt(position)->GetValue(row), 0);
            m_list.setEditStatus(Enum_EditStatus::E_Default);
        }
    }
    // Out of the source without a question and without a deletion on the server.
    source.setAbsolutePosition(row);
    (void)source.DeleteRecord();
    source.setEditStatus(Enum_EditStatus::E_Default);
}

qint16 ClsAttachment::DragIn(ClsRecordset& source)
{
    const SkipDeleteConfirmation::Guard skipping;
    const FlagScope inserting(InsertWithoutDialog);
    const FlagScope moving(m_moving);
    try {
        if (isQueryOrNothing(source) || source.Rows() == 0)
            return 0;
        const bool several = source.SelectState() == datasource::Enum_SelectState::S_Multi;
        // From the last selected row up, so that taking one out leaves the others' numbers.
        QList<qint32> rows;
        if (several) {
            for (qint32 row = source.Rows(); row >= 1; --row) {
                if (source.GetSelectRow(row))
                    rows << row;
            }
        } else {
            rows << source.AbsolutePosition();
        }
        if (rows.isEmpty())
            return 0;
        if (!moveRows(source, rows, several))
            return -1;
        for (qint32 row : rows)
            placeMoved(source, row);
        (void)source.RefreshDataSource();
        (void)m_list.RefreshDataSource();
        return 0;
    } catch (const std::exception& e) {
        reportException(AttachmentsTexts::text(AttachmentsTexts::Error), e);
        return -1;
    }
}

void ClsAttachment::newDocumentRecord(qint16 (files::MdlFile::*make)())
{
    files::MdlFile& fs = store();
    try {
        const ClsRecordset* host = hostRecordset();
        if (m_list.EditStatus() == Enum_EditStatus::E_Query || !host || host->EditStatus() == Enum_EditStatus::E_Query
            || host->Rows() == 0 || hostKey().isEmpty())
            return;
        if (m_list.UpdateRecord() != Enum_EditRecord::E_Succeed)
            return;
        if ((fs.*make)() != 0)
            return;
        const QString blank = fs.TempFile();
        {
            const FlagScope inserting(InsertWithoutDialog);
            (void)m_list.NewRecord();
        }
        if (m_list.EditStatus() != Enum_EditStatus::E_AddNew) {
            // No row took the blank (a locked list): it goes, and nothing opens.
            QString unused = blank;
            (void)fs.DeleteTempFile(unused);
            return;
        }
        if (fs.TempFile().isEmpty())
            fs.setTempFile(blank);
        // A failed opening is reported; the row keeps its blank for the list's next save.
        (void)openCopy(blank, QString());
    } catch (const std::exception& e) {
        reportException(QStringLiteral("NewRecord"), e);
    }
}

qint16 ClsAttachment::NewWordRecord()
{
    newDocumentRecord(&files::MdlFile::NewWordDocument);
    return 0;
}

qint16 ClsAttachment::NewExcelRecord()
{
    newDocumentRecord(&files::MdlFile::NewExcelDocument);
    return 0;
}

qint16 ClsAttachment::NewPowerPointRecord()
{
    newDocumentRecord(&files::MdlFile::NewPowerPointDocument);
    return 0;
}

qint16 ClsAttachment::openCopy(const QString& path, const QString& key)
{
    // The session outlives neither this controller nor the copy's record for the row.
    const std::weak_ptr<ClsAttachment*> self = m_self;
    auto changed = [self, key] {
        const std::shared_ptr<ClsAttachment*> owner = self.lock();
        if (!owner || key.isEmpty())
            return;
        ClsAttachment& list = **owner;
        if (!list.store().isCopyOf(kOwner, list.viewName(), key) || list.m_list.Rows() == 0
            || valueOf(list.m_list, kAttachmentKey).displayText() != key)
            return;
        list.m_files.markChanged();
    };
    return store().FileOpener().FileOpen(path, m_files.mainForm(), std::move(changed)) >= 0 ? 0 : -1;
}

qint16 ClsAttachment::openRowCopy(const QString& path, const QString& fresh)
{
    const QString key = valueOf(m_list, kAttachmentKey).displayText();
    if (openCopy(path, key) != 0)
        return -1;
    if (!fresh.isEmpty())
        store().setTempFile(fresh, kOwner, viewName(), key);
    return 0;
}

qint16 ClsAttachment::JumpEvents()
{
    return m_files.openCurrent();
}

void ClsAttachment::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    try {
        if (fieldName == kDescription)
            (void)screens::ShowPopText(form, screens::popRectOf(rect), &m_list, fieldName, valueOf(m_list, fieldName));
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

} // namespace qv::attachments
