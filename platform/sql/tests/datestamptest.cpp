// Date texts: the forms the system writes into SQL, the stored form, CONVERT styles, and calendar
// arithmetic at month ends.
#include "sql/datestamp.h"

#include <gtest/gtest.h>

namespace qv::sql {
namespace {

TEST(DateStamp, ReadsTheFormsDatesTakeInSql)
{
    struct Case {
        const char* text;
        const char* stored; // nullptr: not a date
    };
    // A time alone falls on 1899-12-30, a fraction of a second is dropped, and the two-digit year
    // 03 is read as 2003. The refused texts include days and months that do not exist, the hour 24
    // and trailing letters.
    const Case cases[] = {
        {"03/15/2003 14:30:10", "2003-03-15 14:30:10"},
        {"03/15/2003 14:30", "2003-03-15 14:30:00"},
        {"03/15/2003", "2003-03-15 00:00:00"},
        {"3/5/2003", "2003-03-05 00:00:00"},
        {" 03/15/2003 ", "2003-03-15 00:00:00"},
        {"14:30:10", "1899-12-30 14:30:10"},
        {"9:30", "1899-12-30 09:30:00"},
        {"2003-03-15", "2003-03-15 00:00:00"},
        {"2003-5-01 00:00:00", "2003-05-01 00:00:00"},
        {"2003-03-15T14:30:10.250", "2003-03-15 14:30:10"},
        {"20030315", "2003-03-15 00:00:00"},
        {"03/15/03", "2003-03-15 00:00:00"},
        {"Mar 15 2003  2:30PM", "2003-03-15 14:30:00"},
        {"12/30/1899 12:00:00 AM", "1899-12-30 00:00:00"},
        {"02/29/2004", "2004-02-29 00:00:00"},
        {"02/29/2003", nullptr},
        {"13/01/2003", nullptr},
        {"03/15/2003 24:00:00", nullptr},
        {"03/15/2003x", nullptr},
        {"yesterday", nullptr},
        {"12", nullptr},
        {"B-2", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto d = DateStamp::parse(QString::fromUtf8(c.text));
        if (!c.stored) {
            EXPECT_FALSE(d.has_value()) << c.text;
            // There is no date to look at, so the checks below must be skipped.
            continue;
        }
        // ASSERT and not EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(d->toStored().toStdString(), c.stored) << c.text;
    }
}

TEST(DateStamp, TheTwoCommonFormsReadAsTheGeneralReaderReadsThem)
{
    // Each form beside one the general reader takes (a 'T', a second space, one-digit fields, '.'
    // separators): the same date, or none for both.
    const char* const pairs[][2] = {
        {"2026-01-05 08:30:00", "2026-01-05T08:30:00"},
        {"2024-02-29 23:59:59", "2024-2-29 23:59:59"},
        {"2023-02-29 10:00:00", "2023-02-29T10:00:00"},
        {"2026-13-01 10:00:00", "2026-13-01T10:00:00"},
        {"2026-01-05 24:00:00", "2026-01-05T24:00:00"},
        {"2026-01-05 10:60:00", "2026-01-05T10:60:00"},
        {"0000-01-05 10:00:00", "0000-01-05T10:00:00"},
        {"03/15/2003 14:30:10", "03/15/2003  14:30:10"},
        {"12/31/9999 23:59:59", "12.31.9999 23:59:59"},
        {"02/30/2003 14:30:10", "02/30/2003  14:30:10"},
        {"2026-0a-05 08:30:00", "2026-0a-05T08:30:00"},
    };
    // Every order is tried because it changes what the slashed forms mean: 03/15/2003 has no month
    // 15 when the day comes first, and both readers must then refuse it.
    for (const auto order : {DateStamp::Order::MonthDayYear, DateStamp::Order::DayMonthYear, DateStamp::Order::YearMonthDay}) {
        for (const auto& pair : pairs) {
            const auto fast = DateStamp::parse(QString::fromLatin1(pair[0]), order);
            const auto general = DateStamp::parse(QString::fromLatin1(pair[1]), order);
            // Compares the optionals themselves, so two refusals count as equal.
            EXPECT_EQ(fast, general) << pair[0] << " / " << pair[1] << " order " << int(order);
        }
    }
    // The pairs would also agree if both readers were wrong in the same way, so these two lines
    // fix actual values: day first, 03/04 is the 3rd of April.
    EXPECT_EQ(DateStamp::parse(u"03/04/2003 10:00:00", DateStamp::Order::DayMonthYear), DateStamp(2003, 4, 3, 10, 0, 0));
    EXPECT_EQ(DateStamp::parse(u" 2003-04-03 10:00:00 "), DateStamp(2003, 4, 3, 10, 0, 0));
}

TEST(DateStamp, ReadsDayFirstWhenTheStyleSaysSo)
{
    const auto d = DateStamp::parse(QStringLiteral("15/03/2003"), DateStamp::orderOfStyle(103));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->toStored(), u"2003-03-15 00:00:00");
    // The default order puts the month first, and there is no month 15.
    EXPECT_FALSE(DateStamp::parse(QStringLiteral("15/03/2003")));
}

TEST(DateStamp, WritesConvertStyles)
{
    // One-digit month, day and minute show the padding, the afternoon hour shows the 12-hour form,
    // and the milliseconds show which styles write them.
    const DateStamp d(2003, 3, 5, 14, 7, 9, 250);
    struct Case {
        int style;
        const char* text;
    };
    const Case cases[] = {
        {0, "Mar  5 2003  2:07PM"}, {101, "03/05/2003"}, {1, "03/05/03"},          {103, "05/03/2003"},
        {104, "05.03.2003"},        {108, "14:07:09"},   {112, "20030305"},        {120, "2003-03-05 14:07:09"},
        {121, "2003-03-05 14:07:09.250"}, {23, "2003-03-05"}, {126, "2003-03-05T14:07:09.250"},
    };
    // A style that gives no text appears as "?" in the failure message instead of dereferencing an
    // empty optional.
    for (const Case& c : cases)
        EXPECT_EQ(d.format(c.style).value_or(QStringLiteral("?")).toStdString(), c.text) << c.style;
    EXPECT_FALSE(d.format(99));
}

TEST(DateStamp, AddsMonthsKeepingTheDayOrTheMonthEnd)
{
    const DateStamp jan31(2003, 1, 31, 8, 0, 0);
    EXPECT_EQ(jan31.addMonths(1)->toStored(), u"2003-02-28 08:00:00");
    // Thirteen months lead to February of a leap year, so the day is held at 29 and not at 28.
    EXPECT_EQ(jan31.addMonths(13)->toStored(), u"2004-02-29 08:00:00");
    EXPECT_EQ(jan31.addMonths(-2)->toStored(), u"2002-11-30 08:00:00");
    // The last day of a month is not carried over as such: the 28th of February becomes the 28th
    // of March, not the 31st.
    EXPECT_EQ(DateStamp(2003, 2, 28).addMonths(1)->toStored(), u"2003-03-28 00:00:00");
    // The result would fall in the year 10000, past the last year a date can have, so there is
    // none.
    EXPECT_FALSE(DateStamp(9999, 12, 1).addMonths(1));
    EXPECT_EQ(DateStamp(2003, 12, 31, 23, 59, 59).addMsecs(1000)->toStored(), u"2004-01-01 00:00:00");
    // 1900 is divisible by 100 but not by 400 and so has no 29th of February.
    EXPECT_EQ(DateStamp(1900, 3, 1).addMsecs(-86400000)->toStored(), u"1900-02-28 00:00:00");
}

TEST(DateStamp, WritesTheStoredFormAtTheYearsEdges)
{
    // Years are filled up to four digits; with this fixed width, stored texts sort in the order of
    // their dates.
    EXPECT_EQ(DateStamp(1, 1, 1).toStored(), u"0001-01-01 00:00:00");
    EXPECT_EQ(DateStamp(999, 9, 9, 9, 9, 9).toStored(), u"0999-09-09 09:09:09");
    EXPECT_EQ(DateStamp(9999, 12, 31, 23, 59, 59).toStored(), u"9999-12-31 23:59:59");
}

TEST(DateStamp, CountsWeekdaysAndDaysOfYear)
{
    // Weekdays run from 1 for Sunday to 7 for Saturday.
    EXPECT_EQ(DateStamp(2003, 3, 15).dayOfWeek(), 7); // Saturday
    EXPECT_EQ(DateStamp(2003, 3, 16).dayOfWeek(), 1); // Sunday
    EXPECT_EQ(DateStamp(1899, 12, 30).dayOfWeek(), 7);
    EXPECT_EQ(DateStamp(2004, 12, 31).dayOfYear(), 366);
    // Day number 0 is 1900-01-01, two days after the date given to a time alone. The fraction is
    // the part of the day, so 1.5 is noon on the 2nd.
    EXPECT_EQ(DateStamp::fromNumber(0)->toStored(), u"1900-01-01 00:00:00");
    EXPECT_EQ(DateStamp::fromNumber(1.5)->toStored(), u"1900-01-02 12:00:00");
}

} // namespace
} // namespace qv::sql
