// The field collection: keys without regard to case, positions, removal and the readers of kept
// values.
#include "eventrecorder.h"

#include "datevalue.h"

namespace qv::datasource {
namespace {

using testing::DataSourceTest;
using qv::Variant;

// GoogleTest builds a new fixture object for each test, so every case starts with a data source
// that has no fields and no rows, and column numbers begin at 1.
class CollectionTest : public DataSourceTest {
protected:
    // A member of the derived fixture: built after the base has installed the recording port and
    // destroyed before the port is taken away, so a message shown at either end of its life is
    // recorded too.
    ClsRecordset rs;
};

TEST_F(CollectionTest, NamedFieldsGetTheirDefaults)
{
    // A name makes the field a data field: nullable, with Null as its default. Null and Empty are
    // different values of a Variant, and the unnamed field below gets Empty instead.
    ClsFields* named = rs.Add(QStringLiteral("F_ACCID"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->Col, 1);
    EXPECT_EQ(named->Parent, &rs);
    EXPECT_TRUE(named->IsData);
    EXPECT_TRUE(named->Edit);
    EXPECT_TRUE(named->EnableNull);
    EXPECT_TRUE(named->DefaultValue.isNull());
    EXPECT_TRUE(named->InputMax.isNull());
    EXPECT_TRUE(named->SumValue.isNull());
    EXPECT_EQ(named->FieldType, Enum_FieldType::F_Other);

    ClsFields* unnamed = rs.Add();
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->Col, 2);
    EXPECT_FALSE(unnamed->IsData);
    EXPECT_FALSE(unnamed->EnableNull);
    EXPECT_TRUE(unnamed->DefaultValue.isEmpty());
    // Unnamed fields do not clash with each other, although the names of named fields have to be
    // unique.
    EXPECT_EQ(rs.Add()->Col, 3);
}

TEST_F(CollectionTest, ANameDifferingOnlyInCaseIsRefused)
{
    ASSERT_NE(rs.Add(QStringLiteral("AB")), nullptr);
    // The refusal is a null pointer plus a box, and the count stays at 1. The message quotes the
    // name as it was passed, 'ab', not the stored "AB".
    EXPECT_EQ(rs.Add(QStringLiteral("ab")), nullptr);
    EXPECT_EQ(rs.Count(), 1);
    EXPECT_EQ(shownBoxes(), QStringList{QStringLiteral(
                                "Add|Error:457\n'ab'This key is already associated with an element of this collection")});
}

TEST_F(CollectionTest, LookupByNameOrPosition)
{
    rs.Add(QStringLiteral("A"));
    ClsFields* b = rs.Add(QStringLiteral("B"));
    // A field whose name looks like a position. It stands at position 3, so Item(2) must give B
    // while Item("2") must give this one: the type of the index decides, not its content.
    ClsFields* two = rs.Add(QStringLiteral("2"));
    EXPECT_EQ(rs.Item(2), b);
    EXPECT_EQ(rs.Item(QStringLiteral("2")), two);
    EXPECT_EQ(rs.Item(QStringLiteral("b")), b);
    // A Double counts as a position just as an integer does.
    EXPECT_EQ(rs.Item(Variant::fromDouble(2)), b);
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(CollectionTest, AnUnknownNameListsTheFieldsThereAre)
{
    rs.Add(QStringLiteral("A"));
    rs.Add(QStringLiteral("B"));
    // The message lists the existing names in the order they were added, each closed by a carriage
    // return and line feed.
    EXPECT_EQ(rs.Item(QStringLiteral("C")), nullptr);
    // A Null index is refused before any name is compared and has a number of its own, 94 instead
    // of 5.
    EXPECT_EQ(rs.Item(Variant::null()), nullptr);
    EXPECT_EQ(shownBoxes(), (QStringList{QStringLiteral("Item|Error:5\nIt doesn't find field 'C\r\nA\r\nB\r\n"),
                                         QStringLiteral("Item|Error:94\nInvalid use of Null")}));
}

TEST_F(CollectionTest, RemovingKeepsColumnNumbersAndTheLastOneReleasesTheCollection)
{
    rs.Add(QStringLiteral("A"));
    rs.Add(QStringLiteral("B"));
    rs.Add(QStringLiteral("C"));
    // Remove answers false when it worked and true when it was refused, the same sense as
    // FormatValue. The name is matched without regard to case.
    EXPECT_FALSE(rs.Remove(QStringLiteral("a")));
    EXPECT_EQ(rs.Count(), 2);
    // Positions close up after a removal but Col stays as it was given: B is now at position 1 and
    // still has Col 2. The two must not be used for one another.
    EXPECT_EQ(rs.Item(1)->Name, QStringLiteral("B"));
    EXPECT_EQ(rs.Item(1)->Col, 2);
    EXPECT_EQ(rs.Item(2)->Col, 3);
    EXPECT_TRUE(rs.Remove(QStringLiteral("Z")));
    EXPECT_EQ(shownBoxes(), QStringList{QStringLiteral("Remove|Error:5\nInvalid procedure call or argument")});

    rs.setRows(2);
    // B and C are left. Removing position 1 twice takes both, because C moves up to position 1
    // after the first call.
    EXPECT_FALSE(rs.Remove(1));
    EXPECT_FALSE(rs.Remove(1));
    EXPECT_EQ(rs.Count(), 0);
    EXPECT_TRUE(rs.NewEnum().isEmpty());
    // With no collection there is nothing to remove.
    EXPECT_FALSE(rs.Remove(QStringLiteral("A")));
    // Numbering starts again at 1 once the last field has gone; with the old collection kept, D
    // would have followed C's number 3.
    EXPECT_EQ(rs.Add(QStringLiteral("D"))->Col, 1);
}

TEST_F(CollectionTest, ClearKeepsTheCollection)
{
    rs.Add(QStringLiteral("A"));
    rs.Add(QStringLiteral("B"));
    // Here too false means success, and clearing an already empty collection is no error.
    EXPECT_FALSE(rs.Clear());
    EXPECT_EQ(rs.Count(), 0);
    EXPECT_FALSE(rs.Clear());
    // The name can be used again, so Clear drops the keys together with the fields.
    EXPECT_NE(rs.Add(QStringLiteral("A")), nullptr);
}

TEST_F(CollectionTest, AFieldAddedToARowStoreGetsEmptyCells)
{
    rs.Add(QStringLiteral("A"));
    rs.setRows(3);
    // The three rows exist before this field does, so its store has to be brought up to row 3 on
    // adding; otherwise reading row 3 would run past its end. The new cells are Empty, not Null.
    ClsFields* late = rs.Add(QStringLiteral("LATE"));
    EXPECT_EQ(late->storeUpperBound(), 3);
    EXPECT_TRUE(late->GetValue(3).isEmpty());
}

TEST_F(CollectionTest, MainRowIsTheFirstMarkedRow)
{
    ClsFields* primary = rs.Add(QStringLiteral("F_ISPRIMARY"));
    rs.setRows(4);
    // Null and 0 do not mark a row, any other number does. Rows 3 and 4 are both marked and the
    // first one wins, so the answer is 3.
    const Variant values[] = {Variant::null(), Variant::fromLong(0), Variant::fromLong(-1), Variant::fromLong(1)};
    for (qint32 row = 1; row <= 4; ++row)
        (void)primary->SetValue(values[row - 1], row);
    const qv::Result<qint32> main = rs.GetIsMainRow(QStringLiteral("F_ISPRIMARY"));
    ASSERT_TRUE(main.ok());
    EXPECT_EQ(main.value(), 3);
    // An unknown field gives a failed result, not a row number that a caller could mistake for a
    // real row.
    EXPECT_FALSE(rs.GetIsMainRow(QStringLiteral("NONE")).ok());
}

TEST_F(CollectionTest, KeptValuesAreEmptyWhenNothingIsPending)
{
    rs.Add(QStringLiteral("A"));
    // Nothing was deleted or modified, so both readers answer Empty and show no box. One is asked
    // by name, the other by position.
    EXPECT_TRUE(rs.GetDeleteValue(QStringLiteral("A")).isEmpty());
    EXPECT_TRUE(rs.GetModifyValue(1).isEmpty());
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(CollectionTest, EditStatusAndUserEvent)
{
    testing::EventRecorder recorder;
    rs.addListener(&recorder);
    // Of the three assignments only the switch to E_Modify may raise EditStatusChange: the first
    // sets the status a new data source already has, the third repeats the second.
    rs.setEditStatus(Enum_EditStatus::E_Default);
    rs.setEditStatus(Enum_EditStatus::E_Modify);
    rs.setEditStatus(Enum_EditStatus::E_Modify);
    rs.CallUserEvent();
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("EditStatusChange"), QStringLiteral("UserEvent")}));
    rs.removeListener(&recorder);
    rs.CallUserEvent();
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(CollectionTest, SystemTimeComesToTheSecondFromTheClockOrTheOwner)
{
    // The 750 milliseconds have to be dropped, not rounded: 30 seconds are expected, not 31.
    rs.setClock([] { return QDateTime(QDate(2024, 5, 6), QTime(10, 20, 30, 750)); });
    EXPECT_EQ(Variant::fromDate(rs.GetSysTime()).displayText(), QStringLiteral("2024-05-06 10:20:30"));
    testing::EventRecorder owner;
    // The clock is still set, yet the time of the listener wins. Its 999 milliseconds are dropped
    // as well, leaving 5 seconds.
    owner.systemTime = qv::dates::fromDateTime(QDate(2030, 1, 2), QTime(3, 4, 5, 999)).value();
    rs.addListener(&owner);
    EXPECT_EQ(Variant::fromDate(rs.GetSysTime()).displayText(), QStringLiteral("2030-01-02 03:04:05"));
    EXPECT_EQ(owner.take(), QStringList{QStringLiteral("SystemTime")});
    rs.removeListener(&owner); // it goes before the data source, which tells its listeners when it goes
}

} // namespace
} // namespace qv::datasource
