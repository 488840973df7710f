// The revenue analysis, sales profit and account profit windows. Each reads its style book, the own
// company and its rows, prepares the template rows, lays the page heading, the header band with its
// subtitle, total or currency line, the column headings and one banded line per record, and pages
// the work book into the display book. The totals are a ReportTotals of the window, new each build,
// so a build over no rows shows zeros rather than an earlier report's figures.
#include "revenuereportwindows.h"

#include "mdldrawtable.h"
#include "mdlrecordset.h"
#include "mdlreportstyle.h"
#include "recordrows.h"
#include "reportstate.h"

#include "displaypicture.h"
#include "proxy/datacenter.h"
#include "recordsettext.h"
#include "sql/lexer.h"
#include "stringtable.h"

#include <QFile>
#include <QLocale>

#include <array>

namespace qv::reports {

// The helpers' names carry "business": the windows' files are compiled as one unit, where two files'
// unnamed helpers of one name would meet.
namespace {

// The leading ":/" makes these Qt resource paths, so the templates are read from the resources
// built into the program and not from a folder on disk.
constexpr char kBusinessRevenueBook[] = ":/quorvel/reportwindows/revenueanalysis.vts";
constexpr char kBusinessSalesProfitBook[] = ":/quorvel/reportwindows/salesprofit.vts";
constexpr char kBusinessAccountProfitBook[] = ":/quorvel/reportwindows/accountprofit.vts";
// Eight value cells stand in the odd columns 1, 3, 5 and so on up to 15, with an even column
// between each two. The headings, record lines and totals share this spacing, so changing it means
// changing them together.
constexpr qint32 kBusinessColumns = 15;
// The red part is the lowest byte in the book's colour numbers. In a Qt QRgb the same number would
// be blue.
constexpr quint32 kBusinessRed = 255;

// Failures found in this code itself share the number quint32(-1), so only the description tells
// them apart. Failures of the data port go through businessPortError instead.
ErrorInfo businessReportError(const QString& description)
{
    return ErrorInfo{quint32(-1), QStringLiteral("View Report"), description};
}

// Has to run before anything else touches the style book, as the texts, fonts and paints that
// follow are laid over the template it loads. A file that does not open gives text 3022 with the
// path; a book that does not parse passes on the error of readBookText.
Status businessReadStyleBook(ReportBook& book, const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return businessReportError(windowText(3022, {QString::fromLatin1(path)}));
    return book.readBookText(file.readAll(), QString::fromLatin1(path));
}

// Take it directly after the failed call: it asks for the port's last error, which a further call
// on the port may replace.
Status businessPortError(BusinessReportDataPort& port)
{
    return portFailure(port.lastError());
}

// A column of the own company's first row (the bare view name is the query); no row, or a Null
// value, ends the build.
Result<QString> businessOwnCompanyValue(BusinessReportDataPort& port, QStringView column)
{
    // Used for CURR_SIGN by the revenue analysis and for CURR_CODE by the two profit windows, in
    // each case before the rows are fetched.
    Recordset self;
    if (port.OpenRecordsetByString(self, QStringLiteral("VW_ACCOUNT_SELF")) < 0)
        return businessPortError(port).error();
    // The order of the tests matters: the count is asked only of an open recordset, and the move
    // to the first row is tried only where at least one row was counted.
    if (!self.isOpen() || self.recordCount() < 1 || !self.moveFirst().ok() || self.eof())
        return businessReportError(revenueText(3050));
    // Two failures are kept apart: no cell found for the column gives text 3052 with the column's
    // name, while a Null or missing value gives text 3051.
    const std::optional<Variant> value = detail::cell(self, column);
    if (!value)
        return businessReportError(revenueText(3052, {column.toString()}));
    if (value->isNull() || value->isMissing())
        return businessReportError(revenueText(3051));
    return detail::valueText(*value);
}

// One heading of row 6: the book column, counted from 1, and the number of its text for
// revenueText.
struct BusinessHeadingCell {
    qint32 column;
    int text; // 0: the empty text
};

// Writes into the style book, so it must run before the rows are appended from there. An entry
// with text 0 still writes, and so wipes whatever the template holds in that cell; a column left
// out of the list keeps its template text. The first failing cell ends the loop with the cells
// before it already changed.
Status businessWriteHeadings(ReportBook& style, std::initializer_list<BusinessHeadingCell> cells)
{
    for (const BusinessHeadingCell& c : cells)
        if (Status s = style.setCellText(6, c.column, c.text ? revenueText(c.text) : QString()); !s)
            return s;
    return {};
}

// The template font and colours every one of the three windows puts on its style book.
Status businessPrepareStyleBook(ReportBook& style)
{
    // setFontName takes no range and works on the selection, so SelectRange must stay directly
    // before it. The paint helpers get their own ranges: row 1 as the title, row 6 as the heading
    // bar and row 8 as the grid. The selection ends at row 8, so the totals row 12 does not get
    // this font name.
    ReportState& state = reportState();
    if (Status s = style.SelectRange(1, 1, 8, kBusinessColumns); !s)
        return s;
    if (Status s = style.setFontName(windowText(3004)); !s)
        return s;
    if (Status s = mdlReportStyle::PaintTitleRange(state, style, 1, 1, 1, kBusinessColumns); !s)
        return s;
    if (Status s = mdlReportStyle::PaintBarRange(state, style, 6, 1, 6, kBusinessColumns); !s)
        return s;
    return mdlReportStyle::PaintGridRange(state, style, 8, 1, 8, kBusinessColumns);
}

// One line of eight cells; kinds say which of them a workbook keeps as amounts, shares and days.
Status businessWriteLine(ReportBook& work, qint32 row, const QString (&cells)[8], const std::array<CellKind, 8>& kinds)
{
    // Cell k goes to column 1 + 2 * k: cell 0 to column 1, cell 3 to column 7 and cell 7 to column
    // 15. Empty cells are written as well. The row height is fitted only after the loop, when all
    // eight texts are in place.
    for (int k = 0; k < 8; ++k)
        if (Status s = setReportCell(work, row, 1 + 2 * k, cells[k], kinds[std::size_t(k)]); !s)
            return s;
    return work.AutoFitRows(row, 1, row, kBusinessColumns, false);
}

// The totals row 12 of the profit windows: the label, the given sums and the profit total in red
// below 0.
Status businessWriteTotals(ReportBook& style, std::initializer_list<std::pair<qint32, double>> sums, bool profitInRed)
{
    // The sums go into the template row and not into the work book, so the caller appends code 112
    // only after this has succeeded.
    if (Status s = style.setCellText(12, 3, revenueText(2619)); !s)
        return s;
    // Each sum is stored twice over: as shown text, 1234.5 becoming "1,234.50", and as the number
    // itself with an amount format, so that the cell keeps its value and not just its picture.
    for (const auto& [column, value] : sums)
        if (Status s = style.setCellNumber(12, column, formatDisplayPicture(Variant::fromDouble(value), QStringLiteral("#,##0.00")),
                                           value, ReportBook::amountFormatCode({}));
            !s)
            return s;
    if (!profitInRed)
        return {};
    // setFontColor works on the selection, hence the step to the profit cell in column 15 first.
    // The red does not carry over to a later build, because each build reads the template afresh.
    if (Status s = style.SelectRange(12, 15, 12, 15); !s)
        return s;
    return style.setFontColor(kBusinessRed);
}

QString businessNumber(qint32 value)
{
    return QString::number(value);
}

// " AND (condition)", nothing for an empty one.
QString businessConditionTerm(const QString& condition)
{
    if (condition.trimmed().isEmpty())
        return {};
    // The parentheses keep an OR inside the condition from widening the scope. "A = 1 OR B = 2"
    // becomes " AND (A = 1 OR B = 2)"; without them AND would bind tighter, and rows with B = 2
    // would come in from outside the user's scope.
    return QStringLiteral(" AND (") + condition + u')';
}

// The scope of an account or contact frame over the view's alias; empty for another frame.
QString businessRevenueScope(const QString& frameName, const QString& alias, const char* my, const char* team, const char* all,
                     qint32 uid, qint32 teamId)
{
    // The alias is passed with its dot, such as "AC.". The user's own frame asks only for his
    // ACL_UID and not for the primary row, so it also takes in records where his row is not the
    // primary one.
    if (frameName == QLatin1String(my))
        return alias + QStringLiteral("ACL_UID = ") + businessNumber(uid);
    // For the alias "AC." and team 7 this gives "AC.ACL_ISPRIMARY = 1 AND (AC.PRIM_TEAMID = 7 OR
    // AC.PRIM_UPTEAMID = 7)". The OR has to stay in its own parentheses, since further terms are
    // joined on with AND.
    if (frameName == QLatin1String(team))
        return alias + QStringLiteral("ACL_ISPRIMARY = 1 AND (") + alias + QStringLiteral("PRIM_TEAMID = ")
            + businessNumber(teamId) + QStringLiteral(" OR ") + alias + QStringLiteral("PRIM_UPTEAMID = ") + businessNumber(teamId)
            + u')';
    if (frameName == QLatin1String(all))
        return alias + QStringLiteral("ACL_ISPRIMARY = 1");
    return {};
}

// A date item as yyyy-mm-dd (its time left out); a text that is no date stays as it is.
QString businessDayText(const QString& item)
{
    // "2024-03-05 14:30:00" is cut to "2024-03-05" for the test. Where the cut text is no date,
    // the whole item comes back and not its first ten characters; an empty item stays empty.
    const QDate day = QDate::fromString(item.left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : item;
}

// ---- the program's port

class DataCenterBusinessPort final : public BusinessReportDataPort {
public:
    // Without a session the answer is -1, which callers meet as any other negative result and
    // follow with lastError. The wrapping of a bare view name happens here, so a port installed in
    // place of this one receives the query just as the windows wrote it.
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        proxy::DataCenter* dc = m_calls.session();
        return dc ? dc->OpenRecordsetByString(rs, businessSelectText(query)) : -1;
    }
    qint32 GetStatistic(Recordset& rs, const QString& statisticName, const QString& frameName,
                        const QString& condition) override
    {
        proxy::DataCenter* dc = m_calls.session();
        return dc ? dc->GetStatistic(rs, statisticName, frameName, condition) : -1;
    }
    Result<SessionUser> MyInfo() override
    {
        const Result<ReportDataCenterCalls::User> me = m_calls.user();
        if (!me)
            return me.error();
        return SessionUser{me.value().uid, me.value().team};
    }
    ErrorInfo lastError() override { return m_calls.lastError(); }

private:
    // Session, user and last error are all asked of this one object, so lastError speaks of the
    // calls made through this port.
    ReportDataCenterCalls m_calls;
};

// Holds the port set by setBusinessReportDataPort and is empty until then. The reference lets the
// setter assign to the same pointer that businessReportDataPort reads.
std::shared_ptr<BusinessReportDataPort>& businessInstalledPort()
{
    static std::shared_ptr<BusinessReportDataPort> s_port;
    return s_port;
}

} // namespace

// Both tables are loaded at the first call, whatever the language, and the language is asked on
// each call, so a switch shows from the next text on. A number the chosen table lacks goes with
// its arguments to windowText, which is how the windows here can use shared numbers through this
// one function.
QString revenueText(int textNumber, const QStringList& args)
{
    static const text::StringTable s_english =
        text::StringTable::load(QStringLiteral("RevenueReportWindows"), text::Language::English);
    static const text::StringTable s_chinese =
        text::StringTable::load(QStringLiteral("RevenueReportWindows"), text::Language::Chinese);
    const text::StringTable& table = text::currentLanguage() == text::Language::Chinese ? s_chinese : s_english;
    if (!table.contains(textNumber))
        return windowText(textNumber, args);
    QString text = table.text(textNumber);
    // Argument 0 replaces each "%1", argument 1 each "%2", and so on up to "%9"; further arguments
    // are ignored. A text with "%1" and the argument "80" shows 80 in that place.
    for (qsizetype i = 0; i < args.size() && i < 9; ++i)
        text.replace(QStringLiteral("%") + QString::number(i + 1), args.at(i));
    return text;
}

// An installed port goes before the data center's own. The windows keep this reference through a
// whole build without sharing ownership, so the installed port must not be exchanged while a build
// runs.
BusinessReportDataPort& businessReportDataPort()
{
    static DataCenterBusinessPort s_dataCenterPort;
    if (const std::shared_ptr<BusinessReportDataPort>& port = businessInstalledPort())
        return *port;
    return s_dataCenterPort;
}

// The test runs on a trimmed upper-case copy, but the query itself is passed on untouched, so "
// select X from Y" stays as written. "VW_ACCOUNT_SELF" becomes "SELECT * FROM VW_ACCOUNT_SELF".
QString businessSelectText(const QString& query)
{
    const bool isSelect = query.trimmed().toUpper().startsWith(QLatin1String("SELECT "));
    return isSelect ? query : QStringLiteral("SELECT * FROM ") + query;
}

// An empty pointer takes the installed port away again, and the windows return to the data
// center's port.
void setBusinessReportDataPort(std::shared_ptr<BusinessReportDataPort> port)
{
    businessInstalledPort() = std::move(port);
}

// Two decimals with the decimal sign of the default locale and no group separators: 1234.5 gives
// "1234.50" under an English locale and "1234,50" under a German one. The revenue analysis uses
// this form, the profit windows the grouped one.
QString plainAmount(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

// An empty item stays empty, so a missing amount shows as a blank cell and not as 0.00. The text
// "1234.5" becomes "1,234.50", and a text that is no number is shown unchanged.
QString groupedAmountText(const QString& item)
{
    if (item.isEmpty())
        return item;
    const std::optional<double> value = detail::itemNumber(item);
    return value ? formatDisplayPicture(Variant::fromDouble(*value), QStringLiteral("#,##0.00")) : item;
}

// A team of 0 must not reach the team scope as it is: "PRIM_TEAMID = 0 OR PRIM_UPTEAMID = 0" would
// pick up the rows whose team columns hold 0. Other team numbers pass unchanged.
qint32 scopeTeam(qint32 team)
{
    return team == 0 ? -1 : team;
}

// The tests on the opportunity stand in the ON part of the outer join, so an account without a
// certain opportunity keeps its line with a Null revenue; moved to WHERE they would drop it.
// Bracketed names in the condition get the "AC." alias because both joined views have columns such
// as F_ACCID. Grouping by F_ACCID keeps two accounts of the same short name on separate lines.
QString revenueAccountQuery(const QString& frameName, qint32 uid, qint32 team, const QString& condition)
{
    const QString scope = businessRevenueScope(frameName, QStringLiteral("AC."), "AccountMyAccount", "AccountMyTeamAccount",
                                       "AccountAllAccount", uid, scopeTeam(team));
    // Another frame name gives an empty query. readRows calls this only for the three account
    // frames tested here, so its list of names and this one have to stay alike.
    if (scope.isEmpty())
        return {};
    // Only certain opportunities count (a forecast of 100 percent), each once: by its owner's row.
    return QStringLiteral("SELECT AC.F_ACCSNAME, AC.M_ADDR_DETAIL, AC.M_ADDR_CITY, AC.M_ADDR_PROVINCE, "
                          "AC.M_ADDR_POSTALCODE, AC.M_ADDR_COUNTRY, SUM(OP.PFORE_REVENUE_X) AS revenue "
                          "FROM vw_account AC LEFT OUTER JOIN VW_OPPORTUNITY OP ON AC.F_ACCID = OP.F_ACCID "
                          "AND OP.ACL_ISPRIMARY = 1 AND OP.PFORE_PROBABILITY = 100 WHERE ")
        + scope + businessConditionTerm(qualifyBracketedNames(condition, QStringLiteral("AC.")))
        + QStringLiteral(" GROUP BY AC.F_ACCID, AC.F_ACCSNAME, AC.M_ADDR_DETAIL, AC.M_ADDR_CITY, AC.M_ADDR_PROVINCE, "
                         "AC.M_ADDR_POSTALCODE, AC.M_ADDR_COUNTRY");
}

// The link table joins each contact to its opportunities, so an opportunity linked to two contacts
// counts in full for both. The lines therefore need not add up to the real revenue, and this
// grouping is laid out without a total or a share.
QString revenueContactQuery(const QString& frameName, qint32 uid, qint32 team, const QString& condition)
{
    const QString scope = businessRevenueScope(frameName, QStringLiteral("C."), "ContactMyContact", "ContactMyTeamContact",
                                       "ContactAllContact", uid, scopeTeam(team));
    if (scope.isEmpty())
        return {};
    return QStringLiteral("SELECT C.F_CNTCTID, C.F_SURNAME, C.F_GIVENNAME, C.ACC_SNAME, SUM(O.PFORE_REVENUE_X) AS REVENUE "
                          "FROM VW_CONTACT C LEFT OUTER JOIN TBLOPPVSCNTCT OVC ON C.F_CNTCTID = OVC.F_CNTCTID "
                          "LEFT OUTER JOIN VW_OPPORTUNITY O ON OVC.F_OPPID = O.F_OPPID AND O.PFORE_PROBABILITY = 100 "
                          "AND O.ACL_ISPRIMARY = 1 WHERE ")
        + scope + businessConditionTerm(qualifyBracketedNames(condition, QStringLiteral("C.")))
        + QStringLiteral(" GROUP BY C.F_CNTCTID, C.F_SURNAME, C.F_GIVENNAME, C.ACC_SNAME");
}

QString salesProfitQuery(const QString& reportName, qint32 uid, qint32 team, const QString& condition)
{
    // The fragment follows a column list that ends in a comma and itself ends in WHERE, so each
    // branch goes straight on with its scope.
    const QString costs = QStringLiteral(" SUM(F_EPTTAMOUNT) AS EXP_COST,SUM(PRD_COST) AS P_COST  FROM VW_OPPVSCOSTEXP WHERE ");
    QString text;
    const QString t = businessNumber(scopeTeam(team));
    // The user's own report takes the FORE_ columns, the team and overall reports the PFORE_ ones,
    // both renamed to PROBABILITY and REVENUE so that one loader can read all three.
    if (reportName == QLatin1String("MySalesProfit"))
        text = QStringLiteral("SELECT F_OPPCLSDATE,F_OPPNAME,ACC_SNAME, FORE_PROBABILITY AS PROBABILITY,"
                              "FORE_REVENUE_X AS REVENUE,")
            + costs + QStringLiteral(" ACL_UID=") + businessNumber(uid);
    else if (reportName == QLatin1String("MyTeamSalesProfit"))
        text = QStringLiteral("SELECT F_OPPCLSDATE,F_OPPNAME,ACC_SNAME, PFORE_PROBABILITY AS PROBABILITY,"
                              "PFORE_REVENUE_X AS REVENUE,")
            + costs + QStringLiteral("ACL_ISPRIMARY = 1 AND (PRIM_TEAMID = ") + t + QStringLiteral(" OR PRIM_UPTEAMID= ")
            + t + u')';
    else if (reportName == QLatin1String("AllSalesProfit"))
        text = QStringLiteral("SELECT F_OPPCLSDATE,F_OPPNAME,ACC_SNAME,  PFORE_PROBABILITY AS PROBABILITY,"
                              "PFORE_REVENUE_X AS REVENUE,")
            + costs + QStringLiteral("ACL_ISPRIMARY = 1");
    else
        return {};
    // One GROUP BY serves all three reports and so lists both the FORE_ and the PFORE_ columns. A
    // further plain column in any of the selects has to be added here too. F_OPPID keeps
    // opportunities of the same name and closing date apart.
    return text + businessConditionTerm(condition)
        + QStringLiteral(" GROUP BY F_OPPCLSDATE,F_OPPID,F_OPPNAME, F_ACCID,ACC_SNAME,FORE_PROBABILITY,PFORE_PROBABILITY,"
                         "FORE_REVENUE_X, PFORE_REVENUE_X");
}

QString accountProfitQuery(const QString& frameName, qint32 uid, qint32 team, const QString& condition)
{
    QString scope;
    const QString t = businessNumber(scopeTeam(team));
    if (frameName == QLatin1String("AccountMyAccount"))
        scope = QStringLiteral("ACL_UID=") + businessNumber(uid) + businessConditionTerm(condition);
    else if (frameName == QLatin1String("AccountMyTeamAccount"))
        scope = QStringLiteral("ACL_ISPRIMARY = 1 AND (PRIM_TEAMID = ") + t + QStringLiteral(" OR PRIM_UPTEAMID= ") + t
            + u')' + businessConditionTerm(condition);
    else if (frameName == QLatin1String("AccountAllAccount"))
        scope = QStringLiteral("ACL_ISPRIMARY=1") + businessConditionTerm(condition);
    // The grouping has two levels because an opportunity's revenue repeats on each of its cost
    // rows. The inner query folds those rows into one per opportunity, and the outer one adds up
    // the account. With a revenue of 1000 and three cost rows, a single level would count 3000
    // instead of 1000.
    return QStringLiteral("SELECT F_ACCSNAME,F_ACCTYPE,SUM(REVENUE_X) AS REVENUE,SUM(EXPENSE_X) AS EXPENSE,"
                          "SUM(PRDCOST_X) AS PRDCOST From (SELECT F_ACCID,F_ACCSNAME,F_ACCTYPE,F_OPPID,"
                          "PFORE_REVENUE_X AS REVENUE_X,SUM(F_EPTTAMOUNT) AS EXPENSE_X,SUM(PRD_COST) AS PRDCOST_X "
                          " FROM VW_ACCVSCOSTEXP WHERE ")
        + scope
        + QStringLiteral(" GROUP BY F_ACCID, F_ACCSNAME,F_ACCTYPE,F_OPPID,PFORE_REVENUE_X) AS SECSOUR GROUP BY F_ACCID, "
                         "F_ACCSNAME,F_ACCTYPE");
}

FrameValues revenueAnalysisValues()
{
    FrameValues v{8700, 950, 600, kBusinessColumns};
    v.sizableBorder = true;
    return v;
}

FrameValues salesProfitValues()
{
    return FrameValues{8700, 950, 590, kBusinessColumns};
}

FrameValues accountProfitValues()
{
    return FrameValues{8700, 940, 590, kBusinessColumns};
}

// ---- the revenue analysis

RevenueAnalysisWindow::RevenueAnalysisWindow(QString groupBy, QWidget* parent)
    : ReportWindowFrame(revenueAnalysisValues(), parent), mGroupBy(std::move(groupBy))
{
}

// The column count is handed over as a local copy, so the call cannot change the window's own.
// CurrentRow is the shared row position: layReport sets it to 1 at the start and afterwards moves
// it itself only past each record line.
void RevenueAnalysisWindow::append(const QString& code)
{
    ReportState& state = reportState();
    qint32 columns = ReportColumns;
    mdlDrawTable::AppendStyledRow(state, code, workBook(), styleBook(), state.CurrentRow, columns);
}

// The totals and the currency sign are reset before layReport, so a build that stops early holds
// neither from the build before. On failure the error is reported and finishPages is not reached,
// so the work book is not paged.
void RevenueAnalysisWindow::BuildReport()
{
    beginBuild();
    Totals = ReportTotals();
    CurrencySign.clear();
    if (Status s = layReport(); !s) {
        reportFailure(s.error());
        return;
    }
    finishPages(listDisplayOptions());
}

Status RevenueAnalysisWindow::readRows(Recordset& rows)
{
    const ReportState& state = reportState();
    BusinessReportDataPort& port = businessReportDataPort();
    const QString& frame = state.FrameName;
    // Exactly the frame names the two query builders know. A name added here but not there would
    // send an empty query to the port.
    const bool accounts = frame == QLatin1String("AccountMyAccount") || frame == QLatin1String("AccountMyTeamAccount")
        || frame == QLatin1String("AccountAllAccount");
    const bool contacts = frame == QLatin1String("ContactMyContact") || frame == QLatin1String("ContactMyTeamContact")
        || frame == QLatin1String("ContactAllContact");
    if (accounts || contacts) {
        // The user is asked for only on this path, where his number and team go into the query
        // text. The statistic gets the frame name and condition instead.
        const Result<BusinessReportDataPort::SessionUser> me = port.MyInfo();
        if (!me.ok())
            return me.error();
        const QString query = accounts ? revenueAccountQuery(frame, me.value().uid, me.value().team, state.ReportCondition)
                                       : revenueContactQuery(frame, me.value().uid, me.value().team, state.ReportCondition);
        if (port.OpenRecordsetByString(rows, query) < 0)
            return businessPortError(port);
        return sortByText(rows, accounts ? u"F_ACCSNAME" : u"F_SURNAME");
    }
    if (port.GetStatistic(rows, state.ReportName, frame, state.ReportCondition) < 0)
        return businessPortError(port);
    // A statistic answers in its group's order: the largest revenue first, rows without one last.
    return sortByText(rows, u"revenue desc");
}

// The grouping chosen at construction picks the loader, which fills the shared ReportRecords that
// layReport then walks. The contact loader is given no totals, so they stay at zero for that
// grouping.
Status RevenueAnalysisWindow::loadRecords(Recordset& rows)
{
    if (mGroupBy == QLatin1String("Account"))
        return mdlRecordSet::LoadRevenueByAccountRecords(rows, Totals);
    if (mGroupBy == QLatin1String("Team"))
        return mdlRecordSet::LoadRevenueByTeamRecords(rows, Totals);
    if (mGroupBy == QLatin1String("AccountRevenue"))
        return mdlRecordSet::LoadAccountRevenueRecords(rows, Totals);
    if (mGroupBy == QLatin1String("ContactRevenue"))
        return mdlRecordSet::LoadContactRevenueRecords(rows);
    // An unknown grouping must not show the records an earlier report left in the shared state; it
    // gives a report without lines.
    reportState().ReportRecords.clear();
    return {};
}

Status RevenueAnalysisWindow::layReport()
{
    ReportState& state = reportState();
    BusinessReportDataPort& port = businessReportDataPort();
    ReportBook& style = styleBook();
    ReportBook& work = workBook();
    if (Status s = businessReadStyleBook(style, kBusinessRevenueBook); !s)
        return s;
    const Result<QString> sign = businessOwnCompanyValue(port, u"CURR_SIGN");
    if (!sign.ok())
        return sign.error();
    CurrencySign = sign.value();
    Recordset rows;
    if (Status s = readRows(rows); !s)
        return s;
    if (Status s = businessPrepareStyleBook(style); !s)
        return s;
    // The first page starts at row 1, so the list of page breaks and the row position both begin
    // there.
    state.PageBreaks.append(1);
    state.CurrentRow = 1;

    const bool account = mGroupBy == QLatin1String("Account");
    const bool team = mGroupBy == QLatin1String("Team");
    const bool contact = mGroupBy == QLatin1String("ContactRevenue");
    // In the Account grouping ReportGroupTitle carries the percentage read further down, so it
    // cannot serve as the title. That grouping and Team therefore take a fixed text.
    if (Status s = style.setCellText(1, 1, account || team ? revenueText(1223) : state.ReportGroupTitle); !s)
        return s;
    // The heading in column 1 + 2 * k belongs to cells[k] of the record lines. Columns that a
    // grouping leaves blank get text 0, and column 15 has a heading only for Team and Account, the
    // two that fill in a share.
    Status headings;
    if (team)
        headings = businessWriteHeadings(style, {{1, 1230}, {3, 1404}, {5, 0}, {7, 1231}, {9, 0}, {11, 0}, {13, 1206}, {15, 1228}});
    else if (contact)
        headings = businessWriteHeadings(style, {{1, 1003}, {3, 1002}, {5, 0}, {7, 0}, {9, 0}, {11, 0}, {13, 1206}, {15, 0}});
    else
        headings = businessWriteHeadings(style, {{1, 1002}, {3, 1304}, {5, 1411}, {7, 1409}, {9, 1410}, {11, 1413}, {13, 1206},
                                         {15, account ? 1228 : 0}});
    if (!headings)
        return headings;
    append(QStringLiteral("000"));

    if (Status s = loadRecords(rows); !s)
        return s;
    // These texts have to wait for loadRecords, since the total is known only then, and must be in
    // the style book before the codes from 100 on are appended.
    if (!contact) {
        QString subtitle;
        // A title of "80" shows as 80 in text 1227. A title that does not convert to a whole
        // number ends the build.
        if (account) {
            // The share travels as the report's group title, a whole number.
            const Result<qint32> percent = Variant::fromString(state.ReportGroupTitle).toLong();
            if (!percent.ok())
                return percent.error();
            subtitle = revenueText(1227, {QString::number(percent.value())});
        } else if (team) {
            subtitle = revenueText(1229);
        }
        // Written for the AccountRevenue grouping too, where the empty subtitle clears the
        // template's text.
        if (Status s = style.setCellText(4, 1, subtitle); !s)
            return s;
        if (Status s = style.setCellText(4, 13, revenueText(1225) + u' ' + CurrencySign + plainAmount(Totals.TotalRev)); !s)
            return s;
    }
    // The contact report has neither subtitle nor total and also leaves out the row of code 102.
    for (const char* code : {"100", "101", "102", "103", "110"}) {
        if (contact && QLatin1String(code) == QLatin1String("102"))
            continue;
        append(QLatin1String(code));
    }

    const detail::RecordList records = state.ReportRecords;
    // An empty item stays blank without a lone currency sign. A text that is no number is kept,
    // with the sign in front.
    const auto amount = [this](const QString& item) {
        if (item.isEmpty())
            return item;
        const std::optional<double> value = detail::itemNumber(item);
        return CurrencySign + (value ? plainAmount(*value) : item);
    };
    // The fraction is what percentText receives: a line of 250 in a total of 1000 gives 0.25. An
    // item that is no number counts as 0. loadRecords must have run, as the total comes from
    // there.
    const auto share = [this](const QString& item) {
        // A grand total of 0 gives every line a share of 0.
        const double value = detail::itemNumber(item).value_or(0);
        return percentText(detail::numberText(Totals.TotalRev == 0 ? 0 : value / Totals.TotalRev));
    };
    // Counting from 1 gives the first line code 120, the second 121, and so on in turn. The styled
    // row is appended first, and then the texts are written into it at CurrentRow.
    for (qsizetype i = 1; i <= records.size(); ++i) {
        append(i % 2 == 1 ? QStringLiteral("120") : QStringLiteral("121"));
        const clsGetRecord& r = *records.at(i - 1);
        QString cells[8];
        if (team) {
            cells[0] = r.item1;
            cells[1] = r.item2 + u' ' + r.item3;
            cells[3] = r.item4;
            cells[6] = amount(r.item7);
            cells[7] = share(r.item7);
        } else if (contact) {
            cells[0] = r.item1 + u' ' + r.item2;
            cells[1] = r.item3;
            cells[3] = r.item4;
            cells[6] = amount(r.item7);
        } else {
            cells[0] = r.item1;
            cells[1] = r.item2;
            cells[2] = r.item3;
            cells[3] = r.item4;
            cells[4] = r.item5;
            cells[5] = r.item6;
            cells[6] = amount(r.item7);
            if (account)
                cells[7] = share(r.item7);
        }
        // The kinds are the same for all groupings; where no share is filled in, the last cell is
        // simply empty.
        constexpr std::array<CellKind, 8> kinds{CellKind::Text, CellKind::Text, CellKind::Text, CellKind::Text,
                                                CellKind::Text, CellKind::Text, CellKind::Amount, CellKind::Percent};
        if (Status s = businessWriteLine(work, state.CurrentRow, cells, kinds); !s)
            return s;
        // Becomes true with the last record only: for three records it goes false, false, true.
        // With no records the loop does not set it at all.
        state.LastRecordWritten = i == records.size();
        ++state.CurrentRow;
    }
    return {};
}

// ---- the sales profit and the service expenses

SalesProfitWindow::SalesProfitWindow(QWidget* parent) : ReportWindowFrame(salesProfitValues(), parent) {}

void SalesProfitWindow::append(const QString& code)
{
    ReportState& state = reportState();
    qint32 columns = ReportColumns;
    mdlDrawTable::AppendStyledRow(state, code, workBook(), styleBook(), state.CurrentRow, columns);
}

// The same course as in the revenue analysis: reset, lay out, and page only on success.
void SalesProfitWindow::BuildReport()
{
    beginBuild();
    Totals = ReportTotals();
    CurrencyCode.clear();
    if (Status s = layReport(); !s) {
        reportFailure(s.error());
        return;
    }
    finishPages(listDisplayOptions());
}

Status SalesProfitWindow::layReport()
{
    ReportState& state = reportState();
    BusinessReportDataPort& port = businessReportDataPort();
    ReportBook& style = styleBook();
    ReportBook& work = workBook();
    if (Status s = businessReadStyleBook(style, kBusinessSalesProfitBook); !s)
        return s;
    const Result<QString> code = businessOwnCompanyValue(port, u"CURR_CODE");
    if (!code.ok())
        return code.error();
    // The profit windows show the currency once, as a code in row 4, and their amounts carry no
    // sign of their own.
    CurrencyCode = code.value();

    // This one switch decides the source of the rows, the headings, the sort column, the loader,
    // the cells and the totals. These choices belong together, so a change to one usually needs
    // the others checked.
    const bool service = state.ReportName == QLatin1String("ServiceExpense");
    Recordset rows;
    if (service) {
        if (port.GetStatistic(rows, state.ReportName, state.FrameName, state.ReportCondition) < 0)
            return businessPortError(port);
    } else {
        const Result<BusinessReportDataPort::SessionUser> me = port.MyInfo();
        if (!me.ok())
            return me.error();
        const QString query = salesProfitQuery(state.ReportName, me.value().uid, me.value().team, state.ReportCondition);
        // A report name without a query ends the build with text 3053, which names it, before
        // anything is sent to the port.
        if (query.isEmpty())
            return businessReportError(revenueText(3053, {state.ReportName}));
        if (port.OpenRecordsetByString(rows, query) < 0)
            return businessPortError(port);
    }
    if (Status s = businessPrepareStyleBook(style); !s)
        return s;
    state.PageBreaks.append(1);
    state.CurrentRow = 1;
    if (Status s = style.setCellText(1, 1, state.ReportGroupTitle); !s)
        return s;
    // The service layout leaves columns 9, 13 and 15 without a heading, matching cells 4, 6 and 7,
    // which stay empty on its lines.
    Status headings = service
        ? businessWriteHeadings(style, {{1, 1208}, {3, 2501}, {5, 1002}, {7, 1003}, {9, 0}, {11, 2712}, {13, 0}, {15, 0}})
        : businessWriteHeadings(style, {{1, 1208}, {3, 1001}, {5, 1002}, {7, 1207}, {9, 1206}, {11, 2712}, {13, 2714}, {15, 2713}});
    if (!headings)
        return headings;
    // The name without "desc" sorts the earliest day first. It has to come before the loader,
    // which reads the rows from this recordset.
    if (Status s = sortByText(rows, service ? u"F_SRCLSDATE" : u"F_OPPCLSDATE"); !s)
        return s;
    append(QStringLiteral("000"));

    if (service)
        mdlRecordSet::LoadServiceExpenseRecords(rows, Totals);
    else
        mdlRecordSet::LoadSalesProfitRecords(rows, Totals);
    if (Status s = style.setCellText(4, 13, revenueText(3009) + u' ' + CurrencyCode); !s)
        return s;
    for (const char* c : {"100", "101", "102", "103", "110"})
        append(QLatin1String(c));

    const detail::RecordList records = state.ReportRecords;
    for (qsizetype i = 1; i <= records.size(); ++i) {
        append(i % 2 == 1 ? QStringLiteral("120") : QStringLiteral("121"));
        const clsGetRecord& r = *records.at(i - 1);
        QString cells[8];
        if (service) {
            cells[0] = businessDayText(r.item1);
            cells[1] = r.item2;
            cells[2] = r.item3;
            cells[3] = r.item4;
            cells[5] = groupedAmountText(r.item5);
        } else {
            cells[0] = r.item1;
            cells[1] = r.item2;
            cells[2] = r.item3;
            // The probability arrives as item8 but is shown fourth, ahead of the amounts. From
            // there cells 4 to 7 take item4 to item7, which puts them in columns 9, 11, 13 and 15.
            cells[3] = percentText(r.item8);
            cells[4] = groupedAmountText(r.item4);
            cells[5] = groupedAmountText(r.item5);
            cells[6] = groupedAmountText(r.item6);
            cells[7] = groupedAmountText(r.item7);
        }
        // The close or service day, the probability and the four amounts.
        constexpr std::array<CellKind, 8> kinds{CellKind::Date,   CellKind::Text,   CellKind::Text,   CellKind::Percent,
                                                CellKind::Amount, CellKind::Amount, CellKind::Amount, CellKind::Amount};
        if (Status s = businessWriteLine(work, state.CurrentRow, cells, kinds); !s)
            return s;
        state.LastRecordWritten = i == records.size();
        ++state.CurrentRow;
    }

    // Each sum stands under the amounts of its column: Sum1 in 9, Sum2 in 11, Sum3 in 13 and Sum4
    // in 15. The service report has amounts in column 11 only and so shows just Sum2. A profit
    // total of exactly 0 is not red.
    const Status totals = service ? businessWriteTotals(style, {{11, Totals.Sum2}}, false)
                                  : businessWriteTotals(style, {{9, Totals.Sum1}, {11, Totals.Sum2}, {13, Totals.Sum3},
                                                        {15, Totals.Sum4}},
                                                Totals.Sum4 < 0);
    if (!totals)
        return totals;
    // Code 112 comes after the record lines and after the sums are in the style book, because the
    // row is taken from there.
    append(QStringLiteral("112"));
    state.CurrentRow += 2;
    return {};
}

// ---- the account profit

AccountProfitWindow::AccountProfitWindow(QWidget* parent) : ReportWindowFrame(accountProfitValues(), parent) {}

void AccountProfitWindow::append(const QString& code)
{
    ReportState& state = reportState();
    qint32 columns = ReportColumns;
    mdlDrawTable::AppendStyledRow(state, code, workBook(), styleBook(), state.CurrentRow, columns);
}

// A failure leaves through reportFailure without paging, as in the other two windows; the currency
// code is cleared so that none is left over from an earlier build.
void AccountProfitWindow::BuildReport()
{
    beginBuild();
    Totals = ReportTotals();
    CurrencyCode.clear();
    if (Status s = layReport(); !s) {
        reportFailure(s.error());
        return;
    }
    finishPages(listDisplayOptions());
}

Status AccountProfitWindow::layReport()
{
    ReportState& state = reportState();
    BusinessReportDataPort& port = businessReportDataPort();
    ReportBook& style = styleBook();
    ReportBook& work = workBook();
    if (Status s = businessReadStyleBook(style, kBusinessAccountProfitBook); !s)
        return s;
    const Result<QString> code = businessOwnCompanyValue(port, u"CURR_CODE");
    if (!code.ok())
        return code.error();
    CurrencyCode = code.value();
    // The user is needed for the query's scope and is asked for before it, so a failure here sends
    // no row query.
    const Result<BusinessReportDataPort::SessionUser> me = port.MyInfo();
    if (!me.ok())
        return me.error();
    Recordset rows;
    if (port.OpenRecordsetByString(rows, accountProfitQuery(state.FrameName, me.value().uid, me.value().team,
                                                            state.ReportCondition))
        < 0)
        return businessPortError(port);

    if (Status s = businessPrepareStyleBook(style); !s)
        return s;
    state.PageBreaks.append(1);
    state.CurrentRow = 1;
    if (Status s = style.setCellText(1, 1, state.ReportGroupTitle); !s)
        return s;
    // Columns 1 and 7 are cleared because this report leaves cells 0 and 3 empty on each line.
    if (Status s = businessWriteHeadings(style, {{1, 0}, {3, 1002}, {5, 1306}, {7, 0}, {9, 1206}, {11, 2712}, {13, 2714},
                                         {15, 2713}});
        !s)
        return s;
    append(QStringLiteral("000"));

    // The share of the profit travels as the report's user id: 100 lists every account by name, any
    // other share the accounts by falling revenue up to that share.
    if (Status s = sortByText(rows, state.ReportUserID == 100 ? u"F_ACCSNAME" : u"REVENUE DESC"); !s)
        return s;
    // The sort above must stay ahead of this call: with a share other than 100, the falling
    // revenue decides which accounts come first in the count. The loader also fills the four sums
    // used for the totals row.
    mdlRecordSet::LoadAccountProfitRecords(rows, Totals);
    if (Status s = style.setCellText(4, 13, revenueText(3009) + u' ' + CurrencyCode); !s)
        return s;
    for (const char* c : {"100", "101", "102", "103", "110"})
        append(QLatin1String(c));

    const detail::RecordList records = state.ReportRecords;
    for (qsizetype i = 1; i <= records.size(); ++i) {
        append(i % 2 == 1 ? QStringLiteral("120") : QStringLiteral("121"));
        const clsGetRecord& r = *records.at(i - 1);
        // The item1 of a record is not shown here; the texts begin with item2 in column 3, and the
        // amounts item4 to item7 stand in columns 9 to 15 above their totals.
        const QString cells[8] = {QString(),
                                  r.item2,
                                  r.item3,
                                  QString(),
                                  groupedAmountText(r.item4),
                                  groupedAmountText(r.item5),
                                  groupedAmountText(r.item6),
                                  groupedAmountText(r.item7)};
        constexpr std::array<CellKind, 8> kinds{CellKind::Text,   CellKind::Text,   CellKind::Text,   CellKind::Text,
                                                CellKind::Amount, CellKind::Amount, CellKind::Amount, CellKind::Amount};
        if (Status s = businessWriteLine(work, state.CurrentRow, cells, kinds); !s)
            return s;
        state.LastRecordWritten = i == records.size();
        ++state.CurrentRow;
    }

    // Filled in after the lines and before code 112 is appended, so that the appended row already
    // holds the sums and, for a profit below 0, the red.
    if (Status s = businessWriteTotals(style, {{9, Totals.Sum1}, {11, Totals.Sum2}, {13, Totals.Sum3}, {15, Totals.Sum4}},
                               Totals.Sum4 < 0);
        !s)
        return s;
    append(QStringLiteral("112"));
    state.CurrentRow += 2;
    return {};
}

// Ties each form name to a function that makes a new window per call, owned by the caller. Only
// the revenue analysis takes something from the options, its grouping, which later picks its
// loader and layout. This has to run before a window is asked for by one of these names.
void registerRevenueReportWindows()
{
    ReportWindowTable& table = ReportWindowTable::instance();
    table.add(QStringLiteral("FrmRevenueAnalize"), [](const ReportWindowOptions& options) -> std::unique_ptr<ReportWindow> {
        return std::make_unique<RevenueAnalysisWindow>(options.mGroupBy);
    });
    table.add(QStringLiteral("FrmSalesProfit"), [](const ReportWindowOptions&) -> std::unique_ptr<ReportWindow> {
        return std::make_unique<SalesProfitWindow>();
    });
    table.add(QStringLiteral("FrmAccountProfit"), [](const ReportWindowOptions&) -> std::unique_ptr<ReportWindow> {
        return std::make_unique<AccountProfitWindow>();
    });
}

} // namespace qv::reports
