// The cell pictures of the authority grids, drawn in code: 11 by 11 pixels on a transparent
// ground, boxes with a grey frame, blue ticks for what is granted, the marks of the fixed states in
// a greyish violet. Each is registered under its state name, which is also the cell's value.
#pragma once

#include <QPixmap>
#include <QString>

namespace qv::manager::authorities {

// The picture of a state name (authoritycells.h); an empty picture of the same size for the states
// that show nothing and for any other text.
[[nodiscard]] QPixmap authorityStatePicture(const QString& state);

} // namespace qv::manager::authorities
