// Dragging rows out of a grid. The drag carries no row data, only a marker that names the source
// grid: a private MIME type holding this process's id and the grid's handle, so that a drop target
// tells a grid's rows from any text (a text that reads like a handle is still only text). Hosts read
// the record from the source grid's data source. A runner performs the drag; the default runs it
// through the window system, tests install their own.
#pragma once

#include <Qt>

#include <functional>

class QDrag;

namespace qv::grid {

// The MIME type of the marker.
[[nodiscard]] const char* gridRowsMimeType();

// Performs a started drag and answers the action the drop took (Qt::IgnoreAction when cancelled).
using GridDragRunner = std::function<Qt::DropAction(QDrag&)>;
// This thread's runner; an empty one goes back to the window system's drag.
void setGridDragRunner(GridDragRunner runner);

} // namespace qv::grid
