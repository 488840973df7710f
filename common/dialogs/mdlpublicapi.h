// The window and shell helpers the client's screens use: finding a window of this program by its
// title, focus tests, the user's special folders by their traditional numbers, and opening a file
// or address with the desktop's program, and the one program-wide redrawing lock. Scoped redrawing
// locks are qv::ui::UpdatesLock; whether another copy of a program runs is a SingleInstanceLock.
#pragma once

#include "shellprocess.h"

#include <QString>

#include <memory>

class QWidget;

namespace qv::dialogs {

class MdlPublicAPI {
public:
    // The shell's answer for a folder with no counterpart on this desktop.
    static constexpr qint32 E_FAIL = qint32(0x80004005u);

    // The visible or hidden top-level window of this program with exactly this title and, when
    // className is not empty, of that class (Qt class name); null when there is none.
    [[nodiscard]] static QWidget* MyFindWindow(const QString& className, const QString& title);

    // The path of special folder number folder (0 desktop, 5 documents, 34 history, ...). The
    // numbers 0-11, 16-27 and 29-34 are asked for; any other number answers 0 at once and leaves
    // path untouched. Answers 0 with path set, or E_FAIL when this desktop has no such folder.
    [[nodiscard]] static qint32 GetSpecialFolderLocation(int folder, QString& path);

    // Opens file (a document, folder or address) with verb "open", or starts it when it is a
    // program, never through a shell. Answers the started process, or null on failure.
    [[nodiscard]] static std::unique_ptr<config::ShellProcess> MyShellExec(const QString& verb, const QString& file,
                                                                           const QString& parameters = {},
                                                                           const QString& folder = {}, int showMode = 10);

    // Stops window from repainting until the next call; null releases the lock the earlier call
    // took. One window is locked at a time: locking another releases the first. Answers true.
    static bool MyLockWindowUpdate(QWidget* window);
    // The window that MyLockWindowUpdate holds now, or null.
    [[nodiscard]] static QWidget* lockedWindow();

    // The widget with the keyboard focus, or null.
    [[nodiscard]] static QWidget* GetFocusWindow();
    // True when window is a child or descendant of parent.
    [[nodiscard]] static bool MyIsChild(const QWidget* parent, const QWidget* window);
};

} // namespace qv::dialogs
