// The detail pane lies over the description and is shown or hidden as a whole; the button's mark
// says what the next press does.
#include "frmshowerr.h"

#include "dialogtexts.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qv::dialogs {

// Builds the whole error box at construction; its setters then only fill widgets that already
// exist, so they can be called in any order before or after the box is shown. The detail pane and
// its button both start hidden, and setDetailButtonVisible has to show the button before a click
// can reach toggleDetail. OK ends the dialog through accept, while keyPressEvent stops Escape
// before QDialog sees it.
FrmShowErr::FrmShowErr(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    setFixedSize(scale.toPixels(QSize(6675, 2940)));

    m_title = new QLineEdit(this);
    m_title->setGeometry(scale.toPixels(QRect(150, 75, 6315, 315)));
    m_title->setReadOnly(true);
    m_title->setFrame(false);
    m_description = new QPlainTextEdit(this);
    m_description->setGeometry(scale.toPixels(QRect(150, 525, 6315, 1815)));
    m_description->setReadOnly(true);
    m_description->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created after the description, so it is stacked above it. Its rectangle, 120 to 6495 by 480
    // to 2415 twips, encloses the description's 150 to 6465 by 525 to 2340, so showing it covers
    // that box without hiding the widget.
    m_detail = new QPlainTextEdit(this);
    m_detail->setGeometry(scale.toPixels(QRect(120, 480, 6375, 1935)));
    m_detail->setReadOnly(true);
    m_detail->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_detail->hide();
    m_cmdDetail = new QPushButton(this);
    m_cmdDetail->setGeometry(scale.toPixels(QRect(3720, 2475, 1455, 315)));
    m_cmdDetail->hide();
    m_cmdOk = new QPushButton(this);
    m_cmdOk->setGeometry(scale.toPixels(QRect(5250, 2475, 1215, 315)));
    // Push buttons in a dialog are auto-default unless told otherwise, and this one would take
    // Enter over from OK while it has the focus.
    m_cmdDetail->setAutoDefault(false);
    // Enter closes the box wherever its focus is, as users expect of a message's OK.
    m_cmdOk->setDefault(true);

    MdlProcessScreenStyle::SetScreenStyle(this, MdlProcessScreenStyle::DialogForm);
    for (QWidget* box : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_description), static_cast<QWidget*>(m_detail)})
        MdlProcessScreenStyle::SetScreenStyle(box, MdlProcessScreenStyle::Label);
    MdlProcessScreenStyle::SetScreenStyle(m_cmdOk, MdlProcessScreenStyle::DialogControl);
    MdlProcessScreenStyle::SetScreenStyle(m_cmdDetail, MdlProcessScreenStyle::DialogControl);
    QApplication::beep();
    ++m_beeps;
    m_cmdOk->setText(DialogTexts::text(600));
    m_cmdDetail->setText(DialogTexts::text(603));

    connect(m_cmdDetail, &QPushButton::clicked, this, &FrmShowErr::toggleDetail);
    connect(m_cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(m_cmdOk, m_cmdDetail);
    setTabOrder(m_cmdDetail, m_description);
    m_cmdOk->setFocus();
}

void FrmShowErr::toggleDetail()
{
    // The mark holds what the next press does, m_detailShown what is on screen, so the two are
    // opposites between presses. First press: the mark is true, the pane appears, the button takes
    // text 604 and the mark turns false. The second press hides the pane and brings back text 603.
    m_detailShown = m_showDetailMark;
    m_detail->setVisible(m_detailShown);
    m_cmdDetail->setText(DialogTexts::text(m_detailShown ? 604 : 603));
    m_showDetailMark = !m_showDetailMark;
}

void FrmShowErr::setTitleLine(const QString& text) { m_title->setText(text); }
QString FrmShowErr::titleLine() const { return m_title->text(); }
void FrmShowErr::setDescription(const QString& text) { m_description->setPlainText(text); }
QString FrmShowErr::description() const { return m_description->toPlainText(); }
void FrmShowErr::setDetail(const QString& text) { m_detail->setPlainText(text); }
QString FrmShowErr::detail() const { return m_detail->toPlainText(); }
// Acts on the button alone; the pane and both flags keep their state.
void FrmShowErr::setDetailButtonVisible(bool visible) { m_cmdDetail->setVisible(visible); }
bool FrmShowErr::detailShown() const { return m_detailShown; }

void FrmShowErr::keyPressEvent(QKeyEvent* event)
{
    // No cancel button: Escape does not close the box, its OK button does.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject; accepting the event here also keeps it from
        // travelling on to a parent widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace qv::dialogs
