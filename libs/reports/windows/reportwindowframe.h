// ReportWindowFrame: the one shape of every report window. A toolbar with the report commands
// (13 positions, separators included), the page box, the zoom box, an optional status bar, and three
// books: the style book the template rows come from, the work book every report row goes into (the
// one the toolbar prints, saves and mails) and the display book that shows page n on its sheet n.
//
// A window is the frame with its values (FrameValues) and its layout routine BuildReport. The frame
// resets the report state when it loads, runs BuildReport, and owns the handlers: paging through the
// page box and the toolbar, zooming through the zoom box (10 to 400, the last accepted text kept in
// the box's tag), fitting the display book on resize, and releasing the report's data on close. It
// also gives BuildReport its common head (the data server's GetReport with its error), its paging
// tail (one display sheet per page, a filler row up to the page height, the page box) and its
// failure path (errors of the data server monitor into cell (1, 1), the others into a message box).
#pragma once

#include "reportbook.h"
#include "reportview.h"
#include "reportwindowtable.h"

#include "errorinfo.h"
#include "recordset.h"
#include "result.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QStatusBar;
class QToolBar;

namespace qv::proxy {
class DataCenter;
}

namespace qv::reports {

// The sources under which the data server passes on the errors of its session monitor; such an
// error is written into the report's first cell instead of a message box.
inline constexpr char kMonitorSource[] = "QuorvelCRM - Data Server Monitor";
inline constexpr char kSystemMonitorSource[] = "QUORVEL Sales System - Data Server Monitor";

// The display options put on each page sheet of the display book, by option id, in their order.
// Option 75 (SheetSettingN) is the one the windows set apart; the others are the same everywhere.
struct DisplayOption {
    int id = 0;
    qint32 value = 0;
    friend bool operator==(const DisplayOption&, const DisplayOption&) = default;
};
using DisplayOptions = QList<DisplayOption>;
// The list reports' set (SheetSettingN True), and the set of the template and expense windows, which
// differ only by SheetSettingN False.
[[nodiscard]] DisplayOptions listDisplayOptions();
[[nodiscard]] DisplayOptions templateDisplayOptions();
inline constexpr int kSheetSettingN = 75;

// The port through which a report window asks the data server for its report: GetReport (and the
// frames the task detail looks its records up in) and, after an answer below 0, the error it left. The program's port goes to the report state's DataCenter;
// tests put their own in place.
class ReportDataPort {
public:
    virtual ~ReportDataPort() = default;
    [[nodiscard]] virtual qint32 GetReport(Recordset& groups, Recordset& detail, const QString& reportName,
                                           const QString& frameName, const QString& condition,
                                           const QString& orderBy) = 0;
    [[nodiscard]] virtual ErrorInfo lastError() = 0;
    // The rows of a frame that meet the condition (the task detail's look-ups); the port that cannot
    // read frames answers -1 with an error.
    [[nodiscard]] virtual qint32 OpenRecordset(Recordset& rows, const QString& frameName, const QString& condition);
};
// What every window's program port does with the report state's DataCenter: session() is the
// DataCenter the report entry was given (nullptr when none, which lastError then names: "View
// Report", text 3021), user() the signed-in user's UID and TEAMID.
class ReportDataCenterCalls {
public:
    struct User {
        qint32 uid = 0;
        qint32 team = 0;
    };
    [[nodiscard]] proxy::DataCenter* session();
    [[nodiscard]] Result<User> user();
    [[nodiscard]] ErrorInfo lastError() const;

private:
    bool m_missing = false;
};
// A port's error after an answer below 0, never a success.
[[nodiscard]] ErrorInfo portFailure(ErrorInfo error);

// The port in use: the installed one, else one over reportState().ReportDataCenter (which answers
// -1 with an error when no DataCenter is set).
[[nodiscard]] ReportDataPort& reportDataPort();
// Installs a port for the process; nullptr goes back to the DataCenter's.
void setReportDataPort(std::shared_ptr<ReportDataPort> port);

// What one window sets in its Load event and never changes, and the ways a window differs from the
// frame (all off for the list windows).
struct FrameValues {
    qint32 pageHeight = 8500;      // twips the rows of one page may take
    qint32 displayPageWidth = 950; // one page of the display book at zoom 100, pixels
    qint32 displayPageHeight = 620;
    qint32 reportColumns = 13;     // the work-book columns the report spans
    int zoomBoxLeft = 4230;        // twips; 4200 in the opportunity detail window
    bool statusBar = false;        // an empty status bar at the bottom
    bool sizableBorder = false;    // else a fixed border
    bool fixedLengthPages = false; // pages are not cut by height: no page height, no filler row
    bool fitAt100OnResize = false; // a resize fits the display book at zoom 100
    bool keepZoomPercent = false;  // the zoom box does not change ZoomPercent
    bool hourglass = false;        // the wait pointer while the report is built
};

class ReportWindowFrame : public QDialog, public ReportWindow {
    Q_OBJECT
public:
    explicit ReportWindowFrame(const FrameValues& values, QWidget* parent = nullptr);
    ~ReportWindowFrame() override;

    // Loads (state reset, whole screen, caption, BuildReport) and shows the window modally.
    void showModal() override;
    // The Load event alone: tests and the harness load a window and look at it without showing it
    // modally.
    void load();

    // The handlers, callable as the controls call them.
    void pageBoxClick();
    void zoomBoxClick();
    void zoomBoxGotFocus();
    // The zoom box's key filter: Enter applies the zoom; answers the key that reaches the box
    // (digits and backspace), 0 for a key that is dropped with a beep.
    qint32 zoomBoxKeyPress(qint32 keyAscii);
    void toolbarClick(const QString& key);

    [[nodiscard]] const FrameValues& values() const { return m_values; }
    [[nodiscard]] ReportBook& styleBook() { return *m_style; }
    [[nodiscard]] ReportBook& workBook() { return *m_work; }
    [[nodiscard]] ReportView& displayView() { return *m_display; }
    [[nodiscard]] ReportBook& displayBook() { return m_display->book(); }
    [[nodiscard]] QComboBox& pageBox() { return *m_pageBox; }
    [[nodiscard]] QComboBox& zoomBox() { return *m_zoomBox; }
    [[nodiscard]] QToolBar& toolbar() { return *m_toolbar; }
    [[nodiscard]] QStatusBar* statusBar() { return m_statusBar; }
    [[nodiscard]] QString zoomBoxTag() const { return m_zoomTag; }
    // The display options each page sheet got, by sheet (index 0 is sheet 1).
    [[nodiscard]] const QList<DisplayOptions>& sheetOptions() const { return m_sheetOptions; }
    // The option 75 of page sheet n (1-based); false for a sheet without options.
    [[nodiscard]] bool sheetSettingN(int sheet) const;
    // The display sheet that shows page (1-based): page n on sheet n while the book has room for
    // every page; past that, the book's last sheet, which takes the page's rows first. 0 for a page
    // the report does not have.
    [[nodiscard]] int pageSheet(int page);

    // The values the layout routine keeps while it lays out the groups.
    QString GroupValue;
    qint32 GroupCount = 0;
    qint32 DetailOffset = 0;
    qint32 DisplayPageWidth = 0;
    qint32 DisplayPageHeight = 0;
    qint32 ReportColumns = 0;

protected:
    // The window's layout routine, run once by load() after the state was reset.
    virtual void BuildReport() = 0;

    // The head of a layout routine: a new page list and offset 0.
    void beginBuild();
    // GetReport with the state's report name, frame, condition and order; a result below 0 answers
    // the data server's error.
    [[nodiscard]] Status fetchReport(Recordset& groups, Recordset& detail);
    // The paging tail: the row after the last closes the page list; one display sheet per page
    // with options, the page's rows and a filler row up to the page height; sheet 1; the page box
    // "1" to n with page 1 chosen (disabled when empty).
    void finishPages(const DisplayOptions& options);
    // The failure path of a layout routine.
    void reportFailure(const ErrorInfo& error);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitDisplay(qint32 zoom);
    void layPageSheet(int page, int sheet);

    FrameValues m_values;
    ReportBook* m_style;
    ReportBook* m_work;
    ReportView* m_display;
    QToolBar* m_toolbar;
    QComboBox* m_pageBox;
    QComboBox* m_zoomBox;
    QStatusBar* m_statusBar = nullptr;
    QString m_zoomTag = QStringLiteral("100%");
    QList<DisplayOptions> m_sheetOptions;
    DisplayOptions m_pageOptions;
    int m_eagerPages = 0;     // pages laid on their own sheet
    int m_spareSheetPage = 0; // the page the last sheet holds, past the eager ones
    bool m_released = false;
};

// The numbered texts of the report windows in the user's language.
[[nodiscard]] QString windowText(int number, const QStringList& args = {});
// A report's heading with the variant it shows ("Expense Summary: Expenses by Charge"); the name alone
// when there is no variant.
[[nodiscard]] QString titledHeading(const QString& name, const QString& variant);

// "#0.00%": a numeric text v as v x 100 with two decimals and the locale's decimal mark ("0.125"
// "12.50%"); the empty text stays empty and a text that is no number is kept.
[[nodiscard]] QString percentText(const QString& value);

// What a report cell holds, so that a workbook keeps it as a number where it is one.
enum class CellKind { Text, Number, Amount, Percent, Date, DateTime, Time };
// Writes text into the cell; a Number, an Amount (a currency sign, then a grouped number), a Percent (text a fraction, shown as percentText shows it) or a
// Date (yyyy-MM-dd, with or without a time, or the locale's short date) that reads as one is typed
// as well; a DateTime keeps the time of "yyyy-MM-dd hh:mm[:ss]" (a day alone is a Date) and a Time
// is a time of day "hh:mm[:ss]". Any other text stays text.
[[nodiscard]] Status setReportCell(ReportBook& book, qint32 row, qint32 col, const QString& text, CellKind kind);

// Square-bracketed names outside string literals become qualifier + name ("[F_ACCSNAME]" with "AC."
// gives "AC.F_ACCSNAME"); literals stay as typed. A text the lexer cannot read is kept whole (the
// data server refuses it).
[[nodiscard]] QString qualifyBracketedNames(const QString& condition, const QString& qualifier);

} // namespace qv::reports
