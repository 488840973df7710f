// ClsOpportunitiesBusiness: the rows of the sales-by-period chart: for every opportunity of the list
// that belongs to the chosen member, in list order, its creation and close dates and its measures
// copied unchanged (Null kept). It follows the list only on MyOpenRecordset, Refresh and a new
// member, not on the list's own refresh.
#pragma once

#include "opportunityanalysis.h"

namespace qv::analysis {

class ClsOpportunitiesBusiness : public OpportunityAnalysis {
public:
    explicit ClsOpportunitiesBusiness(client::EntityController& opportunities);

    [[nodiscard]] datasource::ClsRecordset& OpportunitiesBusinessRecordset() { return recordset(); }

protected:
    void addFields() override;
    void fill(datasource::ClsRecordset& host) override;
};

} // namespace qv::analysis
