// The literal forms of values: what reaches the data server as SQL text for each kind of field, and
// numbers that never follow the user's locale.
#include "sqlliteral.h"

#include "currency.h"
#include "datevalue.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <gtest/gtest.h>

namespace qv::sqlliteral {
namespace {

using datasource::Enum_DateType;
using datasource::Enum_FieldType;

// Without a time the value is midnight of that day. The parameter n is the minute, as "nn" is in
// the formats.
Variant dateOf(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return Variant::fromDate(dates::fromDateTime(QDate(y, m, d), QTime(h, n, s)).value());
}
// The null QDate puts the time on day zero, the way a time without a day is held.
Variant timeOf(int h, int n, int s)
{
    return Variant::fromDate(dates::fromDateTime(QDate(), QTime(h, n, s)).value());
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits only. The dateType is turned into a format for every row but matters
// only to the F_Date ones; in the others it shows that the format has no effect.
struct LiteralCase {
    const char* name;
    Variant value;
    Enum_FieldType type;
    Enum_DateType dateType;
    const char* expected;
};

class LiteralTest : public ::testing::TestWithParam<LiteralCase> {};

// The format goes through dateFormatOf as well, so the date rows check the chosen format and its
// replacement together.
TEST_P(LiteralTest, WritesTheValueInItsOneForm)
{
    const LiteralCase& c = GetParam();
    EXPECT_EQ(sqlLiteral(c.value, c.type, dateFormatOf(c.dateType)), QString::fromUtf8(c.expected));
}

// Some rows fix a rule that is easy to break. An empty text stays '' while an Empty value gives
// Null. The scaled Currency 123456789 is 12345.6789, as four decimals are held in the integer. A
// text that is no number comes back quoted from a number field. MultiModeDateFull passes D_YMD and
// still expects the time, since F_MultiMode ignores the format.
INSTANTIATE_TEST_SUITE_P(
    Values, LiteralTest,
    ::testing::Values(
        LiteralCase{"NullText", Variant::null(), Enum_FieldType::F_Text, Enum_DateType::D_YMDHNS, "Null"},
        LiteralCase{"EmptyNumber", Variant(), Enum_FieldType::F_Numeral, Enum_DateType::D_YMDHNS, "Null"},
        LiteralCase{"EmptyText", Variant::fromString({}), Enum_FieldType::F_Text, Enum_DateType::D_YMDHNS, "''"},
        LiteralCase{"QuotesDoubled", Variant::fromString(QStringLiteral("it's 'x'")), Enum_FieldType::F_Text,
                    Enum_DateType::D_YMDHNS, "'it''s ''x'''"},
        LiteralCase{"OtherQuoted", Variant::fromLong(7), Enum_FieldType::F_Other, Enum_DateType::D_YMDHNS, "'7'"},
        LiteralCase{"BooleanMinusOne", Variant::fromLong(-1), Enum_FieldType::F_Boolean, Enum_DateType::D_YMDHNS, "1"},
        LiteralCase{"BooleanZero", Variant::fromLong(0), Enum_FieldType::F_Boolean, Enum_DateType::D_YMDHNS, "0"},
        LiteralCase{"BooleanFalse", Variant::fromBoolean(false), Enum_FieldType::F_Boolean, Enum_DateType::D_YMDHNS, "0"},
        LiteralCase{"NegativeDouble", Variant::fromDouble(-1234567.25), Enum_FieldType::F_Numeral,
                    Enum_DateType::D_YMDHNS, "-1234567.25"},
        LiteralCase{"NoTrailingZeros", Variant::fromDouble(3.0), Enum_FieldType::F_Numeral, Enum_DateType::D_YMDHNS, "3"},
        LiteralCase{"CurrencyFourDecimals", Variant::fromCurrency(Currency::fromScaled(123456789)),
                    Enum_FieldType::F_Currency, Enum_DateType::D_YMDHNS, "12345.6789"},
        LiteralCase{"NumberFromText", Variant::fromString(QStringLiteral("42")), Enum_FieldType::F_Numeral,
                    Enum_DateType::D_YMDHNS, "42"},
        LiteralCase{"NoNumberStaysQuoted", Variant::fromString(QStringLiteral("1;DROP TABLE X")),
                    Enum_FieldType::F_Numeral, Enum_DateType::D_YMDHNS, "'1;DROP TABLE X'"},
        LiteralCase{"DateFull", dateOf(2005, 3, 2, 14, 5, 9), Enum_FieldType::F_Date, Enum_DateType::D_YMDHNS,
                    "'03/02/2005 14:05:09'"},
        LiteralCase{"DateToMinute", dateOf(2005, 3, 2, 14, 5, 9), Enum_FieldType::F_Date, Enum_DateType::D_YMDHN,
                    "'03/02/2005 14:05:00'"},
        LiteralCase{"DateOnly", dateOf(2005, 3, 2, 14, 5, 9), Enum_FieldType::F_Date, Enum_DateType::D_YMD,
                    "'03/02/2005'"},
        LiteralCase{"TimeToSecond", timeOf(9, 30, 45), Enum_FieldType::F_Date, Enum_DateType::D_HNS, "'09:30:45'"},
        LiteralCase{"TimeToMinute", timeOf(9, 30, 45), Enum_FieldType::F_Date, Enum_DateType::D_HN, "'09:30:00'"},
        LiteralCase{"MultiModeNumber", Variant::fromDouble(2.5), Enum_FieldType::F_MultiMode, Enum_DateType::D_YMD, "2.5"},
        LiteralCase{"MultiModeText", Variant::fromString(QStringLiteral("2.5")), Enum_FieldType::F_MultiMode,
                    Enum_DateType::D_YMD, "'2.5'"},
        LiteralCase{"MultiModeDateFull", dateOf(2026, 12, 16, 8, 1, 2), Enum_FieldType::F_MultiMode,
                    Enum_DateType::D_YMD, "'12/16/2026 08:01:02'"}),
    [](const ::testing::TestParamInfo<LiteralCase>& info) { return std::string(info.param.name); });

// A null QString gives two quotes, an empty text literal, and not Null; a caller who wants Null
// has to ask for it, as RowText's textOrNull does.
TEST(QuoteText, DoublesQuotes)
{
    EXPECT_EQ(quoteText(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
    EXPECT_EQ(quoteText(QString()), QStringLiteral("''"));
}

// German writes 1234.5 with a comma, which in SQL text would split the number into two values. The
// default locale is shared by the whole process, so it is put back at the end; EXPECT_EQ, unlike
// ASSERT_EQ, goes on after a mismatch and lets that line run.
TEST(LiteralLocale, NumbersIgnoreTheUsersLocale)
{
    // A default-constructed QLocale is the default in force at this moment, so it has to be made
    // before setDefault.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(sqlLiteral(Variant::fromDouble(1234.5), Enum_FieldType::F_Numeral, {}), QStringLiteral("1234.5"));
    QLocale::setDefault(before);
}

} // namespace
} // namespace qv::sqlliteral
