// The value axis of a chart: a range that holds every value and zero, divided into a handful of
// even steps of 1, 2, 2.5 or 5 times a power of ten, so the gridlines fall on round numbers.
#pragma once

#include <QList>

namespace qv::charts {

struct ValueScale {
    double minimum = 0;
    double maximum = 1;
    double step = 0.2;

    // The gridline values from minimum to maximum, both included.
    [[nodiscard]] QList<double> ticks() const;
    // Where value lies between minimum (0) and maximum (1).
    [[nodiscard]] double fraction(double value) const;

    friend bool operator==(const ValueScale&, const ValueScale&) = default;
};

// The scale for values between low and high (in either order; values that are not finite are not
// given here). At most about maxSteps steps; no values at all (low = high = 0) give 0 to 1. With
// wholeSteps (values that count things) every step is a whole number: 1, 2, 5, 10, 20, 25, ...
[[nodiscard]] ValueScale scaleFor(double low, double high, int maxSteps = 6, bool wholeSteps = false);

} // namespace qv::charts
