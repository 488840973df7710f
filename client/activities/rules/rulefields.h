// What every activity rule does with the current row of a data source: find a field by name without
// a report of its own, read and write the current row, and read values as days and times of day
// (day numbers as the value layer keeps them; times of day on day zero).
#pragma once

#include "clsrecordset.h"

#include "result.h"
#include "variant.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace qv::activities::detail {

// The field of that name (case not counted), or nullptr.
[[nodiscard]] datasource::ClsFields* findField(datasource::ClsRecordset& rs, const QString& name);
// The current row's value; ItemNotFound when the data source has no such field.
[[nodiscard]] Result<Variant> currentValue(datasource::ClsRecordset& rs, const QString& name);
// Stores value in the current row (raising the data source's follow-ups); ItemNotFound without the
// field, BadFormat when the data source refused the value (after its own report).
[[nodiscard]] Status setCurrentValue(datasource::ClsRecordset& rs, const QString& name, const Variant& value);
// The field's caption, or its name when it has none.
[[nodiscard]] QString displayName(datasource::ClsRecordset& rs, const QString& name);

// Empty or Null.
[[nodiscard]] inline bool isEmptyValue(const Variant& value) { return value.isMissing(); }
// Missing, or a text of blanks only.
[[nodiscard]] bool isBlank(const Variant& value);
// A date value, or a text that reads as one; none for anything else (numbers are no dates).
[[nodiscard]] std::optional<QDateTime> asDate(const Variant& value);
// A value read as a date and time (numbers as day numbers); TypeMismatch when it does not read.
[[nodiscard]] Result<QDateTime> toDateTime(const Variant& value);
// The time of day of a value, in whole seconds.
[[nodiscard]] Result<qint32> secondsOfDay(const Variant& value);

// Values to store: a date and time, a date at midnight, a time of day on day zero.
[[nodiscard]] Variant dateTimeValue(const QDateTime& dateTime);
[[nodiscard]] Variant dateValue(const QDate& date);
[[nodiscard]] Variant timeValue(qint32 seconds);

// Cut to the minute, to the day.
[[nodiscard]] QDateTime toMinute(const QDateTime& dateTime);

} // namespace qv::activities::detail
