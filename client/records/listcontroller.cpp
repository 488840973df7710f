/*
 * Opens a controller's single list by scope and saves its current row in a transaction. State
 * holds the scope whose definitions were read, and it decides whether an opening only leaves query
 * mode, reads rows or prepares the list anew. The listener added by declareList brings typed
 * values and save requests from the data source back to the controller. It must be declared before
 * it is opened, and leaveList takes the listener off again.
 */
#include "listcontroller.h"

#include "clsrecordsetlistener.h"

#include <QObject>

#include <exception>

namespace qv::records {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

// A typed value passes the field's own check, then the controller's; an update is the
// controller's save.
class ListController::ListEvents : public datasource::ClsRecordsetListener {
public:
    explicit ListEvents(ListController& owner) : m_owner(owner) {}
    void ModifyBefore(const QString& field, const Variant& value, bool& cancel) override
    {
        // The controller's own check sees the converted value in checked, and runs only when the
        // field's check accepted the input.
        Variant checked;
        if (takesTyped(m_owner.mainSource(), field, value, checked, cancel))
            m_owner.checkTyped(field, checked, cancel);
    }
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.saveList()); }

private:
    ListController& m_owner;
};

ListController::ListController() : m_listEvents(std::make_unique<ListEvents>(*this)) {}

ListController::~ListController() = default;

void ListController::declareList(Declaration declaration)
{
    declare(std::move(declaration));
    mainSource().addListener(m_listEvents.get());
}

void ListController::leaveList()
{
    // Closing comes first, so events raised by it still reach the controller.
    MyCloseRecordset();
    mainSource().removeListener(m_listEvents.get());
}

qint16 ListController::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        ClsRecordset& ds = mainSource();
        const qint32 asked = scope.value_or(0);
        // No scope, or scope 0, on an open list means keep it: no rows are read again.
        if (asked == 0 && State != 0) {
            // The list stays open: only leave query mode, with the rows and the position kept.
            if (ds.EditStatus() == Enum_EditStatus::E_Query)
                (void)ds.CancelQuery();
            return 0;
        }
        const QList<Scope>& all = scopes();
        if (all.isEmpty())
            return -1;
        // With State 0 and no scope given, the first declared scope is opened.
        const Scope* s = scopeOf(asked == 0 ? all.first().code : asked);
        // One list: every scope asked for is that list.
        if (!s && all.size() == 1)
            s = &all.first();
        if (!s)
            return -1;
        // Asking for the scope already open skips the definitions and only reads the rows again.
        if (s->code != State) {
            if (prepare(ds, s->fields))
                return -1;
            // Set only after prepare succeeded (it answers nonzero on failure), so a failed
            // preparation is tried again at the next opening.
            State = s->code;
            if (s->startingQuery && initScreenQuery(ds) != 0)
                return -1;
        }
        readRowsAndLand(ds, declared().keyField);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ListController::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    // Without a field table nothing opens. The cast gives null for a controller that is not also a
    // QObject.
    if (const fieldevents::FieldEvents* fields = fieldTable())
        fieldButton(*fields, mainSource(), fieldName, rect, form, dynamic_cast<QObject*>(this));
}

void ListController::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                                bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)mode;
    if (const fieldevents::FieldEvents* fields = fieldTable())
        fieldText(*fields, mainSource(), fieldName, textValue, rect, form, dynamic_cast<QObject*>(this), cancel, user, frm);
}

qint32 ListController::saveListRow(const QString& source, const RowTable& table, QString& stored, bool& adding)
{
    return saveListRow(source, table, stored, adding, ListSave{});
}

qint32 ListController::saveListRow(const QString& source, const RowTable& table, QString& stored, bool& adding,
                                   const ListSave& steps)
{
    auto save = SaveTransaction::open(source);
    if (!save)
        return Failed;
    ClsRecordset& ds = mainSource();
    const Enum_EditStatus status = ds.EditStatus();
    // The status is read once, before the save runs, so the decisions after it rest on what the
    // row was then. When no transaction opens, adding keeps the caller's value.
    adding = status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy;
    const bool deleting = status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete;
    const qint32 answer = save->run([&]() -> qint32 {
        // Both steps run inside the transaction ahead of the row's own write, and an answer other
        // than Saved ends the save before saveRow. A row in E_ModifyDelete counts as a deletion,
        // so it gets beforeDelete and not before.
        if (steps.before && (adding || status == Enum_EditStatus::E_Modify)) {
            if (const qint32 before = steps.before(*save); before != Saved)
                return before;
        }
        if (steps.beforeDelete && deleting) {
            if (const qint32 before = steps.beforeDelete(*save, ds.GetDeleteValue(table.keyField).displayText()); before != Saved)
                return before;
        }
        return saveRow(*save, ds, table, stored);
    });
    // Only a failed deletion is turned into Refused; a failed insert or change still answers
    // Failed.
    if (deleting && answer == Failed && steps.refusedDeletionComesBack)
        return Refused;
    // Stamps are read back only after the run answered Saved, and only when saveRow left a key to
    // find the row by.
    if (answer == Saved && !stored.isEmpty())
        readBackStamps(ds, table.table, table.keyField, stored);
    return answer;
}

} // namespace qv::records
