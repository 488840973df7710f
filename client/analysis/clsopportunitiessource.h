// ClsOpportunitiesSource: the opportunities of the chosen member per lead source
// (CLUESRC_DESCRIPT), by first occurrence: their count, revenue total and average, the forecast
// ones' count, expected-value total and average (0 without forecast) and the user-defined total.
// Amounts are taken to the own currency by the opportunity's rate and the totals held to four
// decimals at every addition. Sources compare exactly; a missing source is one Null entry. The
// team entry of the team scope also covers the teams directly under the user's.
#pragma once

#include "opportunityanalysis.h"

namespace qv::analysis {

class ClsOpportunitiesSource : public OpportunityAnalysis {
public:
    explicit ClsOpportunitiesSource(client::EntityController& opportunities);

    [[nodiscard]] datasource::ClsRecordset& OpportunitiesSourceRecordset() { return recordset(); }

protected:
    void addFields() override;
    void fill(datasource::ClsRecordset& host) override;
};

} // namespace qv::analysis
