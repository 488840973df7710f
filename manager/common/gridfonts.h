// The fonts of every grid on the system manager's screens and pickers: the program's font, one
// size larger in Chinese, where the glyphs need it.
#pragma once

namespace qv::grid {
class Grid;
}

namespace qv::manager {

// Sets the caption, cell, pop-up editor and user command fonts of grid to AdminTexts::fontName().
void setAdminGridFonts(grid::Grid& grid);

} // namespace qv::manager
