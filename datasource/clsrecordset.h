// The data source: an in-memory store of rows that every list, record sheet, chart and calendar
// view shows and edits. An owner creates it, gives it its fields (ReadFieldsInformation or Add),
// fills its rows and hands it to every control bound to it; the owner and the controls call its
// operations, and it answers through the events of ClsRecordsetListener, which every registered
// party receives in the order the operations define.
//
// Around the rows (held by the fields, ClsFields) the data source keeps the current row, per-row
// selection and edit flags (bit arrays, so 100,000 rows cost a few kilobytes), one edit status for
// the whole store and the copies needed to undo a pending change. Moving the current row touches
// no row data.
//
// Conventions of the operations: a Boolean answer is False when the operation did its work or had
// nothing to do and True when it was refused or stopped by an error it has reported (through
// MdlProcess, with the data source's report state). The exceptions say so.
#pragma once

#include "clsfields.h"
#include "clsrecordsetlistener.h"
#include "datasourceenums.h"
#include "fieldkey.h"
#include "reportstate.h"

#include "recordset.h"
#include "result.h"
#include "variant.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace qv::db {
class Connection;
}

namespace qv::datasource {

class ClsRecordset {
public:
    ClsRecordset();
    ~ClsRecordset();
    ClsRecordset(const ClsRecordset&) = delete;
    ClsRecordset& operator=(const ClsRecordset&) = delete;

    // ---- plain properties, read and written by any holder; the data source validates none.
    Enum_UserMode UserOpenMode = Enum_UserMode::U_User; // where the rows come from
    std::shared_ptr<qv::db::Connection> SFConnection;   // the own connection (U_Auto)
    qv::Recordset SFRecordset;                          // the recordset the rows are copied from
    // Connection text of the own connection: "Data Source=<SQLite file>" (other keys are ignored);
    // the own connection is always opened read-only.
    QString ConnectString;
    QString TableName;                                  // source of the SELECT
    QString FieldsName;                                 // column list of the SELECT
    QString DefaultOrderBy;                             // order that always applies
    QString DefaultCondition;                           // condition that always applies
    QString SysCondition;                               // the condition last built from the criteria
    QString OrderByField1;                              // sort columns; the field definitions fill them
    QString OrderByField2;
    QString OrderByField3;
    Enum_Ascending OrderByAscending1 = Enum_Ascending::Ascending;
    Enum_Ascending OrderByAscending2 = Enum_Ascending::Ascending;
    Enum_Ascending OrderByAscending3 = Enum_Ascending::Ascending;
    // True while a report of this data source waits for the user (or after a holder set it).
    [[nodiscard]] bool SysErrState() const { return m_reportState.isSet(); }
    void setSysErrState(bool value) { m_reportState.set(value); }
    bool EditAddNew = true;                             // the owner's rights, checked by the record operations
    bool EditCopy = true;
    bool EditDelete = true;
    bool EditModify = true;
    QString Tag;                                        // free marker for the owner
    QString FieldsInforName;                            // name of the field-definition set

    // ---- the component interface, in its order.
    // Locks the whole data source; a change raises RecordPointerChange so that controls redisplay.
    [[nodiscard]] bool Locked() const { return m_locked; }
    // Whether Row (0: the current row) is made read-only by its own lock value (an approved
    // record's F_Locked column set).
    [[nodiscard]] bool RowLockSet(qint32 Row = 0) const;
    void setLocked(bool NewValue);
    [[nodiscard]] Enum_SelectState SelectState() const { return m_selectState; }
    [[nodiscard]] Enum_EditStatus EditStatus() const { return m_editStatus; }
    // Writes the status; EditStatusChange follows when it differs.
    void setEditStatus(Enum_EditStatus NewStatus) { SetEditStatus(NewStatus); }
    // The number of rows (0 before the first load).
    [[nodiscard]] qint32 Rows() const;
    // Sizes the flag arrays and every field's store for NewRows rows, keeping what remains, and
    // brings the current row into range. No event. A negative count is reported and ignored.
    void setRows(qint32 NewRows);
    // The current row, first brought into 1..Rows when there are rows (without an event).
    [[nodiscard]] qint32 AbsolutePosition();
    // The condition and the order of the last successful build; reading builds them again (and
    // reports criteria that cannot be read).
    [[nodiscard]] QString RecordsetCondition();
    [[nodiscard]] QString RecordsetOrderBy();
    // Moves the current row to R: MoveRecordBefore (Cancel), LeaveRecord, then SysMoveRecordAfter,
    // MoveRecordAfter, RecordPointerChange. Nothing when R is current or in query mode. R is the row
    // as counted before the pending change was settled.
    void setAbsolutePosition(qint32 R);
    // The ORDER BY body: DefaultOrderBy, then the sort columns ("F_ACCNAME Asc,F_CREATTIME Desc").
    bool GetOrderBy(QString& OrderBy);
    // The WHERE body: "(DefaultCondition) and (criteria)" when both exist, else the one there is.
    // Criteria that give no condition are reported (True).
    bool GetCondition(QString& Condition);
    // Fills the fields with rows: from the owner (U_User: DataSourceInitUser, the owner assigns
    // SFRecordset) or from the own connection (U_Auto). Ends with SysDataSourceInit,
    // DataSourceInit and RecordPointerChange. A fetch that brings no open recordset leaves no rows
    // (E_Nothing). A failed fetch asks Retry or Cancel; a value of the fetched rows that a field cannot
    // take is reported once with OK alone. Either way the answer is True and the rows stay as they were.
    bool InitDataSource();
    // Saves the pending change, then reads the rows again for the current criteria and order,
    // keeping the current row where it can (DataSourceRefreshUser, SysDataSourceRefresh,
    // DataSourceRefresh, RecordPointerChange).
    bool RefreshDataSource();

    // Adds a field at the end (keyed by Name, case not counted; unkeyed when Name is empty) and
    // answers it, or nullptr after a reported refusal (a name already used).
    ClsFields* Add(const QString& Name = QString());
    // The field of that name or position, or nullptr after a report.
    [[nodiscard]] ClsFields* Item(const FieldKey& Name);
    [[nodiscard]] qint32 Count() const { return qint32(m_fields.size()); }
    // Removes the fields and rows and resets the data source to a new one's state (U_Auto). The
    // owner's recordset is released, not closed. No events.
    bool CloseDataSource();
    bool Clear();
    bool Remove(const FieldKey& Name);
    // The fields in collection order.
    [[nodiscard]] QList<ClsFields*> NewEnum() const;

    bool MoveFirst();
    bool MovePrevious();
    bool MoveNext();
    bool MoveLast();
    // Sets the edit flag of Row (0: the current row); refused with a message when an F_Locked field
    // governs the flags.
    bool SetEdit(bool Value, qint32 Row = 0);
    // Selects rows: None replaces the selection, Shift selects from the anchor to Row, Ctrl toggles
    // Row. Any other option does nothing.
    bool SysSetMutliSelectRows(bool Value, qint32 Row = 0, Enum_SelectRow SelectOption = Enum_SelectRow::None);
    // Whether Row (0: the current row, which also needs the data source unlocked) may be changed.
    [[nodiscard]] bool GetEdit(qint32 Row = 0);
    // Whether Row is selected (0: the current row, always selected in S_None).
    [[nodiscard]] bool GetSelectRow(qint32 Row = 0);
    bool SelectAllRows();
    bool InvertSelectRows();
    bool ClearSelectRows();
    // Settles the pending change by asking the owner (UserUpdateRecord) and commits, keeps or undoes
    // it by the answer. A change that nobody can save (no owner handles UserUpdateRecord, or an
    // answer that is no outcome) stays pending and answers E_Defeat; one that may not be saved (the
    // data source is locked, the row is not editable) is undone and answers E_OtherErr.
    Enum_EditRecord UpdateRecord();
    // Settles the pending change because the current row is being left (another row, a new row, a
    // refresh, a query; the grid's save before its host goes elsewhere): a new row nobody changed
    // (IsUntouchedNewRecord) that UpdateRecord would refuse for an empty field that may not be empty
    // holds nothing to save and goes as UndoRecord takes it, without a word; anything else is settled
    // by UpdateRecord. Rows counted before it move with the row taken out.
    Enum_EditRecord LeaveRecord();
    // Whether the current row is a new row (E_AddNew) nobody changed since NewRecord added it: no
    // change taken by Modify, every field still holding what it held when NewRecord was done (its
    // defaults and what the owner's NewRecordAfter gave it). A row the owner filled in by SetValue
    // afterwards is changed.
    [[nodiscard]] bool IsUntouchedNewRecord();
    // The new row being made (called from NewRecordAfter) or the current new row holds what its
    // owner gave it and nobody may lose unasked (a file taken in, a document made for it): it is not
    // untouched, so Escape or leaving it never drops it silently; Undo still does.
    void KeepNewRecord();
    // Changes a cell (Row 0: the current row) under the rights and edit flags: ModifyBefore
    // (Cancel), FormatValue, SetValue, then SysModifyAfter and ModifyAfter. The first change of a
    // row keeps its old values (GetModifyValue) and sets E_Modify; a change to another row than the
    // pending one settles the pending change first. False: taken; True: not taken.
    bool Modify(const FieldKey& Field, const qv::Variant& Value, qint32 Row = 0);

    // Adds a record at the current row with the fields' defaults (and Value in FieldName, stored as
    // given), computed fields, sums and row numbers up to date, and leaves E_AddNew. The pending
    // change is saved first. True: refused (status or right) or failed after a report; False: done,
    // cancelled by NewRecordBefore or the pending change could not be saved.
    bool NewRecord(const QString& FieldName = QString(), const qv::Variant& Value = qv::Variant());
    // As NewRecord, the new row repeating the current row's fields whose Copy is set (E_Copy).
    // Nothing to copy answers False.
    bool CopyRecord();
    // Takes the current row out and leaves its deletion pending (its values in GetDeleteValue).
    // True: not allowed now (no event) or failed after a report.
    bool DeleteRecord();
    // Takes the pending change back one step; always False.
    bool UndoRecord();

    // Query by form. NewQuery saves every field's criteria and empties them, RefineQuery saves and
    // keeps them; both settle the pending change first and enter E_Query at row 1. ExecuteQuery
    // checks the criteria (True when they give no valid condition, after a report; the data source
    // stays in query status) and reads the rows again under them. CancelQuery puts the saved
    // criteria back and leaves query status; ClearQuery cancels and empties every field's criteria.
    bool NewQuery();
    bool RefineQuery();
    bool ExecuteQuery();
    bool CancelQuery();
    bool ClearQuery();

    // The first row whose value in the field is present and not 0; 0 when none. A field that does
    // not exist is the caller's error (after Item's report).
    [[nodiscard]] qv::Result<qint32> GetIsMainRow(const FieldKey& FieldName);
    // Loads the field set ViewName from the field-definition rows in AdoRecordset (the local
    // ViewFields table). OtherCondition narrows the rows further: terms "Column op value" joined by
    // "and" (op one of = <> < > <= >=, value a 'text' or a number). Rows are taken in the order of
    // their Ordinal column when the recordset has one. The recordset itself is not changed.
    bool ReadFieldsInformation(const qv::Recordset& AdoRecordset, const QString& ViewName,
                               const QString& OtherCondition = QString());
    // The field's value in the row last deleted / before the pending change; Empty when none.
    [[nodiscard]] qv::Variant GetDeleteValue(const FieldKey& FieldName);
    [[nodiscard]] qv::Variant GetModifyValue(const FieldKey& FieldName);
    // Raises UserEvent.
    void CallUserEvent();
    // The time (a day number) to the second: the clock's, or the one a SystemTime handler gives.
    [[nodiscard]] double GetSysTime();
    // Reads Value in the kind of the field, cuts it to the field's precision or size and checks its
    // limits (for Row, 0: the current row). False: Value holds the form to store. True: refused and
    // reported, Value unchanged.
    bool FormatValue(const FieldKey& Field, qv::Variant& Value, qint32 Row = 0);

    // ---- beyond the component interface
    // Registers a party for the events (the owner, a bound control); each is called once per event.
    void addListener(ClsRecordsetListener* listener);
    void removeListener(ClsRecordsetListener* listener);
    // The clock GetSysTime reads (local wall-clock time); tests inject a fixed one.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // The clock's reading (TODAY() of date criteria), without asking the owner.
    [[nodiscard]] QDateTime clockNow() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }
    // The field at a position (1..Count) without a report; nullptr outside.
    [[nodiscard]] ClsFields* fieldAt(qint32 position) const;
    // A copy of the report state, for reports that must not mark this data source as reporting.
    [[nodiscard]] ReportState reportStateCopy() const { return m_reportState; }
    // The SELECT text of the last successful build (what the own connection runs).
    [[nodiscard]] const QString& selectSql() const { return m_selectSQL; }

private:
    friend class ClsFields;

    // A change of the row numbering made while settling a change (rows put back or taken out), so
    // that a move started before it lands on the row it was aimed at.
    struct RowShift {
        qint32 row = 0;   // where a row was inserted or removed; 0 when nothing moved
        qint32 delta = 0; // +1 inserted, -1 removed
    };

    void SetEditStatus(Enum_EditStatus NewStatus);
    // True when the field definitions can be opened (every currency field names its sign column
    // among the fields, at most one lock column); shows why not otherwise, naming the field, and the
    // opening or refresh then reads nothing and answers True (failed).
    [[nodiscard]] bool Check_Field();
    // Builds and keeps the condition, the order and the SELECT text; True when the criteria failed.
    bool BuildSQL();
    [[nodiscard]] qv::Result<bool> OpenOwnRecordset();
    [[nodiscard]] bool IsRecordsetOpen() const { return SFRecordset.isOpen(); }
    [[nodiscard]] bool IsConnectionOpen() const { return SFConnection != nullptr; }
    bool SetFormattedValue(ClsFields* field, const qv::Variant& Value, qint32 Row);
    // FormatValue for a field already found.
    bool formatField(ClsFields* field, qv::Variant& Value, qint32 Row);
    bool firstChange(ClsFields* field, const qv::Variant& Value, qint32 Row, Enum_EditStatus statusBefore);
    // Opening and refreshing.
    enum class Reading { Open, Refresh };
    // Answers true when done, false when an error was cancelled by the user.
    bool fetchAndRead(Reading reading, bool& nothingOpened);
    [[nodiscard]] qv::Status readRows(const qv::Recordset& rows, Reading reading);
    // Runs a step of opening or refreshing until it succeeds or the user cancels (false).
    bool retrying(const std::function<qv::Status()>& step);
    // Every row of Recordset from its first, for the named columns, indexed [column][row]. Answers
    // whether all rows were read; NoCurrentRecord when there is no row, ItemNotFound for a column.
    qv::Result<bool> GetAllRows(const qv::Recordset& Recordset, const QStringList& Columns,
                                QList<QList<qv::Variant>>& RowsRead) const;
    qv::Result<bool> GetAllRows(const qv::Recordset& Recordset, const QList<int>& Columns,
                                QList<QList<qv::Variant>>& RowsRead) const;
    [[nodiscard]] QString GetQueryValue(const QString& FieldName) const;
    bool SetQueryValue(const QString& FieldName, const qv::Variant& Value);
    bool AfterValueChange(qint32 Row, qint32 Col);
    bool AfterSymbolChange(qint32 Row, qint32 Col);
    // Recomputes the computed fields whose expression names field Col, for Row; a field already on
    // the stack (being recomputed further out) is skipped.
    bool recomputeDependants(qint32 Row, qint32 Col, QStringList& stack);
    // Evaluates every computed field of Row and stores the results (quietly when the caller is).
    void computeRow(qint32 Row);
    [[nodiscard]] qv::Status SumColumn(qint32 Col);
    void NumberAutoCoding();
    [[nodiscard]] QString CheckMainRow();

    // Row work shared by saving, undo and delete.
    // Puts a row with exactly these values (by field position) back at row, as the current row.
    void putRowBack(const std::vector<qv::Variant>& values, qint32 row);
    // A blank row at the current position (the first row of an empty store), quietly.
    void insertBlankRow();
    void writeDefaults(qint32 row);
    // Clears the main-row flag of row when another row is already the main row.
    void keepOneMainRow(qint32 row);
    // Saves the criteria (emptying them when asked) and enters query status; false when the pending
    // change could not be settled.
    bool beginQuery(bool emptyCriteria);
    void takeCurrentRowOut();
    // A new or copied row that could not be completed goes again rather than stay as a row that
    // can be neither saved nor undone.
    void dropIncompleteRow();
    // The end of a new or copied row: the failure reported, or the row in status; the row's two
    // after events and the pointer change raised either way. True when work failed.
    bool finishAddedRow(const qv::Status& work, Enum_EditStatus status, void (ClsRecordsetListener::*sysAfter)(),
                        void (ClsRecordsetListener::*after)());
    [[nodiscard]] qv::Status recomputeColumns();
    // Whether a flag value is "off": missing or 0 (a text is read as a number; TypeMismatch otherwise).
    [[nodiscard]] qv::Result<bool> isOffValue(const qv::Variant& value) const;
    // The rows' edit flags of a load of count rows: editable where the lock field's stored value is
    // off (isOffValue, false where that fails), every row without a lock field.
    void markEditableRows(qint32 count);
    [[nodiscard]] ClsFields* lockField() const;
    [[nodiscard]] ClsFields* mainRowField() const;
    void clearPending();
    Enum_EditRecord undoRefused(Enum_EditStatus status);
    // The events after a save or its undo; last adds the second pointer change.
    void raiseUpdateAfter(bool last);
    // The first field that may not be empty and is empty in row; nullptr when none.
    [[nodiscard]] const ClsFields* missingRequiredField(qint32 row) const;
    // Row counted before the last settling, where that row is now (m_lastShift).
    [[nodiscard]] qint32 shiftedRow(qint32 row) const;
    Enum_EditRecord commitSaved(Enum_EditStatus status);

    [[nodiscard]] qv::Result<ClsFields*> findField(const qv::Variant& key) const;
    [[nodiscard]] qv::Status loadFieldDefinitions(const qv::Recordset& definitions, const QString& viewName,
                                                  const QString& otherCondition);
    [[nodiscard]] bool rowInRange(qint32 row) const;
    bool refuseMove(const char* source);
    [[nodiscard]] bool selectionFrozen() const { return m_editStatus == Enum_EditStatus::E_Query; }
    void report(const QString& source, const qv::ErrorInfo& error);

    template<class Call>
    void raise(Call&& call);

    std::vector<std::unique_ptr<ClsFields>> m_fields;
    QHash<QString, ClsFields*> m_fieldKeys; // case-folded Name -> field
    bool m_hasCollection = false;

    std::vector<bool> m_rowSelected; // element r: row r; element 0 is no row
    std::vector<bool> m_rowEditable;
    bool m_flagArraysExist = false;
    qint32 m_currentRow = 0;
    qint32 m_selectAnchor = 0;
    Enum_SelectState m_selectState = Enum_SelectState::S_None;

    Enum_EditStatus m_editStatus = Enum_EditStatus::E_Default;
    bool m_locked = false;
    std::vector<qv::Variant> m_modifyValues; // by field position, element 0 unused; empty: none
    qint32 m_modifyRow = 0;
    std::vector<qv::Variant> m_deleteValues;
    qint32 m_deleteRow = 0;
    RowShift m_lastShift;
    // What the new row held when NewRecord was done, by field position (element 0 unused), and
    // whether a change was taken on it since (IsUntouchedNewRecord).
    std::vector<qv::Variant> m_addedValues;
    bool m_addedChanged = false;
    bool m_addedKept = false; // KeepNewRecord during the NewRecord under way
    QStringList m_valueChangeStack;  // computed fields being recomputed after value changes, outermost first
    QStringList m_symbolChangeStack; // the same after symbol changes
    std::vector<QString> m_savedQueryValues; // by field position, element 0 unused
    bool m_hasSavedQueryValues = false;      // saved criteria exist (query status began by an operation)
    QString m_selectSQL;
    QString m_currentCondition;
    QString m_currentOrderBy;

    ReportState m_reportState;
    std::function<QDateTime()> m_clock;

    std::vector<ClsRecordsetListener*> m_listeners;
    int m_dispatchDepth = 0;
    bool m_listenersRemoved = false;
};

// The system time of the data source (GetSysTime) cut to what DateType shows: minutes, the date
// alone, or the time of day alone (on day zero).
[[nodiscard]] double GetFieldSysTime(ClsRecordset& DataSource, Enum_DateType DateType);

} // namespace qv::datasource
