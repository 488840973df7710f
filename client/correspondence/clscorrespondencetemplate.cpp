// What the template rows share with the attachments (the new row and its file, the save's file row,
// the link) is StoredFileRows'; here are the list's own rules: Word documents only, the merge-field
// editor with an edit session of the list's own, and the template row, whose creator the server
// writes.
#include "clscorrespondencetemplate.h"

#include "correspondencetexts.h"
#include "mdlwordmergefieldsprocess.h"

#include "errorreporter.h"
#include "fileeditsession.h"
#include "flagscope.h"
#include "mdldatacenter.h"
#include "mdlfile.h"
#include "poplaunchers.h"

#include <exception>

namespace qv::correspondence {

using datasource::ClsFields;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Saved;

namespace {

// The constant names double as SQL columns and recordset field names, so a change here must fit
// both the table written by the save and the view's field definitions.
const QString kTable = QStringLiteral("TBLCRSPDTMPLT");
const QString kKey = QStringLiteral("F_CRSPDTMPLTID");
const QString kFileKey = QStringLiteral("F_FILEID");
const QString kName = QStringLiteral("FILE__NAME");
const QString kType = QStringLiteral("FILE__TYPE");
const QString kSize = QStringLiteral("FILE__SIZE");
const QString kDescription = QStringLiteral("F_CRSPDTMPLTDESCRIPT");
const QString kSaveSource = QStringLiteral("m_SaveCorrespondenceTemplatesToDB");
const QString kWordType = QStringLiteral("docx");

void showInfo(int title, int text)
{
    qint32 number = 0;
    QString message = CorrespondenceTexts::text(text);
    dialogs::ErrorReporter::instance().ShowErrMessage(CorrespondenceTexts::text(title), number, message);
}

// Gives -1 when no data center is set, so the caller needs no null check of its own.
qint32 signedInUser()
{
    const client::MdlDataCenter* dc = records::recordServices().dataCenter;
    return dc ? dc->UserID : -1;
}

} // namespace

// CorrespondenceTemplates is only a reference bound to m_list, so binding it before m_list is
// constructed is harmless. m_list is declared ahead of m_files, which therefore receives a
// finished list. The hooks capture this, so they hold only as long as the object stays at its
// address.
ClsCorrespondenceTemplate::ClsCorrespondenceTemplate(bool isPublic)
    : CorrespondenceTemplates(m_list),
      m_files(m_list, {kKey, kName, kType, kFileKey, kSize},
              {CorrespondenceTexts::text(CorrespondenceTexts::Error), CorrespondenceTexts::text(CorrespondenceTexts::BadFileName),
               CorrespondenceTexts::text(CorrespondenceTexts::DeleteQuestion),
               CorrespondenceTexts::text(CorrespondenceTexts::Delete)},
              InsertWithoutDialog,
              {.holdsRowCopy = [this] { return holdsRowCopy(); },
               .mayDropCopy = [this] { return mayDropCopy(); },
               .dropCopy = [this] { dropCopy(); },
               // The copy is the row's before the editor opens, watched by an edit session of its own.
               .open =
                   [this](const QString& path, const QString& fresh) {
                       // A non-empty fresh path is a copy not yet recorded: it gets an owner, a
                       // marker and a new watcher. With an empty one the record and the running
                       // session stay as they are.
                       if (!fresh.isEmpty())
                           takeCopy(fresh);
                       return openInEditor(path);
                   },
               .pickFilter = QStringLiteral("*.docx|*.docx"),
               // A template is a Word document (a file that cannot be read is refused by its save).
               .takesFile =
                   [this](const QString& path) {
                       files::MdlFile& fs = store();
                       // The extension is compared without regard to case: "DOCX" passes, while
                       // "doc" shows the message and answers false.
                       if (fs.GetFileInformation(path) == 0 && fs.FileExtension.compare(kWordType, Qt::CaseInsensitive) != 0) {
                           showInfo(CorrespondenceTexts::Info, CorrespondenceTexts::OnlyWordTemplates);
                           return false;
                       }
                       return true;
                   },
               .stampNew =
                   [this] {
                       // The kind comes from the instance, not from the user: a row started in the
                       // public list is stamped public, one in the personal list private.
                       if (ClsFields* f = fieldOf(m_list, QStringLiteral("F_ISPUBLIC")))
                           (void)f->SetValue(Variant::fromBoolean(IsPublic), 0);
                   },
               .save = [this] { return m_SaveCorrespondenceTemplatesToDB(); }}),
      m_self(std::make_shared<ClsCorrespondenceTemplate*>(this))
{
    IsPublic = isPublic;
    declare({.sources = {{&m_list, QStringLiteral("CorrespondenceTemplates"), {}}},
             .keyField = kKey,
             .fetchSource = QStringLiteral("EventCorrespondenceTemplates_DataSourceInitUser"),
             .serverClock = true});
    // The list is given a bare pointer to m_files, so the destructor has to take it back.
    m_list.addListener(&m_files);
    IDValue = Variant::fromString(QString());
}

// The recordset closes while its listener is still attached, then the watcher stops. The listener
// must be removed here because m_files, declared after m_list, is destroyed before it, and the
// list would otherwise keep a pointer to a dead listener.
ClsCorrespondenceTemplate::~ClsCorrespondenceTemplate()
{
    MyCloseRecordset();
    m_session.reset();
    m_list.removeListener(&m_files);
}

// Besides naming the field definitions, this name is recorded with the working copy. Both
// instances use the same kOwner, so the view name is what keeps the personal list from claiming
// the public list's copy.
QString ClsCorrespondenceTemplate::viewName() const
{
    return IsPublic ? QStringLiteral("CorrespondencePublicTemplates") : QStringLiteral("CorrespondencePersonalTemplates");
}

files::MdlFile& ClsCorrespondenceTemplate::store() const
{
    return m_files.store();
}

// The scope argument is ignored. The view name must be set before the starting query and the
// fetch, and landing on IDValue comes last because it needs the fetched rows. An exception gives
// -1 without a report from here.
qint16 ClsCorrespondenceTemplate::MyOpenRecordset(std::optional<qint32>)
{
    try {
        if (prepare(m_list, viewName()))
            return -1;
        m_list.FieldsInforName = viewName();
        (void)initScreenQuery(m_list);
        m_list.UserOpenMode = datasource::Enum_UserMode::U_User;
        (void)m_list.InitDataSource();
        State = 1;
        (void)landOn(m_list, kKey, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsCorrespondenceTemplate::MyCloseRecordset()
{
    closeSources();
}

// Only the list number differs between the two instances; the condition and order are handed on
// unchanged.
void ClsCorrespondenceTemplate::fetchRows(const QString& condition, const QString& orderBy)
{
    (void)fetchList(m_list, IsPublic ? 1304 : 1303, condition, orderBy, QString(), declared().fetchSource);
}

// ---- the working copy

QString ClsCorrespondenceTemplate::rowMarker()
{
    // A new or copied row gets the empty marker, which is a real marker and not an error:
    // NewWordRecord records its blank under an empty one, and the two match as soon as the row is
    // pending. A list without rows gives the same answer.
    const Enum_EditStatus status = m_list.EditStatus();
    if (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy || m_list.Rows() == 0)
        return {};
    return valueOf(m_list, kKey).displayText();
}

// True only when the slot is filled and its owner, view and row marker all fit the current row.
// Moving to another row is enough to make it false, though the file is still there.
bool ClsCorrespondenceTemplate::holdsRowCopy()
{
    if (store().TempFile().isEmpty() || isQueryOrNothing(m_list))
        return false;
    return store().isCopyOf(kOwner, viewName(), rowMarker());
}

// Looser than holdsRowCopy, as the row marker is left out. With a copy recorded for key A and the
// current row at key B, holdsRowCopy is false but this is true, so the list can still clear away a
// copy that one of its other rows left.
bool ClsCorrespondenceTemplate::mayDropCopy() const
{
    const files::WorkingCopy& copy = store().workingCopy();
    return !copy.path.isEmpty() && copy.owner == kOwner && copy.list == viewName();
}

void ClsCorrespondenceTemplate::dropCopy()
{
    // The watcher ends before the file goes, so that the deletion cannot reach it as a change to
    // the document.
    m_session.reset();
    QString none;
    (void)store().DeleteTempFile(none);
}

void ClsCorrespondenceTemplate::takeCopy(const QString& path)
{
    // The slot is recorded before the watcher starts, because the watcher's callback asks the
    // store whose copy it is.
    store().setTempFile(path, kOwner, viewName(), rowMarker());
    // A change the editor (or another program) saves into the copy makes an unchanged row changed.
    const std::weak_ptr<ClsCorrespondenceTemplate*> self = m_self;
    // The marker is captured by value, as the row current now may not be current when the file
    // changes.
    const QString marker = rowMarker();
    m_session = std::make_unique<files::FileEditSession>(path, [self, marker] {
        // m_self is held by this object alone, so the lock fails once the controller is gone and a
        // late notice does nothing.
        const std::shared_ptr<ClsCorrespondenceTemplate*> owner = self.lock();
        if (!owner)
            return;
        ClsCorrespondenceTemplate& c = **owner;
        // Both tests are needed: the slot must still hold this row's copy, and this row must still
        // be the current one. If the user has moved from key A to key B, a change to A's document
        // must not mark B as changed.
        if (c.store().isCopyOf(kOwner, c.viewName(), marker) && c.rowMarker() == marker)
            c.m_files.markChanged();
    });
}

qint16 ClsCorrespondenceTemplate::openInEditor(const QString& path)
{
    return MdlWordMergeFieldsProcess::OpenWordMergeFields(kMergeObjects, path) == 0 ? 0 : -1;
}

// ---- the save

qint32 ClsCorrespondenceTemplate::m_SaveCorrespondenceTemplatesToDB()
{
    // Read before the save, because the step after it depends on the status the row had when the
    // save began.
    const Enum_EditStatus status = m_list.EditStatus();
    QString stored;
    // saveRow fills stored inside the transaction; the same value is used afterwards to read the
    // stamps back.
    const qint32 answer = m_files.save(kSaveSource, [&](SaveTransaction& save) {
        return saveRow(save, m_list,
                       {.table = kTable,
                        .keyField = kKey,
                        .newCells = sqlliteral::RowText().flag(QStringLiteral("F_ISPUBLIC"), IsPublic)},
                       stored);
    });
    // Existing rows skip this step, since their kind and creator are not written by this save.
    if (answer == Saved && (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy)) {
        // As the server stored them: the kind, the creator and the creation time.
        if (ClsFields* f = fieldOf(m_list, QStringLiteral("F_ISPUBLIC")))
            (void)f->SetValue(Variant::fromBoolean(IsPublic), 0);
        if (ClsFields* f = fieldOf(m_list, QStringLiteral("F_CREATORID")))
            (void)f->SetValue(Variant::fromLong(signedInUser()), 0);
        readBackStamps(m_list, kTable, kKey, stored);
    }
    return answer;
}

// ---- the operations

void ClsCorrespondenceTemplate::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    // Only the description has a pop-up, and only on a row with an edit status other than
    // E_Nothing; other fields are passed over silently.
    try {
        if (fieldName == kDescription && m_list.EditStatus() != Enum_EditStatus::E_Nothing)
            (void)screens::ShowPopText(form, screens::popRectOf(rect), &m_list, fieldName, valueOf(m_list, fieldName));
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

qint16 ClsCorrespondenceTemplate::JumpEvents()
{
    return m_files.openCurrent();
}

qint16 ClsCorrespondenceTemplate::NewWordRecord()
{
    files::MdlFile& fs = store();
    try {
        // Nothing is created while the list is locked or in query mode. Any pending change must
        // then be stored first, because the new row and its blank take over both the current row
        // and the single working copy slot. These early exits answer 0, as nothing has failed.
        if (m_list.Locked() || m_list.EditStatus() == Enum_EditStatus::E_Query)
            return 0;
        if (m_list.UpdateRecord() != Enum_EditRecord::E_Succeed)
            return 0;
        if (fs.NewWordDocument() != 0)
            return 0;
        const QString blank = fs.TempFile();
        {
            // The flag lasts for this block only, so it is reset even if NewRecord throws, and a
            // later new row asks for its file again.
            const FlagScope inserting(InsertWithoutDialog);
            // The blank is the pending new row's before the row is made, so that it fills from it.
            fs.setTempFile(blank, kOwner, viewName(), QString());
            (void)m_list.NewRecord();
        }
        if (m_list.EditStatus() != Enum_EditStatus::E_AddNew) {
            // No row took the blank: it goes, and nothing opens.
            QString unused = blank;
            (void)fs.DeleteTempFile(unused);
            return 0;
        }
        // Making the row may have changed the slot. The blank is put back under the empty marker,
        // which fits the row now that it is pending.
        if (fs.TempFile() != blank)
            fs.setTempFile(blank, kOwner, viewName(), QString());
        // Only now does the watcher start: the row exists, so rowMarker gives the empty marker
        // from the row's own status.
        takeCopy(blank);
        // A failed opening has been reported; the row keeps its blank for a save or an undo.
        return openInEditor(blank);
    } catch (const std::exception& e) {
        reportException(QStringLiteral("NewRecord"), e);
        return -1;
    }
}

qint16 ClsCorrespondenceTemplate::AddFile(const QString& FileName)
{
    return m_files.addFile(FileName);
}

qint16 ClsCorrespondenceTemplate::DeleteOpenFile()
{
    try {
        // While the list allows changes the copy may still be needed, so it is kept and the answer
        // is 0. Otherwise mayDropCopy decides, whichever row is current.
        if (m_list.EditModify)
            return 0;
        if (mayDropCopy())
            dropCopy();
        return 0;
    } catch (const std::exception& e) {
        qint32 number = 0;
        QString message = QString::fromUtf8(e.what());
        dialogs::ErrorReporter::instance().ShowErrMessage(CorrespondenceTexts::text(CorrespondenceTexts::Error), number,
                                                          message);
        return -1;
    }
}

} // namespace qv::correspondence
