// The value formats of the data source: how a value (usually text a user typed) is read in the kind
// of its field, cut to the field's precision or size and checked against the field's limits.
// FormatValue, the query-text setter and the criteria readers all go through these routines.
//
// A refusal is answered as an error, never as a value: 13 (type mismatch, or a percent out of
// range), 6 (overflow of the target kind) or 0x80040258 (outside the limits, shown as 600), with the
// exact wording users see. Texts read as numbers in the C form first and then in the user's locale;
// dates in the ISO form "yyyy-mm-dd[ hh:nn[:ss]]", the form "mm/dd/yyyy[ hh:nn[:ss]]" and the
// locale's short date and date-time forms. Dates are cut to their precision on the day number
// itself, never by writing and re-reading text in the user's locale.
#pragma once

#include "datasourceenums.h"

#include "datevalue.h"
#include "result.h"
#include "variant.h"

#include <QString>

#include <cmath>
#include <optional>

namespace qv::datasource::MdlProcess {

// Error number of a value outside its field's limits.
inline constexpr quint32 LimitError = 0x80040258u;

// Currency of value; Sign (empty or Null: no sign) may lead the number ("RMB100", "-RMB100",
// "RMB-100"). A blank text gives Null.
[[nodiscard]] qv::Result<qv::Variant> FormatCurrencyValue(const qv::Variant& value, const qv::Variant& sign,
                                                         const QString& displayName,
                                                         const std::optional<qv::Variant>& upper = {},
                                                         const std::optional<qv::Variant>& lower = {});

// Date-time of value cut to the precision of dateType. A blank text gives Null.
[[nodiscard]] qv::Result<qv::Variant> FormatDateValue(const qv::Variant& value, Enum_DateType dateType,
                                                     const QString& displayName,
                                                     const std::optional<qv::Variant>& upper = {},
                                                     const std::optional<qv::Variant>& lower = {});

// Number of the kind chosen by numType and definedSize: Byte, Integer or Long for N_Integer (size
// 1 or less, 2, more; halves round to the even neighbour), Single or Double for N_Float (size below
// 4, 4 or more), a Double ratio for N_Percent (texts are percent: "15" and "15%" give 0.15; numbers
// are ratios already). A blank text gives Null.
[[nodiscard]] qv::Result<qv::Variant> FormatNumberValue(const qv::Variant& value, Enum_NumType numType,
                                                       qint32 definedSize, const QString& displayName,
                                                       const std::optional<qv::Variant>& upper = {},
                                                       const std::optional<qv::Variant>& lower = {});

// The text of value cut to limit bytes (a character above 255 counts 2); Null when nothing but
// blanks is left.
[[nodiscard]] qv::Variant FormatTextValue(const qv::Variant& value, qint32 limit);

// The longest start of text whose byte count does not exceed limit.
[[nodiscard]] QString GetLeftBytes(const QString& text, qint32 limit);

// A day number cut to the precision of dateType, on the number itself (no text in between); nothing
// for a day number outside the valid range. Worked as dates::split and dates::fromDateTime do: the
// time is rounded to the millisecond, a time that rounds up to midnight carries into the next day,
// and before day zero the fraction still counts forward. Inline: a data source's date column is
// cut cell by cell when it opens.
[[nodiscard, gnu::always_inline]] inline std::optional<double> cutDay(double day, Enum_DateType dateType)
{
    if (!qv::dates::isValidDay(day))
        return std::nullopt;
    constexpr qint64 msPerDay = 86400000;
    constexpr double lastDay = 2958465; // 9999-12-31
    // The whole days toward zero, as std::trunc but without its call: a valid day fits a whole number
    // (before day zero this gives +0 where trunc gives -0, which leads to the same cut).
    double whole = double(qint64(day));
    // The fraction's milliseconds rounded half away from zero, as llround does: the part past the
    // whole milliseconds is exact, the number being far below 2^52.
    const double msExact = std::fabs(day - whole) * double(msPerDay);
    qint64 ms = qint64(msExact);
    if (msExact - double(ms) >= 0.5)
        ++ms;
    if (ms >= msPerDay) {
        if (whole + 1 > lastDay) {
            ms = msPerDay - 1;
        } else {
            whole += 1;
            ms -= msPerDay;
        }
    }
    const auto dated = [whole](qint64 kept) {
        const double fraction = double(kept) / double(msPerDay);
        return whole >= 0 ? whole + fraction : whole - fraction;
    };
    switch (dateType) {
    case Enum_DateType::D_YMDHNS: return dated(ms - ms % 1000);
    case Enum_DateType::D_YMDHN: return dated(ms - ms % 60000);
    case Enum_DateType::D_YMD: return dated(0);
    case Enum_DateType::D_HNS: return double(ms - ms % 1000) / double(msPerDay);
    case Enum_DateType::D_HN: return double(ms - ms % 60000) / double(msPerDay);
    }
    // A date type the definitions do not know keeps the full precision.
    return day;
}

// The same, with Overflow for a day number outside the valid range.
[[nodiscard]] qv::Result<double> cutDateToType(double day, Enum_DateType dateType);

// The number a text stands for (C form, then the user's locale); nothing for other texts.
[[nodiscard]] std::optional<double> readNumber(const QString& text);
// The day number a text stands for (the forms above); nothing for other texts.
[[nodiscard]] std::optional<double> readDate(const QString& text);

} // namespace qv::datasource::MdlProcess
