// The list report windows: opportunities (frmOpp_byCity), contacts (frmContactBy), accounts
// (frmAccountList) and activities (frmTaskList). They share one layout routine over the data server's group and detail answer:
// a page heading, then per group its value and count, the group's own detail rows (those after the
// rows of the earlier groups), a group heading from the group title (or a separator row without
// one), column headings, and one banded line per record; the account list lays a six-row block per
// account instead. What differs (style book, columns, texts, loader) is each window's design.
#pragma once

#include "registerreportwindows.h"
#include "reportwindowframe.h"

#include "clsgetrecord.h"

#include <QList>
#include <QString>

#include <functional>

namespace qv::reports {

// One printed column of a list report: its work-book column, the heading's text number, and the
// cell text of a record.
struct ListColumn {
    qint32 column = 1;
    int headingText = 0;
    std::function<QString(const clsGetRecord&)> cell;
    // The line's number within its group (1, 2, ...) instead of a record's text.
    bool numbered = false;
    // What the cell holds; a workbook keeps numbers, percentages and dates typed.
    CellKind kind = CellKind::Text;
};

struct ListReportDesign {
    QString windowName;
    QString styleBookPath; // the style book resource (book file format)
    FrameValues values;
    int titledHeadingText = 0; // before the group title when one is given
    int plainHeadingText = 0;  // the heading without a group title
    QList<ListColumn> columns;
    // Grouped loader: the group's rows offset + 1 ... offset + count into ReportRecords.
    std::function<void(Recordset&, qint32 count, qint32 offset)> loader;
    // Current-row loader run once over the whole answer; each group then lays its own records, those
    // after the records of the earlier groups (the account and task lists).
    std::function<void(Recordset&)> wholeLoader;
    // The account list's blocks: one six-row block per record, its line in the style book's row 4.
    bool accountBlocks = false;
    // The task list: the heading block ("100" to "110") once under the title, which takes no group
    // title, and no group headings.
    bool headingOnce = false;
    DisplayOptions options;
    // Rewrites the request before the fetch (the contacts by opportunity).
    std::function<void(ReportState&)> prepareRequest;
};

class ListReportWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit ListReportWindow(ListReportDesign design, QWidget* parent = nullptr);

    [[nodiscard]] const ListReportDesign& design() const { return m_design; }

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status layGroups(Recordset& groups, Recordset& detail);
    // The group's lines from record firstRecord (0-based) of ReportRecords, under its headings when
    // groupHeadings.
    [[nodiscard]] Status layLines(qint32 firstRecord, bool groupHeadings);
    [[nodiscard]] Status layAccounts();
    void append(const QString& code);

    ListReportDesign m_design;
};

// The designs of the four windows.
[[nodiscard]] ListReportDesign opportunityListDesign();
[[nodiscard]] ListReportDesign contactListDesign();
[[nodiscard]] ListReportDesign accountListDesign();
[[nodiscard]] ListReportDesign taskListDesign();


// The contacts-by-opportunity request: the contact columns of the order and the condition take the
// qualifier "C.". Bracketed names outside string literals become C.name, literals stay as they are,
// and each order item is trimmed ("a, b" gives "C.a, C.b"; "" stays "").
[[nodiscard]] QString qualifyContactOrder(const QString& order);
[[nodiscard]] QString qualifyContactCondition(const QString& condition);
// True for the group titles that ask for the rewrite ("By Opportunity" and its Chinese text, exactly).
[[nodiscard]] bool isByOpportunityTitle(const QString& groupTitle);

} // namespace qv::reports
