// The activity report windows beside the task list: the weekly and monthly calendar (frmCalendar),
// its daily twin (frmDailyCalendar) and the one-page task detail (frmTaskDetail).
//
// The calendar windows read "CalendarList" with the caller's condition and order, expand the
// recurring activities over the report's range [ReportBeginDate, ReportEndDate) with the calendar
// loader, and lay one banded line per activity or occurrence under a title, a date line and the
// column headings that the page check repeats on every page.
//
// The task detail writes one activity and the account, contact, opportunity and service request it
// names into a 58-row form that the window builds itself (taskDetailFormText), looking each record
// up by its key in its frame.
#pragma once

#include "reportwindowframe.h"

#include <QDate>
#include <QString>

namespace qv::reports {

struct CalendarDesign {
    QString windowName;
    QString styleBookPath;
    FrameValues values;
    bool daily = false; // no date column; the date line is the first day alone
};

[[nodiscard]] CalendarDesign calendarDesign();
[[nodiscard]] CalendarDesign dailyCalendarDesign();

class CalendarReportWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit CalendarReportWindow(CalendarDesign design, QWidget* parent = nullptr);

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status layLines(Recordset& groups, Recordset& detail);
    void append(const QString& code);

    CalendarDesign m_design;
};

// The calendar's date line: the daily report's first day; a week's first and last day (the day
// before the range's end), " - " between; else the month that holds most of the range (that of the
// first day plus six days, so a month shown from the Monday before its first day names itself) as
// year, "-" and month number ("2003-5"). Days in the user's short date format.
[[nodiscard]] QString calendarDateLine(qint32 reportType, bool daily, const QDate& begin, const QDate& end);
// "hh:mm" of a time text as the loader writes it ("2003-10-15 09:05" gives "09:05", a date alone
// "00:00"); the empty text stays empty and a text without a time or date is kept.
[[nodiscard]] QString timeOfDayText(const QString& text);

// The number of rows of the task detail form and the rows the display copies (three empty below).
inline constexpr qint32 kTaskDetailFormRows = 58;
inline constexpr qint32 kTaskDetailShownRows = 61;

// The task detail form as a book text (the format of ../book/README.md): widths, heights, styles,
// merged cells and page set-up, without texts.
[[nodiscard]] QString taskDetailFormText();
// Writes the form's labels (58 cells) in the user's language into sheet 1 of book.
[[nodiscard]] Status WriteTaskDetailLabels(ReportBook& book);

// The task detail's value rules: "hh:mm" of a time value or of a number of minutes (a duration);
// "#0.00%" of a ratio; the composed names.
[[nodiscard]] QString durationText(const Variant& value);
[[nodiscard]] QString personName(const Variant& surname, const Variant& givenName);

class TaskDetailWindow : public ReportWindowFrame {
    Q_OBJECT
public:
    explicit TaskDetailWindow(QWidget* parent = nullptr);

protected:
    void BuildReport() override;

private:
    [[nodiscard]] Status build();
    [[nodiscard]] Status lookUp(const Recordset& task, const char* keyColumn, const char* frame, Recordset& found);
};

} // namespace qv::reports
