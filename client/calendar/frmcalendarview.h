// FrmCalendarWeekly and FrmCalendarMonthly: the week and month calendar screens, one class that
// hosts a week or a month view over the shared calendar controller. The screen keeps no data: the
// view shows the controller's data source, the screen passes the view's events on (new and changed
// appointments to the appointment pop-up, field events to the controller, the date and the user
// picked to the controller, the jump to the shell) and maps the view's two layouts to the
// controller's scopes: the week 2 and 4, the month 3 (whole weeks) and 5 (the month alone).
//
// The two kinds differ in their view, scopes and caption, in whether a date change is taken always
// (week) or only when the view asks for the new date to be read (month), and in whether a status
// change refreshes the commands only while the view is focused (week) or always (month).
#pragma once

#include "childform.h"
#include "calendarviewlistener.h"

#include <QRect>

#include <memory>
#include <optional>

namespace qv::calendar {

class ClsCalendar;
class MonthWeekView;

class FrmCalendarView : public screens::ChildForm, private CalendarViewListener {
    Q_OBJECT
public:
    enum class Kind { Weekly, Monthly };

    // Registers both screens over the controller (not owned); null removes them.
    static void registerScreens(ClsCalendar* calendar);

    FrmCalendarView(Kind kind, ClsCalendar* calendar, QWidget* parent = nullptr);
    ~FrmCalendarView() override;

    [[nodiscard]] Kind kind() const { return m_kind; }
    // WeeklyCalendar or MonthlyCalendar.
    [[nodiscard]] MonthWeekView* view() const { return m_view; }
    [[nodiscard]] static QString formNameOf(Kind kind);
    // The controller's scopes of the calendar layout and the list layout.
    [[nodiscard]] qint32 calendarScope() const { return m_kind == Kind::Weekly ? 2 : 3; }
    [[nodiscard]] qint32 listScope() const { return m_kind == Kind::Weekly ? 4 : 5; }

    // The view's place (twips) in a screen of w x h twips at x, y twips per pixel: 5 pixels in,
    // the width less 10 pixels, the height less 15; none while the screen is 50 pixels wide or
    // high or smaller.
    [[nodiscard]] static std::optional<QRectF> layoutOf(double w, double h, double x, double y);

    [[nodiscard]] int GetControlStatus(const QString& command) override;
    // "Delete Record" deletes the selected appointment as the user's deletion (asked first).
    void FrmChildCommand(const QString& command) override;

    // The view's events, open to tests.
    CalendarViewListener& viewEvents() { return *this; }

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class ViewContent;

    void layoutControls();
    void refreshStatus();
    void focusMoved(QWidget* from, QWidget* to);

    void NewRecord() override;
    void ModifyRecord() override;
    void Jump(const QString& FieldName, const qv::Variant& JumpValue, bool& Cancel) override;
    void CalendarStatusChange() override;
    void DateChange(bool Jump) override;
    void DateChange() override;
    void ListClick(const QString& ListText, qint32 ListIndex) override;
    void CmdSwitch(const QString& Mode) override;
    void Text(const QString& FieldName, const QString& TextValue, qv::controls::Rect& Rect, bool& Cancel,
              qv::controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override;
    void Button(const QString& FieldName, qv::controls::Rect& Rect) override;

    Kind m_kind;
    ClsCalendar* m_calendar = nullptr;
    MonthWeekView* m_view = nullptr;
    std::unique_ptr<ViewContent> m_content;
    bool m_refocusing = false;
};

} // namespace qv::calendar
