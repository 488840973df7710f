// A company right ends the reading of the rights: the company lists every team anyway.
#include "salesmembers.h"

namespace qv::salesmethods {

QString memberUserName(const MemberUser& user)
{
    return user.login + u'(' + user.surname + u' ' + user.givenName + u')';
}

Result<SalesMemberList> buildSalesMembers(const QList<QuotaRight>& rights, const MemberReads& reads,
                                          const MemberUser& self, const QString& companyName)
{
    SalesMemberList list;
    QList<SalesMember>& m = list.members;
    for (const QuotaRight& right : rights) {
        if (!right.manageTeam && !right.manageMembers)
            continue;
        // The company is added without its teams, which are read further down. With rights -1 and
        // 3 the loop stops at -1, and team 3 comes from allTeams, so it is not listed twice.
        if (right.teamId == -1) {
            m.append({companyName, -1, -1, right.manageTeam, CompanyMember});
            break;
        }
        if (right.teamId != 0)
            m.append({right.teamName, right.teamId, -1, right.manageTeam, TeamMember});
    }
    if (!m.isEmpty() && m.first().mode == CompanyMember) {
        auto teams = reads.allTeams();
        if (!teams.ok())
            return teams.error();
        // Parent 0 is the company's index, as it is the first member and the only one so far.
        for (const Team& team : teams.value()) {
            if (team.id != 0)
                m.append({team.name, team.id, 0, true, TeamMember});
        }
    }
    // The count is taken before users are appended to the same list, so the loop covers the
    // company and teams only. With the company at 0 and teams at 1 and 2, users start at index 3,
    // and those of the team at 1 get parent 1.
    const qint32 teamCount = qint32(m.size());
    for (qint32 index = 0; index < teamCount; ++index) {
        if (m.at(index).mode != TeamMember)
            continue;
        auto users = reads.usersOf(m.at(index).id);
        if (!users.ok())
            return users.error();
        for (const MemberUser& user : users.value())
            m.append({memberUserName(user), user.uid, index, true, UserMember});
    }
    for (qint32 index = 0; index < qint32(m.size()); ++index) {
        // The mode is compared too, because a team may have the same number as the user's uid.
        if (m.at(index).mode == UserMember && m.at(index).id == self.uid) {
            list.selected = index;
            return list;
        }
    }
    m.append({memberUserName(self), self.uid, -1, false, UserMember});
    list.selected = qint32(m.size()) - 1;
    return list;
}

} // namespace qv::salesmethods
