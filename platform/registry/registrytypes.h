// Numbers shared by the registry store and everything that reads or writes it: the predefined roots,
// the access bits of an open key, the value types and the result codes the store answers.
// They keep the numbers that stored settings and their callers already use, so a stored value
// type or a reported result code needs no translation anywhere.
#pragma once

#include <QtGlobal>

namespace qv::registry {

// The predefined roots. Each lives in a file of its own (see RegistryStore).
namespace root {
inline constexpr qint32 ClassesRoot = qint32(0x80000000u);
inline constexpr qint32 CurrentUser = qint32(0x80000001u);
inline constexpr qint32 LocalMachine = qint32(0x80000002u);
} // namespace root

// Access bits of an open key and the usual combinations of them.
namespace access {
inline constexpr qint32 QueryValue = 0x0001;
inline constexpr qint32 SetValue = 0x0002;
inline constexpr qint32 CreateSubKey = 0x0004;
inline constexpr qint32 EnumerateSubKeys = 0x0008;
inline constexpr qint32 Notify = 0x0010;
inline constexpr qint32 Read = 0x20019;
inline constexpr qint32 Write = 0x20006;
inline constexpr qint32 AllAccess = 0xF003F;
// Bits that need a store the caller may write to.
inline constexpr qint32 WritingBits = SetValue | CreateSubKey | 0x0020 /* create link */ | 0x10000 /* delete */
    | 0x40000 /* write DAC */ | 0x80000 /* write owner */;
} // namespace access

// Value types as stored.
namespace type {
inline constexpr qint32 None = 0;
inline constexpr qint32 Text = 1;
inline constexpr qint32 ExpandText = 2;
inline constexpr qint32 Binary = 3;
inline constexpr qint32 Number = 4;          // 32 bits, low byte first
inline constexpr qint32 NumberBigEndian = 5; // 32 bits, high byte first
inline constexpr qint32 Link = 6;
inline constexpr qint32 MultiText = 7;       // texts separated by zero characters, two zeros at the end
} // namespace type

// Result codes of store operations (0 is success).
namespace code {
inline constexpr qint32 Success = 0;
inline constexpr qint32 FileNotFound = 2;     // no such key or value
inline constexpr qint32 AccessDenied = 5;     // missing right, store not writable, key with subkeys
inline constexpr qint32 InvalidHandle = 6;    // unknown root
inline constexpr qint32 LockViolation = 33;   // the store stayed locked by another writer too long
inline constexpr qint32 InvalidParameter = 87;
inline constexpr qint32 AlreadyExists = 183;
inline constexpr qint32 MoreData = 234;       // a name or data does not fit the caller's buffer
inline constexpr qint32 NoMoreItems = 259;
inline constexpr qint32 CantRead = 1012;
inline constexpr qint32 CantWrite = 1013;
inline constexpr qint32 Corrupt = 1015;       // the store file cannot be understood; it is never overwritten
inline constexpr qint32 KeyDeleted = 1018;    // the open key no longer exists
} // namespace code

// Longest key name (one level of a path) and longest value name, in characters.
inline constexpr int MaxKeyNameLength = 255;
inline constexpr int MaxValueNameLength = 16383;

} // namespace qv::registry
