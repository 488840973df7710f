// FrmSynContent, the store chooser: the store accounts as a tree with their collections below them;
// only a collection that holds items of the edited type's kind (contacts, tasks or events) or is
// still empty can be added to the picked list, which keeps one default. OK replaces the user's rows
// of the type in T_POutlookSyncFolder in one transaction and hands the choice back through
// SynEditParam.OutlookFolder and DefaultFolder; Cancel writes nothing.
//
// A node is identified by "store\collection id", so two collections of one name in one store are
// told apart. The path an entry stores is "store\name", or "store\id" when the store holds another
// collection of that name (ResolveOutlookFolder takes an id before a name).
#pragma once

#include "syncstores.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv::sync {

class FrmSynContent : public QDialog {
    Q_OBJECT
public:
    // itemText: the text of the item type highlighted in the configure dialog (the title names it).
    explicit FrmSynContent(const QString& itemText, QWidget* parent = nullptr, SyncStores stores = SyncStores());

    // The tree, rebuilt at every activation.
    void FillFolderTree();
    void tvOlFolder_NodeClick(QTreeWidgetItem* Node);
    void cmdAdd_Click();
    void lvSelItems_ItemClick(QListWidgetItem* Item);
    void cmdDefault_Click();
    void cmdRemove_Click();
    void CmdOk_Click();
    void cmdCancel_Click();

    // The node of a path ("store\collection id"), for callers that pick one as the user would.
    [[nodiscard]] QTreeWidgetItem* node(const QString& id) const;
    // The picked entries' texts in list order, and the default's ("" for none).
    [[nodiscard]] QStringList entries() const;
    [[nodiscard]] QString defaultEntry() const;

    QLabel* lblSelFolders = nullptr;
    QTreeWidget* tvOlFolder = nullptr;
    QPushButton* cmdAdd = nullptr;
    QLabel* lblSelItem = nullptr;
    QListWidget* lvSelItems = nullptr;
    QPushButton* cmdDefault = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* CmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void build(const QString& itemText);
    void loadRows();
    bool IsFolderListed(const QString& text) const;
    void markDefault(QListWidgetItem* entry, bool isDefault);
    [[nodiscard]] bool isDefault(const QListWidgetItem* entry) const;

    SyncStores m_stores;
    qint32 m_code = 0;
    QTreeWidgetItem* m_node = nullptr;
    QListWidgetItem* m_entry = nullptr;
    bool m_filling = false;
};

} // namespace qv::sync
