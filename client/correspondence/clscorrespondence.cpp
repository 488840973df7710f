// The save follows one transaction from the request's file row to its request row; every exit
// rolls it back (SaveTransaction) and answers by the one save-answer rule. Keys and values placed
// into SQL text are formed by the quoting helpers; the creator is the server's to write.
#include "clscorrespondence.h"

#include "correspondencetexts.h"
#include "mdlwordmergefieldsprocess.h"

#include "errorreporter.h"
#include "fieldevents.h"
#include "fileeditsession.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "localfiles.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlfile.h"
#include "mdlprocessform.h"
#include "pickconditions.h"
#include "proxy/datacenter.h"
#include "proxy/longdatafield.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::correspondence {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using fieldevents::ButtonRule;
using fieldevents::EmptyRule;
using fieldevents::Event;
using fieldevents::LookupRule;
using fieldevents::Match;
using fieldevents::Opener;
using fieldevents::Pairs;
using fieldevents::Popup;
using fieldevents::When;
using records::Failed;
using records::Refused;
using records::Saved;
using sqlliteral::quoteText;

namespace {

const QString kRequestTable = QStringLiteral("TBLCRSPD");
const QString kRequestFileTable = QStringLiteral("TBLFILE");
const QString kRequestKey = QStringLiteral("F_CRSPDID");
const QString kRequestFileKey = QStringLiteral("F_FILEID");
const QString kTemplateKey = QStringLiteral("F_CRSPDTMPLTID");
// The list shows these two columns, but the save writes them to F_FNAME and F_FTYPE of the
// request's TBLFILE row.
const QString kRequestName = QStringLiteral("FILE__NAME");
const QString kRequestType = QStringLiteral("FILE__TYPE");
const QString kRequestSaveSource = QStringLiteral("m_SaveCorrespondenceToDB");

// In a pair the request's own field comes first and the picked opportunity's column second:
// OPP_NAME takes its text from F_OPPNAME.
Pairs opportunityPairs()
{
    return {{"OPP_NAME", "F_OPPNAME", {}},        {"OPP_CLSDATE", "F_OPPCLSDATE", {}},
            {"OPP_CLSDESCRIPTION", "F_OCLSRDESCRIPT", {}}, {"SSTAGE_NAME", "SSTAGE_NAME", {}},
            {"OPP_CREATETIME", "F_CREATTIME", {}}, {"CURR_CODE", "CURR_CODE", {}}};
}

// The chosen opportunity's key lands in F_OPPID along with the pairs above. The button uses this
// opener as it stands, while the lookup of a typed name alters a copy of it.
Opener opportunityPicker()
{
    Opener o = fieldevents::plain(Popup::Pick);
    o.keyField = QStringLiteral("F_OPPID");
    o.listKey = QStringLiteral("F_OPPID");
    o.listName = QStringLiteral("PickOpportunity");
    o.list = 1;
    o.pairs = opportunityPairs();
    return o;
}

// The button passes false for startWithText; the lookup passes true when a typed name matched no
// delivery method, so that the list starts from what the user typed.
Opener deliveryMethods(bool startWithText)
{
    return fieldevents::keyList("F_DLVRMTHDIDX", "DLVRMTHD_NAME", "TURDLVRMTHD", "F_DLVRMTHDIDX", "F_DLVRMTHDNAME",
                                startWithText);
}

// The tables hold no state of their own.
const fieldevents::FieldEvents& requestFields()
{
    // Built once, on the first call, and then shared by every instance of the class. That works
    // because the recordset, the session and the parent window come in with each event and are not
    // captured here.
    static const fieldevents::FieldEvents events = [] {
        Opener templates = fieldevents::plain(Popup::Pick);
        templates.keyField = kTemplateKey;
        templates.listKey = kTemplateKey;
        templates.listName = QStringLiteral("PickCorresopndenceTemplates");
        templates.list = 8;
        // The templates are few: they show when the picker opens.
        templates.condition = popups::PickConditions::kAllRows;
        templates.pairs = {{"F_FILEID", "F_FILEID", {}},
                           {"FILE__NAME", "FILE__NAME", {}},
                           {"FILE__TYPE", "FILE__TYPE", {}},
                           {"FILE__SIZE", "FILE__SIZE", {}}};
        // The time frames: the user's own and the shared ones.
        Opener frames = fieldevents::textList("", "F_CRSPDTMFRM");
        // The query is formed when the event comes, since the user is not known while the table is
        // being built. User 7 gets "F_UID=7 or F_UID=-1"; without a session the number is -1, both
        // halves are the same, and just the shared time frames remain.
        frames.sourceOf = [](const Event& e) {
            const qint32 user = e.session ? e.session->UserID : -1;
            return QStringLiteral("Select F_CRSPDTMFRM from TPCCRSPDTMFRM where F_UID=") + QString::number(user)
                + QStringLiteral(" or F_UID=-1");
        };
        QList<ButtonRule> buttons{
            {"FILE__NAME", When::Always, {}, templates, {}},
            {"OPP_NAME", When::Always, {}, opportunityPicker(), {}},
            {"F_SHIPTIME", When::Always, {}, fieldevents::plain(Popup::DateTime), {}},
            {"DLVRMTHD_NAME", When::Always, {}, deliveryMethods(false), {}},
            {"F_CRSPDTMFRM", When::Always, {}, frames, {}},
            {"F_CRSPDDESCRIPT", When::Always, {}, fieldevents::plain(Popup::Text), {}},
        };
        // Ties a name field to the fields that depend on it. The key and the copied details would
        // otherwise go on describing a delivery method or an opportunity that the emptied name no
        // longer shows.
        QList<EmptyRule> empties{
            {QStringLiteral("DLVRMTHD_NAME"), {QStringLiteral("F_DLVRMTHDIDX")}},
            {QStringLiteral("OPP_NAME"),
             {QStringLiteral("F_OPPID"), QStringLiteral("OPP_CLSDATE"), QStringLiteral("OPP_CLSDESCRIPTION"),
              QStringLiteral("SSTAGE_NAME"), QStringLiteral("OPP_CREATETIME"), QStringLiteral("CURR_CODE")}},
        };
        // A typed name is compared with F_DLVRMTHDNAME, and a match writes its key into
        // F_DLVRMTHDIDX. Without a match the opener in notFound takes over.
        LookupRule method;
        method.field = QStringLiteral("DLVRMTHD_NAME");
        method.table = QStringLiteral("TURDLVRMTHD");
        method.match = {{QStringLiteral("F_DLVRMTHDNAME"), Match::From::Typed, {}}};
        method.writes = {{"F_DLVRMTHDIDX", "F_DLVRMTHDIDX", {}}};
        method.notFound = deliveryMethods(true);
        // Not found: pick-or-new for a user who may make opportunities of his own, else the picker.
        Opener opportunityNotFound = opportunityPicker();
        // The changes are made to a local copy, so the button on OPP_NAME keeps its plain picker.
        opportunityNotFound.popup = Popup::PickOrNew;
        opportunityNotFound.textField = QStringLiteral("F_OPPNAME");
        opportunityNotFound.newRightModule = 1;
        LookupRule opportunity;
        opportunity.field = QStringLiteral("OPP_NAME");
        // The same list number as in opportunityPicker, so typing and picking search the same
        // opportunities.
        opportunity.listId = 1;
        opportunity.match = {{QStringLiteral("F_OPPNAME"), Match::From::Typed, {}}};
        opportunity.writes = {{"F_OPPID", "F_OPPID", {}},           {"OPP_CLSDATE", "F_OPPCLSDATE", {}},
                              {"OPP_CLSDESCRIPTION", "F_OPPDESCRIPT", {}}, {"SSTAGE_NAME", "SSTAGE_NAME", {}},
                              {"OPP_CREATETIME", "F_CREATTIME", {}}, {"CURR_CODE", "CURR_CODE", {}}};
        opportunity.notFound = opportunityNotFound;
        return fieldevents::FieldEvents(std::move(buttons), std::move(empties), {method, opportunity});
    }();
    return events;
}

// Looks up both the title and the text by their CorrespondenceTexts number and shows them with
// error number 0, as these are messages to the user and not failures that carry a code.
void showRequestInfo(int title, int text)
{
    qint32 number = 0;
    QString message = CorrespondenceTexts::text(text);
    dialogs::ErrorReporter::instance().ShowErrMessage(CorrespondenceTexts::text(title), number, message);
}

} // namespace

// Passes the list's notifications on to the owner, so that the checks before a change, the
// clean-up on a row change and the save stay in ClsCorrespondence itself. It holds no state beyond
// the reference.
class ClsCorrespondence::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsCorrespondence& owner) : m_owner(owner) {}
    void ModifyBefore(const QString& fieldName, const Variant& value, bool& cancel) override
    {
        m_owner.modifyBefore(fieldName, value, cancel);
    }
    // Asks ownsCopy and not holdsRowCopy: the row has already changed, so a test against the
    // current row's key would miss the copy that belongs to the row just left.
    void RecordPointerChange2() override
    {
        // Another request is current: the previous one's working copy and choice go.
        if (m_owner.ownsCopy())
            m_owner.dropCopy();
        m_owner.m_TemplateChanged = false;
    }
    // The save's qint32 answer is cast straight to the enum, so Saved, Failed and Refused must
    // keep the same values as their Enum_EditRecord counterparts.
    void UserUpdateRecord(Enum_EditRecord& answer) override
    {
        answer = Enum_EditRecord(m_owner.m_SaveCorrespondenceToDB());
    }

private:
    // A plain reference is enough, because the owner holds this listener and removes it from the
    // list in its destructor.
    ClsCorrespondence& m_owner;
};

// m_self holds this object's address in a shared pointer that dies with the object. The callback
// of an edit session keeps a weak pointer to it and so can tell whether the object still exists.
ClsCorrespondence::ClsCorrespondence()
    : Correspondence(m_list), m_events(std::make_unique<Events>(*this)), m_self(std::make_shared<ClsCorrespondence*>(this))
{
    declare({.sources = {{&m_list, QStringLiteral("Correspondence"), {}}},
             .keyField = kRequestKey,
             .fetchSource = QStringLiteral("EventCorrespondence_DataSourceInitUser"),
             .serverClock = true,
             .asksBeforeDelete = true});
    m_list.addListener(m_events.get());
    // MyOpenRecordset moves to the request whose key stands here; it starts as an empty text,
    // which names no request.
    IDValue = Variant::fromString(QString());
}

ClsCorrespondence::~ClsCorrespondence()
{
    // The order matters: the list is closed and the edit session ended while the object is still
    // whole, and the listener is taken off before m_events is destroyed, or the list would be left
    // with a dangling pointer.
    MyCloseRecordset();
    m_session.reset();
    m_list.removeListener(m_events.get());
}

// An own store can be set in m_store; otherwise the shared instance serves. Its single working
// copy may then belong to another screen, which is why the methods below check owner, list and row
// before they use it.
files::MdlFile& ClsCorrespondence::store() const
{
    return m_store ? *m_store : files::MdlFile::instance();
}

// The argument is ignored. The answer is 0 when the list is open and -1 when preparing it fails or
// an exception is thrown; not finding the IDValue row does not count as a failure.
qint16 ClsCorrespondence::MyOpenRecordset(std::optional<qint32>)
{
    try {
        if (prepare(m_list, kView))
            return -1;
        m_list.FieldsInforName = kView;
        (void)initScreenQuery(m_list);
        m_list.UserOpenMode = datasource::Enum_UserMode::U_User;
        (void)m_list.InitDataSource();
        // Open: the history and the thread bar record the request by it.
        State = 1;
        (void)landOn(m_list, kRequestKey, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsCorrespondence::MyCloseRecordset()
{
    closeSources();
}

void ClsCorrespondence::fetchRows(const QString& condition, const QString& orderBy)
{
    (void)fetchList(m_list, 1301, condition, orderBy, QString(), declared().fetchSource);
}

// ---- the working copy

QString ClsCorrespondence::rowMarker()
{
    // Identifies the row a working copy belongs to. A new or copied request has no stored key of
    // its own yet, so its marker is empty, as it is for an empty list; the save replaces that
    // marker with the real key.
    const Enum_EditStatus status = m_list.EditStatus();
    if (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy || m_list.Rows() == 0)
        return {};
    return valueOf(m_list, kRequestKey).displayText();
}

// True when the store's copy was made for exactly the current row of this list. The save uploads a
// copy on this answer alone, so a looser test could store one request's document under another.
bool ClsCorrespondence::holdsRowCopy()
{
    if (store().TempFile().isEmpty() || isQueryOrNothing(m_list))
        return false;
    return store().isCopyOf(kOwner, kView, rowMarker());
}

// Weaker than holdsRowCopy: owner and list must match but the row may be a different one. It
// serves to clear away a copy left by another request.
bool ClsCorrespondence::ownsCopy() const
{
    const files::WorkingCopy& copy = store().workingCopy();
    return !copy.path.isEmpty() && copy.owner == kOwner && copy.list == kView;
}

void ClsCorrespondence::dropCopy()
{
    // The session goes first, so nothing is still watching the file when it is deleted.
    m_session.reset();
    QString none;
    (void)store().DeleteTempFile(none);
}

void ClsCorrespondence::markChanged()
{
    // Writing the name back with its own value changes no data but turns an unchanged row into a
    // modified one, so that a save is due. A row that is already new, changed or deleted has its
    // save pending, and a locked or read-only list is left alone.
    if (m_list.EditStatus() != Enum_EditStatus::E_Default || isQueryOrNothing(m_list) || m_list.Rows() == 0
        || !m_list.EditModify || m_list.Locked())
        return;
    (void)m_list.Modify(kRequestName, valueOf(m_list, kRequestName));
}

// Runs before a value reaches the row. Setting cancel keeps a bad file name out; field names are
// compared without regard to case.
void ClsCorrespondence::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    if (m_list.Rows() == 0 || isQueryOrNothing(m_list))
        return;
    if (fieldName.compare(kRequestName, Qt::CaseInsensitive) == 0 && !files::MdlFile::IsValidFileName(value.displayText())) {
        showRequestInfo(CorrespondenceTexts::Error, CorrespondenceTexts::BadFileName);
        cancel = true;
        return;
    }
    if (fieldName.compare(kTemplateKey, Qt::CaseInsensitive) == 0) {
        // Another template: the edits of the previous document are dropped.
        m_TemplateChanged = true;
        // The save prefers a working copy to the document named by F_FILEID. If the old copy
        // stayed, the previous document would be uploaded in place of the newly picked template's.
        if (holdsRowCopy())
            dropCopy();
    }
}

// ---- the save

qint32 ClsCorrespondence::m_SaveCorrespondenceToDB()
{
    ClsRecordset& ds = m_list;
    files::MdlFile& fs = store();
    // Read once, because the work after the commit must still know what kind of save it was.
    const Enum_EditStatus status = ds.EditStatus();
    // Reads the row at the moment of the call, so text(kRequestFileKey) gives the old document
    // before newFile has run and the new key afterwards.
    const auto text = [&](const QString& field) { return valueOf(ds, field).displayText(); };
    // A new request without a document to start from names no template: nothing is sent.
    if (status == Enum_EditStatus::E_AddNew && !holdsRowCopy() && text(kRequestFileKey).isEmpty()) {
        showRequestInfo(CorrespondenceTexts::Error, CorrespondenceTexts::SelectTemplate);
        return Failed;
    }
    auto save = SaveTransaction::open(kRequestSaveSource);
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    // Settled before anything is written, so the upload, the choice between copy and duplicate and
    // the clean-up at the end go by the same answer.
    const bool rowCopy = holdsRowCopy();
    const QString copyPath = rowCopy ? fs.TempFile() : QString();
    // Example: a request read with file A gets a template whose file is T, and the picker writes T
    // into F_FILEID. Here previousFile is A and the current value T, so the row counts as
    // replaced: newFile makes N from T, A is deleted and T stays untouched.
    const QString previousFile = status == Enum_EditStatus::E_Modify ? ds.GetModifyValue(kRequestFileKey).displayText() : QString();
    // The request's file row is its own unless another template's was picked since it was read.
    const bool replaced = status == Enum_EditStatus::E_Modify && text(kRequestFileKey) != previousFile;
    // newFile answers just true or false; the code to return from the save is left here.
    qint32 failed = Saved;

    // A new file row for the request: its copy uploaded, else the server's copy of the document the
    // row names now (its template's or its source's). Its key goes into F_FILEID.
    const auto newFile = [&]() -> bool {
        // Checked before the first write: a document still open elsewhere may not be completely
        // saved, and uploading it could store a half-written state.
        if (rowCopy && fs.FileIsInUse(copyPath) != 0) {
            failed = save->fail(Failed);
            return false;
        }
        const Result<QString> made = server.NewGUID();
        if (!made.ok()) {
            failed = save->fail(Failed);
            return false;
        }
        const QString key = made.value();
        // The row goes in first with its name and type, since the upload or the duplicate below
        // fills in the document of an existing row by this key.
        if (server.Insert(kRequestFileTable, QStringLiteral("F_FILEID,F_FNAME,F_FTYPE"),
                          quoteText(key) + u',' + quoteText(text(kRequestName)) + u',' + quoteText(text(kRequestType)), key)
            < 0) {
            failed = save->failCall();
            return false;
        }
        if (rowCopy) {
            const qint16 uploaded = fs.SaveFile(key, copyPath, m_mainForm);
            if (uploaded != 0) {
                // SaveFile's answer 2 is passed on as Refused, any other non-zero answer as
                // Failed. The upload in the modify branch follows the same rule.
                failed = save->fail(uploaded == 2 ? Refused : Failed);
                return false;
            }
        } else {
            const std::shared_ptr<proxy::LongDataField> field = server.FileField();
            // F_FILEID still names the source document here; it must not be overwritten until the
            // duplicate is made.
            if (!field || field->Duplicate(kRequestFileTable, QStringLiteral("F_FDATA"), text(kRequestFileKey), key) < 0) {
                failed = save->failCall();
                return false;
            }
        }
        // From here on the row names its own file. The request's values are collected after this,
        // so the stored request carries the new key.
        ClsFields* f = fieldOf(ds, kRequestFileKey);
        if (!f || f->SetValue(Variant::fromString(key), 0)) {
            failed = save->fail(Refused);
            return false;
        }
        return true;
    };

    const qint32 answer = save->run([&]() -> qint32 {
        switch (status) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            // Must come before the insert below, whose value list takes F_FILEID from the row that
            // newFile has just updated.
            if (!newFile())
                return failed;
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            const QString key = made.value();
            if (insertRow(server, kRequestTable, kRequestKey, quoteText(key), client::GetFieldsList(ds), client::GetValuesList(ds), key)
                < 0)
                return save->failCall();
            // A key that cannot be written back would leave a stored row the list cannot find.
            ClsFields* id = fieldOf(ds, kRequestKey);
            if (!id || id->SetValue(Variant::fromString(key), 0))
                return save->fail(Failed);
            break;
        }
        // A row that was changed and then deleted is treated like a plain delete; its pending
        // changes are not written.
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete:
            if (server.DeleteEx(kRequestTable, kRequestKey + u'=' + quoteText(ds.GetDeleteValue(kRequestKey).displayText())) < 0)
                return save->failCall();
            break;
        case Enum_EditStatus::E_Modify: {
            if (replaced) {
                // A file row of its own again; the previous one goes (never the template's).
                if (!newFile())
                    return failed;
                // F_FILEID already holds the new key by now, so the old row is found through
                // previousFile. An empty value means there was no earlier file to remove.
                if (!previousFile.isEmpty()
                    && server.Delete(kRequestFileTable, kRequestFileKey + u'=' + quoteText(previousFile)) < 0)
                    return save->failCall();
            } else {
                // The request keeps its file row: name and type are updated in place, and the
                // document is uploaded just when there is a working copy. Without one the stored
                // document stays as it is.
                if (rowCopy && fs.FileIsInUse(copyPath) != 0)
                    return save->fail(Failed);
                if (server.Update(kRequestFileTable,
                                  QStringLiteral("F_FNAME=") + quoteText(text(kRequestName)) + QStringLiteral(",F_FTYPE=")
                                      + quoteText(text(kRequestType)),
                                  QString(), kRequestFileKey + u'=' + quoteText(text(kRequestFileKey)))
                    < 0)
                    return save->failCall();
                if (rowCopy) {
                    const qint16 uploaded = fs.SaveFile(text(kRequestFileKey), copyPath, m_mainForm);
                    if (uploaded != 0)
                        return save->fail(uploaded == 2 ? Refused : Failed);
                }
            }
            // The list is empty when no column of the request itself changed, for example when
            // only the document was edited. An UPDATE without assignments would be invalid SQL, so
            // none is sent.
            if (const QString set = client::GetSetList(ds); !set.isEmpty()) {
                if (server.Update(kRequestTable, set, QString(), kRequestKey + u'=' + quoteText(text(kRequestKey))) < 0)
                    return save->failCall();
            }
            break;
        }
        // An unchanged row writes nothing and goes on to the commit.
        default:
            break;
        }
        return save->commit();
    });
    // The list and the working copy are adjusted only after a successful commit; after a failure
    // the copy stays, so the user's edits are still there for another try.
    if (answer == Saved) {
        if (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy) {
            // Fills the creator into the row on screen, as the server's own entry is not in the
            // list yet.
            if (ClsFields* f = fieldOf(ds, QStringLiteral("F_CREATORID")); f && session())
                (void)f->SetValue(Variant::fromLong(session()->UserID), 0);
            if (ClsFields* f = fieldOf(ds, QStringLiteral("CREATOR_LOGINNAME")); f && session())
                (void)f->SetValue(Variant::fromString(session()->UserLoginName), 0);
            readBackStamps(ds, kRequestTable, kRequestKey, text(kRequestKey));
        }
        if (rowCopy) {
            // A deleted request needs no copy. Otherwise the copy is marked again with the stored
            // key: a new request's copy had an empty marker, and once the row has key K1
            // holdsRowCopy would no longer recognise it.
            if (status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete)
                dropCopy();
            else
                fs.setTempFile(copyPath, kOwner, kView, text(kRequestKey)); // the saved row's own from now on
        }
        m_TemplateChanged = false;
    }
    return answer;
}

// ---- the document

qint16 ClsCorrespondence::ModifyMergeFile()
{
    // Opens the request's document for editing, from the copy already made or from a fresh
    // download. It answers 0 on success and also when there is no request to open, and -1 on
    // failure.
    files::MdlFile& fs = store();
    try {
        if (isQueryOrNothing(m_list) || m_list.Rows() == 0)
            return 0;
        QString path;
        // An existing copy is used again because it may hold edits not yet saved to the database.
        // If it is in use, it is not opened a second time.
        if (holdsRowCopy()) {
            path = fs.TempFile();
            if (fs.FileIsInUse(path) != 0)
                return -1;
        } else {
            // The store keeps one copy at a time, so one left from another request is deleted
            // before its place is taken.
            if (ownsCopy())
                dropCopy();
            QString fresh;
            if (fs.GetTempFileName(valueOf(m_list, kRequestName).displayText(), QStringLiteral("docx"), fresh) != 0)
                return -1;
            // LoadFile gets its own variable, so fresh keeps the original path for the clean-up
            // and for the store, whatever happens to target.
            QString target = fresh;
            // For a new request F_FILEID names the template's document, so editing starts from a
            // local copy of it. The template is not touched, because the save puts the result into
            // a new file row.
            if (fs.LoadFile(valueOf(m_list, kRequestFileKey).displayText(), target, m_mainForm) != 0) {
                (void)files::removeFile(fresh);
                if (client::MdlDataCenter* dc = session())
                    dc->ShowDCenterError(CorrespondenceTexts::text(CorrespondenceTexts::Error));
                return -1;
            }
            path = fresh;
            // The marker recorded here is what holdsRowCopy later compares, so it must be taken
            // while the request is still the current row.
            fs.setTempFile(path, kOwner, kView, rowMarker());
            // A change saved into the copy makes an unchanged request changed, so that its save stores it.
            const std::weak_ptr<ClsCorrespondence*> self = m_self;
            // A notice may arrive late. The weak pointer covers a list that has been destroyed,
            // and the checks on row and path cover a copy since dropped or replaced, so another
            // request is never marked as changed by mistake.
            m_session = std::make_unique<files::FileEditSession>(path, [self, path] {
                const std::shared_ptr<ClsCorrespondence*> owner = self.lock();
                if (owner && (*owner)->holdsRowCopy() && (*owner)->store().TempFile() == path)
                    (*owner)->markChanged();
            });
        }
        m_TemplateChanged = false;
        if (MdlWordMergeFieldsProcess::OpenWordMergeFields(QStringLiteral("ObjectType='AutoCorr'"), path) != 0) {
            // Reported; a document the editor cannot show is not kept as the request's edit.
            dropCopy();
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        reportException(CorrespondenceTexts::text(CorrespondenceTexts::Error), e);
        return -1;
    }
}

// ---- the fields' editors

void ClsCorrespondence::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    try {
        // Popups need a parent window; the main window stands in when the caller gives no form.
        // The empty text says that nothing was typed.
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)requestFields().button({m_list, fieldName, QString(), parent, screens::popRectOf(rect), nullptr, session()});
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

void ClsCorrespondence::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue,
                                   controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm, qint32&)
{
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        // Uses the same rule table as the buttons, now with the typed text. cancel, user and frm
        // are handed on for the rules to fill in for the caller; the last parameter is not used.
        requestFields().text({m_list, fieldName, textValue, parent, screens::popRectOf(rect), nullptr, session()}, cancel,
                             user, frm);
    } catch (const std::exception& e) {
        // Reported here so that an exception does not escape into the control that raised the
        // event.
        reportException(QStringLiteral("TextEvents"), e);
    }
}

} // namespace qv::correspondence
