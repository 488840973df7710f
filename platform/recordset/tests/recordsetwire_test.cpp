// The recordset wire format: round trips of every kind of value and shape, and clean refusal of
// truncated, altered or foreign bytes.
#include "recordset.h"
#include "recordsetpieces.h"

#include <QDataStream>
#include <QIODevice>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <limits>

namespace {

using qv::Recordset;
using qv::Variant;
using qv::VarType;

// One column per kind, two rows: values that catch byte order, precision and encoding mistakes,
// then Null and Empty in every column.
Recordset everyKind()
{
    const QList<qv::FieldInfo> fields = {
        {QStringLiteral("F_BOOL"), VarType::Boolean, 2, true},  {QStringLiteral("F_BYTE"), VarType::Byte, 1, true},
        {QStringLiteral("F_INT"), VarType::Integer, 2, true},   {QStringLiteral("F_LONG"), VarType::Long, 4, false},
        {QStringLiteral("F_SNG"), VarType::Single, 4, true},    {QStringLiteral("F_DBL"), VarType::Double, 8, true},
        {QStringLiteral("F_CUR"), VarType::Currency, 8, true},  {QStringLiteral("F_DATE"), VarType::Date, 8, true},
        {QStringLiteral("客户名称"), VarType::String, 100, true}, {QStringLiteral("F_BIN"), VarType::Binary, 16, true},
        {QStringLiteral("F_ANY"), VarType::Empty, 0, true},
    };
    Recordset rs(fields);
    EXPECT_TRUE(rs.appendRow({Variant::fromBoolean(true), Variant::fromByte(0xFE), Variant::fromInteger(-32768),
                              Variant::fromLong(std::numeric_limits<qint32>::max()), Variant::fromSingle(0.1f),
                              Variant::fromDouble(-1.0 / 3.0),
                              Variant::fromCurrency(qv::Currency::fromScaled(std::numeric_limits<qint64>::min())),
                              Variant::fromDate(-1.25), Variant::fromString(QString::fromUtf8("上海 😀 Ünïcode\n\t\"'")),
                              Variant::fromBinary(QByteArray("\0\x01\xff", 3)), Variant::fromBoolean(false)})
                    .ok());
    QList<Variant> missing;
    for (int i = 0; i < fields.size(); ++i)
        missing.append(i % 2 ? Variant::null() : Variant());
    EXPECT_TRUE(rs.appendRow(missing).ok());
    EXPECT_TRUE(rs.appendRow({Variant::fromBoolean(false), Variant::fromByte(0), Variant::fromInteger(0),
                              Variant::fromLong(0), Variant::fromSingle(-0.0f), Variant::fromDouble(1e300),
                              Variant::fromCurrency(qv::Currency::fromScaled(1)), Variant::fromDate(2958465.5),
                              Variant::fromString(QString()), Variant::fromBinary(QByteArray()),
                              Variant::fromString(QStringLiteral("x"))})
                    .ok());
    return rs;
}

Recordset noFields()
{
    Recordset rs(QList<qv::FieldInfo>{});
    EXPECT_TRUE(rs.appendRow({}).ok());
    EXPECT_TRUE(rs.appendRow({}).ok());
    return rs;
}

TEST(RecordsetWireTest, RoundTripsEveryShape)
{
    const std::pair<const char*, Recordset> cases[] = {
        {"every kind with Null and Empty", everyKind()},
        {"fields without rows", Recordset({{QStringLiteral("A"), VarType::String, 5, false}})},
        {"rows without fields", noFields()},
        {"closed", Recordset()},
    };
    for (const auto& [name, original] : cases) {
        const QByteArray bytes = original.serialize();
        ASSERT_TRUE(bytes.startsWith("QVRS")) << name;
        const qv::Result<Recordset> back = Recordset::deserialize(bytes);
        ASSERT_TRUE(back.ok()) << name << ": " << back.error().description.toStdString();
        EXPECT_EQ(back.value(), original) << name;
        EXPECT_EQ(back.value().isOpen(), original.isOpen()) << name;
        EXPECT_EQ(back.value().recordCount(), original.recordCount()) << name;
        EXPECT_EQ(back.value().absolutePosition(), original.recordCount() ? 1 : Recordset::PosUnknown) << name;
        // Kinds survive exactly, not just values that compare equal.
        for (int r = 0; r < original.recordCount(); ++r) {
            for (int c = 0; c < original.fieldCount(); ++c)
                EXPECT_EQ(back.value().value(r, c).type(), original.value(r, c).type()) << name << r << c;
        }
        EXPECT_EQ(back.value().serialize(), bytes) << name;
    }
}

TEST(RecordsetWireTest, RefusesEveryTruncation)
{
    const QByteArray bytes = everyKind().serialize();
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        const qv::Result<Recordset> r = Recordset::deserialize(bytes.left(cut));
        ASSERT_FALSE(r.ok()) << cut;
        EXPECT_EQ(r.error().number, qv::err::BadFormat) << cut;
        EXPECT_FALSE(r.error().description.isEmpty()) << cut;
    }
}

QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray& with)
{
    bytes.replace(at, with.size(), with);
    return bytes;
}

TEST(RecordsetWireTest, RefusesForeignAndAlteredBytes)
{
    const QByteArray good = everyKind().serialize();
    const qsizetype fieldCountAt = 4 + 2 + 1;
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"other magic", patched(good, 0, "QVRX")},
        {"newer version", patched(good, 4, QByteArray("\x03\x00", 2))},
        {"older version", patched(good, 4, QByteArray("\x01\x00", 2))},
        {"unknown flags", patched(good, 6, QByteArray("\x04", 1))},
        {"huge field count", patched(good, fieldCountAt, QByteArray("\xff\xff\xff\xff", 4))},
        {"unknown field type", patched(good, fieldCountAt + 4 + 4 + 6, QByteArray("\x09\x00", 2))},
        {"trailing byte", good + QByteArray(1, '\0')},
        {"plain text", QByteArray("SELECT * FROM TBLACCOUNT")},
        {"closed with rows", patched(Recordset().serialize(), 11, QByteArray("\x05\x00\x00\x00", 4))},
    };
    for (const auto& [name, bytes] : cases) {
        const qv::Result<Recordset> r = Recordset::deserialize(bytes);
        EXPECT_EQ(r.error().number, qv::err::BadFormat) << name;
    }
    EXPECT_TRUE(Recordset::deserialize(patched(good, 0, "QVRS")).ok());
}

TEST(RecordsetWireTest, RefusesHugeCountsWithoutAllocating)
{
    Recordset wide({{QStringLiteral("A"), VarType::Long, 4, true}});
    QByteArray bytes = wide.serialize();
    // Without rows, the row count is followed only by the column's text size (8 bytes).
    bytes.replace(bytes.size() - 12, 4, QByteArray("\xfe\xff\xff\x7f", 4));
    EXPECT_EQ(Recordset::deserialize(bytes).error().number, qv::err::BadFormat);
    bytes.append(QByteArray(16, '\x03'));
    EXPECT_EQ(Recordset::deserialize(bytes).error().number, qv::err::BadFormat);
}

// One text column and one truth column, two rows each; the offsets of their parts in the bytes.
struct TwoColumns {
    QByteArray bytes;
    qsizetype text = 0;  // first column: kinds at text, words at text + 2, text size at text + 18
    qsizetype truth = 0; // second column, likewise
};

TwoColumns twoColumns()
{
    const QList<qv::FieldInfo> fields = {{QStringLiteral("S"), VarType::String, 10, true},
                                         {QStringLiteral("B"), VarType::Boolean, 2, true}};
    Recordset rs(fields);
    EXPECT_TRUE(rs.appendRow({Variant::fromString(QStringLiteral("ab")), Variant::fromBoolean(true)}).ok());
    EXPECT_TRUE(rs.appendRow({Variant::null(), Variant::fromBoolean(false)}).ok());
    TwoColumns t;
    t.bytes = rs.serialize();
    // Without rows each column is only its 8-byte text size: what is left is the header.
    t.text = Recordset(fields).serialize().size() - 2 * 8;
    t.truth = t.text + 2 + 16 + 8 + 2;
    return t;
}

TEST(RecordsetWireTest, RefusesMalformedColumns)
{
    const TwoColumns t = twoColumns();
    ASSERT_TRUE(Recordset::deserialize(t.bytes).ok());
    const qsizetype firstWord = t.text + 2;      // little-endian: length, then offset
    const qsizetype secondWord = t.text + 2 + 8; // the Null
    const qsizetype textSize = t.text + 18;
    const qsizetype textBytes = t.text + 26;
    QByteArray extraText = patched(t.bytes, textSize, QByteArray("\x03", 1));
    extraText.insert(textBytes + 2, 'x');
    const std::pair<const char*, QByteArray> cases[] = {
        {"unknown cell kind", patched(t.bytes, t.text, QByteArray("\x09", 1))},
        {"text longer than the texts", patched(t.bytes, firstWord, QByteArray("\x03", 1))},
        {"text out of place", patched(t.bytes, firstWord + 4, QByteArray("\x01", 1))},
        {"texts left unused", extraText},
        {"text size beyond the frame", patched(t.bytes, textSize + 4, QByteArray("\x00\x00\x00\x10", 4))},
        {"malformed UTF-8", patched(t.bytes, textBytes, QByteArray("\xc3\x28", 2))},
        {"overlong UTF-8", patched(t.bytes, textBytes, QByteArray("\xc0\x80", 2))},
        {"surrogate in UTF-8", patched(t.bytes, textBytes, QByteArray("\xed\xa0", 2))},
        {"Null carrying a value", patched(t.bytes, secondWord, QByteArray("\x01", 1))},
        {"truth value 2", patched(t.bytes, t.truth + 2, QByteArray("\x02", 1))},
        {"Long past 32 bits", patched(patched(t.bytes, t.truth, QByteArray("\x03", 1)), t.truth + 2 + 4,
                                      QByteArray("\x01", 1))},
    };
    for (const auto& [name, bytes] : cases) {
        const qv::Result<Recordset> r = Recordset::deserialize(bytes);
        ASSERT_FALSE(r.ok()) << name;
        EXPECT_EQ(r.error().number, qv::err::BadFormat) << name;
    }
}

TEST(RecordsetWireTest, EditedColumnsWriteTheSameBytesAsFreshOnes)
{
    // Changed, inserted and removed texts leave the column's buffer out of row order; the bytes
    // written must not show it.
    const QList<qv::FieldInfo> fields = {{QStringLiteral("S"), VarType::String, 10, true}};
    Recordset edited(fields);
    for (const char* text : {"one", "two", "three", "four"})
        ASSERT_TRUE(edited.appendRow({Variant::fromString(QString::fromLatin1(text))}).ok());
    ASSERT_TRUE(edited.setValue(0, 0, Variant::fromString(QStringLiteral("ONE!"))).ok());
    ASSERT_TRUE(edited.removeRow(2).ok());
    ASSERT_TRUE(edited.setValue(1, 0, Variant::fromLong(2)).ok());
    Recordset fresh(fields);
    for (const Variant& v : {Variant::fromString(QStringLiteral("ONE!")), Variant::fromLong(2),
                             Variant::fromString(QStringLiteral("four"))})
        ASSERT_TRUE(fresh.appendRow({v}).ok());
    EXPECT_EQ(edited, fresh);
    EXPECT_EQ(edited.serialize(), fresh.serialize());
    EXPECT_EQ(edited.serializedSize(), edited.serialize().size());
    const qv::Result<Recordset> back = Recordset::deserialize(edited.serialize());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), fresh);
}

TEST(RecordsetWireTest, SurvivesRandomDamage)
{
    const QByteArray good = everyKind().serialize();
    QRandomGenerator random(20240611);
    for (int i = 0; i < 2000; ++i) {
        QByteArray damaged = good;
        const int flips = 1 + int(random.bounded(4));
        for (int f = 0; f < flips; ++f)
            damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
        const qv::Result<Recordset> r = Recordset::deserialize(damaged);
        // Either refused, or a recordset that writes back to exactly the bytes it came from.
        if (r.ok()) {
            EXPECT_EQ(r.value().serialize(), damaged);
        } else {
            EXPECT_EQ(r.error().number, qv::err::BadFormat);
        }
    }
}

TEST(RecordsetWireTest, TravelsInsideDataStreamFrames)
{
    const Recordset original = everyKind();
    QByteArray frame;
    {
        QDataStream out(&frame, QIODevice::WriteOnly);
        out << qint32(42) << original << QStringLiteral("after");
    }
    QDataStream in(frame);
    qint32 before = 0;
    Recordset back;
    QString after;
    in >> before >> back >> after;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(back, original);
    EXPECT_EQ(after, QStringLiteral("after"));

    QByteArray bad;
    {
        QDataStream out(&bad, QIODevice::WriteOnly);
        out << QByteArray("not a recordset");
    }
    QDataStream badIn(bad);
    Recordset refused = original;
    badIn >> refused;
    EXPECT_EQ(badIn.status(), QDataStream::ReadCorruptData);
    EXPECT_FALSE(refused.isOpen());

    // A length in front that promises more than the frame holds.
    QDataStream cutIn(frame.left(frame.size() - 20));
    Recordset cut = original;
    cutIn >> before >> cut;
    EXPECT_EQ(cutIn.status(), QDataStream::ReadPastEnd);
    EXPECT_FALSE(cut.isOpen());
}

// Frames written in pieces carry exactly serialize()'s bytes, for packed and edited columns alike.
TEST(RecordsetWireTest, PiecesJoinToTheSerializedBytes)
{
    const QList<qv::FieldInfo> fields = {{QStringLiteral("S"), VarType::String, 10, true},
                                         {QStringLiteral("N"), VarType::Long, 4, true}};
    Recordset large(fields);
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(large.appendRow({Variant::fromString(QStringLiteral("text %1").arg(i)), Variant::fromLong(i)}).ok());
    Recordset edited = large;
    ASSERT_TRUE(edited.setValue(7, 0, Variant::fromString(QStringLiteral("a longer text than before"))).ok());
    ASSERT_TRUE(edited.removeRow(3).ok());
    const std::pair<const char*, Recordset> cases[] = {
        {"every kind", everyKind()}, {"large", large}, {"edited", edited},
        {"rows without fields", noFields()}, {"closed", Recordset()},
    };
    for (const auto& [name, original] : cases) {
        QByteArray joined;
        int stable = 0;
        qv::serializePieces(original, [&](QByteArrayView run, bool inStorage) {
            joined.append(run);
            stable += inStorage ? 1 : 0;
        });
        EXPECT_EQ(joined, original.serialize()) << name;
        if (QByteArrayView(name) == "large") {
            EXPECT_EQ(stable, 6) << name; // kinds, words and texts of both columns, not copied
        }
    }
}

} // namespace
