// The decision tables, one per group of record types. Each row names an access range and the
// answer for each operation; "other" answers operation values outside TOperation.
// Quotations, contracts and proposals test their Update cell (row base x 4) like every other
// type with a Self/Team/All layout, so the Update right is the one the authority editor grants.
#include "permissionrules.h"

#include "authority.h"

#include <array>
#include <span>

namespace qv::observa::permissionrules {
namespace {

enum class Kind { Bit, Enabled, Disabled, Unknown, None };

struct Cell {
    Kind kind;
    std::int32_t bit;
};

constexpr Cell B(std::int32_t bit) { return {Kind::Bit, bit}; }
constexpr Cell E{Kind::Enabled, 0};
constexpr Cell D{Kind::Disabled, 0};
constexpr Cell U{Kind::Unknown, 0};
constexpr Cell N{Kind::None, 0};

// Cells in the order opSelect, opNew, opUpdate, opDelete, opAbandon, opLock.
struct Row {
    std::int32_t range;
    std::array<Cell, 6> ops;
    Cell other;
};

constexpr Row kAccountContact[] = {
    {arATS_Self, {B(0x1), B(0x2), B(0x4), U, N, N}, N},
    {arATS_Team, {B(0x100), B(0x2), B(0x400), U, N, N}, N},
    {arATS_All, {B(0x10000), B(0x2), B(0x40000), U, N, N}, N},
};

constexpr Row kOpportunity[] = {
    {arATS_Self, {B(0x1), B(0x2), B(0x4), U, N, B(0x20)}, N},
    {arATS_Team, {B(0x100), B(0x2), B(0x400), U, N, B(0x2000)}, N},
    {arATS_All, {B(0x10000), B(0x2), B(0x40000), U, N, B(0x200000)}, N},
};

constexpr Row kQuotationContractProposal[] = {
    {arATS_Self, {B(0x1), B(0x2), B(0x4), U, B(0x10), N}, N},
    {arATS_Team, {B(0x100), B(0x2), B(0x400), U, B(0x1000), N}, N},
    {arATS_All, {B(0x10000), B(0x2), B(0x40000), U, B(0x100000), N}, N},
};

// A new expense report is always the user's own, made in his own list: the Team and All lists make
// none (the system manager shows their Create cells as no operation, and the Myself row's as always).
constexpr Row kExpense[] = {
    {arATS_Self, {E, E, E, E, B(0x10), N}, U},
    {arATS_Team, {B(0x100), N, U, U, B(0x1000), N}, N},
    {arATS_All, {B(0x10000), N, U, U, B(0x100000), N}, N},
};

constexpr Row kActivity[] = {
    {arATAS_Self, {E, E, E, U, N, N}, N},
    {arATAS_AssignedTo, {E, E, D, E, N, N}, N},
    {arATAS_Team, {B(0x100), E, U, U, N, N}, N},
    {arATAS_All, {B(0x1000), E, U, U, N, N}, N},
};

constexpr Row kCalendar[] = {
    {arATSS_Self, {E, E, E, U, N, N}, N},
    {arATSS_SharedFrom, {E, E, D, U, N, N}, N},
    {arATSS_Team, {B(0x100), N, N, N, N, N}, N},
    {arATSS_All, {B(0x1000), N, N, N, N, N}, N},
};

constexpr Row kProduct[] = {
    {arOC_Competitor, {E, B(0x2), B(0x4), B(0x8), N, N}, N},
    {arOC_OurCompany, {E, B(0x200), B(0x400), B(0x800), N, N}, N},
};

constexpr Row kPriceList[] = {
    {arOC_Competitor, {N, N, N, N, N, N}, N},
    {arOC_OurCompany, {B(0x100), B(0x200), B(0x400), B(0x800), B(0x1000), N}, N},
};

constexpr Row kAccountBrief[] = {
    {arOC_Competitor, {E, D, B(0x4), D, N, B(0x20)}, N},
    {arOC_OurCompany, {E, B(0x200), B(0x400), B(0x800), N, B(0x2000)}, N},
};

constexpr Row kProductCost[] = {
    {arOC_Competitor, {N, N, N, N, N, N}, N},
    {arOC_OurCompany, {B(0x100), N, B(0x400), N, N, N}, N},
};

constexpr Row kPublicTemplates[] = {
    {arPP_Personal, {N, N, N, N, N, N}, N},
    {arPP_Public, {E, B(0x200), B(0x400), B(0x800), N, N}, N},
};

constexpr Row kPersonalAndPublic[] = {
    {arPP_Personal, {E, E, E, E, N, N}, N},
    {arPP_Public, {E, B(0x200), B(0x400), B(0x800), N, N}, N},
};

std::span<const Row> groupOf(std::int32_t erType)
{
    switch (erType) {
    case ertAccount:
    case ertContact:
        return kAccountContact;
    case ertOpportunity:
        return kOpportunity;
    case ertQuotation:
    case ertContract:
    case ertProposal:
        return kQuotationContractProposal;
    case ertExpense:
        return kExpense;
    case ertActivity:
        return kActivity;
    case ertCalendar:
        return kCalendar;
    case ertProduct:
        return kProduct;
    case ertPriceList:
        return kPriceList;
    case ertAccountBrief:
        return kAccountBrief;
    case ertProductCost:
        return kProductCost;
    case ertPredefinedTerm:
    case ertEnum_SelfCompany:
    case ertSalesMethod:
    case ertQuotationTemplate:
    case ertContractTemplate:
    case ertProposalTemplate:
        return kPublicTemplates;
    case ertCorrespondenceTemplate:
    case ertCategory:
        return kPersonalAndPublic;
    default:
        return {};
    }
}

TPermissionStatus answer(const Cell& cell, std::int32_t sumAuth)
{
    switch (cell.kind) {
    case Kind::Bit: return (sumAuth & cell.bit) != 0 ? psEnabled : psDisabled;
    case Kind::Enabled: return psEnabled;
    case Kind::Disabled: return psDisabled;
    case Kind::Unknown: return psUnknown;
    case Kind::None: return psNoOperation;
    }
    return psNoOperation;
}

} // namespace

bool isGoverned(std::int32_t erType)
{
    return !groupOf(erType).empty();
}

Decision decide(std::int32_t erType, std::int32_t range, std::int32_t operation, std::int32_t sumAuth)
{
    const auto group = groupOf(erType);
    if (group.empty())
        return {psUnknown, Fault::None};
    if (range < 0 || range > 17)
        return {psUnknown, Fault::RangeNotInTable};
    for (const Row& row : group) {
        if (row.range != range)
            continue;
        const int index = authority::operationColumn(operation);
        return {answer(index < 0 ? row.other : row.ops[static_cast<std::size_t>(index)], sumAuth), Fault::None};
    }
    return {psUnknown, Fault::ImproperRange};
}

} // namespace qv::observa::permissionrules
