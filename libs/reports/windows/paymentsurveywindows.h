// The contract payment (FrmContractPay), account asset (FrmAccountAsset), service survey
// (FrmServiceSurvey) and category scoring (FrmCategory) report windows. Each lays its report over its
// own style book (template rows 1 to 9 by style code): the payments and the surveys one line per
// statistic row under a band that carries the report's total, the assets and the category scores
// group by group from the data server's group and detail answer.
#pragma once

#include "reportwindowframe.h"
#include "reporttotals.h"

#include <QString>

#include <memory>

namespace qv::reports {

// The data server calls of these windows beside GetReport: a statistic and a query text (the own
// company's view), with the error an answer below 0 left. The program's port goes to the report
// state's DataCenter; tests put their own in place.
class PaymentSurveyDataPort {
public:
    virtual ~PaymentSurveyDataPort() = default;
    [[nodiscard]] virtual qint32 GetStatistic(Recordset& rows, const QString& statisticName, const QString& frameName,
                                              const QString& condition) = 0;
    [[nodiscard]] virtual qint32 OpenRecordsetByString(Recordset& rows, const QString& query) = 0;
    [[nodiscard]] virtual ErrorInfo lastError() = 0;
};
[[nodiscard]] PaymentSurveyDataPort& paymentSurveyDataPort();
// Installs a port for the process; nullptr goes back to the DataCenter's.
void setPaymentSurveyDataPort(std::shared_ptr<PaymentSurveyDataPort> port);

// The numbered texts of these windows in the user's language (their own table, then the report
// windows' shared one).
[[nodiscard]] QString paymentSurveyText(int number);

// The caller's order with every item qualified ("F_ASSETNO,F_ASSETNAME" gives
// "AC.F_ASSETNO,AC.F_ASSETNAME"; blanks before an item stay, bracketed names by qualifyBracketedNames;
// "" stays "").
[[nodiscard]] QString qualifyOrderItems(const QString& order, const QString& alias);

// "#0.00" and "#,##0" of an item's text (the locale's or C decimal mark); empty and non-numeric
// texts stay as they are.
[[nodiscard]] QString fixedTwoText(const QString& value);
[[nodiscard]] QString wholeGroupedText(const QString& value);

// What differs between the four windows.
enum class PaymentSurveyKind { ContractPay, AccountAsset, ServiceSurvey, CategoryScore };

class PaymentSurveyWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit PaymentSurveyWindow(PaymentSurveyKind kind, QWidget* parent = nullptr);

    [[nodiscard]] PaymentSurveyKind kind() const { return m_kind; }
    // The window's totals: TotalShould (payments), mTotalPercent (surveys), m_TotalValue (the
    // last group's category score).
    [[nodiscard]] const ReportTotals& totals() const { return m_totals; }
    // The work-book rows that took a category group's heading, in group order.
    [[nodiscard]] const QList<qint32>& headingRows() const { return m_headingRows; }

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status prepareStyle(const QList<std::pair<qint32, int>>& headings);
    [[nodiscard]] Status buildContractPay();
    [[nodiscard]] Status buildServiceSurvey();
    [[nodiscard]] Status buildAccountAssets(Recordset& groups, Recordset& detail);
    [[nodiscard]] Status buildCategoryScores(Recordset& groups, Recordset& detail);
    [[nodiscard]] Status layBandedLine(qint32 index, qint32 count, const QList<std::pair<qint32, QString>>& cells);
    void append(const QString& code);

    PaymentSurveyKind m_kind;
    ReportTotals m_totals;
    QList<qint32> m_headingRows;
};

// The group heading of a category report's group row for the report's name (a Null column empty).
[[nodiscard]] QString categoryGroupHeading(const QString& reportName, const Recordset& groups);

// Adds FrmContractPay, FrmAccountAsset, FrmServiceSurvey and FrmCategory to the window table.
void registerPaymentSurveyWindows();

} // namespace qv::reports
