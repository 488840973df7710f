// The expense report windows: the expense summary (frmExpenseBy), the expense reports of a selection
// in groups with their meals, lodging, travel, other and total amounts, a subtotal line per group and
// a grand-total block; and the expense report (frmExpenseDetail), one expense report as a landscape
// form of 38 rows by 23 columns a page: head, day grid, three item lists and, on page 1, the totals.
//
// The summary reads the data server's GetReport through the frame's port. The expense report reads
// its head, days and items through ExpenseDetailDataPort: the head row of ExpensePrintExpenseReport,
// the days of the caller's frame with the report's key as master record, and three selects of
// VW_EXPNSITEM (the key always as a quoted literal). Counters and offsets are 32-bit.
#pragma once

#include "reportquerysource.h"
#include "reportwindowframe.h"

#include "errorinfo.h"
#include "recordset.h"

#include <QString>

#include <memory>

namespace qv::reports {

// The numbered texts of the expense windows in the user's language (the report windows' own texts
// where these have none).
[[nodiscard]] QString expenseText(int number, const QStringList& args = {});

// "#,#0.00" in the user's locale: grouping, at least one integer digit, two decimals.
[[nodiscard]] QString amountFormat(double value);

// The frame values of the two windows.
[[nodiscard]] FrameValues expenseSummaryValues();
[[nodiscard]] FrameValues expenseDetailValues();
// The display options of the expense report's page sheets: the list set with the eighth option (1)
// True.
[[nodiscard]] DisplayOptions expenseDetailDisplayOptions();

class ExpenseSummaryWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit ExpenseSummaryWindow(QWidget* parent = nullptr);

    // The currency sign put before every subtotal and total (the sign of the last detail row read).
    QString CurrencySign;

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status layReport(Recordset& groups, Recordset& detail);
    void append(const QString& code);
};

// The expense report's reads. The program's port goes to the report state's DataCenter; tests put
// their own in place. The hotel nights the item loaders read go through the same port.
class ExpenseDetailDataPort : public ReportQuerySource {
public:
    [[nodiscard]] virtual qint32 OpenRecordset(Recordset& rs, const QString& frameName, const QString& masterRecordId,
                                               const QString& condition, const QString& orderBy) = 0;
    // The error the last answer below 0 left.
    [[nodiscard]] virtual ErrorInfo lastError() = 0;
};
[[nodiscard]] ExpenseDetailDataPort& expenseDetailDataPort();
// Installs a port for the process; nullptr goes back to the DataCenter's.
void setExpenseDetailDataPort(std::shared_ptr<ExpenseDetailDataPort> port);

// The three selects of the expense report's item lists for a report key (the key as a quoted
// literal): report types 7; 5 or 9; 2, 3, 4, 8 or 9, each ordered by F_EPISDATE.
[[nodiscard]] QString expenseItemSelect(const QString& reportKey, const QString& reportTypes);

class ExpenseDetailWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit ExpenseDetailWindow(QWidget* parent = nullptr);

    // The values the build kept: the report currency sign, the cash advance (0 when Null), the
    // expense total (the sum of the days' totals) and the number of pages.
    QString CurrencySign;
    double CashAdvance = 0;
    double ExpenseTotal = 0;
    qint32 PageCount = 0;

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status layReport();
    [[nodiscard]] Status writeHead(Recordset& head);
    [[nodiscard]] Status layPages();
    [[nodiscard]] Status layLists();
};

// Adds frmExpenseBy and frmExpenseDetail to the report window table.
void registerExpenseReportWindows();

} // namespace qv::reports
