/*
 * Runs values of many kinds through qv::formatDisplayPicture and compares the text with a fixed
 * expectation. A table of cases feeds one parameterized test body, which formats each value under
 * its picture in the US locale. A separate test formats in a German locale to show that separators
 * come from the locale and not from the picture. Dates enter as day serials built by a small
 * helper, so a case can also add a fraction of a second by plain arithmetic.
 */
#include "datevalue.h"
#include "displaypicture.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

using qv::Variant;

// Fixed here so that the expected commas, points and slashes do not depend on the locale of the
// machine that runs the tests.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// The serial is read from the result unchecked, so the arguments must form a real date and time.
double day(int y, int m, int d, int hh = 0, int nn = 0, int ss = 0)
{
    return qv::dates::fromDateTime(QDate(y, m, d), QTime(hh, nn, ss)).value();
}

// The name becomes the suffix of the generated test name, so it must be unique in the table and
// made of letters and digits without spaces.
struct Case {
    const char* name;
    Variant value;
    const char* picture;
    const char* expected;
};

class DisplayPicture : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayPicture, FormatsInTheUsLocale)
{
    const Case& c = GetParam();
    EXPECT_EQ(qv::formatDisplayPicture(c.value, QString::fromUtf8(c.picture), kUs), QString::fromUtf8(c.expected));
}

// The ties 0.125 and -2.5 are exact in binary, so they test the rounding rule itself: half to even
// would give 0.12 and -2. The currency is held in ten-thousandths, so -12345678 is -1234.5678 and
// shows as -1,234.57. Adding 0.6 s to 23:59:59 rounds up to a full minute, and the carry has to
// run through hour and day into 2 January.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DisplayPicture,
    ::testing::Values(
        Case{"GroupedTwoDecimals", Variant::fromDouble(1234.5), "#,##0.00", "1,234.50"},
        Case{"GroupedMillions", Variant::fromLong(1234567), "#,##0", "1,234,567"},
        Case{"NegativeSignFirst", Variant::fromDouble(-1234.5), "#,##0.00", "-1,234.50"},
        Case{"ZeroUnderZeroPlaceholder", Variant::fromLong(0), "#,##0", "0"},
        Case{"HashOnlyDropsLeadingZero", Variant::fromDouble(0.5), "#.00", ".50"},
        Case{"RoundsHalfAwayFromZero", Variant::fromDouble(0.125), "0.00", "0.13"},
        Case{"RoundsNegativeHalfAwayFromZero", Variant::fromDouble(-2.5), "0", "-3"},
        Case{"NegativeRoundingToZeroHasNoSign", Variant::fromDouble(-0.001), "0.00", "0.00"},
        Case{"CarryAddsADigit", Variant::fromDouble(999.996), "#,##0.00", "1,000.00"},
        Case{"PercentMultiplies", Variant::fromDouble(0.25), "#0%", "25%"},
        Case{"PercentWithDecimals", Variant::fromDouble(0.12345), "0.0%", "12.3%"},
        Case{"OptionalDecimalsDropZeros", Variant::fromDouble(1.5), "0.0#", "1.5"},
        Case{"KeptFormat", Variant::fromDouble(3.14159), "0.0", "3.1"},
        Case{"CurrencyExact", Variant::fromCurrency(qv::Currency::fromScaled(-12345678)), "#,##0.00", "-1,234.57"},
        Case{"LiteralsAround", Variant::fromLong(7), "\"No. \"000\\!", "No. 007!"},
        Case{"NumericTextReadsAsNumber", Variant::fromString(QStringLiteral("12.5")), "0.00", "12.50"},
        Case{"TextUnderNumberPictureStays", Variant::fromString(QStringLiteral("abc")), "#,##0", "abc"},
        Case{"IsoDate", Variant::fromDate(day(2024, 3, 9, 14, 5, 7)), "yyyy-mm-dd", "2024-03-09"},
        Case{"IsoDateTime", Variant::fromDate(day(2024, 3, 9, 14, 5, 7)), "yyyy-mm-dd hh:nn:ss", "2024-03-09 14:05:07"},
        Case{"HourMinute", Variant::fromDate(day(2024, 3, 9, 9, 5)), "hh:nn", "09:05"},
        Case{"MinuteAfterHourInM", Variant::fromDate(day(2024, 3, 9, 9, 5)), "h:mm", "9:05"},
        Case{"SlashIsDateSeparator", Variant::fromDate(day(2024, 12, 1)), "mm/dd/yy", "12/01/24"},
        Case{"RoundsToTheSecond", Variant::fromDate(day(2024, 1, 1, 23, 59, 59) + 0.6 / 86400.0), "yyyy-mm-dd hh:nn:ss",
             "2024-01-02 00:00:00"},
        // 2023-01-01 is a Sunday: week 1 starts on it; Saturday 7 January ends it.
        Case{"WeekOneFromSunday", Variant::fromDate(day(2023, 1, 7)), "ww", "1"},
        Case{"WeekTwoOnSunday", Variant::fromDate(day(2023, 1, 8)), "ww", "2"},
        // 2022-01-01 is a Saturday and alone in week 1.
        Case{"PartialFirstWeek", Variant::fromDate(day(2022, 1, 2)), "ww", "2"},
        Case{"WeekdayFromSunday", Variant::fromDate(day(2023, 1, 8)), "w", "1"},
        Case{"MonthName", Variant::fromDate(day(2024, 3, 9)), "d mmm yyyy", "9 Mar 2024"},
        Case{"EmptyPictureGivesGeneralText", Variant::fromDouble(1234.5), "", "1234.5"},
        Case{"EmptyValue", Variant(), "#,##0", ""},
        Case{"NullValue", Variant::null(), "yyyy-mm-dd", ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(DisplayPictureLocale, UsesTheLocaleSeparators)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(qv::formatDisplayPicture(Variant::fromDouble(1234.5), QStringLiteral("#,##0.00"), german), QStringLiteral("1.234,50"));
    // An empty picture still follows the locale, hence the comma.
    EXPECT_EQ(qv::formatDisplayPicture(Variant::fromDouble(2.5), QString(), german), QStringLiteral("2,5"));
    // The slash in a picture stands for the date separator of the locale, which is a point in
    // German.
    EXPECT_EQ(qv::formatDisplayPicture(Variant::fromDate(day(2024, 3, 9)), QStringLiteral("dd/mm/yyyy"), german),
              QStringLiteral("09.03.2024"));
}

} // namespace
