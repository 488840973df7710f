// The notes and attachments in the program: the public and personal note and attachment
// controllers join the start-up's registry, and once the session is logged in they are told the
// host lists they follow (the shared opportunity, account, contact and activity controllers' data
// sources) and the window their dialogs show over.
#pragma once

class QWidget;

namespace qv::client {

class ClientStartUp;

// Adds "ClsNote.Public", "ClsNote.Personal", "ClsAttachment.Public" and "ClsAttachment.Personal"
// to the start-up's registry (once per program).
void registerAttachmentControllers();
// Names the host lists of startUp's controllers to the notes and attachments controllers and
// registers the account's notes and attachments tabs over them.
void installAttachments(ClientStartUp& startUp);
// The main window (null: none) the attachments' open dialog and transfers show over.
void setAttachmentsWindow(ClientStartUp& startUp, QWidget* window);
// Forgets what installAttachments named (shut-down).
void uninstallAttachments(ClientStartUp& startUp);

} // namespace qv::client
