// The save follows one transaction from the node row to the file's content; every exit rolls it back
// (SaveTransaction) and answers 1 (the edit stays: a failure of the client, a cancelled upload, a
// server error outside its refusals) or 2 (a refusal by the server, the edit undone). Keys and values
// placed into SQL text are formed by the quoting helpers.
#include "clsnodefile.h"

#include "attachmentstexts.h"
#include "nodefilemerge.h"

#include "clsfields.h"
#include "clsfileprocess.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "fileeditsession.h"
#include "flagscope.h"
#include "localfiles.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlfile.h"
#include "messageboxport.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::attachments {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using docbundle::TDocBundleNode;
using records::Failed;
using records::Refused;
using records::Saved;
using sqlliteral::quoteText;

namespace {

const QString kNodeTable = QStringLiteral("TBLCDNODE");
const QString kFileTable = QStringLiteral("TBLFILE");
const QString kNodeKey = QStringLiteral("F_NODEID");
const QString kFileKey = QStringLiteral("F_FILEID");
const QString kName = QStringLiteral("FILE__NAME");
const QString kType = QStringLiteral("FILE__TYPE");
const QString kSize = QStringLiteral("FILE__SIZE");
const QString kLevelSource = QStringLiteral("EventNodeFiles_DataSourceInitUser");
const QString kSaveSource = QStringLiteral("m_SaveNodeFilesToDB");
// The type of the files the merge-field panel reads, and of the generated document.
const QString kDocx = QStringLiteral("docx");

void showError(const QString& text)
{
    qint32 number = 0;
    QString description = text;
    dialogs::ErrorReporter::instance().ShowErrMessage(AttachmentsTexts::text(AttachmentsTexts::Error), number,
                                                      description);
}

// A missing value and an empty text count the same here. Blanks do count as content, so the name
// check in modifyBefore trims the new value itself.
bool isEmptyValue(const Variant& value)
{
    return value.isMissing() || value.displayText().isEmpty();
}

} // namespace

// Turns the list's events into calls on the controller: a load reads the node's level, a row move
// selects the matching tree node, and the Before handlers can stop a step by setting cancel. It
// holds a plain reference to its owner, so it must leave the list before the owner is gone.
class ClsNodeFile::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsNodeFile& owner) : m_owner(owner) {}
    void DataSourceInitUser(const QString&, const QString&) override { m_owner.readLevel(); }
    void DataSourceRefreshUser(const QString&, const QString&) override
    {
        m_owner.raise(&ClsNodeFileListener::CombSelectNodeRefresh);
    }
    void MoveRecordAfter() override { m_owner.followList(); }
    void ModifyBefore(const QString& fieldName, const Variant& value, bool& cancel) override
    {
        m_owner.modifyBefore(fieldName, value, cancel);
    }
    void DeleteRecordBefore(bool& cancel) override
    {
        // The key is kept now because the deleted row is no longer current once DeleteRecordAfter
        // runs; rowKey would then name a neighbour or nothing, and the deleted node's copy would
        // stay behind.
        m_owner.m_deletingKey = m_owner.rowKey();
        m_owner.deleteRecordBefore(cancel);
    }
    void DeleteRecordAfter() override
    {
        m_owner.dropCopyOf(m_owner.m_deletingKey);
        m_owner.m_deletingKey.clear();
        (void)m_owner.m_list.RefreshDataSource();
    }
    // Nothing is saved or undone while the row's working copy is open in its program.
    void UpdateRecordBefore(bool& cancel) override
    {
        if (m_owner.rowCopyInUse())
            cancel = true;
    }
    void UndoRecordBefore(bool& cancel) override
    {
        if (m_owner.rowCopyInUse())
            cancel = true;
    }
    // The save's answer is cast straight to the list's enum, so the numbers behind Saved, Failed
    // and Refused have to agree with Enum_EditRecord.
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveNodeFilesToDB()); }
    void UpdateRecordAfter() override
    {
        // The content is stored by now, so the copy can go. Dropping it inside the save would lose
        // the user's edits if a later step of the transaction failed.
        m_owner.dropCopyOf(m_owner.rowKey());
        if (m_owner.CombSelectNode)
            m_owner.raise(&ClsNodeFileListener::CombSelectNodeChange);
    }
    // Undoing the row gives up its file edits as well: the copy goes without being uploaded, and
    // the next opening downloads the stored file again.
    void UndoRecordAfter() override { m_owner.dropCopyOf(m_owner.rowKey()); }

private:
    ClsNodeFile& m_owner;
};

ClsNodeFile::ClsNodeFile()
    : NodeFiles(m_list), m_events(std::make_unique<Events>(*this)), m_mergeOpener(&openNodeMergeFields),
      m_self(std::make_shared<ClsNodeFile*>(this))
{
    Declaration d;
    d.sources = {{.recordset = &m_list, .member = QStringLiteral("NodeFiles"), .view = QString()}};
    d.keyField = kNodeKey;
    d.fetchSource = kLevelSource;
    // No row is remembered between openings, since MyOpenRecordset places the list on the selected
    // node's row itself.
    d.remembersRow = false;
    declare(std::move(d));
    m_list.addListener(m_events.get());
}

ClsNodeFile::~ClsNodeFile()
{
    // The list is closed while the listener is still attached, and the listener is taken off
    // before m_events is destroyed, because the list was given a bare pointer to it.
    MyCloseRecordset();
    m_list.removeListener(m_events.get());
}

files::MdlFile& ClsNodeFile::store() const
{
    return m_store ? *m_store : files::MdlFile::instance();
}

QString ClsNodeFile::rowKey()
{
    // Query mode and a list without rows give an empty key, which holdsCopyOf turns down. Callers
    // can therefore pass the result on without checking for a current row.
    if (isQueryOrNothing(m_list) || m_list.Rows() == 0)
        return {};
    return valueOf(m_list, kNodeKey).displayText();
}

bool ClsNodeFile::holdsCopyOf(const QString& key) const
{
    return !key.isEmpty() && store().isCopyOf(kOwner, kView, key);
}

bool ClsNodeFile::holdsOwnCopy() const
{
    // True for a copy made here for whichever node, where holdsCopyOf asks about one particular
    // node. Both compare owner and view, so a copy held by an attachment list does not count.
    const files::WorkingCopy& copy = store().workingCopy();
    return !copy.path.isEmpty() && copy.owner == kOwner && copy.list == kView;
}

void ClsNodeFile::dropOwnCopy()
{
    if (!holdsOwnCopy())
        return;
    // The panel's session watches the file about to be deleted, so it ends first; otherwise the
    // deletion could reach it as a change of the content.
    m_panelSession.reset();
    QString none;
    (void)store().DeleteTempFile(none);
}

void ClsNodeFile::dropCopyOf(const QString& key)
{
    if (holdsCopyOf(key))
        dropOwnCopy();
}

bool ClsNodeFile::rowCopyInUse()
{
    // Without a copy of the current row the store is not asked at all. Any non-zero answer of
    // FileIsInUse counts as in use, and that blocks saving, undoing and deleting the row.
    return holdsCopyOf(rowKey()) && store().FileIsInUse(store().TempFile()) != 0;
}

// The listener receives the member CombSelectNode itself by reference and may put another node in
// its place. Code that goes on after raising an event should hold its own pointer, as OpenRootFile
// does with root.
void ClsNodeFile::raise(void (ClsNodeFileListener::*event)(std::shared_ptr<TDocBundleNode>&))
{
    if (m_listener)
        (m_listener->*event)(CombSelectNode);
}

void ClsNodeFile::MyCloseRecordset()
{
    (void)m_list.CloseDataSource();
    closeWork();
    // State 0 makes the next MyOpenRecordset prepare the list again; with any other value it goes
    // straight to loading.
    State = 0;
}

qint16 ClsNodeFile::MyOpenRecordset(std::optional<qint32> OpenMode)
{
    (void)OpenMode;
    try {
        if (State == 0) {
            State = 3;
            // prepare answers true on failure, as InitDataSource does below. State goes back to 0
            // then, so that a later opening tries the preparation again instead of skipping it.
            if (prepare(m_list, kView)) {
                State = 0;
                return -1;
            }
        }
        // The list's own moves while it loads and lands select nothing: the node stays the owner's.
        m_selectedId = CombSelectNode ? CombSelectNode->NodeID() : QString();
        // While this flag is set followList returns at once. Without it, the first row reached
        // during the load would replace CombSelectNode before landOn could return to the node
        // wanted.
        const FlagScope opening(m_opening);
        if (m_list.InitDataSource())
            return -1;
        // With no node selected readLevel leaves the list empty, and the caller is told -1
        // although the loading itself did not fail.
        if (m_selectedId.isEmpty())
            return -1;
        (void)landOn(m_list, kNodeKey, Variant::fromString(m_selectedId));
        return 0;
    } catch (const std::exception& e) {
        reportException(QStringLiteral("MyOpenRecordset"), e);
        return -1;
    }
}

void ClsNodeFile::readLevel()
{
    closeWork();
    if (!CombSelectNode) {
        m_list.SFRecordset = Recordset();
        return;
    }
    // For a node B under P with the children A, B and C, the inner SELECT finds P and the outer
    // one returns A, B and C by F_NODESIDX. A root has no parent to go through, so it is fetched
    // by its own key.
    const QString id = quoteText(CombSelectNode->NodeID());
    // A root's level is the root alone; any other node's, its parent's children in their order.
    const QString select = !CombSelectNode->ParentNode()
        ? QStringLiteral("SELECT * FROM VW_CDNODE WHERE F_NODEID=") + id
        : QStringLiteral("SELECT * FROM VW_CDNODE WHERE F_PNODEID IN (\r\nSELECT F_PNODEID FROM VW_CDNODE AS AA \r\n"
                         "WHERE AA.F_NODEID=")
            + id + QStringLiteral(") ORDER BY F_NODESIDX");
    if (fetchText(m_list, select, kLevelSource))
        return;
    // Each successful load closes the list to changes: allowsChanges stays false, and edit
    // sessions mark nothing, until EditModify is set to true. A failed fetch leaves the flag as it
    // was.
    m_list.EditModify = false;
}

void ClsNodeFile::ClearDatasource()
{
    client::MdlDataCenter* dc = session();
    if (!dc)
        return;
    // A comparison with null holds for no row in standard SQL, so the query brings the view's
    // columns without data. It runs before the list is touched: when it fails, the list keeps what
    // it shows.
    Recordset empty;
    if (dc->DCenterOpenRecordsetByString(empty, QStringLiteral("SELECT * FROM VW_CDNODE WHERE F_NODEID=null")) != 0) {
        dc->ShowDCenterError(kLevelSource);
        return;
    }
    m_list.UserOpenMode = datasource::Enum_UserMode::U_User;
    closeWork();
    m_list.SFRecordset = Recordset();
    m_list.setRows(0);
    m_list.SFRecordset = std::move(empty);
    m_list.EditModify = false;
}

// Carries a row move in the list over to the tree by looking for the row's key among the children
// of the selected node's parent. A root's level has a single row, so there is nothing to follow.
// If no child matches, the selection stays and no event is raised.
void ClsNodeFile::followList()
{
    try {
        if (m_opening || !CombSelectNode)
            return;
        const std::shared_ptr<TDocBundleNode> parent = CombSelectNode->ParentNode();
        if (!parent || isQueryOrNothing(m_list) || m_list.Rows() == 0)
            return;
        const QString key = valueOf(m_list, kNodeKey).displayText();
        // Children are numbered from 1. Keys are compared without regard to case, so an ID written
        // in another case by the server still finds its node.
        for (qint32 i = 1; i <= parent->ChildCount(); ++i) {
            Result<std::shared_ptr<TDocBundleNode>> child = parent->ChildNode(i);
            if (child.ok() && child.value() && child.value()->NodeID().compare(key, Qt::CaseInsensitive) == 0) {
                CombSelectNode = child.value();
                raise(&ClsNodeFileListener::CombSelectNodeChange);
                return;
            }
        }
    } catch (const std::exception& e) {
        reportException(AttachmentsTexts::text(AttachmentsTexts::Error), e);
    }
}

void ClsNodeFile::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    if (isQueryOrNothing(m_list) || m_list.Rows() == 0)
        return;
    if (fieldName.compare(kName, Qt::CaseInsensitive) == 0) {
        // An empty current name is taken as a node without a file, so there is nothing to rename
        // and the message names the field by its display name.
        if (isEmptyValue(valueOf(m_list, kName))) {
            const ClsFields* field = fieldOf(m_list, kName);
            showError(AttachmentsTexts::text(AttachmentsTexts::NoFileToModify) + (field ? field->DisplayName : kName)
                      + AttachmentsTexts::text(AttachmentsTexts::NoFileToModifyEnd));
            cancel = true;
            return;
        }
        if (valueOf(m_list, kFileKey).isMissing())
            return;
        // Blanks alone are caught before the general name check so that they get their own
        // message: a name of three spaces is reported as empty, not as a bad file name.
        if (value.displayText().trimmed().isEmpty()) {
            showError(AttachmentsTexts::text(AttachmentsTexts::EmptyFileName));
            cancel = true;
            return;
        }
        if (!files::MdlFile::IsValidFileName(value.displayText())) {
            showError(AttachmentsTexts::text(AttachmentsTexts::BadFileName));
            cancel = true;
        }
        return;
    }
    // Another account: the opportunity, which was one of the old account's, goes.
    if (fieldName.compare(QStringLiteral("F_ACCID"), Qt::CaseInsensitive) == 0) {
        for (const char* name : {"F_OPPID", "OPP_NAME"}) {
            if (ClsFields* f = fieldOf(m_list, QLatin1String(name)))
                (void)f->SetValue(Variant::null(), 0);
        }
    }
}

// A stored node needs two confirmations, a row still being added or copied just one. Answering No
// to the first question ends the matter at once. cancel is set to true here but not back to false,
// so an earlier refusal stands whatever the second answer is.
void ClsNodeFile::deleteRecordBefore(bool& cancel)
{
    // 4 (Yes, No) + 64 (information icon).
    const auto ask = [](int text) {
        return ui::messageBoxPort()->showStyle(AttachmentsTexts::text(text), 68,
                                               AttachmentsTexts::text(AttachmentsTexts::Delete))
            == ui::MessageAnswer::Yes;
    };
    if (!ask(AttachmentsTexts::DeleteQuestion)) {
        cancel = true;
        return;
    }
    if (rowCopyInUse())
        cancel = true;
    const Enum_EditStatus status = m_list.EditStatus();
    // A stored node is asked about once more, even when its copy has stopped the deletion already.
    if (status != Enum_EditStatus::E_AddNew && status != Enum_EditStatus::E_Copy
        && !ask(AttachmentsTexts::DeleteTemplateQuestion))
        cancel = true;
}

qint32 ClsNodeFile::m_SaveNodeFilesToDB()
{
    auto save = SaveTransaction::open(kSaveSource);
    if (!save)
        return Failed;
    ClsRecordset& ds = m_list;
    files::MdlFile& fs = store();
    proxy::DataCenter& server = save->server();
    const auto text = [&](const QString& field) { return valueOf(ds, field).displayText(); };
    const QString key = text(kNodeKey);
    const bool hasFile = !isEmptyValue(valueOf(ds, kFileKey));
    // Only the node's own working copy is stored as its file.
    const bool rowCopy = hasFile && holdsCopyOf(key);
    const QString copyPath = rowCopy ? fs.TempFile() : QString();

    const Enum_EditStatus status = ds.EditStatus();
    return save->run([&]() -> qint32 {
        switch (status) {
        case Enum_EditStatus::E_Modify: {
            // The set list is empty when no column of the node row itself has to be written. That
            // update is then skipped, while the file row below is still written.
            const QString setList = client::GetSetList(ds);
            if (!setList.isEmpty()
                && server.Update(kNodeTable, setList, QString(), kNodeKey + u'=' + quoteText(key)) < 0)
                return save->failCall();
            if (hasFile) {
                const QString fileCondition = kFileKey + u'=' + quoteText(text(kFileKey));
                QString setFile = QStringLiteral("F_FNAME=") + quoteText(text(kName));
                if (rowCopy) {
                    // A copy still held by its program may be half written, so the save fails and
                    // the edit stays. GetFileInformation has to run before FileSize is read below,
                    // both for the file row and for the list's field.
                    if (fs.FileIsInUse(copyPath) != 0 || fs.GetFileInformation(copyPath) != 0)
                        return save->fail(Failed);
                    setFile += QStringLiteral(",F_FSIZE=") + QString::number(fs.FileSize);
                }
                if (server.Update(kFileTable, setFile, QString(), fileCondition) < 0)
                    return save->failCall();
                if (rowCopy) {
                    // The upload comes after both updates, so a failure here rolls them back too
                    // and the file row does not keep a size its content lacks. An answer of 2 is
                    // the server's refusal and undoes the edit; any other non-zero answer, such as
                    // a cancelled upload, keeps it.
                    const qint16 uploaded = fs.SaveFile(text(kFileKey), copyPath, m_mainForm);
                    if (uploaded != 0)
                        return save->fail(uploaded == 2 ? Refused : Failed);
                    // The current row gets the new size directly, as the list is not read again
                    // after a save.
                    if (ClsFields* size = fieldOf(ds, kSize))
                        (void)size->SetValue(Variant::fromLong(fs.FileSize), 0);
                }
            }
            raise(&ClsNodeFileListener::CombSelectNodeSaved);
            break;
        }
        case Enum_EditStatus::E_ModifyDelete:
            // The copy of a node whose deletion is saved goes with the change; nothing is written.
            if (rowCopy) {
                if (fs.FileIsInUse(copyPath) != 0)
                    return save->fail(Failed);
                dropOwnCopy();
            }
            break;
        default:
            break;
        }
        // The working copy goes only once its content is stored (UpdateRecordAfter).
        return save->commit();
    });
}

// Climbs parent by parent until a node has none: from a leaf in a chapter it goes to the chapter,
// then to the root. A root returns itself, and a null pointer returns null.
std::shared_ptr<TDocBundleNode> ClsNodeFile::GetCombRootNode(const std::shared_ptr<TDocBundleNode>& CombSubNode)
{
    std::shared_ptr<TDocBundleNode> node = CombSubNode;
    while (node) {
        std::shared_ptr<TDocBundleNode> parent = node->ParentNode();
        if (!parent)
            break;
        node = std::move(parent);
    }
    return node;
}

bool ClsNodeFile::allowsChanges()
{
    return m_list.EditModify && !m_list.Locked() && !isQueryOrNothing(m_list) && m_list.Rows() > 0 && m_list.GetEdit(0);
}

// Edit sessions call this when a copy's content changes. A row already in E_Modify needs no
// marking, because the save decides by holdsCopyOf whether to upload the copy.
void ClsNodeFile::markChanged(const QString& key)
{
    // Only the node the copy was made for, while it is the current row and unchanged.
    if (!holdsCopyOf(key) || rowKey() != key || m_list.EditStatus() != Enum_EditStatus::E_Default || !allowsChanges())
        return;
    // The name set to itself: the row becomes E_Modify with its values kept for an undo.
    (void)m_list.Modify(kName, valueOf(m_list, kName));
}

// Finds or makes the copy for the node key. fresh tells the caller that the file was made by this
// call: the caller then records it in the store once it has opened, or removes it when opening
// fails.
qint16 ClsNodeFile::workingCopy(const QString& key, const QString& fileId, const QString& name, const QString& type,
                                QString& path, bool& fresh)
{
    files::MdlFile& fs = store();
    fresh = false;
    if (holdsCopyOf(key)) {
        // The node's existing copy is used again without a download, which would overwrite edits
        // not saved yet.
        path = fs.TempFile();
        return fs.FileIsInUse(path) != 0 ? InUse : Opened;
    }
    // Another node's copy made here goes (asking while its program holds it).
    dropOwnCopy();
    if (fs.GetTempFileName(name, type, path) != 0) {
        qint32 number = 75;
        QString text = QStringLiteral("Path/File access error: ") + fs.TempFolder;
        dialogs::ErrorReporter::instance().ShowErrMessage(AttachmentsTexts::text(AttachmentsTexts::Error), number, text);
        return OpenFailed;
    }
    fresh = true;
    if (fs.FileIsInUse(path) != 0) {
        (void)files::removeFile(path);
        return InUse;
    }
    // LoadFile works on a string of its own, so path still names the file to remove if the
    // download fails.
    QString target = path;
    if (fs.LoadFile(fileId, target, m_mainForm) != 0) {
        (void)files::removeFile(path);
        // The file is gone already; with an empty path the caller's openFailed has nothing left to
        // remove.
        path.clear();
        return OpenFailed;
    }
    return Opened;
}

// Opens the copy in the desktop's program and watches it for changes. The callback holds a weak
// pointer, so a session that outlives this controller finds nothing to call. A negative answer of
// FileOpen means failure.
bool ClsNodeFile::openInProgram(const QString& path, const QString& key)
{
    const std::weak_ptr<ClsNodeFile*> self = m_self;
    auto changed = [self, key] {
        if (const std::shared_ptr<ClsNodeFile*> owner = self.lock())
            (*owner)->markChanged(key);
    };
    return store().FileOpener().FileOpen(path, m_mainForm, std::move(changed)) >= 0;
}

// fresh is empty when the copy existed before this opening. Such a copy stays on disk, since it
// may hold edits that are not saved yet.
qint16 ClsNodeFile::openFailed(const QString& fresh)
{
    // The routine that failed has shown its own message.
    if (!fresh.isEmpty())
        (void)files::removeFile(fresh);
    return OpenFailed;
}

qint16 ClsNodeFile::OpenFile(qint32 HostType)
{
    QString fresh;
    try {
        if (!CombSelectNode || isQueryOrNothing(m_list) || m_list.Rows() == 0)
            return OpenFailed;
        // A node with children is not opened itself; the root's generated document is opened in
        // its place.
        if (!CombSelectNode->IsLeafNode()) {
            const qint16 root = OpenRootFile();
            return root == InUse ? InUse : root == Opened ? Opened : OpenFailed;
        }
        const QString key = rowKey();
        const QString type = valueOf(m_list, kType).displayText();
        const bool docx = type.compare(kDocx, Qt::CaseInsensitive) == 0;
        QString condition;
        if (docx) {
            // The panel offers a contract's or a proposal's merge objects; other hosts have none.
            if (HostType == HostContract)
                condition = QStringLiteral("ObjectType='ContractList'");
            else if (HostType == HostProposal)
                condition = QStringLiteral("ObjectType='ProposalList'");
            else
                return Opened;
        }
        QString path;
        bool made = false;
        const qint16 copy = workingCopy(key, valueOf(m_list, kFileKey).displayText(),
                                        valueOf(m_list, kName).displayText(), type, path, made);
        if (made)
            fresh = path;
        if (copy == InUse)
            return InUse;
        if (copy != Opened)
            return openFailed(fresh);
        if (docx) {
            if (!m_mergeOpener || m_mergeOpener(condition, path) != 0)
                return openFailed(fresh);
            // The panel saves into the copy; a change marks the node's row changed. A copy opened
            // again keeps its watch, and with it the content it had at the first opening.
            if (!m_panelSession || m_panelSession->path() != path || !m_panelSession->isActive()) {
                const std::weak_ptr<ClsNodeFile*> self = m_self;
                m_panelSession = std::make_unique<files::FileEditSession>(path, [self, key] {
                    if (const std::shared_ptr<ClsNodeFile*> owner = self.lock())
                        (*owner)->markChanged(key);
                });
            }
        } else if (!openInProgram(path, key)) {
            return openFailed(fresh);
        }
        // The copy is recorded as this node's once it has opened. Until then the store does not
        // know it under this key, so a failed opening leaves no record pointing to a removed file.
        if (made)
            store().setTempFile(path, kOwner, kView, key);
        return Opened;
    } catch (const std::exception& e) {
        reportException(AttachmentsTexts::text(AttachmentsTexts::Error), e);
        return openFailed(fresh);
    }
}

// Opens the document generated for the whole tree, whose file belongs to the root. It goes to the
// desktop's program although it is a docx, where OpenFile shows a leaf's docx in the merge panel.
qint16 ClsNodeFile::OpenRootFile()
{
    QString fresh;
    try {
        std::shared_ptr<TDocBundleNode> root = GetCombRootNode(CombSelectNode);
        if (!root)
            return OpenFailed;
        const docbundle::TFileRecord& file = root->FileRecord();
        if (file.FileID().isEmpty()) {
            showError(AttachmentsTexts::text(AttachmentsTexts::GenerateFirst));
            return OpenFailed;
        }
        // The selection moves to the root before the copy is made, so listeners show the root even
        // when the opening then fails. The key below comes from the local root, as a listener may
        // have changed CombSelectNode.
        CombSelectNode = root;
        raise(&ClsNodeFileListener::CombSelectNodeChange);
        const QString key = root->NodeID();
        QString path;
        bool made = false;
        const qint16 copy = workingCopy(key, file.FileID(), file.FileName(), kDocx, path, made);
        if (made)
            fresh = path;
        if (copy == InUse)
            return InUse;
        if (copy != Opened || !openInProgram(path, key))
            return openFailed(fresh);
        if (made)
            store().setTempFile(path, kOwner, kView, key);
        return Opened;
    } catch (const std::exception& e) {
        reportException(QStringLiteral("EditFile"), e);
        return openFailed(fresh);
    }
}

} // namespace qv::attachments
