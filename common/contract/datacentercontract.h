// The data server's session object "QUVO_DataServer.DataCenter": its members in the interface's
// order, then the password calls. Missing optional texts read as "".
#pragma once

#include "contract.h"

namespace qv::contract::datacenter {

inline constexpr const char kClassId[] = "QUVO_DataServer.DataCenter";

using ErrInfo = Method<"ErrInfo", Object>;
using FileField = Method<"FileField", Object>;
using SerialNo = Method<"SerialNo", Object>;
using MyInfo = Method<"MyInfo", Object>;
using DocBundle = Method<"DocBundle", Object>;
using Logined = Method<"Logined", Truth>;
// Local callers may leave the name empty; network callers give name and password.
using Login = Method<"Login", Status, Opt<Text>, Opt<Text>>;
using Logout = Method<"Logout", Status>;
using RecordReferenced = Method<"RecordReferenced", Status, Text, Text>;
using Refresh = Method<"Refresh", Status, RecordsetRef>;
// Result set, frame, master record id, condition, group by, order by.
using OpenRecordset = Method<"OpenRecordset", Status, RecordsetRef, Text, Opt<Text>, Opt<Text>, Opt<Text>, Opt<Text>>;
// Groups, detail, report, frame, condition, order by.
using GetReport = Method<"GetReport", Status, RecordsetRef, RecordsetRef, Text, Text, Opt<Text>, Opt<Text>>;
using GetStatistic = Method<"GetStatistic", Status, RecordsetRef, Text, Text, Opt<Text>>;
using OpenRecordsetByString = Method<"OpenRecordsetByString", Status, RecordsetRef, Text>;
using SysDateTime = Method<"SysDateTime", Value>;
using Insert = Method<"Insert", Status, Text, Text, Text, Opt<Text>>;
using NewGUID = Method<"NewGUID", TextOrFailure>;
using Update = Method<"Update", Status, Text, Text, Text, Text>;
using Delete = Method<"Delete", Status, Text, Text>;
using DeleteEx = Method<"DeleteEx", Status, Text, Text>;
// A record type or upgrade kind that is no number names no known kind.
using UpdateEx = Method<"UpdateEx", Status, NumberOr<0>, Text, Text, Opt<Text>, Opt<Text>>;
using Duplicate = Method<"Duplicate", Status, NumberOr<0>, Text, Text>;
using Upgrade = Method<"Upgrade", Status, NumberOr<0>, Text, Text>;
using UpdateOpp = Method<"UpdateOpp", Status, NumberOr<0>, Text>;
// User ids are whole numbers; anything else fails the call.
using ShareGrant = Method<"ShareGrant", Status, Text, Text, WholeNumber>;
using ShareRevoke = Method<"ShareRevoke", Status, Text, Text, WholeNumber>;
using OwnershipTransfer = Method<"OwnershipTransfer", Status, Text, Text, WholeNumber, WholeNumber>;
// An opinion that is no number reaches the session as one it refuses, never as "no opinion".
using Audit = Method<"Audit", Status, Text, Text, NumberOr<-1>, Opt<Text>>;
using RequestAuditing = Method<"RequestAuditing", Status, Text, Text>;
using Abandon = Method<"Abandon", Status, Text, Text>;
using Recover = Method<"Recover", Status, Text, Text>;
using Destroy = Method<"Destroy", Status, Text, Text>;
using InTransaction = Method<"InTransaction", Truth>;
using BeginTrans = Method<"BeginTrans", Status>;
using CommitTrans = Method<"CommitTrans", Status>;
using RollbackTrans = Method<"RollbackTrans", Status>;
using ChangePassword = Method<"ChangePassword", Status, Text, Text>;
// Old password, new password (none keeps the current one), whether it is asked at log-in.
using ChangeLoginSettings = Method<"ChangeLoginSettings", Status, Text, OptionalText, Truth>;
// The upload of another server's operation log: the ordinals of a log's records applied here (one
// row each), and the mark of one record as applied, written in the transaction of its calls.
using UploadedLogRecords = Method<"UploadedLogRecords", Status, RecordsetRef, Text>;
using MarkLogRecordUploaded = Method<"MarkLogRecordUploaded", Status, Text, WholeNumber>;
// Messages between users: a text to the user of a login name, sent as the session's user; and this
// connection receiving the user's messages as notices from now on.
using SendNotification = Method<"SendNotification", Status, Text, Text>;
using ReceiveNotifications = Method<"ReceiveNotifications", Status>;

// Resumable sessions: the ticket of the logged-in session (each call gives a new one and withdraws
// the one before), and a new connection's session taken up with a ticket instead of a log-in.
using SessionTicket = Method<"SessionTicket", TextOrFailure>;
using Resume = Method<"Resume", Status, Text>;

using Methods = List<ErrInfo, FileField, SerialNo, MyInfo, DocBundle, Logined, Login, Logout, RecordReferenced, Refresh,
                     OpenRecordset, GetReport, GetStatistic, OpenRecordsetByString, SysDateTime, Insert, NewGUID, Update,
                     UpdateEx, Duplicate, Delete, DeleteEx, Upgrade, UpdateOpp, ShareGrant, ShareRevoke,
                     OwnershipTransfer, Audit, RequestAuditing, Abandon, Recover, Destroy, InTransaction, BeginTrans,
                     CommitTrans, RollbackTrans, ChangePassword, ChangeLoginSettings, UploadedLogRecords,
                     MarkLogRecordUploaded, SendNotification, ReceiveNotifications, SessionTicket, Resume>;

// A write sent under a call number unique within its session: "Numbered" with the number, whether
// it is sent again after a lost answer, the method's name and then the method's own arguments.
// A session taken up with a ticket applies each number once: the transaction that commits the
// write records the number with it, and a repeated number the server has recorded answers 0 without
// applying the write again (its by-reference arguments come back as they were sent). A repeated
// CommitTrans the server has no record of committed nothing: its transaction went with the lost
// connection, and the answer says so.
inline constexpr const char kNumbered[] = "Numbered";
inline constexpr int kNumberedPrefix = 3;
using NumberedMethods = List<Insert, Update, Delete, DeleteEx, Duplicate, UpdateEx, Upgrade, UpdateOpp, ShareGrant,
                             ShareRevoke, OwnershipTransfer, Audit, RequestAuditing, Abandon, Recover, Destroy,
                             CommitTrans, MarkLogRecordUploaded>;
template <class M>
inline constexpr bool isNumbered = isListed<M, NumberedMethods>;
// The same by name, for the server's dispatch.
[[nodiscard]] inline bool isNumberedName(const QString& name)
{
    return [&]<class... Ms>(List<Ms...>) { return ((name == Ms::name()) || ...); }(NumberedMethods{});
}

} // namespace qv::contract::datacenter
