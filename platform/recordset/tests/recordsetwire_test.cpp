// The recordset wire format: round trips of every kind of value and shape, and clean refusal of
// truncated, altered or foreign bytes.
#include "recordset.h"
#include "recordsetpieces.h"

#include <QDataStream>
#include <QIODevice>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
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
        {"newer version", patched(good, 4, QByteArray("\x04\x00", 2))},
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

// A recordset of n rows: a text, a whole number and a date per row, every seventh row Null.
Recordset rowsOf(int n)
{
    Recordset rs({{QStringLiteral("S"), VarType::String, 40, true},
                  {QStringLiteral("N"), VarType::Long, 4, true},
                  {QStringLiteral("D"), VarType::Date, 8, true}});
    for (int i = 0; i < n; ++i) {
        if (i % 7 == 3) {
            EXPECT_TRUE(rs.appendRow({Variant::null(), Variant::null(), Variant::null()}).ok());
            continue;
        }
        EXPECT_TRUE(rs.appendRow({Variant::fromString(QStringLiteral("row %1 text").arg(i)), Variant::fromLong(i * 3),
                                  Variant::fromDate(40000.25 + i)})
                        .ok());
    }
    return rs;
}

// The bytes of a recordset as a frame carries it, starting at `at` in a payload of filler bytes.
QByteArray framedPayload(const Recordset& rs, qsizetype at, quint16 version = qv::kFramedWireVersion)
{
    QByteArray payload(at + qv::framedSize(rs, at, version), '\x5a');
    qv::writeFramed(rs, payload.data() + at, at, version);
    return payload;
}

// Wherever a recordset lies in its payload, the payload's bytes are read in place: its columns'
// words are where the writer placed them, at multiples of 8 in the payload.
TEST(RecordsetWireTest, ReadsLargeColumnsInPlaceWhereverTheyLie)
{
    const Recordset original = rowsOf(2000);
    for (qsizetype at = 0; at < 8; ++at) {
        const QByteArray payload = framedPayload(original, at);
        const qv::Result<Recordset> back = qv::deserializeInPlace(payload, at, payload.size() - at);
        ASSERT_TRUE(back.ok()) << at << ": " << back.error().description.toStdString();
        EXPECT_EQ(back.value(), original) << at;
        for (int c = 0; c < original.fieldCount(); ++c)
            EXPECT_TRUE(qv::readsInPlace(back.value().column(c))) << at << " column " << c;
        const QByteArrayView text = back.value().column(0).bytes(0);
        EXPECT_TRUE(text.data() >= payload.constData() && text.data() < payload.constData() + payload.size()) << at;
        // The plain reader copies.
        EXPECT_FALSE(qv::readsInPlace(Recordset::deserialize(QByteArrayView(payload).sliced(at)).value().column(1)));
    }
    // Small columns are copied: they would keep a large payload alive for little.
    const QByteArray small = framedPayload(everyKind(), 0);
    const qv::Result<Recordset> every = qv::deserializeInPlace(small, 0, small.size());
    ASSERT_TRUE(every.ok());
    EXPECT_EQ(every.value(), everyKind());
    EXPECT_FALSE(qv::readsInPlace(every.value().column(0)));
}

// A recordset read in place keeps its payload's bytes alive, and a change copies the changed column
// first: neither the payload nor another recordset read from it sees the change.
TEST(RecordsetWireTest, InPlaceColumnsCopyBeforeTheyChange)
{
    const Recordset original = rowsOf(3000);
    QByteArray payload = framedPayload(original, 0);
    const QByteArray kept = QByteArray(payload.constData(), payload.size());
    Recordset first = qv::deserializeInPlace(payload, 0, payload.size()).value();
    const Recordset second = qv::deserializeInPlace(payload, 0, payload.size()).value();
    payload = QByteArray(); // the recordsets hold the bytes now

    ASSERT_TRUE(first.setValue(5, 1, Variant::fromLong(-1)).ok());
    ASSERT_TRUE(first.setValue(6, 0, Variant::fromString(QStringLiteral("changed"))).ok());
    ASSERT_TRUE(first.removeRow(0).ok());
    ASSERT_EQ(first.addRow(), 2999);
    EXPECT_FALSE(qv::readsInPlace(first.column(1)));
    EXPECT_EQ(first.value(4, 1).toLong().value(), -1);
    EXPECT_EQ(first.value(5, 0).stringRef(), QStringLiteral("changed"));
    EXPECT_EQ(second, original);
    EXPECT_TRUE(qv::readsInPlace(second.column(1)));
    EXPECT_EQ(framedPayload(second, 0), kept);
}

// Frames carry each column in its own layout: the value kind's width a cell, and a kind a cell only
// where kinds mix; a column of several value kinds, or one changed in place, goes as a kind and a
// word a cell. Every shape reads back exactly, in place, writes back the same bytes, and is still
// written and read in version 3.
TEST(RecordsetWireTest, FramesCarryEachColumnInItsOwnLayout)
{
    const auto text = [](int i) { return Variant::fromString(QString(i % 9, QChar(u'k' + i % 7))); };
    struct Case {
        const char* name;
        VarType type;
        std::function<Variant(int)> cell;
        qsizetype bytesARow; // texts apart
        bool change = false;
    };
    const Case cases[] = {
        {"whole numbers", VarType::Long, [](int i) { return Variant::fromLong(i * 31 - 9000); }, 4},
        {"whole numbers with Nulls", VarType::Long, [](int i) { return i % 7 == 2 ? Variant::null() : Variant::fromLong(i); }, 5},
        {"money", VarType::Currency, [](int i) { return Variant::fromCurrency(qv::Currency::fromScaled(i * 10001ll)); }, 8},
        {"leading Nulls, then dates", VarType::Date, [](int i) { return i < 40 ? Variant::null() : Variant::fromDate(45000.25 + i); }, 9},
        {"flags", VarType::Boolean, [](int i) { return Variant::fromBoolean(i % 3 == 0); }, 1},
        {"small numbers with Empty", VarType::Integer, [](int i) { return i % 5 ? Variant::fromInteger(qint16(-i)) : Variant(); }, 3},
        {"texts", VarType::String, text, 4},
        {"texts with Nulls", VarType::String, [&](int i) { return i % 4 == 3 ? Variant::null() : text(i); }, 5},
        {"all Null", VarType::String, [](int) { return Variant::null(); }, 0},
        {"two value kinds", VarType::Empty, [&](int i) { return i % 2 ? Variant::fromDouble(i / 7.0) : text(i); }, 9},
        {"changed in place", VarType::Long, [](int i) { return Variant::fromLong(i); }, 9, true},
    };
    const auto build = [](const Case& c, int rows) {
        // A column of numbers first, so that the case's column, the last in the frame, is not the
        // only one that says what its rows cost.
        Recordset rs({{QStringLiteral("K"), VarType::Long, 4, false}, {QStringLiteral("C"), c.type, 40, true}});
        for (int i = 0; i < rows; ++i) {
            EXPECT_TRUE(rs.appendRow({Variant::fromLong(i), c.cell(i)}).ok());
        }
        if (c.change && rows > 0) {
            EXPECT_TRUE(rs.setValue(0, 1, c.cell(0)).ok());
        }
        return rs;
    };
    const auto textBytes = [](const Recordset& rs) {
        qsizetype bytes = 0;
        for (int i = 0; i < rs.recordCount(); ++i)
            bytes += rs.column(1).bytes(i).size();
        return bytes;
    };
    for (const Case& c : cases) {
        const Recordset small = build(c, 1000);
        const Recordset large = build(c, 3000);
        const qsizetype grown = qv::framedSize(large, 0) - qv::framedSize(small, 0) - (textBytes(large) - textBytes(small));
        EXPECT_EQ(grown / 2000, c.bytesARow + 4) << c.name; // the numbers' 4 a row beside
        for (const qsizetype at : {0, 5}) {
            const QByteArray payload = framedPayload(large, at);
            const qv::Result<Recordset> back = qv::deserializeInPlace(payload, at, payload.size() - at);
            ASSERT_TRUE(back.ok()) << c.name << ": " << back.error().description.toStdString();
            EXPECT_EQ(back.value(), large) << c.name;
            EXPECT_TRUE(qv::readsInPlace(back.value().column(0))) << c.name;
            for (int i = 0; i < large.recordCount(); i += 97)
                ASSERT_EQ(back.value().value(i, 1).type(), c.cell(i).type()) << c.name << i;
            EXPECT_EQ(framedPayload(back.value(), at), payload) << c.name;
            // Version 3 still goes both ways.
            const QByteArray old = framedPayload(large, at, 3);
            ASSERT_EQ(old.mid(at + 4, 2), QByteArray("\x03\x00", 2));
            const qv::Result<Recordset> oldBack = qv::deserializeInPlace(old, at, old.size() - at);
            ASSERT_TRUE(oldBack.ok()) << c.name;
            EXPECT_EQ(oldBack.value(), large) << c.name;
            EXPECT_EQ(framedPayload(oldBack.value(), at, 3), old) << c.name;
        }
    }
}

// One column of three rows in the narrow layout, its bytes patched where each case says.
TEST(RecordsetWireTest, RefusesMalformedNarrowColumns)
{
    const auto framed = [](VarType type, std::initializer_list<Variant> cells) {
        Recordset rs({{QStringLiteral("N"), type, 4, true}});
        for (const Variant& v : cells)
            EXPECT_TRUE(rs.appendRow({v}).ok());
        return framedPayload(rs, 0);
    };
    // Header: magic, version, flags, origin, field count, the field; row count. Then the column's
    // layout, value kind and kind byte, the three kinds, the cells.
    constexpr qsizetype column = 4 + 2 + 1 + 1 + 4 + (4 + 1 + 2 + 4 + 1) + 4;
    constexpr qsizetype kinds = column + 3;
    constexpr qsizetype cells = kinds + 3;
    const QByteArray numbers = framed(VarType::Long, {Variant::fromLong(5), Variant::null(), Variant::fromLong(7)});
    const QByteArray texts = framed(VarType::String, {Variant::fromString(QStringLiteral("ab")), Variant::null(),
                                                      Variant::fromString(QStringLiteral("c"))});
    const QByteArray flag = framed(VarType::Boolean, {Variant::fromBoolean(true)});
    // "é" and "x": texts c3 a9 78, ends 2 and 3 (no kinds: both are texts).
    const QByteArray accent = framed(VarType::String, {Variant::fromString(QString::fromUtf8("é")),
                                                       Variant::fromString(QStringLiteral("x"))});
    const QByteArray nulls = framed(VarType::Long, {Variant::null(), Variant::null(), Variant::null()});
    for (const QByteArray& good : {numbers, texts, flag, nulls, accent})
        ASSERT_TRUE(qv::deserializeInPlace(good, 0, good.size()).ok());
    ASSERT_EQ(accent.mid(column + 3, 8), QByteArray("\x02\0\0\0\x03\0\0\0", 8));
    ASSERT_EQ(numbers.at(column), '\x01');
    ASSERT_EQ(numbers.mid(kinds, 3), QByteArray("\x03\x01\x03", 3));
    ASSERT_EQ(texts.mid(cells, 12), QByteArray("\x02\0\0\0\x02\0\0\0\x03\0\0\0", 12));
    const std::pair<const char*, QByteArray> cases[] = {
        {"unknown layout", patched(numbers, column, QByteArray("\x03", 1))},
        {"Null as the value kind", patched(numbers, column + 1, QByteArray("\x01", 1))},
        {"unknown value kind", patched(numbers, column + 1, QByteArray("\x09", 1))},
        {"one kind for all that is not the values'", patched(numbers, column + 2, QByteArray("\x01", 1))},
        {"a second value kind among the kinds", patched(numbers, kinds, QByteArray("\x08", 1))},
        {"Null carrying a value", patched(numbers, cells + 4, QByteArray("\x01", 1))},
        {"text end going back", patched(texts, cells + 8, QByteArray("\x01", 1))},
        {"Null with text", patched(texts, cells + 4, QByteArray("\x03", 1))},
        {"text end past the texts", patched(texts, cells + 8, QByteArray("\x04", 1))},
        {"malformed UTF-8", patched(texts, cells + 12 + 8, QByteArray("\xc3\x28", 2))},
        {"truth value 2", patched(flag, column + 3, QByteArray("\x02", 1))},
        // Well-formed as a whole, but the second text would start inside the first's character.
        {"a text cut inside a character", patched(accent, column + 3, QByteArray("\x01", 1))},
        // Columns without a byte a row (written with the kinds here) cannot announce more rows
        // than the frame has bytes.
        {"rows beyond the bytes", patched(patched(nulls, column + 2, QByteArray("\x01", 1)), column - 4,
                                          QByteArray("\x00\x10\x00\x00", 4)).left(column + 3 + 8)},
    };
    for (const auto& [name, bytes] : cases) {
        const qv::Result<Recordset> r = qv::deserializeInPlace(bytes, 0, bytes.size());
        ASSERT_FALSE(r.ok()) << name;
        EXPECT_EQ(r.error().number, qv::err::BadFormat) << name;
    }
    for (const QByteArray& good : {numbers, texts, flag, nulls}) {
        for (qsizetype cut = 0; cut < good.size(); ++cut)
            EXPECT_FALSE(qv::deserializeInPlace(good.left(cut), 0, cut).ok()) << cut;
    }
    // Damage anywhere: refused, or a recordset that writes back exactly the bytes it came from.
    const QByteArray good = framedPayload(everyKind(), 0) + framedPayload(rowsOf(30), 0);
    QRandomGenerator random(20261220);
    const qsizetype split = framedPayload(everyKind(), 0).size();
    for (int i = 0; i < 3000; ++i) {
        QByteArray damaged = good;
        for (int f = 0, flips = 1 + int(random.bounded(3)); f < flips; ++f)
            damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
        for (const auto& [at, size] : {std::pair{qsizetype(0), split}, std::pair{split, good.size() - split}}) {
            const QByteArray one = damaged.mid(at, size);
            const qv::Result<Recordset> r = qv::deserializeInPlace(one, 0, one.size());
            if (r.ok()) {
                EXPECT_EQ(framedPayload(r.value(), 0), one);
            } else {
                EXPECT_EQ(r.error().number, qv::err::BadFormat);
            }
        }
    }
}

// The framed form (version 3) carries an origin byte and zero bytes before each column's words; both
// are checked, and what a damaged frame would make of them is refused.
TEST(RecordsetWireTest, RefusesMisplacedFramedColumns)
{
    const Recordset two = rowsOf(2);
    const QByteArray good = framedPayload(two, 0, 3);
    ASSERT_EQ(good.mid(4, 2), QByteArray("\x03\x00", 2));
    ASSERT_TRUE(Recordset::deserialize(good).ok());
    // Header: magic, version, flags, origin, field count, fields S, N, D; row count. The first
    // column's two kinds follow, then zero bytes up to the next multiple of 8.
    const qsizetype kinds = 4 + 2 + 1 + 1 + 4 + 3 * (4 + 1 + 2 + 4 + 1) + 4;
    ASSERT_NE(kinds % 8, 6); // there are zero bytes to damage
    const std::pair<const char*, QByteArray> cases[] = {
        {"origin past 7", patched(good, 7, QByteArray("\x08", 1))},
        {"another origin", patched(good, 7, QByteArray("\x01", 1))},
        {"zero bytes not zero", patched(good, kinds + 2, QByteArray("\x01", 1))},
        {"version 2 with an origin", patched(good, 4, QByteArray("\x02", 1))},
    };
    for (const auto& [name, bytes] : cases) {
        const qv::Result<Recordset> r = qv::deserializeInPlace(bytes, 0, bytes.size());
        EXPECT_EQ(r.error().number, qv::err::BadFormat) << name;
    }
    for (qsizetype cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(Recordset::deserialize(good.left(cut)).ok()) << cut;
}

// What serialize() writes (version 2) is pinned byte for byte: peers that send it are still read.
TEST(RecordsetWireTest, ReadsVersionTwo)
{
    QByteArray v2;
    QDataStream out(&v2, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("QVRS", 4);
    out << quint16(2) << quint8(1) << quint32(2);
    out << quint32(1);
    out.writeRawData("S", 1);
    out << quint16(VarType::String) << qint32(10) << quint8(1);
    out << quint32(1);
    out.writeRawData("N", 1);
    out << quint16(VarType::Long) << qint32(4) << quint8(0);
    out << quint32(2);
    out << quint8(8) << quint8(1) << (quint64(0) << 32 | 2) << quint64(0) << quint64(2); // "ab", Null
    out.writeRawData("ab", 2);
    out << quint8(3) << quint8(3) << quint64(7) << quint64(0xFFFFFFFFFFFFFFFEull) << quint64(0); // 7, -2
    Recordset expected({{QStringLiteral("S"), VarType::String, 10, true}, {QStringLiteral("N"), VarType::Long, 4, false}});
    ASSERT_TRUE(expected.appendRow({Variant::fromString(QStringLiteral("ab")), Variant::fromLong(7)}).ok());
    ASSERT_TRUE(expected.appendRow({Variant::null(), Variant::fromLong(-2)}).ok());
    EXPECT_EQ(expected.serialize(), v2);
    const qv::Result<Recordset> back = qv::deserializeInPlace(v2, 0, v2.size());
    ASSERT_TRUE(back.ok()) << back.error().description.toStdString();
    EXPECT_EQ(back.value(), expected);
}

// Frames written in pieces carry exactly writeFramed's bytes, for packed and edited columns alike.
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
        for (const qsizetype at : {0, 3, 12}) {
            QByteArray joined;
            int stable = 0;
            qv::serializePieces(original, at, [&](QByteArrayView run, bool inStorage) {
                joined.append(run);
                stable += inStorage ? 1 : 0;
            });
            QByteArray whole(qv::framedSize(original, at), Qt::Uninitialized);
            qv::writeFramed(original, whole.data(), at);
            EXPECT_EQ(joined, whole) << name << " at " << at;
            const qv::Result<Recordset> back = Recordset::deserialize(whole);
            ASSERT_TRUE(back.ok()) << name << " at " << at;
            EXPECT_EQ(back.value(), original) << name << " at " << at;
            if (QByteArrayView(name) == "large") {
                EXPECT_EQ(stable, 4) << name; // cells and texts of both columns, not copied
            }
        }
    }
}

} // namespace

// Whole numbers packed into fewer bytes travel so (a layout of their own with the cells' width),
// come back equal and write back the same bytes; a width that is not one is refused.
TEST(RecordsetWireTest, PackedWholeNumbersTravelPackedAndBadWidthsAreRefused)
{
    const auto packed = [](VarType type, int rows, const std::function<Variant(int)>& cell) {
        Recordset rs({{QStringLiteral("N"), type, 8, true}});
        for (int i = 0; i < rows; ++i)
            EXPECT_TRUE(rs.appendRow({cell(i)}).ok());
        rs.squeeze();
        return rs;
    };
    const Recordset codes = packed(VarType::Long, 3000, [](int i) { return i % 9 == 2 ? Variant::null() : Variant::fromLong(i % 100 - 50); });
    const Recordset money = packed(VarType::Currency, 3000, [](int i) { return Variant::fromCurrency(qv::Currency::fromScaled(i * 10001ll)); });
    const Recordset small = packed(VarType::Integer, 3000, [](int i) { return Variant::fromInteger(qint16(i % 3)); });
    struct Sent {
        const char* name;
        const Recordset* rs;
        qsizetype bytesARow;
    };
    for (const Sent& s : {Sent{"codes", &codes, 2}, Sent{"money", &money, 4}, Sent{"small", &small, 1}}) {
        const qsizetype header = qv::framedSize(packed(s.rs->fields().at(0).type, 0, [](int) { return Variant(); }), 0);
        EXPECT_LE(qv::framedSize(*s.rs, 0) - header, 3000 * s.bytesARow + 16) << s.name;
        for (const qsizetype at : {0, 3}) {
            const QByteArray payload = framedPayload(*s.rs, at);
            const qv::Result<Recordset> back = qv::deserializeInPlace(payload, at, payload.size() - at);
            ASSERT_TRUE(back.ok()) << s.name << ": " << back.error().description.toStdString();
            EXPECT_EQ(back.value(), *s.rs) << s.name;
            EXPECT_EQ(framedPayload(back.value(), at), payload) << s.name;
            const QByteArray alone = back.value().serialize();
            const qv::Result<Recordset> again = Recordset::deserialize(alone);
            ASSERT_TRUE(again.ok()) << s.name;
            EXPECT_EQ(again.value(), *s.rs) << s.name;
        }
    }
    // Layout, value kind, width, kind byte: the width of a three-row packed column patched.
    const Recordset three = packed(VarType::Long, 3, [](int i) { return Variant::fromLong(i); });
    const QByteArray good = framedPayload(three, 0);
    constexpr qsizetype column = 4 + 2 + 1 + 1 + 4 + (4 + 1 + 2 + 4 + 1) + 4;
    ASSERT_EQ(good.mid(column, 3), QByteArray("\x02\x03\x01", 3));
    const Recordset doubles = [] {
        Recordset rs({{QStringLiteral("N"), VarType::Double, 8, true}});
        EXPECT_TRUE(rs.appendRow({Variant::fromDouble(1.5)}).ok());
        return rs;
    }();
    const std::pair<const char*, QByteArray> cases[] = {
        {"width 3", patched(good, column + 2, QByteArray("\x03", 1))},
        {"width 0", patched(good, column + 2, QByteArray("\x00", 1))},
        {"the kind's own width", patched(good, column + 2, QByteArray("\x04", 1))},
        {"a packed date", patched(good, column + 1, QByteArray("\x07", 1))},
        {"a packed double", patched(framedPayload(doubles, 0), column, QByteArray("\x02", 1))},
    };
    for (const auto& [name, bytes] : cases) {
        const qv::Result<Recordset> r = qv::deserializeInPlace(bytes, 0, bytes.size());
        ASSERT_FALSE(r.ok()) << name;
        EXPECT_EQ(r.error().number, qv::err::BadFormat) << name;
    }
}
