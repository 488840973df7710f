// The two expense windows. The summary lays its groups with the group loop of the list windows (a
// group's own detail rows after those of the earlier groups, the first line of each group laid with
// LastRecordWritten False, lines grown to their texts); its sums are read back from the cells, so an
// amount the line leaves empty adds nothing. The expense report copies whole template pages first
// and writes the days and the three lists into them, ten days and six entries of each list a page.
#include "expensereportwindows.h"

#include "mdldrawtable.h"
#include "mdlrecordset.h"
#include "mdlreportstyle.h"
#include "recordrows.h"
#include "reportstate.h"

#include "proxy/datacenter.h"
#include "sqlliteral.h"
#include "stringtable.h"

#include "displaypicture.h"

#include <QFile>

#include <limits>

namespace qv::reports {

namespace {

// The head row: the expense report family's frame that every user may open, its rows those he may
// read (the all-reports frame is refused to a user without the right to browse all reports).
constexpr char kExpenseHeadFrame[] = "ExpensePrintExpenseReport";
// The two books hold the fixed layout; labels and values are written into them after loading, and
// their rows are then copied into the work book.
constexpr char kExpenseSummaryBook[] = ":/quorvel/reportwindows/expensesummary.vts";
constexpr char kExpenseDetailBook[] = ":/quorvel/reportwindows/expensedetail.vts";
// Height of one page of the expense report in rows. Page p starts at row (p - 1) * 38 + 1, so page
// 2 starts at row 39; the page copies and the row steps of the day grid and the lists are all
// derived from this number and must agree with the template.
constexpr qint32 kExpensePageRows = 38;
constexpr qint32 kExpenseDetailColumns = 23;
constexpr qint32 kExpenseDaysPerPage = 10;
constexpr qint32 kExpenseEntriesPerPage = 6;

// The code -1 cast to quint32 gives 0xFFFFFFFF; what went wrong is told by the description alone.
ErrorInfo expenseError(const QString& description)
{
    return ErrorInfo{quint32(-1), QStringLiteral("View Report"), description};
}

Status readExpenseBook(ReportBook& book, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return expenseError(windowText(3022, {path}));
    return book.readBookText(file.readAll(), path);
}

// A numeric item's value; 0 for the empty text.
double expenseItemValue(const QString& text)
{
    // A text that yields no number counts as 0 too, so one odd item does not stop a total from
    // being formed.
    return detail::itemNumber(text).value_or(0);
}

// An amount after its currency sign, kept as a number for a workbook.
Status setAmountCell(ReportBook& book, qint32 row, qint32 col, double value, const QString& sign = {})
{
    // The sign goes into the shown text and into the format code, while the stored value stays a
    // bare number.
    return book.setCellNumber(row, col, sign + amountFormat(value), value, ReportBook::amountFormatCode(sign));
}

// An item's amount after its sign; the empty text stays empty, a text that is no number stays text.
Status setItemAmountCell(ReportBook& book, qint32 row, qint32 col, const QString& text, const QString& sign = {})
{
    // An empty text and a text that is no number both end without a value; the next test tells
    // them apart, so an empty amount does not leave a lone currency sign in the cell. The summary
    // depends on this, because it decides by the empty cell whether an amount is added to the
    // sums.
    const std::optional<double> value = text.isEmpty() ? std::nullopt : detail::itemNumber(text);
    if (!value)
        return book.setCellText(row, col, text.isEmpty() ? text : sign + text);
    return setAmountCell(book, row, col, *value, sign);
}

// A 1-based cell of the template and the number of the text that expenseText looks up for it.
struct ExpenseCell {
    qint32 row;
    qint32 column;
    int text;
};

// The labels of the expense report's page (row, column, text number).
constexpr ExpenseCell kExpenseDetailLabels[] = {
    {1, 2, 1701},   {2, 17, 1701},  {4, 2, 1713},   {4, 8, 1715},   {4, 16, 1716},  {5, 2, 1714},   {5, 8, 1717},
    {5, 16, 1741},  {6, 2, 1305},   {8, 6, 1719},   {8, 15, 1724},  {8, 18, 1728},  {8, 22, 1729},  {8, 23, 1730},
    {9, 2, 1605},   {9, 3, 1411},   {9, 4, 1718},   {9, 6, 1720},   {9, 8, 1721},   {9, 10, 1722},  {9, 13, 1723},
    {10, 15, 1725}, {10, 16, 1726}, {10, 17, 1727}, {22, 2, 1723},  {22, 12, 1733}, {23, 2, 1605},  {23, 3, 1731},
    {23, 5, 1305},  {23, 9, 1732},  {23, 12, 1605}, {23, 14, 1305}, {23, 17, 1732}, {23, 22, 1735}, {25, 22, 1736},
    {27, 22, 1737}, {30, 22, 1738}, {31, 2, 1740},  {32, 2, 1605},  {32, 3, 1731},  {32, 5, 1734},  {32, 10, 1305},
    {32, 17, 1732}, {32, 22, 1739},
};

// A column of a day row or a list entry and the item it shows; amounts in amount format.
struct ExpenseColumn {
    // The column is counted in the page, the item is the number handed to clsGetRecord::itemText;
    // the two need not agree, as in {4, 3, true}, which shows item 3 in column 4.
    qint32 column;
    int item;
    bool amount;
};

// The amounts are the odd items 3 to 23; the even items between them are not shown in the grid.
// Item 23 in column 23 is the day's total, and layLists adds up that same item for the expense
// total, so a change here must be matched there.
constexpr ExpenseColumn kExpenseDayColumns[] = {{2, 1, false},   {3, 2, false},   {4, 3, true},    {6, 5, true},    {8, 7, true},
                                  {10, 9, true},   {13, 11, true},  {15, 13, true},  {16, 15, true},  {17, 17, true},
                                  {18, 19, true},  {22, 21, true},  {23, 23, true}};
constexpr ExpenseColumn kExpenseAutoColumns[] = {{2, 1, false}, {3, 2, false}, {5, 5, false}, {9, 3, true}};
// These entries stand in the same rows as the automobile list, which ends at column 9; starting at
// column 12 keeps the two lists side by side.
constexpr ExpenseColumn kExpenseMiscColumns[] = {{12, 1, false}, {14, 2, false}, {17, 3, true}};
constexpr ExpenseColumn kExpenseMealColumns[] = {{2, 1, false}, {3, 2, false}, {5, 3, false}, {10, 4, false}, {17, 5, true}};

// Taking the column table by reference to an array lets the compiler deduce its length, so a table
// can gain or lose columns without a count to maintain. The first cell that fails ends the row and
// its status goes up to the caller.
template <std::size_t N>
Status writeExpenseColumns(ReportBook& book, qint32 row, const clsGetRecord& record, const ExpenseColumn (&columns)[N])
{
    for (const ExpenseColumn& c : columns) {
        // Amounts are passed without a sign here, so the day grid and the lists show plain
        // numbers; the totals block is where the currency sign appears.
        const QString text = record.itemText(c.item);
        if (Status s = c.amount ? setItemAmountCell(book, row, c.column, text) : book.setCellText(row, c.column, text); !s)
            return s;
    }
    return {};
}

// Entries of one list from firstRow, perPage a page, a page further every perPage entries.
template <std::size_t N>
Status writeExpenseList(ReportBook& book, const detail::RecordList& records, qint32 firstRow, qint32 perPage,
                 const ExpenseColumn (&columns)[N])
{
    // The row runs through the whole book, not within a page, so the pages must have been copied
    // beforehand. With firstRow 24 and 6 entries a page, entries 1 to 6 take rows 24 to 29.
    qint32 row = firstRow;
    qint32 n = 0;
    for (const std::shared_ptr<clsGetRecord>& record : records) {
        ++n;
        if (Status s = writeExpenseColumns(book, row, *record, columns); !s)
            return s;
        // After the last entry of a page the step jumps to the list's first row on the next page.
        // With 6 a page it is 38 - 6 + 1 = 33, which leads from row 29 to row 62, and that is row
        // 24 of page 2.
        row += n % perPage == 0 ? kExpensePageRows - perPage + 1 : 1;
    }
    return {};
}

// The pages n entries take at perPage a page, rounded up.
qint64 expensePages(qsizetype entries, qint32 perPage)
{
    // 13 entries at 10 a page give (13 + 9) / 10 = 2 pages, and 10 entries give 19 / 10 = 1. No
    // entries give 0, which is why layPages sets a minimum of one page.
    return (qint64(entries) + perPage - 1) / perPage;
}

// ExpenseDetailDataPort over the DataCenter the report entry was given.
class DataCenterExpensePort final : public ExpenseDetailDataPort {
public:
    qint32 OpenRecordset(Recordset& rs, const QString& frameName, const QString& masterRecordId,
                         const QString& condition, const QString& orderBy) override
    {
        // The DataCenter is asked for at each call and not kept here. Without one the answer is
        // -1, which callers treat like any other answer below 0: they stop and turn lastError into
        // the failure.
        proxy::DataCenter* dc = m_calls.session();
        return dc ? dc->OpenRecordset(rs, frameName, masterRecordId, condition, {}, orderBy) : -1;
    }
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        proxy::DataCenter* dc = m_calls.session();
        return dc ? dc->OpenRecordsetByString(rs, query) : -1;
    }
    ErrorInfo lastError() override { return m_calls.lastError(); }

private:
    ReportDataCenterCalls m_calls;
};

// Returns the pointer itself by reference so that setExpenseDetailDataPort can replace it. It is
// created empty on first use, and while it is empty expenseDetailDataPort falls back to the
// DataCenter's port.
std::shared_ptr<ExpenseDetailDataPort>& installedExpensePort()
{
    static std::shared_ptr<ExpenseDetailDataPort> s_port;
    return s_port;
}

// Call this right after the failed read: the port keeps the error of its last failed answer, and
// another read could replace it.
Status expensePortError(ExpenseDetailDataPort& port)
{
    return portFailure(port.lastError());
}

} // namespace

QString expenseText(int number, const QStringList& args)
{
    // Both languages are loaded once, at the first call, and kept for the life of the process. The
    // choice between them is made at each call, so a change of language takes effect with the next
    // text asked for.
    static const text::StringTable s_english =
        text::StringTable::load(QStringLiteral("ExpenseReportWindows"), text::Language::English);
    static const text::StringTable s_chinese =
        text::StringTable::load(QStringLiteral("ExpenseReportWindows"), text::Language::Chinese);
    const text::StringTable& table = text::currentLanguage() == text::Language::Chinese ? s_chinese : s_english;
    // A number this table lacks is looked up among the report windows' own texts with the same
    // arguments, so callers need not know which table holds it.
    if (!table.contains(number))
        return windowText(number, args);
    QString text = table.text(number);
    // Fills %1 to %9 from the arguments in order. The limit of nine keeps the placeholders to one
    // digit: a search for %1 would also hit the front of %10.
    for (qsizetype i = 0; i < args.size() && i < 9; ++i)
        text.replace(QStringLiteral("%") + QString::number(i + 1), args.at(i));
    return text;
}

QString amountFormat(double value)
{
    return formatDisplayPicture(Variant::fromDouble(value), QStringLiteral("#,#0.00"));
}

FrameValues expenseSummaryValues()
{
    // The last value is the column count and has to match the 13 columns that layReport paints and
    // fills in the template.
    FrameValues v{8600, 950, 620, 13};
    v.fitAt100OnResize = true;
    v.hourglass = true;
    return v;
}

FrameValues expenseDetailValues()
{
    FrameValues v{0, 975, 653, kExpenseDetailColumns};
    v.zoomBoxLeft = 4215;
    v.statusBar = true;
    v.fixedLengthPages = true;
    v.fitAt100OnResize = true;
    v.keepZoomPercent = true;
    return v;
}

DisplayOptions expenseDetailDisplayOptions()
{
    DisplayOptions options = listDisplayOptions();
    options[7].value = 1;
    return options;
}

// ---- the expense summary

ExpenseSummaryWindow::ExpenseSummaryWindow(QWidget* parent) : ReportWindowFrame(expenseSummaryValues(), parent) {}

// Lays the template rows that code names at CurrentRow. Heading rows leave CurrentRow on the row
// after them, while the line rows 120 and 121 leave it on the row just laid, so the caller fills
// that row and then steps on itself. The local copy of the column count keeps the member out of
// the call's reach.
void ExpenseSummaryWindow::append(const QString& code)
{
    ReportState& state = reportState();
    qint32 columns = ReportColumns;
    mdlDrawTable::AppendStyledRow(state, code, workBook(), styleBook(), state.CurrentRow, columns);
}

// Each step runs only if the one before succeeded, so a single test at the end reports whichever
// failed, and finishPages sees only a fully laid book. The sign is cleared first because the
// loader sets it again from the detail rows; with no rows the totals must not show the sign of an
// earlier build.
void ExpenseSummaryWindow::BuildReport()
{
    beginBuild();
    CurrencySign.clear();
    Recordset groups;
    Recordset detail;
    Status s = fetchReport(groups, detail);
    if (s)
        s = readExpenseBook(styleBook(), QString::fromLatin1(kExpenseSummaryBook));
    if (s)
        s = layReport(groups, detail);
    if (!s) {
        reportFailure(s.error());
        return;
    }
    finishPages(listDisplayOptions());
}

Status ExpenseSummaryWindow::layReport(Recordset& groups, Recordset& detail)
{
    ReportState& state = reportState();
    ReportBook& style = styleBook();
    ReportBook& work = workBook();
    // The template is 13 columns wide whatever the report spans.
    if (Status s = style.SelectRange(1, 1, 13, 13); !s)
        return s;
    // The font applies to the range selected just before, so the selection has to come first.
    if (Status s = style.setFontName(windowText(3004)); !s)
        return s;
    if (Status s = mdlReportStyle::PaintTitleRange(state, style, 1, 1, 1, 13); !s)
        return s;
    if (Status s = mdlReportStyle::PaintBarRange(state, style, 6, 1, 6, 13); !s)
        return s;
    if (Status s = mdlReportStyle::PaintGridRange(state, style, 8, 1, 8, 13); !s)
        return s;
    // PageBreaks lists the first row of each page; the first page has to be entered before any row
    // is laid.
    state.PageBreaks.append(1);
    state.CurrentRow = 1;
    // Texts 1707 to 1711 appear twice, as the column headings in row 6 and in row 11 above the
    // grand totals, which are written into row 12. Row 10 is the subtotal line.
    const ExpenseCell texts[] = {{4, 11, 1704},  {6, 1, 1705},   {6, 3, 1706},   {6, 5, 1707},   {6, 7, 1708},
                          {6, 9, 1709},   {6, 11, 1710},  {6, 13, 1711},  {10, 1, 1711},  {11, 5, 1707},
                          {11, 7, 1708},  {11, 9, 1709},  {11, 11, 1710}, {11, 13, 1711}};
    if (Status s = style.setCellText(1, 1, titledHeading(expenseText(1702), state.ReportGroupTitle)); !s)
        return s;
    for (const ExpenseCell& c : texts)
        if (Status s = style.setCellText(c.row, c.column, expenseText(c.text)); !s)
            return s;
    if (Status s = style.setCellText(11, 3, titledHeading(expenseText(1712), state.ReportGroupTitle)); !s)
        return s;
    append(QStringLiteral("000"));

    // Index k ties the parts of an amount together: column 5 + 2k, item 3 + 2k and its sign in
    // item 4 + 2k. For k = 4 that is column 13, item 11 and sign item 12, the total.
    constexpr qint32 kAmountColumns[5] = {5, 7, 9, 11, 13};
    double grand[5] = {0, 0, 0, 0, 0};
    if (groups.isOpen() && groups.recordCount() > 0)
        (void)groups.moveFirst();
    for (; groups.isOpen() && groups.recordCount() > 0 && !groups.eof(); (void)groups.moveNext()) {
        // A group row carries its value in the first field and its number of detail rows in the
        // second. A Null value becomes an empty heading, but a missing or unreadable count ends
        // the build, since without it the detail rows cannot be divided among the groups.
        const Variant value = groups.fieldCount() > 0 ? groups.value(0) : Variant::null();
        GroupValue = value.isNull() || value.isMissing() ? QString() : detail::valueText(value);
        const Result<qint32> count =
            groups.fieldCount() > 1 ? groups.value(1).toLong() : Result<qint32>(expenseError(windowText(3023)));
        if (!count)
            return count.error();
        GroupCount = count.value();
        // The loader takes GroupCount rows from DetailOffset and leaves them in ReportRecords, so
        // the offset may move on only after this call. A group of 40 at offset 0 puts the next
        // group at 40.
        mdlRecordSet::LoadExpenseSummaryRecords(detail, GroupCount, DetailOffset, CurrencySign);
        // The sum is formed in 64 bits and checked before it is narrowed, so it cannot wrap round.
        // A negative count adds nothing, so the offset does not run back.
        const qint64 offset = qint64(DetailOffset) + std::max<qint32>(GroupCount, 0);
        if (offset > std::numeric_limits<qint32>::max())
            return expenseError(windowText(3024));
        DetailOffset = qint32(offset);

        // The group's name must be in the template before the heading rows are laid, because they
        // are copied from there.
        if (Status s = style.setCellText(4, 1, GroupValue); !s)
            return s;
        append(QStringLiteral("100"));
        append(QStringLiteral("102"));
        // Row of the group's caption, one above CurrentRow now that the caption is laid. It is
        // remembered because the group's total, shown in column 13 of that row, is known only
        // after all its lines are written.
        const qint32 captionRow = state.CurrentRow - 1;
        append(QStringLiteral("103"));
        append(QStringLiteral("110"));

        double sums[5] = {0, 0, 0, 0, 0};
        const detail::RecordList& records = state.ReportRecords;
        for (qint32 i = 1; i <= GroupCount; ++i) {
            // A group that promises more lines than were loaded ends the build with both numbers
            // in the message, before the list is read past its end.
            if (i > records.size())
                return expenseError(windowText(3020, {QString::number(records.size()), QString::number(GroupCount)}));
            if (i == 1)
                state.LastRecordWritten = false;
            append(i % 2 == 1 ? QStringLiteral("120") : QStringLiteral("121"));
            const clsGetRecord& r = *records.at(i - 1);
            // Taken after the line is laid, because a page break on the way lays headings first
            // and moves the line further down.
            const qint32 row = state.CurrentRow;
            if (Status s = work.setCellText(row, 1, r.item1); !s)
                return s;
            if (Status s = work.setCellText(row, 3, r.item2); !s)
                return s;
            for (int k = 0; k < 5; ++k) {
                if (Status s = setItemAmountCell(work, row, kAmountColumns[k], r.itemText(3 + 2 * k), r.itemText(4 + 2 * k)); !s)
                    return s;
            }
            // The fit has to follow the cells, since the row's height depends on the texts now in
            // it.
            if (Status s = work.AutoFitRowHeights(row, 1, row, ReportColumns, true); !s)
                return s;
            // The cell only decides whether the amount counts; the value is read from the item,
            // where no currency sign stands in front of it.
            for (int k = 0; k < 5; ++k)
                if (!work.CellText(row, kAmountColumns[k]).isEmpty())
                    sums[k] += expenseItemValue(r.itemText(3 + 2 * k));
            // Stays True from the group's last line through the subtotal and the next group's
            // headings, until that group's first line resets it.
            state.LastRecordWritten = i == GroupCount;
            ++state.CurrentRow;
        }
        if (Status s = setAmountCell(work, captionRow, 13, sums[4], CurrencySign); !s)
            return s;
        for (int k = 0; k < 5; ++k)
            if (Status s = setAmountCell(style, 10, kAmountColumns[k], sums[k], CurrencySign); !s)
                return s;
        append(QStringLiteral("111"));
        for (int k = 0; k < 5; ++k)
            grand[k] += sums[k];
    }
    // Leaves two rows between the last subtotal and the grand-total block. With no groups the loop
    // above is skipped and the block shows 0.00 in its five amounts.
    state.CurrentRow += 2;
    for (int k = 0; k < 5; ++k)
        if (Status s = setAmountCell(style, 12, kAmountColumns[k], grand[k], CurrencySign); !s)
            return s;
    append(QStringLiteral("112"));
    state.CurrentRow += 2;
    return {};
}

// ---- the expense report

ExpenseDetailDataPort& expenseDetailDataPort()
{
    // The caller receives a plain reference. For an installed port it is valid only while that
    // port stays installed, and layReport holds it through all its reads, so a port must not be
    // exchanged during a build.
    static DataCenterExpensePort s_dataCenterPort;
    if (const std::shared_ptr<ExpenseDetailDataPort>& port = installedExpensePort())
        return *port;
    return s_dataCenterPort;
}

void setExpenseDetailDataPort(std::shared_ptr<ExpenseDetailDataPort> port)
{
    installedExpensePort() = std::move(port);
}

QString expenseItemSelect(const QString& reportKey, const QString& reportTypes)
{
    // reportKey is turned into a quoted literal, while reportTypes is placed in the IN list as it
    // stands; callers pass a ready list of numbers such as "5, 9".
    return QStringLiteral("SELECT * FROM VW_EXPNSITEM WHERE F_EPID = ") + sqlliteral::quoteText(reportKey)
        + QStringLiteral(" AND EPIRPTTYPE_IDX IN (") + reportTypes + QStringLiteral(") ORDER BY F_EPISDATE");
}

ExpenseDetailWindow::ExpenseDetailWindow(QWidget* parent) : ReportWindowFrame(expenseDetailValues(), parent) {}

void ExpenseDetailWindow::BuildReport()
{
    beginBuild();
    CurrencySign.clear();
    CashAdvance = 0;
    ExpenseTotal = 0;
    PageCount = 0;
    if (Status s = layReport(); !s) {
        reportFailure(s.error());
        return;
    }
    // The page list already ends with the row after the last page: the tail adds that row again
    // unless it is taken off first.
    ReportState& state = reportState();
    // Two pages leave 1, 39 and 77 in the list; 77 becomes the current row and the list goes on
    // with 1 and 39.
    state.CurrentRow = state.PageBreaks.takeLast();
    finishPages(expenseDetailDisplayOptions());
}

// The order matters. The head goes into the template before layPages copies it, so that every page
// shows it; the days and items are loaded before layPages, which counts them to find the number of
// pages; and layLists comes last, since a later copy of the template would overwrite its cells.
Status ExpenseDetailWindow::layReport()
{
    ReportState& state = reportState();
    ExpenseDetailDataPort& port = expenseDetailDataPort();
    // For this window ReportCondition holds the bare key of one expense report, not a condition;
    // the conditions are built from it here.
    const QString key = state.ReportCondition;
    Recordset head;
    if (port.OpenRecordset(head, QString::fromLatin1(kExpenseHeadFrame), {},
                           QStringLiteral("F_EPID = ") + sqlliteral::quoteText(key), {})
        < 0)
        return expensePortError(port);
    ReportBook& style = styleBook();
    if (Status s = readExpenseBook(style, QString::fromLatin1(kExpenseDetailBook)); !s)
        return s;
    if (Status s = style.SelectRange(1, 1, kExpensePageRows, kExpenseDetailColumns); !s)
        return s;
    if (Status s = style.setFontName(windowText(3004)); !s)
        return s;
    if (Status s = mdlReportStyle::PaintTitleRange(state, style, 1, 1, 1, kExpenseDetailColumns); !s)
        return s;
    for (const ExpenseCell& c : kExpenseDetailLabels)
        if (Status s = style.setCellText(c.row, c.column, expenseText(c.text)); !s)
            return s;
    if (Status s = writeHead(head); !s)
        return s;

    Recordset days;
    // The days in their order: a frame answers its rows in no order of its own.
    if (port.OpenRecordset(days, state.FrameName, key, {}, QStringLiteral("F_DATE")) < 0)
        return expensePortError(port);
    mdlRecordSet::LoadExpenseDailyRecords(days);

    Recordset items;
    if (port.OpenRecordsetByString(items, expenseItemSelect(key, QStringLiteral("7"))) < 0)
        return expensePortError(port);
    mdlRecordSet::LoadExpenseOtherAutoRecords(items);
    // A new recordset for each select, so nothing of the previous result remains when the next one
    // is read.
    items = Recordset();
    if (port.OpenRecordsetByString(items, expenseItemSelect(key, QStringLiteral("5, 9"))) < 0)
        return expensePortError(port);
    mdlRecordSet::LoadExpenseOtherItemRecords(items, &port);
    items = Recordset();
    // Type 9 is in this select and in the one before, so its items pass through both loaders.
    if (port.OpenRecordsetByString(items, expenseItemSelect(key, QStringLiteral("2, 3, 4, 8, 9"))) < 0)
        return expensePortError(port);
    mdlRecordSet::LoadExpenseItemRecords(items, &port);

    if (Status s = layPages(); !s)
        return s;
    return layLists();
}

// Writes into the template, not the work book. The cells in rows 2 to 6 therefore reach each page
// with the copy, while the advance in row 23, column 23 reaches page 1 alone.
Status ExpenseDetailWindow::writeHead(Recordset& head)
{
    // The tests run from left to right, so the count is asked only of an open recordset. No row
    // for the key is an error that names the key, not an empty form.
    if (!head.isOpen() || head.recordCount() < 1 || !head.moveFirst().ok() || head.eof())
        return expenseError(expenseText(3040, {reportState().ReportCondition}));
    ReportBook& style = styleBook();
    const auto text = [&head](QStringView column) { return detail::plainText(head, column); };
    QString name = text(u"REPORTOR_SURNAME");
    const QString given = text(u"REPORTOR_GIVENNAME");
    // The blank is added only when both parts exist, so a lone surname or given name has none
    // around it.
    if (!name.isEmpty() && !given.isEmpty())
        name += u' ';
    name += given;
    const struct {
        qint32 row;
        qint32 column;
        QString value;
    } values[] = {{2, 21, text(u"F_EPNO")},         {4, 3, name},
                  {4, 10, text(u"ACC_SNAME")},      {4, 17, text(u"OPP_NAME")},
                  {5, 3, text(u"REPORTOR_NO")},     {5, 10, text(u"F_ORGCHARGENO")},
                  {5, 17, text(u"TTCURR_NAME")},    {6, 3, text(u"F_EPDESCRIPT")}};
    for (const auto& v : values)
        if (Status s = style.setCellText(v.row, v.column, v.value); !s)
            return s;
    CurrencySign = text(u"TTCURR_SIGN");
    // A report saved without an advance has none to deduct.
    const std::optional<Variant> advance = detail::cell(head, u"F_EPADVPAID");
    CashAdvance = 0;
    // A Null, empty or missing advance leaves the cell blank and deducts 0; a value that cannot be
    // read as a number fails the build. The amount shown carries the sign of the advance's own
    // currency, ADVCURR_SIGN.
    if (advance && !advance->isNull() && !advance->isEmpty() && !advance->isMissing()) {
        const Result<double> value = advance->toDouble();
        if (!value)
            return value.error();
        CashAdvance = value.value();
        return setAmountCell(style, 23, 23, CashAdvance, text(u"ADVCURR_SIGN"));
    }
    return style.setCellText(23, 23, QString());
}

Status ExpenseDetailWindow::layPages()
{
    ReportState& state = reportState();
    // The longest of the four lists sets the number of pages. 23 days, 4 automobile entries, 13
    // miscellaneous and no meals need 3, 1, 3 and 0 pages, so 3 are laid; a report with no entries
    // still gets its one page.
    const qint64 pages = std::max<qint64>({1, expensePages(state.ReportRecords.size(), kExpenseDaysPerPage),
                                          expensePages(state.OtherAutoExpenseRecords.size(), kExpenseEntriesPerPage),
                                          expensePages(state.MiscellaneousRecords.size(), kExpenseEntriesPerPage),
                                          expensePages(state.MealAndEntertainmentRecords.size(), kExpenseEntriesPerPage)});
    // The row after the last page is pages * 38 + 1 and is stored as a 32-bit number too, so the
    // product itself must stay below the limit.
    if (pages * kExpensePageRows >= std::numeric_limits<qint32>::max())
        return expenseError(windowText(3024));
    PageCount = qint32(pages);
    ReportBook& work = workBook();
    const ReportBook& style = styleBook();
    const qint32 handle = style.BookHandle();
    state.CurrentRow = 1;
    state.PageBreaks.append(1);
    for (qint32 page = 1; page <= PageCount; ++page) {
        const qint32 top = state.CurrentRow;
        if (page == 1) {
            mdlDrawTable::CopyBookRange(work, style, top, 1, top + kExpensePageRows - 1, kExpenseDetailColumns, handle, 1, 1,
                                        kExpensePageRows, kExpenseDetailColumns);
        } else {
            // Later pages repeat the head, the grid and the lists, without the totals block.
            mdlDrawTable::CopyBookRange(work, style, top, 1, top + 20, kExpenseDetailColumns, handle, 1, 1, 21,
                                        kExpenseDetailColumns);
            // Rows 21 to 38 are copied only as far as column 21. Columns 22 and 23 stay empty from
            // row 22 down, where page 1 has the advance and the totals.
            mdlDrawTable::CopyBookRange(work, style, top + 20, 1, top + kExpensePageRows - 1, 21, handle, 21, 1, kExpensePageRows,
                                        21);
        }
        state.CurrentRow += kExpensePageRows;
        // A break after the last page would print an empty page: no row follows it.
        if (page < PageCount)
            if (Status s = work.InsertRowPageBreak(state.CurrentRow); !s)
                return s;
        state.PageBreaks.append(state.CurrentRow);
    }
    return {};
}

Status ExpenseDetailWindow::layLists()
{
    ReportState& state = reportState();
    ReportBook& work = workBook();
    // Row 11 is the first row below the grid's headings, which end in row 10.
    qint32 row = 11;
    qint32 n = 0;
    ExpenseTotal = 0;
    for (const std::shared_ptr<clsGetRecord>& day : state.ReportRecords) {
        ++n;
        if (Status s = writeExpenseColumns(work, row, *day, kExpenseDayColumns); !s)
            return s;
        ExpenseTotal += expenseItemValue(day->item23);
        // Ten days fill rows 11 to 20; the step after the tenth is 38 - 10 + 1 = 29 and leads to
        // row 49, row 11 of page 2.
        row += n % kExpenseDaysPerPage == 0 ? kExpensePageRows - kExpenseDaysPerPage + 1 : 1;
    }
    // Six entries from row 24 end in row 29, above the headings of the meal list in rows 31 and
    // 32; six meals from row 33 end in row 38, the last of the page.
    if (Status s = writeExpenseList(work, state.OtherAutoExpenseRecords, 24, kExpenseEntriesPerPage, kExpenseAutoColumns); !s)
        return s;
    if (Status s = writeExpenseList(work, state.MiscellaneousRecords, 24, kExpenseEntriesPerPage, kExpenseMiscColumns); !s)
        return s;
    if (Status s = writeExpenseList(work, state.MealAndEntertainmentRecords, 33, kExpenseEntriesPerPage, kExpenseMealColumns); !s)
        return s;
    // The rows are absolute, so the totals land on page 1 however many pages there are. The second
    // one goes below zero when the advance exceeds the expenses: 300 less 500 gives -200.
    if (Status s = setAmountCell(work, 25, 23, ExpenseTotal, CurrencySign); !s)
        return s;
    return setAmountCell(work, 27, 23, ExpenseTotal - CashAdvance, CurrencySign);
}

void registerExpenseReportWindows()
{
    // The names are the keys under which windows are looked up. Each entry makes a new window when
    // called and ignores the options.
    ReportWindowTable& table = ReportWindowTable::instance();
    table.add(QStringLiteral("frmExpenseBy"),
              [](const ReportWindowOptions&) { return std::make_unique<ExpenseSummaryWindow>(); });
    table.add(QStringLiteral("frmExpenseDetail"),
              [](const ReportWindowOptions&) { return std::make_unique<ExpenseDetailWindow>(); });
}

} // namespace qv::reports
