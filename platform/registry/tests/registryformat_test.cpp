// The store's file format: every kind of stored bytes survives a round trip, values are shown in
// their readable form where one exists, and damaged files are refused as a whole.
#include "registryformat.h"
#include "registrytypes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace qv::registry;

namespace {

// One stored value and the JSON member that write is expected to put its bytes in. The type alone
// does not settle that member, because the bytes must also have the right form.
struct ShapeCase {
    const char* name;
    qint32 type;
    QByteArray data;
    const char* shownAs; // "text", "number" or "hex"
};

// Missing members come back from Qt as empty objects and arrays, so malformed output ends in an
// empty object and a failed check instead of a crash.
QJsonObject firstValueJson(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object().value(QStringLiteral("values")).toArray().at(0).toObject();
}

} // namespace

TEST(RegistryFormat, KeepsEveryValueShapeExactly)
{
    using namespace Qt::StringLiterals;
    // Text needs valid UTF-8 and a closing zero, several texts need two zeros at the end, and a
    // number needs exactly four bytes; everything else falls back to hex, so no byte is lost. The
    // _ba literals count the written \0 but not the literal's own terminator: "abc\0"_ba is four
    // bytes, while "abc"_ba is three and therefore goes to hex.
    const std::vector<ShapeCase> cases = {
        {"text", type::Text, "abc\0"_ba, "text"},
        {"empty text", type::Text, "\0"_ba, "text"},
        {"text with inner zero", type::Text, "a\0b\0"_ba, "text"},
        {"expandable text", type::ExpandText, "%HOME%\0"_ba, "text"},
        {"chinese text", type::Text, QStringLiteral(u"销售\0").toUtf8(), "text"},
        {"several texts", type::MultiText, "a\0b\0\0"_ba, "text"},
        {"no texts", type::MultiText, "\0\0"_ba, "text"},
        {"text without its zero", type::Text, "abc"_ba, "hex"},
        {"text that is not UTF-8", type::Text, "\xff\xfe\0"_ba, "hex"},
        {"several texts with one zero", type::MultiText, "a\0"_ba, "hex"},
        {"minus one", type::Number, "\xff\xff\xff\xff"_ba, "number"},
        {"big-endian number", type::NumberBigEndian, "\x01\x02\x03\x04"_ba, "number"},
        {"short number", type::Number, "\x01\x02\x03"_ba, "hex"},
        {"binary", type::Binary, "\x00\xff\x10"_ba, "hex"},
        {"empty binary", type::Binary, QByteArray(), "hex"},
        {"link type", type::Link, "xyz"_ba, "hex"},
        {"type zero", type::None, "\x01"_ba, "hex"},
        {"unknown type", 99, "\x02"_ba, "hex"},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryKey root;
        root.values.append(RegistryValue{QStringLiteral("V"), c.type, c.data});
        const QByteArray text = RegistryFormat::write(root, QStringLiteral("HKEY_CURRENT_USER"));
        EXPECT_TRUE(firstValueJson(text).contains(QLatin1String(c.shownAs)));
        RegistryKey back;
        ASSERT_TRUE(RegistryFormat::read(text, back));
        // Compares type and bytes as well as the name, so a value that was shown readably but came
        // back altered fails here.
        EXPECT_EQ(back, root);
    }
}

TEST(RegistryFormat, ShowsNumbersAsTheyRead)
{
    RegistryKey root;
    // Four ff bytes are -1 as a signed 32-bit number in either byte order, so this value checks
    // the sign and the next one checks the order.
    root.values.append({QStringLiteral("LE"), type::Number, QByteArray::fromHex("ffffffff")});
    root.values.append({QStringLiteral("BE"), type::NumberBigEndian, QByteArray::fromHex("00000102")});
    const QJsonArray values = QJsonDocument::fromJson(RegistryFormat::write(root, QString()))
                                  .object().value(QStringLiteral("values")).toArray();
    EXPECT_EQ(values.at(0).toObject().value(QStringLiteral("number")).toInt(), -1);
    // High byte first, 00 00 01 02 is 1 * 256 + 2 = 258; read low byte first it would be 33619968.
    EXPECT_EQ(values.at(1).toObject().value(QStringLiteral("number")).toInt(), 258);
}

// Subkeys come back sorted by name, while values keep the order in which they were appended. Both
// lists are filled out of alphabetical order to tell the two rules apart.
TEST(RegistryFormat, KeepsTreeAndOrder)
{
    RegistryKey root;
    RegistryKey& software = root.addChild(QStringLiteral("Software"));
    software.addChild(QStringLiteral("beta"));
    software.addChild(QStringLiteral("Alpha"));
    // Length 2 takes in the literal's terminating zero, which gives the bytes of a properly ended
    // text.
    software.values.append({QStringLiteral("Z"), type::Text, QByteArray("z", 2)});
    software.values.append({QStringLiteral("A"), type::Text, QByteArray("a", 2)});
    RegistryKey back;
    ASSERT_TRUE(RegistryFormat::read(RegistryFormat::write(root, QString()), back));
    EXPECT_EQ(back, root);
    ASSERT_EQ(back.keys.at(0).keys.size(), 2u);
    EXPECT_EQ(back.keys.at(0).keys.at(0).name, QStringLiteral("Alpha"));
    EXPECT_EQ(back.keys.at(0).values.at(0).name, QStringLiteral("Z"));
}

TEST(RegistryFormat, RefusesDamagedFiles)
{
    // A valid start that ends in a comma. Each case built on it adds one member and the closing
    // brace, so the refusal comes from that member and not from the format or version.
    const QByteArray head = R"({"format":"quorvel-registry","version":1,)";
    // One character more than MaxKeyNameLength allows.
    const QByteArray longName(256, 'k');
    // Some cases sit right at a boundary: 2147483648 is one more than a signed 32-bit number can
    // hold, and "abc" leaves half a byte over. The duplicates differ in case, since a and A are
    // the same name to the store.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"not JSON", "{\"format\":"},
        {"another format", R"({"format":"other","version":1})"},
        {"newer version", R"({"format":"quorvel-registry","version":2})"},
        {"value without type", head + R"("values":[{"name":"a","text":"x"}]})"},
        {"text for a binary", head + R"("values":[{"name":"a","type":3,"text":"x"}]})"},
        {"number for a text", head + R"("values":[{"name":"a","type":1,"number":1}]})"},
        {"number too large", head + R"("values":[{"name":"a","type":4,"number":2147483648}]})"},
        {"fractional number", head + R"("values":[{"name":"a","type":4,"number":1.5}]})"},
        {"odd hex", head + R"("values":[{"name":"a","type":3,"hex":"abc"}]})"},
        {"not hex", head + R"("values":[{"name":"a","type":3,"hex":"zz"}]})"},
        {"two data fields", head + R"("values":[{"name":"a","type":3,"hex":"00","text":"x"}]})"},
        {"negative type", head + R"("values":[{"name":"a","type":-1,"hex":"00"}]})"},
        {"value twice", head + R"("values":[{"name":"a","type":3,"hex":""},{"name":"A","type":3,"hex":""}]})"},
        {"key twice", head + R"("keys":[{"name":"k"},{"name":"K"}]})"},
        {"key without name", head + R"("keys":[{"values":[]}]})"},
        {"key name with backslash", head + R"("keys":[{"name":"a\\b"}]})"},
        {"key name too long", head + R"("keys":[{"name":")" + longName + R"("}]})"},
        {"keys not a list", head + R"("keys":{}})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        RegistryKey key;
        // The target starts with content, so a read that clears it or fills it halfway before
        // failing is noticed by the comparison with before.
        key.values.append({QStringLiteral("kept"), type::Binary, QByteArray("1")});
        const RegistryKey before = key;
        QString why;
        EXPECT_FALSE(RegistryFormat::read(text, key, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(key, before);
    }
}

// 255 characters pass and 256 do not. A backslash is refused because it separates the levels of a
// path, so such a key could not be addressed.
TEST(RegistryFormat, AcceptsKeyNamesUpToTheLimit)
{
    EXPECT_TRUE(RegistryFormat::isValidKeyName(QString(MaxKeyNameLength, QLatin1Char('k'))));
    EXPECT_FALSE(RegistryFormat::isValidKeyName(QString(MaxKeyNameLength + 1, QLatin1Char('k'))));
    EXPECT_FALSE(RegistryFormat::isValidKeyName(QString()));
    EXPECT_FALSE(RegistryFormat::isValidKeyName(QStringLiteral("a\\b")));
}
