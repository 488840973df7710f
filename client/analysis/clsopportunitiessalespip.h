// ClsOpportunitiesSalesPip: the sales pipeline of the opportunity list for one sales method and one
// member: per stage of the method (the quota view's rows in stage order) the revenue and, of the
// forecast opportunities, the expected value of the member's opportunities in that stage, their
// user-defined total, the stage's quotas and the shares reached. The quota view follows the chosen
// factor: the company's (also for "All"), the member's team's or the user's own. The methods come
// from the server (the last primary one chosen); the factors offered run from the widest to the
// narrowest that applies to the member, the narrowest chosen. Index writes act only while open
// and on a change. Without a method, or with a querying or empty list, the rows are emptied.
#pragma once

#include "opportunityanalysis.h"

#include <QList>

namespace qv::analysis {

enum QuotaFactor : qint32 { PersonalQuota = 0, TeamQuota = 1, CompanyQuota = 2 };

class ClsOpportunitiesSalesPip : public OpportunityAnalysis {
public:
    explicit ClsOpportunitiesSalesPip(client::EntityController& opportunities);

    [[nodiscard]] datasource::ClsRecordset& OpportunitiesSalesPipelineRecordset() { return recordset(); }

    // Appends the server's sales methods (VW_SALEMETHOD); 0, or -1 after a report (count 0).
    [[nodiscard]] qint16 ReadSalesMethodInformation();
    [[nodiscard]] qint32 SalesMethodCount() const { return qint32(m_methodIds.size()); }
    [[nodiscard]] QString GetSalesMethodName(qint32 index) const { return m_methodNames.value(index); }
    [[nodiscard]] qint32 SalesMethodIndex() const { return m_methodIndex; }
    void setSalesMethodIndex(qint32 New_SalesMethodIndex);

    // The factors for the list's scope and the chosen member's kind; 0, or -1 after a report.
    [[nodiscard]] qint16 ReadQuotaFactorInformation();
    [[nodiscard]] qint32 QuotaFactorCount() const { return qint32(m_factors.size()); }
    [[nodiscard]] QString GetQuotaFactorName(qint32 index) const;
    [[nodiscard]] qint32 QuotaFactorIndex() const { return m_factorIndex; }
    void setQuotaFactorIndex(qint32 New_QuotaFactorIndex);
    [[nodiscard]] const QList<qint32>& quotaFactors() const { return m_factors; }

    // The quota read of the last computation ("select * from ..."); empty before one.
    [[nodiscard]] const QString& lastQuotaQuery() const { return m_lastQuery; }

protected:
    void addFields() override;
    void fill(datasource::ClsRecordset& host) override;
    void memberChanged() override;

private:
    QList<QString> m_methodNames;
    QList<qint32> m_methodIds;
    qint32 m_methodIndex = 0;
    QList<qint32> m_factors;
    qint32 m_factorIndex = 0;
    QString m_lastQuery;
};

} // namespace qv::analysis
