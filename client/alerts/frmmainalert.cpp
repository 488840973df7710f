// Laid out in twips like the system's other dialogs; the screen style then sets its colours and
// fonts (the form as a dialog, the text as a label, the button as a dialog control).
#include "frmmainalert.h"

#include "alerttexts.h"

#include "fontmap.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace qv::alerts {
namespace {

QRect twips(int left, int top, int width, int height)
{
    return QRect(ui::twipsToPixels(left), ui::twipsToPixels(top), ui::twipsToPixels(width), ui::twipsToPixels(height));
}

// The text box breaks lines at line feeds; the texts keep their CR LF, so that an identical text is
// recognised as identical.
QString displayed(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

} // namespace

FrmMainAlert::FrmMainAlert(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmMainAlert"));
    setFixedSize(ui::twipsToPixels(5415), ui::twipsToPixels(2880));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Txt_ErrDescription"));
    m_text->setGeometry(twips(150, 120, 5115, 2190));
    m_text->setReadOnly(true);
    m_text->setBackgroundRole(QPalette::Button);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    m_text->setPalette(palette);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("CmdOk"));
    m_ok->setGeometry(twips(4050, 2475, 1215, 315));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    setFontNameSize(QStringLiteral("MS Sans Serif"), 9.75f);
    dialogs::MdlProcessScreenStyle::SetScreenStyle(this, dialogs::MdlProcessScreenStyle::DialogForm);
    dialogs::MdlProcessScreenStyle::SetScreenStyle(m_text, dialogs::MdlProcessScreenStyle::Label);
    dialogs::MdlProcessScreenStyle::SetScreenStyle(m_ok, dialogs::MdlProcessScreenStyle::DialogControl);
    QApplication::beep();
    ++m_beeps;
    m_ok->setText(AlertTexts::text(AlertTexts::Ok));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed = geometry();
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
}

void FrmMainAlert::setFontNameSize(const QString& name, float size)
{
    const QFont font = ui::mapFont(name, size);
    m_text->setFont(font);
    m_ok->setFont(font);
}

FrmMainAlertWindow::FrmMainAlertWindow(Runner runner) : m_runner(std::move(runner)) {}

FrmMainAlertWindow::~FrmMainAlertWindow()
{
    if (m_form)
        m_form->close();
}

QString FrmMainAlertWindow::text() const
{
    return m_form ? m_shown : QString();
}

void FrmMainAlertWindow::setCaption(const QString& caption)
{
    if (m_form)
        m_form->setWindowTitle(caption);
}

void FrmMainAlertWindow::setText(const QString& text)
{
    if (!m_form)
        return;
    m_shown = text;
    m_form->Txt_ErrDescription()->setPlainText(displayed(text));
}

void FrmMainAlertWindow::setFont(const QString& name, float size)
{
    m_fontName = name;
    m_fontSize = size;
    if (m_form)
        m_form->setFontNameSize(name, size);
}

void FrmMainAlertWindow::showModal(const QString& caption, const QString& text)
{
    // The window goes when it is closed; the next showing loads (and beeps) again.
    QPointer<FrmMainAlert> form = new FrmMainAlert(QApplication::activeWindow());
    m_form = form;
    form->setFontNameSize(m_fontName, m_fontSize);
    form->setWindowTitle(caption);
    m_shown = text;
    form->Txt_ErrDescription()->setPlainText(displayed(text));
    form->setModal(true);
    if (m_runner) {
        m_runner(*form);
    } else {
        form->exec();
    }
    // Closed: the window is unloaded, so the next alarm loads a new one.
    delete form.data();
    m_form = nullptr;
    m_shown.clear();
}

} // namespace qv::alerts
