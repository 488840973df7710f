// ClsNodeFile: one level of a contract's or proposal's combined document as a list, and the stored
// files of its nodes. The owner selects a node (CombSelectNode) and opens the list: the node's
// siblings in their order (a root alone), rows of VW_CDNODE under the field definitions "NodeFile".
// Moving in the list selects the row's node; a grid bound to NodeFiles renames a node's file
// (FILE__NAME, checked) and edits the node's own columns, and the save writes the node row, the file
// row and, when the node's working copy was opened here, its content, in one transaction. OpenFile
// opens a leaf's file (a .docx in the Word merge-field panel for a contract, host 1, or a proposal,
// host 2; any other file in the desktop's program with its edit session), OpenRootFile the tree's
// generated document. Nodes are added, moved and removed by the combined-document library, never
// here.
//
// The working copy (MdlFile's one slot) counts for a node only when it was made here for that node
// (owner kOwner, list kView, row its F_NODEID): another node's or another list's copy is never
// uploaded as this node's file.
#pragma once

#include "recordcontroller.h"

#include "docbundle/tdocbundlenode.h"

#include <functional>
#include <memory>

class QWidget;

namespace qv::files {
class MdlFile;
class FileEditSession;
}

namespace qv::attachments {

// What the controller tells its owner; CombNode is the controller's CombSelectNode, which the owner
// may set again.
class ClsNodeFileListener {
public:
    virtual ~ClsNodeFileListener() = default;
    // Another node is selected (a move in the list, a saved row, the root opened).
    virtual void CombSelectNodeChange(std::shared_ptr<docbundle::TDocBundleNode>& CombNode) { (void)CombNode; }
    // A changed node was written, inside the save's transaction before its commit.
    virtual void CombSelectNodeSaved(std::shared_ptr<docbundle::TDocBundleNode>& CombNode) { (void)CombNode; }
    // The list asks for its rows again; the owner reloads it (MyOpenRecordset).
    virtual void CombSelectNodeRefresh(std::shared_ptr<docbundle::TDocBundleNode>& CombNode) { (void)CombNode; }
};

class ClsNodeFile : public records::RecordController {
public:
    static inline const QString kOwner = QStringLiteral("ClsNodeFile");
    static inline const QString kView = QStringLiteral("NodeFile");
    enum HostType : qint32 { HostContract = 1, HostProposal = 2 };
    // OpenFile's and OpenRootFile's answers.
    enum OpenAnswer : qint16 { Opened = 0, InUse = 1, OpenFailed = 2 };

    // Opens fileName in the Word merge-field panel, offering the merge objects that condition
    // selects: 0 open, -1 failed (reported by it).
    using MergeFieldsOpener = std::function<qint32(const QString& condition, const QString& fileName)>;

    ClsNodeFile();
    ~ClsNodeFile() override;

    // The selected node; none for no selection.
    std::shared_ptr<docbundle::TDocBundleNode> CombSelectNode;
    // The list of the selected node's level.
    datasource::ClsRecordset& NodeFiles;

    void setListener(ClsNodeFileListener* listener) { m_listener = listener; }
    // The file store the files go through (default: the client's).
    void setFileStore(files::MdlFile* store) { m_store = store; }
    // The window the transfers and the opened files belong to (not owned).
    void setMainForm(QWidget* form) { m_mainForm = form; }
    // The merge-field panel a .docx leaf opens in (default: the client's, openNodeMergeFields).
    void setMergeFieldsOpener(MergeFieldsOpener opener) { m_mergeOpener = std::move(opener); }

    // Closes the list and the rows last read; open state 0.
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }
    // Reads the level of CombSelectNode (the first time the field definitions as well; open state 3)
    // and lands on the node's row. 0, or -1 when it failed or no node is selected (the list empty).
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> OpenMode = std::nullopt) override;
    // An empty list (its columns from VW_CDNODE, no row) that takes no changes of existing rows.
    void ClearDatasource();
    // Opens the selected leaf's file, or for a folder the root's document. 0 opened (also: a .docx
    // of a host other than 1 and 2, nothing opened), 1 its working copy is held by its program
    // (reported), 2 failed (reported; a copy made for it removed).
    [[nodiscard]] qint16 OpenFile(qint32 HostType);
    // Selects the tree's root and opens its generated document: 0, 1 or 2 as OpenFile; 2 with text
    // 311 when the root has no generated file.
    [[nodiscard]] qint16 OpenRootFile();
    // The root of the tree that holds CombSubNode; none for none.
    [[nodiscard]] static std::shared_ptr<docbundle::TDocBundleNode>
    GetCombRootNode(const std::shared_ptr<docbundle::TDocBundleNode>& CombSubNode);

    // The save of the current row by its edit status: 0 saved, 1 failed (the edit stays), 2 refused
    // by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveNodeFilesToDB();

protected:
    // The rows come from the level's own select (below), never from a list id.
    void fetchRows(const QString&, const QString&) override {}

private:
    class Events;
    friend class Events;
    [[nodiscard]] files::MdlFile& store() const;
    [[nodiscard]] QString rowKey();
    // Whether the working copy is the one made here for the node keyed key.
    [[nodiscard]] bool holdsCopyOf(const QString& key) const;
    // Whether the working copy was made here (for any node).
    [[nodiscard]] bool holdsOwnCopy() const;
    // The copy made here goes (asking while its program holds it).
    void dropOwnCopy();
    // The same for the copy of the node keyed key alone: a save, undo or deletion of one row never
    // takes another node's copy, whose edits its own row saves.
    void dropCopyOf(const QString& key);
    // True when the current row's working copy is held by its program (reported).
    [[nodiscard]] bool rowCopyInUse();
    void readLevel();
    void followList();
    void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel);
    void deleteRecordBefore(bool& cancel);
    void raise(void (ClsNodeFileListener::*event)(std::shared_ptr<docbundle::TDocBundleNode>&));
    [[nodiscard]] bool allowsChanges();
    void markChanged(const QString& key);
    // The working copy for the node keyed key: reused when it is that node's, else a fresh name
    // downloaded from fileId. 0 with path (fresh: made now), 1 in use, 2 failed.
    [[nodiscard]] qint16 workingCopy(const QString& key, const QString& fileId, const QString& name,
                                     const QString& type, QString& path, bool& fresh);
    // Hands path to the desktop's program with an edit session that marks the node's row changed.
    [[nodiscard]] bool openInProgram(const QString& path, const QString& key);
    // The failure of an opening (reported by the routine that failed): the fresh copy removed.
    qint16 openFailed(const QString& fresh);

    datasource::ClsRecordset m_list;
    std::unique_ptr<Events> m_events;
    ClsNodeFileListener* m_listener = nullptr;
    files::MdlFile* m_store = nullptr;
    QWidget* m_mainForm = nullptr;
    MergeFieldsOpener m_mergeOpener;
    // The selected node's id as MyOpenRecordset found it.
    QString m_selectedId;
    // The row a deletion takes, between its events.
    QString m_deletingKey;
    // Set while MyOpenRecordset loads and lands the list.
    bool m_opening = false;
    // The watch of a .docx opened in the merge panel, which marks its row changed.
    std::unique_ptr<files::FileEditSession> m_panelSession;
    // The edit sessions' way back to this controller; gone with it.
    std::shared_ptr<ClsNodeFile*> m_self;
};

} // namespace qv::attachments
