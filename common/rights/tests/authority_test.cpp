// Authority encodings: row bases, cells, splitting words into rows and composing them back.
#include "authority.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::observa;
namespace au = qv::observa::authority;

// The two failing kinds must stay apart: 17 is the last index and holds base 0, while 18 and -1
// give no value at all. Comparing with 0 would fail on a missing value, so that line also proves
// 17 is inside the table.
TEST(Authority, RowBaseTableAndItsBounds)
{
    EXPECT_EQ(au::rowBase(arUnknown), 0x1);
    EXPECT_EQ(au::rowBase(arATS_Team), 0x100);
    EXPECT_EQ(au::rowBase(arATS_All), 0x10000);
    EXPECT_EQ(au::rowBase(arATAS_AssignedTo), 0x10);
    EXPECT_EQ(au::rowBase(arATSS_All), 0x1000);
    EXPECT_EQ(au::rowBase(arPP_Public), 0x100);
    EXPECT_EQ(au::rowBase(17), 0);
    EXPECT_FALSE(au::rowBase(18).has_value());
    EXPECT_FALSE(au::rowBase(-1).has_value());
}

TEST(Authority, CellIsBaseTimesOperation)
{
    // Base 0x10000 times operation 32 gives 0x200000.
    EXPECT_EQ(au::cellBit(arATS_All, opLock), 0x200000);
    EXPECT_EQ(au::cellBit(arOC_OurCompany, opNew), 0x200);
    // A range without a row gives 0, a mask that matches no word.
    EXPECT_EQ(au::cellBit(99, opNew), 0);
}

TEST(Authority, CategoryAndCellsOfAMask)
{
    EXPECT_EQ(au::categoryOf(0x2000018), au::kCategorySelfAssignedTeamAll);
    EXPECT_EQ(au::cellsOf(0x2000018), 0x18);
    // Four rows of four bits start at 0x1, 0x10, 0x100 and 0x1000, so a wider mask would read into
    // the next row.
    EXPECT_EQ(au::rowMask(au::kCategorySelfSharedTeamAll), 0xF);
    EXPECT_EQ(au::rowMask(au::kCategoryPersonalPublic), 0xFF);
    EXPECT_EQ(au::rowMask(0x20000000), 0);
    EXPECT_EQ(au::rangesOf(au::kCategoryCompetitorOurCompany),
              (std::vector<TAccessRange>{arOC_Competitor, arOC_OurCompany}));
    EXPECT_TRUE(au::rangesOf(0).empty());
}

TEST(Authority, SplitsFourBitRowsWithoutBleeding)
{
    // Applicable cells 0x18: Self gets Delete, AssignedTo gets Select.
    EXPECT_EQ(au::rowBits(0x18, 0x1, 0xF), 0x8);
    EXPECT_EQ(au::rowBits(0x18, 0x10, 0xF), 0x1);
    // 0xF belongs to Self only; 0x1F gives AssignedTo its Select bit.
    EXPECT_EQ(au::rowBits(0xF, 0x10, 0xF), 0);
    EXPECT_EQ(au::rowBits(0x1F, 0x10, 0xF), 0x1);
    // Bits 24..31 belong to no row, also when the word is negative.
    EXPECT_EQ(au::rowBits(0x1000000, 0x10000, 0xFF), 0);
    // The cast makes the word negative, so sign bits brought in by a right shift must be masked
    // off as well.
    EXPECT_EQ(au::rowBits(static_cast<std::int32_t>(0xFF000000u), 0x10000, 0xFF), 0);
}

TEST(Authority, ComposingRowsGivesTheWordBack)
{
    // The rows are 0x17 for Self, 0x23 for Team and 0x25 for All. Bits 24 to 31 must be clear
    // here, since no row would carry them back.
    const std::int32_t word = 0x00252317;
    std::int32_t rebuilt = 0;
    for (TAccessRange r : au::rangesOf(au::kCategorySelfTeamAll)) {
        const std::int32_t base = *au::rowBase(r);
        rebuilt |= au::rowWord(au::rowBits(word, base, 0xFF), base, 0xFF);
    }
    EXPECT_EQ(rebuilt, word);
}

TEST(Authority, AdministratorsAndRoles)
{
    EXPECT_TRUE(au::isMemberOfAdmins(au::kModuleSysUserMng));
    EXPECT_TRUE(au::isMemberOfAdmins(au::kModuleSysAuthMng | 0x10));
    EXPECT_FALSE(au::isMemberOfAdmins(au::kModuleRecycleBin | au::kModuleAuditRuleMng | au::kModuleRecordHandover));
    EXPECT_EQ(au::effectiveModuleAuth(0x10, 0x100), 0x110);
    // 0x5 is 0x4 plus 0x1, so role bit 0x2 is absent.
    EXPECT_TRUE(au::isMemberOfRole(0x5, 0x4));
    EXPECT_FALSE(au::isMemberOfRole(0x5, 0x2));
}

} // namespace
