/*
 * Ties the member list to the analysis: it is read for the scope of the opportunity list, a
 * changed choice triggers memberChanged(), and closing empties it.
 */
#include "opportunityanalysis.h"

#include "entitycontroller.h"

namespace qv::analysis {

OpportunityAnalysis::OpportunityAnalysis(client::EntityController& opportunities, QString title, bool followsHost,
                                         AnalysisMembers::TeamCondition condition)
    : AnalysisData(opportunities, std::move(title), followsHost), m_members(condition)
{
}

qint16 OpportunityAnalysis::ReadMemberInformation()
{
    return m_members.read(dataCenter(), controller().State);
}

void OpportunityAnalysis::setMemberIndex(qint32 New_MemberIndex)
{
    if (State() != 1 || New_MemberIndex == m_members.index())
        return;
    // The index is set before the call, because memberChanged() and the computation ask for the
    // chosen member.
    m_members.setIndex(New_MemberIndex);
    memberChanged();
}

void OpportunityAnalysis::closing()
{
    m_members.clear();
}

} // namespace qv::analysis
