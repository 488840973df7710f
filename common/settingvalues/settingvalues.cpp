// Seconds are kept: a stored duration may carry them, and a reader that cares cuts them itself.
#include "settingvalues.h"

#include "datevalue.h"

namespace qv::settingvalues {

Result<QTime> timeOfDay(const Variant& value)
{
    if (value.isString()) {
        const QString text = value.stringRef().trimmed();
        for (const QString& format : {QStringLiteral("h:mm:ss"), QStringLiteral("h:mm")}) {
            const QTime t = QTime::fromString(text, format);
            if (t.isValid())
                return t;
        }
    }
    const Result<double> day = value.toDate();
    if (!day.ok())
        return day.error();
    const QTime t = dates::toTime(day.value());
    if (!t.isValid())
        return ErrorInfo::make(err::Overflow);
    return QTime(t.hour(), t.minute(), t.second());
}

Result<double> timeOfDayValue(const Variant& value)
{
    const Result<QTime> time = timeOfDay(value);
    if (!time.ok())
        return time.error();
    return dates::fromDateTime(QDate(), time.value());
}

} // namespace qv::settingvalues
