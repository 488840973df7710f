// mdlToolProc: the toolbar of every report window. ShowToolbarTips puts the tooltips on it in the
// user's language, DoReportToolbarAction runs a clicked button's command on the window's work book and
// page box, ReleaseReportData drops what one report held when its window closes.
//
// Commands report a failure in the error box (reporttexts.h) and go on; nothing here throws.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QComboBox;
class QPrinter;
class QToolBar;

namespace qv::reports {

class ReportBook;

namespace mdlToolProc {

// Tooltips of the buttons at positions 2, 4, 5, 7, 9, 10, 11 and 12 (separators count): texts 1105
// to 1112. Positions the toolbar does not have are passed over.
void ShowToolbarTips(QToolBar& toolbar);

// The command of the button with key: "KeySaveTo", "KeyPrint", "KeyPringSetup", "KeyMail", "KeyFirst",
// "KeyPrevious", "KeyNext", "KeyLast", "KeyHelp" ("KeyMove" and unknown keys do nothing). A page
// command moves CurrentPage within 1 to the number of pages, selects that page in the page box and
// raises the box's activated(index), through which the window shows it.
void DoReportToolbarAction(const QString& key, ReportBook& workBook, QComboBox& pageBox);

// Drops the data server reference, the report records and the page list of the report state.
void ReleaseReportData();

} // namespace mdlToolProc

// Opens the report help page ("rptHelp.html" of the report data folder) in the browser.
void ShowReportHelp();

// The printer the print command uses, kept with what the print dialog chose for the next print.
[[nodiscard]] QPrinter& reportPrinter();
// The print dialog (printer, paper, PDF file) on reportPrinter(); true when the user accepted.
[[nodiscard]] bool PrintSetupDialog();

// The folder that holds the report a mail carries ("Reports.xlsx"): private to the user.
[[nodiscard]] QString reportMailFolder();

// Outside steps that tests replace: the print dialog, and opening a URL in the browser.
using PrintDialogHook = std::function<bool(QPrinter&)>;
void setPrintDialogHook(PrintDialogHook hook);
using OpenUrlHook = std::function<bool(const QUrl&)>;
void setOpenUrlHook(OpenUrlHook hook);

} // namespace qv::reports
