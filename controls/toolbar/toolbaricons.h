// The toolbar pictures, drawn in code at 16 x 16 pixels: the record toolbar's 22 pictures (image
// numbers 1..22), the query toolbar's magnifying glass and the history bar's arrows and document.
// Each comes plain (grey) and hot (in colour); the hot one shows while the pointer is over a button.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace qv::toolbar {

enum class ToolbarPicture {
    RecordImage, // 1..22, by the image number
    Magnifier,
    BackArrow,
    ForwardArrow,
    Document,
};

// One picture; hot selects the coloured drawing.
[[nodiscard]] QPixmap toolbarPixmap(ToolbarPicture picture, int image, bool hot);
// The plain picture as the normal and disabled look and the hot one as the active (hover) look.
[[nodiscard]] QIcon toolbarIcon(ToolbarPicture picture, int image = 0);

} // namespace qv::toolbar
