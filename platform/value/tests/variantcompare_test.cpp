// Comparison of values, the sort order and the change test that decides whether storing a value
// raises a change.
#include "variant.h"

#include <gtest/gtest.h>

namespace {

using qv::CompareResult;
using qv::Variant;

// The literal is decoded as UTF-8, so "客" becomes one QString code unit instead of three Latin-1
// characters, which the code unit comparison of the Unicode rows relies on.
Variant str(const char* utf8)
{
    return Variant::fromString(QString::fromUtf8(utf8));
}
// Takes the amount in the integer unit a Currency holds, ten-thousandths, so 15000 stands for 1.5.
// Building from the integer lets a row name exact neighbours at the end of the range without a
// rounding double in between.
Variant money(qint64 scaled)
{
    return Variant::fromCurrency(qv::Currency::fromScaled(scaled));
}

// One row of the table. The case sensitivity stands last and has a default, so the rows that
// compare by code unit can leave it out.
struct CompareCase {
    const char* name;
    Variant a;
    Variant b;
    CompareResult expected;
    Qt::CaseSensitivity cs = Qt::CaseSensitive;
};

TEST(VariantCompareTest, ComparesNumbersAsNumbersAndTextsAsTexts)
{
    // Some rows hold just because one side is converted first. 0.1f widened is about 0.1000000015,
    // so it equals 0.1 once the Double is rounded to Single; 1.50001 becomes 1.5000 and 0.00009
    // becomes 0.0001 as Currency. The two largest Currency amounts would be the same number as
    // doubles, so that row needs an integer comparison. The Unicode row follows the code units,
    // 0x5BA2 before 0x6237.
    const CompareCase cases[] = {
        {"Long and Double", Variant::fromLong(5), Variant::fromDouble(5), CompareResult::Equal},
        {"Integer and Byte", Variant::fromInteger(-1), Variant::fromByte(0), CompareResult::Less},
        {"Currency and Double", money(15000), Variant::fromDouble(1.5), CompareResult::Equal},
        {"Currency exact", money(9223372036854775807), money(9223372036854775806), CompareResult::Greater},
        {"True and -1", Variant::fromBoolean(true), Variant::fromLong(-1), CompareResult::Equal},
        {"Date and number", Variant::fromDate(1), Variant::fromLong(1), CompareResult::Equal},
        {"Double at Single precision", Variant::fromSingle(0.1f), Variant::fromDouble(0.1), CompareResult::Equal},
        {"Double beyond Single precision", Variant::fromDouble(0.1000001), Variant::fromSingle(0.1f),
         CompareResult::Greater},
        {"Double beyond Single range", Variant::fromDouble(1e300), Variant::fromSingle(1.0f), CompareResult::Greater},
        {"Double as Currency", Variant::fromDouble(1.50001), money(15000), CompareResult::Equal},
        {"Single as Currency", money(1), Variant::fromSingle(0.00009f), CompareResult::Equal},
        {"Double beyond Currency range", Variant::fromDouble(-1e300), money(0), CompareResult::Less},
        {"number before text", Variant::fromLong(5), str("5"), CompareResult::Less},
        {"text after number", str("1"), Variant::fromDouble(99), CompareResult::Greater},
        {"texts by code unit", str("a"), str("B"), CompareResult::Greater},
        {"texts ignoring case", str("a"), str("B"), CompareResult::Less, Qt::CaseInsensitive},
        {"same text other case", str("abc"), str("ABC"), CompareResult::Equal, Qt::CaseInsensitive},
        {"Unicode texts", str("客"), str("户"), CompareResult::Less},
        {"Empty as zero", Variant(), Variant::fromLong(0), CompareResult::Equal},
        {"Empty below one", Variant(), Variant::fromDouble(0.5), CompareResult::Less},
        {"Empty as empty text", Variant(), str(""), CompareResult::Equal},
        {"Empty before text", Variant(), str("a"), CompareResult::Less},
        {"two Empty", Variant(), Variant(), CompareResult::Equal},
        {"Null and number", Variant::null(), Variant::fromLong(1), CompareResult::Null},
        {"number and Null", Variant::fromLong(1), Variant::null(), CompareResult::Null},
        {"two Null", Variant::null(), Variant::null(), CompareResult::Null},
        {"bytes", Variant::fromBinary("ab"), Variant::fromBinary("b"), CompareResult::Less},
        {"bytes after text", Variant::fromBinary("a"), str("z"), CompareResult::Greater},
    };
    // EXPECT lets the remaining rows run after a failure, and the streamed name tells which row
    // failed.
    for (const CompareCase& c : cases)
        EXPECT_EQ(qv::compare(c.a, c.b, c.cs), c.expected) << c.name;
}

TEST(VariantCompareTest, SortsMissingValuesFirst)
{
    // Null goes ahead even of a negative number, so it does not rank as 0.
    EXPECT_LT(qv::sortCompare(Variant::null(), Variant::fromLong(-100)), 0);
    // compare() calls these two Equal; sorting keeps Empty apart from a text without characters.
    EXPECT_LT(qv::sortCompare(Variant(), str("")), 0);
    EXPECT_GT(qv::sortCompare(Variant::fromLong(-100), Variant::null()), 0);
    // The two missing kinds tie, where compare() would answer Null and give a sort no order.
    EXPECT_EQ(qv::sortCompare(Variant(), Variant::null()), 0);
    EXPECT_LT(qv::sortCompare(Variant::fromLong(2), Variant::fromDouble(2.5)), 0);
    EXPECT_GT(qv::sortCompare(str("b"), str("A"), Qt::CaseInsensitive), 0);
    // Sorting keeps the plain numeric order where the expression comparison would round.
    EXPECT_GT(qv::sortCompare(Variant::fromDouble(1.50001), money(15000)), 0);
    // Widened to double, 0.1f differs from 0.1 in the ninth decimal, and the plain numeric order
    // must notice it.
    EXPECT_NE(qv::sortCompare(Variant::fromSingle(0.1f), Variant::fromDouble(0.1)), 0);
}

// The row names read as "after over before": "Null over Empty" holds Empty in before and stores
// Null.
struct ChangeCase {
    const char* name;
    Variant before;
    Variant after;
    bool changed;
};

TEST(VariantCompareTest, DecidesWhetherAStoredValueChanged)
{
    // Empty and Null count as one missing state, while "" is a value, so storing it over Empty is
    // a change although compare() finds the two Equal. Numbers follow compare() across kinds: 1.5
    // becomes 15000 as Currency, which differs from 15001 by the smallest unit and matches 15000.
    const ChangeCase cases[] = {
        {"Null over Empty", Variant(), Variant::null(), false},
        {"Empty over Null", Variant::null(), Variant(), false},
        {"Null over Null", Variant::null(), Variant::null(), false},
        {"value over Null", Variant::null(), Variant::fromLong(5), true},
        {"Null over value", str("x"), Variant::null(), true},
        {"empty text over Empty", Variant(), str(""), true},
        {"same number", Variant::fromLong(5), Variant::fromLong(5), false},
        {"same number other kind", Variant::fromLong(5), Variant::fromDouble(5), false},
        {"text over number", Variant::fromLong(5), str("5"), true},
        {"number over text", str("5"), Variant::fromInteger(5), true},
        {"other case", str("a"), str("A"), true},
        {"same text", str("客户"), str("客户"), false},
        {"other number", Variant::fromDouble(1.5), money(15001), true},
        {"same amount as a Double", money(15000), Variant::fromDouble(1.5), false},
        {"True and -1", Variant::fromBoolean(true), Variant::fromLong(-1), false},
        {"same bytes", Variant::fromBinary("ab"), Variant::fromBinary("ab"), false},
        {"bytes and text", Variant::fromBinary("ab"), str("ab"), true},
        {"same date", Variant::fromDate(37695.5), Variant::fromDate(37695.5), false},
    };
    for (const ChangeCase& c : cases)
        EXPECT_EQ(qv::isChanged(c.before, c.after), c.changed) << c.name;
}

} // namespace
