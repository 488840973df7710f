// TSysReg: the result code of every operation in every state, APIErrorCode, value types written
// and read back byte for byte, the name and data limits, and key navigation.
#include "configtestfixture.h"

#include <QFile>

#include <functional>
#include <limits>

using namespace qv::config;
using namespace qv::config::test;
namespace code = qv::registry::code;
namespace type = qv::registry::type;

namespace {

// The key most tests open. After SetUp it exists under HKEY_LOCAL_MACHINE with the single subkey
// "Sub" and without values, and the counts expected below start from that.
const QString kKey = QStringLiteral("Software\\Maker\\Product");

class TSysRegTest : public ConfigTest {
protected:
    // The base SetUp has to run first, since createKey works on the store it provides. One call
    // creates each level from "Software" down to "Leaf".
    void SetUp() override
    {
        ConfigTest::SetUp();
        createKey(TSysReg::HKEY_LOCAL_MACHINE, kKey + QStringLiteral("\\Sub\\Leaf"));
    }

    // The raw bytes stored for value name at kKey.
    QByteArray storedBytes(const QString& name) const
    {
        // Reads the store without going through TSysReg. If SetValue and GetValue made matching
        // mistakes, a round trip would still look right, but the bytes would not.
        qv::registry::RegistryValue value;
        // EXPECT is needed here because ASSERT does not compile in a function that returns a
        // value. If the read fails, the failure is recorded and the bytes returned do not match.
        EXPECT_EQ(store().value(TSysReg::HKEY_LOCAL_MACHINE, kKey, name, value), 0);
        return value.data;
    }
};

} // namespace

// A closed object answers NotOpened before it asks the store, and this is why APIErrorCode stays 0
// for each operation.
TEST_F(TSysRegTest, NewObjectIsClosedAndRefusesEverythingButOpenKey)
{
    TSysReg reg(store());
    EXPECT_FALSE(reg.IsOpened());
    EXPECT_EQ(reg.Root(), 0);
    EXPECT_EQ(reg.Path(), QString());
    EXPECT_EQ(reg.APIErrorCode(), 0);
    QStringList names;
    QVariant value;
    qint32 valueType = 0;
    // The calls are wrapped in functions so that one loop can check them all. They share the same
    // object, so an operation that opened it by mistake would be caught by the IsOpened check of
    // its own round.
    const std::vector<std::pair<const char*, std::function<qint32()>>> operations = {
        {"OpenSubKey", [&] { return reg.OpenSubKey(QStringLiteral("Software"), TSysReg::KEY_READ); }},
        {"CreateSubKey", [&] { return reg.CreateSubKey(QStringLiteral("X")); }},
        {"DeleteSubKey", [&] { return reg.DeleteSubKey(QStringLiteral("X")); }},
        {"GetSubKeyNames", [&] { return reg.GetSubKeyNames(names); }},
        {"SetValue", [&] { return reg.SetValue(QStringLiteral("X"), 1, type::Number); }},
        {"GetValue", [&] { return reg.GetValue(QStringLiteral("X"), value, valueType); }},
        {"DeleteValue", [&] { return reg.DeleteValue(QStringLiteral("X")); }},
        {"GetValueNames", [&] { return reg.GetValueNames(names); }},
        {"GoUpPath", [&] { return reg.GoUpPath(TSysReg::KEY_READ); }},
        {"SaveToFile", [&] { return reg.SaveToFile(m_dir.filePath(QStringLiteral("out.json"))); }},
        {"ReplaceSubKey", [&] { return reg.ReplaceSubKey(QStringLiteral("X"), {}, false); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        EXPECT_EQ(operation(), TSysReg::NotOpened);
        EXPECT_EQ(reg.APIErrorCode(), 0);
        EXPECT_FALSE(reg.IsOpened());
    }
    // SaveToFile has to refuse before it creates the file, not only return the right code.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("out.json"))));
}

// The three kinds of failure share the result NotOpened. APIErrorCode tells them apart: no such
// key, a root that does not exist, or a path with an empty level between two backslashes.
TEST_F(TSysRegTest, OpenKeyAnswers)
{
    struct Case {
        const char* name;
        qint32 root;
        QString path;
        qint32 result;
        qint32 apiErrorCode;
    };
    const std::vector<Case> cases = {
        {"existing key", TSysReg::HKEY_LOCAL_MACHINE, kKey, TSysReg::Success, code::Success},
        {"other case", TSysReg::HKEY_LOCAL_MACHINE, kKey.toUpper(), TSysReg::Success, code::Success},
        {"root itself", TSysReg::HKEY_CURRENT_USER, QString(), TSysReg::Success, code::Success},
        {"classes root", TSysReg::HKEY_CLASSES_ROOT, QString(), TSysReg::Success, code::Success},
        {"missing key", TSysReg::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\None"), TSysReg::NotOpened, code::FileNotFound},
        {"key of another root", TSysReg::HKEY_CURRENT_USER, kKey, TSysReg::NotOpened, code::FileNotFound},
        {"unknown root", 0, QString(), TSysReg::NotOpened, code::InvalidHandle},
        {"empty level", TSysReg::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\\\Maker"), TSysReg::NotOpened,
         code::InvalidParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSysReg reg(store());
        // Each round starts with a key already open. A failed OpenKey gives that key up, which
        // IsOpened shows, unlike OpenSubKey, which keeps the old key when it fails.
        ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey, TSysReg::KEY_READ), 0);
        EXPECT_EQ(reg.OpenKey(c.root, c.path, TSysReg::KEY_READ), c.result);
        EXPECT_EQ(reg.APIErrorCode(), c.apiErrorCode);
        EXPECT_EQ(reg.IsOpened(), c.result == TSysReg::Success);
        // Root and Path take the new values whether or not the open succeeded.
        EXPECT_EQ(reg.Root(), c.root);
        // The path is kept as the caller wrote it. In the "other case" round it stays in capitals
        // although the stored key is spelled differently.
        EXPECT_EQ(reg.Path(), c.path);
    }
}

TEST_F(TSysRegTest, NavigatesDownAndUpThePath)
{
    TSysReg reg(store());
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Maker"), TSysReg::KEY_READ), 0);
    // A subkey may be several levels deep. The whole text is appended to the current path, while
    // GoUpPath takes off just one level.
    EXPECT_EQ(reg.OpenSubKey(QStringLiteral("Product\\Sub"), TSysReg::KEY_READ), 0);
    EXPECT_EQ(reg.Path(), QStringLiteral("Software\\Maker\\Product\\Sub"));
    EXPECT_EQ(reg.GoUpPath(TSysReg::KEY_READ), 0);
    EXPECT_EQ(reg.Path(), QStringLiteral("Software\\Maker\\Product"));

    // A failed OpenSubKey leaves the current key open and usable.
    EXPECT_EQ(reg.OpenSubKey(QStringLiteral("Missing"), TSysReg::KEY_READ), TSysReg::OpenSubKeyFailed);
    EXPECT_EQ(reg.APIErrorCode(), code::FileNotFound);
    EXPECT_TRUE(reg.IsOpened());
    EXPECT_EQ(reg.Path(), QStringLiteral("Software\\Maker\\Product"));
    QStringList names;
    // Only direct subkeys are counted, so "Leaf" below "Sub" is left out.
    EXPECT_EQ(reg.GetSubKeyNames(names), 1);
    EXPECT_EQ(names, QStringList{QStringLiteral("Sub")});

    // From a one-level path up to the root, then no further.
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, QStringLiteral("Software"), TSysReg::KEY_READ), 0);
    // Leaving a one-level path gives the empty path, which means the root itself and still counts
    // as open.
    EXPECT_EQ(reg.GoUpPath(TSysReg::KEY_READ), 0);
    EXPECT_EQ(reg.Path(), QString());
    EXPECT_TRUE(reg.IsOpened());
    // At the root there is nothing left to take off. The call answers AtTopOfPath, does not count
    // as an error of the store, and leaves the key open.
    EXPECT_EQ(reg.GoUpPath(TSysReg::KEY_READ), TSysReg::AtTopOfPath);
    EXPECT_EQ(reg.APIErrorCode(), 0);
    EXPECT_TRUE(reg.IsOpened());
}

TEST_F(TSysRegTest, OpenSubKeyFromTheRootAndIntoAVanishedKey)
{
    TSysReg reg(store());
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, QString(), TSysReg::KEY_READ), 0);
    EXPECT_EQ(reg.OpenSubKey(QStringLiteral("Software"), TSysReg::KEY_READ), 0);
    // From the root, the new path is just the subkey's name, without a backslash in front.
    EXPECT_EQ(reg.Path(), QStringLiteral("Software"));

    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey + QStringLiteral("\\Sub\\Leaf"), TSysReg::KEY_READ), 0);
    TSysReg other(store());
    // A second object deletes the key that the first still has open. Deletion goes through the
    // parent, so that is what is opened for writing.
    ASSERT_EQ(other.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey + QStringLiteral("\\Sub"), TSysReg::KEY_WRITE), 0);
    ASSERT_EQ(other.DeleteSubKey(QStringLiteral("Leaf")), 0);
    QVariant value;
    qint32 valueType = 0;
    EXPECT_EQ(reg.GetValue(QStringLiteral("A"), value, valueType), TSysReg::Failed);
    // The value "A" never existed, yet the code is KeyDeleted and not FileNotFound: the state of
    // the open key is judged before the value is looked up.
    EXPECT_EQ(reg.APIErrorCode(), code::KeyDeleted);
    EXPECT_EQ(reg.OpenSubKey(QStringLiteral("X"), TSysReg::KEY_READ), TSysReg::OpenSubKeyFailed);
    EXPECT_EQ(reg.APIErrorCode(), code::KeyDeleted);
}

TEST_F(TSysRegTest, CreateSubKeyAnswers)
{
    struct Case {
        const char* name;
        qint32 access;
        QString subKey;
        qint32 result;
        qint32 apiErrorCode;
    };
    // Key names ignore case, so "SUB" finds "Sub" and answers KeyExisted. A name may have 255
    // characters but not 256, and "A\B" creates both levels in one call.
    const std::vector<Case> cases = {
        {"new key", TSysReg::KEY_WRITE, QStringLiteral("New"), TSysReg::KeyCreated, 0},
        {"existing key", TSysReg::KEY_WRITE, QStringLiteral("SUB"), TSysReg::KeyExisted, 0},
        {"two levels", TSysReg::KEY_WRITE, QStringLiteral("A\\B"), TSysReg::KeyCreated, 0},
        {"name of 255", TSysReg::KEY_WRITE, QString(255, QLatin1Char('n')), TSysReg::KeyCreated, 0},
        {"name of 256", TSysReg::KEY_WRITE, QString(256, QLatin1Char('n')), TSysReg::CreateFailed, code::InvalidParameter},
        {"empty name", TSysReg::KEY_WRITE, QString(), TSysReg::CreateFailed, code::InvalidParameter},
        {"key opened for reading", TSysReg::KEY_READ, QStringLiteral("Other"), TSysReg::CreateFailed, code::AccessDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSysReg reg(store());
        ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey, c.access), 0);
        EXPECT_EQ(reg.CreateSubKey(c.subKey), c.result);
        EXPECT_EQ(reg.APIErrorCode(), c.apiErrorCode);
        // Creating a subkey does not move into it. The object stays on the key it had, both after
        // success and after a refusal.
        EXPECT_EQ(reg.Path(), kKey);
        EXPECT_TRUE(reg.IsOpened());
    }
    QStringList names;
    TSysReg reg(store());
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey, TSysReg::KEY_READ), 0);
    // The cases share the store, so this counts what they left: A, New, the long name and Sub. "B"
    // lies a level deeper, and "SUB" made no second key.
    EXPECT_EQ(reg.GetSubKeyNames(names), 4);
    // A complete enumeration ends with this code. After a successful listing, a non-zero
    // APIErrorCode is therefore normal, and callers have to go by the returned count.
    EXPECT_EQ(reg.APIErrorCode(), code::NoMoreItems);
    // The order ignores case: the long name of small n comes before "Sub", although a small letter
    // has a higher character code than a capital.
    EXPECT_EQ(names, QStringList({"A", "New", QString(255, QLatin1Char('n')), "Sub"}));
}

TEST_F(TSysRegTest, DeleteSubKeyAnswers)
{
    struct Case {
        const char* name;
        QString subKey;
        qint32 result;
        qint32 apiErrorCode;
    };
    // The order of the cases matters. "Sub" is first refused because "Leaf" is below it, then
    // "Leaf" is deleted by its path, and only then can "sub" be removed, again without regard to
    // case.
    const std::vector<Case> cases = {
        {"key with subkeys", QStringLiteral("Sub"), TSysReg::DeleteFailed, code::AccessDenied},
        {"missing key", QStringLiteral("None"), TSysReg::DeleteFailed, code::FileNotFound},
        {"empty name", QString(), TSysReg::DeleteFailed, code::InvalidParameter},
        {"leaf below", QStringLiteral("Sub\\Leaf"), TSysReg::Success, 0},
        {"now empty", QStringLiteral("sub"), TSysReg::Success, 0},
    };
    TSysReg reg(store());
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey, TSysReg::KEY_WRITE), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reg.DeleteSubKey(c.subKey), c.result);
        EXPECT_EQ(reg.APIErrorCode(), c.apiErrorCode);
    }
    // Deleting the last subkey leaves the key itself in place, so it can still be opened.
    EXPECT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey, TSysReg::KEY_READ), 0);
}

TEST_F(TSysRegTest, EnumeratesAnEmptyKey)
{
    TSysReg reg(store());
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey + QStringLiteral("\\Sub\\Leaf"), TSysReg::KEY_READ), 0);
    QStringList names = {QStringLiteral("stale")};
    EXPECT_EQ(reg.GetSubKeyNames(names), 0);
    EXPECT_TRUE(names.isEmpty());
    // The list is filled again because the call before emptied it. Otherwise the second check
    // would pass even if GetValueNames did not clear the list.
    names = QStringList{QStringLiteral("stale")};
    EXPECT_EQ(reg.GetValueNames(names), 0);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(reg.APIErrorCode(), code::NoMoreItems);
}

// The limits belong to reading, not to writing. SetValue accepts a longer name and larger data,
// and the trouble appears only when they are read or listed.
TEST_F(TSysRegTest, ValueNamesAndDataAtTheirLimits)
{
    TSysReg reg(store());
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey, TSysReg::KEY_ALL_ACCESS), 0);
    const QString longest(255, QLatin1Char('v'));
    ASSERT_EQ(reg.SetValue(QStringLiteral("First"), 1, type::Number), 0);
    ASSERT_EQ(reg.SetValue(longest, QByteArray(TSysReg::DataBufferSize, 'x'), type::Binary), 0);
    QStringList names;
    EXPECT_EQ(reg.GetValueNames(names), 2);
    EXPECT_EQ(names, QStringList({QStringLiteral("First"), longest}));
    QVariant value;
    qint32 valueType = 0;
    EXPECT_EQ(reg.GetValue(longest, value, valueType), 0);
    EXPECT_EQ(value.toByteArray().size(), TSysReg::DataBufferSize);

    // One more character or byte no longer fits: the enumeration ends with the names so far.
    ASSERT_EQ(reg.SetValue(longest + QLatin1Char('v'), 2, type::Number), 0);
    // The result is Failed and not a count, but the list still holds the names found before the
    // one that did not fit.
    EXPECT_EQ(reg.GetValueNames(names), TSysReg::Failed);
    EXPECT_EQ(reg.APIErrorCode(), code::MoreData);
    EXPECT_EQ(names, QStringList({QStringLiteral("First"), longest}));
    // Removes the name of 256 characters, so that the next failure can come only from the size of
    // the data.
    ASSERT_EQ(reg.DeleteValue(longest + QLatin1Char('v')), 0);
    ASSERT_EQ(reg.SetValue(longest, QByteArray(TSysReg::DataBufferSize + 1, 'x'), type::Binary), 0);
    // Data that is one byte too large also stops the listing of names, although the caller did not
    // ask for data. Its own name is lost with it, so only "First" remains.
    EXPECT_EQ(reg.GetValueNames(names), TSysReg::Failed);
    EXPECT_EQ(names, QStringList{QStringLiteral("First")});
    value = QStringLiteral("untouched");
    EXPECT_EQ(reg.GetValue(longest, value, valueType), TSysReg::Failed);
    EXPECT_EQ(reg.APIErrorCode(), code::MoreData);
    // When the data does not fit, the caller still learns the value's type, but the output value
    // keeps what it held before.
    EXPECT_EQ(valueType, type::Binary);
    EXPECT_EQ(value, QVariant(QStringLiteral("untouched")));
}

TEST_F(TSysRegTest, ValuesRoundTripByteForByte)
{
    // What is written and what is read are listed apart because some conversions do not lead back:
    // true is written and -1 is read, 2.5 is written and 2 is read.
    struct Case {
        const char* name;
        qint32 type;
        QVariant written;
        QByteArray stored; // hex
        QVariant read;
    };
    const qint32 maxInt = std::numeric_limits<qint32>::max();
    const qint32 minInt = std::numeric_limits<qint32>::min();
    // Text is stored as UTF-8 with a zero byte at its end, so "abc" becomes 61 62 63 00. A list
    // gets one more zero: "one" and "two" become 6f 6e 65 00 74 77 6f 00 00, and reading drops the
    // last two. Plain text is written in full but read up to its first zero, so "a", zero, "b" is
    // stored as 61 00 62 00 and comes back as "a".
    const std::vector<Case> cases = {
        {"text", type::Text, QStringLiteral("abc"), "61626300", QStringLiteral("abc")},
        {"empty text", type::Text, QString(), "00", QString()},
        {"expandable text kept unexpanded", type::ExpandText, QStringLiteral("%HOME%"), "25484f4d452500", QStringLiteral("%HOME%")},
        {"chinese text in UTF-8", type::Text, QStringLiteral(u"销售"), "e99480e594ae00", QStringLiteral(u"销售")},
        {"number as text", type::Text, 42, "343200", QStringLiteral("42")},
        {"text cut at its first zero", type::Text, QStringLiteral(u"a\u0000b"), "61006200", QStringLiteral("a")},
        {"several texts", type::MultiText, QStringLiteral(u"one\u0000two"), "6f6e650074776f0000", QStringLiteral(u"one\u0000two")},
        {"two-character list", type::MultiText, QStringLiteral("ab"), "61620000", QStringLiteral("ab")},
        {"empty list", type::MultiText, QString(), "0000", QString()},
        {"binary", type::Binary, QByteArray::fromHex("00ff10"), "00ff10", QByteArray::fromHex("00ff10")},
        {"minus one", type::Number, -1, "ffffffff", -1},
        {"low byte first", type::Number, 0x01020304, "04030201", 0x01020304},
        {"high byte first", type::NumberBigEndian, 0x01020304, "01020304", 0x01020304},
        {"negative, high byte first", type::NumberBigEndian, -2, "fffffffe", -2},
        {"largest", type::Number, maxInt, "ffffff7f", maxInt},
        {"smallest", type::NumberBigEndian, minInt, "80000000", minInt},
        {"number in text form", type::Number, QStringLiteral(" 123 "), "7b000000", 123},
        {"half rounds to even (down)", type::Number, 2.5, "02000000", 2},
        {"half rounds to even (up)", type::Number, 3.5, "04000000", 4},
        {"true", type::Number, true, "ffffffff", -1},
        {"nothing", type::Number, QVariant(), "00000000", 0},
    };
    TSysReg reg(store());
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey, TSysReg::KEY_ALL_ACCESS), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name also serves as the value name, so the values lie side by side and a later
        // case does not overwrite an earlier one.
        const QString name = QString::fromLatin1(c.name);
        ASSERT_EQ(reg.SetValue(name, c.written, c.type), 0);
        // toHex writes small letters without separators, and the expected strings have to follow
        // that form.
        EXPECT_EQ(storedBytes(name).toHex(), c.stored);
        QVariant value;
        qint32 valueType = 99; // what the caller puts here is ignored
        ASSERT_EQ(reg.GetValue(name, value, valueType), 0);
        EXPECT_EQ(valueType, c.type);
        EXPECT_EQ(value, c.read);
    }
}

TEST_F(TSysRegTest, RefusedValuesWriteNothing)
{
    struct Case {
        const char* name;
        qint32 type;
        QVariant value;
    };
    // The two range cases lie one step outside 32 bits: 2147483648 is one above the largest number
    // and -2147483649 one below the smallest. They are computed as qint64, since a qint32 could
    // not hold them.
    const std::vector<Case> cases = {
        {"type 0", 0, QStringLiteral("x")},
        {"type 6", 6, QStringLiteral("x")},
        {"type 8", 8, QStringLiteral("x")},
        {"negative type", -1, 1},
        {"number past 32 bits", type::Number, qint64(1) << 31},
        {"number below 32 bits", type::NumberBigEndian, -(qint64(1) << 31) - 1},
        {"text that is no number", type::Number, QStringLiteral("abc")},
        {"infinite number", type::Number, std::numeric_limits<double>::infinity()},
        {"binary from text", type::Binary, QStringLiteral("00ff")},
        {"text from binary", type::Text, QByteArray("ab")},
    };
    TSysReg reg(store());
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey, TSysReg::KEY_ALL_ACCESS), 0);
    QVariant value;
    qint32 valueType = 0;
    // Reads a value that does not exist just to leave FileNotFound in APIErrorCode. If a refused
    // SetValue reached the store, the code would change and the loop would notice.
    ASSERT_EQ(reg.GetValue(QStringLiteral("Missing"), value, valueType), TSysReg::Failed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reg.SetValue(QStringLiteral("V"), c.value, c.type), TSysReg::Failed);
        // The refusal happens before the store is asked: APIErrorCode keeps the last answer.
        EXPECT_EQ(reg.APIErrorCode(), code::FileNotFound);
    }
    QStringList names;
    // Counts the values in the key to make sure that none of the refused calls left a "V" behind.
    EXPECT_EQ(reg.GetValueNames(names), 0);
}

TEST_F(TSysRegTest, GetValueFailures)
{
    // Values the class itself never writes, put into the store directly.
    auto raw = store();
    // raw is a copy of the store object, yet the object opened below sees what is written through
    // it, so copies work on the same data.
    ASSERT_EQ(raw.setValue(TSysReg::HKEY_LOCAL_MACHINE, kKey, {QStringLiteral("Link"), 6, QByteArray("x")}), 0);
    ASSERT_EQ(raw.setValue(TSysReg::HKEY_LOCAL_MACHINE, kKey, {QStringLiteral("Empty"), type::Binary, QByteArray()}), 0);
    // Two bytes are too few for a number, which takes four.
    ASSERT_EQ(raw.setValue(TSysReg::HKEY_LOCAL_MACHINE, kKey, {QStringLiteral("Short"), type::Number, QByteArray("ab")}), 0);
    struct Case {
        const char* name;
        QString value;
        qint32 apiErrorCode;
        qint32 valueType;
    };
    // Only the missing value is a failure of the store. In the other cases the store answers
    // Success and the data cannot be converted, so the result is Failed while APIErrorCode is 0.
    // The type is then still reported, such as 6 for "Link".
    const std::vector<Case> cases = {
        {"missing value", QStringLiteral("Missing"), code::FileNotFound, 0},
        {"type 6", QStringLiteral("Link"), code::Success, 6},
        {"empty binary", QStringLiteral("Empty"), code::Success, type::Binary},
        {"number of two bytes", QStringLiteral("Short"), code::Success, type::Number},
    };
    TSysReg reg(store());
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey, TSysReg::KEY_READ), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariant value = QStringLiteral("untouched");
        // None of the cases expects 99, so a call that left the type alone would be noticed. For
        // the missing value it is set to 0.
        qint32 valueType = 99;
        EXPECT_EQ(reg.GetValue(c.value, value, valueType), TSysReg::Failed);
        EXPECT_EQ(reg.APIErrorCode(), c.apiErrorCode);
        EXPECT_EQ(valueType, c.valueType);
        EXPECT_EQ(value, QVariant(QStringLiteral("untouched")));
    }
}

// Rights are fixed when the key is opened. KEY_WRITE does not include reading, so the object
// cannot read back the value it has just written.
TEST_F(TSysRegTest, AccessRightsOfTheOpenKeyAreChecked)
{
    TSysReg reg(store());
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey, TSysReg::KEY_WRITE), 0);
    ASSERT_EQ(reg.SetValue(QStringLiteral("A"), 1, type::Number), 0);
    QVariant value;
    qint32 valueType = 0;
    QStringList names;
    EXPECT_EQ(reg.GetValue(QStringLiteral("A"), value, valueType), TSysReg::Failed);
    EXPECT_EQ(reg.APIErrorCode(), code::AccessDenied);
    EXPECT_EQ(reg.GetSubKeyNames(names), TSysReg::Failed);
    EXPECT_EQ(reg.APIErrorCode(), code::AccessDenied);

    // Opening the same key again replaces the rights, so it can now be read but no longer written.
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey, TSysReg::KEY_READ), 0);
    EXPECT_EQ(reg.SetValue(QStringLiteral("A"), 2, type::Number), TSysReg::Failed);
    EXPECT_EQ(reg.APIErrorCode(), code::AccessDenied);
    EXPECT_EQ(reg.DeleteValue(QStringLiteral("A")), TSysReg::Failed);
    EXPECT_EQ(reg.APIErrorCode(), code::AccessDenied);
    EXPECT_EQ(reg.GetValue(QStringLiteral("A"), value, valueType), 0);
    // Still 1, so neither the refused write of 2 nor the refused deletion touched the value.
    EXPECT_EQ(value, QVariant(1));
}

TEST_F(TSysRegTest, DeleteValueAnswers)
{
    TSysReg reg(store());
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey, TSysReg::KEY_ALL_ACCESS), 0);
    ASSERT_EQ(reg.SetValue(QStringLiteral("A"), QStringLiteral("x"), type::Text), 0);
    // Value names ignore case as key names do: "a" deletes "A". The second call uses the exact
    // spelling and finds nothing, which proves that the value is gone.
    EXPECT_EQ(reg.DeleteValue(QStringLiteral("a")), 0);
    EXPECT_EQ(reg.DeleteValue(QStringLiteral("A")), TSysReg::Failed);
    EXPECT_EQ(reg.APIErrorCode(), code::FileNotFound);
}

TEST_F(TSysRegTest, SaveToFileWritesANewFileOnly)
{
    TSysReg reg(store());
    // Reading rights are enough for saving the key to a file.
    ASSERT_EQ(reg.OpenKey(TSysReg::HKEY_LOCAL_MACHINE, kKey, TSysReg::KEY_READ), 0);
    const QString file = m_dir.filePath(QStringLiteral("saved.json"));
    EXPECT_EQ(reg.SaveToFile(file), 0);
    EXPECT_TRUE(QFile::exists(file));
    // An existing file is refused and not overwritten, so a caller who wants to save again under
    // the same name has to remove the old file first.
    EXPECT_EQ(reg.SaveToFile(file), TSysReg::Failed);
    EXPECT_EQ(reg.APIErrorCode(), code::AlreadyExists);
}
