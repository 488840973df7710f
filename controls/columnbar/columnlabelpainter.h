// The look shared by a column bar tab, an item row and the self-drawn label: a half disc at the left
// whose straight side leans 20 degrees, two edge lines along the top and bottom that fade from the
// shape's colour into the background, and the text after the disc. Everything is in pixels of the
// surface painted on; the painter's font is the one the text is measured with.
#pragma once

#include <QColor>
#include <QString>

#include <cmath>

class QFont;
class QPainter;

namespace qv::columnbar {

// A length or position in pixels or twips, rounded to the nearest whole one (halves to even).
[[nodiscard]] inline int nearestWhole(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

// The height of one line of text in pixels in font, counting the fonts that stand in for characters
// the font lacks (Chinese captions in a Latin font are taller than the font itself says).
[[nodiscard]] int textHeightPixels(const QFont& font, const QString& text);

// The drawn height of text in pixels: its height plus 5, raised to the next even number.
[[nodiscard]] int evenLabelHeight(int textHeightPixels);

// The colour i (1-based) of a fading line of length steps: each channel moves (i - 1) / steps of
// the way from `from` to `to`, rounded.
[[nodiscard]] QColor fadeColor(const QColor& from, const QColor& to, int i, int steps);

// Paints over what is there: the half disc (centre x + h/2, y + h/2, radius h/2 - 1, from 70 to 250
// degrees) in fill, the fading lines of lineLength pixels from the disc's centre column on rows y and
// y + h - 1, and text (already with its leading blank) at (x + h/2 + 5, y + 3) in fore.
void paintColumnLabel(QPainter& painter, int x, int y, int h, int lineLength, const QColor& fill, const QColor& fore,
                      const QColor& background, const QString& text);

} // namespace qv::columnbar
