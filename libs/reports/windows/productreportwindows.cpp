// The four product report windows. Each lays its groups as the list windows do: a group's first
// line is laid with LastRecordWritten False, so a page break there lays the headings and the line's
// template again instead of leaving the line in a heading row; lines grow to fit their texts and
// keep at least their template's height; counts and offsets are 32-bit, so a report of more than
// 32,767 items or stock rows lays out.
#include "productreportwindows.h"

#include "mdldrawtable.h"
#include "mdlrecordset.h"
#include "mdlreportstyle.h"
#include "recordrows.h"
#include "reportstate.h"

#include "displaypicture.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"
#include "stringtable.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace qv::reports {

namespace {

// Template books, opened through Qt's ":/" resource paths. Each BuildReport reads its own book
// into the style book before layReport runs, because layReport writes titles, headings and group
// captions into the template's cells and appends rows from it.
constexpr char kPriceListBook[] = ":/quorvel/reportwindows/pricelist.vts";
constexpr char kProductStatisticsBook[] = ":/quorvel/reportwindows/productstatistics.vts";
constexpr char kProductInventoryBook[] = ":/quorvel/reportwindows/productinventory.vts";
constexpr char kInventoryStatBook[] = ":/quorvel/reportwindows/inventorystat.vts";
// The frame the price list's head is read through (frame names match in any letter case).
constexpr char kPriceListHeadFrame[] = "pricepricelist";
// The list's quantity discounts, read by the list's key.
constexpr char kPriceListDiscountFrame[] = "PricePriceDetailEx";
constexpr qint32 kFirstStatRow = 6;

// The errors made through this helper share one number, quint32(-1), and one source text, so only
// the description tells them apart.
ErrorInfo productError(const QString& description)
{
    return ErrorInfo{quint32(-1), QStringLiteral("View Report"), description};
}

// Fills the given book from a resource. A file that can't be opened becomes an error text naming
// the path; otherwise the result is whatever the book's own parser answers.
Status readProductBook(ReportBook& book, const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return productError(windowText(3022, {QString::fromLatin1(path)}));
    return book.readBookText(file.readAll(), QString::fromLatin1(path));
}

// The template's font (text 3004) over rows 1 to 8 and the title, bar and grid colours of rows 1, 6
// and 8, over the report's columns.
Status prepareStyleBook(ReportBook& style, qint32 columns)
{
    // Works on a book that has already been read, since it only styles cells in place. Each step
    // returns at the first failure, so the later ranges are then left unpainted.
    ReportState& state = reportState();
    if (Status s = style.SelectRange(1, 1, 8, columns); !s)
        return s;
    // The font applies to the current selection, so the SelectRange above must come first and
    // nothing may change the selection in between.
    if (Status s = style.setFontName(productText(3004)); !s)
        return s;
    if (Status s = mdlReportStyle::PaintTitleRange(state, style, 1, 1, 1, columns); !s)
        return s;
    if (Status s = mdlReportStyle::PaintBarRange(state, style, 6, 1, 6, columns); !s)
        return s;
    return mdlReportStyle::PaintGridRange(state, style, 8, 1, 8, columns);
}

// One column heading: a 1-based column of the template and the number of its text in productText.
struct HeadingCell {
    qint32 column;
    int text;
};

// Puts the headings into row 6 of the template, the row prepareStyleBook paints as the bar. This
// has to happen before a window appends "000", because rows are appended from the template as it
// stands at that moment. The first cell that fails ends the loop.
Status writeHeadings(ReportBook& style, std::initializer_list<HeadingCell> cells)
{
    for (const HeadingCell& c : cells)
        if (Status s = style.setCellText(6, c.column, productText(c.text)); !s)
            return s;
    return {};
}

// A group row's count (field 1); a Null or missing count is an error.
Result<qint32> groupCount(const Recordset& groups)
{
    // Field 1 exists only from two fields on, so a narrower recordset is refused before value(1)
    // is touched. Both failures give the same text.
    if (groups.fieldCount() < 2)
        return productError(windowText(3023));
    const Result<qint32> count = groups.value(1).toLong();
    if (!count)
        return productError(windowText(3023));
    return count;
}

// Moves the offset of the next group's first detail row. The sum is taken in 64 bits so that it
// can be compared with the 32-bit limit before it is stored; on overflow the offset keeps its old
// value. A negative count moves nothing: 40 and -1 stay 40, while 32,760 and 10 give 32,770.
Status advanceOffset(qint32& offset, qint32 count)
{
    const qint64 next = qint64(offset) + std::max<qint32>(count, 0);
    if (next > std::numeric_limits<qint32>::max())
        return productError(windowText(3024));
    offset = qint32(next);
    return {};
}

// For a group whose count promises more rows than the loader delivered; the text names both
// numbers, the delivered one first.
Status missingRecords(qsizetype have, qint32 count)
{
    return productError(windowText(3020, {QString::number(have), QString::number(count)}));
}

// A text that reads as a number, formatted by picture; other texts stay as they are.
QString pictureText(const QString& value, const char* picture)
{
    if (value.isEmpty())
        return value;
    // itemNumber decides what counts as a number; without one the text goes through untouched, so
    // a cell may hold words as well as quantities.
    const std::optional<double> number = detail::itemNumber(value);
    return number ? formatDisplayPicture(Variant::fromDouble(*number), QString::fromLatin1(picture)) : value;
}

// A date cell as "yyyy-mm-dd"; "" for Null and for a value that is no date.
QString dayText(const Recordset& rs, QStringView column)
{
    // An absent column, a Null and a value that fails toDate all end as an empty text, so a caller
    // can join the result into a line without checking it.
    const std::optional<Variant> value = detail::cell(rs, column);
    if (!value || value->isMissing())
        return {};
    const Result<double> day = value->toDate();
    if (!day)
        return {};
    return formatDisplayPicture(Variant::fromDate(day.value()), QStringLiteral("yyyy-mm-dd"));
}

// ProductReportDataPort over the DataCenter the report entry was given.
class DataCenterProductPort final : public ProductReportDataPort {
public:
    // The session is asked for on each call and not kept. Having none gives -1, which callers
    // handle like a failed read: they test for below 0 and then take lastError.
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        proxy::DataCenter* dc = m_calls.session();
        return dc ? dc->OpenRecordsetByString(rs, query) : -1;
    }
    qint32 GetStatistic(Recordset& rs, const QString& statisticName, const QString& frameName,
                        const QString& condition) override
    {
        proxy::DataCenter* dc = m_calls.session();
        return dc ? dc->GetStatistic(rs, statisticName, frameName, condition) : -1;
    }
    Result<SessionUser> sessionUser() override
    {
        const Result<ReportDataCenterCalls::User> me = m_calls.user();
        if (!me)
            return me.error();
        return SessionUser{me.value().uid, me.value().team};
    }
    ErrorInfo lastError() override { return m_calls.lastError(); }

private:
    ReportDataCenterCalls m_calls;
};

// Holder of the installed port, shared by the getter and the setter below. It is a function-local
// static, so it is created empty on first use, and empty means that the DataCenter port answers.
std::shared_ptr<ProductReportDataPort>& installedProductPort()
{
    static std::shared_ptr<ProductReportDataPort> s_port;
    return s_port;
}

// A template because the windows use two separate port classes, ReportDataPort and
// ProductReportDataPort, and only lastError is needed from either. Call it straight after the
// failed read, before another call on the port can replace the error.
template <class Port>
Status portError(Port& port)
{
    return portFailure(port.lastError());
}

// Common path of the four windows' append methods: the block named by code goes from the window's
// style book to its work book at the given row. Anything the block should show from the template
// must therefore be written to the style book beforehand.
void appendRow(ReportWindowFrame& window, const QString& code, qint32 row)
{
    ReportState& state = reportState();
    qint32 columns = window.ReportColumns;
    mdlDrawTable::AppendStyledRow(state, code, window.workBook(), window.styleBook(), row, columns);
}

} // namespace

QString productText(int number, const QStringList& args)
{
    // Both languages are loaded once, on the first call, and the choice between them is made on
    // each call, so a change of language shows in the next text asked for.
    static const text::StringTable s_english =
        text::StringTable::load(QStringLiteral("ProductReportWindows"), text::Language::English);
    static const text::StringTable s_chinese =
        text::StringTable::load(QStringLiteral("ProductReportWindows"), text::Language::Chinese);
    const text::StringTable& table = text::currentLanguage() == text::Language::Chinese ? s_chinese : s_english;
    if (!table.contains(number))
        return windowText(number, args);
    QString text = table.text(number);
    // Arguments fill %1 to %9 in turn and further ones are ignored. The limit matters because
    // replacing "%1" would also hit the start of a "%10".
    for (qsizetype i = 0; i < args.size() && i < 9; ++i)
        text.replace(QStringLiteral("%") + QString::number(i + 1), args.at(i));
    return text;
}

QString priceText(const QString& value)
{
    return pictureText(value, "#0.00");
}

QString quantityText(const QString& value)
{
    return pictureText(value, "#,##0");
}

// The installed port is looked up at each call, so a newly installed one serves from the next call
// on. The result is a plain reference: don't install another port while a caller still uses the
// one it got, as the holder may have been its last owner.
ProductReportDataPort& productReportDataPort()
{
    static DataCenterProductPort s_dataCenterPort;
    if (const std::shared_ptr<ProductReportDataPort>& port = installedProductPort())
        return *port;
    return s_dataCenterPort;
}

void setProductReportDataPort(std::shared_ptr<ProductReportDataPort> port)
{
    installedProductPort() = std::move(port);
}

// ---- the price list

QHash<QString, QString> PriceListWindow::discountTexts(const Recordset& discounts, const QString& sign)
{
    // One discount step. A missing upper limit means the step is open-ended; price already carries
    // the currency sign and is empty when the row has no readable price.
    struct Step {
        std::optional<double> from;
        std::optional<double> to;
        QString price;
    };
    QHash<QString, std::vector<Step>> steps;
    // Reads one number of a row; an absent column, a Null and an unreadable value all come back as
    // no value.
    const auto number = [&discounts](int row, QStringView column) -> std::optional<double> {
        const int at = discounts.fieldIndex(column);
        if (at < 0 || discounts.value(row, at).isMissing())
            return std::nullopt;
        const Result<double> v = discounts.value(row, at).toDouble();
        return v.ok() ? std::optional<double>(v.value()) : std::nullopt;
    };
    // With a closed recordset or no F_PRDID column this is -1, the loop below never runs and the
    // map stays empty.
    const int product = discounts.isOpen() ? discounts.fieldIndex(u"F_PRDID") : -1;
    for (int row = 0; product >= 0 && row < discounts.recordCount(); ++row) {
        const std::optional<double> price = number(row, u"F_DIUPRICE");
        // The product key is case-folded here, and layReport folds the key it looks up in the same
        // way; the two must stay alike or discounts go missing. The price is written with four
        // fixed decimals before priceText, because QString::number's default form would turn
        // 1234567.5 into "1.23457e+06".
        steps[detail::valueText(discounts.value(row, product)).toCaseFolded()].push_back(
            {number(row, u"F_ZBEGINPOINT"), number(row, u"F_ZUPPERLIMIT"),
             price ? sign + priceText(QString::number(*price, 'f', 4)) : QString()});
    }
    // One line per step in the order of the quantities: "10 - 49: $9.00", "50+: $8.00".
    const auto quantity = [](const std::optional<double>& q) {
        return q ? quantityText(QString::number(*q, 'f', 4)) : QString();
    };
    QHash<QString, QString> out;
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        std::vector<Step>& list = it.value();
        // The steps may arrive in any order. A missing first quantity sorts as 0, and the stable
        // sort keeps steps with the same first quantity in their row order.
        std::stable_sort(list.begin(), list.end(),
                         [](const Step& a, const Step& b) { return a.from.value_or(0) < b.from.value_or(0); });
        QStringList lines;
        for (const Step& step : list) {
            // A missing first quantity is shown as 0, matching the sort: a step without one and
            // with the limit 9 reads "0 - 9: " and its price.
            const QString from = quantity(step.from.value_or(0));
            lines << (step.to ? from + QStringLiteral(" - ") + quantity(step.to) : from + u'+') + QStringLiteral(": ")
                         + step.price;
        }
        out.insert(it.key(), lines.join(u'\n'));
    }
    return out;
}

FrameValues priceListValues()
{
    return FrameValues{13740, 600, 920, 15};
}

QString priceListCondition(const QString& priceListId)
{
    return QStringLiteral("F_PLID = ") + sqlliteral::quoteText(priceListId);
}

PriceListWindow::PriceListWindow(QWidget* parent) : ReportWindowFrame(priceListValues(), parent) {}

// Row 0, the default, stands for the current row; a positive row places the block there instead,
// which layReport needs for its closing "020".
void PriceListWindow::append(const QString& code, qint32 row)
{
    appendRow(*this, code, row > 0 ? row : reportState().CurrentRow);
}

// Runs as a chain: each step is tried only while s is still good, so the first error is the one
// reported, and finishPages is reached only after a complete layout. The report state's condition
// holds the bare key of the price list here; it is turned into a condition once and serves all
// three reads.
void PriceListWindow::BuildReport()
{
    beginBuild();
    const ReportState& state = reportState();
    const QString condition = priceListCondition(state.ReportCondition);
    ReportDataPort& port = reportDataPort();
    Recordset head;
    Recordset groups;
    Recordset detail;
    Status s;
    Recordset discounts;
    if (port.OpenRecordset(head, QString::fromLatin1(kPriceListHeadFrame), condition) < 0)
        s = portError(port);
    if (s && port.OpenRecordset(discounts, QString::fromLatin1(kPriceListDiscountFrame), condition) < 0)
        s = portError(port);
    // Needs the head, whose CURR_SIGN goes in front of each discount price, and must be done
    // before layReport, which looks the finished texts up line by line.
    if (s)
        m_discounts = discountTexts(discounts, detail::plainText(head, u"CURR_SIGN"));
    if (s && port.GetReport(groups, detail, state.ReportName, state.FrameName, condition, state.ReportSortOrder) < 0)
        s = portError(port);
    if (s)
        s = readProductBook(styleBook(), kPriceListBook);
    if (s)
        s = layReport(head, groups, detail);
    if (!s) {
        reportFailure(s.error());
        return;
    }
    finishPages(listDisplayOptions());
}

// Lays title and headings, then for each group a caption block and its lines, with the validity
// line last. The groups share one detail recordset: each takes GroupCount rows from DetailOffset.
Status PriceListWindow::layReport(Recordset& head, Recordset& groups, Recordset& detail)
{
    ReportState& state = reportState();
    ReportBook& style = styleBook();
    ReportBook& work = workBook();
    if (Status s = prepareStyleBook(style, ReportColumns); !s)
        return s;
    // The first page begins at row 1; this is recorded before the first block is laid.
    state.PageBreaks.append(1);
    state.CurrentRow = 1;

    // A price list without a head is an error, while one without groups still lays its headings
    // and the validity block.
    if (!head.isOpen() || head.recordCount() == 0)
        return productError(productText(3032));
    (void)head.moveFirst();
    if (Status s = style.setCellText(1, 1, detail::plainText(head, u"F_PLNAME")); !s)
        return s;
    const std::optional<Variant> from = detail::cell(head, u"F_EDATE");
    const std::optional<Variant> to = detail::cell(head, u"F_TDATE");
    // Only when both dates are missing does row 12 keep the text it has in the template. With one
    // date present the line is written and the other date's place stays empty.
    const bool noDates = (!from || from->isMissing()) && (!to || to->isMissing());
    if (!noDates) {
        const QString validity =
            productText(2106) + dayText(head, u"F_EDATE") + productText(2107) + dayText(head, u"F_TDATE");
        if (Status s = style.setCellText(12, 1, validity); !s)
            return s;
    }
    if (Status s = writeHeadings(style, {{1, 2100}, {3, 2101}, {5, 2102}, {7, 2103}, {9, 2104}, {11, 2105},
                                         {13, 2120}, {15, 2121}});
        !s)
        return s;
    append(QStringLiteral("000"));

    if (groups.isOpen() && groups.recordCount() > 0)
        (void)groups.moveFirst();
    for (; groups.isOpen() && groups.recordCount() > 0 && !groups.eof(); (void)groups.moveNext()) {
        // The group's first field is its caption; a Null, or a recordset without fields, gives an
        // empty caption and not an error.
        const Variant value = groups.fieldCount() > 0 ? groups.value(0) : Variant::null();
        GroupValue = value.isMissing() ? QString() : detail::valueText(value);
        const Result<qint32> count = groupCount(groups);
        if (!count)
            return count.error();
        GroupCount = count.value();
        // The loader must see the offset before it is advanced. With groups of 3 and 2 rows
        // starting at 0, the first reads from 0 and the second from 3.
        mdlRecordSet::LoadPriceItemRecords(detail, GroupCount, DetailOffset);
        if (Status s = advanceOffset(DetailOffset, GroupCount); !s)
            return s;
        // The caption goes into the template first, so a page break inside the group repeats it.
        if (Status s = style.setCellText(4, 1, GroupValue); !s)
            return s;
        for (const char* code : {"100", "101", "102", "103", "110"})
            append(QString::fromLatin1(code));
        const detail::RecordList& records = state.ReportRecords;
        for (qint32 i = 1; i <= GroupCount; ++i) {
            // Checked line by line, so the lines that do exist are already in the work book when
            // the error is returned; BuildReport then reports it and skips finishPages.
            if (i > records.size())
                return missingRecords(records.size(), GroupCount);
            if (i == 1)
                state.LastRecordWritten = false;
            // Odd lines take template "120" and even ones "121", counted anew in each group, so
            // each group starts with "120".
            append(i % 2 == 1 ? QStringLiteral("120") : QStringLiteral("121"));
            const clsGetRecord& r = *records.at(i - 1);
            // Read after append and not before, because the append can put a page break and
            // headings in front of the line and so move CurrentRow.
            const qint32 row = state.CurrentRow;
            // item7 is the text set in front of both prices. It is left out when the price is
            // empty, so that a line without a price shows a blank cell and not a lone sign.
            const QString price = r.item6.isEmpty() ? QString() : r.item7 + priceText(r.item6);
            const QString lowest = r.item8.isEmpty() ? QString() : r.item7 + priceText(r.item8);
            // A product without discounts isn't in the map and gets an empty text. Several steps
            // come as one text with line breaks, which is one reason why the row height is fitted
            // below.
            const QString discounts = m_discounts.value(r.item9.toCaseFolded());
            const std::pair<qint32, const QString*> cells[] = {{1, &r.item1},  {3, &r.item2},  {5, &r.item3},
                                                               {7, &r.item4},  {9, &r.item5},  {11, &price},
                                                               {13, &lowest}, {15, &discounts}};
            for (const auto& [column, text] : cells)
                if (Status s = work.setCellText(row, column, *text); !s)
                    return s;
            // Fitting comes after all the cells are written, since it goes by their texts.
            if (Status s = work.AutoFitRowHeights(row, 1, row, ReportColumns, true); !s)
                return s;
            // True from the group's last line on, false for the lines before it; the next group's
            // first line sets it back to false.
            state.LastRecordWritten = i == GroupCount;
            // After a line's append, CurrentRow still points at that line so that its cells can be
            // filled; the loop has to step on itself. The caption blocks above are appended one
            // after another without such a step.
            ++state.CurrentRow;
        }
    }
    // The empty row and the validity line go under the heading, over the first group's two
    // spacing rows; the row count still grows by two, as for every "020".
    append(QStringLiteral("020"), 2);
    return {};
}

// ---- the product statistics

FrameValues productStatisticsValues()
{
    FrameValues v{13740, 653, 920, 3};
    v.sizableBorder = true;
    return v;
}

// The name becomes part of a query's text. Doubling a closing bracket keeps it inside the
// identifier: a]b becomes [a]]b].
QString delimitedIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QStringLiteral("]"), QStringLiteral("]]"));
    return u'[' + inner + u']';
}

// Turns the mode into the first term of the WHERE clause. A value outside the three modes gives no
// scope, and layReport makes that an error, so no query is ever sent without one.
std::optional<QString> productScope(Enum_PrdReportMode mode, const SessionUser& user)
{
    switch (mode) {
    case Enum_PrdReportMode::E_MyPrdReport:
        return QStringLiteral("ACL_UID = %1").arg(user.uid);
    case Enum_PrdReportMode::E_MyTeamPrdReport:
        // One arg call fills both places of %1: team 7 gives PRIM_TEAMID = 7 OR PRIM_UPTEAMID = 7.
        // The brackets hold the OR together under the ACL_ISPRIMARY term.
        return QStringLiteral("ACL_ISPRIMARY = 1 AND (PRIM_TEAMID = %1 OR PRIM_UPTEAMID = %1)").arg(user.teamId);
    case Enum_PrdReportMode::E_AllPrdReport:
        return QStringLiteral("ACL_ISPRIMARY = 1");
    }
    return std::nullopt;
}

QString productFilter(const QString& scope, const QString& condition)
{
    if (condition.isEmpty())
        return scope;
    // AND binds tighter than OR, so the brackets matter: "ACL_UID = 5" with "A = 1 OR B = 2"
    // becomes "ACL_UID = 5 AND (A = 1 OR B = 2)". Without them, rows with B = 2 would be taken
    // whatever their ACL_UID.
    return scope + QStringLiteral(" AND (") + condition + u')';
}

QString productListQuery(const QString& filter)
{
    // DISTINCT compares all six selected columns, so adding a column that varies within a product
    // would list that product more than once.
    return QStringLiteral("SELECT DISTINCT F_PRDID, F_PRDNO, F_PRDNAME, F_PRDSPEC, PRDTMPLT_NAME, PRDLINE_DESCRIPT "
                          "FROM VW_R_PRODUCT WHERE ")
        + filter;
}

QString productSumsQuery(const QString& groupColumn, const QString& filter)
{
    const QString column = delimitedIdentifier(groupColumn);
    // The order of the columns counts: layProducts takes the grouping column by its position, 0,
    // and finds the other two by name.
    return QStringLiteral("SELECT ") + column + QStringLiteral(", SUM(PRD_COUNT) AS PRDCOUNT, F_PRDID FROM VW_R_PRODUCT WHERE ")
        + filter + QStringLiteral(" GROUP BY F_PRDID, ") + column;
}

ProductStatisticsWindow::ProductStatisticsWindow(QString groupStr, QWidget* parent)
    : ReportWindowFrame(productStatisticsValues(), parent), GroupStr(std::move(groupStr))
{}

void ProductStatisticsWindow::append(const QString& code)
{
    appendRow(*this, code, reportState().CurrentRow);
}

// Here the template is read first and the data inside layReport. Queries is emptied at the start
// and kept afterwards, so it still shows what was sent when a build fails.
void ProductStatisticsWindow::BuildReport()
{
    beginBuild();
    Queries.clear();
    Status s = readProductBook(styleBook(), kProductStatisticsBook);
    if (s)
        s = layReport();
    // Placed before the error check so that the product list is released after a failed build as
    // well.
    Gs = Recordset();
    if (!s) {
        reportFailure(s.error());
        return;
    }
    finishPages(listDisplayOptions());
}

Status ProductStatisticsWindow::layReport()
{
    ReportState& state = reportState();
    ReportBook& style = styleBook();
    if (Status s = prepareStyleBook(style, ReportColumns); !s)
        return s;
    state.PageBreaks.append(1);
    state.CurrentRow = 1;
    struct Titled {
        const char* column;
        int suffix;
        int caption;
    };
    // Grouping columns with their own title and first heading: suffix completes the title begun by
    // text 1224, caption goes over column 1. For any other column nothing matches, and both cells
    // keep what the template has.
    constexpr Titled kTitled[] = {{"PRD_CITY", 1113, 1411}, {"PRD_PROVINCE", 1202, 1409}, {"ACC_SNAME", 1402, 1002}};
    for (const Titled& t : kTitled) {
        if (GroupStr != QLatin1String(t.column))
            continue;
        if (Status s = style.setCellText(1, 1, productText(1224) + productText(t.suffix)); !s)
            return s;
        if (Status s = style.setCellText(6, 1, productText(t.caption)); !s)
            return s;
    }
    if (Status s = style.setCellText(6, 3, productText(1222)); !s)
        return s;
    // The headings are laid before any data is read, so a report without products still shows
    // them.
    append(QStringLiteral("000"));

    // The scope is the session's own user and team, whatever ids the caller passed.
    ProductReportDataPort& port = productReportDataPort();
    const Result<SessionUser> me = port.sessionUser();
    if (!me)
        return me.error();
    const std::optional<QString> scope = productScope(state.ReportOpenMode, me.value());
    if (!scope)
        return productError(productText(3030, {QString::number(qint32(state.ReportOpenMode))}));
    const QString filter = productFilter(*scope, state.ReportCondition);

    Gs = Recordset();
    // A query is noted before it is sent, so one that fails is in the list too.
    Queries << productListQuery(filter);
    if (port.OpenRecordsetByString(Gs, Queries.last()) < 0)
        return portError(port);
    const int number = Gs.fieldIndex(u"F_PRDNO");
    if (Gs.isOpen() && Gs.recordCount() > 0 && number >= 0)
        (void)Gs.sort({SortKey{number, true, Qt::CaseInsensitive}});
    // No products is a success: the report ends after its headings and the sums are not asked for.
    if (!Gs.isOpen() || Gs.recordCount() == 0)
        return {};
    (void)Gs.moveFirst();

    Recordset sums;
    Queries << productSumsQuery(GroupStr, filter);
    if (port.OpenRecordsetByString(sums, Queries.last()) < 0)
        return portError(port);
    return layProducts(sums);
}

// Walks the product list in its sorted order and lays, for each product, the sums that belong to
// it. The sums come as one recordset for all products and are divided here.
Status ProductStatisticsWindow::layProducts(Recordset& sums)
{
    ReportState& state = reportState();
    ReportBook& work = workBook();
    // The sums' rows of each product, in the order the server answered.
    QHash<QString, std::vector<int>> rowsOf;
    const int product = sums.fieldIndex(u"F_PRDID");
    const int count = sums.fieldIndex(u"PRDCOUNT");
    // One pass builds the index: sums rows for P1, P2, P1 give P1 the rows 0 and 2 and P2 the row
    // 1. If either column is absent the index stays empty and no product finds any rows.
    if (sums.isOpen() && product >= 0 && count >= 0)
        for (int row = 0; row < sums.recordCount(); ++row)
            rowsOf[detail::valueText(sums.value(row, product))].push_back(row);
    // Empty placeholders stand in where the sums lack a column. They are never used to build a
    // set, since the index then has no entries.
    const QList<FieldInfo> fields{sums.isOpen() && sums.fieldCount() > 0 ? sums.field(0) : FieldInfo{},
                                  count >= 0 ? sums.field(count) : FieldInfo{}};

    for (; !Gs.eof(); (void)Gs.moveNext()) {
        const QString caption = detail::plainText(Gs, u"F_PRDNO") + u' ' + detail::plainText(Gs, u"F_PRDNAME") + u' '
            + detail::plainText(Gs, u"F_PRDSPEC");
        const auto found = rowsOf.constFind(detail::plainText(Gs, u"F_PRDID"));
        Recordset mine;
        if (found != rowsOf.cend()) {
            // Builds a small two-column recordset from this product's rows: the grouping value as
            // column 0, the count as column 1. The columns must match the order of fields above.
            std::vector<Column> columns{sums.column(0).picked(found.value()), sums.column(count).picked(found.value())};
            Result<Recordset> made = Recordset::fromColumns(fields, std::move(columns), int(found.value().size()));
            if (!made)
                return made.error();
            mine = std::move(made).value();
            // Key 1 is the count's place in the small set, not in sums. The direction flag is the
            // opposite of the product list's.
            if (Status s = mine.sort({SortKey{1, false, Qt::CaseSensitive}}); !s)
                return s;
        }
        mdlRecordSet::LoadProductCountRecords(mine);
        const detail::RecordList& records = state.ReportRecords;
        // A product that yields no records is passed over before its caption is written, so it
        // leaves no trace in the report.
        if (records.isEmpty())
            continue;
        // The caption has to be in the template before the blocks below are appended from it, and
        // it stays there for headings repeated inside the product.
        if (Status s = styleBook().setCellText(4, 1, caption); !s)
            return s;
        for (const char* code : {"100", "101", "102", "103", "110"})
            append(QString::fromLatin1(code));
        for (qsizetype i = 1; i <= records.size(); ++i) {
            if (i == 1)
                state.LastRecordWritten = false;
            append(i % 2 == 1 ? QStringLiteral("120") : QStringLiteral("121"));
            const clsGetRecord& r = *records.at(i - 1);
            const qint32 row = state.CurrentRow;
            if (Status s = work.setCellText(row, 1, r.item1); !s)
                return s;
            if (Status s = work.setCellText(row, 3, r.item2); !s)
                return s;
            if (Status s = work.AutoFitRowHeights(row, 1, row, ReportColumns, true); !s)
                return s;
            state.LastRecordWritten = i == records.size();
            ++state.CurrentRow;
        }
    }
    return {};
}

// ---- the product inventory

FrameValues productInventoryValues()
{
    return FrameValues{8700, 950, 590, 11};
}

ProductInventoryWindow::ProductInventoryWindow(QWidget* parent) : ReportWindowFrame(productInventoryValues(), parent)
{}

void ProductInventoryWindow::append(const QString& code)
{
    appendRow(*this, code, reportState().CurrentRow);
}

void ProductInventoryWindow::BuildReport()
{
    beginBuild();
    Recordset groups;
    Recordset detail;
    // Unlike the other three windows this one gets both recordsets through the frame's
    // fetchReport; the later steps run only if it succeeded.
    Status s = fetchReport(groups, detail);
    if (s)
        s = readProductBook(styleBook(), kProductInventoryBook);
    if (s)
        s = layReport(groups, detail);
    if (!s) {
        reportFailure(s.error());
        return;
    }
    finishPages(listDisplayOptions());
}

Status ProductInventoryWindow::layReport(Recordset& groups, Recordset& detail)
{
    ReportState& state = reportState();
    ReportBook& style = styleBook();
    ReportBook& work = workBook();
    if (Status s = prepareStyleBook(style, ReportColumns); !s)
        return s;
    state.PageBreaks.append(1);
    state.CurrentRow = 1;
    if (Status s = style.setCellText(1, 1, state.ReportGroupTitle); !s)
        return s;
    if (Status s = writeHeadings(style, {{1, 2401}, {3, 1002}, {5, 1304}, {7, 2404}, {9, 2402}, {11, 2403}}); !s)
        return s;
    append(QStringLiteral("000"));

    if (groups.isOpen() && groups.recordCount() > 0)
        (void)groups.moveFirst();
    for (; groups.isOpen() && groups.recordCount() > 0 && !groups.eof(); (void)groups.moveNext()) {
        GroupValue.clear();
        const Result<qint32> count = groupCount(groups);
        if (!count)
            return count.error();
        GroupCount = count.value();
        // The loader leaves the group's heading in the report state. Clearing it first keeps the
        // previous group's heading from standing in when the loader sets none.
        state.GroupHeading.clear();
        mdlRecordSet::LoadProductInventoryRecords(detail, GroupCount, DetailOffset);
        // A group without rows has no product of its own to name: its caption stays empty rather
        // than naming the next group's product.
        GroupValue = GroupCount > 0 ? state.GroupHeading : QString();
        if (Status s = advanceOffset(DetailOffset, GroupCount); !s)
            return s;
        if (Status s = style.setCellText(4, 1, GroupValue); !s)
            return s;
        // With a group title in the report state each group gets the full caption blocks; without
        // one a single "999" takes their place. The "110" block follows in both cases, also for a
        // group with no lines.
        if (!state.ReportGroupTitle.isEmpty()) {
            for (const char* code : {"100", "101", "102", "103"})
                append(QString::fromLatin1(code));
        } else {
            append(QStringLiteral("999"));
        }
        append(QStringLiteral("110"));
        const detail::RecordList& records = state.ReportRecords;
        for (qint32 i = 1; i <= GroupCount; ++i) {
            if (i > records.size())
                return missingRecords(records.size(), GroupCount);
            if (i == 1)
                state.LastRecordWritten = false;
            append(i % 2 == 1 ? QStringLiteral("120") : QStringLiteral("121"));
            const clsGetRecord& r = *records.at(i - 1);
            const qint32 row = state.CurrentRow;
            // The cells are in the order of the columns, not of the items: item7 comes before
            // item4 and item5. item6 is joined directly to each of the three quantities, so "1200"
            // shows as "1,200" (grouped as the locale does) followed at once by item6, and an
            // empty quantity leaves item6 alone.
            const QString cells[6] = {r.item1, r.item2, r.item3, quantityText(r.item7) + r.item6,
                                      quantityText(r.item4) + r.item6, quantityText(r.item5) + r.item6};
            for (int k = 0; k < 6; ++k)
                if (Status s = work.setCellText(row, 1 + 2 * k, cells[k]); !s)
                    return s;
            if (Status s = work.AutoFitRowHeights(row, 1, row, ReportColumns, true); !s)
                return s;
            state.LastRecordWritten = i == GroupCount;
            ++state.CurrentRow;
        }
    }
    return {};
}

// ---- the inventory statistics

FrameValues inventoryStatValues()
{
    return FrameValues{13740, 652, 920, 11};
}

Status sortInventoryRows(Recordset& rs)
{
    if (!rs.isOpen() || rs.recordCount() == 0)
        return {};
    QList<SortKey> keys;
    // The order of this list is the order of precedence. The account key comes right after the
    // name, so two accounts that share a name are not mixed line by line.
    for (const auto& [name, sensitivity] : {std::pair{u"ACC_SNAME", Qt::CaseInsensitive},
                                            std::pair{u"F_ACCID", Qt::CaseSensitive},
                                            std::pair{u"F_PRDID", Qt::CaseSensitive},
                                            std::pair{u"INVSTATUS_IDX", Qt::CaseSensitive}}) {
        const int column = rs.fieldIndex(name);
        // A column the statistic doesn't answer is left out, and the remaining keys keep their
        // order.
        if (column >= 0)
            keys.append(SortKey{column, true, sensitivity});
    }
    return rs.sort(keys);
}

InventoryStatWindow::InventoryStatWindow(QWidget* parent) : ReportWindowFrame(inventoryStatValues(), parent) {}

void InventoryStatWindow::append(const QString& code)
{
    appendRow(*this, code, reportState().CurrentRow);
}

// The statistic answers one flat recordset with no groups, so there is no count or offset to keep;
// the division into accounts is made in layReport.
void InventoryStatWindow::BuildReport()
{
    beginBuild();
    const ReportState& state = reportState();
    ProductReportDataPort& port = productReportDataPort();
    Recordset rows;
    Status s;
    if (port.GetStatistic(rows, state.ReportName, state.FrameName, state.ReportCondition) < 0)
        s = portError(port);
    if (s)
        s = readProductBook(styleBook(), kInventoryStatBook);
    if (s)
        s = layReport(rows);
    if (!s) {
        reportFailure(s.error());
        return;
    }
    finishPages(listDisplayOptions());
}

Status InventoryStatWindow::layReport(Recordset& rows)
{
    ReportState& state = reportState();
    ReportBook& style = styleBook();
    ReportBook& work = workBook();
    if (Status s = prepareStyleBook(style, ReportColumns); !s)
        return s;
    state.PageBreaks.append(1);
    state.CurrentRow = 1;
    if (Status s = style.setCellText(1, 1, state.ReportGroupTitle); !s)
        return s;
    // Only the heading of the status column depends on which statistic was asked for; the layout
    // is the same for both.
    const int statusHeading = state.ReportName == QLatin1String("InventoryAvailability") ? 2710 : 2711;
    if (Status s = writeHeadings(style, {{1, 1002}, {3, 2101}, {5, 2100}, {7, 2102}, {9, statusHeading}, {11, 1222}});
        !s)
        return s;
    append(QStringLiteral("000"));

    // Sorting has to come before the records are loaded: they follow the order of the rows, and
    // the status names below are matched to them by row number.
    if (Status s = sortInventoryRows(rows); !s)
        return s;
    mdlRecordSet::LoadInventoryStatRecords(rows);
    // The loader keeps the rows, one record each: a Chinese user reads each status by its Chinese name
    // where the statistic answers one.
    const detail::RecordList& records = state.ReportRecords;
    const int chinese = rows.isOpen() ? rows.fieldIndex(u"INVSTATUS_CNAME") : -1;
    // Row n and record n are taken as a pair, which holds only when there are as many records as
    // rows; otherwise the loaded status texts stay. A Null name likewise leaves its record's item5
    // alone.
    if (chinese >= 0 && text::currentLanguage() == text::Language::Chinese && records.size() == rows.recordCount())
        for (int row = 0; row < rows.recordCount(); ++row)
            if (const Variant name = rows.value(row, chinese); !name.isMissing())
                records.at(row)->item5 = detail::valueText(name);

    for (const char* code : {"100", "101", "103", "110"})
        append(QString::fromLatin1(code));
    for (qsizetype i = 0; i < records.size(); ++i) {
        const clsGetRecord& r = *records.at(i);
        // A filled item1 marks the first line of an account, and the lines after it have it empty.
        // The first record of all is excluded, so no empty row comes between the headings and the
        // first account. If the previous account ended at row 9, CurrentRow is 10; it moves to 11
        // and row 10 stays empty.
        if (!r.item1.isEmpty() && i > 0) {
            // A further account: an empty row, then its first line under a thin rule.
            ++state.CurrentRow;
            append(QStringLiteral("121"));
            // The range is taken from CurrentRow after the append, so the rule goes over the line
            // itself even if a page break has moved it.
            if (Status s = work.SelectRange(state.CurrentRow, 1, state.CurrentRow, ReportColumns); !s)
                return s;
            if (Status s = work.setSelectionTopBorder(LineStyle::Thin, 0x000000); !s)
                return s;
        } else {
            // The two templates don't alternate here as in the other windows: "121" is for a line
            // that names its account, "120" for one that continues it.
            append(r.item1.isEmpty() ? QStringLiteral("120") : QStringLiteral("121"));
        }
        const qint32 row = state.CurrentRow;
        const QString* cells[6] = {&r.item1, &r.item2, &r.item3, &r.item4, &r.item5, &r.item6};
        for (int k = 0; k < 6; ++k)
            if (Status s = work.setCellText(row, 1 + 2 * k, *cells[k]); !s)
                return s;
        if (Status s = work.AutoFitRowHeights(row, 1, row, ReportColumns, true); !s)
            return s;
        state.LastRecordWritten = i == records.size() - 1;
        ++state.CurrentRow;
    }
    return {};
}

// The names are the keys under which the windows are found in the table. Each entry builds a new
// window on request; only frmProductBy takes something from the options, the column its quantities
// are summed by.
void registerProductReportWindows()
{
    ReportWindowTable& table = ReportWindowTable::instance();
    table.add(QStringLiteral("frmPrice"),
              [](const ReportWindowOptions&) { return std::make_unique<PriceListWindow>(); });
    table.add(QStringLiteral("frmProductBy"), [](const ReportWindowOptions& options) {
        return std::make_unique<ProductStatisticsWindow>(options.GroupStr);
    });
    table.add(QStringLiteral("FrmProductInventory"),
              [](const ReportWindowOptions&) { return std::make_unique<ProductInventoryWindow>(); });
    table.add(QStringLiteral("FrmInventoryStat"),
              [](const ReportWindowOptions&) { return std::make_unique<InventoryStatWindow>(); });
}

} // namespace qv::reports
