// Twips arithmetic. Rounding is to the nearest, halves away from zero, so that negative positions
// (a control moved left of its container) convert symmetrically.
#include "twipsscale.h"

#include <QPaintDevice>

#include <cmath>

namespace qv::ui {

namespace {
// Every conversion passes its dpi through this check, so a zero, negative, infinite or NaN value
// acts as 96 and never reaches a division. The TwipsScale overloads build on the single-axis
// functions.
double usableDpi(double dpi)
{
    return (std::isfinite(dpi) && dpi > 0.0) ? dpi : kDefaultDpi;
}
} // namespace

int twipsToPixels(int twips, double dpi)
{
    // Multiplying as double keeps a large twips value from overflowing int before the division.
    return int(std::lround(double(twips) * usableDpi(dpi) / kTwipsPerInch));
}

int pixelsToTwips(int pixels, double dpi)
{
    return int(std::lround(double(pixels) * kTwipsPerInch / usableDpi(dpi)));
}

int twipsPerPixel(double dpi)
{
    return int(std::lround(kTwipsPerInch / usableDpi(dpi)));
}

// Replacing unusable values here also keeps comparison meaningful: a stored NaN would make a scale
// unequal to itself.
TwipsScale::TwipsScale(double dpiX, double dpiY)
    : m_dpiX(usableDpi(dpiX))
    , m_dpiY(usableDpi(dpiY))
{
}

TwipsScale TwipsScale::forDevice(const QPaintDevice* device)
{
    if (!device)
        return {};
    return {double(device->logicalDpiX()), double(device->logicalDpiY())};
}

QPoint TwipsScale::toPixels(QPoint twips) const
{
    return {toPixelsX(twips.x()), toPixelsY(twips.y())};
}

QSize TwipsScale::toPixels(QSize twips) const
{
    return {toPixelsX(twips.width()), toPixelsY(twips.height())};
}

QRect TwipsScale::toPixels(const QRect& twips) const
{
    // The far edge is x + width because QRect::right() is one less. Sizes therefore depend on
    // position: at 96 dpi, 8 twips are 1 pixel wide at x = 0 but 0 at x = 8.
    const int left = toPixelsX(twips.x());
    const int top = toPixelsY(twips.y());
    return {left, top, toPixelsX(twips.x() + twips.width()) - left, toPixelsY(twips.y() + twips.height()) - top};
}

QPoint TwipsScale::toTwips(QPoint pixels) const
{
    return {toTwipsX(pixels.x()), toTwipsY(pixels.y())};
}

QSize TwipsScale::toTwips(QSize pixels) const
{
    return {toTwipsX(pixels.width()), toTwipsY(pixels.height())};
}

QRect TwipsScale::toTwips(const QRect& pixels) const
{
    const int left = toTwipsX(pixels.x());
    const int top = toTwipsY(pixels.y());
    return {left, top, toTwipsX(pixels.x() + pixels.width()) - left, toTwipsY(pixels.y() + pixels.height()) - top};
}

} // namespace qv::ui
