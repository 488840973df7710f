// New and copied records, delete and undo from every edit status, and what follows them: defaults,
// computed fields, sums over Nulls, automatic numbers, the main row and the kept values.
#include "eventrecorder.h"

#include "datevalue.h"

namespace qv::datasource {
namespace {

using testing::DataSourceTest;
using testing::EventRecorder;
using qv::Variant;
using enum Enum_EditStatus;

// Builds the expected lists. The call's parentheses also keep the commas of the braces from
// splitting the arguments of the test macros.
QStringList list(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* name : names)
        out << QString::fromLatin1(name);
    return out;
}

// Works on rows held in memory, without a database. The EventRecorder plays the owner: it records
// the events, refuses those named in its cancel list, and answers a save with updateAnswer. Tests
// start from fill(), make a change and compare whole columns through column().
class RecordsTest : public DataSourceTest {
protected:
    // The fields cover the behaviours that depend on each other: a summed column, a field computed
    // from it, an automatic number, a main flag and a default. The listener is attached last, so
    // building the fields leaves no events.
    RecordsTest()
    {
        name = add("NAME", Enum_FieldType::F_Text);
        name->Copy = true;
        amount = add("AMOUNT", Enum_FieldType::F_Numeral);
        amount->IsSum = true;
        amount->Copy = true;
        // Worked out from the amount, so an amount of 10 gives 20.
        total = add("TOTAL", Enum_FieldType::F_Numeral);
        total->ComputeString = QStringLiteral("AMOUNT * 2");
        number = add("NO", Enum_FieldType::F_AutoCoding);
        main = add("MAIN", Enum_FieldType::F_Boolean);
        main->IsMain = true;
        main->Copy = true;
        note = add("NOTE", Enum_FieldType::F_Text);
        note->DefaultValue = Variant::fromString(QStringLiteral("new"));
        rs.setClock([] { return QDateTime(QDate(2003, 3, 15), QTime(10, 20, 30)); });
        rs.addListener(&owner);
    }

    // Every field is editable and accepts Null, so a refusal in a test comes from what that test
    // sets up and not from the field.
    ClsFields* add(const char* fieldName, Enum_FieldType type)
    {
        ClsFields* field = rs.Add(QString::fromLatin1(fieldName));
        field->FieldType = type;
        field->Edit = true;
        field->EnableNull = true;
        return field;
    }

    // Rows Ann 10 (main), Bob Null, Cid 5, row 1 current.
    void fill()
    {
        rs.setRows(3);
        // The guard lasts until fill() returns, so the SetValue on row 3 and the move to row 1
        // still fall under it.
        QuietAssignment quiet;
        const char* names[] = {"Ann", "Bob", "Cid"};
        const Variant amounts[] = {Variant::fromLong(10), Variant::null(), Variant::fromLong(5)};
        // Rows count from 1 and the arrays from 0, hence row - 1.
        for (qint32 row = 1; row <= 3; ++row) {
            name->storeValue(row, Variant::fromString(QString::fromLatin1(names[row - 1])));
            amount->storeValue(row, amounts[row - 1]);
            main->storeValue(row, Variant::fromInteger(row == 1 ? 1 : 0));
            number->storeValue(row, Variant::fromLong(row));
        }
        (void)amount->SetValue(Variant::fromLong(5), 3); // not quiet outside: sum follows below
        rs.setAbsolutePosition(1);
        // Forgets the events of filling, so the tests can compare complete event lists.
        owner.take();
    }
    void sum() { (void)rs.Modify(QStringLiteral("AMOUNT"), amount->GetValue(3), 3); }

    // Compares as displayed text, where a Null shows as an empty string.
    QStringList column(ClsFields* field)
    {
        QStringList values;
        for (qint32 row = 1; row <= rs.Rows(); ++row)
            values << field->GetValue(row).displayText();
        return values;
    }

    ClsRecordset rs;
    ClsFields* name = nullptr;
    ClsFields* amount = nullptr;
    ClsFields* total = nullptr;
    ClsFields* number = nullptr;
    ClsFields* main = nullptr;
    ClsFields* note = nullptr;
    EventRecorder owner;
};

// The new row goes in at the current position, 2, and pushes Bob and Cid down by one.
TEST_F(RecordsTest, NewRecordTakesTheCurrentPlace)
{
    fill();
    rs.setAbsolutePosition(2);
    owner.take();
    ASSERT_FALSE(rs.NewRecord(QStringLiteral("AMOUNT"), Variant::fromLong(7)));
    // A pending change is offered for saving before NewRecordBefore is raised, so even a status
    // with nothing to save begins with UpdateRecordBefore.
    EXPECT_EQ(owner.take(), list({"UpdateRecordBefore", "RecordPointerChange2", "NewRecordBefore", "EditStatusChange", "SysNewRecordAfter", "NewRecordAfter",
                                  "RecordPointerChange"}));
    EXPECT_EQ(rs.EditStatus(), E_AddNew);
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(column(name), list({"Ann", "", "Bob", "Cid"}));
    // Automatic numbers follow the row position and are given out again after an insertion.
    EXPECT_EQ(column(number), list({"1", "2", "3", "4"}));
    EXPECT_EQ(column(note), list({"", "new", "", ""}));
    // Ann is already the main row, so the new row is not marked.
    EXPECT_EQ(column(main), list({"1", "0", "0", "0"}));
    // The given value is there before the computed field is evaluated.
    EXPECT_EQ(total->GetValue(2).toDouble().value(), 14);
    // 10 + 7 + 5; the Null of Bob adds nothing.
    EXPECT_EQ(amount->SumValue.toDouble().value(), 22);
    // The selection moves to the new row alone.
    for (qint32 row = 1; row <= 4; ++row)
        EXPECT_EQ(rs.GetSelectRow(row), row == 2) << row;
}

// With no other row to hold the flag, the first record becomes the main row by itself.
TEST_F(RecordsTest, NewRecordInAnEmptySourceIsRowOneAndTheMainRow)
{
    ASSERT_FALSE(rs.NewRecord());
    EXPECT_EQ(rs.Rows(), 1);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(main->GetValue(1).displayText(), QStringLiteral("True")) << main->GetValue(1).displayText().toStdString();
    EXPECT_TRUE(name->GetValue(1).isEmpty());
    // When every amount is Null the sum is Null, not 0, and the field computed from it is missing.
    EXPECT_TRUE(amount->SumValue.isNull());
    EXPECT_TRUE(total->GetValue(1).isMissing());
}

// Covers what a new record receives with and without a default for Boolean and date fields.
TEST_F(RecordsTest, DefaultsByType)
{
    ClsFields* flag = add("FLAG", Enum_FieldType::F_Boolean);
    ClsFields* plain = add("PLAIN", Enum_FieldType::F_Boolean);
    ClsFields* today = add("TODAY", Enum_FieldType::F_Date);
    ClsFields* fixed = add("FIXED", Enum_FieldType::F_Date);
    flag->DefaultValue = Variant::fromLong(5);
    today->DefaultValue = Variant::fromString(QStringLiteral("anything"));
    today->DateType = Enum_DateType::D_YMD;
    fixed->DefaultValue = Variant::fromDate(1000);
    ASSERT_FALSE(rs.NewRecord());
    // Any non-zero default counts as 1, here 5. Without a default a Boolean starts at 0 and not at
    // Null.
    EXPECT_EQ(flag->GetValue(1), Variant::fromInteger(1));
    EXPECT_EQ(plain->GetValue(1), Variant::fromInteger(0));
    // Whatever the default text of a date field says, the clock is used. D_YMD drops the 10:20:30.
    EXPECT_EQ(today->GetValue(1), Variant::fromDate(qv::dates::fromDateTime(QDate(2003, 3, 15), QTime(0, 0)).value()));
    // A default that is already a date value is taken unchanged.
    EXPECT_EQ(fixed->GetValue(1), Variant::fromDate(1000));
}

// Each date type keeps only its own parts of the clock's time: D_YMDHN, for example, turns
// 10:20:30 into 10:20:00. The types with only a time are built from an empty date, which leaves
// just the time of day.
TEST_F(RecordsTest, SystemTimeCutToTheDateType)
{
    struct Case {
        Enum_DateType type;
        QDate date;
        QTime time;
    };
    const Case cases[] = {
        {Enum_DateType::D_YMDHNS, QDate(2003, 3, 15), QTime(10, 20, 30)},
        {Enum_DateType::D_YMDHN, QDate(2003, 3, 15), QTime(10, 20, 0)},
        {Enum_DateType::D_YMD, QDate(2003, 3, 15), QTime(0, 0, 0)},
        {Enum_DateType::D_HNS, QDate(), QTime(10, 20, 30)},
        {Enum_DateType::D_HN, QDate(), QTime(10, 20, 0)},
    };
    // Dates are compared as floating-point numbers in which the time is a fraction, hence the
    // tolerant comparison.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GetFieldSysTime(rs, c.type), qv::dates::fromDateTime(c.date, c.time).value()) << int(c.type);
}

// A missing right answers True, while nothing to do or a cancellation by the owner answers False.
// The answer alone does not show that something happened, so rows and status are checked too.
TEST_F(RecordsTest, RefusalsAndNothingToCopy)
{
    EXPECT_FALSE(rs.CopyRecord()); // no rows: nothing to copy, nothing saved
    // Switching off a right does not hinder fill(), which stores values directly.
    rs.EditCopy = false;
    fill();
    EXPECT_TRUE(rs.CopyRecord());
    rs.EditAddNew = false;
    EXPECT_TRUE(rs.NewRecord());
    owner.cancel << QStringLiteral("DeleteRecordBefore");
    EXPECT_FALSE(rs.DeleteRecord());
    // After a refused Before event no other event may follow.
    EXPECT_EQ(owner.take(), list({"DeleteRecordBefore"}));
    EXPECT_EQ(rs.Rows(), 3);
    EXPECT_EQ(rs.EditStatus(), E_Default);
}

// The value for the unknown field fails during the insertion, so the row must be taken out again
// and the numbers put back.
TEST_F(RecordsTest, AnUnknownFieldLeavesNoPhantomRow)
{
    fill();
    EXPECT_TRUE(rs.NewRecord(QStringLiteral("NOPE"), Variant::fromLong(1)));
    EXPECT_EQ(rs.Rows(), 3);
    EXPECT_EQ(rs.EditStatus(), E_Default);
    EXPECT_EQ(column(name), list({"Ann", "Bob", "Cid"}));
    EXPECT_EQ(column(number), list({"1", "2", "3"}));
    // The quiet flag has to be reset on the error path too, or later assignments would stay quiet.
    EXPECT_FALSE(quietAssignment());
    const QStringList events = owner.take();
    // The closing events come even after a failure, but without EditStatusChange because the
    // status never moved.
    EXPECT_EQ(events.mid(events.size() - 3), list({"SysNewRecordAfter", "NewRecordAfter", "RecordPointerChange"}));
    EXPECT_FALSE(events.contains(QStringLiteral("EditStatusChange")));
}

TEST_F(RecordsTest, CopyRepeatsCopyableFieldsButNeverTheMainRow)
{
    fill();
    note->Copy = false;
    {
        // The block ends the quiet state before CopyRecord runs.
        QuietAssignment quiet;
        note->storeValue(1, Variant::fromString(QStringLiteral("kept")));
    }
    ASSERT_FALSE(rs.CopyRecord());
    EXPECT_EQ(owner.take(), list({"UpdateRecordBefore", "RecordPointerChange2", "CopyRecordBefore", "EditStatusChange", "SysCopyRecordAfter", "CopyRecordAfter",
                                  "RecordPointerChange"}));
    EXPECT_EQ(rs.EditStatus(), E_Copy);
    // The copy takes the current place, row 1, and the original moves down to row 2.
    EXPECT_EQ(column(name), list({"Ann", "Ann", "Bob", "Cid"}));
    // A field that is not copied gets its default, not the "kept" of the source row.
    EXPECT_EQ(note->GetValue(1), Variant::fromString(QStringLiteral("new")));
    EXPECT_EQ(total->GetValue(1).toDouble().value(), 20);
    // The flag stays with the original, now in row 2, although the field itself is marked for
    // copying: there must not be two main rows.
    EXPECT_EQ(column(main), list({"0", "1", "0", "0"}));
    // 10 from the copy, 10 from the original and 5 from Cid.
    EXPECT_EQ(amount->SumValue.toDouble().value(), 25);
    // Undo takes the copy out again.
    EXPECT_FALSE(rs.UndoRecord());
    EXPECT_EQ(owner.take(), list({"UndoRecordBefore", "EditStatusChange", "SysUndoRecordAfter", "UndoRecordAfter",
                                  "RecordPointerChange", "RecordPointerChange2"}));
    EXPECT_EQ(column(name), list({"Ann", "Bob", "Cid"}));
    EXPECT_EQ(column(main), list({"1", "0", "0"}));
}

// Deleting on top of a pending change gives a combined status that remembers the change
// underneath. The first undo takes back only the deletion, the second the change itself.
TEST_F(RecordsTest, DeleteAndUndoFromEachStatus)
{
    struct Case {
        const char* start; // how the pending change is made
        Enum_EditStatus afterDelete;
        Enum_EditStatus afterUndo;
    };
    // Each start status has its own deletion status, and the undo must lead back to exactly where
    // it started.
    const Case cases[] = {
        {"default", E_Delete, E_Default},
        {"modify", E_ModifyDelete, E_Modify},
        {"new", E_AddNewDelete, E_AddNew},
        {"copy", E_CopyDelete, E_Copy},
    };
    for (const auto& c : cases) {
        fill();
        rs.setEditStatus(E_Default);
        const QString start = QString::fromLatin1(c.start);
        if (start == QLatin1String("modify")) {
            ASSERT_FALSE(rs.Modify(QStringLiteral("NAME"), Variant::fromString(QStringLiteral("Anne")), 1));
        } else if (start == QLatin1String("new")) {
            ASSERT_FALSE(rs.NewRecord());
        } else if (start == QLatin1String("copy")) {
            ASSERT_FALSE(rs.CopyRecord());
        }
        // Taken after the pending change, so for "new" it begins with the empty name of the new
        // row.
        const QStringList before = column(name);
        const qint32 row = rs.AbsolutePosition();
        owner.take();
        ASSERT_FALSE(rs.DeleteRecord()) << c.start;
        EXPECT_EQ(rs.EditStatus(), c.afterDelete) << c.start;
        EXPECT_EQ(rs.Rows(), before.size() - 1) << c.start;
        // The kept values are those of the row that was deleted; rows count from 1 and the list
        // from 0.
        EXPECT_EQ(rs.GetDeleteValue(QStringLiteral("NAME")).displayText(), before[row - 1]) << c.start;
        QStringList events = owner.take();
        EXPECT_EQ(events.first(), QStringLiteral("DeleteRecordBefore"));
        EXPECT_EQ(events.mid(events.size() - 3), list({"SysDeleteRecordAfter", "DeleteRecordAfter", "RecordPointerChange"}));

        EXPECT_FALSE(rs.UndoRecord());
        EXPECT_EQ(rs.EditStatus(), c.afterUndo) << c.start;
        EXPECT_EQ(column(name), before) << c.start;
        EXPECT_EQ(rs.AbsolutePosition(), row) << c.start;
        EXPECT_EQ(column(number).size(), before.size());
        events = owner.take();
        // RecordPointerChange2 belongs to an undo that ends in E_Default. While an older change is
        // still pending it must not be raised.
        EXPECT_EQ(events.contains(QStringLiteral("RecordPointerChange2")), c.afterUndo == E_Default) << c.start;
        // A second undo takes back what is left.
        EXPECT_FALSE(rs.UndoRecord());
        EXPECT_EQ(rs.EditStatus(), E_Default);
        EXPECT_EQ(column(name), list({"Ann", "Bob", "Cid"})) << c.start;
        EXPECT_EQ(column(main), list({"1", "0", "0"})) << c.start;
        // Empties the source so that the next fill() starts from no rows.
        rs.setRows(0);
    }
}

// Two generations of old values are kept apart: the modification holds "Ann" and the deletion
// "Anne". Undo goes through them in reverse order, so one store must not overwrite the other.
TEST_F(RecordsTest, DeletingAModifiedRowKeepsBothCopies)
{
    fill();
    ASSERT_FALSE(rs.Modify(QStringLiteral("NAME"), Variant::fromString(QStringLiteral("Anne")), 1));
    ASSERT_FALSE(rs.DeleteRecord());
    EXPECT_EQ(rs.GetModifyValue(QStringLiteral("NAME")), Variant::fromString(QStringLiteral("Ann")));
    EXPECT_EQ(rs.GetDeleteValue(QStringLiteral("NAME")), Variant::fromString(QStringLiteral("Anne")));
    EXPECT_FALSE(rs.UndoRecord());
    EXPECT_EQ(name->GetValue(1), Variant::fromString(QStringLiteral("Anne")));
    EXPECT_FALSE(rs.UndoRecord());
    EXPECT_EQ(name->GetValue(1), Variant::fromString(QStringLiteral("Ann")));
}

// Follows the right to delete, and a chain of deletions down to the empty source.
TEST_F(RecordsTest, DeleteRightsAndEdges)
{
    EXPECT_FALSE(rs.DeleteRecord()); // no rows, no event
    EXPECT_TRUE(owner.take().isEmpty());
    fill();
    rs.EditDelete = false;
    // The missing right is checked before any event is raised, so the owner hears nothing.
    EXPECT_TRUE(rs.DeleteRecord());
    EXPECT_TRUE(owner.take().isEmpty());
    ASSERT_FALSE(rs.NewRecord());
    ASSERT_FALSE(rs.DeleteRecord()); // a new row can always go
    EXPECT_EQ(rs.EditStatus(), E_AddNewDelete);
    rs.EditDelete = true;
    ASSERT_FALSE(rs.DeleteRecord()); // a saved row now; the new one is gone for good
    EXPECT_EQ(rs.EditStatus(), E_Delete);
    // Ann went after the new row. Bob and Cid are numbered afresh, and the sum is the 5 of Cid,
    // since Bob's amount is Null.
    EXPECT_EQ(column(name), list({"Bob", "Cid"}));
    EXPECT_EQ(column(number), list({"1", "2"}));
    EXPECT_EQ(amount->SumValue.toDouble().value(), 5);

    // A pending deletion is saved first; when that fails nothing more goes.
    owner.updateAnswer = Enum_EditRecord::E_Defeat;
    EXPECT_FALSE(rs.DeleteRecord());
    EXPECT_EQ(rs.Rows(), 2);
    EXPECT_EQ(rs.EditStatus(), E_Delete);
    owner.updateAnswer = Enum_EditRecord::E_Succeed;
    rs.setAbsolutePosition(2);
    // This call first saves the deletion of Ann and then removes Cid; the next one saves that and
    // removes Bob.
    ASSERT_FALSE(rs.DeleteRecord());
    ASSERT_FALSE(rs.DeleteRecord());
    EXPECT_EQ(rs.Rows(), 0);
    // An empty source has position 0, no selection and a Null sum.
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    EXPECT_EQ(rs.SelectState(), Enum_SelectState::S_None);
    EXPECT_TRUE(amount->SumValue.isNull());
}

// While the deletion is only pending, no other row may take over the flag, because an undo would
// otherwise bring back a second main row.
TEST_F(RecordsTest, TheMainRowMovesOnlyWhenTheDeletionIsSaved)
{
    fill();
    ASSERT_FALSE(rs.DeleteRecord()); // Ann, the main row
    EXPECT_FALSE(owner.take().join(QLatin1Char(' ')).contains(QStringLiteral("MainFieldChange")));
    EXPECT_EQ(column(main), list({"0", "0"}));

    // The owner refuses: the row comes back as the main row, and no other row was ever marked.
    owner.updateAnswer = Enum_EditRecord::E_OtherErr;
    // E_OtherErr brings the row back at once, whereas E_Defeat in the test above leaves the
    // deletion pending.
    EXPECT_EQ(rs.UpdateRecord(), Enum_EditRecord::E_OtherErr);
    EXPECT_EQ(column(main), list({"1", "0", "0"}));
    EXPECT_FALSE(owner.take().join(QLatin1Char(' ')).contains(QStringLiteral("MainFieldChange")));

    // Saved: now row 1 becomes the main row and the owner hears of it.
    ASSERT_FALSE(rs.DeleteRecord());
    owner.updateAnswer = Enum_EditRecord::E_Succeed;
    owner.take();
    EXPECT_EQ(rs.UpdateRecord(), Enum_EditRecord::E_Succeed);
    // The row marked by the recordset shows "True", while the integer 1 stored by fill() shows as
    // "1".
    EXPECT_EQ(column(main), list({"True", "0"}));
    EXPECT_TRUE(owner.take().contains(QStringLiteral("MainFieldChange MAIN")));
    // Once saved, the deletion can no longer be undone, so its kept values are gone.
    EXPECT_TRUE(rs.GetDeleteValue(QStringLiteral("NAME")).isEmpty());
}

// Saves a deletion on top of a modification, then one on top of a new row. Neither may leave old
// values behind that a later undo could pick up.
TEST_F(RecordsTest, ACommittedChangeKeepsNoOldValues)
{
    fill();
    owner.updateAnswer = Enum_EditRecord::E_Succeed;
    ASSERT_FALSE(rs.Modify(QStringLiteral("NAME"), Variant::fromString(QStringLiteral("Anne")), 1));
    ASSERT_FALSE(rs.DeleteRecord());
    EXPECT_EQ(rs.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(rs.GetDeleteValue(QStringLiteral("NAME")).isEmpty());
    EXPECT_TRUE(rs.GetModifyValue(QStringLiteral("NAME")).isEmpty());
    ASSERT_FALSE(rs.NewRecord());
    ASSERT_FALSE(rs.DeleteRecord());
    EXPECT_EQ(rs.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(rs.GetDeleteValue(QStringLiteral("NAME")).isEmpty());
}

// Modify is called while the deletion of a new row is pending. As the owner refuses, the combined
// status must survive and no old value may be kept, or the undo that follows would not lead back
// to the new row.
TEST_F(RecordsTest, ARefusedChangeKeepsThePendingDeletion)
{
    fill();
    ASSERT_FALSE(rs.NewRecord());
    ASSERT_FALSE(rs.DeleteRecord());
    ASSERT_EQ(rs.EditStatus(), E_AddNewDelete);
    owner.cancel << QStringLiteral("ModifyBefore");
    EXPECT_TRUE(rs.Modify(QStringLiteral("NAME"), Variant::fromString(QStringLiteral("X")), 1));
    EXPECT_EQ(rs.EditStatus(), E_AddNewDelete);
    EXPECT_TRUE(rs.GetModifyValue(QStringLiteral("NAME")).isEmpty());
    EXPECT_FALSE(rs.UndoRecord());
    EXPECT_EQ(rs.EditStatus(), E_AddNew);
}

// Undo has to put back what was derived from the value as well as the value itself.
TEST_F(RecordsTest, UndoOfAModifyRestoresEveryKeptValue)
{
    fill();
    ASSERT_FALSE(rs.Modify(QStringLiteral("AMOUNT"), Variant::fromLong(20), 1));
    // 20 * 2 gives 40 and 20 + 5 gives 25. After the undo the sum is 10 + 5 = 15 again.
    EXPECT_EQ(total->GetValue(1).toDouble().value(), 40);
    EXPECT_EQ(amount->SumValue.toDouble().value(), 25);
    owner.take();
    EXPECT_FALSE(rs.UndoRecord());
    EXPECT_EQ(owner.take(), list({"UndoRecordBefore", "EditStatusChange", "SysUndoRecordAfter", "UndoRecordAfter",
                                  "RecordPointerChange", "RecordPointerChange2"}));
    EXPECT_EQ(amount->GetValue(1).toDouble().value(), 10);
    EXPECT_EQ(amount->SumValue.toDouble().value(), 15);
    EXPECT_EQ(column(main), list({"1", "0", "0"}));
    // Undo in E_Default does nothing at all.
    EXPECT_FALSE(rs.UndoRecord());
    EXPECT_TRUE(owner.take().isEmpty());
}

} // namespace
} // namespace qv::datasource

namespace qv::datasource {
namespace {

// NewRecord and CopyRecord share the same rules for each status, so one table serves both.
TEST_F(RecordsTest, NewAndCopyFromEveryStatus)
{
    struct Case {
        Enum_EditStatus status;
        bool refused;  // answers True without saving
        qint32 rowsAfterNew;
    };
    // Rows 3; a pending change is saved first (the owner accepts), then the new row comes.
    const Case cases[] = {
        {E_Default, false, 4}, {E_Modify, false, 4}, {E_Delete, false, 3},  {E_AddNew, false, 5},
        {E_Copy, false, 5},    {E_Query, true, 3},   {E_Nothing, true, 3},
    };
    owner.updateAnswer = Enum_EditRecord::E_Succeed;
    for (const auto& c : cases) {
        for (const bool copy : {false, true}) {
            // The round before leaves a change pending, so rows and status are reset before
            // filling again.
            rs.setRows(0);
            rs.setEditStatus(E_Default);
            fill();
            // Statuses with a pending change are reached by the real operation, so there is
            // something to save. The others can simply be set.
            switch (c.status) {
            case E_Modify: ASSERT_FALSE(rs.Modify(QStringLiteral("NAME"), Variant::fromString(QStringLiteral("A")), 1)); break;
            case E_Delete: ASSERT_FALSE(rs.DeleteRecord()); break;
            case E_AddNew: ASSERT_FALSE(rs.NewRecord()); break;
            case E_Copy: ASSERT_FALSE(rs.CopyRecord()); break;
            default: rs.setEditStatus(c.status); break;
            }
            owner.take();
            const bool answer = copy ? rs.CopyRecord() : rs.NewRecord();
            EXPECT_EQ(answer, c.refused) << int(c.status) << copy;
            EXPECT_EQ(rs.Rows(), c.rowsAfterNew) << int(c.status) << copy;
            const QStringList events = owner.take();
            if (c.refused) {
                // A refusal comes before the first event and leaves the status as it was.
                EXPECT_TRUE(events.isEmpty()) << int(c.status);
                EXPECT_EQ(rs.EditStatus(), c.status);
            } else {
                EXPECT_EQ(rs.EditStatus(), copy ? E_Copy : E_AddNew);
                EXPECT_TRUE(events.contains(copy ? QStringLiteral("CopyRecordAfter") : QStringLiteral("NewRecordAfter")));
                // The earlier pending change was saved, not left behind.
                EXPECT_EQ(events.contains(QStringLiteral("UserUpdateRecord")), c.status != E_Default) << int(c.status);
            }
        }
    }
}

// Two ways for a new record not to come about: the save of the pending change fails, or the owner
// cancels the record itself. Both answer False.
TEST_F(RecordsTest, ARefusedSaveStopsTheNewRecord)
{
    fill();
    ASSERT_FALSE(rs.Modify(QStringLiteral("NAME"), Variant::fromString(QStringLiteral("A")), 1));
    owner.updateAnswer = Enum_EditRecord::E_Defeat;
    EXPECT_FALSE(rs.NewRecord());
    EXPECT_EQ(rs.Rows(), 3);
    // The failed save leaves the modification pending, so it can still be undone or saved later.
    EXPECT_EQ(rs.EditStatus(), E_Modify);
    owner.cancel << QStringLiteral("NewRecordBefore");
    owner.updateAnswer = Enum_EditRecord::E_Succeed;
    EXPECT_FALSE(rs.NewRecord());
    EXPECT_EQ(rs.Rows(), 3);
    // The pending change is saved before NewRecordBefore is raised, so the cancellation stops the
    // new row but not the save.
    EXPECT_EQ(rs.EditStatus(), E_Default);
}

} // namespace
} // namespace qv::datasource

namespace qv::datasource {
namespace {

// The failure comes late, in the follow-up work of the deletion. Everything already done has to be
// rolled back: the row, its main flag and the earlier status.
TEST_F(RecordsTest, AFailedDeleteKeepsTheRowAndThePendingChange)
{
    fill();
    ASSERT_FALSE(rs.Modify(QStringLiteral("NAME"), Variant::fromString(QStringLiteral("Anne")), 1));
    // A summed column holding a text that is no number cannot be summed after the row is gone.
    amount->storeValue(2, Variant::fromString(QStringLiteral("abc")));
    owner.take();
    EXPECT_TRUE(rs.DeleteRecord());
    EXPECT_EQ(rs.EditStatus(), E_Modify);
    EXPECT_EQ(column(name), list({"Anne", "Bob", "Cid"}));
    EXPECT_EQ(column(main), list({"1", "0", "0"}));
    // The old value of the modification survives, so that change can still be undone, while the
    // values kept for the deletion are dropped.
    EXPECT_EQ(rs.GetModifyValue(QStringLiteral("NAME")), Variant::fromString(QStringLiteral("Ann")));
    EXPECT_TRUE(rs.GetDeleteValue(QStringLiteral("NAME")).isEmpty());
    EXPECT_EQ(boxes->records().size(), 1);
    const QStringList events = owner.take();
    EXPECT_EQ(events.mid(events.size() - 3), list({"SysDeleteRecordAfter", "DeleteRecordAfter", "RecordPointerChange"}));
    // The status ends where it began, so listeners are not told of a change.
    EXPECT_FALSE(events.contains(QStringLiteral("EditStatusChange")));
}

} // namespace
} // namespace qv::datasource
