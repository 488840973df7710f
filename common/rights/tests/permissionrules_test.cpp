// The rights-check decision tables, row by row: fixed answers, bit tests against the user's
// word, the Create bit judged on the Self row, and the two kinds of range faults.
#include "permissionrules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qv::observa;
using permissionrules::Decision;
using permissionrules::Fault;

// One question to decide with its expected answer. The type, range and operation are plain
// integers rather than enums, so that rows can ask about values outside the named members, such as
// type -3, range 99 or operation 64.
struct Case {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores; GoogleTest rejects anything else.
    std::string name;
    std::int32_t erType;
    std::int32_t range;
    std::int32_t operation;
    std::int32_t sumAuth;
    Decision expected;
};

// Wraps a verdict that was reached without a fault. psUnknown can be such a verdict, which is why
// the fault is kept beside the status: an ungoverned type and an improper range both carry
// psUnknown and differ only in the fault.
Decision ok(TPermissionStatus s) { return {s, Fault::None}; }
const Decision kImproper{psUnknown, Fault::ImproperRange};
const Decision kNotInTable{psUnknown, Fault::RangeNotInTable};

// The word in each row is chosen to show where the answer comes from. -1 has every bit set, so a
// bit cell would answer psEnabled, and any other verdict must come from a fixed cell. 0 has none,
// so psEnabled there is fixed too. A single bit shows which cell is read: for an account in the
// Team range, opNew is enabled by 0x2 but not by 0x200, because the table reads the Self row's
// Create bit. A new bit cell needs both a row with its bit set and one with only a neighbouring
// bit.
const std::vector<Case> kCases = {
    // Ungoverned types answer Unknown without checking the range.
    {"CorrespondenceIgnoresRange", ertCorrespondence, arUnknown, opSelect, -1, ok(psUnknown)},
    {"ProductPackageUnknown", ertProductPackage, arATS_Self, opSelect, -1, ok(psUnknown)},
    {"CompetitorUnknown", ertCompetitor, 99, opSelect, -1, ok(psUnknown)},
    {"ForecastStatisticUnknown", ertForecastStatistic, arATS_All, opUpdate, -1, ok(psUnknown)},
    {"UnusedTypeFiveUnknown", 5, arATS_Self, opSelect, -1, ok(psUnknown)},
    {"NegativeTypeUnknown", -3, arATS_Self, opSelect, -1, ok(psUnknown)},

    // Accounts and contacts.
    {"AccountSelfSelectSet", ertAccount, arATS_Self, opSelect, 0x1, ok(psEnabled)},
    {"AccountSelfSelectClear", ertAccount, arATS_Self, opSelect, 0x100, ok(psDisabled)},
    {"AccountTeamSelect", ertAccount, arATS_Team, opSelect, 0x100, ok(psEnabled)},
    {"AccountAllSelect", ertContact, arATS_All, opSelect, 0x10000, ok(psEnabled)},
    {"AccountTeamNewUsesSelfCreateBit", ertAccount, arATS_Team, opNew, 0x2, ok(psEnabled)},
    {"AccountTeamNewIgnoresTeamCreateBit", ertAccount, arATS_Team, opNew, 0x200, ok(psDisabled)},
    {"AccountAllUpdate", ertAccount, arATS_All, opUpdate, 0x40000, ok(psEnabled)},
    {"AccountAllUpdateNotSelectBit", ertAccount, arATS_All, opUpdate, 0x10000, ok(psDisabled)},
    {"AccountDeleteUnknown", ertAccount, arATS_Self, opDelete, -1, ok(psUnknown)},
    {"AccountAbandonNoOperation", ertAccount, arATS_Self, opAbandon, -1, ok(psNoOperation)},
    {"AccountLockNoOperation", ertContact, arATS_Team, opLock, -1, ok(psNoOperation)},
    {"AccountOtherOperationNoOperation", ertAccount, arATS_Self, 64, -1, ok(psNoOperation)},

    // Opportunities add a Lock cell.
    {"OpportunityAllLock", ertOpportunity, arATS_All, opLock, 0x200000, ok(psEnabled)},
    {"OpportunityAllLockOtherRowBit", ertOpportunity, arATS_All, opLock, 0x2000, ok(psDisabled)},
    {"OpportunitySelfLock", ertOpportunity, arATS_Self, opLock, 0x20, ok(psEnabled)},

    // Quotations, contracts, proposals: Update tests the Update cell, Abandon its own cell.
    {"QuotationTeamUpdateUsesUpdateBit", ertQuotation, arATS_Team, opUpdate, 0x400, ok(psEnabled)},
    {"QuotationTeamUpdateSelectBitAlone", ertQuotation, arATS_Team, opUpdate, 0x100, ok(psDisabled)},
    {"ContractSelfUpdateSelectBitAlone", ertContract, arATS_Self, opUpdate, 0x1, ok(psDisabled)},
    {"ProposalAllUpdate", ertProposal, arATS_All, opUpdate, 0x40000, ok(psEnabled)},
    {"ProposalAllAbandon", ertProposal, arATS_All, opAbandon, 0x100000, ok(psEnabled)},
    {"ContractTeamAbandonClear", ertContract, arATS_Team, opAbandon, 0x100, ok(psDisabled)},
    {"QuotationLockNoOperation", ertQuotation, arATS_Self, opLock, -1, ok(psNoOperation)},

    // Expenses: the Self row is the requester's own and mostly fixed.
    {"ExpenseSelfDeleteEnabledWithoutBits", ertExpense, arATS_Self, opDelete, 0, ok(psEnabled)},
    {"ExpenseSelfAbandonBit", ertExpense, arATS_Self, opAbandon, 0x10, ok(psEnabled)},
    {"ExpenseSelfOtherUnknown", ertExpense, arATS_Self, 64, 0, ok(psUnknown)},
    {"ExpenseSelfLockNoOperation", ertExpense, arATS_Self, opLock, -1, ok(psNoOperation)},
    {"ExpenseTeamUpdateUnknown", ertExpense, arATS_Team, opUpdate, -1, ok(psUnknown)},
    {"ExpenseTeamOtherNoOperation", ertExpense, arATS_Team, 64, -1, ok(psNoOperation)},
    {"ExpenseAllAbandon", ertExpense, arATS_All, opAbandon, 0x100000, ok(psEnabled)},
    {"ExpenseSelfNewEnabledWithoutBits", ertExpense, arATS_Self, opNew, 0, ok(psEnabled)},
    {"ExpenseTeamNewNoOperation", ertExpense, arATS_Team, opNew, -1, ok(psNoOperation)},
    {"ExpenseAllNewNoOperation", ertExpense, arATS_All, opNew, -1, ok(psNoOperation)},

    // Activities.
    {"ActivitySelfDeleteUnknown", ertActivity, arATAS_Self, opDelete, -1, ok(psUnknown)},
    {"ActivityAssignedUpdateDisabled", ertActivity, arATAS_AssignedTo, opUpdate, -1, ok(psDisabled)},
    {"ActivityAssignedDeleteEnabled", ertActivity, arATAS_AssignedTo, opDelete, 0, ok(psEnabled)},
    {"ActivityTeamSelectBit", ertActivity, arATAS_Team, opSelect, 0x100, ok(psEnabled)},
    {"ActivityAllSelectClear", ertActivity, arATAS_All, opSelect, 0x100, ok(psDisabled)},
    {"ActivityAllNewEnabled", ertActivity, arATAS_All, opNew, 0, ok(psEnabled)},

    // Calendar.
    {"CalendarSharedUpdateDisabled", ertCalendar, arATSS_SharedFrom, opUpdate, -1, ok(psDisabled)},
    {"CalendarTeamNewNoOperation", ertCalendar, arATSS_Team, opNew, -1, ok(psNoOperation)},
    {"CalendarAllSelectBit", ertCalendar, arATSS_All, opSelect, 0x1000, ok(psEnabled)},

    // Products, price lists, account briefs, product costs.
    {"ProductCompetitorSelectEnabled", ertProduct, arOC_Competitor, opSelect, 0, ok(psEnabled)},
    {"ProductOurCompanyDelete", ertProduct, arOC_OurCompany, opDelete, 0x800, ok(psEnabled)},
    {"PriceListCompetitorNoOperation", ertPriceList, arOC_Competitor, opSelect, -1, ok(psNoOperation)},
    {"PriceListOurCompanyAbandon", ertPriceList, arOC_OurCompany, opAbandon, 0x1000, ok(psEnabled)},
    {"PriceListOurCompanyAbandonClear", ertPriceList, arOC_OurCompany, opAbandon, 0x800, ok(psDisabled)},
    {"AccountBriefCompetitorNewDisabled", ertAccountBrief, arOC_Competitor, opNew, -1, ok(psDisabled)},
    {"AccountBriefCompetitorLock", ertAccountBrief, arOC_Competitor, opLock, 0x20, ok(psEnabled)},
    {"AccountBriefOurCompanyLock", ertAccountBrief, arOC_OurCompany, opLock, 0x2000, ok(psEnabled)},
    {"ProductCostOurCompanyNewNoOperation", ertProductCost, arOC_OurCompany, opNew, -1, ok(psNoOperation)},
    {"ProductCostOurCompanyUpdate", ertProductCost, arOC_OurCompany, opUpdate, 0x400, ok(psEnabled)},

    // Personal/public types.
    {"SelfCompanyPublicNewBit", ertEnum_SelfCompany, arPP_Public, opNew, 0x200, ok(psEnabled)},
    {"SelfCompanyPublicNewClear", ertEnum_SelfCompany, arPP_Public, opNew, 0x2, ok(psDisabled)},
    {"TemplatePersonalNoOperation", ertQuotationTemplate, arPP_Personal, opSelect, -1, ok(psNoOperation)},
    {"TemplatePublicSelectEnabled", ertProposalTemplate, arPP_Public, opSelect, 0, ok(psEnabled)},
    {"CategoryPersonalDeleteEnabled", ertCategory, arPP_Personal, opDelete, 0, ok(psEnabled)},
    {"CorrespondenceTemplatePublicDelete", ertCorrespondenceTemplate, arPP_Public, opDelete, 0x800, ok(psEnabled)},

    // Ranges the group does not accept, and ranges outside the row-base table.
    {"ActivityWithSelfTeamAllRange", ertActivity, arATS_Self, opSelect, -1, kImproper},
    {"AccountWithActivityRange", ertAccount, arATAS_Self, opSelect, -1, kImproper},
    {"AccountWithUnknownRange", ertAccount, arUnknown, opSelect, -1, kImproper},
    {"AccountWithNoControlRange", ertAccount, arNoControl, opSelect, -1, kImproper},
    {"AccountWithRangeSeventeen", ertAccount, 17, opSelect, -1, kImproper},
    {"ProductWithPublicRange", ertProduct, arPP_Public, opSelect, -1, kImproper},
    {"AccountWithRangeEighteen", ertAccount, 18, opSelect, -1, kNotInTable},
    {"AccountWithNegativeRange", ertAccount, -1, opSelect, -1, kNotInTable},
};

// Needs no set-up, because decide is a pure function of its arguments; the class only carries the
// Case parameter.
class PermissionRules : public ::testing::TestWithParam<Case> {};

// Runs once for each row of kCases, so a wrong cell fails under its own name and the remaining
// rows are still checked.
TEST_P(PermissionRules, AnswersAsTheTableSays)
{
    const Case& c = GetParam();
    // For a quotation in the Team range with opUpdate and word 0x100, decide finds the Team row,
    // takes its third cell, bit 0x400, and answers psDisabled because 0x100 & 0x400 is 0.
    const Decision d = permissionrules::decide(c.erType, c.range, c.operation, c.sumAuth);
    // Checked for every row, so a case that expects a verdict also fails when decide reports a
    // range fault. EXPECT rather than ASSERT lets the status comparison below still run and report
    // its own mismatch.
    EXPECT_EQ(d.fault, c.expected.fault);
    // With a fault there is no verdict, so the status that comes with it is left out of the
    // comparison; callers have to look at the fault first.
    if (c.expected.ok()) {
        EXPECT_EQ(d.status, c.expected.status);
    }
}

// The lambda replaces GoogleTest's default numbering with the row's name, giving for example
// Table/PermissionRules.AnswersAsTheTableSays/AccountAllUpdate. Rows can then be inserted or
// reordered without renaming the other tests.
INSTANTIATE_TEST_SUITE_P(Table, PermissionRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// Guards the switch in groupOf, since isGoverned is true just when that switch returns a table. A
// type dropped from it would fall to the default and quietly answer psUnknown to every question.
TEST(PermissionRulesGoverned, CoversExactlyTheTypesWithAuthorityRows)
{
    std::vector<int> governed;
    // The loop runs past both ends of the enumeration, 0 to 27, so numbers outside it are shown to
    // be ungoverned as well.
    for (int t = -1; t <= 30; ++t) {
        if (permissionrules::isGoverned(t))
            governed.push_back(t);
    }
    // Ascending like the loop, because vectors compare position by position. 20 and 22 are missing
    // although they lie within the 25 record-type slots, so having a slot does not make a type
    // governed. 5 and 11 are unused numbers, and 26 and 27 lie beyond the slots. Giving another
    // type a table means adding its number here.
    const std::vector<int> expected = {1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 21, 23, 24, 25};
    EXPECT_EQ(governed, expected);
}

} // namespace
