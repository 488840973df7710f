// The value formats as tables of cases: what each kind of field accepts, what it stores, and the
// exact wording of each refusal.
#include "eventrecorder.h"
#include "mdlprocessformat.h"

#include "datevalue.h"

namespace qv::datasource {
namespace {

using testing::DataSourceTest;
using qv::Variant;

// Decodes UTF-8, so the Chinese characters and "ÿ" in the tables arrive as single characters and
// not as their bytes.
Variant text(const char* value)
{
    return Variant::fromString(QString::fromUtf8(value));
}

// The time defaults to midnight; `n` is the minute. The parts have to form a valid date, since
// value() is read unchecked.
Variant date(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return Variant::fromDate(qv::dates::fromDateTime(QDate(y, m, d), QTime(h, n, s)).value());
}

// With a null QDate the value holds a time only, which is what the D_HNS and D_HN precisions are
// expected to give.
Variant timeOfDay(int h, int n, int s)
{
    return Variant::fromDate(qv::dates::fromDateTime(QDate(), QTime(h, n, s)).value());
}

// The outcome of a routine: the value it gives, or "error <number>: <description>".
QString outcome(const qv::Result<Variant>& result)
{
    // The number is printed in full, with its offset: a broken limit reads "error 2147746392:
    // ...", not 600.
    if (!result.ok())
        return QStringLiteral("error %1: %2").arg(result.error().number).arg(result.error().description);
    // Type name, blank, text. Null has no text, so it comes out as "Null " with the blank at the
    // end, and the tables have to spell it that way.
    const Variant& v = result.value();
    return qv::varTypeName(v.type()) + QLatin1Char(' ') + v.displayText();
}

// A refusal of a value that is no value of its kind: a typed text is named with the field and the
// kind it has to be; another value names the field alone.
QString mismatchOf(const QString& expected, const QString& field, const char* kind, const Variant& typed)
{
    // Accepted values, overflows and broken limits lack this prefix and go through unchanged, and
    // so does the refusal of a percentage out of range.
    if (!expected.startsWith(QLatin1String("error 13: '")) || expected.contains(QLatin1String("100%")))
        return expected;
    // Values that are not text, and blank texts, keep the short wording of the table because there
    // is nothing typed to quote.
    if (!typed.isString() || typed.stringRef().trimmed().isEmpty())
        return expected;
    // Turns "error 13: 'Amount'Type Mismatch." for a typed "USD100" into "error 13: 'Amount':
    // "USD100" is not an amount." All three arguments go into one arg() call, which replaces them
    // in a single pass, so a percent sign in the typed text, as in "15%", cannot be taken for a
    // place marker.
    return QStringLiteral("error 13: '%1': \"%2\" is not %3.").arg(field, typed.stringRef().trimmed(), QLatin1String(kind));
}

class FormatTest : public DataSourceTest {};

TEST_F(FormatTest, CurrencyWithTheRowsSign)
{
    struct Case {
        const char* name;
        Variant value;
        Variant sign;
        QString expected;
    };
    // The tables give the short wording for every mismatch; mismatchOf() puts in the long one
    // where a text was typed.
    const QString mismatch = QStringLiteral("error 13: 'Amount'Type Mismatch.");
    // The sign is optional, is matched with its case and may stand only before the number. Blanks
    // around it are ignored, and a minus may come before or after it: "-RMB100" and "RMB-100" both
    // give -100. With Null or Empty as the sign only a bare number passes. "1e300" is a valid
    // number but beyond what a Currency holds, hence Overflow and not a mismatch.
    const Case cases[] = {
        {"sign then number", text("RMB100"), text("RMB"), QStringLiteral("Currency 100")},
        {"sign, blank, number", text("RMB 100"), text("RMB"), QStringLiteral("Currency 100")},
        {"sign then negative number", text("RMB-100"), text("RMB"), QStringLiteral("Currency -100")},
        {"minus before the sign", text("-RMB100"), text("RMB"), QStringLiteral("Currency -100")},
        {"minus, blank, sign", text("- RMB 100.5"), text("RMB"), QStringLiteral("Currency -100.5")},
        {"sign after the number", text("100RMB"), text("RMB"), mismatch},
        {"another sign", text("USD100"), text("RMB"), mismatch},
        {"sign of another case", text("rmb100"), text("RMB"), mismatch},
        {"plain number with a sign set", text(" 12.3456 "), text("RMB"), QStringLiteral("Currency 12.3456")},
        {"blank text", text("   "), text("RMB"), QStringLiteral("Null ")},
        {"no sign, number", text("7"), Variant::null(), QStringLiteral("Currency 7")},
        {"no sign, text", text("RMB7"), Variant(), mismatch},
        {"a number value", Variant::fromDouble(2.5), text("RMB"), QStringLiteral("Currency 2.5")},
        {"a Null value", Variant::null(), text("RMB"), QStringLiteral("Null ")},
        {"a date value", date(2003, 3, 15), text("RMB"), mismatch},
        {"too large", text("1e300"), text("RMB"), QStringLiteral("error 6: Overflow")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outcome(MdlProcess::FormatCurrencyValue(c.value, c.sign, QStringLiteral("Amount"))),
                  mismatchOf(c.expected, QStringLiteral("Amount"), "an amount", c.value))
            << c.name;
}

TEST_F(FormatTest, NumbersByTypeAndSize)
{
    struct Case {
        const char* name;
        Variant value;
        Enum_NumType type;
        qint32 size;
        QString expected;
    };
    using enum Enum_NumType;
    const QString mismatch = QStringLiteral("error 13: 'Qty'Type Mismatch.");
    // This refusal has the field name without quotes, which also keeps mismatchOf() from rewriting
    // it.
    const QString percent = QStringLiteral("error 13: Qtycan not be  > 100% OR < 0% .");
    const QString overflow = QStringLiteral("error 6: Overflow");
    // The size picks the stored type: integers become Byte up to size 1, Integer at 2 and Long at
    // 4; floats become Single below 4 and Double from 4 on. Halves go to the even neighbour, so
    // 2.5 gives 2 and 3.5 gives 4. A percentage typed as text is divided by 100 with or without
    // its sign, while a number is taken as the ratio itself: "15" becomes 0.15, but the Long 15
    // would be 1500% and is refused. The scaled Currency 25000 is 2.5, as Currency keeps four
    // decimals.
    const Case cases[] = {
        {"half to even down", text("2.5"), N_Integer, 4, QStringLiteral("Long 2")},
        {"half to even up", text("3.5"), N_Integer, 4, QStringLiteral("Long 4")},
        {"negative half", text("-2.5"), N_Integer, 4, QStringLiteral("Long -2")},
        {"byte", text("200"), N_Integer, 1, QStringLiteral("Byte 200")},
        {"byte too large", text("300"), N_Integer, 1, overflow},
        {"byte below zero", text("-1"), N_Integer, 0, overflow},
        {"integer fits", text("30000"), N_Integer, 2, QStringLiteral("Integer 30000")},
        {"integer too large", text("40000"), N_Integer, 2, overflow},
        {"single below 4 bytes", text("1.5"), N_Float, 2, QStringLiteral("Single 1.5")},
        {"a 4-byte column gets a double", text("1.5"), N_Float, 4, QStringLiteral("Double 1.5")},
        {"percent text", text("15"), N_Percent, 8, QStringLiteral("Double 0.15")},
        {"percent text with sign", text("15%"), N_Percent, 8, QStringLiteral("Double 0.15")},
        {"percent as a ratio", Variant::fromDouble(0.15), N_Percent, 8, QStringLiteral("Double 0.15")},
        {"percent zero", text("0"), N_Percent, 8, QStringLiteral("Double 0")},
        {"percent full", text("100%"), N_Percent, 8, QStringLiteral("Double 1")},
        {"percent number above one", Variant::fromLong(15), N_Percent, 8, percent},
        {"percent above 100", text("150%"), N_Percent, 8, percent},
        {"percent negative", text("-5"), N_Percent, 8, percent},
        {"percent sign alone", text("%"), N_Percent, 8, mismatch},
        {"not a number", text("abc"), N_Integer, 4, mismatch},
        {"percent sign on an integer", text("15%"), N_Integer, 4, mismatch},
        {"blank", text(" "), N_Integer, 4, QStringLiteral("Null ")},
        {"empty value", Variant(), N_Integer, 4, QStringLiteral("Null ")},
        {"a currency value", Variant::fromCurrency(qv::Currency::fromScaled(25000)), N_Integer, 4, QStringLiteral("Long 2")},
        {"infinity text", text("inf"), N_Float, 8, mismatch},
    };
    // The type name is part of the compared text, so a right number stored in the wrong type fails
    // too.
    for (const Case& c : cases)
        EXPECT_EQ(outcome(MdlProcess::FormatNumberValue(c.value, c.type, c.size, QStringLiteral("Qty"))),
                  mismatchOf(c.expected, QStringLiteral("Qty"), "a number", c.value))
            << c.name;
}

TEST_F(FormatTest, NumbersInTheUsersLocale)
{
    // Changes the default of the whole process; the fixture's constructor sets the C locale again
    // for the next test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(outcome(MdlProcess::FormatNumberValue(text("1,5"), Enum_NumType::N_Float, 8, QStringLiteral("Qty"))),
              QStringLiteral("Double 1.5"));
    // The sign is taken off before the rest is read by the locale, in which the dot groups
    // thousands and the comma marks decimals. The outcome is still written with a dot, as
    // displayText() does not follow the locale here.
    EXPECT_EQ(outcome(MdlProcess::FormatCurrencyValue(text("RMB 1.234,5"), text("RMB"), QStringLiteral("Amount"))),
              QStringLiteral("Currency 1234.5"));
}

TEST_F(FormatTest, DatesCutToTheirPrecision)
{
    struct Case {
        const char* name;
        Variant value;
        Enum_DateType type;
        Variant expected;
    };
    using enum Enum_DateType;
    // The first five cases cut one and the same moment to each precision. "03/15/2003" is read
    // with the month first. The case before day zero has a negative day number, where a careless
    // cut of the seconds could move the time the wrong way; 06:30:15 has to become 06:30 of the
    // same day.
    const Case cases[] = {
        {"to the second", text("2003-03-15 14:30:10"), D_YMDHNS, date(2003, 3, 15, 14, 30, 10)},
        {"to the minute", text("2003-03-15 14:30:10"), D_YMDHN, date(2003, 3, 15, 14, 30)},
        {"the date", text("2003-03-15 14:30:10"), D_YMD, date(2003, 3, 15)},
        {"the time", text("2003-03-15 14:30:10"), D_HNS, timeOfDay(14, 30, 10)},
        {"the time to the minute", text("2003-03-15 14:30:10"), D_HN, timeOfDay(14, 30, 0)},
        {"month/day/year", text("03/15/2003 14:30"), D_YMDHNS, date(2003, 3, 15, 14, 30)},
        {"a date value", date(1999, 12, 31, 23, 59, 59), D_YMD, date(1999, 12, 31)},
        {"before day zero", date(1899, 12, 29, 6, 30, 15), D_YMDHN, date(1899, 12, 29, 6, 30)},
        {"blank", text("  "), D_YMD, Variant::null()},
    };
    for (const Case& c : cases) {
        const qv::Result<Variant> result = MdlProcess::FormatDateValue(c.value, c.type, QStringLiteral("Due"));
        // Ends the test at a refusal, since the value is read on the next line.
        ASSERT_TRUE(result.ok()) << c.name << ' ' << result.error().description.toStdString();
        EXPECT_EQ(result.value(), c.expected) << c.name << ": " << result.value().displayText().toStdString();
    }
    EXPECT_EQ(outcome(MdlProcess::FormatDateValue(text("soon"), D_YMD, QStringLiteral("Due"))),
              QStringLiteral("error 13: 'Due': \"soon\" is not a date."));
    // A plain number is no date, although dates are kept as day numbers. As nothing was typed, the
    // short wording stays.
    EXPECT_EQ(outcome(MdlProcess::FormatDateValue(Variant::fromLong(5), D_YMD, QStringLiteral("Due"))),
              QStringLiteral("error 13: 'Due'Type Mismatch."));
}

TEST_F(FormatTest, LimitsAndTheirMessages)
{
    struct Case {
        const char* name;
        // Takes only the two limits, upper before lower. Value, kind and field name are already
        // bound, so one table can serve three routines with different parameters.
        std::function<qv::Result<Variant>(std::optional<Variant>, std::optional<Variant>)> format;
        std::optional<Variant> upper;
        std::optional<Variant> lower;
        QString expected;
    };
    // Each of these three helpers returns a function that keeps a copy of the pointer `v`. This
    // holds because the table passes string literals, which live as long as the program; a pointer
    // into a temporary would dangle by the time the case runs.
    auto currency = [](const char* v) {
        return [v](std::optional<Variant> upper, std::optional<Variant> lower) {
            // The Empty sign means that no currency sign is expected in the text.
            return MdlProcess::FormatCurrencyValue(text(v), Variant(), QStringLiteral("Amount"), upper, lower);
        };
    };
    auto number = [](const char* v) {
        return [v](std::optional<Variant> upper, std::optional<Variant> lower) {
            return MdlProcess::FormatNumberValue(text(v), Enum_NumType::N_Float, 8, QStringLiteral("Qty"), upper, lower);
        };
    };
    auto day = [](const char* v) {
        return [v](std::optional<Variant> upper, std::optional<Variant> lower) {
            return MdlProcess::FormatDateValue(text(v), Enum_DateType::D_YMD, QStringLiteral("Due"), upper, lower);
        };
    };
    // The limits are Doubles also for the currency cases, so they have to be converted before the
    // comparison.
    const Variant zero = Variant::fromDouble(0);
    const Variant thousand = Variant::fromDouble(1000);
    const Variant first = date(2003, 1, 1);
    const Variant last = date(2003, 12, 31);
    // A value equal to a limit passes: 1000 is accepted, 1000.01 is not. The message names the
    // limits that are set, not the one that was broken, so 1000.01 is answered with both 0 and
    // 1000. Wording and blanks differ between the three kinds and are compared to the letter. A
    // limit given as text is read as a number first, so "4" refuses 5, while "many" fails with
    // error 13 in place of a limit message. A blank value becomes Null before any limit is looked
    // at.
    const Case cases[] = {
        {"currency at the upper limit", currency("1000"), thousand, zero, QStringLiteral("Currency 1000")},
        {"currency above both", currency("1000.01"), thousand, zero,
         QStringLiteral("error 2147746392: Please enter value  >= 0 AND <= 1000 .")},
        {"currency below the lower only", currency("-1"), std::nullopt, zero,
         QStringLiteral("error 2147746392: Please enter value  >= 0 .")},
        {"currency above the upper only", currency("1001"), thousand, std::nullopt,
         QStringLiteral("error 2147746392: Please enter value  <= 1000 .")},
        {"number above both", number("1000.5"), thousand, zero,
         QStringLiteral("error 2147746392: Please enter value >=  0 AND <= 1000 .")},
        {"number below the lower only", number("-0.5"), std::nullopt, zero,
         QStringLiteral("error 2147746392: Please enter value >=  0 .")},
        {"number above the upper only", number("2000"), thousand, std::nullopt,
         QStringLiteral("error 2147746392: Please enter value <=  1000 .")},
        {"number at the lower limit", number("0"), thousand, zero, QStringLiteral("Double 0")},
        {"date equal to a limit passes", day("2003-12-31"), last, first, QStringLiteral("Date 2003-12-31")},
        {"date after both", day("2004-01-01"), last, first,
         QStringLiteral("error 2147746392: Please enter value > 2003-01-01 AND < 2003-12-31 .")},
        {"date before the lower only", day("2002-12-31"), std::nullopt, first,
         QStringLiteral("error 2147746392: Please enter value > 2003-01-01 .")},
        {"date after the upper only", day("2004-01-01"), last, std::nullopt,
         QStringLiteral("error 2147746392: Please enter value < 2003-12-31 .")},
        {"a blank value is never refused", number(" "), thousand, zero, QStringLiteral("Null ")},
        {"a limit held as text is read", number("5"), text("4"), std::nullopt,
         QStringLiteral("error 2147746392: Please enter value <=  4 .")},
        {"a limit that is no number", number("5"), text("many"), std::nullopt, QStringLiteral("error 13: Type mismatch")},
    };
    // No mismatchOf() here: no case of this table is a mismatch that names its field.
    for (const Case& c : cases)
        EXPECT_EQ(outcome(c.format(c.upper, c.lower)), c.expected) << c.name;
}

TEST_F(FormatTest, TextCutToItsBytes)
{
    struct Case {
        const char* name;
        Variant value;
        qint32 limit;
        Variant expected;
    };
    // The limit counts bytes, not characters: characters up to code 255 take one, those above take
    // two. Five Chinese characters thus fill a limit of 10. Nine letters and one Chinese character
    // would need 11, so that character is dropped whole and nine letters remain. Blanks around a
    // text are kept, but a text of blanks alone becomes Null, and so does any text at limit 0.
    const Case cases[] = {
        {"single-byte cut", text("abcdefghijkl"), 10, text("abcdefghij")},
        {"five double-byte fill ten", text("中文中文中文"), 10, text("中文中文中")},
        {"a straddling character is dropped", text("abcdefghi中"), 10, text("abcdefghi")},
        {"characters up to 255 count one", text("ÿÿÿ"), 2, text("ÿÿ")},
        {"blanks only", text("    "), 10, Variant::null()},
        {"blanks around are kept", text(" ab "), 10, text(" ab ")},
        {"a number becomes its text", Variant::fromLong(12345), 3, text("123")},
        {"empty", Variant(), 10, Variant::null()},
        {"limit zero", text("abc"), 0, Variant::null()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MdlProcess::FormatTextValue(c.value, c.limit), c.expected) << c.name;
}

} // namespace
} // namespace qv::datasource
