// The screen keeps no data: the rows and the current one are the controller's, which outlives it.
// The grid's jumps go to the shell's jumper; the opportunity grid keeps the focus while a typed
// value (a query value) was not stored.
#include "frmcategoriesbrowser.h"

#include "clscategoriesrecords.h"

#include "changeselectedrecords.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "recordscreens.h"
#include "recordsheet.h"
#include "screenports.h"
#include "screenregistry.h"
#include "sheetfactory.h"
#include "sheetlistener.h"
#include "twipsscale.h"

#include <QResizeEvent>

namespace qv::categories {

// Shows one category list twice, in a grid above a record sheet, for browsing only.
// registerScreens puts a factory per Kind in the screen registry, and the constructor builds both
// controls with editing off. loadData opens the controller's list and binds both controls to that
// same recordset. It then sets m_bound, which the command methods check before they touch the data
// and unbindData clears again. The form itself listens to the grid, while the sheet's events
// arrive through this adapter.
class FrmCategoriesBrowser::SheetEvents : public sheets::SheetListener {
public:
    explicit SheetEvents(FrmCategoriesBrowser& form) : m_form(form) {}
    void Button(const QString& FieldName, controls::Rect& Rect) override { m_form.Button(FieldName, Rect); }
    void SheetStatusChange() override { records::recordscreens::refreshCommands(m_form, m_form.m_sheet); }

private:
    FrmCategoriesBrowser& m_form;
};

const QList<FrmCategoriesBrowser::Kind>& FrmCategoriesBrowser::kinds()
{
    // Built on the first call and constant from then on, so the pointers kindOf hands out stay
    // valid. The values follow the field order of Kind; the sizes are twips.
    static const QList<Kind> rows{
        {QStringLiteral("FrmCategoriesOpportunity"), QStringLiteral("ClsCategoriesOpportunity"),
         QStringLiteral("Opportunity"), false, true, QSize(9330, 5925)},
        {QStringLiteral("FrmCategoriesAccount"), QStringLiteral("ClsCategoriesAccount"), QStringLiteral("Account"), true,
         false, QSize(10170, 6330)},
        {QStringLiteral("FrmCategoriesContact"), QStringLiteral("ClsCategoriesContact"), QStringLiteral("Contact"), true,
         false, QSize(8715, 6120)},
    };
    return rows;
}

const FrmCategoriesBrowser::Kind* FrmCategoriesBrowser::kindOf(const QString& formName)
{
    for (const Kind& k : kinds()) {
        if (k.formName == formName)
            return &k;
    }
    // The match is exact and case-sensitive. An unknown name gives null, so callers must test the
    // result before using it.
    return nullptr;
}

void FrmCategoriesBrowser::registerScreens(const std::function<ClsCategoriesRecords*(const QString&)>& lookup)
{
    for (const Kind& kind : kinds()) {
        // Calling an empty std::function would throw, so an empty lookup counts as having no
        // controller.
        ClsCategoriesRecords* controller = lookup ? lookup(kind.controller) : nullptr;
        if (!controller) {
            // Drops a factory left by an earlier registration, which would go on building forms
            // over its old controller pointer.
            screens::ScreenRegistry::instance().remove(kind.formName);
            continue;
        }
        // The factory copies the Kind but holds the controller as a bare pointer, so the
        // controller must outlive both the registration and the forms built from it.
        screens::ScreenRegistry::instance().add(
            kind.formName, [kind, controller] { return std::make_unique<FrmCategoriesBrowser>(kind, controller); });
    }
}

FrmCategoriesBrowser::FrmCategoriesBrowser(const Kind& kind, ClsCategoriesRecords* controller, QWidget* parent)
    : screens::ChildForm(kind.formName, parent), m_kind(kind), m_controller(controller),
      m_sheetEvents(std::make_unique<SheetEvents>(*this))
{
    setWindowTitle(kind.formName);
    // At 15 twips per pixel the account design of 10170 x 6330 becomes 678 x 422 pixels.
    resize(ui::twipsToPixels(kind.design.width()), ui::twipsToPixels(kind.design.height()));
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setStyle(qint32(controls::GridStyle::CaptionAndButtons));
    m_grid->setEnableSum(false);
    m_grid->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_grid->setFontSize(8.25F);
    m_grid->setUserCommandsWidth(840);
    m_grid->setUserCommandsFontSize(8.25F);
    m_grid->setEditModify(false);
    m_grid->setEditDelete(false);
    m_grid->setEditAddNew(false);
    m_grid->setEditCopy(false);
    m_grid->addListener(this);
    // The cast gives null when the factory returns nothing or another kind of widget. The form is
    // then built with the grid alone, and loading answers with an error, so uses of m_sheet
    // outside the load path need their own null test.
    m_sheet = qobject_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.") + kind.sheet, this));
    if (m_sheet) {
        m_sheet->setObjectName(kind.sheet + u'1');
        if (kind.sheetCaption)
            m_sheet->setCaption(kind.sheet);
        m_sheet->setEditModify(false);
        m_sheet->setEditDelete(false);
        m_sheet->setEditAddNew(false);
        m_sheet->setEditCopy(false);
        m_sheet->addListener(m_sheetEvents.get());
    }
    addContentControl(QStringLiteral("Grid1"), m_grid, m_grid);
    if (m_sheet)
        addContentControl(m_sheet->objectName(), m_sheet, m_sheet);
    // The resize above ran before the grid and sheet existed, so they get their first places here.
    layoutControls();
}

FrmCategoriesBrowser::~FrmCategoriesBrowser()
{
    // Runs while the child widgets still exist. The listeners must go too: m_sheetEvents is
    // destroyed with the members, before the QWidget base deletes the sheet, which would otherwise
    // keep a dangling pointer.
    unbindData();
    m_grid->removeListener(this);
    if (m_sheet)
        m_sheet->removeListener(m_sheetEvents.get());
}

std::optional<FrmCategoriesBrowser::Layout> FrmCategoriesBrowser::layoutOf(double w, double h, double x, double y)
{
    // Everything is in twips. With 10170 x 6330 at 15 per pixel the limit is 750 either way; the
    // grid gets (6330 - 225) * 2 / 3 = 4070, and the sheet starts at 75 + 4070 + 75 = 4220 with
    // the remaining 2035, ending 75 above the bottom edge.
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    Layout l;
    l.grid = QRectF(5 * x, 5 * y, w - 10 * x, (h - 15 * y) * 2 / 3);
    l.sheet = QRectF(5 * x, l.grid.top() + l.grid.height() + 5 * y, w - 10 * x, h - 15 * y - l.grid.height());
    return l;
}

void FrmCategoriesBrowser::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const double x = scale.twipsPerPixelX();
    const double y = scale.twipsPerPixelY();
    // Qt sizes are pixels, so they are turned into twips first and pixelsOf turns the result back.
    // In a window that is too small the controls keep their last places.
    const auto l = layoutOf(width() * x, height() * y, x, y);
    if (!l)
        return;
    m_grid->setGeometry(records::recordscreens::pixelsOf(l->grid, x, y));
    if (m_sheet)
        m_sheet->setGeometry(records::recordscreens::pixelsOf(l->sheet, x, y));
}

void FrmCategoriesBrowser::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

qv::Status FrmCategoriesBrowser::loadStyleAndTitles()
{
    if (!m_controller || !m_sheet)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    return records::recordscreens::styleWithTitles(*this, m_sheet, m_kind.sheet, *m_grid, m_controller->table().view);
}

qv::Status FrmCategoriesBrowser::loadData()
{
    // The tests run left to right, so the list is opened only when there is a sheet to show it. A
    // nonzero answer is a failure, and nothing is bound then.
    if (!m_controller || !m_sheet || m_controller->MyOpenRecordset() != 0)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    m_grid->setEditModify(false);
    m_sheet->setEditModify(false);
    // Both controls get the address of the controller's own recordset, so they share its current
    // row. The displays are started only after both are bound.
    m_grid->setGridRecordset(&m_controller->CategoryRecordset);
    m_sheet->setSheetRecordset(&m_controller->CategoryRecordset);
    m_bound = true;
    m_grid->InitDisplay();
    m_sheet->InitDisplay();
    return {};
}

void FrmCategoriesBrowser::unbindData()
{
    records::recordscreens::unbind(m_grid, m_sheet);
    m_bound = false;
}

void FrmCategoriesBrowser::exitRecordsets()
{
    if (m_controller)
        m_controller->MyCloseRecordset();
}

int FrmCategoriesBrowser::GetControlStatus(const QString& command)
{
    // Answers 0 until loadData has bound both controls, and again after unbindData.
    if (!m_bound || !m_grid->GridRecordset() || !m_sheet || !m_sheet->SheetRecordset())
        return 0;
    const Control* active = activeControl();
    if (!active || !active->widget)
        return 0;
    if (active->widget == m_grid)
        return records::recordscreens::decide(m_grid->GetControlStatus(command), command, m_grid->GridRecordset(), true);
    if (active->widget == m_sheet)
        return records::recordscreens::decide(m_sheet->GetControlStatus(command), command, m_sheet->SheetRecordset(),
                                              false);
    return 0;
}

void FrmCategoriesBrowser::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (!active || !m_bound)
        return;
    // With the focus on neither control the command is dropped.
    if (active->widget == m_grid)
        records::recordscreens::carryOut(active, m_grid->GridRecordset(), command);
    else if (active->widget == m_sheet)
        records::recordscreens::carryOut(active, m_sheet->SheetRecordset(), command);
}

void FrmCategoriesBrowser::Jump(const QString&, const Variant& JumpValue, bool& Cancel)
{
    datasource::ClsRecordset* source = m_bound ? m_grid->GridRecordset() : nullptr;
    if (!source)
        return;
    // The jump value carries the name of a column, not the data. The data is read from the bound
    // recordset under that name and handed to the jumper with the recordset itself.
    const QString column = JumpValue.displayText();
    screens::ScreenJumps* jumps = records::recordServices().jumps;
    // Only an answer of 0 from the jumper sets Cancel; otherwise it keeps the caller's value.
    if (jumps && jumps->ChildFrmJump(column, records::RecordController::valueOf(*source, column), source) == 0)
        Cancel = true;
}

// Serves the grid directly and the sheet through SheetEvents, so a field button acts the same in
// either control.
void FrmCategoriesBrowser::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (m_controller)
        m_controller->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
}

void FrmCategoriesBrowser::GridStatusChange()
{
    records::recordscreens::refreshCommands(*this, m_grid);
}

void FrmCategoriesBrowser::ExitFocus(bool& Cancel)
{
    // For kinds that do not validate, Cancel is left as the caller set it.
    if (m_kind.validates)
        Cancel = m_grid->SaveField();
}

void FrmCategoriesBrowser::ChangenSelectedRecordset()
{
    shell::ChangeSelectedRecords(*m_grid);
}

} // namespace qv::categories
