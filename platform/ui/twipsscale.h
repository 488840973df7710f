// Twips, the unit of every window size and position in the system: 1440 to the inch, so 15 to the
// pixel on a 96 dpi screen and 12 on a 120 dpi one. Conversions take the logical dpi of the device
// the layout is for (96 when there is none) and round to the nearest pixel or twip.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QPaintDevice;

namespace qv::ui {

inline constexpr double kDefaultDpi = 96.0;
inline constexpr int kTwipsPerInch = 1440;

// One axis: twips to pixels and back at dpi (a dpi of 0 or less, or not a number, counts as 96).
[[nodiscard]] int twipsToPixels(int twips, double dpi = kDefaultDpi);
[[nodiscard]] int pixelsToTwips(int pixels, double dpi = kDefaultDpi);
// Twips per pixel as the whole number that layout code keeps (15 at 96 dpi, 12 at 120 dpi).
[[nodiscard]] int twipsPerPixel(double dpi = kDefaultDpi);

// The conversions of one device, both axes.
class TwipsScale {
public:
    TwipsScale() = default;
    TwipsScale(double dpiX, double dpiY);
    // The logical dpi of device; 96 on both axes for no device.
    [[nodiscard]] static TwipsScale forDevice(const QPaintDevice* device);

    [[nodiscard]] double dpiX() const { return m_dpiX; }
    [[nodiscard]] double dpiY() const { return m_dpiY; }
    [[nodiscard]] int twipsPerPixelX() const { return twipsPerPixel(m_dpiX); }
    [[nodiscard]] int twipsPerPixelY() const { return twipsPerPixel(m_dpiY); }

    [[nodiscard]] int toPixelsX(int twips) const { return twipsToPixels(twips, m_dpiX); }
    [[nodiscard]] int toPixelsY(int twips) const { return twipsToPixels(twips, m_dpiY); }
    [[nodiscard]] int toTwipsX(int pixels) const { return pixelsToTwips(pixels, m_dpiX); }
    [[nodiscard]] int toTwipsY(int pixels) const { return pixelsToTwips(pixels, m_dpiY); }

    [[nodiscard]] QPoint toPixels(QPoint twips) const;
    [[nodiscard]] QSize toPixels(QSize twips) const;
    // A rectangle's edges are converted, not its size, so that rectangles that touch in twips
    // still touch in pixels.
    [[nodiscard]] QRect toPixels(const QRect& twips) const;
    [[nodiscard]] QPoint toTwips(QPoint pixels) const;
    [[nodiscard]] QSize toTwips(QSize pixels) const;
    [[nodiscard]] QRect toTwips(const QRect& pixels) const;

    friend bool operator==(const TwipsScale&, const TwipsScale&) = default;

private:
    double m_dpiX = kDefaultDpi;
    double m_dpiY = kDefaultDpi;
};

} // namespace qv::ui
