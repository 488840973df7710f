// OpportunityAnalysis: what the three opportunity analyses add to AnalysisData: the member list
// (AnalysisMembers) for the scope of the opportunity list, and the member choice, which computes
// again only while open and when it changes.
#pragma once

#include "analysisdata.h"
#include "analysismembers.h"

namespace qv::analysis {

class OpportunityAnalysis : public AnalysisData {
public:
    OpportunityAnalysis(client::EntityController& opportunities, QString title, bool followsHost,
                        AnalysisMembers::TeamCondition condition);

    // Reads the members for the opportunity list's scope (MemberIndex back to 0); 0 or -1.
    [[nodiscard]] qint16 ReadMemberInformation();
    [[nodiscard]] qint32 MemberCount() const { return m_members.count(); }
    [[nodiscard]] QString GetMemberName(qint32 index) const { return m_members.name(index); }
    [[nodiscard]] qint32 MemberIndex() const { return m_members.index(); }
    void setMemberIndex(qint32 New_MemberIndex);
    [[nodiscard]] const AnalysisMembers& members() const { return m_members; }

protected:
    // What a new member choice does (compute; the pipeline reads its quota factors first).
    virtual void memberChanged() { compute(); }
    void closing() override;
    [[nodiscard]] bool isSelectedMember(const Variant& owner) const { return m_members.isSelected(owner); }

private:
    AnalysisMembers m_members;
};

} // namespace qv::analysis
