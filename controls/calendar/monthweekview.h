// What the month view and the week view share beyond the common surface: calendar mode (a grid of
// day cells, drawn by each view's own redraw) and list mode (the embedded list grid Grid1), the
// layout dispatcher and the list-mode layout, bringing the data source, the date picker, the label
// and the drawing in line with the selected date (Action), going to a date, the host's commands and
// saving, the appointment commands behind them, the pop-up menu, dragging between day cells and
// the jump to the day view.
//
// The views differ in small steps (the month view guards GoToDate against re-entry and tells the
// host whether the new date is already shown; the week view follows the focus from day to day);
// those steps test kind(). The jump to the day view runs on a zero-delay timer (Tmr_Jump), so that a
// double click has been handled completely before the cells are unloaded.
#pragma once

#include "calendarview.h"

#include "result.h"

#include <QString>

class QTimer;

namespace qv::grid {
class GridListener;
}

namespace qv::calendar {

class MonthWeekView : public CalendarView {
    Q_OBJECT
public:
    ~MonthWeekView() override;

    // ---- published members
    // Selects entry ListIndex of the user list without raising ListClick (any index outside the
    // list selects nothing), then runs Action.
    void InitDisplay(qint32 ListIndex);
    // False when every pending change is saved or none was pending; True when one failed to save.
    [[nodiscard]] bool Save();
    // Reads the data source again and redraws; fails (error 91) without a data source.
    [[nodiscard]] qv::Status Refresh();
    // Carries out a host command word: False when done, True when it failed or was refused.
    [[nodiscard]] bool ControlCommand(const QString& CommandString);
    // 0 no, 1 yes, 2 undecided (always without a data source).
    [[nodiscard]] qint32 GetControlStatus(const QString& StatusString);

    // ---- operations the handlers use (open to hosts' tests)
    // Moves the view to the day of D (see the file comment for what each view raises).
    void GoToDate(double D);
    // The smallest and largest day of the shown cells (cell 1 always counts); 0 without cells.
    [[nodiscard]] double FirstShownDate() const;
    [[nodiscard]] double LastShownDate() const;
    // Makes the first appointment of the selected date current (the last one before it when the
    // day has none) and, in calendar mode, marks the selected day's cell.
    void SyncCurrentDay();
    // List mode: the view follows the data source's current row to its start date.
    void FollowCurrentRecord();
    // New, modify and delete of the selected day's appointment: 0 done or nothing to do, -1 after a
    // reported failure. NewRecord is raised only when the data source added the row; modify and
    // delete do nothing while the day has no selected appointment.
    qint16 NewRecordset();
    qint16 ModifyAppointment();
    qint16 DeleteAppointment();
    // Saves, tears the view down and asks the host for the day view (Jump "Calendar").
    void JumpToDay();
    // Positions the data source on the selected date, sets the picker and the label, and redraws
    // in the current mode.
    void Action();
    // The list-mode layout; False (it always lays out, clamping sizes at 0 on a tiny view).
    bool RedrawGrid();
    // The layout of the current mode: RedrawGrid in list mode, the cells' redraw in calendar mode.
    bool layoutView() override;
    // The Cmd_Switch click: saves, then switches calendar and list mode and raises CmdSwitch.
    void switchMode();

    [[nodiscard]] bool inCalendarMode() const { return switchTag() == QLatin1String("EveryDay"); }
    // The first day cell showing the selected date, or nullptr.
    [[nodiscard]] EveryDay* currentDayCell() const;
    // The calendar's rows moved to the selected day cell's appointment; null when none is selected
    // or the move was refused.
    std::shared_ptr<qv::datasource::ClsRecordset> selectedAppointment();
    [[nodiscard]] QTimer* Tmr_Jump() const { return m_jumpTimer; }
    // The handlers of Grid1's events (the grid raises them; tests may too).
    [[nodiscard]] qv::grid::GridListener& gridEvents();

protected:
    MonthWeekView(Kind kind, QWidget* parent);

    // The calendar-mode redraw of the view (RedraweveryDay, RedrawEveryDay); always False.
    virtual bool redrawCells() = 0;

    // Hands a cell its day and the view's settings; dimmed days show a darker background.
    void handOver(EveryDay& cell, double day, qint32 style, bool dimmed);
    // Places a cell, rebuilds its boxes and marks it when it shows the selected date.
    void placeCell(EveryDay& cell, const QRect& rect);
    // Reports a failed redraw and answers False, as the redraws do.
    bool redrawFailed(const QString& title, qint32 number, const QString& description);

    void goToDate(double date) override { GoToDate(date); }
    void dataSourceFilled() override { Action(); }
    void currentRowMoved() override { FollowCurrentRecord(); }

    // EveryDayListener: the day cells' events.
    void MouseDown(EveryDay& cell, qint16& Button, qint16& Shift, float& X, float& Y, qint32 AbsolutePosition) override;
    void Click(EveryDay& cell, qint32 AbsolutePosition) override;
    void DblClick(EveryDay& cell, qint32 AbsolutePosition) override;
    void DayStatusChange(EveryDay& cell) override;
    void OLEStartDrag(EveryDay& cell) override;
    void OLECompleteDrag(EveryDay& cell) override;
    void FocusRequested(EveryDay& cell) override;

private:
    class GridEvents;

    // Positions the data source on the selected date (the rows in start-date order).
    [[nodiscard]] qv::Status positionOnSelectedDate();
    void setDropMode(qint32 mode);
    void jumpTick();
    void raiseDateChange(bool jump);
    void raiseJump();

    QTimer* m_jumpTimer = nullptr;
    std::unique_ptr<GridEvents> m_gridEvents;
    bool m_dateGuard = false; // the month view's GoToDate is running
};

} // namespace qv::calendar
