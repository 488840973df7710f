// The repeat rule: the step of each code, month steps counted from the first occurrence, the last
// repeat day counted whole, the period half-open, codes without a step, and long series.
#include "repeatrule.h"

#include <gtest/gtest.h>

namespace qv::repeatrule {
namespace {

// Gives the expected dates a type, since a bare braced list cannot be an argument of EXPECT_EQ;
// the parentheses also keep its commas from splitting the macro's arguments.
QList<QDate> days(std::initializer_list<QDate> list)
{
    return QList<QDate>(list);
}

// Codes 4 and 5 are not tried here; the period test below covers their steps.
TEST(RepeatRule, KnowsTheSixCodesAndNoOther)
{
    struct Case {
        const char* name;
        Variant code;
        std::optional<qint32> expected;
    };
    // Every stored form goes through toLong, so 3 as a text and 6 as a Double select the same
    // rules as the plain numbers. Zero, seven and nine convert but match no case of the switch.
    const Case cases[] = {
        {"daily", Variant::fromInteger(1), 1},
        {"weekly as a Long", Variant::fromLong(2), 2},
        {"monthly as a text", Variant::fromString(QStringLiteral("3")), 3},
        {"yearly as a Double", Variant::fromDouble(6), 6},
        {"zero", Variant::fromInteger(0), std::nullopt},
        {"seven", Variant::fromInteger(7), std::nullopt},
        {"nine", Variant::fromInteger(9), std::nullopt},
        {"Null", Variant::null(), std::nullopt},
        {"Empty", Variant(), std::nullopt},
        {"blank text", Variant::fromString(QStringLiteral("  ")), std::nullopt},
        {"word", Variant::fromString(QStringLiteral("weekly")), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<RepeatRule> rule = RepeatRule::fromCode(c.code);
        // Comparing presence first makes it valid to read the expected code below whenever a rule
        // exists.
        ASSERT_EQ(rule.has_value(), c.expected.has_value()) << c.name;
        if (rule) {
            EXPECT_EQ(rule->code(), *c.expected) << c.name;
        }
    }
}

TEST(RepeatRule, ListsTheOccurrencesOfAPeriod)
{
    struct Case {
        const char* name;
        qint32 code;
        QDate first, last, begin, end;
        QList<QDate> expected;
    };
    // The weekly row shows the jump: 32 days from 1 May to 2 June give n = 4, which is 29 May and
    // is skipped; n = 5 is 5 June, listed because the last day counts; n = 6 is past the end. In
    // the quarterly row 74 months give n = 73 / 3 = 24, 30 November 2025, again skipped, and n =
    // 25 is 28 February 2026.
    const Case cases[] = {
        {"monthly from 31 January comes back to the 31st", 3, QDate(2003, 1, 31), QDate(2003, 12, 31),
         QDate(2003, 1, 1), QDate(2003, 5, 1),
         days({QDate(2003, 1, 31), QDate(2003, 2, 28), QDate(2003, 3, 31), QDate(2003, 4, 30)})},
        {"weekly from Thursday 1 May ending 5 June, week of 4 June", 2, QDate(2003, 5, 1), QDate(2003, 6, 5),
         QDate(2003, 6, 2), QDate(2003, 6, 9), days({QDate(2003, 6, 5)})},
        {"the period's end is not in it", 1, QDate(2003, 6, 1), QDate(2003, 12, 31), QDate(2003, 6, 2),
         QDate(2003, 6, 4), days({QDate(2003, 6, 2), QDate(2003, 6, 3)})},
        {"last repeat day before the first", 1, QDate(2003, 6, 5), QDate(2003, 6, 4), QDate(2003, 6, 1),
         QDate(2003, 7, 1), {}},
        {"last repeat day equal to the first", 2, QDate(2003, 6, 5), QDate(2003, 6, 5), QDate(2003, 6, 1),
         QDate(2003, 7, 1), days({QDate(2003, 6, 5)})},
        {"monthly in a leap year", 3, QDate(2004, 1, 31), QDate(2004, 12, 31), QDate(2004, 2, 1), QDate(2004, 4, 1),
         days({QDate(2004, 2, 29), QDate(2004, 3, 31)})},
        {"yearly from 29 February", 6, QDate(2024, 2, 29), QDate(2030, 1, 1), QDate(2024, 1, 1), QDate(2029, 1, 1),
         days({QDate(2024, 2, 29), QDate(2025, 2, 28), QDate(2026, 2, 28), QDate(2027, 2, 28), QDate(2028, 2, 29)})},
        {"quarterly begun years before", 4, QDate(2019, 11, 30), QDate(2099, 1, 1), QDate(2026, 1, 1),
         QDate(2026, 12, 31),
         days({QDate(2026, 2, 28), QDate(2026, 5, 30), QDate(2026, 8, 30), QDate(2026, 11, 30)})},
        {"half-yearly", 5, QDate(2025, 8, 31), QDate(2099, 1, 1), QDate(2026, 1, 1), QDate(2027, 1, 1),
         days({QDate(2026, 2, 28), QDate(2026, 8, 31)})},
        {"period before the series", 1, QDate(2026, 3, 1), QDate(2026, 4, 1), QDate(2026, 1, 1), QDate(2026, 2, 1),
         {}},
        {"period after the series", 1, QDate(2026, 3, 1), QDate(2026, 4, 1), QDate(2026, 5, 1), QDate(2026, 6, 1),
         {}},
        {"invalid first", 1, QDate(), QDate(2026, 4, 1), QDate(2026, 1, 1), QDate(2026, 6, 1), {}},
    };
    for (const Case& c : cases) {
        const std::optional<RepeatRule> rule = RepeatRule::fromCode(c.code);
        ASSERT_TRUE(rule) << c.name;
        // List equality also checks the order and that no date appears twice.
        EXPECT_EQ(rule->occurrences(c.first, c.last, c.begin, c.end), c.expected) << c.name;
    }
}

// With no rule for the code, seriesOccurrences returns either nothing or the first date alone, and
// the first date still has to pass the period and last-day checks.
TEST(RepeatRule, SeriesWithoutAStepShowWhatTheCallerChose)
{
    const QDate first(2003, 6, 3);
    const QDate last(2003, 6, 30);
    const QDate begin(2003, 6, 2);
    const QDate end(2003, 6, 9);
    // An unknown number, a missing value and an unreadable text must all behave alike.
    for (const Variant& code : {Variant::fromInteger(9), Variant::null(), Variant::fromString(QStringLiteral("x"))}) {
        EXPECT_EQ(seriesOccurrences(code, first, last, begin, end, WithoutStep::FirstOnly), days({first}));
        EXPECT_TRUE(seriesOccurrences(code, first, last, begin, end, WithoutStep::Nothing).isEmpty());
        // The first occurrence only where it lies in the period and the series has a valid end.
        EXPECT_TRUE(seriesOccurrences(code, first, last, QDate(2003, 6, 4), end, WithoutStep::FirstOnly).isEmpty());
        // The last day, 2 June, lies before the first occurrence on 3 June, so even FirstOnly
        // shows nothing.
        EXPECT_TRUE(seriesOccurrences(code, first, QDate(2003, 6, 2), begin, end, WithoutStep::FirstOnly).isEmpty());
        EXPECT_TRUE(seriesOccurrences(code, first, QDate(), begin, end, WithoutStep::FirstOnly).isEmpty());
    }
    // A code with a step ignores the WithoutStep choice: daily from 3 June up to but not including
    // 9 June is six days.
    EXPECT_EQ(seriesOccurrences(Variant::fromInteger(1), first, last, begin, end, WithoutStep::Nothing).size(), 6);
}

TEST(RepeatRule, LongSeriesStayBoundedAndEndWithTheCalendar)
{
    const RepeatRule daily = *RepeatRule::fromCode(1);
    // About 700,000 days lie before the period. The division jumps straight to 2 March, so the
    // loop makes eight passes: seven dates and the one that stops it.
    EXPECT_EQ(daily.occurrences(QDate(100, 1, 1), QDate(9999, 12, 31), QDate(2026, 3, 2), QDate(2026, 3, 9)).size(),
              7);
    const RepeatRule yearly = *RepeatRule::fromCode(6);
    // 108 months give n = 107 / 12 = 8, December 9998, which is skipped; n = 9 is listed and n =
    // 10 ends the loop.
    EXPECT_EQ(yearly.occurrences(QDate(9990, 12, 15), QDate(9999, 12, 31), QDate(9999, 12, 1), QDate(9999, 12, 31)),
              days({QDate(9999, 12, 15)}));
    // The count is above the cut of 4,000,000, so an invalid date comes back without any date
    // arithmetic.
    EXPECT_FALSE(daily.occurrence(QDate(2026, 1, 1), 1'000'000'000).isValid());
    // Four steps are 48 months added to the first date at once, so the 29th returns; stepping from
    // 28 February 2027 would lose it.
    EXPECT_EQ(yearly.occurrence(QDate(2024, 2, 29), 4), QDate(2028, 2, 29));
}

} // namespace
} // namespace qv::repeatrule
