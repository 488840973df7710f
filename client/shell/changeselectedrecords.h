// Writing the values chosen in a grid's change-records dialog into every selected row of the grid's
// data source, one row after the other, each saved through the grid, and reading the rows again at
// the end. The screens call it from their handler of the grid's ChangenSelectedRecordset event.
//
// The selected rows are taken once, before anything changes, so rows that move or lose their mark
// do not disturb the walk. The main window does not repaint during the run. A refused change or a
// row that cannot be saved ends the run at that row: the rows before it stay saved, that row's
// change is taken back (the refresh would otherwise save it half-applied) and the rows after it
// are not touched.
#pragma once

namespace qv::grid {
class Grid;
}

namespace qv::shell {

void ChangeSelectedRecords(qv::grid::Grid& grid);

} // namespace qv::shell
