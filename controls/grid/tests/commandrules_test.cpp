#include "gridcommandrules.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::grid;
using qv::datasource::Enum_EditStatus;

constexpr CommandState K = CommandState::Kept;
constexpr CommandState I = CommandState::On;
constexpr CommandState O = CommandState::Off;

struct RuleCase {
    const char* name;
    Enum_EditStatus status;
    qint32 rows;
    EditRights rights;
    bool locked;
    CommandStates expected; // New Delete Copy Cancel Columns Sort Jump UserStyle0 UserOther
};

const EditRights kAll{};
const EditRights kNoDelete{true, true, false, true, true};
const EditRights kNone{false, false, false, false, true};
const EditRights kNoSort{true, true, true, true, false};

class EditStatusRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(EditStatusRuleTest, GivesEachCommandItsState)
{
    const RuleCase& c = GetParam();
    EXPECT_EQ(editStatusRule(c.status, c.rows, c.rights, c.locked), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditStatusRuleTest,
    ::testing::Values(
        RuleCase{"DefaultWithRows", Enum_EditStatus::E_Default, 2, kAll, false, {I, I, I, I, I, I, I, I, I}},
        RuleCase{"DefaultWithoutRows", Enum_EditStatus::E_Default, 0, kAll, false, {I, O, O, I, I, I, I, I, I}},
        RuleCase{"ModifyWithoutDeleteRight", Enum_EditStatus::E_Modify, 2, kNoDelete, false, {I, O, I, I, I, I, I, I, I}},
        RuleCase{"DeleteWithoutSortOrder", Enum_EditStatus::E_Delete, 2, kNoSort, false, {I, I, I, I, I, O, I, I, I}},
        // A new row may always be taken out again, with or without the delete right.
        RuleCase{"AddNewWithoutDeleteRight", Enum_EditStatus::E_AddNew, 2, kNoDelete, false, {I, I, I, I, I, I, I, I, I}},
        RuleCase{"CopyWithoutRows", Enum_EditStatus::E_Copy, 0, kAll, false, {I, O, O, I, I, I, I, I, I}},
        // Query mode: the caption bar's user commands stay usable.
        RuleCase{"QueryUnlocked", Enum_EditStatus::E_Query, 2, kAll, false, {O, O, O, O, O, O, O, I, O}},
        RuleCase{"QueryLocked", Enum_EditStatus::E_Query, 2, kAll, true, {O, O, O, O, O, O, O, O, O}},
        RuleCase{"Nothing", Enum_EditStatus::E_Nothing, 0, kAll, false, {O, O, O, O, I, O, O, I, O}},
        // The statuses with a pending deletion change only Delete and Copy.
        RuleCase{"ModifyDelete", Enum_EditStatus::E_ModifyDelete, 2, kNoDelete, false, {K, O, I, K, K, K, K, I, K}},
        RuleCase{"AddNewDelete", Enum_EditStatus::E_AddNewDelete, 2, kAll, false, {K, I, I, K, K, K, K, I, K}},
        RuleCase{"CopyDeleteWithoutRows", Enum_EditStatus::E_CopyDelete, 0, kAll, false, {K, O, O, K, K, K, K, I, K}},
        // Without any edit right Cancel is off in every status.
        RuleCase{"NoRightsDefault", Enum_EditStatus::E_Default, 2, kNone, false, {O, O, O, O, I, I, I, I, I}},
        RuleCase{"NoRightsAddNew", Enum_EditStatus::E_AddNew, 2, kNone, false, {O, I, O, O, I, I, I, I, I}},
        RuleCase{"NoRightsModifyDelete", Enum_EditStatus::E_ModifyDelete, 2, kNone, false, {K, O, O, O, K, K, K, I, K}},
        // A locked data source leaves only the user commands of the other styles.
        RuleCase{"LockedDefault", Enum_EditStatus::E_Default, 2, kAll, true, {O, O, O, O, I, I, I, O, I}},
        RuleCase{"LockedModifyDelete", Enum_EditStatus::E_ModifyDelete, 2, kAll, true, {O, O, O, O, K, K, K, O, K}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MultiSelectionRuleTest, TurnsTheRecordCommandsOffAndCancelOnlyWithRowsAndTheModifyRight)
{
    const CommandStates withRows = multiSelectionRule(3, kAll);
    EXPECT_EQ(withRows, (CommandStates{O, O, O, O, K, K, K, K, K}));
    EXPECT_EQ(multiSelectionRule(0, kAll).Cancel, K);
    EXPECT_EQ(multiSelectionRule(3, EditRights{true, true, true, false, true}).Cancel, K);
}

} // namespace
