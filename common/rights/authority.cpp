// Access rows of each record-type category, in the order the authority editor lists them.
#include "authority.h"

namespace qv::observa::authority {

std::vector<TAccessRange> rangesOf(std::int32_t category)
{
    switch (category) {
    case kCategorySelfTeamAll:
        return {arATS_Self, arATS_Team, arATS_All};
    case kCategorySelfAssignedTeamAll:
        return {arATAS_Self, arATAS_AssignedTo, arATAS_Team, arATAS_All};
    case kCategorySelfSharedTeamAll:
        return {arATSS_Self, arATSS_SharedFrom, arATSS_Team, arATSS_All};
    case kCategoryCompetitorOurCompany:
        return {arOC_Competitor, arOC_OurCompany};
    case kCategoryPersonalPublic:
        return {arPP_Personal, arPP_Public};
    default:
        return {};
    }
}

} // namespace qv::observa::authority
