// Every change of the selected date passes through GoToDate. The data source is held by a local
// shared pointer wherever a handler of ours may let the view release it (a host answering an event
// by binding another one), so a call in progress never works on a freed data source.
#include "monthweekview.h"

#include "calendarlayout.h"
#include "calendarprocess.h"

#include "clsfields.h"
#include "datevalue.h"
#include "grid.h"
#include "gridlistener.h"
#include "twipsscale.h"
#include "updateslock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

namespace qv::calendar {

using qv::datasource::ClsRecordset;
using qv::datasource::Enum_EditRecord;
using qv::datasource::Enum_EditStatus;

namespace {

// The column the data source is positioned by, whatever the host names its start-date column.
const QString kPositionColumn = QStringLiteral("F_ACTESDATE");
constexpr qint32 kMonthWeekNoObject = 91;

// One error serves for a missing data source, a missing column and a missing date value. Callers
// either report it, return it, or use it only to mark a row as having no date.
qv::ErrorInfo noObject()
{
    return qv::ErrorInfo::make(kMonthWeekNoObject, QStringLiteral("Object variable or With block variable not set"));
}

// Words of the grid's query and sort commands, which the list mode never offers from here.
bool isQueryWord(const QString& word)
{
    static const QStringList words = {QStringLiteral("Sort Order"),     QStringLiteral("New Query"),
                                      QStringLiteral("Refine Query"),   QStringLiteral("Execute Query"),
                                      QStringLiteral("Sort Ascending"), QStringLiteral("Sort Descending")};
    return words.contains(word);
}

} // namespace

// Grid1's events, passed on to the host or answered here.
class MonthWeekView::GridEvents : public qv::grid::GridListener {
public:
    explicit GridEvents(MonthWeekView& view) : m_view(view) {}

    // Only the month view lets the host answer a grid jump through Cancel. The week view leaves
    // Cancel untouched and queues its own jump with the view as context object, so a view
    // destroyed in the meantime gets no call.
    void Jump(const QString& FieldName, const qv::Variant& JumpValue, bool& Cancel) override
    {
        if (m_view.kind() == Kind::Monthly) {
            if (CalendarViewListener* host = m_view.listener())
                host->Jump(FieldName, JumpValue, Cancel);
            return;
        }
        // The jump unbinds the grid, so it runs once the grid's own handling is over.
        QTimer::singleShot(0, &m_view, [view = &m_view] { view->JumpToDay(); });
    }
    void Text(const QString& FieldName, const QString& TextValue, qv::controls::Rect& Rect, bool& Cancel,
              qv::controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        if (CalendarViewListener* host = m_view.listener())
            host->Text(FieldName, TextValue, Rect, Cancel, User, Frm, Mode, ParentForm);
    }
    void Button(const QString& FieldName, qv::controls::Rect& Rect) override
    {
        if (CalendarViewListener* host = m_view.listener())
            host->Button(FieldName, Rect);
    }
    void GridStatusChange() override
    {
        if (CalendarViewListener* host = m_view.listener())
            host->CalendarStatusChange();
    }
    // The focus is about to leave the grid: it stays while the open cell edit cannot be committed.
    void ExitFocus(bool& Cancel) override { Cancel = m_view.Grid1()->SaveField(); }

private:
    MonthWeekView& m_view;
};

// Grid events arrive through m_gridEvents, which this object owns and registers with the grid. The
// single-shot timer with interval 0 lets a jump start from the event loop, after the handler that
// asked for it has returned.
MonthWeekView::MonthWeekView(Kind kind, QWidget* parent)
    : CalendarView(kind, parent), m_gridEvents(std::make_unique<GridEvents>(*this))
{
    m_jumpTimer = new QTimer(this);
    m_jumpTimer->setObjectName(QStringLiteral("Tmr_Jump"));
    m_jumpTimer->setSingleShot(true);
    m_jumpTimer->setInterval(0);
    connect(m_jumpTimer, &QTimer::timeout, this, &MonthWeekView::jumpTick);
    Grid1()->addListener(m_gridEvents.get());
    connect(Cmd_Switch(), &QPushButton::clicked, this, &MonthWeekView::switchMode);

    onMenuItem("Mnu_Addappointment", [this] { (void)NewRecordset(); });
    onMenuItem("Mnu_Modify", [this] { (void)ModifyAppointment(); });
    onMenuItem("Mnu_Delete", [this] { (void)DeleteAppointment(); });
    onMenuItem("Mnu_GoToToday", [this] { GoToDate(TodayDate()); });
}

MonthWeekView::~MonthWeekView()
{
    // The grid holds a plain pointer to the listener, so it must be removed here, before the
    // member that owns it is destroyed.
    Grid1()->removeListener(m_gridEvents.get());
}

qv::grid::GridListener& MonthWeekView::gridEvents()
{
    return *m_gridEvents;
}

// ---- layouts

bool MonthWeekView::layoutView()
{
    return inCalendarMode() ? redrawCells() : RedrawGrid();
}

// Switches the view to the list: the day cells are hidden and the grid takes the view's current
// colours and font on each call, so a changed property reaches it at the next layout. It returns
// False like the cell redraw, so layoutView can pass on either answer.
bool MonthWeekView::RedrawGrid()
{
    qv::grid::Grid* grid = Grid1();
    grid->setVisible(true);
    for (int i = 1; i <= cellCount(); ++i)
        cell(i)->setVisible(false);
    applyHeaderBand(true);
    grid->setColor_Alternating_Background(Color_Alternating_Background());
    grid->setColor_Background(Color_Background());
    grid->setColor_Caption(Color_Caption());
    grid->setColor_Chevron(Color_Chevron());
    grid->setColor_Hyper_Link(Color_Hyper_Link());
    grid->setColor_Locked_Background(Color_Locked_Background());
    grid->setColor_Normal_Text(Color_Normal_Text());
    grid->setColor_Row_Selection(Color_Row_Selection());
    grid->setColor_s_Multi_Row_Selection(Color_s_Multi_Row_Selection());
    grid->setColor_Title(Color_Title());
    grid->setColor_Title_Text(Color_Title_Text());
    grid->setFontName(FontName());
    grid->setFontSize(FontSize());
    const qv::ui::TwipsScale scale;
    const QRect place = layout::listGridRect(metrics(), scale.toTwips(size()), Lbl_Caption().rect,
                                             scale.toTwipsY(Cbo_UsersList()->height()));
    grid->setGeometry(scale.toPixels(place));
    return false;
}

// Only copies values into the cell; its boxes are laid out later, when placeCell runs InitDisplay.
// The cell's title colours come from the view's alternating background and chevron colours, not
// from its title colour. The shared pointer makes the cell a co-owner of the data source until it
// is replaced or torn down.
void MonthWeekView::handOver(EveryDay& cell, double day, qint32 style, bool dimmed)
{
    cell.Style = style;
    cell.setFontName(FontName());
    cell.setFontSize(FontSize());
    cell.Color_Normal_Text = Color_Normal_Text();
    cell.Color_Row_Selection = Color_Row_Selection();
    cell.Color_Title = Color_Alternating_Background();
    cell.Color_Title_Selection = Color_Chevron();
    cell.CalendarRecordset = CalendarRecordset();
    cell.MyDate = day;
    cell.FieldAlarm = FieldAlarm;
    cell.FieldContactFirstName = FieldContactFirstName;
    cell.FieldContactLastName = FieldContactLastName;
    cell.FieldDescription = FieldDescription;
    cell.FieldRepeat = FieldRepeat;
    cell.FieldStartDate = FieldStartDate;
    cell.FieldStartTime = FieldStartTime;
    cell.Color_Background = dimmed ? layout::dimmedColor(Color_Background()) : Color_Background();
}

// The cell must have its rectangle before InitDisplay, which lays out the boxes within it, and its
// day from handOver before the comparison below. Comparing the doubles exactly works for whole day
// numbers, which is why GoToDate strips the time first.
void MonthWeekView::placeCell(EveryDay& cell, const QRect& rect)
{
    cell.Move(rect.left(), rect.top(), rect.width(), rect.height());
    (void)cell.InitDisplay();
    if (cell.MyDate == CalendarDate())
        cell.EnterFocus();
    else
        cell.ExitFocus();
}

// Returns False so that a redraw can report a failure and leave in one statement with its usual
// answer.
bool MonthWeekView::redrawFailed(const QString& title, qint32 number, const QString& description)
{
    MdlProcess::ShowErrMessage(title, number, description);
    return false;
}

// ---- bringing the view in line with the selected date

qv::Status MonthWeekView::positionOnSelectedDate()
{
    const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
    if (!source)
        return noObject();
    // An empty data source is no error: the column is not looked up, the loop does not run and the
    // position stays as it is.
    const qint32 rows = source->Rows();
    qv::datasource::ClsFields* column = rows > 0 ? source->Item(kPositionColumn) : nullptr;
    if (rows > 0 && !column)
        return noObject();
    const double selected = CalendarDate();
    // The scan relies on rows in ascending date order, since it stops at the first later one. With
    // days 10, 12, 12, 15: selecting 12 gives row 2, the first match; 13 meets row 4 and steps
    // back to row 3; 20 passes them all and gives row 4. Selecting 9 finds row 1 already later and
    // leaves the position alone.
    for (qint32 i = 1; i <= rows; ++i) {
        const qv::Variant value = column->GetValue(i);
        // A row without a readable date is neither on nor after the selected date.
        const qv::Result<double> day = value.isMissing() ? qv::Result<double>(noObject()) : value.toDate();
        if (!day)
            continue;
        if (day.value() == selected) {
            source->setAbsolutePosition(i);
            return {};
        }
        if (day.value() > selected) {
            if (i >= 2)
                source->setAbsolutePosition(i - 1);
            return {};
        }
    }
    if (rows > 0)
        source->setAbsolutePosition(rows);
    return {};
}

// Brings everything in line with the selected date in a fixed order: the record position, the date
// picker, the label, then the list or the cells. If positioning fails, the error is shown and the
// rest keeps its earlier state.
void MonthWeekView::Action()
{
    if (const qv::Status positioned = positionOnSelectedDate(); !positioned) {
        MdlProcess::ShowErrMessage(QStringLiteral("Action"), qint32(positioned.error().number),
                                   positioned.error().description);
        return;
    }
    {
        // Without the blocker, setting the picker would emit its date signals as if the user had
        // chosen a date.
        const QSignalBlocker block(DTP_Mydate());
        DTP_Mydate()->setDate(qv::dates::toDate(CalendarDate()));
    }
    showDateLabel();
    if (!inCalendarMode()) {
        (void)RedrawGrid();
        return;
    }
    // The cells are hidden, moved and refilled out of sight and appear at once.
    const qv::ui::UpdatesLock lock(this);
    (void)redrawCells();
}

void MonthWeekView::InitDisplay(qint32 ListIndex)
{
    // The tag reads "Set" only while the list index is changed from here and is cleared before
    // Action. An index outside the list, such as -1 or 5 with five users, keeps the current
    // choice.
    setUsersListTag(QStringLiteral("Set"));
    if (ListIndex >= 0 && ListIndex <= Cbo_UsersList()->count() - 1)
        SetListIndex(ListIndex);
    setUsersListTag(QString());
    Action();
}

void MonthWeekView::switchMode()
{
    const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
    if (!source)
        return;
    // Both the pending record and the view's own edit must be saved before anything changes. If
    // either is refused, the mode, the tag and the grid's binding stay as they were.
    if (source->UpdateRecord() != Enum_EditRecord::E_Succeed)
        return;
    if (Save())
        return;
    if (inCalendarMode()) {
        setSwitchTag(QStringLiteral("Grid"));
        // The grid is given a raw pointer, so the data source must be kept alive by its shared
        // owners for as long as it is bound. Going back to the calendar passes nullptr to undo the
        // binding.
        Grid1()->setGridRecordset(source.get());
        if (kind() == Kind::Weekly)
            Grid1()->setEditModify(source->EditModify);
    } else {
        setSwitchTag(QStringLiteral("EveryDay"));
        Grid1()->setGridRecordset(nullptr);
    }
    if (CalendarViewListener* host = listener())
        host->CmdSwitch(switchTag());
}

// ---- going to a date

void MonthWeekView::raiseDateChange(bool jump)
{
    CalendarViewListener* host = listener();
    if (!host)
        return;
    // The week view calls the overload without an argument, so the jump flag matters only to a
    // month view's host.
    if (kind() == Kind::Monthly)
        host->DateChange(jump);
    else
        host->DateChange();
}

// All date changes meet here: the time is dropped, a pending edit is saved, the date is stored,
// and either the focus moves among the shown cells or the host is told of a jump. The label and
// the picker follow last. A refused save leaves the selected date unchanged.
void MonthWeekView::GoToDate(double D)
{
    const bool month = kind() == Kind::Monthly;
    // A change that this call causes itself (the host answering DateChange) is ignored.
    if (month && m_dateGuard)
        return;
    const QScopedValueRollback<bool> guard(m_dateGuard, month);

    // Cuts the value to a whole day, so 45000.75 becomes 45000 and can equal a cell's MyDate; a
    // day that cannot be converted back is used as given.
    const double day = qv::dates::fromDateTime(qv::dates::toDate(D), QTime()).valueOr(D);
    // Choosing the same day again changes no date and raises no event, but in calendar mode still
    // puts the record position and the focus back on that day.
    if (day == CalendarDate()) {
        if (inCalendarMode())
            SyncCurrentDay();
        return;
    }
    if (Save())
        return;
    if (inCalendarMode() && cellCount() == 0) {
        setSelectedDate(day);
        if (!month)
            raiseDateChange(true);
    } else {
        // The month view has to search its visible cells, because hidden ones may hold days of an
        // earlier month. The week view takes its first and last cells as the ends, which needs its
        // cells to be in date order.
        const double first = month ? FirstShownDate() : (cell(1) ? cell(1)->MyDate : 0);
        const double last = month ? LastShownDate() : (cellCount() > 0 ? cell(cellCount())->MyDate : 0);
        // A day already on show needs no new layout. With cells from 29 January to 3 March, 2
        // March only moves the focus and the month view's host gets False, while 4 March raises
        // the event with True. List mode takes the second branch for any new date.
        if (inCalendarMode() && first <= day && day <= last) {
            setSelectedDate(day);
            if (month)
                raiseDateChange(false);
            SyncCurrentDay();
        } else {
            setSelectedDate(day);
            raiseDateChange(true);
        }
    }
    showDateLabel();
    centreDateLabel();
    const QSignalBlocker block(DTP_Mydate());
    // Reads CalendarDate() again instead of using day, because a host's handler may have moved the
    // date further during the event.
    DTP_Mydate()->setDate(qv::dates::toDate(CalendarDate()));
}

double MonthWeekView::FirstShownDate() const
{
    // Cell 1 counts even when hidden, as the starting value; 0 means there are no cells. The
    // minimum is searched for, so the order of the cells does not matter.
    if (cellCount() == 0)
        return 0;
    double first = cell(1)->MyDate;
    for (int i = 2; i <= cellCount(); ++i) {
        if (cell(i)->Visible())
            first = std::min(first, cell(i)->MyDate);
    }
    return first;
}

double MonthWeekView::LastShownDate() const
{
    if (cellCount() == 0)
        return 0;
    double last = cell(1)->MyDate;
    for (int i = 2; i <= cellCount(); ++i) {
        if (cell(i)->Visible())
            last = std::max(last, cell(i)->MyDate);
    }
    return last;
}

// Moves the record position and the focus to the selected date without handing out days or placing
// cells, so the cells must already hold the right days. In list mode only the position moves.
void MonthWeekView::SyncCurrentDay()
{
    if (!CalendarRecordset())
        return;
    // A missing column has been reported by the data source itself.
    (void)positionOnSelectedDate();
    if (!inCalendarMode())
        return;
    for (int i = 1; i <= cellCount(); ++i) {
        EveryDay* c = cell(i);
        if (c->MyDate == CalendarDate())
            c->EnterFocus();
        else
            c->ExitFocus();
    }
}

// The reverse of positionOnSelectedDate: in list mode the selected date follows the record. It
// reads the host's start-date column, not the fixed position column. A missing or unreadable date
// is reported and the calendar keeps its date.
void MonthWeekView::FollowCurrentRecord()
{
    const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
    if (inCalendarMode() || !source || source->Rows() < 1)
        return;
    qv::datasource::ClsFields* column = source->Item(FieldStartDate);
    if (!column)
        return;
    const qv::Variant value = column->GetValue(0);
    const qv::Result<double> day = value.isMissing() ? qv::Result<double>(noObject()) : value.toDate();
    if (!day) {
        MdlProcess::ShowErrMessage(QStringLiteral("FollowCurrentRecord"), qint32(day.error().number),
                                   day.error().description);
        return;
    }
    setCalendarDate(day.value());
}

// ---- saving and the host's commands

EveryDay* MonthWeekView::currentDayCell() const
{
    // Returns the lowest-numbered cell holding the date, or nullptr when no cell was given that
    // day, so callers must test the result.
    for (int i = 1; i <= cellCount(); ++i) {
        if (cell(i)->MyDate == CalendarDate())
            return cell(i);
    }
    return nullptr;
}

// True means the edit could not be saved, and callers then give up what they were about to do. In
// calendar mode only cells showing the selected date are asked; if there is none, nothing is
// pending and the answer is False.
bool MonthWeekView::Save()
{
    if (!inCalendarMode())
        return Grid1()->Save();
    bool answer = false;
    for (int i = 1; i <= cellCount(); ++i) {
        if (cell(i)->MyDate == CalendarDate())
            answer = cell(i)->Save();
    }
    return answer;
}

// Unlike the "Refresh" command, this does not save first, and it runs Action afterwards to
// reposition and lay out the view. Only a missing data source is returned as an error.
qv::Status MonthWeekView::Refresh()
{
    const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
    if (!source)
        return noObject();
    (void)source->RefreshDataSource();
    Action();
    return {};
}

// In list mode the grid answers every command. In calendar mode the four commands below are
// handled here and the rest goes to the selected day's cell, with False when there is no such
// cell.
bool MonthWeekView::ControlCommand(const QString& CommandString)
{
    if (!inCalendarMode())
        return Grid1()->ControlCommand(CommandString);
    if (CommandString == QLatin1String("Add New Record"))
        return NewRecordset() == -1;
    if (CommandString == QLatin1String("Delete Record"))
        return DeleteAppointment() == -1;
    if (CommandString == QLatin1String("Modify Record"))
        return ModifyAppointment() == -1;
    if (CommandString == QLatin1String("Refresh")) {
        // A failed save refreshed nothing: that is no success.
        if (Save())
            return true;
        const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
        if (!source)
            return true;
        (void)source->RefreshDataSource();
        return false;
    }
    EveryDay* current = currentDayCell();
    return current ? current->ControlCommand(CommandString) : false;
}

qint32 MonthWeekView::GetControlStatus(const QString& StatusString)
{
    const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
    // 2 is the answer without a data source, in both modes. Otherwise query words in list mode get
    // 0 without reaching the grid, and "Refresh" in calendar mode gives 1 while an edit is
    // pending.
    if (!source)
        return 2;
    if (!inCalendarMode()) {
        if (isQueryWord(StatusString))
            return 0;
        return qint32(Grid1()->GetControlStatus(StatusString));
    }
    if (StatusString == QLatin1String("Refresh"))
        return source->EditStatus() != Enum_EditStatus::E_Nothing ? 1 : 0;
    EveryDay* current = currentDayCell();
    return current ? current->GetControlStatus(StatusString) : 0;
}

qint16 MonthWeekView::NewRecordset()
{
    const std::shared_ptr<ClsRecordset> source = CalendarRecordset();
    if (!inCalendarMode() || !source)
        return 0;
    // NewRecord also answers False when it added nothing (a pending change that did not save, a
    // cancelled add): the host is told only of a row that is there.
    const qint32 before = source->Rows();
    // The new row starts with the selected date in the host's start-date column, so it belongs to
    // the day on show. NewRecord answers True when refused, but False alone is not enough: going
    // from 12 rows to 13 in add mode tells the host, staying at 12 does not.
    const bool refused = source->NewRecord(FieldStartDate, qv::Variant::fromDate(CalendarDate()));
    if (!refused && source->Rows() > before && source->EditStatus() == Enum_EditStatus::E_AddNew) {
        if (CalendarViewListener* host = listener())
            host->NewRecord();
    }
    return 0;
}

std::shared_ptr<ClsRecordset> MonthWeekView::selectedAppointment()
{
    if (!inCalendarMode())
        return nullptr;
    EveryDay* current = currentDayCell();
    // A cell's AbsolutePosition is a row of the data source, not a place within the day, so it can
    // be passed to moveToRow as it stands.
    const qint32 position = current ? current->AbsolutePosition : 0;
    if (position < 1)
        return nullptr; // no appointment of the day is selected
    return moveToRow(position);
}

qint16 MonthWeekView::ModifyAppointment()
{
    // Called for its side effect too: it makes the appointment the current row, so the host's
    // ModifyRecord handler finds it there. The editing itself is left to the host.
    if (!selectedAppointment())
        return 0;
    if (CalendarViewListener* host = listener())
        host->ModifyRecord();
    return 0;
}

qint16 MonthWeekView::DeleteAppointment()
{
    const std::shared_ptr<ClsRecordset> source = selectedAppointment();
    // DeleteRecord answers False on success, so the update runs only after a deletion that was
    // accepted. The local pointer keeps the data source alive between the two calls.
    if (source && !source->DeleteRecord())
        (void)source->UpdateRecord(); // the deletion is saved at once
    return 0;
}

// ---- the jump to the day view

void MonthWeekView::raiseJump()
{
    bool cancel = false;
    if (CalendarViewListener* host = listener())
        host->Jump(QStringLiteral("Calendar"), qv::Variant::fromDate(CalendarDate()), cancel);
}

void MonthWeekView::JumpToDay()
{
    if (!CalendarRecordset())
        return;
    // Saving must come before Teardown, while the edit still has its data source; a refused save
    // cancels the jump and leaves the view in use.
    if (Save())
        return;
    Teardown();
    raiseJump();
}

void MonthWeekView::jumpTick()
{
    // The month view saves and tears itself down before telling the host, while the week view only
    // raises the event and stays as it is.
    if (kind() == Kind::Monthly)
        JumpToDay();
    else
        raiseJump();
}

// ---- the day cells' events

void MonthWeekView::MouseDown(EveryDay& cell, qint16& Button, qint16&, float&, float&, qint32 AbsolutePosition)
{
    // The cell has taken the focus already (the week view follows it there).
    if (kind() == Kind::Monthly)
        GoToDate(cell.MyDate);
    // In the month view the pressed day is already selected by now, so the menu's commands act on
    // it. The flag tells whether an appointment was pressed or the bare cell.
    if (Button == 2)
        popUpMenu(AbsolutePosition > 0);
}

void MonthWeekView::Click(EveryDay& cell, qint32)
{
    // The press has usually selected this day already, so this call mostly ends in GoToDate's
    // same-day branch and just restores the position and the focus.
    if (kind() == Kind::Monthly)
        GoToDate(cell.MyDate);
}

void MonthWeekView::DblClick(EveryDay&, qint32 AbsolutePosition)
{
    // 0 stands for the cell itself and its arrows, which lead to the day view; a box passes its
    // row and opens that appointment. The jump goes through the timer because JumpToDay tears down
    // the view while this cell's event is still running.
    if (AbsolutePosition < 1)
        m_jumpTimer->start();
    else
        (void)ModifyAppointment();
}

void MonthWeekView::DayStatusChange(EveryDay&)
{
    if (CalendarViewListener* host = listener())
        host->CalendarStatusChange();
}

// Sets all cells, hidden ones included. Mode 1 lasts only from the start to the end of a drag that
// began in one of this view's cells; afterwards they return to 0.
void MonthWeekView::setDropMode(qint32 mode)
{
    for (int i = 1; i <= cellCount(); ++i)
        cell(i)->SetOleDropMode(mode);
}

void MonthWeekView::OLEStartDrag(EveryDay&)
{
    setDropMode(1);
}

void MonthWeekView::OLECompleteDrag(EveryDay&)
{
    setDropMode(0);
    // A drop can change the rows and where the data source stands, so the month view goes back to
    // its selected date.
    if (kind() == Kind::Monthly)
        SyncCurrentDay();
}

void MonthWeekView::FocusRequested(EveryDay& cell)
{
    // Compared before the base class handles the request, since that call may change the focus
    // cell. Without this, the week view could not tell a newly focused cell from one that already
    // had the focus, and would call GoToDate at the wrong times.
    const bool gained = focusCell() != &cell;
    CalendarView::FocusRequested(cell);
    if (gained && kind() == Kind::Weekly)
        GoToDate(cell.MyDate);
}

} // namespace qv::calendar
