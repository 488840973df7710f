// FrmDocumentTree: the combined document of the current proposal or contract in a window of its
// own: the sections in their order under the document's root, and the commands New from Template,
// Add File, Replace File, Rename, Delete, Up, Down and Merge. Every file goes through the transfer
// progress window over this window; Merge runs under the merge wait window (Cancel stops it between
// files), saves the joined .docx in the user's documents folder and opens it in the desktop's word
// processor. An approved (locked) document opens read-only: only Merge and Close are enabled.
// The questions it asks (a file, a template, a name, a deletion) and the opening go
// through replaceable functions, so that tests answer them without a box.
#pragma once

#include "documenttree.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::proposals {

class FrmDocumentTree : public QWidget {
    Q_OBJECT
public:
    struct Askers {
        // A local file to add or to put in (empty: cancelled).
        std::function<QString(QWidget* parent, const QString& title)> file;
        // One of the templates' names, asked with the label of their kind (nullopt: cancelled).
        std::function<std::optional<int>(QWidget* parent, const QString& label, const QStringList& names)> pickTemplate;
        // A new name (nullopt: cancelled).
        std::function<std::optional<QString>(QWidget* parent, const QString& current)> name;
        // Whether to go ahead (a deletion, a tree replaced by a template's).
        std::function<bool(QWidget* parent, const QString& question)> confirm;
        // Opens the merged document (true: opened).
        std::function<bool(const QString& path)> open;
        // Tells the user something (an error or where the document was saved).
        std::function<void(QWidget* parent, const QString& message, bool error)> tell;
    };
    // The boxes and the desktop's programs; replaced, tests answer without a box.
    static void setAskers(Askers askers);
    [[nodiscard]] static Askers defaultAskers();

    // table/key: the documents' table (TBLPROPOSAL / F_PPSID); name is shown in the title and names
    // the merged file.
    FrmDocumentTree(const QString& table, const QString& key, const QString& documentId, const QString& name,
                    QWidget* parent = nullptr);
    ~FrmDocumentTree() override;
    // The window over the current record of ds (a document or a template of table, keyed by key,
    // titled by nameField), shown; the record is saved first, since the tree hangs on the stored row.
    // Null when there is no row or it is not saved.
    static FrmDocumentTree* openOnStored(datasource::ClsRecordset& ds, const QString& table, const QString& key,
                                         const QString& nameField);

    [[nodiscard]] DocumentTree& tree() { return m_tree; }
    [[nodiscard]] QTreeView* treeView() const { return m_view; }
    // The folder merged documents are saved in (default: the user's documents folder).
    static void setMergeFolder(const QString& folder);
    [[nodiscard]] const QString& lastMerged() const { return m_lastMerged; }

    // The commands (the buttons call them).
    void newFromTemplate();
    void addFile();
    void replaceFile();
    void renameSection();
    void deleteSection();
    void moveSection(int delta);
    void merge();
    // Selects the section at place (0-based); false when there is none.
    bool selectSection(int place);

private:
    void reload(const DocumentTree::Node& keep = {});
    [[nodiscard]] DocumentTree::Node current() const;
    bool report(const Status& status);
    // An approved (locked) document: true after telling why, so that no command asks first.
    bool refusesLocked();

    DocumentTree m_tree;
    QString m_name;
    QTreeView* m_view = nullptr;
    QStandardItemModel* m_model = nullptr;
    QLabel* m_status = nullptr;
    QString m_lastMerged;
    // Whether the document was approved and locked when the window opened: the changing commands
    // are disabled from the start and the status line says why.
    bool m_locked = false;
};

} // namespace qv::proposals
