// Correspondence in the program: the personal and public template controllers (the personal one
// first) and the request controller join the start-up's registry; once the session is logged in the template screens are
// registered over them, and with the main window the program makes its one merge-field editor
// object (ClsWord), which keeps the main window disabled while the editor is open, and names it to
// MdlWordMergeFieldsProcess with the local database.
#pragma once

class QWidget;

namespace qv::client {

class ClientStartUp;

// Adds "ClsCorrespondenceTemplate.Personal", "ClsCorrespondenceTemplate.Public" and the requests'
// "ClsCorrespondence" to the start-up's registry (once per program).
void registerCorrespondenceControllers();
// Registers the template screens over startUp's template controllers.
void installCorrespondence(ClientStartUp& startUp);
// The main window (null: none): the merge-field editor object is made for it, the controllers'
// dialogs and transfers show over it.
void setCorrespondenceWindow(ClientStartUp& startUp, QWidget* window);
// Forgets what installCorrespondence and setCorrespondenceWindow named (shut-down).
void uninstallCorrespondence(ClientStartUp& startUp);

} // namespace qv::client
