// The system manager's menu pictures: 39 images of 16 x 16 pixels drawn in code, tagged with the
// names of the items they belong to, each picture twice (the positions of the Chinese and the
// English captions it once served). Position 28 is the check glyph; its tag names no item.
#pragma once

#include "menuimagelist.h"

namespace qv::manager {

inline constexpr int kMenuImageCount = 39;
inline constexpr int kCheckGlyphImage = 28;

[[nodiscard]] menu::MenuImageList adminMenuImages();

} // namespace qv::manager
