// The week view creates its seven day cells at once; the layouts place them.
#include "weekly.h"

#include "calendartexts.h"

#include "datevalue.h"

namespace qv::calendar {

namespace {

// "mmm d" / "m月d日"
QString shortDay(const QDate& day)
{
    if (calendarChinese())
        return QStringLiteral("%1月%2日").arg(day.month()).arg(day.day());
    return monthAbbreviation(day.month()) + QLatin1Char(' ') + QString::number(day.day());
}

} // namespace

Weekly::Weekly(QWidget* parent) : CalendarView(Kind::Weekly, parent)
{
    createCells(7);
}

void Weekly::ShowWeekLabel()
{
    const QDate day = qv::dates::toDate(CalendarDate());
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    const QDate sunday = day.addDays(7 - day.dayOfWeek());
    setDateLabel(shortDay(monday) + QStringLiteral(" - ") + shortDay(sunday));
}

} // namespace qv::calendar
