// The screen holds no data of its own: rows and the current report are the controller's.
#include "frmexpensesauditexpense.h"

#include "clsexpense.h"
#include "expensestexts.h"

#include "changeselectedrecords.h"
#include "clsgridtitles.h"
#include "clssheetsusercommands.h"
#include "clssheetstitles.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "popupservices.h"
#include "recordcontroller.h"
#include "recordsheet.h"
#include "screenports.h"
#include "screenregistry.h"
#include "sheetfactory.h"
#include "twipsscale.h"

#include <QResizeEvent>

namespace qv::expenses {

using datasource::ClsRecordset;

namespace {

// Shows the reports in scope 4 in a sheet above a grid, both read only and both bound to the
// report controller's recordset, and passes opinions on them to that controller. The constructor
// makes and places the controls, loadStyleAndTitles adds the opinion commands with the rule that
// enables them, and loadData opens and binds the recordset. boundSource is the gate between these
// stages: it gives null until loadData has bound the data and again after unbindData, and the
// rule, the status query and the jump depend on it. Sheet events reach the form through
// SheetEvents, grid events directly.
constexpr qint32 kAwaitingMyAudit = 4;

// The complete list of command names UserCommand lets through to the controller.
bool isOpinion(const QString& name)
{
    return name == QLatin1String("AuditOpinionApprove") || name == QLatin1String("AuditOpinionReject");
}

} // namespace

// Hands the sheet's events to the same form methods the grid calls, so that both behave alike;
// only the status change names the sheet. ExitFocus is not overridden, as no edit has to be saved
// when the focus moves.
class FrmExpensesAuditExpense::SheetEvents : public sheets::SheetListener {
public:
    explicit SheetEvents(FrmExpensesAuditExpense& form) : m_form(form) {}
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        m_form.Text(FieldName, TextValue, Rect, Cancel, User, Frm, Mode, ParentForm);
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override { m_form.Button(FieldName, Rect); }
    void SheetStatusChange() override { records::recordscreens::refreshCommands(m_form, m_form.m_sheet); }
    void UserCommand(const QString& Name) override { m_form.UserCommand(Name); }

private:
    FrmExpensesAuditExpense& m_form;
};

// The factory holds the controller's bare pointer, which must stay valid for as long as the entry
// is registered and a screen made from it is open.
void FrmExpensesAuditExpense::registerScreen(ClsExpense* expense)
{
    const QString name = QLatin1String(kFormName);
    if (!expense) {
        screens::ScreenRegistry::instance().remove(name);
        return;
    }
    screens::ScreenRegistry::instance().add(name, [expense] { return std::make_unique<FrmExpensesAuditExpense>(expense); });
}

// The sheet may come out null, and the grid is then still built; loadData refuses to load without
// a sheet. The listener is made in the initializer list because the sheet is given its bare
// pointer here.
FrmExpensesAuditExpense::FrmExpensesAuditExpense(ClsExpense* expense, QWidget* parent)
    : screens::ChildForm(QLatin1String(kFormName), parent), m_expense(expense),
      m_sheetEvents(std::make_unique<SheetEvents>(*this))
{
    setWindowTitle(QLatin1String(kFormName));
    // Designed at 8910 x 6510 twips; the framework fits it to the main window's screen area.
    resize(ui::twipsToPixels(8910), ui::twipsToPixels(6510));
    m_sheet = qobject_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.Expense"), this));
    if (m_sheet) {
        m_sheet->setObjectName(QStringLiteral("Expense1"));
        m_sheet->setCaption(QStringLiteral("Expense"));
        QFont captionFont(QStringLiteral("MS Sans Serif"));
        captionFont.setPointSizeF(9.75);
        m_sheet->setCaptionFont(captionFont);
        m_sheet->setEditModify(false);
        m_sheet->setEditDelete(false);
        m_sheet->setEditAddNew(false);
        m_sheet->setEditCopy(false);
        m_sheet->addListener(m_sheetEvents.get());
    }
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setEditModify(false);
    m_grid->setEditDelete(false);
    m_grid->setEditAddNew(false);
    m_grid->setEditCopy(false);
    m_grid->setEnableSum(false);
    m_grid->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_grid->setFontSize(8.25F);
    m_grid->setUserCommandsWidth(840);
    m_grid->setUserCommandsFontSize(8.25F);
    m_grid->addListener(this);
    if (m_sheet)
        addContentControl(m_sheet->objectName(), m_sheet, m_sheet);
    addContentControl(QStringLiteral("Grid1"), m_grid, m_grid);
    // Follows the creation of the grid, which is passed by reference and so must exist.
    records::recordscreens::placeSheetAbove(*this, m_sheet, *m_grid, &layoutOf);
}

FrmExpensesAuditExpense::~FrmExpensesAuditExpense()
{
    unbindData();
}

// At 15 twips per pixel a window of 8910 x 6510 leaves 6510 - 225 = 6285 of height after three
// gaps of 5 pixels. The sheet takes a third, 2095 from 75 to 2170, and the grid two thirds, 4190
// from 2245 to 6435.
std::optional<FrmExpensesAuditExpense::Layout>
FrmExpensesAuditExpense::layoutOf(double w, double h, double x, double y,
                                  const records::recordscreens::SheetReadBack& sheetReadBack)
{
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    Layout l;
    l.sheet = QRectF(5 * x, 5 * y, w - 10 * x, (h - 15 * y) / 3);
    // The sheet may not take the exact height it is given, so the grid starts below the rectangle
    // read back; without a read-back the computed one counts. A sheet that came back 2400 high
    // would put the grid at 75 + 2400 + 75 = 2550, its height still 4190.
    const QRectF placed = sheetReadBack ? sheetReadBack(l.sheet) : l.sheet;
    l.lower = QRectF(5 * x, placed.top() + placed.height() + 5 * y, w - 10 * x, (h - 15 * y) * 2 / 3);
    return l;
}

void FrmExpensesAuditExpense::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    records::recordscreens::placeSheetAbove(*this, m_sheet, *m_grid, &layoutOf);
}

// The flag is tested before the grid is asked, so callers get null outside the time between
// loadData and unbindData and have to check for it.
ClsRecordset* FrmExpensesAuditExpense::boundSource() const
{
    return m_bound ? m_grid->GridRecordset() : nullptr;
}

qv::Status FrmExpensesAuditExpense::loadStyleAndTitles()
{
    if (qv::Status styled = records::recordscreens::styleWithTitles(*this, m_sheet, QStringLiteral("Expense"), *m_grid,
                                                                     QStringLiteral("AuditExpenses"));
        !styled.ok())
        return styled;
    if (m_sheet) {
        // 60 pixels expressed in twips, 900 at 15 twips per pixel.
        m_sheet->setUserCommandsWidth(60 * ui::TwipsScale::forDevice(this).twipsPerPixelX());
        (void)m_sheet->SheetUserCommands().Add(QStringLiteral("AuditOpinionApprove"),
                                               ExpensesTexts::text(ExpensesTexts::Approve));
        (void)m_sheet->SheetUserCommands().Add(QStringLiteral("AuditOpinionReject"),
                                               ExpensesTexts::text(ExpensesTexts::Disapprove));
        // An opinion is given on a report shown; none while the list is empty.
        m_sheet->setUserCommandRule([this](const QString&) {
            const ClsRecordset* source = boundSource();
            return source && source->EditStatus() != datasource::Enum_EditStatus::E_Query
                && source->EditStatus() != datasource::Enum_EditStatus::E_Nothing && source->Rows() > 0;
        });
    }
    return {};
}

// The scope is asked for by number here instead of keeping the controller's current one, so the
// screen shows the same kind of list wherever it is opened from.
qv::Status FrmExpensesAuditExpense::loadData()
{
    if (!m_expense || !m_sheet || m_expense->MyOpenRecordset(kAwaitingMyAudit) != 0)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    m_grid->setEditModify(false);
    m_sheet->setEditModify(false);
    m_grid->setGridRecordset(&m_expense->ExpensesRecordset);
    m_sheet->setSheetRecordset(&m_expense->ExpensesRecordset);
    // Must come before the two InitDisplay calls: a command rule or status query they set off
    // would otherwise get null from boundSource and find everything disabled.
    m_bound = true;
    m_sheet->InitDisplay();
    m_grid->InitDisplay();
    return {};
}

// Also called by the destructor, while sheet, grid and listener still exist. The recordset stays
// with the controller.
void FrmExpensesAuditExpense::unbindData()
{
    records::recordscreens::unbind(m_grid, m_sheet);
    m_bound = false;
}

// This screen opened the report recordset itself, so the report controller is told to leave it.
void FrmExpensesAuditExpense::exitRecordsets()
{
    if (m_expense)
        m_expense->MyExitRecordset();
}

// Answers 0 unless data is bound and the grid or the sheet is active. Both show one recordset, so
// the source is the same for either; only the last argument tells the shared decision which of
// them asks.
int FrmExpensesAuditExpense::GetControlStatus(const QString& command)
{
    ClsRecordset* source = boundSource();
    if (!source || !m_sheet || !m_sheet->SheetRecordset())
        return 0;
    const Control* active = activeControl();
    if (!active || !active->control || (active->widget != m_grid && active->widget != m_sheet))
        return 0;
    // Discard and every other word are off here; merging is the grid's.
    return records::recordscreens::decide(active->control->GetControlStatus(command), command, source,
                                           active->widget == m_grid);
}

void FrmExpensesAuditExpense::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (!active || (active->widget != m_grid && active->widget != m_sheet))
        return;
    records::recordscreens::carryOut(active, boundSource(), command);
}

// JumpValue names a column, which serves both as the field jumped with and as the place its value
// is read from in the current row. Cancel becomes true only when the jump returns 0.
void FrmExpensesAuditExpense::Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel)
{
    (void)FieldName;
    ClsRecordset* source = boundSource();
    screens::ScreenJumps* jumps = records::recordServices().jumps;
    if (!source || !jumps)
        return;
    const QString jump = JumpValue.displayText();
    if (jumps->ChildFrmJump(jump, records::RecordController::valueOf(*source, jump), source) == 0)
        Cancel = true;
}

// Called by the grid directly and by the sheet through SheetEvents. ParentForm is set to the main
// window even when there is no controller to ask.
void FrmExpensesAuditExpense::Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect,
                                   bool& Cancel, controls::User& User, QWidget*& Frm, qint32& Mode,
                                   QWidget*& ParentForm)
{
    QWidget* main = screens::MdlProcessForm::mainWindow();
    if (m_expense)
        m_expense->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
    ParentForm = main;
}

void FrmExpensesAuditExpense::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (m_expense)
        m_expense->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
}

void FrmExpensesAuditExpense::GridStatusChange()
{
    records::recordscreens::refreshCommands(*this, m_grid);
}

void FrmExpensesAuditExpense::ChangenSelectedRecordset()
{
    shell::ChangeSelectedRecords(*m_grid);
}

// Both the grid's and the sheet's commands arrive here. Other names are dropped before they reach
// runCommand, so a further command has to be added to isOpinion to have an effect.
void FrmExpensesAuditExpense::UserCommand(const QString& Name)
{
    if (m_expense && isOpinion(Name))
        (void)m_expense->runCommand(Name);
}

} // namespace qv::expenses
