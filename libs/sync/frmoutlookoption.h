// FrmOutLookOption, the store accounts: the user's store accounts in a drop-down list with the
// default shown, Add (a name, a kind and what the kind needs) and Remove (the account alone, never
// its files). OK with another store chosen asks first, then makes it the default, opens it as the
// library's SynStore and drops the user's chosen collections of stores that are gone; nothing is
// written before OK, and Cancel writes nothing. No password is kept by any kind of account here.
#pragma once

#include "storekindpage.h"
#include "syncstores.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace qv::sync {

// The folder a folder store keeps, chosen as the file store's open dialog is: tests answer it.
class StoreFolderDialog {
public:
    virtual ~StoreFolderDialog() = default;
    // The chosen folder, or an empty text when the user cancelled.
    [[nodiscard]] virtual QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& start) = 0;
};
// QFileDialog choosing a folder.
class QtStoreFolderDialog final : public StoreFolderDialog {
public:
    [[nodiscard]] QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& start) override;
};
// The dialog in use (QtStoreFolderDialog unless set); none restores it.
void setStoreFolderDialog(std::shared_ptr<StoreFolderDialog> dialog);
[[nodiscard]] StoreFolderDialog& storeFolderDialog();

// A folder store: the folder (Browse through storeFolderDialog(), or typed) and the collections a
// vdir there already holds; an empty folder lists none.
class FolderKindPage final : public StoreKindPage {
    Q_OBJECT
public:
    explicit FolderKindPage(QWidget* parent = nullptr);
    [[nodiscard]] QString kind() const override { return QStringLiteral("folder"); }
    [[nodiscard]] QString caption() const override;
    [[nodiscard]] bool makeAccount(const QString& name, StoreAccount* out, QString* error) override;

    void cmdBrowse_Click();
    // Shows folder and lists its collections.
    void setFolder(const QString& folder);

    QLabel* lblFolder = nullptr;
    QLineEdit* txtFolder = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLabel* lblCollections = nullptr;
    QListWidget* lstCollections = nullptr;
};

class FrmStoreAccountAdd : public QDialog {
    Q_OBJECT
public:
    // taken: the names of the accounts there are (no second account of one name, letter case ignored).
    explicit FrmStoreAccountAdd(QStringList taken, QWidget* parent = nullptr);

    // The pages of the kinds offered, in the order of the kind box.
    [[nodiscard]] static QList<StoreKindPage*> makePages(QWidget* parent);

    void CmdOk_Click();
    [[nodiscard]] const StoreAccount& account() const { return m_account; }
    [[nodiscard]] StoreKindPage* page(const QString& kind) const;

    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblKind = nullptr;
    QComboBox* cmbKind = nullptr;
    QStackedWidget* pages = nullptr;
    QPushButton* CmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    QStringList m_taken;
    StoreAccount m_account;
};

class FrmOutLookOption : public QDialog {
    Q_OBJECT
public:
    explicit FrmOutLookOption(QWidget* parent = nullptr, SyncStores stores = SyncStores());

    // Fills the list and shows the default; 0 or -1 (a box says why).
    qint16 LoadProfiles();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void CmdOk_Click();
    void cmdCancel_Click();

    QLabel* lblPrompt = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* CmbProfile = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void build();
    void SetCaptions();
    [[nodiscard]] bool apply();

    SyncStores m_stores;
    QString m_OldProfile;
    QList<StoreAccount> m_accounts; // as they will be after OK
    QList<StoreAccount> m_added;
    QStringList m_removed;
};

} // namespace qv::sync
