// The revenue and profit report windows: the revenue analysis (FrmRevenueAnalize) in its four
// layouts (the accounts that make a share of the revenue, the sales people, revenue per account, per
// contact), the sales profit of opportunities and the expenses of closed service requests
// (FrmSalesProfit), and the profit per account (FrmAccountProfit).
//
// Each reads the own company (the bare view name VW_ACCOUNT_SELF) and its rows through
// BusinessReportDataPort: SELECT texts of its own over the account, contact and cost views, or a
// server statistic. Their scopes take the user and team of the session (MyInfo), never an id the
// request carries, and the caller's condition joins a scope as one parenthesised term.
#pragma once

#include "reportwindowframe.h"
#include "reporttotals.h"

#include "errorinfo.h"
#include "recordset.h"
#include "result.h"

#include <QString>

#include <memory>

namespace qv::reports {

// The numbered texts of these windows in the user's language (the report windows' own texts where
// these have none).
[[nodiscard]] QString revenueText(int number, const QStringList& args = {});

// The reads of the three windows. The program's port goes to the report state's DataCenter; tests
// put their own in place.
class BusinessReportDataPort {
public:
    // The signed-in user as the session knows him.
    struct SessionUser {
        qint32 uid = 0;
        qint32 team = 0;
    };
    virtual ~BusinessReportDataPort() = default;
    [[nodiscard]] virtual qint32 OpenRecordsetByString(Recordset& rs, const QString& query) = 0;
    [[nodiscard]] virtual qint32 GetStatistic(Recordset& rs, const QString& statisticName, const QString& frameName,
                                              const QString& condition) = 0;
    // MyInfo's UID and TEAMID; the session's error when it names no user.
    [[nodiscard]] virtual Result<SessionUser> MyInfo() = 0;
    // The error the last answer below 0 left.
    [[nodiscard]] virtual ErrorInfo lastError() = 0;
};
[[nodiscard]] BusinessReportDataPort& businessReportDataPort();
// The text a port sends for a query: a SELECT as it is, a bare view name as "SELECT * FROM name" (the
// whole view, as the client's own reads of the data server do).
[[nodiscard]] QString businessSelectText(const QString& query);
// Installs a port for the process; nullptr goes back to the DataCenter's.
void setBusinessReportDataPort(std::shared_ptr<BusinessReportDataPort> port);

// "#0.00": at least one integer digit, two decimals, no grouping, the locale's decimal mark.
[[nodiscard]] QString plainAmount(double value);
// "#,##0.00" in the user's locale; the empty text stays empty and a text that is no number is kept.
[[nodiscard]] QString groupedAmountText(const QString& item);

// The team a team scope names: team 0 holds the users without a team and is nobody's team, so for
// them it names none (-1), as the data server's team frames do.
[[nodiscard]] qint32 scopeTeam(qint32 team);

// The revenue analysis's SELECT texts for the account and contact frames, with the session's user
// and team; empty for another frame. The condition is qualified ("AC." or "C.") and joined as one
// parenthesised term.
[[nodiscard]] QString revenueAccountQuery(const QString& frameName, qint32 uid, qint32 team, const QString& condition);
[[nodiscard]] QString revenueContactQuery(const QString& frameName, qint32 uid, qint32 team, const QString& condition);
// The sales profit SELECT text of a profit report name; empty for another name.
[[nodiscard]] QString salesProfitQuery(const QString& reportName, qint32 uid, qint32 team, const QString& condition);
// The account profit statement of an account frame (nothing between WHERE and GROUP BY for another).
[[nodiscard]] QString accountProfitQuery(const QString& frameName, qint32 uid, qint32 team, const QString& condition);

[[nodiscard]] FrameValues revenueAnalysisValues();
[[nodiscard]] FrameValues salesProfitValues();
[[nodiscard]] FrameValues accountProfitValues();

class RevenueAnalysisWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    // groupBy: "Account", "Team", "AccountRevenue" or "ContactRevenue".
    explicit RevenueAnalysisWindow(QString groupBy, QWidget* parent = nullptr);

    QString mGroupBy;
    // TotalRev of the last build (new each build).
    ReportTotals Totals;
    // The currency sign of the own company.
    QString CurrencySign;

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status layReport();
    [[nodiscard]] Status readRows(Recordset& rows);
    [[nodiscard]] Status loadRecords(Recordset& rows);
    void append(const QString& code);
};

class SalesProfitWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit SalesProfitWindow(QWidget* parent = nullptr);

    // Sum1 ... Sum4 of the last build (new each build).
    ReportTotals Totals;
    QString CurrencyCode;

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status layReport();
    void append(const QString& code);
};

class AccountProfitWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit AccountProfitWindow(QWidget* parent = nullptr);

    ReportTotals Totals;
    QString CurrencyCode;

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status layReport();
    void append(const QString& code);
};

// Adds FrmRevenueAnalize, FrmSalesProfit and FrmAccountProfit to the report window table.
void registerRevenueReportWindows();

} // namespace qv::reports
