// The month view creates its weekday headers and its 42 day cells at once; the layouts place them.
#include "monthly.h"

#include "calendartexts.h"

#include "datevalue.h"

namespace qv::calendar {

Monthly::Monthly(QWidget* parent) : CalendarView(Kind::Monthly, parent)
{
    m_weekLabels.resize(1);
    m_weekLabels[0].visible = false;
    for (int n = 1; n <= 6; ++n) {
        CalendarLabel label = m_weekLabels[0];
        label.caption = WeekdayCaption(n);
        label.alignment = Qt::AlignCenter;
        label.font = m_dateLabel.font;
        m_weekLabels.push_back(label);
    }
    createCells(42);
}

void Monthly::ShowMonthLabel()
{
    const QDate day = qv::dates::toDate(CalendarDate());
    if (calendarChinese())
        setDateLabel(QStringLiteral("%1年%2月").arg(day.year()).arg(day.month()));
    else
        setDateLabel(monthAbbreviation(day.month()) + QLatin1Char(' ') + QString::number(day.year()));
}

} // namespace qv::calendar
