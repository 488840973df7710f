// The day view keeps its slot interval as a stored value of its own; its time rows and appointment
// area arrive with its layout.
#include "daily.h"

#include "everyday.h"
#include "storedvalue.h"

#include "datevalue.h"

namespace qv::calendar {

Daily::Daily(QWidget* parent) : CalendarView(Kind::Daily, parent) {}

void Daily::setTimeSlotInterval(qint32 minutes)
{
    m_timeSlotInterval = minutes;
    markChanged(QStringLiteral("TimeSlotInterval"));
}

QString Daily::DayName(double date)
{
    return EveryDay::weekdayName(qv::dates::toDate(date).dayOfWeek());
}

void Daily::ShowDayLabel()
{
    setDateLabel(DayName(CalendarDate()));
}

void Daily::loadKindProperties(const QVariantMap& stored)
{
    m_timeSlotInterval = storedValue(stored, "TimeSlotInterval", qint32(30)).toInt();
}

void Daily::saveKindProperties(QVariantMap& stored) const
{
    if (m_timeSlotInterval != 30)
        stored.insert(QStringLiteral("TimeSlotInterval"), m_timeSlotInterval);
}

} // namespace qv::calendar
