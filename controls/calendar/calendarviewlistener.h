// The events of the calendar views that their host (a calendar screen) receives, in the views' event
// order. Arguments passed by reference carry the host's answer back (Text and Button share them with
// the list grid, so the host's answer reaches it).
#pragma once

#include "controldefs.h"

#include "variant.h"

#include <QString>
#include <QtGlobal>

class QMimeData;
class QWidget;

namespace qv::calendar {

class CalendarViewListener {
public:
    virtual ~CalendarViewListener() = default;

    // A new appointment row was added for the selected date; the host completes it in its sheet.
    virtual void NewRecord() {}
    // The data source stands on the appointment to change; the host opens it in its sheet.
    virtual void ModifyRecord() {}
    // The list grid's jump from a field value, or the jump to the day view (FieldName "Calendar",
    // JumpValue the selected date).
    virtual void Jump(const QString& FieldName, const qv::Variant& JumpValue, bool& Cancel) {}
    // The view gained or lost the focus, or the commands it offers changed.
    virtual void CalendarStatusChange() {}
    // The month view changed the selected date: Jump True asks the host to read the data for the new
    // date, False says it is already on screen.
    virtual void DateChange(bool Jump) {}
    // The week view changed the selected date.
    virtual void DateChange() {}
    // The user picked an entry of the user list (0 for the first one).
    virtual void ListClick(const QString& ListText, qint32 ListIndex) {}
    // The month or week view switched to Mode, "Grid" (list mode) or "EveryDay" (calendar mode);
    // the host reads its data source again, which draws the new mode.
    virtual void CmdSwitch(const QString& Mode) {}
    // The list grid's Text and Button events, passed on.
    virtual void Text(const QString& FieldName, const QString& TextValue, qv::controls::Rect& Rect, bool& Cancel,
                      qv::controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm)
    {
    }
    virtual void Button(const QString& FieldName, qv::controls::Rect& Rect) {}
    // The day view: data that is no appointment of its own was dropped on a time-slot row; StartTime
    // and EndStartTime are that slot's start and end as times of day (day numbers without a date
    // part). Setting Cancel spares the re-read of the data source that follows.
    virtual void OLEDragDrop(double StartTime, double EndStartTime, const QMimeData* Data, bool& Cancel) {}
};

} // namespace qv::calendar
