// The administrators' session object "QUVO_DataServer.ManagingCenter" and the users and roles
// objects it hands out, in the interface's order. Ids, masks, record types and authority words are
// numbers read leniently (anything that is no number reads as 0, which names no user or role); out
// values travel in by-reference arguments and come back only on 0.
#pragma once

#include "contract.h"

namespace qv::contract::managingcenter {

inline constexpr const char kClassId[] = "QUVO_DataServer.ManagingCenter";

using ErrInfo = Method<"ErrInfo", Object>;
using Logined = Method<"Logined", Truth>;
using Roles = Method<"Roles", Object>;
using Users = Method<"Users", Object>;
// A local caller is who his socket says (no arguments); over TLS the login name and the password.
using Login = Method<"Login", Status, Opt<Text>, Opt<Text>>;
// The machine's domains: DomainName, IsLocal.
using Domains = Method<"Domains", Status, RecordsetRef>;
// Domain, whether it is this machine's, and its accounts: DomainName, LoginName, FullName, Description.
using DomainUsers = Method<"DomainUsers", Status, Text, Truth, RecordsetRef>;
// Domain, account name, whether the account is disabled.
using UserStatus = Method<"UserStatus", Status, Text, Text, TruthRef>;
using Logout = Method<"Logout", Status>;
// A new connection's administrator session taken up with the ticket of the same user's data
// session (after a restart or a lost link), instead of a log-in: the ticket names the user and is
// checked as the data session checks it, and he must still be an administrator.
using Resume = Method<"Resume", Status, Text>;

using Methods = List<ErrInfo, Logined, Roles, Users, Login, Domains, DomainUsers, UserStatus, Logout, Resume>;

} // namespace qv::contract::managingcenter

namespace qv::contract::sysusers {

using Id = NumberOr<0>;

// Fails as a call for an unknown user.
using IsOnline = Method<"IsOnline", TruthOrFailure, Id>;
// The new user's id (out), domain, login name.
using Add = Method<"Add", Status, NumberRef, Text, Text>;
using Update = Method<"Update", Status, Id, Text>;
using Delete = Method<"Delete", Status, Id>;
using Activate = Method<"Activate", Status, Id>;
using Deactivate = Method<"Deactivate", Status, Id>;
// Lifts the lock and the count that failed log-ins put on the user's account.
using UnlockLogin = Method<"UnlockLogin", Status, Id>;
// Lifts the wait that failed log-ins put on a network address (given as text, IPv4 or IPv6).
using UnlockAddress = Method<"UnlockAddress", Status, Text>;
using Rename = Method<"Rename", Status, Id, Text, Text>;
using GetRolesMask = Method<"GetRolesMask", Status, Id, NumberRef>;
using SetRolesMask = Method<"SetRolesMask", Status, Id, Id>;
using AddToRole = Method<"AddToRole", Status, Id, Id>;
using RemoveFromRole = Method<"RemoveFromRole", Status, Id, Id>;
using GetHeritageModuleAuthorities = Method<"GetHeritageModuleAuthorities", Status, Id, NumberRef>;
using GetAdditionalModuleAuthorities = Method<"GetAdditionalModuleAuthorities", Status, Id, NumberRef>;
using GetModuleAuthorities = Method<"GetModuleAuthorities", Status, Id, NumberRef>;
using SetAdditionalModuleAuthorities = Method<"SetAdditionalModuleAuthorities", Status, Id, Id>;
// User, record type, word (out).
using GetHeritageRecordAuthorities = Method<"GetHeritageRecordAuthorities", Status, Id, Id, NumberRef>;
using GetAdditionalRecordAuthorities = Method<"GetAdditionalRecordAuthorities", Status, Id, Id, NumberRef>;
using GetRecordAuthorities = Method<"GetRecordAuthorities", Status, Id, Id, NumberRef>;
using SetAdditionalRecordAuthorities = Method<"SetAdditionalRecordAuthorities", Status, Id, Id, Id>;
// User, record type, audit rule id (empty removes the rule).
using SetAuditRule = Method<"SetAuditRule", Status, Id, Id, Text>;
// Record type, from user, to user.
using HandOver = Method<"HandOver", Status, Id, Id, Id>;
using SetOneTimePassword = Method<"SetOneTimePassword", Status, Id, Text>;

using Methods = List<IsOnline, Add, Update, Delete, Activate, Deactivate, UnlockLogin, UnlockAddress, Rename,
                     GetRolesMask, SetRolesMask, AddToRole, RemoveFromRole, GetHeritageModuleAuthorities,
                     GetAdditionalModuleAuthorities, GetModuleAuthorities, SetAdditionalModuleAuthorities,
                     GetHeritageRecordAuthorities, GetAdditionalRecordAuthorities, GetRecordAuthorities,
                     SetAdditionalRecordAuthorities, SetAuditRule, HandOver, SetOneTimePassword>;

} // namespace qv::contract::sysusers

namespace qv::contract::sysroles {

using Id = NumberOr<0>;

// The new role's mask (out), its name as a text literal.
using Add = Method<"Add", Status, NumberRef, Text>;
using Update = Method<"Update", Status, Id, Text>;
using Delete = Method<"Delete", Status, Id>;
using GetModuleAuthorities = Method<"GetModuleAuthorities", Status, Id, NumberRef>;
using SetModuleAuthorities = Method<"SetModuleAuthorities", Status, Id, Id>;
// Role mask, record type, word (out).
using GetRecordAuthorities = Method<"GetRecordAuthorities", Status, Id, Id, NumberRef>;
using SetRecordAuthorities = Method<"SetRecordAuthorities", Status, Id, Id, Id>;

using Methods = List<Add, Update, Delete, GetModuleAuthorities, SetModuleAuthorities, GetRecordAuthorities,
                     SetRecordAuthorities>;

} // namespace qv::contract::sysroles
