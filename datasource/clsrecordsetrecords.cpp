// New, copied and deleted records and the undo of the pending change. A new or copied row exists
// only in the store until the owner saves it; a deleted row leaves the store at once and its values
// are kept until the deletion is saved or undone. The main-row flag belongs to the pending change:
// nothing re-marks a main row before the owner saved a deletion, undo puts back exactly the kept
// values, and a new or copied row never becomes a second main row.
#include "clsrecordset.h"

#include "clsrecordsetdispatch.h"
#include "datasourcetexts.h"
#include "mdlcompute.h"

#include "datevalue.h"

namespace qv::datasource {

namespace {

// A missing value counts as off, while a value that cannot be read as a number counts as on, just
// like a number other than 0.
bool isOn(const qv::Variant& value)
{
    if (value.isMissing())
        return false;
    const qv::Result<double> number = value.toDouble();
    return !number.ok() || number.value() != 0;
}
} // namespace

// Reads the system time once and cuts it down to the parts the date type holds: 14:35:50 becomes
// 14:35:00 without a date for D_HN, and midnight of that day for D_YMD. When a conversion fails,
// the uncut time is returned.
double GetFieldSysTime(ClsRecordset& DataSource, Enum_DateType DateType)
{
    const double now = DataSource.GetSysTime();
    const QDate date = qv::dates::toDate(now);
    const QTime time = qv::dates::toTime(now);
    if (!date.isValid() || !time.isValid())
        return now;
    switch (DateType) {
    case Enum_DateType::D_YMDHN:
        return qv::dates::fromDateTime(date, QTime(time.hour(), time.minute(), 0)).valueOr(now);
    case Enum_DateType::D_YMD:
        return qv::dates::fromDateTime(date, QTime(0, 0, 0)).valueOr(now);
    case Enum_DateType::D_HNS:
        return qv::dates::fromDateTime(QDate(), QTime(time.hour(), time.minute(), time.second())).valueOr(now);
    case Enum_DateType::D_HN:
        return qv::dates::fromDateTime(QDate(), QTime(time.hour(), time.minute(), 0)).valueOr(now);
    case Enum_DateType::D_YMDHNS:
        break;
    }
    return now;
}

// The new row takes the number of the current row and pushes that row and those below it down by
// one. With 5 rows and current row 3, the blank row is 3 and the former row 3 becomes 4;
// CopyRecord relies on this to find its source.
void ClsRecordset::insertBlankRow()
{
    const qint32 before = Rows();
    if (before == 0)
        m_currentRow = 1;
    // before + 1 is allowed and means appending after the last row.
    const qint32 p = std::clamp(m_currentRow, 1, before + 1);
    m_currentRow = p;
    for (const auto& field : m_fields) {
        // Inserting at p needs a store that reaches at least p - 1. A shorter store is grown to
        // the new row count instead, so all fields end up covering the new row.
        if (field->storeUpperBound() >= p - 1)
            field->insertStoredRow(p);
        else
            (void)field->SysResize_Value(before + 1);
        // A row made among others starts Null; the first row of an empty store starts Empty.
        if (before > 0)
            field->storeValue(p, qv::Variant::null());
    }
    // Element 0 must exist before the insert below, because begin() + p with p = 1 would otherwise
    // lie past the end.
    if (!m_flagArraysExist)
        m_rowEditable.assign(1, false);
    m_rowEditable.insert(m_rowEditable.begin() + p, true);
    // Drops the whole selection and also sets the row count, since Rows() is derived from this
    // size: 5 rows before give 7 elements, that is element 0 and rows 1 to 6.
    m_rowSelected.assign(size_t(before) + 2, false);
    m_flagArraysExist = true;
    const ClsFields* lock = lockField();
    // Without a lock field the row is editable; with one, only if its stored value reads as off. A
    // lock value that cannot be judged leaves the row closed.
    m_rowEditable[size_t(p)] = !lock || isOffValue(lock->storedValue(p)).valueOr(false);
}

// Results of SetValue are ignored, so a default that a field refuses does not stop the remaining
// fields from getting theirs.
void ClsRecordset::writeDefaults(qint32 row)
{
    for (qint32 position = 1; position <= Count(); ++position) {
        ClsFields* field = fieldAt(position);
        const qv::Variant& fallback = field->DefaultValue;
        switch (field->FieldType) {
        case Enum_FieldType::F_Boolean:
            (void)field->SetValue(qv::Variant::fromInteger(isOn(fallback) ? 1 : 0), row);
            break;
        // A default of type Date is written as it is. A text default, whatever it says, stands for
        // the current system time cut to the field's DateType; a default of another type writes
        // nothing.
        case Enum_FieldType::F_Date:
            if (fallback.type() == qv::VarType::Date)
                (void)field->SetValue(fallback, row);
            else if (fallback.isString())
                (void)field->SetValue(qv::Variant::fromDate(GetFieldSysTime(*this, field->DateType)), row);
            break;
        default:
            if (!fallback.isEmpty())
                (void)field->SetValue(fallback, row);
            break;
        }
    }
}

// Only the given row can lose its flag; the other rows are merely read. If row 2 is new and
// flagged while row 4 already is, row 2 gets 0; if no other row is flagged, row 2 keeps its flag.
void ClsRecordset::keepOneMainRow(qint32 row)
{
    ClsFields* field = mainRowField();
    if (!field || !isOn(field->storedValue(row)))
        return;
    for (qint32 other = 1; other <= Rows(); ++other) {
        if (other != row && isOn(field->storedValue(other))) {
            (void)field->SetValue(qv::Variant::fromInteger(0), row);
            return;
        }
    }
}

// True means the call was refused or the row could not be completed. False covers success, but
// also a cancel or an earlier change that did not settle, so it does not prove that a row was
// added.
bool ClsRecordset::NewRecord(const QString& FieldName, const qv::Variant& Value)
{
    if (m_editStatus == Enum_EditStatus::E_Nothing || m_editStatus == Enum_EditStatus::E_Query || !EditAddNew) {
        setQuietAssignment(false);
        return true;
    }
    // Only one change can be pending, so the earlier one must be settled before the insert
    // renumbers rows.
    if (LeaveRecord() != Enum_EditRecord::E_Succeed)
        return false;
    bool cancel = false;
    raise([&cancel](ClsRecordsetListener& l) { l.NewRecordBefore(cancel); });
    if (cancel)
        return false;

    // Cleared after NewRecordBefore, so only a KeepNewRecord call made from here until the after
    // events have ended counts for this row.
    m_addedKept = false;
    qv::Status work = qv::Status::success();
    {
        QuietAssignment quiet;
        insertBlankRow();
        const qint32 p = m_currentRow;
        writeDefaults(p);
        if (!FieldName.isEmpty()) {
            // The given value replaces the default. An unknown field name fails the work, and the
            // blank row is taken out again below.
            ClsFields* field = Item(FieldName);
            if (field)
                (void)field->SetValue(Value, p);
            else
                work = objectNotSet();
        }
        if (work.ok()) {
            // Runs after the caller's value is written, because that value may itself have set the
            // main-row flag.
            keepOneMainRow(p);
            computeRow(p);
            work = recomputeColumns();
        }
        if (work.ok()) {
            (void)CheckMainRow();
            m_rowSelected[size_t(p)] = true;
        } else {
            dropIncompleteRow();
        }
    }
    const bool failed = finishAddedRow(work, Enum_EditStatus::E_AddNew, &ClsRecordsetListener::SysNewRecordAfter,
                                       &ClsRecordsetListener::NewRecordAfter);
    // What the row holds now is what it was given; a change from here on is somebody's typing. A row
    // its owner gave something that must not go unasked (a file) counts as changed from the start.
    m_addedChanged = m_addedKept && m_editStatus == Enum_EditStatus::E_AddNew;
    m_addedKept = false;
    // Taken after the events, so values written by their handlers belong to the starting state.
    // IsUntouchedNewRecord compares against this copy and needs exactly Count() + 1 elements, with
    // element 0 unused.
    m_addedValues.assign(size_t(Count()) + 1, qv::Variant());
    if (m_editStatus == Enum_EditStatus::E_AddNew) {
        const qint32 row = AbsolutePosition();
        for (qint32 position = 1; position <= Count(); ++position)
            m_addedValues[size_t(position)] = fieldAt(position)->GetValue(row);
    }
    return failed;
}

// Makes LeaveRecord settle the row through UpdateRecord instead of dropping it as untouched. Both
// flags are needed: NewRecord overwrites m_addedChanged at its end and rebuilds it from
// m_addedKept.
void ClsRecordset::KeepNewRecord()
{
    m_addedKept = true;
    if (m_editStatus == Enum_EditStatus::E_AddNew)
        m_addedChanged = true;
}

// insertBlankRow cleared every selection flag, so the row that is current after the removal is
// selected again. If the store is empty again, the current row is 0 and nothing is marked, as
// element 0 is no row.
void ClsRecordset::dropIncompleteRow()
{
    takeCurrentRowOut();
    if (rowInRange(m_currentRow) && m_currentRow > 0)
        m_rowSelected[size_t(m_currentRow)] = true;
}

// The status is set before the events so that handlers already see the new state. On failure the
// status stays, but the events are raised all the same.
bool ClsRecordset::finishAddedRow(const qv::Status& work, Enum_EditStatus status, void (ClsRecordsetListener::*sysAfter)(),
                                  void (ClsRecordsetListener::*after)())
{
    if (!work.ok())
        report(dsText(101), work.error());
    else
        SetEditStatus(status);
    raise([sysAfter](ClsRecordsetListener& l) { (l.*sysAfter)(); });
    raise([after](ClsRecordsetListener& l) { (l.*after)(); });
    raise([](ClsRecordsetListener& l) { l.RecordPointerChange(); });
    return !work.ok();
}

bool ClsRecordset::CopyRecord()
{
    if (m_editStatus == Enum_EditStatus::E_Nothing || m_editStatus == Enum_EditStatus::E_Query || !EditCopy) {
        setQuietAssignment(false);
        return true;
    }
    if (Rows() == 0)
        return false;
    if (LeaveRecord() != Enum_EditRecord::E_Succeed)
        return false;
    bool cancel = false;
    raise([&cancel](ClsRecordsetListener& l) { l.CopyRecordBefore(cancel); });
    if (cancel)
        return false;

    qv::Status work = qv::Status::success();
    {
        QuietAssignment quiet;
        insertBlankRow();
        const qint32 p = m_currentRow;
        // The blank row pushed the source down: copying row 3 creates the copy at 3 and reads from
        // 4.
        const qint32 source = p + 1;
        writeDefaults(p);
        computeRow(p);
        for (qint32 position = 1; position <= Count(); ++position) {
            ClsFields* field = fieldAt(position);
            // Fields without Copy keep the default written above, as do fields whose store does
            // not reach the source row.
            if (field->Copy && source <= field->storeUpperBound())
                (void)field->SetValue(field->storedValue(source), p);
        }
        // Copying a main row copies its flag too; the source still has it, so the copy is set to
        // 0.
        keepOneMainRow(p);
        // The first pass saw only defaults; the copied values call for a second one.
        computeRow(p);
        work = recomputeColumns();
        if (work.ok())
            m_rowSelected[size_t(p)] = true;
        else
            dropIncompleteRow();
    }
    return finishAddedRow(work, Enum_EditStatus::E_Copy, &ClsRecordsetListener::SysCopyRecordAfter,
                          &ClsRecordsetListener::CopyRecordAfter);
}

bool ClsRecordset::DeleteRecord()
{
    using enum Enum_EditStatus;
    const Enum_EditStatus status = m_editStatus;
    // EditDelete guards existing rows. A new or copied row that is not saved yet may be removed
    // without it.
    const bool allowed = status != E_Query && status != E_Nothing
        && (EditDelete || status == E_AddNew || status == E_Copy);
    if (!allowed) {
        setQuietAssignment(false);
        return true;
    }
    if (Rows() == 0)
        return false;
    // m_deleteValues holds one row only, so the earlier deletion has to be saved before its values
    // are replaced.
    if (status == E_Delete || status == E_ModifyDelete) {
        if (UpdateRecord() != Enum_EditRecord::E_Succeed)
            return false;
    }
    bool cancel = false;
    raise([&cancel](ClsRecordsetListener& l) { l.DeleteRecordBefore(cancel); });
    if (cancel)
        return false;

    // AbsolutePosition also brings m_currentRow into range, which takeCurrentRowOut then uses
    // directly.
    const qint32 row = AbsolutePosition();
    std::vector<qv::Variant> kept(size_t(Count()) + 1);
    for (qint32 position = 1; position <= Count(); ++position)
        kept[size_t(position)] = fieldAt(position)->GetValue(row);
    // The kept values are copied, not moved, because the local set is needed to put the row back
    // if the recomputation fails.
    std::vector<qv::Variant> earlierValues = std::exchange(m_deleteValues, kept);
    const qint32 earlierRow = std::exchange(m_deleteRow, row);

    takeCurrentRowOut();
    // takeCurrentRowOut recomputes as well but discards the result; this call obtains the status
    // that decides whether the deletion stands.
    const qv::Status columns = recomputeColumns();
    if (!columns.ok()) {
        // The deletion did not happen: the row comes back as it was and the pending change stays.
        putRowBack(kept, row);
        m_deleteValues = std::move(earlierValues);
        m_deleteRow = earlierRow;
        report(dsText(101), columns.error());
        raise([](ClsRecordsetListener& l) { l.SysDeleteRecordAfter(); });
        raise([](ClsRecordsetListener& l) { l.DeleteRecordAfter(); });
        raise([](ClsRecordsetListener& l) { l.RecordPointerChange(); });
        return true;
    }

    Enum_EditStatus next = E_Delete;
    // Reads the member rather than the status taken at entry, since the save above may have
    // changed it: an E_ModifyDelete that was saved is E_Default by now and leads to E_Delete.
    switch (m_editStatus) {
    case E_Modify: next = E_ModifyDelete; break;
    case E_AddNew: next = E_AddNewDelete; break;
    case E_Copy: next = E_CopyDelete; break;
    default: next = E_Delete; break;
    }
    SetEditStatus(next);
    raise([](ClsRecordsetListener& l) { l.SysDeleteRecordAfter(); });
    raise([](ClsRecordsetListener& l) { l.DeleteRecordAfter(); });
    raise([](ClsRecordsetListener& l) { l.RecordPointerChange(); });
    return false;
}

// Goes back one stage per call. For a row changed and then deleted, the first undo returns it with
// its changed values and status E_Modify; the second writes the values from before the change.
bool ClsRecordset::UndoRecord()
{
    using enum Enum_EditStatus;
    const Enum_EditStatus status = m_editStatus;
    if (status == E_Default || status == E_Query || status == E_Nothing)
        return false;
    bool cancel = false;
    raise([&cancel](ClsRecordsetListener& l) { l.UndoRecordBefore(cancel); });
    if (cancel)
        return false;

    Enum_EditStatus next = E_Default;
    {
        QuietAssignment quiet;
        switch (status) {
        case E_Modify:
            if (m_modifyRow != 0 && m_modifyRow <= Rows()) {
                for (qint32 position = 1; position <= Count(); ++position) {
                    // A field position beyond the kept values has nothing to restore and keeps its
                    // value.
                    if (size_t(position) < m_modifyValues.size())
                        (void)fieldAt(position)->SetValue(m_modifyValues[size_t(position)], m_modifyRow);
                }
                for (qint32 col = 1; col <= Count(); ++col)
                    (void)SumColumn(col);
            }
            m_modifyValues.clear();
            m_modifyRow = 0;
            break;
        case E_Delete:
        case E_ModifyDelete:
        case E_AddNewDelete:
        case E_CopyDelete:
            if (m_deleteRow >= 1)
                putRowBack(m_deleteValues, m_deleteRow);
            m_deleteValues.clear();
            m_deleteRow = 0;
            next = status == E_ModifyDelete ? E_Modify
                : status == E_AddNewDelete  ? E_AddNew
                : status == E_CopyDelete    ? E_Copy
                                            : E_Default;
            break;
        case E_AddNew:
        case E_Copy:
            // Relies on the added row still being the current row. The removal is noted in
            // m_lastShift, from which a running move corrects its target.
            takeCurrentRowOut();
            break;
        default:
            break;
        }
    }
    SetEditStatus(next);
    raise([](ClsRecordsetListener& l) { l.SysUndoRecordAfter(); });
    raise([](ClsRecordsetListener& l) { l.UndoRecordAfter(); });
    raise([](ClsRecordsetListener& l) { l.RecordPointerChange(); });
    // Raised only when no change is left pending; after undoing the deletion of a changed, new or
    // copied row, that earlier change still is.
    if (next == E_Default)
        raise([](ClsRecordsetListener& l) { l.RecordPointerChange2(); });
    return false;
}

} // namespace qv::datasource
