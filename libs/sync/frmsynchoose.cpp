// The store's entry stands where the design named the mail program; the code it stores as the other
// side stays "Outlook", which the settings table and the transfers know.
#include "frmsynchoose.h"

#include "captionfit.h"
#include "frmoutlookoption.h"
#include "frmsyncontent.h"
#include "mdlconfigprocess.h"
#include "syncdialogs.h"
#include "synctexts.h"
#include "twipsscale.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace qv::sync {

namespace {

// Edits the other side and the direction of a transfer as pending values. Form_Load copies them
// from SynEditParam into members and must succeed before the dialog is shown; list and radio
// clicks then change only those members, and CmdOk_Click copies them back. The folder box is only
// a view, redrawn from SynEditParam by Form_Activate. Browse and Option run further dialogs that
// work on the same SynEditParam directly, so the box is refreshed after each of them and on every
// window activation.
const QString kStoreSource = QStringLiteral("Outlook");

} // namespace

FrmSynChoose::FrmSynChoose(const QString& itemText, QWidget* parent) : QDialog(parent), m_itemText(itemText)
{
    build();
    placeBeside(this, parent);
}

// Order matters here: font and captions come before fitCaptions, which needs the final texts, and
// the fixed size comes after it, since widened controls enlarge childrenRect. The signals are
// connected last, so filling the list runs no handler on a half-built dialog.
void FrmSynChoose::build()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("FrmSynChoose"));
    lblChooseExplain = new QLabel(this);
    lblChooseExplain->setWordWrap(true);
    lblChooseExplain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(lblChooseExplain, 120, 120, 5640, 600);
    lblAvail = new QLabel(this);
    PlaceTwips(lblAvail, 120, 780, 2400, 255);
    lstTran = new QListWidget(this);
    lstTran->setObjectName(QStringLiteral("lstTran"));
    PlaceTwips(lstTran, 120, 1050, 2400, 1300);
    lblAvail->setBuddy(lstTran);
    frmOperation = new QGroupBox(this);
    PlaceTwips(frmOperation, 2700, 780, 3060, 1570);
    auto* group = new QButtonGroup(this);
    for (int i = 1; i <= 3; ++i) {
        OptSynType[i] = new QRadioButton(frmOperation);
        PlaceTwips(OptSynType[i], 240, 330 * i, 2640, 285);
        // The button id is the direction itself, 1 to 3, so idClicked hands OptSynType_Click a
        // value that needs no mapping.
        group->addButton(OptSynType[i], i);
    }
    lblFolder = new QLabel(this);
    PlaceTwips(lblFolder, 120, 2520, 2400, 255);
    txtFolder = new QLineEdit(this);
    txtFolder->setObjectName(QStringLiteral("txtFolder"));
    // Only code fills this box; the user changes the folder through Browse.
    txtFolder->setEnabled(false);
    PlaceTwips(txtFolder, 120, 2790, 4320, 315);
    cmdBrowse = new QPushButton(this);
    PlaceTwips(cmdBrowse, 4575, 2775, 1185, 330);
    cmdOption = new QPushButton(this);
    PlaceTwips(cmdOption, 120, 3420, 1185, 330);
    CmdOk = new QPushButton(this);
    CmdOk->setDefault(true);
    PlaceTwips(CmdOk, 3255, 3420, 1185, 330);
    cmdCancel = new QPushButton(this);
    PlaceTwips(cmdCancel, 4575, 3420, 1185, 330);
    // The caption stays the design's in both languages.
    setWindowTitle(QString::fromUtf8("\xE9\x80\x89\xE6\x8B\xA9\xE4\xBC\xA0\xE8\xBE\x93")); // 选择传输
    ApplyFont(this);
    SetCaptions();
    new QListWidgetItem(syncText(1057), lstTran);
    new QListWidgetItem(syncPicture(QStringLiteral("outlook")), syncText(1058), lstTran);
    ui::fitCaptions(this);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    // The design size is the lower bound; the window grows only when a widened caption reaches
    // further. At 96 dpi, 6000 twips are 400 pixels, and the rightmost button ends near 384, so
    // unwidened captions leave the 400.
    setFixedSize(std::max(scale.toPixelsX(6000), childrenRect().right() + 8),
                 std::max(scale.toPixelsY(3930), childrenRect().bottom() + 8));

    connect(lstTran, &QListWidget::currentRowChanged, this, [this](int) { lstTran_Click(); });
    connect(group, &QButtonGroup::idClicked, this, &FrmSynChoose::OptSynType_Click);
    connect(CmdOk, &QPushButton::clicked, this, &FrmSynChoose::CmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmSynChoose::cmdCancel_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &FrmSynChoose::cmdBrowse_Click);
    connect(cmdOption, &QPushButton::clicked, this, &FrmSynChoose::cmdOption_Click);
}

void FrmSynChoose::SetCaptions()
{
    lblChooseExplain->setText(syncText(1021));
    lblAvail->setText(syncText(1022));
    frmOperation->setTitle(syncText(1023));
    for (int i = 1; i <= 3; ++i) OptSynType[i]->setText(syncText(1023 + i));
    lblFolder->setText(syncText(1028));
    cmdBrowse->setText(syncText(1027));
    cmdOption->setText(syncText(1029));
    CmdOk->setText(syncText(1001));
    cmdCancel->setText(syncText(1002));
}

// Must run before the dialog is shown, as ShowChooser does: until then the pending direction is 0
// and no radio button is checked.
bool FrmSynChoose::Form_Load()
{
    SynParameter& edit = SynEditParam();
    m_TransType = edit.TransType;
    m_TransTypePic = edit.TransTypePic;
    m_TransSource = edit.TransSource;
    // Slot 0 of OptSynType is null and the array ends at 3, so any other direction must stop here,
    // before it is used as an index.
    if (m_TransType < 1 || m_TransType > 3) {
        return false;
    }
    // Checking a button from code does not emit idClicked, which is why the direction and its
    // picture were copied by hand above.
    OptSynType[m_TransType]->setChecked(true);
    // Comes before the row is selected, because lstTran_Click reads the folders from the same
    // SynParameter.
    LoadDefaultFolder(edit, edit.TransObject);
    {
        // Selecting at load runs the click as the user's would.
        const int row = edit.TransSource.isEmpty() ? 0 : 1;
        // setCurrentRow emits nothing when the row is already current, so the handler is called
        // directly in that case.
        if (lstTran->currentRow() == row) {
            lstTran_Click();
        } else {
            lstTran->setCurrentRow(row);
        }
    }
    Form_Activate();
    lstTran->setFocus();
    return true;
}

bool FrmSynChoose::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        Form_Activate();
    }
    return QDialog::event(event);
}

void FrmSynChoose::Form_Activate()
{
    // The pending side decides, so coming back to the dialog keeps what the list shows.
    txtFolder->setText(m_TransSource.isEmpty() ? QString() : SynEditParam().OutlookFolder);
}

// Changes the pending side and the box, not SynEditParam. With no current row (-1) both stay as
// they are.
void FrmSynChoose::lstTran_Click()
{
    const SynParameter& edit = SynEditParam();
    if (lstTran->currentRow() == 1) {
        txtFolder->setText(edit.OutlookFolder.isEmpty() ? edit.DefaultFolder : edit.OutlookFolder);
        m_TransSource = kStoreSource;
    } else if (lstTran->currentRow() == 0) {
        m_TransSource.clear();
        txtFolder->clear();
    }
}

void FrmSynChoose::OptSynType_Click(int Index)
{
    if (Index < 1 || Index > 3) {
        return;
    }
    // Lets a direct call from code move the radio button as well; setChecked does not emit
    // idClicked, so the handler is not entered again.
    OptSynType[Index]->setChecked(true);
    m_TransType = Index;
    m_TransTypePic = pictureOfDirection(Index);
}

void FrmSynChoose::CmdOk_Click()
{
    SynParameter& edit = SynEditParam();
    edit.TransSource = m_TransSource;
    edit.TransType = m_TransType;
    edit.TransTypePic = m_TransTypePic;
    // "<None>" leaves the source empty and so switches the transfer off, while the direction is
    // still kept: row 0 with Synchronize stores an empty source, type 3 and IsTrans false.
    edit.IsTrans = !m_TransSource.isEmpty();
    accept();
}

void FrmSynChoose::cmdCancel_Click()
{
    reject();
}

// Needs CheckOutlookProfile to answer exactly 0; any other answer opens nothing. The chooser's OK
// stores the folder in SynEditParam itself, so its result is not looked at, and Form_Activate
// shows the new folder unless "<None>" is pending.
void FrmSynChoose::cmdBrowse_Click()
{
    if (CheckOutlookProfile() != 0) {
        return;
    }
    {
        FrmSynContent chooser(m_itemText, this);
        runSyncDialog(chooser);
    }
    Form_Activate();
}

void FrmSynChoose::cmdOption_Click()
{
    if (CheckOutlookProfile() != 0) {
        return;
    }
    {
        FrmOutLookOption option(this);
        runSyncDialog(option);
        if (option.result() == QDialog::Accepted) {
            // The collections of a store that is gone may have been dropped.
            LoadDefaultFolder(SynEditParam(), SynEditParam().TransObject);
        }
    }
    Form_Activate();
}

void ShowChooser(const QString& itemText, QWidget* owner)
{
    FrmSynChoose chooser(itemText, owner);
    // Loading before the modal run means a refused direction never puts a window on the screen.
    if (!chooser.Form_Load()) {
        return;
    }
    runSyncDialog(chooser);
}

} // namespace qv::sync
