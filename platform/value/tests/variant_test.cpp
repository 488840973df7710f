// Variant: kinds, conversions and their errors, text forms, the UI edge and the wire form.
#include "bytestream.h"
#include "datevalue.h"
#include "variant.h"

#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

#include <limits>

#include <bit>
#include <cmath>
#include <functional>

namespace {

using qv::Variant;
using qv::VarType;

// Adding a member that takes Variant past 32 bytes stops the build here, long before the extra
// memory would show in use.
static_assert(sizeof(Variant) <= 32, "a recordset holds millions of these");

// The literals hold characters outside ASCII, so they are decoded as UTF-8 explicitly.
Variant textValue(const char* utf8)
{
    return Variant::fromString(QString::fromUtf8(utf8));
}

// Wraps a typed conversion so that cases of every target fit in one table.
template<class T>
std::function<qv::Result<Variant>(const Variant&)> to(qv::Result<T> (Variant::*convert)() const,
                                                      Variant (*make)(T))
{
    // The conversion is called through a member pointer. A failure passes its error on unchanged;
    // a success is wrapped again by the maker of the target kind, so that comparing with the
    // expected Variant checks the kind as well as the value.
    return [convert, make](const Variant& v) -> qv::Result<Variant> {
        const qv::Result<T> r = (v.*convert)();
        if (!r.ok())
            return r.error();
        return make(r.value());
    };
}

// Each converter pairs a conversion with the maker of the same kind. The pairing matters most for
// Double and Date: both conversions return a plain double, and only the maker marks the result as
// one or the other, so a mixed-up pair would fail the comparison even with the right number.
const auto toBoolean = to<bool>(&Variant::toBoolean, &Variant::fromBoolean);
const auto toByte = to<quint8>(&Variant::toByte, &Variant::fromByte);
const auto toInteger = to<qint16>(&Variant::toInteger, &Variant::fromInteger);
const auto toLong = to<qint32>(&Variant::toLong, &Variant::fromLong);
const auto toSingle = to<float>(&Variant::toSingle, &Variant::fromSingle);
const auto toDouble = to<double>(&Variant::toDouble, &Variant::fromDouble);
const auto toCurrency = to<qv::Currency>(&Variant::toCurrency, &Variant::fromCurrency);
const auto toDate = to<double>(&Variant::toDate, &Variant::fromDate);

// The argument counts ten-thousandths: 25000 is 2.5 and 12345 is 1.2345.
Variant moneyValue(qint64 scaled)
{
    return Variant::fromCurrency(qv::Currency::fromScaled(scaled));
}

// An error of 0 means that the conversion must succeed and give the expected value. With any other
// number the expected value is not looked at, so those rows leave it empty.
struct ConversionCase {
    const char* name;
    Variant input;
    std::function<qv::Result<Variant>(const Variant&)> convert;
    Variant expected;
    quint32 error;
};

TEST(VariantTest, ConvertsWithTheSystemsRulesAndErrors)
{
    // Noon on this day is the serial 37695.5, an exact tie; 37695 is odd, so half to even goes up
    // to 37696.
    const double noon2003 = qv::dates::fromDateTime(QDate(2003, 3, 15), QTime(12, 0)).value();
    // Rounding comes before the range check: 32766.5 goes to the even 32766 and fits an Integer,
    // while 32767.5 goes to 32768 and overflows. Currency rounds in units of a ten-thousandth:
    // 1.23456 is 12345.6 units and gives 12346, and the text 0.00025 is exactly 2.5 units and
    // gives 2. 1e15 would need 1e19 units, more than 64 signed bits hold. True is -1, which is why
    // it overflows a Byte but is a valid Date, one day before day zero.
    const ConversionCase cases[] = {
        // whole numbers round half to even
        {"2.5 to Long", Variant::fromDouble(2.5), toLong, Variant::fromLong(2), 0},
        {"3.5 to Long", Variant::fromDouble(3.5), toLong, Variant::fromLong(4), 0},
        {"-2.5 to Long", Variant::fromDouble(-2.5), toLong, Variant::fromLong(-2), 0},
        {"1.5 to Integer", Variant::fromDouble(1.5), toInteger, Variant::fromInteger(2), 0},
        {"2.6 to Byte", Variant::fromSingle(2.6f), toByte, Variant::fromByte(3), 0},
        {"text 2.5 to Long", textValue("2.5"), toLong, Variant::fromLong(2), 0},
        {"currency 2.5 to Long", moneyValue(25000), toLong, Variant::fromLong(2), 0},
        {"date noon to Long (half to even)", Variant::fromDate(noon2003), toLong, Variant::fromLong(37696), 0},
        // ranges
        {"32766.5 to Integer", Variant::fromDouble(32766.5), toInteger, Variant::fromInteger(32766), 0},
        {"32767.5 to Integer", Variant::fromDouble(32767.5), toInteger, {}, qv::err::Overflow},
        {"40000 to Integer", Variant::fromLong(40000), toInteger, {}, qv::err::Overflow},
        {"300 to Byte", textValue("300"), toByte, {}, qv::err::Overflow},
        {"-1 to Byte", Variant::fromInteger(-1), toByte, {}, qv::err::Overflow},
        {"255 to Byte", textValue(" 255 "), toByte, Variant::fromByte(255), 0},
        {"3e9 to Long", Variant::fromDouble(3e9), toLong, {}, qv::err::Overflow},
        {"Long extremes stay whole", Variant::fromLong(std::numeric_limits<qint32>::min()), toLong,
         Variant::fromLong(std::numeric_limits<qint32>::min()), 0},
        {"Integer -5 to Long", Variant::fromInteger(-5), toLong, Variant::fromLong(-5), 0},
        {"Byte 200 to Long", Variant::fromByte(200), toLong, Variant::fromLong(200), 0},
        {"1e39 to Single", Variant::fromDouble(1e39), toSingle, {}, qv::err::Overflow},
        {"1e400 text to Double", textValue("1e400"), toDouble, {}, qv::err::Overflow},
        {"1e15 to Currency", Variant::fromDouble(1e15), toCurrency, {}, qv::err::Overflow},
        {"3e6 to Date", Variant::fromDouble(3e6), toDate, {}, qv::err::Overflow},
        // truth values are -1 and 0
        {"True to Long", Variant::fromBoolean(true), toLong, Variant::fromLong(-1), 0},
        {"False to Double", Variant::fromBoolean(false), toDouble, Variant::fromDouble(0), 0},
        {"True to Byte", Variant::fromBoolean(true), toByte, {}, qv::err::Overflow},
        {"True to Date", Variant::fromBoolean(true), toDate, Variant::fromDate(-1), 0},
        {"5 to Boolean", Variant::fromLong(5), toBoolean, Variant::fromBoolean(true), 0},
        {"text true to Boolean", textValue(" true "), toBoolean, Variant::fromBoolean(true), 0},
        {"text FALSE to Boolean", textValue("FALSE"), toBoolean, Variant::fromBoolean(false), 0},
        {"text 0 to Boolean", textValue("0"), toBoolean, Variant::fromBoolean(false), 0},
        {"text yes to Boolean", textValue("yes"), toBoolean, {}, qv::err::TypeMismatch},
        // Empty reads as zero, Null cannot be converted
        {"Empty to Long", Variant(), toLong, Variant::fromLong(0), 0},
        {"Empty to Boolean", Variant(), toBoolean, Variant::fromBoolean(false), 0},
        {"Empty to Date", Variant(), toDate, Variant::fromDate(0), 0},
        {"Empty to Currency", Variant(), toCurrency, moneyValue(0), 0},
        {"Null to Long", Variant::null(), toLong, {}, qv::err::InvalidUse},
        {"Null to Boolean", Variant::null(), toBoolean, {}, qv::err::InvalidUse},
        {"Null to Currency", Variant::null(), toCurrency, {}, qv::err::InvalidUse},
        {"Null to Date", Variant::null(), toDate, {}, qv::err::InvalidUse},
        {"Null to Single", Variant::null(), toSingle, {}, qv::err::InvalidUse},
        // texts must read completely
        {"letters to Long", textValue("abc"), toLong, {}, qv::err::TypeMismatch},
        {"number and unit to Double", textValue("12kg"), toDouble, {}, qv::err::TypeMismatch},
        {"empty text to Long", textValue(""), toLong, {}, qv::err::TypeMismatch},
        {"infinity text to Double", textValue("inf"), toDouble, {}, qv::err::TypeMismatch},
        {"exponent text to Double", textValue("-1.5E-3"), toDouble, Variant::fromDouble(-0.0015), 0},
        {"binary to Double", Variant::fromBinary("ab"), toDouble, {}, qv::err::TypeMismatch},
        // currency keeps four decimals, exactly from text
        {"double to Currency", Variant::fromDouble(1.23456), toCurrency, moneyValue(12346), 0},
        {"text half to Currency", textValue("0.00025"), toCurrency, moneyValue(2), 0},
        {"Long to Currency", Variant::fromLong(-7), toCurrency, moneyValue(-70000), 0},
        {"Currency to Double", moneyValue(12345), toDouble, Variant::fromDouble(1.2345), 0},
        // dates
        {"iso text to Date", textValue("2003-03-15 12:00:00"), toDate, Variant::fromDate(noon2003), 0},
        {"us text to Date", textValue("03/15/2003 12:00"), toDate, Variant::fromDate(noon2003), 0},
        {"other text to Date", textValue("15.03.2003"), toDate, {}, qv::err::TypeMismatch},
        {"number to Date", Variant::fromLong(2), toDate, Variant::fromDate(2), 0},
        {"binary to Date", Variant::fromBinary("x"), toDate, {}, qv::err::TypeMismatch},
    };
    for (const ConversionCase& c : cases) {
        const qv::Result<Variant> r = c.convert(c.input);
        // Compared for successful rows too, where 0 is expected, so an unexpected failure is
        // reported with its error number.
        EXPECT_EQ(r.error().number, c.error) << c.name;
        // A failed result answers only a default value, which says nothing about the conversion.
        if (c.error == 0) {
            EXPECT_EQ(r.value(), c.expected) << c.name << ": got " << r.value().displayText().toStdString();
        }
    }
}

// A null text marks a row that must fail. It differs from "", which is a real expectation: Empty
// converts to an empty text without error.
struct VariantTextCase {
    const char* name;
    Variant input;
    const char* text;
    quint32 error;
};

TEST(VariantTest, WritesTextsWithoutLocale)
{
    // Doubles are written with up to fifteen significant digits. 123456789012345 has just fifteen
    // and stays plain, while 1e15 needs sixteen places and turns to an exponent. A Single needs
    // its own shorter precision, as 0.1f widened to double would read 0.100000001490116. A Date
    // drops the part that is zero: 36526 has no time and prints the day alone, 0.75 has no day and
    // prints 18:00:00, and 0 has neither and prints as midnight.
    const VariantTextCase cases[] = {
        {"Empty", Variant(), "", 0},
        {"True", Variant::fromBoolean(true), "True", 0},
        {"False", Variant::fromBoolean(false), "False", 0},
        {"Byte", Variant::fromByte(200), "200", 0},
        {"negative Long", Variant::fromLong(-5), "-5", 0},
        {"tenth", Variant::fromDouble(0.1), "0.1", 0},
        {"third", Variant::fromDouble(1.0 / 3.0), "0.333333333333333", 0},
        {"fifteen digits", Variant::fromDouble(123456789012345.0), "123456789012345", 0},
        {"big", Variant::fromDouble(1e20), "1E+20", 0},
        {"1e15", Variant::fromDouble(1e15), "1E+15", 0},
        {"small", Variant::fromDouble(1.5e-5), "1.5E-05", 0},
        {"ten thousandth", Variant::fromDouble(0.0001), "0.0001", 0},
        {"negative zero", Variant::fromDouble(-0.0), "0", 0},
        {"Single tenth", Variant::fromSingle(0.1f), "0.1", 0},
        {"Currency", moneyValue(125000), "12.5", 0},
        {"Date with time", Variant::fromDate(36526.5), "2000-01-01 12:00:00", 0},
        {"Date at midnight", Variant::fromDate(36526), "2000-01-01", 0},
        {"time only", Variant::fromDate(0.75), "18:00:00", 0},
        {"day zero", Variant::fromDate(0), "00:00:00", 0},
        {"Unicode text", textValue("客户 ü"), "客户 ü", 0},
        {"Null", Variant::null(), nullptr, qv::err::InvalidUse},
        {"Binary", Variant::fromBinary("ab"), nullptr, qv::err::TypeMismatch},
        {"Date out of range", Variant::fromDate(1e9), nullptr, qv::err::Overflow},
    };
    for (const VariantTextCase& c : cases) {
        const qv::Result<QString> r = c.input.toString();
        EXPECT_EQ(r.error().number, c.error) << c.name;
        // The null pointer must not reach the comparison.
        if (c.text) {
            EXPECT_EQ(r.value(), QString::fromUtf8(c.text)) << c.name;
        }
    }
}

TEST(VariantTest, DisplayTextNeverFails)
{
    // Null and Binary are refused by toString with an error; displayText has no error to return,
    // so it gives an empty text for the one and upper-case hex digits behind 0x for the other.
    EXPECT_EQ(Variant::null().displayText(), QString());
    EXPECT_EQ(Variant().displayText(), QString());
    EXPECT_EQ(Variant::fromBinary(QByteArray::fromHex("01ab")).displayText(), QStringLiteral("0x01AB"));
    EXPECT_EQ(Variant::fromDouble(2.5).displayText(), QStringLiteral("2.5"));
}

TEST(VariantTest, KnowsItsKind)
{
    const std::pair<Variant, VarType> cases[] = {
        {Variant(), VarType::Empty},
        {Variant::null(), VarType::Null},
        {Variant::fromBoolean(true), VarType::Boolean},
        {Variant::fromByte(1), VarType::Byte},
        {Variant::fromInteger(1), VarType::Integer},
        {Variant::fromLong(1), VarType::Long},
        {Variant::fromSingle(1), VarType::Single},
        {Variant::fromDouble(1), VarType::Double},
        {moneyValue(1), VarType::Currency},
        {Variant::fromDate(1), VarType::Date},
        {textValue("1"), VarType::String},
        {Variant::fromBinary("1"), VarType::Binary},
    };
    for (const auto& [value, type] : cases) {
        EXPECT_EQ(value.type(), type) << qv::varTypeName(type).toStdString();
        // Empty and Null are different kinds, but both count as missing.
        const bool missing = type == VarType::Empty || type == VarType::Null;
        EXPECT_EQ(value.isMissing(), missing) << qv::varTypeName(type).toStdString();
        // Boolean and Date count as numeric here, so code that branches on isNumeric also gets
        // truth values and dates. Texts do not, even when they hold digits as the "1" in the table
        // does.
        EXPECT_EQ(value.isNumeric(), !missing && type != VarType::String && type != VarType::Binary)
            << qv::varTypeName(type).toStdString();
    }
}

TEST(VariantTest, EqualityMeansSameKindAndValue)
{
    EXPECT_EQ(Variant::fromLong(5), Variant::fromLong(5));
    // No conversion takes place between kinds, so a 5 held as Long equals neither an Integer 5 nor
    // a Double 5. Code that wants to compare by number has to convert first.
    EXPECT_NE(Variant::fromLong(5), Variant::fromInteger(5));
    EXPECT_NE(Variant::fromLong(5), Variant::fromDouble(5));
    EXPECT_NE(Variant::fromDouble(1), Variant::fromDate(1));
    EXPECT_NE(Variant(), Variant::null());
    EXPECT_NE(textValue(""), Variant());
    EXPECT_EQ(Variant::fromDouble(0.0), Variant::fromDouble(-0.0));
    // Equal values must have equal hashes, or a hash table would miss a key that it holds. The two
    // zeros compare equal but differ in their sign bit, so a hash taken over the raw bits would
    // break the rule.
    EXPECT_EQ(qHash(Variant::fromDouble(0.0)), qHash(Variant::fromDouble(-0.0)));
    EXPECT_EQ(qHash(textValue("abc")), qHash(textValue("abc")));
    // Unequal values may share a hash in general; the check shows that the kind takes part in it,
    // so that the same number in two kinds does not collide as a matter of course.
    EXPECT_NE(qHash(Variant::fromLong(5)), qHash(Variant::fromInteger(5)));
}

// Every kind, with values that catch byte order and precision mistakes.
std::vector<Variant> wireSamples()
{
    // -12345 is 0xCFC7, whose two bytes differ, so a swap of byte order shows. A third is not
    // exact in binary and changes if it passes through single precision. The smallest Long is
    // written as a subtraction because 2147483648 does not fit an int literal. The first binary
    // gives its length, since its leading zero byte would otherwise end it at once.
    return {Variant(),
            Variant::null(),
            Variant::fromBoolean(true),
            Variant::fromBoolean(false),
            Variant::fromByte(0xAB),
            Variant::fromInteger(-12345),
            Variant::fromLong(-2147483647 - 1),
            Variant::fromSingle(0.1f),
            Variant::fromDouble(1.0 / 3.0),
            moneyValue(std::numeric_limits<qint64>::min()),
            Variant::fromDate(-1.25),
            textValue(""),
            textValue("客户 😀 ü"),
            Variant::fromBinary(QByteArray("\0\xff\x01", 3)),
            Variant::fromBinary(QByteArray())};
}

TEST(VariantTest, TravelsThroughADataStreamWhateverItsPrecisionSetting)
{
    // A stream set to single precision writes a plain double in four bytes. Writing under one
    // setting and reading under the other shows that the wire form does not depend on it: if it
    // did, a third would lose digits, or the reader would take the wrong number of bytes and lose
    // its place for the values after it.
    for (const auto precision : {QDataStream::SinglePrecision, QDataStream::DoublePrecision}) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setFloatingPointPrecision(precision);
            for (const Variant& v : wireSamples())
                out << v;
        }
        QDataStream in(bytes);
        in.setFloatingPointPrecision(precision == QDataStream::SinglePrecision ? QDataStream::DoublePrecision
                                                                               : QDataStream::SinglePrecision);
        for (const Variant& expected : wireSamples()) {
            // Starts as a value that no sample has, so a read that leaves its target alone cannot
            // pass.
            Variant back = Variant::fromLong(99);
            in >> back;
            EXPECT_EQ(back, expected) << expected.displayText().toStdString();
        }
        EXPECT_EQ(in.status(), QDataStream::Ok);
        // The samples lie back to back, so ending exactly at the last byte shows that each read
        // took as many bytes as its write gave.
        EXPECT_TRUE(in.atEnd());
    }
}

// The in-memory writer appends into room the array already has: whatever it starts from (nothing,
// room of its own, a copy another array shares, bytes it does not own, room that runs out), the
// array ends as QDataStream writes it, a copy taken before is left as it was, and the terminating
// zero follows the bytes at every step.
TEST(VariantTest, TheInMemoryWriterAppendsIntoAnyArrayAsTheStreamDoes)
{
    // The sizes are chosen against the starting arrays. The Long takes 6 bytes, two for the kind
    // and four for the value, so behind the four bytes of "head" it already outgrows a reserve of
    // 5. The 300 characters take 606 bytes with kind and length. All five values come to 643
    // bytes, which with "head" still fit the reserve of 1024, so that start runs without growing.
    const Variant values[] = {Variant::fromLong(7), textValue("Zürich"), Variant::fromBoolean(true),
                              Variant::fromString(QString(300, QLatin1Char('x'))), Variant::fromDouble(2.5)};
    // Static because fromRawData copies nothing: the arrays made from it point at these
    // characters, which have to outlive them.
    static const char kRaw[] = "raw!";
    struct Start {
        const char* name;
        std::function<QByteArray()> make;
    };
    const Start starts[] = {
        {"empty", [] { return QByteArray(); }},
        {"room of its own", [] { QByteArray b("head"); b.reserve(1024); return b; }},
        {"tight room", [] { QByteArray b("head"); b.reserve(5); return b; }},
        {"bytes it does not own", [] { return QByteArray::fromRawData(kRaw, 4); }},
    };
    for (const Start& start : starts) {
        QByteArray bytes = start.make();
        const QByteArray before = bytes; // shares the bytes until the writer writes
        QByteArray expected = before;
        {
            // Without Append the stream would start at position zero and write over the starting
            // bytes instead of continuing behind them.
            QDataStream out(&expected, QIODevice::WriteOnly | QIODevice::Append);
            out.setVersion(QDataStream::Qt_6_4);
            for (const Variant& v : values)
                out << v;
        }
        qv::ByteWriter out(bytes);
        for (const Variant& v : values) {
            out << v;
            // The index one past the last byte is where QByteArray keeps its terminator. It is
            // checked after each value, because a later append could cover up one that was left
            // out.
            EXPECT_EQ(bytes.constData()[bytes.size()], '\0') << start.name;
        }
        EXPECT_EQ(bytes, expected) << start.name;
        // The copy is compared with a freshly made start. If the writer wrote into shared bytes
        // without detaching, the copy would change along with the array.
        EXPECT_EQ(before, start.make()) << start.name;
    }
    // A text over characters it does not own (a literal's) is written from where they lie: the
    // writer leaves the text it was given as it was, rather than making it a copy of its own.
    const QString literal = QStringLiteral("Zürich");
    const Variant held = Variant::fromString(literal);
    // The addresses are taken before writing, through constData, because data() would detach the
    // text and so cause the very copy that the checks below rule out.
    const QChar* const literalAt = literal.constData();
    const QChar* const heldAt = held.stringRef().constData();
    QByteArray bytes;
    qv::ByteWriter out(bytes);
    out << literal << held;
    // The same address as before means that no copy was made; comparing the texts would not tell,
    // since a copy has equal content.
    EXPECT_EQ(literal.constData(), literalAt);
    EXPECT_EQ(held.stringRef().constData(), heldAt);
    QByteArray expected;
    {
        QDataStream stream(&expected, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_6_4);
        stream << literal << held;
    }
    EXPECT_EQ(bytes, expected);
}

// The wire form of each kind, written out by hand: the type number, then the value as it is held,
// big-endian; both writers give these bytes.
TEST(VariantTest, WritesItsWireFormByteForByte)
{
    // Single, Double and Date go in as the integer with the same bits, because QDataStream by
    // default writes even a float in eight bytes. The null text and the null binary each write the
    // length 0xFFFFFFFF and no data, unlike an empty one, whose length is 0.
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint16(VarType::Empty) << quint16(VarType::Null) << quint16(VarType::Boolean) << quint8(1)
            << quint16(VarType::Byte) << quint8(255) << quint16(VarType::Integer) << qint16(-32768)
            << quint16(VarType::Long) << qint32(-2147483647 - 1) << quint16(VarType::Single)
            << std::bit_cast<quint32>(-3.25e38f) << quint16(VarType::Double) << std::bit_cast<quint64>(-0.0)
            << quint16(VarType::Currency) << qint64(-922337203685477580LL) << quint16(VarType::Date)
            << std::bit_cast<quint64>(-657434.5) << quint16(VarType::String) << QString() << quint16(VarType::String)
            << QStringLiteral("Zürich") << quint16(VarType::Binary) << QByteArray() << quint16(VarType::Binary)
            << QByteArrayLiteral("\x00\x01");
    }
    // The order must match the bytes written by hand above, since the arrays are compared as a
    // whole. The -0.0 earns its place here: equality takes it for 0.0, so only a comparison of
    // bytes shows that its sign is kept. QByteArrayLiteral takes its length from the literal, so
    // the leading zero byte stays.
    const Variant values[] = {Variant(),
                              Variant::null(),
                              Variant::fromBoolean(true),
                              Variant::fromByte(255),
                              Variant::fromInteger(-32768),
                              Variant::fromLong(-2147483647 - 1),
                              Variant::fromSingle(-3.25e38f),
                              Variant::fromDouble(-0.0),
                              Variant::fromCurrency(qv::Currency::fromScaled(-922337203685477580LL)),
                              Variant::fromDate(-657434.5),
                              Variant::fromString(QString()),
                              textValue("Zürich"),
                              Variant::fromBinary(QByteArray()),
                              Variant::fromBinary(QByteArrayLiteral("\x00\x01"))};
    QByteArray streamed;
    {
        QDataStream out(&streamed, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        for (const Variant& v : values)
            out << v;
    }
    QByteArray inMemory;
    qv::ByteWriter out(inMemory);
    for (const Variant& v : values)
        out << v;
    // Each writer is compared with the bytes written by hand and not with the other, so a mistake
    // that both share is found too.
    EXPECT_EQ(streamed, expected);
    EXPECT_EQ(inMemory, expected);
    // Reads back what the in-memory writer wrote with its own counterpart, which reports through
    // the same status values as QDataStream.
    qv::ByteReader in(inMemory);
    for (const Variant& v : values) {
        Variant back = Variant::fromLong(99);
        in >> back;
        EXPECT_EQ(back, v) << v.displayText().toStdString();
    }
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_TRUE(in.atEnd());
}

TEST(VariantTest, RefusesUnknownKindsAndShortReads)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Four bytes follow the unknown kind 9, so the read cannot run out of data; the status
        // must therefore be ReadCorruptData and not ReadPastEnd.
        out << quint16(9) << qint32(1);
    }
    Variant v = Variant::fromLong(1);
    QDataStream in(bytes);
    in >> v;
    EXPECT_EQ(in.status(), QDataStream::ReadCorruptData);
    // The target gives up its old value and becomes Empty, so a caller that overlooks the status
    // does not go on with stale data.
    EXPECT_TRUE(v.isEmpty());

    QByteArray full;
    {
        QDataStream out(&full, QIODevice::WriteOnly);
        out << textValue("long enough text");
    }
    // The text has 16 characters, so the whole takes 38 bytes: two for the kind, four for the
    // length and 32 for the characters. The cuts from 0 to 37 therefore end inside each of these
    // parts and on the borders between them, and none leaves the value complete.
    for (qsizetype cut = 0; cut < full.size(); ++cut) {
        Variant part = Variant::fromLong(1);
        QDataStream shortIn(full.left(cut));
        shortIn >> part;
        EXPECT_NE(shortIn.status(), QDataStream::Ok) << cut;
        EXPECT_TRUE(part.isEmpty()) << cut;
    }
}

TEST(VariantTest, CrossesTheUiEdge)
{
    // Empty maps to an invalid QVariant. isNull is also true for an invalid QVariant, so the check
    // on Null alone would not tell the two apart; the way back, where one must return as Empty and
    // the other as Null, does.
    EXPECT_FALSE(Variant().toQVariant().isValid());
    EXPECT_TRUE(Variant::null().toQVariant().isNull());
    EXPECT_TRUE(Variant::fromQVariant(QVariant()).isEmpty());
    EXPECT_TRUE(Variant::fromQVariant(Variant::null().toQVariant()).isNull());
    // A QVariant that has a type but no value reads as Null, not as an int of 0.
    EXPECT_TRUE(Variant::fromQVariant(QVariant(QMetaType::fromType<int>())).isNull());

    // Kinds that the UI keeps come back as they were.
    for (const Variant& v : {Variant::fromBoolean(true), Variant::fromByte(7), Variant::fromInteger(-3),
                             Variant::fromLong(70000), Variant::fromSingle(1.5f), Variant::fromDouble(2.25),
                             textValue("ü"), Variant::fromBinary("b"), Variant::fromDate(37695.75)}) {
        EXPECT_EQ(Variant::fromQVariant(v.toQVariant()), v) << v.displayText().toStdString();
    }
    // Currency is left out of the round trip above; only its reading as a double is checked, with
    // 12345 units giving 1.2345.
    EXPECT_EQ(moneyValue(12345).toQVariant().toDouble(), 1.2345);
    EXPECT_EQ(Variant::fromQVariant(QVariant(qlonglong(5))), Variant::fromLong(5));
    // 5 fits 32 bits and becomes a Long, but 2 to the power of 40 does not and becomes a Double,
    // which holds whole numbers exactly up to 2 to the power of 53.
    EXPECT_EQ(Variant::fromQVariant(QVariant(qlonglong(1) << 40)), Variant::fromDouble(double(qlonglong(1) << 40)));
    // A time alone is a fraction of a day, 6 of 24 hours being 0.25. The next check fixes the
    // origin: 31 December 1899 is day 1, so day zero is the 30th.
    EXPECT_EQ(Variant::fromQVariant(QVariant(QTime(6, 0))), Variant::fromDate(0.25));
    EXPECT_EQ(Variant::fromQVariant(QVariant(QDate(1899, 12, 31))), Variant::fromDate(1));
    // A Variant wrapped in a QVariant comes out as itself, with kind and value kept.
    EXPECT_EQ(Variant::fromQVariant(QVariant::fromValue(textValue("x"))), textValue("x"));
}

} // namespace
