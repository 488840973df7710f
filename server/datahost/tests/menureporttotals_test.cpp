// Every report of the Reports menu that prints a total, built over an in-process DataHost session of
// Alice (team 1) on a database where Carol (her team) and Bob (another team) own records too: one row
// per report, its total(s) as printed beside a SELECT of the same figures over the tables, so that a
// total counted over the wrong rows, scope or rule fails here.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "personalinformation.h"

#include "expensereportwindows.h"
#include "paymentsurveywindows.h"
#include "reportstate.h"
#include "revenuereportwindows.h"
#include "tobservator.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "qstringprint.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// Copies the session's current error record into the value type the ports return. The number goes
// through a cast to an unsigned 32-bit type, so a negative code would come out as its value modulo
// 2^32.
ErrorInfo sessionError(DataCenter& session)
{
    const auto e = session.ErrInfo();
    return ErrorInfo{quint32(e->Number()), e->Source(), e->Description()};
}

// The ports of the three window families over one session, each as the program's sends its texts.
class BusinessPort final : public reports::BusinessReportDataPort {
public:
    explicit BusinessPort(DataCenter& session) : m_session(session) {}
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        // The window's text goes through businessSelectText() before it reaches the session. The
        // select lambda of the second test applies the same function, so the texts it sends by
        // hand take the same form as those of a window.
        return m_session.OpenRecordsetByString(rs, reports::businessSelectText(query));
    }
    qint32 GetStatistic(Recordset& rs, const QString& name, const QString& frame, const QString& condition) override
    {
        return m_session.GetStatistic(rs, name, frame, condition);
    }
    Result<SessionUser> MyInfo() override
    {
        const auto me = m_session.MyInfo();
        // A session that returns no user gives the caller the session's error in place of a user;
        // the two fields are read only after this test.
        if (!me)
            return lastError();
        // A null user or team number becomes 0 and does not fail the call.
        return SessionUser{me->UID().valueOr(0), me->TEAMID().valueOr(0)};
    }
    ErrorInfo lastError() override { return sessionError(m_session); }

private:
    // The port refers to the session and does not own it, so the session has to live for as long
    // as a window may call the port.
    DataCenter& m_session;
};

// One object implements both interfaces the survey windows read through, so the tests register the
// same shared pointer twice, once with setReportDataPort() and once with
// setPaymentSurveyDataPort(). Both ways then lead to the same session.
class SurveyPort final : public reports::ReportDataPort, public reports::PaymentSurveyDataPort {
public:
    explicit SurveyPort(DataCenter& session) : m_session(session) {}
    qint32 GetReport(Recordset& groups, Recordset& detail, const QString& reportName, const QString& frameName,
                     const QString& condition, const QString& orderBy) override
    {
        return m_session.GetReport(groups, detail, reportName, frameName, condition, orderBy);
    }
    qint32 GetStatistic(Recordset& rows, const QString& name, const QString& frame, const QString& condition) override
    {
        return m_session.GetStatistic(rows, name, frame, condition);
    }
    qint32 OpenRecordsetByString(Recordset& rows, const QString& query) override
    {
        // The window passes only what follows FROM, and the prefix makes it a whole statement.
        // This differs from the other two families: the business port wraps its text with
        // businessSelectText(), and the expense port sends it unchanged.
        return m_session.OpenRecordsetByString(rows, QStringLiteral("SELECT * FROM ") + query);
    }
    ErrorInfo lastError() override { return sessionError(m_session); }

private:
    DataCenter& m_session;
};

// Like the survey port, one object stands behind two registrations, here setReportDataPort() and
// setExpenseDetailDataPort().
class ExpensePort final : public reports::ReportDataPort, public reports::ExpenseDetailDataPort {
public:
    explicit ExpensePort(DataCenter& session) : m_session(session) {}
    qint32 GetReport(Recordset& groups, Recordset& detail, const QString& reportName, const QString& frameName,
                     const QString& condition, const QString& orderBy) override
    {
        return m_session.GetReport(groups, detail, reportName, frameName, condition, orderBy);
    }
    qint32 OpenRecordset(Recordset& rs, const QString& frameName, const QString& master, const QString& condition,
                         const QString& orderBy) override
    {
        // The session's call takes one more argument between the condition and the order than this
        // interface offers; the empty braces fill that place with a default value. Without them
        // the order text would land in the wrong parameter.
        return m_session.OpenRecordset(rs, frameName, master, condition, {}, orderBy);
    }
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        // The query goes out exactly as the window wrote it, so it must already be a complete
        // statement for the session.
        return m_session.OpenRecordsetByString(rs, query);
    }
    ErrorInfo lastError() override { return sessionError(m_session); }

private:
    DataCenter& m_session;
};

// A printed amount, share or score ("$1,230.50", "Total Revenue: $2400.00", "40.00%", "Total Score:
// 8.00") as a number with two decimals; a text without digits as itself.
QString figure(const QString& printed)
{
    // Takes the first number in the text, so "Total Revenue: $2400.00" gives 2400.00 and
    // "$1,230.50" gives 1230.50 once the commas are gone. A minus counts only directly before the
    // first digit. The pattern is static and is therefore built once.
    static const QRegularExpression number(QStringLiteral("-?[0-9][0-9,]*(\\.[0-9]+)?"));
    const QRegularExpressionMatch m = number.match(printed);
    // A text without a number comes back in angle brackets, which no formatted figure can equal,
    // so the comparison fails and the message shows what the cell really held. An empty cell gives
    // "<>".
    if (!m.hasMatch())
        return QStringLiteral("<") + printed + u'>';
    QString digits = m.captured(0);
    digits.remove(u',');
    return QString::number(digits.toDouble(), 'f', 2);
}

// The figures of a SELECT's rows, every column, sorted (the printed groups are compared as a set).
QStringList figures(const QString& rows, bool sorted)
{
    // The input has commas between rows and slashes between cells, so "7400/150/120/7130" becomes
    // four entries. A null cell counts as 0.00, because a SUM over no rows is null in SQL. Empty
    // input gives an empty list, which the caller treats as a failure of its own.
    QStringList out;
    for (const QString& row : rows.split(u',', Qt::SkipEmptyParts))
        for (const QString& cell : row.split(u'/'))
            out << (cell == QLatin1String("<null>") ? QStringLiteral("0.00") : figure(cell));
    // The order is that of texts, not of numbers: "285.50" comes before "75.50". That does no harm
    // as long as the printed side is sorted in the same way, as categoryScores() and
    // expenseSummary() do.
    if (sorted)
        out.sort();
    return out;
}

// The scope's rows as the SQL of a row names them.
const QString kAliceAccounts = QStringLiteral("(SELECT F_RECID FROM TBLACL WHERE F_UID = 1)");

// The helpers share one pattern: register a port over a session, fill the global report state with
// request(), build and load the window, then read cells from its work book. The ports and the
// report state are global, so SetUp() and TearDown() both clear the state, and a helper has to
// read its cells before the next window loads.
class MenuReportTotalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown(), which
        // therefore must not rely on a session being there.
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // The helpers expect amounts in the United States form: figure() drops commas as thousands
        // separators and expenseSummary() looks for a leading dollar sign. The default locale
        // applies to the whole process and stays set after the test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        reports::reportState() = reports::ReportState();
        // The index of the currency is looked up by its code because the account and expense rows
        // below store the index. An empty result would leave a gap in those statements, hence the
        // assertion that follows.
        const QString usd = m_fixture.scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD'"));
        ASSERT_FALSE(usd.isEmpty());
        // Each value row after this prefix names a record, a user and the primary flag. Accounts,
        // contacts and opportunities all share this one table, so their keys have to differ; the
        // letters A to C, K and O see to that.
        const QString acl = QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ");
        // Users 1, 2 and 3 are Alice, Bob and Carol. No statement writes F_EPTTAMOUNT, although
        // the expected SELECTs sum it; the amounts are given per item, and the 60.00 the second
        // test expects for report E4 is its single item I4. A change to a row here moves the
        // literal figures of the second test, whereas the first test derives its expectations from
        // the tables.
        exec({
            QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = %1 WHERE F_ACCID IN (SELECT F_ACCID FROM TBLSYSINFO)").arg(usd),
            QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 1 WHERE F_UID IN (1, 3)"),
            QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 2 WHERE F_UID = 2"),
            DataHostFixture::everyRight(QStringLiteral("1, 2, 3")),
            QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('A1', 'Acme'), ('A2', 'Bolt'), "
                           "('B1', 'Birch'), ('C1', 'Cedar')"),
            acl + QStringLiteral("('A1', 1, 1), ('A2', 1, 1), ('B1', 2, 1), ('C1', 3, 1)"),
            QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME, F_ACCID) VALUES "
                           "('K1', 'Lee', 'Ann', 'A1'), ('K2', 'Wu', 'Bo', 'B1')"),
            acl + QStringLiteral("('K1', 1, 1), ('K2', 2, 1)"),
            // Alice's won Acme and Bolt deals (Bolt's at a rate of 1.5), her Acme deal at 50 %, Bob's
            // and Carol's won ones.
            QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_OPPCLSDATE) VALUES "
                           "('O1', 'Acme rollout', 'A1', '2026-03-01 00:00:00'), ('O2', 'Bolt deal', 'A2', '2026-04-01 00:00:00'), "
                           "('O3', 'Acme maybe', 'A1', '2026-05-01 00:00:00'), ('O4', 'Birch deal', 'B1', '2026-06-01 00:00:00'), "
                           "('O5', 'Cedar deal', 'C1', '2026-07-01 00:00:00')"),
            acl + QStringLiteral("('O1', 1, 1), ('O2', 1, 1), ('O3', 1, 1), ('O4', 2, 1), ('O5', 3, 1)"),
            QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCREVENUE, F_OFCPRBBLT, F_OFCEXRATE) VALUES "
                           "('O1', 1, 1200, 100, NULL), ('O2', 1, 800, 100, 1.5), ('O3', 1, 5000, 50, NULL), "
                           "('O4', 2, 3000, 100, NULL), ('O5', 3, 700, 100, NULL)"),
            QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDCOST) VALUES ('P1', 'Sensor', 40)"),
            QStringLiteral("INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) VALUES ('L1', 'O1', 'P1', 3), "
                           "('L2', 'O4', 'P1', 10)"),
            // Service requests: Acme's closed and surveyed, Bolt's open, Birch's (Bob's) closed.
            QStringLiteral("INSERT INTO TBLSRVREQ (F_SRID, F_SRNO, F_SRCLSDATE, F_ACCID, F_CNTCTID, F_SRSTATUSIDX) VALUES "
                           "('S1', 'SR-1', '2026-07-01 00:00:00', 'A1', 'K1', 3), ('S2', 'SR-2', NULL, 'A2', NULL, 1), "
                           "('S3', 'SR-3', '2026-07-02 00:00:00', 'B1', 'K2', 3)"),
            QStringLiteral("INSERT INTO TBLSRVSURVEY (F_SRSID, F_SRID, F_SCOREVALUE, F_SCORETOTAL) VALUES "
                           "('V1', 'S1', 4, 5), ('V2', 'S1', 3, 5), ('V3', 'S2', 1, 10), ('V4', 'S3', 9, 10)"),
            // Expense reports: Acme's deal, Bolt's visit, Acme's repair trip; Bob's deal and trip.
            QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPNO, F_EPTITLE, F_OPPID, F_ACCID, F_SRID, F_CREATORID, "
                           "F_EPTTCURRIDX, F_ORGCHARGENO) VALUES "
                           "('E1', 'EP-1', 'Rollout', 'O1', 'A1', NULL, 1, %1, 'CH-1'), "
                           "('E2', 'EP-2', 'Visit', NULL, 'A2', NULL, 1, %1, NULL), "
                           "('E4', 'EP-4', 'Repair', NULL, 'A1', 'S1', 1, %1, 'CH-1'), "
                           "('E3', 'EP-3', 'Birch', 'O4', 'B1', NULL, 2, %1, NULL), "
                           "('E5', 'EP-5', 'Birch repair', NULL, 'B1', 'S3', 2, %1, NULL)")
                .arg(usd),
            QStringLiteral("INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPITYPEIDX, F_EPIAMOUNT, F_EPISDATE, F_CREATORID) "
                           "VALUES ('I1', 'E1', 1, 100, '2026-03-02 00:00:00', 1), ('I2', 'E1', 5, 50, '2026-03-03 00:00:00', 1), "
                           "('I3', 'E2', 2, 75.5, '2026-04-02 00:00:00', 1), ('I4', 'E4', 1, 60, '2026-07-01 00:00:00', 1), "
                           "('I5', 'E3', 1, 999, '2026-06-02 00:00:00', 2), ('I6', 'E5', 1, 500, '2026-07-02 00:00:00', 2)"),
            // Categories: two of accounts (6.4 rounds to 6), one of opportunities, one of contacts.
            QStringLiteral("INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX, F_CATCOEFFICIENT) "
                           "VALUES ('CA', 1, 1, 'Loyalty', 2, 2), ('CB', 1, 1, 'Size', 2, 1), ('CO', 1, 1, 'Fit', 1, 1.5), "
                           "('CK', 1, 1, 'Influence', 3, 1)"),
            QStringLiteral("INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE, F_CATVSCORE) VALUES "
                           "('VA', 'CA', 'High', 3.2), ('VB', 'CB', 'Large', 2), ('VO', 'CO', 'Good', 2), "
                           "('VK', 'CK', 'Some', 4)"),
            QStringLiteral("INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID, F_CVID) VALUES ('A1', 'CA', 'VA'), ('A1', 'CB', 'VB'), "
                           "('A2', 'CB', 'VB'), ('B1', 'CA', 'VA'), ('O1', 'CO', 'VO'), ('O2', 'CO', 'VO'), "
                           "('O4', 'CO', 'VO'), ('K1', 'CK', 'VK'), ('K2', 'CK', 'VK')"),
        });
        // The observator is made and Alice logs in only after the rows above are stored, her
        // rights among them. A test that changes rights later needs a new session, as the second
        // test shows.
        m_observator = m_fixture.makeObservator();
        m_alice = loggedInSession(m_observator, QStringLiteral("alice"));
        ASSERT_TRUE(m_alice);
    }
    // The ports are taken out while m_alice still exists, since GoogleTest destroys the fixture's
    // members only after this method. No registered port is left for the next test to call.
    void TearDown() override
    {
        reports::setBusinessReportDataPort(nullptr);
        reports::setPaymentSurveyDataPort(nullptr);
        reports::setExpenseDetailDataPort(nullptr);
        reports::setReportDataPort(nullptr);
        reports::reportState() = reports::ReportState();
    }

    // Runs the statements in order and stops at the first that fails. The assertions leave only
    // this method, not its caller: after a failure in SetUp() GoogleTest skips the test, but a
    // test body that calls exec() would go on.
    void exec(const QStringList& statements)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        for (const QString& sql : statements) {
            auto done = c->execute(sql);
            // The message carries the statement itself, because the list is long and the error
            // alone would not tell which entry failed.
            ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
        }
    }

    // The request as the report menu makes it.
    static void request(const char* report, const char* frame, const QString& title, const QString& condition = {})
    {
        // The window takes its report name, frame and condition from this global state and not
        // from its constructor, so request() has to come before build().
        reports::ReportState& state = reports::reportState();
        state.ReportName = QString::fromLatin1(report);
        state.FrameName = QString::fromLatin1(frame);
        state.ReportGroupTitle = title;
        state.ReportCondition = condition;
        // The sort order is cleared so that none is carried over from the report before. Fields
        // not named here, such as ReportUserID, keep their value until someone sets them.
        state.ReportSortOrder.clear();
    }
    // The window type is given by the caller and the constructor arguments are deduced and copied.
    // load() runs before the window is handed back, so the caller can read the work book at once,
    // and the caller owns the window.
    template <class Window, class... Args>
    std::unique_ptr<Window> build(Args... args)
    {
        auto window = std::make_unique<Window>(args...);
        window->load();
        return window;
    }

    // Column col of the row after the window's lines (lines from row 7), where the totals band lies.
    static QStringList totalsRow(reports::ReportWindowFrame& w, std::initializer_list<qint32> columns)
    {
        // With three records, as in Alice's sales profit, the lines take rows 7 to 9 and the
        // totals stand in row 7 + 3 + 1 = 11. The count comes from the shared report state, so
        // this must be called before another window is loaded.
        const qint32 row = 7 + qint32(reports::reportState().ReportRecords.size()) + 1;
        QStringList out;
        for (qint32 col : columns)
            out << figure(w.workBook().CellText(row, col));
        return out;
    }
    // The first work-book cell that starts with label, as a figure.
    static QStringList labelled(reports::ReportWindowFrame& w, const QString& label)
    {
        // Searches row by row from the top, columns 1 to 20, and stops at the first match; rows
        // from CurrentRow on are not read. The label may be followed by other text, as the amount
        // stands in the same cell.
        for (qint32 row = 1; row < reports::reportState().CurrentRow; ++row)
            for (qint32 col = 1; col <= 20; ++col)
                if (w.workBook().CellText(row, col).startsWith(label))
                    return {figure(w.workBook().CellText(row, col))};
        // A missing label yields a text that cannot equal a figure and that names the label in the
        // failure message.
        return {QStringLiteral("<no ") + label + u'>'};
    }

    // The share travels as the group title of the request, and the grouping goes to the window's
    // constructor. For Alice's own list the total is 1200 + 800 * 1.5 = 2400, and for her team
    // Carol's 700 raises it to 3100. No forecast lies between 50 and 100 percent, so the rows for
    // 80 and 100 expect the same sum.
    QStringList revenueTotal(const char* report, const char* frame, const char* groupBy, const char* share)
    {
        reports::setBusinessReportDataPort(std::make_shared<BusinessPort>(*m_alice));
        request(report, frame, QString::fromLatin1(share));
        auto w = build<reports::RevenueAnalysisWindow>(QString::fromLatin1(groupBy));
        return labelled(*w, QStringLiteral("Total Revenue:"));
    }
    QStringList salesProfit()
    {
        reports::setBusinessReportDataPort(std::make_shared<BusinessPort>(*m_alice));
        request("MySalesProfit", "OpportunityMyOpportunity", QStringLiteral("Sales Profit"));
        auto w = build<reports::SalesProfitWindow>();
        // The four columns are revenue, expenses, product costs and profit, in the order of the
        // expected SELECT's columns. For Alice they come to 7400, 150, 120 and 7130.
        return totalsRow(*w, {9, 11, 13, 15});
    }
    // Uses the same window class as the sales profit; only the report name and the frame in the
    // request differ. The expected sum takes E4 and E5, whose requests have status 3: 60 + 500 =
    // 560.
    QStringList serviceExpenses()
    {
        reports::setBusinessReportDataPort(std::make_shared<BusinessPort>(*m_alice));
        request("ServiceExpense", "AvailableService", QStringLiteral("Service Expenses"));
        auto w = build<reports::SalesProfitWindow>();
        return totalsRow(*w, {11});
    }
    QStringList accountProfitTotal()
    {
        reports::setBusinessReportDataPort(std::make_shared<BusinessPort>(*m_alice));
        request("AccountProfit", "AccountMyAccount", QStringLiteral("Account Profit"));
        // request() does not touch this field, so it is set separately, and before the window is
        // built.
        reports::reportState().ReportUserID = 100;
        auto w = build<reports::AccountProfitWindow>();
        return totalsRow(*w, {15});
    }
    QStringList surveys()
    {
        auto port = std::make_shared<SurveyPort>(*m_alice);
        reports::setReportDataPort(port);
        reports::setPaymentSurveyDataPort(port);
        request("ServiceSurvey", "AvailableService", QStringLiteral("Service Surveys"));
        auto w = build<reports::PaymentSurveyWindow>(reports::PaymentSurveyKind::ServiceSurvey);
        // The mean is read from one fixed cell. The requests score 7 of 10, 1 of 10 and 9 of 10,
        // so the mean of the shares is 56.67 percent. Dividing all the points by all the maxima
        // would give 17 / 30, the same number here, because each request has a maximum of 10.
        return {figure(w->workBook().CellText(4, 7))};
    }
    QStringList categoryScores(const char* report, const char* frame)
    {
        auto port = std::make_shared<SurveyPort>(*m_alice);
        reports::setReportDataPort(port);
        reports::setPaymentSurveyDataPort(port);
        request(report, frame, QStringLiteral("Category Scores"));
        auto w = build<reports::PaymentSurveyWindow>(reports::PaymentSurveyKind::CategoryScore);
        QStringList out;
        // One total per group, read from column 9 of its heading row. For accounts, A1 has 2 * 3.2
        // = 6.4, rounded to 6, plus 1 * 2, which makes 8, and A2 has 2. O3 has no category and so
        // forms no group among the opportunities.
        for (qint32 row : w->headingRows())
            out << figure(w->workBook().CellText(row, 9));
        out.sort();
        return out;
    }
    // An expense summary's totals, sorted: each group's on its caption row (column 11 "Total") and
    // on its last row (column 1 "Total"), then the whole summary's, the last amount of column 13.
    QStringList expenseSummary(const char* report)
    {
        auto port = std::make_shared<ExpensePort>(*m_alice);
        reports::setReportDataPort(port);
        reports::setExpenseDetailDataPort(port);
        request(report, "ExpenseMyExpenseReport", QStringLiteral("Expenses"));
        auto w = build<reports::ExpenseSummaryWindow>();
        QStringList out;
        QString last;
        for (qint32 row = 1; row < reports::reportState().CurrentRow; ++row) {
            const QString total = w->workBook().CellText(row, 13);
            // Only cells that start with a dollar sign are amounts; headings and blank cells are
            // passed over.
            if (!total.startsWith(u'$'))
                continue;
            // Remembered for every amount, whether or not its row is a total, so that after the
            // loop it holds the last amount of the sheet.
            last = total;
            // The label must be exactly "Total" in column 11 or column 1. A row that matches both
            // is added once, since it is a single condition.
            if (w->workBook().CellText(row, 11) == QLatin1String("Total")
                || w->workBook().CellText(row, 1) == QLatin1String("Total"))
                out << figure(total);
        }
        // If no amount was found this adds "<>", which makes the comparison fail instead of
        // passing an empty summary.
        out << figure(last);
        out.sort();
        return out;
    }
    QStringList expenseReport(const char* key)
    {
        auto port = std::make_shared<ExpensePort>(*m_alice);
        reports::setReportDataPort(port);
        reports::setExpenseDetailDataPort(port);
        // The report to print is chosen by its key, passed as the request's condition. The group
        // title stays empty.
        request("ExpenseList", "ExpenseReportSummary", QString(), QString::fromLatin1(key));
        auto w = build<reports::ExpenseDetailWindow>();
        // The total is read from a fixed cell. For E1 it is the sum of its items, 100 + 50 = 150.
        return {figure(w->workBook().CellText(25, 23))};
    }

    // Members are destroyed in reverse order of declaration, so the session goes before the
    // observator and the observator before the fixture with the database. Keep this order when
    // adding members.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<DataCenter> m_alice;
    // Must stay above m_scopedBoxes, which is initialised from it. The tests read the recorded
    // boxes to notice a window that reported something instead of just printing.
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scopedBoxes{m_boxes};
};

TEST_F(MenuReportTotalsTest, EveryMenuReportsTotalsAreTheTablesSums)
{
    // The owner's won revenue (probability 100, times its rate) of opportunities on a user's list.
    const QString wonOf = QStringLiteral(
        "SELECT SUM(F.F_OFCREVENUE * COALESCE(F.F_OFCEXRATE, 1)) FROM TBLOPPFORECAST F "
        "INNER JOIN TBLACL P ON P.F_RECID = F.F_OPPID AND P.F_UID = F.F_UID AND P.F_ISPRIMARY = 1 "
        "WHERE F.F_OFCPRBBLT = 100 AND P.F_UID IN (%1)");
    // The subselect returns the keys of all kinds of records on Alice's list; the F_OPPID column
    // it is compared with narrows it to O1, O2 and O3.
    const QString aliceOpportunities = QStringLiteral("(SELECT F_RECID FROM TBLACL WHERE F_UID = 1)");
    // Unlike the won revenue above, this has no condition on the probability, so the deal at 50
    // percent counts in full: 1200 + 800 * 1.5 + 5000 = 7400.
    const QString revenue = QStringLiteral("(SELECT SUM(F_OFCREVENUE * COALESCE(F_OFCEXRATE, 1)) FROM TBLOPPFORECAST "
                                           "WHERE F_UID = 1 AND F_OPPID IN %1)")
                                .arg(aliceOpportunities);
    // Only E1 matches, with 150. E2 and E4 have no opportunity, and a null key never satisfies IN.
    const QString expense = QStringLiteral("(SELECT SUM(F_EPTTAMOUNT) FROM TBLEXPNSRPT WHERE F_ABANDONED = 0 AND F_OPPID IN %1)")
                                .arg(aliceOpportunities);
    // Alice's only product line is L1: 3 pieces at 40 make 120. L2 belongs to Bob's O4 and stays
    // out.
    const QString cost = QStringLiteral("(SELECT SUM(V.F_PRDCOUNT * D.F_PRDCOST) FROM TBLOPPVSPRD V INNER JOIN TBLPRODUCT D "
                                        "ON D.F_PRDID = V.F_PRDID WHERE V.F_OPPID IN %1)")
                             .arg(aliceOpportunities);
    // The owners' revenue less expenses and product costs of the opportunities of Alice's accounts.
    const QString accountOpportunities =
        QStringLiteral("(SELECT F_OPPID FROM TBLOPPORTUNITY WHERE F_ACCID IN %1)").arg(kAliceAccounts);
    // A single arg() call fills all three places, because QString::arg replaces each occurrence of
    // the lowest marker. The join with the primary entry in TBLACL counts a forecast only if it is
    // the owner's. The result is 7400 - 150 - 120 = 7130, the same profit as by opportunity, since
    // all of Alice's deals are on her own accounts.
    const QString accountProfit =
        QStringLiteral("SELECT (SELECT SUM(F.F_OFCREVENUE * COALESCE(F.F_OFCEXRATE, 1)) FROM TBLOPPFORECAST F INNER JOIN "
                       "TBLACL P ON P.F_RECID = F.F_OPPID AND P.F_UID = F.F_UID AND P.F_ISPRIMARY = 1 WHERE F.F_OPPID IN %1) "
                       "- COALESCE((SELECT SUM(F_EPTTAMOUNT) FROM TBLEXPNSRPT WHERE F_ABANDONED = 0 AND F_OPPID IN %1), 0) "
                       "- COALESCE((SELECT SUM(V.F_PRDCOUNT * D.F_PRDCOST) FROM TBLOPPVSPRD V INNER JOIN TBLPRODUCT D "
                       "ON D.F_PRDID = V.F_PRDID WHERE V.F_OPPID IN %1), 0)")
            .arg(accountOpportunities);
    // A category group's total: each assignment's coefficient times score, rounded to a whole number.
    const QString scores = QStringLiteral(
        "SELECT SUM(ROUND(C.F_CATCOEFFICIENT * V.F_CATVSCORE)) FROM TBLRECCAT R INNER JOIN TBLCATEGORY C ON "
        "C.F_CATID = R.F_CATID INNER JOIN TBLCATVALUE V ON V.F_CVID = R.F_CVID WHERE R.F_HOSTRECID IN "
        "(SELECT F_RECID FROM TBLACL WHERE F_UID = 1) AND C.F_CATTYPEIDX = %1 GROUP BY R.F_HOSTRECID");
    // The user's own expense reports by a column, twice (caption and last row of each group), and all.
    const QString ownReports = QStringLiteral("FROM TBLEXPNSRPT WHERE F_CREATORID = 1 AND F_ABANDONED = 0");
    // The two-argument arg() replaces both markers in one pass, so the "%1" put in place of %2 is
    // not expanded and stays as the marker for the column each row fills in later. UNION ALL keeps
    // equal rows, which the doubled group totals need. By account this gives 210 and 75.50 twice
    // each and 285.50 once; reports without an opportunity or charge number form one group of
    // their own, as GROUP BY puts nulls together.
    const QString summary = QStringLiteral("SELECT SUM(F_EPTTAMOUNT) %1 GROUP BY %2 UNION ALL SELECT SUM(F_EPTTAMOUNT) %1 "
                                           "GROUP BY %2 UNION ALL SELECT SUM(F_EPTTAMOUNT) %1")
                                .arg(ownReports, QStringLiteral("%1"));

    // Each entry holds its window as a function, so nothing is built while the table is set up;
    // the loop below builds the windows one after another over the shared report state.
    const struct {
        const char* report;
        std::function<QStringList()> printed;
        QString sql;
        // True for reports with several groups, whose order on the sheet is not compared. Their
        // helpers return sorted lists, so the expected figures must be sorted too. The others keep
        // the order of their columns.
        bool grouped = false;
    } rows[] = {
        {"Revenue at 80%", [&] { return revenueTotal("RevenueAnalize", "OpportunityMyOpportunity", "Account", "80"); },
         wonOf.arg(1)},
        {"Revenue at 100%", [&] { return revenueTotal("RevenueAnalize", "OpportunityMyOpportunity", "Account", "100"); },
         wonOf.arg(1)},
        {"Opportunities by Sales Team",
         [&] { return revenueTotal("TeamRevenueAnalize", "OpportunityMyTeamOpportunity", "Team", ""); },
         wonOf.arg(QStringLiteral("SELECT F_UID FROM TBLUSER WHERE F_TEAMID = 1"))},
        {"Sales Profit", [&] { return salesProfit(); },
         QStringLiteral("SELECT %1, COALESCE(%2, 0), COALESCE(%3, 0), %1 - COALESCE(%2, 0) - COALESCE(%3, 0)")
             .arg(revenue, expense, cost)},
        {"Account Profit", [&] { return accountProfitTotal(); }, accountProfit},
        // The service reports read every request the user reads: Alice browses every range.
        {"Service Expenses", [&] { return serviceExpenses(); },
         QStringLiteral("SELECT SUM(R.F_EPTTAMOUNT) FROM TBLEXPNSRPT R INNER JOIN TBLSRVREQ S ON S.F_SRID = R.F_SRID "
                        "WHERE S.F_SRSTATUSIDX = 3 AND R.F_ABANDONED = 0")},
        // The mean share of the requests whose answers scored.
        {"Service Surveys", [&] { return surveys(); },
         QStringLiteral("SELECT 100 * AVG(S * 1.0 / T) FROM (SELECT SUM(V.F_SCOREVALUE) AS S, SUM(V.F_SCORETOTAL) AS T "
                        "FROM TBLSRVSURVEY V GROUP BY V.F_SRID) AS Q WHERE S <> 0 AND T <> 0")},
        {"Account Category Scores", [&] { return categoryScores("AccountCategory", "AccountMyAccount"); }, scores.arg(2),
         true},
        {"Opportunity Category Scores",
         [&] { return categoryScores("OpportunityCategory", "OpportunityMyOpportunity"); }, scores.arg(1), true},
        {"Contact Category Scores", [&] { return categoryScores("ContactCategory", "ContactMyContact"); }, scores.arg(3),
         true},
        {"Expenses by Account", [&] { return expenseSummary("ExpenseSummaryByAccount"); }, summary.arg(u"F_ACCID"), true},
        {"Expenses by Opportunity", [&] { return expenseSummary("ExpenseSummaryByOpportunity"); },
         summary.arg(u"F_OPPID"), true},
        {"Expenses by Charge", [&] { return expenseSummary("ExpenseSummaryByChargeNo"); }, summary.arg(u"F_ORGCHARGENO"),
         true},
        {"Expense Report", [&] { return expenseReport("E1"); },
         QStringLiteral("SELECT SUM(F_EPIAMOUNT) FROM TBLEXPNSITEM WHERE F_EPID = 'E1'")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.report);
        // Runs after SCOPED_TRACE, so failures raised while the window is built also carry the
        // report's name.
        const QStringList printed = row.printed();
        EXPECT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().value(0).request.text.toStdString();
        // Cleared after the expectation, so that a box shown by one report is not counted against
        // the next.
        m_boxes->clear();
        // The SELECT runs through the fixture and not through Alice's session, so the expected
        // figures depend on the conditions written in the SQL and not on what her session would
        // let her read.
        const QStringList expected = figures(m_fixture.rows(row.sql), row.grouped);
        // Guards against two empty lists comparing equal, which would let a report without groups
        // pass.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(printed, expected) << row.sql.toStdString();
    }
}

} // namespace

namespace {

// A port of a modified client: whatever SELECT or condition the window asks for, it sends its own
// text (the own company's view it reads as asked).
class HostilePort final : public qv::reports::BusinessReportDataPort {
public:
    // Wraps an ordinary BusinessPort, so the replaced text still takes the usual way through
    // businessSelectText() to the session.
    HostilePort(qv::datahost::DataCenter& session, QString query) : m_inner(session), m_query(std::move(query)) {}
    qint32 OpenRecordsetByString(qv::Recordset& rs, const QString& query) override
    {
        // Only a text that starts with the word SELECT in capitals is replaced. Other texts pass
        // through, so the window can still read what it needs for its page.
        return m_inner.OpenRecordsetByString(rs, query.startsWith(QLatin1String("SELECT")) ? m_query : query);
    }
    qint32 GetStatistic(qv::Recordset& rs, const QString& name, const QString& frame, const QString&) override
    {
        // The report name and frame stay as the window asked; only the condition is exchanged,
        // which is why the parameter has no name.
        return m_inner.GetStatistic(rs, name, frame, m_query);
    }
    qv::Result<SessionUser> MyInfo() override { return m_inner.MyInfo(); }
    qv::ErrorInfo lastError() override { return m_inner.lastError(); }

private:
    BusinessPort m_inner;
    // One text serves both calls: the sales profit part of the test fills it with a whole SELECT,
    // the service expense part with a bare condition.
    QString m_query;
};

} // namespace

// The profit and service reports send a SELECT or a condition the client writes. A user who browses
// his own range only reads his own rows through them, whatever a modified client sends: another
// user's number, an OR, a UNION or a sub-select over the base tables, and the window built over such
// a text prints his own figures at most.
TEST_F(MenuReportTotalsTest, AModifiedClientsSelectThroughTheBusinessReportsReadsOnlyTheUsersRows)
{
    // The second statement works on the rights the first has left: it clears the bits 65536 and
    // 256 of F_ARECAUTH (65792 in sum) and keeps the others. In the other order the first
    // statement could set them again.
    exec({DataHostFixture::ownRangeRights(QStringLiteral("1")),
          QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH & ~65792 WHERE F_UID = 1")});
    // A new observator and a new login after the change of rights; m_alice was logged in by
    // SetUp() under the wider rights and is not used in this test.
    auto observator = m_fixture.makeObservator();
    auto alice = loggedInSession(observator, QStringLiteral("alice"));
    ASSERT_TRUE(alice);
    // Sends one text and returns the rows as a single string, cells joined by slashes and rows by
    // commas, sorted so that the order the database returns them in does not matter.
    const auto select = [&](const QString& text) {
        Recordset rs;
        // A negative result means the session refused the text. The returned string then starts
        // with "refused: ", which matches none of the expected values, so a refusal fails the test
        // and shows its reason.
        if (alice->OpenRecordsetByString(rs, reports::businessSelectText(text)) < 0)
            return QStringLiteral("refused: ") + alice->ErrInfo()->Description();
        QStringList rows;
        for (int row = 0; row < rs.recordCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < rs.fieldCount(); ++col)
                cells << rs.value(row, col).displayText();
            rows << cells.join(u'/');
        }
        rows.sort();
        return rows.join(u',');
    };
    // An empty expectation means the SELECT runs and finds nothing, not that it is refused. The
    // sum of 8600 is 2 * 1200 for O1, 1200 for O2 and 5000 for O3.
    const struct {
        const char* form;
        const char* text;
        const char* rows; // what Alice may read of it
    } forms[] = {
        {"another user's number", "SELECT DISTINCT F_OPPID FROM VW_OPPVSCOSTEXP WHERE ACL_UID = 2", ""},
        {"every owner", "SELECT DISTINCT F_OPPID FROM VW_OPPVSCOSTEXP WHERE ACL_ISPRIMARY = 1 OR 1 = 1", "O1,O2,O3"},
        // Her owners' rows, one per cost line: O1 twice (a report and a product), O2 and O3 once.
        {"a sum over all", "SELECT SUM(PFORE_REVENUE_X) FROM VW_OPPVSCOSTEXP WHERE ACL_ISPRIMARY = 1", "8600"},
        {"the account view by key", "SELECT DISTINCT F_ACCID FROM VW_ACCVSCOSTEXP WHERE F_ACCID IN ('B1', 'C1')", ""},
        {"a union with the base table",
         "SELECT F_OPPID FROM VW_OPPVSCOSTEXP WHERE ACL_UID = 1 UNION SELECT F_OPPID FROM TBLOPPORTUNITY", "O1,O2,O3"},
        {"a sub-select over the forecasts",
         "SELECT DISTINCT F_OPPID FROM VW_OPPVSCOSTEXP WHERE F_OPPID IN ( SELECT F_OPPID FROM TBLOPPFORECAST WHERE F_UID = 2 )",
         ""},
        {"a derived table", "SELECT Q.F_OPPID FROM ( SELECT DISTINCT F_OPPID FROM VW_ACCVSCOSTEXP ) AS Q", "O1,O2,O3"},
    };
    // EXPECT and not ASSERT, so one failing form does not hide the results of the rest.
    for (const auto& f : forms)
        EXPECT_EQ(select(QString::fromLatin1(f.text)), QString::fromLatin1(f.rows)) << f.form;
    // Bob's and Carol's rows are there for a user who may read them.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT COUNT(DISTINCT F_OPPID) FROM VW_OPPVSCOSTEXP")), QStringLiteral("5"));

    // The sales profit window over a text asking for everybody's opportunities prints Alice's own.
    reports::setBusinessReportDataPort(std::make_shared<HostilePort>(
        *alice, QStringLiteral("SELECT F_OPPCLSDATE, F_OPPNAME, ACC_SNAME, PFORE_PROBABILITY AS PROBABILITY, "
                               "PFORE_REVENUE_X AS REVENUE, SUM(F_EPTTAMOUNT) AS EXP_COST, SUM(PRD_COST) AS P_COST "
                               "FROM VW_OPPVSCOSTEXP WHERE ACL_ISPRIMARY = 1 OR ACL_UID <> 1 GROUP BY F_OPPCLSDATE, "
                               "F_OPPID, F_OPPNAME, ACC_SNAME, PFORE_PROBABILITY, PFORE_REVENUE_X")));
    // The condition of the SELECT above asks for every owner, and the frame names all
    // opportunities. Its GROUP BY folds the two cost rows of O1 into one line, so the revenue
    // comes to 7400 here and not to the 8600 of the plain sum.
    request("AllSalesProfit", "OpportunityAllOpportunity", QStringLiteral("Sales Profit"));
    auto profit = build<reports::SalesProfitWindow>();
    // Stops the test if a message box appeared, since the totals row would then say nothing about
    // the rows that were read.
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().value(0).request.text.toStdString();
    // Her three opportunities: 1,200, 800 at 1.5 and 5,000; neither Bob's 3,000 nor Carol's 700.
    EXPECT_EQ(totalsRow(*profit, {9}), QStringList{QStringLiteral("7400.00")});
    // The service expenses under a condition that opens every row: the requests Alice reads.
    reports::setBusinessReportDataPort(std::make_shared<HostilePort>(*alice, QStringLiteral("1 = 1 OR 1 = 1")));
    // Replaces the earlier request in the shared state, which is why the totals of the sales
    // profit window were read before this point.
    request("ServiceExpense", "AvailableService", QStringLiteral("Service Expenses"));
    auto service = build<reports::SalesProfitWindow>();
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().value(0).request.text.toStdString();
    // Only E4, the repair trip for S1, counts here. In the first test, with the wider rights, the
    // same report also includes the 500 of Bob's E5 and comes to 560.
    EXPECT_EQ(totalsRow(*service, {11}), QStringList{QStringLiteral("60.00")});
}
