// Value coercions of the registry classes: what counts as a number, a text and a truth value.
#include "regconvert.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using qv::config::RegConvert;

TEST(RegConvert, ToInt32)
{
    struct Case {
        const char* name;
        QVariant value;
        // std::nullopt means that the value has no 32-bit form, which is not the same as a result
        // of 0: an empty QVariant converts to 0, an empty text to nothing.
        std::optional<qint32> expected;
    };
    // Fractions round to the nearest whole number and exact halves to the even neighbour: 0.5
    // gives 0, 1.5 gives 2, -2.5 gives -2 and the text 7.5 gives 8. The largest result is
    // 2147483647, so 2147483648 is refused both as an unsigned number and as text. Blanks around a
    // number in a text are ignored, and true counts as -1.
    const std::vector<Case> cases = {
        {"int", 7, 7},
        {"empty", QVariant(), 0},
        {"true", true, -1},
        {"false", false, 0},
        {"long long in range", qlonglong(-5), -5},
        {"long long too large", qlonglong(1) << 32, std::nullopt},
        {"unsigned above range", quint32(0x80000000u), std::nullopt},
        {"double half to even", 0.5, 0},
        {"double half to even up", 1.5, 2},
        {"negative half", -2.5, -2},
        {"double too large", 3e9, std::nullopt},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {"text", QStringLiteral("  -12 "), -12},
        {"text fraction", QStringLiteral("7.5"), 8},
        {"text too large", QStringLiteral("2147483648"), std::nullopt},
        {"text not a number", QStringLiteral("seven"), std::nullopt},
        {"empty text", QString(), std::nullopt},
        {"binary", QByteArray("12"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RegConvert::toInt32(c.value), c.expected);
    }
}

TEST(RegConvert, ToText)
{
    struct Case {
        const char* name;
        QVariant value;
        std::optional<QString> expected;
    };
    // Text passes through with its blanks kept, unlike in toInt32. An empty QVariant becomes an
    // empty text, which is still a result, while binary data and lists give none.
    const std::vector<Case> cases = {
        {"text", QStringLiteral(" a "), QStringLiteral(" a ")},
        {"empty", QVariant(), QString()},
        {"number", -3, QStringLiteral("-3")},
        {"fraction", 0.25, QStringLiteral("0.25")},
        {"truth", true, QStringLiteral("True")},
        {"binary", QByteArray("x"), std::nullopt},
        {"list", QVariantList{1, 2}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RegConvert::toText(c.value), c.expected);
    }
}

TEST(RegConvert, ToBool)
{
    struct Case {
        const char* name;
        QVariant value;
        std::optional<bool> expected;
    };
    // Truth is decided on the full value, not on its 32-bit form: 0.25 and the text 0.4 would both
    // round to 0 but count as true, and 2 to the power 40 is true although toInt32 has no result
    // for it.
    const std::vector<Case> cases = {
        {"zero", 0, false},
        {"one", 1, true},
        {"five", 5, true},
        {"minus one", -1, true},
        {"small fraction", 0.25, true},
        {"large number", qlonglong(1) << 40, true},
        {"text True", QStringLiteral("true"), true},
        {"text False", QStringLiteral("FALSE"), false},
        {"text number", QStringLiteral("0"), false},
        {"text fraction", QStringLiteral("0.4"), true},
        {"other text", QStringLiteral("yes"), std::nullopt},
        {"binary", QByteArray("\x01"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RegConvert::toBool(c.value), c.expected);
    }
}
