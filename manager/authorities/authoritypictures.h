// The pictures of the authority cells, by state name (authoritycells.h): 11 x 11 with a transparent
// background, kept as resources of this folder (pictures/, drawn by pictures/draw.py).
#pragma once

#include <QPixmap>
#include <QString>

namespace qv::manager::authorities {

// The picture of a state; a null pixmap for a name that has none.
[[nodiscard]] QPixmap authorityStatePicture(const QString& state);

} // namespace qv::manager::authorities
