// The view shares the controller's data source without owning it: the screen lives shorter than
// the controller, and it lets go of the source when it unloads.
#include "frmcalendarview.h"

#include "calendarscreenstexts.h"
#include "calendarviews.h"
#include "clscalendar.h"

#include "clsgridtitles.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "monthly.h"
#include "poplaunchers.h"
#include "popupservices.h"
#include "recordscreens.h"
#include "screenports.h"
#include "screenprotocol.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "twipsscale.h"
#include "weekly.h"

#include "frmmain.h"

#include <QApplication>
#include <QResizeEvent>

#include <exception>

namespace qv::calendar {

namespace {

const QString kAppointment = QStringLiteral("Appointment");

} // namespace

// The view as a content control of the screen: its save, commands and column titles.
class FrmCalendarView::ViewContent : public controls::ContentControl {
public:
    // Holds the view by reference. The view is created before this adapter and, as a child widget,
    // deleted after it.
    explicit ViewContent(MonthWeekView& view) : m_view(view) {}
    bool Save() override { return m_view.Save(); }
    controls::ControlStatus GetControlStatus(const QString& StatusString) override
    {
        return controls::ControlStatus(m_view.GetControlStatus(StatusString));
    }
    bool ControlCommand(const QString& CommandString) override { return m_view.ControlCommand(CommandString); }
    QString controlTypeName() const override { return QStringLiteral("Calendar"); }
    grid::ClsGridTitles* titlesOfControl() override { return m_view.GridTitles(); }
    // Hands out a bare pointer; the view keeps its hold on the source, so do not store the pointer
    // beyond the view's binding. It is null while nothing is bound.
    datasource::ClsRecordset* boundRecordset() const override { return m_view.CalendarRecordset().get(); }

private:
    MonthWeekView& m_view;
};

// The name is the registry key as well as the form name and window title, so registerScreens
// removes exactly what it added.
QString FrmCalendarView::formNameOf(Kind kind)
{
    return kind == Kind::Weekly ? QStringLiteral("FrmCalendarWeekly") : QStringLiteral("FrmCalendarMonthly");
}

void FrmCalendarView::registerScreens(ClsCalendar* calendar)
{
    for (Kind kind : {Kind::Weekly, Kind::Monthly}) {
        if (!calendar) {
            screens::ScreenRegistry::instance().remove(formNameOf(kind));
            continue;
        }
        // The factory copies the kind and the bare controller pointer, and builds a new screen
        // each time it runs. The controller must therefore outlive the registration; passing null
        // ends it.
        screens::ScreenRegistry::instance().add(
            formNameOf(kind), [kind, calendar] { return std::make_unique<FrmCalendarView>(kind, calendar); });
    }
}

FrmCalendarView::FrmCalendarView(Kind kind, ClsCalendar* calendar, QWidget* parent)
    : screens::ChildForm(formNameOf(kind), parent), m_kind(kind), m_calendar(calendar)
{
    setWindowTitle(formNameOf(kind));
    // Designed at 10140 x 7005 twips; the framework fits it to the main window's screen area.
    resize(ui::twipsToPixels(10140), ui::twipsToPixels(7005));
    const bool weekly = kind == Kind::Weekly;
    if (weekly)
        m_view = new Weekly(this);
    else
        m_view = new Monthly(this);
    m_view->setObjectName(weekly ? QStringLiteral("WeeklyCalendar") : QStringLiteral("MonthlyCalendar"));
    m_view->initProperties();
    m_view->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), weekly ? 8 : 10));
    // The QFont constructor takes whole points only, so the exact size is set in a second step: 8
    // becomes 8.25 for the week, 10 becomes 9.75 for the month.
    QFont caption = m_view->CaptionFont();
    caption.setPointSizeF(weekly ? 8.25 : 9.75);
    m_view->setCaptionFont(caption);
    m_view->setGeometry(ui::twipsToPixels(135), ui::twipsToPixels(135), ui::twipsToPixels(weekly ? 9825 : 9870),
                        ui::twipsToPixels(weekly ? 6720 : 6630));
    m_view->setListener(this);
    m_content = std::make_unique<ViewContent>(*m_view);
    addContentControl(m_view->objectName(), m_view, m_content.get());
    // This signal reports focus changes in the whole application, not just in this screen;
    // focusMoved sorts out the ones that matter.
    connect(qApp, &QApplication::focusChanged, this, &FrmCalendarView::focusMoved);
    layoutControls();
}

FrmCalendarView::~FrmCalendarView()
{
    // The controller may be gone already (shut-down): only the view lets go of its data source.
    m_view->setListener(nullptr);
    if (m_view->CalendarRecordset())
        m_view->setCalendarRecordset(nullptr);
}

// The limit itself is excluded. At 15 twips per pixel a width of 750 (50 pixels) gives no place,
// while 765 (51 pixels) gives 615 twips, or 41 pixels.
std::optional<QRectF> FrmCalendarView::layoutOf(double w, double h, double x, double y)
{
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    return QRectF(5 * x, 5 * y, w - 10 * x, h - 15 * y);
}

void FrmCalendarView::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const double x = scale.twipsPerPixelX();
    const double y = scale.twipsPerPixelY();
    // With no place to give, the view keeps its last geometry.
    if (const std::optional<QRectF> place = layoutOf(width() * x, height() * y, x, y))
        m_view->setGeometry(records::recordscreens::pixelsOf(*place, x, y));
}

void FrmCalendarView::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

qv::Status FrmCalendarView::loadStyleAndTitles()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    (void)Style::SetScreenStyle(m_view, Style::ScreenGrid);
    grid::ClsGridTitles* titles = m_view->GridTitles();
    // A view without a titles object fails in the same way as titles that cannot be read, which
    // ReadTitlesInformation reports with a non-zero answer.
    if (!titles || titles->ReadTitlesInformation(popups::viewTitles(), QStringLiteral("Calendar")))
        return qv::ErrorInfo{0, formName(), QStringLiteral("ReadTitlesInformation")};
    return {};
}

qv::Status FrmCalendarView::loadData()
{
    // A failure leaves the screen as far as it got, without a message of its own.
    if (!m_calendar)
        return {};
    try {
        // The order matters: the users are loaded first, then the calendar layout's scope is
        // opened, and the appointments are bound only if that worked. InitDisplay comes last, when
        // the source, the caption and the controller's user index are all there.
        loadCalendarUsers(*m_calendar, *m_view);
        if (m_calendar->MyOpenRecordset(calendarScope()) != 0)
            return {};
        bindAppointments(*m_calendar, *m_view);
        m_view->setCaption(CalendarScreensTexts::text(m_kind == Kind::Weekly ? CalendarScreensTexts::WeeklyCaption
                                                                             : CalendarScreensTexts::MonthlyCaption));
        m_view->InitDisplay(m_calendar->UserIndex());
    } catch (const std::exception&) {
    }
    return {};
}

void FrmCalendarView::unbindData()
{
    // A second call finds no source and returns, so it does not write the date again. The
    // destructor's own release is then skipped too.
    if (!m_view || !m_view->CalendarRecordset())
        return;
    // The next calendar screen opens on the day this one showed.
    if (m_calendar)
        m_calendar->setCalendarDate(Variant::fromDate(m_view->CalendarDate()));
    m_view->setCalendarRecordset(nullptr);
}

void FrmCalendarView::exitRecordsets()
{
    if (m_calendar)
        m_calendar->MyCloseRecordset();
}

int FrmCalendarView::GetControlStatus(const QString& command)
{
    const Control* active = activeControl();
    // Commands are available only while the view is the active control and has a source.
    if (!m_view->CalendarRecordset() || !active || active->widget != m_view)
        return 0;
    if (command == QLatin1String("Synchronize"))
        return 1;
    // The view's finer statuses are reduced to two: U_Yes gives 1 and all others give 0.
    return m_view->GetControlStatus(command) == qint32(controls::ControlStatus::U_Yes) ? 1 : 0;
}

void FrmCalendarView::FrmChildCommand(const QString& command)
{
    if (command == QLatin1String("Delete Record") && m_calendar) {
        const Control* active = activeControl();
        // The controller decides whether the deletion goes ahead and runs the view's own delete
        // command through the callback. The callback holds command by reference, so it must run
        // before DeleteByUser returns. If the view is not active or has no source, nothing happens
        // and the base class is not asked either.
        if (active && active->widget == m_view && m_view->CalendarRecordset())
            (void)m_calendar->DeleteByUser([this, &command] { (void)m_view->ControlCommand(command); });
        return;
    }
    screens::ChildForm::FrmChildCommand(command);
}

void FrmCalendarView::refreshStatus()
{
    // The week goes through the refresh that is tied to its view; the month asks the main window
    // directly, and does nothing when there is none.
    if (m_kind == Kind::Weekly) {
        records::recordscreens::refreshCommands(*this, m_view);
        return;
    }
    if (shell::FrmMain* main = screens::ScreenProtocol::mainWindow())
        main->SetMenuToolbarStatus();
}

void FrmCalendarView::focusMoved(QWidget* from, QWidget* to)
{
    // Leaving the view for another control of the screen: not while a pop-up is open, nor with an
    // appointment that does not save.
    if (m_refocusing || !from || !to || !m_view->isAncestorOf(from) || m_view->isAncestorOf(to) || !isAncestorOf(to))
        return;
    // Save() answers true when the appointment was not saved. It is not called while a pop-up is
    // open, because the first test already decides.
    const bool cancel = !screens::MdlProcessForm::PopFrms().isEmpty() || m_view->Save();
    if (!cancel)
        return;
    // setFocus raises focusChanged again from inside this call; the flag makes this slot ignore
    // that round.
    m_refocusing = true;
    from->setFocus();
    m_refocusing = false;
}

void FrmCalendarView::NewRecord()
{
    // The view has already added the new row on its selected day.
    ModifyRecord();
}

// Also the second half of NewRecord: new and changed appointments are edited in the same pop-up,
// directly on the controller's recordset.
void FrmCalendarView::ModifyRecord()
{
    if (m_calendar)
        (void)screens::ShowPopAppointment(screens::MdlProcessForm::mainWindow(), &m_calendar->CalendarRecordset,
                                          kAppointment, m_calendar);
}

void FrmCalendarView::Jump(const QString& FieldName, const qv::Variant& JumpValue, bool& Cancel)
{
    try {
        screens::ScreenJumps* jumps = records::recordServices().jumps;
        // Without a jump service or a controller the answer is -1, which does not cancel. Only 0
        // does, and so does an exception, which is kept from reaching the view.
        const qint16 answer =
            jumps && m_calendar ? jumps->ChildFrmJump(FieldName, JumpValue, &m_calendar->CalendarRecordset) : -1;
        Cancel = answer == 0;
    } catch (const std::exception&) {
        Cancel = true;
    }
}

void FrmCalendarView::CalendarStatusChange()
{
    refreshStatus();
}

// The two DateChange overloads share the work by kind: this one acts only for the month, the one
// without a parameter only for the week. A call to the other kind's overload changes nothing.
void FrmCalendarView::DateChange(bool Jump)
{
    // The month view says whether the new date still has to be read.
    if (m_kind == Kind::Monthly && Jump && m_calendar)
        m_calendar->setCalendarDate(Variant::fromDate(m_view->CalendarDate()));
}

void FrmCalendarView::DateChange()
{
    if (m_kind == Kind::Weekly && m_calendar)
        m_calendar->setCalendarDate(Variant::fromDate(m_view->CalendarDate()));
}

void FrmCalendarView::ListClick(const QString&, qint32 ListIndex)
{
    if (!m_calendar)
        return;
    // Keeps both the position in the list and the user's id, since the index alone says nothing
    // once the list is in another order.
    m_calendar->setUserIndex(ListIndex);
    m_calendar->RememberedUserId = m_calendar->GetUserID(ListIndex);
}

void FrmCalendarView::CmdSwitch(const QString& Mode)
{
    // "EveryDay" opens the calendar layout's scope (week 2, month 3); other modes open the list
    // layout's (week 4, month 5). The commands are refreshed afterwards even if opening failed.
    if (m_calendar)
        (void)m_calendar->MyOpenRecordset(Mode == QLatin1String("EveryDay") ? calendarScope() : listScope());
    refreshStatus();
}

void FrmCalendarView::Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
                           controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm)
{
    QWidget* main = screens::MdlProcessForm::mainWindow();
    if (m_calendar)
        m_calendar->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
    // Set even without a controller, so the caller gets the main window as the parent in both
    // cases.
    ParentForm = main;
}

void FrmCalendarView::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (m_calendar)
        m_calendar->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
}

} // namespace qv::calendar
