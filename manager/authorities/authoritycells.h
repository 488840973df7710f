// What a cell of a record authority grid shows: a state name, which is also the key of the picture
// the grid draws. Where the cell's operation applies to its row the state comes from the row's bits
// (the inherited and additional halves on the user screen, the role's bits on the role screen);
// elsewhere, and in every Audit cell, a fixed state by record type, scope and operation.
#pragma once

#include <QString>

#include <cstdint>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::manager::authorities {

// The scopes of the record grid: the list it shows.
inline constexpr std::int32_t kScopeAll = 1;
inline constexpr std::int32_t kScopeTeam = 2;
inline constexpr std::int32_t kScopeMyself = 3;
// The operation argument of the Audit column, which stands for no bit.
inline constexpr std::int32_t kAuditColumn = -1;

// The state names.
inline constexpr const char* kRoleCheckedUserChecked = "RoleCheckedUserChecked";
inline constexpr const char* kRoleCheckedUserUnChecked = "RoleCheckedUserUnChecked";
inline constexpr const char* kRoleUnCheckedUserChecked = "RoleUnCheckedUserChecked";
inline constexpr const char* kRoleUnCheckedUserUnChecked = "RoleUnCheckedUserUnChecked";
inline constexpr const char* kRoleChecked = "RoleChecked";
inline constexpr const char* kRoleUnChecked = "RoleUnChecked";
inline constexpr const char* kNoOperation = "psNoOperation";
inline constexpr const char* kUnknown = "psUnknown";
inline constexpr const char* kEnable = "psEnable";
inline constexpr const char* kDisable = "psDisable";

// The fixed state of a cell whose operation does not apply to its row (or of the Audit column);
// empty where the table names none.
[[nodiscard]] QString fixedCellState(std::int32_t recordType, std::int32_t scope, std::int32_t operation);

[[nodiscard]] QString GetUserAAuthCellState(std::int32_t recordType, std::int32_t scope, std::int32_t operation,
                                            std::int32_t applicableBits, std::int32_t inheritedBits,
                                            std::int32_t additionalBits);
[[nodiscard]] QString GetRoleAAuthCellState(std::int32_t recordType, std::int32_t scope, std::int32_t operation,
                                            std::int32_t applicableBits, std::int32_t roleBits);

// True for the states that show the operation as allowed.
[[nodiscard]] bool isGrantedState(const QString& state);

// The fourteen fields of a record grid's data source, in their order.
void DefineRecordAuthorityColumns(datasource::ClsRecordset& rs);

} // namespace qv::manager::authorities
