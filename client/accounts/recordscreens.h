// What the account and contact list screens and the account detail tabs answer alike: a command
// word the focused control leaves undecided, a command carried out on the focused control (the
// selection words on its data source), and the menu refresh when the focused control's status
// changes.
#pragma once

#include "childform.h"
#include "controldefs.h"

#include <QString>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::accounts::recordscreens {

// The answer (0 or 1) to command given the focused control's own answer: yes and no stand; when
// the control leaves the word to the screen, the query words are on, the selection words are on
// unless source is in query mode or holds nothing, "Merge Records" is mergeable, any other word off.
[[nodiscard]] int decide(controls::ControlStatus status, const QString& command, datasource::ClsRecordset* source,
                         bool mergeable);
// "Select All" and "Invert Selection" on source, any other word to the focused control.
void carryOut(const screens::ChildForm::Control* active, datasource::ClsRecordset* source, const QString& command);
// Asks the main window for every command's state again when control is the focused one.
void refreshCommands(const screens::ChildForm& form, QWidget* control);

} // namespace qv::accounts::recordscreens
