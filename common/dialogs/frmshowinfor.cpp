// Same frame as the error box, without its title line and detail pane.
#include "frmshowinfor.h"

#include "dialogtexts.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qv::dialogs {

// Builds a message box from one read-only text and an OK button, both created in the constructor,
// so setDescription can be called at any time afterwards. The beep belongs to construction, not to
// showing: a box that is built and never shown has still beeped.
FrmShowInfor::FrmShowInfor(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    setFixedSize(scale.toPixels(QSize(6675, 2940)));
    m_description = new QPlainTextEdit(this);
    // The text ends at 150 + 2190 = 2340 twips, which leaves 135 above the button's top edge at
    // 2475.
    m_description->setGeometry(scale.toPixels(QRect(150, 150, 6315, 2190)));
    m_description->setReadOnly(true);
    m_description->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cmdOk = new QPushButton(this);
    m_cmdOk->setGeometry(scale.toPixels(QRect(5250, 2475, 1215, 315)));
    m_cmdOk->setDefault(true);

    QApplication::beep();
    ++m_beeps;
    MdlProcessScreenStyle::SetScreenStyle(this, MdlProcessScreenStyle::DialogForm);
    MdlProcessScreenStyle::SetScreenStyle(m_description, MdlProcessScreenStyle::Label);
    MdlProcessScreenStyle::SetScreenStyle(m_cmdOk, MdlProcessScreenStyle::DialogControl);
    m_cmdOk->setText(DialogTexts::text(600));
    connect(m_cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    m_cmdOk->setFocus();
}

// Set as plain text, so angle brackets in a message appear as they are and are not read as markup.
void FrmShowInfor::setDescription(const QString& text) { m_description->setPlainText(text); }
QString FrmShowInfor::description() const { return m_description->toPlainText(); }

void FrmShowInfor::keyPressEvent(QKeyEvent* event)
{
    // No cancel button: Escape does not close the box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // The base class turns Enter into a click on the default button, so other keys must reach it.
    QDialog::keyPressEvent(event);
}

} // namespace qv::dialogs
