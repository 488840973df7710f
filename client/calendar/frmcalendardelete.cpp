/*
 * Builds a small modal question with two radio options and turns the way it is closed into one
 * number. The constructor does the whole setup: places, styles, texts and connections. The wrapped
 * option texts are separate labels, so eventFilter passes their clicks on to the radio buttons.
 * DeleteMode carries the answer: it starts as cancelled, okClicked is the one handler that changes
 * it, and AskDeleteMode reads it once exec has returned.
 */
#include "frmcalendardelete.h"

#include "calendarscreenstexts.h"

#include "screenstyle.h"
#include "twipsscale.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

namespace qv::calendar {

FrmCalendarDelete::FrmCalendarDelete(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmCalendarDelete"));
    const ui::TwipsScale s = ui::TwipsScale::forDevice(this);
    // Positions and sizes are written in twips and turned into pixels here, with separate scales
    // across and down.
    const auto place = [&s](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(s.toPixelsX(x), s.toPixelsY(y), s.toPixelsX(width), s.toPixelsY(height));
    };
    setFixedSize(s.toPixelsX(4860), s.toPixelsY(2535));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("Lbl_Caption"));
    m_caption->setWordWrap(true);
    place(m_caption, 225, 135, 4380, 465);
    // An option's text wraps: the button carries the indicator and a word-wrapped label beside it
    // the text (its mnemonic and clicks reach the button); the label may use the free height below
    // the button's place, up to the next control.
    const auto option = [&](QRadioButton*& button, QLabel*& text, const char* name, int y) {
        button = new QRadioButton(this);
        button->setObjectName(QLatin1String(name));
        place(button, 585, y, 3930, 465);
        text = new QLabel(this);
        text->setObjectName(QLatin1String(name) + QStringLiteral("_Text"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        text->setBuddy(button);
        const int indicator = button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) + 6;
        // Example at 15 twips per pixel: 600 twips are 40 pixels and the button is 31 high, so
        // extra is 9. The text starts 4 pixels above the button and is 40 high, which fits the 42
        // pixels between the two options.
        const int extra = s.toPixelsY(600) - button->height();
        text->setGeometry(button->x() + indicator, button->y() - extra / 2, button->width() - indicator,
                          button->height() + extra);
        // A QLabel has no clicked signal, so the dialog watches its mouse events itself.
        text->installEventFilter(this);
    };
    option(m_one, m_oneText, "Opt_One", 765);
    option(m_all, m_allText, "Opt_All", 1395);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("Cmd_Ok"));
    place(m_ok, 2250, 2070, 1185, 330);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("Cmd_Cancel"));
    place(m_cancel, 3510, 2070, 1185, 330);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    // Without autoDefault, Cancel does not become the default button when it gets the focus, so
    // Enter still goes to OK.
    m_cancel->setAutoDefault(false);

    // The load: "do not delete" until OK, the scheme's look, the texts of the language in use.
    DeleteMode = activities::RepeatDeletePort::kCancelled;
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::DialogForm);
    (void)Style::SetScreenStyle(m_caption, Style::Label);
    for (QWidget* w : {static_cast<QWidget*>(m_one), static_cast<QWidget*>(m_all), static_cast<QWidget*>(m_ok),
                       static_cast<QWidget*>(m_cancel)})
        (void)Style::SetScreenStyle(w, Style::DialogControl);
    // The options on the window's own ground.
    for (QRadioButton* option : {m_one, m_all}) {
        // Only the Window colour is replaced; the rest of the palette stays. The dialog's colour
        // is read after its own style was set.
        QPalette p = option->palette();
        p.setColor(QPalette::Window, palette().color(QPalette::Window));
        option->setPalette(p);
    }
    // The question sits on the window's ground.
    m_caption->setAutoFillBackground(false);
    using T = CalendarScreensTexts;
    setWindowTitle(T::text(T::DeleteTitle));
    m_caption->setText(T::text(T::DeleteQuestion));
    m_oneText->setText(T::text(T::DeleteThisOne));
    m_allText->setText(T::text(T::DeleteThisAndLater));
    m_ok->setText(T::text(T::Ok));
    m_cancel->setText(T::text(T::Cancel));
    // Radio buttons with the same parent exclude each other, so from here on exactly one is
    // selected and okClicked needs to test only m_one.
    m_one->setChecked(true);
    connect(m_ok, &QPushButton::clicked, this, &FrmCalendarDelete::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

bool FrmCalendarDelete::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release, as a button does. click() selects this option and clears the other;
    // returning true ends the event here, so the label does not handle it as well.
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_oneText || watched == m_allText)) {
        QRadioButton* button = watched == m_oneText ? m_one : m_all;
        button->setFocus();
        button->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmCalendarDelete::okClicked()
{
    // The answer is stored before accept() closes the dialog, because accept() itself only reports
    // that it was accepted, not which option was chosen.
    DeleteMode = m_one->isChecked() ? activities::RepeatDeletePort::kThisOccurrence
                                    : activities::RepeatDeletePort::kThisAndLater;
    accept();
}

// The result of exec() is not needed: closing by reject() never writes DeleteMode, so the
// cancelled value from the constructor comes back. The dialog lives on the stack, and its answer
// is copied out before it is destroyed.
qint32 CalendarDeleteQuestion::AskDeleteMode()
{
    FrmCalendarDelete dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    (void)dialog.exec();
    return dialog.DeleteMode;
}

} // namespace qv::calendar
