// A failed opening leaves nothing behind: the copy made for it goes, whether the list recorded it
// already or not, and the row's own copy is let go (its content stays for the row's save only while
// it opens).
#include "storedfilerows.h"

#include "recordcontroller.h"

#include "errorreporter.h"
#include "filestexts.h"
#include "localfiles.h"
#include "mdldatacenter.h"
#include "mdlfile.h"

#include <exception>

namespace qv::records {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

StoredFileRows::StoredFileRows(datasource::ClsRecordset& list, Fields fields, QString errorTitle, Rules rules)
    : m_list(list), m_fields(std::move(fields)), m_errorTitle(std::move(errorTitle)), m_rules(std::move(rules))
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
    dialogs::ErrorReporter::instance().ShowErrMessage(m_errorTitle, number, description);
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
                dc->ShowDCenterError(m_errorTitle);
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
        case Enum_EditStatus::E_Copy:
            break;
        case Enum_EditStatus::E_Default:
            if (allowsChanges())
                markChanged();
            else if (m_rules.mayDropCopy())
                m_rules.dropCopy(); // only shown: a fresh copy each time
            // A picked file is a new row's only: a stored row opens its own document.
            fs.PickedFile.clear();
            break;
        case Enum_EditStatus::E_Modify:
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
        RecordController::reportException(m_errorTitle, e);
        return fail(false);
    }
}

} // namespace qv::records
