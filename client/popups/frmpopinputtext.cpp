// The controls stand where the designer put them, in twips of the box's screen.
#include "frmpopinputtext.h"

#include "mdlprocessformat.h"
#include "popupstexts.h"

#include "screenstyle.h"
#include "twipsscale.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace qv::popups {

namespace {

// Asks for a text in a small dialog and leaves the answer in members for the caller. Form_Load
// sizes and places the controls, showEvent fills them from Caption and m_UserText, and OK, Cancel
// or closing the window records the outcome. OK and Cancel just hide the window, so the caller can
// still read it afterwards. m_ClickOK is false after OK and true after Cancel or a close of the
// visible window.
QRect designRect(const QWidget* on, int left, int top, int width, int height)
{
    const ui::TwipsScale s = ui::TwipsScale::forDevice(on);
    return {s.toPixelsX(left), s.toPixelsY(top), s.toPixelsX(width), s.toPixelsY(height)};
}

} // namespace

FrmPopInputText::FrmPopInputText(QWidget* parent) : PopupForm(Frame::FixedDialog, PopupBuild::Client, parent)
{
    setObjectName(QStringLiteral("FrmPopInputText"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Show Text To User"));
    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("lblPrompt"));
    m_prompt->setTextFormat(Qt::PlainText);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtUserText"));
    // The editor takes Enter for itself, so the default button would not see it without this
    // filter.
    m_text->installEventFilter(this);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(m_ok, &QPushButton::clicked, this, &FrmPopInputText::clickOK);
    connect(m_cancel, &QPushButton::clicked, this, &FrmPopInputText::clickCancel);
}

void FrmPopInputText::Form_Load()
{
    const ui::TwipsScale s = ui::TwipsScale::forDevice(this);
    // The design size includes the window frame, so the frame's share is taken off. At 96 dpi 4680
    // twips are 312 pixels; a frame 16 pixels wide in all leaves 296 for the contents.
    setFixedSize(s.toPixelsX(4680) - (frameGeometry().width() - width()),
                 s.toPixelsY(3030) - (frameGeometry().height() - height()));
    m_prompt->setGeometry(designRect(this, 60, 45, 4560, 300));
    m_text->setGeometry(designRect(this, 0, 390, 4650, 2130));
    m_ok->setGeometry(designRect(this, 2385, 2640, 1050, 315));
    m_cancel->setGeometry(designRect(this, 3480, 2640, 1050, 315));
    dialogs::MdlProcessScreenStyle::SetScreenStyle(this, dialogs::MdlProcessScreenStyle::DialogForm);
    for (QWidget* control : {static_cast<QWidget*>(m_prompt), static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_ok),
                             static_cast<QWidget*>(m_cancel)})
        dialogs::MdlProcessScreenStyle::SetScreenStyle(control, dialogs::MdlProcessScreenStyle::DialogControl);
    m_ok->setText(PopupsTexts::text(PopupsTexts::OK));
    m_cancel->setText(PopupsTexts::text(PopupsTexts::Cancel));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // move() positions the frame's corner, hence half of the frame's size and not of the
        // contents'.
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

// Filling at each show lets a box that is shown again take the current Caption and m_UserText. The
// prompt is cut to the label's width, so Form_Load must have set that first.
void FrmPopInputText::showEvent(QShowEvent* event)
{
    PopupForm::showEvent(event);
    // What is asked stands above the box; a long one (a prompt with a record's title) is cut at
    // the edge and whole in the tip.
    const QString prompt = Caption.trimmed();
    m_prompt->setText(m_prompt->fontMetrics().elidedText(prompt, Qt::ElideRight, m_prompt->width()));
    m_prompt->setToolTip(prompt);
    m_text->setPlainText(m_UserText);
    m_text->setFocus();
}

void FrmPopInputText::clickOK()
{
    const QString typed = m_text->toPlainText();
    // A size of 0 means no limit; otherwise the limit counts bytes, so fewer characters may remain
    // when some take more than one.
    m_UserText = m_TextSize != 0 ? datasource::MdlProcess::GetLeftBytes(typed, m_TextSize) : typed;
    m_ClickOK = false;
    hide();
}

void FrmPopInputText::clickCancel()
{
    m_ClickOK = true;
    hide();
}

// A close after OK or Cancel finds the window already hidden and leaves the recorded outcome as it
// is.
void FrmPopInputText::closeEvent(QCloseEvent* event)
{
    // Closing the window counts as Cancel; the caller unloads the box after reading it.
    if (isVisible())
        m_ClickOK = true;
    event->accept();
}

bool FrmPopInputText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Plain Enter confirms and Ctrl+Enter adds a line break. Both are consumed, so the
            // editor does not add a break of its own.
            if (key->modifiers() & Qt::ControlModifier)
                m_text->insertPlainText(QStringLiteral("\n"));
            else
                clickOK();
            return true;
        }
    }
    return PopupForm::eventFilter(watched, event);
}

} // namespace qv::popups
