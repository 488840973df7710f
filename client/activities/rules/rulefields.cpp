// Dates go through QDateTime so that the system's day numbers before 1899 (whose time counts
// forwards from the negative whole day) compare and cut like any other.
#include "rulefields.h"

#include "datevalue.h"

namespace qv::activities::detail {

namespace {
// The wall-clock reading of a day number, kept in UTC so that no daylight-saving gap moves it.
QDateTime wallClock(double day)
{
    // Day and clock time are taken from the number separately, so -1.25 reads as 06:00 on the day
    // before day zero, not as a quarter day earlier than that.
    return QDateTime(dates::toDate(day), dates::toTime(day), Qt::UTC);
}
} // namespace

datasource::ClsFields* findField(datasource::ClsRecordset& rs, const QString& name)
{
    // Positions count from one, so the loop includes Count(). The first match wins, and a position
    // that yields no field is passed over.
    for (qint32 position = 1; position <= rs.Count(); ++position) {
        datasource::ClsFields* field = rs.fieldAt(position);
        if (field && field->Name.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return nullptr;
}

Result<Variant> currentValue(datasource::ClsRecordset& rs, const QString& name)
{
    datasource::ClsFields* field = findField(rs, name);
    if (!field)
        return ErrorInfo::make(err::ItemNotFound, QStringLiteral("No field %1").arg(name));
    // Row 0 stands for the current row, here and in SetValue below.
    return field->GetValue(0);
}

Status setCurrentValue(datasource::ClsRecordset& rs, const QString& name, const Variant& value)
{
    datasource::ClsFields* field = findField(rs, name);
    if (!field)
        return ErrorInfo::make(err::ItemNotFound, QStringLiteral("No field %1").arg(name));
    // A true result from SetValue means refusal, not success.
    if (field->SetValue(value, 0))
        return ErrorInfo::make(err::BadFormat, QStringLiteral("%1 did not take the value").arg(name));
    return {};
}

QString displayName(datasource::ClsRecordset& rs, const QString& name)
{
    const datasource::ClsFields* field = findField(rs, name);
    return field && !field->DisplayName.isEmpty() ? field->DisplayName : name;
}

bool isBlank(const Variant& value)
{
    return value.isMissing() || (value.isString() && value.stringRef().trimmed().isEmpty());
}

std::optional<QDateTime> asDate(const Variant& value)
{
    // The type is tested before converting because toDate() also reads numbers as day numbers;
    // without this a plain 1 would pass as a date.
    if (value.type() != VarType::Date && !value.isString())
        return std::nullopt;
    const Result<double> day = value.toDate();
    if (!day.ok() || !dates::isValidDay(day.value()))
        return std::nullopt;
    return wallClock(day.value());
}

Result<QDateTime> toDateTime(const Variant& value)
{
    const Result<double> day = value.toDate();
    if (!day.ok())
        return day.error();
    // A number can convert and still lie outside the valid days, so the range is checked before
    // wallClock() splits it.
    if (!dates::isValidDay(day.value()))
        return ErrorInfo::make(err::Overflow);
    return wallClock(day.value());
}

// 08:59:59.600 is 32399600 ms and gives 32400, which is 09:00:00. 23:59:59.700 rounds up to 86400,
// and the remainder turns that into 0, so the result stays within 0 to 86399 and no day is
// carried.
Result<qint32> secondsOfDay(const Variant& value)
{
    const Result<QDateTime> at = toDateTime(value);
    if (!at.ok())
        return at.error();
    // Milliseconds round to the nearest second, as a time written "hh:nn:ss" would.
    return qint32((at.value().time().msecsSinceStartOfDay() + 500) / 1000) % 86400;
}

Variant dateTimeValue(const QDateTime& dateTime)
{
    // A date that has no day number becomes Null instead of an error, so a caller that must tell
    // the two apart has to check beforehand.
    const Result<double> day = dates::fromQDateTime(dateTime);
    return day.ok() ? Variant::fromDate(day.value()) : Variant::null();
}

Variant dateValue(const QDate& date)
{
    const Result<double> day = dates::fromDateTime(date, QTime(0, 0));
    return day.ok() ? Variant::fromDate(day.value()) : Variant::null();
}

Variant timeValue(qint32 seconds)
{
    // addSecs() wraps at midnight, so 86400 gives 00:00 and -60 gives 23:59, both still on day
    // zero.
    return dateTimeValue(QDateTime(dates::epoch(), QTime(0, 0).addSecs(seconds), Qt::UTC));
}

QDateTime toMinute(const QDateTime& dateTime)
{
    // Seconds are dropped, not rounded: 09:00:40 becomes 09:00. The result is in UTC like
    // wallClock(), so it compares correctly with the other values read here.
    const QTime time = dateTime.time();
    return QDateTime(dateTime.date(), QTime(time.hour(), time.minute()), Qt::UTC);
}

} // namespace qv::activities::detail
