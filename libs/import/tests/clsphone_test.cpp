// The phone splitter's examples and the width cut, as tables.
#include "clsphone.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::import;

// Checks how ClsPhone takes a phone text apart and how it cuts a text to a width, both as
// value-parameterised tables. A PhoneCase row holds one phone and its four expected parts, and the
// test puts the same phone to the four getters; a part that is absent is expected as a null
// Variant, not as empty text. The name of a row becomes the suffix of its test name, so names must
// be unique within a table and fit for an identifier.
struct PhoneCase {
    const char* name;
    QString phone;
    Variant country, area, local, extension;
};

Variant txt(const char* text) { return Variant::fromString(QString::fromUtf8(text)); }
const Variant kNull = Variant::null();

class PhoneSplit : public ::testing::TestWithParam<PhoneCase> {};

TEST_P(PhoneSplit, SplitsIntoParts)
{
    const PhoneCase& c = GetParam();
    const ClsPhone phone;
    // Width 16 is wider than the longest part in the table ("1234 5678", 9), so the cut does not
    // affect these results.
    EXPECT_EQ(phone.GetCountryCode(c.phone, 16), c.country);
    EXPECT_EQ(phone.GetAreaCode(c.phone, 16), c.area);
    EXPECT_EQ(phone.GetLocalNumber(c.phone, 16), c.local);
    EXPECT_EQ(phone.GetExtension(c.phone, 16), c.extension);
}

// In LonePlus the plus has a blank after it, so there is no country code and 010 is the area; in
// SpacesInLocalNumber whatever follows the second group stays together as the local number.
INSTANTIATE_TEST_SUITE_P(
    Examples, PhoneSplit,
    ::testing::Values(PhoneCase{"Full", QStringLiteral("+86 (010) 654321*801"), txt("86"), txt("010"), txt("654321"), txt("801")},
                      PhoneCase{"AreaAndLocal", QStringLiteral("(010) 654321"), kNull, txt("010"), txt("654321"), kNull},
                      PhoneCase{"LocalAndExtension", QStringLiteral("654321*801"), kNull, kNull, txt("654321"), txt("801")},
                      PhoneCase{"LocalOnly", QStringLiteral("654321"), kNull, kNull, txt("654321"), kNull},
                      PhoneCase{"LonePlus", QStringLiteral("+ 010 654321"), kNull, txt("010"), txt("654321"), kNull},
                      PhoneCase{"SpacesInLocalNumber", QStringLiteral("86 10 1234 5678"), txt("86"), txt("10"), txt("1234 5678"), kNull},
                      PhoneCase{"EmptyBrackets", QStringLiteral("86 () 654321"), txt("86"), kNull, txt("654321"), kNull},
                      PhoneCase{"Empty", QStringLiteral("   "), kNull, kNull, kNull, kNull}),
    [](const ::testing::TestParamInfo<PhoneCase>& info) { return std::string(info.param.name); });

TEST(ClsPhone, LocalNumberCutDropsTheTrailingSpace)
{
    // The first 5 of "1234 5678" are "1234 " with its blank, which is then dropped.
    EXPECT_EQ(ClsPhone().GetLocalNumber(QStringLiteral("86 10 1234 5678"), 5), txt("1234"));
}

struct WidthCase {
    const char* name;
    QString text;
    qint32 width;
    QString expected;
};

class WidthCut : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WidthCut, CutsWithoutSplittingWideCharacters)
{
    EXPECT_EQ(ClsPhone().GetLenStr(GetParam().text, GetParam().width), GetParam().expected);
}

// A wide character counts as two: "ab中" fills 4 exactly, while at 3 the result stops at "ab" and
// is narrower than asked. The cut ends at the first character that does not fit, so "中a" at 1
// gives nothing, not "a".
INSTANTIATE_TEST_SUITE_P(
    Widths, WidthCut,
    ::testing::Values(WidthCase{"FourKeepsOneWide", QStringLiteral("ab中文"), 4, QStringLiteral("ab中")},
                      WidthCase{"ThreeStopsBeforeWide", QStringLiteral("ab中文"), 3, QStringLiteral("ab")},
                      WidthCase{"ZeroIsEmpty", QStringLiteral("ab中文"), 0, QString()},
                      WidthCase{"NegativeIsEmpty", QStringLiteral("abc"), -1, QString()},
                      WidthCase{"EmptyStaysEmpty", QString(), 10, QString()},
                      WidthCase{"NarrowAfterWideNotTaken", QStringLiteral("中a"), 1, QString()},
                      WidthCase{"WholeWhenItFits", QStringLiteral("ab中文"), 6, QStringLiteral("ab中文")}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

} // namespace
