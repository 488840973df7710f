// A failed opening leaves nothing behind: the copy made for it goes, whether the list recorded it
// already or not, and the row's own copy is let go (its content stays for the row's save only while
// it opens). The save follows one transaction from the file row to the list's row; every exit rolls
// it back and answers 1 (the edit stays: a failure of the client, a cancelled upload) or 2 (refused
// by the server), and what the new row is made from stays until it is saved, for another try.
#include "storedfilerows.h"

#include "recordcontroller.h"

#include "errorreporter.h"
#include "filestexts.h"
#include "localfiles.h"
#include "mdldatacenter.h"
#include "flagscope.h"
#include "mdlfile.h"
#include "mdlprocessformat.h"
#include "messageboxport.h"
#include "proxy/datacenter.h"
#include "proxy/longdatafield.h"
#include "sqlliteral.h"

#include <QFileInfo>

#include <exception>

namespace qv::records {

using datasource::ClsFields;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

StoredFileRows::StoredFileRows(datasource::ClsRecordset& list, Fields fields, Texts texts, bool& withoutDialog,
                               Rules rules)
    : m_list(list), m_fields(std::move(fields)), m_texts(std::move(texts)), m_withoutDialog(withoutDialog),
      m_rules(std::move(rules))
{
}

files::MdlFile& StoredFileRows::store() const
{
    return m_store ? *m_store : files::MdlFile::instance();
}

QString StoredFileRows::text(const QString& field) const
{
    return RecordController::valueOf(m_list, field).displayText();
}

void StoredFileRows::reportError(qint32 number, const QString& message) const
{
    QString description = message;
    dialogs::ErrorReporter::instance().ShowErrMessage(m_texts.error, number, description);
}

bool StoredFileRows::allowsChanges() const
{
    return m_list.EditModify && !m_list.Locked() && !RecordController::isQueryOrNothing(m_list) && m_list.Rows() > 0
        && m_list.GetEdit(0);
}

void StoredFileRows::markChanged()
{
    if (m_list.EditStatus() != Enum_EditStatus::E_Default || !allowsChanges())
        return;
    // The name set to itself: the row becomes E_Modify with its values kept for an undo.
    (void)m_list.Modify(m_fields.name, RecordController::valueOf(m_list, m_fields.name));
}

bool StoredFileRows::rowCopyInUse()
{
    return m_rules.holdsRowCopy() && store().FileIsInUse(store().TempFile()) != 0;
}

qint16 StoredFileRows::openCurrent()
{
    files::MdlFile& fs = store();
    QString fresh; // the copy made for this opening
    const auto fail = [&](bool reportSession) -> qint16 {
        if (reportSession) {
            if (client::MdlDataCenter* dc = recordServices().dataCenter)
                dc->ShowDCenterError(m_texts.error);
        }
        // A copy the list has recorded goes with the row's copy below.
        if (!fresh.isEmpty() && fs.TempFile() != fresh)
            (void)files::removeFile(fresh);
        if (m_rules.holdsRowCopy())
            m_rules.dropCopy();
        return -1;
    };
    try {
        if (RecordController::isQueryOrNothing(m_list) || m_list.Rows() == 0)
            return 0;
        switch (m_list.EditStatus()) {
        case Enum_EditStatus::E_AddNew:
            break;
        case Enum_EditStatus::E_Default:
            if (allowsChanges())
                markChanged();
            else if (m_rules.mayDropCopy())
                m_rules.dropCopy(); // only shown: a fresh copy each time
            // A picked file is a new row's only: a stored row opens its own document.
            fs.PickedFile.clear();
            break;
        case Enum_EditStatus::E_Copy:
        case Enum_EditStatus::E_Modify:
            // A copy opens its source's document, a changed row its own.
            fs.PickedFile.clear();
            break;
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete:
        case Enum_EditStatus::E_AddNewDelete:
        case Enum_EditStatus::E_CopyDelete:
            // The deletion is saved first; the row then current is the one opened.
            if (m_list.UpdateRecord() != Enum_EditRecord::E_Succeed)
                return fail(true);
            if (m_list.Rows() == 0)
                return 0;
            markChanged();
            break;
        default:
            return 0;
        }
        QString path;
        if (m_rules.holdsRowCopy()) {
            path = fs.TempFile();
            if (fs.FileIsInUse(path) != 0)
                return -1;
        } else {
            // Another row's copy of this list goes; another list's stays its list's.
            if (!fs.TempFile().isEmpty() && m_rules.mayDropCopy())
                m_rules.dropCopy();
            if (fs.GetTempFileName(text(m_fields.name), text(m_fields.type), fresh) != 0) {
                reportError(75, QStringLiteral("Path/File access error: ") + fs.TempFolder);
                return fail(false);
            }
            if (fs.PickedFile.isEmpty()) {
                if (fs.FileIsInUse(fresh) != 0) {
                    (void)files::removeFile(fresh);
                    return -1;
                }
                QString target = fresh;
                if (fs.LoadFile(text(m_fields.file), target, m_mainForm) != 0) {
                    fresh = target;
                    return fail(false);
                }
            } else {
                // The picked file itself never goes out: its copy does.
                const Status copied = files::copyIntoNewFile(fs.PickedFile, fresh);
                if (!copied.ok()) {
                    reportError(qint32(copied.error().number),
                                files::filesText(files::TxtCannotCopy).arg(fs.PickedFile, copied.error().description));
                    return fail(false);
                }
            }
            path = fresh;
        }
        if (m_rules.open(path, fresh) != 0)
            return fail(false);
        return 0;
    } catch (const std::exception& e) {
        RecordController::reportException(m_texts.error, e);
        return fail(false);
    }
}

// ---- a new row and its file

QString StoredFileRows::newRowFile(bool rowCopy) const
{
    const files::MdlFile& fs = store();
    return !fs.DroppedFile.isEmpty() ? fs.DroppedFile : rowCopy ? fs.TempFile() : fs.PickedFile;
}

void StoredFileRows::stampCreator()
{
    const client::MdlDataCenter* dc = recordServices().dataCenter;
    if (ClsFields* f = RecordController::fieldOf(m_list, QStringLiteral("CREATOR_LOGINNAME")))
        (void)f->SetValue(Variant::fromString(dc ? dc->UserLoginName : QString()), 0);
}

void StoredFileRows::NewRecordBefore(bool& cancel)
{
    if (m_list.Locked()) {
        cancel = true;
        return;
    }
    if (m_withoutDialog)
        return;
    files::MdlFile& fs = store();
    if (m_rules.mayDropCopy())
        m_rules.dropCopy();
    fs.PickedFile.clear();
    const qint16 picked =
        m_rules.pickFilter.isEmpty() ? fs.ShowOpenFileDialog(m_mainForm) : fs.ShowOpenDocDialog(m_mainForm, m_rules.pickFilter);
    if (picked != 0 || (m_rules.takesFile && !m_rules.takesFile(fs.PickedFile))) {
        fs.PickedFile.clear();
        cancel = true;
    }
}

void StoredFileRows::NewRecordAfter()
{
    if (m_rules.fillsNewRow && !m_rules.fillsNewRow())
        return;
    files::MdlFile& fs = store();
    const QString pending = newRowFile(m_withoutDialog && m_rules.holdsRowCopy());
    if (pending.isEmpty() || fs.GetFileInformation(pending) != 0)
        return;
    // The name through Modify, so that it passes the name check.
    (void)m_list.Modify(m_fields.name, Variant::fromString(fs.FileBaseName));
    if (ClsFields* size = RecordController::fieldOf(m_list, m_fields.size))
        (void)size->SetValue(Variant::fromLong(fs.FileSize), 0);
    if (ClsFields* type = RecordController::fieldOf(m_list, m_fields.type)) {
        const QString extension =
            type->DefinedSize > 0 ? datasource::MdlProcess::GetLeftBytes(fs.FileExtension, type->DefinedSize) : fs.FileExtension;
        (void)type->SetValue(Variant::fromString(extension), 0);
    }
    stampCreator();
    if (m_rules.stampNew)
        m_rules.stampNew();
    // The row holds a file now: Escape or leaving the row must not drop it with the file.
    m_list.KeepNewRecord();
}

void StoredFileRows::CopyRecordAfter()
{
    stampCreator();
}

qint16 StoredFileRows::addFile(const QString& path)
{
    files::MdlFile& fs = store();
    const FlagScope inserting(m_withoutDialog);
    // The dropped file is this call's alone: a row refused or failed must not take it later.
    struct Forget {
        files::MdlFile& fs;
        ~Forget() { fs.DroppedFile.clear(); }
    } forget{fs};
    try {
        if (m_list.UpdateRecord() != Enum_EditRecord::E_Succeed)
            return -1;
        if (path.isEmpty() || !QFileInfo(path).isFile() || m_list.EditStatus() == Enum_EditStatus::E_Query
            || (m_rules.takesDrop && !m_rules.takesDrop()) || (m_rules.takesFile && !m_rules.takesFile(path)))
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
        RecordController::reportException(QStringLiteral("AddFile"), e);
        return -1;
    }
}

// ---- the list's other events

void StoredFileRows::ModifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    if (m_rules.refusesChange && m_rules.refusesChange()) {
        cancel = true;
        return;
    }
    if (m_list.Rows() == 0 || RecordController::isQueryOrNothing(m_list))
        return;
    if (fieldName.compare(m_fields.name, Qt::CaseInsensitive) == 0 && !files::MdlFile::IsValidFileName(value.displayText())) {
        reportError(0, m_texts.badName);
        cancel = true;
    }
}

void StoredFileRows::DeleteRecordBefore(bool& cancel)
{
    if (!m_rules.asksDelete || m_rules.asksDelete()) {
        // 4 (Yes, No) + 64 (information icon).
        if (ui::messageBoxPort()->showStyle(m_texts.deleteQuestion, 68, m_texts.deleteTitle) != ui::MessageAnswer::Yes) {
            cancel = true;
            return;
        }
    }
    if (rowCopyInUse())
        cancel = true;
}

// Nothing is saved or undone while the row's working copy is open in its program.
void StoredFileRows::UpdateRecordBefore(bool& cancel)
{
    if (rowCopyInUse())
        cancel = true;
}

void StoredFileRows::UserUpdateRecord(Enum_EditRecord& answer)
{
    answer = Enum_EditRecord(m_rules.save());
}

void StoredFileRows::UpdateRecordAfter()
{
    if (m_rules.holdsRowCopy())
        m_rules.dropCopy();
}

void StoredFileRows::UndoRecordBefore(bool& cancel)
{
    if (rowCopyInUse()) {
        cancel = true;
        return;
    }
    m_undoingCopyRow = m_rules.holdsRowCopy();
}

void StoredFileRows::UndoRecordAfter()
{
    const bool copyRow = m_undoingCopyRow;
    m_undoingCopyRow = false;
    if (m_list.EditStatus() == Enum_EditStatus::E_AddNew)
        return;
    // Only the undone row's own copy goes; another row's (one only shown, say) stays that row's.
    if (copyRow)
        m_rules.dropCopy();
    (void)m_list.RefreshDataSource();
    store().PickedFile.clear();
}

// ---- the save

qint32 StoredFileRows::saveFile(SaveTransaction& save, bool rowCopy)
{
    files::MdlFile& fs = store();
    proxy::DataCenter& server = save.server();
    const QString copyPath = rowCopy ? fs.TempFile() : QString();
    const QString fileOf = m_fields.file + u'=' + quoteText(text(m_fields.file));
    // The working copy's size before its upload: not while it is in use.
    const auto measureCopy = [&]() -> qint32 {
        if (fs.FileIsInUse(copyPath) != 0 || fs.GetFileInformation(copyPath) != 0)
            return save.fail(Failed);
        if (ClsFields* size = RecordController::fieldOf(m_list, m_fields.size))
            (void)size->SetValue(Variant::fromLong(fs.FileSize), 0);
        return Saved;
    };
    // A new file row (the row's name and type) under a new key, written into the row: the key, or
    // empty after the failure has been dealt with (its answer in failed).
    qint32 failed = Saved;
    const auto newFileRow = [&]() -> QString {
        const Result<QString> made = server.NewGUID();
        if (!made.ok()) {
            failed = save.fail(Failed);
            return {};
        }
        const QString key = made.value();
        if (server.Insert(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID,F_FNAME,F_FTYPE"),
                          quoteText(key) + u',' + quoteText(text(m_fields.name)) + u',' + quoteText(text(m_fields.type)),
                          key)
            < 0) {
            failed = save.failCall();
            return {};
        }
        return key;
    };
    // A file key that cannot be written back is the client's failure: the edit stays.
    const auto takeKey = [&](const QString& key) -> qint32 {
        ClsFields* file = RecordController::fieldOf(m_list, m_fields.file);
        if (!file || file->SetValue(Variant::fromString(key), 0))
            return save.fail(Failed);
        return Saved;
    };
    const auto storeFile = [&](const QString& path) -> qint32 {
        if (rowCopy && path == copyPath) {
            if (const qint32 s = measureCopy(); s != Saved)
                return s;
        }
        const QString key = newFileRow();
        if (key.isEmpty())
            return failed;
        if (const qint16 uploaded = fs.SaveFile(key, path, m_mainForm); uploaded != 0)
            return save.fail(uploaded == 2 ? Refused : Failed);
        return takeKey(key);
    };

    switch (m_list.EditStatus()) {
    case Enum_EditStatus::E_AddNew: {
        const QString source = newRowFile(rowCopy);
        if (source.isEmpty())
            return save.fail(Failed); // no file is pending for the new row
        return storeFile(source);
    }
    case Enum_EditStatus::E_Copy: {
        if (rowCopy)
            return storeFile(copyPath);
        // A file row of its own whose content the server copies from the source row's file.
        const QString key = newFileRow();
        if (key.isEmpty())
            return failed;
        const std::shared_ptr<proxy::LongDataField> field = server.FileField();
        if (!field || field->Duplicate(QStringLiteral("TBLFILE"), QStringLiteral("F_FDATA"), text(m_fields.file), key) < 0)
            return save.failCall();
        return takeKey(key);
    }
    case Enum_EditStatus::E_Modify: {
        if (!rowCopy) {
            if (server.Update(QStringLiteral("TBLFILE"), QStringLiteral("F_FNAME=") + quoteText(text(m_fields.name)),
                              QString(), fileOf)
                < 0)
                return save.failCall();
            return Saved;
        }
        if (const qint32 s = measureCopy(); s != Saved)
            return s;
        if (server.Update(QStringLiteral("TBLFILE"),
                          QStringLiteral("F_FNAME=") + quoteText(text(m_fields.name)) + QStringLiteral(",F_FTYPE=")
                              + quoteText(text(m_fields.type)),
                          QString(), fileOf)
            < 0)
            return save.failCall();
        if (const qint16 uploaded = fs.SaveFile(text(m_fields.file), copyPath, m_mainForm); uploaded != 0)
            return save.fail(uploaded == 2 ? Refused : Failed);
        return Saved;
    }
    default:
        // A deletion takes the file row with the row (the server's cascade).
        return Saved;
    }
}

qint32 StoredFileRows::save(const QString& source, const std::function<qint32(SaveTransaction& save)>& row)
{
    files::MdlFile& fs = store();
    // The dropped file is the save's own: whichever way it ends, the next new row cannot take it.
    struct Forget {
        files::MdlFile& fs;
        ~Forget() { fs.DroppedFile.clear(); }
    } forget{fs};
    auto save = SaveTransaction::open(source);
    if (!save)
        return Failed;
    const bool rowCopy = m_rules.holdsRowCopy();
    const Enum_EditStatus status = m_list.EditStatus();
    const qint32 answer = save->run([&]() -> qint32 {
        if (const qint32 s = saveFile(*save, rowCopy); s != Saved)
            return s;
        return row(*save);
    });
    if (answer == Saved) {
        // The picked file was this new row's; the next new row asks again.
        if (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy)
            fs.PickedFile.clear();
        if (rowCopy)
            m_rules.dropCopy();
    }
    return answer;
}

} // namespace qv::records
