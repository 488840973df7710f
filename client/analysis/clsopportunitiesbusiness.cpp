/*
 * Fills the chart in two passes: the first notes the list rows whose owner is the chosen member,
 * the second copies seven columns of just those rows. One table of name pairs drives both the
 * creation of the fields and the copying, so a column is added or renamed in a single place. The
 * member choice itself is held by the base class.
 */
#include "clsopportunitiesbusiness.h"

#include "clsfields.h"

#include <array>
#include <vector>

namespace qv::analysis {

namespace {

// The chart's field and the list column it copies.
constexpr std::array<std::pair<const char*, const char*>, 7> kColumns{{
    {"CreateTime", "F_CREATTIME"},
    {"CloseTime", "F_OPPCLSDATE"},
    {"Revenue", "FORE_REVENUE"},
    {"Exrate", "FORE_CURR_EXRATE"},
    {"Forecast", "FORE_SIGNAL"},
    {"ExpectedValue", "FORE_VALUE"},
    {"UserDefine", "F_OPPUSERDEFINE"},
}};

} // namespace

ClsOpportunitiesBusiness::ClsOpportunitiesBusiness(client::EntityController& opportunities)
    : OpportunityAnalysis(opportunities, QStringLiteral("OpportunitiesBusinessRecordsetCount"), false,
                          AnalysisMembers::TeamCondition::OwnTeam)
{
}

void ClsOpportunitiesBusiness::addFields()
{
    for (const auto& c : kColumns)
        addField(c.first);
}

void ClsOpportunitiesBusiness::fill(datasource::ClsRecordset& host)
{
    if (!readable(host))
        return;
    const qint32 rows = host.Rows();
    datasource::ClsFields* owner = hostField(host, "PRIM_ID");
    std::vector<qint32> chosen;
    for (qint32 j = 1; j <= rows; ++j) {
        if (isSelectedMember(owner->GetValue(j)))
            chosen.push_back(j);
    }
    std::array<datasource::ClsFields*, kColumns.size()> from{};
    std::array<datasource::ClsFields*, kColumns.size()> to{};
    for (size_t c = 0; c < kColumns.size(); ++c) {
        from[c] = hostField(host, kColumns[c].second);
        to[c] = own(kColumns[c].first);
    }
    // The number of rows is known only after the first pass. When list rows 2 and 5 are chosen,
    // two rows are made, and list row 5 is copied to row 2.
    recordset().setRows(qint32(chosen.size()));
    qint32 k = 0;
    for (const qint32 j : chosen) {
        ++k;
        for (size_t c = 0; c < kColumns.size(); ++c)
            store(to[c], from[c]->GetValue(j), k);
    }
}

} // namespace qv::analysis
