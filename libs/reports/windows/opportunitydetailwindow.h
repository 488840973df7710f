// frmOpportunityDetail: one opportunity on printable pages. A title row, the opportunity line (name,
// revenue, probability), a block of the opportunity's fields, then up to five sections (contacts,
// competitors, activities, notes, products), each with its title, column headings and one banded
// row per record. The opportunity's values sit in the style book's template rows, so the heading
// that every new page repeats carries them.
//
// The window has its own page writer over a 48-row style book (opportunitydetail.vts): the template
// map below, a page check that repeats the title row and the opportunity line on each new page (and
// the section heading with the detail row when a detail row moved), and the heading labels. Rows,
// fitted heights and the page's first row are 32-bit, so long sections page past row 32,767.
#pragma once

#include "reportwindowframe.h"

#include <QString>

#include <memory>
#include <optional>

namespace qv::reports {

// The port through which the window opens the five lists of its opportunity: OpenRecordset with a
// frame and the opportunity's key, and after an answer below 0 the error it left. The program's port
// goes to the report state's DataCenter; tests put their own in place.
class ReportRecordsetPort {
public:
    virtual ~ReportRecordsetPort() = default;
    [[nodiscard]] virtual qint32 OpenRecordset(Recordset& rs, const QString& frameName,
                                               const QString& masterRecordId) = 0;
    [[nodiscard]] virtual ErrorInfo lastError() = 0;
};
[[nodiscard]] ReportRecordsetPort& reportRecordsetPort();
// Installs a port for the process; nullptr goes back to the DataCenter's.
void setReportRecordsetPort(std::shared_ptr<ReportRecordsetPort> port);

// The template rows a style code copies and how far it moves CurrentRow: "000" row 1, "010" rows 2-3,
// "020" rows 6-17; per section x (1 to 5) x00 row 18, x01 row 19, x02 row 14 + 6x, x03 row 21, x10 row
// 16 + 6x, and the detail rows x20 / x21 rows 17 + 6x / 18 + 6x, which leave CurrentRow on the row.
struct DetailTemplate {
    qint32 first = 0;
    qint32 last = 0;
    qint32 advance = 0;
};
// None for a code the map does not list (exact, three characters).
[[nodiscard]] std::optional<DetailTemplate> detailTemplate(const QString& code);
// The section digit of a detail-row code (x20 or x21, x = 1 to 5); 0 for any other code.
[[nodiscard]] int detailRowSection(const QString& code);

// The window's numbered texts in the user's language.
[[nodiscard]] QString detailText(int number);

inline constexpr char kOpportunityDetailBook[] = ":/quorvel/reportwindows/opportunitydetail.vts";
inline constexpr qint32 kDetailColumns = 64;
inline constexpr qint32 kDetailTemplateRows = 48;

class OpportunityDetailWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit OpportunityDetailWindow(QWidget* parent = nullptr);

    // The window's values: page height 13740, display page 653 x 920, 64 columns, the zoom box at
    // 4200,0 and an empty status bar.
    [[nodiscard]] static FrameValues frameValues();

    // The page writer. AppendDetailRow copies the code's template rows from style into work at row
    // (callers pass CurrentRow), advances CurrentRow by the code's amount and checks the page, for an
    // unlisted code too. CheckPageBreak starts a new page at CurrentRow when the rows from
    // PageFirstRow to CurrentRow are higher than PageHeight, lays "000" and "010" there and, for a
    // detail-row code while LastRecordWritten is False, the section heading and the detail row
    // again. The rows a break lays break no page themselves, so a page lower than its heading cannot
    // recurse without end.
    [[nodiscard]] Status AppendDetailRow(const QString& code, ReportBook& work, ReportBook& style, qint32 row);
    [[nodiscard]] Status CheckPageBreak(ReportBook& work, const QString& code);
    // The 41 label texts of the template rows, into book.
    [[nodiscard]] static Status WriteHeadingLabels(ReportBook& book);

    // The style book the window reads (the resource unless a test names another file).
    QString styleBookPath = QString::fromLatin1(kOpportunityDetailBook);

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status build();
    [[nodiscard]] Status prepareStyleBook();
    [[nodiscard]] Status writeOpportunityValues(const Recordset& detail);
    [[nodiscard]] Status laySection(int section, const QString& key);
    [[nodiscard]] Status append(const QString& code);

    bool m_breaking = false; // the rows of a page break are being laid
};

// The window as the report window table makes it.
[[nodiscard]] std::unique_ptr<ReportWindow> makeOpportunityDetailWindow(const ReportWindowOptions& options);

} // namespace qv::reports
