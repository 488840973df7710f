// The fixed states are a table of rows (record types, scopes) by operation columns, read in order;
// the first row naming the type and scope decides.
#include "authoritycells.h"

#include "clsfields.h"
#include "clsrecordset.h"

#include "authority.h"
#include "authorityenums.h"

#include <array>
#include <initializer_list>

namespace qv::manager::authorities {
namespace {

using namespace qv::observa;

enum class Fixed : char { None, N, U, E, D };

// A row matches when its types hold the record type and its scopes hold the scope. The lists point
// at arrays they do not own, which here live as long as kFixedStates.
struct FixedRow {
    std::initializer_list<std::int32_t> types;
    std::initializer_list<std::int32_t> scopes;
    // Browse, AddNew, Update, Delete, Abandon, Lock.
    std::array<Fixed, 6> states;
};

constexpr Fixed _ = Fixed::None;
constexpr Fixed N = Fixed::N;
constexpr Fixed U = Fixed::U;
constexpr Fixed E = Fixed::E;
constexpr Fixed D = Fixed::D;

// For ertActivity under kScopeMyself, column 3 (Delete) holds U, so the cell gets kUnknown.
// ertAccountBrief is listed for kScopeAll alone, so under kScopeTeam it meets no row and its state
// is empty.
const FixedRow kFixedStates[] = {
    {{ertAccount, ertContact, ertOpportunity}, {kScopeAll, kScopeTeam}, {_, N, _, U, N, N}},
    {{ertAccount, ertContact, ertOpportunity}, {kScopeMyself}, {_, _, _, U, N, N}},
    {{ertActivity}, {kScopeAll, kScopeTeam}, {_, N, U, U, N, N}},
    {{ertActivity}, {kScopeMyself}, {E, E, E, U, N, N}},
    {{ertCalendar}, {kScopeAll, kScopeTeam}, {_, N, N, N, N, N}},
    {{ertCalendar}, {kScopeMyself}, {E, E, E, U, N, N}},
    {{ertAccountBrief}, {kScopeAll}, {E, N, N, N, N, N}},
    {{ertCorrespondenceTemplate, ertEnum_SelfCompany, ertSalesMethod, ertCategory}, {kScopeAll}, {E, _, _, _, N, N}},
    {{ertExpense}, {kScopeAll, kScopeTeam}, {_, N, U, U, _, N}},
    {{ertExpense}, {kScopeMyself}, {E, E, E, E, D, N}},
};

bool contains(std::initializer_list<std::int32_t> values, std::int32_t value)
{
    for (std::int32_t v : values)
        if (v == value)
            return true;
    return false;
}

// None leaves the switch and gives a null string, unlike N, which has a name; fixedCellState
// answers the same for a type and scope in no row.
QString nameOf(Fixed state)
{
    switch (state) {
    case Fixed::N: return QString::fromLatin1(kNoOperation);
    case Fixed::U: return QString::fromLatin1(kUnknown);
    case Fixed::E: return QString::fromLatin1(kEnable);
    case Fixed::D: return QString::fromLatin1(kDisable);
    case Fixed::None: break;
    }
    return {};
}

// The test above 0 keeps negative values out: kAuditColumn is -1, with every bit set, and would
// otherwise match any non-zero applicableBits.
bool applies(std::int32_t operation, std::int32_t applicableBits)
{
    return operation > 0 && (applicableBits & operation) != 0;
}

} // namespace

QString fixedCellState(std::int32_t recordType, std::int32_t scope, std::int32_t operation)
{
    // Audit is settled first because it has no column in the table; the scope plays no part, only
    // the record type.
    if (operation == kAuditColumn) {
        const bool audited = recordType == ertPriceList || recordType == ertQuotation || recordType == ertContract
            || recordType == ertProposal || recordType == ertExpense;
        return QString::fromLatin1(audited ? kUnknown : kNoOperation);
    }
    const int col = authority::operationColumn(operation);
    // A negative column has to leave here: cast to size_t it would index far beyond the six
    // states.
    if (col < 0)
        return {};
    for (const FixedRow& row : kFixedStates)
        if (contains(row.types, recordType) && contains(row.scopes, scope))
            return nameOf(row.states[static_cast<std::size_t>(col)]);
    return {};
}

// With operation 4, applicableBits 7, inheritedBits 4 and additionalBits 0 the answer is
// kRoleCheckedUserUnChecked. With applicableBits 3 the two halves are not looked at and the fixed
// state is given.
QString GetUserAAuthCellState(std::int32_t recordType, std::int32_t scope, std::int32_t operation,
                              std::int32_t applicableBits, std::int32_t inheritedBits, std::int32_t additionalBits)
{
    if (operation == kAuditColumn || !applies(operation, applicableBits))
        return fixedCellState(recordType, scope, operation);
    const bool role = (inheritedBits & operation) != 0;
    const bool user = (additionalBits & operation) != 0;
    if (role)
        return QString::fromLatin1(user ? kRoleCheckedUserChecked : kRoleCheckedUserUnChecked);
    return QString::fromLatin1(user ? kRoleUnCheckedUserChecked : kRoleUnCheckedUserUnChecked);
}

QString GetRoleAAuthCellState(std::int32_t recordType, std::int32_t scope, std::int32_t operation,
                              std::int32_t applicableBits, std::int32_t roleBits)
{
    if (operation == kAuditColumn || !applies(operation, applicableBits))
        return fixedCellState(recordType, scope, operation);
    return QString::fromLatin1((roleBits & operation) != 0 ? kRoleChecked : kRoleUnChecked);
}

// Either half is enough on the user screen. kUnknown, kNoOperation, kDisable and the empty name
// count as not granted.
bool isGrantedState(const QString& state)
{
    return state == QLatin1String(kRoleCheckedUserChecked) || state == QLatin1String(kRoleCheckedUserUnChecked)
        || state == QLatin1String(kRoleUnCheckedUserChecked) || state == QLatin1String(kRoleChecked)
        || state == QLatin1String(kEnable);
}

void DefineRecordAuthorityColumns(datasource::ClsRecordset& rs)
{
    using datasource::Enum_FieldType;
    // A name for which Add gives no field is skipped without a report, and the fields after it are
    // still added.
    const auto add = [&](const char* name, Enum_FieldType type, bool editable) {
        datasource::ClsFields* field = rs.Add(QString::fromLatin1(name));
        if (!field)
            return;
        field->FieldType = type;
        field->Edit = editable;
    };
    // The operation fields run from Lock to Browse, the reverse of the columns in kFixedStates,
    // and Audit stands among them, so a field's position is no index into that table. Only these
    // seven are editable.
    add("F_RecordType", Enum_FieldType::F_Text, false);
    for (const char* name : {"F_Lock", "F_Audit", "F_Abandon", "F_Delete", "F_Update", "F_AddNew", "F_Browse"})
        add(name, Enum_FieldType::F_MultiMode, true);
    for (const char* name : {"F_RECTYPEIDX", "F_RECTYPEROWS", "RecAuthArrayID1", "RecAuthArrayID2", "RecAuthArrayID3",
                             "RecAuthArrayID4"})
        add(name, Enum_FieldType::F_Numeral, false);
}

} // namespace qv::manager::authorities
