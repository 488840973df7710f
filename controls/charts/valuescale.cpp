// Steps are chosen from 1, 2, 2.5 and 5 times a power of ten because users read such gridlines at a glance;
// the ends snap outward to whole steps so every value sits inside the plot.
#include "valuescale.h"

#include <algorithm>
#include <cmath>

namespace qv::charts {

QList<double> ValueScale::ticks() const
{
    QList<double> out;
    if (!(step > 0))
        return out;
    const int count = int(std::llround((maximum - minimum) / step));
    for (int i = 0; i <= count && i <= 1000; ++i) {
        double v = minimum + i * step;
        // Sums of steps drift (0.1 * 3); a value within a hair of zero is zero.
        if (std::fabs(v) < step * 1e-9)
            v = 0;
        out.append(v);
    }
    return out;
}

double ValueScale::fraction(double value) const
{
    const double span = maximum - minimum;
    return span > 0 ? (value - minimum) / span : 0.0;
}

ValueScale scaleFor(double low, double high, int maxSteps, bool wholeSteps)
{
    if (low > high)
        std::swap(low, high);
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    maxSteps = std::max(maxSteps, 1);
    if (high - low <= 0)
        return wholeSteps ? ValueScale{0.0, 1.0, 1.0} : ValueScale{0.0, 1.0, 0.2};

    const double rough = wholeSteps ? std::max(1.0, (high - low) / maxSteps) : (high - low) / maxSteps;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude * 10;
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // 2.5 is no whole step below 10.
        if (wholeSteps && magnitude * m != std::floor(magnitude * m))
            continue;
        if (magnitude * m >= rough * (1 - 1e-12)) {
            step = magnitude * m;
            break;
        }
    }
    ValueScale scale;
    scale.step = step;
    scale.minimum = std::floor(low / step + 1e-9) * step;
    scale.maximum = std::ceil(high / step - 1e-9) * step;
    if (scale.maximum <= scale.minimum)
        scale.maximum = scale.minimum + step;
    return scale;
}

} // namespace qv::charts
