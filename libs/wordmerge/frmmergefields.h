// FrmMergeFields: the merge-field editor window. Beside the tree of the catalogue's merge objects
// and groups it shows the template (TemplatePreview), where a click puts the insertion point; a
// field goes in by double-click or "Insert Merge Field", a "Grid" or "List" group by "Insert Merge
// Group" (not again while its bookmark is in the template), and clicking a field of a "Grid" group
// chooses whether it becomes a table column. Every insertion is saved at once; "Open in Word
// Processor" hands the file to the desktop's program, and a change saved there is read again (file
// watcher and content hash) and never written over. Closing the window closes the template: the
// unload events follow.
//
// Events go to one listener in the system's order; the window raises ChildFormLoad, and on
// closing ChildFormUnloadBefore, ChildFormUnload and ChildFormUnloadAfter.
#pragma once

#include "clsmergetree.h"
#include "mdlwordprocess.h"
#include "templatefile.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv::wordmerge {

class FileWatch;
class TemplatePreview;

// The window's events, numbered 1 to 6 in this order.
class FrmMergeFieldsListener {
public:
    virtual ~FrmMergeFieldsListener() = default;
    virtual void ChildFormLoadBefore(bool& Cancel) { (void)Cancel; }
    virtual void ChildFormLoad(bool Success) { (void)Success; }
    virtual void ChildFormLoadAfter() {}
    virtual void ChildFormUnloadBefore(bool& Cancel) { (void)Cancel; }
    virtual void ChildFormUnload(bool Success) { (void)Success; }
    virtual void ChildFormUnloadAfter() {}
};

class FrmMergeFields : public QWidget {
    Q_OBJECT
public:
    explicit FrmMergeFields(QWidget* parent = nullptr);
    ~FrmMergeFields() override;

    // Set before Load.
    QString PathFileName;
    std::shared_ptr<ClsMergeTree> Merge_MergeTree;

    // Events go here (nullptr: to no one).
    void setListener(FrmMergeFieldsListener* listener) { m_listener = listener; }

    // Form_Load: captions by language, the tree, the template; raises ChildFormLoad with whether
    // all of it worked (the window then holds the document).
    void Load();
    // Closes the template and unloads the window (events 4, 5, 6); nothing when not loaded.
    void Unload();
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    // The template's document while the window holds it; nullptr otherwise.
    [[nodiscard]] WordDoc document() const { return m_file.document(); }

    // The controls, for the program and its tests.
    [[nodiscard]] QTreeWidget* tvMergeFields() const { return m_tree; }
    [[nodiscard]] QMenu* MergeField() const { return m_menu; }
    [[nodiscard]] QAction* mnu_InsertField() const { return m_insertField; }
    [[nodiscard]] QAction* mnu_InsertGroupFields() const { return m_insertGroup; }
    [[nodiscard]] TemplatePreview* preview() const { return m_preview; }
    [[nodiscard]] QPushButton* openButton() const { return m_open; }
    // The tree node of a key; nullptr when there is none.
    [[nodiscard]] QTreeWidgetItem* node(const QString& key) const;
    // The key of a node's picture ("nodechild", ...).
    [[nodiscard]] static QString imageKey(const QTreeWidgetItem* node);

    // Reads the template again when another program changed it; true when it did.
    bool reloadIfChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLanguageCaptions();
    void SetControlsFont(const QString& fontName, int size);
    [[nodiscard]] bool DisplayMergeFieldList();
    [[nodiscard]] bool InsertMergeField();
    void InsertGroupFields();
    void NodeClick(QTreeWidgetItem* node);
    void MouseDown(Qt::MouseButton button, const QPoint& point);
    void collapseAll();
    void setImage(QTreeWidgetItem* node, const QString& key);
    // Before an insertion: false (and a message) when the template changed outside and was read again.
    [[nodiscard]] bool templateIsCurrent();
    // After an insertion: saves it; false after a reported failure.
    bool saveInsertion(const QString& procName);
    void watchFile();
    void templateChanged();

    FrmMergeFieldsListener* m_listener = nullptr;
    TemplateFile m_file;
    bool m_loaded = false;
    QTreeWidgetItem* m_SelectedNode = nullptr;
    QTreeWidget* m_tree = nullptr;
    TemplatePreview* m_preview = nullptr;
    QPushButton* m_open = nullptr;
    QLabel* m_status = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_insertField = nullptr;
    QAction* m_insertGroup = nullptr;
    std::unique_ptr<FileWatch> m_watch;
};

} // namespace qv::wordmerge
