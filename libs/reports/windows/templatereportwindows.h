// The template report windows: a quote (FrmQuoteList), a contract (FrmQuoteList2) and an agreement
// (FrmAgreementList) printed into a 53-row page the user chose as a book file. The window lays out
// nothing itself: it writes the document's head into fixed cells of the template, copies the
// template once per 27 lines into the work book, writes the lines and the totals of the last page
// into their rows, and shows each 53-row page on its own display sheet.
//
// What differs between the three (key column, head cells by the template's file name, the rows of
// the currency headings, the lines and the totals, the lines' frame and loader) is each window's
// design; one layout routine serves all three.
#pragma once

#include "registerreportwindows.h"
#include "reportwindowframe.h"

#include "errorinfo.h"
#include "recordset.h"
#include "result.h"

#include <QList>
#include <QString>

#include <memory>

namespace qv::reports {

// The data server calls of the template windows: a frame's rows (with a master record, a condition
// and an order) and a query text, with the error an answer below 0 left. The program's port goes to
// the report state's DataCenter; tests put their own in place.
class TemplateDataPort {
public:
    virtual ~TemplateDataPort() = default;
    [[nodiscard]] virtual qint32 OpenRecordset(Recordset& rs, const QString& frameName, const QString& masterRecordId,
                                               const QString& condition, const QString& orderBy) = 0;
    [[nodiscard]] virtual qint32 OpenRecordsetByString(Recordset& rs, const QString& query) = 0;
    [[nodiscard]] virtual ErrorInfo lastError() = 0;
};
[[nodiscard]] TemplateDataPort& templateDataPort();
// Installs a port for the process; nullptr goes back to the DataCenter's.
void setTemplateDataPort(std::shared_ptr<TemplateDataPort> port);

// A head cell: the head column's text (Null empty) into (row, column), or one of the composed cells.
struct HeadCell {
    enum class Kind {
        Value,        // the column's text
        AfterLabel,   // the template's text of the cell, a blank and the column's text
        ContactName,  // CONTACT_SURNAME, a blank, CONTACT_GIVENNAME; empty without a surname
        GroupTitle,   // the group title the caller passed
    };
    qint32 row = 0;
    qint32 column = 0;
    Kind kind = Kind::Value;
    QString headColumn;
};

// A head layout and the upper-case file names of the templates it serves.
struct HeadLayout {
    QStringList fileNames; // empty: every template
    QList<HeadCell> cells;
};

struct TemplateReportDesign {
    QString windowName;
    QString keyColumn;              // the head frame's condition: keyColumn = '<the id>'
    QList<HeadLayout> layouts;      // the first whose file names hold the template's name
    qint32 currencyHeadingRow = 16; // (row, 12) and (row, 14) get the currency code appended
    qint32 firstLineRow = 18;       // line rows firstLineRow ... firstLineRow + 26 of a page
    qint32 firstTotalRow = 45;      // sum total, discount (also "Next Page..."), total value
    QString detailFrame;            // the lines, master record = the id, order F_SEQUENCENO
    void (*loader)(Recordset&) = nullptr;
    bool companyRequired = true;    // an own company view without a row ends the build
};

// The fixed page of the templates.
inline constexpr qint32 kTemplatePageRows = 53;
inline constexpr qint32 kTemplateColumns = 15;
inline constexpr qint32 kTemplateLinesPerPage = 27;

class TemplateReportWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit TemplateReportWindow(TemplateReportDesign design, QWidget* parent = nullptr);

    [[nodiscard]] const TemplateReportDesign& design() const { return m_design; }

    // The load's first steps: the template file named by TemplateFileName (when one is named) into
    // the style book, then TemplateFileName keeps only the file's name. A file that cannot be read
    // is the answer, and the report entry passes it on to its caller without opening the window.
    [[nodiscard]] Status prepare() override;

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status build();
    [[nodiscard]] Status open(Recordset& rs, const QString& frame, const QString& master, const QString& condition,
                              const QString& order);
    [[nodiscard]] Status writeHead(const Recordset& head);
    [[nodiscard]] Status writeCompany(const Recordset& company);

    TemplateReportDesign m_design;
};

[[nodiscard]] TemplateReportDesign quoteDesign();
[[nodiscard]] TemplateReportDesign contractDesign();
[[nodiscard]] TemplateReportDesign agreementDesign();

// An amount as report text in a picture ("#,#0.00", "#,##0.00"): a number or a numeric text in the
// user's locale; "" stays "" and a text that is no number is kept.
[[nodiscard]] QString amountPictureText(const QString& text, const QString& picture);

// Adds the three windows to the report window table.
void registerTemplateReportWindows();

} // namespace qv::reports
