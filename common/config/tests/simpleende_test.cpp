// Password scrambling: the stored form (upper-case hex, padded to whole words), round trips of
// every accepted text, the refusals with their messages, and the scrambling settings.
#include "configtestfixture.h"
#include "scramblingkey.h"
#include "simpleende.h"
#include "tglobalsettings.h"

#include <QRegularExpression>

using namespace qv::config;
using namespace qv::config::test;
namespace type = qv::registry::type;

namespace {

// The helpers below fall back to this key, so the fixed scrambled texts in the tests hold for the
// default numbers only.
const ScramblingKey kScramblingKey = ScramblingKey::defaults();

QString encode(const QString& plain, const ScramblingKey& key = kScramblingKey)
{
    const qv::Result<QString> result = SimpleEnDe::EncodeString(plain, key);
    // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and so
    // compile only in functions returning void.
    EXPECT_TRUE(result.ok()) << result.error().description.toStdString();
    return result.value();
}

QString decode(const QString& scrambled, const ScramblingKey& key = kScramblingKey)
{
    const qv::Result<QString> result = SimpleEnDe::DecodeString(scrambled, key);
    EXPECT_TRUE(result.ok()) << result.error().description.toStdString();
    return result.value();
}

} // namespace

TEST(SimpleEnDe, RoundTrips)
{
    // Zero is left out because unscrambling ends at it. The 255 codes are padded to 256 bytes and
    // so give 512 digits.
    QString allCodes;
    for (int c = 1; c < 256; ++c)
        allCodes.append(QChar(c));
    struct Case {
        const char* name;
        QString plain;
        qsizetype digits;
    };
    // Each character takes one byte and an odd count is padded to a whole 16-bit word, so abc
    // takes 4 bytes and 8 digits, and a single a takes 2 bytes and 4 digits. The last two cases
    // reach the upper half of the byte range, where a signed char would turn negative.
    const std::vector<Case> cases = {
        {"empty", QString(), 0},
        {"one character", QStringLiteral("a"), 4},
        {"three characters", QStringLiteral("abc"), 8},
        {"fourteen characters", QStringLiteral("Passw0rd!Longs"), 28},
        {"spaces kept", QStringLiteral(" pw "), 8},
        {"latin-1 letters", QStringLiteral(u"çàüÿ"), 8},
        {"every code from 1 to 255", allCodes, 256 * 2},
        {"characters past 0x7f", QString(QChar(0x80)) + QChar(0xFF), 4},
    };
    // Groups of four digits stand for whole words. The star also lets the empty text match, which
    // scrambles to no digits.
    const QRegularExpression upperHex(QStringLiteral("^([0-9A-F]{4})*$"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString scrambled = encode(c.plain);
        EXPECT_EQ(scrambled.size(), c.digits);
        EXPECT_TRUE(upperHex.match(scrambled).hasMatch()) << scrambled.toStdString();
        EXPECT_EQ(decode(scrambled), c.plain);
        // Scrambling writes capitals, but unscrambling has to accept small hex digits as well.
        EXPECT_EQ(decode(scrambled.toLower()), c.plain);
    }
}

TEST(SimpleEnDe, KeepsTheStoredFormOfTheDefaultSettings)
{
    // Stored passwords can only be compared with the same numbers: this form must never change.
    EXPECT_EQ(encode(QStringLiteral("abc")), QStringLiteral("8F9073E9"));
    // Words are read high byte first and raised to the encode exponent, modulo the modulus. With
    // 17 and 64507, the ab of the line above is 0x6162 or 24930 and becomes 36752, which is 8F90;
    // its c is padded with a zero byte to 0x6300 and becomes 73E9.
    EXPECT_EQ(encode(QStringLiteral("Admin")), QStringLiteral("E10E5C583611"));
}

TEST(SimpleEnDe, ScramblesAsAWholeText)
{
    EXPECT_NE(encode(QStringLiteral(" secret")), encode(QStringLiteral("secret")));
    // 6162 is the plain hex form of ab, so this fails if the text is merely written out as digits.
    EXPECT_NE(encode(QStringLiteral("ab")), QStringLiteral("6162"));
    EXPECT_EQ(encode(QStringLiteral("secret")), encode(QStringLiteral("secret")));
}

TEST(SimpleEnDe, UnscramblingStopsAtTheFirstZero)
{
    // The zero itself is accepted when scrambling. It is lost with everything after it on the way
    // back, by the same rule that drops the padding byte.
    const QString withZero = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    EXPECT_EQ(decode(encode(withZero)), QStringLiteral("ab"));
}

TEST(SimpleEnDe, RefusesCharactersAbove255)
{
    // 0x100 is the first code that no longer fits in one byte. In the second text only the last
    // character is too large, and still the whole text is refused.
    for (const QString& plain : {QStringLiteral(u"密码"), QStringLiteral(u"abc€"), QString(QChar(0x100))}) {
        const qv::Result<QString> result = SimpleEnDe::EncodeString(plain, kScramblingKey);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().description, QStringLiteral("MultiByte character should not be included in the raw password!"));
    }
}

TEST(SimpleEnDe, RefusesScrambledTextsThatAreNotWholeBytes)
{
    struct Case {
        const char* name;
        QString scrambled;
        QString description;
    };
    const QString typeMismatch = qv::ErrorInfo::make(qv::err::TypeMismatch).description;
    // The last three texts have an even length, so they get past the length check and fail on
    // their characters. A sign and a space are listed because number parsers often accept them,
    // while here each character must be a hex digit.
    const std::vector<Case> cases = {
        {"odd number of digits", QStringLiteral("ABC"), QStringLiteral("Incompleted encrypted code.")},
        {"not hexadecimal", QStringLiteral("ZZ00"), typeMismatch},
        {"a sign", QStringLiteral("+1AB"), typeMismatch},
        {"a space", QStringLiteral(" 1AB"), typeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qv::Result<QString> result = SimpleEnDe::DecodeString(c.scrambled, kScramblingKey);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().description, c.description);
    }
}

TEST(ScramblingKey, Validity)
{
    struct Case {
        const char* name;
        ScramblingKey key;
        bool valid;
    };
    // The exponents must undo each other for the modulus. 64507 is 251 times 257, and 17 times
    // 26353 is 448001, one more than a multiple of 32000, the least common multiple of 250 and
    // 256. With 26354 the product is 448018 and the round trip breaks. The modulus must also stay
    // below 65536 and above 1.
    const std::vector<Case> cases = {
        {"defaults", ScramblingKey::defaults(), true},
        {"another valid set", ScramblingKey{60491, 7, 5143, 1}, true},
        {"modulus too large", ScramblingKey{65536, 17, 26353, 1}, false},
        {"modulus too small", ScramblingKey{1, 17, 26353, 1}, false},
        {"equal exponents", ScramblingKey{64507, 17, 17, 1}, false},
        {"exponents that do not undo each other", ScramblingKey{64507, 17, 26354, 1}, false},
        {"exponent zero", ScramblingKey{64507, 0, 26353, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.key.isValid(), c.valid);
    }
}

namespace {
class ScramblingSettingsTest : public ConfigTest {
protected:
    // Writes to the machine root. A failed assertion inside put ends put alone, so the test would
    // carry on without the setting.
    void putSetting(const QString& name, const QVariant& value, qint32 valueType = type::Number)
    {
        put(TSysReg::HKEY_LOCAL_MACHINE, ScramblingKey::keyPath(), name, value, valueType);
    }
};
} // namespace

TEST_F(ScramblingSettingsTest, MissingSettingsAreTheDefaults)
{
    const qv::Result<ScramblingKey> key = ScramblingKey::load(store());
    ASSERT_TRUE(key.ok());
    EXPECT_EQ(key.value(), ScramblingKey::defaults());
}

TEST_F(ScramblingSettingsTest, StoredSettingsReplaceTheDefaults)
{
    putSetting(QStringLiteral("MODULUS"), 60491);
    putSetting(QStringLiteral("ENCODEEXPONENT"), 7);
    putSetting(QStringLiteral("DECODEEXPONENT"), 5143);
    const qv::Result<ScramblingKey> key = ScramblingKey::load(store());
    ASSERT_TRUE(key.ok());
    EXPECT_EQ(key.value().modulus, 60491);
    // Settings fall back one by one: this one was not stored, so it keeps its default next to the
    // three that were replaced.
    EXPECT_EQ(key.value().logCipherKey, ScramblingKey::defaults().logCipherKey);
    const QString scrambled = encode(QStringLiteral("secret"), key.value());
    EXPECT_NE(scrambled, encode(QStringLiteral("secret")));
    EXPECT_EQ(decode(scrambled, key.value()), QStringLiteral("secret"));
}

TEST_F(ScramblingSettingsTest, UnusableSettingsAreAnError)
{
    // The number itself is readable, but with the default encode exponent 17 the product is 85, so
    // the two exponents do not undo each other.
    putSetting(QStringLiteral("DECODEEXPONENT"), 5);
    EXPECT_FALSE(ScramblingKey::load(store()).ok());
    // Replaces the 5 under the same name. A text that is no number has to be reported instead of
    // being treated as a missing setting, which would quietly bring back the default.
    putSetting(QStringLiteral("DECODEEXPONENT"), QStringLiteral("many"), type::Text);
    EXPECT_FALSE(ScramblingKey::load(store()).ok());
}
