// One layout routine for four business report windows. The payments and the surveys sort their
// statistic on the client (a statistic answers in the order of its group fields), write their total
// into the band's template row before the band is laid, so that every page the band repeats on
// carries it, and lay one banded line per record. The assets and the category scores run the group
// loop: each group's own detail rows (those after the rows of the earlier groups; offsets are
// 32-bit), its band or the separator row without a title, the column headings, the banded lines.
// The survey's total starts at 0 in every build, so a report without counted requests shows 0.00%
// rather than an earlier report's level.
#include "paymentsurveywindows.h"

#include "mdldrawtable.h"
#include "mdlrecordset.h"
#include "mdlreportstyle.h"
#include "recordrows.h"
#include "reportstate.h"

#include "displaypicture.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "sql/lexer.h"
#include "stringtable.h"

#include <QFile>
#include <QLocale>

#include <limits>

namespace qv::reports {

namespace {

// GetStatistic and OpenRecordsetByString on the DataCenter the report entry was given.
class DataCenterPaymentSurveyPort final : public PaymentSurveyDataPort {
public:
    // An answer below 0 means failure. Without a DataCenter the port answers -1 itself, so callers
    // need one test and then ask lastError().
    qint32 GetStatistic(Recordset& rows, const QString& statisticName, const QString& frameName,
                        const QString& condition) override
    {
        proxy::DataCenter* dc = m_calls.session();
        return dc ? dc->GetStatistic(rows, statisticName, frameName, condition) : -1;
    }
    // Here query is the name of a view and not a whole statement: VW_ACCOUNT_SELF goes out as
    // SELECT * FROM VW_ACCOUNT_SELF. A caller that passes a full SELECT would produce invalid SQL.
    qint32 OpenRecordsetByString(Recordset& rows, const QString& query) override
    {
        proxy::DataCenter* dc = m_calls.session();
        // The bare view name reads the whole view, as the client's own reads of the data server do.
        return dc ? dc->OpenRecordsetByString(rows, QStringLiteral("SELECT * FROM ") + query) : -1;
    }
    ErrorInfo lastError() override { return m_calls.lastError(); }

private:
    // Session and error come from the same object, so a caller reads lastError() right after the
    // call that failed, before making another.
    ReportDataCenterCalls m_calls;
};

// The holder is a function-local static, built on first use, so it does not depend on the
// initialisation order of other files. It returns a reference because the setter assigns through
// it.
std::shared_ptr<PaymentSurveyDataPort>& installedPaymentSurveyPort()
{
    static std::shared_ptr<PaymentSurveyDataPort> s_port;
    return s_port;
}

// For failures found on the client, where no port error exists. The code is quint32(-1), that is
// 4294967295, for each of them, so only the description tells them apart.
ErrorInfo paymentSurveyError(const QString& description)
{
    return ErrorInfo{quint32(-1), QStringLiteral("View Report"), description};
}

// Reads a number from text, or gives nullopt for blank and non-numeric text. The user's locale is
// tried first and the C locale only if that fails, so where the two would read a text differently
// the locale's reading wins.
std::optional<double> surveyNumber(const QString& value)
{
    if (value.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    double v = QLocale().toDouble(value, &ok);
    if (!ok)
        v = QLocale::c().toDouble(value, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Text that is not a number passes through unchanged, so a blank stays blank instead of turning
// into a zero, and a word in a number column is still printed.
QString surveyPictureText(const QString& value, const QString& picture)
{
    const std::optional<double> v = surveyNumber(value);
    return v ? formatDisplayPicture(Variant::fromDouble(*v), picture) : value;
}

// A column the recordset lacks reads the same as a Null one: both give an empty string. Callers
// can therefore join cells without testing each, but cannot tell a misspelt column from an empty
// value.
QString surveyCell(const Recordset& rs, QStringView column)
{
    const int index = rs.fieldIndex(column);
    if (index < 0)
        return {};
    const Variant v = rs.value(index);
    return v.isNull() || v.isMissing() ? QString() : detail::valueText(v);
}

struct PaymentSurveyDesign {
    QString windowName;
    QString styleBook;
    FrameValues values;
};

// The one place that ties a kind to its window name, style book and page measures. CategoryScore
// leaves the switch and takes the return below it, which also gives the function a value on every
// path; a new kind without a case of its own would get the category design.
PaymentSurveyDesign paymentSurveyDesign(PaymentSurveyKind kind)
{
    // Page height, display page, report columns.
    switch (kind) {
    case PaymentSurveyKind::ContractPay:
        return {QStringLiteral("FrmContractPay"), QStringLiteral(":/quorvel/reportwindows/contractpay.vts"),
                FrameValues{13740, 650, 920, 7}};
    case PaymentSurveyKind::AccountAsset:
        return {QStringLiteral("FrmAccountAsset"), QStringLiteral(":/quorvel/reportwindows/accountasset.vts"),
                FrameValues{8700, 950, 590, 11}};
    case PaymentSurveyKind::ServiceSurvey:
        return {QStringLiteral("FrmServiceSurvey"), QStringLiteral(":/quorvel/reportwindows/servicesurvey.vts"),
                FrameValues{13740, 650, 920, 7}};
    case PaymentSurveyKind::CategoryScore:
        break;
    }
    return {QStringLiteral("FrmCategory"), QStringLiteral(":/quorvel/reportwindows/categoryscore.vts"),
            FrameValues{13740, 650, 920, 11}};
}

} // namespace

// The DataCenter port is built on the first call even if another port is installed. The returned
// reference owns nothing: after setPaymentSurveyDataPort replaces an installed port, a reference
// taken earlier is valid only while someone else still holds the shared pointer.
PaymentSurveyDataPort& paymentSurveyDataPort()
{
    static DataCenterPaymentSurveyPort s_dataCenterPort;
    if (const std::shared_ptr<PaymentSurveyDataPort>& port = installedPaymentSurveyPort())
        return *port;
    return s_dataCenterPort;
}

void setPaymentSurveyDataPort(std::shared_ptr<PaymentSurveyDataPort> port)
{
    installedPaymentSurveyPort() = std::move(port);
}

// Both tables load once, on the first call, but the language is asked on each call, so a change of
// language shows in the next text without reloading. A number missing from the chosen table is
// looked up through windowText.
QString paymentSurveyText(int number)
{
    static const text::StringTable s_english =
        text::StringTable::load(QStringLiteral("PaymentSurveyReports"), text::Language::English);
    static const text::StringTable s_chinese =
        text::StringTable::load(QStringLiteral("PaymentSurveyReports"), text::Language::Chinese);
    const text::StringTable& table = text::currentLanguage() == text::Language::Chinese ? s_chinese : s_english;
    return table.contains(number) ? table.text(number) : windowText(number);
}

// Splits the order at its commas, prefixes each item and joins the pieces again. With alias "AC.",
// "F_A, F_B" has its comma at 3 and ends at 8: the pieces "F_A" and " F_B" give "AC.F_A, AC.F_B",
// the blank staying in front of the prefix.
QString qualifyOrderItems(const QString& order, const QString& alias)
{
    if (order.isEmpty())
        return order;
    // The lexer decides which commas separate items, so only those it reports as Comma tokens
    // split the text. An order it cannot tokenize is returned as it came.
    const auto tokens = sql::Lexer::tokenize(order);
    if (!tokens)
        return order;
    QList<qsizetype> commas;
    for (const sql::Token& token : tokens.value())
        if (token.kind == sql::TokenKind::Comma)
            commas.append(token.position);
    // The end of the text acts as a final comma, so the last item goes through the same loop body
    // as the others.
    commas.append(order.size());
    QString out;
    qsizetype start = 0;
    for (qsizetype comma : commas) {
        const QString piece = order.mid(start, comma - start);
        qsizetype lead = 0;
        while (lead < piece.size() && piece.at(lead).isSpace())
            ++lead;
        const QString body = piece.mid(lead);
        // start is 0 only for the first piece. Each later piece puts back the comma that the split
        // removed.
        if (start > 0)
            out += u',';
        out += piece.left(lead);
        // An item that begins with a bracket gets its alias from qualifyBracketedNames alone;
        // adding the prefix here too would qualify it twice. Any other item takes the prefix
        // directly, and bracketed names further inside it are still handled. An empty item, as
        // between two commas, gets no prefix.
        if (body.startsWith(u'['))
            out += qualifyBracketedNames(body, alias);
        else if (!body.trimmed().isEmpty())
            out += alias + qualifyBracketedNames(body, alias);
        else
            out += body;
        start = comma + 1;
    }
    return out;
}

QString fixedTwoText(const QString& value)
{
    return surveyPictureText(value, QStringLiteral("#0.00"));
}

QString wholeGroupedText(const QString& value)
{
    return surveyPictureText(value, QStringLiteral("#,##0"));
}

// The report name is matched exactly, case included, and an unknown name gives an empty heading.
// The separators do not depend on the cells: an opportunity without an account name still ends in
// the four blanks.
QString categoryGroupHeading(const QString& reportName, const Recordset& groups)
{
    const QString blanks4 = QStringLiteral("    ");
    const auto c = [&groups](const char* column) { return surveyCell(groups, QString::fromLatin1(column)); };
    if (reportName == QLatin1String("OpportunityCategory"))
        return c("F_OPPNAME") + blanks4 + c("ACC_SNAME");
    if (reportName == QLatin1String("AccountCategory"))
        return c("F_ACCSNAME");
    if (reportName == QLatin1String("ContactCategory"))
        return c("F_SURNAME") + u' ' + c("F_GIVENNAME") + blanks4 + c("ACC_SNAME");
    if (reportName == QLatin1String("ServiceCategory"))
        return c("F_SRNO") + blanks4 + c("ACC_SNAME") + blanks4 + c("CONTACT_SURNAME") + u' '
               + c("CONTACT_GIVENNAME");
    return {};
}

// The base class is built before m_kind is set, so the design is looked up from the parameter and
// not from the member.
PaymentSurveyWindow::PaymentSurveyWindow(PaymentSurveyKind kind, QWidget* parent)
    : ReportWindowFrame(paymentSurveyDesign(kind).values, parent), m_kind(kind)
{
    setObjectName(paymentSurveyDesign(kind).windowName);
    // The payment window alone has no maximise button.
    if (kind == PaymentSurveyKind::ContractPay)
        setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

// Lays the template rows of one style code at the report state's CurrentRow. That counter is
// shared by all the layout steps, so the order of the append calls is the order of the rows, and
// prepareStyle must have set it before the first call.
void PaymentSurveyWindow::append(const QString& code)
{
    ReportState& state = reportState();
    qint32 columns = ReportColumns;
    mdlDrawTable::AppendStyledRow(state, code, workBook(), styleBook(), state.CurrentRow, columns);
}

// Loads the style book, lets the kind's builder lay the report, then finishes the pages. All steps
// report through s: the first error skips what follows, goes to reportFailure, and finishPages is
// not reached. A new kind needs a case here, as otherwise s stays good and the pages are finished
// without any content.
void PaymentSurveyWindow::BuildReport()
{
    beginBuild();
    // Totals and heading rows belong to one build. If they were kept, a second build of the same
    // window would add its heading rows behind the old ones.
    m_totals = ReportTotals();
    m_headingRows.clear();
    ReportState& state = reportState();
    Status s;
    QFile file(paymentSurveyDesign(m_kind).styleBook);
    if (!file.open(QIODevice::ReadOnly))
        s = paymentSurveyError(windowText(3022, {file.fileName()}));
    else
        s = styleBook().readBookText(file.readAll(), file.fileName());
    if (s) {
        switch (m_kind) {
        case PaymentSurveyKind::ContractPay:
            s = buildContractPay();
            break;
        case PaymentSurveyKind::ServiceSurvey:
            s = buildServiceSurvey();
            break;
        case PaymentSurveyKind::AccountAsset:
        case PaymentSurveyKind::CategoryScore: {
            // The order and condition are qualified in the report state itself and before
            // GetReport, which is given these state fields.
            if (m_kind == PaymentSurveyKind::AccountAsset) {
                state.ReportSortOrder = qualifyOrderItems(state.ReportSortOrder, QStringLiteral("AC."));
                state.ReportCondition = qualifyBracketedNames(state.ReportCondition, QStringLiteral("AC."));
            }
            Recordset groups;
            Recordset details;
            // Only the assets pass the caller's sort order on; the category scores send an empty
            // one.
            const QString order = m_kind == PaymentSurveyKind::AccountAsset ? state.ReportSortOrder : QString();
            if (reportDataPort().GetReport(groups, details, state.ReportName, state.FrameName, state.ReportCondition,
                                           order)
                < 0) {
                s = reportDataPort().lastError();
                // Leaves the switch with the error in s, so no builder runs over recordsets that
                // were not answered.
                break;
            }
            s = m_kind == PaymentSurveyKind::AccountAsset ? buildAccountAssets(groups, details)
                                                          : buildCategoryScores(groups, details);
            break;
        }
        }
    }
    if (!s) {
        reportFailure(s.error());
        return;
    }
    finishPages(listDisplayOptions());
}

// Prepares the style book and the row counter for all four builders. It has to run before the
// first append, because the fonts, colours and texts set here are in the template rows that the
// style codes lay: the title in row 1, the heading bar in row 6, the detail grid in row 8.
Status PaymentSurveyWindow::prepareStyle(const QList<std::pair<qint32, int>>& headings)
{
    ReportState& state = reportState();
    ReportBook& style = styleBook();
    const qint32 columns = ReportColumns;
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
    // The first page starts at row 1, so the list of page starts and CurrentRow begin with the
    // same value.
    state.PageBreaks.append(1);
    state.CurrentRow = 1;
    if (Status s = style.setCellText(1, 1, state.ReportGroupTitle); !s)
        return s;
    // Each pair is a column and a text number, and number 0 blanks that column's heading.
    for (const auto& [column, text] : headings)
        if (Status s = style.setCellText(6, column, text == 0 ? QString() : paymentSurveyText(text)); !s)
            return s;
    return {};
}

// Lays line index of count, where index starts at 1: odd lines take style 120 and even ones 121,
// which makes the bands. LastRecordWritten is false from the first line until the last is written,
// so it is still false while the last line's own row is appended. With three lines it turns true
// only after index 3. A count of 0 means no call, and the flag keeps its earlier value.
Status PaymentSurveyWindow::layBandedLine(qint32 index, qint32 count, const QList<std::pair<qint32, QString>>& cells)
{
    ReportState& state = reportState();
    if (index == 1)
        state.LastRecordWritten = false;
    append(index % 2 == 1 ? QStringLiteral("120") : QStringLiteral("121"));
    // The cells go to CurrentRow as it stands after the append, not to a row number remembered
    // before it, so they follow the line if the append moved it.
    for (const auto& [column, text] : cells)
        if (Status s = workBook().setCellText(state.CurrentRow, column, text); !s)
            return s;
    // The height is fitted after the texts are in, since it depends on them.
    if (Status s = workBook().AutoFitRowHeights(state.CurrentRow, 1, state.CurrentRow, ReportColumns, true); !s)
        return s;
    state.LastRecordWritten = index == count;
    // The detail styles leave CurrentRow on the line just laid, so the step to the next row is
    // made here.
    ++state.CurrentRow;
    return {};
}

// Works in a fixed order: currency sign, statistic, sort, template texts, total, band, lines. The
// sign comes first because the total and the amount cells are prefixed with it, and without it the
// build ends before the statistic is requested.
Status PaymentSurveyWindow::buildContractPay()
{
    ReportState& state = reportState();
    PaymentSurveyDataPort& port = paymentSurveyDataPort();
    Recordset company;
    if (port.OpenRecordsetByString(company, QStringLiteral("VW_ACCOUNT_SELF")) < 0)
        return port.lastError();
    // The own company's currency sign: without a row or a sign there is no amount to print.
    if (!company.isOpen() || company.recordCount() == 0 || company.fieldIndex(u"CURR_SIGN") < 0
        || company.value(0, company.fieldIndex(u"CURR_SIGN")).isNull())
        return paymentSurveyError(paymentSurveyText(2210));
    const QString sign = detail::valueText(company.value(0, company.fieldIndex(u"CURR_SIGN")));
    Recordset rows;
    if (port.GetStatistic(rows, state.ReportName, state.FrameName, state.ReportCondition) < 0)
        return port.lastError();
    // Sorting comes before the load, which reads the rows into the records and the total. If the
    // column is missing, the rows keep the order in which they were answered.
    if (rows.isOpen() && rows.fieldIndex(u"ACC_SNAME") >= 0)
        if (Status s = rows.sort({SortKey{rows.fieldIndex(u"ACC_SNAME"), true, Qt::CaseInsensitive}}); !s)
            return s;
    if (Status s = prepareStyle({{1, 1002}, {3, 2204}, {5, 2201}, {6, 2202}, {7, 2203}}); !s)
        return s;
    append(QStringLiteral("000"));
    if (Status s = mdlRecordSet::LoadContractPayRecords(rows, m_totals); !s)
        return s;
    // Text 2203 serves twice, as the heading of column 7 and as the label of the total above it in
    // the band.
    const QString total = paymentSurveyText(2203) + u' ' + sign
                          + formatDisplayPicture(Variant::fromDouble(m_totals.TotalShould), QStringLiteral("#0.00"));
    if (Status s = styleBook().setCellText(4, 7, total); !s)
        return s;
    for (const char* code : {"100", "101", "102", "103", "110"})
        append(QString::fromLatin1(code));
    // A copy of the list, so the loop keeps its records and their count even if laying rows
    // changes the state's list. The count is capped at the 32-bit maximum because row numbers are
    // 32-bit.
    const QList<std::shared_ptr<clsGetRecord>> records = state.ReportRecords;
    const qint32 count = qint32(std::min<qsizetype>(records.size(), std::numeric_limits<qint32>::max()));
    for (qint32 i = 1; i <= count; ++i) {
        const clsGetRecord& r = *records.at(i - 1);
        if (Status s = layBandedLine(i, count,
                                     {{1, r.item1},
                                      {3, r.item5},
                                      {5, sign + fixedTwoText(r.item2)},
                                      {6, sign + fixedTwoText(r.item3)},
                                      {7, sign + fixedTwoText(r.item4)}});
            !s)
            return s;
    }
    return {};
}

// Follows the same order as the payments: the statistic is loaded and totalled first, the total
// goes into template row 4, and only then are the band and the lines laid.
Status PaymentSurveyWindow::buildServiceSurvey()
{
    ReportState& state = reportState();
    // The condition has to be qualified before GetStatistic, which receives it from the state.
    state.ReportCondition = qualifyBracketedNames(state.ReportCondition, QStringLiteral("SR."));
    PaymentSurveyDataPort& port = paymentSurveyDataPort();
    Recordset rows;
    if (port.GetStatistic(rows, state.ReportName, state.FrameName, state.ReportCondition) < 0)
        return port.lastError();
    if (Status s = prepareStyle({{1, 2501}, {3, 1002}, {5, 1003}, {7, 2502}}); !s)
        return s;
    append(QStringLiteral("000"));
    if (rows.isOpen() && rows.fieldIndex(u"F_SRNO") >= 0)
        if (Status s = rows.sort({SortKey{rows.fieldIndex(u"F_SRNO"), true, Qt::CaseInsensitive}}); !s)
            return s;
    mdlRecordSet::LoadServiceSurveyRecords(rows, m_totals);
    if (Status s = styleBook().setCellText(4, 1, paymentSurveyText(2503)); !s)
        return s;
    if (Status s = styleBook().setCellText(4, 7, formatDisplayPicture(Variant::fromDouble(m_totals.mTotalPercent), QStringLiteral("#0.00%")));
        !s)
        return s;
    for (const char* code : {"100", "101", "102", "103", "110"})
        append(QString::fromLatin1(code));
    const QList<std::shared_ptr<clsGetRecord>> records = state.ReportRecords;
    const qint32 count = qint32(std::min<qsizetype>(records.size(), std::numeric_limits<qint32>::max()));
    for (qint32 i = 1; i <= count; ++i) {
        const clsGetRecord& r = *records.at(i - 1);
        if (Status s = layBandedLine(i, count, {{1, r.item1}, {3, r.item2}, {5, r.item3}, {7, percentText(r.item6)}});
            !s)
            return s;
    }
    return {};
}

// Walks the group rows and takes each group's details from one shared recordset by offset. A group
// row holds the group value in column 0 and the number of its details in column 1. With counts 3
// and 2 and an offset starting at 0, the first group takes details 0 to 2 and the second 3 and 4.
// An empty groups recordset leaves only the title row.
Status PaymentSurveyWindow::buildAccountAssets(Recordset& groups, Recordset& details)
{
    ReportState& state = reportState();
    if (Status s = prepareStyle({{1, 2301}, {3, 2302}, {5, 2303}, {7, 2304}, {9, 2305}, {11, 1222}}); !s)
        return s;
    append(QStringLiteral("000"));
    if (groups.recordCount() > 0)
        (void)groups.moveFirst();
    for (; groups.isOpen() && groups.recordCount() > 0 && !groups.eof(); (void)groups.moveNext()) {
        const Variant value = groups.fieldCount() > 0 ? groups.value(0) : Variant::null();
        GroupValue = value.isNull() || value.isMissing() ? QString() : detail::valueText(value);
        // A group row without a second column is an error and not a count of 0, since every later
        // group's offset depends on the count.
        const Result<qint32> count =
            groups.fieldCount() > 1 ? groups.value(1).toLong() : Result<qint32>(paymentSurveyError(windowText(3023)));
        if (!count)
            return count.error();
        GroupCount = count.value();
        mdlRecordSet::LoadAccountAssetRecords(details, GroupCount, DetailOffset);
        // The sum is made in 64 bits so that it can be tested before it is narrowed: 2,147,483,600
        // plus 100 gives 2,147,483,700, above the limit of 2,147,483,647, and the build stops with
        // an error instead of wrapping. A negative count moves the offset by 0, and the line loop
        // then lays nothing.
        const qint64 offset = qint64(DetailOffset) + std::max<qint32>(GroupCount, 0);
        if (offset > std::numeric_limits<qint32>::max())
            return paymentSurveyError(windowText(3024));
        // Template row 4 is used again by each group, so its value must be replaced before this
        // group's band is laid.
        if (Status s = styleBook().setCellText(4, 1, GroupValue); !s)
            return s;
        if (!state.ReportGroupTitle.isEmpty()) {
            for (const char* code : {"100", "101", "102", "103"})
                append(QString::fromLatin1(code));
        } else {
            append(QStringLiteral("999"));
        }
        append(QStringLiteral("110"));
        const QList<std::shared_ptr<clsGetRecord>> records = state.ReportRecords;
        for (qint32 i = 1; i <= GroupCount; ++i) {
            // Guards the index when the details run out before the announced count. With a count
            // of 5 and 3 records, three lines are laid, then the build fails at i = 4 with both
            // numbers in the message.
            if (i > records.size())
                return paymentSurveyError(windowText(3020, {QString::number(records.size()), QString::number(GroupCount)}));
            const clsGetRecord& r = *records.at(i - 1);
            // Quantity and item7 share a cell with nothing added between them; an empty quantity
            // leaves item7 alone.
            const QString quantity = r.item6.isEmpty() ? QString() : wholeGroupedText(r.item6);
            if (Status s = layBandedLine(
                    i, GroupCount,
                    {{1, r.item1}, {3, r.item2}, {5, r.item3}, {7, r.item4}, {9, r.item5}, {11, quantity + r.item7}});
                !s)
                return s;
        }
        // Moves on only after the group's lines are laid, so the next load starts at the first
        // detail behind this group.
        DetailOffset = qint32(offset);
    }
    return {};
}

// Runs the same group loop and offset rule as buildAccountAssets, but joins the heading from
// several columns and also prints a total per group. That total goes into the work book, so the
// row of the heading has to be remembered.
Status PaymentSurveyWindow::buildCategoryScores(Recordset& groups, Recordset& details)
{
    ReportState& state = reportState();
    if (Status s = prepareStyle({{1, 2801}, {3, 2802}, {5, 2803}, {7, 2804}, {9, 2805}, {11, 1608}}); !s)
        return s;
    append(QStringLiteral("000"));
    if (groups.recordCount() > 0)
        (void)groups.moveFirst();
    for (; groups.isOpen() && groups.recordCount() > 0 && !groups.eof(); (void)groups.moveNext()) {
        GroupValue = categoryGroupHeading(state.ReportName, groups);
        // The count is the group row's last column, whatever its name.
        const Result<qint32> count = groups.fieldCount() > 0 ? groups.value(groups.fieldCount() - 1).toLong()
                                                             : Result<qint32>(paymentSurveyError(windowText(3023)));
        if (!count)
            return count.error();
        GroupCount = count.value();
        // The load also sets this group's score in m_totals, so it must be printed before the next
        // pass loads another group.
        mdlRecordSet::LoadCategoryScoreRecords(details, GroupCount, DetailOffset, m_totals);
        const qint64 offset = qint64(DetailOffset) + std::max<qint32>(GroupCount, 0);
        if (offset > std::numeric_limits<qint32>::max())
            return paymentSurveyError(windowText(3024));
        if (Status s = styleBook().setCellText(4, 1, GroupValue); !s)
            return s;
        qint32 headingRow = 0;
        if (!state.ReportGroupTitle.isEmpty()) {
            append(QStringLiteral("100"));
            append(QStringLiteral("101"));
            // Taken between 101 and 102, because the heading sits in the row that 102 lays and
            // CurrentRow moves on with the appends.
            headingRow = state.CurrentRow;
            append(QStringLiteral("102"));
            append(QStringLiteral("103"));
        } else {
            // Without a title the group has no heading row of its own: its separator row takes the
            // heading and the total.
            headingRow = state.CurrentRow;
            append(QStringLiteral("999"));
            // The template text in row 4 belongs to the band, which is not laid here, so the
            // heading is written straight into the work book.
            if (Status s = workBook().setCellText(headingRow, 1, GroupValue); !s)
                return s;
        }
        m_headingRows.append(headingRow);
        append(QStringLiteral("110"));
        const QList<std::shared_ptr<clsGetRecord>> records = state.ReportRecords;
        for (qint32 i = 1; i <= GroupCount; ++i) {
            if (i > records.size())
                return paymentSurveyError(windowText(3020, {QString::number(records.size()), QString::number(GroupCount)}));
            const clsGetRecord& r = *records.at(i - 1);
            if (Status s = layBandedLine(i, GroupCount,
                                         {{1, r.item1},
                                          {3, fixedTwoText(r.item2)},
                                          {5, r.item3},
                                          {7, fixedTwoText(r.item4)},
                                          {9, fixedTwoText(r.item5)},
                                          {11, r.item6}});
                !s)
                return s;
        }
        const QString total = paymentSurveyText(2806) + u' ' + fixedTwoText(QString::number(m_totals.m_TotalValue));
        // CurrentRow is by now behind the group's lines, so the total goes back to the remembered
        // row, in column 9 beside the heading in column 1. Only this work-book row gets it; the
        // template is left as it is.
        if (Status s = workBook().setCellText(headingRow, 9, total); !s)
            return s;
        DetailOffset = qint32(offset);
    }
    return {};
}

// Connects each window name with a factory that builds the shared class for its kind. The names
// match the object names in paymentSurveyDesign, so a new window needs an entry in both places.
void registerPaymentSurveyWindows()
{
    ReportWindowTable& table = ReportWindowTable::instance();
    const struct {
        const char* name;
        PaymentSurveyKind kind;
    } windows[] = {{"FrmContractPay", PaymentSurveyKind::ContractPay},
                   {"FrmAccountAsset", PaymentSurveyKind::AccountAsset},
                   {"FrmServiceSurvey", PaymentSurveyKind::ServiceSurvey},
                   {"FrmCategory", PaymentSurveyKind::CategoryScore}};
    for (const auto& w : windows) {
        // The factory is called after this function has returned, so it captures its own copy of
        // the kind; a reference to the local array would dangle.
        const PaymentSurveyKind kind = w.kind;
        table.add(QString::fromLatin1(w.name), [kind](const ReportWindowOptions&) -> std::unique_ptr<ReportWindow> {
            return std::make_unique<PaymentSurveyWindow>(kind);
        });
    }
}

} // namespace qv::reports
