// A fresh table per lookup, so that a language switch (tests, the preview) applies at once.
#include "calendartexts.h"

#include "stringtable.h"

namespace qv::calendar {

QString calendarText(int number)
{
    return qv::text::StringTable::load(QStringLiteral("ZKPCaled")).text(number);
}

bool calendarChinese()
{
    return calendarText(0) == QLatin1String("Chinese");
}

QString monthAbbreviation(int month)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

} // namespace qv::calendar
