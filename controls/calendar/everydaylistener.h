// The events of a day cell (EveryDay), received by its view, in the cell's event order. Arguments
// passed by reference carry the view's answer back.
#pragma once

#include <QPixmap>
#include <QtGlobal>

namespace qv::calendar {

class EveryDay;

class EveryDayListener {
public:
    virtual ~EveryDayListener() = default;

    // 1: a button pressed on the cell, an arrow (AbsolutePosition 0, X and Y in the cell) or a box
    // (its row, X and Y in the box).
    virtual void MouseDown(EveryDay& cell, qint16& Button, qint16& Shift, float& X, float& Y, qint32 AbsolutePosition) {}
    // 2, 3: 0 for the cell itself and the arrows, else the box's row.
    virtual void Click(EveryDay& cell, qint32 AbsolutePosition) {}
    virtual void DblClick(EveryDay& cell, qint32 AbsolutePosition) {}
    // 4: a box's selected state changed.
    virtual void DayStatusChange(EveryDay& cell) {}
    // 5, 6: a drag from the cell started (its data set) and ended.
    virtual void OLEStartDrag(EveryDay& cell) {}
    virtual void OLECompleteDrag(EveryDay& cell) {}
    // 7, 8: a box asks for a mark (forwarded unchanged).
    virtual void GetRepeatPicture(EveryDay& cell, QPixmap& Picture, qint32& Width, qint32& Height) {}
    virtual void GetAlarmPicture(EveryDay& cell, QPixmap& Picture, qint32& Width, qint32& Height) {}
    // 9, 10: the scroll arrows' pictures.
    virtual void GetUpPicture(EveryDay& cell, QPixmap& Picture) {}
    virtual void GetDownPicture(EveryDay& cell, QPixmap& Picture) {}

    // Not an event: the cell (or one of its boxes) takes the keyboard focus.
    virtual void FocusRequested(EveryDay& cell) {}
    // Not an event: the cell's look changed; the view repaints it.
    virtual void Repaint(EveryDay& cell) {}
};

} // namespace qv::calendar
