// Which of the grid's commands are offered, decided from the data source's edit status, its rows,
// its lock and the grid's edit rights, and from the row selection. Kept as pure functions of those
// inputs so the whole table can be checked without a window; the grid applies the answer to its
// menu entries, caption-band buttons, jump entries and user-command buttons.
#pragma once

#include "datasourceenums.h"

#include <QtGlobal>

namespace qv::grid {

// On, off, or left as the last rule left it.
enum class CommandState : quint8 { Kept = 0, On = 1, Off = 2 };

struct CommandStates {
    CommandState New = CommandState::Kept;
    CommandState Delete = CommandState::Kept;
    CommandState Copy = CommandState::Kept;
    CommandState Cancel = CommandState::Kept;
    CommandState Columns = CommandState::Kept;  // the column chooser
    CommandState Sort = CommandState::Kept;     // the sort-order dialog
    CommandState Jump = CommandState::Kept;     // every jump entry
    CommandState UserStyle0 = CommandState::Kept; // user commands of the caption bar
    CommandState UserOther = CommandState::Kept;  // user commands of the other styles

    friend bool operator==(const CommandStates&, const CommandStates&) = default;
};

struct EditRights {
    bool AddNew = true;
    bool Copy = true;
    bool Delete = true;
    bool Modify = true;
    bool SortOrder = true; // EnableSortOrder
};

// The edit-status rule: one row by status, then Cancel off without any edit right, then the lock.
[[nodiscard]] CommandStates editStatusRule(datasource::Enum_EditStatus status, qint32 rows, const EditRights& rights,
                                           bool locked);

// The selection rule's own part under several selected rows (the rest follows the edit-status rule).
[[nodiscard]] CommandStates multiSelectionRule(qint32 rows, const EditRights& rights);

} // namespace qv::grid
