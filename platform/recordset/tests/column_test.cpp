// Typed column storage: every kind keeps its exact value, edits keep texts right while the buffer
// fills with garbage and is packed again, and copies stay apart once one of them writes.
#include "cellbuffer.h"
#include "column.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

using qv::Column;
using qv::Variant;

const Variant kValues[] = {
    Variant(),
    Variant::null(),
    Variant::fromBoolean(true),
    Variant::fromBoolean(false),
    Variant::fromByte(255),
    Variant::fromInteger(-32768),
    Variant::fromLong(std::numeric_limits<qint32>::min()),
    Variant::fromSingle(-0.1f),
    Variant::fromDouble(1.0 / 3.0),
    Variant::fromDate(-1.25),
    Variant::fromCurrency(qv::Currency::fromScaled(std::numeric_limits<qint64>::max())),
    Variant::fromString(QString::fromUtf8("上海 😀 text")),
    Variant::fromString(QString()),
    Variant::fromBinary(QByteArray("\0\xff", 2)),
};

TEST(ColumnTest, KeepsEveryKindExactly)
{
    Column column;
    for (const Variant& v : kValues)
        ASSERT_TRUE(column.append(v));
    ASSERT_EQ(column.size(), qsizetype(std::size(kValues)));
    for (qsizetype i = 0; i < column.size(); ++i) {
        EXPECT_EQ(column.value(i), kValues[i]) << i;
        EXPECT_EQ(column.typeAt(i), kValues[i].type()) << i;
    }
    EXPECT_TRUE(column.isMissing(0));
    EXPECT_TRUE(column.isMissing(1));
    EXPECT_FALSE(column.isMissing(2));
    EXPECT_EQ(column.value(-1), Variant());
    EXPECT_EQ(column.value(column.size()), Variant());
}

TEST(ColumnTest, ReadsNumbersOfCellsAsTheirVariantsConvert)
{
    Column column;
    for (const Variant& v : kValues)
        ASSERT_TRUE(column.append(v));
    for (qsizetype row = 0; row < column.size(); ++row) {
        const Variant v = column.value(row);
        SCOPED_TRACE(row);
        const bool whole = v.type() == qv::VarType::Boolean || v.type() == qv::VarType::Byte
            || v.type() == qv::VarType::Integer || v.type() == qv::VarType::Long;
        EXPECT_EQ(column.wholeAt(row), whole ? std::optional<qint64>(v.toLong().value()) : std::nullopt);
        EXPECT_EQ(column.dateAt(row),
                  v.type() == qv::VarType::Date ? std::optional<double>(v.toDate().value()) : std::nullopt);
        EXPECT_EQ(column.scaledCurrencyAt(row), v.type() == qv::VarType::Currency
                                                    ? std::optional<qint64>(v.toCurrency().value().scaled())
                                                    : std::nullopt);
    }
    EXPECT_EQ(column.wholeAt(-1), std::nullopt);
    EXPECT_EQ(column.dateAt(column.size()), std::nullopt);
    EXPECT_EQ(column.scaledCurrencyAt(column.size()), std::nullopt);
}

TEST(ColumnTest, EditsKeepTextsRightThroughPacking)
{
    // Enough rewriting to pass the packing threshold several times; a plain list is the reference.
    Column column;
    QList<Variant> expected;
    for (int i = 0; i < 50; ++i) {
        const Variant v = Variant::fromString(QStringLiteral("row %1 ").arg(i).repeated(20));
        ASSERT_TRUE(column.append(v));
        expected.append(v);
    }
    for (int round = 0; round < 40; ++round) {
        const int row = (round * 7) % int(expected.size());
        const Variant v = round % 3 == 0 ? Variant::fromLong(round)
                                         : Variant::fromString(QStringLiteral("edit %1 ").arg(round).repeated(30));
        ASSERT_TRUE(column.set(row, v));
        expected[row] = v;
        if (round % 5 == 0) {
            column.remove(row);
            expected.removeAt(row);
            ASSERT_TRUE(column.insert(row / 2, Variant::fromString(QStringLiteral("ins %1").arg(round))));
            expected.insert(row / 2, Variant::fromString(QStringLiteral("ins %1").arg(round)));
        }
    }
    ASSERT_EQ(column.size(), expected.size());
    for (qsizetype i = 0; i < column.size(); ++i)
        EXPECT_EQ(column.value(i), expected.at(i)) << i;
    // Garbage is given back: the buffer stays within a small multiple of the live texts.
    qsizetype live = 0;
    for (const Variant& v : expected)
        live += v.isString() ? v.stringRef().toUtf8().size() : 0;
    EXPECT_LT(column.byteSize(), 4 * live + 64 * column.size() + 8192);
}

TEST(ColumnTest, ResizeFillsAndCuts)
{
    Column column(3, Variant::null());
    EXPECT_EQ(column.size(), 3);
    EXPECT_EQ(column.value(2), Variant::null());
    column.resize(5, Variant::fromString(QStringLiteral("x")));
    EXPECT_EQ(column.value(4), Variant::fromString(QStringLiteral("x")));
    column.resize(1, Variant());
    EXPECT_EQ(column.size(), 1);
    EXPECT_EQ(column.value(0), Variant::null());
}

TEST(ColumnTest, CopiesPartOnWrite)
{
    Column original;
    ASSERT_TRUE(original.append(Variant::fromString(QStringLiteral("kept"))));
    ASSERT_TRUE(original.append(Variant::fromLong(1)));
    Column copy = original;
    EXPECT_EQ(copy, original);
    ASSERT_TRUE(copy.set(0, Variant::fromString(QStringLiteral("changed"))));
    copy.remove(1);
    EXPECT_EQ(original.value(0), Variant::fromString(QStringLiteral("kept")));
    EXPECT_EQ(original.size(), 2);
    EXPECT_FALSE(copy == original);
}

TEST(ColumnTest, PicksRowsInANewOrder)
{
    Column column;
    for (const char* text : {"a", "bb", "ccc"})
        ASSERT_TRUE(column.append(Variant::fromString(QString::fromLatin1(text))));
    ASSERT_TRUE(column.set(1, Variant::fromString(QStringLiteral("BB"))));
    const Column picked = column.picked({2, 1, 1, 0});
    ASSERT_EQ(picked.size(), 4);
    EXPECT_EQ(picked.value(0).stringRef(), QStringLiteral("ccc"));
    EXPECT_EQ(picked.value(1).stringRef(), QStringLiteral("BB"));
    EXPECT_EQ(picked.value(2).stringRef(), QStringLiteral("BB"));
    EXPECT_EQ(picked.value(3).stringRef(), QStringLiteral("a"));
}

TEST(ColumnTest, ALargeColumnKeepsEveryCellWhileItGrowsShrinksAndIsCopied)
{
    // Large enough that its words and texts are moved several times while a read fills it row by
    // row, then trimmed, copied and edited at both ends.
    const auto cell = [](int i) {
        return i % 7 == 0 ? Variant::null() : i % 2 ? Variant::fromString(QStringLiteral("text of row %1").arg(i)) : Variant::fromLong(i);
    };
    constexpr int rows = 150'000;
    Column column;
    for (int i = 0; i < rows; ++i)
        ASSERT_TRUE(column.append(cell(i)));
    const qsizetype grown = column.byteSize();
    column.squeeze();
    EXPECT_LE(column.byteSize(), grown);
    Column copy = column;
    ASSERT_TRUE(copy.insert(0, Variant::fromString(QStringLiteral("first"))));
    copy.remove(copy.size() - 1);
    ASSERT_EQ(column.size(), rows);
    ASSERT_EQ(copy.size(), rows);
    EXPECT_EQ(copy.value(0), Variant::fromString(QStringLiteral("first")));
    for (int i = 0; i < rows; ++i) {
        ASSERT_EQ(column.value(i), cell(i)) << i;
        if (i + 1 < rows) {
            ASSERT_EQ(copy.value(i + 1), cell(i)) << i;
        }
    }
    column.resize(10, Variant());
    EXPECT_EQ(column.value(9), cell(9));
}

// Appends keep a column in one value kind's own width, with a kind a cell only once two kinds meet;
// each sequence reads back exactly, and every change in place (which moves the column to a kind
// and a word a cell) keeps every other cell.
TEST(ColumnTest, AppendedCellsStayNarrowUntilAChangeAndReadTheSameEitherWay)
{
    const auto text = [](int i) { return Variant::fromString(QString(i % 5, QChar(u'a' + i % 26))); };
    struct Case {
        const char* name;
        std::function<Variant(int)> cell;
        qsizetype maxBytesARow; // a bound on the narrow layout's size, texts apart
    };
    const Case cases[] = {
        {"whole numbers", [](int i) { return Variant::fromLong(i * 7919 - 500000); }, 4},
        {"whole numbers with Nulls", [](int i) { return i % 9 == 4 ? Variant::null() : Variant::fromLong(-i); }, 5},
        {"Nulls then dates", [](int i) { return i < 300 ? Variant::null() : Variant::fromDate(45000.5 + i); }, 9},
        {"flags with Empty", [](int i) { return i % 11 == 0 ? Variant() : Variant::fromBoolean(i % 3 == 0); }, 2},
        {"small numbers", [](int i) { return Variant::fromInteger(qint16(i - 32000)); }, 2},
        {"texts with Nulls", [&](int i) { return i % 6 == 1 ? Variant::null() : text(i); }, 5},
        {"all Null", [](int) { return Variant::null(); }, 0},
        {"Null and Empty", [](int i) { return i % 2 ? Variant::null() : Variant(); }, 1},
        {"two value kinds", [&](int i) { return i % 4 == 0 ? Variant::fromLong(i) : text(i); }, 9},
    };
    constexpr int rows = 2000;
    for (const Case& c : cases) {
        Column column;
        qsizetype textBytes = 0;
        for (int i = 0; i < rows; ++i) {
            const Variant v = c.cell(i);
            textBytes += v.type() == qv::VarType::String ? v.stringRef().toUtf8().size() : 0;
            ASSERT_TRUE(column.append(v)) << c.name;
        }
        column.squeeze();
        EXPECT_LE(column.byteSize(), rows * c.maxBytesARow + textBytes + 512) << c.name;
        for (int i = 0; i < rows; ++i) {
            ASSERT_EQ(column.value(i), c.cell(i)) << c.name << " row " << i;
            ASSERT_EQ(column.typeAt(i), c.cell(i).type()) << c.name << " row " << i;
        }
        // Changes in place on a copy; the original stays as it was.
        Column changed = column;
        ASSERT_TRUE(changed.set(10, Variant::fromString(QStringLiteral("changed"))));
        ASSERT_TRUE(changed.insert(0, Variant::null()));
        changed.remove(rows); // the last row
        ASSERT_TRUE(changed.append(Variant::fromLong(1)));
        ASSERT_EQ(changed.size(), rows + 1) << c.name;
        for (int i = 0; i < rows - 1; ++i)
            ASSERT_EQ(changed.value(i + 1), i == 10 ? Variant::fromString(QStringLiteral("changed")) : c.cell(i)) << c.name << i;
        EXPECT_EQ(changed.value(rows), Variant::fromLong(1)) << c.name;
        for (int i = 0; i < rows; ++i)
            ASSERT_EQ(column.value(i), c.cell(i)) << c.name << " row " << i;
        // A column made through changes equals one made by appends, cell for cell.
        Column wide(rows, Variant());
        for (int i = 0; i < rows; ++i)
            ASSERT_TRUE(wide.set(i, c.cell(i)));
        EXPECT_EQ(wide, column) << c.name;
        EXPECT_EQ(column.picked({5, 3, 1999, 0}), wide.picked({5, 3, 1999, 0})) << c.name;
    }
}

TEST(CellBufferTest, AFreedLargeBufferIsKeptAndTakenByTheNextWithItsCells)
{
    using qv::detail::CellBuffer;
    // Each large buffer is filled with its own pattern, so a block handed on keeps nothing wrong.
    constexpr std::size_t large = qv::detail::cellKeptBytes / sizeof(quint64) * 3;
    const auto fill = [](CellBuffer<quint64>& b, std::size_t count, quint64 seed) {
        for (std::size_t i = 0; i < count; ++i)
            b.push_back(seed * 1'000'003 + i);
    };
    const auto holds = [](const CellBuffer<quint64>& b, std::size_t count, quint64 seed) {
        if (b.size() != count)
            return false;
        for (std::size_t i = 0; i < count; ++i)
            if (b[i] != seed * 1'000'003 + i)
                return false;
        return true;
    };
    {
        CellBuffer<quint64> a;
        fill(a, large, 1);
        a.shrink_to_fit();
        ASSERT_TRUE(holds(a, large, 1));
    }
    const std::size_t keptAfterFree = qv::detail::keptCellBytes();
    EXPECT_GE(keptAfterFree, large * sizeof(quint64));
    {
        // Grown row by row as a read grows it: a kept block is taken on the way; then copied,
        // grown past it, trimmed and cut down, every cell intact.
        CellBuffer<quint64> b;
        fill(b, large / 2, 2);
        EXPECT_LT(qv::detail::keptCellBytes(), keptAfterFree);
        CellBuffer<quint64> c(b);
        ASSERT_TRUE(holds(c, large / 2, 2));
        for (std::size_t i = 0; i < large; ++i)
            b.push_back(2 * 1'000'003 + large / 2 + i);
        b.shrink_to_fit();
        ASSERT_TRUE(holds(b, large / 2 + large, 2));
        ASSERT_TRUE(holds(c, large / 2, 2));
        b.resize(10);
        ASSERT_TRUE(holds(b, 10, 2));
    }
    EXPECT_LE(qv::detail::keptCellBytes(), qv::detail::cellKeptTotal);
}

TEST(CellBufferTest, AppendsRunsAcrossGrowthAndCopiesBorrowedCellsOut)
{
    using qv::detail::CellBuffer;
    const std::string lent = "borrowed cells";
    auto lender = std::make_shared<std::string>(lent);
    CellBuffer<char> b;
    b.borrow(lender->data(), lender->size(), lender);
    b.append(nullptr, 0);
    EXPECT_TRUE(b.borrowed());
    const std::string run(3000, 'x'); // past the first few capacities in one step
    b.append(run.data(), run.size());
    b.append("!", 1);
    EXPECT_FALSE(b.borrowed());
    EXPECT_EQ(std::string(b.begin(), b.end()), lent + run + "!");
    EXPECT_EQ(*lender, lent);
}

TEST(ColumnTest, TellsWellFormedUtf8)
{
    const std::pair<QByteArray, bool> cases[] = {
        {QByteArray("plain ASCII longer than eight bytes"), true},
        {QString::fromUtf8("中文 ü 😀").toUtf8(), true},
        {QByteArray("\xc3\x28", 2), false},         // bad continuation
        {QByteArray("\xc0\x80", 2), false},         // overlong
        {QByteArray("\xed\xa0\x80", 3), false},     // surrogate
        {QByteArray("\xf4\x90\x80\x80", 4), false}, // past U+10FFFF
        {QByteArray("abcdefgh\xe4\xb8", 10), false}, // cut at the end
        {QByteArray("abcdefg\xe4\xb8\xad and on", 17), true}, // a character across the first word's end
        {QByteArray("abcdefghijklmnopq\xff", 18), false},       // past the whole words, in the tail
    };
    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ(qv::isValidUtf8(bytes.constData(), bytes.size()), valid) << bytes.toHex().toStdString();
    // ASCII texts of every length over the word steps, each with a stray continuation byte or a whole
    // character at every place: the first is found wherever it lies, the second is accepted.
    const QByteArray character = QString::fromUtf8("ü").toUtf8();
    for (qsizetype length = 0; length <= 70; ++length) {
        const QByteArray ascii(length, 'a');
        EXPECT_TRUE(qv::isValidUtf8(ascii.constData(), ascii.size())) << length;
        for (qsizetype at = 0; at < length; ++at) {
            QByteArray stray = ascii;
            stray[at] = char(0x80);
            EXPECT_FALSE(qv::isValidUtf8(stray.constData(), stray.size())) << length << " at " << at;
            const QByteArray whole = ascii.left(at) + character + ascii.mid(at + 1);
            EXPECT_TRUE(qv::isValidUtf8(whole.constData(), whole.size())) << length << " at " << at;
        }
    }
}

} // namespace

namespace {

// A column of the values appended, then squeezed.
Column squeezed(const std::vector<Variant>& values)
{
    Column column;
    for (const Variant& v : values)
        EXPECT_TRUE(column.append(v));
    column.squeeze();
    return column;
}

} // namespace

// Whole numbers held in the fewest bytes that hold them all, read back as their kind, whatever is
// appended, joined or changed after the squeeze.
TEST(ColumnTest, SqueezedWholeNumbersTakeTheFewestBytesAndStayExact)
{
    constexpr int rows = 4000;
    struct Case {
        const char* name;
        std::function<Variant(int)> cell;
        qsizetype bytesARow; // after the squeeze, kinds included
        Variant tooLarge;    // appended after the squeeze: no longer fits
    };
    const Case cases[] = {
        {"codes", [](int i) { return Variant::fromLong(i % 17); }, 1, Variant::fromLong(70000)},
        {"negative counts", [](int i) { return Variant::fromLong(-(i % 128)); }, 1, Variant::fromLong(-129)},
        {"counts with Nulls", [](int i) { return i % 20 == 1 ? Variant::null() : Variant::fromLong(i % 1000); }, 3,
         Variant::fromLong(std::numeric_limits<qint32>::min())},
        {"small numbers", [](int i) { return Variant::fromInteger(qint16(i % 5)); }, 1, Variant::fromInteger(-32768)},
        {"amounts", [](int i) { return Variant::fromCurrency(qv::Currency::fromScaled(qint64(i % 5000) * 10000 + 2500)); }, 4,
         Variant::fromCurrency(qv::Currency::fromScaled(std::numeric_limits<qint64>::max()))},
        {"large amounts", [](int i) { return Variant::fromCurrency(qv::Currency::fromScaled(qint64(i) << 33)); }, 8,
         Variant::fromCurrency(qv::Currency::fromScaled(1))},
        {"whole numbers in full", [](int i) { return Variant::fromLong(qint32(qint64(i) * 600000 % 2000000000)); }, 4, Variant::fromLong(-1)},
    };
    for (const Case& c : cases) {
        std::vector<Variant> values;
        for (int i = 0; i < rows; ++i)
            values.push_back(c.cell(i));
        Column column = squeezed(values);
        EXPECT_LE(column.byteSize(), rows * c.bytesARow * 9 / 8 + 512) << c.name; // squeeze leaves an eighth spare
        EXPECT_GT(column.byteSize(), rows * c.bytesARow - rows / 2) << c.name;
        for (int i = 0; i < rows; ++i)
            ASSERT_EQ(column.value(i), values[size_t(i)]) << c.name << " row " << i;
        const Column kept = column;
        // Appending a value that needs the kind's full width keeps every cell.
        ASSERT_TRUE(column.append(c.tooLarge));
        ASSERT_TRUE(column.append(c.cell(7)));
        values.push_back(c.tooLarge);
        values.push_back(c.cell(7));
        for (int i = 0; i < rows + 2; ++i)
            ASSERT_EQ(column.value(i), values[size_t(i)]) << c.name << " row " << i;
        EXPECT_EQ(kept.size(), rows) << c.name; // the copy before stays as it was
        // Joined with columns packed otherwise or not at all, either way round.
        const Column full = [&] {
            Column f;
            for (const Variant& v : values)
                EXPECT_TRUE(f.append(v));
            return f;
        }();
        for (const Column* first : {&kept, &full}) {
            Column joined = *first;
            const Column& second = first == &kept ? full : kept;
            ASSERT_TRUE(joined.appendColumn(second));
            const qsizetype firstRows = first->size();
            for (qsizetype i = 0; i < joined.size(); ++i) {
                const Variant expected = i < firstRows ? first->value(i) : second.value(i - firstRows);
                ASSERT_EQ(joined.value(i), expected) << c.name << " joined row " << i;
            }
        }
        // Equal to the same cells unpacked, row order picks and changes included.
        EXPECT_EQ(kept, squeezed({values.begin(), values.begin() + rows})) << c.name;
        EXPECT_EQ(kept.picked({5, 3, rows - 1, 0}), full.picked({5, 3, rows - 1, 0})) << c.name;
        Column changed = kept;
        ASSERT_TRUE(changed.set(3, c.tooLarge));
        EXPECT_EQ(changed.value(3), c.tooLarge) << c.name;
        EXPECT_EQ(changed.value(4), values[4]) << c.name;
    }
}
