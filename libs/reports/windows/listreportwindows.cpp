// One layout routine for the three list windows. Lines grow to fit their texts and never shrink
// below their template's height (the book's fit keeps a higher row), so pages add up as designed.
// A group's first line is laid with LastRecordWritten False, so a page break there lays the heading
// and the line's template again instead of leaving the line in a bare row; group counts and offsets
// are 32-bit, so reports past 32,767 rows page.
#include "listreportwindows.h"

#include "activityreportwindows.h"
#include "expensereportwindows.h"

#include "mdldrawtable.h"
#include "mdlrecordset.h"
#include "mdlreportstyle.h"
#include "opportunitydetailwindow.h"
#include "paymentsurveywindows.h"
#include "productreportwindows.h"
#include "recordrows.h"
#include "reportstate.h"
#include "revenuereportwindows.h"

#include "templatereportwindows.h"

#include "sql/lexer.h"

#include <QFile>
#include <QLocale>

#include <limits>

namespace qv::reports {

namespace {

ErrorInfo buildError(const QString& description)
{
    return ErrorInfo{quint32(-1), QStringLiteral("View Report"), description};
}

// The number is captured by value, so the returned function stays valid in a design long after
// this call has ended.
std::function<QString(const clsGetRecord&)> item(int number)
{
    return [number](const clsGetRecord& r) { return r.itemText(number); };
}

// Takes the function that makes the design, not a finished design, so each window gets one of its
// own when it is created.
std::unique_ptr<ReportWindow> makeWindow(ListReportDesign (*design)())
{
    return std::make_unique<ListReportWindow>(design());
}

} // namespace

// The match is exact, including case. contactListDesign uses it to decide whether the request's
// names need the "C." prefix.
bool isByOpportunityTitle(const QString& groupTitle)
{
    // A report saved before the Chinese title said 商机 keeps its title: both are the same group.
    return groupTitle == QLatin1String("By Opportunity") || groupTitle == QStringLiteral("按商机")
        || groupTitle == QStringLiteral("按机会");
}

QString qualifyContactCondition(const QString& condition)
{
    return qualifyBracketedNames(condition, QStringLiteral("C."));
}

// Puts "C." before each item of an order list and keeps the commas and leading blanks: "City, Name
// DESC" becomes "C.City, C.Name DESC". A blank order stays empty, so no lone prefix arises, and an
// order that cannot be split into tokens is returned as it came.
QString qualifyContactOrder(const QString& order)
{
    if (order.trimmed().isEmpty())
        return order.trimmed();
    const auto tokens = sql::Lexer::tokenize(order);
    if (!tokens)
        return order;
    // Items end at the commas outside literals; each keeps the blanks before it.
    QList<int> commas;
    for (const sql::Token& token : tokens.value())
        if (token.kind == sql::TokenKind::Comma)
            commas.append(token.position);
    // The end of the text is entered as a last comma, so the final item goes through the same loop
    // as the others.
    commas.append(int(order.size()));
    QString out;
    int start = 0;
    for (int comma : commas) {
        const QString piece = order.mid(start, comma - start);
        qsizetype lead = 0;
        while (lead < piece.size() && piece.at(lead).isSpace())
            ++lead;
        const QString blanks = piece.left(lead);
        QString body = piece.trimmed();
        // A bracketed name gets its prefix from qualifyContactCondition; adding one here as well
        // would double it. An empty item gets none.
        if (body.startsWith(u'['))
            body = qualifyContactCondition(body);
        else if (!body.isEmpty())
            body = QStringLiteral("C.") + qualifyContactCondition(body);
        // start is 0 only for the first item, since it moves to the place after a comma from then
        // on; later items get their comma back here.
        if (start > 0)
            out += u',';
        out += blanks + body;
        start = comma + 1;
    }
    return out;
}

// The base is initialised before the members, so design.values is read while design is still
// whole; the move into m_design follows.
ListReportWindow::ListReportWindow(ListReportDesign design, QWidget* parent)
    : ReportWindowFrame(design.values, parent), m_design(std::move(design))
{}

void ListReportWindow::append(const QString& code)
{
    ReportState& state = reportState();
    qint32 columns = ReportColumns;
    mdlDrawTable::AppendStyledRow(state, code, workBook(), styleBook(), state.CurrentRow, columns);
}

// The design's hook has to run before the fetch, because it rewrites the condition and order of
// the request in the report state. The style book is read only when the data has arrived, and a
// failure at any step is reported without finishing the pages.
void ListReportWindow::BuildReport()
{
    beginBuild();
    ReportState& state = reportState();
    if (m_design.prepareRequest)
        m_design.prepareRequest(state);
    Recordset groups;
    Recordset detail;
    Status s = fetchReport(groups, detail);
    if (s) {
        QFile file(m_design.styleBookPath);
        if (!file.open(QIODevice::ReadOnly))
            s = buildError(windowText(3022, {m_design.styleBookPath}));
        else
            s = styleBook().readBookText(file.readAll(), m_design.styleBookPath);
    }
    if (s)
        s = layGroups(groups, detail);
    if (!s) {
        reportFailure(s.error());
        return;
    }
    finishPages(m_design.options);
}

Status ListReportWindow::layGroups(Recordset& groups, Recordset& detail)
{
    ReportState& state = reportState();
    ReportBook& style = styleBook();
    const qint32 columns = ReportColumns;
    // The account blocks are painted to column 13, although that design gives its frame only 11
    // columns.
    const qint32 paintColumns = m_design.accountBlocks ? 13 : columns;
    if (Status s = style.SelectRange(1, 1, 8, paintColumns); !s)
        return s;
    if (Status s = style.setFontName(windowText(3004)); !s)
        return s;
    if (Status s = mdlReportStyle::PaintTitleRange(state, style, 1, 1, 1, paintColumns); !s)
        return s;
    if (Status s = mdlReportStyle::PaintBarRange(state, style, 6, 1, 6, paintColumns); !s)
        return s;
    if (Status s = mdlReportStyle::PaintGridRange(state, style, 8, 1, 8, paintColumns); !s)
        return s;
    state.PageBreaks.append(1);
    state.CurrentRow = 1;
    // The group title becomes part of the heading only for a list that is laid by groups and has
    // one. The account list, the task list and a report without a group title take the plain
    // heading.
    const QString heading = m_design.accountBlocks || m_design.headingOnce || state.ReportGroupTitle.isEmpty()
        ? windowText(m_design.plainHeadingText)
        : titledHeading(windowText(m_design.titledHeadingText), state.ReportGroupTitle);
    // A heading wider than its column widens it, in either language.
    for (const ListColumn& column : m_design.columns) {
        if (Status s = style.setCellText(6, column.column, windowText(column.headingText)); !s)
            return s;
        if (Status s = style.WidenColumnToText(6, column.column); !s)
            return s;
    }
    // Row 1 is filled before code 000 is laid, here and on later pages, because the title row is
    // copied from the template.
    if (Status s = style.setCellText(1, 1, heading); !s)
        return s;
    append(QStringLiteral("000"));
    // For such a list the heading rows are laid here a single time, ahead of the first group;
    // layLines is then told to leave them out.
    if (m_design.headingOnce)
        for (const char* code : {"100", "101", "102", "103", "110"})
            append(QString::fromLatin1(code));

    // A whole loader reads the detail rows of all groups at once, and the groups pick their lines
    // from that one list by DetailOffset. The other designs load group by group inside the loop.
    if (m_design.wholeLoader)
        m_design.wholeLoader(detail);
    if (groups.recordCount() > 0)
        (void)groups.moveFirst();
    for (; groups.isOpen() && groups.recordCount() > 0 && !groups.eof(); (void)groups.moveNext()) {
        // The first field is the group's value, the second its number of lines. A Null value gives
        // an empty heading; a count that is absent or no number ends the build.
        const Variant value = groups.fieldCount() > 0 ? groups.value(0) : Variant::null();
        GroupValue = value.isNull() || value.isMissing() ? QString() : detail::valueText(value);
        const Result<qint32> count =
            groups.fieldCount() > 1 ? groups.value(1).toLong() : Result<qint32>(buildError(windowText(3023)));
        if (!count)
            return count.error();
        GroupCount = count.value();
        // This case is tested first because the account list has a whole loader as well and would
        // otherwise be laid as plain lines.
        if (m_design.accountBlocks) {
            if (Status s = layAccounts(); !s)
                return s;
        } else if (m_design.wholeLoader) {
            // With all records in one list, groups of 3 and 2 lines start at index 0 and 3.
            if (Status s = layLines(DetailOffset, !m_design.headingOnce); !s)
                return s;
        } else {
            // ReportRecords now holds this group's rows alone, so its lines start at index 0,
            // whatever DetailOffset is.
            m_design.loader(detail, GroupCount, DetailOffset);
            if (Status s = layLines(0, true); !s)
                return s;
        }
        // Moves on only after the group is laid, since both ways of finding the records start from
        // the old offset. The sum is checked in 64 bits before it is stored in 32, and a negative
        // count leaves the offset where it was.
        const qint64 offset = qint64(DetailOffset) + std::max<qint32>(GroupCount, 0);
        if (offset > std::numeric_limits<qint32>::max())
            return buildError(windowText(3024));
        DetailOffset = qint32(offset);
    }
    return {};
}

// Lays GroupCount lines, the first of them from index firstRecord of ReportRecords. The caller
// decides the start, so the same routine serves a list loaded whole and one loaded by group.
Status ListReportWindow::layLines(qint32 firstRecord, bool groupHeadings)
{
    ReportState& state = reportState();
    if (groupHeadings) {
        // The group's value has to be in the template before the heading rows are laid from it.
        if (Status s = styleBook().setCellText(4, 1, GroupValue); !s)
            return s;
        // Without a group title there is nothing to name, so the single row 999 takes the place of
        // the four group heading rows; the column headings of 110 follow in both cases.
        if (!state.ReportGroupTitle.isEmpty()) {
            for (const char* code : {"100", "101", "102", "103"})
                append(QString::fromLatin1(code));
        } else {
            append(QStringLiteral("999"));
        }
        append(QStringLiteral("110"));
    }
    const QList<std::shared_ptr<clsGetRecord>>& records = state.ReportRecords;
    for (qint32 i = 1; i <= GroupCount; ++i) {
        // Formed in 64 bits so that a large start plus the line number cannot overflow before it
        // is compared with the size of the list.
        const qint64 index = qint64(firstRecord) + i - 1;
        // The message gives the records left from the group's start, at least 0, against the
        // number expected: 10 records, a start of 8 and a group of 5 are reported as 2 and 5.
        if (index >= records.size())
            return buildError(windowText(
                3020, {QString::number(std::max<qint64>(0, records.size() - firstRecord)), QString::number(GroupCount)}));
        if (i == 1)
            state.LastRecordWritten = false;
        // Odd and even lines take different template rows, and the count starts again with each
        // group, so a group opens with 120. CurrentRow is then the row just laid, even if a page
        // break moved it.
        append(i % 2 == 1 ? QStringLiteral("120") : QStringLiteral("121"));
        const clsGetRecord& r = *records.at(qsizetype(index));
        // A numbered column shows the line's place in its group and does not call column.cell,
        // which may be empty for it.
        for (const ListColumn& column : m_design.columns)
            if (Status s = column.numbered ? workBook().setCellNumber(state.CurrentRow, column.column, QString::number(i), i, {})
                                           : setReportCell(workBook(), state.CurrentRow, column.column, column.cell(r), column.kind);
                !s)
                return s;
        if (Status s = workBook().AutoFitRowHeights(state.CurrentRow, 1, state.CurrentRow, ReportColumns, true); !s)
            return s;
        state.LastRecordWritten = i == GroupCount;
        ++state.CurrentRow;
    }
    return {};
}

// Unlike layLines, this gives each record a heading block of its own. It reads the records from
// DetailOffset on, so the design must load them with a whole loader.
Status ListReportWindow::layAccounts()
{
    ReportState& state = reportState();
    ReportBook& style = styleBook();
    const QList<std::shared_ptr<clsGetRecord>>& records = state.ReportRecords;
    for (qint32 i = 1; i <= GroupCount; ++i) {
        const qint64 index = qint64(DetailOffset) + i - 1;
        if (index >= records.size())
            return buildError(
                windowText(3020, {QString::number(records.size() - DetailOffset), QString::number(GroupCount)}));
        const clsGetRecord& r = *records.at(qsizetype(index));
        // Number and captions go into row 4 of the template before the block is laid; each account
        // overwrites the texts of the one before.
        if (Status s = style.setCellText(4, 9, windowText(1303) + r.item3); !s)
            return s;
        if (Status s = style.setCellText(4, 5, windowText(1302) + r.item2); !s)
            return s;
        if (Status s = style.setCellText(4, 1, r.item1); !s)
            return s;
        if (i == 1)
            state.LastRecordWritten = false;
        // An account's block (style rows 2 to 7) that would cross the end of the page starts the
        // next page when it fits on one.
        qint64 block = 0;
        for (qint32 row = 2; row <= 7; ++row)
            block += style.RowHeight(row);
        // Height already taken on this page, from its first row to the last one laid.
        const qint64 used = mdlDrawTable::SumRowHeights(state.PageFirstRow, state.CurrentRow - 1, workBook());
        // A break is made only where it helps: something besides the title row must stand on the
        // page, and title and block together must fit on a new one. With a page height of 700, a
        // title of 40, a block of 120 and 620 used, 740 exceeds 700 and 160 fits, so the account
        // moves to the next page.
        if (state.CurrentRow > state.PageFirstRow + 1 && used + block > state.PageHeight
            && style.RowHeight(1) + block <= state.PageHeight) {
            if (Status s = workBook().AddPageBreak(state.CurrentRow); !s)
                return s;
            // The page's first row is moved before the title is laid, so that the title already
            // counts towards the new page.
            state.PageFirstRow = state.CurrentRow;
            state.PageBreaks.append(state.CurrentRow);
            append(QStringLiteral("000"));
        }
        // These codes lay the six template rows measured above. The last one leaves CurrentRow on
        // the account's line, which is filled next.
        for (const char* code : {"100", "101", "102", "103", "110", "120"})
            append(QString::fromLatin1(code));
        for (const ListColumn& column : m_design.columns)
            if (Status s = setReportCell(workBook(), state.CurrentRow, column.column, column.cell(r), column.kind); !s)
                return s;
        if (Status s = workBook().AutoFitRowHeights(state.CurrentRow, 1, state.CurrentRow, ReportColumns, true); !s)
            return s;
        state.LastRecordWritten = i == GroupCount;
        ++state.CurrentRow;
    }
    return {};
}

ListReportDesign opportunityListDesign()
{
    ListReportDesign d;
    d.windowName = QStringLiteral("frmOpp_byCity");
    d.styleBookPath = QStringLiteral(":/quorvel/reportwindows/opportunitylist.vts");
    d.values = FrameValues{8500, 950, 620, 13};
    d.titledHeadingText = 1001;
    d.plainHeadingText = 1204;
    // Each entry names the column, the number of its heading text and the item it shows; the last
    // value makes setReportCell treat the text as an amount, a percentage or a date.
    d.columns = {{1, 1001, item(1)}, {3, 1002, item(2)},
                 {5, 1206, item(3), false, CellKind::Amount}, {7, 1207, item(4), false, CellKind::Percent},
                 {9, 1208, item(5), false, CellKind::Date}, {11, 1209, item(6)},
                 {13, 1305, item(7)}};
    // A group loader and no whole loader, so layGroups calls it once for each group.
    d.loader = &mdlRecordSet::LoadOpportunityListRecords;
    d.options = listDisplayOptions();
    return d;
}

ListReportDesign contactListDesign()
{
    ListReportDesign d;
    d.windowName = QStringLiteral("frmContactBy");
    d.styleBookPath = QStringLiteral(":/quorvel/reportwindows/contactlist.vts");
    d.values = FrameValues{8500, 950, 620, 19};
    d.titledHeadingText = 1003;
    d.plainHeadingText = 1401;
    d.columns = {{1, 1404, [](const clsGetRecord& r) { return r.item1 + u' ' + r.item2; }},
                 {3, 1405, item(3)},
                 {5, 1406, item(4)},
                 {7, 1407, item(5)},
                 {9, 1408, item(6)},
                 {11, 1002, item(7)},
                 {13, 1304, item(8)},
                 {15, 1411, item(9)},
                 {17, 1409, item(10)},
                 {19, 1410, item(11)}};
    d.loader = &mdlRecordSet::LoadContactListRecords;
    d.options = listDisplayOptions();
    // Only a list grouped by opportunity needs its names qualified with "C."; for other groups the
    // condition and order go out unchanged. The hook alters the shared report state itself, not a
    // copy.
    d.prepareRequest = [](ReportState& state) {
        if (!isByOpportunityTitle(state.ReportGroupTitle))
            return;
        state.ReportSortOrder = qualifyContactOrder(state.ReportSortOrder);
        state.ReportCondition = qualifyContactCondition(state.ReportCondition);
    };
    return d;
}

ListReportDesign accountListDesign()
{
    ListReportDesign d;
    d.windowName = QStringLiteral("frmAccountList");
    d.styleBookPath = QStringLiteral(":/quorvel/reportwindows/accountlist.vts");
    d.values = FrameValues{8500, 950, 620, 11};
    d.plainHeadingText = 1301;
    d.titledHeadingText = 1301;
    // Captions in the order the window writes them, then the detail cells.
    d.columns = {{11, 1309, item(13)},
                 {9, 1308, item(12)},
                 {7, 1307, item(11)},
                 {5, 1306, item(10)},
                 {3, 1305, item(9)},
                 {1, 1304, [](const clsGetRecord& r) { return r.item4 + r.item5 + r.item6 + r.item7 + r.item8; }}};
    // accountBlocks depends on this loader: layGroups never calls the group loader for such a
    // design, and layAccounts finds its records by their offset in the full list.
    d.wholeLoader = &mdlRecordSet::LoadAccountListRecords;
    d.accountBlocks = true;
    d.options = templateDisplayOptions();
    return d;
}

ListReportDesign taskListDesign()
{
    ListReportDesign d;
    d.windowName = QStringLiteral("frmTaskList");
    d.styleBookPath = QStringLiteral(":/quorvel/reportwindows/tasklist.vts");
    d.values = FrameValues{8500, 950, 620, 21};
    d.plainHeadingText = 1501;
    d.titledHeadingText = 1501;
    // The cell function is left empty because layLines writes the line number itself. Without the
    // numbered flag the empty function would be called, and that throws.
    ListColumn number{1, 1502, {}};
    number.numbered = true;
    d.columns = {number,
                 {3, 1004, item(1)},
                 {5, 1003, [](const clsGetRecord& r) { return r.item2 + u' ' + r.item3; }},
                 {7, 1503, item(4)},
                 {9, 1504, item(5), false, CellKind::DateTime},
                 {11, 1505, item(6), false, CellKind::DateTime},
                 {13, 1305, item(7)},
                 {15, 1001, item(8)},
                 {17, 1002, item(9)},
                 {19, 1507, item(10)},
                 {21, 1506, item(11)}};
    d.wholeLoader = &mdlRecordSet::LoadTaskListRecords;
    // Goes with the whole loader: the headings stand once above all groups, and the lines of the
    // groups follow one another without a break between them.
    d.headingOnce = true;
    d.options = listDisplayOptions();
    return d;
}

// Adds this file's windows and then calls the registration of each other family, so one call fills
// the table. The names are the keys by which a report asks for its window.
void registerReportWindows()
{
    ReportWindowTable& table = ReportWindowTable::instance();
    table.add(QStringLiteral("frmOpp_byCity"),
              [](const ReportWindowOptions&) { return makeWindow(&opportunityListDesign); });
    table.add(QStringLiteral("frmContactBy"),
              [](const ReportWindowOptions&) { return makeWindow(&contactListDesign); });
    table.add(QStringLiteral("frmAccountList"),
              [](const ReportWindowOptions&) { return makeWindow(&accountListDesign); });
    table.add(QStringLiteral("frmTaskList"), [](const ReportWindowOptions&) { return makeWindow(&taskListDesign); });
    table.add(QStringLiteral("frmTaskDetail"),
              [](const ReportWindowOptions&) -> std::unique_ptr<ReportWindow> {
                  return std::make_unique<TaskDetailWindow>();
              });
    // Both calendars are the same class; the design passed in makes one of them the daily report.
    table.add(QStringLiteral("frmCalendar"), [](const ReportWindowOptions&) -> std::unique_ptr<ReportWindow> {
        return std::make_unique<CalendarReportWindow>(calendarDesign());
    });
    table.add(QStringLiteral("frmDailyCalendar"), [](const ReportWindowOptions&) -> std::unique_ptr<ReportWindow> {
        return std::make_unique<CalendarReportWindow>(dailyCalendarDesign());
    });
    registerExpenseReportWindows();
    registerTemplateReportWindows();
    // This function is entered directly, so it receives the window options that the entries above
    // ignore.
    table.add(QStringLiteral("frmOpportunityDetail"), &makeOpportunityDetailWindow);
    registerPaymentSurveyWindows();
    registerProductReportWindows();
    registerRevenueReportWindows();
}

} // namespace qv::reports
