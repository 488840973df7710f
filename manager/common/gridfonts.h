// The fonts every grid of the system manager's screens and pickers takes: the manager's font, a
// point larger in Chinese (caption 11/10, cells, pop-up forms and commands 9/8).
#pragma once

namespace qv::grid {
class Grid;
}
namespace qv::datasource {
class ClsRecordset;
}

namespace qv::manager {

void applyAdminGridFonts(grid::Grid& grid);

// Widens every column whose header the grid would cut in its font (the design widths were made for
// another font and one language): call it once the titles are in, before the grid is shown. Nothing
// narrows, so a column whose caption fits keeps its design width.
void widenCutTitles(grid::Grid& grid);

// Widens every text column whose longest value of the loaded rows the grid would cut, up to
// widest pixels, so that names (industries, countries) are read whole in either language; a
// column already wide enough keeps its width. Call it once the rows are in, before InitDisplay.
void widenCutValues(grid::Grid& grid, datasource::ClsRecordset& rows, int widest = 360);

} // namespace qv::manager
