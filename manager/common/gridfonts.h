// The fonts every grid of the system manager's screens and pickers takes: the manager's font, a
// point larger in Chinese (caption 11/10, cells, pop-up forms and commands 9/8).
#pragma once

namespace qv::grid {
class Grid;
}

namespace qv::manager {

void applyAdminGridFonts(grid::Grid& grid);

} // namespace qv::manager
