/*
 * Builds the list of users and teams an analysis can be narrowed to and decides whether an
 * opportunity's owner falls under the chosen entry. read() queries the session and sets the count
 * only after the whole list stands. name(), chosen() and isSelected() go by that count and not by
 * the list's size, so after a failed read nothing can be chosen, even if some entries were already
 * added.
 */
#include "analysismembers.h"

#include "analysisdata.h"
#include "analysistexts.h"

#include "mdldatacenter.h"
#include "recordset.h"

namespace qv::analysis {

namespace {

constexpr qint32 kUserList = 5;

// A name part that is missing or cannot be converted becomes empty text and does not stop the
// read, unlike the ids, which go through toLong and throw.
QString textOf(const Variant& value)
{
    if (value.isMissing())
        return {};
    const Result<QString> s = value.toString();
    return s.ok() ? s.value() : QString();
}

} // namespace

// "li", "Li" and "Wei" give "li(Li Wei)". The brackets and the space stay when both names are
// missing: "li( )".
QString AnalysisMembers::userText(const Variant& login, const Variant& surname, const Variant& givenName)
{
    return textOf(login) + u'(' + textOf(surname) + u' ' + textOf(givenName) + u')';
}

void AnalysisMembers::clear()
{
    m_entries.clear();
    m_count = 0;
    m_index = 0;
}

qint16 AnalysisMembers::read(client::MdlDataCenter* dc, qint32 scope)
{
    m_entries.clear();
    m_count = 0;
    try {
        if (!dc)
            fail(err::ObjectClosed, QStringLiteral("No session."));
        const qint32 self = dc->UserID;
        // A user without a team counts as team 0.
        const qint32 team = dc->UserTeamID.isMissing() ? 0 : toLong(dc->UserTeamID, "team");
        const auto users = [&](const QString& condition, bool ownTeam) {
            Recordset rs;
            if (dc->DCenterOpenRecordsetByID(rs, kUserList, condition) != 0 || !rs.isOpen())
                fail(err::ObjectClosed, QStringLiteral("The user list could not be read."));
            const qint32 login = columnOf(rs, "F_ULOGINNAME");
            const qint32 surname = columnOf(rs, "F_USURNAME");
            const qint32 given = columnOf(rs, "F_UGIVENNAME");
            const qint32 uid = columnOf(rs, "F_UID");
            const qint32 teamId = columnOf(rs, "F_TEAMID");
            for (int row = 0; row < rs.recordCount(); ++row) {
                const Variant rowTeam = rs.value(row, teamId);
                // With ownTeam the entry carries the signed-in user's team even when the row names
                // another. isSelected matches by this id, so users of sub-teams would otherwise
                // drop out of the "Team" entry.
                m_entries << AnalysisMember{userText(rs.value(row, login), rs.value(row, surname), rs.value(row, given)),
                                            toLong(rs.value(row, uid), "F_UID"),
                                            ownTeam ? team : (rowTeam.isMissing() ? 0 : toLong(rowTeam, "F_TEAMID")),
                                            UserMember};
            }
        };
        switch (scope) {
        // Scope 1 needs no query; the entry comes from the session's own fields.
        case 1:
            m_entries << AnalysisMember{userText(Variant::fromString(dc->UserLoginName), dc->UserSurname, dc->UserGivenName),
                                        self, team, UserMember};
            break;
        case 2: {
            m_entries << AnalysisMember{AnalysisTexts::text(AnalysisTexts::Team), 0, team, TeamMember};
            QString condition = QStringLiteral("F_TEAMID=") + numberLiteral(team);
            // For team 7 the condition becomes F_TEAMID=7 OR TEAM_UPTEAMID=7, which reaches one
            // level down and no further.
            if (m_condition == TeamCondition::OwnAndSubTeams)
                condition += QStringLiteral(" OR TEAM_UPTEAMID=") + numberLiteral(team);
            users(condition, true);
            break;
        }
        case 3: {
            m_entries << AnalysisMember{AnalysisTexts::text(AnalysisTexts::All), self, 0, EveryMember};
            Recordset teams;
            // Team 0 is left out because 0 also marks users without a team; an entry with that id
            // would gather all of them.
            if (dc->DCenterOpenRecordsetByString(teams, QStringLiteral("Select * From TBLTEAM Where F_TEAMID<>0")) != 0
                || !teams.isOpen())
                fail(err::ObjectClosed, QStringLiteral("The teams could not be read."));
            const qint32 name = columnOf(teams, "F_TEAMNAME");
            const qint32 id = columnOf(teams, "F_TEAMID");
            for (int row = 0; row < teams.recordCount(); ++row)
                m_entries << AnalysisMember{textOf(teams.value(row, name)), 0, toLong(teams.value(row, id), "F_TEAMID"), TeamMember};
            users({}, false);
            break;
        }
        default:
            fail(err::ArgumentsOutOfRange, QStringLiteral("The opportunity list is open in no scope with members."));
        }
        // The choice returns to the first entry, which is "Team" in scope 2 and "All" in scope 3.
        m_index = 0;
        m_count = qint32(m_entries.size());
        return 0;
    } catch (const AnalysisFailure& e) {
        m_count = 0;
        if (dc)
            dc->ShowDCenterError(QStringLiteral("ReadMemberInformation"), e.error());
        else
            showBox(QStringLiteral("ReadMemberInformation"), e.error());
        return -1;
    }
}

QString AnalysisMembers::name(qint32 index) const
{
    return index >= 0 && index < m_count ? m_entries.at(index).name : QString();
}

const AnalysisMember* AnalysisMembers::chosen() const
{
    // The pointer leads into the list itself and holds only until the next read() or clear().
    return m_index >= 0 && m_index < m_count ? &m_entries.at(m_index) : nullptr;
}

bool AnalysisMembers::isSelected(const Variant& owner) const
{
    const AnalysisMember* e = chosen();
    if (!e)
        return false;
    // Tested before the owner is looked at, so opportunities without an owner still count under
    // "All".
    if (e->kind == EveryMember)
        return true;
    if (owner.isMissing())
        return false;
    const qint32 uid = toLong(owner, "PRIM_ID");
    if (e->kind == TeamMember) {
        for (qint32 i = 0; i < m_count; ++i) {
            const AnalysisMember& m = m_entries.at(i);
            // The kind is checked because team entries in the list carry user id 0 and must not
            // match an owner 0. With team 7 chosen, owner 12 belongs if a user entry holds user 12
            // and team 7.
            if (m.kind == UserMember && m.teamId == e->teamId && m.userId == uid)
                return true;
        }
        return false;
    }
    return e->kind == UserMember && uid == e->userId;
}

} // namespace qv::analysis
