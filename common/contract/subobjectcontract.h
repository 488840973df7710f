// The sub-objects a DataCenter session hands out on its connection: FileField, SerialNo, DocBundle,
// ErrInfo and MyInfo, their members in the interface's order. Record types and byte counts that are
// no whole number fail the call; numbers that may be left out take their defaults when missing or
// Empty; out values travel in by-reference arguments.
#pragma once

#include "contract.h"

namespace qv::contract::filefield {

inline constexpr qint32 kBlockSize = 4096;
// The largest block size a load may ask for: one Load then carries up to 64 blocks of kBlockSize,
// so a download of a large file needs few round trips.
inline constexpr qint32 kMaxLoadBlockSize = 64 * kBlockSize;

// Table, record id, field, block size (at most kMaxLoadBlockSize); answers the value's size in bytes.
using InitLoading = Method<"InitLoading", Count, Text, Text, Text, Opt<NumberDefault<kBlockSize>>>;
// The next block (out); answers its size.
using Load = Method<"Load", Count, VariantRef>;
using IsLoading = Method<"IsLoading", Truth>;
using AbortLoading = Method<"AbortLoading", Status>;
using InitSaving = Method<"InitSaving", Status, Text, Text, Text>;
// A block and how many of its bytes to take; answers the position after them.
using Save = Method<"Save", Count, AnyValue, WholeNumber>;
using IsSaving = Method<"IsSaving", Truth>;
using SubmitSaving = Method<"SubmitSaving", Status>;
using AbortSaving = Method<"AbortSaving", Status>;
// Table, field, source record id, destination record id.
using Duplicate = Method<"Duplicate", Status, Text, Text, Text, Text>;

using Methods = List<InitLoading, Load, IsLoading, AbortLoading, InitSaving, Save, IsSaving, SubmitSaving, AbortSaving,
                     Duplicate>;

} // namespace qv::contract::filefield

namespace qv::contract::serialno {

// Field, next tail number, lowest tail number.
using Reset = Method<"Reset", Status, Text, Opt<NumberDefault<1>>, Opt<NumberDefault<1>>>;
// Field, head (out), tail (out).
using Peep = Method<"Peep", Status, Text, TextRef, NumberRef>;
using Increase = Method<"Increase", Status, Text>;

using Methods = List<Reset, Peep, Increase>;

} // namespace qv::contract::serialno

namespace qv::contract::docbundle {

// Members that name a host record: its record type, then its id.
using LogOpening = Method<"LogOpening", Status, WholeNumber, Text>;
using LogReleasing = Method<"LogReleasing", Status>;
using LogDeleting = Method<"LogDeleting", Status, WholeNumber, Text>;
using RequestToAddNode = Method<"RequestToAddNode", Status>;
using RequestToDeleteNode = Method<"RequestToDeleteNode", Status>;
using RequestToMoveNode = Method<"RequestToMoveNode", Status>;
using RequestToDelete = Method<"RequestToDelete", Status, WholeNumber, Text>;

using Methods = List<LogOpening, LogReleasing, LogDeleting, RequestToAddNode, RequestToDeleteNode, RequestToMoveNode,
                     RequestToDelete>;

} // namespace qv::contract::docbundle

namespace qv::contract::errorinformation {

using Number = Method<"Number", NumberOrFailure>;
using Source = Method<"Source", TextOrFailure>;
using Description = Method<"Description", TextOrFailure>;

using Methods = List<Number, Source, Description>;

} // namespace qv::contract::errorinformation

namespace qv::contract::personalinformation {

using UID = Method<"UID", NumberOrFailure>;
using LoginName = Method<"LoginName", TextOrFailure>;
using TEAMID = Method<"TEAMID", NumberOrFailure>;
using RolesMask = Method<"RolesMask", NumberOrFailure>;
using ModuleAuthorities = Method<"ModuleAuthorities", NumberOrFailure>;
// Record type, access range, operation; answers a TPermissionStatus value.
using PermissionOn = Method<"PermissionOn", NumberOrFailure, WholeNumber, WholeNumber, WholeNumber>;

using Methods = List<UID, LoginName, TEAMID, RolesMask, ModuleAuthorities, PermissionOn>;

} // namespace qv::contract::personalinformation
