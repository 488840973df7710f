// The calendar windows lay every line the calendar loader makes: the loader expands the recurring
// activities over the whole range once, so a report with several group rows lists each occurrence
// once (the group counts of "CalendarList" count the stored activities, not their occurrences).
//
// The task detail's form is built here rather than shipped as a book: its 58 rows are regular, and
// built from the same numbers the window writes into, a cell and its merge cannot drift apart.
#include "activityreportwindows.h"

#include "recordrows.h"

#include "mdldrawtable.h"
#include "mdlrecordset.h"
#include "mdlreportstyle.h"
#include "reportstate.h"

#include "clsgetrecord.h"
#include "displaypicture.h"
#include "language.h"
#include "sqlliteral.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QToolBar>

namespace qv::reports {

namespace {

// The number is -1 stored as an unsigned 32-bit value, 4294967295, so a caller comparing it has to
// use the same unsigned form.
ErrorInfo windowError(const QString& description)
{
    return ErrorInfo{quint32(-1), QStringLiteral("View Report"), description};
}

// The path serves twice: it is opened here, and it is handed to readBookText beside the bytes. A
// file that doesn't open gives a text naming the path, while an error in the content comes back
// from readBookText unchanged.
Status readStyleBook(ReportBook& book, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return windowError(windowText(3022, {path}));
    return book.readBookText(file.readAll(), path);
}

} // namespace

// ---- calendar

CalendarDesign calendarDesign()
{
    return CalendarDesign{QStringLiteral("frmCalendar"), QStringLiteral(":/quorvel/reportwindows/calendar.vts"),
                          FrameValues{13740, 650, 920, 9}, false};
}

CalendarDesign dailyCalendarDesign()
{
    // The closing true makes layLines drop the day column and makes calendarDateLine print a
    // single date.
    return CalendarDesign{QStringLiteral("frmDailyCalendar"),
                          QStringLiteral(":/quorvel/reportwindows/dailycalendar.vts"), FrameValues{13740, 653, 920, 7},
                          true};
}

// Builds the line under the title in one of three forms: one date for the daily window, a first
// and last date for type 2, and a year with an unpadded month for the other types, such as
// "2024-3".
QString calendarDateLine(qint32 reportType, bool daily, const QDate& begin, const QDate& end)
{
    const QLocale locale;
    if (daily)
        return locale.toString(begin, QLocale::ShortFormat);
    // The end date is exclusive, so the day before it is shown. A range from 4 March up to 11
    // March reads as 4 March to 10 March.
    if (reportType == 2)
        return locale.toString(begin, QLocale::ShortFormat) + QStringLiteral(" - ")
               + locale.toString(end.addDays(-1), QLocale::ShortFormat);
    // A month view may begin with the last days of the previous month, so the month is read six
    // days after the start. A start of 26 February 2024 gives 3 March and so "2024-3", and a start
    // on the 1st gives the 7th, still in the same month. An invalid start stays invalid after
    // addDays and leaves the line empty.
    const QDate shown = begin.addDays(6);
    if (!shown.isValid())
        return {};
    return QString::number(shown.year()) + u'-' + QString::number(shown.month());
}

// Reduces a stored time to two-digit hours and minutes and drops a date or seconds around it:
// "9:05:30" gives "09:05" and "2024-03-04 14:30:00" gives "14:30". Text that holds neither a time
// nor a plain date is returned as it came. durationText uses this too for values that are neither
// dates nor numbers.
QString timeOfDayText(const QString& text)
{
    if (text.isEmpty())
        return text;
    // The time has to stand between blanks or the ends of the text, so "112:30" doesn't match as
    // "12:30". The optional seconds group must stay: without it "10:15:30" would find no blank
    // after the minutes and would fall through unchanged.
    static const QRegularExpression time(QStringLiteral(R"((?:^|\s)(\d{1,2}):(\d{2})(?::\d{2})?(?:\s|$))"));
    const QRegularExpressionMatch m = time.match(text);
    if (m.hasMatch())
        return m.captured(1).rightJustified(2, u'0') + u':' + m.captured(2);
    // A date with no time part stands for midnight. The pattern is anchored at both ends, hence
    // the trim before matching.
    static const QRegularExpression date(QStringLiteral(R"(^\d{4}-\d{1,2}-\d{1,2}$)"));
    if (date.match(text.trimmed()).hasMatch())
        return QStringLiteral("00:00");
    return text;
}

// The base class is initialised before the member, so design.values is read while design is still
// intact. The move comes after it.
CalendarReportWindow::CalendarReportWindow(CalendarDesign design, QWidget* parent)
    : ReportWindowFrame(design.values, parent), m_design(std::move(design))
{}

// Lays one row, chosen by its code, from the style book into the work book at the current row.
// Texts and colours meant for a row must therefore be in the style book before its code is
// appended.
void CalendarReportWindow::append(const QString& code)
{
    ReportState& state = reportState();
    qint32 columns = ReportColumns;
    mdlDrawTable::AppendStyledRow(state, code, workBook(), styleBook(), state.CurrentRow, columns);
}

// The steps run in order, and the first failure skips the later ones, so its error is the one
// reported. The pages are finished on success alone, after layLines has left the page breaks and
// the current row in the shared report state.
void CalendarReportWindow::BuildReport()
{
    beginBuild();
    Recordset groups;
    Recordset detail;
    Status s = fetchReport(groups, detail);
    if (s)
        s = readStyleBook(styleBook(), m_design.styleBookPath);
    if (s)
        s = layLines(groups, detail);
    if (!s) {
        reportFailure(s.error());
        return;
    }
    finishPages(templateDisplayOptions());
}

// Works in two stages: it first prepares the style book (font, colours, title, headings), then
// appends rows from it and fills the line cells straight in the work book. The current row, page
// breaks and last-record flag live in the shared report state, which append passes on, so they
// must be right before an append.
Status CalendarReportWindow::layLines(Recordset& groups, Recordset& detail)
{
    ReportState& state = reportState();
    ReportBook& style = styleBook();
    const qint32 columns = ReportColumns;
    // The font name is applied to the selected range, so the selection has to come first.
    if (Status s = style.SelectRange(1, 1, 8, columns); !s)
        return s;
    if (Status s = style.setFontName(windowText(3004)); !s)
        return s;
    if (Status s = mdlReportStyle::PaintTitleRange(state, style, 1, 1, 1, columns); !s)
        return s;
    if (Status s = mdlReportStyle::PaintBarRange(state, style, 6, 1, 6, columns); !s)
        return s;
    if (Status s = mdlReportStyle::PaintGridRange(state, style, 8, 1, 8, columns); !s)
        return s;
    // Rows count from 1, and the first page opens at row 1. Both values are set before the first
    // append, which lays its row at CurrentRow.
    state.PageBreaks.append(1);
    state.CurrentRow = 1;

    if (Status s = style.setCellText(1, 1, titledHeading(windowText(1604), state.ReportGroupTitle)); !s)
        return s;
    // The daily list is the same as the full one without its leading day heading. It must keep the
    // order of the cells built in the loop below, which leaves out the day under the same
    // condition.
    const QList<int> headings = m_design.daily ? QList<int>{1606, 1607, 1305, 1608}
                                               : QList<int>{1605, 1606, 1607, 1305, 1608};
    // Texts sit in the odd columns: five headings land in 1, 3, 5, 7 and 9, the daily four in 1,
    // 3, 5 and 7. The line cells use the same formula, which keeps them under their headings.
    for (qsizetype k = 0; k < headings.size(); ++k)
        if (Status s = style.setCellText(6, qint32(2 * k + 1), windowText(headings.at(k))); !s)
            return s;
    append(QStringLiteral("000"));
    // The date line goes into the style book here, ahead of the "100" to "110" rows that are
    // appended next.
    if (Status s = style.setCellText(
            4, 1, calendarDateLine(state.ReportType, m_design.daily, state.ReportBeginDate, state.ReportEndDate));
        !s)
        return s;
    for (const char* code : {"100", "101", "102", "103", "110"})
        append(QString::fromLatin1(code));

    // With no groups the report is still a success: the title and headings stand alone, and the
    // occurrences are not loaded.
    if (!groups.isOpen() || groups.recordCount() == 0)
        return {};
    qint32 count = 0;
    // The loader fills the report records in the shared state and gives their number through
    // count.
    mdlRecordSet::LoadCalendarRecords(detail, count);
    const QList<std::shared_ptr<clsGetRecord>>& records = state.ReportRecords;
    // The count is cut to the length of the list, so the index i - 1 below stays inside it even if
    // the two differ.
    count = qint32(std::min<qsizetype>(count, records.size()));
    GroupCount = count;
    for (qint32 i = 1; i <= count; ++i) {
        // An earlier build may have left the flag true, and append passes the state on, so it is
        // cleared before the first line is laid. From the second line on, the previous pass has
        // already set it to false.
        if (i == 1)
            state.LastRecordWritten = false;
        // Odd and even lines take different row codes, so the two styles alternate, starting with
        // "120".
        append(i % 2 == 1 ? QStringLiteral("120") : QStringLiteral("121"));
        const clsGetRecord& r = *records.at(i - 1);
        // The day and the times of day stay a date and times in a saved workbook.
        QList<std::pair<QString, CellKind>> cells;
        if (!m_design.daily)
            cells.append({r.item1, CellKind::Date});
        cells.append({timeOfDayText(r.item2), CellKind::Time});
        cells.append({timeOfDayText(r.item3), CellKind::Time});
        cells.append({r.item4, CellKind::Text});
        cells.append({r.item5, CellKind::Text});
        for (qsizetype k = 0; k < cells.size(); ++k)
            if (Status s = setReportCell(workBook(), state.CurrentRow, qint32(2 * k + 1), cells.at(k).first,
                                         cells.at(k).second);
                !s)
                return s;
        // Fitting the height comes after the cells are filled, since it depends on their text.
        if (Status s = workBook().AutoFitRowHeights(state.CurrentRow, 1, state.CurrentRow, columns, true); !s)
            return s;
        // True just for the last line: with three lines the passes leave false, false, true. The
        // row is stepped on afterwards, so the loop ends with CurrentRow one past the last line.
        state.LastRecordWritten = i == count;
        ++state.CurrentRow;
    }
    DetailOffset = count;
    return {};
}

// ---- task detail

namespace {

// One cell of the form: its range (a single cell when row2/col2 are 0), its style and, for a label,
// its text number.
struct FormCell {
    // The top left cell of the range, counted from 1. Labels and values are written to this cell,
    // also when the range is merged.
    qint32 row;
    qint32 col;
    qint32 row2;
    qint32 col2;
    // Must be one of the style names that taskDetailFormText declares, as it is copied into the
    // format line as it stands.
    const char* style;
    // 0 means the cell has no fixed text, and WriteTaskDetailLabels passes over it.
    int text = 0;
};

// The form, row by row (columns A to I are 1 to 9). Styles: title, plain, label (with the border
// variants labelOpenBelow, labelOpenAbove, labelSides), value, valueRight, textbox, rule.
const QList<FormCell>& formCells()
{
    // The value cells are filled by TaskDetailWindow::build, which repeats their row and column by
    // hand. Moving an entry here therefore means moving it there too: {27, 8, 27, 9, "value"}, for
    // instance, receives the country written to row 27, column 8.
    static const QList<FormCell> cells = {
        {1, 1, 1, 9, "title"},
        {3, 1, 0, 0, "plain", 1510}, {3, 2, 3, 6, "plain"}, {3, 7, 0, 0, "plain", 1511}, {3, 8, 3, 9, "plain"},
        {4, 1, 0, 0, "plain", 1512}, {4, 2, 4, 6, "plain"},
        {5, 1, 5, 2, "label", 1509}, {5, 3, 5, 4, "label", 1513}, {5, 5, 5, 6, "label", 1514},
        {5, 7, 0, 0, "label", 1515}, {5, 8, 0, 0, "label", 1516}, {5, 9, 0, 0, "label", 1517},
        {6, 1, 6, 2, "value"}, {6, 3, 6, 4, "value"}, {6, 5, 6, 6, "value"}, {6, 7, 0, 0, "value"},
        {6, 8, 0, 0, "value"}, {6, 9, 0, 0, "value"},
        {7, 1, 7, 9, "labelOpenBelow", 1523},
        {8, 1, 14, 9, "textbox"},
        {15, 1, 0, 0, "labelOpenAbove", 1506}, {15, 2, 0, 0, "labelOpenAbove", 1507},
        {15, 3, 0, 0, "labelOpenAbove", 1518}, {15, 4, 0, 0, "labelOpenAbove", 1519},
        {15, 5, 0, 0, "labelOpenAbove", 1520}, {15, 6, 15, 7, "labelOpenAbove", 1521},
        {15, 8, 15, 9, "labelOpenAbove", 1522},
        {16, 1, 0, 0, "value"}, {16, 2, 0, 0, "value"}, {16, 3, 0, 0, "value"}, {16, 4, 0, 0, "value"},
        {16, 5, 0, 0, "value"}, {16, 6, 16, 7, "value"}, {16, 8, 16, 9, "value"},
        {17, 1, 17, 9, "labelOpenBelow", 2614},
        {18, 1, 24, 9, "textbox"},
        {26, 1, 26, 7, "label", 1002}, {26, 8, 26, 9, "label", 1413},
        {27, 1, 27, 7, "value"}, {27, 8, 27, 9, "value"},
        {28, 1, 28, 2, "label", 1409}, {28, 3, 28, 4, "label", 1411}, {28, 5, 28, 8, "label", 1304},
        {28, 9, 0, 0, "label", 1410},
        {29, 1, 29, 2, "value"}, {29, 3, 29, 4, "value"}, {29, 5, 29, 8, "value"}, {29, 9, 0, 0, "value"},
        {30, 1, 30, 2, "label", 1306}, {30, 3, 30, 4, "label", 1308}, {30, 5, 30, 6, "label", 1307},
        {30, 7, 30, 9, "label", 1414},
        {31, 1, 31, 2, "value"}, {31, 3, 31, 4, "value"}, {31, 5, 31, 6, "value"}, {31, 7, 31, 9, "value"},
        {32, 1, 32, 4, "label", 1214}, {32, 5, 32, 6, "label", 1215}, {32, 7, 32, 9, "label", 1415},
        {33, 1, 33, 4, "value"}, {33, 5, 33, 6, "value"}, {33, 7, 33, 9, "value"},
        {34, 1, 34, 9, "rule"},
        {35, 1, 35, 2, "label", 1416}, {35, 3, 35, 4, "label", 1417}, {35, 5, 0, 0, "label", 1405},
        {35, 6, 35, 7, "label", 1418}, {35, 8, 35, 9, "label", 1408},
        {36, 1, 36, 2, "value"}, {36, 3, 36, 4, "value"}, {36, 5, 0, 0, "value"}, {36, 6, 36, 7, "value"},
        {36, 8, 36, 9, "value"},
        {37, 1, 37, 4, "label", 1419}, {37, 5, 37, 9, "label", 1420},
        {38, 1, 38, 4, "value"}, {38, 5, 38, 9, "value"},
        {39, 1, 39, 4, "label", 1406}, {39, 5, 39, 6, "label", 1407}, {39, 7, 0, 0, "label", 1421},
        {39, 8, 39, 9, "label", 1422},
        {40, 1, 40, 4, "value"}, {40, 5, 40, 6, "value"}, {40, 7, 0, 0, "value"}, {40, 8, 40, 9, "value"},
        {42, 1, 42, 9, "labelOpenBelow", 1001},
        {43, 1, 46, 9, "textbox"},
        {47, 1, 47, 2, "labelOpenAbove", 1209}, {47, 3, 0, 0, "labelOpenAbove", 1212},
        {47, 4, 0, 0, "labelOpenAbove", 1208}, {47, 5, 47, 6, "labelOpenAbove", 1206},
        {47, 7, 0, 0, "labelOpenAbove", 1207}, {47, 8, 47, 9, "labelOpenAbove", 1211},
        {48, 1, 48, 2, "value"}, {48, 3, 0, 0, "value"}, {48, 4, 0, 0, "value"}, {48, 5, 48, 6, "valueRight"},
        {48, 7, 0, 0, "valueRight"}, {48, 8, 48, 9, "value"},
        {49, 1, 49, 9, "rule"},
        {50, 1, 50, 9, "labelSides", 2901},
        {51, 1, 54, 9, "textbox"},
        {55, 1, 55, 2, "labelOpenAbove", 2902}, {55, 3, 55, 4, "labelOpenAbove", 2903},
        {55, 5, 55, 6, "labelOpenAbove", 1506}, {55, 7, 55, 9, "labelOpenAbove", 2904},
        {56, 1, 56, 2, "value"}, {56, 3, 56, 4, "value"}, {56, 5, 56, 6, "value"}, {56, 7, 56, 9, "value"},
        {57, 1, 57, 2, "label", 2905}, {57, 3, 57, 4, "label", 1208}, {57, 5, 57, 6, "label", 2906},
        {57, 7, 57, 9, "label", 2907},
        {58, 1, 58, 2, "value"}, {58, 3, 58, 4, "value"}, {58, 5, 58, 6, "value"}, {58, 7, 58, 9, "value"},
    };
    return cells;
}

// Rows laid out as plain rows: the spacer rows and the plain cells' rows.
constexpr qint32 kPlainRows[] = {2, 3, 4, 25, 41};

} // namespace

// Writes the empty form as book text, which build loads with readBookText. The styles come first,
// then the sheet and its sizes, then the formats and merges that refer to them, and last the page
// setup. Labels are left out of the text and are added by WriteTaskDetailLabels.
QString taskDetailFormText()
{
    QStringList out{QStringLiteral("QVBOOK 1")};
    const QString font = QStringLiteral("font \"MS Sans Serif\" size 9");
    const QString thin = QStringLiteral(" thin 0x000000");
    const QString grey = QStringLiteral(" fill 1 0xC0C0C0 0xC0C0C0");
    // Turns a list of sides into style text: {"left", "right"} gives " border left thin 0x000000
    // border right thin 0x000000". The leading blank lets the result be joined straight onto what
    // precedes it.
    const auto borders = [&thin](std::initializer_list<const char*> sides) {
        QString s;
        for (const char* side : sides)
            s += QStringLiteral(" border ") + QLatin1String(side) + thin;
        return s;
    };
    // RGB 204, 204, 255 as an OLE colour.
    out << QStringLiteral("style title font \"MS Sans Serif\" size 12 bold align left valign bottom fill 1 0xFFCCCC 0xFFCCCC")
        << QStringLiteral("style plain ") + font + QStringLiteral(" align left valign center")
        << QStringLiteral("style plainBottom ") + font + QStringLiteral(" align left valign bottom")
        << QStringLiteral("style label ") + font + QStringLiteral(" align left valign center") + grey
               + borders({"all"})
        << QStringLiteral("style labelOpenBelow ") + font + QStringLiteral(" align left valign center") + grey
               + borders({"left", "top", "right"})
        << QStringLiteral("style labelOpenAbove ") + font + QStringLiteral(" align left valign center") + grey
               + borders({"left", "right", "bottom"})
        << QStringLiteral("style labelSides ") + font + QStringLiteral(" align left valign center") + grey
               + borders({"left", "right"})
        << QStringLiteral("style value ") + font + QStringLiteral(" align left valign center") + borders({"all"})
        << QStringLiteral("style valueRight ") + font + QStringLiteral(" align right valign center") + borders({"all"})
        << QStringLiteral("style textbox ") + font + QStringLiteral(" align left valign top wrap") + borders({"all"})
        << QStringLiteral("style rule ") + font + borders({"top", "bottom"})
        << QStringLiteral("sheet \"Task\"") << QStringLiteral("rows %1").arg(kTaskDetailFormRows)
        << QStringLiteral("columns 9") << QStringLiteral("width 1-9 2253") << QStringLiteral("height 1 255")
        << QStringLiteral("height 2 195") << QStringLiteral("height 3-%1 229").arg(kTaskDetailFormRows);
    // These rows get a format over their full width of nine columns before the single cells are
    // formatted, so the entries for rows 3 and 4 are laid over it. %1 occurs twice in the pattern,
    // and one arg call fills both places.
    for (qint32 row : kPlainRows)
        out << QStringLiteral("format %1 1 %1 9 %2").arg(row).arg(row == 2 ? "plainBottom" : "plain");
    // An end of 0 falls back to the start cell, so {16, 1, 0, 0} becomes "format 16 1 16 1 value".
    // A merge line follows only for a real range: {16, 6, 16, 7} gives both "format 16 6 16 7
    // value" and "merge 16 6 16 7".
    for (const FormCell& c : formCells()) {
        const qint32 row2 = c.row2 > 0 ? c.row2 : c.row;
        const qint32 col2 = c.col2 > 0 ? c.col2 : c.col;
        out << QStringLiteral("format %1 %2 %3 %4 %5").arg(c.row).arg(c.col).arg(row2).arg(col2).arg(QLatin1String(c.style));
        if (row2 != c.row || col2 != c.col)
            out << QStringLiteral("merge %1 %2 %3 %4").arg(c.row).arg(c.col).arg(row2).arg(col2);
    }
    // A4 portrait at 100 %, margins 0.75 inch at the sides and 1 inch above and below.
    out << QStringLiteral("page paper 9 orientation portrait margins 1080 1440 1080 1440 header \"\" footer \"\"")
        << QStringLiteral("zoom 100");
    return out.join(u'\n') + u'\n';
}

// Selects the first sheet, then writes the label texts into the form. The book must already hold
// the form, so build calls this after loading the form text. The first failing cell ends the run
// and leaves the labels before it written.
Status WriteTaskDetailLabels(ReportBook& book)
{
    if (Status s = book.setSheet(1); !s)
        return s;
    for (const FormCell& c : formCells()) {
        if (c.text == 0)
            continue;
        if (Status s = book.setCellText(c.row, c.col, windowText(c.text)); !s)
            return s;
    }
    return {};
}

// Shows a duration as hours and minutes, whichever type the source delivers. Hours are not wrapped
// at a day: 135 minutes give "02:15" and 1500 give "25:00". A missing value, or a number that
// can't be converted, gives an empty text.
QString durationText(const Variant& value)
{
    if (value.isMissing())
        return {};
    if (value.type() == VarType::Date)
        return formatDisplayPicture(value, QStringLiteral("hh:mm"));
    if (value.isNumeric()) {
        // A number of whole minutes, as the report source counts the end less the start.
        const Result<double> minutes = value.toDouble();
        if (!minutes.ok())
            return {};
        // Rounding comes before the split, so 89.6 becomes 90 and reads "01:30", and the minutes
        // part can't reach 60.
        const qint64 m = qint64(std::llround(minutes.value()));
        // The parts are taken from the absolute value and the sign is put in front once: -90 gives
        // 1 and 30, so "-01:30". Dividing the negative number would put a minus into both parts.
        const qint64 a = m < 0 ? -m : m;
        return (m < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 60).rightJustified(2, u'0') + u':'
               + QString::number(a % 60).rightJustified(2, u'0');
    }
    return timeOfDayText(value.displayText());
}

// Joins surname and given name with a blank. The blank comes with the given name, so a surname
// alone has no trailing blank.
QString personName(const Variant& surname, const Variant& givenName)
{
    QString name = surname.isMissing() ? QString() : surname.displayText();
    if (!givenName.isMissing())
        name += u' ' + givenName.displayText();
    return name;
}

namespace {

// Answers null instead of failing when the column is absent, the recordset is closed or empty, or
// it stands on no record. build relies on this: after a lookup without a result the cells are
// written as empty texts.
Variant valueOf(const Recordset& rs, const char* column)
{
    const int at = rs.fieldIndex(QString::fromLatin1(column));
    if (at < 0 || !rs.isOpen() || rs.recordCount() == 0 || rs.bof() || rs.eof())
        return Variant::null();
    return rs.value(at);
}

// Without a picture the general display text is used. A missing value gives an empty text before
// either formatter is called.
QString textOf(const Recordset& rs, const char* column, const char* picture = nullptr)
{
    const Variant v = valueOf(rs, column);
    if (v.isMissing())
        return {};
    return picture ? formatDisplayPicture(v, QLatin1String(picture)) : generalDisplayText(v);
}

struct ValueCell {
    qint32 row;
    qint32 col;
    const char* column;
    // Null means no picture, which sends the value through the general display text in textOf.
    const char* picture = nullptr;
};

// Fills the cells from the record the recordset stands on. A missing value is still written, as an
// empty text, and the first cell that fails ends the run.
Status writeValues(ReportBook& book, const Recordset& rs, std::initializer_list<ValueCell> cells)
{
    for (const ValueCell& c : cells)
        if (Status s = book.setCellText(c.row, c.col, textOf(rs, c.column, c.picture)); !s)
            return s;
    return {};
}

constexpr char kDateTime[] = "yyyy-mm-dd hh:mm";
constexpr char kDate[] = "yyyy-mm-dd";
// The picture shows a fraction as a percentage, so 0.6 reads "60.00%". The completion ratio is
// passed to it as stored, while the forecast probability is divided by 100 first.
constexpr char kPercent[] = "#0.00%";

} // namespace

TaskDetailWindow::TaskDetailWindow(QWidget* parent)
    : ReportWindowFrame([] {
          // The base class needs its values complete when it is constructed, so a lambda called on
          // the spot sets the extra fields in the initialiser.
          FrameValues v{13740, 650, 920, 9};
          v.zoomBoxLeft = 4200;
          v.statusBar = true;
          v.fixedLengthPages = true;
          return v;
      }(),
                        parent)
{}

void TaskDetailWindow::BuildReport()
{
    beginBuild();
    if (Status s = build(); !s) {
        reportFailure(s.error());
        return;
    }
    ReportState& state = reportState();
    // One page: the form and the three empty rows below it, without a filler row.
    state.PageBreaks = {1};
    // For finishing the pages the current row must be one past the last shown row, the same
    // position layLines leaves it in. Afterwards it is set back to the last shown row.
    state.CurrentRow = kTaskDetailShownRows + 1;
    finishPages(templateDisplayOptions());
    state.CurrentRow = kTaskDetailShownRows;
    // With one page there is nothing to leaf through, so the four paging actions, recognised by
    // the key in their data, are switched off.
    for (QAction* action : toolbar().actions())
        if (const QString key = action->data().toString();
            key == u"KeyFirst" || key == u"KeyPrevious" || key == u"KeyNext" || key == u"KeyLast")
            action->setEnabled(false);
}

// Finds the record a task refers to. The key column must have the same name in the task and in the
// looked-up frame, since it is used both to read the value and to build the condition. No key or
// no match is a success with an empty recordset; an error is returned only when the port fails.
Status TaskDetailWindow::lookUp(const Recordset& task, const char* keyColumn, const char* frame, Recordset& found)
{
    // The caller reuses one recordset for several lookups. Clearing it first keeps the account's
    // record, say, from filling the contact cells when the task has no contact.
    found = Recordset();
    const Variant key = valueOf(task, keyColumn);
    if (key.isMissing())
        return {};
    // The key goes in as a quoted literal, so quote characters inside it can't end the literal
    // early.
    const QString condition =
        QLatin1String(keyColumn) + QStringLiteral(" = ") + sqlliteral::quoteText(key.displayText());
    ReportDataPort& port = reportDataPort();
    if (port.OpenRecordset(found, QLatin1String(frame), condition) < 0) {
        found = Recordset();
        return portFailure(port.lastError());
    }
    // valueOf reads the current record, so the recordset is placed on its first one. An empty
    // result is replaced by a closed recordset, so both cases read as missing values.
    if (found.isOpen() && found.recordCount() > 0)
        (void)found.moveFirst();
    else
        found = Recordset();
    return {};
}

// Fetches the task first, then loads the form, writes the labels and fills in the values block by
// block. The form must be loaded before any cell is written. Values the task row carries itself
// are taken from it, the rest from four lookups: account, contact, opportunity and service
// request.
Status TaskDetailWindow::build()
{
    ReportState& state = reportState();
    ReportDataPort& port = reportDataPort();
    Recordset groups;
    Recordset task;
    // For this window the report condition in the state is the bare activity key, not a finished
    // condition, so it is quoted and compared here.
    const QString condition = QStringLiteral("F_ACTID = ") + sqlliteral::quoteText(state.ReportCondition);
    if (port.GetReport(groups, task, state.ReportName, state.FrameName, condition, QString()) < 0) {
        return portFailure(port.lastError());
    }
    if (!task.isOpen() || task.recordCount() == 0)
        return windowError(windowText(3025));
    (void)task.moveFirst();

    ReportBook& work = workBook();
    if (Status s = work.readBookText(taskDetailFormText().toUtf8(), QStringLiteral("task detail form")); !s)
        return s;
    // The selection covers the whole form, so the font from the window texts replaces the one
    // named in the form's styles. Loading the form after this would bring the old font back.
    if (Status s = work.SelectRange(1, 1, kTaskDetailFormRows, 9); !s)
        return s;
    if (Status s = work.setFontName(windowText(3004)); !s)
        return s;
    state.PageBreaks.append(1);
    state.CurrentRow = kTaskDetailShownRows;
    if (Status s = WriteTaskDetailLabels(work); !s)
        return s;
    if (Status s = work.setCellText(1, 1, state.ReportGroupTitle); !s)
        return s;

    // The task row's own values.
    if (Status s = work.setCellText(3, 2, personName(valueOf(task, "CREATOR_SURNAME"), valueOf(task, "CREATOR_GIVENNAME")));
        !s)
        return s;
    if (Status s = writeValues(work, task, {{3, 8, "F_CREATTIME", kDateTime}}); !s)
        return s;
    if (Status s = work.setCellText(4, 2, personName(valueOf(task, "ACTOR_SURNAME"), valueOf(task, "ACTOR_GIVENNAME")));
        !s)
        return s;
    if (Status s = writeValues(work, task,
                               {{6, 1, "F_ACTTYPE"},
                                {6, 3, "F_ACTPSTIME", kDateTime},
                                {6, 5, "F_ACTPETIME", kDateTime},
                                {6, 7, "F_ACTPLANLOAD"},
                                {6, 8, "F_ACTREALLOAD"},
                                {6, 9, "F_CMPLTRATIO", kPercent},
                                {8, 1, "F_ACTNAME"},
                                {16, 1, "ACT_PRIORITY"},
                                {16, 2, "ACT_STATUS"},
                                {16, 3, "F_ACTESDATE", kDate},
                                {16, 4, "F_ACTESTIME", "hh:mm"}});
        !s)
        return s;
    // The duration is kept out of the lists around it because it may arrive as a date, a number of
    // minutes or a text, which one picture can't cover.
    if (Status s = work.setCellText(16, 5, durationText(valueOf(task, "ACT_DURATION"))); !s)
        return s;
    if (Status s = writeValues(work, task,
                               {{16, 6, "F_ACTSTARTTIME", kDateTime},
                                {16, 8, "F_ACTCMPLTTIME", kDateTime},
                                {18, 1, "F_ACTCOMMENT"},
                                {27, 1, "ACC_SNAME"}});
        !s)
        return s;

    Recordset found;
    // Without an account the cells below stay empty, while the account name written above still
    // shows, as it comes from the task row.
    if (Status s = lookUp(task, "F_ACCID", "AvailableAccount", found); !s)
        return s;
    if (Status s = writeValues(work, found,
                               {{27, 8, "M_ADDR_COUNTRY"},
                                {29, 1, "M_ADDR_PROVINCE"},
                                {29, 3, "M_ADDR_CITY"},
                                {29, 5, "M_ADDR_DETAIL"},
                                {29, 9, "M_ADDR_POSTALCODE"},
                                {31, 1, "F_ACCTYPE"},
                                {31, 3, "M_IND_NAME"},
                                {31, 5, "F_ACCSTATUS"},
                                {31, 7, "F_ACCURL"},
                                {33, 1, "F_ACCTEL"},
                                {33, 5, "F_ACCFAX"},
                                {33, 7, "SENIOR_SNAME"}});
        !s)
        return s;

    if (Status s = writeValues(work, task, {{36, 1, "CONTACT_SURNAME"}, {36, 3, "CONTACT_GIVENNAME"}}); !s)
        return s;
    if (Status s = lookUp(task, "F_CNTCTID", "AvailableContact", found); !s)
        return s;
    if (Status s = writeValues(work, found,
                               {{36, 5, "F_PREFIX"},
                                {36, 6, "F_DEPT"},
                                {36, 8, "F_JOBTITLE"},
                                {38, 1, "F_MOBILETEL"},
                                {38, 5, "F_EMAIL"},
                                {40, 1, "F_OFFICETEL"},
                                {40, 5, "F_OFFICEFAX"},
                                {40, 7, "F_ASSNAME"},
                                {40, 8, "F_ASSTEL"}});
        !s)
        return s;

    if (Status s = writeValues(work, task, {{43, 1, "OPP_NAME"}, {48, 1, "STAGE_NAME"}}); !s)
        return s;
    if (Status s = lookUp(task, "F_OPPID", "AvailableOpportunity", found); !s)
        return s;
    if (Status s = writeValues(work, found,
                               {{48, 3, "F_CREATTIME", kDate},
                                {48, 4, "F_OPPCLSDATE", kDate}});
        !s)
        return s;
    if (Status s = work.setCellText(48, 8, detail::languageText(found, u"CLUESRC_DESCRIPT", u"CLUESRC_CDESCRIPT")); !s)
        return s;
    // A forecast keeps its probability in percent (60 for 60 %, as its value is revenue x
    // probability / 100), so "#0.00%" takes the hundredth of it.
    const Variant probability = valueOf(found, "PFORE_PROBABILITY");
    // The 0.0 merely fills the result when there is no probability. It is never shown, because the
    // cell is left empty for a missing or unconvertible value.
    const Result<double> percent = probability.isMissing() ? Result<double>(0.0) : probability.toDouble();
    if (Status s = work.setCellText(48, 7,
                                    probability.isMissing() || !percent.ok()
                                        ? QString()
                                        : formatDisplayPicture(Variant::fromDouble(percent.value() / 100.0), QLatin1String(kPercent)));
        !s)
        return s;
    const Variant revenue = valueOf(found, "PFORE_REVENUE");
    // The currency sign is added just when there is a revenue, so a sign never stands alone in the
    // cell.
    if (Status s = work.setCellText(48, 5,
                                    revenue.isMissing() ? QString() : textOf(found, "FORE_CURR_SIGN") + generalDisplayText(revenue));
        !s)
        return s;

    if (Status s = writeValues(work, task, {{56, 1, "SR_NO"}}); !s)
        return s;
    if (Status s = lookUp(task, "F_SRID", "AvailableService", found); !s)
        return s;
    if (Status s = writeValues(work, found,
                               {{51, 1, "F_SRABSTRACT"}, {58, 1, "F_SROPENDATE", kDate}, {58, 3, "F_SRCLSDATE", kDate}});
        !s)
        return s;
    // The request's names in the user's language: "AvailableService" answers the Chinese beside the
    // English, which stands where a name has no Chinese.
    const bool chinese = text::currentLanguage() == text::Language::Chinese;
    // Pairs each cell with its English and Chinese column. A further name needs a row here and a
    // matching value cell in formCells.
    const struct {
        qint32 row;
        qint32 col;
        const char* english;
        const char* chinese;
    } names[] = {{56, 3, "SR_SEVERE", "SR_SEVERE_CNAME"},
                 {56, 5, "SR_PRIORITY", "SR_PRIORITY_CNAME"},
                 {56, 7, "SRSRC_DESCRIPT", "SRSRC_CNAME"},
                 {58, 5, "STATUS_NAME", "STATUS_CNAME"},
                 {58, 7, "SUBSTATUS_NAME", "SUBSTATUS_CNAME"}};
    for (const auto& n : names) {
        QString name = chinese ? textOf(found, n.chinese) : QString();
        // Covers two cases at once: outside Chinese the name is still empty at this point, and in
        // Chinese it is empty when the record has no Chinese name. Both then take the English
        // column.
        if (name.isEmpty())
            name = textOf(found, n.english);
        if (Status s = work.setCellText(n.row, n.col, name); !s)
            return s;
    }
    return {};
}

} // namespace qv::reports
