// Captions laid out in twips from a design made for another font can be wider in the font the user's
// language maps to. fitCaptions widens every label, check box, option button and push button whose
// text does not fit, measured in the font it now has; controls to its right on the same row move over
// by the same amount and the containers (and a fixed-size window) grow to hold them. Nothing ever
// shrinks, so a window whose captions fit keeps its design exactly.
#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

namespace qv::ui {

// Widens what is cut in window (a dialog or any container) and its descendants; call it once the
// window has its texts and fonts, before it is shown. A window not sized yet is taken as wide as its
// controls reach.
void fitCaptions(QWidget* window);

// The room a one-line caption (label, check box, option or push button) needs to show its whole
// text in the font it has now: the width as fitCaptions measures it and, for a label, the height of
// a line of its font. An empty size for anything else.
[[nodiscard]] QSize neededCaptionSize(const QWidget* caption);

// The texts shown cut in window: captions narrower than their text needs. Empty when all fit.
[[nodiscard]] QStringList clippedCaptions(const QWidget* window);

} // namespace qv::ui
