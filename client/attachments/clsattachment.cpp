// What the attachment rows share with the correspondence templates (the new row and its file, the
// save's file row, the link) is StoredFileRows'; here are the list's own rules: a locked host's rows
// take no change, a drop needs a host record, the deletion's question may be skipped, and the
// attachment row hangs on its host. Keys and values placed into SQL text are formed by the quoting
// helpers.
#include "clsattachment.h"

#include "attachmentstexts.h"
#include "skipdeleteconfirmation.h"

#include "clsfileprocess.h"
#include "flagscope.h"
#include "mdlfile.h"
#include "poplaunchers.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::attachments {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Saved;
using sqlliteral::quoteText;

namespace {

const QString kAttachmentTable = QStringLiteral("TBLATTACHMENT");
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
             {4, QStringLiteral("F_ACTID"), 405},
             {5, QStringLiteral("F_QTLID"), 507},
             {6, QStringLiteral("F_PPSID"), 605},
             {7, QStringLiteral("F_SCID"), 707},
             {8, QStringLiteral("F_PRDID"), 1207}}};
}

} // namespace

ClsAttachment::ClsAttachment(bool isPublic)
    : HostedRows(attachmentKind()), AttachmentRecordset(m_list),
      m_files(m_list, {kAttachmentKey, kAttachmentName, kAttachmentType, kAttachmentFileKey, kAttachmentSize},
              {AttachmentsTexts::text(AttachmentsTexts::Error), AttachmentsTexts::text(AttachmentsTexts::BadFileName),
               AttachmentsTexts::text(AttachmentsTexts::DeleteQuestion), AttachmentsTexts::text(AttachmentsTexts::Delete)},
              InsertWithoutDialog,
              {.holdsRowCopy = [this] { return holdsRowCopy(); },
               .mayDropCopy = [this] { return mayDropCopy(); },
               .dropCopy = [this] { dropCopy(); },
               .open = [this](const QString& path, const QString& fresh) { return openRowCopy(path, fresh); },
               // A drop needs a host record to hang the new row on.
               .takesDrop =
                   [this] {
                       const ClsRecordset* host = hostRecordset();
                       return host && host->EditStatus() != Enum_EditStatus::E_Query && !hostKey().isEmpty();
                   },
               // A row moved in from the other list brings its own values.
               .fillsNewRow = [this] { return !m_moving; },
               // The attachments of a record that cannot be changed take no change either.
               .refusesChange = [this] { return isQueryOrNothing(m_list) || m_list.Rows() == 0 || m_list.Locked(); },
               .asksDelete = [] { return !SkipDeleteConfirmation::isSet(); },
               .save = [this] { return m_SaveAttachmentToDB(); }}),
      m_self(std::make_shared<ClsAttachment*>(this))
{
    IsPublic = isPublic;
    m_list.addListener(&m_files);
}

ClsAttachment::~ClsAttachment()
{
    MyCloseRecordset();
    m_list.removeListener(&m_files);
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

qint32 ClsAttachment::m_SaveAttachmentToDB()
{
    const Enum_EditStatus status = m_list.EditStatus();
    const bool added = status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy;
    QString stored;
    const qint32 answer = m_files.save(QStringLiteral("OptAttachments"), [&](SaveTransaction& save) -> qint32 {
        const QString host = hostKey();
        if (added && host.isEmpty())
            return save.fail(Failed);
        // The creator is the server's to write: the signed-in user.
        return saveRow(save, m_list,
                       {.table = kAttachmentTable,
                        .keyField = kAttachmentKey,
                        .newCells = sqlliteral::RowText().text(QStringLiteral("F_HOSTRECID"), host).flag(QStringLiteral("F_SHAREABLE"), IsPublic)},
                       stored);
    });
    if (answer == Saved && added) {
        if (ClsFields* f = fieldOf(m_list, QStringLiteral("F_SHAREABLE")))
            (void)f->SetValue(Variant::fromInteger(IsPublic ? 1 : 0), 0);
        readBackStamps(m_list, kAttachmentTable, kAttachmentKey, stored);
    }
    return answer;
}

qint16 ClsAttachment::AddFile(const QString& path)
{
    return m_files.addFile(path);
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
