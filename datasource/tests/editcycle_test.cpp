// The edit cycle: a change (Modify) or a new row pending, settled by UpdateRecord with each answer
// of the owner, and what the store, the status and the events are afterwards.
#include "eventrecorder.h"

#include <functional>

namespace qv::datasource {
namespace {

using testing::DataSourceTest;
using testing::EventRecorder;
using qv::Variant;

// The events that close a settled save, in this order. The table of changes expects them after a
// refusal (E_OtherErr) too, since that also ends the edit.
const QStringList kSaved = {QStringLiteral("SysUpdateRecordAfter"), QStringLiteral("UpdateRecordAfter"),
                            QStringLiteral("RecordPointerChange"), QStringLiteral("RecordPointerChange2")};

// Three rows, Ann 10, Bob 20 and Cid 30, in a recordset with one listener that records events and
// plays the owner who saves. updateAnswer is what the owner replies to UserUpdateRecord; left
// empty, nobody replies.
class EditCycleTest : public DataSourceTest {
protected:
    EditCycleTest()
    {
        name = rs.Add(QStringLiteral("F_NAME"));
        name->FieldType = Enum_FieldType::F_Text;
        name->DefinedSize = 20;
        name->DisplayName = QStringLiteral("Name");
        amount = rs.Add(QStringLiteral("F_AMOUNT"));
        amount->FieldType = Enum_FieldType::F_Numeral;
        amount->NumType = Enum_NumType::N_Float;
        amount->DefinedSize = 8;
        amount->IsSum = true;
        amount->DisplayName = QStringLiteral("Amount");
        rs.setRows(3);
        {
            QuietAssignment quiet;
            const char* names[] = {"Ann", "Bob", "Cid"};
            // Rows count from 1 and the array from 0, hence row - 1. The amounts come to 10, 20
            // and 30, a total of 60 that the sum check builds on.
            for (qint32 row = 1; row <= 3; ++row) {
                (void)name->SetValue(Variant::fromString(QString::fromLatin1(names[row - 1])), row);
                (void)amount->SetValue(Variant::fromDouble(row * 10.0), row);
            }
        }
        // Added last, so that filling the rows leaves nothing in the recorded events.
        rs.addListener(&owner);
    }

    // Reads the column up to the present row count, so one comparison shows the values, their
    // order and whether a row was added or taken out. An empty value appears as "".
    QStringList names()
    {
        QStringList values;
        for (qint32 row = 1; row <= rs.Rows(); ++row)
            values << name->GetValue(row).displayText();
        return values;
    }

    // Adds a new row after the last one the way a host builds one in memory, and makes it pending.
    void pendNewRow(const char* value)
    {
        // The row must exist before a value can be put into it, and rs.Rows() then gives the
        // number of the new last row.
        rs.setRows(rs.Rows() + 1);
        {
            QuietAssignment quiet;
            (void)name->SetValue(Variant::fromString(QString::fromLatin1(value)), rs.Rows());
        }
        // The position moves before the status is set. UpdateRecord takes no row, so the pending
        // row must be the current one, and once E_AddNew is set a move of the position would
        // itself settle the row.
        rs.setAbsolutePosition(rs.Rows());
        rs.setEditStatus(Enum_EditStatus::E_AddNew);
    }

    ClsRecordset rs;
    ClsFields* name = nullptr;
    ClsFields* amount = nullptr;
    EventRecorder owner;
};

TEST_F(EditCycleTest, TheFirstChangeKeepsTheOldRowAndSetsModify)
{
    // Modify answers false when the change was taken and true when it was not, which is why
    // success is checked with ASSERT_FALSE throughout.
    ASSERT_FALSE(rs.Modify(QStringLiteral("F_NAME"), Variant::fromString(QStringLiteral("Anne")), 1));
    EXPECT_EQ(owner.take(), (QStringList{QStringLiteral("ModifyBefore F_NAME"), QStringLiteral("ValueChange 1 1"),
                                         QStringLiteral("EditStatusChange"), QStringLiteral("SysModifyAfter"),
                                         QStringLiteral("ModifyAfter")}));
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_EQ(rs.GetModifyValue(QStringLiteral("F_NAME")), Variant::fromString(QStringLiteral("Ann")));
    // The copy covers the whole row: field 2, F_AMOUNT, was not changed but its old value 10 is
    // there as well.
    EXPECT_EQ(rs.GetModifyValue(2), Variant::fromDouble(10));

    // A second change of the same row keeps the first copy.
    ASSERT_FALSE(rs.Modify(2, Variant::fromString(QStringLiteral("12.5")), 1));
    // The typed text is converted to the field's own type, and the sum follows without a save:
    // 12.5 + 20 + 30 = 62.5.
    EXPECT_EQ(amount->GetValue(1), Variant::fromDouble(12.5));
    EXPECT_EQ(amount->SumValue, Variant::fromDouble(62.5));
    // If the second change had made a new copy, this would be "Anne", and an undo could no longer
    // bring back Ann.
    EXPECT_EQ(rs.GetModifyValue(QStringLiteral("F_NAME")), Variant::fromString(QStringLiteral("Ann")));
}

TEST_F(EditCycleTest, SavingAChangeByTheOwnersAnswer)
{
    struct Case {
        const char* name;
        std::optional<Enum_EditRecord> answer; // no value: nobody handles UserUpdateRecord
        Enum_EditRecord result;
        Enum_EditStatus status;
        QStringList names;
        QStringList events;
    };
    const QStringList asked = {QStringLiteral("UpdateRecordBefore"), QStringLiteral("UserUpdateRecord")};
    // Three outcomes are possible. E_Succeed keeps the new value and ends the edit; E_OtherErr
    // puts the old row back and ends it too; E_Defeat leaves the change in place and still
    // pending, with no closing events. A reply outside the known outcomes, here 7, and no reply at
    // all both count as E_Defeat, so an unsaved change is not taken for a saved one.
    const Case cases[] = {
        {"saved", Enum_EditRecord::E_Succeed, Enum_EditRecord::E_Succeed, Enum_EditStatus::E_Default,
         {"Anne", "Bob", "Cid"}, asked + QStringList{QStringLiteral("EditStatusChange")} + kSaved},
        {"refused by the server", Enum_EditRecord::E_OtherErr, Enum_EditRecord::E_OtherErr, Enum_EditStatus::E_Default,
         {"Ann", "Bob", "Cid"}, asked + QStringList{QStringLiteral("EditStatusChange")} + kSaved},
        {"failed", Enum_EditRecord::E_Defeat, Enum_EditRecord::E_Defeat, Enum_EditStatus::E_Modify,
         {"Anne", "Bob", "Cid"}, asked},
        {"an answer that is no outcome", Enum_EditRecord(7), Enum_EditRecord::E_Defeat, Enum_EditStatus::E_Modify,
         {"Anne", "Bob", "Cid"}, asked},
        {"nobody saves it", std::nullopt, Enum_EditRecord::E_Defeat, Enum_EditStatus::E_Modify,
         {"Anne", "Bob", "Cid"}, {QStringLiteral("UpdateRecordBefore")}},
    };
    for (const Case& c : cases) {
        // Each case starts from the same three rows.
        (void)rs.CloseDataSource();
        // The member must point to the newly added field, because names() reads through it.
        // F_AMOUNT is not added again, so the amount pointer must not be used in the rest of this
        // test.
        name = rs.Add(QStringLiteral("F_NAME"));
        name->FieldType = Enum_FieldType::F_Text;
        rs.setRows(3);
        {
            QuietAssignment quiet;
            const char* values[] = {"Ann", "Bob", "Cid"};
            for (qint32 row = 1; row <= 3; ++row)
                (void)name->SetValue(Variant::fromString(QString::fromLatin1(values[row - 1])), row);
        }
        // Clears the reply of the previous case, so that it cannot play a part while the new
        // change is being made.
        owner.updateAnswer.reset();
        ASSERT_FALSE(rs.Modify(QStringLiteral("F_NAME"), Variant::fromString(QStringLiteral("Anne")), 1)) << c.name;
        // Throws away the events of the setup and of Modify; what take() gives below then comes
        // from UpdateRecord alone.
        owner.take();
        owner.updateAnswer = c.answer;
        EXPECT_EQ(rs.UpdateRecord(), c.result) << c.name;
        EXPECT_EQ(rs.EditStatus(), c.status) << c.name;
        EXPECT_EQ(names(), c.names) << c.name;
        EXPECT_EQ(owner.take(), c.events) << c.name;
    }
}

TEST_F(EditCycleTest, SavingANewRowByTheOwnersAnswer)
{
    struct Case {
        const char* name;
        std::optional<Enum_EditRecord> answer;
        Enum_EditRecord result;
        Enum_EditStatus status;
        QStringList names;
    };
    // The same outcomes as for a change, except that undoing a new row means removing it: after
    // E_OtherErr Dan is gone and three rows remain. After E_Defeat the status stays E_AddNew and
    // the row is kept.
    const Case cases[] = {
        {"saved", Enum_EditRecord::E_Succeed, Enum_EditRecord::E_Succeed, Enum_EditStatus::E_Default,
         {"Ann", "Bob", "Cid", "Dan"}},
        {"refused: the row is taken out", Enum_EditRecord::E_OtherErr, Enum_EditRecord::E_OtherErr,
         Enum_EditStatus::E_Default, {"Ann", "Bob", "Cid"}},
        {"failed: the row stays pending", Enum_EditRecord::E_Defeat, Enum_EditRecord::E_Defeat,
         Enum_EditStatus::E_AddNew, {"Ann", "Bob", "Cid", "Dan"}},
        {"nobody saves it", std::nullopt, Enum_EditRecord::E_Defeat, Enum_EditStatus::E_AddNew,
         {"Ann", "Bob", "Cid", "Dan"}},
    };
    for (const Case& c : cases) {
        // A failed case leaves its row pending. Setting the status back by hand drops that state
        // without asking the owner, and setRows(3) then cuts off the fourth row.
        rs.setEditStatus(Enum_EditStatus::E_Default);
        rs.setRows(3);
        pendNewRow("Dan");
        owner.updateAnswer = c.answer;
        EXPECT_EQ(rs.UpdateRecord(), c.result) << c.name;
        EXPECT_EQ(rs.EditStatus(), c.status) << c.name;
        EXPECT_EQ(names(), c.names) << c.name;
    }
}

TEST_F(EditCycleTest, AChangeThatMayNotBeSavedIsUndone)
{
    ASSERT_FALSE(rs.Modify(QStringLiteral("F_NAME"), Variant::fromString(QStringLiteral("Anne")), 1));
    // The lock comes after the change, because Modify is refused on a locked data source and
    // nothing would be pending.
    rs.setLocked(true);
    // The owner would agree to save, so the E_OtherErr below can come only from the lock. The
    // check of the events confirms that the owner was not asked.
    owner.updateAnswer = Enum_EditRecord::E_Succeed;
    owner.take();
    EXPECT_EQ(rs.UpdateRecord(), Enum_EditRecord::E_OtherErr);
    EXPECT_EQ(names(), (QStringList{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_FALSE(owner.take().contains(QStringLiteral("UserUpdateRecord")));

    // A new row on a locked data source is taken out again rather than kept unsaved.
    rs.setLocked(false);
    pendNewRow("Dan");
    rs.setLocked(true);
    EXPECT_EQ(rs.UpdateRecord(), Enum_EditRecord::E_OtherErr);
    EXPECT_EQ(names(), (QStringList{"Ann", "Bob", "Cid"}));
}

TEST_F(EditCycleTest, ARequiredFieldMustHoldAValue)
{
    name->EnableNull = false;
    // Blanks alone are stored as null in this field. Modify accepts that even though null is not
    // allowed, since the rule is applied when the record is saved.
    ASSERT_FALSE(rs.Modify(QStringLiteral("F_NAME"), Variant::fromString(QStringLiteral("   ")), 2));
    EXPECT_TRUE(name->GetValue(2).isNull());
    owner.updateAnswer = Enum_EditRecord::E_Succeed;
    owner.take();
    EXPECT_EQ(rs.UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(shownBoxes(), QStringList{QStringLiteral("Error|Error:94\n'Name' can not be null.")});
    // The check comes between the two events: UpdateRecordBefore is sent, but the owner does not
    // get UserUpdateRecord for a row that may not be saved. The edit stays pending so that the
    // value can be filled in.
    EXPECT_EQ(owner.take(), QStringList{QStringLiteral("UpdateRecordBefore")});
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Modify);
}

// An owner giving every new row its amount in NewRecordAfter, as controllers give their defaults.
class AmountDefault : public ClsRecordsetListener {
public:
    explicit AmountDefault(ClsFields& amount) : m_amount(amount) {}
    // Row 0 stands for the current row, which is the new one at this moment; startNewRow below
    // finds the 5 in row 2.
    void NewRecordAfter() override { (void)m_amount.SetValue(Variant::fromDouble(5), 0); }

private:
    ClsFields& m_amount;
};

TEST_F(EditCycleTest, ANewRowNobodyChangedGoesWithoutAWordWhenItIsLeftButIsRefusedWhenSaved)
{
    name->EnableNull = false;
    owner.updateAnswer = Enum_EditRecord::E_Succeed;
    AmountDefault defaults(*amount);
    rs.addListener(&defaults);
    // Ann, Bob, Cid with a new row at 2 (before Bob), its name empty and its amount the default.
    const auto startNewRow = [&] {
        rs.setEditStatus(Enum_EditStatus::E_Default);
        rs.setRows(3);
        {
            QuietAssignment quiet;
            const char* names[] = {"Ann", "Bob", "Cid"};
            for (qint32 row = 1; row <= 3; ++row)
                (void)name->SetValue(Variant::fromString(QString::fromLatin1(names[row - 1])), row);
        }
        (void)rs.ClearSelectRows();
        rs.setAbsolutePosition(2);
        // The new row goes in before the current one. With the position at 2, it becomes row 2,
        // Bob moves to 3 and Cid to 4.
        ASSERT_FALSE(rs.NewRecord());
        ASSERT_EQ(rs.Rows(), 4);
        ASSERT_EQ(amount->GetValue(2), Variant::fromDouble(5));
        // Forgets the boxes and events of the setup, so that the checks see what the leaving step
        // itself causes.
        boxes->clear();
        owner.take();
    };

    // Left for another row, a new row, a query, a change or a selection of another row (all aimed
    // at a row counted with the new one): the row goes, nothing is asked of the owner or shown, and
    // the step lands where it was aimed.
    struct Leave {
        const char* how;
        std::function<void()> leave;
        std::function<void()> check;
    };
    // The steps aim at row 4, which is Cid while the new row stands at 2. Once that row is gone
    // Cid is row 3, so the target has to move down by one: position 4 ends as 3, and the change
    // and the selection also land on Cid.
    const Leave leaves[] = {
        {"another row", [&] { rs.setAbsolutePosition(4); },
         [&] {
             EXPECT_EQ(names(), (QStringList{"Ann", "Bob", "Cid"}));
             EXPECT_EQ(rs.AbsolutePosition(), 3);
         }},
        {"a new row", [&] { EXPECT_FALSE(rs.NewRecord()); },
         [&] {
             // A single empty name shows that the first new row went before the second was put in;
             // otherwise there would be two.
             EXPECT_EQ(names(), (QStringList{"Ann", "", "Bob", "Cid"}));
             EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_AddNew);
         }},
        {"a query", [&] { EXPECT_FALSE(rs.NewQuery()); },
         [&] {
             EXPECT_EQ(rs.Rows(), 3);
             EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Query);
         }},
        {"a change of another row", [&] { EXPECT_FALSE(rs.Modify(QStringLiteral("F_NAME"), Variant::fromString(QStringLiteral("Cy")), 4)); },
         [&] {
             EXPECT_EQ(names(), (QStringList{"Ann", "Bob", "Cy"}));
             EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Modify);
         }},
        {"a selection", [&] { EXPECT_FALSE(rs.SysSetMutliSelectRows(true, 4, Enum_SelectRow::Ctrl)); },
         [&] {
             EXPECT_EQ(names(), (QStringList{"Ann", "Bob", "Cid"}));
             EXPECT_TRUE(rs.GetSelectRow(3));
         }},
    };
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.how);
        startNewRow();
        // The amount already holds the 5 from NewRecordAfter. Values given there belong to the new
        // row's start and do not count as a change.
        EXPECT_TRUE(rs.IsUntouchedNewRecord());
        l.leave();
        EXPECT_TRUE(shownBoxes().isEmpty()) << shownBoxes().join(u'\n').toStdString();
        EXPECT_FALSE(owner.take().contains(QStringLiteral("UserUpdateRecord")));
        l.check();
        // The query state is ended here, so that the next case does not begin in it.
        if (rs.EditStatus() == Enum_EditStatus::E_Query)
            (void)rs.CancelQuery();
    }

    // Whatever changed it since keeps the refusal: typing, a value the program filled in, or an
    // explicit save of the untouched row.
    struct Kept {
        const char* how;
        std::function<void()> change;
        std::function<Enum_EditRecord()> settle;
    };
    // Typing 5 over the default 5 still counts as a change, so comparing values would not be
    // enough to tell an untouched row. A value set by code after NewRecord counts too. In the last
    // case nothing is changed, but UpdateRecord asks for a save outright, and then the missing
    // name is reported.
    const Kept kept[] = {
        {"typed", [&] { ASSERT_FALSE(rs.Modify(QStringLiteral("F_AMOUNT"), Variant::fromString(QStringLiteral("7")))); },
         [&] { return rs.LeaveRecord(); }},
        {"typed back to the default",
         [&] { ASSERT_FALSE(rs.Modify(QStringLiteral("F_AMOUNT"), Variant::fromString(QStringLiteral("5")))); },
         [&] { return rs.LeaveRecord(); }},
        {"filled in", [&] { ASSERT_FALSE(amount->SetValue(Variant::fromDouble(8), 0)); }, [&] { return rs.LeaveRecord(); }},
        {"saved", [] {}, [&] { return rs.UpdateRecord(); }},
    };
    for (const Kept& k : kept) {
        SCOPED_TRACE(k.how);
        startNewRow();
        k.change();
        boxes->clear();
        EXPECT_EQ(k.settle(), Enum_EditRecord::E_Defeat);
        EXPECT_EQ(shownBoxes(), QStringList{QStringLiteral("Error|Error:94\n'Name' can not be null.")});
        // The row is still pending with all four rows present, so the user can complete it.
        // UndoRecord then removes it before the next case.
        EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_AddNew);
        EXPECT_EQ(rs.Rows(), 4);
        (void)rs.UndoRecord();
    }

    // A new row nobody changed that can be saved as it is, is saved when left.
    name->EnableNull = true;
    // With null allowed again, the untouched row breaks no rule. Leaving it therefore saves it
    // through the owner, and the row count stays at 4 instead of dropping to 3.
    startNewRow();
    rs.setAbsolutePosition(4);
    EXPECT_TRUE(owner.take().contains(QStringLiteral("UserUpdateRecord")));
    EXPECT_EQ(rs.Rows(), 4);
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    // The listener is local to this test while the recordset lives on in the fixture, so it must
    // be taken off before it is destroyed. The ASSERTs above sit inside lambdas, so a failure
    // there does not skip this line.
    rs.removeListener(&defaults);
}

TEST_F(EditCycleTest, AChangeToAnotherRowSettlesThePendingOneFirst)
{
    owner.updateAnswer = Enum_EditRecord::E_Succeed;
    ASSERT_FALSE(rs.Modify(QStringLiteral("F_NAME"), Variant::fromString(QStringLiteral("Anne")), 1));
    owner.take();
    ASSERT_FALSE(rs.Modify(QStringLiteral("F_NAME"), Variant::fromString(QStringLiteral("Bobby")), 2));
    const QStringList events = owner.take();
    ASSERT_GE(events.size(), 3);
    // The save of row 1 has to come before anything about row 2, so the first two events are
    // compared and the later ones left open.
    EXPECT_EQ(events.mid(0, 2), (QStringList{QStringLiteral("UpdateRecordBefore"), QStringLiteral("UserUpdateRecord")}));
    // The copy now belongs to row 2. It holds Bob, the value before this change, and no longer
    // Ann.
    EXPECT_EQ(rs.GetModifyValue(QStringLiteral("F_NAME")), Variant::fromString(QStringLiteral("Bob")));
    EXPECT_EQ(names(), (QStringList{"Anne", "Bobby", "Cid"}));

    // When the first change cannot be settled, the second is not taken.
    owner.updateAnswer = Enum_EditRecord::E_Defeat;
    // Row 2 is still pending when row 3 is to be changed. The owner's E_Defeat blocks that save,
    // so Modify answers true, Cid stays as he is, and Bobby is kept as the pending value.
    EXPECT_TRUE(rs.Modify(QStringLiteral("F_NAME"), Variant::fromString(QStringLiteral("Cy")), 3));
    EXPECT_EQ(names(), (QStringList{"Anne", "Bobby", "Cid"}));
}

TEST_F(EditCycleTest, RightsFlagsAndVetoes)
{
    struct Case {
        const char* name;
        std::function<void(ClsRecordset&, ClsFields*, EventRecorder&)> arrange;
        bool infoShown;
    };
    // The first four are rights, and the user is told with the same message for each. A veto comes
    // from the host, which may have its own reason to say no, so no box is shown.
    const Case cases[] = {
        {"no right to change", [](ClsRecordset& r, ClsFields*, EventRecorder&) { r.EditModify = false; }, true},
        {"read-only field", [](ClsRecordset&, ClsFields* f, EventRecorder&) { f->Edit = false; }, true},
        {"read-only row", [](ClsRecordset& r, ClsFields*, EventRecorder&) { (void)r.SetEdit(false, 1); }, true},
        {"locked data source", [](ClsRecordset& r, ClsFields*, EventRecorder&) { r.setLocked(true); }, true},
        {"vetoed by a host",
         [](ClsRecordset&, ClsFields*, EventRecorder& e) { e.cancel << QStringLiteral("ModifyBefore"); }, false},
    };
    for (const Case& c : cases) {
        EventRecorder host; // made first: the data source tells its listeners when it goes
        // A new data source for each case, since the flags set by arrange would otherwise add up
        // and hide which one caused the refusal.
        ClsRecordset source;
        ClsFields* field = source.Add(QStringLiteral("F_NAME"));
        source.setRows(2);
        source.addListener(&host);
        c.arrange(source, field, host);
        boxes->clear();
        EXPECT_TRUE(source.Modify(QStringLiteral("F_NAME"), Variant::fromString(QStringLiteral("x")))) << c.name;
        // The rows were created without values, so the field must still be missing: the refused
        // text has not been stored, not even as an empty value.
        EXPECT_TRUE(field->GetValue(1).isMissing()) << c.name;
        EXPECT_EQ(source.EditStatus(), Enum_EditStatus::E_Default) << c.name;
        EXPECT_EQ(shownBoxes(), c.infoShown ? QStringList{QStringLiteral("Information|You can not update the read only field.")}
                                            : QStringList{})
            << c.name;
    }
    // Nothing to change without rows.
    rs.setEditStatus(Enum_EditStatus::E_Nothing);
    boxes->clear();
    EXPECT_TRUE(rs.Modify(1, Variant::fromLong(1)));
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(EditCycleTest, AMainFlagMovesWithoutAPendingChange)
{
    ClsFields* primary = rs.Add(QStringLiteral("F_ISPRIMARY"));
    primary->FieldType = Enum_FieldType::F_Boolean;
    primary->IsMain = true;
    {
        QuietAssignment quiet;
        (void)primary->SetValue(Variant::fromInteger(1), 1);
    }
    owner.take();
    // Of the rows, one carries the main flag. The value passed is false, yet row 3 receives the 1
    // and row 1 is set to false: the call picks the row that becomes the main one.
    ASSERT_FALSE(rs.Modify(QStringLiteral("F_ISPRIMARY"), Variant::fromBoolean(false), 3));
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(primary->GetValue(1), Variant::fromBoolean(false));
    EXPECT_EQ(primary->GetValue(3), Variant::fromInteger(1));
    EXPECT_EQ(rs.GetIsMainRow(QStringLiteral("F_ISPRIMARY")).value(), 3);
    // MainFieldChange stands where an ordinary change has EditStatusChange. The status stays
    // E_Default, so there is no pending edit to save or undo.
    EXPECT_EQ(owner.take(), (QStringList{QStringLiteral("ModifyBefore F_ISPRIMARY"), QStringLiteral("ValueChange 3 3"),
                                         QStringLiteral("MainFieldChange F_ISPRIMARY"), QStringLiteral("SysModifyAfter"),
                                         QStringLiteral("ModifyAfter")}));
}

TEST_F(EditCycleTest, ARefusedValueIsNotTaken)
{
    // "ten" cannot be converted for a numeric field, so the change is refused at once and not at
    // the save. The old 10 stays, and the user gets an error box naming the field.
    ASSERT_TRUE(rs.Modify(QStringLiteral("F_AMOUNT"), Variant::fromString(QStringLiteral("ten")), 1));
    EXPECT_EQ(amount->GetValue(1), Variant::fromDouble(10));
    EXPECT_EQ(shownBoxes(), QStringList{QStringLiteral("Error|Error:13\n'Amount': \"ten\" is not a number.")});
}

} // namespace
// A row changed while it could be, then made read-only (the user's change right taken back): the
// save tells him so and keeps the change, which Cancel undoes; a locked data source still drops it.
TEST_F(EditCycleTest, AChangeToARowNoLongerEditableIsKeptAndReported)
{
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "row made read-only");
        EventRecorder host;
        ClsRecordset source;
        ClsFields* field = source.Add(QStringLiteral("F_NAME"));
        source.setRows(2);
        source.addListener(&host);
        ASSERT_FALSE(source.Modify(QStringLiteral("F_NAME"), Variant::fromString(QStringLiteral("www.example.com"))));
        // Either block is set after the change was taken, because Modify would be refused under
        // both.
        if (locked)
            source.setLocked(true);
        else
            (void)source.SetEdit(false, 1);
        boxes->clear();
        const Enum_EditRecord answer = source.UpdateRecord();
        if (locked) {
            // The lock undoes the change without a message: the field is missing again, as before
            // Modify.
            EXPECT_EQ(answer, Enum_EditRecord::E_OtherErr);
            EXPECT_TRUE(field->GetValue(1).isMissing());
            EXPECT_TRUE(shownBoxes().isEmpty());
            continue;
        }
        EXPECT_EQ(answer, Enum_EditRecord::E_Defeat);
        // The status must stay E_Modify, since the message sends the user to Cancel and UndoRecord
        // needs the pending edit with its old row.
        EXPECT_EQ(source.EditStatus(), Enum_EditStatus::E_Modify);
        EXPECT_EQ(field->GetValue(1).displayText(), QStringLiteral("www.example.com"));
        EXPECT_EQ(shownBoxes(),
                  QStringList{QStringLiteral("Information|You may not change this record any more. Your change is kept: "
                                             "undo it with Cancel.")});
        // Undoing works although the row is read-only, and false means success here as it does for
        // Modify. The value goes back to missing and the edit is over.
        EXPECT_FALSE(source.UndoRecord());
        EXPECT_TRUE(field->GetValue(1).isMissing());
        EXPECT_EQ(source.EditStatus(), Enum_EditStatus::E_Default);
    }
}

} // namespace qv::datasource
