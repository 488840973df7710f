// The screen keeps no data of its own: the record is the own company controller's, the rows the
// briefing controller's. The layout keeps the designed terms in bare twips beside the pixel margins.
#include "frmcompanyaccountbriefing.h"

#include "clscompanyaccount.h"
#include "clscompanybriefing.h"
#include "recordscreens.h"

#include "changeselectedrecords.h"
#include "clsgridtitles.h"
#include "clssheetstitles.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "popupservices.h"
#include "recordsheet.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "sheetfactory.h"
#include "sheetlistener.h"
#include "twipsscale.h"

#include <QResizeEvent>

namespace qv::accounts {

using datasource::ClsRecordset;

namespace {
const QString kFormName = QStringLiteral("FrmCompanyAccountBriefing");
// The same title set as the sheet of FrmCompanyAccount, so a change to it shows on both screens.
const QString kSheetTitles = QStringLiteral("CompanyInformation");
const QString kGridTitles = QStringLiteral("CompanyBriefing");

// A control's whole record is saved before the focus leaves it for another control of the program;
// a pop-up of its own fields is no leaving.
bool refuseLeaving(controls::ContentControl& control)
{
    // The order matters: with a pop-up open the answer is false and Save is not run, so the record
    // waits for the next real leaving. Otherwise a true from Save refuses the move and the focus
    // stays.
    return screens::MdlProcessForm::PopFrms().isEmpty() && control.Save();
}
} // namespace

// The form itself listens to the grid, so the sheet needs a listener of its own. Button and
// ExitFocus have the same signatures in both interfaces; one override in the form would serve both
// and could not tell which control called.
class FrmCompanyAccountBriefing::SheetEvents : public sheets::SheetListener {
public:
    explicit SheetEvents(FrmCompanyAccountBriefing& form) : m_form(form) {}
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (m_form.m_company)
            m_form.m_company->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
    }
    void SheetStatusChange() override { records::recordscreens::refreshCommands(m_form, m_form.m_sheet); }
    void ExitFocus(bool& Cancel) override { Cancel = refuseLeaving(*m_form.m_sheet); }

private:
    FrmCompanyAccountBriefing& m_form;
};

// Both controllers are needed, so either one null removes the screen. The maker keeps the bare
// pointers, and both controllers must outlive the registration.
void FrmCompanyAccountBriefing::registerScreen(ClsCompanyAccount* company, ClsCompanyBriefing* briefing)
{
    if (!company || !briefing) {
        screens::ScreenRegistry::instance().remove(kFormName);
        return;
    }
    screens::ScreenRegistry::instance().add(
        kFormName, [company, briefing] { return std::make_unique<FrmCompanyAccountBriefing>(company, briefing); });
}

FrmCompanyAccountBriefing::FrmCompanyAccountBriefing(ClsCompanyAccount* company, ClsCompanyBriefing* briefing,
                                                     QWidget* parent)
    : screens::ChildForm(kFormName, parent), m_company(company), m_briefing(briefing),
      m_sheetEvents(std::make_unique<SheetEvents>(*this))
{
    setWindowTitle(kFormName);
    // Designed at 7590 x 5940 twips; the framework fits it to the main window's screen area.
    resize(ui::twipsToPixels(7590), ui::twipsToPixels(5940));
    // May come out null when the factory gives no RecordSheet. The grid is built all the same, and
    // loadStyleAndTitles then fails the load.
    m_sheet =
        qobject_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.ShortCompanyAccount"), this));
    if (m_sheet) {
        m_sheet->setObjectName(QStringLiteral("ShortCompanyAccount1"));
        m_sheet->setStyle(qint32(controls::SheetStyle::NoButtons));
        m_sheet->setCaption(QStringLiteral("Short Company Account"));
        m_sheet->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 12));
        m_sheet->setEditAddNew(false);
        m_sheet->setEditCopy(false);
        m_sheet->setEditDelete(false);
        m_sheet->addListener(m_sheetEvents.get());
    }
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setStyle(qint32(controls::GridStyle::CaptionAndButtons));
    m_grid->setEnableSum(false);
    m_grid->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_grid->setFontSize(8.25F);
    m_grid->setUserCommandsFontSize(8.25F);
    // From here the grid's callbacks reach the GridListener methods of this form: Button,
    // GridStatusChange, ExitFocus and ChangenSelectedRecordset.
    m_grid->addListener(this);
    // The sheet saves before the grid.
    if (m_sheet)
        addContentControl(QStringLiteral("ShortCompanyAccount1"), m_sheet, m_sheet);
    addContentControl(QStringLiteral("Grid1"), m_grid, m_grid);
    layoutControls();
}

FrmCompanyAccountBriefing::~FrmCompanyAccountBriefing()
{
    unbindData();
}

// With 15 twips per pixel and a window of 7590 x 5940 twips, the sheet lies at 75, 75 and is 7430
// x 1980. Without a read-back the grid starts at 1980 + 75 + 5 + 75 = 2135 and is about 3728 high,
// so it ends near 5863, some 5 pixels above the window's edge.
std::optional<FrmCompanyAccountBriefing::Layout>
FrmCompanyAccountBriefing::layoutOf(double w, double h, double x, double y, const records::recordscreens::SheetReadBack& sheetReadBack)
{
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    Layout l;
    l.sheet = QRectF(5 * x, 5 * y, w - 10 - 10 * x, (h - 15) / 3 + 5);
    // The sheet may settle at another size than asked, and the grid must start below its real
    // place or the two would overlap or gape. Only the grid's top follows: a sheet read back 2100
    // high instead of 1980 moves it from 2135 to 2255, its height unchanged.
    const QRectF placed = sheetReadBack ? sheetReadBack(l.sheet) : l.sheet;
    l.lower = QRectF(5 * x, placed.height() + placed.top() + 5 + 5 * y, w - 10 - 10 * x, (h - 10) * 2 / 3 - 15 * y);
    return l;
}

void FrmCompanyAccountBriefing::layoutControls()
{
    records::recordscreens::placeSheetAbove(*this, m_sheet, *m_grid, &layoutOf);
}

void FrmCompanyAccountBriefing::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

qv::Status FrmCompanyAccountBriefing::loadStyleAndTitles()
{
    // Without the sheet only the window is styled, and the error names the missing control. This
    // return also keeps a null sheet from the shared helper.
    if (!m_sheet) {
        (void)dialogs::MdlProcessScreenStyle::SetScreenStyle(this, dialogs::MdlProcessScreenStyle::ChildWindow);
        return qv::ErrorInfo{0, formName(), QStringLiteral("ShortCompanyAccount1")};
    }
    return records::recordscreens::styleWithTitles(*this, m_sheet, kSheetTitles, *m_grid, kGridTitles);
}

qv::Status FrmCompanyAccountBriefing::loadData()
{
    // The tests run left to right: null controllers are caught before they are used, and the
    // briefing rows are not opened when the company record fails. In each case nothing is bound
    // and m_bound is left as it was.
    if (!m_company || !m_briefing || m_company->MyOpenRecordset(0) != 0 || m_briefing->MyOpenRecordset(0) != 0)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    m_sheet->setEditModify(popups::havePermission(11, 0, 5));
    // A right that is held leaves the grid's default.
    if (!popups::havePermission(12, 0, 2)) {
        // A copy makes a new row too, so one right governs both.
        m_grid->setEditAddNew(false);
        m_grid->setEditCopy(false);
    }
    if (!popups::havePermission(12, 0, 4))
        m_grid->setEditDelete(false);
    if (!popups::havePermission(12, 0, 5))
        m_grid->setEditModify(false);
    // Each control gets the address of its controller's own recordset, so both controllers must
    // live until unbindData.
    m_sheet->setSheetRecordset(&m_company->CompanyInformation);
    m_grid->setGridRecordset(&m_briefing->CompanyBriefing);
    // Set once both controls have their data and before either draws. A status question raised
    // during InitDisplay is then answered from the controls; with the flag still false
    // GetControlStatus would say 0.
    m_bound = true;
    m_grid->InitDisplay();
    m_sheet->InitDisplay();
    return {};
}

void FrmCompanyAccountBriefing::unbindData()
{
    records::recordscreens::unbind(m_grid, m_sheet);
    // Turns off both command methods until the next loadData, whichever control has the focus.
    m_bound = false;
}

int FrmCompanyAccountBriefing::GetControlStatus(const QString& command)
{
    // m_bound must be tested first: it is set only after loadData has used m_sheet, so when it is
    // true the sheet exists and the next test may follow the pointer.
    if (!m_bound || !m_sheet->SheetRecordset() || !m_grid->GridRecordset())
        return 0;
    const Control* active = activeControl();
    if (!active || !active->control)
        return 0;
    // A word the grid leaves undecided is settled by decide, with merging allowed: "Merge Records"
    // is on, and "Select All" is on unless the rows are in query mode or empty.
    if (active->widget == m_grid)
        return records::recordscreens::decide(m_grid->GetControlStatus(command), command, m_grid->GridRecordset(), true);
    // The sheet has no such second step; an undecided word is off.
    if (active->widget == m_sheet)
        return m_sheet->GetControlStatus(command) == controls::ControlStatus::U_Yes ? 1 : 0;
    return 0;
}

void FrmCompanyAccountBriefing::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (!active || !m_bound)
        return;
    // The selection words act on the briefing rows themselves, other words on the grid. The sheet
    // shows a single record and takes its words directly.
    if (active->widget == m_grid)
        records::recordscreens::carryOut(active, m_grid->GridRecordset(), command);
    else if (active->widget == m_sheet)
        (void)m_sheet->ControlCommand(command);
}

// Only the grid's field buttons arrive here and go to the briefing controller; those of the sheet
// go through SheetEvents to the company controller.
void FrmCompanyAccountBriefing::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (m_briefing)
        m_briefing->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
}

void FrmCompanyAccountBriefing::GridStatusChange()
{
    records::recordscreens::refreshCommands(*this, m_grid);
}

void FrmCompanyAccountBriefing::ExitFocus(bool& Cancel)
{
    Cancel = refuseLeaving(*m_grid);
}

void FrmCompanyAccountBriefing::ChangenSelectedRecordset()
{
    shell::ChangeSelectedRecords(*m_grid);
}

} // namespace qv::accounts
