// Sizes and places are the window's twips at the screen's dpi.
#include "frmlogin.h"

#include "dialogtexts.h"
#include "fontmap.h"
#include "passwordlimit.h"
#include "twipsscale.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv::dialogs {

// The constructor builds the window and wires both buttons; the outcome lives in a password and a
// cancelled flag that the caller reads after the dialog closes. The flag starts out true, so
// closing a fresh dialog by its frame needs no code here. Return takes the same path as a click on
// OK.
FrmLogin::FrmLogin(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    // Twips are 1/1440 inch: at 96 dpi, 15 to the pixel, this is 265 x 132 pixels.
    setFixedSize(scale.toPixels(QSize(3975, 1980)));
    setWindowTitle(DialogTexts::text(6));
    const QFont font = ui::mapFont(DialogTexts::fontName(), 9);

    m_label = new QLabel(DialogTexts::text(9), this);
    // Two lines, for a prompt that names a long login.
    m_label->setGeometry(scale.toPixels(QRect(240, 60, 3495, 400)));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_txtPwd = new QLineEdit(this);
    m_txtPwd->setGeometry(scale.toPixels(QRect(240, 480, 3495, 315)));
    m_cmdOK = new QPushButton(DialogTexts::text(600), this);
    m_cmdOK->setGeometry(scale.toPixels(QRect(720, 1080, 1215, 375)));
    m_cmdCancel = new QPushButton(DialogTexts::text(602), this);
    m_cmdCancel->setGeometry(scale.toPixels(QRect(2040, 1080, 1215, 375)));
    for (QWidget* w : {static_cast<QWidget*>(m_label), static_cast<QWidget*>(m_cmdOK), static_cast<QWidget*>(m_cmdCancel)})
        w->setFont(font);
    // Push buttons in a dialog are auto-default unless told otherwise, and Return would then press
    // a focused Cancel instead of reaching keyPressEvent.
    m_cmdOK->setAutoDefault(false);
    m_cmdCancel->setAutoDefault(false);
    applyPasswordLimit(m_txtPwd, m_cmdOK);
    setTabOrder(m_txtPwd, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdCancel);

    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        // The result is stored before accept() ends the dialog, so it is ready for whoever waits
        // on it. Blanks inside the password stay.
        m_password = m_txtPwd->text().trimmed();
        m_cancelled = false;
        accept();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        m_cancelled = true;
        reject();
    });
    m_txtPwd->setFocus();
}

void FrmLogin::setLoginName(const QString& loginName)
{
    const QString name = loginName.trimmed();
    // Text 17 takes the name at its placeholder; a name of blanks alone brings back text 9, even
    // after an earlier name.
    m_label->setText(name.isEmpty() ? DialogTexts::text(9) : DialogTexts::text(17).arg(name));
}

void FrmLogin::keyPressEvent(QKeyEvent* event)
{
    // Return answers the prompt as OK does; the dialog has no cancel key.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        m_cmdOK->click();
        return;
    // QDialog would reject on Escape; taking the key here keeps the dialog open.
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace qv::dialogs
