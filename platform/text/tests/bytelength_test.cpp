// Byte counts and cuts of mixed Chinese and Latin text, at and around the limit.
#include "bytelength.h"

#include <gtest/gtest.h>

namespace {

using qv::text::byteLength;
using qv::text::leftBytes;

// One character outside the 16-bit range: QString stores it as two QChars and UTF-8 as four bytes,
// so neither size() nor toUtf8().size() gives the 2 that these tests expect for it.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, a surrogate pair

struct LengthCase {
    const char* name;
    QString text;
    qsizetype bytes;
};

// The border lies between U+00FF, which counts one, and U+0100, which counts two. A surrogate pair
// counts two as a whole, so "a" plus the emoji is 1 + 2 = 3, not 5, yet half a pair on its own
// still counts two.
TEST(ByteLength, CountsCharactersAbove255AsTwoBytes)
{
    const LengthCase cases[] = {
        {"empty", QString(), 0},
        {"ascii", QStringLiteral("Account"), 7},
        {"latin1 accents count one", QString::fromUtf8("café ÿ"), 6},
        {"chinese", QString::fromUtf8("客户名称"), 8},
        {"mixed", QString::fromUtf8("ab客户cd"), 8},
        {"code 256 counts two", QString(QChar(0x0100)), 2},
        {"euro sign counts two", QString::fromUtf8("€5"), 3},
        {"pair is one two-byte character", QStringLiteral("a") + kEmoji, 3},
        {"lone surrogate counts two", QString(QChar(0xD800)), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(byteLength(c.text), c.bytes) << c.name;
}

struct CutCase {
    const char* name;
    QString text;
    // May be zero or negative; both must give an empty text.
    qsizetype maxBytes;
    QString expected;
};

// The cut stops before the first character that would pass the limit and takes nothing after it.
// With "a客b" and limit 2, "a" uses 1 and 客 would make 3, so the result is "a", although "b" alone
// would still fit.
TEST(LeftBytes, TakesTheLongestStartThatFits)
{
    const QString chinese = QString::fromUtf8("客户名称");
    const QString mixed = QString::fromUtf8("ab客户");
    const CutCase cases[] = {
        {"empty text", QString(), 5, QString()},
        {"zero limit", QStringLiteral("abc"), 0, QString()},
        {"negative limit", QStringLiteral("abc"), -3, QString()},
        {"ascii cut", QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
        {"limit equals length", mixed, 6, mixed},
        {"limit above length", mixed, 100, mixed},
        {"chinese odd limit never halves a character", chinese, 5, QString::fromUtf8("客户")},
        {"chinese even limit", chinese, 4, QString::fromUtf8("客户")},
        {"chinese limit one gives nothing", chinese, 1, QString()},
        {"two ascii then two chinese cut to four", mixed, 4, QString::fromUtf8("ab客")},
        {"two ascii then two chinese cut to five", mixed, 5, QString::fromUtf8("ab客")},
        {"stops at the first character that does not fit", QString::fromUtf8("a客b"), 2, QStringLiteral("a")},
        {"blanks are kept", QStringLiteral(" a "), 3, QStringLiteral(" a ")},
        {"surrogate pair is not split", QStringLiteral("a") + kEmoji, 2, QStringLiteral("a")},
        {"surrogate pair fits whole", QStringLiteral("a") + kEmoji + QStringLiteral("b"), 3, QStringLiteral("a") + kEmoji},
    };
    for (const auto& c : cases) {
        const QString cut = leftBytes(c.text, c.maxBytes);
        EXPECT_EQ(cut, c.expected) << c.name;
        // Checks the bound apart from the expected text. A negative limit is raised to 0, since no
        // text has fewer than 0 bytes.
        EXPECT_LE(byteLength(cut), std::max<qsizetype>(c.maxBytes, 0)) << c.name;
    }
}

} // namespace
