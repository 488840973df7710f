// The sheet's edit states and commands: the record buttons and menu items follow the data source's
// edit status, the switches and the selection; the pending field text is saved before a record or
// user command runs; the data source's events redisplay the fields; hosts ask the sheet's command
// states and hand it command words.
#include "recordsheet.h"

#include "mdlsheets.h"
#include "sfcheck.h"
#include "sfchecklistener.h"
#include "sftext.h"
#include "sftextlistener.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "messageboxport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

namespace qv::sheets {

using qv::controls::ControlStatus;
using qv::datasource::ClsFields;
using qv::datasource::Enum_EditStatus;
using qv::datasource::Enum_FieldType;
using qv::datasource::Enum_SelectState;

// The field controls' events, handed to the sheet.
class RecordSheet::FieldEvents : public SFTextListener, public SFCheckListener {
public:
    // The sheet creates this forwarder and deletes it in its destructor, so the plain pointer back
    // to the sheet stays valid as long as the forwarder exists.
    explicit FieldEvents(RecordSheet* sheet) : m_sheet(sheet) {}
    void Change(SFText& Field) override { m_sheet->textChanged(Field); }
    void KeyPress(SFText& Field, qint16& KeyAscii) override { m_sheet->textKeyPress(Field, KeyAscii); }
    void KeyDown(SFText& Field, qint16& KeyCode, qint16& Shift) override { m_sheet->textKeyDown(Field, KeyCode, Shift); }
    void Click(SFCheck& Field) override { m_sheet->checkClicked(Field); }

private:
    RecordSheet* m_sheet;
};

RecordSheet::~RecordSheet()
{
    // Children going away move the focus; a sheet being destroyed saves nothing.
    disconnect(qApp, nullptr, this, nullptr);
    // The data source is not owned here. It must drop the sheet from its listeners, or its next
    // event would call a destroyed object.
    if (m_dataSource != nullptr)
        m_dataSource->removeListener(this);
    // The fields are unhooked before the forwarder is deleted. They can still exist at that point,
    // and a late event must not reach a deleted listener.
    for (SFText* field : std::as_const(m_txtValue))
        field->removeListener(m_fieldEvents);
    for (SFCheck* field : std::as_const(m_chkValue))
        field->removeListener(m_fieldEvents);
    delete m_fieldEvents;
}

// One forwarder serves every text field and check box. It is created on the first call and reused
// afterwards, so the destructor has a single object to unhook and delete.
void RecordSheet::bindFieldEvents()
{
    if (m_fieldEvents == nullptr)
        m_fieldEvents = new FieldEvents(this);
    for (SFText* field : std::as_const(m_txtValue))
        field->addListener(m_fieldEvents);
    for (SFCheck* field : std::as_const(m_chkValue))
        field->addListener(m_fieldEvents);
}

// Calls the listeners from a copy of the list, because a handler may add or remove listeners while
// the event runs. The check against the live list skips those removed meanwhile: with A, B and C
// registered, if A removes B, only C is still called. A listener added during the event first
// hears the next one.
void RecordSheet::raiseEvent(const std::function<void(SheetListener*)>& call)
{
    const QList<SheetListener*> listeners = m_listeners;
    for (SheetListener* l : listeners) {
        if (m_listeners.contains(l))
            call(l);
    }
}

// ---- edit states

void RecordSheet::UpdateEditStatus()
{
    // Computes the four command states in layers: first the edit status, then the sheet's
    // switches, then the lock and the multiple selection. The later layers can only turn commands
    // off, so their order after the switch matters.
    if (m_dataSource == nullptr)
        return;
    const auto status = m_dataSource->EditStatus();
    const qint32 rows = m_dataSource->Rows();
    // The present states are the starting values because the default branch below keeps them. A
    // status without its own case, such as E_ModifyDelete, leaves the commands as they were unless
    // no row remains.
    bool newOn = m_mnuNew->isEnabled();
    bool deleteOn = m_mnuDelete->isEnabled();
    bool copyOn = m_mnuCopy->isEnabled();
    bool undoOn = m_mnuUndo->isEnabled();
    switch (status) {
    case Enum_EditStatus::E_Default:
    case Enum_EditStatus::E_Modify:
    case Enum_EditStatus::E_Delete:
        // Adding needs only its switch, while deleting and copying also need a row to work on. The
        // row count is tested before the lock is asked for, so no position is looked up in an
        // empty source.
        newOn = m_editAddNew;
        // An approved record (its row's own lock value) is not deleted.
        deleteOn = m_editDelete && rows > 0
            && (status != Enum_EditStatus::E_Default || !m_dataSource->RowLockSet(m_dataSource->AbsolutePosition()));
        copyOn = m_editCopy && rows > 0;
        undoOn = true;
        break;
    case Enum_EditStatus::E_AddNew:
    case Enum_EditStatus::E_Copy:
        newOn = m_editAddNew;
        // Here m_editDelete is not asked: a row that was just added or copied can be removed even
        // on a sheet whose stored records may not be deleted.
        deleteOn = rows > 0;
        copyOn = m_editCopy && rows > 0;
        undoOn = true;
        break;
    case Enum_EditStatus::E_Query:
    case Enum_EditStatus::E_Nothing:
        newOn = deleteOn = copyOn = undoOn = false;
        break;
    default:
        if (rows <= 0 && !m_departures.KeepCommandsWhileDeleting)
            deleteOn = copyOn = false;
        break;
    }
    // With all four editing switches off the sheet can change nothing, so there is nothing to
    // undo, whatever the status says.
    if (!m_editAddNew && !m_editDelete && !m_editCopy && !m_editModify)
        undoOn = false;
    // A locked source overrides everything decided above and also turns off the user commands.
    // Their loops start at 1 because entry 0 is the template button, not a command.
    if (m_dataSource->Locked()) {
        newOn = deleteOn = copyOn = undoOn = false;
        for (qsizetype i = 1; i < m_userCommands.size(); ++i)
            m_userCommands.at(i)->setEnabled(false);
    } else if (m_dataSource->SelectState() == Enum_SelectState::S_Multi) {
        // In multiple selection only the four record commands are turned off; the user-command
        // buttons keep the state they had.
        newOn = deleteOn = copyOn = undoOn = false;
    } else {
        for (qsizetype i = 1; i < m_userCommands.size(); ++i) {
            QPushButton* b = m_userCommands.at(i);
            // Without a rule every user command is available. With one, the rule decides for each
            // button by its Tag, and it is asked again on every update because its answer may
            // depend on the current record.
            b->setEnabled(!m_userCommandRule || m_userCommandRule(b->property("Tag").toString()));
        }
    }
    // Each menu item and its button get the same value. They must stay paired, since
    // GetControlStatus reads only the menu items and recordButtonClicked passes a button's click
    // on as its menu item.
    m_mnuNew->setEnabled(newOn);
    m_cmdNew->setEnabled(newOn);
    m_mnuDelete->setEnabled(deleteOn);
    m_cmdDelete->setEnabled(deleteOn);
    m_mnuCopy->setEnabled(copyOn);
    m_cmdCopy->setEnabled(copyOn);
    m_mnuUndo->setEnabled(undoOn);
    m_cmdUndo->setEnabled(undoOn);
    raiseSheetStatusChange();
}

void RecordSheet::EditStatusChange() { UpdateEditStatus(); }

void RecordSheet::ChangeSelectRows()
{
    if (m_dataSource == nullptr)
        return;
    if (m_dataSource->SelectState() == Enum_SelectState::S_Multi) {
        for (QAction* item : {m_mnuNew, m_mnuDelete, m_mnuCopy})
            item->setEnabled(false);
        for (QPushButton* button : {m_cmdNew, m_cmdDelete, m_cmdCopy})
            button->setEnabled(false);
        // Undo is turned off here only if there are rows and modifying is allowed; otherwise it
        // keeps its earlier state. Going back to a single selection recomputes everything through
        // UpdateEditStatus.
        if (m_dataSource->Rows() > 0 && m_editModify) {
            m_mnuUndo->setEnabled(false);
            m_cmdUndo->setEnabled(false);
        }
    } else {
        UpdateEditStatus();
    }
    raiseSheetStatusChange();
}

// ---- record and user commands

void RecordSheet::recordAction(QAction* item)
{
    if (m_dataSource == nullptr)
        return;
    // Undo is handled before the save below. Saving first would write the very text the user wants
    // to drop, and a value that cannot be saved would block the undo.
    if (item == m_mnuUndo) {
        (void)m_dataSource->UndoRecord();
        return;
    }
    // Save_FieldValue returns true when the save failed, and the command is then dropped. The data
    // source is tested again because handlers that run during the save may have detached it from
    // the sheet.
    if (Save_FieldValue(-1) || m_dataSource == nullptr)
        return;
    if (item == m_mnuNew) {
        // With this switch on, listeners are asked first and can take over by setting Handled.
        // They may also detach the data source, hence the second test before it is used.
        if (m_departures.NewRecordEvent) {
            qv::controls::User user;
            raiseEvent([&](SheetListener* l) { l->NewRecord(user); });
            if (user.Handled || m_dataSource == nullptr)
                return;
        }
        // The other controls of the data source hear of the new record first and may take the
        // focus: the record asked for here is still typed here.
        const QScopedValueRollback made(m_recordMadeHere, true);
        (void)m_dataSource->NewRecord();
    } else if (item == m_mnuCopy) {
        // SysCopyRecordAfter reads this flag to decide whether to move the focus here. The
        // rollback restores the old value on leaving the branch, so a later copy made by another
        // control is not taken for this sheet's own.
        const QScopedValueRollback made(m_recordMadeHere, true);
        (void)m_dataSource->CopyRecord();
    } else if (item == m_mnuDelete) {
        (void)m_dataSource->DeleteRecord();
        // A deletion the user confirmed of a stored record is written at once: the sheet no longer
        // shows it, so it must not stay in the database until the next save.
        if (m_dataSource != nullptr
            && (m_dataSource->EditStatus() == Enum_EditStatus::E_Delete
                || m_dataSource->EditStatus() == Enum_EditStatus::E_ModifyDelete))
            (void)m_dataSource->UpdateRecord();
        // After a deletion the focus goes to Undo, but only if that button can take it.
        if (m_cmdUndo->isVisible() && m_cmdUndo->isEnabled())
            m_cmdUndo->setFocus(Qt::OtherFocusReason);
    }
}

// Sends each button through the same path as its menu item, so saving, events and focus behave
// alike for both.
void RecordSheet::recordButtonClicked(QPushButton* button)
{
    // A click whose focus change could not save the field does nothing.
    if (!m_saveFlags.value(button).isEmpty())
        return;
    if (button == m_cmdNew)
        recordAction(m_mnuNew);
    else if (button == m_cmdCopy)
        recordAction(m_mnuCopy);
    else if (button == m_cmdDelete)
        recordAction(m_mnuDelete);
    else if (button == m_cmdUndo)
        recordAction(m_mnuUndo);
}

void RecordSheet::userCommandClicked(QPushButton* button)
{
    // textLeaving puts this mark on the button when the field being left could not be saved; the
    // command must not run on a value that was refused.
    if (!m_saveFlags.value(button).isEmpty())
        return;
    if (Save_FieldValue(-1))
        return;
    const QString name = button->property("Tag").toString();
    raiseEvent([&](SheetListener* l) { l->UserCommand(name); });
}

void RecordSheet::fieldButtonClicked(QPushButton* button)
{
    if (m_dataSource == nullptr)
        return;
    // Without rows there is no value to pick for, except while a query is being entered, when the
    // fields take conditions instead of record values.
    if (m_dataSource->Rows() == 0 && m_dataSource->EditStatus() != Enum_EditStatus::E_Query)
        return;
    qv::controls::Rect rect = screenRectTwips(button);
    const QString tag = button->property("Tag").toString();
    // Set before the event, so a listener that looks up the current field during Button finds this
    // one.
    CurrentFieldName = tag;
    raiseEvent([&](SheetListener* l) { l->Button(tag, rect); });
}

// Lets F4 or Alt+Down press the button that belongs to the field, matched by equal Tag. The shift
// state is compared exactly, so Alt+F4 (115 with 4) is not taken and can still close the window. A
// hidden or disabled button is passed over.
void RecordSheet::textKeyDown(SFText& box, qint16 keyCode, qint16 shift)
{
    constexpr qint16 kF4 = 115;
    constexpr qint16 kDown = 40;
    constexpr qint16 kAlt = 4;
    if (!((keyCode == kF4 && shift == 0) || (keyCode == kDown && shift == kAlt)))
        return;
    for (QPushButton* button : std::as_const(m_cmdValue)) {
        if (button->property("Tag").toString() == box.Tag && button->isVisible() && button->isEnabled()) {
            fieldButtonClicked(button);
            return;
        }
    }
}

// Turns a click into a new value for the data source and leaves the box's look to what the source
// then holds. The next value is worked out from the stored value, not from the box.
void RecordSheet::checkClicked(SFCheck& box)
{
    CurrentFieldName = box.Tag;
    bool written = false;
    if (m_dataSource != nullptr) {
        ClsFields* field = fieldNamed(box.Tag);
        const qv::Variant value = field != nullptr ? field->GetValue(0) : qv::Variant();
        if (field == nullptr) {
            // A box bound to no field writes nothing.
        } else if (m_dataSource->EditStatus() == Enum_EditStatus::E_Query) {
            // A query condition has three states held as text: a click turns "1" into "0", "0"
            // into empty, which sets no condition, and anything else, including empty, into "1".
            const bool isOne = value.isString() && value.stringRef() == QLatin1String("1");
            const bool isZero = value.isString() && value.stringRef() == QLatin1String("0");
            const QString next = isOne ? QStringLiteral("0") : isZero ? QString() : QStringLiteral("1");
            // Modify returns true when it refuses the change, hence the negation.
            written = !m_dataSource->Modify(box.Tag, qv::Variant::fromString(next), 0);
        } else if (m_dataSource->Rows() >= 1 && fieldEditable(field, true)) {
            // A record value has two states. Missing and 0 count as off and become 1; any other
            // value, for instance -1, counts as on and becomes 0.
            const bool off = value.isMissing()
                || qv::compare(value, qv::Variant::fromInteger(0)) == qv::CompareResult::Equal;
            written = !m_dataSource->Modify(box.Tag, qv::Variant::fromInteger(off ? 1 : 0), 0);
        }
    }
    // The box shows what the data source holds, never a change it did not take.
    if (!written) {
        // A box bound to no field has no stored value to show, so it is not redrawn here.
        const qsizetype index = m_chkValue.indexOf(&box);
        if (m_dataSource != nullptr && index >= 0 && fieldNamed(box.Tag) != nullptr)
            Display_Chk_Value(box.Tag, qint32(index));
    }
}

// ---- text fields

void RecordSheet::textGotFocus(int index)
{
    SFText* box = m_txtValue.at(index);
    if (m_dataSource != nullptr) {
        const auto status = m_dataSource->EditStatus();
        // The lock is decided anew each time a field gains the focus, because the status and the
        // current row may have changed since. It starts as locked, so a field stays closed when
        // the status is E_Nothing, when there are no rows or when its Tag names no field. In a
        // query every text field is open.
        bool locked = true;
        if (status == Enum_EditStatus::E_Query) {
            locked = false;
        } else if (status != Enum_EditStatus::E_Nothing && m_dataSource->Rows() > 0) {
            ClsFields* field = fieldNamed(box->Tag);
            locked = field == nullptr || !fieldEditable(field, false);
        }
        box->setLocked(locked);
    }
    // The index is kept after the field loses the focus, so code that uses it must check the range
    // and, where it matters, the focus as well.
    CurrentTextIndex = index;
    // TextUndoState is 0 when there is nothing to undo, 1 when Undo is offered and 2 when Redo is
    // offered. Entering a field starts again at 0.
    TextUndoState = 0;
    CurrentFieldName = box->Tag;
    raiseSheetStatusChange();
}

// Returns true if the focus may leave the field. When the save fails it returns false and brings
// the focus back, so the refused text stays in front of the user.
bool RecordSheet::textLeaving(int index, QWidget* now)
{
    if (Save_FieldValue(index)) {
        CurrentTextIndex = index;
        // A record or user-command button that was about to take the focus must not act on this click.
        if (auto* button = qobject_cast<QPushButton*>(now))
            m_saveFlags.insert(button, QStringLiteral("Savefailing"));
        if (!m_txtValue.at(index)->hasFieldFocus())
            m_txtValue.at(index)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    TextUndoState = 0;
    raiseSheetStatusChange();
    return true;
}

void RecordSheet::textChanged(SFText& box)
{
    // Only a change in the field that holds the focus counts as typing. A redisplay of other
    // fields must not make Undo available. The focus may sit on a widget inside the field, so
    // ancestry is tested, not equality.
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && box.isAncestorOf(focused))
        TextUndoState = 1;
    raiseSheetStatusChange();
}

void RecordSheet::textKeyPress(SFText&, qint16 KeyAscii)
{
    // 27 is Escape, which abandons a query being entered. The key code is taken by value, so the
    // key itself is passed on unchanged.
    if (KeyAscii == 27 && m_dataSource != nullptr && m_dataSource->EditStatus() == Enum_EditStatus::E_Query)
        (void)m_dataSource->CancelQuery();
}

// ---- mouse and focus wrap

void RecordSheet::captionMouseDown(Qt::MouseButton button, const QPoint& globalPos, bool menu)
{
    // A click on a caption returns to the field used last, or to m_picTableDown if none has been
    // used yet.
    if (!CurrentFieldName.isEmpty()) {
        for (SFText* field : std::as_const(m_txtValue)) {
            if (field->Tag == CurrentFieldName)
                field->setFocus(Qt::MouseFocusReason);
        }
        for (SFCheck* field : std::as_const(m_chkValue)) {
            if (field->Tag == CurrentFieldName)
                field->setFocus(Qt::MouseFocusReason);
        }
    } else {
        m_picTableDown->setFocus(Qt::MouseFocusReason);
    }
    // The focus is read back because a field in another control may have refused to give it up.
    // The menu opens only if the focus really arrived in this sheet.
    QWidget* focused = QApplication::focusWidget();
    if (menu && button == Qt::RightButton && focused != nullptr && isAncestorOf(focused))
        m_menu->popup(globalPos);
}

// Moves the focus to the lowest or the highest tab index among the controls that can take it now.
// With usable indexes 3, 1 and 7 it picks 1 or 7. If none qualifies, the focus stays where it is.
void RecordSheet::wrapFocus(bool toSmallest)
{
    QList<QWidget*> candidates;
    for (SFText* field : std::as_const(m_txtValue))
        candidates.append(field);
    for (SFCheck* field : std::as_const(m_chkValue))
        candidates.append(field);
    for (QPushButton* button : m_cmdValue)
        candidates.append(button);
    for (QPushButton* button : {m_cmdNew, m_cmdCopy, m_cmdDelete, m_cmdUndo})
        candidates.append(button);
    for (qsizetype i = 1; i < m_userCommands.size(); ++i)
        candidates.append(m_userCommands.at(i));
    const auto tabOf = [this](const QWidget* w) {
        // User-command buttons share the template's place in the tab order.
        if (auto* button = qobject_cast<const QPushButton*>(w); button != nullptr && m_userCommands.contains(button))
            return m_tabIndex.value(m_userCommands.first(), -1);
        // A widget without a registered tab index gives -1 and is left out by the loop below.
        return m_tabIndex.value(w, -1);
    };
    QWidget* best = nullptr;
    int bestTab = toSmallest ? 65536 : 0;
    for (QWidget* w : std::as_const(candidates)) {
        const int tab = tabOf(w);
        const auto* field = qobject_cast<const SFText*>(w);
        // A text field has its own enabled state and tab stop besides Qt's enabled flag, and all
        // three must allow the focus. Other widgets have only Qt's flag.
        const bool enabled = field != nullptr ? field->Enabled() && field->isEnabled() && field->tabStop() : w->isEnabled();
        if (tab < 0 || !w->isVisible() || !enabled || (w->focusPolicy() & Qt::TabFocus) == 0)
            continue;
        // The comparison is strict, so among equal indexes the first candidate in the list wins.
        // This applies to the user-command buttons, which all share one index.
        if (toSmallest ? tab < bestTab : tab > bestTab) {
            bestTab = tab;
            best = w;
        }
    }
    if (best != nullptr)
        best->setFocus(toSmallest ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// ---- the data source's events

bool RecordSheet::IsDisplayedField(const QString& FieldName)
{
    for (const auto& title : SheetTitles().NewEnum()) {
        ClsFields* field = fieldNamed(title->Name);
        // A title that names no field shows nothing.
        if (field == nullptr)
            continue;
        if (FieldName == title->Name)
            return true;
        // A currency field also depends on the column that holds its symbol. That column may have
        // no title of its own, yet a change in it must redraw the amount.
        if (field->FieldType == Enum_FieldType::F_Currency && FieldName == field->SymbolName)
            return true;
    }
    return false;
}

// Redisplays only when the changed column is shown on this sheet. The row is not looked at, so a
// change in another row also causes a redisplay.
void RecordSheet::ValueChange(qint32, qint32 Col)
{
    ClsFields* field = m_dataSource != nullptr ? m_dataSource->fieldAt(Col) : nullptr;
    if (field != nullptr && IsDisplayedField(field->Name))
        Action(1);
}

void RecordSheet::SymbolChange(qint32 Row, qint32 Col) { ValueChange(Row, Col); }
void RecordSheet::ValueQueryChange(const QString&) { Action(1); }
void RecordSheet::MoveRecordBefore(bool& Cancel)
{
    // Cancel is only ever set here, never cleared, so a refusal already made by another listener
    // stands.
    if (Save_FieldValue(-1))
        Cancel = true;
}

// A new or copied row starts from the record as saved: text still being typed into a field is
// the current record's and is saved with it first, whoever asked for the row.
void RecordSheet::NewRecordBefore(bool& Cancel)
{
    if (Save())
        Cancel = true;
}

void RecordSheet::CopyRecordBefore(bool& Cancel) { NewRecordBefore(Cancel); }

void RecordSheet::SysMoveRecordAfter()
{
    Display_Value();
    // The commands and the user's command buttons follow the record now current.
    if (m_dataSource != nullptr && m_dataSource->SelectState() != Enum_SelectState::S_Multi)
        UpdateEditStatus();
    // Raised even in multiple selection, because the answers for Previous Record and Next Record
    // depend on the position that has just changed.
    raiseSheetStatusChange();
}

void RecordSheet::SysUpdateRecordAfter()
{
    // With this switch on, an update that leaves the source in any status but E_Default causes no
    // redisplay.
    if (m_departures.UpdateAfterOnlyInDefault && m_dataSource->EditStatus() != Enum_EditStatus::E_Default)
        return;
    Action(1);
    UpdateEditStatus();
}

void RecordSheet::SysUndoRecordAfter() { Action(1); }

void RecordSheet::SysNewRecordAfter()
{
    // An earlier listener may already have moved the source out of the new record; then there is
    // nothing to show or focus here.
    if (m_dataSource->EditStatus() != Enum_EditStatus::E_AddNew)
        return;
    Action(1);
    // The focus moves only if the sheet already had it or asked for the record itself. A record
    // made from another control leaves the focus there.
    if (m_hasFocus || m_recordMadeHere)
        focusFirstField(Enum_EditStatus::E_AddNew);
    UpdateEditStatus();
}

void RecordSheet::SysCopyRecordAfter()
{
    if (m_dataSource->EditStatus() != Enum_EditStatus::E_Copy)
        return;
    Action(1);
    if (m_hasFocus || m_recordMadeHere)
        focusFirstField(Enum_EditStatus::E_Copy);
    UpdateEditStatus();
}

SFText* RecordSheet::firstTypableField() const
{
    // If every field is hidden, disabled or locked, the first one is returned all the same; the
    // result is null only for a sheet without text fields.
    for (SFText* box : m_txtValue) {
        if (box->isVisible() && box->isEnabled() && !box->Locked())
            return box;
    }
    return m_txtValue.isEmpty() ? nullptr : m_txtValue.first();
}

// A record made from this sheet (its New or Copy, or a key while it held the focus) is typed here,
// into its first field that takes typing. Another control bound to the same data source (the list
// beside it) may reach for the focus for the same new record after this sheet heard of it: the
// focus is taken back once those events are over, while the record is still the new one.
void RecordSheet::focusFirstField(Enum_EditStatus status)
{
    SFText* first = firstTypableField();
    if (first == nullptr)
        return;
    first->setFocus(Qt::OtherFocusReason);
    // A zero timer fires once control is back in the event loop, after the listeners now being
    // called. Passing the sheet as context cancels the call if the sheet is destroyed, and the
    // guarded pointer covers a field that goes away on its own.
    QTimer::singleShot(0, this, [this, status, box = QPointer<SFText>(first)] {
        if (box == nullptr || m_dataSource == nullptr || m_dataSource->EditStatus() != status)
            return;
        const QWidget* now = QApplication::focusWidget();
        // If the user has already moved to another field of this sheet, the focus is left there.
        if (now == nullptr || !isAncestorOf(now) || !m_hasFocus)
            box->setFocus(Qt::OtherFocusReason);
    });
}

void RecordSheet::SysDeleteRecordAfter()
{
    Action(0);
    UpdateEditStatus();
}

// Save returns true on failure, which cancels the step. Entering, refining, running or leaving a
// query thus never starts while typed text could not be stored.
void RecordSheet::NewQueryBefore(bool& Cancel) { Cancel = Save(); }
void RecordSheet::RefineQueryBefore(bool& Cancel) { Cancel = Save(); }
void RecordSheet::ExecuteQueryBefore(bool& Cancel) { Cancel = Save(); }
void RecordSheet::CancelQueryBefore(bool& Cancel) { Cancel = Save(); }

void RecordSheet::SysNewQueryAfter()
{
    // The fields are redrawn for conditions only if the source really entered the query status.
    if (m_dataSource->EditStatus() == Enum_EditStatus::E_Query)
        Action(1);
}

void RecordSheet::SysRefineQueryAfter() { SysNewQueryAfter(); }

void RecordSheet::SysCancelQueryAfter()
{
    if (m_dataSource->EditStatus() == Enum_EditStatus::E_Default)
        Action(1);
}

void RecordSheet::SysDataSourceInit() { dataSourceInitSteps(true, QStringLiteral("DataSource_DataSourceInit")); }
void RecordSheet::SysDataSourceRefresh() { dataSourceInitSteps(false, QStringLiteral("DataSource_DataSourceRefresh")); }

// ---- the host's commands

ControlStatus RecordSheet::GetControlStatus(const QString& StatusString)
{
    // U_Err answers both a sheet without a data source and, at the end, a word the sheet does not
    // know.
    if (m_dataSource == nullptr)
        return ControlStatus::U_Err;
    const auto yes = [](bool on) { return on ? ControlStatus::U_Yes : ControlStatus::U_No; };
    const auto status = m_dataSource->EditStatus();
    const bool idle = status == Enum_EditStatus::E_Nothing || status == Enum_EditStatus::E_Query;
    // The remembered index can be -1 or lie past the end after the fields were rebuilt, so it is
    // checked before use.
    SFText* current = CurrentTextIndex >= 0 && CurrentTextIndex < m_txtValue.size() ? m_txtValue.at(CurrentTextIndex) : nullptr;
    QWidget* focused = QApplication::focusWidget();
    // The text commands need the focus to be in the current field at this moment, since the index
    // alone outlives the focus.
    const bool inCurrent = current != nullptr && focused != nullptr && current->isAncestorOf(focused);
    const QString& w = StatusString;
    if (w == QLatin1String("New Query") || w == QLatin1String("Refine Query") || w == QLatin1String("Execute Query"))
        return ControlStatus::U_Yes;
    if (w == QLatin1String("Undo"))
        return yes(TextUndoState == 1 && inCurrent);
    if (w == QLatin1String("Redo"))
        return yes(TextUndoState == 2 && inCurrent);
    if (w == QLatin1String("Cut") || w == QLatin1String("Copy") || w == QLatin1String("Paste") || w == QLatin1String("Delete"))
        return yes(inCurrent);
    if (w == QLatin1String("Add New Record"))
        return yes(m_mnuNew->isEnabled());
    if (w == QLatin1String("Delete Record"))
        return yes(m_mnuDelete->isEnabled());
    if (w == QLatin1String("Copy Record"))
        return yes(m_mnuCopy->isEnabled());
    if (w == QLatin1String("Cancel Record"))
        return yes(m_mnuUndo->isEnabled());
    if (w == QLatin1String("First Record") || w == QLatin1String("Last Record"))
        return yes(!idle && m_dataSource->Rows() > 0);
    // Positions count from 1. With 5 rows, position 1 allows Next but not Previous, and position 5
    // the reverse; position 3 allows both.
    if (w == QLatin1String("Previous Record"))
        return yes(!idle && m_dataSource->Rows() > 0 && m_dataSource->AbsolutePosition() > 1);
    if (w == QLatin1String("Next Record"))
        return yes(!idle && m_dataSource->Rows() > 0 && m_dataSource->AbsolutePosition() < m_dataSource->Rows());
    if (w == QLatin1String("Focus"))
        return yes(m_hasFocus);
    if (w == QLatin1String("Refresh"))
        return yes(status != Enum_EditStatus::E_Nothing);
    return ControlStatus::U_Err;
}

// Returns true on failure, like the data source methods it calls. For the record commands false
// says only that the word was accepted, because recordAction reports no result.
bool RecordSheet::ControlCommand(const QString& CommandString)
{
    const QString& w = CommandString;
    // The mode numbers are those of TxtEdit: 0 copy, 1 cut, 2 paste, 3 undo, 4 redo and 5 delete.
    const auto edit = [this](qint32 mode) { return TxtEdit(mode); };
    if (w == QLatin1String("Undo"))
        return edit(3);
    if (w == QLatin1String("Redo"))
        return edit(4);
    if (w == QLatin1String("Cut"))
        return edit(1);
    if (w == QLatin1String("Copy"))
        return edit(0);
    if (w == QLatin1String("Paste"))
        return edit(2);
    if (w == QLatin1String("Delete"))
        return edit(5);
    if (w == QLatin1String("Add New Record")) {
        recordAction(m_mnuNew);
        return false;
    }
    if (w == QLatin1String("Delete Record")) {
        recordAction(m_mnuDelete);
        return false;
    }
    if (w == QLatin1String("Copy Record")) {
        recordAction(m_mnuCopy);
        return false;
    }
    if (w == QLatin1String("Cancel Record")) {
        recordAction(m_mnuUndo);
        return false;
    }
    // Sorting out unknown words here is what lets the last return run MoveLast without a
    // comparison: "Last Record" is the only word left by then. A new data command must be added
    // both to this list and to the branches below.
    const bool dataCommand = w == QLatin1String("New Query") || w == QLatin1String("Refine Query")
        || w == QLatin1String("Execute Query") || w == QLatin1String("First Record")
        || w == QLatin1String("Previous Record") || w == QLatin1String("Next Record")
        || w == QLatin1String("Last Record") || w == QLatin1String("Refresh");
    if (!dataCommand) {
        (void)qv::ui::messageBoxPort()->showStyle(CommandString + QStringLiteral("不支持此方法！"), 0);
        return false;
    }
    if (w == QLatin1String("Refresh")) {
        if (m_dataSource == nullptr)
            return true;
        // Typed text is saved first, and the reload runs only if that worked; otherwise it would
        // replace what the user had entered.
        if (!Save())
            (void)m_dataSource->RefreshDataSource();
        return false;
    }
    // A command on no data source fails.
    if (m_dataSource == nullptr)
        return true;
    if (w == QLatin1String("New Query"))
        return m_dataSource->NewQuery();
    if (w == QLatin1String("Refine Query"))
        return m_dataSource->RefineQuery();
    if (w == QLatin1String("Execute Query"))
        return m_dataSource->ExecuteQuery();
    if (w == QLatin1String("First Record"))
        return m_dataSource->MoveFirst();
    if (w == QLatin1String("Previous Record"))
        return m_dataSource->MovePrevious();
    if (w == QLatin1String("Next Record"))
        return m_dataSource->MoveNext();
    return m_dataSource->MoveLast();
}

bool RecordSheet::TxtEdit(qint32 EditMode)
{
    if (CurrentTextIndex < 0 || CurrentTextIndex >= m_txtValue.size())
        return false;
    SFText* target = m_txtValue.at(CurrentTextIndex);
    // A locked field still allows copying, the one mode that does not change the text.
    if (target->Locked() && EditMode != 0)
        return false;
    (void)TxtEditCommand(target, EditMode);
    target->setFocus(Qt::OtherFocusReason);
    // After an undo, Redo is offered. A redo, cut, paste or delete offers Undo again, and a copy
    // leaves the state as it was.
    if (EditMode == 3)
        TextUndoState = 2;
    else if (EditMode != 0)
        TextUndoState = 1;
    raiseSheetStatusChange();
    return false;
}

} // namespace qv::sheets
