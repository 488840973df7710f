// Recordset: cursor moves and their errors, field lookup, values, GetRows, sort, filter and the
// independence of copies.
#include "recordset.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using qv::Recordset;
using qv::Variant;

Variant str(const char* utf8)
{
    return Variant::fromString(QString::fromUtf8(utf8));
}
Variant lng(qint32 v)
{
    return Variant::fromLong(v);
}

// Rows (id, name): (1, "b"), (2, "a"), (3, "c").
Recordset threeRows()
{
    Recordset rs({{QStringLiteral("F_ID"), qv::VarType::Long, 4, false},
                  {QStringLiteral("F_NAME"), qv::VarType::String, 50, true}});
    // EXPECT is used here because ASSERT_TRUE returns without a value, which does not compile in a
    // function that returns a Recordset.
    EXPECT_TRUE(rs.appendRow({lng(1), str("b")}).ok());
    EXPECT_TRUE(rs.appendRow({lng(2), str("a")}).ok());
    EXPECT_TRUE(rs.appendRow({lng(3), str("c")}).ok());
    return rs;
}

// Ids run from 1 to rows, so a row's id equals its one-based position. With 0 rows the result is
// still open and has its field, unlike a closed recordset.
Recordset withRows(int rows)
{
    Recordset rs({{QStringLiteral("F_ID"), qv::VarType::Long, 4, false}});
    for (int i = 0; i < rows; ++i)
        EXPECT_TRUE(rs.appendRow({lng(i + 1)}).ok());
    return rs;
}

enum class Move { First, Last, Next, Previous };

// One move and the state expected after it. A refused move is checked the same way, so the table
// also shows that it leaves the cursor where it was.
struct Step {
    Move move;
    // The error number expected, 0 when the move succeeds.
    quint32 error;
    bool bof;
    bool eof;
    // A one-based row number, or one of the Pos constants when the cursor is on no row.
    int position;
};

struct CursorCase {
    const char* name;
    int rows;
    bool bofAtStart;
    bool eofAtStart;
    int positionAtStart;
    // Run in order on one recordset, so a step starts where the one before it left the cursor;
    // inserting or dropping a step changes what the later ones must expect.
    std::vector<Step> steps;
};

qv::Status apply(Recordset& rs, Move move)
{
    switch (move) {
    case Move::First: return rs.moveFirst();
    case Move::Last: return rs.moveLast();
    case Move::Next: return rs.moveNext();
    case Move::Previous: return rs.movePrevious();
    }
    // No enumerator gets here. The switch has no default, so a compiler can warn when a new Move
    // lacks its case.
    return {};
}

TEST(RecordsetTest, MovesTheCursorThroughBofAndEof)
{
    constexpr quint32 none = 0;
    constexpr quint32 noRecord = qv::err::NoCurrentRecord;
    // BOF and EOF are each one stop beyond the rows: moving onto them succeeds, and moving further
    // is refused. With one row, Next goes from 1 to PosEOF without error, a second Next gives
    // NoCurrentRecord and stays, and Previous returns to 1. Without rows both flags hold at once
    // and the position is PosUnknown.
    const CursorCase cases[] = {
        {"empty set refuses every move", 0, true, true, Recordset::PosUnknown,
         {{Move::First, noRecord, true, true, Recordset::PosUnknown},
          {Move::Last, noRecord, true, true, Recordset::PosUnknown},
          {Move::Next, noRecord, true, true, Recordset::PosUnknown},
          {Move::Previous, noRecord, true, true, Recordset::PosUnknown}}},
        {"one row: past the end and back", 1, false, false, 1,
         {{Move::Next, none, false, true, Recordset::PosEOF},
          {Move::Next, noRecord, false, true, Recordset::PosEOF},
          {Move::Previous, none, false, false, 1},
          {Move::Previous, none, true, false, Recordset::PosBOF},
          {Move::Previous, noRecord, true, false, Recordset::PosBOF},
          {Move::Next, none, false, false, 1}}},
        {"three rows: first, last, around", 3, false, false, 1,
         {{Move::Last, none, false, false, 3},
          {Move::Previous, none, false, false, 2},
          {Move::Next, none, false, false, 3},
          {Move::Next, none, false, true, Recordset::PosEOF},
          {Move::Previous, none, false, false, 3},
          {Move::First, none, false, false, 1},
          {Move::Previous, none, true, false, Recordset::PosBOF},
          {Move::Last, none, false, false, 3}}},
    };
    for (const CursorCase& c : cases) {
        Recordset rs = withRows(c.rows);
        EXPECT_EQ(rs.bof(), c.bofAtStart) << c.name;
        EXPECT_EQ(rs.eof(), c.eofAtStart) << c.name;
        EXPECT_EQ(rs.absolutePosition(), c.positionAtStart) << c.name;
        int n = 0;
        for (const Step& step : c.steps) {
            ++n;
            // The move itself happens inside this expectation, so it must come before the three
            // state checks below.
            EXPECT_EQ(apply(rs, step.move).error().number, step.error) << c.name << " step " << n;
            EXPECT_EQ(rs.bof(), step.bof) << c.name << " step " << n;
            EXPECT_EQ(rs.eof(), step.eof) << c.name << " step " << n;
            EXPECT_EQ(rs.absolutePosition(), step.position) << c.name << " step " << n;
        }
    }
}

TEST(RecordsetTest, AbsolutePositionMovesWithinTheRowsOnly)
{
    Recordset rs = threeRows();
    EXPECT_TRUE(rs.setAbsolutePosition(2).ok());
    EXPECT_EQ(rs.value(0), lng(2));
    // Positions count from 1 and rows from 0: position 2 is row 1, which holds id 2.
    EXPECT_EQ(rs.currentRow(), 1);
    // 0 and 4 lie just outside the valid 1 to 3. PosEOF is a value absolutePosition() can report,
    // yet it is not accepted as a target. After each refusal the cursor is still at 2.
    for (int wrong : {0, 4, -1, int(Recordset::PosEOF)}) {
        EXPECT_EQ(rs.setAbsolutePosition(wrong).error().number, qv::err::ArgumentsOutOfRange) << wrong;
        EXPECT_EQ(rs.absolutePosition(), 2) << wrong;
    }
}

TEST(RecordsetTest, ClosedRecordsetRefusesWork)
{
    Recordset rs = threeRows();
    // Taken while the recordset is open, so that the last check can show that closing does not
    // reach it.
    Recordset copy = rs;
    rs.close();
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(rs.fieldCount(), 0);
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(rs.absolutePosition(), Recordset::PosUnknown);
    EXPECT_EQ(rs.moveFirst().error().number, qv::err::ObjectClosed);
    // The row has no values and the closed recordset reports no fields, so the counts agree and
    // the error comes from the closed state alone.
    EXPECT_EQ(rs.appendRow({}).error().number, qv::err::ObjectClosed);
    EXPECT_EQ(rs.valueOrError(0).error().number, qv::err::ObjectClosed);
    EXPECT_EQ(rs.getRows().error().number, qv::err::ObjectClosed);
    // addRow() returns a row index rather than a status, so -1 is its sign of failure; value()
    // likewise answers Empty where valueOrError() gives the error.
    EXPECT_EQ(rs.addRow(), -1);
    EXPECT_TRUE(rs.value(0).isEmpty());
    EXPECT_FALSE(Recordset().isOpen());
    // Closing one copy leaves the other as it was.
    EXPECT_EQ(copy.recordCount(), 3);
}

TEST(RecordsetTest, FirstRowsPutTheCursorOnTheFirstRow)
{
    Recordset rs({{QStringLiteral("A"), qv::VarType::Long, 4, true}});
    // The result is the new row's zero-based index. Only the first row added to an empty set moves
    // the cursor, from no record to position 1; the second addRow() below leaves it there.
    EXPECT_EQ(rs.addRow(), 0);
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_TRUE(rs.setValue(0, lng(7)).ok());
    EXPECT_EQ(rs.addRow(), 1);
    EXPECT_EQ(rs.absolutePosition(), 1);
    // Cells of an added row are Empty until they are set.
    EXPECT_TRUE(rs.value(1, 0).isEmpty());
    EXPECT_TRUE(rs.moveLast().ok());
    EXPECT_TRUE(rs.moveNext().ok());
    EXPECT_TRUE(rs.appendRow({lng(9)}).ok());
    EXPECT_TRUE(rs.eof()) << "a cursor past the end stays there";
    // Two values for one field are refused as a whole, so the count stays at 3: two rows from
    // addRow() and one from appendRow().
    EXPECT_EQ(rs.appendRow({lng(1), lng(2)}).error().number, qv::err::ArgumentsOutOfRange);
    EXPECT_EQ(rs.recordCount(), 3);
}

TEST(RecordsetTest, FindsFieldsByNameIgnoringCase)
{
    // Two names differ only in case. The first in field order wins, so even the exact spelling
    // "f_name" finds index 1, and index 2 is reached by number only.
    Recordset rs({{QStringLiteral("F_ID"), qv::VarType::Long, 4, false},
                  {QStringLiteral("F_Name"), qv::VarType::String, 50, true},
                  {QStringLiteral("f_name"), qv::VarType::String, 10, true},
                  {QStringLiteral("名称"), qv::VarType::String, 10, true}});
    // The whole name has to match: the prefix "F_I" and "F_ID " with its trailing space both give
    // -1.
    const std::pair<const char*, int> cases[] = {
        {"F_ID", 0}, {"f_id", 0}, {"F_NAME", 1}, {"f_name", 1}, {"名称", 3}, {"F_I", -1}, {"", -1}, {"F_ID ", -1},
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(rs.fieldIndex(QString::fromUtf8(name)), index) << name;
    EXPECT_EQ(rs.field(2).definedSize, 10);
    // An index past the last field gives a field with an empty name instead of an error.
    EXPECT_EQ(rs.field(9).name, QString());
    EXPECT_EQ(rs.fields().size(), 4);
}

TEST(RecordsetTest, ReadsAndWritesValuesAtTheCursor)
{
    Recordset rs = threeRows();
    EXPECT_EQ(rs.value(QStringLiteral("f_name")), str("b"));
    EXPECT_TRUE(rs.moveNext().ok());
    EXPECT_TRUE(rs.setValue(QStringLiteral("F_NAME"), Variant::null()).ok());
    EXPECT_TRUE(rs.value(1, 1).isNull());
    EXPECT_EQ(rs.valueOrError(QStringLiteral("nope")).error().number, qv::err::ItemNotFound);
    EXPECT_EQ(rs.setValue(QStringLiteral("nope"), lng(1)).error().number, qv::err::ItemNotFound);
    // A missing column and a missing row are told apart: column 2 of two fields is ItemNotFound,
    // while row 3 of three rows is NoCurrentRecord.
    EXPECT_EQ(rs.valueOrError(2).error().number, qv::err::ItemNotFound);
    EXPECT_EQ(rs.valueOrError(3, 0).error().number, qv::err::NoCurrentRecord);
    EXPECT_TRUE(rs.value(3, 0).isEmpty());
    EXPECT_TRUE(rs.moveLast().ok());
    // Puts the cursor past the end, where reads and writes at the cursor are refused and
    // currentRow() is -1.
    EXPECT_TRUE(rs.moveNext().ok());
    EXPECT_EQ(rs.valueOrError(0).error().number, qv::err::NoCurrentRecord);
    EXPECT_EQ(rs.setValue(0, lng(5)).error().number, qv::err::NoCurrentRecord);
    EXPECT_EQ(rs.currentRow(), -1);
}

TEST(RecordsetTest, CopiesAreIndependent)
{
    Recordset original = threeRows();
    Recordset copy = original;
    // Both the cursor and a cell of the copy change, so the original is checked for each: position
    // 1 and id 3 in its last row.
    EXPECT_TRUE(copy.moveLast().ok());
    EXPECT_TRUE(copy.setValue(0, lng(30)).ok());
    EXPECT_EQ(original.absolutePosition(), 1);
    EXPECT_EQ(original.value(2, 0), lng(3));
    EXPECT_EQ(copy.value(2, 0), lng(30));
    EXPECT_FALSE(original == copy);
    Recordset moved = std::move(copy);
    EXPECT_EQ(moved.value(2, 0), lng(30));
}

TEST(RecordsetTest, RemovesRowsAndKeepsTheCursorOnItsRow)
{
    Recordset rs = threeRows();
    EXPECT_TRUE(rs.setAbsolutePosition(3).ok());
    // Removing a row before the cursor shifts its position from 3 to 2, but it still stands on id
    // 3.
    EXPECT_TRUE(rs.removeRow(0).ok());
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_EQ(rs.value(0), lng(3));
    // Row 1 is now both the last row and the cursor's own. With no row after it to move to, the
    // cursor ends up at EOF.
    EXPECT_TRUE(rs.removeRow(1).ok());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.removeRow(5).error().number, qv::err::ArgumentsOutOfRange);
}

TEST(RecordsetTest, GetRowsAnswersColumnsOfAllRows)
{
    Recordset rs = threeRows();
    EXPECT_TRUE(rs.moveLast().ok()); // GetRows starts at the first row wherever the cursor is
    // The outer list holds columns in the order asked for, not field order, and each inner list
    // has one value per row.
    const auto byName = rs.getRows(QStringList{QStringLiteral("f_name"), QStringLiteral("F_ID")});
    ASSERT_TRUE(byName.ok());
    EXPECT_EQ(byName.value(), (QList<QList<Variant>>{{str("b"), str("a"), str("c")}, {lng(1), lng(2), lng(3)}}));
    const auto all = rs.getRows();
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.value().size(), 2);
    EXPECT_EQ(all.value().at(0), (QList<Variant>{lng(1), lng(2), lng(3)}));
    // One unknown name refuses the whole call, although F_ID could be found.
    EXPECT_EQ(rs.getRows(QStringList{QStringLiteral("F_ID"), QStringLiteral("F_X")}).error().number,
              qv::err::ItemNotFound);
    EXPECT_EQ(rs.getRows(QList<int>{5}).error().number, qv::err::ItemNotFound);
    // Without rows there is still one inner list per field, here a single empty one.
    EXPECT_EQ(withRows(0).getRows().value(), (QList<QList<Variant>>{{}}));
}

struct SortCase {
    const char* name;
    QList<qv::SortKey> keys;
    QList<int> expectedIds;
};

TEST(RecordsetTest, SortsByOneOrMoreColumns)
{
    // (id, group, name)
    const QList<QList<Variant>> rows = {
        {lng(1), lng(2), str("b")},  {lng(2), lng(1), str("B")},       {lng(3), Variant::null(), str("a")},
        {lng(4), lng(2), str("a")},  {lng(5), Variant::fromDouble(1.0), str("c")}, {lng(6), lng(2), Variant()},
    };
    // Ties keep the order in which rows were added, in both directions. By group, ids 2 and 5 tie
    // because Long 1 equals Double 1.0, and 1, 4 and 6 tie on 2. Ascending gives 3, 2, 5, 1, 4, 6,
    // and descending gives 1, 4, 6, 2, 5, 3, which is not simply the reverse. By code unit "B"
    // sorts before "a"; ignoring case it ties with "b" and follows it, since id 1 was added before
    // id 2.
    const SortCase cases[] = {
        {"one column ascending, missing first, stable", {{1, true}}, {3, 2, 5, 1, 4, 6}},
        {"one column descending, missing last", {{1, false}}, {1, 4, 6, 2, 5, 3}},
        {"two columns", {{1, true}, {2, true}}, {3, 2, 5, 6, 4, 1}},
        {"two columns, second descending", {{1, true}, {2, false}}, {3, 5, 2, 1, 4, 6}},
        {"text by code unit", {{2, true}}, {6, 2, 3, 4, 1, 5}},
        {"text ignoring case, stable", {{2, true, Qt::CaseInsensitive}}, {6, 3, 4, 1, 2, 5}},
        {"no keys keeps the order", {}, {1, 2, 3, 4, 5, 6}},
    };
    for (const SortCase& c : cases) {
        Recordset rs({{QStringLiteral("ID"), qv::VarType::Long, 4, false},
                      {QStringLiteral("GRP"), qv::VarType::Long, 4, true},
                      {QStringLiteral("NAME"), qv::VarType::String, 10, true}});
        for (const auto& row : rows)
            ASSERT_TRUE(rs.appendRow(row).ok());
        const Recordset before = rs;
        // Moved off the first row so that position 1 after the sort shows that sorting resets the
        // cursor.
        EXPECT_TRUE(rs.moveLast().ok());
        ASSERT_TRUE(rs.sort(c.keys).ok()) << c.name;
        QList<int> ids;
        for (int r = 0; r < rs.recordCount(); ++r)
            ids.append(rs.value(r, 0).toLong().value());
        EXPECT_EQ(ids, c.expectedIds) << c.name;
        EXPECT_EQ(rs.absolutePosition(), 1) << c.name;
        EXPECT_EQ(before.value(0, 0), lng(1)) << c.name << ": a copy taken before keeps its order";
    }
    Recordset rs = threeRows();
    // Two fields make columns 0 and 1 valid, so 2 and -1 are the nearest values outside.
    EXPECT_EQ(rs.sort({{2, true}}).error().number, qv::err::ArgumentsOutOfRange);
    EXPECT_EQ(rs.sort({{-1, true}}).error().number, qv::err::ArgumentsOutOfRange);
}

TEST(RecordsetTest, FiltersRowsByAPredicate)
{
    Recordset rs = threeRows();
    // The predicate gets a zero-based row and reads it through the set it is handed, not through
    // the cursor. It drops row 0, named "b", and keeps ids 2 and 3.
    const auto notB = [](const Recordset& set, int row) { return set.value(row, 1) != Variant::fromString(QStringLiteral("b")); };
    const Recordset kept = rs.filtered(notB);
    EXPECT_EQ(kept.recordCount(), 2);
    EXPECT_EQ(kept.value(0), lng(2));
    EXPECT_EQ(kept.fields(), rs.fields());
    EXPECT_EQ(rs.recordCount(), 3);

    EXPECT_TRUE(rs.moveLast().ok());
    // filter() changes the recordset itself, while filtered() above returned a new one and left
    // its source with three rows. With every row gone the set stays open, keeps its two fields and
    // has BOF and EOF both true, even though the cursor was on the last row.
    rs.filter([](const Recordset&, int) { return false; });
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.bof() && rs.eof());
    EXPECT_EQ(rs.fieldCount(), 2);
}

} // namespace
