// The events of a data source, received by its owner and by every control bound to it. Each party
// implements the events it needs (the others do nothing) and registers itself with
// ClsRecordset::addListener. Events are raised synchronously, in the order the operations define;
// a handler may call the data source again. Arguments passed by reference go to every listener in
// turn and are read back afterwards: a Cancel set True by any listener stops the operation.
// The number after each event is its dispatch identifier in the component interface; the members
// are declared in the interface's order.
#pragma once

#include "datasourceenums.h"

#include <QString>

namespace qv {
class Variant;
}

namespace qv::datasource {

class ClsRecordset;

class ClsRecordsetListener {
public:
    virtual ~ClsRecordsetListener() = default;

    // 49: GetSysTime asks for the time; a handler may put another clock's reading (a day number).
    virtual void SystemTime(double& SysTime) {}
    // 1: a stored value changed in row Row of the field whose Col is Col.
    virtual void ValueChange(qint32 Row, qint32 Col) {}
    // 2: a display symbol changed.
    virtual void SymbolChange(qint32 Row, qint32 Col) {}
    // 3: a criteria text was set.
    virtual void ValueQueryChange(const QString& FieldName) {}
    // 4: the current row is about to move.
    virtual void MoveRecordBefore(bool& Cancel) {}
    // 48: the current row moved (for the bound controls).
    virtual void SysMoveRecordAfter() {}
    // 5: after SysMoveRecordAfter (for the owner).
    virtual void MoveRecordAfter() {}
    // 6: the edit status changed.
    virtual void EditStatusChange() {}
    // 7: UpdateRecord is about to save.
    virtual void UpdateRecordBefore(bool& Cancel) {}
    // 8: the owner saves the pending change and answers its outcome (E_Succeed saved, E_OtherErr
    // refused by the server, E_Defeat failed). The data source tells whether any party overrides
    // this event: a change that no party saves is not taken as saved.
    virtual void UserUpdateRecord(Enum_EditRecord& Update_Succeed);
    // 36
    virtual void SysUpdateRecordAfter() {}
    // 9
    virtual void UpdateRecordAfter() {}
    // 10
    virtual void UndoRecordBefore(bool& Cancel) {}
    // 37
    virtual void SysUndoRecordAfter() {}
    // 11
    virtual void UndoRecordAfter() {}
    // 12
    virtual void NewRecordBefore(bool& Cancel) {}
    // 38
    virtual void SysNewRecordAfter() {}
    // 13
    virtual void NewRecordAfter() {}
    // 14
    virtual void CopyRecordBefore(bool& Cancel) {}
    // 39
    virtual void SysCopyRecordAfter() {}
    // 15
    virtual void CopyRecordAfter() {}
    // 16
    virtual void DeleteRecordBefore(bool& Cancel) {}
    // 40
    virtual void SysDeleteRecordAfter() {}
    // 17
    virtual void DeleteRecordAfter() {}
    // 18
    virtual void NewQueryBefore(bool& Cancel) {}
    // 41
    virtual void SysNewQueryAfter() {}
    // 19
    virtual void NewQueryAfter() {}
    // 20
    virtual void RefineQueryBefore(bool& Cancel) {}
    // 42
    virtual void SysRefineQueryAfter() {}
    // 21
    virtual void RefineQueryAfter() {}
    // 22: Modify is about to store Value in FieldName.
    virtual void ModifyBefore(const QString& FieldName, const qv::Variant& Value, bool& Cancel) {}
    // 43
    virtual void SysModifyAfter() {}
    // 23
    virtual void ModifyAfter() {}
    // 24
    virtual void ExecuteQueryBefore(bool& Cancel) {}
    // 44
    virtual void SysExecuteQueryAfter() {}
    // 25
    virtual void ExecuteQueryAfter() {}
    // 26
    virtual void CancelQueryBefore(bool& Cancel) {}
    // 45
    virtual void SysCancelQueryAfter() {}
    // 27
    virtual void CancelQueryAfter() {}
    // 28: the row selection changed.
    virtual void ChangeSelectRows() {}
    // 29: opening in owner mode; the owner supplies the rows for this condition and order.
    virtual void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) {}
    // 30: refreshing in owner mode.
    virtual void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) {}
    // 46
    virtual void SysDataSourceInit() {}
    // 31
    virtual void DataSourceInit() {}
    // 47
    virtual void SysDataSourceRefresh() {}
    // 32
    virtual void DataSourceRefresh() {}
    // 33: bound controls redisplay the current record.
    virtual void RecordPointerChange() {}
    // 50: the last event of UpdateRecord in most of its cases and of UndoRecord.
    virtual void RecordPointerChange2() {}
    // 34: the main row of the Boolean main field FieldName changed.
    virtual void MainFieldChange(const QString& FieldName) {}
    // 35: CallUserEvent.
    virtual void UserEvent() {}

    // Beyond the component interface: the data source is being destroyed, after its last other
    // event. A party that keeps a pointer to it drops it here; nothing may be called on it.
    virtual void dataSourceDestroyed(ClsRecordset* source) {}
};

namespace detail {
// How many parties left UserUpdateRecord unhandled (this thread): sets the count and answers the
// previous one, so that a dispatch can count its own parties and put the outer count back.
int exchangeUnhandledUserUpdateRecord(int count);
} // namespace detail

} // namespace qv::datasource
