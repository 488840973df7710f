// The users' own column layouts of the grids, kept on the data server: a grid's column definitions
// (ClsGridTitles) are identified by their titles key, which SYSTBLGRIDFRAME numbers, and T_PVIEWFIELD
// holds one row per user, grid frame and column with its order, width and visibility. A layout is
// laid over the grid's default definitions when a window sets the grid up and stored again, whole,
// when the window closes after the user changed a column. The calls go through the session that
// MdlProcessForm::setDataCenter names; the data server binds every T_PVIEWFIELD row to the session's
// own user. No routine here shows a message but the window walk.
#pragma once

#include <QtGlobal>

class QWidget;

namespace qv::grid {
class ClsGridTitles;
}

namespace qv::screens {

// Lays the user's stored layout over titles: 0 applied (or no titles key), -1 nothing stored for
// the grid, a refused read or a value that does not convert (titles set before it keep their values).
[[nodiscard]] qint16 GetSvrValGridInformation(grid::ClsGridTitles& titles);
// Stores the layout of titles when a column was changed since the read, replacing the user's rows
// of the grid in one transaction: 0 saved or nothing to save, -1 failed (the stored rows as before).
[[nodiscard]] qint16 SaveGridInfomationToSvr(const grid::ClsGridTitles& titles);
// The two above for every grid of window; -1 only when a grid's titles cannot be reached (after the
// error box).
[[nodiscard]] qint16 LoadFormGridInformation(QWidget* window);
[[nodiscard]] qint16 SaveFormGridInformation(QWidget* window);

} // namespace qv::screens
