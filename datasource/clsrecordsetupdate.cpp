// Settling the one pending change. The owner saves it (UserUpdateRecord) and answers; the store
// then commits the change, keeps it pending or undoes it. A change is never taken as saved unless
// a party saved it: with nobody handling UserUpdateRecord, or with an answer that is no outcome,
// the change stays pending (E_Defeat); a change that may not be saved at all (the data source is
// locked or the row is not editable) is undone like a refused one (E_OtherErr), so the store never
// shows unsaved rows as if they were saved.
#include "clsrecordset.h"

#include "clsrecordsetdispatch.h"
#include "datasourcelog.h"
#include "datasourcetexts.h"
#include "mdlprocess.h"

namespace qv::datasource {

namespace {
constexpr quint32 RequiredFieldMissing = 94;

bool asksOwner(Enum_EditStatus status)
{
    switch (status) {
    case Enum_EditStatus::E_Modify:
    case Enum_EditStatus::E_Delete:
    case Enum_EditStatus::E_AddNew:
    case Enum_EditStatus::E_Copy:
    case Enum_EditStatus::E_ModifyDelete:
        return true;
    default:
        return false;
    }
}
} // namespace

void ClsRecordset::clearPending()
{
    m_modifyValues.clear();
    m_modifyRow = 0;
    m_deleteValues.clear();
    m_deleteRow = 0;
}

Enum_EditRecord ClsRecordset::UpdateRecord()
{
    const Enum_EditStatus status = m_editStatus;
    if (status == Enum_EditStatus::E_Query || status == Enum_EditStatus::E_Nothing)
        return Enum_EditRecord::E_Succeed;

    bool cancel = false;
    raise([&cancel](ClsRecordsetListener& l) { l.UpdateRecordBefore(cancel); });
    if (cancel)
        return Enum_EditRecord::E_Defeat;

    const bool mayNotSave = m_locked
        || (!GetEdit(0) && Rows() != 0 && status != Enum_EditStatus::E_Delete
            && status != Enum_EditStatus::E_ModifyDelete);
    if (mayNotSave) {
        // A row that stopped being editable after it was changed (the user's rights were taken
        // back meanwhile): the change is kept for him to see and undo, and he is told why.
        const bool editTaken = !m_locked && status != Enum_EditStatus::E_Delete
            && status != Enum_EditStatus::E_ModifyDelete;
        if (editTaken && asksOwner(status)) {
            MdlProcess::ShowInfoMessage(dsText(151), m_reportState);
            return Enum_EditRecord::E_Defeat;
        }
        if (asksOwner(status))
            return undoRefused(status);
        SetEditStatus(Enum_EditStatus::E_Default);
        clearPending();
        raise([](ClsRecordsetListener& l) { l.RecordPointerChange2(); });
        return Enum_EditRecord::E_Succeed;
    }

    qint32 checkedRow = -1;
    if (status == Enum_EditStatus::E_Modify)
        checkedRow = m_modifyRow;
    else if (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy)
        checkedRow = AbsolutePosition();
    if (checkedRow >= 0) {
        if (const ClsFields* field = missingRequiredField(checkedRow)) {
            report(dsText(101), qv::ErrorInfo::make(RequiredFieldMissing, QLatin1Char('\'') + field->DisplayName
                                                                              + QLatin1Char('\'') + dsText(105)));
            return Enum_EditRecord::E_Defeat;
        }
    }

    Enum_EditRecord answer = Enum_EditRecord::E_Succeed;
    if (asksOwner(status)) {
        // A handler may settle another data source meanwhile: keep this dispatch's count apart.
        const int outer = detail::exchangeUnhandledUserUpdateRecord(0);
        const auto parties = std::count_if(m_listeners.begin(), m_listeners.end(),
                                           [](const ClsRecordsetListener* l) { return l != nullptr; });
        raise([&answer](ClsRecordsetListener& l) { l.UserUpdateRecord(answer); });
        const int unhandled = detail::exchangeUnhandledUserUpdateRecord(outer);
        if (unhandled >= parties) {
            qCWarning(lcDataSource) << "No party saves the pending change of the data source" << FieldsInforName
                                    << "; it stays pending";
            return Enum_EditRecord::E_Defeat;
        }
    }

    const Enum_EditStatus now = m_editStatus;
    switch (answer) {
    case Enum_EditRecord::E_Succeed: return commitSaved(now);
    case Enum_EditRecord::E_Defeat: return Enum_EditRecord::E_Defeat;
    case Enum_EditRecord::E_OtherErr: return undoRefused(now);
    }
    qCWarning(lcDataSource) << "The owner answered" << int(answer) << "to UserUpdateRecord; the change stays pending";
    return Enum_EditRecord::E_Defeat;
}

Enum_EditRecord ClsRecordset::LeaveRecord()
{
    if (IsUntouchedNewRecord() && missingRequiredField(AbsolutePosition()) != nullptr) {
        (void)UndoRecord();
        // An owner that refused the undo keeps the row: it is settled as any other change.
        if (m_editStatus == Enum_EditStatus::E_Default)
            return Enum_EditRecord::E_Succeed;
    }
    return UpdateRecord();
}

bool ClsRecordset::IsUntouchedNewRecord()
{
    if (m_editStatus != Enum_EditStatus::E_AddNew || m_addedChanged
        || m_addedValues.size() != size_t(Count()) + 1)
        return false;
    const qint32 row = AbsolutePosition();
    for (qint32 position = 1; position <= Count(); ++position) {
        if (qv::isChanged(m_addedValues[size_t(position)], fieldAt(position)->GetValue(row)))
            return false;
    }
    return true;
}

const ClsFields* ClsRecordset::missingRequiredField(qint32 row) const
{
    for (const auto& field : m_fields) {
        if (!field->EnableNull && field->GetValue(row).isMissing())
            return field.get();
    }
    return nullptr;
}

qint32 ClsRecordset::shiftedRow(qint32 row) const
{
    if (m_lastShift.delta < 0 && row > m_lastShift.row)
        return row - 1;
    if (m_lastShift.delta > 0 && row >= m_lastShift.row)
        return row + 1;
    return row;
}

void ClsRecordset::raiseUpdateAfter(bool last)
{
    raise([](ClsRecordsetListener& l) { l.SysUpdateRecordAfter(); });
    raise([](ClsRecordsetListener& l) { l.UpdateRecordAfter(); });
    raise([](ClsRecordsetListener& l) { l.RecordPointerChange(); });
    if (last)
        raise([](ClsRecordsetListener& l) { l.RecordPointerChange2(); });
}

Enum_EditRecord ClsRecordset::commitSaved(Enum_EditStatus status)
{
    switch (status) {
    case Enum_EditStatus::E_Default:
        raise([](ClsRecordsetListener& l) { l.RecordPointerChange2(); });
        break;
    case Enum_EditStatus::E_Modify:
        SetEditStatus(Enum_EditStatus::E_Default);
        clearPending();
        raiseUpdateAfter(true);
        break;
    case Enum_EditStatus::E_Delete:
    case Enum_EditStatus::E_ModifyDelete: {
        // Only now that the deletion is saved may another row become the main row.
        clearPending();
        QString mainField;
        {
            QuietAssignment quiet;
            mainField = Rows() > 0 ? CheckMainRow() : QString();
        }
        if (!mainField.isEmpty())
            raise([&mainField](ClsRecordsetListener& l) { l.MainFieldChange(mainField); });
        SetEditStatus(Enum_EditStatus::E_Default);
        raiseUpdateAfter(status == Enum_EditStatus::E_Delete);
        break;
    }
    case Enum_EditStatus::E_AddNew:
        if (Rows() == 1) {
            const QString mainField = CheckMainRow();
            if (!mainField.isEmpty())
                raise([&mainField](ClsRecordsetListener& l) { l.MainFieldChange(mainField); });
        }
        SetEditStatus(Enum_EditStatus::E_Default);
        clearPending();
        raiseUpdateAfter(true);
        break;
    case Enum_EditStatus::E_Copy:
        SetEditStatus(Enum_EditStatus::E_Default);
        clearPending();
        raiseUpdateAfter(true);
        break;
    case Enum_EditStatus::E_AddNewDelete:
    case Enum_EditStatus::E_CopyDelete:
        SetEditStatus(Enum_EditStatus::E_Default);
        clearPending();
        raise([](ClsRecordsetListener& l) { l.RecordPointerChange2(); });
        break;
    case Enum_EditStatus::E_Query:
    case Enum_EditStatus::E_Nothing:
        break;
    }
    return Enum_EditRecord::E_Succeed;
}

Enum_EditRecord ClsRecordset::undoRefused(Enum_EditStatus status)
{
    switch (status) {
    case Enum_EditStatus::E_Modify:
        if (m_modifyRow != 0 && m_modifyRow <= Rows()) {
            QuietAssignment quiet;
            for (qint32 position = 1; position <= Count(); ++position) {
                ClsFields* field = fieldAt(position);
                if (size_t(position) >= m_modifyValues.size())
                    continue;
                (void)field->SetValue(m_modifyValues[size_t(position)], m_modifyRow);
            }
            for (qint32 col = 1; col <= Count(); ++col)
                (void)SumColumn(col);
        }
        m_modifyValues.clear();
        m_modifyRow = 0;
        SetEditStatus(Enum_EditStatus::E_Default);
        raiseUpdateAfter(true);
        break;
    case Enum_EditStatus::E_Delete:
        if (m_deleteRow >= 1)
            putRowBack(m_deleteValues, m_deleteRow);
        SetEditStatus(Enum_EditStatus::E_Default);
        m_deleteValues.clear();
        m_deleteRow = 0;
        raiseUpdateAfter(true);
        break;
    case Enum_EditStatus::E_AddNew:
    case Enum_EditStatus::E_Copy:
        takeCurrentRowOut();
        SetEditStatus(Enum_EditStatus::E_Default);
        raiseUpdateAfter(true);
        break;
    case Enum_EditStatus::E_ModifyDelete:
        if (m_modifyRow >= 1)
            putRowBack(m_modifyValues, m_modifyRow);
        SetEditStatus(Enum_EditStatus::E_Default);
        clearPending();
        raiseUpdateAfter(false);
        break;
    default:
        // Nothing of this status is held in the store: there is nothing to undo.
        SetEditStatus(Enum_EditStatus::E_Default);
        clearPending();
        raise([](ClsRecordsetListener& l) { l.RecordPointerChange2(); });
        break;
    }
    return Enum_EditRecord::E_OtherErr;
}

void ClsRecordset::putRowBack(const std::vector<qv::Variant>& values, qint32 row)
{
    QuietAssignment quiet;
    const qint32 rows = Rows();
    const qint32 p = std::clamp(row, 1, rows + 1);
    for (const auto& field : m_fields) {
        if (field->storeUpperBound() >= p - 1)
            field->insertStoredRow(p);
        else
            (void)field->SysResize_Value(rows + 1);
    }
    if (!m_flagArraysExist)
        m_rowEditable.assign(1, false);
    m_rowEditable.insert(m_rowEditable.begin() + p, false);
    m_rowSelected.assign(size_t(rows) + 2, false);
    m_flagArraysExist = true;
    m_currentRow = p;

    // Every kept value comes back as it was, the main-row flag included: the row returns to the
    // state the owner's database still holds.
    for (qint32 position = 1; position <= Count(); ++position) {
        const qv::Variant value = size_t(position) < values.size() ? values[size_t(position)] : qv::Variant();
        (void)fieldAt(position)->SetValue(value, p);
    }
    const ClsFields* lock = lockField();
    m_rowEditable[size_t(p)] = !lock || isOffValue(lock->storedValue(p)).valueOr(false);
    (void)recomputeColumns();
    m_lastShift = RowShift{p, +1};
}

void ClsRecordset::takeCurrentRowOut()
{
    const qint32 p = m_currentRow;
    const qint32 rows = Rows();
    if (p < 1 || p > rows)
        return;
    QuietAssignment quiet;
    for (const auto& field : m_fields) {
        if (field->storeUpperBound() >= p)
            field->removeStoredRow(p);
        else
            (void)field->SysResize_Value(rows - 1);
    }
    m_rowEditable.erase(m_rowEditable.begin() + p);
    m_rowSelected.erase(m_rowSelected.begin() + p);
    if (m_currentRow > Rows())
        m_currentRow = Rows();
    if (Rows() == 0)
        m_selectState = Enum_SelectState::S_None;
    (void)recomputeColumns();
    m_lastShift = RowShift{p, -1};
}

} // namespace qv::datasource
