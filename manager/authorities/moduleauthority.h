// The module authorities of the authority screens as data: the five bits a module grid shows, the
// state a cell takes from the masks, the click that flips the edited half, which columns an
// administrator may change, and the word a save writes. No widgets; the grid unit and its tests use
// these alone.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace qv::manager::authorities {

// The bits, in the grid's column order.
inline constexpr std::int32_t kRecordHandover = 0x10;
inline constexpr std::int32_t kAuditRuleMng = 0x100;
inline constexpr std::int32_t kSysUserMng = 0x1000000;
inline constexpr std::int32_t kUserRightMng = 0x2000000;
inline constexpr std::int32_t kSysAuthMng = 0x40000000;
// The five together: what a module grid edits.
inline constexpr std::int32_t kModuleGridBits = kRecordHandover | kAuditRuleMng | kSysUserMng | kUserRightMng | kSysAuthMng;

struct ModuleAuthority {
    std::int32_t bit;
    const char* column; // the data source's field
    int text;           // the caption's number in the AdminDesk string table
};

// The five columns in order (index 0 to 4).
[[nodiscard]] std::span<const ModuleAuthority> moduleAuthorityTable();
inline constexpr int kModuleColumns = 5;

// A user's cell: "RoleChecked"/"RoleUnChecked" by the inherited mask, then "UserChecked"/
// "UserUnChecked" by the additional one.
[[nodiscard]] QString userModuleState(std::int32_t inherited, std::int32_t additional, std::int32_t bit);
// A role's cell: "RoleChecked" or "RoleUnChecked".
[[nodiscard]] QString roleModuleState(std::int32_t mask, std::int32_t bit);
// A click: the user half of a user state or the whole of a role state flips; any other text
// (empty included) stays as it is.
[[nodiscard]] QString clickedModuleState(const QString& state);
// Whether a state grants the edited half: a user's additional bit ("...UserChecked") or a role's bit.
[[nodiscard]] bool userHalfChecked(const QString& state);
[[nodiscard]] bool roleChecked(const QString& state);

// What an administrator with these module authorities may change: each column, and the grid.
// 0x40000000 all five; 0x2000000 all but the system authority; otherwise nothing.
struct ModuleEditRights {
    std::array<bool, kModuleColumns> columns{};
    bool grid = false;
};
[[nodiscard]] ModuleEditRights moduleEditRights(std::int32_t administratorModules);

// The word a save writes: the stored word's bits outside the five kept, the five as the cells say.
// A word that held other rights (the recycle bin 0x10000, say) keeps them.
[[nodiscard]] constexpr std::int32_t mergedModuleWord(std::int32_t stored, std::int32_t cellBits)
{
    return (stored & ~kModuleGridBits) | (cellBits & kModuleGridBits);
}

} // namespace qv::manager::authorities
