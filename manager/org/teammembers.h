// The member list of the teams screen: the fields of its data source (rsSaleDMMbr), the member
// query under the user filter, the save of one pending member row through the administration
// interface, and the move of several picked users into the team at once.
//
// Membership is the user's F_TEAMID. A member save never deletes a user and never changes his
// domain or login: a removal sends the user back to the column's default (team 0, "no team"), an
// added row moves the picked user (or a user made from the row's Windows account) into the team
// together with the row's descriptive fields. The calls stand alone, without a transaction.
#pragma once

#include <QString>
#include <QtGlobal>

namespace qv {
class Variant;
}
namespace qv::datasource {
class ClsRecordset;
}
namespace qv::manager {
struct NavigationState;
}
namespace qv::manager::users {
class UserAdminPort;
}

namespace qv::manager::org {

// The eight fields in their order; domain and login never editable.
void DefineMemberFields(datasource::ClsRecordset& rs);

// The member query of a team under the user filter (0 all, 1 active, 2 deactivated), in the order
// given or by login name. The team id is taken whole (32 bits).
[[nodiscard]] QString QueryDMMbrText(qint32 teamId, qint32 userShowMode, const QString& orderBy);

struct MemberSaveContext {
    datasource::ClsRecordset& members;
    // The current team's F_TEAMID as the team list holds it (Empty or Null: no team to save into).
    const Variant& teamId;
    users::UserAdminPort& admin;
    NavigationState& navigation;
};

// The save of the member list's pending row: 0 saved or nothing to send, 1 an error was shown and
// the row stays pending, 2 refused (the Windows account, or the data source refused a value) and
// the list takes the change back.
//
// A new user whose Add went through is never added twice: his id goes into the row at once, so a
// second save of that row after a failed Update continues with the Update.
[[nodiscard]] qint32 TransactTeamMember(const MemberSaveContext& context);

// Moves every selected row of the navigation state's picked rows into the team (SysUsers.Update
// with "F_TEAMID= " and the team id); the first refusal is shown and ends the run, the users moved
// before it stay moved. Nothing when the team has no id.
void MovePickedUsersIntoTeam(NavigationState& navigation, users::UserAdminPort& admin, const Variant& teamId);

} // namespace qv::manager::org
