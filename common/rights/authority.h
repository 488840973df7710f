// The authority encodings that the whole system shares: role masks, the module-authority word with
// its named bits, and the record-authority word (one row of cells per access range, one bit per
// operation). The data server's rights check, the client's copy of it and the authority editor all
// read words through these functions so that a bit means the same thing everywhere.
// Words are signed 32-bit integers as stored; bit arithmetic is done on their unsigned image.
#pragma once

#include "authorityenums.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qv::observa::authority {

// --- roles -------------------------------------------------------------------------------
// A role is one bit of a 31-bit mask; a user holds the bit-or of the masks of his roles.
inline constexpr std::int32_t kMaxRoles = 31;

[[nodiscard]] constexpr bool isMemberOfRole(std::int32_t userRoles, std::int32_t roleMask)
{
    return (static_cast<std::uint32_t>(userRoles) & static_cast<std::uint32_t>(roleMask)) != 0;
}

// --- module authorities ------------------------------------------------------------------
inline constexpr std::int32_t kModuleRecordHandover = 0x10;
inline constexpr std::int32_t kModuleAuditRuleMng = 0x100;
inline constexpr std::int32_t kModuleRecycleBin = 0x10000;
inline constexpr std::int32_t kModuleSysUserMng = 0x1000000;
inline constexpr std::int32_t kModuleUserRightMng = 0x2000000;
inline constexpr std::int32_t kModuleSysAuthMng = 0x40000000;
// Holding any of these makes a user one of the administrators (`MemberOfAdmins`).
inline constexpr std::int32_t kAdminModuleMask = kModuleSysUserMng | kModuleUserRightMng | kModuleSysAuthMng;

// The effective module word: inherited from the roles, or-ed with the user's additional word.
[[nodiscard]] constexpr std::int32_t effectiveModuleAuth(std::int32_t inherited, std::int32_t additional)
{
    return inherited | additional;
}

[[nodiscard]] constexpr bool isMemberOfAdmins(std::int32_t moduleAuth)
{
    return (static_cast<std::uint32_t>(moduleAuth) & static_cast<std::uint32_t>(kAdminModuleMask)) != 0;
}

// --- operations ----------------------------------------------------------------------------
// The place of an operation among Browse, New, Update, Delete, Abandon and Lock (the columns of a
// row of cells); -1 for any other value.
[[nodiscard]] constexpr int operationColumn(std::int32_t operation)
{
    switch (operation) {
    case opSelect: return 0;
    case opNew: return 1;
    case opUpdate: return 2;
    case opDelete: return 3;
    case opAbandon: return 4;
    case opLock: return 5;
    default: return -1;
    }
}

// --- record-authority words ----------------------------------------------------------------
// Row base of each access range 0..16 and of the extra slot 17 (which stands for no range).
inline constexpr std::array<std::int32_t, 18> kRowBase = {
    0x1,     0x1,   0x1,   0x100, 0x10000, // arUnknown, arNoControl, ATS Self/Team/All
    0x1,     0x10,  0x100, 0x1000,         // ATAS Self/AssignedTo/Team/All
    0x1,     0x10,  0x100, 0x1000,         // ATSS Self/SharedFrom/Team/All
    0x1,     0x100,                        // OC Competitor/OurCompany
    0x1,     0x100,                        // PP Personal/Public
    0,                                     // 17: no member
};

// The base of a range, or nothing for a value outside 0..17.
[[nodiscard]] constexpr std::optional<std::int32_t> rowBase(std::int32_t range)
{
    if (range < 0 || range >= static_cast<std::int32_t>(kRowBase.size()))
        return std::nullopt;
    return kRowBase[static_cast<std::size_t>(range)];
}

// The bit of the cell (range, operation); 0 for a range outside the table.
[[nodiscard]] constexpr std::int32_t cellBit(std::int32_t range, std::int32_t operation)
{
    const auto base = rowBase(range);
    return base ? static_cast<std::int32_t>(static_cast<std::uint32_t>(*base) * static_cast<std::uint32_t>(operation)) : 0;
}

// Record-type categories: bits 24..30 of SYSTBLRECTYPE.F_RECBITSMASK.
inline constexpr std::int32_t kCategoryMask = 0x7F000000;
inline constexpr std::int32_t kCellsMask = 0xFFFFFF;
inline constexpr std::int32_t kCategorySelfTeamAll = 0x1000000;
inline constexpr std::int32_t kCategorySelfAssignedTeamAll = 0x2000000;
inline constexpr std::int32_t kCategorySelfSharedTeamAll = 0x4000000;
inline constexpr std::int32_t kCategoryCompetitorOurCompany = 0x8000000;
inline constexpr std::int32_t kCategoryPersonalPublic = 0x10000000;

[[nodiscard]] constexpr std::int32_t categoryOf(std::int32_t bitsMask) { return bitsMask & kCategoryMask; }
[[nodiscard]] constexpr std::int32_t cellsOf(std::int32_t bitsMask) { return bitsMask & kCellsMask; }

// The width of a row's group of bits in a category: 0xFF or 0xF; 0 for an unknown category.
[[nodiscard]] constexpr std::int32_t rowMask(std::int32_t category)
{
    switch (category) {
    case kCategorySelfTeamAll:
    case kCategoryCompetitorOurCompany:
    case kCategoryPersonalPublic:
        return 0xFF;
    case kCategorySelfAssignedTeamAll:
    case kCategorySelfSharedTeamAll:
        return 0xF;
    default:
        return 0;
    }
}

// The access ranges (rows) of a category, in row order; empty for an unknown category.
[[nodiscard]] std::vector<TAccessRange> rangesOf(std::int32_t category);

// A row's bits in a word: the word shifted down to the row's base, cut to the row's width.
[[nodiscard]] constexpr std::int32_t rowBits(std::int32_t word, std::int32_t base, std::int32_t mask)
{
    if (base <= 0)
        return 0;
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(word) / static_cast<std::uint32_t>(base))
                                     & static_cast<std::uint32_t>(mask));
}

// The part of a word that a row's bits make.
[[nodiscard]] constexpr std::int32_t rowWord(std::int32_t bits, std::int32_t base, std::int32_t mask)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(bits) & static_cast<std::uint32_t>(mask))
                                     * static_cast<std::uint32_t>(base));
}

} // namespace qv::observa::authority
