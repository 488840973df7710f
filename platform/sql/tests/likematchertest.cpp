// LIKE patterns of the dialect.
#include "sql/likematcher.h"

#include <gtest/gtest.h>

namespace qv::sql {
namespace {

TEST(LikeMatcher, MatchesTheDialectsPatterns)
{
    struct Case {
        const char* pattern;
        const char* value;
        bool matches;
    };
    // Matching ignores case, also inside sets and for letters such as É. The bracket rows fix the
    // edge rules: [[] is a literal [, a ] right after the opening [ is a member of the set, and a
    // [ that is never closed stands for itself. The two quotes in O''Hara are plain characters
    // here, as the matcher undoes no string quoting.
    const Case cases[] = {
        {"%Paris%", "Old paris town", true},
        {"%Paris%", "Pari", false},
        {"_eta", "Beta", true},
        {"_eta", "eta", false},
        {"[a-c]%", "Bob", true},
        {"[A-C]%", "bob", true},
        {"[^a-c]%", "Bob", false},
        {"[^a-c]%", "dave", true},
        {"[xyz]", "Y", true},
        {"50[%]", "50%", true},
        {"50[%]", "500", false},
        {"%[[]x]", "delta[x]", true},
        {"[]]", "]", true},
        {"a[", "a[", true},
        {"%O''Hara%", "O''Hara", true},
        {"%50%%", "150%", true},
        {"%", "", true},
        {"_", "", false},
        {"%a%b%c", "xxaxxbxxc", true},
        {"%a%b%c", "xxaxxbxxcx", false},
        {"ÉCLAIR%", "éclair au chocolat", true},
        {"名%", "名称", true},
        {"%称", "名称", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LikeMatcher(QString::fromUtf8(c.pattern)).matches(QString::fromUtf8(c.value)), c.matches)
            << c.pattern << " / " << c.value;
}

TEST(LikeMatcher, TakesTheEscapeCharacterLiterally)
{
    // In 10!%% the first percent sign is escaped and literal, the second is still a wildcard. So
    // 10% off matches, while 100 off fails at its third character.
    const LikeMatcher m(QStringLiteral("10!%%"), u'!');
    EXPECT_TRUE(m.matches(QStringLiteral("10% off")));
    EXPECT_FALSE(m.matches(QStringLiteral("100 off")));
    EXPECT_TRUE(LikeMatcher(QStringLiteral("a!_b"), u'!').matches(QStringLiteral("a_b")));
    EXPECT_FALSE(LikeMatcher(QStringLiteral("a!_b"), u'!').matches(QStringLiteral("axb")));
}

TEST(LikeMatcher, HandsOnlyPlainAsciiPatternsToTheDatabase)
{
    EXPECT_TRUE(LikeMatcher::isPlainAscii(QStringLiteral("%abc_%")));
    // The pattern is pure ASCII yet answers false: a bracket set rules it out just as a letter
    // like É does.
    EXPECT_FALSE(LikeMatcher::isPlainAscii(QStringLiteral("[ab]%")));
    EXPECT_FALSE(LikeMatcher::isPlainAscii(QStringLiteral("É%")));
}

TEST(LikeMatcher, StaysFastOnLongValues)
{
    // With no c in the value, a matcher that tried every placement of the four a's would face some
    // 10^15 of them before giving up. No time is measured; such a matcher would simply not finish.
    const QString value = QString(20000, u'a') + u'b';
    EXPECT_FALSE(LikeMatcher(QStringLiteral("%a%a%a%a%c")).matches(value));
    EXPECT_TRUE(LikeMatcher(QStringLiteral("%a%a%a%a%b")).matches(value));
}

} // namespace
} // namespace qv::sql
