// Currency: exact text reading with half-to-even rounding, conversion from doubles, range limits,
// text form and checked arithmetic.
#include "currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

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

TEST(CurrencyTest, WritesShortestPlainText)
{
    const std::pair<qint64, const char*> cases[] = {
        {0, "0"}, {30000, "3"}, {125000, "12.5"}, {-1, "-0.0001"}, {12345, "1.2345"},
        {kMax, "922337203685477.5807"}, {kMin, "-922337203685477.5808"},
    };
    for (const auto& [scaled, text] : cases)
        EXPECT_EQ(qv::Currency::fromScaled(scaled).toString(), QString::fromLatin1(text)) << text;
}

TEST(CurrencyTest, CheckedArithmeticReportsOverflowAndOperatorsClamp)
{
    const qv::Currency max = qv::Currency::fromScaled(kMax);
    const qv::Currency one = qv::Currency::fromScaled(1);
    EXPECT_EQ(max.add(one).error().number, qv::err::Overflow);
    EXPECT_EQ(qv::Currency::fromScaled(kMin).subtract(one).error().number, qv::err::Overflow);
    EXPECT_EQ((max + one).scaled(), kMax);
    EXPECT_EQ((qv::Currency::fromScaled(kMin) - one).scaled(), kMin);
    EXPECT_EQ((qv::Currency::fromLong(2) + qv::Currency::fromScaled(5000)).toString(), QStringLiteral("2.5"));
    EXPECT_EQ((qv::Currency::fromLong(2) - qv::Currency::fromLong(3)).scaled(), -10000);
    EXPECT_LT(qv::Currency::fromScaled(-1), qv::Currency());
    EXPECT_DOUBLE_EQ(qv::Currency::fromScaled(-12345).toDouble(), -1.2345);
}

} // namespace
