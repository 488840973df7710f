// SalesMembers: the members whose quotas a user may see, built from his quota-management rights
// (TBLSLQTAUTH rows with either flag set, team 0 left out, in team order): the company when he holds
// a company right (team -1), with every team under it and each team's users under their team; else
// each team he holds a right on, with its users. A member's can-lock flag says that the user manages
// its quotas. The user himself comes last, at the top level and without can-lock, when no listed
// user is he. Every member's parent has a lower index, so one pass in order places each.
//
// The reads are the caller's (the controller asks the server); this builds the list from what they
// answered, so that the rules are tested without a server.
#pragma once

#include "result.h"

#include <QList>
#include <QString>

#include <functional>

namespace qv::salesmethods {

// The kinds of member (GetUserMode) and the F_UTYPE numbers their quota rows carry.
enum MemberMode : qint32 { UserMember = 0, TeamMember = 1, CompanyMember = 2 };

struct SalesMember {
    QString name;
    qint32 id = 0;      // -1 for the company, the team's F_TEAMID, the user's F_UID
    qint32 parent = -1; // index of the member it stands under
    bool canLock = false;
    qint32 mode = UserMember;
    friend bool operator==(const SalesMember&, const SalesMember&) = default;
};

struct QuotaRight {
    qint32 teamId = 0; // -1: the company
    QString teamName;
    bool manageTeam = false;
    bool manageMembers = false;
};

struct Team {
    qint32 id = 0;
    QString name;
};

struct MemberUser {
    qint32 uid = 0;
    QString login;
    QString surname;
    QString givenName;
};

// A user's name in the tree: the login and, in brackets, surname and given name.
[[nodiscard]] QString memberUserName(const MemberUser& user);

struct SalesMemberList {
    QList<SalesMember> members;
    qint32 selected = 0; // the user's own member
};

struct MemberReads {
    std::function<Result<QList<Team>>()> allTeams;
    std::function<Result<QList<MemberUser>>(qint32 teamId)> usersOf;
};

// rights in the order read (team order: the company first); companyName the text of the company.
[[nodiscard]] Result<SalesMemberList> buildSalesMembers(const QList<QuotaRight>& rights, const MemberReads& reads,
                                                        const MemberUser& self, const QString& companyName);

} // namespace qv::salesmethods
