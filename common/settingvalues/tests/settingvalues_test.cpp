// Times of day as the two settings tables hold them: server dates on day zero (or carrying a day),
// local texts, and values that are no time at all.
#include "settingvalues.h"

#include "datevalue.h"

#include <gtest/gtest.h>

namespace qv::settingvalues {
namespace {

TEST(TimeOfDay, ReadsDatesAndTextsAsTheTimeAlone)
{
    struct Case {
        const char* name;
        Variant value;
        QTime expected;
    };
    const double day = dates::fromDateTime(QDate(2026, 3, 4), QTime(7, 45, 30)).value();
    const Case cases[] = {
        {"date on day zero", Variant::fromDate(dates::fromDateTime(QDate(), QTime(8, 30)).value()), QTime(8, 30)},
        {"date with a day", Variant::fromDate(day), QTime(7, 45, 30)},
        {"text with seconds", Variant::fromString(QStringLiteral(" 0:15:00 ")), QTime(0, 15)},
        {"text without seconds", Variant::fromString(QStringLiteral("17:30")), QTime(17, 30)},
        {"ISO text", Variant::fromString(QStringLiteral("1899-12-30 09:05:00")), QTime(9, 5)},
    };
    for (const Case& c : cases) {
        const Result<QTime> t = timeOfDay(c.value);
        ASSERT_TRUE(t.ok()) << c.name;
        EXPECT_EQ(t.value(), c.expected) << c.name;
        const Result<double> v = timeOfDayValue(c.value);
        ASSERT_TRUE(v.ok()) << c.name;
        EXPECT_EQ(dates::toDate(v.value()), dates::epoch()) << c.name;
        EXPECT_EQ(dates::toTime(v.value()), c.expected) << c.name;
    }
}

TEST(TimeOfDay, ValuesThatAreNoTimeFailWithTheConversionsError)
{
    EXPECT_EQ(timeOfDay(Variant::fromString(QStringLiteral("soon"))).error().number, err::TypeMismatch);
    EXPECT_EQ(timeOfDay(Variant::null()).error().number, err::InvalidUse);
    EXPECT_FALSE(timeOfDayValue(Variant::fromString(QStringLiteral("25:00"))).ok());
}

} // namespace
} // namespace qv::settingvalues
