// The calendar's own drop-downs (month menu) are pop-ups of this window: while one is open the
// window is not active, yet it has not lost the focus to another window, so the close waits for the
// event loop and looks again. The field's date is read when the pop-up is shown, as its caller
// names the field only after building it.
#include "frmpopdate.h"

#include "admintexts.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "datevalue.h"
#include "mdlprocessformat.h"
#include "twipsscale.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <optional>

namespace qv::manager {

QLocale popDateLocale()
{
    return AdminTexts::isChinese() ? QLocale(QLocale::Chinese, QLocale::China)
                                   : QLocale(QLocale::English, QLocale::UnitedStates);
}

frmPopDate::frmPopDate(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPopDate"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("MonthView1"));
    // Before the size is taken: the names decide the calendar's width.
    m_calendar->setLocale(popDateLocale());
    m_calendar->setSelectedDate(QDate::currentDate());
    connect(m_calendar, &QCalendarWidget::clicked, this, &frmPopDate::dayClicked);
    fitToCalendar();
}

void frmPopDate::fitToCalendar()
{
    const QSize size = m_calendar->sizeHint();
    m_calendar->setGeometry(0, 0, size.width(), size.height());
    setFixedSize(size);
}

QDate frmPopDate::openingDate() const
{
    const datasource::ClsFields* field = rsParent && !FieldName.isEmpty() ? rsParent->Item(FieldName) : nullptr;
    const Variant value = field && rsParent->Rows() > 0 ? field->GetValue(0) : Variant();
    std::optional<double> day;
    if (value.type() == VarType::Date) {
        if (const Result<double> d = value.toDate(); d.ok())
            day = d.value();
    } else if (value.isString()) {
        day = datasource::MdlProcess::readDate(value.stringRef());
    }
    const QDate date = day ? dates::toDate(*day) : QDate();
    // A date the calendar cannot show opens it on today like an empty field.
    if (!date.isValid() || date < m_calendar->minimumDate() || date > m_calendar->maximumDate())
        return QDate::currentDate();
    return date;
}

void frmPopDate::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    const QDate date = openingDate();
    m_calendar->setSelectedDate(date);
    m_calendar->setCurrentPage(date.year(), date.month());
}

void frmPopDate::dayClicked(const QDate& day)
{
    if (!FieldName.isEmpty() && rsParent) {
        const Result<double> value = dates::fromDateTime(day, QTime(0, 0));
        // A refusal has been reported by the data source itself; the field keeps its value.
        if (value.ok())
            (void)rsParent->Modify(FieldName, Variant::fromDate(value.value()));
    }
    close();
}

void frmPopDate::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        QTimer::singleShot(0, this, &frmPopDate::closeUnlessActive);
}

void frmPopDate::closeUnlessActive()
{
    if (!isVisible() || isActiveWindow())
        return;
    const QWidget* popup = QApplication::activePopupWidget();
    if (popup && isAncestorOf(popup))
        return;
    close();
}

QPoint popDatePosition(const screens::PopRect& anchor, qint32 w, qint32 h, const QRect& screen)
{
    // The rule works on the screen's own coordinates.
    const qint32 right = anchor.Right - screen.x();
    const qint32 top = anchor.Top - screen.y();
    const qint32 bottom = anchor.Bottom - screen.y();
    const qint32 left = right - w > 0 ? right - w : right;
    qint32 y = bottom + h <= screen.height() ? bottom : top - h;
    // Above a low anchor the pop-up would otherwise open off the screen's top.
    if (y < 0)
        y = 0;
    return {screen.x() + left, screen.y() + y};
}

void placePopDate(QWidget* popup, const screens::PopRect& anchor)
{
    if (!popup)
        return;
    const ui::TwipsScale primary = ui::TwipsScale::forDevice(nullptr);
    const QPoint centre(primary.toPixelsX((anchor.Left + anchor.Right) / 2),
                        primary.toPixelsY((anchor.Top + anchor.Bottom) / 2));
    QScreen* screen = QGuiApplication::screenAt(centre);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect area;
    ui::TwipsScale s;
    if (screen) {
        s = ui::TwipsScale(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
        const QRect pixels = screen->availableGeometry();
        area = QRect(pixels.x() * s.twipsPerPixelX(), pixels.y() * s.twipsPerPixelY(),
                     pixels.width() * s.twipsPerPixelX(), pixels.height() * s.twipsPerPixelY());
    }
    const QRect frame = popup->frameGeometry();
    const QPoint at = popDatePosition(anchor, frame.width() * s.twipsPerPixelX(),
                                      frame.height() * s.twipsPerPixelY(), area);
    popup->move(s.toPixelsX(at.x()), s.toPixelsY(at.y()));
}

} // namespace qv::manager
