// The grid adds no row of its own: a new member only comes from the picker, which is what the save
// writes as a share.
#include "frmcalendarsharedmembers.h"

#include "clscalendarsharedmembers.h"

#include "changeselectedrecords.h"
#include "clsgridtitles.h"
#include "grid.h"
#include "gridlistener.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"
#include "popupservices.h"
#include "recordscreens.h"
#include "screenports.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QResizeEvent>

namespace qv::calendar {

using datasource::ClsRecordset;

namespace {
// One name serves as registry key, form name and window title; adding and removing the screen must
// use the same one.
const QString kSharedMembersFormName = QStringLiteral("FrmCalendarSharedMembers");
const QString kGrid = QStringLiteral("Grid1");
} // namespace

// Carries the grid's events to the screen, the controller and the shell. It holds a plain
// reference to the form, which owns it, and as a nested class it reaches the form's private
// members.
class FrmCalendarSharedMembers::GridEvents : public grid::GridListener {
public:
    explicit GridEvents(FrmCalendarSharedMembers& form) : m_form(form) {}

    void Jump(const QString&, const Variant& JumpValue, bool& Cancel) override
    {
        ClsRecordset* source = m_form.m_grid->GridRecordset();
        screens::ScreenJumps* jumps = records::recordServices().jumps;
        if (!source || !jumps)
            return;
        // The jump value's text is used twice: as the name of the jump and as the column whose
        // current value is passed along. Only the answer 0 sets Cancel; without a recordset or a
        // jump service Cancel stays as the caller set it.
        const QString jump = JumpValue.displayText();
        if (jumps->ChildFrmJump(jump, records::RecordController::valueOf(*source, jump), source) == 0)
            Cancel = true;
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (m_form.m_members)
            m_form.m_members->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow(), nullptr);
    }
    void GridStatusChange() override { records::recordscreens::refreshCommands(m_form, m_form.m_grid); }
    void ChangenSelectedRecordset() override { shell::ChangeSelectedRecords(*m_form.m_grid); }
    void NewRecord(controls::User& User) override
    {
        // Marks the request as dealt with before the picker opens, so that the grid does not add
        // an empty row.
        User.Handled = true;
        m_form.pickMembers();
    }
    void ExitFocus(bool& Cancel) override
    {
        // True keeps the focus in the grid. The test for open pop-ups comes first, so while one is
        // open SaveField is not called at all.
        Cancel = !screens::MdlProcessForm::PopFrms().isEmpty() || m_form.m_grid->SaveField();
    }

private:
    FrmCalendarSharedMembers& m_form;
};

// The registered factory keeps the bare controller pointer and uses it whenever the screen is
// opened. Call this with null before the controller is destroyed.
void FrmCalendarSharedMembers::registerScreen(ClsCalendarSharedMembers* members)
{
    if (!members) {
        screens::ScreenRegistry::instance().remove(kSharedMembersFormName);
        return;
    }
    screens::ScreenRegistry::instance().add(kSharedMembersFormName,
                                            [members] { return std::make_unique<FrmCalendarSharedMembers>(members); });
}

FrmCalendarSharedMembers::FrmCalendarSharedMembers(ClsCalendarSharedMembers* members, QWidget* parent)
    : screens::ChildForm(kSharedMembersFormName, parent), m_members(members)
{
    setWindowTitle(kSharedMembersFormName);
    resize(ui::twipsToPixels(10140), ui::twipsToPixels(7005));
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(kGrid);
    m_grid->setEditCopy(false);
    m_grid->setStyle(qint32(controls::GridStyle::CaptionAndButtons));
    m_grid->setEnableSum(false);
    QFont caption(QStringLiteral("MS Sans Serif"));
    caption.setPointSizeF(8.25);
    m_grid->setCaptionFont(caption);
    m_grid->setFontSize(8.25F);
    m_grid->setUserCommandsFontSize(8.25F);
    m_grid->setGeometry(ui::twipsToPixels(75), ui::twipsToPixels(75), ui::twipsToPixels(9990),
                        ui::twipsToPixels(6870));
    m_events = std::make_unique<GridEvents>(*this);
    // The grid gets a bare pointer to the listener; m_events keeps it alive and the destructor
    // takes it off again.
    m_grid->addListener(m_events.get());
    addContentControl(kGrid, m_grid, m_grid);
    layoutControls();
}

// The grid is a child widget and is deleted by the QWidget base, after m_events is gone. Without
// these two calls it would still point to a destroyed listener, and to a recordset that belongs to
// the controller.
FrmCalendarSharedMembers::~FrmCalendarSharedMembers()
{
    m_grid->removeListener(m_events.get());
    m_grid->setGridRecordset(nullptr);
}

// Example at 15 twips per pixel, screen 600 x 400 pixels: w is 9000 and h is 6000, giving 75, 75,
// 8850 x 5775 twips. That is 590 x 385 pixels at 5, 5, with 5 pixels free on the right and 10
// below.
std::optional<QRectF> FrmCalendarSharedMembers::layoutOf(double w, double h, double x, double y)
{
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    return QRectF(5 * x, 5 * y, w - 10 * x, h - 15 * y);
}

void FrmCalendarSharedMembers::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const double x = scale.twipsPerPixelX();
    const double y = scale.twipsPerPixelY();
    // The pixel size goes to layoutOf in twips and comes back in pixels. When the screen is too
    // small there is no place, and the grid keeps its last one.
    if (const std::optional<QRectF> place = layoutOf(width() * x, height() * y, x, y))
        m_grid->setGeometry(records::recordscreens::pixelsOf(*place, x, y));
}

void FrmCalendarSharedMembers::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

qv::Status FrmCalendarSharedMembers::loadStyleAndTitles()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    (void)Style::SetScreenStyle(m_grid, Style::ScreenGrid);
    // A non-zero answer means the titles could not be read; the error then names the form and the
    // title set.
    if (m_grid->GridTitles().ReadTitlesInformation(popups::viewTitles(), QStringLiteral("CalendarSharedMembers")))
        return qv::ErrorInfo{0, formName(), QStringLiteral("CalendarSharedMembers")};
    return {};
}

qv::Status FrmCalendarSharedMembers::loadData()
{
    // A missing controller or a recordset that does not open still answers success: the screen
    // appears with an unbound grid, and GetControlStatus then answers 0 for its commands.
    if (!m_members || m_members->MyOpenRecordset() != 0)
        return {};
    m_grid->setGridRecordset(&m_members->CalendarSharedMembersRecordset);
    // Runs after the recordset is bound, so that the display is built over the rows just opened.
    m_grid->InitDisplay();
    return {};
}

void FrmCalendarSharedMembers::unbindData()
{
    // Only detaches the grid. The recordset is a member of the controller and is closed separately
    // in exitRecordsets.
    m_grid->setGridRecordset(nullptr);
}

void FrmCalendarSharedMembers::exitRecordsets()
{
    if (m_members)
        m_members->MyCloseRecordset();
}

int FrmCalendarSharedMembers::GetControlStatus(const QString& command)
{
    const Control* active = activeControl();
    if (!m_grid->GridRecordset() || !active || active->name != kGrid)
        return 0;
    const qint32 answer = qint32(m_grid->GetControlStatus(command));
    // The grid's number is checked against 0 to 2 before it is cast to ControlStatus; other values
    // count as not available.
    if (answer < 0 || answer > 2)
        return 0;
    return records::recordscreens::decide(controls::ControlStatus(answer), command, m_grid->GridRecordset(), true);
}

void FrmCalendarSharedMembers::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (active && active->name == kGrid)
        records::recordscreens::carryOut(active, m_grid->GridRecordset(), command);
}

void FrmCalendarSharedMembers::pickMembers()
{
    if (!m_members)
        return;
    screens::PopFieldPairList pairs;
    // Each pair has the same column name on both sides. The list is stored in
    // MdlProcessForm::PopFieldPairs and also passed to the call below, so a column added here
    // reaches both.
    for (const char* column :
         {"F_ULOGINNAME", "F_USURNAME", "F_UGIVENNAME", "F_UPREFIX", "F_UJOBTITLE", "F_UDUTY", "TEAM_NAME"})
        pairs.append({QString::fromLatin1(column), QString::fromLatin1(column)});
    screens::MdlProcessForm::PopFieldPairs = pairs;
    // Opened for this screen, so that it closes when the screen goes.
    (void)screens::ShowPopAdd(this, screens::PopRect{},
                              &m_members->CalendarSharedMembersRecordset, QStringLiteral("F_UID"),
                              QStringLiteral("F_UID"), QStringLiteral("AllMembers"), pairs, QString(), 5, QString(),
                              Variant(), false, false);
}

} // namespace qv::calendar
