// The report state: the values one report window lays its report out with, shared by the windows and
// the drawing helpers (one report window is open at a time). This holds the layout fields and what
// the helpers and painters read besides (the report type and the report colours); the report entry
// adds its request fields beside them.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace qv::proxy {
class DataCenter;
}

namespace qv::reports {

class ReportFileDialog;
class clsGetRecord;

// Scope of the product statistics report.
enum class Enum_PrdReportMode : qint32 { E_MyPrdReport = 1, E_MyTeamPrdReport = 2, E_AllPrdReport = 3 };

// The report colours (OLE colour numbers) with their values at creation.
struct ReportColours {
    quint32 TitleBackColor = 0xFFC0C0;
    quint32 TitleTextColor = 0;
    quint32 BarBackColor = 0xFF8080;
    quint32 BarTextColor = 0xFFFFFF;
    quint32 GridBackColor = 0xE0E0E0;
    quint32 BandBackColor = 0xFFFFC0;

    friend bool operator==(const ReportColours&, const ReportColours&) = default;
};

struct ReportState {
    // The request: what the report entry was asked for. A call overwrites the fields it takes and
    // leaves the others as an earlier call left them.
    proxy::DataCenter* ReportDataCenter = nullptr; // the caller's, not owned; dropped on unload
    ReportFileDialog* ReportDialog = nullptr;      // the caller's, not owned
    QString ReportName;
    QString FrameName;
    QString ReportGroupTitle;
    QString ReportCondition;
    QString ReportSortOrder;
    qint32 ReportUserID = 0;
    QDate ReportBeginDate;
    QDate ReportEndDate;
    qint32 ReportTeamID = 0;
    Enum_PrdReportMode ReportOpenMode = Enum_PrdReportMode::E_MyPrdReport;
    QString TemplateFileName;
    // The report rows a loader made for the window being built.
    QList<std::shared_ptr<clsGetRecord>> ReportRecords;
    // The three item lists of the expense detail report, each kept until its loader runs again.
    QList<std::shared_ptr<clsGetRecord>> MealAndEntertainmentRecords;
    QList<std::shared_ptr<clsGetRecord>> MiscellaneousRecords;
    QList<std::shared_ptr<clsGetRecord>> OtherAutoExpenseRecords;
    // The heading of the report group being laid out, shared by a window and its loader.
    QString GroupHeading;

    // Layout. Rows are 32-bit, so a report pages correctly far past row 32,767.
    qint32 PageHeight = 0;         // twips the rows of one page may take
    qint32 CurrentRow = 0;         // next work-book row to write
    qint32 PageFirstRow = 0;       // first work-book row of the page being filled
    QList<qint32> PageBreaks;      // first work-book row of every page, then the row after the last
    bool LastRecordWritten = false; // the detail row just written was the last of its list
    qint32 ZoomPercent = 0;        // zoom of the display book
    qint32 CurrentPage = 0;        // the page on show

    // Read by the page check: 1 to 4 repeat that many group header lines on a new page.
    qint32 ReportType = 0;

    ReportColours colours;

    // What a report window does when it loads: the page height of the window, row, first row and
    // page 1, zoom 100, an empty page list. LastRecordWritten is cleared as well, so the previous
    // report's last row does not decide the first page break of this one.
    void beginReport(qint32 pageHeight);
};

// The one report state of the library.
[[nodiscard]] ReportState& reportState();

} // namespace qv::reports
