// Rows, the current row and the selection, with the events each operation raises in its order.
#include "eventrecorder.h"

namespace qv::datasource {
namespace {

using testing::DataSourceTest;
using testing::EventRecorder;

// The six events of one move that succeeds with no edit to settle, in the order they are raised.
// Tests compare a single move with the whole list and several moves with a multiple of its size,
// so an added, dropped or reordered event fails here first.
const QStringList kPlainMove = {
    QStringLiteral("MoveRecordBefore"),    QStringLiteral("UpdateRecordBefore"), QStringLiteral("RecordPointerChange2"),
    QStringLiteral("SysMoveRecordAfter"), QStringLiteral("MoveRecordAfter"),    QStringLiteral("RecordPointerChange"),
};

class RowsTest : public DataSourceTest {
protected:
    // A data source with one text field and the given number of rows, holding "r1", "r2", ...
    void fill(qint32 rows)
    {
        // Must run before a test uses field or valueAt, since field is null until then.
        field = rs.Add(QStringLiteral("A"));
        rs.setRows(rows);
        // Rows count from 1. With fill(0) the loop does not run, and the source keeps its field
        // but has no rows.
        for (qint32 row = 1; row <= rows; ++row)
            (void)field->SetValue(qv::Variant::fromString(QStringLiteral("r%1").arg(row)), row);
        // Attached last, so the recorder starts empty and holds nothing of the sizing and filling
        // above.
        rs.addListener(&recorder);
    }
    // Row 0 stands for the current row, so valueAt(0) follows the position.
    QString valueAt(qint32 row) { return field->GetValue(row).displayText(); }

    ClsRecordset rs;
    ClsFields* field = nullptr;
    EventRecorder recorder;
};

TEST_F(RowsTest, SizingCreatesKeepsAndTrimsRowsWithoutEvents)
{
    fill(0);
    EXPECT_EQ(rs.Rows(), 0);
    rs.setRows(3);
    EXPECT_EQ(rs.Rows(), 3);
    // Growing from no rows puts the position on row 1 without a move, so no event tells listeners
    // of it.
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_TRUE(rs.GetEdit(3));
    EXPECT_FALSE(rs.GetSelectRow(3));

    // Rows 4 and 2 are prepared for the trim below: row 4 gets a value and becomes current, row 2
    // gets a selection flag.
    rs.setRows(5);
    (void)field->SetValue(qv::Variant::fromLong(4), 4);
    rs.SysSetMutliSelectRows(true, 2, Enum_SelectRow::Ctrl);
    // Selecting and moving raise events of their own. They are thrown away here and after the
    // move, so the last check of this test sees only what setRows does.
    recorder.take();
    rs.setAbsolutePosition(4);
    recorder.take();
    // The position 4 no longer exists, so it falls back to the new last row, 2. The flag of row 2
    // survives because that row is kept.
    rs.setRows(2);
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_TRUE(rs.GetSelectRow(2));
    EXPECT_EQ(field->storeUpperBound(), 2);
    // Rows that come back are new ones: the value 4 written to row 4 before the trim must not
    // reappear, and the row is editable again.
    rs.setRows(4);
    EXPECT_TRUE(field->GetValue(4).isEmpty());
    EXPECT_TRUE(rs.GetEdit(4));
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(RowsTest, ANewDataSourceHasNoRowsAndShowsNothing)
{
    ClsRecordset fresh;
    EXPECT_EQ(fresh.Rows(), 0);
    // Position 0 means that there is no current row; it goes with a row count of 0.
    EXPECT_EQ(fresh.AbsolutePosition(), 0);
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(RowsTest, MovesRaiseTheirEventsInOrder)
{
    fill(3);
    // The Move methods return true when they refuse, so false is the good result here.
    EXPECT_FALSE(rs.MoveLast());
    EXPECT_EQ(recorder.take(), kPlainMove);
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    EXPECT_FALSE(rs.MovePrevious());
    EXPECT_FALSE(rs.MoveFirst());
    // The path is 3, then 2, then 1, then 2: the last row, one back, the first row, one forward.
    EXPECT_FALSE(rs.MoveNext());
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(recorder.take().size(), 3 * kPlainMove.size());
    EXPECT_EQ(valueAt(0), QStringLiteral("r2"));
}

TEST_F(RowsTest, MovesBeyondTheRowsAreRefusedWithError2103)
{
    struct Case {
        const char* name;
        qint32 rows;
        qint32 start;
        // A pointer to member lets one loop run all four moves.
        bool (ClsRecordset::*move)();
        const char* source;
    };
    const Case cases[] = {
        {"next on the last row", 3, 3, &ClsRecordset::MoveNext, "MoveNext"},
        {"previous on the first row", 3, 1, &ClsRecordset::MovePrevious, "MovePrevious"},
        {"first with no rows", 0, 0, &ClsRecordset::MoveFirst, "MoveFirst"},
        {"last with no rows", 0, 0, &ClsRecordset::MoveLast, "MoveLast"},
        {"next with no rows", 0, 0, &ClsRecordset::MoveNext, "MoveNext"},
    };
    for (const Case& c : cases) {
        EventRecorder events; // made first: the data source tells its listeners when it goes
        ClsRecordset source;
        source.setRows(c.rows);
        // The cases without rows skip this, as their start of 0 is where the source already
        // stands.
        if (c.start > 0)
            source.setAbsolutePosition(c.start);
        // Boxes are cleared and the listener is added only after the setup, so both show the
        // effect of the tested move alone.
        boxes->clear();
        source.addListener(&events);
        EXPECT_TRUE((source.*c.move)()) << c.name;
        EXPECT_EQ(shownBoxes(), QStringList{QString::fromLatin1(c.source) + QStringLiteral("|Error:2103\nNo current record.")})
            << c.name;
        // The refusal comes before MoveRecordBefore, so listeners get no chance to cancel it and
        // hear nothing of it.
        EXPECT_TRUE(events.events.isEmpty()) << c.name;
        EXPECT_EQ(source.AbsolutePosition(), c.start) << c.name;
    }
}

TEST_F(RowsTest, MovesDoNothingWithoutUsableRowsOrInQueryMode)
{
    fill(3);
    rs.setEditStatus(Enum_EditStatus::E_Nothing);
    recorder.take();
    // False only says that no error was reported. In E_Nothing the call returns it without moving,
    // so a caller cannot take it as proof of a new position.
    EXPECT_FALSE(rs.MoveFirst());
    EXPECT_TRUE(recorder.events.isEmpty());
    // Writing the position still moves in E_Nothing (UpdateRecord has nothing to settle there).
    rs.setAbsolutePosition(3);
    // Four events instead of the six of a plain move: UpdateRecordBefore and RecordPointerChange2
    // are left out.
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("MoveRecordBefore"), QStringLiteral("SysMoveRecordAfter"),
                                            QStringLiteral("MoveRecordAfter"), QStringLiteral("RecordPointerChange")}));
    rs.setEditStatus(Enum_EditStatus::E_Query);
    recorder.take();
    // In E_Query the position cannot be written either, so neither this nor MovePrevious leaves
    // row 3.
    rs.setAbsolutePosition(1);
    EXPECT_FALSE(rs.MovePrevious());
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_EQ(rs.AbsolutePosition(), 3);
}

TEST_F(RowsTest, ACancelledMoveStaysWithoutAfterEvents)
{
    fill(3);
    // The recorder answers the events named in this list by cancelling them.
    recorder.cancel << QStringLiteral("MoveRecordBefore");
    rs.setAbsolutePosition(2);
    // The cancel takes effect before the pending record is looked at, so UpdateRecordBefore is not
    // raised either.
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("MoveRecordBefore")});
    EXPECT_EQ(rs.AbsolutePosition(), 1);
}

TEST_F(RowsTest, AFailedSaveKeepsTheRowButStillRaisesTheAfterEvents)
{
    fill(3);
    recorder.cancel << QStringLiteral("UpdateRecordBefore");
    // E_Modify gives the move a change to save, and the cancelled UpdateRecordBefore makes that
    // save fail.
    rs.setEditStatus(Enum_EditStatus::E_Modify);
    recorder.take();
    rs.setAbsolutePosition(3);
    // RecordPointerChange2 is missing, yet the after events come. A listener to MoveRecordAfter
    // must therefore read the position and not assume that it changed.
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("MoveRecordBefore"), QStringLiteral("UpdateRecordBefore"),
                                            QStringLiteral("SysMoveRecordAfter"), QStringLiteral("MoveRecordAfter"),
                                            QStringLiteral("RecordPointerChange")}));
    EXPECT_EQ(rs.AbsolutePosition(), 1);
}

TEST_F(RowsTest, AMoveAwayFromARefusedNewRecordLandsOnTheRowItAimedAt)
{
    struct Case {
        const char* name;
        qint32 newRow;
        // Counted as if the new record were already gone, like the row the move finally lands on.
        qint32 target;
        QString landsOn;
    };
    const Case cases[] = {
        {"new row before the target", 2, 5, QStringLiteral("r5")},
        {"new row after the target", 5, 2, QStringLiteral("r2")},
    };
    for (const Case& c : cases) {
        EventRecorder owner; // made first: the data source tells its listeners when it goes
        ClsRecordset source;
        ClsFields* a = source.Add(QStringLiteral("A"));
        source.setRows(6);
        // Row newRow is the unsaved new record; the others hold r1..r5 around it.
        qint32 n = 1;
        // The counter n advances only on ordinary rows. With newRow 2 the six rows hold r1, new,
        // r2, r3, r4, r5.
        for (qint32 row = 1; row <= 6; ++row)
            (void)a->SetValue(qv::Variant::fromString(row == c.newRow ? QStringLiteral("new") : QStringLiteral("r%1").arg(n++)), row);
        source.setAbsolutePosition(c.newRow);
        source.setEditStatus(Enum_EditStatus::E_AddNew);
        // This answer refuses the new record, which removes its row: six rows become five and the
        // edit status returns to E_Default.
        owner.updateAnswer = Enum_EditRecord::E_OtherErr;
        source.addListener(&owner);
        // While the new row exists, rows behind it stand one higher. With newRow 2 and target 5,
        // r5 is on row 6, so the move asks for 6 and must end on 5 after the removal. With newRow
        // 5 and target 2 nothing shifts.
        const qint32 target = c.target > c.newRow ? c.target + 1 : c.target;
        source.setAbsolutePosition(target);
        EXPECT_EQ(source.Rows(), 5) << c.name;
        EXPECT_EQ(a->GetValue().displayText(), c.landsOn) << c.name;
        EXPECT_EQ(source.EditStatus(), Enum_EditStatus::E_Default) << c.name;
        // RecordPointerChange occurs twice: first when the refused record is dropped inside the
        // move, then as the last event of the move itself.
        EXPECT_EQ(owner.take(), (QStringList{QStringLiteral("MoveRecordBefore"), QStringLiteral("UpdateRecordBefore"),
                                             QStringLiteral("UserUpdateRecord"), QStringLiteral("EditStatusChange"),
                                             QStringLiteral("SysUpdateRecordAfter"), QStringLiteral("UpdateRecordAfter"),
                                             QStringLiteral("RecordPointerChange"), QStringLiteral("RecordPointerChange2"),
                                             QStringLiteral("SysMoveRecordAfter"), QStringLiteral("MoveRecordAfter"),
                                             QStringLiteral("RecordPointerChange")}))
            << c.name;
    }
}

TEST_F(RowsTest, AMoveAfterARefusedChangeOfValuesLandsOnItsTarget)
{
    fill(5);
    rs.setEditStatus(Enum_EditStatus::E_Modify);
    // The same refusal on an existing row removes nothing. The count stays 5 and the target needs
    // no shift, so correcting it as for a new record would land on row 4.
    recorder.updateAnswer = Enum_EditRecord::E_OtherErr;
    rs.setAbsolutePosition(5);
    EXPECT_EQ(rs.AbsolutePosition(), 5);
    EXPECT_EQ(rs.Rows(), 5);
}

TEST_F(RowsTest, SelectionByClickShiftAndControl)
{
    fill(8);
    // Row 3 becomes the current row and so the anchor of the first Shift, which selects 3 to 7.
    rs.setAbsolutePosition(3);
    recorder.take();

    rs.SysSetMutliSelectRows(true, 7, Enum_SelectRow::Shift);
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("UpdateRecordBefore"), QStringLiteral("RecordPointerChange2"),
                                            QStringLiteral("ChangeSelectRows")}));
    EXPECT_EQ(rs.SelectState(), Enum_SelectState::S_Multi);
    QList<bool> selected;
    for (qint32 row = 1; row <= 8; ++row)
        selected << rs.GetSelectRow(row);
    EXPECT_EQ(selected, (QList<bool>{false, false, true, true, true, true, true, false}));

    // A second Shift extends from the same anchor.
    rs.SysSetMutliSelectRows(true, 1, Enum_SelectRow::Shift);
    // Rows 4 to 7 must be clear again: a Shift replaces the earlier range and does not add to it.
    selected.clear();
    for (qint32 row = 1; row <= 8; ++row)
        selected << rs.GetSelectRow(row);
    EXPECT_EQ(selected, (QList<bool>{true, true, true, false, false, false, false, false}));

    // Control adds a row and drops the anchor; the next Shift anchors at the current row.
    rs.SysSetMutliSelectRows(true, 6, Enum_SelectRow::Ctrl);
    EXPECT_TRUE(rs.GetSelectRow(6));
    EXPECT_TRUE(rs.GetSelectRow(2));
    // The range runs from 3 to 5, which shows that the current row is still 3 after the clicks on
    // 7, 1 and 6. The rows 1, 2 and 6 selected before are dropped.
    rs.SysSetMutliSelectRows(true, 5, Enum_SelectRow::Shift);
    selected.clear();
    for (qint32 row = 1; row <= 8; ++row)
        selected << rs.GetSelectRow(row);
    EXPECT_EQ(selected, (QList<bool>{false, false, true, true, true, false, false, false}));
    recorder.take();

    // A plain click in S_Multi announces the change once; in S_None it says nothing.
    rs.SysSetMutliSelectRows(true, 4, Enum_SelectRow::None);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("ChangeSelectRows")});
    EXPECT_EQ(rs.SelectState(), Enum_SelectState::S_None);
    EXPECT_TRUE(rs.GetSelectRow(4));
    EXPECT_FALSE(rs.GetSelectRow(3));
    rs.SysSetMutliSelectRows(true, 2, Enum_SelectRow::None);
    EXPECT_TRUE(recorder.take().isEmpty());
    // In S_None the current row is the selection even when no flag is set.
    EXPECT_TRUE(rs.GetSelectRow(0));
}

TEST_F(RowsTest, SelectionOperationsOnAllRows)
{
    fill(4);
    rs.SysSetMutliSelectRows(true, 2, Enum_SelectRow::Ctrl);
    recorder.take();
    // Only row 2 carries a flag, although row 1 is current, so the inversion selects 1, 3 and 4.
    EXPECT_FALSE(rs.InvertSelectRows());
    EXPECT_EQ(recorder.take(), (QStringList{QStringLiteral("UpdateRecordBefore"), QStringLiteral("RecordPointerChange2"),
                                            QStringLiteral("ChangeSelectRows")}));
    QList<bool> selected;
    for (qint32 row = 1; row <= 4; ++row)
        selected << rs.GetSelectRow(row);
    EXPECT_EQ(selected, (QList<bool>{true, false, true, true}));

    EXPECT_FALSE(rs.SelectAllRows());
    EXPECT_TRUE(rs.GetSelectRow(2));
    EXPECT_FALSE(rs.ClearSelectRows());
    // The recorder holds the events of both calls by now, so only the last one is compared.
    EXPECT_EQ(recorder.take().last(), QStringLiteral("ChangeSelectRows"));
    EXPECT_EQ(rs.SelectState(), Enum_SelectState::S_None);
    // Row 1 is current but asked for by its number, which reads its flag. Only row 0 counts as
    // selected in S_None without a flag.
    EXPECT_FALSE(rs.GetSelectRow(1));
}

TEST_F(RowsTest, SelectionWaitsForThePendingChange)
{
    fill(4);
    rs.setEditStatus(Enum_EditStatus::E_Modify);
    // E_Defeat leaves the change unsaved, and a selection may not go ahead over it.
    recorder.updateAnswer = Enum_EditRecord::E_Defeat;
    recorder.take();
    // Both calls return false although they select nothing; the unchanged state and the missing
    // ChangeSelectRows show that they stopped.
    EXPECT_FALSE(rs.SysSetMutliSelectRows(true, 3, Enum_SelectRow::Shift));
    EXPECT_FALSE(rs.SelectAllRows());
    EXPECT_EQ(rs.SelectState(), Enum_SelectState::S_None);
    EXPECT_FALSE(recorder.take().contains(QStringLiteral("ChangeSelectRows")));
}

TEST_F(RowsTest, SelectionOfARowOutsideTheStoreIsReportedAndChangesNothing)
{
    fill(3);
    rs.SysSetMutliSelectRows(true, 2, Enum_SelectRow::Ctrl);
    recorder.take();
    // The row is checked before anything is cleared. A plain click on a valid row would have ended
    // S_Multi, but here row 2 stays selected.
    EXPECT_TRUE(rs.SysSetMutliSelectRows(true, 9, Enum_SelectRow::None));
    EXPECT_EQ(shownBoxes(), QStringList{QStringLiteral("SysSetSelectRows|Error:9\nSubscript out of range")});
    EXPECT_TRUE(rs.GetSelectRow(2));
    EXPECT_EQ(rs.SelectState(), Enum_SelectState::S_Multi);
    EXPECT_TRUE(recorder.events.isEmpty());

    // The result is the flag itself and cannot carry an error, so a bad row gives false and a box
    // that names the row.
    EXPECT_FALSE(rs.GetSelectRow(4));
    EXPECT_EQ(shownBoxes().last(), QStringLiteral("GetSelectRow|Error:9\nSubscript out of range\r\n4"));
    // A key-state mask selects nothing.
    EXPECT_FALSE(rs.SysSetMutliSelectRows(true, 1, Enum_SelectRow(3)));
    // The call above returned false, meaning no error, so the flag has to be read to see that
    // nothing was selected.
    EXPECT_FALSE(rs.GetSelectRow(1));
}

TEST_F(RowsTest, EditFlagsAndTheLockOfTheWholeSource)
{
    fill(3);
    EXPECT_FALSE(rs.SetEdit(false, 2));
    EXPECT_FALSE(rs.GetEdit(2));
    rs.setAbsolutePosition(2);
    EXPECT_FALSE(rs.GetEdit(0));
    // Back to row 1, whose own flag is still true, so that the lock is the only thing that can
    // close it.
    rs.setAbsolutePosition(1);
    recorder.take();
    rs.setLocked(true);
    // Setting the value it already has raises nothing, so the two calls give one event.
    rs.setLocked(true);
    EXPECT_EQ(recorder.take(), QStringList{QStringLiteral("RecordPointerChange")});
    // The lock shows only when the current row is asked for as 0. Asked for as 1, the same row
    // still gives its own flag.
    EXPECT_FALSE(rs.GetEdit(0));
    EXPECT_TRUE(rs.GetEdit(1));
    // E_Query makes the current row editable in spite of the lock.
    rs.setEditStatus(Enum_EditStatus::E_Query);
    EXPECT_TRUE(rs.GetEdit(0));
}

TEST_F(RowsTest, ALockColumnGovernsTheEditFlags)
{
    fill(2);
    ClsFields* lock = rs.Add(QStringLiteral("LOCKED"));
    // The field becomes a lock column by this type. In the current row 1, the value 1 closes the
    // row and null opens it again.
    lock->FieldType = Enum_FieldType::F_Locked;
    (void)lock->SetValue(qv::Variant::fromLong(1), 1);
    EXPECT_FALSE(rs.GetEdit(0));
    (void)lock->SetValue(qv::Variant::null(), 1);
    EXPECT_TRUE(rs.GetEdit(0));

    boxes->clear();
    // With a lock column the call is refused, yet it returns false as after a success. The box and
    // the unchanged flag of row 2 show the refusal.
    EXPECT_FALSE(rs.SetEdit(false, 2));
    EXPECT_EQ(boxes->records().size(), 1);
    EXPECT_EQ(boxes->records().first().request.text, QStringLiteral("LOCKED是Edit(),不能用SetEdit直接更改Edit()"));
    EXPECT_TRUE(rs.GetEdit(2));
}

TEST_F(RowsTest, ListenersMayLeaveWhileAnEventIsRaised)
{
    fill(2);
    struct Leaver : ClsRecordsetListener {
        ClsRecordset* source = nullptr;
        int calls = 0;
        // The cancel argument is left alone, so the move runs on after this listener has gone.
        void MoveRecordBefore(bool&) override
        {
            ++calls;
            // Removes the listener from the list that is being notified, which raising an event
            // has to withstand.
            source->removeListener(this);
        }
    } leaver;
    leaver.source = &rs;
    rs.addListener(&leaver);
    rs.setAbsolutePosition(2);
    rs.setAbsolutePosition(1);
    EXPECT_EQ(leaver.calls, 1);
    // Two full moves are recorded, so the removal made no other listener miss an event.
    EXPECT_EQ(recorder.take().size(), 2 * kPlainMove.size());
}

} // namespace
} // namespace qv::datasource
