// MdlProcess of the calendar library: the one error reporter of every calendar control and the edit
// command routine of a text box.
//
// ShowErrMessage shows the library's error box through the process-wide message-box port (so tests
// never block). A report made while the box is on the screen (from a handler that runs while the
// user reads the first one) only replaces the box's two texts and returns at once; the box on the
// screen then reads the newest report when it is looked at again (errorBox()).
#pragma once

#include "calendarerrorbox.h"

#include "errorinfo.h"

#include <QString>
#include <QtGlobal>

class QLineEdit;

namespace qv::calendar::MdlProcess {

// Reports an error under Title (the failing procedure's name). Never throws; every number is shown,
// 0 and negative ones included, as "Error" immediately followed by the signed number.
void ShowErrMessage(const QString& Title, qint32 Number, const QString& Description);

// The shared error box as it stands now (loaded and visible only while a report waits).
[[nodiscard]] FrmShowErr errorBox();

// Reports the first bad value met in one pass (a redraw, a build of boxes) under Title, and no more.
class FirstErrorReport {
public:
    explicit FirstErrorReport(QString title) : m_title(std::move(title)) {}
    void add(const qv::ErrorInfo& error);

private:
    QString m_title;
    bool m_reported = false;
};

// The edit mode of an edit word: "Copy" 0, "Cut" 1, "Paste" 2, "Undo" 3, "Redo" 4, "Delete" 5; -1 for
// any other word.
[[nodiscard]] int EditMode(const QString& word);
// The box a view or cell shows for a command word it does not know: "不支持<word>方法！" under
// "ControlCommand", in every language.
void ShowUnsupportedCommand(const QString& word);

// Sends an edit command to a one-line text box: 0 copy, 1 cut, 2 paste, 3 undo, 4 redo, 5 delete
// (the character after the caret when nothing is selected). Answers 1 when an undo or redo was
// carried out and 0 otherwise; any other mode, or no box, does nothing and answers 0.
[[nodiscard]] qint32 TextEditCommand(QLineEdit* Box, qint32 Mode);

} // namespace qv::calendar::MdlProcess
