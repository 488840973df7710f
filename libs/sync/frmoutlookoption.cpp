// The accounts are worked on as a list until OK, so Cancel (or No to the question) leaves the
// registry as it was. A new default store is opened before it is written as the default: a store
// that cannot be opened stays no one's default.
#include "frmoutlookoption.h"

#include "captionfit.h"
#include "clssynoutlook.h"
#include "folderstore.h"
#include "mdlconfigprocess.h"
#include "serverkindpage.h"
#include "messageboxport.h"
#include "syncdialogs.h"
#include "synctexts.h"
#include "twipsscale.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

namespace qv::sync {

namespace {

std::shared_ptr<StoreFolderDialog>& folderDialog()
{
    static std::shared_ptr<StoreFolderDialog> s_dialog;
    return s_dialog;
}

void showBox(const QString& text, ui::MessageIcon icon)
{
    ui::MessageBoxRequest request;
    request.text = text;
    request.icon = icon;
    (void)ui::messageBoxPort()->show(request);
}

void fixedDialog(QDialog* dialog, int widthTwips, int heightTwips)
{
    ApplyFont(dialog);
    ui::fitCaptions(dialog);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(dialog);
    dialog->setFixedSize(std::max(scale.toPixelsX(widthTwips), dialog->childrenRect().right() + 8),
                         std::max(scale.toPixelsY(heightTwips), dialog->childrenRect().bottom() + 8));
}

} // namespace

QString QtStoreFolderDialog::getExistingDirectory(QWidget* parent, const QString& caption, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

void setStoreFolderDialog(std::shared_ptr<StoreFolderDialog> dialog)
{
    folderDialog() = std::move(dialog);
}

StoreFolderDialog& storeFolderDialog()
{
    if (!folderDialog()) folderDialog() = std::make_shared<QtStoreFolderDialog>();
    return *folderDialog();
}

// ---- the folder kind

FolderKindPage::FolderKindPage(QWidget* parent) : StoreKindPage(parent)
{
    setObjectName(QStringLiteral("FolderKindPage"));
    lblFolder = new QLabel(syncText(1075), this);
    PlaceTwips(lblFolder, 0, 45, 1100, 255);
    txtFolder = new QLineEdit(this);
    txtFolder->setObjectName(QStringLiteral("txtFolder"));
    PlaceTwips(txtFolder, 1140, 0, 3000, 300);
    cmdBrowse = new QPushButton(syncText(1027), this);
    PlaceTwips(cmdBrowse, 4260, 0, 1185, 330);
    lblCollections = new QLabel(syncText(1076), this);
    PlaceTwips(lblCollections, 0, 450, 3000, 255);
    lstCollections = new QListWidget(this);
    lstCollections->setObjectName(QStringLiteral("lstCollections"));
    PlaceTwips(lstCollections, 0, 735, 5445, 1200);
    lblFolder->setBuddy(txtFolder);
    connect(cmdBrowse, &QPushButton::clicked, this, &FolderKindPage::cmdBrowse_Click);
    connect(txtFolder, &QLineEdit::editingFinished, this, [this] { setFolder(txtFolder->text()); });
}

QString FolderKindPage::caption() const
{
    return syncText(1077);
}

void FolderKindPage::cmdBrowse_Click()
{
    const QString start = txtFolder->text().isEmpty() ? QDir::homePath() : txtFolder->text();
    const QString chosen = storeFolderDialog().getExistingDirectory(window(), syncText(1082), start);
    if (!chosen.isEmpty()) setFolder(chosen);
}

void FolderKindPage::setFolder(const QString& folder)
{
    if (txtFolder->text() != folder) txtFolder->setText(folder);
    lstCollections->clear();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return;
    }
    FolderStore store(folder);
    QList<StoreCollection> collections;
    QString error;
    if (!store.collections(&collections, &error)) {
        return;
    }
    for (const StoreCollection& c : collections) {
        new QListWidgetItem(syncPicture(pictureOfKinds(c.kinds)), c.name, lstCollections);
    }
}

bool FolderKindPage::makeAccount(const QString& name, StoreAccount* out, QString* error)
{
    const QString folder = txtFolder->text().trimmed();
    if (folder.isEmpty()) {
        *error = syncText(1080);
        return false;
    }
    if (!QFileInfo(folder).isDir()) {
        *error = syncText(1081, {folder});
        return false;
    }
    *out = StoreAccount{name, kind(), QDir(folder).absolutePath(), QString()};
    return true;
}

// ---- the Add dialog

QList<StoreKindPage*> FrmStoreAccountAdd::makePages(QWidget* parent)
{
    // One line per kind of store account.
    return {new FolderKindPage(parent), new ServerKindPage(parent)};
}

FrmStoreAccountAdd::FrmStoreAccountAdd(QStringList taken, QWidget* parent) : QDialog(parent), m_taken(std::move(taken))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("FrmStoreAccountAdd"));
    setWindowTitle(syncText(1072));
    lblName = new QLabel(syncText(1073), this);
    PlaceTwips(lblName, 120, 165, 1100, 255);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    PlaceTwips(txtName, 1260, 120, 3000, 300);
    lblKind = new QLabel(syncText(1074), this);
    PlaceTwips(lblKind, 120, 555, 1100, 255);
    cmbKind = new QComboBox(this);
    cmbKind->setObjectName(QStringLiteral("cmbKind"));
    PlaceTwips(cmbKind, 1260, 510, 3000, 315);
    lblName->setBuddy(txtName);
    lblKind->setBuddy(cmbKind);
    pages = new QStackedWidget(this);
    PlaceTwips(pages, 120, 960, 5445, 1950);
    for (StoreKindPage* p : makePages(pages)) {
        pages->addWidget(p);
        cmbKind->addItem(p->caption(), p->kind());
    }
    connect(cmbKind, &QComboBox::currentIndexChanged, pages, &QStackedWidget::setCurrentIndex);
    CmdOk = new QPushButton(syncText(1001), this);
    CmdOk->setDefault(true);
    PlaceTwips(CmdOk, 3060, 3060, 1185, 330);
    cmdCancel = new QPushButton(syncText(1002), this);
    PlaceTwips(cmdCancel, 4380, 3060, 1185, 330);
    connect(CmdOk, &QPushButton::clicked, this, &FrmStoreAccountAdd::CmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    fixedDialog(this, 5790, 3570);
}

StoreKindPage* FrmStoreAccountAdd::page(const QString& kind) const
{
    for (int i = 0; i < pages->count(); ++i) {
        auto* p = static_cast<StoreKindPage*>(pages->widget(i));
        if (p->kind() == kind) return p;
    }
    return nullptr;
}

void FrmStoreAccountAdd::CmdOk_Click()
{
    const QString name = txtName->text().trimmed();
    QString error;
    bool nameRefused = true;
    if (name.isEmpty()) {
        error = syncText(1078);
    } else if (!SyncStores::isAccountName(name)) {
        error = syncText(1085);
    } else if (std::any_of(m_taken.cbegin(), m_taken.cend(),
                           [&](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; })) {
        error = syncText(1079, {name});
    }
    auto* current = static_cast<StoreKindPage*>(pages->currentWidget());
    StoreAccount made;
    if (error.isEmpty() && current) {
        nameRefused = false;
        if (!current->makeAccount(name, &made, &error) && error.isEmpty()) error = syncText(1083, {name});
    }
    if (!error.isEmpty()) {
        showBox(error, ui::MessageIcon::Warning);
        if (nameRefused) {
            txtName->setFocus();
        } else {
            current->setFocus();
        }
        return;
    }
    m_account = made;
    accept();
}

// ---- the store accounts

FrmOutLookOption::FrmOutLookOption(QWidget* parent, SyncStores stores) : QDialog(parent), m_stores(std::move(stores))
{
    build();
    (void)LoadProfiles();
    m_OldProfile = CmbProfile->currentText();
    placeBeside(this, parent);
}

void FrmOutLookOption::build()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("FrmOutLookOption"));
    lblPrompt = new QLabel(this);
    lblPrompt->setWordWrap(true);
    lblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(lblPrompt, 120, 120, 5160, 600);
    Frame1 = new QGroupBox(this);
    PlaceTwips(Frame1, 120, 780, 5160, 1140);
    Label2 = new QLabel(Frame1);
    PlaceTwips(Label2, 180, 330, 1500, 255);
    CmbProfile = new QComboBox(Frame1);
    CmbProfile->setObjectName(QStringLiteral("CmbProfile"));
    PlaceTwips(CmbProfile, 1740, 285, 3240, 315);
    Label2->setBuddy(CmbProfile);
    cmdAdd = new QPushButton(Frame1);
    PlaceTwips(cmdAdd, 2475, 705, 1185, 330);
    cmdRemove = new QPushButton(Frame1);
    PlaceTwips(cmdRemove, 3795, 705, 1185, 330);
    cmdOk = new QPushButton(this);
    cmdOk->setDefault(true);
    PlaceTwips(cmdOk, 2775, 2040, 1185, 330);
    cmdCancel = new QPushButton(this);
    PlaceTwips(cmdCancel, 4095, 2040, 1185, 330);
    // The title stays the design's in both languages.
    setWindowTitle(QString::fromUtf8("\xE9\x80\x89\xE9\xA1\xB9")); // 选项
    SetCaptions();
    fixedDialog(this, 5520, 2550);
    connect(cmdAdd, &QPushButton::clicked, this, &FrmOutLookOption::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &FrmOutLookOption::cmdRemove_Click);
    connect(cmdOk, &QPushButton::clicked, this, &FrmOutLookOption::CmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmOutLookOption::cmdCancel_Click);
}

void FrmOutLookOption::SetCaptions()
{
    lblPrompt->setText(syncText(1030));
    Frame1->setTitle(syncText(1031));
    Label2->setText(syncText(1032));
    cmdAdd->setText(syncText(1071));
    cmdRemove->setText(syncText(1063));
    cmdOk->setText(syncText(1001));
    cmdCancel->setText(syncText(1002));
}

qint16 FrmOutLookOption::LoadProfiles()
{
    CmbProfile->clear();
    m_accounts.clear();
    QString error;
    QString name;
    if (!m_stores.accounts(&m_accounts, &error) || !m_stores.defaultName(&name, &error)) {
        showBox(error, ui::MessageIcon::Critical);
        return -1;
    }
    for (const StoreAccount& a : m_accounts) CmbProfile->addItem(syncPicture(QStringLiteral("outlook")), a.name);
    // A default that names no account shows no store.
    int shown = -1;
    for (int i = 0; i < m_accounts.size(); ++i) {
        if (m_accounts.at(i).name.compare(name, Qt::CaseInsensitive) == 0) shown = i;
    }
    CmbProfile->setCurrentIndex(shown);
    cmdRemove->setEnabled(CmbProfile->count() > 0);
    return 0;
}

void FrmOutLookOption::cmdAdd_Click()
{
    QStringList taken;
    for (const StoreAccount& a : m_accounts) taken << a.name;
    FrmStoreAccountAdd add(taken, this);
    placeBeside(&add, this);
    runSyncDialog(add);
    if (add.result() != QDialog::Accepted) {
        return;
    }
    m_accounts << add.account();
    m_added << add.account();
    m_removed.removeAll(add.account().name);
    CmbProfile->addItem(syncPicture(QStringLiteral("outlook")), add.account().name);
    // The account just added is the one the user means to use: shown, so OK offers it as the default.
    CmbProfile->setCurrentIndex(CmbProfile->count() - 1);
    cmdRemove->setEnabled(true);
}

void FrmOutLookOption::cmdRemove_Click()
{
    const int index = CmbProfile->currentIndex();
    if (index < 0) {
        return;
    }
    const QString name = CmbProfile->itemText(index);
    const auto sameName = [&](const StoreAccount& a) { return a.name.compare(name, Qt::CaseInsensitive) == 0; };
    const bool wasAdded = std::any_of(m_added.cbegin(), m_added.cend(), sameName);
    m_added.removeIf(sameName);
    m_accounts.removeIf(sameName);
    if (!wasAdded) m_removed << name;
    CmbProfile->removeItem(index);
    cmdRemove->setEnabled(CmbProfile->count() > 0);
}

void FrmOutLookOption::CmdOk_Click()
{
    const bool defaultChanged = CmbProfile->currentText() != m_OldProfile;
    if (!defaultChanged && m_added.isEmpty() && m_removed.isEmpty()) {
        accept();
        return;
    }
    if (defaultChanged) {
        ui::MessageBoxRequest request;
        request.text = syncText(1070);
        request.icon = ui::MessageIcon::Question;
        request.buttons = ui::MessageButtons::YesNo;
        if (ui::messageBoxPort()->show(request) != ui::MessageAnswer::Yes) {
            reject();
            return;
        }
    }
    SyncWaitCursor wait;
    (void)apply();
    accept();
}

bool FrmOutLookOption::apply()
{
    QString error;
    bool ok = true;
    for (const QString& name : m_removed) ok = m_stores.remove(name, &error) && ok;
    for (const StoreAccount& a : m_added) ok = m_stores.save(a, &error) && ok;
    if (!ok) showBox(syncText(1083, {error}), ui::MessageIcon::Critical);
    const QString chosen = CmbProfile->currentText().trimmed();
    if (CmbProfile->currentText() != m_OldProfile) {
        const auto it = std::find_if(m_accounts.cbegin(), m_accounts.cend(),
                                     [&](const StoreAccount& a) { return a.name.trimmed() == chosen; });
        if (it == m_accounts.cend()) {
            // No store left: none is the default, and the next start makes the local one again.
            synState().SynStore.reset();
            ok = m_stores.setDefault(QString(), &error) && ok;
        } else if (std::unique_ptr<ItemStore> store = SyncStores::open(*it, &error)) {
            if (m_stores.setDefault(chosen, &error)) {
                synState().SynStore = std::move(store);
            } else {
                showBox(syncText(1083, {error}), ui::MessageIcon::Critical);
                ok = false;
            }
        } else {
            showBox(syncText(1084, {chosen, error}), ui::MessageIcon::Critical);
            ok = false;
        }
    }
    PruneMissingFolders(m_stores);
    return ok;
}

void FrmOutLookOption::cmdCancel_Click()
{
    reject();
}

} // namespace qv::sync
