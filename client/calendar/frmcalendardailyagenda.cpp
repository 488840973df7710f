// The views share the controllers' data sources without owning them: the screen lives shorter than
// the controllers and lets go of the sources when it unloads. A drop is recognised by the source
// grid's private marker alone, never by a text that any program can drop.
#include "frmcalendardailyagenda.h"

#include "calendarscreenstexts.h"
#include "calendarviews.h"
#include "clscalendar.h"

#include "changeselectedrecords.h"
#include "clscalendaractivitylist.h"
#include "clscontact.h"
#include "clsfields.h"
#include "clsgridtitles.h"
#include "daily.h"
#include "datevalue.h"
#include "grid.h"
#include "gridlistener.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "othersetup.h"
#include "poplaunchers.h"
#include "popupservices.h"
#include "recordscreens.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "sqlliteral.h"
#include "twipsscale.h"

#include <QApplication>
#include <QMimeData>
#include <QResizeEvent>

#include <exception>

namespace qv::calendar {

using datasource::ClsFields;
using datasource::ClsRecordset;

namespace {

const QString kDailyAgendaFormName = QStringLiteral("FrmCalendarDailyAgenda");
const QString kDailyAgendaAppointment = QStringLiteral("Appointment");
// These names serve as object names and as the names under which the controls are registered with
// the form. GetControlStatus, FrmChildCommand and gridOf compare the active control's name with
// them, so both uses must stay the same.
const QString kDayView = QStringLiteral("DailyCalendar");
const QString kGrid1 = QStringLiteral("Grid1");
const QString kGrid2 = QStringLiteral("Grid2");
// Arguments for popups::havePermission, which takes the module, the record scope and the action in
// that order.
constexpr qint32 kContactModule = 3;
constexpr qint32 kActivityModule = 4;
constexpr qint32 kOwnRecords = 1;
constexpr qint32 kBrowse = 1;
constexpr qint32 kCreate = 2;
// Dates and times are doubles counted in days, so a time of day is its seconds divided by this:
// 06:00 is 21600 / 86400 = 0.25.
constexpr double kSecondsPerDay = 86400.0;

// A slot that ends at midnight ends at the last second of the day.
double endOfSlot(double end)
{
    // Formatting drops the day part, so an end of 0.0 and one of 1.0 both read 00:00:00 and become
    // 86399 / 86400, which is 23:59:59. An end of 0.5 reads 12:00:00 and is returned unchanged.
    // Left at 0.0, the end would lie before the start of the slot.
    const QString text = sqlliteral::formatDateValue(Variant::fromDate(end), QStringLiteral("hh:nn:ss"));
    return text == QLatin1String("00:00:00") ? 86399.0 / kSecondsPerDay : end;
}

Variant textOrEmpty(const Variant& value)
{
    // Only a missing value is replaced; any other value keeps its type and is turned into text by
    // the caller.
    return value.isMissing() ? Variant::fromString(QString()) : value;
}

} // namespace

// The day view as a content control of the screen: its save and its commands.
class FrmCalendarDailyAgenda::DayContent : public controls::ContentControl {
public:
    explicit DayContent(Daily& view) : m_view(view) {}
    bool Save() override { return m_view.Save(); }
    controls::ControlStatus GetControlStatus(const QString& StatusString) override
    {
        return controls::ControlStatus(m_view.GetControlStatus(StatusString));
    }
    bool ControlCommand(const QString& CommandString) override { return m_view.ControlCommand(CommandString); }
    QString controlTypeName() const override { return QStringLiteral("Calendar"); }
    datasource::ClsRecordset* boundRecordset() const override { return m_view.CalendarRecordset().get(); }

private:
    // Not owned. The view is a child widget of the form, and the form's m_content is destroyed
    // before the base class deletes the child widgets, so the reference stays valid as long as
    // this object lives.
    Daily& m_view;
};

// The events of one grid (Grid1, the activities; Grid2, the contacts).
class FrmCalendarDailyAgenda::GridEvents : public grid::GridListener {
public:
    // The flag alone decides which grid and which controller an event goes to. Both are looked up
    // through the form at each event, so a null controller simply leaves the event without effect.
    GridEvents(FrmCalendarDailyAgenda& form, bool activities) : m_form(form), m_activities(activities) {}

    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        QWidget* main = screens::MdlProcessForm::mainWindow();
        if (records::RecordController* c = controller())
            c->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
        // Set outside the test, so the grid gets the main window as parent even when there is no
        // controller to fill in the rest.
        ParentForm = main;
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (records::RecordController* c = controller())
            c->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
    }
    void GridStatusChange() override { m_form.refreshStatus(grid()); }
    void OLEStartDrag(QMimeData*&, qint32&) override
    {
        // The day's slots take drops while a row of ours is dragged; the grid's marker names it.
        if (m_form.m_view)
            m_form.m_view->SetOleDropMode(1);
    }
    void OLECompleteDrag(qint32&) override
    {
        // Takes back the drop mode set in OLEStartDrag, so the slots accept drops only while a
        // drag from one of the two grids is under way.
        if (m_form.m_view)
            m_form.m_view->SetOleDropMode(0);
    }
    void ChangenSelectedRecordset() override
    {
        if (grid::Grid* g = grid())
            shell::ChangeSelectedRecords(*g);
    }
    void UserCommand(const QString& Name) override
    {
        // Commands belong to the activity grid only. Its pending edit is saved first, and a
        // non-zero answer from Save stops the command, so it never runs over a row that failed to
        // save.
        if (!m_activities || !m_form.m_agenda || !m_form.m_grid1 || m_form.m_grid1->Save())
            return;
        // The same names are given to the grid's user commands in loadData; a name changed in one
        // place only would make the button do nothing.
        if (Name == QLatin1String("AssignedToUser") || Name == QLatin1String("TransferedToUser"))
            (void)m_form.m_agenda->runCommand(Name);
    }
    void SwitchCommand() override
    {
        if (m_activities)
            m_form.switchToContacts();
        else
            m_form.switchToActivities();
    }
    void ExitFocus(bool& Cancel) override
    {
        // The grid is always asked, whatever pop-up is open.
        if (grid::Grid* g = grid())
            Cancel = g->Save();
    }

private:
    [[nodiscard]] grid::Grid* grid() const { return m_activities ? m_form.m_grid1 : m_form.m_grid2; }
    [[nodiscard]] records::RecordController* controller() const
    {
        // The two controllers are of different classes, so both branches are cast to the common
        // base to give the conditional expression one type. The result is null when the form was
        // built without that controller.
        return m_activities ? static_cast<records::RecordController*>(m_form.m_agenda)
                            : static_cast<records::RecordController*>(m_form.m_contacts);
    }

    FrmCalendarDailyAgenda& m_form;
    bool m_activities;
};

// The factory keeps the three raw pointers and builds a new form from them each time it is called.
// They must stay valid until the entry is removed by a call with a null calendar.
void FrmCalendarDailyAgenda::registerScreen(ClsCalendar* calendar, activities::ClsCalendarActivityList* agenda,
                                            accounts::ClsContact* contacts)
{
    if (!calendar) {
        screens::ScreenRegistry::instance().remove(kDailyAgendaFormName);
        return;
    }
    screens::ScreenRegistry::instance().add(kDailyAgendaFormName, [calendar, agenda, contacts] {
        return std::make_unique<FrmCalendarDailyAgenda>(calendar, agenda, contacts);
    });
}

// Builds and places the controls without any data; the data sources are bound later in loadData.
// All three controllers may be null, and the methods that use them test for it.
FrmCalendarDailyAgenda::FrmCalendarDailyAgenda(ClsCalendar* calendar, activities::ClsCalendarActivityList* agenda,
                                               accounts::ClsContact* contacts, QWidget* parent)
    : screens::ChildForm(kDailyAgendaFormName, parent), m_calendar(calendar), m_agenda(agenda), m_contacts(contacts)
{
    setWindowTitle(kDailyAgendaFormName);
    // Designed at 10140 x 7005 twips; the framework fits it to the main window's screen area.
    resize(ui::twipsToPixels(10140), ui::twipsToPixels(7005));
    m_view = new Daily(this);
    m_view->setObjectName(kDayView);
    m_view->initProperties();
    QFont caption(QStringLiteral("MS Sans Serif"));
    caption.setPointSizeF(9.75);
    m_view->setCaptionFont(caption);
    m_view->setGeometry(ui::twipsToPixels(180), ui::twipsToPixels(90), ui::twipsToPixels(4830),
                        ui::twipsToPixels(6855));
    // The view reports date changes, user clicks and drops to the form itself, through its private
    // listener base. The destructor takes the listener away again.
    m_view->setListener(this);
    m_content = std::make_unique<DayContent>(*m_view);
    for (int list = 0; list < 2; ++list) {
        auto* g = new grid::Grid(this);
        g->setObjectName(list == 0 ? kGrid1 : kGrid2);
        g->setDragOutMode(1);
        g->setEnableSum(false);
        QFont gridCaption(QStringLiteral("MS Sans Serif"));
        gridCaption.setPointSizeF(8.25);
        g->setCaptionFont(gridCaption);
        g->setFontSize(8.25F);
        g->setUserCommandsWidth(840);
        g->setUserCommandsFontSize(8.25F);
        g->setEnableSwitch(true);
        // A provisional place only: layoutControls at the end of the constructor puts both grids
        // on the same rectangle if the form is large enough.
        g->setGeometry(ui::twipsToPixels(5085), ui::twipsToPixels(list == 0 ? 90 : 45), ui::twipsToPixels(4965),
                       ui::twipsToPixels(6810));
        (list == 0 ? m_grid1 : m_grid2) = g;
    }
    // Only one grid is shown at a time, and the screen starts on the activities. The contact grid
    // gets its data source at the first switch.
    m_grid2->setVisible(false);
    m_events1 = std::make_unique<GridEvents>(*this, true);
    m_events2 = std::make_unique<GridEvents>(*this, false);
    m_grid1->addListener(m_events1.get());
    m_grid2->addListener(m_events2.get());
    // Saved in this order: the activities, the contacts, the day.
    addContentControl(kGrid1, m_grid1, m_grid1);
    addContentControl(kGrid2, m_grid2, m_grid2);
    addContentControl(kDayView, m_view, m_content.get());
    // This signal covers the whole application, so focusMoved also hears of focus changes in other
    // windows and must sort them out itself.
    connect(qApp, &QApplication::focusChanged, this, &FrmCalendarDailyAgenda::focusMoved);
    // An appointment deleted in any calendar view leaves the activity list too.
    if (m_calendar)
        connect(m_calendar, &ClsCalendar::appointmentsDeleted, this, &FrmCalendarDailyAgenda::dropDeletedActivities);
    layoutControls();
}

void FrmCalendarDailyAgenda::dropDeletedActivities()
{
    // The list is read again only while the activity grid is bound to it. The connection lasts as
    // long as the form, so the signal can also arrive before loadData has bound the grid or after
    // unbindData has let it go.
    if (!m_agenda || m_grid1->GridRecordset() != &m_agenda->CalendarActivityListRecordset)
        return;
    (void)m_agenda->CalendarActivityListRecordset.RefreshDataSource();
}

FrmCalendarDailyAgenda::~FrmCalendarDailyAgenda()
{
    // The controllers may be gone already (shut-down): only the controls let go of the sources.
    m_view->setListener(nullptr);
    if (m_view->CalendarRecordset())
        m_view->setCalendarRecordset(nullptr);
    // The listeners must go before the form's members are destroyed: the grids are child widgets
    // and outlive m_events1 and m_events2, to which they were given plain pointers.
    m_grid1->removeListener(m_events1.get());
    m_grid2->removeListener(m_events2.get());
    m_grid1->setGridRecordset(nullptr);
    m_grid2->setGridRecordset(nullptr);
}

std::optional<FrmCalendarDailyAgenda::Layout>
FrmCalendarDailyAgenda::layoutOf(double w, double h, double x, double y,
                                 const std::function<QRectF(const QRectF&)>& dayReadBack)
{
    // At 15 twips per pixel the limit is 750 twips. Smaller forms get no layout, which also keeps
    // the widths and heights computed below positive.
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    Layout l;
    // The 15 pixels are three gaps of 5: left, middle and right. With w = 10140, h = 7005 and 15
    // twips per pixel, the day view is (10140 - 225) / 2 = 4957.5 wide and 7005 - 225 = 6780 high.
    l.day = QRectF(5 * x, 5 * y, (w - 15 * x) / 2, h - 15 * y);
    // Widgets sit on whole pixels, and 4957.5 twips are 330.5 pixels. The grid is therefore placed
    // beside what the day view really took, so rounding does not change the gap between them.
    const QRectF placed = dayReadBack ? dayReadBack(l.day) : l.day;
    // Without a read-back the example gives 75 + 4957.5 + 75 = 5107.5 as the left edge. The right
    // edge is then 10065, which leaves 75 twips, or 5 pixels, at the form's border.
    l.grid = QRectF(placed.left() + placed.width() + 5 * x, 5 * y, (w - 15 * x) / 2, h - 15 * y);
    return l;
}

void FrmCalendarDailyAgenda::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const double x = scale.twipsPerPixelX();
    const double y = scale.twipsPerPixelY();
    // The read-back also does the work: it moves the day view and then reports its real place in
    // twips. layoutOf does not call it for a form that is too small, so in that case no control
    // moves.
    const auto readBack = [&](const QRectF& twips) {
        m_view->setGeometry(records::recordscreens::pixelsOf(twips, x, y));
        const QRect got = m_view->geometry();
        return QRectF(got.left() * x, got.top() * y, got.width() * x, got.height() * y);
    };
    if (const std::optional<Layout> l = layoutOf(width() * x, height() * y, x, y, readBack)) {
        // The hidden grid is placed as well, so a switch between the two needs no new layout.
        const QRect place = records::recordscreens::pixelsOf(l->grid, x, y);
        m_grid1->setGeometry(place);
        m_grid2->setGeometry(place);
    }
}

void FrmCalendarDailyAgenda::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

qv::Status FrmCalendarDailyAgenda::loadStyleAndTitles()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    (void)Style::SetScreenStyle(m_view, Style::ScreenGrid);
    (void)Style::SetScreenStyle(m_grid1, Style::ScreenGrid);
    (void)Style::SetScreenStyle(m_grid2, Style::ScreenGrid);
    // A non-zero answer means the titles could not be read. The load then ends with the name of
    // the title set in the error, and the second grid's titles are not read.
    if (m_grid1->GridTitles().ReadTitlesInformation(popups::viewTitles(), QStringLiteral("CalendarActivityList")))
        return qv::ErrorInfo{0, formName(), QStringLiteral("CalendarActivityList")};
    records::recordscreens::giveGridPictures(QStringLiteral("Activity"), *m_grid1);
    if (m_grid2->GridTitles().ReadTitlesInformation(popups::viewTitles(), QStringLiteral("CalcendarContactList")))
        return qv::ErrorInfo{0, formName(), QStringLiteral("CalcendarContactList")};
    return {};
}

// Each step needs the one before, so the first controller that does not open ends the load. The
// activity grid is then still unbound, and GetControlStatus answers 0 to every command.
qv::Status FrmCalendarDailyAgenda::loadData()
{
    // A failure leaves the screen as far as it got, without a message of its own.
    if (!m_calendar || !m_agenda || !m_contacts)
        return {};
    try {
        loadCalendarUsers(*m_calendar, *m_view);
        if (m_calendar->MyOpenRecordset(1) != 0)
            return {};
        // Set before the activity list opens, so that its MyOpenRecordset already finds the
        // calendar's host.
        m_agenda->HostCalendarRecorset = &m_calendar->agendaHost();
        if (m_agenda->MyOpenRecordset() != 0)
            return {};
        if (m_contacts->MyOpenRecordset(1) != 0)
            return {};
        // Without the right to create activities the grid loses both ways of making a row, adding
        // and copying. The contact grid below is treated the same with the right for its own
        // module.
        if (popups::havePermission(kActivityModule, kOwnRecords, kCreate)) {
            m_grid1->setEditAddNew(true);
        } else {
            m_grid1->setEditAddNew(false);
            m_grid1->setEditCopy(false);
        }
        if (!popups::havePermission(kContactModule, kOwnRecords, kCreate)) {
            m_grid2->setEditAddNew(false);
            m_grid2->setEditCopy(false);
        }
        // The same field into which dropContact writes the end of the slot.
        m_view->FieldEndTime = QStringLiteral("F_ACTEETIME");
        const client::OtherSetup& setup = m_calendar->workingDefaults();
        // Zero or a negative number counts as not set and leaves the view's own interval in place.
        if (setup.AppointTimeSlotInterval > 0)
            m_view->setTimeSlotInterval(setup.AppointTimeSlotInterval);
        // The day start as a time of day to the second.
        const QTime start = setup.AppointmentStartDayTime.isValid() ? setup.AppointmentStartDayTime : QTime(0, 0);
        // The whole-number division drops the milliseconds before the change to a fraction of a
        // day: 08:30 is 30600000 ms, then 30600 s, then 30600 / 86400, about 0.3542. An invalid
        // setting starts the day at midnight, 0.0.
        m_view->StartDayTime = (start.msecsSinceStartOfDay() / 1000) / kSecondsPerDay;
        // The appointments are bound before InitDisplay, so the view has its data source when it
        // first builds its display.
        bindAppointments(*m_calendar, *m_view);
        m_view->setCaption(CalendarScreensTexts::text(CalendarScreensTexts::DailyCaption));
        m_view->InitDisplay(m_calendar->UserIndex());
        m_grid1->setUserCommandsWidth(900);
        (void)m_grid1->GridUserCommands().Add(QStringLiteral("AssignedToUser"),
                                              CalendarScreensTexts::text(CalendarScreensTexts::Assign),
                                              controls::UserCommandStyle::CaptionBar);
        (void)m_grid1->GridUserCommands().Add(QStringLiteral("TransferedToUser"),
                                              CalendarScreensTexts::text(CalendarScreensTexts::Transfer),
                                              controls::UserCommandStyle::CaptionBar);
        m_grid1->setGridRecordset(&m_agenda->CalendarActivityListRecordset);
        m_grid1->InitDisplay();
    } catch (const std::exception&) {
    }
    return {};
}

void FrmCalendarDailyAgenda::unbindData()
{
    // The next calendar screen opens on the day this one showed.
    if (m_calendar && m_view->CalendarRecordset())
        m_calendar->setCalendarDate(Variant::fromDate(m_view->CalendarDate()));
    // Comes after the date has been handed to the calendar, because that step is done only while
    // the view still has its data source.
    if (m_view->CalendarRecordset())
        m_view->setCalendarRecordset(nullptr);
    m_grid1->setGridRecordset(nullptr);
    m_grid2->setGridRecordset(nullptr);
}

// Closes in the reverse of the order used by loadData. The activity list was given a pointer to
// the calendar's host, so the calendar is closed last.
void FrmCalendarDailyAgenda::exitRecordsets()
{
    if (m_contacts)
        m_contacts->MyCloseRecordset();
    if (m_agenda)
        m_agenda->MyCloseRecordset();
    if (m_calendar)
        m_calendar->MyCloseRecordset();
}

int FrmCalendarDailyAgenda::Save()
{
    try {
        // The first control that fails ends the chain, and those after it are not asked. The
        // hidden grid is saved too, and an exception counts as a failure.
        if (m_grid1->Save() || m_grid2->Save() || m_view->Save())
            return -1;
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

grid::Grid* FrmCalendarDailyAgenda::gridOf(const QString& name) const
{
    if (name == kGrid1)
        return m_grid1;
    if (name == kGrid2)
        return m_grid2;
    // Null also for the day view, which callers handle before or apart from the grids.
    return nullptr;
}

int FrmCalendarDailyAgenda::GetControlStatus(const QString& command)
{
    // Only the visible grid has to be bound, since the contact grid has no data source before the
    // first switch. With an unbound control or no active one, the answer is 0.
    const Control* active = activeControl();
    if ((m_grid2->isVisibleTo(this) && !m_grid2->GridRecordset())
        || (m_grid1->isVisibleTo(this) && !m_grid1->GridRecordset()) || !m_view->CalendarRecordset() || !active)
        return 0;
    if (command == QLatin1String("Synchronize") && (active->name == kDayView || gridOf(active->name)))
        return 1;
    if (active->name == kDayView) {
        const qint32 answer = m_view->GetControlStatus(command);
        if (answer == 0 || answer == 1)
            return answer;
        // With 2 the view leaves the decision to the form, which allows the three query commands
        // and nothing else. Numbers outside 0 to 2 count as 0.
        if (answer != 2)
            return 0;
        return command == QLatin1String("Save Query") || command == QLatin1String("Save Query As")
                || command == QLatin1String("Delete Query")
            ? 1
            : 0;
    }
    grid::Grid* g = gridOf(active->name);
    if (!g)
        return 0;
    // Decided by the right to create contacts alone, before the grid is asked, because an import
    // adds contacts.
    if (g == m_grid2 && command == QLatin1String("Import"))
        return popups::havePermission(kContactModule, kOwnRecords, kCreate) ? 1 : 0;
    const qint32 answer = qint32(g->GetControlStatus(command));
    // Checked before the cast below, so decide only ever receives a status from 0 to 2.
    if (answer < 0 || answer > 2)
        return 0;
    return records::recordscreens::decide(controls::ControlStatus(answer), command, g->GridRecordset(), true);
}

void FrmCalendarDailyAgenda::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (!active)
        return;
    if (active->name == kDayView) {
        // A deletion is passed to the calendar as a callback instead of being run directly, so the
        // controller takes part in it. The callback refers to the local command by reference and
        // must not be kept after this method returns. Without a calendar the view gets the command
        // directly.
        if (command == QLatin1String("Delete Record") && m_calendar)
            (void)m_calendar->DeleteByUser([this, &command] { (void)m_view->ControlCommand(command); });
        else
            (void)m_view->ControlCommand(command);
        return;
    }
    if (grid::Grid* g = gridOf(active->name))
        records::recordscreens::carryOut(active, g->GridRecordset(), command);
}

void FrmCalendarDailyAgenda::switchToContacts()
{
    // The save comes last in the test, so edits are not written for a switch that is refused
    // anyway. If any part fails, the activities stay on screen with their data source.
    if (!m_contacts || !popups::havePermission(kContactModule, m_contacts->State, kBrowse) || m_grid1->Save())
        return;
    // The source is bound at each switch and stays bound when the grid is hidden, until unbindData
    // or the destructor releases it.
    m_grid2->setGridRecordset(&m_contacts->ContactRecordset);
    m_grid2->setVisible(true);
    (void)m_contacts->ContactRecordset.InitDataSource();
    m_grid2->InitDisplay();
    m_grid1->setVisible(false);
    // Focus is given last, when the grid is visible; Qt does not give a hidden widget the focus
    // until it is shown.
    m_grid2->setFocus();
}

void FrmCalendarDailyAgenda::switchToActivities()
{
    // The way back needs no permission, but a contact edit that does not save keeps the contact
    // grid in place.
    if (!m_agenda || m_grid2->Save())
        return;
    m_grid1->setGridRecordset(&m_agenda->CalendarActivityListRecordset);
    m_grid1->setVisible(true);
    (void)m_agenda->CalendarActivityListRecordset.InitDataSource();
    m_grid1->InitDisplay();
    m_grid2->setVisible(false);
    m_grid1->setFocus();
}

void FrmCalendarDailyAgenda::refreshStatus(QWidget* control)
{
    records::recordscreens::refreshCommands(*this, control);
}

// A save is asked for only when focus moves from inside the day view to another widget of this
// form. A move to another window, or to no widget at all as when the application loses focus,
// passes without one.
void FrmCalendarDailyAgenda::focusMoved(QWidget* from, QWidget* to)
{
    // Leaving the day view for another control of the screen: not with an appointment that does
    // not save (the view is always asked).
    if (m_refocusing || !from || !to || !m_view->isAncestorOf(from) || m_view->isAncestorOf(to) || !isAncestorOf(to))
        return;
    if (!m_view->Save())
        return;
    // setFocus sends focusChanged again before it returns, which leads back into this method. The
    // flag makes that nested call leave at once instead of asking for another save.
    m_refocusing = true;
    from->setFocus();
    m_refocusing = false;
}

// New and existing appointments open in the same pop-up. It works on the calendar's own data
// source, so no row has to be passed along.
void FrmCalendarDailyAgenda::NewRecord()
{
    ModifyRecord();
}

void FrmCalendarDailyAgenda::ModifyRecord()
{
    if (m_calendar)
        (void)screens::ShowPopAppointment(screens::MdlProcessForm::mainWindow(), &m_calendar->CalendarRecordset,
                                          kDailyAgendaAppointment, m_calendar);
}

void FrmCalendarDailyAgenda::CalendarStatusChange()
{
    refreshStatus(m_view);
}

void FrmCalendarDailyAgenda::DateChange()
{
    if (!m_calendar)
        return;
    // The calendar must hold the new date before the activity list is opened again; in the other
    // order the list would be read while the calendar still has the old day.
    m_calendar->setCalendarDate(Variant::fromDate(m_view->CalendarDate()));
    if (m_agenda)
        (void)m_agenda->MyOpenRecordset();
}

void FrmCalendarDailyAgenda::ListClick(const QString&, qint32 ListIndex)
{
    if (!m_calendar)
        return;
    m_calendar->setUserIndex(ListIndex);
    // The id is kept beside the index, looked up from the row just chosen. As in DateChange, the
    // activity list is opened again only after the calendar has been updated.
    m_calendar->RememberedUserId = m_calendar->GetUserID(ListIndex);
    if (m_agenda)
        (void)m_agenda->MyOpenRecordset();
}

void FrmCalendarDailyAgenda::OLEDragDrop(double StartTime, double EndStartTime, const QMimeData* Data, bool& Cancel)
{
    try {
        const std::optional<qint32> source = grid::Grid::dragSourceHandle(Data);
        if (!source) {
            // Not a drag of our grids: nothing happened, nothing to read again.
            Cancel = true;
            return;
        }
        // The marker carries the handle of the grid where the drag began. A drag from a grid on
        // another screen has a marker too, but matches neither handle and is declined at the end.
        if (*source == m_grid1->hwnd()) {
            // A missing activity list or a non-zero answer from DragOut cancels the drop. The end
            // is corrected first, so a slot that closes the day ends at 23:59:59.
            Cancel = !m_agenda || m_agenda->DragOut(StartTime, endOfSlot(EndStartTime)) != 0;
            return;
        }
        if (*source == m_grid2->hwnd()) {
            // Stays false even when dropContact returns without making an appointment, since it
            // reports no result.
            Cancel = false;
            dropContact(StartTime, endOfSlot(EndStartTime));
            return;
        }
        Cancel = true;
    } catch (const std::exception&) {
        // The failure may have come after something was already changed, so the drop is not
        // reported as one where nothing happened.
        Cancel = false;
    }
}

void FrmCalendarDailyAgenda::dropContact(double start, double end)
{
    if (!m_calendar || !m_contacts)
        return;
    ClsRecordset& contacts = m_contacts->ContactRecordset;
    // The drop needs a real current contact. With an empty list or a query row there is nothing to
    // take the id and name from.
    if (contacts.Rows() == 0 || records::RecordController::isQueryOrNothing(contacts))
        return;
    // The contact's values are read before the calendar gets a new row, so a contact that cannot
    // be read leaves no pending appointment behind.
    const Variant contactId = records::RecordController::valueOf(contacts, QStringLiteral("F_CNTCTID"));
    const QString surname = textOrEmpty(records::RecordController::valueOf(contacts, QStringLiteral("F_SURNAME")))
                                .displayText();
    const QString given = textOrEmpty(records::RecordController::valueOf(contacts, QStringLiteral("F_GIVENNAME")))
                              .displayText();
    ClsRecordset& ds = m_calendar->CalendarRecordset;
    const qint32 rowsBefore = ds.Rows();
    // All three must hold before a field is written: no error, the add-new status and one more row
    // than before. Otherwise the values below could overwrite the appointment that happens to be
    // current.
    if (ds.NewRecord() || ds.EditStatus() != datasource::Enum_EditStatus::E_AddNew || ds.Rows() == rowsBefore)
        return;
    const Result<double> day = m_calendar->CalendarDate().toDate();
    // Cuts the time off the shown date, so 18:00 on a day (a fraction of .75) becomes that day's
    // 0:00. If the date cannot be converted, the calendar's value is stored as it stands.
    const Result<double> midnight =
        day.ok() ? dates::fromDateTime(dates::toDate(day.value()), QTime(0, 0)) : Result<double>(day.error());
    // A field that the data source does not have is skipped, and the result of SetValue is not
    // looked at; whether the row can be stored shows in UpdateRecord.
    const auto put = [&](const QString& name, const Variant& value) {
        if (ClsFields* f = records::RecordController::fieldOf(ds, name))
            (void)f->SetValue(value, 0);
    };
    put(QStringLiteral("F_ACTESDATE"), midnight.ok() ? Variant::fromDate(midnight.value()) : m_calendar->CalendarDate());
    // Start and end go in as times of day, apart from the date above. The end has already been
    // through endOfSlot in OLEDragDrop.
    put(QStringLiteral("F_ACTESTIME"), Variant::fromDate(start));
    put(QStringLiteral("F_ACTEETIME"), Variant::fromDate(end));
    put(QStringLiteral("F_CNTCTID"), contactId);
    put(QStringLiteral("F_ACTNAME"), Variant::fromString(surname + u' ' + given));
    put(QStringLiteral("F_ACTTYPE"), Variant::fromString(CalendarScreensTexts::text(CalendarScreensTexts::AppointmentType)));
    // An appointment that cannot be stored does not stay behind as a pending row of the day.
    if (ds.UpdateRecord() != datasource::Enum_EditRecord::E_Succeed
        && ds.EditStatus() == datasource::Enum_EditStatus::E_AddNew)
        (void)ds.UndoRecord();
}

} // namespace qv::calendar
