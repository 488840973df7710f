// The field-type conversion of a chosen line and the display conversion that preselects a line.
#include "popupconvert.h"

#include "datevalue.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace qv::popups {
namespace {

using datasource::Enum_FieldType;
using datasource::Enum_NumType;

// Amounts and dates are read by the default locale, so it is fixed to US English: "1,234.5" is
// then 1234.5 and "3/4/2026" is the 4th of March. TearDown sets the C locale for whatever runs
// next.
class ConvertTest : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(ConvertTest, AChosenTextIsReadInTheFieldsKind)
{
    // The expected date as the number a date Variant holds, with the time at midnight because the
    // text has no time.
    const double day = dates::fromDateTime(QDate(2026, 3, 4), QTime(0, 0)).value();
    struct Case {
        const char* name;
        const char* text;
        Enum_FieldType type;
        Enum_NumType numType;
        bool query;
        PercentRule rule;
        Variant expected;
    };
    // A percent is stored as a ratio, so "12.5" gives 0.125. In query state the QueryText rule
    // gives the text "12.50%" instead, while AlwaysRatio keeps 0.125. A plain numeral stays a
    // number in query state, and a currency text comes back as a double. Kinds that cannot be
    // chosen from a list, and texts that cannot be read, give an empty Variant and no error.
    const Case cases[] = {
        {"percent", "12.5", Enum_FieldType::F_Numeral, Enum_NumType::N_Percent, false, PercentRule::QueryText,
         Variant::fromDouble(0.125)},
        {"percent in query state, text list", "12.5", Enum_FieldType::F_Numeral, Enum_NumType::N_Percent, true,
         PercentRule::QueryText, Variant::fromString("12.50%")},
        {"percent in query state, ID list", "12.5", Enum_FieldType::F_Numeral, Enum_NumType::N_Percent, true,
         PercentRule::AlwaysRatio, Variant::fromDouble(0.125)},
        {"numeral", "42", Enum_FieldType::F_Numeral, Enum_NumType::N_Integer, false, PercentRule::QueryText,
         Variant::fromDouble(42)},
        {"numeral in query state", "7.5", Enum_FieldType::F_Numeral, Enum_NumType::N_Float, true,
         PercentRule::QueryText, Variant::fromDouble(7.5)},
        {"currency", "1,234.5", Enum_FieldType::F_Currency, Enum_NumType::N_Integer, false, PercentRule::QueryText,
         Variant::fromDouble(1234.5)},
        {"date by locale", "3/4/2026", Enum_FieldType::F_Date, Enum_NumType::N_Integer, false, PercentRule::QueryText,
         Variant::fromDate(day)},
        {"text as is", " Spain ", Enum_FieldType::F_Text, Enum_NumType::N_Integer, false, PercentRule::QueryText,
         Variant::fromString(" Spain ")},
        {"other as text", "x", Enum_FieldType::F_Other, Enum_NumType::N_Integer, false, PercentRule::QueryText,
         Variant::fromString("x")},
        {"boolean gives nothing", "1", Enum_FieldType::F_Boolean, Enum_NumType::N_Integer, false,
         PercentRule::QueryText, Variant()},
        {"multi-mode gives nothing", "1", Enum_FieldType::F_MultiMode, Enum_NumType::N_Integer, false,
         PercentRule::QueryText, Variant()},
        {"no number", "abc", Enum_FieldType::F_Numeral, Enum_NumType::N_Float, false, PercentRule::QueryText,
         Variant()},
        {"no date", "soon", Enum_FieldType::F_Date, Enum_NumType::N_Integer, false, PercentRule::QueryText, Variant()},
    };
    for (const Case& c : cases) {
        // The case name is printed on failure, since the compared values alone do not tell which
        // line of the table broke.
        EXPECT_EQ(fieldValueOfText(QString::fromUtf8(c.text), c.type, c.numType, c.query, c.rule), c.expected)
            << c.name;
    }
}

// The opposite direction of the test above: a stored value is turned into the text with which its
// line in the list is searched. An empty result means that no line is preselected.
TEST_F(ConvertTest, AValueBecomesTheTextThatPreselectsItsLine)
{
    struct Case {
        const char* name;
        Variant value;
        Enum_FieldType type;
        Enum_NumType numType;
        bool query;
        PercentRule rule;
        const char* expected;
    };
    // Ratios are multiplied by 100, so 0.5 becomes "50". In doubles 0.07 * 100 is
    // 7.000000000000001, which would match no line, so the result has to be rounded to "7". In
    // query state the QueryText rule gives no text for a numeral, while AlwaysRatio still converts
    // 0.5 to "50". Empty, null and "" all give "", and so does a boolean.
    const Case cases[] = {
        {"empty", Variant(), Enum_FieldType::F_Text, Enum_NumType::N_Integer, false, PercentRule::QueryText, ""},
        {"null", Variant::null(), Enum_FieldType::F_Numeral, Enum_NumType::N_Integer, false, PercentRule::QueryText,
         ""},
        {"empty text", Variant::fromString(""), Enum_FieldType::F_Text, Enum_NumType::N_Integer, false,
         PercentRule::QueryText, ""},
        {"numeral", Variant::fromLong(10), Enum_FieldType::F_Numeral, Enum_NumType::N_Integer, false,
         PercentRule::QueryText, "10"},
        {"percent times 100", Variant::fromDouble(0.5), Enum_FieldType::F_Numeral, Enum_NumType::N_Percent, false,
         PercentRule::QueryText, "50"},
        {"percent 0.07 without binary noise", Variant::fromDouble(0.07), Enum_FieldType::F_Numeral,
         Enum_NumType::N_Percent, false, PercentRule::AlwaysRatio, "7"},
        {"text list numeral in query state", Variant::fromString("10"), Enum_FieldType::F_Numeral,
         Enum_NumType::N_Integer, true, PercentRule::QueryText, ""},
        {"ID list percent in query state", Variant::fromDouble(0.5), Enum_FieldType::F_Numeral, Enum_NumType::N_Percent,
         true, PercentRule::AlwaysRatio, "50"},
        {"currency", Variant::fromCurrency(Currency::fromDouble(12.5).value()), Enum_FieldType::F_Currency,
         Enum_NumType::N_Integer, false, PercentRule::QueryText, "12.5"},
        {"text", Variant::fromString("Beijing"), Enum_FieldType::F_Text, Enum_NumType::N_Integer, false,
         PercentRule::QueryText, "Beijing"},
        {"boolean", Variant::fromBoolean(true), Enum_FieldType::F_Boolean, Enum_NumType::N_Integer, false,
         PercentRule::QueryText, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(displayTextOfValue(c.value, c.type, c.numType, c.query, c.rule), QString::fromUtf8(c.expected))
            << c.name;
    }
}

// A date has to survive the way to its line and back, or an opened list would not find the value
// that was chosen from it.
TEST_F(ConvertTest, ADateValueFindsItsOwnLineAgain)
{
    // With 17 as the day, a reading that swaps day and month cannot yield a valid date, so a
    // mismatch in the order would show.
    const Variant at = Variant::fromDate(dates::fromDateTime(QDate(2026, 12, 17), QTime(0, 0)).value());
    const QString line = lineTextOf(at);
    // Both calls leave the percent rule at its default, which a date does not need.
    EXPECT_EQ(displayTextOfValue(at, Enum_FieldType::F_Date, Enum_NumType::N_Integer, false), line);
    EXPECT_EQ(fieldValueOfText(line, Enum_FieldType::F_Date, Enum_NumType::N_Integer, false), at);
}

// Shows how a partly typed or shortened text finds its line: the match is on the beginning, the
// first hit wins and -1 means none.
TEST_F(ConvertTest, TheFirstLineBeginningWithTheTextIsChosen)
{
    // Eleven lines from "0" to "100" in steps of ten, so the line at index i reads 10 * i.
    QStringList prob;
    for (int i = 0; i <= 100; i += 10)
        prob << QString::number(i);
    // "100" at index 10 begins with "10" too, but the search stops at the first hit, index 1. "1"
    // finds the same line, and "7" finds "70" at index 7.
    EXPECT_EQ(firstLineStartingWith(prob, "10"), 1);
    EXPECT_EQ(firstLineStartingWith(prob, "1"), 1);
    EXPECT_EQ(firstLineStartingWith(prob, "50"), 5);
    // Every text begins with the empty one, so this needs its own rule: without it, an empty value
    // would preselect the first line.
    EXPECT_EQ(firstLineStartingWith(prob, ""), -1);
    EXPECT_EQ(firstLineStartingWith(prob, "7"), 7);
    EXPECT_EQ(firstLineStartingWith(prob, "x"), -1);
    // Upper and lower case do not matter: "BEI" finds "beijing" at index 1.
    EXPECT_EQ(firstLineStartingWith({"Shanghai", "beijing"}, "BEI"), 1);
}

} // namespace
} // namespace qv::popups
