// Font names of the system's screen styles and controls ("MS Sans Serif", "宋体", "Arial", ...) mapped
// to families installed on a Linux desktop (DejaVu, Noto Sans CJK SC; metric-compatible Liberation
// faces first where they exist). A mapped font carries a list of families, so Chinese text in a Latin
// font and Latin text in a Chinese font both find their glyphs. Sizes stay in points.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace qv::ui {

// The families to try for a font name of the system, best first. Names are matched without regard to
// case and surrounding blanks. An unknown name is tried first as it stands (the font may be installed)
// and then falls back to the sans-serif families; an empty name gives the sans-serif families.
[[nodiscard]] QStringList mappedFamilies(const QString& name);

// The font for a name, a size in points and the bold and italic flags. A size of 0 or less keeps the
// default size of QFont.
[[nodiscard]] QFont mapFont(const QString& name, double pointSize, bool bold = false, bool italic = false);

} // namespace qv::ui
