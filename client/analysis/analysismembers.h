// AnalysisMembers: whom an opportunity analysis narrows the list to, by the scope the opportunity
// list was opened in: scope 1 the signed-in user; scope 2 "Team" (his team) and the users of his
// team (with the lead-source analysis also those of the teams directly under it), every one carrying
// his team id; scope 3 "All", every team and every user with his own team. A team entry covers
// exactly the users listed under its id. An opportunity without owner belongs to "All" only.
#pragma once

#include "variant.h"

#include <QList>
#include <QString>

namespace qv::client {
class MdlDataCenter;
}

namespace qv::analysis {

enum MemberKind : qint32 { UserMember = 0, TeamMember = 1, EveryMember = 2 };

struct AnalysisMember {
    QString name;
    qint32 userId = 0;
    qint32 teamId = 0;
    qint32 kind = UserMember;
    friend bool operator==(const AnalysisMember&, const AnalysisMember&) = default;
};

class AnalysisMembers {
public:
    enum class TeamCondition { OwnTeam, OwnAndSubTeams };

    explicit AnalysisMembers(TeamCondition condition) : m_condition(condition) {}

    // Builds the list anew for scope through the session's reads; 0, or -1 after the failure was
    // reported under "ReadMemberInformation" (the count is 0 then).
    [[nodiscard]] qint16 read(client::MdlDataCenter* dc, qint32 scope);
    void clear();

    [[nodiscard]] qint32 count() const { return m_count; }
    [[nodiscard]] qint32 index() const { return m_index; }
    void setIndex(qint32 index) { m_index = index; }
    // The name of entry index; empty outside the list.
    [[nodiscard]] QString name(qint32 index) const;
    // The chosen entry; nullptr when the choice lies outside the list.
    [[nodiscard]] const AnalysisMember* chosen() const;
    [[nodiscard]] const QList<AnalysisMember>& entries() const { return m_entries; }

    // Whether an opportunity whose primary owner is owner (PRIM_ID) belongs to the chosen member.
    // A missing owner belongs to everybody only; an owner that is no number throws.
    [[nodiscard]] bool isSelected(const Variant& owner) const;

    // A user's text: login "(" surname " " given name ")".
    [[nodiscard]] static QString userText(const Variant& login, const Variant& surname, const Variant& givenName);

private:
    TeamCondition m_condition;
    QList<AnalysisMember> m_entries;
    qint32 m_count = 0;
    qint32 m_index = 0;
};

} // namespace qv::analysis
