// Changing one cell. The rights and edit flags are judged first, the hosts may veto, FormatValue
// reads the value in the field's kind, and the field stores it. The first change of a row keeps the
// row as it was (for the owner's update and for undo); a change aimed at another row than the one
// whose change is pending settles the pending change first, so no row is ever changed without
// being tracked.
#include "clsrecordset.h"

#include "clsrecordsetdispatch.h"
#include "datasourcetexts.h"
#include "mdlprocess.h"

namespace qv::datasource {

namespace {

bool isMainFlag(const ClsFields* field)
{
    return field->FieldType == Enum_FieldType::F_Boolean && field->IsMain;
}
} // namespace

bool ClsRecordset::SetFormattedValue(ClsFields* field, const qv::Variant& Value, qint32 Row)
{
    qv::Variant value = Value;
    if (formatField(field, value, Row))
        return true;
    if (isMainFlag(field)) {
        (void)field->SetValue(qv::Variant::fromInteger(1), Row);
        // The owner writes the main row at once, so an undo of the pending change of this row
        // must not take the flag back.
        const qint32 row = Row != 0 ? Row : AbsolutePosition();
        if (row == m_modifyRow && size_t(field->Col) < m_modifyValues.size() && field->Col > 0)
            m_modifyValues[size_t(field->Col)] = qv::Variant::fromInteger(1);
        const QString name = field->Name;
        raise([&name](ClsRecordsetListener& l) { l.MainFieldChange(name); });
        return false;
    }
    (void)field->SetValue(value, Row);
    return false;
}

bool ClsRecordset::firstChange(ClsFields* field, const qv::Variant& Value, qint32 Row, Enum_EditStatus statusBefore)
{
    // A change that is not taken leaves the status and the kept values as they were.
    std::vector<qv::Variant> keptBefore = m_modifyValues;
    const qint32 rowBefore = m_modifyRow;
    auto notTaken = [&]() {
        m_modifyValues = std::move(keptBefore);
        m_modifyRow = rowBefore;
        m_editStatus = statusBefore;
        return true;
    };
    m_modifyValues.assign(size_t(Count()) + 1, qv::Variant());
    for (qint32 position = 1; position <= Count(); ++position)
        m_modifyValues[size_t(position)] = fieldAt(position)->GetValue(Row);
    m_modifyRow = Row != 0 ? Row : AbsolutePosition();
    bool cancel = false;
    const QString name = field->Name;
    raise([&name, &Value, &cancel](ClsRecordsetListener& l) { l.ModifyBefore(name, Value, cancel); });
    if (cancel)
        return notTaken();
    if (SetFormattedValue(field, Value, Row))
        return notTaken();
    if (isMainFlag(field)) {
        // A main-row flag is written by the owner directly; it starts no pending change.
        m_modifyValues = std::move(keptBefore);
        m_modifyRow = rowBefore;
        m_editStatus = statusBefore;
    } else {
        SetEditStatus(Enum_EditStatus::E_Modify);
    }
    raise([](ClsRecordsetListener& l) { l.SysModifyAfter(); });
    raise([](ClsRecordsetListener& l) { l.ModifyAfter(); });
    return false;
}

bool ClsRecordset::Modify(const FieldKey& Field, const qv::Variant& Value, qint32 Row)
{
    using enum Enum_EditStatus;
    const Enum_EditStatus status = m_editStatus;
    if (status == E_Nothing)
        return true;
    ClsFields* field = Item(Field);
    if (!field) {
        report(QStringLiteral("Modify"), objectNotSet());
        return true;
    }

    const bool newRecord = status == E_AddNew || status == E_Copy;
    const bool leadsToModify = status == E_Default || status == E_Modify || status == E_Delete
        || status == E_ModifyDelete || status == E_AddNewDelete || status == E_CopyDelete;
    const bool refused = (newRecord && !EditAddNew) || (leadsToModify && !EditModify)
        || (status != E_Query && (!GetEdit(Row) || !field->Edit));
    if (refused) {
        MdlProcess::ShowInfoMessage(dsText(150), m_reportState);
        return true;
    }

    bool cancel = false;
    const QString name = field->Name;
    switch (status) {
    case E_Query:
        // An owner may refuse a query value (one its field cannot be searched by); owners that
        // never cancel see no change.
        raise([&name, &Value, &cancel](ClsRecordsetListener& l) { l.ModifyBefore(name, Value, cancel); });
        if (cancel)
            return true;
        (void)field->SetValue(Value, 0);
        raise([](ClsRecordsetListener& l) { l.SysModifyAfter(); });
        raise([](ClsRecordsetListener& l) { l.ModifyAfter(); });
        return false;
    case E_Modify:
    case E_AddNew:
    case E_Copy: {
        const qint32 row = Row != 0 ? Row : AbsolutePosition();
        const qint32 pendingRow = status == E_Modify ? m_modifyRow : AbsolutePosition();
        if (row != pendingRow) {
            // Another row: the pending change is settled before this one starts (a new row nobody
            // changed goes, and the rows after it move up).
            m_lastShift = RowShift();
            if (LeaveRecord() != Enum_EditRecord::E_Succeed)
                return true;
            return Modify(Field, Value, shiftedRow(Row));
        }
        raise([&name, &Value, &cancel](ClsRecordsetListener& l) { l.ModifyBefore(name, Value, cancel); });
        if (cancel)
            return true;
        if (SetFormattedValue(field, Value, Row))
            return true;
        if (status == E_AddNew)
            m_addedChanged = true;
        raise([](ClsRecordsetListener& l) { l.SysModifyAfter(); });
        raise([](ClsRecordsetListener& l) { l.ModifyAfter(); });
        return false;
    }
    case E_Default:
        return firstChange(field, Value, Row, E_Default);
    case E_Delete:
    case E_ModifyDelete:
        // The pending deletion is saved first; when it cannot be, the change is not taken.
        if (UpdateRecord() != Enum_EditRecord::E_Succeed)
            return true;
        return firstChange(field, Value, Row, m_editStatus);
    case E_AddNewDelete:
    case E_CopyDelete:
        // The deleted new row was never saved: it is dropped for the change of a saved row, unless
        // that change is not taken.
        m_editStatus = E_Default;
        return firstChange(field, Value, Row, status);
    case E_Nothing:
        break;
    }
    return false;
}

} // namespace qv::datasource
