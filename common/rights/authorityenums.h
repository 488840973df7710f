// The enumerations of the rights check: record types, access ranges, operations and verdicts.
// Their numeric values cross the data server's interface and are stored in the authority tables,
// so they are fixed: plain 32-bit enums (not enum class) because callers pass and receive the raw
// numbers, including values outside the named members.
#pragma once

#include <cstdint>

namespace qv::observa {

// Record types; 5 and 11 are unused numbers. Slots 1 to 25 have dictionary and authority rows.
enum TEntityRecordTypeID : std::int32_t {
    ertUnknown = 0,
    ertAccount = 1,
    ertContact = 2,
    ertOpportunity = 3,
    ertActivity = 4,
    ertCalendar = 6,
    ertProduct = 7,
    ertPriceList = 8,
    ertPredefinedTerm = 9,
    ertAccountBrief = 10,
    ertQuotation = 12,
    ertContract = 13,
    ertProposal = 14,
    ertCorrespondenceTemplate = 15,
    ertExpense = 16,
    ertEnum_SelfCompany = 17,
    ertSalesMethod = 18,
    ertCategory = 19,
    ertCorrespondence = 20,
    ertProductCost = 21,
    ertForecastStatistic = 22,
    ertQuotationTemplate = 23,
    ertContractTemplate = 24,
    ertProposalTemplate = 25,
    ertProductPackage = 26,
    ertCompetitor = 27,
};

// The number of record-type slots in the dictionary and in a user's record authorities.
inline constexpr std::int32_t kRecordTypeSlots = 25;

enum TAccessRange : std::int32_t {
    arUnknown = 0,
    arNoControl = 1,
    arATS_Self = 2,
    arATS_Team = 3,
    arATS_All = 4,
    arATAS_Self = 5,
    arATAS_AssignedTo = 6,
    arATAS_Team = 7,
    arATAS_All = 8,
    arATSS_Self = 9,
    arATSS_SharedFrom = 10,
    arATSS_Team = 11,
    arATSS_All = 12,
    arOC_Competitor = 13,
    arOC_OurCompany = 14,
    arPP_Personal = 15,
    arPP_Public = 16,
};

// One bit per operation; the same bits are the columns of a row of an authority word.
enum TOperation : std::int32_t {
    opSelect = 1,
    opNew = 2,
    opUpdate = 4,
    opDelete = 8,
    opAbandon = 16,
    opLock = 32,
};

enum TPermissionStatus : std::int32_t {
    psUnknown = 0,     // the type or operation is not governed by record authorities
    psNoOperation = 1, // the operation does not exist for this type and range
    psDisabled = 2,
    psEnabled = 3,
};

} // namespace qv::observa
