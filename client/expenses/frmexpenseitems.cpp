// The screen holds no data of its own: the report and its items are the controllers', so a screen
// made afresh shows the report and item the last one left.
#include "frmexpenseitems.h"

#include "clsexpense.h"
#include "clsexpenseitems.h"
#include "expensestexts.h"

#include "changeselectedrecords.h"
#include "clsgridtitles.h"
#include "clssheetsusercommands.h"
#include "clssheetstitles.h"
#include "errorreporter.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "popupservices.h"
#include "recordcontroller.h"
#include "recordscreens.h"
#include "recordsheet.h"
#include "screenports.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "sheetfactory.h"
#include "twipsscale.h"

#include <QApplication>
#include <QResizeEvent>

#include <exception>

namespace qv::expenses {

using datasource::ClsRecordset;
using datasource::Enum_EditStatus;

namespace {

// Builds and runs a screen on which a report sheet, an items grid and an item sheet work on the
// data of two controllers. The constructor creates and places the controls, loadStyleAndTitles
// dresses them, and loadData opens the report before its items, sets what the scope permits and
// binds the sources. From then on the controls' events come back through two listener classes and
// the form itself, which pass them to the controllers or to refuseLeaving, where focus moves are
// saved. GetControlStatus and FrmChildCommand have to route a command alike, since one offers what
// the other carries out. unbindData detaches the controls, at the latest in the destructor.
constexpr qint32 kExpenseModule = 10;
// Scope values compared with the report controller's State: 1 opens editing, 4 offers the two
// opinions, and any other value leaves the screen read only and without user commands.
constexpr qint32 kOwnReports = 1;
constexpr qint32 kItemsAwaitingMyAudit = 4;
constexpr qint32 kAbandon = 6;

// Gives null when the factory makes nothing for kind or something other than a RecordSheet, as
// qobject_cast turns both into null. The constructor then skips that sheet's listener and
// registration, and loadStyleAndTitles refuses the load.
sheets::RecordSheet* makeSheet(const char* kind, const char* name, const char* caption, QWidget* parent)
{
    auto* sheet = qobject_cast<sheets::RecordSheet*>(sheets::createSheet(QLatin1String(kind), parent));
    if (!sheet)
        return nullptr;
    sheet->setObjectName(QLatin1String(name));
    sheet->setCaption(QLatin1String(caption));
    QFont captionFont(QStringLiteral("MS Sans Serif"));
    captionFont.setPointSizeF(9.75);
    sheet->setCaptionFont(captionFont);
    sheet->setStyle(qint32(controls::SheetStyle::CaptionTabAndButtons));
    return sheet;
}

// The focus usually sits in an editor inside a sheet, so descendants count as well. isAncestorOf
// is false for the widget itself, hence the separate comparison. A null target, when no widget has
// the focus, lies within nothing.
bool within(const QWidget* target, const QWidget* control)
{
    return target && control && (target == control || control->isAncestorOf(target));
}

} // namespace

// The events of either sheet, told apart by the sheet they come from.
class FrmExpenseItems::ReportEvents : public sheets::SheetListener {
public:
    explicit ReportEvents(FrmExpenseItems& form) : m_form(form) {}
    // The report's fields go straight to the report controller, while the form's own Text serves
    // the items. ParentForm is set even without a controller; the other arguments then stay as
    // they came.
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        QWidget* main = screens::MdlProcessForm::mainWindow();
        if (m_form.m_expense)
            m_form.m_expense->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
        ParentForm = main;
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (m_form.m_expense)
            m_form.m_expense->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
    }
    void SheetStatusChange() override { records::recordscreens::refreshCommands(m_form, m_form.m_report); }
    // The focus widget is read at the moment of the event and taken as the target of the move; it
    // decides how much refuseLeaving saves.
    void ExitFocus(bool& Cancel) override { Cancel = m_form.refuseLeaving(m_form.m_report, QApplication::focusWidget()); }
    void UserCommand(const QString& Name) override { m_form.reportCommand(Name); }

private:
    FrmExpenseItems& m_form;
};

// Text and Button share the form's handlers with the grid, because both controls edit the same
// item record. Status and focus events name the item sheet itself, so that its own commands are
// refreshed and its own edit is saved.
class FrmExpenseItems::ItemEvents : public sheets::SheetListener {
public:
    explicit ItemEvents(FrmExpenseItems& form) : m_form(form) {}
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        m_form.Text(FieldName, TextValue, Rect, Cancel, User, Frm, Mode, ParentForm);
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override { m_form.Button(FieldName, Rect); }
    void SheetStatusChange() override { records::recordscreens::refreshCommands(m_form, m_form.m_item); }
    void ExitFocus(bool& Cancel) override { Cancel = m_form.refuseLeaving(m_form.m_item, QApplication::focusWidget()); }

private:
    FrmExpenseItems& m_form;
};

// The factory keeps the two bare pointers, so both controllers must outlive the registration and
// the screens made from it. If either one is null the entry is removed, as the screen needs both
// to load.
void FrmExpenseItems::registerScreen(ClsExpense* expense, ClsExpenseItems* items)
{
    const QString name = QLatin1String(kFormName);
    if (!expense || !items) {
        screens::ScreenRegistry::instance().remove(name);
        return;
    }
    screens::ScreenRegistry::instance().add(name,
                                            [expense, items] { return std::make_unique<FrmExpenseItems>(expense, items); });
}

// The listeners are made in the initializer list, before the sheets that are given their bare
// pointers. The grid needs no adapter, as the form is itself its listener; two sheets sharing one
// listener type could not be told apart that way.
FrmExpenseItems::FrmExpenseItems(ClsExpense* expense, ClsExpenseItems* items, QWidget* parent)
    : screens::ChildForm(QLatin1String(kFormName), parent), m_expense(expense), m_items(items),
      m_reportEvents(std::make_unique<ReportEvents>(*this)), m_itemEvents(std::make_unique<ItemEvents>(*this))
{
    setWindowTitle(QLatin1String(kFormName));
    // Designed at 9720 x 7005 twips; the framework fits it to the main window's screen area.
    resize(ui::twipsToPixels(9720), ui::twipsToPixels(7005));
    m_report = makeSheet("ZKPSheets.Expense", "Expense1", "Expense", this);
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setStyle(qint32(controls::GridStyle::CaptionAndButtons));
    m_grid->setEnableSum(false);
    m_grid->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_grid->setFontSize(8.25F);
    m_grid->setUserCommandsAutoSize(true);
    m_grid->setUserCommandsWidth(840);
    m_grid->setUserCommandsFontSize(8.25F);
    m_grid->addListener(this);
    m_item = makeSheet("ZKPSheets.ExpenseItem", "ExpenseItem1", "ExpenseItem", this);
    if (m_report) {
        m_report->addListener(m_reportEvents.get());
        addContentControl(m_report->objectName(), m_report, m_report);
    }
    addContentControl(QStringLiteral("Grid1"), m_grid, m_grid);
    if (m_item) {
        m_item->addListener(m_itemEvents.get());
        addContentControl(m_item->objectName(), m_item, m_item);
    }
    // Comes last because placeControls uses the grid without testing it; only the sheets may be
    // null.
    placeControls();
}

// The sources are detached while listeners and controls still exist. After this body the members
// go, the listeners among them, and the child widgets follow with the QWidget base.
FrmExpenseItems::~FrmExpenseItems()
{
    unbindData();
}

// Margins and gaps are 5 pixels, and what is left of the height is split into three equal bands.
// At 15 twips per pixel a window of 9720 x 7005 gives a width of 9570 and bands of (7005 - 300) /
// 3 = 2235: report from 75 to 2310, grid from 2385 to 4620, item from 4695 to 6930, leaving 75
// below.
std::optional<FrmExpenseItems::Layout> FrmExpenseItems::layoutOf(double w, double h, double x, double y)
{
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    const double width = w - 10 * x;
    const double band = (h - 20 * y) / 3;
    Layout l;
    l.report = QRectF(5 * x, 5 * y, width, band);
    l.grid = QRectF(5 * x, l.report.bottom() + 5 * y, width, band);
    l.item = QRectF(5 * x, l.grid.bottom() + 5 * y, width, band);
    return l;
}

// The window's pixels are turned into twips for layoutOf and its bands back into pixels. In a
// window too small for a layout the controls keep the places they had.
void FrmExpenseItems::placeControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const double x = scale.twipsPerPixelX();
    const double y = scale.twipsPerPixelY();
    const auto l = layoutOf(width() * x, height() * y, x, y);
    if (!l)
        return;
    if (m_report)
        m_report->setGeometry(records::recordscreens::pixelsOf(l->report, x, y));
    m_grid->setGeometry(records::recordscreens::pixelsOf(l->grid, x, y));
    if (m_item)
        m_item->setGeometry(records::recordscreens::pixelsOf(l->item, x, y));
}

void FrmExpenseItems::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    placeControls();
}

// The flag alone is not enough: each control must still hold its source. GetControlStatus relies
// on this before it reads the controllers without testing them.
bool FrmExpenseItems::bound() const
{
    return m_bound && m_report && m_item && m_report->SheetRecordset() && m_grid->GridRecordset()
        && m_item->SheetRecordset();
}

// loadData uses both sheets untested, so this step has to succeed before it; a missing sheet ends
// the load here with an error. The shared helper covers the report sheet and the grid, which
// leaves the item sheet to be styled and titled separately.
qv::Status FrmExpenseItems::loadStyleAndTitles()
{
    if (!m_report || !m_item)
        return qv::ErrorInfo::make(qv::err::ItemNotFound, QStringLiteral("ZKPSheets"), formName());
    if (qv::Status styled = records::recordscreens::styleWithTitles(*this, m_report, QStringLiteral("Expense"), *m_grid,
                                                                     QStringLiteral("ExpenseItems"));
        !styled.ok())
        return styled;
    (void)dialogs::MdlProcessScreenStyle::SetScreenStyle(m_item, dialogs::MdlProcessScreenStyle::RecordSheet);
    // A result other than 0 counts as titles not found.
    if (m_item->SheetTitles().ReadTitlesInformation(popups::viewTitles(), QStringLiteral("ExpenseItem")))
        return qv::ErrorInfo::make(qv::err::ItemNotFound, QStringLiteral("ExpenseItem"), formName());
    return {};
}

// The tests run from left to right and stop at the first failure, so the items are not opened
// unless the report was. Nothing is bound or changed on the controls until both are open.
qv::Status FrmExpenseItems::loadData()
{
    const qv::Status failed = qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    // Scope 0 keeps the scope the list or the jump chose (the own reports when there is none).
    if (!m_expense || !m_items || m_expense->MyOpenRecordset(0) != 0 || m_items->MyOpenRecordset() != 0)
        return failed;
    const double tx = ui::TwipsScale::forDevice(this).twipsPerPixelX();
    // Read after the opening, because a call with scope 0 can end in the own reports when no scope
    // was chosen before.
    const qint32 scope = m_expense->State;
    if (scope == kOwnReports) {
        m_report->setEditModify(true);
        m_grid->setEditModify(true);
        m_item->setEditModify(true);
        // The width is meant as 70 pixels but is handed over in twips: at 15 twips per pixel,
        // 1050.
        m_report->setUserCommandsWidth(qint32(70 * tx));
        (void)m_report->SheetUserCommands().Add(QStringLiteral("RefreshTotal"),
                                                ExpensesTexts::text(ExpensesTexts::RefreshTotal));
        (void)m_report->SheetUserCommands().Add(QStringLiteral("Audit"), ExpensesTexts::text(ExpensesTexts::RequestAudit));
    } else {
        // Outside the own reports all four ways of editing are switched off on each of the three
        // controls; leaving one on would open a way to change a report that is only to be read or
        // judged.
        for (sheets::RecordSheet* sheet : {m_report, m_item}) {
            sheet->setEditModify(false);
            sheet->setEditAddNew(false);
            sheet->setEditCopy(false);
            sheet->setEditDelete(false);
        }
        m_grid->setEditModify(false);
        m_grid->setEditAddNew(false);
        m_grid->setEditCopy(false);
        m_grid->setEditDelete(false);
        if (scope == kItemsAwaitingMyAudit) {
            m_report->setUserCommandsWidth(qint32(60 * tx));
            (void)m_report->SheetUserCommands().Add(QStringLiteral("AuditOpinionApprove"),
                                                    ExpensesTexts::text(ExpensesTexts::Approve));
            (void)m_report->SheetUserCommands().Add(QStringLiteral("AuditOpinionReject"),
                                                    ExpensesTexts::text(ExpensesTexts::Disapprove));
        }
    }
    // The report's commands act on the report shown; none while there is none.
    m_report->setUserCommandRule([this](const QString&) {
        const datasource::ClsRecordset& source = m_expense->ExpensesRecordset;
        return source.EditStatus() != datasource::Enum_EditStatus::E_Query
            && source.EditStatus() != datasource::Enum_EditStatus::E_Nothing && source.Rows() > 0;
    });
    m_report->setSheetRecordset(&m_expense->ExpensesRecordset);
    // Grid and item sheet are given the same recordset, so they stand on the same current item.
    m_grid->setGridRecordset(&m_items->ExpenseItemsRecordset);
    m_item->setSheetRecordset(&m_items->ExpenseItemsRecordset);
    // Set once the three sources are in place and before anything is displayed, so that a
    // GetControlStatus call arising from InitDisplay finds the screen bound.
    m_bound = true;
    m_report->InitDisplay();
    m_grid->InitDisplay();
    m_item->InitDisplay();
    return {};
}

// The helper takes the grid and the report sheet; the item sheet is a third control and is
// detached here. The recordsets belong to the controllers and are only let go. With the flag
// cleared GetControlStatus answers 0 to every command.
void FrmExpenseItems::unbindData()
{
    records::recordscreens::unbind(m_grid, m_report);
    if (m_item)
        m_item->setSheetRecordset(nullptr);
    m_bound = false;
}

// Only the items controller is told to leave its recordset; the report controller's is not touched
// from this screen.
void FrmExpenseItems::exitRecordsets()
{
    if (m_items)
        m_items->MyExitRecordset();
}

// The active control is asked first, and an answer of U_Err leaves Discard, and Duplicate on the
// report sheet, to the screen. What remains goes to the shared decision, with the recordset behind
// the active control.
int FrmExpenseItems::GetControlStatus(const QString& command)
{
    if (!bound())
        return 0;
    const Control* active = activeControl();
    if (!active || !active->control)
        return 0;
    const controls::ControlStatus own = active->control->GetControlStatus(command);
    const qint32 scope = m_expense->State;
    // Items are not discarded one by one: Discard discards the report shown, wherever the focus is.
    if (command == QLatin1String("Discard") && own == controls::ControlStatus::U_Err)
        return scope >= 1 && scope <= 3 && m_expense->ExpensesRecordset.Rows() > 0
                       && popups::havePermission(kExpenseModule, scope, kAbandon)
                   ? 1
                   : 0;
    if (active->widget == m_grid || active->widget == m_item)
        return records::recordscreens::decide(own, command, &m_items->ExpenseItemsRecordset, active->widget == m_grid);
    if (active->widget != m_report)
        return 0;
    // Copying a whole report is offered in the own reports only, and only from the report sheet;
    // with the focus on an item, Duplicate goes through the shared decision for items.
    if (own == controls::ControlStatus::U_Err && command == QLatin1String("Duplicate"))
        return scope == kOwnReports ? 1 : 0;
    return records::recordscreens::decide(own, command, &m_expense->ExpensesRecordset, false);
}

// Discard is tested before the active widget is looked at, since it concerns the report even when
// the focus is in the grid or the item sheet. The U_Err test matches the one in GetControlStatus;
// with any other answer Discard is carried out on the active control like the rest.
void FrmExpenseItems::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (!active || !active->control)
        return;
    if (command == QLatin1String("Discard") && m_expense
        && active->control->GetControlStatus(command) == controls::ControlStatus::U_Err) {
        // The item edited is kept before the report goes.
        if (refuseLeaving(active->widget, m_report))
            return;
        (void)m_expense->AbandonToRecycleBinExpense();
        return;
    }
    if (active->widget == m_report && m_expense) {
        // Has to return before carryOut, which would take the command to the sheet's recordset
        // instead of the controller's copy of the report.
        if (command == QLatin1String("Duplicate")) {
            (void)m_expense->CopyExpense();
            return;
        }
        records::recordscreens::carryOut(active, m_report->SheetRecordset(), command);
        return;
    }
    if (active->widget == m_grid)
        records::recordscreens::carryOut(active, m_grid->GridRecordset(), command);
    else if (active->widget == m_item)
        records::recordscreens::carryOut(active, m_item->SheetRecordset(), command);
}

// True keeps the focus where it is, so a save's result other than 0 holds it. Moving from item
// sheet to grid commits the field only; moving from either to the report sheet saves the item.
// Leaving the report sheet saves the report whatever the target.
bool FrmExpenseItems::refuseLeaving(QWidget* control, QWidget* target)
{
    // Another window taking the focus (a pop-up's own, a message box) holds nothing here.
    if (target && target->window() != window())
        return false;
    if (!screens::MdlProcessForm::PopFrms().isEmpty())
        return true;
    if (control == m_report)
        return m_report && m_report->Save();
    // Grid and item sheet show the same item: only towards the report is the whole item saved.
    const bool wholeRecord = within(target, m_report);
    if (control == m_grid)
        return wholeRecord ? m_grid->Save() : m_grid->SaveField();
    if (control == m_item)
        return wholeRecord ? m_item->Save() : m_item->SaveField();
    return false;
}

// JumpValue carries the name of a column, not its content; the value is read from that column in
// the current row. Cancel is set only when the jump returns 0 and is otherwise left as it came.
void FrmExpenseItems::Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel)
{
    ClsRecordset* source = m_grid->GridRecordset();
    screens::ScreenJumps* jumps = records::recordServices().jumps;
    if (!source || !jumps)
        return;
    const QString column = JumpValue.displayText();
    // The item type's column jumps with the type (to the nights of a hotel item).
    const QString field = FieldName == QLatin1String("EPITYPE_NAME") ? QStringLiteral("F_EPITYPEIDX") : column;
    if (jumps->ChildFrmJump(field, records::RecordController::valueOf(*source, column), source) == 0)
        Cancel = true;
}

// Serves the grid directly and the item sheet through ItemEvents, so an item field behaves the
// same in both.
void FrmExpenseItems::Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
                           controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm)
{
    QWidget* main = screens::MdlProcessForm::mainWindow();
    if (m_items)
        m_items->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
    ParentForm = main;
}

void FrmExpenseItems::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (m_items)
        m_items->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
}

void FrmExpenseItems::GridStatusChange()
{
    records::recordscreens::refreshCommands(*this, m_grid);
}

void FrmExpenseItems::ExitFocus(bool& Cancel)
{
    Cancel = refuseLeaving(m_grid, QApplication::focusWidget());
}

void FrmExpenseItems::ChangenSelectedRecordset()
{
    shell::ChangeSelectedRecords(*m_grid);
}

// RefreshTotal goes to the items controller, the other three names to the report controller, and
// an unknown name does nothing. Exceptions are stopped here because Qt does not support throwing
// through its event handling.
void FrmExpenseItems::reportCommand(const QString& name)
{
    if (!m_expense || !m_items)
        return;
    try {
        if (name == QLatin1String("Audit"))
            (void)m_expense->Audit();
        else if (name == QLatin1String("RefreshTotal"))
            m_items->RefreshTotal();
        else if (name == QLatin1String("AuditOpinionApprove"))
            (void)m_expense->AuditOpinionApprove();
        else if (name == QLatin1String("AuditOpinionReject"))
            (void)m_expense->AuditOpinionReject();
    } catch (const std::exception&) {
        // The command ends quietly; the controllers have shown their own failures.
    }
}

} // namespace qv::expenses
