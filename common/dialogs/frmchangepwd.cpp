// The confirmation is compared before anything is sent; the server's verdict decides the rest.
// A failure of the server is shown with its own text and leaves the dialog open for another try.
#include "frmchangepwd.h"

#include "dialogtexts.h"
#include "fontmap.h"
#include "messageboxport.h"
#include "passwordlimit.h"
#include "twipsscale.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv::dialogs {

FrmChangePWD::FrmChangePWD(LoginPort& port, bool askAtStartUp, QWidget* parent)
    : QDialog(parent), m_port(port), m_askAtStartUp(askAtStartUp)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    setFixedSize(scale.toPixels(QSize(4680, 3240)));
    setWindowTitle(DialogTexts::text(7));
    const QFont font = ui::mapFont(DialogTexts::fontName(), 9);

    const auto labelled = [&](int textId, int top) {
        auto* label = new QLabel(DialogTexts::text(textId), this);
        label->setFont(font);
        // Labels sit above their boxes, so that the longer translations keep their whole text.
        label->setGeometry(scale.toPixels(QRect(240, top, 4200, 255)));
        auto* box = new QLineEdit(this);
        box->setGeometry(scale.toPixels(QRect(240, top + 255, 4200, 300)));
        return box;
    };
    m_old = labelled(10, 120);
    m_new = labelled(11, 720);
    m_confirm = labelled(12, 1320);
    m_chkChange = new QCheckBox(DialogTexts::text(7), this);
    m_chkChange->setGeometry(scale.toPixels(QRect(240, 1950, 4200, 270)));
    m_chkChange->setChecked(true);
    m_chkNeedLogin = new QCheckBox(DialogTexts::text(13), this);
    m_chkNeedLogin->setGeometry(scale.toPixels(QRect(240, 2250, 4200, 270)));
    m_chkNeedLogin->setChecked(askAtStartUp);
    m_cmdOK = new QPushButton(DialogTexts::text(600), this);
    m_cmdOK->setGeometry(scale.toPixels(QRect(1080, 2700, 1215, 375)));
    m_cmdCancel = new QPushButton(DialogTexts::text(602), this);
    m_cmdCancel->setGeometry(scale.toPixels(QRect(2400, 2700, 1215, 375)));
    for (QWidget* w : {static_cast<QWidget*>(m_chkChange), static_cast<QWidget*>(m_chkNeedLogin),
                       static_cast<QWidget*>(m_cmdOK), static_cast<QWidget*>(m_cmdCancel)})
        w->setFont(font);
    m_cmdOK->setAutoDefault(false);
    m_cmdCancel->setAutoDefault(false);
    // Return in any box of the dialog presses OK.
    m_cmdOK->setDefault(true);

    applyPasswordLimit(m_old, m_new);
    applyPasswordLimit(m_new, m_confirm);
    applyPasswordLimit(m_confirm, m_chkChange);
    setTabOrder(m_old, m_new);
    setTabOrder(m_new, m_confirm);
    setTabOrder(m_confirm, m_chkChange);
    setTabOrder(m_chkChange, m_chkNeedLogin);
    setTabOrder(m_chkNeedLogin, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdCancel);

    connect(m_cmdOK, &QPushButton::clicked, this, &FrmChangePWD::okClicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_old->setFocus();
}

void FrmChangePWD::requireNewPassword()
{
    m_chkChange->setChecked(true);
    m_chkChange->setEnabled(false);
}

void FrmChangePWD::okClicked()
{
    const QString title = DialogTexts::text(7);
    const bool change = m_chkChange->isChecked();
    const QString newPassword = m_new->text().trimmed();
    if (change && m_confirm->text().trimmed() != newPassword) {
        ui::messageBoxPort()->critical(title, DialogTexts::text(14));
        m_confirm->setFocus();
        return;
    }
    const bool ask = m_chkNeedLogin->isChecked();
    const PasswordAnswer answer = m_port.changeLoginSettings(m_old->text().trimmed(),
                                                             change ? std::optional<QString>(newPassword) : std::nullopt, ask);
    switch (answer.verdict) {
    case PasswordVerdict::Wrong:
        ui::messageBoxPort()->critical(title, DialogTexts::text(15));
        m_old->setFocus();
        return;
    case PasswordVerdict::Refused:
        ui::messageBoxPort()->information(title, answer.error.description);
        return;
    case PasswordVerdict::Accepted:
        break;
    }
    m_askAtStartUp = ask;
    m_saved = true;
    if (change)
        ui::messageBoxPort()->information(title, DialogTexts::text(16));
    accept();
}

void FrmChangePWD::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter press OK, the default button, from any box (a focused Cancel answers its
    // own click only by Space); Escape does not close the dialog behind the user's back.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (m_cmdOK->isEnabled())
            m_cmdOK->click();
        return;
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace qv::dialogs
