// The data source library's error and information display. Every operation of the library reports
// through these three procedures, which show the library's own error window, information window
// or a message box through the process-wide message-box port (platform/ui), so tests never block.
//
// The error window and the information window exist once per thread and are shared by every data
// source of the thread. A report made while the same window is already open (from an event handler
// that runs while the user reads the first report) only replaces the window's texts and returns at
// once; the first report goes on waiting. A box already on the screen keeps the texts it was shown
// with: the replaced texts are kept in the window's state (errorWindow(), infoWindow()).
#pragma once

#include "reportstate.h"

#include <QString>
#include <QtGlobal>

namespace qv::datasource::MdlProcess {

// What the library's error or information window holds.
struct ReportWindow {
    bool open = false;
    QString caption;     // the error source, or "Information"
    QString title;       // "Error:" followed by the number; empty in the information window
    QString description; // the text of the report

    friend bool operator==(const ReportWindow&, const ReportWindow&) = default;
};

// Shows an error: Number of 0 shows nothing and leaves state alone; component numbers
// (0x80040001..0x8004FFFE) are shown as their offset, others as the signed number.
void ShowErrMessage(const QString& Source, quint32 Number, const QString& Description, ReportState& SysErrState);

// A message box with "Error:", the number, a line break and Description, with the buttons and icon of
// the style number Buttons and the caption Title. Answers the button pressed as its number (1 OK,
// 2 Cancel, 4 Retry, ...), or 0 when nothing was shown (number 0).
[[nodiscard]] int ShowErrMsgBox(const QString& Title, quint32 Number, const QString& Description,
                                ReportState& SysErrState, int& Buttons);

// Shows Text in the information window.
void ShowInfoMessage(const QString& Text, ReportState& SysErrState);

// The state of this thread's windows (what a real window would show now).
[[nodiscard]] ReportWindow errorWindow();
[[nodiscard]] ReportWindow infoWindow();

} // namespace qv::datasource::MdlProcess
