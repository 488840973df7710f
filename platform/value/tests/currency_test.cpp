// Currency: exact text reading with half-to-even rounding, conversion from doubles, range limits,
// text form and checked arithmetic.
#include "currency.h"
#include "numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// scaled is the expected amount in ten-thousandths ("12" is 120000). error 0 means the text must
// be read; with another error scaled is not compared and the row just holds 0.
struct TextCase {
    const char* name;
    const char* text;
    qint64 scaled;
    quint32 error;
};

TEST(CurrencyTest, ReadsTextExactlyAndRoundsHalfToEven)
{
    const TextCase cases[] = {
        {"whole", "12", 120000, 0},
        {"four decimals", "1.2345", 12345, 0},
        {"fifth decimal up", "1.23456", 12346, 0},
        {"half to even down", "0.00025", 2, 0},
        {"half to even up", "0.00015", 2, 0},
        {"half of the smallest unit", "0.00005", 0, 0},
        {"more than half", "0.000051", 1, 0},
        {"negative half", "-0.00015", -2, 0},
        {"blanks and plus", "  +7.5 ", 75000, 0},
        {"exponent", "1.5e3", 15000000, 0},
        {"negative exponent", "25E-2", 2500, 0},
        {"leading point", ".5", 5000, 0},
        {"trailing point", "3.", 30000, 0},
        {"zeros after the point", "0.0001", 1, 0},
        {"largest", "922337203685477.5807", kMax, 0},
        {"smallest", "-922337203685477.5808", kMin, 0},
        {"one past the largest", "922337203685477.5808", 0, qv::err::Overflow},
        {"huge exponent", "1e20", 0, qv::err::Overflow},
        {"tiny exponent", "1e-99999", 0, 0},
        {"letters", "abc", 0, qv::err::TypeMismatch},
        {"empty", "", 0, qv::err::TypeMismatch},
        {"point only", ".", 0, qv::err::TypeMismatch},
        {"two signs", "+-1", 0, qv::err::TypeMismatch},
        {"unit after", "100RMB", 0, qv::err::TypeMismatch},
        {"exponent without digits", "1e", 0, qv::err::TypeMismatch},
    };
    for (const TextCase& c : cases) {
        const qv::Result<qv::Currency> r = qv::Currency::fromText(QString::fromLatin1(c.text));
        EXPECT_EQ(r.error().number, c.error) << c.name;
        // value() of a failed result logs a warning and answers a default amount, so it is read
        // only in rows that expect success.
        if (c.error == 0) {
            EXPECT_EQ(r.value().scaled(), c.scaled) << c.name;
        }
    }
}

struct DoubleCase {
    const char* name;
    double value;
    qint64 scaled;
    quint32 error;
};

TEST(CurrencyTest, ConvertsDoublesAtTheFourthDecimal)
{
    // 2.00006 is 20000.6 units and rounds to 20001. 1e14 becomes 1e18, below the limit of about
    // 9.22e18, while 1e15 becomes 1e19 and overflows. Infinity counts as too large, but NaN is no
    // number at all and gives a type mismatch.
    const DoubleCase cases[] = {
        {"whole", 3.0, 30000, 0},
        {"half", 1.5, 15000, 0},
        {"fifth decimal", 2.00006, 20001, 0},
        {"negative", -0.25, -2500, 0},
        {"large but inside", 1e14, 1000000000000000000, 0},
        {"too large", 1e15, 0, qv::err::Overflow},
        {"too small", -1e15, 0, qv::err::Overflow},
        {"infinity", std::numeric_limits<double>::infinity(), 0, qv::err::Overflow},
        {"not a number", std::nan(""), 0, qv::err::TypeMismatch},
    };
    for (const DoubleCase& c : cases) {
        const qv::Result<qv::Currency> r = qv::Currency::fromDouble(c.value);
        EXPECT_EQ(r.error().number, c.error) << c.name;
        if (c.error == 0) {
            EXPECT_EQ(r.value().scaled(), c.scaled) << c.name;
        }
    }
}

// The read path rounds by adding and taking away 2^52; it must give what half to even by parts gives
// (the way amounts were always rounded) at the ties, around 2^52 and the range's ends, and between.
TEST(CurrencyTest, AmountsOfTheReadPathRoundAsHalfToEven)
{
    // The reference answer: scale, round with roundHalfEven, then check the range. The check must
    // come before the cast, because casting a double outside the qint64 range is undefined.
    const auto byParts = [](double value, qint64& scaled) {
        const double rounded = qv::detail::roundHalfEven(value * double(qv::Currency::Scale));
        // The range is half open: -2^63 fits a qint64 but 2^63 does not. So -922337203685477.6,
        // which scales to exactly -2^63 as a double, is accepted, and its positive twin is
        // refused.
        if (std::isnan(rounded) || !(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
            return false;
        scaled = qint64(rounded);
        return true;
    };
    // 450359962737.0496 scales to 2^52, from where doubles have no fraction left, and
    // 225179981368.52475 to about 2^51 less a half.
    std::vector<double> values = {0.0, -0.0, 0.00005, -0.00005, 0.00015, -0.00015, 0.00025, 1.23445, -1.23455,
                                  2.5e-5, 7.5e-5, 450359962737.0496, -450359962737.0496, 450359962737.04955,
                                  225179981368.52475, 922337203685477.5, -922337203685477.5, 922337203685477.6,
                                  -922337203685477.6, 1e15, -1e15, 1e300, -1e300, 5e-324,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::nan("")};
    // Every tie of a small range of ten-thousandths, and a spread of amounts of every size.
    for (int half = -20001; half <= 20001; half += 2)
        values.push_back(double(half) / 20000.0);
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(186);
    for (int i = 0; i < 200000; ++i) {
        // 53 random bits over 2^53 give a fraction below 1, and the exponent runs from -60 to 49.
        // The magnitudes therefore stay below 2^49 and in range after scaling.
        const double magnitude = std::ldexp(double(random() >> 11) / double(1ull << 53), int(random() % 110) - 60);
        values.push_back(random() % 2 ? magnitude : -magnitude);
        // The double just below 2^52 is 4503599627370495.5, itself a tie; dividing by 10000 gives
        // an amount that scales back to its neighbourhood.
        values.push_back(std::nextafter(4503599627370496.0, double(random() % 2)) / 10000.0 * (random() % 2 ? 1 : -1));
    }
    for (const double value : values) {
        qint64 expected = 0;
        // Starts apart from expected, so that a call answering true without writing its result is
        // noticed.
        qint64 scaled = -1;
        const bool inRange = byParts(value, expected);
        ASSERT_EQ(qv::Currency::scaledFromDouble(value, scaled), inRange) << value;
        if (inRange) {
            ASSERT_EQ(scaled, expected) << value;
        }
    }
}

// Trailing zeros are dropped, and the sign must survive a whole part of 0, as in "-0.0001". kMin
// has no positive counterpart in 64 bits, so a writer that simply negated it would overflow.
TEST(CurrencyTest, WritesShortestPlainText)
{
    const std::pair<qint64, const char*> cases[] = {
        {0, "0"}, {30000, "3"}, {125000, "12.5"}, {-1, "-0.0001"}, {12345, "1.2345"},
        {kMax, "922337203685477.5807"}, {kMin, "-922337203685477.5808"},
    };
    for (const auto& [scaled, text] : cases)
        EXPECT_EQ(qv::Currency::fromScaled(scaled).toString(), QString::fromLatin1(text)) << text;
}

// add() and subtract() answer a Result that can carry Overflow; the operators return a bare
// Currency, so past the range they stay at its nearest end.
TEST(CurrencyTest, CheckedArithmeticReportsOverflowAndOperatorsClamp)
{
    const qv::Currency max = qv::Currency::fromScaled(kMax);
    const qv::Currency one = qv::Currency::fromScaled(1);
    EXPECT_EQ(max.add(one).error().number, qv::err::Overflow);
    EXPECT_EQ(qv::Currency::fromScaled(kMin).subtract(one).error().number, qv::err::Overflow);
    EXPECT_EQ((max + one).scaled(), kMax);
    EXPECT_EQ((qv::Currency::fromScaled(kMin) - one).scaled(), kMin);
    // fromLong takes whole units and fromScaled ten-thousandths: 20000 + 5000 is 25000, shown as
    // "2.5".
    EXPECT_EQ((qv::Currency::fromLong(2) + qv::Currency::fromScaled(5000)).toString(), QStringLiteral("2.5"));
    EXPECT_EQ((qv::Currency::fromLong(2) - qv::Currency::fromLong(3)).scaled(), -10000);
    EXPECT_LT(qv::Currency::fromScaled(-1), qv::Currency());
    EXPECT_DOUBLE_EQ(qv::Currency::fromScaled(-12345).toDouble(), -1.2345);
}

} // namespace
