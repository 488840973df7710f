// Day numbers: the calendar around day zero, time-only values, the fraction before day zero,
// rounding that carries into the next day, and the text forms in both directions.
#include "datevalue.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>

namespace {

using namespace qv::dates;

// One moment in each of its forms. The texts are what the writers must give for day, and date and
// time are what they must give back.
struct DayCase {
    const char* name;
    QDate date; // null: time-only
    QTime time;
    double day;
    const char* iso;
    const char* sqlServer;
    const char* timeText;
};

// Before day zero the whole part counts days backwards while the fraction still counts forwards
// from midnight. 1899-12-29 06:00 is day -1 and a quarter, written -1.25 and not -0.75; noon on
// 1899-12-28 is -2.5.
TEST(DateValueTest, ConvertsCalendarDatesToDayNumbersAndTexts)
{
    const DayCase cases[] = {
        {"day zero", QDate(1899, 12, 30), QTime(0, 0), 0.0, "1899-12-30 00:00:00", "12/30/1899 00:00:00", "00:00:00"},
        {"next day", QDate(1899, 12, 31), QTime(0, 0), 1.0, "1899-12-31 00:00:00", "12/31/1899 00:00:00", "00:00:00"},
        {"day before at six", QDate(1899, 12, 29), QTime(6, 0), -1.25, "1899-12-29 06:00:00", "12/29/1899 06:00:00",
         "06:00:00"},
        {"two days before at noon", QDate(1899, 12, 28), QTime(12, 0), -2.5, "1899-12-28 12:00:00",
         "12/28/1899 12:00:00", "12:00:00"},
        {"millennium", QDate(2000, 1, 1), QTime(0, 0), 36526.0, "2000-01-01 00:00:00", "01/01/2000 00:00:00",
         "00:00:00"},
        {"afternoon", QDate(2003, 3, 15), QTime(18, 0), 37695.75, "2003-03-15 18:00:00", "03/15/2003 18:00:00",
         "18:00:00"},
        {"time only", QDate(), QTime(6, 0), 0.25, "1899-12-30 06:00:00", "12/30/1899 06:00:00", "06:00:00"},
        {"first valid day", QDate(100, 1, 1), QTime(0, 0), -657434.0, "0100-01-01 00:00:00", "01/01/0100 00:00:00",
         "00:00:00"},
        {"last valid day", QDate(9999, 12, 31), QTime(0, 0), 2958465.0, "9999-12-31 00:00:00", "12/31/9999 00:00:00",
         "00:00:00"},
    };
    for (const DayCase& c : cases) {
        const qv::Result<double> day = fromDateTime(c.date, c.time);
        ASSERT_TRUE(day.ok()) << c.name;
        EXPECT_DOUBLE_EQ(day.value(), c.day) << c.name;
        // The writers get the expected number from the table, not the one just computed, so a
        // fault in fromDateTime cannot hide one in them.
        EXPECT_EQ(toIsoText(c.day), QString::fromLatin1(c.iso)) << c.name;
        EXPECT_EQ(toSqlServerDateTimeText(c.day), QString::fromLatin1(c.sqlServer)) << c.name;
        EXPECT_EQ(toSqlServerText(c.day), QString::fromLatin1(c.sqlServer)) << c.name;
        EXPECT_EQ(toSqlServerTimeText(c.day), QString::fromLatin1(c.timeText)) << c.name;
        // A day number cannot tell a time-only value from a time on day zero, so the null date
        // comes back as epoch().
        EXPECT_EQ(toDate(c.day), c.date.isNull() ? epoch() : c.date) << c.name;
        EXPECT_EQ(toTime(c.day), c.time) << c.name;
    }
}

TEST(DateValueTest, TimesRoundTripToTheSecondAndCarryPastMidnight)
{
    // Seven shares no factor with 60, so the steps reach every second and every minute value
    // without trying all 86400 times.
    for (int seconds = 0; seconds < 86400; seconds += 7) {
        const QTime time = QTime(0, 0).addSecs(seconds);
        const double day = fromDateTime(QDate(2003, 3, 15), time).value();
        ASSERT_EQ(toIsoText(day), QStringLiteral("2003-03-15 ") + time.toString(QStringLiteral("HH:mm:ss")));
        // Compared exactly, not nearly: writing a whole-second value and reading it back must give
        // the same double.
        ASSERT_EQ(fromIsoText(toIsoText(day)).value(), day);
    }
    // 1e-9 of a day is under a tenth of a millisecond, so the time rounds to 24:00:00 and must
    // become midnight of the next day.
    EXPECT_EQ(toIsoText(1.0 - 1e-9), QStringLiteral("1899-12-31 00:00:00"));
    // This is day -1 with a fraction of almost 1, so the carry goes forwards to day zero, not on
    // to day -2.
    EXPECT_EQ(toIsoText(-1.9999999999), QStringLiteral("1899-12-30 00:00:00"));
    // The last valid day has no next day to carry into, so the text stops at 23:59:59.
    EXPECT_EQ(toIsoText(2958465.9999999), QStringLiteral("9999-12-31 23:59:59"));
}

TEST(DateValueTest, InvalidDaysGiveNoTextAndNoDate)
{
    // One day outside each end of the valid range, -657434 to 2958465, and NaN, which compares
    // false with every number.
    for (double day : {-657435.0, 2958466.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(isValidDay(day)) << day;
        EXPECT_TRUE(toIsoText(day).isEmpty()) << day;
        EXPECT_TRUE(toSqlServerText(day).isEmpty()) << day;
        EXPECT_FALSE(toQDateTime(day).isValid()) << day;
    }
    // The year 99 is a real date outside the range, hence Overflow; an invalid QDateTime holds no
    // date, hence a type mismatch.
    EXPECT_EQ(fromDateTime(QDate(99, 12, 31), QTime(0, 0)).error().number, qv::err::Overflow);
    EXPECT_EQ(fromQDateTime(QDateTime()).error().number, qv::err::TypeMismatch);
}

TEST(DateValueTest, QDateTimeKeepsTheWallClockReading)
{
    const QDateTime local(QDate(2003, 3, 15), QTime(14, 30, 10, 250));
    // The quarter second must survive in the fraction of the day, though the text forms show whole
    // seconds only.
    const double day = fromQDateTime(local).value();
    EXPECT_EQ(toQDateTime(day), local);
    const QDateTime utc(QDate(2003, 3, 15), QTime(14, 30, 10), Qt::UTC);
    // The UTC time comes out with the same digits, without a shift to local time.
    EXPECT_EQ(toIsoText(fromQDateTime(utc).value()), QStringLiteral("2003-03-15 14:30:10"));
}

// Shared by the ISO and the SQL Server readings. Results are compared as ISO text, so both tables
// state them in one form.
struct ParseCase {
    const char* name;
    const char* text;
    const char* iso; // expected value written back, or nullptr for an error
    quint32 error;
};

TEST(DateValueTest, ReadsIsoTexts)
{
    // Month, day and hour may have one digit, but minutes need two: "1:02" is read and "14:3" is
    // not. Fractions are kept and rounded only when written, so 10.600 seconds show as 11 and 0.25
    // shows as 0. A well-formed date before the year 100 gives Overflow, the other refusals a type
    // mismatch.
    const ParseCase cases[] = {
        {"date and time", "2003-03-15 14:30:10", "2003-03-15 14:30:10", 0},
        {"T separator", "2003-03-15T14:30", "2003-03-15 14:30:00", 0},
        {"date only", "2003-03-15", "2003-03-15 00:00:00", 0},
        {"fraction of a second", "2003-03-15 14:30:10.600", "2003-03-15 14:30:11", 0},
        {"blanks around", " 2003-03-15 ", "2003-03-15 00:00:00", 0},
        {"time only", "14:30:10", "1899-12-30 14:30:10", 0},
        {"no such day", "2003-02-30", nullptr, qv::err::TypeMismatch},
        {"hour 24", "2003-03-15 24:00:00", nullptr, qv::err::TypeMismatch},
        {"other order", "03/15/2003", nullptr, qv::err::TypeMismatch},
        {"words", "yesterday", nullptr, qv::err::TypeMismatch},
        {"year before 100", "0050-01-01", nullptr, qv::err::Overflow},
        {"other digits", "\xd9\xa2\xd9\xa0\xd9\xa0\xd9\xa3-03-15", nullptr, qv::err::TypeMismatch},
        {"short fields", "2003-3-5 1:02", "2003-03-05 01:02:00", 0},
        {"point without digits", "2003-03-15 14:30:10.", nullptr, qv::err::TypeMismatch},
        {"ten fraction digits", "2003-03-15 14:30:10.1234567890", nullptr, qv::err::TypeMismatch},
        {"five-digit year", "12003-03-15", nullptr, qv::err::TypeMismatch},
        {"one-digit minute", "2003-03-15 14:3", nullptr, qv::err::TypeMismatch},
        {"time with fraction", "06:00:00.25", "1899-12-30 06:00:00", 0},
    };
    for (const ParseCase& c : cases) {
        // Decoded as UTF-8 because one row holds non-ASCII digits as escaped bytes, which Latin-1
        // would turn into other characters.
        const qv::Result<double> r = fromIsoText(QString::fromUtf8(c.text));
        EXPECT_EQ(r.error().number, c.error) << c.name;
        if (c.iso) {
            EXPECT_EQ(toIsoText(r.value()), QString::fromLatin1(c.iso)) << c.name;
        }
        // The database's bytes read the same way as the text.
        const qv::Result<double> bytes = qv::dates::fromIsoUtf8(QByteArrayView(c.text));
        EXPECT_EQ(bytes.error().number, c.error) << c.name;
        // If the byte reading failed unexpectedly, the line above has already reported it, and
        // value() would only add a logged warning.
        if (c.iso && bytes.ok()) {
            EXPECT_EQ(bytes.value(), r.value()) << c.name;
        }
    }
}

// Texts are read by calendar arithmetic of their own; every day of the valid range (and the
// leap days and month ends it must refuse or keep) gives what QDate gives.
TEST(DateValueTest, ReadTextsAgreeWithTheCalendarOverTheWholeRange)
{
    qint64 checked = 0;
    char text[32];
    // checked counts the days and also picks the time of day, so dates and times vary together
    // without a second loop.
    for (QDate date(100, 1, 1); date.year() <= 9999; date = date.addDays(1), ++checked) {
        // The hour and minute change daily and the second every seven days: at count 100 the time
        // is 04:40:14.
        const QTime time(int(checked % 24), int(checked % 60), int(checked / 7 % 60));
        // Month and day are written without padding, so dates such as 2003-3-5 go through the
        // reading of variable-width fields.
        const int length = std::snprintf(text, sizeof text, "%04d-%d-%d %02d:%02d:%02d", date.year(), date.month(),
                                         date.day(), time.hour(), time.minute(), time.second());
        const qv::Result<double> read = fromIsoUtf8(QByteArrayView(text, length));
        ASSERT_TRUE(read.ok()) << text;
        ASSERT_EQ(read.value(), fromDateTime(date, time).value()) << text;
        // The two forms of fixed width, which are read at their places.
        for (const bool withTime : {true, false}) {
            const int fixed = withTime ? std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year(),
                                                       date.month(), date.day(), time.hour(), time.minute(), time.second())
                                       : std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year(), date.month(),
                                                       date.day());
            const qv::Result<double> atPlaces = fromIsoUtf8(QByteArrayView(text, fixed));
            ASSERT_TRUE(atPlaces.ok()) << text;
            const double expected = fromDateTime(date, withTime ? time : QTime(0, 0)).value();
            ASSERT_EQ(atPlaces.value(), expected) << text;
            // The read path's own reading of them: the very same bits.
            double day = 0;
            ASSERT_TRUE(qv::dates::readFixedIsoUtf8(text, fixed, day)) << text;
            // Comparing bits is stricter than ==, which takes 0.0 and -0.0 for equal.
            ASSERT_EQ(std::bit_cast<quint64>(day), std::bit_cast<quint64>(expected)) << text;
        }
    }
    // Both ends count, hence the + 1: 2958465 + 657434 + 1 is 3615900 days. This proves that the
    // loop covered the whole range.
    EXPECT_EQ(checked, qint64(MaxDay) - qint64(MinDay) + 1);
    // 1900 and 2100 divide by 100 but not by 400, so they have no 29 February; 2000 has one and is
    // accepted below. The year 0 is refused as no date at all, unlike the year 99, which is a date
    // out of range.
    for (const char* impossible : {"1900-02-29", "2100-02-29", "2003-04-31", "2003-13-01", "2003-00-10", "2003-01-00",
                                   "0000-01-01", "2003-04-31 10:00:00", "2003-04-30 24:00:00", "2003-04-30 10:60:00",
                                   "2003-04-30 10:00:60", "2003-04-30T10:00:0x", "2003-04-3a", "2003/04/30"}) {
        EXPECT_EQ(fromIsoText(QString::fromLatin1(impossible)).error().number, qv::err::TypeMismatch) << impossible;
        EXPECT_EQ(fromIsoUtf8(QByteArrayView(impossible)).error().number, qv::err::TypeMismatch) << impossible;
        double day = 0;
        EXPECT_FALSE(qv::dates::readFixedIsoUtf8(impossible, qsizetype(std::strlen(impossible)), day)) << impossible;
    }
    // Texts of other forms, and years out of range, are left to the general reading and its reasons.
    for (const char* other : {"0099-12-31 23:59:59", "0099-12-31", "2003-3-05 10:00", "2003-03-15T14:30:10",
                              "2003-03-15 14:30:1x", "2003-03-15 14:30:10.5", " 2003-03-15"}) {
        double day = 0;
        // False here means only that the fixed reading does not apply. The year 99 has the fixed
        // layout but is refused too, so that the general reading can answer with Overflow.
        EXPECT_FALSE(qv::dates::readFixedIsoUtf8(other, qsizetype(std::strlen(other)), day)) << other;
    }
    EXPECT_TRUE(fromIsoText(QStringLiteral("2000-02-29")).ok());
    EXPECT_EQ(fromIsoText(QStringLiteral("0099-12-31")).error().number, qv::err::Overflow);
    EXPECT_EQ(fromIsoUtf8(QByteArrayView("0099-12-31 23:59:59")).error().number, qv::err::Overflow);
}

// The read path checks the fixed forms eight characters at a time: any byte other than a digit where a
// digit stands, or other than the very separator where one stands, is not that form; another digit
// gives what the general reading gives.
TEST(DateValueTest, FixedFormsRefuseEveryOtherByteAtEachPlace)
{
    // A leap day with time, a date alone before day zero, and the first valid day: between them
    // both widths, 19 and 10 characters, and both ends of the leap-year and range checks.
    for (const char* valid : {"2024-02-29 13:45:59", "1899-12-29", "0100-01-01 00:00:00"}) {
        const qsizetype size = qsizetype(std::strlen(valid));
        for (qsizetype place = 0; place < size; ++place) {
            for (int byte = 1; byte < 256; ++byte) {
                // Nineteen characters and a zero at the end: the readers are given the size, but
                // the failure messages print text as a C string.
                char text[20] = {};
                std::memcpy(text, valid, size_t(size));
                text[place] = char(byte);
                const bool digitPlace = valid[place] >= '0' && valid[place] <= '9';
                // The cast to uchar matters for the comparison with byte, which runs up to 255,
                // while a plain char may be signed.
                const bool kept = digitPlace ? byte >= '0' && byte <= '9' : byte == uchar(valid[place]);
                double day = 0;
                const bool read = qv::dates::readFixedIsoUtf8(text, size, day);
                if (!kept) {
                    ASSERT_FALSE(read) << valid << " place " << place << " byte " << byte;
                    // The general reading is not asked here, since it may rightly accept what the
                    // fixed one refuses, such as a "T" between date and time.
                    continue;
                }
                const qv::Result<double> general = fromIsoUtf8(QByteArrayView(text, size));
                // A digit in a digit's place can still make an impossible date: 2024-02-29 with
                // its fourth digit changed to 3 is 2023-02-29, which both readings must refuse.
                ASSERT_EQ(read, general.ok()) << text;
                if (read) {
                    ASSERT_EQ(std::bit_cast<quint64>(day), std::bit_cast<quint64>(general.value())) << text;
                }
            }
        }
    }
}

// The month comes first and the year needs four digits. "13/01/2003" is refused, not taken as 13
// January, and an ISO date is not accepted here either.
TEST(DateValueTest, ReadsSqlServerTexts)
{
    const ParseCase cases[] = {
        {"full", "03/15/2003 14:30:10", "2003-03-15 14:30:10", 0},
        {"short month and day", "3/5/2003", "2003-03-05 00:00:00", 0},
        {"without seconds", "03/15/2003 14:30", "2003-03-15 14:30:00", 0},
        {"time only", "06:00:00", "1899-12-30 06:00:00", 0},
        {"month 13", "13/01/2003", nullptr, qv::err::TypeMismatch},
        {"iso order", "2003-03-15", nullptr, qv::err::TypeMismatch},
        {"two-digit year", "03/15/03", nullptr, qv::err::TypeMismatch},
    };
    for (const ParseCase& c : cases) {
        const qv::Result<double> r = fromSqlServerText(QString::fromLatin1(c.text));
        EXPECT_EQ(r.error().number, c.error) << c.name;
        // Rows without an expected text are done once their error number matches, since a failed
        // result has no day to write.
        if (c.iso) {
            EXPECT_EQ(toIsoText(r.value()), QString::fromLatin1(c.iso)) << c.name;
        }
    }
}

} // namespace
