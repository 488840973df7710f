// Laid out in twips like the library's other windows, in the pop-up font the synchronisation uses.
#include "frmstorepassword.h"

#include "mdlconfigprocess.h"
#include "syncdialogs.h"
#include "synctexts.h"
#include "twipsscale.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv::sync {

FrmStorePassword::FrmStorePassword(const StoreAccount& account, QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("FrmStorePassword"));
    setWindowTitle(syncText(520));
    lblPrompt = new QLabel(syncText(521, {account.account, account.location}), this);
    lblPrompt->setWordWrap(true);
    PlaceTwips(lblPrompt, 180, 150, 4800, 600);
    txtPassword = new QLineEdit(this);
    txtPassword->setEchoMode(QLineEdit::Password);
    // Nothing typed here is offered to the desktop's input history or clipboard.
    txtPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    PlaceTwips(txtPassword, 180, 810, 4800, 315);
    cmdOK = new QPushButton(syncText(522), this);
    PlaceTwips(cmdOK, 2520, 1320, 1185, 360);
    cmdCancel = new QPushButton(syncText(523), this);
    PlaceTwips(cmdCancel, 3795, 1320, 1185, 360);
    cmdOK->setDefault(true);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    setFixedSize(scale.toPixelsX(5250), scale.toPixelsY(1900));
    ApplyFont(this);
    connect(cmdOK, &QPushButton::clicked, this, &FrmStorePassword::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmStorePassword::cmdCancel_Click);
    txtPassword->setFocus();
}

QString FrmStorePassword::password() const
{
    return txtPassword->text();
}

void FrmStorePassword::cmdOK_Click()
{
    m_accepted = true;
    accept();
}

void FrmStorePassword::cmdCancel_Click()
{
    m_accepted = false;
    reject();
}

bool AskStorePassword(const StoreAccount& account, QString* password, QWidget* owner)
{
    FrmStorePassword dialog(account, owner ? owner : QApplication::activeWindow());
    runSyncDialog(dialog);
    if (!dialog.accepted()) return false;
    *password = dialog.password();
    return true;
}

} // namespace qv::sync
