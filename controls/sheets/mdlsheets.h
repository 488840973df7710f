// The sheet library's module procedures shared by every sheet: the error reporter ShowErrMessage with
// the library's own reduced error window, and TxtEditCommand, the clipboard and undo commands on a
// field text box.
//
// The error window is the library's own instance: a fixed 6675 x 2940 twips window with a title line,
// a read-only message and one OK button (text 600, also its caption), without a detail pane, beep or
// appearance scheme. It is shown modally through the process-wide message-box port, so tests never
// block; it is made on first use and released when it closes, so the next report makes it anew.
#pragma once

#include <QString>
#include <QtGlobal>

namespace qv::sheets {

class SFText;

// The library's error window as the last report filled it.
struct FrmShowErr {
    static constexpr qint32 WidthTwips = 6675;
    static constexpr qint32 HeightTwips = 2940;
    bool loaded = false;
    QString Caption;            // the window's caption: text 600
    QString CmdOk;              // the OK button's text: text 600
    QString Txt_Title;          // the title line
    QString Txt_ErrDescription; // "Error:", the number, CR LF, the description
};

// Reports an error under Title (the failing procedure's name). A component error 0x80040001 ..
// 0x8004FFFE shows as its offset from 0x80040000, any other number as it stands (signed); Number 0
// with an empty Description shows nothing.
void ShowErrMessage(const QString& Title, qint32 Number, const QString& Description);

// The error window while it is loaded (a report is on the screen); not loaded otherwise.
[[nodiscard]] FrmShowErr errorWindow();

// Applies an edit command to the field's active inner box: 0 copy, 1 cut, 2 paste, 3 undo, 4 redo,
// 5 delete (one character after the caret when nothing is selected). Answers 1 when an undo or redo
// was carried out and 0 otherwise; any other mode, or no field, does nothing and answers 0.
[[nodiscard]] qint32 TxtEditCommand(SFText* Field, qint32 EditMode);

} // namespace qv::sheets
