// The user's own number is the only value in the statements; it goes in as a number.
#include "memberreads.h"

#include "mdldatacenter.h"
#include "proxy/datacenter.h"
#include "recordset.h"

namespace qv::salesmethods {

namespace {

Variant cell(const Recordset& rs, int row, const QString& column)
{
    return rs.value(row, rs.fieldIndex(column));
}

// A value that does not convert to a Long reads as 0. For a team id this means "no team", since
// buildSalesMembers skips id 0 among the rights and the teams.
qint32 numberAt(const Recordset& rs, int row, const QString& column)
{
    const Result<qint32> n = cell(rs, row, column).toLong();
    return n.ok() ? n.value() : 0;
}

// A missing value, or one that does not convert to a Boolean, counts as false, so a flag that
// cannot be read grants nothing.
bool flagAt(const Recordset& rs, int row, const QString& column)
{
    const Variant value = cell(rs, row, column);
    if (value.isMissing())
        return false;
    const Result<bool> b = value.toBoolean();
    return b.ok() && b.value();
}

} // namespace

Result<SalesMemberList> readSalesMembers(client::MdlDataCenter& dc, MemberRights kind, const QString& companyName)
{
    // Turns the session's non-zero answer into the error the data centre holds, so callers get
    // either a recordset or an error to hand on.
    const auto read = [&dc](const QString& select) -> Result<Recordset> {
        Recordset rs;
        if (dc.DCenterOpenRecordsetByString(rs, select) != 0)
            return dc.DataCenter().ErrInfo().error();
        return rs;
    };
    const bool forecasts = kind == MemberRights::Forecasts;
    const QString flags = forecasts ? QStringLiteral("A.F_MNGTEAM, A.F_MNGALLMEMBER, A.F_MNGTEAMFC, A.F_MNGALLMBFC")
                                    : QStringLiteral("A.F_MNGTEAM, A.F_MNGALLMEMBER");
    const QString anyFlag = forecasts ? QStringLiteral("(A.F_MNGTEAM=1 or A.F_MNGALLMEMBER=1 or A.F_MNGTEAMFC=1 or "
                                                       "A.F_MNGALLMBFC=1)")
                                      : QStringLiteral("(A.F_MNGTEAM=1 or A.F_MNGALLMEMBER=1)");
    // The left join keeps a right whose F_TEAMID has no row in TBLTEAM; its name is then Null. The
    // order matters: ascending ids put the company (-1) ahead of the teams, and buildSalesMembers
    // looks for the company in the first member only.
    auto rightRows = read(QStringLiteral("select A.F_TEAMID, ") + flags
                          + QStringLiteral(", T.F_TEAMNAME from TBLSLQTAUTH A left join TBLTEAM T on T.F_TEAMID = "
                                           "A.F_TEAMID where A.F_UID=")
                          + QString::number(dc.UserID) + QStringLiteral(" and ") + anyFlag
                          + QStringLiteral(" and A.F_TEAMID<>0 order by A.F_TEAMID"));
    if (!rightRows.ok())
        return rightRows.error();
    QList<QuotaRight> rights;
    const Recordset& rs = rightRows.value();
    for (int row = 0; row < rs.recordCount(); ++row) {
        QuotaRight right{numberAt(rs, row, QStringLiteral("F_TEAMID")),
                         cell(rs, row, QStringLiteral("F_TEAMNAME")).displayText(),
                         flagAt(rs, row, QStringLiteral("F_MNGTEAM")), flagAt(rs, row, QStringLiteral("F_MNGALLMEMBER"))};
        // The forecast columns are in the select only for Forecasts, so they may be read only
        // here. Each is folded into its quota flag: a row with F_MNGTEAM 0 and F_MNGTEAMFC 1 gives
        // manageTeam true, which later becomes the member's can-lock flag.
        if (forecasts) {
            right.manageTeam = right.manageTeam || flagAt(rs, row, QStringLiteral("F_MNGTEAMFC"));
            right.manageMembers = right.manageMembers || flagAt(rs, row, QStringLiteral("F_MNGALLMBFC"));
        }
        rights.append(right);
    }
    MemberReads reads;
    // Both reads capture by reference (this one the local read, usersOf the session), so the
    // MemberReads must not be kept beyond this call. buildSalesMembers calls them only while it
    // runs.
    reads.allTeams = [&read]() -> Result<QList<Team>> {
        auto teams = read(QStringLiteral("select F_TEAMID, F_TEAMNAME from TBLTEAM where F_TEAMID<>0 order by F_TEAMID"));
        if (!teams.ok())
            return teams.error();
        QList<Team> list;
        const Recordset& t = teams.value();
        for (int row = 0; row < t.recordCount(); ++row)
            list.append({numberAt(t, row, QStringLiteral("F_TEAMID")), cell(t, row, QStringLiteral("F_TEAMNAME")).displayText()});
        return list;
    };
    reads.usersOf = [&dc](qint32 team) -> Result<QList<MemberUser>> {
        Recordset u;
        // The users' list (list 5) shows its own failure.
        if (dc.DCenterOpenRecordsetByID(u, 5, QStringLiteral("F_TEAMID=") + QString::number(team),
                                        QStringLiteral("F_ULOGINNAME"))
            != 0)
            return dc.DataCenter().ErrInfo().error();
        QList<MemberUser> list;
        for (int row = 0; row < u.recordCount(); ++row) {
            list.append({numberAt(u, row, QStringLiteral("F_UID")), cell(u, row, QStringLiteral("F_ULOGINNAME")).displayText(),
                         cell(u, row, QStringLiteral("F_USURNAME")).displayText(),
                         cell(u, row, QStringLiteral("F_UGIVENNAME")).displayText()});
        }
        return list;
    };
    // Taken from the session and not from a query, so the user can be added to the list even when
    // he holds no right and neither read is called.
    const MemberUser self{dc.UserID, dc.UserLoginName, dc.UserSurname.displayText(), dc.UserGivenName.displayText()};
    return buildSalesMembers(rights, reads, self, companyName);
}

} // namespace qv::salesmethods
