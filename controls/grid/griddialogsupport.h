// What the grid's dialogs share: placing controls in twips, the dialog font, the few messages held in
// code in both languages, and the two outside steps a test must be able to answer: showing a dialog
// modally (the export dialog also shows the column chooser and the Save As box) and opening a
// written file with its associated program. By default a dialog runs modally (exec) and a file is
// opened through the desktop; tests install their own runner and opener for the thread.
#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace qv::grid {

using DialogRunner = std::function<void(QDialog&)>;
using FileOpener = std::function<void(const QString&)>;

// Shows dialog modally through this thread's runner and returns once it is closed.
void runGridDialog(QDialog& dialog);
// Installs this thread's runner; an empty one goes back to exec().
void setGridDialogRunner(DialogRunner runner);

// Opens path with the program the desktop associates with it; nothing is done with the outcome.
void openGridFile(const QString& path);
void setGridFileOpener(FileOpener opener);

// Places widget at left, top with width and height, all in twips of its screen.
void placeTwips(QWidget* widget, int left, int top, int width, int height);
// Gives a dialog a fixed client area of width x height twips.
void sizeDialogTwips(QDialog* dialog, int width, int height);
// Gives the dialog and every control in it the font name and size.
void applyDialogFont(QWidget* dialog, const QString& fontName, double fontSize);
// The background of a text box by a system colour number (0x8000000F button face, 0x80000005 window).
void setBoxBackground(QWidget* box, quint32 oleColor);

// True when entry 0 of the grid's string table in use reads "Chinese".
[[nodiscard]] bool gridTextsAreChinese();
// "You can not select duplicate field name." in the language in use (chineseText when Chinese),
// shown with an OK button only under title.
void showRepeatMessage(const QString& title, const QString& chineseText);

// The component error that the dialogs report bad input with, shown as 513.
inline constexpr quint32 kDialogInputError = 0x80040201u;

} // namespace qv::grid
