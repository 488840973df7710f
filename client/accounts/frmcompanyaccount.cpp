// The screen keeps no data of its own: the record is the controller's, read again at every opening.
#include "frmcompanyaccount.h"

#include "clscompanyaccount.h"
#include "recordscreens.h"

#include "clssheetstitles.h"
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

namespace {
// One string names the screen to the registry, to the base class and in the window title; adding
// and removing must use the same one, or the entry would stay behind.
const QString kCompanyFormName = QStringLiteral("FrmCompanyAccount");
const QString kCompanyTitles = QStringLiteral("CompanyInformation");
} // namespace

// Nested in the form so that it reaches the private m_company and m_sheet. The form owns it and it
// holds only a reference back, so it is of no use without its form.
class FrmCompanyAccount::SheetEvents : public sheets::SheetListener {
public:
    explicit SheetEvents(FrmCompanyAccount& form) : m_form(form) {}
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        // The constructor accepts a null controller; the field buttons then do nothing.
        if (m_form.m_company)
            m_form.m_company->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
    }
    void SheetStatusChange() override { records::recordscreens::refreshCommands(m_form, m_form.m_sheet); }
    // The whole record is saved before the focus leaves the sheet for another control of the
    // program; a pop-up of the sheet's own fields is no leaving.
    void ExitFocus(bool& Cancel) override
    {
        // The pop-up test comes first, so with a pop-up open Save is not run and the focus may go.
        // Otherwise a true from Save sets Cancel and holds the focus in the sheet.
        Cancel = screens::MdlProcessForm::PopFrms().isEmpty() && m_form.m_sheet->Save();
    }

private:
    FrmCompanyAccount& m_form;
};

// The registered maker keeps the bare pointer and builds a new form from it at each call. The
// controller must therefore outlive the registration: call this with null before destroying it.
void FrmCompanyAccount::registerScreen(ClsCompanyAccount* company)
{
    if (!company) {
        screens::ScreenRegistry::instance().remove(kCompanyFormName);
        return;
    }
    screens::ScreenRegistry::instance().add(kCompanyFormName,
                                            [company] { return std::make_unique<FrmCompanyAccount>(company); });
}

FrmCompanyAccount::FrmCompanyAccount(ClsCompanyAccount* company, QWidget* parent)
    : screens::ChildForm(kCompanyFormName, parent),
      m_company(company),
      m_sheetEvents(std::make_unique<SheetEvents>(*this))
{
    setWindowTitle(kCompanyFormName);
    // Designed at 7995 x 6015 twips; the framework fits it to the main window's screen area.
    resize(ui::twipsToPixels(7995), ui::twipsToPixels(6015));
    // The cast leaves m_sheet null when the factory gives no RecordSheet. Construction still
    // finishes, and loadStyleAndTitles reports the missing sheet by name.
    m_sheet = qobject_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.CompanyAccount"), this));
    if (m_sheet) {
        m_sheet->setObjectName(QStringLiteral("CompanyAccount1"));
        m_sheet->setStyle(qint32(controls::SheetStyle::NoButtons));
        m_sheet->setCaption(QStringLiteral("Company Account"));
        m_sheet->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 12));
        // The own company is changed here, never added, copied or deleted.
        m_sheet->setEditAddNew(false);
        m_sheet->setEditCopy(false);
        m_sheet->setEditDelete(false);
        m_sheet->addListener(m_sheetEvents.get());
        addContentControl(QStringLiteral("CompanyAccount1"), m_sheet, m_sheet);
    }
    layoutControls();
}

FrmCompanyAccount::~FrmCompanyAccount()
{
    // Called in a destructor, this is the version of this class. It takes the controller's record
    // off the sheet while the sheet still exists, since the base destroys the child widgets later.
    unbindData();
}

std::optional<QRectF> FrmCompanyAccount::layoutOf(double w, double h, double x, double y)
{
    // Margins are 5 pixels at the left, top and right and 10 at the bottom. With 15 twips per
    // pixel, a window of 7995 x 6015 twips gives a sheet at 75, 75 of 7845 x 5790; at 750 twips
    // (50 pixels) or less either way there is none.
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    return QRectF(5 * x, 5 * y, w - 10 * x, h - 15 * y);
}

void FrmCompanyAccount::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const double x = scale.twipsPerPixelX();
    const double y = scale.twipsPerPixelY();
    // Qt measures the window in pixels and layoutOf works in twips, so the size is converted here
    // and the result converted back below.
    const auto sheet = layoutOf(width() * x, height() * y, x, y);
    if (!sheet || !m_sheet)
        return;
    m_sheet->setGeometry(records::recordscreens::pixelsOf(*sheet, x, y));
}

void FrmCompanyAccount::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

// Only styles are set here; the titles are read in loadData. The window gets its style even when
// the sheet is missing and the load fails.
qv::Status FrmCompanyAccount::loadStyleAndTitles()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    if (!m_sheet)
        return qv::ErrorInfo{0, formName(), QStringLiteral("CompanyAccount1")};
    (void)Style::SetScreenStyle(m_sheet, Style::RecordSheet);
    return {};
}

qv::Status FrmCompanyAccount::loadData()
{
    // m_sheet is used below without a test, so loadStyleAndTitles must have succeeded first. A
    // null controller is reported like a record that would not open.
    if (!m_company || m_company->MyOpenRecordset(0) != 0)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    if (m_sheet->SheetTitles().ReadTitlesInformation(popups::viewTitles(), kCompanyTitles))
        return qv::ErrorInfo{0, formName(), kCompanyTitles};
    m_sheet->setEditModify(popups::havePermission(11, 0, 5));
    // The sheet is given the address of the controller's own recordset, so the controller must
    // live until unbindData. InitDisplay follows the right and the binding, as it needs both in
    // place.
    m_sheet->setSheetRecordset(&m_company->CompanyInformation);
    m_sheet->InitDisplay();
    return {};
}

void FrmCompanyAccount::unbindData()
{
    if (m_sheet)
        m_sheet->setSheetRecordset(nullptr);
}

// Both command methods ask this first. Once unbindData has cleared the recordset it answers false,
// so commands are off even if the sheet still has the focus.
bool FrmCompanyAccount::sheetActive() const
{
    const Control* active = activeControl();
    return m_sheet && m_sheet->SheetRecordset() && active && active->widget == m_sheet;
}

int FrmCompanyAccount::GetControlStatus(const QString& command)
{
    if (!sheetActive())
        return 0;
    // Anything but a plain yes counts as off, including a word the sheet leaves undecided.
    return m_sheet->GetControlStatus(command) == controls::ControlStatus::U_Yes ? 1 : 0;
}

void FrmCompanyAccount::FrmChildCommand(const QString& command)
{
    if (sheetActive())
        (void)m_sheet->ControlCommand(command);
}

} // namespace qv::accounts
