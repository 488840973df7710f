// The activity screens are rows of the record list and detail-tab classes (the to-do, assigned,
// team and all-activities lists; the activities of an opportunity, an account and a contact). What
// is theirs alone is drawn here: the grid's marks, an overdue activity (a Boolean picture of
// F_ACTOVERDUE) and the assignment type of F_ACTASSTYPEIDX (multi-mode pictures: 3 assigned to the
// user, 2 handed over to the user), which every such screen's grid gets at loading.
#pragma once

#include <QPixmap>

namespace qv::grid {
class Grid;
}

namespace qv::activities {

struct ActivityMarks {
    [[nodiscard]] static QPixmap overdue();     // 13 x 12 pixels
    [[nodiscard]] static QPixmap assigned();    // 10 x 13 pixels
    [[nodiscard]] static QPixmap transferred(); // 11 x 12 pixels
    // Gives grid the three marks (its titles read, with the overdue column among them).
    static void give(grid::Grid& grid);
};

// The activity screens' grids get their marks from now on (off: no longer).
void installActivityScreens(bool on = true);

} // namespace qv::activities
