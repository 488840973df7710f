// Appending the parts of a long read: a column or recordset joined part by part holds exactly what
// appending each cell in turn makes, whatever layout, kinds and storage each part has, and a join
// that cannot be made changes nothing.
#include "column.h"
#include "columnfiller.h"
#include "recordset.h"
#include "recordsetpieces.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using qv::Column;
using qv::Recordset;
using qv::Variant;
using qv::VarType;

// How a part's column is made.
enum class Made {
    Appended, // cell by cell, as a loader fills it: narrow
    Changed,  // appended, then its first cell set again in place: wide, with garbage behind a text
    Lent,     // read in place from a frame's bytes: narrow, its arrays borrowed from the frame
    Emptied,  // appended, changed in place, then every row removed: wide and without cells
};

struct Part {
    int rows;
    std::function<Variant(int)> cell;
    Made made = Made::Appended;
};

struct MadePart {
    Column column;
    std::vector<Variant> cells; // what it holds, in order
};

// A recordset's bytes as a frame carries them, read back in place.
Recordset readInPlace(const Recordset& rs, qsizetype at = 0)
{
    QByteArray payload(at + qv::framedSize(rs, at), '\0');
    qv::writeFramed(rs, payload.data() + at, at);
    const qv::Result<Recordset> back = qv::deserializeInPlace(payload, at, payload.size() - at);
    EXPECT_TRUE(back.ok()) << back.error().description.toStdString();
    return back.ok() ? back.value() : Recordset();
}

Recordset oneColumn(const Column& column)
{
    return Recordset::fromColumns({{QStringLiteral("C"), VarType::Empty, 0, true}}, {column}, int(column.size()))
        .value();
}

MadePart makePart(const Part& part)
{
    MadePart made;
    for (int i = 0; i < part.rows; ++i) {
        made.cells.push_back(part.cell(i));
        EXPECT_TRUE(made.column.append(made.cells.back()));
    }
    switch (part.made) {
    case Made::Appended: break;
    case Made::Changed: EXPECT_TRUE(made.column.set(0, made.cells.front())); break;
    case Made::Lent:
        made.column = readInPlace(oneColumn(made.column)).column(0);
        EXPECT_TRUE(qv::readsInPlace(made.column)) << "a lent part needs cells enough to be borrowed";
        break;
    case Made::Emptied:
        EXPECT_TRUE(made.column.set(0, made.cells.front()));
        while (made.column.size() > 0)
            made.column.remove(0);
        made.cells.clear();
        break;
    }
    return made;
}

void expectHolds(const Column& column, const std::vector<Variant>& cells, const std::string& what)
{
    ASSERT_EQ(column.size(), qsizetype(cells.size())) << what;
    for (size_t i = 0; i < cells.size(); ++i) {
        ASSERT_EQ(column.value(qsizetype(i)), cells[i]) << what << " row " << i;
        ASSERT_EQ(column.typeAt(qsizetype(i)), cells[i].type()) << what << " row " << i;
    }
}

Variant nulls(int)
{
    return Variant::null();
}

Variant empties(int)
{
    return Variant();
}

Variant longs(int i)
{
    return Variant::fromLong(i * 7919 - 40000);
}

// Multi-byte UTF-8, plain ASCII and empty texts.
Variant texts(int i)
{
    switch (i % 4) {
    case 0: return Variant::fromString(QString());
    case 1: return Variant::fromString(QString::fromUtf8("客户 ü 😀 %1").arg(i));
    case 2: return Variant::fromString(QStringLiteral("row %1").arg(i));
    default: return Variant::fromString(QStringLiteral("x"));
    }
}

// A value of each kind a column holds, every one of them telling rows apart.
Variant valueOf(VarType type, int i)
{
    switch (type) {
    case VarType::Boolean: return Variant::fromBoolean(i % 3 == 0);
    case VarType::Byte: return Variant::fromByte(quint8(i * 37));
    case VarType::Integer: return Variant::fromInteger(qint16(i * 131 - 30000));
    case VarType::Long: return longs(i);
    case VarType::Single: return Variant::fromSingle(float(i) / 7.0f - 3.0f);
    case VarType::Double: return Variant::fromDouble(i / 3.0 - 1e6);
    case VarType::Date: return Variant::fromDate(45000.25 + i);
    case VarType::Currency: return Variant::fromCurrency(qv::Currency::fromScaled(qint64(i) * 100'003 - (1ll << 40)));
    case VarType::String: return texts(i);
    case VarType::Binary: return Variant::fromBinary(QByteArray(i % 5, char(i)) + QByteArray("\0\xff", 2));
    default: return Variant();
    }
}

std::function<Variant(int)> valuesOf(VarType type)
{
    return [type](int i) { return valueOf(type, i); };
}

// Every seventh cell Null.
std::function<Variant(int)> withNulls(std::function<Variant(int)> cell)
{
    return [cell = std::move(cell)](int i) { return i % 7 == 3 ? Variant::null() : cell(i); };
}

struct AppendCase {
    std::string name;
    std::vector<Part> parts;
};

std::vector<AppendCase> appendCases()
{
    std::vector<AppendCase> cases = {
        {"values, then a part of Nulls", {{100, longs}, {100, nulls}}},
        {"texts, then a part of Nulls", {{100, texts}, {60, nulls}, {40, withNulls(texts)}}},
        {"Nulls, then texts", {{100, nulls}, {100, texts}}},
        {"parts of Nulls and Empty only", {{100, nulls}, {50, empties}, {10, nulls}}},
        {"empty parts among texts", {{0, texts}, {100, texts}, {0, nulls}, {50, texts}, {0, longs}}},
        {"a changed column, then appended values", {{200, withNulls(longs), Made::Changed}, {200, longs}}},
        {"appended texts, then a changed part", {{200, texts}, {200, withNulls(texts), Made::Changed}}},
        {"changed texts on both sides", {{150, texts, Made::Changed}, {150, texts, Made::Changed}}},
        {"two value kinds", {{200, longs}, {200, valuesOf(VarType::Double)}}},
        {"texts, then numbers", {{100, withNulls(texts)}, {100, withNulls(longs)}}},
        {"Nulls, then two value kinds", {{30, nulls}, {50, texts}, {50, longs}}},
        {"a lent column, then values", {{2000, withNulls(longs), Made::Lent}, {300, longs}}},
        {"texts, then a lent part", {{300, texts}, {2000, texts, Made::Lent}}},
        {"lent parts only", {{2000, withNulls(texts), Made::Lent}, {2000, texts, Made::Lent}}},
        {"a lent column, then a changed part", {{2000, longs, Made::Lent}, {100, longs, Made::Changed}}},
        {"a changed part, then a lent one", {{100, texts, Made::Changed}, {2000, texts, Made::Lent}}},
        {"nothing yet, then a lent part", {{0, nulls}, {2000, valuesOf(VarType::Date), Made::Lent}}},
        {"an emptied column, then texts", {{5, longs, Made::Emptied}, {100, texts}}},
        {"texts, then an emptied part", {{100, texts}, {5, longs, Made::Emptied}}},
    };
    // Each kind in its own width: Nulls before any value, values without kinds, values with Nulls,
    // and a part of Empty after them.
    for (const VarType type : {VarType::Boolean, VarType::Byte, VarType::Integer, VarType::Long, VarType::Single,
                               VarType::Double, VarType::Date, VarType::Currency, VarType::String, VarType::Binary}) {
        cases.push_back({qv::varTypeName(type).toStdString() + " in every part's shape",
                         {{50, nulls}, {300, valuesOf(type)}, {300, withNulls(valuesOf(type))}, {40, empties}}});
    }
    return cases;
}

TEST(ColumnAppendTest, JoinsPartsIntoWhatAppendingEachCellMakes)
{
    for (const AppendCase& c : appendCases()) {
        SCOPED_TRACE(c.name);
        std::vector<MadePart> parts;
        std::vector<Variant> all;
        Column oneByOne;
        for (const Part& part : c.parts) {
            parts.push_back(makePart(part));
            for (const Variant& v : parts.back().cells) {
                all.push_back(v);
                ASSERT_TRUE(oneByOne.append(v));
            }
        }
        Column joined = parts.front().column;
        const Column before = joined; // shares the storage the appends write to
        for (size_t k = 1; k < parts.size(); ++k)
            ASSERT_TRUE(joined.appendColumn(parts[k].column));
        EXPECT_EQ(joined, oneByOne);
        expectHolds(joined, all, c.name);
        for (qsizetype row = 0; row < joined.size(); ++row)
            ASSERT_EQ(joined.bytes(row), oneByOne.bytes(row)) << row;

        // Neither the copy taken before nor the parts appended see the change.
        expectHolds(before, parts.front().cells, c.name + ": the copy");
        for (size_t k = 0; k < parts.size(); ++k) {
            expectHolds(parts[k].column, parts[k].cells, c.name + ": a part");
            if (c.parts[k].made == Made::Lent) {
                EXPECT_TRUE(qv::readsInPlace(parts[k].column)) << k;
            }
        }

        // The joined column is whole: the wire's reader, which checks every cell and text end,
        // takes it back, and further cells and joins keep to appending's result.
        const Recordset rs = oneColumn(joined);
        EXPECT_EQ(readInPlace(rs, 3), rs);
        const qv::Result<Recordset> back = Recordset::deserialize(rs.serialize());
        ASSERT_TRUE(back.ok()) << back.error().description.toStdString();
        EXPECT_EQ(back.value(), rs);
        ASSERT_TRUE(joined.append(Variant::fromString(QStringLiteral("after"))));
        ASSERT_TRUE(oneByOne.append(Variant::fromString(QStringLiteral("after"))));
        const Column self = oneByOne;
        for (qsizetype row = 0; row < self.size(); ++row)
            ASSERT_TRUE(oneByOne.append(self.value(row)));
        ASSERT_TRUE(joined.appendColumn(joined));
        EXPECT_EQ(joined, oneByOne);
    }
}

// Rows (id, name, amount, day, flag, bytes) from first on, with Nulls among them.
Recordset readRows(int first, int count)
{
    Recordset rs({{QStringLiteral("ID"), VarType::Long, 4, false},
                  {QStringLiteral("NAME"), VarType::String, 60, true},
                  {QStringLiteral("AMOUNT"), VarType::Currency, 8, true},
                  {QStringLiteral("DAY"), VarType::Date, 8, true},
                  {QStringLiteral("FLAG"), VarType::Boolean, 2, true},
                  {QStringLiteral("DATA"), VarType::Binary, 16, true}});
    for (int i = first; i < first + count; ++i) {
        QList<Variant> row = {Variant::fromLong(i)};
        for (const VarType type :
             {VarType::String, VarType::Currency, VarType::Date, VarType::Boolean, VarType::Binary})
            row.append(withNulls(valuesOf(type))(i + int(type)));
        EXPECT_TRUE(rs.appendRow(row).ok());
    }
    return rs;
}

TEST(RecordsetAppendTest, JoinsThePartsOfAReadAndKeepsTheCursorOnItsRow)
{
    // Parts as they come: read in place from frames, an empty one, one read from plain bytes (its
    // columns wide), one made here.
    Recordset joined = readInPlace(readRows(0, 1500));
    const std::vector<Recordset> parts = {readInPlace(readRows(1500, 2500), 5), readRows(4000, 0),
                                          Recordset::deserialize(readRows(4000, 300).serialize()).value(),
                                          readRows(4300, 10)};
    ASSERT_TRUE(joined.moveNext().ok());
    for (const Recordset& part : parts)
        ASSERT_TRUE(joined.appendRows(part).ok());
    const Recordset whole = readRows(0, 4310);
    EXPECT_EQ(joined, whole);
    EXPECT_EQ(joined.recordCount(), 4310);
    EXPECT_EQ(joined.currentRow(), 1);
    for (int row = 0; row < whole.recordCount(); row += 37) {
        for (int col = 0; col < whole.fieldCount(); ++col)
            ASSERT_EQ(joined.value(row, col), whole.value(row, col)) << row << " " << col;
    }

    // Both wire forms carry the joined rows, and plain bytes are those of the rows made at once.
    EXPECT_EQ(joined.serialize(), whole.serialize());
    const qv::Result<Recordset> back = Recordset::deserialize(joined.serialize());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), whole);
    EXPECT_EQ(readInPlace(joined, 6), whole);

    // A recordset without rows puts its cursor on the first row it receives; one at EOF stays there.
    Recordset fresh(whole.fields());
    ASSERT_TRUE(fresh.appendRows(parts.front()).ok());
    EXPECT_EQ(fresh.absolutePosition(), 1);
    ASSERT_TRUE(joined.moveLast().ok());
    ASSERT_TRUE(joined.moveNext().ok());
    ASSERT_TRUE(joined.appendRows(parts.back()).ok());
    EXPECT_TRUE(joined.eof());
    EXPECT_EQ(joined.recordCount(), 4320);
    // Its own rows again, read from a copy of them.
    ASSERT_TRUE(fresh.appendRows(fresh).ok());
    Recordset twice = readRows(1500, 2500);
    for (int row = 0; row < 2500; ++row) {
        QList<Variant> values;
        for (int col = 0; col < twice.fieldCount(); ++col)
            values.append(twice.value(row, col));
        ASSERT_TRUE(twice.appendRow(values).ok());
    }
    EXPECT_EQ(fresh, twice);
    EXPECT_EQ(parts.front(), readRows(1500, 2500));
}

TEST(RecordsetAppendTest, RefusesRowsOfOtherFieldsAndChangesNothing)
{
    const Recordset rows = readRows(0, 20);
    QList<qv::FieldInfo> renamed = rows.fields();
    renamed[1].name = QStringLiteral("FULL_NAME");
    QList<qv::FieldInfo> retyped = rows.fields();
    retyped[2].type = VarType::Double;
    const std::pair<const char*, Recordset> cases[] = {
        {"fewer fields", Recordset(rows.fields().mid(1))},
        {"more fields",
         Recordset(rows.fields() + QList<qv::FieldInfo>{{QStringLiteral("MORE"), VarType::Long, 4, true}})},
        {"a field of another name", Recordset(renamed)},
        {"a field of another type", Recordset(retyped)},
        {"closed", Recordset()},
    };
    for (const auto& [name, other] : cases) {
        Recordset rs = rows;
        ASSERT_TRUE(rs.setAbsolutePosition(4).ok());
        const qv::Status s = rs.appendRows(other);
        EXPECT_FALSE(s.ok()) << name;
        EXPECT_EQ(s.error().number, other.isOpen() ? qv::err::ArgumentsOutOfRange : qv::err::ObjectClosed) << name;
        EXPECT_FALSE(s.error().description.isEmpty()) << name;
        EXPECT_EQ(rs, rows) << name;
        EXPECT_EQ(rs.absolutePosition(), 4) << name;
    }
    Recordset closed;
    EXPECT_EQ(closed.appendRows(rows).error().number, qv::err::ObjectClosed);
    EXPECT_FALSE(closed.isOpen());
}

// A column whose texts leave 8 bytes of room: one short text, and behind it the garbage a changed
// text leaves, in a mapping nothing writes (so that no test needs 4 GB). Null when there is no room
// for the mapping.
std::optional<Column> columnAtTheTextLimit()
{
    const size_t size = size_t(Column::MaxTextBytes) - 8;
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        return std::nullopt;
    const qv::detail::CellLender lender(static_cast<const void*>(mapped),
                                        [size](const void* at) { ::munmap(const_cast<void*>(at), size); });
    Column column;
    qv::detail::ColumnData& d = qv::ColumnWire::data(column);
    d.wide = true;
    d.kinds.push_back(qv::detail::KindString);
    d.words.push_back(qv::detail::textWord(0, 3));
    d.count = 1;
    d.text.borrow(static_cast<const char*>(mapped), size, lender);
    d.garbage = qsizetype(size) - 3;
    d.packed = false;
    return column;
}

TEST(RecordsetAppendTest, TextsPastTheLimitLeaveEveryColumnAsItWas)
{
    std::optional<Column> full = columnAtTheTextLimit();
    if (!full)
        GTEST_SKIP() << "no address space for a column at the text limit";
    const Variant zeros = Variant::fromString(QString(3, QChar(0)));
    Column tooLong;
    ASSERT_TRUE(tooLong.appendText("0123456789", 10));
    EXPECT_FALSE(full->canAppendColumn(tooLong));
    EXPECT_FALSE(full->appendColumn(tooLong));
    // Cells without texts still fit.
    ASSERT_TRUE(full->appendColumn(Column(2, Variant::null())));
    ASSERT_EQ(full->size(), 3);
    EXPECT_EQ(full->value(0), zeros);
    EXPECT_EQ(full->value(2), Variant::null());

    Column ids;
    for (int i = 0; i < 3; ++i)
        ids.appendLong(i);
    const QList<qv::FieldInfo> fields = {{QStringLiteral("ID"), VarType::Long, 4, false},
                                         {QStringLiteral("NOTE"), VarType::String, 20, true}};
    Recordset rs = Recordset::fromColumns(fields, {ids, *full}, 3).value();
    Recordset more(fields);
    ASSERT_TRUE(more.appendRow({Variant::fromLong(3), Variant::fromString(QStringLiteral("0123456789"))}).ok());
    const qv::Status s = rs.appendRows(more);
    EXPECT_EQ(s.error().number, qv::err::Overflow);
    EXPECT_TRUE(s.error().description.contains(QStringLiteral("NOTE")));
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.column(0).size(), 3);
    EXPECT_EQ(rs.column(1).size(), 3);
    EXPECT_EQ(rs.value(2, 0), Variant::fromLong(2));
    // Nothing was copied either: the texts still lie in the mapping.
    EXPECT_TRUE(qv::ColumnWire::data(rs.column(1)).text.borrowed());
}

// A large read arrives in frames, each part's arrays exactly as large as its cells. Joined array by
// array, each array of the rows grows once, to the size the two parts need: appended a cell at a
// time it would double on its way there, past it (the second part is the larger, so that doubling
// the first never lands on the size needed).
TEST(RecordsetAppendTest, ALargeReadsPartsJoinInOneGrowthOfEachArray)
{
    const auto part = [](int first, int count) {
        Recordset rs({{QStringLiteral("ID"), VarType::Long, 4, false},
                      {QStringLiteral("NAME"), VarType::String, 60, true},
                      {QStringLiteral("AMOUNT"), VarType::Double, 8, true},
                      {QStringLiteral("FLAG"), VarType::Boolean, 2, false}});
        rs.reserveRows(count);
        for (int i = first; i < first + count; ++i) {
            EXPECT_TRUE(rs.appendRow({Variant::fromLong(i), withNulls(texts)(i),
                                      withNulls(valuesOf(VarType::Double))(i), Variant::fromBoolean(i % 2 == 0)})
                            .ok());
        }
        return readInPlace(rs);
    };
    Recordset joined = part(0, 100'000);
    const Recordset second = part(100'000, 150'000);
    const qsizetype arrays = joined.byteSize() + second.byteSize() - Recordset(joined.fields()).byteSize();
    ASSERT_TRUE(joined.appendRows(second).ok());
    EXPECT_EQ(joined.recordCount(), 250'000);
    EXPECT_EQ(joined.byteSize(), arrays);
    for (int row : {0, 3, 99'999, 100'000, 100'003, 249'999}) {
        EXPECT_EQ(joined.value(row, 0), Variant::fromLong(row));
        EXPECT_EQ(joined.value(row, 1), withNulls(texts)(row)) << row;
        EXPECT_EQ(joined.value(row, 2), withNulls(valuesOf(VarType::Double))(row)) << row;
    }
}

} // namespace
