// The grid's side of the screen's command protocol: which command words apply now and carrying
// them out, the context menu's record commands and jump entries, the four dialogs' gate and frame,
// the user-command click, the deferred list command and emptying the grid.
#include "grid.h"

#include "displayorder.h"
#include "griddialogport.h"
#include "gridmodulestate.h"
#include "gridsurface.h"
#include "gridtexts.h"

#include "messageboxport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace qv::grid {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using datasource::Enum_SelectState;
using qv::controls::ControlStatus;

namespace {

std::shared_ptr<GridDialogPort>& dialogPortSlot()
{
    thread_local std::shared_ptr<GridDialogPort> port;
    return port;
}

ControlStatus yes(bool value)
{
    return value ? ControlStatus::U_Yes : ControlStatus::U_No;
}

} // namespace

GridDialogPort* gridDialogPort()
{
    return dialogPortSlot().get();
}

void setGridDialogPort(std::shared_ptr<GridDialogPort> port)
{
    dialogPortSlot() = std::move(port);
}

// ---- save

bool Grid::Save()
{
    KeyHookSuspension suspended;
    if (m_recordset == nullptr)
        return false;
    if (editorVisible()) {
        if (Save_FieldValue() != 0)
            return true;
        TxtValueHide();
    }
    // The host saves the grid before it goes elsewhere: a new row nobody typed into just goes.
    if (m_recordset->EditStatus() != Enum_EditStatus::E_Query
        && m_recordset->LeaveRecord() != Enum_EditRecord::E_Succeed)
        return true;
    return false;
}

// ---- status and command words

ControlStatus Grid::GetControlStatus(const QString& StatusString)
{
    if (m_recordset == nullptr)
        return ControlStatus::U_Err;
    return controlStatus(StatusString);
}

ControlStatus Grid::controlStatus(const QString& w)
{
    datasource::ClsRecordset& rs = *m_recordset;
    const Enum_EditStatus status = rs.EditStatus();
    const bool browsing = status != Enum_EditStatus::E_Query && status != Enum_EditStatus::E_Nothing;
    const bool editing = editorVisible();
    if (w == QLatin1String("Export"))
        return yes(browsing);
    if (w == QLatin1String("Columns Displayed"))
        return yes(m_mnuColumnDisplayed->isEnabled());
    if (w == QLatin1String("Sort Order"))
        return yes(m_mnuSortOrder->isEnabled());
    if (w == QLatin1String("New Query") || w == QLatin1String("Refine Query") || w == QLatin1String("Execute Query"))
        return ControlStatus::U_Yes;
    if (w == QLatin1String("Undo"))
        return yes((editing && m_editorUndoState == 1) || untouchedNewRow());
    if (w == QLatin1String("Redo"))
        return yes(editing && m_editorUndoState == 2);
    if (w == QLatin1String("Cut") || w == QLatin1String("Copy") || w == QLatin1String("Paste")
        || w == QLatin1String("Delete"))
        return yes(editing);
    if (w == QLatin1String("Add New Record"))
        return yes(m_mnuNew->isEnabled());
    if (w == QLatin1String("Delete Record"))
        return yes(m_mnuDelete->isEnabled());
    if (w == QLatin1String("Copy Record"))
        return yes(m_mnuCopy->isEnabled());
    if (w == QLatin1String("Cancel Record"))
        return yes(m_mnuUndo->isEnabled());
    if (w == QLatin1String("First Record") || w == QLatin1String("Last Record"))
        return yes(browsing && rs.Rows() > 0);
    if (w == QLatin1String("Previous Record"))
        return yes(browsing && rs.Rows() != 0 && rs.AbsolutePosition() > 1);
    if (w == QLatin1String("Next Record"))
        return yes(browsing && rs.Rows() != 0 && rs.AbsolutePosition() < rs.Rows());
    if (w == QLatin1String("Sort Ascending") || w == QLatin1String("Sort Descending")) {
        if (!m_mnuSortOrder->isEnabled())
            return ControlStatus::U_No;
        const datasource::ClsFields* field = displayedField(m_state.CurrentColumn);
        if (field == nullptr)
            return ControlStatus::U_Err;
        return yes(field->FieldType != Enum_FieldType::F_AutoCoding);
    }
    if (w == QLatin1String("Focus"))
        return yes(m_state.HasFocus);
    if (w == QLatin1String("Merge Records") || w == QLatin1String("Change Records"))
        return yes(rs.SelectState() == Enum_SelectState::S_Multi && m_editModify);
    if (w == QLatin1String("Refresh"))
        return yes(status != Enum_EditStatus::E_Nothing);
    return ControlStatus::U_Err;
}

bool Grid::ControlCommand(const QString& w)
{
    datasource::ClsRecordset* rs = m_recordset;
    // The words that act on the data source need one; without it they are not carried out.
    auto onSource = [&](auto&& op) { return rs == nullptr ? true : bool(op(*rs)); };
    if (w == QLatin1String("Export"))
        return Export();
    if (w == QLatin1String("Columns Displayed"))
        return ColumnDisplayed();
    if (w == QLatin1String("Sort Order")) {
        SortOrder();
        return false;
    }
    if (w == QLatin1String("New Query"))
        return onSource([](auto& r) { return r.NewQuery(); });
    if (w == QLatin1String("Refine Query"))
        return onSource([](auto& r) { return r.RefineQuery(); });
    if (w == QLatin1String("Execute Query"))
        return onSource([](auto& r) { return r.ExecuteQuery(); });
    static const QStringList editWords = {QStringLiteral("Copy"), QStringLiteral("Cut"), QStringLiteral("Paste"),
                                          QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("Delete")};
    if (const qsizetype mode = editWords.indexOf(w); mode >= 0)
        return TxtEdit(qint32(mode));
    if (w == QLatin1String("Add New Record")) {
        mnuNewRecordClick();
        return false;
    }
    if (w == QLatin1String("Delete Record")) {
        mnuDeleteRecordClick();
        return false;
    }
    if (w == QLatin1String("Copy Record")) {
        mnuCopyRecordClick();
        return false;
    }
    if (w == QLatin1String("Cancel Record")) {
        mnuUndoClick();
        return false;
    }
    if (w == QLatin1String("First Record"))
        return onSource([](auto& r) { return r.MoveFirst(); });
    if (w == QLatin1String("Previous Record"))
        return onSource([](auto& r) { return r.MovePrevious(); });
    if (w == QLatin1String("Next Record"))
        return onSource([](auto& r) { return r.MoveNext(); });
    if (w == QLatin1String("Last Record"))
        return onSource([](auto& r) { return r.MoveLast(); });
    if (w == QLatin1String("Sort Ascending"))
        return OneColSortOrder(datasource::Enum_Ascending::Ascending);
    if (w == QLatin1String("Sort Descending"))
        return OneColSortOrder(datasource::Enum_Ascending::Descending);
    if (w == QLatin1String("Change Records"))
        return ChangeSelectedRecordset();
    if (w == QLatin1String("Refresh")) {
        if (rs != nullptr && !Save())
            (void)rs->RefreshDataSource();
        return false;
    }
    qv::ui::MessageBoxRequest request;
    request.title = QStringLiteral("ControlCommand");
    // In the user's language: the command's own name between the two parts.
    request.text = gridText(410) + w + gridText(411);
    qv::ui::messageBoxPort()->show(request);
    return true;
}

// ---- record commands of the context menu

void Grid::recordCommand(RecordCommand which)
{
    KeyHookSuspension suspended;
    if (m_recordset == nullptr || Save_FieldValue() != 0)
        return;
    TxtValueHide();
    qv::controls::User user;
    for (GridListener* l : QList<GridListener*>(m_listeners)) {
        switch (which) {
        case RecordCommand::New: l->NewRecord(user); break;
        case RecordCommand::Delete: l->DeleteRecord(user); break;
        case RecordCommand::Copy: l->CopyRecord(user); break;
        }
    }
    if (user.Handled || m_recordset == nullptr)
        return;
    // The data source's own events update the grid.
    switch (which) {
    case RecordCommand::New: (void)m_recordset->NewRecord(); break;
    case RecordCommand::Delete: deleteThroughSource(); break;
    case RecordCommand::Copy: (void)m_recordset->CopyRecord(); break;
    }
}

// A deletion the user confirmed of a stored row is written at once: the list no longer shows the
// row, so it must not stay in the database until the next save or the screen is left. A deleted row
// that was never stored, or one of a list its host saves with its own record, has nothing to write.
static void settleConfirmedDelete(datasource::ClsRecordset* rs)
{
    if (rs == nullptr)
        return;
    const datasource::Enum_EditStatus status = rs->EditStatus();
    if (status == datasource::Enum_EditStatus::E_Delete || status == datasource::Enum_EditStatus::E_ModifyDelete)
        (void)rs->UpdateRecord();
}

// The host hears of a leaving during the deletion (its question took the focus) only once the row
// is gone, so that it saves the deletion as it saves any change of a grid it leaves; a focus that
// came back into the grid meanwhile left nothing.
void Grid::deleteThroughSource()
{
    const bool nested = std::exchange(m_deleteBusy, true);
    if (!nested)
        m_leftDuringDelete = false;
    (void)m_recordset->DeleteRecord();
    if (nested)
        return;
    m_deleteBusy = false;
    settleConfirmedDelete(m_recordset);
    if (std::exchange(m_leftDuringDelete, false) && m_state.HasFocus && !focusInside())
        (void)exitFocus();
}

void Grid::mnuNewRecordClick()
{
    recordCommand(RecordCommand::New);
}

void Grid::mnuDeleteRecordClick()
{
    recordCommand(RecordCommand::Delete);
}

void Grid::mnuCopyRecordClick()
{
    recordCommand(RecordCommand::Copy);
}

void Grid::mnuUndoClick()
{
    KeyHookSuspension suspended;
    TxtValueHide();
    qv::controls::User user;
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->UndoRecord(user);
    if (!user.Handled && m_recordset != nullptr)
        (void)m_recordset->UndoRecord();
}

void Grid::JumpClick(qint32 Index)
{
    if (m_recordset == nullptr || m_recordset->Rows() <= 0 || Index < 1 || Index > m_mnuJump.size())
        return;
    const QString name = m_mnuJump.at(Index - 1)->data().toString();
    datasource::ClsFields* field = nullptr;
    for (datasource::ClsFields* f : m_recordset->NewEnum())
        if (f->Name.compare(name, Qt::CaseInsensitive) == 0)
            field = f;
    if (field == nullptr || field->GetValue(0).isMissing())
        return;
    const auto title = GridTitles().Item(qv::Variant::fromString(name));
    if (!title)
        return;
    KeyHookSuspension suspended;
    bool cancel = false;
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->Jump(name, title->Jump, cancel);
}

// ---- dialogs

// The editor's text and then the record must be saved before a dialog opens; False when not.
bool Grid::dialogGate()
{
    if (Save_FieldValue() != 0)
        return false;
    return m_recordset->UpdateRecord() == Enum_EditRecord::E_Succeed;
}

namespace {

// A dialog method without a data source or a port has nothing to show: reported like any other
// failure of the method, and not done.
GridDialogRequest dialogRequest(Grid& grid)
{
    GridDialogRequest request;
    request.FontName = grid.PopFormFontName();
    request.FontSize = grid.PopFormFontSize();
    request.Titles = &grid.GridTitles();
    return request;
}

bool dialogUnavailable(const QString& method, bool hasSource)
{
    if (!hasSource)
        showGridError(method, gridError(griderr::ObjectNotSet));
    return true;
}

} // namespace

bool Grid::ColumnDisplayed()
{
    KeyHookSuspension suspended;
    GridDialogPort* port = gridDialogPort();
    if (m_recordset == nullptr || port == nullptr)
        return dialogUnavailable(QStringLiteral("ColumnDisplayed"), m_recordset != nullptr);
    if (!dialogGate())
        return false;
    TxtValueHide();
    port->showColumnDisplayed(dialogRequest(*this));
    m_state.CurrentColumn = 1;
    SortDisplayColumns(m_state, GridTitles(), true);
    Setup_Hsl_Col();
    Action(0);
    return false;
}

void Grid::SortOrder()
{
    KeyHookSuspension suspended;
    GridDialogPort* port = gridDialogPort();
    if (m_recordset == nullptr || port == nullptr) {
        (void)dialogUnavailable(QStringLiteral("SortOrder"), m_recordset != nullptr);
        return;
    }
    if (!dialogGate())
        return;
    TxtValueHide();
    GridModuleState& module = gridModuleState();
    module.SortOrderAccepted = false;
    GridDialogRequest request = dialogRequest(*this);
    request.Recordset = m_recordset;
    module.SortOrderAccepted = port->showSortOrder(request);
    // The data source's refresh event redraws the grid.
    if (module.SortOrderAccepted && m_recordset != nullptr)
        (void)m_recordset->RefreshDataSource();
}

bool Grid::Export()
{
    KeyHookSuspension suspended;
    GridDialogPort* port = gridDialogPort();
    if (m_recordset == nullptr || port == nullptr)
        return dialogUnavailable(QStringLiteral("Export"), m_recordset != nullptr);
    if (!dialogGate())
        return false;
    GridDialogRequest request = dialogRequest(*this);
    request.Recordset = m_recordset;
    request.GridCaption = Caption();
    port->showExport(request);
    return false;
}

bool Grid::ChangeSelectedRecordset()
{
    GridDialogPort* port = gridDialogPort();
    if (m_recordset == nullptr || port == nullptr)
        return dialogUnavailable(QStringLiteral("ChangeSelectedRecordset"), m_recordset != nullptr);
    if (!dialogGate())
        return false;
    {
        KeyHookSuspension suspended;
        GridDialogRequest request = dialogRequest(*this);
        request.Recordset = m_recordset;
        request.FrmGrid = this;
        port->showChangeSelectedRecords(request);
    }
    if (GridChangenSelectedFields().Count() >= 1) {
        // The host writes the chosen values into every selected row; one redisplay shows them all.
        GridModuleState& module = gridModuleState();
        module.HostChangingRecords = true;
        const struct Release {
            ~Release() { gridModuleState().HostChangingRecords = false; }
        } release;
        for (GridListener* l : QList<GridListener*>(m_listeners))
            l->ChangenSelectedRecordset();
    }
    Action(0);
    return false;
}

// ---- user commands, the list command, the menu

void Grid::UserCommandClick(const QString& Name)
{
    const auto command = GridUserCommands().Item(qv::Variant::fromString(Name));
    const bool commits = !command.ok() || !command.value()
                      || command.value()->Style() == qv::controls::UserCommandStyle::CaptionBar
                      || command.value()->Style() == qv::controls::UserCommandStyle::CommandBarLeft;
    // Commands of the other style (a close button) go ahead whatever the editor holds.
    if (commits && Save_FieldValue() != 0)
        return;
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->UserCommand(Name);
}

void Grid::listCommandTick()
{
    m_tmrListCommand->stop();
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->ListCommand(m_cmbList->currentText(), qint32(m_cmbList->currentIndex()));
}

void Grid::ShowGridMenu()
{
    SetGridFocus();
    if (ownsWidget(QApplication::focusWidget()))
        m_menu->popup(QCursor::pos());
}

qv::Variant Grid::CloseGrid()
{
    m_pctValue.unloadAll();
    m_lblField.unloadAll();
    m_lblValue.unloadAll();
    for (QPushButton* b : m_userCommandButtons)
        b->deleteLater();
    m_userCommandButtons.clear();
    (void)GridTitles().Clear();
    (void)GridUserCommands().Clear();
    (void)GridMultiModePictures().Clear();
    GridChangenSelectedFields().Clear();
    // The event registration stays with the former data source until the next binding.
    m_recordset = nullptr;
    m_state.DisplayColumns.clear();
    m_state.FirstColumn = 1;
    m_state.ShownColumnCount = 0;
    m_state.TopRow = 1;
    m_state.ShownRowCount = 0;
    return qv::Variant();
}

} // namespace qv::grid
