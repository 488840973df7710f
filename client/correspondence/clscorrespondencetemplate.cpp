// The save follows one transaction from the file row to the template row; every exit rolls it back
// (SaveTransaction) and answers by the one save-answer rule. Keys and values placed into SQL text
// are formed by the quoting helpers; the creator is the server's to write.
#include "clscorrespondencetemplate.h"

#include "correspondencetexts.h"
#include "mdlwordmergefieldsprocess.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "fileeditsession.h"
#include "filestexts.h"
#include "flagscope.h"
#include "localfiles.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlfile.h"
#include "mdlprocessformat.h"
#include "messageboxport.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "proxy/longdatafield.h"
#include "sqlliteral.h"

#include <QFileInfo>

#include <exception>

namespace qv::correspondence {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Refused;
using records::Saved;
using sqlliteral::quoteText;

namespace {

const QString kTable = QStringLiteral("TBLCRSPDTMPLT");
const QString kFileTable = QStringLiteral("TBLFILE");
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

qint32 signedInUser()
{
    const client::MdlDataCenter* dc = records::recordServices().dataCenter;
    return dc ? dc->UserID : -1;
}

QString signedInLogin()
{
    const client::MdlDataCenter* dc = records::recordServices().dataCenter;
    return dc ? dc->UserLoginName : QString();
}

} // namespace

class ClsCorrespondenceTemplate::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsCorrespondenceTemplate& owner) : m_owner(owner) {}
    void NewRecordBefore(bool& cancel) override { m_owner.newRecordBefore(cancel); }
    void NewRecordAfter() override { m_owner.newRecordAfter(); }
    void CopyRecordAfter() override
    {
        if (ClsFields* f = fieldOf(m_owner.m_list, QStringLiteral("CREATOR_LOGINNAME")))
            (void)f->SetValue(Variant::fromString(signedInLogin()), 0);
    }
    void ModifyBefore(const QString& fieldName, const Variant& value, bool& cancel) override
    {
        m_owner.modifyBefore(fieldName, value, cancel);
    }
    void DeleteRecordBefore(bool& cancel) override { m_owner.deleteRecordBefore(cancel); }
    void UpdateRecordBefore(bool& cancel) override
    {
        if (m_owner.m_files.rowCopyInUse())
            cancel = true;
    }
    void UserUpdateRecord(Enum_EditRecord& answer) override
    {
        answer = Enum_EditRecord(m_owner.m_SaveCorrespondenceTemplatesToDB());
    }
    void UpdateRecordAfter() override
    {
        if (m_owner.holdsRowCopy())
            m_owner.dropCopy();
    }
    void UndoRecordBefore(bool& cancel) override { m_owner.undoRecordBefore(cancel); }
    void UndoRecordAfter() override { m_owner.undoRecordAfter(); }

private:
    ClsCorrespondenceTemplate& m_owner;
};

ClsCorrespondenceTemplate::ClsCorrespondenceTemplate(bool isPublic)
    : CorrespondenceTemplates(m_list), m_events(std::make_unique<Events>(*this)),
      m_files(m_list, {kKey, kName, kType, kFileKey}, CorrespondenceTexts::text(CorrespondenceTexts::Error),
              {.holdsRowCopy = [this] { return holdsRowCopy(); },
               .mayDropCopy = [this] { return mayDropCopy(); },
               .dropCopy = [this] { dropCopy(); },
               // The copy is the row's before the editor opens, watched by an edit session of its own.
               .open =
                   [this](const QString& path, const QString& fresh) {
                       if (!fresh.isEmpty())
                           takeCopy(fresh);
                       return openInEditor(path);
                   }}),
      m_self(std::make_shared<ClsCorrespondenceTemplate*>(this))
{
    IsPublic = isPublic;
    declare({.sources = {{&m_list, QStringLiteral("CorrespondenceTemplates"), {}}},
             .keyField = kKey,
             .fetchSource = QStringLiteral("EventCorrespondenceTemplates_DataSourceInitUser"),
             .serverClock = true});
    m_list.addListener(m_events.get());
    IDValue = Variant::fromString(QString());
}

ClsCorrespondenceTemplate::~ClsCorrespondenceTemplate()
{
    MyCloseRecordset();
    m_session.reset();
    m_list.removeListener(m_events.get());
}

QString ClsCorrespondenceTemplate::viewName() const
{
    return IsPublic ? QStringLiteral("CorrespondencePublicTemplates") : QStringLiteral("CorrespondencePersonalTemplates");
}

files::MdlFile& ClsCorrespondenceTemplate::store() const
{
    return m_files.store();
}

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

void ClsCorrespondenceTemplate::fetchRows(const QString& condition, const QString& orderBy)
{
    (void)fetchList(m_list, IsPublic ? 1304 : 1303, condition, orderBy, QString(), declared().fetchSource);
}

// ---- the working copy

QString ClsCorrespondenceTemplate::rowMarker()
{
    const Enum_EditStatus status = m_list.EditStatus();
    if (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy || m_list.Rows() == 0)
        return {};
    return valueOf(m_list, kKey).displayText();
}

bool ClsCorrespondenceTemplate::holdsRowCopy()
{
    if (store().TempFile().isEmpty() || isQueryOrNothing(m_list))
        return false;
    return store().isCopyOf(kOwner, viewName(), rowMarker());
}

bool ClsCorrespondenceTemplate::mayDropCopy() const
{
    const files::WorkingCopy& copy = store().workingCopy();
    return !copy.path.isEmpty() && copy.owner == kOwner && copy.list == viewName();
}

void ClsCorrespondenceTemplate::dropCopy()
{
    m_session.reset();
    QString none;
    (void)store().DeleteTempFile(none);
}

void ClsCorrespondenceTemplate::takeCopy(const QString& path)
{
    store().setTempFile(path, kOwner, viewName(), rowMarker());
    // A change the editor (or another program) saves into the copy makes an unchanged row changed.
    const std::weak_ptr<ClsCorrespondenceTemplate*> self = m_self;
    const QString marker = rowMarker();
    m_session = std::make_unique<files::FileEditSession>(path, [self, marker] {
        const std::shared_ptr<ClsCorrespondenceTemplate*> owner = self.lock();
        if (!owner)
            return;
        ClsCorrespondenceTemplate& c = **owner;
        if (c.store().isCopyOf(kOwner, c.viewName(), marker) && c.rowMarker() == marker)
            c.m_files.markChanged();
    });
}

qint16 ClsCorrespondenceTemplate::openInEditor(const QString& path)
{
    return MdlWordMergeFieldsProcess::OpenWordMergeFields(kMergeObjects, path) == 0 ? 0 : -1;
}

// ---- the list's events

void ClsCorrespondenceTemplate::newRecordBefore(bool& cancel)
{
    if (InsertWithoutDialog)
        return;
    files::MdlFile& fs = store();
    if (mayDropCopy())
        dropCopy();
    fs.PickedFile.clear();
    if (fs.ShowOpenDocDialog(m_files.mainForm(), QStringLiteral("*.docx|*.docx")) != 0 || fs.GetFileInformation(fs.PickedFile) != 0) {
        fs.PickedFile.clear();
        cancel = true;
        return;
    }
    if (fs.FileExtension.compare(kWordType, Qt::CaseInsensitive) != 0) {
        fs.PickedFile.clear();
        showInfo(CorrespondenceTexts::Info, CorrespondenceTexts::OnlyWordTemplates);
        cancel = true;
    }
}

void ClsCorrespondenceTemplate::newRecordAfter()
{
    files::MdlFile& fs = store();
    const QString pending = !fs.DroppedFile.isEmpty()                         ? fs.DroppedFile
        : InsertWithoutDialog && holdsRowCopy() ? fs.TempFile()
                                                                              : fs.PickedFile;
    if (pending.isEmpty())
        return;
    if (fs.GetFileInformation(pending) == 0) {
        // The name through Modify, so that it passes the name check.
        (void)m_list.Modify(kName, Variant::fromString(fs.FileBaseName));
        if (ClsFields* size = fieldOf(m_list, kSize))
            (void)size->SetValue(Variant::fromLong(fs.FileSize), 0);
        if (ClsFields* type = fieldOf(m_list, kType)) {
            const QString extension = type->DefinedSize > 0
                ? datasource::MdlProcess::GetLeftBytes(fs.FileExtension, type->DefinedSize)
                : fs.FileExtension;
            (void)type->SetValue(Variant::fromString(extension), 0);
        }
    }
    if (ClsFields* f = fieldOf(m_list, QStringLiteral("CREATOR_LOGINNAME")))
        (void)f->SetValue(Variant::fromString(signedInLogin()), 0);
    if (ClsFields* f = fieldOf(m_list, QStringLiteral("F_ISPUBLIC")))
        (void)f->SetValue(Variant::fromBoolean(IsPublic), 0);
}

void ClsCorrespondenceTemplate::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    if (m_list.Rows() == 0 || isQueryOrNothing(m_list))
        return;
    if (fieldName.compare(kName, Qt::CaseInsensitive) == 0 && !files::MdlFile::IsValidFileName(value.displayText())) {
        showInfo(CorrespondenceTexts::Error, CorrespondenceTexts::BadFileName);
        cancel = true;
    }
}

void ClsCorrespondenceTemplate::deleteRecordBefore(bool& cancel)
{
    // 4 (Yes, No) + 64 (information icon).
    if (ui::messageBoxPort()->showStyle(CorrespondenceTexts::text(CorrespondenceTexts::DeleteQuestion), 68,
                                        CorrespondenceTexts::text(CorrespondenceTexts::Delete))
        != ui::MessageAnswer::Yes) {
        cancel = true;
        return;
    }
    cancel = m_files.rowCopyInUse();
}

void ClsCorrespondenceTemplate::undoRecordBefore(bool& cancel)
{
    if (m_files.rowCopyInUse()) {
        cancel = true;
        return;
    }
    m_undoingCopyRow = holdsRowCopy();
}

void ClsCorrespondenceTemplate::undoRecordAfter()
{
    const bool copyRow = m_undoingCopyRow;
    m_undoingCopyRow = false;
    if (m_list.EditStatus() == Enum_EditStatus::E_AddNew)
        return;
    // Only the undone row's own copy goes; another row's stays that row's.
    if (copyRow)
        dropCopy();
    (void)m_list.RefreshDataSource();
    store().PickedFile.clear();
}

// ---- the save

qint32 ClsCorrespondenceTemplate::m_SaveCorrespondenceTemplatesToDB()
{
    files::MdlFile& fs = store();
    // The dropped file is the save's own: whichever way it ends, the next new row cannot take it.
    struct Forget {
        files::MdlFile& fs;
        ~Forget() { fs.DroppedFile.clear(); }
    } forget{fs};
    auto save = SaveTransaction::open(kSaveSource);
    if (!save)
        return Failed;
    ClsRecordset& ds = m_list;
    proxy::DataCenter& server = save->server();
    // Only the row's own working copy is uploaded with it.
    const bool rowCopy = holdsRowCopy();
    const QString copyPath = rowCopy ? fs.TempFile() : QString();
    const auto text = [&](const QString& field) { return valueOf(ds, field).displayText(); };
    const auto fileOf = [&](const QString& key) { return kFileKey + u'=' + quoteText(key); };

    // A new file row (name and type of the row) under a new key; answers the key, or empty after
    // the failure has been dealt with (answer in failed).
    qint32 failed = Saved;
    const auto newFileRow = [&]() -> QString {
        const Result<QString> made = server.NewGUID();
        if (!made.ok()) {
            failed = save->fail(Failed);
            return {};
        }
        const QString key = made.value();
        if (server.Insert(kFileTable, QStringLiteral("F_FILEID,F_FNAME,F_FTYPE"),
                          quoteText(key) + u',' + quoteText(text(kName)) + u',' + quoteText(text(kType)), key)
            < 0) {
            failed = save->failCall();
            return {};
        }
        return key;
    };
    // A field of the current row written; a failure answers answerIfLost.
    const auto setField = [&](const QString& name, const QString& value, qint32 answerIfLost = Refused) -> bool {
        ClsFields* f = fieldOf(ds, name);
        if (!f || f->SetValue(Variant::fromString(value), 0)) {
            failed = save->fail(answerIfLost);
            return false;
        }
        return true;
    };
    // The working copy's facts before its upload: not while it is in use.
    const auto measureCopy = [&]() -> bool {
        if (fs.FileIsInUse(copyPath) != 0 || fs.GetFileInformation(copyPath) != 0) {
            failed = save->fail(Failed);
            return false;
        }
        if (ClsFields* size = fieldOf(ds, kSize))
            (void)size->SetValue(Variant::fromLong(fs.FileSize), 0);
        return true;
    };
    // A new file row holding path.
    const auto storeFile = [&](const QString& path) -> bool {
        const QString key = newFileRow();
        if (key.isEmpty())
            return false;
        const qint16 uploaded = fs.SaveFile(key, path, m_files.mainForm());
        if (uploaded != 0) {
            failed = save->fail(uploaded == 2 ? Refused : Failed);
            return false;
        }
        return setField(kFileKey, key);
    };
    const auto insertTemplate = [&]() -> bool {
        const Result<QString> made = server.NewGUID();
        if (!made.ok()) {
            failed = save->fail(Failed);
            return false;
        }
        const QString key = made.value();
        if (insertRow(server, kTable, QStringLiteral("F_CRSPDTMPLTID,F_ISPUBLIC"),
                      quoteText(key) + (IsPublic ? QStringLiteral(",1") : QStringLiteral(",0")),
                      client::GetFieldsList(ds), client::GetValuesList(ds), key)
            < 0) {
            failed = save->failCall();
            return false;
        }
        // A key that cannot be written back would leave a stored row the list cannot find.
        return setField(kKey, key, Failed);
    };

    const Enum_EditStatus status = ds.EditStatus();
    const QString dropped = fs.DroppedFile;
    const qint32 answer = save->run([&]() -> qint32 {
        switch (status) {
        case Enum_EditStatus::E_AddNew: {
            if (!dropped.isEmpty()) {
                if (!storeFile(dropped))
                    return failed;
            } else if (rowCopy) {
                if (!measureCopy() || !storeFile(copyPath))
                    return failed;
            } else if (!fs.PickedFile.isEmpty()) {
                if (!storeFile(fs.PickedFile))
                    return failed;
            } else {
                // No document is pending for the new row.
                return save->fail(Failed);
            }
            if (!insertTemplate())
                return failed;
            break;
        }
        case Enum_EditStatus::E_Copy: {
            if (rowCopy) {
                if (!measureCopy() || !storeFile(copyPath))
                    return failed;
            } else {
                // A document of its own, copied by the server from the source's.
                const QString key = newFileRow();
                if (key.isEmpty())
                    return failed;
                const std::shared_ptr<proxy::LongDataField> field = server.FileField();
                if (!field || field->Duplicate(kFileTable, QStringLiteral("F_FDATA"), text(kFileKey), key) < 0)
                    return save->failCall();
                if (!setField(kFileKey, key))
                    return failed;
            }
            if (!insertTemplate())
                return failed;
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete:
            if (server.DeleteEx(kTable, kKey + u'=' + quoteText(ds.GetDeleteValue(kKey).displayText())) < 0)
                return save->failCall();
            fs.PickedFile.clear();
            break;
        case Enum_EditStatus::E_Modify: {
            const QString fileKey = text(kFileKey);
            if (rowCopy) {
                if (!measureCopy())
                    return failed;
                if (server.Update(kFileTable,
                                  QStringLiteral("F_FNAME=") + quoteText(text(kName)) + QStringLiteral(",F_FTYPE=")
                                      + quoteText(text(kType)),
                                  QString(), fileOf(fileKey))
                    < 0)
                    return save->failCall();
                const qint16 uploaded = fs.SaveFile(fileKey, copyPath, m_files.mainForm());
                if (uploaded != 0)
                    return save->fail(uploaded == 2 ? Refused : Failed);
            } else {
                if (server.Update(kFileTable, QStringLiteral("F_FNAME=") + quoteText(text(kName)), QString(), fileOf(fileKey)) < 0)
                    return save->failCall();
            }
            if (const QString set = client::GetSetList(ds); !set.isEmpty()) {
                if (server.Update(kTable, set, QString(), kKey + u'=' + quoteText(text(kKey))) < 0)
                    return save->failCall();
            }
            break;
        }
        default:
            break;
        }
        return save->commit();
    });
    if (answer == Saved) {
        if (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy) {
            // As the server stored them: the kind, the creator and the creation time.
            if (ClsFields* f = fieldOf(ds, QStringLiteral("F_ISPUBLIC")))
                (void)f->SetValue(Variant::fromBoolean(IsPublic), 0);
            if (ClsFields* f = fieldOf(ds, QStringLiteral("F_CREATORID")))
                (void)f->SetValue(Variant::fromLong(signedInUser()), 0);
            readBackStamps(ds, kTable, kKey, text(kKey));
            fs.PickedFile.clear();
        }
        if (rowCopy)
            dropCopy();
    }
    return answer;
}

// ---- the operations

void ClsCorrespondenceTemplate::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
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
        if (m_list.Locked() || m_list.EditStatus() == Enum_EditStatus::E_Query)
            return 0;
        if (m_list.UpdateRecord() != Enum_EditRecord::E_Succeed)
            return 0;
        if (fs.NewWordDocument() != 0)
            return 0;
        const QString blank = fs.TempFile();
        {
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
        if (fs.TempFile() != blank)
            fs.setTempFile(blank, kOwner, viewName(), QString());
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
    files::MdlFile& fs = store();
    struct Forget {
        files::MdlFile& fs;
        ~Forget() { fs.DroppedFile.clear(); }
    } forget{fs};
    try {
        if (m_list.UpdateRecord() != Enum_EditRecord::E_Succeed)
            return -1;
        if (FileName.isEmpty() || !QFileInfo(FileName).isFile() || m_list.EditStatus() == Enum_EditStatus::E_Query)
            return 0;
        const FlagScope inserting(InsertWithoutDialog);
        if (fs.GetFileInformation(FileName) == 0 && fs.FileExtension.compare(kWordType, Qt::CaseInsensitive) != 0) {
            showInfo(CorrespondenceTexts::Info, CorrespondenceTexts::OnlyWordTemplates);
            return 0;
        }
        if (fs.FileIsInUse(FileName) != 0)
            return -1;
        fs.DroppedFile = FileName;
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

qint16 ClsCorrespondenceTemplate::DeleteOpenFile()
{
    try {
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
