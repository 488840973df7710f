// Test helpers: a party that records every event of a data source as a short text ("ValueChange 2 1")
// and answers the by-reference arguments as the test tells it, and a fixture that installs a
// recording message-box port and the English texts, so that no test waits on a window.
#pragma once

#include "clsrecordset.h"
#include "clsrecordsetlistener.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace qv::datasource::testing {

// Each override appends its text to the one `events` list, so a test that compares the list checks
// the order across all kinds of event, not only which ones came. Vetoes are keyed by the plain
// event name in `cancel`. The hooks run after their event is recorded, so whatever they trigger in
// the data source lands behind it in the list.
class EventRecorder : public ClsRecordsetListener {
public:
    // One entry per event: the name alone, or the name and its arguments separated by blanks.
    // Entries pile up until take() empties the list.
    QStringList events;
    // Answers of the by-reference arguments.
    QStringList cancel;                               // Before events that set Cancel ("MoveRecordBefore")
    std::optional<Enum_EditRecord> updateAnswer;      // no value: UserUpdateRecord is not handled
    std::optional<double> systemTime;                 // a time put into SystemTime
    std::function<void()> onUserUpdateRecord;         // run inside UserUpdateRecord
    // The owner's fetch, run inside DataSourceInitUser and DataSourceRefreshUser.
    std::function<void(const QString& condition, const QString& order)> onFetch;

    // Hands over what was recorded and leaves the list empty, so each call returns just the events
    // since the one before. Tests use it to drop the events of their own setup as well.
    QStringList take() { return std::exchange(events, {}); }

    void SystemTime(double& SysTime) override
    {
        // The request is recorded even when no time is set; in that case SysTime keeps the value
        // the caller put in.
        events << QStringLiteral("SystemTime");
        if (systemTime)
            SysTime = *systemTime;
    }
    // Row comes first, then column: "ValueChange 2 1" is row 2, column 1.
    void ValueChange(qint32 Row, qint32 Col) override { events << QStringLiteral("ValueChange %1 %2").arg(Row).arg(Col); }
    void SymbolChange(qint32 Row, qint32 Col) override { events << QStringLiteral("SymbolChange %1 %2").arg(Row).arg(Col); }
    void ValueQueryChange(const QString& FieldName) override { events << QStringLiteral("ValueQueryChange ") + FieldName; }
    // The Before events without further arguments share before(), so the recorded text and the key
    // looked up in `cancel` are the same string.
    void MoveRecordBefore(bool& Cancel) override { before(QStringLiteral("MoveRecordBefore"), Cancel); }
    void SysMoveRecordAfter() override { events << QStringLiteral("SysMoveRecordAfter"); }
    void MoveRecordAfter() override { events << QStringLiteral("MoveRecordAfter"); }
    void EditStatusChange() override { events << QStringLiteral("EditStatusChange"); }
    void UpdateRecordBefore(bool& Cancel) override { before(QStringLiteral("UpdateRecordBefore"), Cancel); }
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override
    {
        // Without an answer the base class handles the event and nothing is recorded: a test that
        // expects "UserUpdateRecord" in the list has to set updateAnswer first. The hook is
        // skipped too.
        if (!updateAnswer) {
            ClsRecordsetListener::UserUpdateRecord(Update_Succeed);
            return;
        }
        events << QStringLiteral("UserUpdateRecord");
        // The hook runs before the answer is written. It may therefore still change updateAnswer,
        // but must not reset it to no value, because it is dereferenced right after.
        if (onUserUpdateRecord)
            onUserUpdateRecord();
        Update_Succeed = *updateAnswer;
    }
    void SysUpdateRecordAfter() override { events << QStringLiteral("SysUpdateRecordAfter"); }
    void UpdateRecordAfter() override { events << QStringLiteral("UpdateRecordAfter"); }
    void ChangeSelectRows() override { events << QStringLiteral("ChangeSelectRows"); }
    void RecordPointerChange() override { events << QStringLiteral("RecordPointerChange"); }
    void RecordPointerChange2() override { events << QStringLiteral("RecordPointerChange2"); }
    void ModifyBefore(const QString& FieldName, const qv::Variant& Value, bool& Cancel) override
    {
        // The recorded text carries the field name, so before() does not fit here: "ModifyBefore
        // AMOUNT" is recorded, while `cancel` has to hold the bare "ModifyBefore", which vetoes
        // the change of every field. The new value is not recorded.
        events << QStringLiteral("ModifyBefore ") + FieldName;
        if (cancel.contains(QStringLiteral("ModifyBefore")))
            Cancel = true;
    }
    void UndoRecordBefore(bool& Cancel) override { before(QStringLiteral("UndoRecordBefore"), Cancel); }
    void SysUndoRecordAfter() override { events << QStringLiteral("SysUndoRecordAfter"); }
    void UndoRecordAfter() override { events << QStringLiteral("UndoRecordAfter"); }
    void NewRecordBefore(bool& Cancel) override { before(QStringLiteral("NewRecordBefore"), Cancel); }
    void SysNewRecordAfter() override { events << QStringLiteral("SysNewRecordAfter"); }
    void NewRecordAfter() override { events << QStringLiteral("NewRecordAfter"); }
    void CopyRecordBefore(bool& Cancel) override { before(QStringLiteral("CopyRecordBefore"), Cancel); }
    void SysCopyRecordAfter() override { events << QStringLiteral("SysCopyRecordAfter"); }
    void CopyRecordAfter() override { events << QStringLiteral("CopyRecordAfter"); }
    void DeleteRecordBefore(bool& Cancel) override { before(QStringLiteral("DeleteRecordBefore"), Cancel); }
    void SysDeleteRecordAfter() override { events << QStringLiteral("SysDeleteRecordAfter"); }
    void DeleteRecordAfter() override { events << QStringLiteral("DeleteRecordAfter"); }
    void NewQueryBefore(bool& Cancel) override { before(QStringLiteral("NewQueryBefore"), Cancel); }
    void SysNewQueryAfter() override { events << QStringLiteral("SysNewQueryAfter"); }
    void NewQueryAfter() override { events << QStringLiteral("NewQueryAfter"); }
    void RefineQueryBefore(bool& Cancel) override { before(QStringLiteral("RefineQueryBefore"), Cancel); }
    void SysRefineQueryAfter() override { events << QStringLiteral("SysRefineQueryAfter"); }
    void RefineQueryAfter() override { events << QStringLiteral("RefineQueryAfter"); }
    void ExecuteQueryBefore(bool& Cancel) override { before(QStringLiteral("ExecuteQueryBefore"), Cancel); }
    void SysExecuteQueryAfter() override { events << QStringLiteral("SysExecuteQueryAfter"); }
    void ExecuteQueryAfter() override { events << QStringLiteral("ExecuteQueryAfter"); }
    void CancelQueryBefore(bool& Cancel) override { before(QStringLiteral("CancelQueryBefore"), Cancel); }
    void SysCancelQueryAfter() override { events << QStringLiteral("SysCancelQueryAfter"); }
    void CancelQueryAfter() override { events << QStringLiteral("CancelQueryAfter"); }
    void SysModifyAfter() override { events << QStringLiteral("SysModifyAfter"); }
    void ModifyAfter() override { events << QStringLiteral("ModifyAfter"); }
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override
    {
        // Recorded ahead of the fetch, so events raised by the fetch follow this entry. Condition
        // and order go to the hook alone; a test that wants to check them has to do so there.
        events << QStringLiteral("DataSourceInitUser");
        // Calling an empty std::function throws std::bad_function_call, so a recorder without a
        // fetch has to skip the call.
        if (onFetch)
            onFetch(OutCondition, OutOrderBy);
    }
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override
    {
        // Shares onFetch with DataSourceInitUser; the hook is not told which of the two called it,
        // only the recorded name tells them apart.
        events << QStringLiteral("DataSourceRefreshUser");
        if (onFetch)
            onFetch(OutCondition, OutOrderBy);
    }
    void SysDataSourceInit() override { events << QStringLiteral("SysDataSourceInit"); }
    void DataSourceInit() override { events << QStringLiteral("DataSourceInit"); }
    void SysDataSourceRefresh() override { events << QStringLiteral("SysDataSourceRefresh"); }
    void DataSourceRefresh() override { events << QStringLiteral("DataSourceRefresh"); }
    void MainFieldChange(const QString& FieldName) override { events << QStringLiteral("MainFieldChange ") + FieldName; }
    void UserEvent() override { events << QStringLiteral("UserEvent"); }

private:
    // The name is recorded whether or not the step is vetoed. `cancel` is matched by whole,
    // case-sensitive entries. Cancel is only ever raised, never lowered, so a veto that is already
    // set when the event arrives survives this listener.
    void before(const QString& name, bool& Cancel)
    {
        events << name;
        if (cancel.contains(name))
            Cancel = true;
    }
};

// English texts, the C locale and a recording message-box port for every test of the fixture.
class DataSourceTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so `boxes` already exists when it
    // is handed to the scope. Declaring it below m_scopedPort would pass on a pointer that is not
    // yet constructed.
    DataSourceTest() : m_scopedPort(boxes)
    {
        qv::text::setLanguageOverride(qv::text::Language::English);
        // The default locale is process-wide and the destructor does not put it back. Setting it
        // here for each test also undoes what an earlier test chose, such as the German locale of
        // NumbersInTheUsersLocale.
        QLocale::setDefault(QLocale::c());
    }
    // Lifts the override, so a language chosen inside a test ends with that test.
    ~DataSourceTest() override { qv::text::setLanguageOverride(std::nullopt); }

    // The texts of the boxes shown so far, "caption|text".
    QStringList shownBoxes() const
    {
        // Title and text are joined by a bar, for example "Item|Error:94\nInvalid use of Null", in
        // the order the boxes were shown. One comparison thus checks number, wording, order and
        // count.
        QStringList shown;
        for (const auto& record : boxes->records())
            shown << record.request.title + QLatin1Char('|') + record.request.text;
        return shown;
    }

    // Shared with the installed scope, so a test can queue answers and read records while the port
    // is in use. As it is declared before m_scopedPort it is also destroyed after it.
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();

private:
    qv::ui::ScopedMessageBoxPort m_scopedPort;
};

} // namespace qv::datasource::testing
