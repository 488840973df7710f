// How the columns of the user's settings row (the server's T_PMISC) and of the installation's
// defaults (the local DefaultOtherStyle) are read as values. The server hands times of day over as
// dates on day zero, the local table as 'h:mm:ss' texts; both are read as the time alone, so every
// reader of either table agrees on what a stored time means.
#pragma once

#include "result.h"
#include "variant.h"

#include <QTime>

namespace qv::settingvalues {

// A time of day: a date's time (its day dropped), or a text "h:mm:ss" / "h:mm"; any other text is
// read as a date. The conversion's error (TypeMismatch, InvalidUse for Null) otherwise.
[[nodiscard]] Result<QTime> timeOfDay(const Variant& value);

// The same time as a date-time value on day zero (the fraction of a day).
[[nodiscard]] Result<double> timeOfDayValue(const Variant& value);

} // namespace qv::settingvalues
