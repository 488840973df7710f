// The active control is the content control whose widget holds the form's focus widget (the one
// that had the focus last, also while the form is not active), so a command goes to the control
// the user worked in.
#include "childform.h"

#include "mdlprocessform.h"
#include "screenprotocol.h"

#include "clsrecordset.h"

#include "frmmain.h"

#include <QApplication>

#include <exception>

namespace qv::screens {

ChildForm::ChildForm(const QString& formName, QWidget* parent) : QWidget(parent)
{
    setObjectName(formName);
    // A child widget otherwise lets its parent's background show through.
    setAutoFillBackground(true);
}

ChildForm::~ChildForm() = default;

// Keeps bare pointers, either of which may be null. The order of the calls matters: saving, the
// search for the active control and the choice of first focus all walk the list in it.
void ChildForm::addContentControl(const QString& name, QWidget* widget, controls::ContentControl* control)
{
    // A name the widget already has is kept; look-ups in this class go by the name passed in, not
    // by the object name.
    if (widget && widget->objectName().isEmpty())
        widget->setObjectName(name);
    m_controls.append(Control{name, widget, control});
}

void ChildForm::replaceContentControl(const QString& name, controls::ContentControl* control)
{
    // The widget and its place in the order stay as they are; an unknown name changes nothing.
    for (Control& c : m_controls) {
        if (c.name == name)
            c.control = control;
    }
}

// The result points into m_controls, so it must not be kept across a later addContentControl. It
// is null when nothing has had the focus or the focus lies outside the registered widgets.
const ChildForm::Control* ChildForm::activeControl() const
{
    const QWidget* focus = focusWidget();
    if (!focus)
        return nullptr;
    for (const Control& c : m_controls) {
        // The focus is often on an inner widget, such as a cell's editor, so descendants count as
        // well.
        if (c.widget && (c.widget == focus || c.widget->isAncestorOf(focus)))
            return &c;
    }
    return nullptr;
}

void ChildForm::takeFocus()
{
    // This is the application's real keyboard focus, unlike the form's own remembered one; if it
    // is already inside the form it is left where it is.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus)))
        return;
    QWidget* first = nullptr;
    for (const Control& c : m_controls) {
        // Visibility is asked relative to the form, so the answer also holds before the form
        // itself is shown.
        if (!c.widget || !c.widget->isVisibleTo(this) || !c.widget->isEnabled())
            continue;
        // The first usable grid wins even over controls registered before it; the first other
        // usable control is only the fallback.
        if (c.control && c.control->controlTypeName() == QLatin1String("Grid")) {
            c.widget->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!first)
            first = c.widget;
    }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

qv::Status ChildForm::Load()
{
    // Style and titles come before the data, and a failure in either ends the load with m_loaded
    // untouched. The result of InitChildForm is ignored and can't stop it.
    if (qv::Status styled = loadStyleAndTitles(); !styled.ok())
        return styled;
    (void)ScreenProtocol::InitChildForm(this);
    if (qv::Status data = loadData(); !data.ok())
        return data;
    m_loaded = true;
    return {};
}

int ChildForm::Save()
{
    try {
        if (savesActiveControlFirst()) {
            const Control* active = activeControl();
            if (ScreenProtocol::SaveActiveControl(active ? active->control : nullptr))
                return -1;
        }
        // Goes through all controls, the active one again included, and stops at the first that
        // reports a failure. Controls saved before it are not rolled back here.
        for (const Control& c : m_controls) {
            if (c.control && c.control->Save())
                return -1;
        }
    } catch (const std::exception&) {
        // An exception counts as a failed save, so Form_QueryUnload then refuses to close.
        return -1;
    }
    return 0;
}

// Sets cancel only when refusing, so the caller must pass it in as false.
void ChildForm::Form_QueryUnload(bool& cancel)
{
    bool agreed = false;
    try {
        // Its pop-ups go first, wherever the focus is, so that what they write is saved with the row.
        agreed = MdlProcessForm::UnloadPopFrmsOf(this) == 0 && Save() == 0 && MdlProcessForm::UnloadChildPopFrm(this) == 0
            && ScreenProtocol::TermChildForm(this) == 0;
    } catch (const std::exception&) {
        agreed = false;
    }
    if (agreed) {
        MdlProcessForm::UnloadCancelled = false;
        return;
    }
    MdlProcessForm::UnloadCancelled = true;
    (void)MdlProcessForm::SetFocusPopFrm();
    cancel = true;
}

void ChildForm::Form_Unload()
{
    // The controls are detached before the recordsets are closed, so none stays bound to a closed
    // one. The place is recorded before the form is hidden.
    unbindData();
    if (recordPlace)
        recordPlace(this);
    exitRecordsets();
    m_loaded = false;
    // The main window must not go on pointing to a closed screen, but another screen that has
    // become active since is left alone.
    if (shell::FrmMain* main = ScreenProtocol::mainWindow(); main && main->activeScreen() == this)
        main->setActiveScreen(nullptr);
    hide();
    // Comes last, and nothing of the form is touched after it.
    if (unloaded)
        unloaded(this);
}

void ChildForm::FrmChildCommand(const QString& command)
{
    if (const Control* active = activeControl(); active && active->control)
        (void)active->control->ControlCommand(command);
}

int ChildForm::GetControlStatus(const QString& command)
{
    const Control* active = activeControl();
    if (!active || !active->control)
        return 0;
    // Every status except U_No counts as available; without an active control the answer is 0.
    return active->control->GetControlStatus(command) == controls::ControlStatus::U_No ? 0 : 1;
}

QString ChildForm::ActiveControlName() const
{
    const Control* active = activeControl();
    return active ? active->name : QString();
}

std::optional<qint64> ChildForm::ActiveControlRows() const
{
    const Control* active = activeControl();
    const datasource::ClsRecordset* source = active && active->control ? active->control->boundRecordset() : nullptr;
    // No bound recordset gives no value, which differs from 0, the count of an empty one.
    if (!source)
        return std::nullopt;
    return source->Rows();
}

bool ChildForm::ActiveControlInQuery() const
{
    const Control* active = activeControl();
    const datasource::ClsRecordset* source = active && active->control ? active->control->boundRecordset() : nullptr;
    return source && source->EditStatus() == datasource::Enum_EditStatus::E_Query;
}

bool ChildForm::ActiveControlLocked() const
{
    const Control* active = activeControl();
    datasource::ClsRecordset* source = active && active->control ? active->control->boundRecordset() : nullptr;
    // A query being entered, or a recordset in state E_Nothing, is never reported as locked,
    // whatever its own flag says.
    if (!source || source->EditStatus() == datasource::Enum_EditStatus::E_Query
        || source->EditStatus() == datasource::Enum_EditStatus::E_Nothing)
        return false;
    // A list locked with its record is so also while it holds no rows (a locked record's empty tab);
    // or a row made read-only by its own lock value (an approved record's F_LOCKED).
    return source->Locked() || (source->Rows() > 0 && source->RowLockSet(source->AbsolutePosition()));
}

bool ChildForm::RefuseUnload()
{
    // A nonzero result means that the form stays open, so true stands for a refusal.
    return ScreenProtocol::UnloadChildFrm(this) != 0;
}

} // namespace qv::screens
