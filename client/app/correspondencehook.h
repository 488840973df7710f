// Correspondence in the program: with the main window the program makes its one merge-field editor
// object (ClsWord), which keeps the main window disabled while the editor is open, and names it to
// MdlWordMergeFieldsProcess with the local database.
#pragma once

class QWidget;

namespace qv::client {

class ClientStartUp;

// The main window (null: none): the merge-field editor object is made for it.
void setCorrespondenceWindow(ClientStartUp& startUp, QWidget* window);
// Forgets what setCorrespondenceWindow named (shut-down).
void uninstallCorrespondence(ClientStartUp& startUp);

} // namespace qv::client
