// What the configuration dialogs of the library share: the modal runner they open one another
// through (tests answer a dialog instead of showing it), the placing of a dialog beside its owner,
// the pictures of the item types and directions, and the one way a failed write is shown.
#pragma once

#include "itemstore.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace qv::sync {

// Runs a dialog modally. The default is the program's modal runner; a test sets its own, which
// works the dialog as a user would and closes it. None restores the default.
using SyncDialogRunner = std::function<void(QDialog&)>;
void setSyncDialogRunner(SyncDialogRunner runner);
void runSyncDialog(QDialog& dialog);

// Moves dialog to 300 twips right of and below the owner's top-left corner (nothing without owner).
void placeBeside(QWidget* dialog, const QWidget* owner);

// The picture of a key: "task", "calendar", "contact", "each", "left", "right", "outlook" (a store
// or a node that holds collections), "lt"; an empty icon for another key.
[[nodiscard]] QIcon syncPicture(const QString& key);

// The picture key of a collection by its first kind ("outlook" for a collection of any kind).
[[nodiscard]] QString pictureOfKinds(const QList<ItemKind>& kinds);

// The direction of a picture key: 1 "left", 2 "right", 3 "each", else 0; and back ("" for another).
[[nodiscard]] qint32 directionOfPicture(const QString& key);
[[nodiscard]] QString pictureOfDirection(qint32 direction);

// The settings a transaction could not write: the error box titled "Error" with the session's
// error number and description (the store's or the program's text when there is no session error).
void ShowWriteFailure(const QString& fallback = QString());

// Keeps the hourglass while it lives.
struct SyncWaitCursor {
    SyncWaitCursor();
    ~SyncWaitCursor();
    SyncWaitCursor(const SyncWaitCursor&) = delete;
    SyncWaitCursor& operator=(const SyncWaitCursor&) = delete;
};

} // namespace qv::sync
