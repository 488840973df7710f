#include "frmcalendardelete.h"

#include "calendarscreenstexts.h"

#include "screenstyle.h"
#include "twipsscale.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace qv::calendar {

FrmCalendarDelete::FrmCalendarDelete(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmCalendarDelete"));
    const ui::TwipsScale s = ui::TwipsScale::forDevice(this);
    const auto place = [&s](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(s.toPixelsX(x), s.toPixelsY(y), s.toPixelsX(width), s.toPixelsY(height));
    };
    setFixedSize(s.toPixelsX(4860), s.toPixelsY(2535));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("Lbl_Caption"));
    m_caption->setWordWrap(true);
    m_caption->setAttribute(Qt::WA_TranslucentBackground);
    place(m_caption, 225, 135, 4380, 465);
    m_one = new QRadioButton(this);
    m_one->setObjectName(QStringLiteral("Opt_One"));
    place(m_one, 585, 765, 3930, 465);
    m_all = new QRadioButton(this);
    m_all->setObjectName(QStringLiteral("Opt_All"));
    place(m_all, 585, 1395, 3930, 465);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("Cmd_Ok"));
    place(m_ok, 2250, 2070, 1185, 330);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("Cmd_Cancel"));
    place(m_cancel, 3510, 2070, 1185, 330);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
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
        QPalette p = option->palette();
        p.setColor(QPalette::Window, palette().color(QPalette::Window));
        option->setPalette(p);
    }
    using T = CalendarScreensTexts;
    setWindowTitle(T::text(T::DeleteTitle));
    m_caption->setText(T::text(T::DeleteQuestion));
    m_one->setText(T::text(T::DeleteThisOne));
    m_all->setText(T::text(T::DeleteThisAndLater));
    m_ok->setText(T::text(T::Ok));
    m_cancel->setText(T::text(T::Cancel));
    m_one->setChecked(true);
    connect(m_ok, &QPushButton::clicked, this, &FrmCalendarDelete::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void FrmCalendarDelete::okClicked()
{
    DeleteMode = m_one->isChecked() ? activities::RepeatDeletePort::kThisOccurrence
                                    : activities::RepeatDeletePort::kThisAndLater;
    accept();
}

qint32 CalendarDeleteQuestion::AskDeleteMode()
{
    FrmCalendarDelete dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    (void)dialog.exec();
    return dialog.DeleteMode;
}

} // namespace qv::calendar
