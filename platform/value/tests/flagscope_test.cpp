#include "flagscope.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv {
namespace {

// The flag as a scope that leaves by an exception sees it, and after.
bool flagInsideThrowingScope(bool& flag)
{
    bool inside = false;
    try {
        const FlagScope scope(flag);
        inside = flag;
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    return inside;
}

TEST(FlagScopeTest, SetWhileTheScopeRunsAndClearOnEveryWayOut)
{
    struct Case {
        const char* name;
        bool before;
    };
    for (const Case c : {Case{"clear before", false}, Case{"already set before", true}}) {
        SCOPED_TRACE(c.name);
        bool flag = c.before;
        {
            const FlagScope scope(flag);
            EXPECT_TRUE(flag);
        }
        // Cleared, not put back: a set flag is clear after the scope too.
        EXPECT_FALSE(flag);

        flag = c.before;
        EXPECT_TRUE(flagInsideThrowingScope(flag));
        EXPECT_FALSE(flag);
    }
}

TEST(FlagScopeTest, AnInnerScopeClearsTheFlagOfAnOuterOne)
{
    bool flag = false;
    const FlagScope outer(flag);
    {
        const FlagScope inner(flag);
        EXPECT_TRUE(flag);
    }
    EXPECT_FALSE(flag);
}

} // namespace
} // namespace qv
